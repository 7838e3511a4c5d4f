// The land-use table file and the pre-flight check of the terrain pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/io_test_support.h"
#include "tests/support/shown_messages.h"

namespace landuse_test {

using namespace bmp_test;

namespace {

struct Row {
    int code;
    std::string name;
    std::string first_word = "use";
    std::string sep = " ";  // between the fields
};

// The i-th land code, skipping the water codes 14 and 15.
int land_code(int i) { return i < 14 ? i : i + 2; }

class LandUse : public TexTest {
protected:
    void SetUp() override
    {
        TexTest::SetUp();
        reset();
    }
    // Streams and tables as before the start-up reads the file.
    void reset()
    {
        io_test::reset_streams();
        clear_record(ren);
        for (std::string& p : stl.tex_path) p.clear();
    }
    void TearDown() override
    {
        io_test::reset_streams();
        TexTest::TearDown();
    }
    std::string table_path() const { return bmp_path + "terrain:land_use.txt"; }

    // The file: header, five ignored lines, the rows given, then copies of the
    // last row's name (code 50) up to pad_to rows, then one more row that is
    // never read (unless spare_row is false).
    void write_table(const std::vector<Row>& rows, const std::string& eol = "\n", int pad_to = 80,
                     const std::string& head = "I\n3 version of the land-use table\n", bool spare_row = true)
    {
        std::string s = head;
        for (int i = 0; i < 5; i++) s += "ignored line " + std::to_string(i) + eol;
        int n = 0;
        for (const Row& r : rows) {
            s += r.first_word + r.sep + std::to_string(r.code) + r.sep + r.name + eol;
            n++;
        }
        for (; n < pad_to; n++) s += "pad 50 " + rows.back().name + eol;
        if (spare_row) s += "row81 51 never_read" + eol;
        std::vector<unsigned char> bytes(s.begin(), s.end());
        write_bytes(bmp_file("terrain:land_use.txt"), bytes);
    }
};

TEST_F(LandUse, SharedNamesLastRowWinsAndWaterFirst)
{
    for (const char* eol : {"\n", "\r\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        reset();
        write_table({
                        {14, "ocean"},
                        {15, "lake"},
                        {1, "grass"},
                        {2, "grass", "meadow", "\t"},  // shares grass
                        {3, "rock"},
                        {3, "sand", "x,", " "},  // code 3 ends with sand
                        {5, "dirt"},
                        {5, "mud"},
                        {6, "dirt"},    // dirt's texture, whatever code 5 became
                        {15, "grass"},  // a water code naming a land texture: shared, no alert
                        {7, "deep forest"},
                    },
                    eol);
        MACIBM_read_landuse();
        EXPECT_EQ(ren.num_land_texes, 8);
        const std::string names[8] = {"ocean", "lake", "grass", "rock", "sand", "dirt", "mud", "deep forest"};
        for (int t = 0; t < 8; t++) {
            EXPECT_EQ(stl.tex_path[t], "terrain:" + names[t] + "0_000") << t;
            EXPECT_EQ(ren.tex_is_water[t], t < 2 ? 1 : 0) << t;
        }
        struct Use {
            int code, tex;
        };
        const Use uses[] = {{14, 0}, {15, 2}, {1, 2}, {2, 2}, {3, 4}, {5, 6}, {6, 5}, {7, 7}, {50, 7}, {0, 0}, {96, 0}, {51, 0}};
        for (const Use& u : uses) EXPECT_EQ(ren.tex_of_use[u.code], u.tex) << "code " << u.code;
        EXPECT_FALSE(inf[inf_use].is_open());
    }
}

TEST_F(LandUse, FortyNineDistinctNamesLoad)
{
    std::vector<Row> rows;
    for (int i = 0; i < 49; i++) rows.push_back({land_code(i), "tex" + std::to_string(i)});
    write_table(rows);
    MACIBM_read_landuse();
    EXPECT_EQ(ren.num_land_texes, 49);
    EXPECT_EQ(stl.tex_path[48], "terrain:tex480_000");
    EXPECT_EQ(ren.tex_of_use[land_code(48)], 48);
}

// Only a table that is not there (or not a table at all) ends the start.
TEST_F(LandUse, AMissingTableIsFatal)
{
    const std::string path = table_path();
    const std::string wrong_version =
        "The following file is the wrong version for this version of Aviora:";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::array<std::string, 4> lines;  // an empty line 1 checks line 0 only
    };
    const Case cases[] = {
        {"missing file", [] {}, {"Could not open the land_use file!", "You should re-install Aviora!", "Exact path is:", path}},
        {"wrong version", [&] { write_table({{1, "grass"}}, "\n", 80, "I\n4 version\n"); }, {wrong_version, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        std::filesystem::remove(bmp_file("terrain:land_use.txt"));
        c.make();
        Alert a = catch_alert([] { MACIBM_read_landuse(); });
        ASSERT_TRUE(a.raised);
        if (c.lines[1].empty() && c.lines[2].empty() && c.lines[3].empty())
            EXPECT_EQ(a.line[0], c.lines[0]);
        else
            EXPECT_EQ(a.line, c.lines);
    }
}

// A damaged table is one message naming it; the rows before the damage
// stay and the start goes on.
TEST_F(LandUse, ADamagedTableKeepsTheRowsBeforeTheDamage)
{
    // named as the user finds it on the disk
    std::string path = table_path();
    std::replace(path.begin(), path.end(), ':', '/');
    std::vector<Row> fifty;
    for (int i = 0; i < 50; i++) fifty.push_back({land_code(i), "tex" + std::to_string(i)});
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* says;
        int textures;   // kept
        int code, tex;  // one class's texture after the read
    };
    const Case cases[] = {
        {"water after land", [&] { write_table({{14, "ocean"}, {1, "grass"}, {15, "lake"}}); }, "AFTER a NON water", 2, 1, 1},
        {"50th distinct name", [&] { write_table(fifty); }, "Too many land-use textures!", 49, land_code(49), 0},
        {"code 97", [&] { write_table({{14, "ocean"}, {97, "grass"}}); }, "Invalid land-use 97", 1, 14, 0},
        {"code -1", [&] { write_table({{-1, "grass"}}); }, "Invalid land-use -1", 0, 1, 0},
        {"79 rows", [&] { write_table({{14, "ocean"}, {1, "grass"}}, "\n", 79, "I\n3 version\n", false); }, "ends early", 2, 50, 1},
        {"cut in the header", [&] { write_bytes(bmp_file("terrain:land_use.txt"), {'I', '\n', '3', ' ', 'v', '\n', 'x'}); }, "ends early", 0, 1, 0},
        {"no origin mark", [&] { write_table({{1, "grass"}}, "\n", 80, "X\n3 version\n"); }, "does not start as a land-use table", 0, 1, 0},
        {"cut before its version", [&] { write_bytes(bmp_file("terrain:land_use.txt"), {'I', '\n'}); }, "does not start as a land-use table", 0, 1, 0},
        {"empty", [&] { write_bytes(bmp_file("terrain:land_use.txt"), {}); }, "does not start as a land-use table", 0, 1, 0},
        {"a row without its name", [&] { write_table({{14, "ocean"}, {1, ""}}); }, "names no texture", 1, 1, 0},
        {"cut inside a texture's name",
         [&] {
             write_table({{14, "ocean"}, {1, "grass"}, {2, "rockgarden"}});
             const std::string whole = read_file(bmp_file("terrain:land_use.txt"));
             const std::string cut = whole.substr(0, whole.find("rockgarden") + 4);
             write_bytes(bmp_file("terrain:land_use.txt"), std::vector<unsigned char>(cut.begin(), cut.end()));
         },
         "ends early", 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        std::filesystem::remove(bmp_file("terrain:land_use.txt"));
        c.make();
        const auto said = shown_messages([] { MACIBM_read_landuse(); });
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
        EXPECT_NE(said[0].find(c.says), std::string::npos) << said[0];
        EXPECT_EQ(ren.num_land_texes, c.textures);
        EXPECT_EQ(ren.tex_of_use[c.code], c.tex);
        for (int t = 0; t < ren.num_land_texes; t++)
            EXPECT_EQ(stl.tex_path[t].find("rock"), std::string::npos) << "a texture no row names whole";
        EXPECT_FALSE(inf[inf_use].is_open());
        EXPECT_EQ(io_soft_scan, 0);
    }
}

// A land-use table naming a texture whose pictures are not there is told,
// and the start goes on.
TEST_F(LandUse, PreflightCheckWantsEveryCornerOfEveryLandTexture)
{
    write_table({{14, "ocean"}, {1, "grass"}, {2, "rock"}});
    MACIBM_read_landuse();
    ASSERT_EQ(ren.num_land_texes, 3);
    // grass and rock have their corners; the water has none and the main
    // pictures are not needed
    for (const char* t : {"grass", "rock"})
        for (int c = 1; c <= 4; c++)
            write_bytes(bmp_file(std::string("terrain:") + t + "0_000_C" + std::to_string(c) + ".bmp"), {'B', 'M'});
    EXPECT_FALSE(catch_alert([] { MACIBM_check_landuse(); }).raised);

    std::filesystem::remove(bmp_file("terrain:rock0_000_C3.bmp"));
    Alert a = catch_alert([] { MACIBM_check_landuse(); });
    ASSERT_TRUE(a.raised);
    EXPECT_EQ(a.line, (std::array<std::string, 4>{"Pre-flight texture-check: Could not open land-use texture!",
                                                  bmp_file("terrain:rock0_000_C3.bmp"), "", ""}));

    // an empty corner picture counts as missing
    write_bytes(bmp_file("terrain:rock0_000_C3.bmp"), {});
    EXPECT_TRUE(catch_alert([] { MACIBM_check_landuse(); }).raised);

    // a message, not the end of the start: once, naming the first missing one
    std::filesystem::remove(bmp_file("terrain:grass0_000_C2.bmp"));
    testing::internal::CaptureStderr();
    MACIBM_check_landuse();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(bmp_file("terrain:grass0_000_C2.bmp")), std::string::npos) << said;
    EXPECT_EQ(said.find("rock0_000_C3"), std::string::npos) << said;
}

}  // namespace

}  // namespace landuse_test
