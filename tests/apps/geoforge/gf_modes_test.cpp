// The terrain, object and vector tabs on the flat tile 45 N 122 W: the
// mouse fields set as the platform sets them, the open dialog recorded, the
// frame's controls drawn in a real context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "tests/apps/geoforge/gf_test_support.h"
#include "tests/platform/gl_env.h"

namespace {

// The open dialog: each call's file type recorded; answers `path` (a
// cancel when empty).
std::vector<int> dialog_types;
// Shared by the whole namespace and so by every test here; SetUp empties it, otherwise a path left
// by one test would answer the next test's dialog.
std::string dialog_path;

// Stands in for the platform's open dialog. On a cancel it returns 0 and leaves both strings as
// they were; otherwise it hands back the full path and the bare file name with its extension.
int fake_dialog(int win, int file_type, std::string* name, std::string* path)
{
    EXPECT_EQ(win, 998);
    // Recorded before the cancel is decided, so cancelled dialogs count too.
    dialog_types.push_back(file_type);
    if (dialog_path.empty()) return 0;
    *path = dialog_path;
    *name = std::filesystem::path(dialog_path).filename().string();
    return 1;
}

// A 24-bit picture of w x h in one colour.
std::string bmp_bytes(int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    // Each row is padded to a multiple of four bytes, as the BMP format demands: width 4 gives 12
    // bytes, width 5 gives 15 rounded up to 16. The 54 is the 14-byte file header plus the 40-byte
    // info header.
    const int row = (w * 3 + 3) / 4 * 4, size = 54 + row * h;
    std::string s(std::size_t(size), '\0');
    // Writes a 32-bit value low byte first, whatever the byte order of the machine running the
    // test.
    auto put32 = [&](int at, uint32_t v) { for (int k = 0; k < 4; k++) s[std::size_t(at + k)] = char(v >> (8 * k)); };
    s[0] = 'B', s[1] = 'M';
    put32(2, uint32_t(size));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    s[26] = 1;
    s[28] = 24;
    put32(34, uint32_t(row * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Pixels are stored blue, green, red. Rows run from the bottom up for a positive
            // height, which makes no difference in a picture of one colour.
            const std::size_t p = std::size_t(54 + y * row + x * 3);
            s[p] = char(b), s[p + 1] = char(g), s[p + 2] = char(r);
        }
    return s;
}

// A readable object file, one square with five numbers to a corner. The tests that need a file to
// be refused for its content use plain words instead.
const char* const quad_obj = "I\n700\n\ntex\nQUAD\n0 0 0 0 0\n1 0 0 1 0\n1 1 0 1 1\n0 1 0 0 1\nend\n";

// Fixture for the tab tests. It needs a GL context, swaps the platform's open dialog for the fake
// one, fixes the map rectangle in pixels, and offers helpers that set the mouse and run one frame
// of a tab's handler.
class GfModes : public GfShell {
protected:
    void SetUp() override
    {
        GfShell::SetUp();
        // Skipping leaves SetUp here and the test body is not run, but TearDown still is.
        // saved_dialog_ is then still null, which is how TearDown knows that the dialog was not
        // replaced.
        if (!gl_test_context()) GTEST_SKIP() << "no display";
        gl_test_pixel_space(1024, 768);
        saved_dialog_ = platform_imports.opensave;
        platform_imports.opensave = fake_dialog;
        dialog_types.clear();
        dialog_path.clear();
        // the window's map rectangle, as setup_for_mode gives it at 1024 x 768
        mnw.map_x1_pix = 256;
        // Together the four edges make a map 753 pixels wide and 676 high. The tests that click
        // outside it or drag past the tile rely on these numbers.
        mnw.map_y1_pix = 25;
        mnw.map_x2_pix = 1009;
        mnw.map_y2_pix = 701;
        project();
        release();
    }
    void TearDown() override
    {
        // Without the test for null, a skipped test would overwrite the platform's dialog pointer
        // with null.
        if (saved_dialog_) platform_imports.opensave = saved_dialog_;
        release();
        GfShell::TearDown();
    }

    // The mouse at interface (x, y): pressed this frame, held, held past 0.25 s.
    static void mouse(float x, float y, int clicked, int held, int delayed = 0)
    {
        mnw.mx = x;
        mnw.my = y;
        mnw.mouse_clicked = clicked;
        mnw.now_dragging = held;
        mnw.delay_dragging = delayed;
    }
    static void release() { mouse(0, 0, 0, 0, 0); }
    // One frame with the mouse pressed at (x, y), then released.
    static void click(void (*mode)(), float x, float y)
    {
        // A single frame with the press and the hold both set but the delay not, so actions that
        // wait for a long hold are not set off by a click.
        mouse(x, y, 1, 1);
        mode();
        release();
    }
    // Takes latitude first, the reverse of the call it wraps. The latitude matters even for x,
    // because the projection is handed both.
    static float x_of(float lat, float lon) { return gf::ret_x_pix(lon, lat); }
    static float y_of(float lat) { return gf::ret_y_pix(lat); }
    // The middle of quad (i, j) on the map.
    static void quad_mid(int i, int j, float* x, float* y)
    {
        *x = (plotxyz[i][j][0] + plotxyz[i + 1][j + 1][0]) * 0.5f;
        *y = (plotxyz[i][j][1] + plotxyz[i + 1][j + 1][1]) * 0.5f;
    }
    // Runs one terrain frame with the press in the middle of the quad, well away from its
    // neighbours. For a block, (i, j) is the south-west quad, with i counting east and j north.
    static void press_quad(int i, int j)
    {
        float x, y;
        quad_mid(i, j, &x, &y);
        click(gf::handle_env, x, y);
    }
    // The block-size button n (1 ... 10).
    static void block_size(int n) { click(gf::handle_env, n == 10 ? 392.0f : 26.0f + 40.0f * float(n - 1), 10.0f); }

    // Null until SetUp has got past the display check; TearDown depends on that.
    int (*saved_dialog_)(int, int, std::string*, std::string*) = nullptr;
};

// ===========================================================================
// Terrain
// ===========================================================================

TEST_F(GfModes, ATenByTenTextureBlockIsCutAtTheEastAndNorthEdges)
{
    stg.map_mode = 6;
    // Texture slots appear in the land use as 1000 plus the slot, so slot 7 paints 1007.
    stg.map_tex_app = 7;
    block_size(10);
    press_quad(20, 30);
    EXPECT_EQ(stg.env_dirty, 1);
    EXPECT_EQ(stg.show_tex, 1);
    // Goes one quad beyond the 10 x 10 block on each side, so a block that spills over by one is
    // caught as well as one that falls short.
    for (int i = 19; i <= 30; i++)
        for (int j = 29; j <= 40; j++) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const bool in = i >= 20 && i < 30 && j >= 30 && j < 40;
            EXPECT_EQ(landuse[i][j], in ? 1007 : 15);
            // Holds the block's size less one: 9 for 10 x 10, and 0 for a quad that belongs to no
            // block.
            EXPECT_EQ(gf::tex_polys[i][j], in ? 9 : 0);
            EXPECT_EQ(gf::i_in[i][j], in ? i - 20 : 0);
            EXPECT_EQ(gf::j_in[i][j], in ? j - 30 : 0);
        }
    // the patch's corners, and the word the file keeps for them
    const float(&st)[4][2] = planest[23][35];
    // Quad (23, 35) lies 3 east and 5 north in the block, so it shows the tenth of the picture
    // from 3/10 to 4/10 across and from 5/10 to 6/10 up.
    EXPECT_FLOAT_EQ(st[0][0], 0.3f);
    EXPECT_FLOAT_EQ(st[0][1], 0.5f);
    EXPECT_FLOAT_EQ(st[2][0], 0.4f);
    EXPECT_FLOAT_EQ(st[2][1], 0.6f);
    // The digits line up with the values above: 3 and 5 are the offsets, 9 the size less one, 4
    // the rotation of an unturned quad, and 1007 the land use.
    EXPECT_EQ(gf::state_to_code(23, 35), 359401007);

    // at the north-east corner only the quads of the tile are painted
    press_quad(146, 196);
    // The tile's last quad is (149, 199), so a block begun at (146, 196) is cut to 4 x 4 and its
    // far corner has offsets 3 and 3. Nodes with i = 150 or j = 200 begin no quad and must keep
    // their 15.
    EXPECT_EQ(landuse[149][199], 1007);
    EXPECT_EQ(gf::i_in[149][199], 3);
    EXPECT_EQ(gf::j_in[149][199], 3);
    EXPECT_EQ(landuse[150][199], 15);
    EXPECT_EQ(landuse[149][200], 15);
}

TEST_F(GfModes, ASeaWaterPickFromTheListTurnsTexturesOff)
{
    // the list starts at class 0; value -82 is its sixteenth row
    stg.tex_list_os = -97;
    // Rows lie 20 pixels apart downward from 416. Row index 15 gives 116, plus 4 to land inside
    // the row, and its value is -97 + 15 = -82.
    click(gf::handle_env, 26, 416 - 20 * 15 + 4);
    EXPECT_EQ(stg.map_tex_app, -82);
    EXPECT_EQ(stg.env_dirty, 0) << "the list is no map action";
    // The quad starts as a piece of an older texture block, so the checks below show that painting
    // water clears the block size and the offset as well as the land use.
    landuse[40][40] = 1003;
    gf::tex_polys[40][40] = 2;
    gf::i_in[40][40] = 1;
    stg.map_mode = 6;
    stg.show_tex = 1;
    block_size(1);
    press_quad(40, 40);
    EXPECT_EQ(landuse[40][40], 15);
    EXPECT_EQ(stg.show_tex, 0);
    EXPECT_EQ(gf::tex_polys[40][40], 0);
    EXPECT_EQ(gf::i_in[40][40], 0);
    // Rotation 4 is the unturned state, and with corner 2 at (1, 1) the quad spans a whole picture
    // again instead of a piece of one.
    EXPECT_EQ(gf::st_rotation(planest[40][40]), 4);
    EXPECT_FLOAT_EQ(planest[40][40][2][0], 1.0f);
    EXPECT_FLOAT_EQ(planest[40][40][2][1], 1.0f);
}

TEST_F(GfModes, ClicksOutsideTheMapOrUnderAMenuLeaveTheTileClean)
{
    stg.map_mode = 6;
    stg.map_tex_app = 7;
    float x, y;
    quad_mid(40, 40, &x, &y);
    // Any menu number other than -1 stands for an open menu here; the same click would paint if no
    // menu were up.
    mnw.menu_up = 3;
    click(gf::handle_env, x, y);
    mnw.menu_up = -1;
    click(gf::handle_env, 1015, 300);  // right of the map
    click(gf::handle_env, 600, 20);    // below it
    EXPECT_EQ(stg.env_dirty, 0);
    // Asserts rather than expects, so a stray paint is reported once instead of for thousands of
    // nodes.
    for (int i = 0; i <= 150; i++)
        for (int j = 0; j <= 200; j++) ASSERT_EQ(landuse[i][j], 15) << i << "," << j;
}

TEST_F(GfModes, TheRegularGridBrushNeverTakesAnEdgeNode)
{
    stg.map_mode = 4;
    // pressed on the south-west corner, held and moved along the west edge
    mouse(x_of(45.0f, -122.0f), y_of(45.0f), 1, 1);
    gf::handle_env();
    // The press is nearest to node (0, 0), but the brush is held one node inside the tile, at (1,
    // 1). Moving an edge node would pull the tile away from its border.
    EXPECT_EQ(stg.map_i_elev, 1);
    EXPECT_EQ(stg.map_j_elev, 1);
    for (int j = 0; j <= 20; j += 5) {
        mouse(x_of(45.0f + j / 200.0f, -122.0f), y_of(45.0f + j / 200.0f), 0, 1, 1);
        gf::handle_env();
        EXPECT_EQ(stg.map_i_elev, 1);
    }
    // One loop covers two edges: j walks the west column from 0 to 200, while j % 151 walks the
    // south row from 0 to 150 and then repeats its first 50 nodes.
    for (int j = 0; j <= 200; j++) {
        ASSERT_FLOAT_EQ(planelon[0][j], -122.0f);
        ASSERT_FLOAT_EQ(planelat[j % 151][0], 45.0f);
    }
}

TEST_F(GfModes, TheElevationBrushSetsNodesOnlyWhenHeldPastAQuarterSecond)
{
    stg.map_mode = 3;
    // The node the brush will pick up; its height differs from the zero around it, so any node the
    // brush sets shows at once.
    planexyz[30][40][1] = 250.0f;
    // Puts the cursor exactly on a node's projected position and runs one frame with the button
    // held; the last argument tells whether the hold has passed the delay.
    auto at = [](int i, int j, int clicked, int delayed) {
        mouse(plotxyz[i][j][0], plotxyz[i][j][1], clicked, 1, delayed);
        gf::handle_env();
    };
    // a short press, moved over two more nodes: nothing is set
    at(30, 40, 1, 0);
    at(31, 40, 0, 0);
    at(32, 40, 0, 0);
    release();
    EXPECT_FLOAT_EQ(planexyz[31][40][1], 0.0f);
    EXPECT_FLOAT_EQ(planexyz[32][40][1], 0.0f);
    // held longer: each node passed takes the height picked up
    at(30, 40, 1, 0);
    // The height was picked up by the press on (30, 40) and is carried along: passing (31, 40) and
    // then (32, 41) gives each of them 250.
    at(31, 40, 0, 1);
    at(32, 41, 0, 1);
    release();
    EXPECT_FLOAT_EQ(planexyz[31][40][1], 250.0f);
    EXPECT_FLOAT_EQ(planexyz[32][41][1], 250.0f);
    EXPECT_FLOAT_EQ(planexyz[33][41][1], 0.0f);
}

TEST_F(GfModes, TurningABlockStepsItsRotationOnThePressOnly)
{
    // a 2 x 2 block of slot 3 at quad (20, 30)
    stg.map_mode = 6;
    stg.map_tex_app = 3;
    block_size(2);
    press_quad(20, 30);
    landuse[50][50] = 2;      // a land-use quad
    landuse[149][80] = 1003;  // the last quad column
    // The corners expected at quad (149, 80) after a press there: corner 0 at (0, 0) and corner 2
    // at (1, 1), as on an unturned quad. So a press in the last column is expected to turn
    // nothing.
    const float last[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The size chosen for painting is now 5, yet the block must turn by the size it was painted
    // with. Node (22, 30), just east of the 2 x 2, has to stay at 4.
    block_size(5);

    stg.map_mode = 5;
    // Rotation starts at 4, steps down to 1 and wraps back to 4; the fifth press shows that the
    // cycle goes on after the wrap.
    const int want[] = {3, 2, 1, 4, 3};
    for (int r : want) {
        float x, y;
        quad_mid(20, 30, &x, &y);
        mouse(x, y, 1, 1);
        gf::handle_env();
        // later frames of the drag leave the rotation
        mouse(x, y, 0, 1, 1);
        gf::handle_env();
        release();
        for (int i = 20; i <= 21; i++)
            for (int j = 30; j <= 31; j++) {
                SCOPED_TRACE(testing::Message() << "rotation " << r << " node " << i << "," << j);
                EXPECT_EQ(gf::st_rotation(planest[i][j]), r);
                // Turning changes the corners but not a quad's offsets in its block, so the block
                // can still be recognised, and turned as a whole, at the next press.
                EXPECT_EQ(gf::i_in[i][j], i - 20);
                EXPECT_EQ(gf::j_in[i][j], j - 30);
                // what the file keeps decodes to the same corners
                float st[4][2];
                uint16_t lu;
                int n, ii, jj;
                char body;
                // Encodes the quad and decodes it at once. A rotation that looks right in memory
                // but is lost in the saved word would fail here.
                gf::code_to_state(&lu, st, &n, &ii, &jj, &body, gf::state_to_code(i, j));
                for (int k = 0; k < 4; k++) {
                    EXPECT_NEAR(st[k][0], planest[i][j][k][0], 1e-6);
                    EXPECT_NEAR(st[k][1], planest[i][j][k][1], 1e-6);
                }
            }
        EXPECT_EQ(gf::st_rotation(planest[22][30]), 4) << "outside the block";
    }

    press_quad(50, 50);
    EXPECT_EQ(gf::i_in[50][50], 0);
    EXPECT_EQ(gf::j_in[50][50], 0);
    // A quad without a block turns by itself: one step from 4 to 3, which puts corner 0 at (1, 0).
    EXPECT_EQ(gf::st_rotation(planest[50][50]), 3);
    EXPECT_FLOAT_EQ(planest[50][50][0][0], 1.0f);
    EXPECT_FLOAT_EQ(planest[50][50][0][1], 0.0f);

    press_quad(149, 80);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(planest[149][80][k][0], last[k][0]);
        EXPECT_EQ(planest[149][80][k][1], last[k][1]);
    }
}

TEST_F(GfModes, TheNodeFieldEditsTheBodyIdAndTheElevationInFeetOrMetres)
{
    // Selects the node directly instead of clicking on the map, so that only the field's own
    // handling is under test.
    stg.map_i_elev = 60;
    stg.map_j_elev = 70;
    // the elevation's five cells start at (160, 570), the id's one at
    // (200, 570); an upper half adds its place, a lower one subtracts it
    const float one = 160 + 10 * 4 + 5, thousand = 160 + 10 * 1 + 5, up = 576;

    stg.map_mode = 0;
    // A value too large for the one-digit field. Drawing the field without a click must not force
    // it into 0 to 9, or merely looking at a node would change the tile.
    ter_body_id[60][70] = char(200);
    gf::handle_env();
    EXPECT_EQ((unsigned char)ter_body_id[60][70], 200) << "kept until the field is used";
    ter_body_id[60][70] = 3;
    click(gf::handle_env, 205, up);
    EXPECT_EQ(ter_body_id[60][70], 4);
    EXPECT_EQ(stg.env_dirty, 1) << "an edit is saved with the tile";
    // Eight more presses would take 4 to 12; the field stops at 9.
    for (int k = 0; k < 8; k++) click(gf::handle_env, 205, up);
    EXPECT_EQ(ter_body_id[60][70], 9);

    stg.map_mode = 2;
    // 625 shows the field in feet and 626 in metres. The stored elevation is in metres either way,
    // so an edit in feet is converted there and back.
    stg.units = 625;
    planexyz[60][70][1] = 100.0f;
    click(gf::handle_env, one, up);  // 328.08 ft + 1
    // 100 m is 328.08 ft, and one more foot makes 329.08 ft or 100.305 m. Rounding to whole feet
    // first would give about 100.279 m, well outside the tolerance.
    EXPECT_NEAR(planexyz[60][70][1], (100.0f * con.mtrstoft + 1.0f) * con.fttomtrs, 1e-3);
    planexyz[60][70][1] = 0.0f;
    click(gf::handle_env, thousand, up);
    EXPECT_NEAR(planexyz[60][70][1], 304.8f, 1e-3);
    stg.units = 626;
    click(gf::handle_env, one, up);
    EXPECT_NEAR(planexyz[60][70][1], 305.8f, 1e-3);
    // Two presses on the lower half of the ones cell take 305.8 down to 303.8.
    click(gf::handle_env, one, 560);
    click(gf::handle_env, one, 560);
    EXPECT_NEAR(planexyz[60][70][1], 303.8f, 1e-3);
}

TEST_F(GfModes, AChosenTextureNamesItsSlotOrShowsBlankWhenItCannotBeRead)
{
    // "blank.bmp" is read from the case's folder here
    {
        // Four pixels wide, unlike the pictures chosen below, so a width of 4 afterwards proves
        // that the blank took the place of an unreadable file.
        std::ofstream("blank.bmp", std::ios::binary) << bmp_bytes(4, 4, 255, 255, 255);
    }
    stg.tex_list_os = 0;
    // With the list offset at 0 a row's index is its slot, so slot 7 lies at 416 - 140 = 276.
    const float row7 = 416 - 20 * 7;
    struct {
        const char* what;
        std::string rel;
        std::string bytes;
        int width;  // of texture 1007 afterwards
    } cases[] = {
        {"a picture", "grass", bmp_bytes(16, 8, 0, 200, 0), 16},
        {"no picture", "broken", "not a picture", 4},
        {"a name that just fits", std::string(149, 'a'), bmp_bytes(8, 8, 0, 0, 200), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialog_path = put("Custom Scenery/" + c.rel + ".bmp", c.bytes);
        click(gf::handle_env, 100, row7);
        EXPECT_EQ(dialog_types.back(), 18);
        // The slot keeps the name without folder or extension, and it does so even for the file
        // that cannot be read; only the picture falls back to the blank.
        EXPECT_EQ(gf::texpath[7], c.rel);
        EXPECT_EQ(stg.map_tex_app, 7);
        EXPECT_EQ(ren.tex_dx_vis[1007], float(c.width));
    }
    // (the picture reader's own words are a trial read's, never shown)
    EXPECT_EQ(count_alerts("This file's name is too long for the scenery file:"), 0);

    // one character more does not fit the tile's field: refused, said
    dialog_path = put("Custom Scenery/" + std::string(150, 'b') + ".bmp", bmp_bytes(8, 8, 1, 2, 3));
    click(gf::handle_env, 100, row7);
    // A refused name must leave the slot as it was, still holding the 149 letters from the last
    // case.
    EXPECT_EQ(gf::texpath[7], std::string(149, 'a'));
    EXPECT_EQ(count_alerts("This file's name is too long for the scenery file:"), 1);
    // cancelled: nothing changes
    dialog_path.clear();
    // Set to something other than 7, so that a cancelled dialog which still selected the slot
    // would be noticed.
    stg.map_tex_app = -3;
    click(gf::handle_env, 100, row7);
    EXPECT_EQ(gf::texpath[7], std::string(149, 'a'));
    EXPECT_EQ(stg.map_tex_app, -3);
}

// ===========================================================================
// Objects
// ===========================================================================

TEST_F(GfModes, AnyObjectIsPickedAndAFarDeleteTakesTheNearest)
{
    add_object(2, 45.2f, -121.8f, 30);
    add_object(3, 45.8f, -121.2f, 300);
    add_object(6, 45.5f, -121.5f, 400);
    stg.obj_mode = 0;
    click(gf::handle_obs, 1000, 690);  // far to the north-east, off the tile
    // A pick has no distance limit: the object at 45.8, -121.2 is nearest to the north-east corner
    // and has index 1.
    EXPECT_EQ(stg.ins_index, 1);
    EXPECT_EQ(stg.env_dirty, 1);
    stg.obj_mode = -2;
    click(gf::handle_obs, 300, 30);  // the south-west corner
    // The delete goes by the distance to the click, not by the selection: index 1 was selected,
    // but the object nearest the south-west corner went and the others moved down one place.
    ASSERT_EQ(buc[0][0].vec_ins.size(), 2u);
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[0].xyzpsi[3], 300.0f);
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[1].xyzpsi[3], 400.0f);
}

