/*
 * Evaluates the analogue network's transfer function straight from its component values and holds
 * a digital biquad cascade against it. The settings become three branches, whose polynomials are
 * combined into one complex ratio. The sweep evaluates both responses at each frequency, passing
 * the digital frequency through the bilinear warp first so that the two are comparable. A separate
 * time-domain measurement runs a sine through the same sections and needs no transfer function.
 * The functions share no mutable state and can be called in any order.
 */
#include "NetworkReference.h"

#include <algorithm>
#include <cmath>

namespace zlt4test
{
namespace
{
    using Complex = std::complex<double>;

    constexpr double pi = 3.14159265358979323846;

    // The network's components: inductances in henry, capacitances in farad.
    // Written out again on purpose, not taken from the engine, so that the
    // reference stays independent of the design it checks.
    constexpr double lowL[] { 0.52, 0.42, 0.28, 0.235, 0.115 };
    constexpr double lowC[] { 1.2e-6, 6.8e-7, 3.6e-7, 2.2e-7, 2.2e-7 };
    constexpr double midL[] { 0.42, 0.277, 0.145, 0.145, 0.115, 0.061, 0.042, 0.042, 0.042, 0.042, 0.042 };
    constexpr double midC[] { 1.515e-6, 1e-6, 6.8e-7, 3.6e-7, 2.2e-7, 2e-7, 1.5e-7, 6.8e-8, 3.8e-8, 2.4e-8, 1.2e-8 };
    constexpr double highL[] { 0.74, 0.74, 0.74, 0.477, 0.477 };
    constexpr double highC[] { 1.6e-8, 8.5e-9, 3.8e-9, 3.3e-9, 2.1e-9 };
    constexpr double taper[] { 0.001, 0.011, 0.035, 0.068, 0.101, 0.143, 0.258, 0.479, 0.703, 0.909, 1.0 };

    double taperFraction (double midCut)
    {
        // The control runs backwards: midCut 0 lands on the last table entry (1.0), midCut 1 on
        // the first (0.001). For midCut 0.25 the position is 7.5, halfway between 0.479 and 0.703,
        // so the result is 0.591.
        const auto position = std::clamp (10.0 * (1.0 - midCut), 0.0, 10.0);
        // Stopping at 9 keeps below + 1 inside the eleven entries; position 10 then interpolates
        // with a fraction of 1 and still yields 1.0.
        const auto below = std::min (static_cast<int> (position), 9);
        return taper[below] + (taper[below + 1] - taper[below]) * (position - below);
    }

    // Both members are already multiplied by C·s, so p is the series impedance R + L·s + 1/(C·s)
    // without its pole at s = 0, and sigma / p equals ρ² over that impedance.
    struct Branch
    {
        Complex p;     // 1 + R·C·s + L·C·s²
        Complex sigma; // ρ²·C·s
    };

