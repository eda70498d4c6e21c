// Files and windows as a user sees them in a real terminal: two files from the command
// line in split windows, editing and saving one, the buffer list, finding a file that
// is already open, and an enciphered file written and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::modeline;

// A line of the buffer list: active and changed markers, no modes, the size, the
// buffer name and, from column 32, the file name.
std::string listline(bool active, bool changed, int size, const std::string &name,
                     const std::string &file) {
    std::string size7 = std::to_string(size);
    size7 = std::string(7 - size7.size(), ' ') + size7;
    std::string s = std::string(active ? "@" : " ") + (changed ? "*" : " ") + " ......... " +
                    size7 + " " + name;
    return s + std::string(32 - s.size(), ' ') + file;
}

// Runs the editor in a fresh working directory holding the given files.
class FilesSession : public ::testing::Test, protected ScratchDir {
  protected:
    void TearDown() override {
        if (session_ != nullptr) {
            EXPECT_EQ(session_->sanitizer_log(), "");
        }
        session_.reset();
    }

    // Starts (or restarts) the editor on the arguments; the screen has been drawn.
    e2e::Session &start(const std::vector<std::string> &args) {
        if (session_ != nullptr) {
            EXPECT_EQ(session_->sanitizer_log(), "");
        }
        session_ = std::make_unique<e2e::Session>(e2e::morvane(args, dir()));
        session_->settle();
        return *session_;
    }

  private:
    std::unique_ptr<e2e::Session> session_;
};

TEST_F(FilesSession, TwoFilesInSplitWindowsOneEditedAndSaved) {
    writefile("a.txt", "alpha\nsecond line\n");
    writefile("b.c", "int b;\n");
    e2e::Session &s = start({"a.txt", "b.c"});
    ASSERT_TRUE(s.wait_row(0, "alpha")) << s.screen();
    EXPECT_TRUE(s.wait_row(22, modeline(false, "a.txt", "a.txt"))) << s.screen();
    // Split, go to the lower window and show the second file there.
    s.keys("^X2 ^XO ^XX");
    ASSERT_TRUE(s.wait_row(11, "int b;")) << s.screen();
    EXPECT_EQ(s.row(0), "alpha");
    EXPECT_EQ(s.row(10), modeline(false, "a.txt", "a.txt", false));
    EXPECT_EQ(s.row(22), modeline(false, "b.c", "b.c"));
    // Edit the second file and save it.
    s.type("static ");
    s.keys("^X^S");
    ASSERT_TRUE(s.wait_row(23, "[Wrote 1 line]")) << s.screen();
    EXPECT_EQ(readfile("b.c"), "static int b;\n");
    EXPECT_EQ(readfile("a.txt"), "alpha\nsecond line\n");
    EXPECT_TRUE(s.wait_row(22, modeline(false, "b.c", "b.c"))) << s.screen();
    s.keys("^X^C");
    EXPECT_TRUE(s.wait_exit());
}

TEST_F(FilesSession, TheBufferListShowsWhichFilesWereRead) {
    writefile("a.txt", "alpha\n");
    writefile("b.c", "int b;\n");
    e2e::Session &s = start({"a.txt", "b.c"});
    ASSERT_TRUE(s.wait_row(0, "alpha")) << s.screen();
    s.type("x");
    s.keys("^X^B");
    ASSERT_TRUE(s.wait_text("AC MODES        Size Buffer        File")) << s.screen();
    EXPECT_TRUE(s.wait_text("-- -----        ---- ------        ----"));
    EXPECT_TRUE(s.wait_text("   .........         Global Modes"));
    EXPECT_TRUE(s.wait_text(listline(true, true, 7, "a.txt", "a.txt"))) << s.screen();
    EXPECT_TRUE(s.wait_text(listline(false, false, 0, "b.c", "b.c"))) << s.screen();
    // The current window is still the file's.
    EXPECT_EQ(s.cursor(), std::make_pair(0, 1));
}

TEST_F(FilesSession, FindingAFileThatIsOpenSwitchesToItsBuffer) {
    writefile("a.txt", "alpha\n");
    writefile("b.txt", "beta\n");
    e2e::Session &s = start({"a.txt"});
    ASSERT_TRUE(s.wait_row(0, "alpha")) << s.screen();
    s.keys("^X^F");
    s.type("b.txt\r");
    ASSERT_TRUE(s.wait_row(0, "beta")) << s.screen();
    EXPECT_TRUE(s.wait_row(22, modeline(false, "b.txt", "b.txt"))) << s.screen();
    s.keys("^X^F");
    s.type("a.txt\r");
    ASSERT_TRUE(s.wait_row(23, "[Old buffer]")) << s.screen();
    EXPECT_TRUE(s.wait_row(0, "alpha")) << s.screen();
    EXPECT_TRUE(s.wait_row(22, modeline(false, "a.txt", "a.txt"))) << s.screen();
}

TEST_F(FilesSession, AnEncipheredFileIsWrittenAndReadBack) {
    e2e::Session &s = start({"secret.txt"});
    ASSERT_TRUE(s.wait_row(22, modeline(false, "secret.txt", "secret.txt"))) << s.screen();
    s.type("attack at dawn\tnow");
    s.keys("^XM");
    s.type("crypt\r");
    s.keys("^X^S");
    ASSERT_TRUE(s.wait_row(23, "Encryption String:")) << s.screen();
    s.type("sesame\r");
    ASSERT_TRUE(s.wait_row(23, "[Wrote 1 line]")) << s.screen();
    EXPECT_EQ(s.output().find("sesame"), std::string::npos); // the key is typed blind
    const std::string file = readfile("secret.txt");
    ASSERT_EQ(file.size(), 19u);
    EXPECT_EQ(file.find("attack"), std::string::npos);
    EXPECT_EQ(file[14], '\t');
    EXPECT_EQ(file[18], '\n');
    s.keys("^X^C");
    ASSERT_TRUE(s.wait_exit());
    // Read back with the key given on the command line.
    e2e::Session &again = start({"-ksesame", "secret.txt"});
    ASSERT_TRUE(again.wait_text("attack at dawn")) << again.screen();
    EXPECT_NE(again.row(22).find("(CRYPT)"), std::string::npos) << again.screen();
    // Without the key the text stays enciphered.
    e2e::Session &plain = start({"secret.txt"});
    ASSERT_TRUE(plain.wait_until([&] { return plain.row(0).size() == 19; })) << plain.screen();
    EXPECT_EQ(plain.row(0).find("attack"), std::string::npos) << plain.screen();
}

} // namespace
