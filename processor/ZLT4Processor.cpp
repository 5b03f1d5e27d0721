/*
 * Assembles the plugin instance that the framework asks for: processor and engine are built
 * separately, the engine gets its raw defaults and passes to the processor, and then parameters,
 * state tree and programs follow.
 */
#include "ZLT4Processor.h"

#include "editor/ZLT4Editor.h"
#include "engine/ZLT4Dsp.h"

namespace QVO
{
ZLT4Processor::ZLT4Processor() = default;

ZLT4Processor::~ZLT4Processor()
{
    // Pairs with the release() in createPluginFilter.
    delete dsp;
    dsp = nullptr;
}

juce::AudioProcessorEditor* ZLT4Processor::createEditor()
{
    return new ZLT4Editor (*this);
}

} // namespace QVO

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Until the releases below, both objects are freed if a later step throws.
    auto processor = std::make_unique<QVO::ZLT4Processor>();
    auto engine = std::make_unique<QVO::ZLT4Dsp> (processor.get());

    for (int i = 0; i < QVO::ParameterIndex::count; ++i)
        engine->setParameter (i, QVO::rawDefaults[i]);

    processor->dsp = engine.release();
    processor->createParameters();
    // The parameters are registered before the state tree is set, as AudioProcessorValueTreeState
    // expects. "OK" becomes the root's type, so changing it makes earlier saved states unreadable.
    processor->parameters.state = juce::ValueTree (juce::Identifier ("OK"));
    processor->createPrograms();
    return processor.release();
}
