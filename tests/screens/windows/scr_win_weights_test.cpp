// Window 6: the hours of fuel, the total mass and its colours, the fuel
// total shared out by the tanks' ratios, JATO and the sling, and the weapon
// slots with their turning preview.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>

#include "aircraft/aircraft.h"
#include "records/rec_aircraft.h"
#include "records/rec_con.h"
#include "records/rec_flight.h"
#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

// The palette colours of the slider fill drawn on the row at height y.
std::set<int> fill_colours(const btn_frame& f, float y)
{
    std::set<int> out;
    for (const btn_box& b : f.elements())
        if (b.x0 >= 100.0f && b.x1 <= 880.0f && std::fabs((b.y0 + b.y1) / 2 - (y + 5.0f)) < 2.5f &&
            (b.color == 44 || b.color == 51 || b.color == 52))
            out.insert(b.color);
    return out;
}

bool row_shown(const btn_frame& f, float y, int text) { return f.text(y).find("T" + std::to_string(text)) != std::string::npos; }

class WeightsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(6));
        if (con.kgstolbs == 0.0f) CON_init_tables();
        con.g = 9.8f;
        std::memset(&veh[0], 0, sizeof(veh_struct));
        flt[0] = flt_struct{};
        veh_struct& v = veh[0];
        v.m_empty = 700.0f;
        v.m_max = 1100.0f;
        v.m_fuel_tot = 200.0f;
        v.num_tanks = 2;
        v.tank_rat[0] = v.tank_rat[1] = 0.5f;
        v.cgZ_fwd = -0.2f;
        v.cgZ_aft = 0.3f;
        v.average_MAC_acf = 1.6f;
        stg.wgtW_tab = 0;
        slider_grabbed = 0;
    }
    void TearDown() override { slider_grabbed = 0; }
    // The weight slider's value at window x: 0 at x 110, 1.5 m_max at 860.
    static float weight_at(float x) { return (x - 110.0f) / 750.0f * veh[0].m_max * 1.5f; }
};

TEST_F(WeightsWindow, HoursOfFuelByEngineKind)
{
    flt[0].m_fuel[0] = 100.0f;
    flt[0].m_fuel[1] = 50.0f;
    flt[0].m_fuel[2] = 30.0f;
    const float fuel = 180.0f;
    const struct {
        int type;
        float burner;
        float burn;  // kg per hour
    } cases[] = {
        {6, 0.0f, 2e-5f * 5000.0f * 3600.0f},  // rocket: full rate
        {7, 0.0f, 2e-5f * 5000.0f * 3600.0f},
        {4, 1.0f, 2e-5f * 8000.0f * 0.35f * 0.75f * 3600.0f},         // jet
        {5, 2.0f, 2e-5f * 8000.0f * 3.0f * 0.35f * 0.75f * 3600.0f},  // with afterburner
        {0, 0.0f, 2e-5f * 150000.0f * 0.65f * 3600.0f},               // propeller kinds
        {1, 0.0f, 2e-5f * 150000.0f * 0.65f * 3600.0f},
        {2, 0.0f, 2e-5f * 150000.0f * 0.65f * 3600.0f},
        {8, 0.0f, 2e-5f * 150000.0f * 0.65f * 3600.0f},
    };
    veh[0].rock_max_opt = 5000.0f;
    veh[0].thrust_max = 8000.0f;
    veh[0].power_max = 150000.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        veh[0].num_engines = 2;
        veh[0].engn_type[0] = c.type;
        veh[0].engn_type[1] = 3;  // not counted
        veh[0].SFC[0] = veh[0].SFC[1] = 2e-5f;
        veh[0].burner_inc = c.burner;
        EXPECT_NEAR(util_hours_fuel(), fuel / c.burn, 1e-4f * fuel / c.burn);
    }
    // nothing burns: no engines, only type 3, or engines beyond the count
    veh[0].num_engines = 0;
    EXPECT_EQ(util_hours_fuel(), 999.9f);
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = 3;
    EXPECT_EQ(util_hours_fuel(), 999.9f);
}

