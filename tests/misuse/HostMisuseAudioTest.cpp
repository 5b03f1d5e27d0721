// Hosts that process in odd orders or with odd values: how the stream is cut
// into blocks, suspends and resumes, unusual output buffers, block sizes and
// sample rates out of range, requests without their pointer. The plug-in must
// not crash, must not leak (the sanitizer build runs these too) and must give
// the output a regular host would get.
#include "MisuseHost.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace zlt4test;

struct Partition
{
    const char* name;
    int preparedBlockSize;
    std::vector<int> blockSizes;
};

void PrintTo (const Partition& c, std::ostream* os)
{
    *os << c.name;
}

class BlockPartition : public testing::TestWithParam<Partition>
{
};

// With settings that stay put, how the host cuts the stream into blocks must
// not matter: larger blocks than prepared, empty blocks and odd sizes give the
// same samples as regular blocks.
TEST_P (BlockPartition, GivesTheSameOutputAsRegularBlocks)
{
    const auto input = noise (20000);
    const auto expected = referenceOutput (input);

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, GetParam().preparedBlockSize);
    const auto output = processInBlocks (*plugin, input, GetParam().blockSizes);

    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
}

INSTANTIATE_TEST_SUITE_P (Misuse, BlockPartition,
                          testing::Values (Partition { "EightTimesThePreparedSize", 512, { 4096 } },
                                           Partition { "PreparedForOneSample", 1, { 8192 } },
                                           Partition { "WholeSignalInOneBlock", 64, { 20000 } },
                                           Partition { "EmptyBlocksBetween", 512, { 0, 512, 0, 0, 512 } },
                                           Partition { "OddSizes", 512, { 1, 0, 7, 333, 511, 512, 2 } }),
                          [] (const testing::TestParamInfo<Partition>& testInfo) { return std::string (testInfo.param.name); });

TEST (HostMisuse, LargerBlocksThanPreparedOutOfPlace)
{
    const auto input = noise (20000);
    const auto expected = referenceOutput (input);

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 256);
    const auto output = processOutOfPlace (*plugin, input, 5000);

    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
}

TEST (HostMisuse, ProcessingBeforeAnyPreparation)
{
    const auto input = noise (4096);

    // The wrapper prepares by itself at its default rate and block size,
    // as a host would by resuming without naming either.
    auto reference = openPlugin();
    setNonDefaultParameters (*reference);
    reference->resume();
    const auto expected = processInBlocks (*reference, input, { 1024 });

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    const auto output = processInBlocks (*plugin, input, { 1024 });

    EXPECT_TRUE (allFinite (output));
    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
    EXPECT_EQ (plugin->getInitialDelay(), 32);
}

TEST (HostMisuse, SampleRateAndBlockSizeChangedWhileRunning)
{
    const auto input = noise (8192);
    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 512);
    processInBlocks (*plugin, input, { 512 });

    // Changed without suspending: the running preparation stays in force.
    plugin->setSampleRate (96000.0f);
    plugin->setBlockSize (64);
    EXPECT_TRUE (allFinite (processInBlocks (*plugin, input, { 512 })));

    // Suspend and resume take the new rate over and start afresh.
    plugin->setBlockSize (512);
    plugin->suspend();
    plugin->resume();
    const auto output = processInBlocks (*plugin, input, { 512 });
    const auto expected = referenceOutput (input, 96000.0f);
    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
}

struct MainsSequence
{
    const char* name;
    std::vector<int> calls; ///< 1 resume, 0 suspend, 2 process a block
};

void PrintTo (const MainsSequence& c, std::ostream* os)
{
    *os << c.name;
}

class SuspendResume : public testing::TestWithParam<MainsSequence>
{
};

