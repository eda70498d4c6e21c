// Checks shared by both editors' end-to-end tests of the Linux port rules: files written
// back byte for byte, and the refusal to run with a redirected standard stream.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "harness.h"

namespace e2e {

// Text whose last line has an ending must come back unchanged; otherwise one is added in the
// file's style, so "a\r\nb" gains "\r\n" but "a\nb" gains "\n". A lone CR is text, so "a\r" gains
// only "\n". The row with a NUL passes explicit lengths, 11 and 12, because a plain C string would
// stop at the NUL.
std::vector<RoundTrip> lineendtrips() {
    const std::string longline = std::string(100000, 'x') + "\n";
    return {
        {"Lf", "a\nb\n", "a\nb\n"},
        {"CrLf", "a\r\nb\r\n", "a\r\nb\r\n"},
        {"CrLfLastLineUnended", "a\r\nb", "a\r\nb\r\n"},
        {"LfLastLineUnended", "a\nb", "a\nb\n"},
        {"MixedKeepsItsCrs", "a\r\nb\n", "a\r\nb\n"},
        {"LoneCrIsText", "a\rb\n", "a\rb\n"},
        {"CrBeforeCrLf", "a\r\r\nb\r\n", "a\r\r\nb\r\n"},
        {"CrAtTheEnd", "a\r", "a\r\n"},
        {"OnlyCrLf", "\r\n", "\r\n"},
        {"BlankLines", "\n\n", "\n\n"},
        {"NulAndEightBitBytes", std::string("a\0b\n\xff\xe9\x1a\x80\nc\x1a", 11),
         std::string("a\0b\n\xff\xe9\x1a\x80\nc\x1a\n", 12)},
        {"LongLine", longline, longline},
        {"Empty", "", ""},
    };
}

// Expects `s` to be running with the text already loaded, and `dir` to be where the relative name
// "g" lands. A failed ASSERT leaves only this function, not the calling test.
void expectwrittenback(Session &s, const std::string &dir, const RoundTrip &c) {
    s.keys("^X^W");
    ASSERT_TRUE(s.wait_text("Write file:")) << s.screen();
    s.type("g\r");
    // Waiting for this message keeps the quit keys from being sent before the write is reported
    // done.
    ASSERT_TRUE(s.wait_text("[Wrote ")) << s.screen();
    s.keys("^X^C");
    ASSERT_TRUE(s.wait_exit()) << s.screen();
    EXPECT_EQ(s.exit_status(), 0);
    std::ifstream in(dir + "/g", std::ios::binary);
    ASSERT_TRUE(in) << dir << "/g was not written";
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.after);
    // The master stays open after the exit, so the modes the program left behind can still be
    // read.
    EXPECT_TRUE(s.pty_echo());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_FALSE(s.alt_screen());
    EXPECT_EQ(s.sanitizer_log(), "");
}

void expectredirected(const std::string &bin, const Redirection &c) {
    Options o;
    // `: >out` makes an empty file even if the arguments never redirect to it. They stay unquoted
    // so that the shell acts on their redirections, and exec makes the exit status the program's
    // own.
    o.argv = {"/bin/sh", "-c", ": >out; exec '" + bin + "' " + c.args};
    Session s(o);
    ASSERT_TRUE(s.wait_exit());
    EXPECT_EQ(s.exit_status(), c.status);
    // Reaping the child also drains the terminal, so late output would show here.
    EXPECT_EQ(s.output(), "");
    EXPECT_TRUE(s.pty_echo());
    EXPECT_TRUE(s.pty_canonical());
    EXPECT_EQ(s.read_file("out"), c.out);
    EXPECT_EQ(s.read_file("err"), c.err);
    EXPECT_FALSE(s.file_exists("f"));
}

} // namespace e2e
