// zlt4_artwork: draws the panel artwork, film strips and icon pictures of the
// two resource sets. tools/artwork/make-artwork.sh runs it and packs the icons.
// With --check-legends it measures the panel's lettering instead and fails
// when a legend is too small to read or too close to another.
#include "ArtworkFonts.h"
#include "BarArt.h"
#include "DialScales.h"
#include "FilmStrip.h"
#include "IconArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "SwitchArt.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace
{
using namespace QVO::Artwork;

// About 2.2 times the shown size, so this frame shrinks by an uneven ratio where the others halve
// exactly.
constexpr int knobFrame = 240;                                    // px, shown at 110
constexpr int levelKnobFrame = 200;                               // px, shown at half size
constexpr int switchFrame = 160;                                  // px, shown at half size
constexpr int bannerFrameWidth = 342;                             // px, shown at half size
constexpr int settingsFrameWidth = 46;                            // px, shown at half size
// Shared by the banner and the settings strip, so both buttons come out 27 px high in the bar.
constexpr int barFrameHeight = 54;                                // px, shown at half size
constexpr int iconSizes[] = { 16, 24, 32, 48, 64, 96, 128, 256 }; // px

// The file names are part of the contract with the widgets, which ask for Knob.png as "Knob_png".
// Each knob strip is drawn from a single dial, so changing lowBoostDial, for example, changes
// Knob.png.
void writeProductArtwork (const ArtworkFonts& fonts, const juce::File& folder)
{
    writePng (makeBackground (fonts), folder.getChildFile ("Background.png"));
    writePng (makeAbout (fonts), folder.getChildFile ("About.png"));
    writePng (makeRoundKnobStrip (knobFrame, lowBoostDial, CapFinish::silver), folder.getChildFile ("Knob.png"));
    writePng (makeRoundKnobStrip (levelKnobFrame, levelDial, CapFinish::graphite), folder.getChildFile ("PowerKnob.png"));
    writePng (makePointerKnobStrip (knobFrame, lowFreqDial), folder.getChildFile ("SteppedKnobA.png"));
    writePng (makePointerKnobStrip (knobFrame, midFreqDial), folder.getChildFile ("SteppedKnobB.png"));
    writePng (makeToggleSwitchStrip (switchFrame), folder.getChildFile ("Switch.png"));
    writePng (makePowerButtonStrip (switchFrame), folder.getChildFile ("Power.png"));
}

void writeCommonArtwork (const ArtworkFonts& fonts, const juce::File& folder)
{
    writePng (makeBannerStrip (fonts, bannerFrameWidth, barFrameHeight), folder.getChildFile ("banner.png"));
    writePng (makeSettingsStrip (settingsFrameWidth, barFrameHeight), folder.getChildFile ("settings.png"));
}

// Capitals and figures at least 7 px tall at 100% (5.6 at 80%). Legends read
// together (one scale, one block of lines) keep clear of each other; any
// two others stay 14 px apart.
constexpr float minCapHeight = 7.0f;         // editor px
constexpr float minGapBetweenGroups = 14.0f; // editor px
constexpr float minGapWithinGroup = 3.0f;    // editor px

// Shortest distance between two boxes. An axis on which they overlap counts as 0, so boxes side by
// side give the plain horizontal gap, boxes apart by 3 and 4 px give 5, and overlapping boxes give
// 0.
float gapBetween (juce::Rectangle<float> a, juce::Rectangle<float> b)
{
    const auto dx = juce::jmax (0.0f, juce::jmax (a.getX(), b.getX()) - juce::jmin (a.getRight(), b.getRight()));
    const auto dy = juce::jmax (0.0f, juce::jmax (a.getY(), b.getY()) - juce::jmin (a.getBottom(), b.getBottom()));
    return std::hypot (dx, dy);
}

// Returns the exit status of the program: 0 when the height and both gaps reach their limits,
// otherwise 1. Every measurement is printed before the verdict, so a failing run still reports all
// of them.
int checkLegends (const ArtworkFonts& fonts)
{
    const auto legends = panelLegends (fonts);
    // Kept in the order of the legends: bounds[i] belongs to legends[i], and the index lookups
    // below depend on it.
    std::vector<juce::Rectangle<float>> bounds;

    for (const auto& legend : legends)
        bounds.push_back (inkBounds (legend));

    // Needs at least one legend, as the iterator found here is dereferenced right after.
    const auto lowest = std::min_element (bounds.begin(), bounds.end(),
                                          [] (const auto& a, const auto& b) { return a.getHeight() < b.getHeight(); });
    const auto smallestHeight = lowest->getHeight();
    const auto& smallest = legends[static_cast<size_t> (lowest - bounds.begin())];

    // The 80% figure is only printed, since the limit applies at 100%: 7 px there is 5.6 px here.
    std::cout << "smallest cap height: " << smallestHeight << " px at 100%, " << smallestHeight * 0.8f << " px at 80% (\""
              << smallest.text << "\")\n";
    auto ok = smallestHeight >= minCapHeight;

    // The first pass looks at pairs of one group, the second at pairs from different groups, each
    // with its own limit.
    for (auto withinGroup : { true, false })
    {
        // Larger than any gap on the panel. If no pair of the wanted kind exists it stays, and
        // that pass counts as met.
        float closest = 1.0e9f;
        std::string pair;

        // Starting j after i visits each pair once and never measures a legend against itself.
        for (size_t i = 0; i < legends.size(); ++i)
            for (size_t j = i + 1; j < legends.size(); ++j)
                if ((legends[i].group == legends[j].group) == withinGroup)
                {
                    const auto gap = gapBetween (bounds[i], bounds[j]);

                    if (gap < closest)
                    {
                        closest = gap;
                        // The opening quote is printed further down; this text supplies the inner
                        // quotes and closes the last one.
                        pair = (legends[i].text + "\" and \"" + legends[j].text + "\" (" + legends[i].group + ", "
                                + legends[j].group + ")")
                                   .toStdString();
                    }
                }

        std::cout << "closest legends " << (withinGroup ? "read together" : "of different controls") << ": " << closest
                  << " px apart, \"" << pair << "\n";
        ok = ok && closest >= (withinGroup ? minGapWithinGroup : minGapBetweenGroups);
    }

    return ok ? 0 : 1;
}

// Writes 3 icons in 8 sizes, 24 files from maker-16.png to product-256.png. Each size is drawn
// afresh instead of being scaled from a larger picture.
void writeIconPictures (const juce::File& folder)
{
    for (auto [icon, name] :
         { std::pair { Icon::maker, "maker" }, std::pair { Icon::folder, "folder" }, std::pair { Icon::product, "product" } })
        for (auto size : iconSizes)
            writePng (makeIcon (icon, size), folder.getChildFile (juce::String (name) + "-" + juce::String (size) + ".png"));
}
} // namespace

