#pragma once

#include "ArtworkFonts.h"

namespace QVO::Artwork
{
/** The front panel, opaque, at twice the editor's size: painted and brushed
    metal with the legends of every control where the editor places it, the
    maker's badge under the About hotspot, the product and maker names. */
juce::Image makeBackground (const ArtworkFonts& fonts);

/** The About panel, opaque, at twice the editor's size: dark, with the
    product name and the maker's badge; its top right corner is left clear for
    the version label that the editor draws there. */
juce::Image makeAbout (const ArtworkFonts& fonts);

} // namespace QVO::Artwork
