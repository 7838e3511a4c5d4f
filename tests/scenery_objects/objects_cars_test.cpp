// Road vehicles: the twelve models read back through feedback (vertices,
// texture bands, normals through three coloured lights), and the traffic of
// a pass: bodies by distance, lights by night, heading, brakes, signals and
// beacons.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

// A model vertex with the normal it was lit by.
struct model_vertex {
    float x, y, z, s, t;
    float n[3];
};

// Three lights along the axes, one per colour channel, with nothing else
// lighting the scene: a vertex's colour is its normal's positive part
// (unnormalised). Lit once from the positive and once from the negative
// axes, the two captures give the whole normal.
std::vector<fbw_prim> lit_capture(float sign, void (*draw)(int), int type)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_NORMALIZE);
    glDisable(GL_CULL_FACE);
    const float none[4] = {0.0f, 0.0f, 0.0f, 1.0f}, white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    for (int l = 0; l < 8; l++) glDisable(GLenum(GL_LIGHT0 + l));
    for (int k = 0; k < 3; k++) {
        const GLenum light = GLenum(GL_LIGHT0 + k);
        float dir[4] = {0.0f, 0.0f, 0.0f, 0.0f}, col[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        dir[k] = sign;
        col[k] = 1.0f;
        glLightfv(light, GL_POSITION, dir);
        glLightfv(light, GL_DIFFUSE, col);
        glLightfv(light, GL_AMBIENT, none);
        glLightfv(light, GL_SPECULAR, none);
        glEnable(light);
    }
    std::vector<fbw_prim> out = fbw_capture(20.0f, [&] { draw(type); });
    glPopAttrib();
    return out;
}

std::vector<model_vertex> model(int type)
{
    const std::vector<fbw_prim> pos = lit_capture(1.0f, init_a_car_geo, type);
    const std::vector<fbw_prim> neg = lit_capture(-1.0f, init_a_car_geo, type);
    std::vector<model_vertex> out;
    EXPECT_EQ(pos.size(), neg.size());
    for (size_t p = 0; p < std::min(pos.size(), neg.size()); p++)
        for (size_t k = 0; k < pos[p].v.size() && k < neg[p].v.size(); k++) {
            const fbw_vertex& a = pos[p].v[k];
            const fbw_vertex& b = neg[p].v[k];
            out.push_back({a.xyz[0], a.xyz[1], a.xyz[2], a.s, a.t, {a.rgba[0] - b.rgba[0], a.rgba[1] - b.rgba[1], a.rgba[2] - b.rgba[2]}});
        }
    return out;
}

bool near3(const float* a, float x, float y, float z, float tol = 2e-3f)
{
    return std::fabs(a[0] - x) <= tol && std::fabs(a[1] - y) <= tol && std::fabs(a[2] - z) <= tol;
}

// The vertices drawn at (x, y, z).
std::vector<model_vertex> at(const std::vector<model_vertex>& m, float x, float y, float z)
{
    std::vector<model_vertex> out;
    for (const model_vertex& v : m)
        if (std::fabs(v.x - x) < 2e-3f && std::fabs(v.y - y) < 2e-3f && std::fabs(v.z - z) < 2e-3f) out.push_back(v);
    return out;
}

class CarModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    }
};

