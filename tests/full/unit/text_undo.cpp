// The undo history: every primitive and mixes of them taken back and made again byte
// for byte, seeded random edit sequences in one and two windows, the changed flag, the
// limits, and the commands' steps as the command loop forms them.
#include <cstring>
#include <functional>
#include <random>

#include "text_fixture.h"

namespace {

const unsigned char *bytes(const char *s) {
    return reinterpret_cast<const unsigned char *>(s);
}

} // namespace

class TextUndo : public TextTest {
  protected:
    // The text as the history counts it, and dot.
    static std::string all() { return btext(curbp); }

    // Starts from text (dot marker '|'), runs edit as one step, and checks that undo
    // brings back the text and dot exactly and redo the edited text.
    void roundtrip(const std::string &start, const std::function<void()> &edit,
                   const std::string &name) {
        settext(start);
        const std::string before = all();
        const Pos dotbefore = dot(curwp);
        undostep(false);
        edit();
        const std::string after = all();
        ASSERT_NE(before, after) << name;
        ASSERT_EQ(undo(FALSE, 1), TRUE) << name;
        EXPECT_EQ(all(), before) << name;
        EXPECT_EQ(dot(curwp), dotbefore) << name;
        expectring(curbp);
        ASSERT_EQ(redo(FALSE, 1), TRUE) << name;
        EXPECT_EQ(all(), after) << name;
        expectring(curbp);
    }
};

TEST_F(TextUndo, EveryPrimitiveAndMixesComeBackByteForByte) {
    const struct {
        const char *name;
        const char *start;
        std::function<void()> edit;
    } cases[] = {
        {"insert mid-line", "ab|cd", [] { linsert(3, 'x'); }},
        {"insert at end of buffer", "ab\n|", [] { linsert(2, 'y'); }},
        {"insert into empty buffer", "|", [] { linsert(1, 'z'); }},
        {"newline mid-line", "ab|cd", [] { lnewline(); }},
        {"newline at start", "|abc", [] { lnewline(); }},
        {"newline at end of buffer", "abc\n|", [] { lnewline(); }},
        {"delete in line", "a|bcdef", [] { ldelete(3, false); }},
        {"delete over line ends", "a|b\ncd\nef", [] { ldelete(6, true); }},
        {"delete empty last line", "ab\n|",
         [] {
             curwp->dot_line = curbp->header->prev;
             ldelete(1, false);
         }},
        {"delete whole buffer", "|ab\ncd", [] { ldelete(5, false); }},
        {"join lines", "ab|\ncd", [] { ldelnewline(); }},
        {"text over lines mid-line", "ab|cd", [] { linstext(bytes("1\n22\n3"), 6); }},
        {"text at end of buffer", "ab\n|", [] { linstext(bytes("x\n\ny"), 4); }},
        {"text with line end at end", "ab\n|", [] { linstext(bytes("x\ny\n"), 4); }},
        {"overwrite bytes", "|abc",
         [] {
             lputc(curwp->dot_line, 0, 'A');
             lputc(curwp->dot_line, 2, 'C');
         }},
        {"NUL bytes", "a|b", [] { linsert(2, 0); }},
        {"words replaced", "|one one\none",
         [] {
             for (int i = 0; i < 3; ++i) {
                 ldelete(3, false);
                 linstext(bytes("two"), 3);
                 forwchar(FALSE, 1);
             }
         }},
        {"replaced over a line end", "a|b\ncd",
         [] {
             ldelete(3, false);
             linstext(bytes("x\ny"), 3);
         }},
        {"mix", "one\nt|wo\nthree",
         [] {
             linsert(1, 'X');
             lnewline();
             ldelete(4, false);
             lputc(curwp->dot_line, 0, 'Q');
             backline(FALSE, 1);
             linstext(bytes("p\nq"), 3);
             ldelete(2, false);
         }},
    };
    for (const auto &c : cases) roundtrip(c.start, c.edit, c.name);
}

