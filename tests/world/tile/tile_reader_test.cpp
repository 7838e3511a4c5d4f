// The tile reader: where a tile is found, and what its node records give.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/text_table.h"
#include "tests/support/own_process.h"
#include "tests/world/tile/tile_test_support.h"
#include "world/tile/world_tile_local.h"

namespace {

// ---------------------------------------------------------------------------
// Finding the tile
// ---------------------------------------------------------------------------
TEST_F(TileTest, PackagesInNameOrderTakeVersion650OnlyThenTheDefaultFolder)
{
    struct Tile {
        std::string folder;  // below the scratch folder; "" = the default scenery
        int32_t version;
        float ele;
    };
    struct Case {
        const char* what;
        std::vector<Tile> tiles;
        float ele;            // elevation read at node (3, 3)
        const char* package;  // current package afterwards
    } cases[] = {
        {"first package by name", {{"B pkg", 650, 200.0f}, {"A pkg", 650, 100.0f}, {"", 650, 300.0f}}, 100.0f, "A pkg"},
        {"package 631 passed over", {{"A pkg", 631, 100.0f}, {"", 650, 300.0f}}, 300.0f, ""},
        {"default 650", {{"", 650, 300.0f}}, 300.0f, ""},
        {"default 631", {{"", 631, 310.0f}}, 310.0f, ""},
        {"default 61", {{"", 61, 320.0f}}, 320.0f, ""},
        {"default of another version", {{"", 700, 330.0f}}, 0.0f, ""},
        {"no tile at all", {}, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(cus_path);
        std::filesystem::remove_all(ear_path);
        std::filesystem::create_directories(ear_path);
        std::filesystem::create_directories(cus_path);
        for (const Tile& t : c.tiles) {
            tile_file f = flat_tile(40, -121, t.ele, 5);
            f.version = t.version;
            put_tile(t.folder.empty() ? ear_path : cus_path + t.folder + "/Earth nav data/", 40, -121, f);
        }
        region_at(40.0f, -121.0f);
        stl.custom_scene_path = "left over";
        read_tile(0, 0);
        EXPECT_NEAR(node_ele(3, 3), c.ele, 0.01);
        EXPECT_EQ(landuse[3][3], c.ele == 0.0f ? 15 : 5);
        const std::string want = *c.package ? cus_path + c.package + "/" : "";
        EXPECT_EQ(stl.custom_scene_path, want);
    }
}

TEST_F(TileTest, ATileOutsideTheRegionIsFatalAndAHiddenGroundReadsNothing)
{
    for (int lat : {39, 42}) {
        const auto alert = alert_of([&] { read_a_quadrant(lat, 0, -121, 0, 1); });
        ASSERT_TRUE(alert.has_value()) << lat;
        EXPECT_EQ(alert->c1_, "Trying to read a lat/lon file that is out of range of the lat_sou/lon_wes region!");
    }
    EXPECT_FALSE(alert_of([&] { read_a_quadrant(41, 1, -119, 2, 1); }).has_value());

    put_tile(ear_path, 40, -121, flat_tile(40, -121, 500.0f, 5));
    ren.ground_is_vis = 0;
    stl.custom_scene_path = "left over";
    read_tile(0, 0, 0);
    EXPECT_EQ(stl.custom_scene_path, "");
    EXPECT_NEAR(node_ele(3, 3), 0.0, 0.01);
    read_tile(0, 0, 1);
    EXPECT_NEAR(node_ele(3, 3), 500.0, 0.01);
}

// ---------------------------------------------------------------------------
// Node records
// ---------------------------------------------------------------------------
TEST_F(TileTest, NodePositionsElevationBytesAndTerrainWordsInBothByteOrders)
{
    for (char origin : {'i', 'a'}) {
        SCOPED_TRACE(origin);
        region_at(40.0f, -121.0f);
        for (std::string& s : cus_tex_path) s.clear();
        for (int k = 0; k < 5; k++) cus_tex_path[k] = "taken " + std::to_string(k);
        tile_file t = flat_tile(40, -121, 0.0f, 5, origin);
        node_of(t, 0, 0).code = 0;
        node_of(t, 150, 200).code = 99999999;
        node_of(t, 10, 10).word = 15;
        node_of(t, 11, 10).word = tile_terrain_word(101, 4, 1005);
        node_of(t, 12, 10).word = tile_terrain_word(101, 1, 1005);
        node_of(t, 13, 10).word = tile_terrain_word(123, 0, 7);
        node_of(t, 14, 10).word = tile_terrain_word(12, 3, 1005);  // patch 3 x 3, column 0, row 1, turned
        t.textures = {"Untitled", "UnTitled", "", "untitled", "UNTITLED", "rocks"};
        std::string b = tile_bytes(t);
        // elevation bytes are high byte first whatever the origin (nodes of the
        // south edge row, which the straightening leaves alone)
        b[std::size_t(tile_node_offset(5) + 4)] = char(0x00);
        b[std::size_t(tile_node_offset(5) + 5)] = char(0x00);
        b[std::size_t(tile_node_offset(6) + 4)] = char(0xFF);
        b[std::size_t(tile_node_offset(6) + 5)] = char(0xFF);
        b[std::size_t(tile_node_offset(7) + 4)] = char(0x27);
        b[std::size_t(tile_node_offset(7) + 5)] = char(0x74);  // 0x2774 = 10100: 100 m
        put_bytes(ear_path, 40, -121, b);
        for (int i = 10; i <= 14; i++) {
            const float sentinel[4][2] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
            std::memcpy(planest[i][10], sentinel, sizeof sentinel);
        }
        read_tile(0, 0);

        float corner[3];
        xyz(40.0, -121.0, 0.0, corner);
        for (int k = 0; k < 3; k++) EXPECT_EQ(planexyz[0][0][k], corner[k]) << k;
        xyz(41.0, -120.0, 0.0, corner);
        for (int k = 0; k < 3; k++) EXPECT_EQ(planexyz[150][200][k], corner[k]) << k;
        EXPECT_NEAR(node_ele(5, 0), -10000.0, 0.01);
        EXPECT_NEAR(node_ele(6, 0), 55535.0, 0.01);
        EXPECT_NEAR(node_ele(7, 0), 100.0, 0.01);

        struct Word {
            int i;
            int landuse, body;
            float st[4][2];
        } words[] = {
            {10, 15, 0, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}},
            {11, 1005, 0, {{0.5f, 0}, {0.5f, 0.5f}, {1, 0.5f}, {1, 0}}},
            {12, 1005, 0, {{0, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}}},
            {13, 7, 123, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}},
            {14, 1005, 0, {{2 / 3.0f, 0}, {1 / 3.0f, 0}, {1 / 3.0f, 1 / 3.0f}, {2 / 3.0f, 1 / 3.0f}}},
        };
        for (const Word& w : words) {
            EXPECT_EQ(landuse[w.i][10], w.landuse) << w.i;
            EXPECT_EQ(int((unsigned char)ter_body_id[w.i][10]), w.body) << w.i;
            for (int k = 0; k < 4; k++) {
                EXPECT_NEAR(planest[w.i][10][k][0], w.st[k][0], 1e-6) << w.i << " corner " << k;
                EXPECT_NEAR(planest[w.i][10][k][1], w.st[k][1], 1e-6) << w.i << " corner " << k;
            }
        }
        // the five spellings of "untitled" and the empty name take no slot; "rocks" takes slot 5
        EXPECT_EQ(cus_tex_path[5], cus_path + "rocks.bmp");
        EXPECT_TRUE(cus_tex_path[6].empty());
    }
}

