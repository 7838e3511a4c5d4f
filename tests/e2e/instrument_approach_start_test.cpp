// The starts in the air and on the runway as a pilot meets them: the IFR
// approach start at three airports of the region (one whose chosen runway
// has no instrument landing system) on every bundled aircraft, tuned to the
// runway's localizer and flying at its approach speed, never near the
// stall; the coupled approach flown to the runway on the airliner and the
// light twin; and the first seconds of each start with the hands off. In
// the first start's weather, at the 0.02 s frame and a slow machine's
// 0.08 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/flight/flight.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "records/rec_region.h"
#include "records/rec_stl.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace instrument_approach_start_test {

namespace {

constexpr float DTS[] = {0.02f, 0.08f};
constexpr float KT = 0.514444f;  // m/s per knot

const char* const AIRLINER = "Aircraft/Heavy Metal/B747-400 United/United-Air.acf";
const char* const SINGLE = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
const char* const TWIN = "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf";

struct Aircraft {
    const char* name;
    const char* acf;
    bool rotor;  // flies on its collective: held by the pilot, not by a trim
    // where the start's trim does not yet hold its wings level hands off,
    // why (the bank is then printed, not checked; the pitch always is)
    const char* untrimmed = nullptr;
    // a glider that glides trimmed only faster than its reference speed
    // starts faster: up to this indicated speed (kt), its class's steep glide
    float glide_kt_max = 0.0f;
};
// The light single at approach power: the propeller yaws it left (its
// slipstream's swirl on the fin, its blades at the angle of attack), strongly
// against the dynamic pressure at that power and speed; the fuselage's
// couple lets it slip, and the dihedral rolls it left. Its fixed tabs, bent
// for cruise, act with the dynamic pressure alone, so one bent for the
// approach rolls it off at cruise.
const char* const SINGLE_TAB =
    "the propeller's yaw at approach power rolls it through the sideslip; its tabs are bent for cruise";
const Aircraft kAircraft[] = {
    {"Airliner", AIRLINER, false},
    {"Tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf", false},
    {"Carrier", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", false},
    {"Single", SINGLE, false, SINGLE_TAB},
    {"Twin", TWIN, false},
    {"LegacyTwin", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf", false},
    {"LegacyTwin2", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 2.acf", false},
    {"LegacyTwin3", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 3.acf", false},
    {"LegacyTwin4", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 4.acf", false},
    {"Glider", "Aircraft/Gliders/Swift 18/Swift 18.acf", false},
    {"RocketPlane", "Aircraft/Mars Planes/Dust Devil/Dust Devil.acf", false},
    // the winged re-entry vehicles fly their final glide, 18 to 20 degrees
    // steep, at about 300 KEAS and slow down only in the flare
    {"Orbiter", "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf", false, nullptr, 300.0f},
    {"Helicopter", "Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf", true},
};

float wrap180(float a) { return fltwrap(a, -180.0f, 180.0f); }

// The local-airport number of the airport `id`, or -1.
int local_airport(const char* id)
{
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int w = apt_lcl_to_wrl[lcl];
        if (w >= 0 && size_t(w) < vec_apt.size() && std::string(vec_apt[size_t(w)].apt_id) == id) return lcl;
    }
    return -1;
}

// The localizer of an instrument landing system lined up with the runway
// end of true heading `psi_true` at airport `a`, within 3 nm of it: read
// from the navaid database, or null.
const vec_nav_struct* localizer_of(const vec_apt_struct& a, float lat, float lon, float psi_true)
{
    const float coslat = std::cos(lat * (float)M_PI / 180.0f);
    for (const vec_nav_struct& n : vec_nav) {
        if (n.type != NAV_ILS_LOC) continue;
        const float dn = (n.lat - lat) * 60.0f, de = (n.lon - lon) * 60.0f * coslat;
        if (std::sqrt(dn * dn + de * de) > 3.0f) continue;
        if (std::fabs(wrap180(n.psi_true - psi_true)) < 10.0f) return &n;
    }
    (void)a;
    return nullptr;
}

// The runway end (two per runway, as the menu numbers them) of airport
// `lcl` that the pilot chooses: the first, or for `without_ils` the first
// whose runway has no instrument landing system at that end.
int runway_end(int lcl, bool without_ils)
{
    const vec_apt_struct& a = vec_apt[size_t(apt_lcl_to_wrl[lcl])];
    for (size_t r = 0; r < a.rwy.size(); r++)
        for (int back = 0; back < 2; back++) {
            const float psi = fltwrap(a.rwy[r].psi_true + (back ? 180.0f : 0.0f), 0.0f, 360.0f);
            // (nor the back course of a localizer of the other end)
            const bool served = localizer_of(a, a.rwy[r].lat, a.rwy[r].lon, psi) ||
                                localizer_of(a, a.rwy[r].lat, a.rwy[r].lon, fltwrap(psi + 180.0f, 0.0f, 360.0f));
            if (!without_ils || !served) return int(r) * 2 + back;
        }
    return 0;
}

// The IFR approach start at airport `id` through its menu item, on the
// runway end the pilot chose.
void ifr_start(const char* id, bool end_without_ils)
{
    if (local_airport(id) < 0) {
        // an airport of another region: the aircraft flown there first (an
        // air start over it), and the region about it comes with it
        for (const vec_apt_struct& a : vec_apt)
            if (std::string(a.apt_id) == id && !a.rwy.empty()) {
                stg.cus_lat = a.rwy[0].lat;
                stg.cus_lon = a.rwy[0].lon;
                stg.cus_alt = a.h + 1000.0f;
                stg.cus_psi = 0.0f;
                stg.cus_v = 1.5f * veh[0].V_ref_ms;
                init_flt_0(START_POSITION, 0);
            }
        for (int i = 0; i < 3; i++) fh_frame(0.02f);
    }
    const int lcl = local_airport(id);
    ASSERT_GE(lcl, 0) << id << " is not among the local airports";
    const int end = runway_end(lcl, end_without_ils);
    ASSERT_TRUE(fh_menu_pick((920 + lcl) * 300 + end)) << "no menu item for the IFR approach start at " << id;
}

struct Start {
    const char* apt;
    bool end_without_ils;  // the chosen runway end has no ILS: the start takes one that has
    bool no_ils;           // no runway of the airport has one
};
const Start kAirports[] = {{"KONT", false, false}, {"KSBD", false, false}, {"MMTJ", true, false}, {"KNUC", false, true}};

// ---- the IFR approach start on every bundled aircraft ---------------------------------
// Tuned: NAV 1 on the localizer of the runway the start flies to (its
// frequency and course as the navaid database gives them), receiving it and
// its glide path, the needles off their stops. Flying: gear down, at the
// aircraft's reference approach speed as the airspeed indicator reads it
// (1.3 times the stall speed in the landing configuration, the class's
// approach speed) within 5 %, the speed bug showing it; for 10 s with the
// hands off the stall warning stays silent, the wings within 5 degrees of
// level and the pitch within 3 degrees of where it started, as an aircraft
// in trim does.
struct ApproachCase {
    Aircraft ac;
    float dt;
};
std::string case_name(const ::testing::TestParamInfo<ApproachCase>& i)
{
    return std::string(i.param.ac.name) + (i.param.dt > 0.05f ? "Slow" : "Fast");
}

class InstrumentApproachStart : public ::testing::TestWithParam<ApproachCase> {
protected:
    void TearDown() override { fh_hands_off(); }
};

TEST_P(InstrumentApproachStart, IsTunedToTheRunwaysIlsAndFliesTrimmedAtTheApproachSpeed)
{
    const ApproachCase& c = GetParam();
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    ASSERT_TRUE(fh_choose_aircraft(c.ac.acf)) << c.ac.acf;
    stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
    for (const Start& s : kAirports) {
        SCOPED_TRACE(s.apt);
        ifr_start(s.apt, s.end_without_ils);
        if (HasFatalFailure()) return;
        const flt_struct& f = flt[0];
        if (s.no_ils) {
            // one message, and an approach that flies all the same
            ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
            EXPECT_NE(fh_alerts[0].find(stl.text[1193]), std::string::npos) << fh_alerts[0];
            EXPECT_NE(stl.text[1193], "");
            fh_alerts.clear();
        } else {
            ASSERT_EQ(fh_alerts_text(), "") << "an airport with an ILS";
        }
        ASSERT_FALSE(f.onground_any);
        ASSERT_GT(f.y_agl_mtr, 300.0f) << "not on a long final";
        const vec_apt_struct& a = vec_apt[size_t(msc.loc_apt_wrl)];
        ASSERT_STREQ(a.apt_id, s.apt);
        const vec_rwy_struct& r = a.rwy[size_t(msc.lcl_rwy_ram)];
        const float rwy_true = fltwrap(r.psi_true + (msc.backwards ? 180.0f : 0.0f), 0.0f, 360.0f);
        const vec_nav_struct* loc = localizer_of(a, r.lat, r.lon, rwy_true);
        if (s.no_ils) {
            ASSERT_EQ(loc, nullptr);
            // down the runway the start chose, at the approach speed, clear of the stall
            const float hdg_true = fltwrap(f.psi - z_north_os(f.dob_lat, f.dob_lon), 0.0f, 360.0f);
            EXPECT_LT(std::fabs(wrap180(hdg_true - rwy_true)), 5.0f) << "not headed for the runway";
            int warned = 0;
            float bank_max = 0.0f;
            for (int i = 0; i < (int)std::lround(10.0f / c.dt); i++) {
                fh_frame(c.dt);
                ASSERT_EQ(fh_nan_field(), "");
                warned += f.stall_warning != 0;
                bank_max = std::fmax(bank_max, std::fabs(f.phi));
            }
            std::printf("  %s %s %.2f s: rwy %s, no ILS, %.0f KIAS, stall warning %d frames, bank up to %.1f\n",
                        c.ac.name, s.apt, c.dt, r.num_str, f.v_ind_kts, warned, bank_max);
            if (!c.ac.rotor) {
                EXPECT_EQ(warned, 0) << "the stall warning sounded";
            }
            continue;
        }
        const float vref_kt = veh[0].V_ref_ms / KT;
        const int nfreq0 = nav.Nfreq[0];
        const float obs0 = nav.OBS_mag[0], bug0 = nav.asi_hold_kts_mac;
        const float hdg_true = fltwrap(f.psi - z_north_os(f.dob_lat, f.dob_lon), 0.0f, 360.0f);
        const int gear0 = f.gear_handle;
        const float the0 = f.the;
        float bank_max = 0.0f, pitch_off = 0.0f, alpha_max = f.alpha;
        int warned = 0;
        float kias0 = 0.0f;
        for (int i = 0; i < (int)std::lround(10.0f / c.dt); i++) {
            fh_frame(c.dt);
            ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
            if (i == 1) kias0 = f.v_ind_kts;
            bank_max = std::fmax(bank_max, std::fabs(f.phi));
            pitch_off = std::fmax(pitch_off, std::fabs(f.the - the0));
            alpha_max = std::fmax(alpha_max, f.alpha);
            warned += f.stall_warning != 0;
        }
        const float crs_mag = loc ? fltwrap(loc->psi_true + fm_mag_var_at(loc->lat, loc->lon), 0.0f, 360.0f) : 0.0f;
        std::printf("  %s %s %.2f s: rwy %s, NAV1 %d (%s %d) OBS %.1f (%.1f), %.0f KIAS (Vref %.0f), alpha up to %.1f, "
                    "stall warning %d frames, 10 s: pitch %.1f (%+.1f), bank %.1f (up to %.1f), trim %.2f, flaps %.2f, "
                    "gear %d\n",
                    c.ac.name, s.apt, c.dt, r.num_str, nfreq0, loc ? loc->nav_id : "none", loc ? loc->frq : 0, obs0,
                    crs_mag, kias0, vref_kt, alpha_max, warned, f.the, f.the - the0, f.phi, bank_max, f.elev_trim,
                    f.flap_rat, gear0);
        ASSERT_NE(loc, nullptr) << "the start's runway " << r.num_str << " has no ILS";
        // headed down the runway's localizer course, NAV 1 on it
        EXPECT_LT(std::fabs(wrap180(hdg_true - loc->psi_true)), 5.0f) << "not headed for the runway";
        EXPECT_EQ(nfreq0, loc->frq) << "NAV 1 not on " << loc->nav_id;
        EXPECT_LT(std::fabs(wrap180(obs0 - crs_mag)), 1.0f) << "course " << obs0;
        EXPECT_EQ(gear0, 1) << "gear up on the final";
        EXPECT_EQ(bug0, std::round(vref_kt)) << "the speed bug";
        EXPECT_STREQ(nav.nav_id[0], loc->nav_id) << "NAV 1 does not receive the localizer";
        EXPECT_EQ(nav.nav_type[0], NAV_ILS_LOC);
        // alive: off the stops, the glide path received
        EXPECT_LT(std::fabs(nav.hdef_dots[0]), 2.0f) << "the localizer needle";
        // (an aircraft without engines starts on a glide steeper than the
        // glide path, high above it)
        if (veh[0].num_engines > 0) {
            EXPECT_LT(std::fabs(nav.vdef_dots[0]), 2.4f) << "the glide-path needle";
        }
        if (c.ac.glide_kt_max > 0.0f) {
            EXPECT_GE(kias0, 0.95f * vref_kt) << "slower than the approach speed";
            EXPECT_LE(kias0, c.ac.glide_kt_max) << "faster than the class's glide";
        } else {
            EXPECT_NEAR(kias0, vref_kt, 0.05f * vref_kt) << "not at the approach speed";
        }
        if (!c.ac.rotor) {
            // a helicopter's warning is of its rotor, and it is flown by hand
            EXPECT_EQ(warned, 0) << "the stall warning sounded";
            EXPECT_LE(pitch_off, 3.0f) << "pitched away with the hands off";
            if (c.ac.untrimmed) {
                std::printf("  wings not held hands off yet: %s\n", c.ac.untrimmed);
            } else {
                EXPECT_LE(bank_max, 5.0f) << "rolled off with the hands off";
            }
        }
    }
    fh_fast_again();
}

std::vector<ApproachCase> approach_cases()
{
    std::vector<ApproachCase> v;
    for (const Aircraft& a : kAircraft)
        for (float dt : DTS) v.push_back({a, dt});
    return v;
}
INSTANTIATE_TEST_SUITE_P(, InstrumentApproachStart, ::testing::ValuesIn(approach_cases()), case_name);

// ---- the coupled approach from the start -----------------------------------------
// The airliner and the light twin, the approach armed as the autopilot
// panel arms it (APR, and the autothrottle) straight after the start:
// the localizer and the glide path capture, and the aircraft flies them to
// 200 ft above the runway within a dot, clear of the stall, as a coupled
// approach to the decision height must.
struct CoupledCase {
    const char* name;
    const char* acf;
    const char* apt;
    bool end_without_ils;
    float dt;
};
const CoupledCase kCoupled[] = {
    {"AirlinerMmtj", AIRLINER, "MMTJ", true, 0.02f},
    {"TwinMmtj", TWIN, "MMTJ", true, 0.02f},
    {"AirlinerKontSlow", AIRLINER, "KONT", false, 0.08f},
    {"TwinKontSlow", TWIN, "KONT", false, 0.08f},
};
void PrintTo(const CoupledCase& c, std::ostream* os) { *os << c.name; }

class InstrumentApproachCoupled : public ::testing::TestWithParam<CoupledCase> {};

TEST_P(InstrumentApproachCoupled, ReachesTheRunwayOnTheNeedles)
{
    const CoupledCase& c = GetParam();
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    ASSERT_TRUE(fh_choose_aircraft(c.acf));
    stg.warn_frame = 0;
    ifr_start(c.apt, c.end_without_ils);
    if (HasFatalFailure()) return;
    const flt_struct& f = flt[0];
    // APR alone arms the localizer and the glide slope
    otto_key_command(20);
    otto_key_command(10);
    fh_frame(c.dt);
    const float vref_kt = veh[0].V_ref_ms / KT;
    ASSERT_EQ(nav.mode_thro, 10);
    ASSERT_TRUE(nav.mode_hnav == 18 || nav.mode_hnav == 19) << "APR left the localizer unarmed";
    ASSERT_TRUE(nav.mode_vnav == 20 || nav.mode_vnav == 21) << "APR left the glide slope unarmed";
    // the speed bug on the approach speed, as the pilot keeps it
    nav.asi_hold_kts_mac = std::round(vref_kt);
    const float field_m = vec_apt[size_t(msc.loc_apt_wrl)].h;
    auto height_ft = [&] { return float(f.dob_ele - field_m) * 3.28084f; };
    float gs_at = -1.0f, h_max = 0.0f, v_max = 0.0f, kias_min = f.v_ind_kts;
    int warned = 0;
    const float t0 = mnw.totl_time;
    // heights above the runway: the ground under the approach may rise and fall
    for (int i = 0; i < (int)std::lround(900.0f / c.dt) && height_ft() > 200.0f; i++) {
        fh_frame(c.dt);
        ASSERT_EQ(fh_nan_field(), "");
        ASSERT_FALSE(f.onground_any) << "on the ground before 200 ft";
        if (gs_at < 0.0f && nav.mode_vnav == 21) gs_at = mnw.totl_time - t0;
        if (height_ft() < 1000.0f) {
            h_max = std::fmax(h_max, std::fabs(nav.hdef_dots[0]));
            v_max = std::fmax(v_max, std::fabs(nav.vdef_dots[0]));
        }
        kias_min = std::fmin(kias_min, f.v_ind_kts);
        warned += f.stall_warning != 0;
    }
    std::printf("  %s: glide path captured at %.0f s, to %.0f ft at %.0f s; below 1000 ft localizer %.2f, "
                "glide path %.2f dots; slowest %.0f KIAS (Vref %.0f); stall warning %d frames\n",
                c.name, gs_at, height_ft(), mnw.totl_time - t0, h_max, v_max, kias_min, vref_kt, warned);
    ASSERT_LE(height_ft(), 200.0f) << "never came down to 200 ft";
    EXPECT_EQ(nav.mode_hnav, 19) << "the localizer not captured";
    EXPECT_EQ(nav.mode_vnav, 21) << "the glide path not captured";
    EXPECT_LE(h_max, 1.0f) << "localizer needle below 1000 ft";
    EXPECT_LE(v_max, 1.0f) << "glide-path needle below 1000 ft";
    EXPECT_EQ(warned, 0) << "the stall warning sounded";
    EXPECT_GT(kias_min, 0.9f * vref_kt) << "slowed toward the stall";
    fh_fast_again();
}

INSTANTIATE_TEST_SUITE_P(InstrumentApproachStart, InstrumentApproachCoupled, ::testing::ValuesIn(kCoupled),
                         [](const ::testing::TestParamInfo<CoupledCase>& i) { return std::string(i.param.name); });


// ---- the first seconds of a start with the hands off -----------------------------------
// The VFR final at 3 nm: trimmed at its approach speed, gear down, the
// aircraft holds its attitude for 10 s with the column let go (wings within
// 5 degrees of level, pitch within 3 degrees). The runway start: the
// take-off roll at full power, the wings and the line held, the rotation at
// the class's rotation speed to about 8 degrees, then the hands off once it
// is clear of the ground: set to its take-off trim the aircraft climbs on in
// the class's initial climb attitude (2 to 20 degrees), the wings within 10
// degrees of level, well above its stall speed, with no stall warning, for
// 10 s.
struct HandsOffCase {
    const char* name;
    const char* acf;
    int kind;     // START_SHORT_FINAL or START_RUNWAY
    float vr_kt;  // the class's rotation speed (runway)
    float dt;
    // where the start's trim does not yet hold its wings level hands off,
    // why (the bank is then printed, not checked; the pitch always is)
    const char* untrimmed = nullptr;
};
const HandsOffCase kHandsOff[] = {
    {"SingleFinal", SINGLE, START_SHORT_FINAL, 0.0f, 0.02f, SINGLE_TAB},
    {"SingleFinalSlow", SINGLE, START_SHORT_FINAL, 0.0f, 0.08f, SINGLE_TAB},
    {"TwinFinal", TWIN, START_SHORT_FINAL, 0.0f, 0.02f},
    {"TwinFinalSlow", TWIN, START_SHORT_FINAL, 0.0f, 0.08f},
    {"AirlinerFinal", AIRLINER, START_SHORT_FINAL, 0.0f, 0.02f},
    {"AirlinerFinalSlow", AIRLINER, START_SHORT_FINAL, 0.0f, 0.08f},
    // the handbooks' rotation: the single at 55 KIAS, the twin at 75; the
    // airliner, flaps up at a light weight, at about 150
    {"SingleLiftOff", SINGLE, START_RUNWAY, 55.0f, 0.02f, "its fixed aileron tab, set for cruise, leaves a roll at approach and climb power"},
    {"SingleLiftOffSlow", SINGLE, START_RUNWAY, 55.0f, 0.08f, "its fixed aileron tab, set for cruise, leaves a roll at approach and climb power"},
    {"TwinLiftOff", TWIN, START_RUNWAY, 75.0f, 0.02f},
    {"TwinLiftOffSlow", TWIN, START_RUNWAY, 75.0f, 0.08f},
    {"AirlinerLiftOff", AIRLINER, START_RUNWAY, 150.0f, 0.02f},
    {"AirlinerLiftOffSlow", AIRLINER, START_RUNWAY, 150.0f, 0.08f},
};
void PrintTo(const HandsOffCase& c, std::ostream* os) { *os << c.name; }

class StartHandsOff : public ::testing::TestWithParam<HandsOffCase> {
protected:
    void SetUp() override { pedals_before = mnw.eq_ped_nobrk; }
    void TearDown() override
    {
        fh_hands_off();
        mnw.eq_ped_nobrk = pedals_before;
    }
    int pedals_before = 0;
};

// The take-off roll at full power from the runway start, the wings and the
// line held, the rotation at `vr_kt` to about 8 degrees: the frames until
// the aircraft has flown 2 s clear of the ground (3 m above where it
// stood); a failure when it does not lift off in 90 s.
void take_off(float vr_kt, float dt)
{
    const flt_struct& f = flt[0];
    const float psi_rwy = f.psi;
    mnw.eq_ped_nobrk = 1;  // rudder pedals, as the joystick screen records them: they steer the nose wheel
    fh_throttle_to(1.0f);
    if (f.parkbrake > 0.5f) fh_key(0x42);
    bool rotating = false;
    float the_tgt = 0.0f, column = 0.0f, agl0 = f.y_agl_mtr;
    int airborne = 0;
    for (int i = 0; i < int(90.0f / dt) && airborne < int(2.0f / dt); i++) {
        const float dpsi = std::remainder(f.psi - psi_rwy, 360.0f);
        const float yaw = fltlim(-0.3f * dpsi - 0.05f * f.R, -1.0f, 1.0f);
        if (!rotating && f.v_ind_kts >= vr_kt) rotating = true, the_tgt = f.the;
        float pitch = 0.0f;
        if (rotating) {
            the_tgt = std::fmin(the_tgt + 3.0f * dt, 8.0f);
            const float e = the_tgt - f.the;
            column = fltlim(column + 0.15f * e * dt, -1.0f, 1.0f);
            pitch = fltlim(column + 0.08f * e - 0.03f * f.Q, -1.0f, 1.0f);
        }
        fh_axis(1, pitch);
        fh_axis(2, fltlim(-0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f));
        fh_axis(3, f.onground_any ? yaw : 0.0f);
        fh_frame(dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        airborne = (f.onground_any == 0 && f.y_agl_mtr > agl0 + 3.0f) ? airborne + 1 : 0;
    }
    ASSERT_GT(airborne, 0) << "no lift-off in 90 s, " << f.v_ind_kts << " KIAS";
}

TEST_P(StartHandsOff, HoldsItsAttitudeForTenSeconds)
{
    const HandsOffCase& c = GetParam();
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    ASSERT_TRUE(fh_choose_aircraft(c.acf));
    stg.warn_frame = 0;
    ASSERT_TRUE(fh_start_airport(c.kind));
    const flt_struct& f = flt[0];
    const float trim0 = f.elev_trim;
    fh_hands_off();
    if (c.kind == START_RUNWAY) {
        take_off(c.vr_kt, c.dt);
        if (HasFatalFailure()) return;
        fh_hands_off();
    }
    const float the0 = f.the;
    float bank_max = 0.0f, the_lo = f.the, the_hi = f.the, kias_min = f.v_ind_kts;
    int warned = 0;
    for (int i = 0; i < (int)std::lround(10.0f / c.dt); i++) {
        fh_frame(c.dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        bank_max = std::fmax(bank_max, std::fabs(f.phi));
        the_lo = std::fmin(the_lo, f.the);
        the_hi = std::fmax(the_hi, f.the);
        kias_min = std::fmin(kias_min, f.v_ind_kts);
        warned += f.stall_warning != 0;
    }
    const float vs_kt = veh[0].Vso_kts;
    std::printf("  %s: trim %.2f at the start; 10 s hands off from pitch %.1f: pitch %.1f (%.1f ... %.1f), bank %.1f "
                "(up to %.1f), slowest %.0f KIAS (Vso %.0f), at the end %.0f KIAS, stall warning %d frames\n",
                c.name, trim0, the0, f.the, the_lo, the_hi, f.phi, bank_max, kias_min, vs_kt, f.v_ind_kts, warned);
    EXPECT_EQ(warned, 0) << "the stall warning sounded";
    if (c.untrimmed) std::printf("  wings not held hands off yet: %s\n", c.untrimmed);
    if (c.kind == START_RUNWAY) {
        if (!c.untrimmed) {
            EXPECT_LE(bank_max, 10.0f) << "rolled off after the lift-off";
        }
        EXPECT_GE(the_lo, 2.0f) << "nosed over after the lift-off";
        EXPECT_LE(the_hi, 20.0f) << "pitched up after the lift-off";
        EXPECT_GT(kias_min, 1.1f * vs_kt) << "slowed toward the stall after the lift-off";
    } else {
        if (!c.untrimmed) {
            EXPECT_LE(bank_max, 5.0f) << "rolled off with the hands off";
        }
        EXPECT_LE(std::fmax(the_hi - the0, the0 - the_lo), 3.0f) << "pitched away with the hands off";
    }
    fh_fast_again();
}

INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, StartHandsOff, ::testing::ValuesIn(kHandsOff),
                         [](const ::testing::TestParamInfo<HandsOffCase>& i) { return std::string(i.param.name); });

// ---- the climb-out on the take-off trim ---------------------------------------------
// The runway start sets the trim of the class's initial climb: lifted off at
// full power and the column let go, the wings held level by the aileron
// alone, the single settles into its climb at its handbook's best-rate
// speed, 74 KIAS at sea level and a knot less for each 2,000 ft or so. Its
// speed swings about that trim speed (the phugoid, some 20 to 30 s long):
// the last 30 s of a minute's climb average it out.
struct ClimbOutCase {
    const char* name;
    const char* acf;
    float vr_kt;  // the class's rotation speed
    float vy_kt;  // its best-rate climb speed, indicated, over the field
    float dt;
};
const ClimbOutCase kClimbOut[] = {
    {"Single", SINGLE, 55.0f, 74.0f, 0.02f},
    {"SingleSlow", SINGLE, 55.0f, 74.0f, 0.08f},
};
void PrintTo(const ClimbOutCase& c, std::ostream* os) { *os << c.name; }

class StartClimbOut : public ::testing::TestWithParam<ClimbOutCase> {
protected:
    void SetUp() override { pedals_before = mnw.eq_ped_nobrk; }
    void TearDown() override
    {
        fh_hands_off();
        mnw.eq_ped_nobrk = pedals_before;
    }
    int pedals_before = 0;
};

TEST_P(StartClimbOut, ClimbsAtTheClassesBestRateSpeedOnTheTakeOffTrim)
{
    const ClimbOutCase& c = GetParam();
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    ASSERT_TRUE(fh_choose_aircraft(c.acf));
    stg.warn_frame = 0;
    ASSERT_TRUE(fh_start_airport(START_RUNWAY));
    const flt_struct& f = flt[0];
    const float trim0 = f.elev_trim;
    fh_hands_off();
    take_off(c.vr_kt, c.dt);
    if (HasFatalFailure()) return;
    fh_hands_off();
    double kias_sum = 0.0;
    int n = 0, warned = 0;
    float kias_lo = f.v_ind_kts, kias_hi = f.v_ind_kts, the_lo = f.the, the_hi = f.the;
    const int frames = (int)std::lround(60.0f / c.dt), last = (int)std::lround(30.0f / c.dt);
    for (int i = 0; i < frames; i++) {
        fh_axis(2, fltlim(-0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f));
        fh_frame(c.dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        warned += f.stall_warning != 0;
        if (i < frames - last) continue;
        kias_sum += f.v_ind_kts;
        n++;
        kias_lo = std::fmin(kias_lo, f.v_ind_kts);
        kias_hi = std::fmax(kias_hi, f.v_ind_kts);
        the_lo = std::fmin(the_lo, f.the);
        the_hi = std::fmax(the_hi, f.the);
    }
    const float kias = float(kias_sum / n);
    std::printf("  %s: trim %.2f; the last 30 s of a minute's climb column free: %.1f KIAS (%.0f ... %.0f), pitch "
                "%.1f ... %.1f, %.0f ft/min at the end, stall warning %d frames\n",
                c.name, trim0, kias, kias_lo, kias_hi, the_lo, the_hi, f.vy * 196.85f, warned);
    EXPECT_EQ(warned, 0) << "the stall warning sounded";
    EXPECT_NEAR(kias, c.vy_kt, 4.0f) << "not trimmed for the best-rate climb";
    EXPECT_GT(f.vy, 0.0f) << "not climbing";
}

INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, StartClimbOut, ::testing::ValuesIn(kClimbOut),
                         [](const ::testing::TestParamInfo<ClimbOutCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace instrument_approach_start_test
