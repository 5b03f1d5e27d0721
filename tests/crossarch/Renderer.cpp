// zlt4_crossarch_render: drives a built library through the VST 2.4 boundary
// with fixed test material and writes everything it produces to files, so that
// the 64-bit and the 32-bit library can be compared byte for byte.
//
//   zlt4_crossarch_render LIBRARY OUTDIR             render every case
//   zlt4_crossarch_render LIBRARY OUTDIR CHUNKDIR    load every chunk-*.bin of
//                                                    CHUNKDIR into a fresh instance
//
// Every input is made from integer arithmetic and the portable maths, so the
// material itself is the same bits in both builds.
#include "TestSignals.h"
#include "VstPlugin.h"

#include "engine/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
namespace PM = QVO::PortableMath;
namespace fs = std::filesystem;

constexpr int numChannels = 2;
// The loops over parameters and programs take their limits from these constants, not from the
// loaded library, so a change of its counts has to be repeated here.
constexpr int numParameters = 8;
constexpr int numPrograms = 9;

using zlt4test::Random;

/** One test signal: stereo, generated sample by sample. */
using Signal = std::function<void (int sampleIndex, double sampleRate, double& left, double& right)>;

// Copies of the returned function share one generator through the pointer. The sample index is
// ignored, so the signal must be called once per sample in ascending order, and a second pass
// continues the sequence instead of repeating it.
Signal noise (std::uint64_t seed, double level)
{
    auto random = std::make_shared<Random> (seed);
    return [random, level] (int, double, double& l, double& r)
    {
        l = level * random->bipolar();
        r = level * random->bipolar();
    };
}

// An exponential sine sweep from 20 Hz to 20 kHz over `seconds`, the right
// channel a quarter period behind.
Signal sweep (double seconds, double level)
{
    return [seconds, level] (int i, double rate, double& l, double& r)
    {
        constexpr double startHz = 20.0;
        constexpr double ratio = 1000.0;
        const double duration = seconds * rate;
        const double k = PM::log (ratio);
        // The integral of the frequency 20·1000^(i / duration), with duration counted in samples:
        // 20 Hz at the start, about 632 Hz halfway, 20 kHz at the end. Subtracting 1 makes the
        // phase start at 0.
        const double phase = 6.283185307179586 * startHz * duration / rate / k * (PM::exp (k * i / duration) - 1.0);
        l = level * PM::sin (phase);
        r = level * PM::cos (phase);
    };
}

Signal impulses (int period, double level)
{
    return [period, level] (int i, double, double& l, double& r)
    {
        // The channels fire half a period apart with opposite signs, so swapped or mixed channels
        // show. With period 4410, left fires at 0 and 4410, right at 2205 and 6615.
        l = (i % period) == 0 ? level : 0.0;
        r = (i % period) == period / 2 ? -level : 0.0;
    };
}

// Calls each part exactly once per sample, which keeps generators inside the parts in step. The
// total is not limited, so peaks can exceed the level of any single part.
Signal sum (std::vector<Signal> parts)
{
    return [parts] (int i, double rate, double& l, double& r)
    {
        l = r = 0.0;

        for (const auto& part : parts)
        {
            double a = 0.0, b = 0.0;
            part (i, rate, a, b);
            l += a;
            r += b;
        }
    };
}

// Samples a host may hand over: denormals, huge values, infinities, NaN,
// mixed into moderate noise.
Signal extremes (std::uint64_t seed)
{
    auto random = std::make_shared<Random> (seed);
    return [random] (int, double, double& l, double& r)
    {
        static constexpr double specials[] { 4.9406564584124654e-324,
                                             -2.2250738585072009e-308,
                                             1.0e-310,
                                             1.0e30,
                                             -1.0e30,
                                             3.0e38,
                                             1.0e300,
                                             INFINITY,
                                             -INFINITY,
                                             NAN,
                                             0.0,
                                             -0.0 };
        // The first draw decides between a special value and noise, the second supplies it. The
        // bound 12 must equal the number of entries in specials.
        const auto pick = [&random] { return random->below (8) == 0 ? specials[random->below (12)] : random->bipolar(); };
        l = pick();
        r = pick();
    };
}

/** Writes samples with one canonical NaN, so that NaN payloads (which the
    x87 return path may quieten differently) do not count as differences. */
class SampleFile
{
public:
    explicit SampleFile (const fs::path& path) : out (path, std::ios::binary) {}

