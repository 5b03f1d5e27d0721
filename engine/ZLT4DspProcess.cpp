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
#include <cmath>
#include <cstring>

namespace QVO
{
namespace
{
    // The network and the output stage run two channels per vector.
    using ChannelLanes = DoubleLanes<2>;
    using Vector = ChannelLanes::Vector;

    [[gnu::always_inline]] inline Vector broadcast (double value) noexcept
    {
        return ChannelLanes::broadcast (value);
    }
    [[gnu::always_inline]] inline Vector load (const double* source) noexcept
    {
        return ChannelLanes::load (source);
    }
    [[gnu::always_inline]] inline void store (double* destination, Vector value) noexcept
    {
        ChannelLanes::store (destination, value);
    }

    constexpr int chunkSize = ChainWorkspace::chunkSize;
    constexpr int upsamplerHistoryLength = ChainWorkspace::upsamplerHistory;
    static_assert (ChainWorkspace::dryHistory == ZLT4Dsp::latencyInSamples, "the dry path is the latency long");

    constexpr int channelsPerVector = 2;

    // The pair filters keep more vectors live than the eight registers of
    // 32-bit x86 hold; there every channel runs the oversampling filters alone.
    constexpr bool pairFilters = sizeof (void*) == 8;

    /** The channel pairs that run the pair filters. */
    [[gnu::always_inline]] inline int pairsFiltered (int channels) noexcept
    {
        return pairFilters ? channels / channelsPerVector : 0;
    }
    constexpr int maxChannelVectors = ZLT4Dsp::maxChannels / channelsPerVector;

    constexpr double networkInputGain = 1.0954451133943934; // +0.79 dB
    constexpr double stageOneInputGain = 0.125892541;       // −18 dB
    constexpr double outputStageDivisor = 8.701429844;      // −18.79 dB
    constexpr double downsampledGain = 0.354813389;         // −9 dB
    constexpr double stageCentre = 0.5;                     // a stage input of 0 reads the table's middle

    /** A section's coefficients, each the same in every lane. */
    struct SectionLanes
    {
        [[gnu::always_inline]] explicit SectionLanes (const BiquadCoefficients& k) noexcept
            : b0 (broadcast (k.b0)),
              b1 (broadcast (k.b1)),
              a1 (broadcast (k.a1)),
              b2 (broadcast (k.b2)),
              a2 (broadcast (k.a2))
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

    template <int width>
    struct TableIndices
    {
        typedef int Vector __attribute__ ((vector_size (width * sizeof (int))));
        typedef unsigned Offsets __attribute__ ((vector_size (width * sizeof (unsigned))));
    };

    // Single instructions the generic vectors do not reach with GCC: it
    // writes `x < limit ? x : limit` as a compare and a blend, and converts
    // whole numbers back from integers in halves. The AVX forms are written
    // as the instructions themselves, since their intrinsics would need
    // every caller compiled for AVX2; only the AVX2 form reaches them. Clang
    // (the sanitizer builds) refuses four-lane operands outside AVX2
    // functions, and finds the single instructions itself.
    constexpr bool writtenAsInstructions =
#if defined(__clang__)
        false;
#else
        true;
#endif

    /** x < limit ? x : limit, lane by lane (limit where x is not a number). */
    template <int width>
    [[gnu::always_inline]] inline typename DoubleLanes<width>::Vector
    lesserOf (typename DoubleLanes<width>::Vector x, typename DoubleLanes<width>::Vector limit) noexcept
    {
        if constexpr (width == 2)
            return __builtin_ia32_minpd (x, limit);
        else if constexpr (! writtenAsInstructions)
            return x < limit ? x : limit;
        else
        {
            typename DoubleLanes<width>::Vector result;
            asm("vminpd %[limit], %[x], %[result]" : [result] "=x"(result) : [x] "x"(x), [limit] "x"(limit));
            return result;
        }
    }

    /** x > limit ? x : limit, lane by lane (limit where x is not a number). */
    template <int width>
    [[gnu::always_inline]] inline typename DoubleLanes<width>::Vector
    greaterOf (typename DoubleLanes<width>::Vector x, typename DoubleLanes<width>::Vector limit) noexcept
    {
        if constexpr (width == 2)
            return __builtin_ia32_maxpd (x, limit);
        else if constexpr (! writtenAsInstructions)
            return x > limit ? x : limit;
        else
        {
            typename DoubleLanes<width>::Vector result;
            asm("vmaxpd %[limit], %[x], %[result]" : [result] "=x"(result) : [x] "x"(x), [limit] "x"(limit));
            return result;
        }
    }

