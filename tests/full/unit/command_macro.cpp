// The keyboard macro: recording, playing with a count, its limit and its messages.
#include "editor_fixture.h"

#include <string>

namespace {

using KeyboardMacro = EditorTest;

const std::string CX = "\x18";
const std::string ESC = "\x1b";
const std::string BEGIN = CX + "(";
const std::string END = CX + ")";
const std::string PLAY = CX + "e";

TEST_F(KeyboardMacro, RecordsAndPlays) {
    const struct {
        std::string keys;
        std::string text;
    } cases[] = {
        {BEGIN + "ab" + END + PLAY, "abab|"},
        {BEGIN + "ab" + END + ESC + "3" + PLAY, times("ab", 4) + "|"},
        {BEGIN + "ab" + END + ESC + "0" + PLAY, "ab|"},
        {BEGIN + "ab" + END + ESC + "-2" + PLAY, "ab|"},
        // Prefixed keys and arguments inside the macro are replayed as typed.
        {BEGIN + ESC + "2x" + "\x15" + "y" + END + PLAY, times("xxyyyy", 2) + "|"},
        // A new recording replaces the old macro.
        {BEGIN + "a" + END + BEGIN + "b" + END + PLAY, "abb|"},
    };
    for (const auto &c : cases) {
        settext("");
        run(c.keys);
        EXPECT_EQ(text('|'), c.text) << c.keys;
        EXPECT_EQ(kbdstate, KBD_STOP);
    }
}

TEST_F(KeyboardMacro, RecordedEndMacroDoesNothingWhenPlayed) {
    run(BEGIN + "a" + END);
    EXPECT_EQ(kbdstop, 3); // a, ^X, )
    clearoutput();
    run(ESC + "2" + PLAY);
    EXPECT_EQ(text('|'), "aaa|");
    EXPECT_EQ(output().find("Macro not active"), std::string::npos);
    EXPECT_EQ(output().find("[End macro]"), std::string::npos);
}

TEST_F(KeyboardMacro, Messages) {
    const struct {
        std::string keys;
        const char *message;
        int state;
    } cases[] = {
        {BEGIN, "[Start macro]", KBD_RECORD},
        {BEGIN + END, "[End macro]", KBD_STOP},
        {BEGIN + BEGIN, "%Macro already active", KBD_RECORD},
        {BEGIN + PLAY, "%Macro already active", KBD_RECORD},
        {END, "%Macro not active", KBD_STOP},
        {BEGIN + "\x07", "[Aborted]", KBD_STOP},
    };
    for (const auto &c : cases) {
        kbdstate = KBD_STOP;
        clearoutput();
        run(c.keys);
        EXPECT_NE(output().find(c.message), std::string::npos) << c.keys;
        EXPECT_EQ(output().find("%%"), std::string::npos) << c.keys;
        EXPECT_EQ(kbdstate, c.state) << c.keys;
    }
}

// A macro started while one plays (its keys include ^X E) is refused; playing goes on.
TEST_F(KeyboardMacro, ExecuteMacroInsideItselfIsRefused) {
    run(BEGIN + "a" + END);
    kbdm[kbdstop++] = CX[0];
    kbdm[kbdstop++] = 'e';
    kbdm[kbdstop++] = 'b';
    clearoutput();
    run(PLAY);
    EXPECT_EQ(text('|'), "aab|");
    EXPECT_NE(output().find("%Macro already active"), std::string::npos);
}

TEST_F(KeyboardMacro, RecordingStopsWithABeepAfter255Keys) {
    run(BEGIN);
    clearoutput();
    run(times("a", 300));
    EXPECT_EQ(kbdstate, KBD_STOP);
    EXPECT_EQ(kbdstop, KBD_MAXKEYS);
    EXPECT_NE(output().find('\a'), std::string::npos);
    EXPECT_EQ(text(), times("a", 300));
    settext("");
    run(PLAY);
    EXPECT_EQ(text(), times("a", 255));
}

// abort-command ends recording; what was recorded (the ^G included) stays playable.
TEST_F(KeyboardMacro, AbortKeepsWhatWasRecorded) {
    run(BEGIN + "xy\x07");
    EXPECT_EQ(kbdstate, KBD_STOP);
    settext("");
    run(PLAY);
    EXPECT_EQ(text(), "xy");
    EXPECT_EQ(kbdstate, KBD_STOP);
}

// Played keys are not the terminal's: lastkey keeps the key that started playing.
TEST_F(KeyboardMacro, PlayingDoesNotChangeLastKey) {
    run(BEGIN + "pq" + END);
    run(PLAY);
    EXPECT_EQ(lastkey, 'e');
    EXPECT_EQ(text(), "pqpq");
}

TEST_F(KeyboardMacro, EmptyMacroPlaysNothing) {
    run(BEGIN + END);
    kbdstop = 0;
    run(ESC + "5" + PLAY + "z");
    EXPECT_EQ(text('|'), "z|");
    EXPECT_EQ(kbdstate, KBD_STOP);
}

} // namespace
