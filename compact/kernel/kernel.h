// The kernel of morvane30: the command loop and key map, the echo line with its
// prompts and message queue, the text model with its line primitives and kill
// buffer, and the terminal seam with its drivers.
//
// Everything above the seam talks to the terminal only through the tt* operations
// declared here; the drivers behind it (ansi, vt52 and the test driver) are picked
// by the program's entry.
//
// Hooks the display subsystem (display/) defines and the kernel calls:
//   vtresize(rows, cols)  called by the key reader after a terminal resize, once
//                         nrow and ncol hold the new size; it repaints the screen
//                         (see the end of this file);
//   update(), vtinit(), vttidy(), sgarbf  from display/display.h.
#pragma once

#include <cstdarg>
#include <deque>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Results, sizes and flags
// ---------------------------------------------------------------------------

enum { FALSE = 0, TRUE = 1, ABORT = 2 }; // results of every command and most operations

constexpr int NFILEN = 4096; // bytes of a file name area, NUL included
constexpr int NBUFN = 16;    // bytes of a buffer name area, NUL included (15 characters)
constexpr int NKEYS = 2048;  // key codes are below this
constexpr int NSYMHASH = 31; // buckets of the symbol table
constexpr int NKBDM = 256;   // codes of the keyboard macro store
constexpr int NMSG = 512;    // bytes of the message queue
constexpr int NKNAME = 20;   // bytes keyname() may write, NUL included
constexpr int NXNAME = 64;   // bytes of a command-name reply (extended-command, bind-to-key)

// Key code layout: the character in the low byte, plus prefix bits.
constexpr int KEY_CTRL = 0x100;    // a control character; low byte is the character + 0x40
constexpr int KEY_META = 0x200;    // typed after the ESC prefix
constexpr int KEY_CTLX = 0x400;    // typed after the C-X prefix
constexpr int KEY_INTERNAL = 0x80; // key argument when a command is called by another or by name

// Special keys of the ansi driver, named in keystrings. They sit in 0x81..0x9F, the
// range that raw input bytes of that driver never reach. Combined with KEY_CTRL
// and KEY_META for the Ctrl and Alt modifiers.
constexpr int KEY_UP = 0x81;
constexpr int KEY_DOWN = 0x82;
constexpr int KEY_RIGHT = 0x83;
constexpr int KEY_LEFT = 0x84;
constexpr int KEY_HOME = 0x85;
constexpr int KEY_END = 0x86;
constexpr int KEY_PGUP = 0x87;
constexpr int KEY_PGDN = 0x88;
constexpr int KEY_INSERT = 0x89;
constexpr int KEY_DELETE = 0x8A;
constexpr int KEY_F1 = 0x8B; // F1..F12 are KEY_F1 + 0 .. KEY_F1 + 11
// A bracketed paste, never bound: its text (line ends as '\n') is in pastetext.
constexpr int KEY_PASTE = 0x800;
// The end of a bracketed paste, as keydecode reports it; the key reader passes over it.
constexpr int KEY_PASTEEND = 0x801;

// Command flags carried from one command to the next (thisflag, lastflag).
constexpr int CF_LINEMOVE = 0x01; // vertical line motion: the goal column survives
constexpr int CF_KILL = 0x02;     // a kill: the next kill appends to the kill buffer

// Buffer flags.
constexpr int BUF_CHANGED = 0x01; // changed since last read or written

// Window update hints, read and cleared by update().
constexpr int WIN_FORCE = 0x01; // reframe even if dot is visible
constexpr int WIN_MOVE = 0x02;  // dot moved
constexpr int WIN_EDIT = 0x04;  // only the dot line changed
constexpr int WIN_HARD = 0x08;  // redraw every row
constexpr int WIN_MODE = 0x10;  // redraw the mode line

// Terminal colours (tthue, ttcolor).
constexpr int COLOUR_NONE = 0; // unknown: the next colour request is always sent
constexpr int COLOUR_TEXT = 1; // normal video
constexpr int COLOUR_MODE = 2; // reverse video, for mode lines

// Flags of eread().
constexpr int EREAD_NEW = 0x01;      // start a new prompt at the start of the echo line
constexpr int EREAD_COMPLETE = 0x02; // Space completes command names
constexpr int EREAD_CR = 0x04;       // send a carriage return when the reply is complete

// Character classes (cinfo bits).
constexpr int CI_WORD = 0x01;  // part of a word
constexpr int CI_UPPER = 0x02; // upper-case letter
constexpr int CI_LOWER = 0x04; // lower-case letter
constexpr int CI_CTRL = 0x08;  // control character (0x00-0x1F, 0x7F)

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// One line of text, allocated as one block: this header followed by `size` bytes.
struct Line {
    Line *next; // following line (the buffer's header line after the last line)
    Line *prev; // preceding line (the header line before the first line)
    int size;   // bytes allocated for the text: a multiple of 16, at least 16
    int used;   // bytes of text in use; no terminator, no newline
    // The text bytes, which follow the header in the same block.
    char *text() { return reinterpret_cast<char *>(this + 1); }
};

