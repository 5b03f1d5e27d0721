#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVO
{
/** A button that draws nothing: a clickable area over the artwork beneath it.
    Clicks reach onClick as on any button. Message thread only. */
class TransparentButton : public juce::Button
{
public:
    explicit TransparentButton (const juce::String& buttonName);

protected:
    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TransparentButton)
};

} // namespace QVO
