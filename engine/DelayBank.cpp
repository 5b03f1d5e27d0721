/*
 * Manages the storage of mirrored delay buffers and writes whole blocks into them. Replacing a
 * bank builds a zeroed successor that owns its predecessor, so pointers into the old buffers stay
 * valid for one more generation. Block writes and single pushes share each channel's write
 * position, so they can be mixed.
 */
#include "DelayBank.h"

#include <algorithm>
#include <memory>

namespace QVO
{
DelayBank::~DelayBank()
{
    release();
}

DelayBank* DelayBank::reallocate (int newNumChannels, int newLength)
{
    // At most one older generation survives: going from bank A to B to C frees A here, before C is
    // allocated.
    if (previous != nullptr)
    {
        previous->release();
        delete previous;
        previous = nullptr;
    }

    // Build the whole new generation before linking it, so a failed
    // allocation leaves this bank as it was.
    auto bank = std::make_unique<DelayBank>();
    bank->numChannels = newNumChannels;
    bank->length = newLength;

    if (newNumChannels > 0)
    {
        auto positions = std::make_unique<int[]> (static_cast<size_t> (newNumChannels));
        auto pointers = std::make_unique<double*[]> (static_cast<size_t> (newNumChannels));
        // Null entries let the new bank's destructor free a partly filled set if a buffer
        // allocation below throws.
        std::fill_n (pointers.get(), newNumChannels, nullptr);
        bank->writePositions = positions.release();
        bank->buffers = pointers.release();

        for (int c = 0; c < newNumChannels; ++c)
            bank->buffers[c] = new double[2 * static_cast<size_t> (newLength)] {};
    }

    // From here the new bank owns this one: deleting both would free this one twice.
    bank->previous = this;
    return bank.release();
}

void DelayBank::release() noexcept
{
    auto* oldBuffers = buffers;
    auto* oldPositions = writePositions;
    buffers = nullptr;
    writePositions = nullptr;

    if (oldBuffers != nullptr)
    {
        for (int c = 0; c < numChannels; ++c)
            delete[] oldBuffers[c];

        delete[] oldBuffers;
    }

    delete[] oldPositions;

    if (previous != nullptr)
    {
        previous->release();
        delete previous;
        previous = nullptr;
    }
}

void DelayBank::pushBlock (int channel, const double* values, int count) noexcept
{
    // Only the last `length` values survive; each run up to the wrap point is
    // stored into both halves at once.
    auto* buffer = buffers[channel];
    auto& w = writePositions[channel];

    if (count > length)
    {
        // Moves w as if the dropped values had been pushed: with length 4, w = 1 and count 6, w
        // becomes 3, and storing the last four values brings it back to 3.
        const auto skipped = count - length;
        w = (w + skipped) % length;
        values += skipped;
        count = length;
    }

    while (count > 0)
    {
        const auto run = std::min (count, length - w);
        std::copy_n (values, run, buffer + w);
        std::copy_n (values, run, buffer + w + length);
        values += run;
        count -= run;
        w += run;

        if (w == length)
            w = 0;
    }
}

void DelayBank::clear() noexcept
{
    if (buffers == nullptr)
        return;

    for (int c = 0; c < numChannels; ++c)
    {
        std::fill_n (buffers[c], 2 * length, 0.0);
        writePositions[c] = 0;
    }
}

} // namespace QVO
