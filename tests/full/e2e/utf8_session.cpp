// UTF-8 text through a real terminal under LANG=C.UTF-8: the cursor by display width,
// editing by whole characters with the saved bytes compared, <XX> for bytes that are
// no character, a file of terminal control sequences that cannot drive the terminal,
// and the byte display of the same file under LANG=C.
#include <gtest/gtest.h>

#include <string>

#include "e2e_util.h"

namespace {

const std::string E = "\xc3\xa9";             // é
const std::string HAN = "\xe4\xb8\xad";       // 中, two columns
const std::string ACUTE = "e\xcc\x81";        // e and a combining acute accent
const std::string SMILE = "\xf0\x9f\x98\x80"; // 😀, two columns
const std::string CONTROLS = "\x1b]0;owned\x07|\x1b[2J|\x9b"
                             "1m|";

// The cursor column after ^E on lines of each kind of character.
TEST(Utf8Session, EndOfLineColumnIsTheDisplayWidth) {
    const struct {
        std::string line;
        int col;
    } cases[] = {{"caf" + E, 4}, {HAN + HAN + "x", 5}, {ACUTE + ACUTE, 2}, {"a" + SMILE, 3}};
    for (const auto &c : cases) {
        e2e::FileSession f(c.line + "\n");
        ASSERT_TRUE(f.opened) << f.s.screen();
        f.s.keys("^E");
        EXPECT_TRUE(f.at(0, c.col, c.line)) << c.line << "\n" << e2e::where(f.s);
        // Back one character: before the last one, whatever its bytes.
        f.s.keys("^B");
        EXPECT_TRUE(f.s.wait_until([&] { return f.s.cursor().second < c.col; }));
        f.s.keys("^X=");
        EXPECT_TRUE(f.s.wait_text("Col " + std::to_string(f.s.cursor().second) + "/" +
                                  std::to_string(c.col)))
            << e2e::where(f.s);
    }
}

// Typing, deleting, transposing and overwriting act on whole characters; the file
// written holds exactly the expected bytes.
TEST(Utf8Session, EditsWholeCharactersAndSavesTheirBytes) {
    e2e::FileSession f("a" + E + "b\n" + HAN + SMILE + "\n" + ACUTE + "z\n");
    ASSERT_TRUE(f.opened) << f.s.screen();
    // Line 1: after é, type 中 twice with a count, then delete back one character.
    f.s.keys("^F ^F");
    f.s.keys("^U 2");
    f.s.type(HAN);
    f.s.keys("DEL");
    ASSERT_TRUE(f.at(0, 4, "a" + E + HAN + "b")) << e2e::where(f.s);
    // Line 2: transpose the two wide characters from the end of the line.
    f.s.keys("^N ^E ^T");
    ASSERT_TRUE(f.at(1, 4, SMILE + HAN)) << e2e::where(f.s);
    // Line 3: delete the accented e forward, then overwrite z with é.
    f.s.keys("^N ^A ^D");
    ASSERT_TRUE(f.at(2, 0, "z")) << e2e::where(f.s);
    f.s.keys("^X M");
    ASSERT_TRUE(f.s.wait_text("Mode to add"));
    f.s.type("over\r");
    f.s.type(E);
    ASSERT_TRUE(f.at(2, 1, E)) << e2e::where(f.s);
    f.s.keys("^X^S");
    ASSERT_TRUE(f.s.wait_text("[Wrote 3 lines]")) << f.s.screen();
    EXPECT_EQ(f.s.read_file("f"), "a" + E + HAN + "b\n" + SMILE + HAN + "\n" + E + "\n");
}

TEST(Utf8Session, SixtyAccentsFillSixtyColumnsOfOneRow) {
    std::string line;
    for (int i = 0; i < 60; ++i) line += E;
    e2e::FileSession f(line + "\n");
    ASSERT_TRUE(f.opened) << f.s.screen();
    f.s.keys("^E");
    EXPECT_TRUE(f.at(0, 60, line)) << e2e::where(f.s);
    EXPECT_EQ(f.s.row(1), "");
}

TEST(Utf8Session, InvalidBytesShowAsHexAndAreKept) {
    const std::string text = "x\xa9y\xe4\xb8z\xc0\xaf\xed\xa0\x80\n";
    e2e::FileSession f(text);
    ASSERT_TRUE(f.opened) << f.s.screen();
    EXPECT_TRUE(f.s.wait_row(0, "x<A9>y<E4><B8>z<C0><AF><ED><A0><80>")) << f.s.screen();
    // Every invalid byte is a character of its own: ^E then three ^B land before <ED>.
    f.s.keys("^E ^B ^B ^B");
    EXPECT_TRUE(f.at(0, 23, "x<A9>y<E4><B8>z<C0><AF><ED><A0><80>")) << e2e::where(f.s);
    f.s.keys("^X^W");
    ASSERT_TRUE(f.s.wait_text("Write file"));
    f.s.type("g\r");
    ASSERT_TRUE(f.s.wait_text("[Wrote 1 line]")) << f.s.screen();
    EXPECT_EQ(f.s.read_file("g"), text);
}

// The program writes nothing that a terminal could take for a control sequence: the
// file's controls appear in caret and <XX> form, the screen stays as drawn (no title
// sequence, no erase of the screen), and no byte from 0x80 up goes out at all for a
// file of ASCII and C1 controls.
void expectcontrolsshown(const std::string &lang, const std::string &text, const std::string &row) {
    e2e::HomeSession h({{"ctl", text + "\n"}}, {"ctl"}, {{"LANG", lang}, {"LC_ALL", lang}});
    ASSERT_TRUE(h.s.wait_text("== ctl ==")) << h.s.screen();
    EXPECT_TRUE(h.s.wait_row(0, row)) << lang << "\n" << h.s.screen();
    EXPECT_TRUE(h.s.alt_screen());
    EXPECT_NE(h.s.screen().find("Morvane"), std::string::npos) << h.s.screen();
    const std::string &out = h.s.output();
    EXPECT_EQ(out.find("\x1b]"), std::string::npos) << lang;
    EXPECT_EQ(out.find("\x1b[2J"), std::string::npos) << lang;
    for (unsigned char c : out) ASSERT_LT(c, 0x80) << lang;
}

TEST(Utf8Session, ControlSequencesInAFileCannotDriveTheTerminal) {
    // U+009B written in UTF-8 is a C1 control too.
    expectcontrolsshown("C.UTF-8", CONTROLS + "\xc2\x9b", "^[]0;owned^G|^[[2J|<9B>1m|<C2><9B>");
}

// Under LANG=C every byte is one character: the same file shows its lone C1 byte as
// <9B>, and a UTF-8 é as two bytes.
TEST(Utf8Session, ByteModeKeepsTheByteDisplay) {
    expectcontrolsshown("C", CONTROLS, "^[]0;owned^G|^[[2J|<9B>1m|");
    e2e::HomeSession h({{"f", "caf" + E + "\n"}}, {"f"}, {{"LANG", "C"}, {"LC_ALL", "C"}});
    ASSERT_TRUE(h.s.wait_text("== f ==")) << h.s.screen();
    h.s.keys("^E");
    EXPECT_TRUE(h.s.wait_until([&] { return h.s.cursor() == std::make_pair(0, 5); }))
        << e2e::where(h.s);
}

} // namespace
