#pragma once

#include "ChainWorkspace.h"
#include "DoubleLanes.h"
#include "OversamplingFilters.h"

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
} // namespace OversamplingKernels

} // namespace QVO
