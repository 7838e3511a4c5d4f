// Text entry fields: the focus, the shared typing buffer, the cut to the
// field's length and what is drawn, driven through clicks and the real key
// translation pass by pass.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/platform/btn_harness.h"

namespace {

class BtnText : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(btn_setup()); }
    void TearDown() override
    {
        mnw.entry_field = -1;
        mnw.top_win = 5;
        mnw.now_dragging = 0;
        g_cs_input[0] = 0;
    }
};

// The field of the examples: text from (100, 200), 5 characters, number 7.
constexpr float TX = 100, TY = 200;

TEST_F(BtnText, FieldOfDimFiveKeepsFourCharacters)
{
    std::string text = "ab";
    auto field = [&] { return BTN_enterstring(TX, TY, &text, 5, 7, "name"); };
    EXPECT_EQ(btn_click(TX + 3, TY + 4, field), 1);
    EXPECT_EQ(mnw.entry_field, 7);
    EXPECT_STREQ(g_cs_input, "ab");

    struct {
        std::string keys;
        std::string text;
    } passes[] = {
        {"c", "abc"},
        {"de", "abcd"},  // the fifth character is cut off
        {"f", "abcd"},   // and so is every further one
        {"\b", "abc"},
        {"XY", "abcX"},
    };
    for (const auto& p : passes) {
        SCOPED_TRACE(p.keys);
        EXPECT_EQ(btn_type(p.keys, field), 0);
        EXPECT_EQ(text, p.text);
        EXPECT_EQ(std::string(g_cs_input), p.text);
    }
}

TEST_F(BtnText, EndKeysEndTheEntryAndAreNotTyped)
{
    for (char end : {'-', '+', '=', '_', '\t'}) {
        SCOPED_TRACE(std::string(1, end));
        std::string text = "old";
        auto field = [&] { return BTN_enterstring(TX, TY, &text, 20, 7, ""); };
        btn_click(TX, TY, field);
        btn_type("ab", field);
        EXPECT_EQ(text, "oldab");
        btn_type(std::string(1, end), field);
        EXPECT_EQ(mnw.entry_field, -1);
        EXPECT_EQ(text, "oldab");
        EXPECT_STREQ(g_cs_input, "oldab");
        // typing after the entry ended no longer reaches the field
        btn_type("cd", field);
        EXPECT_EQ(text, "oldab");
    }
}

TEST_F(BtnText, ClickingTheFocusedFieldTakesItAgainAndReloads)
{
    std::string text = "abc";
    auto field = [&] { return BTN_enterstring(TX, TY, &text, 10, 7, ""); };
    EXPECT_EQ(btn_click(TX, TY, field), 1);
    btn_type("d", field);
    EXPECT_EQ(text, "abcd");
    // typed, not yet copied: the buffer runs ahead of the field by one pass
    btn_pass_start();
    btn_key('e');
    EXPECT_STREQ(g_cs_input, "abcde");
    // a click on the focused field: the mouse-down ends the entry, the field
    // takes it again and reloads the buffer from its own text
    EXPECT_EQ(btn_click(TX + 10, TY + 8, field), 1);
    EXPECT_EQ(mnw.entry_field, 7);
    EXPECT_STREQ(g_cs_input, "abcd");
    EXPECT_EQ(text, "abcd");
}

