// The command loop's numeric arguments and execute's handling of unbound keys and
// inserted characters, driven through the test terminal.
#include "editor_fixture.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"

namespace {

// A command that remembers how it was called.
struct Probe {
    int calls = 0;
    int f = -1;
    int n = -1;
};
Probe probe;
int probecmd(int f, int n) {
    ++probe.calls;
    probe.f = f;
    probe.n = n;
    return TRUE;
}

class CommandLoop : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        probe = Probe();
        keyset(KEY_CTRL | 'F', probecmd);
    }
};

// Keys of the argument tests: ESC (meta), ^U (universal argument), ^F (the probe).
const std::string ESC = "\x1b";
const std::string CU = "\x15";
const std::string CF = "\x06";

struct ArgCase {
    std::string keys;
    int f, n;
};

TEST_F(CommandLoop, NumericArguments) {
    const ArgCase cases[] = {
        {CF, FALSE, 1},
        {ESC + "12" + CF, TRUE, 12},
        {ESC + "-" + CF, TRUE, 0},
        {ESC + "-5" + CF, TRUE, -5},
        {ESC + "0" + CF, TRUE, 0},
        {CU + CF, TRUE, 4},
        {CU + CU + CF, TRUE, 16},
        {CU + "-" + CF, TRUE, -1},
        {CU + "-3" + CF, TRUE, -3},
        {CU + "12" + CF, TRUE, 12},
        {CU + CU + "7" + CF, TRUE, 7},
        {CU + CU + "-" + CF, TRUE, -1},
        {ESC + "5" + CU + CF, TRUE, 4}, // a universal argument replaces a meta-digit one
        {times(CU, 15) + CF, TRUE, 1073741824},
        {times(CU, 16) + CF, TRUE, 1}, // the product would overflow 32 bits
        {times(CU, 17) + CF, TRUE, 4},
        {CU + "-3" + times(CU, 14) + CF, TRUE, -805306368},
        {CU + "-3" + times(CU, 15) + CF, TRUE, -1},
        {CU + "-" + times(CU, 3) + CF, TRUE, -1},   // a lone minus stays 0 until the end
        {CU + "9999999999" + CF, TRUE, 1410065407}, // digits wrap at 32 bits
    };
    for (const ArgCase &c : cases) {
        probe = Probe();
        run(c.keys);
        EXPECT_EQ(probe.calls, 1) << c.keys;
        EXPECT_EQ(probe.f, c.f) << c.keys;
        EXPECT_EQ(probe.n, c.n) << c.keys;
    }
}

TEST_F(CommandLoop, ArgumentsAreShownAsTyped) {
    run(ESC + "12" + CF);
    const std::string shown = output();
    EXPECT_NE(shown.find("Arg: 1"), std::string::npos);
    EXPECT_LT(shown.find("Arg: 1"), shown.find("Arg: 12"));
    clearoutput();
    run(ESC + "-" + CF);
    EXPECT_NE(output().find("Arg:"), std::string::npos);
    EXPECT_EQ(output().find("Arg: "), std::string::npos);
    clearoutput();
    run(CU + "-" + CF);
    EXPECT_NE(output().find("Arg: 4"), std::string::npos);
    EXPECT_NE(output().find("Arg: -1"), std::string::npos);
}

struct InsertCase {
    std::string keys;
    std::string text; // expected buffer text with dot as '|'
};

TEST_F(CommandLoop, ArgumentsRepeatInsertedCharacters) {
    const InsertCase cases[] = {
        {CU + CU + CU + "x", times("x", 64) + "|"},
        {CU + "5-", "-----|"}, // a minus after digits is the command key
        {ESC + "3a", "aaa|"},
        {ESC + "5-", "-----|"},
        {CU + "0x", "|"},
        {ESC + "-x", "|"},
        {"ab" + CU + "-x", "ab|"},
    };
    for (const InsertCase &c : cases) {
        settext("");
        run(c.keys);
        EXPECT_EQ(text('|'), c.text) << c.keys;
    }
}

TEST_F(CommandLoop, PrintableCharacterWithNoCountReturnsTrueWithoutInserting) {
    settext("ab|");
    EXPECT_EQ(execute('x', TRUE, 0), TRUE);
    EXPECT_EQ(execute('x', TRUE, -2), FALSE);
    EXPECT_EQ(text('|'), "ab|");
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
}

