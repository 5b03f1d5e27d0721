// ZLT4Dsp::process: the audio path.
//
// A block runs in chunks of up to ChainWorkspace::chunkSize input samples,
// stage by stage: the smoother, the up-sampler, the network and output stage
// (serial in oversampled time, all channels side by side), the down-sampler,
// then gain, gate and the dry path. Every value is computed with the same
// operations in the same order as a sample-by-sample run would; only
// independent work is regrouped, so the output does not depend on the chunk
// size or on how the compiler vectorises.
#include "OversamplingKernels.h"
#include "TransferCurve.h"
#include "ZLT4Dsp.h"

#include <algorithm>
#include <cstring>

namespace QVO
{
namespace
{
    constexpr int chunkSize = ChainWorkspace::chunkSize;
    constexpr int upsamplerHistoryLength = ChainWorkspace::upsamplerHistory;

    constexpr double networkInputGain = 1.0954451133943934;  // +0.79 dB
    constexpr double stageOneInputGain = 0.125892541;        // −18 dB
    constexpr double outputStageDivisor = 8.701429844;       // −18.79 dB
    constexpr double downsampledGain = 0.354813389;          // −9 dB
    constexpr double stageCentre = 0.5;  // a stage input of 0 reads the table's middle

    /** One section in transposed direct form II over x; z holds z1, z2. */
    inline double runSection (const BiquadCoefficients& k, double (&z)[2], double x) noexcept
    {
        const auto y = k.b0 * x + z[0];
        z[0] = k.b1 * x - k.a1 * y + z[1];
        z[1] = k.b2 * x - k.a2 * y;
        return y;
    }

    inline double runCascade (const CoefficientSet& set, double (&states)[3][2], double x) noexcept
    {
        x = runSection (set.sections[0], states[0], x);
        x = runSection (set.sections[1], states[1], x);
        return runSection (set.sections[2], states[2], x);
    }

