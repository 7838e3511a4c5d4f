// Sliders and the map's pan and zoom control, driven pass by pass as the
// main loop drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/btn_harness.h"
#include "world/world.h"

namespace {

class BtnSlider : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(btn_setup());
        slider_grabbed = 0;
    }
    void TearDown() override
    {
        mnw.now_dragging = 0;
        mnw.mouse_clicked = 0;
        slider_grabbed = 0;
    }
};

// ------------------------------------------------------------- vertical

// The slider of the examples: index 0 ... 100 on a track from y 0 to 200.
constexpr float VX = 300;

TEST_F(BtnSlider, VerticalKnobShowsTheIndexOnEntry)
{
    struct {
        int index;
        float knob_y;
    } cases[] = {{0, 190}, {100, 9}, {50, 99.5f}, {-20, 190}, {140, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        int ind = c.index;
        const btn_frame f = btn_draw([&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); });
        EXPECT_EQ(f.result, 0);
        const auto knob = f.cut_from(83, 101, 239, 265);
        ASSERT_EQ(knob.size(), 1u);
        EXPECT_FLOAT_EQ((knob[0].y0 + knob[0].y1) / 2, c.knob_y);
        EXPECT_FLOAT_EQ(knob[0].y1 - knob[0].y0, 26);
        EXPECT_FLOAT_EQ(knob[0].x0, VX - 9);
        EXPECT_FLOAT_EQ(knob[0].x1, VX + 9);
        EXPECT_EQ(knob[0].color, 0);
        // an index outside the range is clamped by the call
        EXPECT_EQ(ind, std::clamp(c.index, 0, 100));
    }
}

TEST_F(BtnSlider, VerticalArrowsAndTrackAreDrawnAroundTheTrack)
{
    int ind = 0;
    const btn_frame f = btn_draw([&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); });
    const auto up = f.cut_from(83, 101, 266, 288);
    const auto down = f.cut_from(83, 101, 216, 238);
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_FLOAT_EQ(up[0].y0, 197);
    EXPECT_FLOAT_EQ(up[0].y1, 219);
    EXPECT_FLOAT_EQ(down[0].y0, -21 + 0.0f);
    EXPECT_FLOAT_EQ(down[0].y1, 1);
    // the track: the vertical bar, 208 long around the middle
    const auto track = f.cut_from(102, 122, 248, 288);
    ASSERT_FALSE(track.empty());
    float lo = 1e9f, hi = -1e9f;
    for (const btn_box& b : track) {
        lo = std::min(lo, b.y0);
        hi = std::max(hi, b.y1);
    }
    EXPECT_FLOAT_EQ(lo, -4);
    EXPECT_FLOAT_EQ(hi, 204);
}

TEST_F(BtnSlider, VerticalDragSetsTheIndexFromTheMouse)
{
    struct {
        float mx, my;
        int start, result, index;
    } cases[] = {
        {VX, 189, 50, 1, 0},   // top of the mapped span
        {VX, 11, 50, 1, 100},  // bottom of it
        {VX, 100, 0, 1, 50},   // middle
        {VX, 195, 50, 1, 0},   // in the track above the mapped span
        {VX, 5, 50, 1, 100},   // below it
        {VX, 0, 50, 1, 100},   // the track's ends count
        {VX - 11, 100, 0, 1, 50},
        {VX + 11, 100, 0, 1, 50},
        {VX + 11.5f, 100, 7, 0, 7},  // beside the track
        {VX, 220.5f, 7, 0, 7},       // above the up arrow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        int ind = c.start;
        auto slider = [&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); };
        EXPECT_EQ(btn_drag(c.mx, c.my, slider), c.result);
        EXPECT_EQ(ind, c.index);
    }
}

