// The first flight, end to end: the simulator started as a user starts it,
// on the bundled data, flown with its keys and a stick. The bands the aircraft
// must fly within come from its own figures and textbook formulas, wide on
// purpose: they catch a factor, a sign or a unit, not a few percent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_class_checks.h"
#include "tests/e2e/flight_harness.h"
#include "tests/support/aircraft_figures.h"
#include "world/world.h"

namespace first_flight_test {

namespace {

constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr unsigned VK_B = 0x42;             // the brakes on and off
constexpr unsigned VK_F1 = HOST_VK_F1;      // all throttles down a step
constexpr unsigned VK_U = 0x55;             // elevator trim nose up
constexpr unsigned VK_D = 0x44;             // elevator trim nose down
constexpr unsigned VK_V = 0x56;             // flaps down a notch
constexpr float KT = 0.514444f;             // m/s per knot
constexpr float G = 9.80665f;
constexpr float RHO0 = 1.225f;

// One frame with the checks every frame gets.
void frame()
{
    fh_frame();
    const std::string bad = fh_nan_field();
    ASSERT_EQ(bad, "") << "at " << mnw.totl_time << " s";
    ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// ---------------------------------------------------------------------------
// The pilot
// ---------------------------------------------------------------------------
// The pilot's hands are on a joystick (the harness's software stick), read
// by the program's joystick reader into the axis values the control step
// copies into the yoke; the throttles move with their keys. The yoke, the
// control law that turns it into surface commands and the surfaces are the
// program's own.
constexpr int AXIS_PITCH = 1, AXIS_ROLL = 2;

void stick(int axis, float v) { fh_axis(axis, v); }

float clampf(float v, float lo, float hi) { return std::fmin(std::fmax(v, lo), hi); }

float alt_ft(const flt_struct& f) { return (float)(f.dob_ele / 0.3048); }

// A proportional pilot: holds a pitch attitude and a bank with the stick,
// damped on the rates; a slow integral stands for the pull or push a pilot
// keeps against an untrimmed aircraft. The outer loops below set the
// attitude from the altitude or the speed wanted.
struct Pilot {
    bool pitch_on = false, roll_on = false;
    float the_cmd = 0.0f, phi_cmd = 0.0f;
    float pitch_i = 0.0f;
    float pitch_limit = 1.0f;  // the largest stick deflection used in pitch
    float roll_gain = 0.03f;   // wheel per degree of bank error (and per degree a second of roll rate)

    void fly(float dt)
    {
        const flt_struct& f = flt[0];
        if (pitch_on) {
            const float e = the_cmd - f.the;
            pitch_i = clampf(pitch_i + 0.02f * e * dt, -0.5f, 0.5f);
            stick(AXIS_PITCH, clampf(0.08f * e - 0.2f * f.Q + pitch_i, -pitch_limit, pitch_limit));
        }
        if (roll_on) {
            const float e = clampf(phi_cmd - f.phi, -20.0f, 20.0f);
            stick(AXIS_ROLL, clampf(roll_gain * (e - f.P), -1.0f, 1.0f));
        }
    }

    // The outer loops: a pitch around a slowly learnt base attitude, from
    // the climb rate wanted or the speed wanted. The base starts from the
    // present attitude when a loop takes over.
    int outer = 0;  // 1 climb rate, 2 speed
    float the_base = 0.0f;
    void take_over(int loop)
    {
        if (outer != loop) the_base = flt[0].the;
        outer = loop;
        pitch_on = true;
    }

    // Climb rate vs_fpm held with the pitch.
    void hold_climb_rate(float vs_fpm, float dt)
    {
        take_over(1);
        const float e = vs_fpm - flt[0].Vh_fpm;
        the_base = clampf(the_base + 0.0005f * e * dt, -10.0f, 20.0f);
        the_cmd = clampf(the_base + 0.004f * e, -15.0f, 25.0f);
    }

    // Altitude alt (ft) held through the climb rate.
    void hold_altitude(float alt, float dt = 0.02f)
    {
        hold_climb_rate(clampf(3.0f * (alt - alt_ft(flt[0])), -1500.0f, 1500.0f), dt);
    }

    // Equivalent airspeed kt held with the pitch: too fast, nose up.
    void hold_speed(float kt, float dt)
    {
        take_over(2);
        const float e = flt[0].AV_sig_kts - kt;
        the_base = clampf(the_base + 0.03f * e * dt, -10.0f, 20.0f);
        the_cmd = clampf(the_base + 0.3f * e, -15.0f, 25.0f);
    }
};

// ---------------------------------------------------------------------------
// Textbook figures of the aircraft from its own file
// ---------------------------------------------------------------------------
struct Figures {
    float m, W, S, span, AR, T0, vs, clmax;
};

// The wing's span from its two outermost wing tips (parts 8-15), m.
float wing_span(const veh_struct& v)
{
    float span = 0.0f;
    for (int part = 8; part <= 15; part++)
        if (v.part_eq[part]) {
            const float tip = std::fabs(get_el_base_loc(0, part, (float)v.els[part], 'X'));
            span = std::fmax(span, 2.0f * tip);
        }
    return span;
}

Figures figures()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    Figures k{};
    k.m = f.m_total;
    k.W = k.m * G;
    k.S = acf_wing_area(v);
    k.span = wing_span(v);
    k.AR = k.span * k.span / k.S;
    k.T0 = (float)v.num_engines * v.thrust_max;
    k.vs = v.Vs_kts * KT * std::sqrt(k.m / v.m_max);  // equivalent airspeed
    k.clmax = 2.0f * k.W / (RHO0 * k.S * k.vs * k.vs);
    return k;
}

// Textbook drag polar of a clean jet transport: zero-lift drag from the
// usual 0.018 of wing area, Oswald factor 0.8.
constexpr float CD0 = 0.018f, OSWALD = 0.8f;

float drag(const Figures& k, float rho, float V, float W)
{
    const float q = 0.5f * rho * V * V;
    const float cl = W / (q * k.S);
    return q * k.S * (CD0 + cl * cl / ((float)M_PI * OSWALD * k.AR));
}

// A first start in calm air (as the weather screen sets it), settled for
// two seconds.
class FirstFlight : public ::testing::Test {
protected:
    void TearDown() override { fh_hands_off(); }
    void SetUp() override
    {
        fh_hands_off();
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        // the checks read the flight, never a picture: the passes leave their
        // drawing out (the surface under the wheels is still found)
        fh_draw_passes(false);
        fh_calm_air();
        for (int i = 0; i < 100; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
    }
};

// The airliner stands on the runway of the first-start airport, on its
// wheels, at rest, brakes set; the ground under it lies at the airport's
// elevation.
TEST_F(FirstFlight, StartsOnTheRunwayAtRest)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    EXPECT_NE(std::string(v.path).find("United-Air.acf"), std::string::npos) << v.path;
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_LT(msc.loc_apt_wrl, (int)vec_apt.size());
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    EXPECT_STREQ(apt.apt_id, "KSBD");

