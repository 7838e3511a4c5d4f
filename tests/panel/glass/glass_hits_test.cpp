// Synthetic-terrain and camera pictures: the window of the grid ahead of a
// viewer, power, visibility and its floor, colours and the low-light look,
// the terrain's strips by class, the runways, the bomb followed and its
// steering. What the picture sends to OpenGL is recorded at its calls
// (the test program wraps glBegin, glTexCoord2f, glVertex3f and glVertex3fv).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "records/rec_atm.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"
#include "tests/support/kept_records.h"

namespace {

// One glBegin ... glEnd as the picture sent it.
struct hits_prim {
    GLenum mode;
    int tex;        // bound on unit 0, 0 when texturing is off
    float rgba[4];  // current colour at glBegin
    GLfloat proj[16], mv[16];
    std::vector<std::pair<float, float>> st;
    std::vector<std::array<float, 3>> xyz;
};
// While this is false the wrappers below only pass their calls on, so drawing outside record()
// leaves hits_prims alone.
bool hits_recording = false;
std::vector<hits_prim> hits_prims;

// Takes a plain function pointer, so a routine's inputs have to be set in the global records
// beforehand. The list is returned by value: a later record() clears hits_prims but not the
// pictures a test already holds.
std::vector<hits_prim> record(void (*draw)())
{
    hits_prims.clear();
    hits_recording = true;
    draw();
    hits_recording = false;
    return hits_prims;
}

// Keeps the drawing order, which the tests rely on when they index the result. A tex of 0 selects
// what was drawn with texturing off, such as the sky.
std::vector<hits_prim> with_tex(const std::vector<hits_prim>& p, int tex, GLenum mode)
{
    std::vector<hits_prim> out;
    for (const hits_prim& x : p)
        if (x.tex == tex && x.mode == mode) out.push_back(x);
    return out;
}

}  // namespace

extern "C" {
// With the linker's wrap option, calls to glBegin arrive at __wrap_glBegin, and __real_glBegin
// names the library's own function. The linker matches plain symbol names, hence the C linkage.
void __real_glBegin(GLenum mode);
void __real_glTexCoord2f(GLfloat s, GLfloat t);
void __real_glVertex3fv(const GLfloat* v);
void __real_glVertex3f(GLfloat x, GLfloat y, GLfloat z);

void __wrap_glBegin(GLenum mode)
{
    // The state has to be read before the real glBegin: between glBegin and glEnd the glGet calls
    // and glIsEnabled are errors and return nothing useful.
    if (hits_recording) {
        hits_prim p{};
        p.mode = mode;
        GLint tex = 0;
        if (glIsEnabled(GL_TEXTURE_2D)) glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
        p.tex = tex;
        glGetFloatv(GL_CURRENT_COLOR, p.rgba);
        glGetFloatv(GL_PROJECTION_MATRIX, p.proj);
        glGetFloatv(GL_MODELVIEW_MATRIX, p.mv);
        hits_prims.push_back(p);
    }
    __real_glBegin(mode);
}
void __wrap_glTexCoord2f(GLfloat s, GLfloat t)
{
    // A coordinate belongs to the latest glBegin recorded. The test for an empty list matters
    // because back() on an empty vector is undefined, as when a coordinate is set before the first
    // glBegin.
    if (hits_recording && !hits_prims.empty()) hits_prims.back().st.emplace_back(s, t);
    __real_glTexCoord2f(s, t);
}
void __wrap_glVertex3fv(const GLfloat* v)
{
    // Both vertex forms append to the same xyz list, so a test need not know which one the picture
    // used. The index k means the same vertex in st and xyz only where one glTexCoord2f is sent
    // per vertex.
    if (hits_recording && !hits_prims.empty()) hits_prims.back().xyz.push_back({v[0], v[1], v[2]});
    __real_glVertex3fv(v);
}
void __wrap_glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    if (hits_recording && !hits_prims.empty()) hits_prims.back().xyz.push_back({x, y, z});
    __real_glVertex3f(x, y, z);
}
}

