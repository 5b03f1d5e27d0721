#include "ZLT4Editor.h"

#include "editor/PanelLayout.h"
#include "processor/ZLT4Processor.h"

#include <cmath>
#include <limits>

namespace QVO
{
namespace
{
    // The band knobs in creation order, with the parameters they are bound to.
    struct KnobBinding
    {
        int index; // ParameterIndex
        const PanelLayout::Knob& place;
    };

    const KnobBinding bandKnobs[] {
        { ParameterIndex::lowFreq, PanelLayout::lowFreq }, { ParameterIndex::lowBoost, PanelLayout::lowBoost },
        { ParameterIndex::midFreq, PanelLayout::midFreq }, { ParameterIndex::midCut, PanelLayout::midCut },
        { ParameterIndex::hiFreq, PanelLayout::hiFreq },   { ParameterIndex::hiBoost, PanelLayout::hiBoost },
    };

    juce::Rectangle<int> boundsOf (const PanelLayout::Place& place)
    {
        return { place.x, place.y, place.width, place.height };
    }

    /** A knob of the layout, whose circular mode follows the pointer over
        the arc of its frames rather than the framework's default one. */
    Knob* makeKnob (const PanelLayout::Knob& place)
    {
        auto* knob = new Knob (place.filmStrip, place.numStops, { place.centreX, place.centreY, place.size, place.size });

        // The framework takes the same angles, as radians from 0 to 4 pi with the start below the end.
        constexpr float fullTurn = 360.0f;
        knob->setRotaryParameters (juce::degreesToRadians (fullTurn + static_cast<float> (place.firstAngle)),
                                   juce::degreesToRadians (fullTurn + static_cast<float> (place.lastAngle)), true);
        return knob;
    }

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
    addToggle (new Toggle ("Switch_png", boundsOf (PanelLayout::eqInSwitch)), ParameterIndex::eqIn);

    for (const auto& binding : bandKnobs)
        addKnob (makeKnob (binding.place), binding.index);

    powerKnob = makeKnob (PanelLayout::level);
    powerKnob->onDragEnd = [this] { powerKnobDragEnded(); };
    addKnob (powerKnob, ParameterIndex::pow);

    powerButton = std::make_unique<Toggle> ("Power_png", boundsOf (PanelLayout::powerButton));
    addAndMakeVisible (*powerButton);
    powerButton->onClick = [this] { powerButtonClicked(); };

    // No initial update: the button shows off until "Pow" next changes.
    powerAttachment = std::make_unique<juce::ParameterAttachment> (
        *processor.parameters.getParameter (processor.parameterIds[ParameterIndex::pow]),
        [this] (float value) { powerParameterChanged (value); }, nullptr);

    // Over the badge on this artwork, in place of the base's default.
    aboutHotspot.setBounds (boundsOf (PanelLayout::aboutHotspot));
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
