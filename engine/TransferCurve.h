#pragma once

#include <emmintrin.h>

namespace QVO
{
/** One output-stage transfer curve: 2048 values over the table positions
    0..2047, read with linear interpolation. A stage maps its input x to the
    table's input u = x·inputScale + 0.5, so 0 sits at the centre. */
struct TransferCurve
{
    static constexpr int numValues = 2048;

    double inputScale;
    double values[numValues];

    /** The curve at u (0..1 spans the table): positions beyond either end
        hold the end values. A u that is not a number counts as a stage input
        of 0 and reads the table's centre, so that no input ever indexes
        outside the table. */
    double lookUp (double u) const noexcept
    {
        constexpr double lastPosition = numValues - 1;
        constexpr double centre = 0.5;

        // Both steps compile without branches: a conditional move, then
        // SSE2's minimum and maximum. Without NaNs left, the clamp gives the
        // same positions as clamping u to 0..1 first.
        const auto number = u == u ? u : centre;
        const auto scaled = _mm_set_sd (lastPosition * number);
        const auto upper = _mm_min_sd (_mm_set_sd (lastPosition), scaled);
        const auto position = _mm_cvtsd_f64 (_mm_max_sd (upper, _mm_setzero_pd()));

        const auto i = static_cast<int> (position);
        const auto j = i + 1 < numValues ? i + 1 : numValues - 1;
        const auto fraction = position - i;
        return values[i] + (values[j] - values[i]) * fraction;
    }
};

/** Stage 1 of the output stage (input scale 1/18), falling from 320 to 1.96. */
extern const TransferCurve transferCurve1;

/** Stage 2 (input scale 1/18), falling from 320 to 4.76. */
extern const TransferCurve transferCurve2;

/** Stage 3 (input scale 1/640), 0 up to position 342, rising to 297. */
extern const TransferCurve transferCurve3;

} // namespace QVO