TEST_F(CarModel, FirstCarVertexAndTheTextureBands)
{
    // the first lower vertex of a car, right side, front station
    const std::vector<model_vertex> car = model(0);
    const std::vector<model_vertex> first = at(car, 0.84125f, 0.22437f, -2.28219f);
    ASSERT_FALSE(first.empty());
    EXPECT_NEAR(first[0].s, 0.0f, 1e-5f);
    EXPECT_NEAR(first[0].t, 0.02387f, 1e-5f);

    // each model spans its band of the picture from the ground to its top
    struct Band {
        int type;
        float t1, t2, height, length;
    } const bands[] = {
        {0, 0.0f, 33.0f / 256.0f, 1.21158f, 4.56438f},
        {3, 102.0f / 256.0f, 135.0f / 256.0f, 1.21158f, 4.56438f},
        {7, 102.0f / 256.0f, 135.0f / 256.0f, 1.21158f, 4.56438f},
        {8, 0.53125f, 0.66015625f, 1.21158f, 4.56438f},
        {9, 0.6640625f, 0.79296875f, 2.5f, 11.0f},
        {10, 0.796875f, 0.92578125f, 2.5f, 5.0f},
        {11, 0.0f, 1.0f, 1.5f, 8.0f},
        {14, 340.0f / 256.0f, 373.0f / 256.0f, 1.21158f, 4.56438f},  // unknown types build a car
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.type);
        const std::vector<model_vertex> m = model(b.type);
        ASSERT_FALSE(m.empty());
        float t_lo = 9.0f, t_hi = -9.0f, y_lo = 99.0f, y_hi = -99.0f, z_lo = 99.0f, z_hi = -99.0f;
        for (const model_vertex& v : m) {
            t_lo = std::min(t_lo, v.t), t_hi = std::max(t_hi, v.t);
            y_lo = std::min(y_lo, v.y), y_hi = std::max(y_hi, v.y);
            z_lo = std::min(z_lo, v.z), z_hi = std::max(z_hi, v.z);
            // s runs front to rear, t with the height
            EXPECT_NEAR(v.s, (v.z + 0.5f * b.length) / b.length, 1e-3f);
            EXPECT_NEAR(v.t, b.t1 + v.y / b.height * (b.t2 - b.t1), 1e-3f);
        }
        EXPECT_NEAR(t_lo, b.t1, 1e-5f);
        EXPECT_NEAR(t_hi, b.t2, 1e-5f);
        EXPECT_NEAR(y_lo, 0.0f, 2e-3f);
        EXPECT_NEAR(y_hi, b.height, 2e-3f);
        EXPECT_NEAR(z_lo, -0.5f * b.length, 2e-3f);
    }
}

TEST_F(CarModel, ListsOfTypesFourToSevenDrawAsZeroToThree)
{
    GLuint lists[8];
    for (int type = 0; type < 8; type++) {
        lists[type] = glGenLists(1);
        glNewList(lists[type], GL_COMPILE);
        init_a_car_geo(type);
        glEndList();
    }
    for (int type = 0; type < 4; type++) {
        auto a = fbw_capture(20.0f, [&] { glCallList(lists[type]); });
        auto b = fbw_capture(20.0f, [&] { glCallList(lists[type + 4]); });
        ASSERT_EQ(a.size(), b.size()) << type;
        ASSERT_FALSE(a.empty());
        for (size_t p = 0; p < a.size(); p++) {
            ASSERT_EQ(a[p].v.size(), b[p].v.size());
            for (size_t k = 0; k < a[p].v.size(); k++) {
                EXPECT_EQ(a[p].v[k].xyz[0], b[p].v[k].xyz[0]);
                EXPECT_EQ(a[p].v[k].xyz[1], b[p].v[k].xyz[1]);
                EXPECT_EQ(a[p].v[k].xyz[2], b[p].v[k].xyz[2]);
                EXPECT_EQ(a[p].v[k].s, b[p].v[k].s);
                EXPECT_EQ(a[p].v[k].t, b[p].v[k].t);
            }
        }
    }
    glDeleteLists(lists[0], 8);
}

TEST_F(CarModel, BoatBowIsAPointAndItsSternClosesAtTheWaterline)
{
    const std::vector<model_vertex> boat = model(11);
    for (const model_vertex& v : boat) {
        // the bow: every vertex of the front station at one point
        if (v.z < -3.99f) {
            EXPECT_TRUE(near3(&v.x, 0.0f, 0.75f, -4.0f)) << v.x << " " << v.y << " " << v.z;
        }
        // the stern at height 0, 0.8 of the width across
        if (v.z > 3.99f) {
            EXPECT_NEAR(v.y, 0.0f, 2e-3f);
            EXPECT_NEAR(std::fabs(v.x), 0.8f, 2e-3f);
        }
    }
    EXPECT_FALSE(at(boat, 0.0f, 0.75f, -4.0f).empty());
    EXPECT_FALSE(at(boat, 0.8f, 0.0f, 4.0f).empty());
    EXPECT_FALSE(at(boat, -0.8f, 0.0f, 4.0f).empty());
}

