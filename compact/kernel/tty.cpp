// The real terminal on standard input and output: raw termios mode, the screen size,
// and the signal handling that puts the terminal back on every way out. A resize
// (SIGWINCH) is passed from its handler through a pipe, so a waiting read wakes up. A
// stop (SIGTSTP) hands the terminal back before the program stops; when continued, it
// takes the terminal again and the read reports a resize, so the screen is repainted.
#include "kernel/kernel.h"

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

// Every signal whose default action ends the process, except SIGXFSZ, which the file
// layer ignores so that a size limit is an ordinary write error; the real-time
// signals are added when the handlers are installed.
constexpr int FATALSIGNALS[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

struct termios saved;             // the modes found when the terminal was opened
volatile sig_atomic_t opened = 0; // raw mode is on
char leavebuf[64];                // bytes that restore the screen
size_t leavelen;
char enterbuf[64]; // bytes that take the screen again after a stop
size_t enterlen;
struct termios rawset;              // the raw modes while opened
volatile sig_atomic_t stopping = 0; // onstop is handing the terminal back
int winchpipe[2] = {-1, -1};        // written by the SIGWINCH handler

// Writes n bytes to the terminal as far as it takes them; safe in a signal handler.
void writeout(const char *bytes, size_t n) {
    size_t off = 0;
    while (off < n) {
        ssize_t w = ::write(STDOUT_FILENO, bytes + off, n - off);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        off += static_cast<size_t>(w);
    }
}

// Puts the terminal back; safe in a signal handler.
void restore() {
    if (!opened) return;
    opened = 0;
    writeout(leavebuf, leavelen);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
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

// Saves the text where sig calls for it, restores the terminal and reports the files
// saved; safe in a signal handler.
void rescue(int sig) {
    static char report[1024];
    report[0] = '\0';
    void (*save)(char *, size_t) = emergency_hook;
    emergency_hook = nullptr; // a crash while saving must not save again
    if (save != nullptr && savesignal(sig)) save(report, sizeof report);
    restore();
    if (report[0] != '\0' && ::write(STDERR_FILENO, report, std::strlen(report)) < 0) {
        // Standard error is gone too; the files are written all the same.
    }
}

// A fatal or terminating signal: rescue, then die by the signal.
void onfatal(int sig) {
    int e = errno;
    rescue(sig);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    errno = e;
}

void onwinch(int) {
    int e = errno;
    char b = 0;
    if (::write(winchpipe[1], &b, 1) < 0) {
        // A full pipe already holds a pending resize.
    }
    errno = e;
}

// SIGTSTP: the terminal goes back as it was found, the program stops by the signal's
// own action, and once continued it takes the terminal again (when it had it) and
// asks the key reader for a repaint.
void onstop(int sig) {
    int e = errno;
    const bool had = opened;
    stopping = 1;
    restore();
    struct sigaction dfl, mine;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigaction(sig, &dfl, &mine);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(sig);
    sigaction(sig, &mine, nullptr);
    if (had) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &rawset);
        writeout(enterbuf, enterlen);
        opened = 1;
        onwinch(0);
    }
    stopping = 0;
    errno = e;
}

// SIGCONT after a stop that was not ours (SIGSTOP): whoever ran meanwhile may have set
// the terminal's modes, so raw mode is set again and the screen repainted.
void oncont(int) {
    if (stopping || !opened) return;
    int e = errno;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &rawset);
    onwinch(0);
    errno = e;
}

// A positive number from the environment, or 0.
int envsize(const char *name) {
    const char *s = std::getenv(name);
    if (s == nullptr) return 0;
    char *end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v <= 0 || v > 10000) return 0;
    return static_cast<int>(v);
}

