// The generated world data: the Earth and Mars databases read back through
// the programs' own readers without an alert and hold what a first flight
// needs (KSBD with its ILS and locator, Edwards' lakebed, fixes, airways);
// two generator runs give the same bytes; a bad input fails the run and
// leaves the program folder as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_env.h"
#include "records/rec_msc.h"
#include "records/rec_region.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/platform/test_support.h"
#include "tests/world/navdb_test_support.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace world_data_test {

namespace fs = std::filesystem;

namespace {

const std::string kApp = AVIORA_APP_DIR;
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/world/make_world";
const std::string kTable = std::string(AVIORA_SOURCE_DIR) + "/tools/world/src/airports.txt";
const std::string kStations = "/usr/share/weather-util/stations.gz";
const std::string kPlaces = "/usr/share/weather-util/places.gz";
const std::string kShore = "/usr/share/gmt-gshhg/binned_GSHHS_i.nc";
const std::string kRivers = "/usr/share/gmt-gshhg/binned_river_i.nc";
const std::string kElevations = AVIORA_WORLD_APT_ELEV;

std::string slurp(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the generator into `out`; its exit status, its messages in `messages`.
int run(const std::string& out, std::string& messages, const std::string& table = kTable,
        const std::string& stations = kStations, const std::string& elevations = kElevations)
{
    const std::string log = out + ".log";
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + kGenerator + "' '" + out + "' '" + table + "' '" + stations +
                            "' '" + kPlaces + "' '" + kShore + "' '" + kRivers + "' '" + elevations + "' > '" + log +
                            "' 2>&1";
    const int status = std::system(cmd.c_str());
    messages = slurp(log);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The elevation table's entries by identifier, read by a plain scan of its
// members' "icao", "elevation", "lat" and "lon"; empty when it is missing.
struct elev_entry {
    double ft, lat, lon;
};
std::map<std::string, elev_entry> read_elevations()
{
    std::map<std::string, elev_entry> out;
    const std::string s = slurp(kElevations);
    auto number_after = [&](const char* key, size_t from, size_t to) {
        const size_t k = s.find(key, from);
        return k < to ? std::strtod(s.c_str() + k + std::strlen(key), nullptr) : NAN;
    };
    for (size_t at = s.find("\"icao\": \""); at != std::string::npos;) {
        const size_t id0 = at + 9, id1 = s.find('"', id0);
        const size_t next = s.find("\"icao\": \"", id1);
        const size_t end = next == std::string::npos ? s.size() : next;
        out[s.substr(id0, id1 - id0)] = {number_after("\"elevation\":", id1, end), number_after("\"lat\":", id1, end),
                                         number_after("\"lon\":", id1, end)};
        at = next;
    }
    return out;
}

std::map<std::string, std::string> files_under(const fs::path& root)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = slurp(e.path());
    return out;
}

fs::path fresh_dir(const std::string& name)
{
    const fs::path d = fs::absolute(name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Distance in metres between two points a few kilometres apart.
double metres(double lat0, double lon0, double lat1, double lon1)
{
    const double k = M_PI / 180.0;
    return 6371000.0 * std::hypot((lat1 - lat0) * k, (lon1 - lon0) * k * std::cos(lat0 * k));
}

// The last component of a path written with ':' or '/'.
std::string leaf(const std::string& path) { return path.substr(path.find_last_of(":/") + 1); }

void clear_databases()
{
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    vec_awy.clear();
    apt_hash.clear();
    nav_hash.clear();
}

// The bundled databases of a planet, read with the simulator's rules on a
// thread where an alert becomes an exception.
class WorldData : public ::testing::Test {
protected:
    void SetUp() override
    {
        MACIBM_set_paths(kApp + "/", APP_SIMULATOR);
        CON_init_tables();
        navdb_program = APP_SIMULATOR;
        clear_databases();
    }
    void TearDown() override
    {
        clear_databases();
        navdb_program = -1;
        set_planet_specs(0);
    }
    // The planet's databases with the custom-scenery airports merged over
    // them, as the navigation-data loading reads them.
    void read_planet(int planet)
    {
        set_planet_specs(planet);
        const auto alert = alert_of([] {
            ASSERT_EQ(IO_apt(0, ""), 1);
            IO_nav(0);
            IO_fix(0);
            IO_awy(0);
            wrk_path = cus_path;
            WORLD_merge_custom_airports(opensave_getitems(1));
        });
        ASSERT_FALSE(alert.has_value()) << alert->c1_ << " " << alert->c4_;
    }
    // The worker stages of a full region load at (lat_sou, lon_wes): every
    // tile read, the finishing stage's objects listed, nothing built.
    static void load_region_lists(float lat_sou, float lon_wes)
    {
        env.lat_sou = lat_sou;
        env.lon_wes = lon_wes;
        const auto alert = alert_of([] {
            MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
            MP_shift_and_clear(1);
            MP_make_airports_and_menus(1);
            for (int r = 0; r < lat_secs[env.planet]; r++)
                for (int c = 0; c < lon_secs[env.planet]; c++)
                    read_a_quadrant(int(env.lat_sou) + r, r, int(env.lon_wes) + c, c, 1);
            MP_finish_planet(1);
        });
        ASSERT_FALSE(alert.has_value()) << alert->c1_ << " " << alert->c2_;
    }
    static const vec_apt_struct& airport(const char* id)
    {
        const auto it = apt_hash.find(apt_hash_key(id));
        EXPECT_NE(it, apt_hash.end()) << id;
        return vec_apt.at(size_t(it->second));
    }
};

TEST_F(WorldData, EarthAirportsReadBackWithWhatTheFirstFlightNeeds)
{
    read_planet(0);
    ASSERT_GE(vec_apt.size(), 200u);
    std::set<std::string> ids;
    std::map<int, int> kinds;
    for (const vec_apt_struct& a : vec_apt) {
        EXPECT_FALSE(a.rwy.empty()) << a.apt_id;
        EXPECT_FALSE(a.sta.empty()) << a.apt_id;
        EXPECT_FALSE(a.soc.empty()) << a.apt_id;
        EXPECT_TRUE(ids.insert(a.apt_id).second) << "twice: " << a.apt_id;
        EXPECT_GE(a.rwy[0].lat, 30.0f);
        EXPECT_LE(a.rwy[0].lat, 42.5f);
        EXPECT_GE(a.rwy[0].lon, -125.0f);
        EXPECT_LE(a.rwy[0].lon, -108.0f);
        kinds[a.apt_type]++;
    }
    EXPECT_GE(kinds[17], 1);
    EXPECT_GE(kinds[16], 1);

    const vec_apt_struct& sbd = airport("KSBD");
    EXPECT_STREQ(sbd.rwy[0].num_str, "06");
    EXPECT_NEAR(sbd.rwy[0].len, 3050.0f, 30.0f);
    EXPECT_NEAR(sbd.rwy[0].width, 61.0f, 1.0f);
    EXPECT_NEAR(sbd.h, 1160.0f * 0.3048f, 3.0f);
    int ramps = 0, taxiways = 0, helipads = 0;
    for (const vec_sta_struct& s : sbd.sta) ramps += s.sta_name.rfind("Ramp", 0) == 0;
    for (const vec_rwy_struct& r : sbd.rwy) taxiways += r.num_str[0] == 'x', helipads += r.num_str[0] == 'H';
    EXPECT_GE(ramps, 2);
    EXPECT_GE(taxiways, 2);
    EXPECT_EQ(helipads, 1);
    EXPECT_TRUE(sbd.twr_vis);
    EXPECT_GT(std::fabs(sbd.twr_lat), 0.01f);
    EXPECT_GT(std::fabs(sbd.bcn_lat), 0.01f);
    for (int f : {sbd.int_AWOS, sbd.int_unicom, sbd.int_clearance, sbd.int_ground, sbd.int_tower, sbd.int_approach,
                  sbd.int_departure})
        EXPECT_GT(f, 11800);

    const vec_apt_struct& edw = airport("KEDW");
    int lakebed = 0;
    for (const vec_rwy_struct& r : edw.rwy) lakebed += r.surf_tex == tex_with_code(12);
    EXPECT_GE(edw.rwy.size(), 7u);
    EXPECT_GE(lakebed, 5);
}

TEST_F(WorldData, EarthAirportsStandAtTheTableElevationsAndTheirLandingAidsWithThem)
{
    const auto table = read_elevations();
    if (table.empty()) GTEST_SKIP() << "the airport elevation table is not installed (scripts/setup.sh): " << kElevations;
    read_planet(0);
    std::map<std::string, const vec_apt_struct*> by_id;
    for (const vec_apt_struct& a : vec_apt) {
        by_id[a.apt_id] = &a;
        if (a.apt_type != 1) continue;  // heliports and seaplane bases stand on the generated ground
        const vec_rwy_struct& r = a.rwy[0];
        const elev_entry* e = nullptr;
        if (table.count(a.apt_id)) {
            e = &table.at(a.apt_id);
        } else {
            double best = 2000.0;
            for (const auto& [id, t] : table)
                if (std::fabs(t.lat - r.lat) < 0.05 && metres(t.lat, t.lon, r.lat, r.lon) <= best)
                    best = metres(t.lat, t.lon, r.lat, r.lon), e = &t;
        }
        ASSERT_NE(e, nullptr) << a.apt_id << " is in no table and was kept";
        EXPECT_NEAR(a.h / 0.3048, e->ft, 50.0) << a.apt_id;
        // where the table names the airport, it stands there: its first
        // runway within a few km of the table's position
        if (table.count(a.apt_id)) {
            EXPECT_LT(metres(e->lat, e->lon, r.lat, r.lon), 5000.0) << a.apt_id << " " << a.apt_name;
        }
    }
    // the station list put Mexicali 90 nm west of the city
    EXPECT_NEAR(airport("MMML").rwy[0].lon, -115.24, 0.05);
    EXPECT_NEAR(airport("KSLC").h / 0.3048, 4227.0, 50.0);
    EXPECT_NEAR(airport("KMMH").h / 0.3048, 7135.0, 50.0);
    // the localizer and glide slope stand on their airport's ground
    int aids = 0;
    for (const vec_nav_struct& n : vec_nav) {
        if (n.type != NAV_ILS_LOC && n.type != NAV_GS) continue;
        const auto it = by_id.find(n.nav_name.substr(0, n.nav_name.find(' ')));
        if (it == by_id.end()) continue;
        aids++;
        EXPECT_NEAR(n.h, it->second->h, 50.0 * 0.3048) << n.nav_name;
    }
    EXPECT_GE(aids, 20);
}

TEST_F(WorldData, EarthNavaidsGiveTheFirstStartRadiosAndFullInstrumentLandingSets)
{
    read_planet(0);
    const vec_apt_struct& sbd = airport("KSBD");
    const vec_rwy_struct& r06 = sbd.rwy[0];
    // NAV 1 on 111.70: the localizer of runway 06; ADF on 210: the locator
    struct want {
        int frq, type;
        double within_m;
    };
    for (const want& w : {want{11170, NAV_ILS_LOC, 5000.0}, want{11170, NAV_GS, 5000.0}, want{11170, NAV_DME, 5000.0},
                          want{210, NAV_NDB, 40000.0}}) {
        int found = 0;
        const auto range = nav_hash.equal_range(w.frq);
        for (auto it = range.first; it != range.second; ++it) {
            const vec_nav_struct& n = vec_nav[size_t(it->second)];
            if (n.type != w.type) continue;
            found++;
            EXPECT_LT(metres(n.lat, n.lon, r06.lat, r06.lon), w.within_m) << n.nav_name;
            if (n.type == NAV_ILS_LOC) {
                EXPECT_NEAR(n.psi_true, r06.psi_true, 0.5f);
            }
            if (n.type == NAV_GS) {
                EXPECT_EQ(int(n.psi_true) % 1000, int(std::lround(r06.psi_true)));
                EXPECT_EQ(int(n.psi_true) / 1000, 300);
            }
        }
        EXPECT_EQ(found, 1) << "frequency " << w.frq << " type " << w.type;
    }
    // every ILS has its glide slope, three markers and DME; identifiers are
    // unique within each type
    std::map<int, std::set<std::string>> ids;
    std::map<std::string, std::set<int>> ils_parts;
    int vors = 0;
    // the simulator puts the six carrier navaids first
    for (size_t i = 6; i < vec_nav.size(); i++) {
        const vec_nav_struct& n = vec_nav[i];
        if (n.type == NAV_NDB || n.type == NAV_VOR || n.type == NAV_ILS_LOC) {
            EXPECT_TRUE(ids[n.type].insert(n.nav_id).second) << n.nav_id << " type " << n.type;
        }
        vors += n.type == NAV_VOR;
        const size_t k = n.nav_name.find(" ");
        const size_t k2 = n.nav_name.find(" ", k + 1);
        if (n.type >= NAV_ILS_LOC && n.type <= NAV_IM) ils_parts[n.nav_name.substr(0, k2)].insert(n.type);
    }
    EXPECT_GE(vors, 40);
    EXPECT_GE(ils_parts.size(), 10u);
    for (const auto& [rw, parts] : ils_parts)
        EXPECT_EQ(parts, (std::set<int>{NAV_ILS_LOC, NAV_GS, NAV_OM, NAV_MM, NAV_IM})) << rw;
}

TEST_F(WorldData, EarthFixesAndAirwaysJoinUp)
{
    read_planet(0);
    ASSERT_FALSE(vec_fix.empty());
    ASSERT_FALSE(vec_awy.empty());
    std::set<std::pair<long, long>> points;
    auto key = [](float lat, float lon) { return std::make_pair(std::lround(lat * 1000), std::lround(lon * 1000)); };
    for (const vec_fix_struct& f : vec_fix) {
        EXPECT_EQ(std::strlen(f.fix_name), 5u) << f.fix_name;
        points.insert(key(f.lat, f.lon));
    }
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == NAV_VOR) points.insert(key(n.lat, n.lon));
    int low = 0, high = 0;
    for (const vec_awy_struct& a : vec_awy) {
        low += a.lohi == 1, high += a.lohi == 2;
        EXPECT_TRUE(points.count(key(a.lat[0], a.lon[0])) && points.count(key(a.lat[1], a.lon[1])))
            << a.awy_name << " ends away from a fix or VOR";
        EXPECT_FALSE(a.awy_name.empty());
    }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
}

TEST_F(WorldData, MarsHasItsBaseAndEmptyNavigationFiles)
{
    read_planet(1);
    ASSERT_EQ(vec_apt.size(), 1u);
    EXPECT_STREQ(airport("MAR1").apt_name.c_str(), "Mars Base One");
    EXPECT_FALSE(vec_apt[0].rwy.empty());
    EXPECT_FALSE(vec_apt[0].sta.empty());
    EXPECT_TRUE(vec_nav.empty());
    EXPECT_TRUE(vec_fix.empty());
    EXPECT_TRUE(vec_awy.empty());
    EXPECT_EQ(IO_fix(0), 1);
    EXPECT_EQ(IO_awy(0), 1);
    EXPECT_EQ(IO_nav(0), 1);
}

// The readers build their paths with the program's own spelling; the files
// must be there in exactly that case, without the fallback that ignores case.
TEST_F(WorldData, EveryPathTheReadersOpenExistsInItsExactCase)
{
    std::vector<std::string> paths;
    for (const std::string& folder : {ear_path, mar_path})
        for (const char* name : {"apt.dat", "nav.dat", "fix.dat", "awy.dat"}) paths.push_back(folder + name);
    // the tiles, by the name the tile reader builds
    for (int planet : {0, 1})
        for (int lat = -2; lat <= 35; lat++)
            for (int lon = -119; lon <= 2; lon++) {
                if (planet == 0 ? (lat < 33 || lon > -116) : (lat > 2 || lon < -3)) continue;
                std::string rel;
                return_latlon_str_ENV(lat, lon, &rel);
                paths.push_back((planet == 0 ? ear_path : mar_path) + rel);
            }
    // the package: its airports, its tile, its objects and their textures
    const std::string pkg = cus_path + "Aviora Riverside:";
    for (const char* rel : {"Earth nav data:apt.dat", "Earth nav data:+30-120:+33-118.env",
                            "custom objects:riverside_hangar.obj", "custom objects:riverside_shed.obj",
                            "custom object textures:riverside_hangar.png", "custom object textures:riverside_hangarLIT.png",
                            "custom object textures:riverside_shed.bmp"})
        paths.push_back(pkg + rel);
    for (std::string p : paths) {
        set_dir_chars(&p);
        EXPECT_TRUE(fs::is_regular_file(p)) << p;
        // every component as listed by its folder
        fs::path so_far = "/";
        for (const auto& part : fs::path(p).relative_path()) {
            bool listed = false;
            if (fs::is_directory(so_far))
                for (const auto& e : fs::directory_iterator(so_far)) listed |= e.path().filename() == part;
            EXPECT_TRUE(listed) << part << " in " << so_far;
            so_far /= part;
        }
    }
}

// A region loaded from the generated tiles the way the loader's worker
// stages load it (without drawing): every tile reads without an alert, the
// runways lie at their airport's elevation, never on the sea, and the
// finishing stage lists hangars, towers and navaid objects.
TEST_F(WorldData, RegionsOfTheGeneratedTilesLoadWithFlatRunwaysOnDryGround)
{
    struct region {
        int planet;
        float lat_sou, lon_wes;
    };
    // KSBD's start region, Edwards', the first shift east of each, and MAR1's
    for (const region& g : {region{0, 33, -119}, region{0, 34, -119}, region{0, 33, -118}, region{0, 34, -118},
                            region{1, -2, -3}}) {
        SCOPED_TRACE(testing::Message() << "region " << g.lat_sou << " " << g.lon_wes);
        read_planet(g.planet);
        load_region_lists(g.lat_sou, g.lon_wes);
        int checked = 0;
        for (int l = 0; l <= apt_lcl_max; l++) {
            const vec_apt_struct& a = vec_apt[size_t(apt_lcl_to_wrl[l])];
            if (a.apt_type != 1) continue;
            const vec_rwy_struct& r = a.rwy[0];
            if (r.lat <= env.lat_sou + 0.05f || r.lat >= env.lat_sou + lat_secs[env.planet] - 0.05f ||
                r.lon <= env.lon_wes + 0.05f || r.lon >= env.lon_wes + lon_secs[env.planet] - 0.05f)
                continue;
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, r.lat, r.lon, a.h);
            float vx, vy, vz;
            int i = 0, j = 0;
            const float ground = find_local_y(float(x), float(z), &vx, &vy, &vz, &i, &j, 0);
            EXPECT_NEAR(ground, y, 1.0) << a.apt_id << " runway " << r.num_str;
            EXPECT_NE(landuse[i][j], 15) << a.apt_id;
            checked++;
        }
        EXPECT_GE(checked, g.planet == 0 ? 5 : 1);
        std::map<int, int> listed;
        for (const obs_lis_struct& o : obs_lis) listed[o.typ]++;
        EXPECT_GT(listed[94], 0) << "hangars";
        if (g.planet == 0) {
            EXPECT_GT(listed[1], 0) << "towers";
            EXPECT_GT(listed[11], 0) << "localizers";
            EXPECT_GT(listed[10], 0) << "VORs";
            EXPECT_GT(listed[2] + listed[90] + listed[91] + listed[92] + listed[93], 0) << "blocks";
            EXPECT_GT(listed[3], 0) << "radio towers";
        }
    }
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
}

// The simulator's own navigation-data loading with the first-start airport:
// databases, packages, the start at KSBD and the region around it, with the
// ground under KSBD's runway at the airport's elevation.
TEST_F(WorldData, LoadingTheEarthNavigationDataStartsAtKSBD)
{
    ASSERT_TRUE(ogl_2d_setup()) << "no OpenGL context (run under Xvfb)";
    std::snprintf(msc.apt_id_str, sizeof msc.apt_id_str, "KSBD");
    ren.ground_is_vis = 1;
    set_planet_specs(0);
    read_planet_nav();
    EXPECT_EQ(env.lat_sou, 33.0f);
    EXPECT_EQ(env.lon_wes, -119.0f);
    const vec_apt_struct& sbd = airport("KSBD");
    const vec_rwy_struct& r = sbd.rwy[0];
    for (double along : {-0.45, 0.0, 0.45}) {
        const double k = M_PI / 180.0, half = r.len * along;
        const double lat = r.lat + half * std::cos(r.psi_true * k) / 6371000.0 / k;
        const double lon = r.lon + half * std::sin(r.psi_true * k) / (6371000.0 * std::cos(r.lat * k)) / k;
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, sbd.h);
        float vx, vy, vz;
        int i = 0, j = 0;
        EXPECT_NEAR(find_local_y(float(x), float(z), &vx, &vy, &vz, &i, &j, 0), y, 1.0) << along;
    }
    EXPECT_FALSE(vec_mod.empty()) << "the region's objects were built";
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    vec_mod.clear();
}

// The package "Aviora Riverside" replaces the default Riverside in place,
// its tile wins over the default one, and its objects build: the hangar
// with its levels of detail, day and night textures, door lights and hard
// roof, the shed of the older syntax with its BMP texture.
TEST_F(WorldData, ThePackageAirportReplacesTheDefaultOneAndItsObjectsBuild)
{
    ASSERT_TRUE(ogl_2d_setup()) << "no OpenGL context (run under Xvfb)";
    set_planet_specs(0);
    ASSERT_EQ(IO_apt(0, ""), 1);
    const size_t n_default = vec_apt.size();
    const int32_t at = apt_hash.at(apt_hash_key("KRAL"));
    read_planet(0);
    EXPECT_EQ(vec_apt.size(), n_default);
    EXPECT_EQ(apt_hash.at(apt_hash_key("KRAL")), at);
    const vec_apt_struct& ral = vec_apt[size_t(at)];
    EXPECT_NE(ral.apt_name.find("Aviora Riverside"), std::string::npos) << ral.apt_name;
    EXPECT_GT(ral.rwy.size(), 2u);

    load_region_lists(33, -119);
    std::set<std::string> listed;
    for (const obs_lis_struct& o : obs_lis)
        if (o.typ == 8) {
            EXPECT_NE(o.scene_path.find("Aviora Riverside"), std::string::npos) << o.basic_path;
            listed.insert(leaf(o.basic_path));
        }
    EXPECT_EQ(listed, (std::set<std::string>{"riverside_hangar.obj", "riverside_shed.obj"}));

    // the builder uploads textures and compiles lists: here, on the thread
    // that holds the context
    vec_mod.clear();
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    int hangars = 0, sheds = 0;
    for (const vec_mod_struct& m : vec_mod) {
        const std::string name = leaf(m.path);
        if (name == "riverside_hangar.obj") {
            hangars++;
            EXPECT_EQ(m.vec_lod.size(), 2u);
            EXPECT_NE(m.tex1, 478) << "day texture";
            EXPECT_NE(m.tex2, 479) << "night texture";
            std::set<int> kept;
            for (const vec_act_struct& a : m.vec_lod[0].vec_act) kept.insert(a.act);
            EXPECT_TRUE(kept.count(5)) << "the hard roof";
            EXPECT_TRUE(kept.count(14)) << "the lights";
            EXPECT_NE(m.vec_lod[0].dl_day, 0);
        }
        if (name == "riverside_shed.obj") {
            sheds++;
            EXPECT_NE(m.tex1, 478) << "the shed's texture";
            EXPECT_NE(m.vec_lod[0].dl_day, 0);
        }
    }
    EXPECT_EQ(hangars, 1);
    EXPECT_EQ(sheds, 1);
    int placed = 0;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++)
            for (const vec_ins_struct& p : buc[i][j].vec_ins) placed += leaf(vec_mod[size_t(p.mod)].path) == "riverside_hangar.obj";
    EXPECT_EQ(placed, 3);
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    vec_mod.clear();
}

