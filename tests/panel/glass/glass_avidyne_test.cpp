// The primary flight display: power, keys and knobs with their limits and
// time-outs, brightness, source boxes and read-outs, the attitude and
// navigation sections; the multifunction display's map.
#include <gtest/gtest.h>

#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"

namespace {

// The tests put navigation, weather and flight values into the simulator's globals, run a frame of
// the display at a known centre and read back either the changed state or the quads and texts that
// were drawn. Keys and knobs are handled in that same draw call, so a click is a whole frame with
// the mouse in place. SetUp zeroes nav and atm after the panel is made, so a test starts from
// known sources, time and range; TearDown puts the mouse away for the next test. Mfd borrows this
// fixture and swaps in the other display's slot.
class Pfd : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&atm), 0, sizeof atm);
        env.mag_var = 0.0f;
        net.getting_avidyne = 0;
        // Source codes: 1 is GPS-1, 2 NAV-1, 3 the other GPS, 4 NAV-2 and 0 off.
        nav.avi_src[0] = 1;
        nav.avi_map_range_sel = 2;
        nav.mode_hdng = nav.mode_alt_ = 9;
        mnw.totl_time = 100.0f;
        panel_input_pass = 1;
        // layer 2: 32 frames of 16; layer 3 314 wide (u 1); layer 4 the
        // text strip, 6 texels a cell, 6 rows of 5
        gt_slot(611, 32, 3, 314.0f);
        // 53 cells of 6 texels, the cell width texts() assumes unless told otherwise.
        ren.tex_dx_vis[pt_tex(0, 4)] = 318.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        ins_size = 1.0f;
    }
    static std::vector<fb_prim> frame()
    {
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        return fb_capture([] { update_avidyne_PFD(); });
    }
    static std::vector<pt_quad> quads() { return pt_quads(frame()); }
    static std::vector<gt_text> texts(float cw = 6.0f) { return gt_texts(quads(), cw, 5.0f); }
    // A click at (x, y) about the display's centre, one frame.
    static void click(float x, float y)
    {
        // The button is down for one frame, then the mouse parks far outside so later frames hit
        // no key.
        mnw.mx = GT_OX + x;
        mnw.my = GT_OY + y;
        mnw.mouse_clicked = 1;
        frame();
        mnw.mouse_clicked = 0;
        mnw.mx = mnw.my = -1000.0f;
    }
    // Keys stand 26 units apart going down from -17, so key 3 is at -95.
    static void left_key(int i) { click(-180.0f, -17.0f - 26.0f * (float)i); }
    static void right_key(int i) { click(180.0f, -17.0f - 26.0f * (float)i); }
    // the knobs' upper-right halves turn up, lower-left down
    static void right_knob(int dir) { click(140.0f + 5.0f * (float)dir, -142.0f + 5.0f * (float)dir); }
    static void left_knob(int dir) { click(-140.0f + 5.0f * (float)dir, -142.0f + 5.0f * (float)dir); }
    static std::vector<pt_quad> symbols(int f) { return gt_layer(quads(), 2, f); }
};

TEST_F(Pfd, UnpoweredIsDarkAndKeepsItsState)
{
    stg.battery = 0;
    EXPECT_TRUE(frame().empty());
    left_key(0);
    EXPECT_EQ(nav.avi_src[0], 1);
    EXPECT_EQ(nav.avi_lft_hil, 0);
    stg.battery = 1;
    stg.avionics = 0;
    left_key(0);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(nav.avi_src[0], 1);
    stg.avionics = 1;
    // A 6 in this failure entry darkens the display as lost power does; once it is cleared the
    // next frame draws again.
    flt[0].fail_stat[44] = 6;
    EXPECT_TRUE(frame().empty());
    flt[0].fail_stat[44] = 0;
    EXPECT_FALSE(frame().empty());
}

