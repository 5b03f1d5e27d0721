// The band-limit section and the DC blocker of the output stage.
#include "engine/FixedSections.h"
#include "engine/TransferCurve.h"
#include "engine/ZLT4Dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
double magnitudeDb (const QVO::BiquadCoefficients& k, double frequency, double sampleRate)
{
    const auto z1 = std::polar (1.0, -6.283185307179586 * frequency / sampleRate);
    const auto numerator = k.b0 + k.b1 * z1 + k.b2 * z1 * z1;
    const auto denominator = 1.0 + k.a1 * z1 + k.a2 * z1 * z1;
    return 20.0 * std::log10 (std::abs (numerator / denominator));
}

constexpr double halfPowerDb = -3.0103;

TEST (FixedSections, BandLimitCornersAndPassBandAt44100TimesFour)
{
    const auto section = QVO::designBandLimitSection (176400.0);
    EXPECT_NEAR (magnitudeDb (section, 7.092466269692306, 176400.0), halfPowerDb, 0.001);
    EXPECT_NEAR (magnitudeDb (section, 48228.77063390768, 176400.0), halfPowerDb, 0.001);
    EXPECT_NEAR (magnitudeDb (section, 1000.0, 176400.0), 0.0, 0.002);
    EXPECT_LT (magnitudeDb (section, 1.0, 176400.0), -16.0);
}

TEST (FixedSections, LowPassCornerIsPulledBelowNyquist)
{
    // At 22050 Hz × 4 the 48.2 kHz corner lies above 0.995 of Nyquist.
    const auto section = QVO::designBandLimitSection (88200.0);
    EXPECT_NEAR (magnitudeDb (section, 43879.5, 88200.0), halfPowerDb, 0.001);
    EXPECT_NEAR (magnitudeDb (section, 7.092466269692306, 88200.0), halfPowerDb, 0.001);
}

TEST (FixedSections, DcBlockerIsFirstOrderWithItsCornerAt1Point59Hz)
{
    for (const auto rate : { 88200.0, 176400.0, 192000.0 })
    {
        const auto blocker = QVO::designDcBlocker (rate);
        EXPECT_EQ (blocker.b2, 0.0);
        EXPECT_EQ (blocker.a2, 0.0);
        EXPECT_NEAR (magnitudeDb (blocker, 1.5915494309189537, rate), halfPowerDb, 0.001) << rate;
        EXPECT_NEAR (magnitudeDb (blocker, 1000.0, rate), 0.0, 2e-5);
    }
}

TEST (FixedSections, PrepareDesignsThemAtTheOversampledRate)
{
    QVO::ZLT4Dsp engine (nullptr);
    engine.prepare (48000.0, 512, 2, 2);
    const auto expected = QVO::designBandLimitSection (192000.0);
    EXPECT_EQ (engine.bandLimitCoefficients.b0, expected.b0);
    EXPECT_EQ (engine.bandLimitCoefficients.a2, expected.a2);
    EXPECT_EQ (engine.dcBlockerCoefficients.a1, QVO::designDcBlocker (192000.0).a1);
}

// The value of a curve table at a position in [0, 1], interpolated linearly
// between its 2048 points; the tables are the external data here.
double tableAt (const QVO::TransferCurve& curve, double u)
{
    const auto position = 2047.0 * u;
    const auto i = static_cast<int> (position);
    return curve.value (i) + (curve.value (i + 1) - curve.value (i)) * (position - static_cast<double> (i));
}

// Silence reads each curve at its centre: the offsets the engine subtracts
// after the first and the third stage are those values, so that silence
// stays exactly 0 through the output stage.
TEST (FixedSections, StageOffsetsAreTheCurvesValuesAtSilence)
{
    QVO::ZLT4Dsp engine (nullptr);
    engine.prepare (44100.0, 512, 2, 2);

    const auto second = tableAt (QVO::transferCurve2, 0.5);
    EXPECT_EQ (engine.firstStageOffset, tableAt (QVO::transferCurve1, 0.5));
    EXPECT_EQ (engine.thirdStageOffset, tableAt (QVO::transferCurve3, second * QVO::transferCurve3.inputScale + 0.5));
}

} // namespace
