// Start-up to the first screen, in-process on the test terminal: the driver chosen,
// the screen images built (vtinit), the first buffer and window made (edinit) and the
// first update drawn. The counter "bytes" is what that first screen writes.
#include <benchmark/benchmark.h>

#include <chrono>

#include "full_env.h"

namespace {

void BM_StartupToFirstScreen(benchmark::State &state) {
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FreshEditor editor(rows, cols);
        update(true);
        bytes = testoutput().size();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StartupToFirstScreen)->Args({24, 80})->Args({60, 200})->UseManualTime();

} // namespace
