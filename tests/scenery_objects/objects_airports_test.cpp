// The airports' pass: the sweep for the nearest airport and the airports in
// view, the surfaces with their layers, the quad containment and snow
// mapping, and the runway extras (surface under the aircraft, wire, snow,
// boards, buoys).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "tests/scenery_objects/objects_airport_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/outside_program.h"

namespace {

using calls_t = std::vector<std::string>;

// ===========================================================================
// The sweep
// ===========================================================================

class AirportSweep : public AirportFixture {
protected:
    // n land airports, each a 300 m runway at x = 1000 i inside the view
    void airports(int n)
    {
        for (int i = 0; i < n; i++) {
            // Latitude climbs one degree per airport while the fixture leaves the aircraft at 80,
            // 80, so the nearest so far is always the last one swept. With 25 airports the answer
            // is index 24, which can come out only once the whole list has been walked.
            const int a = airport(1, "KAAA", 10.0f + float(i), 10.0f);
            // Four cross-sections give three 100 m steps north from z = 0. Even airport 24, at x =
            // 24000, is well within the fixture's 40000 m view box.
            strip(a, "36 ", 162, {162, 162, 162, 162}, 1000.0f * float(i), 0.0f);
        }
    }
    // the sweep alone: the drawing phase refused
    static void frame()
    {
        // The refusal stays set after this call. A test that wants drawing again has to put
        // refused_phase back itself.
        cover_calls.refused_phase = 4;
        plot_airports();
    }
    // One character per local airport, in local index order, so a single string comparison shows
    // which airports the last slice touched and which kept an older answer.
    static std::string in_view()
    {
        std::string s;
        for (int l = 0; l <= apt_lcl_max; l++) s += apt_in_view(l) ? '1' : '0';
        return s;
    }
};

// Twenty-five airports at eleven a frame, with neighbouring slices sharing one airport, take three
// frames: 0 to 10, 10 to 20, then 20 to 24. Moving a runway between frames shows which indices are
// tested again, because an airport that is not revisited keeps its old flag.
TEST_F(AirportSweep, ElevenAFrameEachSliceStartingOnTheLastOnesEnd)
{
    // Each airport gets exactly one strip and the fixture starts with empty lists, so airport i
    // owns vec_rwy_geo[i]. The edits below rely on that match.
    airports(25);
    frame();
    EXPECT_EQ(in_view(), "1111111111100000000000000") << "first slice 0 ... 10";
    EXPECT_EQ(msc.loc_apt_wrl, -1) << "nothing published before a sweep ends";
    // airport 10 leaves the view: the next slice starts on it
    vec_rwy_geo[10].vec_rwy_pol[0].xyz[0][0] = vec_rwy_geo[10].vec_rwy_pol.back().xyz[1][0] = 45000.0f;
    // Two opposite corners now lie at x = 45000, past the 40000 edge of the view box but still
    // inside the region, which ends at 50000. That is enough to take the airport out of view.
    frame();
    // The 0 at index 10 proves the overlap: had this slice begun at 11, airport 10 would still
    // show its old 1. Airports 21 to 24 have not been reached yet.
    EXPECT_EQ(in_view(), "1111111111011111111110000");
    EXPECT_EQ(msc.loc_apt_wrl, -1);
    frame();
    EXPECT_EQ(in_view(), "1111111111011111111111111");
    EXPECT_EQ(msc.loc_apt_wrl, 24) << "the sweep ended on the last airport";
    // and begins again at 0
    vec_rwy_geo[0].vec_rwy_pol[0].xyz[0][0] = vec_rwy_geo[0].vec_rwy_pol.back().xyz[1][0] = 45000.0f;
    // Only airport 0 was moved, so its flag dropping to 0 shows the new sweep starting at the head
    // of the list. Airport 10 stays 0 because its corners were never moved back.
    frame();
    EXPECT_EQ(in_view(), "0111111111011111111111111");
}

// The first frame leaves the sweep partway, at airport 10. Setting first_miss_cycle must then
// finish all 25 in one call, both flags and nearest, instead of handling the next eleven.
TEST_F(AirportSweep, AFlightsFirstFrameSweepsTheWholeList)
{
    airports(25);
    frame();
    mnw.first_miss_cycle = 1;
    frame();
    EXPECT_EQ(in_view(), std::string(25, '1'));
    EXPECT_EQ(msc.loc_apt_wrl, 24);
    // Local and world indices agree here because airport() adds to both lists in step.
    EXPECT_EQ(msc.loc_apt_lcl, 24);
}

// The three entries of types 17, 16 and 20 lie exactly at the aircraft and would win at distance 0
// if their type counted. KTIE and KSAM are both 0.1 degree away, so index 3 wins only if a later
// airport must be strictly nearer to replace an earlier one.
TEST_F(AirportSweep, NearestSkipsSeaplaneBasesAndHeliportsAndKeepsTheEarlierOnATie)
{
    flt[0].dob_lat = 34.0, flt[0].dob_lon = -117.0;
    struct A {
        int type;
        const char* id;
        float dlat;
    } const apts[] = {{17, "HELI", 0.0f}, {16, "SEAP", 0.0f}, {20, "ROOF", 0.0f}, {1, "KTIE", 0.1f}, {1, "KSAM", 0.1f}, {1, "KFAR", 0.2f}};
    for (const A& a : apts) {
        // airport() also sets the reference position that strip() copies into the runway, so the
        // strip has to be added before the next airport is made.
        const int w = airport(a.type, a.id, 34.0f + a.dlat, -117.0f);
        strip(w, "36 ", 162, {162, 162}, 0.0f, 0.0f);
    }
    // A marker behind the four characters of the id. It replaces the terminator, which is why the
    // id is compared below by its first four characters instead of as a C string.
    msc.apt_id_str[4] = 'Z';
    mnw.first_miss_cycle = 1;
    frame();
    EXPECT_EQ(msc.loc_apt_wrl, 3);
    EXPECT_EQ(msc.loc_apt_lcl, 3);
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KTIE");
    EXPECT_EQ(msc.apt_id_str[4], 'Z') << "the fifth byte is left alone";
    EXPECT_EQ(msc.ai_apt_wrl_use, 3);
    EXPECT_EQ(msc.ai_rwy_wrl_use, 0);
}

TEST_F(AirportSweep, TrafficLandsOnRunwayZeroIntoTheWind)
{
    const int a = airport(1, "KDIR", 0.0f, 0.0f);
    strip(a, "36 ", 162, {162, 162}, 0.0f, 0.0f);
    flt[0].dob_lat = flt[0].dob_lon = 0.0;
    struct Case {
        float wind, psi;
        int dir;
    } const cases[] = {{0.0f, 80.0f, 1}, {0.0f, 90.0f, -1}, {0.0f, 270.5f, 1}, {350.0f, 270.0f, 1}, {10.0f, 350.0f, 1}, {10.0f, 190.0f, -1}, {200.0f, 20.0f, -1}};
    for (const Case& c : cases) {
        atm.set_wind_dir_mag[0] = c.wind;
        rwy(a, 0).psi_true = c.psi;
        // With a single airport each frame completes a sweep, so every case gets its direction
        // published without a reset. The magnetic variation is 0 in the fixture, so the wind needs
        // no correction here.
        frame();
        EXPECT_EQ(msc.ai_directn_use, c.dir) << "wind " << c.wind << " runway " << c.psi;
    }
}

TEST_F(AirportSweep, WithoutLocalAirportsOnlyAValidNearestIsRepublished)
{
    // The three airports stay in the world list. Setting apt_lcl_max to -1 afterwards empties only
    // the local one, so a world index of 0 to 2 is still valid.
    airports(3);
    apt_lcl_max = -1;
    frame();
    EXPECT_EQ(msc.loc_apt_wrl, -1);
    EXPECT_EQ(std::string(msc.apt_id_str), "----") << "none found: msc untouched";
    // 3 is the first index past the three airports, 99 lies far past the end and -5 below the
    // start. Each must be left as it was, with no id copied from outside the list.
    for (int bad : {3, 99, -5}) {
        apt_sweep_reset();
        msc.loc_apt_wrl = msc.loc_apt_lcl = bad;
        frame();
        EXPECT_EQ(msc.loc_apt_wrl, bad) << "an index outside the airports counts as none";
        EXPECT_EQ(std::string(msc.apt_id_str), "----");
    }
    apt_sweep_reset();
    // World index 2 exists, so its id is published. Local index 7 matches no local airport and
    // must still come through unchanged, as there is no local list to look it up in.
    msc.loc_apt_wrl = 2, msc.loc_apt_lcl = 7;
    std::strncpy(vec_apt[2].apt_id, "KTWO", 5);
    frame();
    EXPECT_EQ(msc.loc_apt_wrl, 2);
    EXPECT_EQ(msc.loc_apt_lcl, 7);
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KTWO");
}

// All three airports lie at the origin, in the middle of the view box, so position cannot keep
// them out. What does is the runway number "xxx", a geometry index past the end of the list, and a
// geometry without cross-sections.
TEST_F(AirportSweep, TaxiwaysAndStripsWithoutGeometryNeverBringAnAirportInView)
{
    const int taxi = airport(1, "TAXI");
    strip(taxi, "xxx", 162, {162, 162, 162}, 0.0f, 0.0f);
    const int lost = airport(1, "LOST");
    strip(lost, "09 ", 162, {162, 162}, 0.0f, 0.0f);
    rwy(lost, 0).geo_ind = 99;
    const int empty = airport(1, "EMPT");
    strip(empty, "09 ", 162, {162, 162}, 0.0f, 0.0f);
    vec_rwy_geo[std::size_t(rwy(empty, 0).geo_ind)].vec_rwy_pol.clear();
    mnw.first_miss_cycle = 1;
    frame();
    EXPECT_EQ(in_view(), "000");
}

// ===========================================================================
// The pass: what is drawn for whom
// ===========================================================================

// Polygons and points of a capture from above.
struct Drawn {
    // Whatever is not a POINT counts as a polygon. A quad can come back as one polygon or two
    // triangles, so tests compare counts between captures or use bounds, not exact numbers of
    // faces.
    int polys = 0, points = 0;
    // Turns false at the first vertex whose window position or texture coordinate is infinite or
    // not a number, and stays false for the rest of the capture.
    bool finite = true;
};
Drawn drawn_of(const std::vector<fb_prim>& prims)
{
    Drawn d;
    for (const fb_prim& p : prims) {
        (p.kind == fb_prim::POINT ? d.points : d.polys)++;
        for (const fb_vertex& v : p.v)
            d.finite = d.finite && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.s) && std::isfinite(v.t);
    }
    return d;
}

