// Every signal whose default action ends the program puts the terminal back first,
// then the program dies of that signal.
#include "harness.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(Signals, EveryTerminatingSignalRestoresTheTerminal) {
    const int signals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                           SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                           SIGXCPU, SIGPROF, SIGVTALRM, SIGSYS,  SIGIO,   SIGPWR,  SIGRTMIN + 1};
    for (int sig : signals) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        e2e::Options opts;
        opts.argv = {MORVANE30_BIN};
        e2e::Session s(opts);
        ASSERT_TRUE(s.wait_text("Morvane")) << s.screen();
        s.signal(sig);
        ASSERT_TRUE(s.wait_exit()) << s.screen();
        EXPECT_EQ(s.exit_status(), 128 + sig);
        EXPECT_TRUE(s.pty_echo());
        EXPECT_TRUE(s.pty_canonical());
        EXPECT_FALSE(s.alt_screen());
    }
}

} // namespace
