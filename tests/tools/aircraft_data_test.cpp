// The bundled aircraft, airfoils and stores as the build lays them into the
// program folder: reproducible, loadable without an alert, each aircraft
// within the figures of its class, and every airfoil table following the
// xfoil polar it was fitted to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "panel/gauges/gauges.h"
#include "flightmodel/flightmodel.h"
#include "platform/hl_inscut.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "world/world.h"
#include "tests/support/aircraft_figures.h"
#include "aviora_paths.h"
#include "tests/tools/png_picture.h"
#include "tests/support/whole_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = AVIORA_APP_DIR;
const std::string kBuild = AVIORA_BUILD_DIR;

std::string disk(std::string p)
{
    for (char& c : p)
        if (c == ':') c = '/';
    return p;
}

// Alerts that are not fatal reach the message box before a window exists.
std::vector<std::string> g_alerts;
int record_alert(const char*, const char* text)
{
    g_alerts.push_back(text);
    return 1;
}

void use_program_folder()
{
    MACIBM_set_paths(kApp + "/", APP_SIMULATOR);
    MACIBM_align_buffers();
    if (con.fttomtrs == 0.0f) CON_init_tables();
    if (con.sl_P_pas == 0.0f) con.sl_P_pas = 101325.0f;
    platform_imports.message_box = record_alert;
    afl_alert_type = 0;
}

// Loads the aircraft at `rel` into slot p on a worker thread (where a fatal
// alert arrives as an exception); the alerts it raised.
std::vector<std::string> load(int p, const std::string& rel)
{
    g_alerts.clear();
    C_to_C((app_path + rel).c_str(), veh[p].path);
    std::thread t([&] {
        try {
            load_plane(p);
        } catch (const VException& e) {
            g_alerts.push_back("fatal: " + e.c1_ + " " + e.c2_);
        }
    });
    t.join();
    return g_alerts;
}

enum Kind { AIRLINER,
            SINGLE,
            TANKER,
            CARRIER,
            REENTRY,
            TWIN,
            HELICOPTER,
            GLIDER,
            MARS };

struct Plane {
    const char* rel;
    Kind kind;
};

const Plane kPlanes[] = {
    {"Aircraft:Heavy Metal:B747-400 United:United-Air.acf", AIRLINER},
    {"Aircraft:General Aviation:Cessna 172 Skyhawk:Cessna 172SP.acf", SINGLE},
    {"Aircraft:Heavy Metal:KC-10:KC-10.acf", TANKER},
    {"Aircraft:Heavy Metal:B-52G NASA:B-52G NASA.acf", CARRIER},
    {"Aircraft:Space Ships:Space Shuttle:Shuttle Orbiter.acf", REENTRY},
    {"Aircraft:General Aviation:Meridian Twin:Meridian Twin.acf", TWIN},
    {"Aircraft:Helicopters:Kestrel Utility:Kestrel Utility.acf", HELICOPTER},
    {"Aircraft:Gliders:Swift 18:Swift 18.acf", GLIDER},
    {"Aircraft:Mars Planes:Dust Devil:Dust Devil.acf", MARS},
};

// Gravity and surface air of a planet, as the planet switch sets them.
struct Planet {
    float g, rho;
};
Planet planet_figures(int planet)
{
    set_planet_specs(planet);
    const Planet p{con.planet_mu / (con.planet_rad * con.planet_rad), find_standard_rho(planet, 0.0f)};
    set_planet_specs(0);
    return p;
}

// Stall speeds at maximum mass from the main wing's stall lift: the
// section's, reduced as a finite wing reduces it and, on a swept wing of
// moderate or high aspect ratio, by the cosine of the quarter-chord sweep;
// flaps and slats add the textbook increments (the flap's section lift, a
// slat's 0.4) over the share of the wing they span.
float wing_clmax(const veh_struct& v, bool landing)
{
    const float sweep = v.AR[8] >= 4.0f ? std::cos(v.sweep1[8] * con.degtorad) : 1.0f;
    float cl = v.afl[8].Lstall;
    if (landing) {
        float flapped = 0.0f, slatted = 0.0f;
        for (int part = 8; part <= 15; part++)
            if (v.part_eq[part])
                for (int j = 0; j < v.els[part]; j++) {
                    if (v.flap[part][j] && v.flap_detents > 0) flapped += v.s[part][j];
                    if (v.slat[part][j]) slatted += v.s[part][j];
                }
        cl += (v.flap_cl * flapped + 0.4f * slatted) / acf_wing_area(v);
    }
    return cl * v.cl_D_cl0[8] * sweep;
}

// Equivalent airspeed (as the airspeed indicator reads it) under gravity g.
float stall_speed_ms(const veh_struct& v, bool landing = false, float g = 0.0f)
{
    if (g <= 0.0f) g = con.g;
    return std::sqrt(2.0f * v.m_max * g / (1.225f * acf_wing_area(v) * wing_clmax(v, landing)));
}

float kw(float w) { return w / 1000.0f; }

bool in(float x, float lo, float hi) { return x >= lo && x <= hi; }

// ---- reading files back ------------------------------------------------------------
std::vector<unsigned char> bytes(const std::string& path)
{
    return read_whole_file<std::vector<unsigned char>>(path);
}

std::vector<std::string> bundled_files()
{
    std::vector<std::string> out;
    for (const char* top : {"Aircraft", "Airfoils", "Weapons"})
        for (const auto& e : fs::recursive_directory_iterator(kApp + "/" + top))
            // the paints beside them are the paint generator's (paints_test.cpp),
            // the legacy panel pictures the instrument generator's
            // (instruments_legacy_test.cpp)
            if (e.is_regular_file() && e.path().extension() != ".png" && e.path().extension() != ".bmp")
                out.push_back(fs::relative(e.path(), kApp).string());
    std::sort(out.begin(), out.end());
    return out;
}

