// Repainting the screen, and following the terminal to a new size.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

// A new size fits the windows to the screen as a resize seen by the key reader does:
// they keep their rows from the top as far as they fit, a window with no room left
// goes, and the last one takes what remains, so the display stays usable. A size the
// key reader has already followed is reported here all the same.
int refresh(int, int, int) {
    const int rows = nrow;
    const int cols = ncol;
    ttresize();
    const bool followed = resized;
    resized = false;
    if (nrow != rows || ncol != cols) {
        vtresize(nrow, ncol);
    } else {
        sgarbf = TRUE;
        if (!followed) return TRUE;
        update();
    }
    eprintf("[New size %d by %d]", nrow, ncol);
    return TRUE;
}