TEST_F(CommandLoop, UnboundControlKeyBeepsAndClearsTheFlags) {
    lastflag = CF_KILL;
    EXPECT_EQ(execute(KEY_CTLX | KEY_CTRL | 'Q', FALSE, 1), FALSE);
    EXPECT_EQ(lastflag, 0);
    EXPECT_NE(output().find('\a'), std::string::npos);
    EXPECT_NE(output().find("[Key not bound]"), std::string::npos);
}

int flagcmd(int, int) {
    thisflag |= CF_KILL;
    return TRUE;
}

TEST_F(CommandLoop, CommandFlagsPassToTheNextCommand) {
    keyset(KEY_CTRL | 'K', flagcmd);
    run("\x0b");
    EXPECT_EQ(lastflag, CF_KILL);
    run("a");
    EXPECT_EQ(lastflag, 0);
}

// The hook runs before each key is read and leaves lastflag alone.
TEST_F(CommandLoop, CommandHookRunsBeforeEveryKey) {
    keyset(HOOK_COMMAND, probecmd);
    keyset(KEY_CTRL | 'K', flagcmd);
    run("\x0b"
        "a");
    EXPECT_EQ(probe.calls, 3); // before ^K, before a, and before the key that is missing
    EXPECT_EQ(lastflag, 0);
    probe = Probe();
    run("\x0b");
    EXPECT_EQ(lastflag, CF_KILL);
}

TEST_F(CommandLoop, UnboundCommandHookReportsEveryPass) {
    keyremove(HOOK_COMMAND);
    run("a");
    const std::string shown = output();
    const size_t first = shown.find("[Key not bound]");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(shown.find("[Key not bound]", first + 1), std::string::npos);
    EXPECT_EQ(text(), "a");
}

struct OverCase {
    std::string start;
    std::string keys;
    std::string text;
};

TEST_F(CommandLoop, OverwriteMode) {
    const OverCase cases[] = {
        {"ab|cd", "x", "abx|d"},
        {"ab|", "x", "abx|"},
        {"abc|\tz", "x", "abcx|\tz"}, // a tab is replaced only from offset 7 mod 8
        {"abcdefg|\tz", "x", "abcdefgx|z"},
        {"a|bcd", ESC + "3x", "axxx|cd"}, // one character goes whatever the count
        {"a|b\ncd", "xy", "axy|\ncd"},    // the line end is not overwritten
    };
    for (const OverCase &c : cases) {
        settext(c.start);
        curbp->modes |= OVER;
        run(c.keys);
        EXPECT_EQ(text('|'), c.text) << c.start;
    }
}

TEST_F(CommandLoop, SpaceBeyondTheFillColumnRunsTheWrapHook) {
    keyset(HOOK_WRAP, probecmd);
    fillcol = 5;
    const struct {
        std::string start, keys;
        int modes, calls;
        std::string text;
    } cases[] = {
        {"abcdefg|", " ", WRAP, 1, "abcdefg |"},
        {"abcde|", " ", WRAP, 0, "abcde |"},            // column 5 is not beyond 5
        {"abcdefg|", " ", 0, 0, "abcdefg |"},           // no WRAP mode
        {"abcdefg|", "x", WRAP, 0, "abcdefgx|"},        // only a space
        {"abcdefg|", ESC + "-1 ", WRAP, 0, "abcdefg|"}, // negative count: no hook
        {"abcdefg|", ESC + "0 ", WRAP, 1, "abcdefg|"},
    };
    for (const auto &c : cases) {
        settext(c.start);
        curbp->modes = c.modes;
        probe = Probe();
        run(c.keys);
        EXPECT_EQ(probe.calls, c.calls) << c.start << " " << c.keys;
        EXPECT_EQ(text('|'), c.text) << c.start << " " << c.keys;
    }
}

TEST_F(CommandLoop, ViewModeRefusesTheInsertionAndTheWrapHook) {
    keyset(HOOK_WRAP, probecmd);
    fillcol = 2;
    settext("abcd|");
    curbp->modes = WRAP | VIEW;
    run(" x");
    EXPECT_EQ(probe.calls, 0);
    EXPECT_EQ(text('|'), "abcd|");
    EXPECT_NE(output().find("[Key illegal in VIEW mode]"), std::string::npos);
}

