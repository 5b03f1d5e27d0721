/*
 * Checks the embedded artwork, fonts and icons by parsing their bytes. Two tables, one of image
 * strips and one of fonts, hold the expected properties, and the tests loop over them. Images are
 * decoded and compared frame by frame, fonts are loaded and made to draw text, and icon containers
 * are read directly from their header bytes.
 */
#include "resources/CommonResources.h"
#include "resources/ProductResources.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace
{
namespace Common = QVO::CommonResources;
namespace Product = QVO::ProductResources;

juce::Image decode (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

// Compares two frames row by row without copying them out. Frame k covers the rows from k *
// frameHeight up to the next multiple, so both frames must lie inside the strip. Only width *
// pixelStride bytes of a row are compared, which leaves out any padding at its end.
bool sameFrames (const juce::Image& strip, int frameHeight, int first, int second)
{
    const juce::Image::BitmapData pixels (strip, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < frameHeight; ++y)
        if (std::memcmp (pixels.getLinePointer (first * frameHeight + y), pixels.getLinePointer (second * frameHeight + y),
                         static_cast<size_t> (strip.getWidth() * pixels.pixelStride))
            != 0)
            return false;

    return true;
}

struct Strip
{
    const char* name;
    const char* data;
    int size;
    int width;       // px
    int frameHeight; // px
    int numFrames;
};

const Strip strips[] = {
    { "banner_png", Common::banner_png, Common::banner_pngSize, 342, 54, 2 },
    { "settings_png", Common::settings_png, Common::settings_pngSize, 46, 54, 2 },
    { "About_png", Product::About_png, Product::About_pngSize, 2560, 480, 1 },
    { "Background_png", Product::Background_png, Product::Background_pngSize, 2560, 480, 1 },
    { "Knob_png", Product::Knob_png, Product::Knob_pngSize, 240, 240, 101 },
    { "PowerKnob_png", Product::PowerKnob_png, Product::PowerKnob_pngSize, 200, 200, 101 },
    { "SteppedKnobA_png", Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, 240, 240, 5 },
    { "SteppedKnobB_png", Product::SteppedKnobB_png, Product::SteppedKnobB_pngSize, 240, 240, 11 },
    { "Switch_png", Product::Switch_png, Product::Switch_pngSize, 160, 160, 2 },
    { "Power_png", Product::Power_png, Product::Power_pngSize, 160, 160, 2 },
};

// Every strip decodes to its size, one column of equal frames stacked from the
// top, and no two neighbouring frames are the same picture.
TEST (ResourceImages, StripsHaveTheirSizesAndFrames)
{
    for (const auto& strip : strips)
    {
        SCOPED_TRACE (strip.name);
        const auto image = decode (strip.data, strip.size);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), strip.width);
        EXPECT_EQ (image.getHeight(), strip.frameHeight * strip.numFrames);

        // Starting at 1 pairs each frame with the one before it, and strips of a single frame make
        // no comparison.
        for (int frame = 1; frame < strip.numFrames; ++frame)
            EXPECT_FALSE (sameFrames (image, strip.frameHeight, frame - 1, frame)) << "frames " << frame - 1 << " and " << frame;
    }
}

TEST (ResourceImages, TheBackgroundAndAboutArtworkAreOpaque)
{
    for (const auto& strip : strips)
        if (std::strcmp (strip.name, "Background_png") == 0 || std::strcmp (strip.name, "About_png") == 0)
        {
            const auto image = decode (strip.data, strip.size).convertedToFormat (juce::Image::ARGB);
            // Samples every seventh pixel both ways, 69 rows of 366 points on a 2560 by 480 image.
            // ASSERT stops at the first failure instead of reporting thousands.
            for (int y = 0; y < image.getHeight(); y += 7)
                for (int x = 0; x < image.getWidth(); x += 7)
                    ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0xff) << strip.name << " at " << x << ", " << y;
        }
}

struct FontEntry
{
    const char* name;
    const char* data;
    int size;
    bool cff; // OpenType with CFF outlines, else TrueType outlines
    bool bold;
};

