/*
 * Paints the two full-size pictures of the editor, the control panel and the about page, at two
 * image pixels per editor pixel. Both start from a brushed gradient and then switch to a scaled
 * context, so positions after that are in editor px. Tick marks and figures share the dials' angle
 * functions, which keeps them aligned. The panel's lettering is first collected as a list of
 * legends and then engraved from it, so the list, and the ink bounds worked out from its entries,
 * describe what the picture shows.
 */
#include "PanelArt.h"

#include "DialScales.h"
#include "Emblem.h"
#include "Shading.h"

namespace QVO::Artwork
{
namespace
{
    constexpr int panelWidth = 1280; // editor px
    constexpr int panelHeight = 240; // editor px
    // blankPanel doubles the panel's size with a literal 2, which has to agree with this scale or
    // the drawing no longer fills the image.
    constexpr float pixelsPerEditorPixel = 2.0f;

    const juce::Colour paint (0xff47535b);
    const juce::Colour lettering (0xffefe9da);
    const juce::Colour offRed (0xffe0563f);

    constexpr float titleRowY = 207.0f; // editor px: the row of control names
    constexpr float groupRowY = 20.0f;  // editor px: the row of band names

    // Letter heights in editor px. The faces' capitals and figures stand
    // about 0.6 of that tall, so the smallest legend keeps a cap height of
    // 7 px at 100% and over 5 px at 80%.
    constexpr float figureHeight = 12.5f;
    constexpr float captionHeight = 12.5f;
    constexpr float unitHeight = 12.5f;

    juce::Image blankPanel (juce::Colour top, juce::Colour bottom, int seed, float brushing)
    {
        // The image is 2560 by 480 pixels and starts uncleared, which is fine because fillAll
        // covers every pixel of it.
        juce::Image image (juce::Image::RGB, panelWidth * 2, panelHeight * 2, false);
        {
            // The inner scope ends this Graphics before brushHorizontally works on the same image.
            // No scale is set here, so the gradient runs over the image's own height in pixels.
            juce::Graphics g (image);
            g.setGradientFill (
                juce::ColourGradient (top, 0.0f, 0.0f, bottom, 0.0f, static_cast<float> (image.getHeight()), false));
            g.fillAll();
        }
        brushHorizontally (image, seed, brushing);
        return image;
    }

    juce::Point<float> centreOf (const Dial& dial)
    {
        return { static_cast<float> (dial.centreX), static_cast<float> (dial.centreY) };
    }

    // inner and outer are distances from the dial's centre in editor px. The angle comes in
    // degrees, clockwise from up, and is turned into the radians that getPointOnCircumference
    // expects.
    void drawTick (juce::Graphics& g, const Dial& dial, float angleDegrees, float inner, float outer, float thickness)
    {
        const auto angle = juce::degreesToRadians (angleDegrees);
        const auto centre = centreOf (dial);
        g.setColour (lettering);
        g.drawLine ({ centre.getPointOnCircumference (inner, angle), centre.getPointOnCircumference (outer, angle) }, thickness);
    }

    // A legend whose nearest edge lies at the given distance from the dial's
    // centre, so that wide and narrow legends keep the same clearance.
    Legend legendAt (const Dial& dial, float angleDegrees, float clearance, const juce::String& text, const juce::Font& font)
    {
        const auto angle = juce::degreesToRadians (angleDegrees);
        const auto halfWidth = textWidth (font, text) / 2;
        const auto halfHeight = font.getAscent() * 0.36f; // half the height of the figures
        // Adds the text box's half extent along the radius to the clearance, so the box just
        // touches the line at that distance. With a clearance of 56, a half width of 8 and a half
        // height of 3, the centre lies 64 px out at 90 degrees but 59 px out at 0 degrees.
        const auto reach = clearance + halfWidth * std::abs (std::sin (angle)) + halfHeight * std::abs (std::cos (angle));
        return { text, font, centreOf (dial).getPointOnCircumference (reach, angle), lettering, dial.parameterId };
    }

    // Maps 0 to the dial's first angle and 1 to its last, evenly between: a dial from -150 to 150
    // degrees gives -75 for 0.25. The fraction is not limited, so callers keep it within 0 to 1.
    float angleOfFraction (const Dial& dial, float fraction)
    {
        return static_cast<float> (dial.firstAngle) + static_cast<float> (dial.lastAngle - dial.firstAngle) * fraction;
    }

