#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** A blurred round shadow: darkest at radius, fading out over spread. */
void drawSoftShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float opacity);

/** Horizontal brushing over an opaque image: every pixel row is lightened or
    darkened by its own small amount, with streaks of varying length. The
    seed makes it the same every run. */
void brushHorizontally (juce::Image& image, int seed, float strength);

/** A slotted screw head of the given radius. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngleDegrees);

/** Text painted into engraved letters: a faint light edge below, the colour above. */
void drawEngravedText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Point<float> centre,
                       juce::Colour colour);

/** The width of a line of text in that font. */
float textWidth (const juce::Font& font, const juce::String& text);

} // namespace QVO::Artwork
