#pragma once

#include <array>

namespace QVO
{
/** The order of the oversampling filters at the largest factor (4): 32 input
    samples of delay, 129 taps. */
constexpr int maxOversamplingOrder = 128;

/** Taps or window values 0..order of one oversampling filter; the entries
    above the order are 0. */
using OversamplingPrototype = std::array<double, maxOversamplingOrder + 1>;

/** The order of the oversampling filters at a factor: 32 input samples of
    delay, 32·factor oversampled ones. */
constexpr int oversamplingOrder (int factor) noexcept { return 32 * factor; }

/** Dolph-Chebyshev window of length order + 1 with 72 dB side-lobe
    attenuation, normalised to 1 at its centre. `order` is even, 2..128. */
OversamplingPrototype dolphChebyshevWindow (int order);

/** Linear-phase windowed-sinc low-pass of order 32·factor for factor 1, 2 or
    4, centred at 16·factor: cut-off π per oversampled sample at factor 1
    (a pure delay), 0.95·π / factor otherwise, unit gain at DC. */
OversamplingPrototype oversamplingLowPass (int factor);

} // namespace QVO
