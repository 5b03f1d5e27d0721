#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** The maker's badge: a dial with its scale and a pointer that make a "Q",
    in cream on dark enamel inside a silver bezel. */
void drawEmblem (juce::Graphics& g, juce::Point<float> centre, float radius);

} // namespace QVO::Artwork
