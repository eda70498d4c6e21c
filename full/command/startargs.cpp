// The command-line arguments: switches, start-up files named with '@', and the files
// to edit, each given a buffer that is read when it is first shown.
#include "command/command.h"
#include "edit/edit.h"
#include "files/files.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstring>

// The switches in force while the arguments are worked through.
struct Switches {
    bool view = false;      // following files open in VIEW mode (-v; -e ends it)
    bool gotoline = false;  // -g: go to goline in the first file
    int goline = 0;         // the line of -g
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
    case 's': sw->search = true; break;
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

// Makes the buffer for the file fname, to be read when first shown; null when the
// name is too long or memory ran out.
static Buffer *filebuffer(const char *fname, const Switches &sw) {
    if (!fnamecheck(fname)) return nullptr;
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

void editargs(int argc, char *argv[]) {
    Switches sw;
    Buffer *firstbp = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] == '-') {
            doswitch(arg, &sw);
        } else if (arg[0] != '@') { // '@' names a start-up file, not a file to edit
            Buffer *bp = filebuffer(arg, sw);
            if (firstbp == nullptr) firstbp = bp;
        }
    }

    Buffer *mainbp = bfind("main", false, 0);
    if (firstbp != nullptr) {
        switchbuffer(firstbp);
        curbp->modes |= gmode;
        if (mainbp != nullptr) freebuffer(mainbp);
    } else if (mainbp != nullptr) {
        mainbp->modes |= gmode;
    }

    if (sw.gotoline && sw.search) {
        update(false);
        eprintf("[Can not search and goto at the same time!]");
    } else if (sw.gotoline && gotoline(TRUE, sw.goline) == FALSE) {
        update(false);
        eprintf("[Bogus goto argument]");
    }
    lastflag = 0;
}