// The package airport reads whole in the airport menus, and its helipad's
// ends keep the pad's number apart from the direction.
TEST_F(WorldData, ThePackageAirportAndItsPadReadWholeInTheStartMenus)
{
    set_planet_specs(0);
    ASSERT_EQ(IO_apt(0, ""), 1);
    read_planet(0);
    const int32_t at = apt_hash.at(apt_hash_key("KRAL"));
    const vec_apt_struct& ral = vec_apt[size_t(at)];
    clear_menu_tables();
    const env_struct env_before = env;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    MP_make_airports_and_menus(1);
    int local = -1;
    for (int k = 0; k <= apt_lcl_max; k++)
        if (apt_lcl_to_wrl[k] == at) local = k;
    ASSERT_GE(local, 0) << "the package airport is not local to its own region";
    for (int menu : {7, 8, 9, 10, 11}) EXPECT_EQ(stl.item_name[menu][local], ral.apt_name) << "menu " << menu;

    int pads = 0;
    for (int r = 0; r < int(ral.rwy.size()); r++) {
        if (ral.rwy[size_t(r)].num_str[0] != 'H') continue;
        pads++;
        std::string ends[2];
        get_rway_strings(at, r, &ends[0], &ends[1]);
        for (const std::string& e : ends) {
            const std::size_t to = e.find("to ");
            ASSERT_NE(to, std::string::npos) << e;
            EXPECT_EQ(e.substr(0, 3), std::string("H ") + ral.rwy[size_t(r)].num_str[1]) << e;
            EXPECT_EQ(e[to - 1], ' ') << e;
        }
    }
    EXPECT_GT(pads, 0);
    clear_menu_tables();
    env = env_before;
}

