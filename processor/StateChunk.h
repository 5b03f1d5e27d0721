#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace QVO
{
/** The persisted processor state: magic 0x21324356, the text length, the
    parameter state tree as one line of XML, and a zero byte.

    writeStateChunk replaces `destination` with the chunk of the manager's
    current state. readStateChunk restores a chunk and ignores silently
    anything that is not one (too short, wrong magic, bad length, no XML, a
    root other than the state tree's type in any letter case).
*/
void writeStateChunk (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination);
void readStateChunk (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);

} // namespace QVO