class AirportPass : public AirportFixture {
protected:
    // The base set-up has to run first, since it creates the context and fills have_gl_. A skip
    // leaves this function at once and the test body is not run, but TearDown still puts the
    // records back.
    void SetUp() override
    {
        AirportFixture::SetUp();
        if (!have_gl_) GTEST_SKIP() << "no OpenGL context";
        // a 3 km runway along x at z = 0, with lights, boards and the
        // aircraft's position on it
        apt_ = airport(1, "KPAS", 34.0f, -117.0f);
        // Thirty-one cross-sections make thirty 100 m steps, from x = -1500 to 1500. At heading 90
        // side 0 of each falls at z = -20, the north edge, and side 1 at z = 20.
        strip(apt_, "09L", 162, std::vector<int>(31, 156), -1500.0f, 0.0f, 90.0f);
        rwy(apt_, 0).dis_left = 1;
        vec_rwy_geo[0].vec_apt_lit.push_back({87, {0.0f, 0.0f, 0.0f}});  // no glow patch
        // The aircraft shares the runway's latitude and longitude, which makes this airport the
        // nearest. Its dob_x and dob_z stay at 99999, so by position it is not over the strip.
        flt[0].dob_lat = 34.0, flt[0].dob_lon = -117.0;
        ren.lite_rat_on = 1.0f;
        top_view(4000.0f);
    }
    // An orthographic view straight down: the quarter turn about x sends -z, north, to the top of
    // the window and height towards the viewer. With half = 4000 the 1000 pixels span 8000 m, or 8
    // m a pixel, and the deep range keeps raised objects from being clipped.
    static void top_view(float half)
    {
        glViewport(0, 0, 1000, 1000);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-half, half, -half, half, -10.0f * half, 10.0f * half);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    }
    static Drawn pass()
    {
        return drawn_of(fb_capture([] { plot_airports(); }));
    }
    int apt_ = 0;
};

TEST_F(AirportPass, TheNearestOutsideTheViewGetsSurfacesAndBoardsButNoLights)
{
    // Stays set for the later passes too, so each one finishes its sweep and the nearest airport
    // is up to date when drawing starts.
    mnw.first_miss_cycle = 1;
    const Drawn seen = pass();
    EXPECT_GT(seen.polys, 0);
    EXPECT_GT(seen.points, 0) << "lights while in view";
    // the view turns away; the runway stays the nearest airport
    view_box(10000.0f, 10000.0f, 30000.0f, 30000.0f);
    const Drawn away = pass();
    EXPECT_FALSE(apt_in_view(0));
    // Equal counts mean that leaving the view costs the nearest airport nothing but its lights.
    EXPECT_EQ(away.polys, seen.polys) << "surface and boards";
    EXPECT_EQ(away.points, 0);
    // and an airport out of view that is not the nearest: nothing
    flt[0].dob_lat = flt[0].dob_lon = 10.0;
    // Placed exactly at the aircraft's new position, so it takes over as nearest. It also lies
    // outside the turned view box, so it is drawn only for being the nearest.
    const int far = airport(1, "KFAR", 10.0f, 10.0f);
    strip(far, "36 ", 162, {162, 162}, 0.0f, 0.0f);
    mnw.first_miss_cycle = 1;
    const Drawn none = pass();
    EXPECT_EQ(msc.loc_apt_wrl, far);
    EXPECT_GT(none.polys, 0);
    // One quad between two cross-sections comes back as at most two triangles. Anything above that
    // would mean the 3 km runway, now neither nearest nor in view, was still being drawn.
    EXPECT_LE(none.polys, 2) << "only KFAR's one piece of runway";
}

