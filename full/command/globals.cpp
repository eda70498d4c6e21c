// The state of the command loop, every global of command/ in one place, and the reset
// that gives each its start value. It runs once before main, so that everything sees
// the start values from the first instruction on; edinit and the tests run it again.
#include "command/command.h"

#include <algorithm>
#include <iterator>

KeyBinding keytable[NBINDS];
int thisflag;
int lastflag;
int metakey;
int ctlxkey;
int argkey;
int abortkey;
int kbdm[NKBDM];
int kbdpos;
int kbdstop;
int kbdstate;
int kbdcount;
std::vector<std::string> kbdpastes;
int asave;
int acount;
bool restricted;
int lastkey;
int quotekey;
bool disinp;
bool interrupted;
int iskeys[NISKEYS];
int iskeycount;
int isreplay;
int pushedkey;

void resetcommand() {
    int i = 0;
    for (; i < NBINDS - 1 && defaultbindings[i].function != nullptr; ++i)
        keytable[i] = defaultbindings[i];
    std::fill(keytable + i, std::end(keytable), KeyBinding{0, nullptr});
    thisflag = lastflag = 0;
    metakey = KEY_CTRL | '[';
    ctlxkey = KEY_CTRL | 'X';
    argkey = KEY_CTRL | 'U';
    abortkey = KEY_CTRL | 'G';
    std::fill(std::begin(kbdm), std::end(kbdm), 0);
    kbdpos = kbdstop = kbdcount = 0;
    kbdstate = KBD_STOP;
    kbdpastes.clear();
    asave = acount = 256;
    restricted = false;
    lastkey = 0;
    quotekey = 0x11;
    disinp = true;
    interrupted = false;
    std::fill(std::begin(iskeys), std::end(iskeys), 0);
    iskeycount = 0;
    isreplay = -1;
    pushedkey = -1;
}

[[maybe_unused]] static const bool started = (resetcommand(), true);
