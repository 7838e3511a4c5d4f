// Reading the text databases: IO_apt on a generated ~100 MB "apt.dat" and
// IO_nav on a generated ~30 MB "nav.dat" (both made by our own writers at
// start, removed at the end), each beside a plain strtod loop over the same
// bytes. Prints MB/s of each and the ratio to its loop.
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
#include "platform/platform.h"
#include "world/world.h"

namespace {

// main() fills these before the generators and benchmarks run, as they take their paths from here.
std::string g_dir;
std::string g_apt_path, g_nav_path;

// The fixed seed makes every run generate the same data, so timings can be compared. Adding or
// reordering a call changes all values after it.
uint32_t g_seed = 1;
uint32_t next_rand()
{
    // Unsigned arithmetic wraps at 32 bits by design. The result is 15 bits, 0 to 32767: seed 1
    // becomes 1103527590 and yields 16838.
    g_seed = g_seed * 1103515245u + 12345u;
    return (g_seed >> 16) & 0x7FFF;
}
// Dividing by 32767, the largest value, makes both ends of the range reachable.
float rand_in(float lo, float hi) { return lo + (hi - lo) * float(next_rand()) / 32767.0f; }

void make_apt(std::size_t airports)
{
    static const char* const runway_numbers[] = {"01", "09L", "09R", "14", "18C", "22", "27", "33", "H1"};
    vec_apt.clear();
    vec_apt.reserve(airports);
    for (std::size_t k = 0; k < airports; k++) {
        vec_apt.push_back(zero_apt);
        vec_apt_struct& a = vec_apt.back();
        a.apt_type = k % 10 == 0 ? 17 : 1;
        // Identifiers repeat after 10,000 airports, so among 110,000 each one occurs 11 times.
        std::snprintf(a.apt_id, sizeof a.apt_id, "B%04u", unsigned(k % 10000));
        a.apt_name = "Generated field " + std::to_string(k);
        a.h = rand_in(-100, 9000);
        a.atc_twr = char(k & 1);
        const float lat = rand_in(-80, 80), lon = rand_in(-180, 180);
        // Two to seven rows. The last is always "xxx", so the index into runway_numbers stays at 5
        // or below.
        const int runways = 2 + int(next_rand() % 6);
        for (int r = 0; r < runways; r++) {
            a.rwy.push_back(zero_rwy);
            vec_rwy_struct& w = a.rwy.back();
            w.lat = lat + rand_in(-0.02f, 0.02f);
            w.lon = lon + rand_in(-0.02f, 0.02f);
            std::strcpy(w.num_str, r == runways - 1 ? "xxx" : runway_numbers[r]);
            w.psi_true = rand_in(0, 360);
            w.len = rand_in(800, 12000);
            // Two numbers share this float, one in the whole part and one in the decimals: 250 and
            // 300 give 250.03.
            w.disp = float(next_rand() % 500) + float(next_rand() % 500) / 10000.0f;
            w.width = rand_in(50, 200);
            w.code = 111111 + int(next_rand() % 3) * 111;
            w.surf_tex = tex_with_code(1 + int(next_rand() % 13));
            w.shoulder = int(next_rand() % 3);
            w.markings = int(next_rand() % 4);
            w.roughness = rand_in(0, 1);
            w.dis_left = 1;
        }
        for (int s = 0; s < 3; s++) a.sta.push_back({lat + rand_in(-0.01f, 0.01f), lon, rand_in(0, 360), "Ramp " + std::to_string(s)});
        a.soc.push_back({lat + 0.001f, lon - 0.001f, 1});
        a.twr_lat = lat + 0.003f;
        a.twr_lon = lon + 0.003f;
        a.twr_hgt = 80;
        a.int_tower = 11800 + int(next_rand() % 1000);
        a.str_tower = "TWR";
        a.int_ground = 12100 + int(next_rand() % 500);
        a.str_ground = "GND";
    }
    copyright_apt = "Generated for the benchmark";
    // A first argument of 1 writes and 0 reads. Without the file there is nothing to measure, so a
    // failure ends the program. The tables are then emptied so that the generated entries are not
    // left behind for the readers.
    if (!IO_apt(1, g_apt_path)) std::exit(1);
    vec_apt.clear();
    apt_hash.clear();
}

void make_nav(std::size_t navaids)
{
    vec_nav.clear();
    vec_nav.reserve(navaids);
    static const int types[] = {2, 3, 4, 5, 6, 7, 8, 9, 12};
    for (std::size_t k = 0; k < navaids; k++) {
        vec_nav.push_back(zero_nav);
        vec_nav_struct& n = vec_nav.back();
        n.type = types[next_rand() % 9];
        n.lat = rand_in(-80, 80);
        n.lon = rand_in(-180, 180);
        n.h = rand_in(0, 8000);
        // The range depends on the type: 200 to 1699 for type 2, 10800 to 11799 for the others.
        n.frq = n.type == 2 ? 200 + int(next_rand() % 1500) : 10800 + int(next_rand() % 1000);
        n.sqr_range_deg = float(next_rand() % 130);
        // Type 6 also packs two numbers into one float. 300359, the largest, is well below 2^24,
        // so the whole number is held exactly.
        n.psi_true = n.type == 6 ? 300000.0f + float(next_rand() % 360) : rand_in(0, 360);
        std::snprintf(n.nav_id, sizeof n.nav_id, "N%03u", unsigned(k % 1000));
        n.nav_name = "Generated navaid " + std::to_string(k);
    }
    copyright_nav = "Generated for the benchmark";
    // IO_nav is given no path, so ear_path must already be set, and g_nav_path must name the same
    // file for the size to be right.
    if (!IO_nav(1)) std::exit(1);
    vec_nav.clear();
    nav_hash.clear();
}

double file_bytes(const std::string& path) { return double(std::filesystem::file_size(path)); }

void BM_IO_apt(benchmark::State& state)
{
    for (auto _ : state) {
        IO_apt(0, g_apt_path);
        benchmark::DoNotOptimize(vec_apt.size());
    }
    state.counters["airports"] = double(vec_apt.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes(g_apt_path)));
}

