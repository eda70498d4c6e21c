// Table-driven command tests: a start text with dot "|" and mark "~", a command with
// its argument, and the text, result, kill buffer and echo-line message afterwards.
#pragma once

#include "kernel_env.h"

#include <gtest/gtest.h>

#include <string>

namespace commandcases {

struct Case {
    const char *what;
    Command cmd;
    int f;
    int n;
    std::string before;
    std::string after;
    int result;
    std::string kill = "";    // kill buffer afterwards
    std::string prekill = ""; // kill buffer before
    int lastflag = 0;         // flags left by the previous command
    int times = 1;            // the command runs this often in a row
    std::string keys = "";    // typed input
    std::string message = ""; // shown on the echo line (checked when not empty)
    int k = KEY_INTERNAL;     // the invoking key
};

// Runs every case on a fresh text, as the command loop would run the command.
inline void run(const Case *cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.what);
        kenv::settext(c.before);
        kdelete();
        for (char ch : c.prekill) kinsert(static_cast<unsigned char>(ch));
        lastflag = c.lastflag;
        kenv::io.type(c.keys);
        kenv::io.take();
        int s = ABORT;
        for (int t = 0; t < c.times; ++t) s = kenv::runcmd(c.cmd, c.f, c.n, c.k);
        EXPECT_EQ(s, c.result);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ(kenv::kill(), c.kill);
        if (!c.message.empty()) {
            ttflush();
            EXPECT_NE(kenv::io.take().find(c.message), std::string::npos) << c.message;
        }
        kenv::expectallread();
    }
}

template <size_t N> void run(const Case (&cases)[N]) {
    run(cases, N);
}

} // namespace commandcases
