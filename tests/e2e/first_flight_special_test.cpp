// The first flight of the three special kinds, end to end: the helicopter
// hovering in ground effect, the sailplane gliding, the re-entry glider
// coming home to Edwards. Each is started the way a user starts it (the
// aircraft-open dialog, the airport-start and scenario menus) and flown by a
// small test pilot whose stick, pedals and levers are the axes of a
// joystick (the harness's software stick), which the program's joystick
// reader hands to the control step. The bands come from the
// aircraft's own file and textbook formulas, wide on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/support/aircraft_figures.h"
#include "world/world.h"

namespace {

constexpr float KT = 0.514444f;  // m/s per knot
constexpr float G = 9.80665f;
constexpr float RHO0 = 1.225f;
constexpr float D2R = (float)M_PI / 180.0f;

// The joystick axis functions the control step reads.
constexpr int AX_PTCH = 1, AX_ROLL = 2, AX_HDNG = 3, AX_THRO = 4;

float clamp1(float x) { return std::clamp(x, -1.0f, 1.0f); }

float wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// The pilot's joystick (the harness's software stick) moved to give `value`.
void move_axis(int function, float value) { fh_axis(function, value); }

// The key of map command `command` (its letter in the key map), shifted
// for a capital, as the window procedure receives it.
void command_key(int command)
{
    const int c = (unsigned char)mnw.key[command];
    const bool capital = std::isupper(c) != 0;
    if (capital) HOST_set_key_held(HOST_VK_SHIFT, 1);
    fh_key((unsigned)std::toupper(c));
    if (capital) HOST_set_key_held(HOST_VK_SHIFT, 0);
}

// A horizontal frame on the ground: along a heading and to its right, m.
struct ground_frame {
    double x0 = 0.0, z0 = 0.0;
    float psi = 0.0f;  // local heading, degrees (0 toward -z, 90 toward +x)
    double along(const flt_struct& f) const
    {
        return (f.dob_x - x0) * std::sin(psi * D2R) - (f.dob_z - z0) * std::cos(psi * D2R);
    }
    double right(const flt_struct& f) const
    {
        return (f.dob_x - x0) * std::cos(psi * D2R) + (f.dob_z - z0) * std::sin(psi * D2R);
    }
};

// A lifting part's section drag at zero lift from its polar (the table's
// entries between -20 and +20 degrees), at its lower Reynolds number, root
// and tip averaged.
float polar_cd0(const veh_struct& v, int part)
{
    const airfoil_struct& a = v.afl[part];
    float sum = 0.0f;
    for (int rt = 0; rt < 2; rt++) {
        const int re = a.re_num[rt][0] <= a.re_num[rt][1] ? 0 : 1;
        const float* cl = a.cl[rt][re];
        const float* cd = a.cd[rt][re];
        float at_zero = cd[360];
        for (int k = 160; k < 560; k++)
            if (cl[k] <= 0.0f && cl[k + 1] > 0.0f) {
                const float w = -cl[k] / (cl[k + 1] - cl[k]);
                at_zero = cd[k] + w * (cd[k + 1] - cd[k]);
                break;
            }
        sum += at_zero;
    }
    return 0.5f * sum;
}

// A user start in calm air, settled for two seconds; the frames check what
// every frame of a flight must keep: no NaN, no alert, no part failed, the
// centre of gravity above the ground and no restart (a crash resets the
// flight to the runway, a jump no aircraft flies).
class SpecialFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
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

    // A new start: the next frame may move the aircraft anywhere.
    void started() { have_last = false; }

    void frame(float dt = 0.02f)
    {
        fh_frame(dt);
        // the reader reports an axis as moved for one frame only
        for (int& a : mnw.assigned) a = 0;
        const flt_struct& f = flt[0];
        const float t = mnw.totl_time;
        ASSERT_EQ(fh_nan_field(), "") << "at " << t << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        for (int k = 0; k < FLT_FAILS; k++) ASSERT_NE(f.fail_stat[k], 6) << "failure slot " << k << " at " << t << " s";
        ASSERT_GT(f.dob_y, (double)f.terrain_y_cg) << "under the ground at " << t << " s";
        ASSERT_GT(f.y_agl_mtr, -1.0f) << "sunk into the ground at " << t << " s";
        if (have_last) {
            const double step = std::hypot(std::hypot(f.dob_x - last_x, f.dob_y - last_y), f.dob_z - last_z);
            ASSERT_LT(step, dt * (f.V_msc + 20.0) + 1.0) << "the flight jumped (restarted) at " << t << " s";
        }
        have_last = true;
        last_x = f.dob_x;
        last_y = f.dob_y;
        last_z = f.dob_z;
    }

    bool have_last = false;
    double last_x = 0.0, last_y = 0.0, last_z = 0.0;
};

