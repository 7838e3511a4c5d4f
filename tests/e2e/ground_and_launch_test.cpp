// On the ground as each class is: the parking brake against the engines'
// run-up, the gear's squat switch, the crash of an airframe meeting the
// ground at speed and the light single's crosswind take-off. End to end
// through the main loop, in the first start's
// weather unless calm air is the point, at the 0.02 s frame and a slow
// machine's 0.08 s. The bands are the classes' published figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

#include <functional>

namespace ground_and_launch_test {

namespace {

constexpr unsigned VK_B = 0x42;  // the brakes on and off
constexpr unsigned VK_G = 0x47;  // with Shift, the gear up and down
constexpr float KT = 0.514444f;  // m/s per knot
constexpr float DTS[] = {0.02f, 0.08f};
constexpr int AX_PTCH = 1, AX_ROLL = 2, AX_HDNG = 3;

const char* const SINGLE = "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf";
const char* const TWIN = "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf";

// One flight's start: the first start's weather, the aircraft (null: the
// first start's airliner), on the runway.
void start_on_runway(const char* acf)
{
    ASSERT_TRUE(fh_start()) << "no window";
    fh_draw_passes(false);
    if (acf) {
        ASSERT_TRUE(fh_choose_aircraft(acf)) << acf;
    }
    ASSERT_TRUE(fh_start_airport(START_RUNWAY));
    stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
}

void gear_key()
{
    HOST_set_key_held(HOST_VK_SHIFT, 1);
    fh_key(VK_G);
    HOST_set_key_held(HOST_VK_SHIFT, 0);
}

void frames(float seconds, float dt)
{
    for (int i = 0; i < int(seconds / dt); i++) {
        fh_frame(dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
    }
}

// ---- the parking brake at the run-up's power ----------------------------------------
// Each class's run-up against its brakes: the light single and twin at full
// power on a dry runway (their handbooks' static run-up before a short-field
// take-off); the heavy jets stabilise their engines at about 70% of the
// levers' travel before the take-off thrust is set; the helicopter's rotor
// at full throttle with the collective down; the glider, rocket plane and
// orbiter have nothing that pulls on the ground and stand (the rocket
// plane's motor is lit for the launch only). In 20 s an aircraft that holds
// moves under half a metre (the tyres' give). Then the brake forgotten off
// at idle: the light aircraft creep at a walk on their tyres' rolling
// friction, well under a taxi's 10 kt.
struct BrakeCase {
    const char* name;
    const char* acf;   // null: the first start's airliner
    float runup;       // the throttle its class runs up at
    float idle_kt_hi;  // the most it rolls to at idle in 20 s, brake off (0: not judged)
    // a retractable gear's full cycle, up or down, as its class takes it (s):
    // light retractable twins 5-8 s; the heavy jets 7-12 s, the wide-bodies'
    // 8-10 s retraction with the slower extension of the big legs beside it
    float cycle_lo = 0.0f, cycle_hi = 0.0f;
};
const BrakeCase kBrakes[] = {
    {"Single", SINGLE, 1.0f, 10.0f},
    {"Twin", TWIN, 1.0f, 10.0f, 5.0f, 8.0f},
    {"Airliner", nullptr, 0.7f, 0.0f, 7.0f, 12.0f},
    {"Tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf", 0.7f, 0.0f, 7.0f, 12.0f},
    {"Carrier", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", 0.7f, 0.0f, 7.0f, 12.0f},
    {"Helicopter", "Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf", 1.0f, 0.0f},
    {"Glider", "Aircraft/Gliders/Swift 18/Swift 18.acf", 1.0f, 0.0f},
    {"RocketPlane", "Aircraft/Mars Planes/Dust Devil/Dust Devil.acf", 0.0f, 0.0f},
    {"Orbiter", "Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf", 1.0f, 0.0f},
};
void PrintTo(const BrakeCase& c, std::ostream* os) { *os << c.name; }

class GroundBrake : public ::testing::TestWithParam<BrakeCase> {
protected:
    void TearDown() override { fh_hands_off(); }
};

TEST_P(GroundBrake, HoldsTheAircraftAtItsClassRunUpPower)
{
    const BrakeCase& c = GetParam();
    flt_struct& f = flt[0];
    for (const float dt : DTS) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        start_on_runway(c.acf);
        if (HasFatalFailure()) return;
        if (f.parkbrake < 0.5f) fh_key(VK_B);
        ASSERT_GT(f.parkbrake, 0.99f) << "the brake key did not set the brake";
        frames(3.0f, dt);
        if (HasFatalFailure()) return;
        const double x0 = f.dob_x, z0 = f.dob_z;
        fh_throttle_to(c.runup);
        frames(20.0f, dt);
        if (HasFatalFailure()) return;
        const double held = std::hypot(f.dob_x - x0, f.dob_z - z0);
        std::printf("  %s at %.2f s: %.2f m in 20 s against the brake at throttle %.2f, %.1f kt\n", c.name, dt,
                    held, c.runup, f.V_msc / KT);
        RecordProperty("brake_held_m_" + std::to_string(int(dt * 100)), std::to_string(held));
        EXPECT_LT(held, 0.5) << "the brake let it roll at its run-up power";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        // the brake forgotten off, the engines at idle: the class's slow
        // creep on its tyres' rolling friction, never a free roll
        start_on_runway(c.acf);
        if (HasFatalFailure()) return;
        if (f.parkbrake > 0.5f) fh_key(VK_B);
        fh_throttle_to(0.0f);
        const double x1 = f.dob_x, z1 = f.dob_z;
        frames(20.0f, dt);
        if (HasFatalFailure()) return;
        const double crept = std::hypot(f.dob_x - x1, f.dob_z - z1);
        std::printf("  %s at %.2f s: %.1f m in 20 s at idle with the brake off, %.1f kt\n", c.name, dt, crept,
                    f.V_msc / KT);
        RecordProperty("idle_crept_m_" + std::to_string(int(dt * 100)), std::to_string(crept));
        if (c.idle_kt_hi > 0.0f) {
            EXPECT_LT(f.V_msc / KT, c.idle_kt_hi) << "rolled free at idle";
        }
    }
    fh_fast_again();
}
INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, GroundBrake, ::testing::ValuesIn(kBrakes),
                         [](const ::testing::TestParamInfo<BrakeCase>& i) { return std::string(i.param.name); });

// ---- the gear's squat switch ------------------------------------------------------
// The gear key pressed on the ground moves no leg while a leg carries weight
// (the squat switch of every retractable class); in the air the same key
// raises the gear and lowers it again, each in the class's cycle time.
class GroundGear : public ::testing::TestWithParam<BrakeCase> {
protected:
    void TearDown() override { fh_hands_off(); }
};

TEST_P(GroundGear, StaysDownOnTheGroundAndCyclesInTheAir)
{
    const BrakeCase& c = GetParam();
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // the least and the most any leg is down, 0 ... 1
    auto legs_down = [&] {
        float least = 1.0f;
        for (int en = 67; en <= 72; en++)
            if (have_this_part(0, en, 6)) least = std::min(least, v.gear_deploy[en]);
        return least;
    };
    auto legs_most = [&] {
        float most = 0.0f;
        for (int en = 67; en <= 72; en++)
            if (have_this_part(0, en, 6)) most = std::max(most, v.gear_deploy[en]);
        return most;
    };
    for (const float dt : DTS) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        start_on_runway(c.acf);
        if (HasFatalFailure()) return;
        ASSERT_EQ(v.gear_retract, 1) << "no retractable gear";
        frames(2.0f, dt);
        gear_key();
        frames(15.0f, dt);
        if (HasFatalFailure()) return;
        EXPECT_GE(legs_down(), 1.0f) << "a leg moved up with weight on the wheels";
        EXPECT_GT(f.onground_any, 0) << "not standing on its gear";
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

        ASSERT_TRUE(fh_start_airport(START_SHORT_FINAL));
        frames(1.0f, dt);
        ASSERT_EQ(f.onground_any, 0);
        for (int press = 0; press < 2; press++) {
            const int was = f.gear_handle;
            gear_key();
            // the time from the key to the last leg up, or down and locked
            float cycle = -1.0f;
            for (int i = 1; i <= int(25.0f / dt); i++) {
                fh_frame(dt);
                ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
                const bool done = f.gear_handle ? legs_down() >= 1.0f : legs_most() <= 0.0f;
                if (done && cycle < 0.0f) cycle = float(i) * dt;
            }
            EXPECT_NE(f.gear_handle, was) << "the gear key did nothing in the air";
            const char* way = f.gear_handle ? "down" : "up";
            std::printf("  %s gear %s in %.1f s at %.2f s frames\n", c.name, way, cycle, dt);
            EXPECT_GT(cycle, 0.0f) << "the gear did not come " << way << " in the air";
            EXPECT_GE(cycle, c.cycle_lo) << "the gear came " << way << " faster than its class's";
            EXPECT_LE(cycle, c.cycle_hi) << "the gear came " << way << " slower than its class's";
        }
        EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }
    fh_fast_again();
}
const BrakeCase kRetractable[] = {kBrakes[1], kBrakes[2], kBrakes[3], kBrakes[4]};
INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, GroundGear, ::testing::ValuesIn(kRetractable),
                         [](const ::testing::TestParamInfo<BrakeCase>& i) { return std::string(i.param.name); });

