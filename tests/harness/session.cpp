// Starting the program in a pseudo-terminal, pumping its output into libvterm, waiting
// for conditions, and the terminal side of a session (size, signals, exit, modes).
#include "session_impl.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// How long the output of a child that has exited may take to reach the master. It is
// only used up when something else (a grandchild) still holds the terminal open.
constexpr int DRAIN_AFTER_EXIT_MS = 1000;
// How long send() waits for a program that does not read its input.
constexpr int SEND_TIMEOUT_MS = 10000;
// At most this many chunks are read in one go without waiting, so that a program
// that writes without end cannot hold a wait past its deadline.
constexpr int DRAIN_CHUNKS = 64;

// A fresh directory under $TMPDIR (else /tmp) whose name begins with `prefix`.
std::string make_temp_dir(const char *prefix) {
    const char *tmp = std::getenv("TMPDIR");
    std::string base = tmp && *tmp ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string templ = base + "/" + prefix + "XXXXXX";
    if (!mkdtemp(templ.data()))
        throw std::runtime_error("cannot create a directory in " + base + ": " +
                                 std::strerror(errno));
    return templ;
}

// The value of a parent environment variable, "" when unset.
std::string parent_env(const char *name) {
    const char *v = std::getenv(name);
    return v ? v : "";
}

// The parent's sanitizer options with `extra` appended; later options win, so the log
// path of the session overrides one the parent might set.
std::string merged_options(const char *name, const std::string &extra) {
    std::string v = parent_env(name);
    return v.empty() ? extra : v + ":" + extra;
}

// The child's environment: a clean, minimal one, then the test's entries on top.
//
// Sanitizer reports go to files in the session's log directory instead of the screen.
// Leak detection is left as the parent has it (on by default). That is safe for tests:
// the leak check only runs on a normal exit, so a child the harness kills, or one ended
// by a signal, never reports; a program that quits normally and leaks gets its report
// into the log (and a non-zero status), which is the fault a test should see. The log
// is complete once the child has exited, so tests read it after wait_exit().
std::vector<std::string> child_env(const Options &opts, const std::string &home,
                                   const std::string &logdir) {
    std::string path = parent_env("PATH");
    std::vector<std::pair<std::string, std::string>> vars = {
        {"PATH", path.empty() ? "/usr/local/bin:/usr/bin:/bin" : path},
        {"TERM", opts.term},
        {"HOME", home},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", "C.UTF-8"},
        {"ASAN_OPTIONS",
         merged_options("ASAN_OPTIONS", "color=never:log_path=" + logdir + "/asan")},
        {"UBSAN_OPTIONS",
         merged_options("UBSAN_OPTIONS",
                        "color=never:print_stacktrace=1:log_path=" + logdir + "/ubsan")},
    };
    if (std::string lsan = parent_env("LSAN_OPTIONS"); !lsan.empty())
        vars.emplace_back("LSAN_OPTIONS", lsan);
    for (const auto &[name, value] : opts.env) {
        auto it = vars.begin();
        while (it != vars.end() && it->first != name) ++it;
        if (it != vars.end())
            it->second = value;
        else
            vars.emplace_back(name, value);
    }
    std::vector<std::string> env;
    for (const auto &[name, value] : vars) env.push_back(name + "=" + value);
    return env;
}

// Pointers into `strings`, ending with a null pointer, as execve wants them.
std::vector<char *> c_array(std::vector<std::string> &strings) {
    std::vector<char *> v;
    for (auto &s : strings) v.push_back(s.data());
    v.push_back(nullptr);
    return v;
}

// The child between fork and exec: make the pty slave the controlling terminal and
// standard input, output and error, close every other descriptor, restore default
// signal handling, and run the program. Reports errno on `errfd` when that fails.
[[noreturn]] void exec_child(const char *slave_name, const char *dir, int errfd, char **argv,
                             char **envp) {
    // Keep the error pipe clear of the descriptors 0 to 2 it is about to fill.
    errfd = fcntl(errfd, F_DUPFD_CLOEXEC, 3);
    int fd = -1;
    if (errfd < 0 || setsid() < 0 || (fd = open(slave_name, O_RDWR)) < 0 ||
        ioctl(fd, TIOCSCTTY, 0) < 0 || dup2(fd, 0) < 0 || dup2(fd, 1) < 0 || dup2(fd, 2) < 0 ||
        chdir(dir) < 0) {
        int e = errno;
        (void)!write(errfd, &e, sizeof e);
        _exit(127);
    }
    if (errfd > 3) close_range(3, static_cast<unsigned>(errfd) - 1, 0);
    close_range(static_cast<unsigned>(errfd) + 1, ~0U, 0);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvpe(argv[0], argv, envp);
    int e = errno;
    (void)!write(errfd, &e, sizeof e);
    _exit(127);
}

} // namespace

