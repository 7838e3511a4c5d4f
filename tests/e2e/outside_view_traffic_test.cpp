// The road traffic at night, end to end at KSBD: the cars the roads and the
// auto-placed scenery list for a pass at 22:00, seen from high over the
// airport. Each moving vehicle in view shows a light where its head or tail
// lights sit; bodies are drawn only within a nautical mile, and every light
// lies at a light of a moving vehicle.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/rec_navdb.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

namespace outside_view_traffic_test {

extern "C" {
void __real__Z9plot_carsv();
}

namespace {

constexpr int W = FH_SCREEN_W, H = FH_SCREEN_H;

// One look at the traffic pass: the cars it was given, the picture and depth
// before it, the picture after it, and what it drew read back through
// feedback (window coordinates).
struct TrafficLook {
    bool armed = false, taken = false;
    GLdouble mv[16], pr[16];
    GLint vp[4];
    std::vector<vec_any_car_struct> cars;
    std::vector<unsigned char> before, after;
    std::vector<float> depth;
    float fog[2];  // start and end of the distance fog
    float eye[3];
    std::vector<std::vector<float>> polys;  // x, y, z of each vertex
    std::vector<float> points;              // x, y, z of each point
};
TrafficLook look;

void read_feedback(const std::vector<GLfloat>& buf, int n)
{
    look.polys.clear();
    look.points.clear();
    for (int i = 0; i < n;) {
        const int tok = int(buf[size_t(i++)]);
        if (tok == GL_POLYGON_TOKEN) {
            const int nv = int(buf[size_t(i++)]);
            std::vector<float> p;
            for (int v = 0; v < nv; v++, i += 3) p.insert(p.end(), &buf[size_t(i)], &buf[size_t(i)] + 3);
            look.polys.push_back(p);
        } else if (tok == GL_POINT_TOKEN) {
            look.points.insert(look.points.end(), &buf[size_t(i)], &buf[size_t(i)] + 3);
            i += 3;
        } else if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
            i += 6;
        } else if (tok == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            i += 3;
        }
    }
}

}  // namespace

extern "C" void __wrap__Z9plot_carsv()
{
    if (!look.armed) {
        __real__Z9plot_carsv();
        return;
    }
    look.armed = false;
    look.taken = true;
    glGetDoublev(GL_MODELVIEW_MATRIX, look.mv);
    glGetDoublev(GL_PROJECTION_MATRIX, look.pr);
    glGetIntegerv(GL_VIEWPORT, look.vp);
    glGetFloatv(GL_FOG_START, &look.fog[0]);
    glGetFloatv(GL_FOG_END, &look.fog[1]);
    for (int i = 0; i < 3; i++) look.eye[i] = ren.view_xyz[i];
    look.cars.assign(vec_any_car.begin(), vec_any_car.begin() + std::min<long>(ren.car_size, long(vec_any_car.size())));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    look.before.resize(size_t(W) * H * 3);
    look.after.resize(size_t(W) * H * 3);
    look.depth.resize(size_t(W) * H);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, look.before.data());
    glReadPixels(0, 0, W, H, GL_DEPTH_COMPONENT, GL_FLOAT, look.depth.data());

    // what the pass draws, with its flash flags held (no rate flag set)
    const char p2 = mnw.puff2, p5 = mnw.puff5, p10 = mnw.puff10, p20 = mnw.puff20;
    mnw.puff2 = mnw.puff5 = mnw.puff10 = mnw.puff20 = 0;
    static std::vector<GLfloat> buf(1 << 22);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    __real__Z9plot_carsv();
    const int n = glRenderMode(GL_RENDER);
    mnw.puff2 = p2, mnw.puff5 = p5, mnw.puff10 = p10, mnw.puff20 = p20;
    ASSERT_GE(n, 0) << "feedback buffer too small";
    read_feedback(buf, n);

    __real__Z9plot_carsv();
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, look.after.data());
}

