#pragma once

namespace QVO
{
/** What one pass over a document's text tells before the framework's XML
    reader sees it. That reader recurses once per nested element (a deep
    document overflows the stack, and takes quadratic time on the way), goes
    on reading after most errors, loops for ever on a processing instruction
    in an element's content, and turns a document type's entities, and an
    entity reference whose name starts with '<', into elements that the text
    does not show where they stand. It and the state tree also look up every
    attribute among the element's others, which takes quadratic time.

    So the pass takes only plain documents: a prolog of white space, comments
    and processing instructions (the declaration among them); then one root
    element of ASCII-named start tags with quoted attribute values, end tags,
    empty-element tags, comments, CDATA sections and text, where no value
    holds a '<' and every entity reference ends in ';' before any '<', '&'
    or closing quote. What follows the root is ignored, as the reader ignores
    it. Every saved state is plain, and in a plain document the reader nests
    exactly as deep as the pass counts (or less, where it stops early).
*/
struct XmlOutline
{
    bool isPlain = false;    ///< false for anything else, including a root that does not end
    int maxElementDepth = 0; ///< of a plain document; the root counts 1
    int maxAttributes = 0;   ///< the most attributes one element of a plain document has

    /** Outlines `length` bytes of text. Linear in the length; allocates nothing. */
    static XmlOutline of (const char* text, int length) noexcept;
};

} // namespace QVO