TEST_F(CarModel, FireTruckCabAndRearStepsAreUpright)
{
    const std::vector<model_vertex> truck = model(9);
    // upper outline: two stations share each of these places along the length
    struct Step {
        float zrat, y1, y2;
    } const steps[] = {{0.31f, 2.5f, 0.75f}, {0.35f, 0.75f, 2.25f}, {0.9f, 2.25f, 0.75f}};
    for (const Step& s : steps)
        for (float x : {1.2f, -1.2f}) {
            const float z = (s.zrat - 0.5f) * 11.0f;
            EXPECT_FALSE(at(truck, x, s.y1, z).empty()) << s.zrat << " " << x;
            EXPECT_FALSE(at(truck, x, s.y2, z).empty()) << s.zrat << " " << x;
        }
}

TEST_F(CarModel, NormalsByRingPositionAndRoofSlopes)
{
    const std::vector<model_vertex> car = model(0);
    const float W = 1.86944f, H = 1.21158f, L = 4.56438f;
    const float zlo[10] = {0, 6, 8, 11.5f, 13.1f, 37.4f, 39, 42.5f, 44.5f, 50.4f};
    const float ylo[10] = {2.5f, 2, 0, 0, 1.6f, 1.6f, 0, 0, 2, 2.6f};
    const float xlo[10] = {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f};
    auto normal_of = [](int i) -> std::vector<float> {
        if (i <= 8) return {1, 0, 0};
        if (i == 9) return {0, 0, 1};
        if (i <= 17) return {-1, 0, 0};
        return {0, 0, -1};
    };
    // the lower ring's vertices appear only in the flanks: one normal each
    // (position 0 twice, opening and closing the band, both east)
    for (int i = 0; i < 20; i++) {
        SCOPED_TRACE(i);
        const int j = i < 10 ? i : 19 - i;
        const float x = W * xlo[j] * (i < 10 ? 0.5f : -0.5f), y = H * ylo[j] / 13.5f, z = (zlo[j] / 50.4f - 0.5f) * L;
        const std::vector<model_vertex> vs = at(car, x, y, z);
        ASSERT_FALSE(vs.empty());
        const std::vector<float> n = normal_of(i);
        for (const model_vertex& v : vs) EXPECT_TRUE(near3(v.n, n[0], n[1], n[2], 0.01f));
    }
    // the roof by station: up, slope to the front, up, slope to the rear, up
    const float zhi[10] = {0.9f, 8, 18.9f, 23.4f, 29.2f, 36, 42, 47, 48.6f, 50.1f};
    const float yhi[10] = {5.2f, 8.5f, 9, 11.6f, 13.5f, 13.3f, 11.7f, 9.8f, 9.7f, 9.6f};
    const float roof[10][3] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 0.7f, -0.7f}, {0, 0.7f, -0.7f}, {0, 1, 0}, {0, 0.7f, 0.7f}, {0, 0.7f, 0.7f}, {0, 1, 0}, {0, 1, 0}};
    for (int j = 0; j < 10; j++) {
        SCOPED_TRACE(j);
        const float x = W * xlo[j] * 0.5f, y = H * yhi[j] / 13.5f, z = (zhi[j] / 50.4f - 0.5f) * L;
        bool found = false;
        for (float side : {1.0f, -1.0f})
            for (const model_vertex& v : at(car, side * x, y, z))
                found = found || near3(v.n, roof[j][0], roof[j][1], roof[j][2], 0.01f);
        EXPECT_TRUE(found);
    }
    // open underneath: nothing faces down
    for (const model_vertex& v : car) EXPECT_GE(v.n[1], -0.01f);
}

// ---------------------------------------------------------------------------
// Traffic of a pass
// ---------------------------------------------------------------------------