// Wind of 100 m/s over a 0.5 s frame moves the snow 50 m, one texture repeat, so s drops by 1 for
// each drawn frame. A refused frame lies between the two readings, and had it moved the snow the
// difference would be -2.
TEST_F(AirportPass, ARefusedPhaseFourDrawsNothingAndFreezesTheSnowButSweeps)
{
    // Without boards the snow is the last polygon drawn, which snow_s relies on.
    rwy(apt_, 0).dis_left = 0;
    con.sl_T_cel = -5.0f, atm.rain_set = 0.5f;
    atm.wind_X_msc = 100.0f, mnw.prd_FM = 0.5f;  // 50 m a frame: one snow repeat
    auto snow_s = [] {
        // the snow strip is drawn last, over the runway; its first vertex
        float s = NAN;
        // Every polygon overwrites s, so the value left is that of the last one. If nothing is
        // drawn s stays NAN, and the comparison at the end of the test fails.
        for (const fb_prim& p : fb_capture([] { plot_airports(); }))
            if (p.kind == fb_prim::POLYGON) s = p.v[0].s;
        return s;
    };
    const float s1 = snow_s();
    // Drops the calls noted during the first drawing, so that the list compared below belongs to
    // the refused frame alone.
    cover_calls.calls.clear();
    cover_calls.refused_phase = 4;
    EXPECT_TRUE(fb_capture([] { plot_airports(); }).empty());
    // Phase 5 is still asked for after phase 4 was refused, and nothing else is recorded.
    EXPECT_EQ(cover_calls.calls, (calls_t{"phase 4", "phase 5"}));
    EXPECT_TRUE(apt_in_view(0));
    EXPECT_EQ(msc.loc_apt_wrl, apt_);
    cover_calls.refused_phase = -1;
    const float s2 = snow_s();
    EXPECT_NEAR(s2 - s1, -1.0f, 1e-3f) << "one frame's drift, not two";
}

// ===========================================================================
// Surfaces
// ===========================================================================

using RunwaySurface = AirportPass;

// Nine cross-sections with four texture changes give 9 + 4 = 13 pairs: where the texture changes,
// one pair closes the old texture and a second opens the new one. The far-end markings are turned
// round, with s swapped to 0, 1 and t counting down from 8 to 7. The marks' coordinate climbs to
// 1, wavers between 0.5 and 1, then falls to 0 at section 7 and -0.5 at section 8.
TEST_F(RunwaySurface, TheSkidMarksOfTheSecondWorkedExample)
{
    const int a = airport(1, "KWEX");
    strip(a, "06 ", 162, {58, 60, 156, 156, 156, 156, 156, 60, 58}, 0.0f, 0.0f);
    // A reference into the geometry list, good only until another strip is added, because growing
    // vec_rwy_geo can move its elements.
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo.back().vec_rwy_pol;
    rwy_walk w;
    rwy_walk_start(w, pol, false, true);
    EXPECT_FLOAT_EQ(w.skid_dt, 0.5f);
    // The fade starts early enough to finish before the end: last section 8, less the 2 steps of
    // 0.5 it takes to fall from 1 to 0, less 2 more, gives 4.
    EXPECT_FLOAT_EQ(w.skid_fade, 4.0f);
    struct P {
        int k, tex;
        float s1, s0, t;
        bool skid;
        float skid_t;
    } const want[] = {
        {0, 58, 1, 0, 1, false, 0},
        {1, 58, 1, 0, 2, false, 0},
        {1, 60, 1, 0, 2, true, 0},
        {2, 60, 1, 0, 3, true, 0.5f},
        {2, 156, 1, 0, 3, true, 0.5f},
        {3, 156, 1, 0, 4, true, 1},
        {4, 156, 1, 0, 5, true, 0.5f},
        {5, 156, 1, 0, 6, true, 1},
        {6, 156, 1, 0, 7, true, 0.5f},
        {7, 156, 1, 0, 8, true, 0},
        {7, 60, 0, 1, 8, true, 0},
        {8, 60, 0, 1, 7, true, -0.5f},
        {8, 58, 0, 1, 7, false, 0},
    };
    std::vector<P> got;
    // The walk carries t, the current texture and the marks' coordinate from one step to the next,
    // so the cross-sections must be taken in order from 0 after rwy_walk_start.
    for (int k = 0; k < int(pol.size()); k++) {
        rwy_pair out[2];
        const int n = rwy_walk_step(w, pol, k, out);
        // skid_t is read only for pairs that carry marks. The others are stored as 0, as in the
        // table, so the comparison does not depend on a value the walk may leave unset.
        for (int i = 0; i < n; i++)
            got.push_back({k, out[i].tex, out[i].s1, out[i].s0, out[i].t, out[i].skid, out[i].skid ? out[i].skid_t : 0.0f});
        if (k == 5) {
            EXPECT_FLOAT_EQ(w.skid_dt, -0.5f) << "the fade begins past cross-section 4";
        }
    }
    // Must hold before the loop, which indexes the table by the number of pairs produced.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); i++) {
        SCOPED_TRACE(testing::Message() << "pair " << i << " of cross-section " << want[i].k);
        EXPECT_EQ(got[i].k, want[i].k);
        EXPECT_EQ(got[i].tex, want[i].tex);
        EXPECT_FLOAT_EQ(got[i].s1, want[i].s1);
        EXPECT_FLOAT_EQ(got[i].s0, want[i].s0);
        EXPECT_FLOAT_EQ(got[i].t, want[i].t);
        EXPECT_EQ(got[i].skid, want[i].skid);
        EXPECT_FLOAT_EQ(got[i].skid_t, want[i].skid_t);
    }
}

// 161 sections make 160 steps. At 0.025 a step the fade needs 40 sections, so it begins at 160 -
// 40 - 2 = 118. With the last two sections turned into pads the last one that counts is 158, and
// the fade moves to 116.
TEST_F(RunwaySurface, LongStripsTakeTheLeastStepAndOneTextureIsNeverTurned)
{
    const int a = airport(1, "KLNG");
    strip(a, "06 ", 162, std::vector<int>(161, 156), 0.0f, 0.0f, 0.0f, 10.0f);
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo.back().vec_rwy_pol;
    rwy_walk w;
    rwy_walk_start(w, pol, false, true);
    EXPECT_FLOAT_EQ(w.skid_dt, 0.025f);
    EXPECT_FLOAT_EQ(w.skid_fade, 160.0f - 40.0f - 2.0f);
    for (int k = 0; k < int(pol.size()); k++) {
        rwy_pair out[2];
        // With one texture all along there is never a second pair, so s keeps its first
        // orientation and t simply counts k + 1.
        ASSERT_EQ(rwy_walk_step(w, pol, k, out), 1);
        EXPECT_FLOAT_EQ(out[0].t, float(k + 1));
        EXPECT_EQ(out[0].s1, 1.0f);
        EXPECT_FALSE(out[0].skid) << "no skid band begins without a texture change";
    }
    // pads at the far end bring the fade forward
    std::vector<vec_rwy_pol_struct> padded = pol;
    // Works on a copy, so the strip itself keeps its single texture. rwy_walk_start is called
    // again on the used walk and has to reset it fully.
    padded[159].tex = padded[160].tex = 50;
    rwy_walk_start(w, padded, false, true);
    EXPECT_FLOAT_EQ(w.skid_fade, 116.0f);
}

