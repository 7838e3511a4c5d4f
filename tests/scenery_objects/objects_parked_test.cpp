// Parked aircraft on the nearest airport's aprons, the airport's entries
// handed over from the last down as the surface pass does: which aprons
// qualify and which slots they show, the pose each is drawn at, and the
// lent slot given back bit for bit.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aircraft_draw/aircraft_draw.h"
#include "records/rec_msc.h"
#include "records/rec_plg.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/flightmodel/parts/fm_parts_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

class Parked : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(stg).keep(msc).keep(mnw).keep(con).keep(flt).keep(veh).keep(plg);
        kept_.keep(vec_apt).keep(vec_rwy_geo);
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        ad_fixture();
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;
        stg.draw_apt_acf = 1;
        stg.numacf = 10;
        msc.loc_apt_wrl = 1;
        vec_apt.assign(2, vec_apt_struct{});
        vec_rwy_geo.clear();
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        kept_.put_back();
    }

    // Entry k of airport 1: an apron ('x') or a runway of len x width metres,
    // its strip a rectangle round (1000 k, 20 + k, 0) that rises 2 m along it.
    static void add(float len, float width, char kind = 'x')
    {
        std::vector<vec_rwy_struct>& rwy = vec_apt[1].rwy;
        const float k = float(rwy.size());
        vec_rwy_struct r{};
        r.num_str[0] = kind;
        r.len = len, r.width = width;
        r.geo_ind = int(vec_rwy_geo.size());
        rwy.push_back(r);
        vec_rwy_pol_struct a{}, b{};
        const float x = 1000.0f * k, y = 20.0f + k;
        a.xyz[0][0] = x - 0.5f * width, a.xyz[1][0] = x + 0.5f * width;
        a.xyz[0][1] = a.xyz[1][1] = y - 1.0f;
        a.xyz[0][2] = a.xyz[1][2] = 0.5f * len;
        b = a;
        b.xyz[0][1] = b.xyz[1][1] = y + 1.0f;
        b.xyz[0][2] = b.xyz[1][2] = -0.5f * len;
        vec_rwy_geo.push_back({{a, b}, {}});
    }
    // The surface pass over airport `apt`'s entries, from the last down; the
    // slots drawn in order, and the count of aprons that qualified.
    static std::vector<int> pass(int apt = 1, int* counted = nullptr)
    {
        cover_calls.planes.clear();
        int pln_drawn = 0;
        const std::vector<vec_rwy_struct>& rwy = vec_apt[1].rwy;
        for (int k = int(rwy.size()) - 1; k >= 0; k--) plot_parked_aircraft(apt, k, rwy[std::size_t(k)].geo_ind, &pln_drawn);
        if (counted) *counted = pln_drawn;
        std::vector<int> slots;
        for (const cover_plane& c : cover_calls.planes) slots.push_back(c.p);
        return slots;
    }
    KeptRecords kept_;
};

