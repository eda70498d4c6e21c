// A tiny job-control shell for the end-to-end tests: runs its arguments as a job of
// their own in the foreground of the terminal, as an interactive shell does, so that a
// stop signal really stops the program (a process group without a shell above it in
// the session would have its stops discarded). SIGTSTP and SIGCONT sent to this program
// go on to the job, and SIGUSR1 stops it with SIGSTOP, which it cannot catch. When the
// job stops, "[job stopped]" is written on the terminal. After a SIGTSTP the terminal's
// modes are not touched here, so what the test sees while the job is stopped is what
// the program left; after a SIGSTOP the modes found at start are put back, as a shell
// puts back its own, so the program must set its modes again when continued. Exits with
// the job's status (128 + signal when it was killed).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

volatile pid_t job = 0;

// Passes the signal on to the job's process group; SIGUSR1 becomes SIGSTOP.
void forward(int sig) {
    if (job > 0) kill(-job, sig == SIGUSR1 ? SIGSTOP : sig);
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc < 2) {
        std::fputs("usage: harness_job program [args...]\n", stderr);
        return 2;
    }
    struct termios modes;
    const bool havemodes = tcgetattr(STDIN_FILENO, &modes) == 0;
    const pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(STDIN_FILENO, getpid());
        signal(SIGTTOU, SIG_DFL);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    setpgid(pid, pid);
    job = pid;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = forward;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &sa, nullptr);
    sigaction(SIGCONT, &sa, nullptr);
    sigaction(SIGUSR1, &sa, nullptr);
    // Setting the modes from the background, as a shell does, must not stop this program.
    signal(SIGTTOU, SIG_IGN);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WUNTRACED);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return 2;
        if (WIFSTOPPED(status)) {
            if (WSTOPSIG(status) == SIGSTOP && havemodes)
                tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
            static const char note[] = "[job stopped]\r\n";
            if (write(STDOUT_FILENO, note, sizeof note - 1) < 0) return 2;
            continue;
        }
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    }
}
