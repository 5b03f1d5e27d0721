/*
 * Exercises a two-state button that paints the upper or lower half of a film strip. The drawing
 * tests compare rendered pixels with strip rows drawn directly, and the mouse tests hand events
 * straight to the button and count what its callables see.
 */
#include "WidgetTesting.h"

#include "editor/Toggle.h"

#include <gtest/gtest.h>

namespace
{
using zlt4test::render;

// One state and the half it should show; topFrame is true exactly when on and inverted differ.
struct ToggleCase
{
    bool on;
    bool inverted;
    bool topFrame;
};

TEST (Toggle, OnShowsTheTopFrameOffTheBottomOneUnlessInverted)
{
    const ToggleCase cases[] = {
        { true, false, true },
        { false, false, false },
        { true, true, false },
        { false, true, true },
    };

    for (const auto* name : { "Switch_png", "Power_png" })
    {
        const auto strip = zlt4test::productImage (name);
        // The strip holds two 160 px frames, one above the other, shown here at half size.
        const auto top = zlt4test::drawnFrame (strip, 80, 80, { 0, 0, 160, 160 });
        const auto bottom = zlt4test::drawnFrame (strip, 80, 80, { 0, 160, 160, 160 });
        // If both halves looked alike, the comparisons below would pass whichever one was drawn.
        ASSERT_GT (zlt4test::countDifferentPixels (top, bottom), 0);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (name) + (c.on ? " on" : " off") + (c.inverted ? " inverted" : ""));
            QVO::Toggle toggle (name, { 1078, 19, 80, 80 });
            toggle.setInvertFrames (c.inverted);
            toggle.setToggleState (c.on, juce::dontSendNotification);

            EXPECT_EQ (zlt4test::countDifferentPixels (render (toggle), c.topFrame ? top : bottom), 0);

            // Holding the button down must not change the picture; the toggle state and the
            // inversion alone choose the frame.
            toggle.setState (juce::Button::buttonDown);
            EXPECT_EQ (zlt4test::countDifferentPixels (render (toggle), c.topFrame ? top : bottom), 0);
        }
    }
}

TEST (Toggle, KeepsItsBoundsAndAClickFlipsItBeforeOnClick)
{
    QVO::Toggle toggle ("Switch_png", { 126, 82, 80, 80 });
    toggle.setVisible (true);
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (126, 82, 80, 80));
    EXPECT_FALSE (toggle.getToggleState());

    int clicks = 0;
    toggle.onClick = [&]
    {
        ++clicks;
        // Read inside the callable, so it proves the state has already flipped when onClick runs,
        // not merely afterwards.
        EXPECT_TRUE (toggle.getToggleState());
    };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    zlt4test::click (toggle, left);
    EXPECT_EQ (clicks, 1);
}

// A double click calls its callable and then counts as one more press: the
// button is left down, its toggle state unchanged and no click sent.
TEST (Toggle, DoubleClickCallsItsCallableThenPressesTheButton)
{
    QVO::Toggle toggle ("Switch_png", { 0, 0, 80, 80 });
    toggle.setVisible (true);

    int doubleClicks = 0;
    int clicks = 0;
    toggle.onDoubleClick = [&] (const juce::MouseEvent& e)
    {
        ++doubleClicks;
        EXPECT_EQ (e.getNumberOfClicks(), 2);
    };
    toggle.onClick = [&] { ++clicks; };

    // Only the double-click handler is called, with no press or release around it, so the button's
    // state afterwards is that handler's own doing.
    toggle.mouseDoubleClick (zlt4test::mouseEvent (toggle, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 2));
    EXPECT_EQ (doubleClicks, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_TRUE (toggle.isDown());
    EXPECT_FALSE (toggle.getToggleState());
}

TEST (Toggle, UnknownStripDrawsNothing)
{
    // The lower-case s makes the name unknown, as names are matched by case.
    QVO::Toggle toggle ("switch_png", { 0, 0, 80, 80 });
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (zlt4test::isBlank (render (toggle)));
}

} // namespace
