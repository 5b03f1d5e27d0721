// The processor base: preparation and its flags, the hand-over of parameter
// values to the engine, bypass routing, bus layouts and the fixed answers.
#include "ProcessorFixture.h"

#include "engine/ZLT4Dsp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace zlt4test;

namespace
{
TEST (Processor, FreshInstanceAndEngineHoldTheRawDefaults)
{
    auto processor = makeProcessor();
    // The tests below read members of the real engine, so the base pointer is cast down first; the
    // assertion ends the test here if the engine is of another type, before null is dereferenced.
    auto* engine = dynamic_cast<QVO::ZLT4Dsp*> (processor->dsp);
    ASSERT_NE (engine, nullptr);

    EXPECT_EQ (engine->lowFreq, 2.0f);
    EXPECT_EQ (engine->midFreq, 5.0f);
    EXPECT_EQ (engine->hiFreq, 2.0f);
    EXPECT_EQ (engine->smoother.target[QVO::ParameterSmoother::gain], 1.0);
    EXPECT_EQ (engine->owner, processor.get());
    EXPECT_EQ (processor->numParameters, 8);

    // This is the engine's index order, on which the later tests rely when they expect index 2 for
    // LowFreq, 5 for MidCut or 7 for HiBoost. The saved chunk lists the same parameters in another
    // order.
    const juce::StringArray ids { "Pow", "EQIn", "LowFreq", "LowBoost", "MidFreq", "MidCut", "HiFreq", "HiBoost" };
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (processor->parameterIds[i], ids[i]);
        // The last sent values start equal to the defaults, so a first block finds nothing to send
        // as long as no parameter has moved.
        EXPECT_EQ (processor->lastSentValues[i], QVO::rawDefaults[i]);
        EXPECT_EQ (rawValue (*processor, ids[i]), QVO::rawDefaults[i]);
    }

    // The latency is reported by prepareToPlay, not by the constructor, so it is still 0 here.
    EXPECT_EQ (processor->getLatencySamples(), 0);
    EXPECT_TRUE (processor->skipNextProgramChange);
    EXPECT_FALSE (processor->forceParameterResend);
}

TEST (Processor, FixedAnswers)
{
    auto processor = makeProcessor();
    EXPECT_EQ (processor->getName(), "ZLT-4");
    EXPECT_EQ (processor->getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor->acceptsMidi());
    EXPECT_FALSE (processor->producesMidi());
    EXPECT_TRUE (processor->supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor->hasEditor());
    EXPECT_EQ (processor->getTotalNumInputChannels(), 2);
    EXPECT_EQ (processor->getTotalNumOutputChannels(), 2);
}

TEST (Processor, FirstPreparationReportsLatencyAndArmsTheProgramSkip)
{
    auto processor = makeProcessor();
    // The constructor leaves this flag set. Clearing it first means that a true value further down
    // can only come from prepareToPlay.
    processor->skipNextProgramChange = false;

    // Counts only notifications that carry a latency change, so other kinds of processor change do
    // not disturb the number.
    struct LatencyListener final : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            latencyChanges += details.latencyChanged ? 1 : 0;
        }
        int latencyChanges = 0;
    } listener;
    processor->addListener (&listener);

    processor->prepareToPlay (44100.0, 512);

    EXPECT_EQ (processor->getLatencySamples(), 32);
    // Going from 0 to 32 samples is one change, and so one notification.
    EXPECT_EQ (listener.latencyChanges, 1);
    EXPECT_TRUE (processor->skipNextProgramChange);
    EXPECT_FALSE (processor->forceParameterResend);
    EXPECT_EQ (processor->lastSampleRate.load(), 44100.0);
    EXPECT_EQ (processor->lastBlockSize.load(), 512);
    EXPECT_EQ (processor->lastNumInputs.load(), 2);
    EXPECT_EQ (processor->lastNumOutputs.load(), 2);

    // A second preparation with the same latency changes nothing, so the host must not be told
    // again and the count stays at 1.
    processor->prepareToPlay (44100.0, 512);
    EXPECT_EQ (listener.latencyChanges, 1);
    // The listener is declared after the processor and is therefore destroyed first, so it has to
    // be taken off while both still exist.
    processor->removeListener (&listener);
}

