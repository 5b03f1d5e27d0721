#include "CircuitFilterDesign.h"
#include "PortableMath.h"

#include "PolynomialRoots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace QVO
{
namespace
{
    using RootList = std::vector<std::complex<double>>;
    using Polynomial = std::array<double, 7>; // coefficients of s^0 .. s^6

    // Component tables by selector row: inductances in henry, capacitances in farad.
    constexpr double lowInductance[] { 0.52, 0.42, 0.28, 0.235, 0.115 };
    constexpr double lowCapacitance[] { 1.2e-6, 6.8e-7, 3.6e-7, 2.2e-7, 2.2e-7 };
    constexpr double midInductance[] { 0.42, 0.277, 0.145, 0.145, 0.115, 0.061, 0.042, 0.042, 0.042, 0.042, 0.042 };
    constexpr double midCapacitance[] { 1.515e-6, 1e-6, 6.8e-7, 3.6e-7, 2.2e-7, 2e-7, 1.5e-7, 6.8e-8, 3.8e-8, 2.4e-8, 1.2e-8 };
    constexpr double highInductance[] { 0.74, 0.74, 0.74, 0.477, 0.477 };
    constexpr double highCapacitance[] { 1.6e-8, 8.5e-9, 3.8e-9, 3.3e-9, 2.1e-9 };

    // Potentiometer fraction t at the taper positions 0 .. 10.
    constexpr double midCutTaper[] { 0.001, 0.011, 0.035, 0.068, 0.101, 0.143, 0.258, 0.479, 0.703, 0.909, 1.0 };

    constexpr double lowBoostOhms = 2500.0;
    constexpr double highBoostOhms = 10000.0;
    constexpr double midCutOhms = 2500.0;
    constexpr double midSeriesOhms = 270.0;

    constexpr double numeratorScale = 12750000000.0; // K
    // Denominator weights κX, by the set X of bands whose coupling term enters.
    constexpr double weightNone = 207541000000.0;
    constexpr double weightLow = -64326000.0;
    constexpr double weightMid = 25881400.0;
    constexpr double weightHigh = -13035000.0;
    constexpr double weightLowMid = -9120.4;
    constexpr double weightLowHigh = 4010.0;
    constexpr double weightMidHigh = -1714.0;
    constexpr double weightLowMidHigh = 0.604;

    constexpr double maxPrewarpHz = 1000.0;

    // The least damping ratio −Re z / |z| a root may have. A branch with no
    // series resistance (its amount at 0) is lossless: its roots lie on the
    // jω axis in both N and D and cancel, but the solver puts them up to
    // about 2e-14·|z| either side of the axis, where a pole would grow. With
    // this floor both the pole and its zero sit just left of the axis and
    // still cancel; every lossy branch is far more damped (3e-5 at an amount
    // of 1e-4), so nothing else moves. A pole at |z| rad/s then lies about
    // 2e-6·|z| / c inside the unit circle (c ≈ 2·fo, the bilinear constant):
    // 6.6e-9 for the lowest resonance, 201 Hz, at fo = 192 kHz.
    constexpr double minimumDamping = 1e-6;

    /** One band: branch p(s) = 1 + alpha·s + beta·s², coupling σ(s) = gamma·s. */
    struct Band
    {
        double alpha; // R·C, series resistance times capacitance
        double beta;  // L·C
        double gamma; // ρ²·C, coupling resistance squared times capacitance
    };

    struct NetworkPolynomials
    {
        Polynomial numerator;
        Polynomial denominator;
    };

    /** b2·s² + b1·s + b0 of one analog section. */
    struct Quadratic
    {
        double s2, s1, s0;
    };

    // Truncation toward zero, clamped into the table; NaN selects row 0.
    template <size_t numRows>
    int tableRow (float selector, const double (&)[numRows]) noexcept
    {
        constexpr auto lastRow = static_cast<int> (numRows) - 1;

        if (! (selector > 0.0f))
            return 0;

        if (selector >= static_cast<float> (lastRow))
            return lastRow;

        return static_cast<int> (selector);
    }

    Band makeBand (double inductance, double capacitance, double seriesOhms, double couplingOhms) noexcept
    {
        return { seriesOhms * capacitance, inductance * capacitance, couplingOhms * couplingOhms * capacitance };
    }

    // N = K·pl·pm·ph; D = Σ over the band sets X of κX·Π(σ in X)·Π(p not in X).
    NetworkPolynomials networkPolynomials (const Band& low, const Band& mid, const Band& high) noexcept
    {
        const auto al = low.alpha, am = mid.alpha, ah = high.alpha;
        const auto bl = low.beta, bm = mid.beta, bh = high.beta;
        const auto gl = low.gamma, gm = mid.gamma, gh = high.gamma;

        // pl·pm·ph
        const Polynomial e { 1.0,
                             al + am + ah,
                             bl + bm + bh + al * am + al * ah + am * ah,
                             al * am * ah + al * (bm + bh) + am * (bl + bh) + ah * (bl + bm),
                             bl * bm + bl * bh + bm * bh + al * am * bh + al * ah * bm + am * ah * bl,
                             al * bm * bh + am * bl * bh + ah * bl * bm,
                             bl * bm * bh };

        NetworkPolynomials result;

        for (size_t k = 0; k < e.size(); ++k)
            result.numerator[k] = numeratorScale * e[k];

        auto& d = result.denominator;
        d[0] = weightNone;
        d[1] = weightNone * e[1] + weightLow * gl + weightMid * gm + weightHigh * gh;
        d[2] = weightNone * e[2] + weightLow * gl * (am + ah) + weightMid * gm * (al + ah) + weightHigh * gh * (al + am)
               + weightLowMid * gl * gm + weightLowHigh * gl * gh + weightMidHigh * gm * gh;
        d[3] = weightNone * e[3] + weightLow * gl * (am * ah + bm + bh) + weightMid * gm * (al * ah + bl + bh)
               + weightHigh * gh * (al * am + bl + bm) + weightLowMid * gl * gm * ah + weightLowHigh * gl * gh * am
               + weightMidHigh * gm * gh * al + weightLowMidHigh * gl * gm * gh;
        d[4] = weightNone * e[4] + weightLow * gl * (am * bh + ah * bm) + weightMid * gm * (al * bh + ah * bl)
               + weightHigh * gh * (al * bm + am * bl) + weightLowMid * gl * gm * bh + weightLowHigh * gl * gh * bm
               + weightMidHigh * gm * gh * bl;
        d[5] = weightNone * e[5] + weightLow * gl * bm * bh + weightMid * gm * bl * bh + weightHigh * gh * bl * bm;
        d[6] = weightNone * e[6];
        return result;
    }

    // Complex roots first, each with the root after it in order of magnitude
    // (its conjugate), then the real roots in order of magnitude. A complex
    // root at the very end goes alone, and a root taken as a partner is not
    // listed again, so the list keeps its length.
    RootList orderForSections (const RootList& roots)
    {
        RootList sorted (roots);
        sortRootsByMagnitude (sorted.data(), sorted.data() + sorted.size());

        RootList ordered;
        RootList realRoots;

        for (size_t i = 0; i < sorted.size(); ++i)
        {
            if (sorted[i].imag() == 0.0)
            {
                realRoots.push_back (sorted[i]);
                continue;
            }

            ordered.push_back (sorted[i]);

            if (i + 1 < sorted.size())
            {
                ++i;
                ordered.push_back (sorted[i]);
            }
        }

        ordered.insert (ordered.end(), realRoots.begin(), realRoots.end());
        return ordered;
    }

    // The root mirrored into the left half-plane and kept at least
    // minimumDamping from the axis; a conjugate pair stays a pair and a real
    // root stays real.
    std::complex<double> damped (const std::complex<double>& z) noexcept
    {
        const auto leastDistance = minimumDamping * std::sqrt (z.real() * z.real() + z.imag() * z.imag());
        return { -std::max (std::fabs (z.real()), leastDistance), z.imag() };
    }

    // gain·(s − z1)·(s − z2) from places 2k and 2k + 1, a first-order factor
    // from place 2k alone, or the constant gain.
    Quadratic sectionFactor (const RootList& sectionOrder, size_t section, double gain) noexcept
    {
        const auto place = 2 * section;

        if (place + 1 < sectionOrder.size())
        {
            const auto z1 = damped (sectionOrder[place]);
            const auto z2 = damped (sectionOrder[place + 1]);
            return { gain, -gain * (z1.real() + z2.real()), gain * (z1.real() * z2.real() - z1.imag() * z2.imag()) };
        }

        if (place < sectionOrder.size())
            return { 0.0, gain, -gain * damped (sectionOrder[place]).real() };

        return { 0.0, 0.0, gain };
    }

    // s = c·(1 − z⁻¹) / (1 + z⁻¹), each section normalised to a0 = 1.
    BiquadCoefficients bilinearTransform (const Quadratic& num, const Quadratic& den, double c) noexcept
    {
        const auto cc = c * c;
        BiquadCoefficients section;

        if (num.s2 != 0.0 || den.s2 != 0.0)
        {
            const auto n = den.s2 * cc + den.s1 * c + den.s0;
            section.b0 = (num.s2 * cc + num.s1 * c + num.s0) / n;
            section.b1 = 2.0 * (num.s0 - num.s2 * cc) / n;
            section.a1 = 2.0 * (den.s0 - den.s2 * cc) / n;
            section.b2 = (num.s2 * cc - num.s1 * c + num.s0) / n;
            section.a2 = (den.s2 * cc - den.s1 * c + den.s0) / n;
        }
        else if (num.s1 != 0.0 || den.s1 != 0.0)
        {
            const auto n = den.s1 * c + den.s0;
            section.b0 = (num.s1 * c + num.s0) / n;
            section.b1 = (num.s0 - num.s1 * c) / n;
            section.a1 = (den.s0 - den.s1 * c) / n;
        }
        else
        {
            section.b0 = num.s0 / den.s0;
        }

        return section;
    }
} // namespace

MidCutTaperPoint taperMidCut (float midCut) noexcept
{
    const auto x = 1.0 - static_cast<double> (midCut);
    const auto position = x > 1.0 ? 10.0 : (x < 0.0 ? 0.0 : 10.0 * x);

    // A NaN position reads the taper's first point rather than outside it.
    const auto i = position > 0.0 ? static_cast<int> (position) : 0;
    const auto j = std::min (i, 9) + 1;
    const auto f = position - i;
    return { position, midCutTaper[i] + (midCutTaper[j] - midCutTaper[i]) * f };
}

CircuitFilterDesign computeCircuitFilterDesign (const CircuitFilterSettings& settings)
{
    const auto il = tableRow (settings.lowFreq, lowInductance);
    const auto im = tableRow (settings.midFreq, midInductance);
    const auto ih = tableRow (settings.hiFreq, highInductance);
    const auto u = static_cast<double> (settings.lowBoost);
    const auto v = static_cast<double> (settings.hiBoost);
    const auto t = taperMidCut (settings.midCut).fraction;

    // 2500·t·(1 − t) is the mid-cut potentiometer's two parts in parallel.
    const auto low = makeBand (lowInductance[il], lowCapacitance[il], lowBoostOhms * u, lowBoostOhms * u);
    const auto mid =
        makeBand (midInductance[im], midCapacitance[im], midSeriesOhms + midCutOhms * t * (1.0 - t), midCutOhms * (1.0 - t));
    const auto high = makeBand (highInductance[ih], highCapacitance[ih], highBoostOhms * v, highBoostOhms * v);

    const auto polynomials = networkPolynomials (low, mid, high);
    const auto& numerator = polynomials.numerator;
    const auto& denominator = polynomials.denominator;

    RootList numeratorRoots;
    RootList denominatorRoots;
    const auto numeratorReciprocal = findPolynomialRoots (numerator.data(), numerator.data() + numerator.size(), numeratorRoots);
    const auto denominatorReciprocal =
        findPolynomialRoots (denominator.data(), denominator.data() + denominator.size(), denominatorRoots);

    const auto numeratorOrder = orderForSections (numeratorRoots);
    const auto denominatorOrder = orderForSections (denominatorRoots);

    CircuitFilterDesign design;
    const auto numRoots = std::max (numeratorOrder.size(), denominatorOrder.size());
    design.numSections = std::min (static_cast<int> ((numRoots + 1) / 2), CoefficientSet::numSections);

    if (design.numSections == 0)
        return design;

    // The ratio of the leading coefficients, spread evenly over the sections.
    const auto sectionGain = PortableMath::pow (denominatorReciprocal / numeratorReciprocal, 1.0 / design.numSections);

    // Pre-warped so that the analog f0 lands exactly on the digital f0.
    const auto oversampledRate = settings.sampleRate * settings.oversamplingFactor;
    const auto prewarpHz = std::min (maxPrewarpHz, 0.995 * oversampledRate * 0.5);
    const auto c = PortableMath::twoPi * prewarpHz / PortableMath::tan (PortableMath::pi * prewarpHz / oversampledRate);

    for (size_t k = 0; k < static_cast<size_t> (design.numSections); ++k)
        design.coefficients.sections[k] =
            bilinearTransform (sectionFactor (numeratorOrder, k, sectionGain), sectionFactor (denominatorOrder, k, 1.0), c);

    return design;
}

} // namespace QVO
