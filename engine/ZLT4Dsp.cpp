/*
 * Sets up the state that the audio path runs on, and provides the bypass path. Construction loads
 * the default parameters; prepare then derives the rate-dependent coefficients, sizes the delay
 * banks and puts all running state at rest, so it has to come before audio. Parameter changes
 * either move a smoother target, which processing approaches sample by sample, or redesign the
 * network, whose new coefficients are cross-faded in. Processing and bypass share one dry delay,
 * which keeps their latency equal.
 */
#include "ZLT4Dsp.h"
#include "PortableMath.h"

#include "ParameterIndex.h"
#include "SampleRateMatch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace QVO
{
namespace
{
    constexpr double smoothingTimeSeconds = 0.05;
    constexpr double crossFadeTimeSeconds = 0.05;

    void releaseBank (DelayBank*& bank) noexcept
    {
        if (bank != nullptr)
        {
            bank->release();
            delete bank;
            bank = nullptr;
        }
    }

    void reallocateBank (DelayBank*& bank, int numChannels, int length)
    {
        // The bank is called through its pointer, so it must already exist; the returned pointer
        // takes its place.
        bank = bank->reallocate (numChannels, length);
    }
} // namespace

ZLT4Dsp::ZLT4Dsp (BaseProcessor* ownerProcessor) : BaseDsp (ownerProcessor, latencyInSamples)
{
    __builtin_cpu_init();
    useAvx2 = __builtin_cpu_supports ("avx2");

    // Held by owners until construction cannot fail any more: the designs
    // below allocate, and a throw must not leak the banks.
    auto upsampler = std::make_unique<DelayBank>();
    auto downsampler = std::make_unique<DelayBank>();
    auto dry = std::make_unique<DelayBank>();

    for (int i = 0; i < ParameterIndex::count; ++i)
        setParameter (i, rawDefaults[i]);

    // Nothing after this point throws, so the destructor is certain to run and free the banks.
    upsamplerHistory = upsampler.release();
    downsamplerHistory = downsampler.release();
    dryDelay = dry.release();
}

ZLT4Dsp::~ZLT4Dsp()
{
    releaseBank (upsamplerHistory);
    releaseBank (downsamplerHistory);
    releaseBank (dryDelay);
}

void ZLT4Dsp::setParameter (int index, float rawValue)
{
    // A value that is not a number would stay in the smoother and the filter
    // states for good; the last valid value stands instead.
    if (std::isnan (rawValue))
        return;

    // A band control takes its value, and the network is designed anew.
    const auto setBand = [this, rawValue] (float& band)
    {
        // The design call takes no value, so the member has to be stored first.
        band = rawValue;
        designCircuitFilter();
    };

    switch (index)
    {
        case ParameterIndex::pow:
            // A gate of 0 leaves only the delayed dry signal, 1 only the processed one; the
            // smoother ramps between them, so the threshold causes no click.
            smoother.target[ParameterSmoother::gate] = rawValue >= 0.01f ? 1.0 : 0.0;
            // 20·x − 10 dB: −10 dB at 0, 0 dB at 0.5, +10 dB at 1.
            smoother.target[ParameterSmoother::gain] =
                PortableMath::pow (10.0, (static_cast<double> (rawValue) * 20.0 - 10.0) * 0.05);
            break;
        case ParameterIndex::eqIn: smoother.target[ParameterSmoother::eqMix] = static_cast<double> (rawValue); break;
        case ParameterIndex::lowFreq: setBand (lowFreq); break;
        case ParameterIndex::lowBoost: setBand (lowBoost); break;
        case ParameterIndex::midFreq: setBand (midFreq); break;
        case ParameterIndex::midCut: setBand (midCut); break;
        case ParameterIndex::hiFreq: setBand (hiFreq); break;
        case ParameterIndex::hiBoost: setBand (hiBoost); break;
        default: break;
    }
}

void ZLT4Dsp::prepare (double newSampleRate, int newBlockSize, int newNumInputs, int newNumOutputs)
{
    // A repeated call with the same setup keeps the parameters and designs and only resets the
    // running state; any change returns the parameters to their defaults.
    const auto unchanged = sampleRatesMatch (newSampleRate, sampleRate) && newBlockSize == blockSize && newNumInputs == numInputs
                           && newNumOutputs == numOutputs;

    if (! unchanged)
    {
        blockSize = newBlockSize;
        sampleRate = newSampleRate;
        numInputs = newNumInputs;
        numOutputs = newNumOutputs;
        const auto channels = std::clamp (std::min (newNumInputs, newNumOutputs), 0, maxChannels);

        // One-pole step per input sample, not per oversampled one: at 48 kHz it is 1 −
        // exp(−1/2400), about 0.000417, which leaves 37% of a jump after 50 ms.
        smoother.coefficient = 1.0 - PortableMath::exp (-1.0 / (smoothingTimeSeconds * newSampleRate));
        smoother.numValues = 3;

        // 48 kHz runs at 192 kHz, 96 kHz also at 192 kHz, and 100 kHz upwards as it is. The filter
        // designs and bank lengths below depend on this factor.
        oversamplingFactor = newSampleRate < 50000.0 ? 4 : (newSampleRate < 100000.0 ? 2 : 1);
        designOversamplingFilters();

        const auto oversampledRate = oversamplingFactor * newSampleRate;
        // The fade advances once per oversampled value: 9600 steps at 48 kHz with factor 4.
        fadeIncrement = 1.0 / (crossFadeTimeSeconds * oversampledRate);

        reallocateBank (upsamplerHistory, channels, upsamplerTapsPerPhase);
        reallocateBank (downsamplerHistory, channels, downsamplerLength (oversamplingFactor));
        reallocateBank (dryDelay, channels, latencyInSamples);

        designFixedSections();

        // All six are set before the loop, whose first redesign would otherwise mix defaults with
        // values from before.
        lowFreq = rawDefaults[ParameterIndex::lowFreq];
        lowBoost = rawDefaults[ParameterIndex::lowBoost];
        midFreq = rawDefaults[ParameterIndex::midFreq];
        midCut = rawDefaults[ParameterIndex::midCut];
        hiFreq = rawDefaults[ParameterIndex::hiFreq];
        hiBoost = rawDefaults[ParameterIndex::hiBoost];

        for (int i = 0; i < ParameterIndex::count; ++i)
            setParameter (i, rawDefaults[i]);
    }

    // Starts at the targets, so playback does not open with a ramp.
    for (int i = 0; i < smoother.numValues; ++i)
        smoother.current[i] = smoother.target[i];

    upsamplerHistory->clear();
    downsamplerHistory->clear();
    dryDelay->clear();
    std::memset (workspace.pairInput, 0, sizeof (workspace.pairInput));
    std::memset (workspace.pairOversampled, 0, sizeof (workspace.pairOversampled));

    std::memset (currentStates, 0, sizeof (currentStates));
    std::memset (nextStates, 0, sizeof (nextStates));
    currentCoefficients = newestCoefficients;
    nextCoefficients = newestCoefficients;
    fadePosition = 1.0;
    // With the fade already at 1, the first processed value triggers a hand-over, so a design
    // changed after prepare fades in from the one prepared here.
    coefficientsPending = true;
    std::memset (bandLimitStates, 0, sizeof (bandLimitStates));
    std::memset (dcBlockerStates, 0, sizeof (dcBlockerStates));
}

// Advances only the dry delay; the smoother, filter states and oversampling histories keep their
// values until processing resumes.
template <typename Sample>
void ZLT4Dsp::processBypassedSamples (int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept
{
    const auto channels = std::min (dryDelay->numChannels, numOutputs);

    if (channels <= 0 || numSamples <= 0)
        return;

    for (int t = 0; t < numSamples; ++t)
    {
        for (int c = 0; c < channels; ++c)
        {
            const auto x = static_cast<double> (inputs[c][t]);
            // Read before the push, which gives the full bank length of delay; the input was read
            // first too, so both buffers may be the same.
            const auto y = dryDelay->oldest (c);
            dryDelay->push (c, x);
            outputs[c][t] = static_cast<Sample> (y);
        }
    }
}

void ZLT4Dsp::processBypassed (int numSamples, const float* const* inputs, float* const* outputs)
{
    processBypassedSamples (numSamples, inputs, outputs);
}

void ZLT4Dsp::processBypassed (int numSamples, const double* const* inputs, double* const* outputs)
{
    processBypassedSamples (numSamples, inputs, outputs);
}

} // namespace QVO
