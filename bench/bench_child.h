// A whole program's run as a benchmark measures it: this benchmark program
// starts itself again as a child (with a flag that tells it to run the
// program instead), from a "run" folder inside a copy of the program folder;
// the child writes its figures, "name value" lines, into a pipe.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/app_copy.h"

// The child's side: its figures into the pipe. 0 when all were written.
inline int bench_child_report(int out_fd, const std::map<std::string, double>& figures)
{
    std::ostringstream out;
    out.precision(17);
    for (const auto& [name, value] : figures) out << name << ' ' << value << '\n';
    const std::string text = out.str();
    return write(out_fd, text.data(), text.size()) == ssize_t(text.size()) ? 0 : 3;
}

// The parent's side: starts the child as `argv0 flag app fd` in app/run, at
// *t0, and gathers its figures; a child still running after two minutes is
// killed. The child's peak resident memory, in kB, goes to *peak_kb.
inline std::map<std::string, double> bench_child_run(const std::string& app, const char* argv0, const char* flag,
                                                     std::chrono::steady_clock::time_point* t0,
                                                     long* peak_kb = nullptr)
{
    namespace fs = std::filesystem;
    std::map<std::string, double> figures;
    const fs::path run_dir = fs::path(app) / "run";
    fs::remove_all(run_dir);
    fs::create_directories(run_dir);
    int fds[2];
    if (pipe(fds) != 0) return figures;
    *t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (chdir(run_dir.c_str()) != 0) _exit(90);
        const std::string fd = std::to_string(fds[1]);
        execl("/proc/self/exe", argv0, flag, app.c_str(), fd.c_str(), (char*)nullptr);
        _exit(91);
    }
    close(fds[1]);
    std::string text;
    const auto deadline = *t0 + std::chrono::minutes(2);
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 500) > 0) {
            char buf[4096];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, size_t(n));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (peak_kb) *peak_kb = ru.ru_maxrss;
    std::istringstream in(text);
    std::string name;
    double value = 0.0;
    while (in >> name >> value) figures[name] = value;
    return figures;
}


// A program's start as a benchmark times it: each iteration starts the
// program afresh from a first start's preferences (`run` starts the child
// and gives its figures, with *t0 the moment it started); the iteration's
// time runs to the child's first drawn frame ("first_frame_ns"), its other
// figures are averaged into the counters, with "startup_ms". A run that drew
// nothing ends the benchmark with `none`.
inline void bench_child_starts(
    benchmark::State& state, const std::string& app, int program,
    const std::function<std::map<std::string, double>(std::chrono::steady_clock::time_point*)>& run,
    const char* none)
{
    using clock = std::chrono::steady_clock;
    std::map<std::string, double> sums;
    for (auto _ : state) {
        app_copy_first_start_preferences(app, program);
        clock::time_point t0;
        const auto figures = run(&t0);
        if (!figures.count("first_frame_ns")) {
            state.SkipWithError(none);
            break;
        }
        const clock::time_point first{std::chrono::duration_cast<clock::duration>(
            std::chrono::nanoseconds(std::int64_t(figures.at("first_frame_ns"))))};
        const double startup = std::chrono::duration<double>(first - t0).count();
        state.SetIterationTime(startup);
        sums["startup_ms"] += 1000.0 * startup;
        for (const auto& [name, value] : figures)
            if (name != "first_frame_ns") sums[name] += value;
    }
    for (const auto& [name, value] : sums)
        state.counters[name] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
}
