// The legacy clear tape: which tics and labels it lays out, the label forms,
// the ground band and the index line, read back from captured quads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "tests/panel/legacy/old_gauge_support.h"

// Draws the legacy clear tape into captured primitives and reads tics and labels back from the
// quads, so the tests compare positions and text instead of pixels. A test fills in a tape_args,
// draw() adds the fixed geometry and makes the call, and tics() decodes the glyphs and gives each
// label to the tic drawn before it. The ground band and index line tests skip the decoding and
// look at polygon and line primitives directly. C linkage keeps the already mangled name exactly
// as spelled.
extern "C" void __real__Z19OLD_plot_clear_tapeiifffffffifiii(int, int, float, float, float, float,
                                                             float, float, float, int, float, int,
                                                             int, int);

namespace {

class LegacyTape : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(330)) GTEST_SKIP() << "no display";
    }
    void TearDown() override { ins_size = 1.0f; }
};

struct tape_args {
    int pointer = 1;
    // A negative delyexc leaves no exclusion band, so labels show right up to the current value.
    float delyexc = -999.0f, input = 0.0f, step = 2.0f;
    int modnum = 10;
    float ppu = 2.0f;
    // 0 lays the tape out horizontally; 1 and 2 are vertical, where 1 leaves out values below zero
    // and 2 shows them.
    int dir = 1, colorcode = 0;
};

// One tic: its position along the tape (slot pixels from the origin) and
// the label drawn after it.
struct tic {
    int pix;
    std::string label;
};

// The 58 is half the tape's length, from -58 to 58 around the origin. The final 110 is the charset
// and must match the one tics() decodes with.
std::vector<fb_prim> draw(const tape_args& a)
{
    return fb_capture([&] {
        __real__Z19OLD_plot_clear_tapeiifffffffifiii(0, a.pointer, -13.0f, 9.0f, 0.0f, 58.0f,
                                                     a.delyexc, a.input, a.step, a.modnum, a.ppu,
                                                     a.dir, a.colorcode, 110);
    });
}

std::vector<tic> tics(const tape_args& a)
{
    std::vector<tic> out;
    std::vector<ot_glyph> label;
    // Hands the collected glyphs to the latest tic. Glyphs that come before the first tic are
    // dropped.
    auto close = [&] {
        if (!out.empty()) out.back().label = ot_reading(label);
        label.clear();
    };
    for (const ot_glyph& g : ot_glyphs(draw(a), 110)) {
        if (g.c == '_' || g.c == '|') {
            // The previous label has to be closed before the new tic is added, or it would land on
            // the wrong tic.
            close();
            // Goes from the glyph's edge to the tic itself, which lies 3 pixels right of the left
            // edge on a horizontal tape and 2 above the lower edge on a vertical one.
            const float along = a.dir == 0 ? g.x0 - mnw.win_x + 3.0f : g.y0 - mnw.win_y + 2.0f;
            out.push_back({(int)std::lround(along), ""});
        } else if (g.c != '?') {
            label.push_back(g);
        }
    }
    // The last tic has no successor to close it.
    close();
    return out;
}

std::string label_at(const std::vector<tic>& t, int pix)
{
    for (const tic& k : t)
        if (k.pix == pix) return k.label;
    // Kept distinct from the empty string, which means a tic without a label.
    return "<no tic>";
}

}  // namespace

TEST_F(LegacyTape, TicsAndLabelsFollowTheValue)
{
    tape_args up;  // airspeed-like: 2 px per unit, tics every 2, labels every 10
    auto t = tics(up);
    ASSERT_FALSE(t.empty());
    for (const tic& k : t) EXPECT_GE(k.pix, 0) << "a tape without negatives shows nothing below 0";
    EXPECT_EQ(label_at(t, 0), "000");
    EXPECT_EQ(label_at(t, 20), "010");
    EXPECT_EQ(label_at(t, 12), "") << "6 is off the label grid";

    tape_args both = up;
    both.dir = 2;
    t = tics(both);
    // positions drop their fraction toward zero: -10 stands at -19
    EXPECT_EQ(label_at(t, -19), "010") << "negatives read without sign";

    tape_args hdg;  // a heading tape
    hdg.dir = 0;
    hdg.input = 355.0f;
    hdg.step = 5.0f;
    hdg.ppu = 5.0f;
    t = tics(hdg);
    EXPECT_EQ(label_at(t, 25), "360");
    // The tic for 370 wraps to 010 and stands at (370 - 355) * 5 = 75.
    EXPECT_EQ(label_at(t, 75), "010");
    EXPECT_EQ(label_at(t, -24), "350");
    hdg.input = 0.0f;
    EXPECT_EQ(label_at(tics(hdg), -49), "350");

    tape_args alt = up;
    alt.input = 1500.0f;
    alt.step = 100.0f;
    alt.modnum = 100;
    alt.ppu = 0.1f;
    t = tics(alt);
    EXPECT_EQ(label_at(t, 0), "1.5k");
    // (1000 - 1500) * 0.1 is -50, which reads as -49 like the other negative positions.
    EXPECT_EQ(label_at(t, -49), "1.0k");
}

