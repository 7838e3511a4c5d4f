// The big name list: rows around the selection, hovering and clicking rows,
// the search fields of the airport and navaid lists, the folder-entry icons
// and the list types it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/platform/btn_harness.h"
#include "tests/platform/test_support.h"
#include "world/world.h"

namespace {

// Anchor of the list in window units: the selected row is centred on Y and the panel reaches from
// X to X + 280 and from Y - 110 to Y + 110. The expected coordinates below are offsets from this
// point.
constexpr float X = 300, Y = 400;

// Appends to the global vector, so the order of the calls fixes the list index that the tests
// expect. Each airport starts as a copy of zero_apt and gets one zeroed runway.
void add_airport(const char* id, const char* name)
{
    vec_apt_struct a = zero_apt;
    // snprintf cuts an identifier that is too long for the field and still ends it with a zero.
    std::snprintf(a.apt_id, sizeof a.apt_id, "%s", id);
    a.apt_name = name;
    vec_rwy_struct r{};
    a.rwy.push_back(r);
    vec_apt.push_back(a);
}

// Same scheme as add_airport. The type matters to the identifier search, which compares it with
// mnw.search_type.
void add_navaid(const char* id, const char* name, int type)
{
    vec_nav_struct n = zero_nav;
    std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id);
    n.nav_name = name;
    n.type = type;
    vec_nav.push_back(n);
}

// Fixture with six airports at indices 0 to 5 and forty folder entries, all held in globals that
// are cleared before and after a test. "el paso" is in lower case so that a typed "E" shows the
// name search ignoring case.
class BtnNameList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp makes gtest skip the test body, so no test draws without a
        // working setup.
        ASSERT_TRUE(btn_setup());
        vec_apt.clear();
        vec_nav.clear();
        add_airport("KALB", "Albany");
        add_airport("KBOS", "Boston Logan");
        add_airport("KORD", "Chicago");
        add_airport("KDEN", "Denver");
        add_airport("KELP", "el paso");
        add_airport("KFAT", "Fresno");
        // Names and kinds are both wiped first, since an entry left over from another test would
        // add text or an icon to a row.
        for (int i = 0; i < G_FILES; i++) {
            g_file[i].clear();
            g_file_type[i] = 0;
        }
        for (int i = 0; i < 40; i++) g_file[i] = "file" + std::to_string(i);
        mnw.search_type = 1;
    }
    void TearDown() override
    {
        vec_apt.clear();
        vec_nav.clear();
        for (int i = 0; i < G_FILES; i++) g_file[i].clear();
        // -1 means that no search field is active; a field left active would take the keys of a
        // later test.
        mnw.entry_field = -1;
    }

    // ctr is the index of the selected entry and hil that of the highlighted one. The list reads
    // and writes both through pointers, so they carry over from one frame to the next within a
    // test.
    int ctr = 0, hil = 0;
    // The airport list at (X, Y).
    int airports() { return BTN_big_name_list(BTN_LIST_AIRPORTS, X, Y, &ctr, &hil, 0, 5, g_cs_input); }
    // The folder entries 0 ... 39.
    int files() { return BTN_big_name_list(BTN_LIST_FILES, X, Y, &ctr, &hil, 0, 39, g_cs_input); }
};

// Boxes of the row highlight (colour 15 at alpha 0.25).
std::vector<btn_box> highlights(const btn_frame& f)
{
    std::vector<btn_box> out;
    for (const btn_box& b : f.elements())
        if (b.color == 15 && std::fabs(b.alpha - 0.25f) < 1e-3f) out.push_back(b);
    return out;
}

