#pragma once

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffectx.h"
}

namespace QVO
{
/** Stands between the host and the framework's VST 2.4 wrapper, which trusts
    the host further than hosts always deserve:
    - a block processed while the effect is suspended writes through the
      channel tables that suspending freed;
    - a block more than twice the prepared size overflows the wrapper's
      scratch channels when outputs share a buffer or are missing, and a
      block size below one sizes them at nothing (or at a negative size);
    - requests that answer through a pointer write through a null one;
    - a missing (null) input channel is copied from as it comes;
    - a parameter's text from the host is converted from UTF-8 unchecked,
      and a malformed one overflows the string it is copied into;
    - a parameter value that is not a number is stored as it comes, and a
      sample rate of zero or not a number gives output that is not a number.

    guardEffect takes over the effect's dispatcher, processReplacing,
    processDoubleReplacing and setParameter callbacks and calls the wrapper's
    own from them, so that:
    - processing while suspended first resumes the effect, as the wrapper
      itself does for a host that never resumed;
    - blocks are passed on in runs no longer than the block size prepared
      with; empty, negative-length and channel-less blocks are dropped;
    - the host's channel tables are read for as many channels as its last
      accepted speaker arrangement has, and a missing input channel reads as
      silence (a missing output is left to the wrapper, which writes none);
    - block sizes are clamped into [1, maxBlockSize] before the wrapper
      sees them;
    - setParameter with a value that is not a number, and a sample rate that
      is not a positive finite number, change nothing;
    - a request without the pointer it answers through returns 0;
    - a parameter text that is not well-formed UTF-8 changes nothing and
      returns 0.
    Everything else passes through unchanged. A call for an effect that is
    not guarded (closed, or never seen) does nothing and returns 0.

    Threads: any. Guarding and closing allocate (once per new record); the
    callbacks find their effect without locking or allocating.
*/
Vst2::AEffect* guardEffect (Vst2::AEffect* effect);

/** Block sizes above this (in samples) are passed on as this; longer blocks
    are processed in runs. */
inline constexpr int maxBlockSize = 1 << 16;

} // namespace QVO
