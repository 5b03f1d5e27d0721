/*
 * Checks two button classes by rendering them and comparing pixels. For the image button, the
 * expected pictures are drawn from the same strip at the button's size, then compared with its
 * rendering in each state. The transparent button must stay blank in the normal, hovered and
 * pressed states and still report a click.
 */
#include "WidgetTesting.h"

#include "editor/ImageButton.h"
#include "editor/TransparentButton.h"

#include <gtest/gtest.h>

namespace
{
using zlt4test::render;

TEST (ImageButton, ShowsTheFirstFrameIdleOrHoveredAndTheSecondWhileDown)
{
    for (auto [name, width] : { std::pair { "banner_png", 342 }, std::pair { "settings_png", 46 } })
    {
        SCOPED_TRACE (name);
        const auto strip = zlt4test::commonImage (name);
        // The button is half the size of a frame, 342 by 54 shown at 171 by 27, so scaling is part
        // of the comparison.
        QVO::ImageButton button ({}, { 2, 242, width / 2, 27 });
        button.setFilmStrip (strip, 2);

        EXPECT_EQ (button.getName(), "ImageButton");
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (2, 242, width / 2, 27));

        const auto idle = zlt4test::drawnFrame (strip, width / 2, 27, { 0, 0, width, 54 });
        const auto pressed = zlt4test::drawnFrame (strip, width / 2, 27, { 0, 54, width, 54 });
        // If both frames looked alike, the checks below could not tell which one the button shows.
        ASSERT_GT (zlt4test::countDifferentPixels (idle, pressed), 0);

        EXPECT_EQ (zlt4test::countDifferentPixels (render (button), idle), 0);
        button.setState (juce::Button::buttonOver);
        EXPECT_EQ (zlt4test::countDifferentPixels (render (button), idle), 0);
        button.setState (juce::Button::buttonDown);
        EXPECT_EQ (zlt4test::countDifferentPixels (render (button), pressed), 0);
    }
}

TEST (ImageButton, NullOrSingleFrameStripDrawsNothingWhenItHasNoFrame)
{
    QVO::ImageButton empty ({}, { 0, 0, 23, 27 });
    EXPECT_TRUE (zlt4test::isBlank (render (empty)));

    // Built from an image alone, the strip has one frame: nothing to show while down.
    QVO::ImageButton single (zlt4test::commonImage ("settings_png"), { 0, 0, 23, 54 });
    EXPECT_FALSE (zlt4test::isBlank (render (single)));
    single.setState (juce::Button::buttonDown);
    EXPECT_TRUE (zlt4test::isBlank (render (single)));
}

TEST (TransparentButton, PaintsNothingAndStillClicks)
{
    QVO::TransparentButton button ("TransparentButton");
    button.setBounds (13, 67, 113, 113);
    button.setVisible (true);
    EXPECT_EQ (button.getName(), "TransparentButton");

    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    for (auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        button.setState (state);
        EXPECT_TRUE (zlt4test::isBlank (render (button)));
    }

    // The loop leaves the button down, so it is put back to normal before the click.
    button.setState (juce::Button::buttonNormal);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    zlt4test::click (button, left);
    EXPECT_EQ (clicks, 1);
}

} // namespace
