// A fresh computer-flown state for one slot, the attitude quaternion of a
// fresh state, and the recorder's reset.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_path.h"
#include "sim/sim.h"
#include "tests/sim/start_fixture.h"
#include "world/world.h"

namespace {

using State = StartWorld;

// Hamilton product a * b, scalar first.
void qmul(const double a[4], const double b[4], double out[4])
{
    // The components are written while a and b are still being read, so out must be a different
    // array from both; the caller below therefore multiplies into t first and then into want.
    out[0] = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    out[1] = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    out[2] = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    out[3] = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
}

TEST_F(State, QuaternionIsHeadingThenPitchThenRoll)
{
    // Single-angle cases check one axis and its sign each, while the last two turn about all three
    // axes at once and so also depend on the order of the turns.
    struct {
        float phi, the, psi;
    } cases[] = {{0, 0, 0}, {0, 0, 90}, {0, 30, 0}, {45, 0, 0}, {10, -20, 250}, {-170, 85, 359}};
    for (const auto& c : cases) {
        float q[4];
        init_quaternion(c.psi, c.the, c.phi, q);
        // the same rotation composed from one turn about each axis
        const double d = M_PI / 360.0;
        // A quaternion holds half the turn, so d converts degrees to half the angle in radians: 90
        // degrees times pi/360 is pi/4, whose cosine and sine are both 0.7071.
        const double qpsi[4] = {std::cos(c.psi * d), 0, 0, std::sin(c.psi * d)};
        const double qthe[4] = {std::cos(c.the * d), 0, std::sin(c.the * d), 0};
        const double qphi[4] = {std::cos(c.phi * d), std::sin(c.phi * d), 0, 0};
        double t[4], want[4];
        // Quaternion products do not commute. Heading times pitch, then times roll, is the order
        // under test; swapping factors would still pass the single-angle cases.
        qmul(qpsi, qthe, t);
        qmul(t, qphi, want);
        // Components are compared one by one, so the overall sign counts too, although q and -q
        // describe the same rotation.
        for (int k = 0; k < 4; k++) EXPECT_NEAR(q[k], want[k], 2e-6) << c.phi << " " << c.the << " " << c.psi;
    }
    float q[4];
    // Plain numbers check the scalar in q[0] and the heading part in q[3] without relying on qmul.
    init_quaternion(90, 0, 0, q);
    EXPECT_NEAR(q[0], 0.7071068f, 1e-6);
    EXPECT_NEAR(q[3], 0.7071068f, 1e-6);
}

TEST_F(State, FreshTrafficStateFromItsArguments)
{
    // x grows to the east and z to the south, so vx is v sin(psi) and vz is -v cos(psi): heading
    // 270 at 10 gives vx -10, and heading 0 at 100 gives vz -100.
    struct {
        float psi, v, vx, vz;
    } cases[] = {{90.0f, 100.0f, 100.0f, 0.0f}, {0.0f, 100.0f, 0.0f, -100.0f}, {180.0f, 50.0f, 0.0f, 50.0f}, {270.0f, 10.0f, -10.0f, 0.0f}};
    for (const auto& c : cases) {
        // Leftovers are planted before each call, so the zero checks below fail if the slot is
        // only partly overwritten.
        flt[4].fail_stat[3] = 6;
        flt[4].vy = 7.0f;
        // The arguments run slot, pitch, heading, roll, x, y, z, speed and approach mode; pitch
        // comes before heading here, whereas init_quaternion takes heading first.
        init_flt_p(4, 2.0f, c.psi, -3.0f, 100.0f, 2000.0f, -300.0f, c.v, 1);
        const flt_struct& f = flt[4];
        EXPECT_NEAR(f.vx, c.vx, 1e-4) << c.psi;
        EXPECT_NEAR(f.vz, c.vz, 1e-4) << c.psi;
        EXPECT_EQ(f.vy, 0.0f);
        EXPECT_EQ(f.update_type, 1);
        EXPECT_EQ(f.last_time_rcvd, -9999.0f);
        EXPECT_EQ(f.fail_stat[3], 0) << "the whole record starts from zero";
        EXPECT_EQ(f.ai_app_mode, 1);
        EXPECT_EQ(f.dob_y, 2000.0);
        EXPECT_EQ(f.the, 2.0f);
        EXPECT_EQ(f.phi, -3.0f);
        float q[4];
        init_quaternion(c.psi, 2.0f, -3.0f, q);
        // Exact equality holds because both sides come from the same function with the same
        // inputs.
        for (int k = 0; k < 4; k++) EXPECT_EQ(f.q[k], q[k]);
    }
    // a slot number from a packet or a map click outside the slots changes nothing
    flt[9].dob_x = 5.0;
    // Slot 10 is the first number past the last slot, and slot 9 is its neighbour, whose position
    // must survive.
    for (int p : {-1, 10, 1000}) init_flt_p(p, 0, 0, 0, 1, 2, 3, 4, 0);
    EXPECT_EQ(flt[9].dob_x, 5.0);
}

TEST_F(State, GridCellFromThePosition)
{
    // The edges set in SetUp span 449 steps in x and 399 in z, with j counted northward from the
    // south edge. For x = 240000, 360000 / 240000 * 449 = 673.5 is stored as 673; for x = -121000,
    // about -1.87 becomes -1. Nothing is clamped, so code that indexes the grid with i and j has
    // to check them first.
    struct {
        float x, z;
        int i, j;
    } cases[] = {
        {-120000.0f, 110000.0f, 0, 0},      // west edge, south edge
        {120000.0f, -110000.0f, 449, 399},  // east edge, north edge
        {0.0f, 0.0f, 224, 199},             // 224.5 and 199.5 truncate
        {240000.0f, 0.0f, 673, 199},        // outside: stored as it is
        {-121000.0f, 0.0f, -1, 199},        // just outside the west edge truncates toward zero
    };
    for (const auto& c : cases) {
        init_flt_p(1, 0, 0, 0, c.x, 0, c.z, 0, 0);
        EXPECT_EQ(flt[1].i, c.i) << c.x;
        EXPECT_EQ(flt[1].j, c.j) << c.z;
    }
}

TEST_F(State, GearAndEnginesOfAFreshTrafficState)
{
    // Retractable gear starts up and fixed gear starts down. The tyre deflection planted at index
    // 70 must be gone after either start.
    struct {
        int retract;
        float deploy;
    } gears[] = {{1, 0.0f}, {0, 1.0f}};
    for (const auto& g : gears) {
        veh[2].gear_retract = g.retract;
        flt[2].tire_vrt_def_veh[70] = 0.2f;
        init_flt_p(2, 0, 0, 0, 0, 0, 0, 0, 3);
        for (int k = 67; k <= 72; k++) EXPECT_EQ(veh[2].gear_deploy[k], g.deploy);
        EXPECT_EQ(flt[2].tire_vrt_def_veh[70], 0.0f);
    }
    // Each engine gets a different type, so one call covers eight cases and shows that the value
    // follows each engine's own type rather than the first one's: 4, 5 and 6 give 255, the others
    // 34.
    const int types[8] = {0, 1, 2, 3, 4, 5, 6, 8};
    const float dv[8] = {34.0f, 34.0f, 34.0f, 34.0f, 255.0f, 255.0f, 255.0f, 34.0f};
    for (int en = 0; en < 8; en++) veh[2].engn_type[en] = types[en];
    init_flt_p(2, 0, 0, 0, 0, 0, 0, 0, 0);
    for (int en = 0; en < 8; en++) {
        EXPECT_FLOAT_EQ(flt[2].POINT_DVinc[en], dv[en]) << types[en];
        EXPECT_EQ(flt[2].ENGN_burning_fuel[en], 1);
        EXPECT_EQ(flt[2].CONT_thro_use[en], 1.0f);
        EXPECT_FLOAT_EQ(flt[2].ENGN_tacrad[en], 99.9f);
        EXPECT_FLOAT_EQ(flt[2].POINT_tac_rad[en], 99.9f);
    }
}

TEST_F(State, RecorderResetKeepsTheLoadedFileAndTracks)
{
    // Every field gets a non-zero value first, so that a kept value can be told from a cleared
    // one.
    pat.got_file = 1;
    pat.cntr_record = 55;
    pat.lotime = 3.0f;
    pat.hitime = 9.0f;
    pat.start_time_of_day = 4000.0f;
    pat.snap[0].chr_dat[0] = 1;
    // Setting the first and the last snapshot shows that the clearing reaches both ends of the
    // array.
    pat.snap[PAT_SNAPS - 1].lcl_tot_time[1] = 8.0f;
    pat.xyz[10][1][2] = 5.0f;
    pat.psi[20] = 45.0f;
    pat.the[30] = 3.0f;
    // Each list needs an entry beforehand, or the check that it is empty would prove nothing.
    pat.warn.push_back({1.0f, 2});
    pat.text.push_back({1.0f, "text"});
    pat.mark.push_back({1.0f, "mark"});
    pat.evnt.push_back({1.0f, 2.0f});
    zero_path();
    EXPECT_EQ(pat.got_file, 1);
    EXPECT_EQ(pat.cntr_record, 0);
    EXPECT_EQ(pat.lotime + pat.hitime + pat.start_time_of_day, 0.0f);
    EXPECT_EQ(pat.snap[0].chr_dat[0], 0);
    EXPECT_EQ(pat.snap[PAT_SNAPS - 1].lcl_tot_time[1], 0.0f);
    EXPECT_EQ(pat.xyz[10][1][2], 5.0f);
    EXPECT_EQ(pat.psi[20], 45.0f);
    EXPECT_EQ(pat.the[30], 3.0f);
    EXPECT_TRUE(pat.warn.empty() && pat.text.empty() && pat.mark.empty() && pat.evnt.empty());
    // SetUp does not reset pat, so the values that zero_path keeps are put back by hand for the
    // tests that follow.
    pat.got_file = 0;
    pat.xyz[10][1][2] = pat.psi[20] = pat.the[30] = 0.0f;
}

}  // namespace
