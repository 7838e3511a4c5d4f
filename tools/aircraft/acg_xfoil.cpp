// xfoil runs: one process per polar, each in a folder of its own, a few at a
// time. xfoil runs with its plotting off and its floating-point traps
// disabled by the preloaded stub; points that do not converge are simply not
// in its save file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "acg_local.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The command script of one polar: the positive branch from 0 up past the
// stall in half-degree steps (each point starting from the one before), the
// same range again from the deep-stall side with a fresh boundary layer (it
// fills points the upward sweep lost), then from a fresh boundary layer the
// negative branch.
std::string xfoil_script(const acg_foil& f)
{
    char re[32];
    std::snprintf(re, sizeof re, "%.0f", double(f.re_mil) * 1.0e6);
    std::ostringstream s;
    s << "plop\ng f\n\n"
      << "load foil.dat\n"
      << "pane\n"
      << "oper\n"
      << "visc " << re << "\n"
      << "iter 100\n"
      << "pacc\npos.pol\n\n"
      << "aseq 0 28 0.5\n"
      << "pacc\n"
      << "init\n"
      << "pacc\ntop.pol\n\n"
      << "aseq 28 8 -0.5\n"
      << "pacc\n"
      << "init\n"
      << "pacc\nneg.pol\n\n"
      << "aseq -0.5 -22 -0.5\n"
      << "pacc\n\n"
      << "quit\n";
    return s.str();
}

bool write_inputs(const acg_foil& f, const fs::path& dir)
{
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream dat(dir / "foil.dat");
    dat << "NACA " << f.digits << "\n";
    char line[64];
    for (const auto& [x, y] : acg_naca_outline(f.digits, 100)) {
        std::snprintf(line, sizeof line, "%10.6f %10.6f\n", x, y);
        dat << line;
    }
    std::ofstream cmd(dir / "commands.txt");
    cmd << xfoil_script(f);
    return bool(dat) && bool(cmd);
}

std::string file_text(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// FNV-1a, 64 bits: names a cache entry; the entry itself holds the whole key
// and is compared in full.
std::uint64_t fnv64(const std::string& s)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string hex64(std::uint64_t h)
{
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// The xfoil program the runs start, as the spawn finds it on PATH.
fs::path xfoil_on_path()
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':')) {
        const fs::path p = fs::path(d.empty() ? "." : d) / "xfoil";
        if (access(p.c_str(), X_OK) == 0) return p;
    }
    return {};
}

// Where finished polars are kept between builds: AVIORA_POLAR_CACHE, else
// the user's cache folder; empty (no cache) when neither is known or the
// variable is set empty.
fs::path polar_cache_dir()
{
    if (const char* c = std::getenv("AVIORA_POLAR_CACHE")) return c;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return fs::path(x) / "aviora" / "polars";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".cache" / "aviora" / "polars";
    return {};
}

const char* const kPolarFiles[] = {"pos.pol", "top.pol", "neg.pol"};

// The cache key of one run: everything xfoil reads (the outline, the command
// script) and the program itself. xfoil gives the same save files for the
// same key.
std::string polar_key(const fs::path& dir, const std::string& xfoil_stamp)
{
    return "aviora polar 1\n" + file_text(dir / "foil.dat") + '\0' + file_text(dir / "commands.txt") + '\0' +
           xfoil_stamp;
}

// Copies a cached run's save files into `dir`; false when the cache holds
// no entry of exactly this key.
bool polar_from_cache(const fs::path& cache, const std::string& key, const fs::path& dir)
{
    if (cache.empty()) return false;
    const fs::path entry = cache / hex64(fnv64(key));
    std::error_code ec;
    if (!fs::is_regular_file(entry / "key", ec) || file_text(entry / "key") != key) return false;
    for (const char* f : kPolarFiles)
        if (!fs::is_regular_file(entry / f, ec)) return false;
    for (const char* f : kPolarFiles)
        if (!fs::copy_file(entry / f, dir / f, fs::copy_options::overwrite_existing, ec)) return false;
    return true;
}

