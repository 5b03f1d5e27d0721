// The audio path with whatever a host may send: parameter values of any bits
// (NaN, infinities, out of range), samples of any bits (NaN, infinities,
// denormals, huge values), blocks larger than prepared or empty, programs out
// of range, bypass, re-preparation at odd rates, state round trips. Nothing
// may crash or read out of bounds, and finite single-precision input since
// the last preparation at a positive rate (and within the float range, as
// the delayed dry signal carries it) must give finite output.
#include "FuzzProcessor.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
/** Reads the fuzzer's bytes as a stream of fields; zeros once they run out. */
class Reader
{
public:
    Reader (const std::uint8_t* bytes, std::size_t size) : data (bytes), remaining (size) {}

    bool atEnd() const noexcept { return remaining == 0; }

    template <typename T>
    T read() noexcept
    {
        T value {};
        const auto n = std::min (sizeof (T), remaining);
        std::memcpy (&value, data, n);
        data += n;
        remaining -= n;
        return value;
    }

private:
    const std::uint8_t* data;
    std::size_t remaining;
};

constexpr double sampleRates[] { 44100.0, 48000.0,  22050.0,  96000.0, 192000.0, 8000.0,   49999.0, 50000.0,
                                 99999.0, 100000.0, 384000.0, 1.0,     0.0,      -44100.0, 1.0e7 };
constexpr int maxBlockSize = 4096;
constexpr double maxFloat = std::numeric_limits<float>::max();

struct Session
{
    std::unique_ptr<QVO::BaseProcessor> processor = zlt4fuzz::createProcessor();
    juce::AudioBuffer<float> floats { 2, 2 * maxBlockSize };
    juce::AudioBuffer<double> doubles { 2, 2 * maxBlockSize };
    juce::MidiBuffer midi;
    int blockSize = 512;
    bool ratePositive = true;
    bool inputFiniteSincePrepare = true;

    void prepare (Reader& in)
    {
        const auto rate = sampleRates[in.read<std::uint8_t>() % std::size (sampleRates)];
        blockSize = 1 + in.read<std::uint16_t>() % maxBlockSize;
        const auto layout = in.read<std::uint8_t>() % 2 == 0 ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::mono();
        juce::AudioProcessor::BusesLayout buses;
        buses.inputBuses.add (layout);
        buses.outputBuses.add (layout);
        processor->setBusesLayout (buses);
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
        ratePositive = rate > 0.0;
        inputFiniteSincePrepare = true;
    }

    template <typename Sample>
    void process (Reader& in, juce::AudioBuffer<Sample>& buffer, bool bypassed)
    {
        // Up to twice the prepared size, as hosts that ignore it send.
        const int n = in.read<std::uint16_t>() % (2 * blockSize + 1);
        const int channels = processor->getTotalNumOutputChannels();
        juce::AudioBuffer<Sample> block (buffer.getArrayOfWritePointers(), channels, n);

        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < n; ++i)
            {
                const auto x = in.read<Sample>();
                // A huge double delayed into a later float block is no finding.
                inputFiniteSincePrepare = inputFiniteSincePrepare && std::abs (static_cast<double> (x)) <= maxFloat;
                block.setSample (c, i, x);
            }

        if (bypassed)
            processor->processBlockBypassed (block, midi);
        else
            processor->processBlock (block, midi);

        if (std::is_same_v<Sample, float> && ratePositive && inputFiniteSincePrepare)
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (block.getSample (c, i)))
                        __builtin_trap();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    Reader in (data, size);
    Session session;
    session.prepare (in);
    auto& parameters = session.processor->getParameters();

    for (int step = 0; step < 64 && ! in.atEnd(); ++step)
    {
        switch (in.read<std::uint8_t>() % 8)
        {
            case 0:
            {
                const auto index = in.read<std::uint8_t>() % parameters.size();
                parameters[index]->setValueNotifyingHost (in.read<float>());
                break;
            }
            case 1: session.process (in, session.floats, false); break;
            case 2: session.process (in, session.doubles, false); break;
            case 3: session.process (in, session.floats, true); break;
            case 4: session.processor->setCurrentProgram (static_cast<int> (in.read<std::int8_t>())); break;
            case 5: session.prepare (in); break;
            case 6:
            {
                juce::MemoryBlock state;
                session.processor->getStateInformation (state);
                session.processor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                break;
            }
            default: session.process (in, session.doubles, true); break;
        }
    }

    session.processor->releaseResources();
    return 0;
}
