// Settings derived from a freshly read design: propeller families, surface
// ranges, element areas, panel equipment, defaults and the tail collapse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/rec_stg.h"
#include "tests/aircraft/acf_test_support.h"
#include "sim/sim_stg.h"

namespace {

// Each test shapes a flyable design in a global vehicle slot, runs ACF_autoset on it and compares
// the fields it derives. AcfAutoset works in slot 2 on settings that come from the design itself.
// AcfPanel works in slot 0, whose instrument list also drives the shared stg state and the has_
// flags. The slots and stg outlive a test, so whatever a test relies on must be set again before
// the call.
class AcfAutoset : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();  // the unit factors the program sets at start-up
        acf_test::make_flyable(veh[P]);
    }
    static constexpr int P = 2;
    // A reference to the global slot, not a copy: what a test writes here is what ACF_autoset(P)
    // reads, and the results appear here too.
    veh_struct& v = veh[P];
};

TEST_F(AcfAutoset, PropellerFamilyAndCollective)
{
    v.num_engines = 2;
    v.num_thrustpoints = 5;
    v.engn_type[0] = 4;  // a jet
    v.prop_type[0] = 2;
    v.engn_type[1] = 1;
    // 9 is expected to come back as 7 and the -1 below as 0, so an out-of-range family is moved to
    // the nearer end of the range. The jet's 2 becomes 8 instead.
    v.prop_type[1] = 9;
    v.prop_type[2] = -1;
    // Two thrust points share family 3, which shows which one collective_en names: index 4, the
    // later one.
    v.prop_type[3] = 3;
    v.prop_type[4] = 3;
    v.prop_type[5] = 11;  // beyond the thrust points: untouched
    ACF_autoset(P);
    EXPECT_EQ(v.prop_type[0], 8);
    EXPECT_EQ(v.prop_type[1], 7);
    EXPECT_EQ(v.prop_type[2], 0);
    EXPECT_EQ(v.prop_type[5], 11);
    EXPECT_EQ(v.has_collective, 1);
    EXPECT_EQ(v.collective_en, 4);
    // Without a collective the same field becomes 1.0, as AutopilotLimitsAndTimingDefaults
    // expects.
    EXPECT_FLOAT_EQ(v.ott_the_ratio, 0.25f);
}

TEST_F(AcfAutoset, SurfaceRangesAreasAndChords)
{
    // The ranges are half-open: elements 2 and 3 give root 2 and tip 4, one past the last element.
    // The flap on element 0 alone gives 0 and 1.
    v.ail1[8][2] = v.ail1[8][3] = 1;
    v.flap[9][0] = 1;
    v.Croot[8] = 6.0f;
    v.Ctip[8] = 3.0f;
    v.semilen_SEG[8] = 20.0f;
    v.sweep1[8] = 30.0f;
    ACF_autoset(P);
    EXPECT_EQ(v.ail1_elR[8], 2.0f);
    EXPECT_EQ(v.ail1_elT[8], 4.0f);
    // A part without the surface gets the empty range 10 to 0. Its root lies above its tip, so a
    // loop from root to tip does nothing.
    EXPECT_EQ(v.ail1_elR[9], 10.0f);
    EXPECT_EQ(v.ail1_elT[9], 0.0f);
    EXPECT_EQ(v.flap_elR[9], 0.0f);
    EXPECT_EQ(v.flap_elT[9], 1.0f);
    EXPECT_EQ(v.flapEQ, 1);
    EXPECT_FLOAT_EQ(v.element_len[8], 5.0f);
    for (int j = 0; j < 4; j++) {
        // Chords at the two ends of element j, with the taper from 6 to 3 spread over four
        // elements: element 0 runs from 6 to 5.25.
        const double c0 = 6.0 - 3.0 * j / 4.0, c1 = 6.0 - 3.0 * (j + 1) / 4.0;
        // Trapezoid area with the panel length shortened by the sweep: for element 0, 5.625 * 20 *
        // cos 30 / 4 is about 24.36.
        EXPECT_NEAR(v.s[8][j], (c0 + c1) / 2 * 20.0 * std::cos(M_PI / 6) / 4, 1e-4) << j;
        // The mean chord of a tapered element lies above the plain average: for 6 and 5.25 it is
        // 5.633, not 5.625.
        EXPECT_NEAR(v.mac[8][j], 2.0 / 3.0 * (c0 + c1 - c0 * c1 / (c0 + c1)), 1e-5) << j;
    }
    EXPECT_EQ(v.is_left[8], 1);
    EXPECT_EQ(v.lat_sign[9], 1.0f);
}

