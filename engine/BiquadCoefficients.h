#pragma once

#include <array>

namespace QVO
{
/** One second-order section, a0 = 1, run in transposed direct form II:
    y = b0·x + z1;  z1 = b1·x − a1·y + z2;  z2 = b2·x − a2·y. */
struct BiquadCoefficients
{
    double b0 = 0.0;
    double b1 = 0.0;
    double a1 = 0.0;
    double b2 = 0.0;
    double a2 = 0.0;
};

/** Three sections run in order 0, 1, 2: the modelled network. */
struct CoefficientSet
{
    static constexpr int numSections = 3;
    std::array<BiquadCoefficients, numSections> sections {};
};

} // namespace QVO
