// The legacy panel loop: which slots it draws, where, with which engine, gear
// leg or display, and the small instruments it draws itself.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "panel/legacy/legacy.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_test_support.h"
#include "tests/support/text_table.h"

namespace {

class LegacyLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        veh[0].old_cus_layers = 1;
        panel_input_pass = 1;
        mnw.totl_time = 100.0f;
    }
    void TearDown() override
    {
        panel_input_pass = 1;
        // no slot left out by one case's budget stays out for the next
        for (int n = 0; n < VEH_INS; n++) veh[0].ins_type[n] = -1;
        OLD_panel_budget();
    }
};

// The first argument of each recorded call of `name`.
std::vector<int> firsts(const std::string& name, size_t arg = 0)
{
    std::vector<int> out;
    for (const pc_call& c : panel_calls.named(name)) out.push_back((int)c.args.at(arg));
    return out;
}

// Captured lines as (x1, y1, x2, y2).
std::vector<std::array<float, 4>> lines_of(const std::vector<fb_prim>& prims)
{
    std::vector<std::array<float, 4>> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::LINE) out.push_back({p.v[0].x, p.v[0].y, p.v[1].x, p.v[1].y});
    return out;
}

}  // namespace

TEST_F(LegacyLoop, SlotsAreWalkedInOrderInTheirOwnFrame)
{
    mnw.win_x = 40.0f;
    mnw.win_y = 20.0f;
    mnw.look_up = 30.0f;
    pt_slot(0, 1, 10.25f, 100.0f, 1.5f);
    pt_slot(2, 2, 0.0f, 0.0f);
    pt_slot(199, 3, 5.0f, 5.0f);
    pt_slot(200, 4, 5.0f, 5.0f);  // beyond the legacy slots
    pt_slot(250, 5, 5.0f, 5.0f);
    OLD_ins_loop();
    const auto calls = panel_calls.named("OLD_update_dashbool");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].slot, 0);
    EXPECT_EQ(calls[0].type, 1);
    EXPECT_EQ(calls[0].win_x, 50.25f);  // not snapped to whole pixels
    EXPECT_EQ(calls[0].win_y, 90.0f);   // 70 above the panel origin
    EXPECT_EQ(calls[0].size, 1.5f);
    EXPECT_EQ(calls[1].slot, 2);
    EXPECT_EQ(calls[2].slot, 199);
    EXPECT_EQ(mnw.win_x, 40.0f);
    EXPECT_EQ(mnw.win_y, 20.0f);
    EXPECT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ins_index, 199);
    EXPECT_EQ(ins_type, 3);
}

TEST_F(LegacyLoop, EmptyUnknownAndMisplacedSlotsLeaveNoTrace)
{
    for (int code : {157, 310, 391, 434, 485, -5}) pt_slot(0, code, 0, 0);
    pt_slot(1, 1, 0, 0);
    pt_slot(2, -1, 0, 0);
    pt_slot(3, 1, std::nanf(""), 0);
    pt_slot(4, 1, 0, 1.0e9f);
    pt_slot(5, 1, 0, 0, std::numeric_limits<float>::infinity());
    pt_slot(6, 1, -2.0e4f, 0);  // far past any panel, yet a whole pixel number
    for (int code : {157, 310, 391, 434, 485, -5}) {
        panel_calls = panel_calls_struct{};
        veh[0].ins_type[0] = code;
        const auto prims = fb_capture([] { OLD_ins_loop(); });
        EXPECT_TRUE(prims.empty()) << code;
        ASSERT_EQ(panel_calls.calls.size(), 1u) << code;
        EXPECT_EQ(panel_calls.calls[0].slot, 1) << code;
        EXPECT_EQ(ins_index, 1);
    }
}

