// The last stage of a region load: what no tile stores (hangars, towers,
// navaid objects, a forest fire and new places for the boats), and the whole
// planet as a coarse sphere in the new region frame.
#include <cmath>
#include <cstdlib>

#include "records/rec_scn.h"
#include "platform/platform.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Region helpers
// ---------------------------------------------------------------------------
static void finish_xz(float lat, float lon, float ele, float* x, float* z)
{
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, lat, lon, ele);
    *x = float(dx);
    *z = float(dz);
}

// ---------------------------------------------------------------------------
// Airports and navaids
// ---------------------------------------------------------------------------
static void finish_hangars(const vec_apt_struct& apt, float lo_lat, float hi_lat, float lo_lon, float hi_lon)
{
    rwy_wrl = 0;
    const vec_rwy_struct& rwy = apt.rwy[0];
    const float w = fltmax2(4.2f * rwy.width, 80.0f);  // to the right of the centre line
    const float l = 0.35f * rwy.len;                   // back from the runway point
    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, rwy.lat, rwy.lon, apt.h);
    const float psi = rwy.psi_true * con.degtorad;
    const float s = std::sin(psi), c = std::cos(psi);
    float x0 = float(dx) + w * c - l * s;
    float z0 = float(dz) + l * c + w * s;
    for (int k = 0; k < 4; k++) {
        x0 += 45.0f * s;
        z0 -= 45.0f * c;
        double lat, lon, ele;
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x0, dy, z0);
        if (lat >= lo_lat + 0.01f && lat <= hi_lat - 0.01f && lon >= lo_lon + 0.01f &&
            lon <= hi_lon - 0.01f && !in_runway(apt_wrl, -1, 0, x0, z0))
            MPSP_manage_obs_lis(x0, z0, 0.0f, 0.0f, "hangar", 94, 1);
    }
}

static void finish_tower(const vec_apt_struct& apt, float lo_lat, float hi_lat, float lo_lon, float hi_lon)
{
    if (std::fabs(apt.twr_lat) <= 0.01f && std::fabs(apt.twr_lon) <= 0.01f) return;  // none given
    if (!(lo_lat <= apt.twr_lat && apt.twr_lat <= hi_lat && lo_lon <= apt.twr_lon && apt.twr_lon <= hi_lon))
        return;
    float x, z;
    finish_xz(apt.twr_lat, apt.twr_lon, apt.h, &x, &z);
    MPSP_manage_obs_lis(x, z, 0.0f, apt.twr_hgt, apt.apt_name, 1, 1);
}

struct finish_nav_object {
    const char* path;
    int typ;
    int turned;  // takes the navaid's course as heading
};

static finish_nav_object finish_nav_kind(int type)
{
    switch (type) {
    case NAV_NDB:
    case NAV_DME: return {"NAVAID: NDB", 9, 0};
    case NAV_VOR: return {"NAVAID: VOR", 10, 0};
    case NAV_ILS_LOC: return {"NAVAID: ILS", 11, 1};
    case NAV_LOC: return {"NAVAID: LOC", 11, 1};
    case NAV_GS: return {"NAVAID: SLO", 12, 0};
    case NAV_OM:
    case NAV_MM:
    case NAV_IM: return {"NAVAID: MAR", 13, 0};
    default: return {nullptr, 0, 0};
    }
}

static void finish_navaids(float lo_lat, float hi_lat, float lo_lon, float hi_lon)
{
    // the ship-borne navaids at the front of the list move with their ships
    const int first = region_planet() == 0 ? 6 : 0;
    for (nav_wrl = first; nav_wrl < int(vec_nav.size()); nav_wrl++) {
        const vec_nav_struct& n = vec_nav[nav_wrl];
        if (!n.inreg || !(lo_lat < n.lat && n.lat < hi_lat && lo_lon < n.lon && n.lon < hi_lon)) continue;
        const finish_nav_object kind = finish_nav_kind(n.type);
        if (!kind.path) continue;
        float x, z;
        finish_xz(n.lat, n.lon, n.h, &x, &z);
        MPSP_manage_obs_lis(x, z, kind.turned ? n.psi_true : 0.0f, 0.0f, kind.path, kind.typ, 1);
    }
}

