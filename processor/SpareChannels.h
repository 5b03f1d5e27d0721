#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>

namespace QVO
{
/** Silent stand-ins for the channels that a block's buffer lacks, so that an
    engine prepared for more channels than a host now sends (a layout
    changed without a new preparation) still processes the channels that
    are there, delayed as it reports, and reads and writes nothing past them.

    The block goes to the engine in runs of at most `runLength` samples, each
    with the buffer's own channels first and a cleared stand-in for each
    channel after them; what the engine writes into a stand-in is dropped.
    An engine that runs sample by sample gives the same samples as for one
    call. Audio thread; allocates nothing.
*/
class SpareChannels
{
public:
    static constexpr int maxChannels = 8; ///< the engine holds at most this many
    static constexpr int runLength = 256; ///< samples

    /** Calls process (numSamples, channels) for each run, with `numChannels`
        channel pointers (at most maxChannels) that serve as input and output. */
    template <typename Sample, typename Process>
    void run (juce::AudioBuffer<Sample>& buffer, int numChannels, Process&& process) noexcept
    {
        const auto total = std::clamp (numChannels, 0, maxChannels);
        const auto present = std::min (buffer.getNumChannels(), total);
        auto& spares = standIns<Sample>();
        std::array<Sample*, maxChannels> channels {};

        for (int start = 0; start < buffer.getNumSamples(); start += runLength)
        {
            const auto count = std::min (runLength, buffer.getNumSamples() - start);

            for (int c = 0; c < present; ++c)
                channels[static_cast<size_t> (c)] = buffer.getWritePointer (c, start);

            for (int c = present; c < total; ++c)
            {
                auto& spare = spares[static_cast<size_t> (c)];
                std::fill (spare.begin(), spare.begin() + count, Sample {});
                channels[static_cast<size_t> (c)] = spare.data();
            }

            process (count, channels.data());
        }
    }

private:
    template <typename Sample>
    using Channels = std::array<std::array<Sample, runLength>, maxChannels>;

    template <typename Sample>
    Channels<Sample>& standIns() noexcept
    {
        if constexpr (std::is_same_v<Sample, float>)
            return floats;
        else
            return doubles;
    }

    Channels<float> floats {};
    Channels<double> doubles {};
};

} // namespace QVO