TEST_F(LegacyLoop, CountersHandSuccessiveSlotsTheirEnginesGearAndDisplays)
{
    veh[0].num_engines = 2;
    struct {
        const char* what;
        std::vector<int> codes;
        const char* routine;
        size_t arg;
        std::vector<int> want;
    } cases[] = {
        {"FADEC switches", {9, 9, 9}, "OLD_update_dashbool", 1, {0, 1, 0}},
        {"generators and inverters count apart", {31, 31, 32}, "OLD_update_dashbool", 1, {0, 1, 0}},
        {"ignition and starter share", {34, 35, 36, 34}, "OLD_update_dashbool", 1, {0, 1, 1}},
        {"gear lights", {22, 23, 22, 23, 22, 23, 22}, "OLD_update_dashbool", 1, {67, 68, 69, 70, 71, 72, 67}},
        {"throttles", {47, 48, 47}, "OLD_update_econs", 0, {0, 1, 0}},
        {"lever families count apart", {47, 49, 55, 56}, "OLD_update_econs", 0, {0, 0, 0, 0}},
        {"display alternator", {191, 191, 191, 435}, "OLD_update_HITS", 0, {0, 1, 0, 0}},
        {"small engine gauges", {324, 324, 325}, "OLD_update_mini_eng", 0, {0, 1, 0}},
        {"annunciators", {360, 360, 361, 355, 368}, "OLD_update_annunciator", 0, {0, 1, 0, 0, -1}},
        {"fixed-engine gauges", {322, 323}, "OLD_update_eng_asi", 3, {0, 0}},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        veh[0].num_engines = 2;
        for (size_t i = 0; i < c.codes.size(); i++) pt_slot((int)i, c.codes[i], 0, 0);
        OLD_ins_loop();
        EXPECT_EQ(firsts(c.routine, c.arg), c.want) << c.what;
        // every pass starts its counters afresh
        panel_calls = panel_calls_struct{};
        OLD_ins_loop();
        EXPECT_EQ(firsts(c.routine, c.arg), c.want) << c.what << ", second pass";
    }

    // the starter between them took engine 0: held over it, only that
    // engine's starter runs
    pt_fresh_panel();
    veh[0].num_engines = 2;
    for (int e = 0; e < 2; e++) stg.start_time[e] = 0.0f;
    pt_slot(0, 34, 0, 0);
    pt_slot(1, 35, 0, 0);
    pt_slot(2, 36, 200, 200);
    mnw.mx = 210.0f;  // the edge of the 20 x 20 area counts
    mnw.my = 195.0f;
    mnw.now_dragging = 1;
    mnw.totl_time = 100.0f;
    OLD_ins_loop();
    EXPECT_FLOAT_EQ(stg.start_time[0], 100.0f + 2.0f * mnw.prd_FM);
    EXPECT_EQ(stg.start_time[1], 0.0f);
    EXPECT_EQ(mnw.cursor_type, 10);
}

