#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVO
{
/** A component that shows a value the engine produces; the editor base's
    timer hands it the engine's display value for its parameter index. */
class ValueDisplay : public juce::Component
{
public:
    virtual void setDisplayValue (double value) = 0;
};

/** A component lit while the engine's display value for its parameter index
    is at least 1; the editor base's timer switches `lit` and repaints it. */
class Indicator : public juce::Component
{
public:
    bool lit = false;
};

} // namespace QVO
