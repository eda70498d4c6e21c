// The state of the file layer that the commands above it see, every global of files/
// in one place, and the reset that gives each its start value (run once before main,
// then by edinit and the tests; never while a file is open).
#include "files/files.h"

unsigned char *linebuf;
int linelen;
bool lastline;
bool ffcrlf;
bool cryptactive;
long cryptreg;
int cryptsalt;

void resetfiles() {
    linebuf = nullptr;
    linelen = 0;
    lastline = false;
    ffcrlf = false;
    cryptactive = false;
    cryptreg = 0;
    cryptsalt = 0;
}

[[maybe_unused]] static const bool started = (resetfiles(), true);