class TtyIO : public TermIO {
  public:
    void open(const std::string &enter, const std::string &leave) override {
        leavelen = leave.size() < sizeof leavebuf ? leave.size() : sizeof leavebuf;
        std::memcpy(leavebuf, leave.data(), leavelen);
        enterlen = enter.size() < sizeof enterbuf ? enter.size() : sizeof enterbuf;
        std::memcpy(enterbuf, enter.data(), enterlen);
        installsignals();
        tcgetattr(STDIN_FILENO, &saved);
        struct termios raw = saved;
        raw.c_iflag &=
            ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
        raw.c_oflag &= ~OPOST;
        raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
        raw.c_cflag &= ~(CSIZE | PARENB);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        rawset = raw;
        // Keys typed before the editor was ready stay to be read.
        tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
        opened = 1;
    }

    void close() override { restore(); }

    void write(const char *bytes, int n) override {
        while (n > 0) {
            ssize_t w = ::write(STDOUT_FILENO, bytes, static_cast<size_t>(n));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return;
            bytes += w;
            n -= static_cast<int>(w);
        }
    }

    // Bytes are read in blocks, so that a long paste costs few system calls. A closed
    // terminal is silence to a read with a time limit, so that a paste cut short by it
    // still goes in; a read that waits for ever then ends the program.
    int read(int timeout) override {
        for (;;) {
            if (inpos < inlen) return inbuf[inpos++];
            if (gone) {
                if (timeout >= 0) return TT_TIMEOUT;
                // The text is saved as on a hang-up.
                rescue(SIGHUP);
                std::_Exit(1);
            }
            struct pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {winchpipe[0], POLLIN, 0}};
            int r = poll(fds, 2, timeout);
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) return TT_TIMEOUT;
            if (r > 0 && (fds[1].revents & POLLIN)) {
                char drain[16];
                while (::read(winchpipe[0], drain, sizeof drain) > 0) {
                }
                return TT_RESIZED;
            }
            ssize_t n = r > 0 ? ::read(STDIN_FILENO, inbuf, sizeof inbuf) : -1;
            if (n > 0) {
                inpos = 0;
                inlen = static_cast<int>(n);
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // The terminal is gone: nobody can answer any more.
            gone = true;
        }
    }

    bool pending() override {
        if (inpos < inlen) return true;
        struct pollfd fd = {STDIN_FILENO, POLLIN, 0};
        return poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0;
    }

    void size(int *rows, int *cols) override {
        struct winsize ws;
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            *rows = ws.ws_row;
            *cols = ws.ws_col;
            return;
        }
        *rows = envsize("LINES");
        *cols = envsize("COLUMNS");
        if (*rows == 0) *rows = 24;
        if (*cols == 0) *cols = 80;
    }

  private:
    unsigned char inbuf[4096]; // bytes read but not yet delivered
    int inpos = 0, inlen = 0;
    bool gone = false; // end of input was seen: the terminal has closed

    // Installs the handlers once: every fatal signal restores the terminal, SIGWINCH
    // wakes the key reader.
    static void installsignals() {
        if (winchpipe[0] >= 0) return;
        if (pipe(winchpipe) == 0) {
            for (int fd : winchpipe) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
        }
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = onfatal;
        sa.sa_flags = SA_NODEFER | SA_RESETHAND;
        for (int sig : FATALSIGNALS) sigaction(sig, &sa, nullptr);
        for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaction(sig, &sa, nullptr);
        sa.sa_handler = onwinch;
        sa.sa_flags = SA_RESTART;
        sigaction(SIGWINCH, &sa, nullptr);
        sa.sa_handler = oncont;
        sigaction(SIGCONT, &sa, nullptr);
        // A stop that the parent ignores stays ignored.
        struct sigaction old;
        sigaction(SIGTSTP, nullptr, &old);
        sa.sa_handler = onstop;
        if (old.sa_handler != SIG_IGN) sigaction(SIGTSTP, &sa, nullptr);
    }
};

} // namespace

void (*volatile emergency_hook)(char *report, size_t size) = nullptr;

TermIO *ttyio() {
    static TtyIO tty;
    return &tty;
}
