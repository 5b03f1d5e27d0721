#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace QVO
{
/** A two-state switch drawn from a two-frame vertical film strip of
    ProductResources: the top frame when on, the bottom one when off (the other
    way round with inverted frames). Hover and press do not change the
    picture. Message thread only. */
class Toggle : public juce::ToggleButton
{
public:
    /** Loads the strip imageName from ProductResources; an unknown name gives
        a switch that draws nothing but still clicks. */
    Toggle (const juce::String& imageName, juce::Rectangle<int> bounds);
    ~Toggle() override;

    /** Called on a double click, before the button's own press handling. */
    std::function<void (const juce::MouseEvent&)> onDoubleClick;

    /** A double click counts as a further press, not as the framework's double click. */
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    /** When set, on shows the bottom frame and off the top one. */
    void setInvertFrames (bool shouldInvertFrames);

    /** Takes frames from column newColumn, each frame as wide as the whole strip. */
    void setFilmStripColumn (int newColumn);

private:
    bool invertFrames = false;
    juce::Image image;
    int frameWidth = 0;  // px
    int frameHeight = 0; // px
    int column = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Toggle)
};

} // namespace QVO
