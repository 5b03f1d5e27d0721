// Parameter registration of BaseProcessor.
#include "BaseProcessor.h"

#include "ParameterText.h"

namespace QVO
{
// Indices must run from 0 without gaps and stay below `maxParameters`, because
// `pushParametersToDsp` walks 0 to `numParameters` - 1. Registering 0, 1 and 3 would give a count
// of 3: the loop would read the null pointer at 2 and never reach 3.
void BaseProcessor::registerParameter (int index, const juce::String& id, std::unique_ptr<juce::RangedAudioParameter> parameter,
                                       float rawDefault)
{
    // The parameter has to be in the state before the next line, as `getRawParameterValue` finds
    // it by ID and returns null for an unknown one.
    parameters.createAndAddParameter (std::move (parameter));
    rawParameterValues[index] = parameters.getRawParameterValue (id);
    lastSentValues[index] = rawDefault;
    parameterIds[index] = id;
    ++numParameters;
}

void BaseProcessor::createFloatParameterWithAttributes (int index, const juce::String& id, float defaultValue,
                                                        const juce::AudioParameterFloatAttributes& attributes, int versionHint)
{
    // Interval 0 and skew 1 make the range continuous and linear, so raw and normalised values are
    // equal. The ID also serves as the display name.
    auto parameter = std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, versionHint }, id,
                                                                  juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 1.0f, false),
                                                                  defaultValue, attributes);
    registerParameter (index, id, std::move (parameter), defaultValue);
}

void BaseProcessor::createFloatParameterWithTextFunctions (int index, const juce::String& id, float defaultValue,
                                                           ValueToText valueToText, TextToValue textToValue, int versionHint,
                                                           bool meta)
{
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction (std::move (valueToText))
                                .withValueFromStringFunction (std::move (textToValue))
                                .withMeta (meta);
    createFloatParameterWithAttributes (index, id, defaultValue, attributes, versionHint);
}

void BaseProcessor::createFloatParameter (int index, const juce::String& id, float displayMinimum, float displayMaximum,
                                          float defaultValue, const juce::String& label, int versionHint, bool meta)
{
    // The lambdas outlive this call, so they capture the range and label by value. The range
    // affects the texts alone: with -12 to 12, a setting of 0.75 still reaches the engine as 0.75.
    auto valueToText = [displayMinimum, displayMaximum, label] (float value, int)
    { return scaledStringFromValue (value, displayMinimum, displayMaximum, label); };
    auto textToValue = [displayMinimum, displayMaximum] (const juce::String& text)
    { return scaledValueFromString (text, displayMinimum, displayMaximum); };
    const auto attributes = juce::AudioParameterFloatAttributes()
                                .withStringFromValueFunction (std::move (valueToText))
                                .withValueFromStringFunction (std::move (textToValue))
                                .withMeta (meta);
    createFloatParameterWithAttributes (index, id, defaultValue, attributes, versionHint);
}

void BaseProcessor::createChoiceParameter (int index, const juce::String& id, const juce::StringArray& choices, int defaultIndex)
{
    auto parameter = std::make_unique<juce::AudioParameterChoice> (juce::ParameterID { id, 1 }, id, choices, defaultIndex);
    // The raw value of a choice is its index, not a 0..1 fraction, so the default is recorded in
    // that form. A default index of 2 is stored as 2.0, and moving to the next choice differs by
    // 1, well above the push threshold.
    registerParameter (index, id, std::move (parameter), static_cast<float> (defaultIndex));
}

} // namespace QVO