TEST_F(BtnSlider, VerticalSliderIsTintedWhileDragged)
{
    int ind = 30;
    btn_pass_start();
    btn_mouse_move(VX, 100);
    mnw.now_dragging = 1;
    btn_frame f = btn_capture([&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); });
    EXPECT_EQ(f.result, 1);
    // the knob still shows the index on entry, all three elements in colour 40
    const auto knob = f.cut_from(83, 101, 239, 265);
    ASSERT_EQ(knob.size(), 1u);
    EXPECT_NEAR((knob[0].y0 + knob[0].y1) / 2, 190 - 181 * 0.3f, 1e-3);
    for (const auto& el : {knob, f.cut_from(83, 101, 266, 288), f.cut_from(83, 101, 216, 238)}) {
        ASSERT_EQ(el.size(), 1u);
        EXPECT_EQ(el[0].color, 40);
    }
    // the next pass, the button comes up: colour 0, the knob at the new index
    btn_pass_start();
    btn_mouse_up(VX, 100);
    f = btn_capture([&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); });
    EXPECT_EQ(f.result, 0);
    const auto knob2 = f.cut_from(83, 101, 239, 265);
    ASSERT_EQ(knob2.size(), 1u);
    EXPECT_EQ(knob2[0].color, 0);
    EXPECT_NEAR((knob2[0].y0 + knob2[0].y1) / 2, 99.5f, 1e-3);
}

TEST_F(BtnSlider, VerticalArrowsStepTheIndexButReturnZero)
{
    struct {
        float my;
        int start, index;
    } cases[] = {
        {210, 5, 4},      // up arrow
        {220, 5, 4},      // its top edge
        {-10, 5, 6},      // down arrow
        {-20, 5, 6},      // its bottom edge
        {210, 0, 0},      // up at the first index stays
        {-10, 100, 100},  // down at the last stays
        {221, 5, 5},
        {-21, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.my);
        int ind = c.start;
        auto slider = [&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); };
        // a click is also the start of a drag, outside the track here
        EXPECT_EQ(btn_click(VX, c.my, slider), 0);
        EXPECT_EQ(ind, c.index);
        // holding the button on an arrow does not repeat
        EXPECT_EQ(btn_drag(VX, c.my, slider), 0);
        EXPECT_EQ(ind, c.index);
    }
}

TEST_F(BtnSlider, VerticalArrowAndTrackMeetAtTheEnds)
{
    // at my = hi_y the click steps up and the drag sets the index from the track
    int ind = 50;
    auto slider = [&] { return BTN_vert_slider(VX, 0, 200, 0, 100, &ind); };
    EXPECT_EQ(btn_click(VX, 200, slider), 1);
    EXPECT_EQ(ind, 0);
    // without the drag flag only the arrow acts
    ind = 50;
    btn_pass_start();
    btn_mouse_move(VX, 0);
    mnw.mouse_clicked = 1;
    mnw.now_dragging = 0;
    EXPECT_EQ(slider(), 0);
    EXPECT_EQ(ind, 51);
}

TEST_F(BtnSlider, VerticalSliderWithoutARangeIsInert)
{
    struct {
        int lo, hi;
    } cases[] = {{0, 0}, {100, 0}, {5, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << " .. " << c.hi);
        for (float my : {100.0f, 210.0f, -10.0f}) {
            int ind = 77;
            auto slider = [&] { return BTN_vert_slider(VX, 0, 200, c.lo, c.hi, &ind); };
            EXPECT_EQ(btn_click(VX, my, slider), 0);
            EXPECT_EQ(btn_drag(VX, my, slider), 0);
            EXPECT_EQ(ind, 77);
        }
        int ind = 77;
        const btn_frame f = btn_draw([&] { return BTN_vert_slider(VX, 0, 200, c.lo, c.hi, &ind); });
        // the track only: no knob, no arrows
        EXPECT_TRUE(f.cut_from(83, 101, 216, 288).empty());
        EXPECT_FALSE(f.cut_from(102, 122, 248, 288).empty());
    }
}

