// Legacy switches, buttons, selectors, keys and lights worked by scripted
// mouse frames, their pieces read back from captured quads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_test_support.h"

namespace {

// Drives the legacy panel's switch, selector, key and light slots as a user would, then checks
// both the simulator field behind a slot and the piece drawn for it. A test picks a slot code, and
// frame() places the mouse, calls OLD_update_dashbool inside a capture and returns the quads.
// Input and drawing happen in that one call, so the returned pieces already show the result of the
// click. The state lives in the globals mnw, stg, nav, flt and veh. SetUp saves and zeroes stg and
// nav and TearDown puts them back, while changes to flt and veh are left to the tests.
class LegacySwitches : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        panel_input_pass = 1;
        mnw.win_x = 500.0f;
        mnw.win_y = 400.0f;
        mnw.totl_time = 100.0f;
        ins_size = 1.0f;
        kept_stg = stg;
        kept_nav = nav;
        // Starting from zero lets a test set only the fields it is about. The cast to void* tells
        // the compiler that overwriting the struct byte by byte is intended.
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        ins_type = 1;
        panel_input_pass = 1;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        stg = kept_stg;
        nav = kept_nav;
    }
    stg_struct kept_stg;
    nav_struct kept_nav;

    // One frame of slot `code`: the mouse at (dx, dy) from the slot origin,
    // clicked or not; the pieces drawn.
    static std::vector<fb_box> frame(int code, int en, float dx, float dy, int click)
    {
        // The slot is chosen through the global ins_type, not an argument, while `en` picks the
        // element for slots that have several: code 31 with en 2 works stg.generator[2].
        ins_type = code;
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
        mnw.mouse_clicked = click;
        auto boxes = fb_boxes(fb_capture([&] { OLD_update_dashbool(-1, en); }));
        // The click is withdrawn at once, so a later draw cannot take it a second time.
        mnw.mouse_clicked = 0;
        return boxes;
    }
    // The mouse is parked 200 pixels off in both directions, outside the slot's region, so the
    // call only draws and corrects a value that is out of range.
    static std::vector<fb_box> idle(int code, int en = 0) { return frame(code, en, 200, 200, 0); }
    // Selectors are split by the diagonal dx + dy = 0. (5, 5) lies above it and steps up, (-5, -5)
    // in down() lies below it and steps down.
    static std::vector<fb_box> up(int code, int en = 0) { return frame(code, en, 5, 5, 1); }
    static std::vector<fb_box> down(int code, int en = 0) { return frame(code, en, -5, -5, 1); }
};

// The atlas column of a drawn selector's centre as a position 0, 1, 2 ...
int selector_position(const std::vector<fb_box>& boxes)
{
    if (boxes.size() != 1) return -1;
    // Positions are 21 atlas columns apart with position 0 centred on column 200, so a centre at
    // 263 gives 63 / 21 = 3. The -1 above marks a frame that did not draw exactly one piece.
    return (int)std::lround(((boxes[0].s0 + boxes[0].s1) * 0.5f - 200.0f) / 21.0f);
}

