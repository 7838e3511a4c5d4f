// The simulator's settings record: layout, start values, selector ranges and
// the start-up clear of the simulator's records.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// Checks the settings record from four sides: its byte layout, the values a start without
// preferences gives it, the two selectors that step through its fields, and the clear that empties
// it together with the simulator's other records. The tests work directly on the global records,
// so they set the fields they depend on before calling into the simulator. The selector tests run
// one step at a time and compare the stored field afterwards. The clear test first dirties records
// and containers, then expects zeros and empty lists.
TEST(SettingsRecord, LayoutIsPinned)
{
    // 8 texts of 500 characters and 214 four-byte numbers, no padding
    EXPECT_EQ(sizeof(stg_struct), 4856u);
    // Seven four-byte numbers come before the first text, 7 * 4 = 28. The texts take 4000 bytes,
    // so the numbers resume at 4028, and 4000 + 214 * 4 gives the 4856 above.
    EXPECT_EQ(offsetof(stg_struct, def_pln_path), 28u);
    EXPECT_EQ(offsetof(stg_struct, ref_v_ktas), 28u + 8 * 500);
    EXPECT_EQ(offsetof(stg_struct, auto_coord_helos), sizeof(stg_struct) - 4);
}

TEST(SettingsRecord, FirstStartWithoutPreferences)
{
    // Clearing first removes what another test left behind, so the fields expected to be 0 below
    // do not depend on test order.
    clear_record(stg);
    SIM_stg_defaults();
    const struct {
        const char* name;
        int value, expected;
    } cases[] = {
        {"numacf", stg.numacf, 1},
        {"start_running", stg.start_running, 1},
        {"start_ramp", stg.start_ramp, 0},
        {"warn_bb", stg.warn_bb, 1},
        {"text_out", stg.text_out, 1},
        {"reset_on_crash", stg.reset_on_crash, 1},
        {"warn_frame", stg.warn_frame, 1},
        {"warn_text", stg.warn_text, 1},
        {"draw_g_load", stg.draw_g_load, 1},
        {"drawfires", stg.drawfires, 1},
        {"drawboats", stg.drawboats, 1},
        {"drawobjects", stg.drawobjects, 1},
        {"auto_coord_helos", stg.auto_coord_helos, 1},
        {"drawvectors", stg.drawvectors, 0},
        {"warn_oV", stg.warn_oV, 0},
    };
    // The name is streamed because the values are copied into the table, and a failure would
    // otherwise not say which field is wrong.
    for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;

    EXPECT_EQ(stg.ref_v_ktas, 400.0f);
    EXPECT_EQ(stg.ref_alt_ft, 25000.0f);
    EXPECT_EQ(stg.ref_psi_true, 0.0f);
    EXPECT_EQ(stg.car_v_ktas, 500.0f);
    EXPECT_EQ(stg.car_alt_ft, 45000.0f);
    EXPECT_EQ(stg.car_psi_true, 0.0f);
}

// Slot 0 is a start value, not a target: with 4 planes the targets are 1 to 3, so +1 from 3 gives
// 1 and -1 from 1 gives 3.
TEST(SettingsRecord, TargetWrapsOverTheOtherAircraft)
{
    const struct {
        int from, dir, planes, expected;
    } cases[] = {
        {1, +1, 4, 2},
        {3, +1, 4, 1},  // last to first
        {1, -1, 4, 3},  // first to last
        {0, +1, 4, 1},  // the start value steps onto the first other aircraft
        {0, -1, 4, 2},
        {9, +1, 10, 1},
        {1, -1, 10, 9},
        {1, +1, 2, 1},  // one other aircraft: always that one
        {1, -1, 2, 1},
        {7, +1, 3, 2},  // a target left from a larger fleet comes back into range
        {7, -1, 3, 2},
        {0, +1, 1, 0},  // alone: nothing to target, never a negative slot
        {0, -1, 1, 0},
        {0, -1, 0, 0},
        {5, +1, 40, 6},  // never beyond the ten aircraft slots
        {9, +1, 40, 1},
    };
    for (const auto& c : cases) {
        stg.p_targ = c.from;
        SIM_step_p_targ(c.dir, c.planes);
        EXPECT_EQ(stg.p_targ, c.expected) << c.from << " " << c.dir << " of " << c.planes;
        // These bounds hold whatever the row expects, so a wrong row in the table cannot hide a
        // slot outside the aircraft arrays.
        EXPECT_GE(stg.p_targ, 0);
        EXPECT_LT(stg.p_targ, FLT_SLOTS);
    }

    // a full round forwards and backwards comes back to the start
    stg.p_targ = 2;
    // Six planes leave five targets, so five steps are one round: 2, 3, 4, 5, 1, 2.
    for (int k = 0; k < 5; k++) SIM_step_p_targ(+1, 6);
    EXPECT_EQ(stg.p_targ, 2);
    for (int k = 0; k < 5; k++) SIM_step_p_targ(-1, 6);
    EXPECT_EQ(stg.p_targ, 2);
}

