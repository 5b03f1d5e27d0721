#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
class BaseEditor;

/** The preset text dump: "Preset for ZLT-4", a blank line, then one line per
    registered control (knobs, then switches, then choice knobs, each in
    registration order), every line ending in CR LF. Values are read from the
    controls. Message thread. */
juce::String buildPresetDumpText (const BaseEditor& editor);

/** A knob value as the dump writes it: at most six significant digits,
    trailing zeros dropped, exponent form below 1e-4 and from 1e6 on
    (0.5 -> "0.5", 2.0 -> "2", 0.00001 -> "1e-05"); always with a '.'. */
juce::String formatKnobValue (double value);

/** Makes the dump the whole content of `file` in one step; a failed write
    leaves the file as it was. Returns false when nothing was written. */
bool writePresetDumpFile (const BaseEditor& editor, const juce::File& file);

} // namespace QVO
