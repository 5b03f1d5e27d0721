#pragma once

namespace zlt4test
{
/** The plug-in's parameters as a host numbers them, in creation order; host
    tests load the library alone and address parameters by these. */
namespace HostParameter
{
    constexpr int eqIn = 0;
    constexpr int lowFreq = 1;
    constexpr int lowBoost = 2;
    constexpr int midFreq = 3;
    constexpr int midCut = 4;
    constexpr int hiFreq = 5;
    constexpr int hiBoost = 6;
    constexpr int pow = 7;
    constexpr int count = 8;
} // namespace HostParameter
} // namespace zlt4test
