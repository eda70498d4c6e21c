// The commands on single bindings: describe-key, bind-to-key (with the prefix commands
// moving their prefix keys) and unbind-key, typed at the keyboard and given on command
// lines.
#include "help_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "macro/macro.h"

namespace {

class BindCommands : public EditorTest {
  protected:
    // The keys bound to fn, in table order.
    static std::vector<int> keysof(CommandFn fn) {
        std::vector<int> codes;
        for (int i = 0; keytable[i].function != nullptr; ++i)
            if (keytable[i].function == fn) codes.push_back(keytable[i].code);
        return codes;
    }
};

TEST_F(BindCommands, DescribeKeyNamesTheKeyAndItsCommand) {
    const struct {
        std::string keys; // typed after describe-key has started
        int value;        // or a key value delivered as it is (0: none)
        const char *shown;
    } cases[] = {
        {"\x06", 0, "^F forward-character"},   {"\x18\x06", 0, "^X^F find-file"},
        {"\x18?", 0, "^X? describe-key"},      {"\x1b.", 0, "M-. set-mark"},
        {"\x1b ", 0, "M-  set-mark"},          {"\x1bz", 0, "M-Z quick-exit"},
        {"\x1d", 0, "^] meta-prefix"},         {"\x7f", 0, "\x7f delete-previous-character"},
        {"", 0x084D, "FNM forward-character"}, {"\x18\x11", 0, "^X^Q Not Bound"},
        {"\x1b\x1b", 0, "M-^[ Not Bound"},     {"q", 0, "q Not Bound"},
    };
    for (const auto &c : cases) {
        clearoutput();
        keys(c.keys);
        if (c.value != 0) key(c.value);
        EXPECT_EQ(deskey(FALSE, 1), TRUE) << c.shown;
        EXPECT_TRUE(shownplain(std::string(": describe-key ") + c.shown)) << c.shown << "\n"
                                                                          << output();
    }
}

TEST_F(BindCommands, BindToKeyAddsOrReplacesABinding) {
    const int n = bindings();
    keys("next-line\r\x18\x11");
    EXPECT_EQ(bindtokey(FALSE, 1), TRUE);
    EXPECT_TRUE(shownplain(": bind-to-key next-line ^X^Q")) << output();
    EXPECT_EQ(keyfunc(0x0551), forwline);
    EXPECT_EQ(bindings(), n + 1);

    keys("beginning-of-file \x01"); // completion by space ends the name too
    EXPECT_EQ(bindtokey(FALSE, 1), TRUE);
    EXPECT_EQ(keyfunc(0x0141), gotobob);
    EXPECT_EQ(bindings(), n + 1);

    settext("one\ntw|o");
    run("\x01x");
    EXPECT_EQ(text('|'), "x|one\ntwo");
}

TEST_F(BindCommands, BindToKeyRefusesAnUnknownCommand) {
    KeyBinding before[NBINDS];
    std::memcpy(before, keytable, sizeof before);
    keys("no-such-thing\r");
    EXPECT_EQ(bindtokey(FALSE, 1), FALSE);
    EXPECT_TRUE(shownplain("[No such function]"));
    EXPECT_EQ(std::memcmp(before, keytable, sizeof before), 0);
}

TEST_F(BindCommands, BindToKeyWhenTheTableIsFull) {
    for (int i = bindings(); i < NBINDS - 1; ++i)
        ASSERT_EQ(keyset(KEY_FN | KEY_META | KEY_CTLX | i, nop), TRUE);
    keys("next-line\r\x18\x11");
    EXPECT_EQ(bindtokey(FALSE, 1), FALSE);
    EXPECT_TRUE(shownplain("Binding table FULL!"));
    EXPECT_EQ(keyfunc(0x0551), nullptr);
    // Rebinding a bound key needs no free slot.
    keys("next-line\r\x06");
    EXPECT_EQ(bindtokey(FALSE, 1), TRUE);
    EXPECT_EQ(keyfunc(0x0146), forwline);
}

// Binding a prefix command removes all its bindings, binds the one new key and moves
// the prefix global there. The key is read alone, so it may be a prefix key itself.
TEST_F(BindCommands, BindingAPrefixCommandMovesThePrefix) {
    const struct {
        const char *name;
        CommandFn fn;
        int *global;
        const char *typed;
        int code;
        int extra; // a second key bound beforehand, removed too
    } cases[] = {
        {"meta-prefix", metaprefix, &metakey, "\x01", 0x0141, 0x0551},
        {"ctlx-prefix", ctlxprefix, &ctlxkey, "\x1b", 0x015B, 0},
        {"universal-argument", uniarg, &argkey, "\x18", 0x0158, 0x0552},
        {"abort-command", ctrlg, &abortkey, "\x07", 0x0147, 0x0553},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.extra != 0) {
            ASSERT_EQ(keyset(c.extra, c.fn), TRUE);
        }
        keys(std::string(c.name) + "\r" + c.typed);
        EXPECT_EQ(bindtokey(FALSE, 1), TRUE);
        EXPECT_EQ(*c.global, c.code);
        EXPECT_EQ(keysof(c.fn), std::vector<int>{c.code});
        keys("z"); // the key after it was not taken
        EXPECT_EQ(keyin(), 'z');
    }
}