    /** Lanes 0 and 1 of low, lanes 2 and 3 of high: one blend, whose single
        cycle is all it adds to a recurrence (GCC writes the shuffle as a
        permute of three). */
    template <int width>
    [[gnu::always_inline]] inline typename DoubleLanes<width>::Vector
    withUpperHalfOf (typename DoubleLanes<width>::Vector low, typename DoubleLanes<width>::Vector high) noexcept
    {
        static_assert (width == 4, "four lanes: two halves of two");

        if constexpr (! writtenAsInstructions)
            return __builtin_shufflevector (low, high, 0, 1, 6, 7);
        else
        {
            typename DoubleLanes<width>::Vector result;
            asm("vblendpd $12, %[high], %[low], %[result]" : [result] "=x"(result) : [low] "x"(low), [high] "x"(high));
            return result;
        }
    }

    /** The whole part of each lane of x, which lies in 0..2047, given its
        indices i = x truncated. */
    template <int width>
    [[gnu::always_inline]] inline typename DoubleLanes<width>::Vector wholePart (typename DoubleLanes<width>::Vector x,
                                                                                 typename TableIndices<width>::Vector i) noexcept
    {
        typename DoubleLanes<width>::Vector whole;

        if constexpr (width == 2 || ! writtenAsInstructions)
            whole = __builtin_convertvector(i, typename DoubleLanes<width>::Vector);
        else
            asm("vroundpd $11, %[x], %[whole]" : [whole] "=x"(whole) : [x] "x"(x));

        return whole;
    }

    /** A curve read in every lane: the positions side by side, then one
        load of a value and its step per lane. The same steps as
        TransferCurve::lookUp, lane by lane: a position that is not a
        number reads the centre, which the clamps would leave as it is, so
        it replaces the clamped position at the end. With `numbersOnly` the
        caller knows every position is a number and that replacement goes:
        stages 2 and 3 read only what tables give, stage 2 through the
        band-limit section, which is stable. */
    template <int width, bool numbersOnly = false>
    [[gnu::always_inline]] inline typename DoubleLanes<width>::Vector lookUp (const TransferCurve& curve,
                                                                              typename DoubleLanes<width>::Vector u) noexcept
    {
        using Lanes = DoubleLanes<width>;
        using Lookup = typename Lanes::Vector;
        using Indices = typename TableIndices<width>::Vector;

        const Lookup scaled = TransferCurve::lastPosition * u;
        const Lookup clamped =
            greaterOf<width> (lesserOf<width> (scaled, Lanes::broadcast (TransferCurve::lastPosition)), Lanes::broadcast (0.0));
        Lookup position = clamped;

        if constexpr (! numbersOnly)
            position = u == u ? clamped : Lanes::broadcast (TransferCurve::lastPosition * stageCentre);

        const Indices i = __builtin_convertvector(position, Indices);
        const Lookup fraction = position - wholePart<width> (position, i);

        // Each pair is (value, step), found from the first table entry by an
        // offset in doubles that is unsigned so that no lane needs a sign
        // extension or a shift; the shuffles gather the values into one
        // vector and the steps into another.
        const auto offsets = reinterpret_cast<typename TableIndices<width>::Offsets> (i + i);
        const auto pair = [&] (int lane) -> Vector { return ChannelLanes::load (&curve.pairs[0][0] + offsets[lane]); };

        if constexpr (width == 2)
        {
            const Vector p0 = pair (0), p1 = pair (1);
            const Lookup values = __builtin_shufflevector (p0, p1, 0, 2);
            const Lookup steps = __builtin_shufflevector (p0, p1, 1, 3);
            return values + steps * fraction;
        }
        else
        {
            const Lookup p02 = __builtin_shufflevector (pair (0), pair (2), 0, 1, 2, 3);
            const Lookup p13 = __builtin_shufflevector (pair (1), pair (3), 0, 1, 2, 3);
            const Lookup values = __builtin_shufflevector (p02, p13, 0, 4, 2, 6);
            const Lookup steps = __builtin_shufflevector (p02, p13, 1, 5, 3, 7);
            return values + steps * fraction;
        }
    }