TEST_F(BtnText, ClickHitBox)
{
    struct {
        float mx, my;
        int result;
    } cases[] = {
        {TX, TY, 1},
        {TX + 30, TY + 8, 1},  // 6 units a character, edges count
        {TX - 0.5f, TY, 0},
        {TX + 30.5f, TY, 0},
        {TX, TY - 0.5f, 0},
        {TX, TY + 8.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
        std::string text = "x";
        g_cs_input[0] = 0;
        EXPECT_EQ(btn_click(c.mx, c.my, [&] { return BTN_enterstring(TX, TY, &text, 5, 3, ""); }),
                  c.result);
        EXPECT_EQ(mnw.entry_field, c.result ? 3 : -1);
        EXPECT_STREQ(g_cs_input, c.result ? "x" : "");
    }
    // no menu gate: a pulled-down menu does not stop it
    mnw.menu_up = 2;
    std::string text = "m";
    EXPECT_EQ(btn_click(TX, TY, [&] { return BTN_enterstring(TX, TY, &text, 5, 3, ""); }), 1);
    mnw.menu_up = -1;
}

TEST_F(BtnText, ClickingBesideEndsTheEntryAndTheFieldKeepsItsText)
{
    std::string a = "one", b = "two";
    auto fields = [&] {
        int r = BTN_enterstring(TX, TY, &a, 10, 1, "");
        r += 2 * BTN_enterstring(TX, TY + 30, &b, 10, 2, "");
        return r;
    };
    EXPECT_EQ(btn_click(TX, TY, fields), 1);
    btn_type("X", fields);
    EXPECT_EQ(a, "oneX");
    EXPECT_EQ(b, "two");
    // onto the other field: it takes the focus and the buffer
    EXPECT_EQ(btn_click(TX, TY + 30, fields), 2);
    EXPECT_EQ(mnw.entry_field, 2);
    EXPECT_STREQ(g_cs_input, "two");
    btn_type("Y", fields);
    EXPECT_EQ(a, "oneX");
    EXPECT_EQ(b, "twoY");
    // beside both: nobody has the entry
    EXPECT_EQ(btn_click(TX + 200, TY, fields), 0);
    EXPECT_EQ(mnw.entry_field, -1);
    btn_type("Z", fields);
    EXPECT_EQ(a, "oneX");
    EXPECT_EQ(b, "twoY");
}

TEST_F(BtnText, TwoFieldsOfOneNumberBothFollowTheBuffer)
{
    std::string a = "a", b = "b";
    auto fields = [&] {
        return BTN_enterstring(TX, TY, &a, 10, 4, "") + BTN_enterstring(TX, TY + 30, &b, 10, 4, "");
    };
    btn_click(TX, TY, fields);
    btn_type("q", fields);
    EXPECT_EQ(a, "aq");
    EXPECT_EQ(b, "aq");
}

TEST_F(BtnText, DrawsBoxTextLabelAndCaret)
{
    std::string text = "Hi";
    auto field = [&] { return BTN_enterstring(TX, TY, &text, 10, 7, "call sign"); };
    // without the focus: box, text in colour 38, label, no caret
    btn_frame f = btn_draw(field);
    EXPECT_TRUE(f.lines.empty());
    float x0 = 1e9f, x1 = -1e9f;
    for (const btn_box& b : f.cut_from(262, 313, 133, 159)) {
        x0 = std::min(x0, b.x0);
        x1 = std::max(x1, b.x1);
        EXPECT_FLOAT_EQ(b.y0, TY + 3 - 13);
        EXPECT_FLOAT_EQ(b.y1, TY + 3 + 13);
    }
    // 70 long with the style's two extra units at each end, centred on x + 28
    EXPECT_FLOAT_EQ(x0, TX + 28 - 37);
    EXPECT_FLOAT_EQ(x1, TX + 28 + 37);
    EXPECT_EQ(f.text(TY), "Hicall sign");
    std::string drawn;
    for (const btn_box& g : f.glyphs()) {
        if (g.x0 < TX + 60) {
            EXPECT_EQ(g.color, 38);
            drawn += g.ch;
        } else {
            EXPECT_EQ(g.color, 37);
        }
    }
    EXPECT_EQ(drawn, "Hi");
    // the label starts 6 units after the field, whole, on one line
    EXPECT_FLOAT_EQ(f.text_x(TY + 0.0f), TX);
    float label_x = 1e9f;
    for (const btn_box& g : f.glyphs())
        if (g.color == 37) label_x = std::min(label_x, g.x0);
    EXPECT_FLOAT_EQ(label_x, TX + 66);

    // with the focus: the caret after the text, in the field's colour and the
    // frame's pulse
    btn_click(TX, TY, field);
    mnw.pulse_alpha = 0.75f;
    f = btn_draw(field);
    ASSERT_EQ(f.lines.size(), 1u);
    const btn_line& c = f.lines[0];
    EXPECT_NEAR(c.x0, TX + 1 + str_dx("Hi") + 0.5f, 0.51f);
    EXPECT_NEAR(c.x1, c.x0, 1e-3);
    EXPECT_NEAR(std::min(c.y0, c.y1), TY - 1, 0.51f);
    EXPECT_NEAR(std::max(c.y0, c.y1), TY + 6, 0.51f);
    EXPECT_EQ(c.color, 38);
    EXPECT_NEAR(c.alpha, 0.75f, 1e-3);
}

// A label in the "left|right{ help" form shows its words on their sides of
// the field, never the marks or the help.
TEST_F(BtnText, ALabelShowsItsWordsWithoutTheMarks)
{
    const struct {
        const char* label;
        const char* shown;  // the row as drawn, left to right, with the field's "Hi"
    } cases[] = {{"From|", "FromHi"}, {"|To", "HiTo"}, {"From|airport", "FromHiairport"}, {"To|{ the help", "ToHi"}};
    for (const auto& c : cases) {
        std::string text = "Hi";
        const btn_frame f = btn_draw([&] { return BTN_enterstring(TX, TY, &text, 10, 7, c.label); });
        EXPECT_EQ(f.text(TY), c.shown) << c.label;
    }
}

TEST_F(BtnText, TypingShowsOnScreenOnePassLater)
{
    std::string text = "";
    auto field = [&] { return BTN_enterstring(TX, TY, &text, 10, 7, ""); };
    btn_click(TX, TY, field);
    btn_pass_start();
    btn_key('k');
    btn_frame f = btn_capture(field);
    EXPECT_EQ(f.text(TY), "");
    EXPECT_EQ(text, "k");
    f = btn_draw(field);
    EXPECT_EQ(f.text(TY), "k");
}

TEST_F(BtnText, FlightViewFieldFollowsTheBufferWithoutAClick)
{
    mnw.top_win = 0;
    std::string text = "";
    strcpy(g_cs_input, "hello");
    auto field = [&] { return BTN_enterstring(TX, TY, &text, 10, 9, "not drawn"); };
    btn_frame f = btn_draw(field);
    EXPECT_EQ(f.result, 0);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(mnw.entry_field, -1);
    // no field box and no label; a caret in colour 40
    EXPECT_TRUE(f.cut_from(262, 313, 133, 159).empty());
    EXPECT_EQ(f.text(TY), "");
    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0].color, 40);
    // the next pass shows the text in colour 40 on the gray box
    f = btn_draw(field);
    EXPECT_EQ(f.text(TY), "hello");
    for (const btn_box& g : f.glyphs()) EXPECT_EQ(g.color, 40);
    // the buffer is cut to the field's length there too
    strcpy(g_cs_input, "0123456789abc");
    btn_draw(field);
    EXPECT_EQ(text, "012345678");
}

