#include "PanelArt.h"

#include "DialScales.h"
#include "Emblem.h"
#include "Shading.h"

namespace QVO::Artwork
{
namespace
{
    constexpr int panelWidth = 1280;   // editor px
    constexpr int panelHeight = 240;   // editor px
    constexpr float pixelsPerEditorPixel = 2.0f;

    const juce::Colour paint (0xff47535b);
    const juce::Colour legend (0xffefe9da);
    const juce::Colour offRed (0xffe0563f);

    constexpr float titleRowY = 207.0f;  // editor px: the row of control names
    constexpr float groupRowY = 20.0f;   // editor px: the row of band names

    juce::Image blankPanel (juce::Colour top, juce::Colour bottom, int seed, float brushing)
    {
        juce::Image image (juce::Image::RGB, panelWidth * 2, panelHeight * 2, false);
        {
            juce::Graphics g (image);
            g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, static_cast<float> (image.getHeight()), false));
            g.fillAll();
        }
        brushHorizontally (image, seed, brushing);
        return image;
    }

    juce::Point<float> centreOf (const Dial& dial)
    {
        return { dial.centreX, dial.centreY };
    }

    void drawTick (juce::Graphics& g, const Dial& dial, float angleDegrees, float inner, float outer, float thickness)
    {
        const auto angle = juce::degreesToRadians (angleDegrees);
        const auto centre = centreOf (dial);
        g.setColour (legend);
        g.drawLine ({ centre.getPointOnCircumference (inner, angle), centre.getPointOnCircumference (outer, angle) }, thickness);
    }

    // A legend whose nearest edge lies at the given distance from the dial's
    // centre, so that wide and narrow legends keep the same clearance.
    void drawLegendAt (juce::Graphics& g, const Dial& dial, float angleDegrees, float clearance, const juce::String& text,
                       const juce::Font& font, juce::Colour colour)
    {
        const auto angle = juce::degreesToRadians (angleDegrees);
        const auto halfWidth = textWidth (font, text) / 2;
        const auto halfHeight = font.getAscent() * 0.36f;  // half the height of the figures
        const auto reach = clearance + halfWidth * std::abs (std::sin (angle)) + halfHeight * std::abs (std::cos (angle));
        drawEngravedText (g, text, font, centreOf (dial).getPointOnCircumference (reach, angle), colour);
    }

    // 0 to 10 in whole steps with half-step ticks between.
    void drawAmountScale (juce::Graphics& g, const ArtworkFonts& fonts, const Dial& dial)
    {
        const auto font = fonts.bold (10.0f);

        for (int half = 0; half <= 20; ++half)
        {
            const auto angle = dial.firstAngle + (dial.lastAngle - dial.firstAngle) * static_cast<float> (half) / 20.0f;
            const auto major = half % 2 == 0;
            drawTick (g, dial, angle, major ? 47.5f : 48.5f, major ? 53.5f : 51.5f, major ? 1.3f : 0.8f);

            if (major)
                drawLegendAt (g, dial, angle, 56.5f, juce::String (half / 2), font, legend);
        }
    }

    // One tick and one legend per stop, the unit once in the gap below.
    template <size_t n>
    void drawSelectorScale (juce::Graphics& g, const ArtworkFonts& fonts, const Dial& dial,
                            const std::array<const char*, n>& legends, const char* unit, float legendRadius)
    {
        jassert (static_cast<int> (n) == dial.numStops);
        const auto font = fonts.bold (9.5f);

        for (int stop = 0; stop < dial.numStops; ++stop)
        {
            const auto angle = dial.angleOfFrame (stop);
            drawTick (g, dial, angle, 47.5f, 53.5f, 1.4f);
            drawLegendAt (g, dial, angle, legendRadius, legends[static_cast<size_t> (stop)], font, legend);
        }

        drawEngravedText (g, unit, ArtworkFonts::spaced (fonts.bold (8.5f), 0.12f), centreOf (dial).translated (0.0f, 57.0f), legend);
    }

    // -10 to +10 dB in 1 dB ticks; the bottom stop is "OFF".
    void drawLevelScale (juce::Graphics& g, const ArtworkFonts& fonts, const Dial& dial)
    {
        const auto font = fonts.bold (9.5f);
        const auto angleOfDb = [&] (int db) {
            return dial.firstAngle + (dial.lastAngle - dial.firstAngle) * static_cast<float> (db + 10) / 20.0f;
        };

        for (int db = -10; db <= 10; ++db)
        {
            const auto major = db % 5 == 0;
            drawTick (g, dial, angleOfDb (db), major ? 43.0f : 44.0f, major ? 49.0f : 47.0f, major ? 1.3f : 0.8f);
        }

        drawLegendAt (g, dial, angleOfDb (-10), 51.5f, "OFF", fonts.bold (8.5f), offRed);
        drawLegendAt (g, dial, angleOfDb (-5), 51.5f, "-5", font, legend);
        drawLegendAt (g, dial, angleOfDb (0), 51.5f, "0", font, legend);
        drawLegendAt (g, dial, angleOfDb (5), 51.5f, "+5", font, legend);
        drawLegendAt (g, dial, angleOfDb (10), 51.5f, "+10", font, legend);
        drawEngravedText (g, "dB", fonts.bold (8.5f), centreOf (dial).translated (0.0f, 52.0f), legend);
    }

    // A band name over its two controls, between two engraved rules.
    void drawGroupHeading (juce::Graphics& g, const ArtworkFonts& fonts, const juce::String& name, float left, float right)
    {
        const auto font = ArtworkFonts::spaced (fonts.bold (11.0f), 0.3f);
        const auto centre = (left + right) / 2;
        const auto halfGap = textWidth (font, name) / 2 + 8.0f;

        drawEngravedText (g, name, font, { centre, groupRowY }, legend);

        for (auto [from, to] : { std::pair { left, centre - halfGap }, std::pair { centre + halfGap, right } })
        {
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawLine (from, groupRowY - 0.6f, to, groupRowY - 0.6f, 0.8f);
            g.setColour (legend.withAlpha (0.75f));
            g.drawLine (from, groupRowY + 0.3f, to, groupRowY + 0.3f, 0.9f);
        }

        for (auto x : { left, right })
        {
            g.setColour (legend.withAlpha (0.75f));
            g.drawLine (x, groupRowY + 0.3f, x, groupRowY + 6.0f, 0.9f);
        }
    }

    void drawTitle (juce::Graphics& g, const ArtworkFonts& fonts, const juce::String& title, float x, float y = titleRowY)
    {
        drawEngravedText (g, title, ArtworkFonts::spaced (fonts.bold (9.5f), 0.22f), { x, y }, legend);
    }

    void drawPanelEdges (juce::Graphics& g)
    {
        const auto width = static_cast<float> (panelWidth);
        const auto height = static_cast<float> (panelHeight);

        // A bevelled edge all round: light at the top, dark at the bottom.
        g.setColour (juce::Colours::white.withAlpha (0.22f));
        g.fillRect (0.0f, 0.0f, width, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.fillRect (0.0f, height - 1.5f, width, 1.5f);
        g.setColour (juce::Colours::black.withAlpha (0.2f));
        g.fillRect (0.0f, 0.0f, 1.0f, height);
        g.fillRect (width - 1.0f, 0.0f, 1.0f, height);

        // An engraved border line inside it.
        const juce::Rectangle<float> border (27.0f, 5.0f, width - 54.0f, height - 10.0f);
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.drawRoundedRectangle (border, 4.0f, 0.8f);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.drawRoundedRectangle (border.translated (0.6f, 0.6f), 4.0f, 0.6f);

        drawScrew (g, { 13.0f, 16.0f }, 5.5f, 30.0f);
        drawScrew (g, { 13.0f, height - 16.0f }, 5.5f, 75.0f);
        drawScrew (g, { width - 13.0f, 16.0f }, 5.5f, 120.0f);
        drawScrew (g, { width - 13.0f, height - 16.0f }, 5.5f, 10.0f);
    }

    void drawSwitchLegends (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const auto font = ArtworkFonts::spaced (fonts.bold (9.0f), 0.15f);
        drawEngravedText (g, "IN", font, { eqInSwitch.centreX(), eqInSwitch.y - 5.0f }, legend);
        drawEngravedText (g, "OUT", font, { eqInSwitch.centreX(), eqInSwitch.y + eqInSwitch.height + 7.0f }, legend);
        drawTitle (g, fonts, "EQ", eqInSwitch.centreX());

        drawEngravedText (g, "POWER", ArtworkFonts::spaced (fonts.bold (9.5f), 0.22f),
                          { powerButton.x + powerButton.width + 38.0f, powerButton.centreY() }, legend);
    }

    void drawNames (juce::Graphics& g, const ArtworkFonts& fonts)
    {
        const auto badgeCentre = juce::Point<float> (aboutHotspot.centreX(), aboutHotspot.centreY());
        drawEmblem (g, badgeCentre, 45.0f);

        drawEngravedText (g, "ZLT-4", ArtworkFonts::spaced (fonts.bold (30.0f), 0.04f), { badgeCentre.x, 40.0f }, legend);
        drawEngravedText (g, "QUORVANE", ArtworkFonts::spaced (fonts.bold (11.5f), 0.3f), { badgeCentre.x, 190.0f }, legend);
        drawEngravedText (g, "PASSIVE EQUALISER", ArtworkFonts::spaced (fonts.regular (7.0f), 0.2f), { badgeCentre.x, 204.0f },
                          legend.withAlpha (0.85f));
    }
} // namespace