TEST_F(LegacySwitches, PlainSwitchesFlipOncePerClickAndShowWhenOn)
{
    struct {
        int code, en;
        int* field;
    } cases[] = {
        {29, 0, &stg.battery},
        {1, 0, &flt[0].lan_lite},
        {12, 0, &stg.dumping_fuel},
        {31, 2, &stg.generator[2]},
        {411, 7, &stg.idle_speed[7]},
        {472, 0, &stg.ice_window_heat},
        {32, 1, &stg.inverter[1]},
    };
    for (const auto& c : cases) {
        *c.field = 0;
        EXPECT_TRUE(idle(c.code, c.en).empty()) << c.code;
        EXPECT_EQ(frame(c.code, c.en, 0, 0, 1).size(), 1u) << c.code;
        EXPECT_EQ(*c.field, 1) << c.code;
        EXPECT_EQ(frame(c.code, c.en, 0, 0, 0).size(), 1u) << c.code;  // held, no new click
        EXPECT_EQ(*c.field, 1) << c.code;
        // a later render of the frame takes no click
        panel_input_pass = 0;
        frame(c.code, c.en, 0, 0, 1);
        panel_input_pass = 1;
        EXPECT_EQ(*c.field, 1) << c.code;
        // (12, -12) is a corner of the click box and still counts, turning the switch off again.
        // At 13 the click misses, which fixes the half-width at 12.
        EXPECT_TRUE(frame(c.code, c.en, 12, -12, 1).empty()) << c.code;
        EXPECT_EQ(*c.field, 0) << c.code;
        frame(c.code, c.en, 13, 0, 1);  // outside the box
        EXPECT_EQ(*c.field, 0) << c.code;
    }
    // the second inverter is the last: a third engine's slot neither flips
    // anything nor draws
    stg.inverter[0] = stg.inverter[1] = 0;
    stg.generator[0] = 0;
    EXPECT_TRUE(frame(32, 2, 0, 0, 1).empty());
    EXPECT_EQ(stg.inverter[0] + stg.inverter[1] + stg.generator[0], 0);
}

TEST_F(LegacySwitches, StepSelectorsTurnByTheHalfClickedAndKeepTheirRange)
{
    // dir is 1 for a click in the upper half, -1 for the lower half and 0 for no click. Some slots
    // stop at their ends, as 5 does at -1 and 4, while others wrap, as 25 does from 0 down to 2.
    // The rows with dir 0 start out of range and show that drawing alone corrects the value: 24
    // takes 2 to 0, but 398 takes 5 to its top, 3.
    struct {
        int code;
        int* field;
        int start, dir, want;
    } cases[] = {
        {5, &stg.auto_brake_lvl, 4, 1, 4},
        {5, &stg.auto_brake_lvl, -1, -1, -1},
        {5, &stg.auto_brake_lvl, 0, -1, -1},
        {24, &nav.HSIsel, 1, 1, 0},
        {24, &nav.HSIsel, 2, 0, 0},
        {25, &nav.HSIsel, 0, -1, 2},
        {27, &nav.RMIsel, 2, 1, 0},
        {28, &nav.map_range_sel, 5, 1, 6},  // 320 nm to 640
        {28, &nav.map_range_sel, 6, 1, 6},
        {37, &nav.mode_fdir, 2, 1, 0},
        {398, &stg.fuel_tank_xfr, 5, 0, 3},
        {438, &stg.fire_mode, 1, 1, 2},
        {439, &stg.fire_rate, 3, 1, 3},
        {439, &stg.fire_rate, 5, 0, 3},
        {439, &stg.fire_rate, 0, -1, 0},
        {439, &stg.fire_rate, 1, 1, 2},
        {415, &nav.map_mode_is_HSI, 1, 1, 0},
        {415, &nav.map_mode_is_HSI, 0, -1, 1},
    };
    for (const auto& c : cases) {
        *c.field = c.start;
        const auto boxes = c.dir > 0 ? up(c.code) : c.dir < 0 ? down(c.code)
                                                              : idle(c.code);
        EXPECT_EQ(*c.field, c.want) << c.code << " from " << c.start;
        EXPECT_EQ(boxes.size(), 1u) << c.code;
    }
    // the drawn position: 5 shows value + 1, 415 shows 1 when the value is 0
    stg.auto_brake_lvl = 2;
    EXPECT_EQ(selector_position(idle(5)), 3);
    nav.map_mode_is_HSI = 0;
    EXPECT_EQ(selector_position(idle(415)), 3);

    // hovering sets the turning cursor; the diagonal changes nothing
    stg.feather_mode = 1;
    mnw.cursor_type = 0;
    frame(6, 0, -3, -4, 0);
    EXPECT_EQ(mnw.cursor_type, 4);
    frame(6, 0, 3, 4, 0);
    EXPECT_EQ(mnw.cursor_type, 5);
    mnw.cursor_type = 0;
    // At (5, -5) the sum dx + dy is exactly 0, so the point belongs to neither half: no cursor is
    // set and the click steps nothing.
    frame(6, 0, 5, -5, 1);
    EXPECT_EQ(mnw.cursor_type, 0);
    EXPECT_EQ(stg.feather_mode, 1);
}

