// replace-string and query-replace-string: what they do to the text and to dot, their
// counts and messages, the answers of the question with the undo of the last
// replacement, and progress over empty MAGIC matches.
#include "search_fixture.h"

#include <cstring>
#include <ostream>

namespace {

const std::string HELPLINE =
    "(Y)es, (N)o, (!)Do rest, (U)ndo last, (^G)Abort, (.)Abort back, (?)Help: ";

struct ReplaceCase {
    const char *name;
    std::string text; // marked text before
    int modes;
    bool query;
    int f, n;
    std::string keys; // pattern ESC replacement ESC, then the answers
    std::string after;
    int result;
    std::string message; // must have been written ("" for none)
    int bells;
};

void PrintTo(const ReplaceCase &c, std::ostream *os) {
    *os << c.name;
}

const ReplaceCase replacecases[] = {
    {"ThreeByFive", "|the cat the dog the\n", 0, false, FALSE, 1, "the" + ESC + "whose" + ESC,
     "whose cat whose dog whose|\n", TRUE, "3 substitutions", 0},
    {"OnlyAfterDot", "the |the\n", 0, false, FALSE, 1, "the" + ESC + "a" + ESC, "the a|\n", TRUE,
     "1 substitutions", 0},
    {"ReplacementHoldsPattern", "|ab ab\n", 0, false, FALSE, 1, "ab" + ESC + "xaby" + ESC,
     "xaby xaby|\n", TRUE, "2 substitutions", 0},
    {"ArgumentTwo", "|a a a a\n", 0, false, TRUE, 2, "a" + ESC + "b" + ESC, "b b| a a\n", TRUE,
     "2 substitutions", 0},
    {"NoMatch", "|abc\n", 0, false, FALSE, 1, "x" + ESC + "y" + ESC, "|abc\n", TRUE,
     "0 substitutions", 0},
    {"EmptyReplacementDeletes", "|xaxbx\n", 0, false, FALSE, 1, "x" + ESC + ESC, "ab|\n", TRUE,
     "3 substitutions", 0},
    {"AcrossLines", "|ab\ncd ab\ncd\n", 0, false, FALSE, 1, "b\rc" + ESC + "-" + ESC, "a-d a-|d\n",
     TRUE, "2 substitutions", 0},
    {"ReplacementWithNewline", "|a,b\n", 0, false, FALSE, 1, "," + ESC + "\r" + ESC, "a\n|b\n",
     TRUE, "1 substitutions", 0},
    // A match lies wholly within the text: the end of the last line has no line end to
    // take, and nothing runs on through the end of the buffer to its first line.
    {"NewlinePatternNotAtEndOfLastLine", "|ab\nab\n", 0, false, FALSE, 1, "ab\r" + ESC + "X" + ESC,
     "X|ab\n", TRUE, "1 substitutions", 0},
    {"NotThroughTheEndOfTheBuffer", "|abc\nxyz\n", 0, false, FALSE, 1, "z\r\ra" + ESC + "Q" + ESC,
     "|abc\nxyz\n", TRUE, "0 substitutions", 0},
    {"MagicNotThroughTheEndOfTheBuffer", "|abc\nxyz\n", MAGIC, false, FALSE, 1,
     "z\r\r." + ESC + "Q" + ESC, "|abc\nxyz\n", TRUE, "0 substitutions", 0},
    {"QueryFromTheEndOfTheBuffer", "abc\nxyz\n|", 0, true, FALSE, 1, "\ra" + ESC + "Q" + ESC,
     "abc\nxyz\n|", TRUE, "0 substitutions", 0},
    {"MagicLineEndsAndTheLast", "|ab\n\ncd\n", MAGIC, false, FALSE, 1, "$" + ESC + ";" + ESC,
     "ab;\n;\ncd;|\n", TRUE, "3 substitutions", 0},
    {"FoldsCase", "|Cat cAT\n", 0, false, FALSE, 1, "cat" + ESC + "dog" + ESC, "dog dog|\n", TRUE,
     "2 substitutions", 0},
    {"ExactCase", "|Cat cat\n", EXACT, false, FALSE, 1, "cat" + ESC + "dog" + ESC, "Cat dog|\n",
     TRUE, "1 substitutions", 0},
    {"MagicReplacementIsLiteral", "|abc a-c\n", MAGIC, false, FALSE, 1,
     "a.c" + ESC + "$1&\\." + ESC, "$1&\\. $1&\\.|\n", TRUE, "2 substitutions", 0},
    {"MagicClass", "|a12b3\n", MAGIC, false, FALSE, 1, "[0-9][0-9]*" + ESC + "#" + ESC, "a#b#|\n",
     TRUE, "2 substitutions", 0},
    // Empty matches: each place is replaced once and the command ends.
    {"MagicEmptyMatches", "|ab\n", MAGIC, false, FALSE, 1, "x*" + ESC + "-" + ESC, "-a-b-|\n", TRUE,
     "3 substitutions", 0},
    {"MagicLineStarts", "|ab\ncd\n", MAGIC, false, FALSE, 1, "^" + ESC + ">" + ESC, ">ab\n>|cd\n",
     TRUE, "2 substitutions", 0},
    {"KeepsNul", "|x" + NUL + "y\n", 0, false, FALSE, 1, "y" + ESC + "z" + ESC, "x" + NUL + "z|\n",
     TRUE, "1 substitutions", 0},
    {"View", "|abc\n", VIEW, false, FALSE, 1, "", "|abc\n", FALSE, "[Key illegal in VIEW mode]", 1},
    {"NegativeArgument", "|abc\n", 0, false, TRUE, -1, "", "|abc\n", FALSE, "", 0},
    {"CancelPattern", "|abc\n", 0, false, FALSE, 1, "a\x07", "|abc\n", ABORT, "[Aborted]", 1},
    {"CancelReplacement", "|abc\n", 0, false, FALSE, 1, "a" + ESC + "b\x07", "|abc\n", ABORT,
     "[Aborted]", 1},
    {"NoPattern", "|abc\n", 0, false, FALSE, 1, ESC, "|abc\n", FALSE, "", 0},
    {"BadMagicPattern", "|abc\n", MAGIC, false, FALSE, 1, "[a" + ESC, "|abc\n", FALSE,
     "%Character class not ended", 0},

    {"QueryYesNoYes", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "yny", "b a b|\n",
     TRUE, "2 substitutions", 0},
    {"QuerySpaceIsYes", "|a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + " n", "b a|\n", TRUE,
     "1 substitutions", 0},
    {"QueryQuestion", "|a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "n", "a|\n", TRUE,
     "Replace 'a' with 'b'? ", 0},
    {"QueryBangDoesRest", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "n!", "a b b|\n",
     TRUE, "2 substitutions", 0},
    {"QueryArgumentTwo", "|a a a\n", 0, true, TRUE, 2, "a" + ESC + "b" + ESC + "ny", "a b| a\n",
     TRUE, "1 substitutions", 0},
    {"QueryCtrlGStaysOnMatch", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "y\x07",
     "b |a a\n", FALSE, "Aborted!", 0},
    {"QueryDotGoesBack", "x |a a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "yn.",
     "x |b a a\n", FALSE, "Aborted!", 0},
    // The line of the starting place grows (and may move) under the replacements.
    {"QueryDotBackOverGrownLine", "|aa\n", 0, true, FALSE, 1,
     "a" + ESC + std::string(60, 'Z') + ESC + "y.", "|" + std::string(60, 'Z') + "a\n", FALSE,
     "Aborted!", 0},
    {"QueryDotBackOverJoinedLines", "ab|\ncd\nef\n", 0, true, FALSE, 1, "\r" + ESC + ESC + "y.",
     "ab|cd\nef\n", FALSE, "Aborted!", 0},
    {"QueryUpperYIsOther", "|a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "Yy", "b|\n", TRUE,
     HELPLINE, 1},
    {"QueryHelpNoBell", "|a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "?y", "b|\n", TRUE,
     HELPLINE, 0},
    {"QueryUndoNothing", "|a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "uy", "b|\n", TRUE,
     "1 substitutions", 1},
    // Two replacements, one undone: the second match is back and asked about again; a
    // second undo has nothing to undo.
    {"QueryUndoOnce", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "bb" + ESC + "yyuu\x07",
     "bb |a a\n", FALSE, "Aborted!", 1},
    {"QueryUndoThenYes", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "bb" + ESC + "yyuyn",
     "bb bb a|\n", TRUE, "2 substitutions", 0},
    {"QueryUndoThenNo", "|a a a\n", 0, true, FALSE, 1, "a" + ESC + "bb" + ESC + "yunyn",
     "a bb a|\n", TRUE, "1 substitutions", 0},
    {"QueryUndoAcrossLines", "|ab\ncd ab\ncd\n", 0, true, FALSE, 1,
     "b\rc" + ESC + "Q" + ESC + "yu\x07", "a|b\ncd ab\ncd\n", FALSE, "Aborted!", 0},
    {"QueryUndoRestoresNul", "|a" + NUL + "c a" + NUL + "c\n", MAGIC, true, FALSE, 1,
     "a.c" + ESC + "X" + ESC + "yu\x07", "|a" + NUL + "c a" + NUL + "c\n", FALSE, "Aborted!", 0},
    {"QueryBangFirst", "|a a\n", 0, true, FALSE, 1, "a" + ESC + "b" + ESC + "!", "b b|\n", TRUE,
     "2 substitutions", 0},
};

class Replace : public SearchTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replace, Runs) {
    const ReplaceCase &c = GetParam();
    put(c.text);
    curbp->modes = c.modes;
    clearoutput();
    EXPECT_EQ(with(c.keys, c.query ? queryrepl : replstring, c.f, c.n), c.result);
    EXPECT_EQ(show(), c.after);
    EXPECT_TRUE(allread());
    if (!c.message.empty()) {
        EXPECT_TRUE(shown(c.message)) << output();
    }
    EXPECT_EQ(bells(), c.bells);
}

