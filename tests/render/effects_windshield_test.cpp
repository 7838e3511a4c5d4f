// Windshield effects in the window's 2-D projection: hail marks and their
// sound, the limit of fifty, their clearing at a flight start, the glare
// veil, the frost and the yaw string, captured through feedback.
#include <cmath>

#include "tests/render/effects_test_support.h"

namespace {

// Drives OGL_windshield_effects in a flat pixel projection and checks what it draws through
// feedback and what it plays through the recorded cloud_calls. Hail marks are state that outlives
// a call: a pass with hail may add one, later front passes draw them again, and only a flight
// start clears them. For that reason SetUp ends with a flight start, and the tests often add marks
// in one pass and count them in another with the hail at zero. Glare, frost and yaw string depend
// on the records set before each pass.
class Windshield : public EffectsTest {
protected:
    void SetUp() override
    {
        // The base SetUp gives a view and projection for 3-D work; flat_2d below replaces the
        // projection, so it has to come after.
        EffectsTest::SetUp();
        if (IsSkipped()) return;
        // The base fixture does not keep veh, and the yaw string cases write to it.
        kept_.keep(veh);
        flat_2d();
        mnw.x1_pix = mnw.y1_pix = 0.0f;
        mnw.x2_pix = mnw.y2_pix = float(WIN);
        ren.glare_rat = 0.0f;
        ren.view_type_act = 1500;
        ren.cockpit_lite_on = 0;
        veh[0].yawstring_x = veh[0].yawstring_y = 0.0f;
        flight_start();
    }

    // A flight start clears the marks, here seen from a side view.
    static void flight_start()
    {
        // The flag is raised for a single call. Left at 1, it would clear the marks again on every
        // later pass.
        mnw.first_miss_cycle = 1;
        OGL_windshield_effects(0, 0.0f, 0.0f);
        mnw.first_miss_cycle = 0;
    }

    // A front of 1 draws the marks already there and, given enough hail and speed, adds one first.
    // With hail at 0 it shows the marks without changing them.
    static std::vector<fb_prim> pass(int front, float hail, float ice)
    {
        return fb_capture([&] { OGL_windshield_effects(front, hail, ice); });
    }

    // Polygons of one colour and alpha, folded into the quads they came from.
    static std::vector<std::vector<fb_vertex>> quads(const std::vector<fb_prim>& prims, float grey, float alpha)
    {
        // Vertices of all matching polygons are strung together and then cut into groups, so two
        // triangles of one quad end up side by side.
        std::vector<fb_vertex> v;
        int per = 4;
        for (const fb_prim& p : prims) {
            // Only the first vertex is compared, by its red and alpha, which is enough for shapes
            // of one flat colour.
            if (p.kind != fb_prim::POLYGON || !fb_near(p.v[0].r, grey) || !fb_near(p.v[0].a, alpha)) continue;
            // The first match decides the grouping for the rest: triangles mean 6 vertices a quad,
            // anything else 4.
            if (v.empty()) per = p.v.size() == 3 ? 6 : 4;
            v.insert(v.end(), p.v.begin(), p.v.end());
        }
        std::vector<std::vector<fb_vertex>> out;
        // An incomplete group at the end is dropped.
        for (size_t k = 0; k + per <= v.size(); k += per) out.emplace_back(v.begin() + k, v.begin() + k + per);
        return out;
    }

