// Prompts: the string reply with its editing rules, the yes/no question and the
// command-name reader with completion.
#include "editor_fixture.h"

#include <string>

#include "edit/edit.h"

namespace {

using Prompt = EditorTest;

struct ReadCase {
    std::string keys;
    int endkey;
    int size;
    int result;
    std::string reply;
    std::string echo; // what the reply's echo ends with (after the prompt)
};

const int NL = KEY_CTRL | 'J';
const int ESC = KEY_CTRL | '[';

TEST_F(Prompt, ReplyEditing) {
    const ReadCase cases[] = {
        {"abc\r", NL, 128, TRUE, "abc", "abc"},
        {"abc\n", NL, 128, TRUE, "abc", "abc"},
        {"\r", NL, 128, FALSE, "", ""},
        {"ab\x7f"
         "c\r",
         NL, 128, TRUE, "ac", "ab\b \bc"},
        {"ab\x08\x08\x08x\r", NL, 128, TRUE, "x", "ab\b \b\b \bx"},
        // A control character shows as two columns and is erased as two.
        {"a\x01\x7f"
         "b\r",
         NL, 128, TRUE, "ab", "a^A\b \b\b \bb"},
        {"abc\x15xy\r", NL, 128, TRUE, "xy", "abc\b \b\b \b\b \bxy"},
        // Quoting makes the abort key, the end key, DEL and ^Q itself literal.
        {"\x11\x07\r", NL, 128, TRUE, "\x07", "^G"},
        {"\x11\r\r", NL, 128, TRUE, "\n", "<NL>"},
        {"\x11\x7f\r", NL, 128, TRUE, "\x7f", "\x7f"},
        {"\x11\x11\r", NL, 128, TRUE, "\x11", "^Q"},
        {"\x11\x15\r", NL, 128, TRUE, "\x15", "^U"},
        // With ESC as the end key, RETURN enters a newline erased over four columns.
        {"a\rb\x1b", ESC, 128, TRUE, "a\nb", "a<NL>b"},
        {"a\r\x7f\x1b", ESC, 128, TRUE, "a", "a<NL>\b \b\b \b\b\b  \b\b"},
        // A full reply takes no further characters: each one rings the bell instead.
        {"abcdef\r", NL, 4, TRUE, "abc", "abc\x07\x07\x07"},
        {"abcd\x7f"
         "e\r",
         NL, 4, TRUE, "abe", "abc\x07\b \be"},
        {"\xe9t\xe9\r", NL, 128, TRUE, "\xe9t\xe9", "\xe9t\xe9"},
    };
    for (const ReadCase &c : cases) {
        keys(c.keys);
        clearoutput();
        char buf[128] = "junk";
        EXPECT_EQ(eread("Say: ", buf, c.size, c.endkey), c.result) << c.keys;
        EXPECT_EQ(std::string(buf), c.reply) << c.keys;
        const std::string shown = output();
        // The prompt, the erasure of the rest of the line, then the echo.
        EXPECT_NE(shown.find("Say: \x1b[K" + c.echo), std::string::npos)
            << c.keys << " shown: " << shown;
    }
}

TEST_F(Prompt, AbortKeyAbortsTheReply) {
    keys("ab\x07");
    char buf[128];
    EXPECT_EQ(eread("Say: ", buf, sizeof buf, NL), ABORT);
    EXPECT_NE(output().find("[Aborted]"), std::string::npos);
    EXPECT_NE(output().find('\a'), std::string::npos);
}

TEST_F(Prompt, AbortDuringRecordingStopsTheMacro) {
    run("\x18(");
    keys("a\x07");
    char buf[16];
    EXPECT_EQ(ereply("Say: ", buf, sizeof buf), ABORT);
    EXPECT_EQ(kbdstate, KBD_STOP);
}

TEST_F(Prompt, BlindReplyIsEditedButNotShown) {
    disinp = false;
    keys("sec\x7fre\x15pw\r");
    char buf[32];
    EXPECT_EQ(ereply("Key: ", buf, sizeof buf), TRUE);
    EXPECT_STREQ(buf, "pw");
    const std::string shown = output();
    EXPECT_NE(shown.find("Key: "), std::string::npos);
    for (const char *hidden : {"sec", "pw", "\b"})
        EXPECT_EQ(shown.find(hidden), std::string::npos) << hidden;
}

TEST_F(Prompt, ReplyEndKeys) {
    keys("one\r");
    char buf[32];
    EXPECT_EQ(ereply("A: ", buf, sizeof buf), TRUE);
    EXPECT_STREQ(buf, "one");
    keys("t\rwo");
    key(ESC);
    EXPECT_EQ(ereplyend("B: ", buf, sizeof buf, metakey), TRUE);
    EXPECT_STREQ(buf, "t\nwo");
}

TEST_F(Prompt, EmptyReplyClearsTheMessageLine) {
    keys("\r");
    char buf[8];
    clearoutput();
    EXPECT_EQ(ereply("A: ", buf, sizeof buf), FALSE);
    EXPECT_EQ(epresf, TRUE);
    const std::string shown = output();
    EXPECT_EQ(shown.rfind("\x1b[K"), shown.size() - 3); // the empty message erased the line
}

TEST_F(Prompt, YesNo) {
    const struct {
        std::string keys;
        int result;
        int asked;
    } cases[] = {
        {"y", TRUE, 1},     {"Y", TRUE, 1},    {"n", FALSE, 1},   {"N", FALSE, 1},
        {"\x07", ABORT, 1}, {"x\ry", TRUE, 3}, {"qqn", FALSE, 3},
    };
    for (const auto &c : cases) {
        keys(c.keys);
        clearoutput();
        EXPECT_EQ(eyesno("Leave"), c.result) << c.keys;
        const std::string shown = output();
        int asked = 0;
        for (size_t at = shown.find("Leave [y/n]? "); at != std::string::npos;
             at = shown.find("Leave [y/n]? ", at + 1))
            ++asked;
        EXPECT_EQ(asked, c.asked) << c.keys;
        EXPECT_EQ(shown.find("[Aborted]"), std::string::npos);
    }
}

TEST_F(Prompt, YesNoPromptIsNotAFormat) {
    keys("y");
    EXPECT_EQ(eyesno("Run 100%d"), TRUE);
    EXPECT_NE(output().find("Run 100%d [y/n]? "), std::string::npos);
}

struct NameCase {
    std::string keys;
    CommandFn result;
    std::string echo;
};

TEST_F(Prompt, CommandNameCompletion) {
    const NameCase cases[] = {
        {"exit-quorl\r", quit, "exit-quorl"},
        {"exit ", quit, "exit-quorl"}, // the only candidate: done without RETURN
        {"ab ", ctrlg, "abort-command"},
        {"end-m ", ctlxrp, "end-macro"},
        {"end \r", nullptr, "end-"}, // end-macro, end-of-file, end-of-line agree on "end-"
        {"end m ", ctlxrp, "end-macro"},
        {"exi\r", nullptr, "exi"}, // RETURN wants the whole name
        {"zz \x7f\x7f"
         "abort-command\r",
         ctrlg, "zz\a\b \b\b \babort-command"}, // no match: beep
        {"nopx\x08\r", nop, "nopx\b \b"},
        {"qui\x15"
         "nop\r",
         nop, "qui\b \b\b \b\b \bnop"},
        {"n\x01o\tp\r", nop, "nop"}, // control characters are ignored
    };
    for (const NameCase &c : cases) {
        eprintf(": ");
        keys(c.keys);
        clearoutput();
        EXPECT_EQ(readcmdname(), c.result) << c.keys;
        EXPECT_EQ(output(), c.echo) << c.keys;
    }
    eprintf(": ");
    keys("zz ");
    key('\r');
    clearoutput();
    EXPECT_EQ(readcmdname(), nullptr);
    EXPECT_EQ(output(), "zz\a");
}

TEST_F(Prompt, CommandNameAbort) {
    keys("exi\x07");
    EXPECT_EQ(readcmdname(), nullptr);
    EXPECT_NE(output().find("[Aborted]"), std::string::npos);
}

TEST_F(Prompt, EchoFollowsItsSwitch) {
    ttcol = 0;
    inputecho("ab");
    cmdecho("cd");
    EXPECT_EQ(output(), "abcd");
    clearoutput();
    disinp = false;
    discmd = FALSE;
    inputecho("ab");
    cmdecho("cd");
    EXPECT_EQ(output(), "");
}

// Nothing is written past the last column, but the column count goes on, so erasing
// with backspaces lands where the text was.
TEST_F(Prompt, EchoStopsAtTheRightEdge) {
    ttcol = terminal.screen_cols - 2;
    inputecho("abc");
    EXPECT_EQ(ttcol, terminal.screen_cols + 1);
    inputecho("\b \b\b \b\b \b");
    EXPECT_EQ(ttcol, terminal.screen_cols - 2);
    EXPECT_EQ(output(), "a\b \b");
}

} // namespace

// A question too wide is shortened in its middle: the start up to the first '/', "...",
// and as much of the end as fits, never cutting a UTF-8 character.
TEST_F(Prompt, ShortenMiddleKeepsBothEnds) {
    const struct {
        std::string text;
        int width;
        std::string shortened;
    } cases[] = {
        {"Run start-up file /a/b/c.rc", 40, "Run start-up file /a/b/c.rc"},
        {"Run /abcdefghij/quorl.rc", 16, "Run /...quorl.rc"},
        // The start keeps at most half of the room.
        {"Run start-up file /abcdefghijklmnop/quorl.rc", 21, "Run start.../quorl.rc"},
        {"no slash at all in this text", 13, "no sl... text"},
        {"abcdef", 2, "ef"},
        // The end would start inside a character: it starts after it (11 bytes, not 12).
        {"Run /\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9/x", 12, "Run ...\xc3\xa9/x"},
    };
    for (const auto &c : cases) {
        const std::string got = shortenmiddle(c.text, c.width);
        EXPECT_EQ(got, c.shortened) << c.text << " in " << c.width;
        EXPECT_LE(got.size(), static_cast<size_t>(c.width)) << c.text;
    }
}
