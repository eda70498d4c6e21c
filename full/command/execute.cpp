// Running one key: the bound command, or for an unbound printable character its
// insertion with the word-wrap hook, overwrite, C-mode and automatic-save rules.
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <climits>
#include <new>
#include <string>

// Overwrite mode replaces the character (unit) at dot, but a tab only from its last
// column before a tab stop; one character goes whatever the count.
static void overwrite() {
    const Line *lp = curwp->dot_line;
    const int off = curwp->dot_offset;
    if (off < lp->used && (lp->text()[off] != '\t' || off % 8 == 7))
        ldelete(unitlen(lp, off), false);
}

// Counts one inserting key towards the automatic save of ASAVE buffers.
static void autosave() {
    // Tested before the count goes down, so that a count set far below zero cannot
    // overflow; any count of 1 or less saves now.
    if (acount > 1) {
        --acount;
        return;
    }
    update(true);
    filesave(FALSE, 0);
    acount = asave;
}

// Inserts the unbound character c, whose bytes are bytes[0..len), n times (n > 0) at
// dot under the buffer's modes.
static int insertchar(int c, const unsigned char *bytes, int len, int n) {
    thisflag = 0;
    const int modes = curbp->modes;
    if (modes & OVER) overwrite();
    int s;
    if (len > 1) {
        // All the copies in one insertion, so that the rest of the line moves once; a
        // line cannot hold more than an int counts.
        std::string copies;
        const long long total = static_cast<long long>(len) * n;
        try {
            if (total <= INT_MAX) copies.reserve(static_cast<size_t>(total));
        } catch (const std::bad_alloc &) {
        }
        if (copies.capacity() < static_cast<size_t>(total)) {
            eprintf("[OUT OF MEMORY]");
            s = FALSE;
        } else {
            for (int i = 0; i < n; ++i) copies.append(reinterpret_cast<const char *>(bytes), len);
            s = linstext(reinterpret_cast<const unsigned char *>(copies.data()),
                         static_cast<long>(copies.size()));
        }
    } else if (c == '}' && (modes & CMODE))
        s = insertbrace(n, c);
    else if (c == '#' && (modes & CMODE))
        s = insertpound();
    else
        s = linsert(n, c);
    if ((c == ')' || c == ']' || c == '}') && (modes & CMODE)) fenceflash(c);
    if (curbp->modes & ASAVE) autosave();
    lastflag = thisflag;
    return s;
}

// Inserts the text of a paste at dot as it came: none of the typing rules apply, and it
// counts as one inserting key towards the automatic save.
static int insertpaste() {
    thisflag = 0;
    lastflag = 0;
    if (curbp->modes & VIEW) return viewerror();
    const int s = linstext(reinterpret_cast<const unsigned char *>(pastetext.data()),
                           static_cast<long>(pastetext.size()));
    if (curbp->modes & ASAVE) autosave();
    return s;
}

int execute(int c, int f, int n) {
    if (c == KEY_PASTE) return insertpaste();
    CommandFn fn = keyfunc(c);
    if (fn != nullptr) {
        thisflag = 0;
        const int s = fn(f, n);
        lastflag = thisflag;
        return s;
    }
    const int modes = curwp->buffer->modes;
    if (c == ' ' && (modes & WRAP) && fillcol > 0 && n >= 0 && dotcol() > fillcol &&
        !(modes & VIEW))
        execute(HOOK_WRAP, FALSE, 1);
    if (c < 0x20 || c > 0xFF) {
        terminal.beep();
        eprintf("[Key not bound]");
        lastflag = 0;
        return FALSE;
    }
    // The rest of a character typed as several bytes comes with it.
    unsigned char bytes[4];
    int pending;
    const int len = readchar(c, readkey, bytes, &pending);
    if (pending >= 0) unreadkey(pending);
    if (n <= 0) {
        lastflag = 0;
        return n == 0 ? TRUE : FALSE;
    }
    return insertchar(c, bytes, len, n);
}
