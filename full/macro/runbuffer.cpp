// Running a buffer of command lines: the scan that pairs every !while and !break with
// its !endwhile, then the lines one by one with the directives that skip, jump and
// loop, storing lines into a macro or procedure while one is being defined, and the
// trace of debug mode.
//
// A run works on a private copy of the buffer's lines, made before it starts: the
// commands it runs may edit, clear or delete that very buffer (a buffer can run
// itself), and the run must never follow a line that is gone.
#include "macro/macro.h"

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

// The private copy of the lines being run.
struct Script {
    char *text = nullptr;    // every line, each NUL-terminated
    size_t *start = nullptr; // where each line begins in text
    int count = 0;           // number of lines
    const char *line(int i) const { return text + start[i]; }
};

// Copies the lines of bp into s; false when memory runs out.
bool snapshot(const Buffer *bp, Script *s) {
    size_t bytes = 0;
    int count = 0;
    for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next) {
        bytes += static_cast<size_t>(lp->used) + 1;
        ++count;
    }
    s->text = static_cast<char *>(std::malloc(bytes + 1));
    s->start =
        static_cast<size_t *>(std::malloc((static_cast<size_t>(count) + 1) * sizeof(size_t)));
    if (s->text == nullptr || s->start == nullptr) return false;
    size_t at = 0;
    for (const Line *lp = bp->header->next; lp != bp->header; lp = lp->next) {
        s->start[s->count++] = at;
        std::memcpy(s->text + at, lp->text(), static_cast<size_t>(lp->used));
        at += static_cast<size_t>(lp->used);
        s->text[at++] = '\0';
    }
    return true;
}

void release(Script *s) {
    std::free(s->text);
    std::free(s->start);
}