TEST_F(CommandLoop, CModeBracesAndPound) {
    const struct {
        std::string start, keys, cmode, plain;
    } cases[] = {
        {"\t|", "}", "}|", "\t}|"}, // a brace alone on its line goes out one level
        {"\t\t|", "}", "\t}|", "\t\t}|"},
        {"\tx|", "}", "\tx}|", "\tx}|"},
        {"\t|", ESC + "3}", "}}}|", "\t}}}|"},
        {"    |", "#", "#|", "    #|"}, // '#' alone on its line goes to column 0
        {"a |", "#", "a #|", "a #|"},
        {"\t|", ESC + "3#", "#|", "\t###|"}, // one '#' whatever the count
    };
    for (const auto &c : cases) {
        for (bool cmode : {true, false}) {
            settext(c.start);
            curbp->modes = cmode ? CMODE : 0;
            run(c.keys);
            EXPECT_EQ(text('|'), cmode ? c.cmode : c.plain) << c.start << " " << cmode;
        }
    }
}

// A closing fence typed in CMODE shows its opening fence: the cursor visits it.
TEST_F(CommandLoop, CModeClosingFenceFlashes) {
    terminal.pause = 0;
    const struct {
        std::string start;
        int key;
        int modes;
        bool flashed;
    } cases[] = {
        {"(x|", ')', CMODE, true}, {"[x|", ']', CMODE, true},  {"{x|", '}', CMODE, true},
        {"(x|", ')', 0, false},    {"(x|", 'y', CMODE, false},
    };
    for (const auto &c : cases) {
        settext("ab\n" + c.start);
        curbp->modes = c.modes;
        update(true);
        clearoutput();
        EXPECT_EQ(execute(c.key, FALSE, 1), TRUE);
        EXPECT_EQ(output().find("\x1b[2;1H") != std::string::npos, c.flashed) << c.start;
    }
}

// The count runs across inserting keys, not characters, and across buffers.
TEST_F(CommandLoop, AutomaticSaveAfterAsaveInsertingKeys) {
    ScratchDir dir;
    std::snprintf(curbp->file_name, NFILEN, "%s", dir.writefile("saved", "").c_str());
    curbp->modes |= ASAVE;
    asave = acount = 3;
    run("a\x1b"
        "4b");
    EXPECT_EQ(dir.readfile("saved"), "");
    EXPECT_EQ(acount, 1);
    EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
    run("c");
    EXPECT_EQ(dir.readfile("saved"), "abbbbc\n");
    EXPECT_EQ(acount, 3);
    EXPECT_EQ(curbp->flags & BUF_CHANGED, 0);
    curbp->modes &= ~ASAVE;
    run("d");
    EXPECT_EQ(acount, 3);
}

// A count set to the lowest int saves at the next inserting key and starts again.
TEST_F(CommandLoop, AutomaticSaveFromLowestCount) {
    ScratchDir dir;
    std::snprintf(curbp->file_name, NFILEN, "%s", dir.writefile("saved", "").c_str());
    curbp->modes |= ASAVE;
    asave = 3;
    acount = INT_MIN;
    run("a");
    EXPECT_EQ(dir.readfile("saved"), "a\n");
    EXPECT_EQ(acount, 3);
}

TEST_F(CommandLoop, PrefixCommandsRunByNameFail) {
    const CommandFn prefixes[] = {metaprefix, ctlxprefix, uniarg, nop};
    for (CommandFn fn : prefixes) EXPECT_EQ(fn(FALSE, 1), FALSE);
}

// Key values above 255 reach the key reader as they are, so ESC [ can be given without
// the terminal driver reading it as the start of a special key's sequence.
TEST_F(CommandLoop, MetaAndCtlxPrefixesMakeOneCode) {
    const int esc = KEY_CTRL | '[';
    const struct {
        std::vector<int> values;
        int code;
    } cases[] = {
        {{esc, 'x'}, 0x0258},
        {{esc, 'X'}, 0x0258},
        {{esc, 0x06}, 0x0346},
        {{esc, '[', 'H'}, 0x0848},
        {{0x18, 'e'}, 0x0445},
        {{0x18, 'E'}, 0x0445},
        {{esc, esc}, KEY_META | 0x015B},
        {{0x18, esc}, KEY_CTLX | 0x015B},
        {{0x18, 0x18}, KEY_CTLX | KEY_CTRL | 'X'},
        {{0, 0x48}, 0x0848},
        {{0, 0x1F}, 0x095F},
        {{esc, 0x0848}, KEY_META | 0x0848},
        {{0x0848}, 0x0848},
        {{'a'}, 'a'},
    };
    for (const auto &c : cases) {
        for (int v : c.values) key(v);
        EXPECT_EQ(getkey(), c.code) << std::hex << c.code;
    }
}

TEST_F(CommandLoop, LastKeyIsTheLastValueFromTheTerminal) {
    key('q');
    EXPECT_EQ(keyin(), 'q');
    EXPECT_EQ(lastkey, 'q');
}

} // namespace
