// The editing commands of morvane30: motion, insertion, deletion, kill and yank,
// words, case and the region. Each is a command function (f TRUE when an argument
// was given, n the count, k the invoking key or KEY_INTERNAL) returning TRUE, FALSE
// or ABORT, and changes text only through the line primitives, which leave the
// window update hints. Motion with a negative count runs its opposite.
#pragma once

#include <sys/types.h>

struct Line;

// Gives every global of commands/ its start value (no goal column, no pattern, no
// search yet).
void resetcommands();
extern int curgoal; // goal display column of vertical motion, kept over line moves

// Sets curgoal to the display column of dot, at most ncol - 1.
void setgoal();
// The offset in lp where the display column would first exceed curgoal.
int getgoal(Line *lp);
// TRUE when dot is not at a line end and the character at dot is a word character.
bool inword();
// Moves dot n times over non-word then word units with move (forwunits or
// backunits); the bytes passed, *end set when an end of the buffer stopped it.
int skipwords(int n, int (*move)(int, int *), bool *end);
// The number in a text: spaces and tabs skipped, an optional sign, decimal digits up
// to the first other character; saturates at the limits of int.
int getnum(const char *s);
// Empties the kill buffer unless the previous command killed; marks this one a kill.
void killbegin();
// One line break by the ins-nl rule: at the end of a line followed by an empty line
// (or the end of the buffer) dot moves onto it, else the line is split.
int nlinsert();

// Moves dot back n units (a line end counts one); *size gets the bytes passed, each
// line end counting one. FALSE when the start of the buffer stopped it.
int backunits(int n, int *size);
// Moves dot forward n units likewise; FALSE when the end of the buffer stopped it.
int forwunits(int n, int *size);
// Moves dot back n bytes, a line end counting one (the length of a match behind it).
void backbytes(int n);
// The bytes of the n units forward from dot (a line end counts one), with one byte
// for each unit counted past the end of the buffer, so that ldelete() gets the count
// it had when every character was one byte.
int unitbytes(int n);

// Motion by characters, lines, pages and to the ends.
int gotobol(int f, int n, int k);  // goto-bol: dot to the start of its line
int gotoeol(int f, int n, int k);  // goto-eol: dot to the end of its line
int backchar(int f, int n, int k); // back-char: back n characters; FALSE at the start
int forwchar(int f, int n, int k); // forw-char: forward n characters; FALSE at the end
int gotobob(int f, int n, int k);  // goto-bob: dot to the start of the buffer
int gotoeob(int f, int n, int k);  // goto-eob: dot to the end of the buffer
int forwline(int f, int n, int k); // forw-line: down n lines at the goal column
int backline(int f, int n, int k); // back-line: up n lines at the goal column
int forwpage(int f, int n, int k); // forw-page: top line forward a page, dot to it
int backpage(int f, int n, int k); // back-page: top line back a page, dot to it
int gotoline(int f, int n, int k); // goto-line: dot to the start of line n (asked for)

// Mark and position.
int setmark(int f, int n, int k);  // set-mark: mark at dot, "[Mark set]"
int swapmark(int f, int n, int k); // swap-dot-and-mark: exchange dot and mark
int showcpos(int f, int n, int k); // display-position: the cursor report

// Insertion.
int selfinsert(int f, int n, int k); // ins-self: n copies of the key's character
int quote(int f, int n, int k);      // quote: n copies of the next raw byte
int newline(int f, int n, int k);    // ins-nl: n line breaks by the ins-nl rule
int openline(int f, int n, int k);   // ins-nl-and-backup: n line breaks after dot
int indent(int f, int n, int k);     // ins-nl-and-indent: line break, same indentation
int twiddle(int f, int n, int k);    // twiddle: exchange two characters around dot

// Deletion, kill and yank.
int deblank(int f, int n, int k);    // del-blank-lines: blank lines around dot removed
int forwdel(int f, int n, int k);    // forw-del-char: n characters forward
int backdel(int f, int n, int k);    // back-del-char: n characters backward
int killline(int f, int n, int k);   // kill-line: to the line end, or over n lines
int yank(int f, int n, int k);       // yank: insert the kill buffer n times
int killregion(int f, int n, int k); // kill-region: the region into the kill buffer
int copyregion(int f, int n, int k); // copy-region: the region copied to the kill buffer

// Case of the region.
int lowerregion(int f, int n, int k); // lower-region: region to lower case
int upperregion(int f, int n, int k); // upper-region: region to upper case

// Words.
int backword(int f, int n, int k);  // back-word: to the start of the n-th word back
int forwword(int f, int n, int k);  // forw-word: to the end of the n-th word forward
int upperword(int f, int n, int k); // upper-word: n words to upper case
int lowerword(int f, int n, int k); // lower-word: n words to lower case
int capword(int f, int n, int k);   // cap-word: n words capitalised
int delfword(int f, int n, int k);  // forw-del-word: kill n words forward
int delbword(int f, int n, int k);  // back-del-word: kill n words backward

