#include "StateChunk.h"

#include "BaseProcessor.h"

namespace QVO
{
void writeStateChunk (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination)
{
    // copyState flushes pending values into the tree under the manager's lock.
    const auto state = parameters.copyState();

    if (auto xml = state.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

void readStateChunk (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return;

    const auto xml = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (parameters.state.getType().toString()))
        return;

    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

void BaseProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    writeStateChunk (parameters, destData);
}

void BaseProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    readStateChunk (parameters, data, sizeInBytes);
}

} // namespace QVO
