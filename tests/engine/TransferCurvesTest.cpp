// The output stage's three transfer curves and their lookup.
#include "ReferenceChain.h"
#include "engine/TransferCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using QVO::transferCurve1;
using QVO::transferCurve2;
using QVO::transferCurve3;
using zlt4test::ReferenceChain;

// One table index with the value each of the three curves must hold there.
struct Row
{
    int index;
    double first, second, third;
};

// Two pairs of rows are direct neighbours, 1023 with 1024 and 1557 with 1558, because the lookups
// at silence land between them, at 1023.5 and about 1557.2.
const Row givenRows[] {
    { 0, 319.999953026, 319.9999483287, 0.0 },
    { 256, 319.9829288409, 319.9812307002, 0.0 },
    { 343, 319.8744759606, 319.8623914485, 1e-10 },
    { 512, 315.2329613599, 315.2207794896, 1.107e-07 },
    { 768, 237.5393189963, 259.4021165895, 0.0122830941 },
    { 1023, 87.12052693, 167.0619505724, 25.7355654267 },
    { 1024, 86.4641393065, 166.6648937493, 25.9739591499 },
    { 1280, 7.6949741334, 60.3831949846, 93.9369688887 },
    { 1536, 3.743055191, 9.6047147672, 165.5251518626 },
    { 1557, 3.5993859839, 9.0034138022, 171.3819538632 },
    { 1558, 3.5928423063, 8.9773823276, 171.6605786017 },
    { 1792, 2.5465361464, 5.8845746092, 235.5605303237 },
    { 2047, 1.9635020561, 4.7555561633, 296.9767068766 },
};

TEST (TransferCurves, PassThroughTheGivenRows)
{
    for (const auto& row : givenRows)
    {
        // Compared without tolerance: the curves must hold these rows exactly, not a value
        // interpolated near them.
        EXPECT_EQ (transferCurve1.value (row.index), row.first) << row.index;
        EXPECT_EQ (transferCurve2.value (row.index), row.second) << row.index;
        EXPECT_EQ (transferCurve3.value (row.index), row.third) << row.index;
    }

    EXPECT_EQ (transferCurve1.inputScale, 0.0555555556);
    EXPECT_EQ (transferCurve2.inputScale, 0.0555555556);
    EXPECT_EQ (transferCurve3.inputScale, 0.0015625);
}

TEST (TransferCurves, FirstTwoFallStrictly)
{
    // The first failing pair ends the whole test, so the second curve is checked only once the
    // first has passed.
    for (const auto* curve : { &transferCurve1, &transferCurve2 })
        for (int i = 0; i + 1 < QVO::TransferCurve::numValues; ++i)
            ASSERT_GT (curve->value (i), curve->value (i + 1)) << (curve == &transferCurve1 ? 1 : 2) << " at " << i;
}

TEST (TransferCurves, FirstIsSteepestAtItsRestPoint)
{
    const auto& curve = transferCurve1;
    const auto restStep = curve.value (1024) - curve.value (1023);
    // 86.4641393065 - 87.12052693 = -0.6563876235; the tolerance absorbs the rounding of the
    // subtraction.
    EXPECT_NEAR (restStep, -0.6563876235, 1e-10);

    // Steps are negative, so a greater step is a shallower one. Index 1023 is left out because
    // restStep is not greater than itself.
    for (int i = 0; i + 1 < QVO::TransferCurve::numValues; ++i)
    {
        if (i != 1023)
        {
            ASSERT_GT (curve.value (i + 1) - curve.value (i), restStep) << i;
        }
    }
}

TEST (TransferCurves, ThirdIsZeroThenNeverFalls)
{
    // Index 342 is the last zero; the given row at 343 already holds 1e-10.
    for (int i = 0; i <= 342; ++i)
        ASSERT_EQ (transferCurve3.value (i), 0.0) << i;

    for (int i = 343; i + 1 < QVO::TransferCurve::numValues; ++i)
    {
        ASSERT_GT (transferCurve3.value (i), 0.0) << i;
        ASSERT_LE (transferCurve3.value (i), transferCurve3.value (i + 1)) << i;

        // Equal neighbours only where the values are too small to tell apart.
        if (transferCurve3.value (i) == transferCurve3.value (i + 1))
        {
            ASSERT_LT (transferCurve3.value (i), 2e-9) << i;
        }
    }
}

TEST (TransferCurves, CurvesAreSmooth)
{
    // No step differs from its neighbour by more than a small share of the
    // steepest slope, away from the given rows one index apart.
    for (const auto* curve : { &transferCurve1, &transferCurve2, &transferCurve3 })
        for (int i = 344; i + 2 < QVO::TransferCurve::numValues; ++i)
        {
            // At each of these indices one of the two compared steps is 1023 to 1024 or 1557 to
            // 1558, the steps between adjacent given rows.
            if (i == 1022 || i == 1023 || i == 1556 || i == 1557)
                continue;

            const auto step = curve->value (i + 1) - curve->value (i);
            const auto nextStep = curve->value (i + 2) - curve->value (i + 1);
            // 0.01 is about 1.5 % of the first curve's steepest step, 0.656.
            ASSERT_NEAR (step, nextStep, 0.01) << i;
        }
}

TEST (TransferCurves, StepsAreTheDifferencesOfNeighbours)
{
    for (const auto* curve : { &transferCurve1, &transferCurve2, &transferCurve3 })
    {
        for (int i = 0; i + 1 < QVO::TransferCurve::numValues; ++i)
            ASSERT_EQ (curve->step (i), curve->value (i + 1) - curve->value (i)) << i;

        // The last entry has no right neighbour, so its step must be 0 rather than a difference
        // read past the table.
        EXPECT_EQ (curve->step (QVO::TransferCurve::numValues - 1), 0.0);
    }
}

TEST (TransferCurves, SilenceRestsExactlyAtTheOffsets)
{
    // Zero input reads each stage at its centre; the offsets the engine
    // subtracts make the whole stage give exactly 0.
    const auto first = ReferenceChain::lookUp (transferCurve1, 0.0 * 0.125892541 * transferCurve1.inputScale + 0.5);
    // Position 0.5 is index 2047 * 0.5 = 1023.5, so the result is the mean of rows 1023 and 1024:
    // (87.12052693 + 86.4641393065) / 2.
    EXPECT_EQ (first, 86.79233311825);

    // Subtracting the first stage's rest value brings the input back to 0, so this curve is also
    // read at 1023.5.
    const auto second = ReferenceChain::lookUp (transferCurve2, (first - 86.79233311825) * transferCurve2.inputScale + 0.5);
    EXPECT_EQ (second, 166.86342216085);

    // No offset is subtracted here, so the third curve rests off centre: 166.863 * 0.0015625 + 0.5
    // is about 0.7607, or index 1557.2.
    const auto thirdInput = second * transferCurve3.inputScale + 0.5;
    EXPECT_EQ (2047.0 * thirdInput, 1557.2022268175938);
    // About 0.2022 of the way from row 1557 to row 1558: 171.38195 + 0.2022 * 0.27862 gives
    // 171.4383.
    EXPECT_EQ (ReferenceChain::lookUp (transferCurve3, thirdInput), 171.43829925736975);
}

} // namespace
