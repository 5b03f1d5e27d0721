/*
 * Turns fixed analog corner frequencies into digital coefficients for a given oversampled rate.
 * Both designs prewarp their corners through one shared helper, build first-order factors from its
 * cosine and sine, and pack them into a second-order section. Nothing is kept between calls, so a
 * new rate needs a new design.
 */
#include "FixedSections.h"
#include "PortableMath.h"

#include <cmath>

namespace QVO
{
namespace
{
    constexpr double bandLimitHighPassRadiansPerSecond = 44.563279857397504; // fc 7.0925 Hz
    constexpr double bandLimitLowPassRadiansPerSecond = 303030.30303030304;  // fc 48228.77 Hz
    constexpr double dcBlockerRadiansPerSecond = 10.000000000000002;         // fc 1.5915 Hz

    // Coefficients of (c0 + c1·z⁻¹) / (1 + a·z⁻¹).
    struct FirstOrder
    {
        double c0, c1, a;
    };

    // Bilinear transform with the corner pre-warped: tan(ω/2) = s / (1 + c).
    // Corners at or above 0.995 of Nyquist are pulled down to it.
    void warp (double radiansPerSecond, double oversampledRate, double& c, double& s, double& d) noexcept
    {
        const auto nyquistLimitHz = 0.995 * oversampledRate * 0.5;
        const auto cornerHz = radiansPerSecond / PortableMath::twoPi;
        // At ω = π the divisor d would vanish, so ω stops at 0.995·π. At 44100 Hz the limit is
        // 21939.75 Hz and replaces the 48228.77 Hz corner; at 192 kHz it is 95520 Hz and the
        // corner stands.
        const auto omega =
            (cornerHz < nyquistLimitHz ? radiansPerSecond : PortableMath::twoPi * nyquistLimitHz) / oversampledRate;
        c = PortableMath::cos (omega);
        s = PortableMath::sin (omega);
        d = 1.0 + c + s;
    }

    FirstOrder highPass (double radiansPerSecond, double oversampledRate) noexcept
    {
        double c, s, d;
        warp (radiansPerSecond, oversampledRate, c, s, d);
        // c1 = −c0 puts a zero at z = 1, so a constant input decays to nothing.
        return { (1.0 + c) / d, -(1.0 + c) / d, (s - 1.0 - c) / d };
    }

    FirstOrder lowPass (double radiansPerSecond, double oversampledRate) noexcept
    {
        double c, s, d;
        warp (radiansPerSecond, oversampledRate, c, s, d);
        // The gain at DC is exactly 1, since 2·s/d equals 1 + a.
        return { s / d, s / d, (s - 1.0 - c) / d };
    }
} // namespace

BiquadCoefficients designBandLimitSection (double oversampledRate) noexcept
{
    const auto h = highPass (bandLimitHighPassRadiansPerSecond, oversampledRate);
    const auto l = lowPass (bandLimitLowPassRadiansPerSecond, oversampledRate);

    BiquadCoefficients section;
    // Multiplies out the two first-order factors, numerators into b and denominators into a, so
    // one section does the work of two.
    section.b0 = h.c0 * l.c0;
    section.b1 = h.c0 * l.c1 + h.c1 * l.c0;
    section.a1 = h.a + l.a;
    section.b2 = h.c1 * l.c1;
    section.a2 = h.a * l.a;
    return section;
}

BiquadCoefficients designDcBlocker (double oversampledRate) noexcept
{
    const auto h = highPass (dcBlockerRadiansPerSecond, oversampledRate);

    BiquadCoefficients section;
    section.b0 = h.c0;
    section.b1 = h.c1;
    section.a1 = h.a;
    return section;
}

} // namespace QVO
