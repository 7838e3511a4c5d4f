// The ground-cover pass of a render: lines on the ground, the airports,
// then the objects on the ground (drawing phase 8) and phase 9; with the
// hot-air balloons that drift around the user's aircraft on fair days.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft_draw/aircraft_draw.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

// Balloons stay within three nautical miles of the user's aircraft.
constexpr float cov_balloon_radius = 3.0f * 1852.0f;
constexpr float cov_balloon_height = 100.0f;  // above the ground under it, m
constexpr float cov_basket_y = -17.0f;        // the people in the basket, below the origin

// Fair enough for balloons: drawn objects, a mild sea-level temperature,
// daylight and more than five miles' visibility. Daylight is the renderer's
// night factor short of where the lights come on: even a clear noon keeps
// the factor well above 0.
bool cov_balloon_weather()
{
    return stg.drawobjects && con.sl_T_cel >= 15.0f && con.sl_T_cel <= 25.0f &&
           ren.lite_rat_on <= REN_LITES_ON_RAT && atm.vis_rep * con.mtrstonm > 5.0f;
}

}  // namespace

void balloons_step_and_draw()
{
    const float ax = float(flt[0].dob_x), az = float(flt[0].dob_z);
    for (int b = 0; b < SCN_BALLOONS; b++) {
        float& x = scn.balloon_x[b];
        float& z = scn.balloon_z[b];
        const float dis = std::sqrt((x - ax) * (x - ax) + (z - az) * (z - az));
        // never placed since start-up, or left behind: back on the circle
        if ((x == 0.0f && z == 0.0f) || dis > cov_balloon_radius) {
            const float dir_rad = float(hl_rand()) * 360.0f / float(hl_rand_max) * con.degtorad;
            x = float(flt[0].dob_x + double(cov_balloon_radius * std::sin(dir_rad)));
            z = float(flt[0].dob_z - double(cov_balloon_radius * std::cos(dir_rad)));
            scn.balloon_i[b] = scn.balloon_j[b] = 0;
        }
        x += atm.wind_X_msc * mnw.prd_FM;
        z += atm.wind_Z_msc * mnw.prd_FM;
        float vx = 0.0f, vy = 0.0f, vz = 0.0f;
        scn.balloon_y[b] = find_local_y(x, z, &vx, &vy, &vz, &scn.balloon_i[b], &scn.balloon_j[b], 0) + cov_balloon_height;

        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        OGL_bind(199 + b, 0);
        glPushMatrix();
        glTranslatef(x, scn.balloon_y[b], z);
        if (ren.DL_balloon > 0) glCallList(GLuint(ren.DL_balloon));  // none before start-up has built it
        // four people round the basket, each facing out over its side
        scenery_objects_imports.OGL_person(0.0f, cov_basket_y, -0.6f, 0.0f, 1.0f);
        scenery_objects_imports.OGL_person(0.6f, cov_basket_y, 0.0f, 90.0f, 2.0f);
        scenery_objects_imports.OGL_person(0.0f, cov_basket_y, 0.6f, 180.0f, 3.0f);
        scenery_objects_imports.OGL_person(-0.6f, cov_basket_y, 0.0f, 270.0f, 4.0f);
        glPopMatrix();
    }
}

void APPLICATION_cover_terrain()
{
    ships_step();
    if (!ren.ground_is_vis) return;
    ren.car_size = 0;
    constexpr float one_nm_sqr = 1852.0f * 1852.0f;
    // moving cars show their lights from farther away at night
    scn.sqr_max_dis_moving = ren.lite_rat_on > 0.3f ? sqr_max_dis_lite : one_nm_sqr;
    scn.sqr_max_dis_parked = one_nm_sqr;
    const bool lines = stg.drawvectors || stg.drawtlines;
    if (lines) scenery_objects_imports.plot_vectors1();
    plot_airports();
    if (lines) scenery_objects_imports.plot_vectors2();
    if (AVPDoDrawingHook(8)) {
        scenery_objects_imports.plot_cus_spec();
        plot_explosions();
        // fires burn only above freezing and in dry weather
        if (scn.fire_avail && con.sl_T_cel > 0.0f && atm.rain_set < 0.01f && stg.drawfires) plot_fires();
        manage_ships();
        plot_cars();
        if (cov_balloon_weather()) balloons_step_and_draw();
    }
    AVPDoDrawingHook(9);
}
