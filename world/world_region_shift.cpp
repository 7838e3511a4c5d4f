// The worker half of a region load: everything that moves is carried into
// the new region frame by one turn about the planet centre (so its latitude,
// longitude and elevation stay), then the grid is reset to its flat default
// and the cell lists are emptied for the tile reader.
#include <cmath>

#include "aircraft/aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_render.h"
#include "records/rec_scn.h"
#include "platform/platform.h"
#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Quaternions over north, east, down
// ---------------------------------------------------------------------------
void rot_quat(const float* q, float x, float y, float z, float* ox, float* oy, float* oz)
{
    const float v[4] = {0.0f, -z, x, -y};
    const float conj[4] = {q[0], -q[1], -q[2], -q[3]};
    float qv[4], s[4];
    mul_quat(q, v, qv);
    mul_quat(qv, conj, s);
    *ox = s[2];
    *oy = -s[3];
    *oz = -s[1];
}

// The same turn in double precision, for positions.
static void shift_rot_double(const double* q, double* x, double* y, double* z)
{
    const double w = q[0], a = q[1], b = q[2], c = q[3];
    const double n = -*z, e = *x, d = -*y;
    // t = 2 (q_vec x v); v' = v + w t + q_vec x t
    const double tn = 2.0 * (b * d - c * e);
    const double te = 2.0 * (c * n - a * d);
    const double td = 2.0 * (a * e - b * n);
    const double rn = n + w * tn + (b * td - c * te);
    const double re = e + w * te + (c * tn - a * td);
    const double rd = d + w * td + (a * te - b * tn);
    *x = re;
    *y = -rd;
    *z = -rn;
}

// ---------------------------------------------------------------------------
// Carrying
// ---------------------------------------------------------------------------
static float shift_q[4];    // the turn of the load under way
static double shift_qd[4];  // the same in double precision, for positions

// The turn from the old region frame into the new one: about the east axis
// by the new reference latitude, about the north axis by -dlon, about the
// east axis by minus the old reference latitude (degrees; any move).
static void shift_build_turn(double n_lat, double o_lat, double dlon)
{
    const float r = con.degtorad;
    const float fN = float(n_lat), fO = float(o_lat), fL = float(dlon);
    const float cN = std::cos(fN * 0.5f * r), sN = std::sin(fN * 0.5f * r);
    const float cO = std::cos(fO * 0.5f * r), sO = std::sin(fO * 0.5f * r);
    const float cL = std::cos(fL * 0.5f * r), sL = std::sin(fL * 0.5f * r);
    shift_q[0] = cN * cL * cO + sN * cL * sO;
    shift_q[1] = -cN * sL * cO + sN * sL * sO;
    shift_q[2] = -cN * cL * sO + sN * cL * cO;
    shift_q[3] = cN * sL * sO + sN * sL * cO;

    // single-precision sines would leave the aircraft up to half a metre off
    const double rd = 3.141592653589793 / 360.0;
    const double dN = n_lat * rd, dO = o_lat * rd, dL = dlon * rd;
    const double cNd = std::cos(dN), sNd = std::sin(dN), cOd = std::cos(dO), sOd = std::sin(dO);
    const double cLd = std::cos(dL), sLd = std::sin(dL);
    shift_qd[0] = cNd * cLd * cOd + sNd * cLd * sOd;
    shift_qd[1] = -cNd * sLd * cOd + sNd * sLd * sOd;
    shift_qd[2] = -cNd * cLd * sOd + sNd * cLd * cOd;
    shift_qd[3] = cNd * sLd * sOd + sNd * sLd * cOd;
}

static void shift_build_quat(int typeshift)
{
    const int p = region_planet();
    const float n_lat = env.lat_sou + lat_secs_os[p];
    const float dlat = typeshift == 4 ? 1.0f : typeshift == 5 ? -1.0f
                                                              : 0.0f;
    const float dlon = typeshift == 2 ? -1.0f : typeshift == 3 ? 1.0f
                                                               : 0.0f;
    shift_build_turn(double(n_lat), double(n_lat - dlat), double(dlon));
}