    // 0 to 10 in whole steps with half-step ticks between.
    void drawAmountTicks (juce::Graphics& g, const Dial& dial)
    {
        // Counting in half steps keeps the loop in whole numbers: 21 ticks, the even ones major. A
        // half of 5 stands for 2.5 on the scale, a quarter of the way round, and gets a short thin
        // tick.
        for (int half = 0; half <= 20; ++half)
        {
            const auto major = half % 2 == 0;
            drawTick (g, dial, angleOfFraction (dial, static_cast<float> (half) / 20.0f), major ? 47.5f : 48.5f,
                      major ? 53.5f : 51.5f, major ? 1.3f : 0.8f);
        }
    }

    void addAmountLegends (Legends& legends, const ArtworkFonts& fonts, const Dial& dial)
    {
        // Step n falls at the same fraction as half step 2n in drawAmountTicks, so each figure
        // stands at a major tick. Those ticks end at 53.5, which leaves 3 px before the figure's
        // near edge at 56.5.
        for (int step = 0; step <= 10; ++step)
            legends.push_back (legendAt (dial, angleOfFraction (dial, static_cast<float> (step) / 10.0f), 56.5f,
                                         juce::String (step), fonts.bold (figureHeight)));
    }

    void drawSelectorTicks (juce::Graphics& g, const Dial& dial)
    {
        // The knob strips take their pointer angles from angleOfFrame too, so a tick meets the
        // pointer at every stop.
        for (int stop = 0; stop < dial.numStops; ++stop)
            drawTick (g, dial, dial.angleOfFrame (stop), 47.5f, 53.5f, 1.4f);
    }

    // One legend per stop, the unit once in the gap below.
    template <size_t n>
    void addSelectorLegends (Legends& legends, const ArtworkFonts& fonts, const Dial& dial,
                             const std::array<const char*, n>& texts, const char* unit)
    {
        // The loop below runs over the dial's stops and indexes texts with them, so a shorter
        // array would be read past its end. The assertion checks this in debug builds only.
        jassert (static_cast<int> (n) == dial.numStops);

        for (int stop = 0; stop < dial.numStops; ++stop)
            legends.push_back (
                legendAt (dial, dial.angleOfFrame (stop), 56.0f, texts[static_cast<size_t> (stop)], fonts.bold (figureHeight)));

        // The unit is centred straight below the dial and ignores the stops' angles, so it relies
        // on the scale leaving a gap there.
        legends.push_back ({ unit, ArtworkFonts::spaced (fonts.bold (unitHeight), 0.1f), centreOf (dial).translated (0.0f, 58.0f),
                             lettering, dial.parameterId });
    }

    float angleOfDb (const Dial& dial, int db)
    {
        // Shifts the range -10 to +10 to 0 to 20 before dividing, so -10 dB gives fraction 0, 0 dB
        // gives 0.5 and +5 dB gives 0.75.
        return angleOfFraction (dial, static_cast<float> (db + 10) / 20.0f);
    }

    // -10 to +10 dB in 1 dB ticks.
    void drawLevelTicks (juce::Graphics& g, const Dial& dial)
    {
        for (int db = -10; db <= 10; ++db)
        {
            // The remainder of a negative number is zero for exact multiples in C++ as well, so
            // -10, -5, 0, 5 and 10 are the major ticks, while -7 leaves -2 and is minor.
            const auto major = db % 5 == 0;
            drawTick (g, dial, angleOfDb (dial, db), major ? 43.0f : 44.0f, major ? 49.0f : 47.0f, major ? 1.3f : 0.8f);
        }
    }

