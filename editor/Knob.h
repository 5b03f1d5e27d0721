#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace QVO
{
/** A rotary slider drawn from a vertical film strip of ProductResources: it
    shows the frame that matches its value, scaled to the size it was built
    with. Optional extras: right-button callables, a step table for dragged
    values, a caption, a column of a multi-column strip and an owned
    look-and-feel. Message thread only. */
class Knob : public juce::Slider
{
public:
    /** Loads the strip imageName (numFrames rows, at least 1) from
        ProductResources; centreBounds gives the centre as x, y and the size as
        width, height. An unknown name gives a knob that draws nothing. */
    Knob (const juce::String& imageName, int numFrames, juce::Rectangle<int> centreBounds);
    ~Knob() override;

    /** Called with a right-button press or release, before the slider's own handling. */
    std::function<void (const juce::MouseEvent&)> onRightMouseDown;
    std::function<void (const juce::MouseEvent&)> onRightMouseUp;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** Stepped: a dragged value x becomes values[i] for the first threshold i
        with x <= thresholds[i] (0.0 when values has no element i), or 1.0
        above every threshold, for no thresholds or for a NaN. */
    double snapValue (double attemptedValue, juce::Slider::DragMode dragMode) override;

    void setStepped (bool shouldSnapToSteps);
    void setStepTable (std::vector<double> values, std::vector<double> ascendingThresholds);

    /** Draws text over the knob, centred in the knob's size moved to topLeft. */
    void setCaption (const juce::String& newText, const juce::Font& font, juce::Colour colour, juce::Point<int> topLeft);

    /** Takes frames from column newColumn of a strip of newNumColumns (at least 1) columns. */
    void setFilmStripColumn (int newNumColumns, int newColumn);

    /** Uses and owns the look-and-feel (or none for nullptr) from now on. */
    void setOwnedLookAndFeel (std::unique_ptr<juce::LookAndFeel> newLookAndFeel);

private:
    juce::Rectangle<int> drawBounds;
    bool stepped = false;
    std::vector<double> stepValues;
    std::vector<double> stepThresholds;
    juce::Image image;
    int numFrames;
    int frameWidth = 0;  // px
    int frameHeight = 0; // px
    int numColumns = 1;
    int column = 0;
    std::unique_ptr<juce::LookAndFeel> ownedLookAndFeel;
    juce::String text;
    juce::Font textFont; // a copy: a caption never outlives its font
    juce::Colour textColour;
    int textX = 0; // px
    int textY = 0; // px

    void updateFrameSize();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};

} // namespace QVO
