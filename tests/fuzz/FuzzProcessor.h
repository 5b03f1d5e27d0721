#pragma once

#include "processor/BaseProcessor.h"

#include <memory>

namespace zlt4fuzz
{
/** Starts the framework once for the whole fuzzing run and builds processors
    through the product factory, as the VST 2.4 wrapper does. */
std::unique_ptr<QVO::BaseProcessor> createProcessor();

/** Traps (a finding for the fuzzer) unless every parameter's normalised value
    lies within 0..1 or is NaN: the framework takes a "nan" value text or a
    host's NaN as it comes, and the processor never hands a NaN on to the
    engine (a difference that is not a number counts as no change). */
void checkParameterRanges (QVO::BaseProcessor& processor);

/** Whether two parameter values are the same, NaN matching NaN. */
bool sameValue (float a, float b) noexcept;

} // namespace zlt4fuzz
