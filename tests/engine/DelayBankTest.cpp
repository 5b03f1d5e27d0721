// The mirrored per-channel histories and their generations.
#include "engine/DelayBank.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using QVO::DelayBank;

// A bank owned the way the engine owns one: the pointer is replaced by what
// reallocate returns, and release plus delete end it.
struct OwnedBank
{
    OwnedBank() : bank (new DelayBank()) {}

    ~OwnedBank()
    {
        // release frees the storage and the previous generation but leaves the bank object, so the
        // delete has to follow it.
        bank->release();
        delete bank;
    }

    // The old bank must not be deleted here: the new one links to it as its previous generation
    // and frees it later.
    void reallocate (int numChannels, int length) { bank = bank->reallocate (numChannels, length); }

    DelayBank* bank;
};

TEST (DelayBank, ElementsBehindTheWritePositionHoldTheValuesPushedEarlier)
{
    // Twelve pushes into five slots go round twice, so the wrap is covered as well as the time
    // before the bank is full.
    constexpr int length = 5;
    OwnedBank owned;
    owned.reallocate (2, length);
    auto& bank = *owned.bank;

    for (int k = 1; k <= 12; ++k)
    {
        bank.push (0, k);
        bank.push (1, -k);

        const auto w = bank.writePositions[0];
        // Each value is stored twice, a length apart, so the last values always lie in one
        // unbroken run. With length 5 after 7 pushes, w is 2: element 6 holds the newest value, 7,
        // and element 2 the oldest, 3.
        const auto* buffer = bank.buffers[0];

        // Pushed i pushes earlier, for i = 1..L, the value L earlier also at w.
        for (int i = 1; i <= length; ++i)
            EXPECT_EQ (buffer[w + length - i], k - i + 1 > 0 ? k - i + 1 : 0.0) << "after " << k << ", i " << i;

        EXPECT_EQ (buffer[w], buffer[w + length]);
        EXPECT_EQ (bank.oldest (0), k - length + 1 > 0 ? k - length + 1 : 0.0);
        EXPECT_EQ (bank.oldest (1), k - length + 1 > 0 ? -(k - length + 1) : 0.0);

        // The time-ordered view, oldest first.
        for (int j = 0; j < length; ++j)
        {
            // After 7 pushes, j = 0 gives the value 3 and j = 4 the value 7. Zero or less means
            // the slot has not been filled yet and must still read 0.
            const auto pushedAt = k - (length - j) + 1;
            EXPECT_EQ (bank.inTimeOrder (0)[j], pushedAt > 0 ? pushedAt : 0.0);
        }
    }
}

TEST (DelayBank, SplitPushShowsTheNewValueAtTheEndOfTheWindow)
{
    constexpr int length = 4;
    OwnedBank owned;
    owned.reallocate (1, length);
    auto& bank = *owned.bank;

    for (int k = 1; k <= 9; ++k)
    {
        // store writes the value without moving the write position, so the newest sample sits at w
        // + length until advance is called. With push, which does both, it sits one element lower.
        bank.store (0, k);
        const auto* newest = bank.buffers[0] + bank.writePositions[0] + length;

        // After the sixth store the window reads 6, 5, 4, 3.
        for (int i = 0; i < length; ++i)
            EXPECT_EQ (newest[-i], k - i > 0 ? k - i : 0.0);

        bank.advance (0);
    }
}

TEST (DelayBank, PushBlockEqualsSinglePushes)
{
    constexpr int length = 7;

    // The starts are the first, a middle and the last slot of 7. The counts lie below, at and
    // above one round, and 23 is three rounds and two more.
    for (const auto start : { 0, 3, 6 })
        for (const auto count : { 0, 1, 4, 6, 7, 8, 13, 23 })
        {
            OwnedBank single, block;
            single.reallocate (1, length);
            block.reallocate (1, length);

            for (int k = 0; k < start; ++k)
            {
                // Values from 100 up cannot be mistaken for the block's k + 0.5, so an element
                // that was wrongly kept or overwritten shows.
                single.bank->push (0, 100 + k);
                block.bank->push (0, 100 + k);
            }

            std::vector<double> values;

            for (int k = 0; k < count; ++k)
            {
                values.push_back (k + 0.5);
                single.bank->push (0, k + 0.5);
            }

            block.bank->pushBlock (0, values.data(), count);

            EXPECT_EQ (block.bank->writePositions[0], single.bank->writePositions[0]) << start << " " << count;

            // Compares both halves, since a block copy could fill one and miss its mirror.
            for (int e = 0; e < 2 * length; ++e)
                EXPECT_EQ (block.bank->buffers[0][e], single.bank->buffers[0][e]) << start << " " << count << " element " << e;
        }
}

TEST (DelayBank, ClearZeroesAndRewinds)
{
    OwnedBank owned;
    owned.reallocate (3, 6);

    // Four pushes into six slots leave the write position at 4, so the rewind is visible.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            owned.bank->push (c, 1.0 + k);

    owned.bank->clear();

    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ (owned.bank->writePositions[c], 0);

        for (int e = 0; e < 12; ++e)
            EXPECT_EQ (owned.bank->buffers[c][e], 0.0);
    }
}

TEST (DelayBank, ReallocationKeepsExactlyOnePreviousGeneration)
{
    OwnedBank owned;
    auto* empty = owned.bank;

    owned.reallocate (2, 33);
    auto* first = owned.bank;
    EXPECT_EQ (first->numChannels, 2);
    EXPECT_EQ (first->length, 33);
    // Even the empty bank from the constructor counts as a generation and is kept for one
    // reallocation.
    EXPECT_EQ (first->previous, empty);
    first->push (1, 0.25);

    owned.reallocate (1, 65);
    auto* second = owned.bank;
    EXPECT_EQ (second->previous, first);
    EXPECT_EQ (first->previous, nullptr) << "the generation before the first is freed by the second";
    ASSERT_NE (first->buffers, nullptr) << "the first survives the second with its contents";
    EXPECT_EQ (first->oldest (1), 0.0);
    // The first push went to element 0 and its mirror, element 33. Elements past it are still
    // empty, hence the 0 from oldest.
    EXPECT_EQ (first->buffers[1][33], 0.25);

    owned.reallocate (1, 129);
    // The first bank is freed by now, so its pointer must not be used from here on.
    EXPECT_EQ (owned.bank->previous, second);
    EXPECT_EQ (second->previous, nullptr);
    EXPECT_EQ (owned.bank->length, 129);
    EXPECT_EQ (owned.bank->writePositions[0], 0);
}

TEST (DelayBank, ZeroChannelsHaveNoStorage)
{
    OwnedBank owned;
    owned.reallocate (0, 32);
    EXPECT_EQ (owned.bank->buffers, nullptr);
    EXPECT_EQ (owned.bank->writePositions, nullptr);
    // With no channels there are no arrays, and clear must cope with the null pointers.
    owned.bank->clear();
}

TEST (DelayBank, ReleaseFreesStorageAndPreviousButKeepsTheBank)
{
    OwnedBank owned;
    owned.reallocate (2, 8);
    // Reallocated twice so that release has a previous generation with storage to free. The
    // owner's destructor calls release again, so a second call must do no harm.
    owned.reallocate (2, 8);
    owned.bank->release();

    EXPECT_EQ (owned.bank->buffers, nullptr);
    EXPECT_EQ (owned.bank->writePositions, nullptr);
    EXPECT_EQ (owned.bank->previous, nullptr);
}

} // namespace
