// The undo history of morvane30: 1,000,000 typed characters as the command loop types
// them, with the history recording and with it off, and undoing them all;
// query-replace of a common word over 100 MB and its undo; a 50 MB paste inserted and
// undone. Counters: history bytes, the slowest single undo, the paste's memory beyond
// the buffer's own lines.
#include "commands/commands.h"
#include "display/display.h"
#include "kernel/kernel.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <string>

namespace {

constexpr int TYPED = 1000000;
constexpr int WIDTH = 60;

TestIO io;

// An empty buffer in one window on the test terminal.
void fresh() {
    static bool opened = false;
    if (!opened) {
        ttsetup(&io, &ansidriver);
        vtinit();
        edinit("bench");
        keymapinit();
        opened = true;
    }
    curbp->flags = 0;
    bclear(curbp);
    curwp->top_line = curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    thisflag = lastflag = 0;
}

double heap() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

double linebytes() {
    double n = 0;
    for (Line *lp = lforw(curbp->header); lp != curbp->header; lp = lforw(lp))
        n += static_cast<double>(sizeof(Line) + static_cast<size_t>(lp->size));
    return n;
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Types TYPED characters as the command loop does (a boundary, then the key's command),
// a RETURN after every WIDTH of them; recording is off when off is set; with redraw
// the screen is brought up to date after every key, as the running editor does.
void typekeys(bool off, bool redraw = false) {
    undoing = off;
    int column = 0;
    for (int i = 0; i < TYPED; ++i) {
        const int c = column == WIDTH ? (KEY_CTRL | 'M') : 'a' + i % 26;
        column = column == WIDTH ? 0 : column + 1;
        undostep(c != (KEY_CTRL | 'M'));
        execute(c, FALSE, 1);
        if (redraw) update();
    }
    undoing = false;
}

void typing(benchmark::State &state, bool off, bool redraw = false) {
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        state.ResumeTiming();
        typekeys(off, redraw);
    }
    state.counters["history_bytes"] = static_cast<double>(undobytes(curbp));
    state.counters["steps"] = undosteps(curbp);
    state.SetItemsProcessed(state.iterations() * TYPED);
}

void BM_TypeKeysWithHistory(benchmark::State &state) {
    typing(state, false);
}
void BM_TypeKeysHistoryOff(benchmark::State &state) {
    typing(state, true);
}
void BM_TypeKeysRedrawnWithHistory(benchmark::State &state) {
    typing(state, false, true);
}
void BM_TypeKeysRedrawnHistoryOff(benchmark::State &state) {
    typing(state, true, true);
}

// Undoes every step, timing each; the slowest in ms.
double undoall() {
    double slowest = 0;
    for (;;) {
        const auto t0 = std::chrono::steady_clock::now();
        if (undo(FALSE, 1, KEY_INTERNAL) != TRUE) break;
        const double ms = since(t0);
        if (ms > slowest) slowest = ms;
    }
    return slowest;
}

void BM_UndoTypedKeys(benchmark::State &state) {
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        typekeys(false);
        state.ResumeTiming();
        slowest = undoall();
    }
    state.counters["slowest_undo_ms"] = slowest;
}

void BM_QueryReplaceOver100MBAndUndo(benchmark::State &state) {
    const std::string line =
        "a quick brown fox jumps over the lazy dog and runs on into a wide wood "
        "near a river bank to rest";
    double replace_ms = 0, undo_ms = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        std::string text;
        for (size_t n = 0; n < 100u << 20; n += line.size() + 1) text += line + "\n";
        linstext(text.data(), static_cast<long>(text.size()));
        text.clear();
        text.shrink_to_fit();
        undoreset(curbp);
        curwp->dot_line = lforw(curbp->header);
        curwp->dot_offset = 0;
        io.input = "the\rTHE\r!";
        io.inpos = 0;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        undostep(false);
        queryrepl(FALSE, 1, KEY_INTERNAL);
        replace_ms = since(t0);
        bytes = static_cast<double>(undobytes(curbp));
        undostep(false);
        undo_ms = undoall();
    }
    state.counters["replace_ms"] = replace_ms;
    state.counters["undo_ms"] = undo_ms;
    state.counters["history_bytes"] = bytes;
}

void BM_Paste50MB(benchmark::State &state) {
    std::string text;
    for (int i = 0; text.size() < 50u << 20; ++i)
        text += "pasted line " + std::to_string(i) + " with some more words on it\r\n";
    double extra = 0, undo_ms = 0, history = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        pastetext.clear();
        pastetext.shrink_to_fit();
        io.input = "\x1b[200~" + text + "\x1b[201~";
        io.inpos = 0;
        state.ResumeTiming();
        const int c = ttgetc();
        const double before = heap() - static_cast<double>(pastetext.capacity());
        undostep(false);
        execute(c, FALSE, 1);
        state.PauseTiming();
        extra = heap() - before - linebytes();
        history = static_cast<double>(undobytes(curbp));
        held = static_cast<double>(pastetext.capacity());
        const auto t0 = std::chrono::steady_clock::now();
        undo(FALSE, 1, KEY_INTERNAL);
        undo_ms = since(t0);
        io.input.clear();
        io.input.shrink_to_fit();
        state.ResumeTiming();
    }
    state.counters["paste_bytes"] = static_cast<double>(text.size());
    state.counters["memory_beyond_lines"] = extra;
    state.counters["history_bytes"] = history;
    state.counters["paste_text_bytes"] = held;
    state.counters["undo_ms"] = undo_ms;
}

} // namespace

BENCHMARK(BM_TypeKeysWithHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeKeysHistoryOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeKeysRedrawnWithHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeKeysRedrawnHistoryOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoTypedKeys)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_QueryReplaceOver100MBAndUndo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Paste50MB)->Unit(benchmark::kMillisecond)->Iterations(1);
