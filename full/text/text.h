// The text store: lines, buffers, windows and regions, the line primitives through
// which every change of text passes, and the kill buffer.
//
// A buffer's text is a ring of lines closed by a header line that holds no text.
// Primitives act on the current buffer at the dot of the current window; they keep
// the dot and mark of every window valid and leave update hints on the windows for
// the screen update. Nothing here draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Results of commands and of most operations.
constexpr int FALSE = 0;
constexpr int TRUE = 1;
constexpr int ABORT = 2;

// Sizes of the fixed text fields.
constexpr int NFILEN = 4096;   // file names: up to 4,095 bytes and a NUL
constexpr int NBUFN = 16;      // buffer names: up to 15 characters and a NUL
constexpr int NKEYLEN = 128;   // encryption keys
constexpr int LINE_BLOCK = 16; // line text areas grow in steps of this many bytes

// One line of text. A line is one allocation: these fields, then `size` bytes of text.
struct Line {
    Line *next; // the following line of the ring
    Line *prev; // the preceding line of the ring
    int size;   // bytes allocated for the text
    int used;   // bytes of text in use, 0 to size

    // The characters of the line: bytes 0..255, no terminator, no line end.
    unsigned char *text() { return reinterpret_cast<unsigned char *>(this + 1); }
    const unsigned char *text() const { return reinterpret_cast<const unsigned char *>(this + 1); }
};

// Buffer flags.
constexpr int BUF_INVISIBLE = 0x01; // internal buffer: skipped by next-buffer, hidden in lists
constexpr int BUF_CHANGED = 0x02;   // changed since last read, written or cleared
constexpr int BUF_PARTIAL = 0x04;   // its file was read only in part, or could not be read

// Buffer modes, bit 0 first.
constexpr int WRAP = 0x001;  // word wrap beyond the fill column
constexpr int CMODE = 0x002; // C indentation, brace outdent, fence display
constexpr int SPELL = 0x004; // shown and settable; nothing acts on it
constexpr int EXACT = 0x008; // searches respect case
constexpr int VIEW = 0x010;  // read only
constexpr int OVER = 0x020;  // typed characters overwrite
constexpr int MAGIC = 0x040; // pattern searches
constexpr int CRYPT = 0x080; // file text enciphered with the buffer's key
constexpr int ASAVE = 0x100; // automatic save after a number of typed characters
constexpr int NUMMODES = 9;
extern const char *const modename[NUMMODES]; // "WRAP", "CMODE", ... in bit order
extern const char modecode[NUMMODES + 1];    // "WCSEVOMYA": the letter of each mode bit

struct History;

// What a buffer's file was on disk when it was last read or written, so that a change
// by another program is noticed before a save writes over it.
struct DiskStamp {
    bool known;                  // taken: the file was read or written since the name was set
    bool exists;                 // the file existed then; the fields below are its
    long long size;              // size in bytes
    long long mtime_sec;         // modification time, seconds
    long long mtime_nsec;        //   and nanoseconds
    unsigned long long dev, ino; // the file system and the inode
};

// A named text.
struct Buffer {
    Buffer *next;            // next buffer of the list (sorted by name); null at the end
    Line *dot_line;          // saved dot while no window shows the buffer
    int dot_offset;          // offset of the saved dot
    Line *mark_line;         // saved mark; null when there is none
    int mark_offset;         // offset of the saved mark
    Line *header;            // the header line that closes the ring
    bool active;             // the text is in memory; false while the file is still to be read
    int windows;             // number of windows showing the buffer
    int flags;               // BUF_INVISIBLE, BUF_CHANGED, BUF_PARTIAL
    int modes;               // mode bits (WRAP ... ASAVE)
    bool crlf;               // the file's line ends were CR LF throughout; written back so
    char file_name[NFILEN];  // associated file name, NUL-terminated; empty when none
    char name[NBUFN];        // buffer name, NUL-terminated
    char crypt_key[NKEYLEN]; // prepared encryption key; first byte 0 when none
    History *history;        // the undo history; null until a change is recorded
    DiskStamp disk;          // the file as last read or written
};

