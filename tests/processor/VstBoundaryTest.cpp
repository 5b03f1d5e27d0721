// The shipped library as a host drives it: parameters and their texts,
// programs, the chunk, latency reporting and the host's bypass, all through
// the dispatcher with the interface's standard opcode numbers.
#include "BuiltPlugin.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Each test gets a new fixture object and with it its own plug-in, so tests that depend on a first
// call, such as the ignored first program change, start afresh.
class VstBoundary : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText(); }

    // Rate and block size are set before resume. Tests that prepare a second time call suspend
    // first.
    void prepare (float rate, int blockSize)
    {
        plugin.setSampleRate (rate);
        plugin.setBlockSize (blockSize);
        plugin.resume();
    }

    // The wrapper tells the host of changes from its message thread.
    bool waitForHostCall (int opcode, int count = 1)
    {
        // Polls at most 200 times, 10 ms apart, so a missing call fails after about two seconds
        // and an early one returns at once.
        for (int i = 0; i < 200 && plugin.countHostCalls (opcode) < count; ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        return plugin.countHostCalls (opcode) >= count;
    }

    std::vector<std::string> displays()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < plugin.getNumParameters(); ++i)
            texts.push_back (plugin.getParameterDisplay (i));
        return texts;
    }

    void processSilence (int numSamples = 64)
    {
        std::vector<float> left ((size_t) numSamples), right ((size_t) numSamples);
        float* channels[] { left.data(), right.data() };
        plugin.process (channels, channels, numSamples);
    }

    zlt4host::VstPlugin plugin { zlt4test::builtPluginPath() };
};

TEST_F (VstBoundary, ParametersInHostOrderWithTheirTexts)
{
    const std::vector<std::string> names { "EQIn", "LowFreq", "LowBoost", "MidFreq", "MidCut", "HiFreq", "HiBoost", "Pow" };
    const std::vector<float> values { 1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f };

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (plugin.getParameterName (i), names[(size_t) i]);
        EXPECT_EQ (plugin.getParameterLabel (i), "");
        EXPECT_EQ (plugin.getParameter (i), values[(size_t) i]) << names[(size_t) i];
        EXPECT_EQ (plugin.dispatch (Vst2::effCanBeAutomated, i), 1);
    }

    EXPECT_EQ (displays(), (std::vector<std::string> { "On", "500 CPS", "0.00", "1500 CPS", "0.00", "3 KCS", "0.00", "0.0" }));
}

TEST_F (VstBoundary, ValuesAndTypedTextsFromTheHost)
{
    plugin.setParameter (2, 0.123f);
    plugin.setParameter (7, 0.25f);
    plugin.setParameter (3, 0.7f);
    // Parameter 2 shows ten times its value, 0.123 as 1.23; parameter 7 maps 0 to 1 onto -10 to
    // 10, so 0.25 gives 20 * 0.25 - 10 = -5.0.
    EXPECT_EQ (plugin.getParameterDisplay (2), "1.23");
    EXPECT_EQ (plugin.getParameterDisplay (7), "-5.0");
    EXPECT_EQ (plugin.getParameterDisplay (3), "3000 CPS");

    // Typed text runs the same scales backwards: 7.5 / 10 and (5.0 + 10) / 20 both give 0.75.
    EXPECT_TRUE (plugin.setParameterFromText (4, "7.5"));
    EXPECT_FLOAT_EQ (plugin.getParameter (4), 0.75f);
    EXPECT_TRUE (plugin.setParameterFromText (7, "5.0"));
    EXPECT_FLOAT_EQ (plugin.getParameter (7), 0.75f);
    // The bottom of this parameter's range reads Off instead of a number, and typing Off gives
    // exactly 0.
    EXPECT_TRUE (plugin.setParameterFromText (7, "Off"));
    EXPECT_EQ (plugin.getParameter (7), 0.0f);
    EXPECT_EQ (plugin.getParameterDisplay (7), "Off");
    EXPECT_TRUE (plugin.setParameterFromText (0, "Off"));
    EXPECT_EQ (plugin.getParameter (0), 0.0f);

    // Exponents longer than the framework's number reader holds.
    EXPECT_TRUE (plugin.setParameterFromText (2, "5e4294967296"));
    // The exponent is 2 to the power 32, which would wrap to 0 in 32 bits and read as 5.00; the
    // expected result is the top of the range.
    EXPECT_EQ (plugin.getParameterDisplay (2), "10.00");
    EXPECT_TRUE (plugin.setParameterFromText (2, "5e-4294967296"));
    EXPECT_EQ (plugin.getParameterDisplay (2), "0.00");
    EXPECT_TRUE (plugin.setParameterFromText (7, "5e4294967296"));
    EXPECT_EQ (plugin.getParameterDisplay (7), "10.0");
}

