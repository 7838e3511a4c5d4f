// Scenery tile files as the editor reads and writes them: the layout byte
// by byte, round trips, where tiles are looked for and saved, the node-order
// repair, and what damaged files and unsaveable models give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/apps/geoforge/gf_test_support.h"
#include "aviora_paths.h"
#include "tests/platform/test_support.h"
#include "tests/support/outside_program.h"

namespace fs = std::filesystem;

namespace {

// Puts four bytes together lowest first, whatever the byte order of the machine running the test.
// Each byte passes through unsigned char, because a plain char of 0x80 or more may be negative and
// would smear ones over the upper bits. The sum stays unsigned until the end, so the negated codes
// that close a chain come out negative. The caller must keep at + 3 inside the string.
int32_t le32(const std::string& b, std::size_t at)
{
    uint32_t u = 0;
    for (int k = 0; k < 4; k++) u |= uint32_t((unsigned char)b[at + k]) << (8 * k);
    return int32_t(u);
}
// Takes the same four bytes as le32 and copies the bit pattern into a float. A cast of the integer
// would convert its value instead.
float lef(const std::string& b, std::size_t at)
{
    const uint32_t u = uint32_t(le32(b, at));
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
// Offset of node (i, j) of an Earth tile.
std::size_t node_at(int i, int j) { return 5 + 10 * std::size_t(j * 151 + i); }
// Where the object list starts: 5 header bytes (byte order letter and version) plus 151 * 201 =
// 30351 nodes of 10 bytes each. A node is a 4-byte position code, a 2-byte elevation and a 4-byte
// terrain word.
constexpr std::size_t OBJECTS = 303515;

// Starts each test from the flat grid at 45, -122, on top of what GfTest sets up. In the tests
// gf::IO_env(1) saves the model and gf::IO_env(0) reads a tile; 1 means it worked, 0 that nothing
// was saved or that no intact tile was read.
class GfTile : public GfTest {
protected:
    // The base set-up comes first, then the flat grid is laid over it. A test that overrides nodes
    // afterwards can count on the rest being sea at 0 m.
    void SetUp() override
    {
        GfTest::SetUp();
        gf::tile_flat();
    }
    // Saves the model and reads the file back as bytes.
    std::string save()
    {
        // EXPECT and not ASSERT, since ASSERT needs a function returning void. The bytes are read
        // from the new package, so this helper suits tests in which no package has been chosen for
        // the save.
        EXPECT_EQ(gf::IO_env(1), 1);
        return read_file(new_package_tile());
    }
};

// ---------------------------------------------------------------------------
// Terrain words
// ---------------------------------------------------------------------------
TEST_F(GfTile, TerrainWordsDecodeIntoTheNodeFields)
{
    // The word splits in decimal. The last five digits are the land use and the digit before them
    // is the rotation; what stands above is the body for a plain class, or the patch for a texture
    // slot (land use 1000 and up). So 102401003 is slot 3, rotation 4, and its 102 gives n 2 and
    // patch (1, 0), whose corners run from 1/3 to 2/3, as n 2 cuts the texture into 3 by 3.
    struct {
        const char* what;
        int word;
        int landuse, body, polys, ii, jj;
        float st[4][2];
    } cases[] = {
        {"land use 7, body 255, unrotated", 255 * 1000000 + 4 * 100000 + 7, 7, 255, 0, 0, 0, {{2.0f / 6, 5.0f / 6}, {2.0f / 6, 1.0f}, {3.0f / 6, 1.0f}, {3.0f / 6, 5.0f / 6}}},
        {"slot 3, n 2, patch (1, 0), unrotated", 102401003, 1003, 0, 2, 1, 0, {{1.0f / 3, 0}, {1.0f / 3, 1.0f / 3}, {2.0f / 3, 1.0f / 3}, {2.0f / 3, 0}}},
        {"slot 3 turned once", 102301003, 1003, 0, 2, 1, 0, {{1.0f, 1.0f / 3}, {2.0f / 3, 1.0f / 3}, {2.0f / 3, 2.0f / 3}, {1.0f, 2.0f / 3}}},
        {"rotation 0 keeps the corners", 5015, 5015, 0, 0, 0, 0, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}},
        {"a class no list names is kept", 400500, 500, 0, 0, 0, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"a slot past the 500 is kept", 401700, 1700, 0, 0, 0, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {"a negative word counts as 0", -5, 0, 0, 0, 0, 0, {{9, 9}, {9, 9}, {9, 9}, {9, 9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        uint16_t lu = 0;
        // The corners start at 9, a value no decoded corner has, so the rows with rotation digit 0
        // can prove that the corners were left alone. The other outputs also start at values the
        // expected results do not contain, so a field that is never written shows up.
        float st[4][2] = {{9, 9}, {9, 9}, {9, 9}, {9, 9}};
        int polys = -1, ii = -1, jj = -1;
        char body = 1;
        gf::code_to_state(&lu, st, &polys, &ii, &jj, &body, c.word);
        EXPECT_EQ(lu, c.landuse);
        // Compared as unsigned char, because a body of 255 held in a signed char would read as -1.
        EXPECT_EQ((unsigned char)body, c.body);
        EXPECT_EQ(polys, c.polys);
        EXPECT_EQ(ii, c.ii);
        EXPECT_EQ(jj, c.jj);
        for (int k = 0; k < 4; k++) {
            EXPECT_FLOAT_EQ(st[k][0], c.st[k][0]) << k;
            EXPECT_FLOAT_EQ(st[k][1], c.st[k][1]) << k;
        }
    }
}

// ---------------------------------------------------------------------------
// The layout
// ---------------------------------------------------------------------------
TEST_F(GfTile, TheSavedTileHasTheDocumentedLayout)
{
    // Four elevations that test the stored form, trunc(metres + 10000) kept in 16 bits: -10050
    // would be -50 and is held at 0, 60000 is held at 65025, 12.9 gives 10012, and -0.5 gives
    // 9999, since the cut happens after the 10000 is added.
    planexyz[0][0][1] = -10050.0f;
    planexyz[1][0][1] = 60000.0f;
    planexyz[2][0][1] = 12.9f;
    planexyz[3][0][1] = -0.5f;
    uint16_t lu;
    char body;
    // The model is filled by decoding known words, so the save has to encode the same words again.
    // This one goes through locals, the next straight into the model's arrays.
    gf::code_to_state(&lu, planest[4][0], &gf::tex_polys[4][0], &gf::i_in[4][0], &gf::j_in[4][0], &body,
                      255 * 1000000 + 4 * 100000 + 7);
    landuse[4][0] = lu;
    ter_body_id[4][0] = body;
    gf::code_to_state(&landuse[5][0], planest[5][0], &gf::tex_polys[5][0], &gf::i_in[5][0], &gf::j_in[5][0],
                      &ter_body_id[5][0], 102401003);
    // Slot 3 is the one that land use 1003 of node (5, 0) refers to. Without that node the slot
    // would count as unused and its name would not be saved.
    gf::texpath[3] = "rocks";
    add_object(2, 45.5f, -121.5f, 30.0f);
    // Entry 8 of a vertex carries the chain mark: 1 where the line goes on, -999 at the last
    // vertex of a chain.
    buc[0][0].vec_roads = {vertex(45.5f, -121.5f, 1), vertex(45.6f, -121.5f, -999)};

    const std::string b = save();
    ASSERT_EQ(b[0], 'i');
    EXPECT_EQ(le32(b, 1), 650);
    EXPECT_EQ(le32(b, node_at(0, 0)), 0) << "south-west corner";
    // A position code holds two numbers of 0 to 9999, one for each direction across the one-degree
    // tile, so the far corner gives 9999 twice.
    EXPECT_EQ(le32(b, node_at(150, 200)), 99999999) << "north-east corner";
    const int elev[4] = {0, 65025, 10012, 9999};
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        // The elevation keeps its high byte first even in an 'i' file, whose other numbers are
        // stored lowest byte first. 10012 is written as 39 and 28.
        EXPECT_EQ((unsigned char)b[node_at(i, 0) + 4], elev[i] >> 8) << "high byte first";
        EXPECT_EQ((unsigned char)b[node_at(i, 0) + 5], elev[i] & 0xFF);
    }
    EXPECT_EQ(le32(b, node_at(0, 0) + 6), 400015) << "sea, the unturned whole texture of the flat grid";
    EXPECT_EQ(le32(b, node_at(4, 0) + 6), 255 * 1000000 + 4 * 100000 + 7);
    EXPECT_EQ(le32(b, node_at(5, 0) + 6), 102401003);

    // An object record is a 4-byte type and three floats, 16 bytes here. The type 99 ends the
    // list, so no object may be saved with that type.
    EXPECT_EQ(le32(b, OBJECTS), 2);
    EXPECT_FLOAT_EQ(lef(b, OBJECTS + 4), 45.5f);
    EXPECT_FLOAT_EQ(lef(b, OBJECTS + 8), -121.5f);
    EXPECT_FLOAT_EQ(lef(b, OBJECTS + 12), 30.0f);
    EXPECT_EQ(le32(b, OBJECTS + 16), 99);
    std::size_t c = OBJECTS + 20;
    EXPECT_EQ(le32(b, c), lat_lon_to_code(45.5, -121.5, 45, -122));
    // The last vertex of a chain is written as its negated code; the file has no other chain mark
    // for these lines. A 99 then closes the layer.
    EXPECT_EQ(le32(b, c + 4), -lat_lon_to_code(45.6, -121.5, 45, -122));
    EXPECT_EQ(le32(b, c + 8), 99);
    c += 12;
    // Three layers without lines, each just its closing 99. The taxiway list that follows has
    // 9-byte records, a pair of floats and one letter, and ends with a record whose first float is
    // 99.
    for (int l = 1; l < 4; l++, c += 4) EXPECT_EQ(le32(b, c), 99) << l;
    EXPECT_FLOAT_EQ(lef(b, c), 99.0f);
    EXPECT_EQ(b[c + 8], 'g');
    c += 9;
    EXPECT_EQ(le32(b, c), 99) << "rivers";
    c += 4;
    // Names take 150 bytes each and run from slot 0 to the last one used, so slot 3 brings the
    // three unused slots before it along.
    ASSERT_EQ(b.size(), c + 4 * 150) << "slots 0 ... 3, slot 3 the only one used";
    // The length 9 is given explicitly so that the closing zero byte is part of the comparison;
    // without it the string would stop before that byte.
    EXPECT_EQ(b.substr(c, 9), std::string("Untitled\0", 9));
    EXPECT_EQ(b.substr(c + 450, 6), std::string("rocks\0", 6));
}

// Checks that the length of the name table follows the highest slot in use and not the number of
// slots: slot 499 alone gives 500 names, or 75000 bytes, while a model without textures gives
// none.
TEST_F(GfTile, TextureNamesRunToTheLastUsedSlot)
{
    struct {
        const char* what;
        std::vector<int> slots;
        std::size_t names;
    } cases[] = {{"none", {}, 0}, {"slots 0 ... 2", {0, 1, 2}, 3}, {"slot 499", {499}, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the land uses of the case before. Otherwise nodes (1, 1) and (2, 1) would still
        // use slots 1 and 2 in the last case, and the count of renamed slots would come out two
        // short.
        gf::tile_flat();
        for (std::string& t : gf::texpath) t = "kept only if used";
        for (std::size_t k = 0; k < c.slots.size(); k++) {
            landuse[k][1] = uint16_t(1000 + c.slots[k]);
            gf::texpath[c.slots[k]] = "tex" + std::to_string(c.slots[k]);
        }
        const std::string b = save();
        // objects end, four layers, the taxiway end, rivers
        const std::size_t names_at = OBJECTS + 4 + 16 + 9 + 4;
        ASSERT_EQ(b.size(), names_at + 150 * c.names);
        int untitled = 0;
        for (int k = 0; k < 500; k++) untitled += gf::texpath[k] == "Untitled";
        EXPECT_EQ(untitled, 500 - int(c.slots.size())) << "unused slots are renamed";
    }
}

// ---------------------------------------------------------------------------
// Round trips
// ---------------------------------------------------------------------------
TEST_F(GfTile, WhatIsSavedReadsBackAsTheModelHeldIt)
{
    // Steps of 7 and 9 spread varied values over the grid and leave the nodes between them flat.
    // The body wraps on its way into a char, and the added 0.7 makes sure that the loss of the
    // fraction is really tested.
    for (int i = 0; i <= 150; i += 7)
        for (int j = 0; j <= 200; j += 9) {
            planexyz[i][j][1] = float(i * 37 - j * 11) + 0.7f;
            landuse[i][j] = uint16_t((i + j) % 60);
            ter_body_id[i][j] = char(i + j);
        }
    // About one step of the position code, which is 1/9999 of a degree. The node has to come back
    // moved, though the model holds more digits than the file.
    planelat[3][4] += 0.0001f;
    landuse[10][10] = 1002;
    gf::tex_polys[10][10] = 3;
    gf::i_in[10][10] = 2;
    gf::j_in[10][10] = 1;
    gf::texpath[2] = "sub/grass";
    landuse[20][20] = 1700;  // no slot: kept, never an index
    landuse[21][21] = 500;   // no class of the list
    add_object(5, 45.25f, -121.75f, 120.0f);
    add_object(7, 45.0f, -122.0f, 10.0f);
    // Two chains in one layer: three vertices up to the first -999, then a chain of a single
    // vertex. The river further down runs along the tile's east edge, so the largest coordinates
    // are covered too.
    buc[0][0].vec_rails = {vertex(45.1f, -121.9f, 1), vertex(45.2f, -121.8f, 1), vertex(45.3f, -121.7f, -999),
                           vertex(45.4f, -121.6f, -999)};
    buc[0][0].vec_taxis = {vertex(45.01f, -121.99f, 1), vertex(45.02f, -121.98f, -999)};
    buc[0][0].vec_river = {vertex(46.0f, -121.0f, 1), vertex(45.0f, -121.0f, -999)};
    ASSERT_EQ(gf::IO_env(1), 1);

    // The snapshot is taken after the save, so it shows the model as the save left it. The word
    // from gf::state_to_code stands for the land use, body, patch and rotation of a node at once.
    float lat[151][201], lon[151][201], ele[151][201];
    int word[151][201];
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) {
            lat[i][j] = planelat[i][j];
            lon[i][j] = planelon[i][j];
            ele[i][j] = planexyz[i][j][1];
            word[i][j] = gf::state_to_code(i, j);
        }
    const buc_struct held = buc[0][0];

    // Wipes terrain, objects and lines, so that whatever matches below can only have come from the
    // file.
    gf::tile_flat();
    clear_model();
    ASSERT_EQ(gf::IO_env(0), 1);
    for (const gf_alert& a : gf_alerts) ADD_FAILURE() << a.l1 << " | " << a.l2 << " | " << a.l3 << " | " << a.l4;
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) {
            // Positions are compared as codes, because the file keeps them only to 1/9999 of a
            // degree and the floats themselves may differ after a round trip.
            ASSERT_EQ(lat_lon_to_code(planelat[i][j], planelon[i][j], 45, -122),
                      lat_lon_to_code(lat[i][j], lon[i][j], 45, -122))
                << i << "," << j;
            // The expected value goes through the same cut as the file. For example, node (0, 9)
            // is at -98.3 m, becomes 9901.7, is stored as 9901 and reads back as -99, not -98.
            ASSERT_EQ(planexyz[i][j][1], float(std::trunc(ele[i][j] + 10000.0) - 10000.0)) << i << "," << j;
            ASSERT_EQ(gf::state_to_code(i, j), word[i][j]) << i << "," << j;
        }
    ASSERT_EQ(buc[0][0].vec_ins.size(), 2u);
    for (int k = 0; k < 2; k++) {
        // An instance holds no type of its own; its mod is an index into vec_mod, where the type
        // stands. The objects must also come back in the order they were added, 5 before 7.
        EXPECT_EQ(vec_mod[buc[0][0].vec_ins[k].mod].mod_type, k ? 7 : 5);
        for (int e : {0, 2, 3}) EXPECT_EQ(buc[0][0].vec_ins[k].xyzpsi[e], held.vec_ins[k].xyzpsi[e]);
    }
    EXPECT_EQ(gf::texpath[2], "sub/grass");
    EXPECT_EQ(gf::texpath[3], "Untitled");
    auto same_chain = [](const std::vector<vec_lin_struct>& got, const std::vector<vec_lin_struct>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t k = 0; k < got.size(); k++) {
            // A code is rounded to the nearest step, so a coordinate may be off by half a step;
            // 0.6 leaves a little room for float error. The chain mark is compared exactly, since
            // one wrong mark would join or split chains.
            EXPECT_NEAR(got[k].data[0], want[k].data[0], 0.6 / 9999) << k;
            EXPECT_NEAR(got[k].data[1], want[k].data[1], 0.6 / 9999) << k;
            EXPECT_EQ(got[k].data[8], want[k].data[8]) << k;
        }
    };
    same_chain(buc[0][0].vec_rails, held.vec_rails);
    same_chain(buc[0][0].vec_taxis, held.vec_taxis);
    same_chain(buc[0][0].vec_river, held.vec_river);
    EXPECT_TRUE(buc[0][0].vec_roads.empty());
}

TEST_F(GfTile, OlderVersionsAndTheOtherByteOrderReadAlike)
{
    // Each row gives the vertex counts expected from the same content: version 631 has taxiways
    // but no rivers, and version 61 has neither. The letter sets the byte order, 'i' for lowest
    // byte first and 'a' for highest byte first.
    struct {
        const char* what;
        char origin;
        int32_t version;
        std::size_t taxis, rivers;
    } cases[] = {{"650 'i'", 'i', 650, 2, 1}, {"650 'a'", 'a', 650, 2, 1}, {"631: five layers", 'i', 631, 2, 0}, {"61: four layers", 'a', 61, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tile_file t = grid_tile(c.origin, c.version, 255 * 1000000 + 4 * 100000 + 7);
        // Nodes are numbered eastward row by row, so number 5 is node (5, 0) in the model.
        t.nodes[5].ele = 812.0f;
        // The type 4 object stands first on purpose. If the reader dropped it without stepping
        // over its whole record, the type 3 object behind it would be read from the wrong offset.
        t.objects = {{4, 45.5f, -121.5f, 1.0f, ""}, {3, 45.25f, -121.25f, 300.0f, ""}};
        t.chains[TILE_ROADS] = {{lat_lon_to_code(45.5, -121.5, 45, -122), lat_lon_to_code(45.6, -121.5, 45, -122)}};
        t.taxi_chains = {{{45.1f, -121.1f}, {45.2f, -121.2f}}};
        t.chains[TILE_RIVERS] = {{lat_lon_to_code(45.7, -121.7, 45, -122)}};
        t.textures = {"Untitled", "bark"};
        put(earth("+40-130/+45-122.env"), tile_bytes(t));
        clear_model();
        ASSERT_EQ(gf::IO_env(0), 1);
        EXPECT_TRUE(gf_alerts.empty());
        EXPECT_EQ(planexyz[5][0][1], 812.0f);
        EXPECT_EQ(landuse[5][0], 7);
        EXPECT_EQ((unsigned char)ter_body_id[5][0], 255);
        ASSERT_EQ(buc[0][0].vec_ins.size(), 1u) << "type 4 dropped, the next read";
        EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[2], 45.25f);
        EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[3], 300.0f);
        EXPECT_EQ(buc[0][0].vec_roads.size(), 2u);
        EXPECT_EQ(buc[0][0].vec_taxis.size(), c.taxis);
        EXPECT_EQ(buc[0][0].vec_river.size(), c.rivers);
        EXPECT_EQ(gf::texpath[1], "bark");
        EXPECT_EQ(gf::texpath[2], "Untitled");
        fs::remove(earth("+40-130/+45-122.env"));
    }
}

// Every tile the programs ship, in the default scenery of both planets and
// in the packages, saved without an edit: the file comes back byte for
// byte, also over five load and save cycles.
TEST_F(GfTile, EveryBundledAndPackagedTileComesBackByteForByte)
{
    const fs::path app = AVIORA_APP_DIR;
    struct shipped {
        int planet;
        fs::path file;
        std::string package;  // empty: the default scenery
    };
    std::vector<shipped> tiles;
    for (int planet : {0, 1}) {
        const fs::path folder = app / "Resources" / (planet == 1 ? "Mars nav data" : "Earth nav data");
        // recursive_directory_iterator throws on a folder that does not exist, and a package need
        // not have tiles for both planets.
        if (fs::exists(folder))
            for (const auto& e : fs::recursive_directory_iterator(folder))
                if (e.path().extension() == ".env") tiles.push_back({planet, e.path(), ""});
    }
    for (const auto& pkg : fs::directory_iterator(app / "Custom Scenery"))
        for (int planet : {0, 1}) {
            const fs::path folder = pkg.path() / (planet == 1 ? "Mars nav data" : "Earth nav data");
            if (fs::exists(folder))
                for (const auto& e : fs::recursive_directory_iterator(folder))
                    if (e.path().extension() == ".env")
                        tiles.push_back({planet, e.path(), pkg.path().filename().string()});
        }
    if (tiles.empty()) GTEST_SKIP() << "no bundled tiles";
    int rotation_zero = 0;
    for (const shipped& t : tiles) {
        SCOPED_TRACE(t.file.string());
        const std::string stem = t.file.stem().string();  // "+45-122"
        const std::string rel = t.file.parent_path().filename().string() + "/" + t.file.filename().string();
        const std::string nav = t.planet == 1 ? "Mars nav data/" : "Earth nav data/";
        // Takes away the packages of the tile before. Packages are searched ahead of the default
        // scenery, so a leftover one could answer for this tile.
        fs::remove_all(cus_path);
        // where the editor finds the tile and where its save goes
        std::string saved;
        if (t.package.empty()) {
            put((t.planet == 1 ? mar_path : ear_path) + rel, read_file(t.file));
            saved = cus_path + "New Custom Scenery/" + nav + rel;
        } else {
            // the whole package: its objects and textures are found beside the tile
            fs::create_directories(cus_path);
            // Three parents up from the file: the ten-degree folder, the nav data folder, then the
            // package itself.
            fs::copy(t.file.parent_path().parent_path().parent_path(), cus_path + t.package,
                     fs::copy_options::recursive);
            saved = cus_path + t.package + "/" + nav + rel;
        }
        env.planet = t.planet;
        // The name gives the south-west corner: in "+45-122" the first three characters are the
        // latitude 45 and the next four the longitude -122.
        env.lat_sou = float(std::stoi(stem.substr(0, 3)));
        env.lon_wes = float(std::stoi(stem.substr(3, 4)));
        const std::string original = read_file(t.file);
        // Counts the Earth nodes whose word has rotation digit 0. Decoding such a word leaves the
        // corners untouched, so the save cannot take the 0 from freshly set corners. The check
        // after the loop makes sure the shipped tiles really contain this case.
        for (std::size_t n = 0; t.planet == 0 && n < 30351; n++)
            if ((le32(original, 5 + 10 * n + 6) % 1000000) / 100000 == 0) rotation_zero++;
        // The first save puts the tile where the next read looks first, so from the second cycle
        // on the editor reads its own output. Any small drift would add up and show.
        for (int cycle = 0; cycle < 5; cycle++) {
            clear_model();
            ASSERT_EQ(gf::IO_env(0), 1);
            ASSERT_EQ(gf::IO_env(1), 1);
            const std::string back = read_file(saved);
            // Used only to name the first differing byte in the message. The four-iterator form
            // stops at the shorter file, so files of different length are no trouble.
            const auto diff = std::mismatch(back.begin(), back.end(), original.begin(), original.end());
            ASSERT_TRUE(back == original) << "cycle " << cycle << ": " << back.size() << " bytes against "
                                          << original.size() << ", the first change at byte "
                                          << (diff.first - back.begin());
        }
        // A read or save leaves the chosen package in this path. Kept, it could send the next
        // tile's save into a package that is about to be removed.
        stl.custom_scene_path.clear();
        if (t.planet == 1) {
            fs::remove(mar_path + rel);
        } else if (t.package.empty()) {
            fs::remove(ear_path + rel);
        }
    }
    env.planet = 0;
    EXPECT_GT(rotation_zero, 0) << "the shipped tiles hold rotation digits 0";
}

// ---------------------------------------------------------------------------
// Where tiles are looked for and saved
// ---------------------------------------------------------------------------
TEST_F(GfTile, PackagesInNameOrderComeBeforeTheDefaultScenery)
{
    tile_file t = grid_tile();
    // The elevation of node 0 tells the files apart: 1 is the default scenery, 2 is B, 3 is C. A
    // gets 3 as well, but its version 700 is not accepted, so it must not be read.
    t.nodes[0].ele = 1.0f;
    put(earth("+40-130/+45-122.env"), tile_bytes(t));
    t.nodes[0].ele = 2.0f;
    put(package_tile("B pack"), tile_bytes(t));
    t.nodes[0].ele = 3.0f;
    t.version = 61;
    put(package_tile("C pack"), tile_bytes(t));
    t.version = 700;
    put(package_tile("A pack"), tile_bytes(t));

    // A's file of no accepted version is passed over while another package
    // has the tile; where the default scenery shows, it is named as damaged
    // and stays the package a save goes to.
    struct {
        // The steps build on each other: B is removed in the second, C in the third. At the end
        // only A and the default tile are left, so the terrain comes from the default while the
        // path stays on A, and the result is 0 though a tile was shown.
        const char* what;
        const char* remove;
        int read;
        float ele;
        std::string package;
        bool named;
    } steps[] = {{"B before C, A of no accepted version", nullptr, 1, 2.0f, cus_path + "B pack/", false},
                 {"a version 61 file of a package", "B pack", 1, 3.0f, cus_path + "C pack/", false},
                 {"then the default scenery", "C pack", 0, 1.0f, cus_path + "A pack/", true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.remove) fs::remove_all(cus_path + s.remove);
        gf_alerts.clear();
        EXPECT_EQ(gf::IO_env(0), s.read);
        EXPECT_EQ(planexyz[0][0][1], s.ele);
        EXPECT_EQ(stl.custom_scene_path, s.package);
        ASSERT_EQ(gf_alerts.size(), s.named ? 1u : 0u);
        if (s.named) {
            EXPECT_NE(gf_alerts[0].l2.find("A pack/Earth nav data/+40-130/+45-122.env"), std::string::npos)
                << gf_alerts[0].l2;
        }
    }
}

TEST_F(GfTile, NoFileGivesTheFlatGridAndTheFirstSaveMakesTheNewPackage)
{
    // Leftovers of an earlier tile. A read that finds no file still has to clear the terrain, the
    // lines and the unsaved-changes flag.
    planexyz[7][7][1] = 99.0f;
    buc[0][0].vec_roads = {vertex(45.5f, -121.5f, -999)};
    stg.env_dirty = 1;
    stg.map_tex_app = 3;
    EXPECT_EQ(gf::IO_env(0), 0);
    EXPECT_TRUE(gf_alerts.empty());
    int nodes = 0;
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++, nodes++) {
            ASSERT_EQ(planexyz[i][j][1], 0.0f);
            ASSERT_EQ(landuse[i][j], 15);
            ASSERT_FLOAT_EQ(planelat[i][j], 45.0f + j / 200.0f);
            ASSERT_FLOAT_EQ(planelon[i][j], -122.0f + i / 150.0f);
        }
    EXPECT_EQ(nodes, 30351);
    EXPECT_TRUE(buc[0][0].vec_roads.empty());
    EXPECT_EQ(stg.env_dirty, 0);
    EXPECT_EQ(stg.map_tex_app, -49);
    // The view values follow from the tile's corner: the north edge is 45 + 1 and the map starts
    // at the west edge, -122.
    EXPECT_EQ(env.hi_z, 46.0f);
    EXPECT_EQ(mnw.map_os_x, -122.0f);

