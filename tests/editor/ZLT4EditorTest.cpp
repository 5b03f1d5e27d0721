// The product panel: its controls, their binding to the parameters in both
// directions, and the power button's logic.
#include "EditorTestSupport.h"
#include "editor/PanelLayout.h"
#include "tools/artwork/DialScales.h"

#include <thread>

namespace
{
using zlt4test::Mouse;

// Counts the change gestures the processor reports to the host.
struct GestureCounter : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    // Begin and end are counted apart and over all parameters, so a gesture left open shows as two
    // unequal counts.
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begun; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ended; }

    int begun = 0;
    int ended = 0;
};

class ZLT4EditorTest : public zlt4test::ProductEditorTest
{
protected:
    // Only the listener is set up here. Each test opens the editor itself, because some first set
    // parameters or settings that the editor must find when it opens.
    void setUpEditorTest() override { processor->addListener (&gestures); }

    void TearDown() override
    {
        // The listener is a member of the fixture and must be off the processor before either goes
        // away, so this runs ahead of the base class's teardown. The pointer may be null if the
        // setup did not get as far as a processor.
        if (processor != nullptr)
            processor->removeListener (&gestures);

        ProductEditorTest::TearDown();
    }

    // The ID must name an existing parameter: getParameter returns null for an unknown one, and
    // the result is dereferenced unchecked.
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor->parameters.getParameter (id); }

    // Finds a knob by its component ID, which is its parameter's ID. The editor must be open. An
    // unknown ID throws, which fails the calling test instead of handing back a null reference.
    QVO::Knob& knob (const juce::String& id)
    {
        for (auto* k : editor->knobs)
            if (k->getComponentID() == id)
                return *k;

        throw std::runtime_error ("no knob " + id.toStdString());
    }

    QVO::Toggle& eqInSwitch() { return *editor->toggles[0]; }
    QVO::Toggle& powerButton() { return *editor->powerButton; }

    GestureCounter gestures;
};

TEST_F (ZLT4EditorTest, ControlsSitWhereTheArtworkHasThem)
{
    openEditor();

    // Listed in the order of the editor's own array, since the loop below compares by index.
    const std::pair<const char*, juce::Rectangle<int>> knobs[] {
        { "LowFreq", { 217, 65, 110, 110 } }, { "LowBoost", { 359, 61, 110, 110 } }, { "MidFreq", { 509, 65, 110, 110 } },
        { "MidCut", { 655, 61, 110, 110 } },  { "HiFreq", { 800, 65, 110, 110 } },   { "HiBoost", { 951, 61, 110, 110 } },
        { "Pow", { 1067, 98, 100, 100 } },
    };

    ASSERT_EQ (editor->knobs.size(), 7);
    ASSERT_EQ (editor->knobAttachments.size(), 7);

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (editor->knobs[i]->getComponentID(), knobs[i].first);
        EXPECT_EQ (editor->knobs[i]->getBounds(), knobs[i].second) << knobs[i].first;
        EXPECT_NE (editor->knobAttachments[i], nullptr) << knobs[i].first;
    }

    // Not an eighth knob but a second pointer to the last one in the array.
    EXPECT_EQ (editor->powerKnob, editor->knobs[6]);

    ASSERT_EQ (editor->toggles.size(), 1);
    ASSERT_EQ (editor->toggleAttachments.size(), 1);
    EXPECT_NE (editor->toggleAttachments[0], nullptr);
    EXPECT_EQ (eqInSwitch().getComponentID(), "EQIn");
    EXPECT_EQ (eqInSwitch().getBounds(), juce::Rectangle<int> (126, 82, 80, 80));

    EXPECT_EQ (powerButton().getBounds(), juce::Rectangle<int> (1078, 19, 80, 80));
    // The power button is bound to no parameter: it has no ID, is not among the toggles and has no
    // attachment. It acts on the level through the editor instead.
    EXPECT_TRUE (powerButton().getComponentID().isEmpty());
    EXPECT_EQ (powerButton().getParentComponent(), editor.get());

    EXPECT_EQ (editor->valueDisplays.size(), 0);
    EXPECT_EQ (editor->choiceKnobs.size(), 0);
    EXPECT_EQ (editor->indicators.size(), 0);
}