TEST_F(LegacyLoop, EngineGaugesSearchForASuitableEngine)
{
    // a jet: no engine suits the propeller gauges, which then show engine 0
    veh[0].num_engines = 1;
    veh[0].engn_type[0] = 4;
    pt_slot(0, 294, 0, 0);
    pt_slot(1, 294, 0, 0);
    OLD_ins_loop();
    EXPECT_EQ(firsts("OLD_update_eng_asi", 3), (std::vector<int>{0, 0}));

    // two piston engines: successive gauges of one family show both
    pt_fresh_panel();
    veh[0].num_engines = 2;
    pt_slot(0, 294, 0, 0);
    pt_slot(1, 301, 0, 0);
    pt_slot(2, 295, 0, 0);
    pt_slot(3, 404, 0, 0);
    OLD_ins_loop();
    EXPECT_EQ(firsts("OLD_update_eng_asi", 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(firsts("OLD_update_eng_asi", 0), (std::vector<int>{294, 301, 295}));
    EXPECT_EQ(firsts("OLD_update_mini_eng"), (std::vector<int>{0}));
}

TEST_F(LegacyLoop, WithoutEnginesEveryCounterStaysOnEngineZero)
{
    veh[0].num_engines = 0;
    for (int i = 0; i < 12; i++) pt_slot(i, 9, 0, 0);
    OLD_ins_loop();
    EXPECT_EQ(firsts("OLD_update_dashbool", 1), std::vector<int>(12, 0));
}

TEST_F(LegacyLoop, RoutinesGetTheArgumentsOfTheirCode)
{
    mnw.prd_FM = 0.05f;
    mnw.delay_dragging = 1;
    struct {
        int code;
        const char* routine;
        std::vector<float> args;
    } cases[] = {
        {1, "OLD_update_dashbool", {-1, 0}},
        {55, "OLD_update_econs", {0, 49}},
        {458, "OLD_update_econs", {0, 76}},
        {66, "OLD_update_trims", {-1, 1}},
        {380, "OLD_update_rocket", {0, -1, 0.1f}},
        {476, "OLD_update_but_knots_mach", {0}},
        {482, "OLD_update_VOR_GS", {0}},
        {483, "OLD_update_VOR_GS", {1}},
        {216, "OLD_update_navcomadf", {0, 1, 0, 0, 1}},
        {229, "OLD_update_navcomadf", {3, 0, 0, 1, 0}},
        {474, "OLD_update_navcomadf", {0, 1, 1, 1, 1}},
        {232, "OLD_update_GPS", {0}},
        {475, "OLD_update_xpndr", {0}},
        {347, "OLD_update_fuel", {0}},
        {205, "OLD_update_ECAM_display", {}},
        {330, "OLD_plot_clear_tape", {0, 1, -13, 9, 0, 57, -999, 1.5f, 0.5f, 1, 20, 2, 0, 110}},
    };
    flt[0].g_nrml = 1.5f;
    for (const auto& c : cases) {
        panel_calls = panel_calls_struct{};
        pt_slot(0, c.code, 0, 0);
        OLD_ins_loop();
        ASSERT_EQ(panel_calls.calls.size(), 1u) << c.code;
        EXPECT_EQ(panel_calls.calls[0].name, c.routine) << c.code;
        ASSERT_EQ(panel_calls.calls[0].args.size(), c.args.size()) << c.code;
        for (size_t i = 0; i < c.args.size(); i++)
            EXPECT_FLOAT_EQ(panel_calls.calls[0].args[i], c.args[i]) << c.code << " " << i;
    }
}

// ---------------------------------------------------------------------------
// The loop's own instruments
// ---------------------------------------------------------------------------

namespace {

// The angle (degrees clockwise from up, within -180 ... 180) of the captured
// needle whose texel columns start at s1.
float needle_angle(const std::vector<fb_prim>& prims, float s1)
{
    float tip_x = 0, tip_y = 0, tail_x = 0, tail_y = 0;
    int nt = 0, nl = 0;
    float t_top = -1e9f;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v)
            if (std::fabs(v.s * 512.0f - s1) < 1e-2f) t_top = std::max(t_top, v.t);
    // each corner once (a quad may come back as two triangles)
    std::vector<std::pair<float, float>> seen;
    for (const fb_prim& p : prims) {
        bool ours = false;
        for (const fb_vertex& v : p.v) ours = ours || std::fabs(v.s * 512.0f - s1) < 1e-2f;
        if (!ours) continue;
        for (const fb_vertex& v : p.v) {
            bool dup = false;
            for (const auto& c : seen) dup = dup || (c.first == v.s && c.second == v.t);
            if (dup) continue;
            seen.push_back({v.s, v.t});
            if (std::fabs(v.t - t_top) < 1e-6f) {
                tip_x += v.x;
                tip_y += v.y;
                nt++;
            } else {
                tail_x += v.x;
                tail_y += v.y;
                nl++;
            }
        }
    }
    if (!nt || !nl) return NAN;
    return (float)(std::atan2(tip_x / nt - tail_x / nl, tip_y / nt - tail_y / nl) * 180.0 / M_PI);
}

float wrap180(float a) { return a - 360.0f * std::round(a / 360.0f); }

}  // namespace

TEST_F(LegacyLoop, NeedlesOfTheTurnGMeterAndSuctionGauges)
{
    flt[0].TR_roll_ind_deg = 10.0f;
    flt[0].TR_hdng_ind_deg = 20.0f;
    flt[0].g_nrml = 1.0f;
    flt[0].vacuum = 0.8f;
    struct {
        int code;
        float s1, angle;
    } cases[] = {{101, 193, 100.0f}, {102, 193, 20.0f}, {329, 371, -73.0f}, {338, 359, 0.0f}};
    for (const auto& c : cases) {
        pt_slot(0, c.code, 300, 300);
        const auto prims = fb_capture([] { OLD_ins_loop(); });
        EXPECT_NEAR(wrap180(needle_angle(prims, c.s1) - c.angle), 0.0f, 0.05f) << c.code;
    }
}

TEST_F(LegacyLoop, ClocksShowLocalTimeAndTheDate)
{
    mnw.locl_time = 49530.0f;  // 13:45:30
    mnw.locl_date_jan1 = 45;   // 15 February
    pt_slot(0, 342, 300, 300);
    const auto prims = fb_capture([] { OLD_ins_loop(); });
    EXPECT_NEAR(wrap180(needle_angle(prims, 319) - 412.75f), 0.0f, 0.05f);
    EXPECT_NEAR(wrap180(needle_angle(prims, 328) - 273.0f), 0.0f, 0.05f);
    EXPECT_NEAR(wrap180(needle_angle(prims, 337) - 180.0f), 0.0f, 0.05f);

    // digits in charset 114, read by row: month and day above, hours and
    // minutes below
    std::vector<ot_glyph> top, bottom;
    for (const ot_glyph& g : ot_glyphs(prims, 114)) {
        if (g.c == '?') continue;
        (g.y0 > 300.0f ? top : bottom).push_back(g);
    }
    EXPECT_EQ(ot_reading(top), "0215");
    EXPECT_EQ(ot_reading(bottom), "1345");
}

TEST_F(LegacyLoop, TheAirspeedTrendShowsFourPixelsPerKnotPerSecond)
{
    mnw.prd_FM = 0.05f;
    struct {
        float accel, size, want;
    } cases[] = {{10.0f, 1.0f, 40.0f}, {10.0f, 2.0f, 80.0f}, {20.0f, 1.0f, 62.0f}, {-20.0f, 1.0f, -62.0f}};
    for (const auto& c : cases) {
        pt_fresh_panel();
        mnw.prd_FM = 0.05f;
        pt_slot(0, 445, 300, 300, c.size);
        pt_slot(1, 445, 400, 300, c.size);
        flt[0].v_ind_kts = 100.0f;
        fb_capture([] { OLD_ins_loop(); });
        flt[0].v_ind_kts = 100.0f + c.accel * mnw.prd_FM;
        const auto lines = lines_of(fb_capture([] { OLD_ins_loop(); }));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_NEAR(lines[0][3] - lines[0][1], c.want, 1e-3f) << c.accel << " " << c.size;
        EXPECT_NEAR(lines[1][2] - lines[1][0], 8.0f, 1e-3f);  // the cross-bar is not scaled
        EXPECT_NEAR(lines[2][3] - lines[2][1], 0.0f, 1e-3f);  // the second slot saw no change
        // a later render of the frame draws the same trend and keeps the speed
        panel_input_pass = 0;
        const auto again = lines_of(fb_capture([] { OLD_ins_loop(); }));
        panel_input_pass = 1;
        ASSERT_EQ(again.size(), 4u);
        EXPECT_NEAR(again[0][3] - again[0][1], c.want, 1e-3f);
        EXPECT_EQ(old_v_ind, flt[0].v_ind_kts);
    }
}

TEST_F(LegacyLoop, LaterRendersOfAFrameTakeNoClicks)
{
    pt_slot(0, 36, 100, 100);
    pt_slot(1, 377, 200, 100);
    pt_slot(2, 379, 300, 100);
    for (int pass : {0, 1}) {
        panel_input_pass = pass;
        stg.start_time[0] = 0.0f;
        nav.marker_audio_working = nav.gear_audio_working = 1;
        mnw.mouse_clicked = mnw.now_dragging = 1;
        for (float x : {100.0f, 200.0f, 300.0f}) {
            mnw.mx = x;
            mnw.my = 100.0f;
            OLD_ins_loop();
        }
        EXPECT_EQ(stg.start_time[0] != 0.0f, pass == 1);
        EXPECT_EQ(nav.marker_audio_working, pass ? 0 : 1);
        EXPECT_EQ(nav.gear_audio_working, pass ? 0 : 1);
    }
    // with a menu pulled down nothing is pressed, but the outlines still show
    panel_input_pass = 1;
    mnw.menu_up = 2;
    msc.show_hotspots = 1;
    nav.marker_audio_working = 1;
    mnw.mx = 200.0f;
    const auto prims = fb_capture([] { OLD_ins_loop(); });
    EXPECT_EQ(nav.marker_audio_working, 1);
    EXPECT_EQ(lines_of(prims).size(), 12u);
}

TEST_F(LegacyLoop, LampsBallCompassAndMeterGoToTheirPieces)
{
    flt[0].slip_ind_deg = 3.0f;
    nav.OM_lit = 1;
    nav.MM_lit = 0;
    nav.IM_lit = 1;
    pt_slot(0, 104, 0, 0, 2.0f);
    pt_slot(1, 213, 0, 0, 2.0f);
    pt_slot(2, 339, 0, 0);
    flt[0].stall_warning = 1;
    OLD_ins_loop();
    const auto h = panel_calls.named("OLD_plot_INS_handle");
    ASSERT_EQ(h.size(), 3u);  // the stall lamp stays dark without power
    EXPECT_EQ(h[0].args, (std::vector<float>{-6, 0, 0}));
    EXPECT_EQ(h[1].args, (std::vector<float>{-22, 0, 0}));
    EXPECT_EQ(h[2].args, (std::vector<float>{22, 0, 2}));

    panel_calls = panel_calls_struct{};
    stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    veh[0].ins_type[0] = veh[0].ins_type[1] = -1;
    OLD_ins_loop();
    EXPECT_EQ(panel_calls.named("OLD_plot_INS_handle").size(), 1u);
    stg.battery = 0;

    // the compass card under its glass
    pt_fresh_panel();
    flt[0].com_ind_mag = 90.0f;
    pt_slot(0, 107, 300, 300);
    const auto boxes = fb_boxes(fb_capture([] { OLD_ins_loop(); }));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].s0, 108.0f, 1e-2f);
    EXPECT_NEAR(boxes[0].x0, 300.0f - 21.0f + 0.5f, 1e-3f);
    EXPECT_NEAR(boxes[1].s0, 176.0f, 1e-2f);
    EXPECT_NEAR(boxes[1].x1 - boxes[1].x0, 42.0f, 1e-3f);
    EXPECT_NEAR(boxes[1].y0, 300.0f + 1.0f, 1e-3f);

    // the hour meter: flight hours on four drums, from a start of the path
    pt_fresh_panel();
    std::strcpy(veh[0].path, "abc");
    mnw.totl_time = 3600.0f;
    pt_slot(0, 354, 0, 0);
    OLD_ins_loop();
    const auto g = panel_calls.named("OLD_plot_solid_tape_group");
    ASSERT_EQ(g.size(), 1u);
    EXPECT_FLOAT_EQ(g[0].args[2], 10.0f + 1000.0f * randrat[3]);
    EXPECT_EQ(g[0].args[3], 4.0f);
}

