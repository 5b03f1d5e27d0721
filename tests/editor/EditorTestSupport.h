#pragma once

#include "editor/ZLT4Editor.h"
#include "processor/BaseProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <sys/resource.h>

namespace zlt4test
{
/** The product processor as the plug-in factory builds it. */
std::unique_ptr<QVO::BaseProcessor> createProduct();

/** Runs every message that is waiting on the message queue. */
void pumpMessages();

/** Closes every modal component (dialogs, alert boxes), newest first. */
void dismissModalComponents();

/** Sets an environment variable for the life of this object, then restores
    what was there before. */
class EnvironmentVariable
{
public:
    EnvironmentVariable (const char* name, const juce::String& value);
    ~EnvironmentVariable();

    EnvironmentVariable (const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator= (const EnvironmentVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

/** Skips the test when there is no X display; else gives it a fresh, empty
    home folder, so the settings file lives in a temporary place, and the
    product processor. The caches that the process's libraries keep under
    the home (fonts, the file dialog's) go to a folder beside it, so the home
    holds only what the plug-in writes. Restores HOME and the display scale
    afterwards. */
class EditorTest : public testing::Test
{
protected:
    void SetUp() final;
    void TearDown() override;

    /** The rest of a fixture's set-up, run only once SetUp has succeeded. */
    virtual void setUpEditorTest() {}

    /** Where the editor reads and writes its settings in this test. */
    juce::File settingsFile() const;
    void writeSettings (const juce::String& text) const;

    juce::File home;
    std::unique_ptr<QVO::BaseProcessor> processor;

private:
    juce::File cache;
    std::optional<EnvironmentVariable> homeVariable, cacheVariable;
};

/** Sends mouse events to a component on the desktop through its window, as
    the windowing system would. */
class Mouse
{
public:
    explicit Mouse (juce::Component& window);

    void press (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons);
    void moveTo (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons);
    void release (juce::Component& target, juce::Point<int> local);
    void click (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons);
    void doubleClick (juce::Component& target);
    void leftClick (juce::Component& target) { click (target, target.getLocalBounds().getCentre(), leftButton()); }
    void rightClick (juce::Component& target) { click (target, target.getLocalBounds().getCentre(), rightButton()); }

    static juce::ModifierKeys leftButton() { return juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier); }
    static juce::ModifierKeys rightButton() { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); }

private:
    void send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods);

    juce::Component& window;
    juce::int64 time = 0;                 // ms
    juce::int64 millisecondsApart = 1000; // far enough apart not to count as double clicks
};

/** Puts a component on the desktop (an X window on the test display) for
    the life of this object. */
class OnDesktop
{
public:
    explicit OnDesktop (juce::Component& component);
    ~OnDesktop();

private:
    juce::Component& component;
};

/** The product editor of the test's processor; shown, it is on the desktop
    with a mouse on its window. Menus and modal boxes it leaves open are
    dismissed before it closes. */
class ProductEditorTest : public EditorTest
{
protected:
    void TearDown() override;

    QVO::ZLT4Editor& openEditor();

    /** Opens the editor unless it is open, puts it on the desktop and returns
        the mouse on its window. */
    Mouse& showEditor();

    std::unique_ptr<QVO::ZLT4Editor> editor;

private:
    std::optional<OnDesktop> shown;
    std::optional<Mouse> desktopMouse;
};

/** Limits the files this process writes to `bytes` for the life of this
    object: a write beyond fails (SIGXFSZ is ignored meanwhile). */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (rlim_t bytes);
    ~FileSizeLimit();

    FileSizeLimit (const FileSizeLimit&) = delete;
    FileSizeLimit& operator= (const FileSizeLimit&) = delete;

    bool isInForce() const noexcept { return inForce; }

private:
    rlimit original {};
    void (*previousHandler) (int) = nullptr;
    bool inForce = false;
};

} // namespace zlt4test