// Describes a second preparation that follows a first one at 44100 Hz, 512 samples and stereo, and
// whether it must make the next block send every parameter again.
struct PreparationCase
{
    const char* what;
    double rate;
    int block;
    bool mono;
    bool resends;
};

TEST (Processor, ChangedPreparationForcesAFullResend)
{
    // Each case departs from the first preparation in at most one value. One ulp at 44100 is about
    // 7e-12, so those two cases show that the rate is compared with a tolerance, upwards and
    // downwards.
    const PreparationCase cases[] {
        { "same values", 44100.0, 512, false, false },
        { "rate one ulp higher", std::nextafter (44100.0, 1.0e9), 512, false, false },
        { "rate one ulp lower", std::nextafter (44100.0, 0.0), 512, false, false },
        { "new rate", 48000.0, 512, false, true },
        { "new block size", 44100.0, 256, false, true },
        { "new channel count", 44100.0, 512, true, true },
    };

    for (const auto& c : cases)
    {
        auto [processor, engine] = makeRecordingProcessor();
        processor->prepareToPlay (44100.0, 512);
        // This block uses up the program skip armed by the first preparation. Without it the check
        // that the second preparation does not arm the skip again could not hold.
        processSilentBlock (*processor);
        engine->sent.clear();

        if (c.mono)
        {
            // The new layout alone does not reach the engine; the changed channel count is noticed
            // by the prepareToPlay below.
            juce::AudioProcessor::BusesLayout mono;
            mono.inputBuses.add (juce::AudioChannelSet::mono());
            mono.outputBuses.add (juce::AudioChannelSet::mono());
            ASSERT_TRUE (processor->setBusesLayout (mono));
        }

        processor->prepareToPlay (c.rate, c.block);
        EXPECT_EQ (processor->forceParameterResend.load(), c.resends) << c.what;
        EXPECT_FALSE (processor->skipNextProgramChange) << c.what;

        juce::AudioBuffer<float> buffer (c.mono ? 1 : 2, 32);
        buffer.clear();
        processBlock (*processor, buffer);
        // No parameter has moved, so a resend shows as all eight values and its absence as none.
        EXPECT_EQ (engine->sent.size(), c.resends ? 8u : 0u) << c.what;
        // The block that resends also clears the flag, so the full hand-over happens once for each
        // changed preparation.
        EXPECT_FALSE (processor->forceParameterResend) << c.what;
    }
}

TEST (Processor, PreparationAtRateZeroStillCountsAsNeverPrepared)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (0.0, 512);
    // A stored rate of 0 is what marks a processor as never prepared, and preparing at rate 0
    // leaves that mark in place.
    EXPECT_EQ (processor->lastSampleRate.load(), 0.0);

    // Clears the skip flag, so that finding it set after the next preparation proves that this one
    // was treated as the first. A later one would have asked for a resend instead.
    processSilentBlock (*processor);
    EXPECT_FALSE (processor->skipNextProgramChange);
    processor->prepareToPlay (44100.0, 512);
    EXPECT_TRUE (processor->skipNextProgramChange);
    EXPECT_FALSE (processor->forceParameterResend);
}