// ---------------------------------------------------------------------------
// Files, buffers, windows and the shell
// ---------------------------------------------------------------------------

struct Buffer;

// Results of the file layer.
constexpr int FIO_OK = 0;        // done
constexpr int FIO_NOT_FOUND = 1; // the file could not be opened for reading
constexpr int FIO_EOF = 2;       // no more lines
constexpr int FIO_ERROR = 3;     // failed; the message is shown

// Buffer flags kept beside BUF_CHANGED by the file commands.
constexpr int BUF_CRLF = 0x02;    // every line end of its file was CR LF; written back so
constexpr int BUF_PARTIAL = 0x04; // its file could be read only in part, or not at all:
                                  //   file-save refuses, file-write to it asks

// The file layer: one file open at a time, read or written line by line. Lines have
// no length limit and may hold any byte; a line end on disk is LF (or CR LF).
// Opens a file for reading: FIO_OK, or FIO_NOT_FOUND (no message; errno tells why)
// when it cannot be.
int ffropen(const char *fname);
// The next line without its LF (a CR before the LF is kept) in *text, valid until the
// next call, and its length in *len: FIO_OK, FIO_EOF, or FIO_ERROR with a message.
int ffgetline(const char **text, int *len);
// After reading: TRUE when there was a line end and every one was CR LF.
bool ffallcrlf();
// After reading: TRUE when the last line read had no line end.
bool ffunended();
// Opens the file that is to hold the new text of fname (size bytes), ending each line
// with CR LF when crlf is set, else LF; FIO_OK, or FIO_ERROR with "Cannot open file
// for writing".
int ffwopen(const char *fname, bool crlf, off_t size);
// Writes the bytes of a line and its line end: FIO_OK, or FIO_ERROR with "Write I/O
// error"; after an error the new text can only be abandoned by ffclose.
int ffputline(const char *text, int len);
// Closes the open file. A file written without error then becomes the file's text;
// FIO_OK, or FIO_ERROR (with a message unless ffputline already gave one) when the
// new text could not be made safe, the old file then being left as it was; when even
// that fails, the message is "Old text kept in <copy> (Write I/O error: <reason>)".
int ffclose();

// Safe replacement of a file, under the file layer's writing. Temporary files and
// copies are named ".<name>.morvane30-XXXXXX".
// Opens the way the text for fname (size bytes) is written: a temporary file beside
// the target (symbolic links followed) that takes its permission bits, owner and
// extended attributes, or, for a file with several hard links, a device or FIFO, or
// in a directory that takes no new files, the target itself in place, with the new
// length reserved and a copy of the old content kept. The descriptor, or -1 with
// errno set and the file untouched.
int replaceopen(const char *fname, off_t size);
// Makes the length bytes written to fd the file's text and closes fd: 0, or errno
// with the old file as it was (or its content in the copy replacekept names).
int replacecommit(int fd, off_t length);
// Abandons the text written to fd: the temporary file goes, or the old content is
// put back.
void replacediscard(int fd);
// After a failed commit or discard: the copy that holds the old content because it
// could not be put back; null when the old file is whole.
const char *replacekept();

// The guards of a save (guard.cpp).
// Records in bp->disk what bp's file is like on disk now (after a read or a write).
void takestamp(Buffer *bp);
// Before curbp is written to fname, its own file: when the file changed on disk since
// the stamp (size, modification time or inode), asks "File changed on disk; write
// anyway". TRUE to write; FALSE or ABORT leave file and buffer alone.
int saveguard(const char *fname);
// Before file-write of curbp to fname, its own file, read only in part: asks "File
// was read only in part; overwrite it". TRUE to write, else the answer.
int partialguard(const char *fname);
// When "<fname>.save" (an emergency save) exists, shows "[<fname>.save exists]" and
// returns true.
bool saveexists(const char *fname);

// Arms the emergency save of a hang-up, termination or crash (emergency.cpp): each
// changed buffer goes to "<file>.save" beside its file (or "<buffer name>.save" in the
// current directory; in HOME as "<base name>.save" when that directory takes no file),
// mode 0600, never over an existing file (".save.1", ".save.2", ...); standard error
// then gets one line naming the files written.
void emergencyarm();

// TRUE when fname fits a file name area (NFILEN bytes with the NUL); else FALSE with
// "File name too long": a name is refused, never cut.
bool fnamefits(const char *fname);
// Replaces the current buffer's text with the file's, resetting its windows to the
// first line; TRUE, FALSE when the file could be read only in part or its name is too
// long (the buffer then left as it was), or the refusal to discard changes.
int readin(const char *fname);
// Writes the current buffer to the file; TRUE or FALSE (the message is shown).
int writeout(const char *fname);

