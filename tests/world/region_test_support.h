// The scenery-region tests: scratch planet folders, the recording wrappers
// switched on, an Earth region at (40, -121) with nothing in it, and the
// outside reference (tests/world/region_reference.py) to ask.
#pragma once

#include "records/rec_stg.h"
#include "tests/support/outside_program.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/platform/test_support.h"
#include "tests/world/navdb_test_support.h"
#include "tests/world/region_calls.h"

class RegionTest : public NavdbTest {
protected:
    void SetUp() override
    {
        NavdbTest::SetUp();
        region_calls_reset();
        set_planet_specs(0);
        env.lat_sou = 40.0f;
        env.lon_wes = -121.0f;
        stg.numacf = 1;
        ren.ground_is_vis = 1;
        vec_puf.clear();
        vec_bro.clear();
        vec_rwy_geo.clear();
        obs_lis.clear();
        clear_record(scn);
        for (int f = 0; f < FLT_SLOTS; f++) {
            flt[f].dob_x = flt[f].dob_y = flt[f].dob_z = 0.0;
            flt[f].q[0] = 1.0f;
            flt[f].q[1] = flt[f].q[2] = flt[f].q[3] = 0.0f;
        }
    }
    void TearDown() override
    {
        region_calls.on = false;
        region_calls.load_region = nullptr;
        region_calls.read_a_quadrant = nullptr;
        region_calls.in_runway = nullptr;
        NavdbTest::TearDown();
    }

    // Region-frame position of (lat, lon, ele) in the current frame.
    static void xyz(double lat, double lon, double ele, float* out)
    {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
        out[0] = float(x);
        out[1] = float(y);
        out[2] = float(z);
    }
};

// Asks the outside reference: one query a line in, one line of numbers out
// per query.
inline std::vector<std::vector<double>> region_reference(const std::vector<std::string>& queries)
{
    return outside_rows(python_reference("tests/world/region_reference.py", queries));
}
