// The product's eight parameters, registered in host order.
#include "ZLT4Processor.h"

#include "ParameterText.h"

namespace QVO
{
namespace
{
    // The raw defaults are floats, but a choice needs a whole number. The cast drops any fraction:
    // 2.0f gives 2, and 1.9f would give 1.
    int defaultChoice (int index)
    {
        return static_cast<int> (rawDefaults[index]);
    }
} // namespace

// The order of these calls is the order the host sees, with Pow last. ParameterIndex has its own
// order, so every call names its index and takes its default by that index, not by its position
// here.
void ZLT4Processor::createParameters()
{
    // The label lists are static, so they are built on the first call and shared by later
    // instances.
    static const juce::StringArray eqInChoices { "Off", "On" };
    createChoiceParameter (ParameterIndex::eqIn, "EQIn", eqInChoices, defaultChoice (ParameterIndex::eqIn));

    static const juce::StringArray lowFreqChoices { "200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS" };
    createChoiceParameter (ParameterIndex::lowFreq, "LowFreq", lowFreqChoices, defaultChoice (ParameterIndex::lowFreq));

    createFloatParameter (ParameterIndex::lowBoost, "LowBoost", 0.0f, 10.0f, rawDefaults[ParameterIndex::lowBoost], {}, 1, false);

    // Starts with the same five labels as LowFreq and adds six higher ones, so a choice number
    // from one list must not be used as an upper limit for the other.
    static const juce::StringArray midFreqChoices { "200 CPS",  "300 CPS",  "500 CPS",  "700 CPS",  "1000 CPS", "1500 CPS",
                                                    "2000 CPS", "3000 CPS", "4000 CPS", "5000 CPS", "7000 CPS" };
    createChoiceParameter (ParameterIndex::midFreq, "MidFreq", midFreqChoices, defaultChoice (ParameterIndex::midFreq));

    createFloatParameter (ParameterIndex::midCut, "MidCut", 0.0f, 10.0f, rawDefaults[ParameterIndex::midCut], {}, 1, false);

    static const juce::StringArray hiFreqChoices { "1.5 KCS", "2 KCS", "3 KCS", "4 KCS", "5 KCS" };
    createChoiceParameter (ParameterIndex::hiFreq, "HiFreq", hiFreqChoices, defaultChoice (ParameterIndex::hiFreq));

    createFloatParameter (ParameterIndex::hiBoost, "HiBoost", 0.0f, 10.0f, rawDefaults[ParameterIndex::hiBoost], {}, 1, false);

    // Pow takes no range here; its text goes through a pair of functions, which must stay each
    // other's inverse for typed values to read back as shown.
    createFloatParameterWithTextFunctions (ParameterIndex::pow, "Pow", rawDefaults[ParameterIndex::pow], powStringFromValue,
                                           powValueFromString, 1, false);
}

} // namespace QVO
