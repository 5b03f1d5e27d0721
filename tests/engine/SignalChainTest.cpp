// The audio path: against a plain sample-by-sample model, and the behaviour
// that can be heard: silence, latency, cross-fades, EQ-off level, gate.
#include "EngineTestSupport.h"
#include "ReferenceChain.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using QVO::ZLT4Dsp;
using zlt4test::AudioBuffers;
using zlt4test::makePreparedEngine;
using zlt4test::sameBits;

// A stable network of three sections, different for every seed, standing in
// for a design so that the cascades and their cross-fade carry signal.
QVO::CoefficientSet randomNetwork (zlt4test::Random& random)
{
    // The draws come from the caller's generator, so successive calls give different networks and
    // the same seed repeats the same sequence of them.
    QVO::CoefficientSet set;

    for (auto& section : set.sections)
    {
        // Radius of the section's pole pair. It has to stay below 1 for the section to be stable;
        // close to 1 the section rings for longer.
        const auto r = random.between (0.3, 0.995);
        // Puts a conjugate pole pair at radius r and the drawn angle, for a recursion that
        // subtracts a1 and a2 times past outputs. With r = 0.9 and an angle of 1.0, a1 is about
        // -0.973 and a2 is 0.81.
        section.a1 = -2.0 * r * std::cos (random.between (0.0, 3.1));
        section.a2 = r * r;
        section.b0 = 0.4 + 0.2 * random.bipolar();
        section.b1 = 0.3 * random.bipolar();
        section.b2 = 0.3 * random.bipolar();
    }

    return set;
}

// One engine set-up to compare. The reference model holds its per-sample values in arrays of eight
// channels, so numChannels must not go above 8.
struct ChainCase
{
    double sampleRate;
    int numChannels;
};

void PrintTo (const ChainCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, " << c.numChannels << " channels";
}

class SignalChainAgainstReference : public testing::TestWithParam<ChainCase>
{
};

// With badSamples, some blocks carry one sample that is not a number or is
// infinite, so that the restart of states that are not finite is compared
// too.
template <typename Sample>
void expectEngineMatchesReference (const ChainCase& c, unsigned seed, bool badSamples = false)
{
    // One generator drives networks, controls, block lengths and samples, so an added draw changes
    // everything that follows it for that seed.
    zlt4test::Random random (seed);
    auto engine = makePreparedEngine (c.sampleRate, c.numChannels, 512);

    // The network has to be in place before the reference is built, because its constructor copies
    // the coefficient sets and the pending flag. It must also be built before the first process
    // call, as its histories start from zero.
    engine->newestCoefficients = randomNetwork (random);
    engine->coefficientsPending = true;
    zlt4test::ReferenceChain reference (*engine);

    const auto rawValue = [&random] { return static_cast<float> (random.unit()); };

    int processed = 0;

    while (processed < 9000)
    {
        // Between blocks, as the processor does: controls and new designs,
        // some of them arriving while a fade runs.
        switch (random.below (10))
        {
            case 0: engine->setParameter (QVO::ParameterIndex::pow, rawValue()); break;
            // This value closes the gate, so stretches where the output glides towards the delayed
            // input are compared as well.
            case 1: engine->setParameter (QVO::ParameterIndex::pow, 0.005f); break;
            case 2: engine->setParameter (QVO::ParameterIndex::eqIn, rawValue() < 0.5f ? 0.0f : 1.0f); break;
            case 3:
            case 4:
            {
                // Both sides get the same set. One that arrives during a fade waits in
                // newestCoefficients, and a further one before the swap replaces it.
                const auto set = randomNetwork (random);
                engine->newestCoefficients = set;
                engine->coefficientsPending = true;
                reference.design (set);
                break;
            }
            default: break;
        }

        // Copies the targets alone, after the controls have changed and before the block runs. The
        // reference glides from its own current values, so a smoothing error in the engine is not
        // copied along.
        reference.takeTargets (*engine);

        // Lengths run from 1 to 300, within the 512 the engine was prepared with, so blocks end at
        // varying places within the engine's chunks.
        const auto n = 1 + random.below (300);
        AudioBuffers<Sample> engineBuffers (c.numChannels, n);

        // The level rises with the channel number, from a factor of 0.7 on the first channel to
        // 5.6 on an eighth, which drives the curves differently on each channel.
        for (int ch = 0; ch < c.numChannels; ++ch)
            for (int t = 0; t < n; ++t)
                engineBuffers.at (ch, t) = static_cast<Sample> (0.7 * random.bipolar() * (1.0 + ch));

        // The flag is tested first, so runs without bad samples draw nothing here.
        if (badSamples && random.below (10) < 3)
        {
            constexpr double bad[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity() };
            engineBuffers.at (random.below (c.numChannels), random.below (n)) = static_cast<Sample> (bad[random.below (3)]);
        }

        // The copy has to be made before the engine runs, since processing in place overwrites the
        // input.
        auto referenceBuffers = engineBuffers;
        engine->process (n, engineBuffers.pointers.data(), engineBuffers.pointers.data());
        reference.process (n, referenceBuffers.pointers.data(), referenceBuffers.pointers.data());

        for (int ch = 0; ch < c.numChannels; ++ch)
            for (int t = 0; t < n; ++t)
                ASSERT_TRUE (sameBits (engineBuffers.at (ch, t), referenceBuffers.at (ch, t)))
                    << "rate " << c.sampleRate << ", channel " << ch << ", sample " << processed + t << ": "
                    << engineBuffers.at (ch, t) << " against " << referenceBuffers.at (ch, t);

        // The fade state is compared exactly too, so a swap at the wrong oversampled value shows
        // up even where the sound hardly changes.
        ASSERT_EQ (engine->fadePosition, reference.fadePosition);
        ASSERT_EQ (engine->coefficientsPending, reference.pending);
        processed += n;
    }
}