// The bounds 0 and -1 make an empty range. ctr and hil get the odd values 7 and 9 so that a clamp
// or a hover would show, and the text "abc" would reveal a field that was activated.
TEST_F(BtnNameList, EmptyListShowsOnlyItsPanelAndReturnsZeroUntouched)
{
    const int types[] = {BTN_LIST_AIRPORTS, BTN_LIST_FILES, 5};
    for (int type : types) {
        SCOPED_TRACE(type);
        ctr = 7;
        hil = 9;
        std::strcpy(g_cs_input, "abc");
        for (float my : {Y, Y - 128}) {  // a row, the name field
            // The pass must be started before the mouse event, and the event must come before the
            // list call that consumes it. The value returned by the lambda ends up in f.result.
            btn_frame f = btn_capture([&] {
                btn_pass_start();
                btn_mouse_down(X + 100, my);
                return BTN_big_name_list(type, X, Y, &ctr, &hil, 0, -1, g_cs_input);
            });
            EXPECT_EQ(f.result, 0);
            EXPECT_EQ(ctr, 7);
            EXPECT_EQ(hil, 9);
            EXPECT_EQ(mnw.entry_field, -1);
            EXPECT_STREQ(g_cs_input, "abc");
            EXPECT_TRUE(f.glyphs().empty());
            EXPECT_TRUE(f.lines.empty());
            ASSERT_FALSE(f.elements().empty());
            // the list panel around (X, Y - 110), 280 x 220, margins 2
            EXPECT_EQ(f.cut_from(1, 69, 289, 357).size(), f.elements().size());
            // The box starts inside out, so the first element sets all four sides and the loop
            // grows it to the union. With X = 300 and Y = 400 it must come to 298 to 582 across
            // and 288 to 512 up.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const btn_box& b : f.elements()) {
                x0 = std::min(x0, b.x0);
                y0 = std::min(y0, b.y0);
                x1 = std::max(x1, b.x1);
                y1 = std::max(y1, b.y1);
            }
            EXPECT_FLOAT_EQ(x0, X - 2);
            EXPECT_FLOAT_EQ(x1, X + 282);
            EXPECT_FLOAT_EQ(y0, Y - 112);
            EXPECT_FLOAT_EQ(y1, Y + 112);
        }
    }
}

TEST_F(BtnNameList, RowsShowNameAndIdentifierAroundTheSelection)
{
    ctr = 2;
    hil = -1;
    btn_frame f = btn_draw([&] { return airports(); });
    EXPECT_EQ(f.result, 0);
    const char* rows[] = {"AlbanyKALB", "Boston LoganKBOS", "ChicagoKORD",
                          "DenverKDEN", "el pasoKELP", "FresnoKFAT"};
    for (int i = 0; i < 6; i++) {
        // Rows lie 10 units apart with earlier entries higher up. Entry 0 with entry 2 selected
        // gives j = -2, a row centre at Y + 20 and a baseline 3 below that, at 417.
        const int j = i - 2;
        SCOPED_TRACE(i);
        EXPECT_EQ(f.text(Y - 10 * j - 3), rows[i]);
        EXPECT_FLOAT_EQ(f.text_x(Y - 10 * j - 3), X + 20);
    }
    // no rows beyond the list
    EXPECT_EQ(f.text(Y + 30 - 3), "");
    EXPECT_EQ(f.text(Y - 40 - 3), "");
    // glyphs are the names and identifiers only (no search text while no
    // field is active), all in colour 38
    size_t n = 0;
    for (const btn_box& g : f.glyphs()) {
        EXPECT_EQ(g.color, 38);
        n++;
    }
    // Blanks count as glyphs here: "Boston LoganKBOS" adds 16.
    size_t chars = 0;
    for (const char* r : rows) chars += std::strlen(r);
    EXPECT_EQ(n, chars);
    // the identifiers start at x + 242
    bool kord = false;
    // KORD is the selected entry, so its baseline is Y - 3, and a glyph box starts 2 below its
    // pen, which gives Y - 5.
    for (const btn_box& g : f.glyphs())
        if (g.x0 == X + 242 && g.ch == 'K' && std::fabs(g.y0 - (Y - 5)) < 0.01f) kord = true;
    EXPECT_TRUE(kord);
    EXPECT_TRUE(highlights(f).empty());
    // the search field boxes below the panel
    EXPECT_FALSE(f.cut_from(262, 313, 133, 159).empty());
}