TEST_F(BtnText, CharacterBufferFormWritesBackAtEveryCall)
{
    char buf[16];
    strcpy(buf, "abc");
    auto field = [&] { return BTN_enterstring(TX, TY, buf, 6, 7, ""); };
    EXPECT_EQ(btn_click(TX, TY, field), 1);
    EXPECT_STREQ(g_cs_input, "abc");
    btn_type("defg", field);
    EXPECT_STREQ(buf, "abcde");
    // without the focus the buffer's own text is written back unchanged
    mnw.entry_field = -1;
    strcpy(buf, "zz");
    EXPECT_EQ(btn_draw(field).result, 0);
    EXPECT_STREQ(buf, "zz");
}

TEST_F(BtnText, ExtremeLengthsStayInsideTheBuffer)
{
    // dim 500 keeps 499; dim 1 keeps nothing
    struct {
        int dim;
        size_t keep;
    } cases[] = {{500, 499}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dim);
        std::string text;
        auto field = [&] { return BTN_enterstring(TX, TY, &text, c.dim, 7, ""); };
        btn_click(TX, TY, field);
        memset(g_cs_input, 'w', CS_DIM - 1);
        g_cs_input[CS_DIM - 1] = 0;
        btn_draw(field);
        EXPECT_EQ(text.size(), c.keep);
    }
}

TEST(BtnTextDeathTest, TakingTheFocusWithAnOverlongTextIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(btn_setup());
    std::string text(500, 'x');
    EXPECT_EXIT(
        {
            if (xer.is_open()) xer.close();
            btn_click(TX, TY, [&] { return BTN_enterstring(TX, TY, &text, 500, 7, ""); });
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "String too long!");
}

}  // namespace
