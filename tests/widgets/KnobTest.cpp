/*
 * Exercises a rotary knob that paints one frame of a vertical film strip. The drawing tests build
 * a knob from a strip name, a frame count and a centre with a size, set a range and value, render
 * it off screen, and compare the pixels with the same strip rows drawn directly. Because the
 * expected picture comes from the strip resource itself, redrawn artwork needs no new reference
 * images. The remaining tests cover placement, the snapping table, the right-button callables and
 * the ownership of a look-and-feel.
 */
#include "WidgetTesting.h"

#include "editor/Knob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{
using zlt4test::render;

TEST (Knob, BoundsAreCentredOnTheGivenPoint)
{
    // The first two numbers are the centre, not the corner: 272 - 110 / 2 = 217 and 120 - 110 / 2
    // = 65.
    EXPECT_EQ (QVO::Knob ("Knob_png", 101, { 272, 120, 110, 110 }).getBounds(), juce::Rectangle<int> (217, 65, 110, 110));
    // An odd size pins the rounding: half of 5 counts as 2, so the corner lands on 10 - 2 = 8.
    EXPECT_EQ (QVO::Knob ("Knob_png", 101, { 10, 10, 5, 5 }).getBounds(), juce::Rectangle<int> (8, 8, 5, 5));
    EXPECT_EQ (QVO::Knob ("PowerKnob_png", 101, { 1117, 148, 100, 100 }).getBounds(), juce::Rectangle<int> (1067, 98, 100, 100));
}

TEST (Knob, IsARotaryDragSliderWithoutTextBox)
{
    QVO::Knob knob ("Knob_png", 101, { 50, 50, 100, 100 });
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
    // The strip name must not leak into the component's name.
    EXPECT_TRUE (knob.getName().isEmpty());
}

// One row of the frame table. The frame count has to match the real strip, because the test
// divides the strip's height by it to find the rows of a frame.
struct FrameCase
{
    const char* strip;
    int numFrames;
    int size;       // px, the knob's width and height
    double maximum; // range from 0
    double value;
    int frame; // expected frame
};

// The frame truncates (n - 1) / (hi - lo) * (v - lo): the float 0.29 is
// 0.28999999165..., so a 101-frame knob shows frame 28 for it.
const FrameCase frameCases[] = {
    { "SteppedKnobA_png", 5, 110, 4.0, 2.0, 2 },     { "SteppedKnobA_png", 5, 110, 4.0, 3.0, 3 },
    { "SteppedKnobB_png", 11, 110, 10.0, 10.0, 10 }, { "Knob_png", 101, 110, 1.0, static_cast<double> (0.29f), 28 },
    { "Knob_png", 101, 110, 1.0, 0.5, 50 },          { "Knob_png", 101, 110, 1.0, 1.0, 100 },
    { "PowerKnob_png", 101, 100, 1.0, 0.0, 0 },
};

TEST (Knob, DrawsTheFrameOfItsValueScaledToItsSize)
{
    for (const auto& c : frameCases)
    {
        // All rows run in one test body, so the trace tells which strip and value failed.
        SCOPED_TRACE (std::string (c.strip) + " at " + std::to_string (c.value));
        QVO::Knob knob (c.strip, c.numFrames, { 200, 200, c.size, c.size });
        // The range goes in before the value, since setValue limits what it is given to the range
        // in force at that moment.
        knob.setRange (0.0, c.maximum);
        knob.setValue (c.value, juce::dontSendNotification);

        const auto strip = zlt4test::productImage (c.strip);
        // Frames are stacked top to bottom, so frame k starts at row k * frameHeight; with 240 px
        // frames, frame 2 covers rows 480 to 719.
        const auto frameHeight = strip.getHeight() / c.numFrames;
        const auto frameRows = [&] (int frame)
        { return juce::Rectangle<int> (0, frame * frameHeight, strip.getWidth(), frameHeight); };

        const auto shown = render (knob);
        EXPECT_EQ (zlt4test::countDifferentPixels (shown, zlt4test::drawnFrame (strip, c.size, c.size, frameRows (c.frame))), 0);

        // Equality alone would also pass if adjacent frames looked alike, so the picture must
        // differ from a neighbour too. Frame 0 has no predecessor and is compared with frame 1.
        const auto neighbour = c.frame > 0 ? c.frame - 1 : c.frame + 1;
        EXPECT_GT (zlt4test::countDifferentPixels (shown, zlt4test::drawnFrame (strip, c.size, c.size, frameRows (neighbour))),
                   0);
    }
}

