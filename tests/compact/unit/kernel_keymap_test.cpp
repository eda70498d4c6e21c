// The symbol table and the key map: the default bindings, the extra ones, the
// printable keys, the terminal's special keys, and the commands that show and change
// bindings.
#include "kernel_env.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Every binding of the default map on the ansi terminal except the printable keys,
// in ascending key code order, as "key name=command name".
const std::vector<std::string> defaultmap = {
    "Rubout=back-del-char",
    "Up=back-line",
    "Down=forw-line",
    "Right=forw-char",
    "Left=back-char",
    "Home=goto-bol",
    "End=goto-eol",
    "PgUp=back-page",
    "PgDn=forw-page",
    "Delete=forw-del-char",
    "F1=display-bindings",
    "C-@=set-mark",
    "C-A=goto-bol",
    "C-B=back-char",
    "C-C=spawn-cli",
    "C-D=forw-del-char",
    "C-E=goto-eol",
    "C-F=forw-char",
    "C-G=abort",
    "Backspace=back-del-char",
    "Tab=ins-self",
    "C-J=ins-nl-and-indent",
    "C-K=kill-line",
    "C-L=refresh",
    "Return=ins-nl",
    "C-N=forw-line",
    "C-O=ins-nl-and-backup",
    "C-P=back-line",
    "C-Q=quote",
    "C-R=back-i-search",
    "C-S=forw-i-search",
    "C-T=twiddle",
    "C-V=forw-page",
    "C-W=kill-region",
    "C-Y=yank",
    "C-Z=zint-exit",
    "C-_=undo",
    "C-Right=forw-word",
    "C-Left=back-word",
    "C-Home=goto-bob",
    "C-End=goto-eob",
    "M-!=reposition-window",
    "M-%=query-replace",
    "M-.=set-mark",
    "M-<=goto-bob",
    "M->=goto-eob",
    "M-B=back-word",
    "M-C=cap-word",
    "M-D=forw-del-word",
    "M-F=forw-word",
    "M-L=lower-word",
    "M-Q=quote",
    "M-R=back-search",
    "M-S=forw-search",
    "M-U=upper-word",
    "M-V=back-page",
    "M-W=copy-region",
    "M-X=extended-command",
    "M-_=redo",
    "M-Rubout=back-del-word",
    "C-M-G=abort",
    "M-Backspace=back-del-word",
    "C-M-R=display-message",
    "C-M-V=display-version",
    "C-X (=start-macro",
    "C-X )=end-macro",
    "C-X 1=only-window",
    "C-X 2=split-window",
    "C-X ==display-position",
    "C-X B=use-buffer",
    "C-X E=execute-macro",
    "C-X G=goto-line",
    "C-X K=kill-buffer",
    "C-X N=forw-window",
    "C-X P=back-window",
    "C-X R=back-i-search",
    "C-X S=forw-i-search",
    "C-X U=undo",
    "C-X Z=enlarge-window",
    "C-X C-B=display-buffers",
    "C-X C-C=quit",
    "C-X C-F=set-file-name",
    "C-X C-G=abort",
    "C-X C-L=lower-region",
    "C-X C-N=down-window",
    "C-X C-O=del-blank-lines",
    "C-X C-P=up-window",
    "C-X C-R=file-read",
    "C-X C-S=file-save",
    "C-X C-U=upper-region",
    "C-X C-V=file-visit",
    "C-X C-W=file-write",
    "C-X C-X=swap-dot-and-mark",
    "C-X C-Z=shrink-window",
};

// The bindings as "key name=command name", skipping the printable keys and the typed
// characters from 0xA0 up.
std::vector<std::string> bindings() {
    std::vector<std::string> out;
    // Walks the map by key code, so the result comes out in ascending code order and a comparison
    // with defaultmap checks order as well as content.
    for (int k = 0; k < NKEYS; ++k) {
        // Rubout (0x7F) and the codes 0x80 to 0x9F pass this filter. So does Tab: its code is
        // 0x149, outside both skipped ranges, which is why "Tab=ins-self" stands in defaultmap
        // although it inserts itself.
        if (binding[k] == nullptr || (k >= 0x20 && k <= 0x7E) || (k >= 0xA0 && k <= 0xFF)) continue;
        char name[NKNAME];
        keyname(name, k);
        // For example, code 0x141 gives "C-A=goto-bol".
        out.push_back(std::string(name) + "=" + binding[k]->name);
    }
    return out;
}

