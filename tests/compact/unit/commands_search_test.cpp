// Searches, incremental search and query replace: the case-blind byte match, the
// scans in both directions, the prompted searches, incremental search key by key
// with its backtracking, and query replace with its answers and case rule.
#include "kernel_env.h"

#include "commands/commands.h"

#include <algorithm>
#include <string>

namespace {

// Sets the shared pattern (it may hold NULs).
void setpattern(const std::string &p) {
    // copy adds no ending NUL, so one is stored by hand after npat bytes. npat is what counts as
    // the length, which lets the pattern contain NULs. The text may have at most NPAT - 1 bytes.
    p.copy(pat, p.size());
    npat = static_cast<int>(p.size());
    pat[npat] = '\0';
}

// Built from npat rather than up to the first NUL, so that patterns with NULs compare in full.
std::string pattern() {
    return std::string(pat, static_cast<size_t>(npat));
}

// A fresh editor showing `text`, with the old pattern and no last search; the echo
// line starts blank.
void fresh(const std::string &text, const std::string &oldpat = "") {
    // The order matters: the editor is started before the search state and the text are set, and
    // the first screen update is drawn and its output thrown away last. Whatever is in the output
    // afterwards, bells included, comes from the command under test.
    kenv::start();
    setpattern(oldpat);
    srch_lastdir = STEP_NONE;
    kenv::settext(text);
    update();
    kenv::io.take();
}

// Bells rung since the output was last taken.
int beeps() {
    return static_cast<int>(std::count(kenv::io.output.begin(), kenv::io.output.end(), '\a'));
}

// Runs cmd as the command loop would, with the keys typed; checks they were all read.
int runcommand(Command cmd, const std::string &keys, int f = FALSE, int n = 1) {
    // All keys are queued before the command runs. If it stops reading too early, the keys left
    // over make the check below fail, so a table's result and its key string must fit together
    // exactly.
    kenv::io.type(kenv::keys(keys));
    const int s = kenv::runcmd(cmd, f, n);
    kenv::expectallread();
    return s;
}

// Upper and lower case lie 0x20 apart, but so do pairs that are not letters and must stay
// different: '[' and '{', '@' and '`', and in Latin-1 0xD7 and 0xF7, the multiplication and
// division signs. 0xDF and 0xFF are both letters but not the two cases of one.
TEST(Search, CharacterMatchFoldsLowerCaseLettersOnly) {
    const struct {
        int a, b;
        bool match;
    } cases[] = {
        {'a', 'A', true},   {'A', 'a', true},        {'q', 'q', true},    {'a', 'b', false},
        {'[', '{', false},  {'@', '`', false},       {'1', '1', true},    {0, 0, true},
        {0xE9, 0xC9, true}, {0xC9, 0xE9, true},      {0xF7, 0xD7, false}, {0xFF, 0xDF, false},
        {'\n', '\n', true}, {'a' - 0x20, 'A', true},
    };
    for (const auto &c : cases) EXPECT_EQ(eq(c.a, c.b), c.match) << c.a << " " << c.b;
}

// A forward scan leaves dot after the match, a backward one at its start. This lets a repeated
// scan move on, and for backward scans it means that the whole match must lie before dot: with
// "on|e" nothing is found. The buffer's last line end is special going forward: "c\n" does not
// match there, yet a lone newline does.
TEST(Search, ScansInBothDirections) {
    const struct {
        const char *what;
        int (*scan)();
        std::string pattern, before, after;
        int result;
    } cases[] = {
        {"a match may begin at dot", forwsrch, "one", "|one two one\n", "one| two one\n", TRUE},
        {"the next match", forwsrch, "one", "o|ne two one\n", "one two one|\n", TRUE},
        {"upper and mixed case", forwsrch, "hello", "|x HeLLo\n", "x HeLLo|\n", TRUE},
        {"an upper-case pattern", forwsrch, "WORLD", "|world\n", "world|\n", TRUE},
        {"Latin-1 letters", forwsrch, "\xC9t\xC9", "|\xE9T\xE9\n", "\xE9T\xE9|\n", TRUE},
        {"across a line end", forwsrch, "c\nd", "ab|c\nde\n", "abc\nd|e\n", TRUE},
        {"a trailing newline", forwsrch, "c\n", "|abc\ndef\n", "abc\n|def\n", TRUE},
        {"the last line end is the end", forwsrch, "c\n", "|abc\n", "|abc\n", FALSE},
        {"a lone newline matches the last line end", forwsrch, "\n", "ab|c\n", "abc\n|", TRUE},
        {"resumes after a failed candidate", forwsrch, "ab", "|aab\n", "aab|\n", TRUE},
        {"a match cut by the end", forwsrch, "abc", "|xab\n", "|xab\n", FALSE},
        {"nothing after dot", forwsrch, "abc", "abc|\n", "abc|\n", FALSE},
        {"no wrap from the end", forwsrch, "a", "abc\n|", "abc\n|", FALSE},
        {"an empty buffer", forwsrch, "a", "|", "|", FALSE},
        {"NUL bytes", forwsrch, std::string("\0b", 2), std::string("|a\0b\n", 5),
         std::string("a\0b|\n", 5), TRUE},
        {"a NUL does not match the end", forwsrch, std::string("a\0", 2), "|a\n", "|a\n", FALSE},
        {"back to the match's start", backsrch, "one", "one two one|\n", "one two |one\n", TRUE},
        {"the previous match", backsrch, "one", "one two o|ne\n", "|one two one\n", TRUE},
        {"the match must end by dot", backsrch, "one", "on|e\n", "on|e\n", FALSE},
        {"backward case-blind", backsrch, "hello", "HELLO|\n", "|HELLO\n", TRUE},
        {"backward across a line end", backsrch, "c\nd", "abc\nde|f\n", "ab|c\ndef\n", TRUE},
        {"the end of the buffer follows a line end", backsrch, "c\n", "abc\n|", "ab|c\n", TRUE},
        {"the start is passed", backsrch, "abc", "ab|c\n", "ab|c\n", FALSE},
        {"backward NUL", backsrch, std::string("\0", 1), std::string("a\0b|\n", 5),
         std::string("a|\0b\n", 5), TRUE},
        {"an empty pattern finds nothing", forwsrch, "", "|abc\n", "|abc\n", FALSE},
        {"nor backward", backsrch, "", "abc|\n", "abc|\n", FALSE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.before, c.pattern);
        // Cleared so that WIN_MOVE can only come from the scan. It must be set exactly when
        // something was found; a failed scan leaves both dot and the flag alone.
        curwp->flags = 0;
        EXPECT_EQ(c.scan(), c.result);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ((curwp->flags & WIN_MOVE) != 0, c.result == TRUE);
    }
}

// Two pieces of state follow different rules. The pattern is replaced as soon as a reply is
// entered, even if the search then fails, but not when the question is cancelled. The direction
// for search-again is recorded only by a successful search, so "not found" keeps the earlier one.
TEST(Search, PromptedSearches) {
    const struct {
        const char *what;
        Command cmd;
        std::string oldpat;
        int lastdir; // before
        std::string before, keys, after;
        int result;
        std::string echo;
        int lastdirafter;
        std::string patafter;
    } cases[] = {
        {"forw-search", forwsearch, "", STEP_NONE, "|one two two\n", "t w o RET", "one two| two\n",
         TRUE, "Search []: two", STEP_FORWARD, "two"},
        {"an empty reply repeats the pattern", forwsearch, "two", STEP_NONE, "one two| two\n",
         "RET", "one two two|\n", TRUE, "Search [two]:", STEP_FORWARD, "two"},
        {"an empty reply without a pattern", forwsearch, "", STEP_BACKWARD, "|one\n", "RET",
         "|one\n", FALSE, "Search []:", STEP_BACKWARD, ""},
        {"a reply replaces the pattern", forwsearch, "old", STEP_NONE, "|one two\n", "T W RET",
         "one tw|o\n", TRUE, "Search [old]: TW", STEP_FORWARD, "TW"},
        {"not found", forwsearch, "", STEP_BACKWARD, "|one\n", "x RET", "|one\n", FALSE,
         "Not found", STEP_BACKWARD, "x"},
        {"cancelled", forwsearch, "two", STEP_NONE, "|one two\n", "t C-g", "|one two\n", ABORT,
         "Search [two]: t^G", STEP_NONE, "two"},
        {"back-search", backsearch, "x", STEP_NONE, "one two two|\n", "t w o RET", "one two |two\n",
         TRUE, "Reverse search [x]: two", STEP_BACKWARD, "two"},
        {"back-search not found", backsearch, "", STEP_FORWARD, "one|\n", "x RET", "one|\n", FALSE,
         "Not found", STEP_FORWARD, "x"},
        {"search-again forward", searchagain, "two", STEP_FORWARD, "one two| two\n", "",
         "one two two|\n", TRUE, "", STEP_FORWARD, "two"},
        {"search-again backward", searchagain, "two", STEP_BACKWARD, "one two |two\n", "",
         "one |two two\n", TRUE, "", STEP_BACKWARD, "two"},
        {"search-again not found", searchagain, "two", STEP_FORWARD, "one two two|\n", "",
         "one two two|\n", FALSE, "Not found", STEP_FORWARD, "two"},
        {"search-again before any search", searchagain, "two", STEP_NONE, "|one two\n", "",
         "|one two\n", FALSE, "No last search", STEP_NONE, "two"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.before, c.oldpat);
        // Must come after fresh(), which sets the direction back to STEP_NONE.
        srch_lastdir = c.lastdir;
        EXPECT_EQ(runcommand(c.cmd, c.keys), c.result);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ(kenv::echoline(), c.echo);
        EXPECT_EQ(srch_lastdir, c.lastdirafter);
        EXPECT_EQ(pattern(), c.patafter);
    }
}

TEST(Search, ThroughTheKeyMap) {
    fresh("|one two\nthree two\n");
    kenv::run("M-s t w o RET");
    EXPECT_EQ(kenv::text(), "one two|\nthree two\n");
    // No direction is given here: search-again takes it from the forward search before it, and
    // goes on from the dot which that search left after the first "two".
    kenv::run("M-x s e a r c h - a g a i n RET");
    EXPECT_EQ(kenv::text(), "one two\nthree two|\n");
    kenv::run("M-r o n e RET");
    EXPECT_EQ(kenv::text(), "|one two\nthree two\n");
}

// Incremental search cases: keys typed after the command starts. Cases that end with
// C-] (an unbound control key) end the search without touching dot or the echo line,
// and give that key's result, ABORT.
struct ISearchCase {
    const char *what;
    Command cmd;
    std::string oldpat, before, keys, after, echo;
    // After RET or ESC this is TRUE, after C-G FALSE. A key that ends the search by running its
    // own command passes on that command's result.
    int result;
    int lastdir;
    std::string patafter;
    // Bells rung over the whole search. A search rings when it starts to fail, not for each
    // further key while it is failing.
    int beeps;
};

void runisearch(const ISearchCase *cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ISearchCase &c = cases[i];
        SCOPED_TRACE(c.what);
        fresh(c.before, c.oldpat);
        EXPECT_EQ(runcommand(c.cmd, c.keys), c.result);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ(kenv::echoline(), c.echo);
        EXPECT_EQ(srch_lastdir, c.lastdir);
        EXPECT_EQ(pattern(), c.patafter);
        EXPECT_EQ(beeps(), c.beeps);
    }
}

