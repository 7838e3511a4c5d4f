// The menu files of the four programs in the seven languages and the Korean
// glyph image: every file reads without an alert, every item issues a
// command its program's dispatcher knows, the simulator's airport menus are
// where the scenery loader fills them, and every Korean glyph is drawn.
#include <gtest/gtest.h>

#include <set>

#include "texts_readers.h"

namespace texts_menus_test {

using namespace texts_test;

namespace {

std::set<int> range(int a, int b, std::set<int> s = {})
{
    for (int i = a; i <= b; i++) s.insert(i);
    return s;
}

// The commands each program's menu dispatcher acts on (the fixed ones; the
// simulator's airport and navaid items are built at run time).
std::set<int> aviora_commands()
{
    std::set<int> s = {0, 300, 302, 303, 305, 306, 308, 608, 614, 616, 617, 900, 902, 903, 905, 906,
                       908, 909, 911, 912, 913, 914, 916, 917, 1200, 1201, 1202, 1203, 1205, 1800, 1821, 1802,
                       1803, 1805, 1806, 1807, 1809, 1810, 1812, 1813, 1815, 1816, 1818, 1819};
    s = range(1500, 1539, s);  // views and view actions
    s = range(4200, 4207, s);  // scenario starts
    s = range(4500, 4503, s);
    s = range(4800, 4805, s);
    s = range(4807, 4810, s);
    return s;
}
// clang-format off
const std::set<int> geoforge_commands = {0,   300, 301, 303, 304, 305, 307, 600, 601, 602, 603, 605, 606,
                                         // clang-format on
                                         607, 608, 610, 611, 613, 614, 616, 617, 618, 620, 621, 623, 625, 626};
const std::set<int> preflighter_commands = {0, 300, 302};
const std::set<int> profilor_commands = {0, 300, 301, 302, 303, 305, 307, 600};

std::string menu_path(const std::string& program, int lang)
{
    return app_dir() + "/Resources/menus/" + lang_folder[lang] + "/" + program + ".txt";
}

bool separator(const MenuItem& it) { return !it.text.empty() && (it.text[0] == '-' || it.text[0] == '='); }

struct Bmp {
    int w = 0, h = 0;
    std::string data;
    // The pixel at (s, t), t counted from the bottom row as the texture reads it.
    bool magenta(int s, int t) const
    {
        size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
        size_t at = 54 + t * row + s * 3;
        return static_cast<unsigned char>(data[at]) == 255 && static_cast<unsigned char>(data[at + 1]) == 0 &&
               static_cast<unsigned char>(data[at + 2]) == 255;
    }
};

bool read_bmp(const std::string& path, Bmp& b)
{
    if (!read_bytes(path, b.data) || b.data.size() < 54 || b.data[0] != 'B' || b.data[1] != 'M') return false;
    auto le = [&](int at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; i--) v = v * 256 + static_cast<unsigned char>(b.data[at + i]);
        return v;
    };
    b.w = static_cast<int>(le(18, 4));
    b.h = static_cast<int>(le(22, 4));
    if (le(28, 2) != 24 || le(30, 4) != 0) return false;
    size_t row = (static_cast<size_t>(b.w) * 3 + 3) / 4 * 4;
    return b.data.size() >= 54 + row * b.h;
}

}  // namespace

TEST(TextsMenus, EveryFileReadsAndIssuesOnlyDispatcherCommands)
{
    const std::set<int> commands[4] = {aviora_commands(), geoforge_commands, preflighter_commands, profilor_commands};
    for (int p = 0; p < 4; p++) {
        size_t menus_in_english = 0;
        for (int lang = 0; lang < 7; lang++) {
            SCOPED_TRACE(std::string(programs[p]) + " " + lang_folder[lang]);
            MenuFile f = read_menu_file(menu_path(programs[p], lang), lang == lang_korean);
            ASSERT_EQ(f.error, "");
            ASSERT_FALSE(f.menus.empty());
            if (lang == 0) menus_in_english = f.menus.size();
            EXPECT_EQ(f.menus.size(), menus_in_english) << "every language has the same menus";
            for (size_t m = 0; m < f.menus.size(); m++) {
                const Menu& menu = f.menus[m];
                EXPECT_FALSE(menu.title.empty()) << "menu " << m;
                if (menu.parent > 0) {
                    // A sub-menu opens from an item of an earlier menu.
                    size_t pm = menu.parent / 300, pi = menu.parent % 300;
                    ASSERT_LT(pm, m) << "menu " << m;
                    ASSERT_LT(pi, f.menus[pm].items.size()) << "menu " << m;
                    EXPECT_FALSE(separator(f.menus[pm].items[pi])) << "menu " << m;
                }
                for (const MenuItem& it : menu.items) {
                    EXPECT_FALSE(it.text.empty()) << "menu " << m;
                    if (separator(it)) continue;
                    EXPECT_TRUE(commands[p].count(it.code)) << "menu " << m << " item " << it.text << " issues " << it.code;
                    if (lang != lang_korean) {
                        for (char c : it.text) EXPECT_TRUE(font_has_cell(static_cast<unsigned char>(c))) << it.text;
                    }
                }
            }
        }
    }
}