    // With AVX2 a pair of channels runs both cascades in one vector: lanes 0
    // and 1 the cascade being faded out, lanes 2 and 3 the one faded in.
    // Lambdas that take or give such a vector are always inlined: a lambda
    // does not take on its function's instruction set, so a call would pass
    // the vector by the baseline's convention, in halves, and lose the upper.
    using WideLanes = DoubleLanes<4>;
    using WideVector = WideLanes::Vector;

    [[gnu::always_inline]] inline WideVector join (Vector low, Vector high) noexcept
    {
        return WideVector { low[0], low[1], high[0], high[1] };
    }

    [[gnu::always_inline]] inline Vector lowHalf (WideVector lanes) noexcept
    {
        return Vector { lanes[0], lanes[1] };
    }
    [[gnu::always_inline]] inline Vector highHalf (WideVector lanes) noexcept
    {
        return Vector { lanes[2], lanes[3] };
    }

    /** A section of the cascade being faded out (lanes 0, 1) beside one of
        the cascade being faded in (lanes 2, 3). */
    struct WideSection
    {
        [[gnu::always_inline]] WideSection (const BiquadCoefficients& out, const BiquadCoefficients& in) noexcept
            : b0 { out.b0, out.b0, in.b0, in.b0 },
              b1 { out.b1, out.b1, in.b1, in.b1 },
              a1 { out.a1, out.a1, in.a1, in.a1 },
              b2 { out.b2, out.b2, in.b2, in.b2 },
              a2 { out.a2, out.a2, in.a2, in.a2 }
        {
        }

        WideVector b0, b1, a1, b2, a2;
    };

    [[gnu::always_inline]] inline WideVector runSection (const WideSection& k, WideVector& z1, WideVector& z2,
                                                         WideVector x) noexcept
    {
        const auto y = k.b0 * x + z1;
        z1 = k.b1 * x - k.a1 * y + z2;
        z2 = k.b2 * x - k.a2 * y;
        return y;
    }

    /** The running state of the network and output stage, per pair of
        channels: sized to the channel count where that is fixed, so that the
        compiler can keep the states in registers. */
    template <std::size_t pairs>
    struct ChainStates
    {
        Vector currentZ1[3][pairs], currentZ2[3][pairs]; // cascade being faded out
        Vector nextZ1[3][pairs], nextZ2[3][pairs];       // cascade being faded in
        Vector bandLimitZ1[pairs], bandLimitZ2[pairs];
        Vector dcBlocker[pairs];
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
    constexpr int historyLength = downsamplerLength (factor);
    const auto channels = fixedChannels > 0 ? fixedChannels : numChannels;
    const auto vectors = (channels + channelsPerVector - 1) / channelsPerVector;
    const auto numValues = numSamples * factor;
    auto& stage = workspace.stage;

    constexpr std::size_t pairs =
        fixedChannels > 0 ? (fixedChannels + channelsPerVector - 1) / channelsPerVector : maxChannelVectors;
    ChainStates<pairs> z {};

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

    // The cross-fade position of every value of the chunk, and the value at
    // which the coefficient sets change hands (numValues when they do not):
    // at the end of a fade the cascade faded in becomes the one faded out,
    // with its states, and the newest set fades in from rest. That happens
    // at most once per call.
    const CoefficientSet outgoing = currentCoefficients;
    const CoefficientSet incoming = nextCoefficients;
    auto handOver = numValues;
    auto fade = fadePosition;

    // A finished fade with nothing pending stays at 1 (the increment is
    // never negative), which the loop would find one serial step at a time.
    const auto settled = fade >= 1.0 && ! pending;

    if (settled)
    {
        fade = 1.0;
        std::fill_n (workspace.fade, numValues, 1.0);
    }

    for (int k = 0; k < numValues && ! settled; ++k)
    {
        fade = std::min (fade + fadeIncrement, 1.0);

        if (fade >= 1.0 && pending)
        {
            coefficientsPending = false;
            pending = false;
            fade = 0.0;
            currentCoefficients = nextCoefficients;
            nextCoefficients = newestCoefficients;
            handOver = k;
        }

        workspace.fade[k] = fade;
    }

