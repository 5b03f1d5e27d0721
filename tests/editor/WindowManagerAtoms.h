#pragma once

namespace zlt4test
{
/** A test display runs no window manager, so the atoms a window manager
    creates are missing, and the framework looks some of them up without
    creating them. Call before the framework connects to the display; the
    atoms are created once, on a connection kept for the rest of the run so
    that the server keeps them. Does nothing without a display. */
void createWindowManagerAtoms();

} // namespace zlt4test
