/*
 * Opens a private X connection on the first call, interns nine atoms and holds the connection
 * until the program exits; later calls do nothing.
 */
#include "WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <initializer_list>

namespace zlt4test
{
namespace
{
    struct Connection
    {
        Connection()
        {
            if (std::getenv ("DISPLAY") == nullptr || (display = XOpenDisplay (nullptr)) == nullptr)
                return;

            // False as the last argument makes XInternAtom create a name the server does not know
            // yet.
            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                      "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" })
                XInternAtom (display, name, False);

            XSync (display, False);
        }

        ~Connection()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        // A copy would close the same display twice.
        Connection (const Connection&) = delete;
        Connection& operator= (const Connection&) = delete;

        Display* display = nullptr;
    };
} // namespace

void createWindowManagerAtoms()
{
    static const Connection connection;
}

} // namespace zlt4test
