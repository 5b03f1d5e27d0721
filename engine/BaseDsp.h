#pragma once

namespace QVO
{
class BaseProcessor;

/** The interface through which the processor drives its signal engine.

    Threads: the host's thread constructs, prepares and destroys the engine;
    the audio thread calls setParameter, process and processBypassed. The
    engine takes no lock and relies on the host never preparing during a block.
*/
class BaseDsp
{
public:
    BaseDsp (BaseProcessor* ownerProcessor, int latencyInSamples) noexcept : latency (latencyInSamples), owner (ownerProcessor) {}

    virtual ~BaseDsp() = default;

    /** Plans the engine for a rate, a maximum block size and channel counts,
        and clears its running state. */
    virtual void prepare (double newSampleRate, int newBlockSize, int newNumInputs, int newNumOutputs) = 0;

    /** Reserved slot; nothing calls it. */
    virtual void spareHook() {}

    /** Takes the raw value of the parameter with own index `index`. */
    virtual void setParameter (int index, float rawValue) = 0;

    /** Processes numSamples samples of the prepared channel count. Inputs and
        outputs may be the same channel arrays (in place). */
    virtual void process (int numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void process (int numSamples, const double* const* inputs, double* const* outputs) = 0;

    /** Outputs the input delayed by `latency` samples. */
    virtual void processBypassed (int numSamples, const float* const* inputs, float* const* outputs) = 0;
    virtual void processBypassed (int numSamples, const double* const* inputs, double* const* outputs) = 0;

    /** A value for an editor display. */
    virtual double getDisplayValue (int /*index*/) { return 0.0; }

    /** The value of an engine-driven host parameter. */
    virtual double getOutputParameterValue (int /*index*/) { return 0.0; }

    int latency = 0;         ///< in samples, fixed at construction
    int blockSize = 0;       ///< of the last prepare, 0 before
    double sampleRate = 0.0; ///< Hz, of the last prepare, 0 before
    int numInputs = 0;       ///< of the last prepare, 0 before
    int numOutputs = 0;      ///< of the last prepare, 0 before
    BaseProcessor* owner = nullptr;

    BaseDsp (const BaseDsp&) = delete;
    BaseDsp& operator= (const BaseDsp&) = delete;
};

} // namespace QVO