    static int hail_sounds()
    {
        // Counts every sound since cloud_calls was last reset, so a test that wants the sounds of
        // one pass must reset it first.
        int n = 0;
        for (const cloud_sound_call& s : cloud_calls.sounds) {
            EXPECT_EQ(s.slot, 45);
            EXPECT_EQ(s.pitch, 1.0f);
            EXPECT_EQ(s.volume, 1.0f);
            n++;
        }
        return n;
    }
};

// The yaw string is drawn in this grey too, but as a line, which quads() passes over.
constexpr float MARK_GREY = 0.3f;

// The window inset so that no mark reaches the edge of the frame buffer.
constexpr float INSET_LO = 100.0f, INSET_HI = 412.0f;

TEST_F(Windshield, HailMarksTheFrontWindowOnlyAboveHalfAndAboveAHundredKnots)
{
    // Marks reach at most 40 * sqrt 2 = 56.6 pixels from their centre, so with centres from 100 to
    // 412 they stay between 43 and 469. Feedback clips polygons at the window's edge, which would
    // change their vertex count.
    mnw.x1_pix = mnw.y1_pix = INSET_LO;
    mnw.x2_pix = mnw.y2_pix = INSET_HI;
    struct Case {
        int front;
        float hail, kts;
        int marks;
    } cases[] = {{1, 0.5f, 150.0f, 0}, {1, 0.6f, 100.0f, 0}, {1, 0.6f, 100.5f, 1}, {1, 1.0f, 300.0f, 1}, {0, 1.0f, 300.0f, 0}};
    mnw.prd_FM = 2.0f;  // the chance per pass exceeds 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hail * 1000 + c.kts);
        flight_start();
        cloud_calls = cloud_calls_struct{};
        flt[0].v_ind_kts = c.kts;
        pass(c.front, c.hail, 0.0f);
        EXPECT_EQ(hail_sounds(), c.marks);
        // A second pass without hail reads the marks back. It uses the front view even for the
        // side view case, to show that no mark was stored there unseen.
        const auto marks = quads(pass(1, 0.0f, 0.0f), MARK_GREY, 1.0f);
        ASSERT_EQ(int(marks.size()), c.marks);
        for (const auto& q : marks) {
            float cx = 0, cy = 0;
            // The mean is the centre for 6 vertices as well, because the two corners counted twice
            // lie on opposite ends of a diagonal.
            for (const fb_vertex& v : q) cx += v.x / float(q.size()), cy += v.y / float(q.size());
            EXPECT_TRUE(cx >= INSET_LO && cx <= INSET_HI && cy >= INSET_LO && cy <= INSET_HI);
            for (const fb_vertex& v : q) {
                const float r = std::hypot(v.x - cx, v.y - cy);  // a corner: sqrt 2 half-widths out
                EXPECT_GE(r, 10.0f * std::sqrt(2.0f) - 0.1f);
                EXPECT_LE(r, 40.0f * std::sqrt(2.0f) + 0.1f);
            }
        }
    }
}

TEST_F(Windshield, FiftyMarksAtMostAndAFlightStartClearsThemInAnyView)
{
    mnw.x1_pix = mnw.y1_pix = INSET_LO;
    mnw.x2_pix = mnw.y2_pix = INSET_HI;
    mnw.prd_FM = 2.0f;
    flt[0].v_ind_kts = 200.0f;
    // With the chance above 1 each pass adds exactly one mark, so fifty passes fill the limit.
    for (int n = 0; n < 50; n++) pass(1, 1.0f, 0.0f);
    EXPECT_EQ(hail_sounds(), 50);
    cloud_calls = cloud_calls_struct{};
    const auto marks = quads(pass(1, 1.0f, 0.0f), MARK_GREY, 1.0f);
    EXPECT_EQ(marks.size(), 50u);
    EXPECT_EQ(hail_sounds(), 0) << "no sound without a new mark";

    // the marks stay through a side view, and a flight start there clears them
    EXPECT_TRUE(pass(0, 0.0f, 0.0f).empty());
    EXPECT_EQ(quads(pass(1, 0.0f, 0.0f), MARK_GREY, 1.0f).size(), 50u);
    // The clearing runs in another view and the count is taken back in 1500, so an empty result
    // means the marks are gone and not merely hidden.
    ren.view_type_act = 1510;
    flight_start();
    ren.view_type_act = 1500;
    EXPECT_TRUE(quads(pass(1, 0.0f, 0.0f), MARK_GREY, 1.0f).empty());
}

