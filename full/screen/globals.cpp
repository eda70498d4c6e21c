// The screen's settings and message state, and the reset that gives each its start
// value (run once before main, then by edinit and the tests). The terminal's own state
// (the record, the cursor and colours sent, what it can do) stays with the terminal in
// terminal.cpp and the images with the display in display.cpp: ttselect and vtinit
// set those when the terminal opens, and a reset of the editor leaves them alone.
#include "screen/screen.h"

#include "text/text.h"

int global_fore;
int global_back;
char palette[NPALETTE];
int flicker;
int sgarbf;
int discmd;
int epresf;

void resetscreen() {
    global_fore = 7;
    global_back = 0;
    palette[0] = '\0';
    flicker = FALSE;
    sgarbf = TRUE;
    discmd = TRUE;
    epresf = FALSE;
}

[[maybe_unused]] static const bool started = (resetscreen(), true);