    // Figures at the ends and the middle only: the left of the scale lies
    // beside the high boost's "8" and "9". The bottom stop switches the
    // effect off, which "OFF" says beside it; the unit follows the top figure.
    void addLevelLegends (Legends& legends, const ArtworkFonts& fonts, const Dial& dial)
    {
        const auto figures = fonts.bold (figureHeight);
        // The two end figures are kept in variables because "OFF" and "dB" are placed from their
        // centres further down.
        const auto bottom = legendAt (dial, angleOfDb (dial, -10), 52.0f, "-10", figures);
        const auto top = legendAt (dial, angleOfDb (dial, 10), 52.0f, "+10", figures);
        legends.push_back (bottom);
        legends.push_back (legendAt (dial, angleOfDb (dial, 0), 52.0f, "0", figures));
        legends.push_back (top);

        const auto unit = fonts.bold (unitHeight);
        const auto gap = 15.0f; // editor px between the figures and their neighbours
        // Legends are positioned by their centres, so the distance between two neighbours is half
        // of each width plus the gap. Widths of 20 and 24 put "OFF" (20 + 24) / 2 + 15 = 37 px to
        // the left of "-10".
        legends.push_back ({ "OFF", unit,
                             bottom.centre.translated (-(textWidth (figures, "-10") + textWidth (unit, "OFF")) / 2 - gap, 0.0f),
                             offRed, dial.parameterId });
        legends.push_back ({ "dB", unit,
                             top.centre.translated ((textWidth (figures, "+10") + textWidth (unit, "dB")) / 2 + gap, 0.0f),
                             lettering, dial.parameterId });
    }

    juce::Font captionFont (const ArtworkFonts& fonts)
    {
        return ArtworkFonts::spaced (fonts.bold (captionHeight), 0.16f);
    }

    // Serves both to measure the gap in the rules and to letter the band names. Using a different
    // font in one of the two places would make the gap misfit the name.
    juce::Font groupFont (const ArtworkFonts& fonts)
    {
        return ArtworkFonts::spaced (fonts.bold (13.0f), 0.3f);
    }

    struct Group
    {
        const char* name;
        float left, right; // editor px: the ends of its rules
    };

    // Each band runs from 52 px left of its frequency dial's centre to 52 px right of its amount
    // dial's centre, so the rules follow when a dial is moved.
    const Group groups[] {
        { "LOW", lowFreqDial.centreX - 52.0f, lowBoostDial.centreX + 52.0f },
        { "MID", midFreqDial.centreX - 52.0f, midCutDial.centreX + 52.0f },
        { "HIGH", hiFreqDial.centreX - 52.0f, hiBoostDial.centreX + 52.0f },
    };

    // A band name's two engraved rules, either side of the name.
    void drawGroupRules (juce::Graphics& g, const ArtworkFonts& fonts, const Group& group)
    {
        const auto centre = (group.left + group.right) / 2;
        // Half the name's width plus 8 px of air on each side; panelLegends centres the name on
        // the same midpoint.
        const auto halfGap = textWidth (groupFont (fonts), group.name) / 2 + 8.0f;

        // Each rule is a dark line with a light one just beneath it, which reads as a groove lit
        // from above. At these offsets and thicknesses the two lie side by side without
        // overlapping.
        for (auto [from, to] : { std::pair { group.left, centre - halfGap }, std::pair { centre + halfGap, group.right } })
        {
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawLine (from, groupRowY - 0.6f, to, groupRowY - 0.6f, 0.8f);
            g.setColour (lettering.withAlpha (0.75f));
            g.drawLine (from, groupRowY + 0.3f, to, groupRowY + 0.3f, 0.9f);
        }

        // Short strokes turn down at the outer ends, so the rules bracket the dials below them.
        for (auto x : { group.left, group.right })
        {
            g.setColour (lettering.withAlpha (0.75f));
            g.drawLine (x, groupRowY + 0.3f, x, groupRowY + 6.0f, 0.9f);
        }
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

        // The screws are centred 13 px from the sides, in the strips left free by the border,
        // which starts 27 px in.
        drawScrew (g, { 13.0f, 16.0f }, 5.5f, 30.0f);
        drawScrew (g, { 13.0f, height - 16.0f }, 5.5f, 75.0f);
        drawScrew (g, { width - 13.0f, 16.0f }, 5.5f, 120.0f);
        drawScrew (g, { width - 13.0f, height - 16.0f }, 5.5f, 10.0f);
    }

    // The text is also passed as the legend's last value, so the three "FREQUENCY" captions carry
    // the same one there. x and y give the caption's centre; without a y it joins the common row
    // of names.
    void addCaption (Legends& legends, const ArtworkFonts& fonts, const juce::String& text, float x, float y = titleRowY)
    {
        legends.push_back ({ text, captionFont (fonts), { x, y }, lettering, text });
    }

