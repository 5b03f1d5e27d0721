/*
 * Loads three font files once and hands out fonts of a requested height that share those
 * typefaces.
 */
#include "ArtworkFonts.h"

#include <stdexcept>

namespace QVO::Artwork
{
namespace
{
    juce::Typeface::Ptr load (const juce::File& file)
    {
        juce::MemoryBlock data;

        if (! file.loadFileAsData (data))
            throw std::runtime_error ("cannot read " + file.getFullPathName().toStdString());

        // Readable data may still be no font, in which case the result is null; the separate
        // message tells this from a file that could not be read.
        auto face = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());

        if (face == nullptr)
            throw std::runtime_error ("not a font: " + file.getFullPathName().toStdString());

        return face;
    }
} // namespace

// The faces load in the order of their declaration, so with several bad files the first one is
// reported. An exception here means no half-loaded object exists.
ArtworkFonts::ArtworkFonts (const juce::File& commonFolder)
    : regularFace (load (commonFolder.getChildFile ("font_regular.otf"))),
      boldFace (load (commonFolder.getChildFile ("font_bold.otf"))),
      labelFace (load (commonFolder.getChildFile ("source_sans_pro.otf")))
{
}

juce::Font ArtworkFonts::regular (float height) const
{
    return juce::Font (regularFace).withHeight (height);
}

juce::Font ArtworkFonts::bold (float height) const
{
    return juce::Font (boldFace).withHeight (height);
}

juce::Font ArtworkFonts::label (float height) const
{
    return juce::Font (labelFace).withHeight (height);
}

// The font arrives by value, so the caller's own stays unspaced. A factor of 0.22 on a 30 px font
// adds 6.6 px after each character.
juce::Font ArtworkFonts::spaced (juce::Font font, float extraKerning)
{
    font.setExtraKerningFactor (extraKerning);
    return font;
}

} // namespace QVO::Artwork
