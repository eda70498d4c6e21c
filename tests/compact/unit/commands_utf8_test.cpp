// Commands over UTF-8 text: motion, deletion and transposition by units, words and
// case, the goal column, the position report, searches, and typed characters with
// counts and keyboard macros.
#include "commands_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using commandcases::Case;

// "é", "É", e + combining acute, a CJK character, an emoji.
const std::string E = "\xC3\xA9";
// Differs from the small letter only in its last byte, 89 against A9, so a change of case keeps
// the length of the text.
const std::string EU = "\xC3\x89";
// Two code points in three bytes that must act as one unit: dot may stand before the e or after
// the mark, but not between them.
const std::string EC = "e\xCC\x81";
// Three bytes but two columns wide, so byte offsets and display columns disagree after it.
const std::string HAN = "\xE4\xB8\xAD";
const std::string EMO = "\xF0\x9F\x98\x80";

// Runs the cases; each text is one or more lines, the last one ended by the buffer.
template <size_t N> void runlines(Case (&cases)[N]) {
    // The expected text gets the newline that the buffer puts after its last line. It is appended
    // to the caller's array in place, so an array can go through here only once.
    for (Case &c : cases) c.after += "\n";
    commandcases::run(cases, N);
}

// Looks for a lone continuation byte, which no reply can hold.
int findbyte(int, int, int) {
    // Fills the pattern directly, without a prompt; the three unused parameters give the signature
    // of a command, so the function can stand in a case table.
    pat[0] = '\xA9';
    npat = 1;
    return forwsrch();
}

// SetUp runs before each test of the fixture, so the tests share no text and can run in any order.
class Utf8Commands : public ::testing::Test {
  protected:
    void SetUp() override {
        kenv::start();
        kenv::utf8(true);
    }
};

// The bar in a text marks dot, and the string after the result is the killed text. In the first
// twiddle case the units on either side of dot change places: dot goes from byte 3 to byte 2,
// because b is one byte where the letter had two. At a line end the two units before dot are
// swapped and dot stays at the end.
TEST_F(Utf8Commands, MotionAndDeletionByUnits) {
    Case cases[] = {
        {"forw-char over a two-byte letter", forwchar, FALSE, 1, "|" + E + "x", E + "|x", TRUE},
        {"forw-char over a letter and its mark", forwchar, FALSE, 1, "|" + EC + "x", EC + "|x",
         TRUE},
        {"forw-char over CJK and emoji", forwchar, TRUE, 2, "|" + HAN + EMO + "x", HAN + EMO + "|x",
         TRUE},
        {"forw-char over an invalid byte", forwchar, FALSE, 1, "|\xFFx", "\xFF|x", TRUE},
        {"forw-char over a cut sequence, byte by byte", forwchar, FALSE, 1, "|\xE2\x82",
         "\xE2|\x82", TRUE},
        {"back-char over a letter and its mark", backchar, FALSE, 1, "x" + EC + "|", "x|" + EC,
         TRUE},
        {"back-char over an invalid byte after a letter", backchar, FALSE, 1, E + "\x80|",
         E + "|\x80", TRUE},
        {"back-char over a line end", backchar, TRUE, 2, "a\n" + E + "|", "a|\n" + E, TRUE},
        {"forw-del-char takes a whole letter", forwdel, FALSE, 1, "|" + E + "x", "|x", TRUE},
        {"forw-del-char takes the mark with its letter", forwdel, FALSE, 1, "|" + EC + "x", "|x",
         TRUE},
        {"forw-del-char with a count kills whole units", forwdel, TRUE, 2, "|" + HAN + EMO + "x",
         "|x", TRUE, HAN + EMO},
        {"forw-del-char past the end", forwdel, FALSE, 1, E + "|", E + "|", TRUE},
        {"back-del-char takes a whole emoji", backdel, FALSE, 1, "a" + EMO + "|b", "a|b", TRUE},
        {"back-del-char over a line end", backdel, TRUE, 2, "a\n" + E + "|", "a|", TRUE, "\n" + E},
        {"twiddle swaps units and dot stays between them", twiddle, FALSE, 1, "a" + E + "|b",
         "ab|" + E, TRUE},
        {"twiddle at the line end", twiddle, FALSE, 1, "x" + HAN + EC + "|", "x" + EC + HAN + "|",
         TRUE},
    };
    runlines(cases);
}

