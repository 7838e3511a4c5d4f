// The sky pass's items in their order and conditions, the other aircraft
// seen from outside, and the screen pass's views.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/support/kept_records.h"

namespace {

using calls_t = std::vector<std::string>;

// Each test runs the real pass and reads back the names of the items it reached, in order. SetUp
// switches the optional items off, so a test turns on only the conditions it examines.
class PassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The records are global and are saved before the first write; saving them later would
        // make TearDown put the test's own values back. PlanesExtTest writes to ren, stg, flt and
        // veh too and relies on this same list.
        kept_.keep(ren).keep(stg).keep(scn).keep(env).keep(mnw).keep(flt).keep(veh);
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;
        ren.ground_is_vis = 1;
        ren.show_path = 0;
        scn.vis_math_level = 0;
        for (int p = 0; p < 2; p++) {
            veh[p].jett_is_slung = veh[p].has_refuel = veh[p].has_HOOPS_HUD = 0;
            veh[p].chute_area = 0.0f;
            for (wpn_struct& w : veh[p].wpn) w.type = 0;
        }
        flt[0].m_jettison = 0.0f;
        stg.chute_on = 0;
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        kept_.put_back();
    }
    // The log is emptied before the pass, so the result holds one pass only. Without that, a
    // second call in the same test would append to the first and the counts of 1 below would fail.
    static calls_t sky()
    {
        cover_calls.calls.clear();
        APPLICATION_fill_sky();
        return cover_calls.calls;
    }
    KeptRecords kept_;
};

TEST_F(PassTest, SkyItemsInTheirOrderAndConditions)
{
    // With the options off four items remain, and of these only the fence depends on
    // ground_is_vis.
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "fence", "tow lines"}));
    ren.ground_is_vis = 0;
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "tow lines"}));
    ren.ground_is_vis = 1;

    // the flight path from 1 (style 4 draws none of it), the approach aid
    // from 4
    for (int path = 0; path <= 7; path++) {
        // Values 1 to 3 give the path alone, 4 to 7 give both. The log shows that the path's
        // function was called, not what it drew, so "path" is listed at 4 as well.
        ren.show_path = path;
        const calls_t c = sky();
        const bool drawn_path = std::count(c.begin(), c.end(), "path") == 1;
        const bool approach = std::count(c.begin(), c.end(), "approach") == 1;
        EXPECT_EQ(drawn_path, path > 0) << path;
        EXPECT_EQ(approach, path > 3) << path;
    }
    // Back to 0, or "path" and "approach" would turn up in the exact lists further down.
    ren.show_path = 0;
    // wind lines from level 3, the wash at 5
    for (int level = 0; level <= 5; level++) {
        scn.vis_math_level = level;
        const calls_t c = sky();
        EXPECT_EQ(std::count(c.begin(), c.end(), "wind lines"), level > 2 ? 1 : 0) << level;
        EXPECT_EQ(std::count(c.begin(), c.end(), "wash"), level == 5 ? 1 : 0) << level;
    }

    // the load only while it hangs there; the chute when opened; the
    // refuelling line with a tanker in slot 1
    veh[0].jett_is_slung = 1;
    // The level loop ended at 5, so the wash and the wind lines stay in every list from here on.
    // The load is slung but its mass is still 0, so it is missing.
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "fence", "wash", "wind lines", "tow lines"}));
    flt[0].m_jettison = 100.0f;
    veh[0].chute_area = 10.0f;
    // The mass brings the load in. The chute has an area now but is not opened, so it stays out.
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "fence", "wash", "wind lines", "tow lines", "load"}));
    stg.chute_on = 1;
    veh[0].has_refuel = 1;
    // Refuelling gear on slot 0 alone adds nothing; "refuel" appears in the next list, once slot 1
    // has it too.
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "fence", "wash", "wind lines", "tow lines", "load", "chute"}));
    veh[1].has_refuel = 1;
    ren.show_path = 5;
    veh[0].has_HOOPS_HUD = 1;
    ren.view_type_act = 1524;
    // Everything is on at once, which fixes the whole order: path and approach go between the wash
    // and the wind lines, not at the end. View 1524 shows the hoops without avionics or HUD_on
    // being set here.
    EXPECT_EQ(sky(), (calls_t{"planes", "weapons", "fence", "wash", "path", "approach", "wind lines", "tow lines",
                              "load", "chute", "refuel", "hoops"}));
}

