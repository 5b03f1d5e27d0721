// Control registration, parameter lookup and display polling of BaseEditor.
#include "BaseEditor.h"

#include "processor/BaseProcessor.h"

namespace QVO
{
namespace
{
    // Shows a control on top of the editor, registers it, gives it the ID of
    // own parameter `index` and binds it to that parameter, if there is one.
    template <typename Attachment, typename Control>
    void registerControl (juce::Component& editor, BaseProcessor& processor, Control* control,
                          juce::OwnedArray<Control>& controls, juce::OwnedArray<Attachment>& attachments, int index)
    {
        editor.addAndMakeVisible (control);
        controls.add (control);
        control->setComponentID (processor.parameterIds[index]);

        auto* parameter = processor.parameters.getParameter (control->getComponentID());
        attachments.add (parameter != nullptr ? new Attachment (*parameter, *control, processor.parameters.undoManager)
                                              : nullptr);
    }
} // namespace

void BaseEditor::addKnob (Knob* knob, int index)
{
    registerControl (*this, processor, knob, knobs, knobAttachments, index);
}

void BaseEditor::addToggle (Toggle* toggle, int index)
{
    registerControl (*this, processor, toggle, toggles, toggleAttachments, index);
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
