// The autopilot flying the real aircraft end to end: the simulator started
// as a user starts it, a bundled aircraft on a long final at the
// first-start airport, the autopilot's modes set with the pilot's keys and
// the panel's knobs and dials, the flight model, the radios and the
// autopilot closing their loops frame after frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/flight/flight.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "records/rec_region.h"
#include "world/world.h"

namespace {

constexpr float G = 9.80665f;
constexpr float DT = 0.02f;  // s per main-loop pass

// The airliner flies the turns and climbs at 170 kt; the light single flies
// the approaches at 95 kt, rolling fast enough for the needles near the
// runway; both fly the wing leveller.
const char* const AIRLINER = "Aircraft/Heavy Metal/B747-400 United/United-Air.acf";
const char* const LIGHT = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
const char* const TWIN = "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf";

struct Flown {
    const char* acf;
    float kias;  // the speed bug
};
const Flown BOTH[] = {{LIGHT, 95.0f}, {AIRLINER, 170.0f}};

// A key of the pilot's key map, shifted where the character needs it.
void pilot_key(char c)
{
    static const std::string shifted = "ABCDEFGHIJKLMNOPQRSTUVWXYZ()<>:%^";
    static const std::string unshifted = "abcdefghijklmnopqrstuvwxyz90,.;56";
    const size_t k = shifted.find(c);
    const bool shift = k != std::string::npos;
    char base = shift ? unshifted[k] : c;
    unsigned vk = (unsigned char)base;
    if (base >= 'a' && base <= 'z') vk = (unsigned)(base - 'a' + 'A');
    if (base == ',') vk = 0xBC;
    if (base == '.') vk = 0xBE;
    if (base == ';') vk = 0xBA;
    HOST_set_key_held(HOST_VK_SHIFT, shift ? 1 : 0);
    fh_key(vk);
    HOST_set_key_held(HOST_VK_SHIFT, 0);
}

float wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// The aircraft's magnetic heading as it is, not as a gyro shows it.
float magnetic_heading()
{
    return std::fmod(flt[0].psi + env.mag_var + 360.0f, 360.0f);
}

class AutopilotFlight : public ::testing::Test {
protected:
    // The aircraft `acf` on a long final to the first-start airport's
    // runway end `rwy_end`, in calm air. The checks read the flight and the
    // autopilot, never a picture: the passes leave their drawing out.
    void start(const char* acf, int rwy_end = 0)
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        fh_draw_passes(false);
        // an earlier flight of this process may have left another aircraft
        ASSERT_TRUE(fh_choose_aircraft(acf));
        fh_calm_air();
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL, rwy_end));
        frame();
        ASSERT_GT(flt[0].y_agl_mtr, 500.0f) << "not on a long final";
    }
    // One main-loop pass with the checks every pass gets.
    void frame()
    {
        fh_frame(DT);
        const flt_struct& f = flt[0];
        const std::string bad = fh_nan_field();
        ASSERT_EQ(bad, "") << "at " << mnw.totl_time << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        for (float fc : {f.FC_ptch, f.FC_roll, f.FC_hdng}) {
            ASSERT_TRUE(std::isfinite(fc)) << "at " << mnw.totl_time << " s";
            ASSERT_LE(std::fabs(fc), 1.0f) << "at " << mnw.totl_time << " s";
        }
        ASSERT_LE(std::fabs(nav.fd_ptch), 20.0f) << "at " << mnw.totl_time << " s";
        ASSERT_LE(std::fabs(nav.fd_roll), 30.0f) << "at " << mnw.totl_time << " s";
    }
    // Flies for `seconds`, calling `each` after every pass.
    void fly(float seconds, const std::function<void()>& each = {})
    {
        const int n = (int)std::lround(seconds / DT);
        for (int i = 0; i < n; i++) {
            frame();
            if (HasFatalFailure()) return;
            if (each) each();
        }
    }
    // What a pilot does first on the long final: the speed bug set and the
    // autothrottle on, the altitude dial at the present altitude and
    // altitude hold on, the wings kept level by heading hold on the
    // present heading.
    void level_off(float kias)
    {
        const flt_struct& f = flt[0];
        nav.alt_hold_ft_dial = f.h_ind_ft;
        pilot_key('A');
        pilot_key('L');
        pilot_key('H');
        // the modes take their targets as they engage, in the next pass;
        // then the pilot turns the knobs
        frame();
        nav.asi_hold_kts_mac = kias;
        nav.hdg_hold_mag = std::round(f.psi_ind_mag[0]);
        ASSERT_EQ(nav.mode_thro, 10);
        ASSERT_EQ(nav.mode_alt_, 15);
        ASSERT_EQ(nav.mode_hdng, 11);
    }
    void away_and_back(float course, float off, float fpm, float seconds, float icpt);
    // The heading bug turned by whole degrees with its keys.
    void turn_bug(int degrees)
    {
        for (int i = 0; i < std::abs(degrees); i++) pilot_key(degrees > 0 ? ')' : '(');
    }
};