TEST_F(AcfAutoset, PartWithoutElementsHasNoElementLength)
{
    // The length is the panel length divided by the element count, so zero elements must give 0
    // and not an infinity.
    v.els[8] = 0;
    ACF_autoset(P);
    EXPECT_EQ(v.element_len[8], 0.0f);
}

TEST_F(AcfAutoset, TextsAreCut)
{
    C_to_C("N12345XY", v.tailnum);
    C_to_C(std::string(200, 'a').c_str(), v.author);
    C_to_C(std::string(200, 'd').c_str(), v.descrip);
    // Fills the whole array and leaves no terminator, so reading it as a string below is valid
    // only once ACF_autoset has ended the text.
    std::memset(v.ICAO, 'I', sizeof v.ICAO);
    ACF_autoset(P);
    EXPECT_STREQ(v.tailnum, "N12345");
    EXPECT_EQ(std::string(v.author), std::string(112, 'a'));
    EXPECT_EQ(std::string(v.descrip), std::string(112, 'd'));
    EXPECT_EQ(std::string(v.ICAO), std::string(39, 'I'));
}

TEST_F(AcfAutoset, TrimRanges)
{
    // A zero among usable values is raised to 0.001. When no value is larger than 0.004 the whole
    // set counts as unset and gets the defaults, 0.5 for the elevator and 0.25 for the others.
    const struct {
        float in[6], out[6];
    } cases[] = {
        {{0, 0, 0, 0, 0, 0.2f}, {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.2f}},
        {{0, 0, 0, 0, 0, 0.004f}, {0.5f, 0.5f, 0.25f, 0.25f, 0.25f, 0.25f}},
        {{0.3f, 0.4f, 0.1f, 0.1f, 0.2f, 0.2f}, {0.3f, 0.4f, 0.1f, 0.1f, 0.2f, 0.2f}},
    };
    for (const auto& c : cases) {
        float* f[6] = {&v.min_trim_elev, &v.max_trim_elev, &v.min_trim_ailn,
                       &v.max_trim_ailn, &v.min_trim_rudd, &v.max_trim_rudd};
        // All six inputs are written again for each case, because the previous call left its
        // results in the same fields.
        for (int k = 0; k < 6; k++) *f[k] = c.in[k];
        ACF_autoset(P);
        for (int k = 0; k < 6; k++) EXPECT_FLOAT_EQ(*f[k], c.out[k]) << k;
    }
}

TEST_F(AcfAutoset, AutopilotLimitsAndTimingDefaults)
{
    v.max_EGT = 1200.0f;
    v.max_ITT = NAN;  // a value that is not a number keeps its value
    v.throt_time_jet = 3.0f;
    ACF_autoset(P);
    // NaN compares unequal even to itself, so EXPECT_EQ could not show that the value was kept.
    EXPECT_TRUE(std::isnan(v.max_ITT));
    EXPECT_EQ(v.max_EGT, 1200.0f);
    EXPECT_EQ(v.max_CHT, 500.0f);
    EXPECT_EQ(v.max_OILT, 245.0f);
    EXPECT_EQ(v.max_OILP, 115.0f);
    EXPECT_EQ(v.fuel_intro_time_prop, 5.0f);
    EXPECT_EQ(v.fuel_intro_time_jet, 10.0f);
    EXPECT_EQ(v.throt_time_jet, 3.0f);
    EXPECT_EQ(v.ail1_vmax, 9999.0f);
    EXPECT_EQ(v.flap_deftime, 1.0f);
    EXPECT_EQ(v.gear_cyctim[72], 1.0f);
    EXPECT_FLOAT_EQ(v.ott_asi_ratio, 0.04f);
    EXPECT_EQ(v.ott_the_ratio, 1.0f);
    EXPECT_EQ(v.ott_vvi_sec_into_future, 5.0f);
    EXPECT_EQ(v.snd_kias, 180.0f);
    EXPECT_EQ(v.snd_rpm_prp, 2500.0f);
    EXPECT_EQ(v.snd_rpm_eng, 2500.0f);

    // The first call filled the empty fields with defaults, so the second half needs a fresh
    // design. With custom_autopilot set, the design's own ratio of 0.7 must survive instead of
    // becoming 0.04.
    acf_test::make_flyable(v);
    v.custom_autopilot = 1;
    v.ott_asi_ratio = 0.7f;
    v.max_ITT = 700.0f;
    ACF_autoset(P);
    EXPECT_EQ(v.ott_asi_ratio, 0.7f);
    EXPECT_EQ(v.max_ITT, 700.0f);
}

