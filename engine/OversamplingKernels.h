#pragma once

#include "ChainWorkspace.h"
#include "DoubleLanes.h"
#include "OversamplingFilters.h"

#include <algorithm>

namespace QVO
{
/** The running parts of the oversampling filters, over linear buffers.

    Each output is one dot product summed in ascending tap order, exactly as a
    single accumulator would; the speed comes from computing a group of
    neighbouring outputs side by side, each in its own vector lane, without
    reassociating anything. So the results do not depend on the instruction
    set or the vector `width` (2 or 4 doubles).
*/
namespace OversamplingKernels
{
    /** Outputs computed side by side: eight vectors of `width` doubles, so
        that enough independent sums are in flight to hide the adder's
        latency (the baseline's 16 registers hold eight of two lanes). */
    template <int width>
    constexpr int groupSize = 8 * width;

    static_assert (groupSize<4> <= ChainWorkspace::lanes, "the workspace pads whole groups");

    /** Up-samples `count` input samples by `factor`.
        `input` points at the first new sample; input[-32..-1] are the 32
        before it, and input[count..] must be readable up to the next multiple
        of groupSize<width>. output[p][t] = Σ over i = 0..32 of taps[p][i]·input[t − i]:
        the value at oversampled time t·factor + p. Writes whole groups of
        groupSize<width> outputs per phase. */
    template <int factor, int width, std::size_t outputStride>
    [[gnu::always_inline]] inline void upsample (const double (&taps)[maxOversamplingFactor][upsamplerTapsPerPhase],
                                                 const double* input, int count, double (*output)[outputStride]) noexcept
    {
        using Lanes = DoubleLanes<width>;
        using Vector = typename Lanes::Vector;
        constexpr int group = groupSize<width>;
        constexpr int vectors = group / width;

        for (int t0 = 0; t0 < count; t0 += group)
        {
            for (int p = 0; p < factor; ++p)
            {
                const auto* phase = taps[p];
                Vector acc[static_cast<std::size_t> (vectors)];

                for (int v = 0; v < vectors; ++v)
                    acc[v] = phase[0] * Lanes::load (input + t0 + v * width);

                for (int i = 1; i < upsamplerTapsPerPhase; ++i)
                {
                    const auto tap = Lanes::broadcast (phase[i]);
                    const auto* x = input + t0 - i;

                    for (int v = 0; v < vectors; ++v)
                        acc[v] += tap * Lanes::load (x + v * width);
                }

                for (int v = 0; v < vectors; ++v)
                    Lanes::store (output[p] + t0 + v * width, acc[v]);
            }
        }
    }

    /** Down-samples by `factor`, giving `count` outputs.
        `sequence` holds the L = 32·factor + 1 values before the block (the
        oldest first), then count·factor new values. Output t is formed before
        the values of its input sample are taken in: with e_0 =
        sequence[t·factor] (the value L places back) and e_i =
        sequence[t·factor + L − i] for i ≥ 1 (i places back), it is Σ over
        i = 0..L − 1 of taps[i]·e_i in ascending i. `sequence` must be readable
        up to ChainWorkspace::lanes·factor values past its end; `output`
        takes whole groups of groupSize<width>. */
    template <int factor, int width>
    [[gnu::always_inline]] inline void downsample (const double* taps, const double* sequence, int count, double* output) noexcept
    {
        constexpr int order = oversamplingOrder (factor);
        constexpr int length = downsamplerLength (factor);
        constexpr int group = groupSize<width>;
        constexpr int phaseLength = order / factor + ChainWorkspace::chunkSize + group + 1;

        // Split the sequence into its factor phases, so that the values the
        // neighbouring outputs meet lie next to each other.
        alignas (16) double phases[static_cast<std::size_t> (factor)][static_cast<std::size_t> (phaseLength)];
        const auto used = order / factor + 1 + ((count + group - 1) / group) * group;

        for (int k = 0; k < used; ++k)
            for (int r = 0; r < factor; ++r)
                phases[r][k] = sequence[k * factor + r];

        using Lanes = DoubleLanes<width>;
        using Vector = typename Lanes::Vector;
        constexpr int vectors = group / width;

        for (int t0 = 0; t0 < count; t0 += group)
        {
            Vector acc[static_cast<std::size_t> (vectors)];

            for (int v = 0; v < vectors; ++v)
                acc[v] = taps[0] * Lanes::load (phases[0] + t0 + v * width);

            // Tap i meets the value d = L − i places after e_0's, which lies
            // in phase d mod factor, d / factor places on. Ascending i is
            // descending d: from d = order (phase 0, 32 places on) down to 1.
            const auto accumulate = [&] (int d)
            {
                const auto tap = Lanes::broadcast (taps[length - d]);
                const auto* x = phases[d % factor] + t0 + d / factor;

                for (int v = 0; v < vectors; ++v)
                    acc[v] += tap * Lanes::load (x + v * width);
            };

            accumulate (order);

            for (int step = order / factor - 1; step > 0; --step)
                for (int r = factor - 1; r >= 0; --r)
                    accumulate (step * factor + r);

            for (int r = factor - 1; r >= 1; --r)
                accumulate (r);

            for (int v = 0; v < vectors; ++v)
                Lanes::store (output + t0 + v * width, acc[v]);
        }
    }

