/*
 * Copies the text byte by byte and, after each e or E and its optional sign, measures the digit
 * run that follows, replacing it when too long: 1e-00012345678901 becomes 1e-999999999.
 */
#include "NumberText.h"

#include <string>

namespace QVO
{
juce::String withLongExponentsSaturated (const juce::String& text)
{
    // An exponent of more than 9 digits puts any value beyond the range of a
    // double either way.
    constexpr int maxExponentDigits = 9;
    const auto utf8 = text.toStdString();
    std::string result;

    for (size_t i = 0; i < utf8.size();)
    {
        const auto c = utf8[i++];
        result += c;

        if (c != 'e' && c != 'E')
            continue;

        if (i < utf8.size() && (utf8[i] == '+' || utf8[i] == '-'))
            result += utf8[i++];

        auto significant = i;

        while (significant < utf8.size() && utf8[significant] == '0')
            ++significant;

        auto end = significant;

        while (end < utf8.size() && utf8[end] >= '0' && utf8[end] <= '9')
            ++end;

        // A shorter run leaves i where it was, so the outer loop copies its digits unchanged,
        // leading zeros included.
        if (end - significant > maxExponentDigits)
        {
            result += "999999999";
            i = end;
        }
    }

    return result == utf8 ? text : juce::String::fromUTF8 (result.data(), static_cast<int> (result.size()));
}

} // namespace QVO
