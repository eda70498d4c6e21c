// Search and replace: the pattern buffers, the compiler that turns a pattern with
// metacharacters (MAGIC mode) into an array of elements, forward and reversed, the
// matcher that runs them as an automaton, the plain and pattern scanners in both
// directions, the case rule of EXACT mode, the character walker that treats line ends
// as newline characters, the record of the last match, and the search, hunt, replace
// and query-replace commands.
//
// MAGIC syntax: ^ at the start and $ at the end anchor to a line start or end, . is any
// character but a line end, [...] a class ([^...] its complement, a-z ranges, \ to
// quote), * after an element repeats it zero or more times (never across a line end),
// \ makes the next character literal. Anything else, and a metacharacter where its
// condition fails, is itself.
//
// Contents:
//   pattern globals and PatElem ........ pat, revpat, patelems, revelems, patismagic
//   compiling .......................... patcompile, patclear, setpattern, strrevcpy
//   walking the text ................... nextchar, atboundary, scanstart, scanstopped,
//                                        eq, elemeq,
//                                        CHAR_BYTE, charvalue, charat, charbefore,
//                                        charstart, foldchar
//   matching and scanning .............. matchhere, magicscan, plainscan, recordmatch
//   finding candidates ................. FoldTable, Finder, makefold, findstart,
//                                        findnext, findprev
//   the last match ..................... matchsize, mstart_line, mstart_off, match
//   prompting for patterns ............. showpat, patprompt, readpattern
//   the commands' common scan .......... patready, patscan
//   commands ........................... forwsearch, backsearch, huntforw, huntback,
//                                        replstring, queryrepl, replacetext
#pragma once

struct Line;

// Pattern, replacement and reply areas: 127 characters and a NUL.
constexpr int NPAT = 128;

// Scan directions.
constexpr int FORWARD = 0;
constexpr int REVERSE = 1;
// Where a scanner leaves dot: on the first character of the match, or just after its
// last one (in buffer order, whichever the direction of the scan).
constexpr int AT_START = 0;
constexpr int AT_END = 1;

// ---------------------------------------------------------------------------------------
// The compiled pattern.

// Element kinds (the low byte of PatElem::kind).
constexpr int PE_END = 0;         // end of the pattern
constexpr int PE_CHAR = 1;        // the character ch, under the case rule
constexpr int PE_ANY = 2;         // any character except a line end
constexpr int PE_CLASS = 3;       // a character whose bit is set in bitmap
constexpr int PE_NCLASS = 4;      // a character whose bit is clear in bitmap (a line end can match)
constexpr int PE_BOL = 5;         // the start of a line (only first in a pattern)
constexpr int PE_EOL = 6;         // the end of a line (only last in a pattern)
constexpr int PE_KIND = 0xFF;     // mask of the kind in PatElem::kind
constexpr int PE_CLOSURE = 0x100; // the element may repeat zero or more times
constexpr int CLASS_BYTES = 32;   // a class bitmap: bit k % 8 of byte k / 8 for code k

// One compiled element.
struct PatElem {
    int kind;              // PE_* in the low byte, PE_CLOSURE added for a repeated element
    int ch;                // PE_CHAR: the literal character (a character value, below)
    unsigned char *bitmap; // PE_CLASS, PE_NCLASS: the class bitmap of characters 0 to 255
    int *wide;             // and pairs lo, hi of its members from 256 up, ended by -1;
                           // null when none (both owned by patelems)
};

// Gives every global of search/ its start value: no pattern, no match (its copy
// freed), no replacement.
void resetsearch();
extern char pat[NPAT];         // the search pattern as typed, NUL-terminated
extern char revpat[NPAT];      // pat reversed, for plain backward scans
extern PatElem patelems[NPAT]; // pat compiled, ended by PE_END (one element per character)
extern PatElem revelems[NPAT]; // the same elements in reverse order, sharing the bitmaps
extern bool patismagic;        // the last compilation met a metacharacter

// Compiles pat into patelems and revelems. FALSE after a bad pattern: the message
// ("%%No characters in character class", "%%Character class not ended", "%%Out of
// memory") is written and both compiled patterns are empty.
int patcompile();
// Frees every class bitmap and makes patelems and revelems empty; patismagic stays.
void patclear();
// Makes text (at most 127 characters kept) the search pattern: pat, revpat and matchsize
// follow it and the compiled pattern is cleared, to be compiled again when needed.
void setpattern(const char *text);
// Copies the characters of src into dst in reverse order, then a NUL.
void strrevcpy(char *dst, const char *src);