struct History;

// What a buffer's file was on disk when it was last read or written, so that a change
// by another program is noticed before a save writes over it.
struct DiskStamp {
    bool known;                  // taken: read or written since the name was set
    bool exists;                 // the file existed then; the fields below are its
    long long size;              // size in bytes
    long long mtime_sec;         // modification time, seconds
    long long mtime_nsec;        //   and nanoseconds
    unsigned long long dev, ino; // the file system and the inode
};

// A named text buffer.
struct Buffer {
    Buffer *next;           // next buffer in the buffer list (bheadp)
    Line *dot_line;         // dot, remembered while the buffer has no window
    int dot_offset;         //   offset of that dot
    Line *mark_line;        // mark, remembered while no window; null when there is no mark
    int mark_offset;        //   offset of that mark
    Line *header;           // header line closing the ring (next: first line, prev: last)
    int windows;            // number of windows showing the buffer
    int flags;              // BUF_CHANGED
    char file_name[NFILEN]; // associated file name, empty when none
    char name[NBUFN];       // buffer name, at most 15 characters
    History *history;       // the undo history; null until a change is recorded
    DiskStamp disk;         // its file as last read or written
};

// A window onto a buffer: `rows` text rows from `top_row`, its mode line below them.
struct Window {
    Window *next;    // the window below, null for the last
    Buffer *buffer;  // the buffer shown
    Line *top_line;  // the line shown on the window's first row
    Line *dot_line;  // dot: the cursor position in the buffer
    int dot_offset;  //   offset of dot in dot_line
    Line *mark_line; // mark; null when there is no mark
    int mark_offset; //   offset of the mark
    int top_row;     // first screen row of the window
    int rows;        // number of text rows; the mode line is the row below them
    int force_row;   // row wanted for dot at the next reframe: > 0 from the top (1 is the
                     //   first row), < 0 from the bottom, 0 the middle
    int flags;       // update hints WIN_*
};

// The text between dot and mark.
struct Region {
    Line *start_line; // line of the region's start
    int start_offset; // offset of the start in that line
    int size;         // characters in the region, each line end counting one
};

// The signature of every command: f TRUE when an argument was given, n the argument
// (1 when none), k the invoking key code or KEY_INTERNAL. Returns TRUE, FALSE or ABORT.
typedef int (*Command)(int f, int n, int k);

// One named command of the symbol table; allocated once at start-up, never freed.
struct Symbol {
    Symbol *next;     // next record in the same hash bucket
    int key_count;    // number of key codes currently bound to this command
    const char *name; // the command name (constant data)
    Command function; // the code that runs the command
};

// One row of the default key table.
struct KeyEntry {
    int code;         // key code, or -1 for a named command without a default key
    Command function; // the command
    const char *name; // the command name
};

// One extra binding of an existing command name to a key.
struct KeyExtra {
    int code;         // key code
    const char *name; // command name
};

// ---------------------------------------------------------------------------
// Command loop, key map and macros
// ---------------------------------------------------------------------------

extern int thisflag;                // CF_* bits set by the running command
extern int lastflag;                // CF_* bits left by the previous command
extern Symbol *symbol[NSYMHASH];    // bucket heads of the symbol table
extern Symbol *binding[NKEYS];      // command bound to each key code, null when unbound
extern const KeyEntry key[];        // the default key table, in table order
extern const int nkeyentries;       // number of rows of key[]
extern const KeyExtra keyextra[];   // the extra default bindings of existing commands
extern const int nkeyextras;        // number of rows of keyextra[]
extern int kbdm[NKBDM];             // keyboard macro store; ends with C-X ) outside recording
extern int *kbdmip;                 // recording position, null when not recording
extern int *kbdmop;                 // playback position, null when not playing back
extern const char *keystrings[32];  // names of the key codes 0x80..0x9F, null when unnamed
extern const char *const version[]; // the version lines, null-terminated
extern std::string pastetext;       // the text of the paste last read as KEY_PASTE
extern std::vector<std::string> kbdpastes; // the texts of the pastes recorded in kbdm
extern size_t kbdpasteat;                  // the next of kbdpastes a playing macro inserts

