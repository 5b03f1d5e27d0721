// The state chunk reader on a processor instance: any bytes a host hands over
// must neither crash nor leave a parameter outside its range, and whatever
// state results must save a chunk that loads into a fresh instance with the
// same values.
#include "FuzzProcessor.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto processor = zlt4fuzz::createProcessor();
    static auto fresh = zlt4fuzz::createProcessor();
    static juce::MemoryBlock defaults;

    if (defaults.isEmpty())
        processor->getStateInformation (defaults);

    processor->setStateInformation (defaults.getData(), static_cast<int> (defaults.getSize()));
    processor->setStateInformation (data, static_cast<int> (size));
    zlt4fuzz::checkParameterRanges (*processor);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);
    fresh->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto& params = processor->getParameters();
    const auto& freshParams = fresh->getParameters();

    for (int i = 0; i < params.size(); ++i)
        if (! zlt4fuzz::sameValue (params[i]->getValue(), freshParams[i]->getValue()))
            __builtin_trap();

    return 0;
}
