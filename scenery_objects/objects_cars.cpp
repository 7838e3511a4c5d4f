// Road vehicles and boats: their models, and the traffic of a pass drawn
// from them with its lights.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "records/rec_navdb.h"
#include "records/rec_stg.h"

// ---------------------------------------------------------------------------
// Models. Every model is one side profile of ten stations, front to rear,
// spread across the vehicle by a width fraction per station; the side
// picture of the vehicle is mapped on both flanks from one horizontal band
// of the vehicle texture.
// ---------------------------------------------------------------------------

namespace {

constexpr int CAR_STATIONS = 10;
constexpr int CAR_RING = 2 * CAR_STATIONS;  // once round the outline in plan view

// One family of profiles: lower and upper outline, position along the
// length (0 front, 1 rear), height (share of the full height) and width
// (share of the full width) at each station, with the family's size.
struct car_family {
    float zrat_lo[CAR_STATIONS], yrat_lo[CAR_STATIONS];
    float zrat_hi[CAR_STATIONS], yrat_hi[CAR_STATIONS];
    float xrat_lo[CAR_STATIONS], xrat_hi[CAR_STATIONS];
    float z_unit, y_unit;  // the units the positions and heights are stored in
    float width, height, length;
};

// The car's profile is kept in the units of its side drawing, 50.4 long and
// 13.5 high.
const car_family car_corv = {
    {0.0f, 6.0f, 8.0f, 11.5f, 13.1f, 37.4f, 39.0f, 42.5f, 44.5f, 50.4f},
    {2.5f, 2.0f, 0.0f, 0.0f, 1.6f, 1.6f, 0.0f, 0.0f, 2.0f, 2.6f},
    {0.9f, 8.0f, 18.9f, 23.4f, 29.2f, 36.0f, 42.0f, 47.0f, 48.6f, 50.1f},
    {5.2f, 8.5f, 9.0f, 11.6f, 13.5f, 13.3f, 11.7f, 9.8f, 9.7f, 9.6f},
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
    50.4f,
    13.5f,
    1.86944f,
    1.21158f,
    4.56438f,
};

const car_family car_fire = {
    {0.0f, 0.1f, 0.15f, 0.22f, 0.27f, 0.63f, 0.68f, 0.75f, 0.8f, 1.0f},
    {0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.2f},
    {0.0f, 0.05f, 0.31f, 0.31f, 0.35f, 0.35f, 0.8f, 0.9f, 0.9f, 1.0f},
    {0.5f, 1.0f, 1.0f, 0.3f, 0.3f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    1.0f,
    1.0f,
    2.4f,
    2.5f,
    11.0f,
};

const car_family car_tract = {
    {0.0f, 0.05f, 0.15f, 0.28f, 0.38f, 0.62f, 0.72f, 0.85f, 0.95f, 1.0f},
    {0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.2f, 0.0f, 0.0f, 0.2f, 0.2f},
    {0.0f, 0.03f, 0.04f, 0.2f, 0.45f, 0.55f, 0.8f, 0.85f, 0.95f, 1.0f},
    {0.3f, 0.3f, 0.6f, 0.67f, 0.7f, 1.0f, 1.0f, 0.7f, 0.7f, 0.3f},
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
    {0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f},
    1.0f,
    1.0f,
    2.4f,
    2.5f,
    5.0f,
};

// The boat narrows to a point at the bow and ends at the waterline at the
// stern.
const car_family car_boat = {
    {0.0f, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1.0f},
    {0.5f, 0.25f, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {0.0f, 0.15f, 0.3f, 0.45f, 0.55f, 0.6f, 0.75f, 0.76f, 0.95f, 1.0f},
    {0.5f, 0.6f, 0.65f, 0.65f, 1.0f, 0.6f, 0.6f, 0.7f, 0.7f, 0.0f},
    {0.0f, 0.4f, 0.7f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f, 0.8f},
    {0.0f, 0.4f, 0.7f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f, 0.9f, 0.8f},
    1.0f,
    1.0f,
    2.0f,
    1.5f,
    8.0f,
};

constexpr int CAR_TYPES = 12;  // cars 0-7, police car, fire truck, tractor, boat
constexpr int CAR_TYPE_COP = 8, CAR_TYPE_FIRE = 9, CAR_TYPE_TRACTOR = 10, CAR_TYPE_BOAT = 11;

const float car_up[3] = {0.0f, 1.0f, 0.0f};
const float car_north[3] = {0.0f, 0.0f, -1.0f};
const float car_south[3] = {0.0f, 0.0f, 1.0f};
const float car_east[3] = {1.0f, 0.0f, 0.0f};
const float car_west[3] = {-1.0f, 0.0f, 0.0f};
// the roof's slopes towards the front and the rear, as the lighting was
// tuned to them (not of unit length)
const float car_nroof[3] = {0.0f, 0.7f, -0.7f};
const float car_sroof[3] = {0.0f, 0.7f, 0.7f};

struct car_vertex {
    float x, y, z, s, t;
};

// One ring of the outline: right side front to rear, then left side rear
// to front.
void car_ring(const car_family& f, const float* zrat, const float* yrat, const float* xrat, float t1, float t2,
              car_vertex* ring)
{
    for (int i = 0; i < CAR_RING; i++) {
        const int j = i < CAR_STATIONS ? i : CAR_RING - 1 - i;
        const float side = i < CAR_STATIONS ? 0.5f : -0.5f;
        const float zr = zrat[j] / f.z_unit, yr = yrat[j] / f.y_unit;
        car_vertex& v = ring[i];
        v.x = f.width * xrat[j] * side;
        v.y = f.height * yr;
        v.z = (zr - 0.5f) * f.length;
        v.s = (v.z + 0.5f * f.length) / f.length;
        v.t = t1 + (v.y / f.height) * (t2 - t1);
    }
}

void car_emit(const car_vertex& v)
{
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.x, v.y, v.z);
}

}  // namespace

void init_a_car_geo(int type)
{
    const car_family& f = type == CAR_TYPE_FIRE      ? car_fire
                          : type == CAR_TYPE_TRACTOR ? car_tract
                          : type == CAR_TYPE_BOAT    ? car_boat
                                                     : car_corv;
    // bands of 33 texel rows at a pitch of 34 in the 256-row picture; cars
    // 4-7 wear the paint of 0-3, the boat the whole picture
    const int band = type < 4 ? type : type - 4;
    float t1 = float(34 * band) / 256.0f, t2 = float(34 * band + 33) / 256.0f;
    if (type == CAR_TYPE_BOAT) t1 = 0.0f, t2 = 1.0f;

    car_vertex lo[CAR_RING], hi[CAR_RING];
    car_ring(f, f.zrat_lo, f.yrat_lo, f.xrat_lo, t1, t2, lo);
    car_ring(f, f.zrat_hi, f.yrat_hi, f.xrat_hi, t1, t2, hi);

    // the flanks and both ends in one band round the outline
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= CAR_RING; i++) {
        if (i == 0 || i == CAR_RING) glNormal3fv(car_east);
        if (i == 9) glNormal3fv(car_south);
        if (i == 10) glNormal3fv(car_west);
        if (i == 18) glNormal3fv(car_north);
        const int k = i % CAR_RING;
        car_emit(hi[k]);
        car_emit(lo[k]);
    }
    glEnd();