namespace {

// A point of the vehicle frame (a right, h up, b to the rear) in the world.
void car_point(const vec_any_car_struct& c, float a, float h, float b, double* w)
{
    const double psi = c.xyzpsidissqr[3] * M_PI / 180.0;
    w[0] = c.xyzpsidissqr[0] + a * std::cos(psi) - b * std::sin(psi);
    w[1] = c.xyzpsidissqr[1] + h;
    w[2] = c.xyzpsidissqr[2] + a * std::sin(psi) + b * std::cos(psi);
}

// The places a moving vehicle's lights may stand: head and tail lights both
// sides, and the beacons of a police car or fire truck.
std::vector<std::vector<float>> light_places(const vec_any_car_struct& c)
{
    const float hl = c.type == 9 ? -6.0f : -3.0f, tl = c.type == 9 ? 6.0f : 4.0f;
    std::vector<std::vector<float>> abh = {{0.8f, 1.0f, hl}, {-0.8f, 1.0f, hl}, {0.8f, 1.0f, tl}, {-0.8f, 1.0f, tl}};
    if (c.type == 9)
        for (float a : {0.8f, -0.8f})
            for (float b : {-3.0f, 4.5f}) abh.push_back({a, 3.0f, b});
    if (c.type == 8)
        for (float a : {0.8f, -0.8f}) abh.push_back({a, 2.0f, 1.0f});
    return abh;
}

bool project(const double* w, double* x, double* y, double* z)
{
    return gluProject(w[0], w[1], w[2], look.mv, look.pr, look.vp, x, y, z) == GL_TRUE;
}

bool unproject(const float* win, double* w)
{
    return gluUnProject(win[0], win[1], win[2], look.mv, look.pr, look.vp, &w[0], &w[1], &w[2]) == GL_TRUE;
}

// The nearest depth drawn on the pixels a point at (x, y) may fall on.
float ground_depth(double x, double y)
{
    float d = 1.0f;
    for (int py = int(std::floor(y - 0.5)); py <= int(std::floor(y + 0.5)); py++)
        for (int px = int(std::floor(x - 0.5)); px <= int(std::floor(x + 0.5)); px++)
            d = std::min(d, look.depth[size_t(py) * W + size_t(px)]);
    return d;
}

// Whether any pixel within r of (x, y) changed between before and after.
bool changed_near(double x, double y, double r)
{
    for (int py = int(y - r); py <= int(y + r); py++)
        for (int px = int(x - r); px <= int(x + r); px++) {
            if (px < 0 || py < 0 || px >= W || py >= H) continue;
            if (std::hypot(px + 0.5 - x, py + 0.5 - y) > r) continue;
            const size_t k = (size_t(py) * W + size_t(px)) * 3;
            if (look.before[k] != look.after[k] || look.before[k + 1] != look.after[k + 1] ||
                look.before[k + 2] != look.after[k + 2])
                return true;
        }
    return false;
}

TEST(OutsideView, NightRoadTrafficShowsItsLightsAndNearBodies)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    fh_calm_air();
    atm.vis_rep = 40000.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    // roads with their traffic, and the auto-placed scenery's cars
    stg.drawvectors = stg.drawcars = stg.drawobjects = 1;
    stg.drawtexlites = 0;
    // from 800 m over the field, 3 km off, looking down at the aircraft: the
    // roads far off are not seen edge-on
    ren.view_menu_TYPE = 1522;
    const float eye[3] = {float(flt[0].dob_x) + 2000.0f, float(flt[0].dob_y) + 800.0f, float(flt[0].dob_z) + 2000.0f};
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 60; k++) {
            for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
            fh_frame();
        }
    }
    ASSERT_GT(ren.lite_rat_on, 0.3f) << "22:00 is night";

    look.armed = true;
    fh_grab();
    ASSERT_TRUE(look.taken);
    ASSERT_EQ(fh_alerts_text(), "");

    // every moving vehicle in view, its light places in front of the ground
    // drawn before it, shows a light within 4 px of one of them
    int moving = 0, in_view = 0, lit = 0, near_bodies = 0;
    std::string missed;
    for (size_t c = 0; c < look.cars.size(); c++) {
        const vec_any_car_struct& car = look.cars[c];
        if (car.xyzpsidissqr[4] < 1852.0f * 1852.0f) near_bodies++;
        if (!car.lites) continue;
        moving++;
        bool seen = false, shown = false;
        for (const auto& p : light_places(car)) {
            double w[3], x, y, z;
            car_point(car, p[0], p[1], p[2], w);
            if (!project(w, &x, &y, &z) || z <= 0.0 || z >= 1.0) continue;
            if (x < 4 || y < 4 || x >= W - 4 || y >= H - 4) continue;
            // clearly in front of the ground drawn before it, on every pixel
            // it may fall on (the ground seen edge-on changes depth fast)
            if (!(z < ground_depth(x, y) - 2e-6)) continue;
            // and not lost in the distance fog (the fog leaves it half its colour)
            const double d = std::sqrt((w[0] - look.eye[0]) * (w[0] - look.eye[0]) +
                                       (w[1] - look.eye[1]) * (w[1] - look.eye[1]) +
                                       (w[2] - look.eye[2]) * (w[2] - look.eye[2]));
            if (d > 0.5 * (look.fog[0] + look.fog[1])) continue;
            seen = true;
            shown = shown || changed_near(x, y, 4.0);
        }
        in_view += seen;
        lit += seen && shown;
        if (seen && !shown && missed.size() < 400)
            missed += " car " + std::to_string(c) + " at " + std::to_string(std::sqrt(car.xyzpsidissqr[4])) + " m;";
    }
    EXPECT_GT(moving, 10) << "the roads list their moving traffic at night";
    EXPECT_GT(in_view, 5);
    EXPECT_EQ(lit, in_view) << missed;

    // every light drawn stands at a light place of a moving vehicle
    int stray_lights = 0;
    for (size_t k = 0; k + 2 < look.points.size(); k += 3) {
        double w[3];
        ASSERT_TRUE(unproject(&look.points[k], w));
        bool at_car = false;
        for (const vec_any_car_struct& car : look.cars) {
            if (!car.lites) continue;
            for (const auto& p : light_places(car)) {
                double q[3];
                car_point(car, p[0], p[1], p[2], q);
                // window depth is coarse far away: compare across the view
                const double d = std::hypot(q[0] - w[0], q[2] - w[2]);
                at_car = at_car || d < 0.02 * std::sqrt(car.xyzpsidissqr[4]) + 0.5;
            }
        }
        stray_lights += !at_car;
    }
    EXPECT_GT(look.points.size() / 3, size_t(in_view));
    EXPECT_EQ(stray_lights, 0);

    // a body's faces lie round a vehicle within a nautical mile
    int stray_faces = 0;
    for (const auto& poly : look.polys)
        for (size_t v = 0; v + 2 < poly.size(); v += 3) {
            double w[3];
            ASSERT_TRUE(unproject(&poly[v], w));
            bool at_car = false;
            for (const vec_any_car_struct& car : look.cars)
                at_car = at_car || (car.xyzpsidissqr[4] < 1852.0f * 1852.0f &&
                                    std::hypot(car.xyzpsidissqr[0] - w[0], car.xyzpsidissqr[2] - w[2]) < 12.0);
            stray_faces += !at_car;
        }
    EXPECT_EQ(stray_faces, 0);
    if (near_bodies > 0) {
        EXPECT_FALSE(look.polys.empty()) << near_bodies << " vehicles within a mile";
    }
    printf("traffic: %zu listed, %d moving, %d in view, %d near, %zu lights, %zu faces, fog %.0f-%.0f m\n",
           look.cars.size(), moving, in_view, near_bodies, look.points.size() / 3, look.polys.size(), look.fog[0],
           look.fog[1]);
}

}  // namespace

}  // namespace outside_view_traffic_test
