// The macro language: command lines and their tokens, the argument reader through which
// every string prompt takes its answer from an executing line, the values of tokens
// (environment variables $, user variables %, functions &, prompts @, buffer lines #),
// the conversions between texts, numbers and truth values, the command `set`, buffers
// of command lines with their directives, command files, the forty numbered macros and
// the stored procedures.
//
// All values are texts; numbers and truth values are texts converted on use. Integer
// arithmetic is signed 32-bit and wraps.
#pragma once

struct Buffer;
struct Line;

// ---------------------------------------------------------------------------------------
// Command lines.

constexpr int NSTRING = 128; // token, argument and directive areas: 127 characters and a NUL

// Gives every global of macro/ its start value: no line running, status TRUE, no user
// variables (their values freed), debug off, seed 0, nothing stored or skipped.
void resetmacro();
extern const char *execline; // the rest of the command line now executing; null when none
extern bool lineexec;        // TRUE while a command runs from a line: prompts read execline
extern int status;           // result of the last command run by runline (TRUE at start)

// Copies the next token of src into tok (size >= 1 bytes: at most size - 1 characters,
// the rest of a longer token dropped, always NUL-terminated) and returns the position
// after it. Spaces and tabs separate tokens; a double quote starts a quoted token (the
// quote kept as its first character, the closing one dropped); ~n ~r ~t ~b ~f are
// newline, CR, tab, backspace and form feed, ~ before any other character is that
// character.
const char *gettoken(const char *src, char *tok, int size);
// The next argument into buf (size bytes): while lineexec is set, the next token of
// execline, evaluated (TRUE, an empty text when the line has none left; FALSE when the
// evaluation went past the nesting limit); otherwise the reply read with eread. A token
// or value longer than size - 1 characters is cut, or with whole refused: FALSE after
// "[Reply too long]", so that no shortened command or file name is ever used.
int getarg(const char *prompt, char *buf, int size, int endkey, bool whole);
// The next token of execline, evaluated, into tok (NSTRING bytes), whatever lineexec is.
int tokenarg(char *tok);
// Runs one command line: [count] command-name [arguments]. The command's result, or
// FALSE after "[No such Function]". Does nothing (TRUE) while skipdepth is not 0.
int runline(const char *line);

// Nesting: command lines, buffers, files, procedures and evaluations running inside one
// another all count against one limit, so that no script can exhaust the stack.
constexpr int MAXNESTING = 256;
extern int nesting;     // levels of the interpreter now running inside one another
extern bool overnested; // the limit was reached: every level unwinds with FALSE
// Enters one more level: false at the limit (writing "%Macros nested too deeply" the
// first time) and while the levels unwind from it.
bool enternest();
// Leaves a level entered with enternest; the last one out clears overnested.
void leavenest();

// execute-named-command: reads a command name (with completion) and runs it with (f, n).
int extend(int f, int n);
// execute-command-line: reads a command line and runs it.
int execcmd(int f, int n);

// ---------------------------------------------------------------------------------------
// Values.

// Token classes, decided by the first character of a token.
constexpr int TK_EMPTY = 0;     // empty token: the empty text
constexpr int TK_PROMPT = 1;    // @: the reply to a prompt
constexpr int TK_BUFFER = 2;    // #: the next line of a buffer
constexpr int TK_USERVAR = 3;   // %: a user variable
constexpr int TK_ENVVAR = 4;    // $: an environment variable
constexpr int TK_FUNCTION = 5;  // &: a function
constexpr int TK_DIRECTIVE = 6; // !: "ERROR"
constexpr int TK_LABEL = 7;     // *: "1"
constexpr int TK_NUMBER = 8;    // a digit: itself
constexpr int TK_STRING = 9;    // a double quote: the rest of the token
constexpr int TK_COMMAND = 10;  // anything else: itself
constexpr int TK_NONE = -1;     // a variable reference that names nothing

extern const char errorvalue[]; // "ERROR": the value of every failed evaluation

// The class of a token.
int tokenclass(const char *token);
// The value of a token: a text valid until the next evaluation.
const char *getvalue(const char *token);
// strint (text to integer) is the editor's shared conversion in edit/edit.h.
// The decimal text of i, in an area valid until the next call.
const char *intstr(int i);
// FALSE when s begins with 'F', TRUE when it begins with 'T', else TRUE exactly when
// its integer value is not 0.
int strbool(const char *s);
// "FALSE" for FALSE, "TRUE" for any other value.
const char *boolstr(int b);

// ---------------------------------------------------------------------------------------
// Variables.

// A variable named by a token.
struct VarRef {
    int kind;  // TK_ENVVAR, TK_USERVAR or TK_NONE
    int index; // index in the environment table or the user variable table
};