TEST_P (SignalChainAgainstReference, SameBitsAsSampleBySample)
{
    // A failed ASSERT leaves the helper but not this test, so the float run still takes place
    // after a failure in double.
    expectEngineMatchesReference<double> (GetParam(), 11);
    expectEngineMatchesReference<float> (GetParam(), 12);
}

TEST_P (SignalChainAgainstReference, SameBitsAsSampleBySampleWithBadSamples)
{
    expectEngineMatchesReference<double> (GetParam(), 13, true);
    expectEngineMatchesReference<float> (GetParam(), 14, true);
}

INSTANTIATE_TEST_SUITE_P (FactorsAndChannels, SignalChainAgainstReference,
                          testing::Values (ChainCase { 44100.0, 2 }, ChainCase { 44100.0, 1 }, ChainCase { 22050.0, 3 },
                                           ChainCase { 96000.0, 2 }, ChainCase { 88200.0, 1 }, ChainCase { 192000.0, 2 },
                                           ChainCase { 176400.0, 5 }, ChainCase { 48000.0, 8 }, ChainCase { 192000.0, 1 },
                                           ChainCase { 192000.0, 8 }, ChainCase { 88200.0, 7 }));

TEST (SignalChain, BaselineAndAvx2FormsGiveTheSameBits)
{
    // Setting useAvx2 by hand below would run instructions the processor lacks, so the check has
    // to come before any engine is built.
    if (! __builtin_cpu_supports ("avx2"))
        GTEST_SKIP() << "this processor has no AVX2";

    // Blocks of 37 and 5 leave odd chunk tails; at the factor of 1 a block of
    // 5 is shorter than the output stage's pipeline, and a block of 1 is
    // shorter than the network's. A third engine changes form every block,
    // so each form takes over the history the other left.
    for (const auto rate : { 44100.0, 96000.0, 192000.0 })
        for (const auto channels : { 1, 2, 3, 8 })
            for (const auto block : { 200, 37, 5, 1 })
            {
                // All three engines get equal settings and input; they differ just in useAvx2, so
                // a differing bit comes from the form of the code.
                auto baseline = makePreparedEngine (rate, channels, 512);
                auto wide = makePreparedEngine (rate, channels, 512);
                auto alternating = makePreparedEngine (rate, channels, 512);
                baseline->useAvx2 = false;
                wide->useAvx2 = true;

                zlt4test::Random random (7);
                const auto network = randomNetwork (random);

                for (auto* engine : { baseline.get(), wide.get(), alternating.get() })
                {
                    engine->newestCoefficients = network;
                    engine->setParameter (QVO::ParameterIndex::pow, 0.7f);
                    engine->setParameter (QVO::ParameterIndex::eqIn, 0.6f);
                }

                auto input = zlt4test::sineBuffers<double> (channels, 3000, 1234.0, rate, 0.9);
                auto other = input;
                auto switched = input;
                zlt4test::processInBlocks (*baseline, input, block);
                zlt4test::processInBlocks (*wide, other, block);

                // The callback gets the first sample of the block. With blocks of 37, starts 0, 37
                // and 74 give the quotients 0, 1 and 2, hence baseline, AVX2, baseline.
                zlt4test::processInBlocks (*alternating, switched, block,
                                           [&] (int start) { alternating->useAvx2 = start / block % 2 != 0; });

                for (int c = 0; c < channels; ++c)
                    for (int t = 0; t < 3000; ++t)
                    {
                        ASSERT_TRUE (sameBits (input.at (c, t), other.at (c, t)))
                            << rate << " " << channels << " " << block << " " << c << " " << t;
                        ASSERT_TRUE (sameBits (input.at (c, t), switched.at (c, t)))
                            << "alternating " << rate << " " << channels << " " << block << " " << c << " " << t;
                    }
            }
}