// Turned about the planet's centre in double precision: a single-precision
// height over the planet's radius rounds to half a metre, and the heights of
// what stays put (a rig, a fire) drifted that much at every shift.
static void shift_point(float* x, float* y, float* z)
{
    const double R = con.planet_rad;
    double dx = *x, dy = double(*y) + R, dz = *z;
    shift_rot_double(shift_qd, &dx, &dy, &dz);
    *x = float(dx);
    *y = float(dy - R);
    *z = float(dz);
}

// A point of which only x and z are kept, taken at height h.
static void shift_point_xz(float* x, float* z, float h)
{
    float y = h;
    shift_point(x, &y, z);
}

static void shift_vector(float* x, float* y, float* z)
{
    rot_quat(shift_q, *x, *y, *z, x, y, z);
}

// Turns the aircraft's attitude with the frame: heading, pitch and roll are
// read again from the turned quaternion before it is renormalised.
static void shift_attitude(flt_struct& f)
{
    mul_quat(shift_q, f.q, f.q);
    quat_to_euler(f.q, &f.psi, &f.the, &f.phi);
}

static int shift_planes()
{
    const int n = world_imports.SIM_planes_handled();
    return n < 0 ? 0 : n > FLT_SLOTS ? FLT_SLOTS
                                     : n;
}

static void shift_carry_planes()
{
    const int planes = shift_planes();
    const double R = con.planet_rad;
    for (int p = 0; p < planes; p++) {
        flt_struct& f = flt[p];
        double y = f.dob_y + R;
        shift_rot_double(shift_qd, &f.dob_x, &y, &f.dob_z);
        f.dob_y = y - R;
        shift_vector(&f.vx, &f.vy, &f.vz);
        shift_attitude(f);
    }
}

void region_carry_planes(float old_lat_sou, float old_lon_wes)
{
    const int p = region_planet();
    const double n_lat = double(env.lat_sou) + double(lat_secs_os[p]);
    const double o_lat = double(old_lat_sou) + double(lat_secs_os[p]);
    const double dlon = dobwrap(double(env.lon_wes) - double(old_lon_wes), -180.0, 180.0);
    shift_build_turn(n_lat, o_lat, dlon);
    shift_carry_planes();
}

static void shift_carry_all()
{
    shift_carry_planes();
    const int planes = shift_planes();

    for (int e = 0; e < 8; e++)
        for (int k = 0; k < 1000; k++)
            if (scn.cont_inited[e][k])
                shift_point(&scn.cont_xyz[e][k][0], &scn.cont_xyz[e][k][1], &scn.cont_xyz[e][k][2]);

    for (int k = 0; k < 10; k++) shift_point(&scn.firexyz[k][0], &scn.firexyz[k][1], &scn.firexyz[k][2]);

    shift_point(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2]);
    shift_point(&ren.spot_x, &ren.spot_y, &ren.spot_z);

    for (int b = 0; b < 6; b++) shift_point(&env.boat_x[b], &env.boat_y[b], &env.boat_z[b]);
    for (int b = 0; b < 6; b++) {
        shift_point_xz(&scn.xlast[b], &scn.zlast[b], env.boat_y[b]);
        for (int e = 0; e < 30; e++)
            for (int k = 0; k < 3; k++) shift_point_xz(&scn.cp[b][e][k][0], &scn.cp[b][e][k][1], env.boat_y[b]);
    }

    for (vec_puf_struct& puf : vec_puf) {
        if (!puf.in_play) continue;
        const float old_y = puf.s_y;
        shift_point(&puf.s_x, &puf.s_y, &puf.s_z);
        puf.s_miny += puf.s_y - old_y;
    }

    for (vec_bro_struct& bro : vec_bro) {
        if (bro.type == 0) continue;
        shift_vector(&bro.vx, &bro.vy, &bro.vz);
        shift_point(&bro.x, &bro.y, &bro.z);
    }

    for (int p = 0; p < planes && p < VEH_SLOTS; p++)
        for (int w = 0; w < VEH_WPN_SLOTS; w++) {
            wpn_struct& wpn = veh[p].wpn[w];
            if (wpn.type == 0 || wpn.free_flyer == 0 || wpn.action_mode != 1) continue;
            shift_vector(&wpn.vx, &wpn.vy, &wpn.vz);
            shift_point(&wpn.x, &wpn.y, &wpn.z);
        }

    if (ren.cld_buc_dx > 0.0f && ren.cld_buc_dz > 0.0f)
        shift_point_xz(&ren.cld_buc00_origin_x, &ren.cld_buc00_origin_z, 0.0f);
}