// ---- a crash where the airframe meets the ground ----------------------------------
// The airliner with its gear up meets the ground at speed: flown down onto
// the runway at over 1.4 times its landing stall speed, and flown climbing
// at 210 KIAS into the mountains' rising slope, climbing less steeply. Each is one crash, told
// once (the flight stands still and starts again at the start the user
// chose, with the aircraft, weather and settings the user had, and flies on
// without a second).
class GroundCrash : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override { fh_hands_off(); }
};

// The stick's pitch toward a climb rate, the wings level, the rudder centred.
void hold_climb(float vy_want, float dt, float* column)
{
    const flt_struct& f = flt[0];
    const float e = vy_want - f.vy;
    *column = std::clamp(*column + 0.02f * e * dt, -1.0f, 1.0f);
    fh_axis(AX_PTCH, std::clamp(*column + 0.05f * e - 0.03f * f.Q, -1.0f, 1.0f));
    fh_axis(AX_ROLL, std::clamp(-0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f));
    fh_axis(AX_HDNG, 0.0f);
}

// Runs the frames until the flight starts again (a crash) or `seconds`
// pass: the flight time when it did, -1 when not; `each` is called before
// every frame.
float until_crash(float seconds, float dt, const std::function<void()>& each)
{
    for (int i = 0; i < int(seconds / dt); i++) {
        const float flown = mnw.miss_time;
        each();
        fh_frame(dt);
        if (mnw.miss_time < flown) return flown;
    }
    return -1.0f;
}

