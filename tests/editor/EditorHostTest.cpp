// The editor as a host opens it through the VST 2.4 boundary, in a window of
// the host's own.
#include "BuiltPlugin.h"
#include "EditorTestSupport.h"
#include "VstPlugin.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace
{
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
    std::vector<juce::Rectangle<int>> childBounds() const
    {
        XSync (display, False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<juce::Rectangle<int>> bounds;

        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count; ++i)
            {
                XWindowAttributes attributes{};
                XGetWindowAttributes (display, children[i], &attributes);
                bounds.emplace_back (attributes.x, attributes.y, attributes.width, attributes.height);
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

class EditorHostTest : public zlt4test::EditorTest
{
protected:
    static void idle (zlt4host::VstPlugin& plugin)
    {
        for (int i = 0; i < 10; ++i)
            plugin.editIdle();
    }

    static juce::Rectangle<int> editorRect (zlt4host::VstPlugin& plugin)
    {
        Vst2::ERect* rect = nullptr;
        plugin.dispatch (Vst2::effEditGetRect, 0, 0, &rect);

        if (rect == nullptr)
            return {};

        return { rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top };
    }
};

TEST_F (EditorHostTest, HostSizesOpensIdlesAndClosesTheWindow)
{
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();
    EXPECT_NE (plugin.getFlags() & Vst2::effFlagsHasEditor, 0);
    EXPECT_EQ (editorRect (plugin), juce::Rectangle<int> (0, 0, 1280, 269));

    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    EXPECT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
    idle (plugin);

    const auto children = window.childBounds();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (children[0].getWidth(), 1280);
    EXPECT_EQ (children[0].getHeight(), 269);
    EXPECT_EQ (editorRect (plugin), juce::Rectangle<int> (0, 0, 1280, 269));

    // Host automation while the window is open.
    plugin.setParameter (7, 0.0f);
    idle (plugin);
    EXPECT_EQ (plugin.getParameter (7), 0.0f);

    plugin.dispatch (Vst2::effEditClose);
    idle (plugin);
    EXPECT_TRUE (window.childBounds().empty());

    // Opening again builds a fresh editor in the same window.
    EXPECT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
    idle (plugin);
    EXPECT_EQ (window.childBounds().size(), 1u);
    plugin.dispatch (Vst2::effEditClose);
    idle (plugin);

    // Nothing is written when the editor opens or closes.
    EXPECT_FALSE (settingsFile().exists());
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

TEST_F (EditorHostTest, StoredGuiSizeScalesTheWindow)
{
    writeSettings (R"({"knob_mode": "linear", "knob_sensitivity": "normal", "gui_size": "xxl"})");

    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();

    HostWindow window;
    ASSERT_TRUE (window.isOpen());
    EXPECT_EQ (plugin.dispatch (Vst2::effEditOpen, 0, 0, window.handle()), 1);
    idle (plugin);

    const auto children = window.childBounds();
    ASSERT_EQ (children.size(), 1u);
    EXPECT_EQ (children[0].getWidth(), 2560);
    EXPECT_EQ (children[0].getHeight(), 538);

    plugin.dispatch (Vst2::effEditClose);
    idle (plugin);
}

} // namespace