// The size is deduced from the table, so cases can be added without keeping a count. The loop
// itself is in the other function.
template <size_t N> void runisearch(const ISearchCase (&cases)[N]) {
    runisearch(cases, N);
}

// Every key is a step that DEL can take back. After "a q c" the search fails with one bell at q;
// one DEL leaves "aq" still failing, a second gives "a" and its match again. An old pattern is
// used only if C-S comes before any letter, and letters then extend it; otherwise the first letter
// replaces it. C-G puts dot back where it started but keeps the pattern.
TEST(ISearch, Forward) {
    const std::string t = "|abc abd abc\nxyz\n";
    const ISearchCase cases[] = {
        {"the old pattern in brackets", forwisearch, "xy", t, "C-]", t, "i-search forward [xy]",
         ABORT, STEP_NONE, "xy", 0},
        {"typed letters and the prompt", forwisearch, "", t, "a b C-]", "ab|c abd abc\nxyz\n",
         "i-search forward: ab", ABORT, STEP_NONE, "ab", 0},
        {"a longer pattern moves on", forwisearch, "", t, "a b d RET", "abc abd| abc\nxyz\n",
         "[Done]", TRUE, STEP_FORWARD, "abd", 0},
        {"ESC ends too", forwisearch, "", t, "a b ESC", "ab|c abd abc\nxyz\n", "[Done]", TRUE,
         STEP_FORWARD, "ab", 0},
        {"C-S finds the next", forwisearch, "", t, "a b c C-s RET", "abc abd abc|\nxyz\n", "[Done]",
         TRUE, STEP_FORWARD, "abc", 0},
        {"C-F and C-N as C-S", forwisearch, "", t, "a b C-f C-n C-]", "abc abd ab|c\nxyz\n",
         "i-search forward: ab", ABORT, STEP_NONE, "ab", 0},
        {"C-S past the last match fails, then does nothing", forwisearch, "", t,
         "a b c C-s C-s C-s C-]", "abc abd abc|\nxyz\n", "failing i-search forward: abc", ABORT,
         STEP_NONE, "abc", 1},
        {"C-S first uses the old pattern", forwisearch, "xyz", t, "C-s RET", "abc abd abc\nxyz|\n",
         "[Done]", TRUE, STEP_FORWARD, "xyz", 0},
        {"C-S with the old pattern finds one at dot", forwisearch, "ab", t, "C-s C-]",
         "ab|c abd abc\nxyz\n", "i-search forward: ab", ABORT, STEP_NONE, "ab", 0},
        {"typing then extends the old pattern", forwisearch, "ab", t, "C-s d RET",
         "abc abd| abc\nxyz\n", "[Done]", TRUE, STEP_FORWARD, "abd", 0},
        {"a letter replaces the old pattern", forwisearch, "xyz", t, "a RET", "a|bc abd abc\nxyz\n",
         "[Done]", TRUE, STEP_FORWARD, "a", 0},
        {"DEL goes back to the previous match", forwisearch, "", t, "a b c C-s DEL C-]",
         "abc| abd abc\nxyz\n", "i-search forward: abc", ABORT, STEP_NONE, "abc", 0},
        {"a failing search keeps accepting letters", forwisearch, "", t, "a q c C-]",
         "a|bc abd abc\nxyz\n", "failing i-search forward: aqc", ABORT, STEP_NONE, "aqc", 1},
        {"DEL once keeps it failing", forwisearch, "", t, "a q c DEL C-]", "a|bc abd abc\nxyz\n",
         "failing i-search forward: aq", ABORT, STEP_NONE, "aq", 1},
        {"DEL twice finds the first letter again", forwisearch, "", t, "a q c DEL DEL C-]",
         "a|bc abd abc\nxyz\n", "i-search forward: a", ABORT, STEP_NONE, "a", 1},
        {"DEL back to the start and beyond", forwisearch, "", t, "a b DEL DEL DEL DEL C-]", t,
         "i-search forward:", ABORT, STEP_NONE, "", 0},
        {"C-G returns to the start", forwisearch, "", "ab|c abd abc\n", "a b d C-g",
         "ab|c abd abc\n", "i-search forward: abd", FALSE, STEP_FORWARD, "abd", 1},
        {"a control key ends and runs its command", forwisearch, "", t, "b d C-a",
         "|abc abd abc\nxyz\n", "i-search forward: bd", TRUE, STEP_NONE, "bd", 0},
        {"Tab ends and inserts itself", forwisearch, "", "|ab\n", "a TAB", "a\t|b\n",
         "i-search forward: a", TRUE, STEP_NONE, "a", 0},
        {"a cursor key ends and moves", forwisearch, "", t, "a <Right>", "ab|c abd abc\nxyz\n",
         "i-search forward: a", TRUE, STEP_NONE, "a", 0},
        {"C-J is a newline of the pattern", forwisearch, "", t, "c C-j x RET",
         "abc abd abc\nx|yz\n", "[Done]", TRUE, STEP_FORWARD, "c\nx", 0},
        {"C-Q quotes a control character", forwisearch, "", "|a\tb\n", "C-q TAB b RET", "a\tb|\n",
         "[Done]", TRUE, STEP_FORWARD, "\tb", 0},
        {"C-^ quotes too, also a NUL", forwisearch, "", std::string("|a\0b\n", 5), "C-^ C-@ b C-]",
         std::string("a\0b|\n", 5), "i-search forward: ^@b", ABORT, STEP_NONE,
         std::string("\0b", 2), 0},
        {"DEL takes back a NUL", forwisearch, "", std::string("|a\0b\n", 5), "a C-q C-@ DEL C-]",
         std::string("a|\0b\n", 5), "i-search forward: a", ABORT, STEP_NONE, "a", 0},
        {"C-U and C-X are characters of the pattern", forwisearch, "", "|x\x15y\x18\n",
         "C-u y C-x RET", "x\x15y\x18|\n", "[Done]", TRUE, STEP_FORWARD, "\x15y\x18", 0},
    };
    runisearch(cases);
}

