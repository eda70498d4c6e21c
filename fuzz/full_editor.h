// The full editor as the fuzz targets start it: once per process, on the test terminal
// of 24 by 80, with its screen images and state set up and a first buffer "main".
#pragma once

#include "command/command.h"
#include "screen/screen.h"

inline void startfulleditor() {
    static bool ready = false;
    if (ready) return;
    ttselect_test(24, 80);
    vtinit();
    edinit("main");
    ready = true;
}