TEST (Processor, OnlyMovesOfAtLeastATenThousandthReachTheEngine)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);

    processSilentBlock (*processor);
    EXPECT_TRUE (engine->sent.empty()) << "nothing moved since construction";

    // Writes the raw value directly, past the parameter's normalisation, so that the exact
    // distance is under test: 0.50009 lies 0.00009 from the default 0.5, which is too little to
    // send.
    processor->rawParameterValues[QVO::ParameterIndex::pow]->store (0.50009f);
    processSilentBlock (*processor);
    EXPECT_TRUE (engine->sent.empty());

    // As a float, 0.5001 lies slightly above 0.5001, so its distance from 0.5 just reaches the
    // threshold.
    processor->rawParameterValues[QVO::ParameterIndex::pow]->store (0.5001f);
    processSilentBlock (*processor);
    ASSERT_EQ (engine->sent.size(), 1u);
    EXPECT_EQ (engine->sent[0].first, QVO::ParameterIndex::pow);
    EXPECT_EQ (engine->sent[0].second, 0.5001f);

    // The last sent value is the reference, so a slow drift arrives in steps.
    engine->sent.clear();
    // 0.50019 is 0.00019 away from the default but only 0.00009 away from the 0.5001 sent last, so
    // it is held back.
    processor->rawParameterValues[QVO::ParameterIndex::pow]->store (0.50019f);
    processSilentBlock (*processor);
    EXPECT_TRUE (engine->sent.empty());
}

TEST (Processor, NotANumberIsNoChange)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);
    // A difference with NaN is NaN again, and comparing NaN with a threshold gives false, so the
    // move does not count as large enough and the engine is not handed the value.
    processor->rawParameterValues[QVO::ParameterIndex::lowBoost]->store (std::numeric_limits<float>::quiet_NaN());
    processSilentBlock (*processor);
    EXPECT_TRUE (engine->sent.empty());
}

TEST (Processor, ChangesAreHandedOverInOwnIndexOrder)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);

    // The parameters are set in the order 7, 0, 2, but the block goes through them by index, so
    // they arrive as 0, 2, 7.
    setNormalised (*processor, "HiBoost", 0.25f);
    setNormalised (*processor, "Pow", 0.75f);
    setNormalised (*processor, "LowFreq", 1.0f);
    processSilentBlock (*processor);

    ASSERT_EQ (engine->sent.size(), 3u);
    EXPECT_EQ (engine->sent[0], std::make_pair (0, 0.75f));
    // The engine gets raw values: the normalised 1.0 of LowFreq arrives as 4.0, the upper end of
    // its range. Pow and HiBoost run from 0 to 1, so their two forms are equal.
    EXPECT_EQ (engine->sent[1], std::make_pair (2, 4.0f));
    EXPECT_EQ (engine->sent[2], std::make_pair (7, 0.25f));
}

TEST (Processor, BypassBeforePreparationPassesTheInputThrough)
{
    auto processor = makeProcessor();
    juce::AudioBuffer<float> buffer (2, 16);
    for (int t = 0; t < 16; ++t)
    {
        // No sample is zero and the channels have opposite signs, so a delay, a cleared buffer or
        // swapped channels would all show.
        buffer.setSample (0, t, static_cast<float> (t + 1));
        buffer.setSample (1, t, -static_cast<float> (t + 1));
    }

    juce::MidiBuffer midi;
    processor->processBlockBypassed (buffer, midi);

    for (int t = 0; t < 16; ++t)
    {
        EXPECT_EQ (buffer.getSample (0, t), static_cast<float> (t + 1));
        EXPECT_EQ (buffer.getSample (1, t), -static_cast<float> (t + 1));
    }
}

// Feeds a single impulse through the bypass in blocks of the given size and joins the outputs, so
// that a delay line losing its contents between blocks would be noticed.
template <typename Sample>
void expectBypassDelaysAnImpulseBy32 (int blockSize)
{
    auto processor = makeProcessor();
    processor->prepareToPlay (48000.0, blockSize);

    // The impulse at 7 must come out at 39. With blocks of 13 that is the first sample of the
    // fourth block, with blocks of 64 it is still in the block it went in with.
    constexpr int length = 200, impulseAt = 7;
    std::vector<Sample> left, right;
    juce::MidiBuffer midi;

    // The last block may run past the length, as 16 blocks of 13 give 208 samples; only the first
    // 200 are compared.
    for (int start = 0; start < length; start += blockSize)
    {
        juce::AudioBuffer<Sample> buffer (2, blockSize);
        buffer.clear();
        for (int t = 0; t < blockSize; ++t)
            if (start + t == impulseAt)
            {
                buffer.setSample (0, t, Sample (1));
                buffer.setSample (1, t, Sample (-0.5));
            }

        processor->processBlockBypassed (buffer, midi);
        for (int t = 0; t < blockSize; ++t)
        {
            left.push_back (buffer.getSample (0, t));
            right.push_back (buffer.getSample (1, t));
        }
    }

    for (int t = 0; t < length; ++t)
    {
        // Exact equality is intended, since a pure delay does no arithmetic on the samples, and 1
        // and -0.5 are exact in both sample types.
        EXPECT_EQ (left[(size_t) t], t == impulseAt + 32 ? Sample (1) : Sample (0)) << "block " << blockSize << " t " << t;
        EXPECT_EQ (right[(size_t) t], t == impulseAt + 32 ? Sample (-0.5) : Sample (0)) << "block " << blockSize << " t " << t;
    }
}

