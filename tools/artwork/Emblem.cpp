/*
 * Paints a round badge in layers from back to front: shadow, metal disc, dark enamel, scale dots,
 * ring with tail, and a red hub. Since every length is a fraction of the radius, it keeps its
 * proportions at any size.
 */
#include "Emblem.h"

#include "Shading.h"

namespace QVO::Artwork
{
void drawEmblem (juce::Graphics& g, juce::Point<float> centre, float radius)
{
    const auto cream = juce::Colour (0xffefe8d6);
    const auto circle = [&] (float r) { return juce::Rectangle<float> (centre.x - r, centre.y - r, r * 2, r * 2); };

    drawSoftShadow (g, centre.translated (0.0f, radius * 0.04f), radius, radius * 0.08f, 0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff2f2f0), centre.x - radius, centre.y - radius,
                                             juce::Colour (0xff55565b), centre.x + radius, centre.y + radius, false));
    g.fillEllipse (circle (radius));

    // The enamel stops at 0.88 of the radius, leaving the outer 0.12 of the metal disc visible as
    // a rim.
    const auto enamel = radius * 0.88f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff243038), centre.x, centre.y - enamel, juce::Colour (0xff0c1014),
                                             centre.x, centre.y + enamel, false));
    g.fillEllipse (circle (enamel));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (circle (enamel), radius * 0.02f);

    // The dial's scale: eleven dots from -150 to 150 degrees.
    g.setColour (cream);
    for (int i = 0; i <= 10; ++i)
    {
        // JUCE measures this angle clockwise from the top, so dot 5 (0 degrees) sits at the top
        // and a 60 degree gap stays open at the bottom.
        const auto dot =
            centre.getPointOnCircumference (radius * 0.74f, juce::degreesToRadians (-150.0f + 30.0f * static_cast<float> (i)));
        // The dots at both ends and at the top, 0, 5 and 10, are larger than the rest.
        const auto r = radius * (i % 5 == 0 ? 0.045f : 0.03f);
        g.fillEllipse (dot.x - r, dot.y - r, r * 2, r * 2);
    }

    // The ring of the "Q", and its tail, a pointer reaching out to the scale.
    const auto ring = radius * 0.44f;
    g.drawEllipse (circle (ring), radius * 0.13f);
    const auto tailAngle = juce::degreesToRadians (140.0f);
    // Still in cream, the tail crosses the ring at 0.44 and ends at 0.68, short of the dots at
    // 0.74. Its 140 degrees point between the dots at 120 and 150.
    g.drawLine ({ centre.getPointOnCircumference (radius * 0.18f, tailAngle),
                  centre.getPointOnCircumference (radius * 0.68f, tailAngle) },
                radius * 0.12f);
    g.setColour (juce::Colour (0xffd8402e));
    g.fillEllipse (circle (radius * 0.09f));
}

} // namespace QVO::Artwork
