// The METAR reader on a 20 MB real-weather file of generated reports for
// 5,000 stations: the whole reading (station choice over every line and the
// decoding of the nearest) and the decoding of single reports.
#include "sim/sim.h"
#include "world/world.h"

#include "bench/bench_alloc_count.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int STATIONS = 5000;
constexpr size_t FILE_BYTES = 20u * 1024u * 1024u;

std::string bench_id(int i)
{
    char id[12];
    // The number wraps at 1,000 and the first letter then carries the thousands: 2345 is printed
    // as "K345" and becomes "M345".
    std::snprintf(id, sizeof id, "K%03d", i % 1000);
    id[0] = char('K' + i / 1000);  // K, L, M, N, O: 5,000 distinct identifiers
    return id;
}

// reports keeps only the first 1,000 lines, for the decoding benchmark, while lines counts the
// whole file. A non-empty reports also marks the setup as done, so the file is generated once
// however often the benchmarks are entered.
struct bench_file {
    std::vector<std::string> reports;
    size_t lines = 0;
};

// Stations on a grid 0.2 degrees apart; the file repeats varied reports
// of them until it holds 20 MB.
const bench_file& bench_setup()
{
    static bench_file f;
    if (!f.reports.empty()) return f;
    CON_init_tables();
    vec_apt.clear();
    apt_hash.clear();
    for (int i = 0; i < STATIONS; i++) {
        vec_apt_struct a{};
        std::snprintf(a.apt_id, sizeof a.apt_id, "%s", bench_id(i).c_str());
        a.h = float(i % 700);
        vec_rwy_struct r{};
        // Rows of 100 stations: latitudes run from 30 to 39.8 and longitudes from -120 to -100.2.
        r.lat = 30.0f + 0.2f * float(i / 100);
        r.lon = -120.0f + 0.2f * float(i % 100);
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        // The hash gives the airport's index in vec_apt. That is i only because the vector was
        // cleared before the loop.
        apt_hash[METAR_station_key(a.apt_id)] = i;
    }
    const char* tails[] = {"10SM FEW030 BKN250 12/M05 A2992", "9999 -RA BKN012 08/06 Q1013",
                           "1 1/2SM BR OVC004 10/09 A2990 RMK AO2 SLP123", "3SM -TSRA SCT020CB BKN040 24/21 A2965",
                           "0800 FG VV002 01/01 Q1027 NOSIG"};
    std::string text;
    // The loop can pass FILE_BYTES by less than one line, and a line is under 200 bytes, so the
    // text does not have to grow again.
    text.reserve(FILE_BYTES + 200);
    char line[200];
    for (int n = 0; text.size() < FILE_BYTES; n++) {
        const int s = n % STATIONS;
        // For n = 7 this gives "K007 120707Z 04907G17KT 1 1/2SM BR ...". Gusts are ten above the
        // wind. As 5 divides the station count, a station keeps the same tail each time it comes
        // round.
        std::snprintf(line, sizeof line, "%s 12%02d%02dZ %03d%02dG%02dKT %s\n", bench_id(s).c_str(), n % 24, n % 60,
                      (n * 7) % 360, n % 30, n % 30 + 10, tails[n % 5]);
        text += line;
        if (f.reports.size() < 1000) f.reports.push_back(line);
        f.lines++;
    }
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "aviora_bench_metar";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "metar.rwz", std::ios::binary) << text;
    // Joining with an empty name leaves a trailing separator, needed because file names are
    // appended to app_path directly.
    app_path = (dir / "").string();
    return f;
}

void BM_read_file(benchmark::State& state)
{
    const bench_file& f = bench_setup();
    const long a0 = bench_allocations();
    for (auto _ : state) {
        // The results are declared inside the loop so that every pass starts from the same values
        // and none carries over.
        float z = 0, vis = 0, t = 15, d = 0, dir = 0, spd = 0, gus = 0, baro = 29.92f;
        int type[2], ov, od;
        float base[2], tops[2];
        int apt = get_METAR(45.05f, -100.05f, &z, type, base, tops, &vis, &ov, &od, &t, &d, &dir, &spd, &gus, &baro);
        benchmark::DoNotOptimize(apt);
    }
    // One pass counts as all the lines of the file, since the station choice looks at every one.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(f.lines));
    state.counters["reports/s"] = benchmark::Counter(double(state.iterations()) * double(f.lines),
                                                     benchmark::Counter::kIsRate);
    state.counters["allocs/iter"] = double(bench_allocations() - a0) / double(state.iterations());
}
BENCHMARK(BM_read_file)->Unit(benchmark::kMillisecond);

void BM_decode(benchmark::State& state)
{
    const bench_file& f = bench_setup();
    const long a0 = bench_allocations();
    size_t i = 0;
    for (auto _ : state) {
        metar_struct m{};
        // Cycles through the kept reports, so the time is an average over all five tails and not
        // the cost of one form.
        METAR_decode(f.reports[i++ % f.reports.size()].c_str(), 100.0f, &m);
        benchmark::DoNotOptimize(m);
    }
    state.counters["reports/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/iter"] = double(bench_allocations() - a0) / double(state.iterations());
}
BENCHMARK(BM_decode);

}  // namespace

BENCHMARK_MAIN();
