// A user who edits a livery, installs a scenery package or changes a setting
// by hand may leave a damaged file in the program folder. One row a damaged
// file or setting, each in a start of its own (one process a row): the
// program starts, shows at most one message naming the file (one for each
// row of an airport file it leaves out), runs on frame after frame, and the
// chase view shows the sky and the ground in their colours, never black. The first row, nothing damaged, is the default
// start whose picture the others are held to. A row of a picture the world
// draws then looks at what it draws in the same start: the night's lights
// and stars, a balloon close by, the carrier's hull and deck.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_scn.h"
#include "render/render.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"
#include "tests/support/whole_file.h"

namespace fs = std::filesystem;

namespace {

// The file a row damages, within the program folder.
constexpr const char* kLivery = "Aircraft/Heavy Metal/B747-400 United/United-Air_paint.png";
constexpr const char* kSkyColours = "Resources/bitmaps/skycolors/Earth/sky_colors_earth_clean.bmp";
constexpr const char* kLightColours = "Resources/bitmaps/skycolors/Earth/light_colors_earth_clean.bmp";
constexpr const char* kLand = "Resources/bitmaps/terrain/-90+90 -180+180/airport0_000.bmp";
constexpr const char* kMask = "Resources/bitmaps/terrain/-90+90 -180+180/airport0_000_C1.bmp";
constexpr const char* kSpec = "Resources/bitmaps/terrain/-90+90 -180+180/town_residential0_000.txt";
// Pictures of the scenery objects: the ship decks, the point lights, the
// flames and the cars.
constexpr const char* kDeck = "Resources/bitmaps/world/buildings/deck.bmp";
constexpr const char* kLights = "Resources/bitmaps/world/lites/lights.bmp";
constexpr const char* kFire = "Resources/bitmaps/world/fire/fire.bmp";
constexpr const char* kCars = "Resources/bitmaps/world/roads/cars.bmp";
constexpr const char* kBalloon1 = "Resources/bitmaps/world/balloons/balloon1.bmp";
constexpr const char* kBalloon2 = "Resources/bitmaps/world/balloons/balloon2.bmp";
// The ships' wake and the two cloud-puff pictures (one is picked a start).
constexpr const char* kSurfaces = "Resources/bitmaps/world/buildings/surfaces.bmp";
constexpr const char* kWake = "Resources/bitmaps/world/overlays/wake.bmp";
constexpr const char* kPuff1 = "Resources/bitmaps/world/clouds/cld_puff_1.bmp";
constexpr const char* kPuff2 = "Resources/bitmaps/world/clouds/cld_puff_2.bmp";
constexpr const char* kAltTape = "Resources/bitmaps/cockpit/standard six/altimeters/alt_GA.txt";
constexpr const char* kTexts = "Resources/text/english/Aviora.txt";
// An object of the bundled custom scenery package, beside its runway.
constexpr const char* kPackageObject = "Custom Scenery/Aviora Riverside/custom objects/riverside_hangar.obj";

std::string read_file(const fs::path& p)
{
    return read_whole_file(p);
}

// The copy's file (a link to the bundled one) replaced by `bytes`.
void replace(const std::string& app, const char* rel, const std::string& bytes)
{
    const fs::path p = fs::path(app) / rel;
    ASSERT_TRUE(fs::exists(p)) << p;
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string bundled(const char* rel) { return read_file(fs::path(AVIORA_APP_DIR) / rel); }

// The bundled file cut to its first n bytes.
std::function<void(const std::string&)> cut(const char* rel, size_t n)
{
    return [rel, n](const std::string& app) {
        const std::string b = bundled(rel);
        ASSERT_GT(b.size(), n) << rel;
        replace(app, rel, b.substr(0, n));
    };
}

// The bundled airports with `rows` put in after KSBD's first line, and the
// number of KSBD's runway rows as bundled.
constexpr const char* kAirports = "Resources/Earth nav data/apt.dat";
std::function<void(const std::string&)> airports_with(const char* rows)
{
    return [rows](const std::string& app) {
        const std::string b = bundled(kAirports);
        const size_t apt = b.find(" KSBD ");
        ASSERT_NE(apt, std::string::npos);
        const size_t at = b.find('\n', apt);
        ASSERT_NE(at, std::string::npos);
        replace(app, kAirports, b.substr(0, at + 1) + rows + b.substr(at + 1));
    };
}
size_t ksbd_bundled_runways()
{
    const std::string b = bundled(kAirports);
    size_t at = b.find('\n', b.find(" KSBD ")) + 1, n = 0;
    while (at < b.size() && b.compare(at, 3, "10 ") == 0) {
        n++;
        at = b.find('\n', at) + 1;
    }
    return n;
}
void ksbd_drawn_as_bundled()
{
    const auto k = std::find_if(vec_apt.begin(), vec_apt.end(),
                                [](const vec_apt_struct& a) { return std::string(a.apt_id) == "KSBD"; });
    ASSERT_NE(k, vec_apt.end());
    EXPECT_EQ(k->rwy.size(), ksbd_bundled_runways());
    for (const vec_rwy_struct& r : k->rwy) {
        EXPECT_TRUE(r.psi_true >= 0.0f && r.psi_true <= 360.0f) << r.psi_true;
        EXPECT_LT(r.blast, 10000.0f);
    }
}

// KSBD's name made 5000 characters long.
void ksbd_long_name(const std::string& app)
{
    const std::string b = bundled(kAirports);
    const size_t apt = b.find(" KSBD ");
    ASSERT_NE(apt, std::string::npos);
    const size_t at = b.find('\n', apt);
    ASSERT_NE(at, std::string::npos);
    const size_t end = b[at - 1] == '\r' ? at - 1 : at;
    const size_t name = apt + 6;
    replace(app, kAirports, b.substr(0, end) + std::string(5000 - (end - name), 'S') + b.substr(end));
}

// The copy's file taken away.
std::function<void(const std::string&)> missing(const char* rel)
{
    return [rel](const std::string& app) {
        const fs::path p = fs::path(app) / rel;
        ASSERT_TRUE(fs::exists(p)) << p;
        fs::remove(p);
    };
}

// The bundled file `rel` with `entry` put in after its two header lines.
std::function<void(const std::string&)> file_with(const char* rel, const char* entry)
{
    return [rel, entry](const std::string& app) {
        std::string b = bundled(rel);
        size_t at = b.find('\n');
        ASSERT_NE(at, std::string::npos);
        at = b.find('\n', at + 1);
        ASSERT_NE(at, std::string::npos);
        replace(app, rel, b.substr(0, at + 1) + entry + b.substr(at + 1));
    };
}
// The bundled placement file with `entry` put in after its header.
std::function<void(const std::string&)> spec_with(const char* entry) { return file_with(kSpec, entry); }
// The bundled star table with `row` ahead of every star.
constexpr const char* kStars = "Resources/Earth nav data/astro.dat";
std::function<void(const std::string&)> stars_with(const char* row) { return file_with(kStars, row); }

// The navigation files: a damaged row is left out with its message, the
// rows around it kept.
constexpr const char* kNavaids = "Resources/Earth nav data/nav.dat";
constexpr const char* kFixes = "Resources/Earth nav data/fix.dat";
constexpr const char* kAirways = "Resources/Earth nav data/awy.dat";
constexpr const char* kBuckeye = "Buckeye Municipal Airport NDB";
// The bundled navaids with `row` on the line before the Buckeye NDB's.
std::function<void(const std::string&)> navaids_before_buckeye(std::string row)
{
    return [row](const std::string& app) {
        const std::string b = bundled(kNavaids);
        const size_t name = b.find(kBuckeye);
        ASSERT_NE(name, std::string::npos);
        const size_t at = b.rfind('\n', name) + 1;
        replace(app, kNavaids, b.substr(0, at) + row + "\n" + b.substr(at));
    };
}
// The Buckeye NDB read as bundled, whatever came on the line before it.
void buckeye_kept()
{
    const auto k = std::find_if(vec_nav.begin(), vec_nav.end(), [](const vec_nav_struct& n) {
        return n.nav_name.find(kBuckeye) != std::string::npos;
    });
    ASSERT_NE(k, vec_nav.end());
    EXPECT_EQ(k->type, 2);
    EXPECT_EQ(k->frq, 342);
    EXPECT_NEAR(k->lat, 33.464554f, 1e-5f);
}
// KSBD's tower viewpoint as bundled, within its airport's reach.
void ksbd_tower_as_bundled()
{
    const auto k = std::find_if(vec_apt.begin(), vec_apt.end(),
                                [](const vec_apt_struct& a) { return std::string(a.apt_id) == "KSBD"; });
    ASSERT_NE(k, vec_apt.end());
    EXPECT_GT(k->twr_hgt, 0.0f);
    EXPECT_LT(k->twr_hgt, 1000.0f * con.fttomtrs);
}
// An autogen house's model with "nan" for a height.
constexpr const char* kHouse = "Custom Scenery/AutoGen/custom objects/autogen_house_a.obj";
void house_with_nan(const std::string& app)
{
    std::string b = bundled(kHouse);
    const size_t at = b.find("-5.00 3.00 -4.00");
    ASSERT_NE(at, std::string::npos);
    b.replace(at, 16, "-5.00 nan -4.00");
    replace(app, kHouse, b);
}

// The resolution file the user edited by hand.
std::function<void(const std::string&)> resolution_file(const char* values)
{
    return [values](const std::string& app) {
        std::ofstream(fs::path(app) / "Resources/Preferences/Skyhold 7 Resolution.prf", std::ios::binary)
            << "I\n760 version\n" << values;
    };
}

// The resolution file as bytes of the user's (no header of its own): named
// and kept aside at the start, the quit's save read by the next start.
constexpr const char* kResolution = "Resources/Preferences/Skyhold 7 Resolution.prf";
std::string g_resolution;
std::function<void(const std::string&)> resolution_bytes(std::string bytes)
{
    return [bytes](const std::string& app) {
        g_resolution = bytes;
        std::ofstream(fs::path(app) / kResolution, std::ios::binary) << bytes;
    };
}
std::string resolution_noise()
{
    std::string b(74, '\0');
    std::mt19937 gen(95);
    for (char& c : b) c = char(gen() & 0xff);
    return b;
}
void resolution_kept_aside_and_saved_anew()
{
    const fs::path at = fs::path(app_path) / kResolution;
    EXPECT_EQ(read_file(at.string() + ".damaged"), g_resolution);
    EXPECT_FALSE(fs::exists(at)) << "nothing written over it before the quit";
    ASSERT_NE(handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, res_path), 0);
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, IO_MODE_READ, res_path), 0);
    EXPECT_EQ(prf_refused, 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    EXPECT_EQ(read_file(at.string() + ".damaged"), g_resolution);
}

