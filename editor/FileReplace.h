#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
/** Makes `text` (as UTF-8, bytes unchanged) the whole content of `target`.

    The text goes to a temporary file beside the target first; the target is
    replaced only once that file is completely written, so a failed write
    leaves the old file as it was. An existing target is replaced only when
    it may itself be written (not merely its folder), and keeps its
    permissions. Returns false when nothing was replaced.
*/
bool replaceFileContents (const juce::File& target, const juce::String& text);

} // namespace QVO
