/*
 * Checks how ZLT4Dsp passes a filter design on, by reading and writing the engine's fields
 * directly. The constructor leaves a design that is not finite, prepare replaces it and fills all
 * three coefficient sets alike, and each setParameter call tested here renews newestCoefficients
 * and eqOffLevel and raises coefficientsPending. No audio is processed, so the tests clear the
 * flag themselves.
 */
#include "NetworkReference.h"
#include "TestSignals.h"

#include <engine/ZLT4Dsp.h>
#include "engine/ParameterIndex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using QVO::CoefficientSet;
using QVO::ZLT4Dsp;
using zlt4test::sameBits;

bool allFinite (const CoefficientSet& set)
{
    for (const auto& s : set.sections)
        if (! (std::isfinite (s.b0) && std::isfinite (s.b1) && std::isfinite (s.a1) && std::isfinite (s.b2)
               && std::isfinite (s.a2)))
            return false;

    return true;
}

// This is not the opposite of allFinite: a set with one finite section and one broken section
// fails both. A section counts as broken as soon as one of its five coefficients is not finite.
bool noneFinite (const CoefficientSet& set)
{
    for (const auto& s : set.sections)
        if (std::isfinite (s.b0) && std::isfinite (s.b1) && std::isfinite (s.a1) && std::isfinite (s.b2) && std::isfinite (s.a2))
            return false;

    return true;
}

TEST (DesignHandOver, DesignBeforeTheFirstPrepareIsReplacedByIt)
{
    ZLT4Dsp engine (nullptr);
    EXPECT_TRUE (noneFinite (engine.newestCoefficients));
    EXPECT_EQ (engine.eqOffLevel, 0.061433644436520975);
    EXPECT_TRUE (engine.coefficientsPending);

    engine.prepare (44100.0, 512, 2, 2);
    EXPECT_TRUE (allFinite (engine.newestCoefficients));
    EXPECT_TRUE (sameBits (engine.currentCoefficients, engine.newestCoefficients));
    EXPECT_TRUE (sameBits (engine.nextCoefficients, engine.newestCoefficients));
}

TEST (DesignHandOver, SameValuesGiveTheSameSetAndRaiseTheFlagEachTime)
{
    ZLT4Dsp engine (nullptr);
    engine.prepare (48000.0, 256, 2, 2);

    engine.coefficientsPending = false;
    engine.setParameter (QVO::ParameterIndex::lowBoost, 0.7f);
    EXPECT_TRUE (engine.coefficientsPending);
    const auto first = engine.newestCoefficients;

    engine.coefficientsPending = false;
    // A wrong value is planted so that the check below can only pass if the repeated call writes
    // the level again, even though the parameter has not changed.
    engine.eqOffLevel = 0.0;
    engine.setParameter (QVO::ParameterIndex::lowBoost, 0.7f);
    EXPECT_TRUE (engine.coefficientsPending);
    EXPECT_EQ (engine.eqOffLevel, 0.061433644436520975);
    EXPECT_TRUE (sameBits (engine.newestCoefficients, first));
}

// Each band parameter reaches its place in the design: the newest set
// follows the network for the values given through setParameter.
TEST (DesignHandOver, NewestSetFollowsTheBandParameters)
{
    ZLT4Dsp engine (nullptr);
    engine.prepare (44100.0, 512, 2, 2);
    engine.setParameter (QVO::ParameterIndex::lowFreq, 0.0f);
    engine.setParameter (QVO::ParameterIndex::lowBoost, 1.0f);
    engine.setParameter (QVO::ParameterIndex::midFreq, 8.0f);
    engine.setParameter (QVO::ParameterIndex::midCut, 0.5f);
    engine.setParameter (QVO::ParameterIndex::hiFreq, 3.0f);
    engine.setParameter (QVO::ParameterIndex::hiBoost, 0.25f);

    // The six band values all differ, so two swapped parameters would show. The factor 4 must
    // equal the engine's oversampling at 44100 Hz, or the comparison would use the wrong rate.
    const QVO::CircuitFilterSettings settings { 0.0f, 1.0f, 8.0f, 0.5f, 3.0f, 0.25f, 44100.0, 4 };

    EXPECT_LT (zlt4test::maxDeviationFromNetwork (engine.newestCoefficients, settings), 1e-8);
}

} // namespace