// The bundled file's size of random bytes in its place.
std::function<void(const std::string&)> random_bytes(const char* rel)
{
    return [rel](const std::string& app) {
        std::string b = bundled(rel);
        std::mt19937 gen(91);
        for (char& c : b) c = char(gen() & 0xff);
        replace(app, rel, b);
    };
}

// A livery of w x h pixels of one colour.
std::function<void(const std::string&)> big_livery(int w, int h)
{
    return [w, h](const std::string& app) {
        const fs::path p = fs::path(app) / kLivery;
        ASSERT_TRUE(fs::exists(p));
        fs::remove(p);
        std::vector<unsigned char> rgb((size_t)w * h * 3, 0);
        for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 40, rgb[i + 2] = 40;
        png_image im{};
        im.version = PNG_IMAGE_VERSION;
        im.width = (png_uint_32)w;
        im.height = (png_uint_32)h;
        im.format = PNG_FORMAT_RGB;
        ASSERT_NE(png_image_write_to_file(&im, p.c_str(), 0, rgb.data(), 0, nullptr), 0);
    };
}

// A picture whose header claims 100000 x 100000 pixels.
std::function<void(const std::string&)> huge_header(const char* rel)
{
    return [rel](const std::string& app) {
        std::string b = bundled(rel);
        ASSERT_GT(b.size(), 54u) << rel;
        for (int at : {18, 22}) b[at] = char(0xa0), b[at + 1] = char(0x86), b[at + 2] = char(0x01), b[at + 3] = 0;
        replace(app, rel, b);
    };
}

// A sound 24-bit picture of 3 x 3 magenta pixels in place of `rel`.
std::function<void(const std::string&)> tiny_picture(const char* rel)
{
    return [rel](const std::string& app) {
        const int side = 3, row_bytes = 12, data = row_bytes * side;
        std::string b(54 + data, '\0');
        auto u32 = [&b](int at, uint32_t v) {
            for (int i = 0; i < 4; i++) b[size_t(at + i)] = char((v >> (8 * i)) & 0xff);
        };
        b[0] = 'B', b[1] = 'M';
        u32(2, uint32_t(b.size()));
        u32(10, 54);
        u32(14, 40);
        u32(18, side);
        u32(22, side);
        b[26] = 1, b[28] = 24;
        u32(34, uint32_t(data));
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                const size_t at = size_t(54 + y * row_bytes + x * 3);
                b[at] = char(0xff), b[at + 1] = 0, b[at + 2] = char(0xff);
            }
        replace(app, rel, b);
    };
}

// ---------------------------------------------------------------------------
// The user's own records and what the program takes in beside its data: a
// plug-in manager, the real-weather file, the settings file, the logbook.
// Each row's start names the file once and stands something in; its `after`
// then does what the quit and the next start do (the program's own writers
// and readers) and checks that every good setting and entry is kept.
// ---------------------------------------------------------------------------

constexpr const char* kManager = "Resources/plugins/AVPM.so";
constexpr const char* kWeatherFile = "metar.rwz";
constexpr const char* kLogbook = "Output/logbooks/Aviora Pilot.txt";

