// The ships of the bundled KSBD region end to end: the loader's boats lie on
// its water, and the light single shot off the carrier's catapult: the
// parking brake let off, it runs down the deck, leaves the bow faster than
// it stalls with the launch over, and climbs away. The light single flies,
// its hook down, the ball's drawn colour telling it where it is on the path.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_atc.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_stl.h"
#include "sim/sim.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

extern "C" {
void __real__Z11draw_a_carrff(float xcg, float zcg);
}

namespace {

// The landing aid's ball as the carrier's draw leaves it on the screen: the
// path angle from the eye to the aid's reference point over the ship's
// origin, worked out here, gives the ball's place (2 m a degree off the 4
// degree path, at most 4 m) and its colour (red more than a degree low). The
// pixel under that place is read before and after the carrier's draw; a
// yellow ball raises its green, a red one never does. Frames where a
// neighbouring light of the aid or the deck falls within 3 px, the hull
// covers the ball, or the angle is within 0.05 degrees of the colour's edge
// are left out.
struct BallLook {
    bool armed = false;
    int yellow = 0, red = 0;      // frames checked, by the colour the angle asks for
    int wrong = 0, disagree = 0;  // the pixel's colour, carr_ball's answer, not the angle's
    float worst_place = 0.0f;     // carr_ball's place against the angle's (m)
    float first_wrong_deg = 0.0f;
    unsigned char before[3], after[3];  // the pixels of the first wrong frame
};
BallLook ball_look;

bool ball_project(const GLdouble* mv, const GLdouble* pr, const GLint* vp, const float p[3], double w[3])
{
    return gluProject(p[0], p[1], p[2], mv, pr, vp, &w[0], &w[1], &w[2]) == GL_TRUE && w[2] > 0.0 && w[2] < 1.0;
}

}  // namespace

extern "C" void __wrap__Z11draw_a_carrff(float xcg, float zcg)
{
    BallLook& L = ball_look;
    if (!L.armed) {
        __real__Z11draw_a_carrff(xcg, zcg);
        return;
    }
    const double dx = double(ren.view_xyz[0]) - env.boat_x[0], dz = double(ren.view_xyz[2]) - env.boat_z[0];
    const double dy = double(ren.view_xyz[1]) - env.boat_y[0] - CARR_REF_Y;
    const double deg = std::atan2(dy, std::hypot(dx, dz)) * 180.0 / M_PI;
    const bool want_red = deg < 3.0;
    float place[3] = {carr_lxyz[66][0], carr_lxyz[66][1] + float(std::clamp(2.0 * (deg - 4.0), -4.0, 4.0)),
                      carr_lxyz[66][2]};
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    double w[3], o[3];
    bool clear = ball_project(mv, pr, vp, place, w) && w[0] > vp[0] + 4 && w[0] < vp[0] + vp[2] - 4 &&
                 w[1] > vp[1] + 4 && w[1] < vp[1] + vp[3] - 4 && std::fabs(deg - 3.0) > 0.05;
    for (int i = 0; clear && i < CARR_LIGHTS; i++) {
        const float p[3] = {carr_lxyz[i][0], carr_lxyz[i][1] + (i < 63 ? 1.0f : 0.0f), carr_lxyz[i][2]};
        if (i != 66 && ball_project(mv, pr, vp, p, o)) clear = std::hypot(o[0] - w[0], o[1] - w[1]) > 3.0;
    }
    const int px = int(w[0]), py = int(w[1]);
    unsigned char before[3] = {0, 0, 0}, after[3] = {0, 0, 0};
    float depth_before = 0.0f, depth_after = 0.0f;
    if (clear) {
        glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, before);
        glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth_before);
    }
    __real__Z11draw_a_carrff(xcg, zcg);
    if (!clear) return;
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, after);
    glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth_after);
    // the hull drawn over the ball's pixel hides it
    if (depth_after != depth_before || depth_after < float(w[2])) return;

    float ball[3], rgb[3];
    carr_ball(atc.carr_dxyz, ball, rgb);
    L.worst_place = std::max(L.worst_place, std::fabs(ball[1] - place[1]) + std::fabs(ball[0] - place[0]) +
                                                std::fabs(ball[2] - place[2]));
    L.disagree += (rgb[1] == 0.0f) != want_red;
    const int d_red = after[0] - before[0], d_green = after[1] - before[1];
    const bool drew_yellow = d_green >= 8;
    const bool drew_red = d_green <= 0 && (d_red >= 8 || after[0] >= 250);
    (want_red ? L.red : L.yellow)++;
    if (want_red ? !drew_red : !drew_yellow) {
        if (L.wrong++ == 0) {
            L.first_wrong_deg = float(deg);
            std::copy(before, before + 3, L.before);
            std::copy(after, after + 3, L.after);
        }
    }
}

namespace {

constexpr unsigned VK_B = 0x42;  // the brakes on and off

class CarrierFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
        ASSERT_EQ(fh_alerts_text(), "");
        fh_calm_air();
    }
    void TearDown() override
    {
        fh_full_frame(false);
        fh_alerts.clear();
    }

    void frame(float dt = 0.02f)
    {
        fh_frame(dt);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }
};

TEST_F(CarrierFlight, TheRegionsBoatsLieOnItsWater)
{
    for (int n : {0, 1, 3, 4}) {
        EXPECT_TRUE(ret_xz_inreg(env.boat_x[n], env.boat_z[n])) << "boat " << n;
        float vx, vy, vz;
        int i = 0, j = 0;
        find_local_y(env.boat_x[n], env.boat_z[n], &vx, &vy, &vz, &i, &j, 0);
        EXPECT_TRUE(poly_is_wet(i, j)) << "boat " << n << " in cell " << i << " " << j;
    }
}

