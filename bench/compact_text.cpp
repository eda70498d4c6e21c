// morvane30 on large texts in UTF-8 mode, each task once on ASCII text and once on
// mixed UTF-8 text: one key typed at the end of a 10 MB line with the screen update,
// paging through 1,000,000 lines, and a search for a word on the last line of 100 MB.
// Also the bytes sent for 200 PgDn typed ahead in one burst, against the same keys
// each drawn before the next is read.
#include "commands/commands.h"
#include "compact_env.h"
#include "display/display.h"
#include "kernel/kernel.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

TestIO io; // the terminal: records what is sent

// A fresh editor on a 24 x 80 screen in UTF-8 mode, its buffer empty.
void fresh() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    encodinginit();
    io = TestIO();
    ttsetup(&io, &ansidriver);
    vtinit();
    if (curwp == nullptr) edinit("text");
    keymapinit();
    paintempty(io);
}

// Text of `size` bytes made of `piece` repeated (cut at a character boundary).
std::string repeated(const std::string &piece, size_t size) {
    std::string s;
    s.reserve(size + piece.size());
    while (s.size() + piece.size() <= size) s += piece;
    return s;
}

// The pieces the texts are made of: plain words, and words with letters from 0x80
// up, CJK characters and a combining accent.
const std::string ASCIIWORDS = "the quick brown fox jumps over a lazy dog ";
const std::string UTF8WORDS = "the qu\xC3\xAF"
                              "ck br\xC3\xB8wn \xE4\xB8\xAD\xE6\x96\x87 fo"
                              "x ju\xCC\x81mps \xC3\xB6ver ";

const std::string &words(benchmark::State &state) {
    return state.range(0) != 0 ? UTF8WORDS : ASCIIWORDS;
}

// Appends a line holding text at the end of the buffer.
void addtext(const std::string &text) {
    curwp->dot_line = curbp->header;
    curwp->dot_offset = 0;
    linsert(static_cast<int>(text.size()), ' ');
    Line *lp = lback(curbp->header);
    std::memcpy(lp->text(), text.data(), text.size());
}

void keyatlongline(benchmark::State &state) {
    fresh();
    addtext(repeated(words(state), 10 * 1000 * 1000));
    curwp->dot_line = lforw(curbp->header);
    curwp->dot_offset = llength(curwp->dot_line);
    curwp->top_line = curwp->dot_line;
    curwp->flags |= WIN_HARD;
    update();
    for (auto _ : state) {
        linsert(1, 'x');
        update();
    }
    state.counters["bytes_sent"] = benchmark::Counter(static_cast<double>(io.take().size()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(keyatlongline)
    ->Name("key_at_end_of_10MB_line")
    ->ArgName("utf8")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void pagethrough(benchmark::State &state) {
    fresh();
    const std::string line = words(state).substr(0, 40) + words(state).substr(0, 30);
    for (int i = 0; i < 1000000; ++i) addtext(line);
    for (auto _ : state) {
        gotobob(FALSE, 1, KEY_INTERNAL);
        update();
        while (curwp->dot_line != curbp->header) {
            forwpage(FALSE, 1, KEY_INTERNAL);
            update();
        }
    }
}
BENCHMARK(pagethrough)
    ->Name("next_page_through_1000000_lines")
    ->ArgName("utf8")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void searchword(benchmark::State &state) {
    fresh();
    const std::string line = words(state) + words(state);
    const std::string body = repeated(line + "\n", 100 * 1000 * 1000);
    for (size_t at = 0; at < body.size();) {
        const size_t end = body.find('\n', at);
        addtext(body.substr(at, end - at));
        at = end + 1;
    }
    const std::string word = state.range(0) != 0 ? "z\xC3\xA9\xE4\xB8\xAD"
                                                   "bra"
                                                 : "zebras";
    addtext("last " + word);
    std::memcpy(pat, word.data(), word.size() + 1);
    npat = static_cast<int>(word.size());
    for (auto _ : state) {
        gotobob(FALSE, 1, KEY_INTERNAL);
        if (forwsrch() != TRUE) state.SkipWithError("not found");
    }
}
BENCHMARK(searchword)
    ->Name("search_word_in_100MB")
    ->ArgName("utf8")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// 200 PgDn keys through the command loop: typed ahead in one burst (1), or each
// drawn before the next is read (0).
void pgdnburst(benchmark::State &state) {
    long long sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fresh();
        for (int i = 0; i < 10000; ++i) addtext("line " + std::to_string(i));
        gotobob(FALSE, 1, KEY_INTERNAL);
        update();
        io.take();
        io.typeahead = state.range(0) != 0;
        state.ResumeTiming();
        for (int i = 0; i < 200; ++i) io.type("\x1b[6~");
        while (io.inpos < io.input.size()) dispatch();
        update();
        sent += static_cast<long long>(io.take().size());
    }
    state.counters["bytes_sent"] =
        benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(pgdnburst)
    ->Name("pgdn_200_typed_ahead")
    ->ArgName("burst")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
