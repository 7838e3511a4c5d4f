// The editor's screen: the defaults of a new airfoil, the limits held every
// frame, the grid, scan line and curves of the plot, and the readout.
#include "tests/apps/profilor/pr_test_support.h"

namespace {

// The y of each line, sorted.
std::vector<float> ys(const std::vector<fb_prim>& ls)
{
    std::vector<float> out;
    for (const fb_prim& p : ls) out.push_back(p.v[0].y);
    std::sort(out.begin(), out.end());
    return out;
}

// The grid's lines: colour c, opacity 0.4, spanning the plot box.
std::vector<float> grid_ys(const std::vector<fb_prim>& prims, int c)
{
    std::vector<fb_prim> g;
    for (const fb_prim& p : pr_lines(prims, c, 0.4f))
        if (std::fabs(std::fabs(p.v[1].x - p.v[0].x) - (PR_SCREEN_X2 - PR_SCREEN_X1)) < 1.0f) g.push_back(p);
    return ys(g);
}

}  // namespace

class PrScreen : public PrTest {};

TEST_F(PrScreen, NewAirfoilTakesTheDefaultsAndKeepsItsLinearRange)
{
    veh[0].afl[0].Llinrange = 7.5f;
    std::snprintf(stg.C_path, sizeof stg.C_path, "%s", "/somewhere/old.afl");
    stg.airfoil_mod = 1;
    reset_to_default();
    const airfoil_struct& a = veh[0].afl[0];
    const struct {
        const char* name;
        float got, want;
    } cases[] = {{"re_num", a.re_num[0][0], 4.5f}, {"t_rat", a.t_rat[0], 0.1f}, {"mach_div", a.mach_div[0], 0.75f}, {"clM", a.clM[0][0], 0.102f}, {"clB", a.clB[0][0], 0.25f}, {"almin", a.almin[0][0], -15.0f}, {"almax", a.almax[0][0], 15.0f}, {"Lpow", a.Lpow, 1.4f}, {"Lstall", a.Lstall, 1.6f}, {"Ldrop1", a.Ldrop1, 0.1f}, {"Lpowstl", a.Lpowstl, 1.4f}, {"Ldrop2", a.Ldrop2, 0.8f}, {"Dmin", a.Dmin, 0.0065f}, {"DminCL", a.DminCL, 0.2f}, {"Dal10", a.Dal10, 0.0114f}, {"Dpow", a.Dpow, 2.3f}, {"Bloc", a.Bloc, 0.0f}, {"Bwidth", a.Bwidth, 0.0f}, {"Bdepth", a.Bdepth, 0.0f}, {"Bpower", a.Bpower, 2.0f}, {"cmal2", a.cmal2, -10.0f}, {"cmal3", a.cmal3, 16.0f}, {"cm1", a.cm1, 0.05f}, {"cm2", a.cm2, -0.05f}, {"cm3", a.cm3, -0.025f}, {"cm4", a.cm4, -0.075f}, {"Llinrange", a.Llinrange, 7.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.name;
    EXPECT_STREQ(stg.C_file, "Untitled.afl");
    EXPECT_STREQ(stg.C_path, "/somewhere/old.afl");
    EXPECT_EQ(stg.airfoil_mod, 0);
    // The tables follow the parameters: lift rises through zero angle.
    EXPECT_GT(a.cl[0][0][400], a.cl[0][0][360]);
    EXPECT_GT(a.cd[0][0][360], 0.0f);
}

TEST_F(PrScreen, FreshStartShowsTheNormalViewLabelledForLift)
{
    const std::vector<fb_prim> f = frame_at(0.0f, 0.0f);  // mouse outside the plot
    // Forty lift lines from -2.0 to 2.0 by 0.1 without the zero line.
    const std::vector<float> g = grid_ys(f, 50);
    ASSERT_EQ(g.size(), 40u);
    for (int n = 0, k = 0; n <= 40; n++) {
        if (n == 20) continue;
        const float v = (-1.0f + 0.05f * float(n)) / 0.5f;  // the coefficient of line n
        EXPECT_NEAR(g[std::size_t(k++)], interp(-1.0f, PR_SCREEN_Y1, 1.0f, PR_SCREEN_Y2, v * 0.5f, 1), 0.6f) << n;
    }
    // The scan line in the middle of the box: angle 0, table index 360.
    bool scan = false;
    for (const fb_prim& p : pr_lines(f, 43, 1.0f))
        scan = scan || (std::fabs(p.v[0].x - 687.5f) < 0.6f && std::fabs(p.v[1].x - 687.5f) < 0.6f &&
                        std::fabs(std::fabs(p.v[1].y - p.v[0].y) - 710.0f) < 1.0f);
    EXPECT_TRUE(scan);
    EXPECT_FLOAT_EQ(pr_scan_x, 687.0f);
    EXPECT_EQ(pr_scan_index(687.0f), 360);
    EXPECT_NEAR(interp(PR_SCREEN_X1, -20.0f, PR_SCREEN_X2, 20.0f, pr_scan_x, 0), 0.0f, 1e-5f);
    // Ticks at every degree from -20 to 20; -10, 0 and 10 solid.
    int ticks = 0;
    for (const fb_prim& p : pr_lines(f, 43, 0.25f)) ticks += std::fabs(std::fabs(p.v[1].y - p.v[0].y) - 10.0f) < 0.5f;
    EXPECT_EQ(ticks, 38);
}

TEST_F(PrScreen, LimitsHoldEveryFrameWithoutMarkingAChange)
{
    airfoil_struct& a = veh[0].afl[0];
    const struct {
        float Llinrange, almin, almax, want_min, want_max;
    } cases[] = {
        {12.0f, -11.0f, 11.0f, -13.0f, 13.0f},      // the linear range pushes the stall angles out
        {0.0f, -10.5f, 10.5f, -10.5f, 10.5f},       // nothing to push: the field's own range holds
        {10.0f, -25.0f, 25.0f, -19.999f, 19.999f},  // a file's value beyond the field is cut
    };
    for (const auto& c : cases) {
        a.Llinrange = c.Llinrange;
        a.almin[0][0] = c.almin;
        a.almax[0][0] = c.almax;
        frame_at(0.0f, 0.0f);
        EXPECT_FLOAT_EQ(a.almin[0][0], c.want_min) << c.Llinrange;
        EXPECT_FLOAT_EQ(a.almax[0][0], c.want_max) << c.Llinrange;
    }
    // Out-of-range file values are cut to the fields' ranges; no change mark.
    a.re_num[0][0] = 150.0f;
    a.clB[0][0] = -12.0f;
    a.Dal10 = 0.0f;
    const float cl0 = a.cl[0][0][360];
    frame_at(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(a.re_num[0][0], 99.9f);
    EXPECT_FLOAT_EQ(a.clB[0][0], -9.9999f);
    EXPECT_FLOAT_EQ(a.Dal10, 0.0002f);
    EXPECT_EQ(stg.airfoil_mod, 0);
    EXPECT_EQ(a.cl[0][0][360], cl0);  // no regeneration without a click
}

TEST_F(PrScreen, AClickedChangeRegeneratesAndMarksTheDocument)
{
    airfoil_struct& a = veh[0].afl[0];
    const float cl0 = a.cl[0][0][360];
    // A click that changes nothing: no regeneration, no mark.
    click(600.0f, 400.0f);
    EXPECT_EQ(stg.airfoil_mod, 0);
    // clB's tenths digit, upper half: +0.1, and the 0 degree point follows.
    click(40.0f, 510.0f);
    EXPECT_NEAR(a.clB[0][0], 0.35f, 1e-5f);
    EXPECT_NEAR(a.cl[0][0][360] - cl0, 0.1f, 0.01f);
    EXPECT_EQ(stg.airfoil_mod, 1);
    EXPECT_EQ(pr_scale_type, 0);

    // Dmin at 0 and a click on its last digit's lower half: 0.0001 in the same
    // frame, and the grid is labelled for drag (-0.020 ... 0.020).
    a.Dmin = 0.0f;
    click(70.0f, 345.0f);
    EXPECT_FLOAT_EQ(a.Dmin, 0.0001f);
    EXPECT_EQ(pr_scale_type, 1);
    const std::vector<float> g = grid_ys(frame_at(0.0f, 0.0f), 45);
    ASSERT_EQ(g.size(), 40u);
    EXPECT_NEAR(g.front(), PR_SCREEN_Y1, 0.6f);  // -1/50 = -0.020
    EXPECT_NEAR(g.back(), PR_SCREEN_Y2, 0.6f);

    // A moment field brings the moment grid: +-1.0 by 0.05.
    click(40.0f, 160.0f);  // cm1's tenths, upper half
    EXPECT_EQ(pr_scale_type, 2);
    const std::vector<float> m = grid_ys(frame_at(0.0f, 0.0f), 52);
    ASSERT_EQ(m.size(), 40u);
    EXPECT_NEAR(m[1] - m[0], (PR_SCREEN_Y2 - PR_SCREEN_Y1) / 40.0f, 0.6f);
}

TEST_F(PrScreen, PlotVerticesFollowTheViewAndSkipWhatLeavesTheBox)
{
    auto strip = [](std::initializer_list<std::pair<int, float>> pts) {
        return fb_capture([&] {
            OGL_setstate(1, 0, 3, 5, 9, 11);
            glBegin(GL_LINE_STRIP);
            for (const auto& [i, v] : pts) elementpoint(i, v);
            glEnd();
        });
    };
    // Full view: index 160 at 4/9 of the width, 560 at 5/9.
    stg.full_range = 1;
    std::vector<fb_prim> f = strip({{160, 0.0f}, {560, 0.0f}});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].v[0].x, 651.78f, 0.05f);
    EXPECT_NEAR(f[0].v[1].x, 722.22f, 0.05f);
    f = strip({{0, 0.0f}, {720, 0.0f}});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].v[0].x, PR_SCREEN_X1, 0.05f);
    EXPECT_NEAR(f[0].v[1].x, PR_SCREEN_X2, 0.05f);
    // Normal view: a point beyond +-1 is skipped; its neighbours join.
    stg.full_range = 0;
    f = strip({{300, 0.5f}, {360, 1.2f}, {420, -0.5f}});
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f[0].v[0].x, interp(160.0f, PR_SCREEN_X1, 560.0f, PR_SCREEN_X2, 300.0f, 1), 0.05f);
    EXPECT_NEAR(f[0].v[0].y, interp(-1.0f, PR_SCREEN_Y1, 1.0f, PR_SCREEN_Y2, 0.5f, 1), 0.05f);
    EXPECT_NEAR(f[0].v[1].x, interp(160.0f, PR_SCREEN_X1, 560.0f, PR_SCREEN_X2, 420.0f, 1), 0.05f);
    // Outside the normal view's span nothing is drawn.
    EXPECT_TRUE(strip({{100, 0.0f}, {600, 0.0f}}).empty());
}