namespace {

// ---------------------------------------------------------------------------
// The window ahead of a viewer
// ---------------------------------------------------------------------------

class HitsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(env);
        // Earth's grid over 450 by 400 km: a cell a kilometre
        env.planet = 0;
        env.lo_x = -225000.0f, env.hi_x = 225000.0f;
        env.lo_z = -200000.0f, env.hi_z = 200000.0f;
    }
    KeptRecords kept_;
};

// 5000 m over 1000 m cells is 5 cells ahead and to either side, and 2 behind. Facing north from
// row 100 that gives rows 98 to 105. The bounds in metres have no such margin: they stop at the
// viewer, so z runs from -2000 - 5000 = -7000 to -2000. Rows grow northwards while z falls. A
// quadrant includes its lower limit: 44.9 is still north, 45 is east. A heading that is no number
// counts as north.
TEST_F(HitsWindow, FacesTheHeadingsQuadrantAndKeepsTwoCellsBehind)
{
    struct Case {
        float psi;
        int i1, i2, j1, j2;
        float x1, x2, z1, z2;
    } cases[] = {
        // 5 km from cell (100, 100) at (1000, -2000) m
        {0.0f, 95, 105, 98, 105, -4000, 6000, -7000, -2000},
        {44.9f, 95, 105, 98, 105, -4000, 6000, -7000, -2000},
        {45.0f, 98, 105, 95, 105, 1000, 6000, -7000, 3000},     // east
        {135.0f, 95, 105, 95, 102, -4000, 6000, -2000, 3000},   // south
        {225.0f, 95, 102, 95, 105, -4000, 1000, -7000, 3000},   // west
        {315.0f, 95, 105, 98, 105, -4000, 6000, -7000, -2000},  // north again
        {360.0f, 95, 105, 98, 105, -4000, 6000, -7000, -2000},
        {-10.0f, 95, 105, 98, 105, -4000, 6000, -7000, -2000},
        {NAN, 95, 105, 98, 105, -4000, 6000, -7000, -2000},
    };
    for (const Case& c : cases) {
        int i1, j1, i2, j2;
        float x1, z1, x2, z2;
        // The outputs come as corner pairs, i1, j1, i2, j2 and then x1, z1, x2, z2, whereas the
        // table above groups them by axis.
        HUD_view_dims(100, 100, 1000, -2000, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, c.psi, 5000.0f);
        EXPECT_EQ(i1, c.i1) << c.psi;
        EXPECT_EQ(i2, c.i2) << c.psi;
        EXPECT_EQ(j1, c.j1) << c.psi;
        EXPECT_EQ(j2, c.j2) << c.psi;
        EXPECT_FLOAT_EQ(x1, c.x1) << c.psi;
        EXPECT_FLOAT_EQ(x2, c.x2) << c.psi;
        EXPECT_FLOAT_EQ(z1, c.z1) << c.psi;
        EXPECT_FLOAT_EQ(z2, c.z2) << c.psi;
    }
}

TEST_F(HitsWindow, CellsHeldToTheGridBoundsNot)
{
    int i1, j1, i2, j2;
    float x1, z1, x2, z2;
    // 5.9 km truncates to 5 cells; at the south-west corner facing north
    HUD_view_dims(1, 0, -224000, 200000, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 0.0f, 5900.0f);
    // Column 1 - 5 = -4 and row 0 - 2 = -2 are both raised to 0. The bounds in metres use the full
    // 5900 m and not the 5 whole cells: -224000 - 5900 = -229900, past the region's edge at
    // -225000.
    EXPECT_EQ(i1, 0);
    EXPECT_EQ(i2, 6);
    EXPECT_EQ(j1, 0);
    EXPECT_EQ(j2, 5);
    EXPECT_FLOAT_EQ(x1, -229900.0f) << "beyond the region's edge";
    // at the north-east corner facing east: both held to the last index
    HUD_view_dims(449, 399, 224000, -199000, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 90.0f, 5000.0f);
    // 449 + 5 = 454 and 399 + 5 = 404 are cut to 450 and 400, the far edges of the last cells. The
    // side behind is not affected: 449 - 2 = 447.
    EXPECT_EQ(i2, 450);
    EXPECT_EQ(j2, 400);
    EXPECT_EQ(i1, 447);
    EXPECT_FLOAT_EQ(x2, 229000.0f);
    // Mars' grid is smaller
    env.planet = 1;
    HUD_view_dims(383, 319, 0, 0, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 90.0f, 100000.0f);
    EXPECT_EQ(i2, 384);
    EXPECT_EQ(j2, 320);
    // a region of no extent spans no cells
    env.hi_x = env.lo_x;
    // With no extent the cell size is zero, and the range cannot be turned into a number of cells.
    // The result must be none ahead or to the sides, while the two rows behind remain: 10 - 2 = 8.
    env.hi_z = env.lo_z;
    HUD_view_dims(10, 10, 0, 0, &i1, &j1, &i2, &j2, &x1, &z1, &x2, &z2, 0.0f, 5000.0f);
    EXPECT_EQ(i1, 10);
    EXPECT_EQ(i2, 10);
    EXPECT_EQ(j1, 8);
    EXPECT_EQ(j2, 10);
}