TEST_F(GfModes, PlacedObjectsTakeTheLastObjectsValue)
{
    stg.obj_mode = 2;
    click(gf::handle_obs, x_of(45.1f, -121.9f), y_of(45.1f));
    ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[0].xyzpsi[3], 100.0f) << "the first block's height";

    add_object(6, 45.5f, -121.5f, 400);
    stg.obj_mode = 3;
    click(gf::handle_obs, x_of(45.3f, -121.7f), y_of(45.3f));
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    const vec_ins_struct& tower = buc[0][0].vec_ins[2];
    EXPECT_EQ(vec_mod[std::size_t(tower.mod)].mod_type, 3);
    // The value comes from the last object in the list whatever its type: this type 3 object takes
    // the 400 of the type 6 object just added, not the 100 of the first one.
    EXPECT_FLOAT_EQ(tower.xyzpsi[3], 400.0f);
    EXPECT_NEAR(tower.xyzpsi[2], 45.3f, 0.002f);
    EXPECT_NEAR(tower.xyzpsi[0], -121.7f, 0.003f);
    EXPECT_EQ(stg.ins_index, 2);

    add_object(8, 45.6f, -121.6f, 270, "somewhere/else.obj");
    stg.obj_mode = 2;
    click(gf::handle_obs, x_of(45.4f, -121.7f), y_of(45.4f));
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins.back().xyzpsi[3], 270.0f);
    // The built-in types need no file, even when the object whose value they take is a custom one.
    EXPECT_TRUE(dialog_types.empty());
}

