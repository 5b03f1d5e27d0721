#pragma once

#include "BiquadCoefficients.h"

namespace QVO
{
/** The band-limit section between output stages 1 and 2: a first-order
    high-pass at 7.09 Hz times a first-order low-pass at 48.2 kHz (pulled down
    to 0.995 of the oversampled Nyquist frequency where that is lower). */
BiquadCoefficients designBandLimitSection (double oversampledRate) noexcept;

/** The first-order DC blocker after output stage 3: a high-pass at 1.59 Hz,
    with b2 = a2 = 0. */
BiquadCoefficients designDcBlocker (double oversampledRate) noexcept;

} // namespace QVO