// A test plug-in manager cut to its first n bytes as the manager, as an
// interrupted copy leaves it.
std::function<void(const std::string&)> cut_manager(size_t n)
{
    return [n](const std::string& app) {
        const std::string whole = read_file(std::string(AVIORA_BUILD_DIR) + "/tests/plugins/avpm_recording.so");
        ASSERT_GT(whole.size(), n);
        const fs::path to = fs::path(app) / kManager;
        fs::create_directories(to.parent_path());
        fs::permissions(to.parent_path(), fs::perms(0755));
        fs::remove(to);
        std::ofstream(to, std::ios::binary) << whole.substr(0, n);
        fs::permissions(to, fs::perms(0755));
    };
}

std::string error_out()
{
    xer.flush();
    return read_file("Error.out");
}

// The one line the cut manager gave, and no start of it.
void manager_named_once()
{
    const std::string err = error_out();
    size_t n = 0;
    for (size_t at = err.find("Plug-in manager "); at != std::string::npos; at = err.find("Plug-in manager ", at + 1))
        n++;
    EXPECT_EQ(n, 1u) << err;
    EXPECT_NE(err.find("AVPM.so: cut short or damaged"), std::string::npos) << err;
}

// The real weather switched on over a folder where its file belongs, or an
// empty file: named once, the weather stays as set, frame after frame.
void weather_file_named_once(const char* why)
{
    atm.download_rwz = 0;
    atm.use_rwz = 1;
    atm.rwz_next_check_time = 0.0f;
    for (int k = 0; k < 30; k++) fh_frame();
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("The real-weather file could not be read:"), std::string::npos) << fh_alerts[0];
    EXPECT_NE(fh_alerts[0].find(why), std::string::npos) << fh_alerts[0];
    EXPECT_FALSE(atm.has_rwz);
    fh_alerts.clear();
    atm.use_rwz = 0;
}

// Every bundled airfoil cut to half its length.
void airfoils_cut_in_half(const std::string& app)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(fs::path(AVIORA_APP_DIR) / "Airfoils")) {
        if (e.path().extension() != ".afl") continue;
        const std::string rel = "Airfoils/" + e.path().filename().string();
        const std::string b = bundled(rel.c_str());
        replace(app, rel.c_str(), b.substr(0, b.size() / 2));
        n++;
    }
    EXPECT_GT(n, 30);
}

// The general settings file as the system spells its path.
std::string general_file()
{
    std::string p = gen_path;
    set_dir_chars(&p);
    return IO_resolve_path(p);
}

// The general settings file of noise as long as one the program writes.
std::string g_noise;
void settings_of_noise(const std::string&)
{
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    const std::string good = read_file(general_file());
    ASSERT_GT(good.size(), 1000u);
    g_noise = good;
    std::mt19937 gen(93);
    for (char& c : g_noise) c = char(gen() & 0xff);
    fs::remove(general_file());
    std::ofstream(general_file(), std::ios::binary) << g_noise;
}
// The noise kept aside byte for byte; the quit's save is read by the next
// start without a word, every setting as saved.
void settings_kept_aside_and_saved_anew()
{
    EXPECT_EQ(read_file(general_file() + ".damaged"), g_noise);
    EXPECT_FALSE(fs::exists(general_file())) << "nothing written over it before the quit";
    ren.FOV = 61.0f;  // a setting the user made in this flight
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    ren.FOV = 45.0f;
    EXPECT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path), 0);
    EXPECT_EQ(ren.FOV, 61.0f);
    EXPECT_EQ(prf_refused, 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    EXPECT_EQ(read_file(general_file() + ".damaged"), g_noise);
}

// The settings file as the quit writes it, with the user's volume and real
// weather check and two numbers that are no number (a hand edit): the next
// start reads it. Those two take their defaults, named in one message; every
// other setting is kept, and kept again across the quit and start after.
void bytes_to_nan(std::string* b, float was)
{
    char want[4];
    std::memcpy(want, &was, 4);
    const size_t at = b->find(std::string(want, 4));
    ASSERT_NE(at, std::string::npos) << was;
    EXPECT_EQ(b->find(std::string(want, 4), at + 1), std::string::npos) << was << " stands once";
    const float nan = std::nanf("");
    b->replace(at, 4, std::string(reinterpret_cast<const char*>(&nan), 4));
}
void settings_with_two_nans_keep_the_rest()
{
    const float fov = ren.FOV, vis = atm.rwz_max_vis_nm;  // the start's own
    mnw.vol_rat = 0.37f;
    atm.rwz_check_minutes = 45.0f;
    ren.FOV = 1234.5f;
    atm.rwz_max_vis_nm = 4321.25f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    std::string b = read_file(general_file());
    bytes_to_nan(&b, 1234.5f);
    bytes_to_nan(&b, 4321.25f);
    fs::remove(general_file());
    std::ofstream(general_file(), std::ios::binary) << b;

    // the next start's read, its defaults in place
    ren.FOV = fov;
    atm.rwz_max_vis_nm = vis;
    mnw.vol_rat = 1.0f;
    atm.rwz_check_minutes = 30.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path), 0);
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("Some values of this file were out of range or no number:"), std::string::npos)
        << fh_alerts[0];
    EXPECT_NE(fh_alerts[0].find("Skyhold 7 Aviora.prf | The field of view, the real weather's maximum visibility: "
                                "each held to its range or back to its default."),
              std::string::npos)
        << fh_alerts[0];
    fh_alerts.clear();
    EXPECT_EQ(prf_refused, 0);
    EXPECT_FALSE(fs::exists(general_file() + ".damaged"));
    EXPECT_EQ(mnw.vol_rat, 0.37f);
    EXPECT_EQ(atm.rwz_check_minutes, 45.0f);
    EXPECT_EQ(ren.FOV, fov);
    EXPECT_EQ(atm.rwz_max_vis_nm, vis);

    // the quit, then the start after: every setting, no message
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    mnw.vol_rat = 1.0f;
    atm.rwz_check_minutes = 30.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path), 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    EXPECT_EQ(mnw.vol_rat, 0.37f);
    EXPECT_EQ(atm.rwz_check_minutes, 45.0f);
    EXPECT_EQ(ren.FOV, fov);
}

