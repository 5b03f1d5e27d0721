// ZLT4Dsp::process: the audio path.
//
// A block runs in chunks of up to ChainWorkspace::chunkSize input samples,
// stage by stage: the smoother, the up-sampler, the network, the output stage
// (both serial in oversampled time, two channels per vector), the
// down-sampler, then gain, gate and the dry path. Every value is computed with the same
// operations in the same order as a sample-by-sample run would; only
// independent work is regrouped, so the output does not depend on the chunk
// size or on how the compiler vectorises.
#include "DoubleLanes.h"
#include "OversamplingKernels.h"
#include "TransferCurve.h"
#include "ZLT4Dsp.h"

#include <algorithm>
#include <cstring>

namespace QVO
{
namespace
{
    // The network and the output stage run two channels per vector.
    using ChannelLanes = DoubleLanes<2>;
    using Vector = ChannelLanes::Vector;

    [[gnu::always_inline]] inline Vector broadcast (double value) noexcept { return ChannelLanes::broadcast (value); }
    [[gnu::always_inline]] inline Vector load (const double* source) noexcept { return ChannelLanes::load (source); }
    [[gnu::always_inline]] inline void store (double* destination, Vector value) noexcept { ChannelLanes::store (destination, value); }

    constexpr int chunkSize = ChainWorkspace::chunkSize;
    constexpr int upsamplerHistoryLength = ChainWorkspace::upsamplerHistory;
    static_assert (ChainWorkspace::dryHistory == ZLT4Dsp::latencyInSamples, "the dry path is the latency long");
    static_assert (upsamplerHistoryLength == ZLT4Dsp::upsamplerTapsPerPhase - 1, "the up-sampler sees 33 inputs");

    constexpr int channelsPerVector = 2;
    constexpr int maxChannelVectors = ZLT4Dsp::maxChannels / channelsPerVector;

    constexpr double networkInputGain = 1.0954451133943934;  // +0.79 dB
    constexpr double stageOneInputGain = 0.125892541;        // −18 dB
    constexpr double outputStageDivisor = 8.701429844;       // −18.79 dB
    constexpr double downsampledGain = 0.354813389;          // −9 dB
    constexpr double stageCentre = 0.5;  // a stage input of 0 reads the table's middle

    /** A section's coefficients, each the same in every lane. */
    struct SectionLanes
    {
        [[gnu::always_inline]] explicit SectionLanes (const BiquadCoefficients& k) noexcept
            : b0 (broadcast (k.b0)), b1 (broadcast (k.b1)), a1 (broadcast (k.a1)), b2 (broadcast (k.b2)), a2 (broadcast (k.a2))
        {
        }

        Vector b0, b1, a1, b2, a2;
    };

    struct CascadeLanes
    {
        [[gnu::always_inline]] explicit CascadeLanes (const CoefficientSet& set) noexcept
            : sections { SectionLanes (set.sections[0]), SectionLanes (set.sections[1]), SectionLanes (set.sections[2]) }
        {
        }

        SectionLanes sections[3];
    };

    /** One section in transposed direct form II over x, one channel per lane. */
    [[gnu::always_inline]] inline Vector runSection (const SectionLanes& k, Vector& z1, Vector& z2, Vector x) noexcept
    {
        const auto y = k.b0 * x + z1;
        z1 = k.b1 * x - k.a1 * y + z2;
        z2 = k.b2 * x - k.a2 * y;
        return y;
    }

    /** A curve read in every lane: the positions side by side, then the table
        reads one by one. The same steps as TransferCurve::lookUp, lane by
        lane. */
    [[gnu::always_inline]] inline Vector lookUp (const TransferCurve& curve, Vector u) noexcept
    {
        typedef int Indices __attribute__ ((vector_size (channelsPerVector * sizeof (int))));

        const auto number = u == u ? u : broadcast (stageCentre);
        const auto scaled = TransferCurve::lastPosition * number;
        const auto upper = scaled < broadcast (TransferCurve::lastPosition) ? scaled : broadcast (TransferCurve::lastPosition);
        const auto position = upper > broadcast (0.0) ? upper : broadcast (0.0);

        const auto i = __builtin_convertvector (position, Indices);
        const auto fraction = position - __builtin_convertvector (i, Vector);

        Vector values, steps;

        for (int lane = 0; lane < channelsPerVector; ++lane)
        {
            values[lane] = curve.values[i[lane]];
            steps[lane] = curve.steps[i[lane]];
        }

        return values + steps * fraction;
    }

    // With AVX2 a pair of channels runs both cascades in one vector: lanes 0
    // and 1 the cascade being faded out, lanes 2 and 3 the one faded in.
    using WideLanes = DoubleLanes<4>;
    using WideVector = WideLanes::Vector;