TEST_F(Utf8Commands, WordsAndCase) {
    // The two-byte letter sits inside the word, so a scan that took bytes from 0x80 up as
    // separators would stop after the h.
    const std::string hello = "h" + E + "llo";
    Case cases[] = {
        {"forw-word over letters from 0x80 up", forwword, FALSE, 1, "|" + hello + " w",
         hello + "| w", TRUE},
        {"back-word likewise", backword, FALSE, 1, "x " + HAN + "a" + E + "|",
         "x |" + HAN + "a" + E, TRUE},
        {"forw-del-word kills the word's bytes", delfword, FALSE, 1, "|" + hello + " w", "| w",
         TRUE, hello},
        {"back-del-word likewise", delbword, FALSE, 1, "w " + hello + "|", "w |", TRUE, hello},
        {"upper-word", upperword, FALSE, 1, "|" + hello, "H" + EU + "LLO|", TRUE},
        {"cap-word", capword, FALSE, 1, "|" + E + "LAN", EU + "lan|", TRUE},
        {"lower-word", lowerword, FALSE, 1, "|" + EU + "T" + EU, E + "t" + E + "|", TRUE},
        // Dotless i upper-cases to I, one byte shorter: it stays.
        {"a case form of another length is left", upperword, FALSE, 1, "|\xC4\xB1x", "\xC4\xB1X|",
         TRUE},
        {"upper-region", upperregion, FALSE, 1, "~" + E + "a\n" + E + "|",
         "~" + EU + "A\n" + EU + "|", TRUE},
    };
    runlines(cases);
}

// Two wide characters put the goal at column 4, so moving down lands at byte 4 of abcdef. Going up
// from column 2 lands after one wide character, at byte 3. A goal of 1 falls inside a wide
// character, and dot stops before it.
TEST_F(Utf8Commands, GoalColumnIsADisplayColumn) {
    Case cases[] = {
        {"down from after two wide characters", forwline, FALSE, 1, HAN + HAN + "|x\nabcdef",
         HAN + HAN + "x\nabcd|ef", TRUE},
        {"up onto wide characters", backline, FALSE, 1, HAN + HAN + "\nab|c",
         HAN + "|" + HAN + "\nabc", TRUE},
        {"never between a letter and its mark", forwline, FALSE, 1, "a|b\n" + EC + "x",
         "ab\n" + EC + "|x", TRUE},
        {"a wide character straddling the goal", forwline, FALSE, 1, "a|bc\n" + HAN + "x",
         "abc\n|" + HAN + "x", TRUE},
    };
    runlines(cases);
}

// The code is octal and Col counts from 1. In the first case dot is at byte 3 of 6 (three, two and
// the newline), hence 50%, and the wide character before it makes the column 3.
TEST_F(Utf8Commands, PositionReportShowsTheCodePointAndDisplayColumn) {
    Case cases[] = {
        {"a letter", showcpos, FALSE, 1, HAN + "|" + E, HAN + "|" + E, TRUE, "", "", 0, 1, "",
         "[CH:0351 Line:1 Row:1 Col:3 50% of 6]"},
        {"an emoji at full width", showcpos, FALSE, 1, "|" + EMO, "|" + EMO, TRUE, "", "", 0, 1, "",
         "[CH:0373000 Line:1 Row:1 Col:1 0% of 5]"},
        {"an invalid byte shows itself", showcpos, FALSE, 1, "|\xFF", "|\xFF", TRUE, "", "", 0, 1,
         "", "[CH:0377 "},
    };
    runlines(cases);
}

// The string ending in a return is the typed reply. Case is folded both ways, but the
// one-code-point letter does not match e plus a mark, as the last case shows. In the findbyte case
// the A9 at byte 1 belongs to the letter and is passed over; the match is the lone one at byte 2.
TEST_F(Utf8Commands, SearchesCompareWholeCharacters) {
    Case cases[] = {
        {"a folded match of a capital", forwsearch, FALSE, 1, "|x" + EU + E, "x" + EU + "|" + E,
         TRUE, "", "", 0, 1, E + "\r"},
        {"a pattern with a capital matches a small letter", forwsearch, FALSE, 1, "|x" + E,
         "x" + E + "|", TRUE, "", "", 0, 1, EU + "\r"},
        {"no match ending before a combining mark", forwsearch, FALSE, 1, "|" + EC + " e",
         EC + " e|", TRUE, "", "", 0, 1, "e\r"},
        {"no match inside a character", findbyte, FALSE, 1, "|" + E + "\xA9", E + "\xA9|", TRUE},
        {"a backward match of a wide character", backsearch, FALSE, 1, "a" + HAN + "b" + HAN + "|",
         "a" + HAN + "b|" + HAN, TRUE, "", "", 0, 1, HAN + "\r"},
        {"a backward match across a line end", backsearch, FALSE, 1, E + "\n" + E + "|",
         "|" + E + "\n" + E, TRUE, "", "", 0, 1, EU + "\n" + E + "\r"},
        {"not found", forwsearch, FALSE, 1, "|" + EC, "|" + EC, FALSE, "", "", 0, 1, E + "\r",
         "Not found"},
    };
    runlines(cases);
}