// Whatever came before, the last resume starts the stream afresh: as from a
// new instance when nothing was processed yet, else as after one warm-up run.
// A block processed while suspended resumes first, as a block before any
// resume does.
// (A resume with unchanged settings keeps the network's current response, so
// only a new instance fades in from the defaults.)
Stereo warmReferenceOutput (const Stereo& input)
{
    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 512);
    processInBlocks (*plugin, noise (700, 9), { 512 });
    plugin->suspend();
    plugin->resume();
    return processInBlocks (*plugin, input, { 512 });
}

TEST_P (SuspendResume, LastResumeStartsAfresh)
{
    const auto input = noise (8192);
    const auto& calls = GetParam().calls;
    const auto processedBefore = std::find (calls.begin(), calls.end(), 2) != calls.end();
    const auto expected = processedBefore ? warmReferenceOutput (input) : referenceOutput (input);
    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    plugin->setSampleRate (44100.0f);
    plugin->setBlockSize (512);

    for (const auto call : GetParam().calls)
    {
        if (call == 1)
            plugin->resume();
        else if (call == 0)
            plugin->suspend();
        else
            processInBlocks (*plugin, noise (700, 9), { 512 });
    }

    const auto output = processInBlocks (*plugin, input, { 512 });
    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
}

INSTANTIATE_TEST_SUITE_P (Misuse, SuspendResume,
                          testing::Values (MainsSequence { "ResumeTwice", { 1, 1 } },
                                           MainsSequence { "SuspendBeforeAnyResume", { 0, 0, 1 } },
                                           MainsSequence { "ResumeProcessResume", { 1, 2, 1 } },
                                           MainsSequence { "ResumeProcessSuspendSuspendResume", { 1, 2, 0, 0, 1 } },
                                           MainsSequence { "ManyRounds", { 1, 2, 0, 1, 2, 0, 1, 1, 2, 0, 1 } },
                                           MainsSequence { "ProcessAfterSuspend", { 1, 2, 0 } },
                                           MainsSequence { "ProcessWhileSuspendedThenResume", { 1, 2, 0, 2, 0, 2, 1 } },
                                           MainsSequence { "OnlySuspended", { 0 } }),
                          [] (const testing::TestParamInfo<MainsSequence>& testInfo)
                          { return std::string (testInfo.param.name); });

TEST (HostMisuse, DoublePrecisionBlockWhileSuspendedResumesFirst)
{
    auto run = [] (bool resumeBeforeLastBlock)
    {
        auto plugin = openPlugin();
        setNonDefaultParameters (*plugin);
        plugin->setProcessPrecision (true);
        prepare (*plugin, 44100.0f, 512);

        std::vector<double> left (4096), right (4096);
        Random random (3);

        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = 0.5 * random.bipolar();
            right[i] = 0.5 * random.bipolar();
        }

        double* channels[2] { left.data(), right.data() };
        plugin->processDouble (channels, channels, 512);
        plugin->suspend();

        if (resumeBeforeLastBlock)
            plugin->resume();

        plugin->processDouble (channels, channels, 4096);
        return std::make_pair (left, right);
    };

    const auto output = run (false);
    const auto expected = run (true);
    EXPECT_EQ (output.first, expected.first);
    EXPECT_EQ (output.second, expected.second);
}

struct OutputLayout
{
    const char* name;
    int preparedBlockSize;
    int blockSize;
    bool sharedOutput; ///< both channels write one buffer, else channel 1 has none
};

void PrintTo (const OutputLayout& c, std::ostream* os)
{
    *os << c.name;
}

class UnusualOutputs : public testing::TestWithParam<OutputLayout>
{
};