// ---------------------------------------------------------------------------
// The display
// ---------------------------------------------------------------------------

// A flat grid a kilometre a cell (x east, z south), all land, the aircraft
// over cell (225, 200) at 300 m looking north, no airports.
class Hits : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, so the records are not touched and the test's body does
        // not run.
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        kept_.keep(env).keep(atm).keep(con).keep(ren).keep(stg).keep(landuse).keep(planexyz).keep(planenrml);
        kept_.keep(apt_lcl_to_wrl).keep(apt_lcl_max);
        kept_.keep(r_manual_lighting).keep(g_manual_lighting).keep(b_manual_lighting);
        saved_apt_ = vec_apt;
        saved_geo_ = vec_rwy_geo;
        CON_init_tables();
        env.planet = 0;
        env.lo_x = -225000.0f, env.hi_x = 225000.0f;
        env.lo_z = -200000.0f, env.hi_z = 200000.0f;
        // Only the nodes a picture from cell (225, 200) can reach are laid out; the window of 191
        // facing north is 211 to 239 by 198 to 214. A test that moves the aircraft has to lay out
        // the nodes there itself.
        for (int i = 180; i <= 270; i++)
            for (int j = 170; j <= 230; j++) {
                planexyz[i][j][0] = 1000.0f * (float)(i - 225);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -1000.0f * (float)(j - 200);
                planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
                planenrml[i][j][1] = 1.0f;
            }
        std::memset(landuse, 0, sizeof landuse);
        // This is the index of the last local airport, not a count: -1 means none, and the runway
        // test sets 0 for its single airport.
        apt_lcl_max = -1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        gt_slot(191, 1);
        // Cell and position must agree: node (225, 200) lies at the origin. The cell places the
        // terrain window and view_xyz the eye, which are separate inputs, as the eye point test
        // shows.
        flt[0].i = 225, flt[0].j = 200;
        flt[0].dob_x = 0.0, flt[0].dob_y = 300.0, flt[0].dob_z = 0.0;
        ren.view_xyz[0] = 0.0f, ren.view_xyz[1] = 300.0f, ren.view_xyz[2] = 0.0f;
        ren.ins_brt = 0.8f;
        ren.night_vision_on = 0;
        // Nautical miles: 3 times 1852 is 5556 m of fog for the camera picture.
        atm.vis_sky = 3.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    }
    void TearDown() override
    {
        vec_apt = saved_apt_;
        vec_rwy_geo = saved_geo_;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.now_dragging = 0;
        OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    }
    // update_HITS has no parameters, so the type to draw is handed over in the global records.
    static std::vector<hits_prim> draw(int type)
    {
        ins_type = type;
        veh[0].ins_type[0] = type;
        return record(update_HITS);
    }
    // The cells the strips of texture `tex` cover, each strip's columns
    // read from its texture coordinates and its row from its positions.
    static std::vector<std::pair<int, int>> cells(const std::vector<hits_prim>& p, int tex)
    {
        // A strip sends two vertices per column edge, with the column's index as its s coordinate.
        // Six coordinates from 225 to 227 are thus cells 225 and 226; the last pair only closes
        // the strip and is left out by k + 2. The row comes from the first vertex, on the cell's
        // south edge: z = -3000 gives 3 + 200 = 203. This holds only for the kilometre grid of
        // SetUp.
        std::vector<std::pair<int, int>> out;
        for (const hits_prim& s : with_tex(p, tex, GL_TRIANGLE_STRIP)) {
            const int j = (int)std::lround(-s.xyz[0][2] / 1000.0f) + 200;
            for (size_t k = 0; k + 2 < s.st.size(); k += 2) out.emplace_back((int)s.st[k].first, j);
        }
        return out;
    }
    KeptRecords kept_;
    std::vector<vec_apt_struct> saved_apt_;
    std::vector<vec_rwy_geo_struct> saved_geo_;
};

