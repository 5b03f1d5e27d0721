#include "ParameterText.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace QVO
{
namespace
{
    // Nearest integer, halves away from zero; not-a-number gives 0 and the
    // ends of the 32-bit range stand for anything beyond them.
    std::int32_t roundHalfAway (double x) noexcept
    {
        if (std::isnan (x))
            return 0;

        constexpr double lowest = std::numeric_limits<std::int32_t>::min();
        constexpr double highest = std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t> (std::clamp (std::round (x), lowest, highest));
    }

    // The leading number of a typed text; one that reads as not a number
    // counts as no number, 0, and an exponent too long for the framework's
    // reader gives the infinity or zero it denotes.
    double leadingNumber (const juce::String& text)
    {
        const auto y = withLongExponentsSaturated (text).getDoubleValue();
        return std::isnan (y) ? 0.0 : y;
    }

    // |n| in decimal, padded with zeros to minDigits, a point before the last
    // `decimals` digits, a sign for negative n, cut to maxLength characters.
    juce::String fixedPointText (std::int32_t n, int minDigits, int decimals, int maxLength)
    {
        const auto magnitude = static_cast<std::int64_t> (n < 0 ? -static_cast<std::int64_t> (n) : n);
        auto digits = juce::String (magnitude);

        while (digits.length() < minDigits)
            digits = "0" + digits;

        auto text = digits.dropLastCharacters (decimals) + "." + digits.getLastCharacters (decimals);

        if (n < 0)
            text = "-" + text;

        return text.substring (0, maxLength);
    }
} // namespace

juce::String scaledStringFromValue (float value, float displayMinimum, float displayMaximum, const juce::String& label)
{
    const auto v = static_cast<float> (static_cast<double> (displayMinimum)
                                       + static_cast<double> (value)
                                             * (static_cast<double> (displayMaximum) - static_cast<double> (displayMinimum)));
    const auto n = roundHalfAway (100.0 * static_cast<double> (v));
    return fixedPointText (n, 3, 2, 5) + label;
}

float scaledValueFromString (const juce::String& text, float displayMinimum, float displayMaximum)
{
    const auto y = static_cast<float> (leadingNumber (text));
    return static_cast<float> ((static_cast<double> (y) - static_cast<double> (displayMinimum))
                               / (static_cast<double> (displayMaximum) - static_cast<double> (displayMinimum)));
}

juce::String powStringFromValue (float value, int /*maximumLength*/)
{
    if (! (value > 0.0f))
        return "Off";

    const auto decibels = static_cast<float> (20.0 * static_cast<double> (value) - 10.0);
    const auto hundredths = decibels * 100.0f;
    const auto t = hundredths * 0.01f;
    const auto n = roundHalfAway (10.0 * static_cast<double> (t));
    return fixedPointText (n, 2, 1, 4);
}

float powValueFromString (const juce::String& text)
{
    // The text shown at the bottom position switches off when typed back.
    if (text.trim().equalsIgnoreCase ("Off"))
        return 0.0f;

    const auto y = static_cast<float> (leadingNumber (text));
    return static_cast<float> ((static_cast<double> (y) + 10.0) / 20.0);
}

} // namespace QVO
