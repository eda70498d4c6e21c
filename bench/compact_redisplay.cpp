// Redisplay of morvane30 on the ansi driver: time and bytes sent to the terminal for
// scrolling with C-N, inserting and deleting lines near the top, and typing in the
// middle of a line. Each figure is set beside the bytes that a plain redisplay
// rewriting every changed row in full (cursor address, text, erase to end of line)
// would send for the same screens.
#include "commands/commands.h"
#include "compact_env.h"
#include "display/display.h"
#include "kernel/kernel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TestIO io; // the terminal: records what is sent
bool opened = false;

// Shows an empty buffer on a rows x cols screen, painted, its bytes forgotten.
void screen(int rows, int cols) {
    io.rows = rows;
    io.cols = cols;
    if (!opened) {
        ttsetup(&io, &ansidriver);
        vtinit();
        edinit("bench");
        opened = true;
    } else {
        ttresize();
        vtresize(nrow, ncol);
    }
    paintempty(io);
}

// Appends `lines` lines of varied words, at most `width` characters each, and
// puts dot and the top of the window on the first line.
void fill(int lines, int width) {
    unsigned seed = 12345;
    for (int i = 0; i < lines; ++i) {
        seed = seed * 1103515245 + 12345;
        const int len = static_cast<int>((seed >> 16) % static_cast<unsigned>(width));
        for (int c = 0; c < len; ++c) {
            seed = seed * 1103515245 + 12345;
            const unsigned r = (seed >> 16) % 27;
            linsert(1, r == 26 ? ' ' : static_cast<int>('a' + r));
        }
        curwp->dot_line = curbp->header;
        curwp->dot_offset = 0;
        if (len == 0) lnewline();
    }
    gotobob(FALSE, 1, KEY_INTERNAL);
    curwp->top_line = curwp->dot_line;
    update();
    io.take();
}

// Bytes of the ansi cursor address of (row, col).
int cupbytes(int row, int col) {
    char s[32];
    return std::snprintf(s, sizeof s, "\033[%d;%dH", row + 1, col + 1);
}

// Counts the bytes of the two redisplays for each screen.
struct Meter {
    long long sent = 0;             // bytes the line-scoring update sent
    long long rewrite = 0;          // bytes a full rewrite of each changed row would send
    std::vector<std::string> shown; // the screen the rewrite saw last
    int cursor[2] = {-1, -1};       // where the rewrite left the cursor

    // Remembers the screen as it is now.
    void start() {
        shown.clear();
        for (int r = 0; r < nrow - 1; ++r) shown.push_back(rowimage(r));
    }
    static std::string rowimage(int r) {
        std::string s(static_cast<size_t>(ncol) + 1, static_cast<char>('0' + vscreen[r]->colour));
        for (int c = 0; c < ncol; ++c) s[static_cast<size_t>(c) + 1] = vscreen[r]->text[c].bytes[0];
        return s;
    }
    // Updates the screen and counts both redisplays' bytes for it.
    void update() {
        ::update();
        sent += static_cast<long long>(io.take().size());
        bool wrote = false;
        for (int r = 0; r < nrow - 1; ++r) {
            std::string now = rowimage(r);
            if (now == shown[r]) continue;
            shown[r] = now;
            wrote = true;
            if (vscreen[r]->colour == COLOUR_MODE) {
                rewrite += cupbytes(r, 0) + 4 + ncol + 4; // reverse on, the row, off
            } else {
                size_t len = now.find_last_not_of(' ');
                len = len == std::string::npos || len == 0 ? 0 : len; // [0] is the colour
                rewrite += cupbytes(r, 0) + static_cast<long long>(len) + 3;
            }
        }
        if (wrote || cursor[0] != ttrow || cursor[1] != ttcol)
            rewrite += cupbytes(ttrow, ttcol); // the cursor back to dot
        cursor[0] = ttrow;
        cursor[1] = ttcol;
    }
    void report(benchmark::State &state) const {
        using benchmark::Counter;
        state.counters["bytes"] = Counter(static_cast<double>(sent), Counter::kAvgIterations);
        state.counters["rewrite_bytes"] =
            Counter(static_cast<double>(rewrite), Counter::kAvgIterations);
    }
};

// Runs one command as the command loop does.
void command(Command cmd, int f, int n) {
    thisflag = 0;
    cmd(f, n, KEY_INTERNAL);
    lastflag = thisflag;
}

void scroll(benchmark::State &state) {
    Meter meter;
    for (auto _ : state) {
        state.PauseTiming();
        screen(24, 80);
        fill(1000, 78);
        meter.start();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            command(forwline, FALSE, 1);
            meter.update();
        }
    }
    meter.report(state);
}
BENCHMARK(scroll)->Name("scroll_1000_lines_cn_24x80")->Unit(benchmark::kMillisecond);

void insdel(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    Meter meter;
    for (auto _ : state) {
        state.PauseTiming();
        screen(rows, cols);
        fill(300, cols - 2);
        command(forwline, TRUE, 2); // the third row
        meter.start();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            for (int c = 0; c < 30; ++c) linsert(1, 'a' + c % 26);
            lnewline(); // a new line of 30 characters above dot's line
            meter.update();
            backchar(FALSE, 1, KEY_INTERNAL);
            gotobol(FALSE, 1, KEY_INTERNAL);
            ldelete(llength(curwp->dot_line) + 1, FALSE); // and gone again
            meter.update();
        }
    }
    meter.report(state);
}
BENCHMARK(insdel)
    ->Name("insert_delete_line_near_top")
    ->Args({24, 80})
    ->Args({60, 200})
    ->Unit(benchmark::kMillisecond);

void typing(benchmark::State &state) {
    Meter meter;
    for (auto _ : state) {
        state.PauseTiming();
        screen(24, 80);
        fill(100, 70);
        command(forwline, TRUE, 10);
        curwp->dot_offset = llength(curwp->dot_line) / 2;
        meter.start();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            selfinsert(FALSE, 1, 'a' + i % 26);
            meter.update();
        }
    }
    meter.report(state);
}
BENCHMARK(typing)->Name("type_1000_chars_mid_line_24x80")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