    /** The running state of one channel's network and output stage. */
    struct ChannelState
    {
        double current[3][2];
        double next[3][2];
        double bandLimit[2];
        double dcBlocker;
    };
} // namespace

template <int factor, int fixedChannels>
void ZLT4Dsp::runNetworkAndOutputStage (int numSamples, int numChannels, bool& pending) noexcept
{
    constexpr int historyLength = 32 * factor + 1;
    const auto channels = fixedChannels > 0 ? fixedChannels : numChannels;

    // Local copies, so that the compiler may keep them in registers.
    ChannelState state[maxChannels];

    for (int c = 0; c < channels; ++c)
    {
        for (int s = 0; s < 3; ++s)
            for (int z = 0; z < 2; ++z)
            {
                state[c].current[s][z] = currentStates[s][c][z];
                state[c].next[s][z] = nextStates[s][c][z];
            }

        state[c].bandLimit[0] = bandLimitStates[c][0];
        state[c].bandLimit[1] = bandLimitStates[c][1];
        state[c].dcBlocker = dcBlockerStates[c];
    }

    auto current = currentCoefficients;
    auto next = nextCoefficients;
    const auto bandLimit = bandLimitCoefficients;
    const auto dcBlocker = dcBlockerCoefficients;
    const auto offLevel = eqOffLevel;
    const auto firstOffset = firstStageOffset;
    const auto thirdOffset = thirdStageOffset;
    const auto increment = fadeIncrement;
    auto fade = fadePosition;

    for (int t = 0; t < numSamples; ++t)
    {
        const auto mix = workspace.eqMix[t];

        for (int p = 0; p < factor; ++p)
        {
            fade = std::min (fade + increment, 1.0);

            if (fade >= 1.0 && pending)
            {
                coefficientsPending = false;
                pending = false;
                fade = 0.0;
                current = next;
                next = newestCoefficients;

                for (int c = 0; c < channels; ++c)
                {
                    std::memcpy (state[c].current, state[c].next, sizeof (state[c].current));
                    std::memset (state[c].next, 0, sizeof (state[c].next));
                }
            }

            for (int c = 0; c < channels; ++c)
            {
                auto& channel = state[c];
                const auto s = workspace.upsampled[c][p][t] * networkInputGain;

                const auto yA = runCascade (current, channel.current, s);
                const auto yB = runCascade (next, channel.next, s);
                const auto e = yA + (yB - yA) * fade;

                const auto r = s * offLevel;
                const auto m = r + (e - r) * mix;

                const auto y1 = transferCurve1.lookUp (m * stageOneInputGain * transferCurve1.inputScale + stageCentre) - firstOffset;
                const auto y2 = runSection (bandLimit, channel.bandLimit, y1);
                const auto y3 = transferCurve2.lookUp (y2 * transferCurve2.inputScale + stageCentre);
                const auto y4 = transferCurve3.lookUp (y3 * transferCurve3.inputScale + stageCentre) - thirdOffset;

                const auto y5 = dcBlocker.b0 * y4 + channel.dcBlocker;
                channel.dcBlocker = dcBlocker.b1 * y4 - dcBlocker.a1 * y5;

                workspace.oversampled[c][historyLength + t * factor + p] = y5 / outputStageDivisor;
            }
        }
    }

    fadePosition = fade;
    currentCoefficients = current;
    nextCoefficients = next;

    for (int c = 0; c < channels; ++c)
    {
        for (int s = 0; s < 3; ++s)
            for (int z = 0; z < 2; ++z)
            {
                currentStates[s][c][z] = state[c].current[s][z];
                nextStates[s][c][z] = state[c].next[s][z];
            }

        bandLimitStates[c][0] = state[c].bandLimit[0];
        bandLimitStates[c][1] = state[c].bandLimit[1];
        dcBlockerStates[c] = state[c].dcBlocker;
    }
}

template <int factor, int fixedChannels>
void ZLT4Dsp::processChunk (int numSamples, int numChannels, bool& pending) noexcept
{
    constexpr int historyLength = 32 * factor + 1;
    const auto channels = fixedChannels > 0 ? fixedChannels : numChannels;

    for (int t = 0; t < numSamples; ++t)
    {
        for (int i = 0; i < 3; ++i)
            smoother.current[i] = (smoother.target[i] - smoother.current[i]) * smoother.coefficient + smoother.current[i];

        workspace.gate[t] = smoother.current[ParameterSmoother::gate];
        workspace.gain[t] = smoother.current[ParameterSmoother::gain];
        workspace.eqMix[t] = smoother.current[ParameterSmoother::eqMix];
    }

    for (int c = 0; c < channels; ++c)
    {
        std::copy_n (upsamplerHistory->inTimeOrder (c) + 1, upsamplerHistoryLength, workspace.input[c]);
        OversamplingKernels::upsample<factor> (upsamplerTaps, workspace.input[c] + upsamplerHistoryLength,
                                              numSamples, workspace.upsampled[c]);
        std::copy_n (downsamplerHistory->inTimeOrder (c), historyLength, workspace.oversampled[c]);
    }

    runNetworkAndOutputStage<factor, fixedChannels> (numSamples, channels, pending);

    for (int c = 0; c < channels; ++c)
    {
        auto* result = workspace.decimated[c];
        OversamplingKernels::downsample<factor> (downsamplerTaps, workspace.oversampled[c], numSamples, result);

        // Element t of the dry delay's time order is the input 32 samples
        // before chunk sample t.
        const auto* dry = dryDelay->inTimeOrder (c);

        for (int t = 0; t < numSamples; ++t)
        {
            const auto wet = result[t] * workspace.gain[t] * downsampledGain;
            result[t] = dry[t] + (wet - dry[t]) * workspace.gate[t];
        }

        const auto* input = workspace.input[c] + upsamplerHistoryLength;
        upsamplerHistory->pushBlock (c, input, numSamples);
        dryDelay->pushBlock (c, input, numSamples);
        downsamplerHistory->pushBlock (c, workspace.oversampled[c] + historyLength, numSamples * factor);
    }
}

template <int factor>
void ZLT4Dsp::processChunkFor (int numSamples, int numChannels, bool& pending) noexcept
{
    // Mono and stereo get loops of fixed length.
    switch (numChannels)
    {
        case 1: processChunk<factor, 1> (numSamples, 1, pending); break;
        case 2: processChunk<factor, 2> (numSamples, 2, pending); break;
        default: processChunk<factor, 0> (numSamples, numChannels, pending); break;
    }
}

template <typename Sample>
void ZLT4Dsp::processSamples (int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept
{
    if (numSamples <= 0)
        return;

    const auto channels = std::min ({ upsamplerHistory->numChannels, downsamplerHistory->numChannels,
                                      dryDelay->numChannels, maxChannels });
    auto pending = coefficientsPending;

    for (int start = 0; start < numSamples; start += chunkSize)
    {
        const auto count = std::min (chunkSize, numSamples - start);

        // Every channel's input of the chunk is read before any output is
        // written, so inputs and outputs may be the same buffers.
        for (int c = 0; c < channels; ++c)
            for (int t = 0; t < count; ++t)
                workspace.input[c][upsamplerHistoryLength + t] = static_cast<double> (inputs[c][start + t]);

        switch (oversamplingFactor)
        {
            case 4: processChunkFor<4> (count, channels, pending); break;
            case 2: processChunkFor<2> (count, channels, pending); break;
            case 1: processChunkFor<1> (count, channels, pending); break;
            default: return;  // not prepared: the buffers stay as they are
        }

        for (int c = 0; c < channels; ++c)
            for (int t = 0; t < count; ++t)
                outputs[c][start + t] = static_cast<Sample> (workspace.decimated[c][t]);
    }
}

void ZLT4Dsp::process (int numSamples, const float* const* inputs, float* const* outputs)
{
    processSamples (numSamples, inputs, outputs);
}

void ZLT4Dsp::process (int numSamples, const double* const* inputs, double* const* outputs)
{
    processSamples (numSamples, inputs, outputs);
}

} // namespace QVO
