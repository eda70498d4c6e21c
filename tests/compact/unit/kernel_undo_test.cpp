// The undo history: every primitive and mixes of them taken back and made again byte
// for byte, seeded random edits in one and two windows, the changed flag, the limits,
// the steps the command loop forms, and bracketed paste.
#include "kernel_env.h"

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// The text as the history counts it.
std::string all() {
    // Holds the text without the mark for dot, unlike kenv::text(), whose "|" shows where dot is.
    // Comparing with it leaves dot out of the check.
    return btext(curbp);
}

// The line index of lp in the current buffer (the line count for the header).
int indexof(const Line *lp) {
    // The lines form a ring closed by the header, so the walk stops there. A line that is not in
    // the buffer gives the line count too.
    int i = 0;
    for (Line *p = lforw(curbp->header); p != curbp->header && p != lp; p = lforw(p)) ++i;
    return i;
}

// The marks a terminal in bracketed paste mode sends before and after pasted text.
const std::string START = "\x1b[200~";
const std::string END = "\x1b[201~";

} // namespace

TEST(KernelUndo, EveryPrimitiveAndMixesComeBackByteForByte) {
    const struct {
        const char *name;
        const char *start;
        std::function<void()> edit;
    } cases[] = {
        {"insert mid-line", "ab|cd\n", [] { linsert(3, 'x'); }},
        {"insert at end of buffer", "ab\n|", [] { linsert(2, 'y'); }},
        {"insert into empty buffer", "|", [] { linsert(1, 'z'); }},
        {"newline mid-line", "ab|cd\n", [] { lnewline(); }},
        {"newline at end of buffer", "abc\n|", [] { lnewline(); }},
        {"delete in line", "a|bcdef\n", [] { ldelete(3, FALSE); }},
        {"delete over line ends", "a|b\ncd\nef\n", [] { ldelete(6, TRUE); }},
        {"delete empty last line", "ab\n|\n", [] { ldelete(1, FALSE); }},
        {"delete whole buffer", "|ab\ncd\n", [] { ldelete(6, FALSE); }},
        {"join lines", "ab|\ncd\n", [] { ldelnewline(); }},
        {"text mid-line", "ab|cd\n", [] { linstext("1\n22\n3", 6); }},
        {"text at end of buffer", "ab\n|", [] { linstext("x\n\ny", 4); }},
        {"words replaced", "|one one\none\n",
         [] {
             // Dot ends up after the inserted word, so one step forward passes the space or line
             // end and stands on the next "one". The result is "two two\ntwo\n".
             for (int i = 0; i < 3; ++i) {
                 ldelete(3, FALSE);
                 linstext("two", 3);
                 forwchar(FALSE, 1, KEY_INTERNAL);
             }
         }},
        {"replaced over a line end", "a|b\ncd\n",
         [] {
             // The three characters are "b", the line end and "c", which leaves "a|d". The
             // insertion then splits the line again, giving "ax\nyd\n".
             ldelete(3, FALSE);
             linstext("x\ny", 3);
         }},
        {"overwrite", "|abc\n",
         [] {
             lputc(curwp->dot_line, 0, 'A');
             lputc(curwp->dot_line, 2, 'C');
         }},
        {"mix", "one\nt|wo\nthree\n",
         [] {
             linsert(1, 'X');
             lnewline();
             ldelete(4, FALSE);
             lputc(curwp->dot_line, 0, 'Q');
             linstext("p\nq", 3);
         }},
    };
    for (const auto &c : cases) {
        kenv::start();
        kenv::settext(c.start);
        const std::string before = kenv::text();
        // Opened once before the edit, so that several primitives form one step and the single
        // undo below must take them back together.
        undostep(false);
        c.edit();
        const std::string after = all();
        // Guards against a case whose edit does nothing, which would pass the undo check without
        // testing it.
        ASSERT_NE(kenv::text(), before) << c.name;
        ASSERT_EQ(undo(FALSE, 1, KEY_INTERNAL), TRUE) << c.name;
        // Compared with the mark in place: undo must bring back dot as well as the text. The redo
        // check below compares the text alone.
        EXPECT_EQ(kenv::text(), before) << c.name;
        ASSERT_EQ(redo(FALSE, 1, KEY_INTERNAL), TRUE) << c.name;
        EXPECT_EQ(all(), after) << c.name;
    }
}

