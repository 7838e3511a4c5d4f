// The supplement map's buttons, own-aircraft symbol and read-outs, and the
// map option buttons that switch the panel maps' layers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flightmodel/flightmodel.h"
#include "panel/map/map_local.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "panel/glass/glass.h"
#include "sim/sim.h"
#include "world/world.h"
#include "tests/panel/map/map_test_support.h"

namespace {

// Draws the supplement map (type 331) through mt_map() and tells its parts apart by quad size: 12
// x 24 symbols, 14 x 14 buttons, 10 x 10 read-out cells and 4 x 12 name letters. The tests set the
// shared globals, draw a frame, then check the quads and nav.arg_mode. State carries over from one
// draw to the next within a test: a mode chosen by a click still places the aircraft in later
// draws, so the order of the steps matters.
class SupplementMap : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!mt_fresh(331)) GTEST_SKIP() << "no display";
    }
    // Draws nothing itself: the press waits in mnw until the next mt_map(), which must follow
    // before its effect can be checked.
    static void click(float x, float y)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = 1;
        mnw.now_dragging = 1;
    }
};

// Read-out cells (10 x 10 quads) as cell and row characters, as the strip
// decodes them.
std::string cells(const mt_draw& d, float* first_x = nullptr, float* y0 = nullptr)
{
    std::string s;
    const auto q = mt_sized(d, 10, 10);
    if (!q.empty() && first_x) *first_x = q[0].x0;
    if (!q.empty() && y0) *y0 = q[0].y0;
    for (const fb_box& b : q) {
        // Two characters come out per quad, the digit and then its atlas row, which in these
        // read-outs is the decimal place: 123 reads "122130", 1 in row 2, 2 in row 1 and 3 in row
        // 0.
        const int cell = (int)std::lround(b.s0 / 20.0f);
        const int row = (int)std::lround(b.t0 / 160.0f);
        if (cell == NUM_lead_zero) s += '_';
        else if (cell == NUM_period) s += '.';
        else if (cell == NUM_dash) s += '-';
        else s += (char)('0' + cell);
        s += (char)('0' + row);
    }
    return s;
}

TEST_F(SupplementMap, ButtonsChooseTheModeThatPlacesTheAircraft)
{
    // mode 8: the aircraft 30 px below the slot centre and 13 left
    mt_draw d = mt_map();
    auto own = mt_sized(d, 12, 24);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FLOAT_EQ(own[0].x0, 481.0f);
    EXPECT_FLOAT_EQ(own[0].y0, 358.0f);
    EXPECT_FLOAT_EQ(own[0].s0, 212.0f) << "cell 0";
    auto buttons = mt_sized(d, 14, 14);
    ASSERT_EQ(buttons.size(), 3u);
    const float ys[3] = {424, 407, 390};
    // Top to bottom the buttons stand for modes 7, 8 and 9, 17 px apart, so in mode 8 the middle
    // one is lit.
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(buttons[i].y0 + 7.0f, ys[i]);
        EXPECT_FLOAT_EQ(buttons[i].x0 + 7.0f, 542.0f);
        EXPECT_EQ(buttons[i].s0 > 0.0f, i == 1) << "the lit frame shows the mode";
    }

    // the first button: mode 7 at once, the aircraft 25 px higher
    click(547.0f, 429.0f);
    // The click lies 5 px off the button's centre both ways, within its 7 px half width. This same
    // draw already has the aircraft moved, from y0 358 to 383.
    d = mt_map();
    EXPECT_EQ(nav.arg_mode, 7);
    own = mt_sized(d, 12, 24);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_FLOAT_EQ(own[0].y0, 383.0f);
    click(542.0f, 390.0f);
    mt_map();
    EXPECT_EQ(nav.arg_mode, 9);

    // a fix 5 nm south: inside the box in mode 9 (48 px for 10 nm, 38 px
    // below the aircraft), with its name whatever the range; past it in
    // mode 8 (13 px below)
    double la, lo;
    mt_offset_latlon(5, 180, &la, &lo);
    fix_lcl_to_wrl[0] = mt_fix(la, lo, "ABC");
    // The highest used index, not a count: 0 means one fix in the list.
    fix_lcl_max = 0;
    const auto fix = mt_map();
    const auto sym = mt_sized(fix, 12, 24);
    ASSERT_EQ(sym.size(), 2u);
    EXPECT_FLOAT_EQ(sym[1].s0, 212.0f + 12.0f * 9.0f);
    // Half of the 48 px for 10 nm puts the fix 24 px under the aircraft's centre at 395. The box's
    // lower edge is at 357 in both modes, 395 - 38 here and 370 - 13 in mode 8.
    EXPECT_NEAR(sym[1].y0 + 12.0f - 395.0f, -24.0f, 0.6f);
    EXPECT_EQ(mt_sized(fix, 4, 12).size(), 3u);
    nav.arg_mode = 8;
    const auto fix8 = mt_map();
    EXPECT_EQ(mt_sized(fix8, 12, 24).size(), 1u) << "past the box in mode 8";
    EXPECT_TRUE(mt_sized(fix8, 4, 12).empty());
    // the top band, 5 px under the box's top edge
    const auto band = mt_layer(fix8, MT_L2_H);
    ASSERT_EQ(band.size(), 1u);
    EXPECT_FLOAT_EQ(band[0].cy, 438.0f);

    // unpowered: nothing drawn, the buttons dead
    stg.avionics = 0;
    click(547.0f, 429.0f);
    EXPECT_TRUE(mt_map().boxes.empty());
    EXPECT_EQ(nav.arg_mode, 8);
}

