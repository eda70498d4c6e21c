// The screen update after one-character edits on full screens of 80 x 24 and 200 x 60
// (time, and the bytes written per update as the counter "bytes"), and one key typed
// at the end of a line of 10 MB (the insertion and the update together).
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

// One key at the end of a line of 10 MB: linsert and update. The line is plain text,
// or has a tab or a control character every 7 bytes, so that most of it is measured
// byte by byte (the worst case of the measuring).
void keyAtEndOfHugeLine(benchmark::State &state) {
    constexpr int SIZE = 10 * 1024 * 1024;
    bool mixed = state.range(0) != 0;
    FreshEditor editor;
    fill(0, 0);
    std::string text(SIZE, 'a');
    if (mixed)
        for (int i = 0; i < SIZE; i += 7) text[i] = (i / 7) % 2 ? '\t' : '\x01';
    for (unsigned char c : text) linsert(1, c);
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
}
BENCHMARK(keyAtEndOfHugeLine)->ArgName("mixed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
