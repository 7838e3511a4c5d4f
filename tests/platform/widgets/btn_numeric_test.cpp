// Number fields: stepping digits by clicks on the halves of their cells,
// the limits, the cells that respond, and what the fields draw.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/platform/btn_harness.h"

namespace btn_numeric_test {

namespace {

// Draws number, flag and identifier fields through the harness and checks the value they leave
// behind, the result they return and the boxes they put on screen. A test wraps the widget call in
// a lambda that captures the value by reference; btn_click, btn_hover and btn_draw run it, so one
// variable can carry its value through several calls. The pulled-down menu state lives in the
// shared mnw, so both fixtures put menu_up back to -1 after a test. Drawn parts are told apart by
// the image area they are cut from, and numbers by comparison with glyphs drawn directly by
// OGL_number.
class BtnNumeric : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running when the harness cannot be set up.
    void SetUp() override { ASSERT_TRUE(btn_setup()); }
    void TearDown() override { mnw.menu_up = -1; }
};

constexpr float X = 200, Y = 300;

// Mouse position over the upper or lower half of cell k (0 the leftmost).
float cell_mx(int k) { return X + 10.0f * k + 5.0f; }
// Both heights lie inside the active zone, Y - 18 to Y + 24, on either side of the dividing height
// Y + 3.
constexpr float upper = Y + 10, lower = Y - 10;

// Cell k, counted from 0, is worth 10^(dig - dec - 1 - k). With dig 4 and dec 1 the cells are
// worth 100, 10, 1 and 0.1, so the upper half of cell_mx(2) takes 12.3 to 13.3. The case names
// count cells from 1. A step is held to the limits: 12.3 - 100 becomes 0 when lo is 0.
// Neighbouring cells share their border, so a click at X + 10 adds 10 and 1, taking 11 to 22.
TEST_F(BtnNumeric, ClicksStepTheDigitOfTheCellByItsPlaceValue)
{
    struct {
        const char* what;
        float value;
        int dig, dec;
        float lo, hi;
        float mx, my;
        float expected;
    } cases[] = {
        {"upper half of cell 3", 12.3f, 4, 1, -999, 999, cell_mx(2), upper, 13.3f},
        {"lower half of cell 4", 12.3f, 4, 1, -999, 999, cell_mx(3), lower, 12.2f},
        {"lower half of cell 1, lo 0", 12.3f, 4, 1, 0, 999, cell_mx(0), lower, 0.0f},
        {"upper half of cell 1", 12.3f, 4, 1, -999, 999, cell_mx(0), upper, 112.3f},
        {"carry into the next digit", 19.0f, 3, 0, 0, 999, cell_mx(2), upper, 20.0f},
        {"through zero", 0.5f, 2, 1, -9.9f, 9.9f, cell_mx(0), lower, -0.5f},
        {"my exactly y + 3 raises", 5.0f, 2, 0, 0, 99, cell_mx(1), Y + 3, 6.0f},
        {"just below y + 3 lowers", 5.0f, 2, 0, 0, 99, cell_mx(1), Y + 2.99f, 4.0f},
        {"top of the active zone", 5.0f, 2, 0, 0, 99, cell_mx(1), Y + 24, 6.0f},
        {"bottom of the active zone", 5.0f, 2, 0, 0, 99, cell_mx(1), Y - 18, 4.0f},
        {"border of cells 1 and 2 steps both", 11.0f, 2, 0, 0, 99, X + 10, upper, 22.0f},
        {"left edge", 11.0f, 2, 0, 0, 99, X, upper, 21.0f},
        {"right edge", 11.0f, 2, 0, 0, 99, X + 20, upper, 12.0f},
        {"four decimals", 0.5f, 5, 4, 0, 9, cell_mx(4), upper, 0.5001f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        float v = c.value;
        EXPECT_EQ(btn_click(c.mx, c.my, [&] { return BTN_flt_range(X, Y, &v, c.dig, c.dec, c.lo, c.hi, "n"); }), 1);
        EXPECT_FLOAT_EQ(v, c.expected);
    }
}

// A latitude field of eight cells, six after the point: the digits the user
// steps are the digits it shows, however many steps.
TEST_F(BtnNumeric, SteppedDigitsShowAsStepped)
{
    // One value runs through all the cases, so each expected text builds on the one before and the
    // order of the cases matters. Near 36 neighbouring floats are about 0.0000038 apart, so most
    // six-decimal values are held only approximately; the digits shown are therefore compared, not
    // the float.
    float lat = 36.0f;
    auto field = [&] { return BTN_flt_range(X, Y, &lat, 8, 6, -90, 90, ""); };
    const struct {
        const char* what;
        int cell, steps;
        bool up;
        const char* shown;
    } cases[] = {
        {"tenths up five times", 2, 5, true, "36.500000"},
        {"hundredths up three times", 3, 3, true, "36.530000"},
        {"the fifth decimal up once", 6, 1, true, "36.530010"},
        {"tenths down seven times", 2, 7, false, "35.830010"},
        {"units up twice", 1, 2, true, "37.830010"},
    };
    // the ten-unit digit cells, told apart by where the image holds them
    std::vector<std::pair<btn_box, char>> cells;
    for (int d = 0; d < 10; d++) {
        // Each digit is drawn alone with the colour and font number used for the references of the
        // field's own number, so its place in the image can serve as a key.
        const std::vector<btn_box> g =
            btn_fold(fb_capture([d] { OGL_number(38, X + 4, Y, (float)d, 1, 0, 102); })).glyphs();
        ASSERT_EQ(g.size(), 1u);
        cells.push_back({g[0], char('0' + d)});
    }
    const auto digits_of = [&](const btn_frame& f) {
        std::string out;
        for (const btn_box& g : f.glyphs()) {
            // Eight cells of ten units starting at X + 4 end by X + 84, so this window keeps the
            // whole number.
            if (g.x0 < X || g.x1 > X + 90) continue;
            // Exact comparison works because the same digit is cut from the same place in the
            // image. A glyph that matches no digit adds nothing to the text, which is why the
            // point is also taken out of the expected string.
            for (const auto& [cell, d] : cells)
                if (g.s0 == cell.s0 && g.t0 == cell.t0) {
                    out += d;
                    break;
                }
        }
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 0; n < c.steps; n++) btn_click(cell_mx(c.cell), c.up ? upper : lower, field);
        std::string shown = c.shown;
        shown.erase(shown.find('.'), 1);
        // The field is drawn once more without a click, so the digits read are those after the
        // last step.
        EXPECT_EQ(digits_of(btn_draw(field)), shown);
    }
}

TEST_F(BtnNumeric, ClicksOutsideTheFieldOrUnderAMenuChangeNothing)
{
    struct {
        const char* what;
        float mx, my;
        int menu_up;
    } cases[] = {
        {"left of the digits", X - 0.1f, upper, -1},
        {"right of the digits", X + 40.1f, upper, -1},
        {"above the zone", cell_mx(1), Y + 24.1f, -1},
        {"below the zone", cell_mx(1), Y - 18.1f, -1},
        {"menu pulled down", cell_mx(1), upper, 2},
        {"pop-up open", cell_mx(1), upper, MNW_POPUP_MENU},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mnw.menu_up = c.menu_up;
        float v = 12.3f;
        auto widget = [&] { return BTN_flt_range(X, Y, &v, 4, 1, 0, 999, "n|u{ help"); };
        // The hover uses the case's x but a fixed height inside the help band. The cases above and
        // below the zone thus hover over the field itself and may show help, so the empty message
        // is required only with a menu up.
        EXPECT_EQ(btn_hover(c.mx, Y + 5, widget), 0);
        if (c.menu_up != -1) {
            EXPECT_EQ(stl.help_message, "");
        }
        EXPECT_EQ(btn_click(c.mx, c.my, widget), 0);
        EXPECT_FLOAT_EQ(v, 12.3f);
        mnw.menu_up = -1;
    }
}

// The help band, Y - 2 to Y + 8 with both ends included, is narrower than the zone that takes
// clicks. The help text is the part of the label after the brace, without the blank that leads it.
TEST_F(BtnNumeric, HelpShowsOnlyInTheMiddleBandOfTheField)
{
    struct {
        float my;
        bool help;
    } cases[] = {{Y - 2, true}, {Y + 8, true}, {Y + 5, true}, {Y - 2.1f, false}, {Y + 8.1f, false}, {Y + 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.my);
        float v = 1;
        btn_hover(X + 15, c.my, [&] { return BTN_flt_range(X, Y, &v, 4, 1, 0, 999, "n|u{ help"); });
        EXPECT_EQ(stl.help_message, c.help ? "help" : "");
    }
}

// With no decimals cell k is worth 10^(11 - k): cell 0 adds 1e11 and cell 9 adds 100. The tens and
// units cells at the right end ignore the click and return 0. The limits are wide enough not to
// cut any of these steps.
TEST_F(BtnNumeric, OnlyTheTenLeftHandCellsOfTwelveRespond)
{
    for (int k = 0; k < 12; k++) {
        SCOPED_TRACE(k);
        float v = 0;
        const int r =
            btn_click(cell_mx(k), upper, [&] { return BTN_flt_range(X, Y, &v, 12, 0, -1e12f, 1e12f, ""); });
        EXPECT_EQ(r, k < 10 ? 1 : 0);
        EXPECT_FLOAT_EQ(v, k < 10 ? std::pow(10.0f, 11.0f - k) : 0.0f);
    }
}

// The result reports a click on a cell, not a change of value. A step from 99.9 to 100.0 is pulled
// back to 99.9 and still returns 1, while a plain draw that pulls 500 down to 99.9 returns 0.
TEST_F(BtnNumeric, LimitsHoldAtEveryCallAndAStoppedClickStillReturnsOne)
{
    float v = 99.9f;
    auto widget = [&] { return BTN_flt_range(X, Y, &v, 3, 1, -5, 99.9f, ""); };
    EXPECT_EQ(btn_click(cell_mx(2), upper, widget), 1);
    EXPECT_FLOAT_EQ(v, 99.9f);
    v = 500;  // set by other code
    EXPECT_EQ(btn_draw(widget).result, 0);
    EXPECT_FLOAT_EQ(v, 99.9f);
    v = -7;
    btn_draw(widget);
    EXPECT_FLOAT_EQ(v, -5);
}

// The upper limit is 10^(dig - dec) - 10^(-dec): three digits with one decimal give 100 - 0.1 =
// 99.9. The lower limit is its negative when sign is 1, and 0 when sign is 0. Starting far outside
// at 1e9 and -1e9 makes a plain draw reveal both.
TEST_F(BtnNumeric, FloatFieldLimitsAreTheLargestNumberItsCellsShow)
{
    struct {
        int dig, dec, sign;
        float lo, hi;
    } cases[] = {
        {3, 1, 0, 0, 99.9f},
        {3, 1, 1, -99.9f, 99.9f},
        {1, 0, 0, 0, 9},
        {4, 2, 1, -99.99f, 99.99f},
        {5, 0, 0, 0, 99999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dig << " " << c.dec << " " << c.sign);
        float v = 1e9f;
        btn_draw([&] { return BTN_flt(X, Y, &v, c.dig, c.dec, c.sign, ""); });
        EXPECT_NEAR(v, c.hi, c.hi * 1e-6f);
        v = -1e9f;
        btn_draw([&] { return BTN_flt(X, Y, &v, c.dig, c.dec, c.sign, ""); });
        // The tolerance is scaled by hi here too, since lo can be zero or negative.
        EXPECT_NEAR(v, c.lo, c.hi * 1e-6f);
    }
}

TEST_F(BtnNumeric, IntFieldStepsWholeNumbersAndRewritesItsIntAtEveryCall)
{
    int v = 5;
    auto widget = [&] { return BTN_int_range(X, Y, &v, 2, 0, 7.9f, "count"); };
    EXPECT_EQ(btn_click(cell_mx(1), upper, widget), 1);
    EXPECT_EQ(v, 6);
    btn_click(cell_mx(1), upper, widget);
    btn_click(cell_mx(1), upper, widget);  // 8 is pulled to 7.9, stored as 7
    EXPECT_EQ(v, 7);
    // A plain draw rewrites the int as well: 40 is pulled to 7.9 and stored as 7, with result 0.
    v = 40;
    EXPECT_EQ(btn_draw(widget).result, 0);
    EXPECT_EQ(v, 7);
    // The left cell is worth 10, so 7 - 10 = -3 is held at the lower limit 0.
    EXPECT_EQ(btn_click(cell_mx(0), lower, widget), 1);
    EXPECT_EQ(v, 0);
    // Limits beyond the range of an int store its end values.
    v = 3;
    // Converting a float beyond the int range is undefined in C++, so the end values have to come
    // from an explicit limit before the conversion.
    btn_draw([&] { return BTN_int_range(X, Y, &v, 2, 1e10f, 2e10f, ""); });
    EXPECT_EQ(v, INT_MAX);
    btn_draw([&] { return BTN_int_range(X, Y, &v, 2, -2e10f, -1e10f, ""); });
    EXPECT_EQ(v, INT_MIN);
}

TEST_F(BtnNumeric, FieldDrawsBoxMarkersLabelsAndTheNumber)
{
    float v = 12.3f;
    btn_frame f = btn_draw([&] { return BTN_flt_range(X, Y, &v, 4, 1, 0, 999, "alt|ft"); });
    // field box centred at (x + 5 dig - 1, y + 3), 10 dig + 15 long (+ 4)
    const auto box = f.cut_from(262, 313, 133, 159);
    ASSERT_FALSE(box.empty());
    // The box may consist of several pieces, so its extent is taken over all of them.
    float x0 = 1e9f, x1 = -1e9f;
    for (const btn_box& b : box) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
    }
    EXPECT_FLOAT_EQ((x0 + x1) / 2, X + 19);
    // For four digits the length is 10 * 4 + 15 = 55; half of it, 27.5, rounds to 28, giving 2 *
    // 28 + 4 = 60.
    EXPECT_FLOAT_EQ(x1 - x0, 2 * std::round(55 / 2.0f) + 4);
    // one marker pair per cell, centred over the cells
    const auto low = f.cut_from(83, 97, 178, 196), high = f.cut_from(83, 97, 197, 215);
    ASSERT_EQ(low.size(), 4u);
    ASSERT_EQ(high.size(), 4u);
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ((low[k].x0 + low[k].x1) / 2, X + 6 + 10 * k);  // box centre + offset 2
        EXPECT_FLOAT_EQ((high[k].y0 + high[k].y1) / 2, Y + 3 + 15);
    }
    // labels either side, the number in colour 38 from x + 4 in the
    // ten-unit font, as the number routine draws it
    const auto number_glyphs = [](const btn_frame& fr) {
        // The x window holds the number and leaves out the left label, which ends at X - 12.
        std::vector<btn_box> out;
        for (const btn_box& g : fr.glyphs())
            if (g.x0 >= X && g.x1 <= X + 45) out.push_back(g);
        return out;
    };
    const auto same_glyphs = [](const std::vector<btn_box>& a, const std::vector<btn_box>& b) {
        // The sizes must agree before the loop indexes both lists with one counter.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); i++)
            if (a[i].x0 != b[i].x0 || a[i].y0 != b[i].y0 || a[i].s0 != b[i].s0 || a[i].t0 != b[i].t0 ||
                a[i].color != b[i].color)
                return false;
        return true;
    };
    const auto ref10 = number_glyphs(btn_fold(fb_capture([] { OGL_number(38, X + 4, Y, 12.3f, 4, 1, 102); })));
    const auto ref6 = number_glyphs(btn_fold(fb_capture([] { OGL_number(38, X + 4, Y, 12.3f, 4, 1, 101); })));
    // Two empty lists would compare equal, so the reference must hold glyphs for the next check to
    // mean anything.
    ASSERT_FALSE(ref10.empty());
    EXPECT_TRUE(same_glyphs(number_glyphs(f), ref10));
    EXPECT_EQ(f.text(Y).substr(0, 3), "alt");
    EXPECT_EQ(f.text(Y).substr(f.text(Y).size() - 2), "ft");
    EXPECT_FLOAT_EQ(f.text_x(Y), std::round(X - 12 - str_dx("alt")));

    // the display: bare box, no markers, no mouse
    btn_frame d = btn_capture([&] {
        btn_pass_start();
        btn_mouse_down(cell_mx(1), upper);
        BTN_display_number(X, Y, 12.3f, 4, 1, "alt|ft{ no help");
        return 0;
    });
    EXPECT_TRUE(d.cut_from(83, 97, 178, 215).empty());
    EXPECT_FALSE(d.cut_from(262, 313, 133, 159).empty());
    EXPECT_TRUE(same_glyphs(number_glyphs(d), ref6));
    // The two fonts must give different glyphs, or the match with ref6 would not show which one
    // the display uses.
    EXPECT_FALSE(same_glyphs(ref6, ref10));
    EXPECT_EQ(stl.help_message, "");
}

}  // namespace