    // The badge is placed by the about hotspot, and the lettering above and below it takes its x
    // from here, so moving the hotspot moves them all together.
    juce::Point<float> badgeCentre()
    {
        return { aboutHotspot.centreX(), aboutHotspot.centreY() };
    }
} // namespace

// Only gathers the lettering and draws nothing. Positions are centres in editor px, and
// makeBackground engraves the entries in the order they are added here.
Legends panelLegends (const ArtworkFonts& fonts)
{
    Legends legends;

    legends.push_back (
        { "ZLT-4", ArtworkFonts::spaced (fonts.bold (30.0f), 0.04f), { badgeCentre().x, 40.0f }, lettering, "name" });
    // The maker's name, and what the product is on two lines that fit inside the panel's border.
    legends.push_back (
        { "QUORVANE", ArtworkFonts::spaced (fonts.bold (12.5f), 0.3f), { badgeCentre().x, 189.0f }, lettering, "maker" });
    const auto kind = ArtworkFonts::spaced (fonts.regular (captionHeight), 0.12f);
    // These two lines are centred 14 px apart, and the lower one at 218 stays clear of the
    // border's bottom edge at 235.
    legends.push_back ({ "PASSIVE", kind, { badgeCentre().x, 204.0f }, lettering.withAlpha (0.9f), "maker" });
    legends.push_back ({ "EQUALISER", kind, { badgeCentre().x, 218.0f }, lettering.withAlpha (0.9f), "maker" });

    for (const auto& group : groups)
        legends.push_back (
            { group.name, groupFont (fonts), { (group.left + group.right) / 2, groupRowY }, lettering, group.name });

    addSelectorLegends (legends, fonts, lowFreqDial, lowFreqLegends, "KCS");
    addAmountLegends (legends, fonts, lowBoostDial);
    addSelectorLegends (legends, fonts, midFreqDial, midFreqLegends, "KCS");
    addAmountLegends (legends, fonts, midCutDial);
    addSelectorLegends (legends, fonts, hiFreqDial, hiFreqLegends, "KCS");
    addAmountLegends (legends, fonts, hiBoostDial);
    addLevelLegends (legends, fonts, levelDial);

    addCaption (legends, fonts, "FREQUENCY", lowFreqDial.centreX);
    addCaption (legends, fonts, "BOOST", lowBoostDial.centreX);
    addCaption (legends, fonts, "FREQUENCY", midFreqDial.centreX);
    addCaption (legends, fonts, "CUT", midCutDial.centreX);
    addCaption (legends, fonts, "FREQUENCY", hiFreqDial.centreX);
    addCaption (legends, fonts, "BOOST", hiBoostDial.centreX);
    // Set 16 px lower than the row that the other dials' captions share.
    addCaption (legends, fonts, "LEVEL", levelDial.centreX, 223.0f);

    const auto switchFont = ArtworkFonts::spaced (fonts.bold (captionHeight), 0.12f);
    legends.push_back ({ "IN", switchFont, { eqInSwitch.centreX(), eqInSwitch.y - 6.0f }, lettering, "IN" });
    legends.push_back (
        { "OUT", switchFont, { eqInSwitch.centreX(), eqInSwitch.y + eqInSwitch.height + 8.0f }, lettering, "OUT" });
    addCaption (legends, fonts, "EQ", eqInSwitch.centreX());

    // Below the lamp, which the power button's frames draw in their upper part.
    addCaption (legends, fonts, "POWER", powerButton.centreX(), powerButton.y + 48.0f);
    return legends;
}

// Gives the box around the glyphs' actual outlines, in editor px, rather than the looser box of
// advance width and font height. It has to follow the same placement as drawEngravedText, or the
// bounds drift away from the drawn letters.
juce::Rectangle<float> inkBounds (const Legend& piece)
{
    juce::GlyphArrangement glyphs;
    // Laid out with the baseline's start at 0, 0, so the outline's bounds are relative to that
    // point and need only be moved afterwards.
    glyphs.addLineOfText (piece.font, piece.text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);

    // drawEngravedText centres the line's advance width and its font height on the centre.
    const auto origin =
        piece.centre.translated (-textWidth (piece.font, piece.text) / 2, piece.font.getAscent() - piece.font.getHeight() / 2);
    return outline.getBounds().translated (origin.x, origin.y);
}

// Works from the ground upwards, since later drawing covers earlier: edges and badge, then rules
// and ticks, and the lettering last.
juce::Image makeBackground (const ArtworkFonts& fonts)
{
    auto image = blankPanel (paint.brighter (0.08f), paint.darker (0.18f), 1, 0.05f);
    juce::Graphics g (image);
    // From here on coordinates are in editor px, so the 1280 by 240 layout fills the doubled
    // image.
    g.addTransform (juce::AffineTransform::scale (pixelsPerEditorPixel));

    drawPanelEdges (g);
    drawEmblem (g, badgeCentre(), 45.0f);

    for (const auto& group : groups)
        drawGroupRules (g, fonts, group);

    drawSelectorTicks (g, lowFreqDial);
    drawAmountTicks (g, lowBoostDial);
    drawSelectorTicks (g, midFreqDial);
    drawAmountTicks (g, midCutDial);
    drawSelectorTicks (g, hiFreqDial);
    drawAmountTicks (g, hiBoostDial);
    drawLevelTicks (g, levelDial);

    for (const auto& text : panelLegends (fonts))
        drawEngravedText (g, text.text, text.font, text.centre, text.colour);

    return image;
}

// Unlike the panel's legends, this page's text is drawn directly at fixed places and appears in no
// list. It has the panel's size, with its own colours and its own seed for the brushing.
juce::Image makeAbout (const ArtworkFonts& fonts)
{
    auto image = blankPanel (juce::Colour (0xff1b2127), juce::Colour (0xff0b0e11), 2, 0.06f);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (pixelsPerEditorPixel));