    ASSERT_EQ(gf::IO_env(1), 1);
    EXPECT_TRUE(fs::is_regular_file(cus_path + "New Custom Scenery/Earth nav data/+40-130/+45-122.env"));
    // The path of a package that the save makes itself ends in a colon, while a read leaves a path
    // ending in a slash. Code that builds names from it has to cope with both.
    EXPECT_EQ(stl.custom_scene_path, cus_path + "New Custom Scenery:");
    EXPECT_TRUE(fs::is_empty(ear_path)) << "the default scenery is never written";
}

TEST_F(GfTile, ATileReadFromTheDefaultSceneryIsSavedIntoTheNewPackage)
{
    const std::string def = put(earth("+40-130/+45-122.env"), tile_bytes(grid_tile()));
    const std::string before = read_file(def);
    ASSERT_EQ(gf::IO_env(0), 1);
    planexyz[1][1][1] = 500.0f;
    ASSERT_EQ(gf::IO_env(1), 1);
    EXPECT_EQ(read_file(def), before);
    // Looks at the position code at the start of the record. Row 1 lies 1/200 of a degree north of
    // the south edge and column 1 lies 1/150 east of the west edge.
    EXPECT_EQ(le32(read_file(new_package_tile()), node_at(1, 1)), lat_lon_to_code(45.005, -122 + 1 / 150.0, 45, -122));
}

