// GPS course guidance (receiver slot 4): a great-circle leg from where the
// aircraft was when the leg started to the destination chosen on the panel,
// with bearing, distance and the lateral deviation from the leg's plane.
#include "flightmodel/radio/fm_radio_local.h"
#include "flightmodel/systems/fm_world_local.h"

#include <cmath>

#include "records/rec_net.h"
#include "platform/platform.h"
#include "world/world.h"

int gps_o_type = -1, gps_o_indx = -1, gps_o_lat = -1, gps_o_lon = -1;
Point3 gps_src, gps_dst;

namespace {

constexpr int gps_slot = 4;

template <class V>
bool in_list(const V& v, int i)
{
    return i >= 0 && size_t(i) < v.size();
}

// Destination of the panel's choice; an unknown kind, an index outside its
// list or an airport without runways gives latitude 0, longitude 0.
void gps_destination(float* lat, float* lon)
{
    *lat = *lon = 0.0f;
    const int i = nav.gps_use_index;
    switch (nav.gps_type) {
    case 2:
    case 3:
        if (in_list(vec_nav, i)) *lat = vec_nav[size_t(i)].lat, *lon = vec_nav[size_t(i)].lon;
        break;
    case 11:
        if (in_list(vec_fix, i)) *lat = vec_fix[size_t(i)].lat, *lon = vec_fix[size_t(i)].lon;
        break;
    case 1:
        if (in_list(vec_apt, i) && !vec_apt[size_t(i)].rwy.empty())
            *lat = vec_apt[size_t(i)].rwy[0].lat, *lon = vec_apt[size_t(i)].rwy[0].lon;
        break;
    case 13:
        if (nav.fms_disp_index >= 0 && nav.fms_disp_index < FMS_ENTRIES)
            *lat = nav.fms_lat[nav.fms_disp_index], *lon = nav.fms_lon[nav.fms_disp_index];
        break;
    default:
        break;
    }
}

// Nautical miles along the great circle (single precision, as the display
// shows it).
float great_circle_nm(float lat_a, float lon_a, float lat_t, float lon_t)
{
    const float pa = lat_a * con.degtorad, la = lon_a * con.degtorad;
    const float pt = lat_t * con.degtorad, lt = lon_t * con.degtorad;
    const float c = fltlim(std::sin(pa) * std::sin(pt) + std::cos(pa) * std::cos(pt) * std::cos(la - lt), -1.0f, 1.0f);
    return (0.5f * con.pi - std::asin(c)) * 180.0f * 60.0f / con.pi;
}

// Deviation (dots) of the aircraft at p from the plane through the leg's
// start, its destination and the planet centre; false when the leg has no
// length.
bool gps_deviation(const Point3& p, float* dots)
{
    const Point3 centre(0.0, -double(con.planet_rad), 0.0);
    const Vector3 a(centre.x - gps_src.x, centre.y - gps_src.y, centre.z - gps_src.z);
    const Vector3 b(gps_dst.x - gps_src.x, gps_dst.y - gps_src.y, gps_dst.z - gps_src.z);
    Vector3 n(a.dy * b.dz - a.dz * b.dy, a.dz * b.dx - a.dx * b.dz, a.dx * b.dy - a.dy * b.dx);
    const double len = std::sqrt(n.dot(n));
    if (len != 0.0) n = n * (1.0 / len);  // points to the right of the course
    Plane3 plane;
    plane.n = n;
    plane.ndotp = n.dot(Vector3(gps_src));
    Line3 line;
    line.p = p;
    line.v = n;
    const double nn = line.v.dot(line.v);
    if (nn == 0.0) return false;
    const double np = plane.n.dot(Vector3(line.p));
    const double t = (plane.ndotp - np) / nn;
    const Point3 q = line.p + line.v * t;
    double d = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z));
    if (np > plane.ndotp) d = -d;  // the aircraft is right of the course
    *dots = fltlim(float(d) * con.mtrstonm * 4.0f, -2.5f, 2.5f);
    return true;
}

}  // namespace

void fmw_gps()
{
    if (net.getting_nav_GPS != 0 || flt[0].fail_stat[13] == 6) return;
    const flt_struct& f = flt[0];
    float lat, lon;
    gps_destination(&lat, &lon);

    // the destination at the aircraft's own elevation
    xdob_xyz_with_latlonel(&gps_dst.x, &gps_dst.y, &gps_dst.z, lat, lon, f.dob_ele);
    nav.X_nav[gps_slot] = float(gps_dst.x);
    nav.Y_nav[gps_slot] = float(gps_dst.y);
    nav.Z_nav[gps_slot] = float(gps_dst.z);

    const float ax = float(f.dob_x), az = float(f.dob_z);
    const float flat = pythag(nav.X_nav[gps_slot] - ax, az - nav.Z_nav[gps_slot]) * con.mtrstonm;
    const float gc = great_circle_nm(float(f.dob_lat), float(f.dob_lon), lat, lon);
    nav.dme_dist_nm[gps_slot] = interp(10.0f, flat, 20.0f, gc, 0.5f * (flat + gc), 0);

    const float brg = std::atan2(nav.X_nav[gps_slot] - ax, az - nav.Z_nav[gps_slot]) * con.radtodeg;
    nav.act_crs_mag[gps_slot] = fltwrap(brg, 0.0f, 360.0f) + env.mag_var;

    // a new leg: new destination, the region (and so the local frame) moved,
    // or a new flight
    if (nav.gps_type != gps_o_type || nav.gps_use_index != gps_o_indx || float(gps_o_lat) != env.lat_sou ||
        float(gps_o_lon) != env.lon_wes || mnw.first_miss_cycle) {
        nav.OBS_mag[gps_slot] = nav.act_crs_mag[gps_slot];
        gps_o_type = nav.gps_type;
        gps_o_indx = nav.gps_use_index;
        gps_o_lat = int(env.lat_sou);
        gps_o_lon = int(env.lon_wes);
        gps_src = Point3(f.dob_x, f.dob_y, f.dob_z);
    }
    nav.nav_type[gps_slot] = 22;
    nav.ntf[gps_slot] = 1;
    nav.sel_crs_mag[gps_slot] = nav.OBS_mag[gps_slot];

    float dots;
    if (gps_deviation(Point3(f.dob_x, f.dob_y, f.dob_z), &dots)) nav.hdef_dots[gps_slot] = dots;
    nav.has_dme[gps_slot] = 1;
}
