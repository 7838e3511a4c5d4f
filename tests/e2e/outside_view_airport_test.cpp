// The airports' sweep end to end at KSBD: once the region's airports are
// loaded, the nearest airport published is the start's, a runway start
// keeps it, and beside a neighbouring airport the sweep names that one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace {

const vec_apt_struct& nearest() { return vec_apt[std::size_t(msc.loc_apt_wrl)]; }

TEST(OutsideView, AirportGroundNearestAirportAndItsNeighbour)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    // the region's airports come with its load; within a sweep of it the
    // nearest is the start's
    for (int k = 0; k < 300 && apt_lcl_max < 0; k++) fh_frame();
    ASSERT_GE(apt_lcl_max, 0) << "the region's airports loaded";
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    // a sweep under way at the load ends early with the airports it had
    // left; the one after it covers the whole list
    const int sweep_frames = apt_lcl_max / 10 + 2;
    for (int k = 0; k < 2 * sweep_frames; k++) fh_frame();
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_LT(msc.loc_apt_wrl, int(vec_apt.size()));
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    EXPECT_EQ(std::string(nearest().apt_id), "KSBD");

    // a start on the runway keeps it
    ASSERT_TRUE(fh_start_airport(START_RUNWAY, 0));
    for (int k = 0; k < 2 * sweep_frames; k++) fh_frame();
    ASSERT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    const vec_apt_struct& apt = nearest();

    // beside a neighbouring airport the sweep finds it: the sweep under way
    // ends on the airports it had left, the next one covers them all
    const int ksbd = msc.loc_apt_wrl;
    int nb = -1;
    double best = 1e30;
    for (int l = 0; l <= apt_lcl_max; l++) {
        const int a = apt_lcl_to_wrl[l];
        const vec_apt_struct& n = vec_apt[std::size_t(a)];
        if (a == ksbd || n.rwy.empty() || n.apt_type == 16 || n.apt_type == 17 || n.apt_type == 20) continue;
        const double d = std::hypot(n.rwy[0].lat - apt.rwy[0].lat, n.rwy[0].lon - apt.rwy[0].lon);
        if (d < best) best = d, nb = a;
    }
    ASSERT_GE(nb, 0) << "a neighbour in the region";
    const vec_apt_struct& n = vec_apt[std::size_t(nb)];
    for (int k = 0; k < 2 * sweep_frames; k++) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, n.rwy[0].lat + 0.001, n.rwy[0].lon, n.h + 300.0);
        flt[0].dob_x = x, flt[0].dob_y = y, flt[0].dob_z = z;
        flt[0].dob_lat = n.rwy[0].lat + 0.001, flt[0].dob_lon = n.rwy[0].lon;
        fh_frame();
    }
    EXPECT_EQ(msc.loc_apt_wrl, nb);
    EXPECT_EQ(std::string(msc.apt_id_str, 4), std::string(n.apt_id, 4));
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
