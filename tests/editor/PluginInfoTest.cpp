// The text of the information box.
#include "EditorTestSupport.h"

#include "editor/PluginInfo.h"

namespace
{
class PluginInfoTest : public zlt4test::EditorTest
{
protected:
    // Rebuilds the text from the processor's present state on each call, so a test can prepare the
    // processor again and read fresh lines.
    juce::StringArray lines() const { return juce::StringArray::fromLines (QVO::buildPluginInfoText (*processor)); }
};

TEST_F (PluginInfoTest, NamesTheProductMachineAndHost)
{
    const auto text = QVO::buildPluginInfoText (*processor);
    const auto l = lines();
    // A StringArray gives an empty string for an index past its end, so the count is settled
    // first: otherwise a missing blank line would still compare equal to "".
    ASSERT_EQ (l.size(), 11);

    EXPECT_EQ (l[0], "Plugin: ZLT-4");
    EXPECT_EQ (l[1], "Version: 3.0.0 BUILD 332");
    EXPECT_EQ (l[2], "Format: " + juce::String (juce::AudioProcessor::getWrapperTypeDescription (processor->wrapperType)));
    EXPECT_EQ (l[3], "");
    EXPECT_EQ (l[4], "OS: " + juce::SystemStats::getOperatingSystemName() + " (" + juce::SystemStats::getCpuModel() + " "
                         + juce::SystemStats::getCpuVendor() + ")");
    EXPECT_EQ (l[5], "");
    EXPECT_EQ (l[6], "Host: " + juce::String (juce::PluginHostType().getHostDescription()));
    EXPECT_EQ (l[7], "");

    // fromLines also splits at a carriage return with a line feed, so the line checks alone could
    // not show that the breaks are bare line feeds.
    EXPECT_FALSE (text.containsChar ('\r'));
    EXPECT_TRUE (text.endsWith (" Hz"));
}

TEST_F (PluginInfoTest, FormatIsVstInTheVstWrapper)
{
    // The type is picked up by the next AudioProcessor constructed, so it has to be set before the
    // product is created and put back right after, or later processors on this thread would be
    // created as VST too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST);
    auto wrapped = zlt4test::createProduct();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

    EXPECT_EQ (juce::StringArray::fromLines (QVO::buildPluginInfoText (*wrapped))[2], "Format: VST");
}

TEST_F (PluginInfoTest, LastLinesShowTheLastPreparation)
{
    struct Case
    {
        const char* state;
        juce::AudioChannelSet layout;
        double sampleRate; // 0: not prepared
        int blockSize;
        const char* lines[3];
    };

    // One processor runs through the cases in order, so the unprepared case must come first.
    // Fractions of a rate are cut off, not rounded: 44100.99 shows as 44100 and 88199.9 as 88199.
    const Case cases[] {
        { "not prepared",
          juce::AudioChannelSet::stereo(),
          0.0,
          0,
          { "Channel Config: 0-0", "Blocksize: 0 Samples", "Samplerate: 0 Hz" } },
        { "stereo",
          juce::AudioChannelSet::stereo(),
          48000.0,
          256,
          { "Channel Config: 2-2", "Blocksize: 256 Samples", "Samplerate: 48000 Hz" } },
        { "mono",
          juce::AudioChannelSet::mono(),
          44100.99,
          512,
          { "Channel Config: 1-1", "Blocksize: 512 Samples", "Samplerate: 44100 Hz" } },
        { "stereo again",
          juce::AudioChannelSet::stereo(),
          88199.9,
          64,
          { "Channel Config: 2-2", "Blocksize: 64 Samples", "Samplerate: 88199 Hz" } },
    };

    for (const auto& c : cases)
    {
        if (c.sampleRate > 0.0)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (c.layout);
            layout.outputBuses.add (c.layout);
            // The layout comes before the preparation because its channel counts are what the
            // "2-2" or "1-1" shows.
            ASSERT_TRUE (processor->setBusesLayout (layout)) << c.state;
            processor->prepareToPlay (c.sampleRate, c.blockSize);
        }

        const auto l = lines();
        ASSERT_EQ (l.size(), 11) << c.state;
        EXPECT_EQ (l[8], c.lines[0]) << c.state;
        EXPECT_EQ (l[9], c.lines[1]) << c.state;
        EXPECT_EQ (l[10], c.lines[2]) << c.state;
    }
}

} // namespace