// Halves go up here: 100.5 becomes 101, so the text starts at 121, and 300.5 becomes 301, so the
// baseline is 298.
TEST_F(BtnNameList, PositionIsRoundedToWholeUnitsFirst)
{
    ctr = 0;
    btn_frame f = btn_draw([&] {
        return BTN_big_name_list(BTN_LIST_AIRPORTS, 100.5f, 300.5f, &ctr, &hil, 0, 5, g_cs_input);
    });
    EXPECT_FLOAT_EQ(f.text_x(301 - 3), 121);
    EXPECT_EQ(f.text(301 - 3), "AlbanyKALB");
}

// The row offset is (my - y) / 10 rounded to the nearest whole number and subtracted from the
// selection: 4.9 stays on 20, 5 gives 19, and 15 gives 2 rows, hence 18.
TEST_F(BtnNameList, HoverPicksTheRowUnderTheMouseRoundingHalvesAwayFromTheCentre)
{
    struct {
        float dy;  // my - y
        int hil;   // with the selection at 20
    } cases[] = {
        {0, 20},
        {4.9f, 20},
        {5, 19},
        {-5, 21},
        {14.9f, 19},
        {15, 18},
        {-15, 22},
        {-25, 23},
        {110, 9},
        {-110, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dy);
        ctr = 20;
        hil = -1;
        btn_frame f = btn_capture([&] {
            btn_pass_start();
            btn_mouse_move(X + 100, Y + c.dy);
            return files();
        });
        EXPECT_EQ(f.result, 0);
        EXPECT_EQ(hil, c.hil);
        EXPECT_EQ(ctr, 20);
        // its band is tinted when its row is one of the 21 drawn
        const auto h = highlights(f);
        // The panel is 110 high on either side but rows are drawn just 10 up and 10 down, so dy =
        // 110 picks entry 9, eleven rows away, which has no band. Leaving here also avoids reading
        // h[0] from an empty vector.
        if (std::abs(c.hil - 20) > 10) {
            EXPECT_TRUE(h.empty());
            continue;
        }
        ASSERT_EQ(h.size(), 1u);
        // Lower edge of the band: for entry 18 it is 400 + 20 - 5 = 415, and the band ends at 425.
        const float band = Y - 10 * (c.hil - 20) - 5;
        EXPECT_FLOAT_EQ(h[0].x0, X + 18);
        EXPECT_FLOAT_EQ(h[0].x1, X + 276);
        EXPECT_FLOAT_EQ(h[0].y0, band);
        EXPECT_FLOAT_EQ(h[0].y1, band + 10);
    }
    // Off the panel the highlight stays where it was.
    for (float mx : {X - 0.1f, X + 280.1f}) {
        // 12 is not what a hover at this height would give (that is 20), so a mouse wrongly taken
        // as inside the panel would change it.
        ctr = 20;
        hil = 12;
        btn_hover(mx, Y, [&] { return files(); });
        EXPECT_EQ(hil, 12);
    }
    ctr = 20;
    hil = 12;
    btn_hover(X + 100, Y + 110.1f, [&] { return files(); });
    EXPECT_EQ(hil, 12);
}

// The click is resolved against the selection as it was when the frame began: 20 units above entry
// 20 is entry 18. The return value 1 reports the click.
TEST_F(BtnNameList, ClickSelectsTheRowAndBlankRowsClampToTheList)
{
    ctr = 20;
    EXPECT_EQ(btn_click(X + 100, Y + 20, [&] { return files(); }), 1);
    EXPECT_EQ(ctr, 18);
    EXPECT_EQ(hil, 18);
    // The selected row moves to the centre in the next frame.
    btn_frame f = btn_draw([&] { return files(); });
    EXPECT_EQ(f.text(Y - 3), "file18");

    // Below the last airport: nothing is highlighted, the click takes the last.
    ctr = 5;
    hil = 0;
    // 30 units below entry 5 is index 8, which has no row to tint, yet hil reads 5 afterwards
    // because it is clamped to the list.
    f = btn_capture([&] {
        btn_pass_start();
        btn_mouse_move(X + 100, Y - 30);
        return airports();
    });
    EXPECT_TRUE(highlights(f).empty());
    EXPECT_EQ(hil, 5);
    EXPECT_EQ(btn_click(X + 100, Y - 30, [&] { return airports(); }), 1);
    EXPECT_EQ(ctr, 5);
    // Above the first: the first.
    ctr = 1;
    // 60 units above entry 1 would be index -5, which is clamped to 0.
    EXPECT_EQ(btn_click(X + 100, Y + 60, [&] { return airports(); }), 1);
    EXPECT_EQ(ctr, 0);
    // A selection out of range is clamped without any click.
    ctr = -4;
    hil = 99;
    // The mouse is left of the panel, so neither hover nor click can have set the values; the
    // clamp alone brings them to 0 and 5.
    btn_hover(X - 50, Y, [&] { return airports(); });
    EXPECT_EQ(ctr, 0);
    EXPECT_EQ(hil, 5);
}