TEST_F(SupplementMap, ReadoutsShowDistanceCourseAndSpeed)
{
    struct Case {
        float dist, crs, kts;
        const char* want;
    } cases[] = {
        {7.3f, 5, 123.4f,
         "_2_170.030"
         "_2_150"
         "122130"},
        {0, 0, 0,
         "_2_1_0.0_0"
         "_2_1_0"
         "_2_1_0"},
        {0.4f, 365, 9,
         "_2_1_0.040"
         "_2_150"
         "_2_190"},
        {1234.5f, 359.9f, 1250,
         "223140.050"
         "325190"
         "225100"},
    };
    // The cases pin the edges: zeros show as the leading-zero cell even in the units and tenths,
    // 1234.5 nm loses its thousands and reads 234.5, course 365 wraps to 5, and 359.9 is cut to
    // 359, not rounded up to 360.
    for (const Case& c : cases) {
        nav.dme_dist_nm[4] = c.dist;
        nav.act_crs_mag[4] = c.crs;
        // The small addition keeps whole speeds such as 9 or 1250 kt from coming back just under
        // the whole knot after the unit conversion.
        flt[0].V_msc = c.kts / con.msctokts + 1e-4f;
        float x0 = 0, y0 = 0;
        const mt_draw d = mt_map();
        EXPECT_EQ(cells(d, &x0, &y0), c.want) << c.dist << " nm " << c.crs << " deg " << c.kts << " kt";
        EXPECT_FLOAT_EQ(x0, 452.0f);
        EXPECT_FLOAT_EQ(y0, 433.0f);
        const auto q = mt_sized(d, 10, 10);
        // Five distance cells (three digits, point, tenth) come first, then three for the course
        // and three for the speed, hence the indices 5 and 8 below.
        ASSERT_EQ(q.size(), 11u);
        EXPECT_FLOAT_EQ(q[5].x0, 481.0f) << "the course";
        EXPECT_FLOAT_EQ(q[8].x0, 499.0f) << "the speed";
    }
}

// Tests the layer buttons (type 192) in a slot at (300, 200), either drawn alone by press() or
// within a whole panel frame.
class MapButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!mt_fresh(192, 300.0f, 200.0f)) GTEST_SKIP() << "no display";
        const int t = pt_tex(0, 1);
        ren.tex_dx_vis[t] = 32.0f;
        ren.tex_dy_vis[t] = 16.0f;
    }
    // Calls the gauge directly, so the slot, type, size and window position are set by hand first.
    // The mouse is released afterwards, so a click lasts for one draw.
    static std::vector<pt_quad> press(float x, float y, bool click)
    {
        ins_index = 0;
        ins_type = 192;
        ins_size = 1.0f;
        mnw.win_x = 300.0f;
        mnw.win_y = 200.0f;
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = mnw.now_dragging = click ? 1 : 0;
        const auto q = pt_quads(fb_capture([] { update_EFIS_mode(); }));
        mnw.mouse_clicked = mnw.now_dragging = 0;
        return q;
    }
};