// Window update hints, consumed and cleared by the screen update.
constexpr int WIN_FORCE = 0x01;  // reframe around dot even if it is visible (uses force_row)
constexpr int WIN_MOVE = 0x02;   // dot moved; the window may need reframing
constexpr int WIN_EDIT = 0x04;   // only the text of the dot line changed
constexpr int WIN_HARD = 0x08;   // redraw every text row
constexpr int WIN_MODE = 0x10;   // redraw the mode line
constexpr int WIN_COLOUR = 0x20; // colours changed; redraw the rows

// A view of one buffer on some rows of the screen.
struct Window {
    Window *next;    // next window down the screen; null for the lowest
    Buffer *buffer;  // the buffer shown
    Line *top_line;  // line shown on the first text row
    Line *dot_line;  // line of dot
    int dot_offset;  // offset of dot in dot_line, 0 to its used
    Line *mark_line; // line of the mark; null when none is set
    int mark_offset; // offset of the mark
    int top_row;     // screen row of the first text row
    int rows;        // number of text rows; the mode line is the row below them
    int force_row;   // where a reframe puts dot: 0 middle, k>0 k-th row from top, k<0 from bottom
    int flags;       // update hints (WIN_*)
    int fore_colour; // foreground colour index 0..7
    int back_colour; // background colour index 0..7
};

// The text between dot and mark.
struct Region {
    Line *start_line; // line where the region starts (the earlier of dot and mark)
    int start_offset; // offset where it starts
    long size;        // bytes in the region, each line end counting one
};

// The kill buffer: a list of chunks; every chunk but the last is full.
constexpr int KILL_CHUNK = 250;
struct KillChunk {
    KillChunk *next;                // the following chunk; null for the last
    unsigned char text[KILL_CHUNK]; // the killed bytes; line ends stored as '\n'
};

// Gives every global of text/ its start value: frees every window and buffer (changed
// or not) and the kill buffer, and leaves no current buffer or window.
void resettext();
extern Buffer *curbp;       // the current buffer; always the one curwp shows
extern Window *curwp;       // the current window
extern Buffer *bheadp;      // the buffer list, sorted by name
extern Window *wheadp;      // the window list, top to bottom
extern KillChunk *killhead; // first kill chunk; null when the kill buffer is empty
extern KillChunk *killtail; // last kill chunk, the one being filled
extern int kused;           // bytes used in killtail (KILL_CHUNK when a new chunk is due)

// Copies src into dst (size bytes), cut to size - 1 characters; src may overlap dst.
void copytext(char *dst, int size, const char *src);
// Appends src to the text in dst (size bytes), cut to fit.
void appendtext(char *dst, int size, const char *src);

// Line primitives. All act on curbp at curwp's dot and refuse in VIEW mode.

// The refusal of a change to a VIEW buffer: beeps, "[Key illegal in VIEW mode]", FALSE.
int viewerror();