// A named pipe where the settings file belongs: the start reads nothing
// from it; the quit's saves refuse it at once (opening it to write waited
// for a reader for ever), naming it in one message, and save the rest.
void settings_file_a_pipe(const std::string&)
{
    fs::remove(general_file());
    ASSERT_EQ(mkfifo(general_file().c_str(), 0600), 0);
}
void the_quit_names_the_pipe_and_goes_on()
{
    std::string res = res_path;
    set_dir_chars(&res);
    fs::remove(IO_resolve_path(res));
    alarm(120);  // a save that blocks ends the flight
    io_gather_unsaved++;
    EXPECT_NE(handle_prefs(PRF_RESOLUTION, IO_MODE_WRITE, res_path), 0);
    EXPECT_EQ(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
    io_gather_unsaved--;
    IO_tell_gathered_unsaved();
    alarm(0);
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("Skyhold 7 Aviora.prf | It is a device or a pipe, not a file."), std::string::npos)
        << fh_alerts[0];
    fh_alerts.clear();
    EXPECT_TRUE(fs::exists(IO_resolve_path(res))) << "the other settings are saved";
    struct stat st;
    ASSERT_EQ(stat(general_file().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "left as it stands";
}

// A logbook of six good entries with one garbled line in their middle.
constexpr int kLogbookGood = 6;
std::string g_logbook;
std::string logbook_entry_line(int k)
{
    return "2  2611" + std::to_string(10 + k) + "    KSBD    KRAL   1   1." + std::to_string(k) +
           "   0.2   0.4   1.1  N" + std::to_string(k) + "AB  Flight " + std::to_string(k) + "\n";
}
void logbook_with_a_bad_line(const std::string& app)
{
    g_logbook = "I\n1 version\n";
    for (int k = 1; k <= kLogbookGood; k++) {
        g_logbook += logbook_entry_line(k);
        if (k == kLogbookGood / 2) g_logbook += "2  26#1!5  ~~~ \x01\x02 garbled beyond reading\n";
    }
    g_logbook += "99\n";
    const fs::path p = fs::path(app) / kLogbook;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << g_logbook;
}
// The good entries as written, then this flight's own.
void logbook_entries_kept()
{
    ASSERT_EQ(msc.log_index, kLogbookGood) << "the six good entries and this flight's";
    for (int i = 0; i < kLogbookGood; i++) {
        const int k = i + 1;
        EXPECT_EQ(msc.log_date[i], 261110 + k) << i;
        EXPECT_STREQ(msc.log_acft[i], ("Flight " + std::to_string(k)).c_str()) << i;
        EXPECT_STREQ(msc.log_depa[i], "KSBD") << i;
        EXPECT_FLOAT_EQ(msc.log_flit_time[i], 1.0f + 0.1f * float(k)) << i;
    }
}
void logbook_kept_across_the_next_start()
{
    logbook_entries_kept();
    std::string path = log_path + msc.log_pilot;
    set_dir_chars(&path);
    EXPECT_EQ(read_file(path + ".damaged"), g_logbook);
    // the program killed before its quit: the next start reads every good
    // entry from the logbook's place, without a word
    logbook_read();
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    EXPECT_EQ(msc.log_index, kLogbookGood - 1) << "the six good entries";
    logbook_entry();  // this flight's again
    // the quit, then the next start's read: every good entry, no message
    logbook_write();
    msc.log_index = -1;
    logbook_read();
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    logbook_entries_kept();
    EXPECT_EQ(read_file(path + ".damaged"), g_logbook);
}

// What a row's night in the chase view shows: the stars, or none; the
// aircraft's and the airport's lights as soft round lights, not squares.
enum Night { kStarsShow = 1,
             kNoStars = 2,
             kSoftLights = 4 };
// A balloon seen close by (the first or the second, each of its own
// picture), the carrier's hull and deck from the catapult start, or the
// flames of the forest-fire start.
enum Scene { kNoScene,
             kFirstBalloon,
             kSecondBalloon,
             kCarrier,
             kFlames };

struct Row {
    const char* name;
    std::function<void(const std::string&)> damage;  // on the program folder's copy, before the start
    // a value the user set by hand in the general settings file: written
    // there after the start by the program's own writer, then read back as
    // the start-up reads it
    std::function<void()> setting;
    const char* message;                    // its first line, or null for none
    const char* names;                      // what the message names
    std::function<bool()> held = nullptr;   // the setting as the read holds it
    int messages = 1;                       // how many such, when there is a message
    std::function<void()> after = nullptr;  // what the start keeps all the same
    int night = 0;                          // what the night shows (the Night flags)
    int scene = kNoScene;                   // what else the row looks at by day (a Scene)
    bool chooser = false;                   // the language chooser stands in, as at a first start
};

// The first line of the message that names values of a settings file held
// to their range or back to their defaults.
constexpr const char* kOneValue = "One value of this file was out of range or no number:";

const Row rows[] = {
    {"NothingDamaged", nullptr, nullptr, nullptr, nullptr, nullptr, 1, nullptr, kStarsShow | kSoftLights, kFlames},
    {"LiveryCutTo5kB", cut(kLivery, 5000), nullptr, "A picture of this aircraft could not be read",
     "United-Air_paint.png"},
    {"Livery4096Square", big_livery(4096, 4096), nullptr, nullptr, nullptr},
    // a value held is named with its file, in one message
    {"RendersPerFrame100000", nullptr, [] { ren.elum_renders = 100000; }, kOneValue,
     "Aviora.prf | The renders per frame: held"},
    {"FieldOfView0", nullptr, [] { ren.FOV = 0.0f; }, kOneValue, "Aviora.prf | The field of view: held"},
    {"FieldOfView1e5", nullptr, [] { ren.FOV = 1e5f; }, kOneValue, "Aviora.prf | The field of view: held"},
    // each held to the range its window gives: a cloud ratio of 1e5 or a
    // wind of 1e30 kept the first frame from coming, a turbulence of 1e30
    // or -300 C threw the flight off the globe
    {"CloudRatio1e5WithCumulus", nullptr,
     [] {
         ren.sel_cld_num_rat = 1e5f;
         atm.cld_type[0] = 3;
     },
     kOneValue, "Aviora.prf | The number of cloud puffs: held", [] { return ren.sel_cld_num_rat == 9.99f; }},
    {"WindSpeed1e30", nullptr, [] { atm.set_wind_spd_kts[0] = 1e30f; }, kOneValue,
     "Aviora.prf | The wind speeds: held", [] { return atm.set_wind_spd_kts[0] == 200.0f; }},
    {"Turbulence1e30", nullptr, [] { atm.set_turb_inc[1] = 1e30f; }, kOneValue, "Aviora.prf | The turbulence: held",
     [] { return atm.set_turb_inc[1] == 9.0f; }},
    {"SeaLevelMinus300C", nullptr, [] { con.sl_T_cel = -300.0f; }, kOneValue,
     "Aviora.prf | The sea-level temperature: held", [] { return con.sl_T_cel == -250.0f; }},
    {"AutogenBadRatio", spec_with("tre 1.5 0 0 1 3\n"), nullptr,
     "Out of range x/z ratio in custom texture spec file!", "town_residential0_000.txt"},
    {"AutogenMissingObject", spec_with("obj 0.5 0.5 0 1 0 no_such_object\n"), nullptr, "Auto-Gen object not found!",
     "town_residential0_000.txt"},
    {"AutogenLineCutShort", spec_with("tre 0.5 0.5 0"), nullptr, "File-scanning error!", "town_residential0_000.txt"},
    {"TerrainMaskRandomBytes", random_bytes(kMask), nullptr, "Could not read a land-use border picture!", "airport0_000_C1.bmp"},
    {"SkyColoursCutShort", cut(kSkyColours, 4000), nullptr, "Could not read a sky colour picture!",
     "sky_colors_earth_clean.bmp"},
    {"LightColoursCutShort", cut(kLightColours, 4000), nullptr, "Could not read a light colour picture!",
     "light_colors_earth_clean.bmp"},
    {"LandPictureCutShort", cut(kLand, 5000), nullptr, "Could not open land-use texture!", "airport0_000.bmp"},
    {"DeckPictureRandomBytes", random_bytes(kDeck), nullptr, "Could not read a scenery object picture!", "deck.bmp", nullptr, 1, nullptr, 0, kCarrier},
    {"LightsPictureCutTo100Bytes", cut(kLights, 100), nullptr, "Could not read a scenery object picture!",
     "lights.bmp", nullptr, 1, nullptr, kStarsShow | kSoftLights},
    {"FirePictureMissing", missing(kFire), nullptr, "Could not read a scenery object picture!", "fire.bmp", nullptr, 1, nullptr, 0, kFlames},
    {"AirportRowsAbsurd",
     airports_with("10   34.095402  -117.234901  24  67.000 10001    0.0000 99999.99999  200   245245  2 0 3 0.25 1\n"
                   "10   34.095402  -117.234901  15 nan 10001    0.0000    0.0000  200   245245  2 0 3 0.25 1\n"),
     nullptr, "A row of an airport file makes no sense and was left out!", "apt.dat", nullptr, 2, ksbd_drawn_as_bundled},
    {"AirportNameOf5000Characters", ksbd_long_name, nullptr, "An airport name is too long and was cut!", "apt.dat"},
    {"PackageObjectCutShort", cut(kPackageObject, 400), nullptr, "An object file is damaged and was left out!",
     "riverside_hangar.obj"},
    {"CarsPictureEmpty", [](const std::string& app) { replace(app, kCars, ""); }, nullptr,
     "Could not read a scenery object picture!", "cars.bmp"},
    {"BalloonPictureRandomBytes", random_bytes(kBalloon1), nullptr, "Could not read a picture of the world!",
     "balloon1.bmp", nullptr, 1, nullptr, 0, kFirstBalloon},
    {"BalloonPictureOf100000Square", huge_header(kBalloon2), nullptr, "Could not read a picture of the world!",
     "balloon2.bmp", nullptr, 1, nullptr, 0, kSecondBalloon},
    {"SurfacesPicture3x3", tiny_picture(kSurfaces), nullptr, "Could not read a picture of the world!",
     "surfaces.bmp", nullptr, 1, nullptr, 0, kCarrier},
    {"WakeCutTo60Bytes", cut(kWake, 60), nullptr, "Could not read a picture of the world!", "wake.bmp"},
    {"BothCloudPuffsMissing",
     [](const std::string& app) {
         missing(kPuff1)(app);
         missing(kPuff2)(app);
     },
     nullptr, "Could not read a picture of the world!", "cld_puff_", nullptr, 2},
    {"StarsRandomBytes", random_bytes(kStars), nullptr, "Could not read the whole star table!", "astro.dat", nullptr, 1, nullptr, kNoStars},
    {"StarsRightAscension1e30", stars_with("1e30 0 1\n"), nullptr, "Could not read the whole star table!",
     "astro.dat", nullptr, 1, nullptr, kStarsShow},
    {"StarsRightAscensionNan", stars_with("nan 0 1\n"), nullptr, "Could not read the whole star table!", "astro.dat", nullptr, 1, nullptr, kStarsShow},
    {"StarsRightAscensionInf", stars_with("inf 0 1\n"), nullptr, "Could not read the whole star table!", "astro.dat", nullptr, 1, nullptr, kStarsShow},
    {"AltimeterTapeCutShort", cut(kAltTape, 60), nullptr,
     "This instrument calibration file is damaged, so the instrument is drawn without it:", "alt_GA.txt"},
    {"TextTableCutShort", cut(kTexts, 20000), nullptr, "This text file is damaged or cut short", "Aviora.txt"},
    {"NavaidRowCutShort", navaids_before_buckeye("2   33.400000  -112.700000   1275.0"), nullptr,
     "A row of a navigation data file makes no sense and was left out!", "nav.dat", nullptr, 1, buckeye_kept},
    {"NavaidRowOf300000Characters", navaids_before_buckeye("2 33.4 -112.7 1275.0 342 25 0.00 BU " + std::string(300000, 'x')),
     nullptr, "A row of a navigation data file makes no sense and was left out!", "nav.dat", nullptr, 1, buckeye_kept},
    {"NavaidFrequencyNan", navaids_before_buckeye("2   33.400000  -112.700000   1275.0      nan    25    0.00   BU Bad"),
     nullptr, "A row of a navigation data file makes no sense and was left out!", "nav.dat", nullptr, 1, buckeye_kept},
    {"FixLatitude999", file_with(kFixes, "999.000000 -117.000000 BADFX\n"), nullptr,
     "A row of a navigation data file makes no sense and was left out!", "fix.dat"},
    {"AirwayLevelNan", file_with(kAirways, "AAA 34.0 -117.0 BBB 34.5 -117.5 nan 50 180 V9\n"), nullptr,
     "A row of a navigation data file makes no sense and was left out!", "awy.dat"},
    {"TowerViewpoint1e9Feet", airports_with("14   34.095402  -117.234901 1000000000 1 Tower Viewpoint\n"), nullptr,
     "A row of an airport file makes no sense and was left out!", "apt.dat", nullptr, 1, ksbd_tower_as_bundled},
    {"StarsEmpty", [](const std::string& app) { replace(app, kStars, ""); }, nullptr,
     "Could not read the whole star table!", "astro.dat", nullptr, 1, nullptr, kNoStars},
    {"PackagePictureRandomBytes", random_bytes("Custom Scenery/Aviora Riverside/custom object textures/riverside_hangar.png"),
     nullptr, "Could not read a picture!", "riverside_hangar.png"},
    {"AutogenModelNan", house_with_nan, nullptr, "An object file is damaged and was left out!", "autogen_house_a.obj"},
    {"ResolutionValuesNoWindowHas",
     resolution_file("    -5 999999999     7     1     0     1    0.020000    0.020000"), nullptr,
     "Some values of this file were out of range or no number:",
     "Resolution.prf | The window's width, the window's height, the colour depth: each held"},

    // ---- the user's own records and what the program takes in beside its data
    {"EveryAirfoilCutInHalf", airfoils_cut_in_half, nullptr, "Airfoils of the default aircraft are damaged",
     ".afl"},
    {"PluginManagerCutTo4000Bytes", cut_manager(4000), nullptr, nullptr, nullptr, nullptr, 1, manager_named_once},
    {"PluginManagerCutTo20000Bytes", cut_manager(20000), nullptr, nullptr, nullptr, nullptr, 1, manager_named_once},
    {"WeatherFileIsAFolder", [](const std::string& app) { fs::create_directory(fs::path(app) / kWeatherFile); },
     nullptr, nullptr, nullptr, nullptr, 1, [] { weather_file_named_once("It is a folder, not a file."); }},
    {"WeatherFileEmpty", [](const std::string& app) { std::ofstream(fs::path(app) / kWeatherFile); }, nullptr,
     nullptr, nullptr, nullptr, 1, [] { weather_file_named_once("It holds no weather report."); }},
    {"ResolutionFileOfNoise", resolution_bytes(resolution_noise()), nullptr,
     "This settings file is damaged or incomplete, so I did not load it:", "Resolution.prf", nullptr, 1,
     resolution_kept_aside_and_saved_anew, 0, kNoScene, true},
    {"ResolutionFileWithoutItsHeader", resolution_bytes("-5 999999999 7 nan 3 abc"), nullptr,
     "This settings file is damaged or incomplete, so I did not load it:", "Resolution.prf", nullptr, 1,
     resolution_kept_aside_and_saved_anew, 0, kNoScene, true},
    {"SettingsFileOfNoise", settings_of_noise, nullptr,
     "This settings file is damaged or incomplete, so I did not load it:", "Skyhold 7 Aviora.prf", nullptr, 1,
     settings_kept_aside_and_saved_anew},
    {"SettingsWithTwoNumbersNoNumber", nullptr, nullptr, nullptr, nullptr, nullptr, 1,
     settings_with_two_nans_keep_the_rest},
    {"SettingsFileIsANamedPipe", settings_file_a_pipe, nullptr, nullptr, nullptr, nullptr, 1,
     the_quit_names_the_pipe_and_goes_on},
    {"LogbookWithABadLineInTheMiddle", logbook_with_a_bad_line, nullptr, "Part of your logbook file could not be read:",
     "I left out line 6, which could not be read", nullptr, 1, logbook_kept_across_the_next_start},
};

const Row* g_row = nullptr;
bool g_own_start = false;

class DamagedFile : public ::testing::TestWithParam<int> {};

// Mean colour of rows y0 ... y1 - 1 of a frame (from the bottom), and the share
// of its pixels that are nearly black.
struct Band {
    double r = 0, g = 0, b = 0, black = 0;
    double lum() const { return (r + g + b) / 3.0; }
};
Band band(const std::vector<unsigned char>& f, int y0, int y1)
{
    Band m;
    long n = 0, black = 0;
    for (int y = y0; y < y1; y++)
        for (int x = 0; x < FH_SCREEN_W; x++) {
            const unsigned char* p = &f[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
            m.r += p[0], m.g += p[1], m.b += p[2];
            black += p[0] + p[1] + p[2] < 45;
            n++;
        }
    m.r /= n, m.g /= n, m.b /= n;
    m.black = double(black) / double(n);
    return m;
}

// Where the chase view behind the standing airliner shows the sky (above
// the fin's tip, clouds and all) and the ground (the runway, the grass and
// the aircraft's shadow under the wings), and their brightness in the
// default start's picture (the first row's). A stand-in picture shifts
// them; a black or missing layer falls far outside the bounds.
struct Region {
    const char* what;
    int y0, y1;  // rows from the bottom
    double default_lum, black_max;
};
const Region regions[] = {
    {"sky", FH_SCREEN_H * 85 / 100, FH_SCREEN_H, 145.0, 0.05},
    {"ground", 0, FH_SCREEN_H * 40 / 100, 45.0, 0.05},
};

// The same start at 22:00 at midsummer in clear air, the chase view: a few
// frames in the corner for the light of the hour to settle, then the whole
// window.
std::vector<unsigned char> night_frame()
{
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    atm.vis_rep = 40000.0f;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 30; k++) fh_frame();
    }
    EXPECT_GT(ren.lite_rat_on, 0.9f) << "night";
    const FhFullFrame whole_window;
    return fh_grab();
}

int lum(const std::vector<unsigned char>& f, int x, int y)
{
    const unsigned char* p = &f[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
    return (p[0] + p[1] + p[2]) / 3;
}

// The lit patches of a night frame: 4-connected pixels brighter than 100,
// each with its pixel count and bounding box.
struct lit_patch {
    int n, xa, xb, ya, yb;
};
std::vector<lit_patch> lit_patches(const std::vector<unsigned char>& f)
{
    const int W = FH_SCREEN_W, H = FH_SCREEN_H;
    std::vector<char> seen(size_t(W) * H, 0);
    std::vector<lit_patch> out;
    std::vector<std::pair<int, int>> todo;
    for (int y0 = 0; y0 < H; y0++)
        for (int x0 = 0; x0 < W; x0++) {
            if (seen[size_t(y0) * W + x0] || lum(f, x0, y0) <= 100) continue;
            lit_patch p{0, x0, x0, y0, y0};
            todo.assign(1, {x0, y0});
            seen[size_t(y0) * W + x0] = 1;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                p.n++;
                p.xa = std::min(p.xa, x), p.xb = std::max(p.xb, x), p.ya = std::min(p.ya, y), p.yb = std::max(p.yb, y);
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; k++) {
                    if (nx[k] < 0 || nx[k] >= W || ny[k] < 0 || ny[k] >= H) continue;
                    char& s = seen[size_t(ny[k]) * W + nx[k]];
                    if (s || lum(f, nx[k], ny[k]) <= 100) continue;
                    s = 1;
                    todo.push_back({nx[k], ny[k]});
                }
            }
            out.push_back(p);
        }
    return out;
}

