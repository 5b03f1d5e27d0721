// A host's audio thread processes while its other thread automates, reads
// parameter texts, switches programs, bypasses, and saves and restores the
// state, with the library's own message thread running its timers. The
// ThreadSanitizer build runs this to find data races; every build checks that
// the state stays whole.
#include "BuiltPlugin.h"
#include "MisuseHost.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{
using zlt4test::parameterValues;

constexpr int numPrograms = 9;

void runAudioWhileControlling (bool doublePrecision)
{
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();

    constexpr int blockSize = 128;
    plugin.setSampleRate (44100.0f);
    plugin.setBlockSize (blockSize);
    plugin.setProcessPrecision (doublePrecision);
    plugin.resume();

    zlt4host::VstPlugin other (zlt4test::builtPluginPath());
    ASSERT_TRUE (other.isLoaded());
    other.setProgram (3);
    const auto otherChunk = other.getChunk();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    bool outputFinite = true;

    std::thread audio (
        [&]
        {
            std::vector<float> floats (2 * blockSize);
            std::vector<double> doubles (2 * blockSize);
            std::uint32_t noise = 1;

            while (! stop.load())
            {
                for (int i = 0; i < 2 * blockSize; ++i)
                {
                    noise = noise * 1664525u + 1013904223u;
                    floats[static_cast<size_t> (i)] = static_cast<float> (static_cast<int> (noise >> 8) - (1 << 23)) * 0x1.0p-24f;
                    doubles[static_cast<size_t> (i)] = floats[static_cast<size_t> (i)];
                }

                if (doublePrecision)
                {
                    double* channels[2] { doubles.data(), doubles.data() + blockSize };
                    plugin.processDouble (channels, channels, blockSize);

                    for (const auto x : doubles)
                        outputFinite = outputFinite && std::isfinite (x);
                }
                else
                {
                    float* channels[2] { floats.data(), floats.data() + blockSize };
                    plugin.process (channels, channels, blockSize);

                    for (const auto x : floats)
                        outputFinite = outputFinite && std::isfinite (x);
                }

                ++blocks;
            }
        });

    // Let audio run before the control thread starts, so that program changes count.
    while (blocks.load() < 4)
        std::this_thread::yield();

    std::thread control (
        [&]
        {
            for (int round = 0; round < 400; ++round)
            {
                const int index = round % zlt4test::HostParameter::count;
                plugin.setParameter (index, static_cast<float> ((round * 37) % 101) / 100.0f);
                plugin.getParameterDisplay (index);
                plugin.getParameter (index);

                if (round % 7 == 0)
                    plugin.setProgram ((round / 7) % numPrograms);

                if (round % 11 == 0)
                    plugin.setChunk (plugin.getChunk());

                if (round % 13 == 0)
                    plugin.setChunk (otherChunk);

                if (round % 50 == 0)
                    plugin.setBypass ((round / 50) % 2 == 1);

                if (round % 97 == 0)
                    plugin.getProgramName();
            }

            plugin.setBypass (false);
        });

    control.join();
    stop = true;
    audio.join();

    EXPECT_TRUE (outputFinite);
    EXPECT_GT (blocks.load(), 4);

    // Whatever state the race left, it is whole: saved, it loads elsewhere
    // with the same values.
    zlt4host::VstPlugin reloaded (zlt4test::builtPluginPath());
    reloaded.setChunk (plugin.getChunk());
    EXPECT_EQ (parameterValues (reloaded), parameterValues (plugin));
    plugin.suspend();
}

TEST (ConcurrentHost, FloatAudioWhileAnotherThreadChangesParametersProgramsAndState)
{
    runAudioWhileControlling (false);
}

TEST (ConcurrentHost, DoubleAudioWhileAnotherThreadChangesParametersProgramsAndState)
{
    runAudioWhileControlling (true);
}

} // namespace
