// The editor as a host opens it through the VST 2.4 boundary, in a window of
// the host's own, in a process that holds no framework of its own.
#include "BuiltPlugin.h"
#include "VstPlugin.h"
#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>

// After the test framework: X11 defines None and friends as macros.
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

namespace
{
struct Bounds
{
    int x = 0, y = 0, width = 0, height = 0;

    bool operator== (const Bounds& other) const
    {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

std::ostream& operator<< (std::ostream& stream, const Bounds& b)
{
    return stream << b.x << " " << b.y << " " << b.width << "x" << b.height;
}

/** The X test extension's pointer, which moves and clicks as a user's mouse
    does. Loaded at run time, so that both builds of the tests need only the
    extension's run-time library (libXtst.so.6, Debian's libxtst6). */
class TestPointer
{
public:
    TestPointer()
        : library (dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)),
          fakeMotion (reinterpret_cast<FakeMotion> (library != nullptr ? dlsym (library, "XTestFakeMotionEvent") : nullptr)),
          fakeButton (reinterpret_cast<FakeButton> (library != nullptr ? dlsym (library, "XTestFakeButtonEvent") : nullptr))
    {
    }

    ~TestPointer()
    {
        if (library != nullptr)
            dlclose (library);
    }

    TestPointer (const TestPointer&) = delete;
    TestPointer& operator= (const TestPointer&) = delete;

    bool isLoaded() const { return fakeMotion != nullptr && fakeButton != nullptr; }

    void moveTo (Display* display, int x, int y) const
    {
        fakeMotion (display, -1, x, y, CurrentTime);
        XSync (display, False);
    }

    void pressAndRelease (Display* display, unsigned int button) const
    {
        for (auto down : { True, False })
        {
            fakeButton (display, button, down, CurrentTime);
            XSync (display, False);
        }
    }

private:
    using FakeMotion = int (*) (Display*, int screen, int x, int y, unsigned long delay);
    using FakeButton = int (*) (Display*, unsigned int button, int isPress, unsigned long delay);

    void* library;
    FakeMotion fakeMotion;
    FakeButton fakeButton;
};

// A top-level window of the host, with the plug-in's windows as children.
class HostWindow
{
public:
    HostWindow()
    {
        display = XOpenDisplay (nullptr);

        if (display != nullptr)
        {
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1280, 269, 0, 0, 0);
            XMapWindow (display, window);
            XSync (display, False);
        }
    }

    ~HostWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    bool isOpen() const { return display != nullptr; }
    void* handle() const { return reinterpret_cast<void*> (static_cast<std::uintptr_t> (window)); }

    /** The sizes of the plug-in windows inside this one. */
    std::vector<Bounds> childBounds() const
    {
        return boundsOfChildren (window, [] (Window, const XWindowAttributes&) { return true; });
    }

    /** The windows shown above everything else (the plug-in's popup menus),
        in stacking order, in screen coordinates. */
    std::vector<Bounds> popupBounds() const
    {
        return boundsOfChildren (DefaultRootWindow (display),
                                 [this] (Window child, const XWindowAttributes& attributes) {
                                     return child != window && attributes.override_redirect && attributes.map_state == IsViewable;
                                 });
    }

    bool hasPointer() const { return pointer.isLoaded(); }

    /** Moves the pointer to a point on the screen. */
    void movePointer (int x, int y) const { pointer.moveTo (display, x, y); }

    void pressAndRelease (unsigned int button) const { pointer.pressAndRelease (display, button); }

private:
    /** The bounds of the children of `parent` that `keep` accepts, in stacking order. */
    template <typename Keep>
    std::vector<Bounds> boundsOfChildren (Window parent, Keep keep) const
    {
        XSync (display, False);
        Window root = 0, parentOfParent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Bounds> bounds;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes {};

                if (XGetWindowAttributes (display, children[i], &attributes) != 0 && keep (children[i], attributes))
                    bounds.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
            }

            if (children != nullptr)
                XFree (children);
        }

        return bounds;
    }

    Display* display = nullptr;
    Window window = 0;
    TestPointer pointer;
};