TEST_F(GfModes, CustomObjectsComeFromTheDialogOnceAndAreReplacedInPlace)
{
    const std::string tree = put("Custom Scenery/tree.obj", quad_obj);
    const std::string hut = put("Custom Scenery/hut.obj", quad_obj);
    stg.obj_mode = 8;
    // cancelled: nothing placed
    click(gf::handle_obs, x_of(45.5f, -121.5f), y_of(45.5f));
    EXPECT_EQ(buc[0][0].vec_ins.size(), 0u);
    // chosen once, then the selected object's file is placed again
    dialog_path = tree;
    click(gf::handle_obs, x_of(45.5f, -121.5f), y_of(45.5f));
    click(gf::handle_obs, x_of(45.6f, -121.5f), y_of(45.6f));
    click(gf::handle_obs, x_of(45.7f, -121.5f), y_of(45.7f));
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    // Two dialogs for four clicks: the cancelled one and the one that chose the tree. The second
    // and third placements reuse the selected object's file without asking.
    EXPECT_EQ(dialog_types, (std::vector<int>{5, 5}));
    for (const vec_ins_struct& o : buc[0][0].vec_ins) {
        EXPECT_EQ(o.mod, buc[0][0].vec_ins[0].mod);
        EXPECT_FLOAT_EQ(o.xyzpsi[3], 0.0f);
    }
    EXPECT_EQ(stg.ins_index, 2);

    // B, the middle one, turned to 90 and given another file
    stg.ins_index = 1;
    buc[0][0].vec_ins[1].xyzpsi[3] = 90.0f;
    // Copies, not references, because the replacement rearranges the list they are compared with
    // afterwards.
    const vec_ins_struct a = buc[0][0].vec_ins[0], b = buc[0][0].vec_ins[1], c = buc[0][0].vec_ins[2];
    dialog_path = hut;
    stg.obj_mode = 0;
    click(gf::handle_obs, 110, 80);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 3u);
    const std::vector<vec_ins_struct>& v = buc[0][0].vec_ins;
    // The replaced object leaves its place and is appended, so A, B, C becomes A, C, B'. Position
    // and heading are carried over, and the selection follows to index 2.
    EXPECT_EQ(v[0].xyzpsi[2], a.xyzpsi[2]);
    EXPECT_EQ(v[1].xyzpsi[2], c.xyzpsi[2]);
    EXPECT_EQ(v[2].xyzpsi[2], b.xyzpsi[2]);
    EXPECT_EQ(v[2].xyzpsi[0], b.xyzpsi[0]);
    EXPECT_EQ(v[2].xyzpsi[3], 90.0f);
    EXPECT_EQ(vec_mod[std::size_t(v[2].mod)].path, hut);
    EXPECT_EQ(stg.ins_index, 2);

    // a file that cannot be read, or whose name is too long: B' stays
    const std::string too_long = put("Custom Scenery/" + std::string(150, 'x') + ".obj", quad_obj);
    for (const std::string& bad : {put("Custom Scenery/junk.obj", "no object"), too_long}) {
        dialog_path = bad;
        click(gf::handle_obs, 110, 80);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(vec_mod[std::size_t(v[2].mod)].path, hut);
        EXPECT_EQ(stg.ins_index, 2);
    }
    // Each bad file raises its own message exactly once, and the object stays in place because the
    // new file is checked before the old object is given up.
    EXPECT_EQ(count_alerts("Could not read this object file:"), 1);
    EXPECT_EQ(count_alerts("This file's name is too long for the scenery file:"), 1);

    // placing from an unreadable file places nothing
    buc[0][0].vec_ins.clear();
    // With the list emptied there is no selected file to reuse, so this placement has to go
    // through the dialog.
    dialog_path = put("Custom Scenery/junk2.obj", "nothing");
    stg.obj_mode = 8;
    click(gf::handle_obs, x_of(45.5f, -121.5f), y_of(45.5f));
    EXPECT_EQ(buc[0][0].vec_ins.size(), 0u);
}

