// The window frame: size, layout, stacking, the About panel, the preset
// selector and the mouse handling of the editor base, seen in the product.
#include "EditorTestSupport.h"

#include "processor/ZLT4Processor.h"
#include "resources/CommonResources.h"

#include <cmath>

namespace
{
using zlt4test::Mouse;

// Each test starts with an editor already opened by the fixture; the tests that send mouse clicks
// call showEditor() first to get the mouse. The tests read the editor's members directly, so a
// changed member or child order shows up here.
class BaseEditorTest : public zlt4test::ProductEditorTest
{
protected:
    void setUpEditorTest() override { openEditor(); }

    // A child's index is its place in the stack: 0 is the back and the last index is the front.
    // This check and aboutIsBehind() are not opposites, as a panel in the middle of the stack
    // fails both, so the tests name the state they expect.
    bool aboutIsInFront() const
    {
        return editor->getIndexOfChildComponent (&editor->about) == editor->getNumChildComponents() - 1;
    }
    bool aboutIsBehind() const { return editor->getIndexOfChildComponent (&editor->about) == 0; }
};

TEST_F (BaseEditorTest, FrameHasItsFixedSizeAndLayout)
{
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1280, 269));
    EXPECT_EQ (editor->editorWidth, 1280);
    EXPECT_EQ (editor->editorHeight, 269);
    EXPECT_TRUE (editor->isOpaque());

    // The artwork fills the top 240 pixels and the bar takes the other 29 of the 269. The banner
    // button ends exactly at the bottom edge (242 + 27 = 269), the settings button one pixel above
    // it (241 + 27 = 268).
    EXPECT_EQ (editor->background.getBounds(), juce::Rectangle<int> (0, 0, 1280, 240));
    EXPECT_EQ (editor->bannerButton.getBounds(), juce::Rectangle<int> (2, 242, 171, 27));
    EXPECT_EQ (editor->presetManager.getBounds(), juce::Rectangle<int> (780, 241, 120, 20));
    EXPECT_EQ (editor->settingsButton.getBounds(), juce::Rectangle<int> (1234, 241, 23, 27));
    EXPECT_EQ (editor->about.getBounds(), juce::Rectangle<int> (0, 0, 1280, 240));
    EXPECT_EQ (editor->aboutHotspot.getBounds(), juce::Rectangle<int> (13, 67, 113, 113));
    EXPECT_EQ (editor->aboutHotspot.getName(), "TransparentButton");
    EXPECT_TRUE (editor->background.getName().isEmpty());

    // Any other size is put back, with the frame laid out again.
    editor->setBounds (10, 10, 1000, 600);
    // The position returns to 0, 0 as well, not only the size.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1280, 269));
    EXPECT_EQ (editor->settingsButton.getBounds(), juce::Rectangle<int> (1234, 241, 23, 27));
    EXPECT_EQ (editor->about.getBounds(), juce::Rectangle<int> (0, 0, 1280, 240));
}

TEST_F (BaseEditorTest, ChildrenStackFromAboutPanelUpToPowerButton)
{
    // Listed from back to front. The about panel comes first and has the same bounds as the
    // artwork above it, so it starts out fully covered.
    const juce::Component* expected[] {
        &editor->about,     &editor->background, &editor->bannerButton, &editor->settingsButton,   &editor->aboutHotspot,
        editor->toggles[0], editor->knobs[0],    editor->knobs[1],      editor->knobs[2],          editor->knobs[3],
        editor->knobs[4],   editor->knobs[5],    editor->knobs[6],      editor->powerButton.get(),
    };

    // Stops the test on a different count, since the loop below would otherwise read past the end
    // of the array.
    ASSERT_EQ (editor->getNumChildComponents(), static_cast<int> (std::size (expected)));

    for (int i = 0; i < editor->getNumChildComponents(); ++i)
        EXPECT_EQ (editor->getChildComponent (i), expected[i]) << "child " << i;

    // The selector has bounds and a working combo box but no parent, which is why it is absent
    // from the list above and never appears on screen.
    EXPECT_EQ (editor->presetManager.getParentComponent(), nullptr);
    EXPECT_FALSE (editor->presetManager.isShowing());

    ASSERT_EQ (editor->about.getNumChildComponents(), 2);
    EXPECT_EQ (editor->about.getChildComponent (0)->getName(), "AboutBackground");
    EXPECT_EQ (editor->about.getChildComponent (1), &editor->about.versionLabel);
    EXPECT_EQ (editor->about.getName(), "About");
    EXPECT_TRUE (editor->about.isOpaque());
}

TEST_F (BaseEditorTest, VersionLabelIsMeasuredAtSixteenAndDrawnAtFourteen)
{
    const auto& label = editor->about.versionLabel;
    const juce::String text ("VERSION 3.0.0 BUILD 332");

    auto typeface = juce::Typeface::createSystemTypefaceFor (QVO::CommonResources::source_sans_pro_otf,
                                                             static_cast<size_t> (QVO::CommonResources::source_sans_pro_otfSize));
    // The expected width comes from the same font data at height 16, rounded up to a whole pixel:
    // 150.2 would give 151. The label draws at 14, so its text is narrower than its bounds.
    const auto measured = static_cast<int> (std::ceil (juce::Font (typeface).withHeight (16.0f).getStringWidthFloat (text)));

    EXPECT_EQ (label.getText(), text);
    EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1140, 15, measured, 14));
    EXPECT_FLOAT_EQ (label.getFont().getHeight(), 14.0f);
    EXPECT_EQ (label.getFont().getTypefaceName(), typeface->getName());
    // With a width of zero the bounds check above could pass without any text having been
    // measured.
    EXPECT_GT (measured, 0);
}

