// The sub-step's world accelerations from a body-axis force against a
// direction-cosine matrix built independently in numpy from heading, pitch
// and roll (tests/flightmodel/dcm_reference.py).
#include "records/rec_stg.h"
#include "tests/support/outside_program.h"
#include "tests/flightmodel/fm_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

std::string run_reference()
{
    return python_reference("tests/flightmodel/dcm_reference.py");
}

TEST(FlightReference, WorldAccelerationsMatchAnIndependentDirectionCosineMatrix)
{
    std::istringstream in(run_reference());
    int cases = 0;
    float psi, the, phi, bx, by, bz, wx, wy, wz;
    while (in >> psi >> the >> phi >> bx >> by >> bz >> wx >> wy >> wz) {
        fm_fixture_aircraft();
        con.lcl_g = 0.0f;  // the force alone
        fm_set_attitude(psi, the, phi);
        const float m = 1500.0f;
        // a body force from the side rocket and a JATO bottle tilted to give
        // the wanted normal and axial components
        flt[0].rocket_mode = 382;
        flt[0].rocket_timeout = mnw.totl_time + 1.0f;
        veh[0].puff_xyz[0] = bx * m;
        stg.jato_on = 1;
        flt[0].jato_left = 100.0f;
        veh[0].jato_thrust = std::sqrt(by * by + bz * bz) * m;
        veh[0].jato_theta = std::atan2(by, -bz) * con.radtodeg;
        set_vel_flight(0);

        const float mag = std::sqrt(wx * wx + wy * wy + wz * wz);
        const float tol = 1e-5f * mag;
        EXPECT_NEAR(flt[0].ax, wx, tol) << psi << " " << the << " " << phi;
        EXPECT_NEAR(flt[0].ay, wy, tol) << psi << " " << the << " " << phi;
        EXPECT_NEAR(flt[0].az, wz, tol) << psi << " " << the << " " << phi;
        cases++;
    }
    EXPECT_EQ(cases, 20);
}

}  // namespace