// Allocates an unlinked line of n characters (text uninitialised), its text area n
// raised to a multiple of LINE_BLOCK (at least one block); null and "[OUT OF MEMORY]"
// when memory is exhausted. A line never linked into a ring is released with lrelease,
// a linked one with lfree.
Line *lalloc(int n);
// The line store, for the many lines of a file: an unlinked line of n characters
// carved from a large chunk, its text area n raised only to the alignment of the next
// record (a long line gets a block of its own, as from lalloc); null and "[OUT OF
// MEMORY]" when memory is exhausted. It leaves its chunk when it grows (lgrow) or is
// freed, and a chunk is freed with its last line.
Line *lcarve(int n);
// True when lp lives in a chunk of the line store.
bool lcarved(const Line *lp);
// Returns the memory of a line that is in no ring (never linked, or unlinked).
void lrelease(Line *lp);
// The chunks the line store holds.
long lchunks();
// Gives lp's record a text area for n characters (sized as lalloc sizes it), keeping
// its fields and text; the record may move, and its neighbours' links and every
// position on it are the caller's to update. Null and "[OUT OF MEMORY]" on failure (n
// beyond INT_MAX - LINE_BLOCK included), lp then intact.
Line *lgrow(Line *lp, long n);
// Unlinks and frees a line, moving every window's (and every unshown buffer's) top,
// dot and mark that were on it to the next line.
void lfree(Line *lp);
// Links the unlinked line lp into a ring just before the line next.
void llink(Line *lp, Line *next);
// Line numbers (0 the first line). The line count of a buffer and a line whose number
// is known are remembered until lines are made, linked or freed behind the primitives'
// back.
// Forgets what is known of line numbers: lines were made, linked or freed.
void lstale();
// The record of a line moved from the address `from` (no longer valid) to `to`.
void lmoved(std::uintptr_t from, Line *to);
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
// The line n lines after lp in bp, stopping at bp's header.
Line *lforward(Line *lp, long n, const Buffer *bp);
// The line n lines before lp in bp, stopping at bp's first line.
Line *lbackward(Line *lp, long n, const Buffer *bp);
// Marks curbp changed and gives its windows the hint (WIN_HARD when shown in several).
void lchange(int hint);
// Inserts n copies of byte c at dot; dot of the current window ends after them,
// other windows' dots and all marks at dot stay before them. n = 0 inserts nothing but
// still counts as a change (TRUE); a negative n is refused (FALSE).
int linsert(int n, int c);
// Splits the dot line at dot; dot ends at the start of the second half.
int lnewline();
// Deletes n bytes forward from dot (line ends count one), appending them to the kill
// buffer when kill is set; FALSE when the end of the buffer stops it (the implied line
// end of a last line holding text cannot be deleted) or for a negative n.
int ldelete(long n, bool kill);
// Joins the dot line with the next one (removes an empty last line; a last line with
// text is left as it is). Sets no hints: its callers do. FALSE on the header line.
int ldelnewline();
// Inserts n bytes of text at dot, each '\n' a line end; dot ends after them, as after
// linsert and lnewline one byte at a time. At the end of the buffer every line of the
// text becomes a new line.
int linstext(const unsigned char *text, long n);
// Puts byte c in place of the one at offset off of lp (a line of curbp); no position
// moves.
int lputc(Line *lp, int off, int c);
// Records the lines first to last, just linked into curbp before the line after last,
// as an insertion of their text (for insert-file, which links the lines it reads).
void llinked(Line *first, Line *last);
// The text of the dot line (at most 127 bytes) as a NUL-terminated string.
const char *lgettext();
// Replaces the text of the dot line with s (newlines in s split lines; the old text goes
// to the kill buffer) and leaves dot on the line written; the result of the last edit.
int lputtext(const char *s);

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
    int takenline = 0;          // dot of the command when undotake took the history: line
    int takenoff = 0;           //   and offset
};
extern bool undoing; // undo or redo is replaying steps: the primitives record nothing

// Records a change of curbp about to be made at (lp, off): n bytes (EDIT_CHANGE: n
// pairs), or n copies of fill when bytes is null. An offset past the end of lp (the
// header included) is a place in text being added there. Returns the number of lp.
// Called by the primitives only.
int hrecord(EditKind kind, const Line *lp, int off, const unsigned char *bytes, long n,
            int fill = 0);