// Random edits at random places, each a step, alternating between two windows when
// there are two: undoing them passes every text back to the start, redoing gives the end.
TEST(KernelUndo, RandomEditSequencesUndoAndRedoExactly) {
    for (int windows = 1; windows <= 2; ++windows) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            kenv::start();
            kenv::settext("alpha\nbeta|\n\ngamma delta\nepsilon\n");
            // A braced list is evaluated from left to right, so the first entry is the window as
            // it was before wsplit() runs. With one window both entries are the same.
            Window *wins[2] = {curwp, windows == 2 ? wsplit() : curwp};
            std::mt19937 rng(seed);
            std::vector<std::string> texts{all()};
            // The history must hold as many steps as these edits make, up to 60. With a smaller
            // UNDO_MAXSTEPS the way back to the first text would be cut off.
            for (int i = 0; i < 60; ++i) {
                curwp = wins[i % 2];
                const int nlines = indexof(curbp->header);
                // The index runs up to the line count itself, which stands for the header, the
                // place after the last line. The five lines at the start give 0 to 5. Offsets
                // likewise include the line's length, the place before its end.
                Line *lp =
                    kenv::lineno(static_cast<int>(rng() % static_cast<unsigned>(nlines + 1)));
                curwp->dot_line = lp;
                curwp->dot_offset =
                    lp == curbp->header ? 0 : static_cast<int>(rng() % (llength(lp) + 1));
                undostep(false);
                switch (rng() % 5) {
                case 0: linsert(1 + rng() % 3, 'a' + rng() % 26); break;
                case 1: lnewline(); break;
                case 2: ldelete(1 + rng() % 8, FALSE); break;
                case 3: {
                    const char *pieces[] = {"x\ny", "\n", "zz\n\nw", "tail\n"};
                    const char *p = pieces[rng() % 4];
                    linstext(p, static_cast<long>(std::strlen(p)));
                    break;
                }
                default:
                    // An overwrite needs a character under dot, and there is none in the header or
                    // at a line's end.
                    if (lp != curbp->header && curwp->dot_offset < llength(lp))
                        lputc(lp, curwp->dot_offset, '#');
                }
                // An edit that changes nothing, such as "#" written over "#", adds no text here.
                // The loop below then expects it to have made no step either, as each undo must
                // reach the text before.
                if (all() != texts.back()) texts.push_back(all());
            }
            const std::string last = all();
            for (size_t k = texts.size() - 1; k > 0; --k) {
                ASSERT_EQ(undo(FALSE, 1, KEY_INTERNAL), TRUE) << seed;
                ASSERT_EQ(all(), texts[k - 1]) << "seed " << seed << " windows " << windows;
            }
            EXPECT_EQ(undo(FALSE, 1, KEY_INTERNAL), FALSE);
            while (redo(FALSE, 1, KEY_INTERNAL) == TRUE) {
            }
            EXPECT_EQ(all(), last) << "seed " << seed;
            // Both windows show the same buffer, so an undo made through one must not leave the
            // other's dot beyond the end of its line.
            for (Window *wp : wins) EXPECT_LE(wp->dot_offset, llength(wp->dot_line));
        }
    }
}