TEST_F(GfModes, HeightFieldInMetresAndNoControlsForType7)
{
    add_object(3, 45.5f, -121.5f, 100);
    add_object(7, 45.6f, -121.5f, 55);
    stg.ins_index = 0;
    stg.units = 626;
    // three cells from x 82.5 at y 175; the hundreds' upper half
    for (int k = 0; k < 12; k++) click(gf::handle_obs, 87, 181);
    // Heights are stored in feet. Twelve presses of +100 from about 30 m would pass 1200, but the
    // three cells hold at 999 m, which is about 3277.6 ft.
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[0].xyzpsi[3], 999.0f * con.mtrstoft);
    stg.units = 625;
    // Four cells begin one place further left, so x 87 still falls on the hundreds: 82.5 to 92.5
    // in both layouts.
    click(gf::handle_obs, 87, 181);  // feet: 4 cells from 72.5, the hundreds again
    EXPECT_NEAR(buc[0][0].vec_ins[0].xyzpsi[3], 999.0f * con.mtrstoft + 100.0f, 1e-2);

    stg.ins_index = 1;
    // A path is ready, so if the click on the file control did open a dialog for this type, it
    // would succeed and be recorded.
    dialog_path = put("Custom Scenery/any.obj", quad_obj);
    click(gf::handle_obs, 87, 181);
    click(gf::handle_obs, 110, 80);
    EXPECT_FLOAT_EQ(buc[0][0].vec_ins[1].xyzpsi[3], 55.0f);
    EXPECT_TRUE(dialog_types.empty());
}