TEST_F(PrScreen, FullViewScalesDragAndReadsTheIndexBySpan)
{
    stg.full_range = 1;
    frame_at(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(pr_cds, 0.5f);
    EXPECT_FLOAT_EQ(pr_cls, 0.5f);
    EXPECT_FLOAT_EQ(pr_cms, 1.0f);
    const struct {
        float x;
        int index;
    } cases[] = {{PR_SCREEN_X1, 0}, {pr_screen_x_n160 - 0.01f, 159}, {pr_screen_x_n160, 160}, {687.0f, 360}, {pr_screen_x_p160, 560}, {PR_SCREEN_X2, 720}, {(PR_SCREEN_X1 + pr_screen_x_n160) * 0.5f, 80}};
    for (const auto& c : cases) EXPECT_EQ(pr_scan_index(c.x), c.index) << c.x;
    stg.full_range = 0;
    frame_at(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(pr_cds, 50.0f);
    EXPECT_EQ(pr_scan_index(PR_SCREEN_X1), 160);
    EXPECT_EQ(pr_scan_index(PR_SCREEN_X2), 560);
}

TEST_F(PrScreen, TheScanLineStaysWhenTheMouseLeavesTheBox)
{
    frame_at(500.0f, 300.0f);
    EXPECT_FLOAT_EQ(pr_scan_x, 500.0f);
    frame_at(PR_SCREEN_X2, PR_SCREEN_Y2);  // the edge counts as inside
    EXPECT_FLOAT_EQ(pr_scan_x, PR_SCREEN_X2);
    frame_at(200.0f, 300.0f);
    frame_at(500.0f, 740.0f);
    EXPECT_FLOAT_EQ(pr_scan_x, PR_SCREEN_X2);
}

TEST_F(PrScreen, FiveDigitLabelsStandCentredAboveTheirField)
{
    // The text quads of a field drawn alone, by the bottom of each.
    auto text_quads = [](auto draw) {
        std::vector<fb_prim> out;
        for (const fb_prim& p : fb_capture(draw))
            if (p.kind == fb_prim::POLYGON && p.v.size() >= 3 && (p.v[0].s != 0.0f || p.v[2].s != 0.0f))
                out.push_back(p);
        return out;
    };
    float v = 0.25f;
    const std::vector<fb_prim> five = text_quads([&] { BTN_fltij(0, 9.5f, &v, 5, 4, 1, "Lift at zero"); });
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f;
    for (const fb_prim& p : five)
        for (const fb_vertex& q : p.v)
            if (q.y > 515.0f) {  // above the cells (base line 500)
                lo = std::min(lo, q.x);
                hi = std::max(hi, q.x);
                bottom = std::min(bottom, q.y);
            }
    ASSERT_LT(lo, hi) << "no label above the five-digit field";
    EXPECT_NEAR((lo + hi) * 0.5f, 25.0f + 25.0f, 4.0f);  // centred over the five cells
    // A four-digit field keeps its label on its left, on the base line.
    float x_right = -1e9f;
    for (const fb_prim& p : text_quads([&] { BTN_fltij(2, 12.5f, &v, 4, 3, 0, "Thickness|"); })) {
        float right = -1e9f;
        for (const fb_vertex& q : p.v) right = std::max(right, q.x);
        if (right < 182.0f) x_right = std::max(x_right, right);  // left of the digits at 185
    }
    EXPECT_LT(x_right, 180.0f);  // ends short of the digits
    EXPECT_GT(x_right, 100.0f);
}

// A read-out's glyph boxes: the characters read as the value, every digit
// in its 6-pixel cell from the read-out's place (the point of the one number
// routine takes no cell of its own); a value too large for its decimals
// keeps its cells and gives up decimals, not the exponent form.
TEST_F(PrScreen, ReadOutsReadAsTheirValuesInTheirCells)
{
    struct row {
        float v;
        int dig, dec;
        const char* text;
    };
    const row rows[] = {
        {1.9f, 5, 3, "01.900"},     // the lift scale's labels
        {-0.25f, 5, 2, "-000.25"},  // the angle
        {0.1234f, 5, 4, "0.1234"},  // the coefficients
        {-1.5f, 5, 4, "-1.5000"},
        {1.99996f, 5, 4, "2.0000"},  // rounded up into the whole part
        {0.0042f, 6, 5, "0.00420"},  // five decimals, none grouped
        {17.25f, 5, 4, "17.250"},    // a lift coefficient of 10 or more
        {-123.4f, 5, 4, "-123.40"},
        {99999.0f, 5, 4, "99,999"},
    };
    float s1, t1, ds, dt;
    OGL_strtex(OGL_FONT_MONO6, 50, &s1, &t1, &ds, &dt);
    for (const row& r : rows) {
        const btn_frame f = btn_fold(fb_capture([&] { pr_number(50, 100.0f, 100.0f, r.v, r.dig, r.dec); }));
        std::vector<btn_box> g = f.glyphs();
        std::stable_sort(g.begin(), g.end(), [](const btn_box& a, const btn_box& b) { return a.x0 < b.x0; });
        std::string read;
        for (const btn_box& b : g) read += btn_glyph_char(b.s0 - s1, b.t0 - t1);
        ASSERT_EQ(read, r.text);
        int cell = 0;
        for (size_t k = 0; k < g.size(); k++) {
            if (read[k] < '0' || read[k] > '9') continue;
            EXPECT_FLOAT_EQ(g[k].x0, 100.0f + 6.0f * float(cell++)) << r.text << ": glyph " << k;
        }
        EXPECT_EQ(cell, r.dig) << r.text;
    }
}