    fadePosition = fade;

    // The network, one pair of channels after the other, its states held in
    // registers: the two cascades, the cross-fade, the blend with the EQ-off
    // path, then the scaling onto stage 1's table.
    const auto offLevel = broadcast (eqOffLevel);

    // Pairs of channels take their input from, and give their output to,
    // the units of the pair filters; an odd last channel its own buffers.
    const auto fullPairs = pairsFiltered (channels);
    constexpr bool noPairs = fixedChannels == 1 || ! pairFilters;

    const auto input = [&] (int k, int v)
    {
        if (! noPairs && v < fullPairs)
            return load (workspace.pairUpsampled[v][k % factor][k / factor]);

        Vector x {};

        for (int lane = 0; lane < channelsPerVector; ++lane)
        {
            const auto c = v * channelsPerVector + lane;
            x[lane] = c < channels ? workspace.upsampled[c][k % factor][k / factor] : 0.0;
        }

        return x * networkInputGain;
    };

    // yA from the cascade faded out, yB from the one faded in.
    const auto blend = [&] (int k, int v, Vector s, Vector yA, Vector yB)
    {
        const auto e = yA + (yB - yA) * broadcast (workspace.fade[k]);
        const auto r = s * offLevel;
        const auto m = r + (e - r) * broadcast (workspace.eqMix[k / factor]);
        store (stage[v][k], m * stageOneInputGain * transferCurve1.inputScale + stageCentre);
    };

    for (int v = 0; v < vectors; ++v)
    {
        if constexpr (width == 4)
        {
            // Lanes 0 and 1 the cascade faded out, lanes 2 and 3 the one
            // faded in.
            WideVector z1[3], z2[3];

            for (int k = 0; k < 3; ++k)
            {
                z1[k] = join (z.currentZ1[k][v], z.nextZ1[k][v]);
                z2[k] = join (z.currentZ2[k][v], z.nextZ2[k][v]);
            }

            const auto run = [&](const CoefficientSet& out, const CoefficientSet& in, int begin, int end)
                __attribute__ ((always_inline))
            {
                const WideSection first (out.sections[0], in.sections[0]);
                const WideSection second (out.sections[1], in.sections[1]);
                const WideSection third (out.sections[2], in.sections[2]);

                const auto both = [&](int k) __attribute__ ((always_inline))
                {
                    const auto s = input (k, v);
                    return join (s, s);
                };
                const auto finish = [&](int k, WideVector y) __attribute__ ((always_inline))
                {
                    blend (k, v, input (k, v), lowHalf (y), highHalf (y));
                };

                if (end - begin < 2)
                {
                    for (int k = begin; k < end; ++k)
                    {
                        auto y = runSection (first, z1[0], z2[0], both (k));
                        y = runSection (second, z1[1], z2[1], y);
                        finish (k, runSection (third, z1[2], z2[2], y));
                    }

                    return;
                }

                // Skewed by one value per section: in a step the first
                // section takes value k, the second k − 1 and the third
                // k − 2, so that the step's three recurrences do not wait on
                // each other.
                auto y1 = runSection (first, z1[0], z2[0], both (begin));
                auto y2 = runSection (second, z1[1], z2[1], y1);
                y1 = runSection (first, z1[0], z2[0], both (begin + 1));

                for (int k = begin + 2; k < end; ++k)
                {
                    const auto y3 = runSection (third, z1[2], z2[2], y2);
                    y2 = runSection (second, z1[1], z2[1], y1);
                    y1 = runSection (first, z1[0], z2[0], both (k));
                    finish (k - 2, y3);
                }

                finish (end - 2, runSection (third, z1[2], z2[2], y2));
                y2 = runSection (second, z1[1], z2[1], y1);
                finish (end - 1, runSection (third, z1[2], z2[2], y2));
            };

            run (outgoing, incoming, 0, handOver);

            if (handOver < numValues)
            {
                for (int k = 0; k < 3; ++k)
                {
                    z1[k] = join (highHalf (z1[k]), Vector {});
                    z2[k] = join (highHalf (z2[k]), Vector {});
                }

                run (currentCoefficients, nextCoefficients, handOver, numValues);
            }

            for (int k = 0; k < 3; ++k)
            {
                z.currentZ1[k][v] = lowHalf (z1[k]);
                z.nextZ1[k][v] = highHalf (z1[k]);
                z.currentZ2[k][v] = lowHalf (z2[k]);
                z.nextZ2[k][v] = highHalf (z2[k]);
            }
        }
        else
        {
            Vector currentZ1[3], currentZ2[3], nextZ1[3], nextZ2[3];

            for (int k = 0; k < 3; ++k)
            {
                currentZ1[k] = z.currentZ1[k][v];
                currentZ2[k] = z.currentZ2[k][v];
                nextZ1[k] = z.nextZ1[k][v];
                nextZ2[k] = z.nextZ2[k][v];
            }

            const auto run = [&](const CoefficientSet& out, const CoefficientSet& in, int begin, int end)
                __attribute__ ((always_inline))
            {
                const CascadeLanes current (out);
                const CascadeLanes next (in);

                for (int k = begin; k < end; ++k)
                {
                    const auto s = input (k, v);
                    auto yA = runSection (current.sections[0], currentZ1[0], currentZ2[0], s);
                    auto yB = runSection (next.sections[0], nextZ1[0], nextZ2[0], s);
                    yA = runSection (current.sections[1], currentZ1[1], currentZ2[1], yA);
                    yB = runSection (next.sections[1], nextZ1[1], nextZ2[1], yB);
                    yA = runSection (current.sections[2], currentZ1[2], currentZ2[2], yA);
                    yB = runSection (next.sections[2], nextZ1[2], nextZ2[2], yB);
                    blend (k, v, s, yA, yB);
                }
            };

            run (outgoing, incoming, 0, handOver);

            if (handOver < numValues)
            {
                for (int k = 0; k < 3; ++k)
                {
                    currentZ1[k] = nextZ1[k];
                    currentZ2[k] = nextZ2[k];
                    nextZ1[k] = Vector {};
                    nextZ2[k] = Vector {};
                }

                run (currentCoefficients, nextCoefficients, handOver, numValues);
            }

            for (int k = 0; k < 3; ++k)
            {
                z.currentZ1[k][v] = currentZ1[k];
                z.currentZ2[k][v] = currentZ2[k];
                z.nextZ1[k][v] = nextZ1[k];
                z.nextZ2[k][v] = nextZ2[k];
            }
        }
    }

