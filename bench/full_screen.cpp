// The screen update after one-character edits on full screens of 80 x 24 and 200 x 60
// (time, and the bytes written per update as the counter "bytes"), one key typed at the
// end of a line of 10 MB (the insertion and the update together), and 20 newlines near
// the top of a full window (the bytes of all 20 updates).
#include <benchmark/benchmark.h>

#include <string>

#include "full_env.h"

namespace {

// Fills the buffer of a fresh editor with lines of text of width characters, and paints
// the screen once.
void fill(int lines, int width) {
    for (int i = 0; i < lines; ++i) {
        for (int c = 0; c < width; ++c) linsert(1, 'a' + (i + c) % 26);
        if (i + 1 < lines) lnewline();
    }
    curwp->top_line = curbp->header->next;
    curwp->flags |= WIN_HARD | WIN_MODE;
    sgarbf = TRUE;
    update(true);
    testclear();
}

// Dot to the line in the middle of the window, at offset `at` (-1: the end of it).
void placedot(int at) {
    Line *lp = curwp->top_line;
    for (int i = 0; i < curwp->rows / 2; ++i) lp = lp->next;
    curwp->dot_line = lp;
    curwp->dot_offset = at < 0 ? lp->used : at;
    curwp->flags |= WIN_MOVE;
    update(true);
    testclear();
}

// The kinds of one-character edit.
enum Edit {
    TYPE_AT_END,    // a character typed at the end of a line, and deleted by the next edit
    REPLACE_MIDDLE, // a character in the middle of a line replaced by another
    INSERT_MIDDLE,  // a character typed in the middle of a line (the rest moves right),
                    // and deleted by the next edit
};

// One one-character edit and the update after it per iteration; "bytes" is the mean
// number of bytes an update writes.
void oneCharacterEdits(benchmark::State &state) {
    int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
    Edit edit = static_cast<Edit>(state.range(2));
    FreshEditor editor(rows, cols);
    fill(rows, cols - 10);
    placedot(edit == TYPE_AT_END ? -1 : (cols - 10) / 2);
    size_t bytes = 0;
    long updates = 0;
    for (auto _ : state) {
        bool second = updates % 2 != 0;
        if (edit == REPLACE_MIDDLE) {
            ldelete(1, false);
            linsert(1, second ? 'Y' : 'X');
            curwp->dot_offset -= 1;
        } else if (second) {
            curwp->dot_offset -= 1;
            ldelete(1, false);
        } else {
            linsert(1, 'X');
        }
        update(false);
        bytes += testoutput().size();
        testclear();
        ++updates;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(updates);
}
BENCHMARK(oneCharacterEdits)
    ->ArgNames({"rows", "cols", "edit"})
    ->ArgsProduct({{24}, {80}, {TYPE_AT_END, REPLACE_MIDDLE, INSERT_MIDDLE}})
    ->ArgsProduct({{60}, {200}, {TYPE_AT_END, REPLACE_MIDDLE, INSERT_MIDDLE}})
    ->Unit(benchmark::kMicrosecond);

// The kinds of text of the huge line.
enum HugeLine {
    PLAIN,    // ASCII letters
    CONTROLS, // a tab or a control character every 7 bytes, so that most of it is
              // measured byte by byte (the worst case of the measuring)
    UTF8,     // in UTF-8 mode, words of ASCII, Latin letters with accents and CJK
};

// The text of a huge line of about size bytes.
std::string hugeline(HugeLine kind, int size) {
    if (kind == UTF8) {
        const std::string words[] = {"plain ", "caf\xc3\xa9 ", "\xe6\x96\x87\xe5\xad\x97 ",
                                     "na\xc3\xafve ", "\xe8\xaf\x95\xe9\xaa\x8c\xe7\x94\xa8 "};
        std::string text;
        for (unsigned i = 0; text.size() < static_cast<size_t>(size); ++i) text += words[i * 7 % 5];
        return text;
    }
    std::string text(size, 'a');
    if (kind == CONTROLS)
        for (int i = 0; i < size; i += 7) text[i] = (i / 7) % 2 ? '\t' : '\x01';
    return text;
}

// One key at the end of a line of 10 MB: linsert and update.
void keyAtEndOfHugeLine(benchmark::State &state) {
    constexpr int SIZE = 10 * 1024 * 1024;
    const HugeLine kind = static_cast<HugeLine>(state.range(0));
    if (kind == UTF8) encodinginit("C.UTF-8");
    FreshEditor editor;
    fill(0, 0);
    const std::string text = hugeline(kind, SIZE);
    linstext(reinterpret_cast<const unsigned char *>(text.data()), static_cast<long>(text.size()));
    curwp->flags |= WIN_HARD;
    update(true);
    testclear();
    size_t bytes = 0;
    long keys = 0;
    for (auto _ : state) {
        linsert(1, 'x');
        update(false);
        bytes += testoutput().size();
        testclear();
        ++keys;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(keys);
    encodinginit("C");
}
BENCHMARK(keyAtEndOfHugeLine)
    ->ArgName("text")
    ->Arg(PLAIN)
    ->Arg(CONTROLS)
    ->Arg(UTF8)
    ->Unit(benchmark::kMillisecond);

// 20 newlines typed at the end of the second row of a full window (so that at 24 rows
// dot ends on the last text row, and the window is never reframed), each followed by an
// update; "bytes" is what the 20 updates write together. The newlines are removed again
// between iterations, outside the timing.
void newlinesNearTop(benchmark::State &state) {
    constexpr int NEWLINES = 20;
    int rows = static_cast<int>(state.range(0)), cols = static_cast<int>(state.range(1));
    FreshEditor editor(rows, cols);
    fill(2 * rows, cols - 10);
    // The line primitives may move a line they split or join: find the second afresh.
    auto second = [] { return curwp->top_line->next; };
    size_t bytes = 0;
    long runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        curwp->dot_line = second();
        curwp->dot_offset = curwp->dot_line->used;
        curwp->flags |= WIN_MOVE;
        update(true);
        testclear();
        state.ResumeTiming();
        for (int i = 0; i < NEWLINES; ++i) {
            lnewline();
            update(false);
        }
        state.PauseTiming();
        bytes += testoutput().size();
        testclear();
        curwp->dot_line = second();
        curwp->dot_offset = curwp->dot_line->used;
        ldelete(NEWLINES, false);
        update(true);
        testclear();
        state.ResumeTiming();
        ++runs;
    }
    state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(runs);
}
BENCHMARK(newlinesNearTop)
    ->ArgNames({"rows", "cols"})
    ->Args({24, 80})
    ->Args({50, 160})
    ->Unit(benchmark::kMicrosecond);

} // namespace