// The upper bound is inclusive: 0 to 0 is one entry and 0 to 1 is two. The parts of the bar are
// recognised by the texels they are cut from.
TEST_F(BtnNameList, ScrollBarOnlyForMoreThanOneEntry)
{
    ctr = 0;
    auto one = btn_draw([&] {
        return BTN_big_name_list(BTN_LIST_FILES, X, Y, &ctr, &hil, 0, 0, g_cs_input);
    });
    EXPECT_TRUE(one.cut_from(102, 122, 248, 288).empty());
    EXPECT_TRUE(one.cut_from(83, 101, 216, 288).empty());
    EXPECT_EQ(one.text(Y - 3), "file0");
    auto two = btn_draw([&] {
        return BTN_big_name_list(BTN_LIST_FILES, X, Y, &ctr, &hil, 0, 1, g_cs_input);
    });
    const auto track = two.cut_from(102, 122, 248, 288);
    ASSERT_FALSE(track.empty());
    // The track may be drawn in several pieces, so the centre line is checked for each of them.
    for (const btn_box& b : track) EXPECT_FLOAT_EQ((b.x0 + b.x1) / 2, X + 296);
}

// A return value of 0 lets the caller tell scrolling from picking a row, although both change ctr.
TEST_F(BtnNameList, ScrollBarMovesTheSelectionWithoutReturningOne)
{
    ctr = 20;
    // on the track, above the knob: towards the first entry
    EXPECT_EQ(btn_click(X + 296, Y + 60, [&] { return files(); }), 0);
    EXPECT_EQ(btn_drag(X + 296, Y + 60, [&] { return files(); }), 0);
    EXPECT_LT(ctr, 20);
    EXPECT_GE(ctr, 0);
}

// The name field spans X to X + 232 and the identifier field X + 240 to X + 280, both from Y - 138
// to Y - 118 with the edges included. The loop does not reset entry_field, so the -1 cases, which
// follow an active field, also show that a click beside the fields leaves none active.
TEST_F(BtnNameList, ClickingASearchFieldActivatesItEmptiesTheTextAndReturnsOne)
{
    struct {
        float mx, my;
        int field;
    } cases[] = {
        {X, Y - 138, 0},
        {X + 232, Y - 118, 0},
        {X + 100, Y - 128, 0},
        {X + 240, Y - 138, 1},
        {X + 280, Y - 118, 1},
        {X + 236, Y - 128, -1},
        {X + 100, Y - 138.1f, -1},
        {X + 260, Y - 117.9f, -1},
        {X - 0.1f, Y - 128, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx - X << ", " << c.my - Y);
        ctr = 3;
        std::strcpy(g_cs_input, "typed");
        const int r = btn_click(c.mx, c.my, [&] { return airports(); });
        EXPECT_EQ(mnw.entry_field, c.field);
        // The list returns 1 for a field as well as for a row; here ctr stays at 3 and entry_field
        // tells the two apart.
        EXPECT_EQ(r, c.field >= 0 ? 1 : 0);
        EXPECT_STREQ(g_cs_input, c.field >= 0 ? "" : "typed");
        EXPECT_EQ(ctr, 3);
    }
    // The folder lists have no search fields.
    std::strcpy(g_cs_input, "typed");
    EXPECT_EQ(btn_click(X + 100, Y - 128, [&] { return files(); }), 0);
    EXPECT_EQ(mnw.entry_field, -1);
    EXPECT_STREQ(g_cs_input, "typed");
    EXPECT_TRUE(btn_draw([&] { return files(); }).cut_from(262, 313, 133, 159).empty());
}

