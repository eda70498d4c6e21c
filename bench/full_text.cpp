// Typing into the line store: 1,000,000 characters inserted one at a time with
// linsert(1, c), at the end of one growing line and across lines of 60 characters.
#include <benchmark/benchmark.h>

#include "full_env.h"

namespace {

constexpr int TYPED = 1000000;

// Types TYPED characters at dot, a newline (lnewline) after every `width` of them when
// width is not 0, as the command loop does for each typed key.
void typeall(benchmark::State &state, int width) {
    FreshEditor editor;
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        state.ResumeTiming();
        int column = 0;
        for (int i = 0; i < TYPED; ++i) {
            if (width != 0 && column == width) {
                lnewline();
                column = 0;
            } else {
                linsert(1, 'a' + i % 26);
                ++column;
            }
        }
        benchmark::DoNotOptimize(curbp->header->prev->used);
    }
    state.SetItemsProcessed(state.iterations() * TYPED);
}

void BM_TypeOneLine(benchmark::State &state) {
    typeall(state, 0);
}
void BM_TypeLinesOf60(benchmark::State &state) {
    typeall(state, 60);
}

} // namespace

BENCHMARK(BM_TypeOneLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeLinesOf60)->Unit(benchmark::kMillisecond);
