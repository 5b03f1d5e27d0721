// One impulse through the shipped library dies away at every factory program
// and at settings where a band with its amount at 0 (a lossless branch) sits
// beside active bands: the network must never ring on its own.
#include "BuiltPlugin.h"
#include "HostParameters.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr int blockSize = 512;
// About −12 dBFS, so the peak ceiling of 1.0 allows the output to reach four times the impulse.
constexpr double impulse = 0.25;
constexpr double decaySeconds = 20.0;
constexpr double lastSecondCeiling = 1e-6; // −120 dBFS
constexpr double peakCeiling = 1.0;        // 0 dBFS

namespace HostParameter = zlt4test::HostParameter;

struct BandValues
{
    float lowFreq, lowBoost, midFreq, midCut, hiFreq, hiBoost; // normalised
};

struct ImpulseCase
{
    std::string name;
    float sampleRate;
    // An empty value selects the band values. Program 0 is a valid choice, because the test asks
    // whether a value is present and not whether it is nonzero.
    std::optional<int> program; // a factory program, or else the band values
    BandValues bands;
};

void PrintTo (const ImpulseCase& c, std::ostream* out)
{
    *out << c.name;
}

struct Peaks
{
    double whole = 0.0;
    double lastSecond = 0.0;
};

class ImpulseDecay : public testing::TestWithParam<ImpulseCase>
{
protected:
    // A quarter second of silence lets the network cross-fade to the
    // setting (silence stays exact zeros), then the impulse and 20 s more.
    static Peaks run (zlt4host::VstPlugin& plugin, double sampleRate)
    {
        // The integer division rounds down to whole blocks: 11025 / 512 gives 21 blocks at 44100
        // Hz, or 10752 samples, slightly under a quarter second.
        const auto settleBlocks = static_cast<int> (0.25 * sampleRate) / blockSize;
        const auto decayBlocks = static_cast<int> (std::ceil (decaySeconds * sampleRate / blockSize));
        // Counted in samples from the impulse, not from the start of the run. At 44100 Hz the
        // decay takes 1723 blocks or 882176 samples, so the last second starts at sample 838076.
        const auto lastSecondFrom = decayBlocks * blockSize - static_cast<int> (sampleRate);
        std::vector<double> left (blockSize), right (blockSize);
        Peaks peaks;

        for (int block = 0; block < settleBlocks + decayBlocks; ++block)
        {
            // The plugin processes in place, so the buffers hold the previous output at this
            // point. Without clearing them, that output would be fed back as input and the decay
            // would not be that of a single impulse.
            std::fill (left.begin(), left.end(), 0.0);
            std::fill (right.begin(), right.end(), 0.0);

            if (block == settleBlocks)
                left[0] = right[0] = impulse;

            double* channels[] { left.data(), right.data() };
            plugin.processDouble (channels, channels, blockSize);

            for (int t = 0; t < blockSize; ++t)
            {
                const auto magnitude =
                    std::max (std::abs (left[static_cast<size_t> (t)]), std::abs (right[static_cast<size_t> (t)]));
                peaks.whole = std::max (peaks.whole, magnitude);

                // During the settling blocks the left side is negative, so they never count
                // towards the last second, though they do count towards the whole peak.
                if ((block - settleBlocks) * blockSize + t >= lastSecondFrom)
                    peaks.lastSecond = std::max (peaks.lastSecond, magnitude);
            }
        }

        return peaks;
    }
};

TEST_P (ImpulseDecay, DiesAwayWithinTwentySeconds)
{
    const auto& c = GetParam();
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
    // The precision, rate and block size are set before resume starts processing. Double precision
    // has to be chosen because all audio here goes through processDouble.
    plugin.setProcessPrecision (true);
    plugin.setSampleRate (c.sampleRate);
    plugin.setBlockSize (blockSize);
    plugin.resume();

    // A program change before the first processed block is ignored.
    std::vector<double> silence (blockSize);
    double* channels[] { silence.data(), silence.data() };
    plugin.processDouble (channels, channels, blockSize);

    if (c.program)
    {
        plugin.setProgram (*c.program);
        // Stops the test if the program was not taken over; otherwise the decay of another setting
        // would be measured under this name.
        ASSERT_EQ (plugin.getProgram(), *c.program);
    }
    else
    {
        // These are normalised host values, unlike the row numbers that the engine's own
        // setParameter takes. The silence at the start of run gives the change time to take effect
        // before the impulse.
        plugin.setParameter (HostParameter::lowFreq, c.bands.lowFreq);
        plugin.setParameter (HostParameter::lowBoost, c.bands.lowBoost);
        plugin.setParameter (HostParameter::midFreq, c.bands.midFreq);
        plugin.setParameter (HostParameter::midCut, c.bands.midCut);
        plugin.setParameter (HostParameter::hiFreq, c.bands.hiFreq);
        plugin.setParameter (HostParameter::hiBoost, c.bands.hiBoost);
    }

    const auto peaks = run (plugin, c.sampleRate);

    EXPECT_LE (peaks.whole, peakCeiling);
    // The level is only worked out when the check fails, so the peak is then at least 1e-6 and the
    // logarithm never sees 0.
    EXPECT_LT (peaks.lastSecond, lastSecondCeiling) << 20.0 * std::log10 (peaks.lastSecond) << " dBFS";
}

std::vector<ImpulseCase> cases()
{
    std::vector<ImpulseCase> result;
    // The index is the program number, so the order matters and the count must agree with the loop
    // below. The names go into test names, hence no spaces or punctuation.
    const char* programNames[] { "Default", "Round", "DeEsser", "LoEndShaper",  "Master",
                                 "Sizzle",  "Clang", "Tweeter", "BrokenTweeter" };

    for (int program = 0; program < 9; ++program)
        result.push_back ({ std::string ("Program") + programNames[program], 44100.0f, program, {} });

    result.push_back ({ "LowAndMidBesideALosslessHigh", 44100.0f, {}, { 1.0f, 0.8f, 1.0f, 0.0f, 0.75f, 0.0f } });
    // Repeats the band values of the case above, so the sample rate is the only difference between
    // the two.
    result.push_back ({ "LowAndMidBesideALosslessHighAt96k", 96000.0f, {}, { 1.0f, 0.8f, 1.0f, 0.0f, 0.75f, 0.0f } });
    result.push_back ({ "MidBetweenLosslessLowAndHigh", 44100.0f, {}, { 1.0f, 0.0f, 0.6f, 0.8f, 0.75f, 0.0f } });
    result.push_back ({ "LowAndMidCutBesideALosslessHigh", 44100.0f, {}, { 0.75f, 0.5f, 0.8f, 0.8f, 0.75f, 0.0f } });
    result.push_back ({ "MidAndHighBesideALosslessLow", 44100.0f, {}, { 1.0f, 0.0f, 0.5f, 0.1f, 0.0f, 0.8f } });
    result.push_back ({ "AllFullButALosslessHigh", 44100.0f, {}, { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f } });
    result.push_back ({ "LowestRowsLosslessAt192k", 192000.0f, {}, { 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f } });
    return result;
}

INSTANTIATE_TEST_SUITE_P (Settings, ImpulseDecay, testing::ValuesIn (cases()),
                          [] (const auto& testInfo) { return testInfo.param.name; });

} // namespace
