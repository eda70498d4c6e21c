// The terminal device on standard input and output: raw mode through termios with the
// saved settings restored on every way out (close, exit, fatal and terminating
// signals), output written in full, input read through poll so that a resize
// (SIGWINCH) and the escape delay can be noticed, and the screen size. A stop (SIGTSTP)
// hands the terminal back as it was found before the program stops; when continued, it
// takes the terminal again and the key reader repaints as after a resize.
#include "screen/screen.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct termios saved;                   // the settings found at start
volatile sig_atomic_t rawmode = 0;      // raw mode is on: restore saved at the end
int winchpipe[2] = {-1, -1};            // SIGWINCH writes a byte here to end a poll
const char *volatile restore = nullptr; // bytes that put the screen back, or null
const char *volatile resume = nullptr;  // bytes that take the screen again after a stop
struct termios rawset;                  // the raw settings while rawmode is on
volatile sig_atomic_t stopping = 0;     // onstop is handing the terminal back
bool opened = false;                    // saved, handlers and exit hook are in place

unsigned char inbuf[4096]; // bytes read but not yet delivered
int inpos = 0, inlen = 0;
bool gone = false; // the terminal has closed; a read that waits for ever ends the program

// Every signal whose default action ends the process, except SIGXFSZ, which the file
// layer ignores so that a size limit is an ordinary write error.
const int fatalsignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGSYS,  SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int NFATAL = sizeof fatalsignals / sizeof fatalsignals[0];
struct sigaction previous[NFATAL]; // the actions found at start

// Writes all of p[0..n) to standard output; async-signal-safe.
void writeall(const char *p, size_t n) {
    while (n > 0) {
        ssize_t k = ::write(STDOUT_FILENO, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += k;
        n -= static_cast<size_t>(k);
    }
}

// Puts the terminal back as it was found; async-signal-safe.
void restoreterminal() {
    const char *s = restore;
    if (s != nullptr) writeall(s, std::strlen(s));
    restore = nullptr;
    if (rawmode) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    rawmode = 0;
}

// The signals after which the text is saved: a hang-up, a request to end, and crashes.
bool savesignal(int sig) {
    switch (sig) {
    case SIGHUP:
    case SIGTERM:
    case SIGQUIT:
    case SIGILL:
    case SIGTRAP:
    case SIGABRT:
    case SIGBUS:
    case SIGFPE:
    case SIGSEGV:
    case SIGSYS: return true;
    default: return false;
    }
}

// Saves the text where sig calls for it, puts the terminal back, removes the noted
// temporary files and reports the files saved; async-signal-safe.
void rescue(int sig) {
    // The report goes out only once the terminal shows the shell's screen again.
    static char report[1024];
    report[0] = '\0';
    void (*save)(char *, size_t) = emergency_hook;
    emergency_hook = nullptr; // a crash while saving must not save again
    if (save != nullptr && savesignal(sig)) save(report, sizeof report);
    restoreterminal();
    removenoted();
    if (report[0] != '\0') {
        ssize_t k = ::write(STDERR_FILENO, report, std::strlen(report));
        (void)k;
    }
}

void onfatal(int sig) {
    int saved_errno = errno;
    rescue(sig);
    for (int i = 0; i < NFATAL; ++i)
        if (fatalsignals[i] == sig) sigaction(sig, &previous[i], nullptr);
    errno = saved_errno;
    raise(sig);
}

void onwinch(int) {
    int saved_errno = errno;
    char b = 0;
    ssize_t k = ::write(winchpipe[1], &b, 1); // fails only when a resize is noted already
    (void)k;
    errno = saved_errno;
}

// TRUE when a resize has been noted since the last call; empties the pipe.
bool takeresize() {
    char b[64];
    bool any = false;
    while (winchpipe[0] >= 0 && ::read(winchpipe[0], b, sizeof b) > 0) any = true;
    return any;
}

// Takes the terminal again after a stop: raw mode when it was on, the screen bytes, and
// a repaint noted for the key reader; async-signal-safe.
void retake(bool wasraw, const char *leave, const char *enter) {
    if (wasraw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &rawset);
        rawmode = 1;
    }
    if (enter != nullptr) writeall(enter, std::strlen(enter));
    restore = leave;
    onwinch(0);
}

