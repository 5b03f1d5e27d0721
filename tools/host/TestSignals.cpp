/*
 * Builds a named test signal by computing the first channel only and then copying it to the
 * others, so all channels are identical.
 */
#include "TestSignals.h"

#include <cmath>

namespace zlt4host
{
juce::AudioBuffer<double> makeTestSignal (const juce::String& name, double sampleRate, double seconds, int numChannels,
                                          double amplitude)
{
    const auto numSamples = static_cast<int> (std::lround (seconds * sampleRate));
    juce::AudioBuffer<double> buffer (numChannels, numSamples);
    buffer.clear();

    constexpr double twoPi = juce::MathConstants<double>::twoPi;
    auto* first = buffer.getWritePointer (0);

    if (name == "sweep")
    {
        constexpr double startHz = 20.0, endHz = 20000.0;
        // The frequency at a given time is 20 * exp (rate * time), and the sine below takes the
        // integral of that as its phase. For 2 seconds the rate is ln (1000) / 2, about 3.45,
        // which passes 632 Hz halfway.
        const auto rate = std::log (endHz / startHz) / seconds;
        for (int t = 0; t < numSamples; ++t)
        {
            const auto time = t / sampleRate;
            first[t] = amplitude * std::sin (twoPi * startHz * (std::exp (rate * time) - 1.0) / rate);
        }
    }
    else if (name == "noise")
    {
        juce::Random random (0x5a17);
        for (int t = 0; t < numSamples; ++t)
            first[t] = amplitude * (2.0 * random.nextDouble() - 1.0);
    }
    else if (name == "impulse")
    {
        // At 44100 Hz, 2 seconds hold impulses at samples 0 and 44100.
        const auto period = static_cast<int> (sampleRate);
        for (int t = 0; t < numSamples; t += period)
            first[t] = amplitude;
    }
    else if (name == "sine")
    {
        for (int t = 0; t < numSamples; ++t)
            first[t] = amplitude * std::sin (twoPi * 1000.0 * t / sampleRate);
    }
    else
    {
        return {};
    }

    for (int c = 1; c < numChannels; ++c)
        buffer.copyFrom (c, 0, buffer, 0, 0, numSamples);

    return buffer;
}

} // namespace zlt4host
