// Construction, parameters, preparation, bypass and destruction of the engine.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using QVO::ZLT4Dsp;
using zlt4test::AudioBuffers;
using zlt4test::makePreparedEngine;

// Indices into the smoother's target and current arrays.
constexpr int gate = QVO::ParameterSmoother::gate;
constexpr int gain = QVO::ParameterSmoother::gain;
constexpr int eqMix = QVO::ParameterSmoother::eqMix;

// The values are in the knobs' own units, not normalised: a midFreq of 5 is the middle of 0 to 10.
void expectDefaultBandValues (const ZLT4Dsp& engine)
{
    EXPECT_EQ (engine.lowFreq, 2.0f);
    EXPECT_EQ (engine.lowBoost, 0.0f);
    EXPECT_EQ (engine.midFreq, 5.0f);
    EXPECT_EQ (engine.midCut, 0.0f);
    EXPECT_EQ (engine.hiFreq, 2.0f);
    EXPECT_EQ (engine.hiBoost, 0.0f);
}

// Leaves running state everywhere: histories, filter states, smoother, fade.
void dirty (ZLT4Dsp& engine)
{
    auto buffers = zlt4test::sineBuffers<double> (engine.numInputs, 700, 997.0, engine.sampleRate, 0.8);
    engine.setParameter (QVO::ParameterIndex::pow, 0.8f);
    engine.setParameter (QVO::ParameterIndex::eqIn, 0.3f);
    engine.setParameter (QVO::ParameterIndex::lowBoost, 0.7f);
    // 700 samples are about 16 ms at 44.1 kHz, less than the 50 ms of fade and smoothing, so both
    // are stopped halfway.
    zlt4test::processInBlocks (engine, buffers, 100);
}

TEST (EngineLifecycle, ConstructionHoldsTheDefaultsAndNoBanks)
{
    // A made-up address, which works because the constructor only stores the pointer. It must
    // never be dereferenced.
    auto* owner = reinterpret_cast<QVO::BaseProcessor*> (0x1234);
    ZLT4Dsp engine (owner);

    EXPECT_EQ (engine.latency, 32);
    EXPECT_EQ (engine.blockSize, 0);
    EXPECT_EQ (engine.sampleRate, 0.0);
    EXPECT_EQ (engine.numInputs, 0);
    EXPECT_EQ (engine.numOutputs, 0);
    EXPECT_EQ (engine.owner, owner);
    expectDefaultBandValues (engine);

    EXPECT_EQ (engine.smoother.numValues, 3);
    EXPECT_EQ (engine.smoother.target[gate], 1.0);
    EXPECT_EQ (engine.smoother.target[gain], 1.0);
    EXPECT_EQ (engine.smoother.target[eqMix], 1.0);
    // A design is due from the start, before any parameter is set.
    EXPECT_TRUE (engine.coefficientsPending);

    // The banks exist from construction but hold no storage, so the first prepare can reallocate
    // them like any later one.
    for (auto* bank : { engine.upsamplerHistory, engine.downsamplerHistory, engine.dryDelay })
    {
        ASSERT_NE (bank, nullptr);
        EXPECT_EQ (bank->numChannels, 0);
        EXPECT_EQ (bank->length, 0);
        EXPECT_EQ (bank->buffers, nullptr);
        EXPECT_EQ (bank->previous, nullptr);
    }
}

// The level runs from -10 dB at 0 through 0 dB at 0.5 to +10 dB at 1, and
// the gate closes below 0.01.
TEST (EngineLifecycle, PowSetsGateAndGainTargets)
{
    struct Case
    {
        float raw;
        double gate, decibels;
    };

    // The level in decibels is 20 times the distance from 0.5: 0.0099 gives -9.802 and 1.5 gives
    // +20. The gate is open at 0.01 itself. As a float that number is slightly below the double
    // 0.01, so the limit has to be compared in float.
    const Case cases[] {
        { 0.0f, 0.0, -10.0 }, { 0.0099f, 0.0, -9.802 }, { 0.01f, 1.0, -9.8 },
        { 0.5f, 1.0, 0.0 },   { 1.0f, 1.0, 10.0 },      { 1.5f, 1.0, 20.0 }, // not clamped
    };

    ZLT4Dsp engine (nullptr);

    for (const auto& c : cases)
    {
        engine.setParameter (QVO::ParameterIndex::pow, c.raw);
        EXPECT_EQ (engine.smoother.target[gate], c.gate) << c.raw;
        EXPECT_NEAR (20.0 * std::log10 (engine.smoother.target[gain]), c.decibels, 1e-6) << c.raw;
    }

    engine.setParameter (QVO::ParameterIndex::pow, 0.5f);
    // Checked without tolerance, because the default level must leave the signal's gain exactly at
    // one.
    EXPECT_EQ (engine.smoother.target[gain], 1.0) << "0 dB exactly";
}

