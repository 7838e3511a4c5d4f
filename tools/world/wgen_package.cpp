// The bundled custom-scenery package "Aviora Riverside": its own Riverside
// airport in place of the default one (a helipad, ramps, a tower and a
// parallel taxiway more), the tile holding it with custom hangars and sheds
// beside the runway, the two object files (one with levels of detail, door
// lights and a roof to land on; one in the older number syntax) and their
// day and night textures.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/images/img_files.h"
#include "tools/world/wgen_tiles.h"
#include "world/world.h"

namespace {

constexpr double FT = 0.3048;
constexpr const char* kAirport = "KRAL";

void put_text(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
        wgen_fail("cannot write " + path);
}

std::string num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

// A box hangar 40 m wide (x), 30 m deep (z), walls 10 m, the door side at -z.
std::string hangar_obj()
{
    const double w = 20, d = 15, h = 10, roof = 12;
    std::string t = "I\n700\nAviora Riverside hangar: two levels of detail, door lights, a roof to land on\n";
    t += "riverside_hangar\n";
    auto quad = [&](const char* kw, const double(*v)[5]) {
        t += std::string(kw) + "\n";
        for (int k = 0; k < 4; k++)
            t += num(v[k][0]) + " " + num(v[k][1]) + " " + num(v[k][2]) + " " + num(v[k][3]) + " " + num(v[k][4]) + "\n";
    };
    // near level: walls with the door picture, gables, the hard roof
    t += "ATTR_LOD 0 1500\n";
    const double front[4][5] = {{-w, 0, -d, 0, 0}, {-w, h, -d, 0, 0.5}, {w, h, -d, 1, 0.5}, {w, 0, -d, 1, 0}};
    const double back[4][5] = {{w, 0, d, 0, 0}, {w, h, d, 0, 0.5}, {-w, h, d, 1, 0.5}, {-w, 0, d, 1, 0}};
    const double left[4][5] = {{-w, 0, d, 0, 0}, {-w, h, d, 0, 0.5}, {-w, h, -d, 0.75, 0.5}, {-w, 0, -d, 0.75, 0}};
    const double right[4][5] = {{w, 0, -d, 0, 0}, {w, h, -d, 0, 0.5}, {w, h, d, 0.75, 0.5}, {w, 0, d, 0.75, 0}};
    for (const auto* q : {front, back, left, right}) quad("quad", q);
    t += "tri\n" + num(-w) + " " + num(h) + " " + num(-d) + " 0 0.5\n" + num(-w) + " " + num(roof) + " 0 0.5 0.6\n" + num(-w) +
         " " + num(h) + " " + num(d) + " 1 0.5\n";
    t += "tri\n" + num(w) + " " + num(h) + " " + num(d) + " 0 0.5\n" + num(w) + " " + num(roof) + " 0 0.5 0.6\n" + num(w) + " " +
         num(h) + " " + num(-d) + " 1 0.5\n";
    const double roof_s[4][5] = {{-w, h, -d, 0, 0.6}, {-w, roof, 0, 0, 1}, {w, roof, 0, 1, 1}, {w, h, -d, 1, 0.6}};
    const double roof_n[4][5] = {{w, h, d, 0, 0.6}, {w, roof, 0, 0, 1}, {-w, roof, 0, 1, 1}, {-w, h, d, 1, 0.6}};
    quad("quad_hard", roof_s);
    quad("quad_hard", roof_n);
    // door lights, white, and a red obstruction light on the ridge
    for (double x : {-12.0, 0.0, 12.0}) t += "light\n" + num(x) + " 9.5 " + num(-d - 0.3) + " 10 10 9\n";
    t += "light\n0 " + num(roof + 0.5) + " 0 10 0 0\n";
    // far level: the same box, plain
    t += "ATTR_LOD 1500 8000\n";
    for (const auto* q : {front, back, left, right}) quad("quad", q);
    quad("quad", roof_s);
    quad("quad", roof_n);
    t += "end\n";
    return t;
}

// A small shed in the number syntax of the older object files.
std::string shed_obj()
{
    const double w = 5, d = 4, h = 3.5;
    std::string t = "I\n2\nriverside_shed\n";
    auto quad = [&](double s1, double s2, double t1, double t2, const double(*v)[3]) {
        t += "4 " + num(s1) + " " + num(s2) + " " + num(t1) + " " + num(t2) + "\n";
        for (int k = 0; k < 4; k++) t += num(v[k][0]) + " " + num(v[k][1]) + " " + num(v[k][2]) + "\n";
    };
    // corners: first (S2, T2), second (S2, T1), third (S1, T1), fourth (S1, T2)
    const double front[4][3] = {{-w, h, -d}, {-w, 0, -d}, {w, 0, -d}, {w, h, -d}};
    const double back[4][3] = {{w, h, d}, {w, 0, d}, {-w, 0, d}, {-w, h, d}};
    const double left[4][3] = {{-w, h, d}, {-w, 0, d}, {-w, 0, -d}, {-w, h, -d}};
    const double right[4][3] = {{w, h, -d}, {w, 0, -d}, {w, 0, d}, {w, h, d}};
    const double roof[4][3] = {{-w, h, d}, {-w, h, -d}, {w, h, -d}, {w, h, d}};
    for (const auto* q : {front, back, left, right}) quad(1, 0, 0, 0.8, q);
    quad(1, 0, 0.8, 1, roof);
    t += "99\n";
    return t;
}

// Corrugated metal with a door below and a band of roof sheeting above; the
// night picture lights the door and windows.
img::Canvas hangar_texture(bool night)
{
    img::Canvas c(128, 128);
    for (int t = 0; t < 128; t++)
        for (int s = 0; s < 128; s++) {
            const bool roof = t >= 77;
            const bool door = !roof && t < 52 && s > 20 && s < 108;
            const bool window = !roof && t > 54 && t < 62 && (s % 16) > 4 && (s % 16) < 12;
            const float rib = 0.85f + 0.15f * float(std::sin(s * 0.8));
            img::Rgba day = roof ? img::rgb(int(120 * rib), int(124 * rib), int(128 * rib))
                                 : img::rgb(int(170 * rib), int(172 * rib), int(168 * rib));
            if (door) day = img::rgb(int(90 * rib), int(100 * rib), int(112 * rib));
            if (window) day = img::rgb(60, 70, 84);
            if (night) day = window ? img::rgb(255, 220, 140) : (door && t < 4 ? img::rgb(200, 180, 120) : img::rgb(0, 0, 0));
            c.at(s, t) = day;
        }
    return c;
}

img::Canvas shed_texture()
{
    img::Canvas c(64, 64);
    for (int t = 0; t < 64; t++)
        for (int s = 0; s < 64; s++) {
            const bool roof = t >= 52;
            const float grain = 0.9f + 0.1f * float(std::sin(t * 1.7 + (s / 8) * 2.0));
            c.at(s, t) = roof ? img::rgb(110, 60, 50) : img::rgb(int(150 * grain), int(110 * grain), int(70 * grain));
            if (!roof && s % 8 == 0) c.at(s, t) = img::rgb(80, 58, 36);
        }
    return c;
}

}  // namespace