// Keeps a finished run's save files. The entry is laid out under a name of
// its own and renamed into place, so that a build running beside this one
// never reads half an entry; a failure only means no entry.
void polar_to_cache(const fs::path& cache, const std::string& key, const fs::path& dir)
{
    if (cache.empty()) return;
    const fs::path entry = cache / hex64(fnv64(key));
    const fs::path tmp = cache / (entry.filename().string() + ".tmp" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(tmp, ec);
    if (!fs::create_directories(tmp, ec)) return;
    bool ok = true;
    for (const char* f : kPolarFiles) ok = ok && fs::copy_file(dir / f, tmp / f, ec);
    {
        std::ofstream k(tmp / "key", std::ios::binary);
        k << key;
        ok = ok && bool(k);
    }
    if (ok) {
        fs::remove_all(entry, ec);
        fs::rename(tmp, entry, ec);
    }
    fs::remove_all(tmp, ec);
}

pid_t start_xfoil(const fs::path& dir, const std::string& stub)
{
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
    posix_spawn_file_actions_addopen(&fa, 0, "commands.txt", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "xfoil.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    // Our own environment without the sanitizer's settings, plus the stub.
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        const std::string s(*e);
        if (s.rfind("LD_PRELOAD=", 0) == 0) continue;
        env.push_back(s);
    }
    env.push_back("LD_PRELOAD=" + stub);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    char arg0[] = "xfoil";
    char* argv[] = {arg0, nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, "xfoil", &fa, nullptr, argv, envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    return pid;
}

}  // namespace

std::vector<acg_point> acg_read_polar(const std::string& path)
{
    std::vector<acg_point> pts;
    std::ifstream in(path);
    std::string line;
    bool table = false;
    while (std::getline(in, line)) {
        if (line.find("------") != std::string::npos) {
            table = true;
            continue;
        }
        if (!table) continue;
        std::istringstream s(line);
        acg_point p{};
        float cdp = 0.0f;
        if (s >> p.al >> p.cl >> p.cd >> cdp >> p.cm) pts.push_back(p);
    }
    return pts;
}

bool acg_run_polars(std::vector<acg_foil>& foils, const std::string& work, const std::string& stub, int jobs)
{
    // One run per section and Reynolds number, however many files share it.
    std::vector<std::size_t> run_of(foils.size());
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < foils.size(); i++) {
        run_of[i] = runs.size();
        for (std::size_t k = 0; k < runs.size(); k++)
            if (foils[runs[k]].digits == foils[i].digits && foils[runs[k]].re_mil == foils[i].re_mil) run_of[i] = k;
        if (run_of[i] == runs.size()) runs.push_back(i);
    }
    std::vector<fs::path> dirs;
    for (std::size_t k = 0; k < runs.size(); k++) {
        dirs.push_back(fs::path(work) / ("polar" + std::to_string(k)));
        if (!write_inputs(foils[runs[k]], dirs.back())) {
            std::fprintf(stderr, "cannot write the xfoil input in %s\n", dirs.back().c_str());
            return false;
        }
    }
    const fs::path xfoil = xfoil_on_path();
    if (xfoil.empty()) {
        std::fprintf(stderr, "cannot start xfoil (Debian package xfoil)\n");
        return false;
    }
    // Runs whose inputs an earlier build already ran take its save files.
    // the program's hash and size, read and hashed once for every run's key
    const std::string xfoil_bytes = file_text(xfoil);
    const std::string xfoil_stamp = hex64(fnv64(xfoil_bytes)) + '\0' + std::to_string(xfoil_bytes.size());
    const fs::path cache = polar_cache_dir();
    std::vector<std::string> keys;
    std::vector<std::size_t> to_run;
    for (std::size_t k = 0; k < runs.size(); k++) {
        keys.push_back(polar_key(dirs[k], xfoil_stamp));
        if (!polar_from_cache(cache, keys[k], dirs[k])) to_run.push_back(k);
    }
    std::printf("make_aircraft: %zu of %zu xfoil runs from the cache\n", runs.size() - to_run.size(), runs.size());
    // a record of a run that ended part-way is no record
    fs::remove(fs::path(work) / "cache_use.txt");
    std::vector<std::pair<pid_t, std::size_t>> running;
    std::size_t next = 0;
    bool ok = true;
    while (next < to_run.size() || !running.empty()) {
        while (int(running.size()) < jobs && next < to_run.size()) {
            const pid_t pid = start_xfoil(dirs[to_run[next]], stub);
            if (pid < 0) {
                std::fprintf(stderr, "cannot start xfoil (Debian package xfoil)\n");
                return false;
            }
            running.emplace_back(pid, to_run[next]);
            next++;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = std::find_if(running.begin(), running.end(), [done](const auto& r) { return r.first == done; });
        if (it == running.end()) continue;
        const std::size_t k = it->second;
        running.erase(it);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ok = false;
        else
            polar_to_cache(cache, keys[k], dirs[k]);
    }
    if (!ok) {
        std::fprintf(stderr, "xfoil failed; see xfoil.out in %s\n", work.c_str());
        return false;
    }
    // kept in the work folder with the cache's place: a run that took none
    // of its polars from the cache is an empty-cache run, which the test of
    // the cache need not make again
    std::ofstream(fs::path(work) / "cache_use.txt")
        << runs.size() - to_run.size() << " of " << runs.size() << '\n'
        << cache.string() << '\n';
    for (std::size_t i = 0; i < foils.size(); i++) {
        const fs::path& dir = dirs[run_of[i]];
        std::vector<acg_point> pts = acg_read_polar((dir / "neg.pol").string());
        const std::vector<acg_point> pos = acg_read_polar((dir / "pos.pol").string());
        pts.insert(pts.end(), pos.begin(), pos.end());
        // The downward sweep only fills angles the upward one lost, and only
        // with a lift between those of the upward points on either side.
        for (const acg_point& p : acg_read_polar((dir / "top.pol").string())) {
            const acg_point *below = nullptr, *above = nullptr;
            bool have = false;
            for (const acg_point& q : pos) {
                if (std::fabs(q.al - p.al) < 0.01f) have = true;
                if (q.al < p.al) below = &q;
                if (q.al > p.al && !above) above = &q;
            }
            if (have || !below || !above) continue;
            const float lo = std::min(below->cl, above->cl), hi = std::max(below->cl, above->cl);
            const float slack = 0.05f * std::max(std::fabs(lo), std::fabs(hi));
            if (p.cl >= lo - slack && p.cl <= hi + slack) pts.push_back(p);
        }
        std::sort(pts.begin(), pts.end(), [](const acg_point& a, const acg_point& b) { return a.al < b.al; });
        foils[i].polar = pts;
    }
    return true;
}