TEST_F(LegacyLoop, TheTailNumberInTheInterfaceFont)
{
    std::memcpy(veh[0].tailnum, "N12345678901234567890123456789012345678X", 40);  // no end
    pt_slot(0, 0, 300, 300);
    const auto boxes = fb_boxes(fb_capture([] { OLD_ins_loop(); }));
    ASSERT_EQ(boxes.size(), 40u);
    EXPECT_EQ(boxes[0].x0, 284.0f);
    EXPECT_EQ(boxes[0].y0, 294.0f);
}

// A panel whose heavy displays together would pass a frame's time (two
// hundred synthetic views, two hundred maps at four times their size)
// keeps, at the aircraft's load, the slots whose summed cost fits the
// frame's budget; the loop draws those only, one message names the file,
// the first slot left out and how many; a panel of every family at its own
// size leaves nothing out and says nothing, and neither does a panel of the
// current kind.
TEST_F(LegacyLoop, AHeavyPanelKeepsTheSlotsThatFitAFrame)
{
    const text_table_scope english("english");
    ASSERT_TRUE(english.loaded());
    C_to_C("Aircraft:Heavy:Heavy.acf", veh[0].path);
    const struct {
        int code;
        float scale;
        const char* routine;
    } heavy[] = {{191, 1.0f, "OLD_update_HITS"}, {185, 4.0f, "OLD_update_EFIS_map"}, {435, 2.0f, "OLD_update_HITS"}};
    for (const auto& h : heavy) {
        for (int n = 0; n < 200; n++) pt_slot(n, h.code, 10.0f + (float)(n % 20), 10.0f, h.scale);
        pt_slot(199, 0, 50.0f, 50.0f);  // a tail number, the last slot: light, so drawn
        testing::internal::CaptureStderr();
        OLD_panel_budget();
        const std::string said = testing::internal::GetCapturedStderr();
        panel_calls = panel_calls_struct{};
        OLD_ins_loop();
        const auto drawn = panel_calls.named(h.routine);
        const int kept = (int)drawn.size();
        ASSERT_GE(kept, 1) << h.code;
        ASSERT_LT(kept, 199) << h.code;
        for (int k = 0; k < kept; k++) EXPECT_EQ(drawn[k].slot, k) << h.code << ": the slots kept are the first";
        EXPECT_LE((float)kept * OLD_slot_cost_ms(h.code, h.scale), OLD_frame_budget_ms()) << h.code;
        EXPECT_GT((float)(kept + 1) * OLD_slot_cost_ms(h.code, h.scale), OLD_frame_budget_ms())
            << h.code << ": a slot that fits was left out";
        const size_t at = said.find("would take too long to draw");
        ASSERT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find("would take too long to draw", at + 1), std::string::npos) << "one message: " << said;
        EXPECT_NE(said.find("Heavy.acf"), std::string::npos) << said;
        EXPECT_NE(said.find(std::to_string(199 - kept) + " of them are left off, the first in slot " +
                            std::to_string(kept) + "."),
                  std::string::npos)
            << said;
    }

    // every family once at its own size, and then the same panel of the
    // current kind with the heavy slots again
    for (int n = 0; n < 200; n++) veh[0].ins_type[n] = -1;
    const int families[] = {0, 9, 47, 74, 90, 94, 109, 131, 166, 185, 188, 189, 190, 191, 192, 193,
                            215, 232, 235, 242, 294, 330, 342, 374, 435, 477};
    int n = 0;
    for (int code : families) {
        pt_slot(n, code, 20.0f * (float)n, 100.0f);
        n++;
    }
    testing::internal::CaptureStderr();
    OLD_panel_budget();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("would take too long"), std::string::npos);
    panel_calls = panel_calls_struct{};
    OLD_ins_loop();
    EXPECT_EQ(panel_calls.named("OLD_update_HITS").size(), 2u);
    for (int k = 0; k < 200; k++) pt_slot(k, 191, 10.0f, 10.0f);
    veh[0].old_cus_layers = 0;
    testing::internal::CaptureStderr();
    OLD_panel_budget();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("would take too long"), std::string::npos);
    veh[0].old_cus_layers = 1;
    panel_calls = panel_calls_struct{};
    OLD_ins_loop();
    EXPECT_EQ(panel_calls.named("OLD_update_HITS").size(), 200u) << "a load of the current kind left slots out";
}