// Unit 0 carries the surface, and the layers above it are handed out in order of need as units run
// short: with two units the light pool (224) displaces the marks (176), and the shadows (7) go
// first. In every row the enabled count is one more than the number of bound layers.
TEST_F(RunwaySurface, LayersByUnitsLightPoolAndShadowsAndThePlainDrawing)
{
    const int a = airport(1, "KLAY");
    strip(a, "06 ", 162, {60, 156, 156, 60}, 0.0f, 0.0f);
    // Added to the same airport, 200 m to the east, so its runway index selects the grass rows
    // below.
    const int grass = strip(a, "18 ", 164, {164, 164}, 200.0f, 0.0f);
    struct Case {
        const char* name;
        int rw, real, units, lite, shadow;
        int enabled;
        std::vector<int> bound;  // units 1 ...
        bool blend;
    } const cases[] = {
        {"four units, everything", 0, 1, 4, 1, 7, 4, {176, 224, 7}, false},
        {"three units: no shadows", 0, 1, 3, 1, 7, 3, {176, 224}, false},
        {"two units: the pool before the marks", 0, 1, 2, 1, 7, 2, {224}, false},
        {"two units, no pool: the marks", 0, 1, 2, 0, 7, 2, {176}, false},
        {"grass: blended, no marks", grass, 1, 4, 0, 7, 2, {7}, true},
        {"the plain drawing", 0, 0, 4, 1, 7, 1, {}, false},
        {"the plain drawing of grass", grass, 0, 4, 1, 7, 1, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.num_tex_units = c.units;
        ren.plot_lan_litemap = c.lite;
        ren.shadow_final_tex = c.shadow;
        const Drawn d = drawn_of(fb_capture([&] { plot_runway_static(a, c.rw, rwy(a, c.rw).geo_ind, c.real); }));
        EXPECT_GT(d.polys, 0);
        // num_texes, the bindings and the blend flag are read from the state the drawing leaves
        // behind, so nothing may be drawn between the capture and these checks.
        EXPECT_EQ(num_texes, c.enabled);
        for (std::size_t u = 0; u < c.bound.size(); u++) {
            glActiveTextureARB(GLenum(GL_TEXTURE1_ARB + u));
            GLint name = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
            EXPECT_EQ(name, c.bound[u]) << "unit " << u + 1;
        }
        // Back to unit 0, the unit that later texture calls expect to be active.
        glActiveTextureARB(GL_TEXTURE0_ARB);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), c.blend);
    }
}

// The runway is 40 m wide, so its edges are at -20 and 20. A shoulder of a quarter width adds 10 m
// on each side when real is 1, giving -30 and 30, while the plain drawing keeps the bare width.
TEST_F(RunwaySurface, ShouldersAQuarterWidthOutsideInTheSceneOnly)
{
    const int a = airport(1, "KSHO");
    strip(a, "36 ", 162, {60, 156, 60}, 0.0f, 0.0f);
    rwy(a, 0).shoulder = 1;
    for (int real : {1, 0}) {
        float lo = 1e9f, hi = -1e9f;
        for (const fb_prim& p : fb_capture([&] { plot_runway_static(a, 0, rwy(a, 0).geo_ind, real); }))
            for (const fb_vertex& v : p.v) {
                // Undoes the top view: 8 m a pixel with the window's centre at 0. Pixel 503.75
                // gives 4030 - 4000 = 30 m east.
                const float east = v.x / 1000.0f * 8000.0f - 4000.0f;
                lo = std::min(lo, east), hi = std::max(hi, east);
            }
        EXPECT_NEAR(lo, real ? -30.0f : -20.0f, 0.1f) << real;
        EXPECT_NEAR(hi, real ? 30.0f : 20.0f, 0.1f) << real;
    }
}

// ===========================================================================
// Quad containment and the snow mapping
// ===========================================================================

TEST(QuadContainment, EdgesMarginsWindingAndTheDiagonalRule)
{
    // a 100 m square, clockwise on a north-up map (x east, z south)
    const float nw[3] = {0, 0, -100}, ne[3] = {100, 0, -100}, se[3] = {100, 0, 0}, sw[3] = {0, 0, 0};
    // a diamond whose edges run at exactly 45 degrees
    const float n[3] = {0, 0, -50}, e[3] = {50, 0, 0}, s[3] = {0, 0, 50}, w[3] = {-50, 0, 0};
    // d moves every edge outwards by that many metres, or inwards when negative: with 5 the east
    // edge at 100 becomes 105, so 104 is in and 106 out, and with -5 it becomes 95, so 97 is out.
    // With d = 0 a point on an edge or corner is outside. Corners given anticlockwise, or two that
    // coincide, contain nothing.
    struct Case {
        const char* what;
        const float *p1, *p2, *p3, *p4;
        float x, z, d;
        int in;
    } const cases[] = {
        {"inside", nw, ne, se, sw, 50, -50, 0, 1},
        {"on an edge", nw, ne, se, sw, 100, -50, 0, 0},
        {"on a corner", nw, ne, se, sw, 0, 0, 0, 0},
        {"outside within the margin", nw, ne, se, sw, 104, -50, 5, 1},
        {"outside past the margin", nw, ne, se, sw, 106, -50, 5, 0},
        {"a negative margin shrinks", nw, ne, se, sw, 97, -50, -5, 0},
        {"deep inside a shrunk quad", nw, ne, se, sw, 50, -50, -5, 1},
        {"anticlockwise: the centre", sw, se, ne, nw, 50, -50, 0, 0},
        {"anticlockwise: beside it", sw, se, ne, nw, 150, -50, 0, 0},
        {"two corners coincide", nw, nw, se, sw, 50, -50, 0, 0},
        {"diamond centre", n, e, s, w, 0, 0, 0, 1},
        // n -> e runs south-east at 45 degrees: tested along z, so a margin
        // of 2 lets in a point 1.5 m north of the edge measured along z
        {"45 degrees, z rule, within", n, e, s, w, 25, -26.5f, 2, 1},
        {"45 degrees, z rule, past", n, e, s, w, 25, -27.5f, 2, 0},
    };
    // At x = 25 the diamond's edge is at z = -25. The point at -27.5 is 2.5 m off along z but only
    // about 1.77 m measured square to the edge, so a perpendicular test with margin 2 would
    // wrongly let it in.
    for (const Case& c : cases)
        EXPECT_EQ(inside_cw_reg_vecs(c.p1, c.p2, c.p3, c.p4, c.x, c.z, c.d), c.in) << c.what;
}