const char *skipblanks(const char *p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

void freeblocks(WhileBlock *bp) {
    while (bp != nullptr) {
        WhileBlock *next = bp->next;
        delete bp;
        bp = next;
    }
}

// Pairs the !while and !break lines with their !endwhile into *done; FALSE after the
// message when they do not pair up or memory runs out.
int scanblocks(const Script &s, const char *bname, WhileBlock **done) {
    WhileBlock *open = nullptr;
    *done = nullptr;
    for (int i = 0; i < s.count; ++i) {
        const char *p = skipblanks(s.line(i));
        if (p[0] != '!') continue;
        int type = 0;
        if (p[1] == 'w' && p[2] == 'h') {
            type = BLOCK_WHILE;
        } else if (p[1] == 'b' && p[2] == 'r') {
            if (open == nullptr) {
                eprintf("%%!BREAK outside of any !WHILE loop");
                return FALSE;
            }
            type = BLOCK_BREAK;
        } else if (std::strncmp(p + 1, "endw", 4) == 0) {
            if (open == nullptr) {
                eprintf("%%!ENDWHILE with no preceding !WHILE in '%s'", bname);
                return FALSE;
            }
            // Close the innermost while and the breaks inside it.
            int popped;
            do {
                WhileBlock *b = open;
                open = b->next;
                b->end_line = i;
                b->next = *done;
                *done = b;
                popped = b->btype;
            } while (popped != BLOCK_WHILE);
            continue;
        } else {
            continue;
        }
        WhileBlock *b = new (std::nothrow) WhileBlock{i, -1, type, open};
        if (b == nullptr) {
            freeblocks(open);
            eprintf("%%Out of memory during while scan");
            return FALSE;
        }
        open = b;
    }
    if (open != nullptr) {
        freeblocks(open);
        eprintf("%%!WHILE with no matching !ENDWHILE in '%s'", bname);
        return FALSE;
    }
    return TRUE;
}

// The block whose begin (or, with atend, whose end) is line i; a block ended at line i
// must be a while.
const WhileBlock *findblock(const WhileBlock *list, int i, bool atend) {
    for (; list != nullptr; list = list->next) {
        if (!atend && list->begin_line == i) return list;
        if (atend && list->end_line == i && list->btype == BLOCK_WHILE) return list;
    }
    return nullptr;
}

// Directives, matched in this order by the start of the text after '!'.
enum Directive {
    D_IF,
    D_ELSE,
    D_ENDIF,
    D_GOTO,
    D_RETURN,
    D_ENDM,
    D_WHILE,
    D_ENDWHILE,
    D_BREAK,
    D_FORCE
};
const char *const directives[] = {"if",   "else",  "endif",    "goto",  "return",
                                  "endm", "while", "endwhile", "break", "force"};

int finddirective(const char *text) {
    for (int i = 0; i < static_cast<int>(sizeof directives / sizeof directives[0]); ++i)
        if (std::strncmp(text, directives[i], std::strlen(directives[i])) == 0) return i;
    return -1;
}

// The truth value of the one token args holds, evaluated; FALSE when it cannot be read.
int readcondition(const char *args, int *value) {
    const char *outer = execline;
    execline = args;
    char tok[NSTRING];
    const int s = tokenarg(tok);
    execline = outer;
    if (s == TRUE) *value = strbool(tok);
    return s;
}

// The line after the first label line (a '*' in the first column) whose name begins
// with label; -1 when there is none.
int findlabel(const Script &s, const char *label) {
    const size_t len = std::strlen(label);
    for (int i = 0; i < s.count; ++i)
        if (s.line(i)[0] == '*' && std::strncmp(s.line(i) + 1, label, len) == 0) return i + 1;
    return -1;
}

// The name of storebuf, to know it is still there.
char storename[NBUFN];

// The buffer lines are being stored into, or null; storing ends when it is gone.
Buffer *storetarget() {
    if (storing && !bufexists(storebuf, storename)) {
        storing = false;
        storebuf = nullptr;
    }
    return storing ? storebuf : nullptr;
}

// Shows where a run of bp stopped: the dot of bp and of every window on it goes to the
// start of its line i (its last line or end when it has become shorter).
void markstop(Buffer *bp, const char *bname, int i) {
    if (!bufexists(bp, bname)) return;
    Line *lp = lfind(bp, i);
    for (Window *wp = wheadp; wp != nullptr; wp = wp->next) {
        if (wp->buffer != bp) continue;
        wp->dot_line = lp;
        wp->dot_offset = 0;
        wp->flags |= WIN_HARD;
    }
    bp->dot_line = lp;
    bp->dot_offset = 0;
}

// Runs the lines of s (the copy of bp, called bname) with its while blocks.
int runscript(Buffer *bp, const char *bname, const Script &s, const WhileBlock *blocks) {
    thisflag = lastflag;
    int i = 0;
    while (i < s.count) {
        if (abortpending()) {
            markstop(bp, bname, i);
            return ABORT;
        }
        const char *line = skipblanks(s.line(i));
        int next = i + 1;
        if (line[0] == '\0' || line[0] == ';') {
            i = next;
            continue;
        }
        if (debug) {
            char trace[NTRACE] = "<<<";
            for (const char *part : {bname, ":", intstr(skipdepth), ":", line, ">>>"})
                appendtext(trace, NTRACE, part);
            if (tracestop(trace) != TRUE) return FALSE;
        }
        int dir = -1;
        if (line[0] == '!') {
            dir = finddirective(line + 1);
            if (dir < 0) {
                eprintf("%%Unknown Directive");
                return FALSE;
            }
            if (dir == D_ENDM) {
                storing = false;
                storebuf = nullptr;
                i = next;
                continue;
            }
        }
        if (Buffer *target = storetarget()) {
            if (bappend(target, line) != TRUE) {
                eprintf("Out of memory while storing macro");
                return FALSE;
            }
            i = next;
            continue;
        }
        if (line[0] == '*') {
            i = next;
            continue;
        }
        const char *command = line;
        if (dir >= 0) {
            const char *args = line + 1;
            while (*args != '\0' && *args != ' ' && *args != '\t') ++args;
            int value = TRUE;
            const WhileBlock *b = nullptr;
            bool jump = false; // the directive continues at its block's other end
            switch (dir) {
            case D_IF:
                if (skipdepth != 0) {
                    ++skipdepth;
                } else {
                    if (readcondition(args, &value) != TRUE) return TRUE;
                    if (value != TRUE) skipdepth = 1;
                }
                break;
            case D_ELSE:
                if (skipdepth <= 1) skipdepth = 1 - skipdepth;
                break;
            case D_ENDIF:
                if (skipdepth != 0) --skipdepth;
                break;
            case D_GOTO:
                if (skipdepth == 0) {
                    char label[NSTRING];
                    gettoken(args, label, NSTRING);
                    next = findlabel(s, label);
                    if (next < 0) {
                        eprintf("%%No such label");
                        return FALSE;
                    }
                }
                break;
            case D_RETURN:
                if (skipdepth == 0) return TRUE;
                break;
            case D_WHILE:
                if (skipdepth == 0 && readcondition(args, &value) != TRUE) return TRUE;
                jump = skipdepth != 0 || value != TRUE;
                break;
            case D_BREAK: jump = skipdepth == 0; break;
            case D_ENDWHILE:
                if (skipdepth != 0)
                    --skipdepth;
                else
                    jump = true;
                break;
            default: // D_FORCE: the rest of the line is run, its failure ignored
                command = args;
                break;
            }
            if (jump) {
                b = findblock(blocks, i, dir == D_ENDWHILE);
                if (b == nullptr) {
                    eprintf("%%Internal While loop error");
                    return FALSE;
                }
                // An !endwhile goes back to its !while, which tests the condition again.
                next = dir == D_ENDWHILE ? b->begin_line : b->end_line + 1;
            }
            if (dir != D_FORCE) {
                i = next;
                continue;
            }
        }
        int result = runline(command);
        if (dir == D_FORCE) result = TRUE;
        if (result != TRUE) {
            markstop(bp, bname, i);
            return result;
        }
        i = next;
    }
    return TRUE;
}

} // namespace

bool bufexists(const Buffer *bp, const char *name) {
    return bp != nullptr && bfind(name, false, 0) == bp;
}

void startstoring(Buffer *bp) {
    storing = true;
    storebuf = bp;
    copytext(storename, NBUFN, bp->name);
}

int runbuffer(Buffer *bp) {
    if (!enternest()) return FALSE;
    char bname[NBUFN];
    copytext(bname, NBUFN, bp->name);
    Script s;
    if (!snapshot(bp, &s)) {
        release(&s);
        leavenest();
        eprintf("%%Out of Memory during macro execution");
        return FALSE;
    }
    skipdepth = 0;
    WhileBlock *blocks = nullptr;
    int result = scanblocks(s, bname, &blocks);
    if (result == TRUE) result = runscript(bp, bname, s, blocks);
    freeblocks(blocks);
    release(&s);
    skipdepth = 0;
    if (overnested) result = FALSE;
    leavenest();
    return result;
}