TEST_F(Hits, NothingWithoutAvionicsOrAboveATenthOfSupply)
{
    struct Case {
        int avionics;
        float volts;
        bool drawn;
    } cases[] = {{1, 0.1f, false}, {1, 0.1001f, true}, {0, 1.0f, false}, {1, 1.0f, true}};
    for (const Case& c : cases) {
        stg.avionics = c.avionics;
        flt[0].ENGN_bat_volt[0] = c.volts;
        // The limit itself is excluded: 0.1 draws nothing and 0.1001 does. Without avionics even a
        // full supply gives an empty record, so not even the sky is sent.
        EXPECT_EQ(!draw(191).empty(), c.drawn) << c.avionics << " " << c.volts;
    }
}

TEST_F(Hits, VisibilitySetsFogAndFarPlaneWithATwoMetreFloor)
{
    // A nautical mile is 1852 m, so 3 become 5556 m. The upper limit of 12964 m is 7 nautical
    // miles, to which 20 are cut. At the bottom 0.0005 would be 0.93 m and is raised to 2 m.
    struct Case {
        int type;
        float vis_nm, fog_m;
    } cases[] = {
        {191, 1.0f, 12964.0f},  // the synthetic picture ignores the weather
        {589, 3.0f, 5556.0f},
        {589, 20.0f, 12964.0f},
        {589, 0.0f, 2.0f},  // no visibility: still a far plane beyond the near one
        {589, -1.0f, 2.0f},
        {589, 0.0005f, 2.0f},
    };
    for (const Case& c : cases) {
        atm.vis_sky = c.vis_nm;
        EXPECT_NEAR(glass_hits_visibility(c.type), c.fog_m, 0.5f) << c.type << " " << c.vis_nm;
        // glGetError hands out one stored error per call, so earlier ones are drained until none
        // is left; what is found after the draw then comes from this picture. A frustum whose far
        // plane is not positive would raise one.
        while (glGetError() != GL_NO_ERROR) {
        }
        const std::vector<hits_prim> p = draw(c.type);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.vis_nm;
        GLfloat start = 0.0f, end = 0.0f;
        glGetFloatv(GL_FOG_START, &start);
        glGetFloatv(GL_FOG_END, &end);
        EXPECT_NEAR(end, c.fog_m, 0.5f) << c.vis_nm;
        EXPECT_NEAR(start, 0.5f * c.fog_m, 0.5f) << c.vis_nm;
        // the picture's frustum: near 1 m, far twice the fog
        const std::vector<hits_prim> t = with_tex(p, 0, GL_QUAD_STRIP);
        ASSERT_EQ(t.size(), 1u) << c.vis_nm;
        // In a glFrustum matrix, a = -(f + n) / (f - n) and b = -2fn / (f - n), which gives n = b
        // / (a - 1) and f = b / (a + 1). With the 2 m floor f is 4: a = -5/3, b = -8/3, so n = 1
        // and f = 4. For a distant far plane a is so near -1 that a + 1 loses digits, so the far
        // plane is compared as a ratio.
        const float a = t[0].proj[10], b = t[0].proj[14];
        EXPECT_NEAR(b / (a - 1.0f), 1.0f, 1e-3f) << "near, " << c.vis_nm;
        EXPECT_NEAR(b / (a + 1.0f) / (2.0f * c.fog_m), 1.0f, 1e-3f) << "far, " << c.vis_nm;
    }
}

