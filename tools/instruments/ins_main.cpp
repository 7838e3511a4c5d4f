// make_instruments: writes the instrument art (faces and overlay layers of
// every instrument type the bundled panels use and of the standard six), the
// calibration texts, the default panel pictures and the legacy panel
// pictures into a program folder.
//
//   make_instruments [--fonts DIR] [--labels FILE] [--placards FILE] --legacy-twin ACD APP_DIR
//
// Everything is written into a staging folder beside APP_DIR and moved into
// place only when all of it succeeded. --labels writes the face numerals with
// their boxes (code, text, centre x, y from the face centre, y up, half width,
// half height), one a line; --placards writes the names the controls carry,
// a line each (code, centre x, y from the centre of the face or lamp frame
// they are printed in, half width, half height, that area's width and
// height, then the text), tab-separated. --legacy-twin names the
// description file of the aircraft the legacy test panels are built on: its
// airspeed dial's arcs are that aircraft's own speeds.
// Two runs give the same bytes.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "../images/img_files.h"
#include "ins_legacy.h"
#include "ins_local.h"

#ifndef AVIORA_FONT_DIR
#define AVIORA_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::string fonts = AVIORA_FONT_DIR, app, labels_file, placards_file, twin;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc) {
            fonts = argv[++i];
        } else if (std::strcmp(argv[i], "--labels") == 0 && i + 1 < argc) {
            labels_file = argv[++i];
        } else if (std::strcmp(argv[i], "--placards") == 0 && i + 1 < argc) {
            placards_file = argv[++i];
        } else if (std::strcmp(argv[i], "--legacy-twin") == 0 && i + 1 < argc) {
            twin = argv[++i];
        } else if (app.empty()) {
            app = argv[i];
        } else {
            std::fprintf(stderr, "make_instruments: unexpected argument '%s'\n", argv[i]);
            return 2;
        }
    }
    if (app.empty() || twin.empty()) {
        std::fprintf(stderr,
                     "usage: make_instruments [--fonts DIR] [--labels FILE] [--placards FILE] --legacy-twin ACD "
                     "APP_DIR\n");
        return 2;
    }
    if (!ins::read_legacy_speeds(twin)) return 1;
    // Each worker opens its own fonts: a font face serves one thread.
    auto open_fonts = [&](ins::Fonts& f) {
        return f.numerals.open(fonts + "/DejaVuSans-Bold.ttf", 12) &&
               f.small.open(fonts + "/DejaVuSansCondensed-Bold.ttf", 9) &&
               f.cells.open(fonts + "/DejaVuSansCondensed-Bold.ttf", 11) &&
               f.tiny.open(fonts + "/DejaVuSansCondensed-Bold.ttf", 7) &&
               f.fine.open(fonts + "/DejaVuSansCondensed-Bold.ttf", 8) && [&] {
                   for (int k = 0; k < 8; ++k)
                       if (!f.key[k].open(fonts + "/DejaVuSans-Bold.ttf", ins::kKeyPpem0 + k)) return false;
                   return true;
               }();
    };
    {
        ins::Fonts probe;
        if (!open_fonts(probe)) {
            std::fprintf(stderr, "make_instruments: missing fonts in %s (package fonts-dejavu-core)\n", fonts.c_str());
            return 1;
        }
    }

    fs::path target = fs::absolute(app).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    const fs::path staging = target.parent_path() / (target.filename().string() + ".make_instruments");
    std::error_code ec;
    fs::remove_all(staging, ec);
    const std::string out = staging.string();
    bool ok = img::make_dirs(out);
    // The instruments share nothing but the staging folder, so they are drawn
    // side by side; the labels are gathered in table order.
    const std::vector<ins::Instrument>& table = ins::table();
    std::vector<std::vector<ins::Label>> drawn(table.size());
    std::vector<std::vector<ins::Placard>> named(table.size());
    std::vector<char> done(table.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        ins::Fonts f;
        if (!open_fonts(f)) return;
        for (size_t i; (i = next++) < table.size();) {
            ins::labels().clear();
            ins::placards().clear();
            done[i] = ins::draw_instrument(out, table[i], f) ? 1 : 0;
            drawn[i] = ins::labels();
            named[i] = ins::placards();
        }
    };
    if (ok) {
        const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned k = 0; k < cores; ++k) pool.emplace_back(worker);
        for (std::thread& t : pool) t.join();
    }
    int files = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        ok = ok && done[i];
        files += 1;
        for (const ins::Layer& l : table[i].layers) files += l.role != ins::Role::none;
    }
    ok = ok && ins::write_calibration(out) && ins::write_panels(out);
    const auto t_legacy = std::chrono::steady_clock::now();
    ok = ok && ins::write_legacy(out, fonts);
    {
        ins::Fonts f;
        ok = ok && open_fonts(f) && ins::write_legacy_faces(out, f);
    }
    const double legacy_secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t_legacy).count();
    if (ok && !labels_file.empty()) {
        std::string text;
        char line[160];
        for (const std::vector<ins::Label>& d : drawn)
            for (const ins::Label& l : d) {
                std::snprintf(line, sizeof line, "%d %s %.1f %.1f %.1f %.1f\n", l.code, l.text.c_str(), l.x, l.y, l.hw,
                              l.hh);
                text += line;
            }
        ok = img::write_text(labels_file, text);
    }
    if (ok && !placards_file.empty()) {
        std::string text;
        char line[200];
        for (const std::vector<ins::Placard>& d : named)
            for (const ins::Placard& p : d) {
                std::snprintf(line, sizeof line, "%d\t%.1f\t%.1f\t%.1f\t%.1f\t%.0f\t%.0f\t%s\n", p.code, p.x, p.y, p.hw,
                              p.hh, p.area_w, p.area_h, p.text.c_str());
                text += line;
            }
        ok = img::write_text(placards_file, text);
    }
    ok = ok && img::make_dirs(target.string()) && img::move_tree(staging.string(), target.string(), "make_instruments");
    fs::remove_all(staging, ec);
    if (!ok) return 1;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "make_instruments: %d instrument pictures, 146 calibration files, 8 panels, 7 legacy panel pictures "
        "and the legacy test aircraft's own faces (%.2f s) in %.2f s\n",
        files, legacy_secs, secs);
    return 0;
}