TEST_F(BtnSlider, VerticalSliderOnAHalfUnitIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int ind = 0;
    // a track from 0 to 201 has its middle on a half unit
    EXPECT_EXIT(
        {
            if (xer.is_open()) xer.close();
            BTN_vert_slider(VX, 0, 201, 0, 10, &ind);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
}

// ----------------------------------------------------------- horizontal

// Track x 100 ... 300 at y 400.
constexpr float HX = 100, HY = 400, HW = 200;

TEST_F(BtnSlider, HorizontalDragMapsTheMouseOntoTheSortedRange)
{
    struct {
        float d1, d2;
        float mx, my;
        int result;
        float value;
    } cases[] = {
        {0, 10, 200, 400, 1, 5},
        {0, 10, 100, 400, 1, 0},
        {0, 10, 300, 410, 1, 10},  // band edge
        {0, 10, 90, 390, 1, 0},    // beyond the track's left end: held at the end
        {0, 10, 310, 400, 1, 10},
        {0, 10, 310.5f, 400, 0, 3},  // outside the box
        {0, 10, 200, 410.5f, 0, 3},
        {100, 0, 150, 400, 1, 25},  // decreasing ends: dragged over 0 ... 100
        {5, 5, 100, 400, 1, 5},     // equal ends: 5 ... 5.01
        {5, 5, 300, 400, 1, 5.01f},
        {2, 2.004f, 300, 400, 1, 2.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d1 << " .. " << c.d2 << " at " << c.mx << "," << c.my);
        slider_grabbed = 0;
        float v = 3;
        auto slider = [&] { return BTN_horz_slider(HX, HY, HW, 15, c.d1, c.d2, &v, 1, "", ""); };
        EXPECT_EQ(btn_drag(c.mx, c.my, slider), c.result);
        EXPECT_NEAR(v, c.value, 1e-4);
        EXPECT_EQ(slider_grabbed, c.result);
    }
}

TEST_F(BtnSlider, HorizontalSliderWithoutChangeOnlyShows)
{
    float v = 3;
    auto slider = [&] { return BTN_horz_slider(HX, HY, HW, 15, 0, 10, &v, 0, "", ""); };
    EXPECT_EQ(btn_click(200, HY, slider), 0);
    EXPECT_EQ(btn_drag(250, HY, slider), 0);
    EXPECT_FLOAT_EQ(v, 3);
    const btn_frame f = btn_draw(slider);
    EXPECT_TRUE(f.cut_from(262, 282, 267, 289).empty());  // no knob
}

TEST_F(BtnSlider, GrabWidensTheBandUntilASliderSeesTheButtonUp)
{
    float a = 0, b = 0;
    auto first = [&] { return BTN_horz_slider(HX, HY, HW, 15, 0, 10, &a, 1, "", ""); };
    auto second = [&] { return BTN_horz_slider(HX, HY + 30, HW, 15, 0, 10, &b, 1, "", ""); };
    // 15 above the first track: outside its band while nothing is grabbed
    EXPECT_EQ(btn_drag(200, HY + 15, first), 0);
    EXPECT_EQ(slider_grabbed, 0);
    // grabbed on the first one
    EXPECT_EQ(btn_drag(200, HY, first), 1);
    EXPECT_EQ(slider_grabbed, 1);
    // the drag goes on 15 above it: still inside the widened band, and 15
    // below the second track, which follows too
    btn_pass_start();
    btn_mouse_move(250, HY + 15);
    mnw.now_dragging = 1;
    EXPECT_EQ(first(), 1);
    EXPECT_EQ(second(), 1);
    EXPECT_FLOAT_EQ(a, 7.5f);
    EXPECT_FLOAT_EQ(b, 7.5f);
    // a slider that shows only does not clear the flag
    btn_pass_start();
    btn_mouse_up(250, HY + 15);
    float c = 0;
    BTN_horz_slider(HX, HY, HW, 15, 0, 10, &c, 0, "", "");
    EXPECT_EQ(slider_grabbed, 1);
    // a changeable one drawn with the button up does
    EXPECT_EQ(first(), 0);
    EXPECT_EQ(slider_grabbed, 0);
    EXPECT_EQ(btn_drag(200, HY + 15, first), 0);
}

TEST_F(BtnSlider, HorizontalKnobAndFillShowTheValueOnEntry)
{
    struct {
        float d1, d2, v;
        int allow;
        float knob_x;  // NaN: no knob
        float fill_x0, fill_x1;
    } cases[] = {
        // fill w = 50: with the knob from x - 10 to x + 50
        {0, 10, 2.5f, 1, HX + 50, HX - 10, HX + 50},
        // an odd width is raised by one: 61 -> 62
        {0, 100, 30.5f, 1, HX + 61, HX - 10, HX + 62},
        // without the knob from x + 1 to x + w + 1
        {0, 10, 2.5f, 0, NAN, HX + 1, HX + 51},
        // decreasing ends: the knob on the sorted range, the fill from data1
        {100, 0, 25, 1, HX + 50, HX - 10, HX + 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d1 << " .. " << c.d2 << " = " << c.v);
        float v = c.v;
        const btn_frame f =
            btn_draw([&] { return BTN_horz_slider(HX, HY, HW, 9, c.d1, c.d2, &v, c.allow, "", ""); });
        const auto knob = f.cut_from(262, 282, 267, 289);
        if (std::isnan(c.knob_x)) {
            EXPECT_TRUE(knob.empty());
        } else {
            ASSERT_EQ(knob.size(), 1u);
            EXPECT_FLOAT_EQ(knob[0].x0, c.knob_x - 10);
            EXPECT_FLOAT_EQ(knob[0].x1, c.knob_x + 10);
            EXPECT_FLOAT_EQ(knob[0].y0, HY - 9);
            EXPECT_FLOAT_EQ(knob[0].y1, HY + 13);
        }
        // the fill: bar style 8 in the fill colour, centred 5 above the track
        std::vector<btn_box> fill;
        for (const btn_box& b : f.cut_from(289, 305, 219, 235))
            if (b.color == 9) fill.push_back(b);
        ASSERT_FALSE(fill.empty());
        float x0 = 1e9f, x1 = -1e9f;
        for (const btn_box& b : fill) {
            x0 = std::min(x0, b.x0);
            x1 = std::max(x1, b.x1);
            EXPECT_FLOAT_EQ(b.y0, HY + 5 - 8);
            EXPECT_FLOAT_EQ(b.y1, HY + 5 + 8);
        }
        EXPECT_FLOAT_EQ(x0, c.fill_x0);
        EXPECT_FLOAT_EQ(x1, c.fill_x1);
        // the fill comes after the knob
        if (!knob.empty()) {
            size_t knob_at = 0, fill_at = 0;
            for (size_t i = 0; i < f.boxes.size(); i++) {
                if (f.boxes[i].s0 >= 262 - 1e-3f && f.boxes[i].t0 >= 267 - 1e-3f) knob_at = i;
                if (f.boxes[i].color == 9 && fill_at == 0) fill_at = i;
            }
            EXPECT_LT(knob_at, fill_at);
        }
    }
}

TEST_F(BtnSlider, HorizontalFillIsLeftOutForColourFifteenOrNoLength)
{
    struct {
        int col;
        float v;
    } cases[] = {{15, 5}, {9, 0}, {9, -3}};
    for (const auto& c : cases) {
        float v = c.v;
        const btn_frame f =
            btn_draw([&] { return BTN_horz_slider(HX, HY, HW, c.col, 0, 10, &v, 1, "", ""); });
        EXPECT_TRUE(f.cut_from(289, 305, 219, 235).empty()) << c.col << " " << c.v;
    }
}

TEST_F(BtnSlider, HorizontalTrackLabelsAndOverwriteText)
{
    float v = 5;
    const btn_frame f = btn_draw(
        [&] { return BTN_horz_slider(HX, HY, HW, 15, 0, 10, &v, 1, "gain|dB{ help", "-12"); });
    // the track: bar style 7, 218 long with the knob's room
    float x0 = 1e9f, x1 = -1e9f;
    for (const btn_box& b : f.cut_from(240, 305, 242, 266)) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
    }
    EXPECT_FLOAT_EQ(x0, HX + HW / 2 - 109);
    EXPECT_FLOAT_EQ(x1, HX + HW / 2 + 109);
    // the texts keep a gap from the track's ends at x - 9 and x + dx_max + 9:
    // the left one ends before it, the right one starts after it
    EXPECT_EQ(f.text(HY), "gaindB");
    EXPECT_FLOAT_EQ(f.text_x(HY), HX - 9 - BTN_LABEL_GAP - str_dx("gain"));
    float right_x = 1e9f;
    for (const btn_box& g : f.glyphs())
        if (g.y0 < HY + 5 && g.x0 > HX) right_x = std::min(right_x, g.x0);
    EXPECT_FLOAT_EQ(right_x, HX + HW + 9 + BTN_LABEL_GAP);
    // a number is right-aligned to the track's end, over the knob's art
    EXPECT_EQ(f.text(HY + 14), "-12");
    EXPECT_FLOAT_EQ(f.text_x(HY + 14), HX + HW - str_dx("-12"));
    for (const btn_box& g : f.glyphs()) EXPECT_EQ(g.color, 37);

    // other text is centred on the track's middle plus 5
    const btn_frame g = btn_draw(
        [&] { return BTN_horz_slider(HX, HY, HW, 15, 0, 10, &v, 0, "", "12 kts"); });
    EXPECT_EQ(g.text(HY + 10), "12 kts");
    EXPECT_FLOAT_EQ(g.text_x(HY + 10), std::round(HX + HW / 2 + 5 - str_dx("12 kts") / 2));
    // without the knob the track is as long as dx_max
    x0 = 1e9f;
    x1 = -1e9f;
    for (const btn_box& b : g.cut_from(240, 305, 242, 266)) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
    }
    EXPECT_FLOAT_EQ(x1 - x0, HW);
}