    template <typename Sample>
    void write (Sample x)
    {
        // Only NaN is replaced; infinities, denormals and the sign of zero reach the file with
        // their own bits.
        if (std::isnan (x))
            x = std::numeric_limits<Sample>::quiet_NaN();

        out.write (reinterpret_cast<const char*> (&x), sizeof (x));
    }

    // A failed write leaves the stream's error state set, so one query after the last sample
    // covers the earlier writes too.
    bool good() const { return out.good(); }

private:
    std::ofstream out;
};

/** One rendering case: the host set-up and what happens before each block. */
struct Case
{
    // Forms the names of the sample, parameter and chunk files, so it must be unique or a later
    // case overwrites an earlier one. The comparing test reads "-double" in it as 8-byte samples.
    std::string name;
    double sampleRate = 44100.0;
    int blockSize = 512;
    // Per channel, and not necessarily a multiple of blockSize.
    int numSamples = 22050;
    bool doublePrecision = false;
    // Required in every case, whereas the two functions after it may stay empty.
    Signal signal;
    std::function<void (zlt4host::VstPlugin&)> setUp;
    std::function<void (zlt4host::VstPlugin&, int blockIndex)> beforeBlock;
};

// Rate, block size and precision are set before resume, as VST 2.4 expects a host to change them
// while processing is off.
void startProcessing (zlt4host::VstPlugin& plugin, const Case& c)
{
    plugin.setSampleRate (static_cast<float> (c.sampleRate));
    plugin.setBlockSize (c.blockSize);
    plugin.setProcessPrecision (c.doublePrecision);
    plugin.resume();
}

template <typename Sample>
void renderBlocks (zlt4host::VstPlugin& plugin, const Case& c, SampleFile& file)
{
    std::vector<Sample> left (static_cast<size_t> (c.blockSize)), right (static_cast<size_t> (c.blockSize));
    // The same pointers serve as input and output, so the library works in place and the vectors
    // hold its result afterwards.
    Sample* channels[numChannels] { left.data(), right.data() };

    for (int start = 0, block = 0; start < c.numSamples; start += c.blockSize, ++block)
    {
        // The last block may be shorter: 22050 samples in blocks of 512 make 43 full blocks and
        // one of 34.
        const int n = std::min (c.blockSize, c.numSamples - start);

        for (int i = 0; i < n; ++i)
        {
            double l = 0.0, r = 0.0;
            c.signal (start + i, c.sampleRate, l, r);
            left[static_cast<size_t> (i)] = static_cast<Sample> (l);
            right[static_cast<size_t> (i)] = static_cast<Sample> (r);
        }

        // Runs once per block, ahead of the library's call, so a change made here is in place
        // before the block is processed.
        if (c.beforeBlock)
            c.beforeBlock (plugin, block);

        // Decided at compile time, because the channel pointers have the type of only one of the
        // two entry points in each instantiation.
        if constexpr (std::is_same_v<Sample, double>)
            plugin.processDouble (channels, channels, n);
        else
            plugin.process (channels, channels, n);

        for (int i = 0; i < n; ++i)
        {
            file.write (left[static_cast<size_t> (i)]);
            file.write (right[static_cast<size_t> (i)]);
        }
    }
}

// Shows the exact bits, so values that would print as the same decimal still differ in the text:
// 0.5 gives 3f000000, 1.0 gives 3f800000.
std::string hexBits (float x)
{
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    char text[16];
    std::snprintf (text, sizeof (text), "%08x", bits);
    return text;
}

/** Every parameter's value bits, name, display text and label. */
std::string describeParameters (zlt4host::VstPlugin& plugin)
{
    std::ostringstream text;

    for (int i = 0; i < numParameters; ++i)
        text << i << " " << plugin.getParameterName (i) << " " << hexBits (plugin.getParameter (i)) << " "
             << plugin.getParameterDisplay (i) << " " << plugin.getParameterLabel (i) << "\n";

    return text.str();
}

void writeText (const fs::path& path, const std::string& text)
{
    std::ofstream (path, std::ios::binary) << text;
}

void writeBytes (const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream (path, std::ios::binary)
        .write (reinterpret_cast<const char*> (bytes.data()), static_cast<std::streamsize> (bytes.size()));
}

