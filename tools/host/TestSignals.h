#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace zlt4host
{
/** Generated test signals, the same on every run: "sweep" (logarithmic, 20 Hz
    to 20 kHz), "noise" (white, fixed seed), "impulse" (one unit sample per
    second), "sine" (1 kHz). Amplitude is the peak level. Returns an empty
    buffer for an unknown name. */
juce::AudioBuffer<double> makeTestSignal (const juce::String& name, double sampleRate, double seconds, int numChannels,
                                          double amplitude);

} // namespace zlt4host
