// The settings menu: its popup, the actions of its items, and the per-user
// settings file it reads and writes.
#include "EditorTestSupport.h"

#include "editor/PluginInfo.h"

#include <sys/stat.h>

namespace
{
using Style = juce::Slider::SliderStyle;

// The exact text of a file holding the three defaults, CRLF line ends included and none after the
// closing brace. Tests derive other expected files from it by replacing single words, which works
// because "linear" and "normal" each occur once.
const juce::String defaultFile ("{\r\n"
                                "  \"knob_mode\": \"linear\",\r\n"
                                "  \"knob_sensitivity\": \"normal\",\r\n"
                                "  \"gui_size\": \"m\"\r\n"
                                "}");

// Drives the menu by passing item ids straight to handleMenuResult, mostly without opening a
// popup, and checks the result in three places: the knobs, the global display scale and the bytes
// of the settings file. The base fixture supplies a new home for each test, so no settings file
// exists unless the test writes one.
class MenuTest : public zlt4test::ProductEditorTest
{
protected:
    // Reads the raw bytes, so line ends are compared as stored. The load result is not checked: a
    // file that cannot be read gives an empty text, which fails a comparison with any expected
    // content.
    static juce::String fileText (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes.toString();
    }

    // Each knob's style and drag distance, and the process's display scale.
    static void expectSettings (const QVO::BaseEditor& e, Style style, int dragDistance, float scale, const std::string& context)
    {
        // Uses EXPECT rather than ASSERT, so one wrong knob does not hide the others; the context
        // and the component id tell which case and knob failed.
        for (auto* knob : e.knobs)
        {
            EXPECT_EQ (knob->getSliderStyle(), style) << context << ", " << knob->getComponentID();
            EXPECT_EQ (knob->getMouseDragSensitivity(), dragDistance) << context << ", " << knob->getComponentID();
        }

        EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), scale) << context;
    }

    // The popup as lines: submenus indented under their text, "*" for a tick.
    static juce::String describe (const juce::PopupMenu& menu, const juce::String& indent = {})
    {
        // An item becomes its text, its id unless that is 0, and its marks, so a ticked Linear
        // inside a submenu reads "  Linear 1 *". Submenu headings have id 0 and show only their
        // text.
        juce::String text;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            text << indent;

            if (item.isSeparator)
                text << "---";
            else
                text << item.text << (item.itemID != 0 ? " " + juce::String (item.itemID) : juce::String())
                     << (item.isTicked ? " *" : "") << (item.isEnabled ? "" : " disabled");

            text << "\n";

            // Each level adds two spaces, and a submenu's lines come directly after its heading.
            if (item.subMenu != nullptr)
                text << describe (*item.subMenu, indent + "  ");
        }

        return text;
    }
};

TEST_F (MenuTest, PopupOffersTheSettingsTickedAndTheFurtherItems)
{
    openEditor();

    EXPECT_EQ (describe (editor->menu.createPopupMenu()), "Knob Mode\n"
                                                          "  Linear 1 *\n"
                                                          "  Circular 2\n"
                                                          "Knob Sensitivity\n"
                                                          "  Normal 3 *\n"
                                                          "  Medium 4\n"
                                                          "  Low 5\n"
                                                          "GUI Size\n"
                                                          "  XS (80%) 6\n"
                                                          "  S (90%) 7\n"
                                                          "  M (100%) 8 *\n"
                                                          "  L (110%) 9\n"
                                                          "  XL (150%) 10\n"
                                                          "  XXL (200%) 11\n"
                                                          "---\n"
                                                          "Check for Updates... 12\n"
                                                          "Open Manual... 13\n"
                                                          "About... 14\n"
                                                          "---\n"
                                                          "Plugin/DAW Info... 15\n"
                                                          "Save Preset... 16\n");

    // One choice from each group. The popup is created anew afterwards, so its ticks have to come
    // from the current settings.
    editor->menu.handleMenuResult (QVO::Menu::knobModeCircular);
    editor->menu.handleMenuResult (QVO::Menu::sensitivityLow);
    editor->menu.handleMenuResult (QVO::Menu::guiSizeXL);
    const auto ticked = describe (editor->menu.createPopupMenu());
    EXPECT_TRUE (ticked.contains ("Circular 2 *\n") && ticked.contains ("Low 5 *\n") && ticked.contains ("XL (150%) 10 *\n"));
    // The old ticks must be gone too: within a group a choice replaces the previous one.
    EXPECT_FALSE (ticked.contains ("Linear 1 *") || ticked.contains ("Normal 3 *") || ticked.contains ("M (100%) 8 *"));
}

