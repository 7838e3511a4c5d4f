// Runways flattened into the tile's terrain, the tile's objects and the
// pending-object list.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/world/tile/tile_test_support.h"
#include "world/tile/world_tile_local.h"

namespace {

// What the object builder was asked, with the package current at the call.
struct built_obs {
    // scene is a copy of stl.custom_scene_path made at the call. The builder does not receive the
    // package as an argument, so this is the way to see which one was current.
    std::string path, scene;
    int typ, build_type;
};
// Filled in the order of the calls, which the tests compare with the order of obs_lis.
std::vector<built_obs> built;
// Only these tests record; the object tests of the same program build for real.
bool recording = false;

}  // namespace

// The linker's wrap option sends calls of build_obs to the __wrap_ name and keeps the true
// function under the __real_ name. The long name is build_obs with its argument types encoded, so
// a change to those types has to be repeated in both declarations. extern "C" stops the compiler
// from encoding the name a second time.
extern "C" int __real__Z9build_obsffffRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
    float, float, float, float, const std::string&, int, int);

extern "C" int __wrap__Z9build_obsffffRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(
    float x, float z, float psi, float dh, const std::string& path, int typ, int build_type)
{
    // Outside this fixture the call goes through unchanged, with the true function's result.
    if (!recording)
        return __real__Z9build_obsffffRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEii(x, z, psi, dh, path,
                                                                                               typ, build_type);
    built.push_back({path, stl.custom_scene_path, typ, build_type});
    return -1;
}