const FontEntry fonts[] = {
    { "source_sans_pro_otf", Common::source_sans_pro_otf, Common::source_sans_pro_otfSize, true, false },
    { "courier_new_ttf", Common::courier_new_ttf, Common::courier_new_ttfSize, false, false },
    { "courier_new_bold_ttf", Common::courier_new_bold_ttf, Common::courier_new_bold_ttfSize, false, true },
    { "font_regular_otf", Common::font_regular_otf, Common::font_regular_otfSize, true, false },
    { "font_bold_otf", Common::font_bold_otf, Common::font_bold_otfSize, true, true },
};

TEST (ResourceFonts, FontsLoadWithTheirOutlinesAndWeights)
{
    for (const auto& font : fonts)
    {
        SCOPED_TRACE (font.name);
        ASSERT_GT (font.size, 4);
        // The TrueType tag starts with a zero byte, so it is compared by length with memcmp; a
        // string comparison would end at once.
        const auto* magic = font.cff ? "OTTO" : "\x00\x01\x00\x00";
        EXPECT_EQ (std::memcmp (font.data, magic, 4), 0);

        const auto typeface = juce::Typeface::createSystemTypefaceFor (font.data, static_cast<size_t> (font.size));
        ASSERT_NE (typeface, nullptr);
        EXPECT_TRUE (typeface->getName().isNotEmpty());
        // Checked both ways: a bold font must say Bold in its style, and a regular one must not.
        EXPECT_EQ (typeface->getStyle().containsIgnoreCase ("Bold"), font.bold) << typeface->getStyle();

        juce::Path glyphs;
        juce::GlyphArrangement arrangement;
        arrangement.addLineOfText (juce::Font (typeface).withHeight (20.0f), "ZLT-4", 0.0f, 0.0f);
        arrangement.createPath (glyphs);
        EXPECT_FALSE (glyphs.isEmpty());
    }
}

// The bytes are widened as unsigned, since a plain char may be signed and a byte such as 0x80
// would then spread its sign bit over the upper half.
int readLittleEndian16 (const char* data)
{
    return static_cast<unsigned char> (data[0]) | (static_cast<unsigned char> (data[1]) << 8);
}

// A Windows icon: header 0, 1, count; then one 16-byte directory entry per image
// whose first byte is the width (0 for 256).
TEST (ResourceIcons, WindowsIconsHoldEightSizesFrom16To256)
{
    for (auto [data, size] : { std::pair { Common::QVIcon_ico, Common::QVIcon_icoSize },
                               std::pair { Common::QVFolderIcon_ico, Common::QVFolderIcon_icoSize },
                               std::pair { Product::QVIcon_ico, Product::QVIcon_icoSize } })
    {
        // The header and eight entries take 6 + 128 = 134 bytes, so the reads below stay inside
        // the data.
        ASSERT_GT (size, 6 + 8 * 16);
        EXPECT_EQ (readLittleEndian16 (data), 0);
        EXPECT_EQ (readLittleEndian16 (data + 2), 1);
        ASSERT_EQ (readLittleEndian16 (data + 4), 8);

        std::set<int> widths;
        for (int i = 0; i < 8; ++i)
        {
            const auto width = static_cast<unsigned char> (data[6 + 16 * i]);
            widths.insert (width == 0 ? 256 : width);
        }
        // Eight entries give eight widths only if none repeats, so a duplicate size fails here
        // too.
        EXPECT_EQ (widths, (std::set<int> { 16, 24, 32, 48, 64, 96, 128, 256 }));
    }
}

TEST (ResourceIcons, AppleIconSetStatesItsOwnLength)
{
    const auto* data = reinterpret_cast<const unsigned char*> (Product::QVIcon_icns);
    ASSERT_GT (Product::QVIcon_icnsSize, 8);
    EXPECT_EQ (std::memcmp (data, "icns", 4), 0);
    // The length is big-endian, unlike the Windows icon's fields, and counts the eight header
    // bytes as well, so it equals the size of the whole block.
    const auto length = (data[4] << 24) | (data[5] << 16) | (data[6] << 8) | data[7];
    EXPECT_EQ (length, Product::QVIcon_icnsSize);
}

} // namespace