TEST_F (MenuTest, WithoutSettingsFileTheDefaultsApplyAndNothingIsWritten)
{
    openEditor();
    expectSettings (*editor, Style::RotaryHorizontalVerticalDrag, 215, 1.0f, "no file");
    EXPECT_EQ (editor->menu.getSettingsPath(), settingsFile().getFullPathName());
    EXPECT_FALSE (settingsFile().exists());

    // The valid ids run from 1 to 16, so 0 and 17 lie just outside. A popup closed without a pick
    // reports 0, hence neither may count as a choice that saves.
    editor->menu.handleMenuResult (0);
    editor->menu.handleMenuResult (17);
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (MenuTest, EachSettingsChoiceAppliesAndRewritesTheWholeFile)
{
    openEditor();

    // The folder does not exist yet; the first choice creates it.
    ASSERT_FALSE (settingsFile().getParentDirectory().exists());
    // M is already the default, so this changes no setting, yet it must write all three keys.
    editor->menu.handleMenuResult (QVO::Menu::guiSizeM);
    EXPECT_EQ (fileText (settingsFile()), defaultFile);
    // The lines take 3 + 26 + 33 + 19 + 1 = 82 bytes, counting two for each CRLF. A size check on
    // disk also catches a byte order mark or a trailing line end.
    EXPECT_EQ (settingsFile().getSize(), 82);

    editor->menu.handleMenuResult (QVO::Menu::knobModeCircular);
    expectSettings (*editor, Style::Rotary, 215, 1.0f, "circular");
    // Only the chosen value differs; the other two are written again unchanged.
    EXPECT_EQ (fileText (settingsFile()), defaultFile.replace ("linear", "circular"));

    editor->menu.handleMenuResult (QVO::Menu::sensitivityMedium);
    editor->menu.handleMenuResult (QVO::Menu::guiSizeXXL);
    expectSettings (*editor, Style::Rotary, 290, 2.0f, "medium, xxl");
    EXPECT_EQ (fileText (settingsFile()), "{\r\n"
                                          "  \"knob_mode\": \"circular\",\r\n"
                                          "  \"knob_sensitivity\": \"medium\",\r\n"
                                          "  \"gui_size\": \"xxl\"\r\n"
                                          "}");

    // The order matters here and in `sizes`: the last entries, low (370) and XL (1.5), stay in
    // force and are expected again at the end of the test, after the knob mode changes.
    const std::pair<int, int> sensitivities[] { { QVO::Menu::sensitivityNormal, 215 }, { QVO::Menu::sensitivityLow, 370 } };

    for (const auto& [id, distance] : sensitivities)
    {
        editor->menu.handleMenuResult (id);
        EXPECT_EQ (editor->knobs[0]->getMouseDragSensitivity(), distance);
    }

    const std::pair<int, float> sizes[] { { QVO::Menu::guiSizeXS, 0.8f },
                                          { QVO::Menu::guiSizeS, 0.9f },
                                          { QVO::Menu::guiSizeL, 1.1f },
                                          { QVO::Menu::guiSizeXL, 1.5f } };

    for (const auto& [id, scale] : sizes)
    {
        editor->menu.handleMenuResult (id);
        EXPECT_FLOAT_EQ (juce::Desktop::getInstance().getGlobalScaleFactor(), scale);
    }

    // Going back to linear must leave the sensitivity and size from the loops alone.
    editor->menu.handleMenuResult (QVO::Menu::knobModeLinear);
    expectSettings (*editor, Style::RotaryHorizontalVerticalDrag, 370, 1.5f, "linear, low, xl");
}

TEST_F (MenuTest, StoredSettingsAreReadTolerantly)
{
    // One stored file and what an editor opened on it must show. The name labels failures.
    struct Case
    {
        const char* name;
        const char* content;
        Style style;
        int dragDistance;
        float scale;
    };

    // Values are judged key by key: "partial" takes circular from the file and 215 and 1.0 from
    // the defaults. A value has to match exactly, so another case, a blank or another type falls
    // back to that key's default. Text that does not parse, or whose top level is not an object,
    // gives all three defaults. The overlong numbers must not spoil the valid keys around them.
    const Case cases[] {
        { "all three", R"({"knob_mode": "circular", "knob_sensitivity": "low", "gui_size": "xl"})", Style::Rotary, 370, 1.5f },
        { "medium, xs", R"({"knob_mode": "linear", "knob_sensitivity": "medium", "gui_size": "xs"})",
          Style::RotaryHorizontalVerticalDrag, 290, 0.8f },
        { "s", R"({"gui_size": "s"})", Style::RotaryHorizontalVerticalDrag, 215, 0.9f },
        { "l", R"({"gui_size": "l"})", Style::RotaryHorizontalVerticalDrag, 215, 1.1f },
        { "partial", R"({"knob_mode": "circular"})", Style::Rotary, 215, 1.0f },
        { "extra keys", R"({"colour": "red", "gui_size": "xxl", "knob_mode": "circular"})", Style::Rotary, 215, 2.0f },
        { "wrong case", R"({"knob_mode": "Circular", "knob_sensitivity": "LOW", "gui_size": "XL"})",
          Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "blanks", R"({"knob_sensitivity": " low", "gui_size": "xl "})", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "other types", R"({"knob_mode": 2, "knob_sensitivity": null, "gui_size": 1.5})", Style::RotaryHorizontalVerticalDrag,
          215, 1.0f },
        { "not JSON", "circular", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "truncated", R"({"knob_mode": "circ)", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "empty", "", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "array", R"(["circular", "low", "xl"])", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "null", "null", Style::RotaryHorizontalVerticalDrag, 215, 1.0f },
        { "numbers too long for the reader",
          R"({"a": 22222222222222222222222, "gui_size": "xl", "b": [-99999999999999999999.5e3, 1.5E-12222222222],)"
          R"( "c": [12345678, 1e99999999], "knob_mode": "circular"})",
          Style::Rotary, 215, 1.5f },
    };

    for (const auto& c : cases)
    {
        // The scale outlives an editor, so without this a case could inherit the one before:
        // "partial" expects 1.0 but follows "l", which leaves 1.1.
        juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);
        writeSettings (c.content);
        auto& e = openEditor();
        expectSettings (e, c.style, c.dragDistance, c.scale, c.name);
        EXPECT_EQ (fileText (settingsFile()), c.content) << c.name << ": reading rewrote the file";
        // Closes this editor before the next file is written. Otherwise openEditor would build the
        // new editor while the old one still exists, since the assignment destroys the old one
        // last.
        editor.reset();
    }
}