class Traffic : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_randrat();
        kept_.keep(ren).keep(stg).keep(mnw);
        kept_lists_ = vec_any_car;
        for (int type = 0; type < 12; type++) {
            const GLuint list = glGenLists(1);
            glNewList(list, GL_COMPILE);
            init_a_car_geo(type);
            glEndList();
            lists_[type] = list;
        }
        ren.DL_vett0 = ren.DL_vett1 = ren.DL_vett2 = ren.DL_vett3 = int(lists_[0]);
        ren.DL_vett4 = ren.DL_vett5 = ren.DL_vett6 = ren.DL_vett7 = int(lists_[0]);
        ren.DL_cop = int(lists_[8]), ren.DL_fire = int(lists_[9]);
        ren.DL_tractor = int(lists_[10]), ren.DL_boat = int(lists_[11]);
        ren.final_psi = ren.final_the = 0.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.zoom_act = 1.0f;
        ren.lite_rat_on = 1.0f;
        stg.drawtexlites = 0;
        mnw.puff2 = mnw.puff5 = mnw.puff10 = mnw.puff20 = 0;
        vec_any_car.clear();
        ren.car_size = 0;
    }
    void TearDown() override
    {
        if (lists_[0]) glDeleteLists(lists_[0], 1);
        for (int type = 8; type < 12; type++)
            if (lists_[type]) glDeleteLists(lists_[type], 1);
        vec_any_car = kept_lists_;
        kept_.put_back();
    }
    // A vehicle at (x, 0, z) heading psi, at squared distance dis2.
    static void add(int type, float x, float z, float psi, float dis2, int lites = 1, int brakes = 0, int blinker = 1)
    {
        vec_any_car_struct c{};
        c.type = type;
        c.xyzpsidissqr[0] = x, c.xyzpsidissqr[1] = 0.0f, c.xyzpsidissqr[2] = z;
        c.xyzpsidissqr[3] = psi, c.xyzpsidissqr[4] = dis2;
        c.lites = char(lites), c.brakes = char(brakes), c.blinker = char(blinker);
        vec_any_car.push_back(c);
        ren.car_size = int(vec_any_car.size());
    }
    static std::vector<fbw_prim> pass()
    {
        return fbw_capture(40.0f, [] { plot_cars(); });
    }
    static int bodies(const std::vector<fbw_prim>& all) { return int(fbw_of_kind(all, fb_prim::POLYGON).size()); }
    KeptRecords kept_;
    std::vector<vec_any_car_struct> kept_lists_;
    GLuint lists_[12] = {};
};

// Where a light of the vehicle frame (a right, h up, b rearwards) lands.
void light_at(float x, float z, float psi, float a, float h, float b, float* out)
{
    const float r = psi * 3.14159265f / 180.0f;
    out[0] = x + a * std::cos(r) - b * std::sin(r);
    out[1] = h;
    out[2] = z + a * std::sin(r) + b * std::cos(r);
}

const fbw_vertex* point_at(const std::vector<fbw_prim>& all, const float* xyz)
{
    for (const fbw_prim& p : all)
        if (p.kind == fb_prim::POINT && near3(p.v[0].xyz, xyz[0], xyz[1], xyz[2], 0.1f)) return &p.v[0];
    return nullptr;
}

TEST_F(Traffic, BodiesWithinOneMileAndLightsOnlyByNight)
{
    const float limit = 3429904.0f;
    add(0, 0.0f, 0.0f, 0.0f, std::nextafter(limit, 0.0f));
    const int one = bodies(pass());
    ASSERT_GT(one, 0);
    // at exactly a mile: lights but no body; a parked car: never lit
    vec_any_car[0].xyzpsidissqr[4] = limit;
    std::vector<fbw_prim> all = pass();
    EXPECT_EQ(bodies(all), 0);
    EXPECT_EQ(fbw_of_kind(all, fb_prim::POINT).size(), 2u);
    vec_any_car[0].lites = 0;
    vec_any_car[0].xyzpsidissqr[4] = 100.0f;
    all = pass();
    EXPECT_EQ(bodies(all), one);
    EXPECT_TRUE(fbw_of_kind(all, fb_prim::POINT).empty());

    // dusk at 0.3: bodies only
    vec_any_car[0].lites = 1;
    ren.lite_rat_on = 0.3f;
    all = pass();
    EXPECT_EQ(bodies(all), one);
    EXPECT_TRUE(fbw_of_kind(all, fb_prim::POINT).empty());

    // stale entries past the pass's count are not read; an unknown type has
    // no body
    ren.lite_rat_on = 1.0f;
    add(0, 10.0f, 0.0f, 0.0f, 100.0f);
    add(12, -10.0f, 0.0f, 0.0f, 100.0f);
    ren.car_size = 1;
    all = pass();
    EXPECT_EQ(bodies(all), one);
    EXPECT_EQ(fbw_of_kind(all, fb_prim::POINT).size(), 2u);
    ren.car_size = 3;
    all = pass();
    EXPECT_EQ(bodies(all), 2 * one);
    EXPECT_EQ(fbw_of_kind(all, fb_prim::POINT).size(), 6u);
    // a count past the list's end stops at its end
    ren.car_size = 50;
    EXPECT_EQ(bodies(pass()), 2 * one);

    // no vehicles at night: the lights' state is still set, nothing drawn
    ren.car_size = 0;
    ren.size_prv = 5.0f;
    ren.size_mult = 0.0f;
    ren.zoom_act = 2.0f;
    EXPECT_TRUE(pass().empty());
    EXPECT_EQ(ren.size_prv, -999.0f);
    EXPECT_FLOAT_EQ(ren.size_mult, 0.01f);
}

