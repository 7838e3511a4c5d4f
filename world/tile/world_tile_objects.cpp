// Runways lie flat at their airport's elevation; the objects a tile holds
// are listed and built once the whole region has been read.
#include <climits>
#include <cmath>

#include "aircraft/aircraft.h"
#include "world/world.h"
#include "world/tile/world_tile_local.h"

// ---------------------------------------------------------------------------
// The pending-object list
// ---------------------------------------------------------------------------
void MPSP_manage_obs_lis(float x_cent, float z_cent, float psi, float dh, std::string basic_path, int typ,
                         int manage)
{
    // `manage` picks the step: 0 empties the list, 1 adds an entry, 2 builds every entry. Building
    // does not empty the list, so a 0 has to come before the next region's objects are added.
    if (manage == 0) {
        obs_lis.clear();
    } else if (manage == 1) {
        obs_lis.push_back(zero_obs_lis);
        obs_lis_struct& o = obs_lis.back();
        o.x_cent = x_cent;
        o.z_cent = z_cent;
        o.psi = psi;
        o.dh = dh;
        o.typ = typ;
        o.basic_path = basic_path;
        // Kept per entry because the global moves on to another package as further tiles are
        // found, long before the objects are built.
        o.scene_path = stl.custom_scene_path;
    } else if (manage == 2) {
        // A relative object path resolves inside the package it came from.
        for (const obs_lis_struct& o : obs_lis) {
            stl.custom_scene_path = o.scene_path;
            build_obs(o.x_cent, o.z_cent, o.psi, o.dh, o.basic_path, o.typ, 10);
        }
    }
}

// ---------------------------------------------------------------------------
// Runway flattening
// ---------------------------------------------------------------------------
namespace {

// The conversion runs in double and is narrowed to float only at the end.
void tile_xyz(double lat, double lon, double ele, float* out)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    out[0] = float(x);
    out[1] = float(y);
    out[2] = float(z);
}

// Cells searched each way around a runway's centre: one per 400 m of length.
int tile_search_cells(float len)
{
    // 2500 m gives 6 cells and 300 m gives 1. The negated test also sends a length that is not a
    // number to 1, and the cap keeps the conversion to int in range.
    const float q = len / 400.0f;
    if (!(q >= 1.0f)) return 1;
    return q >= 1000.0f ? 1000 : int(q);
}

// Keeps a divisor at least 1 in size with its sign: 0.3 becomes 1 and -0.3 becomes -1. A runway
// running exactly along one axis would otherwise divide by zero.
float tile_not_tiny(float d)
{
    if (flt_abs(d) > 1.0f) return d;
    return d < 0.0f ? -1.0f : 1.0f;
}