// Creates the first buffer (named bname), the list buffer and the first window; any
// allocation failure ends the program through abort().
void edinit(const char *bname);
// Runs the command bound to key c with f and n; ABORT (and lastflag 0) when unbound.
int execute(int c, int f, int n);
// One pass of the command loop: update the screen, read a command key with its
// argument prefix, record it when a macro is being defined, execute it.
void dispatch();
// Builds the symbol table and the default key map afresh (earlier symbols are freed);
// duplicates end through abort().
void keymapinit();
// Adds a named command and, when code >= 0, binds code to it.
void keyadd(int code, Command function, const char *name);
// Binds code (which must be unbound) to the existing command name.
void keydup(int code, const char *name);
// The symbol whose name equals name exactly, or null.
Symbol *symlookup(const char *name);
// The bucket number of a name: the sum of its characters as signed bytes, modulo 31.
int symhash(const char *name);
// Reads one complete key code, with the ESC, C-^, C-\ and C-X prefixes.
int getkey();
// Reads the key after a prefix: lower-case letters upper-cased, control bytes as KEY_CTRL.
int getctl();
// The bytes of the character key last read by getkbd() or played back from a macro:
// a key code whose low byte is keybytes[0]. nkeybytes is 1 for every other key.
extern unsigned char keybytes[4];
extern int nkeybytes;
// Playing a macro, takes the character whose first byte c was just taken from kbdmop:
// its other bytes follow in the store. Sets keybytes and nkeybytes.
void playchar(int c);
// Writes the printable name of key code k into cp (at most NKNAME bytes with the NUL).
void keyname(char *cp, int k);
// Fatal start-up error: restores the terminal, writes "User abort at XXXX\n" (the four
// hexadecimal digits name the place) to standard error and exits with status 1.
[[noreturn]] void abort(int where);

// TRUE when C-G has been typed while a command runs (a macro, a repeated command): looks
// at the typed-ahead input at most every 20 ms, dropping it up to the C-G; other keys
// stay to be read. It then beeps (ctrlg) and writes "[Aborted]". Loops that can run long
// call it once per round and stop with ABORT on TRUE, keeping what they did.
bool abortpending();

// Commands of the command loop and key map.
int ctlxlp(int f, int n, int k);      // start-macro: begin recording
int ctlxrp(int f, int n, int k);      // end-macro: stop recording
int ctlxe(int f, int n, int k);       // execute-macro: play the macro n times
int ctrlg(int f, int n, int k);       // abort: beep, abandon recording, ABORT
int quit(int f, int n, int k);        // quit: asks "Quit" when a buffer changed (not with an
                                      // argument), then exits 0, or with the argument n
int showversion(int f, int n, int k); // display-version: queue the version lines, show them
int extend(int f, int n, int k);      // extended-command: run a command by name
int help(int f, int n, int k);        // help: show what a key is bound to
int wallchart(int f, int n, int k);   // display-bindings: list the bindings in the list buffer
int bindtokey(int f, int n, int k);   // bind-to-key: bind a key to a named command

// ---------------------------------------------------------------------------
// Echo line, prompts and message queue
// ---------------------------------------------------------------------------

extern const unsigned char cinfo[256]; // character classes CI_* by unsigned byte value
extern int epresf;                     // TRUE while the echo line shows something to erase
extern char msg[NMSG];                 // queued messages, each ended by a newline
extern int nmsg;                       // bytes of msg in use
extern int newmsgf;                    // TRUE when a message was queued since last shown
extern int curmsgf;                    // newmsgf at the last update: "[Msg]" is shown

// Character class tests and case conversions over unsigned byte values.
inline bool ciword(int c) {
    return (cinfo[c & 0xFF] & CI_WORD) != 0;
}
inline bool ciupper(int c) {
    return (cinfo[c & 0xFF] & CI_UPPER) != 0;
}
inline bool cilower(int c) {
    return (cinfo[c & 0xFF] & CI_LOWER) != 0;
}
inline bool cictrl(int c) {
    return (cinfo[c & 0xFF] & CI_CTRL) != 0;
}
inline int citoupper(int c) {
    return cilower(c) ? c - 0x20 : c;
}
inline int citolower(int c) {
    return ciupper(c) ? c + 0x20 : c;
}

