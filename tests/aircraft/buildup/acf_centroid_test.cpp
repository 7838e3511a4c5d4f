// Mean chords, foil centroids and static margins.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "tests/platform/test_support.h"

namespace {

// These tests fill veh[0] and flt[0] by hand, without a file, and call acf_centroids directly.
// part() lays out equal elements of a surface, and run() performs the calculation and returns the
// report written to Aviora.out. Results are checked both in the vehicle fields and in that text.
// SetUp zeroes both structures, so a test starts with no part fitted.
class Centroid : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (con.fttomtrs == 0.0f) CON_init_tables();
        std::memset(&veh[0], 0, sizeof(veh_struct));
        // A zero sine leaves each element at the z of its part. A test with sweep must set both
        // sine and cosine itself.
        std::memset(&flt[0], 0, sizeof(flt_struct));
    }
    // A lifting part of n elements of area s and chord c, its quarter-chord
    // line at z (no sweep).
    static void part(int i, int n, float s, float c, float z)
    {
        veh_struct& v = veh[0];
        v.part_eq[i] = 1;
        v.els[i] = n;
        v.Zarm[i] = z;
        v.element_len[i] = 1.0f;
        for (int j = 0; j < n; j++) {
            v.s[i][j] = s;
            v.mac[i][j] = c;
        }
    }
    static std::string run()
    {
        // Opened with truncation and closed before reading, so the text returned comes from this
        // call only.
        cyc.open("Aviora.out", std::ios::trunc);
        acf_centroids(0);
        cyc.close();
        return read_file("Aviora.out");
    }
};

TEST_F(Centroid, WingPairGivesCentroidChordAndMargins)
{
    part(8, 5, 2, 1, 0.5f);
    part(9, 5, 2, 1, 0.5f);
    // The second centroid moves aft by a quarter chord times the delta factor: 0.5 + 0.25 * 0.4 *
    // 1 = 0.6. Dividing by the mean chord of 1 gives the two margins.
    veh[0].delta_fac[8] = veh[0].delta_fac[9] = 0.4f;
    // A propeller blade counts in its own mean chord only.
    veh[0].num_engines = veh[0].num_thrustpoints = 1;
    veh[0].engn_type[0] = 1;
    veh[0].els[0] = 2;
    // The blade's own mean is (0.3 + 0.1) / 2 = 0.2. If its two elements also counted for the
    // aircraft, the mean chord would be 10.4 / 12, about 0.87, instead of 1.
    veh[0].mac[0][0] = 0.3f;
    veh[0].mac[0][1] = 0.1f;
    veh[0].s[0][0] = veh[0].s[0][1] = 50.0f;
    veh[0].average_MAC[30] = 4.0f;  // not fitted: keeps the file's value
    const std::string report = run();
    const veh_struct& v = veh[0];
    EXPECT_FLOAT_EQ(v.average_MAC_acf, 1.0f);
    EXPECT_FLOAT_EQ(v.average_MAC[8], 1.0f);
    EXPECT_FLOAT_EQ(v.average_MAC[0], 0.2f);
    EXPECT_EQ(v.average_MAC[30], 4.0f);
    EXPECT_EQ(report,
              "\nThe centroid of all foils is at          0.50 m (positive aft from CG) when the 25% chord is assumed "
              "to be the element location.\n"
              "The centroid of all foils is at          0.60 m (positive aft from CG) when the wing is looked at "
              "partially as a delta-wing based on taper ratio.\n"
              "The average chord of all foils is        1.00 m.\n"
              "So you could say the static margin is    0.50 (positive stable) when the 25% chord is assumed to be "
              "the element location.\n"
              "So you could say the static margin is    0.60 (positive stable) when the wing is looked at partially "
              "as a delta-wing based on taper ratio.\n\n");
}

TEST_F(Centroid, SweptElementsSitAftByTheirBase)
{
    part(9, 2, 1, 1, 0);
    // The second element starts 2 * 0.5 = 1 m further aft. Using element middles instead of bases
    // would put the centroid at 1.0, not 0.5.
    veh[0].element_len[9] = 2.0f;
    flt[0].sin_act_sweep[9] = 0.5f;  // 30 degrees
    flt[0].cos_act_sweep[9] = std::sqrt(0.75f);
    run();
    // Element bases at z 0 and 1: the centroid is 0.5, the chord 1.
    EXPECT_FLOAT_EQ(veh[0].average_MAC_acf, 1.0f);
    const std::string report = read_file("Aviora.out");
    EXPECT_NE(report.find("is at          0.50 m"), std::string::npos) << report;
}

TEST_F(Centroid, NoLiftingPartGivesZeros)
{
    // A stale value that must be replaced by 0. With no area and no chord, both the centroid and
    // the margin would otherwise be 0 / 0.
    veh[0].average_MAC_acf = 3.0f;
    const std::string report = run();
    EXPECT_EQ(veh[0].average_MAC_acf, 0.0f);
    EXPECT_EQ(report.find("nan"), std::string::npos) << report;
    EXPECT_NE(report.find("The average chord of all foils is        0.00 m."), std::string::npos) << report;
    EXPECT_NE(report.find("static margin is    0.00 (positive stable)"), std::string::npos) << report;
}

TEST_F(Centroid, OtherSlotsWriteNothing)
{
    std::memset(&veh[3], 0, sizeof(veh_struct));
    veh[3].part_eq[8] = 1;
    veh[3].els[8] = 2;
    // The areas stay zero, yet the aircraft's chord is expected to be (2 + 4) / 2 = 3, so the mean
    // is taken over elements and not weighted by area.
    veh[3].mac[8][0] = 2.0f;
    veh[3].mac[8][1] = 4.0f;
    cyc.open("Aviora.out", std::ios::trunc);
    acf_centroids(3);
    cyc.close();
    // The file is open during the call, so an empty result shows that slot 3 really wrote no
    // report.
    EXPECT_EQ(read_file("Aviora.out"), "");
    EXPECT_FLOAT_EQ(veh[3].average_MAC[8], 3.0f);
    EXPECT_FLOAT_EQ(veh[3].average_MAC_acf, 3.0f);
}

}  // namespace
