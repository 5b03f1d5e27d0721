#pragma once

#include "engine/BaseDsp.h"
#include "processor/ZLT4Processor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <utility>
#include <vector>

namespace zlt4test
{
/** Stands in for the engine where a test needs to see what the processor
    hands over: records every setParameter and prepare, passes audio through
    (bypass: the processor's latency is whatever `latency` says). */
class RecordingDsp final : public QVO::BaseDsp
{
public:
    explicit RecordingDsp (int latencyInSamples = 32) : BaseDsp (nullptr, latencyInSamples) {}

    void prepare (double rate, int block, int ins, int outs) override
    {
        sampleRate = rate;
        blockSize = block;
        numInputs = ins;
        numOutputs = outs;
        ++numPrepares;
    }

    void setParameter (int index, float rawValue) override { sent.emplace_back (index, rawValue); }
    void process (int, const float* const*, float* const*) override { ++numProcessed; }
    void process (int, const double* const*, double* const*) override { ++numProcessed; }
    void processBypassed (int, const float* const*, float* const*) override { ++numBypassed; }
    void processBypassed (int, const double* const*, double* const*) override { ++numBypassed; }

    std::vector<std::pair<int, float>> sent;
    int numPrepares = 0, numProcessed = 0, numBypassed = 0;
};

inline std::unique_ptr<QVO::ZLT4Processor> makeProcessor()
{
    return std::unique_ptr<QVO::ZLT4Processor> (static_cast<QVO::ZLT4Processor*> (createPluginFilter()));
}

/** A processor whose engine is a RecordingDsp. */
inline std::pair<std::unique_ptr<QVO::ZLT4Processor>, RecordingDsp*> makeRecordingProcessor (int latency = 32)
{
    auto processor = makeProcessor();
    delete processor->dsp;
    auto* recorder = new RecordingDsp (latency);
    processor->dsp = recorder;
    return { std::move (processor), recorder };
}

/** Sets a parameter by ID to a normalised value, as a host or editor does. */
inline void setNormalised (QVO::BaseProcessor& processor, const juce::String& id, float value)
{
    processor.parameters.getParameter (id)->setValueNotifyingHost (value);
}

inline float rawValue (QVO::BaseProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

template <typename Sample>
void processBlock (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

inline void processSilentBlock (juce::AudioProcessor& processor, int numSamples = 64)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    buffer.clear();
    processBlock (processor, buffer);
}

} // namespace zlt4test