TEST(KernelUndo, ChangedFlagFollowsTheTextAsSaved) {
    kenv::start();
    kenv::settext("|abc\n");
    for (char c : std::string("12")) {
        undostep(false);
        linsert(1, c);
    }
    // Plays a save at "12abc": the place in the history is marked, then the flag is cleared by
    // hand.
    undosaved(curbp);
    curbp->flags &= ~BUF_CHANGED;
    undostep(false);
    linsert(1, '3');
    // From "123abc" the moves pass "12abc", "1abc", "abc", "1abc", "12abc" and "123abc". The flag
    // must be off at "12abc", whether undo or redo leads there.
    const struct {
        Command command;
        bool changed;
    } moves[] = {{undo, false}, {undo, true},  {undo, true},
                 {redo, true},  {redo, false}, {redo, true}};
    for (const auto &m : moves) {
        ASSERT_EQ(m.command(FALSE, 1, KEY_INTERNAL), TRUE);
        EXPECT_EQ((curbp->flags & BUF_CHANGED) != 0, m.changed) << all();
    }
}

TEST(KernelUndo, LimitsDropTheOldestSteps) {
    kenv::start();
    kenv::settext("|");
    for (int i = 0; i < UNDO_MAXSTEPS + 3; ++i) {
        undostep(false);
        linsert(1, 'a' + i % 26);
    }
    EXPECT_EQ(undosteps(curbp), UNDO_MAXSTEPS);
    EXPECT_EQ(undo(FALSE, UNDO_MAXSTEPS, KEY_INTERNAL), TRUE);
    // The three oldest steps, which typed "a", "b" and "c", were dropped, so their text can no
    // longer be taken back.
    EXPECT_EQ(all(), "abc\n");
    // Three such texts alone do not exceed UNDO_MAXBYTES. That two steps remain shows that the
    // history counts more than the text inserted.
    const std::string big(UNDO_MAXBYTES / 3, 'b');
    for (int i = 0; i < 3; ++i) {
        undostep(false);
        linstext(big.data(), static_cast<long>(big.size()));
    }
    EXPECT_EQ(undosteps(curbp), 2);
    EXPECT_LE(undobytes(curbp), UNDO_MAXBYTES);
    // A step over the limit by itself is not kept, and the older ones go with it, since they no
    // longer fit the text without it.
    const std::string huge(UNDO_MAXBYTES + 1, 'h');
    undostep(false);
    linstext(huge.data(), static_cast<long>(huge.size()));
    EXPECT_EQ(undosteps(curbp), 0);
    EXPECT_EQ(undo(FALSE, 1, KEY_INTERNAL), FALSE);
}

// The command loop forms the steps; undo puts dot back where the step's command began.
TEST(KernelUndo, CommandLoopSteps) {
    // In "motion ends the run" C-b closes the step of "xy", so undo removes just the "z". In
    // "macro run" the replay makes "ab\nab\n" and one undo takes back the whole replay. In "redo"
    // two undos empty the line, and M-_ brings back the older step, "a".
    const struct {
        const char *name;
        const char *start;
        const char *keys;
        const char *after;
    } cases[] = {
        {"typing run", "ab|\n", "x y z C-_", "ab|\n"},
        {"motion ends the run", "ab|\n", "x y C-b z C-_", "abx|y\n"},
        {"kill twice", "a|bc\ndef\n", "C-k C-k C-_", "a|\ndef\n"},
        {"yank", "a|bc\n", "C-k C-y C-y C-_", "abc|\n"},
        {"macro run", "|", "C-x ( a b RET C-x ) C-x e C-_", "ab\n|"},
        {"C-x U", "|\n", "a C-x u", "|\n"},
        {"redo", "|\n", "a C-b b C-_ C-_ M-_", "a|\n"},
        {"upper-word", "|one two\n", "M-u C-_", "|one two\n"},
        {"twiddle", "ab|c\n", "C-t C-_", "ab|c\n"},
        {"query-replace", "|one one\n", "M-% o n e RET 1 RET SPC SPC C-_", "|one one\n"},
    };
    for (const auto &c : cases) {
        kenv::start();
        kenv::settext(c.start);
        kenv::run(c.keys);
        EXPECT_EQ(kenv::text(), c.after) << c.name;
    }
}

