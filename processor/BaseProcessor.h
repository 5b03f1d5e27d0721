#pragma once

#include "engine/BaseDsp.h"
#include "processor/Program.h"
#include "processor/SpareChannels.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace QVO
{
/** The in-house processor base: buses, the parameter state manager, the
    tables that map own parameter indices to IDs and raw values, the program
    table, the engine pointer, the record of the last preparation and the
    hand-over of parameter values to the engine on the audio thread.

    A product derives from it, creates the engine and registers its parameters
    (createParameters) and programs (createPrograms). The base never deletes
    the engine; the product's destructor does.
*/
class BaseProcessor : public juce::AudioProcessor
{
public:
    static constexpr int maxParameters = 64;
    static constexpr int maxOutputParameters = 64;
    static constexpr int maxPrograms = 32;

    using ValueToText = std::function<juce::String (float value, int maximumLength)>;
    using TextToValue = std::function<float (const juce::String& text)>;

    BaseProcessor();
    ~BaseProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    /** Registers the product's parameters through the registration operations. */
    virtual void createParameters() = 0;

    /** Called on the audio thread right after a value was handed to the engine. */
    virtual void parameterPushed (int index, float rawValue);

    /** Fills the program table; nothing in the base. */
    virtual void createPrograms();

    /** Sets the parameter of own index `index` to a normalised value as one
        complete change gesture. */
    virtual void setParameterAsGesture (int index, float value);

    //==============================================================================
    // Parameter registration: each call creates one parameter in `parameters`
    // (the next host number) and records it under own index `index`.
    void createFloatParameterWithAttributes (int index, const juce::String& id, float defaultValue,
                                             const juce::AudioParameterFloatAttributes& attributes, int versionHint);
    void createFloatParameterWithTextFunctions (int index, const juce::String& id, float defaultValue, ValueToText valueToText,
                                                TextToValue textToValue, int versionHint, bool meta);
    void createChoiceParameter (int index, const juce::String& id, const juce::StringArray& choices, int defaultIndex);

    /** Hands every parameter that moved by 1e-4 or more (or all of them after
        a re-plan) to the engine. Audio thread; allocates nothing. */
    void pushParametersToDsp();

    //==============================================================================
    std::atomic<bool> skipNextProgramChange { true };
    std::atomic<bool> forceParameterResend { false };
    juce::String outputParameterIds[maxOutputParameters];
    int numOutputParameters = 0;
    std::atomic<float>* rawParameterValues[maxParameters] {};
    float lastSentValues[maxParameters] {};
    int numParameters = 0;
    Program programs[maxPrograms];
    int numPrograms = 0;
    int currentProgram = 0;
    BaseDsp* dsp = nullptr;
    juce::AudioProcessorValueTreeState parameters;
    juce::String parameterIds[maxParameters];
    std::atomic<double> lastSampleRate { 0.0 };
    std::atomic<int> lastBlockSize { 0 };
    std::atomic<int> lastNumInputs { 0 };
    std::atomic<int> lastNumOutputs { 0 };

protected:
    /** A 0..1 parameter whose texts show it scaled onto a display range with a
        unit label appended. */
    void createFloatParameter (int index, const juce::String& id, float displayMinimum, float displayMaximum, float defaultValue,
                               const juce::String& label, int versionHint, bool meta);

private:
    void registerParameter (int index, const juce::String& id, std::unique_ptr<juce::RangedAudioParameter> parameter,
                            float rawDefault);

    template <typename Sample>
    void processWithEngine (juce::AudioBuffer<Sample>& buffer);

    template <typename Sample>
    void processBypassedWithEngine (juce::AudioBuffer<Sample>& buffer, juce::MidiBuffer& midi);

    /** Calls call (numSamples, channels) on the buffer's channels, in place,
        as many as the engine was prepared for. */
    template <typename Sample, typename EngineCall>
    void onPreparedChannels (juce::AudioBuffer<Sample>& buffer, EngineCall&& call);

    /** Stand in for the channels of a buffer with fewer than the engine was
        prepared for. */
    SpareChannels spareChannels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseProcessor)
};

} // namespace QVO
