// make_sounds: writes every bundled sound into a program folder's
// "Resources/sounds/" (engine, alert, contact, systems, weather and the
// radio chatter folder), and reports how long it took.
//
//   make_sounds APP_DIR
//
// The output depends only on the code and the speech engine: two runs give
// the same bytes.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "snd_local.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds APP_DIR\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const fs::path root = fs::path(argv[1]) / "Resources" / "sounds";

    std::vector<SndJob> jobs;
    snd_engine_jobs(jobs);
    snd_outside_jobs(jobs);
    snd_cockpit_jobs(jobs);
    snd_voice_jobs(jobs);
    for (const SndJob& j : jobs) {
        std::error_code ec;
        fs::create_directories(root / j.folder, ec);
        if (ec) {
            std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", (root / j.folder).c_str(), ec.message().c_str());
            return 1;
        }
    }

    // The speech engine runs as a program per phrase: a few workers keep the
    // whole set within seconds.
    std::atomic<size_t> next{0}, bytes{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    auto worker = [&] {
        for (size_t k; (k = next++) < jobs.size() && !failed;) {
            const SndJob& j = jobs[k];
            SndRand rnd(snd_seed(j.folder + "/" + j.name));
            Wave w;
            std::string err;
            const fs::path path = root / j.folder / j.name;
            bool ok = j.make(rnd, &w, &err);
            if (ok && w.empty()) ok = false, err = "empty sound";
            if (ok) {
                std::vector<uint8_t> b = snd_wav_bytes(w);
                bytes += b.size();
                if (!snd_write_file(path.string(), b)) ok = false, err = "cannot write the file";
            }
            if (!ok) {
                std::lock_guard<std::mutex> lock(report);
                std::fprintf(stderr, "make_sounds: %s: %s\n", path.c_str(), err.c_str());
                failed = true;
            }
        }
    };
    const unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();
    if (failed) return 1;

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_sounds: %zu files, %.2f MB, made in %.1f s\n", jobs.size(),
                static_cast<double>(bytes) / (1024.0 * 1024.0), secs);
    return 0;
}
