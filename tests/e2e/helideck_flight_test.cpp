// The helicopter decks end to end, in the first flight's region: the two
// offshore rigs the region's loader sets on its coast and the frigate at
// sea. The deck-approach starts begin on a 3.5 degree line down to their own
// object's deck; the helicopter, hovering over each deck, sets down on it.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

extern "C" {
void __real__Z11draw_a_frigff(float xcg, float zcg);
void __real__Z11draw_a_oplafff(float xcg, float ycg, float zcg);
void __real__Z11draw_a_origfff(float xcg, float ycg, float zcg);
}

namespace {

constexpr double D2R = M_PI / 180.0;

// The helideck's edge lights as a boat's draw leaves them on the screen: a
// ring about the deck's centre (boat frame, 1 m over the deck) of one light
// every step degrees from 0. Each light whose place projects inside the
// picture must brighten a pixel within 4 px of it, against the picture
// before the draw.
struct deck_ring {
    float z, radius;
    int step;
};
deck_ring ring_of(int b)
{
    return b == 1 ? deck_ring{55.0f, 14.0f, 10} : b == 3 ? deck_ring{90.0f, 12.0f, 20}
                                                         : deck_ring{65.0f, 11.0f, 20};
}

struct LightsLook {
    int boat = -1;  // the boat read at its next draw, -1 none
    int looks = 0, in_view = 0, missed = 0;
    float miss_x = 0.0f, miss_y = 0.0f;
};
LightsLook lights_look;

void lights_read(int b, const std::function<void()>& draw)
{
    LightsLook& L = lights_look;
    if (L.boat != b) {
        draw();
        return;
    }
    const FhProjection m = fh_projection();
    const int* vp = m.vp;
    const deck_ring r = ring_of(b);
    const float y = BOAT_DECK_Y[b] + 1.0f;
    std::vector<std::array<double, 2>> at;
    for (int a = 0; a < 360; a += r.step) {
        double w[2];
        const double p[3] = {r.radius * std::sin(a * D2R), y, r.z + r.radius * std::cos(a * D2R)};
        if (fh_to_window(m, p, w, 5.0)) at.push_back({w[0], w[1]});
    }
    std::vector<unsigned char> before(size_t(vp[2]) * size_t(vp[3]) * 3), after(before.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, before.data());
    draw();
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, after.data());
    L.looks++;
    for (const auto& w : at) {
        L.in_view++;
        const int cx = int(w[0]) - vp[0], cy = int(w[1]) - vp[1];
        bool lit = false;
        for (int y2 = cy - 4; y2 <= cy + 4 && !lit; y2++)
            for (int x2 = cx - 4; x2 <= cx + 4 && !lit; x2++) {
                const size_t k = (size_t(y2) * size_t(vp[2]) + size_t(x2)) * 3;
                lit = after[k] >= before[k] + 40 && after[k + 1] >= before[k + 1] + 40;
            }
        if (!lit && L.missed++ == 0) L.miss_x = float(w[0]), L.miss_y = float(w[1]);
    }
    L.boat = -1;
}

}  // namespace

extern "C" void __wrap__Z11draw_a_frigff(float xcg, float zcg)
{
    lights_read(1, [&] { __real__Z11draw_a_frigff(xcg, zcg); });
}
extern "C" void __wrap__Z11draw_a_oplafff(float xcg, float ycg, float zcg)
{
    lights_read(4, [&] { __real__Z11draw_a_oplafff(xcg, ycg, zcg); });
}
extern "C" void __wrap__Z11draw_a_origfff(float xcg, float ycg, float zcg)
{
    lights_read(3, [&] { __real__Z11draw_a_origfff(xcg, ycg, zcg); });
}

namespace {

// The joystick axis functions the control step reads.
constexpr int AX_PTCH = 1, AX_ROLL = 2, AX_HDNG = 3, AX_THRO = 4;

// A deck's centre in the world and its velocity: the frigate's helicopter
// deck aft (55 m behind her origin, turned with her heading and moving at her
// speed), the rigs' helidecks north of theirs whatever their heading.
struct deck_spot {
    double x, y, z;
    float vx, vz;
};

deck_spot deck_of(int b)
{
    const double bx = env.boat_x[b], bz = env.boat_z[b], y = double(env.boat_y[b]) + BOAT_DECK_Y[b];
    if (b == 1) {
        const double r = env.boat_psi[1] * D2R, s = std::sin(r), c = std::cos(r);
        return {bx - 55.0 * s, y, bz + 55.0 * c, float(SHIP_SPEED[1] * s), float(-SHIP_SPEED[1] * c)};
    }
    return {bx, y, bz + (b == 3 ? 90.0 : 65.0), 0.0f, 0.0f};
}

class HelideckFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        fh_calm_air();
        atm.wave_height = 0.0f;
        stg.drawboats = 1;
        fh_frame();  // the ships afloat on the calm sea, wherever an earlier flight left the waves
        for (int b : {1, 3, 4})
            ASSERT_TRUE(ret_xz_inreg(env.boat_x[b], env.boat_z[b])) << "boat " << b << " not in the region";
    }
};