TEST(TextsMenus, SimulatorKeepsMenusSevenToThirteenForTheAirports)
{
    // The scenery loader fills menus 7 (charts), 8 to 11 (ramp, take-off, VFR
    // and IFR starts), 12 (VORs) and 13 (NDBs), and creates the airport
    // sub-menus from menu 20 on, which the file's menus must not reach.
    for (int lang = 0; lang < 7; lang++) {
        MenuFile f = read_menu_file(menu_path("Aviora", lang), lang == lang_korean);
        ASSERT_EQ(f.error, "");
        ASSERT_GE(f.menus.size(), 14u);
        EXPECT_LE(f.menus.size(), 20u);
        for (int m = 7; m <= 13; m++) {
            EXPECT_GT(f.menus[m].parent, 0) << lang_folder[lang] << " menu " << m << " should be a sub-menu";
            EXPECT_TRUE(f.menus[m].items.empty()) << lang_folder[lang] << " menu " << m;
        }
        std::set<int> parents;
        for (int m = 7; m <= 13; m++) parents.insert(f.menus[m].parent);
        EXPECT_EQ(parents.size(), 7u) << "each airport menu opens from its own item";
    }
}

TEST(TextsMenus, BarTitlesFitTheBar)
{
    for (const char* p : programs)
        for (int lang = 0; lang < 7; lang++) {
            MenuFile f = read_menu_file(menu_path(p, lang), lang == lang_korean);
            ASSERT_EQ(f.error, "");
            int x = 10;
            for (const Menu& m : f.menus) {
                if (m.parent > 0) continue;
                x += (lang == lang_korean ? static_cast<int>(m.title.size() / 2) * 16 : font_width(m.title)) + 20;
            }
            EXPECT_LE(x, 1014) << p << " " << lang_folder[lang];
        }
}

TEST(TextsMenus, KoreanGlyphsAreInTheGlyphImage)
{
    Bmp img;
    ASSERT_TRUE(read_bmp(app_dir() + "/Resources/menus/korean/menu_text.bmp", img));
    ASSERT_EQ(img.w, 512);
    ASSERT_EQ(img.h, 512);
    std::set<int> empty_cells;
    int glyphs = 0;
    for (const char* p : programs) {
        MenuFile f = read_menu_file(menu_path(p, lang_korean), true);
        ASSERT_EQ(f.error, "");
        std::vector<std::string> texts;
        for (const Menu& m : f.menus) {
            texts.push_back(m.title);
            for (const MenuItem& it : m.items)
                if (!separator(it)) texts.push_back(it.text);
        }
        for (const std::string& t : texts) {
            ASSERT_EQ(t.size() % 2, 0u) << p;
            // The menu bar splits item texts at their last '['.
            EXPECT_EQ(t.find('['), std::string::npos) << p;
            for (size_t i = 0; i < t.size(); i += 2) {
                int n = (static_cast<unsigned char>(t[i]) - 1) * 127 + (static_cast<unsigned char>(t[i + 1]) - 1);
                int s0 = (n % 40) * 13, t0 = (n / 40) * 13;
                ASSERT_LE(s0 + 13, 512) << "glyph " << n;
                ASSERT_LE(t0 + 13, 512) << "glyph " << n;
                bool ink = false;
                for (int y = 0; y < 13 && !ink; y++)
                    for (int x = 0; x < 13 && !ink; x++) ink = !img.magenta(s0 + x, t0 + y);
                if (!ink) empty_cells.insert(n);
                glyphs++;
            }
        }
    }
    EXPECT_GT(glyphs, 100);
    // Only the blank between words has an empty cell.
    EXPECT_LE(empty_cells.size(), 1u);
}

TEST(TextsMenus, ReaderFollowsTheFileFormat)
{
    const std::string path = "texts_menu_case.txt";
    auto read = [&](const std::string& bytes, bool korean) {
        {
            std::ofstream out(path, std::ios::binary);
            out << bytes;
        }
        return read_menu_file(path, korean);
    };
    // Blocks end at a blank line; two blank lines end the file; a menu may
    // have no items.
    MenuFile f = read("I\n1 version\nline three\n0 File\n300 Open\n0 -\n\n5 Sub\n\n0 Next\n1 One\n\n\n0 Gone\n", false);
    ASSERT_EQ(f.error, "");
    ASSERT_EQ(f.menus.size(), 3u);
    EXPECT_EQ(f.menus[0].items.size(), 2u);
    EXPECT_EQ(f.menus[0].items[0].code, 300);
    EXPECT_EQ(f.menus[1].parent, 5);
    EXPECT_TRUE(f.menus[1].items.empty());
    EXPECT_EQ(f.menus[2].title, "Next");
    // A last line without a line end still counts.
    f = read("I\n1 version\n\n0 File\n308 Quit", false);
    ASSERT_EQ(f.menus.size(), 1u);
    EXPECT_EQ(f.menus[0].items[0].text, "Quit");
    // Korean glyph numbers: 12, 300, 7 give 1,13, 3,47, 1,8; "1234" gives
    // 1,124, 1,5.
    f = read("I\n1 version\n\n0 12 300 7\n0 1234\n", true);
    ASSERT_EQ(f.menus.size(), 1u);
    EXPECT_EQ(f.menus[0].title, std::string("\x01\x0d\x03\x2f\x01\x08"));
    EXPECT_EQ(f.menus[0].items[0].text, std::string("\x01\x7c\x01\x05"));
    // Item texts of 40 or more bytes stop the program.
    f = read("I\n1 version\n\n0 T\n1 " + std::string(40, 'x') + "\n", false);
    EXPECT_NE(f.error, "");
    f = read("I\n2 version\n\n0 T\n", false);
    EXPECT_NE(f.error, "");
}

}  // namespace texts_menus_test