// The steepest 500 m of rising ground 3 to 15 km from the aircraft: the
// bearing toward it (radians from north, clockwise) and its foot, with the
// ground's height there.
struct Slope {
    double x, z;
    float bearing, ground_y, rise_deg, top_y;
};
bool find_slope(Slope* out)
{
    const flt_struct& f = flt[0];
    float vx, vy, vz;
    int i = f.i, j = f.j;
    auto ground = [&](double x, double z) { return find_local_y(float(x), float(z), &vx, &vy, &vz, &i, &j, 1); };
    bool found = false;
    for (int deg = 0; deg < 360; deg += 5) {
        const double b = deg * con.degtorad;
        for (double d = 3000.0; d <= 15000.0; d += 250.0) {
            const double x0 = f.dob_x + d * std::sin(b), z0 = f.dob_z - d * std::cos(b);
            const double x1 = x0 + 500.0 * std::sin(b), z1 = z0 - 500.0 * std::cos(b);
            const float y0 = ground(x0, z0), y1 = ground(x1, z1);
            const float rise = float(std::atan2(y1 - y0, 500.0) * con.radtodeg);
            if (!found || rise > out->rise_deg) {
                *out = {x0, z0, float(b), y0, rise, y1};
                found = true;
            }
        }
    }
    return found;
}