// ---------------------------------------------------------------------------
// The editors' grid fields, one-byte flags and identifier fields
// ---------------------------------------------------------------------------
namespace {

class BtnEditorFields : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(btn_setup()); }
    void TearDown() override { mnw.menu_up = -1; }
};

// Both calls get their own variable with the same value, so any difference in the boxes comes from
// the position alone. The small tolerance allows for column and row numbers such as 1.8 that a
// float cannot hold exactly.
TEST_F(BtnEditorFields, AGridFieldIsTheNumberFieldAtItsColumnAndRow)
{
    // column 1.8, five digits: left end at 75 x 2.8 - 50 = 160; row 10.9 at 570
    float a = 12.0f, b = 12.0f;
    const btn_frame grid = btn_draw([&] { return BTN_fltij(1.8f, 10.9f, &a, 5, 1, 0, "h|m"); });
    const btn_frame plain = btn_draw([&] { return BTN_flt(160.0f, 570.0f, &b, 5, 1, 0, "h|m"); });
    ASSERT_EQ(grid.boxes.size(), plain.boxes.size());
    for (std::size_t k = 0; k < grid.boxes.size(); k++) {
        EXPECT_NEAR(grid.boxes[k].x0, plain.boxes[k].x0, 1e-3f) << k;
        EXPECT_NEAR(grid.boxes[k].y0, plain.boxes[k].y0, 1e-3f) << k;
    }
    // the leftmost cell (1000s) answers from x 160
    EXPECT_EQ(btn_click(161.0f, 580.0f, [&] { return BTN_fltij(1.8f, 10.9f, &a, 5, 1, 0, "h|m"); }), 1);
    // Five digits with one decimal make the leftmost cell worth 10^3, so 12 becomes 1012. The
    // click at y 580 is 10 above the row, in the raising half.
    EXPECT_FLOAT_EQ(a, 1012.0f);
    EXPECT_EQ(btn_click(159.0f, 580.0f, [&] { return BTN_fltij(1.8f, 10.9f, &a, 5, 1, 0, "h|m"); }), 0);
}