TEST_F(Hits, PicturesColoursNoiseAndOverlay)
{
    // instrument brightness 0.8; a scene light of 0.9 is a level of 0.891
    const float d = 0.8f * 0.891f;
    // The plain colour is 0.7, 0.8, 1.0 times the level. Undimmed, the level is the instrument
    // brightness 0.8, giving 0.56, 0.64, 0.8; the camera by day multiplies in the scene light too.
    // The camera's green at dusk keeps the 0.8, but the night vision sky is green at full
    // strength.
    struct Case {
        const char* what;
        int type;
        float light;
        int night_vision;
        float fog[3], sky[3], lamp[3];
        int noise;  // palette entry of the static, 0 for none
    } cases[] = {
        {"synthetic, dark scene: undimmed", 191, 0.2f, 0, {0.56f, 0.64f, 0.8f}, {0.56f, 0.64f, 0.8f}, {0.8f, 0.8f, 0.8f}, 0},
        {"camera by day: dimmed by the light", 589, 0.9f, 0, {0.7f * d, 0.8f * d, d}, {0.7f * d, 0.8f * d, d}, {d, d, d}, 43},
        {"camera at dusk: green", 589, 0.4f, 0, {0, 0.8f, 0}, {0, 0.8f, 0}, {0, 0.8f, 0}, 44},
        {"night vision: green sky, plain fog", 191, 1.0f, 1, {0.56f, 0.64f, 0.8f}, {0, 1, 0}, {0.8f, 0.8f, 0.8f}, 0},
    };
    for (const Case& c : cases) {
        r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
        ren.night_vision_on = c.night_vision;
        const std::vector<hits_prim> p = draw(c.type);
        GLfloat fog[4], lamp[4];
        glGetFloatv(GL_FOG_COLOR, fog);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, lamp);
        const std::vector<hits_prim> sky = with_tex(p, 0, GL_QUAD_STRIP);
        ASSERT_EQ(sky.size(), 1u) << c.what;
        EXPECT_EQ(sky[0].xyz.size(), 18u) << "seven sides";
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(fog[k], c.fog[k], 1e-3f) << c.what << ", fog " << k;
            EXPECT_NEAR(sky[0].rgba[k], c.sky[k], 1e-3f) << c.what << ", sky " << k;
            EXPECT_NEAR(lamp[k], c.lamp[k], 1e-3f) << c.what << ", light " << k;
        }
        // The static and the overlay go together: a camera picture has one batch of each, the
        // synthetic one has neither. The size is asserted because noise[0] is read below.
        const std::vector<hits_prim> noise = with_tex(p, 223, GL_QUADS);
        ASSERT_EQ(noise.size(), c.noise ? 1u : 0u) << c.what;
        EXPECT_EQ(with_tex(p, PANEL_OVERLAY_TEX, GL_QUADS).size(), c.noise ? 1u : 0u) << c.what << ": overlay";
        if (!c.noise) continue;
        EXPECT_NEAR(noise[0].rgba[3], 0.2f, 1e-4f);
        // The two palette entries are told apart by red alone: 0.1 for 44 and 1.0 for 43.
        EXPECT_NEAR(noise[0].rgba[0], c.noise == 44 ? 0.1f : 1.0f, 1e-4f) << c.what;
    }
}

