// End-to-end harness: runs a program in a pseudo-terminal of a given size, types keys
// into it, pumps everything it writes into a libvterm screen, and lets a test wait
// (with a timeout, never a fixed sleep) until that screen shows what it expects.
//
// Every session gets a fresh temporary HOME (removed when the session ends) and a
// sanitizer log directory; sanitizer reports of the child land there, and
// sanitizer_log() returns them so that a test can insist it is empty.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e {

// How to start a session.
struct Options {
    std::vector<std::string> argv; // program path first
    int rows = 24;                 // terminal size
    int cols = 80;
    std::vector<std::pair<std::string, std::string>> env; // added to / overriding the default env
    std::string cwd;                                      // working directory; empty: the temp HOME
    std::string term = "xterm";                           // value of TERM
};

// One cell of the emulated screen.
struct Cell {
    std::string text; // UTF-8 text of the cell ("" for an empty cell)
    bool reverse;     // drawn in reverse video
    int fore;         // foreground colour index 0..7, -1 for the default
    int back;         // background colour index 0..7, -1 for the default
                      // (other palette colours give their index 8..255, RGB gives -2)
};

// A running program in a pseudo-terminal.
class Session {
  public:
    explicit Session(const Options &opts);
    ~Session(); // kills the child if it still runs, removes the temp HOME
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Input. send() writes raw bytes. keys() takes space-separated key names in the full
    // editor's key-name text form and sends the bytes a terminal sends for them:
    // "^A" (control), "M-x" (ESC x), "^X^C", "^XE" (^X then E), "FNH" (the PC key letter
    // as an xterm sequence: FNH Up, FNP Down, FNK Left, FNM Right, FNG Home, FNO End,
    // FNI PgUp, FNQ PgDn, FNR Insert, FNS Delete, FN; .. FND F1..F10), and the words
    // SPC, TAB, RET, LFD, ESC, DEL, BS. Any other token is typed as its literal text.
    // type() sends text exactly as given.
    void send(std::string_view bytes);
    void keys(std::string_view names);
    void type(std::string_view text) { send(text); }