TEST (SignalChain, SilenceStaysExactlySilent)
{
    struct Setting
    {
        float pow, eqIn, lowBoost, midCut, hiBoost;
    };

    const Setting settings[] { { 0.5f, 1.0f, 0.0f, 0.0f, 0.0f },
                               { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
                               { 0.0f, 0.0f, 0.3f, 0.6f, 0.9f },
                               { 0.73f, 0.4f, 0.5f, 0.0f, 1.0f } };

    for (const auto rate : { 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 })
        for (const auto& s : settings)
        {
            auto engine = makePreparedEngine (rate, 2, 256);
            engine->setParameter (QVO::ParameterIndex::lowBoost, s.lowBoost);
            engine->setParameter (QVO::ParameterIndex::midCut, s.midCut);
            engine->setParameter (QVO::ParameterIndex::hiBoost, s.hiBoost);
            zlt4test::setControlsAndReset (*engine, s.pow, s.eqIn);

            // A band change during the silence starts a fade between sets.
            AudioBuffers<float> buffers (2, 4000);
            // Processing is in place, so the second pass takes the first pass's output as its
            // input, and any residue would be carried into it.
            zlt4test::processInBlocks (*engine, buffers, 256);
            engine->setParameter (QVO::ParameterIndex::midFreq, 8.0f);
            zlt4test::processInBlocks (*engine, buffers, 77);

            // The comparison is by bits, so a -0.0 or a tiny leftover fails too. The curves'
            // resting offsets must therefore cancel exactly and not just nearly.
            for (int c = 0; c < 2; ++c)
                for (int t = 0; t < 4000; ++t)
                    ASSERT_TRUE (sameBits (buffers.at (c, t), 0.0f)) << rate << " " << c << " " << t;
        }
}

// Where the output's impulse response peaks, with the network blended out
// (its response belongs to the design, not to the delay).
int impulsePeak (double sampleRate)
{
    auto engine = makePreparedEngine (sampleRate, 1, 128);
    zlt4test::setControlsAndReset (*engine, 0.5f, 0.0f);

    AudioBuffers<double> buffers (1, 400);
    buffers.at (0, 100) = 0.01;
    zlt4test::processInBlocks (*engine, buffers, 128);

    int peak = 0;

    // Magnitudes are compared, so a negative peak counts, and of equal peaks the first one wins.
    // An output that is silent throughout leaves peak at 0 and returns -100, which fails the
    // caller's check.
    for (int t = 0; t < 400; ++t)
        if (std::abs (buffers.at (0, t)) > std::abs (buffers.at (0, peak)))
            peak = t;

    return peak - 100;
}

TEST (SignalChain, WetPathLagsByTheLatencyAtEveryRate)
{
    // The dry path is delayed by 32 samples as well; with any other lag the two shares would be
    // out of step while the gate mixes them.
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
        EXPECT_EQ (impulsePeak (rate), 32) << rate;
}

TEST (SignalChain, CrossFadeTakesFiftyMillisecondsOfOversampledValues)
{
    struct Case
    {
        double sampleRate;
        int values;
    };

    // Fifty milliseconds at 44100 Hz and a factor of 4 are 8820 values, but the expected count is
    // 8821: the position is a running sum, and its rounding decides on which step it reaches 1.
    // The other two rates come to 9600.
    for (const auto& c : { Case { 44100.0, 8821 }, Case { 48000.0, 9600 }, Case { 96000.0, 9600 } })
    {
        auto engine = makePreparedEngine (c.sampleRate, 1, 64);
        const auto factor = engine->oversamplingFactor;
        const auto increment = engine->fadeIncrement;

        // The first value after prepare takes the newest set over at once.
        const auto accumulated = [increment] (int steps)
        {
            // Adds step by step as the engine does. A single product steps * increment could round
            // differently, and the comparisons below are exact.
            double position = 0.0;

            for (int k = 0; k < steps; ++k)
                position = std::min (position + increment, 1.0);

            return position;
        };

        AudioBuffers<float> buffers (1, c.values);
        engine->process (1, buffers.pointers.data(), buffers.pointers.data());
        EXPECT_FALSE (engine->coefficientsPending);
        // One sample makes `factor` oversampled values. The first does the swap and sets the
        // position to 0, leaving factor - 1 increments.
        EXPECT_EQ (engine->fadePosition, accumulated (factor - 1));

        // A design arriving during the fade waits for its end: the swap comes
        // at oversampled value number `values` counted from the first swap.
        engine->setParameter (QVO::ParameterIndex::lowBoost, 0.5f);
        // Counting the first swap as value 0, the next one is value c.values, in sample c.values /
        // factor + 1 counted from 1. At 44100 Hz that is 8821 / 4 + 1 = 2206.
        const auto samplesToSwap = c.values / factor + 1;
        // With the one sample already processed, this stops just short of the sample that holds
        // the swap: 1 + 2204 = 2205 at 44100 Hz.
        engine->process (samplesToSwap - 2, buffers.pointers.data(), buffers.pointers.data());
        EXPECT_TRUE (engine->coefficientsPending) << c.sampleRate;

        engine->process (1, buffers.pointers.data(), buffers.pointers.data());
        EXPECT_FALSE (engine->coefficientsPending) << c.sampleRate;
        // What is left of that sample after the swap: 2206 * 4 - 1 - 8821 = 2 increments at 44100
        // Hz.
        EXPECT_EQ (engine->fadePosition, accumulated (samplesToSwap * factor - 1 - c.values)) << c.sampleRate;

        // The count itself: the accumulated position first reaches 1 there.
        double position = 0.0;
        int count = 0;

        while (position < 1.0)
        {
            position = std::min (position + increment, 1.0);
            ++count;
        }

        EXPECT_EQ (count, c.values);
    }
}

// Gain of the output against the input delayed by 32, least squares over the
// steady part of a 1 kHz sine.
double delayedGain (double sampleRate, double amplitude, float pow, float eqIn)
{
    auto engine = makePreparedEngine (sampleRate, 1, 512);
    zlt4test::setControlsAndReset (*engine, pow, eqIn);

    const auto input = zlt4test::sineBuffers<double> (1, 22050, 1000.0, sampleRate, amplitude);
    auto output = input;
    zlt4test::processInBlocks (*engine, output, 512);

    double cross = 0.0, power = 0.0;

    // Skips the first half, where filters still settle. At 44100 Hz the rest holds 250 whole
    // cycles, over which the curves' harmonics cancel out of the product with the input.
    for (int t = 11025; t < 22050; ++t)
    {
        cross += output.at (0, t) * input.at (0, t - 32);
        power += input.at (0, t - 32) * input.at (0, t - 32);
    }

    // The factor g that makes the sum of (output - g * delayed input) squared smallest.
    return cross / power;
}

TEST (SignalChain, EqOffPathGainAtLowAndFullLevel)
{
    // The two expected gains lie 0.0017 apart, more than both tolerances together, so the slight
    // drop at full level is checked as well.
    EXPECT_NEAR (delayedGain (44100.0, 0.001, 0.5f, 0.0f), 1.0375, 0.0005);
    EXPECT_NEAR (delayedGain (44100.0, 1.0, 0.5f, 0.0f), 1.0358, 0.0005);
}

TEST (SignalChain, GateAndEqInGlideWithTheSmoother)
{
    constexpr double rate = 44100.0;
    // 0.05 * 44100 = 2205 samples, one time constant of the smoother, after which 1/e of the
    // distance to a target is left.
    const auto fiftyMs = static_cast<int> (0.05 * rate);

    auto engine = makePreparedEngine (rate, 2, 512);
    zlt4test::setControlsAndReset (*engine, 0.5f, 0.0f);

    engine->setParameter (QVO::ParameterIndex::pow, 0.005f); // gate to 0, gain to −9.9 dB
    engine->setParameter (QVO::ParameterIndex::eqIn, 1.0f);
    auto buffers = zlt4test::sineBuffers<float> (2, fiftyMs, 440.0, rate, 0.5);
    zlt4test::processInBlocks (*engine, buffers, 512);

    const auto e = std::exp (-1.0);
    // The gate falls from 1 to about 0.368 while the EQ mix rises from 0 to about 0.632.
    EXPECT_NEAR (engine->smoother.current[QVO::ParameterSmoother::gate], e, 1e-3);
    EXPECT_NEAR (engine->smoother.current[QVO::ParameterSmoother::eqMix], 1.0 - e, 1e-3);

    // After a second the processed share is gone: the output is the input
    // delayed by 32, whatever the gain.
    const auto input = zlt4test::sineBuffers<float> (2, 44100, 440.0, rate, 0.5);
    auto output = input;
    zlt4test::processInBlocks (*engine, output, 512);

    // By sample 40000 about 19 time constants have passed, so the gate is down to some 5e-9 and
    // the processed share lies below the tolerance.
    for (int c = 0; c < 2; ++c)
        for (int t = 40000; t < 44100; ++t)
            ASSERT_NEAR (output.at (c, t), input.at (c, t - 32), 1e-7) << c << " " << t;
}

TEST (SignalChain, FloatAndDoubleDifferOnlyByTheFinalRounding)
{
    for (const auto rate : { 44100.0, 96000.0, 192000.0 })
    {
        auto single = makePreparedEngine (rate, 2, 512);
        auto doubled = makePreparedEngine (rate, 2, 512);

        for (auto* engine : { single.get(), doubled.get() })
        {
            engine->setParameter (QVO::ParameterIndex::lowBoost, 0.8f);
            engine->setParameter (QVO::ParameterIndex::pow, 0.9f);
        }

        auto input = zlt4test::sineBuffers<float> (2, 5000, 3000.0, rate, 0.9);
        AudioBuffers<double> wide (2, 5000);

        // Widens the float samples instead of making a double sine, so both engines start from
        // exactly equal numbers.
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < 5000; ++t)
                wide.at (c, t) = input.at (c, t);

        zlt4test::processInBlocks (*single, input, 300);
        zlt4test::processInBlocks (*doubled, wide, 300);

        // Rounding the double output must give the float output bit for bit, which fails if the
        // float path rounds anywhere before its last step.
        for (int c = 0; c < 2; ++c)
            for (int t = 0; t < 5000; ++t)
                ASSERT_TRUE (sameBits (input.at (c, t), static_cast<float> (wide.at (c, t)))) << rate << " " << c << " " << t;
    }
}