void BM_IO_nav(benchmark::State& state)
{
    for (auto _ : state) {
        IO_nav(0);
        benchmark::DoNotOptimize(vec_nav.size());
    }
    state.counters["navaids"] = double(vec_nav.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes(g_nav_path)));
}

// Every token of the file through strtod (a token it cannot convert is
// stepped over), from the same mapping.
void strtod_loop(benchmark::State& state, const std::string& path)
{
    // Summing the values and handing the sum to DoNotOptimize keeps the compiler from dropping the
    // conversions.
    double sum = 0;
    for (auto _ : state) {
        unsigned char* data = nullptr;
        VMappedFile map(path.c_str(), &data);
        // strtod needs a terminated text: the mapping is copied once per pass,
        // which the readers do not need to do
        std::string text((const char*)map.begin(), map.size());
        const char* p = text.c_str();
        const char* end = p + text.size();
        char* e;
        while (p < end) {
            sum += std::strtod(p, &e);
            // strtod leaves e at p when it converts nothing. In "1 0 KBIG" the third call fails at
            // the space before KBIG and only that space is stepped over; the next call fails at
            // the K and the whole word is skipped. "09L" yields 9, and then the L is skipped. p
            // moves forward on every turn, so the loop ends.
            if (e == p) {
                while (p < end && *p != ' ' && *p != '\n') p++;
                if (p < end) p++;
            } else {
                p = e;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file_bytes(path)));
}

void BM_strtod_apt(benchmark::State& state) { strtod_loop(state, g_apt_path); }
void BM_strtod_nav(benchmark::State& state) { strtod_loop(state, g_nav_path); }

// One airport of 40,000 runways: the duplicate-number test
// must not grow with the square of the rows.
std::string g_big_path;
void make_big_airport()
{
    std::string text = "I\n715 version\n1 0 0 0 KBIG Big field\n";
    // distinct three-character numbers; none starts with 'x' (a taxiway)
    static const char alnum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwyz";
    // The terminator is left out, which gives 61 characters. The three places are digits in base
    // 61, lowest first: k = 62 gives "110". 61 cubed is 226,981, so 40,000 numbers are all
    // distinct and the duplicate test never gets an early match.
    const int n = int(sizeof alnum) - 1;
    for (int k = 0; k < 40000; k++) {
        const char num[4] = {alnum[k % n], alnum[k / n % n], alnum[k / (n * n) % n], 0};
        text += "10 34.0 -117.0 " + std::string(num) + " 0 100 0 0 50 111111 1 0 0 0.25 0\n";
    }
    text += "99\n";
    std::FILE* f = std::fopen(g_big_path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::exit(1);
    std::fclose(f);
}

void BM_IO_apt_big_airport(benchmark::State& state)
{
    for (auto _ : state) {
        IO_apt(0, g_big_path);
        benchmark::DoNotOptimize(vec_apt.size());
    }
    // The row count shows whether the large airport was really read. The test for an empty list
    // guards the access to vec_apt[0].
    state.counters["rows"] = vec_apt.empty() ? 0.0 : double(vec_apt[0].rwy.size());
}

// main() looks the results up by these function names, so a renamed benchmark must be renamed
// there too.
BENCHMARK(BM_IO_apt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IO_apt_big_airport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strtod_apt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IO_nav)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_strtod_nav)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void print_ratio(const RatioReporter& rep, const char* reader, const char* loop, const std::string& path)
{
    const auto a = rep.ms.find(reader), b = rep.ms.find(loop);
    // A benchmark left out by a command-line filter has no entry, and then no ratio is printed.
    // The check for positive times avoids a division by zero.
    if (a == rep.ms.end() || b == rep.ms.end() || a->second <= 0 || b->second <= 0) return;
    const double mb = file_bytes(path) / 1.0e6;
    // Times are in milliseconds per pass. For 100 MB, 500 ms is 200 MB/s and 1,000 ms is 100 MB/s,
    // with a ratio of 0.50: below 1 the reader is faster than the loop.
    std::printf("%s %.0f MB/s, strtod loop %.0f MB/s: ratio %.2f\n", reader, mb / (a->second / 1000.0),
                mb / (b->second / 1000.0), a->second / b->second);
}

}  // namespace

