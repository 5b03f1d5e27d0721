#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
/** Value text of a 0..1 parameter shown on a display range: two decimals,
    cut to 5 characters, then the label (never cut). */
juce::String scaledStringFromValue (float value, float displayMinimum, float displayMaximum, const juce::String& label);

/** Inverse of scaledStringFromValue on the 0..1 scale; the caller clamps. */
float scaledValueFromString (const juce::String& text, float displayMinimum, float displayMaximum);

/** Value text of the level: "Off" at 0, else the level in dB from −10 to +10,
    one decimal, cut to 4 characters. */
juce::String powStringFromValue (float value, int maximumLength);

/** The level value for a typed text: dB mapped onto 0..1, and "Off" (in any
    letter case) switches the plug-in off. The caller clamps. */
float powValueFromString (const juce::String& text);

} // namespace QVO