// Turning round finds the same match from its other end. After "a b C-r" dot stands before the
// "ab" of "abd", and C-S moves it just behind those letters. That one C-S takes two DELs to undo.
// C-N and C-P search the other way for one step but leave the prompt and the search's own
// direction as they were.
TEST(ISearch, BackwardAndChangesOfDirection) {
    const std::string t = "abc abd abc\n|xyz\n";
    const ISearchCase cases[] = {
        {"the backward prompt", backisearch, "q", t, "C-]", t, "i-search backward [q]", ABORT,
         STEP_NONE, "q", 0},
        {"letters backward", backisearch, "", t, "a b C-]", "abc abd |abc\nxyz\n",
         "i-search backward: ab", ABORT, STEP_NONE, "ab", 0},
        {"C-R finds the previous", backisearch, "", t, "a b C-r RET", "abc |abd abc\nxyz\n",
         "[Done]", TRUE, STEP_BACKWARD, "ab", 0},
        {"C-B and C-P as C-R", backisearch, "", t, "a b C-b C-p C-]", "|abc abd abc\nxyz\n",
         "i-search backward: ab", ABORT, STEP_NONE, "ab", 0},
        {"C-R past the first fails, then does nothing", backisearch, "", t,
         "a b C-r C-r C-r C-r C-]", "|abc abd abc\nxyz\n", "failing i-search backward: ab", ABORT,
         STEP_NONE, "ab", 1},
        {"C-S turns forward", backisearch, "", t, "a b C-r C-s C-]", "abc ab|d abc\nxyz\n",
         "i-search forward: ab", ABORT, STEP_NONE, "ab", 0},
        {"RET after turning keeps the new direction", backisearch, "", t, "a b C-r C-s RET",
         "abc ab|d abc\nxyz\n", "[Done]", TRUE, STEP_FORWARD, "ab", 0},
        {"DEL takes back the turn", backisearch, "", t, "a b C-r C-s DEL DEL C-]",
         "abc |abd abc\nxyz\n", "i-search backward: ab", ABORT, STEP_NONE, "ab", 0},
        {"C-R turns a forward search", forwisearch, "", "|abc abd abc\n", "a b d C-r RET",
         "abc |abd abc\n", "[Done]", TRUE, STEP_BACKWARD, "abd", 0},
        {"C-N in a backward search looks forward", backisearch, "ab", "abc |abd abc\n", "C-n C-]",
         "abc ab|d abc\n", "i-search backward: ab", ABORT, STEP_NONE, "ab", 0},
        {"failing backward", backisearch, "", t, "q C-]", t, "failing i-search backward: q", ABORT,
         STEP_NONE, "q", 1},
        {"C-G backward", backisearch, "", t, "a C-g", t, "i-search backward: a", FALSE,
         STEP_BACKWARD, "a", 1},
        // A match found the other way does not make a failing search successful again:
        // only C-S and C-R, which turn it, do.
        {"FoundOtherWayKeepsAFailingSearchFailing", backisearch, "", "ab|c q\n", "q C-n C-]",
         "abc q|\n", "failing i-search backward: q", ABORT, STEP_NONE, "q", 1},
        {"FoundOtherWayKeepsAFailingSearchFailing forward", forwisearch, "", "q a|bc\n",
         "q C-p C-]", "|q abc\n", "failing i-search forward: q", ABORT, STEP_NONE, "q", 1},
    };
    runisearch(cases);
}