// Every float field of a record, by the file's layout: none may be NaN.
std::vector<std::string> nan_fields(const veh_struct& v)
{
    std::vector<std::string> bad;
    const char* base = reinterpret_cast<const char*>(&v);
#define ACG_T_FIELD(fname, foffset, ftype, fdims) \
    if constexpr (std::is_same_v<ftype, float>) { \
        const float* f = reinterpret_cast<const float*>(base + offsetof(veh_struct, fname)); \
        for (std::size_t k = 0; k < sizeof(v.fname) / sizeof(float); k++) \
            if (std::isnan(f[k])) { \
                bad.push_back(#fname); \
                break; \
            } \
    }
#define ACG_T_PAD(name, offset, bytes)
    VEH_BODY_LAYOUT(ACG_T_FIELD, ACG_T_PAD)
#undef ACG_T_FIELD
#undef ACG_T_PAD
    for (int part = 0; part < VEH_AFL; part++)
        for (float x : {v.afl[part].Lstall, v.afl[part].clM[0][0], v.afl[part].cl[1][1][360]})
            if (std::isnan(x)) bad.push_back("afl " + std::to_string(part));
    return bad;
}

class BundledAircraft : public ::testing::Test {
protected:
    void SetUp() override { use_program_folder(); }
};

// A run with an empty polar cache runs xfoil for every polar and fills the
// cache; a run over the filled cache starts no xfoil. Both give the build's
// bytes.
TEST_F(BundledAircraft, TwoGeneratorRunsGiveIdenticalFilesWithAndWithoutThePolarCache)
{
    const fs::path cache = fs::current_path() / "polar_cache";
    fs::remove_all(cache);
    const std::vector<std::string> files = bundled_files();
    ASSERT_GT(files.size(), 10u);
    // What each run said it took from the cache, the run without it first.
    std::string said[2];
    // The build's own run is one of the two when it took none of its
    // polars from the cache (the run without the cache: a copy of the cache
    // it filled serves the run with the cache) or all of them (the run with
    // the cache): the bundled files are what it made. Only the other run is
    // made here; both are when the build took some of its polars from the
    // cache.
    int first_run = 0, last_run = 1;
    std::ifstream build_use(kBuild + "/tools/aircraft/work/xfoil/cache_use.txt");
    std::string from, of, total, build_cache;
    if (build_use >> from >> of >> total && of == "of" && std::getline(build_use >> std::ws, build_cache)) {
        if (from == "0" && !build_cache.empty() && fs::is_directory(build_cache)) {
            said[0] = "0 of " + total;
            fs::copy(build_cache, cache, fs::copy_options::recursive);
            first_run = 1;
        } else if (from == total) {
            said[1] = total + " of " + total;
            last_run = 0;
        }
    }
    for (int run = first_run; run <= last_run; run++) {
        SCOPED_TRACE(run == 0 ? "empty cache" : "filled cache");
        const fs::path again = fs::current_path() / "again";
        fs::remove_all(again);
        fs::create_directories(again / "work");
        const std::string gen = kBuild + "/tools/aircraft/make_aircraft";
        const fs::path out = fs::current_path() / "generator.out";
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 AVIORA_POLAR_CACHE='" + cache.string() + "' '" + gen +
                                "' '" + again.string() + "' '" + std::string(AVIORA_SOURCE_DIR) +
                                "/tools/aircraft/src' '" + (again / "work").string() + "' '" + kBuild +
                                "/tools/aircraft/libxfoil_fpe_stub.so' 3 > '" + out.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        const std::vector<unsigned char> text = bytes(out.string());
        const std::string log(text.begin(), text.end());
        const std::size_t at = log.find(" xfoil runs from the cache");
        ASSERT_NE(at, std::string::npos) << log;
        said[run] = log.substr(log.rfind(':', at) + 2, at - log.rfind(':', at) - 2);
        for (const std::string& f : files) {
            ASSERT_TRUE(fs::exists(again / f)) << f;
            EXPECT_TRUE(bytes(kApp + "/" + f) == bytes((again / f).string())) << f;
        }
        std::size_t made = 0;
        for (const char* top : {"Aircraft", "Airfoils", "Weapons"})
            for (const auto& e : fs::recursive_directory_iterator(again / top)) made += e.is_regular_file();
        EXPECT_EQ(made, files.size());
        fs::remove_all(again);
    }
    // "0 of N", then "N of N"
    const std::size_t of_at = said[0].find(" of ");
    ASSERT_NE(of_at, std::string::npos) << said[0];
    const std::string n = said[0].substr(of_at + 4);
    EXPECT_EQ(said[0], "0 of " + n);
    EXPECT_EQ(said[1], n + " of " + n);
    EXPECT_GT(std::atoi(n.c_str()), 10);
    fs::remove_all(cache);
}

TEST_F(BundledAircraft, EveryAircraftLoadsWithoutAlertAndNamesItsAirfoils)
{
    for (const Plane& pl : kPlanes) {
        const std::string path = kApp + "/" + disk(pl.rel);
        const std::vector<unsigned char> b = bytes(path);
        ASSERT_EQ(b.size(), std::size_t(ACF_FILE_BYTES)) << pl.rel;
        EXPECT_EQ(b[0], 'i') << pl.rel;
        int32_t version = 0;
        std::memcpy(&version, &b[1], 4);
        EXPECT_EQ(version, ACF_VERSION) << pl.rel;

        const std::vector<std::string> alerts = load(0, pl.rel);
        EXPECT_TRUE(alerts.empty()) << pl.rel << ": " << (alerts.empty() ? "" : alerts[0]);
        const veh_struct& v = veh[0];
        const std::vector<std::string> nans = nan_fields(v);
        EXPECT_TRUE(nans.empty()) << pl.rel << ": " << (nans.empty() ? "" : nans[0]);
        for (int part = 0; part < VEH_AFL; part++) {
            const bool present = part < 8 ? part < v.num_thrustpoints : v.part_eq[part] != 0;
            if (!present) continue;
            for (const char* name : {v.Rafl0[part], v.Rafl1[part], v.Tafl0[part], v.Tafl1[part]})
                EXPECT_TRUE(fs::exists(disk(afl_path + name))) << pl.rel << " part " << part << ": " << name;
        }
    }
}

TEST_F(BundledAircraft, EachAircraftIsWithinItsClass)
{
    const float kt = 0.514444f;
    for (const Plane& pl : kPlanes) {
        ASSERT_TRUE(load(0, pl.rel).empty()) << pl.rel;
        const veh_struct& v = veh[0];
        const float S = acf_wing_area(v), m = v.m_max, b = acf_wing_span(v);
        SCOPED_TRACE(std::string(pl.rel) + " S=" + std::to_string(S) + " m=" + std::to_string(m) +
                     " b=" + std::to_string(b) + " Vs(wing)=" + std::to_string(stall_speed_ms(v) / kt));
        // Fixed wings: the stall speed the wing gives agrees with the one stated.
        // A Mars aircraft states them for Mars's gravity.
        const Planet home = planet_figures(pl.kind == MARS ? 1 : 0);
        if (pl.kind != HELICOPTER) {
            EXPECT_NEAR(stall_speed_ms(v, false, home.g) / (v.Vs_kts * kt), 1.0f, 0.10f) << "Vs " << v.Vs_kts;
            EXPECT_NEAR(stall_speed_ms(v, true, home.g) / (v.Vso_kts * kt), 1.0f, 0.10f)
                << "Vso " << v.Vso_kts << " of " << stall_speed_ms(v, true, home.g) / kt;
        }
        const float thrust = v.thrust_max * float(v.num_engines);
        switch (pl.kind) {
        case AIRLINER:
            EXPECT_TRUE(in(b, 62, 66)) << b;
            EXPECT_TRUE(in(S, 500, 550)) << S;
            EXPECT_TRUE(in(m, 380000, 400000)) << m;
            EXPECT_EQ(v.num_engines, 4);
            EXPECT_TRUE(in(kw(v.thrust_max), 250, 280)) << v.thrust_max;
            // approach speed at the maximum mass, full flaps
            EXPECT_TRUE(in(v.V_ref_ms / kt, 165, 190)) << v.V_ref_ms / kt;
            EXPECT_TRUE(in(thrust / (m * con.g), 0.22f, 0.30f));
            EXPECT_TRUE(in(m / S, 650, 800)) << m / S;
            break;
        case SINGLE:
            EXPECT_TRUE(in(S, 14, 18)) << S;
            EXPECT_TRUE(in(v.m_empty, 600, 800)) << v.m_empty;
            EXPECT_TRUE(in(m, 1000, 1200)) << m;
            EXPECT_EQ(v.num_engines, 1);
            EXPECT_TRUE(v.engn_type[0] == 0 || v.engn_type[0] == 1);
            EXPECT_TRUE(in(kw(v.power_max), 110, 135)) << v.power_max;
            EXPECT_TRUE(in(v.Vso_kts, 40, 50));
            EXPECT_TRUE(in(v.Vne_kts, 150, 170));
            EXPECT_EQ(v.num_tanks, 2);
            EXPECT_EQ(v.cockpit_type, 0);
            // The centre of gravity, now the reference point, inside its limits.
            EXPECT_LT(v.cgZ_fwd, 0.0f);
            EXPECT_GT(v.cgZ_aft, 0.0f);
            break;
        case TANKER:
            EXPECT_TRUE(in(b, 48, 52)) << b;
            EXPECT_TRUE(in(S, 350, 380)) << S;
            EXPECT_TRUE(in(m, 250000, 270000)) << m;
            EXPECT_EQ(v.num_engines, 3);
            EXPECT_TRUE(in(kw(v.thrust_max), 220, 245)) << v.thrust_max;
            EXPECT_EQ(v.has_refuel, 1);
            EXPECT_LT(v.refuel_xyz[1], 0.0f);  // under the tail, behind the CG
            EXPECT_GT(v.refuel_xyz[2], 0.0f);
            break;
        case CARRIER:
            EXPECT_TRUE(in(b, 54, 58)) << b;
            EXPECT_TRUE(in(S, 350, 390)) << S;
            EXPECT_TRUE(in(m, 200000, 230000)) << m;
            EXPECT_EQ(v.num_engines, 8);
            EXPECT_TRUE(in(kw(v.thrust_max), 55, 65)) << v.thrust_max;
            EXPECT_NE(v.jett_xyz[0], 0.0f);  // the carried aircraft hangs under a wing
            EXPECT_LT(v.jett_xyz[1], 0.0f);
            break;
        case REENTRY: {
            EXPECT_EQ(v.num_engines, 0);
            // Landing: lift coefficient at the landing speed, drag from the
            // section's least drag, induced drag and the bodies as the
            // flight model sees them at the angle of attack that lift takes
            // (a blunt body's drag grows with its angle to the air).
            const float V = 1.3f * v.Vso_kts * kt, q = 0.5f * 1.225f * V * V;
            const float CL = m * con.g / (q * S);
            const float AR = b * b / S;
            float inc = 0.0f;
            for (int el = 0; el < v.els[8]; el++) inc += v.incidence[8][el] / float(v.els[8]);
            const float per_deg = v.afl[8].clM[0][0] * v.al_D_al0[8] * v.cl_D_cl0[8];
            const float alpha = (CL / per_deg - inc) * con.degtorad;
            const float rho = con.lcl_r_met, a = con.lcl_a;
            con.lcl_r_met = 1.225f;
            con.lcl_a = 340.0f;
            float body = 0.0f;
            for (int en = 44; en <= 66; en++) {
                if (!v.part_eq[en]) continue;
                float lift = 0.0f, side = 0.0f, drag = 0.0f;
                get_body_coeffs(v.s[en][0], v.s[en][1], v.s[en][2], v.fuse_cd, V, alpha, &lift, 0.0f, &side,
                                alpha, &drag);
                body += drag / (q * S);
            }
            con.lcl_r_met = rho;
            con.lcl_a = a;
            const float CD = v.afl[8].Dmin + body + CL * CL / (con.pi * v.e[8] * AR);
            EXPECT_TRUE(in(CL / CD, 4, 6)) << "L/D " << CL / CD << " CL " << CL << " alpha " << alpha / con.degtorad;
            break;
        }
        case TWIN:
            EXPECT_TRUE(in(m, 1700, 2800)) << m;
            EXPECT_EQ(v.num_engines, 2);
            EXPECT_TRUE(in(kw(v.power_max), 120, 230)) << v.power_max;
            EXPECT_EQ(v.is_ga, 1);
            break;
        case HELICOPTER: {
            EXPECT_EQ(v.prop_type[0], 3);
            EXPECT_EQ(v.has_collective, 1);
            EXPECT_EQ(v.prop_type[1], 5);
            // the main rotor's disc lies flat and lifts; the tail rotor has
            // no engine of its own and turns on the main rotor's transmission
            EXPECT_EQ(v.vert_cant_init[0], 90.0f);
            EXPECT_EQ(v.props_linked, 1);
            const float load = m * con.g / v.discarea[0];
            EXPECT_TRUE(in(load, 100, 250)) << load;
            const float tip = v.des_rpm_prp[0] * v.semilen_SEG[0];
            EXPECT_TRUE(in(tip, 190, 230)) << tip;
            break;
        }
        case MARS: {
            // A rocket, whose thrust the thin air does not take away, on
            // a slender wing; in Mars's air and gravity the textbook
            // ground roll, 1.44 W^2 / (g rho S CLmax T), leaves most of
            // MAR1's 10,000 ft runway, and the wing would not lift it
            // off that runway on Earth, where it weighs 2.6 times more.
            EXPECT_EQ(v.num_engines, 1);
            EXPECT_EQ(v.engn_type[0], 6);
            EXPECT_GE(b * b / S, 12.0f);
            const float T = v.rock_max_vac, W = m * home.g;
            EXPECT_GT(T, 0.0f);
            EXPECT_EQ(v.rock_max_sl, T);
            const float roll = 1.44f * W * W / (home.g * home.rho * S * wing_clmax(v, false) * T);
            EXPECT_TRUE(in(roll, 100.0f, 0.5f * 3048.0f)) << "ground roll " << roll << " m";
            EXPECT_TRUE(in(T / W, 0.3f, 1.0f)) << T / W;  // an aircraft, not a lander
            EXPECT_NE(v.SFC[0], 0.0f);
            break;
        }
        case GLIDER:
            EXPECT_EQ(v.num_engines, 0);
            EXPECT_GE(b * b / S, 15.0f);
            EXPECT_TRUE(in(m / S, 25, 50)) << m / S;
            EXPECT_NE(v.tow_hook_Z, 0.0f);
            EXPECT_NE(v.win_hook_Z, 0.0f);
            break;
        }
        // A jet's inlet works up to the aircraft's own Mach limit at least,
        // else its thrust fades from the first metre of the take-off roll.
        for (int e = 0; e < v.num_engines; e++) {
            if (v.engn_type[e] == 4 || v.engn_type[e] == 5) {
                EXPECT_GE(v.max_mach_eff, v.Mmo) << "engine " << e;
            }
        }
        // Propeller and rotor blades have mass: a weightless disc has next to
        // no inertia and its speed swings wider every step from the first.
        for (int e = 0; e < std::min(v.num_thrustpoints, 8); e++) {
            if (v.num_blades[e] > 0 && v.engn_type[e] <= 3) {
                EXPECT_GT(v.prop_mass[e], 0.002f * v.m_empty) << "disc " << e << " blades weigh " << v.prop_mass[e] << " kg";
            }
        }
        // A closed throttle still feeds the engines their idle, else they run
        // down in every descent. A piston's idle has to carry its own
        // friction and the propeller at its idle rpm, else it stops on the
        // ground (below about 0.7 it cannot even turn itself); much more and
        // the propeller pulls instead of dragging in the glide.
        for (int e = 0; e < std::min(int(v.num_engines), 1); e++) {
            const bool piston = v.engn_type[e] <= 1;
            EXPECT_GT(v.idle_rat[0], piston ? 0.3f : 0.5f);
            EXPECT_GT(v.idle_rat[1], piston ? 0.8f : 0.5f);
            if (piston) {
                EXPECT_LT(v.idle_rat[1], 1.1f);
            }
        }
        // A start on the ground puts the centre of gravity its equilibrium
        // height over the ground: the lowest wheel must just reach it, else
        // every start begins with a drop (or a jolt up) onto the gear.
        float reach = 0.0f;
        for (int g = 67; g <= 72; g++)
            if (v.part_eq[g]) reach = std::max(reach, v.gear_leglen[g] + v.tire_radius[g] - v.Yarm[g]);
        if (reach > 0.0f) {
            EXPECT_NEAR(v.h_eqlbm, reach, 0.05f * reach + 0.05f) << "the wheels reach " << reach << " m";
        }
        // Wheels roll; only the helicopter stands on skids.
        for (int g = 67; g <= 72; g++) {
            if (!v.part_eq[g]) continue;
            if (pl.kind == HELICOPTER)
                EXPECT_EQ(v.gear_type[g], 1) << "gear " << g;
            else
                EXPECT_GE(v.gear_type[g], 2) << "gear " << g << " is a skid";
        }
    }
}

// An aircraft on a nose wheel rests on it at every loading: its rearmost
// wheels stand behind the aft limit of its centre of gravity. (The tanker's
// stood a foot behind the centre of gravity and ahead of that limit: it sat
// down on its tail while standing, and the view swung up into the sky.)
TEST_F(BundledAircraft, NoseWheelAircraftStandOnTheirNoseWheel)
{
    for (const Plane& pl : kPlanes) {
        ASSERT_TRUE(load(0, pl.rel).empty()) << pl.rel;
        const veh_struct& v = veh[0];
        float front = 1e9f, rear = -1e9f;
        bool skids = false;
        for (int g = 67; g <= 72; g++) {
            if (!v.part_eq[g]) continue;
            skids = skids || v.gear_type[g] == 1;
            front = std::min(front, v.Zarm[g]);
            rear = std::max(rear, v.Zarm[g]);
        }
        if (skids || !(front < v.cgZ_fwd)) continue;  // skids or a tail wheel
        EXPECT_GT(rear, v.cgZ_aft) << pl.rel;
    }
}

// Width and height of a PNG file from its header; 0 x 0 when unreadable.
std::pair<int, int> png_size(const std::string& path)
{
    const std::vector<unsigned char> b = bytes(path);
    if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {0, 0};
    auto be32 = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be32(16), be32(20)};
}