// The slider keeps a value outside its range when it comes through its value
// object while the knob already shows the nearest end (the framework then
// rewrites nothing). Beyond the strip nothing is drawn, at either end and
// however far out; a value that is not a number draws the first frame.
TEST (Knob, ValueOutsideItsRangeDrawsNothing)
{
    const auto strip = zlt4test::productImage ("Knob_png");
    const auto firstFrame = zlt4test::drawnFrame (strip, 110, 110, { 0, 0, strip.getWidth(), strip.getHeight() / 101 });

    // Each pair holds the end the knob shows first, then the value pushed past that same end.
    for (const auto& [end, outside] :
         { std::pair { 1.0, 1.5 }, std::pair { 1.0, 1.0e300 }, std::pair { 0.0, -0.5 }, std::pair { 0.0, -1.0e300 } })
    {
        QVO::Knob knob ("Knob_png", 101, { 200, 200, 110, 110 });
        knob.setRange (0.0, 1.0);
        knob.setValue (end, juce::dontSendNotification);
        knob.getValueObject() = outside;
        // Guards the premise: had the slider pulled the value back into range, the blank check
        // below would test something else. By the frame formula 1.5 asks for frame 150 and -0.5
        // for frame -50, both off a 101-frame strip, while 1.0e300 gives a number no int can hold.
        ASSERT_EQ (knob.getValue(), outside);
        EXPECT_TRUE (zlt4test::isBlank (render (knob))) << outside;
    }

    QVO::Knob knob ("Knob_png", 101, { 200, 200, 110, 110 });
    knob.setRange (0.0, 1.0);
    knob.setValue (0.0, juce::dontSendNotification);
    knob.getValueObject() = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so the check needs isnan instead of an equality.
    ASSERT_TRUE (std::isnan (knob.getValue()));
    EXPECT_EQ (zlt4test::countDifferentPixels (render (knob), firstFrame), 0);
}

TEST (Knob, DrawsAtItsConstructionSizeWhateverItsBounds)
{
    QVO::Knob knob ("SteppedKnobA_png", 5, { 100, 100, 110, 110 });
    knob.setRange (0.0, 4.0, 1.0);
    knob.setValue (1.0, juce::dontSendNotification);
    // Resizing after construction must neither stretch nor move the frame, which stays 110 by 110
    // in the top left corner.
    knob.setSize (200, 150);

    const auto strip = zlt4test::productImage ("SteppedKnobA_png");
    juce::Image expected (juce::Image::ARGB, 200, 150, true);
    // Value 1 of 0 to 4 on five frames is frame 1, whose rows start at 240. The temporary Graphics
    // ends with this statement, so the drawing is finished before the comparison.
    juce::Graphics (expected).drawImage (strip, 0, 0, 110, 110, 0, 240, 240, 240);
    const auto shown = render (knob);

    EXPECT_EQ (zlt4test::countDifferentPixels (shown, expected), 0);
    // These two checks hold without the expected picture: right of and below the frame nothing is
    // painted. They start at 112, two pixels clear of the 110 px edge.
    EXPECT_TRUE (zlt4test::isBlank (shown.getClippedImage ({ 112, 0, 88, 150 }).createCopy()));
    EXPECT_TRUE (zlt4test::isBlank (shown.getClippedImage ({ 0, 112, 200, 38 }).createCopy()));
}

TEST (Knob, UnknownStripDrawsNothingButKeepsWorking)
{
    // Only the lower-case k differs from the real strip name, so the test also pins that names are
    // matched by case.
    QVO::Knob knob ("knob_png", 101, { 272, 120, 110, 110 });
    knob.setRange (0.0, 1.0);
    // The value lies inside the range, so the blank picture can only come from the missing strip
    // and not from a frame beyond its end.
    knob.setValue (0.7);

    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (217, 65, 110, 110));
    EXPECT_DOUBLE_EQ (knob.getValue(), 0.7);
    EXPECT_TRUE (zlt4test::isBlank (render (knob)));
}

TEST (Knob, CaptionIsDrawnOverTheFrame)
{
    QVO::Knob knob ("Knob_png", 101, { 55, 55, 110, 110 });
    knob.setRange (0.0, 1.0);
    // Rendered before the caption is set; value and size stay the same, so the caption accounts
    // for whatever differs later.
    const auto plain = render (knob);

    knob.setCaption ("10", juce::Font (30.0f, juce::Font::bold), juce::Colours::red, { 0, 0 });
    const auto captioned = render (knob);
    // Only a lower bound, because the exact number of changed pixels depends on the font that
    // draws the figures.
    EXPECT_GT (zlt4test::countDifferentPixels (plain, captioned), 20);
    EXPECT_EQ (captioned.getPixelAt (0, 0), plain.getPixelAt (0, 0));
}

