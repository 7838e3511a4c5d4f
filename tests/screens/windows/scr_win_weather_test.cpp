// Window 4: the wind layers, the runway condition that follows the rain,
// the real-weather switches, Mars, the new seed and the randomiser.
#include <gtest/gtest.h>

#include <string>

#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_env.h"
#include "records/rec_flight.h"
#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"
#include "world/world.h"

namespace {

// Exercises the weather window by setting the global weather records, running manage_wxr for a
// frame or a click, and reading back what it wrote or drew. Drawing is not passive here: a frame
// also corrects the settings, so many tests only store a value and draw. The runway condition also
// depends on the rain of the frame before, which makes the order of draws matter. The fixture
// fixes the planet, tab, list texts and random state, since all of them are global and shared by
// the tests.
class WeatherWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        set_planet_specs(0);
        env.planet = 0;
        stl.text[0].clear();
        scr_texts();
        stl.text[101] = "clear-cirrus-scattered-broken-overcast-stratus";
        // Choices are separated by dashes and counted from 0, so code 2 reads puddles in this list
        // and icy in the next one.
        stl.text[184] = "dry-wet-puddles";
        stl.text[185] = "dry-snowy-icy";
        stl.text[525] = "patchy-even";
        stl.text[170] = "none-some-many";
        ASSERT_TRUE(scr_open(4));
        stg.wxrW_tab = 0;
        atm.cld_type[0] = 3;
        atm.cld_type[1] = 0;
        atm.rain_set = atm.tstm_set = 0.0f;
        atm.rway_fric_code = 0;
        atm.download_rwz = atm.use_rwz = 0;
        atm.rwz_check_minutes = 10.0f;
        atm.rwz_max_vis_nm = 20.0f;
        con.lcl_T_cel = 15.0f;
        // A fixed generator state makes a test that draws random numbers repeat exactly.
        hl_rand_set_state(1);
    }
    void TearDown() override
    {
        // The Mars test leaves planet 1 behind, and the tab tests leave another tab selected.
        env.planet = 0;
        stg.wxrW_tab = 0;
    }
    static btn_frame draw() { return scr_draw(manage_wxr); }
};

