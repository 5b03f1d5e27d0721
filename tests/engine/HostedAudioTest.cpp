// The audio path of the shipped library as a host drives it: silence stays
// exactly silent, the processed signal lags by the reported latency, single
// and double precision agree, and one sample that is not a number or is
// infinite does not silence the effect.
#include "BuiltPlugin.h"
#include "HostParameters.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
namespace HostParameter = zlt4test::HostParameter;

// Delay in host samples, the same at every rate tested: what enters at index t is looked for at t
// + 32.
constexpr int latency = 32;
// HostedAudio::run passes on whole blocks only, so the length of an input must be a multiple of
// this, or the last call would reach past the vectors.
constexpr int blockSize = 256;

// The parameter is the sample rate in Hz. The helper expectRecoveryFromOneBadSample is no member
// of the fixture, so run has to be public for it.
class HostedAudio : public testing::TestWithParam<float>
{
protected:
    std::unique_ptr<zlt4host::VstPlugin> load (bool doublePrecision = false)
    {
        auto plugin = std::make_unique<zlt4host::VstPlugin> (zlt4test::builtPluginPath());
        // ASSERT_TRUE would not compile here: it returns void, and this function returns the
        // plug-in.
        EXPECT_TRUE (plugin->isLoaded()) << plugin->getErrorText();
        // Precision, rate and block size come before resume, as VST hosts configure a plug-in
        // while it is switched off.
        plugin->setProcessPrecision (doublePrecision);
        plugin->setSampleRate (GetParam());
        plugin->setBlockSize (blockSize);
        plugin->resume();
        return plugin;
    }

public:
    /** Runs the left channel (the right one silent) through in blocks. */
    template <typename Sample>
    static std::vector<Sample> run (zlt4host::VstPlugin& plugin, std::vector<Sample> left)
    {
        // Starts as zeros. Processing is in place, but left is a copy, so the caller's input stays
        // intact for a second run.
        std::vector<Sample> right (left.size());

        for (size_t start = 0; start < left.size(); start += blockSize)
        {
            Sample* channels[] { left.data() + start, right.data() + start };

            if constexpr (sizeof (Sample) == sizeof (double))
                plugin.processDouble (channels, channels, blockSize);
            else
                plugin.process (channels, channels, blockSize);
        }

        return left;
    }
};

TEST_P (HostedAudio, SilenceStaysExactlySilentWithAnySettings)
{
    auto plugin = load();
    plugin->setParameter (HostParameter::lowBoost, 1.0f);
    plugin->setParameter (HostParameter::hiBoost, 0.6f);
    const auto output = run (*plugin, std::vector<float> (blockSize * 40, 0.0f));

    for (size_t t = 0; t < output.size(); ++t)
        ASSERT_EQ (output[t], 0.0f) << t;
}

TEST_P (HostedAudio, ImpulseWithTheNetworkOutComesBackAfterTheLatency)
{
    auto plugin = load();
    EXPECT_EQ (plugin->getInitialDelay(), 32);
    plugin->setParameter (HostParameter::eqIn, 0.0f);

    // One second for "EQIn" to glide out, then an impulse.
    const auto settle = static_cast<size_t> (GetParam()) / blockSize * blockSize;
    // The division drops the remainder to keep whole blocks: at 44100 Hz, 172 blocks give a settle
    // time of 44032 samples.
    std::vector<float> input (settle + blockSize * 4, 0.0f);
    input[settle + 100] = 0.01f;
    const auto output = run (*plugin, input);

    auto peak = settle;

    for (auto t = settle; t < output.size(); ++t)
        if (std::abs (output[t]) > std::abs (output[peak]))
            peak = t;

    EXPECT_EQ (peak, settle + 132);
}

