// The command-line arguments: switches, start-up files named with '@', and the files
// to edit, each given a buffer that is read when it is first shown.
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "macro/macro.h"
#include "screen/screen.h"
#include "search/search.h"
#include "text/text.h"

#include <cstring>

// The switches in force while the arguments are worked through.
struct Switches {
    bool view = false;      // following files open in VIEW mode (-v; -e ends it)
    bool gotoline = false;  // -g or +: go to goline in the first file
    int goline = 0;         // the line of -g or +N
    bool golast = false;    // + alone: go to the first file's last line instead
    bool search = false;    // -s was given (it excludes -g)
    bool crypt = false;     // -k: following files are enciphered with key
    char key[NKEYLEN] = {}; // the prepared key of -k
};

// Applies the switch arg ("-x..."), decided by its second character in either case;
// unknown letters are ignored.
static void doswitch(const char *arg, Switches *sw) {
    switch (arg[1] | 0x20) {
    case 'e': sw->view = false; break;
    case 'v': sw->view = true; break;
    case 'g':
        sw->gotoline = true;
        sw->goline = strint(arg + 2);
        break;
    case 's':
        sw->search = true;
        setpattern(arg + 2);
        break;
    case 'k':
        sw->crypt = true;
        std::strncpy(sw->key, arg + 2, NKEYLEN - 1);
        sw->key[NKEYLEN - 1] = '\0';
        encodekey(sw->key);
        break;
    case 'r': restricted = true; break;
    default: break;
    }
}

// TRUE when arg is the "+N" or "+" by which callers of $EDITOR (less, git, ...) ask for
// a line: a plus with nothing or only digits after it. Any other argument that starts
// with '+' names a file.
static bool plusline(const char *arg) {
    if (arg[0] != '+') return false;
    for (const char *p = arg + 1; *p != '\0'; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

// The number of the current buffer's last line (1 for an empty buffer).
static int lastlinenumber() {
    const long n = lcount(curbp);
    return n > 0 ? static_cast<int>(n) : 1;
}

// Makes the buffer for the file fname, to be read when first shown; null when memory
// ran out.
static Buffer *filebuffer(const char *fname, const Switches &sw) {
    char bname[NBUFN];
    makename(bname, fname);
    uniquename(bname);
    Buffer *bp = bfind(bname, true, 0);
    if (bp == nullptr) return nullptr;
    std::strcpy(bp->file_name, fname);
    bp->active = false;
    if (sw.view) bp->modes |= VIEW;
    if (sw.crypt) {
        bp->modes |= CRYPT;
        std::memcpy(bp->crypt_key, sw.key, NKEYLEN);
    }
    return bp;
}

// TRUE while bp is still in the buffer list (a start-up file may delete buffers).
static bool listed(const Buffer *bp) {
    for (const Buffer *b = bheadp; b != nullptr; b = b->next)
        if (b == bp) return true;
    return false;
}

// Gives bp a name with the first character c, keeping the list in name order.
static void setfirstchar(Buffer *bp, char c) {
    bunlink(bp);
    bp->name[0] = c;
    blink(bp);
}

// Runs the default start-up file. A first buffer of the start-up file's own name is
// renamed meanwhile, so that the file is not read into it.
static void rundefault(Buffer *firstbp) {
    const bool clash = firstbp != nullptr && std::strcmp(firstbp->name, STARTFILE) == 0;
    if (clash) setfirstchar(firstbp, '[');
    runstartup("");
    if (clash && listed(firstbp)) setfirstchar(firstbp, STARTFILE[0]);
}

void editargs(int argc, char *argv[]) {
    Switches sw;
    Buffer *firstbp = nullptr;
    bool started = false;          // a start-up file named with '@' ran
    const char *refused = nullptr; // a file name too long to be kept
    clearuservars();
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-') {
            doswitch(arg, &sw);
        } else if (plusline(arg)) {
            sw.gotoline = true;
            sw.golast = arg[1] == '\0';
            sw.goline = strint(arg + 1);
        } else if (arg[0] == '@') {
            if (runstartup(arg + 1) == TRUE) started = true;
            if (firstbp != nullptr && !listed(firstbp)) firstbp = nullptr;
        } else if (!fnamecheck(arg)) {
            refused = arg;
        } else {
            Buffer *bp = filebuffer(arg, sw);
            if (firstbp == nullptr) firstbp = bp;
        }
    }
    if (!started) rundefault(firstbp);
    if (firstbp != nullptr && !listed(firstbp)) firstbp = nullptr;

    Buffer *mainbp = bfind("main", false, 0);
    if (firstbp != nullptr) {
        switchbuffer(firstbp);
        curbp->modes |= gmode;
        if (mainbp != nullptr) freebuffer(mainbp);
    } else if (mainbp != nullptr) {
        mainbp->modes |= gmode;
    }

    // The first update repaints the message line too: a refusal is said again after it,
    // and stays unless a goto or search below has its own message.
    if (refused != nullptr) {
        update(false);
        fnamecheck(refused);
    }
    if (sw.gotoline && sw.search) {
        update(false);
        eprintf("[Can not search and goto at the same time!]");
    } else if (sw.gotoline && gotoline(TRUE, sw.golast ? lastlinenumber() : sw.goline) == FALSE) {
        update(false);
        eprintf("[Bogus goto argument]");
    } else if (sw.search) {
        // The first update repaints the whole screen, message line included: it comes
        // first, so that a failing hunt's own message stays.
        update(false);
        if (huntforw(FALSE, 0) == FALSE) update(false);
    }
    lastflag = 0;
}
