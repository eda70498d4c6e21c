// The command loop and keys: extended key codes and their text form, the key binding
// table and the command name table, start-up, the command loop with numeric arguments,
// `execute`, the keyboard macro, the commands that leave the editor, the prefix
// commands, and all key reading and prompting on the message line.
#pragma once

#include <string>
#include <vector>

// Extended key codes: the character in the low byte, flags above it (0xF000 always 0).
constexpr int KEY_CTRL = 0x0100; // control character; the byte holds the control byte + 0x40
constexpr int KEY_META = 0x0200; // typed after the meta prefix
constexpr int KEY_CTLX = 0x0400; // typed after the ^X prefix
constexpr int KEY_FN = 0x0800;   // special (function) key; the byte is the PC scan code

// Hook keys: never typed; the editor runs whatever is bound to them at fixed moments.
constexpr int HOOK_COMMAND = KEY_FN | KEY_META | 'C'; // before every key sequence is read
constexpr int HOOK_WRAP = KEY_FN | KEY_META | 'W';    // a space or line end typed past fillcol
constexpr int HOOK_READ = KEY_FN | KEY_META | 'R';    // just before a file is read into a buffer

// A bracketed paste: never bound; its text (line ends as '\n') is in pastetext.
constexpr int KEY_PASTE = KEY_FN | KEY_META | KEY_CTLX | 'P';

// Every command: f is TRUE when a numeric argument was given, n the argument (1 when
// none). Returns TRUE, FALSE or ABORT.
using CommandFn = int (*)(int f, int n);

// One slot of the key binding table.
struct KeyBinding {
    int code;           // the extended key code
    CommandFn function; // the command bound to it; null ends the used entries
};

// The key binding table: the used entries first, ended by the first slot whose function
// is null (its code 0). At most NBINDS - 1 bindings; starts with the default bindings.
constexpr int NBINDS = 256;
extern KeyBinding keytable[NBINDS];
// The bindings a fresh run starts with, ended by an entry whose function is null.
extern const KeyBinding defaultbindings[];
// Gives every global of the command loop its start value: the default bindings, no
// flags, the default prefix keys, no keyboard macro, automatic saving every 256
// characters, not restricted, the incremental search's keys forgotten.
void resetcommand();

// One entry of the command name table.
struct NameBinding {
    const char *name;   // the command name, lower case with hyphens; "" ends the table
    CommandFn function; // the command
};

// The command name table, in the order of completion and of the binding list.
extern const NameBinding nametable[];

// Binding and name lookups.

// The command bound to key code c, or null.
CommandFn keyfunc(int c);
// Binds c to fn, replacing an existing binding of c; FALSE when the table is full.
int keyset(int c, CommandFn fn);
// Removes the binding of c, moving the last binding into its slot; FALSE when unbound.
int keyremove(int c);
// The command whose name is exactly name (case-sensitive), or null.
CommandFn symlookup(const char *name);
// The first name in nametable whose function is fn, or null.
const char *funcname(CommandFn fn);
// Writes the key-name text of c (M-, ^X, FN, ^, the byte) into out, NUL-terminated.
constexpr int NKEYNAME = 9; // size of the output area of keyname
void keyname(int c, char *out);
// The key code of a key-name text.
int keycode(const char *s);
// The name of the command bound to the key named s, or "ERROR".
const char *bindname(const char *s);

// Command flags: what the running command did (thisflag, cleared before it runs) and
// what the previous one left (lastflag).
constexpr int CF_LINEMOVE = 0x01; // a vertical line move: keep the goal column
constexpr int CF_KILL = 0x02;     // text went into the kill buffer: a following kill appends
extern int thisflag;
extern int lastflag;

// Prefix keys, moved by binding the matching prefix command to another key.
extern int metakey;  // the meta prefix (ESC)
extern int ctlxkey;  // the ^X prefix
extern int argkey;   // starts a universal argument in the command loop (^U)
extern int abortkey; // cancels prompts (^G)