TEST (EngineLifecycle, EqInSetsTheMixTargetAndBandsStoreAndRedesign)
{
    ZLT4Dsp engine (nullptr);
    engine.setParameter (QVO::ParameterIndex::eqIn, 0.25f);
    EXPECT_EQ (engine.smoother.target[eqMix], 0.25);

    // In the order of the parameter indices 2 to 7, so a field is found at index minus 2.
    float ZLT4Dsp::*fields[] { &ZLT4Dsp::lowFreq, &ZLT4Dsp::lowBoost, &ZLT4Dsp::midFreq,
                               &ZLT4Dsp::midCut,  &ZLT4Dsp::hiFreq,   &ZLT4Dsp::hiBoost };

    for (int index = 2; index <= 7; ++index)
    {
        // Cleared in each round, so that only the call under test can set it again.
        engine.coefficientsPending = false;
        // Eighths are exact in a float, and each index gets its own value, 0.25 up to 0.875, so a
        // value stored in the wrong field shows.
        const auto value = 0.125f * index;
        engine.setParameter (index, value);
        EXPECT_EQ (engine.*fields[index - 2], value) << index;
        EXPECT_TRUE (engine.coefficientsPending) << "index " << index << " redesigns";
    }
}

TEST (EngineLifecycle, IndicesOutsideTheParametersChangeNothing)
{
    auto engine = makePreparedEngine (44100.0);
    engine->coefficientsPending = false;
    // A copy by value, to compare the live smoother with afterwards.
    const auto smoother = engine->smoother;

    // 8 is the first index past the parameters. The value 0.3 is none of the defaults, so a stray
    // store would be seen.
    for (const auto index : { 8, -1, 64, std::numeric_limits<int>::min() })
        engine->setParameter (index, 0.3f);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine->smoother.target[i], smoother.target[i]);

    expectDefaultBandValues (*engine);
    EXPECT_FALSE (engine->coefficientsPending);
}

TEST (EngineLifecycle, ValuesThatAreNotANumberAreIgnored)
{
    auto engine = makePreparedEngine (44100.0);
    engine->coefficientsPending = false;
    const auto smoother = engine->smoother;

    // Covers all eight parameters. A NaN taken as a target would make the smoothed value NaN too,
    // and it would stay so, because each step builds on the one before.
    for (int index = 0; index < 8; ++index)
        engine->setParameter (index, std::numeric_limits<float>::quiet_NaN());

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine->smoother.target[i], smoother.target[i]);

    expectDefaultBandValues (*engine);
    EXPECT_FALSE (engine->coefficientsPending);
}

TEST (EngineLifecycle, OversamplingFactorAndBanksFollowTheRate)
{
    struct Case
    {
        double sampleRate;
        int factor;
    };

    // The limits belong to the higher rate: 49999 still gives 4 and 50000 gives 2, 99999 still
    // gives 2 and 100000 gives 1.
    const Case cases[] { { 22050.0, 4 }, { 44100.0, 4 }, { 48000.0, 4 },  { 49999.0, 4 }, { 50000.0, 2 },
                         { 96000.0, 2 }, { 99999.0, 2 }, { 100000.0, 1 }, { 192000.0, 1 } };

    for (const auto& c : cases)
    {
        const auto engine = makePreparedEngine (c.sampleRate, 2);
        EXPECT_EQ (engine->oversamplingFactor, c.factor) << c.sampleRate;
        EXPECT_EQ (engine->upsamplerHistory->length, 33);
        // The up-sampler's history counts host samples and keeps its length, while the
        // down-sampler's counts oversampled ones: 129 at factor 4, 65 at 2 and 33 at 1. The dry
        // delay is as long as the latency, 32.
        EXPECT_EQ (engine->downsamplerHistory->length, 32 * c.factor + 1);
        EXPECT_EQ (engine->dryDelay->length, 32);
    }
}