TEST_F(GfTile, NavaidsAndAtMost300AirportsNearTheTileAreListed)
{
    // 310 airports, of which the first is too far north. The 309 others are half a degree south of
    // the tile and still count as near, so the limit of 300 and not the distance ends the list.
    // apt_lcl_max is the last index, hence 299.
    for (int k = 0; k < 310; k++) {
        vec_apt_struct a = zero_apt;
        a.rwy.push_back(zero_rwy);
        a.rwy[0].lat = k == 0 ? 50.0f : 44.5f;
        a.rwy[0].lon = -121.0f;
        vec_apt.push_back(a);
    }
    vec_nav.push_back(zero_nav);
    // The east edge of the tile is -121. A navaid exactly one degree beyond it is still in the
    // region; one at -119.9 is not.
    vec_nav.back().lat = 46.0f, vec_nav.back().lon = -120.0f;
    vec_nav.push_back(zero_nav);
    vec_nav.back().lat = 46.0f, vec_nav.back().lon = -119.9f;
    gf::IO_env(0);
    EXPECT_EQ(apt_lcl_max, 299);
    EXPECT_EQ(apt_lcl_to_wrl[0], 1) << "the airport off the box is left out";
    EXPECT_EQ(vec_nav[0].inreg, 1);
    EXPECT_EQ(vec_nav[1].inreg, 0);
}