// SIGTSTP: the terminal goes back as it was found, the program stops by the signal's
// own action, and once continued it takes the terminal again.
void onstop(int sig) {
    int saved_errno = errno;
    const bool wasraw = rawmode;
    const char *leave = restore, *enter = resume;
    stopping = 1;
    restoreterminal();
    struct sigaction dfl, mine;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, &mine);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    sigaction(sig, &mine, nullptr);
    retake(wasraw, leave, enter);
    stopping = 0;
    errno = saved_errno;
}

// SIGCONT after a stop that was not ours (SIGSTOP): whoever ran meanwhile may have set
// the terminal's modes, so raw mode is set again and the screen repainted.
void oncont(int) {
    if (stopping) return;
    int saved_errno = errno;
    if (rawmode) tcsetattr(STDIN_FILENO, TCSANOW, &rawset);
    onwinch(0);
    errno = saved_errno;
}

void atexitrestore() {
    restoreterminal();
    removenoted();
}

// The terminal has gone (end of input or a read error): end as on a hang-up, also when
// SIGHUP is ignored.
[[noreturn]] void hangup() {
    raise(SIGHUP);
    rescue(SIGHUP);
    _exit(1);
}

// The size of the terminal: the device's, else LINES and COLUMNS, else 24 x 80.
void devsize(int *rows, int *cols) {
    struct winsize ws;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        *rows = ws.ws_row;
        *cols = ws.ws_col;
        return;
    }
    const char *l = std::getenv("LINES"), *c = std::getenv("COLUMNS");
    int lv = l != nullptr ? std::atoi(l) : 0, cv = c != nullptr ? std::atoi(c) : 0;
    *rows = lv > 0 ? lv : 24;
    *cols = cv > 0 ? cv : 80;
}

// The stop and continue handlers; a stop that the parent ignores stays ignored.
void installstop() {
    struct sigaction sa, old;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sa.sa_handler = onstop;
    sigaction(SIGTSTP, nullptr, &old);
    if (old.sa_handler != SIG_IGN) sigaction(SIGTSTP, &sa, nullptr);
    sa.sa_handler = oncont;
    sigaction(SIGCONT, &sa, nullptr);
}

void devopen(int *rows, int *cols) {
    if (!opened) {
        opened = true;
        tcgetattr(STDIN_FILENO, &saved);
        std::atexit(atexitrestore);
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = onfatal;
        for (int i = 0; i < NFATAL; ++i) {
            sigaction(fatalsignals[i], nullptr, &previous[i]);
            if (previous[i].sa_handler != SIG_IGN) sigaction(fatalsignals[i], &sa, nullptr);
        }
        if (pipe2(winchpipe, O_CLOEXEC | O_NONBLOCK) == 0) {
            sa.sa_handler = onwinch;
            sigaction(SIGWINCH, &sa, nullptr);
            installstop();
        }
    }
    devsize(rows, cols);
}

void devraw(bool on) {
    if (!on) {
        if (rawmode) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        rawmode = 0;
        return;
    }
    struct termios t = saved;
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    rawset = t;
    rawmode = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

void devrestorebytes(const char *leave, const char *enter) {
    restore = leave;
    resume = enter;
}

void devwrite(const char *p, size_t n) {
    writeall(p, n);
}

// A read with a time limit finds a closed terminal silent, so that a paste cut short
// by it goes in before the program ends as on a hang-up.
int devread(int timeout_ms) {
    for (;;) {
        if (inpos < inlen) return inbuf[inpos++];
        if (gone) {
            if (timeout_ms < 0) hangup();
            return TT_TIMEOUT;
        }
        struct pollfd pfd[2] = {{STDIN_FILENO, POLLIN, 0}, {winchpipe[0], POLLIN, 0}};
        int r = poll(pfd, winchpipe[0] >= 0 ? 2 : 1, timeout_ms);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) return TT_TIMEOUT;
        if (r > 0 && pfd[1].revents != 0 && takeresize()) return TT_RESIZED;
        if (r > 0 && pfd[0].revents == 0) continue;
        ssize_t k = r > 0 ? ::read(STDIN_FILENO, inbuf, sizeof inbuf) : -1;
        if (k < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (k <= 0) {
            gone = true;
            continue;
        }
        inpos = 0;
        inlen = static_cast<int>(k);
    }
}

bool devready() {
    if (inpos < inlen) return true;
    struct pollfd pfd = {STDIN_FILENO, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0;
}

} // namespace

void (*volatile emergency_hook)(char *report, size_t size) = nullptr;

bool ttisterminal() {
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

const TtyChannel ttydevice = {devopen, devraw,   devrestorebytes, devwrite,
                              devread, devready, devsize};