TEST_F (MenuTest, NextChoiceWritesAllThreeKeysAndDropsOthers)
{
    // Holds one known key and one unknown key; sensitivity and size are missing.
    writeSettings (R"({"colour": "red", "knob_mode": "circular"})");
    openEditor();

    editor->menu.handleMenuResult (QVO::Menu::sensitivityLow);
    // Circular survives because the editor read it when it opened, low is the new choice, the
    // missing size is written as its default "m", and "colour" is gone.
    EXPECT_EQ (fileText (settingsFile()), defaultFile.replace ("linear", "circular").replace ("normal", "low"));
}

TEST_F (MenuTest, SettingsFileThatIsAFolderGivesDefaultsAndSurvivesAChoice)
{
    // A folder now sits where the file belongs. The file inside it shows that a save neither
    // replaces nor empties the folder.
    ASSERT_TRUE (settingsFile().createDirectory());
    ASSERT_TRUE (settingsFile().getChildFile ("keep").replaceWithText ("kept"));
    openEditor();
    expectSettings (*editor, Style::RotaryHorizontalVerticalDrag, 215, 1.0f, "folder");

    editor->menu.handleMenuResult (QVO::Menu::knobModeCircular);
    // The choice takes effect in the editor even though it cannot be stored.
    expectSettings (*editor, Style::Rotary, 215, 1.0f, "folder, circular");
    EXPECT_TRUE (settingsFile().isDirectory());
    EXPECT_EQ (fileText (settingsFile().getChildFile ("keep")), "kept");
}