// Order matters here: tables, program and paths are set before the generators use them, and the
// files exist before the benchmarks start. It has its own main because of that preparation and the
// custom reporter.
int main(int argc, char** argv)
{
    CON_init_tables();
    env.planet = 0;
    navdb_program = APP_SIMULATOR;
    // The process number keeps two runs at the same time out of each other's folder.
    g_dir = (std::filesystem::temp_directory_path() / ("aviora_bench_navdb_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(g_dir);
    ear_path = g_dir + "/";
    g_apt_path = ear_path + "apt.dat";
    g_nav_path = ear_path + "nav.dat";
    make_apt(110000);
    make_nav(330000);
    g_big_path = g_dir + "/big_apt.dat";
    make_big_airport();
    std::printf("generated apt.dat %.1f MB, nav.dat %.1f MB\n", file_bytes(g_apt_path) / 1.0e6,
                file_bytes(g_nav_path) / 1.0e6);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_ratio(reporter, "BM_IO_apt", "BM_strtod_apt", g_apt_path);
    print_ratio(reporter, "BM_IO_nav", "BM_strtod_nav", g_nav_path);
    // Only after the ratios, since print_ratio still asks for the file sizes.
    std::filesystem::remove_all(g_dir);
    benchmark::Shutdown();
    return 0;
}