// Clears the echo line and epresf.
void eerase();
// Shows a formatted message (%d, %o, %s; any other character after % is itself).
void eprintf(const char *fp, ...);
// Writes formatted text at the terminal cursor.
void eformat(const char *fp, va_list ap);
// Writes the digits of a non-negative value in the radix at the cursor.
void eputi(int i, int r);
// Writes a text at the cursor.
void eputs(const char *s);
// Writes one byte at the cursor (control characters as ^X, a byte that is no
// character alone as <XX>), up to the right edge.
void eputc(int c);
// Writes a text of n bytes at the cursor character by character, up to the right edge.
void eputtext(const char *s, int n);
// The columns eputtext() takes for a text of n bytes, the right edge aside.
int textcols(const char *s, int n);
// Asks "<question> [y/n]? ": TRUE yes, FALSE no, ABORT cancelled.
int eyesno(const char *sp);
// Reads a reply on a new prompt line (EREAD_NEW | EREAD_CR); results as eread().
int ereply(const char *fp, char *buf, int nbuf, ...);
// Reads a line of text into buf (nbuf bytes with the NUL): TRUE when not empty, FALSE
// when empty, ABORT when cancelled. During macro playback the reply comes from kbdm.
int eread(const char *fp, char *buf, int nbuf, int flag, va_list ap);
// Shows again the prompt and the reply being read by eread(), if any, on the echo line
// of a terminal whose screen was just repainted for a new size.
void eredraw();
// The number of characters the names of sp1 and sp2 share beyond position cpos.
int getxtra(const Symbol *sp1, const Symbol *sp2, int cpos);
// Queues one message; FALSE when it does not fit.
int writemsg(const char *sp);
// display-message: pages through the queued messages on the echo line.
int readmsg(int f, int n, int k);

// ---------------------------------------------------------------------------
// Text encoding
// ---------------------------------------------------------------------------
// Byte offsets into a line are named `off`, screen columns `col`; they are converted
// only here. A character is one valid UTF-8 sequence in UTF-8 mode, else one byte;
// a unit, what the cursor steps over, is a character with the zero-width characters
// after it.

extern bool utf8mode; // the locale's character set is UTF-8

// How a character is shown (Glyph::kind).
constexpr int GLYPH_TEXT = 0;  // itself, in `width` columns (0: drawn with the one before)
constexpr int GLYPH_TAB = 1;   // spaces to the next multiple of 8
constexpr int GLYPH_CARET = 2; // a control byte: "^" and the byte with bit 0x40 inverted
constexpr int GLYPH_HEX = 3;   // not printable: "<XX>" for each of its bytes

// One character as the display sees it.
struct Glyph {
    int len;   // bytes of the character
    int kind;  // GLYPH_*
    int width; // columns: of the text, 2 for a caret form, 4 per byte in hex; 0 for a tab
};

// Sets utf8mode from the codeset of the LC_CTYPE locale now in force.
void encodinginit();
// The length a character starting with byte b has in UTF-8 mode (2 to 4 for a lead
// byte); 1 for any other byte and outside UTF-8 mode.
int leadlen(int b);
// The code point of the character at p (n > 0 bytes available), its length in *len;
// -1 for an invalid byte (length 1). Outside UTF-8 mode the byte itself.
int chardecode(const unsigned char *p, int n, int *len);
// Writes the encoding of code (a code point, or a byte outside UTF-8 mode) to out;
// its length.
int charencode(int code, unsigned char *out);
// The offset where the character that ends at off (> 0) of s begins.
int charprev(const unsigned char *s, int off);
// How the character at p (n > 0 bytes available) is shown.
Glyph glyphof(const unsigned char *p, int n);
// The columns (1 or 2) of the printable character of several bytes at p (n > 0
// bytes available) in UTF-8 mode, its length in *len; -1 for anything else.
int printwidth(const unsigned char *p, int n, int *len);
// nextcol() for everything but a printable ASCII character.
int nextcolslow(int col, const unsigned char *p, int n, int *len);
// The display column after the character at p (n > 0 bytes available) shown from
// column col, its length in *len.
inline int nextcol(int col, const unsigned char *p, int n, int *len) {
    if (*p >= 0x20 && *p < 0x7F) {
        *len = 1;
        return col + 1;
    }
    return nextcolslow(col, p, n, len);
}
// The display column of offset off of lp.
int linecol(const Line *lp, int off);
// The same, counting no further once the column reaches limit.
int linecollimit(const Line *lp, int off, int limit);
// Bytes of the unit at off of lp, 0 at the line end.
int unitlen(const Line *lp, int off);
// The offset where the unit before off (> 0) begins.
int unitprev(const Line *lp, int off);
// The start of the unit that holds off (off itself when a unit begins there).
int unitstart(const Line *lp, int off);
// The code point of the character at off of lp as chardecode() gives it, -1 at the
// line end (*len 0).
int charat(const Line *lp, int off, int *len);
// TRUE for a word character: the class table below 0x80 (and outside UTF-8 mode),
// iswalnum above.
bool charword(int code);
// TRUE for an upper-case or a lower-case letter: the class table below 0x80 (and
// outside UTF-8 mode), iswupper and iswlower above.
bool charisupper(int code);
bool charislower(int code);
// The upper- and lower-case forms of a character, where they encode in as many bytes;
// the character itself otherwise.
int charupper(int code);
int charlower(int code);
// Converts the character at off of lp by conv (charupper or charlower) in place; TRUE
// when it changed.
bool recase(Line *lp, int off, int (*conv)(int));

// ---------------------------------------------------------------------------
// Text model, line primitives, kill buffer, buffers and windows
// ---------------------------------------------------------------------------

