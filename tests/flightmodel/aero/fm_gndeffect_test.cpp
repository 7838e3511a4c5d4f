// Ground effect: which parts take it, the height of their reference point
// under roll and pitch, and the factors the sub-step makes of it.
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(GroundEffect, OnlyRoughlyHorizontalSurfacesAndDownwardDiscs)
{
    aero_fixture();
    flt[0].dob_y = 3.0;
    flt[0].terrain_y_cg = 1.0f;
    aero_surface(10, 4, 6.0f, 1.5f, 0.5f, 0.0f, 0.0f);
    const struct {
        float dihed;
        bool takes;
    } wings[] = {{0, true}, {44.9f, true}, {45, false}, {-45, false}, {-30, true}, {90, false}, {180, false}};
    for (const auto& w : wings) {
        veh[0].dihednow[10] = w.dihed;
        EXPECT_EQ(ret_ge_hgt_mtrs(10) != 0.0f, w.takes) << w.dihed;
    }
    veh[0].Yarm[2] = -1.5f;
    const struct {
        float vert, side;
        float h;
    } discs[] = {{45, 0, 0}, {46, 0, 0.5f}, {90, 0, 0.5f}, {90, 44, 0.5f}, {90, 45, 0}, {90, -45, 0}, {0, 0, 0}};
    for (const auto& d : discs) {
        flt[0].vert_disc_cant_cyclic[2] = d.vert;
        flt[0].side_disc_cant_cyclic[2] = d.side;
        EXPECT_NEAR(ret_ge_hgt_mtrs(2), d.h, 1e-6f) << d.vert << " " << d.side;
    }
    for (int n : {44, 60, 67, 72, -1, 73}) EXPECT_EQ(ret_ge_hgt_mtrs(n), 0.0f) << n;
}

TEST(GroundEffect, MidSpanHeightUnderRollAndPitch)
{
    aero_fixture();
    flt[0].dob_y = 102.0;
    flt[0].terrain_y_cg = 100.0f;
    aero_surface(9, 4, 6.0f, 1.5f, 0.5f, 0.0f, 0.0f);  // right half: mid-span 3.5 m out
    aero_surface(8, 4, 6.0f, 1.5f, -0.5f, 0.0f, 0.0f, 0.0f, -1.0f);
    const struct {
        float the, phi;
        float h8, h9;
    } rows[] = {
        {0, 0, 2.0f, 2.0f},
        {0, 90, 2.0f + 3.5f, 2.0f - 3.5f},  // rolled right: the right half goes down by its arm
        {0, -30, 2.0f - 3.5f * 0.5f, 2.0f + 3.5f * 0.5f},
    };
    for (const auto& r : rows) {
        fm_set_attitude(0, r.the, r.phi);
        EXPECT_NEAR(ret_ge_hgt_mtrs(8), r.h8, 1e-4f) << r.phi;
        EXPECT_NEAR(ret_ge_hgt_mtrs(9), r.h9, 1e-4f) << r.phi;
    }
    // pitched up, a surface aft of the centre of gravity goes down
    veh[0].Zarm[9] = 4.0f;
    fm_set_attitude(0, 10, 0);
    EXPECT_NEAR(ret_ge_hgt_mtrs(9), 2.0f - 4.0f * std::sin(10 * con.degtorad), 1e-4f);
}

TEST(GroundEffect, SubStepFactorsFromTheHeight)
{
    struct row {
        double h;
        float chord, semi;
        float cl, cd;
    };
    const row rows[] = {
        {30.0, 2.0f, 5.0f, 1.0f, 1.0f},  // reference raised to 3 m: no gain
        {1.0, 2.0f, 5.0f, 2.0f - std::pow(0.5f, 0.25f), std::pow(0.1f, 0.25f)},
        {0.5, 1.0f, 4.0f, 2.0f - std::pow(0.5f, 0.25f), std::pow(0.5f / 8.0f, 0.25f)},
        {-1.0, 2.0f, 5.0f, 1.0f, 1.0f},  // below the terrain: none
    };
    for (const row& r : rows) {
        aero_fixture();
        aero_surface(9, 0, r.semi, r.chord, 0.0f, 0.0f, 0.0f);
        flt[0].dob_y = r.h;
        set_vel_flight(0);
        EXPECT_NEAR(flt[0].CL_grndeffect[9], r.cl, 1e-5f) << r.h;
        EXPECT_NEAR(flt[0].CD_grndeffect[9], r.cd, 1e-5f) << r.h;
    }
}

}  // namespace
