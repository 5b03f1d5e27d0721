#include "SettingsFile.h"

#include "FileReplace.h"

#include <string>

namespace QVO
{
namespace
{
    /** The framework's JSON reader gathers a number's digits in integers
        without a check (the mantissa in 64 bits, the exponent in 32), which a
        run of ten digits can overflow. The settings are words, never numbers,
        so before reading every run of more than 8 digits (wherever it stands)
        becomes a single 0. */
    juce::String withOverlongDigitRunsAsZero (const juce::String& text)
    {
        constexpr size_t maxDigits = 8;
        const auto utf8 = text.toStdString();
        std::string result;
        result.reserve (utf8.size());

        for (size_t i = 0; i < utf8.size();)
        {
            auto end = i;

            while (end < utf8.size() && utf8[end] >= '0' && utf8[end] <= '9')
                ++end;

            if (end - i > maxDigits)
                result += '0';
            else
                result.append (utf8, i, end - i);

            if (end == i)
                result += utf8[end++];

            i = end;
        }

        return juce::String::fromUTF8 (result.data(), static_cast<int> (result.size()));
    }

    /** The settings hold one flat object of three properties. The
        framework's JSON reader recurses once per nested object or array, and
        looks each property up among its object's others (quadratic time), so
        text nested deeper than this, or listing more values, is not read at
        all. */
    constexpr int maxSettingsNesting = 8;
    constexpr int maxSettingsValues = 256;

    /** Whether the first value of `text` nests objects and arrays deeper than
        maxSettingsNesting or separates more than maxSettingsValues values.
        Brackets and commas inside strings (in double or single quotes, with
        backslash escapes, as the reader takes them) do not count; where the
        text is malformed the count may run deeper than the reader gets, never
        shallower, as the reader stops at its first error. */
    bool isTooDeepOrLong (const juce::String& text)
    {
        int depth = 0, separators = 0;
        char quote = 0;

        for (auto* p = text.toRawUTF8(); *p != 0; ++p)
        {
            if (quote != 0)
            {
                if (*p == '\\' && p[1] != 0)
                    ++p;
                else if (*p == quote)
                    quote = 0;
            }
            else if (*p == '"' || *p == '\'')
                quote = *p;
            else if (*p == '{' || *p == '[')
            {
                if (++depth > maxSettingsNesting)
                    return true;
            }
            else if ((*p == '}' || *p == ']') && --depth <= 0)
                return false;
            else if (*p == ',' && ++separators >= maxSettingsValues)
                return true;
        }

        return false;
    }
} // namespace

juce::var readSettingsFile (const juce::File& file)
{
    if (! file.existsAsFile())
        return {};

    const auto text = file.loadFileAsString();

    if (isTooDeepOrLong (text))
        return {};

    const auto parsed = juce::JSON::parse (withOverlongDigitRunsAsZero (text));
    return parsed.isObject() ? parsed : juce::var();
}

void writeSettingsFile (const juce::File& file, juce::DynamicObject& settings)
{
    const auto folder = file.getParentDirectory();

    // A plain file standing where the folder belongs is left alone; the write then fails.
    if (! folder.exists())
        folder.createDirectory();

    // Multi-line layout at indent level 0: one property per line, two-space
    // indent, CR LF line ends, no line end after the closing brace.
    juce::MemoryOutputStream text;
    settings.writeAsJSON (text, 0, false, 15);
    replaceFileContents (file, text.toString());
}

} // namespace QVO
