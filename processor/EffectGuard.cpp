#include "EffectGuard.h"

#include "Utf8Text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace QVO
{
namespace
{
    /** The wrapper's block size until the host names one. */
    constexpr std::int32_t wrapperDefaultBlockSize = 1024;

    /** Longer blocks are split only for effects with at most this many channels
        each way (the plug-in has two); others are passed on whole. */
    constexpr int maxSplitChannels = 8;

    struct WrapperCallbacks
    {
        Vst2::AEffectDispatcherProc dispatcher = nullptr;
        Vst2::AEffectProcessProc processReplacing = nullptr;
        Vst2::AEffectProcessDoubleProc processDoubleReplacing = nullptr;
        Vst2::AEffectSetParameterProc setParameter = nullptr;
    };

    /** One guarded effect. Records are never freed while the library is loaded,
        only reused, so a lookup can walk the list without a lock. */
    struct GuardedEffect
    {
        std::atomic<bool> claimed { false };
        std::atomic<Vst2::AEffect*> effect { nullptr };
        GuardedEffect* next = nullptr; ///< fixed before the record is published

        WrapperCallbacks wrapper;
        std::atomic<bool> resumed { false };
        std::atomic<std::int32_t> blockSize { wrapperDefaultBlockSize }; ///< as last passed on
        /** The longest run the wrapper's scratch channels hold: the block size of
            the last resume, or any smaller one set since (the wrapper sizes its
            scratch channels lazily, at the block size of the moment). */
        std::atomic<std::int32_t> runLength { wrapperDefaultBlockSize };
        /** The channels of the current speaker arrangement, as many as the
            host's channel tables hold; the effect record's counts stay at the
            most the effect ever takes. */
        std::atomic<std::int32_t> numInputs { 0 };
        std::atomic<std::int32_t> numOutputs { 0 };
    };

    /** What a missing input channel reads: silence, as long as the longest
        run the wrapper is given. Only ever read. */
    template <typename Sample>
    Sample silence[maxBlockSize] {};

    /** The records, freed when the library is unloaded. */
    class GuardedEffectList
    {
    public:
        constexpr GuardedEffectList() = default;

        ~GuardedEffectList()
        {
            for (auto* record = head.load(); record != nullptr;)
            {
                auto* next = record->next;
                delete record;
                record = next;
            }
        }

        GuardedEffectList (const GuardedEffectList&) = delete;
        GuardedEffectList& operator= (const GuardedEffectList&) = delete;

        GuardedEffect* find (const Vst2::AEffect* effect) const noexcept
        {
            for (auto* record = head.load (std::memory_order_acquire); record != nullptr; record = record->next)
                if (record->effect.load (std::memory_order_acquire) == effect)
                    return record;

            return nullptr;
        }

        /** A record of this caller's own, free of any effect. */
        GuardedEffect& claim()
        {
            for (auto* record = head.load (std::memory_order_acquire); record != nullptr; record = record->next)
                if (! record->claimed.exchange (true, std::memory_order_acq_rel))
                    return *record;

            auto* record = new GuardedEffect();
            record->claimed.store (true);
            record->next = head.load();

            while (! head.compare_exchange_weak (record->next, record, std::memory_order_acq_rel))
            {
            }

            return *record;
        }

        static void release (GuardedEffect& record) noexcept
        {
            record.effect.store (nullptr, std::memory_order_release);
            record.claimed.store (false, std::memory_order_release);
        }

    private:
        std::atomic<GuardedEffect*> head { nullptr };
    };

    GuardedEffectList guardedEffects;

    std::int32_t clampBlockSize (Vst2::VstIntPtr value) noexcept
    {
        return static_cast<std::int32_t> (std::clamp<Vst2::VstIntPtr> (value, 1, maxBlockSize));
    }

    /** Whether a call leaves out a pointer the wrapper writes or reads
        through without looking: these requests answer through ptr (and the
        speaker arrangements through value as well). */
    bool lacksItsPointers (int opcode, Vst2::VstIntPtr value, const void* ptr) noexcept
    {
        switch (opcode)
        {
            case Vst2::effEditGetRect:
            case Vst2::effGetChunk:
            case Vst2::effGetInputProperties:
            case Vst2::effGetOutputProperties:
            case Vst2::effCanDo: return ptr == nullptr;

            case Vst2::effSetSpeakerArrangement:
            case Vst2::effGetSpeakerArrangement: return ptr == nullptr || value == 0;

            default: return false;
        }
    }

    /** Takes the channel counts of the effect's arrangement as the wrapper
        now reports it. */
    void readChannelCounts (GuardedEffect& record, Vst2::AEffect* effect)
    {
        Vst2::VstSpeakerArrangement* inputs = nullptr;
        Vst2::VstSpeakerArrangement* outputs = nullptr;

        const auto answered = record.wrapper.dispatcher (effect, Vst2::effGetSpeakerArrangement, 0,
                                                         reinterpret_cast<Vst2::VstIntPtr> (&inputs), &outputs, 0.0f);

        if (answered == 0 || inputs == nullptr || outputs == nullptr)
            return;

        record.numInputs.store (std::max (inputs->numChannels, 0));
        record.numOutputs.store (std::max (outputs->numChannels, 0));
    }

    Vst2::VstIntPtr dispatch (Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void* ptr, float opt)
    {
        auto* record = guardedEffects.find (effect);

        if (record == nullptr || lacksItsPointers (opcode, value, ptr))
            return 0;

        const auto forward = record->wrapper.dispatcher;

        switch (opcode)
        {
            case Vst2::effSetBlockSize:
            {
                const auto size = clampBlockSize (value);
                record->blockSize.store (size);

                if (size < record->runLength.load())
                    record->runLength.store (size);

                return forward (effect, opcode, index, size, ptr, opt);
            }

            case Vst2::effSetSampleRate:
                // Zero or not-a-number would give the engine designs that are not
                // numbers, and negative or infinite rates are no rates either:
                // the last good rate stays.
                if (! (std::isfinite (opt) && opt > 0.0f))
                    return 0;

                return forward (effect, opcode, index, value, ptr, opt);

            case Vst2::effMainsChanged:
            {
                if (value != 0)
                    record->runLength.store (record->blockSize.load());

                const auto result = forward (effect, opcode, index, value, ptr, opt);
                record->resumed.store (value != 0);
                return result;
            }

            case Vst2::effString2Parameter:
                // The wrapper converts the text from UTF-8 without checking it.
                if (ptr != nullptr)
                {
                    const auto* text = static_cast<const char*> (ptr);

                    if (! isWellFormedUtf8 (text, static_cast<int> (std::min<size_t> (std::strlen (text), INT32_MAX))))
                        return 0;
                }

                return forward (effect, opcode, index, value, ptr, opt);

            case Vst2::effSetSpeakerArrangement:
            {
                const auto result = forward (effect, opcode, index, value, ptr, opt);

                if (result != 0)
                    readChannelCounts (*record, effect);

                return result;
            }

            case Vst2::effClose:
            {
                // Released first: the wrapper deletes the effect, and a new one
                // may take its address at once.
                GuardedEffectList::release (*record);
                return forward (effect, opcode, index, value, ptr, opt);
            }

            default: return forward (effect, opcode, index, value, ptr, opt);
        }
    }

    template <typename Sample, typename Process>
    void processInRuns (GuardedEffect& record, Vst2::AEffect* effect, Sample** inputs, Sample** outputs, int numSamples,
                        Process process)
    {
        // The host's tables hold a pointer per channel of the arrangement it
        // set, which can be fewer than the effect record lists.
        const auto numInputs = std::max (0, std::min (effect->numInputs, record.numInputs.load()));
        const auto numOutputs = std::max (0, std::min (effect->numOutputs, record.numOutputs.load()));

        if (process == nullptr || numSamples <= 0 || (numInputs > 0 && inputs == nullptr)
            || (numOutputs > 0 && outputs == nullptr))
            return;

        if (! record.resumed.load())
            dispatch (effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);

        const auto runLength = record.runLength.load();

        if (numInputs > maxSplitChannels || numOutputs > maxSplitChannels)
        {
            process (effect, inputs, outputs, numSamples);
            return;
        }

        // The wrapper copies every input channel without looking: a missing
        // one reads as silence.
        const auto lacksAnInput = std::find (inputs, inputs + numInputs, nullptr) != inputs + numInputs;

        if (numSamples <= runLength && ! lacksAnInput)
        {
            process (effect, inputs, outputs, numSamples);
            return;
        }

        std::array<Sample*, maxSplitChannels> runInputs {};
        std::array<Sample*, maxSplitChannels> runOutputs {};

        for (int start = 0; start < numSamples; start += runLength)
        {
            for (int i = 0; i < numInputs; ++i)
                runInputs[static_cast<size_t> (i)] = inputs[i] != nullptr ? inputs[i] + start : silence<Sample>;

            for (int i = 0; i < numOutputs; ++i)
                runOutputs[static_cast<size_t> (i)] = outputs[i] != nullptr ? outputs[i] + start : nullptr;

            process (effect, runInputs.data(), runOutputs.data(), std::min (runLength, numSamples - start));
        }
    }

    void processReplacing (Vst2::AEffect* effect, float** inputs, float** outputs, int numSamples)
    {
        if (auto* record = guardedEffects.find (effect))
            processInRuns (*record, effect, inputs, outputs, numSamples, record->wrapper.processReplacing);
    }

    void processDoubleReplacing (Vst2::AEffect* effect, double** inputs, double** outputs, int numSamples)
    {
        if (auto* record = guardedEffects.find (effect))
            processInRuns (*record, effect, inputs, outputs, numSamples, record->wrapper.processDoubleReplacing);
    }

    void setParameter (Vst2::AEffect* effect, int index, float value)
    {
        if (std::isnan (value))
            return;

        if (auto* record = guardedEffects.find (effect))
            record->wrapper.setParameter (effect, index, value);
    }

} // namespace

Vst2::AEffect* guardEffect (Vst2::AEffect* effect)
{
    if (effect == nullptr || effect->dispatcher == nullptr)
        return effect;

    auto& record = guardedEffects.claim();
    record.wrapper = { effect->dispatcher, effect->processReplacing, effect->processDoubleReplacing, effect->setParameter };
    record.resumed.store (false);
    record.blockSize.store (wrapperDefaultBlockSize);
    record.runLength.store (wrapperDefaultBlockSize);
    record.numInputs.store (effect->numInputs);
    record.numOutputs.store (effect->numOutputs);
    record.effect.store (effect, std::memory_order_release);

    effect->dispatcher = dispatch;
    effect->setParameter = record.wrapper.setParameter != nullptr ? setParameter : nullptr;
    effect->processReplacing = record.wrapper.processReplacing != nullptr ? processReplacing : nullptr;
    effect->processDoubleReplacing = record.wrapper.processDoubleReplacing != nullptr ? processDoubleReplacing : nullptr;
    return effect;
}

} // namespace QVO
