#pragma once

#include "DialScales.h"

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** The finish of a round knob's cap: brushed silver with a white pointer for
    the band amounts, dark graphite with a red pointer for the output level. */
enum class CapFinish
{
    silver,
    graphite
};

/** A round knob with a knurled skirt and a pointer at angleDegrees (clockwise
    from up), filling a square of the given size on a transparent ground. The
    light falls from the top left whatever the angle. */
void drawRoundKnob (juce::Graphics& g, float size, float angleDegrees, CapFinish finish);

/** A bar-shaped selector knob pointing at angleDegrees. */
void drawPointerKnob (juce::Graphics& g, float size, float angleDegrees);

/** The strips: frame k shows the pointer at the dial's angle of frame k. */
juce::Image makeRoundKnobStrip (int frameSize, const Dial& dial, CapFinish finish);
juce::Image makePointerKnobStrip (int frameSize, const Dial& dial);

} // namespace QVO::Artwork
