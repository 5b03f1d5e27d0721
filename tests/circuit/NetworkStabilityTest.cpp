// Every designed digital pole lies strictly inside the unit circle, at every
// selector row of the three bands and at amounts that include 0, where a
// branch is lossless and its poles belong on the jω axis.
#include <engine/CircuitFilterDesign.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace
{
using QVO::BiquadCoefficients;
using QVO::CircuitFilterSettings;

// The design keeps every root at a damping ratio of at least 1e-6, which
// puts a pole at |s| rad/s about 2·1e-6·|s| / c inside the circle
// (c = 2π·1000 / tan (π·1000 / fo) ≈ 2·fo): 6.6e-9 for the lowest
// resonance, 201 Hz, at 192 kHz.
constexpr double radiusMargin = 1e-9;

// Largest magnitude of the roots of z² + a1·z + a2.
double poleRadius (const BiquadCoefficients& c)
{
    const auto discriminant = c.a1 * c.a1 - 4.0 * c.a2;

    if (discriminant < 0.0)
        return std::sqrt (c.a2);

    const auto root = std::sqrt (discriminant);
    return std::max (std::abs (-c.a1 + root), std::abs (-c.a1 - root)) / 2.0;
}

struct Rate
{
    double sampleRate;
    int oversamplingFactor;
};

void PrintTo (const Rate& r, std::ostream* out)
{
    *out << r.sampleRate << " Hz x " << r.oversamplingFactor;
}

class NetworkStability : public testing::TestWithParam<Rate>
{
};

TEST_P (NetworkStability, EveryPoleIsInsideTheUnitCircleAtEveryRowAndAmount)
{
    const auto rate = GetParam();
    const float boosts[] { 0.0f, 1e-6f, 0.1f, 0.5f, 1.0f };
    const float cuts[] { 0.0f, 0.3f, 0.8f, 1.0f };
    double largest = 0.0;
    std::string largestAt;

    for (int low = 0; low < 5; ++low)
        for (int mid = 0; mid < 11; ++mid)
            for (int high = 0; high < 5; ++high)
                for (const auto lowBoost : boosts)
                    for (const auto midCut : cuts)
                        for (const auto hiBoost : boosts)
                        {
                            const CircuitFilterSettings settings { static_cast<float> (low),  lowBoost,
                                                                   static_cast<float> (mid),  midCut,
                                                                   static_cast<float> (high), hiBoost,
                                                                   rate.sampleRate,           rate.oversamplingFactor };
                            const auto design = QVO::computeCircuitFilterDesign (settings);
                            ASSERT_EQ (design.numSections, 3);

                            for (const auto& section : design.coefficients.sections)
                            {
                                const auto radius = poleRadius (section);

                                if (! (radius <= largest))
                                {
                                    largest = radius;
                                    std::ostringstream where;
                                    where << "rows " << low << " " << mid << " " << high << ", amounts " << lowBoost << " "
                                          << midCut << " " << hiBoost;
                                    largestAt = where.str();
                                }
                            }
                        }

    EXPECT_LT (largest, 1.0 - radiusMargin) << "1 - " << 1.0 - largest << " at " << largestAt;
}

// The design depends on the oversampled rate alone. The engine designs at
// 176.4 kHz (44.1 kHz four times, 88.2 kHz twice, 176.4 kHz once) and at
// 192 kHz (48 kHz four times, 96 kHz twice, 192 kHz once); the host rates
// 44.1, 48 and 96 kHz themselves are scanned too.
INSTANTIATE_TEST_SUITE_P (Rates, NetworkStability,
                          testing::Values (Rate { 44100.0, 4 }, Rate { 48000.0, 4 }, Rate { 44100.0, 1 }, Rate { 48000.0, 1 },
                                           Rate { 96000.0, 1 }));

} // namespace
