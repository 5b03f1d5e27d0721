// The guard between the host and the framework's wrapper, against a
// stand-in wrapper that records what reaches it.
#include "processor/EffectGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
struct Call
{
    enum Kind
    {
        dispatch,
        process,
        processDouble,
        setParameter
    } kind;
    // For setParameter calls this holds the parameter index instead of an opcode.
    int opcode = 0;
    std::intptr_t value = 0;
    // The dispatcher's float argument, such as the sample rate, or the new value in a setParameter
    // call.
    float opt = 0.0f;
    int numSamples = 0;
    // Addresses only, kept to be compared with the host's buffers; the samples behind them are
    // summed during the call.
    std::vector<const void*> inputs, outputs;
    std::vector<double> inputMagnitudes; ///< the sum of |x| over each input channel
};

/** What the stand-in wrapper received, in order. */
std::vector<Call> received;

/** The speaker arrangement the stand-in wrapper holds: the last one set. */
Vst2::VstSpeakerArrangement currentInputs {}, currentOutputs {};

// Records the request before acting on it. For the two arrangement opcodes, `value` carries the
// input side and `ptr` the output side, and both are dereferenced unchecked, so a request with
// either one null must be stopped by the guard.
Vst2::VstIntPtr wrapperDispatcher (Vst2::AEffect*, int opcode, int, Vst2::VstIntPtr value, void* ptr, float opt)
{
    received.push_back ({ Call::dispatch, opcode, value, opt, 0, {}, {}, {} });

    if (opcode == Vst2::effSetSpeakerArrangement)
    {
        currentInputs.numChannels = reinterpret_cast<Vst2::VstSpeakerArrangement*> (value)->numChannels;
        currentOutputs.numChannels = static_cast<Vst2::VstSpeakerArrangement*> (ptr)->numChannels;
    }
    else if (opcode == Vst2::effGetSpeakerArrangement)
    {
        *reinterpret_cast<Vst2::VstSpeakerArrangement**> (value) = &currentInputs;
        *static_cast<Vst2::VstSpeakerArrangement**> (ptr) = &currentOutputs;
    }

    // Any non-zero answer would do; it tells a forwarded request from one the guard answered with
    // 0.
    return 7;
}

/** Reads as many channel pointers as the current arrangement has, as the
    framework's wrapper does. */
template <typename Sample>
void wrapperProcess (Call::Kind kind, Vst2::AEffect* effect, Sample** inputs, Sample** outputs, int numSamples)
{
    Call call { kind, 0, 0, 0.0f, numSamples, {}, {}, {} };

    // With two effect inputs but a mono arrangement this reads one pointer, so a table with a
    // single entry is enough.
    for (int i = 0; i < std::min (effect->numInputs, currentInputs.numChannels); ++i)
    {
        call.inputs.push_back (inputs[i]);
        double magnitude = 0.0;

        // Reads every sample, so a null input channel that got past the guard would be
        // dereferenced here.
        for (int t = 0; t < numSamples; ++t)
            magnitude += std::abs (static_cast<double> (inputs[i][t]));

        call.inputMagnitudes.push_back (magnitude);
    }

    // Outputs are recorded but never written, which lets a test pass a null output channel.
    for (int i = 0; i < std::min (effect->numOutputs, currentOutputs.numChannels); ++i)
        call.outputs.push_back (outputs[i]);

    received.push_back (call);
}

void wrapperProcessFloat (Vst2::AEffect* e, float** in, float** out, int n)
{
    wrapperProcess (Call::process, e, in, out, n);
}
void wrapperProcessDouble (Vst2::AEffect* e, double** in, double** out, int n)
{
    wrapperProcess (Call::processDouble, e, in, out, n);
}

// Stores the index in `opcode` and the value in `opt`, so these calls fit the same record as
// dispatcher calls.
void wrapperSetParameter (Vst2::AEffect*, int index, float value)
{
    received.push_back ({ Call::setParameter, index, 0, value, 0, {}, {}, {} });
}

