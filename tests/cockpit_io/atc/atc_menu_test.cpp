// The ATC request menu as drawn (captured in OpenGL feedback mode under
// Xvfb): which lines a situation offers and highlights, gap lines, the list
// levels' columns and cut names, and what a choice asks of the controller.
#include <map>
#include <set>

#include "tests/cockpit_io/atc/atc_fixture.h"
#include "tests/platform/ogl_feedback.h"

namespace {

constexpr int W = 1600, H = 1200;

struct MenuText {
    int glyphs = 0;         // characters drawn
    std::set<float> lefts;  // their left edges (a glyph may come back as two triangles)
    float x = 1e9f;         // left edge, interface units
    bool highlighted = false;
};

class AtcMenuTest : public AtcFlightTest {
protected:
    void SetUp() override
    {
        AtcFlightTest::SetUp();
        if (!gl_test_context(W, H)) GTEST_SKIP() << "no OpenGL context";
        gl_test_pixel_space(W, H);
        OGL_assigncolor(40, 1.0f, 1.0f, 1.0f);
        OGL_assigncolor(69, 1.0f, 0.0f, 0.0f);
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        flt[0].onground_all = flt[0].onground_any = 1;
        fpl.onfile = fpl.activated = 0;
        atc.menu_up = 1;
        atc.menu_level = 0;
        point_at(0, 0);
    }
    static float y2() { return mnw.y_off + 737.0f; }
    // Moves the mouse onto column i, line j.
    static void point_at(int i, int j)
    {
        mnw.mx = 5.0f + 170.0f * (float)i + 20.0f + (float)((i + j) % 2);  // always a move
        mnw.my = y2() - 10.0f * (float)j;
    }
    // Draws the menu and sorts the glyphs by line: [line] -> texts in that
    // line, by column (column = left edge / 170).
    static std::map<int, std::map<int, MenuText>> draw()
    {
        const std::vector<fb_prim> prims = fb_capture([] { plot_atc_options(0); });
        std::map<int, std::map<int, MenuText>> lines;
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON) continue;
            float x = 1e9f, y = 1e9f;
            for (const fb_vertex& v : p.v) {
                x = std::min(x, v.x - mnw.win_x);
                y = std::min(y, v.y - mnw.win_y);
            }
            const int line = (int)std::lround((y2() - y) / 10.0f);
            const int column = (int)std::floor((x - 5.0f + 1.0f) / 170.0f);
            MenuText& t = lines[line][column];
            t.lefts.insert(x);
            t.glyphs = (int)t.lefts.size();
            t.x = std::min(t.x, x);
            t.highlighted = p.v[0].g < 0.5f;
        }
        return lines;
    }
    // The glyph count of a text drawn alone in the menu's font, for
    // comparison (blanks and narrow letters may share an edge).
    static int glyphs_of(const std::string& text)
    {
        std::set<float> lefts;
        for (const fb_prim& p : fb_capture([&] { OGL_string(40, 5.0f, 300.0f, text, 9999.0f, 100); })) {
            float x = 1e9f;
            for (const fb_vertex& v : p.v) x = std::min(x, v.x);
            if (p.kind == fb_prim::POLYGON) lefts.insert(x);
        }
        return (int)lefts.size();
    }
    // All glyphs of a main-level line (its text runs over several columns).
    static int line_glyphs(const std::map<int, MenuText>& line)
    {
        int n = 0;
        for (const auto& t : line) n += t.second.glyphs;
        return n;
    }
    static std::vector<int> shown(const std::map<int, std::map<int, MenuText>>& lines)
    {
        std::vector<int> out;
        for (const auto& l : lines) out.push_back(l.first);
        return out;
    }
    static void click()
    {
        snd_calls.clear();
        plot_atc_options(1);
    }
};

TEST_F(AtcMenuTest, AGroundStartAtATowerOffersTheGroundLinesWithTheFilingHighlighted)
{
    auto lines = draw();
    EXPECT_EQ(shown(lines), (std::vector<int>{0, 2, 3, 10, 11, 18, 19, 23, 24, 25, 26, 27}));
    for (const auto& l : lines) EXPECT_EQ(l.second.at(0).highlighted, l.first == 0) << l.first;
    EXPECT_EQ(line_glyphs(lines[10]), glyphs_of("N123AB request taxi to active Kingsfield"));

    // once anything was said, it can be heard again; airborne with a plan
    // waiting for a check-in with departure
    stl.verbal_string = "earlier words";
    flt[0].onground_all = 0;
    fpl.onfile = 1;
    atc.waiting_new_frq = 1;
    atc.plan_phase = 4;
    lines = draw();
    EXPECT_EQ(shown(lines), (std::vector<int>{1, 2, 3, 5, 7, 8, 12, 13, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25, 26, 27}));
    EXPECT_TRUE(lines[5][0].highlighted);
    EXPECT_TRUE(lines[7][0].highlighted);
    EXPECT_EQ(line_glyphs(lines[7]), glyphs_of("Kingsfield departure N123AB with you."));
    atc.plan_phase = 5;
    EXPECT_EQ(line_glyphs(draw()[7]), glyphs_of("Center, N123AB with you."));
}