TEST (SignalChain, SeparateOutputBuffersGiveTheSameAsInPlace)
{
    auto inPlace = makePreparedEngine (48000.0, 2, 512);
    auto separate = makePreparedEngine (48000.0, 2, 512);

    const auto input = zlt4test::sineBuffers<double> (2, 1000, 500.0, 48000.0, 0.7);
    auto processed = input;
    AudioBuffers<double> output (2, 1000);

    // Here each output overwrites the input it was made from, so the engine must have read a
    // sample before it writes there.
    inPlace->process (1000, processed.pointers.data(), processed.pointers.data());
    separate->process (1000, input.pointers.data(), output.pointers.data());

    EXPECT_EQ (processed.data, output.data);
}

TEST (SignalChain, ChannelsBeyondThePreparedCountStayUntouched)
{
    // process takes no channel count, so the engine has to go by the one it was prepared with and
    // ignore the second pointer.
    auto engine = makePreparedEngine (44100.0, 1, 64);
    auto buffers = zlt4test::sineBuffers<float> (2, 64, 500.0, 44100.0, 0.5);
    const auto second = buffers.data[1];
    engine->process (64, buffers.pointers.data(), buffers.pointers.data());
    EXPECT_EQ (buffers.data[1], second);
}

TEST (SignalChain, NonFiniteInputStaysInsideTheTables)
{
    // NaN and infinities pass the dry path and reach the network states
    // until they restart; the output stage must still read inside its tables
    // (the sanitizer build checks the reads) and keep the wet path finite.
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    for (const auto rate : { 44100.0, 96000.0, 192000.0 })
        for (const auto bad : { nan, infinity, -infinity })
        {
            auto engine = makePreparedEngine (rate, 2, 128);
            auto buffers = zlt4test::sineBuffers<double> (2, 1200, 700.0, rate, 0.5);
            // The channels are hit at different times, so a bad value leaking from one to the
            // other would show. On channel 1 an infinity is followed by its opposite, whose sum is
            // NaN.
            buffers.at (0, 100) = bad;
            buffers.at (1, 300) = bad;
            buffers.at (1, 301) = -bad;
            zlt4test::processInBlocks (*engine, buffers, 128);

            for (int c = 0; c < 2; ++c)
                for (int t = 0; t < 1200; ++t)
                {
                    // The dry path brings each bad sample back 32 later: 100 to 132, 300 to 332
                    // and 301 to 333.
                    const auto isEchoOfBad = (c == 0 && t == 132) || (c == 1 && (t == 332 || t == 333));

                    if (! isEchoOfBad)
                    {
                        ASSERT_TRUE (std::isfinite (buffers.at (c, t))) << rate << " " << bad << " " << c << " " << t;
                    }
                }
        }
}

} // namespace
