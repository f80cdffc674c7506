#include "platform/app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {
// Xlib cannot go on once the connection to the display is gone: after this handler it calls
// exit(), whose static destructors would free the scene tree under the frame still running
// (a heap corruption, not an exit). Everything worth keeping is already on disk (settings and
// analytics are written as they change), so the process ends here, at once, with one line.
int DisplayLost(Display*) {
    static const char line[] = "error: the display went away; stopping\n";
    ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    ::_exit(1);
}
}  // namespace

void DisplayLoss::Install() {
    XSetIOErrorHandler(DisplayLost);
}
