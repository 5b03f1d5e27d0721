#pragma once

#include <array>

namespace QVO
{
/** The largest oversampling factor (below 50 kHz). */
constexpr int maxOversamplingFactor = 4;

/** The order of the oversampling filters at a factor: 32 input samples of
    delay, 32·factor oversampled ones. */
constexpr int oversamplingOrder (int factor) noexcept
{
    return 32 * factor;
}

/** The order at the largest factor: 129 taps. */
constexpr int maxOversamplingOrder = oversamplingOrder (maxOversamplingFactor);

/** Taps of each phase of the up-sampler, at every factor: the order over the
    factor, plus one. */
constexpr int upsamplerTapsPerPhase = oversamplingOrder (1) + 1;

/** Taps of the down-sampler at a factor, and the oversampled values its
    history holds: the order plus one. */
constexpr int downsamplerLength (int factor) noexcept
{
    return oversamplingOrder (factor) + 1;
}

/** Taps or window values 0..order of one oversampling filter; the entries
    above the order are 0. */
using OversamplingPrototype = std::array<double, maxOversamplingOrder + 1>;

/** Dolph-Chebyshev window of length order + 1 with 72 dB side-lobe
    attenuation, normalised to 1 at its centre. `order` is even, 2..128. */
OversamplingPrototype dolphChebyshevWindow (int order);

/** Linear-phase windowed-sinc low-pass of order 32·factor for factor 1, 2 or
    4, centred at 16·factor: cut-off π per oversampled sample at factor 1
    (a pure delay), 0.95·π / factor otherwise, unit gain at DC. */
OversamplingPrototype oversamplingLowPass (int factor);

} // namespace QVO