// The patches that fill their bounding box as a square does: a soft round
// light, cut at any brightness, fills at most a circle's share of it. ""
// when none.
std::string hard_lights(const std::vector<unsigned char>& f)
{
    std::string hard;
    for (const lit_patch& p : lit_patches(f)) {
        const int box = (p.xb - p.xa + 1) * (p.yb - p.ya + 1);
        if (p.n >= 20 && double(p.n) > 0.9 * box)
            hard += std::to_string(p.xb - p.xa + 1) + " x " + std::to_string(p.yb - p.ya + 1) + " at " +
                    std::to_string(p.xa) + ", " + std::to_string(p.ya) + "; ";
    }
    return hard;
}

// The lights a night frame shows: lit patches of a few pixels or more.
int lights_seen(const std::vector<unsigned char>& f)
{
    int n = 0;
    for (const lit_patch& p : lit_patches(f)) n += p.n >= 3;
    return n;
}

// The stars of the sky above the aircraft (the top fifth of the frame):
// pixels standing out bright from the sky two pixels around them.
int star_pixels(const std::vector<unsigned char>& f)
{
    int n = 0;
    for (int y = FH_SCREEN_H * 80 / 100; y < FH_SCREEN_H - 2; y++)
        for (int x = 2; x < FH_SCREEN_W - 2; x++) {
            const int around = (lum(f, x - 2, y) + lum(f, x + 2, y) + lum(f, x, y - 2) + lum(f, x, y + 2)) / 4;
            n += lum(f, x, y) > around + 40;
        }
    return n;
}

