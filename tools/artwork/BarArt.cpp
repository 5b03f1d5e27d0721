/*
 * Draws the two-frame strips of two bar buttons. A callback paints each frame in local
 * coordinates, with the pressed frame using a brighter colour and a translucent sheen on top. Most
 * measures are fractions of the frame's height or width, so the artwork follows a change of size.
 */
#include "BarArt.h"

#include "Emblem.h"
#include "FilmStrip.h"

namespace QVO::Artwork
{
namespace
{
    constexpr int pressedFrame = 1;

    // Outlines a gear as one closed polygon with four points per tooth, then cuts a round hole in
    // it. Eight teeth make 32 points, 11.25 degrees apart.
    juce::Path gear (juce::Point<float> centre, float radius, int teeth)
    {
        juce::Path path;
        const auto inner = radius * 0.78f;

        for (int i = 0; i < teeth * 4; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * static_cast<float> (i) / static_cast<float> (teeth * 4);
            // Of every four points the first two lie on the outer radius and form the tooth's tip;
            // the next two lie on the inner one and form the gap.
            const auto point = centre.getPointOnCircumference ((i % 4) < 2 ? radius : inner, a);

            if (i == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        path.closeSubPath();
        path.addEllipse (centre.x - radius * 0.36f, centre.y - radius * 0.36f, radius * 0.72f, radius * 0.72f);
        // Even-odd filling turns the ellipse inside the outline into a hole whichever way the two
        // subpaths run.
        path.setUsingNonZeroWinding (false);
        return path;
    }
} // namespace

juce::Image makeBannerStrip (const ArtworkFonts& fonts, int frameWidth, int frameHeight)
{
    return makeFilmStrip (
        frameWidth, frameHeight, 2,
        [&] (juce::Graphics& g, int frame)
        {
            const auto pressed = frame == pressedFrame;
            const auto height = static_cast<float> (frameHeight);
            // Used as a radius: on a 54 px frame it is 19.44, so the badge centred at 27 ends at
            // about 46 px.
            const auto badge = height * 0.36f;
            drawEmblem (g, { height * 0.5f, height * 0.5f }, badge);

            const auto name = ArtworkFonts::spaced (fonts.bold (height * 0.56f), 0.22f);
            // Starts at 1.02 times the height, about 55 px on a 54 px frame, which clears the
            // badge, and takes the rest of the width.
            const juce::Rectangle<float> nameBox (height * 1.02f, 0.0f, static_cast<float> (frameWidth) - height * 1.02f, height);
            g.setFont (name);
            g.setColour (pressed ? juce::Colour (0xffffffff) : juce::Colour (0xffb9b6ad));
            g.drawText ("QUORVANE", nameBox, juce::Justification::centredLeft, false);

            // Painted last, so the sheen lies over badge and name alike; the 1 px inset keeps it
            // off the frame's edge.
            if (pressed)
            {
                g.setColour (juce::Colours::white.withAlpha (0.12f));
                g.fillRoundedRectangle (
                    juce::Rectangle<float> (1.0f, 1.0f, static_cast<float> (frameWidth) - 2.0f, height - 2.0f), height * 0.2f);
            }
        });
}

juce::Image makeSettingsStrip (int frameWidth, int frameHeight)
{
    return makeFilmStrip (
        frameWidth, frameHeight, 2,
        [&] (juce::Graphics& g, int frame)
        {
            const auto pressed = frame == pressedFrame;
            const juce::Point<float> centre (static_cast<float> (frameWidth) / 2, static_cast<float> (frameHeight) / 2);
            // Taken from the width, the shorter side here: 46 px gives a radius of 16.56, so the
            // gear spans about 33 px and fits both ways.
            const auto radius = static_cast<float> (frameWidth) * 0.36f;

            g.setColour (pressed ? juce::Colour (0xffffffff) : juce::Colour (0xffb9b6ad));
            g.fillPath (gear (centre, radius, 8));

            if (pressed)
            {
                g.setColour (juce::Colours::white.withAlpha (0.12f));
                g.fillRoundedRectangle (juce::Rectangle<float> (1.0f, 1.0f, static_cast<float> (frameWidth) - 2.0f,
                                                                static_cast<float> (frameHeight) - 2.0f),
                                        6.0f);
            }
        });
}

} // namespace QVO::Artwork