// Gives every global of the kernel but the terminal's and the key map's its start
// value: no buffers or windows (their records are the caller's to free or keep), the
// kill buffer freed, no command flags, an empty keyboard macro, no messages.
void resetkernel();
extern Buffer *curbp;  // current buffer; curwp->buffer always
extern Window *curwp;  // current window
extern Buffer *bheadp; // buffer list, newest first
extern Buffer *blistp; // the list buffer for displays; never in the buffer list
extern Window *wheadp; // window list in screen order, top first
extern char *kbufp;    // kill buffer bytes, null when empty
extern int kused;      // kill buffer bytes in use
extern int ksize;      // kill buffer bytes allocated

// Line accessors.
inline Line *lforw(Line *lp) {
    return lp->next;
}
inline Line *lback(Line *lp) {
    return lp->prev;
}
inline int llength(const Line *lp) {
    return lp->used;
}
inline const unsigned char *ltext(const Line *lp) {
    return reinterpret_cast<const unsigned char *>(lp + 1);
}
inline int lgetc(Line *lp, int n) {
    return static_cast<unsigned char>(lp->text()[n]);
}
// Puts byte c in place of byte n of lp, a line of the current buffer (recorded for
// undo); no position moves and no hint is set.
void lputc(Line *lp, int n, int c);

// A new line of `used` n (size rounded up to 16); links unset. Null with "Cannot
// allocate %d bytes" on failure.
Line *lalloc(int used);
// The line store, for the many lines of a file: a line of `used` n carved from a large
// chunk, its size n raised only to the alignment of the next record (a long line gets
// a block of its own, as from lalloc); links unset. Null with "Cannot allocate %d
// bytes" on failure. It leaves its chunk when the primitives give it a new line to
// grow into, or when it is freed; a chunk is freed with its last line.
Line *lcarve(int used);
// True when lp lives in a chunk of the line store.
bool lcarved(const Line *lp);
// Returns the memory of a line that is in no ring (never linked, or unlinked).
void lrelease(Line *lp);
// The chunks the line store holds.
long lchunks();
// Moves every position that refers to lp to the next line, then unlinks and frees lp.
void lfree(Line *lp);
// Line numbers (0 the first line). The line count of a buffer and a line whose number
// is known are remembered until lines are made, linked or freed behind the primitives'
// back.
// Forgets what is known of line numbers: lines were made, linked or freed.
void lstale();
// A mark of the present state of the rings, for lkeep.
long lserial();
// A primitive that began at lserial() `before` changed bp's line count by delta: what
// was known of the count then stays known.
void lkeep(const Buffer *bp, long before, int delta);
// bp holds exactly count lines (the file reader, after reading into an empty buffer).
void lcounted(const Buffer *bp, long count);
// The number of lines of bp.
long lcount(Buffer *bp);
// The line number n of bp (the header for n at or past the line count), reached the
// shortest way: from the first line, back from the header when the count is known,
// from the last line found, or from the line near whose number the caller knows is
// nearno.
Line *lfind(Buffer *bp, long n, Line *near = nullptr, long nearno = 0);
// Marks the current buffer changed and adds the hint to its windows (WIN_HARD when it
// is not shown in exactly one window).
void lchange(int flag);
// Inserts n copies of c at dot; TRUE or FALSE.
int linsert(int n, int c);
// Splits the dot line at dot; dot ends at the start of the second part. TRUE or FALSE.
int lnewline();
// Deletes n characters forward from dot (a line end counts one), appending them to the
// kill buffer when kflag is set. FALSE at the end of the buffer or on failure.
int ldelete(int n, int kflag);
// Joins the dot line with the next one. TRUE or FALSE.
int ldelnewline();
// Inserts n bytes of text at dot, each '\n' a line end; dot ends after them. At the end
// of the buffer every line of the text becomes a new line. TRUE or FALSE.
int linstext(const char *text, long n);