TEST_F(Utf8Commands, IncrementalSearchTakesTypedCharactersWhole) {
    kenv::settext("|ab" + HAN + "c" + HAN + "d");
    // The character is looked for once, whole; DEL takes it back whole.
    kenv::run("C-s " + HAN + " C-s DEL DEL RET");
    // The first DEL takes back the repeated C-s, the second the character, so dot is where the
    // search began; the next search relies on that.
    EXPECT_EQ(kenv::text(), "|ab" + HAN + "c" + HAN + "d\n");
    kenv::run("C-s " + HAN + " c RET");
    EXPECT_EQ(kenv::text(), "ab" + HAN + "c|" + HAN + "d\n");
}

TEST_F(Utf8Commands, QueryReplaceKeepsTheCaseOfWholeLetters) {
    kenv::settext("|" + EU + "t" + E + " " + E + "t" + E);
    // The first word begins with a capital, so its replacement must too, though it was typed
    // small; the exclamation mark replaces the rest without asking.
    kenv::run("M-% " + E + "t" + E + " RET " + E + "t" + E + "s RET !");
    EXPECT_EQ(kenv::text(), "|" + EU + "t" + E + "s " + E + "t" + E + "s\n");
}

TEST_F(Utf8Commands, TypedCharactersInsertWholeWithCountsAndMacros) {
    kenv::settext("|");
    kenv::run(E + " C-u 3 " + HAN + " " + EMO);
    EXPECT_EQ(kenv::text(), E + HAN + HAN + HAN + EMO + "|\n");
    // Bytes that start no character are bound to nothing: a lone continuation byte,
    // C1 bytes, a cut sequence.
    kenv::run("\x9B \xA9 \xC3 x");
    EXPECT_EQ(kenv::text(), E + HAN + HAN + HAN + EMO + "x|\n");
    kenv::settext("|");
    kenv::run("C-x ( a " + E + " C-u 2 " + HAN + " C-x ) C-x e");
    // The keys act once while they are recorded and once more on C-x e, so the text appears twice,
    // count included.
    EXPECT_EQ(kenv::text(), "a" + E + HAN + HAN + "a" + E + HAN + HAN + "|\n");
    // A large count is one insertion, not one per copy.
    kenv::settext("a|b");
    kenv::run("C-u 1 0 0 0 0 0 0 " + E);
    EXPECT_EQ(llength(curwp->dot_line), 2 + 2000000);
    EXPECT_EQ(curwp->dot_offset, 1 + 2000000);
    // With a at byte 0, copy k, counted from 0, starts at 1 + 2k; the last one, k = 999999, fills
    // bytes 1999999 and 2000000.
    EXPECT_EQ(lgetc(curwp->dot_line, 1999999), 0xC3);
    EXPECT_EQ(lgetc(curwp->dot_line, 2000000), 0xA9);
    kenv::settext("a" + E + HAN + HAN + "a" + E + HAN + HAN + "|");
    // A quoted character is taken whole too.
    kenv::run("C-q " + EMO);
    EXPECT_EQ(kenv::text(), "a" + E + HAN + HAN + "a" + E + HAN + HAN + EMO + "|\n");
}

TEST_F(Utf8Commands, RepliesTakeAndRuboutWholeCharacters) {
    kenv::io.type("a" + E +
                  "\xE2\x82\xAC\x7F\x7F"
                  "b\x9B\r");
    char buf[64];
    EXPECT_EQ(ereply("Name: ", buf, sizeof buf), TRUE);
    // The first DEL removes the three-byte character and the second the two-byte letter; rubbing
    // out single bytes would have left part of the former behind.
    EXPECT_EQ(std::string(buf), "ab\x9B"); // a byte that starts no character goes in alone
    kenv::expectallread();
}

// Not a test of the fixture, since UTF-8 must stay off: here each byte is a unit, and 0x85, below
// 0xA0, inserts nothing.
TEST(Latin1Commands, TypedBytesFrom0xA0UpInsertWithoutUtf8) {
    kenv::start();
    kenv::settext("|");
    kenv::run("\xE9 C-u 2 \xA0 \x85 \xFF");
    EXPECT_EQ(kenv::text(), "\xE9\xA0\xA0\xFF|\n");
    kenv::run("C-b C-t");
    // C-b puts dot before the last byte, and C-t swaps the bytes on either side of it, with dot
    // left between them.
    EXPECT_EQ(kenv::text(), "\xE9\xA0\xFF|\xA0\n");
}

} // namespace