    Branch branch (double inductance, double capacitance, double seriesOhms, double couplingOhms, Complex s)
    {
        return { 1.0 + seriesOhms * capacitance * s + inductance * capacitance * s * s,
                 couplingOhms * couplingOhms * capacitance * s };
    }
} // namespace

Complex analogNetworkResponse (const QVO::CircuitFilterSettings& settings, double frequencyHz)
{
    const Complex s { 0.0, 2.0 * pi * frequencyHz };
    // The rows index the component tables unchecked and drop any fraction: low and high must be 0
    // to 4, mid 0 to 10.
    const auto lowRow = static_cast<int> (settings.lowFreq);
    const auto midRow = static_cast<int> (settings.midFreq);
    const auto highRow = static_cast<int> (settings.hiFreq);
    const auto u = static_cast<double> (settings.lowBoost);
    const auto v = static_cast<double> (settings.hiBoost);
    const auto t = taperFraction (settings.midCut);

    const auto l = branch (lowL[lowRow], lowC[lowRow], 2500.0 * u, 2500.0 * u, s);
    // 270 ohms in series with the two parts of a 2500 ohm track in parallel: t = 0.5 gives 270 +
    // 625 = 895. At t = 1 the second reciprocal is infinite, the parallel part becomes 0 and the
    // coupling vanishes.
    const auto m = branch (midL[midRow], midC[midRow], 270.0 + 1.0 / (1.0 / (2500.0 * t) + 1.0 / (2500.0 * (1.0 - t))),
                           2500.0 * (1.0 - t), s);
    const auto h = branch (highL[highRow], highC[highRow], 10000.0 * v, 10000.0 * v, s);

    // Numerator and denominator are both multiplied by the three p, so no term divides by a branch
    // polynomial. At 0 Hz each p is 1 and each sigma 0, leaving 12.75 / 207.541, about -24.2 dB.
    const auto numerator = 12750000000.0 * l.p * m.p * h.p;
    const auto denominator = 207541000000.0 * l.p * m.p * h.p - 64326000.0 * l.sigma * m.p * h.p
                             + 25881400.0 * m.sigma * l.p * h.p - 13035000.0 * h.sigma * l.p * m.p
                             - 9120.4 * l.sigma * m.sigma * h.p + 4010.0 * l.sigma * h.sigma * m.p
                             - 1714.0 * m.sigma * h.sigma * l.p + 0.604 * l.sigma * m.sigma * h.sigma;
    return numerator / denominator;
}

Complex cascadeResponse (const QVO::CoefficientSet& set, int numSections, double frequencyHz, double oversampledRate)
{
    const auto zInverse = std::polar (1.0, -2.0 * pi * frequencyHz / oversampledRate);
    Complex response { 1.0, 0.0 };

    for (int k = 0; k < numSections; ++k)
    {
        const auto& c = set.sections[static_cast<size_t> (k)];
        response *= (c.b0 + c.b1 * zInverse + c.b2 * zInverse * zInverse) / (1.0 + c.a1 * zInverse + c.a2 * zInverse * zInverse);
    }

    return response;
}

double warpedAnalogFrequency (double digitalHz, double oversampledRate)
{
    // The cap keeps the tangent's argument below π/2 and takes effect only at rates under about
    // 2010 Hz. The match frequency maps onto itself.
    const auto matchHz = std::min (1000.0, 0.4975 * oversampledRate);
    return matchHz * std::tan (pi * digitalHz / oversampledRate) / std::tan (pi * matchHz / oversampledRate);
}

double maxDeviationFromNetwork (const QVO::CoefficientSet& set, const QVO::CircuitFilterSettings& settings)
{
    const auto fo = settings.sampleRate * settings.oversamplingFactor;
    const auto fromHz = 5.0, toHz = 0.45 * fo;
    constexpr int points = 80;
    double deviation = 0.0;

    for (int i = 0; i < points; ++i)
    {
        const auto f = fromHz * std::pow (toHz / fromHz, i / (points - 1.0));
        const auto expected = analogNetworkResponse (settings, warpedAnalogFrequency (f, fo));
        deviation = std::max (deviation, std::abs (cascadeResponse (set, 3, f, fo) - expected) / std::abs (expected));
    }

    return deviation;
}

double measuredSineGain (const QVO::CoefficientSet& set, double frequencyHz, double oversampledRate)
{
    // One second to settle, then a whole number of cycles correlated with
    // the sine and the cosine.
    const auto settleSamples = static_cast<int> (oversampledRate);
    const auto cycles = std::max (1, static_cast<int> (frequencyHz * 0.25));
    const auto measureSamples = static_cast<int> (std::lround (cycles * oversampledRate / frequencyHz));
    // Recomputed from the rounded sample count, so the window holds exact whole cycles even when
    // the requested frequency does not fit. For 30 Hz at 44100 Hz that is 7 cycles in 10290
    // samples.
    const auto omega = 2.0 * pi * cycles / measureSamples;

    double z1[3] {}, z2[3] {};
    double inPhase = 0.0, quadrature = 0.0;

    for (int n = 0; n < settleSamples + measureSamples; ++n)
    {
        auto y = std::sin (omega * n);

        // Runs every stored section, and the state arrays have room for three.
        for (size_t k = 0; k < set.sections.size(); ++k)
        {
            const auto& c = set.sections[k];
            const auto x = y;
            y = c.b0 * x + z1[k];
            // Must precede the z2 update, because it needs the previous sample's z2.
            z1[k] = c.b1 * x - c.a1 * y + z2[k];
            z2[k] = c.b2 * x - c.a2 * y;
        }

        if (n >= settleSamples)
        {
            inPhase += y * std::sin (omega * n);
            quadrature += y * std::cos (omega * n);
        }
    }

    // Over whole cycles the two sums are A·N/2 times the cosine and sine of the phase shift, so
    // their hypotenuse gives A whatever the phase.
    return 2.0 * std::hypot (inPhase, quadrature) / measureSamples;
}

double toDecibels (double gain)
{
    return 20.0 * std::log10 (gain);
}

} // namespace zlt4test