TEST_F(AcfAutoset, HudCentreMovesIntoTheViewTable)
{
    v.HUD_ctr_y_OLD = 300.0f;
    ACF_autoset(P);
    // The old field is emptied once its value has moved to entries 0 and 8. The entries between
    // them get 555.
    EXPECT_EQ(v.HUD_ctr_y_OLD, 0.0f);
    EXPECT_EQ(v.HUD_ctr_y[0], 300.0f);
    for (int k = 1; k <= 7; k++) EXPECT_EQ(v.HUD_ctr_y[k], 555.0f) << k;
    EXPECT_EQ(v.HUD_ctr_y[8], 300.0f);
}

TEST_F(AcfAutoset, ControlReversalAheadOfTheCentreOfGravity)
{
    // Z grows towards the tail, so a smaller value is ahead. Part 16 comes out at exactly 10,
    // level with the centre of gravity, which pins the comparison as strict.
    v.cgZ = 10.0f;
    v.Zarm[8] = 8.0f;  // 8 + 5 * 0.25 = 9.25 ahead
    v.Zarm[9] = 9.0f;  // 9 + 5 * 0.25 = 10.25 behind
    v.delta_fac[16] = 1.0f;
    v.Zarm[16] = 8.5f;  // 8.5 + 3 * 0.5 = 10: not ahead (9.25 without the delta factor)
    ACF_autoset(P);
    EXPECT_EQ(v.rev_con[8], 1);
    EXPECT_EQ(v.rev_con[9], 0);
    EXPECT_EQ(v.rev_con[16], 0);
}

TEST_F(AcfAutoset, FuselageTailNeverFoldsBack)
{
    for (int st = 0; st < 20; st++)
        for (int k = 0; k < 18; k++) {
            v.body_Z[44][st][k] = float(st);
            v.body_X[44][st][k] = float(k);
            // Y encodes both station and point, so the 1404 expected below can only have come from
            // station 14, point 4.
            v.body_Y[44][st][k] = float(st * 100 + k);
        }
    v.body_Z[44][15][4] = 13.0f;  // behind 14 no more
    v.body_Z[44][16][4] = 13.5f;  // nor behind the collapsed 15
    v.body_Z[44][5][4] = 1.0f;    // ahead of station 12: left alone
    ACF_autoset(P);
    EXPECT_FLOAT_EQ(v.body_Z[44][15][4], 14.001f);
    EXPECT_EQ(v.body_Y[44][15][4], 1404.0f);
    // Station 16 is measured against the corrected station 15 at 14.001, so the stations must be
    // worked from front to back, each correction finished before the next comparison.
    EXPECT_FLOAT_EQ(v.body_Z[44][16][4], 14.002f);
    EXPECT_EQ(v.body_Y[44][16][4], 1404.0f);
    EXPECT_EQ(v.body_Z[44][17][4], 17.0f);
    EXPECT_EQ(v.body_Z[44][5][4], 1.0f);
}

class AcfPanel : public ::testing::Test {
protected:
    void SetUp() override { acf_test::make_flyable(v); }
    void put(int slot, int type, float x, float y = 0.0f)
    {
        v.ins_type[slot] = type;
        v.ins_x[slot] = x;
        v.ins_y[slot] = y;
    }
    veh_struct& v = veh[0];
};