std::vector<std::uint8_t> readBytes (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

// Each case gets a fresh instance, so nothing carries over from the case before. A case can be
// rendered only once with the same material, since its generators advance.
bool renderCase (const std::string& library, const fs::path& outDir, const Case& c)
{
    zlt4host::VstPlugin plugin (library);

    if (! plugin.isLoaded())
    {
        std::fprintf (stderr, "%s: %s\n", library.c_str(), plugin.getErrorText().c_str());
        return false;
    }

    startProcessing (plugin, c);

    // Comes after startProcessing because selectProgram already sends a block through the library.
    if (c.setUp)
        c.setUp (plugin);

    SampleFile file (outDir / (c.name + ".raw"));

    if (c.doublePrecision)
        renderBlocks<double> (plugin, c, file);
    else
        renderBlocks<float> (plugin, c, file);

    // Taken after the last block, so text and chunk hold the values that automation ended on, and
    // both describe the same state.
    writeText (outDir / ("parameters-" + c.name + ".txt"), describeParameters (plugin));
    writeBytes (outDir / ("chunk-" + c.name + ".bin"), plugin.getChunk());
    plugin.suspend();
    return file.good();
}

// Program changes count once a block has run (the first one after opening
// and after the first preparation is ignored otherwise), as in a host session.
void selectProgram (zlt4host::VstPlugin& plugin, int program)
{
    // One array split into two channels of 8. These samples go through the float entry point in
    // double-precision cases too and are not written to the file.
    float silence[16] {};
    float* channels[numChannels] { silence, silence + 8 };
    plugin.process (channels, channels, 8);
    plugin.setProgram (program);
}

std::vector<Case> makeCases()
{
    std::vector<Case> cases;
    // A function rather than one shared signal: each call starts a new noise generator from seed
    // 1, so a case's input does not depend on how many cases ran before it.
    const auto material = [] { return sum ({ noise (1, 0.25), sweep (0.5, 0.5), impulses (4410, 0.9) }); };

    for (int p = 0; p < numPrograms; ++p)
    {
        Case c;
        c.name = "program-" + std::to_string (p);
        c.signal = material();
        c.setUp = [p] (zlt4host::VstPlugin& plugin) { selectProgram (plugin, p); };
        cases.push_back (c);
    }

    // Each parameter in turn swept across its range and back, one step per
    // block, over the factory program "Master".
    for (int i = 0; i < numParameters; ++i)
    {
        for (const bool doublePrecision : { false, true })
        {
            Case c;
            c.name = "automate-" + std::to_string (i) + (doublePrecision ? "-double" : "-float");
            c.doublePrecision = doublePrecision;
            c.blockSize = 256;
            // 80 blocks, which is two full passes of the 40-step triangle below.
            c.numSamples = 256 * 80;
            c.signal = material();
            c.setUp = [] (zlt4host::VstPlugin& plugin) { selectProgram (plugin, 4); };
            c.beforeBlock = [i] (zlt4host::VstPlugin& plugin, int block)
            {
                // Steps 0 to 20 climb from 0 to 1, steps 21 to 39 fall back to 0.05, and block 40
                // starts again at 0. Block 30 gives (40 - 30) / 20 = 0.5.
                const int step = block % 40;
                const float value = static_cast<float> (step < 20 ? step : 40 - step) / 20.0f;
                plugin.setParameter (i, value);
            };
            cases.push_back (c);
        }
    }

    // All parameters at random values, changed at random blocks.
    for (const bool doublePrecision : { false, true })
    {
        Case c;
        c.name = std::string ("random-automation") + (doublePrecision ? "-double" : "-float");
        c.doublePrecision = doublePrecision;
        c.sampleRate = 48000.0;
        // An odd length, so block boundaries drift against the powers of two; the last of the
        // 48000 samples form a block of 82.
        c.blockSize = 97;
        c.numSamples = 48000;
        c.signal = material();
        // Separate from the noise generator, so parameter draws do not alter the signal. Each
        // precision starts again from seed 99.
        auto random = std::make_shared<Random> (99);
        c.beforeBlock = [random] (zlt4host::VstPlugin& plugin, int)
        {
            if (random->below (3) == 0)
                plugin.setParameter (random->below (numParameters), static_cast<float> (random->unit()));
        };
        cases.push_back (c);
    }

    // Every oversampling factor, both precisions.
    for (const double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        for (const bool doublePrecision : { false, true })
        {
            Case c;
            c.name = "rate-" + std::to_string (static_cast<int> (rate)) + (doublePrecision ? "-double" : "-float");
            c.doublePrecision = doublePrecision;
            c.sampleRate = rate;
            c.blockSize = 333;
            // A quarter of a second at any rate, with the fraction dropped: 5512 samples at 22050
            // Hz.
            c.numSamples = static_cast<int> (rate / 4);
            c.signal = sum ({ noise (7, 0.3), impulses (1000, 1.0) });
            c.setUp = [] (zlt4host::VstPlugin& plugin) { selectProgram (plugin, 6); };
            cases.push_back (c);
        }
    }

    // The host's bypass switched on and off while the signal runs.
    {
        Case c;
        c.name = "bypass";
        c.blockSize = 128;
        c.numSamples = 128 * 60;
        c.signal = material();
        c.setUp = [] (zlt4host::VstPlugin& plugin) { selectProgram (plugin, 2); };
        c.beforeBlock = [] (zlt4host::VstPlugin& plugin, int block)
        {
            // Called only at every tenth block: off at 0, on at 10, off at 20, and so on, so
            // bypass is active in blocks 10 to 19, 30 to 39 and 50 to 59.
            if (block % 10 == 0)
                plugin.setBypass ((block / 10) % 2 == 1);
        };
        cases.push_back (c);
    }

    for (const bool doublePrecision : { false, true })
    {
        Case c;
        c.name = std::string ("extremes") + (doublePrecision ? "-double" : "-float");
        c.doublePrecision = doublePrecision;
        c.numSamples = 8192;
        c.signal = extremes (5);
        c.setUp = [] (zlt4host::VstPlugin& plugin) { selectProgram (plugin, 5); };
        cases.push_back (c);
    }

    return cases;
}

// The portable maths over a grid of each function's arguments.
bool writePortableMath (const fs::path& outDir)
{
    // The comparing test knows this exact name as a file of 8-byte values, because it lacks the
    // "-double" mark.
    SampleFile file (outDir / "portable-math.raw");
    Random random (3);

    for (int i = 0; i < 20000; ++i)
    {
        const double u = random.unit();
        // Covers -745 to 709, nearly the whole range in which a double's exponential is neither
        // zero nor infinite.
        file.write (PM::exp (-745.0 + 1454.0 * u));
        // A mantissa from 1 up to 2 with an exponent from -1000 to 999 keeps the argument positive
        // and normal while crossing almost all magnitudes.
        file.write (PM::log (std::ldexp (1.0 + u, random.below (2000) - 1000)));
        file.write (PM::pow (10.0, 20.0 * u - 10.0));
        // The offset 0.01 keeps the base above zero, so the power is defined for the negative and
        // fractional exponents drawn here.
        file.write (PM::pow (0.01 + 100.0 * u, 4.0 * random.unit() - 2.0));
        file.write (PM::sin (1000.0 * random.bipolar()));
        file.write (PM::cos (1000.0 * random.bipolar()));
        file.write (PM::tan (3.0 * random.bipolar()));
        file.write (PM::acos (random.bipolar()));
        file.write (PM::cosh (20.0 * random.bipolar()));
    }

    return file.good();
}

int loadChunks (const std::string& library, const fs::path& outDir, const fs::path& chunkDir)
{
    // The directory's order is unspecified, which does no harm: every chunk gets its own instance
    // and its own output names.
    for (const auto& entry : fs::directory_iterator (chunkDir))
    {
        const auto file = entry.path().filename().string();

        if (file.rfind ("chunk-", 0) != 0 || entry.path().extension() != ".bin")
            continue;

        // Strips "chunk-" (6 characters) and ".bin" (4): "chunk-bypass.bin" has 16 characters, so
        // 6 are taken from position 6, giving "bypass".
        const auto name = file.substr (6, file.size() - 10);
        zlt4host::VstPlugin plugin (library);

        if (! plugin.isLoaded())
            return 1;

        // The instance has not been prepared or run, so the text and the new chunk show what the
        // loaded chunk alone restores.
        plugin.setChunk (readBytes (entry.path()));
        writeText (outDir / ("loaded-" + name + ".txt"), describeParameters (plugin));
        writeBytes (outDir / ("resaved-" + name + ".bin"), plugin.getChunk());
    }

    return 0;
}

} // namespace

// Exits with 2 for wrong usage, 1 for a failure and 0 for success; the comparing test treats
// anything but 0 as a failed renderer.
int main (int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf (stderr, "usage: %s LIBRARY OUTDIR [CHUNKDIR]\n", argv[0]);
        return 2;
    }

    const std::string library = argv[1];
    const fs::path outDir = argv[2];
    // Has to come before any output, since a file stream does not create missing directories. An
    // existing directory is accepted.
    fs::create_directories (outDir);

    if (argc == 4)
        return loadChunks (library, outDir, argv[3]);

    for (const auto& c : makeCases())
        if (! renderCase (library, outDir, c))
            return 1;

    return writePortableMath (outDir) ? 0 : 1;
}