TEST_F(WeatherWindow, WindLayersStayAThousandFeetApart)
{
    // The limits work from the bottom up: low is at least 1000, and each higher layer at least
    // 1000 above the corrected one below. In the second case the top, 2500, is already 1000 above
    // the middle's 1500, but the middle rises to 2000 and so pushes the top to 3000.
    struct Case {
        float low, mid, top;     // feet as set
        float low2, mid2, top2;  // as the window leaves them
    } cases[] = {
        {500, 4000, 8000, 1000, 4000, 8000},
        {1000, 1500, 2500, 1000, 2000, 3000},
        {0, 0, 0, 1000, 2000, 3000},
        {3000, 6000, 9000, 3000, 6000, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        atm.set_wind_alt_mtrs[0] = c.low * con.fttomtrs;
        atm.set_wind_alt_mtrs[1] = c.mid * con.fttomtrs;
        atm.set_wind_alt_mtrs[2] = c.top * con.fttomtrs;
        draw();
        // Altitudes are stored in metres, so the comparison in feet needs a small tolerance for
        // the conversion both ways.
        EXPECT_NEAR(atm.set_wind_alt_mtrs[0] * con.mtrstoft, c.low2, 0.01f);
        EXPECT_NEAR(atm.set_wind_alt_mtrs[1] * con.mtrstoft, c.mid2, 0.01f);
        EXPECT_NEAR(atm.set_wind_alt_mtrs[2] * con.mtrstoft, c.top2, 0.01f);
    }
    // the middle field's thousands up: the top follows it
    atm.set_wind_alt_mtrs[0] = 1000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[1] = 2000.0f * con.fttomtrs;
    atm.set_wind_alt_mtrs[2] = 3000.0f * con.fttomtrs;
    // The click falls on the second digit of the middle field, in its upper half, which adds 1000.
    // The top, at 3000, is then level with the middle and moves to 4000 in the same frame.
    scr_click(manage_wxr, 490 + 15, 625 + 6);
    EXPECT_NEAR(atm.set_wind_alt_mtrs[1] * con.mtrstoft, 3000.0f, 0.01f);
    EXPECT_NEAR(atm.set_wind_alt_mtrs[2] * con.mtrstoft, 4000.0f, 0.01f);
}

TEST_F(WeatherWindow, RunwayConditionFollowsTheRainAcrossItsThresholds)
{
    // The steps form one sequence, each starting from the rain and code the previous one left.
    // Rain going 0.3, 0.5, 0.9 takes the code 0, 1, 2 as it passes 0.4 and 0.8, and 0.6 brings it
    // back to 1. Later the same 0.6 gives 2 or 0, because the code chosen by hand is kept. The
    // code therefore cannot be worked out from the current rain alone.
    struct Step {
        float rain;
        int hand;  // a code chosen by hand before the frame, -1 none
        int code;  // the code after the frame
    } steps[] = {
        {0.3f, -1, 0},
        {0.5f, -1, 1},
        {0.9f, -1, 2},
        {0.6f, -1, 1},
        {0.2f, -1, 0},
        // a hand choice at 0.6 stays while the rain moves between the thresholds
        {0.6f, 2, 2},
        {0.41f, -1, 2},
        {0.79f, -1, 2},
        {0.6f, 0, 0},
        {0.45f, -1, 0},
        {0.85f, -1, 2},
        {0.85f, 0, 0},
        {0.35f, -1, 0},
        // held still at a threshold, a hand choice stays too
        {0.8f, -1, 2},
        {0.8f, 0, 0},
        {0.8f, -1, 0},
        {0.4f, -1, 0},
        {0.4f, 2, 2},
        {0.4f, -1, 2},
    };
    atm.rain_set = 0.3f;
    // This frame records 0.3 as the previous rain, so the first step compares against a known
    // value.
    draw();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.rain);
        // The code is written directly, standing for a choice in the list made before the frame
        // sees the new rain.
        if (s.hand >= 0) atm.rway_fric_code = s.hand;
        atm.rain_set = s.rain;
        draw();
        EXPECT_EQ(atm.rway_fric_code, s.code);
    }
    // the rain slider moved by the mouse counts the same
    atm.rain_set = 0.3f;
    atm.rway_fric_code = 0;
    draw();
    // The point 210 is halfway along a 220-unit slider starting at 100, so the rain goes from 0.3
    // to about 0.5 and passes 0.4.
    scr_drag(manage_wxr, 100 + 0.5f * 220, 240);
    scr_release(manage_wxr, 100 + 0.5f * 220, 240);
    EXPECT_EQ(atm.rway_fric_code, 1);
}

TEST_F(WeatherWindow, ConditionListsByTemperatureAndPatchinessOnlyWhenWet)
{
    // Exactly 0 degrees already uses the cold list, while 0.5 still uses the wet one. Code 0 is
    // dry and hides both the patchiness choice and its label.
    struct Case {
        float temp;
        int code;
        const char* item;
        bool patchy;
    } cases[] = {
        {15.0f, 1, "wet", true},
        {0.5f, 2, "puddles", true},
        {0.0f, 1, "snowy", true},
        {-10.0f, 2, "icy", true},
        {15.0f, 0, "dry", false},
    };
    draw();  // the rain of the last frame is this one's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temp);
        con.lcl_T_cel = c.temp;
        atm.rway_fric_code = c.code;
        atm.rway_patchy = 0;
        const std::string row = draw().text(520);
        EXPECT_NE(row.find(c.item), std::string::npos) << row;
        EXPECT_NE(row.find("T186"), std::string::npos) << row;
        EXPECT_EQ(row.find("patchy") != std::string::npos, c.patchy) << row;
        EXPECT_EQ(row.find("T183") != std::string::npos, c.patchy) << row;
    }
}