    // The same filters over a pair of channels as (first, second) units:
    // a vector holds width / 2 neighbouring units. Each unit sequence comes
    // twice, `units[0]` and `units[1]` one unit on (units[1][j] = units[0][j + 1]),
    // and each read takes the copy in which it starts on a whole vector: a
    // four-lane read across a cache line costs a second read, and these
    // loops are bound by their reads.

    template <int width>
    constexpr int unitsPerVector = width / 2;

    /** Whether a vector holds two units, and so reads need the copy one unit on. */
    template <int width>
    constexpr bool readsShiftedCopies = unitsPerVector<width> > 1;

    /** Units computed side by side: eight vectors. */
    template <int width>
    constexpr int pairGroupSize = 8 * unitsPerVector<width>;

    /** The unit at `j` of a doubled sequence, read from the copy where it
        starts a whole vector. */
    template <int width, std::size_t length>
    [[gnu::always_inline]] inline const double* alignedUnit (const double (*units)[length][2], int j) noexcept
    {
        if constexpr (readsShiftedCopies<width>)
            return (j & 1) != 0 ? units[1][j - 1] : units[0][j];
        else
            return units[0][j];
    }

    /** upsample over a channel pair: `units` holds the 32 input units before
        the chunk, then its `count`, in both copies; output[p][t] takes the
        sum times `gain`. */
    template <int factor, int width, std::size_t inputLength, std::size_t outputLength>
    [[gnu::always_inline]] inline void upsamplePair (const double (&taps)[maxOversamplingFactor][upsamplerTapsPerPhase],
                                                     const double (*units)[inputLength][2], int count,
                                                     double (*output)[outputLength][2], double gain) noexcept
    {
        using Lanes = DoubleLanes<width>;
        using Vector = typename Lanes::Vector;
        constexpr int step = unitsPerVector<width>;
        constexpr int group = pairGroupSize<width>;
        constexpr int vectors = group / step;
        constexpr int history = upsamplerTapsPerPhase - 1;

        for (int t0 = 0; t0 < count; t0 += group)
        {
            for (int p = 0; p < factor; ++p)
            {
                const auto* phase = taps[p];
                Vector acc[static_cast<std::size_t> (vectors)];
                const auto* first = alignedUnit<width> (units, history + t0);

                for (int v = 0; v < vectors; ++v)
                    acc[v] = phase[0] * Lanes::load (first + v * width);

                for (int i = 1; i < upsamplerTapsPerPhase; ++i)
                {
                    const auto tap = Lanes::broadcast (phase[i]);
                    const auto* x = alignedUnit<width> (units, history + t0 - i);

                    for (int v = 0; v < vectors; ++v)
                        acc[v] += tap * Lanes::load (x + v * width);
                }

                for (int v = 0; v < vectors; ++v)
                    Lanes::store (output[p][t0 + v * step], acc[v] * gain);
            }
        }
    }

    /** Where tap i of downsamplePair reads, in doubles from the first unit
        of its phases for output 0: the unit i places back, in the copy in
        which it starts a whole vector. */
    template <int factor, int width, std::size_t phaseLength>
    struct PairDownsamplerReads
    {
        static constexpr int length = downsamplerLength (factor);
        static constexpr int phaseDoubles = 2 * 2 * static_cast<int> (phaseLength);
        static constexpr int copyDoubles = 2 * static_cast<int> (phaseLength);

        int offsets[static_cast<std::size_t> (length)] {};

        constexpr PairDownsamplerReads()
        {
            // Tap 0 meets e_0, unit 0 of phase 0; tap i ≥ 1 the value
            // d = L − i places on: phase d mod factor, d / factor units on.
            for (int i = 1; i < length; ++i)
            {
                const auto d = length - i;
                const auto phase = d % factor, unit = d / factor;
                const auto odd = readsShiftedCopies<width> && unit % 2 != 0;
                offsets[i] = phase * phaseDoubles + (odd ? copyDoubles + 2 * (unit - 1) : 2 * unit);
            }
        }
    };