TEST_F(GfModes, AnObjectMovedOffTheTileStaysUntilASaveRefusesIt)
{
    add_object(5, 45.5f, -121.5f, 200);
    stg.obj_mode = -1;
    mouse(x_of(45.5f, -121.5f), y_of(45.5f), 1, 1);
    gf::handle_obs();
    mouse(900, 400, 0, 1);  // east of the tile, on the map
    gf::handle_obs();
    release();
    const float lon = buc[0][0].vec_ins[0].xyzpsi[0];
    // The drag follows the cursor with no limit at the tile's edge, unlike the vertices of lines;
    // it is the save that refuses the object.
    EXPECT_NEAR(lon, gf::ret_lon(900, 400), 1e-4);
    EXPECT_GT(lon, -121.0f);
    EXPECT_EQ(gf::IO_env(1), 0);
    ASSERT_EQ(count_alerts("Object latitude and longitude out of the scenery file area!"), 1);
    char at[80];
    std::snprintf(at, sizeof at, "latitude %.4f, longitude %.4f", double(buc[0][0].vec_ins[0].xyzpsi[2]), double(lon));
    EXPECT_EQ(gf_alerts.back().l3, at) << "the message tells where it stands";
    // The refusal leaves the object where it is, so the user can find it by the position in the
    // message and move it back.
    EXPECT_EQ(buc[0][0].vec_ins[0].xyzpsi[0], lon);
}

