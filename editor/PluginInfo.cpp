/*
 * Builds the information box text in two steps: the processor's last preparation values are loaded
 * into locals, then joined with product, system and host details in one string. It only reads the
 * processor, so it can be called repeatedly.
 */
#include "PluginInfo.h"

#include "ProductInfo.h"
#include "processor/BaseProcessor.h"

namespace QVO
{
juce::String buildPluginInfoText (const BaseProcessor& processor)
{
    const auto inputs = processor.lastNumInputs.load();
    const auto outputs = processor.lastNumOutputs.load();
    const auto blockSize = processor.lastBlockSize.load();
    // The cast keeps decimals out of the text: a rate of 44099.9 is shown as 44099 Hz.
    const auto sampleRate = static_cast<int> (processor.lastSampleRate.load()); // truncated, not rounded

    juce::String text;
    // With two inputs and one output, the channel line reads "2-1".
    text << "Plugin: " << ProductInfo::productName << "\nVersion: " << ProductInfo::versionText << " BUILD "
         << ProductInfo::buildText << "\nFormat: " << juce::AudioProcessor::getWrapperTypeDescription (processor.wrapperType)
         << "\n\nOS: " << juce::SystemStats::getOperatingSystemName() << " (" << juce::SystemStats::getCpuModel() << " "
         << juce::SystemStats::getCpuVendor() << ")"
         << "\n\nHost: " << juce::PluginHostType().getHostDescription() << "\n\nChannel Config: " << juce::String (inputs) << "-"
         << juce::String (outputs) << "\nBlocksize: " << juce::String (blockSize) << " Samples"
         << "\nSamplerate: " << juce::String (sampleRate) << " Hz";
    return text;
}

} // namespace QVO