// The messages a call shows (standard error before the window opens).
std::string said_by(const std::function<void()>& f)
{
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
}

// A node more than a thousandth of a degree outside its tile makes the file
// damaged: it is named once a session and its part of the world is a flat
// sea; nothing ends the program.
TEST_F(TileTest, ANodeMoreThanAThousandthOfADegreeOutsideIsTheTileDamaged)
{
    struct Case {
        int32_t code;
        bool damaged;
    } cases[] = {
        {lat_lon_to_code(41.0, -120.0, 40, -121), false},
        {100080000, false},  // a = 10008: 0.0009 degree north, within the margin
        {100200000, true},   // a = 10020: 0.0021 degree north
        {-9980, false},      // a negative code is raised by 10000: 20 / 9999 east
        {INT32_MIN, true},
    };
    tile_damaged_forget();
    bool told = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        region_at(40.0f, -121.0f);
        tile_file t = flat_tile(40, -121, 250.0f, 5);
        node_of(t, 20, 30).code = c.code;
        const std::string path = put_tile(ear_path, 40, -121, t);
        const std::string said = said_by([] { read_tile(0, 0); });
        if (c.damaged) {
            // once a session
            EXPECT_EQ(said.find("This scenery file is damaged, so I did not use it:") != std::string::npos, !told) << said;
            if (!told) {
                EXPECT_NE(said.find(path), std::string::npos) << said;
            }
            told = true;
            EXPECT_NEAR(node_ele(3, 3), 0.0, 0.01);
            EXPECT_NEAR(node_ele(40, 60), 0.0, 0.01);
            EXPECT_EQ(landuse[3][3], 15);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_NEAR(node_ele(3, 3), 250.0, 0.01);
            EXPECT_EQ(landuse[3][3], 5);
        }
    }
}