TEST_F(Traffic, BodyPlacedAtItsPointAndHeading)
{
    // heading 90: the front (-z of the model) points east
    add(9, 10.0f, -5.0f, 90.0f, 100.0f, 0);
    float x_lo = 1e9f, x_hi = -1e9f, z_lo = 1e9f, z_hi = -1e9f;
    for (const fbw_prim& p : fbw_of_kind(pass(), fb_prim::POLYGON))
        for (const fbw_vertex& v : p.v) {
            x_lo = std::min(x_lo, v.xyz[0]), x_hi = std::max(x_hi, v.xyz[0]);
            z_lo = std::min(z_lo, v.xyz[2]), z_hi = std::max(z_hi, v.xyz[2]);
        }
    EXPECT_NEAR(x_lo, 10.0f - 5.5f, 0.05f);
    EXPECT_NEAR(x_hi, 10.0f + 5.5f, 0.05f);
    EXPECT_NEAR(z_lo, -5.0f - 1.2f, 0.05f);
    EXPECT_NEAR(z_hi, -5.0f + 1.2f, 0.05f);
}

TEST_F(Traffic, HeadOrTailLightsByHeadingAgainstTheCamera)
{
    struct Case {
        float psi, camera;
        bool head;
    } const cases[] = {
        {90.0f, 0.0f, false},
        {90.001f, 0.0f, true},
        {-90.0f, 0.0f, false},
        {180.0f, 0.0f, true},
        {0.0f, 181.0f, true},  // -181 is 179
        {10.0f, 350.0f, false},
        {200.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psi);
        vec_any_car.clear();
        add(0, 0.0f, 0.0f, c.psi, 100.0f);
        ren.final_psi = c.camera;
        const std::vector<fbw_prim> all = pass();
        ASSERT_EQ(fbw_of_kind(all, fb_prim::POINT).size(), 2u);
        for (float a : {-0.8f, 0.8f}) {
            float xyz[3];
            light_at(0.0f, 0.0f, c.psi, a, 1.0f, c.head ? -3.0f : 4.0f, xyz);
            const fbw_vertex* v = point_at(all, xyz);
            ASSERT_NE(v, nullptr) << a;
            EXPECT_NEAR(v->rgba[1], c.head ? v->rgba[0] : 0.0f, 1e-3f) << "white or red";
        }
    }
}

TEST_F(Traffic, TailLightsBrakesAndTurnSignals)
{
    const float shade = flt_seedrand(0.35f, 1.0f, 0);
    // two passes, the signal flag flipping once between them
    struct Case {
        int brakes, blinker;
        float left, right;  // alpha factors with the signal dark
    } const cases[] = {
        {0, 1, 0.5f, 0.5f},
        {1, 1, 1.0f, 1.0f},
        {1, 0, 0.0f, 1.0f},
        {0, 2, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blinker * 10 + c.brakes);
        vec_any_car.clear();
        add(3, 0.0f, 0.0f, 0.0f, 100.0f, 1, c.brakes, c.blinker);
        float left[3], right[3];
        light_at(0.0f, 0.0f, 0.0f, -0.8f, 1.0f, 4.0f, left);
        light_at(0.0f, 0.0f, 0.0f, 0.8f, 1.0f, 4.0f, right);
        float seen_l[2], seen_r[2];
        for (int k = 0; k < 2; k++) {
            mnw.puff2 = 1;
            const std::vector<fbw_prim> all = pass();
            mnw.puff2 = 0;
            const fbw_vertex* l = point_at(all, left);
            const fbw_vertex* r = point_at(all, right);
            ASSERT_TRUE(l && r);  // drawn even when dark
            seen_l[k] = l->rgba[3] / shade, seen_r[k] = r->rgba[3] / shade;
        }
        // one of the two passes is the dark half
        const float base = c.brakes ? 1.0f : 0.5f;
        EXPECT_NEAR(std::min(seen_l[0], seen_l[1]), c.left, 2e-3f);
        EXPECT_NEAR(std::max(seen_l[0], seen_l[1]), base, 2e-3f);
        EXPECT_NEAR(std::min(seen_r[0], seen_r[1]), c.right, 2e-3f);
        EXPECT_NEAR(std::max(seen_r[0], seen_r[1]), base, 2e-3f);
        // both sides go dark together never
        EXPECT_TRUE(seen_l[0] == seen_l[1] || seen_r[0] == seen_r[1]);
    }
}

