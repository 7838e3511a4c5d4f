// Older aircraft files: the older record's layout, the three versions read
// in both byte orders from fixtures written by an independent script, the
// field conversion and the steering-gear update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/aircraft/acf_test_support.h"
#include "aviora_paths.h"

namespace {

// Each row must begin where the one before it ended, so a wrong size or count in one row shows up
// as a failure at the row after it.
TEST(OldLayout, TableCoversTheOlderBody)
{
    int end = 0;
    for (int f = 0; f < old_body_field_count; f++) {
        const acf_field_t& d = old_body_fields[f];
        SCOPED_TRACE(d.name);
        // Here end still holds the end of the previous row. The check must come before end moves
        // on, and it catches a gap as well as an overlap.
        EXPECT_EQ(d.offset, end);
        end = d.offset + d.elem_bytes * d.count;
    }
    EXPECT_EQ(old_body_field_count, 423);
    EXPECT_EQ(end, 454980);
    EXPECT_EQ(offsetof(OLD_planestruct, is_APL), 1048u);
    EXPECT_EQ(offsetof(OLD_planestruct, gear_steers), 432440u);
    // The two sides of the steering block: 432500 less 432440 is 60 bytes, which is 15 words of 4
    // bytes.
    EXPECT_EQ(offsetof(OLD_planestruct, chr_overflow) + 2, 432500u);  // the steering bytes fill 15 words
    EXPECT_EQ(offsetof(OLD_planestruct, old_struct_last_data), 433684u);
    // The weapon names start 4 bytes after old_struct_last_data. The version-600 test below relies
    // on them lying past the end of that shorter body.
    EXPECT_EQ(offsetof(OLD_planestruct, wpn_name), 433688u);
    EXPECT_EQ(offsetof(OLD_planestruct, xchr_overflow), 453980u);
    EXPECT_EQ(sizeof(OLD_planestruct::body_X), 82080u);
    EXPECT_EQ(sizeof(OLD_planestruct::body_Y), 82080u);
    EXPECT_EQ(sizeof(OLD_planestruct::body_Z), 82080u);
    EXPECT_EQ(sizeof(ins_struct_730), 3200u);
}

// Writes the fixture files anew for each test and reads them through the older reader. That reader
// goes by way of the shared record old, which this class does not clear between loads.
class OldFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        CON_init_tables();
    }
    void SetUp() override
    {
        // The folder comes first because the script is given the relative path Aircraft as its
        // target.
        dir_ = acf_test::use_test_folder();
        const std::string cmd = std::string("python3 ") + AVIORA_SOURCE_DIR +
                                "/tests/aircraft/acf_old_fixtures.py Aircraft";
        // A failed assertion in SetUp keeps the test body from running, so a script that cannot
        // run is reported here and not as a string of missing files.
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    // The program's own paths separate folders with a colon, while file_bytes and put_bytes take
    // slashes. Nothing is put between dir_ and Aircraft, so dir_ has to end in a separator.
    std::string path(const std::string& name) { return dir_ + "Aircraft:" + name; }
    int load_old(const std::string& name, int p)
    {
        // The slot is wiped so that a value left by the previous file cannot satisfy a check. The
        // record old keeps its contents.
        std::memset(&veh[p], 0, sizeof(veh_struct));
        return OLD_IO_acf(path(name), p);
    }
    std::string dir_;
};

