// The preset text dump: its bytes and how the file is written.
#include "EditorTestSupport.h"

#include "editor/PresetDump.h"
#include "processor/ZLT4Processor.h"

namespace
{
constexpr const char* dumpAtDefaults = "Preset for ZLT-4\r\n"
                                       "\r\n"
                                       "LowFreq: 2\r\n"
                                       "LowBoost: 0\r\n"
                                       "MidFreq: 5\r\n"
                                       "MidCut: 0\r\n"
                                       "HiFreq: 2\r\n"
                                       "HiBoost: 0\r\n"
                                       "Pow: 0.5\r\n"
                                       "EQIn: 1 On\r\n";

class PresetDumpTest : public zlt4test::ProductEditorTest
{
protected:
    // The dump reads the controls of an open editor, not the parameters alone, so each test starts
    // with one.
    void setUpEditorTest() override { openEditor(); }

    // Takes the normalised 0 to 1 value, while the dump prints the knob's own: 1 on MidFreq prints
    // as 10. Called on the message thread, it moves the attached control before it returns, so a
    // dump can follow directly.
    void setParameter (const juce::String& id, float normalised)
    {
        processor->parameters.getParameter (id)->setValueNotifyingHost (normalised);
    }

    // Loads the raw bytes and reads them as UTF-8, so the CR LF pairs take part in the comparison.
    static juce::String fileText (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toString();
    }
};

TEST (KnobValueText, HasSixSignificantDigitsAndThePointAlways)
{
    // The edges of the format: 0.0001 is still written out while 0.00001 gets an exponent, and
    // 999999.5 rounds up to seven digits and so becomes 1e+06. The float 0.3f widens to about
    // 0.30000001, which six digits hide.
    const std::pair<double, const char*> cases[] {
        { 0.5, "0.5" },
        { 2.0, "2" },
        { 0.0, "0" },
        { 1.0 / 3.0, "0.333333" },
        { static_cast<double> (0.3f), "0.3" },
        { 0.0001, "0.0001" },
        { 0.00001, "1e-05" },
        { 1.0, "1" },
        { 10.0, "10" },
        { 123456.0, "123456" },
        { 1234567.0, "1.23457e+06" },
        { 999999.5, "1e+06" },
        { 0.000123456789, "0.000123457" },
        { -0.25, "-0.25" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (QVO::formatKnobValue (value), text) << value;
}

TEST_F (PresetDumpTest, AtTheDefaultsListsEveryControlInRegistryOrder)
{
    const auto text = QVO::buildPresetDumpText (*editor);
    EXPECT_EQ (text, dumpAtDefaults);
    EXPECT_EQ (text.getNumBytesAsUTF8(), 113u);
}

TEST_F (PresetDumpTest, PrintsSliderValuesAndSwitchChoices)
{
    setParameter ("EQIn", 0.0f);
    setParameter ("LowBoost", 1.0f / 3.0f);
    setParameter ("MidFreq", 1.0f);
    setParameter ("HiBoost", 1.0f);
    setParameter ("Pow", 0.0f);

    EXPECT_EQ (QVO::buildPresetDumpText (*editor), "Preset for ZLT-4\r\n"
                                                   "\r\n"
                                                   "LowFreq: 2\r\n"
                                                   "LowBoost: 0.333333\r\n"
                                                   "MidFreq: 10\r\n"
                                                   "MidCut: 0\r\n"
                                                   "HiFreq: 2\r\n"
                                                   "HiBoost: 1\r\n"
                                                   "Pow: 0\r\n"
                                                   "EQIn: 0 Off\r\n");
}

TEST_F (PresetDumpTest, EmptyRegistriesGiveTheHeaderAlone)
{
    // A base editor starts without controls, which leaves the 16 characters of the title and two
    // CR LF pairs: 20 bytes.
    const QVO::BaseEditor bare (*processor);
    EXPECT_EQ (QVO::buildPresetDumpText (bare), "Preset for ZLT-4\r\n\r\n");
    EXPECT_EQ (QVO::buildPresetDumpText (bare).getNumBytesAsUTF8(), 20u);
}

TEST_F (PresetDumpTest, ChoiceTextIsEmptyWithoutAChoiceParameterButTheBlankStays)
{
    QVO::BaseEditor bare (*processor);

    // A switch whose ID names no parameter, one on a float parameter, and a
    // choice knob bound to a choice parameter.
    bare.addToggle (new QVO::Toggle ("Switch_png", { 0, 0, 10, 10 }), QVO::ParameterIndex::eqIn);
    // Renamed after addToggle has given it its parameter's ID, so that the lookup by ID finds
    // nothing. The name is still printed as it stands.
    bare.toggles[0]->setComponentID ("Missing");
    bare.toggles[0]->setToggleState (true, juce::dontSendNotification);
    bare.addToggle (new QVO::Toggle ("Switch_png", { 0, 0, 10, 10 }), QVO::ParameterIndex::lowBoost);

    auto* choiceKnob = bare.choiceKnobs.add (new juce::Slider());
    choiceKnob->setComponentID ("MidFreq");
    // The attachment gives the slider the parameter's range and its current value at once, hence
    // the 5 in the dump.
    bare.choiceKnobAttachments.add (
        new juce::SliderParameterAttachment (*processor->parameters.getParameter ("MidFreq"), *choiceKnob));
    auto* outOfRange = bare.choiceKnobs.add (new juce::Slider());
    outOfRange->setComponentID ("HiFreq");
    // Without an attachment the slider keeps its standard range of 0 to 10 and can hold 7.9. The
    // dump cuts that to 7, which lies beyond HiFreq's last choice, 4, so no choice text follows.
    outOfRange->setValue (7.9);

    EXPECT_EQ (QVO::buildPresetDumpText (bare), "Preset for ZLT-4\r\n"
                                                "\r\n"
                                                "Missing: 1 \r\n"
                                                "LowBoost: 0 \r\n"
                                                "MidFreq: 5 1500 CPS\r\n"
                                                "HiFreq: 7 \r\n");
}

TEST_F (PresetDumpTest, WritingReplacesAnExistingFileWhole)
{
    const auto file = home.getChildFile ("preset.h");
    // 1200 bytes, far longer than the dump, so that a tail of the old content would show if the
    // file were only overwritten from its start.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("old content ", 100)));

    EXPECT_TRUE (QVO::writePresetDumpFile (*editor, file));
    EXPECT_EQ (fileText (file), dumpAtDefaults);
    // The single entry shows that no temporary file stays behind.
    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetDumpTest, FailedWriteLeavesTheOldFileAsItWas)
{
    const auto file = home.getChildFile ("preset.h");
    ASSERT_TRUE (file.replaceWithText ("old"));

    // Files may grow to 50 bytes only: the 113-byte dump cannot be written.
    bool written = true;
    {
        // The inner block ends the limit before the file is read back. The result starts as true,
        // so only the call itself can turn it to false.
        const zlt4test::FileSizeLimit limit (50);
        // Without the limit the write would succeed and the test would say nothing about failure.
        ASSERT_TRUE (limit.isInForce());
        written = QVO::writePresetDumpFile (*editor, file);
    }

    EXPECT_FALSE (written);
    EXPECT_EQ (fileText (file), "old");
    // The failed attempt must clear away whatever it had begun to write beside the old file.
    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (PresetDumpTest, DumpReadsTheControlsWhenWritten)
{
    const auto file = home.getChildFile ("later.h");
    // Changed after the editor was opened, so a text composed at opening would still hold MidCut
    // at 0.
    setParameter ("MidCut", 0.25f);
    ASSERT_TRUE (QVO::writePresetDumpFile (*editor, file));
    // The line breaks on both sides pin the whole line, so 0.25 cannot be the start of a longer
    // number.
    EXPECT_TRUE (fileText (file).contains ("\r\nMidCut: 0.25\r\n"));
}

} // namespace