// The artwork is drawn from the layout table: every control stands where its
// picture is, turns over the arc its frames are drawn on, and the table
// gives each knob the strip and frame count of its parameter's choices.
TEST_F (ZLT4EditorTest, ControlsFollowTheLayoutTheArtworkIsDrawnFrom)
{
    namespace Layout = QVO::PanelLayout;
    openEditor();

    for (const auto* place : Layout::knobs)
    {
        SCOPED_TRACE (place->parameterId);
        const auto& k = knob (place->parameterId);
        // For LowFreq, bounds of 217, 65 with a size of 110 put the centre at 272, 120.
        EXPECT_EQ (k.getBounds().getCentre(), juce::Point<int> (place->centreX, place->centreY));
        EXPECT_EQ (k.getWidth(), place->size);
        EXPECT_EQ (k.getHeight(), place->size);

        // One frame per choice, or 101 over a continuous range.
        const auto range = k.getMaximum() - k.getMinimum();
        // A range of 10 in steps of 1 has 11 stops, since both ends count. An interval of 0 marks
        // a continuous knob.
        EXPECT_EQ (place->numStops,
                   k.getInterval() > 0 ? static_cast<int> (range / k.getInterval()) + 1 : Layout::continuousFrames);

        const auto arc = k.getRotaryParameters();
        // The slider's arc lies one full turn above the layout's angles, so 360 degrees come off
        // before the two are compared.
        EXPECT_NEAR (juce::radiansToDegrees (arc.startAngleRadians) - 360.0f, place->angleOfFrame (0), 1.0e-3f);
        EXPECT_NEAR (juce::radiansToDegrees (arc.endAngleRadians) - 360.0f, place->angleOfFrame (place->numStops - 1), 1.0e-3f);
        // The knob must halt at the ends of its arc and not jump from maximum to minimum when the
        // pointer crosses the gap.
        EXPECT_TRUE (arc.stopAtEnd);
    }

    const auto boundsOf = [] (const Layout::Place& place)
    { return juce::Rectangle<int> (place.x, place.y, place.width, place.height); };
    EXPECT_EQ (eqInSwitch().getBounds(), boundsOf (Layout::eqInSwitch));
    EXPECT_EQ (powerButton().getBounds(), boundsOf (Layout::powerButton));
    EXPECT_EQ (editor->aboutHotspot.getBounds(), boundsOf (Layout::aboutHotspot));
}

TEST_F (ZLT4EditorTest, KnobsTakeTheirParameterRangesAndFollowHostChanges)
{
    openEditor();

    struct Case
    {
        const char* id;
        double maximum;   // the knob's range is 0 to this
        double atDefault; // the knob's value at the parameter's default
        float normalised; // set by the host
        double expected;  // the knob's value then
    };

    // The host's value is a fraction of the range: 0.75 of LowFreq's 0 to 4 puts the knob at 3.
    const Case cases[] {
        { "LowFreq", 4.0, 2.0, 0.75f, 3.0 }, { "LowBoost", 1.0, 0.0, 0.75f, 0.75 }, { "MidFreq", 10.0, 5.0, 1.0f, 10.0 },
        { "MidCut", 1.0, 0.0, 0.25f, 0.25 }, { "HiFreq", 4.0, 2.0, 0.0f, 0.0 },     { "HiBoost", 1.0, 0.0, 1.0f, 1.0 },
        { "Pow", 1.0, 0.5, 0.2f, 0.2 },
    };

    for (const auto& c : cases)
    {
        auto& k = knob (c.id);
        EXPECT_EQ (k.getMinimum(), 0.0) << c.id;
        EXPECT_EQ (k.getMaximum(), c.maximum) << c.id;
        EXPECT_DOUBLE_EQ (k.getValue(), c.atDefault) << c.id;

        parameter (c.id).setValueNotifyingHost (c.normalised);
        // 0.2f widens to about 0.200000003 as a double, so the comparison needs a tolerance.
        EXPECT_NEAR (k.getValue(), c.expected, 1.0e-6) << c.id;
    }
}

