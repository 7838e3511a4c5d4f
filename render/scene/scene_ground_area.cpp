// Which part of the ground the camera sees: the larger of the wedge a
// level view spans out to the visibility and the footprint a downward view
// covers, with a margin; from it the window of grid cells to draw, and the
// eye's position and the ground under it.
#include "render/render_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "world/world.h"

#include <algorithm>
#include <cmath>

namespace {

// The wedge's value where it reaches farther, the footprint's otherwise.
float ground_pick(float wedge, float foot) { return (std::fabs(wedge) > std::fabs(foot)) ? wedge : foot; }

bool ground_orbit_view(int v) { return v == 1519 || v == 1520 || v == 1539; }

}  // namespace

void scene_visible_ground(const scene_pass& sp)
{
    const float r = con.degtorad;
    const float psi = ren.final_psi, th = ren.final_the;
    const float half_fov = sp.FOV_use * 0.5f;
    const float sin_l = std::sin((psi - half_fov) * r), cos_l = std::cos((psi - half_fov) * r);
    const float sin_r = std::sin((psi + half_fov) * r), cos_r = std::cos((psi + half_fov) * r);
    const float G = atm.vis_ground / std::cos(half_fov * r);

    // the wedge shrinks and the footprint grows as the view pitches down
    const float C = std::sqrt(std::cos(fltlim(th, -89.9f, 0.0f) * r));
    const float S = sqr(std::sin(fltlim(-th, 0.0f, 89.9f) * r));
    const float xr = float(mnw.x_res_now), yr = float(mnw.y_res_now);
    const float R = xr > 0.0f ? std::sqrt(xr * xr + yr * yr) / xr : 1.0f;
    const float W = std::tan(half_fov * r) * sp.vis_dis_vert * R;
    const float H = xr > 0.0f ? W * yr / xr : W;

    const float wedge[4][2] = {{C * sin_l, -C * cos_l},
                               {C * G * sin_l, -C * G * cos_l},
                               {C * G * sin_r, -C * G * cos_r},
                               {C * sin_r, -C * cos_r}};
    const float s = ren.sin_final_psi, c = ren.cos_final_psi;
    const float foot[4][2] = {{S * (-W * c - H * s), S * (H * c - W * s)},
                              {S * (-W * c + H * s), S * (-W * s - H * c)},
                              {S * (W * c + H * s), S * (W * s - H * c)},
                              {S * (W * c - H * s), S * (W * s + H * c)}};
    const float lim = (dis_fog_avail ? atm.vis_ground : G) + 1000.0f;
    const float corner_psi[4] = {-135.0f, -45.0f, 45.0f, 135.0f};
    float cx[4], cz[4];
    for (int k = 0; k < 4; k++) {
        const float a = (psi + corner_psi[k]) * r;
        const float x = ground_pick(wedge[k][0], foot[k][0]) + 1000.0f * std::sin(a);
        const float z = ground_pick(wedge[k][1], foot[k][1]) - 1000.0f * std::cos(a);
        cx[k] = fltlim(x, -lim, lim) + ren.view_xyz[0];
        cz[k] = fltlim(z, -lim, lim) + ren.view_xyz[2];
    }
    ren.x0_cone_ground = cx[0], ren.z0_cone_ground = cz[0];
    ren.x1_cone_ground = cx[1], ren.z1_cone_ground = cz[1];
    ren.x2_cone_ground = cx[2], ren.z2_cone_ground = cz[2];
    ren.x3_cone_ground = cx[3], ren.z3_cone_ground = cz[3];

    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, ren.view_xyz[0], ren.view_xyz[1], ren.view_xyz[2]);
    ren.view_lat = float(lat), ren.view_lon = float(lon), ren.view_ele = float(ele);

    // the eye and the area's south-west and north-east corners, pulled back
    // inside the loaded region
    double sw_lat, sw_lon, sw_ele, ne_lat, ne_lon, ne_ele;
    xdob_latlonel_with_xyz(&sw_lat, &sw_lon, &sw_ele, fltmin4(cx[0], cx[1], cx[2], cx[3]), ren.view_xyz[1],
                           fltmax4(cz[0], cz[1], cz[2], cz[3]));
    xdob_latlonel_with_xyz(&ne_lat, &ne_lon, &ne_ele, fltmax4(cx[0], cx[1], cx[2], cx[3]), ren.view_xyz[1],
                           fltmin4(cz[0], cz[1], cz[2], cz[3]));
    const int p = intlim(env.planet, 0, 1);
    const double lat_lo = env.lat_sou + 0.1, lat_hi = env.lat_sou + lat_secs[p] - 0.1;
    const double lon_lo = env.lon_wes + 0.1, lon_hi = env.lon_wes + lon_secs[p] - 0.1;
    auto clamp = [](double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); };
    double pts[3][3] = {{clamp(lat, lat_lo, lat_hi), clamp(lon, lon_lo, lon_hi), ele},
                        {clamp(sw_lat, lat_lo, lat_hi), clamp(sw_lon, lon_lo, lon_hi), sw_ele},
                        {clamp(ne_lat, lat_lo, lat_hi), clamp(ne_lon, lon_lo, lon_hi), ne_ele}};
    float px[3], pz[3];
    for (int k = 0; k < 3; k++) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, pts[k][0], pts[k][1], pts[k][2]);
        px[k] = fltlim(float(x), env.lo_x, env.hi_x);
        pz[k] = fltlim(float(z), env.lo_z, env.hi_z);
    }

    float nx, ny, nz;  // the normals are not wanted
    ren.local_y_vp = find_local_y(px[0], pz[0], &nx, &ny, &nz, &ren.ic_plot, &ren.jc_plot, 1);
    find_local_y(px[1], pz[1], &nx, &ny, &nz, &ren.i1_plot, &ren.j1_plot, 0);
    find_local_y(px[2], pz[2], &nx, &ny, &nz, &ren.i2_plot, &ren.j2_plot, 0);
    // a far orbit: the next render treats the eye as in space
    if (ground_orbit_view(ren.view_type_act) && ren.circ_dist > con.planet_rad) ren.local_y_vp = -ren.circ_dist;

    // the window always holds the eye's own cell
    const int imax = regn_imax[p] - 1, jmax = regn_jmax[p] - 1;
    ren.i1_plot = intlim(std::min(ren.i1_plot, ren.ic_plot), 0, imax);
    ren.i2_plot = intlim(std::max(ren.i2_plot, ren.ic_plot), 0, imax);
    ren.j1_plot = intlim(std::min(ren.j1_plot, ren.jc_plot), 0, jmax);
    ren.j2_plot = intlim(std::max(ren.j2_plot, ren.jc_plot), 0, jmax);
}