TEST_F(Traffic, ServiceVehiclesAlternateHeadlightsAndFlashBeacons)
{
    ren.final_psi = 180.0f;  // every vehicle faces the camera
    auto heads = [&](int type) {
        vec_any_car.clear();
        add(type, 0.0f, 0.0f, 0.0f, 100.0f);
        const std::vector<fbw_prim> all = pass();
        int n = 0, right = 0;
        for (float a : {-0.8f, 0.8f}) {
            float xyz[3];
            light_at(0.0f, 0.0f, 0.0f, a, 1.0f, type == 9 ? -6.0f : -3.0f, xyz);
            if (point_at(all, xyz)) n++, right += a > 0.0f;
        }
        return std::make_pair(n, right);
    };
    // cars show both; the others one, the side swapping on each 10-Hz tick
    EXPECT_EQ(heads(0).first, 2);
    for (int type : {8, 9, 10, 11}) {
        SCOPED_TRACE(type);
        const auto a = heads(type);
        mnw.puff10 = 1;
        const auto b = heads(type);
        mnw.puff10 = 0;
        const auto c = heads(type);
        EXPECT_EQ(a.first, 1);
        EXPECT_EQ(b.first, 1);
        EXPECT_NE(a.second, b.second) << "swapped on the tick";
        EXPECT_EQ(b.second, c.second) << "held without it";
        // at dusk the flags stand still, ticks or not
        ren.lite_rat_on = 0.3f;
        mnw.puff10 = 1;
        pass();
        mnw.puff10 = 0;
        ren.lite_rat_on = 1.0f;
        EXPECT_EQ(heads(type).second, c.second);
    }

    // the police car's blue beacon swaps sides on the 5-Hz tick
    auto beacon_side = [&](int type, float h, float b, float r, float g, float bl) {
        vec_any_car.clear();
        add(type, 0.0f, 0.0f, 0.0f, 100.0f);
        const std::vector<fbw_prim> all = pass();
        int side = 0;
        for (float a : {-0.8f, 0.8f}) {
            float xyz[3];
            light_at(0.0f, 0.0f, 0.0f, a, h, b, xyz);
            const fbw_vertex* v = point_at(all, xyz);
            if (v && std::fabs(v->rgba[0] - r) < 1e-3f && std::fabs(v->rgba[1] - g) < 1e-3f &&
                std::fabs(v->rgba[2] - bl) < 1e-3f)
                side += a > 0.0f ? 1 : -1;
        }
        return side;
    };
    const int blue = beacon_side(8, 2.0f, 1.0f, 0.5f, 0.5f, 1.0f);
    EXPECT_NE(blue, 0);
    mnw.puff5 = 1;
    EXPECT_EQ(beacon_side(8, 2.0f, 1.0f, 0.5f, 0.5f, 1.0f), -blue);
    mnw.puff5 = 0;
    // the fire truck's front and rear beacons stand on opposite sides
    const int front = beacon_side(9, 3.0f, -3.0f, 1.0f, 0.2f, 0.2f);
    const int rear = beacon_side(9, 3.0f, 4.5f, 1.0f, 0.2f, 0.2f);
    EXPECT_NE(front, 0);
    EXPECT_EQ(rear, -front);
}