// Outside reference: shapely's contains on random clockwise convex quads
// with points at least 1 mm off the edges.
TEST(QuadContainment, AgreesWithShapelyOnRandomConvexQuads)
{
    // The fixed seed gives the same quads on every run, so a disagreement can be reproduced from
    // the query printed with it.
    std::mt19937 rng(103);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    struct Q {
        float c[4][3];
        float x, z;
    };
    std::vector<Q> qs;
    std::vector<std::string> queries;
    // Rejected draws are simply repeated, so the loop ends with exactly 400 quads, and qs and
    // queries stay matched index for index.
    while (qs.size() < 400) {
        // four angles round a centre, increasing clockwise on a north-up map
        // (x east, z south: increasing atan2(z, x))
        Q q{};
        float ang[4];
        for (float& a : ang) a = u(rng) * 6.2831853f;
        // Corners on one circle, taken in order of angle, always form a convex quad. Sorting also
        // fixes the clockwise winding the function needs, so none of these quads is empty merely
        // because of its corner order.
        std::sort(ang, ang + 4);
        const float cx = u(rng) * 2000.0f - 1000.0f, cz = u(rng) * 2000.0f - 1000.0f, r = 50.0f + u(rng) * 500.0f;
        for (int k = 0; k < 4; k++) q.c[k][0] = cx + r * std::cos(ang[k]), q.c[k][2] = cz + r * std::sin(ang[k]);
        // The point may fall up to 1.2 radii from the centre on each axis, beyond the circle, so
        // both answers turn up often.
        q.x = cx + (u(rng) * 2.4f - 1.2f) * r, q.z = cz + (u(rng) * 2.4f - 1.2f) * r;
        // keep the point 1 mm or more off every edge line
        bool near_edge = false;
        for (int k = 0; k < 4; k++) {
            const float* a = q.c[k];
            const float* b = q.c[(k + 1) % 4];
            // The cross product divided by the edge's length is the distance to the whole line
            // through the edge. Edges under 1 m are rejected first, since their direction is too
            // uncertain to divide by.
            const double ex = b[0] - a[0], ez = b[2] - a[2], len = std::hypot(ex, ez);
            if (len < 1.0) near_edge = true;
            else if (std::fabs(((q.x - a[0]) * ez - (q.z - a[2]) * ex) / len) < 1e-3) near_edge = true;
        }
        if (near_edge) continue;
        std::ostringstream f;
        // Nine significant digits restore a float exactly, so the reference judges the same
        // coordinates as the function under test.
        f.precision(9);
        for (int k = 0; k < 4; k++) f << q.c[k][0] << " " << q.c[k][2] << " ";
        f << q.x << " " << q.z;
        queries.push_back(f.str());
        qs.push_back(q);
    }
    const std::vector<std::vector<double>> rows =
        outside_rows(python_reference("tests/scenery_objects/objects_quad_reference.py", queries));
    // Stops here if the reference gave no answers or too few, before the rows are indexed
    // alongside the quads.
    ASSERT_EQ(rows.size(), qs.size()) << "python3-shapely answers every quad";
    int inside = 0;
    for (std::size_t i = 0; i < qs.size(); i++) {
        ASSERT_EQ(rows[i].size(), 1u);
        const Q& q = qs[i];
        const int want = int(rows[i][0]);
        inside += want;
        EXPECT_EQ(inside_cw_reg_vecs(q.c[0], q.c[1], q.c[2], q.c[3], q.x, q.z, 0.0f), want) << queries[i];
    }
    // Between 41 and 359 of the 400 points must be inside, so a function that always gave the same
    // answer could not pass by agreeing with a lopsided sample.
    EXPECT_GT(inside, 40);
    EXPECT_LT(inside, 360);
}

using SnowMapping = AirportPass;

// p2 lies 50 m from p1 along the true heading, with north as -z: for 30 degrees it moves 25 m east
// and 43.3 m north, from (120, -40) to (145, -83.3). Only t may grow, by one repeat. A change in s
// would mean the pattern is turned away from the wind.
TEST_F(SnowMapping, FiftyMetresTowardsTheWindsDirectionIsOneRepeatAlong)
{
    for (float wind : {0.0f, 30.0f, 135.0f, 250.0f}) {
        SCOPED_TRACE(wind);
        atm.set_wind_dir_mag[0] = wind + 7.0f;
        env.mag_var = 7.0f;  // the wind turned to true
        cover_calls.refused_phase = -1;
        // Runs the pass under the new wind before the mapping is sampled, since snow_vert itself
        // is given only a point and no wind.
        plot_airports();
        const float psi = wind * 0.0174532925f;
        const float p1[3] = {120.0f, 0.0f, -40.0f};
        const float p2[3] = {p1[0] + 50.0f * std::sin(psi), 0.0f, p1[2] - 50.0f * std::cos(psi)};
        const std::vector<fb_prim> pts = fb_capture([&] {
            OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
            glBegin(GL_POINTS);
            snow_vert(p1, 0);
            snow_vert(p2, 0);
            glEnd();
        });
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_NEAR(pts[1].v[0].t - pts[0].v[0].t, 1.0f, 1e-3f);
        EXPECT_NEAR(pts[1].v[0].s - pts[0].v[0].s, 0.0f, 1e-3f);
    }
}

// ===========================================================================
// Runway extras
// ===========================================================================

using RunwayExtras = AirportPass;