// The helicopter on the runway, engine running under its governor (the
// throttle is the FADEC's; the pilot flies the collective). The collective
// comes up from flat pitch, as a pilot raises it, until the skids leave the
// ground, and stays there: that is the hover setting, and in ground effect
// the height then holds by itself. The pilot holds attitude and position on
// the cyclic and heading on the pedals (axes 1-3); the collective is the
// throttle axis, which the control step hands to a rotor with no collective
// axis of its own (1 flat pitch, 0 full pitch).
// The setting it lifts at lies between the pitch that would carry the weight
// with no air drawn through the disc, 6 CT / (sigma a), and 1.6 times the
// out-of-ground-effect hover pitch of blade-element and momentum theory,
// 6 CT / (sigma a) + 1.5 sqrt(CT / 2), evaluated from the rotor's figures.
TEST_F(SpecialFlight, HelicopterHoversInGroundEffectAtItsHoverCollective)
{
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
    started();
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ASSERT_NE(std::string(v.path).find("Kestrel Utility.acf"), std::string::npos) << v.path;
    ASSERT_EQ(v.prop_type[0], 3);

    const float the0 = f.the, psi0 = f.psi;
    ground_frame gf;
    gf.x0 = f.dob_x;
    gf.z0 = f.dob_z;
    gf.psi = f.psi;
    const float agl0 = f.y_agl_mtr;
    const float pitch_lo = v.min_pitch[0], pitch_hi = v.max_pitch[0];

    // attitude from position and speed over the ground, heading on the pedals
    auto pilot = [&] {
        const float sp = std::sin(f.psi * D2R), cp = std::cos(f.psi * D2R);
        const float v_fwd = f.vx * sp - f.vz * cp, v_right = f.vx * cp + f.vz * sp;
        const float dx = (float)(f.dob_x - gf.x0), dz = (float)(f.dob_z - gf.z0);
        const float x_fwd = dx * sp - dz * cp, x_right = dx * cp + dz * sp;
        const float the_ref = std::clamp(the0 + 2.0f * v_fwd + 0.3f * x_fwd, -10.0f, 10.0f);
        const float phi_ref = std::clamp(-2.0f * v_right - 0.3f * x_right, -10.0f, 10.0f);
        move_axis(AX_PTCH, clamp1(-0.05f * (f.the - the_ref) - 0.02f * f.Q));
        move_axis(AX_ROLL, clamp1(-0.05f * (f.phi - phi_ref) - 0.02f * f.P));
        move_axis(AX_HDNG, clamp1(-0.05f * wrap180(f.psi - psi0) - 0.05f * f.R));
    };

    // the rotor comes up to its governed speed with the collective down
    move_axis(AX_THRO, 1.0f);
    for (int i = 0; i < 50 * 3; i++) {
        pilot();
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(f.onground_any, 1) << "not standing on its skids";

    // raise it a fifth of a degree a second until the skids have left the
    // ground for half a second
    float lever = 1.0f, lift_pitch = -1.0f;
    int off = 0;
    for (int i = 0; i < 50 * 80 && lift_pitch < 0.0f; i++) {
        lever = std::max(0.0f, lever - 0.2f * 0.02f / (pitch_hi - pitch_lo));
        move_axis(AX_THRO, lever);
        pilot();
        frame();
        if (HasFatalFailure()) return;
        off = (f.onground_any == 0 && f.y_agl_mtr > agl0 + 0.1f) ? off + 1 : 0;
        if (off >= 25) lift_pitch = f.POINT_pitch_deg_ref[0];
    }
    ASSERT_GT(lift_pitch, 0.0f) << "no lift-off up to " << f.POINT_pitch_deg_ref[0] << " deg of collective";

    // the textbook's hover pitch for this rotor, its mass and air
    const float W = f.m_total * G;
    const float R = v.semilen_SEG[0], A = (float)M_PI * R * R;
    const float omega = v.RSC_redline_PROP;
    const float sigma = v.num_blades[0] * v.Croot[0] / ((float)M_PI * R);
    const float a = v.afl[0].clM[0][0] / D2R;  // lift slope per radian
    const float CT = W / (con.lcl_r_met * A * omega * R * omega * R);
    const float profile = 6.0f * CT / (sigma * a) / D2R;
    const float oge = profile + 1.5f * std::sqrt(CT / 2.0f) / D2R;
    RecordProperty("lift_off_collective_deg", std::to_string(lift_pitch));
    RecordProperty("textbook_hover_collective_deg", std::to_string(oge));
    EXPECT_GT(lift_pitch, profile) << "lifts at " << lift_pitch << " deg; textbook hover " << oge << " deg";
    EXPECT_LT(lift_pitch, 1.6f * oge) << "lifts at " << lift_pitch << " deg; textbook hover " << oge << " deg";

    // the collective stays where it lifted; five seconds to settle, then twenty
    for (int i = 0; i < 50 * 5; i++) {
        pilot();
        frame();
        if (HasFatalFailure()) return;
    }
    const float hub_over_skids = v.Yarm[0] + v.h_eqlbm;  // hub above the CG, CG above the skids at rest
    float h_min = 1e9f, h_max = -1e9f, drift = 0.0f, rpm_err = 0.0f;
    bool touched = false;
    for (int i = 0; i < 50 * 20; i++) {
        pilot();
        frame();
        if (HasFatalFailure()) return;
        h_min = std::min(h_min, f.y_agl_mtr);
        h_max = std::max(h_max, f.y_agl_mtr);
        drift = std::max(drift, (float)std::hypot(gf.along(f), gf.right(f)));
        rpm_err = std::max(rpm_err, std::fabs(f.POINT_tac_rad[0] / omega - 1.0f));
        if (f.onground_any) touched = true;
    }
    RecordProperty("hover_heights_m", std::to_string(h_min) + " " + std::to_string(h_max));
    EXPECT_FALSE(touched) << "the skids touched down";
    EXPECT_GT(h_min, 0.1f) << "heights " << h_min << " to " << h_max << " m";
    EXPECT_LT(h_max - h_min, 2.0f) << "heights " << h_min << " to " << h_max << " m";
    EXPECT_LT(h_max + hub_over_skids, 2.0f * R) << "the disc left its ground effect";
    EXPECT_NEAR(f.POINT_pitch_deg_ref[0], lift_pitch, 0.01f) << "the collective moved";
    EXPECT_LT(rpm_err, 0.03f) << "the governor let the rotor speed wander";
    EXPECT_LT(drift, 30.0f) << "drifted off the spot";
    EXPECT_LT(std::fabs(wrap180(f.psi - psi0)), 10.0f);

    // An 8-kt wind from 60 degrees right, the first start's strength, the
    // helicopter's yaw coordination on as the program starts it: the pedals
    // still hold the heading.
    ASSERT_NE(stg.auto_coord_helos, 0);
    for (int k = 0; k < 3; k++) {
        atm.set_wind_spd_kts[k] = 8.0f;
        atm.set_wind_dir_mag[k] = std::fmod(f.psi + env.mag_var + 60.0f + 360.0f, 360.0f);
    }
    float psi_off = 0.0f, pedal_most = 0.0f;
    for (int i = 0; i < 50 * 20; i++) {
        pilot();
        frame();
        if (HasFatalFailure()) return;
        if (i < 50 * 5) continue;  // the wind comes up
        psi_off = std::max(psi_off, std::fabs(wrap180(f.psi - psi0)));
        pedal_most = std::max(pedal_most, std::fabs(mnw.YK_hdng));
    }
    RecordProperty("wind_hover_heading_off_deg_pedal", std::to_string(psi_off) + " " + std::to_string(pedal_most));
    EXPECT_LT(psi_off, 10.0f) << "the wind turned it " << psi_off << " degrees off its heading";
    EXPECT_LT(pedal_most, 1.0f) << "the heading took the pedals' full travel";
}

// The cyclic and pedals of the helicopter flights that lift from the spot
// they start on: the attitude held over that spot and the heading it starts
// with, whatever the collective does.
struct hover_pilot {
    float the0, psi0;
    ground_frame gf;
    explicit hover_pilot(const flt_struct& f) : the0(f.the), psi0(f.psi)
    {
        gf.x0 = f.dob_x;
        gf.z0 = f.dob_z;
        gf.psi = f.psi;
    }
    void steer(const flt_struct& f) const
    {
        const float sp = std::sin(f.psi * D2R), cp = std::cos(f.psi * D2R);
        const float v_fwd = f.vx * sp - f.vz * cp, v_right = f.vx * cp + f.vz * sp;
        const float the_ref = std::clamp(the0 + 2.0f * v_fwd + 0.3f * (float)gf.along(f), -10.0f, 10.0f);
        const float phi_ref = std::clamp(-2.0f * v_right - 0.3f * (float)gf.right(f), -10.0f, 10.0f);
        move_axis(AX_PTCH, clamp1(-0.05f * (f.the - the_ref) - 0.02f * f.Q));
        move_axis(AX_ROLL, clamp1(-0.05f * (f.phi - phi_ref) - 0.02f * f.P));
        move_axis(AX_HDNG, clamp1(-0.05f * wrap180(f.psi - psi0) - 0.05f * f.R));
    }
};

// The helicopter flown from the keys, as a pilot without a collective lever
// flies it, at the 0.02 s frame and at a slow machine's 0.08 s: the rotor
// runs up under its governor with the collective down, the collective keys
// raise it a degree a press until the skids leave the ground, it hovers
// there on the cyclic and pedals, and the keys lower it back onto its skids
// gently.
TEST_F(SpecialFlight, HelicopterLiftsHoversAndLandsOnTheCollectiveKeys)
{
    constexpr unsigned VK_COLL_DOWN = HOST_VK_F1 + 4, VK_COLL_UP = HOST_VK_F1 + 5;
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
        started();
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        const veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        ASSERT_EQ(v.prop_type[0], 3);
        const hover_pilot hp(f);
        const float psi0 = hp.psi0;
        const ground_frame& gf = hp.gf;
        const float agl0 = f.y_agl_mtr;
        auto pilot = [&] { hp.steer(f); };
        auto fly = [&](float seconds) {
            for (int i = 0; i < int(seconds / dt); i++) {
                pilot();
                frame(dt);
                if (::testing::Test::HasFatalFailure()) return;
            }
        };
        // parked as it starts, the collective down and the other controls
        // let go, while the governor runs the rotor up and holds it: its
        // throttle moves smoothly, never from stop to stop in a frame, and
        // it stays where it stands, at either frame period
        for (const int a : {AX_PTCH, AX_ROLL, AX_HDNG}) move_axis(a, 0.0f);
        move_axis(AX_THRO, 1.0f);
        float thro_jump = 0.0f, thro_last = f.CONT_thro_ref[0];
        for (int i = 0; i < int(15.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
            thro_jump = std::max(thro_jump, std::fabs(f.CONT_thro_ref[0] - thro_last));
            thro_last = f.CONT_thro_ref[0];
        }
        std::printf("  parked 15 s: turned %.1f deg, moved %.2f m, throttle jumped %.2f at most\n",
                    std::fabs(wrap180(f.psi - psi0)), std::hypot(gf.along(f), gf.right(f)), thro_jump);
        EXPECT_LT(thro_jump, 0.5f) << "the governor threw the throttle from stop to stop";
        EXPECT_LT(std::fabs(wrap180(f.psi - psi0)), 2.0f) << "turned on its skids while parked";
        EXPECT_LT(std::hypot(gf.along(f), gf.right(f)), 0.5) << "slid on its skids while parked";
        if (f.parkbrake > 0.5f) fh_key(0x42);
        fly(3.0f);
        if (HasFatalFailure()) return;
        ASSERT_EQ(f.onground_any, 1) << "not on its skids with the collective down";

        // a press every half second until the skids have left the ground
        int presses = 0;
        while (presses < 40 && !(f.onground_any == 0 && f.y_agl_mtr > agl0 + 0.3f)) {
            fh_key(VK_COLL_UP);
            presses++;
            fly(0.5f);
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(f.onground_any, 0) << "no lift-off up to " << f.POINT_pitch_deg_ref[0] << " deg of collective";
        const float hover_pitch = f.POINT_pitch_deg_ref[0];
        fly(3.0f);
        if (HasFatalFailure()) return;
        float h_min = 1e9f, h_max = -1e9f;
        for (int i = 0; i < int(5.0f / dt); i++) {
            pilot();
            frame(dt);
            if (HasFatalFailure()) return;
            h_min = std::min(h_min, f.y_agl_mtr);
            h_max = std::max(h_max, f.y_agl_mtr);
        }
        RecordProperty("key_hover_collective_deg_" + std::to_string(int(dt * 100)), std::to_string(hover_pitch));
        EXPECT_GT(h_min, agl0) << "settled back onto the skids";
        EXPECT_LT(h_max, agl0 + 30.0f) << "climbed away on the keys' collective";

        // let down at about half a metre a second: a degree less when it
        // sinks slower, a degree more when faster than a metre a second
        float sink = 0.0f;
        presses = 0;
        while (presses < 400 && f.onground_any == 0) {
            if (-f.vy < 0.3f) fh_key(VK_COLL_DOWN);
            if (-f.vy > 1.0f) fh_key(VK_COLL_UP);
            presses++;
            for (int i = 0; i < int(0.5f / dt) && f.onground_any == 0; i++) {
                pilot();
                frame(dt);
                if (HasFatalFailure()) return;
                sink = -f.vy;
            }
        }
        ASSERT_EQ(f.onground_any, 1) << "still in the air " << f.y_agl_mtr << " m up";
        EXPECT_LT(sink, 2.0f) << "a hard landing";
        for (int k = 0; k < 20; k++) fh_key(VK_COLL_DOWN);
        fly(2.0f);
        if (HasFatalFailure()) return;
        EXPECT_EQ(f.onground_any, 1) << "left its skids again";
        EXPECT_LT(std::hypot(gf.along(f), gf.right(f)), 30.0) << "landed off the spot";
    }
    fh_fast_again();
}

// The same flight on the panel's collective lever, worked by the mouse as a
// pilot without a joystick works it, at both frame periods: the rotor runs
// up with the lever down, the handle is taken and raised a little every
// half second until the skids leave the ground, held there for a hover, and
// eased down onto the skids again.
TEST_F(SpecialFlight, HelicopterLiftsHoversAndLandsOnThePanelsCollectiveLever)
{
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
        started();
        stg.warn_frame = 0;
        const veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        ASSERT_EQ(v.prop_type[0], 3);
        const hover_pilot hp(f);
        const ground_frame& gf = hp.gf;
        const float agl0 = f.y_agl_mtr;
        auto pilot = [&] { hp.steer(f); };
        auto fly = [&](float seconds) {
            for (int i = 0; i < int(seconds / dt); i++) {
                pilot();
                frame(dt);
                if (::testing::Test::HasFatalFailure()) return;
            }
        };
        for (int i = 0; i < int(15.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
        }
        if (f.parkbrake > 0.5f) fh_key(0x42);
        fh_draw_passes(true);
        fh_panel_view();
        const int lever = fh_slot_of(60);
        ASSERT_GE(lever, 0) << "no collective on the panel";
        fly(1.0f);
        if (HasFatalFailure()) return;
        ASSERT_EQ(f.onground_any, 1) << "not on its skids with the collective down";
        ASSERT_LT(f.POINT_pitch_deg_ref[0], v.min_pitch[0] + 0.5f) << "the lever is not down";

        // the handle stands at the bottom of its travel; hold it there
        float y = -48.0f;
        int px, py;
        auto move_to = [&](float dy) {
            y = std::clamp(dy, -48.0f, 48.0f);
            fh_slot_pixel(lever, 0.0f, y, &px, &py);
            ASSERT_TRUE(HOST_push_mouse_move(px, py));
        };
        move_to(y);
        fly(0.1f);
        ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
        fly(0.5f);
        if (HasFatalFailure()) return;
        EXPECT_LT(f.POINT_pitch_deg_ref[0], v.min_pitch[0] + 0.5f) << "taking the handle moved it";

        int steps = 0;
        while (steps < 60 && !(f.onground_any == 0 && f.y_agl_mtr > agl0 + 0.3f)) {
            move_to(y + 4.0f);
            steps++;
            fly(0.5f);
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(f.onground_any, 0) << "no lift-off up to " << f.POINT_pitch_deg_ref[0] << " deg of collective";
        const float hover_pitch = f.POINT_pitch_deg_ref[0];
        fly(3.0f);
        if (HasFatalFailure()) return;
        float h_min = 1e9f, h_max = -1e9f;
        for (int i = 0; i < int(5.0f / dt); i++) {
            pilot();
            frame(dt);
            if (HasFatalFailure()) return;
            h_min = std::min(h_min, f.y_agl_mtr);
            h_max = std::max(h_max, f.y_agl_mtr);
        }
        RecordProperty("lever_hover_collective_deg_" + std::to_string(int(dt * 100)), std::to_string(hover_pitch));
        EXPECT_NEAR(f.POINT_pitch_deg_ref[0], hover_pitch, 0.01f) << "the held lever moved";
        EXPECT_GT(h_min, agl0) << "settled back onto the skids";
        EXPECT_LT(h_max, agl0 + 30.0f) << "climbed away on the lever";

        // let down at about half a metre a second, as on the keys
        float sink = 0.0f;
        steps = 0;
        while (steps < 400 && f.onground_any == 0) {
            if (-f.vy < 0.3f) move_to(y - 2.0f);
            if (-f.vy > 1.0f) move_to(y + 2.0f);
            steps++;
            for (int i = 0; i < int(0.5f / dt) && f.onground_any == 0; i++) {
                pilot();
                frame(dt);
                if (HasFatalFailure()) return;
                sink = -f.vy;
            }
        }
        ASSERT_EQ(f.onground_any, 1) << "still in the air " << f.y_agl_mtr << " m up";
        EXPECT_LT(sink, 2.0f) << "a hard landing";
        move_to(-48.0f);
        fly(0.5f);
        ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
        fly(2.0f);
        if (HasFatalFailure()) return;
        EXPECT_LT(f.POINT_pitch_deg_ref[0], v.min_pitch[0] + 0.5f) << "the lever let go short of the bottom";
        EXPECT_EQ(f.onground_any, 1) << "left its skids again";
        EXPECT_LT(std::hypot(gf.along(f), gf.right(f)), 30.0) << "landed off the spot";
        fh_draw_passes(false);
    }
    fh_fast_again();
}

// The sailplane on a long final (a start in the air), its pilot holding the
// textbook's best-glide speed on the stick: the distance it glides over the
// energy height it loses is within 15 % of 1/2 sqrt(pi AR e / CD0), AR from
// its wing, CD0 the zero-lift drag of its wing's and tail's polars over
// their areas plus its body's (e = 0.85, the usual whole-aircraft figure).
// Flown faster, it needs the stick further forward: it is stable in pitch.
TEST_F(SpecialFlight, SailplaneGlidesAtTheRatioItsWingAndPolarGive)
{
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Gliders/Swift 18/Swift 18.acf"));
    ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
    started();
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ASSERT_NE(std::string(v.path).find("Swift 18.acf"), std::string::npos) << v.path;
    ASSERT_EQ(v.num_engines, 0);
    ASSERT_EQ(f.onground_any, 0);

    const float S = acf_wing_area(v), b = acf_wing_span(v), AR = b * b / S, e = 0.85f;
    float drag_area = 0.0f;  // CD0 S, m^2
    for (int part = 8; part <= 43; part++) {
        if (!v.part_eq[part]) continue;
        float s = 0.0f;
        for (int j = 0; j < v.els[part]; j++) s += v.s[part][j];
        drag_area += polar_cd0(v, part) * s;
    }
    for (int part = 44; part <= 66; part++)
        if (v.part_eq[part]) drag_area += v.fuse_cd * v.s[part][0];
    const float CD0 = drag_area / S;
    const float ld_best = 0.5f * std::sqrt((float)M_PI * AR * e / CD0);
    const float cl_best = std::sqrt((float)M_PI * AR * e * CD0);
    frame();
    const float v_best = std::sqrt(2.0f * f.m_total * G / (RHO0 * S * cl_best));  // equivalent airspeed

    // speed on the stick (pitch attitude from the speed error, trimmed by
    // its integral), wings level
    float v_hold = v_best, trim = 0.0f;
    auto pilot = [&] {
        const float eas = f.AV_sig_kts * KT;
        trim += 0.01f * (eas - v_hold);
        const float the_ref = trim + 2.0f * (eas - v_hold);
        move_axis(AX_PTCH, clamp1(-0.1f * (f.the - the_ref) - 0.05f * f.Q));
        move_axis(AX_ROLL, clamp1(-0.05f * f.phi - 0.02f * f.P));
    };
    auto energy_height = [&] { return f.dob_y + f.AV_msc * f.AV_msc / (2.0 * G); };
    auto fly = [&](int frames, float* stick_mean) {
        double sum = 0.0;
        for (int i = 0; i < frames; i++) {
            pilot();
            frame();
            if (::testing::Test::HasFatalFailure()) return;
            sum += mnw.YK_ptch;
        }
        if (stick_mean) *stick_mean = (float)(sum / frames);
    };

    fly(50 * 20, nullptr);
    if (HasFatalFailure()) return;
    const double x0 = f.dob_x, z0 = f.dob_z, e0 = energy_height();
    float stick_best = 0.0f;
    fly(50 * 40, &stick_best);
    if (HasFatalFailure()) return;
    const double dist = std::hypot(f.dob_x - x0, f.dob_z - z0), lost = e0 - energy_height();
    ASSERT_GT(lost, 1.0) << "no height lost";
    const float glide = (float)(dist / lost);
    RecordProperty("glide_ratio", std::to_string(glide));
    RecordProperty("textbook_best_glide", std::to_string(ld_best));
    EXPECT_NEAR(f.AV_sig_kts * KT, v_best, 0.05f * v_best) << "the pilot did not hold the speed";
    EXPECT_NEAR(glide / ld_best, 1.0f, 0.15f)
        << "glides " << glide << ", textbook " << ld_best << " (AR " << AR << ", CD0 " << CD0 << ", at "
        << v_best / KT << " kt)";

    v_hold = 1.3f * v_best;
    fly(50 * 10, nullptr);
    float stick_fast = 0.0f;
    fly(50 * 10, &stick_fast);
    if (HasFatalFailure()) return;
    EXPECT_LT(stick_fast, stick_best - 0.02f) << "faster needs no more forward stick: neutral or unstable in pitch";
}

// The sailplane parked on the runway with nothing touched, at the 0.02 s
// frame and at a slow machine's 0.08 s: on its one main wheel it leans onto
// a wingtip, no further than the tip's height over the half-span lets it,
// and lies there still for a minute, never a crash. Then the winch launch
// from the same spot, its pilot levelling the wings on the stick as the
// speed comes: it rolls away level and along the runway, and climbs; and
// again with only the keyboard yoke pulled back.
TEST_F(SpecialFlight, SailplaneRestsOnAWingtipAndLeavesOnTheWinchLevel)
{
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/Gliders/Swift 18/Swift 18.acf"));
        started();
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        const veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        ASSERT_NE(std::string(v.path).find("Swift 18.acf"), std::string::npos) << v.path;
        ASSERT_LT(f.y_agl_mtr, 1.0f) << "not started on the ground";

        // the wing's tip, from its root, span and dihedral, over the ground
        // under the centre of gravity at rest
        const float half_span = v.Xarm[8] + v.semilen_SEG[8] * std::cos(v.dihed1[8] * D2R);
        const float tip_up = v.Yarm[8] + v.semilen_SEG[8] * std::sin(v.dihed1[8] * D2R) + v.h_eqlbm;
        const float lean = std::atan2(tip_up, std::fabs(half_span)) / D2R;
        ground_frame gf;
        gf.x0 = f.dob_x;
        gf.z0 = f.dob_z;
        gf.psi = f.psi;
        const float psi0 = f.psi;
        float worst = 0.0f, phi_50 = 0.0f, moved = 0.0f;
        for (int i = 0; i < int(60.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
            worst = std::max(worst, std::fabs(f.phi));
            moved = std::max(moved, (float)std::hypot(gf.along(f), gf.right(f)));
            if (i == int(50.0f / dt)) phi_50 = f.phi;
        }
        EXPECT_EQ(f.onground_any, 1) << "not on its wheel";
        RecordProperty("parked_bank_deg", std::to_string(f.phi));
        RecordProperty("tip_on_the_ground_bank_deg", std::to_string(lean));
        EXPECT_LT(worst, lean + 2.0f) << "lay over to " << worst << " deg; its tip meets the ground at " << lean;
        EXPECT_NEAR(f.phi, phi_50, 0.2f) << "still rolling after 50 s";
        EXPECT_LT(moved, 0.5f) << "moved off its spot";
        EXPECT_LT(std::fabs(wrap180(f.psi - psi0)), 2.0f) << "turned on the spot";

        APPLICATION_handlemenu(4207);
        started();
        stg.warn_frame = 0;
        ASSERT_LT(f.y_agl_mtr, 1.0f) << "the winch start is not on the ground";
        gf.x0 = f.dob_x;
        gf.z0 = f.dob_z;
        gf.psi = f.psi;
        const float psi1 = f.psi, h1 = (float)f.dob_y;
        // the winch pulls once the brake is let go
        if (f.parkbrake > 0.5f) fh_key(0x42);
        float phi_off = 0.0f, psi_off = 0.0f, right_off = 0.0f;
        bool flying = false;
        for (int i = 0; i < int(20.0f / dt); i++) {
            // wings level on the stick, the nose held a little up
            move_axis(AX_ROLL, clamp1(-0.05f * f.phi - 0.02f * f.P));
            move_axis(AX_PTCH, clamp1(-0.05f * (f.the - 10.0f) - 0.02f * f.Q));
            frame(dt);
            if (HasFatalFailure()) return;
            if (!f.onground_any && f.y_agl_mtr > 2.0f) flying = true;
            if (!flying) {
                if (f.AV_sig_kts > 20.0f) phi_off = std::max(phi_off, std::fabs(f.phi));
                psi_off = std::max(psi_off, std::fabs(wrap180(f.psi - psi1)));
                right_off = std::max(right_off, (float)std::fabs(gf.right(f)));
            }
        }
        ASSERT_TRUE(flying) << "not off the ground in 20 s of the winch";
        EXPECT_LT(phi_off, 5.0f) << "the wings were not level on the run";
        EXPECT_LT(psi_off, 10.0f) << "swung off the runway's heading";
        EXPECT_LT(right_off, 10.0f) << "ran off the centre line";
        EXPECT_GT((float)f.dob_y - h1, 10.0f) << "did not climb on the winch";

        // Once more as a pilot without a stick flies it: the brake let go
        // and the keyboard yoke pulled back three steps, nothing else. It
        // climbs away on the cable with its wings level and its nose on the
        // winch.
        constexpr unsigned VK_KEYPAD_2 = 0x62;  // the keyboard yoke back
        fh_hands_off();
        APPLICATION_handlemenu(4207);
        started();
        stg.warn_frame = 0;
        frame(dt);
        if (HasFatalFailure()) return;
        ASSERT_LT(f.y_agl_mtr, 1.0f) << "the winch start is not on the ground";
        const float psi2 = f.psi, h2 = (float)f.dob_y;
        // the waiting line tells the pilot the brake's key, which launches
        ASSERT_EQ(stg.win_waiting, 1);
        EXPECT_NE(stl.text[568].find(std::string("(") + (char)mnw.key[3] + ")"), std::string::npos)
            << "the waiting line does not say how to launch: " << stl.text[568];
        if (f.parkbrake > 0.5f) command_key(3);
        frame(dt);
        if (HasFatalFailure()) return;
        EXPECT_EQ(stg.win_inprog, 1) << "the brake let go did not launch";
        for (int k = 0; k < 3; k++) fh_key(VK_KEYPAD_2);
        ASSERT_NEAR(mnw.YK_ptch, 0.15f, 0.001f) << "the keyboard yoke did not take the three steps";
        float phi_key = 0.0f, psi_key = 0.0f;
        flying = false;
        for (int i = 0; i < int(20.0f / dt); i++) {
            frame(dt);
            if (HasFatalFailure()) return;
            if (!f.onground_any && f.y_agl_mtr > 2.0f) flying = true;
            if (f.AV_sig_kts > 20.0f) phi_key = std::max(phi_key, std::fabs(f.phi));
            psi_key = std::max(psi_key, std::fabs(wrap180(f.psi - psi2)));
        }
        ASSERT_TRUE(flying) << "not off the ground in 20 s of the winch on the keys";
        EXPECT_EQ(stg.win_inprog, 1) << "the cable let go in the climb";
        EXPECT_LT(phi_key, 5.0f) << "rolled to " << phi_key << " deg on the keys' climb";
        EXPECT_LT(psi_key, 10.0f) << "turned off the winch's line on the keys' climb";
        EXPECT_GT((float)f.dob_y - h2, 20.0f) << "did not climb on the winch with the yoke back";
    }
    fh_fast_again();
}

// The re-entry scenario's final glide, chosen from the Special menu as the
// user chooses it: the orbiter eight miles out at 18,000 ft. Its pilot
// flies the steep outer glide path toward a point short of the runway with
// the speed brake holding the speed, shallows out over it, lowers the gear
// and flares: the glider touches down on Edwards' runway.
TEST_F(SpecialFlight, ReentryGliderReachesTheEdwardsRunwayFromTheFinalGlide)
{
    APPLICATION_handlemenu(4810);
    started();
    // the scenario's briefing is the one alert of the start
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    EXPECT_NE(fh_alerts[0].find("8 mile final"), std::string::npos) << fh_alerts[0];
    fh_alerts.clear();

    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ASSERT_NE(std::string(v.path).find("Shuttle Orbiter.acf"), std::string::npos) << v.path;
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_LT(msc.loc_apt_wrl, (int)vec_apt.size());
    const vec_apt_struct& apt = vec_apt[msc.loc_apt_wrl];
    ASSERT_STREQ(apt.apt_id, "KEDW");
    ASSERT_LT(msc.lcl_rwy_ram, (int)apt.rwy.size());
    const vec_rwy_struct& rwy = apt.rwy[msc.lcl_rwy_ram];

    // the runway from its threshold: along it and to its right, m
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, rwy.lat, rwy.lon, apt.h);
    ground_frame rf;
    rf.psi = rwy.psi_true + z_north_os(rwy.lat, rwy.lon);
    rf.x0 = cx - std::sin(rf.psi * D2R) * rwy.len * 0.5;
    rf.z0 = cz + std::cos(rf.psi * D2R) * rwy.len * 0.5;
    ASSERT_LT(rf.along(f), -10000.0) << "not on a long final";
    ASSERT_GT(f.dob_y - cy, 4000.0) << "not high on final";

    const float v_outer = 320.0f * KT;              // equivalent airspeed on the steep path
    const double aim = -2300.0, touchdown = 900.0;  // along the runway from its threshold
    bool gear_down = false, on_runway = false;
    double td_along = 0.0, td_right = 0.0;
    float td_sink = 0.0f, stick_trim = 0.0f;
    for (int i = 0; i < 50 * 300 && !on_runway; i++) {
        const double along = rf.along(f), right = rf.right(f);
        const float h = (float)(f.dob_y - cy) - v.h_eqlbm, agl = f.y_agl_mtr;
        const float eas = f.AV_sig_kts * KT;
        float gam_cmd, brake;
        if (h > 450.0f) {
            // the outer path toward a point short of the runway, speed on the brake
            gam_cmd = -std::atan2(h, (float)(aim - along)) / D2R;
            brake = std::clamp((eas - v_outer) / (40.0f * KT), 0.0f, 1.0f);
        } else {
            // shallow out toward the touchdown zone, brake in, then flare
            gam_cmd = std::clamp(-std::atan2(h, (float)std::max(touchdown - along, 300.0)) / D2R, -8.0f, -1.0f);
            if (agl < 50.0f) gam_cmd = std::asin(std::clamp(-(0.5f + 0.06f * agl) / f.AV_msc, -1.0f, 0.0f)) / D2R;
            brake = 0.0f;
        }
        if (h < 100.0f && !gear_down) {
            command_key(5);
            gear_down = true;
        }
        // the throttle lever is the speed brake of an aircraft with no engine
        move_axis(AX_THRO, 1.0f - brake);
        // flight-path angle on the stick, with the stick's trim from its integral
        const float gam_err = gam_cmd - (f.the - f.alpha);
        stick_trim = std::clamp(stick_trim + 0.02f * 0.02f * gam_err, -1.0f, 1.0f);
        move_axis(AX_PTCH, clamp1(stick_trim + 0.1f * gam_err - 0.05f * f.Q));
        const float hdg_ref = rf.psi - std::clamp(0.02f * (float)right, -20.0f, 20.0f);
        const float phi_ref = std::clamp(1.5f * wrap180(hdg_ref - f.psi), -20.0f, 20.0f);
        move_axis(AX_ROLL, clamp1(0.05f * (phi_ref - f.phi) - 0.02f * f.P));
        frame();
        if (HasFatalFailure()) return;
        if (f.onground_any) {
            on_runway = true;
            td_along = rf.along(f);
            td_right = rf.right(f);
            td_sink = -f.vy;
        }
    }
    RecordProperty("touchdown_along_right_sink", std::to_string(td_along) + " " + std::to_string(td_right) + " " +
                                                     std::to_string(td_sink));
    ASSERT_TRUE(on_runway) << "still airborne " << f.y_agl_mtr << " m up, " << rf.along(f) << " m along";
    EXPECT_EQ(f.gear_handle, 1);
    EXPECT_GT(td_along, 0.0) << "touched down short of the runway";
    EXPECT_LT(td_along, (double)rwy.len) << "touched down past the runway";
    EXPECT_LT(std::fabs(td_right), 0.5 * rwy.width) << "touched down beside the runway";
    EXPECT_LT(td_sink, 3.0f) << "a hard landing";

    // and rolls on along it, on its wheels, for a few seconds
    move_axis(AX_PTCH, 0.0f);
    for (int i = 0; i < 50 * 5; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    EXPECT_LT(std::fabs(rf.right(f)), 0.5 * rwy.width) << "ran off the side of the runway";
    EXPECT_LT(rf.along(f), (double)rwy.len);
}

}  // namespace
