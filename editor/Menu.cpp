#include "Menu.h"

#include "BaseEditor.h"
#include "PluginInfo.h"
#include "PresetDump.h"
#include "ProductInfo.h"
#include "SettingsFile.h"

namespace QVO
{
namespace
{
    constexpr const char* knobModeKey = "knob_mode";
    constexpr const char* knobSensitivityKey = "knob_sensitivity";
    constexpr const char* guiSizeKey = "gui_size";

    struct KnobModeChoice
    {
        int id;
        const char* text;  // in the settings file
        const char* label; // in the popup
        juce::Slider::SliderStyle style;
    };

    struct SensitivityChoice
    {
        int id;
        const char* text;
        const char* label;
        int dragDistancePixels; // pointer travel across a knob's whole range
    };

    struct GuiSizeChoice
    {
        int id;
        const char* text;
        const char* label;
        float displayScale;
    };

    // In menu order.
    const KnobModeChoice knobModes[] {
        { Menu::knobModeLinear, "linear", "Linear", juce::Slider::RotaryHorizontalVerticalDrag },
        { Menu::knobModeCircular, "circular", "Circular", juce::Slider::Rotary },
    };

    constexpr SensitivityChoice sensitivities[] {
        { Menu::sensitivityNormal, "normal", "Normal", 215 },
        { Menu::sensitivityMedium, "medium", "Medium", 290 },
        { Menu::sensitivityLow, "low", "Low", 370 },
    };

    constexpr GuiSizeChoice guiSizes[] {
        { Menu::guiSizeXS, "xs", "XS (80%)", 0.8f },  { Menu::guiSizeS, "s", "S (90%)", 0.9f },
        { Menu::guiSizeM, "m", "M (100%)", 1.0f },    { Menu::guiSizeL, "l", "L (110%)", 1.1f },
        { Menu::guiSizeXL, "xl", "XL (150%)", 1.5f }, { Menu::guiSizeXXL, "xxl", "XXL (200%)", 2.0f },
    };

    constexpr int defaultKnobMode = Menu::knobModeLinear;
    constexpr int defaultSensitivity = Menu::sensitivityNormal;
    constexpr int defaultGuiSize = Menu::guiSizeM;

    // Only the popup's ids reach the setters; anything else counts as `fallbackId`.
    template <typename Choice, size_t n>
    const Choice& choiceWithId (const Choice (&table)[n], int id, int fallbackId)
    {
        for (const auto& choice : table)
            if (choice.id == id)
                return choice;

        for (const auto& choice : table)
            if (choice.id == fallbackId)
                return choice;

        return table[0];
    }

    // Exact, case-sensitive match; anything else gives `fallbackId`.
    template <typename Choice, size_t n>
    int idOfText (const Choice (&table)[n], const juce::String& text, int fallbackId)
    {
        for (const auto& choice : table)
            if (text == choice.text)
                return choice.id;

        return fallbackId;
    }

    template <typename Choice, size_t n>
    juce::PopupMenu createSubMenu (const Choice (&table)[n], int current)
    {
        juce::PopupMenu subMenu;

        for (const auto& choice : table)
            subMenu.addItem (choice.id, choice.label, true, choice.id == current);

        return subMenu;
    }

    /** Whether a window of the library holds its editor at other than the
        editor's own size. The framework's VST wrapper on Linux sizes its
        window in unscaled units when the host cannot size its own (canDo
        "sizeWindow" not 1) and the display scale changes while the window is
        shown; from then on it answers every resize of its window with another
        one, for ever. At scale 1 the two units agree. */
    bool anyEditorWindowMisSized()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i))
                for (auto* child : window->getChildren())
                    if (dynamic_cast<BaseEditor*> (child) != nullptr && child->getBoundsInParent() != window->getLocalBounds())
                        return true;

        return false;
    }

    /** The process-wide display scale, where every shown editor window can
        follow it; otherwise back to 1, and the chosen scale applies when an
        editor next opens (each new editor reads it from the settings). */
    void applyDisplayScale (float scale)
    {
        auto& desktop = juce::Desktop::getInstance();
        desktop.setGlobalScaleFactor (scale);

        if (anyEditorWindowMisSized())
            desktop.setGlobalScaleFactor (1.0f);
    }

    constexpr int presetChooserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                       | juce::FileBrowserComponent::warnAboutOverwriting;
} // namespace

Menu::Menu (BaseEditor* owner)
    : editor (owner),
      settings (new juce::DynamicObject()),
      settingsPath (juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
                    + "/Quorvane/settings.json")
{
}

Menu::~Menu() = default;

juce::PopupMenu Menu::createPopupMenu() const
{
    juce::PopupMenu popup;
    popup.addSubMenu ("Knob Mode", createSubMenu (knobModes, knobMode));
    popup.addSubMenu ("Knob Sensitivity", createSubMenu (sensitivities, knobSensitivity));
    popup.addSubMenu ("GUI Size", createSubMenu (guiSizes, guiSize));
    popup.addSeparator();
    popup.addItem (checkForUpdatesItem, "Check for Updates...");
    popup.addItem (openManualItem, "Open Manual...");
    popup.addItem (aboutItem, "About...");
    popup.addSeparator();
    popup.addItem (pluginInfoItem, "Plugin/DAW Info...");
    popup.addItem (savePresetItem, "Save Preset...");
    return popup;
}