class EffectGuardTest : public testing::Test
{
protected:
    EffectGuardTest()
    {
        // The list and the arrangements are globals that outlive a test, so each test starts by
        // resetting them.
        received.clear();
        currentInputs.numChannels = currentOutputs.numChannels = 2;
        effect.magic = 0x56737450;
        effect.numInputs = 2;
        effect.numOutputs = 2;
        effect.dispatcher = wrapperDispatcher;
        effect.processReplacing = wrapperProcessFloat;
        effect.processDoubleReplacing = wrapperProcessDouble;
        effect.setParameter = wrapperSetParameter;
        // Must come after the callbacks are set, because guarding takes over the ones it finds. It
        // hands back the same effect, not a copy.
        EXPECT_EQ (QVO::guardEffect (&effect), &effect);
    }

    // Closes the effect so that the guard forgets this address before the fixture's memory goes
    // away and another test's effect may land there.
    ~EffectGuardTest() override
    {
        if (effect.dispatcher != nullptr)
            dispatch (Vst2::effClose);
    }

    // Sends a null `ptr`, so tests of opcodes that need a pointer call effect.dispatcher
    // themselves.
    std::intptr_t dispatch (int opcode, std::intptr_t value = 0, float opt = 0.0f)
    {
        return effect.dispatcher (&effect, opcode, 0, value, nullptr, opt);
    }

    // Sets the block size first and resumes second, because a larger size counts only from the
    // next resume. The clear at the end leaves only the test's own calls in the list.
    void prepare (int blockSize)
    {
        dispatch (Vst2::effSetBlockSize, blockSize);
        dispatch (Vst2::effMainsChanged, 1);
        received.clear();
    }

    /** The sample counts of the process calls received since the last clear. */
    static std::vector<int> runLengths()
    {
        std::vector<int> lengths;

        // Skips dispatcher calls, so a resume the guard inserts does not show up among the
        // lengths.
        for (const auto& call : received)
            if (call.kind == Call::process || call.kind == Call::processDouble)
                lengths.push_back (call.numSamples);

        return lengths;
    }

    void process (int numSamples) { effect.processReplacing (&effect, ins, outs, numSamples); }

    Vst2::AEffect effect {};
    // Long enough for the longest block sent, the 2100 samples of ClosedEffectsAreForgotten.
    float left[2100] {}, right[2100] {}, out[2100] {};
    float* ins[2] { left, right };
    float* outs[2] { out, nullptr }; // one output missing, as some hosts send
};

TEST_F (EffectGuardTest, LongBlocksArePassedOnInRunsOfThePreparedSize)
{
    prepare (100);
    process (350);

    // 350 samples at a prepared size of 100 make three full runs and a remainder of 50.
    ASSERT_EQ (runLengths(), (std::vector<int> { 100, 100, 100, 50 }));

    for (size_t run = 0; run < received.size(); ++run)
    {
        // Each run must start where the last one ended: run 3 starts at sample 300.
        const auto offset = 100 * run;
        EXPECT_EQ (received[run].inputs, (std::vector<const void*> { left + offset, right + offset })) << run;
        // The missing output has to stay null in every run; adding the offset to it would turn it
        // into a bad address that looks valid.
        EXPECT_EQ (received[run].outputs, (std::vector<const void*> { out + offset, nullptr })) << run;
    }

    // A second block must start at the host's own pointers again, with no offset left over from
    // the split before.
    received.clear();
    process (100);
    EXPECT_EQ (runLengths(), std::vector<int> { 100 });
    EXPECT_EQ (received[0].inputs[0], left);
}

TEST_F (EffectGuardTest, DoublePrecisionBlocksAreSplitAlike)
{
    prepare (64);
    double l[200] {}, r[200] {};
    double* channels[2] { l, r };
    // The same table serves as input and output, as in in-place processing.
    effect.processDoubleReplacing (&effect, channels, channels, 200);

    EXPECT_EQ (runLengths(), (std::vector<int> { 64, 64, 64, 8 }));
    // Three runs of 64 come before the last one, so it starts at sample 192.
    EXPECT_EQ (received.back().outputs[1], r + 192);
}

