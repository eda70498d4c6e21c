// The echo line: messages and their formatting, replies with line editing and
// command-name completion, yes-or-no questions, and the message queue.
#include "kernel_env.h"

#include <string>
#include <vector>

namespace {

// eread with a prompt without arguments.
int readwith(const char *prompt, char *buf, int nbuf, int flag, ...) {
    va_list ap;
    va_start(ap, flag);
    int s = eread(prompt, buf, nbuf, flag, ap);
    va_end(ap);
    return s;
}

TEST(Eprintf, FormatsDecimalOctalTextAndPercent) {
    kenv::start();
    eprintf("%d|%o|%s|%%|%x|%d", 42, 8, "text", 0);
    EXPECT_EQ(kenv::echoline(), "42|10|text|%|x|0");
    EXPECT_EQ(epresf, TRUE);
    eprintf("bell %s", "\a.");
    EXPECT_EQ(kenv::echoline(), "bell ^G.");
    eerase();
    EXPECT_EQ(kenv::echoline(), "");
    EXPECT_EQ(epresf, FALSE);
}

TEST(Eprintf, StopsAtTheRightEdge) {
    kenv::start(24, 20);
    eprintf("%s", "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(kenv::echoline(), "abcdefghijklmnopqrst");
    EXPECT_EQ(ttcol, 20);
    // A control character at the edge shows its caret only.
    eprintf("%s", "abcdefghijklmnopqrs\x01");
    EXPECT_EQ(kenv::echoline(), "abcdefghijklmnopqrs^");
}

struct ReplyCase {
    const char *typed; // key names
    int nbuf;
    int result;
    const char *reply;
    const char *echo; // the echo line afterwards
};

const ReplyCase replycases[] = {
    {"abc RET", 64, TRUE, "abc", "Name: abc"},
    {"RET", 64, FALSE, "", "Name:"},
    {"ab DEL c RET", 64, TRUE, "ac", "Name: ac"},
    {"ab BS BS BS x RET", 64, TRUE, "x", "Name: x"},
    {"abc C-u xy RET", 64, TRUE, "xy", "Name: xy"},
    {"a C-a DEL RET", 64, TRUE, "a", "Name: a"}, // ^A took two columns
    {"a C-a RET", 64, TRUE, "a\x01", "Name: a^A"},
    {"abcdef RET", 4, TRUE, "abc", "Name: abc"},         // cut silently
    {"a SPC b RET", 64, TRUE, "a b", "Name: a b"},       // Space is text without completion
    {"a <Up> <Left> b RET", 64, TRUE, "ab", "Name: ab"}, // special keys are not text
    {"\xe9 RET", 64, TRUE, "\xe9", "Name: \xe9"},
    // Bytes in the range of the special-key codes are text, but never echoed raw: the
    // continuation bytes stay in the reply, and a raw 0x81 is not the Up key that
    // follows it.
    {"\xe2\x82\xac RET", 64, TRUE, "\xe2\x82\xac", "Name: \xe2<82>\xac"},
    {"\x81 <Up> RET", 64, TRUE, "\x81", "Name: <81>"},
    {"ab C-g", 64, ABORT, "", "Name: ab^G"},
};

TEST(Eread, EditsTheReply) {
    for (const ReplyCase &t : replycases) {
        kenv::start();
        kenv::io.type(kenv::keys(t.typed));
        char buf[64] = "junk";
        int s = readwith("Name: ", buf, t.nbuf, EREAD_NEW | EREAD_CR);
        EXPECT_EQ(s, t.result) << t.typed;
        if (s != ABORT) {
            EXPECT_EQ(std::string(buf), t.reply) << t.typed;
        }
        EXPECT_EQ(kenv::echoline(), t.echo) << t.typed;
        EXPECT_FALSE(kenv::io.exhausted) << t.typed;
    }
}

TEST(Eread, RuboutBeyondTheRightEdgeErasesOnlyWhatWasShown) {
    kenv::start(24, 20);
    kenv::io.type("abcdefghijklmnopqrst");
    kenv::io.type(std::string(8, '\x7f') + "\r");
    char buf[64];
    EXPECT_EQ(readwith("Name: ", buf, 64, EREAD_NEW), TRUE);
    EXPECT_EQ(std::string(buf), "abcdefghijkl");
    EXPECT_EQ(kenv::echoline(), "Name: abcdefghijkl");
    EXPECT_EQ(ttcol, 18);
}

TEST(Eread, PromptAndReplyShownAgainAfterAResize) {
    // The terminal is resized while the reply is typed: the screen is repainted for
    // the new size, and the prompt and the reply go on on the new echo line, not at dot.
    kenv::start();
    kenv::io.type("ab");
    kenv::io.resize(30, 100);
    kenv::io.type("\x7f"
                  "c\r");
    char buf[64];
    EXPECT_EQ(readwith("Name %s: ", buf, 64, EREAD_NEW, "x"), TRUE);
    EXPECT_EQ(nrow, 30);
    EXPECT_EQ(std::string(buf), "ac");
    EXPECT_EQ(kenv::echoline(), "Name x: ac");
    EXPECT_EQ(ttrow, 29);
    EXPECT_EQ(ttcol, 10);
}

TEST(Eread, CancelBeepsAndAbandonsRecording) {
    kenv::start();
    kbdmip = kbdm + 5;
    kenv::io.type("x\a");
    char buf[64];
    EXPECT_EQ(readwith("Name: ", buf, 64, EREAD_NEW), ABORT);
    EXPECT_EQ(kbdmip, nullptr);
    EXPECT_EQ(kbdm[0], KEY_CTLX | ')');
    EXPECT_NE(kenv::io.output.find('\a', kenv::io.output.find("x^G")), std::string::npos);
}

TEST(Eread, CarriageReturnOnlyWhenAsked) {
    kenv::start();
    kenv::io.type("ab\r");
    char buf[64];
    readwith("P: ", buf, 64, EREAD_NEW | EREAD_CR);
    EXPECT_EQ(kenv::io.take().back(), '\r');
    EXPECT_EQ(ttcol, 0);
    kenv::io.type("ab\r");
    readwith("P: ", buf, 64, EREAD_NEW);
    EXPECT_EQ(kenv::io.take().find('\r'), std::string::npos);
}

TEST(Eread, ContinuesAPromptOnTheEchoLine) {
    kenv::start();
    eprintf("first");
    kenv::io.type("x\r");
    char buf[64];
    readwith("Then: ", buf, 64, 0);
    EXPECT_EQ(kenv::echoline(), "first Then: x");
    kenv::io.type("y\r");
    readwith("New: ", buf, 64, EREAD_NEW);
    EXPECT_EQ(kenv::echoline(), "New: y");
    // The cursor elsewhere: a new prompt line.
    ttmove(3, 0);
    kenv::io.type("z\r");
    readwith("Else: ", buf, 64, 0);
    EXPECT_EQ(kenv::echoline(), "Else: z");
}

struct CompleteCase {
    const char *typed;
    int result;
    const char *reply;
};

const CompleteCase completecases[] = {
    {"ext SPC", TRUE, "extended-command"}, // the only name with that beginning
    {"exe SPC", TRUE, "execute-macro"},
    {"ex SPC RET", TRUE, "ex"},       // two names share only "ex"
    {"forw- SPC RET", TRUE, "forw-"}, // several names share only that
    {"forw- SPC c SPC", TRUE, "forw-char"},
    {"back-d SPC RET", TRUE, "back-del-"}, // back-del-char and back-del-word
    {"back-d SPC w SPC", TRUE, "back-del-word"},
    {"zz SPC SPC RET", TRUE, "zz"}, // no name: Space does nothing
    {"SPC RET", FALSE, ""},         // every name: nothing shared
    {"quit SPC", TRUE, "quit"},
    {"display-bi SPC", TRUE, "display-bindings"},
    {"display-b SPC RET", TRUE, "display-b"}, // display-bindings and display-buffers
};

TEST(Eread, CompletesCommandNames) {
    for (const CompleteCase &t : completecases) {
        kenv::start();
        kenv::io.type(kenv::keys(t.typed));
        char buf[64];
        int s = readwith(": ", buf, 64, EREAD_NEW | EREAD_COMPLETE);
        EXPECT_EQ(s, t.result) << t.typed;
        EXPECT_EQ(std::string(buf), t.reply) << t.typed;
        std::string echo = std::string(": ") + t.reply;
        EXPECT_EQ(kenv::echoline(), echo.substr(0, echo.find_last_not_of(' ') + 1)) << t.typed;
        EXPECT_FALSE(kenv::io.exhausted) << t.typed;
        EXPECT_EQ(kenv::io.inpos, kenv::io.input.size()) << t.typed;
    }
}

TEST(Eread, CompletionStopsAtTheAreaSize) {
    kenv::start();
    kenv::io.type(kenv::keys("ext SPC"));
    char buf[8];
    EXPECT_EQ(readwith(": ", buf, 8, EREAD_NEW | EREAD_COMPLETE), TRUE);
    EXPECT_EQ(std::string(buf), "extende");
}

TEST(Eread, TakesTheReplyFromAPlayingMacro) {
    kenv::start();
    const int codes[] = {'a', 'b', 'c', 0, 'd', 0, 0x429};
    std::copy(std::begin(codes), std::end(codes), kbdm);
    kbdmop = kbdm;
    char buf[3];
    EXPECT_EQ(readwith("P: ", buf, 3, EREAD_NEW), TRUE);
    EXPECT_EQ(std::string(buf), "ab");
    EXPECT_EQ(kbdmop, kbdm + 4);
    char big[64];
    EXPECT_EQ(readwith("P: ", big, 64, EREAD_NEW), TRUE);
    EXPECT_EQ(std::string(big), "d");
    EXPECT_EQ(kenv::io.output, "") << "nothing is shown during playback";
    kbdmop = nullptr;
}

TEST(Eread, AMacroEndingBeforeAReplyAbortsThePrompt) {
    kenv::start();
    // A question asked in playback that was not asked while recording: the replies
    // left run out at the end of the macro, which then stays to be played.
    const int codes[] = {'m', 0, 0x429};
    std::copy(std::begin(codes), std::end(codes), kbdm);
    kbdmop = kbdm;
    EXPECT_EQ(eyesno("Discard changes"), ABORT);
    EXPECT_EQ(kbdmop, kbdm + 2);
    kbdmop = nullptr;
}

TEST(Eyesno, AnswersAndAsksAgain) {
    const std::pair<const char *, int> cases[] = {
        {"y RET", TRUE},     {"Yes RET", TRUE},          {"n RET", FALSE}, {"No RET", FALSE},
        {"RET y RET", TRUE}, {"maybe RET n RET", FALSE}, {"C-g", ABORT},   {"x RET C-g", ABORT},
    };
    for (const auto &[typed, result] : cases) {
        kenv::start();
        kenv::io.type(kenv::keys(typed));
        EXPECT_EQ(eyesno("Quit"), result) << typed;
        EXPECT_EQ(kenv::echoline().rfind("Quit [y/n]? ", 0), 0u) << typed;
        EXPECT_FALSE(kenv::io.exhausted) << typed;
    }
}

TEST(MessageQueue, RefusesWhatDoesNotFit) {
    kenv::start();
    EXPECT_EQ(writemsg(std::string(510, 'm').c_str()), TRUE);
    EXPECT_EQ(nmsg, 511);
    EXPECT_EQ(newmsgf, TRUE);
    EXPECT_EQ(writemsg(""), TRUE); // 0 + 511 + 1 fits exactly
    EXPECT_EQ(nmsg, NMSG);
    EXPECT_EQ(writemsg("x"), FALSE);
    EXPECT_EQ(nmsg, NMSG);
}

// The messages readmsg showed, in order: each is written after a cursor address to
// the echo line and ends with an erase (a beep before an erase is no message).
std::vector<std::string> shown() {
    std::vector<std::string> out;
    const std::string home = "\x1b[24;1H";
    const std::string &b = kenv::io.output;
    for (size_t p = b.find(home); p != std::string::npos; p = b.find(home, p + 1)) {
        size_t e = b.find("\x1b[K", p);
        std::string text = b.substr(p + home.size(), e - p - home.size());
        if (!text.empty() && text != "\a") out.push_back(text);
    }
    return out;
}

struct PageCase {
    const char *keys;
    int result;
    std::vector<std::string> shown;
    int left; // bytes left in the queue
};

const PageCase pagecases[] = {
    {"SPC SPC SPC", TRUE, {"one", "two", "three"}, 0},
    {"RET C-n RET", TRUE, {"one", "two", "three"}, 0},
    {"C-c", TRUE, {"one"}, 10},
    {"SPC C-c", TRUE, {"one", "two"}, 6},
    {"SPC C-p SPC BS BS SPC SPC SPC",
     TRUE,
     {"one", "two", "one", "two", "one", "one", "two", "three"},
     0},
    {"x y SPC SPC SPC", TRUE, {"one", "two", "three"}, 0},
    {"SPC C-g", ABORT, {"one", "two"}, 14},
};

TEST(MessageQueue, PagesThroughTheMessages) {
    for (const PageCase &t : pagecases) {
        kenv::start();
        writemsg("one");
        writemsg("two");
        writemsg("three");
        kenv::io.type(kenv::keys(t.keys));
        EXPECT_EQ(readmsg(FALSE, 1, KEY_INTERNAL), t.result) << t.keys;
        EXPECT_EQ(shown(), t.shown) << t.keys;
        EXPECT_EQ(nmsg, t.left) << t.keys;
        EXPECT_EQ(newmsgf, FALSE);
        EXPECT_EQ(kenv::echoline(), "") << t.keys;
        EXPECT_FALSE(kenv::io.exhausted) << t.keys;
    }
    // C-C kept the messages not yet shown.
    kenv::start();
    writemsg("one");
    writemsg("two");
    writemsg("three");
    kenv::io.type(kenv::keys("C-c"));
    readmsg(FALSE, 1, KEY_INTERNAL);
    EXPECT_EQ(std::string(msg, static_cast<size_t>(nmsg)), "two\nthree\n");
}

TEST(MessageQueue, EmptyQueueReturnsAtOnce) {
    kenv::start();
    EXPECT_EQ(readmsg(FALSE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(kenv::io.output, "");
}

TEST(MessageQueue, VersionIsQueuedAndShown) {
    kenv::start();
    EXPECT_EQ(showversion(TRUE, 1, KEY_INTERNAL), TRUE);
    EXPECT_EQ(std::string(msg, static_cast<size_t>(nmsg)),
              std::string(version[0]) + "\n" + version[1] + "\n");
    EXPECT_STREQ(version[0], "Morvane version 30");
    nmsg = 0;
    kenv::io.take();
    kenv::run("C-M-v SPC SPC");
    EXPECT_EQ(shown(), (std::vector<std::string>{version[0], version[1]}));
    EXPECT_EQ(nmsg, 0);
    // A full queue refuses the version.
    writemsg(std::string(505, 'm').c_str());
    EXPECT_EQ(showversion(TRUE, 1, KEY_INTERNAL), FALSE);
}

} // namespace