TEST_F(LegacySwitches, EfisSelectorsDrawOnlyOffTheirRestAndOffset)
{
    nav.EFIS_1_sel = 0;
    EXPECT_TRUE(idle(369).empty());
    // the box of 369 lies around (4, -1): a click at (9, 4) is upper right
    frame(369, 0, 9, 4, 1);
    EXPECT_EQ(nav.EFIS_1_sel, 1);
    const auto b = idle(369);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR((b[0].x0 + b[0].x1) * 0.5f, 504.0f, 1e-3f);
    EXPECT_NEAR((b[0].y0 + b[0].y1) * 0.5f, 399.0f, 1e-3f);
    EXPECT_NEAR(b[0].s0, 192.0f, 1e-2f);  // switch cell 6 + state 0
    nav.EFIS_2_sel = 2;
    frame(370, 0, 9, 4, 1);
    EXPECT_EQ(nav.EFIS_2_sel, 0);  // wraps
}

TEST_F(LegacySwitches, FuelTankSelectorsWalkTheirOwnOrders)
{
    // ups and downs list the value expected after successive clicks. The start value is set once
    // per slot, so the downs carry on from where the ups ended. The order need not be numeric: 394
    // goes 0, 1, 4, 2 and returns the same way. A repeated last value shows that the end holds.
    struct {
        int code, start;
        std::vector<int> ups, downs;
    } cases[] = {
        {394, 0, {1, 4, 2, 2}, {4, 1, 0, 0}},
        {393, 0, {1, 2, 2}, {1, 0, 0}},
        {396, 0, {1, 2, 3, 4, 4}, {3, 2, 1, 0}},
        {38, 0, {4, 4}, {0, 0}},
    };
    for (const auto& c : cases) {
        stg.fuel_tank_sel = c.start;
        for (int v : c.ups) {
            up(c.code);
            EXPECT_EQ(stg.fuel_tank_sel, v) << c.code << " up";
        }
        for (int v : c.downs) {
            down(c.code);
            EXPECT_EQ(stg.fuel_tank_sel, v) << c.code << " down";
        }
    }
    // Slot 38 knows only 0 and 4, yet a 2 left by another selector survives an idle draw. A click
    // then goes straight to 4 or 0.
    for (int dir : {1, -1, 0}) {
        stg.fuel_tank_sel = 2;
        dir > 0 ? up(38) : dir < 0 ? down(38)
                                   : idle(38);
        EXPECT_EQ(stg.fuel_tank_sel, dir > 0 ? 4 : dir < 0 ? 0
                                                           : 2)
            << dir;
    }
    // Unlike 38, slot 393 does not tolerate a foreign value: 4 is beyond its last position, so
    // drawing it pulls the shared field down to 2.
    stg.fuel_tank_sel = 4;
    idle(393);
    EXPECT_EQ(stg.fuel_tank_sel, 2);
    // 38 at 0 shows position 1
    stg.fuel_tank_sel = 0;
    EXPECT_EQ(selector_position(idle(38)), 1);
}