// -n for a count run the other way; the most negative int gives the largest.
int negcount(int n);
// The line up to n lines before lp, not going past the first line of bp.
Line *backlines(Buffer *bp, Line *lp, int n);
// The line up to n lines after lp, not going past the header line of bp.
Line *forwlines(Buffer *bp, Line *lp, int n);

// File commands.
int fileread(int f, int n, int k);  // file-read: a file's text into the current buffer
int filevisit(int f, int n, int k); // file-visit: a file in its own buffer
int filewrite(int f, int n, int k); // file-write: the buffer to a file it is then named after
int filesave(int f, int n, int k);  // file-save: a changed buffer to its file
int filename(int f, int n, int k);  // set-file-name: the buffer's file name

// Buffer commands.
int usebuffer(int f, int n, int k);   // use-buffer: show a buffer, made when new
int killbuffer(int f, int n, int k);  // kill-buffer: delete a buffer not shown
int listbuffers(int f, int n, int k); // display-buffers: the list of buffers

// Window and screen commands.
int refresh(int f, int n, int k);     // refresh: repaint, following a new terminal size
int reposition(int f, int n, int k);  // reposition-window: dot's line to row n
int nextwind(int f, int n, int k);    // forw-window: the window below becomes current
int prevwind(int f, int n, int k);    // back-window: the window above becomes current
int mvupwind(int f, int n, int k);    // up-window: the text moves down n lines
int mvdnwind(int f, int n, int k);    // down-window: the text moves up n lines
int onlywind(int f, int n, int k);    // only-window: the current window fills the screen
int splitwind(int f, int n, int k);   // split-window: the current window in two
int enlargewind(int f, int n, int k); // enlarge-window: n rows from a neighbour
int shrinkwind(int f, int n, int k);  // shrink-window: n rows to a neighbour

// The shell.
int spawncli(int f, int n, int k); // spawn-cli: an interactive shell, then a repaint
int zintexit(int f, int n, int k); // zint-exit: save a changed buffer, else a shell

// ---------------------------------------------------------------------------
// Search, incremental search and query replace
// ---------------------------------------------------------------------------
// Searches look for the pattern's characters literally, ignoring case; a newline in
// the pattern matches a line end. All of them and query-replace share one pattern.

constexpr int NPAT = 80; // bytes of the pattern area, NUL included (79 characters)

// Codes of the steps of an incremental search; a character added and found is
// pushed as its byte value 1..255, a NUL byte as STEP_NUL. STEP_FORWARD and
// STEP_BACKWARD are also the search directions.
constexpr int STEP_BEGIN = 0;     // the start of the search
constexpr int STEP_FORWARD = -1;  // a switch to forward; the forward direction
constexpr int STEP_BACKWARD = -2; // a switch to backward; the backward direction
constexpr int STEP_PREV = -3;     // a find of the previous occurrence
constexpr int STEP_NEXT = -4;     // a find of the next occurrence
constexpr int STEP_NONE = -5;     // an empty slot; no search direction yet
constexpr int STEP_ACCUM = -6;    // a character added while the search was failing
constexpr int STEP_NUL = 0x100;   // a NUL byte added and found

extern char pat[NPAT];   // the pattern; pat[npat] is a NUL, and pat may hold NULs itself
extern int npat;         // characters of pat in use
extern int srch_lastdir; // direction of the last completed search, STEP_NONE before any

// TRUE when the two characters match, a lower-case letter matching its upper case
// (characters are code points in UTF-8 mode, else bytes).
bool eq(int bc, int pc);
// Asks "<prompt> [<pattern>]: "; a reply becomes the pattern. TRUE with a pattern to
// use, FALSE when the reply and the pattern are both empty, ABORT when cancelled.
int readpattern(const char *prompt);
// Finds the pattern from dot on; dot goes just after the match. FALSE when none.
int forwsrch();
// Finds the pattern ending at or before dot; dot goes to its first character.
int backsrch();
// Finds the pattern again as an incremental search step does: dir is STEP_FORWARD or
// STEP_NEXT (dot back by the pattern's length, then forward) or STEP_BACKWARD or
// STEP_PREV (forward by the length, then back). Dot stays put when not found.
int is_find(int dir);
// Replaces the plen characters before dot with st (following their case unless f),
// leaving dot after the replacement. FALSE when the text could not be changed.
int lreplace(int plen, const char *st, int f);

int forwsearch(int f, int n, int k);  // forw-search: asks for a pattern, finds it forward
int backsearch(int f, int n, int k);  // back-search: asks for a pattern, finds it backward
int searchagain(int f, int n, int k); // search-again: repeats the last search
int forwisearch(int f, int n, int k); // forw-i-search: incremental search forward
int backisearch(int f, int n, int k); // back-i-search: incremental search backward
int queryrepl(int f, int n, int k);   // query-replace: replaces matches as answered