TEST_F (ZLT4EditorTest, ChangesFromAnotherThreadArriveOnTheMessageThread)
{
    openEditor();

    std::thread host (
        [this]
        {
            parameter ("LowBoost").setValueNotifyingHost (0.75f);
            parameter ("EQIn").setValueNotifyingHost (0.0f);
        });
    // After the join the parameters have their new values, but this thread has not run its message
    // loop since, so the controls must still show the old ones.
    host.join();

    EXPECT_EQ (knob ("LowBoost").getValue(), 0.0);
    EXPECT_TRUE (eqInSwitch().getToggleState());

    // Delivers the queued updates. A change made on the message thread itself needs no pumping,
    // which the other tests rely on.
    zlt4test::pumpMessages();
    EXPECT_DOUBLE_EQ (knob ("LowBoost").getValue(), 0.75);
    EXPECT_FALSE (eqInSwitch().getToggleState());
}

TEST_F (ZLT4EditorTest, DraggingAKnobChangesItsParameterInOneGesture)
{
    auto& mouse = showEditor();

    auto& lowBoost = knob ("LowBoost");
    // Mouse positions are local to the knob. Upward travel, a negative y, raises the value.
    const auto centre = lowBoost.getLocalBounds().getCentre();
    mouse.press (lowBoost, centre, Mouse::leftButton());
    mouse.moveTo (lowBoost, centre.translated (0, -50), Mouse::leftButton());
    // A second move in the same press, to show that the gesture spans press to release and is not
    // begun anew by each move.
    mouse.moveTo (lowBoost, centre.translated (0, -100), Mouse::leftButton());
    mouse.release (lowBoost, centre.translated (0, -100));

    // Linear mode at normal sensitivity: 215 px of travel cover the range.
    EXPECT_NEAR (parameter ("LowBoost").getValue(), 100.0 / 215.0, 0.01);
    // The drag gives about 0.465 and the tolerance of 0.01 allows for some 2 px.
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);
}

