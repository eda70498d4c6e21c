// Incremental search: the pattern grows with each key typed and is looked for at
// once; every step is pushed on a ring of steps with the dot from before it, so that
// DEL takes back exactly one step (a character, a repeat or a change of direction)
// and returns dot to where that step began.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

#include <algorithm>

namespace {

constexpr int NSRCH = 128; // steps the ring holds; older ones are overwritten

// One step of the running search.
struct SearchStep {
    int code;       // STEP_* or the character added (STEP_NUL for a NUL byte)
    Line *dot_line; // dot before the step
    int dot_offset; //   its offset
};

SearchStep steps[NSRCH]; // the ring of steps
int isearch_top;         // slot of the most recent step
int isdir;               // direction of the running search: STEP_FORWARD or STEP_BACKWARD
bool oldpat;             // the pattern is still the previous search's, not yet in use
bool success;            // the pattern is found at dot

// Readies the slot after the top with the current dot and no code.
void is_lpush() {
    SearchStep &s = steps[(isearch_top + 1) % NSRCH];
    s.code = STEP_NONE;
    s.dot_line = curwp->dot_line;
    s.dot_offset = curwp->dot_offset;
}

// Makes the readied slot the top, holding code.
void is_cpush(int code) {
    isearch_top = (isearch_top + 1) % NSRCH;
    steps[isearch_top].code = code;
}

// Drops the top step, returning dot to where it began.
void is_pop() {
    SearchStep &s = steps[isearch_top];
    if (s.code != STEP_NONE) {
        curwp->dot_line = s.dot_line;
        curwp->dot_offset = s.dot_offset;
        curwp->flags |= WIN_MOVE;
        s.code = STEP_NONE;
    }
    isearch_top = isearch_top == 0 ? NSRCH - 1 : isearch_top - 1;
}

// The code of the top step.
int is_peek() {
    return steps[isearch_top].code;
}

// Takes back the top step: a change of direction is reversed, a character leaves
// the pattern, and dot returns.
int is_undo() {
    switch (is_peek()) {
    case STEP_NONE:
    case STEP_BEGIN:
    case STEP_NEXT:
    case STEP_PREV: break;
    case STEP_FORWARD: isdir = STEP_BACKWARD; break;
    case STEP_BACKWARD: isdir = STEP_FORWARD; break;
    default: // a character, found or not: all its bytes
        if (npat > 0) npat = charprev(reinterpret_cast<const unsigned char *>(pat), npat);
        pat[npat] = '\0';
        break;
    }
    is_pop();
    return TRUE;
}

// Shows the prompt and the pattern on the echo line: "prompt [pattern]" at the start
// of a search, "prompt: pattern" afterwards. The pattern's length is counted, so a
// NUL in it shows as ^@.
void is_dspl(const char *prompt, bool start) {
    ttcolor(COLOUR_TEXT);
    ttmove(nrow - 1, 0);
    eputs(prompt);
    eputs(start ? " [" : ": ");
    eputtext(pat, npat);
    if (start) eputc(']');
    tteeol();
    ttflush();
    epresf = TRUE;
}

// Shows the prompt for a direction and state.
void is_prompt(int dir, bool start, bool found) {
    static const char *const prompts[2][2] = {
        {"failing i-search backward", "i-search backward"},
        {"failing i-search forward", "i-search forward"},
    };
    is_dspl(prompts[dir == STEP_FORWARD][found], start);
}

// C-N (code STEP_NEXT) and C-P (STEP_PREV): the next or previous occurrence of the
// pattern, one character past the present one. Beeps and leaves dot when there is
// none, which is also so when dot is already at that end of the buffer; returns
// whether one was found.
bool is_repeat(int code) {
    is_lpush();
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    int moved =
        code == STEP_NEXT ? forwchar(FALSE, 1, KEY_INTERNAL) : backchar(FALSE, 1, KEY_INTERNAL);
    if (moved == TRUE && is_find(code) == TRUE) {
        is_cpush(code);
        oldpat = false;
        return true;
    }
    curwp->dot_line = lp;
    curwp->dot_offset = off;
    ttbeep();
    return false;
}

// C-S and C-R: turns the search to direction dir, as a step of its own, when it runs
// the other way; the turned search counts as successful.
void is_turn(int dir) {
    if (isdir == dir) return;
    isdir = dir;
    is_lpush();
    is_cpush(dir);
    success = true;
}

// C-N and C-P: the next occurrence in direction dir (STEP_FORWARD or STEP_BACKWARD),
// unless the search is already failing that way. Not finding one makes the search
// failing; finding one leaves its state, so a search failing the other way stays so.
void is_again(int dir) {
    if (!success && isdir == dir) return;
    if (!is_repeat(dir == STEP_FORWARD ? STEP_NEXT : STEP_PREV)) success = false;
    is_prompt(isdir, false, success);
}

// Adds the character whose first byte c was just read (its other bytes are read
// here) to the pattern and looks for the longer pattern. ABORT when the pattern area
// is full; the pattern then keeps what it had. A byte that starts no character in
// UTF-8 mode goes in alone.
int is_addchar(int c) {
    unsigned char bytes[4] = {static_cast<unsigned char>(c)};
    const int len = c >= 0x80 ? std::max(1, ttgetrest(c, bytes)) : 1;
    if (oldpat) {
        oldpat = false;
        npat = 0;
    }
    if (npat == 0) success = true;
    if (npat + len > NPAT - 1) {
        eprintf("Pattern too long");
        ctrlg(FALSE, 0, KEY_INTERNAL);
        return ABORT;
    }
    for (int i = 0; i < len; ++i) pat[npat++] = static_cast<char>(bytes[i]);
    pat[npat] = '\0';
    is_lpush();
    if (!success) {
        is_cpush(STEP_ACCUM);
    } else if (is_find(isdir) == TRUE) {
        is_cpush(c == 0 ? STEP_NUL : c);
    } else {
        success = false;
        ttbeep();
        is_cpush(STEP_ACCUM);
    }
    is_prompt(isdir, false, success);
    return TRUE;
}

// Ends the search by running key as a command.
int is_endwith(int key) {
    int s = execute(key, FALSE, 1);
    curwp->flags |= WIN_MOVE;
    return s;
}

// The incremental search in direction dir (STEP_FORWARD or STEP_BACKWARD).
int isearch(int dir) {
    for (SearchStep &s : steps) s.code = STEP_NONE;
    isearch_top = 0;
    isdir = dir;
    oldpat = true;
    Line *startline = curwp->dot_line;
    int startoffset = curwp->dot_offset;
    is_lpush();
    is_cpush(STEP_BEGIN);
    success = true;
    is_prompt(isdir, true, success);
    for (;;) {
        update();
        int c = ttgetc();
        // A cursor or function key is a command, not a character of the pattern.
        if (ttspecial(c)) return is_endwith(c);
        switch (c) {
        case 0x0D:
        case 0x1B:
            srch_lastdir = isdir;
            eprintf("[Done]");
            return TRUE;
        case 0x07:
            curwp->dot_line = startline;
            curwp->dot_offset = startoffset;
            curwp->flags |= WIN_MOVE;
            srch_lastdir = isdir;
            ctrlg(FALSE, 0, KEY_INTERNAL);
            return FALSE;
        case 0x13: // C-S
        case 0x06: // C-F
            is_turn(STEP_FORWARD);
            [[fallthrough]];
        case 0x0E: // C-N
            is_again(STEP_FORWARD);
            break;
        case 0x12: // C-R
        case 0x02: // C-B
            is_turn(STEP_BACKWARD);
            [[fallthrough]];
        case 0x10: // C-P
            is_again(STEP_BACKWARD);
            break;
        case 0x7F:
            is_undo();
            if (is_peek() != STEP_ACCUM) success = true;
            is_prompt(isdir, false, success);
            break;
        case 0x11: // C-Q
        case 0x1E: // C-^
            c = ttgetc();
            if (ttspecial(c)) break;
            if (is_addchar(c) == ABORT) return ABORT;
            break;
        case 0x0A: // C-J
        case 0x15: // C-U
        case 0x18: // C-X
            if (is_addchar(c) == ABORT) return ABORT;
            break;
        default:
            if (c < 0x20) return is_endwith(KEY_CTRL | (c + 0x40));
            if (is_addchar(c) == ABORT) return ABORT;
            break;
        }
    }
}

} // namespace

int is_find(int dir) {
    if (npat == 0) return FALSE;
    Line *lp = curwp->dot_line;
    int off = curwp->dot_offset;
    int s;
    // Dot moves by the pattern's length in bytes, to the unit boundary at or beyond it.
    int moved = 0;
    int step;
    if (dir == STEP_FORWARD || dir == STEP_NEXT) {
        while (moved < npat && backunits(1, &step) == TRUE) moved += step;
        s = forwsrch();
    } else if (dir == STEP_BACKWARD || dir == STEP_PREV) {
        while (moved < npat && forwunits(1, &step) == TRUE) moved += step;
        s = backsrch();
    } else {
        eprintf("bad call to is_find");
        ctrlg(FALSE, 0, KEY_INTERNAL);
        return FALSE;
    }
    // Where the move stopped at an end of the buffer, dot goes back to where it was,
    // not a pattern's length on.
    if (s == FALSE) {
        curwp->dot_line = lp;
        curwp->dot_offset = off;
    }
    return s;
}

int forwisearch(int, int, int) {
    return isearch(STEP_FORWARD);
}

int backisearch(int, int, int) {
    return isearch(STEP_BACKWARD);
}