// The great-circle azimuths (true, degrees) from point 1 to point 2 and
// back, and the distance in metres, from GeographicLib's solver.
bool geodesic(double lat1, double lon1, double lat2, double lon2, double* azi1, double* azi2, double* m)
{
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "echo %.8f %.8f %.8f %.8f | /usr/bin/GeodSolve -i -p 6", lat1, lon1, lat2, lon2);
    std::FILE* g = popen(cmd, "r");
    const bool ok = g && std::fscanf(g, "%lf %lf %lf", azi1, azi2, m) == 3;
    if (g) pclose(g);
    return ok;
}

// Highland VOR (HIG), the station the pilot tunes from Hemet: read over
// the field, the needle centres on the bearing to the station the map
// gives, less the variation there; coupled to NAV on a radial from it, the
// aircraft flies that radial as the map measures it from the station, at
// the slow machine's frame period too, in the default weather. The
// variation is the flight model's at the station (east of true north
// here), and the station's declination in the navaid file agrees with it.
TEST_F(AutopilotFlight, VorRadialFlownMatchesTheMapsBearingFromTheStation)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    ASSERT_TRUE(fh_choose_aircraft(LIGHT));
    const vec_nav_struct* hig = nullptr;
    const vec_apt_struct* hmt = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == NAV_VOR && std::string(n.nav_id) == "HIG") hig = &n;
    for (const vec_apt_struct& a : vec_apt)
        if (std::string(a.apt_id) == "KHMT" && !a.rwy.empty()) hmt = &a;
    ASSERT_NE(hig, nullptr) << "the Highland VOR";
    ASSERT_NE(hmt, nullptr) << "Hemet";
    const float east = -fm_mag_var_at(hig->lat, hig->lon);  // the variation, east positive
    ASSERT_GT(east, 10.0f);
    EXPECT_NEAR(fltwrap(hig->psi_true, -180.0f, 180.0f), east, 0.1f) << "the station's declination";
    const int freq = hig->frq;
    const double st_lat = hig->lat, st_lon = hig->lon, st_ft = hig->h / 0.3048;
    auto start_at = [&](double lat, double lon, float psi_true, float kias) {
        stg.cus_lat = (float)lat;
        stg.cus_lon = (float)lon;
        stg.cus_alt = (float)(st_ft * 0.3048) + 1800.0f;
        stg.cus_psi = psi_true;
        stg.cus_v = kias * 0.5144f;
        init_flt_0(START_POSITION, 0);
        fh_hands_off();
        stg.avionics = 1;
        stg.battery = 1;
        nav.power[0] = 1;
        nav.Nfreq[0] = freq;
        nav.HSIsel = 0;
    };
    double azi1, azi2, m;

    // over Hemet: the course to the station with the needle centred
    const double f_lat = hmt->rwy[0].lat, f_lon = hmt->rwy[0].lon;
    ASSERT_TRUE(geodesic(st_lat, st_lon, f_lat, f_lon, &azi1, &azi2, &m));
    const float to_true = (float)std::fmod(azi2 + 180.0 + 360.0, 360.0);  // the aircraft to the station
    const float to_mag = fltwrap(to_true - east, 0.0f, 360.0f);
    start_at(f_lat, f_lon, to_true, 95.0f);
    for (int k = 0; k < 3; k++) fh_frame(0.02f);
    nav.OBS_mag[0] = to_mag;
    float h_read = 0.0f;
    for (int k = 0; k < 150; k++) {
        fh_frame(0.02f);
        h_read = nav.hdef_dots[0];
    }
    ASSERT_EQ(nav.nav_type[0], NAV_VOR) << "HIG received over Hemet";
    EXPECT_EQ(nav.ntf[0], 1) << "TO";
    // 2.5 dots are 5 degrees
    EXPECT_LE(std::fabs(h_read), 0.1f) << "course " << to_mag << ": the needle " << h_read << " dots off";
    std::printf("over Hemet, %.1f nm from HIG: bearing %.2f true, %.2f magnetic (variation %.2f E); "
                "needle at OBS %.2f: %.3f dots (%.2f deg)\n",
                m / 1852.0, to_true, to_mag, east, to_mag, h_read, h_read * 2.0f);

    // outbound on the radial toward Hemet, coupled, joined from 0.6 nm off
    const float radial = std::round(fltwrap((float)azi1 - east, 0.0f, 360.0f));
    for (float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE(dt);
        double lat, lon;
        {
            // 6 nm out, 6 degrees west of the radial
            char cmd[200];
            std::snprintf(cmd, sizeof cmd, "echo %.8f %.8f %.6f %.1f | /usr/bin/GeodSolve -p 6", st_lat, st_lon,
                          (double)(radial + east + 6.0f), 6.0 * 1852.0);
            std::FILE* g = popen(cmd, "r");
            double a2;
            ASSERT_TRUE(g && std::fscanf(g, "%lf %lf %lf", &lat, &lon, &a2) == 3);
            pclose(g);
        }
        start_at(lat, lon, radial + east, 95.0f);
        const flt_struct& f = flt[0];
        fh_frame(dt);
        nav.OBS_mag[0] = radial;
        nav.alt_hold_ft_dial = f.h_ind_ft;
        pilot_key('A');
        pilot_key('L');
        pilot_key('H');
        fh_frame(dt);
        nav.asi_hold_kts_mac = 95.0f;
        nav.hdg_hold_mag = std::round(f.psi_ind_mag[0]);
        pilot_key('N');
        ASSERT_EQ(nav.mode_hnav == 18 || nav.mode_hnav == 19, true) << nav.mode_hnav;
        double sum = 0.0, worst = 0.0;
        int n = 0;
        const int steps = (int)std::lround(240.0f / dt);
        for (int k = 0; k < steps; k++) {
            fh_frame(dt);
            ASSERT_EQ(fh_nan_field(), "");
            if (k * dt < 150.0f || k % (int)std::lround(2.0f / dt) != 0) continue;
            ASSERT_TRUE(geodesic(st_lat, st_lon, f.dob_lat, f.dob_lon, &azi1, &azi2, &m));
            const double off = wrap180((float)(azi1 - east - radial));
            sum += off;
            worst = std::max(worst, std::fabs(off));
            n++;
        }
        ASSERT_GT(n, 0);
        EXPECT_EQ(nav.mode_hnav, 19) << "the radial captured";
        EXPECT_EQ(nav.ntf[0], 2) << "FROM";
        EXPECT_LE(std::fabs(sum / n), 1.0) << "mean degrees off the radial";
        EXPECT_LE(worst, 1.5) << "degrees off the radial";
        std::printf("dt %.2f: radial %.0f set, flown %.2f magnetic from HIG (mean of the last 90 s, worst %.2f off), "
                    "%.1f nm out\n",
                    dt, radial, radial + sum / n, worst, m / 1852.0);
    }
    fh_fast_again();
}

