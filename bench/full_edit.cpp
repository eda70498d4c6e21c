// Cursor movement through a large buffer, in-process on the test terminal: goto-line to
// the last of 1,000,000 lines, next-page from the first line to the end of the buffer,
// and buffer-position on the last line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "command/command.h"
#include "edit/edit.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

constexpr int NLINES = 1000000;

// The editor on the test terminal with the buffer "main" holding lines
// "line 1" to "line <count>", dot on the first; freed again at the end.
class BigBuffer {
  public:
    explicit BigBuffer(int count) {
        ttselect_test(24, 80);
        vtinit();
        edinit("main");
        Line *header = curbp->header;
        for (int i = 1; i <= count; ++i) {
            char text[32];
            int n = std::snprintf(text, sizeof text, "line %d", i);
            Line *lp = lalloc(n);
            std::memcpy(lp->text(), text, static_cast<size_t>(n));
            lp->prev = header->prev;
            lp->next = header;
            header->prev->next = lp;
            header->prev = lp;
        }
        curwp->top_line = curwp->dot_line = header->next;
        curwp->dot_offset = 0;
    }
    ~BigBuffer() {
        while (wheadp != nullptr) {
            Window *wp = wheadp;
            wheadp = wp->next;
            wp->buffer->windows = 0;
            delete wp;
        }
        curwp = nullptr;
        while (bheadp != nullptr) {
            bheadp->flags &= ~BUF_CHANGED;
            freebuffer(bheadp);
        }
        curbp = nullptr;
        blistp = nullptr;
    }
    BigBuffer(const BigBuffer &) = delete;
    BigBuffer &operator=(const BigBuffer &) = delete;
};

void BM_GotoLastLine(benchmark::State &state) {
    BigBuffer big(NLINES);
    for (auto _ : state) {
        lastflag = 0;
        int s = gotoline(TRUE, NLINES);
        benchmark::DoNotOptimize(s);
        if (s != TRUE || curwp->dot_line != curbp->header->prev) state.SkipWithError("missed");
    }
}
BENCHMARK(BM_GotoLastLine)->Unit(benchmark::kMillisecond);

void BM_NextPageToTheEnd(benchmark::State &state) {
    BigBuffer big(NLINES);
    long pages = 0;
    for (auto _ : state) {
        gotobob(FALSE, 1);
        curwp->top_line = curwp->dot_line;
        pages = 0;
        while (curwp->top_line != curbp->header) {
            forwpage(FALSE, 1);
            ++pages;
        }
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_NextPageToTheEnd)->Unit(benchmark::kMillisecond);

void BM_BufferPositionOnTheLastLine(benchmark::State &state) {
    BigBuffer big(NLINES);
    gotoline(TRUE, NLINES);
    for (auto _ : state) {
        showcpos(FALSE, 1);
        testclear();
    }
}
BENCHMARK(BM_BufferPositionOnTheLastLine)->Unit(benchmark::kMillisecond);

} // namespace
