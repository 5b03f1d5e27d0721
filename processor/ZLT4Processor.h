#pragma once

#include "processor/BaseProcessor.h"

namespace QVO
{
/** The product's own parameter numbering (ParameterIndex). */
namespace ParameterIndex
{
    enum : int
    {
        pow = 0,
        eqIn = 1,
        lowFreq = 2,
        lowBoost = 3,
        midFreq = 4,
        midCut = 5,
        hiFreq = 6,
        hiBoost = 7,
        count = 8
    };
}

/** The ZLT-4 processor: eight parameters, nine factory programs, and the
    engine it owns and deletes. Created only by createPluginFilter. */
class ZLT4Processor final : public BaseProcessor
{
public:
    ZLT4Processor();
    ~ZLT4Processor() override;

    juce::AudioProcessorEditor* createEditor() override;
    void createParameters() override;
    void createPrograms() override;

    /** Raw defaults by own index, as the engine is built with them. */
    static constexpr float rawDefaults[ParameterIndex::count] { 0.5f, 1.0f, 2.0f, 0.0f, 5.0f, 0.0f, 2.0f, 0.0f };
};

} // namespace QVO