TEST_F(WeightsWindow, TotalMassAndItsColours)
{
    veh_struct& v = veh[0];
    flt_struct& fl = flt[0];
    fl.m_fixed = 80.0f;
    fl.m_fuel[0] = 60.0f;
    fl.m_fuel[1] = 40.0f;
    v.m_jettison = 50.0f;
    fl.m_jettison = 30.0f;
    v.jato_thrust = 9800.0f;
    v.jato_sfc = 3.6f;
    v.jato_dur = 20.0f;
    fl.jato_left = 10.0f;  // 10 x 9800 x 3.6 / 3600 / 9.8 = 10 kg on board
    // weapons: a carried one counts, a released free flyer, an empty slot and
    // a slot the aircraft does not name do not
    std::strcpy(v.wpn_name[0], "bomb.wpn");
    v.wpn[0].type = 3;
    v.wpn[0].added_mass = 20.0f;
    v.wpn[0].total_weapon_mass_now = 5.0f;
    std::strcpy(v.wpn_name[1], "missile.wpn");
    v.wpn[1].type = 5;
    v.wpn[1].free_flyer = 1;
    v.wpn[1].action_mode = 1;
    v.wpn[1].added_mass = 400.0f;
    std::strcpy(v.wpn_name[2], "pod.wpn");
    v.wpn[2].added_mass = 400.0f;
    v.wpn[3].type = 3;  // unnamed
    v.wpn[3].added_mass = 400.0f;

    btn_frame f = scr_draw(manage_wgt);
    EXPECT_FLOAT_EQ(fl.m_total, 700.0f + 80.0f + 100.0f + 30.0f + 10.0f + 25.0f);
    EXPECT_NEAR(fl.jato_left, 10.0f, 1e-4f);
    EXPECT_EQ(fill_colours(f, 110.0f), std::set<int>{44});
    EXPECT_EQ(fill_colours(f, 60.0f), std::set<int>{44});

    // above the maximum: the total and the maximum in colour 51
    fl.m_fixed = 300.0f;
    f = scr_draw(manage_wgt);
    EXPECT_GT(fl.m_total, v.m_max);
    EXPECT_EQ(fill_colours(f, 110.0f), std::set<int>{51});
    EXPECT_EQ(fill_colours(f, 60.0f), std::set<int>{51});
    EXPECT_EQ(fill_colours(f, 460.0f), std::set<int>{44});

    // the centre of gravity: at the design point, 1 cm aft, beyond either limit
    const struct {
        float cg;
        int colour;
    } cgs[] = {{0.0f, 44}, {-0.1f, 44}, {0.01f, 52}, {0.31f, 51}, {-0.21f, 51}};
    for (const auto& c : cgs) {
        fl.cgz_ref_to_default = c.cg;
        v.cgZ_fwd = -0.2f;
        const btn_frame g = scr_draw(manage_wgt);
        const std::set<int> got = fill_colours(g, 560.0f);
        // a fill from the left end: at the forward end there may be none
        if (!got.empty()) {
            EXPECT_EQ(got, std::set<int>{c.colour}) << c.cg;
        }
    }
    // the slider reaches a quarter chord past either limit
    scr_click(manage_wgt, 100.0f, 560.0f);
    EXPECT_FLOAT_EQ(fl.cgz_ref_to_default, -0.2f - 0.4f);
    scr_release(manage_wgt, 100.0f, 560.0f);
    scr_click(manage_wgt, 870.0f, 560.0f);
    EXPECT_FLOAT_EQ(fl.cgz_ref_to_default, 0.3f + 0.4f);
    scr_release(manage_wgt, 870.0f, 560.0f);
    f = scr_draw(manage_wgt);
    EXPECT_EQ(fill_colours(f, 560.0f), std::set<int>{51});
}