    [[gnu::always_inline]] inline WideVector join (Vector low, Vector high) noexcept
    {
        return WideVector { low[0], low[1], high[0], high[1] };
    }

    [[gnu::always_inline]] inline Vector lowHalf (WideVector lanes) noexcept { return Vector { lanes[0], lanes[1] }; }
    [[gnu::always_inline]] inline Vector highHalf (WideVector lanes) noexcept { return Vector { lanes[2], lanes[3] }; }

    /** A section of the cascade being faded out (lanes 0, 1) beside one of
        the cascade being faded in (lanes 2, 3). */
    struct WideSection
    {
        [[gnu::always_inline]] WideSection (const BiquadCoefficients& out, const BiquadCoefficients& in) noexcept
            : b0 { out.b0, out.b0, in.b0, in.b0 }, b1 { out.b1, out.b1, in.b1, in.b1 }, a1 { out.a1, out.a1, in.a1, in.a1 },
              b2 { out.b2, out.b2, in.b2, in.b2 }, a2 { out.a2, out.a2, in.a2, in.a2 }
        {
        }

        WideVector b0, b1, a1, b2, a2;
    };

    [[gnu::always_inline]] inline WideVector runSection (const WideSection& k, WideVector& z1, WideVector& z2, WideVector x) noexcept
    {
        const auto y = k.b0 * x + z1;
        z1 = k.b1 * x - k.a1 * y + z2;
        z2 = k.b2 * x - k.a2 * y;
        return y;
    }