// One snapping attempt. In the expected results thresholds[i] is the inclusive upper limit of
// values[i]: 0.25 still gives 0.0, 0.5 gives 0.5, and 0.9, past the last threshold, gives 1.0. NaN
// is below no threshold and ends at 1.0 as well. A threshold without a matching value gives 0.0,
// and without stepping the attempt comes back unchanged.
struct SnapCase
{
    bool stepped;
    std::vector<double> values;
    std::vector<double> thresholds;
    double attempted;
    double expected;
};

TEST (Knob, SnapValueFollowsTheStepTable)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const SnapCase cases[] = {
        { false, {}, {}, 0.37, 0.37 },
        { false, { 0.0, 0.5 }, { 0.25, 0.75 }, 0.1, 0.1 },
        { true, { 0.0, 0.5 }, { 0.25, 0.75 }, 0.1, 0.0 },
        { true, { 0.0, 0.5 }, { 0.25, 0.75 }, 0.25, 0.0 },
        { true, { 0.0, 0.5 }, { 0.25, 0.75 }, 0.5, 0.5 },
        { true, { 0.0, 0.5 }, { 0.25, 0.75 }, 0.9, 1.0 },
        { true, { 0.0, 0.5 }, { 0.25, 0.75 }, nan, 1.0 },
        { true, { 0.0 }, { 0.25, 0.75 }, 0.5, 0.0 },
        { true, { 0.3 }, {}, 0.1, 1.0 },
    };

    for (const auto& c : cases)
    {
        QVO::Knob knob ("Knob_png", 101, { 0, 0, 10, 10 });
        knob.setStepped (c.stepped);
        knob.setStepTable (c.values, c.thresholds);
        EXPECT_DOUBLE_EQ (knob.snapValue (c.attempted, juce::Slider::absoluteDrag), c.expected)
            << "stepped " << c.stepped << ", attempted " << c.attempted;
    }
}

// The right-button callables run once, before the slider's own handling,
// which still starts and ends its drag.
TEST (Knob, RightButtonCallsItsCallablesThenTheSliderHandling)
{
    QVO::Knob knob ("Knob_png", 101, { 55, 55, 110, 110 });
    knob.setRange (0.0, 1.0);
    knob.setVisible (true);

    // All four callables append to one list, so its contents prove the order between the knob's
    // own callables and the slider's, not just that each ran.
    std::vector<std::string> calls;
    knob.onRightMouseDown = [&] (const juce::MouseEvent&) { calls.push_back ("right down"); };
    knob.onRightMouseUp = [&] (const juce::MouseEvent&) { calls.push_back ("right up"); };
    knob.onDragStart = [&] { calls.push_back ("drag start"); };
    knob.onDragEnd = [&] { calls.push_back ("drag end"); };

    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    knob.mouseDown (zlt4test::mouseEvent (knob, right));
    knob.mouseUp (zlt4test::mouseEvent (knob, right));
    EXPECT_EQ (calls, (std::vector<std::string> { "right down", "drag start", "right up", "drag end" }));

    // Emptied so that the left-button run is judged alone: it must start and end a drag without
    // touching the right-button callables.
    calls.clear();
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    knob.mouseDown (zlt4test::mouseEvent (knob, left));
    knob.mouseUp (zlt4test::mouseEvent (knob, left));
    EXPECT_EQ (calls, (std::vector<std::string> { "drag start", "drag end" }));
}

TEST (Knob, DeletesItsOwnedLookAndFeelSafely)
{
    auto knob = std::make_unique<QVO::Knob> ("Knob_png", 101, juce::Rectangle<int> (0, 0, 10, 10));
    auto lookAndFeel = std::make_unique<juce::LookAndFeel_V4>();
    // The move below empties the unique_ptr, so the address is kept for the comparison; the knob
    // owns the object from then on.
    auto* raw = lookAndFeel.get();
    knob->setOwnedLookAndFeel (std::move (lookAndFeel));

    EXPECT_EQ (&knob->getLookAndFeel(), raw);
    // Brings the destruction of knob and look-and-feel inside the test. In debug builds JUCE
    // asserts when a look-and-feel is deleted while a component still refers to it, so the order
    // of teardown matters.
    knob.reset();
}

} // namespace
