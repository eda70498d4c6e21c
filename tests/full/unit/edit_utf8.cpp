// Editing UTF-8 text: character motion, deletion, transposition, overwrite and typing
// by whole units (counts and keyboard macros included), the goal column by display
// width, word motion and case by the locale's classes, and the position report.
#include "edit_fixture.h"
#include "macro/macro.h"

#include <string>

namespace {

// é (2 bytes), 中 (3, wide), e with a combining acute (3), 😀 (4), an invalid byte, a
// C1 control U+009B (2).
#define E "\xc3\xa9"
#define HAN "\xe4\xb8\xad"
#define ACUTE "e\xcc\x81"
#define SMILE "\xf0\x9f\x98\x80"
#define BAD "\xa9"
#define C1 "\xc2\x9b"

TEST_F(EditUtf8, CharacterMotionStepsOverWholeUnits) {
    const std::string line = "a" E HAN ACUTE SMILE BAD C1 "z";
    const std::vector<int> bounds = {0, 1, 3, 6, 9, 13, 14, 16, 17};
    put(line + "\n");
    std::vector<int> forward = {curwp->dot_offset};
    while (curwp->dot_offset < curwp->dot_line->used) {
        ASSERT_EQ(exec(forwchar), TRUE);
        forward.push_back(curwp->dot_offset);
    }
    EXPECT_EQ(forward, bounds);
    std::vector<int> back = {curwp->dot_offset};
    while (curwp->dot_offset > 0) {
        ASSERT_EQ(exec(backchar), TRUE);
        back.insert(back.begin(), curwp->dot_offset);
    }
    EXPECT_EQ(back, bounds);
    // Counts go as far, and across line ends as one unit each.
    put("|" E HAN "\n" ACUTE "\n");
    EXPECT_EQ(exec(forwchar, TRUE, 4), TRUE);
    EXPECT_EQ(show(), E HAN "\n" ACUTE "|\n");
    EXPECT_EQ(exec(backchar, TRUE, 3), TRUE);
    EXPECT_EQ(show(), E "|" HAN "\n" ACUTE "\n");
}

TEST_F(EditUtf8, DeletionTranspositionAndOverwriteTakeWholeUnits) {
    const CommandCase cases[] = {
        {"delete-next-character", FALSE, 1, "|" ACUTE "x\n", "|x\n", TRUE},
        {"delete-next-character", TRUE, 3, "a|" E HAN "\n" SMILE "\n", "a|" SMILE "\n", TRUE,
         E HAN "\n"},
        {"delete-next-character", FALSE, 1, "|" BAD E "\n", "|" E "\n", TRUE},
        {"delete-previous-character", FALSE, 1, "x" SMILE "|\n", "x|\n", TRUE},
        {"delete-previous-character", TRUE, 2, HAN "\n" C1 "|y\n", HAN "|y\n", TRUE, "\n" C1},
        {"delete-previous-character", TRUE, -1, "|" ACUTE ACUTE "\n", "|" ACUTE "\n", TRUE, ACUTE},
        {"transpose-characters", FALSE, 1, "a" E "|" HAN "\n", "a" HAN "|" E "\n", TRUE},
        {"transpose-characters", FALSE, 1, ACUTE SMILE "|\n", SMILE ACUTE "|\n", TRUE},
        {"transpose-characters", FALSE, 1, "|" E "\n", "|" E "\n", FALSE},
    };
    runcases(cases);
    // Overwriting a wide character with a narrow one, and a narrow with a wide one.
    put("|" HAN "x\n");
    curbp->modes = OVER;
    run("y" E);
    EXPECT_EQ(show(), "y" E "|\n");
    run(HAN HAN);
    EXPECT_EQ(show(), "y" E HAN HAN "|\n");
}

TEST_F(EditUtf8, TypingInsertsWholeCharactersWithCountsAndMacros) {
    put("|\n");
    // ^U 3 then é: three é; then 中 typed; then a key that breaks a sequence: the lone
    // lead byte goes in as typed and the key after it still runs (^A).
    run("\x15"
        "3" E HAN "\xe4"
        "\x01");
    EXPECT_EQ(show(), "|" E E E HAN "\xe4\n");
    // A keyboard macro records the bytes and plays the same characters.
    put("|\n");
    run("\x18(" SMILE ACUTE "\x18)");
    run("\x18"
        "e");
    EXPECT_EQ(show(), SMILE ACUTE SMILE ACUTE "|\n");
}

// Setting $curchar replaces the whole unit at dot with the character of that code, and
// $curchar reads the code point back.
TEST_F(EditUtf8, CurcharVariableTakesWholeCharacters) {
    put("a|" ACUTE "b\n");
    EXPECT_EQ(runline("set $curchar 20013"), TRUE);
    EXPECT_EQ(show(), "a|" HAN "b\n");
    const char *outer = execline;
    execline = "$curchar";
    char tok[NSTRING];
    tokenarg(tok);
    execline = outer;
    EXPECT_STREQ(tok, "20013");
}

TEST_F(EditUtf8, GoalColumnAndReportAreInDisplayColumns) {
    // From column 3 (after 中 and a) down to a line of wide characters: the one whose
    // span holds column 3.
    put("a" HAN "|b\n" HAN HAN HAN "\n");
    EXPECT_EQ(exec(forwline), TRUE);
    EXPECT_EQ(show(), "a" HAN "b\n" HAN "|" HAN HAN "\n");
    EXPECT_EQ(dotcol(), 2);
    put(E "|" HAN "x\n");
    clearoutput();
    EXPECT_EQ(exec(showcpos), TRUE);
    EXPECT_TRUE(shownplain("Col 1/4 Char 2/7 (28%) char = 0x4E2D")) << plain(output());
}

// Filling measures words in columns: two words of five accented letters (ten bytes each)
// fit a fill column of 11.
TEST_F(EditUtf8, FillParagraphCountsColumns) {
    fillcol = 11;
    put("|" E E E E E " " E E E E E " " E E E E E "\n");
    EXPECT_EQ(cmd("fill-paragraph"), TRUE);
    EXPECT_EQ(lines(), (std::vector<std::string>{E E E E E " " E E E E E, E E E E E, ""}));
}

TEST_F(EditUtf8, WordsAndCaseFollowTheLocale) {
    const CommandCase cases[] = {
        {"next-word", FALSE, 1, "|caf" E " au\n", "caf" E " |au\n", TRUE},
        {"previous-word", FALSE, 1, "x " HAN HAN "|\n", "x |" HAN HAN "\n", TRUE},
        {"case-word-upper", FALSE, 1, "|\xc3\xa9lan\n", "\xc3\x89LAN|\n", TRUE},
        // dotless i keeps its case: its upper case I is one byte shorter
        {"case-word-upper", FALSE, 1, "|a\xc4\xb1\n", "A\xc4\xb1|\n", TRUE},
        {"case-word-capitalize", FALSE, 1, "|\xce\xb1\xce\x92\n", "\xce\x91\xce\xb2|\n", TRUE},
        {"delete-next-word", FALSE, 1, "|d" E "j" E " vu\n", "|vu\n", TRUE, "d" E "j" E " "},
    };
    runcases(cases);
    put("@\xc3\xa9t\xc3\xa9 " HAN "|\n");
    EXPECT_EQ(cmd("case-region-upper"), TRUE);
    EXPECT_EQ(show(), "@\xc3\x89T\xc3\x89 " HAN "|\n");
}

} // namespace
