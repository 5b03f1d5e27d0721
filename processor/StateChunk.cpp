#include "StateChunk.h"

#include "BaseProcessor.h"

namespace QVO
{
namespace
{
    // The framework gives a parameter that the restored tree does not list a
    // new child without a value, which resets it to its default. A chunk that
    // lacks a parameter should leave it as it is, so the missing children are
    // added first, in ascending ID order, holding the current raw values.
    void addMissingParameters (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree& tree)
    {
        static const juce::Identifier idProperty ("id"), valueProperty ("value"), paramType ("PARAM");

        juce::StringArray listed;
        for (const auto& child : tree)
            listed.add (child.getProperty (idProperty).toString());

        juce::StringArray missing;
        for (auto* parameter : parameters.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                if (! listed.contains (ranged->getParameterID()))
                    missing.add (ranged->getParameterID());

        missing.sort (false);

        for (const auto& id : missing)
        {
            juce::ValueTree child (paramType);
            child.setProperty (idProperty, id, nullptr);
            child.setProperty (valueProperty, static_cast<double> (parameters.getRawParameterValue (id)->load()), nullptr);
            tree.appendChild (child, nullptr);
        }
    }
} // namespace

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

    auto tree = juce::ValueTree::fromXml (*xml);
    addMissingParameters (parameters, tree);
    parameters.replaceState (tree);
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