TEST_F(AcfPanel, LeversSwitchesAndEquipment)
{
    // Stale values that the call must replace even though no instrument on this panel asks for a
    // battery.
    stg.thro_x_ctr = 77.0f;
    stg.battery_EQ = 1;
    put(3, 47, 100.0f);
    put(4, 48, 200.0f);
    put(5, 51, 40.0f);
    put(6, 6, 0.0f);
    put(7, 339, 0.0f);
    put(8, 115, 0.0f);
    ACF_autoset(0);
    // The mean of the two levers at 100 and 200.
    EXPECT_EQ(stg.thro_x_ctr, 150.0f);
    EXPECT_EQ(stg.mixt_x_ctr, 40.0f);
    EXPECT_EQ(stg.prop_x_ctr, 0.0f);
    EXPECT_EQ(stg.battery_EQ, 0);
    EXPECT_EQ(stg.auto_fea_EQ, 1);
    EXPECT_EQ(v.has_mixture, 1);
    EXPECT_EQ(v.has_stallwarn, 1);
    EXPECT_EQ(v.has_hsi, 1);
    EXPECT_EQ(v.has_hdg_set, 1);
    EXPECT_EQ(v.has_radar, 0);

    // stg is not part of the vehicle slot, so the 150 from the first call is still there. Getting
    // 0 shows that the centre is worked out afresh on each call.
    acf_test::make_flyable(v);
    ACF_autoset(0);
    EXPECT_EQ(stg.thro_x_ctr, 0.0f);
    EXPECT_EQ(v.has_hsi, 0);
}

TEST_F(AcfPanel, Type188FillsTheLastThreeSlots)
{
    // The three added instruments are placed relative to this one: (+88, -40), (-10, -70) and (0,
    // +70).
    put(10, 188, 400.0f, 300.0f);
    ACF_autoset(0);
    const struct {
        int slot, type;
        float x, y;
    } want[] = {{297, 180, 488.0f, 260.0f}, {298, 169, 390.0f, 230.0f}, {299, 166, 400.0f, 370.0f}};
    for (const auto& w : want) {
        EXPECT_EQ(v.ins_type[w.slot], w.type) << w.slot;
        EXPECT_EQ(v.ins_x[w.slot], w.x) << w.slot;
        EXPECT_EQ(v.ins_y[w.slot], w.y) << w.slot;
        EXPECT_EQ(v.ins_size[w.slot], 1.0f) << w.slot;
    }
    // The slots must therefore be filled before the panel is searched for equipment.
    EXPECT_EQ(v.has_hsi, 1);  // through the type 169 put into slot 298
}

TEST_F(AcfPanel, EachTargetKnobTellsTheAutopilotItsTargetIsSet)
{
    // a target knob on the panel: the autopilot holds the dialled value
    // instead of taking the present one when its mode engages
    const struct {
        int code;
        // A pointer to member lets one loop test different flags. Code 611 has a row for each flag
        // it sets.
        const int32_t veh_struct::*flag;
    } cases[] = {
        {283, &veh_struct::has_hdg_set},
        {291, &veh_struct::has_hdg_set},
        {495, &veh_struct::has_hdg_set},
        {478, &veh_struct::has_hdg_set},
        {110, &veh_struct::has_hdg_set},
        {121, &veh_struct::has_hdg_set},
        {282, &veh_struct::has_asi_set},
        {494, &veh_struct::has_asi_set},
        {284, &veh_struct::has_alt_set},
        {496, &veh_struct::has_alt_set},
        {293, &veh_struct::has_vvi_set},
        {285, &veh_struct::has_vvi_set},
        {497, &veh_struct::has_vvi_set},
        // the glass primary display's selector knob sets all three
        {611, &veh_struct::has_hdg_set},
        {611, &veh_struct::has_alt_set},
        {611, &veh_struct::has_vvi_set},
    };
    for (const auto& c : cases) {
        acf_test::make_flyable(v);
        ACF_autoset(0);
        EXPECT_EQ(v.*c.flag, 0) << c.code << ": no knob, no target";
        put(12, c.code, 10.0f);
        ACF_autoset(0);
        EXPECT_EQ(v.*c.flag, 1) << c.code;
    }
}

TEST_F(AcfPanel, OtherSlotsReadNoPanel)
{
    acf_test::make_flyable(veh[3]);
    veh[3].ins_type[10] = 188;
    // Set beforehand although the panel holds nothing that was read: outside slot 0 the flag must
    // be left as it is, not cleared.
    veh[3].has_hsi = 1;
    ACF_autoset(3);
    EXPECT_EQ(veh[3].ins_type[299], -1);
    EXPECT_EQ(veh[3].has_hsi, 1);
}

}  // namespace