// Hosts give disabled outputs one shared buffer or none. Blocks longer than
// prepared then still write only the host's buffers: the shared buffer ends
// with the last channel written (the right), a missing one is left out.
TEST_P (UnusualOutputs, LongBlocksWriteTheHostsBuffersOnly)
{
    const auto& layout = GetParam();
    const auto input = noise (20000);
    const auto expected = referenceOutput (input);

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, layout.preparedBlockSize);

    // Guard samples either side of the output catch writes past its ends.
    constexpr size_t margin = 64;
    constexpr float untouched = 12345.0f;
    std::vector<float> output (input.left.size() + 2 * margin, untouched);
    const auto total = static_cast<int> (input.left.size());

    for (int start = 0; start < total; start += layout.blockSize)
    {
        const int n = std::min (layout.blockSize, total - start);
        auto inL = std::vector<float> (input.left.begin() + start, input.left.begin() + start + n);
        auto inR = std::vector<float> (input.right.begin() + start, input.right.begin() + start + n);
        float* ins[2] { inL.data(), inR.data() };
        float* out = output.data() + margin + static_cast<size_t> (start);
        float* outs[2] { out, layout.sharedOutput ? out : nullptr };
        plugin->process (ins, outs, n);
    }

    const auto& expectedChannel = layout.sharedOutput ? expected.right : expected.left;
    EXPECT_EQ (std::vector<float> (output.begin() + margin, output.end() - margin), expectedChannel);
    EXPECT_TRUE (std::all_of (output.begin(), output.begin() + margin, [] (float x) { return x == untouched; }));
    EXPECT_TRUE (std::all_of (output.end() - margin, output.end(), [] (float x) { return x == untouched; }));
}

INSTANTIATE_TEST_SUITE_P (Misuse, UnusualOutputs,
                          testing::Values (OutputLayout { "SharedTenTimesPrepared", 512, 5120, true },
                                           OutputLayout { "MissingTenTimesPrepared", 512, 5120, false },
                                           OutputLayout { "SharedPreparedForOneSample", 1, 3000, true },
                                           OutputLayout { "SharedRegularBlocks", 512, 512, true }),
                          [] (const testing::TestParamInfo<OutputLayout>& testInfo)
                          { return std::string (testInfo.param.name); });

// Block sizes no host should send: the plug-in still processes whatever
// blocks come, shared outputs included, as if prepared sensibly.
TEST (HostMisuse, BlockSizesOutOfRange)
{
    const auto input = noise (12000);
    const auto expected = referenceOutput (input);

    for (const std::intptr_t size : { std::intptr_t { 0 }, std::intptr_t { -1 }, std::intptr_t { INT_MIN },
                                      std::intptr_t { INT_MAX }, std::numeric_limits<std::intptr_t>::max() })
    {
        for (const bool shared : { false, true })
        {
            auto plugin = openPlugin();
            setNonDefaultParameters (*plugin);
            plugin->setSampleRate (44100.0f);
            plugin->dispatch (Vst2::effSetBlockSize, 0, size);
            plugin->resume();

            Stereo output { input.left, input.right };
            const auto total = static_cast<int> (input.left.size());

            for (int start = 0; start < total; start += 3000)
            {
                float* ins[2] { output.left.data() + start, output.right.data() + start };
                float* outs[2] { ins[0], shared ? ins[0] : ins[1] };
                plugin->process (ins, outs, std::min (3000, total - start));
            }

            EXPECT_EQ (output.left, shared ? expected.right : expected.left) << "block size " << size;

            if (! shared)
            {
                EXPECT_EQ (output.right, expected.right) << "block size " << size;
            }
        }
    }
}

