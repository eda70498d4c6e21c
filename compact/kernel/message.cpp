// The message queue: texts too long or too many for the echo line are queued and
// paged through one at a time with display-message.
#include "kernel/kernel.h"

#include "display/display.h"

#include <cstring>

namespace {

// The start of the message before the one starting at pos (the first stays first).
int prevmsg(int pos) {
    if (pos == 0) return 0;
    int p = pos - 1; // the newline ending the previous message
    while (p > 0 && msg[p - 1] != '\n') --p;
    return p;
}

} // namespace

int writemsg(const char *sp) {
    int len = static_cast<int>(std::strlen(sp));
    if (len + nmsg + 1 > NMSG) return FALSE;
    std::memcpy(msg + nmsg, sp, static_cast<size_t>(len));
    nmsg += len;
    msg[nmsg++] = '\n';
    newmsgf = TRUE;
    return TRUE;
}

int readmsg(int, int, int) {
    if (nmsg == 0) return TRUE;
    newmsgf = FALSE;
    update();
    ttcolor(COLOUR_TEXT);
    int pos = 0;
    for (;;) {
        if (pos >= nmsg) {
            nmsg = 0;
            eerase();
            return TRUE;
        }
        int start = pos;
        ttmove(nrow - 1, 0);
        int end = pos;
        while (msg[end] != '\n') ++end;
        eputtext(msg + pos, end - pos);
        pos = end + 1;
        tteeol();
        ttmove(nrow - 1, 0);
        ttflush();
        for (bool next = false; !next;) {
            switch (ttgetc()) {
            case ' ':
            case 0x0D:
            case 0x0E: next = true; break;
            case 0x08:
            case 0x10:
                pos = prevmsg(start);
                next = true;
                break;
            case 0x03:
                std::memmove(msg, msg + pos, static_cast<size_t>(nmsg - pos));
                nmsg -= pos;
                eerase();
                return TRUE;
            case 0x07:
                ttbeep();
                eerase();
                return ABORT;
            default: break;
            }
        }
    }
}