// ---------------------------------------------------------------------------------------
// Walking and comparing. Positions are (line, offset) in the current buffer. The text
// runs from the start of the first line to the end of the last one; a match lies wholly
// inside it. Dot on the header line (the end of the buffer) starts a forward scan at the
// start of the first line and a backward scan at the end of the last one.

// The character at the position in direction, stepping the position over it: a line
// end is a newline (10). FORWARD from offset `used` goes to offset 0 of the next line;
// REVERSE from offset 0 goes to the end of the previous line.
int nextchar(Line **lpp, int *offp, int direction);
// TRUE where the text ends in direction: FORWARD at the end of the last text line,
// REVERSE at the start of the first one. No scan takes a character past it.
int atboundary(const Line *lp, int off, int direction);
// Where a scan in direction starts: dot, or for dot on the header line the end of the
// text it wraps to. FALSE for a buffer without lines.
int scanstart(Line **lpp, int *offp, int direction);
// Character values, as the matcher compares them: without UTF-8 mode a byte is
// itself; in UTF-8 mode a valid character is its code point and an invalid byte is
// CHAR_BYTE plus the byte.
constexpr int CHAR_BYTE = 0x200000;
// The character value at p, of which n > 0 bytes are there; *len its bytes.
int charvalue(const unsigned char *p, int n, int *len);
// The character value at off (< used) of lp, and the one that ends at off (> 0).
int charat(const Line *lp, int off, int *len);
int charbefore(const Line *lp, int off, int *len);
// TRUE when off (0 to used) of lp is no place inside a character.
bool charstart(const Line *lp, int off);
// The character value v under the case rule: in upper case unless EXACT (towupper
// where that encodes in as many bytes, a to z only without UTF-8 mode).
int foldchar(int v);
// TRUE when text character x equals pattern character p; unless the current buffer has
// EXACT, the letters a to z count as A to Z.
int eq(int x, int p);
// TRUE when the character value x matches the element pe (by its kind; classes fold
// case unless EXACT).
int elemeq(int x, const PatElem *pe);

// Rounds of a scan (lines, candidates, characters) between two looks for the abort key.
constexpr long ABORT_ROUNDS = 1024;
// Counts one round in *rounds; TRUE when the scan is to stop because the abort key was
// typed (abortpending, which writes "[Aborted]").
bool scanstopped(long *rounds);

// ---------------------------------------------------------------------------------------
// Matching and scanning.

// TRUE when the elements match at the position, walking in direction (revelems for
// REVERSE) without passing the boundary; the position is then moved to where the match
// ends. FALSE leaves it. The match is the one that trying each closure's longest
// repetition first, then each shorter one, would give; ^ and $ test the position and
// take no character. The text is read once: the cost is linear in it.
int matchhere(const PatElem *elems, int direction, Line **lpp, int *offp);
// Looks for elems from dot in direction, candidate by candidate up to and including the
// boundary (where only an empty match fits).
// TRUE with the match recorded (matchsize, mstart_*) and dot moved (to the far end when
// direction XOR leave is 1, else to the candidate); FALSE with dot unchanged; ABORT,
// dot unchanged, when the abort key stopped the scan.
int magicscan(const PatElem *elems, int direction, int leave);
// The same for the literal text (pat FORWARD, revpat REVERSE), compared with eq; the
// start of the match is recorded, matchsize is left as it is. FALSE for an empty text;
// ABORT as magicscan.
// Reads a line at a time, stepping into the next line only where the text's line end
// meets the line's end.
int plainscan(const char *text, int direction, int leave);
// The case rule of one scan, built once per scan from EXACT: each byte as eq folds it.
struct FoldTable {
    unsigned char map[256]; // the byte folded (a to z as A to Z unless EXACT)
};
// Looks, in one line and one direction, for the places where a character that folds as
// a given one may begin: by one byte of it (the last of a multi-byte character, shift
// bytes after its start) in each case form, each byte's last place kept so that a line
// is read once however many candidates it has.
constexpr int FIND_BYTES = 4; // bytes looked for at most; past that every place counts
struct Finder {
    int count;                 // bytes looked for
    int bytes[FIND_BYTES];     // those bytes
    bool every;                // too many forms: every place is a candidate
    int shift;                 // offset of the byte looked for from the character's start
    const unsigned char *text; // the line's bytes
    int len;                   // places 0 to len - 1 are looked at
    int at[FIND_BYTES];        // the place where each byte was found last (len or -1: none)
};
// Fills ft with the case rule of the current buffer.
void makefold(FoldTable *ft);
// Prepares fi to look for the character value v in every form that folds alike.
void findchar(Finder *fi, int v);
// Starts fi on the places 0 to len - 1 of lp (each with its byte before the line's
// end), for calls of findnext (FORWARD, rising) or findprev (REVERSE, falling).
void findline(Finder *fi, const Line *lp, int len, int direction);
// The first place at or after from where the character may begin; len when none.
int findnext(Finder *fi, int from);
// The last place before `before` where the character may begin; -1 when none.
int findprev(Finder *fi, int before);
// Records a match found by a scan in direction from the candidate (candl, cando) to the
// far end (endl, endo): its start in buffer order goes to mstart_*, and dot to the far
// end when direction XOR leave is 1, else to the candidate.
void recordmatch(Line *candl, int cando, Line *endl, int endo, int direction, int leave);