    /** The running state of the network and output stage, per pair of
        channels. */
    struct ChainStates
    {
        Vector currentZ1[3][maxChannelVectors], currentZ2[3][maxChannelVectors];  // cascade being faded out
        Vector nextZ1[3][maxChannelVectors], nextZ2[3][maxChannelVectors];        // cascade being faded in
        Vector bandLimitZ1[maxChannelVectors], bandLimitZ2[maxChannelVectors];
        Vector dcBlocker[maxChannelVectors];
    };
} // namespace

template <int factor, int fixedChannels, int width>
[[gnu::always_inline]] inline void ZLT4Dsp::runNetworkAndOutputStage (int numSamples, int numChannels, bool& pending) noexcept
{
    // Passes over the chunk's oversampled values: the network, stage 1, then
    // the rest of the output stage, so that no pass's long chain of dependent
    // steps holds up another's recurrences. Channels run in pairs, one per
    // vector lane; an odd last channel pairs with a silent one whose results
    // are dropped.
    constexpr int historyLength = 32 * factor + 1;
    const auto channels = fixedChannels > 0 ? fixedChannels : numChannels;
    const auto vectors = (channels + channelsPerVector - 1) / channelsPerVector;
    const auto numValues = numSamples * factor;
    auto* stage = workspace.stage;

    ChainStates z {};

    for (int c = 0; c < channels; ++c)
    {
        const auto v = c / channelsPerVector;
        const auto lane = c % channelsPerVector;

        for (int s = 0; s < 3; ++s)
        {
            z.currentZ1[s][v][lane] = currentStates[s][c][0];
            z.currentZ2[s][v][lane] = currentStates[s][c][1];
            z.nextZ1[s][v][lane] = nextStates[s][c][0];
            z.nextZ2[s][v][lane] = nextStates[s][c][1];
        }

        z.bandLimitZ1[v][lane] = bandLimitStates[c][0];
        z.bandLimitZ2[v][lane] = bandLimitStates[c][1];
        z.dcBlocker[v][lane] = dcBlockerStates[c];
    }

    // The network: cross-fade, the two cascades, the blend with the EQ-off
    // path, then the scaling onto stage 1's table.
    const auto offLevel = broadcast (eqOffLevel);
    const auto increment = fadeIncrement;
    auto fade = fadePosition;

    // Each step of the network on a pair of channels: the cascades run on s
    // and return yA (faded out) and yB (faded in).
    const auto blend = [&] (int t, int p, int v, Vector s, Vector yA, Vector yB)
    {
        const auto e = yA + (yB - yA) * broadcast (fade);
        const auto r = s * offLevel;
        const auto m = r + (e - r) * broadcast (workspace.eqMix[t]);
        store (stage[t * factor + p] + v * channelsPerVector, m * stageOneInputGain * transferCurve1.inputScale + stageCentre);
    };

    const auto input = [&] (int t, int p, int v)
    {
        Vector x;

        for (int lane = 0; lane < channelsPerVector; ++lane)
        {
            const auto c = v * channelsPerVector + lane;
            x[lane] = c < channels ? workspace.upsampled[c][p][t] : 0.0;
        }

        return x * networkInputGain;
    };

    // The hand-over at the end of a fade: the cascade faded in becomes the
    // one faded out, with its states, and the newest set fades in from rest.
    const auto fadeStep = [&]
    {
        fade = std::min (fade + increment, 1.0);

        if (! (fade >= 1.0 && pending))
            return false;

        coefficientsPending = false;
        pending = false;
        fade = 0.0;
        currentCoefficients = nextCoefficients;
        nextCoefficients = newestCoefficients;
        return true;
    };

    if constexpr (width == 4)
    {
        WideSection sections[3] { { currentCoefficients.sections[0], nextCoefficients.sections[0] },
                                  { currentCoefficients.sections[1], nextCoefficients.sections[1] },
                                  { currentCoefficients.sections[2], nextCoefficients.sections[2] } };
        WideVector z1[3][maxChannelVectors], z2[3][maxChannelVectors];

        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < vectors; ++v)
            {
                z1[k][v] = join (z.currentZ1[k][v], z.nextZ1[k][v]);
                z2[k][v] = join (z.currentZ2[k][v], z.nextZ2[k][v]);
            }

        for (int t = 0; t < numSamples; ++t)
            for (int p = 0; p < factor; ++p)
            {
                if (fadeStep())
                {
                    for (int k = 0; k < 3; ++k)
                    {
                        sections[k] = WideSection (currentCoefficients.sections[static_cast<size_t> (k)],
                                                   nextCoefficients.sections[static_cast<size_t> (k)]);

                        for (int v = 0; v < vectors; ++v)
                        {
                            z1[k][v] = join (highHalf (z1[k][v]), Vector {});
                            z2[k][v] = join (highHalf (z2[k][v]), Vector {});
                        }
                    }
                }

                for (int v = 0; v < vectors; ++v)
                {
                    const auto s = input (t, p, v);
                    auto y = join (s, s);

                    for (int k = 0; k < 3; ++k)
                        y = runSection (sections[k], z1[k][v], z2[k][v], y);

                    blend (t, p, v, s, lowHalf (y), highHalf (y));
                }
            }

        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < vectors; ++v)
            {
                z.currentZ1[k][v] = lowHalf (z1[k][v]);
                z.nextZ1[k][v] = highHalf (z1[k][v]);
                z.currentZ2[k][v] = lowHalf (z2[k][v]);
                z.nextZ2[k][v] = highHalf (z2[k][v]);
            }
    }
    else
    {
        CascadeLanes current (currentCoefficients);
        CascadeLanes next (nextCoefficients);

        for (int t = 0; t < numSamples; ++t)
            for (int p = 0; p < factor; ++p)
            {
                if (fadeStep())
                {
                    current = next;
                    next = CascadeLanes (nextCoefficients);
                    std::memcpy (z.currentZ1, z.nextZ1, sizeof (z.currentZ1));
                    std::memcpy (z.currentZ2, z.nextZ2, sizeof (z.currentZ2));
                    std::memset (z.nextZ1, 0, sizeof (z.nextZ1));
                    std::memset (z.nextZ2, 0, sizeof (z.nextZ2));
                }

                for (int v = 0; v < vectors; ++v)
                {
                    const auto s = input (t, p, v);
                    auto yA = s;
                    auto yB = s;

                    for (int k = 0; k < 3; ++k)
                    {
                        yA = runSection (current.sections[k], z.currentZ1[k][v], z.currentZ2[k][v], yA);
                        yB = runSection (next.sections[k], z.nextZ1[k][v], z.nextZ2[k][v], yB);
                    }

                    blend (t, p, v, s, yA, yB);
                }
            }
    }

    fadePosition = fade;

    // Stage 1.
    const auto firstOffset = broadcast (firstStageOffset);

    for (int k = 0; k < numValues; ++k)
        for (int v = 0; v < vectors; ++v)
        {
            auto* values = stage[k] + v * channelsPerVector;
            store (values, lookUp (transferCurve1, load (values)) - firstOffset);
        }

    // The band-limit section, stages 2 and 3, the DC blocker and the output
    // level of the stage. The two recurrences share one loop, so that their
    // latencies overlap.
    const SectionLanes bandLimit (bandLimitCoefficients);
    const auto thirdOffset = broadcast (thirdStageOffset);
    const auto dcB0 = broadcast (dcBlockerCoefficients.b0);
    const auto dcB1 = broadcast (dcBlockerCoefficients.b1);
    const auto dcA1 = broadcast (dcBlockerCoefficients.a1);

    for (int k = 0; k < numValues; ++k)
        for (int v = 0; v < vectors; ++v)
        {
            const auto y1 = load (stage[k] + v * channelsPerVector);
            const auto y2 = runSection (bandLimit, z.bandLimitZ1[v], z.bandLimitZ2[v], y1);
            const auto y3 = lookUp (transferCurve2, y2 * transferCurve2.inputScale + stageCentre);
            const auto y4 = lookUp (transferCurve3, y3 * transferCurve3.inputScale + stageCentre) - thirdOffset;
            const auto y5 = dcB0 * y4 + z.dcBlocker[v];
            z.dcBlocker[v] = dcB1 * y4 - dcA1 * y5;
            const auto y = y5 / outputStageDivisor;

            for (int lane = 0; lane < channelsPerVector; ++lane)
            {
                const auto c = v * channelsPerVector + lane;

                if (c < channels)
                    workspace.oversampled[c][historyLength + k] = y[lane];
            }
        }

    for (int c = 0; c < channels; ++c)
    {
        const auto v = c / channelsPerVector;
        const auto lane = c % channelsPerVector;

        for (int s = 0; s < 3; ++s)
        {
            currentStates[s][c][0] = z.currentZ1[s][v][lane];
            currentStates[s][c][1] = z.currentZ2[s][v][lane];
            nextStates[s][c][0] = z.nextZ1[s][v][lane];
            nextStates[s][c][1] = z.nextZ2[s][v][lane];
        }

        bandLimitStates[c][0] = z.bandLimitZ1[v][lane];
        bandLimitStates[c][1] = z.bandLimitZ2[v][lane];
        dcBlockerStates[c] = z.dcBlocker[v][lane];
    }
}

