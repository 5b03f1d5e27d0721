#pragma once

namespace QVO
{
/** Per-channel mirrored circular buffers of doubles.

    A push stores the value at element w and w + L of the channel's 2·L
    doubles, then advances w. Between pushes the element at w + L − i holds the
    value pushed i pushes earlier (i = 1..L), so every window of L values in
    time order lies contiguous and dot products over a history need no wrap
    test.

    A bank replaced by reallocate() stays alive, with its storage, as
    `previous` of the new bank until the next reallocation or release.
*/
struct DelayBank
{
    int numChannels = 0;
    int length = 0;
    double** buffers = nullptr;    ///< numChannels pointers to 2·length doubles
    int* writePositions = nullptr; ///< numChannels positions in 0..length−1
    DelayBank* previous = nullptr; ///< owned: the bank this one replaced

    DelayBank() = default;
    ~DelayBank();

    /** Returns a new zeroed bank whose `previous` is this one, after releasing
        and deleting this bank's own `previous`. Allocates. */
    DelayBank* reallocate (int newNumChannels, int newLength);

    /** Frees the buffers, the write positions and any previous generation. */
    void release() noexcept;

    /** Zeroes every channel and rewinds its write position. */
    void clear() noexcept;

    /** Stores x at the write position of a channel without advancing. */
    void store (int channel, double x) noexcept
    {
        auto* buffer = buffers[channel];
        const auto w = writePositions[channel];
        buffer[w] = x;
        buffer[w + length] = x;
    }

    /** Advances the write position of a channel by one, wrapping at length. */
    void advance (int channel) noexcept
    {
        auto& w = writePositions[channel];
        if (++w == length)
            w = 0;
    }

    void push (int channel, double x) noexcept
    {
        store (channel, x);
        advance (channel);
    }

    /** The value pushed `length` pushes earlier (between pushes). */
    double oldest (int channel) const noexcept { return buffers[channel][writePositions[channel]]; }

    /** Between pushes, the channel's `length` values in time order: element
        j was pushed length − j pushes earlier. Contiguous thanks to the
        mirror. */
    const double* inTimeOrder (int channel) const noexcept { return buffers[channel] + writePositions[channel]; }

    /** The same as pushing values[0..count − 1] one after the other. */
    void pushBlock (int channel, const double* values, int count) noexcept;

    DelayBank (const DelayBank&) = delete;
    DelayBank& operator= (const DelayBank&) = delete;
};

} // namespace QVO