// A new design cross-fades in 50 ms of oversampled steps; the controls follow
// a step with a time constant of 50 ms (1 − 1/e of it covered by then).
TEST (EngineLifecycle, FadeAndSmootherTakeFiftyMilliseconds)
{
    struct Case
    {
        double sampleRate;
        int fadeSteps;         // oversampled samples in 50 ms
        int fiftyMilliseconds; // host samples
    };

    // At 44.1 kHz and factor 4, 50 ms are 44100 x 4 x 0.05 = 8820 fade steps but only 2205 host
    // samples. The smoother steps once per host sample, the fade once per oversampled one.
    const Case cases[] { { 44100.0, 8820, 2205 }, { 48000.0, 9600, 2400 }, { 96000.0, 9600, 4800 }, { 192000.0, 9600, 9600 } };

    for (const auto& c : cases)
    {
        const auto engine = makePreparedEngine (c.sampleRate, 2);
        EXPECT_NEAR (1.0 / engine->fadeIncrement, c.fadeSteps, 1e-6) << c.sampleRate;

        double remaining = 1.0;

        // Runs the smoother's step on the distance still to go, which shrinks by the same factor
        // each time. The tight tolerance rules out the simple coefficient 1/2205, which would miss
        // 1/e by nearly 1e-4.
        for (int t = 0; t < c.fiftyMilliseconds; ++t)
            remaining -= remaining * engine->smoother.coefficient;

        EXPECT_NEAR (remaining, 0.36787944117144233, 1e-9) << c.sampleRate; // 1/e
    }
}

TEST (EngineLifecycle, BanksHoldTheSmallerChannelCount)
{
    ZLT4Dsp engine (nullptr);
    // Two inputs and one output leave one channel to process.
    engine.prepare (44100.0, 512, 2, 1);

    for (auto* bank : { engine.upsamplerHistory, engine.downsamplerHistory, engine.dryDelay })
        EXPECT_EQ (bank->numChannels, 1);
}

