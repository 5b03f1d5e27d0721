#pragma once

#include "editor/About.h"
#include "editor/EngineDisplays.h"
#include "editor/ImageButton.h"
#include "editor/Knob.h"
#include "editor/Menu.h"
#include "editor/PresetManager.h"
#include "editor/Toggle.h"
#include "editor/TransparentButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace QVO
{
class BaseProcessor;

/** The in-house editor base: the background artwork, the black bar below it
    with the banner link and the settings button, the About hotspot and
    panel, the settings menu, a hidden preset selector, and the registries of
    the product's controls with their parameter attachments.

    The window's size comes from the background image (half its pixels, plus
    the bar) and never changes. Created only by a product editor, on the
    message thread; it never outlives its processor.
*/
class BaseEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    explicit BaseEditor (BaseProcessor& processorToUse);
    ~BaseEditor() override;

    /** A right-button release on the artwork or the bar opens the settings menu. */
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    /** Puts the editor back to its fixed size at the origin and lays out the frame. */
    void resized() override;

    /** The host's number of the parameter whose ID is the component's ID, or -1. */
    int getControlParameterIndex (juce::Component& component) override;

    /** Registers `knob` (ownership passes to the registry), gives it the ID
        of own parameter `index` and binds it to that parameter, if any. */
    void addKnob (Knob* knob, int index);

    /** The same for a switch bound to a parameter. */
    void addToggle (Toggle* toggle, int index);

    BaseProcessor& processor;
    const int footerHeight = 29; // px: the black bar below the artwork
    Menu menu;
    int editorWidth = 0;
    int editorHeight = 0;

    juce::ImageComponent background;
    ImageButton settingsButton;
    TransparentButton aboutHotspot;
    ImageButton bannerButton;
    PresetManager presetManager;
    About about;

    // Control registries: entry i of an attachment list binds entry i of the
    // control list declared before it, and is destroyed before its control.
    juce::OwnedArray<Knob> knobs;
    juce::OwnedArray<juce::SliderParameterAttachment> knobAttachments;
    juce::OwnedArray<Toggle> toggles;
    juce::OwnedArray<juce::ButtonParameterAttachment> toggleAttachments;
    juce::HashMap<int, ValueDisplay*> valueDisplays;
    juce::OwnedArray<juce::Slider> choiceKnobs;
    juce::OwnedArray<juce::SliderParameterAttachment> choiceKnobAttachments;
    juce::HashMap<int, Indicator*> indicators;

private:
    /** Polls the engine's display values into valueDisplays and indicators;
        this product never starts the timer. */
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BaseEditor)
};

} // namespace QVO
