#pragma once

#include "ChainWorkspace.h"

namespace QVO
{
/** The running parts of the oversampling filters, over linear buffers.

    Each output is one dot product summed in ascending tap order, exactly as a
    single accumulator would; the speed comes from computing `lanes`
    neighbouring outputs side by side, which the compiler vectorises without
    reassociating anything. So the results do not depend on the instruction
    set or the vector width.
*/
namespace OversamplingKernels
{
    constexpr int lanes = ChainWorkspace::lanes;
    constexpr int tapsPerPhase = 33;

    /** Up-samples `count` input samples by `factor`.
        `input` points at the first new sample; input[-32..-1] are the 32
        before it, and input[count..] must be readable up to the next multiple
        of `lanes`. output[p][t] = Σ over i = 0..32 of taps[p][i]·input[t − i]:
        the value at oversampled time t·factor + p. Writes whole groups of
        `lanes` outputs per phase. */
    template <int factor, int outputStride>
    inline void upsample (const double (&taps)[4][tapsPerPhase], const double* input, int count,
                          double (*output)[outputStride]) noexcept
    {
        for (int t0 = 0; t0 < count; t0 += lanes)
        {
            for (int p = 0; p < factor; ++p)
            {
                const auto* phase = taps[p];
                double acc[lanes];

                for (int k = 0; k < lanes; ++k)
                    acc[k] = phase[0] * input[t0 + k];

                for (int i = 1; i < tapsPerPhase; ++i)
                {
                    const auto tap = phase[i];
                    const auto* x = input + t0 - i;

                    for (int k = 0; k < lanes; ++k)
                        acc[k] += tap * x[k];
                }

                for (int k = 0; k < lanes; ++k)
                    output[p][t0 + k] = acc[k];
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
        up to `lanes`·factor values past its end; `output` takes whole groups
        of `lanes`. */
    template <int factor>
    inline void downsample (const double* taps, const double* sequence, int count, double* output) noexcept
    {
        constexpr int order = 32 * factor;
        constexpr int length = order + 1;
        constexpr int phaseLength = order / factor + ChainWorkspace::chunkSize + lanes + 1;

        // Split the sequence into its factor phases, so that the values the
        // neighbouring outputs meet lie next to each other.
        alignas (16) double phases[factor][phaseLength];
        const auto used = length + ((count + lanes - 1) / lanes) * lanes * factor;

        for (int n = 0; n < used; ++n)
            phases[n % factor][n / factor] = sequence[n];

        for (int t0 = 0; t0 < count; t0 += lanes)
        {
            double acc[lanes];

            for (int k = 0; k < lanes; ++k)
                acc[k] = taps[0] * phases[0][t0 + k];

            // Tap i meets the value d = L − i places after e_0's.
            for (int i = 1; i < length; ++i)
            {
                const auto d = length - i;
                const auto tap = taps[i];
                const auto* x = phases[d % factor] + t0 + d / factor;

                for (int k = 0; k < lanes; ++k)
                    acc[k] += tap * x[k];
            }

            for (int k = 0; k < lanes; ++k)
                output[t0 + k] = acc[k];
        }
    }
} // namespace OversamplingKernels

} // namespace QVO