    // the roof across the upper outline, left to right at each station
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j < CAR_STATIONS; j++) {
        if (j == 0 || j == 5 || j == 8) glNormal3fv(car_up);
        if (j == 3) glNormal3fv(car_nroof);
        if (j == 6) glNormal3fv(car_sroof);
        car_emit(hi[CAR_RING - 1 - j]);
        car_emit(hi[j]);
    }
    glEnd();
    // open underneath: nobody sees the floor
}

// ---------------------------------------------------------------------------
// Traffic: the bodies of the vehicles the pass listed, then by dusk and night
// their head, tail and brake lights, turn signals and beacons.
// ---------------------------------------------------------------------------

namespace {

// Bodies show within one nautical mile; lights as far as they were listed.
constexpr float car_body_dissqr = 1852.0f * 1852.0f;
// The lights come on past this night factor.
constexpr float car_lights_on = 0.3f;

// Flash state, kept across passes: beacon side (0.2 s), beacon flicker
// (0.05 s, the second beacon opposite the first), alternating headlights of
// the service vehicles (0.1 s) and the turn signal (0.5 s).
int car_flash0 = 0, car_flash1 = 0, car_flash2 = 1, car_flash3 = 0, car_blinkon = 0;

int car_list_of(int type)
{
    // clang-format off
    const int lists[CAR_TYPES] = {ren.DL_vett0, ren.DL_vett1, ren.DL_vett2, ren.DL_vett3,
                                  ren.DL_vett4, ren.DL_vett5, ren.DL_vett6, ren.DL_vett7,
                                  ren.DL_cop,   ren.DL_fire,  ren.DL_tractor, ren.DL_boat};
    // clang-format on
    return type >= 0 && type < CAR_TYPES ? lists[type] : 0;
}

// One vehicle's lights are given in its own frame: a to its right, h up, b
// towards its rear.
struct car_frame {
    float x, y, z, cos_psi, sin_psi;
    int seed;
};

// A light drawn as a GL point takes the size on the screen the textured
// light has at its distance: a square of half-side distance^0.7 times
// ren.size_mult times its size, seen from that distance through the pass's
// projection, in whole pixels; never under two pixels, which a display
// still shows as a light where one pixel is lost among the ground's.
constexpr float car_point_min_px = 2.0f;
float car_px_per_tan = 0.0f;  // the pass's pixels per unit of view tangent, up the screen

void car_points_scale()
{
    GLfloat proj[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, vp);
    car_px_per_tan = 0.5f * proj[5] * float(vp[3]);
}

float car_point_px(float x, float y, float z, float size)
{
    const float dx = x - ren.view_xyz[0], dy = y - ren.view_xyz[1], dz = z - ren.view_xyz[2];
    const float d2 = dx * dx + dy * dy + dz * dz;
    float px = 0.0f;
    if (d2 > 0.0f) {
        const float half = std::pow(d2, 0.35f) * ren.size_mult * size;
        px = std::round(2.0f * half / std::sqrt(d2) * car_px_per_tan);
    }
    return std::isfinite(px) && px > car_point_min_px ? px : car_point_min_px;
}

void car_light(const car_frame& f, float a, float h, float b, float r, float g, float bl, float alpha, float size)
{
    const float x = f.x + a * f.cos_psi - b * f.sin_psi, y = f.y + h, z = f.z + a * f.sin_psi + b * f.cos_psi;
    if (!ren.tex_lites) size = car_point_px(x, y, z, size);
    util_point_lite_draw(x, y, z, r, g, bl, alpha, size, f.seed, 0, 0);
}

float car_flicker(int flag) { return flag ? 3.0f : 1.0f; }

void car_lights(const vec_any_car_struct& car, int seed)
{
    const float* p = car.xyzpsidissqr;
    const float psi_rad = p[3] * con.degtorad;
    const car_frame f = {p[0], p[1], p[2], std::cos(psi_rad), std::sin(psi_rad), seed};
    const bool truck = car.type == CAR_TYPE_FIRE;
    const float lon_head = truck ? -6.0f : -3.0f, lon_tail = truck ? 6.0f : 4.0f;

    if (truck) {
        // one front and one rear beacon, on opposite sides
        if (!car_flash0) car_light(f, 0.8f, 3.0f, -3.0f, 1.0f, 0.2f, 0.2f, 1.0f, car_flicker(car_flash1));
        if (car_flash0) car_light(f, -0.8f, 3.0f, -3.0f, 1.0f, 0.2f, 0.2f, 1.0f, car_flicker(car_flash2));
        if (car_flash0) car_light(f, 0.8f, 3.0f, 4.5f, 1.0f, 0.2f, 0.2f, 1.0f, car_flicker(car_flash1));
        if (!car_flash0) car_light(f, -0.8f, 3.0f, 4.5f, 1.0f, 0.2f, 0.2f, 1.0f, car_flicker(car_flash2));
    }
    if (car.type == CAR_TYPE_COP) {
        const float side = car_flash0 ? -0.8f : 0.8f;
        car_light(f, side, 2.0f, 1.0f, 0.5f, 0.5f, 1.0f, 1.0f, car_flicker(car_flash1));
    }

    // facing the camera by its heading, not by the bearing to it
    const float d = fltwrap(p[3] - ren.final_psi, -180.0f, 180.0f);
    if (std::fabs(d) > 90.0f) {
        const bool both = car.type < CAR_TYPE_COP;
        if (both || car_flash3) car_light(f, 0.8f, 1.0f, lon_head, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        if (both || !car_flash3) car_light(f, -0.8f, 1.0f, lon_head, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        return;
    }
    // half strength at rest, full when braking; the signalling side dark
    // every other half second (still drawn, transparent)
    float alpha_l = car.brakes ? 1.0f : 0.5f, alpha_r = alpha_l;
    if (car_blinkon && car.blinker == 0) alpha_l = 0.0f;
    if (car_blinkon && car.blinker == 2) alpha_r = 0.0f;
    car_light(f, -0.8f, 1.0f, lon_tail, 1.0f, 0.0f, 0.0f, alpha_l, 1.0f);
    car_light(f, 0.8f, 1.0f, lon_tail, 1.0f, 0.0f, 0.0f, alpha_r, 1.0f);
}

}  // namespace

void plot_cars()
{
    // the writers keep the count within the list; never read past it
    const int count = std::min(ren.car_size, int(vec_any_car.size()));

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(194, 0);
    for (int c = 0; c < count; c++) {
        const vec_any_car_struct& car = vec_any_car[size_t(c)];
        if (!(car.xyzpsidissqr[4] < car_body_dissqr)) continue;
        const int list = car_list_of(car.type);
        glPushMatrix();
        glTranslatef(car.xyzpsidissqr[0], car.xyzpsidissqr[1], car.xyzpsidissqr[2]);
        glRotatef(car.xyzpsidissqr[3], 0.0f, -1.0f, 0.0f);
        if (list > 0) glCallList(GLuint(list));
        glPopMatrix();
    }

    if (!(ren.lite_rat_on > car_lights_on)) return;
    if (mnw.puff5) car_flash0 = !car_flash0;
    if (mnw.puff20) car_flash1 = !car_flash1;
    if (mnw.puff20) car_flash2 = !car_flash2;
    if (mnw.puff10) car_flash3 = !car_flash3;
    if (mnw.puff2) car_blinkon = !car_blinkon;

    util_point_lites_begin();
    if (!ren.tex_lites) car_points_scale();
    for (int c = 0; c < count; c++) {
        const vec_any_car_struct& car = vec_any_car[size_t(c)];
        if (car.lites) car_lights(car, c);
    }
    util_point_lites_end();
}