    // Stage 1: with four lanes, two values of a channel pair per read. A
    // chunk of odd length then also reads the row after its last value; that
    // row lies in the workspace and its result is never used. With AVX2 this
    // pass covers only the values before the output stage's main loop, which
    // reads the rest itself (below).
    constexpr int lag = 8;
    const auto firstOffset = broadcast (firstStageOffset);
    const auto wideFirstOffset = WideLanes::broadcast (firstStageOffset);

    if constexpr (width == 4)
    {
        for (int k = 0; k < std::min (lag, numValues); k += 2)
            for (int v = 0; v < vectors; ++v)
            {
                auto* rows = stage[v][k];
                WideLanes::store (rows, lookUp<4> (transferCurve1, WideLanes::load (rows)) - wideFirstOffset);
            }
    }
    else
    {
        for (int k = 0; k < numValues; ++k)
            for (int v = 0; v < vectors; ++v)
            {
                auto* values = stage[v][k];
                store (values, lookUp<2> (transferCurve1, load (values)) - firstOffset);
            }
    }

    // The band-limit section, stages 2 and 3, the DC blocker and the output
    // level of the stage. The two recurrences run in one loop, the DC blocker
    // `lag` values behind the band-limit section, so that the table reads
    // between them overlap both latencies. Each stage row takes the
    // band-limit output, then stage 3's.
    const SectionLanes bandLimit (bandLimitCoefficients);
    const auto thirdOffset = broadcast (thirdStageOffset);
    const auto dcB0 = broadcast (dcBlockerCoefficients.b0);
    const auto dcB1 = broadcast (dcBlockerCoefficients.b1);
    const auto dcA1 = broadcast (dcBlockerCoefficients.a1);