// ---------------------------------------------------------------------------
// Node order
// ---------------------------------------------------------------------------
TEST_F(GfTile, NodesOutOfOrderArePulledApartAndReportedOnce)
{
    // Four faults in one grid: two nodes too close together, two in the wrong order, and two edge
    // nodes off their edge. The first is pulled apart to a gap of 0.0004 degrees, and edge nodes
    // go back exactly onto the edge.
    planelon[10][20] = planelon[11][20] - 0.0001f;  // too close to its east neighbour
    planelat[30][40] = planelat[30][41] + 0.001f;   // past its north neighbour
    planelon[0][5] = -122.3f;                       // an edge node off its edge
    planelat[6][200] = 45.9f;
    gf::check_env();
    EXPECT_FLOAT_EQ(planelon[10][20], planelon[11][20] - 0.0004f);
    EXPECT_GT(planelat[30][41], planelat[30][40]);
    EXPECT_EQ(planelon[0][5], -122.0f);
    EXPECT_EQ(planelat[6][200], 46.0f);
    // One message for the whole pass, however many nodes were moved. It names the node at the
    // crossed latitudes, (30, 41), and none of the other three.
    ASSERT_EQ(gf_alerts.size(), 1u);
    EXPECT_EQ(gf_alerts[0].type, ALERT_MESSAGE);
    EXPECT_EQ(gf_alerts[0].l2, "i and j are:");
    EXPECT_EQ(gf_alerts[0].l3, "(30)");
    EXPECT_EQ(gf_alerts[0].l4, "(41)");

    gf_alerts.clear();
    // The repair has to settle in one pass. If it left a gap just under its own limit, the message
    // would come back on each check.
    gf::check_env();
    EXPECT_TRUE(gf_alerts.empty()) << "a repaired grid needs nothing more";
}

