/*
 * Overrides the pure virtual paintButton with an empty body, leaving clicks to juce::Button.
 */
#include "TransparentButton.h"

namespace QVO
{
TransparentButton::TransparentButton (const juce::String& buttonName) : juce::Button (buttonName) {}

void TransparentButton::paintButton (juce::Graphics&, bool, bool) {}

} // namespace QVO