// The wrapper sizes its scratch channels at the block size of the moment, so
// a smaller size set while running shortens the runs at once; a larger one
// takes effect with the next resume.
TEST_F (EffectGuardTest, RunsFollowTheSmallestBlockSizeSinceTheLastResume)
{
    prepare (100);
    // The size 40 counts at once, while the later 200 must not lengthen the runs: 100 samples
    // arrive as 40, 40 and 20.
    dispatch (Vst2::effSetBlockSize, 40);
    dispatch (Vst2::effSetBlockSize, 200);
    received.clear();
    process (100);
    EXPECT_EQ (runLengths(), (std::vector<int> { 40, 40, 20 }));

    // A suspend and resume bring in the last size set, 200, so 400 samples make two runs.
    dispatch (Vst2::effMainsChanged, 0);
    dispatch (Vst2::effMainsChanged, 1);
    received.clear();
    process (400);
    EXPECT_EQ (runLengths(), (std::vector<int> { 200, 200 }));
}

TEST_F (EffectGuardTest, BlockSizesReachTheWrapperClamped)
{
    struct Case
    {
        std::intptr_t sent, passedOn;
    };

    // Sizes below 1 become 1 and sizes above the maximum become the maximum. The extremes of
    // intptr_t check that the clamp comes before any narrowing to int: where intptr_t has 64 bits,
    // its largest value cut to 32 bits would read as -1 and end up as 1.
    for (const auto& c : { Case { 512, 512 }, Case { 1, 1 }, Case { 0, 1 }, Case { -1, 1 }, Case { INT_MIN, 1 },
                           Case { QVO::maxBlockSize, QVO::maxBlockSize }, Case { QVO::maxBlockSize + 1, QVO::maxBlockSize },
                           Case { std::numeric_limits<std::intptr_t>::max(), QVO::maxBlockSize },
                           Case { std::numeric_limits<std::intptr_t>::min(), 1 } })
    {
        received.clear();
        EXPECT_EQ (dispatch (Vst2::effSetBlockSize, c.sent), 7);
        ASSERT_EQ (received.size(), 1u);
        EXPECT_EQ (received[0].value, c.passedOn) << c.sent;
    }
}

TEST_F (EffectGuardTest, SampleRatesThatAreNotPositiveNumbersAreDropped)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();

    // Negative zero and NaN need care: -0.0f equals zero, and NaN fails every ordered comparison,
    // so a test for "rate <= 0" alone would let NaN through.
    for (const float rate : { 0.0f, -0.0f, -48000.0f, std::nanf (""), inf, -inf })
    {
        received.clear();
        EXPECT_EQ (dispatch (Vst2::effSetSampleRate, 0, rate), 0);
        EXPECT_TRUE (received.empty()) << rate;
    }

    // Any finite positive rate passes unchanged, however odd; the guard sets no range of its own.
    for (const float rate : { 48000.0f, 1.0f, std::numeric_limits<float>::max() })
    {
        received.clear();
        dispatch (Vst2::effSetSampleRate, 0, rate);
        ASSERT_EQ (received.size(), 1u);
        EXPECT_EQ (received[0].opt, rate);
    }
}

