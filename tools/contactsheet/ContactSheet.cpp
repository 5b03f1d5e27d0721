// zlt4_contactsheet: writes contact-sheet.png (the panel and About artwork as
// the editor composes them, then every frame of every strip) and panel-1.png
// to panel-3.png (the panel with its controls at the artwork's full
// resolution, in three parts from left to right) and about.png (the About
// panel with its version label), taking every picture from the compiled-in
// resource sets.
#include "resources/CommonResources.h"
#include "resources/ProductResources.h"

#include <juce_graphics/juce_graphics.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace
{
namespace Common = QVO::CommonResources;
namespace Product = QVO::ProductResources;

// The 1280 px panel plus a margin on either side.
constexpr int sheetWidth = 1320; // px
constexpr int margin = 20;       // px
constexpr int footerHeight = 29; // px: the editor's black bar

// Decodes the picture anew on each call and keeps no copy. The layout code divides by the image's
// width and by its frame count, so a resource has to decode to a picture that is not empty.
juce::Image load (const char* data, int size)
{
    return juce::ImageFileFormat::loadFrom (data, static_cast<size_t> (size));
}

juce::Font labelFont (float height)
{
    // The typeface is built on the first call and kept; later calls only make a font of another
    // height from it.
    static const auto face = juce::Typeface::createSystemTypefaceFor (Common::source_sans_pro_otf,
                                                                      static_cast<size_t> (Common::source_sans_pro_otfSize));
    return juce::Font (face).withHeight (height);
}

// Frames are stacked from top to bottom at equal height, and frame counts from 0. JUCE draws
// images at the context's current opacity, so callers set an opaque colour first.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame, juce::Rectangle<int> destination)
{
    const auto frameHeight = strip.getHeight() / numFrames;
    g.drawImage (strip, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(), 0,
                 frame * frameHeight, strip.getWidth(), frameHeight);
}

// The editor's controls with a frame chosen for each, in the editor's coordinates.
struct Control
{
    const char* data;
    int size;
    int numFrames;
    // The place of the whole frame before scaling, including any transparent border around the
    // control.
    juce::Rectangle<int> bounds;
};

struct PanelState
{
    // lowFreq and hiFreq run from 0 to 4, midFreq from 0 to 10 and the others from 0 to 100,
    // matching the frame counts in drawPanel.
    int lowFreq, lowBoost, midFreq, midCut, hiFreq, hiBoost, level; // frames
    // True picks the top frame. makePowerButtonStrip paints the dark lamp there, so a true power
    // goes with a level of 0, as in the turned state.
    bool eqIn, power;
};

// Draws relative to the context's origin: black first, which stays visible as the footer, then the
// background, then the controls in list order.
void drawPanel (juce::Graphics& g, float scale, const PanelState& state)
{
    // Takes the centre, unlike the plain rectangles in the list, which give the top left corner.
    // knob (272, 120, 110) becomes a square of 110 px at 217, 65.
    const auto knob = [] (int x, int y, int size) { return juce::Rectangle<int> (x - size / 2, y - size / 2, size, size); };
    const auto toFrame = [] (bool on) { return on ? 0 : 1; };

    g.setColour (juce::Colours::black);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, 1280.0f, 240.0f + footerHeight) * scale);
    const auto background = load (Product::Background_png, Product::Background_pngSize);
    g.drawImage (background, juce::Rectangle<float> (0.0f, 0.0f, 1280.0f * scale, 240.0f * scale));

    // The frame counts here repeat those in the strips table, so a strip that changes its count
    // needs both updated. The banner and settings buttons are shown in their first frame whatever
    // the state.
    const std::vector<std::pair<Control, int>> controls {
        { { Product::Switch_png, Product::Switch_pngSize, 2, { 126, 82, 80, 80 } }, toFrame (state.eqIn) },
        { { Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, 5, knob (272, 120, 110) }, state.lowFreq },
        { { Product::Knob_png, Product::Knob_pngSize, 101, knob (414, 116, 110) }, state.lowBoost },
        { { Product::SteppedKnobB_png, Product::SteppedKnobB_pngSize, 11, knob (564, 120, 110) }, state.midFreq },
        { { Product::Knob_png, Product::Knob_pngSize, 101, knob (710, 116, 110) }, state.midCut },
        { { Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, 5, knob (855, 120, 110) }, state.hiFreq },
        { { Product::Knob_png, Product::Knob_pngSize, 101, knob (1006, 116, 110) }, state.hiBoost },
        { { Product::PowerKnob_png, Product::PowerKnob_pngSize, 101, knob (1117, 148, 100) }, state.level },
        { { Product::Power_png, Product::Power_pngSize, 2, { 1078, 19, 80, 80 } }, toFrame (state.power) },
        { { Common::banner_png, Common::banner_pngSize, 2, { 2, 242, 171, 27 } }, 0 },
        { { Common::settings_png, Common::settings_pngSize, 2, { 1234, 241, 23, 27 } }, 0 },
    };

    // Position and size are scaled together and then rounded to whole px. At scale 2 the banner's
    // 2, 242, 171, 27 becomes 4, 484, 342, 54.
    for (const auto& [control, frame] : controls)
        drawFrame (g, load (control.data, control.size), control.numFrames, frame,
                   (control.bounds.toFloat() * scale).toNearestInt());
}

