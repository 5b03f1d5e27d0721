#pragma once

#include "OversamplingFilters.h"

namespace QVO
{
/** Working storage of the engine's process call, kept inside the engine so
    that the audio path neither allocates nor needs a large stack. Only
    pairInput and pairOversampled also hold state from one call to the next.
    process runs its block in chunks of up to chunkSize input samples; each
    buffer is padded so that the filters can compute whole groups of up to
    `lanes` outputs side by side. */
struct ChainWorkspace
{
    static constexpr int maxChannels = 8;
    static constexpr int maxFactor = maxOversamplingFactor;
    static constexpr int chunkSize = 64;
    static constexpr int lanes = 32;
    static constexpr int upsamplerHistory = upsamplerTapsPerPhase - 1;       ///< input samples before the chunk
    static constexpr int dryHistory = 32;                                    ///< input samples before the chunk
    static constexpr int downsamplerHistory = downsamplerLength (maxFactor); ///< oversampled values before the chunk
    static constexpr int maxPairs = maxChannels / 2;
    /** Units per phase of the down-sampler's sequence at the largest factor:
        its history, the chunk's values and room for whole groups, rounded up
        to whole four-lane vectors so that every phase starts on one. */
    static constexpr int phaseLength = (downsamplerHistory / maxFactor + 1 + chunkSize + lanes + 1) / 2 * 2;

    // The smoother's values per input sample of the chunk.
    double gate[chunkSize] {};
    double gain[chunkSize] {};
    double eqMix[chunkSize] {};

    /** The network's cross-fade position per oversampled value of the chunk. */
    double fade[maxFactor * chunkSize] {};

    /** Per channel: the 32 input samples before the chunk (of a channel
        that runs the oversampling filters alone), then the chunk's. */
    alignas (16) double input[maxChannels][upsamplerHistory + chunkSize + lanes] {};

    /** Per channel and phase p: the up-sampler's value at oversampled time
        t·F + p (an odd last channel; pairs use pairUpsampled). */
    alignas (16) double upsampled[maxChannels][maxFactor][chunkSize + lanes] {};

    /** Per channel that runs the oversampling filters alone: the
        down-sampler's 32·F + 1 values before the chunk, then the output
        stage's values of the chunk, in time order, which the history takes
        in. */
    alignas (16) double oversampled[maxChannels][downsamplerHistory + maxFactor * chunkSize + lanes] {};

    /** Per channel pair and oversampled value of the chunk, the two channels
        side by side: the network's output scaled onto stage 1's table, then
        stage 1's output, then stage 3's. Stage 1 is read up to two rows
        ahead, hence the two rows past the chunk. */
    alignas (64) double stage[maxPairs][maxFactor * chunkSize + 2][2] {};

    /** Per channel: the dry delay's 32 values before the chunk, then the
        chunk's input. */
    double dry[maxChannels][dryHistory + chunkSize] {};

    /** Per channel: the down-sampler's output per input sample. */
    alignas (16) double decimated[maxChannels][chunkSize + lanes] {};

    // A pair of channels runs the oversampling filters as (first, second)
    // units side by side, so that four lanes hold two neighbouring samples
    // of both channels. Each sequence is held twice, the second copy one
    // unit on, so that every four-lane read starts on a 32-byte boundary.

    /** Per channel pair: the up-sampler's input units (the 32 before the
        chunk, then the chunk's), and the same one unit on. Between calls the
        first copy's 32 units are the pair's history. */
    alignas (32) double pairInput[maxPairs][2][upsamplerHistory + chunkSize + lanes][2] {};

    /** Per channel pair and phase p: the up-sampler's units at oversampled
        time t·F + p, scaled onto the network's input. */
    alignas (32) double pairUpsampled[maxPairs][maxFactor][chunkSize + lanes][2] {};

    /** Per channel pair and phase r: the down-sampler's sequence units
        n = m·F + r at m, and the same one unit on. Between calls the first
        copy holds the pair's history, the 32·F + 1 units before the next
        chunk: moved within each phase, it needs no copy through a delay
        bank. */
    alignas (32) double pairOversampled[maxPairs][maxFactor][2][phaseLength][2] {};

    /** The down-sampler's output units of one channel pair. */
    alignas (32) double pairDecimated[chunkSize + lanes][2] {};
};

} // namespace QVO