    const auto shape = [&] (Vector y2)
    {
        const auto y3 = lookUp<2, true> (transferCurve2, y2 * transferCurve2.inputScale + stageCentre);
        return lookUp<2, true> (transferCurve3, y3 * transferCurve3.inputScale + stageCentre) - thirdOffset;
    };

    const auto emit = [&] (int k, int v, Vector y5)
    {
        const auto y = y5 / outputStageDivisor;

        if (! noPairs && v < fullPairs)
        {
            OversamplingKernels::placePairUnit<factor, width> (workspace.pairOversampled[v], historyLength + k, y);
            return;
        }

        for (int lane = 0; lane < channelsPerVector; ++lane)
        {
            const auto c = v * channelsPerVector + lane;

            if (c < channels)
                workspace.oversampled[c][historyLength + k] = y[lane];
        }
    };

    const auto bandLimitStep = [&] (int k, int v)
    {
        auto* values = stage[v][k];
        const auto y2 = runSection (bandLimit, z.bandLimitZ1[v], z.bandLimitZ2[v], load (values));
        store (values, shape (y2));
    };

    const auto dcBlockerStep = [&] (int k, int v)
    {
        const auto y4 = load (stage[v][k]);
        const auto y5 = dcB0 * y4 + z.dcBlocker[v];
        z.dcBlocker[v] = dcB1 * y4 - dcA1 * y5;
        emit (k, v, y5);
    };

    const auto leadIn = std::min (lag, numValues);

    for (int k = 0; k < leadIn; ++k)
        for (int v = 0; v < vectors; ++v)
            bandLimitStep (k, v);

    if constexpr (width == 4)
    {
        // Both recurrences in one vector: lanes 0 and 1 the band-limit
        // section, lanes 2 and 3 the DC blocker as a section whose second
        // state stays −0.0, which added to any value leaves it as it is
        // (signed zeros and not-a-numbers included).
        const WideSection joint (bandLimitCoefficients, dcBlockerCoefficients);
        const auto negativeZero = WideLanes::broadcast (-0.0);
        WideVector z1[static_cast<std::size_t> (pairs)], z2[static_cast<std::size_t> (pairs)];

        for (int v = 0; v < vectors; ++v)
        {
            z1[v] = join (z.bandLimitZ1[v], z.dcBlocker[v]);
            z2[v] = join (z.bandLimitZ2[v], lowHalf (negativeZero));
        }

        // The band-limit section takes stage 1's output of value k from
        // `firstStage`, the DC blocker stage 3's of value k − lag from its row.
        const auto jointStep = [&] (int k, int v, Vector firstStage)
        {
            const auto x = join (firstStage, load (stage[v][k - lag]));
            const auto y = runSection (joint, z1[v], z2[v], x);
            z2[v] = withUpperHalfOf<4> (z2[v], negativeZero);
            emit (k - lag, v, highHalf (y));
            return lowHalf (y);
        };

        const auto wideThirdOffset = WideLanes::broadcast (thirdStageOffset);
        const auto secondScale = WideLanes::broadcast (transferCurve2.inputScale);
        const auto thirdScale = WideLanes::broadcast (transferCurve3.inputScale);
        const auto centre = WideLanes::broadcast (stageCentre);
        // Stage 3 reads the pair of values before the one stage 2 reads, so
        // that the two table reads of a value do not form one long chain
        // within a step; the DC blocker, `lag` values behind, finds both done.
        static_assert (lag >= 4, "the DC blocker reads rows stage 3 has written");
        WideVector secondStage[static_cast<std::size_t> (pairs)];

        const auto thirdStage = [&] (int k, int v)
        {
            const auto y4 = lookUp<4, true> (transferCurve3, secondStage[v] * thirdScale + centre) - wideThirdOffset;
            WideLanes::store (stage[v][k], y4);
        };

        // Stage 1 of the values a step takes in is read a step ahead, two
        // values of a channel pair at once; the last step reads up to two
        // rows past the chunk, which the workspace holds and whose results
        // are never used.
        const auto readFirstStage = [&](int k, int v) __attribute__ ((always_inline))
        {
            return lookUp<4> (transferCurve1, WideLanes::load (stage[v][k])) - wideFirstOffset;
        };

        WideVector firstStage[static_cast<std::size_t> (pairs)];

        for (int v = 0; v < vectors; ++v)
            firstStage[v] = readFirstStage (lag, v);

        auto k = lag;

        for (; k + 1 < numValues; k += 2)
            for (int v = 0; v < vectors; ++v)
            {
                const auto values = firstStage[v];
                firstStage[v] = readFirstStage (k + 2, v);
                const auto first = jointStep (k, v, lowHalf (values));
                const auto second = jointStep (k + 1, v, highHalf (values));

                if (k > lag)
                    thirdStage (k - 2, v);

                secondStage[v] = lookUp<4, true> (transferCurve2, join (first, second) * secondScale + centre);
            }

        if (k > lag)
            for (int v = 0; v < vectors; ++v)
                thirdStage (k - 2, v);

        for (; k < numValues; ++k)
            for (int v = 0; v < vectors; ++v)
                store (stage[v][k], shape (jointStep (k, v, lowHalf (firstStage[v]))));

        for (int v = 0; v < vectors; ++v)
        {
            z.bandLimitZ1[v] = lowHalf (z1[v]);
            z.bandLimitZ2[v] = lowHalf (z2[v]);
            z.dcBlocker[v] = highHalf (z1[v]);
        }
    }
    else
    {
        // As with AVX2, stage 3 reads the value before the one stage 2 reads.
        Vector secondStage[static_cast<std::size_t> (pairs)];

        const auto thirdStage = [&] (int k, int v)
        {
            store (stage[v][k],
                   lookUp<2, true> (transferCurve3, secondStage[v] * transferCurve3.inputScale + stageCentre) - thirdOffset);
        };

        for (int k = lag; k < numValues; ++k)
            for (int v = 0; v < vectors; ++v)
            {
                const auto y2 = runSection (bandLimit, z.bandLimitZ1[v], z.bandLimitZ2[v], load (stage[v][k]));

                if (k > lag)
                    thirdStage (k - 1, v);

                secondStage[v] = lookUp<2, true> (transferCurve2, y2 * transferCurve2.inputScale + stageCentre);
                dcBlockerStep (k - lag, v);
            }

        if (numValues > lag)
            for (int v = 0; v < vectors; ++v)
                thirdStage (numValues - 1, v);
    }