// The generated land and water agree with the shorelines: a Python check
// with shapely tests every node of the Earth tiles against the shoreline
// polygons that the shoreline package's own tool dumps.
TEST(WorldGenerator, WaterAndLandAgreeWithTheShorelinePolygons)
{
    const std::string log = fs::absolute("coast_check.log").string();
    const std::string cmd = "/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) + "/tests/tools/world_coast.py' '" + kApp +
                            "/Resources/Earth nav data' > '" + log + "' 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string out = slurp(log);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("agree"), std::string::npos) << out;
}

TEST(WorldGenerator, TwoRunsGiveTheSameBytesAsTheBuild)
{
    const fs::path a = fresh_dir("world_run_a"), b = fresh_dir("world_run_b");
    std::string msg;
    ASSERT_EQ(run(a.string(), msg), 0) << msg;
    EXPECT_NE(msg.find(" s\n"), std::string::npos) << "the run time is reported: " << msg;
    ASSERT_EQ(run(b.string(), msg), 0) << msg;
    const auto fa = files_under(a), fb = files_under(b);
    ASSERT_FALSE(fa.empty());
    EXPECT_EQ(fa, fb);
    for (const auto& [name, bytes] : fa) {
        ASSERT_TRUE(fs::exists(fs::path(kApp) / name)) << name;
        EXPECT_TRUE(slurp(fs::path(kApp) / name) == bytes) << name << " differs from the build's";
    }
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(WorldGenerator, RefusesInputsItCannotParseAndLeavesTheFolderAsItWas)
{
    struct bad_input {
        const char* what;
        std::string table;            // table text, or empty for the real table
        std::string stations;         // stations file bytes, or empty for the real list
        const char* message;          // part of the message
        std::string elevations = "";  // elevation table text, or empty for the real one
    };
    const bad_input cases[] = {
        {"unknown keyword", "airport 1 KXYZ 100 0 1 Test\nrunway 09 34 -117 90 5000 100 1 0\nhangar 1 2\n", "",
         "unknown keyword"},
        {"runway before any airport", "runway 09 34 -117 90 5000 100 1 0\n", "", "before the first airport"},
        {"runway with a field missing", "airport 1 KXYZ 100 0 1 Test\nrunway 09 34 -117 90 5000 100 1\n", "", "runway:"},
        {"airport without runway", "airport 1 KXYZ 100 0 1 Test\n", "", "has no runway"},
        {"surface code out of range", "airport 1 KXYZ 100 0 1 Test\nrunway 09 34 -117 90 5000 100 14 0\n", "",
         "bad value"},
        {"station list cut short", "", "cut:", "gzip"},
        {"station list without stations", "", "[ksbd]\nlocation = (0.59, -2.04)\n", "too few stations"},
        {"station position garbled", "", "gz:[ksbd]\ndescription = X\nlocation = (0.59; -2.04)\n", "bad position"},
        {"elevation table cut short", "", "", "cut short in entry \"KSBD\"",
         "{\"KSBD\": {\"icao\": \"KSBD\", \"elevation\": 1159, \"lat\": 34.09"},
        {"elevation missing", "", "", "no elevation in entry \"KXYZ\"",
         "{\"KXYZ\": {\"icao\": \"KXYZ\", \"lat\": 34.0, \"lon\": -117.0, \"elevation\": null}}"},
        {"elevation table missing", "", "", "cannot read the airport elevation table", "missing:"},
    };
    for (const bad_input& c : cases) {
        const fs::path out = fresh_dir("world_bad");
        const fs::path keep = out / "Resources/Earth nav data/apt.dat";
        fs::create_directories(keep.parent_path());
        {
            std::ofstream(keep) << "kept";
        }
        std::string table = kTable, stations = kStations;
        if (!c.table.empty()) {
            table = (out / "table.txt").string();
            std::ofstream(table) << c.table;
        }
        if (!c.stations.empty()) {
            stations = (out / "stations.gz").string();
            if (c.stations == "cut:") {
                std::ofstream(stations, std::ios::binary) << slurp(kStations).substr(0, 20000);
            } else if (c.stations.rfind("gz:", 0) == 0) {
                std::ofstream((out / "stations").string()) << c.stations.substr(3);
                ASSERT_EQ(std::system(("gzip -n -f '" + (out / "stations").string() + "'").c_str()), 0);
            } else {
                std::ofstream(stations) << c.stations;
            }
        }
        std::string elevations = kElevations;
        if (!c.elevations.empty()) {
            elevations = (out / "elevations.json").string();
            if (c.elevations != "missing:") std::ofstream(elevations) << c.elevations;
        }
        std::string msg;
        EXPECT_NE(run(out.string(), msg, table, stations, elevations), 0) << c.what;
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ": " << msg;
        EXPECT_EQ(slurp(keep), "kept") << c.what;
        EXPECT_FALSE(fs::exists(out / "Resources/Mars nav data")) << c.what;
        fs::remove_all(out);
    }
}

}  // namespace

}  // namespace world_data_test