// A scenery package's damaged tile -- of random bytes past its header, or
// cut short in its objects -- gives way to the default scenery's, named.
TEST_F(TileTest, ADamagedPackageTileGivesWayToTheDefaultScenery)
{
    const std::string pkg = cus_path + "A pkg/Earth nav data/";
    tile_file good = flat_tile(40, -121, 100.0f, 5);
    const std::string whole = tile_bytes(good);
    std::string noise = whole;
    for (size_t i = std::size_t(tile_node_offset(0)); i < noise.size(); i++) noise[i] = char((i * 2654435761u) >> 13);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", noise},
        {"cut in its objects", whole.substr(0, std::size_t(tile_node_offset(151 * 201)) + 3)},
        // no tile file at all: passed over by the finder, named all the same
        {"empty", ""},
        {"random bytes from its first byte", std::string(4000, '\x9c')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tile_damaged_forget();
        std::filesystem::remove_all(cus_path);
        std::filesystem::remove_all(ear_path);
        put_tile(ear_path, 40, -121, flat_tile(40, -121, 300.0f, 7));
        const std::string path = put_bytes(pkg, 40, -121, c.bytes);
        region_at(40.0f, -121.0f);
        const std::string said = said_by([] { read_tile(0, 0); });
        EXPECT_NE(said.find("This scenery file is damaged, so I did not use it:"), std::string::npos) << said;
        EXPECT_NE(said.find("A pkg"), std::string::npos) << said;
        EXPECT_NE(said.find("The default scenery shows in its place."), std::string::npos) << said;
        EXPECT_NEAR(node_ele(3, 3), 300.0, 0.01);
        EXPECT_EQ(landuse[3][3], 7);
        EXPECT_EQ(stl.custom_scene_path, "");
        // read again (the next region shift): not told again
        EXPECT_EQ(said_by([] { read_tile(0, 0); }), "");
    }
}

