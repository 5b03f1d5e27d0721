// Control registration, parameter lookup and display polling of BaseEditor.
#include "BaseEditor.h"

#include "processor/BaseProcessor.h"

namespace QVO
{
void BaseEditor::addKnob (Knob* knob, int index)
{
    addAndMakeVisible (knob);
    knobs.add (knob);
    knob->setComponentID (processor.parameterIds[index]);

    auto* parameter = processor.parameters.getParameter (knob->getComponentID());
    knobAttachments.add (parameter != nullptr
                             ? new juce::SliderParameterAttachment (*parameter, *knob, processor.parameters.undoManager)
                             : nullptr);
}

void BaseEditor::addToggle (Toggle* toggle, int index)
{
    addAndMakeVisible (toggle);
    toggles.add (toggle);
    toggle->setComponentID (processor.parameterIds[index]);

    auto* parameter = processor.parameters.getParameter (toggle->getComponentID());
    toggleAttachments.add (parameter != nullptr
                               ? new juce::ButtonParameterAttachment (*parameter, *toggle, processor.parameters.undoManager)
                               : nullptr);
}

int BaseEditor::getControlParameterIndex (juce::Component& component)
{
    const auto id = component.getComponentID();

    if (id.isNotEmpty())
        if (auto* parameter = processor.parameters.getParameter (id))
            return parameter->getParameterIndex();

    return -1;
}

void BaseEditor::timerCallback()
{
    for (juce::HashMap<int, ValueDisplay*>::Iterator entry (valueDisplays); entry.next();)
        entry.getValue()->setDisplayValue (processor.dsp->getDisplayValue (entry.getKey()));

    for (juce::HashMap<int, Indicator*>::Iterator entry (indicators); entry.next();)
    {
        const auto on = processor.dsp->getDisplayValue (entry.getKey()) >= 1.0;
        auto* indicator = entry.getValue();

        if (indicator->lit != on)
        {
            indicator->lit = on;
            indicator->repaint();
        }
    }
}

} // namespace QVO