// Treats the runway as a centre line from A to B and flattens each cell whose box, widened by half
// the runway's width, that line crosses. The corner points come from the globals apt_wrl and
// rwy_wrl, so these must name the same airport and runway as `apt` and `rwy`.
void tile_flatten_runway(const tile_read_struct* t, const vec_apt_struct& apt, const vec_rwy_struct& rwy,
                         int apt_i, int apt_j)
{
    const int p = region_planet();
    float c_lat[4], c_lon[4], c_ele[4];
    rwy_corner_points(apt_wrl, rwy_wrl, c_lat, c_lon, c_ele);
    float A[3], B[3];
    // Corners 0 and 1 are averaged to the middle of one end, 2 and 3 to that of the other, both at
    // the airport's elevation.
    tile_xyz((double(c_lat[0]) + c_lat[1]) * 0.5, (double(c_lon[0]) + c_lon[1]) * 0.5, apt.h, A);
    tile_xyz((double(c_lat[2]) + c_lat[3]) * 0.5, (double(c_lon[2]) + c_lon[3]) * 0.5, apt.h, B);

    const int n = tile_search_cells(rwy.len);
    int lo_i = intmax2(apt_i - n, t->i_from);
    const int hi_i = (apt_i + n < t->i_from + file_imax[p] - 1) ? apt_i + n : t->i_from + file_imax[p] - 1;
    int lo_j = intmax2(apt_j - n, t->j_from);
    const int hi_j = (apt_j + n < t->j_from + file_jmax[p] - 1) ? apt_j + n : t->j_from + file_jmax[p] - 1;
    // One cell lower still, even past the tile's first node, because that cell shares its far
    // nodes with this tile. With apt_i = 103, n = 6 and i_from = 100, the search starts at 99.
    if (lo_i > 0) lo_i--;
    if (lo_j > 0) lo_j--;

    const float ix = 1.0f / tile_not_tiny(B[0] - A[0]);
    const float iz = 1.0f / tile_not_tiny(B[2] - A[2]);
    const float hw = rwy.width * 0.5f;
    for (int i = lo_i; i <= hi_i; i++) {
        for (int j = lo_j; j <= hi_j; j++) {
            // x grows with i while z falls as j grows, so the low z side comes from the j + 1
            // nodes.
            const float x0 = fltmin2(planexyz[i][j][0], planexyz[i][j + 1][0]) - hw;
            const float x1 = fltmax2(planexyz[i + 1][j][0], planexyz[i + 1][j + 1][0]) + hw;
            const float z0 = fltmin2(planexyz[i][j + 1][2], planexyz[i + 1][j + 1][2]) - hw;
            const float z1 = fltmax2(planexyz[i][j][2], planexyz[i + 1][j][2]) + hw;
            // Box sides as fractions of the centre line, 0 at A and 1 at B: with A at x = 0 and B
            // at 2000, a box from 500 to 1100 spans 0.25 to 0.55.
            const float tx0 = (x0 - A[0]) * ix, tx1 = (x1 - A[0]) * ix;
            const float tz0 = (z0 - A[2]) * iz, tz1 = (z1 - A[2]) * iz;
            const float txn = fltmin2(tx0, tx1), txx = fltmax2(tx0, tx1);
            const float tzn = fltmin2(tz0, tz1), tzx = fltmax2(tz0, tz1);
            // The x and z spans must overlap each other as well as the runway. Spans of 0.25 to
            // 0.55 and 0.6 to 0.9 both lie on the runway, yet the line passes the box by.
            if (!(txn < 1.0f && txx > 0.0f && tzn < 1.0f && tzx > 0.0f && fltmax2(txn, tzn) < fltmin2(txx, tzx)))
                continue;

            for (int i2 = i; i2 <= i + 1; i2++)
                for (int j2 = j; j2 <= j + 1; j2++) {
                    double lat, lon, ele;
                    // A node keeps its latitude and longitude and gets a new elevation. All three
                    // coordinates are then recomputed, since on a curved earth a change of
                    // elevation shifts x and z too.
                    xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[i2][j2][0], planexyz[i2][j2][1],
                                           planexyz[i2][j2][2]);
                    // Where two airports meet, the lower one wins.
                    const double h = is_apt[i][j] == 1 ? std::fmin(ele, double(apt.h)) : double(apt.h);
                    tile_xyz(lat, lon, h, planexyz[i2][j2]);
                }
            if (apt.apt_type == 1 || apt.apt_type == 17) {
                // Must follow the node loop: set earlier, the flag would make a first airport take
                // the lower of terrain and field, leaving hollows under the runway. lin_towers
                // also reads it to keep towers off airports.
                is_apt[i][j] = 1;
                for (int i2 = i; i2 <= i + 1; i2++)
                    for (int j2 = j; j2 <= j + 1; j2++)
                        if (landuse[i2][j2] >= 80 && landuse[i2][j2] <= 83) landuse[i2][j2] = 84;
            }
        }
    }
}

}  // namespace

