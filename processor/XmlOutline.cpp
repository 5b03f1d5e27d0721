/*
 * Measures how deeply an XML text nests and how many attributes its elements carry, without
 * building a tree or calling the framework's reader. A cursor moves forward over the text: first
 * the prolog, then the root's start tag, then the content, where a depth counter rises on start
 * tags and falls on end tags until the root closes. Each cursor step that can fail reports it, and
 * the outline is then returned at once, still marked as not plain.
 */
#include "XmlOutline.h"

#include <algorithm>
#include <cstring>

namespace QVO
{
namespace
{
    bool isSpace (char c) noexcept
    {
        // The range from tab to carriage return also takes in line feed, vertical tab and form
        // feed.
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    /** The reader's name characters within ASCII. */
    bool isNameChar (char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':'
               || c == '.';
    }

    /** A position in the text and the steps the outline takes over it. */
    class Cursor
    {
    public:
        Cursor (const char* text, const char* textEnd) noexcept : position (text), end (textEnd) {}

        bool atEnd() const noexcept { return position == end; }
        // Gives 0 at the end so that callers can compare without a bounds check. A zero byte in
        // the text looks the same, and only atEnd() tells the two apart.
        char next() const noexcept { return position < end ? *position : 0; }

        bool startsWith (const char* prefix) const noexcept
        {
            const auto length = static_cast<std::ptrdiff_t> (std::strlen (prefix));
            // The remaining length is tested first, which keeps the comparison inside the text.
            return end - position >= length && std::equal (prefix, prefix + length, position);
        }

        // Clamped to the end, so position never passes it.
        void skip (std::ptrdiff_t count) noexcept { position += std::min (count, end - position); }

        void skipSpace() noexcept
        {
            while (position < end && isSpace (*position))
                ++position;
        }

        void skipName() noexcept
        {
            while (position < end && isNameChar (*position))
                ++position;
        }

        /** Moves just past the next `terminator`; false when there is none. */
        bool skipPast (const char* terminator) noexcept
        {
            const auto length = static_cast<std::ptrdiff_t> (std::strlen (terminator));
            const auto* found = std::search (position, end, terminator, terminator + length);
            position = found == end ? end : found + length;
            // A match cannot begin at the end, because the terminators used here are not empty.
            return found != end;
        }

        /** At a '&': moves past the entity reference, which must end in ';'
            before any of `stops`. */
        bool skipEntity (const char* stops) noexcept
        {
            // Position moves only on success: from "&amp;x" it ends up at the x.
            for (auto* p = position + 1; p < end; ++p)
            {
                if (*p == ';')
                {
                    position = p + 1;
                    return true;
                }

                // strchr also finds the zero that ends `stops`, so a zero byte in the text breaks
                // off the reference as well.
                if (*p == '&' || std::strchr (stops, *p) != nullptr)
                    return false;
            }

            return false;
        }

        /** Text up to the next '<', which must come. */
        bool skipText() noexcept
        {
            while (position < end && *position != '<')
            {
                if (*position == '&')
                {
                    if (! skipEntity ("<"))
                        return false;
                }
                else
                    ++position;
            }

            // Reaching the end here means that an element is still open.
            return position < end;
        }

        /** At a '<' that starts an element: past its start tag, counting its attributes. */
        bool skipStartTag (bool& isEmpty, int& numAttributes) noexcept
        {
            ++position;
            numAttributes = 0;

            // This also turns away a document type and a processing instruction in content, since
            // '!' and '?' are not name characters.
            if (! isNameChar (next()))
                return false;

            skipName();

            for (;;)
            {
                skipSpace();

                // A '/' without '>' directly after it is not taken as an end; it fails the name
                // test below.
                if (startsWith ("/>") || next() == '>')
                {
                    isEmpty = next() == '/';
                    skip (isEmpty ? 2 : 1);
                    return true;
                }

                if (! isNameChar (next()))
                    return false;

                skipName();
                skipSpace();

                if (next() != '=')
                    return false;

                skip (1);
                skipSpace();
                const auto quote = next();

                if (quote != '"' && quote != '\'')
                    return false;

                skip (1);
                // The value's own quote is a stop, so in "a&b" the reference breaks off at the
                // closing quote rather than running on to a later ';'. The other kind of quote may
                // occur in it.
                const char stops[] { '<', quote, 0 };

                while (next() != quote)
                {
                    // The end must be tested inside the loop, because next() gives 0 there, which
                    // never equals the quote.
                    if (atEnd() || next() == '<')
                        return false;

                    if (next() == '&')
                    {
                        if (! skipEntity (stops))
                            return false;
                    }
                    else
                        skip (1);
                }

                skip (1);
                ++numAttributes;
            }
        }

    private:
        const char* position;
        const char* end;
    };
} // namespace

XmlOutline XmlOutline::of (const char* text, int length) noexcept
{
    XmlOutline outline;
    Cursor in (text, text + std::max (length, 0));

    // White space is skipped again after each comment or instruction, so any number of them may
    // follow one another.
    for (in.skipSpace(); in.startsWith ("<!--") || in.startsWith ("<?"); in.skipSpace())
        if (! in.skipPast (in.startsWith ("<?") ? "?>" : "-->"))
            return outline;

    bool isEmpty = false;
    int numAttributes = 0;

    if (in.next() != '<' || ! in.skipStartTag (isEmpty, numAttributes))
        return outline;

    outline.maxElementDepth = 1;
    outline.maxAttributes = numAttributes;
    // An empty root such as <a/> starts at 0, so the loop is passed over and the document is plain
    // with depth 1.
    int depth = isEmpty ? 0 : 1;

    while (depth > 0)
    {
        if (! in.skipText())
            return outline;

        if (in.startsWith ("</"))
        {
            if (! in.skipPast (">"))
                return outline;

            // Each end tag closes one level; its name is not compared.
            --depth;
        }
        else if (in.startsWith ("<!--"))
        {
            if (! in.skipPast ("-->"))
                return outline;
        }
        else if (in.startsWith ("<![CDATA["))
        {
            if (! in.skipPast ("]]>"))
                return outline;
        }
        else if (in.skipStartTag (isEmpty, numAttributes))
        {
            // The new element lies one below the open ones, even when it is empty. In
            // <a><b/><c><d/></c></a>, b gives 2, c gives 2 and raises depth to 2, and d gives 3.
            outline.maxElementDepth = std::max (outline.maxElementDepth, depth + 1);
            outline.maxAttributes = std::max (outline.maxAttributes, numAttributes);

            if (! isEmpty)
                ++depth;
        }
        else
            return outline;
    }

    // Set only once the root has closed. On an earlier return the two counts may already hold
    // partial values, so test this flag before using them.
    outline.isPlain = true;
    return outline;
}

} // namespace QVO
