// The editor as a host opens it through the VST 2.4 boundary, in a window of
// the host's own, in a process that holds no framework of its own.
#include "BuiltPlugin.h"
#include "VstPlugin.h"
#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>

// After the test framework: X11 defines None and friends as macros.
#include <X11/Xlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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
        XSync (display, False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Bounds> bounds;

        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes{};
                XGetWindowAttributes (display, children[i], &attributes);
                bounds.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });
            }

            if (children != nullptr)
                XFree (children);
        }

        return bounds;
    }

private:
    Display* display = nullptr;
    Window window = 0;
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

        std::ifstream file (settingsFile(), std::ios::binary);
        EXPECT_TRUE (std::string (std::istreambuf_iterator<char> (file), {}) == content);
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

} // namespace