TEST_F (BaseEditorTest, HotspotBringsAboutPanelInFrontAndAnyClickOnItSendsItBack)
{
    auto& mouse = showEditor();
    EXPECT_TRUE (aboutIsBehind());

    mouse.leftClick (editor->aboutHotspot);
    EXPECT_TRUE (aboutIsInFront());
    // The knob's bounds are relative to the editor, so their centre can be looked up there
    // directly. The hit is the panel's background child, which shows that the panel now covers the
    // knobs.
    EXPECT_EQ (editor->getComponentAt (editor->knobs[3]->getBounds().getCentre()), editor->about.getChildComponent (0));
    mouse.leftClick (editor->about);
    EXPECT_TRUE (aboutIsBehind());

    // The right button does the same and opens no settings menu.
    mouse.leftClick (editor->aboutHotspot);
    mouse.rightClick (editor->about);
    EXPECT_TRUE (aboutIsBehind());
    // The call returns whether a menu was open and closes it, so it serves as both check and
    // clean-up.
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

    // A click on the version label alone leaves the panel in front.
    mouse.leftClick (editor->aboutHotspot);
    mouse.leftClick (editor->about.versionLabel);
    EXPECT_TRUE (aboutIsInFront());

    // The bar stays usable while the panel is in front.
    mouse.leftClick (editor->settingsButton);
    // The panel ends at y = 240 and the button starts at 241, so the two never overlap.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (BaseEditorTest, RightClickOnArtworkOrBarOpensSettingsMenu)
{
    auto& mouse = showEditor();

    const juce::Point<int> artworkSpot { 640, 220 }; // on the artwork, clear of every control
    const juce::Point<int> barSpot { 600, 255 };     // on the black bar, clear of both buttons
    // Confirms that both spots are bare before clicking; a control moved onto one of them would
    // otherwise take the click and mislead the checks below.
    ASSERT_EQ (editor->getComponentAt (artworkSpot), &editor->background);
    ASSERT_EQ (editor->getComponentAt (barSpot), editor.get());

    for (const auto spot : { artworkSpot, barSpot })
    {
        mouse.click (*editor, spot, Mouse::leftButton());
        EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());

        mouse.click (*editor, spot, Mouse::rightButton());
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
        // Handles the messages left over from the dismissed menu before the next spot is clicked.
        zlt4test::pumpMessages();
    }

    mouse.leftClick (editor->settingsButton);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}

TEST_F (BaseEditorTest, HiddenPresetSelectorListsProgramsAndSelectsByPosition)
{
    auto& combo = editor->presetManager.comboBox;
    ASSERT_EQ (combo.getNumItems(), processor->getNumPrograms());

    for (int i = 0; i < combo.getNumItems(); ++i)
    {
        // Item IDs start at 1 because a combo box uses 0 for "nothing selected", the state checked
        // after the loop. Program i therefore has ID i + 1.
        EXPECT_EQ (combo.getItemId (i), i + 1);
        EXPECT_EQ (combo.getItemText (i), processor->getProgramName (i));
    }

    EXPECT_EQ (combo.getSelectedId(), 0);
    EXPECT_EQ (combo.getTextWhenNothingSelected(), "No preset Selected");
    EXPECT_EQ (combo.getBounds(), juce::Rectangle<int> (0, 0, 120, 20));

    processor->skipNextProgramChange = false;
    // The synchronous notification runs the change handler before the call returns, so the program
    // can be read on the next line. ID 5 selects program 4.
    combo.setSelectedId (5, juce::sendNotificationSync);
    EXPECT_EQ (processor->getCurrentProgram(), 4);
    combo.setSelectedId (1, juce::sendNotificationSync);
    EXPECT_EQ (processor->getCurrentProgram(), 0);
}

TEST_F (BaseEditorTest, ControlsAnswerTheirHostParameterNumber)
{
    // Toggle 0 answers parameter 0 and knob i answers i + 1, so knob 6 gives 7. The power button,
    // the artwork and the about panel answer -1.
    const std::pair<juce::Component*, int> cases[] {
        { editor->toggles[0], 0 },         { editor->knobs[0], 1 },     { editor->knobs[1], 2 }, { editor->knobs[2], 3 },
        { editor->knobs[3], 4 },           { editor->knobs[4], 5 },     { editor->knobs[5], 6 }, { editor->knobs[6], 7 },
        { editor->powerButton.get(), -1 }, { &editor->background, -1 }, { &editor->about, -1 },
    };

    for (const auto& [component, expected] : cases)
        EXPECT_EQ (editor->getControlParameterIndex (*component), expected) << component->getComponentID();

    // A component outside the editor whose ID matches no parameter also gets -1.
    juce::Component stranger;
    stranger.setComponentID ("NoSuchParameter");
    EXPECT_EQ (editor->getControlParameterIndex (stranger), -1);
}

} // namespace
