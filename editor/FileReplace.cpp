#include "FileReplace.h"

#include <sys/stat.h>
#include <unistd.h>

namespace QVO
{
namespace
{
    constexpr mode_t anyoneMayWrite = S_IWUSR | S_IWGRP | S_IWOTH;
    constexpr mode_t permissionBits = 07777;

    /** Whether an existing file may itself be written: the process may write
        it, and it grants writing to someone. (An administrator's process may
        write any file; one that grants writing to nobody is read-only all
        the same.) */
    bool mayBeWritten (const juce::File& file, const struct stat& status)
    {
        return access (file.getFullPathName().toRawUTF8(), W_OK) == 0 && (status.st_mode & anyoneMayWrite) != 0;
    }
} // namespace

bool replaceFileContents (const juce::File& target, const juce::String& text)
{
    // The replacement is a new file renamed over the old one, which the
    // folder's permissions allow whatever the file's own say: a file that
    // may not be written stays as it is, and one that may keeps its mode.
    struct stat existing = {};
    const auto targetExists = stat (target.getFullPathName().toRawUTF8(), &existing) == 0;

    if (targetExists && ! mayBeWritten (target, existing))
        return false;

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

    if (targetExists && S_ISREG (existing.st_mode)
        && chmod (temporary.getFile().getFullPathName().toRawUTF8(), existing.st_mode & permissionBits) != 0)
        return false;

    // A rename within one folder: the target holds either the old or the new text.
    return temporary.getFile().replaceFileIn (target);
}

} // namespace QVO
