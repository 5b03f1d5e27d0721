#pragma once

#include "engine/ParameterIndex.h"
#include "processor/BaseProcessor.h"

namespace QVO
{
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
};

} // namespace QVO
