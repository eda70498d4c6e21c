// pipe-command: the standard output of a command, caught in a temporary file, becomes
// the read-only buffer "command" in a window split off the current one.
#include "shell/shell.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "command/command.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"
#include "window/window.h"

static const char PIPEBUF[] = "command"; // the name of the output buffer

// TRUE when path can be opened for reading.
static bool readable(const char *path) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

int pipecmd(int, int) {
    char line[NCMDLEN];
    const int status = guardedreply("@", line, NCMDLEN, false);
    if (status != TRUE) return status;
    if (Buffer *old = bfind(PIPEBUF, false, 0)) {
        if (old->windows != 0) onlywind(FALSE, 1);
        if (freebuffer(old) != TRUE) return FALSE;
    }
    TempFile out(PIPEBUF);
    if (!out.ok()) return FALSE;
    cursorto(terminal.screen_rows - 1, 0);
    yieldterminal(false);
    const bool ran = runshell(line, -1, out.fd());
    out.close();
    reclaimkeys();
    sgarbf = TRUE;
    if (!ran || !readable(out.path())) return FALSE;
    if (splitwind(FALSE, 1) != TRUE) return FALSE;
    const int shown = visitfile(out.path(), FALSE);
    if (std::strcmp(curbp->file_name, out.path()) == 0) {
        // The buffer is named for the output, not for its temporary file, which goes.
        bunlink(curbp);
        std::strcpy(curbp->name, PIPEBUF);
        blink(curbp);
        curbp->file_name[0] = '\0';
    }
    if (shown != TRUE) return FALSE;
    curbp->modes |= VIEW;
    touchmodes();
    return TRUE;
}