// Sample rates no host should send: one that is not a positive number
// changes nothing (the wrapper's 44.1 kHz stays until a real rate comes);
// odd but real rates still give finite output.
TEST (HostMisuse, SampleRatesOutOfRange)
{
    const auto input = noise (4096);
    const auto expected = referenceOutput (input);

    for (const float rate : { 0.0f, -0.0f, -44100.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        auto plugin = openPlugin();
        setNonDefaultParameters (*plugin);
        prepare (*plugin, rate, 512);
        const auto output = processInBlocks (*plugin, input, { 512 });
        EXPECT_EQ (output.left, expected.left) << rate;
        EXPECT_EQ (output.right, expected.right) << rate;
    }

    for (const float rate : { 1.0f, 1.0e-30f, 1.0e9f, std::numeric_limits<float>::max() })
    {
        auto plugin = openPlugin();
        setNonDefaultParameters (*plugin);
        prepare (*plugin, rate, 512);
        EXPECT_TRUE (allFinite (processInBlocks (*plugin, input, { 512 }))) << rate;
    }
}

// Every request a host can make, with no pointer where one may belong and
// with odd numbers: nothing crashes, and the effect still processes and
// saves a state that loads.
TEST (HostMisuse, EveryRequestWithoutItsPointer)
{
    auto plugin = openPlugin();
    prepare (*plugin, 44100.0f, 512);

    for (int opcode = 0; opcode < 80; ++opcode)
    {
        // Closing ends the instance, and opening the editor with no parent
        // puts a window on the desktop; both have tests of their own.
        if (opcode == Vst2::effClose || opcode == Vst2::effEditOpen)
            continue;

        for (const std::intptr_t value : { std::intptr_t { 0 }, std::intptr_t { -1 } })
        {
            plugin->dispatch (opcode, 0, value, nullptr, 0.0f);
            plugin->dispatch (opcode, -1, 0, nullptr, -1.0f);
        }
    }

    plugin->setProcessPrecision (false);
    prepare (*plugin, 44100.0f, 512);
    EXPECT_TRUE (allFinite (processInBlocks (*plugin, noise (2048), { 512 })));

    auto reloaded = openPlugin();
    reloaded->setChunk (plugin->getChunk());
    EXPECT_EQ (parameterValues (*reloaded), parameterValues (*plugin));
}

struct MissingChannels
{
    const char* name;
    int missingInput, missingOutput; ///< 0 left, 1 right, -1 none
    int blockSize;
};

class NullChannelPointers : public testing::TestWithParam<MissingChannels>
{
};

// A host that sends a null pointer for a channel inside the channel table: a
// missing input is silence, a missing output gets nothing written, and the
// other channels come out as they would with the silent input in its place.
TEST_P (NullChannelPointers, AMissingInputIsSilenceAndAMissingOutputGetsNothing)
{
    const auto& c = GetParam();
    auto input = noise (12000);
    auto silenced = input;

    if (c.missingInput == 0)
        std::fill (silenced.left.begin(), silenced.left.end(), 0.0f);
    else
        std::fill (silenced.right.begin(), silenced.right.end(), 0.0f);

    const auto expected = referenceOutput (silenced);

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 512);
    const auto output = processOutOfPlace (*plugin, input, c.blockSize, c.missingInput, c.missingOutput);

    EXPECT_EQ (output.left, c.missingOutput == 0 ? std::vector<float> (input.left.size()) : expected.left);
    EXPECT_EQ (output.right, c.missingOutput == 1 ? std::vector<float> (input.right.size()) : expected.right);
}

INSTANTIATE_TEST_SUITE_P (Misuse, NullChannelPointers,
                          testing::Values (MissingChannels { "LeftInput", 0, -1, 512 },
                                           MissingChannels { "RightInput", 1, -1, 512 },
                                           MissingChannels { "RightInputInLongBlocks", 1, -1, 3000 },
                                           MissingChannels { "LeftInputAndRightOutput", 0, 1, 512 },
                                           MissingChannels { "RightInputAndRightOutputInLongBlocks", 1, 1, 5000 }),
                          [] (const testing::TestParamInfo<MissingChannels>& testInfo)
                          { return std::string (testInfo.param.name); });

Vst2::VstSpeakerArrangement arrangementOf (int numChannels)
{
    Vst2::VstSpeakerArrangement arrangement {};
    arrangement.type = numChannels == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo;
    arrangement.numChannels = numChannels;
    arrangement.speakers[0].type = numChannels == 1 ? Vst2::kSpeakerM : Vst2::kSpeakerL;
    arrangement.speakers[1].type = Vst2::kSpeakerR;
    return arrangement;
}

