// Reading a reply on the echo line: the prompt, line editing, command-name
// completion, and the reply's place in a keyboard macro being recorded or played.
#include "kernel/kernel.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int KBDMREPLYEND = 253; // a recorded reply must end at or before this code

// The reply being read, so that a repaint for a new terminal size can show it again.
struct Reading {
    const char *fp;  // the prompt's format
    va_list ap;      // its arguments, unread
    const char *buf; // the reply so far
    int cpos;        // its length
    int startcol;    // the echo line column where the reply starts
};
Reading *reading;

// Makes `r` the reply being read while it lives.
class ReadingGuard {
  public:
    explicit ReadingGuard(Reading *r) : r_(r) { reading = r; }
    ~ReadingGuard() {
        reading = nullptr;
        va_end(r_->ap);
    }
    ReadingGuard(const ReadingGuard &) = delete;
    ReadingGuard &operator=(const ReadingGuard &) = delete;

  private:
    Reading *r_;
};

// Takes the reply of a playing macro: codes up to a 0 code. A macro that ends before
// a reply (it asked nothing here when it was recorded) has no answer to give: the
// prompt is aborted and the end code is left for the player, so that a question
// asked again and again cannot read past the macro forever.
int playreply(char *buf, int nbuf) {
    int cpos = 0;
    while (kbdmop < kbdm + NKBDM) {
        int c = *kbdmop;
        if (c == (KEY_CTLX | ')')) return ABORT;
        ++kbdmop;
        if (c == 0) break;
        if (cpos < nbuf - 1) buf[cpos++] = static_cast<char>(c);
    }
    buf[cpos] = '\0';
    return cpos != 0 ? TRUE : FALSE;
}

// Erases the echo line column before the cursor and leaves the cursor there. A
// character written in the last column leaves the terminal cursor on that column, not
// after it, so a backspace from there would erase the column before; that column is
// addressed instead.
void erasecol() {
    if (ttcol < ncol) {
        ttputc('\b');
        ttputc(' ');
        ttputc('\b');
        --ttcol;
        return;
    }
    ttmove(nrow - 1, ncol - 1);
    ttputc(' ');
    ttcol = ncol;
    ttmove(nrow - 1, ncol - 1);
}

// Removes the last character of the reply from the screen and from the reply (cpos
// drops to its start): as many columns as it took (two for a control character), of
// those that fitted on the echo line after the prompt, which ended at column startcol.
void rubout(const char *buf, int *cpos, int startcol) {
    const int start = charprev(reinterpret_cast<const unsigned char *>(buf), *cpos);
    const int before = startcol + textcols(buf, start);
    const int cols = textcols(buf + start, *cpos - start);
    // A character of several bytes that did not fit whole was not written at all.
    const Glyph g = glyphof(reinterpret_cast<const unsigned char *>(buf) + start, *cpos - start);
    int shown = std::min(cols, std::max(0, ncol - before));
    if (g.kind == GLYPH_TEXT && g.len > 1 && before + cols > ncol) shown = 0;
    for (int i = 0; i < shown; ++i) erasecol();
    *cpos = start;
}

// Ends the reply: records it when a macro is being defined and sends the carriage
// return when asked. ABORT when the macro store is too full for it.
int finish(char *buf, int cpos, int flag) {
    buf[cpos] = '\0';
    if (kbdmip != nullptr) {
        if ((kbdmip - kbdm) + cpos + 1 > KBDMREPLYEND) {
            ctrlg(FALSE, 0, KEY_INTERNAL);
            ttflush();
            return ABORT;
        }
        for (int i = 0; i < cpos; ++i) *kbdmip++ = static_cast<unsigned char>(buf[i]);
        *kbdmip++ = 0;
    }
    if (flag & EREAD_CR) {
        ttputc('\r');
        ttcol = 0;
        ttflush();
    }
    return cpos != 0 ? TRUE : FALSE;
}