    EXPECT_LT(f.V_msc, 0.5f) << "not at rest";
    EXPECT_EQ(f.onground_all, 1);
    EXPECT_LT(std::fabs(f.y_agl_mtr), 1.5f) << "wheels not on the ground";
    EXPECT_LT(std::fabs(f.phi), 2.0f);
    EXPECT_LT(std::fabs(f.the), 3.0f);
    EXPECT_EQ(f.gear_handle, 1);
    EXPECT_GT(f.parkbrake, 0.5f);
    // local heights drop away from the region's origin with the Earth's
    // curve: the ground's own elevation is the aircraft's less its height
    // over the ground
    const double ground_ele = f.dob_ele - (f.dob_y - f.terrain_y_cg);
    EXPECT_NEAR(ground_ele, apt.h, 1.0) << "the ground under the wheels is not at the airport's elevation";
    // the wheels roll on the runway's own surface, not on rough ground
    ASSERT_GE(env.rwy_wrl_over, 0) << "no runway under the aircraft";
    ASSERT_LT(env.rwy_wrl_over, (int)apt.rwy.size());
    EXPECT_EQ(env.rwy_wrl_over, msc.lcl_rwy_ram);
    EXPECT_EQ(env.surf_tex, apt.rwy[env.rwy_wrl_over].surf_tex);
    EXPECT_EQ(env.over_obs, 1);
}

// One frame with the pilot's hands on the controls.
void fly_frame(Pilot& p)
{
    p.fly(0.02f);
    frame();
}

// What the take-off run showed.
struct TakeOff {
    float v_lof = -1.0f;     // true airspeed at lift-off, m/s
    double roll = 0.0;       // ground roll, m
    float max_drift = 0.0f;  // largest distance off the centre line on the ground, m
    float v_at_15 = -1.0f, v_at_25 = -1.0f;
};

// Full throttle, brakes off, no input until the rotation speed (1.1 times
// the stall speed); then the pilot raises the nose at 2.5 degrees a second
// to 10 degrees, and lifts off when the wing carries the aircraft. Ends 3 m
// above the runway, or after 150 s without lift-off.
TakeOff take_off(Pilot& p)
{
    TakeOff r;
    flt_struct& f = flt[0];
    const Figures k = figures();
    const float vr = 1.1f * k.vs;
    const double x0 = f.dob_x, z0 = f.dob_z;
    const float psi0 = f.psi * (float)M_PI / 180.0f;
    // along and across the starting heading (0 = toward -z, 90 = toward +x)
    auto along = [&] { return (f.dob_x - x0) * std::sin(psi0) - (f.dob_z - z0) * std::cos(psi0); };
    auto across = [&] { return (f.dob_x - x0) * std::cos(psi0) + (f.dob_z - z0) * std::sin(psi0); };
    const float agl0 = f.y_agl_mtr;

    for (int i = 0; i < 20; i++) fh_key(VK_F2);
    fh_key(VK_B);
    const float t0 = mnw.totl_time;
    bool rotating = false;
    for (int i = 0; i < 50 * 150 && r.v_lof < 0.0f; i++) {
        const float t = mnw.totl_time - t0;
        if (!rotating && f.AV_msc >= vr) {
            rotating = true;
            p.the_cmd = f.the;
            p.pitch_on = true;
        }
        if (rotating) p.the_cmd = std::fmin(p.the_cmd + 2.5f * 0.02f, 10.0f);
        fly_frame(p);
        if (::testing::Test::HasFatalFailure()) return r;
        if (r.v_at_15 < 0.0f && t >= 15.0f) r.v_at_15 = f.V_msc;
        if (r.v_at_25 < 0.0f && t >= 25.0f) r.v_at_25 = f.V_msc;
        if (f.y_agl_mtr > agl0 + 3.0f) {
            r.v_lof = f.AV_msc;
            r.roll = along();
        } else {
            r.max_drift = std::fmax(r.max_drift, (float)std::fabs(across()));
        }
    }
    return r;
}

// Off the runway and up to alt_agl feet above it at 250 kt, gear and flaps
// up, wings level; then levelled there for 20 s.
void get_airborne(Pilot& p, float alt_agl)
{
    flt_struct& f = flt[0];
    const TakeOff r = take_off(p);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_GT(r.v_lof, 0.0f) << "no lift-off";
    const float alt = alt_ft(f) + alt_agl;
    p.roll_on = true;
    p.phi_cmd = 0.0f;
    for (int i = 0; i < 50 * 300 && alt_ft(f) < alt - 200.0f; i++) {
        // the gear key needs Shift, which the host reads from the keyboard
        // itself: the handle is moved as that key moves it
        if (f.y_agl_mtr > 30.0f) f.gear_handle = 0;
        // the take-off attitude until clear of the ground, then the speed
        if (f.y_agl_mtr < 150.0f)
            p.the_cmd = 10.0f;
        else
            p.hold_speed(250.0f, 0.02f);
        fly_frame(p);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_GE(alt_ft(f), alt - 200.0f) << "did not climb to " << alt << " ft in 300 s";
    for (int i = 0; i < 50 * 20; i++) {
        p.hold_altitude(alt);
        fly_frame(p);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Full throttle and the brakes off: the airliner runs down the centre line,
// accelerating as its thrust and mass say; a pull at its rotation speed that
// raises the nose at 2.5 degrees a second lifts it off above its stall
// speed after the ground roll the textbook gives, 1.44 W^2 / (g rho S CLmax T).
TEST_F(FirstFlight, FullThrottleTakesOffAlongTheCentreLine)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const Figures k = figures();
    const float roll_est = 1.44f * k.W * k.W / (G * RHO0 * k.S * k.clmax * k.T0);
    ASSERT_GT(k.T0, 0.0f);
    ASSERT_GT(k.S, 0.0f);

    Pilot p;
    const TakeOff r = take_off(p);
    if (HasFatalFailure()) return;
    EXPECT_NEAR(f.CONT_thro_ref[0], v.throt_max_FWD, 1e-3f);
    ASSERT_GT(r.v_lof, 0.0f) << "no lift-off in 150 s; speed " << f.AV_msc / KT << " kt, vr "
                             << 1.1f * k.vs / KT << " kt";
    EXPECT_LT(r.max_drift, 5.0f) << "drifted off the centre line";
    const float accel = (r.v_at_25 - r.v_at_15) / 10.0f;
    EXPECT_GT(accel, 0.3f * k.T0 / k.m) << "acceleration " << accel << " of T/m " << k.T0 / k.m;
    EXPECT_LT(accel, 1.1f * k.T0 / k.m) << "acceleration " << accel << " of T/m " << k.T0 / k.m;
    EXPECT_GT(r.v_lof, 1.0f * k.vs) << "lift-off " << r.v_lof / KT << " kt, stall " << k.vs / KT << " kt";
    EXPECT_LT(r.v_lof, 1.5f * k.vs) << "lift-off " << r.v_lof / KT << " kt, stall " << k.vs / KT << " kt";
    EXPECT_GT(r.roll, 0.5 * roll_est) << "ground roll " << r.roll << " m of " << roll_est;
    EXPECT_LT(r.roll, 2.0 * roll_est) << "ground roll " << r.roll << " m of " << roll_est;
}

// The first half minute of the same roll: straight down the centre line,
// accelerating as thrust over mass gives, less drag and rolling friction.
TEST_F(FirstFlight, FullThrottleRunsDownTheCentreLine)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const float m = f.m_total;
    const float T = (float)v.num_engines * v.thrust_max;
    const double x0 = f.dob_x, z0 = f.dob_z;
    const float psi0 = f.psi * (float)M_PI / 180.0f;
    auto along = [&] { return (f.dob_x - x0) * std::sin(psi0) - (f.dob_z - z0) * std::cos(psi0); };
    auto across = [&] { return (f.dob_x - x0) * std::cos(psi0) + (f.dob_z - z0) * std::sin(psi0); };

    for (int i = 0; i < 20; i++) fh_key(VK_F2);
    fh_key(VK_B);
    float max_drift = 0.0f, v_at_15 = -1.0f;
    for (int i = 0; i < 50 * 25; i++) {
        frame();
        if (HasFatalFailure()) return;
        if (i == 50 * 15) v_at_15 = f.V_msc;
        max_drift = std::fmax(max_drift, (float)std::fabs(across()));
    }
    const float accel = (f.V_msc - v_at_15) / 10.0f;
    EXPECT_GT(along(), 100.0) << "did not roll forward";
    EXPECT_LT(max_drift, 5.0f) << "drifted off the centre line";
    EXPECT_GT(accel, 0.3f * T / m) << "acceleration " << accel << " of T/m " << T / m;
    EXPECT_LT(accel, 1.1f * T / m) << "acceleration " << accel << " of T/m " << T / m;
    EXPECT_LT(std::fabs(f.the), 3.0f);
    EXPECT_EQ(f.CONT_prop_mode[0], 1) << "the engines went into reverse";
}

}  // namespace

namespace {

// The throttle keys pressed toward lever position want, a step a frame.
void throttle_to(float want)
{
    const float now = flt[0].CONT_thro_ref[0];
    if (want > now + 0.03f) fh_key(VK_F2);
    if (want < now - 0.03f) fh_key(VK_F1);
}

// Repeats fn (which sets the pilot's targets) and a flying frame for the
// given seconds; stops early on a fatal failure.
template <class Fn>
void fly_for(Pilot& p, float seconds, Fn fn)
{
    for (int i = 0; i < (int)(seconds * 50.0f); i++) {
        fn(i);
        fly_frame(p);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The textbook speed of best rate of climb of a jet (thrust T, weight W,
// density rho), and the excess-power rate of climb at speed V, m/s.
float best_climb_speed(const Figures& k, float T, float W, float rho)
{
    const float tw = T / W, ws = W / k.S;
    const float ld_max = 0.5f * std::sqrt((float)M_PI * OSWALD * k.AR / CD0);
    return std::sqrt(ws / (3.0f * rho * CD0) * tw * (1.0f + std::sqrt(1.0f + 3.0f / (ld_max * ld_max * tw * tw))));
}

// Density at the aircraft's height in the standard atmosphere, kg/m^3.
float rho_at(float alt_m) { return RHO0 * std::pow(1.0f - 2.25577e-5f * alt_m, 4.2559f); }

// Full throttle after take-off at the speed of best climb the textbook gives
// for the aircraft's wing, mass and thrust: the rate of climb is what its
// excess power gives, (T - D) V / W, with the thrust lapsing with density.
TEST_F(FirstFlight, ClimbsAtBestClimbSpeedAsItsExcessPowerSays)
{
    flt_struct& f = flt[0];
    Pilot p;
    get_airborne(p, 3000.0f);
    if (HasFatalFailure()) return;
    const Figures k = figures();
    const float rho = rho_at((float)f.dob_ele);
    const float sigma = rho / RHO0;
    const float T = k.T0 * std::pow(sigma, 0.7f);
    const float W = f.m_total * G;
    const float vy_eas = best_climb_speed(k, T, W, rho) * std::sqrt(sigma);
    const float vy_kt = std::fmin(vy_eas / KT, 0.95f * veh[0].Vno_kts);

    // settle on the speed, then measure over 30 s
    fly_for(p, 40.0f, [&](int) { p.hold_speed(vy_kt, 0.02f); });
    if (HasFatalFailure()) return;
    const double alt0 = f.dob_ele;
    float v_sum = 0.0f, rho_sum = 0.0f;
    int n = 0;
    fly_for(p, 30.0f, [&](int) {
        p.hold_speed(vy_kt, 0.02f);
        v_sum += f.AV_msc;
        rho_sum += rho_at((float)f.dob_ele);
        n++;
    });
    if (HasFatalFailure()) return;
    const float roc = (float)(f.dob_ele - alt0) / 30.0f;
    const float V = v_sum / (float)n, r = rho_sum / (float)n;
    const float Tc = k.T0 * std::pow(r / RHO0, 0.7f);
    const float expected = (Tc - drag(k, r, V, W)) * V / W;
    EXPECT_NEAR(f.AV_sig_kts, vy_kt, 15.0f) << "did not hold the climb speed";
    EXPECT_GT(roc, 0.0f);
    EXPECT_GT(roc, 0.5f * expected) << "climbs " << roc * 196.85f << " fpm at " << V / KT << " kt, excess power gives "
                                    << expected * 196.85f << " fpm";
    EXPECT_LT(roc, 1.5f * expected) << "climbs " << roc * 196.85f << " fpm at " << V / KT << " kt, excess power gives "
                                    << expected * 196.85f << " fpm";
}

// Throttled back to the cruise power that holds 250 kt and trimmed with the
// trim keys until the stick is free: for a minute of level flight the
// altitude stays within 100 ft and the speed with the power, the stick near
// the middle.
TEST_F(FirstFlight, TrimmedAtCruisePowerHoldsItsAltitude)
{
    // off runway 24, west over the basin: north-east of the field the
    // mountains stand above the cruise altitude
    ASSERT_TRUE(fh_start_airport(START_RUNWAY, 1));
    for (int i = 0; i < 100; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    flt_struct& f = flt[0];
    Pilot p;
    get_airborne(p, 5000.0f);
    if (HasFatalFailure()) return;
    const float alt = alt_ft(f);
    // hold the altitude, bring the power back to what holds 250 kt, and
    // trim the pull or push away: a trim key press a frame while the stick
    // is off the middle
    float thr_base = 0.7f;
    fly_for(p, 150.0f, [&](int) {
        p.hold_altitude(alt);
        const float e = 250.0f - f.AV_sig_kts;
        thr_base = clampf(thr_base + 0.002f * e * 0.02f, 0.0f, 1.0f);
        throttle_to(clampf(thr_base + 0.02f * e, 0.0f, 1.0f));
        if (mnw.YK_ptch > 0.01f) fh_key(VK_U);
        if (mnw.YK_ptch < -0.01f) fh_key(VK_D);
    });
    if (HasFatalFailure()) return;
    EXPECT_NE(f.elev_trim, 0.0f) << "the trim keys did not move the trim";
    // a minute of level flight with power and trim left alone: the stick
    // stays near the middle, the speed where the power set it
    float worst = 0.0f, stick_sum = 0.0f, v_worst = 0.0f;
    int n = 0;
    fly_for(p, 60.0f, [&](int) {
        p.hold_altitude(alt);
        worst = std::fmax(worst, std::fabs(alt_ft(f) - alt));
        v_worst = std::fmax(v_worst, std::fabs(f.AV_sig_kts - 250.0f));
        stick_sum += std::fabs(mnw.YK_ptch);
        n++;
    });
    if (HasFatalFailure()) return;
    EXPECT_LT(worst, 100.0f) << "altitude wandered " << worst << " ft";
    EXPECT_LT(v_worst, 15.0f) << "the cruise power did not hold the speed";
    EXPECT_LT(stick_sum / (float)n, 0.05f) << "the stick was not free after trimming";

    // Banked 10 degrees, then the wheel let go, centred, the altitude held
    // on the column: the spiral mode lets the bank settle or grow slowly,
    // its time to double no shorter than the 20 s the military
    // flying-qualities standard asks of a transport in cruise (Level 1).
    p.roll_on = true;
    p.phi_cmd = 10.0f;
    fly_for(p, 15.0f, [&](int) { p.hold_altitude(alt); });
    if (HasFatalFailure()) return;
    p.roll_on = false;
    stick(AXIS_ROLL, 0.0f);
    float bank[3] = {};
    fly_for(p, 60.0f, [&](int i) {
        p.hold_altitude(alt);
        if ((i + 1) % int(20.0f / 0.02f) == 0 && (i + 1) / int(20.0f / 0.02f) <= 3)
            bank[(i + 1) / int(20.0f / 0.02f) - 1] = f.phi;
    });
    if (HasFatalFailure()) return;
    fh_expect_spiral_within_class(bank, f.AV_sig_kts);
}

// A 30 degree bank held at constant altitude turns at g tan(phi) / V.
TEST_F(FirstFlight, BankedTurnRateIsGTanPhiOverV)
{
    flt_struct& f = flt[0];
    Pilot p;
    get_airborne(p, 5000.0f);
    if (HasFatalFailure()) return;
    const float alt = alt_ft(f);
    p.phi_cmd = 30.0f;
    fly_for(p, 20.0f, [&](int) { p.hold_altitude(alt); });
    if (HasFatalFailure()) return;
    float turned = 0.0f, last_psi = f.psi, phi_sum = 0.0f, v_sum = 0.0f, worst_alt = 0.0f;
    int n = 0;
    fly_for(p, 30.0f, [&](int) {
        p.hold_altitude(alt);
        float d = f.psi - last_psi;
        if (d > 180.0f) d -= 360.0f;
        if (d < -180.0f) d += 360.0f;
        turned += d;
        last_psi = f.psi;
        phi_sum += f.phi;
        v_sum += f.AV_msc;
        worst_alt = std::fmax(worst_alt, std::fabs(alt_ft(f) - alt));
        n++;
    });
    if (HasFatalFailure()) return;
    const float rate = turned / 30.0f * (float)M_PI / 180.0f;
    const float phi = phi_sum / (float)n * (float)M_PI / 180.0f;
    const float V = v_sum / (float)n;
    const float expected = G * std::tan(phi) / V;
    EXPECT_NEAR(phi * 180.0f / (float)M_PI, 30.0f, 3.0f) << "bank not held";
    EXPECT_LT(worst_alt, 200.0f) << "altitude not held in the turn";
    EXPECT_NEAR(rate, expected, 0.1f * expected)
        << "turns at " << rate * 180.0f / M_PI << " deg/s, g tan(phi)/V gives " << expected * 180.0f / M_PI;
}

// How far past its stall angle the main wing's worst element is, degrees
// (negative: all elements below it).
float wing_past_stall()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    float worst = -90.0f;
    for (int part = 8; part <= 15; part++)
        if (v.part_eq[part])
            for (int el = 0; el < v.els[part]; el++)
                worst = std::fmax(worst, f.alpha_el[part][el][0] - v.alpha_max[part]);
    return worst;
}

// In the landing configuration at its approach speed, full wheel rolls the
// airliner to 30 degrees of bank in the time the handling-quality figures
// give a large transport (2.5 to 3.5 s, at 7 to 15 degrees a second); the
// bands are twice as wide. Held at 30 degrees the turn needs next to no
// wheel; rolled out, the wings come level and stay level with the wheel
// centred.
TEST_F(FirstFlight, FullWheelRollsThirtyDegreesAndTheWingsLevelAgain)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
    frame();
    if (HasFatalFailure()) return;
    ASSERT_GT(f.y_agl_mtr, 300.0f) << "not on a long final";
    f.gear_handle = 1;  // the gear key needs Shift (see get_airborne)
    for (int i = 0; i < v.flap_detents; i++) fh_key(VK_V);
    // the approach speed, 1.3 times the landing stall speed at the present mass
    const float vref = 1.3f * v.Vso_kts * std::sqrt(f.m_total / v.m_max);
    const float alt = alt_ft(f);
    Pilot p;
    p.roll_on = true;
    float thr_base = 0.5f;
    // the altitude with the stick, the approach speed with the throttles
    auto hold = [&](int) {
        p.hold_altitude(alt);
        const float e = vref - f.AV_sig_kts;
        thr_base = clampf(thr_base + 0.01f * e * 0.02f, 0.0f, 1.0f);
        throttle_to(clampf(thr_base + 0.05f * e, 0.0f, 1.0f));
    };
    fly_for(p, 60.0f, hold);
    if (HasFatalFailure()) return;
    ASSERT_NEAR(f.AV_sig_kts, vref, 10.0f) << "not settled at the approach speed";
    ASSERT_LT(std::fabs(f.phi), 2.0f);

    // full wheel to the right until 30 degrees
    p.roll_on = false;
    stick(AXIS_ROLL, 1.0f);
    const float t0 = mnw.totl_time;
    float t30 = -1.0f, p_max = 0.0f;
    for (int i = 0; i < 50 * 10 && t30 < 0.0f; i++) {
        hold(i);
        fly_frame(p);
        if (HasFatalFailure()) return;
        p_max = std::fmax(p_max, f.P);
        if (f.phi >= 30.0f) t30 = mnw.totl_time - t0;
    }
    ASSERT_GT(t30, 0.0f) << "full wheel did not roll to 30 degrees in 10 s; bank " << f.phi;
    EXPECT_GT(t30, 1.25f) << "rolled to 30 degrees in " << t30 << " s";
    EXPECT_LT(t30, 7.0f) << "rolled to 30 degrees in " << t30 << " s";
    EXPECT_GT(p_max, 3.5f) << "rolled at " << p_max << " deg/s at most";
    EXPECT_LT(p_max, 30.0f) << "rolled at " << p_max << " deg/s at most";

    // the turn held at 30 degrees: once steady, the wheel stays near the middle
    p.roll_on = true;
    p.phi_cmd = 30.0f;
    fly_for(p, 15.0f, hold);
    if (HasFatalFailure()) return;
    float wheel_sum = 0.0f, phi_sum = 0.0f;
    int n = 0;
    fly_for(p, 10.0f, [&](int i) {
        hold(i);
        wheel_sum += mnw.axis[AXIS_ROLL];
        phi_sum += f.phi;
        n++;
    });
    if (HasFatalFailure()) return;
    EXPECT_NEAR(phi_sum / (float)n, 30.0f, 3.0f) << "bank not held";
    EXPECT_LT(std::fabs(wheel_sum / (float)n), 0.1f) << "the steady turn needs " << wheel_sum / (float)n << " of wheel";

    // rolled out with a firm hand (full wheel at 12 degrees off): under 2
    // degrees within 10 s, then level with the wheel centred
    p.phi_cmd = 0.0f;
    p.roll_gain = 0.08f;
    const float t1 = mnw.totl_time;
    float level_at = -1.0f;
    for (int i = 0; i < 50 * 20 && level_at < 0.0f; i++) {
        hold(i);
        fly_frame(p);
        if (HasFatalFailure()) return;
        if (std::fabs(f.phi) < 2.0f) level_at = mnw.totl_time - t1;
    }
    ASSERT_GE(level_at, 0.0f) << "still banked " << f.phi << " degrees 20 s after the roll-out began";
    EXPECT_LT(level_at, 10.0f) << "took " << level_at << " s to roll out";
    fly_for(p, 5.0f, hold);
    if (HasFatalFailure()) return;
    p.roll_on = false;
    stick(AXIS_ROLL, 0.0f);
    float phi_worst = 0.0f;
    fly_for(p, 15.0f, [&](int i) {
        hold(i);
        phi_worst = std::fmax(phi_worst, std::fabs(f.phi));
    });
    if (HasFatalFailure()) return;
    EXPECT_LT(phi_worst, 5.0f) << "the wings did not stay level with the wheel centred";
}

// Power off and the nose held up to keep the altitude: the aircraft slows
// until the wing passes its stall angle or can no longer hold it up (the
// sink grows with the stick held back), near the stall speed the aircraft
// states for its mass; the nose lowered with full power brings the wing
// back below its stall angle and the speed back up.
TEST_F(FirstFlight, StallsNearItsStallSpeedAndRecovers)
{
    flt_struct& f = flt[0];
    Pilot p;
    get_airborne(p, 8000.0f);
    if (HasFatalFailure()) return;
    const float alt = alt_ft(f);
    for (int i = 0; i < 20; i++) fh_key(VK_F1);
    const float vs_kt = figures().vs / KT;
    float v_min = 1e9f;
    bool stalled = false;
    p.pitch_limit = 1.0f;
    for (int i = 0; i < 50 * 240 && !stalled; i++) {
        // hold the altitude with the nose, no lower than the nose already is
        p.hold_altitude(alt);
        p.the_cmd = std::fmin(p.the_cmd, 25.0f);
        fly_frame(p);
        if (HasFatalFailure()) return;
        v_min = std::fmin(v_min, f.AV_sig_kts);
        stalled = wing_past_stall() > 0.0f || (f.Vh_fpm < -1500.0f && mnw.YK_ptch > 0.3f);
    }
    ASSERT_TRUE(stalled) << "no stall in 240 s; " << f.AV_sig_kts << " kt";
    EXPECT_NEAR(v_min, vs_kt, 0.1f * vs_kt) << "stalled at " << v_min << " kt, stated " << vs_kt << " kt";

    for (int i = 0; i < 20; i++) fh_key(VK_F2);
    const float v_stall = f.AV_sig_kts;
    bool unstalled = false, recovered = false;
    for (int i = 0; i < 50 * 60 && !recovered; i++) {
        p.the_cmd = -5.0f;
        if (f.AV_sig_kts > 1.3f * vs_kt) p.hold_altitude(alt_ft(f) + 500.0f);
        fly_frame(p);
        if (HasFatalFailure()) return;
        unstalled = unstalled || wing_past_stall() < 0.0f;
        recovered = unstalled && f.AV_sig_kts > 1.3f * vs_kt && f.Vh_fpm > 0.0f;
    }
    EXPECT_TRUE(unstalled) << "the wing stayed past its stall angle";
    EXPECT_GT(f.AV_sig_kts, v_stall) << "the speed did not come back";
    EXPECT_TRUE(recovered) << "no recovery in 60 s: " << f.AV_sig_kts << " kt, " << f.Vh_fpm << " fpm";
}

// From the short-final start, 3 nm before the runway: gear down, flaps full,
// the height held until the 3 degree path to a point 300 m into the runway
// comes down to it (the start may lie under the path), then a steady descent
// on that path at the approach speed (the throttle holding the speed, the
// stick the path) brings it to the runway; a flare with the power at idle,
// the nose lowered once a wheel is on the runway, the brakes once all
// wheels are, and it stops on the runway. The first wheel to
// touch the ground touches the runway.
TEST_F(FirstFlight, LandsFromShortFinalAndStopsOnTheRunway)
{
    // the one flight that draws every pass as the program does, the
    // surface under the wheels found as the runways are drawn
    fh_draw_passes(true);
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    ASSERT_TRUE(fh_start_airport(START_SHORT_FINAL));
    // the start is trimmed for its approach; this pilot flies the attitude
    // on the column from the start and rolls the trim wheel to neutral
    f.elev_trim = 0.0f;
    frame();  // the start's mass and loading are made in the first frame
    if (HasFatalFailure()) return;
    ASSERT_GE(msc.loc_apt_wrl, 0);
    const float apt_h = vec_apt[msc.loc_apt_wrl].h;
    Pilot p;
    p.roll_on = true;
    f.gear_handle = 1;  // the gear key needs Shift (see get_airborne)
    for (int i = 0; i < v.flap_detents; i++) fh_key(VK_V);
    // the aircraft's own approach speed, stated at its maximum mass
    const float vref = v.V_ref_ms / KT * std::sqrt(f.m_total / v.m_max);
    const double x0 = f.dob_x, z0 = f.dob_z;
    const float psi0 = f.psi * (float)M_PI / 180.0f;
    auto along = [&] { return (float)((f.dob_x - x0) * std::sin(psi0) - (f.dob_z - z0) * std::cos(psi0)); };
    const float slope = std::tan(3.0f * (float)M_PI / 180.0f);
    const float to_aim = 3.0f * 1852.0f + 300.0f;
    // The throttle holds the speed as a pilot flies a jet's approach on
    // power: it leads the engines' slow response with the speed's trend, and
    // the learnt setting is kept while the lever rests on a stop.
    float thr_base = 0.3f, v_last = f.AV_sig_kts, v_trend = 0.0f;
    bool down = false, flare = false, touched = false;
    int first_rwy = -999;
    float min_agl = 1e9f, vs_td = 0.0f;
    bool nose_first = false;
    float the_flare = 0.0f, thr_flare = 0.0f;
    for (int i = 0; i < 50 * 240 && !down; i++) {
        const float h = (float)f.dob_ele - apt_h;
        if (!flare && f.y_agl_mtr < 20.0f) flare = true, the_flare = p.the_cmd = f.the, thr_flare = f.CONT_thro_ref[0];
        if (!flare) {
            // under the path the height is held until the path meets it
            const float h_want = (to_aim - along()) * slope;
            p.hold_climb_rate(std::fmin(-f.V_msc * slope * 196.85f + 5.0f * (h_want - h) * 3.2808f, 0.0f), 0.02f);
            v_trend += 0.05f * ((f.AV_sig_kts - v_last) / 0.02f - v_trend);
            v_last = f.AV_sig_kts;
            const float e = vref - f.AV_sig_kts;
            const float want = thr_base + 0.04f * e - 0.15f * v_trend;
            if ((want > 0.0f || e > 0.0f) && (want < 1.0f || e < 0.0f))
                thr_base = clampf(thr_base + 0.02f * e * 0.02f, 0.0f, 1.0f);
            throttle_to(clampf(want, 0.0f, 1.0f));
        } else if (touched) {
            // once on the runway the flare ends: the nose comes down onto its wheel
            p.pitch_on = false;
            stick(AXIS_PITCH, 0.0f);
            throttle_to(0.0f);
        } else {
            // the flare: the nose raised three degrees a second, up to five
            // over the approach's attitude, the power held to 20 ft and
            // then brought to idle
            p.pitch_on = true;
            p.the_cmd = std::fmin(p.the_cmd + 3.0f * 0.02f, the_flare + 5.0f);
            throttle_to(f.y_agl_mtr > 6.0f ? thr_flare : 0.0f);
        }
        fly_frame(p);
        if (HasFatalFailure()) return;
        min_agl = std::fmin(min_agl, f.y_agl_mtr);
        if (!touched && f.onground_any) {
            first_rwy = env.rwy_wrl_over;
            vs_td = f.Vh_fpm;
            const int nose = v.steer_gear;
            nose_first = nose >= 0 && nose < FLT_PARTS && f.tire_vrt_frc_veh[nose] > 0.0f;
        }
        touched = touched || f.onground_any;
        down = f.onground_all != 0;
    }
    ASSERT_TRUE(down) << "no touchdown in 240 s";
    EXPECT_GE(first_rwy, 0) << "the first wheel touched the ground off the runway";
    EXPECT_GE(env.rwy_wrl_over, 0) << "touched down off the runway";
    // the sink where the main gear meets the runway, within the 10 ft/s
    // (600 ft/min) a transport's gear is designed to take at its landing
    // weight (the airworthiness standards' limit descent velocity)
    std::printf("  main-gear touchdown at %.0f ft/min\n", vs_td);
    EXPECT_FALSE(nose_first) << "the nose wheel met the runway first";
    EXPECT_GT(vs_td, -600.0f) << "hit the runway at " << vs_td << " fpm";
    fh_key(VK_B);
    p.pitch_on = p.roll_on = false;
    stick(AXIS_PITCH, 0.0f);
    stick(AXIS_ROLL, 0.0f);
    bool stopped = false;
    for (int i = 0; i < 50 * 120 && !stopped; i++) {
        fly_frame(p);
        if (HasFatalFailure()) return;
        min_agl = std::fmin(min_agl, f.y_agl_mtr);
        stopped = f.V_msc < 0.5f;
    }
    EXPECT_TRUE(stopped) << "still rolling at " << f.V_msc / KT << " kt";
    EXPECT_GE(env.rwy_wrl_over, 0) << "stopped off the runway";
    EXPECT_GT(min_agl, -1.0f) << "fell through the ground";
}

}  // namespace

}  // namespace first_flight_test