TEST (EngineLifecycle, SamePrepareOnlyResets)
{
    auto engine = makePreparedEngine (44100.0, 2, 512);
    EXPECT_EQ (engine->upsamplerHistory->length, 33);
    EXPECT_EQ (engine->downsamplerHistory->length, 129);
    EXPECT_EQ (engine->dryDelay->length, 32);
    EXPECT_EQ (engine->dryDelay->numChannels, 2);

    // A re-plan replaces the bank objects, so an unchanged pointer proves that there was none.
    const auto* banks = engine->dryDelay;
    dirty (*engine);
    engine->prepare (44100.0, 512, 2, 2);

    EXPECT_EQ (engine->dryDelay, banks) << "no re-plan";
    EXPECT_EQ (engine->lowBoost, 0.7f) << "parameter values kept";

    // The reset puts the smoothed values straight on their targets, so playing starts without a
    // glide.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine->smoother.current[i], engine->smoother.target[i]);

    for (auto* bank : { engine->upsamplerHistory, engine->downsamplerHistory, engine->dryDelay })
        for (int c = 0; c < 2; ++c)
        {
            EXPECT_EQ (bank->writePositions[c], 0);

            for (int e = 0; e < 2 * bank->length; ++e)
                ASSERT_EQ (bank->buffers[c][e], 0.0);
        }

    // Three filter sections, eight channels and two states each. The channels that a stereo engine
    // leaves idle are checked too.
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 8; ++c)
            for (int z = 0; z < 2; ++z)
            {
                EXPECT_EQ (engine->currentStates[s][c][z], 0.0);
                EXPECT_EQ (engine->nextStates[s][c][z], 0.0);
            }

    for (int c = 0; c < 8; ++c)
    {
        EXPECT_EQ (engine->bandLimitStates[c][0], 0.0);
        EXPECT_EQ (engine->bandLimitStates[c][1], 0.0);
        EXPECT_EQ (engine->dcBlockerStates[c], 0.0);
    }

    // 1 is the end of the fade: no cross-fade is under way.
    EXPECT_EQ (engine->fadePosition, 1.0);
    EXPECT_TRUE (engine->coefficientsPending);

    for (int s = 0; s < 3; ++s)
    {
        // Both sides of the cross-fade must hold the newest design, or a later fade would start
        // from an outdated sound.
        const auto& newest = engine->newestCoefficients.sections[static_cast<size_t> (s)];

        for (const auto* set : { &engine->currentCoefficients, &engine->nextCoefficients })
        {
            const auto& section = set->sections[static_cast<size_t> (s)];
            EXPECT_TRUE (section.b0 == newest.b0 && section.b1 == newest.b1 && section.a1 == newest.a1 && section.b2 == newest.b2
                         && section.a2 == newest.a2);
        }
    }

    // A channel pair's down-sampler history lies outside the banks: the
    // reset engine must sound exactly as one that never ran.
    auto fresh = makePreparedEngine (44100.0, 2, 512);
    // Gives the fresh engine the same settings that dirty left in the used one: lowBoost 0.7,
    // level 0.8 and EQ mix 0.3.
    fresh->setParameter (QVO::ParameterIndex::lowBoost, 0.7f);
    zlt4test::setControlsAndReset (*fresh, 0.8f, 0.3f);

    auto heard = zlt4test::sineBuffers<double> (2, 300, 440.0, 44100.0, 0.5);
    auto expected = heard;
    zlt4test::processInBlocks (*engine, heard, 64);
    // Both run in equal blocks from equal state, so the outputs must match bit for bit and no
    // tolerance is allowed.
    zlt4test::processInBlocks (*fresh, expected, 64);

    for (int c = 0; c < 2; ++c)
        for (int t = 0; t < 300; ++t)
            ASSERT_EQ (heard.at (c, t), expected.at (c, t)) << c << " " << t;
}

TEST (EngineLifecycle, AnyChangedValueReplansAndRestoresTheDefaults)
{
    struct Case
    {
        double sampleRate;
        int blockSize, ins, outs;
    };

    // Each case differs from the first preparation in one argument only, so every argument is
    // shown to matter by itself.
    const Case cases[] { { 48000.0, 512, 2, 2 }, { 44100.0, 256, 2, 2 }, { 44100.0, 512, 1, 2 }, { 44100.0, 512, 2, 1 } };

    for (const auto& c : cases)
    {
        auto engine = makePreparedEngine (44100.0, 2, 512);
        dirty (*engine);
        const auto* before = engine->dryDelay;

        engine->prepare (c.sampleRate, c.blockSize, c.ins, c.outs);

        // The old bank is still alive as the previous generation, so the new one cannot have been
        // given the same address by chance.
        EXPECT_NE (engine->dryDelay, before);
        EXPECT_EQ (engine->dryDelay->previous, before);
        // dirty had changed lowBoost, the level and the mix. Whoever prepares with new values must
        // therefore send the parameters again.
        expectDefaultBandValues (*engine);
        EXPECT_EQ (engine->smoother.target[gate], 1.0);
        EXPECT_EQ (engine->smoother.target[gain], 1.0);
        EXPECT_EQ (engine->smoother.target[eqMix], 1.0);
        EXPECT_EQ (engine->blockSize, c.blockSize);
        EXPECT_EQ (engine->numInputs, c.ins);
        EXPECT_EQ (engine->numOutputs, c.outs);
    }
}

TEST (EngineLifecycle, RateOneUnitInTheLastPlaceAwayCountsAsUnchanged)
{
    // The processor treats such a rate as unchanged and resends nothing, so
    // the engine must keep its values too.
    auto engine = makePreparedEngine (44100.0, 2, 512);
    engine->setParameter (QVO::ParameterIndex::lowBoost, 0.7f);
    const auto* banks = engine->dryDelay;

    // The next double above 44100 is less than 1e-11 away. The rate used below differs by 1e-6,
    // well over a hundred thousand such steps.
    engine->prepare (std::nextafter (44100.0, 1e9), 512, 2, 2);
    EXPECT_EQ (engine->dryDelay, banks);
    EXPECT_EQ (engine->lowBoost, 0.7f);

    engine->prepare (44100.000001, 512, 2, 2);
    EXPECT_NE (engine->dryDelay, banks) << "a real change re-plans";
    EXPECT_EQ (engine->lowBoost, 0.0f);
}