void Menu::show()
{
    // The editor can be closed while the popup is open; its pick is then dropped.
    createPopupMenu().showMenuAsync (juce::PopupMenu::Options(),
                                     [this, owner = juce::Component::SafePointer<BaseEditor> (editor)] (int result)
                                     {
                                         if (owner != nullptr)
                                             handleMenuResult (result);
                                     });
}

void Menu::handleMenuResult (int result)
{
    switch (result)
    {
        case knobModeLinear:
        case knobModeCircular:
            setKnobMode (result);
            saveSettings();
            break;

        case sensitivityNormal:
        case sensitivityMedium:
        case sensitivityLow:
            setKnobSensitivity (result);
            saveSettings();
            break;

        case guiSizeXS:
        case guiSizeS:
        case guiSizeM:
        case guiSizeL:
        case guiSizeXL:
        case guiSizeXXL:
            setGuiSize (result);
            saveSettings();
            break;

        case checkForUpdatesItem: checkForUpdates(); break;
        case openManualItem: openManual(); break;
        case aboutItem: showAbout(); break;
        case pluginInfoItem: showPluginInfo(); break;
        case savePresetItem: savePreset(); break;
        default: break;
    }
}

void Menu::setKnobMode (int id)
{
    knobMode = id;
    const auto& mode = choiceWithId (knobModes, id, defaultKnobMode);

    for (auto* knob : editor->knobs)
        if (knob->getSliderStyle() != juce::Slider::LinearVertical)
            knob->setSliderStyle (mode.style);

    settings->setProperty (knobModeKey, mode.text);
}

void Menu::setKnobSensitivity (int id)
{
    knobSensitivity = id;
    const auto& sensitivity = choiceWithId (sensitivities, id, defaultSensitivity);

    for (auto* knob : editor->knobs)
        knob->setMouseDragSensitivity (sensitivity.dragDistancePixels);

    settings->setProperty (knobSensitivityKey, sensitivity.text);
}

void Menu::setGuiSize (int id)
{
    guiSize = id;
    const auto& size = choiceWithId (guiSizes, id, defaultGuiSize);
    applyDisplayScale (size.displayScale);
    settings->setProperty (guiSizeKey, size.text);
}

void Menu::saveSettings()
{
    writeSettingsFile (juce::File (settingsPath), *settings);
}

void Menu::loadSettings()
{
    // A missing key, like a missing or unreadable file, reads as empty text,
    // which matches no setting and so gives its default.
    const auto stored = readSettingsFile (juce::File (settingsPath));
    auto storedText = [&stored] (const char* key) { return stored.getProperty (key, {}).toString(); };

    setKnobMode (idOfText (knobModes, storedText (knobModeKey), defaultKnobMode));
    setKnobSensitivity (idOfText (sensitivities, storedText (knobSensitivityKey), defaultSensitivity));
    setGuiSize (idOfText (guiSizes, storedText (guiSizeKey), defaultGuiSize));
}

void Menu::checkForUpdates()
{
    juce::URL (ProductInfo::accountPage).launchInDefaultBrowser();
}

void Menu::openManual()
{
    const auto manual = juce::File::getSpecialLocation (juce::File::globalApplicationsDirectory)
                            .getChildFile ("Quorvane")
                            .getChildFile ("Manuals")
                            .getChildFile (juce::String (ProductInfo::productName) + ".pdf");

    if (manual.exists())
        manual.startAsProcess();
    else
        juce::URL (ProductInfo::manualWebCopy).launchInDefaultBrowser();
}

void Menu::showAbout()
{
    editor->about.toFront (true);
}

void Menu::showPluginInfo()
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::NoIcon)
                             .withTitle (ProductInfo::productName)
                             .withMessage (buildPluginInfoText (editor->processor))
                             .withButton (TRANS ("OK"))
                             .withAssociatedComponent (editor);

    juce::NativeMessageBox::showAsync (options, static_cast<juce::ModalComponentManager::Callback*> (nullptr));
}

void Menu::savePreset()
{
    auto* chooser = presetChoosers.add (new juce::FileChooser (
        "Save Preset...", juce::File::getSpecialLocation (juce::File::userDocumentsDirectory), "*.h", true, false, nullptr));

    // The chooser dies with this menu and drops its callback then; the guard
    // also keeps a late callback away from a closed editor.
    chooser->launchAsync (presetChooserFlags,
                          [this, owner = juce::Component::SafePointer<BaseEditor> (editor)] (const juce::FileChooser& finished)
                          {
                              if (owner == nullptr)
                                  return;

                              writePresetDump (finished);
                              releaseChooser (&finished);
                          });
}

void Menu::writePresetDump (const juce::FileChooser& chooser)
{
    const auto file = chooser.getResult();

    if (file != juce::File())
        writePresetDumpFile (*editor, file);
}

void Menu::releaseChooser (const juce::FileChooser* finished)
{
    // Released from the message loop, once the chooser's own call has returned.
    juce::MessageManager::callAsync (
        [this, owner = juce::Component::SafePointer<BaseEditor> (editor), finished]
        {
            if (owner == nullptr)
                return;

            for (int i = presetChoosers.size(); --i >= 0;)
                if (presetChoosers[i] == finished)
                    presetChoosers.remove (i);
        });
}

} // namespace QVO