TEST_F (VstBoundary, ProgramsAndTheirSkipRule)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE (plugin.getProgramNameIndexed (i).empty());

    EXPECT_EQ (plugin.getProgramNameIndexed (8), "BrokenTweeter");

    plugin.setProgram (3);
    EXPECT_EQ (plugin.getProgram(), 0) << "the first change after loading is ignored";
    // The same number is sent again, so what was skipped is the first call and not program 3.
    plugin.setProgram (3);
    EXPECT_EQ (plugin.getProgram(), 3);
    EXPECT_EQ (plugin.getProgramName(), "LoEndShaper");
    EXPECT_EQ (plugin.getParameterDisplay (2), "5.50");

    prepare (44100.0f, 64);
    plugin.setProgram (1);
    EXPECT_EQ (plugin.getProgram(), 3) << "the first change after the first preparation is ignored";
    processSilence();
    plugin.setProgram (1);
    EXPECT_EQ (plugin.getProgram(), 1);

    plugin.setProgram (9);
    plugin.setProgram (-1);
    EXPECT_EQ (plugin.getProgram(), 1) << "numbers outside the table do not reach the plug-in";
}

TEST_F (VstBoundary, ChunkRoundTrip)
{
    const auto fresh = plugin.getChunk();
    ASSERT_EQ (fresh.size(), 313u);
    EXPECT_EQ (fresh[0], 0x56);
    // 304 does not fit in one byte, so the check is on its low eight bits, 304 - 256 = 48.
    EXPECT_EQ (fresh[4], 304 & 0xff);

    plugin.setParameter (2, 0.3f);
    plugin.setParameter (5, 1.0f);
    const auto changed = plugin.getChunk();

    zlt4host::VstPlugin other (zlt4test::builtPluginPath());
    ASSERT_TRUE (other.isLoaded());
    other.setChunk (changed);
    EXPECT_FLOAT_EQ (other.getParameter (2), 0.3f);
    EXPECT_EQ (other.getParameter (5), 1.0f);
    EXPECT_EQ (other.getChunk(), changed);

    other.setChunk (std::vector<std::uint8_t> (40, 0xab));
    // The null pointer comes with the size of a real chunk, so the length alone cannot be what
    // rejects it.
    other.setChunk (nullptr, 313);
    EXPECT_EQ (other.getChunk(), changed) << "garbage leaves the state alone";
    EXPECT_EQ (plugin.getChunk (true), changed) << "program chunks are the whole state";
}

TEST_F (VstBoundary, LatencyIsReportedAfterTheFirstPreparationAtEveryRate)
{
    EXPECT_EQ (plugin.getInitialDelay(), 0);
    prepare (44100.0f, 512);
    EXPECT_EQ (plugin.getInitialDelay(), 32);
    EXPECT_TRUE (waitForHostCall (Vst2::audioMasterIOChanged)) << "the host is told the latency changed";

    // The delay is a fixed number of samples, so its time shrinks as the rate rises: about 0.73 ms
    // at 44.1 kHz and 0.17 ms at 192 kHz.
    for (const auto rate : { 48000.0f, 96000.0f, 192000.0f })
    {
        plugin.suspend();
        prepare (rate, 512);
        EXPECT_EQ (plugin.getInitialDelay(), 32) << rate;
    }
}

