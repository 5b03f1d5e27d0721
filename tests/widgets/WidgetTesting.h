#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zlt4test
{
/** The component painted alone into a transparent image of its size. */
juce::Image render (juce::Component& component);

/** What drawImage makes of the strip's source rectangle in a transparent
    image of the given size: the picture a widget should show. */
juce::Image drawnFrame (const juce::Image& strip, int width, int height, juce::Rectangle<int> source);

/** The number of pixels in which two images of one size differ. */
int countDifferentPixels (const juce::Image& a, const juce::Image& b);

/** True when every pixel is fully transparent. */
bool isBlank (const juce::Image& image);

/** A strip of a resource set as the widgets get it, from the image cache. */
juce::Image productImage (const char* name);
juce::Image commonImage (const char* name);

/** A press, release or click of the main mouse source at the component's centre. */
juce::MouseEvent mouseEvent (juce::Component& component, juce::ModifierKeys buttons, int numberOfClicks = 1);

/** A press and release with the given buttons, handed straight to the component. */
void click (juce::Component& component, juce::ModifierKeys buttons);

} // namespace zlt4test