TEST_F(AtcMenuTest, AChoiceActsOnTheLinesAsLastDrawn)
{
    // a gap line only closes the menu
    for (int gap : {4, 9, 17, 22, 28, 29}) {
        atc.menu_up = 1;
        point_at(0, gap);
        draw();
        click();
        EXPECT_EQ(atc.menu_up, 0) << gap;
        EXPECT_EQ(atc.menu_level, 0) << gap;
        EXPECT_TRUE(spoken().empty()) << gap;
    }
    // the wind check is asked; ATIS opens its list
    atc.menu_up = 1;
    point_at(0, 18);
    draw();
    click();
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_EQ(last_spoken(), us() + "Wind calm.");
    atc.menu_up = 1;
    point_at(0, 2);
    draw();
    click();
    EXPECT_EQ(atc.menu_up, 1);
    EXPECT_EQ(atc.menu_level, 1);

    // filing copies the field's identifier and opens the plan screen;
    // picking the plan up starts it at the clearance
    atc.menu_level = 0;
    point_at(0, 0);
    draw();
    click();
    EXPECT_STREQ(fpl.dep_id_str, "KKGF");
    ASSERT_EQ(atc_world_calls.size(), 1u);
    EXPECT_EQ(atc_world_calls[0], "window 24 fram ATC");
    fpl.onfile = 1;
    atc.menu_up = 1;
    atc.plan_phase = 7;
    point_at(0, 5);
    draw();
    click();
    EXPECT_EQ(fpl.activated, 1);
    EXPECT_EQ(atc.plan_phase, 0);

    // the arrow keys move the selection until the mouse moves again
    atc.menu_up = 1;
    atc.sel_j = 6;  // close the plan
    draw();
    click();
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(last_spoken(), "N123AB flight plan closed. Squawk 1 2 0 0. Good day.");
}

TEST_F(AtcMenuTest, ListsRunDownSixColumnsAndCutTheirNames)
{
    vec_apt.resize(2);
    for (int i = 0; i < 200; i++) {
        vec_apt_struct a = vec_apt[0];
        char name[40];
        std::snprintf(name, sizeof name, "Field%03dabcdefghijklmnopqrstuv", i);  // 30 characters
        a.apt_name = name;
        a.atc_twr = (char)(i % 2 == 0);
        vec_apt.push_back(a);
    }
    vec_apt[0].inreg = 0;  // out of the region: not listed
    atc.menu_level = 3;
    auto lines = draw();
    EXPECT_EQ(lines[0][0].glyphs, glyphs_of("Low Meadow"));
    EXPECT_EQ(lines[1][0].glyphs, glyphs_of("Field000abcdefghijklmnopqrs"));
    // 201 entries: the 181st is the first of a seventh column, beyond the panel
    ASSERT_EQ(lines[0].count(6), 1u);
    EXPECT_FLOAT_EQ(lines[0][6].x, 1025.0f);
    EXPECT_EQ(lines[20].count(6), 1u);
    EXPECT_EQ(lines[21].count(6), 0u);

    // towered only; a column past the sixth cannot be chosen
    atc.menu_level = 4;
    lines = draw();
    EXPECT_EQ(lines[0][0].glyphs, glyphs_of("Field000abcdefghijklmnopqrs"));
    EXPECT_LT(lines[0][0].glyphs, glyphs_of("Field000abcdefghijklmnopqrst"));
    EXPECT_EQ(lines[9].count(3), 1u);  // 100 towered fields: 30, 30, 30, 10
    EXPECT_EQ(lines[10].count(3), 0u);
    point_at(7, 0);
    draw();
    EXPECT_EQ(atc.sel_i, 5);

    // a choice closes the menu and asks with the whole name
    point_at(0, 1);
    click();
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_NE(last_spoken().find(" Field002abcdefghijklmnopqrstuv."), std::string::npos) << last_spoken();
}

TEST_F(AtcMenuTest, GlideSlopesShowEightLettersAndRequestTheWholeName)
{
    vec_nav[2].nav_name = "GS-KINGSFLD1";  // 12 characters
    flt[0].onground_all = 0;
    atc.menu_level = 0;
    point_at(0, 16);
    draw();
    click();
    ASSERT_EQ(atc.menu_level, 7);
    EXPECT_EQ(atc.menu_up, 1);
    auto lines = draw();
    EXPECT_EQ(shown(lines), (std::vector<int>{0}));
    EXPECT_EQ(lines[0][0].glyphs, glyphs_of("GS-KINGS"));
    EXPECT_LT(lines[0][0].glyphs, glyphs_of("GS-KINGSF"));
    point_at(0, 0);
    click();
    EXPECT_STREQ(atc.command_string, "request PARGS-KINGSFLD1");
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_NE(last_spoken().find(" vectors GS-KINGS, if you would like"), std::string::npos) << last_spoken();
}

}  // namespace