// A default tile that is no tile file at all -- random bytes from its first
// byte, empty, cut inside its header -- is damaged, not missing: named once
// a session, its part of the world water. A tile not there says nothing.
TEST_F(TileTest, ADefaultTileThatIsNoTileFileIsNamedAndShownAsWater)
{
    std::string noise(70000, 0);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = char((i * 2654435761u) >> 11);
    const std::string whole = tile_bytes(flat_tile(40, -121, 100.0f, 5));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"random bytes", noise},
        {"empty", std::string()},
        {"cut inside its header", whole.substr(0, 3)},
    };
    for (const char* lang : {"english", "german"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + lang);
            const text_table_scope table(lang);  // told in the language's words
            ASSERT_TRUE(table.loaded());
            tile_damaged_forget();
            std::filesystem::remove_all(cus_path);
            std::filesystem::remove_all(ear_path);
            const std::string path = put_bytes(ear_path, 40, -121, c.bytes);
            region_at(40.0f, -121.0f);
            for (int i = 0; i < 5; i++) landuse[i][i] = 5;
            const std::string said = said_by([] { read_tile(0, 0); });
            ASSERT_FALSE(stl.text[990].empty());
            EXPECT_NE(said.find(stl.text[990]), std::string::npos) << said;
            EXPECT_NE(said.find(path), std::string::npos) << said;
            EXPECT_NE(said.find(stl.text[993]), std::string::npos) << said;
            if (std::string(lang) == "english") {
                EXPECT_NE(said.find("This scenery file is damaged, so I did not use it:"), std::string::npos) << said;
                EXPECT_NE(said.find("Its part of the world is shown as water."), std::string::npos) << said;
            } else {
                EXPECT_EQ(said.find("This scenery file is damaged"), std::string::npos) << said;
                EXPECT_EQ(said.find("shown as water"), std::string::npos) << said;
            }
            EXPECT_EQ(landuse[3][3], 15);
            EXPECT_EQ(said_by([] { read_tile(0, 0); }), "") << "told once";
        }
    // no tile there: nothing to tell
    tile_damaged_forget();
    std::filesystem::remove_all(ear_path);
    region_at(40.0f, -121.0f);
    EXPECT_EQ(said_by([] { read_tile(0, 0); }), "");
}

TEST_F(TileTest, EarthTownsGetEdgeInsideAndBlockClassesMarsKeepsClassOne)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    for (int j = 20; j <= 40; j++)
        for (int i = 20; i <= 40; i++) node_of(t, i, j).word = 1;
    put_tile(ear_path, 40, -121, t);
    read_tile(0, 0);
    struct Node {
        int i, j, cls;
    } nodes[] = {
        {21, 25, 80},  // a neighbour two nodes west is not town
        {26, 26, 81},  // town all round
        {20, 20, 82},  // both indexes 0 .. 3 modulo 10
        {31, 32, 82},
        {24, 24, 83},  // both 0 .. 1 modulo 8, over the earlier classes
        {32, 33, 83},
        {41, 25, 5},
    };
    for (const Node& n : nodes) EXPECT_EQ(landuse[n.i][n.j], n.cls) << n.i << " " << n.j;

    set_planet_specs(1);
    region_at(40.0f, -121.0f);
    tile_file m = flat_tile(40, -121, 0.0f, 1);
    put_tile(mar_path, 40, -121, m);
    read_tile(0, 0);
    EXPECT_EQ(landuse[25][25], 1);
    EXPECT_EQ(landuse[64][64], 1);
    set_planet_specs(0);
}

// ---------------------------------------------------------------------------
// Straightening
// ---------------------------------------------------------------------------
TEST_F(TileTest, ANodeFoldedOverItsNeighboursIsPushedBackEdgeRowsAreNot)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    // node (50, 60) put south-west of its west and south neighbours' diagonal
    node_of(t, 50, 60).code = cell_code(40, -121, 49, 59, 0.2, 0.2);
    // the inner node next to the east edge moves nowhere
    node_of(t, 149, 60).code = cell_code(40, -121, 148, 59, 0.2, 0.2);
    put_tile(ear_path, 40, -121, t);
    read_tile(0, 0);
    const float* P = planexyz[50][60];
    const float* W = planexyz[49][60];
    const float* S = planexyz[50][59];
    EXPECT_FALSE(inside_cw_reg(W[0], W[2], S[0], S[2], P[0], P[2], 10.0f) && P[0] < S[0] && P[2] > W[2]);
    float was[3], lat, lon;
    code_to_lat_lon(cell_code(40, -121, 49, 59, 0.2, 0.2), &lat, &lon, 40.0f, -121.0f);
    xyz(lat, lon, 0.0, was);
    EXPECT_GT(P[0], was[0]);
    EXPECT_LT(P[2], was[2]);
    EXPECT_NEAR((P[0] - was[0]) + (P[2] - was[2]), 0.0f, 0.5f);  // moved along (+10, -10) steps
    code_to_lat_lon(cell_code(40, -121, 148, 59, 0.2, 0.2), &lat, &lon, 40.0f, -121.0f);
    xyz(lat, lon, 0.0, was);
    EXPECT_NEAR(planexyz[149][60][0], was[0], 0.5f);
    EXPECT_NEAR(planexyz[149][60][2], was[2], 0.5f);
}

