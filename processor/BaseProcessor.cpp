/*
 * Prepares the engine for the host's rate, block size and channel counts, then runs audio blocks
 * through it in place. Each processed block first hands changed parameter values to the engine and
 * publishes the engine's output values as host parameters. The float and double callbacks share
 * one template per mode, and both modes reach the engine through the same channel-count check. The
 * `dsp` pointer must be set before the host prepares or processes, since it is used without a null
 * test.
 */
#include "BaseProcessor.h"

#include "engine/SampleRateMatch.h"

#include <algorithm>
#include <cmath>

namespace QVO
{
BaseProcessor::BaseProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr)
{
    skipNextProgramChange = true;
}

BaseProcessor::~BaseProcessor() = default;

const juce::String BaseProcessor::getName() const
{
    return JucePlugin_Name;
}

void BaseProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();

    // A stored rate of 0.0 marks the first preparation. No resend is forced then, so the first
    // block sends just the values that differ from the defaults recorded at registration. A later
    // preparation with any changed setting makes the next processed block send the whole set
    // again.
    if (lastSampleRate.load() == 0.0)
    {
        skipNextProgramChange = true;
    }
    else if (! sampleRatesMatch (sampleRate, lastSampleRate.load()) || maximumExpectedSamplesPerBlock != lastBlockSize.load()
             || ins != lastNumInputs.load() || outs != lastNumOutputs.load())
    {
        forceParameterResend = true;
    }

    lastSampleRate.store (sampleRate);
    lastBlockSize.store (maximumExpectedSamplesPerBlock);
    lastNumInputs.store (ins);
    lastNumOutputs.store (outs);

    dsp->prepare (sampleRate, maximumExpectedSamplesPerBlock, ins, outs);

    // Read after prepare, so a latency the engine settles there is the one reported.
    if (dsp->latency != getLatencySamples())
        setLatencySamples (dsp->latency);
}

template <typename Sample, typename EngineCall>
void BaseProcessor::onPreparedChannels (juce::AudioBuffer<Sample>& buffer, EngineCall&& call)
{
    // The engine runs the channel count it was prepared with; a buffer with
    // fewer channels (a host that changed the layout without preparing again)
    // is processed with stand-ins for the missing ones, so that what it has
    // comes out delayed as reported.
    const auto preparedChannels = std::max (dsp->numInputs, dsp->numOutputs);

    if (buffer.getNumChannels() < preparedChannels)
        spareChannels.run (buffer, preparedChannels, call);
    else
        call (buffer.getNumSamples(), buffer.getArrayOfWritePointers());
}

template <typename Sample>
void BaseProcessor::processWithEngine (juce::AudioBuffer<Sample>& buffer)
{
    skipNextProgramChange = false;
    pushParametersToDsp();

    onPreparedChannels (buffer,
                        [this] (int numSamples, Sample* const* channels) { dsp->process (numSamples, channels, channels); });
}

void BaseProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processWithEngine (buffer);
}

void BaseProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processWithEngine (buffer);
}

template <typename Sample>
void BaseProcessor::processBypassedWithEngine (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi)
{
    // Without latency the stock JUCE bypass is enough. Otherwise the engine handles the bypass,
    // keeping the signal aligned with the reported delay. Parameters are not pushed here; changes
    // made meanwhile still differ from `lastSentValues` and go out with the next processed block.
    if (getLatencySamples() == 0)
    {
        juce::AudioProcessor::processBlockBypassed (buffer, midi);
        return;
    }

    onPreparedChannels (buffer, [this] (int numSamples, Sample* const* channels)
                        { dsp->processBypassed (numSamples, channels, channels); });
}

void BaseProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    processBypassedWithEngine (buffer, midi);
}

void BaseProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    processBypassedWithEngine (buffer, midi);
}

void BaseProcessor::pushParametersToDsp()
{
    constexpr auto threshold = 1.0e-4f;
    const auto resendAll = forceParameterResend.load();

    for (int i = 0; i < numParameters; ++i)
    {
        // The comparison is with the last value sent, not the last one seen, so slow drift adds
        // up. After 0.5 was sent, 0.50005 is held back, but 0.50012 is sent because it lies
        // 0.00012 away.
        const auto v = rawParameterValues[i]->load();

        // A difference that is not a number fails the comparison: no change.
        if (std::abs (lastSentValues[i] - v) >= threshold || resendAll)
        {
            lastSentValues[i] = v;
            dsp->setParameter (i, v);
            parameterPushed (i, v);
        }
    }

    forceParameterResend = false;

    for (int k = 0; k < numOutputParameters; ++k)
    {
        const auto value = static_cast<float> (dsp->getOutputParameterValue (k));

        if (auto* parameter = parameters.getParameter (outputParameterIds[k]))
        {
            parameter->beginChangeGesture();
            // `setValue` takes a normalised value, so the engine must supply output values in
            // 0..1. This runs every block, changed or not.
            parameter->setValue (value);
            parameter->sendValueChangedMessageToListeners (value);
            parameter->endChangeGesture();
        }
    }
}

void BaseProcessor::parameterPushed (int, float) {}

juce::AudioProcessorEditor* BaseProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

bool BaseProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto& input = layouts.getMainInputChannelSet();
    const auto& output = layouts.getMainOutputChannelSet();

    if (input.isDisabled() || output.isDisabled())
        return false;

    if (input.size() > 2 || output.size() > 2)
        return false;

    // Equal sizes alone are not enough: the channel sets must be the same. Mono in with stereo out
    // passes the size test and is refused here.
    return input == output;
}

} // namespace QVO