    // Waiting. Each pumps output into the screen until the condition holds or the
    // timeout passes; returns whether it held. Nothing sleeps a fixed time.
    bool wait_until(const std::function<bool()> &cond,
                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    bool wait_text(std::string_view text, // text appears anywhere on screen
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    bool wait_row(int row, std::string_view text, // row (trailing blanks trimmed) equals text
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    bool wait_exit(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    // Pumps until the program has written nothing for `quiet` (bounded by timeout).
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
                std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

    // The screen as libvterm shows it now.
    int rows() const;
    int cols() const;
    std::string row(int r) const;     // row text, trailing blanks trimmed
    std::string row_raw(int r) const; // row text, all columns
    std::string screen() const;       // all rows joined with '\n' (for failure messages)
    Cell cell(int r, int c) const;
    // Shown inverted: the reverse attribute, or black on white (how the editors' ansi
    // driver draws reverse video).
    bool reverse(int r, int c) const {
        Cell k = cell(r, c);
        return k.reverse || (k.fore == 0 && k.back == 7);
    }
    std::pair<int, int> cursor() const; // (row, col), 0-based
    bool alt_screen() const;            // the program is on the alternate screen

    // The terminal side.
    void resize(int rows, int cols);   // TIOCSWINSZ on the pty and SIGWINCH to the child
    void signal(int sig);              // send a signal to the child
    bool running();                    // the child has not exited yet
    int exit_status();                 // exit status (waits up to 5 s); 128+signal if killed
                                       // (-1 when it still runs after 5 s)
    const std::string &output() const; // every byte the program wrote so far
    // Terminal modes on the pty as seen from outside (after exit: what it left behind).
    bool pty_echo() const;      // ECHO set
    bool pty_canonical() const; // ICANON set

    // Files.
    const std::string &home() const;              // the temp HOME directory
    std::string path(std::string_view rel) const; // home() + "/" + rel
    void write_file(std::string_view rel, std::string_view bytes) const;
    std::string read_file(std::string_view rel) const; // throws if missing
    bool file_exists(std::string_view rel) const;
    std::string sanitizer_log() const; // all sanitizer reports of the child, "" when none

  private:
    struct Impl;
    Impl *impl_;
};

// Checks shared by both editors' end-to-end tests of the Linux port rules.

// A file whose bytes an editor must write back as they were read (a last line without
// a line end gains one).
struct RoundTrip {
    const char *name;
    std::string before; // the file's bytes when it is read
    std::string after;  // the bytes written from the buffer as read
};
// The line-end, NUL, 8-bit and long-line cases every editor must keep.
std::vector<RoundTrip> lineendtrips();
// With the file read into the current buffer of an editor running in directory dir:
// ^X^W to "g", ^X^C, then checks the bytes of dir/g against c.after and the terminal as
// it was left.
void expectwrittenback(Session &s, const std::string &dir, const RoundTrip &c);

// The editor started from a shell with its standard streams redirected.
struct Redirection {
    const char *name;
    std::string args; // after the program name, redirections included
    std::string out;  // what the file "out" holds afterwards
    std::string err;  // what the file "err" holds afterwards
    int status;       // the program's exit status
};
// Runs bin with c.args and checks that it answers as c says without touching the
// terminal and without making the file "f".
void expectredirected(const std::string &bin, const Redirection &c);

// What callers of the editors rely on.

// An install of the build (cmake --install) to a temporary prefix that is then moved
// elsewhere; removed again by the destructor. Throws when the install fails.
class MovedInstall {
  public:
    MovedInstall();
    ~MovedInstall();
    MovedInstall(const MovedInstall &) = delete;
    MovedInstall &operator=(const MovedInstall &) = delete;
    std::string prefix;             // where the install is now
    std::vector<std::string> files; // every file installed, relative to prefix, sorted

  private:
    std::string top_; // the temporary directory holding the prefix
};

// What became of a `git commit` that ran an editor.
struct Commit {
    bool shown = false;    // the editor's screen showed the text waited for
    bool exited = false;   // git ended
    int status = -1;       // git's exit status
    int commits = -1;      // commits in the repository afterwards (1 before the commit)
    bool restored = false; // the terminal was left cooked, echoing, on the normal screen
};
// Runs `git commit` in a terminal with EDITOR=editor, in a fresh repository holding one
// commit and a staged change; once the editor shows `shown`, sends the bytes `keys`.
Commit editcommit(const std::string &editor, const std::string &shown, std::string_view keys);
// Runs git commit twice with editor: a quit with the argument 1 (argument, the bytes
// of the key that starts one, then "1") makes no commit and leaves the terminal as it
// was; a message typed and saved makes the commit.
void expectcommits(const std::string &editor, const std::string &argument);
// Waits for the editor in s to end and checks its exit status, the terminal left cooked
// on the normal screen, and no sanitizer report.
void expectleft(Session &s, int status);

// The path of the test's job-control shell: argv of a Session as {jobshell(), program,
// args...} runs the program as a job of its own in the foreground, SIGTSTP and SIGCONT
// sent to the session go on to it, SIGUSR1 stops it with SIGSTOP (after which the job
// shell puts the terminal's first modes back, as a shell does), and "[job stopped]" is
// written when it stops.
std::string jobshell();
// With s running an editor under jobshell() that shows `shown`: a stop (SIGTSTP, or
// SIGSTOP when bysigstop) leaves the terminal cooked and echoing, after SIGTSTP also on
// the normal screen; SIGCONT makes the editor take raw mode and the alternate screen
// again and repaint, so that `shown` is written and seen again.
void expectstopcontinue(Session &s, const std::string &shown, bool bysigstop = false);
// expectstopcontinue with `shown` the first line of the screen, then an x typed before
// it must show, and a quit with the argument 3 (argument, the key name that starts one,
// then 3) must end the editor with status 3 and the terminal cooked and echoing.
void expectstopcontinuequit(Session &s, const std::string &shown, bool bysigstop,
                            const std::string &argument);

// Runs bin (with args before the file name) on a.txt in a fresh directory holding
// a.txt and an older a.txt.save, types "new " and sends sig: the program must die by
// it, leave a.txt and the older save alone, write the text to a.txt.save.1 (mode 0600)
// and name it on standard error as "<program>: saved a.txt.save.1"; started again, a
// visit of a.txt with visitkey (the editor's key-name text) shows "[a.txt.save exists]".
void expectemergencysave(const std::string &bin, const std::string &program,
                         const std::string &visitkey, int sig,
                         const std::vector<std::string> &args = {});

} // namespace e2e
