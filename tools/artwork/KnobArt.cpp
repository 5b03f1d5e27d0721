#include "KnobArt.h"

#include "FilmStrip.h"
#include "Shading.h"

#include <map>
#include <vector>

namespace QVO::Artwork
{
namespace
{
    // Radii as fractions of the frame size.
    constexpr float skirtRadius = 0.40f;
    constexpr float knurlInnerRadius = 0.345f;
    constexpr float capRadius = 0.27f;
    constexpr int knurlRidges = 72;

    // Brushed metal turned on a lathe: it catches the light in two opposite
    // wedges and shows fine concentric turning marks. Worked out pixel by
    // pixel, once per size and finish, since the cap looks the same at every
    // angle.
    juce::Image makeCap (float radius, CapFinish finish)
    {
        const auto dark = finish == CapFinish::silver ? juce::Colour (0xff86878b) : juce::Colour (0xff26282c);
        const auto light = finish == CapFinish::silver ? juce::Colour (0xfff4f4f2) : juce::Colour (0xff70747c);
        const auto size = static_cast<int> (std::ceil (radius * 2)) + 2;
        const auto centre = static_cast<float> (size) / 2;

        // One brightness offset per ring a pixel wide, the marks of the turning tool.
        juce::Random grain (5);
        std::vector<float> rings (static_cast<size_t> (size));
        for (auto& ring : rings)
            ring = (grain.nextFloat() - 0.5f) * 0.10f;

        juce::Image cap (juce::Image::ARGB, size, size, true);
        juce::Image::BitmapData pixels (cap, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < size; ++y)
        {
            for (int x = 0; x < size; ++x)
            {
                const auto dx = static_cast<float> (x) + 0.5f - centre;
                const auto dy = static_cast<float> (y) + 0.5f - centre;
                const auto distance = std::hypot (dx, dy);
                const auto coverage = juce::jlimit (0.0f, 1.0f, radius - distance + 0.5f);

                if (coverage <= 0.0f)
                    continue;

                const auto angle = std::atan2 (dx, -dy); // clockwise from up
                const auto sheen = std::pow (std::abs (std::cos (angle + juce::MathConstants<float>::pi / 4)), 4.0f);
                const auto topLight = 0.5f + 0.5f * std::cos (angle + juce::MathConstants<float>::pi / 4);
                const auto ring = rings[static_cast<size_t> (distance)];
                const auto level = juce::jlimit (0.0f, 1.0f, 0.12f + 0.2f * topLight + 0.62f * sheen + ring);
                pixels.setPixelColour (x, y, dark.interpolatedWith (light, level).withMultipliedAlpha (coverage));
            }
        }

        return cap;
    }

    const juce::Image& capImage (float radius, CapFinish finish)
    {
        static std::map<std::pair<int, CapFinish>, juce::Image> made;
        const auto key = std::pair { juce::roundToInt (radius * 16), finish };
        auto found = made.find (key);

        if (found == made.end())
            found = made.emplace (key, makeCap (radius, finish)).first;

        return found->second;
    }
} // namespace

void drawRoundKnob (juce::Graphics& g, float size, float angleDegrees, CapFinish finish)
{
    const juce::Point<float> centre (size / 2, size / 2);
    const auto angle = juce::degreesToRadians (angleDegrees);

    drawSoftShadow (g, centre.translated (0.0f, size * 0.025f), size * skirtRadius, size * 0.07f, 0.55f);

    // The skirt: black, lit from above.
    const auto skirt = size * skirtRadius;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3c3d42), centre.x, centre.y - skirt, juce::Colour (0xff09090b),
                                             centre.x, centre.y + skirt, false));
    g.fillEllipse (centre.x - skirt, centre.y - skirt, skirt * 2, skirt * 2);

    // Knurled edge: ridges that turn with the knob and catch the light from the top left.
    for (int i = 0; i < knurlRidges; ++i)
    {
        const auto a = angle + juce::MathConstants<float>::twoPi * static_cast<float> (i) / knurlRidges;
        const auto light = 0.5f + 0.5f * std::cos (a + juce::MathConstants<float>::pi / 4);
        const auto inner = centre.getPointOnCircumference (size * knurlInnerRadius, a);
        const auto outer = centre.getPointOnCircumference (skirt - size * 0.004f, a);
        g.setColour (juce::Colours::white.withAlpha (0.05f + 0.22f * light));
        g.drawLine ({ inner, outer }, size * 0.009f);
    }

    // The skirt's flat top, between the knurl and the cap.
    const auto face = size * knurlInnerRadius;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2e2f34), centre.x, centre.y - face, juce::Colour (0xff111114),
                                             centre.x, centre.y + face, false));
    g.fillEllipse (centre.x - face, centre.y - face, face * 2, face * 2);
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawEllipse (centre.x - face, centre.y - face, face * 2, face * 2, size * 0.006f);

    // The pointer across the skirt's top.
    const auto pointerColour = finish == CapFinish::silver ? juce::Colour (0xfff4f1e8) : juce::Colour (0xffe0402e);
    g.setColour (pointerColour);
    g.drawLine ({ centre.getPointOnCircumference (size * (capRadius + 0.01f), angle),
                  centre.getPointOnCircumference (size * 0.392f, angle) },
                size * 0.03f);

    // The cap, with a dark bevel around it.
    const auto cap = size * capRadius;
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.fillEllipse (centre.x - cap - size * 0.008f, centre.y - cap - size * 0.004f, (cap + size * 0.008f) * 2,
                   (cap + size * 0.01f) * 2);
    const auto& capPicture = capImage (cap, finish);
    g.drawImageAt (capPicture, juce::roundToInt (centre.x - static_cast<float> (capPicture.getWidth()) / 2),
                   juce::roundToInt (centre.y - static_cast<float> (capPicture.getHeight()) / 2));
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawEllipse (centre.x - cap, centre.y - cap, cap * 2, cap * 2, size * 0.006f);

    // A pointer line across the cap, from near its middle to its edge: dark
    // and broad on silver, where it carries the knob's position.
    const auto silver = finish == CapFinish::silver;
    g.setColour (silver ? juce::Colour (0xff141416) : pointerColour.withAlpha (0.55f));
    g.drawLine ({ centre.getPointOnCircumference (size * (silver ? 0.06f : 0.12f), angle),
                  centre.getPointOnCircumference (cap - size * 0.012f, angle) },
                size * (silver ? 0.032f : 0.014f));
}