TEST_F(Pfd, LeftKeysCycleSourcesAndViews)
{
    // the course source is the navigation source the autopilot and the
    // needles read: NAV-1 is NAV 1 (0), NAV-2 NAV 2 (1), either GPS the GPS (2)
    std::vector<int> seen, flown;
    // Starts at a value the first click must change, 1 to 0, so a missing write would show.
    nav.HSIsel = 1;
    for (int i = 0; i < 5; i++) {
        left_key(0);
        seen.push_back(nav.avi_src[0]);
        flown.push_back(nav.HSIsel);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2})) << "never off";
    EXPECT_EQ(flown, (std::vector<int>{0, 2, 1, 2, 0})) << "the autopilot's source";
    seen.clear();
    for (int i = 0; i < 6; i++) {
        left_key(1);
        seen.push_back(nav.avi_src[1]);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0, 1})) << "through off";
    EXPECT_EQ(nav.HSIsel, 0) << "the bearing source steered the autopilot";
    left_key(2);
    EXPECT_EQ(nav.avi_src[2], 1);
    // A code outside 0 to 4 goes to off on the next press, not on to 10.
    nav.avi_src[2] = 9;  // from a peer
    left_key(2);
    EXPECT_EQ(nav.avi_src[2], 0);
    seen.clear();
    for (int i = 0; i < 5; i++) {
        left_key(3);
        seen.push_back(nav.avi_hsi_mode);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(nav.avi_lft_hil, 3);
}

TEST_F(Pfd, RangeKnobForTenSecondsAfterTheViewKey)
{
    // This key hands the left knob to the map range for 10 s. The six clicks below span 54 s, so
    // they reach the range only because each one restarts that time.
    left_key(3);
    std::vector<float> nm;
    for (int i = 0; i < 6; i++) {
        mnw.totl_time += 9.0f;  // each click restarts the 10 s
        left_knob(+1);
        nm.push_back(glass_pfd_range_nm(nav.avi_map_range_sel));
    }
    // Selection 2 steps up to 6, the last, where the extra clicks leave 200; seven clicks down
    // then reach 0 and stay there.
    EXPECT_EQ(nm, (std::vector<float>{20, 50, 100, 200, 200, 200}));
    for (int i = 0; i < 7; i++) left_knob(-1);
    EXPECT_EQ(nav.avi_map_range_sel, 0);
    // held, it does nothing
    mnw.delay_dragging = 1;
    mnw.mx = GT_OX - 135.0f;
    mnw.my = GT_OY - 137.0f;
    frame();
    mnw.delay_dragging = 0;
    EXPECT_EQ(nav.avi_map_range_sel, 0);
    EXPECT_EQ(nav.avi_lft_hil, 3);
    mnw.totl_time += 10.5f;
    frame();
    EXPECT_EQ(nav.avi_lft_hil, 0) << "back to the course knob";
    // Source 1 keeps its course in entry 4, so the knob turns that one.
    const float obs = nav.OBS_mag[4];
    left_knob(+1);
    EXPECT_FLOAT_EQ(nav.OBS_mag[4], glass_wrap360(obs + 1.0f)) << "the GPS course of the primary source";
    EXPECT_EQ(nav.avi_map_range_sel, 0);
    // The selections run from 0 to 6; one outside gives 1.
    for (int sel : {-1, 7}) EXPECT_EQ(glass_pfd_range_nm(sel), 1.0f);
}

TEST_F(Pfd, HighlightsTimeOutUnlessFromTheNetwork)
{
    right_key(2);
    EXPECT_EQ(nav.avi_rgt_hil, 2);
    mnw.totl_time += 9.9f;
    frame();
    EXPECT_EQ(nav.avi_rgt_hil, 2);
    // While this is set the highlight does not time out. The key press is 109.9 s old when the
    // flag clears, so the next frame drops it.
    net.getting_avidyne = 1;
    mnw.totl_time += 100.0f;
    frame();
    EXPECT_EQ(nav.avi_rgt_hil, 2);
    net.getting_avidyne = 0;
    frame();
    EXPECT_EQ(nav.avi_rgt_hil, 0);
}