// The ships placed anew in the bundled region and in one moved south, whose
// southern tiles have no scenery: both start on the sea of a read tile and
// stay on it over an hour of sailing. Where a read tile meets the empty
// grid, no wet cell rises as a wall; where the edge is a real coast, the
// water beyond it stays water at sea level.
TEST_F(CarrierFlight, TheShipsSailAnHourOnTheSeaOfTheReadTiles)
{
    struct Row {
        const char* name;
        double lat, lon;
        bool tiles_missing;
    };
    const Row rows[] = {{"moved south", 33.3, -117.3, true}, {"bundled", 34.1, -117.3, false}};
    // the ships go back where they were, for the flights after this one
    struct Keep {
        int draw = stg.drawboats;
        float prd = mnw.prd_FM;
        env_struct ships = env;
        ~Keep()
        {
            stg.drawboats = draw, mnw.prd_FM = prd;
            for (int b = 0; b < 6; b++) {
                env.boat_x[b] = ships.boat_x[b], env.boat_y[b] = ships.boat_y[b], env.boat_z[b] = ships.boat_z[b];
                env.boat_the[b] = ships.boat_the[b], env.boat_psi[b] = ships.boat_psi[b];
                env.boat_phi[b] = ships.boat_phi[b], env.boat_vpsi[b] = ships.boat_vpsi[b];
            }
        }
    } keep;
    stg.drawboats = 1;
    auto elevation = [](int i, int j) {
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[i][j][0], planexyz[i][j][1], planexyz[i][j][2]);
        return ele;
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int b : {0, 1, 3, 4}) env.boat_x[b] = env.boat_z[b] = -9.9e9f;
        check_for_shift(row.lat, row.lon);
        int missing = 0;
        for (int r = 0; r < lat_secs[0]; r++)
            for (int c = 0; c < lon_secs[0]; c++) missing += !region_tile_read[r][c];
        ASSERT_EQ(missing > 0, row.tiles_missing) << "region from " << env.lat_sou << " " << env.lon_wes;

        // the seams, where a missing tile meets a read one to its north: a
        // wet cell of the missing tile is no steeper than the read tile's
        // own first cell on that column (a coast carried on), give or take
        // the last metre of the ramp; the old fault raised the read tile's
        // edge from the sea as a wall of wet cells
        const int fi = file_imax[0], fj = file_jmax[0];
        auto step = [&](int i, int j) {
            double lo = 1e9, hi = -1e9;
            for (int k = 0; k < 4; k++) {
                const double e = elevation(i + (k & 1), j + (k >> 1));
                lo = std::fmin(lo, e);
                hi = std::fmax(hi, e);
            }
            return hi - lo;
        };
        int coast_nodes = 0, land_nodes = 0;
        for (int r = 0; r + 1 < lat_secs[0]; r++)
            for (int c = 0; c < lon_secs[0]; c++) {
                if (region_tile_read[r][c] || !region_tile_read[r + 1][c]) continue;
                const int je = (r + 1) * fj;
                for (int i = c * fi; i < (c + 1) * fi; i++) {
                    const double own = step(i, je);
                    for (int j = r * fj; j < je; j++) {
                        if (!poly_is_wet(i, j)) continue;
                        ASSERT_LE(step(i, j), own + 2.0) << "a steep wet cell at " << i << " " << j;
                    }
                    const bool coast = landuse[i][je] == 14 || landuse[i][je] == 15;
                    (coast ? coast_nodes : land_nodes)++;
                    if (!coast) continue;
                    EXPECT_EQ(landuse[i][je - 1], 15) << "water beyond the coast at " << i;
                    EXPECT_NEAR(elevation(i, je - 1), 0.0, 1.0) << "at sea level beyond the coast at " << i;
                }
            }
        if (row.tiles_missing) {
            EXPECT_GT(coast_nodes, 0) << "a coast meets the empty grid";
            EXPECT_GT(land_nodes, 0) << "land meets the empty grid";
        }

        // an hour of sailing, a second a step
        mnw.prd_FM = 1.0f;
        float from[2][2], sailed[2] = {0.0f, 0.0f};
        for (int s = 0; s <= 3600; s++) {
            if (s > 0) ships_step();
            for (int n = 0; n < 2; n++) {
                ASSERT_TRUE(ret_xz_inreg(env.boat_x[n], env.boat_z[n])) << "ship " << n << " at second " << s;
                float vx, vy, vz;
                int i = 0, j = 0;
                find_local_y(env.boat_x[n], env.boat_z[n], &vx, &vy, &vz, &i, &j, 0);
                ASSERT_TRUE(poly_is_sea(i, j)) << "ship " << n << " off the sea at second " << s << ", cell " << i
                                               << " " << j;
                if (s == 0) from[n][0] = env.boat_x[n], from[n][1] = env.boat_z[n];
                sailed[n] = std::fmax(sailed[n], std::hypot(env.boat_x[n] - from[n][0], env.boat_z[n] - from[n][1]));
            }
        }
        for (int n = 0; n < 2; n++) EXPECT_GT(sailed[n], 1000.0f) << "ship " << n << " under way";
        mnw.prd_FM = keep.prd;
    }
}

