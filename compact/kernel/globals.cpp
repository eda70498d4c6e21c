// The kernel's state, every global of kernel/ in one place but the terminal's and the
// key map's (set when the terminal opens and by keymapinit) and the undo replay flag
// (kept with the undo history, reset here), and the reset that gives each its start
// value. It runs once before main; edinit and the tests run it again.
#include "kernel/kernel.h"

#include <algorithm>
#include <iterator>

Buffer *curbp;
Window *curwp;
Buffer *bheadp;
Buffer *blistp;
Window *wheadp;
char *kbufp;
int kused;
int ksize;
int thisflag;
int lastflag;
int kbdm[NKBDM];
int *kbdmip;
int *kbdmop;
std::vector<std::string> kbdpastes;
size_t kbdpasteat;
int epresf;
char msg[NMSG];
int nmsg;
int newmsgf;
int curmsgf;

void resetkernel() {
    curbp = nullptr;
    curwp = nullptr;
    bheadp = nullptr;
    blistp = nullptr;
    wheadp = nullptr;
    kdelete();
    thisflag = lastflag = 0;
    // An empty macro: the store holds only the end-macro key.
    std::fill(std::begin(kbdm), std::end(kbdm), 0);
    kbdm[0] = KEY_CTLX | ')';
    kbdmip = kbdmop = nullptr;
    kbdpastes.clear();
    kbdpasteat = 0;
    undoing = false;
    epresf = FALSE;
    msg[0] = '\0';
    nmsg = 0;
    newmsgf = curmsgf = FALSE;
}

[[maybe_unused]] static const bool started = (resetkernel(), true);
