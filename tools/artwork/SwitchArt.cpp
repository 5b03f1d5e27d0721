/*
 * Paints the toggle switch and the power button and packs each into a strip of two frames. The
 * strip makers hand makeFilmStrip a callback that turns a frame index into an on or off state and
 * calls the matching draw function. Every measure is a fraction of the frame size, so the art
 * keeps its proportions at any resolution. Each control is built from back to front, so the order
 * of the fills decides what covers what.
 */
#include "SwitchArt.h"

#include "FilmStrip.h"
#include "Shading.h"

namespace QVO::Artwork
{
namespace
{
    // Index of the top frame. The two strip makers test against it in opposite senses.
    constexpr int onFrame = 0;

    // The radius runs to the corners. Starting a twelfth of a turn from the top puts corners at
    // the left and right and flat sides at the top and bottom.
    juce::Path hexagon (juce::Point<float> centre, float radius)
    {
        juce::Path path;
        path.addPolygon (centre, 6, radius, juce::MathConstants<float>::pi / 6);
        return path;
    }

    // Chrome across a cylinder: dark edges, a bright streak left of the middle.
    juce::ColourGradient chromeAcross (float left, float right, float y)
    {
        // Both ends share the same y, so the colour varies only from left to right and the shading
        // is the same along the whole height.
        juce::ColourGradient chrome (juce::Colour (0xff505156), left, y, juce::Colour (0xff3a3b40), right, y, false);
        chrome.addColour (0.3, juce::Colour (0xfff6f6f4));
        chrome.addColour (0.55, juce::Colour (0xffa9aaae));
        return chrome;
    }

    // The arc runs clockwise from 35 to 325 degrees, which leaves a gap of 70 degrees centred on
    // the top for the bar to pass through.
    void drawPowerSymbol (juce::Graphics& g, juce::Point<float> centre, float radius, float thickness)
    {
        juce::Path arc;
        arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, juce::degreesToRadians (35.0f),
                           juce::degreesToRadians (325.0f), true);
        // A new sub-path keeps the bar from being joined to the end of the arc, while one stroke
        // still draws both.
        arc.startNewSubPath (centre.x, centre.y - radius * 1.25f);
        arc.lineTo (centre.x, centre.y - radius * 0.2f);
        g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
} // namespace

// Stacks washer, nut, bushing, lever shadow, lever and ball. The far edge of the ball lies 0.40 +
// 0.064 = 0.464 of the size from the centre, so the ball stays inside the frame in both positions.
void drawToggleSwitch (juce::Graphics& g, float size, bool on)
{
    const juce::Point<float> centre (size / 2, size / 2);

    // Washer and nut.
    const auto washer = size * 0.28f;
    drawSoftShadow (g, centre.translated (0.0f, size * 0.02f), washer, size * 0.05f, 0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb8b9bc), centre.x - washer, centre.y - washer,
                                             juce::Colour (0xff3e3f43), centre.x + washer, centre.y + washer, false));
    g.fillEllipse (centre.x - washer, centre.y - washer, washer * 2, washer * 2);

    const auto nut = hexagon (centre, size * 0.21f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff0f0ee), centre.x - size * 0.15f, centre.y - size * 0.17f,
                                             juce::Colour (0xff56575c), centre.x + size * 0.15f, centre.y + size * 0.17f, false));
    g.fillPath (nut);
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.strokePath (nut, juce::PathStrokeType (size * 0.008f));

    const auto bushing = size * 0.105f;
    // This gradient is dark at the top and lighter below, the reverse of the washer and nut, so
    // the bushing reads as a hollow that the lever comes out of.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a1a1d), centre.x, centre.y - bushing, juce::Colour (0xff6a6b70),
                                             centre.x, centre.y + bushing, false));
    g.fillEllipse (centre.x - bushing, centre.y - bushing, bushing * 2, bushing * 2);

    // The lever, leaning up or down from the bushing, with its shadow below right.
    const auto direction = on ? -1.0f : 1.0f;
    // y grows downwards, so a direction of -1 raises the lever. At size 80 the tip lies at 40 - 32
    // = 8 when on and at 72 when off.
    const auto tipY = centre.y + direction * size * 0.40f;
    juce::Path lever;
    lever.startNewSubPath (centre.x - size * 0.056f, centre.y);
    lever.lineTo (centre.x - size * 0.036f, tipY);
    lever.lineTo (centre.x + size * 0.036f, tipY);
    lever.lineTo (centre.x + size * 0.056f, centre.y);
    lever.closeSubPath();

    // The ball's radius is larger than the half width of the lever's tip, 0.036, so it hides the
    // lever's flat end.
    const auto ball = size * 0.064f;
    const juce::Rectangle<float> ballBounds (centre.x - ball, tipY - ball, ball * 2, ball * 2);

    // Three faint copies at offsets of 0.056, 0.044 and 0.032 of the size stand in for a blur.
    // Where all of them overlap the darkness adds up to 1 - 0.88 cubed, about 32%, and it thins
    // out towards the edges.
    for (int i = 3; i > 0; --i)
    {
        const auto offset = size * (0.02f + 0.012f * static_cast<float> (i));
        g.setColour (juce::Colours::black.withAlpha (0.12f));
        g.fillPath (lever, juce::AffineTransform::translation (offset, offset * 0.8f));
        g.fillEllipse (ballBounds.translated (offset, offset * 0.8f));
    }

    g.setGradientFill (chromeAcross (centre.x - size * 0.056f, centre.x + size * 0.056f, centre.y));
    g.fillPath (lever);
    g.setGradientFill (chromeAcross (ballBounds.getX(), ballBounds.getRight(), tipY));
    g.fillEllipse (ballBounds);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (ballBounds, size * 0.006f);
    g.setColour (juce::Colours::white.withAlpha (0.8f));
    g.fillEllipse (ballBounds.getX() + ball * 0.45f, ballBounds.getY() + ball * 0.35f, ball * 0.5f, ball * 0.4f);
}

