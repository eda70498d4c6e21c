// The command-line options that need no terminal, and the refusal to run without
// one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Result {
    std::string out; // standard output and standard error, in that order
    int status;      // exit status
};

// Runs the program with a shell redirection and collects what it writes.
Result run(const std::string &args) {
    std::string cmd = std::string("'") + MORVANE30_BIN + "' " + args;
    Result r{"", -1};
    FILE *p = popen(cmd.c_str(), "r");
    if (p == nullptr) return r;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(CommandLine, VersionAndHelpNeedNoTerminal) {
    Result v = run("--version </dev/null 2>/dev/null");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out.rfind("Morvane version 30\n", 0), 0u) << v.out;
    Result h = run("--help </dev/null 2>/dev/null");
    EXPECT_EQ(h.status, 0);
    EXPECT_NE(h.out.find("usage: morvane30"), std::string::npos) << h.out;
}

TEST(CommandLine, RefusesToRunWithoutATerminal) {
    Result r = run("</dev/null 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "morvane30: not a terminal\n");
    Result f = run("somefile </dev/null 2>&1");
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.out, "morvane30: not a terminal\n");
}

} // namespace
