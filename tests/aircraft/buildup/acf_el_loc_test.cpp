// Element positions along lifting parts and propeller blades.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

namespace {

class ElementLocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.degtorad == 0.0f) CON_init_tables();
        std::memset(&veh[1], 0, sizeof(veh_struct));
    }
    // Part `part` of slot 1 at the given sweep and dihedral (degrees).
    static void lifting(int part, float sweep, float dihed, float side)
    {
        veh[1].Xarm[part] = 1.0f;
        veh[1].Yarm[part] = -0.5f;
        veh[1].Zarm[part] = 2.0f;
        veh[1].element_len[part] = 0.8f;
        veh[1].lat_sign[part] = side;
        flt[1].sin_act_sweep[part] = std::sin(sweep * con.degtorad);
        flt[1].cos_act_sweep[part] = std::cos(sweep * con.degtorad);
        flt[1].sin_act_dihed[part] = std::sin(dihed * con.degtorad);
        flt[1].cos_act_dihed[part] = std::cos(dihed * con.degtorad);
    }
};

TEST_F(ElementLocation, LiftingPartFollowsSweepDihedralAndSide)
{
    struct Case {
        float sweep, dihed, side, el;
        float x, y, z;
    } cases[] = {
        {0, 0, 1, 0, 1.0f, -0.5f, 2.0f},       // the root is the arm
        {0, 0, 1, 5, 5.0f, -0.5f, 2.0f},       // five elements out to the right
        {0, 0, -1, 2.5f, -1.0f, -0.5f, 2.0f},  // a left part runs to -x
        {30, 0, 1, 2, 1.0f + 1.6f * 0.8660254f, -0.5f, 2.8f},
        {0, 90, 1, 3, 1.0f, 1.9f, 2.0f},  // a fin stands up
        {-20, 10, -1, 1, 1.0f - 0.8f * 0.9396926f * 0.9848078f, -0.5f + 0.8f * 0.9396926f * 0.1736482f,
         2.0f - 0.8f * 0.3420201f},
    };
    for (const Case& c : cases) {
        lifting(12, c.sweep, c.dihed, c.side);
        EXPECT_NEAR(get_el_base_loc(1, 12, c.el, 'X'), c.x, 1e-5f) << c.sweep << " " << c.dihed << " " << c.el;
        EXPECT_NEAR(get_el_base_loc(1, 12, c.el, 'Y'), c.y, 1e-5f) << c.sweep << " " << c.dihed << " " << c.el;
        EXPECT_NEAR(get_el_base_loc(1, 12, c.el, 'Z'), c.z, 1e-5f) << c.sweep << " " << c.dihed << " " << c.el;
        EXPECT_EQ(get_el_base_loc(1, 12, c.el, 'z'), get_el_base_loc(1, 12, c.el, 'Z'));
    }
}

TEST_F(ElementLocation, BladeIsSummedAlongItsSweptElementsAndEndsAtTheLast)
{
    struct Case {
        int els;
        float sweep_of_3;  // sweep of element 3, the others unswept
        float el;
        float x, z;  // in element lengths
    } cases[] = {
        {4, 0, 2.5f, 2.5f, 0},
        {4, 0, 0, 0, 0},
        {3, 0, 7, 3, 0},               // past the last of three elements the blade ends
        {4, 60, 4, 3.5f, 0.8660254f},  // the swept tip element bends back
        {4, 60, 3.5f, 3.25f, 0.4330127f},
        {4, 0, -1, 0, 0},  // before the hub: nothing
        {0, 0, 2, 0, 0},   // no elements, no blade
        {10, 0, 25, 10, 0},
    };
    for (const Case& c : cases) {
        std::memset(&veh[1], 0, sizeof(veh_struct));
        veh[1].els[3] = c.els;
        veh[1].element_len[3] = 0.5f;
        veh[1].bladesweep[3][3] = c.sweep_of_3;
        veh[1].Xarm[3] = 7.0f;  // the hub's own position plays no part
        EXPECT_NEAR(get_el_base_loc(1, 3, c.el, 'X'), 0.5f * c.x, 1e-5f) << c.els << " " << c.el;
        EXPECT_NEAR(get_el_base_loc(1, 3, c.el, 'Z'), 0.5f * c.z, 1e-5f) << c.els << " " << c.el;
        EXPECT_EQ(get_el_base_loc(1, 3, c.el, 'Y'), 0.0f);
    }
}

}  // namespace