TEST_F(HelideckFlight, DeckApproachStartsEndOnTheirOwnObjectsDeck)
{
    for (int id : {4803, 4804}) {
        SCOPED_TRACE(id);
        const int b = id == 4803 ? 3 : 4;
        init_flt_0(id, 0);
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        const flt_struct& f = flt[0];
        const double dx = f.dob_x - env.boat_x[b], dz = f.dob_z - env.boat_z[b];
        const double d = std::hypot(dx, dz);
        ASSERT_GT(d, 100.0);
        // the sea under the rig and its deck over it
        const double deck = double(env.boat_y[b]) + BOAT_DECK_Y[b];
        EXPECT_NEAR(f.dob_y - deck, d * std::sin(3.5 * D2R), 2.0) << "deck " << BOAT_DECK_Y[b] << " m";
    }
}

// The helicopter, its rotor up to speed on the runway and lifted off once
// (which finds the collective that holds it), is set 20 m above each deck
// moving with it, and a small pilot on the joystick brings it down at 1 m/s
// on the collective (the throttle axis: 1 flat pitch, 0 full pitch) while the
// cyclic holds it over the deck's centre; on touching, the collective goes
// down. At rest it stands on the deck at its own rest height, in every frame
// the passes draw, and nothing crashed or restarted the flight. It is night:
// before each descent a camera aft of the deck sees its edge lights.
TEST_F(HelideckFlight, HelicopterSettlesOnEachDeck)
{
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
    // at night, the decks lit
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    fh_calm_air();
    atm.wave_height = 0.0f;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    ASSERT_EQ(v.prop_type[0], 3);
    float lever = 1.0f, integ = 0.0f, vy_ref = 0.0f;
    bool have_last = false;
    double last[3] = {0, 0, 0};
    deck_spot spot{f.dob_x, f.dob_y, f.dob_z, 0.0f, 0.0f};
    float psi0 = f.psi;
    const float the0 = f.the;

    // one pass: the pilot's hands, then the frame and what every frame keeps
    int deck = -1;  // the deck the pilot holds over, -1 the lift-off spot
    auto pass = [&](bool collective_down) {
        constexpr float dt = 0.02f;
        if (deck >= 0) spot = deck_of(deck);
        const float err = vy_ref - f.vy;
        integ = std::clamp(integ + err * dt, -20.0f, 20.0f);
        lever = collective_down ? std::min(1.0f, lever + dt) : std::clamp(0.5f - 0.15f * err - 0.08f * integ, 0.0f, 1.0f);
        fh_axis(AX_THRO, lever);
        const float sp = std::sin(f.psi * D2R), cp = std::cos(f.psi * D2R);
        const float wx = f.vx - spot.vx, wz = f.vz - spot.vz;
        const float v_fwd = wx * sp - wz * cp, v_right = wx * cp + wz * sp;
        const float dx = float(f.dob_x - spot.x), dz = float(f.dob_z - spot.z);
        const float x_fwd = dx * sp - dz * cp, x_right = dx * cp + dz * sp;
        const float the_ref = std::clamp(the0 + 2.0f * v_fwd + 0.3f * x_fwd, -10.0f, 10.0f);
        const float phi_ref = std::clamp(-2.0f * v_right - 0.3f * x_right, -10.0f, 10.0f);
        fh_axis(AX_PTCH, std::clamp(-0.05f * (f.the - the_ref) - 0.02f * f.Q, -1.0f, 1.0f));
        fh_axis(AX_ROLL, std::clamp(-0.05f * (f.phi - phi_ref) - 0.02f * f.P, -1.0f, 1.0f));
        fh_axis(AX_HDNG, std::clamp(-0.05f * std::remainder(f.psi - psi0, 360.0f) - 0.05f * f.R, -1.0f, 1.0f));
        fh_frame(dt);
        for (int& a : mnw.assigned) a = 0;
        const float t = mnw.totl_time;
        ASSERT_EQ(fh_nan_field(), "") << "at " << t << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        for (int k = 0; k < FLT_FAILS; k++) ASSERT_NE(f.fail_stat[k], 6)
                                                << "failure slot " << k << " at " << t << " s, " << f.dob_y - spot.y << " m over the deck, "
                                                << std::hypot(f.dob_x - spot.x, f.dob_z - spot.z) << " m off its centre, pitch " << f.the
                                                << ", roll " << f.phi << ", ground " << f.terrain_y_cg - spot.y;
        if (have_last) {
            const double step = std::hypot(std::hypot(f.dob_x - last[0], f.dob_y - last[1]), f.dob_z - last[2]);
            ASSERT_LT(step, 0.02 * (f.V_msc + 20.0) + 1.0) << "the flight jumped (crashed and restarted) at " << t << " s";
        }
        have_last = true;
        last[0] = f.dob_x, last[1] = f.dob_y, last[2] = f.dob_z;
    };

    // the rotor up to speed with the collective down, then a climb at 1 m/s
    // and a hover: the collective's integral now holds the hover setting
    for (int i = 0; i < 50 * 3; i++) {
        fh_axis(AX_THRO, 1.0f);
        fh_frame();
        for (int& a : mnw.assigned) a = 0;
    }
    have_last = false;
    spot = {f.dob_x, f.dob_y, f.dob_z, 0.0f, 0.0f};
    psi0 = f.psi;
    for (int i = 0; i < 50 * 8; i++) {
        vy_ref = i < 50 * 5 ? 1.0f : 0.0f;
        pass(false);
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(f.onground_any, 0) << "did not lift off";
    const float integ_hover = integ;

    const int view_was = ren.view_type_act;
    for (int b : {1, 3, 4}) {
        SCOPED_TRACE(b);
        // a spot near the region's edge shifts the region at the next pass,
        // which carries the ships into the new frame: placed once more there.
        // The surface the last drawn pass found under the aircraft (the
        // runway's, the last deck's) is not under the new spot: the next
        // step probes the ground here, as a start does.
        for (int again = 0; again < 2; again++) {
            if (again) fh_frame();
            spot = deck_of(b);
            psi0 = b == 1 ? env.boat_psi[1] : f.psi;
            f.dob_x = spot.x;
            f.dob_y = spot.y + 20.0 + v.h_eqlbm;
            f.dob_z = spot.z;
            f.vx = spot.vx, f.vy = 0.0f, f.vz = spot.vz;
            f.P = f.Q = f.R = 0.0f;
            f.psi = psi0, f.the = the0, f.phi = 0.0f;
            init_quaternion(f.psi, f.the, f.phi, f.q);
            xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
            env.over_obs = env.over_frig = env.over_carr = 0;
            f.i = f.j = 0;
            float gvx, gvy, gvz;
            f.terrain_y_cg = find_local_y(float(f.dob_x), float(f.dob_z), &gvx, &gvy, &gvz, &f.i, &f.j, 1);
        }
        ASSERT_EQ(f.onground_any, 0);
        ASSERT_GT(ren.lite_rat_on, 0.3f) << "22:00 is night";
        deck = b;
        have_last = false;
        integ = integ_hover;
        vy_ref = 0.0f;
        // the night picture from 100 m aft of the deck and 40 m over it,
        // looking at the helicopter: the edge lights where the model has them
        {
            const FhFullFrame whole_window;
            // the view taken at the first pass puts its own camera by the
            // aircraft; it is moved from the second on
            ren.view_menu_TYPE = 1522;
            for (int k = 0; k < 3; k++) {
                const deck_spot d = deck_of(b);
                const double ax = b == 1 ? -std::sin(env.boat_psi[1] * D2R) : 0.0;
                const double az = b == 1 ? std::cos(env.boat_psi[1] * D2R) : 1.0;
                ren.view_xyz[0] = float(d.x + 100.0 * ax);
                ren.view_xyz[1] = float(d.y + 40.0);
                ren.view_xyz[2] = float(d.z + 100.0 * az);
                lights_look = LightsLook{};
                if (k == 2) lights_look.boat = b;
                pass(false);
                if (HasFatalFailure()) return;
            }
            ren.view_menu_TYPE = view_was;
        }
        EXPECT_EQ(lights_look.looks, 1) << "the deck not drawn";
        EXPECT_GE(lights_look.in_view, 360 / ring_of(b).step / 2) << "edge lights in the picture";
        EXPECT_EQ(lights_look.missed, 0) << "of " << lights_look.in_view << " edge lights; the first at "
                                         << lights_look.miss_x << ", " << lights_look.miss_y;
        vy_ref = -1.0f;
        int i = 0;
        for (; i < 50 * 40 && !f.onground_any; i++) {
            pass(false);
            if (HasFatalFailure()) return;
        }

        ASSERT_EQ(f.onground_any, 1) << "never touched; " << f.dob_y - spot.y << " m over the deck";
        // collective down, settled for three seconds, then every frame at rest
        for (i = 0; i < 50 * 3; i++) {
            pass(true);
            if (HasFatalFailure()) return;
        }
        float worst = 0.0f;
        for (i = 0; i < 50 * 1; i++) {
            pass(true);
            if (HasFatalFailure()) return;
            const double deck_y = deck_of(b).y;
            worst = std::max(worst, float(std::fabs(f.dob_y - deck_y - v.h_eqlbm)));
            ASSERT_EQ(f.onground_any, 1) << "left the deck";
        }
        EXPECT_LT(worst, 0.5f) << "rest height " << v.h_eqlbm << " m; at " << f.dob_y - deck_of(b).y << " m";
        EXPECT_TRUE(b == 1 ? env.over_frig != 0 : env.over_obs != 0) << "not over the deck";
    }
}

}  // namespace