TEST (Processor, BypassAfterPreparationDelaysBy32AcrossBlocks)
{
    // The sizes are shorter than the delay, no divisor of it, equal to it and longer than it.
    for (const auto blockSize : { 1, 13, 32, 64 })
    {
        expectBypassDelaysAnImpulseBy32<float> (blockSize);
        expectBypassDelaysAnImpulseBy32<double> (blockSize);
    }
}

TEST (Processor, BypassedBlocksHandNothingOverAndKeepTheProgramSkip)
{
    auto [processor, engine] = makeRecordingProcessor();
    processor->prepareToPlay (44100.0, 64);

    // A move made during bypass is not lost: it still differs from the last sent value when the
    // next normal block compares them.
    setNormalised (*processor, "MidCut", 0.5f);
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor->processBlockBypassed (buffer, midi);

    EXPECT_EQ (engine->numBypassed, 1);
    EXPECT_TRUE (engine->sent.empty());
    EXPECT_TRUE (processor->skipNextProgramChange);

    processSilentBlock (*processor);
    ASSERT_EQ (engine->sent.size(), 1u);
    EXPECT_EQ (engine->sent[0], std::make_pair (5, 0.5f));
    EXPECT_FALSE (processor->skipNextProgramChange);
}

TEST (Processor, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    // Only equal mono or equal stereo pairs pass. The last case has two channels on both sides, so
    // matching counts alone are not enough; the channel sets have to match.
    const std::tuple<const char*, Set, Set, bool> cases[] {
        { "mono/mono", Set::mono(), Set::mono(), true },
        { "stereo/stereo", Set::stereo(), Set::stereo(), true },
        { "mono/stereo", Set::mono(), Set::stereo(), false },
        { "stereo/mono", Set::stereo(), Set::mono(), false },
        { "disabled input", Set::disabled(), Set::stereo(), false },
        { "disabled output", Set::stereo(), Set::disabled(), false },
        { "three channels", Set::createLCR(), Set::createLCR(), false },
        { "stereo/discrete two", Set::stereo(), Set::discreteChannels (2), false },
    };

    // One processor can serve all the cases because the query does not apply the layout.
    auto processor = makeProcessor();
    for (const auto& [what, input, output, supported] : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (input);
        layout.outputBuses.add (output);
        EXPECT_EQ (processor->isBusesLayoutSupported (layout), supported) << what;
    }
}

struct FewerChannelsCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    bool bypassed;
    bool doublePrecision;
    int numSamples; ///< longer than the stand-ins' runs in some cases
};

class FewerChannels : public testing::TestWithParam<FewerChannelsCase>
{
};

// Depends on t alone, so a delayed output can be checked by computing the input again. Each
// seventh sample is three times as strong as its neighbours would be, which makes a shift by a few
// samples visible.
template <typename Sample>
Sample input (int t)
{
    return static_cast<Sample> (std::sin (0.05 * t) * (t % 7 == 0 ? 0.9 : 0.3));
}

