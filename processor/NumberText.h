#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
/** `text` with every exponent of more than 9 digits (leading zeros aside)
    written as 999999999, so that the framework's number reader, which
    gathers an exponent's digits in a 32-bit int without a check, reads it as
    the same infinity or zero that the longer exponent denotes. Text without
    such an exponent comes back unchanged.
*/
juce::String withLongExponentsSaturated (const juce::String& text);

} // namespace QVO