TEST_F(Hits, RunsOfOneClassMakeOneStripAndAWaterCornerMakesWater)
{
    // one water node: the four cells about it are water
    landuse[226][203] = 15;
    const std::vector<hits_prim> p = draw(191);
    // 191 sees 12964 m: 14 cells round, 2 behind (window 211 ... 239 by 198 ... 214)
    const std::vector<std::pair<int, int>> land = cells(p, 196), water = cells(p, 197);
    // One set takes land and water together, so a cell sent under both textures fails as well as
    // one sent twice under the same. With no duplicates, the count of 28 columns by 16 rows shows
    // that none is left out.
    std::set<std::pair<int, int>> all;
    for (const auto& c : land) EXPECT_TRUE(all.insert(c).second) << "drawn twice: " << c.first << "," << c.second;
    for (const auto& c : water) EXPECT_TRUE(all.insert(c).second) << "drawn twice: " << c.first << "," << c.second;
    EXPECT_EQ(all.size(), (size_t)(28 * 16));
    EXPECT_EQ(*all.begin(), std::make_pair(211, 198));
    EXPECT_EQ(*all.rbegin(), std::make_pair(238, 213));
    // Cell (i, j) has its corners at nodes i and i + 1, j and j + 1, so node (226, 203) is a
    // corner of these four.
    const std::set<std::pair<int, int>> want_water = {{225, 202}, {226, 202}, {225, 203}, {226, 203}};
    EXPECT_EQ((std::set<std::pair<int, int>>(water.begin(), water.end())), want_water);
    // a strip per run: the two water rows one each, their land on both sides
    EXPECT_EQ(with_tex(p, 197, GL_TRIANGLE_STRIP).size(), 2u);
    // Of the 16 rows, 14 are land throughout and give one strip each. Rows 202 and 203 are broken
    // by water into two land runs each: 14 + 4 = 18.
    EXPECT_EQ(with_tex(p, 196, GL_TRIANGLE_STRIP).size(), 16u + 2u);
    for (const hits_prim& s : with_tex(p, 197, GL_TRIANGLE_STRIP)) {
        ASSERT_EQ(s.st.size(), 6u) << "two cells and the far edge";
        EXPECT_EQ(s.st[0], std::make_pair(225.0f, 0.0f));
        EXPECT_EQ(s.st[1], std::make_pair(225.0f, 1.0f));
        EXPECT_EQ(s.st[5], std::make_pair(227.0f, 1.0f));
    }
}

TEST_F(Hits, WindowAtTheGridsEdgeOnlyClosesStripsThere)
{
    // heading east at the east edge, the last column of water
    for (int i = 440; i <= 450; i++)
        for (int j = 170; j <= 230; j++) {
            planexyz[i][j][0] = 1000.0f * (float)(i - 225);
            planexyz[i][j][2] = -1000.0f * (float)(j - 200);
            planenrml[i][j][1] = 1.0f;
        }
    // Class 14 must count as water just as 15 does in the test before. Index 450 is the last
    // column of nodes, so it can end a cell but not begin one.
    for (int j = 0; j < REGN_DIM_J; j++) landuse[450][j] = 14;
    flt[0].i = 447;
    // Column 447 starts at x = 222000, so the eye is in the middle of the cell. Facing east the
    // window starts at 445 and would run past the grid; it is held to 450.
    flt[0].dob_x = ren.view_xyz[0] = 222500.0f;
    flt[0].psi = 90.0f;
    const std::vector<hits_prim> p = draw(191);
    for (const hits_prim& s : with_tex(p, 196, GL_TRIANGLE_STRIP))
        EXPECT_LE(s.st.back().first, 449.0f) << "the last land cell's far edge is column 449";
    const std::vector<std::pair<int, int>> water = cells(p, 197);
    ASSERT_FALSE(water.empty());
    for (const auto& c : water) EXPECT_EQ(c.first, 449) << "the cells touching the water column";
    for (const hits_prim& s : with_tex(p, 197, GL_TRIANGLE_STRIP)) EXPECT_EQ(s.st.back().first, 450.0f);
}

