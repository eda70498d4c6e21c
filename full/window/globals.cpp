// The window remembered by save-window, the one global of window/, and its reset (run
// once before main, then by edinit and the tests).
#include "window/window.h"

Window *savedwin;

void resetwindow() {
    savedwin = nullptr;
}

[[maybe_unused]] static const bool started = (resetwindow(), true);