// In circular mode a press on the knob towards any mark of its scale sets
// that mark's value, to within half a frame, wherever the artwork prints it.
TEST_F (ZLT4EditorTest, CircularKnobsFollowThePointerToTheMarksOfTheirScales)
{
    // Written before the editor is created. The Rotary style checked for each knob below shows
    // that the setting took effect.
    writeSettings (R"({"knob_mode": "circular"})");
    auto& mouse = showEditor();

    struct Scale
    {
        const char* id;
        const QVO::Artwork::Dial& dial;
        int framesPerMark; // the artwork's ticks: every stop, every half step, every dB
    };

    const Scale scales[] {
        { "LowFreq", QVO::Artwork::lowFreqDial, 1 }, { "LowBoost", QVO::Artwork::lowBoostDial, 5 },
        { "MidFreq", QVO::Artwork::midFreqDial, 1 }, { "MidCut", QVO::Artwork::midCutDial, 5 },
        { "HiFreq", QVO::Artwork::hiFreqDial, 1 },   { "HiBoost", QVO::Artwork::hiBoostDial, 5 },
        { "Pow", QVO::Artwork::levelDial, 5 },
    };

    for (const auto& scale : scales)
    {
        auto& target = knob (scale.id);
        ASSERT_EQ (target.getSliderStyle(), juce::Slider::Rotary);
        // Frames count from 0, so 101 stops end at frame 100, and steps of 5 visit 21 marks with
        // both ends among them.
        const auto lastFrame = scale.dial.numStops - 1;
        const auto range = target.getMaximum() - target.getMinimum();

        for (int frame = 0; frame <= lastFrame; frame += scale.framesPerMark)
        {
            SCOPED_TRACE (juce::String (scale.id) + " frame " + juce::String (frame));

            // Just inside the knob's edge, on the line from its centre to the mark.
            const auto angle = juce::degreesToRadians (scale.dial.angleOfFrame (frame));
            // The dial's centre is in panel coordinates. getPointOnCircumference takes its angle
            // in radians, clockwise from the top.
            const auto centre = juce::Point<float> (scale.dial.centreX, scale.dial.centreY);
            // For a size of 110 the radius is 52. Rounding to whole pixels moves the point by at
            // most about 0.7 px, or some 0.8 degrees seen from the centre.
            const auto onKnob = centre.getPointOnCircumference (scale.dial.size / 2 - 3.0f, angle).roundToInt();
            // Turns the panel position into one local to the knob, which the mouse helper expects.
            const auto local = onKnob - target.getPosition();

            mouse.press (target, local, Mouse::leftButton());
            mouse.release (target, local);

            // For MidFreq, frame 3 of 10 over a range of 10 stands for 3, with 0.5 allowed either
            // way. For LowBoost, frame 25 of 100 stands for 0.25, give or take 0.005.
            const auto markValue = target.getMinimum() + range * frame / lastFrame;
            EXPECT_NEAR (target.getValue(), markValue, 0.5 * range / lastFrame);
        }
    }
}

TEST_F (ZLT4EditorTest, DoubleClickReturnsAKnobToItsDefault)
{
    // Moved off its default first, so that the double click has something to restore: normalised
    // 0.5 of 0 to 10, which is 5.
    parameter ("MidFreq").setValueNotifyingHost (0.0f);
    auto& mouse = showEditor();

    mouse.doubleClick (knob ("MidFreq"));
    EXPECT_DOUBLE_EQ (knob ("MidFreq").getValue(), 5.0);
    EXPECT_FLOAT_EQ (parameter ("MidFreq").getValue(), 0.5f);
}

TEST_F (ZLT4EditorTest, EqInSwitchFollowsAndSetsItsParameter)
{
    auto& mouse = showEditor();
    EXPECT_TRUE (eqInSwitch().getToggleState());

    mouse.leftClick (eqInSwitch());
    EXPECT_FALSE (eqInSwitch().getToggleState());
    EXPECT_EQ (parameter ("EQIn").getValue(), 0.0f);
    EXPECT_EQ (gestures.begun, 1);
    EXPECT_EQ (gestures.ended, 1);

    // The way back, from host to switch. It needs no pump because it happens on the message
    // thread.
    parameter ("EQIn").setValueNotifyingHost (1.0f);
    EXPECT_TRUE (eqInSwitch().getToggleState());
}

TEST_F (ZLT4EditorTest, PowerButtonSwitchesOffAndRestoresTheLevel)
{
    parameter ("Pow").setValueNotifyingHost (0.7f);
    auto& mouse = showEditor();
    // The toggle state is inverted against what one may expect: false means on, true means
    // switched off.
    EXPECT_FALSE (powerButton().getToggleState());
    // The remembered level starts at 0.5 whatever the parameter holds at opening. The 0.7 is taken
    // over only when the button switches off.
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.5f);

    mouse.leftClick (powerButton());
    EXPECT_TRUE (powerButton().getToggleState());
    EXPECT_EQ (parameter ("Pow").getValue(), 0.0f);
    EXPECT_EQ (knob ("Pow").getValue(), 0.0);
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.7f);

    mouse.leftClick (powerButton());
    EXPECT_FALSE (powerButton().getToggleState());
    EXPECT_FLOAT_EQ (parameter ("Pow").getValue(), 0.7f);
    // Each click changes the level in one complete gesture, first 0.7 to 0 and then back.
    EXPECT_EQ (gestures.begun, 2);
    EXPECT_EQ (gestures.ended, 2);
}

