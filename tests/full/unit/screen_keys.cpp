// The special-key decoder over bytes, and key input through the ansi and vt52 drivers:
// escape sequences of xterm, VT220, rxvt and the Linux console, incomplete and unknown
// sequences, ESC as the meta prefix, and the vt52 driver's top-bit keys.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "command/command.h"
#include "screen/screen.h"

namespace {

KeyDecode decode(const char *s) {
    return keydecode(reinterpret_cast<const unsigned char *>(s), std::strlen(s));
}

struct KeyCase {
    const char *bytes;
    int key;
};

const KeyCase keycases[] = {
    // xterm, normal and application cursor keys
    {"\x1b[A", KEY_FN | 'H'},
    {"\x1b[B", KEY_FN | 'P'},
    {"\x1b[C", KEY_FN | 'M'},
    {"\x1b[D", KEY_FN | 'K'},
    {"\x1b[H", KEY_FN | 'G'},
    {"\x1b[F", KEY_FN | 'O'},
    {"\x1bOA", KEY_FN | 'H'},
    {"\x1bOB", KEY_FN | 'P'},
    {"\x1bOC", KEY_FN | 'M'},
    {"\x1bOD", KEY_FN | 'K'},
    {"\x1bOH", KEY_FN | 'G'},
    {"\x1bOF", KEY_FN | 'O'},
    // xterm modifier parameter: 2 Shift, 3 Alt, 5 Ctrl
    {"\x1b[1;5D", KEY_FN | 's'},
    {"\x1b[1;5C", KEY_FN | 't'},
    {"\x1b[1;2A", KEY_FN | 'H'},
    {"\x1b[1;3A", KEY_FN | 0x98},
    {"\x1b[1;5H", KEY_FN | 'w'},
    {"\x1b[1;5F", KEY_FN | 'u'},
    {"\x1b[5;5~", KEY_FN | 0x84},
    {"\x1b[6;5~", KEY_FN | 'v'},
    {"\x1b[3;5~", KEY_FN | 0x93},
    {"\x1b[1;6D", KEY_FN | 's'}, // Ctrl+Shift counts as Ctrl
    // editing keys (xterm and VT220 alike)
    {"\x1b[2~", KEY_FN | 'R'},
    {"\x1b[3~", KEY_FN | 'S'},
    {"\x1b[200~", KEY_PASTE},     // start of a bracketed paste
    {"\x1b[201~", KEY_PASTE_END}, // its end, passed over by the driver
    {"\x1b[5~", KEY_FN | 'I'},
    {"\x1b[6~", KEY_FN | 'Q'},
    // function keys, xterm
    {"\x1bOP", KEY_FN | 0x3B},
    {"\x1bOQ", KEY_FN | 0x3C},
    {"\x1bOR", KEY_FN | 0x3D},
    {"\x1bOS", KEY_FN | 0x3E},
    {"\x1b[15~", KEY_FN | 0x3F},
    {"\x1b[17~", KEY_FN | 0x40},
    {"\x1b[18~", KEY_FN | 0x41},
    {"\x1b[19~", KEY_FN | 0x42},
    {"\x1b[20~", KEY_FN | 0x43},
    {"\x1b[21~", KEY_FN | 0x44},
    {"\x1b[1;2P", KEY_FN | 'T'},
    {"\x1b[1;2S", KEY_FN | 'W'},
    {"\x1b[15;2~", KEY_FN | 'X'},
    {"\x1b[21;2~", KEY_FN | ']'},
    {"\x1b[1;5P", KEY_FN | 0x5E},
    {"\x1b[21;5~", KEY_FN | 0x67},
    {"\x1b[1;3Q", KEY_FN | 0x69},
    {"\x1b[23~", KEY_FN | 0x85},
    {"\x1b[24;2~", KEY_FN | 0x88},
    {"\x1b[Z", KEY_FN | KEY_CTRL | 'O'}, // Shift+Tab
    // VT220 and the Linux console
    {"\x1b[1~", KEY_FN | 'G'},
    {"\x1b[4~", KEY_FN | 'O'},
    {"\x1b[11~", KEY_FN | 0x3B},
    {"\x1b[14~", KEY_FN | 0x3E},
    {"\x1b[25~", KEY_FN | 'V'},
    {"\x1b[29~", KEY_FN | 'Y'},
    {"\x1b[34~", KEY_FN | ']'},
    {"\x1b[[A", KEY_FN | 0x3B},
    {"\x1b[[E", KEY_FN | 0x3F},
    // rxvt
    {"\x1b[7~", KEY_FN | 'G'},
    {"\x1b[8~", KEY_FN | 'O'},
    {"\x1bOd", KEY_FN | 's'},
    {"\x1bOc", KEY_FN | 't'},
    {"\x1b[a", KEY_FN | 'H'},
    {"\x1b[5^", KEY_FN | 0x84},
    {"\x1b[6^", KEY_FN | 'v'},
    {"\x1b[7^", KEY_FN | 'w'},
    {"\x1b[11^", KEY_FN | 0x5E},
    {"\x1b[2$", KEY_FN | 'R'},
    {"\x1b[28$", KEY_FN | 'X'},
    // older xterm: the modifier as the only parameter of SS3
    {"\x1bO5D", KEY_FN | 's'},
    {"\x1bO2P", KEY_FN | 'T'},
};

TEST(ScreenKeyDecode, KnownSequencesGiveTheirKeyAndLength) {
    for (const KeyCase &c : keycases) {
        KeyDecode d = decode(c.bytes);
        EXPECT_EQ(d.status, KEYDEC_MATCH) << c.bytes + 1;
        EXPECT_EQ(d.key, c.key) << c.bytes + 1;
        EXPECT_EQ(d.used, static_cast<int>(std::strlen(c.bytes))) << c.bytes + 1;
    }
}

TEST(ScreenKeyDecode, TrailingBytesAreNotUsed) {
    KeyDecode d = decode("\x1b[1;5Dxyz");
    EXPECT_EQ(d.status, KEYDEC_MATCH);
    EXPECT_EQ(d.key, KEY_FN | 's');
    EXPECT_EQ(d.used, 6);
}

TEST(ScreenKeyDecode, PrefixesNeedMore) {
    for (const char *s : {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[1;", "\x1b[1;5", "\x1b[[",
                          "\x1b[15", "\x1b[15;2", "\x1bO5"})
        EXPECT_EQ(decode(s).status, KEYDEC_MORE) << s + 1;
}

TEST(ScreenKeyDecode, OtherBytesMatchNothing) {
    for (const char *s : {"a", "\x1bx", "\x1b\x1b", "\x1b[99~", "\x1b[1;5X", "\x1bOZ", "\x1b[[F",
                          "\x1b[1;2;3A", "\x1b[123456~", "\x1b[P", "\x1b[\x01"})
        EXPECT_EQ(decode(s).status, KEYDEC_NONE) << s;
    EXPECT_EQ(keydecode(nullptr, 0).status, KEYDEC_NONE);
}

// Found by the key decoder's fuzz target: leading zeros kept a long parameter under the
// limit, so the whole sequence matched F1 while its first 16 bytes already were none.
TEST(ScreenKeyDecode, AnOverlongSequenceIsNoneWholeAsInParts) {
    const std::string seq = "\x1b[" + std::string(40, '0') + ";P";
    EXPECT_EQ(decode(seq.c_str()).status, KEYDEC_NONE);
    EXPECT_EQ(decode(seq.substr(0, 16).c_str()).status, KEYDEC_NONE);
}

// Every key the test terminal's driver delivers for the scripted bytes.
std::vector<int> keysof(const char *term, const char *bytes) {
    ttselect_test(24, 80, term);
    testkeys(bytes);
    std::vector<int> out;
    try {
        for (;;) out.push_back(terminal.get_key());
    } catch (const TestKeysExhausted &) {
    }
    return out;
}

TEST(ScreenKeyInput, AnsiDriverDecodesSequencesAndPassesOtherBytes) {
    struct Case {
        const char *bytes;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"\x1b[A", {KEY_FN | 'H'}},
        {"a\x1b[1;5Cb", {'a', KEY_FN | 't', 'b'}},
        {"\x1bx", {27, 'x'}},                           // Alt+x: the meta prefix and x
        {"\x1b", {27}},                                 // ESC alone, after the delay
        {"\x1b[", {27, '['}},                           // a sequence cut short
        {"\x1b[99~", {27, '[', '9', '9', '~'}},         // unknown: byte by byte
        {"\x1b\x1b[A", {27, KEY_FN | 'H'}},             // meta and a special key
        {"\xc3\xa9\x80\xff", {0xC3, 0xA9, 0x80, 0xFF}}, // 8-bit bytes are characters
        {"\r\x03\x7f", {13, 3, 127}},
    };
    for (const Case &c : cases) EXPECT_EQ(keysof(nullptr, c.bytes), c.keys) << c.bytes;
}

TEST(ScreenKeyInput, ScriptedKeyCodesPassThrough) {
    ttselect_test(24, 80);
    testkey(KEY_FN | 'S');
    testkeys("\x1b");
    testkey(KEY_FN | 'H');
    EXPECT_EQ(terminal.get_key(), KEY_FN | 'S');
    EXPECT_EQ(terminal.get_key(), 27); // a key code ends a sequence like a pause
    EXPECT_EQ(terminal.get_key(), KEY_FN | 'H');
}

TEST(ScreenKeyInput, HeldBytesArePending) {
    ttselect_test(24, 80);
    testkeys("\x1bq");
    EXPECT_FALSE(ttpending()); // scripted keys are not typeahead unless asked
    EXPECT_EQ(terminal.get_key(), 27);
    EXPECT_TRUE(ttpending()); // the driver holds the q
    EXPECT_EQ(terminal.get_key(), 'q');
    EXPECT_FALSE(ttpending());
    testtypeahead(true);
    testkeys("z");
    EXPECT_TRUE(ttpending());
}

TEST(ScreenKeyInput, Vt52DriverReadsTopBitBytesAsSpecialKeys) {
    EXPECT_EQ(keysof("vt52", "a\x81\xc1\x9f\xff\x1b[A"),
              (std::vector<int>{'a', KEY_FN | KEY_CTRL | 'A', KEY_FN | 'A', KEY_FN | KEY_CTRL | '_',
                                KEY_FN | 0x7F, 27, '[', 'A'}));
}

int resizedrows = 0, resizedcols = 0;
void recordresize(int rows, int cols) {
    resizedrows = rows;
    resizedcols = cols;
}

TEST(ScreenKeyInput, ResizeIsReportedAtTheNextKeyWait) {
    ttselect_test(24, 80);
    resize_hook = recordresize;
    testresize(30, 100);
    testkeys("k");
    EXPECT_EQ(terminal.get_key(), 'k');
    EXPECT_EQ(resizedrows, 30);
    EXPECT_EQ(resizedcols, 100);
    resize_hook = nullptr;
}

} // namespace
