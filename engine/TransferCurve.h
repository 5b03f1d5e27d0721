#pragma once

namespace QVO
{
/** One output-stage transfer curve: 2048 values over the table positions
    0..2047, read with linear interpolation. A stage maps its input x to the
    table's input u = x·inputScale + 0.5, so 0 sits at the centre. */
struct TransferCurve
{
    static constexpr int numValues = 2048;
    static constexpr double lastPosition = numValues - 1;

    double inputScale;

    /** Each table position's value beside its step, values[i + 1] − values[i]
        as the lookup would compute it (0 at the last index): generated
        together, so that a lookup reads one pair in one load and tests no
        end. */
    alignas (16) double pairs[numValues][2];

    double value (int i) const noexcept { return pairs[i][0]; }
    double step (int i) const noexcept { return pairs[i][1]; }
};

/** Stage 1 of the output stage (input scale 1/18), falling from 320 to 1.96. */
extern const TransferCurve transferCurve1;

/** Stage 2 (input scale 1/18), falling from 320 to 4.76. */
extern const TransferCurve transferCurve2;

/** Stage 3 (input scale 1/640), 0 up to position 342, rising to 297. */
extern const TransferCurve transferCurve3;

} // namespace QVO