TEST_F(LegacyTape, TheExclusionBandHidesLabelsButNotTics)
{
    tape_args a;
    a.dir = 2;
    a.input = 0.0f;
    // With a labelled tic on each unit and one pixel per unit, the edges of the band are tested
    // closely.
    a.step = 1.0f;
    a.modnum = 1;
    a.ppu = 1.0f;
    a.delyexc = 10.0f;
    for (const tic& k : tics(a)) {
        if (k.pix >= -13 && k.pix <= 13) {
            EXPECT_EQ(k.label, "") << k.pix;
        } else if (std::abs(k.pix) < 60) {
            EXPECT_FALSE(k.label.empty()) << k.pix;
        }
    }
}

TEST_F(LegacyTape, TheGroundBandSplitsAtTheHeightAboveGround)
{
    struct fill {
        float y0, y1;
        bool blue;
    };
    auto fills = [&](float agl_ft) {
        flt[0].y_agl_mtr = agl_ft / con.mtrstoft;
        tape_args a;
        a.ppu = 10.0f;
        a.colorcode = 2;
        std::vector<fill> out;
        for (const fb_prim& p : draw(a)) {
            // Only polygons in the two band colours count; everything else on the tape is passed
            // over.
            if (p.kind != fb_prim::POLYGON) continue;
            const fb_vertex& c = p.v[0];
            const bool brown = std::fabs(c.r - 0.5f) < 0.01f && std::fabs(c.g - 0.3f) < 0.01f && c.b < 0.01f;
            const bool blue = std::fabs(c.r - 0.15f) < 0.01f && std::fabs(c.b - 0.6f) < 0.01f;
            if (!brown && !blue) continue;
            float lo = 1e9f, hi = -1e9f;
            for (const fb_vertex& v : p.v) {
                lo = std::fmin(lo, v.y - mnw.win_y);
                hi = std::fmax(hi, v.y - mnw.win_y);
            }
            // One rectangle may arrive as several primitives, so neighbours of the same colour are
            // merged into one extent.
            if (!out.empty() && out.back().blue == blue) {  // the rest of one rectangle
                out.back().y0 = std::fmin(out.back().y0, lo);
                out.back().y1 = std::fmax(out.back().y1, hi);
                continue;
            }
            out.push_back({lo, hi, blue});
        }
        return out;
    };
    // At 200 ft the split lies 20 pixels below the middle. At 1,000 ft it is beyond the lower end
    // at -58, so only blue remains.
    auto high = fills(1000.0f);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_TRUE(high[0].blue);
    EXPECT_NEAR(high[0].y0, -58.0f, 0.01f);
    EXPECT_NEAR(high[0].y1, 58.0f, 0.01f);

    auto low = fills(200.0f);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_FALSE(low[0].blue);
    EXPECT_NEAR(low[0].y0, -58.0f, 0.01f);
    EXPECT_NEAR(low[0].y1, -20.0f, 0.01f);
    EXPECT_TRUE(low[1].blue);
    EXPECT_NEAR(low[1].y0, -20.0f, 0.01f);
}

TEST_F(LegacyTape, TheIndexLineAndValuesWithoutEnd)
{
    auto lines = [](const std::vector<fb_prim>& prims) {
        int n = 0;
        for (const fb_prim& p : prims) n += p.kind == fb_prim::LINE;
        return n;
    };
    tape_args a;
    EXPECT_GE(lines(draw(a)), 1);
    a.pointer = -1;
    // Tics are glyph quads and not line primitives, so without the index line the count is exactly
    // zero.
    EXPECT_EQ(lines(draw(a)), 0);
    // a value a plug-in left non-finite, or one too large to step through,
    // still gives a bounded tape
    for (float v : {NAN, INFINITY, 1.0e12f}) {
        a.input = v;
        const auto t = tics(a);
        EXPECT_LT(t.size(), 600u) << v;
    }
}