TEST_F(OldFiles, Versions600And626InBothByteOrders)
{
    // The order matters: the two 626 files come first and leave their weapon names in old, so the
    // 600 files that follow show whether the reader clears what a shorter body does not fill.
    for (const char* name : {"v626_le.acf", "v626_be.acf", "v600_le.acf", "v600_be.acf"}) {
        SCOPED_TRACE(name);
        // The last digit tells the versions apart: name[3] is 6 in v626 and 0 in v600.
        const bool v626 = name[3] == '6';
        ASSERT_EQ(load_old(name, 3), 1);
        const veh_struct& v = veh[3];
        EXPECT_STREQ(v.tailnum, "N626");
        EXPECT_EQ(std::string(v.author), std::string(498, 'A'));
        EXPECT_STREQ(v.Rafl0[44], "body.afl");
        EXPECT_EQ(old.old_struct_last_data, 600600);
        EXPECT_EQ(v.Vne_kts, 120.0f);
        EXPECT_EQ(v.gear_steers[67], 1);
        EXPECT_EQ(v.steer_gear, 67);
        EXPECT_EQ(v.tire_radius[67], 0.5f);
        EXPECT_FLOAT_EQ(v.tire_swidth[67], 0.175f);
        EXPECT_EQ(v.ins_type[7], 48);
        EXPECT_EQ(v.ins_x[7], 123.0f);
        // load_old left zeros here, so the -1 of an empty place must have been written by the load
        // itself.
        EXPECT_EQ(v.ins_type[199], -1);
        EXPECT_EQ(v.ins_type[250], -1);
        EXPECT_EQ(v.has_HOOPS_HUD, 1);
        // Weapon names and hooks lie beyond a version-600 body: never from an
        // earlier, longer file.
        EXPECT_STREQ(v.wpn_name[23], v626 ? "Gun.wpn" : "");
        EXPECT_EQ(v.tow_hook_Y, v626 ? 2.0f : 0.0f);
    }
}

