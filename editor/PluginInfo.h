#pragma once

#include <juce_core/juce_core.h>

namespace QVO
{
class BaseProcessor;

/** The text of the plug-in and host information box: name, version and
    build, plug-in format, operating system and processor, host, and the
    channel counts, block size and sample rate of the processor's last
    preparation (each read once, in that order). Lines end with a bare line
    feed; there is none after the last. Message thread. */
juce::String buildPluginInfoText (const BaseProcessor& processor);

} // namespace QVO