TEST(ISearch, ThroughTheKeyMap) {
    // Both keys must lead to the same command; the editor is set up anew for each.
    for (const char *k : {"C-s", "C-x s"}) {
        SCOPED_TRACE(k);
        fresh("|one two\n");
        kenv::run(std::string(k) + " t w RET");
        EXPECT_EQ(kenv::text(), "one tw|o\n");
        EXPECT_EQ(srch_lastdir, STEP_FORWARD);
    }
    for (const char *k : {"C-r", "C-x r"}) {
        SCOPED_TRACE(k);
        fresh("one two|\n");
        kenv::run(std::string(k) + " o n RET");
        EXPECT_EQ(kenv::text(), "|one two\n");
        EXPECT_EQ(srch_lastdir, STEP_BACKWARD);
    }
    // search-again goes on from an incremental search.
    kenv::run("M-x s e a r c h - a g a i n RET");
    // Dot is at the start of the buffer after the backward search, and search-again keeps that
    // direction, so nothing is left to find.
    EXPECT_EQ(kenv::echoline(), "Not found");
    fresh("|ab ab ab\n");
    // RET records the direction, which is what lets search-again continue from the first "ab" to
    // the second.
    kenv::run("C-s a b RET M-x s e a r c h - a g a i n RET");
    EXPECT_EQ(kenv::text(), "ab ab| ab\n");
}