TEST_F (EffectGuardTest, RequestsWithoutThePointersTheyAnswerThroughAreDropped)
{
    Vst2::VstSpeakerArrangement target {};
    target.numChannels = 2;
    void* somewhere = &target;
    const auto address = reinterpret_cast<std::intptr_t> (somewhere);

    struct Case
    {
        int opcode;
        std::intptr_t value;
        void* ptr;
        bool passedOn;
    };

    // The order matters for the arrangement cases: a forwarded effGetSpeakerArrangement writes
    // pointers over the start of `target`, so the Set case that reads its channel count has to
    // come first. The last two cases show that a null pointer alone does not drop a request.
    for (const auto& c :
         { Case { Vst2::effEditGetRect, 0, nullptr, false }, Case { Vst2::effEditGetRect, 0, somewhere, true },
           Case { Vst2::effGetChunk, 0, nullptr, false }, Case { Vst2::effGetChunk, 0, somewhere, true },
           Case { Vst2::effGetInputProperties, 0, nullptr, false }, Case { Vst2::effGetOutputProperties, 0, nullptr, false },
           Case { Vst2::effCanDo, 0, nullptr, false }, Case { Vst2::effCanDo, 0, somewhere, true },
           Case { Vst2::effSetSpeakerArrangement, address, nullptr, false },
           Case { Vst2::effSetSpeakerArrangement, 0, somewhere, false },
           Case { Vst2::effSetSpeakerArrangement, address, somewhere, true },
           Case { Vst2::effGetSpeakerArrangement, 0, somewhere, false },
           Case { Vst2::effGetSpeakerArrangement, address, somewhere, true }, Case { Vst2::effGetParamName, 0, nullptr, true },
           Case { Vst2::effSetChunk, 0, nullptr, true } })
    {
        received.clear();
        EXPECT_EQ (effect.dispatcher (&effect, c.opcode, 0, c.value, c.ptr, 0.0f), c.passedOn ? 7 : 0) << c.opcode;
        // The emptiness check comes first, since received[0] does not exist when the request was
        // dropped.
        EXPECT_EQ (! received.empty() && received[0].opcode == c.opcode, c.passedOn) << c.opcode;
    }
}

// After the host sets a mono arrangement its channel tables hold one
// pointer each: the runs of a long block read no more than that.
TEST_F (EffectGuardTest, ChannelTablesAreReadForTheArrangementsChannels)
{
    // One arrangement is passed as both `value` and `ptr`, so input and output become mono
    // together. The effect itself still declares two channels each way, so the guard cannot go by
    // numInputs alone.
    Vst2::VstSpeakerArrangement mono {};
    mono.type = Vst2::kSpeakerArrMono;
    mono.numChannels = 1;
    EXPECT_EQ (
        effect.dispatcher (&effect, Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&mono), &mono, 0.0f), 7);
    prepare (100);

    // Tables of exactly one entry: reading a second pointer would go past their end.
    float* monoIns[1] { left };
    float* monoOuts[1] { out };
    effect.processReplacing (&effect, monoIns, monoOuts, 250);

    ASSERT_EQ (runLengths(), (std::vector<int> { 100, 100, 50 }));

    for (size_t run = 0; run < received.size(); ++run)
    {
        EXPECT_EQ (received[run].inputs, (std::vector<const void*> { left + 100 * run })) << run;
        EXPECT_EQ (received[run].outputs, (std::vector<const void*> { out + 100 * run })) << run;
    }

    // Back to stereo: two pointers again.
    Vst2::VstSpeakerArrangement stereo {};
    stereo.type = Vst2::kSpeakerArrStereo;
    stereo.numChannels = 2;
    effect.dispatcher (&effect, Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t> (&stereo), &stereo, 0.0f);
    received.clear();
    process (250);
    ASSERT_EQ (runLengths(), (std::vector<int> { 100, 100, 50 }));
    EXPECT_EQ (received[2].inputs, (std::vector<const void*> { left + 200, right + 200 }));
}

