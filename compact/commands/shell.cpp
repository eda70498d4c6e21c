// The sub-shell: the terminal is handed back in its own modes and off the alternate
// screen, the user's interactive shell runs until it ends, and the screen is
// repainted. zint-exit saves a changed buffer instead.
#include "commands/commands.h"

#include "display/display.h"
#include "kernel/kernel.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string cspec; // the command interpreter, looked up the first time it is needed

// Runs the program with no arguments and waits for it to end; its outcome is not
// looked at. 0, or the errno of the failure to start a process.
int sys(const char *program) {
    // Keys that interrupt the shell must not end the editor waiting for it.
    struct sigaction ign, oldint, oldquit;
    std::memset(&ign, 0, sizeof ign);
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    sigaction(SIGINT, &ign, &oldint);
    sigaction(SIGQUIT, &ign, &oldquit);
    const pid_t pid = fork();
    const int err = pid < 0 ? errno : 0;
    if (pid == 0) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGQUIT, SIG_DFL);
        execl(program, program, static_cast<char *>(nullptr));
        const std::string why =
            std::string(program) + ": cannot execute: " + std::strerror(errno) + "\n";
        if (write(STDERR_FILENO, why.data(), why.size()) < 0) {
            // Nobody is left to tell.
        }
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
    return err;
}

} // namespace

int spawncli(int, int, int) {
    ttcolor(COLOUR_TEXT);
    ttwindow(0, nrow - 1);
    ttmove(nrow - 1, 0);
    ttflush();
    if (cspec.empty()) {
        const char *sh = std::getenv("SHELL");
        cspec = sh != nullptr && *sh != '\0' ? sh : "/bin/sh";
    }
    const int rows = nrow;
    const int cols = ncol;
    ttclose();
    const int err = sys(cspec.c_str());
    ttopen();
    // The terminal may have changed its size meanwhile.
    if (nrow != rows || ncol != cols)
        vtresize(nrow, ncol);
    else
        sgarbf = TRUE;
    if (err == 0) return TRUE;
    update();
    eprintf("Cannot start %s: %s", cspec.c_str(), std::strerror(err));
    return FALSE;
}

int zintexit(int f, int n, int k) {
    if ((curbp->flags & BUF_CHANGED) != 0) return filesave(f, n, k);
    return spawncli(f, n, k);
}
