// The editing commands: cursor movement and the position helpers, insertion and
// deletion at dot, tabs and indentation, the buffer modes and window colours, the
// fill column and the fence functions.
//
// Every command has the signature int name(int f, int n): f is TRUE when a numeric
// argument was given, n is the argument (1 when none was given); a negative n means
// the opposite motion or deletion. Commands return TRUE, FALSE or ABORT and act on
// curwp and curbp through the line primitives of the text store.
#pragma once

#include <climits>

struct Line;

// Global state.

// Gives every global of edit/ its start value (no goal column, fill column 72, hard
// tabs, no global modes).
void resetedit();
extern int curgoal; // goal column of a run of vertical line moves, counted from 0
extern int fillcol; // fill column for word wrap and paragraph filling (72 at start)
extern int tabsize; // soft tab size; 0: the tab key inserts a tab character
extern int gmode;   // modes a newly created buffer starts with (0 at start)

// The colour names of the colour indices 0 to 7: "BLACK", "RED", "GREEN", "YELLOW",
// "BLUE", "MAGENTA", "CYAN", "WHITE".
extern const char *const colourname[];

// -n for a count: the opposite direction of a negative count, the most negative count
// taken as the largest positive one.
inline int negcount(int n) {
    return n == INT_MIN ? INT_MAX : -n;
}

// Signed 32-bit arithmetic that wraps instead of overflowing, as numeric arguments and
// the integers of the macro language do.
inline int wrapadd(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}
inline int wrapsub(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b));
}
inline int wrapmul(int a, int b) {
    return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
}
inline int wrapneg(int a) {
    return static_cast<int>(0u - static_cast<unsigned>(a));
}

// Position helpers.

// Display column reached by a line's characters before offset `offset`: a tab goes to
// the next multiple of 8, a control character or DEL takes two columns, any other
// byte one.
int linecol(const Line *lp, int offset);
// Display column of dot in the dot line.
int dotcol();
// Offset in lp of the character whose display span holds curgoal; its used when shorter.
int getgoal(const Line *lp);
// Moves dot within its line to the first offset whose column is at least goal; TRUE if
// the line reaches goal, FALSE (dot at the line end) if the line is too short.
int setdotcol(int goal);
// 1-based number of the dot line; the end of the buffer is the line count plus 1.
int dotlineno();
// The character at dot: its code (the byte itself for a byte that is no character), or
// a newline ('\n') at a line end.
int dotchar();
// TRUE when the character at dot is a word character (wordcode); FALSE at a line end.
int inword();
// The bytes of the unit at offset off (below used) of lp: 1 without UTF-8 mode.
int unitlen(const Line *lp, int off);
// The bytes from dot over n units forward, each line end counting one; when the end of
// the buffer comes first, every unit missing counts one more, so that an ldelete of
// that many fails at the end.
long unitbytes(int n);
// The bytes from lp, off forward to the later position to, tooff.
long spanbytes(const Line *lp, int off, const Line *to, int tooff);
// Puts dot of the current window at offset off of lp, with a move hint.
void setdot(Line *lp, int off);
// The text-to-integer rule: blanks, an optional '-', an optional '+', decimal digits up
// to the end; anything else makes the value 0. Overflow wraps.
int strint(const char *s);

// Cursor movement commands.

int gotobol(int f, int n);  // beginning-of-line
int gotoeol(int f, int n);  // end-of-line
int backchar(int f, int n); // backward-character: FALSE at the start of the buffer
int forwchar(int f, int n); // forward-character: FALSE at the end of the buffer
int backline(int f, int n); // previous-line at the goal column
int forwline(int f, int n); // next-line at the goal column
int backpage(int f, int n); // previous-page
int forwpage(int f, int n); // next-page
int backpara(int f, int n); // previous-paragraph: to its first word
int forwpara(int f, int n); // next-paragraph: to the end of its last line
int gotobob(int f, int n);  // beginning-of-file
int gotoeob(int f, int n);  // end-of-file
int gotoline(int f, int n); // goto-line: line n, or the line asked with "Line to GOTO: "
int setmark(int f, int n);  // set-mark at dot
int swapmark(int f, int n); // exchange-point-and-mark

// Insertion and deletion commands.

