// The digital network's gain at named frequencies for the factory programs
// and a grid of settings, against a table computed apart from the plug-in's
// code (tests/circuit/network_response_table.py) from the network's branches.
#include "NetworkReference.h"
#include "NetworkResponseTable.h"

#include <engine/CircuitFilterDesign.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double toleranceDecibels = 0.001;

TEST (NetworkResponse, MatchesTheIndependentTableAtNamedFrequencies)
{
    for (const auto& row : zlt4test::networkResponseTable)
    {
        const QVO::CircuitFilterSettings settings { row.lowFreq, row.lowBoost, row.midFreq,    row.midCut,
                                                    row.hiFreq,  row.hiBoost,  row.sampleRate, row.oversamplingFactor };
        const auto design = QVO::computeCircuitFilterDesign (settings);
        const auto fo = row.sampleRate * row.oversamplingFactor;
        const auto gain = std::abs (zlt4test::cascadeResponse (design.coefficients, design.numSections, row.frequencyHz, fo));

        EXPECT_NEAR (zlt4test::toDecibels (gain), row.decibels, toleranceDecibels)
            << row.setting << " at " << row.frequencyHz << " Hz";
    }
}

} // namespace
