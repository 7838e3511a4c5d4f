// The user aircraft's sub-steps of a frame see that frame's deflections: a
// new control ratio reaches the forces of the very next sub-step.
#include "tests/flightmodel/fm_aero_fixture.h"
#include "aircraft_draw/aircraft_draw.h"
#include "sim/sim_screens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fixture in level flight with a right stabiliser half whose outer
// element carries the elevator; the flight model calls up as in the
// simulator.
void tail_with_elevator()
{
    SIM_connect_flightmodel();
    aero_fixture(50.0f, 2.0f);
    aero_surface(17, 2, 2.0f, 1.0f, 0.0f, 0.0f, 6.0f);
    veh_struct& v = veh[0];
    v.elev[17][1] = 1;
    v.elev_elR[17] = 0;
    v.elev_elT[17] = 2;
    v.elev_cratR = v.elev_cratT = 0.3f;
    v.con_smooth = 2;
    v.elev_up = v.elev_dn = 20.0f;
}

struct first_substep {
    float elev_def, alpha, M;
};

// Two frames of the user aircraft, the moving parts updated before the
// sub-steps as the frame step runs them; the pitch control is set to ptch2
// between the frames. What the second frame's first sub-step built.
first_substep two_frames(float ptch2)
{
    tail_with_elevator();
    update_def_angles(0);
    set_vel_flight(0);
    set_vel_flight(1);
    flt[0].FC_ptch = ptch2;
    update_def_angles(0);
    set_vel_flight(0);
    return {flt[0].elev_def[17], flt[0].alpha_el[17][1][0], flt[0].M};
}

TEST(FrameOrder, NewControlRatioReachesThatFramesForces)
{
    const first_substep held = two_frames(0.0f);
    const first_substep moved = two_frames(0.5f);
    EXPECT_EQ(held.elev_def, 0.0f);
    EXPECT_FLOAT_EQ(moved.elev_def, 10.0f);
    // the deflection turns the element's angle in the same sub-step ...
    EXPECT_NEAR(moved.alpha - held.alpha, -10.0f * std::pow(0.3f, 0.9f), 1e-3f);
    // ... and the tail's lost lift pitches the nose up
    EXPECT_GT(moved.M, held.M);
}

}  // namespace