TEST(Keymap, DefaultBindingsExtrasAndTerminalKeys) {
    kenv::start();
    EXPECT_EQ(bindings(), defaultmap);
    EXPECT_EQ(binding[KEY_CTRL | 'U'], nullptr) << "C-U is the argument prefix, not a command";
}

TEST(Keymap, PrintableKeysInsertThemselves) {
    kenv::start();
    const Symbol *self = symlookup("ins-self");
    // Must stop the test here: a null self would compare equal to unbound keys in the loops below
    // and is dereferenced at the end.
    ASSERT_NE(self, nullptr);
    for (int c = 0x20; c <= 0x7E; ++c) EXPECT_EQ(binding[c], self) << c;
    for (int c = 0xA0; c <= 0xFF; ++c) EXPECT_EQ(binding[c], self) << c;
    EXPECT_EQ(self->key_count, 192); // the 95 printable keys, Tab and 0xA0..0xFF
}

TEST(Keymap, KeyCountsFollowTheBindings) {
    kenv::start();
    // The numbers follow from defaultmap: abort has C-G, C-M-G and C-X C-G, back-line has Up and
    // C-P. Commands with 0 have no key and are reached by name. Since special keys count too, the
    // figures hold for the ansi driver that start() takes by default.
    const std::pair<const char *, int> counts[] = {
        {"abort", 3},       {"set-mark", 2},  {"back-del-char", 2},    {"back-del-word", 2},
        {"quote", 2},       {"back-line", 2}, {"goto-bob", 2},         {"help", 0},
        {"bind-to-key", 0}, {"quit", 1},      {"display-bindings", 1},
    };
    for (const auto &[name, count] : counts) {
        const Symbol *sp = symlookup(name);
        ASSERT_NE(sp, nullptr) << name;
        EXPECT_EQ(sp->key_count, count) << name;
    }
}

TEST(Keymap, Vt52HasNoSpecialKeys) {
    kenv::start(24, 80, &vt52driver);
    // On the ansi terminal the cursor keys and their like have their codes in this range.
    for (int c = 0x80; c <= 0x9F; ++c) EXPECT_EQ(binding[c], nullptr) << c;
    std::vector<std::string> expect;
    for (const std::string &b : defaultmap) {
        // The "=" makes each entry match a whole key name. The comparison begins at the start of
        // the binding, so "Right=" does not cover "C-Right=", and the control forms need entries
        // of their own.
        static const char *const special[] = {
            "Up=",   "Down=",   "Right=", "Left=",    "Home=",   "End=",    "PgUp=",
            "PgDn=", "Delete=", "F1=",    "C-Right=", "C-Left=", "C-Home=", "C-End="};
        bool drop = false;
        for (const char *p : special) drop = drop || b.compare(0, std::strlen(p), p) == 0;
        if (!drop) expect.push_back(b);
    }
    // The rest of the map must be unchanged, so the driver takes away the special keys and nothing
    // else.
    EXPECT_EQ(bindings(), expect);
}

