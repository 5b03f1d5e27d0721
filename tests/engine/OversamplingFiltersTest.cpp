// The windowed-sinc prototype, its taps in the engine and the up- and
// down-sampler run back to back.
#include "engine/OversamplingFilters.h"
#include "engine/OversamplingKernels.h"
#include "engine/ZLT4Dsp.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

namespace
{
using QVO::ChainWorkspace;

// The window has order + 1 points, with its peak of 1 at index order / 2.
TEST (OversamplingFilters, WindowEndsAndCentre)
{
    struct Case
    {
        int order;
        double end;
    };

    for (const auto& c : { Case { 32, 0.006178 }, Case { 64, 0.006608 }, Case { 128, 0.009637 } })
    {
        const auto w = QVO::dolphChebyshevWindow (c.order);
        EXPECT_NEAR (w[0], c.end, 5e-7) << c.order;
        EXPECT_NEAR (w[static_cast<size_t> (c.order)], c.end, 5e-7) << c.order;
        EXPECT_NEAR (w[static_cast<size_t> (c.order / 2)], 1.0, 1e-15) << c.order;

        for (int n = 0; n <= c.order; ++n)
            EXPECT_NEAR (w[static_cast<size_t> (n)], w[static_cast<size_t> (c.order - n)], 1e-15);

        // Starts at 1 because the end points of a Dolph-Chebyshev window can stand above their
        // neighbours. The last step compares the point before the centre with the centre itself.
        for (int n = 1; n < c.order / 2; ++n)
            EXPECT_LT (w[static_cast<size_t> (n)], w[static_cast<size_t> (n + 1)]) << "rises towards the centre from " << n;
    }
}

TEST (OversamplingFilters, PrototypeCentreAndEdgeTaps)
{
    const auto one = QVO::oversamplingLowPass (1);
    EXPECT_EQ (one[16], 1.0);

    for (int n = 0; n <= 32; ++n)
        if (n != 16)
        {
            // At factor one the cutoff is Nyquist itself, so the sinc crosses zero at every other
            // tap and only the rounding of the sine remains.
            EXPECT_LT (std::abs (one[static_cast<size_t> (n)]), 4e-17) << n;
        }

    EXPECT_NEAR (QVO::oversamplingLowPass (2)[32], 0.475, 1e-15);

    const auto four = QVO::oversamplingLowPass (4);
    EXPECT_NEAR (four[64], 0.2375, 1e-15);
    EXPECT_NEAR (four[0], -2.8171e-5, 5e-9);
    EXPECT_EQ (four[0], four[128]);
}

// The response of a filter at `frequency`, in dB.
double responseDb (const std::vector<double>& taps, double frequency, double sampleRate)
{
    // Sums the taps against a rotating phasor, which is the filter's transfer function on the unit
    // circle. The delay only turns the phase, so the magnitude needs no correction for it.
    std::complex<double> sum;

    for (size_t n = 0; n < taps.size(); ++n)
        sum += taps[n] * std::polar (1.0, -zlt4test::twoPi * frequency * static_cast<double> (n) / sampleRate);

    return 20.0 * std::log10 (std::abs (sum));
}

// The up-sampler's phases interleaved into the one filter they split, at the
// oversampled rate, without the factor's gain that makes up the zeros.
std::vector<double> upsamplerFilter (const QVO::ZLT4Dsp& engine)
{
    const auto factor = engine.oversamplingFactor;
    std::vector<double> taps (static_cast<size_t> (QVO::upsamplerTapsPerPhase * factor));

    for (int p = 0; p < factor; ++p)
        for (int j = 0; j < QVO::upsamplerTapsPerPhase; ++j)
            taps[static_cast<size_t> (j * factor + p)] = engine.upsamplerTaps[p][j] / factor;

    return taps;
}

std::vector<double> downsamplerFilter (const QVO::ZLT4Dsp& engine)
{
    // Copies the 32 * factor + 1 taps in use, 129 at factor four. The braces select the
    // iterator-range constructor, since pointers cannot turn into a list of doubles.
    return { engine.downsamplerTaps, engine.downsamplerTaps + 32 * engine.oversamplingFactor + 1 };
}

// Both filters pass the audio band flat and keep out, by at least 80 dB, the
// images the up-sampler's zeros create (k·fs ± f) and everything the
// down-sampler would fold back into the band, from 0.6·fs up to the
// oversampled Nyquist frequency.
TEST (OversamplingFilters, PassTheBandAndRejectTheImagesAndAliases)
{
    constexpr double passBandRippleDb = 0.02;
    constexpr double stopBandRejectionDb = 80.0;

    // 192 kHz is left out: it runs at factor one, where 0.6 of the rate would already lie above
    // the Nyquist frequency.
    for (const auto rate : { 44100.0, 48000.0, 88200.0, 96000.0 })
    {
        QVO::ZLT4Dsp engine (nullptr);
        engine.prepare (rate, 512, 1, 1);
        const auto oversampledRate = engine.oversamplingFactor * rate;

        for (const auto& [name, taps] :
             { std::pair { "up-sampler", upsamplerFilter (engine) }, std::pair { "down-sampler", downsamplerFilter (engine) } })
        {
            for (const auto frequency : { 1000.0, 10000.0, 0.4 * rate })
                EXPECT_NEAR (responseDb (taps, frequency, oversampledRate), 0.0, passBandRippleDb)
                    << name << " at " << rate << " Hz, " << frequency << " Hz";

            for (const auto frequency : { 0.6 * rate, rate - 1000.0, rate + 1000.0, rate - 10000.0, oversampledRate / 2 })
                EXPECT_LT (responseDb (taps, frequency, oversampledRate), -stopBandRejectionDb)
                    << name << " at " << rate << " Hz, " << frequency << " Hz";

            // Sweeps the whole stop band, so that a side lobe between the spots above cannot slip
            // through; at 44100 Hz it runs from 26460 to 88200 Hz. ASSERT ends the test at the
            // first failure instead of reporting every step.
            for (auto frequency = 0.6 * rate; frequency <= oversampledRate / 2; frequency += 50.0)
                ASSERT_LT (responseDb (taps, frequency, oversampledRate), -stopBandRejectionDb)
                    << name << " at " << rate << " Hz, " << frequency << " Hz";
        }
    }
}

// Each phase of the up-sampler passes DC at unity, so a constant input stays
// constant at the oversampled rate (no ripple at the host's rate).
TEST (OversamplingFilters, EveryUpsamplerPhasePassesDcAtUnity)
{
    for (const auto rate : { 44100.0, 96000.0, 192000.0 })
    {
        QVO::ZLT4Dsp engine (nullptr);
        engine.prepare (rate, 512, 1, 1);

        for (int p = 0; p < engine.oversamplingFactor; ++p)
        {
            double dcGain = 0.0;

            // The engine's taps include the factor as gain. At factor four each phase holds about
            // a quarter of the filter's DC sum, and the gain brings that back to 1.
            for (const auto tap : engine.upsamplerTaps[p])
                dcGain += tap;

            EXPECT_NEAR (dcGain, 1.0, 2e-4) << "factor " << engine.oversamplingFactor << ", phase " << p;
        }
    }
}

// Up-samples and down-samples a signal with nothing between, in chunks, over
// linear buffers that keep the whole past.
template <int factor, int width>
std::vector<double> upAndDown (const QVO::ZLT4Dsp& engine, const std::vector<double>& signal)
{
    // Factor and vector width are template arguments because the kernels take them at compile
    // time; the overload below picks them from the engine.
    constexpr int chunk = ChainWorkspace::chunkSize;
    constexpr int length = 32 * factor + 1;
    constexpr int padding = ChainWorkspace::lanes * factor + chunk;

    // Rounded up, so a last partial chunk is processed in full, with the zeros behind the signal
    // filling it.
    const auto numChunks = (static_cast<int> (signal.size()) + chunk - 1) / chunk;
    // The 32 leading zeros are the up-sampler's past before the first sample. The padding leaves
    // room behind the last chunk.
    std::vector<double> input (static_cast<size_t> (32 + numChunks * chunk + padding), 0.0);
    std::vector<double> oversampled (static_cast<size_t> (length + numChunks * chunk * factor + padding), 0.0);
    std::vector<double> output (static_cast<size_t> (numChunks * chunk + padding), 0.0);
    std::copy (signal.begin(), signal.end(), input.begin() + 32);

    for (int b = 0; b < numChunks; ++b)
    {
        double phases[4][chunk + ChainWorkspace::lanes] {};
        QVO::OversamplingKernels::upsample<factor, width> (engine.upsamplerTaps, input.data() + 32 + b * chunk, chunk, phases);

        // The kernel writes one row per phase; this puts them into time order, with sample t's
        // phases side by side, as the down-sampler expects one continuous signal.
        for (int t = 0; t < chunk; ++t)
            for (int p = 0; p < factor; ++p)
                oversampled[static_cast<size_t> (length + (b * chunk + t) * factor + p)] = phases[p][t];

        // The pointer lies length samples before the block just written, 129 at factor four, so
        // the filter finds its past in earlier chunks and, at the start, in zeros. The up-sampled
        // chunk must therefore be stored first.
        QVO::OversamplingKernels::downsample<factor, width> (engine.downsamplerTaps, oversampled.data() + b * chunk * factor,
                                                             chunk, output.data() + b * chunk);
    }

    // Drops the padding and the rounding up to whole chunks, so that output and signal match index
    // by index.
    output.resize (signal.size());
    return output;
}

// With two lanes per vector, as on the x86-64 baseline; four lanes must give
// the same bits.
std::vector<double> upAndDown (const QVO::ZLT4Dsp& engine, const std::vector<double>& signal)
{
    std::vector<double> narrow, wide;

    switch (engine.oversamplingFactor)
    {
        case 4:
            narrow = upAndDown<4, 2> (engine, signal);
            wide = upAndDown<4, 4> (engine, signal);
            break;
        case 2:
            narrow = upAndDown<2, 2> (engine, signal);
            wide = upAndDown<2, 4> (engine, signal);
            break;
        default:
            narrow = upAndDown<1, 2> (engine, signal);
            wide = upAndDown<1, 4> (engine, signal);
            break;
    }

    // Compared without tolerance. Floating-point sums depend on the order of the additions, so a
    // kernel that grouped the taps differently for each width could fail here.
    EXPECT_EQ (narrow, wide);
    return narrow;
}

// Each filter spans 32 host samples and delays by half of that, so the pair delays by 32 and the
// impulse at 10 peaks at 42. The response ends near sample 74, well within the 200.
TEST (OversamplingFilters, ImpulseThroughBothFiltersPeaks32SamplesLater)
{
    for (const auto rate : { 44100.0, 96000.0, 192000.0 })
    {
        QVO::ZLT4Dsp engine (nullptr);
        engine.prepare (rate, 512, 1, 1);

        std::vector<double> impulse (200, 0.0);
        impulse[10] = 1.0;
        const auto response = upAndDown (engine, impulse);

        const auto peak =
            std::max_element (response.begin(), response.end(), [] (double a, double b) { return std::abs (a) < std::abs (b); });
        EXPECT_EQ (peak - response.begin(), 42) << rate;

        double sum = 0.0;

        for (const auto x : response)
            sum += x;

        // The sum of an impulse response is its gain at DC, here that of both filters together.
        EXPECT_NEAR (sum, 1.0, 3e-5) << rate;

        for (int t = 0; t < 10; ++t)
            EXPECT_EQ (response[static_cast<size_t> (t)], 0.0) << "nothing before the filters' reach";
    }
}

// The 192 kHz rate gives factor one, where both filters have a centre tap of 1 and otherwise only
// rounding residue. That residue is why the comparison allows 1e-15. The first 32 outputs are
// skipped, as they precede the delayed signal.
TEST (OversamplingFilters, FactorOneIsAPureDelay)
{
    QVO::ZLT4Dsp engine (nullptr);
    engine.prepare (192000.0, 512, 1, 1);

    std::vector<double> signal (300);

    for (size_t t = 0; t < signal.size(); ++t)
        signal[t] = std::sin (0.37 * static_cast<double> (t)) * 0.9;

    const auto response = upAndDown (engine, signal);

    for (size_t t = 32; t < signal.size(); ++t)
        EXPECT_NEAR (response[t], signal[t - 32], 1e-15);
}

TEST (OversamplingFilters, PassBandSineReturnsAtUnityGain)
{
    for (const auto rate : { 44100.0, 96000.0 })
    {
        QVO::ZLT4Dsp engine (nullptr);
        engine.prepare (rate, 512, 1, 1);

        const auto signal = zlt4test::sine (2000, 1000.0, rate);

        const auto response = upAndDown (engine, signal);

        // The sine starts abruptly, so the check waits until the filters, about 64 samples long
        // together, hold nothing but steady signal. Their symmetric taps delay all frequencies
        // equally, so a plain shift by 32 lines up the two signals.
        for (size_t t = 500; t < signal.size(); ++t)
            ASSERT_NEAR (response[t], signal[t - 32], 2e-4) << rate << " " << t;
    }
}

} // namespace
