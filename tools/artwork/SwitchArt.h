#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** A bat-handle toggle switch on a hex nut, its lever up when on, filling a
    square of the given size on a transparent ground. */
void drawToggleSwitch (juce::Graphics& g, float size, bool on);

/** A round push button with a red jewel lamp, lit when on. */
void drawPowerButton (juce::Graphics& g, float size, bool on);

/** The two-frame strips: on is the top frame, off the bottom one. */
juce::Image makeToggleSwitchStrip (int frameSize);
juce::Image makePowerButtonStrip (int frameSize);

} // namespace QVO::Artwork