// A missing input channel reaches the wrapper as silence, in blocks of any
// length; the channels that are there stay as they are.
TEST_F (EffectGuardTest, AMissingInputChannelReadsAsSilence)
{
    prepare (100);
    // With every sample at 1.0 the sum over a channel equals the number of samples, so a run of
    // 100 gives exactly 100.
    std::fill (std::begin (left), std::end (left), 1.0f);
    std::fill (std::begin (right), std::end (right), 1.0f);

    // One length below the prepared size, one equal to it and one that is split into 100, 100 and
    // 50.
    for (const int n : { 1, 100, 250 })
    {
        for (const int missing : { 0, 1 })
        {
            received.clear();
            float* someIns[2] { left, right };
            someIns[missing] = nullptr;
            effect.processReplacing (&effect, someIns, outs, n);

            int total = 0;

            for (const auto& call : received)
            {
                ASSERT_EQ (call.inputs.size(), 2u);
                EXPECT_NE (call.inputs[static_cast<size_t> (missing)], nullptr);
                EXPECT_EQ (call.inputMagnitudes[static_cast<size_t> (missing)], 0.0) << n;
                EXPECT_EQ (call.inputMagnitudes[static_cast<size_t> (1 - missing)], call.numSamples) << n;
                // `total` is the number of samples already passed on, and so the offset this run
                // must start at in the channel that is present.
                EXPECT_EQ (call.inputs[static_cast<size_t> (1 - missing)], (missing == 0 ? right : left) + total) << n;
                total += call.numSamples;
            }

            EXPECT_EQ (total, n);
        }
    }

    double l[300] {}, r[300] {};
    std::fill (std::begin (l), std::end (l), 1.0);
    double* doubleIns[2] { l, nullptr };
    double* doubleOuts[2] { l, r };
    received.clear();
    effect.processDoubleReplacing (&effect, doubleIns, doubleOuts, 300);
    // Silence has to cover each run of a split double-precision block too; the third run is
    // checked with its sums of 100 and 0.
    ASSERT_EQ (runLengths(), (std::vector<int> { 100, 100, 100 }));
    EXPECT_EQ (received[2].inputMagnitudes, (std::vector<double> { 100.0, 0.0 }));
}

// The wrapper converts a parameter's text from UTF-8 unchecked; malformed
// text is no text.
TEST_F (EffectGuardTest, ParameterTextsMustBeWellFormedUtf8)
{
    // Sequences of one, two and four bytes are accepted, and so is an empty text.
    for (const auto* text : { "5", "7.5 dB", "\xc3\xa9", "", "\xf0\x9d\x84\x9e" })
    {
        received.clear();
        EXPECT_EQ (effect.dispatcher (&effect, Vst2::effString2Parameter, 2, 0, const_cast<char*> (text), 0.0f), 7) << text;
        EXPECT_EQ (received.size(), 1u) << text;
    }

    // The cases include a byte that never occurs in UTF-8, a sequence cut short by the end of the
    // text, an overlong form and an encoded surrogate.
    for (const auto* text : { "\xc6\xc6\xc0\xc6\x86\xe2\x82", "5\xff", "\xe2\x82", "\xc0\xb5", "\xed\xa0\x80" })
    {
        received.clear();
        EXPECT_EQ (effect.dispatcher (&effect, Vst2::effString2Parameter, 2, 0, const_cast<char*> (text), 0.0f), 0);
        EXPECT_TRUE (received.empty());
    }
}

TEST_F (EffectGuardTest, ProcessingWhileSuspendedResumesFirst)
{
    // Before any resume, and again after a suspend; once resumed, not again.
    for (const bool suspendFirst : { false, true })
    {
        if (suspendFirst)
            dispatch (Vst2::effMainsChanged, 0);

        // Cleared after the suspend, which is recorded as well, so the first entry must be the
        // resume that the guard adds.
        received.clear();
        process (10);
        process (10);

        // Two blocks but three calls: one resume, then the two blocks of 10 samples.
        ASSERT_EQ (received.size(), 3u);
        EXPECT_EQ (received[0].kind, Call::dispatch);
        EXPECT_EQ (received[0].opcode, Vst2::effMainsChanged);
        EXPECT_EQ (received[0].value, 1);
        EXPECT_EQ (runLengths(), (std::vector<int> { 10, 10 }));
    }
}

TEST_F (EffectGuardTest, BlocksWithoutSamplesOrChannelTablesAreDropped)
{
    prepare (100);

    for (const int n : { 0, -1, INT_MIN })
        process (n);

    // A missing table drops the whole block, unlike a single missing channel, which is replaced or
    // passed on.
    effect.processReplacing (&effect, nullptr, outs, 10);
    effect.processReplacing (&effect, ins, nullptr, 10);
    EXPECT_TRUE (received.empty());
}