TEST_F(MapButtons, EachButtonTogglesItsLayerAndShowsIt)
{
    // clang-format off
    int* const field[6] = {&nav.EFIS_wxr, &nav.EFIS_tcas, &nav.EFIS_apt,
                           &nav.EFIS_fix, &nav.EFIS_vor,  &nav.EFIS_ndb};
    // clang-format on
    for (int b = 0; b < 6; b++) {
        const float x = 300.0f - 50.0f + 20.0f * (float)b;
        auto q = press(x + 6.0f, 199.0f - 6.0f, true);
        ASSERT_EQ(q.size(), 6u);
        for (int k = 0; k < 6; k++) {
            // The layers start switched on and the loop clicks from left to right, so after button
            // b the fields 0 to b are off and the later ones still on.
            EXPECT_EQ(*field[k], k <= b ? 0 : 1) << "button " << b << " field " << k;
            EXPECT_EQ(q[k].frame, *field[k]);
            EXPECT_FLOAT_EQ(q[k].cx, 250.0f + 20.0f * (float)k);
            EXPECT_FLOAT_EQ(q[k].cy, 199.0f);
        }
    }
    press(250.0f, 199.0f, true);
    EXPECT_EQ(nav.EFIS_wxr, 1) << "and back";
    // An offset of 6 px hit the button in the loop above; 8 px misses it.
    press(250.0f + 8.0f, 199.0f, true);  // beside the box
    EXPECT_EQ(nav.EFIS_wxr, 1);

    // unpowered: nothing drawn, clicks ignored, the fields kept
    struct Case {
        int avionics, battery;
    } cases[] = {{0, 1}, {1, 0}};
    for (const Case& c : cases) {
        stg.avionics = c.avionics;
        stg.battery = c.battery;
        // x 270 is the traffic button, 250 + 20. Its field was left at 0 by the loop, so a click
        // that got through would show as 1.
        EXPECT_TRUE(press(270.0f, 199.0f, true).empty());
        EXPECT_EQ(nav.EFIS_tcas, 0);
    }
}

TEST_F(MapButtons, TheTrafficButtonHidesTrafficOnTheNextFrameOfThePanel)
{
    // the map in slot 0 is drawn before the buttons in slot 1
    pt_slot(0, 372, 500.0f, 400.0f);
    pt_slot(1, 192, 300.0f, 200.0f);
    const int t = pt_tex(1, 1);
    ren.tex_dx_vis[t] = 32.0f;
    ren.tex_dy_vis[t] = 16.0f;
    cus_dat_2[372] = -50.0f;
    // SetUp sized this texture for the buttons; slot 0 now holds the map, so it needs the map
    // picture's size.
    ren.tex_dx_vis[pt_tex(0, 1)] = MT_L1_W;
    ren.tex_dy_vis[pt_tex(0, 1)] = MT_L1_H;
    // Aircraft 1 is handled only with a count of at least 2. It is placed 5 nm north and 200 m
    // higher, which gives the symbol in column 0 looked for below.
    stg.numacf = 2;
    flt[1].dob_x = flt[0].dob_x;
    flt[1].dob_y = flt[0].dob_y + 200.0;
    flt[1].dob_z = flt[0].dob_z - 5.0 * con.nmtomtrs;
    const auto frame = [](bool click) {
        mnw.mx = 270.0f;
        mnw.my = 199.0f;
        mnw.mouse_clicked = mnw.now_dragging = click ? 1 : 0;
        scene_frame_serial++;
        const auto prims = fb_capture([] { APPLICATION_update_panel(); });
        mnw.mouse_clicked = mnw.now_dragging = 0;
        return mt_draw{fb_boxes(prims), {}, {}};
    };
    // The map has already drawn its traffic when the button, in the later slot, clears the field,
    // so the symbol goes one frame after the click and comes back with the same delay.
    EXPECT_EQ(mt_symbols(frame(true), 0, 2).size(), 1u) << "drawn before the click";
    EXPECT_EQ(nav.EFIS_tcas, 0);
    EXPECT_TRUE(mt_symbols(frame(false), 0, 2).empty());
    frame(true);
    EXPECT_EQ(mt_symbols(frame(false), 0, 2).size(), 1u);
}

}  // namespace