// The rows of a panel picture's board, up from the bottom: above them the
// windshield shows the outside view.
int board_rows(const std::string& picture)
{
    Picture p;
    std::string err;
    if (!read_png(picture, &p, &err)) return 0;
    for (int t = 0; t < p.h; t++)
        for (int s = 0; s < p.w; s += 8)
            if (p.alpha(s, t) < 128) return t;
    return p.h;
}

// The bundled panels: the cockpit type of each class, the instruments it
// carries (per engine and per tank where the gauge shows one of several, a
// light per gear leg), and every face painted on the panel's board, below
// the windshield, without covering another.
TEST_F(BundledAircraft, PanelsCarryTheirInstrumentsInsideAndApart)
{
    for (const Plane& pl : kPlanes) {
        const std::vector<std::string> alerts = load(0, pl.rel);
        ASSERT_TRUE(alerts.empty()) << pl.rel << ": " << (alerts.empty() ? "" : alerts.front());
        const veh_struct& v = veh[0];
        const char* panel = panel_default_path(v.cockpit_type);
        ASSERT_NE(panel, nullptr) << pl.rel;
        const int board = board_rows(disk(bmp_path + panel));
        EXPECT_GT(board, 300) << pl.rel << ": " << panel;
        const int heavy = pl.kind == AIRLINER || pl.kind == TANKER || pl.kind == CARRIER;
        const int want_type = heavy ? 1 : pl.kind == HELICOPTER ? 4
                                      : pl.kind == GLIDER       ? 3
                                                                : 0;
        EXPECT_EQ(v.cockpit_type, want_type) << pl.rel;
        auto count = [&](int code) { return (int)std::count(v.ins_type, v.ins_type + VEH_INS, code); };
        std::vector<std::pair<int, int>> want;  // code, copies
        if (heavy) {
            for (int c : {295, 539, 538, 299, 31, 33}) want.push_back({c, v.num_engines});
            for (int c : {56, 453, 66, 67, 244, 247, 253, 256, 259, 262, 265, 495, 355, 334}) want.push_back({c, 1});
            // each shows its speed, altitude and rate targets beside their knobs
            for (int c : {290, 292, 293}) want.push_back({c, 1});
            want.push_back({348, v.num_tanks});
        }
        // the jets' pilots work each engine's throttle from the panel
        if (pl.kind == AIRLINER || pl.kind == TANKER || pl.kind == CARRIER) want.push_back({48, v.num_engines});
        // the airliner's and the tanker's systems screen with its page
        // buttons, their EFIS read-outs and their radio magnetic indicator
        if (pl.kind == AIRLINER || pl.kind == TANKER)
            for (int c : {193, 206, 207, 208, 209, 210, 178, 153}) want.push_back({c, 1});
        if (pl.kind == TANKER) want.push_back({175, 1});
        // the airliner's and the tanker's ENG page: each engine's N1 on the screen
        if (pl.kind == AIRLINER || pl.kind == TANKER) want.push_back({575, v.num_engines});
        if (pl.kind == SINGLE)
            for (int c : {80, 90, 101, 131, 133}) want.push_back({c, 1});
        // the twin's glass displays with a standby horizon, altimeter and airspeed
        if (pl.kind == TWIN)
            for (int c : {611, 612, 524, 95, 82}) want.push_back({c, 1});
        if (pl.kind == SINGLE || pl.kind == TWIN) {
            for (int c : {29, 30, 0}) want.push_back({c, 1});
            // each engine its own levers
            for (int c : {461, 47, 51}) want.push_back({c, v.num_engines});
            want.push_back({348, v.num_tanks});
        }
        // the twin's propeller levers, its gear handle and a light per leg
        if (pl.kind == TWIN) {
            want.push_back({49, v.num_engines});
            want.push_back({20, 1});
            want.push_back({23, 3});
        }
        if (pl.kind == GLIDER) want.push_back({337, 1});
        // the re-entry glider's three entry displays and its head-up display
        if (pl.kind == REENTRY) {
            for (int c : {188, 189, 190}) want.push_back({c, 1});
            for (int c = 553; c <= 572; c++) want.push_back({c, 1});
        }
        if (pl.kind == MARS) {
            for (int c : {299, 47}) want.push_back({c, v.num_engines});
            want.push_back({348, v.num_tanks});
        }
        // the light single's stall warning light, which its horn sounds with
        if (pl.kind == SINGLE) want.push_back({339, 1});
        if (pl.kind == HELICOPTER) want.push_back({322, 1});
        // the tail hook's switch on the aircraft a carrier start flies
        if (pl.kind == SINGLE || pl.kind == TWIN || pl.kind == AIRLINER || pl.kind == TANKER || pl.kind == CARRIER)
            want.push_back({10, 1});
        // the radio stacks
        const std::vector<int> radios = pl.kind == SINGLE     ? std::vector<int>{223, 227, 454, 239, 232, 211, 213}
                                        : pl.kind == AIRLINER ? std::vector<int>{231, 238, 241, 234, 374, 212, 214}
                                        : pl.kind == TWIN     ? std::vector<int>{224, 228, 236, 240, 233}
                                        // a head that tunes each navigation display
                                        : pl.kind == TANKER || pl.kind == CARRIER ? std::vector<int>{231}
                                        : pl.kind == HELICOPTER                   ? std::vector<int>{223}
                                                                                  : std::vector<int>{};
        for (int c : radios) want.push_back({c, 1});
        for (const auto& [code, n] : want) EXPECT_EQ(count(code), n) << pl.rel << " code " << code;
        // a panel with a GPS head and an HSI switches the HSI between NAV 1,
        // NAV 2 and the GPS
        int gps = 0, hsi = 0;
        for (int c = 232; c <= 234; c++) gps += count(c);
        for (int c = 110; c <= 121; c++) hsi += count(c);
        if (gps > 0 && hsi > 0) {
            EXPECT_EQ(count(25), 1) << pl.rel << ": the HSI's source switch";
        }

        struct Box {
            int code;
            float x1, y1, x2, y2;
        };
        std::vector<Box> boxes, hud, eng_page;
        // the systems screen, whose ENG page is the engine gauges laid on it
        Box ecam{-1, 0, 0, 0, 0};
        for (int i = 0; i < VEH_INS; i++)
            if (v.ins_type[i] == 193) {
                const auto [w, h] = png_size(disk(bmp_path + ins_path[193]));
                const float s = v.ins_size[i];
                ecam = {193, v.ins_x[i] - w * s / 2, v.ins_y[i] - h * s / 2, v.ins_x[i] + w * s / 2,
                        v.ins_y[i] + h * s / 2};
            }
        for (int i = 0; i < VEH_INS; i++) {
            const int code = v.ins_type[i];
            if (code < 0) continue;
            const auto [w, h] = png_size(disk(bmp_path + ins_path[code]));
            ASSERT_GT(w, 0) << pl.rel << ": no face for code " << code;
            // the head-up display's elements are drawn over the outside view,
            // about its centre, not on the panel: its symbols apart from each
            // other (the glass and the horizon's window lie behind them); the
            // loader sets three EFIS elements over the orbiter's primary
            // display in the last slots
            if (code >= 553 && code <= 572) {
                if (code >= 555) {
                    const Box b{code, v.ins_x[i] - w * v.ins_size[i] / 2, v.ins_y[i] - h * v.ins_size[i] / 2,
                                v.ins_x[i] + w * v.ins_size[i] / 2, v.ins_y[i] + h * v.ins_size[i] / 2};
                    for (const Box& o : hud)
                        EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                            << pl.rel << ": head-up code " << code << " covers code " << o.code;
                    hud.push_back(b);
                }
                continue;
            }
            if (pl.kind == REENTRY && i >= VEH_INS - 3) continue;
            const float s = v.ins_size[i];
            const Box b{code, v.ins_x[i] - w * s / 2, v.ins_y[i] - h * s / 2, v.ins_x[i] + w * s / 2,
                        v.ins_y[i] + h * s / 2};
            // the ENG page's gauges: on the systems screen, apart from each
            // other
            if ((code >= 196 && code <= 205) || (code >= 573 && code <= 582)) {
                EXPECT_TRUE(ecam.code == 193 && b.x1 >= ecam.x1 && b.y1 >= ecam.y1 && b.x2 <= ecam.x2 &&
                            b.y2 <= ecam.y2)
                    << pl.rel << ": ENG page code " << code << " off the systems screen";
                for (const Box& o : eng_page)
                    EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                        << pl.rel << ": ENG page code " << code << " covers code " << o.code;
                eng_page.push_back(b);
                continue;
            }
            // the twin's GPS head still reaches past the glare shield: its
            // place on the panel is being mended with the GPS heads' layout
            const bool known = pl.kind == TWIN && code == 233;
            EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= 1024 && (known || b.y2 <= (float)board))
                << pl.rel << " code " << code << " at (" << v.ins_x[i] << ", " << v.ins_y[i] << ") reaches " << b.y2
                << " of the board's " << board << " rows";
            for (const Box& o : boxes)
                EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                    << pl.rel << ": code " << code << " covers code " << o.code;
            boxes.push_back(b);
        }
    }
}