// The number of line lp of bp (0 the first line, the line count the header).
int hlineno(Buffer *bp, const Line *lp);
// Tells the history of bp that lp (a line of bp or its header) is line number `at`;
// called by the primitives after they link or free lines, so that the line numbers are
// found near the last change without counting from the top.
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
// Takes the history off bp (null when none) to keep it while bp's text is replaced by
// a read; undokeep gives it back.
History *undotake(Buffer *bp);
// Gives bp its history h back. When the text was replaced (old: the bytes it had), the
// replacement becomes one step of it, which puts dot back where undotake found it;
// else the history is as it was.
void undokeep(Buffer *bp, History *h, const std::string *old);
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

// Kill buffer.

// Empties the kill buffer.
void kdelete();
// Appends one byte to the kill buffer; FALSE when memory is exhausted.
int kinsert(int c);
// ldelete (n, true) for a command that kills backward (dot already moved back over the
// text): the killed text goes in front of what the kill buffer holds.
int lkillback(long n);

// Commands.

// yank: inserts the kill buffer n times at dot.
int yank(int f, int n);
// undo: takes back the n newest steps not undone; "[Nothing to undo]" when none.
int undo(int f, int n);
// redo: applies again the n steps undone last; "[Nothing to redo]" when none.
int redo(int f, int n);
// insert-space: inserts n spaces and leaves dot before them.
int insspace(int f, int n);

// Buffers.

constexpr char LISTNAME[] = "[List]"; // the name of the buffer list's buffer
extern Buffer *blistp; // the invisible buffer LISTNAME that holds the buffer list; null
                       //   once freed, until makelist makes it again

// The buffer called name (compared on its first NBUFN - 1 characters). When there is
// none and create is set, a new empty buffer with the given flags and the global modes,
// linked in name order; null when not found or out of memory.
Buffer *bfind(const char *name, bool create, int flags);
// Links bp into the buffer list at its place in name order (bytes compared unsigned).
void blink(Buffer *bp);
// Unlinks bp from the buffer list.
void bunlink(Buffer *bp);
// Appends a line holding text (NUL-terminated) after the last line of bp; FALSE when
// out of memory.
int bappend(Buffer *bp, const char *text);
// Adds hint to the update hints of every window that shows bp.
void bhint(const Buffer *bp, int hint);
// Puts bp's saved dot and the dot and top line of every window showing it at bp's first
// line with no mark; the windows are redrawn, mode lines included.
void btop(Buffer *bp);
// Empties bp (asking "Discard changes" first when a visible bp has changed) and puts its
// dot on the header with no mark; TRUE, or the refusing answer (FALSE, ABORT).
int bclear(Buffer *bp);
// Deletes bp, which no window may show: "Buffer is being displayed" and FALSE if one
// does; otherwise TRUE or the refusal of bclear.
int freebuffer(Buffer *bp);
// TRUE when some buffer that is not invisible has changed.
int anycb();
// Copies dot and mark from a window or buffer to another (both name the fields alike).
template <class To, class From> void copydot(To *to, const From *from) {
    to->dot_line = from->dot_line;
    to->dot_offset = from->dot_offset;
    to->mark_line = from->mark_line;
    to->mark_offset = from->mark_offset;
}
// The window wp stops showing its buffer: the count drops by one, and when no window
// is left the buffer keeps wp's dot and mark.
void brelease(Window *wp);
// Shows bp in the current window and makes it current, dot and the view on bp's header
// and no mark; nothing is read or taken from other windows (for buffers about to be
// filled).
void battach(Buffer *bp);
// Shows bp in the current window and makes it current, reading its file first if it
// was never read; dot comes from another window showing bp, else from bp. TRUE.
int switchbuffer(Buffer *bp);
// Appends a line holding text to blistp; FALSE when out of memory.
int addline(const char *text);
// Rebuilds blistp: heading, rule, the global modes and one line per buffer (invisible
// ones only when all is set); FALSE when out of memory (the list is then partial).
int makelist(bool all);

// Buffer commands.

