// make_paints: the bundled aircraft's paints, night pictures and propeller
// discs, the stores' paints and the default propeller disc. Each aircraft
// and store is read through the program's own loader and laid out by the
// geometry build's paint coordinates, so every mark lands on its part.
//
// usage: make_paints <program folder>
#include <algorithm>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "platform/hl_types.h"
#include "tools/images/img_files.h"
#include "tools/paints/pnt_livery.h"

namespace {

namespace fs = std::filesystem;

// The paints are made in a slot no flight uses.
constexpr int pnt_slot = 1;

// Gives the path in the loader's colon form, so Aircraft/X/X.acf becomes Aircraft:X:X.acf.
// generic_string() separates with '/' on every platform, so one replacement is enough.
std::string pm_colons(const fs::path& rel)
{
    std::string s = rel.generic_string();
    std::replace(s.begin(), s.end(), '/', ':');
    return s;
}

// Files in `folder` with exactly this extension (the comparison is case-sensitive), with
// subfolders searched only when `deep` is set. A missing folder gives an empty list, not an error.
std::vector<fs::path> pm_files(const fs::path& folder, const std::string& ext, bool deep)
{
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    if (deep) {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.path().extension() == ext) out.push_back(e.path());
    } else {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ext) out.push_back(e.path());
    }
    // Directory iteration has no defined order; sorting makes every run work, and stop at a
    // failure, in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

// The count goes up only after a successful write, so the total main prints is of pictures really
// on disk.
bool pm_write(const fs::path& path, const img::Canvas& cv, int* count)
{
    if (!img::write_png(path.string(), cv)) {
        std::fprintf(stderr, "make_paints: cannot write %s\n", path.string().c_str());
        return false;
    }
    ++*count;
    return true;
}

bool pm_aircraft(const fs::path& acf, int* count)
{
    const std::string stem = acf.stem().string();
    pnt_aircraft ac;
    ac.liv = pnt_find_livery(stem);
    if (!ac.liv) {
        std::fprintf(stderr, "make_paints: no livery for %s\n", acf.string().c_str());
        return false;
    }
    // The load has to come before the registration is rendered and the parts are painted: both
    // read what it leaves in the slot.
    if (!pnt_load_aircraft(pnt_slot, "./" + pm_colons(acf.lexically_relative(".")))) {
        std::fprintf(stderr, "make_paints: cannot read %s\n", acf.string().c_str());
        return false;
    }
    const veh_struct& v = veh[pnt_slot];
    // The length is bounded by the array, so a tail number that fills it without a terminating
    // zero is still read correctly.
    if (!pnt_render_text(std::string(v.tailnum, strnlen(v.tailnum, sizeof v.tailnum)), &ac.reg)) {
        std::fprintf(stderr, "make_paints: cannot read the font\n");
        return false;
    }
    const fs::path base = acf.parent_path() / stem;
    // A livery with lit 0 goes round once and gives _paint.png and _paint2.png; with lit 1 a
    // second round adds _paint_LIT.png and _paint2_LIT.png.
    for (int lit = 0; lit <= ac.liv->lit; lit++)
        for (int paint2 = 0; paint2 <= 1; paint2++) {
            // The canvas must have exactly these sizes, because pnt_vertex scales the paint
            // coordinates by the same constants and not by the canvas it paints on.
            img::Canvas cv(PNT_DX, paint2 ? PNT_DY2 : PNT_DY1);
            pnt_paint_aircraft(pnt_slot, ac, paint2, lit, &cv);
            const std::string name = std::string(paint2 ? "_paint2" : "_paint") + (lit ? "_LIT" : "") + ".png";
            if (!pm_write(base.string() + name, cv, count)) return false;
        }
    if (ac.liv->prop && !pm_write(base.string() + "_prop.png", pnt_prop_disc(PNT_PROP), count)) return false;
    return true;
}

bool pm_store(const fs::path& wpn, int* count)
{
    const pnt_store_livery* sl = pnt_find_store(wpn.stem().string());
    if (!sl) {
        std::fprintf(stderr, "make_paints: no paint for store %s\n", wpn.string().c_str());
        return false;
    }
    // This reuses the aircraft's slot; pnt_load_store clears it first, so nothing of the last
    // aircraft or store remains.
    if (!pnt_load_store(pnt_slot, "./" + pm_colons(wpn.lexically_relative(".")))) {
        std::fprintf(stderr, "make_paints: cannot read %s\n", wpn.string().c_str());
        return false;
    }
    img::Canvas cv(PNT_STORE, PNT_STORE);
    pnt_paint_store(pnt_slot, *sl, &cv);
    return pm_write(wpn.parent_path() / (wpn.stem().string() + ".png"), cv, count);
}

// The reverse of pm_colons, for the program's own colon paths that are opened here through the
// file system.
std::string pm_on_disk(std::string p)
{
    std::replace(p.begin(), p.end(), ':', '/');
    return p;
}

}  // namespace

// The first failure ends the run with exit code 1; pictures written before it stay on disk.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_paints <program folder>\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    // Paths are taken from inside the program folder, as the aircraft
    // generator wrote them.
    fs::current_path(argv[1]);
    MACIBM_set_paths("./", APP_SIMULATOR);
    CON_init_tables();
    afl_alert_type = ALERT_MESSAGE;

    int count = 0;
    for (const fs::path& acf : pm_files("Aircraft", ".acf", true))
        if (!pm_aircraft(acf, &count)) return 1;
    for (const fs::path& wpn : pm_files(pm_on_disk(wpn_path), ".wpn", false))
        if (!pm_store(wpn.lexically_relative("."), &count)) return 1;

    const fs::path disc = pm_on_disk(bmp_path + "world:overlays:prop_disc.png");
    // Creates whatever folders are absent on the way to the picture and does nothing when they are
    // all there.
    fs::create_directories(disc.parent_path());
    if (!pm_write(disc, pnt_prop_disc(PNT_PROP), &count)) return 1;

    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("make_paints: %d pictures in %.1f s\n", count, secs);
    return 0;
}
