// Bracketed paste: the decoder and reader of the paste sequences, and the paste
// inserted as it came whatever the modes, as one undo step, into a recorded macro and
// into a prompt's reply.
#include "editor_fixture.h"

namespace {

const std::string START = "\x1b[200~";
const std::string END = "\x1b[201~";

} // namespace

using EditPaste = EditorTest;

TEST_F(EditPaste, ReaderTurnsEveryLineEndIntoOneAndStopsAtTheEnd) {
    const struct {
        const char *name;
        std::string sent;
        std::string text;
    } cases[] = {
        {"LF", "a\nb", "a\nb"},
        {"CR", "a\rb\r", "a\nb\n"},
        {"CR LF", "a\r\nb\r\n\r\n", "a\nb\n\n"},
        {"LF CR is two", "a\n\rb", "a\n\nb"},
        {"other bytes as they are", std::string("\t\x1b[A\x00\xff", 6),
         std::string("\t\x1b[A\x00\xff", 6)},
    };
    for (const auto &c : cases) {
        pastetext = "old";
        for (const char ch : START + c.sent + END + "z") key(static_cast<unsigned char>(ch));
        EXPECT_EQ(terminal.get_key(), KEY_PASTE) << c.name;
        EXPECT_EQ(pastetext, c.text) << c.name;
        EXPECT_EQ(terminal.get_key(), 'z') << c.name;
    }
}

// Without its end the paste is what arrived when nothing more comes; a stray end is no
// key at all.
TEST_F(EditPaste, UnterminatedPasteAndStrayEnd) {
    keys(START + "abc");
    EXPECT_EQ(terminal.get_key(), KEY_PASTE);
    EXPECT_EQ(pastetext, "abc");
    keys(END + "q");
    EXPECT_EQ(terminal.get_key(), 'q');
}

TEST_F(EditPaste, TerminalOpensAndClosesWithBracketedPaste) {
    terminal.close();
    EXPECT_NE(output().find("\x1b[?2004l"), std::string::npos);
    clearoutput();
    terminal.open();
    EXPECT_NE(output().find("\x1b[?2004h"), std::string::npos);
}

// The paste goes in literally in every mode that changes typing, and one undo takes it
// all back.
TEST_F(EditPaste, InsertedAsItCameAndUndoneAsOne) {
    const std::string paste =
        "if (x) {\n    y();\n}\nint z; /* a long comment that is past the fill column */\n";
    const struct {
        int modes;
        const char *name;
    } cases[] = {{CMODE, "CMODE"}, {WRAP, "WRAP"}, {OVER, "OVER"}, {CMODE | WRAP | OVER, "all"}};
    for (const auto &c : cases) {
        settext("ab|cd");
        curbp->modes |= c.modes;
        fillcol = 20;
        run(START + paste + END);
        EXPECT_EQ(text('|'), "abif (x) {\n    y();\n}\nint z; /* a long comment that is past the "
                             "fill column */\n|cd")
            << c.name;
        run("\x1f");
        EXPECT_EQ(text('|'), "ab|cd") << c.name;
        EXPECT_FALSE(curbp->flags & BUF_CHANGED) << c.name;
    }
}

TEST_F(EditPaste, IntoAnEmptyBufferAndAtItsEnd) {
    settext("|");
    run(START + "one\ntwo" + END);
    EXPECT_EQ(text('|'), "one\ntwo|");
    run(START + "\nthree\n" + END);
    EXPECT_EQ(text('|'), "one\ntwo\nthree\n|");
    run("\x1f");
    EXPECT_EQ(text('|'), "one\ntwo|");
    run("\x1f");
    EXPECT_EQ(text('|'), "|");
}

TEST_F(EditPaste, RefusedInViewMode) {
    settext("|abc");
    curbp->modes |= VIEW;
    run(START + "x" + END);
    EXPECT_EQ(text(), "abc");
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
}

TEST_F(EditPaste, CountsOnceTowardsTheAutomaticSave) {
    settext("|");
    curbp->modes |= ASAVE;
    acount = 5;
    run(START + "abcdefgh\nij" + END);
    EXPECT_EQ(acount, 4);
}

TEST_F(EditPaste, RecordedMacroInsertsTheSameText) {
    settext("|");
    run("\x18(" + START + "p1\n" + END + "-" + START + "p2" + END + "\x18)");
    EXPECT_EQ(text(), "p1\n-p2");
    pastetext = "other";
    run("\x18"
        "e");
    EXPECT_EQ(text('|'), "p1\n-p2p1\n-p2|");
    // The whole run is one step.
    run("\x1f");
    EXPECT_EQ(text('|'), "p1\n-p2|");
}

TEST_F(EditPaste, AtAPromptTheFirstLineGoesIntoTheReply) {
    settext("|");
    run("\x1bxinsert-string\r" + START + "ab\ncd" + END + "e\x1b");
    EXPECT_EQ(text(), "abe");
    EXPECT_NE(output().find('\a'), std::string::npos);
}
