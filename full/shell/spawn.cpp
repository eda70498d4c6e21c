// The two escapes the user watches: the interactive shell, and one command followed by
// "[End]" and a key. Both run on the terminal's normal screen in its saved modes and
// come back to a fully repainted editor screen.
#include "shell/shell.h"

#include <cstdlib>
#include <cstring>

#include "command/command.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "text/text.h"

static const char DEFAULT_SHELL[] = "/bin/sh";

int spawncli(int, int) {
    if (restricted) return restricterror();
    cursorto(terminal.screen_rows, 0);
    yieldterminal(true);
    const char *shell = std::getenv("SHELL");
    if (shell == nullptr || *shell == '\0') shell = DEFAULT_SHELL;
    const char *argv[] = {shell, nullptr};
    runprogram(argv, std::strcmp(shell, DEFAULT_SHELL) != 0 ? DEFAULT_SHELL : nullptr, -1, -1);
    reclaimkeys();
    reclaimscreen();
    return TRUE;
}

int spawncmd(int, int) {
    char line[NCMDLEN];
    const int status = guardedreply("!", line, NCMDLEN, false);
    if (status != TRUE) return status;
    cursorto(terminal.screen_rows - 1, 0);
    terminal.erase_eol();
    yieldterminal(true);
    runshell(line, -1, -1);
    reclaimkeys();
    if (!lineexec) {
        // Below the command's output on the normal screen: a line end, an empty line,
        // then the text; the key read is the user's sign to go back.
        terminal.put_char('\r');
        terminal.put_char('\n');
        terminal.put_char('\n');
        ttrow = TT_LOST;
        ttcol = 0;
        eputs("[End]");
        terminal.flush();
        keyin();
    }
    reclaimscreen();
    return TRUE;
}