TEST_F(Pfd, RightKnobValuesAndLimits)
{
    // Heading wraps but keeps 360 itself: 359 + 1 reads 360, while 359.5 + 1 reads 0.5. The other
    // values stop at their limits: 99850 + 100 is held to 99900, 9850 + 100 to 9900 and 34.995 +
    // 0.01 to 35.
    struct Case {
        int key;
        float* value;
        float from;
        int dir;
        float want;
    } cases[] = {
        {0, &nav.hdg_hold_mag, 359.5f, +1, 0.5f},
        {0, &nav.hdg_hold_mag, 359.0f, +1, 360.0f},
        {0, &nav.hdg_hold_mag, 0.5f, -1, 359.5f},
        {1, &nav.alt_hold_ft_dial, 99850.0f, +1, 99900.0f},
        {1, &nav.alt_hold_ft_dial, 50.0f, -1, 0.0f},
        {1, &nav.alt_hold_ft_dial, 5000.0f, +1, 5100.0f},
        {2, &nav.vvi_hold_fpm, 9850.0f, +1, 9900.0f},
        {2, &nav.vvi_hold_fpm, -9900.0f, -1, -9900.0f},
        {2, &nav.vvi_hold_fpm, -400.0f, -1, -500.0f},
        {3, &nav.baro_setting_HG, 34.995f, +1, 35.0f},
        {3, &nav.baro_setting_HG, 0.005f, -1, 0.0f},
        {3, &nav.baro_setting_HG, 29.91f, +1, 29.92f},
    };
    for (const Case& c : cases) {
        // The key chooses which value the right knob turns, so it has to come before the knob.
        right_key(c.key);
        *c.value = c.from;
        right_knob(c.dir);
        EXPECT_NEAR(*c.value, c.want, 1e-3f) << "key " << c.key << " from " << c.from;
    }
    // held: the value's own rate a second
    right_key(1);
    nav.alt_hold_ft_dial = 1000.0f;
    mnw.prd_FM = 0.5f;
    mnw.delay_dragging = 1;
    mnw.mx = GT_OX + 145.0f;
    mnw.my = GT_OY - 137.0f;
    frame();
    mnw.delay_dragging = 0;
    // 1000 more in a frame of 0.5 s, so a held altitude knob runs at 2000 a second.
    EXPECT_NEAR(nav.alt_hold_ft_dial, 2000.0f, 0.01f);
}

TEST_F(Pfd, KeyReadoutsAndLabels)
{
    nav.hdg_hold_mag = 5.0f;
    nav.vvi_hold_fpm = -500.0f;
    nav.baro_setting_HG = 29.92f;
    nav.alt_hold_ft_dial = 12300.0f;
    nav.avi_alt_hil = 40;  // a peer's count: at most five marks
    auto t = texts();
    for (const char* s : {"005", "12300", "-0500", "29.92", "*****", "CENTER", "HDG   SYNC"})
        EXPECT_NE(gt_find(t, s), nullptr) << s;
    EXPECT_EQ(gt_find(t, "******"), nullptr);
    const gt_text* hdg = gt_find(t, "005");
    ASSERT_NE(hdg, nullptr);
    EXPECT_NEAR(hdg->x, 134.0f - 12.0f + 2.0f * 2.5f, 0.51f);
    // cells 5 high, their middle on the key's row: the selection box's middle
    EXPECT_NEAR(hdg->y + 2.5f, -17.0f, 0.51f);
    EXPECT_EQ(hdg->row, 2);
}

TEST_F(Pfd, BrightnessKnobAndThePanelLight)
{
    ren.ins_brt = 0.8f;
    for (int i = 0; i < 12; i++) click(175.0f, 107.0f);  // all the way down
    click(185.0f, 117.0f);
    auto q = gt_layer(quads(), 3);
    ASSERT_EQ(q.size(), 1u);
    // The floor is 0 and a click adds 0.1; the colour of the layer 3 quad carries the brightness.
    EXPECT_NEAR(q[0].r, 0.1f, 1e-3f);
    EXPECT_FLOAT_EQ(ren.ins_brt, 0.8f) << "the panel's brightness given back";
    mnw.prd_FM = 0.5f;
    mnw.delay_dragging = 1;
    mnw.mx = GT_OX + 185.0f;
    mnw.my = GT_OY + 117.0f;
    frame();
    mnw.delay_dragging = 0;
    mnw.mx = mnw.my = -1000.0f;
    q = gt_layer(quads(), 3);
    // One held frame of 0.5 s gives 0.1 + 0.3 x 0.5 = 0.25.
    EXPECT_NEAR(q.at(0).r, 0.25f, 1e-3f) << "0.3 a second";
    for (int i = 0; i < 12; i++) click(185.0f, 117.0f);
}