// The hoops show with the head-up display: in the forward view with
// avionics, supply and switch, in the HUD view always.
TEST_F(PassTest, HoopsWithTheHeadUpDisplay)
{
    // The supply must be above 0.1 V, not equal to it: 0.11 shows the hoops and 0.1 does not. View
    // 1524 ignores avionics, supply and switch, yet has_HOOPS_HUD is needed in both views.
    struct Case {
        int hoops, view, avionics, hud;
        float volts;
        bool shown;
    } const cases[] = {
        {1, 1500, 1, 1, 1.0f, true},
        {1, 1500, 1, 1, 0.11f, true},
        {1, 1500, 1, 1, 0.1f, false},
        {1, 1500, 0, 1, 1.0f, false},
        {1, 1500, 1, 0, 1.0f, false},
        {1, 1501, 1, 1, 1.0f, false},
        {1, 1524, 0, 0, 0.0f, true},
        {0, 1524, 1, 1, 1.0f, false},
        {0, 1500, 1, 1, 1.0f, false},
    };
    for (const Case& c : cases) {
        veh[0].has_HOOPS_HUD = c.hoops;
        ren.view_type_act = c.view;
        stg.avionics = c.avionics, stg.HUD_on = c.hud;
        cover_calls.volts = c.volts;
        const calls_t got = sky();
        EXPECT_EQ(std::count(got.begin(), got.end(), "hoops"), c.shown ? 1 : 0)
            << c.hoops << " " << c.view << " " << c.avionics << " " << c.hud << " " << c.volts;
    }
}

// ===========================================================================
// Other aircraft
// ===========================================================================

class PlanesExtTest : public PassTest {
protected:
    void SetUp() override
    {
        // The base goes first: it saves the records and replaces cover_calls with a fresh one,
        // which would wipe the "planes" entry set on the next line.
        PassTest::SetUp();
        cover_calls.real = {"planes"};
        stg.numacf = 1;
        ren.view_is_external = 0;
        ren.zoom_act = 1.0f;
        for (int k = 0; k < 3; k++) {
            ren.view_xyz[k] = 0.0f;
            ren.xyz_lo_cone_sky[k] = -5000.0f, ren.xyz_hi_cone_sky[k] = 5000.0f;
        }
        // Slot p stands 100 (p + 1) m down the negative z axis from the camera at the origin: slot
        // 0 at 100 m, slot 2 at 300 m, all well inside the 5000 m box.
        for (int p = 0; p < VEH_SLOTS; p++) {
            veh[p].size_tot = 10.0f;
            flt[p].dob_x = 0.0, flt[p].dob_y = 0.0, flt[p].dob_z = -100.0 * (p + 1);
        }
    }
    // Needs recording on and "planes" in the real set. The first entry is taken to be the
    // function's own, and skipping it in an empty log would step past the end.
    static calls_t planes()
    {
        cover_calls.calls.clear();
        plot_planes_ext();
        // what it called, past its own entry
        return calls_t(cover_calls.calls.begin() + 1, cover_calls.calls.end());
    }
};

TEST_F(PlanesExtTest, PhasesRoundTheAircraftTheUsersOnlyFromOutside)
{
    EXPECT_EQ(planes(), (calls_t{"phase 10", "phase 11"}));  // alone, in the cockpit
    cover_calls.planes_answer = 1;                           // a plug-in keeps the others
    stg.numacf = 3;
    EXPECT_EQ(planes(), (calls_t{"phase 10", "phase 11"}));
    // planes_real hands the count back to stg.numacf, which is 3, so slots 1 and 2 appear. The
    // answer of 1 above had overridden it.
    cover_calls.planes_answer = planes_real;
    EXPECT_EQ(planes(), (calls_t{"phase 10", "plane 1 whole", "plane 2 whole", "phase 11"}));
    ren.view_is_external = 1;
    EXPECT_EQ(planes(), (calls_t{"phase 10", "plane 0 whole", "plane 1 whole", "plane 2 whole", "phase 11"}));
    // A refused phase 10 drops the aircraft and the weapon just fitted to slot 1, but phase 11 is
    // still sent.
    cover_calls.refused_phase = 10;
    veh[1].wpn[0].type = 1;
    EXPECT_EQ(planes(), (calls_t{"phase 10", "phase 11"}));
}