TEST_F(OldFiles, Version700ReLaysThePanelAndRecodesHudAndInstruments)
{
    for (const char* name : {"v700_le.acf", "v700_be.acf"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(load_old(name, 4), 1);
        const veh_struct& v = veh[4];
        EXPECT_STREQ(v.tailnum, "N700");
        EXPECT_EQ(v.ins_type[3], 193);  // 199 → 193
        EXPECT_EQ(v.ins_type[4], 192);
        EXPECT_EQ(v.ins_type[5], 206);
        EXPECT_EQ(v.ins_size[3], 1.5f);
        EXPECT_EQ(v.ins_y[3], 44.0f);
        EXPECT_EQ(v.ins_x[150], 77.0f);
        // Places from 200 up are emptied by their type alone. The size stored there stays in the
        // record, so code must look at the type first.
        EXPECT_EQ(v.ins_size[250], 77.0f);  // what the file held there
        for (int k = 200; k < 300; k++) ASSERT_EQ(v.ins_type[k], -1) << k;
        EXPECT_EQ(v.has_HOOPS_HUD, 1);
        EXPECT_EQ(v.steer_gear, 67);
        EXPECT_EQ(v.gear_latN[67], 3.0f);
    }
}

TEST_F(OldFiles, HudCodesOfVersion700)
{
    // Pairs of stored code and loaded code: 2 becomes 1, 1 becomes 0, and 0 and 3 come through
    // unchanged.
    const int cases[][2] = {{2, 1}, {1, 0}, {0, 0}, {3, 3}};
    for (const auto& c : cases) {
        std::vector<unsigned char> b = acf_test::file_bytes("Aircraft/v700_le.acf");
        // The 5 skips the mark byte and the 4-byte version, and 2276 is the place within the body.
        // The integer goes in with the machine's own byte order, which has to match the
        // little-endian fixture.
        std::memcpy(&b[5 + 2276], &c[0], 4);
        acf_test::put_bytes("Aircraft/h.acf", b);
        ASSERT_EQ(load_old("h.acf", 4), 1);
        EXPECT_EQ(veh[4].has_HOOPS_HUD, c[1]) << c[0];
    }
}

TEST_F(OldFiles, OtherVersionsAreNotOlderFiles)
{
    acf_test::make_flyable(veh[5]);
    C_to_C("N740", veh[5].tailnum);
    acf_test::name_slot(5, "c.acf", path("c.acf"));
    // A first argument of 1 writes and 0 reads. The file made here has the current version, which
    // the older reader must turn down with 0.
    ASSERT_EQ(IO_acf(1, 5, 0), 1);
    EXPECT_EQ(load_old("c.acf", 5), 0);
    EXPECT_EQ(load_old("missing.acf", 5), 0);
    std::vector<unsigned char> b = acf_test::file_bytes("Aircraft/v626_le.acf");
    // 626 is 0x272 and 625 is 0x271, so in a little-endian file changing the lowest version byte,
    // right after the mark, is enough.
    b[1] = 0x71;  // version 625
    acf_test::put_bytes("Aircraft/x.acf", b);
    EXPECT_EQ(load_old("x.acf", 5), 0);
}

TEST_F(OldFiles, Version626LoadsLikeACurrentFileAndWritesAsOne)
{
    acf_test::name_slot(6, "v626_le.acf", path("v626_le.acf"));
    ASSERT_EQ(IO_acf(0, 6, 0), 1);
    EXPECT_EQ(veh[6].cockpit_M, -1);
    EXPECT_EQ(veh[6].max_ITT, 680.0f);  // automatic settings ran
    EXPECT_EQ(veh[6].stall_warn_aoa, 10.0f);
    // The slot gets a new name before writing, so the fixture stays as it was and the names held
    // in slots 6 and 7 agree for the comparison below.
    acf_test::name_slot(6, "n.acf", path("n.acf"));
    ASSERT_EQ(IO_acf(1, 6, 0), 1);
    acf_test::name_slot(7, "n.acf", path("n.acf"));
    ASSERT_EQ(IO_acf(0, 7, 0), 1);
    // Both slots have been through a load, so the automatic settings must give the same values
    // when run again on their own results. The run-time tail after the body is not compared.
    EXPECT_EQ(std::memcmp(&veh[6], &veh[7], ACF_BODY_BYTES), 0);
}

// ---- the conversion on a record set in memory ----------------------------------------

class OldConvert : public ::testing::Test {
protected:
    // Starts from an empty older aircraft: zeros everywhere, but -1 in the instrument types, since
    // 0 would not mean an empty place. Some tests call this again between cases.
    void SetUp() override
    {
        CON_init_tables();
        std::memset(&old, 0, sizeof old);
        for (int k = 0; k < OLD_INS; k++) old.ins_type[k] = -1;
    }
    // ACF_old_to_new is given just the target slot and takes its input from old, so setting o is
    // setting that input.
    OLD_planestruct& o = old;
};

TEST(OldParts, NewPartNumbers)
{
    // The shift changes along the list: 20 to 36 move up by 8, 37 to 44 by 16, 47 to 51 by 14 and
    // 52 to 56 by 15, judged by the ends tested. 45, 46, 57 and -1 keep their value.
    const int cases[][2] = {{19, 19}, {20, 28}, {35, 43}, {36, 44}, {37, 53}, {44, 60}, {45, 45}, {46, 46}, {47, 61}, {51, 65}, {52, 67}, {56, 71}, {57, 57}, {-1, -1}};
    for (const auto& c : cases) EXPECT_EQ(new_en(c[0]), c[1]) << c[0];
}

TEST_F(OldConvert, DefaultsNamesAndSignFlips)
{
    o.brake_co = 0.0005f;
    // Every ordered comparison with NaN is false, so a plain test for a value that is too small
    // would let this one through.
    o.roll_co = NAN;
    o.vectarmZ = 2.5f;
    o.stall_warn_aoa = 3.0f;
    o.HUD_ctr_y = 250.0f;
    o.the_eqlbm = 2.0f;
    o.Xarm[36] = 1.5f;
    o.gear_cyc_time[4] = 6.0f;
    o.flap_dn[6] = 40.0f;
    ACF_old_to_new(2);
    const veh_struct& v = veh[2];
    EXPECT_EQ(v.Vle_kts, 999.0f);
    EXPECT_EQ(v.brake_co, 0.75f);
    EXPECT_EQ(v.roll_co, 0.025f);
    EXPECT_EQ(v.vectarmZ, -2.5f);
    EXPECT_EQ(v.stall_warn_aoa, 10.0f);
    EXPECT_EQ(v.lan_lite_the_ref, -6.0f);
    // Older part 36 is part 44 now, as new_en gives it. The cycle time of gear 4 lands at 71 in
    // the same way, by way of older part 56.
    EXPECT_EQ(v.Xarm[44], 1.5f);
    EXPECT_EQ(v.gear_cyctim[71], 6.0f);
    EXPECT_EQ(v.flap_dn[6], 40.0f);
    EXPECT_EQ(v.HUD_ctr_y[0], 250.0f);
    for (int k = 1; k <= 7; k++) EXPECT_EQ(v.HUD_ctr_y[k], 555.0f);
    EXPECT_EQ(v.HUD_ctr_y[8], 0.0f);
    // Parts 20 to 27 are the numbers that new_en leaves free, since 19 stays 19 and 20 becomes 28.
    // They get a default airfoil and are marked absent.
    for (int part = 20; part <= 27; part++) {
        EXPECT_STREQ(v.Rafl0[part], "NACA 0009 (symmetrical).afl");
        EXPECT_STREQ(v.Tafl1[part], "NACA 0009 (symmetrical).afl");
        EXPECT_EQ(v.part_eq[part], 0);
    }
}

TEST_F(OldConvert, CockpitTypeOfTheUserAircraft)
{
    o.cockpit_type = 9;
    ACF_old_to_new(2);
    EXPECT_EQ(veh[2].cockpit_type, 9);
    EXPECT_EQ(veh[2].draw_out_geo_frnt_views, 0);
    // Slot 0 is the user's aircraft: its cockpit type is forced to 1 and the outside views are
    // switched on, while slot 2 above kept the 9.
    ACF_old_to_new(0);
    EXPECT_EQ(veh[0].cockpit_type, 1);
    EXPECT_EQ(veh[0].draw_out_geo_frnt_views, 1);
    EXPECT_EQ(veh[0].draw_out_geo_side_views, 1);
}

TEST_F(OldConvert, RotorcraftGetsTwoLinkedThrustPoints)
{
    o.ac_type = 1;
    o.num_engines = 1;
    ACF_old_to_new(2);
    EXPECT_EQ(veh[2].num_thrustpoints, 2);
    EXPECT_EQ(veh[2].props_linked, 1);
    for (int i = 0; i < 8; i++) EXPECT_EQ(veh[2].prop_clutch_EQ[i], 1) << i;
}

TEST_F(OldConvert, FuelTanks)
{
    // Shares that add up to 1 are kept. With 0.5 and 0.4 the result is an even split, not the
    // shares scaled to 0.556 and 0.444. No tank at all becomes one tank that holds everything,
    // placed at the centre of gravity.
    const struct {
        int n;
        float in[3], out[3];
    } cases[] = {
        {2, {0.5f, 0.4f, 0}, {0.5f, 0.5f, 0}},
        {2, {0.6f, 0.4f, 0}, {0.6f, 0.4f, 0}},
        {3, {0, 0, 0}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
        {0, {0, 0, 0}, {1, 0, 0}},
        {9, {0.2f, 0.2f, 0.2f}, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},  // held to the 3 tanks there are
    };
    for (const auto& c : cases) {
        SetUp();
        o.num_tanks = c.n;
        o.cgZ = 11.0f;
        for (int t = 0; t < 3; t++) o.tank_rat[t] = c.in[t];
        ACF_old_to_new(2);
        for (int t = 0; t < 3; t++) EXPECT_FLOAT_EQ(veh[2].tank_rat[t], c.out[t]) << c.n << " tank " << t;
        if (c.n == 0) {
            EXPECT_EQ(veh[2].num_tanks, 1);
            EXPECT_EQ(veh[2].tank_Z[0], 11.0f);
        }
    }
}

TEST_F(OldConvert, EnginesPropellersAndPanel)
{
    o.num_engines = 2;
    o.engn_type[0] = 1;
    o.prop_type[0] = 3;  // a collective rotor driven by a piston engine
    o.engn_type[1] = 8;
    o.ins_type[20] = 48;
    o.ins_type[30] = 48;
    o.gear_rat = 0.5f;
    ACF_old_to_new(2);
    const veh_struct& v = veh[2];
    EXPECT_EQ(v.num_engines, 1);
    EXPECT_EQ(v.num_thrustpoints, 2);
    EXPECT_EQ(v.prop_type[1], 6);
    EXPECT_EQ(v.ins_type[20], 48);
    // The first instrument of type 48 keeps its type, and a second one on the same panel becomes
    // type 60.
    EXPECT_EQ(v.ins_type[30], 60);
    EXPECT_EQ(v.prop_gear_rat[7], 0.5f);

    SetUp();
    o.num_engines = 12;  // held to the 8 engines there are
    for (int i = 0; i < 8; i++) o.engn_type[i] = 4;
    ACF_old_to_new(2);
    EXPECT_EQ(veh[2].num_engines, 8);
    EXPECT_EQ(veh[2].prop_type[7], 8);
}

TEST_F(OldConvert, SteeringByteOfAnOldGear)
{
    o.part_eq[52] = 1;
    o.gear_steers[52] = 1;
    ACF_old_to_new(2);
    EXPECT_EQ(veh[2].gear_steers[67], 1);
    EXPECT_EQ(veh[2].part_eq[67], 1);
}

// ---- the steering-gear update ------------------------------------------------------------

class OldUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        std::memset(&v, 0, sizeof v);
        v.cgZ = 10.0f;
    }
    // Puts a half-extended gear in place. The values 0.5, 0.2 and an angle of 0 differ from the
    // extended state of 1, 0 and 7, so a test can see whether ACF_update extended the gear.
    void gear(int g, int type, float zarm, float lon = 0.0f)
    {
        v.part_eq[g] = 1;
        v.gear_type[g] = type;
        v.Zarm[g] = zarm;
        v.gear_lonN[g] = lon;
        v.gear_leglen[g] = 3.0f;
        v.gear_lonE[g] = 7.0f;
        v.gear_deploy[g] = 0.5f;
        v.strut_comp[g] = 0.2f;
    }
    veh_struct& v = veh[8];
};

