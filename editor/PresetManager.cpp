#include "PresetManager.h"

#include "processor/BaseProcessor.h"

namespace QVO
{
PresetManager::PresetManager (BaseProcessor& processorToUse) : processor (processorToUse)
{
    comboBox.setTextWhenNothingSelected ("No preset Selected");

    // The combo box skips empty names and id 0 (program number -1), so later
    // items then stand one place before their program.
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        comboBox.addItem (processor.programs[i].name, processor.programs[i].number + 1);

    comboBox.onChange = [this] { processor.setCurrentProgram (comboBox.getSelectedItemIndex()); };
    addAndMakeVisible (comboBox);
}

void PresetManager::resized()
{
    comboBox.setBounds (0, 0, getWidth(), getHeight());
}

} // namespace QVO