// A situation file saved with a sea of 50 m, read back: the sea is the
// weather window's highest, so the ships roll no further than their law
// gives for it and the light single stays held on the catapult, frame
// after frame. The camera watches from astern of the carrier, low on its
// glide path, where the landing aid would call an aircraft in the groove:
// the landing officer, who watches the aircraft on the deck, says nothing.
TEST_F(CarrierFlight, HeldOnTheCatapultInTheHighestSeaWithTheCameraAstern)
{
    const float wave_max = 20.0f * con.fttomtrs;
    const std::string sit = sit_path + "high_sea.sit";
    atm.wave_height = 50.0f;
    ASSERT_NE(handle_prefs(PRF_SITUATION, IO_MODE_WRITE, sit), 0);
    atm.wave_height = 0.0f;
    ASSERT_NE(handle_prefs(PRF_SITUATION, IO_MODE_READ, sit), 0);
    EXPECT_NEAR(atm.wave_height, wave_max, 1e-4f) << "held to the window's range";
    // and named, once, as a value the file held out of its range
    ASSERT_EQ(fh_alerts.size(), 1u);
    EXPECT_NE(fh_alerts[0].find("wave height"), std::string::npos) << fh_alerts[0];
    fh_alerts.clear();
    atm.wave_height = 50.0f;  // as a plug-in or a peer might set it: the ships hold it all the same

    init_flt_0(4204, 0);
    ASSERT_EQ(fh_alerts_text(), "");
    ASSERT_TRUE(stg.drawboats);
    ASSERT_EQ(stg.cat_waiting, 1);
    const flt_struct& f = flt[0];
    const double x0 = f.dob_x - env.boat_x[0], z0 = f.dob_z - env.boat_z[0];
    const int view = ren.view_menu_TYPE;
    ren.view_menu_TYPE = 1522;
    stl.verbal_string.clear();
    // Each ship's roll law: an amplitude per metre of sea and a period, the
    // carrier's half a degree on 22.4 s, the frigate's 1.5 degrees on 11.4 s.
    // Its swing at any moment, from its angle and rate, is that amplitude in
    // the highest sea.
    const float roll_per_m[2] = {0.5f, 1.5f}, roll_period[2] = {22.44f, 11.42f};
    float swing_most[2] = {0.0f, 0.0f}, swing_least[2] = {1e9f, 1e9f};
    float roll[2] = {0.0f, 0.0f};
    for (int i = 0; i < 400; i++) {
        // 0.2 nm astern along the angled deck, 3.5 degrees up from the
        // point over the carrier's origin
        const float land = (env.boat_psi[0] - 8.0f) * con.degtorad, d = 0.2f * con.nmtomtrs;
        ren.view_xyz[0] = env.boat_x[0] - d * std::sin(land);
        ren.view_xyz[1] = env.boat_y[0] + CARR_REF_Y + d * std::tan(3.5f * con.degtorad);
        ren.view_xyz[2] = env.boat_z[0] + d * std::cos(land);
        frame();
        if (HasFatalFailure()) return;
        for (int n = 0; n < 2; n++) {
            roll[n] = std::fmax(roll[n], std::fabs(env.boat_phi[n]));
            const float w = 2.0f * float(M_PI) / roll_period[n];
            const float swing = std::hypot(env.boat_phi[n], env.boat_vphi[n] / w);
            swing_most[n] = std::fmax(swing_most[n], swing);
            swing_least[n] = std::fmin(swing_least[n], swing);
        }
        ASSERT_EQ(stg.cat_waiting, 1) << "held on the catapult at frame " << i;
        // its wheels on the moving deck all along
        ASSERT_TRUE(f.onground_any) << "thrown off the deck at frame " << i;
        for (const char* call : {"Call the ball", "Attitude", "Power", "Wave Off", "line up", "Come left"})
            ASSERT_EQ(stl.verbal_string.find(call), std::string::npos) << stl.verbal_string << " at frame " << i;
    }
    // each ship swings as far as its law gives for the highest sea, no further
    for (int n = 0; n < 2; n++) {
        const float law = roll_per_m[n] * wave_max;
        EXPECT_LT(swing_most[n], 1.02f * law) << (n ? "the frigate's" : "the carrier's") << " roll past its law";
        EXPECT_GT(swing_least[n], 0.98f * law) << (n ? "the frigate's" : "the carrier's") << " roll short of its law";
        EXPECT_LE(roll[n], 1.02f * law);
    }
    EXPECT_GT(roll[0], 0.5f) << "rolling in the sea all the same";
    // still at the catapult's spot in the ship's frame, give or take what
    // the deck's tilt shifts a point 21 m over the keel
    const double x1 = f.dob_x - env.boat_x[0], z1 = f.dob_z - env.boat_z[0];
    const double tilt = 21.0 * std::sin(4.0 * con.degtorad) + 1.0;
    EXPECT_NEAR(std::hypot(x1, z1), std::hypot(x0, z0), tilt);

    // the orbiting camera zoomed out 40 km, far past where the view shows
    // the carrier: the deck holds the aircraft all the same
    const float circ = ren.circ_dist;
    ren.view_menu_TYPE = 1519;
    ren.circ_dist = 40000.0f;
    bool carrier_out_of_view = false;
    for (int i = 0; i < 300; i++) {
        frame();
        if (HasFatalFailure()) return;
        const float dx = ren.view_xyz[0] - env.boat_x[0], dz = ren.view_xyz[2] - env.boat_z[0];
        carrier_out_of_view = carrier_out_of_view || std::hypot(dx, dz) > atm.vis_ground + 1000.0f;
        ASSERT_EQ(env.over_carr, 1) << "off the deck at frame " << i;
        ASSERT_TRUE(f.onground_any) << "thrown off the deck at frame " << i;
        ASSERT_EQ(stg.cat_waiting, 1) << "held on the catapult at frame " << i;
        ASSERT_GT(f.dob_y, env.boat_y[0] + 15.0) << "sunk into the hull at frame " << i;
    }
    EXPECT_TRUE(carrier_out_of_view) << "the camera never left the carrier's sight";
    ren.circ_dist = circ;
    atm.wave_height = 0.0f;
    ren.view_menu_TYPE = view;
    frame();
}

