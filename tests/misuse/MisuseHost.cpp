/*
 * Drives a loaded plug-in the way a host does, so that tests can compare its state and its audio.
 * An instance comes from openPlugin, takes its settings through setParameter and is prepared
 * before audio is sent through it in blocks. The helpers keep no state between calls: everything
 * lives in the plug-in passed in, so successive processing calls on one instance carry on from
 * where it stands.
 */
#include "MisuseHost.h"

#include "BuiltPlugin.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zlt4test
{
Stereo noise (int numSamples, std::uint64_t seed)
{
    Random random (seed);
    Stereo s;

    // Left and right draw in turn from one generator, so a shorter run with the same seed equals
    // the start of a longer one.
    for (int i = 0; i < numSamples; ++i)
    {
        s.left.push_back (static_cast<float> (0.5 * random.bipolar()));
        s.right.push_back (static_cast<float> (0.5 * random.bipolar()));
    }

    return s;
}

std::unique_ptr<zlt4host::VstPlugin> openPlugin()
{
    auto plugin = std::make_unique<zlt4host::VstPlugin> (zlt4test::builtPluginPath());
    // A failed load is recorded without ending the test, and the caller still gets a non-null
    // pointer.
    EXPECT_TRUE (plugin->isLoaded()) << plugin->getErrorText();
    return plugin;
}

void prepare (zlt4host::VstPlugin& plugin, float sampleRate, int blockSize)
{
    // Rate and block size are set before resume, so the plug-in knows both when it starts.
    plugin.setSampleRate (sampleRate);
    plugin.setBlockSize (blockSize);
    plugin.resume();
}

void setNonDefaultParameters (zlt4host::VstPlugin& plugin)
{
    constexpr float values[HostParameter::count] { 1.0f, 0.25f, 0.4f, 0.8f, 0.6f, 0.75f, 0.3f, 0.65f };

    for (int i = 0; i < HostParameter::count; ++i)
        plugin.setParameter (i, values[i]);
}

std::vector<float> parameterValues (zlt4host::VstPlugin& plugin)
{
    std::vector<float> values;

    for (int i = 0; i < HostParameter::count; ++i)
        values.push_back (plugin.getParameter (i));

    return values;
}

// The signal is taken by value, so the caller's copy survives the in-place processing. Both
// channels must be equally long, as only the left one is measured.
Stereo processInBlocks (zlt4host::VstPlugin& plugin, Stereo signal, const std::vector<int>& blockSizes)
{
    const auto total = static_cast<int> (signal.left.size());

    for (int start = 0, k = 0; start < total; ++k)
    {
        // The last block is cut to what remains: 1000 samples with sizes { 512, 64 } run as 512,
        // 64 and 424. The size list must not be empty.
        const int n = std::min (blockSizes[static_cast<size_t> (k) % blockSizes.size()], total - start);
        float* channels[2] { signal.left.data() + start, signal.right.data() + start };
        plugin.process (channels, channels, n);
        start += n;
    }

    return signal;
}

Stereo processOutOfPlace (zlt4host::VstPlugin& plugin, const Stereo& input, int blockSize, int missingInput, int missingOutput)
{
    // The buffers start zeroed, which is why a channel withheld from the plug-in reads as 0.
    Stereo output { std::vector<float> (input.left.size()), std::vector<float> (input.right.size()) };
    const auto total = static_cast<int> (input.left.size());

    for (int start = 0; start < total; start += blockSize)
    {
        const int n = std::min (blockSize, total - start);
        // Each block's input is copied, so a plug-in that writes to its inputs cannot alter the
        // caller's signal.
        auto inL = std::vector<float> (input.left.begin() + start, input.left.begin() + start + n);
        auto inR = std::vector<float> (input.right.begin() + start, input.right.begin() + start + n);
        float* ins[2] { inL.data(), inR.data() };
        float* outs[2] { output.left.data() + start, output.right.data() + start };

        if (missingInput >= 0)
            ins[missingInput] = nullptr;

        if (missingOutput >= 0)
            outs[missingOutput] = nullptr;

        plugin.process (ins, outs, n);
    }

    return output;
}

// NaN and both infinities fail; an empty signal passes.
bool allFinite (const Stereo& s)
{
    for (const auto* channel : { &s.left, &s.right })
        for (const auto x : *channel)
            if (! std::isfinite (x))
                return false;

    return true;
}

Stereo referenceOutput (const Stereo& input, float sampleRate)
{
    auto plugin = openPlugin();
    setNonDefaultParameters (*plugin);
    prepare (*plugin, sampleRate, 512);
    return processInBlocks (*plugin, input, { 512 });
}

} // namespace zlt4test
