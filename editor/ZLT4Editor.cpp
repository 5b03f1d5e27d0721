#include "ZLT4Editor.h"

#include "processor/ZLT4Processor.h"

#include <cmath>
#include <limits>

namespace QVO
{
namespace
{
    // Layout of the product panel, in logical pixels over the artwork, and
    // the arc over which each knob's frames turn, in degrees clockwise from
    // straight up, as the artwork draws its pointers and legends.
    struct KnobPlacement
    {
        int index; // ParameterIndex
        const char* filmStrip;
        int numFrames;
        int centreX, centreY, size;
        int firstAngle, lastAngle; // degrees at frame 0 and at the last frame

        juce::Rectangle<int> centreAndSize() const { return { centreX, centreY, size, size }; }
    };

    constexpr KnobPlacement bandKnobs[]{
        { ParameterIndex::lowFreq, "SteppedKnobA_png", 5, 272, 120, 110, -120, 120 },
        { ParameterIndex::lowBoost, "Knob_png", 101, 414, 116, 110, -150, 150 },
        { ParameterIndex::midFreq, "SteppedKnobB_png", 11, 564, 120, 110, -150, 150 },
        { ParameterIndex::midCut, "Knob_png", 101, 710, 116, 110, -150, 150 },
        { ParameterIndex::hiFreq, "SteppedKnobA_png", 5, 855, 120, 110, -120, 120 },
        { ParameterIndex::hiBoost, "Knob_png", 101, 1006, 116, 110, -150, 150 },
    };

    constexpr KnobPlacement levelKnob{ ParameterIndex::pow, "PowerKnob_png", 101, 1117, 148, 100, -150, 150 };

    /** A knob of the placement, whose circular mode follows the pointer over
        the arc of its frames rather than the framework's default one. */
    Knob* makeKnob (const KnobPlacement& placement)
    {
        auto* knob = new Knob (placement.filmStrip, placement.numFrames, placement.centreAndSize());

        // The framework takes the same angles, as radians from 0 to 4 pi with the start below the end.
        constexpr float fullTurn = 360.0f;
        knob->setRotaryParameters (juce::degreesToRadians (fullTurn + static_cast<float> (placement.firstAngle)),
                                   juce::degreesToRadians (fullTurn + static_cast<float> (placement.lastAngle)), true);
        return knob;
    }

    const juce::Rectangle<int> eqInSwitchBounds{ 126, 82, 80, 80 };
    const juce::Rectangle<int> powerButtonBounds{ 1078, 19, 80, 80 };
    const juce::Rectangle<int> aboutHotspotBounds{ 13, 67, 113, 113 };
    constexpr int versionLabelInsetRight = 140; // px from the editor's right edge to the label's left edge
    constexpr int versionLabelTop = 15;         // px

    // Zero as the framework's approximatelyEqual takes it against 0: within the smallest normal value.
    template <typename Value>
    bool isZeroLevel (Value value)
    {
        return std::abs (value) <= std::numeric_limits<Value>::min();
    }
} // namespace

ZLT4Editor::ZLT4Editor (BaseProcessor& processorToUse) : BaseEditor (processorToUse)
{
    addToggle (new Toggle ("Switch_png", eqInSwitchBounds), ParameterIndex::eqIn);

    for (const auto& placement : bandKnobs)
        addKnob (makeKnob (placement), placement.index);

    powerKnob = makeKnob (levelKnob);
    powerKnob->onDragEnd = [this] { powerKnobDragEnded(); };
    addKnob (powerKnob, levelKnob.index);

    powerButton = std::make_unique<Toggle> ("Power_png", powerButtonBounds);
    addAndMakeVisible (*powerButton);
    powerButton->onClick = [this] { powerButtonClicked(); };

    // No initial update: the button shows off until "Pow" next changes.
    powerAttachment = std::make_unique<juce::ParameterAttachment> (
        *processor.parameters.getParameter (processor.parameterIds[ParameterIndex::pow]),
        [this] (float value) { powerParameterChanged (value); }, nullptr);

    aboutHotspot.setBounds (aboutHotspotBounds);
    about.versionLabel.setTopLeftPosition (editorWidth - versionLabelInsetRight, versionLabelTop);

    menu.loadSettings();
}

ZLT4Editor::~ZLT4Editor() = default;

void ZLT4Editor::powerParameterChanged (float value)
{
    powerButton->setToggleState (isZeroLevel (value), juce::dontSendNotification);
}

void ZLT4Editor::powerButtonClicked()
{
    if (powerButton->getToggleState())
    {
        lastPowerLevel = processor.parameters.getParameter (processor.parameterIds[ParameterIndex::pow])->getValue();
        powerAttachment->setValueAsCompleteGesture (0.0f);
    }
    else
    {
        powerAttachment->setValueAsCompleteGesture (lastPowerLevel);
    }
}

void ZLT4Editor::powerKnobDragEnded()
{
    // A level dragged down to 0 is never the one to restore.
    if (isZeroLevel (powerKnob->getValue()))
        lastPowerLevel = defaultPowerLevel;
}

} // namespace QVO