// The undo history. Every change the primitives make to a buffer is recorded as runs of
// inserted, deleted or overwritten bytes, with positions as line numbers and offsets;
// the text of a buffer counts one '\n' after every line. Changes between two step
// boundaries form one step, which undo takes back as a whole.
constexpr long UNDO_MAXBYTES = 64L << 20; // history memory kept per buffer
constexpr int UNDO_MAXSTEPS = 10000;      // steps kept per buffer
enum EditKind : unsigned char {
    EDIT_INSERT, // bytes inserted at the position
    EDIT_DELETE, // bytes deleted forward from the position
    EDIT_CHANGE, // bytes overwritten in place, each kept as the pair (old byte, new byte)
};
// One change: a run of bytes at a position of the text as it was just before it.
struct UndoEdit {
    int line;      // line number of the position (0 the first line)
    int off;       // byte offset in that line
    int len;       // bytes inserted or deleted, or pairs overwritten
    EditKind kind; // what happened to them
    // Bytes of the step text the edit holds.
    size_t bytes() const { return static_cast<size_t>(kind == EDIT_CHANGE ? 2 * len : len); }
};
// The changes between two step boundaries, taken back by one undo.
struct UndoStep {
    std::vector<UndoEdit> edits; // in the order they were made
    std::string text;            // the bytes of the edits, one edit after the other
    int dotline;                 // dot when the step's command started: line number
    int dotoff;                  //   and offset
};
// The undo history of one buffer.
struct History {
    std::deque<UndoStep> steps; // oldest first; the first `applied` are in effect
    size_t applied = 0;         // steps in effect; those after them can be redone
    long saved = 0;             // `applied` when the text is as read or written; -1: none is
    long bytes = 0;             // memory held by the steps
    long seq = -1;              // the boundary at which the newest step began
    long lostseq = -1;          // a boundary whose step was too large to keep: none of it is
    int endline = 0;            // where the text of the newest insertion ends: line number
    int endoff = 0;             //   and offset
    Line *cacheline = nullptr;  // a line of the buffer whose number is known; null: none
    int cacheno = 0;            // the number of cacheline
};
extern bool undoing; // undo or redo is replaying steps: the primitives record nothing

// Records a change of the current buffer about to be made at (lp, off): n bytes
// (EDIT_CHANGE: n pairs), or n copies of fill when bytes is null. Returns the number of
// lp. Called by the primitives only.
int hrecord(EditKind kind, const Line *lp, int off, const unsigned char *bytes, long n,
            int fill = 0);
// The number of line lp of bp (0 the first line, the line count the header).
int hlineno(Buffer *bp, const Line *lp);
// Tells the history of bp that lp (a line of bp or its header) is line number `at`;
// called by the primitives after they link or free lines.
void hplace(Buffer *bp, Line *lp, int at);
// The line number n of bp (the header for n at or past the line count).
Line *hline(Buffer *bp, int n);
// Starts a new step: the next change is the first of a step that undo takes back as a
// whole, and dot now is where undo puts it back. With typing (a self-inserted
// character) a run of typing stays one step while dot is where its last insertion
// ended.
void undostep(bool typing);
// Forgets the history of bp: nothing to undo or redo, and its text as it is now is the
// text as read.
void undoreset(Buffer *bp);
// Notes that the text of bp as it is now has just been written to its file.
void undosaved(Buffer *bp);
// The text of bp as the history counts it: every line followed by '\n'.
std::string btext(const Buffer *bp);
// Tidies the newest step of bp before it is undone (what a step boundary does for
// the step before it).
void undoclose(Buffer *bp);
// Makes room in the open step for n more bytes of text about to be recorded, so that
// a long insertion recorded piece by piece takes no more memory than its bytes.
void hreserve(long n);
// Memory held by bp's history, in bytes, and its number of steps (undone ones too).
long undobytes(const Buffer *bp);
int undosteps(const Buffer *bp);
int undo(int f, int n, int k); // undo: takes back n steps; "[Nothing to undo]" when none
int redo(int f, int n, int k); // redo: applies n undone steps again; "[Nothing to redo]"

// Empties the kill buffer.
void kdelete();
// Appends one byte to the kill buffer; FALSE with "Too many kills" on failure.
int kinsert(int c);
// The kill buffer byte at index n as 0..255, or -1 past its end.
int kremove(int n);
// The buffer named bname; created and pushed on the list when absent and cflag is set.
Buffer *bfind(const char *bname, int cflag);
// A new empty buffer named bname, not linked into the list; null on failure.
Buffer *bcreate(const char *bname);
// Empties a buffer, asking "Discard changes" when it is changed; TRUE or the answer.
int bclear(Buffer *bp);
// TRUE when some buffer of the list is changed.
int anycb();
// Derives a buffer name from a file name: the part after the last "/", cut to 15
// characters, written into bname (NBUFN bytes).
void makename(char *bname, const char *fname);
// Fills rp with the region between dot and mark; FALSE with a message when impossible.
int getregion(Region *rp);
// Stores size in rp; FALSE with "Region is too large" when it does not fit an int.
int setsize(Region *rp, long long size);
// Window wp stops showing its buffer: the buffer loses a window and, when that was its
// last, remembers wp's dot and mark. The window itself is left as it was.
void wleave(Window *wp);
// Shows buffer bp in window wp: the old buffer remembers dot and mark when it loses its
// last window; the window takes bp's remembered positions when it is bp's first window,
// else those of another window on bp. The window gets WIN_MODE and WIN_HARD.
void wswitch(Window *wp, Buffer *bp);
// Puts every window showing bp at bp's first line: top line and dot there at offset 0,
// no mark, and the hints WIN_MODE and WIN_HARD.
void wrewind(Buffer *bp);
// Splits the current window in two as split-window does; the new window, or null with
// a message ("Cannot split a %d line window", "Cannot allocate WINDOW block").
Window *wsplit();
// Appends a line holding text to the list buffer; FALSE when out of memory.
int addline(const char *text);
// A window other than the current one, splitting the screen when there is only one.
Window *wpopup();
// Shows the list buffer in a window, from its first line; FALSE when none can be had.
int popblist();