// Being over a strip sets the surface records whatever the aircraft is doing. Catching the wire
// also needs a real runway, a non-zero planet, the hook, ground contact, more than 10 m/s and a
// small beta, and each row after the first breaks one condition or checks an exception.
TEST_F(RunwayExtras, TheAircraftOverAStripGetsItsSurfaceAndOnARunwayTheWire)
{
    // Runs north from z = 500 to z = 300, well clear of the runway at z = 0, so the point (10,
    // 450) can only be over this strip.
    const int taxi = strip(apt_, "xxx", 165, {165, 165, 165}, 0.0f, 500.0f);
    rwy(apt_, taxi).roughness = 0.75f;
    rwy(apt_, 0).dis_left = 0;
    struct Case {
        const char* what;
        int rw;
        float x, z;
        int planet, hook, ground, wired;
        float beta, speed;
        int getting_terrain;
        bool over;
        int wired_after;
    } const cases[] = {
        {"rolling hooked on the runway", 0, 100, 0, 1, 1, 1, 0, 10, 30, 0, true, 1},
        {"on a taxiway: no wire", taxi, 10, 450, 1, 1, 1, 0, 10, 30, 0, true, 0},
        {"at 10 m/s exactly", 0, 100, 0, 1, 1, 1, 0, 10, 10, 0, true, 0},
        {"already wired", 0, 100, 0, 1, 1, 1, 1, 10, 30, 0, true, 1},
        {"on the first planet", 0, 100, 0, 0, 1, 1, 0, 10, 30, 0, true, 0},
        {"hook up", 0, 100, 0, 1, 0, 1, 0, 10, 30, 0, true, 0},
        {"in the air", 0, 100, 0, 1, 1, 0, 0, 10, 30, 0, true, 0},
        {"rolling backwards", 0, 100, 0, 1, 1, 1, 0, 90, 30, 0, true, 0},
        {"terrain from a peer", 0, 100, 0, 1, 1, 1, 0, 10, 30, 1, true, 1},
        {"beside the runway", 0, 100, 25, 1, 1, 1, 0, 10, 30, 0, false, 0},
    };
    vec_apt[std::size_t(apt_)].h = 300.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The aircraft sits 2 m above the airport's height of 300, so obj_y_top has to be the
        // strip's level and not the aircraft's.
        flt[0].dob_x = c.x, flt[0].dob_y = 302.0, flt[0].dob_z = c.z;
        env.planet = c.planet;
        stg.arrest_gear = c.hook;
        flt[0].onground_any = c.ground;
        stg.wired = c.wired;
        stg.trap_accel = 0.0f;
        flt[0].beta = c.beta;
        flt[0].V_msc = c.speed;
        net.getting_terrain = c.getting_terrain;
        // Values no strip here would write, set afresh for each row, so an untouched record can be
        // told from a written one. Surface 49 and index -999 are what must remain when the
        // aircraft is beside the strip.
        env.over_obs = 0, env.obj_y_top = -1.0f, env.surf_tex = 49, env.roughness = 0.0f, env.rwy_wrl_over = -999;
        int pln = 0;
        fb_capture([&] { plot_runway_dynamic(apt_, c.rw, rwy(apt_, c.rw).geo_ind, &pln); });
        EXPECT_EQ(env.over_obs, c.over ? 1 : 0);
        EXPECT_EQ(env.rwy_wrl_over, c.over ? c.rw : -999);
        EXPECT_EQ(env.roughness, c.over ? rwy(apt_, c.rw).roughness : 0.0f);
        // While terrain comes from a peer the surface type is left alone, although roughness,
        // height and runway index are still taken from the strip.
        EXPECT_EQ(env.surf_tex, c.over && !c.getting_terrain ? rwy(apt_, c.rw).surf_tex : 49);
        if (c.over) {
            EXPECT_NEAR(env.obj_y_top, 300.0f, 0.05f);
        }
        EXPECT_EQ(stg.wired, c.wired_after);
        // The 5.0 is written only when the wire is caught in this call. An aircraft that was
        // already wired stays wired with trap_accel at 0.
        EXPECT_EQ(stg.trap_accel, c.wired_after && !c.wired ? 5.0f : 0.0f);
    }
}

// Snow needs a temperature strictly below 0, some rain and one of the surfaces 162, 163, 168 or
// 169. The type comes from the runway record's surf_tex: the cross-sections keep texture 156 in
// every row.
TEST_F(RunwayExtras, SnowBelowFreezingInRainOnPavedSurfacesAndHelipads)
{
    // Boards are polygons too, so they are switched off to let any polygon at all stand for snow.
    rwy(apt_, 0).dis_left = 0;
    struct Case {
        float temp, rain;
        int surf;
        bool snow;
    } const cases[] = {
        {-5, 0.5f, 162, true},
        {0, 0.5f, 162, false},
        {-5, 0, 162, false},
        {-5, 0.5f, 163, true},
        {-5, 0.5f, 168, true},
        {-5, 0.5f, 169, true},
        {-5, 0.5f, 164, false},
        {-5, 0.5f, 165, false},
        {-5, 0.5f, 166, false},
        {-5, 0.5f, 167, false},
        {-5, 0.5f, 170, false},
        {-5, 0.5f, 171, false},
    };
    for (const Case& c : cases) {
        con.sl_T_cel = c.temp, atm.rain_set = c.rain;
        rwy(apt_, 0).surf_tex = c.surf;
        int pln = 0;
        const Drawn d = drawn_of(fb_capture([&] { plot_runway_dynamic(apt_, 0, 0, &pln); }));
        EXPECT_EQ(d.polys > 0, c.snow) << c.temp << " C, rain " << c.rain << ", surface " << c.surf;
    }
}

// The snow is lit as the pavement it lies on, from above, whatever normal
// the drawing before it left behind.
TEST_F(RunwayExtras, SnowIsLitFromAboveWhateverWasDrawnBefore)
{
    rwy(apt_, 0).dis_left = 0;
    con.sl_T_cel = -5.0f, atm.rain_set = 0.5f;
    // Saves the light and the ambient model changed below, so that later tests find the lighting
    // as it was. The current normal is not part of this group.
    glPushAttrib(GL_LIGHTING_BIT);
    const GLfloat sun[4] = {0.0f, 1.0f, 0.0f, 0.0f}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f},
                  black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // GL turns a light's direction by the matrix in force at the call, so this must come while the
    // top view from SetUp is loaded. The zero fourth component makes it a direction, not a place.
    glLightfv(GL_LIGHT0, GL_POSITION, sun);  // straight down in the world frame
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    // With no ambient light all brightness comes from the normal facing the sun. A leftover normal
    // pointing down or sideways would give black snow, so red above 0.9 means the snow sets its
    // own.
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glEnable(GL_LIGHT0);
    const float left[3][3] = {{0.0f, 1.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}};
    for (const float* n : left) {
        glNormal3fv(n);
        int pln = 0;
        const std::vector<fb_prim> prims = fb_capture([&] { plot_runway_dynamic(apt_, 0, 0, &pln); });
        ASSERT_FALSE(prims.empty());
        ASSERT_FALSE(prims[0].v.empty());
        EXPECT_GT(prims[0].v[0].r, 0.9f) << "left behind: " << n[0] << ", " << n[1] << ", " << n[2];
    }
    glPopAttrib();
}

// The boards of a capture, in world metres: each board's box centre, its
// lowest point, and the glyphs of its faces in drawing order (a face that
// comes back as two triangles counted once).
struct Board {
    float x = 0, z = 0, y = 0;
    // Starts inside out, so the first vertex replaces both ends of the range on each axis.
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    std::vector<int> glyphs;
    int plain = 0;
};