// ---------------------------------------------------------------------------
// The flat default grid
// ---------------------------------------------------------------------------
// Every node at its nominal latitude and longitude at elevation 0. The
// sphere conversion separates into a row and a column part, worked out once
// each instead of once per node.
static void shift_default_grid()
{
    const int p = region_planet();
    const int imax = regn_imax[p], jmax = regn_jmax[p];
    const double deg_to_rad = 0.017453292519943278, pi = 3.141592653589793;
    const double R = con.planet_rad;
    const double ref_lat = (double(env.lat_sou) + double(lat_secs_os[p])) * deg_to_rad;
    const double ref_lon = (double(env.lon_wes) + double(lon_secs_os[p])) * deg_to_rad;
    const double c_ref = std::cos(ref_lat), s_ref = std::sin(ref_lat);

    static double sin_dlon[REGN_DIM_I], cos_dlon[REGN_DIM_I];
    static double cos_lat[REGN_DIM_J], sin_lat[REGN_DIM_J];
    for (int i = 0; i <= imax; i++) {
        const double lon = double(env.lon_wes) + double(i) / double(file_imax[p]);
        double dlon = lon * deg_to_rad - ref_lon;
        if (dlon < -pi) dlon += 2.0 * pi;
        if (dlon > pi) dlon -= 2.0 * pi;
        sin_dlon[i] = std::sin(dlon);
        cos_dlon[i] = std::cos(dlon);
    }
    for (int j = 0; j <= jmax; j++) {
        const double la = (double(env.lat_sou) + double(j) / double(file_jmax[p])) * deg_to_rad;
        cos_lat[j] = std::cos(la);
        sin_lat[j] = std::sin(la);
    }
    for (int i = 0; i <= imax; i++)
        for (int j = 0; j <= jmax; j++) {
            const double Y = R * cos_lat[j] * cos_dlon[i] - R * c_ref;
            const double N = R * sin_lat[j] - R * s_ref;
            planexyz[i][j][0] = float(R * cos_lat[j] * sin_dlon[i]);
            planexyz[i][j][1] = float(Y * c_ref + N * s_ref);
            planexyz[i][j][2] = float(Y * s_ref - N * c_ref);
            landuse[i][j] = 15;
            float(*st)[2] = planest[i][j];
            st[0][0] = 0.0f, st[0][1] = 0.0f;
            st[1][0] = 0.0f, st[1][1] = 1.0f;
            st[2][0] = 1.0f, st[2][1] = 1.0f;
            st[3][0] = 1.0f, st[3][1] = 0.0f;
        }
}

int MP_shift_and_clear(int typeshift)
{
    if (typeshift == 1) {
        // out of the region, so that the finishing finds them new places
        for (int b : {0, 1, 3, 4}) {
            env.boat_x[b] = -9.9e9f;
            env.boat_z[b] = -9.9e9f;
        }
        env.boat_psi[0] = 0.0f;
        env.boat_psi[1] = 0.0f;
    } else if (typeshift >= 2 && typeshift <= 5) {
        shift_build_quat(typeshift);
        shift_carry_all();
    }

    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) is_apt[i][j] = 0;
    WORLD_clear_cells(REGN_DIM_I, REGN_DIM_J);
    shift_default_grid();
    return 1;
}