// The keyboard macro.
constexpr int NKBDM = 256;       // slots of kbdm
constexpr int KBD_MAXKEYS = 255; // recording stops after this many keys
constexpr int KBD_STOP = 0;
constexpr int KBD_PLAY = 1;
constexpr int KBD_RECORD = 2;
extern int kbdm[NKBDM]; // the recorded key values
extern int kbdpos;      // index of the next entry to record or to play
extern int kbdstop;     // one past the last recorded entry
extern int kbdstate;    // KBD_STOP, KBD_PLAY or KBD_RECORD
extern int kbdcount;    // plays still to run, counting the one in progress
// The texts of the pastes recorded in kbdm, in order: one for each KEY_PASTE entry.
extern std::vector<std::string> kbdpastes;

// Automatic saving of ASAVE buffers.
extern int asave;  // typed characters between automatic saves
extern int acount; // typed characters still to go before the next one

// File and shell commands refuse while this is set (switch -r).
extern bool restricted;

// Start-up and the command loop.

// Puts every subsystem's state back to its start value, freeing any buffers and
// windows there are.
void resetall();
// Resets the state of every subsystem (freeing any buffers and windows there are), then
// creates the buffer bname, the invisible list buffer and the first window, and makes
// them current; exits the program with status 1 when any cannot be allocated.
void edinit(const char *bname);
// Works through the command-line arguments after the program name (switches, @files,
// file names), runs the start-up file, shows the first file and applies -g and -s.
// Called after vtinit and edinit.
void editargs(int argc, char *argv[]);
// One pass of the command loop: hook key, update, one key sequence with its numeric
// argument, execute.
void editstep();
// The command loop: editstep forever (leaving is by quit).
[[noreturn]] void editloop();
// Runs the command bound to c with (f, n), or inserts an unbound character.
int execute(int c, int f, int n);

// Commands.

int quit(int f, int n);       // exit-quorl: leave, asking first when buffers changed; with an
                              // argument at once, exiting with n (0..255, else 1)
int quickexit(int f, int n);  // quick-exit: save changed buffers, then leave
int ctlxlp(int f, int n);     // begin-macro
int ctlxrp(int f, int n);     // end-macro
int ctlxe(int f, int n);      // execute-macro: play the keyboard macro n times
int ctrlg(int f, int n);      // abort-command: stop any macro, beep, "[Aborted]", ABORT
int metaprefix(int f, int n); // meta-prefix: does nothing, FALSE
int ctlxprefix(int f, int n); // ctlx-prefix: does nothing, FALSE
int uniarg(int f, int n);     // universal-argument: does nothing, FALSE
int nop(int f, int n);        // nop: does nothing, FALSE

// Refusals: beep, the message, FALSE (viewerror, of VIEW mode, is in text.h).
int restricterror(); // "[That command is RESTRICTED]"
// The answer of a file or shell command's prompt (as ereplywhole), after its refusals:
// restricterror while restricted, then viewerror when viewrefused and the current
// buffer has VIEW.
int guardedreply(const char *prompt, char *buf, int size, bool viewrefused);

// Stopping long runs with the abort key.

// The abort key stopped the running command: every loop of it, and the lines, buffers and
// macros around it, stop as well. Cleared when the command loop reads its next key.
extern bool interrupted;
// TRUE when the running command is to stop because the abort key was typed (now, or
// earlier in this command). Looks at the typed-ahead keys at most every 20 ms (reading
// the clock each call), keeping every other key for keyin. The first time it finds the
// abort key it beeps, stops the keyboard macro, writes "[Aborted]" and makes $status
// FALSE. Loops that can run long call it once per round and stop on TRUE, keeping what
// they did.
bool abortpending();

// Key reading.

extern int lastkey;  // the last key value read from the terminal
extern int quotekey; // makes the next key of a reply literal (^Q)
extern bool disinp;  // echo typed reply characters

// One key value from a playing macro or the terminal (recorded while recording).
int keyin();
// One key as an extended key code (control bytes and special keys converted); a key
// given back by unreadkey comes first.
int readkey();
// Gives the key k back: the next readkey returns it (without recording it again).
void unreadkey(int k);
// In UTF-8 mode, the bytes of the character typed as the key c when c is the first byte
// of a UTF-8 sequence: c and the continuation bytes that next() gives after it, into
// bytes (room for 4); a key that does not continue the sequence goes to *pending (else
// -1). The number of bytes: 1 for any other key.
int readchar(int c, int (*next)(), unsigned char *bytes, int *pending);
// One complete key sequence, the meta and ^X prefixes combined with the next key.
int getkey();
// A byte below 0x20 as KEY_CTRL | (c + 0x40); anything else unchanged.
int chartokey(int c);
// A KEY_CTRL code back to its control byte; a KEY_FN code to its low byte.
int keytochar(int c);