class RunwayBoards : public AirportPass {
protected:
    // Seen from an oblique camera, so that no face lies edge-on; the
    // window's coordinates turned back into the world's.
    static std::vector<Board> boards(int apt, int rw)
    {
        const float yaw = 30.0f, pitch = 20.0f;
        OGL_poly_offset(0);
        std::vector<fbw_prim> prims = fbw_capture(2000.0f, [&] {
            // GL applies the call nearest the vertices first, so points are yawed and then
            // pitched. The reversal below has to take off the pitch before the yaw.
            glRotatef(pitch, 1.0f, 0.0f, 0.0f);
            glRotatef(yaw, 0.0f, 1.0f, 0.0f);
            int pln = 0;
            plot_runway_dynamic(apt, rw, rwy(apt, rw).geo_ind, &pln);
        });
        const float cy = std::cos(yaw * 0.0174532925f), sy = std::sin(yaw * 0.0174532925f);
        const float cp = std::cos(pitch * 0.0174532925f), sp = std::sin(pitch * 0.0174532925f);
        std::vector<Board> out;
        int last_glyph = -1;
        for (const fbw_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON) continue;
            std::vector<std::array<float, 3>> w;
            float c[3] = {0, 0, 0}, smin = 9, smax = -9, tmin = 9;
            for (const fbw_vertex& v : p.v) {
                // undo the pitch about x, then the yaw about y
                const float x1 = v.xyz[0], y1 = v.xyz[1] * cp + v.xyz[2] * sp, z1 = -v.xyz[1] * sp + v.xyz[2] * cp;
                w.push_back({x1 * cy - z1 * sy, y1, x1 * sy + z1 * cy});
                for (int k = 0; k < 3; k++) c[k] += w.back()[std::size_t(k)] / float(p.v.size());
                smin = std::min(smin, v.s), smax = std::max(smax, v.s), tmin = std::min(tmin, v.t);
            }
            Board* b = nullptr;
            // Faces are gathered by place: one whose centre is within 3 m of a board's, seen from
            // above, belongs to it. Boards lie far further apart than that, so two are not merged.
            for (Board& o : out)
                if (std::hypot(o.x - c[0], o.z - c[2]) < 3.0f) b = &o;
            if (!b) {
                out.push_back(Board{});
                b = &out.back();
                last_glyph = -1;
            }
            for (const std::array<float, 3>& v : w)
                for (int k = 0; k < 3; k++)
                    b->lo[k] = std::min(b->lo[k], v[std::size_t(k)]), b->hi[k] = std::max(b->hi[k], v[std::size_t(k)]);
            b->x = 0.5f * (b->lo[0] + b->hi[0]), b->z = 0.5f * (b->lo[2] + b->hi[2]), b->y = b->lo[1];
            // A glyph is only 0.0625 wide in s, so a face spanning more than 0.1 is not a
            // character but one of the board's plain sides.
            if (smax - smin > 0.1f) {
                b->plain++;
                last_glyph = -1;
                continue;
            }
            // Glyphs lie four to a row, starting at s = 0.5, each 0.0625 by 0.125. A face with
            // smin 0.625 and tmin 0.25 is column 2 of row 2, so glyph 2 + 4 * 2 = 10.
            const int g = int(std::lround((smin - 0.5f) / 0.0625f)) + 4 * int(std::lround(tmin / 0.125f));
            // Equal glyphs in a row count once, to join the two triangles of a face. A doubled
            // digit such as 11 would be joined as well, so the runway numbers tested here have
            // none.
            if (g != last_glyph) b->glyphs.push_back(g);
            last_glyph = g;
        }
        return out;
    }
    // Matches the box centre to half a metre on each axis. The result points into bs and is valid
    // only while that vector lives, and it is null when no board stands there.
    static const Board* board_at(const std::vector<Board>& bs, float x, float z)
    {
        for (const Board& b : bs)
            if (std::fabs(b.x - x) < 0.5f && std::fabs(b.z - z) < 0.5f) return &b;
        return nullptr;
    }
};

// On each side stand two number boards and three distance boards counted from each end, 8 in all,
// so 16 for the runway. They stand at z = -23 and 23, 3 m outside the 20 m half width, and 304.8 m
// apart, which is 1000 ft.
TEST_F(RunwayBoards, NumbersAtTheEndsAndDistancesEveryThousandFeet)
{
    // 09L from x -1500 to 1500 at z 0, 40 m wide: side 0 to the north
    // (z -20), boards 3 m out; without pads
    msc.loc_apt_wrl = apt_;
    const std::vector<Board> bs = boards(apt_, 0);
    EXPECT_EQ(bs.size(), 16u);
    for (int side : {-1, 1}) {
        const float z = side * 23.0f;
        const Board* first = board_at(bs, -1500.0f, z);
        ASSERT_NE(first, nullptr) << side;
        std::vector<int> g = first->glyphs;
        // Sorted because the faces are drawn in opposite order on the two sides. Only the set of
        // characters is compared here.
        std::sort(g.begin(), g.end());
        EXPECT_EQ(g, (std::vector<int>{0, 9, 10})) << "09 L near the first end";
        const Board* last = board_at(bs, 1500.0f, z);
        ASSERT_NE(last, nullptr) << side;
        g = last->glyphs;
        std::sort(g.begin(), g.end());
        // The far end shows the reciprocal: 09 + 18 = 27, and L becomes R, glyph 10 becoming 11.
        EXPECT_EQ(g, (std::vector<int>{2, 7, 11})) << "27 R near the second end";
        for (int k = 1; k <= 3; k++) {
            const Board* from_first = board_at(bs, -1500.0f + 304.8f * float(k), z);
            const Board* from_last = board_at(bs, 1500.0f - 304.8f * float(k), z);
            ASSERT_NE(from_first, nullptr) << k;
            ASSERT_NE(from_last, nullptr) << k;
            // Distances 1, 2 and 3 use glyphs 12, 13 and 14, counted from whichever end the board
            // belongs to.
            EXPECT_EQ(from_first->glyphs, (std::vector<int>{11 + k}));
            EXPECT_EQ(from_last->glyphs, (std::vector<int>{11 + k}));
            EXPECT_GT(from_first->plain, 0) << "its ends, back and top";
        }
        EXPECT_NEAR(first->y, 0.0f, 0.3f) << "standing on the ground";
    }
}

