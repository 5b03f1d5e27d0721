#include "PresetDump.h"

#include "BaseEditor.h"
#include "FileReplace.h"
#include "ProductInfo.h"
#include "processor/BaseProcessor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace QVO
{
namespace
{
    constexpr const char* lineEnd = "\r\n";

    // Entry `index` of the choices of the parameter with ID `id`; empty when
    // there is no such parameter, it offers no choices, or index is outside them.
    juce::String choiceText (const BaseProcessor& processor, const juce::String& id, int index)
    {
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (processor.parameters.getParameter (id)))
            return choice->choices[index];

        return {};
    }
} // namespace

juce::String formatKnobValue (double value)
{
    // The classic locale keeps the decimal point whatever locale the host set.
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out << value;
    return out.str();
}

juce::String buildPresetDumpText (const BaseEditor& editor)
{
    juce::String text;
    text << "Preset for " << ProductInfo::productName << lineEnd << lineEnd;

    for (auto* knob : editor.knobs)
        text << knob->getComponentID() << ": " << formatKnobValue (knob->getValue()) << lineEnd;

    for (auto* toggle : editor.toggles)
    {
        const auto state = toggle->getToggleState() ? 1 : 0;
        text << toggle->getComponentID() << ": " << juce::String (state) << " "
             << choiceText (editor.processor, toggle->getComponentID(), state) << lineEnd;
    }

    for (auto* choiceKnob : editor.choiceKnobs)
    {
        const auto value = choiceKnob->getValue();
        constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        const auto index = std::isnan (value) ? 0 : static_cast<int> (std::clamp (value, lowest, highest));
        text << choiceKnob->getComponentID() << ": " << juce::String (index) << " "
             << choiceText (editor.processor, choiceKnob->getComponentID(), index) << lineEnd;
    }

    return text;
}

bool writePresetDumpFile (const BaseEditor& editor, const juce::File& file)
{
    return replaceFileContents (file, buildPresetDumpText (editor));
}

} // namespace QVO
