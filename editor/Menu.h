#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace QVO
{
class BaseEditor;

/** The editor's settings menu and the per-user settings behind it.

    Holds knob mode, knob sensitivity and GUI size, shows the popup, carries
    out the picked item, and reads and writes settings.json in the user's
    application-data folder ("Quorvane/settings.json"). Each editor owns one;
    knob settings apply to that editor's knobs, the GUI size to the whole
    process (the framework's global scale factor). Message thread only.
*/
class Menu
{
public:
    /** Popup item ids; the settings are held as the id of their item. */
    enum ItemId : int
    {
        knobModeLinear = 1,
        knobModeCircular = 2,
        sensitivityNormal = 3,
        sensitivityMedium = 4,
        sensitivityLow = 5,
        guiSizeXS = 6,
        guiSizeS = 7,
        guiSizeM = 8,
        guiSizeL = 9,
        guiSizeXL = 10,
        guiSizeXXL = 11,
        checkForUpdatesItem = 12,
        openManualItem = 13,
        aboutItem = 14,
        pluginInfoItem = 15,
        savePresetItem = 16
    };

    /** Composes the settings path; the settings themselves come from loadSettings. */
    explicit Menu (BaseEditor* owner);
    virtual ~Menu();

    /** Opens the popup at the mouse position and returns at once; the pick
        reaches handleMenuResult later, unless the editor is gone by then. */
    void show();

    /** The popup as show() presents it, ticked for the current settings. */
    juce::PopupMenu createPopupMenu() const;

    /** Carries out the item with id `result`; 0 (dismissed) and unknown ids do nothing. */
    void handleMenuResult (int result);

    /** Apply a setting to the knobs or the process and record it; none of
        them writes the file. */
    void setKnobMode (int id);
    void setKnobSensitivity (int id);
    void setGuiSize (int id);

    /** Rewrites the settings file with the three current settings. A failed
        write keeps the previous file. */
    void saveSettings();

    /** Reads the settings file and applies all three settings; anything
        missing or unrecognised gives that setting's default. */
    void loadSettings();

    void checkForUpdates();
    void openManual();
    void showAbout();

    /** Shows the plug-in and host information box (asynchronous). */
    void showPluginInfo();

    /** The save dialog's completion: writes the preset dump to the chosen
        file; a cancelled dialog writes nothing. */
    void writePresetDump (const juce::FileChooser& chooser);

    const juce::String& getSettingsPath() const noexcept { return settingsPath; }

protected:
    /** Launches the save dialog for the preset dump (asynchronous). */
    void savePreset();

private:
    void releaseChooser (const juce::FileChooser* finished);

    BaseEditor* editor;
    int knobMode = knobModeLinear;
    int knobSensitivity = sensitivityNormal;
    int guiSize = guiSizeM;
    juce::DynamicObject::Ptr settings;
    juce::String settingsPath;
    juce::OwnedArray<juce::FileChooser> presetChoosers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Menu)
};

} // namespace QVO