TEST_F (EffectGuardTest, ParameterValuesThatAreNotNumbersAreDropped)
{
    // Both signs of NaN, since the sign bit must not matter.
    for (const float value : { std::nanf (""), -std::nanf ("") })
        effect.setParameter (&effect, 0, value);

    EXPECT_TRUE (received.empty());

    effect.setParameter (&effect, 3, 0.25f);
    // Infinity is passed on; only NaN is dropped. Neither value makes the guard resume the effect
    // first.
    effect.setParameter (&effect, 4, std::numeric_limits<float>::infinity());
    ASSERT_EQ (received.size(), 2u);
    EXPECT_EQ (received[0].opcode, 3);
    EXPECT_EQ (received[0].opt, 0.25f);
    EXPECT_EQ (received[1].opt, std::numeric_limits<float>::infinity());
}

// Once closed, the effect is unknown: calls through its old callbacks reach
// nothing, and an effect made later at the same address is guarded afresh.
TEST_F (EffectGuardTest, ClosedEffectsAreForgotten)
{
    prepare (100);
    EXPECT_EQ (dispatch (Vst2::effClose), 7);
    ASSERT_EQ (received.size(), 1u);

    // The effect still holds the guard's callbacks after the close. They must answer 0 or do
    // nothing, and process must not send a resume either.
    received.clear();
    EXPECT_EQ (dispatch (Vst2::effGetProgram), 0);
    process (10);
    effect.setParameter (&effect, 0, 0.5f);
    EXPECT_TRUE (received.empty());

    effect.dispatcher = wrapperDispatcher;
    effect.processReplacing = wrapperProcessFloat;
    effect.setParameter = wrapperSetParameter;
    QVO::guardEffect (&effect);
    // No block size was sent since, so the 100 from before the close must be gone: 2100 samples
    // make two runs of 1024 and one of 52.
    process (2100);
    EXPECT_EQ (runLengths(), (std::vector<int> { 1024, 1024, 52 })) << "runs of the wrapper's default block size";
}

TEST (EffectGuard, ManyEffectsAtOnceKeepTheirOwnSettings)
{
    received.clear();
    std::vector<Vst2::AEffect> effects (20);
    float buffer[300] {};
    float* channels[2] { buffer, buffer };

    // Later rounds reuse the addresses closed in the round before, so settings that survived a
    // close would show up here.
    for (size_t round = 0; round < 3; ++round)
    {
        for (size_t i = 0; i < effects.size(); ++i)
        {
            auto& e = effects[i];
            e = {};
            e.numInputs = e.numOutputs = 2;
            e.dispatcher = wrapperDispatcher;
            e.processReplacing = wrapperProcessFloat;
            QVO::guardEffect (&e);
            // Each effect gets its own size, from 1 to 20, so settings mixed up between effects
            // would change the run lengths.
            e.dispatcher (&e, Vst2::effSetBlockSize, 0, static_cast<std::intptr_t> (i + 1), nullptr, 0.0f);
            e.dispatcher (&e, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
        }

        for (size_t i = 0; i < effects.size(); ++i)
        {
            received.clear();
            effects[i].processReplacing (&effects[i], channels, channels, 300);
            EXPECT_EQ (received.front().numSamples, static_cast<int> (i + 1)) << "effect " << i << ", round " << round;
            // This is 300 / (i + 1) rounded up: for i = 6, 306 / 7 gives 43 runs, the last of them
            // shorter.
            EXPECT_EQ (received.size(), (300 + i) / (i + 1));
        }

        for (auto& e : effects)
            e.dispatcher (&e, Vst2::effClose, 0, 0, nullptr, 0.0f);
    }

    EXPECT_EQ (QVO::guardEffect (nullptr), nullptr);
}

} // namespace