int remaining_ms(Clock::time_point deadline) {
    // Rounded up, so that a wait never ends before its deadline.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

void Session::Impl::on_output(const char *s, size_t len, void *user) {
    static_cast<Impl *>(user)->pending.append(s, len);
}

int Session::Impl::on_settermprop(VTermProp prop, VTermValue *val, void *user) {
    if (prop == VTERM_PROP_ALTSCREEN) static_cast<Impl *>(user)->alt = val->boolean;
    // Non-zero lets libvterm go on to record the property.
    return 1;
}

void Session::Impl::start(const Options &opts) {
    if (opts.argv.empty()) throw std::invalid_argument("e2e::Session: argv is empty");
    if (opts.rows <= 0 || opts.cols <= 0)
        throw std::invalid_argument("e2e::Session: bad terminal size");
    home = make_temp_dir("e2e-home-");
    logdir = make_temp_dir("e2e-log-");
    std::string dir = opts.cwd.empty() ? home : opts.cwd;

    vt = vterm_new(opts.rows, opts.cols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, on_output, this);
    vscreen = vterm_obtain_screen(vt);
    static const VTermScreenCallbacks callbacks = {
        nullptr, nullptr, nullptr, on_settermprop, nullptr, nullptr, nullptr, nullptr,
    };
    vterm_screen_set_callbacks(vscreen, &callbacks, this);
    vterm_screen_enable_altscreen(vscreen, 1);
    vterm_screen_reset(vscreen, 1);

    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char slave_name[128];
    if (master < 0 || grantpt(master) < 0 || unlockpt(master) < 0 ||
        ptsname_r(master, slave_name, sizeof slave_name) != 0)
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") +
                                 std::strerror(errno));
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(opts.rows);
    ws.ws_col = static_cast<unsigned short>(opts.cols);
    ioctl(master, TIOCSWINSZ, &ws);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Held until the child has the slave open, so that the master cannot report a
    // hang-up before the child even started.
    int slave = open(slave_name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    int errpipe[2];
    if (slave < 0 || pipe2(errpipe, O_CLOEXEC) < 0) {
        int e = errno;
        if (slave >= 0) close(slave);
        throw std::runtime_error(std::string("cannot set up the child: ") + std::strerror(e));
    }

    std::vector<std::string> args = opts.argv;
    std::vector<std::string> env = child_env(opts, home, logdir);
    std::vector<char *> argv = c_array(args);
    std::vector<char *> envp = c_array(env);
    pid = fork();
    if (pid == 0) exec_child(slave_name, dir.c_str(), errpipe[1], argv.data(), envp.data());
    int fork_errno = errno;
    close(errpipe[1]);
    int child_errno = 0;
    ssize_t n = -1;
    if (pid > 0) {
        do n = read(errpipe[0], &child_errno, sizeof child_errno);
        while (n < 0 && errno == EINTR);
    }
    close(errpipe[0]);
    close(slave);
    if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(fork_errno));
    if (n > 0) {
        waitpid(pid, &wstatus, 0);
        reaped = true;
        throw std::runtime_error("cannot run " + opts.argv[0] + " in " + dir + ": " +
                                 std::strerror(child_errno));
    }
    pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

Session::Impl::~Impl() {
    if (pid > 0 && !reaped) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
    }
    if (pidfd >= 0) close(pidfd);
    if (master >= 0) close(master);
    if (vt) vterm_free(vt);
    std::error_code ec;
    if (!home.empty()) std::filesystem::remove_all(home, ec);
    if (!logdir.empty()) std::filesystem::remove_all(logdir, ec);
}

bool Session::Impl::read_chunk() {
    if (eof) return false;
    char buf[16384];
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
        out.append(buf, static_cast<size_t>(n));
        vterm_input_write(vt, buf, static_cast<size_t>(n));
        flush_pending();
        return true;
    }
    // EIO (or end of file) means every process holding the slave has gone.
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) eof = true;
    return false;
}

