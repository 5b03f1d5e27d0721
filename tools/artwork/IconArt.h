#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** The icon pictures, square and transparent around their shapes: the
    maker's badge, a folder marked with it, and the product's tile with a knob. */
enum class Icon
{
    maker,
    folder,
    product
};

juce::Image makeIcon (Icon icon, int size);

} // namespace QVO::Artwork
