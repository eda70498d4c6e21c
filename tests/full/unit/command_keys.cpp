// Key codes and their text form, the binding table operations and the name lookups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "command/command.h"
#include "editor_fixture.h"
#include "text/text.h"

namespace {

// One text and code pair, read as text to code by the first test and as code to text by the
// second.
struct CodeCase {
    const char *text;
    int code;
};

// The codes are sums of bits: the low byte is the character, 0x0100 marks control, 0x0200 M-,
// 0x0400 ^X and 0x0800 FN. So M-FN^S is 0x0200 + 0x0800 + 0x0100 + 0x53 = 0x0B53.
TEST(KeyCode, FromText) {
    // Letters fold to upper case except straight after FN, where s and S stay different keys. A
    // prefix with nothing after it is an ordinary key: ^X alone is control X, 0x0158. A lower-case
    // m- is no prefix, so m-a yields just M.
    const CodeCase cases[] = {
        {"^A", 0x0141},     {"^a", 0x0141},
        {"\x01", 0x0141},   {"M-x", 0x0258},
        {"M-X", 0x0258},    {"FNs", 0x0873},
        {"FNS", 0x0853},    {"^", 0x005E},
        {"M-^", 0x025E},    {"^X^B", 0x0542},
        {"^XE", 0x0445},    {"^Xe", 0x0445},
        {"^X^", 0x045E},    {"M-^C", 0x0343},
        {"M-FNW", 0x0A57},  {"FN^_", 0x095F},
        {"M-FN^S", 0x0B53}, {"FN^XA", KEY_FN | KEY_CTRL | 'X'},
        {"m-a", 'M'},       {"M- ", 0x0220},
        {"\x7F", 0x007F},   {"a", 'A'},
        {"\xE9", 0x00E9},   {"^X", 0x0158},
        {"^[", 0x015B},     {"M-\x1b", KEY_META | KEY_CTRL | '['},
    };
    for (const CodeCase &c : cases) EXPECT_EQ(keycode(c.text), c.code) << "text " << c.text;
}

TEST(KeyName, ToText) {
    // Prefixes are written in the order M-, ^X, FN, ^, as 0x0F41 shows with all four bits set.
    const CodeCase cases[] = {
        {"^A", 0x0141},  {"^X^B", 0x0542}, {"^XE", 0x0445},    {"M-^C", 0x0343},
        {"M-A", 0x0241}, {"FNH", 0x0848},  {"FN^_", 0x095F},   {"M-FNW", 0x0A57},
        {"M- ", 0x0220}, {"\x7F", 0x007F}, {"FN\x84", 0x0884}, {"M-^XFN^A", 0x0F41},
    };
    for (const CodeCase &c : cases) {
        char out[NKEYNAME];
        keyname(c.code, out);
        EXPECT_STREQ(out, c.text) << "code " << std::hex << c.code;
    }
}

// Every code the key reader can produce reads back from its name: control keys, plain
// characters, and the prefix combinations (letters after a prefix are upper case).
// Names of ^X with a special key ("^XFNH") do not read back: FN is recognised before
// ^X only.
TEST(KeyName, RoundTripsThroughKeyCode) {
    const int prefixes[] = {0, KEY_META, KEY_CTLX, KEY_FN, KEY_META | KEY_FN, KEY_CTLX | KEY_META};
    for (int prefix : prefixes) {
        for (int ch = 0x20; ch <= 0xFF; ++ch) {
            if (!(prefix & KEY_FN) && ch >= 'a' && ch <= 'z') continue; // folded when read
            // The second code forces the character into 0x40 to 0x5F, the range of control keys:
            // 'a' (0x61) gives 0x41, and 0x20 gives 0x40.
            const int codes[] = {prefix | ch, prefix | KEY_CTRL | (ch & 0x5F) | 0x40};
            for (int code : codes) {
                if ((code & KEY_CTRL) && ((code & 0xFF) < 0x40 || (code & 0xFF) > 0x5F)) continue;
                char out[NKEYNAME];
                keyname(code, out);
                EXPECT_EQ(keycode(out), code) << "name " << out;
            }
        }
    }
    // The table ends at the first entry with a null function. A default binding whose name did not
    // read back would fail here.
    for (int i = 0; keytable[i].function != nullptr; ++i) {
        char out[NKEYNAME];
        keyname(keytable[i].code, out);
        EXPECT_EQ(keycode(out), keytable[i].code) << "name " << out;
    }
}

// Control characters map to the control bit plus the character raised by 0x40, so 0x07 becomes
// 0x0147, and back again. The way back also drops FN (0x0848 gives 0x48) but leaves a code with M-
// whole.
TEST(KeyCode, CharConversions) {
    const struct {
        int in, out;
    } tokey[] = {{0x00, 0x0140}, {0x07, 0x0147}, {0x1B, 0x015B}, {0x1F, 0x015F},
                 {0x20, 0x20},   {0x7F, 0x7F},   {0xE9, 0xE9},   {0x0848, 0x0848}};
    for (auto c : tokey) EXPECT_EQ(chartokey(c.in), c.out) << c.in;
    const struct {
        int in, out;
    } tochar[] = {{0x0147, 0x07}, {0x015B, 0x1B}, {0x0140, 0x00},  {0x0848, 0x48},
                  {0x095F, 0x1F}, {'a', 'a'},     {0x0241, 0x0241}};
    for (auto c : tochar) EXPECT_EQ(keytochar(c.in), c.out) << c.in;
}

// The binding table of a fresh editor, saved to compare with (every test starts from the
// default bindings again).
class BindingTable : public EditorTest {
  protected:
    // The base set-up runs first, so that the copy is taken from the table this test starts with.
    void SetUp() override {
        EditorTest::SetUp();
        std::memcpy(saved_, keytable, sizeof saved_);
    }
    KeyBinding saved_[NBINDS];
};

// A command that is absent from the name table; the tests only compare its address.
int probe(int, int) {
    return TRUE;
}

TEST_F(BindingTable, RemoveMovesTheLastEntryIntoTheFreedSlot) {
    const int n = bindings();
    // With fewer than two entries the first and last would be the same one, and no move could be
    // seen.
    ASSERT_GE(n, 2);
    // Copies, not references, because the removal overwrites both slots.
    const KeyBinding first = keytable[0];
    const KeyBinding last = keytable[n - 1];
    EXPECT_EQ(keyremove(first.code), TRUE);
    EXPECT_EQ(keytable[0].code, last.code);
    EXPECT_EQ(keytable[0].function, last.function);
    // The vacated slot has to be cleared, since a null function is what ends a scan of the table.
    EXPECT_EQ(keytable[n - 1].function, nullptr);
    EXPECT_EQ(keytable[n - 1].code, 0);
    EXPECT_EQ(bindings(), n - 1);
    EXPECT_EQ(keyfunc(first.code), nullptr);
    EXPECT_EQ(keyfunc(last.code), last.function);
}

TEST_F(BindingTable, RemoveOfAnUnboundKeyChangesNothing) {
    const int n = bindings();
    EXPECT_EQ(keyremove(KEY_CTLX | KEY_META | 'Q'), FALSE);
    EXPECT_EQ(bindings(), n);
    EXPECT_EQ(std::memcmp(keytable, saved_, sizeof saved_), 0);
}

TEST_F(BindingTable, SetReplacesOrAppendsUntilFull) {
    const int n = bindings();
    const int rebound = keytable[0].code;
    EXPECT_EQ(keyset(rebound, probe), TRUE);
    EXPECT_EQ(bindings(), n);
    EXPECT_EQ(keyfunc(rebound), probe);

    // One slot stays free for the end marker: a table of 10 slots holding 6 bindings would have
    // room for 3 more.
    const int room = NBINDS - 1 - n;
    for (int i = 0; i < room; ++i)
        ASSERT_EQ(keyset(KEY_FN | KEY_META | KEY_CTLX | i, probe), TRUE) << i;
    EXPECT_EQ(bindings(), NBINDS - 1);
    KeyBinding full[NBINDS];
    std::memcpy(full, keytable, sizeof full);
    // This code must be new to the table, as one already bound would be replaced and not refused;
    // that holds while room is at most 255.
    EXPECT_EQ(keyset(KEY_FN | KEY_META | KEY_CTLX | 0xFF, probe), FALSE);
    EXPECT_EQ(std::memcmp(full, keytable, sizeof full), 0);
    // Replacing needs no free slot, so it still works on a full table.
    EXPECT_EQ(keyset(KEY_FN | KEY_META | KEY_CTLX | 0, nop), TRUE);
    EXPECT_EQ(keyfunc(KEY_FN | KEY_META | KEY_CTLX | 0), nop);
}

TEST(NameTable, Lookups) {
    EXPECT_EQ(symlookup("exit-quorl"), quit);
    EXPECT_EQ(symlookup("abort-command"), ctrlg);
    EXPECT_EQ(symlookup("Exit-quorl"), nullptr);
    EXPECT_EQ(symlookup("exit-quor"), nullptr);
    // The end marker of the name table has an empty name, and the lookup must not return it as a
    // match.
    EXPECT_EQ(symlookup(""), nullptr);
    EXPECT_STREQ(funcname(ctlxe), "execute-macro");
    EXPECT_EQ(funcname(probe), nullptr);
    EXPECT_STREQ(bindname("^X^C"), "exit-quorl");
    EXPECT_STREQ(bindname("^Xe"), "execute-macro");
    EXPECT_STREQ(bindname("^x"), "ctlx-prefix"); // prefixes are upper case only
    EXPECT_STREQ(bindname("M-z"), "quick-exit");
    EXPECT_STREQ(bindname("^X^Q"), "ERROR");
}

// The name table ends with an empty entry, every other entry has a function, no name
// occurs twice, and every bound command has a name.
TEST(NameTable, WellFormed) {
    // Declared outside the loop because the end marker it stops at is checked afterwards.
    int n = 0;
    for (; nametable[n].name[0] != '\0'; ++n) {
        EXPECT_NE(nametable[n].function, nullptr) << nametable[n].name;
        for (int j = 0; j < n; ++j) EXPECT_STRNE(nametable[j].name, nametable[n].name);
    }
    EXPECT_EQ(nametable[n].function, nullptr);
    for (int i = 0; keytable[i].function != nullptr; ++i)
        EXPECT_NE(funcname(keytable[i].function), nullptr) << std::hex << keytable[i].code;
}

} // namespace