TEST_F(Hits, RunwaysInTheWindowRepeatTheirTextureAlongTheirLength)
{
    struct Repeat {
        float len, width;
        int n;
    } repeats[] = {{2900, 1000, 2}, {3000, 1000, 3}, {50, 100, 1}, {100, 0, 1}, {30, 30, 1}};
    // Whole lengths per width, rounded down but at least 1: 2900 / 1000 gives 2, and 50 / 100
    // would give 0. A width of 0 gives 1 as well.
    for (const Repeat& r : repeats) EXPECT_EQ(glass_hits_runway_repeat(r.len, r.width), r.n) << r.len << "/" << r.width;

    // runways of one airport, centred north of the aircraft unless named
    auto runway = [](const char* num, float len, float width, int surf, float z_centre, bool pieces) {
        vec_rwy_struct r{};
        std::strcpy(r.num_str, num);
        r.len = len;
        r.width = width;
        r.surf_tex = surf;
        // Taken before the push_back below, so the size is the index the new geometry is about to
        // get. A runway without pieces still gets an entry, an empty one.
        r.geo_ind = (int)vec_rwy_geo.size();
        vec_rwy_geo_struct g;
        if (pieces) {
            // across the runway at each end, along z
            g.vec_rwy_pol.push_back({0, {{-20, 0, z_centre + len / 2}, {20, 0, z_centre + len / 2}}});
            g.vec_rwy_pol.push_back({0, {{-20, 0, z_centre}, {20, 0, z_centre}}});
            g.vec_rwy_pol.push_back({0, {{-20, 0, z_centre - len / 2}, {20, 0, z_centre - len / 2}}});
        }
        vec_rwy_geo.push_back(g);
        return r;
    };
    vec_apt_struct a{};
    // window for 191 facing north: x within +-14260, z within -14260 ... 0
    a.rwy.push_back(runway("09", 2900, 45, 1, -3000, true));    // drawn, n = 64
    a.rwy.push_back(runway("xA", 800, 20, 1, -4000, true));     // taxiway
    a.rwy.push_back(runway("18", 2000, 60, 177, -5000, true));  // water runway
    a.rwy.push_back(runway("27", 2000, 60, 1, -6000, false));   // no surface
    a.rwy.push_back(runway("36", 2000, 2000, 1, 1000, true));   // behind, within 0.55 of its length
    // The margin is 0.55 * 2000 = 1100 m behind the aircraft: the centre of "36" at 1000 is inside
    // it, this one at 1200 is not.
    a.rwy.push_back(runway("04", 2000, 60, 1, 1200, true));     // behind, beyond it
    vec_apt.push_back(a);
    apt_lcl_to_wrl[0] = 0;
    apt_lcl_max = 0;

    const std::vector<hits_prim> p = draw(191);
    const std::vector<hits_prim> q = with_tex(p, 163, GL_QUADS);
    ASSERT_EQ(q.size(), 1u) << "one batch";
    ASSERT_EQ(q[0].st.size(), 8u) << "two runways";
    // the last record first: "36" (n = 1) then "09" (n = 64)
    const std::vector<std::pair<float, float>> want = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 64}, {1, 64}, {1, 0}};
    // Each runway is sent as start left, end left, end right, start right, with t running along
    // the length. For "09", 2900 / 45 = 64.4 gives 64 repeats; "36" is as wide as it is long and
    // gets 1.
    EXPECT_EQ(q[0].st, want);
    EXPECT_FLOAT_EQ(q[0].xyz[4][2], -3000.0f + 1450.0f) << "from the first piece's left point";
    EXPECT_FLOAT_EQ(q[0].xyz[5][2], -3000.0f - 1450.0f) << "to the last piece's";
}

TEST_F(Hits, EyePointAttitudeAndTheTerrainWindowAboutTheAircraft)
{
    // an outside eye point: the picture is taken from it, the window stays
    // about the aircraft's cell
    ren.view_xyz[0] = 5000.0f, ren.view_xyz[1] = 800.0f, ren.view_xyz[2] = 2000.0f;
    const std::vector<hits_prim> p = draw(191);
    const std::vector<hits_prim> t = with_tex(p, 196, GL_TRIANGLE_STRIP);
    ASSERT_FALSE(t.empty());
    // Elements 12 to 14 are the translation column. Facing north and level there is no rotation,
    // so they are simply the eye point negated.
    EXPECT_NEAR(t[0].mv[12], -5000.0f, 0.01f);
    EXPECT_NEAR(t[0].mv[13], -800.0f, 0.01f);
    EXPECT_NEAR(t[0].mv[14], -2000.0f, 0.01f);
    // Had the window followed the eye, 5 km east and 2 km south, it would start at (216, 196).
    EXPECT_EQ(cells(p, 196).front(), std::make_pair(211, 198));
    // the picture's rectangle, 83 units round the slot origin
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], mnw.x_res_now) << "the panel's projection is back";
}