// Two frames of one moment (no time passing between them): as drawn, and
// after `change` (undone after).
std::pair<std::vector<unsigned char>, std::vector<unsigned char>> with_and_without(
    const std::function<void(bool)>& change, const float* eye)
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
    std::vector<unsigned char> with = fh_grab();
    change(true);
    for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
    std::vector<unsigned char> without = fh_grab();
    change(false);
    mnw.prd_FM = prd;
    return {std::move(with), std::move(without)};
}

// Where two frames differ: how many pixels, their mean colour in the first,
// the shares of them magenta (the colour no picture of a ship has) and
// nearly black, and bright orange as a flame.
struct Patch {
    long n = 0;
    double r = 0, g = 0, b = 0, magenta = 0, black = 0, flame = 0, sunlit = 0;
    long hard_tops = 0;  // pixels on a hard upper rim of the patch (a step within 2 rows)
    double spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};
Patch patch(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without)
{
    Patch m;
    long magenta = 0, black = 0, flame = 0, sunlit = 0;
    auto diff = [&](size_t k) {
        return std::abs(with[k] - without[k]) + std::abs(with[k + 1] - without[k + 1]) +
               std::abs(with[k + 2] - without[k + 2]);
    };
    for (size_t k = 0; k + 2 < with.size(); k += 3) {
        if (diff(k) <= 30) continue;
        m.n++;
        m.r += with[k], m.g += with[k + 1], m.b += with[k + 2];
        black += with[k] + with[k + 1] + with[k + 2] < 45;
        sunlit += with[k] + with[k + 1] + with[k + 2] > 300;
        flame += with[k] > 180 && with[k] > with[k + 2] + 80;
        // a patch ending in a step: strongly changed here, unchanged two rows up
        const size_t above = k + size_t(2 * FH_SCREEN_W * 3);
        if (above + 2 < with.size() && diff(k) > 90 && diff(above) <= 30) m.hard_tops++;
    }
    if (m.n > 0) m.r /= double(m.n), m.g /= double(m.n), m.b /= double(m.n), m.magenta = double(magenta) / double(m.n);
    if (m.n > 0) m.black = double(black) / double(m.n), m.flame = double(flame) / double(m.n);
    if (m.n > 0) m.sunlit = double(sunlit) / double(m.n);
    return m;
}

