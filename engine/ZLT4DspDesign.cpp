// ZLT4Dsp's designs: the oversampling filters and the fixed sections for the
// planned rate, and the network from the band values. Each writes plain
// coefficient data that the audio path only reads.
#include "ZLT4Dsp.h"

#include "CircuitFilterDesign.h"
#include "FixedSections.h"
#include "OversamplingFilters.h"

#include <cstddef>

namespace QVO
{
void ZLT4Dsp::designOversamplingFilters()
{
    const auto factor = oversamplingFactor;
    const auto order = oversamplingOrder (factor);
    const auto prototype = oversamplingLowPass (factor);

    // Phase p of the up-sampler takes every factor-th tap from p on; the gain
    // `factor` makes each phase pass DC at about unity.
    for (int p = 0; p < factor; ++p)
        for (int j = 0; j < upsamplerTapsPerPhase; ++j)
        {
            const auto n = j * factor + p;
            upsamplerTaps[p][j] = n <= order ? factor * prototype[static_cast<std::size_t> (n)] : 0.0;
        }

    for (int n = 0; n <= order; ++n)
        downsamplerTaps[n] = prototype[static_cast<std::size_t> (n)];
}

void ZLT4Dsp::designCircuitFilter()
{
    // Everything that allocates runs before the engine is touched, so an
    // allocation failure leaves the previous set in place.
    const auto design =
        computeCircuitFilterDesign ({ lowFreq, lowBoost, midFreq, midCut, hiFreq, hiBoost, sampleRate, oversamplingFactor });

    for (std::size_t k = 0; k < static_cast<std::size_t> (design.numSections); ++k)
        newestCoefficients.sections[k] = design.coefficients.sections[k];

    eqOffLevel = circuitFlatLevel;
    coefficientsPending = true;
}

void ZLT4Dsp::designFixedSections()
{
    const auto oversampledRate = oversamplingFactor * sampleRate;
    bandLimitCoefficients = designBandLimitSection (oversampledRate);
    dcBlockerCoefficients = designDcBlocker (oversampledRate);
    firstStageOffset = 86.79233311825;
    thirdStageOffset = 171.43829925736975;
}

} // namespace QVO
