// The cockpit overlay of the data rows and the part reports, read back from
// a real OpenGL context in feedback mode.
#include "tests/net/net_fixture.h"

#include "aircraft/aircraft.h"
#include "tests/platform/btn_harness.h"

namespace {

class NetOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!btn_setup()) GTEST_SKIP() << "no OpenGL context";
        mnw.win_x = mnw.win_y = 0.0f;  // the overlay reaches the top of the screen
        flt[0] = flt_struct();
        veh[0] = veh_struct();
        std::string heads;
        for (const char* q : {"  one", "  two", "three", " four", "     ", "     ", "     ", "     "})
            heads += std::string(q) + ",units ";
        stl.text[412] = "title|" + heads;
    }
    // The gray boxes (not glyphs) a drawing made, and where in the drawing
    // order the first glyph at height y came.
    static int first_glyph_at(const btn_frame& f, float y)
    {
        for (size_t i = 0; i < f.boxes.size(); i++)
            if (f.boxes[i].glyph && std::fabs(f.boxes[i].y0 - btn_glyph_y(y)) < 0.01f) return (int)i;
        return -1;
    }
};

TEST_F(NetOverlay, RowSlotsSitInTwoColumnsWithTheBoxBeforeTheValues)
{
    struct Case {
        int slot;
        float x_off, y_off;
        float x, y;
    } cases[] = {
        {0, 0, 0, 3, 725},
        {2, 0, 0, 3, 649},
        {7, -10, 20, 13, 479},
        {8, -10, -20, 730, 705},
        {15, 0, 0, 740, 459},
    };
    flt[0].g_nrml = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        mnw.x_off = c.x_off;
        mnw.y_off = c.y_off;
        const btn_frame f = btn_draw([&] {
            dat_do(7, 3, c.slot);
            dat_do(6, 3, c.slot);
            return 0;
        });
        const std::vector<btn_box> boxes = f.elements();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NEAR(boxes[0].x0, c.x - 2, 0.51f);
        EXPECT_NEAR(boxes[0].y0, c.y - 12, 0.51f);
        EXPECT_NEAR(boxes[0].x1, c.x + 283, 0.51f);
        EXPECT_NEAR(boxes[0].y1, c.y + 19, 0.51f);
        // the box comes first, the headings above and below the values
        EXPECT_FALSE(f.boxes[0].glyph);
        EXPECT_GT(first_glyph_at(f, c.y + 1), 0);
        const std::string above = f.text(c.y + 10), below = f.text(c.y - 11);
        EXPECT_NE(above.find("one"), std::string::npos) << above;
        EXPECT_NE(above.find("four"), std::string::npos) << above;
        EXPECT_EQ(above.find("units"), std::string::npos) << above;  // hidden columns draw nothing
        EXPECT_NE(below.find("units"), std::string::npos) << below;
        EXPECT_NEAR(f.text_x(c.y + 10), c.x, 1.0f);
        // the value line between them, a unit up: positions 1 ... 4 (Mach and
        // the three loads), 36 units apart; the empty positions 5 ... 8 draw
        // nothing
        float lo = 1e9f, hi = -1e9f;
        for (const btn_box& b : f.glyphs())
            if (std::fabs(b.y0 - btn_glyph_y(c.y + 1)) < 0.01f) lo = std::min(lo, b.x0), hi = std::max(hi, b.x1);
        EXPECT_NEAR(lo, c.x, 1.0f);
        EXPECT_GT(hi, c.x + 3 * 36);
        EXPECT_LT(hi, c.x + 4 * 36);
    }
    mnw.x_off = mnw.y_off = 0;
}

TEST_F(NetOverlay, PartReportsStackDownwards)
{
    veh[0].num_engines = 1;
    veh[0].num_thrustpoints = 1;
    veh[0].engn_type[0] = 0;
    veh[0].els[0] = 4;
    veh[0].part_eq[8] = 1;
    veh[0].els[8] = 3;
    veh[0].part_eq[16] = 1;
    veh[0].els[16] = 0;  // no elements: no tip line, nothing read before the first
    stl.text[820] = "Prop 1";
    stl.text[828] = "Wing 1";
    stl.text[836] = "Stab";
    struct Case {
        int type;
        bool fail_engine;
        float drop;
        const char* name;
    } cases[] = {
        {0, false, 90, "Prop 1"},
        {1, false, 80, "Wing 1"},
        {2, false, 80, "Stab"},
        {0, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        flt[0].fail_stat[62] = c.fail_engine ? 6 : 0;
        float y = 735.0f;
        const btn_frame f = btn_draw([&] {
            part_rep(c.type, &y);
            return 0;
        });
        EXPECT_FLOAT_EQ(y, 735.0f - c.drop);
        if (c.name) {
            EXPECT_EQ(f.text(735.0f).substr(0, std::strlen(c.name)), c.name);
            EXPECT_NEAR(f.text_x(735.0f), 289.0f, 1.0f);
            EXPECT_EQ(f.text(725.0f).substr(0, 8), "Element:");
        } else {
            EXPECT_TRUE(f.glyphs().empty());  // only the background box
            for (const btn_box& b : f.elements()) {
                EXPECT_GE(b.x0, 286.5f);
                EXPECT_LE(b.x1, 737.5f);
            }
        }
    }
}

}  // namespace