// ---------------------------------------------------------------------------
// Terminal and keyboard
// ---------------------------------------------------------------------------

extern int nrow;   // terminal rows; the last one is the echo line
extern int ncol;   // terminal columns
extern int ttrow;  // remembered cursor row, 1000 when unknown
extern int ttcol;  // remembered cursor column, 1000 when unknown; writers of
                   //   characters advance it themselves
extern int tthue;  // remembered colour COLOUR_*
extern int tceeol; // bytes of an erase to end of line on this terminal
extern int tcinsl; // bytes of inserting one line on this terminal
extern int tcdell; // bytes of deleting one line on this terminal
// The key reader followed a new terminal size that refresh has not reported yet.
extern bool resized;

// The byte transport under the terminal operations: the real terminal or the test
// driver. Only the tt* operations use it.
constexpr int TT_TIMEOUT = -1; // read(): no byte within the time allowed
constexpr int TT_RESIZED = -2; // read(): the terminal size changed
class TermIO {
  public:
    virtual ~TermIO() = default;
    // Prepares the transport (raw mode); `leave` are the bytes that put the terminal
    // back (sent by close() and by the handlers of fatal and stop signals), `enter`
    // those that take it again when the program goes on after a stop.
    virtual void open(const std::string &enter, const std::string &leave) = 0;
    // Sends the leave bytes and restores the saved modes; does nothing when not open.
    virtual void close() = 0;
    // Writes n bytes at once.
    virtual void write(const char *bytes, int n) = 0;
    // The next input byte 0..255, TT_TIMEOUT after timeout ms (timeout < 0 waits
    // forever), or TT_RESIZED when the terminal size changed meanwhile.
    virtual int read(int timeout) = 0;
    // TRUE when an input byte is waiting to be read.
    virtual bool pending() = 0;
    // The terminal size now.
    virtual void size(int *rows, int *cols) = 0;
};

// One terminal protocol: the bytes of each operation and its costs.
struct TermDriver {
    const char *name;                      // "ansi" or "vt52"
    const char *enter;                     // bytes sent when the terminal is opened
    const char *leave;                     // bytes that restore the terminal when it is closed
    void (*move)(int row, int col);        // sends a cursor address
    void (*eeol)();                        // sends erase to end of line
    void (*eeop)();                        // sends erase to end of screen
    void (*colour)(int colour);            // sends the colour change
    void (*insl)(int row, int bot, int n); // inserts n lines at row in band ..bot
    void (*dell)(int row, int bot, int n); // deletes n lines at row in band ..bot
    void (*window)(int top, int bot);      // sets the scrolling region, if any
    void (*nowindow)();                    // clears the scrolling region, if any
    void (*reset)();                       // forgets kept state: a new terminal
    void (*costs)();                       // sets tceeol, tcinsl, tcdell for nrow, ncol
    const char *const *names;              // keystrings of the driver (32 entries)
    void (*keymap)();                      // adds the driver's key bindings
    bool decode; // decode escape sequences into special keys, drop raw 0x80..0x9F
};
extern const TermDriver ansidriver; // ECMA-48 / xterm
extern const TermDriver vt52driver; // the VT52-style terminal

// The driver for a TERM value: vt52 when it begins with "vt52", else ansi.
const TermDriver *ttdriverfor(const char *term);
// Run by the handler of a hang-up, termination or crash signal before the terminal is
// restored, to save the text: writes into report (size bytes, NUL-terminated) a line
// for standard error, or leaves it empty. Only async-signal-safe calls. Set by the
// file commands; null saves nothing.
extern void (*volatile emergency_hook)(char *report, size_t size);
// The real terminal on standard input and output (raw termios, signals, SIGWINCH).
TermIO *ttyio();
// Selects the transport and protocol used by the tt* operations (before ttopen).
void ttsetup(TermIO *io, const TermDriver *driver);