// All keys of a case are queued before one list call, so the search runs on the whole text. That
// is why "em" stays on 3 although "e" alone would find "el paso", and "boston logan x" stays
// although a shorter text would find entry 1.
TEST_F(BtnNameList, NameSearchLandsOnTheFirstEntryThatBeginsWithTheTypedText)
{
    // the selection stands on entry 3 before each search; a text no name
    // begins with leaves it there
    struct {
        const char* typed;
        int index;
    } cases[] = {
        {"a", 0},
        {"b", 1},
        {"BOS", 1},
        {"boston logan x", 3},
        {"c", 2},
        {"CHICAGO", 2},
        {"d", 3},
        {"E", 4},
        {"el paso", 4},
        {"em", 3},
        {"zzz", 3},
        {"0", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ctr = 3;
        // The click activates the name field and empties the text of the previous case, so the
        // typed keys start from nothing.
        btn_click(X + 100, Y - 128, [&] { return airports(); });
        ASSERT_EQ(mnw.entry_field, 0);
        btn_frame f = btn_capture([&] {
            btn_pass_start();
            for (const char* p = c.typed; *p; p++) btn_key(*p);
            return airports();
        });
        EXPECT_EQ(f.result, 0);  // a search is no click
        EXPECT_EQ(ctr, c.index);
        // the typed text in the name field, the caret after it
        EXPECT_EQ(f.text(Y - 132), c.typed);
        EXPECT_FLOAT_EQ(f.text_x(Y - 132), X + 6);
        const float cx = X + 6 + str_dx(c.typed);
        // A reference caret is drawn through the same capture and folding, which lets the end
        // points be compared exactly instead of with a tolerance.
        const btn_frame ref =
            btn_fold(fb_capture([&] { OGL_line(38, 1.0f, cx, Y - 126, cx, Y - 132); }));
        ASSERT_EQ(ref.lines.size(), 1u);
        const btn_line& r = ref.lines[0];
        int carets = 0;
        for (const btn_line& l : f.lines)
            if (l.x0 == r.x0 && l.y0 == r.y0 && l.x1 == r.x1 && l.y1 == r.y1 && l.color == 38) carets++;
        EXPECT_EQ(carets, 1);
    }
    // Deleting the last character leaves an empty text: entry 0.
    ctr = 4;
    // The last case left "0" in the field, so one backspace empties it. Every name begins with the
    // empty text, and the first entry wins.
    btn_type("\b", [&] { return airports(); });
    EXPECT_STREQ(g_cs_input, "");
    EXPECT_EQ(ctr, 0);
    // Without a key the selection stays where it is put.
    ctr = 3;
    // The field is still active and its empty text would match entry 0, so staying on 3 proves
    // that the search runs on a key and not in every frame.
    btn_draw([&] { return airports(); });
    EXPECT_EQ(ctr, 3);
}

TEST_F(BtnNameList, NameSearchFollowsListOrderNotSortedOrder)
{
    vec_apt.clear();
    add_airport("KDEN", "Denver");
    add_airport("KALB", "Albany");
    add_airport("KBOS", "Boston");
    ctr = 2;
    mnw.entry_field = 0;
    btn_type("b", [&] {
        return BTN_big_name_list(BTN_LIST_AIRPORTS, X, Y, &ctr, &hil, 0, 2, g_cs_input);
    });
    EXPECT_EQ(ctr, 2);  // the first that begins with "b", wherever it stands
    // the first of two that begin alike, in the list's order
    add_airport("KBUR", "Burbank");
    add_airport("KBED", "Bedford");
    ctr = 0;
    // No click empties the field here, so the "b" typed before must be removed by hand.
    g_cs_input[0] = 0;
    btn_type("be", [&] {
        return BTN_big_name_list(BTN_LIST_AIRPORTS, X, Y, &ctr, &hil, 0, 4, g_cs_input);
    });
    // "be" passes over Boston at 2 and Burbank at 3, which share just the first letter, and stops
    // at Bedford.
    EXPECT_EQ(ctr, 4);
}

// Unlike the name search, which leaves the selection alone, an identifier that is not found
// ("KXYZ") sends it to entry 0. In "kden5" the fifth character is dropped before the search, so
// KDEN is still found.
TEST_F(BtnNameList, IdentifierFieldKeepsFourUpperCaseCharactersAndFindsTheEntry)
{
    struct {
        const char* typed;
        const char* kept;
        int index;
    } cases[] = {
        {"kbos", "KBOS", 1},
        {"kden5", "KDEN", 3},
        {"KfAt", "KFAT", 5},
        {"kxyz", "KXYZ", 0},
        {"k", "K", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ctr = 2;
        btn_click(X + 260, Y - 128, [&] { return airports(); });
        ASSERT_EQ(mnw.entry_field, 1);
        btn_frame f = btn_capture([&] {
            btn_pass_start();
            for (const char* p = c.typed; *p; p++) btn_key(*p);
            return airports();
        });
        EXPECT_STREQ(g_cs_input, c.kept);
        EXPECT_EQ(ctr, c.index);
        EXPECT_EQ(f.text(Y - 132), c.kept);
        EXPECT_FLOAT_EQ(f.text_x(Y - 132), X + 246);
    }
    // The cut and the upper case apply at every call, with or without a key.
    std::strcpy(g_cs_input, "abcdefg");
    ctr = 4;
    // No key arrives, so the text is cut and raised but no search follows; otherwise the unknown
    // "ABCD" would move ctr to 0.
    btn_draw([&] { return airports(); });
    EXPECT_STREQ(g_cs_input, "ABCD");
    EXPECT_EQ(ctr, 4);
}

// Two navaids share the identifier BOS. With the search type set to NAV_NDB the VOR at index 0 is
// passed over and index 1 is selected.
TEST_F(BtnNameList, NavaidIdentifiersAreSearchedWithinTheSearchType)
{
    add_navaid("BOS", "Boston VOR", NAV_VOR);
    add_navaid("BOS", "Boston NDB", NAV_NDB);
    add_navaid("LWM", "Lawrence", NAV_VOR);
    mnw.search_type = NAV_NDB;
    ctr = 2;
    mnw.entry_field = 1;
    g_cs_input[0] = 0;
    auto navaids = [&] {
        return BTN_big_name_list(BTN_LIST_NAVAIDS, X, Y, &ctr, &hil, 0, 2, g_cs_input);
    };
    btn_frame f = btn_capture([&] {
        btn_pass_start();
        for (char c : std::string("bos")) btn_key(c);
        return navaids();
    });
    EXPECT_EQ(ctr, 1);
    EXPECT_EQ(f.text(Y - 3), "Boston NDBBOS");
    EXPECT_EQ(f.text(Y + 10 - 3), "Boston VORBOS");
    // The name field searches the navaid names.
    mnw.entry_field = 0;
    g_cs_input[0] = 0;
    // Lawrence is a VOR while the search type is still NAV_NDB, so finding it shows that the name
    // search does not filter by type.
    btn_type("l", navaids);
    EXPECT_EQ(ctr, 2);
}

// Icons sit side by side in the interface image, 14 texels from centre to centre and 12 wide: kind
// 1 is cut from 34 to 46. Kinds 8 and 0 have none.
TEST_F(BtnNameList, FolderEntriesShowTheIconOfTheirKind)
{
    const struct {
        int kind;
        float s;  // icon centre; 0 none
    } kinds[] = {{1, 40}, {4, 54}, {2, 68}, {17, 82}, {3, 96}, {6, 110}, {7, 124}, {9, 138}, {5, 152}, {8, 0}, {0, 0}};
    const int n = sizeof kinds / sizeof kinds[0];
    for (int i = 0; i < n; i++) g_file_type[i] = kinds[i].kind;
    ctr = 5;
    // Off the panel, so that no row is highlighted by a hover.
    btn_mouse_move(X - 50, Y);
    btn_frame f = btn_draw([&] {
        return BTN_big_name_list(BTN_LIST_OPEN, X, Y, &ctr, &hil, 0, n - 1, g_cs_input);
    });
    std::vector<btn_box> icons;
    for (const btn_box& b : f.cut_from(34, 158, 57, 69))
        if (b.color == 43) icons.push_back(b);
    size_t expected = 0;
    for (int i = 0; i < n; i++) {
        SCOPED_TRACE(i);
        const float row_y = Y - 10 * (i - 5);
        EXPECT_EQ(f.text(row_y - 3), "file" + std::to_string(i));
        const btn_box* icon = nullptr;
        // An icon belongs to the row whose centre it shares; entry 0 with entry 5 selected lies at
        // Y + 50.
        for (const btn_box& b : icons)
            if (std::fabs((b.y0 + b.y1) / 2 - row_y) < 0.01f) icon = &b;
        if (kinds[i].s == 0) {
            EXPECT_EQ(icon, nullptr);
            continue;
        }
        expected++;
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->x0, X + 4);
        EXPECT_FLOAT_EQ(icon->x1, X + 16);
        EXPECT_FLOAT_EQ(icon->y1 - icon->y0, 12);
        EXPECT_FLOAT_EQ(icon->s0, kinds[i].s - 6);
        EXPECT_FLOAT_EQ(icon->s1, kinds[i].s + 6);
        EXPECT_FLOAT_EQ(icon->t0, 57);
        EXPECT_FLOAT_EQ(icon->t1, 69);
        EXPECT_EQ(icon->color, 43);
    }
    // The loop finds missing icons; the total also catches one that lies on no expected row.
    EXPECT_EQ(icons.size(), expected);
}

// The type is checked when a row is drawn, so the range 0 to 3 with entry 0 selected is needed to
// reach the error.
TEST(BtnNameListDeathTest, UnknownListTypeIsFatalWhenARowIsDrawn)
{
    // The threadsafe style runs the test anew in a child process, which does not inherit the state
    // of threads already running in the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int type : {0, 996, 997, 1000}) {
        SCOPED_TRACE(type);
        // An old log is removed first, so what is read below was written by the child for this
        // type.
        std::remove("Error.out");
        EXPECT_EXIT(
            {
                if (xer.is_open()) xer.close();
                int ctr = 0;
                int hil = 0;
                BTN_big_name_list(type, 300, 400, &ctr, &hil, 0, 3, g_cs_input);
            },
            testing::ExitedWithCode(3), "Bad big_name_list type!");
        const std::string log = read_file("Error.out");
        // rfind with position 0 tests for a prefix. The number after "line: " is left open, so
        // moving code does not break the test.
        EXPECT_EQ(log.rfind("file: HL_BTN, line: ", 0), 0u) << log;
        EXPECT_NE(log.find("\nBad big_name_list type!\n\n\n\n"), std::string::npos) << log;
    }
}

TEST(BtnNameListBadType, NoRowToDrawRaisesNothing)
{
    // Empty, or (one entry, no scroll bar) the selection so far out that no
    // row falls inside the list: the call returns and only its clamp shows.
    ASSERT_TRUE(btn_setup());
    // With 50 selected, entry 0 would lie 50 rows up, far beyond the 10 that are drawn.
    int ctr = 50, hil = 0;
    EXPECT_EQ(BTN_big_name_list(7, 300, 400, &ctr, &hil, 0, -1, g_cs_input), 0);
    EXPECT_EQ(ctr, 50);
    // The clamp must come after the rows: done earlier, it would bring entry 0 to the centre, draw
    // it and raise the error for type 7.
    EXPECT_EQ(BTN_big_name_list(7, 300, 400, &ctr, &hil, 0, 0, g_cs_input), 0);
    EXPECT_EQ(ctr, 0);
}

}  // namespace