TEST_F(WeatherWindow, RealWeatherSwitchesSetEachOther)
{
    // A nonzero time shows whether a click resets the next check to 0 or leaves it alone.
    atm.rwz_next_check_time = 500.0f;
    scr_click(manage_wxr, 670, 444);  // download on
    EXPECT_EQ(atm.download_rwz, 1);
    EXPECT_EQ(atm.use_rwz, 1);
    EXPECT_EQ(atm.rwz_next_check_time, 0.0f);
    scr_click(manage_wxr, 670, 414);  // real weather off
    EXPECT_EQ(atm.use_rwz, 0);
    EXPECT_EQ(atm.download_rwz, 0);
    // Set again because the first click zeroed it; the value surviving below shows that switching
    // real weather on does not make a check due.
    atm.rwz_next_check_time = 500.0f;
    scr_click(manage_wxr, 670, 414);  // on again: the download stays off
    EXPECT_EQ(atm.use_rwz, 1);
    EXPECT_EQ(atm.download_rwz, 0);
    EXPECT_EQ(atm.rwz_next_check_time, 500.0f);
    scr_click(manage_wxr, 670, 444);
    scr_click(manage_wxr, 670, 444);  // download off: due again, real weather kept
    EXPECT_EQ(atm.download_rwz, 0);
    EXPECT_EQ(atm.use_rwz, 1);
    EXPECT_EQ(atm.rwz_next_check_time, 0.0f);
}

TEST_F(WeatherWindow, MarsHasNoCloudsRainStormsOrRealWeather)
{
    env.planet = 1;
    atm.cld_type[0] = 4;
    atm.cld_type[1] = 5;
    atm.rain_set = 0.7f;
    atm.tstm_set = 0.4f;
    atm.use_rwz = 1;
    draw();
    EXPECT_EQ(atm.cld_type[0], 0);
    EXPECT_EQ(atm.cld_type[1], 0);
    EXPECT_EQ(atm.rain_set, 0.0f);
    EXPECT_EQ(atm.tstm_set, 0.0f);
    EXPECT_EQ(atm.use_rwz, 0);
    // the randomiser's weather too, in the same frame
    mnw.top_win = 4;
    // This click runs the randomiser, which closes the window, so the Mars limits have to be
    // applied before the window goes away.
    scr_click(manage_wxr, mnw.win_dx / 2, 28);
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_EQ(atm.cld_type[0] + atm.cld_type[1], 0);
    EXPECT_EQ(atm.rain_set + atm.tstm_set, 0.0f);
    // The visibility limit is looked up by planet, with index 1 for Mars.
    EXPECT_LE(atm.vis_rep, max_vis_ter_mtrs[1]);
    // other tabs leave the weather alone
    ASSERT_TRUE(scr_open(4));
    // The planet is still Mars, so the cloud type 4 survives because of the selected tab and not
    // because of the planet.
    stg.wxrW_tab = 1;
    atm.cld_type[0] = 4;
    draw();
    EXPECT_EQ(atm.cld_type[0], 4);
}

TEST_F(WeatherWindow, NewSeedIsWithin0To127)
{
    for (int k = 0; k < 8; k++) {
        // Since -1 lies outside the range, a click that drew no seed would fail the check.
        atm.weather_seed = -1;
        scr_click(manage_wxr, (666 + 982) / 2, 28);
        EXPECT_GE(atm.weather_seed, 0);
        EXPECT_LE(atm.weather_seed, 127);
    }
    // the largest draw gives 127: hl_rand 32767 * 128 / 32768
    EXPECT_EQ(32767 * 128 / 32768, 127);
}

