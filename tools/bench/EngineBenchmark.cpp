// The engine's cost: process per sample and channel, as a realtime factor
// and in cycles per stereo frame, for the AVX2 form beside the baseline form
// it replaces where the processor has AVX2; one filter design; and the worst
// block time when a band parameter moves on every block. One core, the
// thread's own CPU time; nothing here passes or fails.
#include "engine/ZLT4Dsp.h"

#include <benchmark/benchmark.h>

#include <x86intrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace
{
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + 1e-9 * static_cast<double> (now.tv_nsec);
}

// The processor's time-stamp counter rate, which the cycle figures count in.
double timeStampHz()
{
    static const double hz = []
    {
        const auto start = std::chrono::steady_clock::now();
        const auto startTicks = __rdtsc();

        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds (50))
        {
        }

        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        return static_cast<double> (__rdtsc() - startTicks) / seconds;
    }();

    return hz;
}

// A setting with every band active, so that the network does real work.
void setBandsActive (QVO::ZLT4Dsp& engine)
{
    engine.setParameter (3, 0.6f);
    engine.setParameter (5, 0.4f);
    engine.setParameter (7, 0.7f);
}

template <typename Sample>
struct TestSignal
{
    TestSignal (int numChannels, int numSamples)
        : data (static_cast<size_t> (numChannels), std::vector<Sample> (static_cast<size_t> (numSamples)))
    {
        std::mt19937 random (1234);
        std::normal_distribution<double> noise (0.0, 0.1);

        for (auto& channel : data)
        {
            for (auto& x : channel)
                x = static_cast<Sample> (noise (random));

            pointers.push_back (channel.data());
        }
    }

    std::vector<std::vector<Sample>> data;
    std::vector<Sample*> pointers;
};

// The processor's own form (AVX2 where it has it), or with "sse2" the x86-64
// baseline form, which gives the same bits.
template <typename Sample>
void processBlocks (benchmark::State& state)
{
    const auto sampleRate = static_cast<double> (state.range (0));
    const auto numChannels = static_cast<int> (state.range (1));
    const auto blockSize = static_cast<int> (state.range (3));

    auto engine = std::make_unique<QVO::ZLT4Dsp> (nullptr);
    engine->prepare (sampleRate, blockSize, numChannels, numChannels);
    setBandsActive (*engine);

    if (state.range (2) != 0)
        engine->useAvx2 = false;

    TestSignal<Sample> signal (numChannels, blockSize);
    const auto original = signal.data;
    double processSeconds = 0.0;

    for (auto _ : state)
    {
        // Fresh input each block keeps the levels steady; only process is
        // counted in the figures.
        for (size_t c = 0; c < original.size(); ++c)
            std::copy (original[c].begin(), original[c].end(), signal.data[c].begin());

        const auto start = threadSeconds();
        engine->process (blockSize, signal.pointers.data(), signal.pointers.data());
        processSeconds += threadSeconds() - start;
        benchmark::DoNotOptimize (signal.data[0][0]);
    }

    const auto frames = static_cast<double> (state.iterations()) * blockSize;
    const auto secondsPerSampleAndChannel = processSeconds / (frames * numChannels);
    state.counters["ns_per_sample_and_channel"] = secondsPerSampleAndChannel * 1e9;
    state.counters["times_realtime"] = frames / sampleRate / processSeconds;
    state.counters["cycles_per_stereo_frame"] = secondsPerSampleAndChannel * 2.0 * timeStampHz();
}

void designCircuitFilter (benchmark::State& state)
{
    auto engine = std::make_unique<QVO::ZLT4Dsp> (nullptr);
    engine->prepare (44100.0, 512, 2, 2);
    auto amount = 0.0f;

    for (auto _ : state)
    {
        amount = amount < 0.99f ? amount + 0.01f : 0.0f;
        engine->lowBoost = amount;
        engine->designCircuitFilter();
        benchmark::DoNotOptimize (engine->newestCoefficients);
    }
}

// Each block first moves "LowBoost" (a redesign), then processes; the figure
// that matters for the audio thread is the slowest block.
void automatedBlocks (benchmark::State& state)
{
    const auto block = static_cast<int> (state.range (0));
    constexpr double sampleRate = 44100.0;

    auto engine = std::make_unique<QVO::ZLT4Dsp> (nullptr);
    engine->prepare (sampleRate, block, 2, 2);
    setBandsActive (*engine);

    TestSignal<float> signal (2, block);
    double worstSeconds = 0.0;
    double totalSeconds = 0.0;
    auto amount = 0.0f;

    for (auto _ : state)
    {
        amount = amount < 0.99f ? amount + 0.001f : 0.0f;
        const auto start = std::chrono::steady_clock::now();
        engine->setParameter (3, amount);
        engine->process (block, signal.pointers.data(), signal.pointers.data());
        const auto seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize (signal.data[0][0]);

        worstSeconds = std::max (worstSeconds, seconds);
        totalSeconds += seconds;
    }

    state.counters["worst_block_us"] = worstSeconds * 1e6;
    state.counters["mean_block_us"] = totalSeconds / static_cast<double> (state.iterations()) * 1e6;
    state.counters["block_budget_us"] = block / sampleRate * 1e6;
}

// Each case in the processor's own form, then in the baseline form beside it
// (the same form twice on a processor without AVX2).
void rates (benchmark::internal::Benchmark* b)
{
    for (const auto channels : { 1, 2 })
        for (const auto rate : { 44100, 48000, 96000, 192000 })
            for (const auto baseline : { 0, 1 })
                b->Args ({ rate, channels, baseline, 512 });

    for (const auto baseline : { 0, 1 })
        b->Args ({ 44100, 2, baseline, 64 });

    b->ArgNames ({ "rate", "channels", "sse2", "block" });
}

} // namespace

BENCHMARK (processBlocks<float>)->Apply (rates);
BENCHMARK (processBlocks<double>)->Apply (rates);
BENCHMARK (designCircuitFilter);
BENCHMARK (automatedBlocks)->Arg (32)->Arg (64)->ArgName ("block")->Iterations (20000);

BENCHMARK_MAIN();