TEST_F(BtnSlider, HorizontalHelpOnHover)
{
    struct {
        float mx, my;
        bool help;
    } cases[] = {{HX, HY - 7, true},
                 {HX + HW, HY + 7, true},
                 {HX - 0.5f, HY, false},  // the drag box is wider, the help box is not
                 {HX + 100, HY + 7.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        float v = 5;
        btn_hover(c.mx, c.my,
                  [&] { return BTN_horz_slider(HX, HY, HW, 15, 0, 10, &v, 1, "a|b{ the help", ""); });
        EXPECT_EQ(stl.help_message, c.help ? "the help" : "");
        EXPECT_FLOAT_EQ(v, 5);
    }
}

// ---------------------------------------------------------- pan and zoom

std::vector<int> zoom_calls;
void record_zoom(int code) { zoom_calls.push_back(code); }

class BtnPanZoom : public BtnSlider {
protected:
    void SetUp() override
    {
        BtnSlider::SetUp();
        zoom_calls.clear();
        saved_proc_ = platform_imports.handle_pan_zoom;
        platform_imports.handle_pan_zoom = record_zoom;
        saved_env_ = env;
        env.lo_z = -50000;
        env.hi_z = 50000;
        mnw.map_zoom = 1;
        mnw.map_os_x = mnw.map_os_z = 0;
    }
    void TearDown() override
    {
        platform_imports.handle_pan_zoom = saved_proc_;
        env = saved_env_;
        BtnSlider::TearDown();
    }
    void (*saved_proc_)(int) = nullptr;
    env_struct saved_env_{};
};

constexpr float PX = 500, PY = 300;

TEST_F(BtnPanZoom, ZoomButtons)
{
    struct {
        float mx, my;
        std::vector<int> calls;
    } cases[] = {
        {PX - 15, PY - 45, {31746}},
        {PX - 30, PY - 55, {31746}},
        {PX + 30, PY - 35, {31745}},
        {PX, PY - 45, {31746, 31745}},  // on the seam: out, then in
        {PX + 30.5f, PY - 45, {}},
        {PX + 15, PY - 55.5f, {}},
        {PX + 15, PY - 34.5f, {}},  // between the buttons and the pad
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        zoom_calls.clear();
        btn_click(c.mx, c.my, [] { BTN_pan_zoom(PX, PY); return 0; });
        EXPECT_EQ(zoom_calls, c.calls);
        EXPECT_FLOAT_EQ(mnw.map_os_x, 0);
        EXPECT_FLOAT_EQ(mnw.map_os_z, 0);
    }
}

TEST_F(BtnPanZoom, PadMovesTheMapTowardsTheClick)
{
    struct {
        float ex, ey, zoom;
        float dx, dz;
    } cases[] = {
        {0, 30, 1, 0, -12000},  // top edge: 0.12 of the 100 km extent
        {30, 0, 1, 12000, 0},
        {-30, -30, 2, -6000, 6000},  // zoomed in: half as far
        {10, 5, 1, 4000, -2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ex << "," << c.ey);
        mnw.map_os_x = 100;
        mnw.map_os_z = 200;
        mnw.map_zoom = c.zoom;
        btn_click(PX + c.ex, PY + c.ey, [] { BTN_pan_zoom(PX, PY); return 0; });
        EXPECT_NEAR(mnw.map_os_x, 100 + c.dx, 0.01);
        EXPECT_NEAR(mnw.map_os_z, 200 + c.dz, 0.01);
        EXPECT_TRUE(zoom_calls.empty());
    }
}

TEST_F(BtnPanZoom, OnlyAClickActs)
{
    auto pad = [] { BTN_pan_zoom(PX, PY); return 0; };
    // held or hovering: nothing
    btn_drag(PX + 20, PY + 20, pad);
    btn_hover(PX - 15, PY - 45, pad);
    btn_drag(PX + 15, PY - 45, pad);
    // outside the square
    btn_click(PX + 30.5f, PY, pad);
    btn_click(PX, PY + 30.5f, pad);
    EXPECT_TRUE(zoom_calls.empty());
    EXPECT_FLOAT_EQ(mnw.map_os_x, 0);
    EXPECT_FLOAT_EQ(mnw.map_os_z, 0);
}

TEST_F(BtnPanZoom, DrawsThePadAndButtons)
{
    const btn_frame f = btn_draw([] { BTN_pan_zoom(PX, PY); return 0; });
    struct {
        int s1, s2, t1, t2;
        float x0, y0, x1, y1;
    } want[] = {
        {178, 234, 161, 217, PX - 28, PY - 28, PX + 28, PY + 28},
        {210, 240, 106, 124, PX - 30, PY - 54, PX, PY - 36},
        {241, 271, 106, 124, PX, PY - 54, PX + 30, PY - 36},
    };
    const std::vector<btn_box> el = f.elements();
    ASSERT_EQ(el.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        const btn_box& b = el[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR(b.s0, want[i].s1, 1e-3);
        EXPECT_NEAR(b.s1, want[i].s2, 1e-3);
        EXPECT_NEAR(b.t0, want[i].t1, 1e-3);
        EXPECT_NEAR(b.t1, want[i].t2, 1e-3);
        EXPECT_FLOAT_EQ(b.x0, want[i].x0);
        EXPECT_FLOAT_EQ(b.y0, want[i].y0);
        EXPECT_FLOAT_EQ(b.x1, want[i].x1);
        EXPECT_FLOAT_EQ(b.y1, want[i].y1);
        EXPECT_EQ(b.color, 0);
    }
}

}  // namespace