// Completes the reply from the command names that begin with it: adds what all of
// them share. Returns the number of names that matched.
int complete(char *buf, int *cpos, int nbuf) {
    const Symbol *first = nullptr;
    int hits = 0;
    int nxtra = 0;
    for (const Symbol *head : symbol) {
        for (const Symbol *sp = head; sp != nullptr; sp = sp->next) {
            if (std::strncmp(sp->name, buf, static_cast<size_t>(*cpos)) != 0) continue;
            if (first == nullptr) {
                first = sp;
                nxtra = getxtra(sp, sp, *cpos);
            } else {
                int x = getxtra(sp, first, *cpos);
                if (x < nxtra) nxtra = x;
            }
            ++hits;
        }
    }
    if (hits == 0) return 0;
    for (int i = 0; i < nxtra && *cpos < nbuf - 1; ++i) {
        int c = static_cast<unsigned char>(first->name[*cpos]);
        buf[(*cpos)++] = static_cast<char>(c);
        eputc(c);
    }
    ttflush();
    return hits;
}

} // namespace

int ereply(const char *fp, char *buf, int nbuf, ...) {
    va_list ap;
    va_start(ap, nbuf);
    int s = eread(fp, buf, nbuf, EREAD_NEW | EREAD_CR, ap);
    va_end(ap);
    return s;
}

int eread(const char *fp, char *buf, int nbuf, int flag, va_list ap) {
    if (kbdmop != nullptr) return playreply(buf, nbuf);
    Reading r;
    r.fp = fp;
    va_copy(r.ap, ap);
    r.buf = buf;
    r.cpos = 0;
    if ((flag & EREAD_NEW) == 0 && ttrow == nrow - 1) {
        eputc(' ');
    } else {
        ttcolor(COLOUR_TEXT);
        ttmove(nrow - 1, 0);
        epresf = TRUE;
    }
    eformat(fp, ap);
    tteeol();
    ttflush();
    int &startcol = r.startcol;
    int &cpos = r.cpos;
    startcol = ttcol;
    buf[0] = '\0';
    ReadingGuard guard(&r);
    for (;;) {
        int c = ttgetc();
        if (c == KEY_PASTE) {
            // The first line of a paste is typed into the reply; the rest is dropped.
            const size_t end = pastetext.find('\n');
            const size_t n = end == std::string::npos ? pastetext.size() : end;
            for (size_t i = 0; i < n && cpos < nbuf - 1; ++i) {
                buf[cpos++] = pastetext[i];
                eputc(static_cast<unsigned char>(pastetext[i]));
            }
            if (end != std::string::npos && end + 1 < pastetext.size()) ttbeep();
            ttflush();
            continue;
        }
        // Special keys (cursor and function keys) are not characters of a reply.
        if (ttspecial(c)) continue;
        if (c == ' ' && (flag & EREAD_COMPLETE)) {
            buf[cpos] = '\0';
            if (complete(buf, &cpos, nbuf) == 1) return finish(buf, cpos, flag);
            continue;
        }
        switch (c) {
        case 0x07:
            eputc(0x07);
            ctrlg(FALSE, 0, KEY_INTERNAL);
            ttflush();
            return ABORT;
        case 0x08:
        case 0x7F:
            if (cpos == 0) continue;
            rubout(buf, &cpos, startcol);
            break;
        case 0x15:
            while (cpos > 0) rubout(buf, &cpos, startcol);
            break;
        case 0x0D: return finish(buf, cpos, flag);
        default: {
            // A character of several bytes goes in whole, or not at all; a byte that
            // starts none goes in alone.
            unsigned char bytes[4] = {static_cast<unsigned char>(c)};
            const int len = c >= 0x80 && c <= 0xFF ? std::max(1, ttgetrest(c, bytes)) : 1;
            if (cpos + len > nbuf - 1) continue;
            std::memcpy(buf + cpos, bytes, static_cast<size_t>(len));
            eputtext(buf + cpos, len);
            cpos += len;
            break;
        }
        }
        ttflush();
    }
}

// The text before a continued prompt is not known here; the prompt starts the line.
void eredraw() {
    if (reading == nullptr) return;
    ttcolor(COLOUR_TEXT);
    ttmove(nrow - 1, 0);
    va_list ap;
    va_copy(ap, reading->ap);
    eformat(reading->fp, ap);
    va_end(ap);
    reading->startcol = ttcol;
    eputtext(reading->buf, reading->cpos);
    tteeol();
    ttflush();
    epresf = TRUE;
}

int getxtra(const Symbol *sp1, const Symbol *sp2, int cpos) {
    int i = cpos;
    while (sp1->name[i] != '\0' && sp1->name[i] == sp2->name[i]) ++i;
    return i - cpos;
}