// Test driver: records every byte written and plays scripted key bytes.
class TestIO : public TermIO {
  public:
    std::string output; // every byte written so far
    std::string input;  // scripted input bytes
    size_t inpos = 0;   // next byte of input to read
    int rows = 24;      // size reported
    int cols = 80;
    bool resizes = false;   // a read reports TT_RESIZED once resizeat bytes are read
    size_t resizeat = 0;    // input bytes read before the resize is reported
    bool exhausted = false; // a waiting read found no input left (it then returned C-G)
    bool isopen = false;    // between open() and close()
    int writes = 0;         // calls of write()
    int lasttimeout = 0;    // timeout of the last read()
    bool typeahead = false; // the scripted input not yet read counts as typed ahead
    std::string leave;      // the leave bytes given to open()
    void open(const std::string &enter, const std::string &lv) override;
    void close() override;
    void write(const char *bytes, int n) override;
    int read(int timeout) override;
    bool pending() override;
    void size(int *r, int *c) override;
    // Scripts more input bytes.
    void type(const std::string &bytes) { input += bytes; }
    // A resize to r by c, reported by the read after the input scripted so far.
    void resize(int r, int c);
    // Returns the output recorded so far and forgets it.
    std::string take();
};

// Decoder results besides a byte count.
constexpr int KD_MORE = 0;     // the bytes are a proper prefix of a known sequence
constexpr int KD_NOMATCH = -1; // the bytes start no known sequence
// Decodes the escape sequence of a special key at the start of buf[0..len) (buf[0] is
// ESC): the bytes used, with the key code (KEY_UP.. with KEY_CTRL / KEY_META for the
// modifiers; KEY_PASTE and KEY_PASTEEND for the start and end of a bracketed paste,
// CSI 200~ and CSI 201~) in *key; or KD_MORE, or KD_NOMATCH.
int keydecode(const unsigned char *buf, int len, int *key);

// Opens the terminal: raw mode, the driver's enter bytes, nrow and ncol from its size.
void ttopen();
// Closes the terminal: the driver's leave bytes, saved modes restored.
void ttclose();
// Prepares the terminal after opening (nothing beyond ttopen on these drivers).
void ttinit();
// Prepares the terminal for closing (nothing beyond ttclose on these drivers).
void tttidy();
// Sets nrow and ncol from the terminal's current size.
void ttresize();
// Writes the buffered output with one write.
void ttflush();
// Adds the driver's bindings for its special keys.
void ttykeymapinit();
// Limits line insertion and deletion to rows top..bot (the drivers set it themselves).
void ttwindow(int top, int bot);
// Clears any scrolling region.
void ttnowindow();
// Moves the cursor when (row, col) differs from (ttrow, ttcol).
void ttmove(int row, int col);
// Erases from the cursor to the end of the line; nothing once ttcol is past the last
// column.
void tteeol();
// Erases from the cursor to the end of the screen.
void tteeop();
// Rings the bell and flushes.
void ttbeep();
// Inserts n blank lines at row in the band ending at bot; rows below the band stay.
void ttinsl(int row, int bot, int n);
// Deletes n lines at row in the band ending at bot; rows below the band stay.
void ttdell(int row, int bot, int n);
// Sets the colour when it differs from tthue.
void ttcolor(int colour);
// Buffers one byte of output.
void ttputc(int c);
// Buffers a text of output (used by the drivers for their sequences).
void ttputs(const char *s);
// Flushes, then waits for one key: a byte 0..255, or with a decoding driver a special
// key code (0x81..0x9F, possibly with KEY_CTRL / KEY_META), or KEY_PASTE with the
// paste's text read into pastetext (up to CSI 201~, or what came before PASTEWAIT ms
// passed without a byte; CR, LF and CR LF each made '\n'). A raw input byte in the
// range of those codes is returned as itself, and ttspecial() tells it from the key.
// A resize seen while waiting updates nrow and ncol and calls vtresize(), then
// reading goes on.
int ttgetc();
constexpr int PASTEWAIT = 3000; // ms a paste may go without a byte before it counts as ended
// The source of getkey(): ttgetc(), passing over the raw input bytes that share the
// special-key codes, which are characters of text but never keys. A character from
// 0xA0 up is read whole (ttgetrest) into keybytes and delivered as its first byte;
// bytes that start no character are passed over as well.
int getkbd();
// TRUE when c, just returned by ttgetc(), is a special key of the driver (not a
// character).
bool ttspecial(int c);
// The character whose first byte c ttgetc() just returned: its bytes in bytes (4),
// the rest read from the keyboard (waiting ESCDELAY ms at most for each). Its length;
// 0 in UTF-8 mode when c starts no valid character, whose bytes after c then stay
// to be read. Outside UTF-8 mode every byte is a character: 1.
int ttgetrest(int c, unsigned char *bytes);
// TRUE when a key is waiting: bytes already read and not delivered, or typed ahead.
bool ttpending();

// Defined by the display subsystem: called by ttgetc() after a terminal resize, with
// nrow and ncol already holding the new size; resizes the screen images and windows
// to it and repaints the screen (the reader is waiting for a key, so nothing else
// would bring the screen up to date).
void vtresize(int rows, int cols);