// A click returns 1 whether it clears or sets the byte; hovering returns 0 and leaves it alone.
TEST_F(BtnEditorFields, AByteFlagTogglesThroughTheCheckBox)
{
    char flag = 1;
    auto widget = [&] { return BTN_xchr(100, 100, &flag, "|lit"); };
    EXPECT_EQ(btn_click(100, 100, widget), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(btn_click(100, 100, widget), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(btn_hover(100, 100, widget), 0);
    EXPECT_EQ(flag, 1);
}

// The halves work the other way round from number fields: the lower half steps forward, the upper
// half back, and Y + 3 itself belongs to the upper. The order runs from blank through the digits
// and letters to '-' and then to blank again. A lower-case 'a' steps to 'B', as 'A' does, and '#',
// which is not in the order, steps to '1'.
TEST_F(BtnEditorFields, IdentifierCharactersStepThroughTheCodeAndWrap)
{
    // These hide the X and Y of the number field tests within this test.
    constexpr float X = 300, Y = 200;
    const float lower = Y - 10, upper = Y + 3;
    struct {
        const char* what;
        char before;
        float my;
        char after;
    } cases[] = {
        {"'A' forward", 'A', lower, 'B'},
        {"'A' back", 'A', upper, '9'},
        {"blank back", ' ', upper, '-'},
        {"'-' forward", '-', lower, ' '},
        {"'a' forward", 'a', lower, 'B'},
        {"'#' forward", '#', lower, '1'},
        {"'9' forward", '9', lower, 'A'},
        {"'0' back", '0', Y + 24, ' '},
        {"bottom of the cell", 'K', Y - 18, 'L'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char id[5] = {'K', 'S', 'B', 'D', 0};
        id[2] = c.before;
        // Cells are ten units wide, so X + 25 is the middle of the third one, id[2]. The lambda
        // returns 0 to give the harness a result.
        btn_click(X + 25.0f, c.my, [&] { BTN_chars(X, Y, id, 4, "ID|"); return 0; });
        EXPECT_EQ(id[2], c.after);
        EXPECT_EQ(std::string(id, 2) + id[3], "KSD") << "the other characters stay";
    }

    // The same buffer serves all the misses and the drawing below, which therefore relies on it
    // still reading KSBD.
    char id[5] = "KSBD";
    struct {
        const char* what;
        float mx, my;
        int menu_up;
    } misses[] = {{"above the cell", X + 25, Y + 24.5f, -1},
                  {"below the cell", X + 25, Y - 18.5f, -1},
                  {"left of the field", X - 0.5f, Y, -1},
                  {"menu pulled down", X + 25, Y, 2}};
    for (const auto& m : misses) {
        SCOPED_TRACE(m.what);
        mnw.menu_up = m.menu_up;
        btn_click(m.mx, m.my, [&] { BTN_chars(X, Y, id, 4, "ID|"); return 0; });
        EXPECT_STREQ(id, "KSBD");
        mnw.menu_up = -1;
    }

    // the characters from x + 3, the label's left text ending left of the field
    const btn_frame f = btn_draw([&] { BTN_chars(X, Y, id, 4, "ID|"); return 0; });
    EXPECT_EQ(f.text(Y), "IDKSBD");
    const btn_frame bare = btn_draw([&] { BTN_chars(X, Y, id, 4, ""); return 0; });
    EXPECT_EQ(bare.text(Y), "KSBD");
    EXPECT_NEAR(bare.text_x(Y), X + 3.0f, 1.0f);
    for (const btn_box& g : f.glyphs())
        if (g.x0 < X) {
            // Glyphs that start left of X belong to the label; they must end by X - 6, give or
            // take one unit.
            EXPECT_LE(g.x1, X - 6.0f + 1.0f);
        }
}

}  // namespace

}  // namespace btn_numeric_test
