// Buffer modes and window colours by name, the fill column, and the two commands of
// the message line.
#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>

const char *const colourname[NCOLOURS] = {"BLACK", "RED",     "GREEN", "YELLOW",
                                          "BLUE",  "MAGENTA", "CYAN",  "WHITE"};

// Index of name in the first count entries of table; -1 when it is not there.
static int findname(const char *name, const char *const *table, int count) {
    for (int i = 0; i < count; ++i)
        if (std::strcmp(name, table[i]) == 0) return i;
    return -1;
}

// The name is tried as a colour first, then as a mode. kind matters only for a mode: deleting
// "red" sets that colour just as adding it does.
int changemode(int kind, int global) {
    char prompt[32];
    // The longest prompt, 23 characters and the terminator, fits the 32 bytes.
    std::strcpy(prompt, global ? "Global mode to " : "Mode to ");
    std::strcat(prompt, kind ? "add: " : "delete: ");
    char name[127];
    int s = ereply(prompt, name, sizeof name);
    if (s != TRUE) return s;
    // This must be taken before the name is put into capitals: "Red" sets the foreground colour,
    // "red" the background.
    bool upper = name[0] >= 'A' && name[0] <= 'Z';
    for (char *p = name; *p != '\0'; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');

    int colour = findname(name, colourname, NCOLOURS);
    if (colour >= 0) {
        if (global)
            (upper ? global_fore : global_back) = colour;
        else
            (upper ? curwp->fore_colour : curwp->back_colour) = colour;
        curwp->flags |= WIN_COLOUR;
        eerase();
        return TRUE;
    }

    int mode = findname(name, modename, NUMMODES);
    if (mode >= 0) {
        // An index in modename is also the bit number in the mode word: index 2 sets or clears the
        // value 4.
        int &modes = global ? gmode : curbp->modes;
        if (kind)
            modes |= 1 << mode;
        else
            modes &= ~(1 << mode);
        if (!global) touchmodes();
        eerase();
        return TRUE;
    }

    eprintf("No such mode!");
    return FALSE;
}

int setmode(int, int) {
    return changemode(TRUE, FALSE);
}

int delmode(int, int) {
    return changemode(FALSE, FALSE);
}

int setgmode(int, int) {
    return changemode(TRUE, TRUE);
}

int delgmode(int, int) {
    return changemode(FALSE, TRUE);
}

int setfillcol(int, int n) {
    // Zero is stored like any other value and turns filling off: refill then refuses, and newline
    // no longer runs the wrap hook.
    fillcol = n;
    eprintf("[Fill column is %d]", n);
    return TRUE;
}

int clrmes(int, int) {
    eforce("");
    return TRUE;
}

int writemsg(int, int) {
    char text[127];
    int s = ereply("Message to write: ", text, sizeof text);
    if (s != TRUE) return s;
    char message[2 * sizeof text];
    // The buffer holds twice the reply, so even 126 '%' signs fit when each is doubled: 252 bytes
    // and the terminator.
    quotepercent(message, sizeof message, text);
    eforce(message);
    return TRUE;
}
