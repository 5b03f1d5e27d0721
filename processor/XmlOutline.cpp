#include "XmlOutline.h"

#include <algorithm>
#include <cstring>

namespace QVO
{
namespace
{
    bool startsWith (const char* position, const char* end, const char* prefix) noexcept
    {
        const auto length = static_cast<std::ptrdiff_t> (std::strlen (prefix));
        return end - position >= length && std::equal (prefix, prefix + length, position);
    }

    /** Just past the first `terminator` at or after `position`, or `end`. */
    const char* pastNext (const char* position, const char* end, const char* terminator) noexcept
    {
        const auto* found = std::search (position, end, terminator, terminator + std::strlen (terminator));
        return found == end ? end : found + std::strlen (terminator);
    }

    /** Just past the '>' that ends the tag starting at `position` (quoted
        values may hold '>'), or `end`; `isEmpty` tells a "/>" ending. */
    const char* pastTag (const char* position, const char* end, bool& isEmpty) noexcept
    {
        char previous = 0;

        for (auto* p = position + 1; p < end; ++p)
        {
            if (*p == '"' || *p == '\'')
            {
                p = std::find (p + 1, end, *p);

                if (p == end)
                    return end;
            }
            else if (*p == '>')
            {
                isEmpty = previous == '/';
                return p + 1;
            }

            previous = *p;
        }

        return end;
    }
} // namespace

XmlOutline XmlOutline::of (const char* text, int length) noexcept
{
    XmlOutline outline;
    const auto* end = text + std::max (length, 0);
    const char* rootStart = nullptr;
    int depth = 0;

    for (auto* p = text; p < end && ! (rootStart != nullptr && depth == 0);)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        if (startsWith (p, end, "<!--"))
            p = pastNext (p + 4, end, "-->");
        else if (startsWith (p, end, "<![CDATA["))
            p = pastNext (p + 9, end, "]]>");
        else if (startsWith (p, end, "<!"))
        {
            outline.hasDocumentType = true;
            p = pastNext (p + 2, end, ">");
        }
        else if (startsWith (p, end, "<?"))
            p = pastNext (p + 2, end, "?>");
        else if (startsWith (p, end, "</"))
        {
            depth = std::max (depth - 1, 0);
            p = pastNext (p + 2, end, ">");
        }
        else
        {
            if (rootStart == nullptr)
                rootStart = p;

            bool isEmpty = false;
            p = pastTag (p, end, isEmpty);

            outline.maxElementDepth = std::max (outline.maxElementDepth, depth + 1);

            if (! isEmpty)
                ++depth;
        }
    }

    if (rootStart != nullptr)
    {
        constexpr char instruction[] = "<?";
        outline.hasInstructionPastProlog = std::search (rootStart, end, instruction, instruction + 2) != end;
    }

    return outline;
}

} // namespace QVO
