// Word wrap (run directly and through the wrap hook while typing in WRAP mode), filling
// paragraphs to the fill column, killing paragraphs and counting the words of the region.
#include "edit_fixture.h"

namespace {

using EditFill = EditTest;

TEST_F(EditFill, WrapWord) {
    const CommandCase cases[] = {
        {"wrap-word", FALSE, 1, "aaa bbb|\n", "aaa\nbbb|\n", TRUE},
        {"wrap-word", FALSE, 1, "aaa bb|b\n", "aaa\nbb|b\n", TRUE},
        // Only the one blank before the word goes.
        {"wrap-word", FALSE, 1, "aa   bb|\n", "aa  \nbb|\n", TRUE},
        {"wrap-word", FALSE, 1, "aa\tbb|\n", "aa\nbb|\n", TRUE},
        // One long word: a line end after it, dot on the new empty line.
        {"wrap-word", FALSE, 1, "aaaa|\n", "aaaa\n|\n", TRUE},
        {"wrap-word", FALSE, 1, "|x\n", "|x\n", FALSE},
    };
    runcases(cases);
}

// A word that starts its line has no break point before it, also when it is one
// character long: the line above is left alone. A blank that the first move back
// reaches at offset 0 is a break point; one reached later is not looked at.
TEST_F(EditFill, WrapWordNeverBreaksTheLineAbove) {
    const CommandCase cases[] = {
        {"wrap-word", FALSE, 1, "xx yy\na|\n", "xx yy\na\n|\n", TRUE},
        {"wrap-word", FALSE, 1, "xx yy\n\t|\n", "xx yy\n\n|\n", TRUE},
        {"wrap-word", FALSE, 1, "xx yy\n |\n", "xx yy\n\n|\n", TRUE},
        {"wrap-word", FALSE, 1, "xx yy\n a|\n", "xx yy\n a\n|\n", TRUE},
        {"wrap-word", FALSE, 1, "xx yy\na|b\n", "xx yy\nab\n|\n", TRUE},
        // From the start of a line the search goes on in the line above, and dot comes
        // back to where it was.
        {"wrap-word", FALSE, 1, "aa bb\n|cc\n", "aa\nbb\n|cc\n", TRUE},
    };
    runcases(cases);
}

TEST_F(EditFill, TypingBeyondTheFillColumnInWrapModeWraps) {
    // Keys typed at the end of an empty buffer with the fill column at 10.
    struct TypingCase {
        int modes;
        const char *keys;
        const char *after;
    };
    const TypingCase cases[] = {
        {WRAP, "aaaa bbbb ccc d", "aaaa bbbb\nccc d|\n"},
        // A space typed at the fill column itself does not wrap.
        {WRAP, "aaaa bbbbb c", "aaaa bbbbb c|\n"},
        {0, "aaaa bbbb ccc d", "aaaa bbbb ccc d|\n"},
        // A line end typed beyond the fill column wraps before it is inserted.
        {WRAP, "aaaa bbbb ccc\r", "aaaa bbbb\nccc\n|\n"},
        // A long run without blanks stays whole; the space then starts the new line.
        {WRAP, "abcdefghijkl m", "abcdefghijkl\n m|\n"},
    };
    for (const TypingCase &c : cases) {
        put("|\n");
        curbp->modes = c.modes;
        fillcol = 10;
        run(c.keys);
        EXPECT_EQ(show(), c.after) << c.keys;
    }
}

TEST_F(EditFill, WrapHookFollowsItsBinding) {
    // The hook runs whatever M-FNW is bound to: unbound, typing past the column beeps
    // "[Key not bound]" and still inserts the space.
    ASSERT_EQ(keyremove(HOOK_WRAP), TRUE);
    put("aaaa bbbb ccc|\n");
    curbp->modes = WRAP;
    fillcol = 10;
    clearoutput();
    EXPECT_EQ(execute(' ', FALSE, 1), TRUE);
    EXPECT_EQ(show(), "aaaa bbbb ccc |\n");
    EXPECT_TRUE(shown("[Key not bound]"));
}

// Ten five-letter words on one line.
const char *const TEN_WORDS = "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg hhhhh iiiii jjjjj";

TEST_F(EditFill, FillParagraph) {
    struct FillCase {
        int fill;
        std::string before;
        std::string after;
    };
    const FillCase cases[] = {
        // Lines of three words (17 columns); the last paragraph of the buffer gains an
        // empty line, dot on it.
        {20, std::string("|") + TEN_WORDS + "\n",
         "aaaaa bbbbb ccccc\nddddd eeeee fffff\nggggg hhhhh iiiii\njjjjj\n|\n"},
        // Runs of blanks and line ends become one space; two spaces follow a full stop,
        // except at a break, where the second stays at the end of the line.
        {30, "one  two\nthree\tfour.\nfive s|ix\n\nnext para\n",
         "one two three four.  five six\n|\nnext para\n"},
        {20, "one  two\nthree\tfour.\nfive s|ix\n\nnext para\n",
         "one two three four. \nfive six\n|\nnext para\n"},
        // The indentation before the first word stays; a leading tab counts 8 columns.
        {20, "\tone two three four\nfi|ve\n", "\tone two\nthree four five\n|\n"},
        {20, "    one two three four\nfi|ve\n", "    one two three\nfour five\n|\n"},
        // Only the paragraph around dot: the one before and the one after stay.
        {10, "keep  this\n\naa bb cc| dd\nee\n\nand  this\n",
         "keep  this\n\naa bb cc\ndd ee\n|\nand  this\n"},
        // A paragraph starts at an indented line too.
        {40, "first  one\n  second  o|ne\nx\n", "first  one\n  second one x\n|\n"},
    };
    for (const FillCase &c : cases) {
        put(c.before);
        fillcol = c.fill;
        EXPECT_EQ(cmd("fill-paragraph"), TRUE) << c.before;
        EXPECT_EQ(show(), c.after) << c.before;
        EXPECT_EQ(killtext(), "") << c.before;
    }
}

TEST_F(EditFill, FillParagraphFirstWordLongerThanTheFillColumnKeepsItsLineAndSpaces) {
    // The first word stays on the paragraph's first line; the words after it keep their
    // separating spaces.
    put("|abcdefgh ij kl\n");
    fillcol = 5;
    EXPECT_EQ(cmd("fill-paragraph"), TRUE);
    EXPECT_EQ(show(), "abcdefgh\nij kl\n|\n");
    put("\t|abc de fg\n");
    EXPECT_EQ(cmd("fill-paragraph"), TRUE);
    EXPECT_EQ(show(), "\tabc\nde fg\n|\n");
}

TEST_F(EditFill, FillParagraphKeepsAWordLongerThanAnyBufferWhole) {
    const std::string word(5000, 'w');
    put("x " + word + ".\ny|\n");
    fillcol = 72;
    EXPECT_EQ(cmd("fill-paragraph"), TRUE);
    EXPECT_EQ(show(), "x\n" + word + ". \ny\n|\n");
}

TEST_F(EditFill, FillParagraphEndsInATextWithoutWords) {
    put("-- .. |;;\n");
    EXPECT_EQ(cmd("fill-paragraph"), TRUE);
    EXPECT_EQ(show(), "-- .. ;;\n\n|");
}

TEST_F(EditFill, FillParagraphWithoutAFillColumn) {
    put("a  |b\n");
    fillcol = 0;
    clearoutput();
    EXPECT_EQ(cmd("fill-paragraph"), FALSE);
    EXPECT_EQ(show(), "a  |b\n");
    EXPECT_TRUE(shown("No fill column set"));
}

TEST_F(EditFill, KillParagraph) {
    struct KillCase {
        int n;
        const char *before;
        const char *after;
        int result;
        const char *kill;
    };
    const KillCase cases[] = {
        // The paragraph and the empty line after it.
        {1, "fi|rst para\nline two\n\nsecond one\n", "|second one\n", TRUE,
         "first para\nline two\n\n"},
        {1, "first\n\nsec|ond one\nend\n\nthird\n", "first\n\n|third\n", TRUE,
         "second one\nend\n\n"},
        // Every paragraph one command kills stays in the kill buffer, in order.
        {2, "|one\n\ntwo\n\nthree\n", "|three\n", TRUE, "one\n\ntwo\n\n"},
        // An indented paragraph right below keeps its first blank; of several empty
        // lines after the paragraph only the first goes.
        {1, "|one\n  two\n", "|  two\n", TRUE, "one\n"},
        {1, "|one\n\ttwo\n", "|\ttwo\n", TRUE, "one\n"},
        {1, "|one\n\n\ntwo\n", "|\ntwo\n", TRUE, "one\n\n"},
        {0, "|one\n\ntwo\n", "|one\n\ntwo\n", TRUE, ""},
        {-1, "|one\n\ntwo\n", "|one\n\ntwo\n", FALSE, ""},
    };
    for (const KillCase &c : cases) {
        put(c.before);
        kdelete();
        lastflag = 0;
        EXPECT_EQ(cmd("kill-paragraph", TRUE, c.n), c.result) << c.before;
        EXPECT_EQ(EditTest::text('|') + "\n", c.after) << c.before;
        EXPECT_EQ(killtext(), c.kill) << c.before;
    }
}

TEST_F(EditFill, KillParagraphAppendsAfterAKillAndRefusesInView) {
    put("|zz\npara one\n\nrest\n");
    EXPECT_EQ(cmd("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(cmd("kill-to-end-of-line"), TRUE);
    EXPECT_EQ(cmd("kill-paragraph"), TRUE);
    EXPECT_EQ(killtext(), "zz\npara one\n\n");
    EXPECT_EQ(EditTest::text(), "rest");

    put("|para\n");
    curbp->modes = VIEW;
    clearoutput();
    EXPECT_EQ(cmd("kill-paragraph"), FALSE);
    EXPECT_EQ(EditTest::text(), "para");
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
}

TEST_F(EditFill, CountWords) {
    struct CountCase {
        const char *before;
        const char *message;
    };
    const CountCase cases[] = {
        {"@one two\nthree|\n", "Words 3 Chars 13 Lines 2 Avg chars/word 4.33"},
        {"|one two\nthree@\n", "Words 3 Chars 13 Lines 2 Avg chars/word 4.33"},
        {"x|@y\n", "Words 0 Chars 0 Lines 1 Avg chars/word 0.00"},
        // Bytes above 127 separate words.
        {"@caf\xe9s|\n", "Words 2 Chars 5 Lines 1 Avg chars/word 2.50"},
        {"@a\n\n\nb\n|", "Words 2 Chars 6 Lines 5 Avg chars/word 3.00"},
        {"(@--)|\n", "Words 0 Chars 3 Lines 1 Avg chars/word 0.00"},
    };
    for (const CountCase &c : cases) {
        put(c.before);
        clearoutput();
        EXPECT_EQ(cmd("count-words"), TRUE) << c.before;
        EXPECT_TRUE(shown(c.message)) << c.before << "\n" << output();
        EXPECT_EQ(show(), c.before) << c.before;
    }
    put("one |two\n");
    clearoutput();
    EXPECT_EQ(cmd("count-words"), FALSE);
    EXPECT_TRUE(shown("No mark set in this window"));
}

} // namespace
