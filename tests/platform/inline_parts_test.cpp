// The part-presence test: lost engines, nacelles and surfaces, hidden
// vectored discs, the kinds of thrust point, and the part flags.
#include <gtest/gtest.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"

namespace {

struct InlineParts : ::testing::Test {
    void SetUp() override
    {
        std::memset(static_cast<void*>(&veh[4]), 0, sizeof veh[4]);
        std::memset(static_cast<void*>(&flt[4]), 0, sizeof flt[4]);
        // engines: 0 piston, 1 jet, 2 rocket, 3 tip rockets, 4 turboprop;
        // thrust points 5 and 6 are discs without an engine
        const int types[] = {0, 4, 6, 7, 8};
        for (int e = 0; e < 5; e++) veh[4].engn_type[e] = types[e];
        veh[4].num_engines = 5;
        veh[4].num_thrustpoints = 7;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(InlineParts, ThrustPointsByKind)
{
    // rows: part, then kinds 0 ... 7
    const int want[][9] = {
        {0, 1, 1, 1, 0, 0, 1, 1, 0},  // piston
        {1, 1, 0, 0, 1, 0, 1, 0, 0},  // jet
        {2, 1, 0, 0, 0, 1, 1, 0, 0},  // rocket
        {3, 1, 0, 0, 0, 1, 1, 1, 0},  // tip rockets turn a rotor
        {4, 1, 1, 0, 0, 0, 1, 1, 0},  // turboprop
        {5, 0, 0, 0, 0, 0, 1, 1, 0},  // disc without engine
        {7, 0, 0, 0, 0, 0, 0, 0, 0},  // beyond the thrust points
    };
    for (const auto& w : want)
        for (int kind = 0; kind <= 7; kind++)
            EXPECT_EQ(have_this_part(4, w[0], kind), w[1 + kind]) << "part " << w[0] << " kind " << kind;
    EXPECT_EQ(have_this_part(4, 0, -1), 0);
}

TEST_F(InlineParts, LostAndHiddenPartsDoNotExist)
{
    veh[4].part_eq[12] = veh[4].part_eq[44] = veh[4].part_eq[55] = veh[4].part_eq[68] = 1;
    EXPECT_EQ(have_this_part(4, 12, 0), 1);
    EXPECT_EQ(have_this_part(4, 13, 0), 0);
    EXPECT_EQ(have_this_part(4, 44, 3), 1);  // the kind counts only for thrust points
    EXPECT_EQ(have_this_part(4, 68, 0), 1);

    struct row {
        int fail_slot;  // set to 6
        int part;
    };
    const row rows[] = {{62, 0}, {62 + 4, 4}, {126 + 12, 12}, {9 + 55, 55}};
    for (const row& r : rows) {
        flt[4].fail_stat[r.fail_slot] = 6;
        EXPECT_EQ(have_this_part(4, r.part, 6), 0) << r.part;
        flt[4].fail_stat[r.fail_slot] = 5;
        EXPECT_EQ(have_this_part(4, r.part, 6), 1) << r.part;
        flt[4].fail_stat[r.fail_slot] = 0;
    }
    // an engine's separation slot does not reach the other engines
    flt[4].fail_stat[62] = 6;
    EXPECT_EQ(have_this_part(4, 1, 0), 1);
    EXPECT_EQ(have_this_part(4, 54, 0), 0 + veh[4].part_eq[54]);
    flt[4].fail_stat[62] = 0;

    veh[4].hide_prop_at_90_vect = 1;
    flt[4].vert_disc_cant_vector[0] = 89.9f;
    EXPECT_EQ(have_this_part(4, 0, 0), 1);
    flt[4].vert_disc_cant_vector[0] = 90.0f;
    EXPECT_EQ(have_this_part(4, 0, 0), 0);
    veh[4].hide_prop_at_90_vect = 0;
    EXPECT_EQ(have_this_part(4, 0, 0), 1);

    EXPECT_EQ(have_this_part(4, -1, 0), 0);
    EXPECT_EQ(have_this_part(4, 73, 0), 0);
}

}  // namespace
