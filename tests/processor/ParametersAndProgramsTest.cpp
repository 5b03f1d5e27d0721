// The parameter registry, the product's eight parameters and the factory
// programs with their skip rule.
#include "ProcessorFixture.h"

#include <gtest/gtest.h>

using namespace zlt4test;

namespace
{
// Checks the processor through the calls a host makes: parameters by number, their texts and
// program changes. hostTexts collects the current texts in host order, so a test can compare a
// whole state at once. One program change is ignored after construction and again after the first
// preparation, so tests of recall use up or clear that skip first. Recalled values show in the
// parameters at once but reach the engine only with the next processed block.
juce::StringArray hostTexts (juce::AudioProcessor& processor)
{
    juce::StringArray texts;
    for (auto* parameter : processor.getParameters())
        texts.add (parameter->getCurrentValueAsText());
    return texts;
}

TEST (Parameters, HostNumberingNamesAndDefaultTexts)
{
    auto processor = makeProcessor();
    const auto& parameters = processor->getParameters();
    const juce::StringArray names { "EQIn", "LowFreq", "LowBoost", "MidFreq", "MidCut", "HiFreq", "HiBoost", "Pow" };
    const juce::StringArray texts { "On", "500 CPS", "0.00", "1500 CPS", "0.00", "3 KCS", "0.00", "0.0" };

    ASSERT_EQ (parameters.size(), 8);
    for (int i = 0; i < 8; ++i)
    {
        // The ID and the range belong to the ranged type, so a parameter of any other kind ends
        // the test here.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getName (64), names[i]);
        EXPECT_EQ (parameter->getParameterID(), names[i]);
        EXPECT_EQ (parameter->getLabel(), "");
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_EQ (parameter->getVersionHint(), 1);
    }
    EXPECT_EQ (hostTexts (*processor), texts);
}

TEST (Parameters, ChoiceListsAndRanges)
{
    auto processor = makeProcessor();
    // Works only for choice parameters, as the result of the cast is used unchecked.
    auto choices = [&] (const char* id)
    { return dynamic_cast<juce::AudioParameterChoice*> (processor->parameters.getParameter (id))->choices; };

    EXPECT_EQ (choices ("EQIn"), juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (choices ("LowFreq"), juce::StringArray ({ "200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS" }));
    EXPECT_EQ (choices ("MidFreq"), juce::StringArray ({ "200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS", "1500 CPS",
                                                         "2000 CPS", "3000 CPS", "4000 CPS", "5000 CPS", "7000 CPS" }));
    EXPECT_EQ (choices ("HiFreq"), juce::StringArray ({ "1.5 KCS", "2 KCS", "3 KCS", "4 KCS", "5 KCS" }));

    // A plain linear 0..1 without steps, so raw and normalised values are the same; the 0 to 10 a
    // user sees exists only in the text.
    for (const auto* id : { "LowBoost", "MidCut", "HiBoost", "Pow" })
    {
        const auto& range = processor->parameters.getParameter (id)->getNormalisableRange();
        EXPECT_EQ (range.start, 0.0f) << id;
        EXPECT_EQ (range.end, 1.0f) << id;
        EXPECT_EQ (range.interval, 0.0f) << id;
        EXPECT_EQ (range.skew, 1.0f) << id;
    }
}

TEST (Parameters, TextEntryIsClampedAndOffSwitchesOff)
{
    auto processor = makeProcessor();
    auto* lowBoost = processor->parameters.getParameter ("LowBoost");
    auto* pow = processor->parameters.getParameter ("Pow");

    // The text functions do not clamp, the parameter does: "12" reads as 1.2 and ends at 1.0, "-3"
    // ends at 0.
    const std::tuple<juce::AudioProcessorParameter*, const char*, float> cases[] {
        { lowBoost, "5", 0.5f },   { lowBoost, "7.5 units", 0.75f },
        { lowBoost, "abc", 0.0f }, { lowBoost, "12", 1.0f },
        { lowBoost, "-3", 0.0f },  { pow, "0", 0.5f },
        { pow, "5.0", 0.75f },     { pow, "20", 1.0f },
        { pow, "-10", 0.0f },      { pow, "Off", 0.0f },
    };

    for (const auto& [parameter, text, value] : cases)
        EXPECT_NEAR (parameter->getValueForText (text), value, 1.0e-6f) << text;

    EXPECT_EQ (pow->getText (0.0f, 8), "Off");
    // Eleven choices sit a tenth apart, so "3000 CPS", at index 7, has the normalised value 0.7.
    EXPECT_EQ (processor->parameters.getParameter ("MidFreq")->getValueForText ("3000 CPS") * 10.0f, 7.0f);
}

TEST (Parameters, RegistrationOrderIsTheHostNumbering)
{
    // The first argument of each create call is the slot in the processor's own arrays. The host's
    // number comes from the order of the calls instead, so slot 0, created last, becomes host
    // parameter 3.
    struct FourParameters final : QVO::BaseProcessor
    {
        void createParameters() override
        {
            createChoiceParameter (1, "Second", { "A", "B" }, 1);
            createFloatParameter (2, "Third", 0.0f, 10.0f, 0.0f, "x", 1, false);
            createFloatParameter (3, "Fourth", 0.0f, 10.0f, 0.0f, {}, 1, false);
            createFloatParameterWithTextFunctions (0, "First", 0.5f, nullptr, nullptr, 1, false);
        }
    } processor;
    processor.createParameters();

    EXPECT_EQ (processor.numParameters, 4);
    EXPECT_EQ (processor.getParameters()[0]->getName (32), "Second");
    EXPECT_EQ (processor.getParameters()[3]->getName (32), "First");
    // Indexed by slot, and in raw units: the choice parameter holds its default index 1.
    EXPECT_EQ (processor.lastSentValues[1], 1.0f);
    EXPECT_EQ (processor.lastSentValues[0], 0.5f);
    EXPECT_EQ (processor.rawParameterValues[2], processor.parameters.getRawParameterValue ("Third"));
    // Host parameter 1 is "Third", in slot 2; half of 0..10 with its label gives "5.00x".
    EXPECT_EQ (processor.getParameters()[1]->getText (0.5f, 8), "5.00x");
}

TEST (Programs, TableNamesAndRenames)
{
    auto processor = makeProcessor();
    const juce::StringArray names { "Default", "Round", "DeEsser", "LoEndShaper",  "Master",
                                    "Sizzle",  "Clang", "Tweeter", "BrokenTweeter" };

    ASSERT_EQ (processor->getNumPrograms(), 9);
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (processor->getProgramName (i), names[i]);
        EXPECT_EQ (processor->programs[i].number, i);
        EXPECT_EQ (processor->programs[i].numValues, 8);
    }

    // Numbers outside the table give the name of the nearest program, the first or the last.
    EXPECT_EQ (processor->getProgramName (-1), "Default");
    EXPECT_EQ (processor->getProgramName (9), "BrokenTweeter");
    // The call is accepted but changes nothing, as the factory names are fixed.
    processor->changeProgramName (2, "Renamed");
    EXPECT_EQ (processor->getProgramName (2), "DeEsser");

    // The Default program holds the engine's defaults.
    for (int k = 0; k < QVO::ParameterIndex::count; ++k)
    {
        // Goes through parameterIds because program values are stored in slot order, which is not
        // the host's order.
        auto* parameter = processor->parameters.getParameter (processor->parameterIds[k]);
        EXPECT_FLOAT_EQ (processor->programs[0].values[k], parameter->getDefaultValue());
        // Program values are normalised and the engine's defaults are raw: LowFreq is stored as
        // 0.5 and converts to index 2 of its five choices.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (processor->programs[0].values[k]), QVO::rawDefaults[k]) << k;
    }
}

TEST (Programs, FirstChangeAfterConstructionAndAfterFirstPreparationIsIgnored)
{
    auto processor = makeProcessor();

    // Ignored, but it uses up the skip, so the same call below takes effect.
    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_EQ (rawValue (*processor, "LowBoost"), 0.0f);

    processor->setCurrentProgram (3);
    EXPECT_EQ (processor->getCurrentProgram(), 3);
    EXPECT_FLOAT_EQ (rawValue (*processor, "LowBoost"), 0.55f);

    // The first preparation arms the skip again, so the change to program 1 is lost and program 3
    // stays.
    processor->prepareToPlay (44100.0, 64);
    processor->setCurrentProgram (1);
    EXPECT_EQ (processor->getCurrentProgram(), 3);

    processor->prepareToPlay (44100.0, 64);
    // The processed block clears any skip still armed, so the next change goes through.
    processSilentBlock (*processor);
    processor->setCurrentProgram (1);
    EXPECT_EQ (processor->getCurrentProgram(), 1);
}

TEST (Programs, AProcessedBlockDisarmsTheSkipButABypassedOneDoesNot)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    // A bypassed block leaves the skip armed, so the change that follows is ignored.
    processor->processBlockBypassed (buffer, midi);
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getCurrentProgram(), 0);

    processSilentBlock (*processor);
    processor->setCurrentProgram (5);
    EXPECT_EQ (processor->getCurrentProgram(), 5);
}