bool setArrangement (zlt4host::VstPlugin& plugin, int numChannels)
{
    auto arrangement = arrangementOf (numChannels);
    return plugin.dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&arrangement), &arrangement) == 1;
}

/** Processes one channel in place in blocks of `blockSize`, through channel
    tables of one pointer each, as a host does after a mono arrangement. */
std::vector<float> processMono (zlt4host::VstPlugin& plugin, std::vector<float> signal, int blockSize)
{
    const auto total = static_cast<int> (signal.size());

    for (int start = 0; start < total; start += blockSize)
    {
        float* channels[1] { signal.data() + start };
        plugin.process (channels, channels, std::min (blockSize, total - start));
    }

    return signal;
}

// After a mono arrangement the host's channel tables hold one pointer each;
// blocks longer than prepared are still processed in runs, reading no more.
TEST (HostMisuse, LongMonoBlocksReadOneChannelPointer)
{
    const auto input = noise (20000).left;

    auto reference = openPlugin();
    ASSERT_TRUE (setArrangement (*reference, 1));
    setNonDefaultParameters (*reference);
    prepare (*reference, 44100.0f, 512);
    const auto expected = processMono (*reference, input, 512);

    auto plugin = openPlugin();
    ASSERT_TRUE (setArrangement (*plugin, 1));
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 256);
    EXPECT_EQ (processMono (*plugin, input, 3000), expected);
}

// A mono arrangement set while processing runs, with no new preparation:
// the engine, prepared for two channels, processes the one the host now
// sends, delayed as reported, processed or bypassed.
TEST (HostMisuse, MonoArrangementWhileRunningKeepsProcessingAndTheLatency)
{
    auto input = noise (8192);
    std::fill (input.right.begin(), input.right.end(), 0.0f);
    const auto expected = referenceOutput (input);

    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, 44100.0f, 512);
    ASSERT_TRUE (setArrangement (*plugin, 1));
    EXPECT_EQ (processMono (*plugin, input.left, 512), expected.left);

    auto bypassed = openPlugin();
    prepare (*bypassed, 44100.0f, 512);
    ASSERT_TRUE (setArrangement (*bypassed, 1));
    bypassed->setBypass (true);
    const auto output = processMono (*bypassed, input.left, 512);
    EXPECT_EQ (bypassed->getInitialDelay(), 32);

    for (size_t t = 0; t < output.size(); ++t)
        ASSERT_EQ (output[t], t < 32 ? 0.0f : input.left[t - 32]) << t;
}

// Negative lengths and missing channel tables are no blocks at all.
TEST (HostMisuse, BlocksWithoutSamplesOrChannels)
{
    auto plugin = openPlugin();
    prepare (*plugin, 44100.0f, 512);
    auto* effect = plugin->getEffect();
    auto signal = noise (512);
    const auto before = signal;
    float* channels[2] { signal.left.data(), signal.right.data() };

    for (const int n : { -1, -512, INT_MIN })
    {
        plugin->process (channels, channels, n);
        EXPECT_EQ (signal.left, before.left) << n;
        EXPECT_EQ (signal.right, before.right) << n;
    }

    effect->processReplacing (effect, nullptr, channels, 512);
    effect->processReplacing (effect, channels, nullptr, 512);
    effect->processReplacing (effect, nullptr, nullptr, 512);
    EXPECT_EQ (signal.left, before.left);

    // And the stream goes on as if they had not been sent.
    const auto expected = referenceOutput (noise (4096));
    auto fresh = openPlugin();
    setNonDefaultParameters (*fresh);
    prepare (*fresh, 44100.0f, 512);
    fresh->process (channels, channels, -1);
    fresh->getEffect()->processReplacing (fresh->getEffect(), nullptr, nullptr, 512);
    const auto output = processInBlocks (*fresh, noise (4096), { 512 });
    EXPECT_EQ (output.left, expected.left);
    EXPECT_EQ (output.right, expected.right);
}

} // namespace