TEST_P (HostedAudio, SingleAndDoublePrecisionAgreeUpToTheFinalRounding)
{
    std::vector<float> input (blockSize * 20);

    for (size_t t = 0; t < input.size(); ++t)
        input[t] = static_cast<float> (0.7 * std::sin (0.05 * static_cast<double> (t)));

    // Both instances get the same values, since the input is rounded to float before it is widened
    // for the double run. Exact equality then requires the float path to round nowhere but at its
    // end.
    auto single = load (false);
    auto doubled = load (true);
    single->setParameter (HostParameter::lowBoost, 0.8f);
    doubled->setParameter (HostParameter::lowBoost, 0.8f);

    const auto singleOutput = run (*single, input);
    const auto doubleOutput = run (*doubled, std::vector<double> (input.begin(), input.end()));

    for (size_t t = 0; t < input.size(); ++t)
        ASSERT_EQ (singleOutput[t], static_cast<float> (doubleOutput[t])) << t;
}

// Feeds the same sine to both instances, with one sample replaced for hit. Neither is reset
// between the three bad values, so both must always run equal lengths to stay in step.
template <typename Sample>
void expectRecoveryFromOneBadSample (HostedAudio& test, zlt4host::VstPlugin& clean, zlt4host::VstPlugin& hit, double rate)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    for (auto* plugin : { &clean, &hit })
    {
        plugin->setParameter (HostParameter::lowBoost, 0.6f);
        plugin->setParameter (HostParameter::midCut, 0.4f);
        plugin->setParameter (HostParameter::hiBoost, 0.7f);
    }

    // Half a second of a 0.1 sine to settle, the bad sample, then 0.3 s on.
    const auto length = static_cast<size_t> (0.8 * rate) / blockSize * blockSize;
    // The extra 77 puts the bad sample inside a block, not at its start: at 44100 Hz it is index
    // 22127, position 111 of its block.
    const auto bad = static_cast<size_t> (0.5 * rate) + 77;
    std::vector<Sample> input (length);

    for (size_t t = 0; t < length; ++t)
        input[t] = static_cast<Sample> (0.1 * std::sin (2.0 * 3.141592653589793 * 1000.0 * static_cast<double> (t) / rate));

    for (const auto value : { nan, infinity, -infinity })
    {
        auto poisoned = input;
        poisoned[bad] = static_cast<Sample> (value);
        const auto reference = test.run (clean, input);
        const auto output = test.run (hit, poisoned);

        // Only the bad sample's own output, a latency later, may carry it.
        for (size_t t = 0; t < length; ++t)
        {
            if (t != bad + latency)
            {
                ASSERT_TRUE (std::isfinite (output[t])) << value << " at " << t;
            }
        }

        // From 50 ms after it on, every 10 ms holds the level of the clean run.
        const auto window = static_cast<size_t> (0.01 * rate);

        // At 44100 Hz a window is 441 samples, ten periods of the 1 kHz sine, so its energy does
        // not depend on where it starts. The first one begins at 22127 + 32 + 2205 = 24364.
        for (auto start = bad + latency + static_cast<size_t> (0.05 * rate); start + window <= length; start += window)
        {
            double energy = 0.0, referenceEnergy = 0.0;

            for (auto t = start; t < start + window; ++t)
            {
                energy += static_cast<double> (output[t]) * static_cast<double> (output[t]);
                referenceEnergy += static_cast<double> (reference[t]) * static_cast<double> (reference[t]);
            }

            // A silent output fails too, as its level is minus infinity. The message counts
            // windows and appends a 0: 2237 / 441 gives 5, printed as 50 ms.
            ASSERT_NEAR (10.0 * std::log10 (energy / referenceEnergy), 0.0, 0.5)
                << value << ", " << (start - bad) / window << "0 ms after it";
        }
    }
}

TEST_P (HostedAudio, OneBadSampleDoesNotSilenceTheEffect)
{
    auto clean = load (false);
    auto hit = load (false);
    expectRecoveryFromOneBadSample<float> (*this, *clean, *hit, GetParam());

    // New instances, because precision is set before resume and no state of the float runs may
    // carry over.
    clean = load (true);
    hit = load (true);
    expectRecoveryFromOneBadSample<double> (*this, *clean, *hit, GetParam());
}

INSTANTIATE_TEST_SUITE_P (Rates, HostedAudio, testing::Values (44100.0f, 48000.0f, 96000.0f, 192000.0f));

} // namespace