TEST_P(GroundCrash, IsOneCrashToldOnceAndTheFlightStartsAgainAsTheUserSetIt)
{
    const std::string which = GetParam();
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    for (const float dt : DTS) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        start_on_runway(nullptr);
        if (HasFatalFailure()) return;
        const std::string path = v.path;
        const float wind_kt = atm.set_wind_spd_kts[0];
        const int reset_on = stg.reset_on_crash;
        ASSERT_TRUE(fh_start_airport(START_SHORT_FINAL));
        stg.warn_frame = 0;
        const float vis = atm.vis_rep = 12000.0f;  // the user's own weather
        const double x_start = f.dob_x, z_start = f.dob_z;
        frames(6.0f, dt);  // past the start's grace
        if (f.gear_handle) gear_key();
        fh_throttle_to(1.0f);
        float column = 0.0f, crashed = -1.0f, airframe_kias = 0.0f;
        if (which == "Belly") {
            // down at 4 m/s, the gear coming up, speed building
            crashed = until_crash(90.0f, dt, [&] {
                hold_climb(f.y_agl_mtr > 25.0f ? -6.0f : -2.0f, dt, &column);
                const float want_kt = 1.5f * v.Vso_kts;
                if (f.v_ind_kts > want_kt + 5.0f && f.CONT_thro_ref[0] > 0.05f) fh_key(HOST_VK_F1);
                if (f.v_ind_kts < want_kt - 5.0f && f.CONT_thro_ref[0] < 0.95f) fh_key(HOST_VK_F1 + 1);
                if (f.y_agl_mtr < 3.0f && airframe_kias == 0.0f) airframe_kias = f.v_ind_kts;
            });
            std::printf("  belly at %.2f s: gear %.2f, %.0f KIAS (Vso %.0f) at the ground, crash at %.1f s\n", dt,
                        v.gear_deploy[67], airframe_kias, v.Vso_kts, crashed);
            ASSERT_GT(airframe_kias, 1.4f * v.Vso_kts) << "not fast enough at the ground to judge";
        } else {
            Slope s{};
            ASSERT_TRUE(find_slope(&s));
            std::printf("  slope at %.2f s: %.0f deg rise to %.0f m, from %.0f m, bearing %.0f\n", dt, s.rise_deg,
                        s.top_y, s.ground_y, s.bearing * con.radtodeg);
            frames(10.0f, dt);  // the gear comes up
            // 25 m over the foot of the rise, heading up it at 210 KIAS,
            // climbing 5 degrees less steeply than the ground rises
            ASSERT_GT(s.rise_deg, 8.0f) << "no rising ground in reach";
            const float sigma = std::pow(1.0f - 2.25577e-5f * (s.ground_y + 25.0f), 4.2559f);
            const float speed = 210.0f * KT / std::sqrt(sigma);
            const float gamma = (s.rise_deg - 5.0f) * con.degtorad;
            const float climb = speed * std::sin(gamma);
            for (int again = 0; again < 2; again++) {
                if (again) fh_frame(dt);
                f.dob_x = s.x, f.dob_z = s.z, f.dob_y = s.ground_y + 25.0f;
                f.vx = speed * std::cos(gamma) * std::sin(s.bearing);
                f.vz = -speed * std::cos(gamma) * std::cos(s.bearing);
                f.vy = climb;
                f.P = f.Q = f.R = 0.0f;
                f.psi = s.bearing * con.radtodeg, f.the = gamma * con.radtodeg + 3.0f, f.phi = 0.0f;
                init_quaternion(f.psi, f.the, f.phi, f.q);
                xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
                float gvx, gvy, gvz;
                f.terrain_y_cg = find_local_y(float(f.dob_x), float(f.dob_z), &gvx, &gvy, &gvz, &f.i, &f.j, 1);
            }
            ASSERT_EQ(f.onground_any, 0);
            crashed = until_crash(90.0f, dt, [&] {
                hold_climb(climb, dt, &column);
                if (airframe_kias == 0.0f && f.y_agl_mtr < 5.0f) airframe_kias = f.v_ind_kts;
            });
            std::printf("  rising ground at %.2f s: met at %.0f KIAS, crash at %.1f s\n", dt, airframe_kias, crashed);
        }
        ASSERT_GT(crashed, 0.0f) << "met the ground at speed and slid on, no crash";
        EXPECT_EQ(fh_alerts_text(), "") << "the crash was told more than once";
        // started again where the user started, as the user set it up
        EXPECT_LT(std::hypot(f.dob_x - x_start, f.dob_z - z_start), 50.0) << "not at the user's start again";
        EXPECT_EQ(std::string(v.path), path);
        EXPECT_EQ(atm.set_wind_spd_kts[0], wind_kt);
        EXPECT_EQ(atm.vis_rep, vis);
        EXPECT_EQ(stg.warn_frame, 0);
        EXPECT_EQ(stg.reset_on_crash, reset_on);
        // and it flies on from there, no second crash
        fh_hands_off();
        const float again = until_crash(8.0f, dt, [] {});
        EXPECT_LT(again, 0.0f) << "crashed again after the restart";
    }
    fh_fast_again();
}
INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, GroundCrash, ::testing::Values("Belly", "RisingGround"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// ---- the light single's crosswind take-off ---------------------------------------
// Its class's demonstrated crosswind, 15 kt from 76 degrees off the runway,
// the first start's gusts and turbulence with it: full power, brakes off,
// the pilot keeps the centre line with the rudder (near its full travel
// allowed) and the wings level with the aileron held into the wind, and
// pulls gently at the class's 55 KIAS rotation speed. It lifts off within
// 10 m of the line, as its pilots do.
class GroundCrosswind : public ::testing::TestWithParam<float> {
protected:
    void TearDown() override
    {
        fh_hands_off();
        mnw.eq_ped_nobrk = pedals_before;
    }
    int pedals_before = mnw.eq_ped_nobrk;
};

TEST_P(GroundCrosswind, SingleTakesOffOnTheLineInItsDemonstratedCrosswind)
{
    const float from_deg = GetParam();
    flt_struct& f = flt[0];
    for (const float dt : DTS) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        start_on_runway(SINGLE);
        if (HasFatalFailure()) return;
        mnw.eq_ped_nobrk = 1;  // rudder pedals: they steer the nose wheel
        for (int k = 0; k < 3; k++) {
            atm.set_wind_spd_kts[k] = 15.0f;
            atm.set_wind_dir_mag[k] = std::fmod(f.psi + env.mag_var + from_deg + 360.0f, 360.0f);
            atm.set_shear_spd_kts[k] = 0.0f;
        }
        const double x0 = f.dob_x, z0 = f.dob_z;
        const float psi0 = f.psi * con.degtorad;
        auto across = [&] { return (f.dob_x - x0) * std::cos(psi0) + (f.dob_z - z0) * std::sin(psi0); };
        frames(8.0f, dt);
        if (HasFatalFailure()) return;
        fh_throttle_to(1.0f);
        if (f.parkbrake > 0.5f) fh_key(VK_B);
        float off_most = 0.0f, pedal_most = 0.0f, the_tgt = 0.0f, column = 0.0f;
        bool rotating = false, off_ground = false;
        for (int i = 0; i < int(60.0f / dt) && !off_ground; i++) {
            const float dpsi = std::remainder(f.psi * con.degtorad - psi0, 2.0f * con.pi) * con.radtodeg;
            const float yaw = std::clamp(-0.3f * dpsi - 0.05f * float(across()) - 0.05f * f.R, -1.0f, 1.0f);
            if (!rotating && f.v_ind_kts >= 55.0f) rotating = true, the_tgt = f.the;
            float pitch = 0.0f;
            if (rotating) {
                the_tgt = std::min(the_tgt + 3.0f * dt, 8.0f);
                const float e = the_tgt - f.the;
                column = std::clamp(column + 0.15f * e * dt, -1.0f, 1.0f);
                pitch = std::clamp(column + 0.08f * e - 0.03f * f.Q, -1.0f, 1.0f);
            }
            fh_axis(AX_PTCH, pitch);
            fh_axis(AX_ROLL, std::clamp(-0.03f * f.phi - 0.01f * f.P, -1.0f, 1.0f));
            fh_axis(AX_HDNG, yaw);
            fh_frame(dt);
            ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
            ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
            off_ground = f.onground_any == 0;
            off_most = std::max(off_most, (float)std::fabs(across()));
            if (f.onground_any && f.V_msc > 3.0f) pedal_most = std::max(pedal_most, std::fabs(mnw.YK_hdng));
        }
        std::printf("  15 kt from %+.0f deg at %.2f s: %.1f m off the line at most, pedal %.2f, lift-off %d at %.0f KIAS\n",
                    from_deg, dt, off_most, pedal_most, int(off_ground), f.v_ind_kts);
        RecordProperty("xwind_off_m_" + std::to_string(int(dt * 100)), std::to_string(off_most));
        EXPECT_TRUE(off_ground) << "no lift-off in 60 s";
        EXPECT_LT(off_most, 10.0f) << "ran " << off_most << " m off the centre line";
    }
    fh_fast_again();
}
INSTANTIATE_TEST_SUITE_P(GroundAndLaunch, GroundCrosswind, ::testing::Values(-76.0f, 76.0f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0.0f ? "FromTheLeft" : "FromTheRight");
                         });

}  // namespace

}  // namespace ground_and_launch_test
