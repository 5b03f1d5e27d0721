#pragma once

namespace QVO
{
/** What one pass over a document's text tells before the framework's XML
    reader sees it: that reader recurses once per nested element (a deep
    document overflows the stack and takes quadratic time on the way), loops
    for ever on a processing instruction in an element's content, and can
    turn a document type's entities into elements that the text does not
    show.

    The pass follows the reader's own rules for comments, CDATA sections,
    processing instructions, quoted attribute values, empty-element tags and
    end tags, up to the end of the root element (the reader ignores what
    follows it). Where a text is malformed the pass may count deeper than the
    reader gets, never shallower.
*/
struct XmlOutline
{
    int maxElementDepth = 0;               ///< the root element counts 1
    bool hasInstructionPastProlog = false; ///< "<?" anywhere after the root's start
    bool hasDocumentType = false;          ///< a "<!" that starts no comment and no CDATA section

    /** Outlines `length` bytes of UTF-8 text. Linear in the length; allocates nothing. */
    static XmlOutline of (const char* text, int length) noexcept;
};

} // namespace QVO