TEST_F (MenuTest, PlainFileInPlaceOfTheFolderIsLeftAloneWhileChoicesStillApply)
{
    // Here the obstacle is one level higher: the settings folder's own path is taken by a plain
    // file, so the folder cannot be created.
    const auto folder = settingsFile().getParentDirectory();
    ASSERT_TRUE (folder.getParentDirectory().createDirectory());
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));
    openEditor();

    editor->menu.handleMenuResult (QVO::Menu::knobModeCircular);
    editor->menu.handleMenuResult (QVO::Menu::guiSizeXL);
    expectSettings (*editor, Style::Rotary, 215, 1.5f, "plain file");
    EXPECT_TRUE (folder.existsAsFile());
    EXPECT_EQ (fileText (folder), "not a folder");
    // The plain file must be the only entry, so no temporary file or substitute folder was left
    // beside it.
    EXPECT_EQ (folder.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (MenuTest, FailedWriteKeepsThePreviousFile)
{
    const auto previous = defaultFile.replace ("linear", "circular");
    writeSettings (previous);
    openEditor();

    // Files may grow to 40 bytes only, so the new 82-byte text cannot be written.
    {
        // The inner scope lifts the limit before the checks and the second choice. Both the old
        // and the new text are longer than 40 bytes, so a save that wrote over the file in place
        // would leave it cut short.
        const zlt4test::FileSizeLimit limit (40);
        // Without this the test could go on with no limit, and the save would succeed.
        ASSERT_TRUE (limit.isInForce());
        editor->menu.handleMenuResult (QVO::Menu::sensitivityLow);
    }

    // The knobs follow the choice although saving failed.
    EXPECT_EQ (editor->knobs[0]->getMouseDragSensitivity(), 370);
    EXPECT_EQ (fileText (settingsFile()), previous);
    EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1)
        << "a temporary file was left behind";

    // The next choice, with room to write, succeeds.
    editor->menu.handleMenuResult (QVO::Menu::sensitivityLow);
    // Low is already in force from the failed attempt; picking it again must still write the file.
    EXPECT_EQ (fileText (settingsFile()), previous.replace ("normal", "low"));
}

// The framework's JSON reader recurses once per nested object or array (a
// deeply nested file would overflow the stack each time an editor opens) and
// takes quadratic time over an object's properties. Such a file reads as an
// unreadable one: defaults, and the file stays as it is. Files nested a
// little or holding a few hundred values are read as before, brackets and
// commas inside strings do not count, and what follows the first value is
// ignored, as the reader ignores it.
TEST_F (MenuTest, DeeplyNestedOrLongFilesGiveTheDefaultsAndStay)
{
    // Reserves the space first, so tens of thousands of appends do not keep reallocating. The
    // parts are plain ASCII, so their length in characters is also their length in bytes.
    auto repeated = [] (const juce::String& part, int times)
    {
        juce::String text;
        text.preallocateBytes (static_cast<size_t> (part.length() * times));

        for (int i = 0; i < times; ++i)
            text << part;

        return text;
    };

    // The first two entries are nested tens of thousands deep. In the third, eight arrays inside
    // the object make nine levels, one more than the deepest readable file below. The fourth also
    // reaches nine: each "]" is inside a string and closes nothing, so a count that took it for a
    // bracket would stay too low. The last two are shallow but long, with 301 array values and
    // 60000 properties.
    const juce::String nested[] { repeated ("[", 70000),
                                  repeated ("{\"a\": ", 50000),
                                  "{\"knob_mode\": \"circular\", \"a\": " + repeated ("[", 8) + repeated ("]", 8) + "}",
                                  "{\"knob_mode\": \"circular\", \"a\": " + repeated ("[\"]\", ", 8) + "}",
                                  "{\"knob_mode\": \"circular\", \"a\": [" + repeated ("1, ", 300) + "1]}",
                                  "{\"knob_mode\": \"circular\"" + repeated (", \"k\": 1", 60000) + "}" };

    for (const auto& content : nested)
    {
        writeSettings (content);
        auto& e = openEditor();
        // Entries that say circular must still give the linear default, which shows that the whole
        // file was turned down. The label is cut to 40 characters because the contents can run to
        // hundreds of thousands.
        expectSettings (e, Style::RotaryHorizontalVerticalDrag, 215, 1.0f, content.substring (0, 40).toStdString());
        // Compared inside EXPECT_TRUE so that a failure does not print both huge texts.
        EXPECT_TRUE (fileText (settingsFile()) == content) << content.substring (0, 40);
        editor.reset();
    }

    // The counterparts just inside the limits: seven arrays in the object make eight levels, and
    // 251 array values are still accepted. The second entry hides its brackets in a double-quoted
    // and a single-quoted string, the latter with an escaped quote that must not end it. In the
    // third, the object is complete before the run of brackets starts. The thousand commas of the
    // fourth are inside a string.
    const juce::String readable[] {
        "{\"knob_mode\": \"circular\", \"a\": " + repeated ("[", 7) + repeated ("]", 7) + "}",
        "{\"knob_mode\": \"circular\", \"a\": \"" + repeated ("[{", 50000) + "\", \"b\": '[\\'[[[[[[[[[['}",
        "{\"knob_mode\": \"circular\"}" + repeated ("[", 70000),
        "{\"knob_mode\": \"circular\", \"a\": [" + repeated ("1, ", 250) + "1], \"b\": \"" + repeated (",", 1000) + "\"}",
    };

    for (const auto& content : readable)
    {
        writeSettings (content);
        auto& e = openEditor();
        // Circular differs from the default, so this passes only if the file was really read.
        expectSettings (e, Style::Rotary, 215, 1.0f, content.substring (0, 40).toStdString());
        editor.reset();
    }
}