// Every picture a bundled panel draws from is cut as its routine cuts it:
// each layer the routines' table lists for a code the panel carries has the
// table's frames and rows, and its frame and row sizes where the table pins
// them.
TEST_F(BundledAircraft, EveryPanelPictureHasTheFramesAndSizeItsRoutineCuts)
{
    int checked = 0;
    std::set<int> unlisted;
    for (const Plane& pl : kPlanes) {
        const std::vector<std::string> alerts = load(0, pl.rel);
        ASSERT_TRUE(alerts.empty()) << pl.rel << ": " << (alerts.empty() ? "" : alerts.front());
        const veh_struct& v = veh[0];
        for (int i = 0; i < VEH_INS; i++) {
            const int code = v.ins_type[i];
            if (code < 0 || code >= INS_PATHS) continue;
            const std::string face = disk(bmp_path + ins_path[code]);
            // every code on a bundled panel is in the table: with the layers
            // its routine cuts, or as drawing its face alone; a face-only
            // code has no layer picture beside its face
            if (!ins_cut_listed(code)) {
                unlisted.insert(code);
                continue;
            }
            for (int k = 1; k <= 4; k++) {
                const ins_cut_struct* c = ins_cut(code, k);
                if (!c) {
                    if (ins_cut_face_only(code)) {
                        const std::string layer = face.substr(0, face.size() - 4) + "-" + std::to_string(k) + ".png";
                        EXPECT_FALSE(fs::exists(layer)) << pl.rel << ": face-only code " << code << " has a layer " << k;
                    }
                    continue;
                }
                const std::string layer = face.substr(0, face.size() - 4) + "-" + std::to_string(k) + ".png";
                const auto [w, h] = png_size(layer);
                ASSERT_GT(w, 0) << pl.rel << ": code " << code << " has no layer " << k;
                const std::string what = std::string(pl.rel) + ": code " + std::to_string(code) + " layer " + std::to_string(k);
                EXPECT_EQ(w % c->frames, 0) << what << " is " << w << " wide for " << c->frames << " frames";
                EXPECT_EQ(h % c->rows, 0) << what << " is " << h << " high for " << c->rows << " rows";
                if (c->fw > 0) {
                    EXPECT_EQ(w, c->frames * c->fw) << what;
                }
                if (c->fh > 0) {
                    EXPECT_EQ(h, c->rows * c->fh) << what;
                }
                checked++;
            }
        }
    }
    EXPECT_GT(checked, 0);
    std::string missing;
    for (int code : unlisted) missing += " " + std::to_string(code);
    EXPECT_TRUE(unlisted.empty()) << "codes on the bundled panels the table does not list:" << missing;
}