// Random edits at random places, each a step: undoing them one by one passes every
// text on the way back to the start exactly; redoing them all gives the last text.
// With two windows the edits alternate between them, so that each window's edits land
// at places that the other's have moved.
TEST_F(TextUndo, RandomEditSequencesUndoAndRedoExactly) {
    for (int windows = 1; windows <= 2; ++windows) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            std::mt19937 rng(seed);
            settext("alpha\nbeta|\n\ngamma delta\nepsilon");
            Window *wins[2] = {curwp, windows == 2 ? addwindow(curbp) : curwp};
            std::vector<std::string> texts{all()};
            for (int i = 0; i < 60; ++i) {
                curwp = wins[i % 2];
                const int nlines = lineindex(curbp->header);
                const int line = static_cast<int>(rng() % static_cast<unsigned>(nlines + 1));
                Line *lp = nthline(line);
                curwp->dot_line = lp;
                curwp->dot_offset =
                    lp == curbp->header ? 0 : static_cast<int>(rng() % (lp->used + 1));
                undostep(false);
                switch (rng() % 5) {
                case 0: linsert(1 + rng() % 3, 'a' + rng() % 26); break;
                case 1: lnewline(); break;
                case 2: ldelete(1 + rng() % 8, false); break;
                case 3: {
                    const char *pieces[] = {"x\ny", "\n", "zz\n\nw", "tail\n"};
                    const char *p = pieces[rng() % 4];
                    linstext(bytes(p), static_cast<long>(std::strlen(p)));
                    break;
                }
                default:
                    if (lp != curbp->header && curwp->dot_offset < lp->used)
                        lputc(lp, curwp->dot_offset, '#');
                }
                if (all() != texts.back()) texts.push_back(all());
            }
            const std::string last = all();
            for (size_t k = texts.size() - 1; k > 0; --k) {
                ASSERT_EQ(undo(FALSE, 1), TRUE) << seed << " " << k;
                ASSERT_EQ(all(), texts[k - 1]) << "seed " << seed << " windows " << windows;
                expectring(curbp);
            }
            EXPECT_EQ(undo(FALSE, 1), FALSE);
            EXPECT_TRUE(shown("[Nothing to undo]"));
            while (redo(FALSE, 1) == TRUE) {
            }
            EXPECT_EQ(all(), last) << "seed " << seed;
            for (Window *wp : wins) {
                EXPECT_GE(lineindex(wp->dot_line), 0);
                EXPECT_LE(wp->dot_offset, wp->dot_line->used);
            }
            if (windows == 2) {
                curwp = wins[0];
                Window *w2 = wins[1];
                wheadp->next = nullptr;
                delete w2;
                --curbp->windows;
            }
        }
    }
}