void Session::Impl::flush_pending() {
    while (!pending.empty()) {
        ssize_t n = write(master, pending.data(), pending.size());
        if (n > 0) {
            pending.erase(0, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // EAGAIN keeps the rest for later; any other error: no reader is left.
            if (!(n < 0 && errno == EAGAIN)) pending.clear();
            return;
        }
    }
}

void Session::Impl::drain() {
    for (int i = 0; i < DRAIN_CHUNKS && read_chunk(); ++i) {
    }
}

void Session::Impl::reap() {
    if (reaped) return;
    if (waitpid(pid, &wstatus, WNOHANG) != pid) return;
    reaped = true;
    if (pidfd >= 0) close(pidfd);
    pidfd = -1;
    auto deadline = Clock::now() + std::chrono::milliseconds(DRAIN_AFTER_EXIT_MS);
    for (int ms; !eof && (ms = remaining_ms(deadline)) > 0;) {
        if (read_chunk()) continue;
        struct pollfd p = {master, POLLIN, 0};
        poll(&p, 1, ms);
    }
}

bool Session::Impl::wait_event(int ms) {
    struct pollfd fds[2];
    nfds_t n = 0;
    if (!eof) fds[n++] = {master, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
    if (pidfd >= 0) fds[n++] = {pidfd, POLLIN, 0};
    // Without a pidfd the exit of the child is noticed by looking again shortly.
    bool look_again = !reaped && pidfd < 0;
    if (n == 0 && !look_again) return false;
    if (look_again && ms > 10) ms = 10;
    int r = poll(fds, n, ms);
    if (r <= 0) {
        if (look_again) reap();
        return true;
    }
    for (nfds_t i = 0; i < n; ++i) {
        if (fds[i].fd == master) {
            if (fds[i].revents & POLLOUT) flush_pending();
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) read_chunk();
        } else if (fds[i].revents) {
            reap();
        }
    }
    return true;
}

Session::Session(const Options &opts) : impl_(new Impl) {
    try {
        impl_->start(opts);
    } catch (...) {
        delete impl_;
        throw;
    }
}

Session::~Session() {
    delete impl_;
}

void Session::send(std::string_view bytes) {
    Impl &s = *impl_;
    s.pending.append(bytes);
    auto deadline = Clock::now() + std::chrono::milliseconds(SEND_TIMEOUT_MS);
    s.flush_pending();
    while (!s.pending.empty() && !s.eof) {
        // The program may be blocked writing output while its input is full: keep
        // reading its output while waiting for room.
        if (!s.wait_event(remaining_ms(deadline)) || remaining_ms(deadline) == 0) break;
    }
    if (!s.pending.empty() && !s.eof)
        throw std::runtime_error("e2e::Session::send: the program does not read its input");
    s.pending.clear();
}

bool Session::wait_until(const std::function<bool()> &cond, std::chrono::milliseconds timeout) {
    Impl &s = *impl_;
    auto deadline = Clock::now() + timeout;
    // wait_event takes in one chunk of output at a time, so the condition is looked at
    // after each.
    for (;;) {
        if (cond()) return true;
        int ms = remaining_ms(deadline);
        if (ms == 0 || !s.wait_event(ms)) return cond();
    }
}

bool Session::wait_text(std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return screen().find(text) != std::string::npos; }, timeout);
}

bool Session::wait_row(int r, std::string_view text, std::chrono::milliseconds timeout) {
    return wait_until([&] { return row(r) == text; }, timeout);
}

bool Session::wait_exit(std::chrono::milliseconds timeout) {
    return wait_until([&] { return !running(); }, timeout);
}

void Session::settle(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
    Impl &s = *impl_;
    auto deadline = Clock::now() + timeout;
    for (;;) {
        s.drain();
        int ms = remaining_ms(deadline);
        if (ms == 0) return;
        auto quiet_end = Clock::now() + quiet;
        size_t seen = s.out.size();
        while (s.out.size() == seen) {
            int q = remaining_ms(quiet_end);
            if (q == 0) return;
            if (!s.wait_event(std::min(q, remaining_ms(deadline)))) return;
            if (remaining_ms(deadline) == 0) return;
        }
    }
}

void Session::resize(int rows, int cols) {
    Impl &s = *impl_;
    // Output written for the old size is interpreted at the old size.
    s.drain();
    vterm_set_size(s.vt, rows, cols);
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (ioctl(s.master, TIOCSWINSZ, &ws) < 0)
        throw std::runtime_error(std::string("TIOCSWINSZ: ") + std::strerror(errno));
}

void Session::signal(int sig) {
    if (!impl_->reaped) kill(impl_->pid, sig);
}

bool Session::running() {
    impl_->reap();
    return !impl_->reaped;
}

int Session::exit_status() {
    if (!wait_exit(std::chrono::milliseconds(5000))) return -1;
    int st = impl_->wstatus;
    return WIFSIGNALED(st) ? 128 + WTERMSIG(st) : WEXITSTATUS(st);
}

const std::string &Session::output() const {
    return impl_->out;
}

namespace {

// The local modes of the pty pair, read through the master.
tcflag_t local_modes(int master) {
    struct termios t {};
    if (tcgetattr(master, &t) < 0)
        throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
    return t.c_lflag;
}

} // namespace

bool Session::pty_echo() const {
    return local_modes(impl_->master) & ECHO;
}

bool Session::pty_canonical() const {
    return local_modes(impl_->master) & ICANON;
}

} // namespace e2e
