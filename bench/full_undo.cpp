// The undo history's costs: 1,000,000 typed characters as the command loop types them
// (one step per line) with the history recording and with it off, and undoing them
// all; replace-string of a common word over 100 MB and its undo; a 50 MB paste read
// and inserted. Counters: history bytes, the slowest single undo, and the memory a
// paste takes beyond the buffer's own lines.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <string>

#include "full_env.h"
#include "search/search.h"

namespace {

constexpr int TYPED = 1000000;
constexpr int WIDTH = 60;

// Heap bytes in use.
double heap() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Bytes the lines of the current buffer take, their records included.
double linebytes() {
    double n = 0;
    for (const Line *lp = curbp->header->next; lp != curbp->header; lp = lp->next)
        n += static_cast<double>(sizeof(Line) + static_cast<size_t>(lp->size));
    return n;
}

// Types TYPED characters as keys, a newline after every WIDTH of them, each key a
// command of the loop (a boundary, then execute); recording is on unless off is set;
// with redraw the screen is brought up to date after every key, as the running editor
// does.
void typekeys(bool off, bool redraw = false) {
    undoing = off;
    int column = 0;
    for (int i = 0; i < TYPED; ++i) {
        const int c = column == WIDTH ? (KEY_CTRL | 'M') : 'a' + i % 26;
        column = column == WIDTH ? 0 : column + 1;
        undostep(c != (KEY_CTRL | 'M'));
        execute(c, FALSE, 1);
        if (redraw) update(false);
    }
    undoing = false;
}

void typing(benchmark::State &state, bool off, bool redraw = false) {
    FreshEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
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

// Undoes every step of bp, timing each; the slowest in ms.
double undoall() {
    double slowest = 0;
    for (;;) {
        const auto t0 = std::chrono::steady_clock::now();
        if (undo(FALSE, 1) != TRUE) break;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        if (ms > slowest) slowest = ms;
    }
    return slowest;
}

void BM_UndoTypedKeys(benchmark::State &state) {
    FreshEditor editor;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        typekeys(false);
        state.ResumeTiming();
        slowest = undoall();
    }
    state.counters["slowest_undo_ms"] = slowest;
}

// 100 MB of lines of about 100 bytes, each with the word "the" once.
void fillbig() {
    const std::string line =
        "a quick brown fox jumps over the lazy dog and runs on into a wide wood "
        "near a river bank to rest";
    FreshEditor::clear();
    for (size_t n = 0; n < 100u << 20; n += line.size() + 1) FreshEditor::appendline(line);
    curwp->dot_line = curwp->top_line = curbp->header->next;
    curwp->dot_offset = 0;
}

void BM_ReplaceOver100MBAndUndo(benchmark::State &state) {
    FreshEditor editor;
    double replace_s = 0, undo_ms = 0, bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillbig();
        undoreset(curbp);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        undostep(false);
        testkeys("the\x1bTHE\x1b");
        replstring(FALSE, 1);
        const auto t1 = std::chrono::steady_clock::now();
        bytes = static_cast<double>(undobytes(curbp));
        undostep(false);
        undo_ms = undoall();
        replace_s = std::chrono::duration<double>(t1 - t0).count();
    }
    state.counters["replace_s"] = replace_s;
    state.counters["undo_ms"] = undo_ms;
    state.counters["history_bytes"] = bytes;
}

void BM_Paste50MB(benchmark::State &state) {
    FreshEditor editor;
    std::string text;
    for (int i = 0; text.size() < 50u << 20; ++i)
        text += "pasted line " + std::to_string(i) + " with some more words on it\r\n";
    text.insert(0, "\x1b[200~");
    text += "\x1b[201~";
    double extra = 0, undo_ms = 0, history = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        undoreset(curbp);
        pastetext.clear();
        pastetext.shrink_to_fit();
        testkeys(text.c_str());
        state.ResumeTiming();
        const int c = terminal.get_key();
        // The script of the test terminal shrinks while it is read; memory is counted
        // from here: the paste's text and what the insertion adds beyond the lines.
        const double before = heap() - static_cast<double>(pastetext.capacity());
        undostep(false);
        execute(c, FALSE, 1);
        state.PauseTiming();
        extra = heap() - before - linebytes();
        history = static_cast<double>(undobytes(curbp));
        held = static_cast<double>(pastetext.capacity());
        const auto t0 = std::chrono::steady_clock::now();
        undo(FALSE, 1);
        undo_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                      .count();
        state.ResumeTiming();
    }
    state.counters["paste_bytes"] = static_cast<double>(text.size() - 12);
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
BENCHMARK(BM_ReplaceOver100MBAndUndo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Paste50MB)->Unit(benchmark::kMillisecond)->Iterations(1);