// Edits in two windows make two steps; undoing the newer one leaves the other window's
// dot and mark on the text they were on.
TEST_F(TextUndo, TwoWindowsKeepTheirPlaces) {
    settext("first\nsec|ond\nthird");
    Window *other = addwindow(curbp);
    setdot(other, {2, 2});
    setmark(other, {2, 4});
    undostep(false);
    linsert(2, 'x'); // sec xx ond, in the first window
    Window *first = curwp;
    curwp = other;
    undostep(false);
    lnewline(); // th | ird in the second
    curwp = first;
    ASSERT_EQ(undo(FALSE, 1), TRUE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"first", "secxxond", "third"}));
    EXPECT_EQ(dot(curwp), (Pos{2, 2}));
    EXPECT_EQ(mark(other), (Pos{2, 4}));
    ASSERT_EQ(undo(FALSE, 1), TRUE);
    EXPECT_EQ(lines(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(dot(curwp), (Pos{1, 3}));
    EXPECT_EQ(mark(other), (Pos{2, 4}));
}

TEST_F(TextUndo, ChangedFlagFollowsTheTextAsSaved) {
    settext("|abc");
    undostep(false);
    linsert(1, '1');
    undostep(false);
    linsert(1, '2');
    undosaved(curbp); // written with "12abc"
    curbp->flags &= ~BUF_CHANGED;
    undostep(false);
    linsert(1, '3');
    const struct {
        int (*command)(int, int);
        bool changed;
    } moves[] = {{undo, false}, {undo, true},  {undo, true},
                 {redo, true},  {redo, false}, {redo, true}};
    for (const auto &m : moves) {
        ASSERT_EQ(m.command(FALSE, 1), TRUE);
        EXPECT_EQ((curbp->flags & BUF_CHANGED) != 0, m.changed) << all();
    }
    // Back before the save, then a new edit: the saved text can no longer be reached.
    undo(FALSE, 2);
    undostep(false);
    linsert(1, '4');
    EXPECT_EQ(redo(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("[Nothing to redo]"));
    undo(FALSE, 1);
    EXPECT_EQ(all(), "1abc\n");
    EXPECT_TRUE(curbp->flags & BUF_CHANGED);
    undo(FALSE, 1);
    EXPECT_EQ(all(), "abc\n");
    EXPECT_TRUE(curbp->flags & BUF_CHANGED);
}

TEST_F(TextUndo, OldestStepsGoFirstAtTheStepLimit) {
    settext("|");
    for (int i = 0; i < UNDO_MAXSTEPS + 5; ++i) {
        undostep(false);
        linsert(1, 'a' + i % 26);
        lnewline();
    }
    EXPECT_EQ(undosteps(curbp), UNDO_MAXSTEPS);
    EXPECT_EQ(undo(FALSE, UNDO_MAXSTEPS + 10), TRUE);
    EXPECT_EQ(all(), "a\nb\nc\nd\ne\n\n");
    EXPECT_EQ(undo(FALSE, 1), FALSE);
}

TEST_F(TextUndo, MemoryLimitDropsOldStepsAndRefusesAStepTooLargeAlone) {
    settext("|");
    const std::string big(UNDO_MAXBYTES / 3, 'b');
    for (int i = 0; i < 3; ++i) {
        undostep(false);
        linstext(bytes(big.c_str()), static_cast<long>(big.size()));
        lnewline();
    }
    EXPECT_EQ(undosteps(curbp), 2);
    EXPECT_LE(undobytes(curbp), UNDO_MAXBYTES);
    // A step larger than the whole history cannot be taken back, nor anything before it.
    const std::string huge(UNDO_MAXBYTES + 1, 'h');
    undostep(false);
    linstext(bytes(huge.c_str()), static_cast<long>(huge.size()));
    EXPECT_EQ(undosteps(curbp), 0);
    EXPECT_EQ(undo(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("[Nothing to undo]"));
    // The steps after it are kept as usual.
    undostep(false);
    linsert(1, 'z');
    EXPECT_EQ(undo(FALSE, 1), TRUE);
    EXPECT_EQ(lineindex(curbp->header), 4);
}

TEST_F(TextUndo, RefusedInViewMode) {
    settext("|abc");
    undostep(false);
    linsert(1, 'x');
    curbp->modes |= VIEW;
    EXPECT_EQ(undo(FALSE, 1), FALSE);
    EXPECT_EQ(redo(FALSE, 1), FALSE);
    EXPECT_TRUE(shown("[Key illegal in VIEW mode]"));
    EXPECT_EQ(all(), "xabc\n");
}

// The command loop forms the steps: a run of typing is one, any other command ends it,
// a keyboard macro run is one, and undo puts dot where the step's command began.
TEST_F(TextUndo, CommandLoopSteps) {
    const struct {
        const char *name;
        const char *start;
        const char *keys;
        const char *after_one_undo; // dot marker '|'
    } cases[] = {
        {"typing run", "ab|", "xyz\x1f", "ab|"},
        {"motion ends the run", "ab|", "xy\x02z\x1f", "abx|y"},
        {"newline ends the run", "|", "ab\rcd\x1f", "ab\n|"},
        {"kill line", "a|bc\ndef", "\x0b\x0b\x1f", "a|\ndef"},
        {"kill and yank", "a|bc", "\x0b\x19\x19\x1f", "abc|"},
        {"macro run", "|",
         "\x18(ab\r\x18)\x18"
         "e\x1f",
         "ab\n|"},
        {"undo twice then redo", "|",
         "a\x02"
         "b\x1f\x1f\x1b_",
         "a|"},
    };
    for (const auto &c : cases) {
        settext(c.start);
        run(c.keys);
        EXPECT_EQ(text('|'), c.after_one_undo) << c.name;
    }
}

TEST_F(TextUndo, NewEditAfterUndoDropsRedo) {
    settext("|");
    run("abc\x02"
        "d\x1f"
        "e");
    EXPECT_EQ(text('|'), "abe|c");
    run("\x1b_");
    EXPECT_TRUE(shown("[Nothing to redo]"));
    run("\x1f\x1f");
    EXPECT_EQ(text('|'), "|");
}

TEST_F(TextUndo, ReadingAFileStartsAfresh) {
    settext("|abc");
    run("x");
    undoreset(curbp); // what readin does through bclear
    run("\x1f");
    EXPECT_TRUE(shown("[Nothing to undo]"));
    EXPECT_EQ(text(), "xabc");
}

TEST_F(TextUndo, CaseAndTabCommandsAreUndone) {
    const struct {
        const char *start;
        const char *keys;
    } cases[] = {
        {"|one two", "\x1bu\x1b"
                     "c"},                 // case-word-upper, case-word-capitalize
        {"|ab\ncd", "\x1b \x1b>\x18\x15"}, // case-region-upper over two lines
        {"ab|c", "\x14"},                  // transpose-characters
        {"|a  \t ", "\x18\x14"},           // trim-line
        {"|a\tb", "\x18\x04"},             // detab-line
    };
    for (const auto &c : cases) {
        settext(c.start);
        const std::string before = all();
        run(c.keys);
        ASSERT_NE(all(), before) << c.keys;
        run("\x1f\x1f");
        EXPECT_EQ(all(), before) << c.keys;
    }
}