// Prompts on the message line.

// Asks prompt + " [y/n]? ": TRUE for y/Y, FALSE for n/N, ABORT for the abort key. A
// prompt too wide for the message line is shortened in the middle (shortenmiddle), so
// that the end of a file name and the question stay in view.
int eyesno(const char *prompt);
// text when it has at most width bytes, else its start (up to its first '/', at most
// half the room) and its end joined by "...", width bytes in all.
std::string shortenmiddle(const std::string &text, int width);
// Reads a string answer of at most size - 1 characters ended by newline or RETURN:
// TRUE (non-empty), FALSE (empty), ABORT. The entry point of every command.
int ereply(const char *prompt, char *buf, int size);
// As ereply, but a reply from a command line that does not fit the area whole is
// refused ("[Reply too long]", FALSE), never cut: for replies that are a command or a
// file name.
int ereplywhole(const char *prompt, char *buf, int size);
// As ereply with another end key (metakey: ESC ends, RETURN enters a newline).
int ereplyend(const char *prompt, char *buf, int size, int endkey);
// Reads a reply from the keyboard with line editing and quoting.
int eread(const char *prompt, char *buf, int size, int endkey);
// Reads a command name (prompt already written) with completion; the command or null.
CommandFn readcmdname();
// Writes prompt and reads a command name; null after "[No such function]" when the name
// is no command.
CommandFn askcmdname(const char *prompt);
// Writes s to the terminal when disinp is set.
void inputecho(const char *s);
// Writes s to the terminal when discmd is set.
void cmdecho(const char *s);

// ---------------------------------------------------------------------------------------
// Help, the binding commands and the start-up file search.

constexpr const char *STARTFILE = "quorl.rc"; // the default start-up file
constexpr const char *HELPFILE = "quorl.hlp"; // the help file, also the name of its buffer

// The first candidate for name that opens for reading: HOME/name (when home is set and
// HOME exists), name as given, each PATH element/name, then name in the installed data
// directory, /usr/local/share/morvane/, /usr/share/morvane/ and the current directory;
// an absolute name only as given. The path lives in an area valid until the next
// search; null when none opens.
const char *findfile(const char *name, bool home);
// Runs the start-up file name (the default STARTFILE when empty), found with the home
// directory searched: TRUE when none is found or it ran to its end, else the run's
// result. A default start-up file from a directory other than HOME that someone besides
// root can write runs only after "Run start-up file <path>" is answered yes.
int runstartup(const char *name);
// The key of a binding command: the next token of an executing command line in key-name
// text; else from the keyboard, a single key when prefix is set, else a key sequence.
int readbindkey(bool prefix);
// Fills the buffer "Binding list" with every command (all) or those whose names contain
// filter, each with its keys, and shows it in a window split off the current one. TRUE,
// or FALSE when the window or the buffer cannot be made.
int buildbindlist(bool all, const char *filter);

int help(int f, int n);      // help: shows the help file in a window
int deskey(int f, int n);    // describe-key: shows the command bound to a key
int bindtokey(int f, int n); // bind-to-key: binds a key to a command
int unbindkey(int f, int n); // unbind-key: removes a key's binding
int desbind(int f, int n);   // describe-bindings: lists every command with its keys
int apro(int f, int n);      // apropos: lists the commands whose names contain a text

// ---------------------------------------------------------------------------------------
// Incremental search.

constexpr int NISKEYS = 256; // slots of iskeys: at most 255 keys in one search
extern int iskeys[NISKEYS];  // the keys typed since the search started, ended by a 0 entry
extern int iskeycount;       // number of keys in iskeys
extern int isreplay;         // index of the next key to replay from iskeys; -1: keyboard
extern int pushedkey;        // a key handed back to the command loop, or -1

// The search loop from dot in direction n (> 0 forward, < 0 backward): TRUE when ended
// by the meta prefix key, a command key (handed back to the command loop), a backspace
// as the first key or a full search; FALSE when aborted with ^G. pat holds the text typed.
int isearch(int f, int n);
int fisearch(int f, int n); // incremental-search: "[search failed]" and dot back on ^G
int risearch(int f, int n); // reverse-incremental-search: the same, backward
