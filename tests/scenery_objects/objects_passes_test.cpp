// The sky pass draws the aircraft in use, the user's own only from outside,
// then the weapons in flight.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scenery_objects/scenery_objects.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"

namespace {

// A small body for aircraft p, `dx` metres to the side.
void sky_plane(int p, float dx)
{
    veh[p].part_eq[44] = 1;
    veh[p].cockpit_M = -1;
    draw_hand_grid(p, 44, 20, 18);
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) veh[p].a_xyz[44][s][r][0] *= 0.1f;
    flt[p].dob_x = dx;
    flt[p].cos_the = flt[p].cos_phi = 1.0f;
}

TEST(SkyPass, DrawsTheAircraftInUseAndTheUsersOnlyFromOutside)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    sky_plane(0, -5.0f);
    sky_plane(1, 0.0f);
    sky_plane(2, 5.0f);
    auto sides = [] {
        int left = 0, right = 0, mid = 0;
        for (const draw_pt& p : draw_points(fb_capture([] { APPLICATION_fill_sky(); }))) {
            if (p.x < -4.0f) left++;
            else if (p.x > 4.0f) right++;
            else if (p.x > -1.0f && p.x < 3.0f) mid++;
        }
        return std::array<bool, 3>{left > 0, mid > 0, right > 0};
    };
    struct Case {
        int numacf, external;
        std::array<bool, 3> drawn;
    };
    const Case cases[] = {{2, 1, {true, true, false}}, {2, 0, {false, true, false}}, {3, 0, {false, true, true}},
                          {0, 1, {false, false, false}}};
    for (const Case& c : cases) {
        stg.numacf = c.numacf;
        ren.view_is_external = c.external;
        EXPECT_EQ(sides(), c.drawn) << c.numacf << " aircraft, outside " << c.external;
    }
}

// The stores and shots in flight are drawn after the aircraft, in every
// view.
TEST(SkyPass, WeaponsAfterTheAircraft)
{
    cover_calls = cover_calls_struct{};
    cover_calls.record = true;
    for (int external : {0, 1}) {
        cover_calls.calls.clear();
        ren.view_is_external = external;
        ren.show_path = 0;
        stg.numacf = 0;
        APPLICATION_fill_sky();
        EXPECT_EQ(cover_calls.calls, (std::vector<std::string>{"weapons", "phase 10", "phase 11"})) << external;
    }
    cover_calls = cover_calls_struct{};
}

}  // namespace
