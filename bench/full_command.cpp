// Start-up to the first screen, in-process on the test terminal: the driver chosen,
// the screen images built (vtinit), the first buffer and window made (edinit) and the
// first update drawn. The counter "bytes" is what that first screen writes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "command/command.h"
#include "screen/screen.h"
#include "text/text.h"

namespace {

// Frees the windows and buffers edinit made, so that every run starts alike.
void teardown() {
    while (wheadp != nullptr) {
        Window *wp = wheadp;
        wheadp = wp->next;
        wp->buffer->windows = 0;
        delete wp;
    }
    curwp = nullptr;
    while (bheadp != nullptr) freebuffer(bheadp);
    curbp = nullptr;
    blistp = nullptr;
}

void BM_StartupToFirstScreen(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ttselect_test(rows, cols);
        vtinit();
        edinit("main");
        update(true);
        bytes = testoutput().size();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        teardown();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartupToFirstScreen)->Args({24, 80})->Args({60, 200})->UseManualTime();

} // namespace
