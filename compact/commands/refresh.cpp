// Repainting the screen, and following the terminal to a new size.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

// A new size fits the windows to the screen as a resize seen by the key reader does:
// they keep their rows from the top as far as they fit, a window with no room left
// goes, and the last one takes what remains, so the display stays usable.
int refresh(int, int, int) {
    const int rows = nrow;
    const int cols = ncol;
    ttresize();
    if (nrow == rows && ncol == cols) {
        sgarbf = TRUE;
        return TRUE;
    }
    vtresize(nrow, ncol);
    eprintf("[New size %d by %d]", nrow, ncol);
    return TRUE;
}