juce::Image makeBackground (const ArtworkFonts& fonts)
{
    auto image = blankPanel (paint.brighter (0.08f), paint.darker (0.18f), 1, 0.05f);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelsPerEditorPixel));

    drawPanelEdges (g);
    drawNames (g, fonts);

    drawGroupHeading (g, fonts, "LOW", lowFreqDial.centreX - 52.0f, lowBoostDial.centreX + 52.0f);
    drawGroupHeading (g, fonts, "MID", midFreqDial.centreX - 52.0f, midCutDial.centreX + 52.0f);
    drawGroupHeading (g, fonts, "HIGH", hiFreqDial.centreX - 52.0f, hiBoostDial.centreX + 52.0f);

    drawSelectorScale (g, fonts, lowFreqDial, lowFreqLegends, "CPS", 57.0f);
    drawAmountScale (g, fonts, lowBoostDial);
    drawSelectorScale (g, fonts, midFreqDial, midFreqLegends, "CPS", 57.0f);
    drawAmountScale (g, fonts, midCutDial);
    drawSelectorScale (g, fonts, hiFreqDial, hiFreqLegends, "KCS", 57.0f);
    drawAmountScale (g, fonts, hiBoostDial);
    drawLevelScale (g, fonts, levelDial);

    drawTitle (g, fonts, "FREQUENCY", lowFreqDial.centreX);
    drawTitle (g, fonts, "BOOST", lowBoostDial.centreX);
    drawTitle (g, fonts, "FREQUENCY", midFreqDial.centreX);
    drawTitle (g, fonts, "CUT", midCutDial.centreX);
    drawTitle (g, fonts, "FREQUENCY", hiFreqDial.centreX);
    drawTitle (g, fonts, "BOOST", hiBoostDial.centreX);
    drawTitle (g, fonts, "LEVEL", levelDial.centreX, 226.0f);

    drawSwitchLegends (g, fonts);
    return image;
}