// The last match.
extern int matchsize;     // its length, each line end counting one
extern Line *mstart_line; // its first character in buffer order (valid until an edit)
extern int mstart_off;    // offset of that character
extern char *match;       // a copy of its text, NUL-terminated (null when none)
extern int matchlen;      // characters in match (it may hold NUL bytes of the text)

// Copies matchsize characters forward from (mstart_line, mstart_off) into match, line
// ends as newlines; match stays null when memory is exhausted.
void keepmatch();

// ---------------------------------------------------------------------------------------
// Prompting for patterns.

// Writes pattern into out as a prompt shows it: a newline as <NL>, a control character
// or DEL as ^ and the character XOR 0x40, '%' doubled (prompts are message formats),
// anything else itself, counting room down by the width written; once room drops below
// 4, '$' ends the output. TRUE when the whole pattern fitted. out holds room + 2 bytes
// (room at least 4).
int showpat(const char *pattern, char *out, int room);
// Builds the prompt "<prompt> [<pattern shown by showpat in 64 columns>]<META>: " into
// out (size bytes, cut to fit); it is a message format, so the pattern's '%' are doubled.
void patprompt(char *out, int size, const char *prompt, const char *pattern);
// Asks "<prompt> [<old text>]<META>: " for a text ended by the meta prefix key (RETURN
// enters a newline) and makes it the text of buf (NPAT bytes). For the search pattern
// (is_search) pat is then refreshed and, in MAGIC mode, compiled (the result is the
// compiler's). An empty reply keeps a non-empty old text (TRUE), else FALSE; ABORT
// when cancelled.
int readpattern(const char *prompt, char *buf, int is_search);

// The search commands' preparation: compiles pat when the current buffer has MAGIC and
// the compiled form is empty; FALSE when that compilation fails.
int patready();
// One scan for pat from dot in direction: magicscan over patelems or revelems when the
// search is magic (patismagic and MAGIC in the current buffer), else plainscan over pat
// or revpat with matchsize set to the pattern's length.
int patscan(int direction, int leave);

// ---------------------------------------------------------------------------------------
// Commands.

extern char replace[NPAT]; // the replacement text of the replace commands

int forwsearch(int f, int n); // search-forward: "Search", dot after the n-th match
int backsearch(int f, int n); // search-reverse: "Reverse search", dot on the n-th match
int huntforw(int f, int n);   // hunt-forward: the last pattern forward again
int huntback(int f, int n);   // hunt-backward: the last pattern backward again
int replstring(int f, int n); // replace-string: every match (n with an argument) replaced
int queryrepl(int f, int n);  // query-replace-string: asks at every match

// Replaces the count characters at dot by the len characters of text (inserted
// literally, newlines splitting lines); dot ends after them. FALSE after "%%ERROR while
// deleting" or "%%Out of memory while inserting".
int replacetext(int count, const char *text, int len);
