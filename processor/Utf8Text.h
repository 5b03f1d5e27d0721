#pragma once

namespace QVO
{
/** Whether `length` bytes are well-formed UTF-8: no stray continuation
    bytes, no cut sequences, no overlong forms, no surrogates, nothing above
    U+10FFFF. The framework's own text functions misread anything else: its
    validity check lets overlong forms through, which its XML reader then
    splits, and its conversion from UTF-8 sizes and copies a malformed text
    by different rules, writing past what it allocated.
*/
bool isWellFormedUtf8 (const char* text, int length) noexcept;

} // namespace QVO