// Every aircraft the aircraft chooser offers, started on the catapult in
// the highest sea the weather allows and held there over a whole roll of
// the carrier, its slowest motion: the start stands the foot of the nose
// wheel the shuttle pulls on the shuttle, and at every frame the aircraft
// stands on its wheels on the moving deck, banked with it, pointing along
// the catapult's track, its foot at the shuttle, and is never restarted.
// The frames are a slow machine's, ten a second, as a user's trial flew
// them. (The centre of gravity on the shuttle put a long aircraft's nose
// wheel tens of metres ahead of it and the hold dragged the airliner 49 m
// aft; a soft hold let the light single swing 70-80 degrees about its nose
// wheel and the airliner roll over.)
TEST_F(CarrierFlight, EveryAircraftStartsWithItsNoseWheelOnTheShuttleInTheHighestSea)
{
    // Each aircraft with how far its bank may stray from the deck's and its
    // heading from the catapult's track (degrees): the glider rests on a
    // wingtip and rocks on its one wheel; the helicopter's skids, which no
    // shuttle's track keeps straight, are held along the catapult as the
    // wheels are.
    struct Held {
        const char* acf;
        float bank, heading;
    };
    const Held aircraft[] = {
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 4.0f, 5.0f},
        {"Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", 4.0f, 5.0f},
        {"Aircraft/Gliders/Swift 18/Swift 18.acf", 8.0f, 5.0f},
        {"Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", 4.0f, 5.0f},
        {"Aircraft/Heavy Metal/B747-400 United/United-Air.acf", 4.0f, 5.0f},
        {"Aircraft/Heavy Metal/KC-10/KC-10.acf", 4.0f, 5.0f},
        {"Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf", 4.0f, 5.0f},
        {"Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf", 4.0f, 5.0f},
        {"Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 2.acf", 4.0f, 5.0f},
        {"Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 3.acf", 4.0f, 5.0f},
        {"Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 4.acf", 4.0f, 5.0f},
        {"Aircraft/Mars Planes/Dust Devil/Dust Devil.acf", 4.0f, 5.0f},
        {"Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf", 4.0f, 5.0f},
    };
    const flt_struct& f = flt[0];
    const float d = con.degtorad;
    // the foot of the shuttle's gear from the shuttle's start, across the deck (m)
    auto foot_off = [&f, d] {
        const float bp = env.boat_psi[0] * d, bt = env.boat_the[0] * d, bf = env.boat_phi[0] * d;
        float sx, sy, sz, gx, gy, gz;
        any_to_wrl(-12.5f, 21.0f, -60.0f, &sx, &sy, &sz, std::sin(bp), std::cos(bp), std::sin(bt), std::cos(bt),
                   std::sin(bf), std::cos(bf));
        const veh_struct& v = veh[0];
        any_to_wrl(v.gear_xnodef[67], v.gear_ynodef[67] - v.tire_radius[67], v.gear_znodef[67], &gx, &gy, &gz,
                   f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
        return std::hypot(double(gx) + f.dob_x - sx - env.boat_x[0], double(gz) + f.dob_z - sz - env.boat_z[0]);
    };
    // the aircraft's bank against the deck's: the deck's normal seen from
    // the aircraft's axes, its lean to the side (degrees)
    auto bank_on_deck = [&f, d] {
        const float bp = env.boat_psi[0] * d, bt = env.boat_the[0] * d, bf = env.boat_phi[0] * d;
        float nx, ny, nz, ax, ay, az;
        any_to_wrl(0.0f, 1.0f, 0.0f, &nx, &ny, &nz, std::sin(bp), std::cos(bp), std::sin(bt), std::cos(bt),
                   std::sin(bf), std::cos(bf));
        wrl_to_any(nx, ny, nz, &ax, &ay, &az, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
        return std::atan2(ax, ay) / d;
    };
    // the aircraft's heading against the catapult's track, 2 degrees to
    // starboard of the ship's (degrees)
    auto heading_on_deck = [&f] {
        float a = f.psi - env.boat_psi[0] - 2.0f;
        while (a > 180.0f) a -= 360.0f;
        while (a < -180.0f) a += 360.0f;
        return a;
    };
    const int warn_frame = stg.warn_frame;
    stg.warn_frame = 0;  // slow frames, their message turned off as the start options allow
    for (const Held& h : aircraft) {
        SCOPED_TRACE(h.acf);
        ASSERT_TRUE(fh_choose_aircraft(h.acf));
        ASSERT_EQ(fh_alerts_text(), "");
        atm.wave_height = ATM_WAVE_HEIGHT_MAX;
        init_flt_0(4204, 0);
        fh_throttle_to(0.0f);  // waiting at idle
        ASSERT_EQ(fh_alerts_text(), "");
        ASSERT_EQ(stg.cat_waiting, 1);
        EXPECT_LT(foot_off(), 0.5) << "placed on the shuttle";
        // The start drops it onto its struts (checked from 2 s on, once it
        // has settled), then from the first time the deck's roll crosses
        // level through two more crossings: a whole roll, both ways to its
        // extremes.
        int crossings = 0;
        const float settled_at = mnw.totl_time + 2.0f;
        float roll_was = env.boat_phi[0], roll_most = 0.0f;
        double worst_foot = 0.0;
        float worst_bank = 0.0f, worst_heading = 0.0f, worst_turn = 0.0f, settled_heading = NAN;
        for (int i = 0; crossings < 3; i++) {
            ASSERT_LT(i, 600) << "the deck never rolled through level three times in a minute";
            frame(0.1f);
            if (HasFatalFailure()) return;
            ASSERT_EQ(stg.cat_waiting, 1) << "held on the catapult at frame " << i;
            ASSERT_EQ(env.over_carr, 1) << "off the deck at frame " << i;
            if (mnw.totl_time < settled_at) continue;
            ASSERT_TRUE(f.onground_any) << "off its wheels at frame " << i;
            if ((roll_was < 0.0f) != (env.boat_phi[0] < 0.0f)) crossings++;
            roll_was = env.boat_phi[0];
            if (crossings == 0) continue;
            roll_most = std::fmax(roll_most, std::fabs(env.boat_phi[0]));
            worst_foot = std::max(worst_foot, foot_off());
            worst_bank = std::fmax(worst_bank, std::fabs(bank_on_deck()));
            worst_heading = std::fmax(worst_heading, std::fabs(heading_on_deck()));
            if (std::isnan(settled_heading)) settled_heading = heading_on_deck();
            worst_turn = std::fmax(worst_turn, std::fabs(heading_on_deck() - settled_heading));
        }
        std::fprintf(stderr, "held: %s: foot %.2f m, bank %.1f, heading %.1f, turn %.1f deg\n", h.acf, worst_foot,
                     worst_bank, worst_heading, worst_turn);
        EXPECT_GT(roll_most, 1.0f) << "the deck rolled in the sea";
        // a launch bar's hold gives centimetres, not the metres a soft
        // spring of 1 m/s^2 a metre gave
        EXPECT_LT(worst_foot, 0.5) << "held at the shuttle";
        EXPECT_LT(worst_bank, h.bank) << "banked with the deck";
        EXPECT_LT(worst_heading, h.heading) << "along the catapult's track";
        EXPECT_LT(worst_turn, 3.0f) << "turned on the deck while it rolled";
    }
    // back to quick frames before the message may come again
    for (int i = 0; i < 1000 && mnw.prd_FM > 0.025f; i++) fh_frame();
    stg.warn_frame = warn_frame;
    atm.wave_height = 0.0f;
}

// The light single in a calm sea and in the highest the weather allows:
// shot off the catapult it leaves the bow faster than it stalls, touches
// nothing (deck or sea) once off it, and climbs away.
TEST_F(CarrierFlight, ACatapultLaunchLeavesTheBowAboveStallSpeedAndClimbs)
{
    struct Launch {
        const char* acf;
        float sea;  // m
    };
    const Launch launches[] = {
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 0.0f},
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", ATM_WAVE_HEIGHT_MAX},
    };
    const flt_struct& f = flt[0];
    // keep the wings level and the nose a little up
    auto fly = [&f] {
        fh_axis(1, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * (f.the - 8.0f) - 0.02f * f.Q)));
        fh_axis(2, std::fmax(-1.0f, std::fmin(1.0f, -0.05f * f.phi - 0.02f * f.P)));
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(std::string(l.acf) + " in a sea of " + std::to_string(l.sea) + " m");
        ASSERT_TRUE(fh_choose_aircraft(l.acf));
        atm.wave_height = l.sea;
        init_flt_0(4204, 0);
        ASSERT_EQ(fh_alerts_text(), "");
        ASSERT_TRUE(stg.drawboats);
        ASSERT_EQ(stg.cat_waiting, 1);
        fh_hands_off();
        fh_throttle_to(1.0f);
        for (int i = 0; i < 25; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(stg.cat_waiting, 1) << "held on the catapult";
        if (f.parkbrake > 0.5f) fh_key(VK_B);
        const float stall = veh[0].Vso_kts * con.ktstomsc;
        const double deck_y = env.boat_y[0] + 21.0;
        bool launched = false;
        float left_at = -1.0f, speed_off = 0.0f;
        for (int i = 0; i < 500 && left_at < 0.0f; i++) {
            frame();
            if (HasFatalFailure()) return;
            launched = launched || stg.cat_inprog;
            fly();
            if (launched && !env.over_carr && !stg.cat_inprog) {
                left_at = mnw.totl_time;
                speed_off = f.AV_msc;
            }
        }
        ASSERT_TRUE(launched);
        ASSERT_GE(left_at, 0.0f) << "still on the deck";
        EXPECT_GT(speed_off, stall);
        EXPECT_EQ(stg.cat_inprog, 0);
        for (int i = 0; i < 150; i++) {
            frame();
            if (HasFatalFailure()) return;
            fly();
            ASSERT_FALSE(f.onground_any) << "touched the sea or the deck " << i << " frames after the bow";
        }
        EXPECT_GT(f.dob_y, deck_y) << "climbing away";
        EXPECT_GT(f.AV_msc, stall);
    }
    atm.wave_height = 0.0f;
    fh_hands_off();
}