// A settings file that may not itself be written stays as it is, although
// its folder would let a new file take its place; one that may keeps its
// permissions when it is rewritten.
TEST_F (MenuTest, RewritesKeepTheFilesPermissionsAndSpareReadOnlyFiles)
{
    // Keeps the permission bits together with the set-id and sticky bits, and drops the file type.
    // A failed stat gives -1, which equals no mode used here.
    auto modeOf = [] (const juce::File& file)
    {
        struct stat status = {};
        return stat (file.getFullPathName().toRawUTF8(), &status) == 0 ? static_cast<int> (status.st_mode & 07777) : -1;
    };

    const auto previous = defaultFile.replace ("linear", "circular");

    // Neither mode has a write bit, not even for the owner.
    for (const int mode : { 0444, 0400 })
    {
        writeSettings (previous);
        // The mode is set after the content is written and before the editor opens, so the editor
        // meets the file in this state.
        ASSERT_EQ (chmod (settingsFile().getFullPathName().toRawUTF8(), static_cast<mode_t> (mode)), 0);
        auto& e = openEditor();
        e.menu.handleMenuResult (QVO::Menu::sensitivityLow);

        EXPECT_EQ (e.knobs[0]->getMouseDragSensitivity(), 370) << "the choice still applies";
        EXPECT_EQ (fileText (settingsFile()), previous);
        EXPECT_EQ (modeOf (settingsFile()), mode);
        // A save that was turned down must not leave a temporary file in the folder.
        EXPECT_EQ (settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
        editor.reset();
        // Makes the file writable again, so the next round does not start from a read-only one.
        chmod (settingsFile().getFullPathName().toRawUTF8(), 0644);
    }

    // Under the common umask of 022 a new file gets 0644, which is none of these, so a rewrite
    // that simply put a new file in place would be noticed.
    for (const int mode : { 0600, 0640, 0664 })
    {
        writeSettings (previous);
        ASSERT_EQ (chmod (settingsFile().getFullPathName().toRawUTF8(), static_cast<mode_t> (mode)), 0);
        auto& e = openEditor();
        e.menu.handleMenuResult (QVO::Menu::sensitivityLow);

        EXPECT_EQ (fileText (settingsFile()), previous.replace ("normal", "low"));
        EXPECT_EQ (modeOf (settingsFile()), mode);
        editor.reset();
    }
}

TEST_F (MenuTest, EditorsShareTheDisplayScaleButNotTheKnobSettings)
{
    auto& first = openEditor();
    // Opened before any choice is made, so both editors start from the defaults. It is a local
    // object, as the fixture holds only one editor.
    QVO::ZLT4Editor second (*processor);

    first.menu.handleMenuResult (QVO::Menu::guiSizeXXL);
    first.menu.handleMenuResult (QVO::Menu::knobModeCircular);
    expectSettings (first, Style::Rotary, 215, 2.0f, "first");
    // The new scale reaches this editor through the desktop, but its knobs keep the mode it
    // loaded.
    expectSettings (second, Style::RotaryHorizontalVerticalDrag, 215, 2.0f, "second");
    // The tick follows the editor's own setting, still M, and not the scale of 2.0 now in force.
    EXPECT_TRUE (describe (second.menu.createPopupMenu()).contains ("M (100%) 8 *"));

    // The last editor to save decides the file; a new editor reads it.
    second.menu.handleMenuResult (QVO::Menu::sensitivityMedium);
    // The second editor saved its own linear and M along with medium, which overwrote the first
    // one's circular and xxl. The third therefore reads linear, medium and M, and opening it sets
    // the shared scale back to 1.0.
    QVO::ZLT4Editor third (*processor);
    expectSettings (third, Style::RotaryHorizontalVerticalDrag, 290, 1.0f, "third");
}

TEST_F (MenuTest, AboutItemBringsThePanelToTheFront)
{
    openEditor();
    editor->menu.handleMenuResult (QVO::Menu::aboutItem);
    // Children are ordered from back to front, so the front one has the highest index.
    EXPECT_EQ (editor->getIndexOfChildComponent (&editor->about), editor->getNumChildComponents() - 1);
}

TEST_F (MenuTest, InfoItemShowsTheInformationBoxWithOneButton)
{
    openEditor();
    editor->menu.handleMenuResult (QVO::Menu::pluginInfoItem);
    zlt4test::pumpMessages();

    // The cast gives null both when nothing is modal and when the modal component is of another
    // kind, so the assertion covers both. The box is left open here; TearDown dismisses it.
    auto* box = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getName(), "ZLT-4");
    // The description joins the title and the message with ". ", so the message is checked through
    // it.
    EXPECT_EQ (box->getDescription(), "ZLT-4. " + QVO::buildPluginInfoText (*processor));
    ASSERT_EQ (box->getNumButtons(), 1);

    juce::StringArray buttons;

    // The button texts are collected from the child components, so the label is checked as well as
    // the count.
    for (auto* child : box->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttons.add (button->getButtonText());

    EXPECT_EQ (buttons, juce::StringArray ("OK"));
}

TEST_F (MenuTest, PopupPickAfterTheEditorHasClosedIsDropped)
{
    openEditor();
    editor->menu.show();
    // The editor goes while its popup is still open, so the result arrives after the menu that
    // asked for it is gone.
    editor.reset();

    // True means that a menu was still open, so the test did reach the late result. Pumping then
    // delivers whatever the dismissal queued.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    zlt4test::pumpMessages();
    EXPECT_FALSE (settingsFile().exists());
}

TEST_F (MenuTest, SaveDialogClosedWithItsEditorWritesNothing)
{
    openEditor();
    editor->menu.handleMenuResult (QVO::Menu::savePresetItem);
    zlt4test::pumpMessages();

    // A native dialog is not a component of this process and cannot be found this way, so only the
    // framework's own dialog is checked.
    if (! juce::FileChooser::isPlatformDialogAvailable())
    {
        auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
        ASSERT_NE (dialog, nullptr);
        EXPECT_EQ (dialog->getName(), "Save Preset...");
    }

    // Closing the editor has to take the open dialog with it; the checks below expect nothing
    // modal and an untouched home.
    editor.reset();
    zlt4test::pumpMessages();
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
    // A plain count of entries works because library caches go to the separate cache folder.
    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (MenuTest, CancelledSaveDialogWritesNothingAndLetsTheEditorCloseCleanly)
{
    openEditor();
    editor->menu.handleMenuResult (QVO::Menu::savePresetItem);
    zlt4test::pumpMessages();
    // Ends the dialog with result 0, which counts as a cancel.
    zlt4test::dismissModalComponents();

    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    // A chooser that was never launched holds no result, as after a cancel. Calling the writer
    // directly covers that path even where the dialog is native and the step above finds nothing
    // to dismiss.
    const juce::FileChooser neverShown ("Save Preset...");
    editor->menu.writePresetDump (neverShown);
    EXPECT_EQ (home.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

} // namespace
