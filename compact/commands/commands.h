// The editing commands of morvane30: motion, insertion, deletion, kill and yank,
// words, case and the region. Each is a command function (f TRUE when an argument
// was given, n the count, k the invoking key or KEY_INTERNAL) returning TRUE, FALSE
// or ABORT, and changes text only through the line primitives, which leave the
// window update hints. Motion with a negative count runs its opposite.
#pragma once

struct Line;

extern int curgoal; // goal display column of vertical motion, kept over line moves

// Sets curgoal to the display column of dot, at most ncol - 1.
void setgoal();
// The offset in lp where the display column would first exceed curgoal.
int getgoal(Line *lp);
// TRUE when dot is not at a line end and the character at dot is a word character.
bool inword();
// Moves dot n times over non-word then word characters with move (forwchar or
// backchar); the number of moves made, *end set when an end of the buffer stopped it.
int skipwords(int n, int (*move)(int, int, int), bool *end);
// The number in a text: spaces and tabs skipped, an optional sign, decimal digits up
// to the first other character; saturates at the limits of int.
int getnum(const char *s);
// Empties the kill buffer unless the previous command killed; marks this one a kill.
void killbegin();
// One line break by the ins-nl rule: at the end of a line followed by an empty line
// (or the end of the buffer) dot moves onto it, else the line is split.
int nlinsert();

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