// A crash starts the start the user chose again, not the nearest airport's
// runway (from the carrier, an airfield ashore): a crash after the runway
// start starts on that runway, a crash on the catapult starts on the
// catapult again, at the same place on the deck of the ship where it has
// sailed to meanwhile. The crash is a fall onto the deck; each stands
// still 4 s of wall time.
TEST_F(CarrierFlight, ACrashOnTheCarrierStartsOnTheCatapultAgain)
{
    flt_struct& f = flt[0];
    // the aircraft's place across and along the ship (m)
    auto on_ship = [&f] {
        const double ps = env.boat_psi[0] * con.degtorad;
        const double dx = f.dob_x - env.boat_x[0], dz = f.dob_z - env.boat_z[0];
        return std::array<double, 2>{dx * std::cos(ps) + dz * std::sin(ps), -dx * std::sin(ps) + dz * std::cos(ps)};
    };
    const struct {
        const char* name;
        bool catapult;  // else the runway start the flight began with
    } rows[] = {{"runway", false}, {"catapult", true}};
    atm.wave_height = 0.0f;  // a calm sea: the deck stays level
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.catapult) init_flt_0(4204, 0);
        fh_throttle_to(0.0f);
        ASSERT_EQ(fh_alerts_text(), "");
        ASSERT_EQ(stg.cat_waiting, r.catapult ? 1 : 0);
        const double x0 = f.dob_x, z0 = f.dob_z;
        const std::array<double, 2> placed = on_ship();
        const double ship_x0 = env.boat_x[0], ship_z0 = env.boat_z[0];
        // past the start's grace time, held still
        for (int i = 0; i < 50 * 6; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(stg.cat_waiting, r.catapult ? 1 : 0);
        const float flown = mnw.miss_time;
        bool restarted = false;
        for (int i = 0; i < 10 && !restarted; i++) {
            f.vy = -30.0f;
            fh_frame();
            restarted = mnw.miss_time < flown;
        }
        ASSERT_TRUE(restarted) << "no crash";
        EXPECT_EQ(fh_alerts_text(), "");
        fh_alerts.clear();
        if (!r.catapult) {
            EXPECT_LT(std::hypot(f.dob_x - x0, f.dob_z - z0), 1.0) << "not on the runway it began on";
            EXPECT_EQ(stg.cat_waiting, 0);
            continue;
        }
        EXPECT_GT(std::hypot(env.boat_x[0] - ship_x0, env.boat_z[0] - ship_z0), 20.0) << "the ship sailed on";
        EXPECT_EQ(stg.cat_waiting, 1);
        EXPECT_EQ(env.over_carr, 1);
        const std::array<double, 2> again = on_ship();
        EXPECT_LT(std::hypot(again[0] - placed[0], again[1] - placed[1]), 0.5) << "not on the shuttle again";
        EXPECT_LT(std::hypot(f.dob_x - env.boat_x[0], f.dob_z - env.boat_z[0]), 200.0) << "not on the carrier";
        // and it is held there for the launch
        for (int i = 0; i < 25; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
        EXPECT_EQ(stg.cat_waiting, 1);
        EXPECT_EQ(env.over_carr, 1);
    }
}

}  // namespace