// Heading hold with the bug 90 degrees right: the bank stays within the
// limit of the bank-angle knob (automatic: the bank of a 3-degree-per-second
// turn; position 2: 10 degrees), the heading settles on the bug, and through
// the turn the aircraft turns at the rate its bank and speed give a
// coordinated turn, g tan(bank) / V.
TEST_F(AutopilotFlight, HeadingHoldTurnsWithinTheBankLimitAndSettlesOnTheBug)
{
    for (int roll_mode : {0, 2}) {
        SCOPED_TRACE("bank-angle knob " + std::to_string(roll_mode));
        start(AIRLINER);
        if (HasFatalFailure()) return;
        level_off(170.0f);
        fly(20.0f);
        if (HasFatalFailure()) return;
        const flt_struct& f = flt[0];
        const float limit = roll_mode == 2 ? 10.0f
                                           : std::atan(f.V_msc / G * 3.0f * (float)M_PI / 180.0f) * 180.0f / (float)M_PI;
        nav.hdg_roll_mode = roll_mode;
        const float bug = std::fmod(nav.hdg_hold_mag + 90.0f, 360.0f);
        turn_bug(90);
        ASSERT_NEAR(nav.hdg_hold_mag, bug, 0.01f);
        float max_bank = 0.0f, max_off_late = 0.0f;
        double turn_meas = 0.0, turn_pred = 0.0;
        float psi_prev = f.psi;
        const float t0 = mnw.totl_time;
        fly(240.0f, [&] {
            max_bank = std::fmax(max_bank, std::fabs(f.phi));
            const float rate = wrap180(f.psi - psi_prev) / DT;  // deg/s
            psi_prev = f.psi;
            if (mnw.totl_time - t0 > 210.0f)
                max_off_late = std::fmax(max_off_late, std::fabs(wrap180(magnetic_heading() - bug)));
            // the turn at a steady bank
            if (std::fabs(f.phi) > 5.0f && std::fabs(f.P) < 1.0f) {
                turn_meas += rate;
                turn_pred += G * std::tan(f.phi * M_PI / 180.0) / f.V_msc * 180.0 / M_PI;
            }
        });
        if (HasFatalFailure()) return;
        EXPECT_LE(max_bank, limit + 3.0f);
        EXPECT_GT(max_bank, 5.0f) << "hardly turned";
        EXPECT_LE(max_off_late, 2.0f) << "not settled on the bug";
        ASSERT_GT(turn_pred, 0.0);
        EXPECT_NEAR(turn_meas / turn_pred, 1.0, 0.1) << "turn rate off the coordinated turn";
    }
}