TEST_F(LegacySwitches, WeaponSelectorsShareOnePositionThatArmsTheirClasses)
{
    // The position is shared between slots and may be anywhere, so five steps down bring it to its
    // low end, where nothing is armed. From there it runs 1, 2, 2 through the clicks on 423, then
    // 3 on 429, and 422 pulls it back to 1.
    for (int i = 0; i < 5; i++) down(433);
    EXPECT_EQ(stg.gun_armed + stg.roc_armed + stg.mis_armed + stg.bom_armed, 0);
    up(423);
    up(423);
    up(423);  // held at its last position
    EXPECT_EQ(stg.roc_armed, 1);
    EXPECT_EQ(stg.gun_armed + stg.mis_armed + stg.bom_armed, 0);
    // another selector slot starts from the same position
    idle(429);
    EXPECT_EQ(stg.roc_armed, 1);
    up(429);
    EXPECT_EQ(stg.mis_armed, 1);
    EXPECT_EQ(stg.roc_armed, 0);
    idle(422);  // 3 is past 422's positions: pulled back to 1, all armed
    EXPECT_EQ(stg.gun_armed + stg.roc_armed + stg.mis_armed + stg.bom_armed, 4);
}

TEST_F(LegacySwitches, GearHandleLightsAndParkingBrake)
{
    // fixed gear: no region, nothing drawn, no sound
    veh[0].gear_retract = 0;
    flt[0].gear_handle = 0;
    EXPECT_TRUE(frame(20, 0, 0, 0, 1).empty());
    EXPECT_EQ(flt[0].gear_handle, 0);
    EXPECT_TRUE(panel_calls.named("SOUND_play_buffer").empty());

    veh[0].gear_retract = 1;
    // The click lands 60 pixels above the slot origin and still moves the handle, so this region
    // reaches well beyond the 12 pixels of a plain switch.
    EXPECT_EQ(frame(21, 0, 0, 60, 1).size(), 1u);
    EXPECT_EQ(flt[0].gear_handle, 1);
    const auto sounds = panel_calls.named("SOUND_play_buffer");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].args, (std::vector<float>{39, 1, 1}));
    idle(21);
    // The call log has not been cleared since the click, so a count still at 1 means the idle
    // frame added no sound: it belongs to the change, not to the handle being down.
    EXPECT_EQ(panel_calls.named("SOUND_play_buffer").size(), 1u);

    // lights: dark without power, then by the leg's travel
    stg.battery = 1;
    // The handle is down and the leg fully out at this point, so low bus voltage is the only thing
    // keeping the light dark.
    flt[0].ENGN_bat_volt[0] = 0.1f;
    veh[0].gear_deploy[68] = 1.0f;
    EXPECT_TRUE(idle(22, 68).empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // Row 357 is the piece for a leg that is down and row 364 the one for a leg in travel. The
    // switch between them falls from 0.99 to 0.995 of travel. The last row holds the mouse on the
    // light, which shows the down piece even with the leg up.
    struct {
        int handle;
        float deploy;
        int held;
        float t;  // the piece's centre row, -1 dark
    } lights[] = {
        {1, 0.995f, 0, 357},
        {1, 0.99f, 0, 364},
        {0, 0.5f, 0, 364},
        {0, 0.0f, 0, -1},
        {0, 0.0f, 1, 357},
    };
    for (const auto& l : lights) {
        flt[0].gear_handle = l.handle;
        veh[0].gear_deploy[68] = l.deploy;
        mnw.now_dragging = l.held;
        const auto b = frame(22, 68, 0, 0, 0);
        mnw.now_dragging = 0;
        if (l.t < 0) {
            EXPECT_TRUE(b.empty()) << l.deploy;
            continue;
        }
        ASSERT_EQ(b.size(), 1u) << l.deploy;
        EXPECT_NEAR((b[0].t0 + b[0].t1) * 0.5f, l.t, 1e-2f) << l.deploy;
    }

    // A brake at 0.05 still counts as off, so the click sets it to a full 1.0 instead of releasing
    // it.
    flt[0].parkbrake = 0.05f;
    EXPECT_EQ(frame(19, 0, 20, 0, 1).size(), 1u);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    EXPECT_TRUE(frame(19, 0, 20, 0, 1).empty());
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    // The slot also draws for brake applied through l_brake_add while parkbrake is 0. The field is
    // reset below because TearDown does not restore flt.
    flt[0].l_brake_add = 0.6f;
    EXPECT_EQ(idle(19).size(), 1u);
    flt[0].l_brake_add = 0.0f;
}

