// The re-entry glider's legacy displays: primary, plan and entry pages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/legacy/legacy.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"

extern "C" {
void __real__Z19OLD_update_orb_primv();
void __real__Z19OLD_update_orb_horzv();
void __real__Z19OLD_update_orb_vertv();
}

namespace {

struct text_at {
    std::string text;
    int color;
    float x, y;
};
std::vector<text_at> texts()
{
    std::vector<text_at> out;
    for (const pc_call& c : panel_calls.named("OLD_OGL_string")) out.push_back({og_text(c, 5), (int)c.args[0], c.args[1], c.args[2]});
    return out;
}
const text_at* find_text(const std::vector<text_at>& t, const std::string& s)
{
    for (const text_at& a : t)
        if (a.text == s) return &a;
    return nullptr;
}
// The recorded needles of `kind` as (x, y, angle).
std::vector<std::vector<float>> needles(int kind)
{
    std::vector<std::vector<float>> out;
    for (const pc_call& c : panel_calls.named("OLD_plot_INS_needle"))
        if ((int)c.args[3] == kind) out.push_back({c.args[0], c.args[1], c.args[2]});
    return out;
}

class LegacyOrbiter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(188)) GTEST_SKIP() << "no display";
        stg.avionics = 1;
        kept_apt = vec_apt;
        kept_nav = vec_nav;
        vec_apt.clear();
        vec_nav.clear();
        mnw.first_miss_cycle = 1;
        env.mag_var = 0.0f;
    }
    void TearDown() override
    {
        vec_apt = kept_apt;
        vec_nav = kept_nav;
        ins_size = 1.0f;
        mnw.first_miss_cycle = 0;
    }
    static void run(void (*routine)(), int code)
    {
        ins_type = code;
        panel_calls = panel_calls_struct{};
        routine();
    }
    std::vector<vec_apt_struct> kept_apt;
    std::vector<vec_nav_struct> kept_nav;
};

// ---------------------------------------------------------------------------
// Primary display
// ---------------------------------------------------------------------------

TEST_F(LegacyOrbiter, PrimaryTapesReadoutsAndTheirPlaces)
{
    flt_struct& f = flt[0];
    f.alpha = 12.0f;
    f.V_msc = 0.0f;  // at rest
    f.v_ind_kts = -5.0f;
    f.vvi_ind_fpm = -1200.0f;
    f.h_ind_ft = 12345.0f;
    f.g_axil = 0.1f;
    f.Mach = 0.85f;
    run(__real__Z19OLD_update_orb_primv, 188);

    // the ball above, the HSI below, each with ins_type 188
    const auto ah = panel_calls.named("OLD_update_arthoriz"), hsi = panel_calls.named("OLD_update_DG_HSI");
    ASSERT_EQ(ah.size(), 1u);
    ASSERT_EQ(hsi.size(), 1u);
    EXPECT_EQ(ah[0].win_y, 370.0f);
    EXPECT_EQ(hsi[0].win_y, 225.0f);
    EXPECT_EQ(hsi[0].type, 188);
    EXPECT_EQ(mnw.win_x, 200.0f);
    EXPECT_EQ(mnw.win_y, 300.0f);

    const auto tapes = panel_calls.named("OLD_plot_clear_tape");
    ASSERT_EQ(tapes.size(), 5u);
    struct Want {
        float x, y, value, step, pix;
        int text, dir;
    } want[] = {{100, 370, 0.0f, 1, 10, 43, 2}, {130, 370, -5.0f, 5, 2, 43, 1}, {270, 370, -20.0f, 1, 10, 43, 2}, {300, 370, 12.345f, 1, 10, 43, 1}, {100, 225, -0.1f * con.g * con.mtrstoft, 0.5f, 20, 66, 2}};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(tapes[k].win_x, want[k].x) << k;
        EXPECT_EQ(tapes[k].win_y, want[k].y) << k;
        EXPECT_NEAR(tapes[k].args[7], want[k].value, 1e-4f) << k;
        EXPECT_EQ(tapes[k].args[8], want[k].step) << k;
        EXPECT_EQ(tapes[k].args[10], want[k].pix) << k;
        EXPECT_EQ((int)tapes[k].args[0], want[k].text) << k;
        EXPECT_EQ((int)tapes[k].args[11], want[k].dir) << k;
        EXPECT_EQ((int)tapes[k].args[1], 65) << k;
    }
    // read-outs signed, Mach not; three digits on a tape, a point of its
    // own before a decimal
    const auto nums = panel_calls.named("OLD_OGL_number_point");
    ASSERT_EQ(nums.size(), 6u);
    EXPECT_EQ(nums[0].args[4] + nums[0].args[5], 3.0f) << "ALPH";
    EXPECT_EQ(nums[0].args[5], 1.0f) << "ALPH in tenths";
    EXPECT_EQ(nums[0].args[3], 0.0f) << "ALPH 0 at rest";
    EXPECT_EQ(nums[2].args[3], -20.0f);
    EXPECT_EQ(nums[2].args[6], 1.0f);
    EXPECT_NEAR(nums[3].args[3], 12.345f, 1e-4f);
    EXPECT_EQ(nums[3].args[5], 0.0f) << "no decimals";
    EXPECT_EQ(nums[5].args, (std::vector<float>{43, -82, -20, 0.85f, 1, 2, 0, 110}));
    // "k" right of the altitude read-out
    bool k_found = false;
    for (const pc_call& c : panel_calls.named("OLD_OGL_string"))
        if (og_text(c, 5) == "k") k_found = c.win_x == 300.0f && c.args[1] == 6.0f && c.args[2] == 56.0f;
    EXPECT_TRUE(k_found);
}

// The window's pixels after `draw` on black, rows from the bottom.
struct orb_shot {
    static constexpr int w = 1024, h = 768;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[((size_t)y * w + (size_t)x) * 3]; }
    // Within `tol` of palette colour `colour`.
    bool is(int x, int y, int colour, int tol) const
    {
        for (int k = 0; k < 3; k++)
            if (std::abs(at(x, y)[k] - (int)std::lround(col_rgb[colour][k] * 255.0f)) > tol) return false;
        return true;
    }
    // Pixels of `colour` (or, for -1, any not black) in [x0, x1) x [y0, y1).
    int count(int colour, int x0, int y0, int x1, int y1, int tol = 6) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                const unsigned char* p = at(x, y);
                n += colour < 0 ? (p[0] + p[1] + p[2] > 24) : is(x, y, colour, tol);
            }
        return n;
    }
};
template <class F>
orb_shot orb_snap(F draw)
{
    orb_shot s;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    draw();
    glFinish();
    s.rgb.resize((size_t)s.w * s.h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, s.w, s.h, GL_RGB, GL_UNSIGNED_BYTE, s.rgb.data());
    return s;
}

TEST_F(LegacyOrbiter, PrimaryShowsItsTapesTextsAndMachPoweredOrNotAndItsBallAndHsiOnlyPowered)
{
    flt_struct& f = flt[0];
    f.V_msc = 100.0f;
    f.alpha = 8.0f;
    f.v_ind_kts = 250.0f;
    f.h_ind_ft = 12345.0f;
    f.Mach = 0.85f;
    // instrument origin (200, 300); the tapes' boxes about their sub-origins
    struct tape {
        int x, y, back;
    };
    const tape tapes[5] = {{100, 370, 61}, {130, 370, 61}, {270, 370, 61}, {300, 370, 61}, {100, 225, 49}};
    // texts in colour 43 and where their glyphs start (2 below the string's
    // place); the tapes' marks may run on from a label
    struct text {
        const char* s;
        float x, y;
    };
    const text want_texts[] = {{"ALPH", 88, 440}, {"deg", 91, 305}, {"KIAS", 118, 440}, {"kt", 124, 305}, {"VERT", 258, 440}, {"ft/s", 258, 305}, {"ALT", 291, 440}, {"ft", 294, 305}, {"DEC", 114, 231}, {"f/s", 114, 213}, {"MACH", 118, 270}};
    for (int powered : {1, 0}) {
        SCOPED_TRACE(powered ? "powered" : "unpowered");
        stg.avionics = powered;
        const auto draw = [] {
            ins_type = 188;
            __real__Z19OLD_update_orb_primv();
        };
        const orb_shot shot = orb_snap(draw);
        const std::vector<fb_prim> prims = fb_capture(draw);

        for (const tape& t : tapes) {
            SCOPED_TRACE(t.x * 1000 + t.y);
            // its background shows between the marks and numbers of its
            // 24 x 100 box and stops at the box's edges; the attitude
            // ball's cover square (half-size 64 about (200, 370)), in the
            // same grey, reaches under the inner sides of the two middle
            // tapes, so those sides are looked at only where it is not
            EXPECT_GT(shot.count(t.back, t.x - 12, t.y - 50, t.x + 12, t.y + 50), 700);
            const int ball_x1 = 200 - 64, ball_x2 = 200 + 64, ball_y1 = 370 - 64, ball_y2 = 370 + 64;
            int sides = 0, top = 0;
            for (const int side : {t.x - 15, t.x + 13}) {
                const bool under = side + 2 > ball_x1 && side < ball_x2;
                for (int y = t.y - 50; y < t.y + 50; y++)
                    if (!under || y < ball_y1 || y >= ball_y2) sides += shot.count(t.back, side, y, side + 2, y + 1);
            }
            for (int x = t.x - 12; x < t.x + 12; x++)
                if (x < ball_x1 || x >= ball_x2 || t.y + 53 <= ball_y1 || t.y + 51 >= ball_y2)
                    top += shot.count(t.back, x, t.y + 51, x + 1, t.y + 53);
            EXPECT_EQ(sides, 0) << "the background past the box's sides";
            EXPECT_EQ(top, 0) << "the background above the box";
            // the centre line across it
            EXPECT_GE(shot.count(65, t.x - 12, t.y - 1, t.x + 12, t.y + 2), 16);
        }
        // each text where it belongs, in its colour
        const std::vector<ot_word> words = ot_words(prims, 110);
        for (const text& t : want_texts) {
            SCOPED_TRACE(t.s);
            const ot_word* w = nullptr;
            for (const ot_word& a : words)
                if (a.text.rfind(t.s, 0) == 0 && std::fabs(a.x - t.x) <= 1.0f && std::fabs(a.y - (t.y - 2.0f)) <= 1.0f) w = &a;
            ASSERT_NE(w, nullptr);
            const int n = (int)std::strlen(t.s);
            EXPECT_GE(shot.count(43, (int)w->x, (int)w->y, (int)w->x + 7 * n, (int)w->y + 10), 3 * n);
        }
        // the Mach number, and the altitude in thousands above its tape
        // (the vertical speed's read-out on the same row before it)
        EXPECT_EQ(ot_word_at(words, 118.0f, 278.0f), "0.85");
        bool alt = false;
        for (const ot_word& a : words)
            alt = alt || (std::fabs(a.y - 424.0f) <= 1.0f && a.text.find(" 012k") != std::string::npos);
        EXPECT_TRUE(alt);
        // the ball above and the HSI below, in the middle column, only with
        // avionics power; nothing else strays there or outside the display
        const int ball = shot.count(-1, 160, 330, 240, 410), hsi = shot.count(-1, 160, 185, 240, 265);
        if (powered) {
            EXPECT_GT(ball, 1000);
            EXPECT_GT(hsi, 500);
        } else {
            EXPECT_EQ(ball, 0);
            EXPECT_EQ(hsi, 0);
        }
        EXPECT_EQ(shot.count(-1, 0, 0, orb_shot::w, orb_shot::h) - shot.count(-1, 60, 140, 341, 461), 0);
    }
}

// ---------------------------------------------------------------------------
// Plan display
// ---------------------------------------------------------------------------

// An airport at 34 N 117 W, elevation 300 m, with `n` runways; runway r
// heads north (psi 0) and is 3000 m long.
void one_airport(int n)
{
    vec_apt_struct a{};
    a.h = 300.0f;
    for (int r = 0; r < n; r++) {
        vec_rwy_struct w{};
        w.lat = 34.0f;
        w.lon = -117.0f;
        w.psi_true = 0.0f;
        w.len = 3000.0f;
        a.rwy.push_back(w);
    }
    vec_apt.push_back(a);
    nav.gps_type = 1;
    nav.gps_use_index = 0;
    std::strcpy(nav.nav_id[4], "KTST");
}

// Threshold, fixes 1, 2, 3 (final-approach point) in world x, z for the
// runway above: landing north from the south end.
struct approach_world {
    double td[2], h1[2], h2[2], f[2];
};
approach_world approach()
{
    double px, py, pz;
    xdob_xyz_with_latlonel(&px, &py, &pz, 34.0, -117.0, 300.0);
    const double nm = con.nmtomtrs;
    approach_world w{};
    w.td[0] = px;
    w.td[1] = pz + 1500.0;
    w.f[0] = px;
    w.f[1] = w.td[1] + 7.0 * nm;
    w.h1[0] = px - 4.6 * nm;
    w.h1[1] = w.f[1];
    w.h2[0] = px - 2.3 * nm;
    w.h2[1] = w.f[1] + 2.3 * nm;
    return w;
}
void aircraft_at(double x, double z)
{
    flt[0].dob_x = x;
    flt[0].dob_z = z;
}
double nm_to(const double p[2])
{
    return std::hypot(p[0] - flt[0].dob_x, p[1] - flt[0].dob_z) / con.nmtomtrs;
}

TEST_F(LegacyOrbiter, PlanPicksTheSeventhRunwayOrTheLast)
{
    struct Case {
        int runways, want;
    } cases[] = {{1, 0}, {3, 2}, {7, 6}, {9, 6}};
    for (const Case& c : cases) {
        vec_apt.clear();
        one_airport(c.runways);
        run(__real__Z19OLD_update_orb_horzv, 189);
        EXPECT_EQ(rwy_wrl, c.want) << c.runways;
    }
}

TEST_F(LegacyOrbiter, PlanFixesPassDistanceToGoAndCourse)
{
    one_airport(1);
    const approach_world w = approach();
    flt[0].cos_psi = 1.0f;
    flt[0].sin_psi = 0.0f;

    // far north-east of fix 1: the distance runs through all the legs
    aircraft_at(w.h1[0] + 30000.0, w.h1[1] - 40000.0);
    run(__real__Z19OLD_update_orb_horzv, 189);
    mnw.first_miss_cycle = 0;
    const double legs = 2.3 * std::sqrt(2.0) + 7.0;
    EXPECT_NEAR(OLD_dis_nm, nm_to(w.h1) + 2.3 * std::sqrt(2.0) + legs, 0.01);

    // within 1 nm of fix 1, then away: fix 1 is passed; |H2| + 3.25 + 7
    aircraft_at(w.h1[0] + 1000.0, w.h1[1]);
    run(__real__Z19OLD_update_orb_horzv, 189);
    aircraft_at(w.h1[0] + 30000.0, w.h1[1] - 40000.0);
    run(__real__Z19OLD_update_orb_horzv, 189);
    EXPECT_NEAR(OLD_dis_nm, nm_to(w.h2) + legs, 0.01);
    auto t = texts();
    int crossed = 0;
    for (const text_at& a : t) crossed += a.text == "x";
    EXPECT_EQ(crossed, 1);

    // within 1 nm of F: all three at once, then straight to the threshold
    aircraft_at(w.f[0], w.f[1] - 1500.0);
    run(__real__Z19OLD_update_orb_horzv, 189);
    aircraft_at(w.td[0] + 20000.0, w.td[1] + 30000.0);
    run(__real__Z19OLD_update_orb_horzv, 189);
    EXPECT_NEAR(OLD_dis_nm, nm_to(w.td), 0.01);
    t = texts();
    crossed = 0;
    for (const text_at& a : t) crossed += a.text == "x";
    EXPECT_EQ(crossed, 3);
    ASSERT_NE(find_text(t, "KTST"), nullptr);

    // the first frame of a new flight clears them
    mnw.first_miss_cycle = 1;
    aircraft_at(w.h1[0] + 30000.0, w.h1[1] - 40000.0);
    run(__real__Z19OLD_update_orb_horzv, 189);
    EXPECT_NEAR(OLD_dis_nm, nm_to(w.h1) + 2.3 * std::sqrt(2.0) + legs, 0.01);

    // the course to fix 1 at -170 true with variation -5 is 185, not -175
    const double b = -170.0 * M_PI / 180.0, d = 20.0 * con.nmtomtrs;
    aircraft_at(w.h1[0] - d * std::sin(b), w.h1[1] + d * std::cos(b));
    env.mag_var = -5.0f;
    run(__real__Z19OLD_update_orb_horzv, 189);
    EXPECT_NEAR(nav.hdg_hold_mag, 185.0f, 0.01f);
}

TEST_F(LegacyOrbiter, PlanScaleAndPredictedMarks)
{
    one_airport(1);
    const approach_world w = approach();
    // heading north, the whole approach well behind: the 10 nm limit sets
    // the scale, 200 units for 10 nm
    flt[0].cos_psi = 1.0f;
    flt[0].sin_psi = 0.0f;
    aircraft_at(w.td[0], w.td[1] - 30.0 * con.nmtomtrs);
    flt[0].vx = 0.0f;
    flt[0].vz = -100.0f;
    flt[0].ax = flt[0].az = 0.0f;
    for (int k = 0; k < 400; k++) run(__real__Z19OLD_update_orb_horzv, 189);
    const auto marks = needles(40);
    ASSERT_EQ(marks.size(), 3u);
    const float s = 200.0f / (10.0f * con.nmtomtrs);
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(marks[k][0], 0.0f, 1e-3f) << k;
        EXPECT_NEAR(marks[k][1], -100.0f + s * 2000.0f * (float)(k + 1), 0.01f) << k;
    }
    EXPECT_EQ(needles(42), (std::vector<std::vector<float>>{{0.0f, -100.0f, 0.0f}}));
    // the load factor read-out
    flt[0].g_nrml = -1.5f;
    run(__real__Z19OLD_update_orb_horzv, 189);
    const auto n = panel_calls.named("OLD_OGL_number");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].args, (std::vector<float>{44, -24, -103, -1.5f, 2, 1, 1, 110}));
}

TEST_F(LegacyOrbiter, PlanWithABadDestinationShowsOnlyItsTitle)
{
    one_airport(3);
    const approach_world w = approach();
    aircraft_at(w.td[0], w.td[1] - 30.0 * con.nmtomtrs);
    run(__real__Z19OLD_update_orb_horzv, 189);
    const float dis = OLD_dis_nm, hdg = nav.hdg_hold_mag;
    vec_apt_struct no_runway{};
    vec_apt.push_back(no_runway);
    vec_nav.resize(5);
    struct Case {
        int type, index;
    } cases[] = {{1, 2}, {1, -1}, {1, 1}, {2, 5}, {2, 3}};  // 2,3: a navaid with no airport of its number
    for (const Case& c : cases) {
        nav.gps_type = c.type;
        nav.gps_use_index = c.index;
        aircraft_at(0.0, 0.0);
        run(__real__Z19OLD_update_orb_horzv, 189);
        const auto t = texts();
        ASSERT_EQ(t.size(), 1u) << c.type << " " << c.index;
        EXPECT_EQ(t[0].text, "Horizontal Situation 1");
        EXPECT_TRUE(panel_calls.named("OLD_plot_INS_needle").empty());
        EXPECT_EQ(OLD_dis_nm, dis);
        EXPECT_EQ(nav.hdg_hold_mag, hdg);
    }
}

// ---------------------------------------------------------------------------
// Entry pages
// ---------------------------------------------------------------------------

TEST_F(LegacyOrbiter, EntryPagesByDistanceAndTheSymbolsPlace)
{
    one_airport(1);
    flt[0].dob_y = 300.0;
    struct Case {
        float dis;
        int page;
        float x, tol;
    } cases[] = {{1100.0f, 0, -47.0f, 0.05f}, {1099.99f, 1, 91.0f, 0.2f}, {3000.0f, 0, 48.7f, 0.05f}, {16.0f, 5, -47.0f, 0.05f}, {15.99f, 6, 91.0f, 0.2f}};
    for (const Case& c : cases) {
        OLD_dis_nm = c.dis;
        run(__real__Z19OLD_update_orb_vertv, 190);
        EXPECT_EQ(OLD_EFIS_mode, c.page) << c.dis;
        const auto sym = needles(43);
        ASSERT_LE(sym.size(), 1u);
        if (!sym.empty()) {
            EXPECT_NEAR(sym[0][0], c.x, c.tol) << c.dis;
            EXPECT_LE(sym[0][0], c.x);
        }
        EXPECT_NEAR(OLD_TAEM_disX(c.dis), c.x, c.tol) << c.dis;
        // the page's tab lit, its title drawn
        const auto t = texts();
        const char* tabs[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};
        const text_at* tab = find_text(t, tabs[c.page]);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->color, 44);
    }

    // page 3's labels
    OLD_dis_nm = 300.0f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    const auto t = texts();
    for (const char* s : {"166nm", "378nm", "684kft", "1868kft"}) EXPECT_NE(find_text(t, s), nullptr) << s;
    EXPECT_EQ(find_text(t, "166nm")->x, -65.0f);
    EXPECT_EQ(find_text(t, "378nm")->x, 111.0f - 30.0f);
    EXPECT_EQ(find_text(t, "684kft")->y, -95.0f);
    EXPECT_EQ(find_text(t, "1868kft")->y, 89.0f);
    ASSERT_NE(find_text(t, "  Entry Trajectory 4: Total Energy   "), nullptr);
}

TEST_F(LegacyOrbiter, EntryBelowThePagesNearEndStaysOnTheFrame)
{
    one_airport(1);
    // no plan display drawn: 0 nm, page 6, short of its 4 nm near end
    OLD_dis_nm = 0.0f;
    mnw.totl_time = 100.2f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    EXPECT_EQ(OLD_EFIS_mode, 6);
    auto sym = needles(43);
    ASSERT_EQ(sym.size(), 1u);
    EXPECT_EQ(sym[0][0], -67.0f);
    EXPECT_TRUE(std::isfinite(sym[0][1]));
    EXPECT_LT(OLD_TAEM_disX(0.0f), -47.0f);
    for (const text_at& a : texts()) EXPECT_TRUE(std::isfinite(a.y)) << a.text;
    mnw.totl_time = 100.7f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    EXPECT_TRUE(needles(43).empty()) << "off the frame it blinks at 1 Hz";

    // beyond about 6282 nm on page 0 it stands on the right edge
    OLD_dis_nm = 7000.0f;
    mnw.totl_time = 101.0f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    sym = needles(43);
    ASSERT_EQ(sym.size(), 1u);
    EXPECT_EQ(sym[0][0], 111.0f);
}

TEST_F(LegacyOrbiter, EntryCuesTargetsRollAndTrail)
{
    one_airport(1);
    flt_struct& f = flt[0];
    f.dob_y = 300.0 + 60000.0;
    f.phi = 0.0f;
    nav.act_crs_mag[4] = 45.0f;

    // at 20000 ft/s: 40 degrees and about 17.3 ft/s^2
    OLD_dis_nm = 3000.0f;
    f.V_msc = 20000.0f / con.mtrstoft;
    run(__real__Z19OLD_update_orb_vertv, 190);
    auto t = texts();
    const text_at *alpha_t = nullptr, *decel_t = nullptr;
    for (const text_at& a : t) {
        if (a.color == 47 && a.text == ">") alpha_t = &a;
        if (a.color == 47 && a.text == "<") decel_t = &a;
    }
    ASSERT_NE(alpha_t, nullptr);
    ASSERT_NE(decel_t, nullptr);
    EXPECT_NEAR(alpha_t->y, 3.5f * 40.0f - 98.0f, 1e-3f);
    EXPECT_NEAR((decel_t->y + 98.0f) / 3.5f, 17.3f, 0.02f);
    EXPECT_NE(find_text(t, "left"), nullptr);

    // at the page's near end the nominal is point 1: 1.05 of it commands 80
    OLD_dis_nm = 1100.0f;
    f.V_msc = 1.05f * nomin_vel[1] / con.mtrstoft;
    run(__real__Z19OLD_update_orb_vertv, 190);
    auto t2 = texts();
    const text_at* v = nullptr;
    for (const text_at& a : t2)
        if (a.text == "v") v = &a;
    ASSERT_NE(v, nullptr);
    EXPECT_NEAR(v->x, -60.0f * 40.0f / 60.0f - 23.0f, 1e-3f) << "80 left, past the scale's end";
    f.V_msc = 0.97f * nomin_vel[1] / con.mtrstoft;
    f.phi = 15.0f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    t2 = texts();
    for (const text_at& a : t2)
        if (a.text == "v") v = &a;
    EXPECT_NEAR(v->x, -15.0f * 40.0f / 60.0f - 23.0f, 0.05f) << "no command: the bank's negative";

    // a page change puts the six trail dots on the symbol
    OLD_dis_nm = 500.0f;
    mnw.totl_time += 1.0f;
    run(__real__Z19OLD_update_orb_vertv, 190);
    const auto sym = needles(43);
    const auto dots = needles(41);
    ASSERT_EQ(sym.size(), 1u);
    ASSERT_EQ(dots.size(), 7u);  // trail and predictor
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(dots[k][0], sym[0][0]) << k;
        EXPECT_EQ(dots[k][1], sym[0][1]) << k;
    }
}

TEST_F(LegacyOrbiter, EntryEnergyDeviationOnTheAltitudePages)
{
    one_airport(1);
    OLD_dis_nm = 16.0f;  // page 5's near end: nominal energy of point 6
    flt[0].V_msc = 0.0f;
    struct Case {
        float above, y;
    } cases[] = {{0.0f, -53.0f}, {2000.0f, -43.0f}, {-4000.0f, -93.0f}, {-9000.0f, -93.0f}};
    for (const Case& c : cases) {
        flt[0].dob_y = 300.0 + (nomin_enr[6] + c.above) / con.mtrstoft;
        run(__real__Z19OLD_update_orb_vertv, 190);
        const auto t = texts();
        const text_at* m = nullptr;
        for (const text_at& a : t)
            if (a.text == ">" && a.color == 44) m = &a;
        ASSERT_NE(m, nullptr);
        EXPECT_NEAR(m->y, c.y, 0.05f) << c.above;
        EXPECT_EQ(m->x, 74.0f);
    }
    // the cues of the entry pages are not drawn here
    EXPECT_EQ(find_text(texts(), "delta roll"), nullptr);
}

}  // namespace