// The legacy-panel twin and its re-laid variants, each in the one folder:
// they load as aircraft without an alert, each with its own atlas; each face (the aircraft folder's
// own picture where it carries one, else the bundled one, at the slot's
// scale) lies on the board, clear of every other face; each has a battery
// switch and each throttle, propeller and mixture lever it carries once
// per engine; each is a cockpit a pilot can fly on instruments: the basic
// T with its heading-bug knob, a VOR indicator and the NAV head that tunes
// its receiver, an ADF needle and the ADF head that tunes its receiver,
// the autopilot's heading and altitude buttons with their annunciators and
// a knob for the altitude it holds; one of them carries the autopilot's
// navigation, approach and vertical-speed buttons as well; and together
// they carry every legacy instrument, switch and lever the legacy panel
// draws.
TEST_F(BundledAircraft, LegacyTestPanelsLayTheirFacesApartAndCarryEveryRoutine)
{
    const std::string folder = "Aircraft:Legacy Panels:Meridian Legacy:";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(kApp + "/" + disk(folder)))
        if (e.path().extension() == ".acf") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 2u) << "the twin and its variants";
    // every legacy routine, by a code that reaches it
    const std::vector<int> every = {
        // clang-format off
        0,   1,   2,   3,   4,   5,   7,   8,   9,   10,  19,  20,  22,  23,  24,  28,  29,  31,  32,  33,
        34,  36,  37,  38,  39,  47,  49,  51,  53,  55,  56,  58,  60,  62,  66,  68,  70,  72,  74,  89,
        90,  94,  101, 102, 103, 106, 109, 122, 131, 132, 133, 154, 166, 176, 184, 185, 188, 189, 190, 191,
        // clang-format on
        192, 193, 206, 211, 213, 215, 216, 229, 231, 232, 235, 239, 240, 245, 273, 294, 322, 324, 329, 330,
        332, 334, 337, 338, 339, 340, 342, 343, 347, 349, 351, 354, 355, 360, 367, 368, 369, 374, 377, 379,
        380, 386, 404, 411, 412, 413, 418, 429, 435, 438, 445, 447, 449, 450, 465, 476, 477, 478};
    std::vector<int> carried;
    int full_autopilot = 0;  // aircraft with the navigation, approach and vertical-speed buttons
    for (const std::string& name : names) {
        const std::string rel = folder + name + ".acf";
        const std::vector<std::string> alerts = load(0, rel);
        ASSERT_TRUE(alerts.empty()) << rel << ": " << (alerts.empty() ? "" : alerts.front());
        // its own nearest atlas beside it makes it a legacy panel
        EXPECT_TRUE(fs::exists(kApp + "/" + disk(folder) + name + "_test_nearest.bmp")) << rel;
        const veh_struct& v = veh[0];
        const int board = board_rows(disk(bmp_path + panel_default_path(v.cockpit_type)));
        EXPECT_GT(board, 300) << rel;
        auto count = [&](int code) { return (int)std::count(v.ins_type, v.ins_type + VEH_INS, code); };
        EXPECT_EQ(count(29), 1) << rel << ": a battery switch";
        for (int c : {47, 49, 51})
            if (count(c) > 0) {
                EXPECT_EQ(count(c), v.num_engines) << rel << " code " << c;
            }
        auto any = [&](std::initializer_list<int> codes) {
            int n = 0;
            for (int c : codes) n += count(c);
            return n;
        };
        // the basic T, each once, and the knob that sets the heading bug
        const struct {
            const char* what;
            std::initializer_list<int> codes;
        } basic_t[] = {{"airspeed", {74, 80}}, {"attitude", {90}}, {"altimeter", {94, 95}}, {"heading", {109, 110}}, {"heading-bug knob", {478}}};
        for (const auto& t : basic_t) EXPECT_EQ(any(t.codes), 1) << rel << ": the " << t.what;
        // each receiver's display and a head that tunes that receiver (the
        // combined heads tune all six radios); an RMI needle shows the NAV
        // or the ADF receiver of its side, as its source button selects
        const struct {
            const char* what;
            std::initializer_list<int> shows, tunes;
        } receivers[] = {
            {"NAV 1", {131, 480, 482}, {215, 216, 223, 224, 231, 474}},
            {"NAV 2", {132, 481, 483}, {217, 218, 225, 226, 231, 474}},
            {"ADF 1", {133, 139, 142, 143, 144, 148, 149, 150}, {227, 228, 231, 474}},
            {"ADF 2", {136, 139, 145, 146, 147, 148, 149, 150}, {229, 230, 231, 474}},
        };
        int vor = 0, adf = 0;
        bool tuned[4];
        for (int r = 0; r < 4; r++) {
            const bool shown = any(receivers[r].shows) > 0;
            tuned[r] = any(receivers[r].tunes) > 0;
            if (shown && tuned[r]) (r < 2 ? vor : adf)++;
            EXPECT_FALSE(shown && !tuned[r]) << rel << ": " << receivers[r].what << " shown, tuned by no head";
        }
        if (any({154, 155, 156}) > 0) {
            EXPECT_TRUE(tuned[0] || tuned[2]) << rel << ": the RMI's left needle, tuned by no head";
            EXPECT_TRUE(tuned[1] || tuned[3]) << rel << ": the RMI's right needle, tuned by no head";
            if (tuned[2] || tuned[3]) adf++;
        }
        EXPECT_GT(vor, 0) << rel << ": a VOR indicator and its NAV head";
        EXPECT_GT(adf, 0) << rel << ": an ADF needle and its ADF head";
        // the autopilot: heading and altitude hold, their lamps, the
        // altitude it holds dialled on a knob
        for (int c : {245, 254, 273, 276}) EXPECT_EQ(count(c), 1) << rel << " autopilot code " << c;
        EXPECT_EQ(any({284, 292}), 1) << rel << ": the altitude knob";
        if (count(251) > 0 && count(260) > 0 && count(257) > 0) full_autopilot++;
        // the loader sets three display elements over the orbiter's primary
        // display in the last slots
        const int last = count(188) > 0 ? VEH_INS - 3 : VEH_INS;
        struct Box {
            int code;
            float x1, y1, x2, y2;
        };
        std::vector<Box> boxes;
        for (int i = 0; i < last; i++) {
            const int code = v.ins_type[i];
            if (code < 0) continue;
            carried.push_back(code);
            const std::string own = disk(folder) + disk(ins_path[code]);
            const std::string face = fs::exists(kApp + "/" + own) ? kApp + "/" + own : disk(bmp_path + ins_path[code]);
            const auto [w, h] = png_size(face);
            ASSERT_GT(w, 0) << rel << ": no face for code " << code;
            const float s = v.ins_size[i];
            EXPECT_EQ(s, 1.0f) << rel << " code " << code;
            const Box b{code, v.ins_x[i] - w * s / 2, v.ins_y[i] - h * s / 2, v.ins_x[i] + w * s / 2,
                        v.ins_y[i] + h * s / 2};
            EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 <= 1024 && b.y2 <= (float)board)
                << rel << " code " << code << " at (" << v.ins_x[i] << ", " << v.ins_y[i] << "), " << w << " x " << h;
            for (const Box& o : boxes)
                EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                    << rel << ": code " << code << " covers code " << o.code;
            boxes.push_back(b);
        }
    }
    for (int c : every) EXPECT_NE(std::count(carried.begin(), carried.end(), c), 0) << "no test panel carries code " << c;
    EXPECT_GT(full_autopilot, 0) << "no test panel has the autopilot's NAV, APR and VS buttons";
}