TEST_F (ZLT4EditorTest, PowerButtonOpensOffEvenAtLevelZeroAndSendsNoGestureThere)
{
    parameter ("Pow").setValueNotifyingHost (0.0f);
    auto& mouse = showEditor();
    // The button reacts to changes of the level, not to its value at opening, so it starts as on
    // although the level is 0.
    EXPECT_FALSE (powerButton().getToggleState());

    mouse.leftClick (powerButton());
    EXPECT_TRUE (powerButton().getToggleState());
    // Switching off remembers the level as it is, here 0, so the second click restores 0 and the
    // parameter never moves.
    EXPECT_EQ (editor->lastPowerLevel, 0.0f);
    EXPECT_EQ (parameter ("Pow").getValue(), 0.0f);

    mouse.leftClick (powerButton());
    EXPECT_FALSE (powerButton().getToggleState());
    EXPECT_EQ (parameter ("Pow").getValue(), 0.0f);
    // With no change of value there is nothing to report, unlike the two gestures for two clicks
    // at level 0.7.
    EXPECT_EQ (gestures.begun, 0);
}

TEST_F (ZLT4EditorTest, LevelDraggedToZeroIsNeverTheLevelToRestore)
{
    auto& mouse = showEditor();
    auto& level = knob ("Pow");
    const auto centre = level.getLocalBounds().getCentre();

    // A drag that ends above zero changes nothing of the power logic.
    editor->lastPowerLevel = 0.25f;
    mouse.press (level, centre, Mouse::leftButton());
    // 20 px up is 20/215 of the range, which takes the level from 0.5 to about 0.59.
    mouse.moveTo (level, centre.translated (0, -20), Mouse::leftButton());
    mouse.release (level, centre.translated (0, -20));
    EXPECT_FALSE (powerButton().getToggleState());
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.25f);

    mouse.press (level, centre, Mouse::leftButton());
    // 300 px down is more than the 215 px of the full range, so the level is sure to stop at 0.
    mouse.moveTo (level, centre.translated (0, 300), Mouse::leftButton());
    EXPECT_EQ (parameter ("Pow").getValue(), 0.0f);
    EXPECT_TRUE (powerButton().getToggleState());
    // While the mouse is still down the button already shows off, but the remembered level is not
    // touched until the release.
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.25f);

    mouse.release (level, centre.translated (0, 300));
    // Releasing at zero sets the level to restore to 0.5. That is neither the 0.25 remembered
    // before nor the roughly 0.59 at which the drag began.
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.5f);

    mouse.leftClick (powerButton());
    EXPECT_FALSE (powerButton().getToggleState());
    EXPECT_FLOAT_EQ (parameter ("Pow").getValue(), 0.5f);
}

TEST_F (ZLT4EditorTest, HostChangesOfTheLevelSwitchThePowerButtonOnlyAtZero)
{
    openEditor();
    // A value that nothing else here uses, so the last check can tell that no host change wrote to
    // it.
    editor->lastPowerLevel = 0.42f;

    parameter ("Pow").setValueNotifyingHost (0.0f);
    EXPECT_TRUE (powerButton().getToggleState());
    parameter ("Pow").setValueNotifyingHost (0.3f);
    EXPECT_FALSE (powerButton().getToggleState());

    // A program sets the level too.
    parameter ("Pow").setValueNotifyingHost (0.0f);
    // Cleared first so that the program change on the next line is carried out.
    processor->skipNextProgramChange = false;
    processor->setCurrentProgram (1);
    // The program's level is above zero, so the button goes back to on just as after a plain
    // parameter change.
    EXPECT_FALSE (powerButton().getToggleState());
    EXPECT_FLOAT_EQ (editor->lastPowerLevel, 0.42f);
}

} // namespace