int usebuffer(int f, int n);    // select-buffer: "Use buffer: ", found or created, shown
int nextbuffer(int f, int n);   // next-buffer: the n-th next visible buffer
int killbuffer(int f, int n);   // delete-buffer: "Kill buffer: ", deleted
int namebuffer(int f, int n);   // name-buffer: "Change buffer name to: ", renamed
int listbuffers(int f, int n);  // list-buffers: the list in a pop-up (with f, invisible too)
int unmarkbuffer(int f, int n); // unmark-buffer: the current buffer counts as unchanged

// ---------------------------------------------------------------------------------------
// Text encoding. The buffer holds the file's bytes; how they are split into characters
// and how wide each one is on the screen is known here only.
//
// In UTF-8 mode a character is one valid UTF-8 sequence (shortest form, at most
// U+10FFFF, no surrogates); every other byte is an invalid byte, a character of its
// own. A character of one or more columns together with the zero-width characters after
// it is one unit: the cursor and the editing commands step over units. Without UTF-8
// mode every byte is a character and a unit.

using Offset = int;  // a byte offset into the text of a line
using Column = long; // a display column

extern bool utf8mode; // true: the locale's character set is UTF-8
// Runs of lead bytes all of whose characters print in one width, so that dispcols can
// measure them without decoding (set by encodinginit; first > last when there is none).
extern int fastlead2_first, fastlead2_last; // two-byte leads of characters of one column
extern int fastlead3_first, fastlead3_last; // three-byte leads of characters of two columns

// How a character is drawn.
constexpr int CH_PRINT = 0; // as itself, in width columns (0: drawn with the one before)
constexpr int CH_CTRL = 1;  // a byte below 0x20 or DEL: caret form (a tab: to a tab stop)
constexpr int CH_HEX = 2;   // not printable: "<XX>" per byte, 4 columns each

// One decoded character (or unit).
struct Char {
    int len;    // bytes
    int width;  // columns: wcwidth for CH_PRINT, 2 for CH_CTRL, 4 per byte for CH_HEX
    int kind;   // CH_PRINT, CH_CTRL, CH_HEX
    int code;   // the code point, or the byte itself for an invalid byte
    bool valid; // a character of the character set (false for an invalid byte)
};

// Sets LC_CTYPE from locale ("" for the environment's) and utf8mode from its codeset.
void encodinginit(const char *locale);
// The character at p, of which n > 0 bytes are there (a sequence cut by n is invalid).
Char decodechar(const unsigned char *p, Offset n);
// The unit at off of the used bytes of text (off < used): its first character, with
// len and width covering the zero-width characters attached to it. A zero-width
// character that follows no character of one or more columns is a unit of its own, not
// printable (CH_HEX).
Char decodeunit(const unsigned char *text, Offset used, Offset off);
// The offset of the unit that ends at the unit boundary off (off > 0).
Offset unitprev(const unsigned char *text, Offset off);
// The unit boundary at or before off (0 <= off <= used).
Offset unitalign(const unsigned char *text, Offset used, Offset off);
// Display column after the n bytes p[0..n) from column col, p starting at a unit
// boundary: a tab goes to the next multiple of 8, everything else as decodeunit says.
Column dispcols(const unsigned char *p, Offset n, Column col);
// Passes the characters of p[0..n) from column *col while each ends at or before column
// stop (a unit is never split); returns the bytes passed, *col the column reached.
Offset dispskip(const unsigned char *p, Offset n, Column *col, Column stop);
// TRUE for a word character: A-Z, a-z, 0-9, and in UTF-8 mode a character from U+0080
// up for which iswalnum holds.
bool wordcode(const Char &c);
// The code point in upper (or lower) case when that encodes in as many bytes; else
// code itself (bytes from 0x80 up without UTF-8 mode stay as they are).
int casecode(int code, bool upper);
// Writes the UTF-8 form of code (below 0x110000) to out; its length 1 to 4. Without
// UTF-8 mode a code below 256 is its one byte.
int encodechar(int code, unsigned char *out);