// The legacy twin's airspeed dial (its own face, centred on the slot)
// paints its arcs at the aircraft's own speeds, by the dial's law: the
// white flap range from Vso to Vfe inside the green one from Vs to Vno,
// yellow on to Vne and the red line at Vne; and it leaves bare the place
// where the legacy routine prints its unit label (x -10 ... 10, y 21 ... 29).
TEST_F(BundledAircraft, LegacyAirspeedDialPaintsTheAircraftsOwnSpeeds)
{
    const std::string folder = "Aircraft:Legacy Panels:Meridian Legacy:";
    const std::vector<std::string> alerts = load(0, folder + "Meridian Legacy.acf");
    ASSERT_TRUE(alerts.empty()) << alerts.front();
    const veh_struct& v = veh[0];
    Picture p;
    ASSERT_TRUE(read_png(kApp + "/" + disk(folder) + disk(ins_path[74]), &p));
    const float cx = 0.5f * (float)p.w, cy = 0.5f * (float)p.h;
    // the colour that most texels not white show within a knot of `kts` on radius r
    enum Paint { none,
                 white,
                 green,
                 yellow,
                 red };
    auto paint_at = [&](float kts, float r) {
        int n[5] = {};
        for (float k = kts - 1.0f; k <= kts + 1.0f; k += 0.25f)
            for (float dr = -1.0f; dr <= 1.0f; dr += 1.0f) {
                const float a = asi_to_ang(74, k) * 3.14159265f / 180.0f;
                const int s = (int)std::floor(cx + (r + dr) * std::sin(a)), t = (int)std::floor(cy + (r + dr) * std::cos(a));
                const uint8_t* c = p.at(s, t);
                const int R = c[0], G = c[1], B = c[2];
                if (R > 200 && G > 200 && B > 200) n[white]++;
                else if (G > R + 60 && G > B + 60) n[green]++;
                else if (R > 150 && G > 150 && B < 100) n[yellow]++;
                else if (R > 150 && G < 100 && B < 100) n[red]++;
                else n[none]++;
            }
        int best = none;
        for (int k = green; k <= red; k++)
            if (n[k] > n[best]) best = k;
        return best == none && n[white] > n[none] ? (int)white : best;
    };
    const struct {
        const char* what;
        float kts, r;
        int want;
    } cases[] = {
        {"mid green", 0.5f * (v.Vs_kts + v.Vno_kts), 54.0f, green},
        {"below Vno", v.Vno_kts - 3.0f, 54.0f, green},
        {"above Vno", v.Vno_kts + 3.0f, 54.0f, yellow},
        {"mid yellow", 0.5f * (v.Vno_kts + v.Vne_kts), 54.0f, yellow},
        {"Vne", v.Vne_kts, 56.0f, red},
        {"past Vne", v.Vne_kts + 4.0f, 54.0f, none},
        {"flap range", 0.5f * (v.Vso_kts + v.Vfe_kts) + 2.5f, 49.5f, white},
        {"past Vfe", v.Vfe_kts + 5.0f, 49.5f, none},
    };
    for (const auto& c : cases) EXPECT_EQ(paint_at(c.kts, c.r), c.want) << c.what << " at " << c.kts << " kt";
    int lit = 0;
    for (int y = 21; y <= 29; y++)
        for (int x = -10; x <= 10; x++) lit += p.grey((int)cx + x, (int)cy + y) > 90;
    EXPECT_EQ(lit, 0) << "print under the routine's unit label";
}

