// Lightning in thunderstorms: about once a second a candidate strike within
// 40 nm of the eye; over dense cloud it becomes three jagged bolts from the
// cloud down to the ground, a flash of 0.2 to 0.4 s and thunder that falls
// in pitch and loudness with the distance.
#include "cockpit_io/cockpit_io.h"
#include "render/render_local.h"

#include <cmath>

#include "flightmodel/flightmodel.h"
#include "scenery_objects/scenery_objects.h"
#include "records/rec_atm.h"

// A fresh draw, 0 ... 1.
static float lightning_r()
{
    return float(hl_rand()) / float(hl_rand_max);
}

// Bolt k from its start point down to the ground in 199 random steps.
static void lightning_bolt(int k, const float* start, int* ci, int* cj)
{
    float lat, lon, ele, tx, y_top, tz;
    latlonel_with_xyz(&lat, &lon, &ele, start[0], start[1], start[2]);
    xyz_with_latlonel(&tx, &y_top, &tz, lat, lon, start[1]);
    float nx, ny, nz;
    const float y_bot = find_local_y(start[0], start[2], &nx, &ny, &nz, ci, cj, 0);
    const float y_step = (y_top - y_bot) / 200.0f;
    float(*b)[3] = atm.strike_xyz[k];
    b[0][0] = start[0], b[0][1] = start[1], b[0][2] = start[2];
    for (int n = 1; n < 200; n++) {
        b[n][0] = b[n - 1][0] + y_step * (lightning_r() - 0.5f);
        b[n][1] = b[n - 1][1] - y_step * (lightning_r() + 0.5f);
        b[n][2] = b[n - 1][2] + y_step * (lightning_r() - 0.5f);
    }
}

// A candidate strike: when the cloud at it is dense, its bolts, flash and thunder.
static void lightning_try()
{
    atm.strike_distance = 0.01f + 39.99f * lightning_r();
    const float a = 2.0f * con.pi * lightning_r();
    const float x = ren.view_xyz[0] + atm.strike_distance * std::sin(a) * con.nmtomtrs;
    const float z = ren.view_xyz[2] - atm.strike_distance * std::cos(a) * con.nmtomtrs;
    const float h = atm.base_h_MSL[atm.prim_layer == 0 ? 0 : 1] + ren.act_puf_rad;
    int ix, ih, iz;
    cloud_parcel_index(x, h, z, &ix, &ih, &iz);
    if (!(parcel_rho[ix][ih][iz] > 0.2f)) return;

    int ci = 0, cj = 0;
    float start[3] = {x, h, z};
    for (int k = 0; k < 3; k++) {
        // the next bolt branches off this one
        lightning_bolt(k, start, &ci, &cj);
        for (int c = 0; c < 3; c++) start[c] = atm.strike_xyz[k][133][c];
    }
    atm.strike_stop_time = mnw.totl_time + 0.2f + 0.2f * lightning_r();
    const float q = 5.0f / atm.strike_distance;
    if (q > 0.3f) SOUND_play_buffer(29, fltlim(q, 0.3f, 1.0f), fltlim(q, 0.0f, 1.0f));
}

void scene_lightning()
{
    // none while a flash lasts, nor at a freezing sea level
    if (mnw.puff1 && atm.tstm_set > 0.0f && con.sl_T_cel > 0.0f && mnw.totl_time > atm.strike_stop_time)
        lightning_try();
    if (mnw.totl_time < atm.strike_stop_time)
        atm.strike_alpha = interp(atm.strike_stop_time - 0.2f, 1.0f, atm.strike_stop_time, 0.0f, mnw.totl_time, 0);
    else
        atm.strike_alpha = 0.0f;
}