INSTANTIATE_TEST_SUITE_P(Search, Replace, ::testing::ValuesIn(replacecases), CaseName());

// An empty reply to "with" reuses the previous replacement text, shown in the prompt.
TEST_F(SearchTest, EmptyReplacementReplyReusesThePrevious) {
    put("|x x\n");
    std::strcpy(replace, "Z");
    clearoutput();
    EXPECT_EQ(with("x" + ESC + ESC, replstring), TRUE);
    EXPECT_EQ(show(), "Z Z|\n");
    EXPECT_TRUE(shown("with [Z]<META>: ")) << output();
    EXPECT_TRUE(shown("Replace []<META>: ")) << output();
}

// A confirmed replacement keeps the text it replaced as the match; a replacement done
// after '!' does not.
TEST_F(SearchTest, ConfirmedMatchIsKept) {
    put("|one twO\n");
    EXPECT_EQ(with("o" + ESC + "0" + ESC + "y!", queryrepl), TRUE);
    EXPECT_EQ(show(), "0ne tw0|\n");
    EXPECT_EQ(matched(), "o");
}

// Reusing a MAGIC pattern in a plain replace deletes only the plain match, not as much
// as the MAGIC match before it took.
TEST_F(SearchTest, ReplaceAfterMagicSearchDeletesOnlyThePlainMatch) {
    put("|a.*z axxz a.*z\n");
    curbp->modes = MAGIC;
    EXPECT_EQ(with("a.*z" + ESC, forwsearch), TRUE);
    EXPECT_EQ(show(), "a.*z axxz a.*z|\n");
    curbp->modes = 0;
    put("|a.*z axxz a.*z\n");
    EXPECT_EQ(with(ESC + "Q" + ESC, replstring), TRUE);
    EXPECT_EQ(show(), "Q axxz Q|\n");
}

} // namespace