namespace {

float clampf(float v, float lo, float hi) { return std::fmax(lo, std::fmin(hi, v)); }
float deck_wrap180(float a) { return std::remainder(a, 360.0f); }

// From the carrier's approach start, a small pilot flies the moving 4 degree
// path to the wire zone: the throttle holds 1.3 times the stall speed, the
// stick (trimmed as it is held) a climb rate that closes on the path about
// the attitude that holds it, and a bank that closes on the angled deck's
// line, as it moves with the ship. Hook down, the light single touches down
// in the wire zone, is caught and stopped within 110 m, and rides the moving
// deck from then on.
TEST_F(CarrierFlight, AnApproachToTheMovingDeckEndsInTheWire)
{
    // The carrier has sailed through the flights before this one: it sails
    // on, on its own, until it holds a steady course with open sea ahead for
    // some minutes, so the approach meets a deck that does not wheel round.
    {
        const float prd = mnw.prd_FM;
        mnw.prd_FM = 1.0f;
        auto open_ahead = [] {
            bool b[4];
            ship_blocked_sides(ship_cell_i[0], ship_cell_j[0], 12, b);
            const float psi = env.boat_psi[0];
            return env.boat_vpsi[0] == 0.0f && !(b[SHIP_WEST] && psi >= 180.0f) &&
                   !(b[SHIP_NORTH] && (psi >= 270.0f || psi <= 90.0f)) && !(b[SHIP_EAST] && psi <= 180.0f) &&
                   !(b[SHIP_SOUTH] && psi >= 90.0f && psi <= 270.0f);
        };
        int s = 0;
        for (; s < 7200 && !open_ahead(); s++) ships_step();
        mnw.prd_FM = prd;
        ASSERT_LT(s, 7200) << "the carrier never found open sea ahead in two hours";
    }
    init_flt_0(4801, 0);
    ASSERT_EQ(fh_alerts_text(), "");
    ASSERT_TRUE(stg.drawboats);
    stg.arrest_gear = 1;
    const flt_struct& f = flt[0];
    const float vso = veh[0].Vso_kts * con.ktstomsc;
    const float d2r = con.degtorad, tan4 = std::tan(4.0f * d2r);
    // the aim in the ship's frame: a point of the wire zone, on the deck (the wheels
    // meet the deck a little short of it)
    const float aim_x = -8.0f, aim_z = 115.0f;
    float thr = 0.5f, thr_i = 0.5f, the_path = 2.0f;
    bool down = false;
    float down_x = 0.0f, down_z = 0.0f;
    ball_look = BallLook{};
    // the landing officer's calls, each with the aircraft's own distance
    // (nm) and path angle (degrees) from the point over the carrier's origin
    struct Call {
        std::string said;
        float dis_nm, gs;
        float kias;
    };
    std::vector<Call> calls;
    bool ball_called = false;
    int slow_leg_power = 0;  // calls for power heard on the slow leg
    // a stretch in the groove plainly off its path, line or speed (by more
    // than the officer's own bands): its seconds, and the calls heard in it
    float off_for = 0.0f, silent_most = 0.0f;
    int off_calls = 0;
    stl.verbal_string.clear();
    std::string heard;
    float heard_until = stl.verbal_timeout;  // a call said again moves it on
    for (int i = 0; i < 50 * 200 && !down; i++) {
        // near the ship, every fourth pass draws the whole window and the
        // ball is read from it
        const double to_ship = std::hypot(f.dob_x - env.boat_x[0], f.dob_z - env.boat_z[0]);
        ball_look.armed = to_ship < 600.0 && i % 4 == 0;
        fh_full_frame(ball_look.armed);
        const float ps = env.boat_psi[0] * d2r, pc = ps - 8.0f * d2r;
        const float ax = env.boat_x[0] + aim_x * std::cos(ps) - aim_z * std::sin(ps);
        const float az = env.boat_z[0] + aim_x * std::sin(ps) + aim_z * std::cos(ps);
        const float dx = float(f.dob_x) - ax, dz = float(f.dob_z) - az;
        // behind the aim along the deck's course, and right of its line
        const float behind = -(dx * std::sin(pc) - dz * std::cos(pc));
        const float right = dx * std::cos(pc) + dz * std::sin(pc);
        const float svx = SHIP_SPEED[0] * std::sin(ps), svz = -SHIP_SPEED[0] * std::cos(ps);
        const float rvx = f.vx - svx, rvz = f.vz - svz;
        const float close = rvx * std::sin(pc) - rvz * std::cos(pc);
        const float drift = rvx * std::cos(pc) + rvz * std::sin(pc);
        // lateral: a heading towards the line, flown by bank
        const float want_trk = clampf(-0.15f * right - 0.8f * drift, -20.0f, 20.0f);
        const float phi_cmd = clampf(2.0f * want_trk, -20.0f, 20.0f);
        fh_axis(2, clampf(0.03f * (phi_cmd - f.phi - f.P), -1.0f, 1.0f));
        // vertical: the wheels on the path down to the aim, 1.5 m under the centre of gravity
        const float h = float(f.dob_y) - (env.boat_y[0] + BOAT_DECK_Y[0]) - 1.5f;
        const float vs_want = -close * tan4 + 0.8f * (behind * tan4 - h);
        // about the attitude that has held the path so far
        the_path = clampf(the_path + 0.5f * (vs_want - f.vy) * mnw.prd_FM, -5.0f, 10.0f);
        const float the_cmd = clampf(the_path + 2.0f * (vs_want - f.vy), -10.0f, 12.0f);
        const float pull = clampf(0.08f * (the_cmd - f.the) - 0.2f * f.Q, -1.0f, 1.0f);
        fh_axis(1, pull);
        // and trims the held stick away, rolling the wheel its way at the
        // rate it turns: a stable aircraft flown slower than its trim speed
        // needs a steady pull, which the stick alone would hold only with an
        // attitude short of the one asked for
        if (std::fabs(pull) > 0.03f)
            flt[0].elev_trim = clampf(flt[0].elev_trim + std::copysign(0.05f * veh[0].elev_trim_speedrat * mnw.prd_FM, pull),
                                      -veh[0].min_trim_elev, veh[0].max_trim_elev);
        // the throttle set for the speed and eased as it settles: a lever
        // moved only as the speed error builds up runs from stop to stop,
        // and the path swings with the power
        // called into the groove, it flies the first half mile of it slow, where
        // the officer must call for power, then at its approach speed again
        const double to_origin_nm = std::hypot(f.dob_x - env.boat_x[0], f.dob_z - env.boat_z[0]) / con.nmtomtrs;
        const bool slow_leg = ball_called && to_origin_nm > 1.05;
        const float slow = 1.3f * vso - (slow_leg ? 9.0f * con.ktstomsc : 0.0f) - f.AV_msc;
        thr_i = clampf(thr_i + 0.0005f * slow, 0.0f, 1.0f);
        thr = clampf(thr_i + 0.1f * slow, 0.0f, 1.0f);
        // over the round-down: power off, no flare, onto the deck
        if (behind < 60.0f) thr = 0.0f;
        fh_throttle_to(thr);
        frame();
        if (HasFatalFailure()) return;
        if (stl.verbal_string != heard || stl.verbal_timeout != heard_until) {
            heard = stl.verbal_string;
            heard_until = stl.verbal_timeout;
            const double hx = f.dob_x - env.boat_x[0], hz = f.dob_z - env.boat_z[0];
            const double hy = f.dob_y - env.boat_y[0] - CARR_REF_Y, hd = std::hypot(hx, hz);
            calls.push_back({heard, float(hd / con.nmtomtrs), float(std::atan2(hy, hd) / d2r), f.v_ind_kts});
            if (heard.rfind("Call the ball", 0) == 0) ball_called = true;
            else off_calls++;
            if (heard == "Power" && slow_leg) slow_leg_power++;
        }
        {
            const double hx = f.dob_x - env.boat_x[0], hz = f.dob_z - env.boat_z[0];
            const double hd = std::hypot(hx, hz);
            const float dis_nm = float(hd / con.nmtomtrs);
            const float gs = float(std::atan2(f.dob_y - env.boat_y[0] - CARR_REF_Y, hd) / d2r);
            const float land = env.boat_psi[0] - 8.0f;
            const float line = deck_wrap180(float(std::atan2(-hx, hz) / d2r) - land);
            const float vref = veh[0].V_ref_ms / con.ktstomsc;
            const bool groove = ball_called && dis_nm > 0.3f && dis_nm < 4.5f && gs > 1.2f && gs < 8.5f &&
                                std::fabs(line) < 12.0f && std::fabs(deck_wrap180(f.psi - land)) < 12.0f;
            const bool off = gs < 1.8f || gs > 6.2f || f.v_ind_kts < vref - 6.0f || f.v_ind_kts > vref + 11.0f ||
                             std::fabs(line) > 4.0f;
            if (groove && off) {
                if (off_for == 0.0f) off_calls = 0;
                off_for += mnw.prd_FM;
                if (off_calls == 0) silent_most = std::fmax(silent_most, off_for);
            } else {
                off_for = 0.0f;
            }
        }
        if (f.onground_any) {
            down = true;
            // where the wheels met the deck, in the ship's frame
            down_x = dx * std::cos(ps) + dz * std::sin(ps) + aim_x;
            down_z = -dx * std::sin(ps) + dz * std::cos(ps) + aim_z;
        }
    }
    ball_look.armed = false;
    fh_full_frame(false);
    ASSERT_TRUE(down) << "no touchdown in 200 s";
    std::fprintf(stderr, "touchdown %.1f m aft of the ship's centre, %.1f m off its line, trim %.2f\n", down_z, down_x,
                 f.elev_trim);
    // the ball as drawn on the way down
    {
        const BallLook& L = ball_look;
        std::fprintf(stderr, "ball frames: %d yellow, %d red\n", L.yellow, L.red);
        EXPECT_GT(L.yellow, 10) << "the ball seldom in view";
        EXPECT_EQ(L.wrong, 0) << "first at " << L.first_wrong_deg << " deg: pixel " << int(L.before[0]) << " "
                              << int(L.before[1]) << " " << int(L.before[2]) << " -> " << int(L.after[0]) << " "
                              << int(L.after[1]) << " " << int(L.after[2]);
        EXPECT_EQ(L.disagree, 0) << "carr_ball's colour against the angle's";
        EXPECT_LT(L.worst_place, 0.01f) << "carr_ball's place against the angle's";
    }
    // the officer called the aircraft into the groove where it was, on its
    // path, and waved it off only off its path; he asked for power only
    // where it was low or slower than its own approach speed (5 kt below it:
    // the light single is judged by its speed, not the jets' angle of
    // attack), and for less only where it was high or 10 kt fast
    const float vref_kt = veh[0].V_ref_ms / con.ktstomsc;
    int ball_calls = 0;
    for (const Call& c : calls) {
        SCOPED_TRACE(c.said + " at " + std::to_string(c.dis_nm) + " nm, " + std::to_string(c.gs) + " deg, " +
                     std::to_string(c.kias) + " KIAS");
        std::fprintf(stderr, "officer: %s (%.2f nm, %.2f deg, %.1f KIAS)\n", c.said.c_str(), c.dis_nm, c.gs, c.kias);
        if (c.said == "Power Off") {
            EXPECT_TRUE(c.gs > 5.8f || c.kias > vref_kt + 9.0f);
        }
        if (c.said == "Power") {
            EXPECT_TRUE(c.gs < 2.2f || c.kias < vref_kt - 4.0f);
        }
        if (c.said == "Attitude!") {
            EXPECT_GT(c.kias, vref_kt + 9.0f);
        }
        if (c.said.rfind("Call the ball", 0) == 0) {
            ball_calls++;
            EXPECT_GE(c.dis_nm, 0.1f);
            EXPECT_LE(c.dis_nm, 5.0f);
            EXPECT_GE(c.gs, 1.0f);
            EXPECT_LE(c.gs, 9.0f);
        }
        if (c.said == "Wave Off!") {
            EXPECT_TRUE(c.gs < 2.2f || c.gs > 5.8f) << c.gs;
        }
    }
    EXPECT_GE(ball_calls, 1) << "no call into the groove";
    // he calls what he sees: power on the slow leg, and no stretch off the
    // path, line or speed goes uncalled past his next look (every 5 s)
    EXPECT_GE(slow_leg_power, 1) << "no call for power on the slow leg";
    EXPECT_LT(silent_most, 6.0f) << "silent while the aircraft was plainly off";
    EXPECT_TRUE(env.over_carr) << "touched down off the deck at " << down_x << ", " << down_z;
    // the wire zone runs 76 ... 136 m aft of the ship's centre
    EXPECT_GT(down_z, 70.0f);
    EXPECT_LT(down_z, 140.0f);
    fh_throttle_to(0.0f);
    fh_axis(1, 0.0f);
    fh_axis(2, 0.0f);
    bool caught = false;
    float run = 0.0f;
    int off_deck = 0;
    for (int i = 0; i < 50 * 15; i++) {
        frame();
        if (HasFatalFailure()) return;
        caught = caught || stg.wired;
        off_deck += !env.over_carr;
        const float ps = env.boat_psi[0] * d2r;
        const float rv = (f.vx - SHIP_SPEED[0] * std::sin(ps)) * std::sin(ps) - (f.vz + SHIP_SPEED[0] * std::cos(ps)) * std::cos(ps);
        if (caught) run += std::fmax(rv, 0.0f) * 0.02f;
    }
    EXPECT_TRUE(caught) << "the wire did not catch";
    EXPECT_LT(run, 110.0f) << "run out over the deck";
    EXPECT_EQ(off_deck, 0) << "frames off the moving deck";
    EXPECT_GT(f.dob_y, env.boat_y[0] + BOAT_DECK_Y[0] - 1.0f) << "fell through the deck";
}

}  // namespace