TEST(SettingsRecord, TransponderModeStaysWithinItsRange)
{
    stg.tran_mode = 0;
    // Twenty steps are far more than the five modes, so a selector that wrapped instead of
    // stopping at 4 would fail here.
    for (int k = 0; k < 20; k++) {
        SIM_step_tran_mode(+1);
        EXPECT_LE(stg.tran_mode, 4);
    }
    EXPECT_EQ(stg.tran_mode, 4);
    SIM_step_tran_mode(-1);
    EXPECT_EQ(stg.tran_mode, 3);
    for (int k = 0; k < 20; k++) {
        SIM_step_tran_mode(-1);
        EXPECT_GE(stg.tran_mode, 0);
    }
    EXPECT_EQ(stg.tran_mode, 0);
}

TEST(StartUpClear, EmptiesTheSimulatorsRecordsAndContainers)
{
    EXPECT_EQ(APPLICATION_program(), APP_SIMULATOR);

    // Values go in at high indices and in both corners of the buckets, so a clear that stops short
    // of the end leaves one of them standing.
    stg.numacf = 7;
    stg.def_pln_path[0] = 'x';
    ren.tex_vram[9141] = 5;
    env.planet = 1;
    atm.vis_sky = 3;
    nav.Nfreq[0] = 11170;
    msc.loc_apt_wrl = 12;
    veh[9].ins_type[299] = 400;
    flt[9].dob_lat = 47.5;
    landuse[450][400] = 15;
    buc[0][0].vec_roads.push_back({});
    buc[449][399].vec_ins.push_back({});
    buc[449][399].vec_hwy_car.push_back({});
    vec_apt.push_back(zero_apt);
    vec_nav.push_back(zero_nav);
    vec_fix.push_back({});
    vec_awy.push_back(zero_awy);
    vec_rwy_geo.push_back(zero_rwy_geo);
    vec_mod.push_back(zero_mod);
    vec_any_car.push_back({});
    vec_puf.push_back({});
    vec_bro.push_back({});

    APPLICATION_clear_records();

    EXPECT_EQ(stg.numacf, 0);
    EXPECT_EQ(stg.def_pln_path[0], 0);
    EXPECT_EQ(ren.tex_vram[9141], 0);
    EXPECT_EQ(env.planet, 0);
    EXPECT_EQ(atm.vis_sky, 0.0f);
    EXPECT_EQ(nav.Nfreq[0], 0);
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    EXPECT_EQ(veh[9].ins_type[299], 0);
    EXPECT_EQ(flt[9].dob_lat, 0.0);
    EXPECT_EQ(landuse[450][400], 0);
    // Containers must end up empty, not merely hold zeroed elements.
    EXPECT_TRUE(buc[0][0].vec_roads.empty());
    EXPECT_TRUE(buc[449][399].vec_ins.empty());
    EXPECT_TRUE(buc[449][399].vec_hwy_car.empty());
    EXPECT_TRUE(vec_apt.empty());
    EXPECT_TRUE(vec_nav.empty());
    EXPECT_TRUE(vec_fix.empty());
    EXPECT_TRUE(vec_awy.empty());
    EXPECT_TRUE(vec_rwy_geo.empty());
    EXPECT_TRUE(vec_mod.empty());
    EXPECT_TRUE(vec_any_car.empty());
    EXPECT_TRUE(vec_puf.empty());
    EXPECT_TRUE(vec_bro.empty());
}

}  // namespace