TEST(ISearch, TooLongAPatternAborts) {
    fresh("|abc\n");
    // The pattern holds NPAT - 1 characters and an ending NUL, so the last of these keys is the
    // one that no longer fits. It ends the search, while the pattern keeps what did fit. The first
    // "x" already fails, so dot has not moved.
    EXPECT_EQ(runcommand(forwisearch, std::string(NPAT, 'x')), ABORT);
    EXPECT_EQ(kenv::echoline(), "Pattern too long");
    EXPECT_EQ(pattern(), std::string(NPAT - 1, 'x'));
    EXPECT_EQ(pat[NPAT - 1], '\0');
    EXPECT_EQ(kenv::text(), "|abc\n");
    EXPECT_EQ(srch_lastdir, STEP_NONE);
}

TEST(ISearch, StepsBeyondTheRingStillUndo) {
    fresh("|" + std::string(300, 'a') + "\n");
    std::string keys = "a";
    // The letter and 200 repeats find one "a" each, leaving dot at 201, and ten DELs take back one
    // match each: 201 - 10 = 191. More steps are made than the search remembers, but the latest
    // ones must still be undone correctly.
    for (int i = 0; i < 200; ++i) keys += " C-s";
    for (int i = 0; i < 10; ++i) keys += " DEL";
    EXPECT_EQ(runcommand(forwisearch, keys + " RET"), TRUE);
    EXPECT_EQ(curwp->dot_offset, 191);
}