constexpr int NUVARS = 255;  // slots of the user variable table
constexpr int NVARNAME = 11; // a user variable name: 10 characters and a NUL

// One slot of the user variable table.
struct UserVar {
    char name[NVARNAME]; // the name without its %, case-sensitive; empty: a free slot
    char *value;         // the value text (owned, from malloc); null until first assigned
};
extern UserVar uservars[NUVARS];

extern int debug;       // TRUE: set and command buffers trace and wait for a key
extern int seed;        // the state of the random numbers (0 at start)
extern int targetflags; // lastflag as the variable target last read it

// The variable a name with its $ or % refers to; a new user variable is created when
// the name is not yet known; the empty % name is the first free slot. &ind followed by
// a token names the variable whose name that token evaluates to. Anything else, an
// unknown $ name, an over-long or unplaceable % name: kind TK_NONE.
VarRef lookupvar(const char *name);
// Gives the variable the value: TRUE, FALSE (no memory for a user variable's text), or
// the result of what setting an environment variable runs.
int assignvar(VarRef ref, const char *value);
// Empties every user variable (at start).
void clearuservars();
// The value of the user variable named (without %), or null when it has no slot or
// no value.
const char *uservalue(const char *name);

// The number of environment variables and their names (without $).
constexpr int NENVVARS = 35;
extern const char *const envnames[NENVVARS];
// The index of the environment variable named (without $), or -1.
int findenvvar(const char *name);
// The value of environment variable index, a text valid until the next evaluation.
const char *envvalue(int index);
// Sets environment variable index to the text; TRUE, FALSE or the result of the
// command it runs.
int setenvvar(int index, const char *value);

// The next random number: seed = |seed * 1721 + 10007| with 32-bit wrapping.
int randnext();
// The result of the function token (with its &), its arguments taken from execline.
const char *funcvalue(const char *token);

// set: asks "Variable to set: " and "Value: " (with an argument, n is the value) and
// assigns the variable; with debug on, shows the assignment and waits for a key.
int setvar(int f, int n);

// The trace stop of debug mode: shows text literally (even when messages are off),
// brings the screen up to date and waits for a key. FALSE after "[Macro aborted]" when
// that key is the abort key, else TRUE.
constexpr int NTRACE = 128; // the trace area: 127 characters and a NUL
int tracestop(const char *text);

// ---------------------------------------------------------------------------------------
// Command buffers.

// One !while or !break of the buffer being run, found before it runs. A run works on a
// copy of the buffer's lines, since its commands may change the buffer; lines are
// numbered in that copy from 0.
constexpr int BLOCK_WHILE = 1;
constexpr int BLOCK_BREAK = 2;
struct WhileBlock {
    int begin_line;   // the line of the !while or !break
    int end_line;     // the line of the matching !endwhile
    int btype;        // BLOCK_WHILE or BLOCK_BREAK
    WhileBlock *next; // the next record of its list
};

extern int skipdepth;       // depth of false conditions being skipped; 0: lines run
extern bool storing;        // lines are being stored into storebuf instead of run
extern Buffer *storebuf;    // the buffer receiving stored lines; null when none
constexpr int NMACROS = 40; // numbered macros 1 to 40

// TRUE when bp is still the buffer called name (a command may have deleted it).
bool bufexists(const Buffer *bp, const char *name);
// Stores the lines run from now on into bp, until a line !endm.
void startstoring(Buffer *bp);
// Runs the lines of bp from its top, handling the directives: TRUE at its end or at
// !return, otherwise the failing result (bp's dot then on the failing line).
int runbuffer(Buffer *bp);
// Reads the already located command file fname into a new buffer named after it (VIEW,
// the name made unique when a buffer has it) and runs it: TRUE, or the failing result (the buffer
// then kept). The buffer is deleted after a successful run unless a window shows it.
int runfile(const char *fname);
// Runs the buffer of numbered macro k n times: FALSE after "Macro not defined".
int runmacro(int f, int n, int k);

// Commands.

int storemac(int f, int n);  // store-macro: store the following lines as macro n
int storeproc(int f, int n); // store-procedure: "Procedure name: ", store as procedure
int execproc(int f, int n);  // execute-procedure, run: "Execute procedure: ", n times
int execbuf(int f, int n);   // execute-buffer: "Execute buffer: ", n times
int execfile(int f, int n);  // execute-file: "File to execute: ", located, n times

// execute-macro-K: runs numbered macro K n times.
template <int K> int cbuf(int f, int n) {
    static_assert(K >= 1 && K <= NMACROS, "numbered macros run from 1 to 40");
    return runmacro(f, n, K);
}