TEST_F(OldUpdate, NoGear)
{
    v.steer_gear = 70;
    v.gear_steers[68] = 1;  // absent: not a gear
    ACF_update(8);
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_EQ(v.gear_steers[68], 1);
}

TEST_F(OldUpdate, MarkedGearAreExtendedAndTheLastSteers)
{
    // All four stand at 5, ahead of the centre of gravity at 10, and would steer by default. One
    // mark is enough to turn that default off, so 67 and 69 must stay at 0.
    for (int g : {67, 68, 69, 70}) gear(g, 2, 5.0f);
    v.gear_steers[68] = v.gear_steers[70] = 1;
    ACF_update(8);
    EXPECT_EQ(v.steer_gear, 70);
    for (int g : {68, 70}) {
        EXPECT_EQ(v.gear_deploy[g], 1.0f);
        EXPECT_EQ(v.strut_comp[g], 0.0f);
        EXPECT_EQ(v.gear_lonN[g], 7.0f);
    }
    for (int g : {67, 69}) {
        EXPECT_EQ(v.gear_deploy[g], 0.5f);
        EXPECT_EQ(v.gear_lonN[g], 0.0f);
        EXPECT_EQ(v.gear_steers[g], 0);
    }
}

TEST_F(OldUpdate, UnmarkedGearSteerWhenAheadOfTheCentreOfGravity)
{
    gear(67, 2, 4.0f);   // nose gear
    gear(68, 2, 12.0f);  // mains
    gear(69, 2, 12.0f);
    gear(70, 1, 2.0f);         // a type-1 gear never steers by default
    gear(71, 2, 10.0f);        // on the centre of gravity: contact point at Zarm
    // Taken with the opposite sign, the lean would put the contact point at 11.9, behind the
    // centre of gravity, and the gear would not steer.
    gear(72, 2, 9.0f, 90.0f);  // leaning 90 degrees: contact point 9 - (3 - 0.5 * 0.2) = 6.1 ahead
    ACF_update(8);
    EXPECT_EQ(v.gear_steers[67], 1);
    EXPECT_EQ(v.gear_steers[68], 0);
    EXPECT_EQ(v.gear_steers[69], 0);
    EXPECT_EQ(v.gear_steers[70], 0);
    EXPECT_EQ(v.gear_steers[71], 0);
    EXPECT_EQ(v.gear_steers[72], 1);
    // Gear 72 steers too, yet the first one found is recorded. With marked gear it is the last.
    EXPECT_EQ(v.steer_gear, 67);
    EXPECT_EQ(v.gear_deploy[67], 0.5f);
}

}  // namespace
