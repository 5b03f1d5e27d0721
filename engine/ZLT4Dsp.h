#pragma once

#include "BaseDsp.h"
#include "BiquadCoefficients.h"
#include "ChainWorkspace.h"
#include "DelayBank.h"
#include "OversamplingFilters.h"

namespace QVO
{
/** The three smoothed control values of the engine, stepped once per input
    sample towards their targets with a one-pole coefficient (50 ms). */
struct ParameterSmoother
{
    static constexpr int gate = 0;  ///< 1 = effect on, 0 = dry signal
    static constexpr int gain = 1;  ///< linear output gain
    static constexpr int eqMix = 2; ///< 1 = network in, 0 = network out

    int numValues = 3;
    double coefficient = 0.0;
    double current[3] {};
    double target[3] {};
};

/** The product engine: oversampled passive-network equaliser with a
    table-driven output stage, output gain and power gate, 32 samples late. */
class ZLT4Dsp final : public BaseDsp
{
public:
    static constexpr int maxChannels = ChainWorkspace::maxChannels;
    static constexpr int latencyInSamples = 32;

    explicit ZLT4Dsp (BaseProcessor* ownerProcessor);
    ~ZLT4Dsp() override;

    void prepare (double newSampleRate, int newBlockSize, int newNumInputs, int newNumOutputs) override;
    void setParameter (int index, float rawValue) override;

    void process (int numSamples, const float* const* inputs, float* const* outputs) override;
    void process (int numSamples, const double* const* inputs, double* const* outputs) override;
    void processBypassed (int numSamples, const float* const* inputs, float* const* outputs) override;
    void processBypassed (int numSamples, const double* const* inputs, double* const* outputs) override;

    /** Designs the network's coefficient set from the six band values, the
        rate and the factor into newestCoefficients and raises
        coefficientsPending. Allocates; runs on the caller's thread. */
    void designCircuitFilter();

    // Raw band values as last given to setParameter.
    float lowFreq = 2.0f;
    float lowBoost = 0.0f;
    float midFreq = 5.0f;
    float midCut = 0.0f;
    float hiFreq = 2.0f;
    float hiBoost = 0.0f;

    ParameterSmoother smoother;

    int oversamplingFactor = 0; ///< 4, 2 or 1 once prepared
    double upsamplerTaps[maxOversamplingFactor][upsamplerTapsPerPhase] {};
    double downsamplerTaps[downsamplerLength (maxOversamplingFactor)] {};

    /** Owned: the up-sampler's 33 input samples and the down-sampler's
        32·F + 1 oversampled values per channel, of the channels that run the
        oversampling filters alone. A channel pair keeps both histories in
        the workspace, beside the chunk's units. */
    DelayBank* upsamplerHistory = nullptr;
    DelayBank* downsamplerHistory = nullptr;
    DelayBank* dryDelay = nullptr; ///< owned; 32 input samples per channel

    CoefficientSet currentCoefficients; ///< cascade being faded out
    CoefficientSet nextCoefficients;    ///< cascade being faded in
    CoefficientSet newestCoefficients;  ///< last written by designCircuitFilter
    double currentStates[3][maxChannels][2] {};
    double nextStates[3][maxChannels][2] {};
    double fadePosition = 0.0;
    double fadeIncrement = 0.0;
    bool coefficientsPending = false;
    double eqOffLevel = 0.0;

    BiquadCoefficients bandLimitCoefficients;
    double bandLimitStates[maxChannels][2] {};
    BiquadCoefficients dcBlockerCoefficients; ///< first order: b2 = a2 = 0
    double dcBlockerStates[maxChannels] {};
    double firstStageOffset = 0.0;
    double thirdStageOffset = 0.0;

    /** Whether process runs its AVX2 form, chosen at construction when the
        processor has AVX2. Both forms give the same bits; the other is the
        x86-64 baseline (SSE2). */
    bool useAvx2 = false;

private:
    void designOversamplingFilters();
    void designFixedSections();

    template <typename Sample>
    void processSamples (int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept;

    template <int factor>
    void processChunkFor (int numSamples, int numChannels, bool& pending) noexcept;

    template <int factor, int fixedChannels>
    void processChunkWithSse2 (int numSamples, int numChannels, bool& pending) noexcept;

    template <int factor, int fixedChannels>
    void processChunkWithAvx2 (int numSamples, int numChannels, bool& pending) noexcept;

    template <int factor, int fixedChannels, int width>
    void processChunk (int numSamples, int numChannels, bool& pending) noexcept;

    template <int factor, int fixedChannels, int width>
    void runNetworkAndOutputStage (int numSamples, int numChannels, bool& pending) noexcept;

    template <typename Sample>
    void processBypassedSamples (int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept;

    ChainWorkspace workspace; ///< process's working storage, and the channel pairs' filter histories
};

} // namespace QVO
