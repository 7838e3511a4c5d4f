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
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    std::size_t next = 0;
    int running = 0;
    bool ok = true;
    while (next < runs.size() || running > 0) {
        while (running < jobs && next < runs.size()) {
            if (start_xfoil(dirs[next], stub) < 0) {
                std::fprintf(stderr, "cannot start xfoil (Debian package xfoil)\n");
                return false;
            }
            next++;
            running++;
        }
        int status = 0;
        if (waitpid(-1, &status, 0) < 0) break;
        running--;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ok = false;
    }
    if (!ok) {
        std::fprintf(stderr, "xfoil failed; see xfoil.out in %s\n", work.c_str());
        return false;
    }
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
