#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
/** The per-user settings file: one flat JSON object of words.

    readSettingsFile returns the file's object, or a void var when the file
    is missing or unreadable: not JSON, not an object, nested deeper or
    listing more values than a settings file holds. The file is never
    changed by reading it.

    writeSettingsFile writes `settings` as the whole file, one property per
    line with CR LF line ends, creating its folder if need be. The file is
    replaced only when complete, and only where it may itself be written; a
    failed write keeps the previous file. Message thread only. */
juce::var readSettingsFile (const juce::File& file);
void writeSettingsFile (const juce::File& file, juce::DynamicObject& settings);

} // namespace QVO
