// Key names in the full editor's key-name text form, turned into the bytes an xterm
// sends for those keys.
#include "session_impl.h"

namespace e2e {

namespace {

// The PC key letters after "FN" and the sequences a terminal sends for those keys.
struct FnKey {
    char letter;
    const char *bytes;
};
const FnKey fn_keys[] = {
    {'H', "\x1b[A"},    // Up
    {'P', "\x1b[B"},    // Down
    {'M', "\x1b[C"},    // Right
    {'K', "\x1b[D"},    // Left
    {'G', "\x1b[H"},    // Home
    {'O', "\x1b[F"},    // End
    {'I', "\x1b[5~"},   // PgUp
    {'Q', "\x1b[6~"},   // PgDn
    {'R', "\x1b[2~"},   // Insert
    {'S', "\x1b[3~"},   // Delete
    {'s', "\x1b[1;5D"}, // Ctrl+Left
    {'t', "\x1b[1;5C"}, // Ctrl+Right
    {'v', "\x1b[6;5~"}, // Ctrl+PgDn
    {';', "\x1bOP"},    // F1
    {'<', "\x1bOQ"},    // F2
    {'=', "\x1bOR"},    // F3
    {'>', "\x1bOS"},    // F4
    {'?', "\x1b[15~"},  // F5
    {'@', "\x1b[17~"},  // F6
    {'A', "\x1b[18~"},  // F7
    {'B', "\x1b[19~"},  // F8
    {'C', "\x1b[20~"},  // F9
    {'D', "\x1b[21~"},  // F10
};

// Whole names that stand for one byte.
struct Word {
    const char *name;
    char byte;
};
const Word words[] = {
    {"SPC", ' '},    {"TAB", '\t'},   {"RET", '\r'}, {"LFD", '\n'},
    {"ESC", '\x1b'}, {"DEL", '\x7f'}, {"BS", '\b'},
};

// The control character written "^c", or -1 when "^c" is not a control form.
int control(char c) {
    if (c == '?') return 0x7f;
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c >= '@' && c <= '_') return c - '@';
    return -1;
}

// The bytes of one name: a word, or a control, meta or FN prefix followed by the rest
// of the name, or literal text.
std::string name_bytes(std::string_view name) {
    for (const Word &w : words)
        if (name == w.name) return std::string(1, w.byte);
    if (name.size() > 2 && name.substr(0, 2) == "M-") return "\x1b" + name_bytes(name.substr(2));
    if (name.size() >= 3 && name.substr(0, 2) == "FN")
        for (const FnKey &k : fn_keys)
            if (name[2] == k.letter) return k.bytes + name_bytes(name.substr(3));
    if (name.size() >= 2 && name[0] == '^' && control(name[1]) >= 0)
        return std::string(1, static_cast<char>(control(name[1]))) + name_bytes(name.substr(2));
    return std::string(name);
}

// The byte strings a terminal sends for space-separated key names, one per name.
std::vector<std::string> key_bytes(std::string_view names) {
    std::vector<std::string> keys;
    size_t i = 0;
    while (i < names.size()) {
        if (names[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = names.find(' ', i);
        if (end == std::string_view::npos) end = names.size();
        keys.push_back(name_bytes(names.substr(i, end - i)));
        i = end;
    }
    return keys;
}

} // namespace

// Each name goes out with its own write, as a terminal sends one key at a time.
void Session::keys(std::string_view names) {
    for (const std::string &k : key_bytes(names)) send(k);
}

} // namespace e2e