TEST_F(Windshield, GlareAndFrostVeilTheWholeWindow)
{
    // Three different values show which light component lands in which colour channel.
    ren.lgt_dir[0] = 0.9f, ren.lgt_dir[1] = 0.7f, ren.lgt_dir[2] = 0.5f;
    struct Case {
        float glare, ice;
        float glare_alpha, frost_alpha;  // 0: not drawn
    } cases[] = {{0.01f, 0.0f, 0.0f, 0.0f}, {0.02f, 0.0f, 0.02f, 0.0f}, {0.0f, 0.25f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.5f, 4.0f, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glare * 100 + c.ice);
        ren.glare_rat = c.glare;
        const std::vector<fb_prim> drawn = pass(1, 0.0f, c.ice);
        // The two veils are told apart by red, 0.9 from the light against 1.0 for frost, which
        // matters in the last case where both are drawn.
        const auto glare = quads(drawn, 0.9f, c.glare_alpha);
        const auto frost = quads(drawn, 1.0f, c.frost_alpha);
        EXPECT_EQ(drawn.empty(), c.glare_alpha == 0.0f && c.frost_alpha == 0.0f);
        const struct {
            const std::vector<std::vector<fb_vertex>>& q;
            float alpha, s, t;
        } veils[] = {{glare, c.glare_alpha, 15.0f, 10.0f}, {frost, c.frost_alpha, 3.0f, 3.0f}};
        for (const auto& veil : veils) {
            if (veil.alpha == 0.0f) continue;
            ASSERT_EQ(veil.q.size(), 1u);
            for (const fb_vertex& v : veil.q[0]) {
                EXPECT_TRUE(fb_near(v.x, 0.0f) || fb_near(v.x, float(WIN)));
                EXPECT_TRUE(fb_near(v.y, 0.0f) || fb_near(v.y, float(WIN)));
                // The texture repeats 15 by 10 times across the window for glare and 3 by 3 for
                // frost, so s at the right edge is 15 or 3.
                EXPECT_NEAR(v.s, v.x / float(WIN) * veil.s, 1e-4f);
                EXPECT_NEAR(v.t, v.y / float(WIN) * veil.t, 1e-4f);
            }
        }
        if (c.glare_alpha > 0.0f) {
            EXPECT_NEAR(glare[0][0].g, 0.7f, 1e-5f);
            EXPECT_NEAR(glare[0][0].b, 0.5f, 1e-5f);
            // The pass also leaves the light's colour in palette entry 92.
            EXPECT_EQ(col_rgb[92][0], 0.9f);
        }
    }
}

TEST_F(Windshield, TheYawStringLeansWithTheSideslipInTheForwardCockpitView)
{
    // The string is 50 pixels long: 50 * 0.6 = 30 across and 50 * 0.8 = 40 up.
    flt[0].sin_beta = 0.6f, flt[0].cos_beta = 0.8f;
    for (int k = 0; k < 9; k++) veh[0].HUD_ctr_y[k] = 0.0f;
    // Lit, the anchor moves by the difference of the two HUD centres, 320 - 300 = 20, from 100 to
    // 120. Looking up by 40 lowers it to 60.
    veh[0].HUD_ctr_y[0] = 300.0f;
    veh[0].HUD_ctr_y[8] = 320.0f;
    struct Case {
        int view;
        float speed, x, y;
        int lit;
        float look_up;
        bool drawn;
        float y_anchor;
    } cases[] = {
        {1500, 1.5f, 200.0f, 100.0f, 0, 0.0f, true, 100.0f},
        {1500, 1.5f, 200.0f, 100.0f, 0, 40.0f, true, 60.0f},
        {1500, 1.5f, 200.0f, 100.0f, 1, 0.0f, true, 120.0f},  // the lit panel's HUD centre
        {1500, 1.0f, 200.0f, 100.0f, 0, 0.0f, false, 0.0f},
        {1524, 5.0f, 200.0f, 100.0f, 0, 0.0f, false, 0.0f},
        {1500, 5.0f, 0.0f, 100.0f, 0, 0.0f, false, 0.0f},
        {1500, 5.0f, 200.0f, -1.0f, 0, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view + c.speed + c.x + c.y + 1000 * c.lit);
        ren.view_type_act = c.view;
        flt[0].V_msc = c.speed;
        veh[0].yawstring_x = c.x, veh[0].yawstring_y = c.y;
        ren.cockpit_lite_on = c.lit;
        // The lit case needs panel image 8 marked as available along with the light; the two are
        // switched together here.
        ren.view_bmp_avail[8] = c.lit;
        mnw.look_up = c.look_up;
        const std::vector<fb_prim> lines = of_kind(pass(1, 0.0f, 0.0f), fb_prim::LINE);
        ASSERT_EQ(lines.size(), c.drawn ? 1u : 0u);
        // Without a line there is no lines[0] to read.
        if (!c.drawn) continue;
        const fb_prim& l = lines[0];
        EXPECT_NEAR(l.v[0].r, MARK_GREY, 1e-5f);
        EXPECT_NEAR(l.v[0].a, 1.0f, 1e-5f);
        EXPECT_NEAR(l.v[0].x, c.x, 0.6f);
        EXPECT_NEAR(l.v[0].y, c.y_anchor, 0.6f);
        EXPECT_NEAR(l.v[1].x - l.v[0].x, 30.0f, 0.6f);
        EXPECT_NEAR(l.v[1].y - l.v[0].y, 40.0f, 0.6f);
    }
}

}  // namespace
