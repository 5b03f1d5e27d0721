#pragma once

#include "editor/BaseEditor.h"

namespace QVO
{
/** The ZLT-4 window: the editor base with the "EQIn" switch, the six band
    knobs, the "Pow" level knob and the power button over the artwork.

    The power button shows on while "Pow" is 0; clicking it on stores the
    current level and sets "Pow" to 0, clicking it off restores the stored
    level. Built by the processor's createEditor, on the message thread; the
    per-user settings are applied as the last step of construction.
*/
class ZLT4Editor final : public BaseEditor
{
public:
    explicit ZLT4Editor (BaseProcessor& processorToUse);
    ~ZLT4Editor() override;

    static constexpr float defaultPowerLevel = 0.5f;

    // Destroyed in reverse: the attachment stops listening to "Pow" before
    // the button goes.
    float lastPowerLevel = defaultPowerLevel; // the "Pow" value that switching the power button off restores
    std::unique_ptr<Toggle> powerButton;
    Knob* powerKnob = nullptr; // owned by `knobs`
    std::unique_ptr<juce::ParameterAttachment> powerAttachment;

private:
    void powerParameterChanged (float value);
    void powerButtonClicked();
    void powerKnobDragEnded();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZLT4Editor)
};

} // namespace QVO