/** Stops the test process when the plug-in keeps asking whether the host can
    size its window: a host that answers no would never get control back. */
class ResizeLoopWatch
{
public:
    explicit ResizeLoopWatch (const zlt4host::VstPlugin& plugin)
        : watcher (
            [this, &plugin]
            {
                while (! finished)
                {
                    if (plugin.countCanDoCalls ("sizeWindow") > maxQueries)
                    {
                        std::fprintf (stderr, "the plug-in asked canDo (\"sizeWindow\") more than %d times: it loops\n",
                                      maxQueries);
                        std::abort();
                    }

                    std::this_thread::sleep_for (std::chrono::milliseconds (5));
                }
            })
    {
    }

    ~ResizeLoopWatch()
    {
        finished = true;
        watcher.join();
    }

private:
    static constexpr int maxQueries = 200;
    std::atomic<bool> finished { false };
    std::thread watcher;
};

/** Each test gets an empty home folder of its own, so the settings file
    lives in a temporary place. */
class EditorHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv ("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display: the editor tests run under Xvfb (xvfb-run -a ctest, or scripts/test.sh)";

        zlt4test::createWindowManagerAtoms();

        if (const auto* current = std::getenv ("HOME"))
            previousHome = current;

        // A name of this process's own: test binaries run side by side.
        home = std::filesystem::temp_directory_path()
               / ("zlt4-editor-host-home-" + std::to_string (getpid()) + "-" + std::to_string (std::random_device()()));
        ASSERT_TRUE (std::filesystem::create_directory (home));
        setenv ("HOME", home.c_str(), 1);
    }

    void TearDown() override
    {
        if (home.empty()) // skipped: nothing was set up
            return;

        if (previousHome.has_value())
            setenv ("HOME", previousHome->c_str(), 1);
        else
            unsetenv ("HOME");

        std::filesystem::remove_all (home);
    }

    std::filesystem::path settingsFile() const { return home / ".config/Quorvane/settings.json"; }

    void writeSettings (const std::string& text) const
    {
        std::filesystem::create_directories (settingsFile().parent_path());
        std::ofstream (settingsFile()) << text;
    }

    static void idle (zlt4host::VstPlugin& plugin)
    {
        for (int i = 0; i < 10; ++i)
            plugin.editIdle();
    }

    static Bounds editorRect (zlt4host::VstPlugin& plugin)
    {
        Vst2::ERect* rect = nullptr;
        plugin.dispatch (Vst2::effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return {};

        return { rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top };
    }

    /** Opens the editor in `window` and lets it settle; the plug-in windows
        then inside it. */
    static std::vector<Bounds> openIn (zlt4host::VstPlugin& plugin, const HostWindow& window)
    {
        EXPECT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
        idle (plugin);
        return window.childBounds();
    }

    static void close (zlt4host::VstPlugin& plugin)
    {
        plugin.dispatch (Vst2::effEditClose);
        idle (plugin);
    }

    std::string settingsText() const
    {
        std::ifstream file (settingsFile());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    /** Idles the editor as a host does, about 60 times a second, until
        `done` holds or two seconds have passed. */
    template <typename Condition>
    static bool idleUntil (zlt4host::VstPlugin& plugin, Condition done)
    {
        for (int i = 0; i < 120; ++i)
        {
            plugin.editIdle();

            if (done())
                return true;

            std::this_thread::sleep_for (std::chrono::milliseconds (16));
        }

        return false;
    }

    /** Idles for about a third of a second: the time a user's pointer rests. */
    static void settle (zlt4host::VstPlugin& plugin)
    {
        for (int i = 0; i < 20; ++i)
        {
            plugin.editIdle();
            std::this_thread::sleep_for (std::chrono::milliseconds (16));
        }
    }

    /** Picks entry `sizeRow` (0 for "XS (80%)" to 5 for "XXL (200%)") of the
        settings menu's "GUI Size" submenu with the mouse, as a user does: a
        right click on the artwork opens the menu, the pointer rests on its
        third row until the submenu opens, a click picks the size, and
        another click lands on the panel. */
    static void chooseGuiSize (zlt4host::VstPlugin& plugin, const HostWindow& window, int sizeRow, int currentScale = 1)
    {
        const auto rowHeight = 22 * currentScale; // px: the framework's popup rows
        const auto menuBorder = 2 * currentScale; // px
        constexpr int guiSizeRow = 2;             // "Knob Mode", "Knob Sensitivity", "GUI Size"

        // From outside the window onto bare artwork between the low and mid
        // bands, which lies inside the host's window at either scale.
        window.movePointer (640, 600);
        settle (plugin);
        window.movePointer (490 * currentScale, 40 * currentScale);
        settle (plugin);
        window.pressAndRelease (Button3);
        ASSERT_TRUE (idleUntil (plugin, [&] { return window.popupBounds().size() == 1; })) << "no settings menu";

        const auto menu = window.popupBounds().front();
        const auto rowCentre = [=] (const Bounds& popup, int row)
        { return popup.y + menuBorder + row * rowHeight + rowHeight / 2; };

        window.movePointer (menu.x + 20, rowCentre (menu, guiSizeRow));
        ASSERT_TRUE (idleUntil (plugin, [&] { return window.popupBounds().size() == 2; })) << "no GUI Size submenu";

        const auto sizes = window.popupBounds().back();
        window.movePointer (sizes.x + 20, rowCentre (sizes, sizeRow));
        settle (plugin); // the menu takes a moment to follow the pointer
        window.pressAndRelease (Button1);
        ASSERT_TRUE (idleUntil (plugin, [&] { return window.popupBounds().empty(); })) << "the menu stays open";

        // The user's next click on the panel, which has the window look at its size again.
        window.movePointer (490 * currentScale, 40 * currentScale);
        window.pressAndRelease (Button1);
        settle (plugin);
    }

    std::filesystem::path home;

private:
    std::optional<std::string> previousHome;
};

TEST_F (EditorHostTest, HostSizesOpensIdlesAndClosesTheWindow)
{
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
    EXPECT_NE (plugin.getFlags() & Vst2::effFlagsHasEditor, 0);
    EXPECT_EQ (editorRect (plugin), (Bounds { 0, 0, 1280, 269 }));

    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    const auto children = openIn (plugin, window);
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (children[0].width, 1280);
    EXPECT_EQ (children[0].height, 269);
    EXPECT_EQ (editorRect (plugin), (Bounds { 0, 0, 1280, 269 }));

    // Host automation while the window is open.
    plugin.setParameter (7, 0.0f);
    idle (plugin);
    EXPECT_EQ (plugin.getParameter (7), 0.0f);

    close (plugin);
    EXPECT_TRUE (window.childBounds().empty());

    // Opening again builds a fresh editor in the same window.
    EXPECT_EQ (openIn (plugin, window).size(), 1u);
    close (plugin);

    // Nothing is written when the editor opens or closes.
    EXPECT_FALSE (std::filesystem::exists (settingsFile()));
}

TEST_F (EditorHostTest, ClosingThePluginRightAfterItsWindowIsSafe)
{
    HostWindow window;
    ASSERT_TRUE (window.isOpen());

    {
        zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
        EXPECT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
        plugin.setParameter (2, 1.0f);

        // No idle in between: the window still has paints pending.
        plugin.dispatch (Vst2::effEditClose);
    }

    EXPECT_TRUE (window.childBounds().empty());
}

TEST_F (EditorHostTest, ClosingThePluginWithItsWindowOpenIsSafe)
{
    HostWindow window;
    ASSERT_TRUE (window.isOpen());

    // The wrapper hands its own message thread back part-way through deleting
    // the window; repeated, so that a race there would show.
    for (int round = 0; round < 25; ++round)
    {
        zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
        ASSERT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
        plugin.setParameter (2, static_cast<float> (round % 2));

        if (round % 3 == 0)
            idle (plugin);
    }

    EXPECT_TRUE (window.childBounds().empty());
}

// A settings file nested deeper than the framework's recursive JSON reader
// can take: the host's first question about the editor gets the default
// size, and the file stays for the user to look at.
TEST_F (EditorHostTest, DeeplyNestedSettingsFileGivesTheDefaultSize)
{
    std::string brackets (70000, '[');
    std::string objects;

    for (int i = 0; i < 50000; ++i)
        objects += "{\"a\": ";

    for (const auto& content : { brackets, objects })
    {
        writeSettings (content);
        zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
        ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
        EXPECT_EQ (editorRect (plugin), (Bounds { 0, 0, 1280, 269 }));
        close (plugin);

        EXPECT_TRUE (settingsText() == content);
    }
}

TEST_F (EditorHostTest, StoredGuiSizeScalesTheWindow)
{
    writeSettings (R"({"knob_mode": "linear", "knob_sensitivity": "normal", "gui_size": "xxl"})");

    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();

    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    const auto children = openIn (plugin, window);
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (children[0].width, 2560);
    EXPECT_EQ (children[0].height, 538);
    close (plugin);
}

/** Hosts that answer canDo ("sizeWindow") with 1 resize their window when
    the plug-in asks; hosts that answer 0 leave the plug-in to cope. */
class GuiSizeChoiceTest : public EditorHostTest, public testing::WithParamInterface<int>
{
};

// Choosing a size from the menu: the window follows at once where the host
// can size it, and otherwise at the next opening; nothing loops either way.
TEST_P (GuiSizeChoiceTest, ChoosingASizeTakesEffectWithoutLooping)
{
    const auto hostCanSizeWindow = GetParam() == 1;
    zlt4host::VstPlugin::Options options;
    options.canDoSizeWindow = GetParam();
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath(), options);
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();

    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    ASSERT_TRUE (window.hasPointer()) << "the X test extension's library libXtst.so.6 (package libxtst6) is missing";
    ASSERT_EQ (openIn (plugin, window).size(), 1u);

    {
        const ResizeLoopWatch watch (plugin);
        plugin.clearHostCalls();
        chooseGuiSize (plugin, window, 5);
    }

    EXPECT_NE (settingsText().find (R"("gui_size": "xxl")"), std::string::npos) << settingsText();
    const auto children = window.childBounds();
    ASSERT_EQ (children.size(), 1u);

    if (hostCanSizeWindow)
    {
        EXPECT_EQ (children[0], (Bounds { 0, 0, 2560, 538 }));
        EXPECT_EQ (plugin.getWindowSizeRequests().back(), (std::pair { 2560, 538 }));
    }
    else
    {
        EXPECT_EQ (children[0], (Bounds { 0, 0, 1280, 269 }));
        EXPECT_TRUE (plugin.getWindowSizeRequests().empty());
    }

    // The next opening shows the stored size; the host sizes its window from the editor's rectangle.
    close (plugin);
    EXPECT_EQ (editorRect (plugin), (Bounds { 0, 0, 2560, 538 }));
    const auto reopened = openIn (plugin, window);
    ASSERT_EQ (reopened.size(), 1u);
    EXPECT_EQ (reopened[0].width, 2560);
    EXPECT_EQ (reopened[0].height, 538);

    // From the enlarged window down to 80%.
    {
        const ResizeLoopWatch watch (plugin);
        plugin.clearHostCalls();
        chooseGuiSize (plugin, window, 0, 2);
    }

    EXPECT_NE (settingsText().find (R"("gui_size": "xs")"), std::string::npos) << settingsText();
    const auto reduced = hostCanSizeWindow ? Bounds { 0, 0, 1024, 215 } : Bounds { 0, 0, 1280, 269 };
    EXPECT_EQ (window.childBounds(), std::vector<Bounds> { reduced });

    if (hostCanSizeWindow)
    {
        EXPECT_EQ (plugin.getWindowSizeRequests().back(), (std::pair { 1024, 215 }));
    }

    close (plugin);
    EXPECT_EQ (editorRect (plugin), (Bounds { 0, 0, 1024, 215 }));
}

INSTANTIATE_TEST_SUITE_P (CanDoSizeWindow, GuiSizeChoiceTest, testing::Values (0, 1),
                          [] (const testing::TestParamInfo<int>& answer)
                          { return answer.param == 1 ? "HostSizesWindow" : "HostCannotSizeWindow"; });

} // namespace
