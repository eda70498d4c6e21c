// The emergency save of morvane: a hang-up, a termination or a quit signal saves each
// changed buffer, a CRYPT buffer enciphered as a save would write it.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "e2e_util.h"

namespace {

TEST(EmergencySave, EachEndingSignalSavesTheChangedBuffer) {
    for (const int sig : {SIGHUP, SIGTERM, SIGQUIT}) {
        SCOPED_TRACE("signal " + std::to_string(sig));
        e2e::expectemergencysave(MORVANE_BIN, "morvane", "^X^F", sig);
    }
}

// Without a file the buffer is saved under its own name in the current directory; an
// unchanged buffer is not saved at all.
TEST(EmergencySave, ABufferWithoutAFileIsSavedUnderItsName) {
    ScratchDir dir;
    dir.writefile("kept", "unchanged\n");
    {
        e2e::Session s(e2e::morvane({"kept"}, dir.dir()));
        ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
        s.keys("^XB notes RET");
        s.type("jotted");
        ASSERT_TRUE(s.wait_text("jotted")) << s.screen();
        s.signal(SIGHUP);
        ASSERT_TRUE(s.wait_exit()) << s.screen();
        EXPECT_NE(s.output().find("morvane: saved notes.save\r\n"), std::string::npos);
    }
    EXPECT_EQ(dir.readfile("notes.save"), "jotted\n");
    EXPECT_EQ(dir.listing(), "kept notes.save ");
}

TEST(EmergencySave, ACryptBufferIsSavedEnciphered) {
    ScratchDir dir;
    {
        e2e::Session s(e2e::morvane({"-ksecret", "b.txt"}, dir.dir()));
        ASSERT_TRUE(e2e::firstscreen(s)) << s.screen();
        s.type("plain words");
        ASSERT_TRUE(s.wait_text("plain words")) << s.screen();
        s.signal(SIGTERM);
        ASSERT_TRUE(s.wait_exit()) << s.screen();
    }
    const std::string saved = dir.readfile("b.txt.save");
    EXPECT_EQ(saved.size(), std::string("plain words\n").size());
    EXPECT_EQ(saved.find("plain"), std::string::npos) << saved;
    // Read with the key, the save gives the text back.
    e2e::Session s(e2e::morvane({"-ksecret", "b.txt.save"}, dir.dir()));
    EXPECT_TRUE(s.wait_row(0, "plain words")) << s.screen();
}

} // namespace