int main (int argc, char** argv)
{
    // Both modes take two arguments, which with the program name makes 3. Wrong usage returns 2,
    // so a script can tell it from a failed run or check, which returns 1.
    if (argc != 3)
    {
        std::cerr << "usage: zlt4_artwork <resources folder> <icon picture folder>\n"
                     "       zlt4_artwork --check-legends <resources folder>\n"
                     "Writes the images of <resources folder>/common and /product, and the icon\n"
                     "pictures maker-N.png, folder-N.png and product-N.png for N = 16 to 256;\n"
                     "or measures the panel's legends and fails when one is too small or too close.\n";
        return 2;
    }

    try
    {
        const auto checking = juce::String (argv[1]) == "--check-legends";
        // In checking mode the flag takes the first place and the folder moves to the second. A
        // relative path is resolved against the working directory, while an absolute one is used
        // as given.
        const auto resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[checking ? 2 : 1]);
        // Loaded before anything is written, so a missing font stops the run with the existing
        // pictures untouched.
        const ArtworkFonts fonts (resources.getChildFile ("common"));

        // Leaves before the icon folder is created; checking writes no pictures.
        if (checking)
            return checkLegends (fonts);

        const auto icons = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);

        // A folder that already exists counts as success here.
        if (! icons.createDirectory())
            throw std::runtime_error ("cannot create " + icons.getFullPathName().toStdString());

        // The pictures are written one after another, so an exception part way leaves the earlier
        // ones already replaced.
        writeProductArtwork (fonts, resources.getChildFile ("product"));
        writeCommonArtwork (fonts, resources.getChildFile ("common"));
        writeIconPictures (icons);
    }
    catch (const std::exception& failure)
    {
        std::cerr << "zlt4_artwork: " << failure.what() << "\n";
        return 1;
    }

    return 0;
}