template <int factor, int fixedChannels, int width>
[[gnu::always_inline]] inline void ZLT4Dsp::processChunk (int numSamples, int numChannels, bool& pending) noexcept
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
        OversamplingKernels::upsample<factor, width> (upsamplerTaps, workspace.input[c] + upsamplerHistoryLength,
                                              numSamples, workspace.upsampled[c]);
        std::copy_n (downsamplerHistory->inTimeOrder (c), historyLength, workspace.oversampled[c]);
    }

    runNetworkAndOutputStage<factor, fixedChannels, width> (numSamples, channels, pending);

    for (int c = 0; c < channels; ++c)
    {
        auto* result = workspace.decimated[c];
        OversamplingKernels::downsample<factor, width> (downsamplerTaps, workspace.oversampled[c], numSamples, result);

        // The dry delay's 32 values in time order, then the chunk's input:
        // element t is the input 32 samples before chunk sample t.
        const auto* input = workspace.input[c] + upsamplerHistoryLength;
        auto* dry = workspace.dry[c];
        std::copy_n (dryDelay->inTimeOrder (c), latencyInSamples, dry);
        std::copy_n (input, numSamples, dry + latencyInSamples);

        for (int t = 0; t < numSamples; ++t)
        {
            const auto wet = result[t] * workspace.gain[t] * downsampledGain;
            result[t] = dry[t] + (wet - dry[t]) * workspace.gate[t];
        }

        upsamplerHistory->pushBlock (c, input, numSamples);
        dryDelay->pushBlock (c, input, numSamples);
        downsamplerHistory->pushBlock (c, workspace.oversampled[c] + historyLength, numSamples * factor);
    }
}

// The same chunk code twice: for the x86-64 baseline, and for processors
// with AVX2, where the filters run four lanes per instruction. Every lane
// rounds as on the baseline, so both give the same bits.
template <int factor, int fixedChannels>
void ZLT4Dsp::processChunkWithSse2 (int numSamples, int numChannels, bool& pending) noexcept
{
    processChunk<factor, fixedChannels, 2> (numSamples, numChannels, pending);
}

template <int factor, int fixedChannels>
__attribute__ ((target ("avx2"))) void ZLT4Dsp::processChunkWithAvx2 (int numSamples, int numChannels, bool& pending) noexcept
{
    processChunk<factor, fixedChannels, 4> (numSamples, numChannels, pending);
}

template <int factor>
void ZLT4Dsp::processChunkFor (int numSamples, int numChannels, bool& pending) noexcept
{
    // Mono and stereo get loops of fixed length.
    switch (numChannels)
    {
        case 1:
            useAvx2 ? processChunkWithAvx2<factor, 1> (numSamples, 1, pending)
                    : processChunkWithSse2<factor, 1> (numSamples, 1, pending);
            break;
        case 2:
            useAvx2 ? processChunkWithAvx2<factor, 2> (numSamples, 2, pending)
                    : processChunkWithSse2<factor, 2> (numSamples, 2, pending);
            break;
        default:
            useAvx2 ? processChunkWithAvx2<factor, 0> (numSamples, numChannels, pending)
                    : processChunkWithSse2<factor, 0> (numSamples, numChannels, pending);
            break;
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
