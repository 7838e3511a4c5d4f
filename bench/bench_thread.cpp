// The worker pool's throughput: 100,000 empty tasks submitted, waited for
// and forgotten, against the same tasks each run on a thread of its own.
#include <benchmark/benchmark.h>

#include <thread>

#include "platform/platform.h"

namespace {

constexpr int kTasks = 100000;

int empty_task(int p) { return p; }

void BM_pool_empty_tasks(benchmark::State& state)
{
    THREAD_Init();
    for (auto _ : state) {
        int first = -1, last = -1;
        for (int i = 0; i < kTasks; i++) {
            last = THREAD_RunAsync(empty_task, i, 1);
            if (i == 0) first = last;
        }
        for (int id = first; id <= last; id++) {
            if (!THREAD_IsDone(id, 60.0f)) {
                state.SkipWithError("a task did not finish within 60 s");
                break;
            }
            THREAD_Cleanup(id);
        }
    }
    THREAD_Cleanup();
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_pool_empty_tasks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain way: one std::thread per task, started and joined in turn.
void BM_std_thread_loop(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kTasks; i++) {
            int result = 0;
            std::thread t([&result, i] { result = empty_task(i); });
            t.join();
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_std_thread_loop)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
