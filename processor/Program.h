#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
/** One factory program: normalised parameter values by own parameter index. */
struct Program
{
    static constexpr int maxValues = 64;

    int number = 0;
    juce::String name;
    float values[maxValues] {};
    int numValues = 0;
};

} // namespace QVO
