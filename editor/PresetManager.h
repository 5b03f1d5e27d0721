#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVO
{
class BaseProcessor;

/** A selector of the processor's programs: one combo-box item per program
    with a name, id = program number + 1; a selection sets the program at the
    item's position. The editor base builds it but does not show it. */
class PresetManager : public juce::Component
{
public:
    explicit PresetManager (BaseProcessor& processorToUse);

    void resized() override;

private:
    BaseProcessor& processor;

public:
    juce::ComboBox comboBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};

} // namespace QVO
