// zlt4_artwork: draws the panel artwork, film strips and icon pictures of the
// two resource sets. tools/artwork/make-artwork.sh runs it and packs the icons.
#include "ArtworkFonts.h"
#include "BarArt.h"
#include "DialScales.h"
#include "FilmStrip.h"
#include "IconArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "SwitchArt.h"

#include <iostream>
#include <stdexcept>

namespace
{
using namespace QVO::Artwork;

constexpr int knobFrame = 240;          // px, shown at 110
constexpr int levelKnobFrame = 200;     // px, shown at half size
constexpr int switchFrame = 160;        // px, shown at half size
constexpr int bannerFrameWidth = 342;   // px, shown at half size
constexpr int settingsFrameWidth = 46;  // px, shown at half size
constexpr int barFrameHeight = 54;      // px, shown at half size
constexpr int iconSizes[] = { 16, 24, 32, 48, 64, 96, 128, 256 };  // px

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

void writeIconPictures (const juce::File& folder)
{
    for (auto [icon, name] : { std::pair { Icon::maker, "maker" }, std::pair { Icon::folder, "folder" }, std::pair { Icon::product, "product" } })
        for (auto size : iconSizes)
            writePng (makeIcon (icon, size), folder.getChildFile (juce::String (name) + "-" + juce::String (size) + ".png"));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: zlt4_artwork <resources folder> <icon picture folder>\n"
                     "Writes the images of <resources folder>/common and /product, and the icon\n"
                     "pictures maker-N.png, folder-N.png and product-N.png for N = 16 to 256.\n";
        return 2;
    }

    try
    {
        const auto resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
        const auto icons = juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]);
        const ArtworkFonts fonts (resources.getChildFile ("common"));

        if (! icons.createDirectory())
            throw std::runtime_error ("cannot create " + icons.getFullPathName().toStdString());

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
