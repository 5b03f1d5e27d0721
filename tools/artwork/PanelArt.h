#pragma once

#include "ArtworkFonts.h"

#include <vector>

namespace QVO::Artwork
{
/** One piece of lettering on the panel, in editor px. */
struct Legend
{
    juce::String text;
    juce::Font font;
    juce::Point<float> centre; // of the line's advance width and font height
    juce::Colour colour;
    juce::String group; // legends read together: one scale, or one block of lines
};

using Legends = std::vector<Legend>;

/** Every legend, unit, caption and name the background letters, where it
    letters them. */
Legends panelLegends (const ArtworkFonts& fonts);

/** The area the legend's glyphs cover, in editor px. */
juce::Rectangle<float> inkBounds (const Legend& legend);

/** The front panel, opaque, at twice the editor's size: painted and brushed
    metal with the legends of every control where the editor places it, the
    maker's badge under the About hotspot, the product and maker names. */
juce::Image makeBackground (const ArtworkFonts& fonts);

/** The About panel, opaque, at twice the editor's size: dark, with the
    product name and the maker's badge; its top right corner is left clear for
    the version label that the editor draws there. */
juce::Image makeAbout (const ArtworkFonts& fonts);

} // namespace QVO::Artwork