TEST(Keymap, SymbolTableLookupAndHash) {
    kenv::start();
    // The character codes add up to 536, and 536 % 31 is 9, the bucket of "abort".
    EXPECT_EQ(symhash("abort"), (97 + 98 + 111 + 114 + 116) % 31);
    EXPECT_EQ(symhash(""), 0);
    // Where char is signed these bytes are -1 and -2. Their sum, -3, stays negative under %, and
    // used as it is would index before the start of the table.
    int h = symhash("\xff\xfe"); // negative sums still land in a bucket
    EXPECT_TRUE(h >= 0 && h < NSYMHASH) << h;
    ASSERT_NE(symlookup("forw-char"), nullptr);
    EXPECT_STREQ(symlookup("forw-char")->name, "forw-char");
    // A lookup needs the exact name: a prefix, another case or a trailing space finds nothing.
    EXPECT_EQ(symlookup("forw-cha"), nullptr);
    EXPECT_EQ(symlookup("Forw-char"), nullptr);
    EXPECT_EQ(symlookup("forw-char "), nullptr);
    // Every symbol sits in the bucket of its name.
    for (int b = 0; b < NSYMHASH; ++b)
        for (const Symbol *sp = symbol[b]; sp != nullptr; sp = sp->next)
            EXPECT_EQ(symhash(sp->name), b);
}

TEST(KeymapDeathTest, DuplicatesEndTheProgram) {
    // In this style each EXPECT_EXIT runs the test program anew for its child process, which
    // repeats the test, start() included, up to that statement.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    kenv::start();
    // C-A already has goto-bol in the default map, so both this call and the keydup after it meet
    // a taken key; the number in the message tells the two apart.
    EXPECT_EXIT(keyadd(KEY_CTRL | 'A', ctrlg, "again"), testing::ExitedWithCode(1),
                "^User abort at 0102\n$");
    EXPECT_EXIT(keydup(KEY_CTRL | 'A', "abort"), testing::ExitedWithCode(1),
                "^User abort at 0103\n$");
    // C-Z is taken as well, yet 0104 is expected and not 0103: the unknown name has to be noticed
    // before the taken key.
    EXPECT_EXIT(keydup(KEY_CTRL | 'Z', "no-such-command"), testing::ExitedWithCode(1),
                "^User abort at 0104\n$");
}

TEST(Help, NamesTheBindingOfAKey) {
    // C-M-h is sent as ESC and 0x08, the code 0x348, whose printable name is M-Backspace.
    const std::pair<const char *, const char *> cases[] = {
        {"C-f", "[C-F is bound to forw-char]"},
        {"C-u", "[C-U is unbound]"},
        {"M-x", "[M-X is bound to extended-command]"},
        {"C-M-h", "[M-Backspace is bound to back-del-word]"},
        {"<Up>", "[Up is bound to back-line]"},
        {"C-x C-c", "[C-X C-C is bound to quit]"},
    };
    for (const auto &[key, message] : cases) {
        // A fresh start for each case, because echoline() replays all bytes recorded since
        // start().
        kenv::start();
        // help is called directly and reads the scripted key itself, so the key is only looked up:
        // C-x C-c does not quit.
        kenv::io.type(kenv::keys(key));
        EXPECT_EQ(help(FALSE, 1, KEY_INTERNAL), TRUE);
        EXPECT_EQ(kenv::echoline(), message);
        EXPECT_EQ(epresf, TRUE);
    }
}

TEST(BindToKey, RebindsForTheRunAndCountsKeys) {
    kenv::start();
    // The final C-z answers the key prompt inside the command, so it is read as a key to bind and
    // zint-exit does not run.
    kenv::run("M-x bind-to-key RET forw-line RET C-z");
    EXPECT_EQ(kenv::echoline(), ": bind-to-key Function: forw-line Key: C-Z");
    ASSERT_NE(binding[KEY_CTRL | 'Z'], nullptr);
    EXPECT_STREQ(binding[KEY_CTRL | 'Z']->name, "forw-line");
    // Down and C-N from the default map, and now C-Z.
    EXPECT_EQ(symlookup("forw-line")->key_count, 3);
    // Taking C-N away from forw-line gives it to twiddle.
    kenv::run("M-x bind-to-key RET twiddle RET C-n");
    EXPECT_STREQ(binding[KEY_CTRL | 'N']->name, "twiddle");
    // Down and C-Z remain; twiddle has C-T and C-N. A rebinding must lower the old command's count
    // as well as raise the new one's.
    EXPECT_EQ(symlookup("forw-line")->key_count, 2);
    EXPECT_EQ(symlookup("twiddle")->key_count, 2);
}

