// BaseProcessor's state as the host stores it: the state chunk of the
// parameter state tree.
#include "BaseProcessor.h"

#include "StateChunk.h"

namespace QVO
{
void BaseProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writeStateChunk (parameters, destData);
}

void BaseProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readStateChunk (parameters, data, sizeInBytes);
}

} // namespace QVO