// Textured lights show their sizes: the beacons flicker between 1 and 3,
// the second of a fire truck's pair opposite the first, once per 20-Hz tick.
TEST_F(Traffic, BeaconsFlickerOppositeEachOther)
{
    stg.drawtexlites = 1;
    // seen from far off, the two beacons' sprites differ by their sizes alone
    ren.view_xyz[2] = 2000.0f;
    add(9, 0.0f, 0.0f, 0.0f, 100.0f);
    // the sprites' half-sizes, front beacon first (drawing order)
    auto sizes = [&] {
        // (feedback hands a sprite back as two triangles)
        std::vector<float> out;
        const std::vector<fbw_prim> tris = fbw_of_kind(pass(), fb_prim::POLYGON);
        for (size_t k = 0; k + 1 < tris.size(); k += 2) {
            const fbw_prim& p = tris[k];
            if (p.v.empty() || std::fabs(p.v[0].rgba[1] - 0.2f) > 1e-3f || p.v[0].rgba[2] > 0.21f) continue;
            float y_lo = 1e9f, y_hi = -1e9f;
            for (const fbw_prim* t : {&tris[k], &tris[k + 1]})
                for (const fbw_vertex& v : t->v) y_lo = std::min(y_lo, v.xyz[1]), y_hi = std::max(y_hi, v.xyz[1]);
            out.push_back(y_hi - y_lo);
        }
        return out;
    };
    const std::vector<float> a = sizes();
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(std::max(a[0], a[1]) / std::min(a[0], a[1]), 3.0f, 0.05f) << "one large, one small";
    mnw.puff20 = 1;
    const std::vector<float> b = sizes();
    mnw.puff20 = 0;
    const std::vector<float> c = sizes();
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_LT((a[0] - a[1]) * (b[0] - b[1]), 0.0f) << "swapped on the tick";
    EXPECT_GT((b[0] - b[1]) * (c[0] - c[1]), 0.0f) << "held without it";
}

// Lights drawn as points, read from the picture: a braking car's tail
// lights, seen down the road through a 45-degree view of 1000 pixels, are as
// tall as the textured light's square at that distance (2 x d^0.7 x 0.02
// metres, over d, times the view's 1207 pixels per unit of tangent), and
// never shrink to a pixel far off.
TEST_F(Traffic, PointLightsSizedByTheirDistance)
{
    const float px_per_tan = 500.0f / std::tan(22.5f * 3.14159265f / 180.0f);
    const struct {
        float d, px;
    } cases[] = {
        {3000.0f, std::round(2.0f * std::pow(3000.0f, 0.7f) * 0.02f / 3000.0f * px_per_tan)},
        {1200.0f, std::round(2.0f * std::pow(1200.0f, 0.7f) * 0.02f / 1200.0f * px_per_tan)},
        {40000.0f, 2.0f},
    };
    ASSERT_GE(cases[0].px, 4.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        vec_any_car.clear();
        // heading north, straight ahead of the camera looking north: the
        // tail lights face it
        add(0, 0.0f, -c.d, 0.0f, c.d * c.d, 1, 1);
        glViewport(0, 0, 1000, 1000);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.4142136, 0.4142136, -0.4142136, 0.4142136, 1.0, 100000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, -1.0f, 0.0f);  // the lights 1 m up, level with the eye
        // no distance fog (the pass turns fog on)
        glFogi(GL_FOG_MODE, GL_LINEAR);
        glFogf(GL_FOG_START, 1.0e6f);
        glFogf(GL_FOG_END, 2.0e6f);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plot_cars();
        glFinish();
        std::vector<unsigned char> px(1000 * 1000 * 3);
        glReadPixels(0, 0, 1000, 1000, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        int rows = 0, lit = 0, cols_lo = 1000, cols_hi = -1;
        for (int y = 0; y < 1000; y++) {
            bool any = false;
            for (int x = 0; x < 1000; x++) {
                const unsigned char* p = &px[(size_t(y) * 1000 + size_t(x)) * 3];
                if (p[0] > 20 && p[1] < p[0] / 2) {
                    any = true;
                    lit++;
                    cols_lo = std::min(cols_lo, x), cols_hi = std::max(cols_hi, x);
                }
            }
            rows += any;
        }
        // a point's edge rows may fall either side of a pixel's centre
        EXPECT_NEAR(float(rows), c.px, 1.0f) << "red rows";
        EXPECT_GE(lit, int(c.px * c.px) / 2) << "red pixels: more than one dot";
        EXPECT_GE(cols_hi - cols_lo + 2, int(c.px)) << "red columns";
        EXPECT_NEAR((cols_lo + cols_hi) / 2.0f, 500.0f, c.px) << "straight ahead";
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace
