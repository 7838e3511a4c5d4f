// The re-entry glider's displays: the entry profile and its pages, the
// mapping of distance and value onto the plot, the entry cues, the primary
// display's read-outs and tapes, the approach fixes, the distance to go and
// the steering of the horizontal display.
#include <gtest/gtest.h>

#include <cmath>

#include "records/rec_navdb.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"
#include "tests/support/kept_records.h"

namespace {

// ---------------------------------------------------------------------------
// Profile and pages
// ---------------------------------------------------------------------------

TEST(OrbProfile, PagesStartAtTheirTableDistances)
{
    const struct {
        float dis;
        int page;
    } cases[] = {{9000.0f, 0}, {5053.0f, 0}, {1100.0f, 0}, {1099.9f, 1}, {591.0f, 1}, {378.0f, 2}, {166.0f, 3}, {60.0f, 4}, {16.0f, 5}, {15.9f, 6}, {4.0f, 6}, {0.0f, 6}};
    for (const auto& c : cases) EXPECT_EQ(orb_page(c.dis), c.page) << c.dis;
}

TEST(OrbProfile, DistanceMapsThePagesEndsAndWidensTheNearHalf)
{
    // the half-way distance: 138 * 0.5^e - 47 (python3: 50.581, 39.733, 35.055)
    const float half[7] = {50.581f, 50.581f, 50.581f, 39.733f, 39.733f, 35.055f, 35.055f};
    for (int m = 0; m <= 6; m++) {
        EXPECT_NEAR(orb_page_x(m, nomin_dis[m + 1]), -47.0f, 1e-4f) << m;
        EXPECT_NEAR(orb_page_x(m, nomin_dis[m]), 91.0f, 1e-3f) << m;
        EXPECT_NEAR(orb_page_x(m, 0.5f * (nomin_dis[m] + nomin_dis[m + 1])), half[m], 0.01f) << m;
    }
    // TAEM_disX follows the current page
    EFIS_mode = 4;
    EXPECT_FLOAT_EQ(TAEM_disX(113.0f), orb_page_x(4, 113.0f));
    EFIS_mode = 0;
}

TEST(OrbProfile, ShortOfTheLastPointEverythingStaysANumber)
{
    // below 4 nm (and at 0, before any horizontal display ran) the law is
    // mirrored: left of the near point, moving on, never NaN
    const float x0 = orb_page_x(6, 0.0f), x2 = orb_page_x(6, 2.0f);
    ASSERT_TRUE(std::isfinite(x0));
    EXPECT_LT(x0, x2);
    EXPECT_LT(x2, -47.0f);
    EXPECT_NEAR(x0, -138.0f * std::pow(4.0f / 12.0f, 0.75f) - 47.0f, 1e-3f);
    const orb_nominal n = orb_nominal_at(6, x0, 3000.0f);
    EXPECT_TRUE(std::isfinite(n.y) && std::isfinite(n.value) && std::isfinite(n.ratio));
    EXPECT_TRUE(std::isfinite(orb_energy_y(3000.0f - n.value)));
}

TEST(OrbProfile, EnergyHeightAgreesWithStandardGravity)
{
    // h + V^2 / (2 g0), g0 = 32.174 ft/s^2, within 0.2 %: the nominal
    // profile's table and the aircraft's own energy height
    const double two_g0 = 2.0 * 32.174;
    for (int k = 0; k < ORB_PROFILE_PTS; k++) {
        const double v = nomin_vel[k], ref = v * v / two_g0 + nomin_alt[k];
        EXPECT_NEAR(nomin_enr[k], ref, 0.002 * ref) << k;
    }
    // the aircraft's energy height, from the display's own reckoning of it
    // over the destination airport
    KeptRecords kept;
    kept.keep(flt).keep(nav).keep(con);
    const std::vector<vec_apt_struct> apts = vec_apt;
    vec_apt.assign(1, vec_apt_struct{});
    vec_apt[0].h = 700.0f;
    nav.gps_use_index = 0;
    con.mtrstoft = 3.2808399f;
    for (const float v_ms : {100.0f, 1000.0f, 7000.0f}) {
        flt[0].dob_y = 700.0 + 20000.0;
        flt[0].V_msc = v_ms;
        float alt, vel, enr;
        orb_energy_state(&alt, &vel, &enr);
        EXPECT_NEAR(alt, 20000.0f * 3.2808399f, 0.5f);
        const double v = vel, ref = v * v / two_g0 + alt;
        EXPECT_NEAR(enr, ref, 0.002 * ref) << v_ms << " m/s";
    }
    vec_apt = apts;
    // the energy pages' labels come from these: 1868 and 684 kft on page 3
    EXPECT_EQ((int)(0.001f * nomin_enr[3]), 1868);
    EXPECT_EQ((int)(0.001f * nomin_enr[4]), 684);
    EXPECT_EQ((int)(0.001f * nomin_enr[5]), 180);
}

TEST(OrbProfile, NominalValueAndRatioAlongThePage)
{
    // on the nominal line's far end of page 1 the nominal is point 1's
    // velocity; a velocity 3 % over it gives a ratio of 1.03
    const orb_nominal n = orb_nominal_at(1, 91.0f, 1.03f * 19000.0f);
    EXPECT_NEAR(n.y, 78.0f, 1e-3f);
    EXPECT_NEAR(n.value, 19000.0f, 0.5f);
    EXPECT_NEAR(n.ratio, 1.03f, 1e-4f);
    // on the energy and altitude pages the nominal is an energy
    EXPECT_NEAR(orb_nominal_at(5, -47.0f, 0.0f).value, nomin_enr[6], 1.0f);
    EXPECT_NEAR(orb_page_y(5, nomin_alt[6]), -78.0f, 1e-3f);
    EXPECT_NEAR(orb_page_y(5, nomin_alt[5]), 78.0f, 1e-3f);
}

// ---------------------------------------------------------------------------
// Entry cues
// ---------------------------------------------------------------------------

TEST(OrbCues, BankCommandSideAndPointer)
{
    EXPECT_EQ(orb_bank_cmd(0.97f), 0.0f);
    EXPECT_EQ(orb_bank_cmd(0.5f), 0.0f);
    EXPECT_NEAR(orb_bank_cmd(1.05f), 80.0f, 1e-3f);
    EXPECT_EQ(orb_bank_cmd(3.0f), 80.0f);
    EXPECT_NEAR(orb_bank_cmd(1.0f), 30.0f, 1e-3f);

    EXPECT_EQ(orb_roll_side(0, 92.0f), 0);
    EXPECT_EQ(orb_roll_side(2, 88.0f), 2);
    // a bearing moving 91 -> 93 turns right and stays right until below 88
    int side = 0;
    for (float b : {91.0f, 93.0f, 90.0f, 88.0f}) side = orb_roll_side(side, b);
    EXPECT_EQ(side, 2);
    EXPECT_EQ(orb_roll_side(side, 87.9f), 0);

    // commanded -80 with 30 of bank: delta -110, held at -60
    EXPECT_FLOAT_EQ(orb_roll_pointer_x(-80.0f, 30.0f), -63.0f);
    EXPECT_FLOAT_EQ(orb_roll_pointer_x(60.0f, 0.0f), 17.0f);
    EXPECT_FLOAT_EQ(orb_roll_pointer_x(0.0f, 0.0f), -23.0f);
}

TEST(OrbCues, PressureAndDestinationTexts)
{
    const struct {
        float q;
        const char* text;
    } qs[] = {{12.34f, "0012.3"}, {0.05f, "0000.0"}, {9999.95f, "9999.9"}, {10000.0f, "0000.0"}, {123456.7f, "3456.7"}, {1099511627776.0f, "7776.0"}, {NAN, "0000.0"}};
    for (const auto& c : qs) {
        char s[7];
        orb_q_text(c.q, s);
        EXPECT_STREQ(s, c.text) << c.q;
    }
    const struct {
        float brg;
        const char *text, *side;
    } ds[] = {{90.0f, "00", "left"}, {270.0f, "90", "right"}, {97.9f, "07", "right"}, {-45.0f, "90", "left"}};
    for (const auto& c : ds) {
        char s[3];
        orb_dest_text(c.brg, s);
        EXPECT_STREQ(s, c.text) << c.brg;
        EXPECT_STREQ(orb_dest_side(c.brg), c.side) << c.brg;
    }
}

TEST(OrbCues, EnergyPointerAndSchedules)
{
    EXPECT_FLOAT_EQ(orb_energy_y(0.0f), -56.0f);
    EXPECT_FLOAT_EQ(orb_energy_y(-4000.0f), -96.0f);
    EXPECT_FLOAT_EQ(orb_energy_y(-9000.0f), -96.0f);
    EXPECT_FLOAT_EQ(orb_energy_y(8000.0f), -16.0f);
    EXPECT_FLOAT_EQ(orb_energy_y(20000.0f), -16.0f);
    EXPECT_FLOAT_EQ(orb_energy_y(2000.0f), -46.0f);

    const struct {
        float v, decel;
    } ds[] = {{0.0f, 20.5f}, {2499.0f, 20.5f}, {6500.0f, 26.75f}, {10500.0f, 33.0f}, {15000.0f, 33.0f}, {22000.0f, 11.0f}, {25000.0f, 5.5f}, {25999.0f, 5.0f}, {26000.0f, 5.0f}, {40000.0f, 5.0f}};
    for (const auto& c : ds) EXPECT_NEAR(orb_nominal_decel(c.v), c.decel, 0.01f) << c.v;
    EXPECT_NEAR(orb_nominal_alpha(0.0f), 4.177f, 1e-4f);
    EXPECT_NEAR(orb_nominal_alpha(13999.0f), 40.2f, 0.05f);
    EXPECT_EQ(orb_nominal_alpha(14000.0f), 40.0f);
}

// ---------------------------------------------------------------------------
// Primary display read-outs
// ---------------------------------------------------------------------------

std::string readout_text(float v, int dec)
{
    orb_cell c[5];
    const int n = orb_readout_cells(v, dec, c);
    std::string s;
    int col = -2;
    for (int k = 0; k < n; k++) {
        EXPECT_GT(c[k].col, col);
        col = c[k].col;
        // the hundreds place on row 2, the tens on row 1, the rest on row 0
        EXPECT_EQ(c[k].row, c[k].col == 0 ? 2 : c[k].col == 1 ? 1
                                                              : 0);
        const int cell = c[k].cell;
        s += cell <= 9 ? (char)('0' + cell) : cell == NUM_period ? '.'
                                          : cell == NUM_dash     ? '-'
                                                                 : '_';
    }
    return s;
}

TEST(OrbReadout, ThreePlacesLeadZeroCellsAndSign)
{
    const struct {
        float v;
        int dec;
        const char* cells;
    } cases[] = {{0.0f, 0, "___"}, {0.0f, 1, "__._"}, {7.0f, 0, "__7"}, {0.4f, 1, "__.4"}, {12.5f, 1, "12.5"}, {1234.0f, 0, "234"}, {105.7f, 1, "05.7"}, {-12.5f, 0, "-_12"}, {-0.3f, 0, "-___"}, {1000.0f, 0, "000"}, {1099511627776.0f, 0, "776"}, {NAN, 0, "___"}};
    for (const auto& c : cases) EXPECT_EQ(readout_text(c.v, c.dec), c.cells) << c.v << " " << c.dec;
}

// ---------------------------------------------------------------------------
// Approach of the horizontal display
// ---------------------------------------------------------------------------

float dist(const float a[2], const float b[2]) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

class OrbApproach : public ::testing::Test {
protected:
    void SetUp() override { CON_init_tables(); }
};

TEST_F(OrbApproach, RunwayChoice)
{
    EXPECT_EQ(orb_horz_runway(3), 2);
    EXPECT_EQ(orb_horz_runway(10), 6);
    EXPECT_EQ(orb_horz_runway(7), 6);
    EXPECT_EQ(orb_horz_runway(1), 0);
    EXPECT_EQ(orb_horz_runway(0), -1);
}

TEST_F(OrbApproach, FixesLieOnTheCircleLeftOfTheFinal)
{
    // runway heading 90 (landing east), reference at the origin, 3000 m
    // long, aircraft far west
    const float nm = con.nmtomtrs;
    orb_approach a;
    orb_approach_points(0.0, 0.0, 90.0f * con.degtorad, 1500.0f, -100000.0, 0.0, &a);
    EXPECT_NEAR(a.td[0], 98500.0f, 0.05f);
    EXPECT_NEAR(a.td[1], 0.0f, 0.05f);
    // fix 3 7 nm short of the threshold on the centre line
    EXPECT_NEAR(a.fix[2][0], 98500.0f - 7.0f * nm, 0.05f);
    EXPECT_NEAR(a.fix[2][1], 0.0f, 0.05f);
    // the circle's centre 2.3 nm north (z negative: left looking east)
    EXPECT_NEAR(a.hac[1], -2.3f * nm, 0.05f);
    EXPECT_NEAR(a.hac[0], a.fix[2][0], 0.05f);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(dist(a.fix[k], a.hac), 2.3f * nm, 0.05f) << k;
    // fix 1 opposite fix 3, fix 2 the far side from the runway
    EXPECT_NEAR(a.fix[0][1], -4.6f * nm, 0.05f);
    EXPECT_NEAR(a.fix[1][0], a.hac[0] - 2.3f * nm, 0.05f);
}

TEST_F(OrbApproach, FixesPassInOrderAndTheDistanceToGoFollows)
{
    const float nm = con.nmtomtrs;
    orb_approach a;
    orb_approach_points(0.0, 0.0, 90.0f * con.degtorad, 1500.0f, -100000.0, 0.0, &a);
    int flags[3] = {0, 0, 0};
    float next[2];
    orb_pass_fixes(a, flags);
    const float chord = 2.3f * std::sqrt(2.0f);
    const float far = orb_dis_to_go(a, flags, next);
    EXPECT_NEAR(far, std::hypot(a.fix[0][0], a.fix[0][1]) / nm + 2.0f * chord + 7.0f, 1e-3f);
    EXPECT_EQ(next[0], a.fix[0][0]);

    // within 1 nm of fix 2 before fix 1: both passed, on to fix 3 + 7 nm
    orb_approach b;
    orb_approach_points(0.0, 0.0, 90.0f * con.degtorad, 1500.0f, (double)(a.fix[1][0] - 100000.0f + 0.9f * nm),
                        (double)a.fix[1][1], &b);
    orb_pass_fixes(b, flags);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 0);
    const float d = orb_dis_to_go(b, flags, next);
    EXPECT_NEAR(d, std::hypot(b.fix[2][0], b.fix[2][1]) / nm + 7.0f, 1e-3f);
    EXPECT_EQ(next[0], b.fix[2][0]);
    EXPECT_EQ(next[1], b.fix[2][1]);

    // leaving the path again brings no fix back
    orb_pass_fixes(a, flags);
    EXPECT_EQ(flags[1], 1);

    // within 1 nm of fix 3: straight to the threshold
    orb_approach c;
    orb_approach_points(0.0, 0.0, 90.0f * con.degtorad, 1500.0f, (double)(a.fix[2][0] - 100000.0f + 0.5f * nm),
                        0.0, &c);
    orb_pass_fixes(c, flags);
    EXPECT_EQ(flags[2], 1);
    EXPECT_NEAR(orb_dis_to_go(c, flags, next), std::hypot(c.td[0], c.td[1]) / nm, 1e-4f);
    EXPECT_EQ(next[0], c.td[0]);
}

TEST_F(OrbApproach, ScaleFitsThePathOrCapsAt25PixelsANm)
{
    const float nm = con.nmtomtrs;
    // the threshold 200 nm ahead, the path along the nose: the farthest
    // forward point lands 250 px ahead of the symbol
    {
        const float td[2] = {0.0f, -200.0f * nm}, f3[2] = {0.0f, -193.0f * nm}, hac[2] = {-2.3f * nm, -193.0f * nm};
        const float ppm = orb_horz_scale(td, f3, hac);
        EXPECT_NEAR(-td[1] * ppm, 250.0f, 1e-3f);
    }
    // all within 4.6 nm aside and 10 nm ahead: the cap
    {
        const float td[2] = {2.0f * nm, -9.0f * nm}, f3[2] = {2.0f * nm, -2.0f * nm}, hac[2] = {-0.3f * nm, -4.0f * nm};
        EXPECT_NEAR(orb_horz_scale(td, f3, hac) * nm, 25.0f, 1e-4f);
    }
    // all behind: the sides and the cap decide, the forward limit does not
    {
        const float td[2] = {0.0f, 30.0f * nm}, f3[2] = {0.0f, 23.0f * nm}, hac[2] = {-2.3f * nm, 23.0f * nm};
        EXPECT_NEAR(orb_horz_scale(td, f3, hac), 115.0f / (4.6f * nm), 1e-9f);
    }
}

TEST_F(OrbApproach, LoadFactorText)
{
    const struct {
        float g;
        const char* text;
    } cases[] = {{1.0f, "1.0"}, {-0.5f, "-0.5"}, {12.34f, "2.3"}, {-0.04f, "0.0"}, {NAN, "0.0"}, {1e30f, "0.0"}};
    for (const auto& c : cases) {
        char s[5];
        orb_gload_text(c.g, s);
        EXPECT_STREQ(s, c.text) << c.g;
    }
}

// ---------------------------------------------------------------------------
// The displays, from what they draw
// ---------------------------------------------------------------------------

// The textured quads of a capture. The plain fills carry no texture window
// of their own: left out, they cannot join the textured cells next to them.
std::vector<pt_quad> textured_quads(std::vector<fb_prim> prims)
{
    prims.erase(std::remove_if(prims.begin(), prims.end(),
                               [](const fb_prim& p) {
                                   if (p.kind != fb_prim::POLYGON) return false;
                                   for (const fb_vertex& v : p.v)
                                       if (v.s != p.v[0].s || v.t != p.v[0].t) return false;
                                   return true;
                               }),
                prims.end());
    return pt_quads(prims);
}

class OrbDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        kept_.keep(nav).keep(env).keep(dis_nm).keep(rwy_wrl).keep(EFIS_mode);
        kept_apt_ = vec_apt;
        kept_nav_ = vec_nav;
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].h = 0.0f;
        nav.gps_type = 1;
        nav.gps_use_index = 0;
        env.mag_var = 0.0f;
        mnw.totl_time = 100.0f;
    }
    void TearDown() override
    {
        vec_apt = kept_apt_;
        vec_nav = kept_nav_;
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
    }
    static std::vector<pt_quad> draw(void (*display)())
    {
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        return textured_quads(fb_capture([display] { display(); }));
    }
    KeptRecords kept_;
    std::vector<vec_apt_struct> kept_apt_;
    std::vector<vec_nav_struct> kept_nav_;
};

// Whether the text strip drew glyph c with its cell's left edge and bottom
// at (x, y) about the slot origin (cells 6 wide, one row of 30).
bool glyph_at(const std::vector<pt_quad>& q, char c, float x, float y, float tol = 0.01f, float h = 30.0f)
{
    for (const pt_quad& p : q) {
        if (std::fabs(p.h - h) > 0.05f || std::fabs(p.w - 6.0f) > 0.05f) continue;
        if (gt_char((int)std::lround(p.s0 * 512.0f / 6.0f)) != c) continue;
        if (std::fabs(p.cx - 3.0f - GT_OX - x) <= tol && std::fabs(p.cy - 0.5f * h - GT_OY - y) <= tol) return true;
    }
    return false;
}

class OrbVert : public OrbDisplay {
protected:
    void SetUp() override
    {
        OrbDisplay::SetUp();
        if (IsSkipped()) return;
        // layer 1: the three symbols; layer 4: the text strip, 6 a cell
        gt_slot(190, 3, 4, 318.0f);
    }
    static std::vector<gt_text> texts(const std::vector<pt_quad>& q) { return gt_texts(q, 6.0f, 30.0f); }
    // the aircraft at distance d and velocity v (ft/s), 100 kft up
    static void at(float d, float v)
    {
        dis_nm = d;
        flt[0].V_msc = v / con.mtrstoft;
        flt[0].dob_y = 100000.0 / (double)con.mtrstoft;
    }
};

TEST_F(OrbVert, PagesLabelsAndIndicators)
{
    const struct {
        float dis;
        const char *title, *near, *far, *bottom, *top;
    } cases[] = {
        // the strip has capitals only
        {6000.0f, "ENTRY TRAJECTORY 1: RELATIVE VELOCITY", "1100NM", "5053NM", "11257KT", "15241KT"},
        {200.0f, "ENTRY TRAJECTORY 4: TOTAL ENERGY", "166NM", "378NM", "684KFT", "1868KFT"},
        {10.0f, "VERTICAL SITUATION 2: ALTITUDE", "4NM", "16NM", "5800FT", "30000FT"},
    };
    for (const auto& c : cases) {
        at(c.dis, 5000.0f);
        const auto t = texts(draw(update_orb_vert));
        ASSERT_NE(gt_find(t, c.title), nullptr) << c.dis;
        const gt_text* n = gt_find(t, c.near);
        const gt_text* f = gt_find(t, c.far);
        const gt_text* b = gt_find(t, c.bottom);
        const gt_text* tp = gt_find(t, c.top);
        ASSERT_TRUE(n && f && b && tp) << c.dis;
        EXPECT_FLOAT_EQ(n->x, -64.0f);
        // right-aligned on 111, the value labels centred on 22
        EXPECT_FLOAT_EQ(f->x + 6.0f * (float)f->s.size(), 111.0f);
        EXPECT_FLOAT_EQ(b->x + 3.0f * (float)b->s.size(), 22.0f);
        EXPECT_FLOAT_EQ(tp->x + 3.0f * (float)tp->s.size(), 22.0f);
        EXPECT_FLOAT_EQ(b->y, -98.0f);
        EXPECT_FLOAT_EQ(tp->y, 87.0f);
        for (const char* ind : {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"}) EXPECT_NE(gt_find(t, ind), nullptr);
    }
}

TEST_F(OrbVert, SymbolSteadyInsideAndBlinkingOnTheEdge)
{
    // page 0: x = 138 sqrt(t) - 47; t for x 110.9 and 111.5
    auto dis_at = [](float x) {
        const float p = (x + 47.0f) / 138.0f;
        return 1100.0f + p * p * (5053.0f - 1100.0f);
    };
    const struct {
        float x, time;
        bool shown;
        float drawn_x;
    } cases[] = {{110.9f, 100.0f, true, 110.9f}, {110.9f, 100.5f, true, 110.9f}, {111.5f, 100.0f, true, 111.0f}, {111.5f, 100.5f, false, 0.0f}};
    for (const auto& c : cases) {
        at(dis_at(c.x), 22000.0f);
        mnw.totl_time = c.time;
        const auto ac = gt_layer(draw(update_orb_vert), 1, 0);
        ASSERT_EQ(ac.size(), c.shown ? 1u : 0u) << c.x << " " << c.time;
        if (c.shown) {
            EXPECT_NEAR(ac[0].cx - GT_OX, c.drawn_x, 0.02f);
        }
    }
    EXPECT_EQ(EFIS_mode, 0);
}

TEST_F(OrbVert, TrailRefilledOnAPageChangeThenOneDotPerInterval)
{
    // unturned symbols stand on whole pixels
    at(800.0f, 16000.0f);
    mnw.totl_time = 200.0f;
    auto dots = gt_layer(draw(update_orb_vert), 1, 2);
    ASSERT_EQ(dots.size(), 6u);
    const float x1 = TAEM_disX(800.0f) + GT_OX;
    for (const pt_quad& d : dots) EXPECT_NEAR(d.cx, x1, 0.51f);

    // a new page: all six at the aircraft's new place on the first frame
    at(500.0f, 12000.0f);
    mnw.totl_time = 201.0f;
    dots = gt_layer(draw(update_orb_vert), 1, 2);
    ASSERT_EQ(dots.size(), 6u);
    const float x2 = TAEM_disX(500.0f) + GT_OX;
    for (const pt_quad& d : dots) EXPECT_NEAR(d.cx, x2, 0.51f);

    // within 30 s nothing new is stored, after them one dot moves
    at(480.0f, 12000.0f);
    mnw.totl_time = 230.0f;
    dots = gt_layer(draw(update_orb_vert), 1, 2);
    EXPECT_EQ(std::count_if(dots.begin(), dots.end(), [&](const pt_quad& d) { return std::fabs(d.cx - x2) < 0.51f; }), 6);
    mnw.totl_time = 231.5f;
    dots = gt_layer(draw(update_orb_vert), 1, 2);
    EXPECT_EQ(std::count_if(dots.begin(), dots.end(), [&](const pt_quad& d) { return std::fabs(d.cx - x2) < 0.51f; }), 5);

    // the altitude pages keep no trail
    at(10.0f, 600.0f);
    EXPECT_TRUE(gt_layer(draw(update_orb_vert), 1, 2).empty());
}

TEST_F(OrbVert, PredictorLagsTheDeviationRateByTwoSeconds)
{
    // page 1 at a fixed distance, velocity rising steadily: D grows by dD
    // a frame, the rate's 30 s lead R = dD / 0.05 * 30
    mnw.prd_FM = 0.05f;
    const float dv = 4.0f;  // ft/s a frame
    const float dD = 156.0f / (19000.0f - 14000.0f) * dv, R = dD / 0.05f * 30.0f;
    float v = 16000.0f;
    at(800.0f, v);
    draw(update_orb_vert);  // the predictor's history starts here
    // what earlier cases left in the filter dies away first: no change
    for (int k = 0; k < 300; k++) draw(update_orb_vert);
    std::vector<pt_quad> q;
    for (int k = 0; k < 40; k++) {
        v += dv;
        at(800.0f, v);
        q = draw(update_orb_vert);
    }
    const auto ac = gt_layer(q, 1, 0), pr = gt_layer(q, 1, 1);
    ASSERT_EQ(ac.size(), 1u);
    ASSERT_EQ(pr.size(), 1u);
    // 40 frames of gain 0.025: 1 - 0.975^40 of the rate, left of the symbol
    const float expect = (1.0f - std::pow(0.975f, 40.0f)) * R;
    // the predictor stands on whole pixels
    EXPECT_NEAR(ac[0].cx - pr[0].cx, expect, 0.6f);
    EXPECT_NEAR(1.0f - std::pow(0.975f, 40.0f), 1.0f - std::exp(-1.0f), 0.01f);
}

TEST_F(OrbVert, CuesOnTheEntryPages)
{
    at(800.0f, 16000.0f);
    nav.act_crs_mag[4] = 90.0f;
    flt[0].Qstatic = 9999.95f / con.meptoenp;
    flt[0].phi = 30.0f;
    auto q = draw(update_orb_vert);
    auto t = texts(q);
    // "dest:" runs on into its two digits, "Q:" into the pressure
    const gt_text* d = gt_find(t, "DEST:00");
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->x, -48.0f);
    ASSERT_NE(gt_find(t, "Q:9999.9"), nullptr);
    ASSERT_NE(gt_find(t, "LEFT"), nullptr);
    ASSERT_NE(gt_find(t, "DELTA ROLL"), nullptr);
    for (const char* s : {"0 - 0", "5 - 5", "50 - 50", "ALP DEC"}) EXPECT_NE(gt_find(t, s), nullptr) << s;
    // the velocity on the nominal: no bank, left; the pointer at
    // -30 * 40 / 60 - 20 - 3
    EXPECT_TRUE(glyph_at(q, 'V', -43.0f, 80.0f, 0.02f));

    nav.act_crs_mag[4] = 270.0f;
    t = texts(draw(update_orb_vert));
    EXPECT_NE(gt_find(t, "DEST:90"), nullptr);
    EXPECT_NE(gt_find(t, "RIGHT"), nullptr);
}

TEST_F(OrbVert, EnergyPointerOnTheAltitudePages)
{
    // 16 nm: page 5 at its near point, the nominal there point 6's energy
    dis_nm = 16.0f;
    flt[0].V_msc = 0.0f;
    const struct {
        float above, y;
    } cases[] = {{0.0f, -56.0f}, {-4000.0f, -96.0f}, {-6000.0f, -96.0f}, {8000.0f, -16.0f}};
    for (const auto& c : cases) {
        flt[0].dob_y = (double)(nomin_enr[6] + c.above) / (double)con.mtrstoft;
        const auto q = draw(update_orb_vert);
        EXPECT_EQ(EFIS_mode, 5);
        EXPECT_TRUE(glyph_at(q, '>', 76.0f, c.y, 0.02f)) << c.above;
        EXPECT_EQ(gt_find(texts(q), "DELTA ROLL"), nullptr);
    }
}

TEST_F(OrbVert, UnpoweredOrNoDestinationDrawsAndChangesNothing)
{
    at(800.0f, 16000.0f);
    EFIS_mode = 3;
    alt_ft = 7.0f;
    for (int k = 0; k < 3; k++) {
        stg.avionics = k != 0;
        flt[0].ENGN_bat_volt[0] = k == 1 ? 0.1f : 1.0f;
        nav.gps_use_index = k == 2 ? 1 : 0;
        EXPECT_TRUE(draw(update_orb_vert).empty()) << k;
        EXPECT_EQ(EFIS_mode, 3);
        EXPECT_EQ(alt_ft, 7.0f);
    }
}

// ---------------------------------------------------------------------------

class OrbPrim : public OrbDisplay {
protected:
    void SetUp() override
    {
        OrbDisplay::SetUp();
        if (IsSkipped()) return;
        // layer 4: the digit strip, 6 a cell, four rows
        gt_slot(188, 16, 4, 96.0f);
        flt[0].V_msc = 100.0f;
    }
    // the read-out of the tape at offset (ox, oy)
    static std::string readout(const std::vector<pt_quad>& q, float ox, float oy)
    {
        // a tape's tick may share the read-out's band: only cells a
        // read-out draws count
        std::string s = pt_readout(q, GT_OX + ox, GT_OY + oy, -9.0f, 56.0f, 4, 4);
        s.erase(std::remove(s.begin(), s.end(), '?'), s.end());
        return s;
    }
};

TEST_F(OrbPrim, UnpoweredDrawsNothingAndLeavesTheOrigin)
{
    flt[0].ENGN_bat_volt[0] = 0.05f;
    EXPECT_TRUE(draw(update_orb_prim).empty());
    EXPECT_EQ(mnw.win_x, GT_OX);
    EXPECT_EQ(mnw.win_y, GT_OY);
    flt[0].ENGN_bat_volt[0] = 1.0f;
    stg.avionics = 0;
    EXPECT_TRUE(draw(update_orb_prim).empty());
    stg.avionics = 1;
    EXPECT_FALSE(draw(update_orb_prim).empty());
    EXPECT_EQ(mnw.win_x, GT_OX);
    EXPECT_EQ(mnw.win_y, GT_OY);
}

TEST_F(OrbPrim, ReadOutsOfTheFiveTapes)
{
    flt[0].alpha = 12.5f;
    flt[0].v_ind_kts = 1234.0f;
    flt[0].vvi_ind_fpm = -12.5f * 60.0f;
    flt[0].h_ind_ft = 7000.0f;
    flt[0].g_axil = -105.75f / (con.g * con.mtrstoft);
    const auto q = draw(update_orb_prim);
    EXPECT_EQ(readout(q, -100.0f, 70.0f), "12.5");
    EXPECT_EQ(readout(q, -70.0f, 70.0f), "234");
    EXPECT_EQ(readout(q, 70.0f, 70.0f), "-_12");
    EXPECT_EQ(readout(q, 100.0f, 70.0f), "__7");
    EXPECT_EQ(readout(q, -100.0f, -70.0f), "05.7");
}

TEST_F(OrbPrim, AngleOfAttackFadesOutAtRest)
{
    flt[0].alpha = 8.0f;
    const struct {
        float v;
        const char* shown;
    } cases[] = {{0.0f, "__._"}, {-3.0f, "__._"}, {0.5f, "_4.0"}, {1.0f, "_8.0"}, {50.0f, "_8.0"}};
    for (const auto& c : cases) {
        flt[0].V_msc = c.v;
        EXPECT_EQ(readout(draw(update_orb_prim), -100.0f, 70.0f), c.shown) << c.v;
    }
}

TEST_F(OrbPrim, TapesStayAtTheirOffsetsWhenTheSlotScales)
{
    // captions 6 texels a cell; the slot at twice its size
    gt_slot(188, 16, 4, 96.0f);
    ren.tex_dx_vis[pt_tex(0, 3)] = 318.0f;
    ins_size = 2.0f;
    mnw.win_x = GT_OX;
    mnw.win_y = GT_OY;
    const auto prims = fb_capture([] { update_orb_prim(); });
    // the background boxes: 24 by 100, unscaled, at the unscaled offsets
    int boxes = 0;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON) continue;
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const fb_vertex& v : p.v) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        if (std::fabs(x1 - x0 - 24.0f) < 0.01f && std::fabs(y1 - y0 - 100.0f) < 0.01f &&
            std::fabs(0.5f * (x0 + x1) - (GT_OX - 70.0f)) < 0.01f && std::fabs(0.5f * (y0 + y1) - (GT_OY + 70.0f)) < 0.01f)
            boxes++;
    }
    EXPECT_GE(boxes, 1);
    // the captions scale about the tape's centre: KIAS 2 x (-12, 60) from
    // (-70, 70); read at half size about the slot origin
    std::vector<pt_quad> q = textured_quads(prims);
    for (pt_quad& p : q) {
        p.cx = GT_OX + 0.5f * (p.cx - GT_OX);
        p.cy = GT_OY + 0.5f * (p.cy - GT_OY);
        p.w *= 0.5f;
        p.h *= 0.5f;
    }
    // neighbouring captions overlap at this size: read KIAS's first and
    // last glyphs
    EXPECT_TRUE(glyph_at(q, 'K', 0.5f * (-70.0f - 24.0f), 0.5f * (70.0f + 120.0f), 0.01f, 7.0f));
    EXPECT_TRUE(glyph_at(q, 'S', 0.5f * (-70.0f - 24.0f) + 18.0f, 0.5f * (70.0f + 120.0f), 0.01f, 7.0f));
}

// ---------------------------------------------------------------------------

class OrbHorz : public OrbDisplay {
protected:
    void SetUp() override
    {
        OrbDisplay::SetUp();
        if (IsSkipped()) return;
        gt_slot(189, 2, 4, 318.0f);
        vec_apt[0].rwy.assign(3, vec_rwy_struct{});
        for (vec_rwy_struct& r : vec_apt[0].rwy) r.psi_true = 90.0f, r.len = 3000.0f;
        flt[0].cos_psi = 1.0f;
        mnw.first_miss_cycle = 1;
    }
};

TEST_F(OrbHorz, DestinationOutsideItsListOrWithoutRunwaysIsBlank)
{
    dis_nm = 12.0f;
    nav.hdg_hold_mag = 33.0f;
    rwy_wrl = 5;
    const struct {
        int type, index;
        int runways;
    } cases[] = {{1, 1, 3}, {1, -1, 3}, {1, 0, 0}, {3, 0, 3}};
    for (const auto& c : cases) {
        nav.gps_type = c.type;
        nav.gps_use_index = c.index;
        vec_apt[0].rwy.resize((size_t)c.runways);
        EXPECT_TRUE(draw(update_orb_horz).empty());
        EXPECT_EQ(dis_nm, 12.0f);
        EXPECT_EQ(nav.hdg_hold_mag, 33.0f);
        EXPECT_EQ(rwy_wrl, 5);
    }
}

TEST_F(OrbHorz, WritesDistanceCourseAndRunway)
{
    // the aircraft 20 nm north of the threshold, heading north: next is fix 1
    double px, py, pz;
    xdob_xyz_with_latlonel(&px, &py, &pz, 0.0, 0.0, 0.0);
    flt[0].dob_x = px;
    flt[0].dob_z = pz - 20.0 * (double)con.nmtomtrs;
    env.mag_var = -5.0f;
    draw(update_orb_horz);
    EXPECT_EQ(rwy_wrl, 2);
    orb_approach a;
    orb_approach_points(px, pz, 90.0f * con.degtorad, 1500.0f, flt[0].dob_x, flt[0].dob_z, &a);
    const int none[3] = {0, 0, 0};
    float next[2];
    EXPECT_FLOAT_EQ(dis_nm, orb_dis_to_go(a, none, next));
    const float brg = std::atan2(next[0], -next[1]) * con.radtodeg;
    EXPECT_FLOAT_EQ(nav.OBS_mag[4], brg - 5.0f);
    EXPECT_GE(nav.hdg_hold_mag, 0.0f);
    EXPECT_NEAR(glass_wrap180(nav.hdg_hold_mag - (brg - 5.0f)), 0.0f, 1e-3f);
    EXPECT_LT(brg, 0.0f);  // fix 1 lies west of north here: the hold wraps
    EXPECT_NEAR(nav.hdg_hold_mag, brg - 5.0f + 360.0f, 1e-3f);

    // the load factor read-out, a negative one a cell further left
    flt[0].g_nrml = -0.5f;
    const auto q = draw(update_orb_horz);
    const auto t = gt_texts(q, 6.0f, 30.0f);
    for (int k = 0; k < 4; k++) EXPECT_TRUE(glyph_at(q, "-0.5"[k], 6.0f * (float)k, -133.0f)) << k;
    flt[0].g_nrml = 1.0f;
    const auto q1 = draw(update_orb_horz);
    for (int k = 0; k < 3; k++) EXPECT_TRUE(glyph_at(q1, "1.0"[k], 6.0f + 6.0f * (float)k, -133.0f)) << k;
    EXPECT_NE(gt_find(t, "HORIZONTAL SITUATION 1"), nullptr);
}

TEST_F(OrbHorz, FixesStayPassedUntilTheNextFlightStart)
{
    double px, py, pz;
    xdob_xyz_with_latlonel(&px, &py, &pz, 0.0, 0.0, 0.0);
    orb_approach a;
    orb_approach_points(px, pz, 90.0f * con.degtorad, 1500.0f, px, pz, &a);
    const int none[3] = {0, 0, 0}, all[3] = {1, 1, 1};
    float next[2];
    // half a mile from fix 3 (relative points are from the reference here)
    auto place = [&](const float rel[2], float dx) {
        flt[0].dob_x = px + (double)rel[0] + (double)dx;
        flt[0].dob_z = pz + (double)rel[1];
    };
    mnw.first_miss_cycle = 1;
    place(a.fix[2], 0.5f * con.nmtomtrs);
    draw(update_orb_horz);
    mnw.first_miss_cycle = 0;
    // then far out behind fix 1: still straight to the threshold
    place(a.fix[0], -30.0f * con.nmtomtrs);
    draw(update_orb_horz);
    orb_approach b;
    orb_approach_points(px, pz, 90.0f * con.degtorad, 1500.0f, flt[0].dob_x, flt[0].dob_z, &b);
    EXPECT_FLOAT_EQ(dis_nm, orb_dis_to_go(b, all, next));
    // a new flight: every fix ahead again
    mnw.first_miss_cycle = 1;
    draw(update_orb_horz);
    EXPECT_FLOAT_EQ(dis_nm, orb_dis_to_go(b, none, next));
}

}  // namespace