TEST (EngineLifecycle, RateThatIsNotANumberAlwaysReplans)
{
    ZLT4Dsp engine (nullptr);
    // NaN is unequal even to itself, so comparing it with the stored rate can never report an
    // unchanged value.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    engine.prepare (nan, 64, 1, 1);
    const auto* banks = engine.dryDelay;
    engine.prepare (nan, 64, 1, 1);
    EXPECT_NE (engine.dryDelay, banks);
}

TEST (EngineLifecycle, EachReplanKeepsOnlyTheBanksItReplaced)
{
    ZLT4Dsp engine (nullptr);
    const auto* constructed = engine.upsamplerHistory;

    engine.prepare (44100.0, 512, 2, 2);
    auto* first = engine.upsamplerHistory;
    EXPECT_EQ (first->previous, constructed);

    engine.prepare (96000.0, 512, 2, 2);
    auto* second = engine.upsamplerHistory;
    EXPECT_EQ (second->previous, first);
    // The bank from the constructor is freed by the second plan, while the first plan's bank keeps
    // its buffers until the third.
    EXPECT_EQ (first->previous, nullptr);
    EXPECT_NE (first->buffers, nullptr);

    engine.prepare (192000.0, 512, 1, 1);
    EXPECT_EQ (engine.upsamplerHistory->previous, second);
    EXPECT_EQ (second->previous, nullptr);
    // The factor has gone from 4 over 2 to 1, so the lengths are 33 now and 65 in the generation
    // before.
    EXPECT_EQ (engine.downsamplerHistory->length, 33);
    EXPECT_EQ (engine.downsamplerHistory->previous->length, 65);
}

TEST (EngineLifecycle, DestructionThroughTheInterfaceFreesEverything)
{
    // Held by the base type, so the delete reaches the engine's own destructor only through a
    // virtual one.
    std::unique_ptr<QVO::BaseDsp> engine = std::make_unique<ZLT4Dsp> (nullptr);
    engine->prepare (44100.0, 512, 2, 2);
    // The second plan leaves a previous generation in every bank, which the destructor has to free
    // as well.
    engine->prepare (48000.0, 512, 2, 2);
    engine.reset(); // the leak checker of the sanitizer build watches this
}

TEST (EngineLifecycle, DisplayAndOutputValuesAreZero)
{
    auto engine = makePreparedEngine (44100.0);

    // Indices inside and outside the parameter range get the same answer.
    for (const auto index : { -1, 0, 1, 7, 63, 1000 })
    {
        EXPECT_EQ (engine->getDisplayValue (index), 0.0);
        EXPECT_EQ (engine->getOutputParameterValue (index), 0.0);
    }
}

template <typename Sample>
void expectBypassDelaysAnImpulseBy32 (int numChannels)
{
    auto engine = makePreparedEngine (44100.0, numChannels, 64);
    // The impulse sits 7 samples later in each further channel, so crossed channels would show. In
    // channel 0 it goes in at 20 and must come out at 20 + 32 = 52. The value 0.75 is exact in
    // float and double alike.
    AudioBuffers<Sample> buffers (numChannels, 300);

    for (int c = 0; c < numChannels; ++c)
        buffers.at (c, 20 + 7 * c) = static_cast<Sample> (0.75);

    // Blocks of 13 put the impulse and its echo into different blocks.
    for (int start = 0; start < 300; start += 13)
    {
        auto channels = buffers.from (start);
        // Input and output are the same buffers, so each sample must be read before its place is
        // written. The last block holds a single sample, since 23 blocks of 13 make 299.
        engine->processBypassed (std::min (13, 300 - start), channels.data(), channels.data());
    }

    for (int c = 0; c < numChannels; ++c)
        for (int t = 0; t < 300; ++t)
            ASSERT_EQ (buffers.at (c, t), t == 52 + 7 * c ? static_cast<Sample> (0.75) : Sample (0))
                << "channel " << c << ", t " << t;
}