    /** Where unit n of the sequence lies in the phases downsamplePair reads,
        in doubles from the first phase's first unit; its place in the copy
        one unit on lies `copyOffset` further. A unit n < factor has no place
        there: that store lands in its phase's last unit, which is spare. */
    template <int factor, std::size_t phaseLength>
    struct PairPhasePlaces
    {
        static constexpr int length = downsamplerLength (factor) + factor * ChainWorkspace::chunkSize;
        static constexpr int copyOffset = 2 * static_cast<int> (phaseLength) - 2;

        int offsets[static_cast<std::size_t> (length)] {};

        constexpr PairPhasePlaces()
        {
            for (int n = 0; n < length; ++n)
                offsets[n] = n % factor * 2 * 2 * static_cast<int> (phaseLength) + 2 * (n / factor);
        }
    };

    template <int factor, std::size_t phaseLength>
    inline constexpr PairPhasePlaces<factor, phaseLength> pairPhasePlaces {};

    /** Puts unit n of the sequence into the phases downsamplePair reads with
        `width` lanes, and with four also into the copy one unit on. */
    template <int factor, int width, std::size_t phaseLength>
    [[gnu::always_inline]] inline void placePairUnit (double (*phases)[2][phaseLength][2], int n,
                                                      typename DoubleLanes<2>::Vector unit) noexcept
    {
        using Places = PairPhasePlaces<factor, phaseLength>;
        auto* place = &phases[0][0][0][0] + pairPhasePlaces<factor, phaseLength>.offsets[n];
        DoubleLanes<2>::store (place, unit);

        if constexpr (readsShiftedCopies<width>)
            DoubleLanes<2>::store (place + Places::copyOffset, unit);
    }

    /** Units per phase of the down-sampler's history: the L values before a
        chunk, n = 0..L − 1, of which phase r holds those with n mod factor = r. */
    template <int factor>
    constexpr int pairHistoryUnits (int phase) noexcept
    {
        return (downsamplerLength (factor) - phase + factor - 1) / factor;
    }

    /** After a chunk of `count` input samples, moves the units its successor
        needs as history, n = count·factor.. , to n − count·factor in the
        phases' first copy. */
    template <int factor, std::size_t phaseLength>
    [[gnu::always_inline]] inline void keepPairHistory (double (*phases)[2][phaseLength][2], int count) noexcept
    {
        // The ranges overlap when the chunk is shorter than the history;
        // std::copy allows that with the destination first.
        for (int r = 0; r < factor; ++r)
        {
            const auto* first = &phases[r][0][count][0];
            std::copy (first, first + 2 * pairHistoryUnits<factor> (r), &phases[r][0][0][0]);
        }
    }

    /** Writes the history's units into the copy one unit on, from the first
        copy: only the four-lane form reads that copy, and only it writes the
        chunk's units there, so it renews the history's before each chunk. */
    template <int factor, std::size_t phaseLength>
    [[gnu::always_inline]] inline void copyPairHistoryOneUnitOn (double (*phases)[2][phaseLength][2]) noexcept
    {
        for (int r = 0; r < factor; ++r)
            std::copy_n (&phases[r][0][1][0], 2 * (pairHistoryUnits<factor> (r) - 1), &phases[r][1][0][0]);
    }

    /** downsample over a channel pair: phases[r] holds the sequence's units
        n = m·factor + r at m, in both copies; output[t] takes unit t. */
    template <int factor, int width, std::size_t phaseLength>
    [[gnu::always_inline]] inline void downsamplePair (const double* taps, const double (*phases)[2][phaseLength][2], int count,
                                                       double (*output)[2]) noexcept
    {
        constexpr int length = downsamplerLength (factor);
        static constexpr PairDownsamplerReads<factor, width, phaseLength> reads;
        using Lanes = DoubleLanes<width>;
        using Vector = typename Lanes::Vector;
        constexpr int step = unitsPerVector<width>;
        constexpr int group = pairGroupSize<width>;
        constexpr int vectors = group / step;
        const auto* first = &phases[0][0][0][0];

        for (int t0 = 0; t0 < count; t0 += group)
        {
            Vector acc[static_cast<std::size_t> (vectors)];
            const auto* origin = first + 2 * t0;

            for (int v = 0; v < vectors; ++v)
                acc[v] = taps[0] * Lanes::load (origin + v * width);

            for (int i = 1; i < length; ++i)
            {
                const auto tap = Lanes::broadcast (taps[i]);
                const auto* x = origin + reads.offsets[i];

                for (int v = 0; v < vectors; ++v)
                    acc[v] += tap * Lanes::load (x + v * width);
            }

            for (int v = 0; v < vectors; ++v)
                Lanes::store (output[t0 + v * step], acc[v]);
        }
    }
} // namespace OversamplingKernels

} // namespace QVO