TEST_F(WeightsWindow, FuelTotalSharedByTheTanksAndHeldToCapacity)
{
    veh_struct& v = veh[0];
    flt_struct& fl = flt[0];
    const struct {
        int tanks;
        float rat[3];
    } cases[] = {{1, {0.6f, 0.25f, 0.15f}}, {3, {0.6f, 0.25f, 0.15f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tanks);
        v.num_tanks = c.tanks;
        for (int t = 0; t < 3; t++) v.tank_rat[t] = c.rat[t];
        fl.m_fuel[0] = 10.0f;
        fl.m_fuel[1] = 150.0f;  // above its share of 50: held there
        fl.m_fuel[2] = 5.0f;
        btn_frame f = scr_draw(manage_wgt);
        EXPECT_EQ(fl.m_fuel[1], 50.0f);
        for (int t = 0; t < 3; t++) EXPECT_EQ(row_shown(f, 360.0f - 50.0f * (float)t, 342), t < c.tanks) << t;

        // the total dragged to 150 kg: every shown tank takes its share
        const float x = 110.0f + 150.0f / (v.m_max * 1.5f) * 750.0f;
        scr_click(manage_wgt, x, 410.0f);
        EXPECT_NEAR(fl.m_fuel[0], 150.0f * 0.6f, 0.01f);
        if (c.tanks == 3) {
            EXPECT_NEAR(fl.m_fuel[1], 150.0f * 0.25f, 0.01f);
            EXPECT_NEAR(fl.m_fuel[2], 150.0f * 0.15f, 0.01f);
        } else {
            EXPECT_EQ(fl.m_fuel[1], 50.0f);  // kept, within its share
            EXPECT_EQ(fl.m_fuel[2], 5.0f);
        }
        // beyond the capacity the total stops at it
        scr_drag(manage_wgt, 700.0f, 410.0f);
        EXPECT_NEAR(fl.m_fuel[0], 200.0f * 0.6f, 0.01f);
        scr_release(manage_wgt, 700.0f, 410.0f);
        // a tank dragged past its share stops there
        scr_click(manage_wgt, 850.0f, 360.0f);
        EXPECT_NEAR(fl.m_fuel[0], 200.0f * 0.6f, 0.01f);
        scr_release(manage_wgt, 850.0f, 360.0f);
    }
}

TEST_F(WeightsWindow, JatoRowJettisonAndSling)
{
    veh_struct& v = veh[0];
    flt_struct& fl = flt[0];
    // no JATO: the row is hidden and the time left is half the burn time
    v.jato_dur = 12.0f;
    fl.jato_left = 3.0f;
    btn_frame f = scr_draw(manage_wgt);
    EXPECT_FALSE(row_shown(f, 210.0f, 343));
    EXPECT_EQ(fl.jato_left, 6.0f);
    v.jato_dur = 0.0f;
    scr_draw(manage_wgt);
    EXPECT_EQ(fl.jato_left, 0.0f);

    // with JATO: the fuel dragged sets the seconds left, held to the capacity
    v.jato_thrust = 9800.0f;
    v.jato_sfc = 36.0f;
    v.jato_dur = 10.0f;  // 100 kg
    f = scr_draw(manage_wgt);
    EXPECT_TRUE(row_shown(f, 210.0f, 343));
    scr_click(manage_wgt, 110.0f + 50.0f / (v.m_max * 1.5f) * 750.0f, 210.0f);
    EXPECT_NEAR(fl.jato_left, 5.0f, 1e-3f);
    scr_drag(manage_wgt, 800.0f, 210.0f);
    EXPECT_NEAR(fl.jato_left, 10.0f, 1e-4f);
    scr_release(manage_wgt, 800.0f, 210.0f);

    // the jettisonable load: hidden and held at 0 without one
    fl.m_jettison = 40.0f;
    f = scr_draw(manage_wgt);
    EXPECT_FALSE(row_shown(f, 160.0f, 344));
    EXPECT_EQ(fl.m_jettison, 0.0f);
    v.m_jettison = 60.0f;
    fl.m_jettison = 90.0f;
    f = scr_draw(manage_wgt);
    EXPECT_TRUE(row_shown(f, 160.0f, 344));
    EXPECT_EQ(fl.m_jettison, 60.0f);

    // the sling length, edited in feet within 5 ... 500
    EXPECT_EQ(f.text(160.0f).find("T189"), std::string::npos);
    v.jett_is_slung = 1;
    fl.jett_len = 1.0f;
    f = scr_draw(manage_wgt);
    EXPECT_NE(f.text(160.0f).find("T189"), std::string::npos);
    EXPECT_NEAR(fl.jett_len, 5.0f * con.fttomtrs, 1e-5f);
    fl.jett_len = 30.48f;  // 100 ft, kept exactly while untouched
    scr_draw(manage_wgt);
    EXPECT_EQ(fl.jett_len, 30.48f);
    scr_click(manage_wgt, 960.0f + 5.0f, 160.0f + 6.0f);  // hundreds up
    EXPECT_NEAR(fl.jett_len * con.mtrstoft, 200.0f, 0.01f);
    fl.jett_len = 1000.0f;
    scr_draw(manage_wgt);
    EXPECT_NEAR(fl.jett_len * con.mtrstoft, 500.0f, 0.01f);
}

// ---------------------------------------------------------------------------
// Weapons
// ---------------------------------------------------------------------------

class WeaponsTab : public WeightsWindow {
protected:
    void SetUp() override
    {
        WeightsWindow::SetUp();
        saved_app_ = app_path;
        MACIBM_set_paths((std::filesystem::current_path() / "").string(), APP_SIMULATOR);
        std::filesystem::create_directories(std::filesystem::path(disk(wpn_path)));
        write_weapon("store.wpn");
        stg.wgtW_tab = 1;
        hl_rand_set_state(1);
    }
    void TearDown() override
    {
        if (!saved_app_.empty()) MACIBM_set_paths(saved_app_, APP_SIMULATOR);
        WeightsWindow::TearDown();
    }
    static std::string disk(std::string p)
    {
        for (char& c : p)
            if (c == ':' || c == '\\') c = '/';
        return p;
    }
    // A small round store written by the weapon writer from slot 23, which
    // is left empty again.
    static void write_weapon(const char* name)
    {
        veh_struct& v = veh[0];
        wpn_struct& w = v.wpn[23];
        w.type = 3;
        w.added_mass = 200.0f;
        for (int r = 0; r < 12; r++)
            for (int s = 0; s < 18; s++) {
                const float a = (float)s * 3.14159265f / 8.5f;
                v.body_X[23][r][s] = 0.6f * std::sin(a);
                v.body_Y[23][r][s] = 0.6f * std::cos(a);
                v.body_Z[23][r][s] = 6.0f * (float)r / 11.0f - 3.0f;
            }
        IO_wpn(1, 0, 23, name, disk(wpn_path) + name, 1);
        std::memset(&w, 0, sizeof w);
    }
    std::string saved_app_;
};

// The load or empty button of slot i and its label.
std::string slot_button(const btn_frame& f, int i)
{
    const float r = -25.0f * (float)(i / 2);
    return f.text(r + 303.0f - 4.0f);
}

TEST_F(WeaponsTab, EmptiedSlotLoadsAgainAndShowsInThePreview)
{
    veh_struct& v = veh[0];
    std::strcpy(v.wpn_name[2], "store.wpn");
    std::strcpy(v.wpn_name[5], "store.wpn");
    // the button loads every named slot
    scr_click(manage_wgt, mnw.win_dx / 2, 338.0f);
    EXPECT_NE(v.wpn[2].type, 0);
    EXPECT_NE(v.wpn[5].type, 0);
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(v.wpn[i].type, 0) << i;

    btn_frame f = scr_draw(manage_wgt);
    EXPECT_NE(slot_button(f, 2).find("T615"), std::string::npos) << slot_button(f, 2);
    // rows only for named slots: none at the row of slots 0 and 1
    EXPECT_EQ(f.text(303.0f - 4.0f).find("T61"), std::string::npos);

    // slot 2 emptied: the load button from the next frame on
    scr_click(manage_wgt, 72.0f, -25.0f + 303.0f);
    EXPECT_EQ(v.wpn[2].type, 0);
    f = scr_draw(manage_wgt);
    EXPECT_NE(slot_button(f, 2).find("T616"), std::string::npos) << slot_button(f, 2);

    // loaded again: carried and previewed in the panel above the rows
    f = scr_click(manage_wgt, 72.0f, -25.0f + 303.0f);
    EXPECT_NE(v.wpn[2].type, 0);
    EXPECT_EQ(v.wpn[2].z, -5.0f);
    int in_preview = 0;
    for (const btn_box& b : f.boxes)
        if (b.x0 >= 10.0f && b.x1 <= mnw.win_dx - 10.0f && b.y0 >= 366.0f && b.y1 <= mnw.win_dy - 62.0f &&
            b.x1 - b.x0 < 300.0f)
            in_preview++;
    EXPECT_GT(in_preview, 50);

    // a released weapon in flight counts as not carried
    v.wpn[5].free_flyer = 1;
    v.wpn[5].action_mode = 1;
    f = scr_draw(manage_wgt);
    EXPECT_NE(slot_button(f, 5).find("T616"), std::string::npos);
}

TEST_F(WeaponsTab, FileFieldNamesTheSlotAndLoadsIt)
{
    static int calls = 0;
    calls = 0;
    auto* const saved = platform_imports.opensave;
    platform_imports.opensave = [](int win, int type, std::string* name, std::string* path) {
        calls++;
        EXPECT_EQ(win, 998);
        EXPECT_EQ(type, 3);
        *name = "store.wpn";
        *path = "/elsewhere/store.wpn";
        return 1;
    };
    std::strcpy(veh[0].wpn_name[7], "old.wpn");
    scr_click(manage_wgt, 451.0f + 159.0f - 17.0f, -75.0f + 299.0f + 3.0f);
    platform_imports.opensave = saved;
    EXPECT_EQ(calls, 1);
    EXPECT_STREQ(veh[0].wpn_name[7], "store.wpn");
    EXPECT_NE(veh[0].wpn[7].type, 0);
}

TEST_F(WeaponsTab, PreviewRestsASecondAndTurnsAtMostThirtyDegreesASecond)
{
    std::strcpy(veh[0].wpn_name[0], "store.wpn");
    scr_click(manage_wgt, 72.0f, 303.0f);  // load and preview slot 0
    ASSERT_NE(veh[0].wpn[0].type, 0);
    // frames a tenth of a second apart, the screens' period 0.05 s: a step is
    // a tenth of the way left, at most 1.5 degrees
    mnw.prd_UI = 0.05f;
    float t = 100.0f;
    float last_psi = veh[0].wpn[0].psi_wrl, last_phi = veh[0].wpn[0].phi_wrl;
    float last_moving = t;
    bool was_moving = false;
    int moves = 0;
    for (int k = 0; k < 300 && moves < 2; k++) {
        t += 0.1f;
        mnw.real_time = t;
        btn_pass_start();
        manage_wgt();  // drawn, not captured: many frames
        const wpn_struct& w = veh[0].wpn[0];
        float dpsi = std::fabs(w.psi_wrl - last_psi);
        if (dpsi > 180.0f) dpsi = 360.0f - dpsi;
        float dphi = std::fabs(w.phi_wrl - last_phi);
        if (dphi > 180.0f) dphi = 360.0f - dphi;
        ASSERT_LE(dpsi, 30.0f * 0.05f + 1e-3f) << k;
        ASSERT_LE(dphi, 30.0f * 0.05f + 1e-3f) << k;
        ASSERT_TRUE(w.psi_wrl >= 0.0f && w.psi_wrl < 360.0f) << w.psi_wrl;
        ASSERT_TRUE(w.phi_wrl >= -180.0f && w.phi_wrl <= 180.0f) << w.phi_wrl;
        // moving: a step of a tenth of at least 0.01 degrees left; the creep
        // closer in is rest
        const bool moving = dpsi > 0.00099f || dphi > 0.00099f;
        if (moving && !was_moving) {
            if (moves > 0) {
                EXPECT_GT(t - last_moving, 1.0f) << k;
            }
            moves++;
        }
        if (moving) last_moving = t;
        was_moving = moving;
        last_psi = w.psi_wrl;
        last_phi = w.phi_wrl;
    }
    EXPECT_EQ(moves, 2);
}

}  // namespace