TEST(KernelUndo, NothingToUndoOrRedo) {
    kenv::start();
    kenv::settext("|abc\n");
    // Setting the text is no step of its own, so a fresh buffer has nothing to undo.
    kenv::run("C-_");
    EXPECT_NE(kenv::io.output.find("[Nothing to undo]"), std::string::npos);
    // Undoing "x" leaves a step to redo, but typing "a" discards it.
    kenv::run("x C-_ a M-_");
    EXPECT_NE(kenv::io.output.find("[Nothing to redo]"), std::string::npos);
    EXPECT_EQ(kenv::text(), "a|abc\n");
}

TEST(KernelPaste, DecodedReadAndInsertedAsOneStep) {
    // CR, LF and CR LF each become one line end, and a control character goes into the text
    // instead of running its command.
    const struct {
        const char *name;
        std::string sent;
        const char *after;
    } cases[] = {
        {"LF", "1\n2", "ab1\n2|cd\n"},
        {"CR and CR LF", "1\r2\r\n3", "ab1\n2\n3|cd\n"},
        {"tabs and controls", "\t\x01", "ab\t\x01|cd\n"},
    };
    for (const auto &c : cases) {
        kenv::start();
        kenv::settext("ab|cd\n");
        kenv::io.type(START + c.sent + END);
        // One dispatch must consume the paste from mark to mark.
        dispatch();
        EXPECT_EQ(kenv::text(), c.after) << c.name;
        kenv::run("C-_");
        EXPECT_EQ(kenv::text(), "ab|cd\n") << c.name;
        EXPECT_FALSE(curbp->flags & BUF_CHANGED) << c.name;
    }
}

TEST(KernelPaste, UnterminatedStrayEndAndTerminalModes) {
    kenv::start();
    kenv::settext("|\n");
    // Without an end mark the paste ends where the input runs out, and what came is kept.
    kenv::io.type(START + "abc");
    dispatch();
    EXPECT_EQ(kenv::text(), "abc|\n");
    // An end mark with no paste open is passed over, and the same dispatch goes on to the "x".
    kenv::io.type(END + "x");
    dispatch();
    EXPECT_EQ(kenv::text(), "abcx|\n");
    ttclose();
    EXPECT_NE(kenv::io.output.find("\x1b[?2004l"), std::string::npos);
    // Cleared so that the search below finds just what ttopen() sends, not a sequence from an
    // earlier start.
    kenv::io.output.clear();
    ttopen();
    ttflush();
    EXPECT_NE(kenv::io.output.find("\x1b[?2004h"), std::string::npos);
}

TEST(KernelPaste, RecordedInAMacroAndTypedIntoAPrompt) {
    kenv::start();
    kenv::settext("|\n");
    kenv::io.type(kenv::keys("C-x (") + START + "p1\n" + END + kenv::keys("- C-x )"));
    while (kenv::io.inpos < kenv::io.input.size()) dispatch();
    EXPECT_EQ(kenv::text(), "p1\n-|\n");
    // Overwrites the last paste, so that the replay succeeds only if the macro kept its own copy.
    pastetext = "other";
    kenv::run("C-x e");
    EXPECT_EQ(kenv::text(), "p1\n-p1\n-|\n");
    kenv::settext("|one\n");
    // The prompt takes the paste up to its line end, "on", and the typed "e" completes "one". Had
    // "xx" gone in too, the search would not match.
    kenv::io.type(kenv::keys("M-%") + START + "on\nxx" + END + kenv::keys("e RET 1 RET !"));
    while (kenv::io.inpos < kenv::io.input.size()) dispatch();
    EXPECT_EQ(all(), "1\n");
    EXPECT_NE(kenv::io.output.find('\a'), std::string::npos);
}
