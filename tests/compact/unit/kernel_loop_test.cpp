// The command loop: the argument prefix, dispatch with the command flags, and
// keyboard macros (recording with arguments and replies, playback, the store limit).
#include "kernel_env.h"

#include <climits>
#include <string>
#include <vector>

namespace {

// A probe command bound to F2, a key free by default: records each call and answers
// with `result`.
constexpr int PROBE = KEY_F1 + 1;
// One recorded run of the probe: its three arguments and the lastflag it saw. Equality covers all
// four, so comparing whole vectors checks number, order and flags of the calls at once.
struct Call {
    int f, n, k, lastflag;
    bool operator==(const Call &o) const {
        return f == o.f && n == o.n && k == o.k && lastflag == o.lastflag;
    }
};
// Shared by probe and the tests, because a command is a plain function and gets nothing but f, n
// and k. Both outlive a test, so startprobe resets them.
std::vector<Call> calls;
int result = TRUE;

// Sets CF_KILL in thisflag, so the next command dispatched finds it in lastflag. That makes the
// passing of flags from one command to the next visible.
int probe(int f, int n, int k) {
    calls.push_back({f, n, k, lastflag});
    thisflag |= CF_KILL;
    return result;
}

void startprobe() {
    kenv::start();
    keyadd(PROBE, probe, "probe");
    calls.clear();
    result = TRUE;
}

struct ArgCase {
    const char *keys;
    int f;
    int n;
};

// The first C-u gives 4, and each further one multiplies by 4 until a digit starts a new number.
// Fifteen give 4^15 = 2^30; the sixteenth reaches 2^32, which wraps to 0. Ten nines are 9999999999
// - 2 * 2^32 = 1410065407. Negating INT_MIN wraps back to INT_MIN.
const ArgCase argcases[] = {
    {"<F2>", FALSE, 1},
    {"C-u <F2>", TRUE, 4},
    {"C-u C-u <F2>", TRUE, 16},
    {"C-u C-u C-u <F2>", TRUE, 64},
    {"C-u 1 2 <F2>", TRUE, 12},
    {"C-u - 3 <F2>", TRUE, -3},
    {"C-u - <F2>", TRUE, 0},
    {"C-u 0 <F2>", TRUE, 0},
    {"C-u C-u 5 <F2>", TRUE, 5}, // digits replace the power of four
    {"C-u 0 0 7 <F2>", TRUE, 7},
    // 32-bit arithmetic wraps instead of overflowing
    {"C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u <F2>", TRUE, 1 << 30},
    {"C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u C-u <F2>", TRUE, 0},
    {"C-u 9 9 9 9 9 9 9 9 9 9 <F2>", TRUE, 1410065407},
    {"C-u 2 1 4 7 4 8 3 6 4 7 <F2>", TRUE, INT_MAX},
    {"C-u 2 1 4 7 4 8 3 6 4 8 <F2>", TRUE, INT_MIN},
    {"C-u - 2 1 4 7 4 8 3 6 4 8 <F2>", TRUE, INT_MIN},
};

TEST(ArgumentPrefix, Arithmetic) {
    for (const ArgCase &t : argcases) {
        startprobe();
        kenv::run(t.keys);
        // An assertion rather than an expectation, since calls[0] below needs a recorded call.
        ASSERT_EQ(calls.size(), 1u) << t.keys;
        EXPECT_EQ(calls[0].f, t.f) << t.keys;
        EXPECT_EQ(calls[0].n, t.n) << t.keys;
        EXPECT_EQ(calls[0].k, PROBE) << t.keys;
    }
}

TEST(ArgumentPrefix, CuAfterDigitsIsAnUnboundCommand) {
    startprobe();
    // Once a digit is typed, the next C-u ends the argument and is dispatched as a key of its own.
    // It is unbound and uses up the 5, so the probe runs with the defaults FALSE and 1.
    kenv::run("C-u 5 C-u <F2>");
    EXPECT_EQ(calls, (std::vector<Call>{{FALSE, 1, PROBE, 0}}));
    EXPECT_EQ(kenv::text(), "|");
}

TEST(ArgumentPrefix, MovesByLines) {
    // From line 20 of 40 numbered lines.
    const std::pair<const char *, int> cases[] = {
        {"C-u C-u C-n", 36},
        {"C-u 1 2 C-n", 32},
        {"C-u - 3 C-n", 17},
        {"C-u - C-n", 20},
    };
    // Each line holds its own index, so the text under dot tells where the motion ended: 20 + 16 =
    // 36, 20 + 12 = 32, 20 - 3 = 17. A lone minus counts as 0 and stays on 20.
    for (const auto &[keys, line] : cases) {
        kenv::start();
        std::string t;
        for (int i = 0; i < 40; ++i) t += (i == 20 ? "|" : "") + std::to_string(i) + "\n";
        kenv::settext(t);
        kenv::run(keys);
        std::string at(curwp->dot_line->text(), static_cast<size_t>(llength(curwp->dot_line)));
        EXPECT_EQ(at, std::to_string(line)) << keys;
    }
}

TEST(Execute, UnboundKeysDoNothingAndFlagsPass) {
    startprobe();
    // Stale flags that the unbound key must clear: execute moves thisflag to lastflag even when it
    // finds no command, so 0 is left. The first probe call therefore records 0 and the second
    // CF_KILL.
    lastflag = CF_KILL | CF_LINEMOVE;
    EXPECT_EQ(execute(KEY_CTRL | 'U', FALSE, 1), ABORT);
    EXPECT_EQ(lastflag, 0);
    EXPECT_EQ(kenv::io.output, "") << "an unbound key makes no sound";
    EXPECT_EQ(execute(PROBE, TRUE, 3), TRUE);
    EXPECT_EQ(lastflag, CF_KILL);
    EXPECT_EQ(execute(PROBE, FALSE, 1), TRUE);
    EXPECT_EQ(calls, (std::vector<Call>{{TRUE, 3, PROBE, 0}, {FALSE, 1, PROBE, CF_KILL}}));
    result = ABORT;
    EXPECT_EQ(execute(PROBE, FALSE, 1), ABORT);
}

TEST(CommandLoop, AMessageStaysUntilTheNextKey) {
    kenv::start();
    eprintf("hello");
    EXPECT_EQ(kenv::echoline(), "hello");
    kenv::run("x");
    EXPECT_EQ(kenv::echoline(), "");
    EXPECT_EQ(epresf, FALSE);
    EXPECT_EQ(kenv::text(), "x|\n");
}

// The macro store up to and including the end-macro code.
std::vector<int> store() {
    std::vector<int> v;
    // The bound NKBDM ends the scan even when the store holds no end-macro code.
    for (int i = 0; i < NKBDM; ++i) {
        v.push_back(kbdm[i]);
        if (kbdm[i] == (KEY_CTLX | ')')) break;
    }
    return v;
}

TEST(Macro, RecordsArgumentsAndPlaysThemAsOneCommand) {
    startprobe();
    kenv::run("C-x ( C-u 3 <F2> a C-x )");
    // 0x155 is KEY_CTRL | 'U' and 0x429 is KEY_CTLX | ')'. An argument is stored as the C-u code
    // and its final value, not as the digits typed, and the C-x ( that starts the recording is not
    // stored.
    EXPECT_EQ(store(), (std::vector<int>{0x155, 3, PROBE, 'a', 0x429}));
    EXPECT_EQ(kbdmip, nullptr);
    calls.clear();
    kenv::run("C-x e");
    EXPECT_EQ(calls, (std::vector<Call>{{TRUE, 3, PROBE, 0}}));
    // One "a" was inserted while recording, the other by the playback.
    EXPECT_EQ(kenv::text(), "aa|\n");
    EXPECT_EQ(kbdmop, nullptr);
}

TEST(Macro, RepeatsUntilACommandFails) {
    startprobe();
    kenv::run("C-x ( <F2> C-x )");
    const std::pair<const char *, size_t> cases[] = {
        {"C-x e", 1},
        {"C-u 5 C-x e", 5},
        {"C-u 0 C-x e", 0},
        {"C-u - 2 C-x e", 0},
    };
    for (const auto &[keys, count] : cases) {
        calls.clear();
        kenv::run(keys);
        EXPECT_EQ(calls.size(), count) << keys;
    }
    calls.clear();
    // The probe now fails, so the first of the five rounds ends the playback: one call, and kbdmop
    // is null again.
    result = FALSE;
    kenv::io.type(kenv::keys(""));
    EXPECT_EQ(ctlxe(TRUE, 5, KEY_INTERNAL), FALSE);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(kbdmop, nullptr);
}

TEST(Macro, NotNowWhileRecordingOrPlaying) {
    kenv::start();
    kenv::run("C-x (");
    EXPECT_EQ(kenv::echoline(), "[Start macro]");
    // The direct call gives the test the status of the command, which must refuse because a
    // recording is already running.
    EXPECT_EQ(ctlxlp(FALSE, 1, KEY_INTERNAL), FALSE);
    EXPECT_EQ(kenv::echoline(), "Not now");
    EXPECT_EQ(ctlxe(FALSE, 1, KEY_INTERNAL), FALSE);
    kenv::run("C-x )");
    EXPECT_EQ(kenv::echoline(), "[End macro]");
    EXPECT_EQ(ctlxrp(FALSE, 1, KEY_INTERNAL), FALSE);
    EXPECT_EQ(kenv::echoline(), "Not now");
    // A macro that starts another while it plays stops there.
    kbdm[0] = KEY_CTLX | '(';
    // Playback reads up to the end code, so a macro written by hand needs it too.
    kbdm[1] = KEY_CTLX | ')';
    EXPECT_EQ(ctlxe(FALSE, 1, KEY_INTERNAL), FALSE);
    EXPECT_EQ(kenv::echoline(), "Not now");
    EXPECT_EQ(kbdmip, nullptr);
}

TEST(Macro, AbortWhileRecordingLeavesAnEmptyMacro) {
    startprobe();
    kenv::run("C-x ( <F2> <F2> C-g");
    EXPECT_EQ(kbdmip, nullptr);
    EXPECT_EQ(store(), (std::vector<int>{0x429}));
    EXPECT_NE(kenv::io.output.find('\a'), std::string::npos);
    calls.clear();
    // An empty macro is still a valid one: it plays nothing and succeeds.
    EXPECT_EQ(ctlxe(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_TRUE(calls.empty());
}

TEST(Macro, StoreLimitAbandonsTheRecording) {
    // 251 codes are recorded; the next key is discarded with a beep and recording ends.
    kenv::start();
    std::string keys = "C-x (";
    for (int i = 0; i < 260; ++i) keys += " a";
    kenv::run(keys);
    EXPECT_EQ(kbdmip, nullptr);
    EXPECT_EQ(store(), (std::vector<int>{0x429}));
    // The 252nd "a" is the one discarded. The 8 after it are typed normally, as recording is over:
    // 251 + 8 = 259.
    EXPECT_EQ(kenv::text(), std::string(259, 'a') + "|\n");
    EXPECT_NE(kenv::io.output.find('\a'), std::string::npos);
    // End-macro is still taken at the limit.
    kenv::start();
    keys = "C-x (";
    for (int i = 0; i < 251; ++i) keys += " a";
    kenv::run(keys + " C-x )");
    std::vector<int> expect(251, 'a');
    expect.push_back(0x429);
    EXPECT_EQ(store(), expect);
}

TEST(Macro, RecordsRepliesAndPlaysThemBack) {
    kenv::start();
    kenv::settext("|abcdef\n");
    kenv::run("C-x ( M-x forw-c SPC C-x )");
    // The store holds the completed name and a closing 0, not the keys typed, so playback does not
    // depend on completion.
    std::vector<int> expect = {KEY_META | 'X'};
    for (char c : std::string("forw-char")) expect.push_back(c);
    expect.push_back(0);
    expect.push_back(0x429);
    EXPECT_EQ(store(), expect);
    EXPECT_EQ(kenv::text(), "a|bcdef\n");
    kenv::io.take();
    kenv::run("C-u 3 C-x e");
    EXPECT_EQ(kenv::text(), "abcd|ef\n");
    EXPECT_EQ(kenv::echoline(), "") << "a prompt shows nothing during playback";
}

TEST(Macro, AReplyTooLongForTheStoreAbandonsTheRecording) {
    kenv::start();
    kenv::settext("|abcdef\n");
    std::string keys = "C-x (";
    // 245 codes and the one for M-x leave room for 5 of the 251, but the reply needs 10: nine
    // letters and the closing 0. C-a at the start of a line moves nothing, so a forw-char that ran
    // would show in dot.
    for (int i = 0; i < 245; ++i) keys += " C-a";
    kenv::run(keys + " M-x forw-char RET");
    EXPECT_EQ(kbdmip, nullptr);
    EXPECT_EQ(store(), (std::vector<int>{0x429}));
    EXPECT_EQ(kenv::text(), "|abcdef\n") << "the command of the refused reply does not run";
}

} // namespace