// ===========================================================================
// Lines
// ===========================================================================

TEST_F(GfModes, ASegmentIsAddedCentredOnTheClickAndHeldOnTheTile)
{
    stg.vec_mode = 13;
    stg.vec_ind_sel = 0;
    click(gf::handle_vec, x_of(45.5f, -121.5f), y_of(45.5f));
    const std::vector<vec_lin_struct>& p = buc[0][0].vec_power;
    ASSERT_EQ(p.size(), 2u);
    // The new segment is 0.01 degrees long, 0.005 to either side of the click, with the northern
    // vertex first.
    EXPECT_NEAR(p[0].data[0], 45.505f, 1e-4);
    EXPECT_NEAR(p[1].data[0], 45.495f, 1e-4);
    EXPECT_NEAR(p[0].data[1], -121.5f, 1e-3);
    EXPECT_EQ(p[0].data[1], p[1].data[1]);
    // In the ninth value 1 means that the chain goes on to the next vertex, and -999 marks its
    // last one.
    EXPECT_EQ(p[0].data[8], 1.0f);
    EXPECT_EQ(p[1].data[8], -999.0f);
    EXPECT_EQ(stg.env_dirty, 1);

    // 0.002 below the north edge: the first vertex on the edge
    click(gf::handle_vec, x_of(45.998f, -121.5f), y_of(45.998f));
    ASSERT_EQ(p.size(), 4u);
    // 45.998 + 0.005 would be 46.003, so the first vertex is held at 46. The second stays at
    // 45.993: the segment is shortened, not shifted south.
    EXPECT_EQ(p[2].data[0], 46.0f);
    EXPECT_NEAR(p[3].data[0], 45.993f, 1e-4);
    EXPECT_EQ(stg.vec_ind_sel, 0) << "the selection stays";
}