juce::Image makeAbout (const ArtworkFonts& fonts)
{
    auto image = blankPanel (juce::Colour (0xff1b2127), juce::Colour (0xff0b0e11), 2, 0.06f);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelsPerEditorPixel));

    const auto text = juce::Colour (0xffe9e3d4);
    const auto quiet = text.withAlpha (0.62f);

    drawEmblem (g, { 150.0f, 120.0f }, 78.0f);

    const auto left = 290.0f;
    g.setColour (text);
    g.setFont (ArtworkFonts::spaced (fonts.bold (78.0f), 0.02f));
    g.drawText ("ZLT-4", juce::Rectangle<float> (left, 28.0f, 600.0f, 84.0f), juce::Justification::centredLeft, false);

    g.setFont (ArtworkFonts::spaced (fonts.bold (15.0f), 0.35f));
    g.drawText ("PASSIVE EQUALISER", juce::Rectangle<float> (left + 4.0f, 112.0f, 600.0f, 20.0f), juce::Justification::centredLeft, false);

    g.setColour (offRed);
    g.fillRect (left + 4.0f, 139.0f, 46.0f, 2.0f);

    g.setColour (quiet);
    g.setFont (fonts.regular (12.0f));
    g.drawText ("Three bands of a passive inductor-capacitor network: low boost, mid cut and high boost,",
                juce::Rectangle<float> (left + 4.0f, 150.0f, 900.0f, 16.0f), juce::Justification::centredLeft, false);
    g.drawText ("each with a stepped frequency selector, and an output level from -10 to +10 dB.",
                juce::Rectangle<float> (left + 4.0f, 166.0f, 900.0f, 16.0f), juce::Justification::centredLeft, false);

    g.setFont (fonts.regular (9.5f));
    g.drawText ("Lettering: Cabin and Liberation Mono (SIL Open Font License 1.1), TeX Gyre Heros (GUST Font License).",
                juce::Rectangle<float> (left + 4.0f, 204.0f, 900.0f, 14.0f), juce::Justification::centredLeft, false);

    g.setColour (text);
    g.setFont (ArtworkFonts::spaced (fonts.bold (12.0f), 0.35f));
    g.drawText ("QUORVANE", juce::Rectangle<float> (900.0f, 200.0f, 365.0f, 20.0f), juce::Justification::centredRight, false);

    g.setColour (quiet);
    g.setFont (fonts.regular (9.0f));
    g.drawText ("Click to return to the panel", juce::Rectangle<float> (900.0f, 218.0f, 365.0f, 12.0f),
                juce::Justification::centredRight, false);

    // A hairline under the version label's place, top right.
    g.setColour (text.withAlpha (0.25f));
    g.fillRect (1140.0f, 33.0f, 125.0f, 0.6f);
    return image;
}

} // namespace QVO::Artwork