    for (int k = numValues - leadIn; k < numValues; ++k)
        for (int v = 0; v < vectors; ++v)
            dcBlockerStep (k, v);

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

        // A sample that is not a number or is infinite leaves states that
        // are not finite, and they would silence the network (or the output
        // stage) for good; checked once per chunk, such states restart from
        // rest, so the effect is heard again once the sample has left the
        // up-sampler's history.
        auto networkFinite = true;

        for (int s = 0; s < 3; ++s)
            for (int i = 0; i < 2; ++i)
                networkFinite = networkFinite && std::isfinite (currentStates[s][c][i]) && std::isfinite (nextStates[s][c][i]);

        if (! networkFinite)
        {
            for (int s = 0; s < 3; ++s)
                for (int i = 0; i < 2; ++i)
                {
                    currentStates[s][c][i] = 0.0;
                    nextStates[s][c][i] = 0.0;
                }
        }

        if (! (std::isfinite (bandLimitStates[c][0]) && std::isfinite (bandLimitStates[c][1])
               && std::isfinite (dcBlockerStates[c])))
        {
            bandLimitStates[c][0] = 0.0;
            bandLimitStates[c][1] = 0.0;
            dcBlockerStates[c] = 0.0;
        }
    }
}

template <int factor, int fixedChannels, int width>
[[gnu::always_inline]] inline void ZLT4Dsp::processChunk (int numSamples, int numChannels, bool& pending) noexcept
{
    constexpr int historyLength = downsamplerLength (factor);
    const auto channels = fixedChannels > 0 ? fixedChannels : numChannels;

    // A step that gives back the same bits has reached the smoother's fixed
    // point: every later step would give those bits again.
    for (int t = 0; t < numSamples; ++t)
    {
        auto settled = true;

        for (int i = 0; i < 3; ++i)
        {
            const auto next = (smoother.target[i] - smoother.current[i]) * smoother.coefficient + smoother.current[i];
            settled = settled && std::memcmp (&next, &smoother.current[i], sizeof (next)) == 0;
            smoother.current[i] = next;
        }

        if (settled)
        {
            std::fill (workspace.gate + t, workspace.gate + numSamples, smoother.current[ParameterSmoother::gate]);
            std::fill (workspace.gain + t, workspace.gain + numSamples, smoother.current[ParameterSmoother::gain]);
            std::fill (workspace.eqMix + t, workspace.eqMix + numSamples, smoother.current[ParameterSmoother::eqMix]);
            break;
        }

        workspace.gate[t] = smoother.current[ParameterSmoother::gate];
        workspace.gain[t] = smoother.current[ParameterSmoother::gain];
        workspace.eqMix[t] = smoother.current[ParameterSmoother::eqMix];
    }

    // Pairs of channels run the oversampling filters as units side by side;
    // an odd last channel (and on 32-bit x86 every channel) runs them alone.
    const auto fullPairs = pairsFiltered (channels);
    constexpr int pairGroup = OversamplingKernels::pairGroupSize<width>;
    const auto pairUnits = upsamplerHistoryLength + (numSamples + pairGroup - 1) / pairGroup * pairGroup;

    // A channel that runs them alone takes its histories from the banks; a
    // pair's lie where its filters read them, left there by the chunk before.
    for (int c = fullPairs * channelsPerVector; c < channels; ++c)
    {
        std::copy_n (upsamplerHistory->inTimeOrder (c) + 1, upsamplerHistoryLength, workspace.input[c]);
        std::copy_n (downsamplerHistory->inTimeOrder (c), historyLength, workspace.oversampled[c]);
        OversamplingKernels::upsample<factor, width> (upsamplerTaps, workspace.input[c] + upsamplerHistoryLength, numSamples,
                                                      workspace.upsampled[c]);
    }

    for (int v = 0; v < fullPairs; ++v)
    {
        const auto* first = workspace.input[v * channelsPerVector];
        const auto* second = workspace.input[v * channelsPerVector + 1];
        auto& units = workspace.pairInput[v];

        for (int j = upsamplerHistoryLength; j < pairUnits; ++j)
        {
            units[0][j][0] = first[j];
            units[0][j][1] = second[j];
        }

        if constexpr (OversamplingKernels::readsShiftedCopies<width>)
            std::copy_n (&units[0][1][0], 2 * (pairUnits - 1), &units[1][0][0]);

        OversamplingKernels::upsamplePair<factor, width> (upsamplerTaps, units, numSamples, workspace.pairUpsampled[v],
                                                          networkInputGain);

        // The next chunk's history: the last 32 units. The ranges overlap
        // when the chunk is shorter; std::copy allows that with the
        // destination first.
        const auto* kept = &units[0][numSamples][0];
        std::copy (kept, kept + 2 * upsamplerHistoryLength, &units[0][0][0]);
    }

    runNetworkAndOutputStage<factor, fixedChannels, width> (numSamples, channels, pending);

    for (int v = 0; v < fullPairs; ++v)
    {
        auto* units = workspace.pairDecimated;

        if constexpr (OversamplingKernels::readsShiftedCopies<width>)
            OversamplingKernels::copyPairHistoryOneUnitOn<factor> (workspace.pairOversampled[v]);

        OversamplingKernels::downsamplePair<factor, width> (downsamplerTaps, workspace.pairOversampled[v], numSamples, units);

        for (int t = 0; t < numSamples; ++t)
        {
            workspace.decimated[v * channelsPerVector][t] = units[t][0];
            workspace.decimated[v * channelsPerVector + 1][t] = units[t][1];
        }

        OversamplingKernels::keepPairHistory<factor> (workspace.pairOversampled[v], numSamples);
    }

    for (int c = 0; c < channels; ++c)
    {
        auto* result = workspace.decimated[c];

        if (c >= fullPairs * channelsPerVector)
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

        dryDelay->pushBlock (c, input, numSamples);

        if (c >= fullPairs * channelsPerVector)
        {
            upsamplerHistory->pushBlock (c, input, numSamples);
            downsamplerHistory->pushBlock (c, workspace.oversampled[c] + historyLength, numSamples * factor);
        }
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

    const auto channels =
        std::min ({ upsamplerHistory->numChannels, downsamplerHistory->numChannels, dryDelay->numChannels, maxChannels });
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
            default: return; // not prepared: the buffers stay as they are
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
