// Hosts that restore, select and set odd things: garbage and cut chunks,
// program numbers, parameter indices and values out of range. The plug-in
// must not crash, must not leak (the sanitizer build runs these too) and must
// not lose the user's state.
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

/** A plug-in holding the non-default settings, with the chunk and values
    that describe them. */
struct SavedState
{
    std::unique_ptr<zlt4host::VstPlugin> plugin = openPlugin();
    std::vector<std::uint8_t> chunk;
    std::vector<float> values;

    SavedState()
    {
        setNonDefaultParameters (*plugin);
        chunk = plugin->getChunk();
        values = parameterValues (*plugin);
    }

    void expectUnchanged (const std::string& what)
    {
        EXPECT_EQ (parameterValues (*plugin), values) << what;
        EXPECT_EQ (plugin->getChunk(), chunk) << what;
    }
};

TEST (HostMisuse, GarbageChunksOfEveryLengthLeaveTheStateAsItWas)
{
    SavedState state;
    ASSERT_GT (state.chunk.size(), 9u);
    Random random (42);

    for (size_t length = 0; length <= 400; ++length)
    {
        std::vector<std::uint8_t> bytes (length);

        for (auto& b : bytes)
            b = random.byte();

        state.plugin->setChunk (bytes);
        state.expectUnchanged ("random bytes, length " + std::to_string (length));

        // The right magic, then a text length and text of random bytes.
        for (size_t i = 0; i < std::min<size_t> (4, length); ++i)
            bytes[i] = state.chunk[i];

        state.plugin->setChunk (bytes);
        state.expectUnchanged ("magic and random bytes, length " + std::to_string (length));

        // The right magic and a text length that fits the data.
        if (length >= 8)
        {
            const auto textLength = static_cast<std::uint32_t> (length - 8);
            std::memcpy (bytes.data() + 4, &textLength, sizeof (textLength));
            state.plugin->setChunk (bytes);
            state.expectUnchanged ("magic, fitting length and random text, length " + std::to_string (length));
        }
    }

    // A null block with a size, and a block with size 0.
    state.plugin->setChunk (nullptr, 313);
    state.plugin->setChunk (state.chunk.data(), 0);
    state.expectUnchanged ("null or empty block");
}

// A valid chunk cut anywhere and followed by random bytes either loads as a
// whole or changes nothing: no parameter ever takes a value that neither
// state had, and whatever results saves a chunk that loads again.
TEST (HostMisuse, ValidChunkPrefixesWithRandomTails)
{
    SavedState state;

    auto other = openPlugin();
    for (int i = 0; i < numHostParameters; ++i)
        other->setParameter (i, i % 2 == 0 ? 0.1f : 0.9f);

    const auto otherChunk = other->getChunk();
    const auto otherValues = parameterValues (*other);
    Random random (7);

    for (size_t cut = 0; cut <= otherChunk.size(); ++cut)
    {
        for (const size_t length : { cut, cut + 1 + static_cast<size_t> (random.next() % 8), std::max<size_t> (cut, 400) })
        {
            std::vector<std::uint8_t> bytes (otherChunk.begin(), otherChunk.begin() + static_cast<std::ptrdiff_t> (cut));

            while (bytes.size() < length)
                bytes.push_back (random.byte());

            state.plugin->setChunk (state.chunk);
            state.plugin->setChunk (bytes);
            const auto values = parameterValues (*state.plugin);

            for (int i = 0; i < numHostParameters; ++i)
            {
                const auto v = values[static_cast<size_t> (i)];
                EXPECT_TRUE (v == state.values[static_cast<size_t> (i)] || v == otherValues[static_cast<size_t> (i)])
                    << "cut " << cut << ", length " << length << ", parameter " << i << " = " << v;
            }

            auto reloaded = openPlugin();
            reloaded->setChunk (state.plugin->getChunk());
            EXPECT_EQ (parameterValues (*reloaded), values) << "cut " << cut << ", length " << length;
        }
    }

    // Cut after the zero byte's position or later, the whole chunk loads.
    state.plugin->setChunk (state.chunk);
    auto extended = otherChunk;
    extended.insert (extended.end(), 50, 0xAB);
    state.plugin->setChunk (extended);
    EXPECT_EQ (parameterValues (*state.plugin), otherValues);
}

TEST (HostMisuse, ProgramNumbersOutOfRange)
{
    SavedState state;
    float silence[64] {};
    float* channels[2] { silence, silence + 32 };
    prepare (*state.plugin, 44100.0f, 32);
    state.plugin->process (channels, channels, 32);
    const auto program = state.plugin->getProgram();

    for (const int index : { -1, 9, 10, 1000, INT_MAX, INT_MIN })
    {
        state.plugin->setProgram (index);
        state.plugin->process (channels, channels, 32);
        EXPECT_EQ (state.plugin->getProgram(), program) << index;
        state.expectUnchanged ("program " + std::to_string (index));
        EXPECT_NO_FATAL_FAILURE (state.plugin->getProgramNameIndexed (index));
    }
}

TEST (HostMisuse, ParameterIndicesOutOfRange)
{
    SavedState state;

    for (const int index : { -1, 8, 9, 1000, INT_MAX, INT_MIN })
    {
        state.plugin->setParameter (index, 0.5f);
        EXPECT_EQ (state.plugin->getParameter (index), 0.0f) << index;
        state.plugin->getParameterName (index);
        state.plugin->getParameterLabel (index);
        state.plugin->getParameterDisplay (index);
        EXPECT_FALSE (state.plugin->setParameterFromText (index, "0.5"));
        state.plugin->dispatch (Vst2::effCanBeAutomated, index);
        state.expectUnchanged ("parameter index " + std::to_string (index));
    }
}

// Values a host should never send: the plug-in keeps to its ranges, keeps
// processing finite input to finite output, and saves a chunk that loads.
TEST (HostMisuse, ParameterValuesOutOfRangeAndNotANumber)
{
    const auto input = noise (4096);

    for (const float value : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), -1.0f, 2.0f, 1.0e30f, -1.0e-40f })
    {
        auto plugin = openPlugin();
        prepare (*plugin, 44100.0f, 512);
        const auto defaults = parameterValues (*plugin);

        for (int i = 0; i < numHostParameters; ++i)
            plugin->setParameter (i, value);

        if (std::isnan (value))
        {
            EXPECT_EQ (parameterValues (*plugin), defaults) << "a value that is not a number changes nothing";
        }

        const auto output = processInBlocks (*plugin, input, { 512 });
        EXPECT_TRUE (allFinite (output)) << value;

        for (int i = 0; i < numHostParameters; ++i)
        {
            const auto v = plugin->getParameter (i);
            EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << "parameter " << i << " = " << v << " after " << value;
            plugin->getParameterDisplay (i);
        }

        auto reloaded = openPlugin();
        reloaded->setChunk (plugin->getChunk());
        EXPECT_EQ (reloaded->getChunk(), plugin->getChunk()) << value;
    }
}

} // namespace