// The lit lamp casts a glow and the dark one a shadow; bezel, groove, jewel and symbol then cover
// the middle of either. The glow radius of 0.27 is just under the centre's distance of 0.28 from
// the top, so the glow is not cut off there.
void drawPowerButton (juce::Graphics& g, float size, bool on)
{
    // The lamp sits in the frame's upper part; the panel letters "POWER" below it.
    const juce::Point<float> centre (size / 2, size * 0.28f);
    const auto bezel = size * 0.2f;
    const auto lens = size * 0.145f;
    const auto glowRadius = size * 0.27f;

    if (on)
    {
        // The outer colour is the same red at zero alpha, so the glow fades without changing hue.
        // The bezel hides the inner 0.2 / 0.27 = 74% of it, and at the bezel's rim about 0.23 of
        // alpha is left.
        juce::ColourGradient glow (juce::Colour (0xffff3a1e).withAlpha (0.6f), centre.x, centre.y, juce::Colour (0x00ff3a1e),
                                   centre.x + glowRadius, centre.y, true);
        glow.addColour (0.6, juce::Colour (0xffff3a1e).withAlpha (0.35f));
        g.setGradientFill (glow);
        g.fillEllipse (centre.x - glowRadius, centre.y - glowRadius, glowRadius * 2, glowRadius * 2);
    }
    else
    {
        drawSoftShadow (g, centre.translated (0.0f, size * 0.02f), bezel, size * 0.06f, 0.55f);
    }

    // Chrome bezel with a dark groove inside.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff4f4f2), centre.x - bezel, centre.y - bezel,
                                             juce::Colour (0xff4a4b50), centre.x + bezel, centre.y + bezel, false));
    g.fillEllipse (centre.x - bezel, centre.y - bezel, bezel * 2, bezel * 2);
    // The groove lies between the lens at 0.145 and the bezel at 0.2, which leaves a thin dark
    // ring inside a wider chrome one.
    const auto groove = size * 0.162f;
    g.setColour (juce::Colour (0xff151518));
    g.fillEllipse (centre.x - groove, centre.y - groove, groove * 2, groove * 2);

    // The jewel.
    juce::ColourGradient jewel = on ? juce::ColourGradient (juce::Colour (0xffffe0b0), centre.x, centre.y - lens * 0.15f,
                                                            juce::Colour (0xff9a1206), centre.x + lens, centre.y, true)
                                    : juce::ColourGradient (juce::Colour (0xff6a1c14), centre.x, centre.y - lens * 0.2f,
                                                            juce::Colour (0xff1e0504), centre.x + lens, centre.y, true);
    // The middle stop is shared by both states. The gradients start slightly above the lens
    // centre, which makes the jewel look domed.
    jewel.addColour (0.45, on ? juce::Colour (0xffff4a24) : juce::Colour (0xff46100b));
    g.setGradientFill (jewel);
    g.fillEllipse (centre.x - lens, centre.y - lens, lens * 2, lens * 2);

    // Facets: faint rings and a highlight at the top left.
    g.setColour (juce::Colours::white.withAlpha (on ? 0.18f : 0.08f));
    for (auto r : { 0.45f, 0.72f })
        g.drawEllipse (centre.x - lens * r, centre.y - lens * r, lens * r * 2, lens * r * 2, size * 0.006f);
    g.setColour (juce::Colours::white.withAlpha (on ? 0.55f : 0.3f));
    g.fillEllipse (centre.x - lens * 0.62f, centre.y - lens * 0.7f, lens * 0.55f, lens * 0.34f);

    g.setColour (on ? juce::Colour (0xfffff4e6).withAlpha (0.9f) : juce::Colour (0xffd8c8c0).withAlpha (0.55f));
    // The bar rises 1.25 radius above the symbol's centre while the arc reaches only 1 below, so a
    // small shift down balances it in the lens.
    drawPowerSymbol (g, centre.translated (0.0f, lens * 0.08f), lens * 0.42f, size * 0.022f);
}

// Frame 0 is the raised lever and frame 1 the lowered one. The callback refers to frameSize by
// reference, so it is valid only during this call.
juce::Image makeToggleSwitchStrip (int frameSize)
{
    return makeFilmStrip (frameSize, 2,
                          [&] (juce::Graphics& g, int frame)
                          { drawToggleSwitch (g, static_cast<float> (frameSize), frame == onFrame); });
}

juce::Image makePowerButtonStrip (int frameSize)
{
    // The button's top frame shows while the level is at 0, that is while the
    // effect is off: a dark lamp; the lit one below means it is running.
    return makeFilmStrip (frameSize, 2,
                          [&] (juce::Graphics& g, int frame)
                          { drawPowerButton (g, static_cast<float> (frameSize), frame != onFrame); });
}

} // namespace QVO::Artwork