// Needs the tile's nodes in planexyz already, as it measures the ground there and then moves them.
// The loop counters are globals because rwy_corner_points is given apt_wrl and rwy_wrl.
void tile_runways(const tile_read_struct* t)
{
    float lo_lat = float(t->lat_file), hi_lat = float(t->lat_file) + 1.0f;
    float lo_lon = float(t->lon_file), hi_lon = float(t->lon_file) + 1.0f;
    // A runway just beyond the west or south edge also reaches into this tile.
    if (t->i_from > 0) lo_lon -= 0.05f;
    if (t->j_from > 0) lo_lat -= 0.05f;

    for (apt_lcl = 0; apt_lcl <= apt_lcl_max && apt_lcl < APT_LCL_DIM; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        if (apt_wrl < 0 || std::size_t(apt_wrl) >= vec_apt.size()) continue;
        vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
        int apt_i = 0, apt_j = 0;
        for (rwy_wrl = 0; std::size_t(rwy_wrl) < apt.rwy.size(); rwy_wrl++) {
            const vec_rwy_struct& rwy = apt.rwy[std::size_t(rwy_wrl)];
            // Written as a negated test so that a position that is not a number is skipped too.
            if (!(lo_lat < rwy.lat && rwy.lat < hi_lat && lo_lon < rwy.lon && rwy.lon < hi_lon)) continue;

            float c[3];
            tile_xyz(rwy.lat, rwy.lon, apt.h, c);
            float vx, vy, vz;
            const float y_gnd = world_imports.find_local_y(c[0], c[2], &vx, &vy, &vz, &apt_i, &apt_j, 0);
            // A pad more than 25 m above the ground is listed as an object instead of having
            // terrain raised to it: elevation 130 over ground at 100 gives an object 30 m high. A
            // type 20 that is lower is flattened, but its cells are not marked as airport.
            if ((apt.apt_type == 17 || apt.apt_type == 20) && c[1] > y_gnd + 25.0f) {
                apt.apt_type = 20;
                MPSP_manage_obs_lis(c[0], c[2], 0.0f, c[1] - y_gnd, "HELIPAD SO GIVE EXACT HEIGHT!", 105, 1);
                continue;
            }
            tile_flatten_runway(t, apt, rwy, apt_i, apt_j);
        }
    }
}

// ---------------------------------------------------------------------------
// Object records
// ---------------------------------------------------------------------------
void tile_object_in(void* to, int type, float lat, float lon, float value, const std::string& name)
{
    (void)to;
    // Stays empty except for type 8, the only type that names a file.
    std::string path;
    if (type == 8) {
        // A name that leaves the package's object folder is as good as missing.
        if (tile_name_escapes(name, false)) return;
        std::string rel = name;
        rel_abs_custom_file_path(5, &rel, &path, 1);
    }
    // Only x and z are used from here, so elevation 0 will do.
    float xyz[3];
    tile_xyz(lat, lon, 0.0, xyz);
    // For type 8 `value` is passed on as the heading instead, and the height given is 0.
    const float dh = value * con.fttomtrs;

    switch (type) {
    case 2:
        // Compared in feet, before conversion. Taller blocks draw one of the types 90 to 93: a
        // random 20000 gives 80000 / 32768 = 2, so type 92.
        if (value < 300.0f)
            MPSP_manage_obs_lis(xyz[0], xyz[2], 0.0f, dh, "block", 2, 1);
        else
            MPSP_manage_obs_lis(xyz[0], xyz[2], 0.0f, dh, "block", 90 + (hl_rand() * 4) / 32768, 1);
        break;
    case 3: MPSP_manage_obs_lis(xyz[0], xyz[2], 0.0f, dh, "radio tower", 3, 1); break;
    case 5: MPSP_manage_obs_lis(xyz[0], xyz[2], 0.0f, dh, "cooling tower", 5, 1); break;
    case 6: MPSP_manage_obs_lis(xyz[0], xyz[2], 0.0f, dh, "stacks", 6, 1); break;
    case 8: MPSP_manage_obs_lis(xyz[0], xyz[2], value, 0.0f, path, 8, 1); break;
    default:  // 1, 4 and 7: the editor's own marks, nothing to build
        break;
    }
}