TEST_F(BindCommands, MovedMetaPrefixActsAndEscBecomesAnOrdinaryKey) {
    keys("meta-prefix\r\x01");
    ASSERT_EQ(bindtokey(FALSE, 1), TRUE);
    EXPECT_EQ(keyfunc(0x015D), nullptr);
    settext("one\ntw|o");
    run("\x01<");
    EXPECT_EQ(text('|'), "|one\ntwo");
    clearoutput();
    run("\x1b");
    EXPECT_TRUE(shownplain("[Key not bound]"));
}

TEST_F(BindCommands, UnbindKeyRemovesTheBinding) {
    const int n = bindings();
    const KeyBinding last = keytable[n - 1];
    keys("\x06");
    EXPECT_EQ(unbindkey(FALSE, 1), TRUE);
    EXPECT_TRUE(shownplain(": unbind-key ^F"));
    EXPECT_EQ(keyfunc(0x0146), nullptr);
    EXPECT_EQ(bindings(), n - 1);
    EXPECT_EQ(keyfunc(last.code), last.function);

    clearoutput();
    keys("\x06");
    EXPECT_EQ(unbindkey(FALSE, 1), FALSE);
    EXPECT_TRUE(shownplain("[Key not bound]"));
    EXPECT_EQ(bindings(), n - 1);
}

TEST_F(BindCommands, UnbindingAPrefixKeepsThePrefix) {
    keys("\x1d");
    EXPECT_EQ(unbindkey(FALSE, 1), TRUE);
    EXPECT_EQ(keyfunc(0x015D), nullptr);
    EXPECT_EQ(metakey, 0x015B);
    settext("x|y");
    run("\x1b<");
    EXPECT_EQ(text('|'), "|xy");
}

// On a command line the key comes from the line's next token in key-name text.
TEST_F(BindCommands, CommandLinesGiveTheKeyAsText) {
    EXPECT_EQ(runline("bind-to-key forward-character FNM"), TRUE);
    EXPECT_EQ(keyfunc(0x084D), forwchar);
    EXPECT_EQ(runline("bind-to-key beginning-of-file M-^X"), TRUE);
    EXPECT_EQ(keyfunc(0x0358), gotobob);
    EXPECT_EQ(runline("bind-to-key meta-prefix ^A"), TRUE);
    EXPECT_EQ(metakey, 0x0141);
    EXPECT_EQ(keyfunc(0x015D), nullptr);
    EXPECT_EQ(keyfunc(0x0141), metaprefix);
    EXPECT_EQ(runline("unbind-key ^X^F"), TRUE);
    EXPECT_EQ(keyfunc(0x0546), nullptr);
    EXPECT_EQ(runline("unbind-key ^X^F"), FALSE);
    clearoutput();
    EXPECT_EQ(runline("describe-key ^X^B"), TRUE);
    EXPECT_TRUE(shownplain(": describe-key ^X^B list-buffers")) << output();
}

} // namespace
