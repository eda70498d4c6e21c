// Keys: the special-key decoder, the key reader of the terminal layer, getkey's
// prefixes and the printable key names.
#include "kernel_env.h"

#include <string>

namespace {

struct DecodeCase {
    const char *bytes;
    int result; // bytes used, KD_MORE or KD_NOMATCH
    int key;    // the key when bytes were used
};

// One line per sequence: xterm, VT220, rxvt and the Linux console.
const DecodeCase decodecases[] = {
    // xterm, normal and application cursor keys
    {"\x1b[A", 3, KEY_UP},
    {"\x1b[B", 3, KEY_DOWN},
    {"\x1b[C", 3, KEY_RIGHT},
    {"\x1b[D", 3, KEY_LEFT},
    {"\x1b[H", 3, KEY_HOME},
    {"\x1b[F", 3, KEY_END},
    {"\x1bOA", 3, KEY_UP},
    {"\x1bOD", 3, KEY_LEFT},
    {"\x1bOH", 3, KEY_HOME},
    {"\x1bOF", 3, KEY_END},
    {"\x1b[200~", 6, KEY_PASTE}, // the start and end of a bracketed paste
    {"\x1b[201~", 6, KEY_PASTEEND},
    {"\x1b[2~", 4, KEY_INSERT},
    {"\x1b[3~", 4, KEY_DELETE},
    {"\x1b[5~", 4, KEY_PGUP},
    {"\x1b[6~", 4, KEY_PGDN},
    {"\x1bOP", 3, KEY_F1},
    {"\x1bOS", 3, KEY_F1 + 3},
    {"\x1b[15~", 5, KEY_F1 + 4},
    {"\x1b[17~", 5, KEY_F1 + 5},
    {"\x1b[21~", 5, KEY_F1 + 9},
    {"\x1b[24~", 5, KEY_F1 + 11},
    // xterm modifier parameter: 2 Shift (ignored), 3 Alt, 5 Ctrl, 7 Ctrl+Alt
    {"\x1b[1;5D", 6, KEY_CTRL | KEY_LEFT},
    {"\x1b[1;5C", 6, KEY_CTRL | KEY_RIGHT},
    {"\x1b[1;3A", 6, KEY_META | KEY_UP},
    {"\x1b[1;2B", 6, KEY_DOWN},
    {"\x1b[1;7H", 6, KEY_CTRL | KEY_META | KEY_HOME},
    {"\x1b[1;5F", 6, KEY_CTRL | KEY_END},
    {"\x1b[3;5~", 6, KEY_CTRL | KEY_DELETE},
    {"\x1b[5;3~", 6, KEY_META | KEY_PGUP},
    {"\x1b[1;5P", 6, KEY_CTRL | KEY_F1},
    {"\x1b[15;2~", 7, KEY_F1 + 4},
    {"\x1bO5P", 4, KEY_CTRL | KEY_F1},
    // VT220 editing and function keys
    {"\x1b[1~", 4, KEY_HOME},
    {"\x1b[4~", 4, KEY_END},
    {"\x1b[11~", 5, KEY_F1},
    {"\x1b[14~", 5, KEY_F1 + 3},
    // rxvt
    {"\x1b[7~", 4, KEY_HOME},
    {"\x1b[8~", 4, KEY_END},
    {"\x1bOd", 3, KEY_CTRL | KEY_LEFT},
    {"\x1bOc", 3, KEY_CTRL | KEY_RIGHT},
    {"\x1b[a", 3, KEY_UP},
    {"\x1b[5^", 4, KEY_CTRL | KEY_PGUP},
    {"\x1b[7^", 4, KEY_CTRL | KEY_HOME},
    {"\x1b[3$", 4, KEY_DELETE},
    {"\x1b[2@", 4, KEY_CTRL | KEY_INSERT},
    // Linux console
    {"\x1b[[A", 4, KEY_F1},
    {"\x1b[[E", 4, KEY_F1 + 4},
    // only the sequence is used from a longer buffer
    {"\x1b[Axy", 3, KEY_UP},
    // proper prefixes
    {"\x1b", KD_MORE, 0},
    {"\x1b[", KD_MORE, 0},
    {"\x1bO", KD_MORE, 0},
    {"\x1b[1", KD_MORE, 0},
    {"\x1b[1;", KD_MORE, 0},
    {"\x1b[1;5", KD_MORE, 0},
    {"\x1b[15", KD_MORE, 0},
    {"\x1b[[", KD_MORE, 0},
    {"\x1bO5", KD_MORE, 0},
    // not special keys
    {"x", KD_NOMATCH, 0},
    {"\x1bx", KD_NOMATCH, 0},
    {"\x1b\x1b", KD_NOMATCH, 0},
    {"\x1b[I", KD_NOMATCH, 0},
    {"\x1b[Z", KD_NOMATCH, 0},
    {"\x1b[<0;1;1M", KD_NOMATCH, 0},
    {"\x1b[9~", KD_NOMATCH, 0},
    {"\x1b[2;5A", KD_NOMATCH, 0},
    {"\x1b[1A", KD_NOMATCH, 0},
    {"\x1b[1;99A", KD_NOMATCH, 0},
    {"\x1b[1;2;3A", KD_NOMATCH, 0},
    {"\x1b[123456~", KD_NOMATCH, 0},
    {"\x1b[[Z", KD_NOMATCH, 0},
    {"\x1bOx", KD_NOMATCH, 0},
    {"\x1bO5d", KD_NOMATCH, 0},
};

TEST(KeyDecode, KnowsTheSequencesOfCommonTerminals) {
    for (const DecodeCase &t : decodecases) {
        std::string b = t.bytes;
        int k = -7;
        int r = keydecode(reinterpret_cast<const unsigned char *>(b.data()),
                          static_cast<int>(b.size()), &k);
        EXPECT_EQ(r, t.result) << testing::PrintToString(b);
        if (t.result > 0) {
            EXPECT_EQ(k, t.key) << testing::PrintToString(b);
        }
    }
}

// getkey: one complete key code per row, the script used up exactly.
const std::pair<std::string, int> prefixcases[] = {
    {"a", 'a'},
    {"~", '~'},
    {std::string(1, '\0'), 0x140}, // C-@
    {"\x01", 0x141},               // C-A
    {"\x7f", 0x7F},                // DEL is its own code
    {"\xe9", 0xE9},                // Latin-1 byte
    {"\x18\x06", 0x546},           // C-X C-F
    {"\x18"
     "f",
     0x446}, // C-X f is C-X F
    {"\x18"
     "F",
     0x446},
    {"\x18)", 0x429}, // C-X )
    {"\x1bx", 0x258}, // ESC x is M-X
    {"\x1bX", 0x258},
    {"\x1b\x16", 0x356}, // ESC C-V
    {"\x1b\x08", 0x348}, // ESC C-H
    {"\x1b\x7f", 0x27F}, // ESC DEL
    {"\x1b\xe9", 0x2C9}, // Latin-1 lower case is upper-cased
    {"\x1e"
     "a",
     0x141}, // C-^ a is C-A
    {"\x1ex"
     "f",
     0x446}, // C-^ x is the C-X prefix
    {"\x1c"
     "a",
     0x341},            // C-\ a is C-M-A
    {"\x1b[A", KEY_UP}, // special keys
    {"\x1b[1;5D", KEY_CTRL | KEY_LEFT},
    {"\x1b\x1b[A", KEY_META | KEY_UP}, // ESC before a special key
    {"\x18\x1b[6~", KEY_CTLX | KEY_PGDN},
    {"\x1b[", KEY_META | '['}, // no more bytes came: ESC then [
    {"\x85"
     "a",
     'a'}, // raw 0x80..0x9F are not keys
};

TEST(Getkey, PrefixesAndSpecialKeys) {
    for (const auto &[bytes, code] : prefixcases) {
        kenv::start();
        kenv::io.type(bytes);
        EXPECT_EQ(getkey(), code) << testing::PrintToString(bytes);
        EXPECT_EQ(kenv::io.inpos, bytes.size()) << testing::PrintToString(bytes);
        EXPECT_FALSE(kenv::io.exhausted);
    }
}

TEST(Getkey, UnknownSequencesArriveByteByByte) {
    kenv::start();
    kenv::io.type("\x1b[Ix\x1bOx");
    std::vector<int> got;
    for (int i = 0; i < 7; ++i) got.push_back(ttgetc());
    EXPECT_EQ(got, (std::vector<int>{0x1b, '[', 'I', 'x', 0x1b, 'O', 'x'}));
}

TEST(Getkey, Vt52DeliversEveryByteAsItComes) {
    kenv::start(24, 80, &vt52driver);
    kenv::io.type("\x85\x1b[A");
    EXPECT_EQ(getkey(), 0x85);
    EXPECT_EQ(getkey(), KEY_META | '[');
    EXPECT_EQ(getkey(), 'A');
    char name[NKNAME];
    keyname(name, 0x85);
    EXPECT_STREQ(name, "85");
}

TEST(Getkey, OutputIsFlushedInOneWriteBeforeWaiting) {
    kenv::start();
    ttputs("abc");
    ttmove(3, 4);
    int writes = kenv::io.writes;
    kenv::io.type("q");
    EXPECT_EQ(ttgetc(), 'q');
    EXPECT_EQ(kenv::io.writes, writes + 1);
    EXPECT_EQ(kenv::io.take(), "abc\x1b[4;5H");
}

const std::pair<int, const char *> namecases[] = {
    {0x546, "C-X C-F"},
    {0x446, "C-X F"},
    {0x258, "M-X"},
    {0x356, "C-M-V"},
    {0x348, "M-Backspace"},
    {0x27F, "M-Rubout"},
    {0x149, "Tab"},
    {0x14D, "Return"},
    {0x148, "Backspace"},
    {0x20, "Space"},
    {0x220, "M-Space"},
    {0x7F, "Rubout"},
    {0x140, "C-@"},
    {0x141, "C-A"},
    {0x429, "C-X )"},
    {0x558, "C-X C-X"},
    {'a', "a"},
    {0xE9, "\xe9"},
    {0xFF, "FF"},
    {0x80, "80"},
    {0x9F, "9F"},
    {KEY_UP, "Up"},
    {KEY_DELETE, "Delete"},
    {KEY_F1 + 11, "F12"},
    {KEY_CTRL | KEY_LEFT, "C-Left"},
    {KEY_CTRL | KEY_META | KEY_LEFT, "C-M-Left"},
    {KEY_CTLX | KEY_PGDN, "C-X PgDn"},
    {KEY_CTLX | KEY_META | KEY_CTRL | 'H', "C-X M-Backspace"},
    {KEY_CTLX | KEY_META | KEY_CTRL | 0xFF, "C-X C-M-FF"},
};

TEST(Keyname, NamesEveryKindOfKey) {
    kenv::start();
    for (const auto &[code, name] : namecases) {
        char buf[NKNAME];
        keyname(buf, code);
        EXPECT_STREQ(buf, name) << std::hex << code;
    }
}

} // namespace