void drawPointerKnob (juce::Graphics& g, float size, float angleDegrees)
{
    const juce::Point<float> centre (size / 2, size / 2);
    const auto turn = juce::AffineTransform::rotation (juce::degreesToRadians (angleDegrees)).translated (centre);

    // The bar, pointing up before it is turned: a rounded tip, flanks widening
    // to a round tail.
    juce::Path bar;
    bar.startNewSubPath (-0.05f * size, -0.395f * size);
    bar.quadraticTo (0.0f, -0.445f * size, 0.05f * size, -0.395f * size);
    bar.lineTo (0.125f * size, -0.02f * size);
    bar.cubicTo (0.16f * size, 0.16f * size, 0.14f * size, 0.29f * size, 0.0f, 0.29f * size);
    bar.cubicTo (-0.14f * size, 0.29f * size, -0.16f * size, 0.16f * size, -0.125f * size, -0.02f * size);
    bar.closeSubPath();
    bar.applyTransform (turn);

    // A round base under the bar.
    const auto base = size * 0.33f;
    drawSoftShadow (g, centre.translated (0.0f, size * 0.02f), base, size * 0.06f, 0.5f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff34353a), centre.x, centre.y - base, juce::Colour (0xff08080a),
                                             centre.x, centre.y + base, false));
    g.fillEllipse (centre.x - base, centre.y - base, base * 2, base * 2);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (centre.x - base, centre.y - base, base * 2, base * 2, size * 0.006f);

    // The bar's shadow on the base, then the bar in black with a lit rim.
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.fillPath (bar, juce::AffineTransform::translation (size * 0.012f, size * 0.02f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4b51), centre.x - size * 0.2f, centre.y - size * 0.3f,
                                             juce::Colour (0xff0d0d10), centre.x + size * 0.15f, centre.y + size * 0.3f, false));
    g.fillPath (bar);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.45f), centre.x - size * 0.2f,
                                             centre.y - size * 0.35f, juce::Colours::white.withAlpha (0.04f),
                                             centre.x + size * 0.2f, centre.y + size * 0.3f, false));
    g.strokePath (bar, juce::PathStrokeType (size * 0.008f));

    // A white line inlaid along the bar to its tip.
    g.setColour (juce::Colour (0xfff4f1e8));
    juce::Path inlay;
    inlay.startNewSubPath (0.0f, -0.10f * size);
    inlay.lineTo (0.0f, -0.385f * size);
    g.strokePath (inlay, juce::PathStrokeType (size * 0.028f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), turn);

    // A small turned boss over the shaft.
    const auto boss = size * 0.065f;
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9a9ba0), centre.x - boss, centre.y - boss,
                                             juce::Colour (0xff26272b), centre.x + boss, centre.y + boss, false));
    g.fillEllipse (centre.x - boss, centre.y - boss, boss * 2, boss * 2);
}

juce::Image makeRoundKnobStrip (int frameSize, const Dial& dial, CapFinish finish)
{
    return makeFilmStrip (frameSize, dial.numStops,
                          [&] (juce::Graphics& g, int frame)
                          { drawRoundKnob (g, static_cast<float> (frameSize), dial.angleOfFrame (frame), finish); });
}

juce::Image makePointerKnobStrip (int frameSize, const Dial& dial)
{
    return makeFilmStrip (frameSize, dial.numStops,
                          [&] (juce::Graphics& g, int frame)
                          { drawPointerKnob (g, static_cast<float> (frameSize), dial.angleOfFrame (frame)); });
}

} // namespace QVO::Artwork