// Balloon b at noon on a fair midsummer day, from 150 m beyond it on the
// line from the aircraft (the spot view turns to the aircraft over a second
// or so): where the frame differs from a hot day's, which keeps the
// balloons on the ground.
Patch balloon_patch(int b)
{
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    atm.vis_rep = 40000.0f;
    atm.rain_set = atm.tstm_set = 0.0f;
    con.sl_T_cel = 20.0f;
    stg.drawobjects = 1;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 20; k++) fh_frame();
    }
    EXPECT_FALSE(scn.balloon_x[b] == 0.0f && scn.balloon_z[b] == 0.0f) << "the balloons were placed";
    float eye[3];
    const double at[3] = {scn.balloon_x[b], scn.balloon_y[b] - 2.0, scn.balloon_z[b]};
    const double a[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};
    const double u[3] = {at[0] - a[0], at[1] - a[1], at[2] - a[2]};
    const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (int i = 0; i < 3; i++) eye[i] = float(at[i] + 150.0 * u[i] / len);
    ren.view_menu_TYPE = 1522;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 120; k++) {
            for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
            fh_frame();
        }
    }
    const FhFullFrame whole_window;
    const auto [with, without] = with_and_without([](bool on) { con.sl_T_cel = on ? 30.0f : 20.0f; }, eye);
    if (::testing::Test::HasFailure()) fh_write_png(std::string(g_row->name) + "_balloon.png", with);
    return patch(with, without);
}

// The catapult start on the carrier by day, seen from 120 m off its beam
// and 40 m over its deck, looking at the aircraft: where the frame differs
// from one without the ships.
Patch carrier_patch()
{
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    atm.vis_rep = 40000.0f;
    init_flt_0(4204, 0);
    EXPECT_EQ(fh_alerts_text(), "");
    EXPECT_EQ(stg.cat_waiting, 1) << "on the catapult";
    // placed anew at every frame: the start may move the region's origin
    float eye[3];
    auto place = [&eye] {
        const float side = (env.boat_psi[0] + 90.0f) * con.degtorad;
        eye[0] = env.boat_x[0] + 120.0f * std::sin(side);
        eye[1] = env.boat_y[0] + CARR_REF_Y + 40.0f;
        eye[2] = env.boat_z[0] - 120.0f * std::cos(side);
        for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
    };
    ren.view_menu_TYPE = 1522;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 60; k++) {
            place();
            fh_frame();
        }
    }
    place();
    const FhFullFrame whole_window;
    const auto [with, without] = with_and_without([](bool on) { stg.drawboats = on ? 0 : 1; }, eye);
    if (::testing::Test::HasFailure()) fh_write_png(std::string(g_row->name) + "_carrier.png", with);
    return patch(with, without);
}

// The forest-fire start by day, seen from 150 m beyond the first fire on
// the line from the aircraft, 20 m over it: where the frame differs from
// one with every fire out.
Patch fire_patch()
{
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    atm.vis_rep = 40000.0f;
    atm.rain_set = atm.tstm_set = 0.0f;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 300 && !scn.fire_avail; k++) fh_frame();
    }
    EXPECT_TRUE(scn.fire_avail) << "the region's fire site";
    fh_alerts.clear();
    init_flt_0(4805, 0);
    fh_alerts.clear();  // the airliner carries no water: a message says so
    float eye[3];
    auto place = [&eye] {
        const float* f = scn.firexyz[0];
        const double dx = f[0] - flt[0].dob_x, dz = f[2] - flt[0].dob_z, d = std::hypot(dx, dz);
        eye[0] = float(f[0] + 150.0 * dx / d);
        eye[1] = f[1] + 20.0f;
        eye[2] = float(f[2] + 150.0 * dz / d);
        for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
    };
    ren.view_menu_TYPE = 1522;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 60; k++) {
            place();
            fh_frame();
        }
    }
    place();
    const FhFullFrame whole_window;
    static int kept[std::size(scn.fire_on)];
    const auto [with, without] = with_and_without(
        [](bool on) {
            for (size_t i = 0; i < std::size(scn.fire_on); i++) {
                if (on) kept[i] = scn.fire_on[i];
                scn.fire_on[i] = on ? 0 : kept[i];
            }
        },
        eye);
    if (::testing::Test::HasFailure()) fh_write_png(std::string(g_row->name) + "_fire.png", with);
    return patch(with, without);
}

