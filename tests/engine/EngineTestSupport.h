#pragma once

// Audio buffers and runs for the engine tests.
#include "engine/ZLT4Dsp.h"
#include "engine/ParameterIndex.h"

#include "TestSignals.h"

#include <cmath>
#include <memory>
#include <vector>

namespace zlt4test
{
/** Channel buffers with the pointer table the engine takes. */
template <typename Sample>
struct AudioBuffers
{
    AudioBuffers (int numChannels, int numSamples)
        : data (static_cast<size_t> (numChannels), std::vector<Sample> (static_cast<size_t> (numSamples)))
    {
        updatePointers();
    }

    AudioBuffers (const AudioBuffers& other) : data (other.data) { updatePointers(); }

    AudioBuffers& operator= (const AudioBuffers& other)
    {
        data = other.data;
        updatePointers();
        return *this;
    }

    void updatePointers()
    {
        pointers.clear();

        for (auto& channel : data)
            pointers.push_back (channel.data());
    }

    int numChannels() const { return static_cast<int> (data.size()); }
    int numSamples() const { return static_cast<int> (data.front().size()); }

    Sample& at (int channel, int t) { return data[static_cast<size_t> (channel)][static_cast<size_t> (t)]; }
    Sample at (int channel, int t) const { return data[static_cast<size_t> (channel)][static_cast<size_t> (t)]; }

    /** Pointers to sample `offset` of every channel. */
    std::vector<Sample*> from (int offset)
    {
        std::vector<Sample*> result;

        for (auto* p : pointers)
            result.push_back (p + offset);

        return result;
    }

    std::vector<std::vector<Sample>> data;
    std::vector<Sample*> pointers;
};

inline std::unique_ptr<QVO::ZLT4Dsp> makePreparedEngine (double sampleRate, int numChannels = 2, int blockSize = 512)
{
    auto engine = std::make_unique<QVO::ZLT4Dsp> (nullptr);
    engine->prepare (sampleRate, blockSize, numChannels, numChannels);
    return engine;
}

/** Sets the smoothed controls and makes them take effect at once: a prepare
    with unchanged values only resets, and the reset jumps the smoother. */
inline void setControlsAndReset (QVO::ZLT4Dsp& engine, float pow, float eqIn)
{
    engine.setParameter (QVO::ParameterIndex::pow, pow);
    engine.setParameter (QVO::ParameterIndex::eqIn, eqIn);
    engine.prepare (engine.sampleRate, engine.blockSize, engine.numInputs, engine.numOutputs);
}

/** Processes the whole buffer in place, in blocks of blockSize, calling
    beforeBlock (start) before each. */
template <typename Sample, typename BeforeBlock>
void processInBlocks (QVO::ZLT4Dsp& engine, AudioBuffers<Sample>& buffers, int blockSize, BeforeBlock&& beforeBlock)
{
    for (int start = 0; start < buffers.numSamples(); start += blockSize)
    {
        beforeBlock (start);
        const auto count = std::min (blockSize, buffers.numSamples() - start);
        auto channels = buffers.from (start);
        engine.process (count, channels.data(), channels.data());
    }
}

/** Processes the whole buffer in place, in blocks of blockSize. */
template <typename Sample>
void processInBlocks (QVO::ZLT4Dsp& engine, AudioBuffers<Sample>& buffers, int blockSize)
{
    processInBlocks (engine, buffers, blockSize, [] (int) {});
}

template <typename Sample>
AudioBuffers<Sample> sineBuffers (int numChannels, int numSamples, double frequency, double sampleRate, double amplitude)
{
    AudioBuffers<Sample> buffers (numChannels, numSamples);

    for (int c = 0; c < numChannels; ++c)
    {
        const auto channel = sine (numSamples, frequency, sampleRate, amplitude, c);

        for (int t = 0; t < numSamples; ++t)
            buffers.at (c, t) = static_cast<Sample> (channel[static_cast<size_t> (t)]);
    }

    return buffers;
}

} // namespace zlt4test
