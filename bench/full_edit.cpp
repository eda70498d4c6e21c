// Cursor movement through a large buffer, in-process on the test terminal: goto-line to
// the last of 1,000,000 lines, next-page from the first line to the end of the buffer,
// and buffer-position on the last line.
#include <benchmark/benchmark.h>

#include <string>

#include "edit/edit.h"
#include "full_env.h"

namespace {

constexpr int NLINES = 1000000;

// A fresh editor with the buffer "main" holding lines "<words>1" to "<words><count>",
// dot on the first.
class BigBuffer : public FreshEditor {
  public:
    explicit BigBuffer(int count, const std::string &words = "line ") {
        for (int i = 1; i <= count; ++i) appendline(words + std::to_string(i));
        curwp->top_line = curwp->dot_line = curbp->header->next;
        curwp->dot_offset = 0;
    }
};

// next-page from the first line until the window's top is the end of the buffer, each
// page drawn and its output dropped when drawn; the pages turned.
long pagetotheend(bool drawn) {
    gotobob(FALSE, 1);
    curwp->top_line = curwp->dot_line;
    long pages = 0;
    while (curwp->top_line != curbp->header) {
        forwpage(FALSE, 1);
        if (drawn) {
            update(true);
            testclear();
        }
        ++pages;
    }
    return pages;
}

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
    for (auto _ : state) pages = pagetotheend(false);
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_NextPageToTheEnd)->Unit(benchmark::kMillisecond);

// next-page through 1,000,000 lines, each page drawn: lines of ASCII, or in UTF-8 mode
// lines as long on the screen of accented letters and CJK ideographs.
void BM_NextPageDrawn(benchmark::State &state) {
    const bool utf8 = state.range(0) != 0;
    if (utf8) encodinginit("C.UTF-8");
    BigBuffer big(NLINES,
                  utf8 ? "l\xc3\xadnea \xe6\x96\x87\xe5\xad\x97 caf\xc3\xa9 " : "linea wenz cafe ");
    long pages = 0;
    for (auto _ : state) pages = pagetotheend(true);
    state.counters["pages"] = static_cast<double>(pages);
    encodinginit("C");
}
BENCHMARK(BM_NextPageDrawn)->ArgName("utf8")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