// ---------------------------------------------------------------------------
// Fire and boats (Earth)
// ---------------------------------------------------------------------------
static void finish_fire(int typeshift)
{
    const int p = region_planet();
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    scn.fire_avail = 0;
    if (typeshift != 1) {
        // a fire carried over a shift burns on while it is well inside the grid
        const float* lo = planexyz[20][20];
        const float* hi = planexyz[imax - 20][jmax - 20];
        for (int k = 0; k < 10; k++) {
            const float x = scn.firexyz[k][0], z = scn.firexyz[k][2];
            if (lo[0] <= x && x <= hi[0] && -lo[2] <= -z && -z <= -hi[2]) scn.fire_avail = 1;
        }
        if (scn.fire_avail) return;
    }
    float best = 0.0f;
    for (int i = 20; i <= imax - 20; i += 10)
        for (int j = 20; j <= jmax - 20; j += 10) {
            if (poly_is_wet(i, j)) continue;
            const float steep = std::sqrt(sqr(planenrml[i][j][0]) + sqr(planenrml[i][j][2]));
            if (!(steep > best)) continue;
            if (float(hl_rand()) / float(hl_rand_max) >= 0.1f) continue;
            best = steep;
            scn.fire_avail = 1;
            for (int k = 0; k < 10; k++) {
                scn.firexyz[k][0] = planexyz[i][j][0];
                scn.firexyz[k][2] = planexyz[i][j][2];
                scn.fire_on[k] = 1;
            }
        }
}

// Water near a coast: a cell of a read tile's sea with 1 ... 20 dry cells
// among the 121 around it, none of them within four cells nor ahead
// (north, the ships' first heading), so a ship starting there sails on for
// some minutes before it turns away from the land.
static int finish_coastal(int i, int j)
{
    if (!poly_is_sea(i, j)) return 0;
    int dry = 0;
    for (int di = -10; di <= 10; di += 2)
        for (int dj = -10; dj <= 10; dj += 2)
            if (!poly_is_wet(i + di, j + dj)) {
                if (std::abs(di) <= 4 && dj >= -4) return 0;
                dry++;
            }
    return dry >= 1 && dry <= 20;
}

static void finish_boats()
{
    const int p = region_planet();
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    static const int spaced[4] = {0, 1, 3, 4};
    for (int b = 0; b < 6; b++) {
        if (ret_xz_inreg(env.boat_x[b], env.boat_z[b])) continue;
        for (int i = 50; i <= imax - 50; i += 5)
            for (int j = 50; j <= jmax - 50; j += 5) {
                if (!finish_coastal(i, j)) continue;
                float c[3];
                for (int k = 0; k < 3; k++) c[k] = (planexyz[i][j][k] + planexyz[i + 1][j + 1][k]) * 0.5f;
                bool clear = true;
                for (int o : spaced)
                    if (!(sqr(c[0] - env.boat_x[o]) + sqr(c[2] - env.boat_z[o]) > 1.0e8f)) clear = false;
                if (!clear) continue;
                double lat, lon, ele;
                xdob_latlonel_with_xyz(&lat, &lon, &ele, c[0], c[1], c[2]);
                if (!(ele > -100.0 && ele < 100.0)) continue;
                env.boat_x[b] = c[0];
                env.boat_y[b] = c[1];
                env.boat_z[b] = c[2];
            }
    }
}

int MP_finish_planet(int typeshift)
{
    const int p = region_planet();
    const float lo_lat = env.lat_sou, hi_lat = env.lat_sou + float(lat_secs[p]);
    const float lo_lon = env.lon_wes, hi_lon = env.lon_wes + float(lon_secs[p]);

    for (apt_lcl = 0; apt_lcl <= apt_lcl_max; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const vec_apt_struct& apt = vec_apt[apt_wrl];
        if (apt.def_bld && !apt.rwy.empty()) finish_hangars(apt, lo_lat, hi_lat, lo_lon, hi_lon);
        if (apt.twr_vis) finish_tower(apt, lo_lat, hi_lat, lo_lon, hi_lon);
    }
    finish_navaids(lo_lat, hi_lat, lo_lon, hi_lon);

    if (p == 1) return 1;
    finish_fire(typeshift);
    finish_boats();
    return 1;
}

// ---------------------------------------------------------------------------
// The far-planet sphere
// ---------------------------------------------------------------------------
static void finish_sphere_points()
{
    for (int lat = 0; lat <= 180; lat++)
        for (int lon = 0; lon <= 360; lon++) {
            // each pole is one point, whatever the longitude
            const int from_lon = (lat == 0 || lat == 180) ? 0 : lon;
            if (from_lon != lon) {
                for (int k = 0; k < 3; k++) planet_xyz[lon][lat][k] = planet_xyz[0][lat][k];
                continue;
            }
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lat - 90, lon - 180, 0.0);
            planet_xyz[lon][lat][0] = float(x);
            planet_xyz[lon][lat][1] = float(y);
            planet_xyz[lon][lat][2] = float(z);
        }
}

int SP_finish_planet()
{
    finish_sphere_points();
    world_imports.planet_build_sphere();
    return 1;
}