TEST (Programs, OutOfRangeNumbersAreClamped)
{
    auto processor = makeProcessor();
    // Clears the flag directly, so that the first change is not the one ignored.
    processor->skipNextProgramChange = false;

    processor->setCurrentProgram (40);
    EXPECT_EQ (processor->getCurrentProgram(), 8);
    EXPECT_FLOAT_EQ (rawValue (*processor, "MidCut"), 0.86f);

    processor->setCurrentProgram (-5);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
    EXPECT_FLOAT_EQ (rawValue (*processor, "MidCut"), 0.0f);
}

TEST (Programs, EachProgramShowsItsTexts)
{
    // One row for each program in program order, with the texts in host order.
    const juce::StringArray expected[] {
        { "On", "500 CPS", "0.00", "1500 CPS", "0.00", "3 KCS", "0.00", "0.0" },
        { "On", "200 CPS", "3.00", "1500 CPS", "0.00", "3 KCS", "0.00", "0.0" },
        { "On", "200 CPS", "0.00", "3000 CPS", "4.20", "3 KCS", "0.00", "0.0" },
        { "On", "200 CPS", "5.50", "300 CPS", "4.00", "3 KCS", "0.00", "0.0" },
        { "On", "200 CPS", "1.00", "1000 CPS", "1.60", "4 KCS", "2.70", "0.0" },
        { "On", "500 CPS", "0.00", "1500 CPS", "0.00", "5 KCS", "7.00", "0.0" },
        { "On", "1000 CPS", "6.20", "1500 CPS", "0.00", "3 KCS", "0.00", "0.0" },
        { "On", "500 CPS", "0.00", "1500 CPS", "0.00", "4 KCS", "6.40", "0.0" },
        { "On", "500 CPS", "0.00", "4000 CPS", "8.60", "3 KCS", "0.00", "0.0" },
    };

    auto processor = makeProcessor();
    for (int program = 0; program < 9; ++program)
    {
        // Cleared before every recall, so the result does not depend on which change came first.
        processor->skipNextProgramChange = false;
        processor->setCurrentProgram (program);
        EXPECT_EQ (hostTexts (*processor), expected[program]) << processor->getProgramName (program);
    }
}

TEST (Programs, RecallReachesTheEngineWithTheNextBlock)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);
    // Clears the skip armed by the preparation. It sends the engine nothing, since no value
    // differs from the last one sent.
    processSilentBlock (*processor);

    processor->setCurrentProgram (1);
    EXPECT_TRUE (engine->sent.empty());

    processSilentBlock (*processor);
    // Only values that changed are sent. Program 1 differs from the default in two: LowFreq at
    // choice 0 and LowBoost at 0.3. The numbers 2 and 3 are slots; in the host's order these are
    // parameters 1 and 2.
    ASSERT_EQ (engine->sent.size(), 2u);
    EXPECT_EQ (engine->sent[0], std::make_pair (2, 0.0f));
    EXPECT_EQ (engine->sent[1].first, 3);
    EXPECT_FLOAT_EQ (engine->sent[1].second, 0.3f);
}

} // namespace