template <typename Sample>
juce::AudioBuffer<Sample> runBlock (QVO::BaseProcessor& processor, int numChannels, int numSamples, bool bypassed)
{
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
    buffer.clear();

    // Only the first channel carries a signal. In a stereo buffer the second stays silent, so both
    // kinds of buffer offer the same first channel.
    for (int t = 0; t < numSamples; ++t)
        buffer.setSample (0, t, input<Sample> (t));

    juce::MidiBuffer midi;

    if (bypassed)
        processor.processBlockBypassed (buffer, midi);
    else
        processor.processBlock (buffer, midi);

    return buffer;
}

template <typename Sample>
void expectFirstChannelAsInStereo (const FewerChannelsCase& c)
{
    auto stereo = makeProcessor();
    stereo->prepareToPlay (44100.0, 512);
    const auto expected = runBlock<Sample> (*stereo, 2, c.numSamples, c.bypassed);

    // This processor is prepared for stereo just like the reference and is then given a single
    // channel, with no new layout or preparation in between.
    auto processor = makeProcessor();
    processor->prepareToPlay (44100.0, 512);
    const auto output = runBlock<Sample> (*processor, 1, c.numSamples, c.bypassed);

    for (int t = 0; t < c.numSamples; ++t)
        ASSERT_EQ (output.getSample (0, t), expected.getSample (0, t)) << "sample " << t;

    // Both runs could be wrong in the same way, so bypass is also checked against the input
    // itself: silence for 32 samples, then output 33 equals input 1.
    if (c.bypassed)
    {
        for (int t = 0; t < c.numSamples; ++t)
            ASSERT_EQ (output.getSample (0, t), t < 32 ? Sample {} : input<Sample> (t - 32)) << "sample " << t;
    }
}

// A buffer with fewer channels than the engine was prepared for (a layout
// changed without a new preparation): the channels it has are processed as
// the same channels of a full buffer, delayed as reported, and nothing past
// them is touched.
TEST_P (FewerChannels, TheChannelsThereAreProcessedAsInAFullBuffer)
{
    if (GetParam().doublePrecision)
        expectFirstChannelAsInStereo<double> (GetParam());
    else
        expectFirstChannelAsInStereo<float> (GetParam());
}

// The runs of 600 and 1000 samples also exceed the block size of 512 that the processors were
// prepared for.
INSTANTIATE_TEST_SUITE_P (Processor, FewerChannels,
                          testing::Values (FewerChannelsCase { "Processed", false, false, 64 },
                                           FewerChannelsCase { "ProcessedInDoublePrecision", false, true, 64 },
                                           FewerChannelsCase { "LongerThanTheStandInRuns", false, false, 1000 },
                                           FewerChannelsCase { "Bypassed", true, false, 600 },
                                           FewerChannelsCase { "BypassedInDoublePrecision", true, true, 64 }),
                          [] (const testing::TestParamInfo<FewerChannelsCase>& testInfo)
                          { return std::string (testInfo.param.name); });

TEST (Processor, DestroyingTheProcessorDeletesTheEngine)
{
    struct CountingDsp final : QVO::BaseDsp
    {
        explicit CountingDsp (int& counter) : BaseDsp (nullptr, 0), deletions (counter) {}
        ~CountingDsp() override { ++deletions; }
        void prepare (double, int, int, int) override {}
        void setParameter (int, float) override {}
        void process (int, const float* const*, float* const*) override {}
        void process (int, const double* const*, double* const*) override {}
        void processBypassed (int, const float* const*, float* const*) override {}
        void processBypassed (int, const double* const*, double* const*) override {}
        // Refers to a counter outside the engine, which can still be read once the engine is gone.
        int& deletions;
    };

    int deletions = 0;
    {
        auto processor = makeProcessor();
        // The processor holds its engine by raw pointer and deletes whatever is there at its end,
        // so a test that swaps the engine has to delete the first one itself.
        delete processor->dsp;
        processor->dsp = new CountingDsp (deletions);
    }
    // Checked after the processor's scope has closed: 0 would be a leak, 2 a double deletion.
    EXPECT_EQ (deletions, 1);
}

} // namespace