// The wing leveller rolls the wings level out of a 20-degree bank within
// 15 seconds.
TEST_F(AutopilotFlight, WingLevellerRollsOutOfTwentyDegreesOfBank)
{
    for (const Flown& a : BOTH) {
        SCOPED_TRACE(a.acf);
        start(a.acf);
        if (HasFatalFailure()) return;
        level_off(a.kias);
        fly(20.0f);
        if (HasFatalFailure()) return;
        const flt_struct& f = flt[0];
        // into a 30-degree turn until the bank passes 20 degrees
        nav.hdg_roll_mode = 6;
        turn_bug(90);
        for (int i = 0; i < 50 * 60 && f.phi < 20.0f; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        ASSERT_GE(f.phi, 20.0f) << "the turn did not bank to 20 degrees";
        pilot_key('W');
        ASSERT_EQ(nav.mode_hdng, 12);
        float level_at = -1.0f;
        const float t0 = mnw.totl_time;
        fly(20.0f, [&] {
            if (level_at < 0.0f && std::fabs(f.phi) < 2.0f) level_at = mnw.totl_time - t0;
        });
        if (HasFatalFailure()) return;
        EXPECT_GE(level_at, 0.0f) << "still banked " << f.phi;
        EXPECT_LE(level_at, 15.0f);
        EXPECT_LT(std::fabs(f.phi), 2.0f) << "did not stay level";
    }
}

// Altitude hold engaged 1000 ft below the dialled altitude, no vertical
// speed selected: the climb settles at 500 ft/min, the aircraft levels off
// and holds the altitude, and the autothrottle holds the speed bug.
TEST_F(AutopilotFlight, AltitudeHoldClimbsAtFiveHundredFeetPerMinuteAndHolds)
{
    start(AIRLINER);
    if (HasFatalFailure()) return;
    level_off(170.0f);
    fly(30.0f);
    if (HasFatalFailure()) return;
    const flt_struct& f = flt[0];
    const float target = std::round(f.h_ind_ft / 100.0f) * 100.0f + 1000.0f;
    pilot_key('L');  // off
    nav.alt_hold_ft_dial = target;
    pilot_key('L');
    frame();
    // the altitude and vertical-speed knobs as the pilot leaves them
    nav.alt_hold_ft_use = target;
    nav.vvi_hold_fpm = 0.0f;
    ASSERT_EQ(nav.mode_alt_, 15);
    float vs_lo = 1e9f, vs_hi = -1e9f, off_max = 0.0f, spd_off = 0.0f;
    float reached = -1.0f;
    const float t0 = mnw.totl_time;
    fly(240.0f, [&] {
        const float t = mnw.totl_time - t0;
        const float below = target - f.h_ind_ft;
        if (t > 40.0f && below > 250.0f) {
            vs_lo = std::fmin(vs_lo, f.vvi_ind_fpm);
            vs_hi = std::fmax(vs_hi, f.vvi_ind_fpm);
        }
        if (reached < 0.0f && std::fabs(below) < 50.0f) reached = t;
        if (reached >= 0.0f && t > reached + 30.0f) {
            off_max = std::fmax(off_max, std::fabs(below));
            spd_off = std::fmax(spd_off, std::fabs(f.v_ind_kts - nav.asi_hold_kts_mac));
        }
    });
    if (HasFatalFailure()) return;
    EXPECT_GE(vs_lo, 400.0f);
    EXPECT_LE(vs_hi, 600.0f);
    ASSERT_GE(reached, 0.0f) << "never reached the altitude; " << target - f.h_ind_ft << " ft below";
    EXPECT_LT(reached, 180.0f);
    EXPECT_LE(off_max, 50.0f);
    EXPECT_LE(spd_off, 5.0f) << "the autothrottle lost the speed";
}

// Vertical-speed hold at 1000 ft/min climbs at that rate. The airliner's
// panel has a vertical-speed selector, so the rate dialled before the mode
// engages is the one it flies, not the rate of the moment.
TEST_F(AutopilotFlight, VerticalSpeedHoldClimbsAtTheSelectedRate)
{
    start(AIRLINER);
    if (HasFatalFailure()) return;
    level_off(170.0f);
    fly(30.0f);
    if (HasFatalFailure()) return;
    const flt_struct& f = flt[0];
    ASSERT_LT(std::fabs(f.vvi_ind_fpm), 500.0f) << "level before the climb";
    nav.vvi_hold_fpm = 1000.0f;
    pilot_key('V');
    frame();
    ASSERT_EQ(nav.mode_alt_, 14);
    EXPECT_EQ(nav.vvi_hold_fpm, 1000.0f) << "the dialled rate kept as the mode engages";
    fly(40.0f);
    float vs_lo = 1e9f, vs_hi = -1e9f;
    fly(60.0f, [&] {
        vs_lo = std::fmin(vs_lo, f.vvi_ind_fpm);
        vs_hi = std::fmax(vs_hi, f.vvi_ind_fpm);
    });
    if (HasFatalFailure()) return;
    EXPECT_GE(vs_lo, 900.0f);
    EXPECT_LE(vs_hi, 1100.0f);
}

// The pilot's set-up for an intercept: the aircraft turned `off` degrees
// from `course` (magnetic) and descending at `fpm` for `seconds`, then
// levelled with the vertical-speed wheel as the bug turns to the intercept
// heading `icpt` degrees off the course, and altitude hold pressed once
// level, at the altitude it has reached. (Pressed in a fast descent,
// altitude hold levels a few hundred feet below that altitude and climbs
// back to it, up through the glide path being armed for.)
void AutopilotFlight::away_and_back(float course, float off, float fpm, float seconds, float icpt)
{
    const flt_struct& f = flt[0];
    nav.hdg_roll_mode = 0;
    turn_bug((int)std::lround(wrap180(course + off - nav.hdg_hold_mag)));
    pilot_key('V');
    frame();
    nav.vvi_hold_fpm = fpm;
    fly(seconds);
    if (HasFatalFailure()) return;
    nav.vvi_hold_fpm = 0.0f;
    turn_bug((int)std::lround(wrap180(course + icpt - nav.hdg_hold_mag)));
    for (int i = 0; i < 50 * 60 && std::fabs(f.vvi_ind_fpm) > 100.0f; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_LE(std::fabs(f.vvi_ind_fpm), 100.0f) << "not level a minute after the wheel was turned back";
    nav.alt_hold_ft_dial = f.h_ind_ft;
    pilot_key('L');
    // established on the intercept heading
    for (int i = 0; i < 50 * 60 && std::fabs(wrap180(magnetic_heading() - course - icpt)) > 3.0f; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
}

// The coupled approaches flown: the light single at 95 kt with the start's
// flaps (the detent nearest half, the lower on a tie); the airliner at its reference speed with
// landing flaps. Each is held to half a dot on both needles from 1000 ft to
// 200 ft above the runway, and from the glide path's capture down to 200 ft
// to `loc_dots` on the localizer and `gs_dots` on the glide path.
// The set-up's descent takes each below the glide path before the approach
// is armed.
struct Approach {
    const char* acf;
    float kias;  // the speed bug; 0: the aircraft's reference speed
    bool landing_flaps;
    float descent_fpm, descent_s;
    float loc_dots, gs_dots;
};
const Approach APPROACHES[] = {
    // the light single captures the glide path while still turning onto the
    // localizer: its needle is held from 1000 ft only
    {LIGHT, 95.0f, false, -1000.0f, 40.0f, 2.5f, 1.0f},
    {AIRLINER, 0.0f, true, -3000.0f, 25.0f, 1.0f, 1.0f},
};

// An ILS approach at 3 degrees, armed 30 degrees off the localizer 10 nm
// out and below the glide path: the localizer captures, then the glide
// path; from 1000 ft down to 200 ft above the runway both needles stay
// within half a dot, and below 15 m the autothrottle closes the throttles.
TEST_F(AutopilotFlight, IlsApproachCapturesAndTracksBothNeedles)
{
    for (const Approach& a : APPROACHES) {
        SCOPED_TRACE(a.acf);
        start(a.acf, 0);
        if (HasFatalFailure()) return;
        const flt_struct& f = flt[0];
        if (a.landing_flaps) {
            for (int i = 0; i < 10 && f.flap_rqst < 1.0f; i++) pilot_key('v');
            ASSERT_EQ(f.flap_rqst, 1.0f) << "the flap handle did not reach its last detent";
        }
        ASSERT_STREQ(nav.nav_id[0], "ISBD") << "NAV 1 not on the runway's localizer";
        ASSERT_NEAR(nav.slope[0], 3.0f, 0.01f);
        const float kias = a.kias > 0.0f ? a.kias : std::round(veh[0].V_ref_ms / con.ktstomsc);
        level_off(kias);
        fly(10.0f);
        if (HasFatalFailure()) return;
        const float course = nav.sel_crs_mag[0];
        // off to the left of the localizer and down below the glide path
        away_and_back(course, -30.0f, a.descent_fpm, a.descent_s, 30.0f);
        if (HasFatalFailure()) return;
        ASSERT_GT(nav.hdef_dots[0], 1.0f) << "not off the localizer when armed";
        ASSERT_NEAR(wrap180(magnetic_heading() - course), 30.0f, 3.0f) << "not on the intercept heading";
        ASSERT_LT(nav.vdef_dots[0], -0.5f) << "not below the glide path when armed";
        nav.HSIsel = 0;
        pilot_key('N');
        pilot_key('D');
        ASSERT_EQ(nav.mode_hnav, 18);
        ASSERT_EQ(nav.mode_vnav, 20);
        float loc_at = -1.0f, gs_at = -1.0f, h_max = 0.0f, v_max = 0.0f, thro_15 = -1.0f, thro_low = 2.0f;
        float h_gs = 0.0f, v_gs = 0.0f;  // from the glide path's capture down to 200 ft
        int band_frames = 0;
        const float t0 = mnw.totl_time;
        float next_print = 0.0f;
        bool closing = true;
        fly(400.0f, [&] {
            if (f.y_agl_mtr < 3.0f || f.onground_any) return;
            const float t = mnw.totl_time - t0;
            if (loc_at < 0.0f && nav.mode_hnav == 19) loc_at = t;
            if (gs_at < 0.0f && nav.mode_vnav == 21) gs_at = t;
            const float agl_ft = f.y_agl_mtr * 3.28084f;
            if (gs_at >= 0.0f && agl_ft > 200.0f) {
                h_gs = std::fmax(h_gs, std::fabs(nav.hdef_dots[0]));
                v_gs = std::fmax(v_gs, std::fabs(nav.vdef_dots[0]));
            }
            if (agl_ft < 1000.0f && agl_ft > 200.0f) {
                h_max = std::fmax(h_max, std::fabs(nav.hdef_dots[0]));
                v_max = std::fmax(v_max, std::fabs(nav.vdef_dots[0]));
                band_frames++;
            }
            if (t >= next_print && agl_ft > 200.0f) {
                std::printf(
                    "  %5.0f s %5.0f ft: localizer %+5.2f dots, glide path %+5.2f dots, bank %+5.1f deg, "
                    "heading %5.1f (course %5.1f), %3.0f KIAS\n",
                    t, agl_ft, nav.hdef_dots[0], nav.vdef_dots[0], f.phi, f.psi_ind_mag[0], course,
                    f.v_ind_kts);
                next_print += 10.0f;
            }
            if (f.y_agl_mtr < 15.0f) {
                if (thro_15 < 0.0f) thro_15 = f.CONT_thro_ref[0];
                if (f.CONT_thro_ref[0] > thro_low + 1e-6f) closing = false;
                thro_low = f.CONT_thro_ref[0];
            }
        });
        if (HasFatalFailure()) return;
        std::printf(
            "  %s at %.0f KIAS: localizer captured at %.0f s, glide path at %.0f s; most deviation from the "
            "glide path's capture to 200 ft: localizer %.2f, glide path %.2f dots; 1000-200 ft: "
            "localizer %.2f, glide path %.2f dots\n",
            a.acf, kias, loc_at, gs_at, h_gs, v_gs, h_max, v_max);
        ASSERT_GE(loc_at, 0.0f) << "the localizer never captured";
        ASSERT_GE(gs_at, 0.0f) << "the glide path never captured";
        EXPECT_LT(loc_at, gs_at) << "the glide path captured before the localizer";
        ASSERT_GT(band_frames, 50 * 50) << "too little time between 1000 and 200 ft";
        EXPECT_LE(h_gs, a.loc_dots) << "localizer needle after the glide path's capture";
        EXPECT_LE(v_gs, a.gs_dots) << "glide-path needle after its capture";
        EXPECT_LE(h_max, 0.5f) << "localizer needle";
        EXPECT_LE(v_max, 0.5f) << "glide-path needle";
        ASSERT_GE(thro_15, 0.0f) << "never came down to 15 m";
        EXPECT_TRUE(closing) << "the throttles opened below 15 m";
        EXPECT_LT(thro_low, thro_15 - 0.05f) << "the throttles did not close below 15 m";
        for (int e = 1; e < veh[0].num_engines; e++) EXPECT_EQ(f.CONT_thro_ref[e], f.CONT_thro_ref[0]) << e;
    }
}

// The menu's IFR approach start, runway 06 of the first-start airport (and
// the first runway of another airport), in the weather the first start gives, at the 0.02 s frame and at a slow
// machine's 0.08 s, the panel drawn in its first frames (its flap handle
// holds the request on a detent). It begins as an approach: on the
// localizer, below the glide path, at the reference speed, level and
// trimmed, so that for the first 5 s with the column let go the pitch
// moves by a couple of degrees at most, as a released transport or light
// aircraft in trim holds its attitude (untrimmed, the nose rises past 25
// degrees), and the flaps stay where the start set them. Then the pilot
// arms the localizer and the glide path and sets the autothrottle to the
// reference speed: the localizer captures, the glide path captures when the
// aircraft meets it, and both needles stay within half a dot from 1000 ft
// down to 200 ft, as a coupled approach to the decision height must, and
// the wing keeps clear of the stall all the way.
struct IfrStart {
    const char* acf;
    float dt;         // s, the frame period
    const char* apt;  // the airport, its first runway; null: the first-start airport
    const char* loc;  // the runway's localizer
    int nfreq;        // NAV 1 as the pilot tuned it before the start; 0: as the first start left it
};
const IfrStart IFR_STARTS[] = {
    {AIRLINER, 0.02f, nullptr, "ISBD", 0},
    {AIRLINER, 0.08f, nullptr, "ISBD", 0},
    {LIGHT, 0.02f, nullptr, "ISBD", 0},
    // at the slow frame the light single's pitch servo once threw the
    // elevator from stop to stop each frame and the needles pegged
    {LIGHT, 0.08f, nullptr, "ISBD", 0},
    // the light twin: its trim search once gave up on this start and left
    // it to spiral in; later, the throttles the autothrottle opened before
    // the glide path's capture pitched it up into the stall
    {TWIN, 0.02f, nullptr, "ISBD", 0},
    {TWIN, 0.08f, nullptr, "ISBD", 0},
    // another airport of the region, west of its reference point: the
    // start once stood above the glide path there, so that flown level with
    // the approach armed the aircraft never met it; its ILS tuned by the
    // pilot before the start
    {AIRLINER, 0.02f, "KONT", "IONT", 10990},
};

TEST_F(AutopilotFlight, IfrApproachStartFliesLevelAndTheCoupledApproachReachesTheRunway)
{
    for (const IfrStart& c : IFR_STARTS) {
        SCOPED_TRACE(std::string(c.acf) + ", frame " + std::to_string(c.dt) + " s");
        ASSERT_TRUE(fh_start()) << "no window";
        fh_draw_passes(false);
        ASSERT_TRUE(fh_choose_aircraft(c.acf));
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        // in the weather the first start gives, its wind and turbulence
        // on the runway long enough for the frame period to follow the machine
        for (int i = 0; i < (int)std::lround(15.0f / c.dt); i++) fh_frame(c.dt);
        int code = -1;
        for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
            const int w = apt_lcl_to_wrl[lcl];
            if (c.apt ? w >= 0 && size_t(w) < vec_apt.size() && std::string(vec_apt[size_t(w)].apt_id) == c.apt
                      : w == msc.loc_apt_wrl)
                code = (920 + lcl) * 300;
        }
        ASSERT_GE(code, 0) << "the airport is not among the local airports";
        if (c.nfreq) nav.Nfreq[0] = c.nfreq;
        ASSERT_TRUE(fh_menu_pick(code)) << "no menu item for the IFR approach start";
        const flt_struct& f = flt[0];
        ASSERT_GT(f.y_agl_mtr, 500.0f) << "not on a long final";
        ASSERT_FALSE(f.onground_any);
        const float the0 = f.the, flaps0 = f.flap_rqst;
        float the_lo = the0, the_hi = the0;
        for (int i = 0; i < (int)std::lround(5.0f / c.dt); i++) {
            // the first frames drawn: the panel's levers act on what the
            // start set, as they do in every pass of the program
            fh_draw_passes(i < 3);
            fh_frame(c.dt);
            ASSERT_EQ(fh_nan_field(), "");
            the_lo = std::fmin(the_lo, f.the);
            the_hi = std::fmax(the_hi, f.the);
        }
        fh_draw_passes(false);
        EXPECT_FLOAT_EQ(f.flap_rqst, flaps0) << "the flap handle moved the flaps the start set";
        EXPECT_FLOAT_EQ(f.flap_rat, flaps0) << "the flaps moved on the final";
        std::printf(
            "  %s at %.2f s: pitch %.1f, %.1f ... %.1f deg in 5 s hands off, %.0f KIAS, %+.0f ft/min, "
            "localizer %+.2f, glide path %+.2f dots, trim %.2f, throttle %.2f\n",
            c.acf, c.dt, the0, the_lo, the_hi, f.v_ind_kts, f.vvi_ind_fpm, nav.hdef_dots[0],
            nav.vdef_dots[0], f.elev_trim, f.CONT_thro_ref[0]);
        EXPECT_LE(the_hi - the0, 2.0f) << "pitched up with the column let go";
        EXPECT_LE(the0 - the_lo, 2.0f) << "pitched down with the column let go";
        ASSERT_STREQ(nav.nav_id[0], c.loc) << "NAV 1 not on the runway's localizer";
        EXPECT_LT(std::fabs(nav.hdef_dots[0]), 0.25f) << "not on the localizer";
        EXPECT_LT(nav.vdef_dots[0], -0.1f) << "not below the glide path";
        const float vref_kt = veh[0].V_ref_ms / con.ktstomsc;
        // the start flies the reference speed as the indicator reads it
        EXPECT_NEAR(f.v_ind_kts, vref_kt, 0.03f * vref_kt) << "not at the reference speed";
        EXPECT_LT(std::fabs(f.vvi_ind_fpm), 300.0f) << "not level";

        // the coupled approach in still air: what its needles show is the
        // autopilot's tracking, not the gusts it meets
        fh_calm_air();
        // armed as the autopilot panel's buttons arm it: navigation, glide
        // path, speed
        otto_key_command(18);
        otto_key_command(20);
        otto_key_command(10);
        fh_frame(c.dt);
        nav.asi_hold_kts_mac = std::round(vref_kt);
        // on the localizer already, it captures at once
        ASSERT_TRUE(nav.mode_hnav == 18 || nav.mode_hnav == 19) << nav.mode_hnav;
        ASSERT_EQ(nav.mode_vnav, 20) << "the glide path captured before the aircraft met it";
        ASSERT_EQ(nav.mode_thro, 10);
        float loc_at = -1.0f, gs_at = -1.0f, gs_dots_at = 0.0f, h_max = 0.0f, v_max = 0.0f;
        // a pitch servo thrown from stop to stop each frame rocks the
        // attitude by most of a degree a frame while the needle still reads
        // about centred for a while
        float the_prev = f.the, the_rate_max = 0.0f;
        // the throttles the autothrottle moves pitch the aircraft as well,
        // and nothing holds its pitch before the glide path's capture
        const float alpha0 = f.alpha;
        float kias_min = f.v_ind_kts, alpha_max = alpha0;
        int band_frames = 0;
        const float t0 = mnw.totl_time;
        float next_print = 0.0f;
        for (int i = 0; i < (int)std::lround(900.0f / c.dt) && f.y_agl_mtr * 3.28084f > 150.0f; i++) {
            fh_frame(c.dt);
            ASSERT_EQ(fh_nan_field(), "");
            ASSERT_FALSE(f.onground_any) << "on the ground before 150 ft";
            const float t = mnw.totl_time - t0;
            if (loc_at < 0.0f && nav.mode_hnav == 19) loc_at = t;
            if (gs_at < 0.0f && nav.mode_vnav == 21) {
                gs_at = t;
                gs_dots_at = nav.vdef_dots[0];
            }
            const float agl_ft = f.y_agl_mtr * 3.28084f;
            if (agl_ft < 1000.0f && agl_ft > 200.0f) {
                h_max = std::fmax(h_max, std::fabs(nav.hdef_dots[0]));
                v_max = std::fmax(v_max, std::fabs(nav.vdef_dots[0]));
                the_rate_max = std::fmax(the_rate_max, std::fabs(f.the - the_prev) / c.dt);
                band_frames++;
            }
            the_prev = f.the;
            kias_min = std::fmin(kias_min, f.v_ind_kts);
            alpha_max = std::fmax(alpha_max, f.alpha);
            if (t >= next_print) {
                std::printf(
                    "  %5.0f s %5.0f ft: localizer %+5.2f, glide path %+5.2f dots, pitch %+5.1f, %3.0f KIAS, "
                    "%+5.0f ft/min, throttle %.2f, trim %+.2f, bar %+.1f, elevator %+.2f\n",
                    t, agl_ft, nav.hdef_dots[0], nav.vdef_dots[0], f.the, f.v_ind_kts, f.vvi_ind_fpm,
                    f.CONT_thro_ref[0], f.elev_trim, nav.fd_ptch, f.FC_ptch);
                next_print += 20.0f;
            }
        }
        std::printf(
            "  localizer captured at %.0f s, glide path at %.0f s (%+.2f dots); 1000-200 ft: localizer %.2f, "
            "glide path %.2f dots, pitch rate up to %.1f deg/s; %.0f KIAS at the slowest, "
            "angle of attack %.1f deg, up to %.1f\n",
            loc_at, gs_at, gs_dots_at, h_max, v_max, the_rate_max, kias_min, alpha0, alpha_max);
        ASSERT_GE(loc_at, 0.0f) << "the localizer never captured";
        ASSERT_GE(gs_at, 0.0f) << "the glide path never captured";
        EXPECT_LT(std::fabs(gs_dots_at), 0.1f) << "captured away from the glide path";
        ASSERT_GT(band_frames * c.dt, 30.0f) << "too little time between 1000 and 200 ft";
        EXPECT_LE(h_max, 0.5f) << "localizer needle";
        EXPECT_LE(v_max, 0.5f) << "glide-path needle";
        // in still air on the glide path the attitude moves smoothly
        EXPECT_LT(the_rate_max, 3.0f) << "the pitch servo rocks the attitude frame by frame";
        // clear of the stall all the way: the angle of attack rises by a few
        // degrees at most
        EXPECT_LT(alpha_max - alpha0, 5.0f) << "slowed toward the stall on the approach";
        fh_fast_again();
    }
}

// The localizer's back course, flown toward the opposite runway end with
// the back-course switch on: the autopilot turns onto the centre line from
// the side the reversed needle shows and holds it.
TEST_F(AutopilotFlight, BackCourseTracksWithTheReversedSense)
{
    start(LIGHT, 1);
    if (HasFatalFailure()) return;
    // the radio tuned to the runway's localizer, its course on the selector
    nav.Nfreq[0] = 11170;
    fly(1.0f);
    if (HasFatalFailure()) return;
    ASSERT_STREQ(nav.nav_id[0], "ISBD");
    level_off(95.0f);
    fly(10.0f);
    if (HasFatalFailure()) return;
    const float front = nav.sel_crs_mag[0];
    const float inbound = std::fmod(front + 180.0f, 360.0f);
    ASSERT_LT(std::fabs(wrap180(magnetic_heading() - inbound)), 10.0f) << "not flying the back course inbound";
    away_and_back(inbound, 30.0f, 0.0f, 45.0f, -30.0f);
    if (HasFatalFailure()) return;
    // right of the inbound back course is left of the front course
    ASSERT_GT(nav.hdef_dots[0], 1.0f);
    nav.loc_is_back = 1;
    pilot_key('N');
    float h_late = 0.0f;
    const float t0 = mnw.totl_time;
    fly(180.0f, [&] {
        const float t = mnw.totl_time - t0;
        if (t > 150.0f) h_late = std::fmax(h_late, std::fabs(nav.hdef_dots[0]));
    });
    if (HasFatalFailure()) return;
    EXPECT_EQ(nav.mode_hnav, 19);
    EXPECT_LE(h_late, 0.5f);
    EXPECT_LT(std::fabs(wrap180(magnetic_heading() - inbound)), 10.0f);
}

// A GPS leg to a distant airport, joined from a mile and more off it: two
// minutes after the navigation mode is armed the cross-track error is under
// a tenth of a mile.
TEST_F(AutopilotFlight, GpsLegHoldsTheCrossTrackUnderATenthOfAMile)
{
    start(AIRLINER);
    if (HasFatalFailure()) return;
    level_off(170.0f);
    fly(5.0f);
    if (HasFatalFailure()) return;
    int dest = -1;
    for (size_t k = 0; k < vec_apt.size(); k++)
        if (std::string(vec_apt[k].apt_id) == "KDAG") dest = (int)k;
    ASSERT_GE(dest, 0);
    nav.gps_type = 1;
    nav.gps_use_index = dest;
    fly(1.0f);
    if (HasFatalFailure()) return;
    const float leg = nav.sel_crs_mag[4];
    away_and_back(leg, 30.0f, 0.0f, 45.0f, -30.0f);
    if (HasFatalFailure()) return;
    ASSERT_GT(std::fabs(nav.hdef_dots[4]) / 4.0f, 0.5f) << "not off the leg when armed";
    nav.HSIsel = 2;
    pilot_key('N');
    fly(120.0f);
    if (HasFatalFailure()) return;
    EXPECT_EQ(nav.mode_hnav, 19);
    float xtk_max = 0.0f;
    fly(30.0f, [&] { xtk_max = std::fmax(xtk_max, std::fabs(nav.hdef_dots[4]) / 4.0f); });
    if (HasFatalFailure()) return;
    EXPECT_LT(xtk_max, 0.1f) << "nm off the leg";
}

}  // namespace