TEST_P(DamagedFile, StartsShowsOneMessageAndDrawsSkyAndGround)
{
    const Row& row = rows[GetParam()];
    g_row = &row;
    g_own_start = false;
    fh_before_start = [](const std::string& app) {
        g_own_start = true;
        if (g_row->damage) g_row->damage(app);
    };
    ASSERT_TRUE(fh_start()) << "no window";
    fh_before_start = nullptr;
    if (!g_own_start) GTEST_SKIP() << "the simulator started earlier in this process";
    ASSERT_FALSE(HasFatalFailure()) << "the file could not be damaged";

    if (row.setting) {
        // the user's settings file with the value in it, read as the
        // start-up reads it
        row.setting();
        ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, gen_path), 0);
        ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, gen_path), 0);
        EXPECT_GE(ren.FOV, REN_FOV_MIN);
        EXPECT_LE(ren.FOV, REN_FOV_MAX);
        EXPECT_LE(ren.elum_renders, REN_ELUM_RENDERS_MAX);
        if (row.held) {
            EXPECT_TRUE(row.held());
        }
    }

    if (row.chooser) {
        const std::string language = std::to_string(ALERT_LANGUAGE) + " ";
        const auto is_chooser = [&](const std::string& a) { return a.rfind(language, 0) == 0; };
        EXPECT_EQ(std::count_if(fh_alerts.begin(), fh_alerts.end(), is_chooser), 1) << fh_alerts_text();
        fh_alerts.erase(std::remove_if(fh_alerts.begin(), fh_alerts.end(), is_chooser), fh_alerts.end());
    }
    if (row.message) {
        ASSERT_EQ(fh_alerts.size(), size_t(row.messages)) << fh_alerts_text();
        for (const std::string& a : fh_alerts) {
            EXPECT_EQ(a.rfind(std::to_string(ALERT_MESSAGE) + " ", 0), 0u) << a;
            EXPECT_NE(a.find(row.message), std::string::npos) << a;
            EXPECT_NE(a.find(row.names), std::string::npos) << a;
        }
    } else {
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }
    fh_alerts.clear();
    if (row.after) row.after();

    // the flight goes on, frame after frame, in the chase view; calm, in
    // the default start's visibility, without clouds (their shadows, placed
    // anew at every start, darken the ground by half or leave it lit)
    const float vis = atm.vis_rep;
    fh_calm_air();
    atm.vis_rep = vis;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    ren.view_menu_TYPE = 1518;
    const long shown = fh_frames_shown;
    for (int k = 0; k < 60; k++) {
        fh_frame();
        ASSERT_EQ(fh_nan_field(), "");
    }
    EXPECT_EQ(fh_frames_shown - shown, 60) << "frames shown";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    const FhFullFrame whole_window;
    const std::vector<unsigned char> frame = fh_grab();
    for (const Region& r : regions) {
        SCOPED_TRACE(r.what);
        const Band m = band(frame, r.y0, r.y1);
        // a missing or black layer leaves the box dark or far off the
        // default start's brightness; a stand-in picture only shifts it
        EXPECT_LT(m.black, r.black_max);
        EXPECT_GT(m.lum(), r.default_lum * 0.5) << m.r << " " << m.g << " " << m.b;
        EXPECT_LT(m.lum(), r.default_lum * 1.6) << m.r << " " << m.g << " " << m.b;
        if (r.y0 > FH_SCREEN_H / 2) {
            EXPECT_GT(m.b, m.r + 15.0) << "the sky is blue";
        }
    }
    if (HasFailure()) fh_write_png(std::string(row.name) + ".png", frame);
    if (row.night) {
        SCOPED_TRACE("at night");
        const std::vector<unsigned char> dark = night_frame();
        if (row.night & kSoftLights) {
            EXPECT_EQ(hard_lights(dark), "");
            // as many lights as the whole bundled picture gives the same
            // night: a night without lights has no squares either
            const int lit = lights_seen(dark);
            const std::string lites = "Resources/bitmaps/world/lites/";
            std::filesystem::copy_file(std::string(AVIORA_APP_DIR) + "/" + lites + "lights.bmp",
                                       app_path + lites + "lights_whole.bmp",
                                       std::filesystem::copy_options::overwrite_existing);
            ASSERT_TRUE(OGL_texbmp(tex_type_upload, 225, filt_bright, "world:lites:lights_whole.bmp"));
            const std::vector<unsigned char> whole_picture = night_frame();
            const int whole = lights_seen(whole_picture);
            std::printf("  %s: %d lights at night, %d with the whole lights picture\n", row.name, lit, whole);
            EXPECT_GT(whole, 0) << "the airport's and the aircraft's lights";
            // (the chase view drifts between the two frames: one light may
            // come or go at its edges)
            EXPECT_GT(lit, 0) << "a night without lights";
            EXPECT_GE(lit + 1, whole);
        }
        if (row.night & (kStarsShow | kNoStars)) {
            const int stars = star_pixels(dark);
            if (row.night & kStarsShow) {
                EXPECT_GT(stars, 40) << "the stars show";
            } else {
                EXPECT_EQ(stars, 0) << "no star is drawn";
            }
        }
        if (HasFailure()) fh_write_png(std::string(row.name) + "_night.png", dark);
    }
    if (row.scene == kFirstBalloon || row.scene == kSecondBalloon) {
        // the balloon of the damaged picture, a solid patch in its
        // stand-in's plain grey
        const Patch m = balloon_patch(row.scene == kFirstBalloon ? 0 : 1);
        EXPECT_GT(m.n, 400) << "the balloon shows";
        EXPECT_LT(m.spread(), 25.0) << m.r << " " << m.g << " " << m.b;
        EXPECT_LT(m.black, 0.2) << "lit, not black";
        // its top in the noon sun a light grey, as the bundled balloon's
        // white panels: a grey stand-in drew the whole balloon charcoal
        EXPECT_GT(m.sunlit, 0.1) << m.r << " " << m.g << " " << m.b;
    }
    if (row.scene == kFlames) {
        // the flames in their stand-in's orange, soft and bright
        const Patch m = fire_patch();
        EXPECT_GT(m.n, 100) << "the fires show";
        EXPECT_GT(m.flame, 0.1) << m.r << " " << m.g << " " << m.b;
        // one soft light over the whole picture gave each flame a slice
        // of it: wide walls with a hard top
        EXPECT_LT(m.hard_tops, 100) << "soft flames";
    }
    if (row.scene == kCarrier) {
        // the hull and deck in their own colours or the stand-ins' greys:
        // never a picture too small for its parts, stretched magenta
        const Patch m = carrier_patch();
        EXPECT_GT(m.n, 20000) << "the carrier shows";
        EXPECT_LT(m.magenta, 0.01);
        EXPECT_LT(m.black, 0.2) << "lit, not black";
    }
}

INSTANTIATE_TEST_SUITE_P(OutsideView, DamagedFile, ::testing::Range(0, int(std::size(rows))),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(rows[i.param].name); });

}  // namespace
