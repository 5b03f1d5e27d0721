// ZLT4Dsp::designCircuitFilter: placeholder until the network model lands.
#include "ZLT4Dsp.h"

namespace QVO
{
void ZLT4Dsp::designCircuitFilter()
{
    eqOffLevel = 0.061433644436520975;
    coefficientsPending = true;
}

} // namespace QVO