TEST_F(PlanesExtTest, WholeWhenNearLightsWhenFarCulledToTheSkyBox)
{
    // The distance divided by the zoom is held against 1000 m: 1999 / 2 = 999.5 is drawn whole,
    // 2000 / 2 = 1000 gets lights only. The box reaches 100 m beyond its 5000 m on each side, so
    // 5100 is kept and 5101 culled.
    stg.numacf = 2;
    struct Case {
        const char* name;
        double x, y, z;
        float zoom;
        const char* drawn;  // nullptr: culled
    } const cases[] = {
        {"999 m", 999.0, 0.0, 0.0, 1.0f, "plane 1 whole"},
        {"1000 m", 1000.0, 0.0, 0.0, 1.0f, "plane 1 lights"},
        {"1999 m zoomed twice", 0.0, 0.0, -1999.0, 2.0f, "plane 1 whole"},
        {"2000 m zoomed twice", 0.0, 0.0, -2000.0, 2.0f, "plane 1 lights"},
        {"100 m past the box", 5100.0, 0.0, 0.0, 1.0f, "plane 1 lights"},
        {"101 m past the box", 0.0, -5101.0, 0.0, 1.0f, nullptr},
        {"101 m before the box", 0.0, 0.0, 5101.0, 1.0f, nullptr},
    };
    for (const Case& c : cases) {
        flt[1].dob_x = c.x, flt[1].dob_y = c.y, flt[1].dob_z = c.z;
        ren.zoom_act = c.zoom;
        calls_t want{"phase 10"};
        if (c.drawn) want.push_back(c.drawn);
        want.push_back("phase 11");
        EXPECT_EQ(planes(), want) << c.name;
    }
}

TEST_F(PlanesExtTest, WeaponsFirstEvenOfCulledAircraftNeverEmptySlots)
{
    stg.numacf = 3;
    // Slot 2 is culled, so no "plane 2" is expected, while its weapon 23 still is.
    flt[2].dob_x = 1e6;  // out of the box
    wpn_struct* w1 = veh[1].wpn;
    wpn_struct* w2 = veh[2].wpn;
    w1[0].type = 1;                                               // a fixed gun
    w1[1].type = 1, w1[1].action_mode = 3;                        // fixed, firing: still attached
    w1[2].type = 1, w1[2].free_flyer = 1;                         // a store on its rack
    w1[3].type = 1, w1[3].free_flyer = 1, w1[3].action_mode = 1;  // in flight
    w1[4].type = 1, w1[4].free_flyer = 1, w1[4].action_mode = 2;  // come down
    w1[5].free_flyer = 1;                                         // an empty slot
    w1[24].type = 1;                                              // past the drawn slots
    w2[23].type = 2;
    // The weapons of both aircraft come before the first aircraft. Slot 23 is the last one drawn,
    // 24 is not, and a free flyer with action_mode 2 is left out.
    EXPECT_EQ(planes(), (calls_t{"phase 10", "weapon 1 0", "weapon 1 1", "weapon 1 2", "weapon 1 3", "weapon 2 23",
                                 "plane 1 whole", "phase 11"}));
}

// A plug-in's count is held to the ten slots; below one, nothing.
TEST_F(PlanesExtTest, APluginsCountIsHeldToTheSlots)
{
    // From outside the user's own slot counts too, so an answer of 15 gives all the slots and not
    // one fewer.
    ren.view_is_external = 1;
    for (int answer : {15, 0, -4}) {
        cover_calls.planes_answer = answer;
        const calls_t got = planes();
        // The prefix takes in "whole" and "lights" alike, since the farther slots may be drawn as
        // lights only.
        const long drawn = std::count_if(got.begin(), got.end(), [](const std::string& s) { return s.rfind("plane", 0) == 0; });
        EXPECT_EQ(drawn, answer > 0 ? VEH_SLOTS : 0) << answer;
    }
}

// ===========================================================================
// Screen pass
// ===========================================================================