namespace {

// Keeps obs_lis, built and the recording switch in step. All three outlive a single test, so they
// are set afresh around every one.
class TileObjectsTest : public TileTest {
protected:
    void SetUp() override
    {
        TileTest::SetUp();
        obs_lis.clear();
        built.clear();
        recording = true;
    }
    // Recording ends before the base class cleans up, so later tests in the same program reach the
    // true builder again.
    void TearDown() override
    {
        recording = false;
        TileTest::TearDown();
    }
    // One local airport per entry of vec_apt.
    static void local_airports()
    {
        // apt_lcl_max is the highest index, not a count, so an empty vec_apt gives -1 and the loop
        // does nothing. Airports added later are not covered: call this after the last
        // add_airport.
        apt_lcl_max = int(vec_apt.size()) - 1;
        for (int k = 0; k <= apt_lcl_max; k++) apt_lcl_to_wrl[k] = k;
    }
    // Adds an airport with a single runway 45 m wide, centred on lat and lon; h_m is its elevation
    // in metres.
    static void add_airport(int type, float h_m, float lat, float lon, float len, float blast = 0.0f,
                            float psi = 0.0f)
    {
        vec_apt_struct a = zero_apt;
        a.apt_type = type;
        a.h = h_m;
        vec_rwy_struct r = zero_rwy;
        r.lat = lat;
        r.lon = lon;
        r.psi_true = psi;
        r.len = len;
        r.width = 45.0f;
        r.blast = blast;
        a.rwy.push_back(r);
        vec_apt.push_back(a);
    }
};

// ---------------------------------------------------------------------------
// Runways
// ---------------------------------------------------------------------------
// A runway pointing north from the middle of cell (75, 100), its first end's
// blast pad reaching far south: the flattened cells stop where the search
// box of len / 400 cells (at least 1) stops.
TEST_F(TileObjectsTest, TheSearchReachesOneCellPer400MetresOfRunway)
{
    struct Case {
        float len;
        int south;  // southernmost flattened cell row: 100 - n - 1
    } cases[] = {{3000.0f, 92}, {799.0f, 98}, {0.0f, 98}};
    for (const Case& c : cases) {
        region_at(40.0f, -121.0f);
        vec_apt.clear();
        // A row is about 557 m high, so a blast pad of 20000 m covers some 36 rows. That is far
        // more than the search box, so the box alone decides where the flattening stops.
        add_airport(1, 100.0f, 40.0f + 100.5f / 200.0f, -121.0f + 75.5f / 150.0f, c.len, 20000.0f);
        local_airports();
        put_tile(ear_path, 40, -121, flat_tile(40, -121, 50.0f, 5));
        read_tile(0, 0);
        EXPECT_EQ(is_apt[75][c.south], 1) << c.len;
        EXPECT_EQ(is_apt[75][c.south - 1], 0) << c.len;
        // The strip is 45 m wide in the middle of a cell of about 565 m, so the columns on either
        // side stay unmarked.
        EXPECT_EQ(is_apt[74][100], 0) << c.len;
        EXPECT_EQ(is_apt[76][100], 0) << c.len;
        EXPECT_NEAR(node_ele(75, c.south), 100.0, 0.05) << c.len;
        EXPECT_NEAR(node_ele(76, 101), 100.0, 0.05) << c.len;
        // One node further south the terrain keeps its own 50 m, so the step lies exactly at the
        // edge of the box.
        EXPECT_NEAR(node_ele(75, c.south - 1), 50.0, 0.05) << c.len;
    }
}

TEST_F(TileObjectsTest, StrictTileBoxWidenedWestAndSouthInsideTheRegion)
{
    // The tile's box excludes its edges. Towards a neighbour inside the region it is widened to
    // the west and south by an amount between 0.04 and 0.06 degree; at the region's own edge there
    // is no widening.
    struct Case {
        const char* what;
        int row, col;    // tile read
        float lat, lon;  // runway centre
        float psi;
        bool handled;
    } cases[] = {
        {"on the south edge of the region", 0, 0, 40.0f, -120.5f, 0.0f, false},
        {"on the west edge of the region", 0, 0, 40.5f, -121.0f, 90.0f, false},
        {"just inside", 0, 0, 40.001f, -120.999f, 0.0f, true},
        {"0.04 south of a tile of the second row", 1, 0, 40.96f, -120.5f, 0.0f, true},
        {"0.04 west of a tile of the second column", 0, 1, 40.5f, -120.04f, 90.0f, true},
        {"0.06 west of a tile of the second column", 0, 1, 40.5f, -120.06f, 90.0f, false},
        {"on the north edge", 0, 0, 41.0f, -120.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        region_at(40.0f, -121.0f);
        vec_apt.clear();
        // 8000 m reaches 4000 m from the centre, about 0.036 degree of latitude. Centred at 40.96
        // the runway thus ends near 40.996, in row 199, the last row of the southern neighbour.
        add_airport(1, 100.0f, c.lat, c.lon, 8000.0f, 0.0f, c.psi);
        local_airports();
        put_tile(ear_path, 40 + c.row, -121 + c.col, flat_tile(40 + c.row, -121 + c.col, 50.0f, 5));
        read_tile(c.row, c.col);
        // Marks are added up over the whole region, since the flattened cells may belong to a
        // neighbour of the tile being read.
        int marked = 0;
        for (auto& col : is_apt)
            for (char m : col) marked += m;
        EXPECT_EQ(marked > 0, c.handled);
    }
    // the second-row tile flattens its own cells and one row of its southern neighbour
    region_at(40.0f, -121.0f);
    vec_apt.clear();
    add_airport(1, 100.0f, 40.97f, -120.5f + 0.5f / 150.0f, 8000.0f);
    local_airports();
    read_tile(1, 0);
    // Row 200 is the first of the tile being read and 199 the last of its neighbour. The runway
    // goes on further south, but row 198 is left to the reading of that other tile.
    EXPECT_EQ(is_apt[75][199], 1);
    EXPECT_EQ(is_apt[75][200], 1);
    EXPECT_EQ(is_apt[75][198], 0);
}

TEST_F(TileObjectsTest, AirportGroundLowerAirportWinsAndOnlyLandAirportsMark)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> airports;  // type, elevation
        float ele;
        char marked;
        // Marked ground turns the town's class into 84; under the seaplane base the cell is
        // unmarked and the class stays 82.
        uint16_t town;  // class of a town node under the runway
    } cases[] = {
        {"land airport", {{1, 120.0f}}, 120.0f, 1, 84},
        {"heliport", {{17, 60.0f}}, 60.0f, 1, 84},
        {"seaplane base", {{16, 70.0f}}, 70.0f, 0, 82},
        {"two airports, higher first", {{1, 150.0f}, {1, 120.0f}}, 120.0f, 1, 84},
        {"two airports, lower first", {{1, 120.0f}, {1, 150.0f}}, 120.0f, 1, 84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        region_at(40.0f, -121.0f);
        vec_apt.clear();
        for (const auto& a : c.airports) add_airport(a.first, a.second, 40.0f + 100.5f / 200.0f, -121.0f + 80.5f / 150.0f, 1000.0f);
        local_airports();
        tile_file t = flat_tile(40, -121, 50.0f, 5);
        // The town covers ten cells and more on every side of cell (80, 100), so the class under
        // the runway does not depend on where the town ends.
        for (int j = 90; j <= 110; j++)
            for (int i = 70; i <= 90; i++) node_of(t, i, j).word = 1;
        put_tile(ear_path, 40, -121, t);
        read_tile(0, 0);
        EXPECT_EQ(is_apt[80][100], c.marked);
        // Two opposite corners of the runway's cell are checked. With airports at 150 and 120 m,
        // both must read 120 whichever was added first.
        EXPECT_NEAR(node_ele(80, 100), c.ele, 0.05);
        EXPECT_NEAR(node_ele(81, 101), c.ele, 0.05);
        EXPECT_EQ(landuse[80][100], c.town);  // 82 before: both indexes 0 modulo 10
        EXPECT_EQ(vec_apt[0].apt_type, c.airports[0].first);
        // The heliport is just 10 m above the terrain, so it is flattened in like the others and
        // no raised pad is listed.
        EXPECT_TRUE(obs_lis.empty());
    }
}

TEST_F(TileObjectsTest, AHeliportFarAboveTheTerrainBecomesARaisedPad)
{
    // 30 m above the terrain makes a pad and 24.9 m does not. Types 17 and 20 both qualify, and 17
    // becomes 20 in the process; a land airport of type 1 is flattened in at any of these heights.
    struct Case {
        int type;
        float above;
        int type_after;
        bool pad;
    } cases[] = {{17, 30.0f, 20, true}, {20, 30.0f, 20, true}, {17, 24.9f, 17, false}, {20, 20.0f, 20, false}, {1, 30.0f, 1, false}};
    for (const Case& c : cases) {
        region_at(40.0f, -121.0f);
        vec_apt.clear();
        obs_lis.clear();
        add_airport(c.type, 50.0f + c.above, 40.0f + 100.5f / 200.0f, -121.0f + 80.5f / 150.0f, 30.0f);
        local_airports();
        put_tile(ear_path, 40, -121, flat_tile(40, -121, 50.0f, 5));
        read_tile(0, 0);
        EXPECT_EQ(vec_apt[0].apt_type, c.type_after) << c.type << " " << c.above;
        ASSERT_EQ(obs_lis.size(), c.pad ? 1u : 0u) << c.type << " " << c.above;
        if (c.pad) {
            // The path is a fixed text and not a file name, so it has to match to the letter.
            EXPECT_EQ(obs_lis[0].basic_path, "HELIPAD SO GIVE EXACT HEIGHT!");
            EXPECT_EQ(obs_lis[0].typ, 105);
            // dh is the height above the terrain, 30 m here, not the elevation of 80 m.
            EXPECT_NEAR(obs_lis[0].dh, c.above, 0.05);
            EXPECT_EQ(obs_lis[0].psi, 0.0f);
            // With a pad the ground below is left alone: no mark, and the node keeps its 50 m.
            EXPECT_EQ(is_apt[80][100], 0);
            EXPECT_NEAR(node_ele(80, 100), 50.0, 0.05);
        } else {
            EXPECT_NEAR(node_ele(80, 100), 50.0 + c.above, 0.05);
        }
    }
}

// ---------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------
TEST_F(TileObjectsTest, ObjectsAreListedByTypeAndBuiltWithTheirPackage)
{
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    // The fourth value depends on the type: a height in feet for 2, 3, 5 and 6, a heading in
    // degrees for 8. A block of 250 ft, 76.2 m, stays type 2, while one of 300 ft, 91.4 m, becomes
    // one of the types 90 to 93.
    t.objects = {
        {2, 40.1f, -120.9f, 250.0f, ""},
        {2, 40.2f, -120.8f, 300.0f, ""},
        {3, 40.3f, -120.7f, 500.0f, ""},
        {5, 40.4f, -120.6f, 400.0f, ""},
        {6, 40.5f, -120.5f, 200.0f, ""},
        {8, 40.6f, -120.4f, 123.5f, "houses/barn"},
        {1, 40.7f, -120.3f, 10.0f, ""},
        {4, 40.7f, -120.3f, 10.0f, ""},
        {7, 40.7f, -120.3f, 10.0f, ""},  // the editor's, skipped like 1 and 4
        {3, 40.0f, -121.0f, NAN, ""},    // a value that is no number reads 0
        {8, 41.0f, -120.0f, 10.0f, "../../outside"},
        {8, 41.0f, -120.0f, 10.0f, "/abs/olute"},
        {8, 41.0f, -120.0f, 10.0f, std::string(160, 'n')},
    };
    put_tile(ear_path, 40, -121, t);
    // the same tile in a package: type-8 names resolve inside it
    tile_file tp = flat_tile(40, -120, 0.0f, 5);
    tp.objects = {{8, 40.5f, -119.5f, 0.0f, "tree"}, {3, 40.5f, -119.5f, 100.0f, ""}};
    put_tile(cus_path + "Pkg/Earth nav data/", 40, -120, tp);
    // Entries are appended as tiles are read, so the expected list depends on this order: the
    // plain tile first, then the one from the package.
    read_tile(0, 0);
    read_tile(0, 1);

    struct Want {
        std::string path;
        // The tall block may get any type from 90 to 93, so a range is checked; the other entries
        // have equal bounds.
        int typ_lo, typ_hi;
        float psi, dh;
        double lat, lon;
        std::string scene;
    } want[] = {
        {"block", 2, 2, 0.0f, 250.0f * 0.3048f, 40.1, -120.9, ""},
        {"block", 90, 93, 0.0f, 300.0f * 0.3048f, 40.2, -120.8, ""},
        {"radio tower", 3, 3, 0.0f, 500.0f * 0.3048f, 40.3, -120.7, ""},
        {"cooling tower", 5, 5, 0.0f, 400.0f * 0.3048f, 40.4, -120.6, ""},
        {"stacks", 6, 6, 0.0f, 200.0f * 0.3048f, 40.5, -120.5, ""},
        {cus_path + "houses/barn.obj", 8, 8, 123.5f, 0.0f, 40.6, -120.4, ""},
        {"radio tower", 3, 3, 0.0f, 0.0f, 40.0, -121.0, ""},
        {cus_path + std::string(149, 'n') + ".obj", 8, 8, 10.0f, 0.0f, 41.0, -120.0, ""},
        {cus_path + "Pkg/custom objects:tree.obj", 8, 8, 0.0f, 0.0f, 40.5, -119.5, cus_path + "Pkg/"},
        {"radio tower", 3, 3, 0.0f, 100.0f * 0.3048f, 40.5, -119.5, cus_path + "Pkg/"},
    };
    // Of the 13 objects in the first tile, types 1, 4 and 7 are skipped, and so are the two names
    // that lead out of the folder. That leaves 8, and the package adds 2. The name of 160 letters
    // stays but is cut to 149.
    ASSERT_EQ(obs_lis.size(), std::size(want));
    for (std::size_t k = 0; k < std::size(want); k++) {
        const obs_lis_struct& o = obs_lis[k];
        const Want& w = want[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(o.basic_path, w.path);
        EXPECT_GE(o.typ, w.typ_lo);
        EXPECT_LE(o.typ, w.typ_hi);
        EXPECT_EQ(o.psi, w.psi);
        EXPECT_NEAR(o.dh, w.dh, 1e-3);
        EXPECT_EQ(o.scene_path, w.scene);
        float at[3];
        // The file stores floats, so the wanted place goes through float as well. Otherwise the
        // rounding of 40.1 could show up as a difference of position.
        xyz(double(float(w.lat)), double(float(w.lon)), 0.0, at);
        EXPECT_NEAR(o.x_cent, at[0], 0.01);
        EXPECT_NEAR(o.z_cent, at[2], 0.01);
    }

    // the build: each entry with its own package current, in list order
    stl.custom_scene_path = "before";
    // A last argument of 2 builds the whole list; the other arguments play no part in what is
    // checked here.
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    ASSERT_EQ(built.size(), obs_lis.size());
    for (std::size_t k = 0; k < built.size(); k++) {
        EXPECT_EQ(built[k].path, obs_lis[k].basic_path) << k;
        EXPECT_EQ(built[k].scene, obs_lis[k].scene_path) << k;
        EXPECT_EQ(built[k].typ, obs_lis[k].typ) << k;
        EXPECT_EQ(built[k].build_type, 10) << k;
    }
    // The build does not restore the old package; that of the last entry remains current.
    EXPECT_EQ(stl.custom_scene_path, cus_path + "Pkg/");
    EXPECT_EQ(obs_lis.size(), std::size(want));  // the build keeps the list

    // an empty list builds nothing and leaves the package; 0 empties, other values do nothing
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 7);
    EXPECT_EQ(obs_lis.size(), std::size(want));
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 0);
    EXPECT_TRUE(obs_lis.empty());
    built.clear();
    stl.custom_scene_path = "kept";
    MPSP_manage_obs_lis(0, 0, 0, 0, "", 0, 2);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(stl.custom_scene_path, "kept");
}