TEST_F(Pfd, SourceBoxes)
{
    // NAV-1 reads entry 0 of the nav arrays and GPS-1 entry 4, which is why the values below go to
    // those two.
    nav.avi_src[0] = 2;
    nav.avi_src[1] = 1;
    nav.nav_type[0] = 3;
    std::strcpy(nav.nav_id[0], "SBD");
    nav.Nfreq[0] = 11030;
    nav.OBS_mag[0] = 123.7f;
    nav.nav_type[4] = 22;
    nav.ntf[4] = 1;
    std::strcpy(nav.nav_id[4], "KLAX");
    nav.act_crs_mag[4] = 45.0f;
    // Cut, not rounded: 12.36 shows as 012.3, just as the course of 123.7 shows as 123.
    nav.dme_dist_nm[4] = 12.36f;
    nav.dme_time[4] = 75.5f;
    auto t = texts();
    for (const char* s : {"NAV-1", "VOR", "110.30", "COURSE 123`", "GPS-1", "KLAX", "BRG 045`", "012.3 NM"})
        EXPECT_NE(gt_find(t, s), nullptr) << s;
    EXPECT_EQ(gt_find(t, "SBD"), nullptr) << "a VOR shows its kind";
    EXPECT_EQ(gt_find(t, "000.00"), nullptr) << "no GPS frequency";
    EXPECT_EQ(gt_find(t, "1:15:30"), nullptr) << "no room at u 1";
    EXPECT_EQ(gt_find(t, "VOR")->row, 1);
    EXPECT_EQ(gt_find(t, "KLAX")->row, 2);
    EXPECT_EQ(glass_pfd_hms(75.5f), "1:15:30");
    // The time needs more width than u 1 gives; 350 / 314 makes u 1.11.
    ren.tex_dx_vis[pt_tex(0, 3)] = 350.0f;  // u 1.11
    t = texts();
    EXPECT_NE(gt_find(t, "1:15:30"), nullptr);
    // a localizer in entry 1 shows no bearing; an off entry no box
    nav.avi_src[1] = 4;
    nav.nav_type[1] = 5;
    nav.avi_src[2] = 0;
    t = texts();
    EXPECT_NE(gt_find(t, "NAV-2"), nullptr);
    EXPECT_NE(gt_find(t, "LOC"), nullptr);
    // rfind from position 0 finds BRG only at the start of a text, so this rejects each bearing
    // line.
    for (const gt_text& x : t) EXPECT_NE(x.s.rfind("BRG", 0), 0u) << x.s;
    // a source code from outside names no source
    glass_pfd_src s;
    glass_pfd_source(7, &s);
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.r, 0);
}

TEST_F(Pfd, AttitudeSection)
{
    // The horizon moves 2 units a degree, so 10 degrees takes it 20 units down, from 56 to 36.
    flt[0].the_ind[1] = 10.0f;
    auto h = gt_layer(quads(), 1);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].cx - GT_OX, 0.0f, 0.01f);
    EXPECT_NEAR(h[0].cy - GT_OY, 36.0f, 0.01f) << "20u below the attitude centre";

    // The needle turns 25.2 degrees for the first 1000 and 10.08 for the next, then stops: 1500
    // gives 270 + 25.2 + 5.04 = 300.24, and 3000 reads as 2000 does. Sinking mirrors it, down to
    // 234.72 at -5000.
    struct Case {
        float vs, angle;
    } cases[] = {{500, 282.6f}, {1000, 295.2f}, {1500, 300.24f}, {2000, 305.28f}, {3000, 305.28f}, {-1000, 244.8f}, {-5000, 234.72f}, {0, 270}};
    for (const Case& c : cases) {
        EXPECT_NEAR(glass_pfd_vs_angle(c.vs) + 270.0f, c.angle, 1e-3f) << c.vs;
        flt[0].vvi_ind_fpm = c.vs;
        const auto needle = symbols(8);
        ASSERT_EQ(needle.size(), 1u);
        EXPECT_NEAR(gt_deg(needle[0].angle), c.angle, 0.01f) << c.vs;
        EXPECT_NEAR(needle[0].cx - GT_OX, 190.0f, 0.01f);
    }

    // The read-out appears past 2000 either way and shows no sign; its place tells climb (106)
    // from descent (-4). 12000 shows its last four digits.
    struct Readout {
        float vs;
        const char* want;
        float y;
    } readouts[] = {{2345, "2350", 106}, {-2346, "2350", -4}, {12000, "2000", 106}, {2000, "", 0}};
    for (const Readout& r : readouts) {
        flt[0].vvi_ind_fpm = r.vs;
        const auto t = texts();
        const gt_text* x = nullptr;
        for (const gt_text& c : t)
            if (c.x == 110.0f && c.row == 0) x = &c;
        if (!*r.want) {
            EXPECT_EQ(x, nullptr) << r.vs;
            continue;
        }
        ASSERT_NE(x, nullptr) << r.vs;
        EXPECT_EQ(x->s, r.want);
        EXPECT_FLOAT_EQ(x->y, r.y);
    }
}