TEST_F(RunwayBoards, PadsMoveTheBoardsAndANumberMakesItsReciprocal)
{
    // boards() calls the drawing directly and no sweep runs, so the nearest airport has to be set
    // by hand or no board would be drawn.
    msc.loc_apt_wrl = apt_;
    // 200 ft at the first end, 100 ft at the second
    rwy(apt_, 0).blast = 200.01f;
    // One number holds both pads: the whole part is the first in feet, and the fraction times
    // 10000 the second, so 200.01 means 200 and 0.01 * 10000 = 100. In metres they are 60.96 and
    // 30.48.
    const float b0 = 200.0f * 0.3048f, b1 = 100.0f * 0.3048f;
    // The record's length leaves the pads out, 3000 - 91.44 = 2908.56 m, while the strip's
    // geometry still runs the full 3000 m.
    rwy(apt_, 0).len = 3000.0f - b0 - b1;
    struct Case {
        const char* num;
        std::vector<int> first_end, second_end;
    } const cases[] = {
        {"18 ", {1, 8, 15}, {3, 6, 15}},
        {"36C", {3, 6, 15}, {1, 8, 15}},
        {"09R", {0, 9, 11}, {2, 7, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        std::strncpy(rwy(apt_, 0).num_str, c.num, 4);
        const std::vector<Board> bs = boards(apt_, 0);
        EXPECT_EQ(bs.size(), 16u);
        const Board* first = board_at(bs, -1500.0f + b0, 23.0f);
        const Board* second = board_at(bs, 1500.0f - b1, 23.0f);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Compared unsorted, as on the south side the faces come in reading order. A number with
        // neither L nor R has glyph 15 in its third place.
        EXPECT_EQ(first->glyphs, c.first_end);
        EXPECT_EQ(second->glyphs, c.second_end);
        EXPECT_NE(board_at(bs, -1500.0f + b0 + 304.8f * 3.0f, -23.0f), nullptr);
        EXPECT_NE(board_at(bs, 1500.0f - b1 - 304.8f * 2.0f, -23.0f), nullptr);
    }
}

TEST_F(RunwayBoards, ACrossingRunwayTakesTheBoardsOnItOnly)
{
    msc.loc_apt_wrl = apt_;
    // a north-south runway 100 m wide across the first end's thousand-foot
    // boards, a taxiway across the second end's, and a record without strip
    const float x1 = -1500.0f + 304.8f;
    // Runs from z = 200 to z = -200 and is 100 m wide, so the boards on both sides, at x =
    // -1195.2, stand on it.
    strip(apt_, "36 ", 162, {162, 162, 162, 162, 162}, x1, 200.0f, 0.0f, 100.0f, 100.0f);
    strip(apt_, "xxx", 162, {162, 162, 162}, 1500.0f - 304.8f, 100.0f, 0.0f, 100.0f, 60.0f);
    const int lost = strip(apt_, "18 ", 162, {162, 162}, 0.0f, 100.0f);
    // An index past the geometry list. The crossing check goes through every other runway of the
    // airport and must pass over this one.
    rwy(apt_, lost).geo_ind = 999;
    const std::vector<Board> bs = boards(apt_, 0);
    // 16 less the two on the crossing runway.
    EXPECT_EQ(bs.size(), 14u);
    EXPECT_EQ(board_at(bs, x1, 23.0f), nullptr);
    EXPECT_EQ(board_at(bs, x1, -23.0f), nullptr);
    EXPECT_NE(board_at(bs, 1500.0f - 304.8f, 23.0f), nullptr) << "a taxiway takes none";
}

TEST_F(RunwayBoards, OnlyAtTheNearestAirportAndNotOnNaturalSurfaces)
{
    msc.loc_apt_wrl = -1;
    EXPECT_TRUE(boards(apt_, 0).empty());
    msc.loc_apt_wrl = apt_;
    rwy(apt_, 0).dis_left = 0;
    EXPECT_TRUE(boards(apt_, 0).empty());
    rwy(apt_, 0).dis_left = 1;
    for (int tex : {164, 168, 171}) {
        // Here the texture of the first cross-section decides, not the runway's surf_tex as with
        // snow. 164, 168 and 171 give no boards, and 172, just past them, gives all 16 again.
        vec_rwy_geo[0].vec_rwy_pol[0].tex = tex;
        EXPECT_TRUE(boards(apt_, 0).empty()) << tex;
    }
    vec_rwy_geo[0].vec_rwy_pol[0].tex = 172;
    EXPECT_EQ(boards(apt_, 0).size(), 16u);
}

// Records read from files: what they hold stands no board at a non-number.
TEST_F(RunwayBoards, BadRecordsGiveNoNumberlessVertex)
{
    // The fixture is warm and dry, so no snow is drawn and the polygons counted can only be
    // boards. Unusable lengths, pads or headings must give no board at all, while a number without
    // digits or pads of 1e30 still give boards, with every vertex finite.
    msc.loc_apt_wrl = apt_;
    struct Case {
        const char* what;
        const char* num;
        float len, blast, psi;
        bool boards;
    } const cases[] = {
        {"a number without digits", "ab?", 3000.0f, 0.0f, 90.0f, true},
        {"length 0", "09 ", 0.0f, 0.0f, 90.0f, false},
        {"negative pads", "09 ", 100.0f, -500.0f, 90.0f, false},
        {"absurd pads", "09 ", 3000.0f, 1e30f, 90.0f, true},
        {"pads no number", "09 ", 3000.0f, NAN, 90.0f, false},
        {"endless pads", "09 ", 3000.0f, INFINITY, 90.0f, false},
        {"heading no number", "09 ", 3000.0f, 0.0f, NAN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::strncpy(rwy(apt_, 0).num_str, c.num, 4);
        rwy(apt_, 0).len = c.len, rwy(apt_, 0).blast = c.blast, rwy(apt_, 0).psi_true = c.psi;
        int pln = 0;
        const Drawn d = drawn_of(fb_capture([&] { plot_runway_dynamic(apt_, 0, 0, &pln); }));
        EXPECT_TRUE(d.finite);
        EXPECT_EQ(d.polys > 0, c.boards);
    }
}

TEST_F(RunwayExtras, BuoysFloatAlongTheFirstSideOnACalmSea)
{
    const int sea = airport(16, "SEA1");
    // Four cross-sections 300 m apart make 900 m at 45 degrees. Ten buoys then stand 100 m apart,
    // so a vertex within about a metre of one cannot be mistaken for its neighbour's.
    const int w = strip(sea, "18 ", 177, {177, 177, 177, 177}, 300.0f, 0.0f, 45.0f, 300.0f, 60.0f);
    atm.wave_height = 0.0f;
    // The level the replaced ground query reports. With no waves the buoys float at it, and their
    // vertices must lie within 2 m above or below.
    cover_calls.ground_y = 3.0f;
    const std::vector<fbw_prim> prims = fbw_capture(2000.0f, [&] {
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
        plot_waterway_dynamic(sea, w, rwy(sea, w).geo_ind);
    });
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy(sea, w).geo_ind)].vec_rwy_pol;
    // Side 0 of the first and last cross-sections: the line between these two corners is the edge
    // the buoys follow.
    const float* D = pol.front().xyz[0];
    const float* A = pol.back().xyz[0];
    // seen from above: x east, window y north; depth along the height
    std::vector<int> per_buoy(10, 0);
    for (const fbw_prim& p : prims)
        for (const fbw_vertex& v : p.v) {
            const float x = v.xyz[0], z = -v.xyz[1], y = v.xyz[2];
            int best = -1;
            for (int i = 0; i < 10; i++) {
                const float bx = D[0] + (A[0] - D[0]) * float(i) / 9.0f, bz = D[2] + (A[2] - D[2]) * float(i) / 9.0f;
                if (std::hypot(x - bx, z - bz) <= 1.01f) best = i;
            }
            ASSERT_GE(best, 0) << "a vertex off every buoy at " << x << ", " << z;
            per_buoy[std::size_t(best)]++;
            EXPECT_GE(y, 3.0f - 2.0f - 0.01f);
            EXPECT_LE(y, 3.0f + 2.0f + 0.01f);
        }
    // The distance check alone would pass if a buoy were missing, so each of the ten has to own at
    // least one vertex.
    for (int i = 0; i < 10; i++) EXPECT_GT(per_buoy[std::size_t(i)], 0) << "buoy " << i + 1;
}

}  // namespace
