// make_images: writes the generated pictures, the land-use table, the star
// catalogue, the auto-placed scenery's files and the empty output folders
// into a program folder.
//
//   make_images [--fonts DIR] [--stars FILE] [--earth FILE] APP_DIR [PART ...]
//
// PART is one of interface, backgrounds, terrain, folders, world, runways,
// water, sky, planets, stars, autogen; without part names every part is made.
// The inputs a part needs are read first; everything is then written into a
// staging folder beside APP_DIR and moved into place only when every part has
// succeeded, so a missing input or a failed write leaves the program folder
// as it was. The output depends only on the code and the inputs: two runs
// give the same bytes.
#include <atomic>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "img_files.h"
#include "img_parts.h"

#ifndef AVIORA_FONT_DIR
#define AVIORA_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef AVIORA_STAR_LIST
#define AVIORA_STAR_LIST "/usr/share/xplanet/stars/BSC"
#endif
#ifndef AVIORA_EARTH_PICTURE
#define AVIORA_EARTH_PICTURE "/usr/share/xplanet/images/earth.jpg"
#endif

namespace fs = std::filesystem;

namespace {

// Longest first, so that the cores finish together.
// clang-format off
const char* const kParts[] = {"terrain", "water", "planets", "backgrounds", "runways", "world",
                              "interface", "sky", "stars",   "autogen",     "folders"};
// clang-format on

bool known(const std::string& p)
{
    for (const char* k : kParts)
        if (p == k) return true;
    return false;
}

bool wants(const std::vector<std::string>& parts, const char* p)
{
    for (const std::string& s : parts)
        if (s == p) return true;
    return false;
}

// The font files the drawing parts open.
bool check_fonts(const std::string& fonts)
{
    for (const char* f : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf"}) {
        std::error_code ec;
        if (!fs::is_regular_file(fonts + "/" + f, ec)) {
            std::fprintf(stderr, "make_images: missing font %s/%s (package fonts-dejavu-core)\n", fonts.c_str(), f);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::string fonts = AVIORA_FONT_DIR, stars_file = AVIORA_STAR_LIST, earth_file = AVIORA_EARTH_PICTURE, app;
    std::vector<std::string> parts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc) {
            fonts = argv[++i];
        } else if (std::strcmp(argv[i], "--stars") == 0 && i + 1 < argc) {
            stars_file = argv[++i];
        } else if (std::strcmp(argv[i], "--earth") == 0 && i + 1 < argc) {
            earth_file = argv[++i];
        } else if (app.empty()) {
            app = argv[i];
        } else {
            parts.push_back(argv[i]);
        }
    }
    if (app.empty()) {
        std::fprintf(stderr, "usage: make_images [--fonts DIR] [--stars FILE] [--earth FILE] APP_DIR [part ...]\n");
        return 2;
    }
    for (const std::string& p : parts) {
        if (!known(p)) {
            std::fprintf(stderr, "make_images: unknown part '%s'\n", p.c_str());
            return 2;
        }
    }
    if (parts.empty()) parts.assign(std::begin(kParts), std::end(kParts));

    // Inputs first: nothing is written unless all of them can be read.
    if ((wants(parts, "interface") || wants(parts, "backgrounds") || wants(parts, "world") || wants(parts, "runways")) &&
        !check_fonts(fonts))
        return 1;
    std::vector<img::StarEntry> stars;
    img::EarthPicture earth;
    std::string err;
    if (wants(parts, "stars") && !img::read_star_list(stars_file, &stars, &err)) {
        std::fprintf(stderr, "make_images: star list: %s (package xplanet)\n", err.c_str());
        return 1;
    }
    if (wants(parts, "planets") && !img::read_earth_picture(earth_file, &earth, &err)) {
        std::fprintf(stderr, "make_images: Earth picture: %s (package xplanet-images)\n", err.c_str());
        return 1;
    }

    fs::path target = fs::absolute(app).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();
    const fs::path staging = target.parent_path() / (target.filename().string() + ".make_images");
    std::error_code ec;
    fs::remove_all(staging, ec);
    const std::string out = staging.string();
    bool ok = img::make_dirs(out);
    // The parts share nothing but the staging folder, so they run side by side
    // on the machine's cores; each one's bytes do not depend on the order.
    img::bmp_byte_for(0);  // builds the shared table before the workers start
    std::vector<char> done(parts.size(), 0);
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i; (i = next++) < parts.size();) {
            const std::string& p = parts[i];
            bool r = false;
            if (p == "interface") r = img::make_interface(out, fonts);
            if (p == "backgrounds") r = img::make_backgrounds(out, fonts);
            if (p == "terrain") r = img::make_terrain(out);
            if (p == "folders") r = img::make_folders(out);
            if (p == "world") r = img::make_world_pictures(out, fonts);
            if (p == "runways") r = img::make_runways(out, fonts);
            if (p == "water") r = img::make_water(out);
            if (p == "sky") r = img::make_sky(out);
            if (p == "planets") r = img::make_planets(out, earth);
            if (p == "stars") r = img::make_stars(out, stars);
            if (p == "autogen") r = img::make_autogen(out);
            done[i] = r ? 1 : 0;
        }
    };
    if (ok) {
        const unsigned cores = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
        std::vector<std::thread> pool;
        for (unsigned k = 0; k < cores; ++k) pool.emplace_back(worker);
        for (std::thread& t : pool) t.join();
        for (char d : done) ok = ok && d;
    }
    size_t files = 0;
    if (ok) {
        for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) ++files;
        ok = !ec && img::make_dirs(target.string()) && img::move_tree(staging.string(), target.string(), "make_images");
    }
    fs::remove_all(staging, ec);
    if (!ok) return 1;
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("make_images: %zu files in %.2f s\n", files, secs);
    return 0;
}