// The version label as the editor lays it out: as wide as its text at height
// 16, 14 high, at 1140, 15, its text drawn at height 14 inside the label's
// default border and cut at the panel's edge.
void drawAbout (juce::Graphics& g)
{
    const juce::String versionText ("VERSION 3.0.0 BUILD 332");
    const auto labelWidth = static_cast<int> (std::ceil (labelFont (16.0f).getStringWidthFloat (versionText)));
    const juce::Rectangle<int> label (1140, 15, labelWidth, 14);

    g.drawImage (load (Product::About_png, Product::About_pngSize), juce::Rectangle<float> (0.0f, 0.0f, 1280.0f, 240.0f));
    // The clip applies until the end of this function. Without it a long version text could run
    // past the panel into the sheet's margin.
    juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (0, 0, 1280, 240);
    g.setColour (juce::Colours::white);
    g.setFont (labelFont (14.0f));
    // The text may be squeezed to 70% of its width before it is shortened to fit the box.
    g.drawFittedText (versionText, label.reduced (5, 1), juce::Justification::centredLeft, 1, 0.7f);
}

// Every frame of a strip in rows, each frame drawn at cellSize.
int drawStrip (juce::Graphics& g, const char* name, const juce::Image& strip, int numFrames, int cellWidth, int top)
{
    // Returns the top for the next strip, so calls are chained down the sheet. Any change to the
    // spacing here has to be made in sheetHeight too.
    const auto frameHeight = strip.getHeight() / numFrames;
    const auto cellHeight = cellWidth * frameHeight / strip.getWidth();
    // Each cell takes 4 px of gap, so cells of 56 px give 1280 / 60 = 21 in a row. At least 1 is
    // kept because the row count is a divisor below.
    const auto perRow = juce::jmax (1, (sheetWidth - 2 * margin) / (cellWidth + 4));

    g.setColour (juce::Colours::white);
    g.setFont (labelFont (15.0f));
    g.drawText (juce::String (name) + "  " + juce::String (strip.getWidth()) + " x " + juce::String (strip.getHeight()) + ", "
                    + juce::String (numFrames) + " frames",
                juce::Rectangle<int> (margin, top, sheetWidth - 2 * margin, 20), juce::Justification::centredLeft, false);
    top += 24;

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // With 21 in a row, frame 25 lands in column 4 of row 1, at x = 20 + 4 * 60 = 260.
        const auto x = margin + (frame % perRow) * (cellWidth + 4);
        const auto y = top + (frame / perRow) * (cellHeight + 4);
        g.setColour (juce::Colour (0xff47535b));
        // The plain fill shows through wherever a frame is transparent, which makes its edges
        // visible.
        g.fillRect (x, y, cellWidth, cellHeight);
        drawFrame (g, strip, numFrames, frame, { x, y, cellWidth, cellHeight });
    }

    // Rounds the rows up: 101 frames at 21 in a row need (101 + 20) / 21 = 5 rows, while exactly
    // 21 frames need 1.
    return top + ((numFrames + perRow - 1) / perRow) * (cellHeight + 4) + 12;
}

struct StripEntry
{
    const char* name;
    const char* data;
    int size;
    int numFrames;
    int cellWidth; // px on the sheet
};