TEST(ISearch, FindAgainHelper) {
    // Forward: back by the pattern's length, then forward, so a match at dot's end is
    // found again; where none is, dot stays.
    fresh("xab ab|\n", "ab");
    EXPECT_EQ(is_find(STEP_FORWARD), TRUE);
    EXPECT_EQ(kenv::text(), "xab ab|\n");
    fresh("ab|c\n", "abc");
    // Only two characters lie before dot although the pattern has three, so stepping back stops at
    // the start of the buffer and the search runs from there. This is the situation of a pattern
    // that has just grown by a letter: the match already begun is found in full.
    EXPECT_EQ(is_find(STEP_NEXT), TRUE);
    EXPECT_EQ(kenv::text(), "abc|\n");
    fresh("a|b\n", "abc");
    // The step back was already made when the search failed, so it has to be undone for dot to
    // stay after the "a".
    EXPECT_EQ(is_find(STEP_NEXT), FALSE);
    EXPECT_EQ(kenv::text(), "a|b\n");
    fresh("xa|b\n", "ab");
    // The mirror image: forward by the pattern's length, then a backward search. A plain backward
    // scan from this dot would find nothing, as the match does not end before it.
    EXPECT_EQ(is_find(STEP_PREV), TRUE);
    EXPECT_EQ(kenv::text(), "x|ab\n");
    fresh("a|b\n", "zz");
    EXPECT_EQ(is_find(STEP_BACKWARD), FALSE);
    EXPECT_EQ(kenv::text(), "a|b\n");
    fresh("a|b\n", "");
    // An empty pattern fails quietly, with neither message nor bell.
    EXPECT_EQ(is_find(STEP_FORWARD), FALSE);
    EXPECT_EQ(beeps(), 0);
    fresh("a|b\n", "a");
    // STEP_BEGIN is not a direction to search in. Such a call is answered with a message and a
    // bell and leaves dot where it was.
    EXPECT_EQ(is_find(STEP_BEGIN), FALSE);
    EXPECT_EQ(kenv::echoline(), "bad call to is_find");
    EXPECT_EQ(beeps(), 1);
    EXPECT_EQ(kenv::text(), "a|b\n");
}

