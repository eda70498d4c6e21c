// A small terminal program the harness self-tests run in the pseudo-terminal. The first
// argument picks what it does:
//   screen        alternate screen, its pid and styled text, then echoes every byte
//                 read as hex;
//                 reports the window size after SIGWINCH; SIGUSR1 leaves or re-enters
//                 the alternate screen
//   query         asks the terminal for its device attributes and shows the reply
//   exit N        prints "bye" and exits with status N
//   raise N       prints "bye" and raises signal N
//   raw           puts the terminal in raw mode and exits without restoring it
//   copy SRC DST  after a line of input, copies file SRC to DST (relative to the
//                 working directory)
//   env           writes its environment, working directory and open descriptors
//                 to $HOME/env.txt
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

extern char **environ;

namespace {

volatile sig_atomic_t winched = 0; // SIGWINCH arrived
volatile sig_atomic_t toggled = 0; // SIGUSR1 arrived

// Writes all of s to standard output.
void put(const std::string &s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(1, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::exit(2);
        done += static_cast<size_t>(n);
    }
}

// Cursor address, 0-based arguments.
std::string at(int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

// Bytes as two-digit hex numbers separated by blanks.
std::string hex(const std::string &bytes) {
    std::string s;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%s%02x", s.empty() ? "" : " ", c);
        s += buf;
    }
    return s;
}

// Puts standard input in raw mode.
void raw_mode() {
    struct termios t;
    tcgetattr(0, &t);
    cfmakeraw(&t);
    tcsetattr(0, TCSANOW, &t);
}

// The "size=RxC" report on row 0.
std::string size_report() {
    struct winsize ws {};
    ioctl(0, TIOCGWINSZ, &ws);
    return at(0, 0) + "\x1b[2Ksize=" + std::to_string(ws.ws_row) + "x" + std::to_string(ws.ws_col);
}

// The fixed cursor position every screen update ends at.
const std::string park = at(7, 2);

// Styled text: reverse video with colours, a plain colour, and multi-byte characters.
std::string styled_screen() {
    return "\x1b[?1049h\x1b[H\x1b[2J" + size_report() + at(1, 0) +
           "pid=" + std::to_string(getpid()) + at(2, 4) + "\x1b[7;33;44mMARK\x1b[m" + at(2, 10) +
           "\x1b[31mred\x1b[m" + at(3, 0) + "\xc3\xbc\xe2\x82\xac\xe6\xbc\xa2x" + park;
}

// Echoes input as hex until killed; see the modes above.
int run_screen() {
    struct sigaction sa {};
    sa.sa_handler = [](int) { winched = 1; };
    sigaction(SIGWINCH, &sa, nullptr);
    sa.sa_handler = [](int) { toggled = 1; };
    sigaction(SIGUSR1, &sa, nullptr);
    // The signals are only let in while waiting, so none is missed between checks.
    sigset_t block, wait_mask;
    sigemptyset(&block);
    sigaddset(&block, SIGWINCH);
    sigaddset(&block, SIGUSR1);
    sigprocmask(SIG_BLOCK, &block, &wait_mask);

    raw_mode();
    put(styled_screen());
    bool alt = true;
    std::string all;
    for (;;) {
        struct pollfd p = {0, POLLIN, 0};
        int r = ppoll(&p, 1, nullptr, &wait_mask);
        if (winched) {
            winched = 0;
            put(size_report() + park);
        }
        if (toggled) {
            toggled = 0;
            alt = !alt;
            put(alt ? styled_screen() : "\x1b[?1049l" + at(0, 0) + "\x1b[2Kleft" + park);
        }
        if (r <= 0) continue;
        char buf[256];
        ssize_t n = read(0, buf, sizeof buf);
        if (n <= 0) return 0;
        std::string chunk(buf, static_cast<size_t>(n));
        all += chunk;
        std::string tail = all.size() > 12 ? all.substr(all.size() - 12) : all;
        put(at(4, 0) + "\x1b[2Kread=" + hex(chunk) + at(5, 0) +
            "\x1b[2Kn=" + std::to_string(all.size()) + " tail=" + hex(tail) + park);
    }
}

// Sends a device attributes request and shows the reply, ESC written as "^[".
int run_query() {
    raw_mode();
    put("\x1b[c");
    std::string reply;
    char c;
    while (read(0, &c, 1) == 1) {
        reply += c == '\x1b' ? std::string("^[") : std::string(1, c);
        if (c == 'c') break;
    }
    put("reply=" + reply);
    return 0;
}

// Copies after the first line of input, so the test can write SRC first.
int run_copy(const char *src, const char *dst) {
    char c;
    while (read(0, &c, 1) == 1 && c != '\n') {
    }
    std::ifstream in(src, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(dst, std::ios::binary);
    out << bytes;
    put(in && out ? "copied" : "failed");
    return in && out ? 0 : 1;
}

// The open file descriptors, as "0 1 2".
std::string open_fds() {
    std::string fds;
    for (int fd = 0; fd < 1024; ++fd)
        if (fcntl(fd, F_GETFD) >= 0) fds += (fds.empty() ? "" : " ") + std::to_string(fd);
    return fds;
}

int run_env() {
    std::string fds = open_fds();
    const char *home = std::getenv("HOME");
    std::ofstream out(std::string(home ? home : ".") + "/env.txt", std::ios::binary);
    for (char **e = environ; *e; ++e) out << *e << '\n';
    char cwd[4096];
    out << "cwd=" << (getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
    out << "fds=" << fds << '\n';
    put("written");
    return out ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "screen") return run_screen();
    if (mode == "query") return run_query();
    if (mode == "exit" && argc > 2) {
        put("bye");
        return std::atoi(argv[2]);
    }
    if (mode == "raise" && argc > 2) {
        put("bye");
        raise(std::atoi(argv[2]));
        return 0;
    }
    if (mode == "raw") {
        raw_mode();
        return 0;
    }
    if (mode == "copy" && argc > 3) return run_copy(argv[2], argv[3]);
    if (mode == "env") return run_env();
    std::fprintf(stderr, "usage: %s screen|query|exit N|raise N|raw|copy SRC DST|env\n", argv[0]);
    return 2;
}
