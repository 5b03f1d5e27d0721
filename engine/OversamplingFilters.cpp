#include "OversamplingFilters.h"
#include "PortableMath.h"

#include <cmath>

namespace QVO
{
namespace
{
    using PortableMath::pi;

    // 72 dB side lobes: r = 10^(72/20).
    constexpr double acoshOfSideLobeRatio = 8.982453499564576;     // acosh (r)
    constexpr double twoOverSideLobeRatio = 0.0005023772863019159; // 2 / r

    // 0.95·π: the pass band ends 5 % below the input's Nyquist frequency.
    constexpr double cutOffTimesFactor = 2.9845130209103035;

    constexpr double sincThreshold = 2.220446049250313e-16;

    double sinc (double u) noexcept
    {
        return std::abs (u) > sincThreshold ? PortableMath::sin (u) / u : 1.0;
    }

    // The Chebyshev polynomial of degree n at x, for x ≥ 0.
    double chebyshev (int n, double x) noexcept
    {
        if (std::abs (x) <= 1.0)
            return PortableMath::cos (n * PortableMath::acos (x));

        return PortableMath::cosh (n * PortableMath::log (x + std::sqrt (x * x - 1.0)));
    }
} // namespace

OversamplingPrototype dolphChebyshevWindow (int order)
{
    // The window as a cosine series of the Chebyshev polynomial sampled on
    // the unit circle: w[n] ∝ 1 + (2/r)·Σ T_N(x0·cos (kπ/L))·cos (2πk(n − m)/L).
    const auto length = order + 1;
    const auto centre = order / 2;
    const auto x0 = PortableMath::cosh (acoshOfSideLobeRatio / order);

    std::array<double, maxOversamplingOrder / 2 + 1> terms {};
    double sumOfTerms = 0.0;

    for (int k = 1; k <= order / 2; ++k)
    {
        terms[static_cast<size_t> (k)] = chebyshev (order, x0 * PortableMath::cos (k * pi / length));
        sumOfTerms += terms[static_cast<size_t> (k)];
    }

    OversamplingPrototype window {};

    for (int n = 0; n <= order; ++n)
    {
        double series = 0.0;

        for (int k = 1; k <= order / 2; ++k)
            series += terms[static_cast<size_t> (k)] * PortableMath::cos (k * 2.0 * pi * (n - centre) / length);

        window[static_cast<size_t> (n)] = (1.0 + twoOverSideLobeRatio * series) / (1.0 + twoOverSideLobeRatio * sumOfTerms);
    }

    return window;
}

OversamplingPrototype oversamplingLowPass (int factor)
{
    const auto order = oversamplingOrder (factor);
    const auto cutOff = factor == 1 ? pi : cutOffTimesFactor / factor;
    const auto window = dolphChebyshevWindow (order);

    OversamplingPrototype taps {};

    for (int n = 0; n <= order; ++n)
        taps[static_cast<size_t> (n)] = cutOff / pi * sinc ((n - order / 2) * cutOff) * window[static_cast<size_t> (n)];

    return taps;
}

} // namespace QVO
