#pragma once

#include "ArtworkFonts.h"

namespace QVO::Artwork
{
/** The two buttons of the black bar below the panel, each a two-frame strip
    (normal, then pressed) of the given frame size: the maker's name with its
    badge, and a gear for the settings. */
juce::Image makeBannerStrip (const ArtworkFonts& fonts, int frameWidth, int frameHeight);
juce::Image makeSettingsStrip (int frameWidth, int frameHeight);

} // namespace QVO::Artwork