// ---------------------------------------------------------------------------
// Models that cannot be saved, damaged files
// ---------------------------------------------------------------------------
TEST_F(GfTile, AModelThatCannotBeSavedWritesNothing)
{
    const std::string old_bytes = tile_bytes(grid_tile());
    struct {
        const char* what;
        // Lambdas without captures turn into plain function pointers, so each row can carry the
        // code that spoils the model. It runs after the model has been cleared.
        void (*make)();
        const char* message;
    } cases[] = {
        {"a vertex without its chain mark", [] { buc[0][0].vec_power = {vertex(45.5f, -121.5f, 0.2f)}; },
         "Un-inited data to be output!"},
        {"a vertex off the tile", [] { buc[0][0].vec_taxis = {vertex(46.01f, -121.5f, -999)}; },
         "Lat lon out of range for linear segment!"},
        {"an object off the tile square", [] { add_object(3, 45.5f, -122.05f, 100); },
         "Object latitude and longitude out of the scenery file area!"},
        {"an object of no position", [] { add_object(2, NAN, -121.5f, 100); },
         "Object latitude and longitude out of the scenery file area!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs twice: once with no package, where not even the new folder may be left
        // behind, and once with a tile in place, whose bytes must stay the same.
        for (const bool existing : {false, true}) {
            fs::remove_all(cus_path);
            stl.custom_scene_path.clear();
            if (existing) {
                put(package_tile("Mine"), old_bytes);
                stl.custom_scene_path = cus_path + "Mine/";
            }
            clear_model();
            gf::tile_flat();
            gf_alerts.clear();
            stg.env_dirty = 1;
            c.make();
            EXPECT_EQ(gf::IO_env(1), 0);
            ASSERT_EQ(gf_alerts.size(), 1u);
            EXPECT_EQ(gf_alerts[0].l1, c.message);
            EXPECT_EQ(gf_alerts[0].type, ALERT_MESSAGE);
            // The flag stays set after a refused save, so the edit still counts as unsaved.
            EXPECT_EQ(stg.env_dirty, 1);
            if (existing) {
                EXPECT_EQ(read_file(package_tile("Mine")), old_bytes);
            } else {
                EXPECT_FALSE(fs::exists(cus_path + "New Custom Scenery"));
            }
        }
    }
}

TEST_F(GfTile, AChainEndOnTheSouthWestCornerIsWrittenAsCode1)
{
    // The corner has code 0, and 0 negated is still 0, so it could not mark the end of a chain. It
    // is written as code 1, one step of 1/9999 degree away, and negated to -1. The vertex after it
    // starts a new chain and would be joined to this one if the mark were lost.
    buc[0][0].vec_roads = {vertex(45.5f, -121.5f, 1), vertex(45.0f, -122.0f, -999), vertex(45.2f, -121.2f, -999)};
    const std::string b = save();
    // With no objects, the closing 99 takes the first 4 bytes and the first road vertex the next
    // 4, so the corner is at + 8.
    EXPECT_EQ(le32(b, OBJECTS + 8), -1);
    gf::IO_env(0);
    ASSERT_EQ(buc[0][0].vec_roads.size(), 3u);
    EXPECT_EQ(buc[0][0].vec_roads[1].data[8], -999.0f) << "the chain still ends there";
}

TEST_F(GfTile, ADamagedTileReadsAsTheFlatGridWithAMessage)
{
    const std::string good = tile_bytes(grid_tile());
    tile_file off = grid_tile();
    // The sum is 100000000, one more than the largest code, 99999999. The damaged node below uses
    // the same number.
    off.chains[TILE_RAILS] = {{lat_lon_to_code(45.5, -121.5, 45, -122), 99990000 + 10000}};
    tile_file off_taxi = grid_tile();
    off_taxi.taxi_chains = {{{44.9f, -121.5f}}};
    tile_file node_off = grid_tile();
    node_off.nodes[77].code = 100000000;
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside the nodes", good.substr(0, 1000)},
        {"cut inside the objects", good.substr(0, OBJECTS + 2)},
        {"cut inside the layers", good.substr(0, OBJECTS + 10)},
        {"a node off the tile", tile_bytes(node_off)},
        {"a line vertex off the tile", tile_bytes(off)},
        {"a taxiway vertex off the tile", tile_bytes(off_taxi)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = put(package_tile("Pack"), c.bytes);
        // Marks the model, so the 0 expected afterwards proves that the old terrain was replaced.
        planexyz[2][2][1] = 55.0f;
        gf_alerts.clear();
        EXPECT_EQ(gf::IO_env(0), 0);
        ASSERT_EQ(gf_alerts.size(), 1u);
        EXPECT_EQ(gf_alerts[0].type, ALERT_MESSAGE);
        std::string shown = gf_alerts[0].l2;
        EXPECT_NE(shown.find("+45-122.env"), std::string::npos) << shown;
        EXPECT_EQ(planexyz[2][2][1], 0.0f);
        EXPECT_EQ(landuse[2][2], 15);
        // The damaged package stays the chosen one, which sends a later save to this file and not
        // to a new package.
        EXPECT_EQ(stl.custom_scene_path, cus_path + "Pack/");
    }
}

TEST_F(GfTile, ASaveOverADamagedPackageTileGoesWhereTheNextReadLooks)
{
    // "A pack" comes first in name order; its tile has a good header and a
    // damaged body, "B pack" holds a good copy the read must not fall to.
    const std::string damaged = tile_bytes(grid_tile()).substr(0, OBJECTS + 2);
    const std::string a = put(package_tile("A pack"), damaged);
    tile_file b = grid_tile();
    b.nodes[0].ele = 7.0f;
    const std::string b_path = put(package_tile("B pack"), tile_bytes(b));
    const std::string b_before = read_file(b_path);

    // 0 although B has a good copy: the first package in name order decides once its header is
    // accepted, even if the body turns out damaged.
    EXPECT_EQ(gf::IO_env(0), 0);
    ASSERT_EQ(gf_alerts.size(), 1u);
    planexyz[3][4][1] = 321.0f;
    buc[0][0].vec_roads = {vertex(45.5f, -121.5f, 1), vertex(45.6f, -121.4f, -999)};
    gf_alerts.clear();
    ASSERT_EQ(gf::IO_env(1), 1);

    EXPECT_EQ(read_file(a + ".damaged"), damaged) << "the damaged bytes are kept aside";
    EXPECT_EQ(read_file(b_path), b_before);
    EXPECT_FALSE(fs::exists(cus_path + "New Custom Scenery"));
    ASSERT_EQ(gf_alerts.size(), 1u);
    EXPECT_NE(gf_alerts[0].l2.find("A pack/Earth nav data/+40-130/+45-122.env.damaged"), std::string::npos)
        << gf_alerts[0].l2;
    EXPECT_NE(gf_alerts[0].l4.find("A pack/Earth nav data/+40-130/+45-122.env"), std::string::npos)
        << gf_alerts[0].l4;
    EXPECT_EQ(gf_alerts[0].l4.find(':'), std::string::npos) << "one kind of separator: " << gf_alerts[0].l4;

    // The next read finds the edit, in the editor and in the simulator's reader.
    planexyz[3][4][1] = 0.0f;
    gf_alerts.clear();
    EXPECT_EQ(gf::IO_env(0), 1);
    EXPECT_TRUE(gf_alerts.empty());
    EXPECT_EQ(planexyz[3][4][1], 321.0f);
    EXPECT_EQ(buc[0][0].vec_roads.size(), 2u);
    EXPECT_EQ(stl.custom_scene_path, cus_path + "A pack/");
    const std::string saved = read_file(a);
    ASSERT_GT(saved.size(), node_at(3, 4) + 6);
    // The elevation is put together by hand, high byte first: 40 * 256 + 81 = 10321, less 10000
    // gives 321.
    EXPECT_EQ((unsigned char)saved[node_at(3, 4) + 4] * 256 + (unsigned char)saved[node_at(3, 4) + 5] - 10000, 321);

    // A second save writes over the good file: nothing more is set aside.
    ASSERT_EQ(gf::IO_env(1), 1);
    EXPECT_FALSE(fs::exists(a + ".damaged-2"));
}

// Over a damaged tile the editor starts from the terrain the simulator shows
// there, and says which: a package's tile gives way to the default
// scenery's, a default tile whose nodes were read whole keeps them, else the
// flat sea.
TEST_F(GfTile, ADamagedTileStartsFromWhatTheSimulatorShowsThere)
{
    tile_file def = grid_tile();
    // Turns a byte offset back into a node number: node_at gives 5 + 10 * n, and the integer
    // division drops the 5. Node (3, 4) is number 4 * 151 + 3 = 607.
    def.nodes[node_at(3, 4) / 10].ele = 123.0f;
    def.objects = {{2, 45.5f, -121.5f, 10.0f, ""}};
    tile_file own = grid_tile();
    own.nodes[node_at(3, 4) / 10].ele = 77.0f;
    const std::string own_cut = tile_bytes(own).substr(0, OBJECTS + 2);  // nodes whole, objects cut
    struct {
        const char* what;
        bool package;                              // the package has the tile
        std::string package_bytes, default_bytes;  // default_bytes empty: no such file
        float ele;                                 // node (3, 4) as the editor starts
        std::size_t objects;
        const char* says;
    } cases[] = {
        {"a package's tile, the default one there", true, own_cut, tile_bytes(def), 123.0f, 1u,
         "The tile starts from the default scenery's, as the simulator shows it: "},
        {"a package's tile, no default one", true, own_cut, "", 0.0f, 0u,
         "The tile starts as a flat sea at 0 m, as the simulator shows it."},
        {"a default tile, its nodes whole", false, "", own_cut, 77.0f, 0u,
         "The tile starts from its terrain, as the simulator shows it, without its objects, lines and "
         "textures."},
        {"a default tile cut in its nodes", false, "", tile_bytes(own).substr(0, 1000), 0.0f, 0u,
         "The tile starts as a flat sea at 0 m, as the simulator shows it."},
        // no tile file at all: passed over by the finder, named all the same
        {"an empty package tile", true, "", tile_bytes(def), 123.0f, 1u,
         "The tile starts from the default scenery's, as the simulator shows it: "},
        {"a package tile of random bytes", true, std::string(4000, '\x9c'), tile_bytes(def), 123.0f, 1u,
         "The tile starts from the default scenery's, as the simulator shows it: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(cus_path);
        fs::remove(earth("+40-130/+45-122.env"));
        // The file is written even when its bytes are empty, as an empty package tile is one of
        // the cases. For the default tile, empty bytes mean that no file is made.
        if (c.package) put(package_tile("Pack"), c.package_bytes);
        if (!c.default_bytes.empty()) put(earth("+40-130/+45-122.env"), c.default_bytes);
        clear_model();
        planexyz[3][4][1] = 999.0f;
        gf_alerts.clear();
        EXPECT_EQ(gf::IO_env(0), 0);
        ASSERT_EQ(gf_alerts.size(), 1u);
        EXPECT_EQ(planexyz[3][4][1], c.ele);
        EXPECT_EQ(buc[0][0].vec_ins.size(), c.objects);
        // rfind from position 0 can only match at the start, so this asks whether the message
        // begins with the text.
        EXPECT_EQ(gf_alerts[0].l4.rfind(c.says, 0), 0u) << gf_alerts[0].l4;
        const std::string named = c.package ? "Pack/Earth nav data/+40-130/+45-122.env" : "+40-130/+45-122.env";
        EXPECT_NE(gf_alerts[0].l2.find(named), std::string::npos) << gf_alerts[0].l2;
        // 123 m is the default scenery's mark, so this block runs just for the cases where its
        // tile replaced a damaged package tile.
        if (c.ele == 123.0f) {
            EXPECT_NE(gf_alerts[0].l4.find("+40-130/+45-122.env"), std::string::npos) << gf_alerts[0].l4;
            EXPECT_NE(gf_alerts[0].l4.find("A save keeps the damaged file aside."), std::string::npos);
            // an edit over it saves that terrain with the edit, where the next read looks
            planexyz[5][5][1] = 400.0f;
            ASSERT_EQ(gf::IO_env(1), 1);
            EXPECT_EQ(gf::IO_env(0), 1);
            EXPECT_EQ(planexyz[3][4][1], 123.0f);
            EXPECT_EQ(planexyz[5][5][1], 400.0f);
            // The default tile's object is saved along with its terrain, so the package file is
            // now a whole tile of its own.
            EXPECT_EQ(buc[0][0].vec_ins.size(), 1u);
            EXPECT_EQ(stl.custom_scene_path, cus_path + "Pack/");
            EXPECT_EQ(read_file(package_tile("Pack") + ".damaged"), c.package_bytes) << "kept aside";
        }
        stl.custom_scene_path.clear();
    }
    fs::remove(earth("+40-130/+45-122.env"));
}

TEST_F(GfTile, ADamagedDefaultTileIsSavedIntoTheNewPackage)
{
    const std::string def = put(earth("+40-130/+45-122.env"), tile_bytes(grid_tile()).substr(0, 1000));
    const std::string before = read_file(def);
    EXPECT_EQ(gf::IO_env(0), 0);
    EXPECT_TRUE(stl.custom_scene_path.empty());
    planexyz[1][1][1] = 500.0f;
    ASSERT_EQ(gf::IO_env(1), 1);
    EXPECT_EQ(read_file(def), before) << "the default scenery is never written";
    EXPECT_FALSE(fs::exists(def + ".damaged"));
    // Packages are searched before the default scenery, so the saved copy now hides the damaged
    // default tile and the read succeeds.
    EXPECT_EQ(gf::IO_env(0), 1);
    EXPECT_EQ(planexyz[1][1][1], 500.0f);
}

TEST_F(GfTile, NamesThatLeaveTheirFolderAreNeverOpened)
{
    // A name is refused if it starts at a root, has a colon, or has ".." as a whole part between
    // separators; the backslash counts as a separator on every platform. "a..b" passes, since its
    // dots are only part of a name.
    struct {
        const char* name;
        int unsafe;
    } cases[] = {{"house", 0}, {"sub/house", 0}, {"a..b", 0}, {"/etc/house", 1}, {"\\house", 1}, {"C:house", 1}, {"pack:house", 1}, {"../house", 1}, {"sub/../../house", 1}, {"sub\\..", 1}};
    for (const auto& c : cases) EXPECT_EQ(gf::tile_name_unsafe(c.name), c.unsafe) << c.name;

    tile_file t = grid_tile();
    // A refused name costs just its own object: the type 2 object behind it is still read, and the
    // read still gives 1.
    t.objects = {{8, 45.5f, -121.5f, 90.0f, "../../escape"}, {2, 45.5f, -121.5f, 20.0f, ""}};
    put(earth("+40-130/+45-122.env"), tile_bytes(t));
    ASSERT_EQ(gf::IO_env(0), 1);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
    EXPECT_EQ(vec_mod[buc[0][0].vec_ins[0].mod].mod_type, 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// The outside reference (tests/apps/geoforge/tile_reference.py)
// ---------------------------------------------------------------------------
namespace {

TEST_F(GfTile, AnOutsideReaderDecodesASavedTileAsTheModelHoldsIt)
{
    for (int i = 0; i <= 150; i += 5)
        for (int j = 0; j <= 200; j += 3) {
            // Whole metres from -200 to 2799, so neither the save nor the comparison loses a
            // fraction.
            planexyz[i][j][1] = float((i * 131 + j * 17) % 3000 - 200);
            landuse[i][j] = uint16_t((i + j) % 40);
            ter_body_id[i][j] = char(i * 3 + j);
        }
    landuse[8][9] = 1004;
    gf::tex_polys[8][9] = 4, gf::i_in[8][9] = 3, gf::j_in[8][9] = 2;
    // turned once: s3 - s0 <= 0.05 < s0 - s1
    planest[8][9][0][0] = 0.8f, planest[8][9][1][0] = 0.6f, planest[8][9][3][0] = 0.6f;
    gf::texpath[4] = "moss";
    add_object(6, 45.7f, -121.3f, 250.0f);
    buc[0][0].vec_power = {vertex(45.3f, -121.3f, 1), vertex(45.35f, -121.2f, -999)};
    buc[0][0].vec_taxis = {vertex(45.11f, -121.91f, -999)};
    ASSERT_EQ(gf::IO_env(1), 1);
    const auto rows = outside_rows(
        python_reference("tests/apps/geoforge/tile_reference.py", {}, "'" + new_package_tile() + "' 0 45 -122"));
    // One row for each node, then one for the object and three for line vertices: two of the power
    // line and one of the taxiway.
    ASSERT_EQ(rows.size(), 30351u + 1 + 3);

    for (const auto& r : rows) {
        if (r[0] != 1) continue;
        const int i = int(r[1]), j = int(r[2]);
        float lat, lon;
        // The expected position is sent through the code and back, as the outside reader sees only
        // the rounded position in the file.
        code_to_lat_lon(lat_lon_to_code(planelat[i][j], planelon[i][j], 45, -122), &lat, &lon, 45, -122);
        ASSERT_NEAR(r[3], lat, 1e-5) << i << "," << j;
        ASSERT_NEAR(r[4], lon, 1e-5) << i << "," << j;
        ASSERT_EQ(r[5], std::trunc(planexyz[i][j][1])) << i << "," << j;
        ASSERT_EQ(r[6], landuse[i][j]) << i << "," << j;
        ASSERT_EQ(r[7], (unsigned char)ter_body_id[i][j]) << i << "," << j;
        ASSERT_EQ(r[8], gf::tex_polys[i][j]) << i << "," << j;
        ASSERT_EQ(r[9], gf::i_in[i][j]) << i << "," << j;
        ASSERT_EQ(r[10], gf::j_in[i][j]) << i << "," << j;
        if (landuse[i][j] >= 1000) {
            // the model's corners are the patch the word names
            uint16_t lu;
            float st[4][2];
            int p, ii, jj;
            char body;
            // The expected corners come from the word and not from planest, because above only
            // three of the s values were set, enough for the save to see the turn.
            gf::code_to_state(&lu, st, &p, &ii, &jj, &body, gf::state_to_code(i, j));
            for (int k = 0; k < 4; k++) {
                EXPECT_NEAR(r[12 + 2 * k], st[k][0], 1e-6);
                EXPECT_NEAR(r[13 + 2 * k], st[k][1], 1e-6);
            }
            EXPECT_EQ(r[11], 3) << "turned once";
        }
    }
    const auto& ob = rows[30351];
    EXPECT_EQ(ob[0], 2);
    EXPECT_EQ(ob[1], 6);
    EXPECT_FLOAT_EQ(float(ob[2]), 45.7f);
    EXPECT_FLOAT_EQ(float(ob[3]), -121.3f);
    EXPECT_FLOAT_EQ(float(ob[4]), 250.0f);
    EXPECT_EQ(rows[30352][1], 3);
    // Entry 4 of a vertex row is 1 at the end of a chain and 0 elsewhere, so the power line's two
    // rows give 0 and 1. Entry 1 is the layer, 3 for power and 4 for taxiways.
    EXPECT_EQ(rows[30352][4], 0);
    EXPECT_EQ(rows[30353][4], 1);
    EXPECT_EQ(rows[30354][1], 4);
    EXPECT_FLOAT_EQ(float(rows[30354][2]), 45.11f);
    EXPECT_EQ(rows[30354][4], 1);

    // and the simulator's own tile reader takes it without an alert
    const std::string world = outside_output("AVIORA_EDITOR_TILE='" + new_package_tile() +
                                             "' AVIORA_EDITOR_TILE_AT='45 -122' '" AVIORA_TEST_WORLD_PROGRAM
                                             "' --gtest_filter=TileObjectsTest.ATileTheEditorSavedReadsWithoutAnAlert 2>&1");
    EXPECT_NE(world.find("editor tile read: objects 1\n"), std::string::npos) << world;
    // The count matters: a filter that matches no test also ends without a failure, but reports 0
    // tests passed.
    EXPECT_NE(world.find("[  PASSED  ] 1 test."), std::string::npos) << world;
}

}  // namespace