TEST_F(Pfd, NavigationSection)
{
    flt[0].psi_ind_mag[1] = 350.0f;
    // From a heading of 350 the bug at 10 lies 20 to the right, across north. At 100 it would lie
    // 110 right, and the arc holds it at 60.
    nav.hdg_hold_mag = 10.0f;
    auto ctr = symbols(24);
    ASSERT_EQ(ctr.size(), 1u);
    EXPECT_NEAR(ctr[0].cy - GT_OY, -68.0f, 0.01f) << "the rose";
    nav.avi_hsi_mode = 1;
    ctr = symbols(24);
    ASSERT_EQ(ctr.size(), 1u);
    EXPECT_NEAR(ctr[0].cy - GT_OY, -90.0f, 0.01f) << "the arc";
    const auto bug = symbols(27);
    ASSERT_EQ(bug.size(), 1u);
    EXPECT_NEAR(bug[0].angle, 20.0f, 0.01f) << "20 right, not parked at the left end";
    nav.hdg_hold_mag = 100.0f;
    EXPECT_NEAR(symbols(27).at(0).angle, 60.0f, 0.01f);

    // turn trend: 1.8 degrees of arc per degree of turn indication, from
    // the lubber line, as a band 5 units deep; it keeps above the heading
    // read-out's cells (5 high from -17 units, over the lubber line), so a
    // small turn's band shows beside them
    float lowest_by_readout = 1e9f;
    auto arc_span = [&lowest_by_readout](float tr) {
        flt[0].TR_roll_ind_deg = tr;
        // With no band found lo stays above hi, which the 0.5 degree case below relies on.
        float lo = 1e9f, hi = -1e9f;
        for (const fb_prim& p : frame()) {
            if (p.kind != fb_prim::POLYGON || p.v.size() < 3) continue;
            // The band is told from other polygons by its shape: no corner nearer than 50 units to
            // the arc's centre, 67 below the display's centre, and a depth of 5.
            float r0 = 1e9f, r1 = 0.0f;
            for (const fb_vertex& v : p.v) {
                const float r = std::hypot(v.x - GT_OX, v.y - (GT_OY - 67.0f));
                r0 = std::min(r0, r), r1 = std::max(r1, r);
            }
            if (r0 < 50.0f || std::fabs(r1 - r0 - 5.0f) > 0.01f) continue;
            // a piece of the band: every corner on its inner or its outer edge
            int on_edge = 0;
            for (const fb_vertex& v : p.v) {
                const float r = std::hypot(v.x - GT_OX, v.y - (GT_OY - 67.0f));
                on_edge += std::fabs(r - r0) < 0.01f || std::fabs(r - r1) < 0.01f;
            }
            if (on_edge != (int)p.v.size()) continue;
            for (const fb_vertex& v : p.v) {
                const float dx = v.x - GT_OX, dy = v.y - (GT_OY - 67.0f);
                if (std::fabs(dx) < 12.0f) lowest_by_readout = std::min(lowest_by_readout, v.y - GT_OY);
                if (std::fabs(std::hypot(dx, dy) - r1) > 0.01f) continue;
                const float a = std::atan2(dx, dy) * 57.29578f;
                lo = std::min(lo, a);
                hi = std::max(hi, a);
            }
        }
        return std::make_pair(lo, hi);
    };
    // Corners stand at whole degrees and the upper end has none: 18 degrees of arc give 0 to 17 to
    // the right and -18 to -1 to the left.
    auto s = arc_span(10.0f);
    EXPECT_NEAR(s.first, 0.0f, 0.01f) << "from the lubber line";
    EXPECT_NEAR(s.second, 17.0f, 0.01f);
    s = arc_span(-10.0f);
    EXPECT_NEAR(s.first, -18.0f, 0.01f);
    EXPECT_NEAR(s.second, -1.0f, 0.01f);
    s = arc_span(2.0f);  // a turn of 2 degrees: 3 degrees of arc
    EXPECT_NEAR(s.first, 0.0f, 0.01f);
    EXPECT_NEAR(s.second, 2.0f, 0.01f);
    EXPECT_GT(lowest_by_readout, -17.0f + 5.0f) << "the band over the read-out's cells";
    // 1.8 x 0.5 is 0.9, which leaves no whole degree to draw.
    s = arc_span(0.5f);
    EXPECT_GT(s.first, s.second) << "no arc";
    flt[0].TR_roll_ind_deg = 0.0f;

    atm.wind_dir_true = -5.0f;
    // The two fields show their last digits: 120 knots reads 20 and 1234.5 reads 234. The added
    // 0.01 keeps rounding in the conversion from showing 19.
    atm.wind_spd_msc = 120.0f / con.msctokts + 0.01f;
    flt[0].vx = 1234.5f / con.msctokts;
    // cells one texel wide, so that neighbouring fields stay apart
    ren.tex_dx_vis[pt_tex(0, 4)] = 53.0f;
    auto t = texts(1.0f);
    for (const char* x : {"355", "20", "234", "NM"}) EXPECT_NE(gt_find(t, x), nullptr) << x;
    EXPECT_NEAR(gt_find(t, "355")->x, 35.0f, 0.51f);
    EXPECT_NEAR(gt_find(t, "234")->y, -3.0f, 0.51f);
    atm.wind_dir_true = 360.0f;
    EXPECT_NE(gt_find(texts(1.0f), "360"), nullptr);
    // at rest the wind arrow points down the display
    flt[0].AV_msc = 0.0f;
    atm.wind_dir_true = 77.0f;
    EXPECT_NEAR(gt_deg(symbols(11).at(0).angle), 180.0f, 0.01f);

    // a primary NAV source without a station: no course pointer
    nav.avi_src[0] = 2;
    // nav_type[0] is still 0 from SetUp, which counts as no station.
    EXPECT_TRUE(symbols(18).empty());
    EXPECT_EQ(symbols(21).size(), 1u);
    nav.nav_type[0] = 3;
    nav.ntf[0] = 2;
    // The course equals the heading of 350, so the FROM mark, drawn for ntf 2, stands at exactly
    // 180.
    nav.OBS_mag[0] = 350.0f;
    EXPECT_EQ(symbols(18).size(), 1u);
    EXPECT_NEAR(gt_deg(symbols(17).at(0).angle), 180.0f, 0.01f) << "FROM";
}

class Mfd : public Pfd {};

TEST_F(Mfd, MapOnlyWhilePowered)
{
    // Replaces the slot SetUp made for type 611 with one for the map.
    gt_slot(612, 2, 1, 300.0f);
    auto draw = [] {
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        return pt_quads(fb_capture([] { update_avidyne_MFD(); }));
    };
    const auto back = gt_layer(draw(), 1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_NEAR(back[0].w, 300.0f, 0.01f) << "the map's whole layer";
    flt[0].fail_stat[44] = 6;
    EXPECT_TRUE(draw().empty());
    flt[0].fail_stat[44] = 0;
    stg.avionics = 0;
    EXPECT_TRUE(draw().empty());
}

}  // namespace
