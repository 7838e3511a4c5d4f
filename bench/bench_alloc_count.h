// Counts every heap allocation the process makes through new, so that a
// benchmark can report how many one frame or one pass makes.
#pragma once

// Allocations through new since the process started.
long bench_allocations();

// Runs `pass(i)` once per iteration of the benchmark's state, i counting the
// passes from 0, and puts the heap allocations a pass makes into the
// counter `name`; returns the passes run.
template <class State, class Pass>
long bench_count_allocations(State& state, const char* name, Pass pass)
{
    const long allocations = bench_allocations();
    long n = 0;
    for (auto _ : state) {
        pass(n);
        n++;
    }
    state.counters[name] = n > 0 ? (double)(bench_allocations() - allocations) / (double)n : 0.0;
    return n;
}