int showcpos(int f, int n);   // buffer-position: line, column, character and ratio of dot
int twiddle(int f, int n);    // transpose-characters
int quote(int f, int n);      // quote-character: the next keystroke inserted n times
int softtab(int f, int n);    // handle-tab: a tab or soft-tab spaces; n != 1 sets tabsize
int detabline(int f, int n);  // detab-line: tabs to spaces in n lines
int entabline(int f, int n);  // entab-line: runs of spaces to tabs in n lines
int trimline(int f, int n);   // trim-line: trailing spaces and tabs removed from n lines
int openline(int f, int n);   // open-line: n line ends after dot
int newline(int f, int n);    // newline: with word wrap and C indentation
int deblank(int f, int n);    // delete-blank-lines around dot
int indent(int f, int n);     // newline-and-indent: copies the indentation
int forwdel(int f, int n);    // delete-next-character (to the kill buffer with an argument)
int backdel(int f, int n);    // delete-previous-character (ditto)
int killline(int f, int n);   // kill-to-end-of-line, or n whole lines
int setfillcol(int f, int n); // set-fill-column to n

// Modes and colours.

// Asks for a mode or colour name and adds (kind TRUE) or deletes it in the current
// buffer and window, or in the global modes and colours (global TRUE). A colour name
// sets the foreground when typed with a capital first letter, else the background.
int changemode(int kind, int global);
int setmode(int f, int n);  // add-mode
int delmode(int f, int n);  // delete-mode
int setgmode(int f, int n); // add-global-mode
int delgmode(int f, int n); // delete-global-mode

// Message line and strings.

int clrmes(int f, int n);   // clear-message-line
int writemsg(int f, int n); // write-message: "Message to write: " shown literally
int istring(int f, int n);  // insert-string: "String to insert<META>: " inserted n times

// Fences and C mode.

int gotofence(int f, int n); // goto-matching-fence
// The C-mode newline: the new line copies the indentation, one more level after '{'.
int cindent();
// Inserts n copies of a '}' typed in CMODE, outdented one level when only blanks
// precede it; the result of linsert.
int insertbrace(int n, int c);
// Inserts one '#' typed in CMODE, at column 0 when only blanks precede it.
int insertpound();
// Shows the opening fence matching the closing fence c just inserted, for the
// terminal's pause or until a key is typed; TRUE.
int fenceflash(int c);

// Words, paragraphs and regions.
//
// Word commands step dot with forwchar and backchar one character at a time (a line end
// is one character; the motion fails at the ends of the buffer) and test word characters
// with inword. Killing commands collect in the kill buffer across consecutive kills.

struct Region;

// Puts the character at offset off (below used) of lp into upper (or lower) case where
// casecode changes it, in place; TRUE when it changed.
bool casechar(Line *lp, int off, bool upper);

// Starts a kill: empties the kill buffer unless the previous command killed too, and
// marks the running command as a kill (CF_KILL in thisflag).
void kstart();
// Steps (lp, offset) over one character of text, a line end counting one and leading
// to the start of the next line; returns the character passed ('\n' for a line end).
int stepchar(Line *&lp, int &offset);

// The region of the current window: its start (the earlier of dot and mark) and size,
// found by walking outward from dot in both directions at once. FALSE with "No mark set
// in this window" (or "Bug: lost mark") when there is none.
int getregion(Region *rp);

int backword(int f, int n);    // previous-word: dot to the start of the n-th word back
int forwword(int f, int n);    // next-word: dot to the start of the n-th word on
int upperword(int f, int n);   // case-word-upper: the next n words upper-cased
int lowerword(int f, int n);   // case-word-lower: the next n words lower-cased
int capword(int f, int n);     // case-word-capitalize: the next n words capitalised
int delfword(int f, int n);    // delete-next-word: kills to the end of the n-th word
int delbword(int f, int n);    // delete-previous-word: kills back to the n-th word start
int wordwrap(int f, int n);    // wrap-word: breaks the line before the word ending at dot
int refill(int f, int n);      // fill-paragraph: refills the paragraph to fillcol
int parakill(int f, int n);    // kill-paragraph: kills n paragraphs
int countwords(int f, int n);  // count-words: words, characters and lines of the region
int killregion(int f, int n);  // kill-region
int copyregion(int f, int n);  // copy-region: the region into the kill buffer
int lowerregion(int f, int n); // case-region-lower
int upperregion(int f, int n); // case-region-upper
