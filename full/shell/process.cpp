// Starting the programs of the shell escapes and waiting for them to end: the child's
// redirections and default signal state, the fallback program, and the report of a
// failed exec back to the editor through a pipe that closes on a successful one.
#include "shell/shell.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: every signal back to its default action and none blocked, whatever the
// editor had set or ignored.
void defaultsignals() {
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
}

// In the child: makes fd the descriptor target; -1 keeps the editor's. FALSE on failure.
bool redirect(int fd, int target) {
    return fd < 0 || fd == target || dup2(fd, target) == target;
}

// In the child: sets up and execs argv[0], else fallback in its place (in the child's
// own copy of argv); never returns. A failure's errno goes to report.
[[noreturn]] void child(const char *argv[], const char *fallback, int in, int out, int report) {
    defaultsignals();
    if (redirect(in, STDIN_FILENO) && redirect(out, STDOUT_FILENO)) {
        execv(argv[0], const_cast<char *const *>(argv));
        if (fallback != nullptr) {
            argv[0] = fallback;
            execv(fallback, const_cast<char *const *>(argv));
        }
    }
    const int err = errno;
    ssize_t k = write(report, &err, sizeof err);
    (void)k;
    _exit(127);
}

} // namespace

bool runprogram(const char *argv[], const char *fallback, int in, int out, bool *succeeded) {
    if (succeeded != nullptr) *succeeded = false;
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t pid = fork();
    if (pid == 0) child(argv, fallback, in, out, report[1]);
    int err = pid < 0 ? errno : 0;
    close(report[1]);
    bool started = pid > 0;
    if (started) {
        int childerr;
        ssize_t k;
        while ((k = read(report[0], &childerr, sizeof childerr)) < 0 && errno == EINTR) {
        }
        if (k == static_cast<ssize_t>(sizeof childerr)) {
            started = false;
            err = childerr;
        }
        int wstatus = 0;
        while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
        }
        if (succeeded != nullptr)
            *succeeded = started && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
    }
    close(report[0]);
    errno = err;
    return started;
}

bool runshell(const char *text, int in, int out, bool *succeeded) {
    const char *argv[] = {"/bin/sh", "-c", text, nullptr};
    return runprogram(argv, nullptr, in, out, succeeded);
}