    const auto text = juce::Colour (PanelLayout::aboutLettering);
    const auto quiet = text.withAlpha (0.78f);

    drawEmblem (g, { 150.0f, 120.0f }, 78.0f);

    const auto left = 290.0f;
    g.setColour (text);
    g.setFont (ArtworkFonts::spaced (fonts.bold (78.0f), 0.02f));
    g.drawText ("ZLT-4", juce::Rectangle<float> (left, 28.0f, 600.0f, 84.0f), juce::Justification::centredLeft, false);

    g.setFont (ArtworkFonts::spaced (fonts.bold (15.0f), 0.35f));
    g.drawText ("PASSIVE EQUALISER", juce::Rectangle<float> (left + 4.0f, 112.0f, 600.0f, 20.0f),
                juce::Justification::centredLeft, false);

    g.setColour (offRed);
    g.fillRect (left + 4.0f, 139.0f, 46.0f, 2.0f);

    // The smaller lines in the face of the version label, which the editor
    // letters top right in the same cream.
    g.setColour (quiet);
    g.setFont (fonts.label (14.0f));
    g.drawText ("Three bands of a passive inductor-capacitor network: low boost, mid cut and high boost,",
                juce::Rectangle<float> (left + 4.0f, 150.0f, 900.0f, 17.0f), juce::Justification::centredLeft, false);
    g.drawText ("each with a stepped frequency selector, and an output level from -10 to +10 dB.",
                juce::Rectangle<float> (left + 4.0f, 168.0f, 900.0f, 17.0f), juce::Justification::centredLeft, false);

    g.setFont (fonts.label (12.5f));
    // This box ends at x 894, just short of the right-hand lines, which start at 900 and overlap
    // it in height.
    g.drawText ("Lettering: Cabin and Liberation Mono (SIL Open Font License 1.1), TeX Gyre Heros (GUST Font License).",
                juce::Rectangle<float> (left + 4.0f, 202.0f, 600.0f, 16.0f), juce::Justification::centredLeft, false);

    g.setColour (text);
    g.setFont (ArtworkFonts::spaced (fonts.bold (13.0f), 0.35f));
    // This box, the one below it and the hairline at the top all end at x 1265, forming a common
    // right margin of 15 px.
    g.drawText ("QUORVANE", juce::Rectangle<float> (900.0f, 197.0f, 365.0f, 20.0f), juce::Justification::centredRight, false);

    g.setColour (quiet);
    g.setFont (fonts.label (12.5f));
    g.drawText ("Click to return to the panel", juce::Rectangle<float> (900.0f, 217.0f, 365.0f, 15.0f),
                juce::Justification::centredRight, false);

    // A hairline under the version label's place, top right.
    g.setColour (text.withAlpha (0.25f));
    g.fillRect (1140.0f, 33.0f, 125.0f, 0.6f);
    return image;
}

} // namespace QVO::Artwork