TEST_F(WeatherWindow, RandomiserClosesTheWindowWithOrderedConsistentWeather)
{
    flt[0].terrain_y_cg = 300.0f;
    for (uint32_t seed = 1; seed <= 16; seed++) {
        SCOPED_TRACE(seed);
        // The randomiser closed the window in the previous pass, so it is opened again for each
        // seed.
        ASSERT_TRUE(scr_open(4));
        // Seeding comes after opening, directly before the click, so the pass starts from exactly
        // this state.
        hl_rand_set_state(seed);
        scr_click(manage_wxr, mnw.win_dx / 2, 28);
        EXPECT_EQ(mnw.top_win, 0);
        // Types 3 to 5 in either layer permit rain and storms; without one both must be exactly 0.
        const bool heavy = (atm.cld_type[0] >= 3 && atm.cld_type[0] <= 5) || (atm.cld_type[1] >= 3 && atm.cld_type[1] <= 5);
        if (!heavy) {
            EXPECT_EQ(atm.rain_set, 0.0f);
            EXPECT_EQ(atm.tstm_set, 0.0f);
        }
        EXPECT_LE(atm.rain_set, 1.0f);
        EXPECT_LE(atm.tstm_set, 1.0f);
        for (int i = 0; i < 2; i++) {
            EXPECT_GE(atm.cld_type[i], 0);
            EXPECT_LE(atm.cld_type[i], 5);
        }
        // the levels in order from the lower base up, within the terrain's
        // clearance and 30000 ft
        const float lo = 300.0f + 50.0f * con.fttomtrs, hi = 30000.0f * con.fttomtrs;
        // The terrain is at 300 m, so the lowest base allowed is 300 + 15.24 = 315.24 m. Equal
        // neighbouring levels pass, so layers may touch or have no thickness.
        EXPECT_GE(atm.base_h_MSL[0], lo);
        EXPECT_LE(atm.base_h_MSL[0], atm.tops_h_MSL[0]);
        EXPECT_LE(atm.tops_h_MSL[0], atm.base_h_MSL[1]);
        EXPECT_LE(atm.base_h_MSL[1], atm.tops_h_MSL[1]);
        EXPECT_LE(atm.tops_h_MSL[1], hi);
        EXPECT_GE(atm.vis_rep, 100.0f);
        EXPECT_LE(atm.vis_rep, max_vis_ter_mtrs[0]);
        EXPECT_GE(con.sl_T_cel, -10.0f);
        EXPECT_LE(con.sl_T_cel, 30.0f);
        // The half pascal on both pressure limits absorbs float rounding in the unit conversion.
        EXPECT_GE(con.sl_P_pas, 29.8f * con.hg_topas - 0.5f);
        EXPECT_LE(con.sl_P_pas, 30.2f * con.hg_topas + 0.5f);
        EXPECT_GE(atm.rate_change, -1.0f);
        EXPECT_LE(atm.rate_change, 1.0f);
    }
    // the same seed, the same weather
    hl_rand_set_state(7);
    scr_randomise_weather();
    // A copy is needed because the second run overwrites atm.
    const atm_struct first = atm;
    hl_rand_set_state(7);
    scr_randomise_weather();
    EXPECT_EQ(atm.base_h_MSL[0], first.base_h_MSL[0]);
    EXPECT_EQ(atm.cld_type[1], first.cld_type[1]);
    EXPECT_EQ(atm.set_wind_spd_kts[2], first.set_wind_spd_kts[2]);
}

TEST_F(WeatherWindow, WaveAndSkyTabs)
{
    stg.wxrW_tab = 0;
    // Tab centres are 88 units apart, so tab 1 is clicked at 150 and tab 2 at 238.
    scr_click(manage_wxr, 62 + 88, mnw.win_dy - 38);
    EXPECT_EQ(stg.wxrW_tab, 1);
    atm.wave_height = 10.0f * con.fttomtrs;
    atm.wave_dir = 90;
    scr_click(manage_wxr, 130 + 5, 315 + 6);  // the tens of feet: 20 at most
    EXPECT_NEAR(atm.wave_height * con.mtrstoft, 20.0f, 1e-3f);
    scr_click(manage_wxr, 130 + 5, 165 + 6);  // the hundreds of degrees
    // One hundreds step up from 90 gives 190.
    EXPECT_EQ(atm.wave_dir, 190);
    atm.wave_length_to_height = 3.0f;
    draw();
    // Drawing the tab raises a ratio of 3 to the lowest one allowed, 7.
    EXPECT_EQ(atm.wave_length_to_height, 7.0f);

    scr_click(manage_wxr, 62 + 2 * 88, mnw.win_dy - 38);
    EXPECT_EQ(stg.wxrW_tab, 2);
    atm.plot_aurora = 0;
    scr_click(manage_wxr, 100, 619);
    EXPECT_EQ(atm.plot_aurora, 1);
    atm.meteorite_code = 9;
    // Code 9 is past the end of the three choices. The draw pulls it back to 2 before the row is
    // written, so the text already reads many.
    EXPECT_NE(draw().text(565).find("many"), std::string::npos);
    EXPECT_EQ(atm.meteorite_code, 2);
}

}  // namespace