TEST_F(GfModes, InsertGoesTowardTheNeighbourOnTheCursorsSide)
{
    std::vector<vec_lin_struct>& r = buc[0][0].vec_roads;
    struct Case {
        const char* what;
        float lons[3];
        int pick;
        float cursor_dlon;  // from the picked vertex
        float want;         // longitude of the new vertex, NAN for none
        int at;             // where it goes
    } cases[] = {
        {"east of the middle", {-121.6f, -121.5f, -121.4f}, 1, +0.002f, -121.45f, 2},
        {"west of the middle", {-121.6f, -121.5f, -121.4f}, 1, -0.002f, -121.55f, 1},
        {"beyond the end", {-121.6f, -121.5f, -121.4f}, 2, +0.002f, NAN, 0},
        {"both neighbours east", {-121.4f, -121.5f, -121.3f}, 1, +0.002f, -121.4f, 2},
    };
    stg.vec_mode = 8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh chain of three for each case, since a successful insert leaves four vertices
        // behind.
        r = {vertex(45.5f, c.lons[0], 1), vertex(45.5f, c.lons[1], 1), vertex(45.5f, c.lons[2], -999)};
        const float lon = c.lons[c.pick] + c.cursor_dlon;
        click(gf::handle_vec, x_of(45.5f, lon), y_of(45.5f));
        EXPECT_EQ(stg.vec_typ_sel, 0);
        EXPECT_EQ(stg.vec_ind_sel, c.pick);
        // NAN is unequal even to itself, so a case that expects no insert has to be told apart by
        // isnan.
        if (std::isnan(c.want)) {
            EXPECT_EQ(r.size(), 3u);
            continue;
        }
        ASSERT_EQ(r.size(), 4u);
        // The new vertex lies halfway: -121.5 and -121.4 give -121.45. When both neighbours are on
        // the cursor's side the following one is used, so -121.5 and -121.3 give -121.4.
        EXPECT_NEAR(r[std::size_t(c.at)].data[1], c.want, 1e-4);
        EXPECT_EQ(r[std::size_t(c.at)].data[8], 1.0f);
        EXPECT_EQ(r[3].data[8], -999.0f);
    }
}

TEST_F(GfModes, DeletingAChainsEndNeverJoinsItToTheNext)
{
    std::vector<vec_lin_struct>& t = buc[0][0].vec_trail;
    t = {vertex(45.5f, -121.5f, 1), vertex(45.6f, -121.5f, -999), vertex(45.5f, -121.2f, 1),
         vertex(45.6f, -121.2f, -999)};
    stg.vec_mode = 9;
    click(gf::handle_vec, x_of(45.6f, -121.5f), y_of(45.6f));
    ASSERT_EQ(t.size(), 3u);
    // The end mark must pass to the vertex before it; with its old 1 that vertex would run on into
    // the separate chain at -121.2.
    EXPECT_EQ(t[0].data[8], -999.0f) << "the segment left is one end vertex";
    EXPECT_EQ(t[1].data[1], -121.2f);
    ASSERT_EQ(gf::IO_env(1), 1);
}

TEST_F(GfModes, ADragStopsAtTheTileEdgeAndNoLinesMeansNoChange)
{
    for (int mode : {7, 8, 9}) {
        stg.vec_mode = mode;
        // Arbitrary selection values; with no lines on the tile, none of the three modes may touch
        // them.
        stg.vec_typ_sel = 2;
        stg.vec_ind_sel = 5;
        click(gf::handle_vec, 500, 300);
        EXPECT_EQ(stg.vec_typ_sel, 2);
        EXPECT_EQ(stg.vec_ind_sel, 5);
    }
    std::vector<vec_lin_struct>& r = buc[0][0].vec_river;
    r = {vertex(45.9f, -121.1f, 1), vertex(45.8f, -121.1f, -999)};
    stg.vec_mode = 7;
    mouse(x_of(45.9f, -121.1f), y_of(45.9f), 1, 1);
    gf::handle_vec();
    EXPECT_EQ(stg.vec_typ_sel, 5);
    EXPECT_EQ(stg.vec_ind_sel, 0);
    mnw.map_os_z += 0.1f;   // the map panned north: its top is past the tile's
    // Latitude and longitude are both past the tile here, so each has to be held at its own edge:
    // 46 and -121.
    mouse(900, 695, 0, 1);  // past the north-east corner
    gf::handle_vec();
    release();
    EXPECT_EQ(r[0].data[0], 46.0f);
    EXPECT_EQ(r[0].data[1], -121.0f);
    // Zero counts as positive, so the result is never 0 for the values tried here.
    EXPECT_EQ(gf::sign(0.0f), 1.0f);
    EXPECT_EQ(gf::sign(-0.5f), -1.0f);
}

