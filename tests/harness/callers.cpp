// What the callers of an editor rely on, checked the same way for both editors: an
// install to a prefix that still works after the prefix is moved, git running the
// editor for a commit message, and a stop and continue under job control.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "harness.h"

namespace e2e {

namespace {

// Runs a shell command line; its exit status (-1 when it could not run).
int run(const std::string &command) {
    const int st = std::system(command.c_str());
    return st == -1 || !WIFEXITED(st) ? -1 : WEXITSTATUS(st);
}

// The text in single quotes for the shell.
std::string quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

MovedInstall::MovedInstall() {
    const char *tmp = std::getenv("TMPDIR");
    std::string templ =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/morvane-install-XXXXXX";
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot make " + templ);
    top_ = templ;
    const std::string first = top_ + "/first";
    if (run(quoted(CMAKE_COMMAND) + " --install " + quoted(BUILD_DIR) + " --prefix " +
            quoted(first) + " >/dev/null") != 0)
        throw std::runtime_error("cmake --install failed");
    prefix = top_ + "/moved";
    std::filesystem::rename(first, prefix);
    for (const auto &e : std::filesystem::recursive_directory_iterator(prefix))
        if (!e.is_directory()) files.push_back(e.path().string().substr(prefix.size() + 1));
    std::sort(files.begin(), files.end());
}

MovedInstall::~MovedInstall() {
    std::error_code ec;
    std::filesystem::remove_all(top_, ec);
}

Commit editcommit(const std::string &editor, const std::string &shown, std::string_view keys) {
    Options o;
    o.argv = {"/bin/sh", "-c",
              "set -e; git init -q r; cd r; echo a >a; git add a; git commit -qm first; "
              "echo b >>a; git add a; exec git commit"};
    o.env = {{"EDITOR", editor},          {"GIT_CONFIG_NOSYSTEM", "1"},
             {"GIT_AUTHOR_NAME", "t"},    {"GIT_AUTHOR_EMAIL", "t@example.org"},
             {"GIT_COMMITTER_NAME", "t"}, {"GIT_COMMITTER_EMAIL", "t@example.org"}};
    Session s(o);
    Commit c;
    c.shown = s.wait_text(shown, std::chrono::milliseconds(10000));
    if (c.shown) s.send(keys);
    c.exited = s.wait_exit(std::chrono::milliseconds(10000));
    c.status = s.exit_status();
    c.restored = s.pty_echo() && s.pty_canonical() && !s.alt_screen();
    FILE *p = popen(("git -C " + quoted(s.path("r")) + " rev-list --count HEAD").c_str(), "r");
    if (p != nullptr) {
        if (std::fscanf(p, "%d", &c.commits) != 1) c.commits = -1;
        pclose(p);
    }
    return c;
}

void expectcommits(const std::string &editor, const std::string &argument) {
    const Commit abandoned = editcommit(editor, "COMMIT_EDITMSG", argument + "1\x18\x03");
    EXPECT_TRUE(abandoned.shown);
    EXPECT_TRUE(abandoned.exited);
    EXPECT_NE(abandoned.status, 0);
    EXPECT_EQ(abandoned.commits, 1);
    EXPECT_TRUE(abandoned.restored);
    // The same repository and keys but a message saved: git commits.
    const Commit saved = editcommit(editor, "COMMIT_EDITMSG", "msg\x18\x13\x18\x03");
    EXPECT_TRUE(saved.shown);
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.commits, 2);
}

void expectleft(Session &s, int status) {
    ASSERT_TRUE(s.wait_exit()) << s.screen();
    EXPECT_EQ(s.exit_status(), status);
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_FALSE(s.alt_screen());
    EXPECT_EQ(s.sanitizer_log(), "");
}

std::string jobshell() {
    return JOB_SHELL;
}

void expectstopcontinue(Session &s, const std::string &shown, bool bysigstop) {
    ASSERT_TRUE(s.wait_text(shown)) << s.screen();
    ASSERT_FALSE(s.pty_canonical());
    s.signal(bysigstop ? SIGUSR1 : SIGTSTP);
    // A SIGSTOP leaves the editor on its own screen, where the note then stands.
    ASSERT_TRUE(s.wait_text("[job stopped]")) << s.screen();
    EXPECT_TRUE(s.running());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_TRUE(s.pty_echo());
    EXPECT_EQ(s.alt_screen(), bysigstop);
    // What is written from here on is the repaint after the continue.
    const size_t mark = s.output().size();
    s.signal(SIGCONT);
    const bool back = s.wait_until([&] {
        return s.alt_screen() && !s.pty_canonical() && !s.pty_echo() &&
               s.output().find(shown, mark) != std::string::npos &&
               s.screen().find(shown) != std::string::npos;
    });
    EXPECT_TRUE(back) << s.screen();
}

void expectstopcontinuequit(Session &s, const std::string &shown, bool bysigstop,
                            const std::string &argument) {
    expectstopcontinue(s, shown, bysigstop);
    // Keys arrive one by one again, and the editor still quits as asked.
    s.keys("x");
    EXPECT_TRUE(s.wait_row(0, "x" + shown)) << s.screen();
    s.keys(argument + " 3 ^X^C");
    expectleft(s, 3);
    EXPECT_TRUE(s.pty_echo());
}

} // namespace e2e
