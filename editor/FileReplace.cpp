#include "FileReplace.h"

namespace QVO
{
bool replaceFileContents (const juce::File& target, const juce::String& text)
{
    const juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);
    const auto numBytes = text.getNumBytesAsUTF8();

    {
        juce::FileOutputStream out (temporary.getFile());

        if (out.failedToOpen())
            return false;

        const auto written = out.write (text.toRawUTF8(), numBytes);
        out.flush();

        if (! written || out.getStatus().failed())
            return false;
    }

    if (temporary.getFile().getSize() != static_cast<juce::int64> (numBytes))
        return false;

    // A rename within one folder: the target holds either the old or the new text.
    return temporary.getFile().replaceFileIn (target);
}

} // namespace QVO