TEST_F(PassTest, ScreenPassOnlyInTheViewsThatShowTheAircraft)
{
    // View 1500 goes by the front flag, the side and rear views by the side flag. Any other inside
    // view needs the side flag and an offset beyond 0.01 in either measure; the sign does not
    // matter, as -0.011 shows. An outside view draws nothing whatever the flags.
    struct Case {
        const char* name;
        int external, view, frnt, side;
        float off_deg, off_rat;
        bool drawn;
    } const cases[] = {
        {"forward", 0, 1500, 1, 0, 0.0f, 0.0f, true},
        {"forward without", 0, 1500, 0, 1, 0.0f, 0.0f, false},
        {"left 45", 0, 1505, 0, 1, 0.0f, 0.0f, true},
        {"up right", 0, 1513, 0, 1, 0.0f, 0.0f, true},
        {"rear without", 0, 1511, 1, 0, 0.0f, 0.0f, false},
        {"other inside", 0, 1517, 1, 1, 0.0f, 0.0f, false},
        {"offset 0.01", 0, 1517, 0, 1, 0.01f, 0.0f, false},
        {"offset 0.011", 0, 1517, 0, 1, -0.011f, 0.0f, true},
        {"frustum offset 0.011", 0, 1517, 0, 1, 0.0f, 0.011f, true},
        {"offset, no side flag", 0, 1517, 1, 0, 0.5f, 0.5f, false},
        {"chase", 1, 1518, 1, 1, 0.5f, 0.5f, false},
    };
    // One fitted weapon shows that the weapons follow the aircraft and are dropped along with it.
    veh[0].wpn[3].type = 1;
    for (const Case& c : cases) {
        ren.view_is_external = c.external;
        ren.view_type_act = c.view;
        veh[0].draw_out_geo_frnt_views = c.frnt, veh[0].draw_out_geo_side_views = c.side;
        ren.off_lat_deg = c.off_deg, ren.off_lat_rat = c.off_rat;
        cover_calls.calls.clear();
        APPLICATION_fill_screen();
        const calls_t want = c.drawn ? calls_t{"plane 0 seat", "weapon 0 3"} : calls_t{};
        EXPECT_EQ(cover_calls.calls, want) << c.name;
    }
}

// Drawn over the whole scene: the depth buffer cleared, a frustum from 0.1
// to 200 m.
TEST_F(PassTest, ScreenPassClearsDepthAndDrawsNear)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    ren.view_is_external = 0, ren.view_type_act = 1500;
    veh[0].draw_out_geo_frnt_views = 1;
    ren.zoom_act = 1.0f;
    mnw.x1_rat = -1.0f, mnw.x2_rat = 1.0f, mnw.y1_rat = -1.0f, mnw.y2_rat = 1.0f;
    mnw.x1_pix = 0.0f, mnw.y1_pix = 0.0f, mnw.x2_pix = 100.0f, mnw.y2_pix = 100.0f;
    mnw.xy_scale = 1.0f, mnw.x_off = 0.0f;
    // The depth buffer is filled with 0 so that reading 1 afterwards can only come from the pass.
    // The clear value then returns to 1, as glClear uses whatever value is current.
    glClearDepth(0.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    // glClear leaves the depth alone while its writes are off, so the pass has to turn them on
    // before clearing.
    glDepthMask(GL_FALSE);
    APPLICATION_fill_screen();
    float depth = 0.0f;
    glReadPixels(50, 50, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    EXPECT_FLOAT_EQ(depth, 1.0f);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // In a GL frustum matrix m[10] = -(f + n) / (f - n) and m[14] = -2fn / (f - n), so these
    // quotients give n and f. For 0.1 and 200, m[14] is about -0.2001 and m[10] about -1.001:
    // -0.2001 / -2.001 = 0.1.
    EXPECT_NEAR(m[14] / (m[10] - 1.0f), 0.1f, 1e-4f);
    // The divisor is only about -0.001, which magnifies float rounding, hence the wider tolerance.
    EXPECT_NEAR(m[14] / (m[10] + 1.0f), 200.0f, 0.5f);
    // The viewport is GL state and not one of the kept records, so TearDown would not restore it.
    glViewport(0, 0, 1000, 1000);
}

}  // namespace
