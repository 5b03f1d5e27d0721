/*
 * Checks the coefficients that computeCircuitFilterDesign returns against the analog network they
 * stand for. A typical test builds settings with bands, computes a design, evaluates its cascade
 * with the NetworkReference.h helpers at the oversampled rate, and compares the result with the
 * analog response or with fixed numbers. The taper, the flat level, the matching frequency, the
 * order of the sections and out-of-range inputs have tests of their own. The tests share only
 * constants and helper functions, so they do not depend on the order in which they run.
 */
#include "NetworkReference.h"

#include <engine/CircuitFilterDesign.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
using QVO::CircuitFilterSettings;
using QVO::computeCircuitFilterDesign;
using zlt4test::analogNetworkResponse;
using zlt4test::cascadeResponse;
using zlt4test::toDecibels;

constexpr double flatLevel = 0.061433644436520975;
constexpr double pi = 3.14159265358979323846;
constexpr double maxDeviation = 1e-8; // about 1e-7 dB

// The six band values, at 44100 Hz × 4 unless a rate is given.
CircuitFilterSettings bands (float lowFreq, float lowBoost, float midFreq, float midCut, float hiFreq, float hiBoost,
                             double sampleRate = 44100.0, int factor = 4)
{
    // The values are placed by position, so this order must match the field order of
    // CircuitFilterSettings. Six neighbouring floats would swap without a compile error.
    return { lowFreq, lowBoost, midFreq, midCut, hiFreq, hiBoost, sampleRate, factor };
}

double oversampledRate (const CircuitFilterSettings& s)
{
    return s.sampleRate * s.oversamplingFactor;
}

// Both ends are included: i / (points - 1.0) runs from 0 to 1, and the floating-point divisor
// avoids an integer division. It needs at least two points, because one point would give 0/0.
std::vector<double> logSweep (double fromHz, double toHz, int points)
{
    std::vector<double> frequencies;

    for (int i = 0; i < points; ++i)
        frequencies.push_back (fromHz * std::pow (toHz / fromHz, i / (points - 1.0)));

    return frequencies;
}