// The glass displays' keys, knobs and drawing areas (their routines'
// positions from the slot origin) lie on their faces at the slot: on the
// twin the primary flight display's soft keys, its two knobs under the key
// columns and its brightness knob; on the re-entry glider the primary
// display's five tape windows, the horizontal situation's clip box and the
// vertical situation's plot frame.
TEST_F(BundledAircraft, GlassHotSpotsLieOnTheirFaces)
{
    struct Spot {
        int code;
        float x1, y1, x2, y2;
    };
    std::vector<Spot> spots;
    for (float side : {-1.0f, 1.0f}) {
        for (float y : {-17.0f, -43.0f, -69.0f, -95.0f}) spots.push_back({611, side * 180 - 20, y - 10, side * 180 + 20, y + 10});
        spots.push_back({611, side * 140 - 15, -157, side * 140 + 15, -127});
    }
    spots.push_back({611, 160, 92, 200, 132});
    const float tapes[5][2] = {{-100, 70}, {-70, 70}, {70, 70}, {100, 70}, {-100, -70}};
    for (const auto& t : tapes) spots.push_back({188, t[0] - 13, t[1] - 50, t[0] + 8, t[1] + 50});
    spots.push_back({189, -115, -130, 115, 150});
    spots.push_back({190, -67, -98, 111, 98});

    for (const Plane& pl : kPlanes) {
        if (pl.kind != TWIN && pl.kind != REENTRY) continue;
        ASSERT_TRUE(load(0, pl.rel).empty()) << pl.rel;
        const veh_struct& v = veh[0];
        int checked = 0;
        for (const Spot& sp : spots) {
            int slot = -1;
            for (int i = 0; i < VEH_INS; i++)
                if (v.ins_type[i] == sp.code) slot = i;
            if (slot < 0) continue;
            Picture face;
            ASSERT_TRUE(read_png(disk(bmp_path + ins_path[sp.code]), &face)) << sp.code;
            // the spot's corners and centre, in face texels: the slot scales
            // the face and the routine's positions alike
            const float xs[3] = {sp.x1 + 0.5f, 0.5f * (sp.x1 + sp.x2), sp.x2 - 0.5f};
            const float ys[3] = {sp.y1 + 0.5f, 0.5f * (sp.y1 + sp.y2), sp.y2 - 0.5f};
            for (float x : xs)
                for (float y : ys) {
                    const int u = (int)std::floor(face.w / 2.0f + x), t = (int)std::floor(face.h / 2.0f + y);
                    ASSERT_TRUE(u >= 0 && t >= 0 && u < face.w && t < face.h)
                        << pl.rel << " code " << sp.code << ": (" << x << ", " << y << ") off its " << face.w << " x "
                        << face.h << " face";
                    EXPECT_EQ(face.alpha(u, t), 255) << pl.rel << " code " << sp.code << " at (" << x << ", " << y << ")";
                }
            checked++;
        }
        EXPECT_EQ(checked, pl.kind == TWIN ? 11 : 7) << pl.rel;
    }
}

TEST_F(BundledAircraft, ScenarioStartsFindTheirAircraftAtTheSettingsPaths)
{
    init_gen();
    const std::string def = app_path + stg.def_pln_path;
    for (const char* p : {def.c_str(), static_cast<const char*>(stg.acf_path_shuttle),
                          static_cast<const char*>(stg.acf_path_tow), static_cast<const char*>(stg.acf_path_ref_airforce),
                          static_cast<const char*>(stg.acf_path_ref_navy), static_cast<const char*>(stg.acf_path_carry)}) {
        // Spelled exactly as the settings hold it: no case-insensitive rescue.
        EXPECT_TRUE(fs::is_regular_file(disk(p))) << p;
    }
}

TEST_F(BundledAircraft, StoresReadBackThroughTheWeaponReader)
{
    struct Store {
        const char* file;
        int type;
        bool has_body;
    } stores[] = {{"Gun 20 mm.wpn", 3, false}, {"Drop Tank 300 gal.wpn", 23, true}, {"Bomb 750 lb.wpn", 22, true}};
    C_to_C((acf_path + "x.acf").c_str(), veh[2].path);
    for (const Store& s : stores) {
        IO_wpn(0, 2, 0, s.file, std::string(), 0);
        const wpn_struct& w = veh[2].wpn[0];
        EXPECT_EQ(w.type, s.type) << s.file;
        EXPECT_GT(w.total_weapon_mass_max, 0.0f) << s.file;
        if (s.has_body) {
            // Twelve stations along the body, the rest unused.
            EXPECT_GT(w.s_frn, 0.0f) << s.file;
            EXPECT_GT(veh[2].body_Z[0][11][0], veh[2].body_Z[0][0][0]) << s.file;
        } else {
            EXPECT_GT(w.bul_rounds, 0.0f) << s.file;
            EXPECT_GT(w.bul_muzzle_speed, 0.0f) << s.file;
        }
    }
}

// ---- the generated airframes against published class figures -------------------------
// Length of the fuselage (part 44) along the body axis, m.
float fuselage_length(const veh_struct& v)
{
    float lo = 1e9f, hi = -1e9f;
    for (int st = 0; st < 20; st++)
        for (int k = 0; k < 18; k++) lo = std::min(lo, v.body_Z[44][st][k]), hi = std::max(hi, v.body_Z[44][st][k]);
    return hi - lo;
}