// Runs one impulse through the plug-in in place, block by block, and returns the left channel. The
// right channel carries half the level, so a swapped or duplicated channel fails the comparison.
// The last block is cut to what is left: 300 samples in blocks of 48 make six full blocks and one
// of 12.
template <typename Sample>
std::vector<Sample> bypassedImpulse (zlt4host::VstPlugin& plugin, int blockSize, int length, int impulseAt)
{
    std::vector<Sample> left ((size_t) length), right ((size_t) length);
    left[(size_t) impulseAt] = Sample (1);
    right[(size_t) impulseAt] = Sample (0.5);

    for (int start = 0; start < length; start += blockSize)
    {
        Sample* channels[] { left.data() + start, right.data() + start };
        const auto n = std::min (blockSize, length - start);
        if constexpr (std::is_same_v<Sample, float>)
            plugin.process (channels, channels, n);
        else
            plugin.processDouble (channels, channels, n);
    }

    // Halving these values is exact in binary floating point, so equality needs no tolerance.
    for (size_t t = 0; t < left.size(); ++t)
        EXPECT_EQ (right[t], left[t] * Sample (0.5)) << t;

    return left;
}

TEST_F (VstBoundary, HostBypassDelaysTheInputBy32)
{
    prepare (44100.0f, 48);
    EXPECT_EQ (plugin.canDo ("bypass"), 1);
    plugin.setBypass (true);

    // The impulse enters in the first block, samples 0 to 47, and leaves at 20 + 32 = 52 in the
    // second, so the delay has to carry over between calls.
    const auto floats = bypassedImpulse<float> (plugin, 48, 300, 20);
    for (int t = 0; t < 300; ++t)
        EXPECT_EQ (floats[(size_t) t], t == 52 ? 1.0f : 0.0f) << t;

    plugin.suspend();
    // Precision is switched while suspended, and bypass is requested again after the new
    // preparation.
    plugin.setProcessPrecision (true);
    prepare (44100.0f, 48);
    plugin.setBypass (true);
    const auto doubles = bypassedImpulse<double> (plugin, 48, 300, 100);
    for (int t = 0; t < 300; ++t)
        EXPECT_EQ (doubles[(size_t) t], t == 132 ? 1.0 : 0.0) << t;
}

TEST_F (VstBoundary, SpeakerArrangementsStereoAndMono)
{
    Vst2::VstSpeakerArrangement* inputs = nullptr;
    Vst2::VstSpeakerArrangement* outputs = nullptr;
    ASSERT_EQ (plugin.dispatch (Vst2::effGetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&inputs), &outputs), 1);
    ASSERT_NE (inputs, nullptr);
    ASSERT_NE (outputs, nullptr);
    EXPECT_EQ (inputs->type, Vst2::kSpeakerArrStereo);
    EXPECT_EQ (inputs->numChannels, 2);
    EXPECT_EQ (outputs->numChannels, 2);

    Vst2::VstSpeakerArrangement mono {};
    mono.type = Vst2::kSpeakerArrMono;
    mono.numChannels = 1;
    mono.speakers[0].type = Vst2::kSpeakerM;
    EXPECT_EQ (plugin.dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&mono), &mono), 1);

    prepare (44100.0f, 64);
    plugin.setBypass (true);
    std::vector<float> samples (100);
    samples[3] = 1.0f;
    float* channels[] { samples.data() };
    plugin.process (channels, channels, 64);
    // A call with no samples must leave the buffer as it is; the impulse then still stands at 3 +
    // 32 = 35.
    plugin.process (channels, channels, 0);
    EXPECT_EQ (samples[35], 1.0f);
    EXPECT_EQ (samples[3], 0.0f);
}

TEST_F (VstBoundary, TailAndKeysAnswers)
{
    EXPECT_EQ (plugin.dispatch (Vst2::effGetTailSize), 0);
    EXPECT_EQ (plugin.dispatch (Vst2::effKeysRequired), 1);
    EXPECT_EQ (plugin.dispatch (Vst2::effGetVstVersion), 2400);
}

} // namespace
