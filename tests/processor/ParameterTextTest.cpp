// The value texts of the amount controls and of the level.
#include "processor/ParameterText.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace
{
// Checks the conversions between normalised values and the texts shown for them. The scaled
// functions map 0..1 onto a given range, the pow functions onto -10..10 with "Off" at the bottom.
// Neither clamps what it reads, so results outside 0..1 are expected here. Most tests walk a table
// of cases; the last feeds each text back in.
struct ScaledCase
{
    float minimum, maximum;
    const char* label;
    float value;
    const char* text;
};

TEST (ParameterText, ScaledStringFromValue)
{
    // The value 0.25 on -10..10 is -10 + 0.25 * 20, shown as "-5.00". The number is cut to five
    // characters, so -10 shows as "-10.0", and the label is added after the cut.
    const ScaledCase cases[] {
        { 0, 10, "", 0.0f, "0.00" },     { 0, 10, "", 0.0004f, "0.00" },
        { 0, 10, "", 0.123f, "1.23" },   { 0, 10, "", 0.5f, "5.00" },
        { 0, 10, "", 1.0f, "10.00" },    { 0, 10, "dB", 0.5f, "5.00dB" },
        { -10, 10, "", 0.25f, "-5.00" }, { -10, 10, "", 0.0f, "-10.0" },
        { 0, 10, "", 0.3f, "3.00" },     { -10, 10, "units", 0.0f, "-10.0units" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (QVO::scaledStringFromValue (c.value, c.minimum, c.maximum, c.label), juce::String (c.text))
            << "value " << c.value << " on " << c.minimum << ".." << c.maximum;
}

TEST (ParameterText, ScaledValueFromStringIsUnclampedInverse)
{
    // Text after the number is ignored, and text without a number reads as 0. "12" gives 1.2,
    // beyond the range.
    const std::pair<const char*, float> cases[] { { "5", 0.5f },  { "7.5 units", 0.75f }, { "abc", 0.0f },
                                                  { "12", 1.2f }, { "-3", -0.3f },        { "  2.5", 0.25f } };

    for (const auto& [text, value] : cases)
        EXPECT_FLOAT_EQ (QVO::scaledValueFromString (text, 0.0f, 10.0f), value) << text;
}

TEST (ParameterText, PowStringFromValue)
{
    // The shown number is value * 20 - 10, rounded to one decimal and cut to four characters:
    // 0.001 gives -9.98, then "-10.0", then "-10.". Zero and anything below it show as "Off".
    const std::pair<float, const char*> cases[] { { 0.0f, "Off" },
                                                  { 0.001f, "-10." },
                                                  { 0.01f, "-9.8" },
                                                  { 0.25f, "-5.0" },
                                                  { 0.5f, "0.0" },
                                                  { 0.75f, "5.0" },
                                                  { 1.0f, "10.0" },
                                                  { 0.0024f, "-10." },
                                                  { -0.5f, "Off" },
                                                  { 0.0025f, "-9.9" },
                                                  // -7.950000x dB: the float trip through hundredths
                                                  // lands on -7.95 and rounds away; without it -8.0.
                                                  { 0.102499977f, "-7.9" } };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (QVO::powStringFromValue (value, 8), juce::String (text)) << "value " << value;

    EXPECT_EQ (QVO::powStringFromValue (std::numeric_limits<float>::quiet_NaN(), 8), "Off");
}

TEST (ParameterText, PowValueFromString)
{
    // The inverse is (number + 10) / 20, so "5.0" gives 0.75 and "20" gives 1.5. "Off" is matched
    // in any case and with spaces around it, while other words read as 0 and land in the middle,
    // at 0.5.
    const std::pair<const char*, float> cases[] { { "0", 0.5f },   { "5.0", 0.75f },   { "10", 1.0f },  { "-10", 0.0f },
                                                  { "20", 1.5f },  { "-9.8", 0.01f },  { "Off", 0.0f }, { " off ", 0.0f },
                                                  { "OFF", 0.0f }, { "nothing", 0.5f } };

    for (const auto& [text, value] : cases)
        EXPECT_NEAR (QVO::powValueFromString (text), value, 1.0e-6f) << text;
}

TEST (ParameterText, NotANumberAndHugeValuesStayInTheirTexts)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (QVO::scaledStringFromValue (nan, 0.0f, 10.0f, ""), "0.00");
    // Huge values show the leading digits of 2147483647, the largest 32-bit int, cut to five
    // characters; the minus sign takes one of them.
    EXPECT_EQ (QVO::scaledStringFromValue (1.0e30f, 0.0f, 10.0f, ""), "21474");
    EXPECT_EQ (QVO::scaledStringFromValue (-1.0e30f, 0.0f, 10.0f, ""), "-2147");
    EXPECT_EQ (QVO::scaledValueFromString ("nan", 0.0f, 10.0f), 0.0f);
    EXPECT_EQ (QVO::powValueFromString ("nan"), 0.5f);
    EXPECT_EQ (QVO::powStringFromValue (1.0e30f, 8), "2147");
}

// Exponents too long for the framework's number reader read as the infinity
// or zero they denote, so the caller's clamp puts them at an end.
TEST (ParameterText, LongExponentsReadAsWhatTheyDenote)
{
    const auto inf = std::numeric_limits<float>::infinity();
    // 4294967296 is 2^32, which would wrap to an exponent of 0 in 32 bits and make the first text
    // read as plain 5. Leading zeros must not count as size: the fourth text is 50000, or 5000 on
    // a range of 10.
    const std::pair<const char*, float> scaled[] { { "5e4294967296", inf },    { "5e-4294967296", 0.0f },
                                                   { "-5e99999999999", -inf }, { "5E+0000000000004", 5000.0f },
                                                   { "5e4294967296 dB", inf }, { "5e999999999", inf } };

    for (const auto& [text, value] : scaled)
        EXPECT_EQ (QVO::scaledValueFromString (text, 0.0f, 10.0f), value) << text;

    EXPECT_EQ (QVO::powValueFromString ("3e4294967296"), inf);
    EXPECT_EQ (QVO::powValueFromString ("-3e4294967296"), -inf);
    EXPECT_EQ (QVO::powValueFromString ("3e-4294967296"), 0.5f);
}

TEST (ParameterText, PowTextsRoundTrip)
{
    // Starts at 1 because 0 shows as "Off". Each step moves the number by 0.1, the smallest
    // difference the text can show.
    for (int step = 1; step <= 200; ++step)
    {
        const auto value = static_cast<float> (step) / 200.0f;
        const auto text = QVO::powStringFromValue (value, 8);
        // Compares texts, not values, since the rounded text does not hold the exact value.
        EXPECT_EQ (QVO::powStringFromValue (QVO::powValueFromString (text), 8), text) << value;
    }
}

} // namespace