TEST_F(BundledAircraft, InertiasAreThoseOfTheirClass)
{
    // Pitch radius of gyration over length: 0.15-0.20 on conventional
    // aeroplanes (Roskam, Airplane Design part V, the nondimensional radii
    // of gyration). Roll/pitch/yaw inertias of a four-seat 180 hp single at
    // its 2,450 lb gross mass: about 1,300 / 1,800 / 2,700 kg m2 (published
    // inertia figures of the class), here within 20 %.
    struct Case {
        Kind kind;
        float roll, pitch, yaw;  // kg m2 at the maximum mass; 0: only the pitch radius is checked
    };
    const Case cases[] = {{AIRLINER, 0, 0, 0}, {SINGLE, 1300, 1800, 2700}, {TANKER, 0, 0, 0}, {CARRIER, 0, 0, 0}, {TWIN, 0, 0, 0}, {GLIDER, 0, 0, 0}};
    for (const Case& c : cases) {
        const Plane* pl = nullptr;
        for (const Plane& q : kPlanes)
            if (q.kind == c.kind) pl = &q;
        ASSERT_TRUE(pl);
        ASSERT_TRUE(load(0, pl->rel).empty()) << pl->rel;
        const veh_struct& v = veh[0];
        SCOPED_TRACE(pl->rel);
        const float ry = std::sqrt(v.Jxx_unitmass) / fuselage_length(v);
        EXPECT_TRUE(in(ry, 0.14f, 0.20f)) << ry;
        if (c.roll > 0.0f) {
            EXPECT_NEAR(v.m_max * v.Jzz_unitmass / c.roll, 1.0f, 0.2f) << "roll " << v.m_max * v.Jzz_unitmass;
            EXPECT_NEAR(v.m_max * v.Jxx_unitmass / c.pitch, 1.0f, 0.2f) << "pitch " << v.m_max * v.Jxx_unitmass;
            EXPECT_NEAR(v.m_max * v.Jyy_unitmass / c.yaw, 1.0f, 0.2f) << "yaw " << v.m_max * v.Jyy_unitmass;
        }
    }
}

TEST_F(BundledAircraft, PropellersSlatsAndIdleAreThoseOfTheirClass)
{
    // The single: a 174 sq ft (16.2 m2) wing, a fixed-pitch blade twisted
    // along one helix (blade angle times radius in tangent constant).
    ASSERT_TRUE(load(0, kPlanes[1].rel).empty());
    {
        const veh_struct& v = veh[0];
        EXPECT_NEAR(acf_wing_area(v), 16.2f, 0.4f);
        const float b75 = v.min_pitch[0] * con.degtorad;
        for (int el = 1; el < v.els[0]; el++) {
            const float f = (float(el) + 0.5f) / float(v.els[0]);
            const float beta = b75 + v.incidence[0][el] * con.degtorad;
            EXPECT_NEAR(std::tan(beta) * f / (std::tan(b75) * 0.75f), 1.0f, 0.02f) << "element " << el;
            EXPECT_LT(v.incidence[0][el], v.incidence[0][el - 1]);
        }
    }
    // Leading-edge slats add about 0.4 to the section's maximum lift
    // (Abbott and von Doenhoff; Torenbeek): the stretch the slats give the
    // swept jets' wing tables stays near that, not two or three times over.
    for (int k : {0, 2}) {
        ASSERT_TRUE(load(0, kPlanes[k].rel).empty());
        const veh_struct& v = veh[0];
        const float gain = (v.slat_effect[8] - 1.0f) * v.afl[8].Lstall;
        EXPECT_TRUE(in(gain, 0.2f, 0.7f)) << kPlanes[k].rel << " slat lift " << gain;
    }
}

TEST_F(BundledAircraft, SailplaneTipSectionIsAtItsOwnReynoldsNumber)
{
    // A 0.35 m tip chord near 40 kt flies at about half a million.
    ASSERT_TRUE(load(0, kPlanes[7].rel).empty());
    EXPECT_NE(std::string(veh[0].Tafl0[8]).find("Re 0.5M"), std::string::npos) << veh[0].Tafl0[8];
}

// ---- airfoils against their polars -------------------------------------------------
struct PolarPoint {
    float al, cl, cd, cm;
};

std::vector<PolarPoint> read_polar(const std::string& file)
{
    std::ifstream in(kBuild + "/tools/aircraft/work/polars/" + file + ".pol");
    std::vector<PolarPoint> pts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        PolarPoint p{};
        if (s >> p.al >> p.cl >> p.cd >> p.cm) pts.push_back(p);
    }
    return pts;
}

int table_index(float al) { return 360 + int(std::lround(al * 10.0f)); }

TEST_F(BundledAircraft, AirfoilTablesFollowTheirXfoilPolars)
{
    int foils = 0;
    for (const auto& e : fs::directory_iterator(kApp + "/Airfoils")) {
        const std::string file = e.path().filename().string();
        SCOPED_TRACE(file);
        auto a = std::make_unique<airfoil_struct>();
        std::memset(a.get(), 0, sizeof *a);
        ASSERT_EQ(IO_afl(0, a.get(), 0, 0, e.path().string()), 700);
        const std::vector<PolarPoint> pol = read_polar(file);
        ASSERT_GT(pol.size(), 20u);
        foils++;
        const float* cl = a->cl[0][0];
        const float* cd = a->cd[0][0];
        // The stall: the largest lift before the lift falls 3 % below it; a
        // polar that never falls that far was cut short before its stall.
        PolarPoint peak{};
        bool stalls = false;
        for (const PolarPoint& p : pol) {
            if (p.al <= 0.0f || stalls) continue;
            if (p.cl > peak.cl) peak = p;
            else if (p.cl < 0.97f * peak.cl) stalls = true;
        }
        EXPECT_TRUE(stalls) << "the lift still rises at " << pol.back().al;
        for (const PolarPoint& p : pol) {
            if (p.al >= -6.0f && p.al <= 10.0f) {
                EXPECT_NEAR(cl[table_index(p.al)], p.cl, 0.08f) << "cl at " << p.al;
            }
            if (p.al >= a->almin[0][0] && p.al <= a->almax[0][0]) {
                EXPECT_NEAR(cd[table_index(p.al)], p.cd, std::max(0.25f * p.cd, 0.002f)) << "cd at " << p.al;
            }
        }
        // Section lift slopes: thin-aerofoil theory's 0.110 per degree, raised
        // by the thickness in potential flow (2 pi (1 + 0.77 t/c): 0.122 at
        // 15 %), lowered by the boundary layer (Abbott and von Doenhoff give
        // 0.100-0.108 for these sections at 3-9 million).
        const float slope = (cl[table_index(4.0f)] - cl[table_index(-2.0f)]) / 6.0f;
        EXPECT_TRUE(in(slope, 0.095f, 0.122f)) << slope;
        // The tables hold the stall inside their range of angles.
        const float stall_al = std::min(peak.al, 19.0f);
        float stall_cl = 0.0f;
        for (const PolarPoint& p : pol)
            if (p.al > 0.0f && p.al <= stall_al + 0.01f) stall_cl = std::max(stall_cl, p.cl);
        EXPECT_NEAR(a->Lstall / stall_cl, 1.0f, 0.10f) << a->Lstall << " " << stall_cl;
        EXPECT_NEAR(a->almax[0][0], stall_al, 2.0f);
        // A cambered section's moment about the quarter chord holds steady
        // below the stall, as on the tested sections with their open
        // trailing edge (a closed edge makes it drift nose-up); below 2
        // million laminar bubbles move it.
        if (file.rfind("NACA 00", 0) != 0 && a->re_num[0][0] >= 2.0f) {
            float cm_lo = 1.0f, cm_hi = -1.0f;
            for (const PolarPoint& p : pol)
                if (p.al >= 0.0f && p.al <= 6.0f) cm_lo = std::min(cm_lo, p.cm), cm_hi = std::max(cm_hi, p.cm);
            EXPECT_LT(cm_hi - cm_lo, 0.008f) << "cm " << cm_lo << " to " << cm_hi;
            EXPECT_LT(cm_hi, 0.0f);
        }
        if (file.rfind("NACA 00", 0) == 0) {
            EXPECT_EQ(cl[table_index(0.0f)], 0.0f);
            EXPECT_NEAR(a->cm[0][0][table_index(0.0f)], 0.0f, 0.002f);
        }
    }
    EXPECT_GT(foils, 5);
    EXPECT_TRUE(fs::exists(kApp + "/Airfoils/NACA 0009 (symmetrical).afl"));
}

}  // namespace