void wgen_make_package(const std::string& folder, const std::vector<tile_file>& earth_tiles)
{
    // the package's own Riverside, grown from the default one
    const vec_apt_struct* def = nullptr;
    for (const vec_apt_struct& e : vec_apt)
        if (std::strcmp(e.apt_id, kAirport) == 0) def = &e;
    if (!def) wgen_fail(std::string("the package's airport ") + kAirport + " is not in the table");
    vec_apt_struct a = *def;
    const vec_rwy_struct main_rwy = a.rwy[0];
    // the airport menus show 25 characters of a name
    a.apt_name = "Aviora Riverside Muni";
    a.atc_twr = 1;
    auto beside = [&](double along, double across, double* la, double* lo) {
        wgen_offset(main_rwy.lat, main_rwy.lon, main_rwy.psi_true, along, la, lo);
        wgen_offset(*la, *lo, main_rwy.psi_true - 90.0, across, la, lo);
    };
    double la, lo;
    beside(0, 110, &la, &lo);
    vec_rwy_struct taxi = main_rwy;
    std::snprintf(taxi.num_str, sizeof taxi.num_str, "xA");
    taxi.lat = float(la), taxi.lon = float(lo), taxi.len = main_rwy.len * 0.9f, taxi.width = 50;
    taxi.code = 0, taxi.markings = 0, taxi.dis_left = 0;
    a.rwy.push_back(taxi);
    beside(-250, 300, &la, &lo);
    vec_rwy_struct pad = taxi;
    std::snprintf(pad.num_str, sizeof pad.num_str, "H1");
    pad.lat = float(la), pad.lon = float(lo), pad.len = 60, pad.width = 60;
    a.rwy.push_back(pad);
    for (int k = 0; k < 3; k++) {
        beside(100.0 + 45.0 * k, 200, &la, &lo);
        vec_sta_struct s = zero_sta;
        s.lat = float(la), s.lon = float(lo), s.psi = float(std::fmod(main_rwy.psi_true + 180.0, 360.0));
        s.sta_name = "Ramp " + std::to_string(k + 1);
        a.sta.push_back(s);
    }
    beside(300, 330, &la, &lo);
    a.twr_lat = float(la), a.twr_lon = float(lo), a.twr_hgt = 60, a.twr_vis = 1;
    beside(350, 360, &la, &lo);
    a.bcn_lat = float(la), a.bcn_lon = float(lo), a.bcn_typ = 1;

    const std::vector<vec_apt_struct> held = vec_apt;
    const std::string credit = copyright_apt;
    std::string nav_dir = folder + "Earth nav data:";
    set_dir_chars(&nav_dir);
    std::filesystem::create_directories(nav_dir);
    vec_apt.assign(1, a);
    copyright_apt = "Aviora Riverside, a custom-scenery package of the bundled set";
    if (!IO_apt(1, folder + "Earth nav data:apt.dat")) wgen_fail("cannot write the package's apt.dat");
    vec_apt = held;
    copyright_apt = credit;

    // the tile under the airport, with the hangars and sheds north of the runway
    const int lat0 = int(std::floor(main_rwy.lat)), lon0 = int(std::floor(main_rwy.lon));
    const int n_lon = WGEN_TILE_LON1 - WGEN_TILE_LON0;
    const int index = (lat0 - WGEN_TILE_LAT0) * n_lon + (lon0 - WGEN_TILE_LON0);
    if (lat0 < WGEN_TILE_LAT0 || lat0 >= WGEN_TILE_LAT1 || lon0 < WGEN_TILE_LON0 || lon0 >= WGEN_TILE_LON1 ||
        size_t(index) >= earth_tiles.size())
        wgen_fail("the package's airport lies outside the generated tiles");
    // the kept tiles come south row first, west to east
    tile_file t = earth_tiles[size_t(index)];
    const float hdg = float(std::fmod(main_rwy.psi_true + 180.0, 360.0));  // doors face the runway
    for (int k = 0; k < 3; k++) {
        beside(100.0 + 45.0 * k, 260, &la, &lo);
        t.objects.push_back({8, float(la), float(lo), hdg, "riverside_hangar"});
    }
    for (int k = 0; k < 2; k++) {
        beside(-150.0 - 20.0 * k, 240, &la, &lo);
        t.objects.push_back({8, float(la), float(lo), hdg, "riverside_shed"});
    }
    std::string rel;
    return_latlon_str_ENV(lat0, lon0, &rel);
    std::string path = folder + "Earth nav data:" + rel;
    set_dir_chars(&path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!tile_write(path, t)) wgen_fail("cannot write the package's tile " + path);

    std::string dir = folder;
    set_dir_chars(&dir);
    put_text(dir + "custom objects/riverside_hangar.obj", hangar_obj());
    put_text(dir + "custom objects/riverside_shed.obj", shed_obj());
    const std::string tex = dir + "custom object textures/";
    std::filesystem::create_directories(tex);
    if (!img::write_png(tex + "riverside_hangar.png", hangar_texture(false)) ||
        !img::write_png(tex + "riverside_hangarLIT.png", hangar_texture(true)) ||
        !img::write_bmp(tex + "riverside_shed.bmp", shed_texture()))
        wgen_fail("cannot write the package's textures");
}