TEST_F(LegacySwitches, IgnitionKeysAndTheirStarter)
{
    stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    // a jet's key has off and on only
    veh[0].engn_type[0] = 2;
    flt[0].CONT_ignition[0] = 0;
    // One step takes the jet key from 0 straight to 3, skipping 1 and 2. Key positions are 15
    // columns apart from column 8, so position 3 is centred on 53.
    const auto b = up(34, 0);
    EXPECT_EQ(flt[0].CONT_ignition[0], 3);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR((b[0].s0 + b[0].s1) * 0.5f, 8.0f + 15.0f * 3.0f, 1e-2f);
    down(34, 0);
    EXPECT_EQ(flt[0].CONT_ignition[0], 0);
    // a piston's key steps through every position
    veh[0].engn_type[1] = 0;
    for (int want : {1, 2, 3, 3}) {
        up(35, 1);
        EXPECT_EQ(flt[0].CONT_ignition[1], want);
    }
    // the starter: held past the repeat delay, with power
    struct {
        int delay;
        float volt;
        bool cranks;
    } starts[] = {{0, 1.0f, false}, {1, 0.0f, false}, {1, 1.0f, true}};
    for (const auto& s : starts) {
        // Cleared on each pass so that an earlier crank cannot count. Cranking pushes start_time
        // beyond the clock and draws position 4, centred on 68, while the stored ignition stays at
        // 3.
        stg.start_time[1] = 0.0f;
        flt[0].ENGN_bat_volt[0] = s.volt;
        mnw.now_dragging = 1;
        mnw.delay_dragging = s.delay;
        const auto k = frame(35, 1, 5, 5, 0);
        EXPECT_EQ(stg.start_time[1] > mnw.totl_time, s.cranks) << s.delay << " " << s.volt;
        EXPECT_EQ(flt[0].CONT_ignition[1], 3);  // no step while held
        ASSERT_EQ(k.size(), 1u);
        EXPECT_NEAR((k[0].s0 + k[0].s1) * 0.5f, 8.0f + 15.0f * (s.cranks ? 4.0f : 3.0f), 1e-2f);
    }
}

TEST_F(LegacySwitches, ButtonsResetTrimsAndRunTimedTests)
{
    flt[0].rudd_trim = 0.3f;
    EXPECT_EQ(frame(17, 0, 0, 0, 1).size(), 1u);
    EXPECT_EQ(flt[0].rudd_trim, 0.0f);
    EXPECT_TRUE(frame(17, 0, 0, 0, 0).empty());  // lit in the click frame only

    mnw.now_dragging = 1;
    frame(413, 3, 0, 0, 0);
    // The time-out is the clock plus a short hold: 100 from SetUp plus 0.1 here, and plus 0.2 for
    // the two tests below. Holding the mouse renews it for 413 and 455, while 417 needs a click.
    EXPECT_FLOAT_EQ(stg.amm_is_volt_timeout[3], 100.1f);
    frame(455, 0, 15, 10, 0);
    EXPECT_FLOAT_EQ(nav.auto_test_timeout, 100.2f);
    mnw.now_dragging = 0;
    frame(417, 0, 15, 10, 1);
    EXPECT_FLOAT_EQ(stg.press_test_timeout, 100.2f);

    flt[0].jato_left = 0.01f;
    stg.jato_on = 1;
    frame(14, 0, 0, 0, 1);
    EXPECT_EQ(stg.jato_on, 0);

    veh[0].jett_is_water = 0;
    // The load is untouched by drawing alone. A single click empties all 50 at once, and the piece
    // appears in that same frame.
    flt[0].m_jettison = 50.0f;
    EXPECT_TRUE(idle(11).empty());
    EXPECT_EQ(frame(11, 0, 0, 0, 1).size(), 1u);
    EXPECT_EQ(flt[0].m_jettison, 0.0f);
}

}  // namespace
