#include "FuzzProcessor.h"

#include <cmath>

namespace zlt4fuzz
{
std::unique_ptr<QVO::BaseProcessor> createProcessor()
{
    // Never shut down: at exit the framework's own static containers are
    // destroyed before a static initialiser would run its shutdown.
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (framework);
    auto processor = std::unique_ptr<juce::AudioProcessor> (createPluginFilter());
    return std::unique_ptr<QVO::BaseProcessor> (dynamic_cast<QVO::BaseProcessor*> (processor.release()));
}

void checkParameterRanges (QVO::BaseProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        const auto value = parameter->getValue();

        if (! (std::isnan (value) || (value >= 0.0f && value <= 1.0f)))
            __builtin_trap();
    }
}

bool sameValue (float a, float b) noexcept
{
    return a == b || (std::isnan (a) && std::isnan (b));
}

} // namespace zlt4fuzz