// The match is the plen characters before dot, a line end counting as one. Its first two
// characters decide the case: a lower first leaves the replacement as typed, a capital first
// raises the replacement's first letter, and two capitals raise all of it. So "Foo" gives "Bar",
// "FOO" gives "BAR", and with "1st" the first letter is the s. A one-character match has no second
// character to look at, and an argument turns the rule off.
TEST(QueryReplace, CaseOfTheReplacement) {
    const struct {
        const char *what;
        std::string before;
        int plen;
        std::string rep;
        int f;
        std::string after;
    } cases[] = {
        {"lower case: as typed", "xfoo| y\n", 3, "bar", FALSE, "xbar| y\n"},
        {"one capital: capitalised", "xFoo| y\n", 3, "bar", FALSE, "xBar| y\n"},
        {"two capitals: upper case", "xFOo| y\n", 3, "bar", FALSE, "xBAR| y\n"},
        {"all capitals", "FOO|\n", 3, "bar", FALSE, "BAR|\n"},
        {"a lower first letter rules", "fOO|\n", 3, "bar", FALSE, "bar|\n"},
        {"an argument: as typed", "FOO|\n", 3, "bar", TRUE, "bar|\n"},
        {"an argument, one capital", "Foo|\n", 3, "bar", TRUE, "bar|\n"},
        {"mixed replacement, lower match", "foo|\n", 3, "bAr", FALSE, "bAr|\n"},
        {"mixed replacement, one capital", "Foo|\n", 3, "bAr", FALSE, "BAr|\n"},
        {"mixed replacement, capitals", "FOO|\n", 3, "bAr", FALSE, "BAR|\n"},
        {"the first letter, after a digit", "Foo|\n", 3, "1st", FALSE, "1St|\n"},
        {"a capital at the line's end", "xF|\n", 1, "bar", FALSE, "xBar|\n"},
        // The character after a one-character match is not part of it.
        {"OneCharacterMatchIsOnlyCapitalised", "xA|B\n", 1, "bar", FALSE, "xBar|B\n"},
        {"the second character on the next line", "F\nO|o\n", 3, "bar", FALSE, "Bar|o\n"},
        {"Latin-1 capitals", "\xC9T\xC9|\n", 3, "\xE9t\xE9", FALSE, "\xC9T\xC9|\n"},
        {"Latin-1 capital first", "\xC9t\xE9|\n", 3, "\xE9t\xE9", FALSE, "\xC9t\xE9|\n"},
        {"shorter replacement", "a12345|b\n", 5, "xy", FALSE, "axy|b\n"},
        {"longer replacement", "a12|b\n", 2, "wxyz", FALSE, "awxyz|b\n"},
        {"empty replacement", "a12|b\n", 2, "", FALSE, "a|b\n"},
        {"a newline for a character splits", "x-|y\n", 1, "\n", FALSE, "x\n|y\n"},
        {"a character for a line end joins", "ab\n|cd\n", 2, "X", FALSE, "aX|cd\n"},
        {"a newline over a line end", "ab\nc|d\n", 3, "1\n2", FALSE, "a1\n2|d\n"},
        {"surplus with a line end goes", "ab\nc|d\n", 3, "X", FALSE, "aX|d\n"},
        {"spaces make room before a newline", "ab|c\n", 1, "1\n2", FALSE, "a1\n2|c\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.before);
        // Cleared so that WIN_HARD, checked below, is known to come from this replacement.
        curwp->flags = 0;
        EXPECT_EQ(lreplace(c.plen, c.rep.c_str(), c.f), TRUE);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_NE(curbp->flags & BUF_CHANGED, 0);
        EXPECT_NE(curwp->flags & WIN_HARD, 0);
    }
}

// Replacing starts at dot and goes to the end of the buffer without wrapping, then dot returns to
// where it began. The result is TRUE once both strings are given, even after C-G or without a
// single replacement; what was already replaced stays. ABORT comes only from cancelling one of the
// two questions, and FALSE from having no pattern at all.
TEST(QueryReplace, Answers) {
    const std::string t = "|foo Foo FOO foo\n";
    const char *help = "<SP>[,] replace, [.] rep-end, [n] don't, [!] repl rest [C-G] quit";
    const struct {
        const char *what;
        std::string before, keys;
        int f;
        std::string after, echo;
        bool helped;
        int result;
    } cases[] = {
        {"! replaces the rest", t, "f o o RET b a r RET !", FALSE, "|bar Bar BAR bar\n",
         "[4 replacements done]", false, TRUE},
        {"with an argument, as typed", t, "f o o RET b a r RET !", TRUE, "|bar bar bar bar\n",
         "[4 replacements done]", false, TRUE},
        {"space, n, comma, dot", t, "f o o RET b a r RET SPC n , .", FALSE, "|bar Foo BAR bar\n",
         "[3 replacements done]", false, TRUE},
        {"dot replaces one and stops", t, "f o o RET b a r RET .", FALSE, "|bar Foo FOO foo\n",
         "[1 replacement done]", false, TRUE},
        {"n to every match", t, "f o o RET b a r RET n n n n", FALSE, t, "[No replacements done]",
         false, TRUE},
        {"C-G stops", t, "f o o RET b a r RET SPC SPC C-g", FALSE, "|bar Bar FOO foo\n",
         "[2 replacements done]", false, TRUE},
        {"other keys explain and ask again", t, "f o o RET b a r RET y SPC !", FALSE,
         "|bar Bar BAR bar\n", "[4 replacements done]", true, TRUE},
        {"n then ! replaces the rest", t, "f o o RET b a r RET n !", FALSE, "|foo Bar BAR bar\n",
         "[3 replacements done]", false, TRUE},
        {"from dot on; dot returns", "foo f|oo foo\n", "f o o RET x RET !", FALSE, "foo f|oo x\n",
         "[1 replacement done]", false, TRUE},
        {"across lines, the start line kept", "a|b foo\nfoo\n",
         "f o o RET a b c d e f g h i j k l m n o p q r s t u v w x y z RET !", FALSE,
         "a|b abcdefghijklmnopqrstuvwxyz\nabcdefghijklmnopqrstuvwxyz\n", "[2 replacements done]",
         false, TRUE},
        {"a newline replacement splits the start line", "x|-y-z\n", "- RET C-j RET !", FALSE,
         "x|\ny\nz\n", "[2 replacements done]", false, TRUE},
        {"the last line end is replaced once", "|a\nb\n", "C-j RET - RET SPC SPC", FALSE, "|a-b-\n",
         "[2 replacements done]", false, TRUE},
        {"and ! stops there", "|a\nb\n", "C-j RET - RET !", FALSE, "|a-b-\n",
         "[2 replacements done]", false, TRUE},
        {"nor found again when deleted", "|a\nb\n", "C-j RET RET !", FALSE, "|ab\n",
         "[2 replacements done]", false, TRUE},
        {"an empty replacement deletes", t, "f o o SPC RET RET !", FALSE, "|foo\n",
         "[3 replacements done]", false, TRUE},
        {"no match", t, "x y RET z RET", FALSE, t, "[No replacements done]", false, TRUE},
        {"no pattern", t, "RET", FALSE, t, "Old string []:", false, FALSE},
        {"cancelled at the pattern", t, "f C-g", FALSE, t, "Old string []: f^G", false, ABORT},
        {"cancelled at the replacement", t, "f o o RET b C-g", FALSE, t, "New string: b^G", false,
         ABORT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fresh(c.before);
        // The argument flag alone decides about the case rule: with it, all four matches become
        // "bar" in the way it was typed.
        EXPECT_EQ(runcommand(queryrepl, c.keys, c.f, c.f ? 4 : 1), c.result);
        EXPECT_EQ(kenv::text(), c.after);
        EXPECT_EQ(kenv::echoline(), c.echo);
        // The help text must appear for a key that is no valid answer and stay away in every other
        // case, so it is searched for in both directions.
        EXPECT_EQ(kenv::io.output.find(help) != std::string::npos, c.helped);
    }
}

TEST(QueryReplace, ShowsWhatItReplacesAndKeepsThePattern) {
    fresh("|one\n", "old");
    // An empty first answer keeps the old pattern, as in a plain search. It does not occur in this
    // text, so no further question is asked and no key is left over.
    EXPECT_EQ(runcommand(queryrepl, "RET n e w RET"), TRUE);
    EXPECT_NE(kenv::io.output.find("Old string [old]: "), std::string::npos);
    EXPECT_NE(kenv::io.output.find("Query Replace:  [old] -> [new]"), std::string::npos);
    EXPECT_EQ(kenv::echoline(), "[No replacements done]");
    // The pattern stays for the next search.
    kenv::settext("|one\n");
    EXPECT_EQ(runcommand(queryrepl, "o n e RET 1 RET SPC"), TRUE);
    EXPECT_EQ(pattern(), "one");
    kenv::settext("one one|\n");
    // The direction is set by hand; what is under test is that search-again uses "one", the string
    // that was replaced, and not the replacement.
    srch_lastdir = STEP_BACKWARD;
    EXPECT_EQ(runcommand(searchagain, ""), TRUE);
    EXPECT_EQ(kenv::text(), "one |one\n");
}

TEST(QueryReplace, ThroughTheKeyMap) {
    fresh("|one two one\n");
    // Two answers are enough for two matches: with no third the command ends by itself, and dot is
    // back at the start.
    kenv::run("M-% o n e RET 1 RET SPC SPC");
    EXPECT_EQ(kenv::text(), "|1 two 1\n");
    EXPECT_EQ(kenv::echoline(), "[2 replacements done]");
}

} // namespace