TEST_F(Parked, ApronsOverAHundredMetresAtTheNearestAirportShowTheSlotOfTheirIndex)
{
    using V = std::vector<int>;
    struct Case {
        const char* what;
        float len, width;
        char kind;
        int n;  // entries
        int numacf;
        int draw, nearest;
        V slots;
    } const cases[] = {
        {"one aircraft in use: none", 200, 200, 'x', 12, 1, 1, 1, {}},
        {"two: the user's own model on entries 10 and 0", 200, 200, 'x', 12, 2, 1, 1, {0, 0}},
        {"three: slots 1 and 0", 200, 200, 'x', 12, 3, 1, 1, {1, 0, 1, 0}},
        {"exactly 100 m long", 100, 200, 'x', 3, 10, 1, 1, {}},
        {"exactly 100 m wide", 200, 100, 'x', 3, 10, 1, 1, {}},
        {"just over 100 m", 100.5f, 100.5f, 'x', 3, 10, 1, 1, {2, 1, 0}},
        {"runways never", 3000, 300, '2', 3, 10, 1, 1, {}},
        {"parked aircraft off", 200, 200, 'x', 3, 10, 0, 1, {}},
        {"not the nearest airport", 200, 200, 'x', 3, 10, 1, 0, {}},
        {"twenty aprons: the fifteen last, slot 9 never", 200, 200, 'x', 20, 10, 1, 1, {8, 7, 6, 5, 4, 3, 2, 1, 0, 8, 7, 6, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vec_apt[1].rwy.clear();
        vec_rwy_geo.clear();
        for (int k = 0; k < c.n; k++) add(c.len, c.width, c.kind);
        stg.numacf = c.numacf;
        stg.draw_apt_acf = c.draw;
        msc.loc_apt_wrl = c.nearest ? 1 : 0;
        int counted = 0;
        EXPECT_EQ(pass(1, &counted), c.slots);
        if (c.n == 20) {
            EXPECT_EQ(counted, 15) << "a qualifying apron counts whether drawn or not";
        }
    }
    // indices outside the lists draw nothing
    cover_calls.planes.clear();
    int n = 0;
    for (int bad : {-1, 20, 1000000}) {
        plot_parked_aircraft(1, bad, 0, &n);
        plot_parked_aircraft(1, 0, bad, &n);
        msc.loc_apt_wrl = bad;
        plot_parked_aircraft(bad, 0, 0, &n);
        msc.loc_apt_wrl = 1;
    }
    plot_parked_aircraft(1, 0, 0, nullptr);
    EXPECT_TRUE(cover_calls.planes.empty());
}

// Each drawn at the middle of its apron's corners, its resting height above
// it and its resting pitch, level, facing ten degrees per entry index, gear
// down and flaps up.
TEST_F(Parked, EachIsDrawnAtItsApronsMiddleFacingTenDegreesPerIndexGearDown)
{
    for (int k = 0; k < 38; k++) add(k == 5 || k == 37 ? 300.0f : 50.0f, 150.0f);
    veh[7].h_eqlbm = 1.5f, veh[7].the_eqlbm = 3.0f;
    veh[5].h_eqlbm = 0.5f, veh[5].the_eqlbm = -2.0f;
    flt[5].phi = flt[7].phi = 20.0f;
    flt[5].flap_rat = flt[7].flap_rat = 0.8f;
    pass();
    ASSERT_EQ(cover_calls.planes.size(), 2u);
    struct Want {
        int p;
        double x, y;
        float the, psi;
    } const want[] = {{7, 37000.0, 57.0 + 1.5, 3.0f, 10.0f}, {5, 5000.0, 25.0 + 0.5, -2.0f, 50.0f}};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(want[i].p);
        const cover_plane& c = cover_calls.planes[std::size_t(i)];
        EXPECT_EQ(c.p, want[i].p);
        EXPECT_NEAR(c.x, want[i].x, 1e-3);
        EXPECT_NEAR(c.y, want[i].y, 1e-4);
        EXPECT_NEAR(c.z, 0.0, 1e-4);
        EXPECT_EQ(c.the, want[i].the);
        EXPECT_EQ(c.psi, want[i].psi);
        EXPECT_EQ(c.phi, 0.0f);
        EXPECT_EQ(c.flap_rat, 0.0f);
        for (float g : c.gear) EXPECT_EQ(g, 1.0f);
    }
    EXPECT_EQ(cover_calls.calls, (std::vector<std::string>{"plane 7 whole", "plane 5 whole"}));
    EXPECT_TRUE(glIsEnabled(GL_POLYGON_OFFSET_FILL)) << "the surface pass's offset is back";
}

// The user's slot moving (flaps, gear, throttles on their way) is drawn
// parked and comes back exactly as it was: the flight record and the
// aircraft record byte for byte, its draw run for real.
TEST_F(Parked, TheLentSlotComesBackBitForBit)
{
    add(300.0f, 300.0f);
    stg.numacf = 2;
    cover_calls.real.insert("plane 0 whole");
    plg.disable_draw_cockpit_object = 1;  // no object models loaded
    flt_struct& f = flt[0];
    f.dob_x = 123.456, f.dob_y = 78.9, f.dob_z = -4567.8;
    f.the = 4.0f, f.psi = 271.0f, f.phi = -12.0f;
    f.cos_the = 0.3f, f.cos_phi = 0.4f;
    f.flap_rat = 0.37f;
    f.gear_handle = 1;
    f.CONT_thro_ref[0] = 0.9f;
    veh[0].gear_deploy[67] = veh[0].gear_deploy[70] = 0.25f;
    veh[0].h_eqlbm = 2.0f;
    static flt_struct f0;
    static veh_struct v0;
    std::memcpy(static_cast<void*>(&f0), static_cast<const void*>(&flt[0]), sizeof f0);
    std::memcpy(static_cast<void*>(&v0), static_cast<const void*>(&veh[0]), sizeof v0);
    for (int frame = 0; frame < 3; frame++) {
        EXPECT_EQ(pass(), (std::vector<int>{0}));
        EXPECT_EQ(std::memcmp(&f0, &flt[0], sizeof f0), 0) << "the flight record";
        EXPECT_EQ(std::memcmp(&v0, &veh[0], sizeof v0), 0) << "the aircraft record";
    }
    ASSERT_EQ(cover_calls.planes.size(), 1u);
    EXPECT_EQ(cover_calls.planes[0].flap_rat, 0.0f) << "drawn with its flaps up, given back at 0.37";
}

}  // namespace