// An object of no known type or off the tile makes the file damaged: it is
// named once, the objects read before it stay, the terrain stands, and
// nothing ends the program.
TEST_F(TileObjectsTest, BadTypesAndObjectsOutsideTheTileAreTheTileDamaged)
{
    struct Case {
        tile_object ob;
        bool damaged;
    } cases[] = {
        {{9, 40.5f, -120.5f, 0.0f, ""}, true},
        {{0, 40.5f, -120.5f, 0.0f, ""}, true},
        {{2, 41.0f, -120.0f, 0.0f, ""}, false},
        {{2, 40.0f, -121.0f, 0.0f, ""}, false},
        {{2, 41.00001f, -120.5f, 0.0f, ""}, true},
        {{2, 40.5f, -121.00001f, 0.0f, ""}, true},
        {{2, NAN, -120.5f, 0.0f, ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ob.type) + " " + std::to_string(c.ob.lat));
        // A damaged file is named once, and the cases share one path. Without forgetting it, the
        // second damaged case would print nothing and fail.
        tile_damaged_forget();
        region_at(40.0f, -121.0f);
        obs_lis.clear();
        tile_file t = flat_tile(40, -121, 80.0f, 5);
        // The sound object comes first, so it is already listed when the bad one is met.
        t.objects = {{3, 40.25f, -120.25f, 100.0f, ""}, c.ob};
        const std::string path = put_tile(ear_path, 40, -121, t);
        testing::internal::CaptureStderr();
        read_tile(0, 0);
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.damaged) {
            EXPECT_NE(said.find("This scenery file is damaged, so I did not use it:"), std::string::npos) << said;
            EXPECT_NE(said.find(path), std::string::npos) << said;
        } else {
            // Both corners belong to the tile, so an object exactly on the edge is accepted
            // without a word.
            EXPECT_EQ(said, "");
        }
        // The terrain is in place even though the objects after it were given up.
        EXPECT_NEAR(node_ele(3, 3), 80.0, 0.01);
        EXPECT_EQ(landuse[3][3], 5);
        ASSERT_FALSE(obs_lis.empty());
        EXPECT_EQ(obs_lis.front().typ, 3);
    }

    // a section without its 99 runs into the end of the file: damaged, no hang
    tile_damaged_forget();
    region_at(40.0f, -121.0f);
    tile_file t = flat_tile(40, -121, 0.0f, 5);
    std::string b = tile_bytes(t);
    // The file ends right after the nodes, so the reader meets the end of the file where the first
    // object or the closing 99 should stand.
    b.resize(std::size_t(tile_node_offset(151 * 201)));
    put_bytes(ear_path, 40, -121, b);
    testing::internal::CaptureStderr();
    read_tile(0, 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("This scenery file is damaged"), std::string::npos);
}

