// The display's one global that is not part of its images (which vtinit makes for the
// terminal's size): the flag of a full repaint; and its reset (run once before main,
// then by edinit and the tests).
#include "display/display.h"

#include "kernel/kernel.h"

int sgarbf;

void resetdisplay() {
    sgarbf = TRUE;
}

[[maybe_unused]] static const bool started = (resetdisplay(), true);
