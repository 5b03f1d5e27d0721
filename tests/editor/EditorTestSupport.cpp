/*
 * Gives each editor test its own HOME, cache folder and processor, and drives the editor through
 * real window events. Control starts in EditorTest::SetUp, which points the environment at fresh
 * folders before it builds the processor, and ends in TearDown, which undoes this in an order that
 * keeps every referenced object alive. Between them, a test may open an editor, put it on the
 * desktop and steer it with a Mouse. Environment variables, the display scale, the message queue
 * and the file size limit belong to the whole process, so the scoped objects here restore what
 * they change.
 */
#include "EditorTestSupport.h"
#include "WindowManagerAtoms.h"

#include <csignal>
#include <cstdlib>

#include <unistd.h>

namespace juce
{
// Declared by hand: the namespace and parameter type have to match the framework's definition, or
// linking fails.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace zlt4test
{
namespace
{
    // Before the framework in this process connects to the display.
    const bool windowManagerAtomsCreated = (createWindowManagerAtoms(), true);
} // namespace

std::unique_ptr<QVO::BaseProcessor> createProduct()
{
    // The cast gives null for a processor of another type, which SetUp's assertion then reports.
    return std::unique_ptr<QVO::BaseProcessor> (dynamic_cast<QVO::BaseProcessor*> (createPluginFilter()));
}

void pumpMessages()
{
    // Passing true makes the call return on an empty queue instead of waiting, which ends the
    // loop.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

void dismissModalComponents()
{
    while (auto* modal = juce::Component::getCurrentlyModalComponent())
    {
        modal->exitModalState (0);
        pumpMessages();
    }
}

EnvironmentVariable::EnvironmentVariable (const char* nameToSet, const juce::String& value) : name (nameToSet)
{
    // Copied before setenv, which may invalidate the pointer from getenv. An unset variable leaves
    // this empty, so the destructor can tell "unset" from "set to nothing".
    if (const auto* current = std::getenv (name))
        previous = current;

    setenv (name, value.toRawUTF8(), 1);
}

EnvironmentVariable::~EnvironmentVariable()
{
    if (previous.has_value())
        setenv (name, previous->c_str(), 1);
    else
        unsetenv (name);
}

void EditorTest::SetUp()
{
    // Skipping returns at once, so `home` stays a default File; TearDown recognises a skipped test
    // by that.
    if (std::getenv ("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display: the editor tests run under Xvfb (xvfb-run -a ctest, or scripts/test.sh)";

    // A name of this process's own: test binaries run side by side.
    const auto name = "zlt4-editor-home-" + juce::String (static_cast<int> (getpid())) + "-"
                      + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile (name, {}, false);
    cache = home.getSiblingFile (home.getFileName() + "-cache");
    ASSERT_TRUE (home.createDirectory());
    ASSERT_TRUE (cache.createDirectory());
    // Both variables are set before the processor is built, so that nothing it looks up under the
    // home while constructing reaches the real one.
    homeVariable.emplace ("HOME", home.getFullPathName());
    cacheVariable.emplace ("XDG_CACHE_HOME", cache.getFullPathName());

    processor = createProduct();
    ASSERT_NE (processor, nullptr);
    setUpEditorTest();
}

void EditorTest::TearDown()
{
    if (home == juce::File()) // skipped: nothing was set up
        return;

    pumpMessages();
    processor.reset();
    // The scale is global to the process and would carry over into the next test.
    juce::Desktop::getInstance().setGlobalScaleFactor (1.0f);

    homeVariable.reset();
    cacheVariable.reset();
    home.deleteRecursively();
    cache.deleteRecursively();
}

juce::File EditorTest::settingsFile() const
{
    return home.getChildFile (".config/Quorvane/settings.json");
}

void EditorTest::writeSettings (const juce::String& text) const
{
    ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (settingsFile().replaceWithText (text));
}

//==============================================================================
void ProductEditorTest::TearDown()
{
    juce::PopupMenu::dismissAllActiveMenus();
    dismissModalComponents();
    // The mouse and the desktop holder keep references to the editor and the editor is built on
    // the processor, so they go in this order, the base class last.
    desktopMouse.reset();
    shown.reset();
    editor.reset();
    EditorTest::TearDown();
}

QVO::ZLT4Editor& ProductEditorTest::openEditor()
{
    editor = std::make_unique<QVO::ZLT4Editor> (*processor);
    return *editor;
}

Mouse& ProductEditorTest::showEditor()
{
    if (editor == nullptr)
        openEditor();

    shown.emplace (*editor);
    return desktopMouse.emplace (*editor);
}

//==============================================================================
Mouse::Mouse (juce::Component& windowToUse) : window (windowToUse)
{
    time = juce::Time::currentTimeMillis();
}

void Mouse::send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);

    time += millisecondsApart;
    // Callers give points in the target's own coordinates, while the peer expects them relative to
    // the window.
    const auto position = window.getLocalPoint (&target, local).toFloat();
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

void Mouse::press (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
{
    // A move without buttons comes first, so the pointer is already over the target when the
    // button goes down.
    send (target, local, {});
    send (target, local, buttons);
}

void Mouse::moveTo (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
{
    send (target, local, buttons);
}

void Mouse::release (juce::Component& target, juce::Point<int> local)
{
    send (target, local, {});
}

void Mouse::click (juce::Component& target, juce::Point<int> local, juce::ModifierKeys buttons)
{
    press (target, local, buttons);
    release (target, local);
}

void Mouse::doubleClick (juce::Component& target)
{
    const auto centre = target.getLocalBounds().getCentre();
    press (target, centre, leftButton());
    // With 20 ms steps the release, move and second press follow the first press by 20, 40 and 60
    // ms, close enough for a double click.
    millisecondsApart = 20;
    release (target, centre);
    click (target, centre, leftButton());
    millisecondsApart = 1000;
}

//==============================================================================
OnDesktop::OnDesktop (juce::Component& componentToShow) : component (componentToShow)
{
    component.setVisible (true);
    component.addToDesktop (0);
    pumpMessages();
}

FileSizeLimit::FileSizeLimit (rlim_t bytes)
{
    if (getrlimit (RLIMIT_FSIZE, &original) != 0)
        return;

    // By default this signal ends the process. It is ignored before the limit applies, so that a
    // write beyond the limit returns an error instead.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    auto limited = original;
    // Only the soft limit drops; the hard limit stays, so the destructor may raise it again
    // without privileges.
    limited.rlim_cur = bytes;
    inForce = setrlimit (RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (inForce)
        setrlimit (RLIMIT_FSIZE, &original);

    if (previousHandler != nullptr)
        std::signal (SIGXFSZ, previousHandler);
}

OnDesktop::~OnDesktop()
{
    component.removeFromDesktop();
    pumpMessages();
}

} // namespace zlt4test
