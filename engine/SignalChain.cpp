// ZLT4Dsp::process. Until the oversampled chain is in place the engine
// outputs its dry path, the input delayed by the latency.
#include "ZLT4Dsp.h"

namespace QVO
{
template <typename Sample>
void ZLT4Dsp::processSamples (int numSamples, const Sample* const* inputs, Sample* const* outputs) noexcept
{
    processBypassedSamples (numSamples, inputs, outputs);
}

void ZLT4Dsp::process (int numSamples, const float* const* inputs, float* const* outputs)
{
    processSamples (numSamples, inputs, outputs);
}

void ZLT4Dsp::process (int numSamples, const double* const* inputs, double* const* outputs)
{
    processSamples (numSamples, inputs, outputs);
}

} // namespace QVO