TEST (EngineLifecycle, BypassDelaysByTheLatencyAcrossBlocks)
{
    expectBypassDelaysAnImpulseBy32<float> (1);
    expectBypassDelaysAnImpulseBy32<float> (2);
    expectBypassDelaysAnImpulseBy32<double> (2);
    // An odd count above two, so that channels beyond a stereo pair are covered as well.
    expectBypassDelaysAnImpulseBy32<double> (5);
}

TEST (EngineLifecycle, BypassFreezesTheChainAndHandsTheDryDelayOn)
{
    auto engine = makePreparedEngine (44100.0, 2, 64);
    zlt4test::setControlsAndReset (*engine, 0.0f, 1.0f); // gate 0: output = dry path
    dirty (*engine);
    // Needed again because dirty raised the level to 0.8 and filled the histories. Now the gate is
    // closed, and the delay holds nothing but what the test feeds in.
    zlt4test::setControlsAndReset (*engine, 0.0f, 1.0f);

    engine->setParameter (QVO::ParameterIndex::pow, 0.0f);
    const auto smoother = engine->smoother;
    const auto fade = engine->fadePosition;
    // The position in the wet path's first history, which moves only when that path is fed.
    const auto upsamplerPosition = engine->upsamplerHistory->writePositions[0];

    AudioBuffers<double> first (2, 25), second (2, 40);
    first.at (0, 20) = 0.5;
    first.at (1, 21) = -0.25;
    engine->processBypassed (25, first.pointers.data(), first.pointers.data());

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine->smoother.current[i], smoother.current[i]);

    EXPECT_EQ (engine->fadePosition, fade);
    EXPECT_EQ (engine->upsamplerHistory->writePositions[0], upsamplerPosition);

    engine->process (40, second.pointers.data(), second.pointers.data());
    // The impulse entered at sample 20 while bypassed and is due at 52, which is sample 27 of the
    // second block. With the gate closed the dry path passes unaltered, so the value must match
    // exactly.
    EXPECT_EQ (second.at (0, 52 - 25), 0.5);
    EXPECT_EQ (second.at (1, 53 - 25), -0.25);
}

TEST (EngineLifecycle, NoSamplesChangeNothing)
{
    auto engine = makePreparedEngine (44100.0, 2, 64);
    dirty (*engine);

    const auto smoother = engine->smoother;
    const auto fade = engine->fadePosition;
    const auto pending = engine->coefficientsPending;
    const auto dryPosition = engine->dryDelay->writePositions[1];
    const auto downPosition = engine->downsamplerHistory->writePositions[1];

    AudioBuffers<float> buffers (2, 4);
    buffers.at (0, 0) = 0.5f;

    // Counts of zero and below must return before anything is touched, including the pending
    // design, which a normal block would take up.
    for (const auto n : { 0, -1, -100 })
    {
        engine->process (n, buffers.pointers.data(), buffers.pointers.data());
        engine->processBypassed (n, buffers.pointers.data(), buffers.pointers.data());
    }

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (engine->smoother.current[i], smoother.current[i]);

    EXPECT_EQ (engine->fadePosition, fade);
    EXPECT_EQ (engine->coefficientsPending, pending);
    EXPECT_EQ (engine->dryDelay->writePositions[1], dryPosition);
    EXPECT_EQ (engine->downsamplerHistory->writePositions[1], downPosition);
    EXPECT_EQ (buffers.at (0, 0), 0.5f);
}

TEST (EngineLifecycle, ProcessBeforePrepareLeavesTheBufferAlone)
{
    ZLT4Dsp engine (nullptr);
    AudioBuffers<float> buffers (2, 16);
    buffers.at (1, 3) = 0.5f;
    // Without a preparation no channels are planned, so both calls must leave the samples where
    // they are, neither delayed nor zeroed.
    engine.process (16, buffers.pointers.data(), buffers.pointers.data());
    engine.processBypassed (16, buffers.pointers.data(), buffers.pointers.data());
    EXPECT_EQ (buffers.at (1, 3), 0.5f);
}

} // namespace
