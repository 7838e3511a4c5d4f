// The text scanners (int_scan, flt_scan, str_scan over the shared input
// stream) against a plain strtol/strtod loop over the same bytes, on a
// generated text file of about 50 MB. Prints both and their ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"

namespace {

// Main writes the text file once, before the benchmarks run, and leaves its path and line count in
// two globals that both benchmarks read. Each benchmark opens the file anew in every iteration, so
// opening and reading count in both times. Both walk the same records and add the numbers and the
// text's first character to a sum, which keeps the parsing from being optimised away. Main then
// looks up the two times in the reporter and removes the file.
constexpr std::size_t kTargetBytes = 50u * 1024u * 1024u;

std::string g_bench_path;
// Counts the data lines without the two header lines; both loops use it as their bound instead of
// testing for the end of the file.
long g_lines = 0;

// Lines of two ints, two floats and a text to the end of the line, as the
// data files hold them.
void make_file()
{
    // The process id in the name keeps runs at the same time from writing to one file.
    g_bench_path = (std::filesystem::temp_directory_path() / ("aviora_bench_scan_" + std::to_string(getpid()) + ".txt")).string();
    FILE* f = std::fopen(g_bench_path.c_str(), "wb");
    if (!f) {
        std::perror(g_bench_path.c_str());
        std::exit(1);
    }
    // The plain loop skips this header by its two newlines, so it must stay two lines long.
    std::fputs("I\n1 version\n", f);
    static const char* const words[] = {"runway", "taxiway", "apron", "tower", "beacon",
                                        "hangar", "ramp", "holding", "point", "gate"};
    uint32_t seed = 1;
    auto next = [&seed]() {
        // Unsigned overflow wraps, as the generator needs. From seed 1 the first step gives
        // 1103527590, whose upper bits yield 16838, so the first value of a is 16838 * 3 - 40000 =
        // 10514.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    std::size_t bytes = 0;
    char line[256];
    while (bytes < kTargetBytes) {
        const int a = int(next()) * 3 - 40000;
        const int b = int(next() % 1000);
        const double x = (int(next()) - 16384) / 7.0;
        const double y = next() / 32768.0 * 1.0e-3;
        const int n = std::snprintf(line, sizeof line, "%d %d %.6f %.6f %s %s %s\n", a, b, x, y,
                                    words[next() % 10], words[next() % 10], words[next() % 10]);
        std::fwrite(line, 1, std::size_t(n), f);
        bytes += std::size_t(n);
        g_lines++;
    }
    std::fclose(f);
}

void BM_Scanners(benchmark::State& state)
{
    double sum = 0;
    for (auto _ : state) {
        if (inf_open(g_bench_path, 0, 1, 1) != 1) {
            state.SkipWithError("cannot open the generated file");
            return;
        }
        for (long i = 0; i < g_lines; i++) {
            sum += int_scan("bench");
            sum += int_scan("bench");
            sum += flt_scan("bench");
            sum += flt_scan("bench");
            str_scan(C_s, CS_DIM, 0);
            sum += C_s[0];
        }
        inf[inf_use].close();
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(g_bench_path)));
}

void BM_PlainLoop(benchmark::State& state)
{
    double sum = 0;
    std::vector<char> buf;
    char text[CS_DIM];
    for (auto _ : state) {
        FILE* f = std::fopen(g_bench_path.c_str(), "rb");
        const std::size_t size = std::size_t(std::filesystem::file_size(g_bench_path));
        // The extra byte holds the terminator set below, which stops the string functions at the
        // end of the data.
        buf.resize(size + 1);
        const std::size_t got = std::fread(buf.data(), 1, size, f);
        std::fclose(f);
        buf[got] = 0;
        const char* p = std::strchr(buf.data(), '\n') + 1;
        p = std::strchr(p, '\n') + 1;  // behind the header
        const char* end = buf.data() + got;
        char* e;
        for (long i = 0; i < g_lines; i++) {
            // strtol and strtod skip leading blanks themselves, so each call can start where the
            // last one stopped.
            sum += std::strtol(p, &e, 10);
            p = e;
            sum += std::strtol(p, &e, 10);
            p = e;
            sum += std::strtod(p, &e);
            p = e;
            sum += std::strtod(p, &e);
            p = e;
            while (*p == ' ' || *p == '\t') p++;
            const char* nl = (const char*)std::memchr(p, '\n', std::size_t(end - p));
            std::size_t n = std::size_t(nl - p);
            // Cuts a long text so that it and its terminator fit in the array.
            if (n > CS_DIM - 2) n = CS_DIM - 2;
            std::memcpy(text, p, n);
            text[n] = 0;
            sum += text[0];
            p = nl + 1;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(g_bench_path)));
}

BENCHMARK(BM_Scanners)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    make_file();
    std::printf("generated %s: %ld lines, %.1f MB\n", g_bench_path.c_str(), g_lines,
                double(std::filesystem::file_size(g_bench_path)) / (1024.0 * 1024.0));
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter on the command line can leave out either benchmark, so both must be found before
    // the division; a ratio above 1 means the scanners were slower.
    const auto scan = reporter.ms.find("BM_Scanners"), plain = reporter.ms.find("BM_PlainLoop");
    if (scan != reporter.ms.end() && plain != reporter.ms.end() && plain->second > 0)
        std::printf("scanners %.1f ms, plain strtol/strtod loop %.1f ms: ratio %.2f\n", scan->second,
                    plain->second, scan->second / plain->second);
    std::filesystem::remove(g_bench_path);
    benchmark::Shutdown();
    return 0;
}
