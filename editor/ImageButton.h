#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace QVO
{
/** A push button drawn from a vertical film strip: the first frame normally,
    the second while pressed. Message thread only. */
class ImageButton : public juce::Button
{
public:
    /** Named "ImageButton"; takes the bounds, then the image as a strip of one frame. */
    ImageButton (juce::Image image, juce::Rectangle<int> bounds);
    ~ImageButton() override;

    /** Shows newImage as a strip of newNumFrames frames (at least 1); a null
        image gives a zero frame size and draws nothing. */
    void setFilmStrip (juce::Image newImage, int newNumFrames);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    const std::array<int, 2> frameIndices { 0, 1 }; // frame when not pressed, frame when pressed
    juce::Image image;
    int numFrames = 1;
    int frameWidth = 0;  // px
    int frameHeight = 0; // px

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ImageButton)
};

} // namespace QVO
