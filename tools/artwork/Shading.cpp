/*
 * Paints the relief used in the panel artwork: soft shadows, brushed metal, screw heads and
 * engraved lettering. The drawing functions layer shapes from back to front around a given centre
 * and keep nothing between calls, but they leave the context's colour, gradient or font changed.
 * Brushing instead rewrites an image's pixels in place, so it affects what was painted before it
 * and not what is painted afterwards.
 */
#include "Shading.h"

namespace QVO::Artwork
{
// Full opacity holds out to radius - spread, then falls evenly to nothing at radius + spread, so
// the radius itself gets half. With radius 28 and spread 5 the fade starts at 23 / 33 = 0.70 of
// the gradient.
void drawSoftShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float opacity)
{
    const auto outer = radius + spread;
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (opacity), centre.x, centre.y, juce::Colours::transparentBlack,
                                 centre.x + outer, centre.y, true);
    // A spread wider than the radius would put this stop below 0, hence the clamp to the 0 to 1
    // that a gradient accepts.
    shadow.addColour (juce::jlimit (0.0, 1.0, static_cast<double> ((radius - spread) / outer)),
                      juce::Colours::black.withAlpha (opacity));
    g.setGradientFill (shadow);
    g.fillEllipse (centre.x - outer, centre.y - outer, outer * 2, outer * 2);
}

void brushHorizontally (juce::Image& image, int seed, float strength)
{
    juce::Random random (seed);
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        // A row shifts by at most half of strength and a streak adds at most 0.3 of it, so no
        // pixel moves by more than 0.8 of strength.
        const auto rowShade = (random.nextFloat() - 0.5f) * strength;
        int x = 0;

        while (x < image.getWidth())
        {
            const auto length = 40 + random.nextInt (600);
            const auto streak = rowShade + (random.nextFloat() - 0.5f) * strength * 0.6f;

            for (int end = juce::jmin (image.getWidth(), x + length); x < end; ++x)
            {
                const auto colour = pixels.getPixelColour (x, y);
                // Both calls expect an amount of at least 0, so the sign of the streak picks the
                // direction.
                pixels.setPixelColour (x, y, streak >= 0 ? colour.brighter (streak) : colour.darker (-streak));
            }
        }
    }
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngleDegrees)
{
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    // The dark rim reaches 1.25 radius below the centre but only 1.05 above, which makes the head
    // seem lit from above.
    g.fillEllipse (centre.x - radius * 1.12f, centre.y - radius * 1.05f, radius * 2.24f, radius * 2.3f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4e4e2), centre.x - radius, centre.y - radius,
                                             juce::Colour (0xff66676b), centre.x + radius, centre.y + radius, false));
    g.fillEllipse (centre.x - radius, centre.y - radius, radius * 2, radius * 2);

    // JUCE counts the angle clockwise from upright, so 0 degrees gives a vertical slot.
    const auto slot = juce::Line<float>::fromStartAndAngle (centre, radius * 0.82f, juce::degreesToRadians (slotAngleDegrees));
    const auto back =
        juce::Line<float>::fromStartAndAngle (centre, radius * 0.82f, juce::degreesToRadians (slotAngleDegrees + 180.0f));
    g.setColour (juce::Colour (0xff2a2b2e));
    g.drawLine ({ back.getEnd(), slot.getEnd() }, radius * 0.28f);
    const juce::Line<float> across (back.getEnd(), slot.getEnd());
    // The slot is 0.14 radius thick on either side of its middle, so at 90 degrees this shift puts
    // the glint along its lower edge.
    const auto glint = juce::Point<float> (0.0f, radius * 0.16f);
    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawLine ({ across.getPointAlongLineProportionally (0.1f) + glint, across.getPointAlongLineProportionally (0.9f) + glint },
                radius * 0.06f);
}

void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
                       juce::Colour colour)
{
    // Half a font height of room on either side keeps the line from being cut in its box.
    const auto width = textWidth (font, text) + font.getHeight();
    const juce::Rectangle<float> box (centre.x - width / 2, centre.y - font.getHeight() / 2, width, font.getHeight());
    const auto edge = juce::jmax (0.35f, font.getHeight() * 0.045f);

    // The letters go on last, so the dark copy shows only above them and the light copy only
    // below.
    g.setFont (font);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawText (text, box.translated (0.0f, -edge), juce::Justification::centred, false);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.drawText (text, box.translated (0.0f, edge), juce::Justification::centred, false);
    g.setColour (colour);
    g.drawText (text, box, juce::Justification::centred, false);
}

float textWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}

} // namespace QVO::Artwork