TEST(BindToKey, RefusesUnknownNamesAndMacros) {
    kenv::start();
    // The command is called directly here because kenv::run does not hand back its result.
    kenv::io.type(kenv::keys("no-such RET"));
    EXPECT_EQ(bindtokey(FALSE, 1, KEY_INTERNAL), FALSE);
    EXPECT_EQ(kenv::echoline(), "Unknown function for binding");
    kenv::io.type(kenv::keys("C-g"));
    EXPECT_EQ(bindtokey(FALSE, 1, KEY_INTERNAL), ABORT);
    kbdmip = kbdm;
    // No keys are scripted for this call, so the refusal has to come before any prompt reads
    // input.
    EXPECT_EQ(bindtokey(FALSE, 1, KEY_INTERNAL), FALSE);
    EXPECT_EQ(kenv::echoline(), "Not now");
    kbdmip = nullptr;
}

// The lines of the list buffer.
std::vector<std::string> listlines() {
    std::vector<std::string> out;
    // The lines form a ring closed by the header, which is no line of text itself; an empty list
    // gives an empty vector.
    for (Line *lp = lforw(blistp->header); lp != blistp->header; lp = lforw(lp))
        out.emplace_back(lp->text(), static_cast<size_t>(llength(lp)));
    return out;
}

// A chart line: the key name padded to column 16, then the command name.
std::string chartline(const std::string &binding) {
    // Searches from the end because a key name may contain "=": in "C-X ==display-position" the
    // last one, at index 5, is the separator and leaves the key "C-X =".
    size_t eq = binding.rfind('=');
    std::string key = binding.substr(0, eq);
    // resize would also cut a longer name, but the longest key name in defaultmap, "M-Backspace",
    // has 11 characters.
    key.resize(16, ' ');
    return key + binding.substr(eq + 1);
}

TEST(Wallchart, ListsTheBindingsInKeyOrder) {
    kenv::start();
    kenv::run("M-x display-bindings RET");
    std::vector<std::string> expect;
    // Without an argument the chart leaves out keys bound to ins-self, and Tab is the only one of
    // these in defaultmap.
    for (const std::string &b : defaultmap)
        if (b != "Tab=ins-self") expect.push_back(chartline(b));
    EXPECT_EQ(listlines(), expect);
    // The list is shown in a second window; the current one stays.
    ASSERT_NE(wheadp->next, nullptr);
    EXPECT_EQ(wheadp->buffer, curbp);
    EXPECT_EQ(wheadp->next->buffer, blistp);
    EXPECT_EQ(curwp, wheadp);
    EXPECT_EQ(wheadp->next->top_line, lforw(blistp->header));
}

TEST(Wallchart, WithAnArgumentListsThePrintableKeysToo) {
    kenv::start();
    kenv::run("C-u M-x display-bindings RET");
    std::vector<std::string> lines = listlines();
    // 95 keys from 0x20 to 0x7E and 96 from 0xA0 to 0xFF are added, and Tab is now listed too. The
    // size is asserted because fixed indexes are read below.
    ASSERT_EQ(lines.size(), defaultmap.size() + 95 + 96);
    EXPECT_EQ(lines.front(), chartline("Space=ins-self"));
    EXPECT_EQ(lines[1], chartline("!=ins-self"));
    // In the first stretch a key stands at its code less 0x20: "~" is 0x7E, hence 94, and Rubout,
    // 0x7F, follows at 95.
    EXPECT_EQ(lines[94], chartline("~=ins-self"));
    EXPECT_EQ(lines[95], chartline("Rubout=back-del-char"));
    // A second chart replaces the first in the same window.
    kenv::run("M-x display-bindings RET");
    // One less than defaultmap for Tab: the argument of the first command must not carry over to
    // the second.
    EXPECT_EQ(listlines().size(), defaultmap.size() - 1);
    EXPECT_EQ(wheadp->next->next, nullptr);
}

} // namespace
