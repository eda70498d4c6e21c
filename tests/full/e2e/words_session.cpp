// What a user sees of the word, paragraph and region commands in a real terminal:
// typing in WRAP mode wraps at the fill column, M-Q fills a paragraph, ^W kills a
// region and ^Y yanks it back, M-^C counts the words of the region, the Ctrl+arrow
// keys move by words; and the files written afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "e2e_util.h"

namespace {

using e2e::ANYWHERE;
using e2e::typed;

struct WordsCase {
    const char *name;
    std::string text; // the file "f" edited
    std::vector<e2e::Step> steps;
    const char *written; // the file afterwards; null: not saved
};

const WordsCase cases[] = {
    {"WrapModeWrapsAtTheFillColumn",
     "",
     {{"^XM wrap RET M-2 0 ^XF", {{23, "[Fill column is 20]"}}, ANYWHERE},
      {typed("the quick brown fox jumps over the lazy dog "),
       {{0, "the quick brown fox"}, {1, "jumps over the lazy"}, {2, "dog"}},
       {2, 4}}},
     nullptr},
    {"FillParagraphAtTheFillColumn",
     "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj\n\nnext line\n",
     {{"M-2 0 ^XF M-Q",
       {{0, "aaaaa bbbbb ccccc"},
        {1, "ddddd eeeee fffff"},
        {2, "ggggg hhhhh iiiii"},
        {3, "jjjjj"},
        {4, ""},
        {5, "next line"}},
       {4, 0}},
      {"^X^S", {{23, "[Wrote 6 lines]"}}, ANYWHERE}},
     "aaaaa bbbbb ccccc\nddddd eeeee fffff\nggggg hhhhh iiiii\njjjjj\n\nnext line\n"},
    {"FillParagraphJoinsLinesAtTheDefaultColumn",
     "one  two\nthree.\nfour\n\n  next\n",
     {{"^N M-Q", {{0, "one two three.  four"}, {1, ""}, {2, "  next"}}, {1, 0}},
      {"^X^S", {{23, "[Wrote 3 lines]"}}, ANYWHERE}},
     "one two three.  four\n\n  next\n"},
    {"KillRegionAndYankItBack",
     "one\ntwo\nthree\nfour\n",
     {{"M-SPC ^N ^N ^W", {{0, "three"}, {1, "four"}, {2, ""}}, {0, 0}},
      {"^N ^Y", {{0, "three"}, {1, "one"}, {2, "two"}, {3, "four"}}, {3, 0}},
      {"^X^S", {{23, "[Wrote 4 lines]"}}, ANYWHERE}},
     "three\none\ntwo\nfour\n"},
    {"CopyRegionAndYank",
     "abc def\n",
     {{"M-F M-SPC ^E M-W", {{23, "[region copied]"}}, ANYWHERE},
      {"^A ^Y", {{0, "defabc def"}}, {0, 3}}},
     nullptr},
    {"CountWordsOfTheRegion",
     "one two\nthree\n",
     {{"M-SPC ^N ^E M-^C", {{23, "Words 3 Chars 13 Lines 2 Avg chars/word 4.33"}}, ANYWHERE}},
     nullptr},
    {"CountWordsWithoutAMark",
     "one two\n",
     {{"M-^C", {{23, "No mark set in this window"}}, ANYWHERE}},
     nullptr},
    {"CtrlArrowsMoveByWordsAndCaseCommands",
     "alpha beta, gamma\n",
     {{"FNt FNt", {{0, "alpha beta, gamma"}}, {0, 12}},
      {"FNs", {{0, "alpha beta, gamma"}}, {0, 6}},
      {"M-U M-C", {{0, "alpha BETA, Gamma"}}, {0, 17}},
      {"^A M-D", {{0, "BETA, Gamma"}}, {0, 0}}},
     nullptr},
};

void PrintTo(const WordsCase &c, std::ostream *os) {
    *os << c.name;
}

class WordsSession : public ::testing::TestWithParam<WordsCase> {};

TEST_P(WordsSession, Shows) {
    const WordsCase &c = GetParam();
    e2e::FileSession e(c.text);
    ASSERT_TRUE(e.opened) << e2e::where(e.s);
    e2e::runsteps(e.s, c.steps);
    if (c.written != nullptr) {
        EXPECT_EQ(e.s.read_file("f"), c.written);
    }
    e2e::expectrunning(e.s);
}

INSTANTIATE_TEST_SUITE_P(Words, WordsSession, ::testing::ValuesIn(cases), CaseName());

} // namespace