// ---------------------------------------------------------------------------
// Custom textures
// ---------------------------------------------------------------------------
TEST_F(TileTest, TexturesShareSlotsAcrossTilesAndUnknownValuesFallBackToWater)
{
    // two tiles side by side name one texture; the second also a new one
    tile_file a = flat_tile(40, -121, 0.0f, 1002);
    a.textures = {"Untitled", "sand", "grass"};
    node_of(a, 5, 5).word = 1001;
    node_of(a, 6, 5).word = 1007;  // names no texture of the list
    node_of(a, 7, 5).word = 1000;  // "Untitled"
    tile_file b = flat_tile(40, -120, 0.0f, 1000);
    b.textures = {"grass", "water/../../secret", "/etc/passwd"};
    node_of(b, 8, 8).word = 1001;
    node_of(b, 9, 8).word = 1002;
    put_tile(ear_path, 40, -121, a);
    put_tile(ear_path, 40, -120, b);
    read_tile(0, 0);
    read_tile(0, 1);

    EXPECT_EQ(cus_tex_path[0], cus_path + "sand.bmp");
    EXPECT_EQ(cus_tex_path[1], cus_path + "grass.bmp");
    EXPECT_TRUE(cus_tex_path[2].empty());
    struct Node {
        int i, j, cls;
    } nodes[] = {
        {0, 0, 1001},      // grass of the first tile
        {5, 5, 1000},      // sand
        {6, 5, 15},        // no such texture
        {7, 5, 15},        // untitled
        {150, 0, 1001},    // the shared edge: the second tile's grass, same slot
        {150 + 8, 8, 15},  // a name that climbs out of its folder
        {150 + 9, 8, 15},  // an absolute name
        {300, 200, 1001},  // the tile's own far corner is renumbered too
    };
    for (const Node& n : nodes) EXPECT_EQ(landuse[n.i][n.j], n.cls) << n.i << " " << n.j;
}

TEST_F(TileTest, WithEverySlotTakenANewTextureFallsBackToWaterAndIsLoggedOnce)
{
    // the reader logs a full table once in a run
    run_in_own_process([&] {
        for (int k = 0; k < CUS_TEX_SLOTS; k++) cus_tex_path[k] = "slot " + std::to_string(k);
        cus_tex_path[17] = cus_path + "sand.bmp";
        tile_file t = flat_tile(40, -121, 0.0f, 1000);
        t.textures = {"grass", "sand"};
        node_of(t, 4, 4).word = 1001;
        put_tile(ear_path, 40, -121, t);
        put_tile(ear_path, 40, -120, t);
        std::remove("Error.out");
        read_tile(0, 0);
        read_tile(0, 1);
        EXPECT_EQ(landuse[3][3], 15);
        EXPECT_EQ(landuse[4][4], 1017);  // a path already held keeps its slot
        EXPECT_EQ(landuse[150 + 4][4], 1017);
        const std::string log = read_file("Error.out");
        const std::size_t first = log.find("grass.bmp");
        EXPECT_NE(first, std::string::npos);
        EXPECT_EQ(log.find("grass.bmp", first + 1), std::string::npos);
    });
}

}  // namespace