// A tile the scenery editor saved reads here without an alert. The editor's
// tests run this case with AVIORA_EDITOR_TILE naming a tile they saved and
// AVIORA_EDITOR_TILE_AT its "<lat> <lon>"; it prints what it read for them.
TEST_F(TileObjectsTest, ATileTheEditorSavedReadsWithoutAnAlert)
{
    const char* path = std::getenv("AVIORA_EDITOR_TILE");
    const char* at = std::getenv("AVIORA_EDITOR_TILE_AT");
    // Both variables are needed, so an ordinary run of the tests skips this case.
    if (!path || !at) GTEST_SKIP() << "run by the scenery editor's tests with a tile they saved";
    int lat = 0, lon = 0;
    ASSERT_EQ(std::sscanf(at, "%d %d", &lat, &lon), 2) << at;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The bytes are copied into a package of the test's own folder, where the reader looks tiles
    // up by their corner.
    put_bytes(cus_path + "Editor Package/Earth nav data/", lat, lon, bytes.str());
    // The tile's own corner becomes the region's corner, which makes it tile (0, 0) for the read
    // below.
    region_at(float(lat), float(lon));
    const auto alert = alert_of([&] { read_tile(0, 0); });
    // The text after the check is put together only when it fails, so alert is looked into only
    // when there is one.
    ASSERT_FALSE(alert.has_value()) << alert->c1_ << " " << alert->c2_ << " " << alert->c3_ << " " << alert->c4_;
    EXPECT_EQ(stl.custom_scene_path, cus_path + "Editor Package/");
    std::printf("editor tile read: objects %zu\n", obs_lis.size());
}

}  // namespace
