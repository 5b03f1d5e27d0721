// Hosts that restore, select and set odd things: garbage and cut chunks,
// program numbers, parameter indices and values out of range. The plug-in
// must not crash, must not leak (the sanitizer build runs these too) and must
// not lose the user's state.
#include "MisuseHost.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <pthread.h>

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
    for (int i = 0; i < HostParameter::count; ++i)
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

            for (int i = 0; i < HostParameter::count; ++i)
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

/** Runs `task` on a thread of its own with a stack of `stackBytes`, as
    hosts give their worker threads, and waits for it. */
template <typename Task>
void runOnThreadWithStack (size_t stackBytes, Task task)
{
    pthread_attr_t attributes;
    ASSERT_EQ (pthread_attr_init (&attributes), 0);
    ASSERT_EQ (pthread_attr_setstacksize (&attributes, stackBytes), 0);
    pthread_t thread;
    const auto started = pthread_create (
        &thread, &attributes,
        [] (void* context) -> void*
        {
            (*static_cast<Task*> (context))();
            return nullptr;
        },
        &task);
    pthread_attr_destroy (&attributes);
    ASSERT_EQ (started, 0);
    pthread_join (thread, nullptr);
}

std::vector<std::uint8_t> chunkWithText (const std::string& text)
{
    std::vector<std::uint8_t> chunk { 0x56, 0x43, 0x32, 0x21 };
    const auto length = static_cast<std::uint32_t> (text.size());

    for (int shift = 0; shift < 32; shift += 8)
        chunk.push_back (static_cast<std::uint8_t> (length >> shift));

    chunk.insert (chunk.end(), text.begin(), text.end());
    chunk.push_back (0);
    return chunk;
}

// Deeply nested chunks, which the framework's recursive XML reader would
// overflow a worker thread's stack on (and take quadratic time over), and a
// document type whose entity the reader would loop on for ever: all change
// nothing, on a thread with a 1 MiB stack.
TEST (HostMisuse, DeeplyNestedChunksOnASmallStack)
{
    SavedState state;
    std::string deep = "<OK>";

    for (int level = 0; level < 100000; ++level)
        deep += "<PARAM>";

    const std::string texts[] { deep, deep + "<PARAM id=\"Pow\" value=\"0\"/>",
                                "<!DOCTYPE OK [<!ENTITY e \"&#60;a&#62;\">]><OK><PARAM id=\"Pow\" value=\"0\"/>&e;</OK>" };

    for (const auto& text : texts)
    {
        const auto chunk = chunkWithText (text);
        double seconds = 0.0;

        runOnThreadWithStack (size_t { 1 } << 20,
                              [&]
                              {
                                  const auto start = std::chrono::steady_clock::now();
                                  state.plugin->setChunk (chunk);
                                  seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
                              });

        std::printf ("%zu-byte chunk rejected in %.4f s\n", chunk.size(), seconds);
        state.expectUnchanged (text.substr (0, 60));
    }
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

// Typed texts that are not well-formed UTF-8 (the framework's conversion
// writes past its string on them) change nothing; exponents too long for its
// number reader give the end of the range they point to.
TEST (HostMisuse, ParameterTextsOfAnyBytes)
{
    SavedState state;

    for (const auto* text : { "\xc6\xc6\xc0\xc6\x86\xc6\xc6\xc6\xc6\xc6\xe2\x82", "5\xff", "\xe2\x82", "\xc0\xb5" })
    {
        for (int index = 0; index < HostParameter::count; ++index)
            EXPECT_FALSE (state.plugin->setParameterFromText (index, text)) << index;

        state.expectUnchanged ("malformed text");
    }

    EXPECT_TRUE (state.plugin->setParameterFromText (2, "7.5 \xc3\xa9"));
    EXPECT_EQ (state.plugin->getParameterDisplay (2), "7.50");
    EXPECT_TRUE (state.plugin->setParameterFromText (2, "1e99999999999999999999"));
    EXPECT_EQ (state.plugin->getParameterDisplay (2), "10.00");
    EXPECT_TRUE (state.plugin->setParameterFromText (7, "-1e99999999999999999999"));
    EXPECT_EQ (state.plugin->getParameterDisplay (7), "Off");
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

        for (int i = 0; i < HostParameter::count; ++i)
            plugin->setParameter (i, value);

        if (std::isnan (value))
        {
            EXPECT_EQ (parameterValues (*plugin), defaults) << "a value that is not a number changes nothing";
        }

        const auto output = processInBlocks (*plugin, input, { 512 });
        EXPECT_TRUE (allFinite (output)) << value;

        for (int i = 0; i < HostParameter::count; ++i)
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