// Listed in the order they appear on the sheet. sheetHeight and main both walk this table, so a
// new entry is measured and drawn alike.
const StripEntry strips[] = {
    { "Knob.png", Product::Knob_png, Product::Knob_pngSize, 101, 56 },
    { "PowerKnob.png", Product::PowerKnob_png, Product::PowerKnob_pngSize, 101, 56 },
    { "SteppedKnobA.png", Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, 5, 110 },
    { "SteppedKnobB.png", Product::SteppedKnobB_png, Product::SteppedKnobB_pngSize, 11, 110 },
    { "Switch.png", Product::Switch_png, Product::Switch_pngSize, 2, 80 },
    { "Power.png", Product::Power_png, Product::Power_pngSize, 2, 80 },
    { "banner.png", Common::banner_png, Common::banner_pngSize, 2, 171 },
    { "settings.png", Common::settings_png, Common::settings_pngSize, 2, 23 },
};

// Works out the layout before anything is drawn, because the image needs its height when it is
// created. It repeats the steps of main and drawStrip.
int sheetHeight()
{
    // Top margin, two panels and the About panel with their gaps: 20 + 2 * 281 + 252 = 834 px.
    auto height = margin + 2 * (240 + footerHeight + 12) + 240 + 12;

    for (const auto& strip : strips)
    {
        const auto image = load (strip.data, strip.size);
        const auto cellHeight = strip.cellWidth * (image.getHeight() / strip.numFrames) / image.getWidth();
        // The widest cell in the table, 171 px, still gives 1280 / 175 = 7 in a row, so the
        // divisor is not 0.
        const auto perRow = (sheetWidth - 2 * margin) / (strip.cellWidth + 4);
        height += 24 + ((strip.numFrames + perRow - 1) / perRow) * (cellHeight + 4) + 12;
    }

    return height + margin;
}

bool write (const juce::Image& image, const juce::File& file)
{
    // A JUCE file stream appends to an existing file, so an earlier picture has to go first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Values follow the member order of PanelState. The second state moves the stepped knobs to other
// positions and sets the level to 0.
const PanelState defaults { 2, 0, 5, 0, 2, 0, 50, true, false };
const PanelState turned { 4, 73, 10, 35, 0, 100, 0, false, true };
} // namespace

// Returns 2 for a wrong argument count, 1 when a picture cannot be written and 0 on success.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: zlt4_contactsheet <output folder>\n";
        return 2;
    }

    // A relative folder is taken from the current directory, while an absolute path is used as it
    // stands.
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    folder.createDirectory();

    juce::Image sheet (juce::Image::RGB, sheetWidth, sheetHeight(), true);
    {
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff202224));
        auto top = margin;

        for (const auto& state : { defaults, turned })
        {
            // setOrigin adds to the origin already in force. Restoring the state after each panel
            // lets top keep counting from the sheet's own corner.
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (margin, top);
            drawPanel (g, 1.0f, state);
            top += 240 + footerHeight + 12;
        }

        {
            juce::Graphics::ScopedSaveState saved (g);
            g.setOrigin (margin, top);
            drawAbout (g);
            top += 240 + 12;
        }

        for (const auto& strip : strips)
            top = drawStrip (g, strip.name, load (strip.data, strip.size), strip.numFrames, strip.cellWidth, top);
    }

    // Scale 2 gives 2560 x 538 px, at which the background is drawn at its own resolution.
    juce::Image panel (juce::Image::RGB, 2560, 2 * (240 + footerHeight), true);
    {
        juce::Graphics g (panel);
        drawPanel (g, 2.0f, defaults);
    }

    juce::Image about (juce::Image::RGB, 1280, 240, true);
    {
        juce::Graphics g (about);
        drawAbout (g);
    }

    auto written = write (sheet, folder.getChildFile ("contact-sheet.png")) && write (about, folder.getChildFile ("about.png"));
    constexpr int parts = 3;

    // Each part is 2560 / 3 = 853 px wide, starting at 0, 853 and 1706. After the first failed
    // write the && skips the files that remain.
    for (int part = 0; part < parts; ++part)
    {
        const auto width = panel.getWidth() / parts;
        written = written
                  && write (panel.getClippedImage ({ part * width, 0, width, panel.getHeight() }),
                            folder.getChildFile ("panel-" + juce::String (part + 1) + ".png"));
    }

    if (! written)
    {
        std::cerr << "zlt4_contactsheet: cannot write into " << folder.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}
