// What the callers of an editor rely on, checked the same way for both editors: git
// running the editor for a commit message.
#include <gtest/gtest.h>

#include <cstdio>

#include "harness.h"

namespace e2e {

namespace {

// The text in single quotes for the shell.
std::string quoted(const std::string &s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

} // namespace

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

} // namespace e2e