TEST_F(Hits, TheBombFollowedAndItsSteering)
{
    struct Slot {
        int w, type, free_flyer, action_mode;
    };
    struct Case {
        const char* what;
        std::vector<Slot> slots;
        int followed;
    } cases[] = {
        {"none", {}, -1},
        {"two carried: the higher", {{3, 21, 0, 0}, {7, 21, 0, 0}}, 7},
        {"the lower released and flying", {{3, 21, 1, 1}, {7, 21, 0, 0}}, 3},
        {"a free flyer still on its rail", {{3, 14, 1, 0}, {7, 14, 0, 0}}, 7},
        {"gone off (not flying, not carried)", {{3, 14, 1, 2}}, -1},
        {"a missile is no bomb", {{5, 9, 0, 0}}, -1},
    };
    for (const Case& c : cases) {
        // All slots are cleared so that no weapon of the case before remains; a cleared slot has
        // type 0, which is not taken for a bomb.
        for (wpn_struct& w : veh[0].wpn) std::memset(static_cast<void*>(&w), 0, sizeof w);
        for (const Slot& s : c.slots) {
            veh[0].wpn[s.w].type = s.type;
            veh[0].wpn[s.w].free_flyer = s.free_flyer;
            veh[0].wpn[s.w].action_mode = s.action_mode;
        }
        // An action_mode of 0 means carried, 1 flying when free_flyer is set, and 2 gone. A flying
        // bomb comes before a carried one even from a lower slot; among carried ones the highest
        // slot wins.
        EXPECT_EQ(glass_hits_bomb(), c.followed) << c.what;
    }

    // a bomb in slot 7 at cell (225, 200), armed
    for (wpn_struct& w : veh[0].wpn) std::memset(static_cast<void*>(&w), 0, sizeof w);
    wpn_struct& b = veh[0].wpn[7];
    b.type = 21;
    b.i = 225, b.j = 200;
    b.x = 100.0f, b.y = 500.0f, b.z = -200.0f;
    stg.bom_armed = 0;
    EXPECT_TRUE(draw(435).empty()) << "disarmed";
    stg.bom_armed = 1;
    const std::vector<hits_prim> p = draw(435);
    const std::vector<hits_prim> t = with_tex(p, 196, GL_TRIANGLE_STRIP);
    ASSERT_FALSE(t.empty());
    // The bomb's height of 500 m, not the aircraft's 300 m.
    EXPECT_NEAR(t[0].mv[13], -500.0f, 0.01f) << "seen from the bomb";

    // The rows form a sequence, as the bomb keeps its steering between them. Nine units are full
    // deflection: -4.5 gives -0.5, and 15 would give 1.67 but is held to 1. The grip reaches 15
    // units either way, so at 15.5, and again without dragging, the 1 and 1 of the fourth row
    // stay. The elevator is reversed against dy.
    struct Drag {
        float dx, dy;  // from the handle's centre
        int dragging;
        float rudd, elev;
    } drags[] = {
        {9, 0, 1, 1, 0},
        {-4.5f, 0, 1, -0.5f, 0},
        {0, 9, 1, 0, -1},
        {15, -15, 1, 1, 1},
        {15.5f, 0, 1, 1, 1},  // outside: the last stays
        {3, 3, 0, 1, 1},      // not dragging
        {0, 0, 1, 0, 0},
    };
    for (const Drag& d : drags) {
        mnw.now_dragging = d.dragging;
        mnw.mx = GT_OX + d.dx;
        mnw.my = GT_OY - 62.0f + d.dy;
        // Drawn for its side effect: the picture's routine reads the mouse and writes the steering
        // into the bomb, seen here through b.
        draw(435);
        EXPECT_FLOAT_EQ(b.rudd_rat, d.rudd) << d.dx << "," << d.dy;
        EXPECT_FLOAT_EQ(b.elev_rat, d.elev) << d.dx << "," << d.dy;
    }
}

}  // namespace
