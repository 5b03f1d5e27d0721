#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVO
{
/** The About panel: the About artwork with the version label over it.

    It sits behind the editor's artwork until brought to the front; any
    mouse-up on it sends it behind again. The product editor places the
    version label.
*/
class About : public juce::Component
{
public:
    About();

    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    /** Shows versionText in the embedded typeface at height 14; as wide as
        the text needs at height 16. */
    juce::Label versionLabel;

private:
    juce::ImageComponent artwork;
    juce::String versionText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (About)
};

} // namespace QVO