//==============================================================================
struct TaperCase
{
    float midCut;
    // The position runs against the amount: 10·(1 − amount), so 0.25 gives 7.5 and 0.95 gives 0.5.
    // Amounts below 0 or above 1 are held at the ends, 10 and 0.
    double position;
    double fraction;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the type. Without it, a failure would show the parameter as raw bytes.
void PrintTo (const TaperCase& c, std::ostream* os)
{
    *os << "MidCut " << c.midCut;
}

class MidCutTaper : public testing::TestWithParam<TaperCase>
{
};

TEST_P (MidCutTaper, MapsAmountOntoPositionAndFraction)
{
    const auto expected = GetParam();
    const auto point = QVO::taperMidCut (expected.midCut);
    EXPECT_NEAR (point.position, expected.position, 1e-6);
    EXPECT_NEAR (point.fraction, expected.fraction, 1e-6);
}

INSTANTIATE_TEST_SUITE_P (Points, MidCutTaper,
                          testing::Values (TaperCase { 0.0f, 10.0, 1.0 }, TaperCase { 0.25f, 7.5, 0.591 },
                                           TaperCase { 0.5f, 5.0, 0.143 }, TaperCase { 0.95f, 0.5, 0.006 },
                                           TaperCase { 1.0f, 0.0, 0.001 }, TaperCase { -0.5f, 10.0, 1.0 },
                                           TaperCase { 1.5f, 0.0, 0.001 }));

//==============================================================================
TEST (CircuitFilterDesign, FlatLevelIsTheRatioOfTheNetworkConstants)
{
    EXPECT_DOUBLE_EQ (QVO::circuitFlatLevel, 12750000000.0 / 207541000000.0);
    EXPECT_DOUBLE_EQ (QVO::circuitFlatLevel, flatLevel);
    EXPECT_NEAR (toDecibels (flatLevel), -24.23, 0.005);
}

TEST (CircuitFilterDesign, IsFlatWithAllAmountsAtZero)
{
    // With no boost or cut the choice of rows must not show in the response at all, so the rows
    // mix both table ends with values between them.
    const float rows[][3] { { 0, 0, 0 }, { 2, 5, 2 }, { 4, 10, 4 }, { 1, 3, 3 }, { 4, 4, 0 } };

    for (const auto& row : rows)
    {
        const auto settings = bands (row[0], 0.0f, row[1], 0.0f, row[2], 0.0f);
        const auto design = computeCircuitFilterDesign (settings);
        ASSERT_EQ (design.numSections, 3);

        // The sweep stops at 0.49 of the oversampled rate, 86436 Hz here, just short of the
        // Nyquist frequency at 88200 Hz.
        for (const auto f : logSweep (5.0, 0.49 * oversampledRate (settings), 60))
            EXPECT_NEAR (std::abs (cascadeResponse (design.coefficients, 3, f, oversampledRate (settings))), flatLevel,
                         flatLevel * 1e-9)
                << "rows " << row[0] << " " << row[1] << " " << row[2] << " at " << f << " Hz";
    }
}

//==============================================================================
struct BandCase
{
    const char* name;
    CircuitFilterSettings settings;
    double frequencyHz;
    double decibelsAboveFlat;
};

void PrintTo (const BandCase& c, std::ostream* os)
{
    *os << c.name << " at " << c.frequencyHz << " Hz";
}

class SelectedFrequencyGain : public testing::TestWithParam<BandCase>
{
};

TEST_P (SelectedFrequencyGain, MatchesTheNetworkInTheAnalogAndTheDigitalDomain)
{
    const auto& c = GetParam();
    const auto fo = oversampledRate (c.settings);
    // The digital figures depend on the rate through the frequency warping, so the expected
    // decibels hold for this rate only. The exact comparison is possible because 44100 · 4 has an
    // exact double value.
    ASSERT_EQ (fo, 176400.0);
    const auto design = computeCircuitFilterDesign (c.settings);

    const auto analog = toDecibels (std::abs (analogNetworkResponse (c.settings, c.frequencyHz)) / flatLevel);
    const auto digital =
        toDecibels (std::abs (cascadeResponse (design.coefficients, design.numSections, c.frequencyHz, fo)) / flatLevel);
    const auto sine = toDecibels (zlt4test::measuredSineGain (design.coefficients, c.frequencyHz, fo) / flatLevel);

    // The digital results get twice the tolerance of the analog one because the bilinear transform
    // shifts frequencies away from 1000 Hz. At 3000 Hz the cascade shows the network's response at
    // about 3002.5 Hz.
    EXPECT_NEAR (analog, c.decibelsAboveFlat, 0.005);
    EXPECT_NEAR (digital, c.decibelsAboveFlat, 0.01);
    EXPECT_NEAR (sine, c.decibelsAboveFlat, 0.01);
}

// Each case turns one band fully up and leaves the other two amounts at 0, so the figure belongs
// to that band alone. The case name becomes part of the test name and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P (Bands, SelectedFrequencyGain,
                          testing::Values (BandCase { "LowBoost", bands (0, 1, 5, 0, 2, 0), 200.0, 12.95 },
                                           BandCase { "MidCut", bands (2, 0, 4, 1, 2, 0), 1000.0, -11.72 },
                                           BandCase { "HiBoost", bands (2, 0, 5, 0, 2, 1), 3000.0, 8.59 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

//==============================================================================
// The digital cascade is the analog network seen through the pre-warped
// bilinear transform: H(z) at f equals H(s) at the warped analog frequency.
struct NetworkCase
{
    const char* name;
    CircuitFilterSettings settings;
};

void PrintTo (const NetworkCase& c, std::ostream* os)
{
    *os << c.name;
}

class CascadeResponse : public testing::TestWithParam<NetworkCase>
{
};

TEST_P (CascadeResponse, EqualsTheAnalogNetworkAtTheWarpedFrequency)
{
    const auto& settings = GetParam().settings;
    const auto design = computeCircuitFilterDesign (settings);
    ASSERT_EQ (design.numSections, 3);

    EXPECT_LT (zlt4test::maxDeviationFromNetwork (design.coefficients, settings), maxDeviation);
}

// The last two cases have oversampled rates of 2000 Hz and 1000 Hz. There 0.4975·fo is 995 Hz and
// 497.5 Hz, so the transform is matched below 1000 Hz.
INSTANTIATE_TEST_SUITE_P (Settings, CascadeResponse,
                          testing::Values (NetworkCase { "Defaults", bands (2, 0, 5, 0, 2, 0) },
                                           NetworkCase { "AllBands", bands (3, 0.6f, 8, 0.4f, 4, 0.7f) },
                                           NetworkCase { "RealLowRoots", bands (0, 0.9f, 6, 0.2f, 1, 0.3f) },
                                           NetworkCase { "SameLowAndMidResonance", bands (4, 0.3f, 4, 0.5f, 0, 0.2f) },
                                           NetworkCase { "AllFull", bands (1, 1, 0, 1, 3, 1) },
                                           NetworkCase { "At48kTimes4", bands (2, 0.5f, 7, 0.7f, 2, 0.5f, 48000.0, 4) },
                                           NetworkCase { "At96kTimes2", bands (4, 1, 10, 1, 4, 1, 96000.0, 2) },
                                           NetworkCase { "At192kTimes1", bands (0, 0.2f, 2, 0.9f, 0, 0.9f, 192000.0, 1) },
                                           NetworkCase { "BelowTheMatchLimit", bands (2, 0.5f, 1, 0.5f, 2, 0.5f, 500.0, 4) },
                                           NetworkCase { "FarBelowTheMatchLimit", bands (0, 1, 0, 1, 0, 1, 250.0, 4) }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// Closely spaced resonances (mid row 9 at 5013 Hz beside high row 4 at
// 5029 Hz) and lossless branches (amounts at 0) are where inaccurate roots
// show first.
TEST (CircuitFilterDesign, EqualsTheNetworkAtEveryRowAndAmount)
{
    // 5 · 11 · 5 rows with 27 combinations of amounts make 7425 designs. The ASSERT in the
    // innermost loop ends the test at the first deviation, so one fault does not print thousands
    // of messages.
    const float amounts[] { 0.0f, 0.5f, 1.0f };

    for (int low = 0; low < 5; ++low)
        for (int mid = 0; mid < 11; ++mid)
            for (int high = 0; high < 5; ++high)
                for (const auto lowBoost : amounts)
                    for (const auto midCut : amounts)
                        for (const auto hiBoost : amounts)
                        {
                            const auto settings = bands (static_cast<float> (low), lowBoost, static_cast<float> (mid), midCut,
                                                         static_cast<float> (high), hiBoost);
                            const auto design = computeCircuitFilterDesign (settings);

                            ASSERT_LT (zlt4test::maxDeviationFromNetwork (design.coefficients, settings), maxDeviation)
                                << "rows " << low << " " << mid << " " << high << ", amounts " << lowBoost << " " << midCut << " "
                                << hiBoost;
                        }
}

//==============================================================================
// The transform is exact at f0 = min (1000 Hz, 0.4975·fo) and only there. The
// roots for these settings are accurate to about 1e-9.
TEST (CircuitFilterDesign, PrewarpFrequencyIs1000HzDownToAnOversampledRateOf2010Hz)
{
    struct Case
    {
        double sampleRate;
        int factor;
        double matchHz;
    };

    // The third rate lies just above the switch: 0.4975 · 2010.06 is 1000.005, so 1000 Hz still
    // wins the minimum. The fourth gives 0.4975 · 2000 = 995.
    const Case cases[] {
        { 44100.0, 4, 1000.0 }, { 192000.0, 1, 1000.0 }, { 2010.06, 1, 1000.0 }, { 500.0, 4, 995.0 }, { 1000.0, 1, 497.5 }
    };

    for (const auto& c : cases)
    {
        const auto settings = bands (1, 0.5f, 4, 0.6f, 2, 0.5f, c.sampleRate, c.factor);
        const auto fo = oversampledRate (settings);
        const auto design = computeCircuitFilterDesign (settings);

        // The difference is taken between complex values before the magnitude, so an error in
        // phase counts as much as one in level.
        const auto at = [&] (double f)
        {
            const auto expected = analogNetworkResponse (settings, f);
            return std::abs (cascadeResponse (design.coefficients, 3, f, fo) - expected) / std::abs (expected);
        };

        EXPECT_LT (at (c.matchHz), 1e-8) << "fo " << fo;
        // The lower bound matters as much as the upper one above: it shows that the match is tied
        // to this frequency. A test of the small error alone would also pass if the response
        // agreed everywhere.
        EXPECT_GT (at (0.5 * c.matchHz), 1e-6) << "fo " << fo;
    }
}

//==============================================================================
// (b1² − 4·b0·b2) of a digital numerator is negative for a complex pair of
// zeros; the bilinear transform keeps real roots real.
double numeratorDiscriminant (const QVO::BiquadCoefficients& c)
{
    return c.b1 * c.b1 - 4.0 * c.b0 * c.b2;
}

TEST (CircuitFilterDesign, RealLowBandZerosGoToTheLastSection)
{
    const auto settings = bands (0, 0.9f, 5, 0.0f, 2, 0.0f);
    const auto fo = oversampledRate (settings);
    const auto design = computeCircuitFilterDesign (settings);
    ASSERT_EQ (design.numSections, 3);
    const auto& sections = design.coefficients.sections;

    // The order is part of what is checked: the complex pairs of zeros fill the first two
    // sections, and the real pair of the low band comes last.
    EXPECT_LT (numeratorDiscriminant (sections[0]), 0.0);
    EXPECT_LT (numeratorDiscriminant (sections[1]), 0.0);
    ASSERT_GT (numeratorDiscriminant (sections[2]), 0.0);

    // The low branch 1 + R·C·s + L·C·s² with R = 2250 Ω, L = 0.52 H, C = 1.2 µF.
    const auto alpha = 2500.0 * static_cast<double> (0.9f) * 1.2e-6;
    const auto beta = 0.52 * 1.2e-6;
    // Here alpha is 2.7e-3 and beta 6.24e-7, so the radicand is 7.29e-6 − 2.496e-6, which is
    // positive. The two real roots lie near −409 and −3918 rad/s.
    const auto root = std::sqrt (alpha * alpha - 4.0 * beta);
    // This is the bilinear constant matched at 1000 Hz, about 352763 at this rate. It must follow
    // the design's own matching frequency, or the zeros computed below would miss those of the
    // section.
    const auto c = 2.0 * pi * 1000.0 / std::tan (pi * 1000.0 / fo);

    for (const auto s : { (-alpha + root) / (2.0 * beta), (-alpha - root) / (2.0 * beta) })
    {
        // Solves s = c·(z − 1)/(z + 1) for z. The roots near −409 and −3918 land at about 0.9977
        // and 0.9780, where the section's numerator has to vanish.
        const auto z = (c + s) / (c - s);
        const auto& last = sections[2];
        EXPECT_NEAR (last.b0 * z * z + last.b1 * z + last.b2, 0.0, 1e-9 * std::abs (last.b0)) << "zero at s = " << s;
    }

    EXPECT_LT (zlt4test::maxDeviationFromNetwork (design.coefficients, settings), maxDeviation);
}

TEST (CircuitFilterDesign, IsNotFiniteAtARateOfZero)
{
    const auto design = computeCircuitFilterDesign (bands (2, 0, 5, 0, 2, 0, 0.0, 4));
    ASSERT_EQ (design.numSections, 3);

    // One coefficient that is not finite is enough for a section to pass, but every section must
    // have one. The section count stays 3 even so.
    for (const auto& s : design.coefficients.sections)
        EXPECT_FALSE (std::isfinite (s.b0) && std::isfinite (s.b1) && std::isfinite (s.a1) && std::isfinite (s.b2)
                      && std::isfinite (s.a2));
}

//==============================================================================
// Selector values outside the tables read the nearest row; a NaN reads row 0.
TEST (CircuitFilterDesign, ClampsSelectorValuesIntoTheTables)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        CircuitFilterSettings given;
        CircuitFilterSettings sameAs;
    };

    // Each pair differs in one selector only, and the last rows are 4, 10 and 4. The value 4.99
    // must read row 4, not a row past the end. In C++, converting a NaN, an infinity or 1e9f·10 to
    // int is undefined, so limiting has to precede such a conversion.
    const Case cases[] {
        { bands (7.0f, 0.5f, 5, 0.5f, 2, 0.5f), bands (4, 0.5f, 5, 0.5f, 2, 0.5f) },
        { bands (-3.0f, 0.5f, 5, 0.5f, 2, 0.5f), bands (0, 0.5f, 5, 0.5f, 2, 0.5f) },
        { bands (nan, 0.5f, 5, 0.5f, 2, 0.5f), bands (0, 0.5f, 5, 0.5f, 2, 0.5f) },
        { bands (2, 0.5f, 1e9f, 0.5f, 2, 0.5f), bands (2, 0.5f, 10, 0.5f, 2, 0.5f) },
        { bands (2, 0.5f, -0.7f, 0.5f, 2, 0.5f), bands (2, 0.5f, 0, 0.5f, 2, 0.5f) },
        { bands (2, 0.5f, 5, 0.5f, 4.99f, 0.5f), bands (2, 0.5f, 5, 0.5f, 4, 0.5f) },
        { bands (2, 0.5f, 5, 0.5f, -std::numeric_limits<float>::infinity(), 0.5f), bands (2, 0.5f, 5, 0.5f, 0, 0.5f) },
    };

    for (const auto& c : cases)
    {
        const auto actual = computeCircuitFilterDesign (c.given);
        const auto expected = computeCircuitFilterDesign (c.sameAs);
        ASSERT_EQ (actual.numSections, expected.numSections);

        for (size_t k = 0; k < expected.coefficients.sections.size(); ++k)
        {
            const auto& a = actual.coefficients.sections[k];
            const auto& e = expected.coefficients.sections[k];
            // Exact equality is intended, since both settings should read the same table row and
            // run the same arithmetic. A NaN in either set would fail here, as it equals nothing.
            EXPECT_TRUE (a.b0 == e.b0 && a.b1 == e.b1 && a.a1 == e.a1 && a.b2 == e.b2 && a.a2 == e.a2)
                << c.given.lowFreq << " " << c.given.midFreq << " " << c.given.hiFreq << ", section " << k;
        }
    }
}

TEST (CircuitFilterDesign, NanMidCutStaysInsideTheTaper)
{
    // The NaN may pass into the fraction, but it must not stop the design, which still reports
    // three sections.
    const auto point = QVO::taperMidCut (std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isnan (point.fraction));
    EXPECT_EQ (computeCircuitFilterDesign (bands (2, 0, 5, std::numeric_limits<float>::quiet_NaN(), 2, 0)).numSections, 3);
}

} // namespace