// ===========================================================================
// Saved and read again
// ===========================================================================

TEST_F(GfModes, AnEditOfEveryTabComesBackFromTheSavedTile)
{
    // a package's tile with one road of three vertices
    tile_file t = grid_tile();
    auto code = [](double lat, double lon) { return lat_lon_to_code(lat, lon, 45, -122); };
    t.chains[TILE_ROADS] = {{code(45.5, -121.5), code(45.51, -121.5), code(45.52, -121.5)}};
    const std::string pkg = cus_path + "Pkg/";
    put(package_tile("Pkg"), tile_bytes(t));
    // Forgets the tile in memory so that the next call reads it from disk; the same pair is used
    // after the save below.
    gf::move_to_right_file_reset();
    gf::move_to_right_file(45.5f, -121.5f);
    ASSERT_FALSE(stl.custom_scene_path.empty());
    // The pixel positions set up before belong to the tile loaded earlier, and the clicks below
    // aim by plotxyz.
    project();

    // a texture chosen for slot 4 and painted 3 x 3
    dialog_path = put(pkg + "custom terrain textures/moss.bmp", bmp_bytes(32, 16, 0, 120, 0));
    stg.tex_list_os = 0;
    click(gf::handle_env, 100, 416 - 20 * 4);
    ASSERT_EQ(gf::texpath[4], "moss");
    stg.map_mode = 6;
    block_size(3);
    press_quad(30, 40);
    // a node raised by 100 m in the elevation field
    stg.map_mode = 2;
    stg.units = 626;
    click(gf::handle_env, plotxyz[60][70][0], plotxyz[60][70][1]);
    ASSERT_EQ(stg.map_i_elev, 60);
    ASSERT_EQ(stg.map_j_elev, 70);
    // The third of the five cells, x 180 to 190, is the hundreds, so one press on its upper half
    // adds 100 m.
    click(gf::handle_env, 160 + 20 + 5, 576);
    // a custom object placed from the package's folder
    dialog_path = put(pkg + "custom objects/hut.obj", quad_obj);
    stg.obj_mode = 8;
    click(gf::handle_obs, x_of(45.3f, -121.3f), y_of(45.3f));
    ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
    // the road's middle vertex deleted
    stg.vec_mode = 9;
    click(gf::handle_vec, x_of(45.51f, -121.5f), y_of(45.51f));
    ASSERT_EQ(buc[0][0].vec_roads.size(), 2u);

    ASSERT_EQ(stg.env_dirty, 1);
    ASSERT_EQ(gf::save_file(0), 1);
    EXPECT_EQ(stg.env_dirty, 0);
    // Wiped on purpose: otherwise the width left over from choosing the picture would pass for one
    // read again after the reload.
    ren.tex_dx_vis[1004] = 0.0f;
    gf::move_to_right_file_reset();
    gf::move_to_right_file(45.5f, -121.5f);

    // One quad of margin around the 3 x 3 block, to see that the saved words bring back its exact
    // extent and the offsets inside it.
    for (int i = 29; i <= 33; i++)
        for (int j = 39; j <= 43; j++) {
            SCOPED_TRACE(testing::Message() << i << "," << j);
            const bool in = i >= 30 && i < 33 && j >= 40 && j < 43;
            EXPECT_EQ(landuse[i][j], in ? 1004 : 15);
            EXPECT_EQ(gf::tex_polys[i][j], in ? 2 : 0);
            EXPECT_EQ(gf::i_in[i][j], in ? i - 30 : 0);
            EXPECT_EQ(gf::j_in[i][j], in ? j - 40 : 0);
        }
    EXPECT_EQ(gf::texpath[4], "moss");
    EXPECT_EQ(ren.tex_dx_vis[1004], 32.0f) << "the picture is read again";
    EXPECT_FLOAT_EQ(planexyz[60][70][1], 100.0f);
    ASSERT_EQ(buc[0][0].vec_ins.size(), 1u);
    const vec_ins_struct& hut = buc[0][0].vec_ins[0];
    EXPECT_EQ(vec_mod[std::size_t(hut.mod)].mod_type, 8);
    // Compares the file name alone, so the check does not depend on how the folder part of the
    // path is put together on loading.
    EXPECT_EQ(std::filesystem::path(vec_mod[std::size_t(hut.mod)].path).filename(), "hut.obj");
    EXPECT_NEAR(hut.xyzpsi[2], 45.3f, 0.002f);
    const std::vector<vec_lin_struct>& r = buc[0][0].vec_roads;
    ASSERT_EQ(r.size(), 2u);
    // The old third vertex has moved up into second place and still ends the chain, so the road
    // comes back as one line from 45.5 to 45.52.
    EXPECT_NEAR(r[1].data[0], 45.52f, 1e-4);
    EXPECT_EQ(r[1].data[8], -999.0f);
}

}  // namespace
