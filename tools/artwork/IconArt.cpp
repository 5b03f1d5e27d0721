/*
 * Composes the square icons on a transparent ground, with every measure a fraction of the icon's
 * size so that one drawing serves all sizes. makeIcon picks the picture and layers the shared
 * emblem or knob over the folder or tile drawn here.
 */
#include "IconArt.h"

#include "Emblem.h"
#include "KnobArt.h"

namespace QVO::Artwork
{
namespace
{
    void drawFolder (juce::Graphics& g, float size)
    {
        juce::Path folder;
        folder.addRoundedRectangle (size * 0.04f, size * 0.14f, size * 0.42f, size * 0.2f, size * 0.04f);
        folder.addRoundedRectangle (size * 0.04f, size * 0.22f, size * 0.92f, size * 0.66f, size * 0.05f);
        // The gradient spans the folder's full height, from the tab's top at 0.14 to the body's
        // bottom at 0.22 + 0.66 = 0.88.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff8b98a1), 0.0f, size * 0.14f, juce::Colour (0xff45525a), 0.0f,
                                                 size * 0.88f, false));
        g.fillPath (folder);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        // Below 100 px the outline would be thinner than a pixel, so it stays at 1.
        g.strokePath (folder, juce::PathStrokeType (juce::jmax (1.0f, size * 0.01f)));
    }

    void drawProductTile (juce::Graphics& g, float size)
    {
        const juce::Rectangle<float> tile (size * 0.03f, size * 0.03f, size * 0.94f, size * 0.94f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff56636c), 0.0f, tile.getY(), juce::Colour (0xff2f383e), 0.0f,
                                                 tile.getBottom(), false));
        g.fillRoundedRectangle (tile, size * 0.16f);
        g.setColour (juce::Colours::black.withAlpha (0.4f));
        g.drawRoundedRectangle (tile, size * 0.16f, juce::jmax (1.0f, size * 0.012f));

        drawRoundKnob (g, size, 45.0f, CapFinish::silver);
    }
} // namespace

juce::Image makeIcon (Icon icon, int size)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    const auto s = static_cast<float> (size);

    switch (icon)
    {
        case Icon::maker: drawEmblem (g, { s / 2, s / 2 }, s * 0.47f); break;
        case Icon::folder:
            drawFolder (g, s);
            // Drawn after the folder to lie on it; its circle spans 0.30 to 0.86 vertically,
            // within the body.
            drawEmblem (g, { s * 0.62f, s * 0.58f }, s * 0.28f);
            break;
        case Icon::product: drawProductTile (g, s); break;
    }

    return image;
}

} // namespace QVO::Artwork
