// ZLT4Dsp::designOversamplingFilters: placeholder until the filters land.
#include "ZLT4Dsp.h"

namespace QVO
{
void ZLT4Dsp::designOversamplingFilters() {}

} // namespace QVO
