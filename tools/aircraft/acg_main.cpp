// make_aircraft: the bundled airfoils, aircraft and stores. Reads the
// descriptions in the source folder, has xfoil compute a polar for every
// section at every Reynolds number the parts fly at, fits the airfoil shape
// parameters to each polar, and writes everything through the program's own
// writers into the program folder. Each polar it fitted is kept beside the
// work folder's xfoil runs ("<airfoil file>.pol") for the tests.
//
// usage: make_aircraft <program folder> <description folder> <work folder> <xfoil stub> [jobs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "acg_local.h"

namespace {

namespace fs = std::filesystem;

std::string on_disk(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

std::vector<std::string> files_with(const std::string& folder, const std::string& ext)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ext) out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool write_polar_copy(const acg_foil& f, const std::string& folder)
{
    std::ofstream out(fs::path(folder) / (f.file + ".pol"));
    out << "# xfoil polar of NACA " << f.digits << " at Re " << f.re_mil << " million: alpha cl cd cm\n";
    char line[96];
    for (const acg_point& p : f.polar) {
        std::snprintf(line, sizeof line, "%8.3f %9.4f %9.5f %9.4f\n", double(p.al), double(p.cl), double(p.cd),
                      double(p.cm));
        out << line;
    }
    return bool(out);
}

bool make_foils(std::vector<acg_foil>& foils, const std::string& work, const std::string& stub, int jobs)
{
    const auto start = std::chrono::steady_clock::now();
    if (!acg_run_polars(foils, work + "/xfoil", stub, jobs)) return false;
    std::printf("make_aircraft: %zu xfoil polars in %.1f s\n", foils.size(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    const std::string polars = work + "/polars";
    fs::remove_all(polars);
    fs::create_directories(polars);
    // The airfoil folder holds only what this run makes: no file of an
    // earlier description lingers.
    fs::create_directories(on_disk(afl_path));
    for (const auto& e : fs::directory_iterator(on_disk(afl_path)))
        if (e.path().extension() == ".afl") fs::remove(e.path());
    auto a = std::make_unique<airfoil_struct>();
    for (const acg_foil& f : foils) {
        if (!acg_fit_foil(f, a.get())) {
            std::fprintf(stderr, "xfoil converged on too few points of %s or its lift never turns over\n",
                         f.file.c_str());
            return false;
        }
        if (IO_afl(1, a.get(), 0, 0, afl_path + f.file) != 700 || !write_polar_copy(f, polars)) {
            std::fprintf(stderr, "cannot write %s\n", f.file.c_str());
            return false;
        }
    }
    return true;
}

bool write_plane(const veh_struct& design, const acg_plane& plane)
{
    veh_struct& v = veh[0];
    std::memcpy(&v, &design, sizeof v);
    const std::string path = app_path + plane.rel_path;
    fs::create_directories(fs::path(on_disk(path)).parent_path());
    C_to_C(path.c_str(), v.path);
    C_to_C(path.substr(path.find_last_of(':') + 1).c_str(), v.name);
    if (IO_acf(1, 0, 0)) return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

bool make_stores(const std::string& src)
{
    fs::create_directories(on_disk(wpn_path));
    for (const auto& e : fs::directory_iterator(on_disk(wpn_path)))
        if (e.path().extension() == ".wpn") fs::remove(e.path());
    for (const std::string& d : files_with(src, ".wpd")) {
        veh_struct& v = veh[1];
        std::memset(&v, 0, sizeof v);
        std::string file;
        if (!acg_read_store(d, v, &file)) return false;
        IO_wpn(1, 1, 0, file, wpn_path + file, 1);
        if (!fs::exists(on_disk(wpn_path + file))) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: make_aircraft <program folder> <description folder> <work folder> <xfoil stub> [jobs]\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string src = fs::absolute(argv[2]).string(), work = fs::absolute(argv[3]).string();
    const std::string stub = fs::absolute(argv[4]).string();
    const int jobs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
    // The files carry the path they were written to: written from inside the
    // program folder they hold "./..." wherever the build runs, so that two
    // builds anywhere give the same bytes.
    fs::create_directories(argv[1]);
    fs::current_path(argv[1]);
    MACIBM_set_paths("./", APP_SIMULATOR);
    CON_init_tables();
    afl_alert_type = ALERT_MESSAGE;

    std::vector<acg_foil> foils;
    acg_named_foils(foils);
    std::vector<std::unique_ptr<veh_struct>> designs;
    std::vector<acg_plane> planes;
    for (const std::string& d : files_with(src, ".acd")) {
        designs.push_back(std::make_unique<veh_struct>());
        planes.emplace_back();
        if (!acg_read_plane(d, *designs.back(), &planes.back(), foils)) return 1;
    }
    if (!make_foils(foils, work, stub, jobs)) return 1;
    for (std::size_t i = 0; i < designs.size(); i++) {
        acg_stall_speeds(*designs[i], foils);
        if (!write_plane(*designs[i], planes[i])) return 1;
    }
    if (!make_stores(src)) return 1;

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_aircraft: %zu airfoils, %zu aircraft in %.1f s\n", foils.size(), designs.size(), secs);
    return 0;
}
