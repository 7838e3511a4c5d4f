// Out-of-line header helpers: the engine and weapon predicates, the runway
// label and the conversions between the local frame and latitude/longitude.
#include "platform/hl_inline.h"

#include <cmath>

#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "records/rec_rel.h"
#include "records/rec_region.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

// Answers what an aircraft is fitted with and still has, words a runway name, and converts between
// latitude/longitude and the local frame. The predicates read veh and flt directly, and
// have_this_part builds on the engine ones, which do not check their indices. Both conversions
// take their origin from region_reference, so local coordinates hold only while the same region
// stays loaded.
int en_is_prop(int p, int en)
{
    const int t = veh[p].engn_type[en];
    return (t == 0 || t == 1 || t == 2 || t == 3 || t == 8) ? 1 : 0;
}

int en_is_jet(int p, int en)
{
    const int t = veh[p].engn_type[en];
    return (t == 4 || t == 5) ? 1 : 0;
}

int en_is_roc(int p, int en)
{
    const int t = veh[p].engn_type[en];
    return (t == 6 || t == 7) ? 1 : 0;
}

int wpn_can_exist(int p, int w)
{
    if (w < 0 || w > 23) return 0;
    return (veh[p].wpn[w].type != 0) ? 1 : 0;
}

int have_this_part(int p, int part, int kind)
{
    if (part < 0 || part >= VEH_PARTS) return 0;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (part < 8 && f.fail_stat[62 + part] == 6) return 0;
    // Adding 9 maps parts 53 to 60 onto entries 62 to 69, the ones parts 0 to 7 use, so a nacelle
    // goes with its engine: parts 2 and 55 both read entry 64.
    if (part >= 53 && part <= 60 && f.fail_stat[9 + part] == 6) return 0;
    if (part < 8) {
        if (v.hide_prop_at_90_vect && f.vert_disc_cant_vector[part] >= 90.0f) return 0;
        const int is_engine = part < v.num_engines;
        const int t = v.engn_type[part];
        switch (kind) {
        case 0: return is_engine;
        case 1: return (is_engine && en_is_prop(p, part)) ? 1 : 0;
        case 2: return (is_engine && (t == 0 || t == 1)) ? 1 : 0;
        case 3: return (is_engine && en_is_jet(p, part)) ? 1 : 0;
        case 4: return (is_engine && en_is_roc(p, part)) ? 1 : 0;
        case 5: return (part < v.num_thrustpoints) ? 1 : 0;
        case 6:
            // A thrust point beyond the engines still counts: with 2 engines and 4 thrust points,
            // part 3 gives 1 here but 0 for kind 1.
            if (!is_engine) return (part < v.num_thrustpoints) ? 1 : 0;
            return (en_is_prop(p, part) || t == 7) ? 1 : 0;
        default: return 0;
        }
    }
    // Only parts 8 to 43 get here, reading entries 134 to 169; higher ones rest on the part flag
    // alone.
    if (part <= 43 && f.fail_stat[126 + part] == 6) return 0;
    return (v.part_eq[part] != 0) ? 1 : 0;
}

void rway_to_cs(std::string rwy, std::string* out)
{
    if (!rwy.empty() && rwy.back() == 'x') rwy.back() = ' ';
    if (!rwy.empty() && rwy[0] == 'H')
        *out += "PAD ";
    else
        *out += "RWY ";
    *out += rwy;
}

namespace {

constexpr double deg_to_rad = 0.017453292519943278;
constexpr double rad_to_deg = 57.29577951308238;
constexpr double pi_d = 3.141592653589793;

// The reference point of the loaded region, in radians.
void region_reference(double* ref_lat, double* ref_lon)
{
    // Limited because the offset tables have two entries. On Earth, a south edge of 33 and a west
    // edge of -119 put the reference at 34, -117.5.
    const int planet = intlim(env.planet, 0, 1);
    *ref_lat = (double(env.lat_sou) + double(lat_secs_os[planet])) * deg_to_rad;
    *ref_lon = (double(env.lon_wes) + double(lon_secs_os[planet])) * deg_to_rad;
}

}  // namespace

void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele)
{
    double ref_lat, ref_lon;
    region_reference(&ref_lat, &ref_lon);
    // CON_init_tables does not set planet_rad, so it must be filled before either conversion is
    // called.
    const double R = con.planet_rad;
    const double r = R + ele;
    double dlon = lon * deg_to_rad - ref_lon;
    if (dlon < -pi_d) dlon += 2.0 * pi_d;
    if (dlon > pi_d) dlon -= 2.0 * pi_d;
    const double la = lat * deg_to_rad;
    *x = r * std::cos(la) * std::sin(dlon);
    // Y (away from the polar axis) and N (northward along it) are offsets from the reference
    // point, which the last two lines turn by its latitude into up and south. Straight above the
    // reference by 100 m, they give y = 100 and z = 0.
    const double Y = r * std::cos(la) * std::cos(dlon) - R * std::cos(ref_lat);
    const double N = r * std::sin(la) - R * std::sin(ref_lat);
    *y = Y * std::cos(ref_lat) + N * std::sin(ref_lat);
    *z = Y * std::sin(ref_lat) - N * std::cos(ref_lat);
}

void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z)
{
    double ref_lat, ref_lon;
    region_reference(&ref_lat, &ref_lon);
    const double R = con.planet_rad;
    // Undoes that turn and adds the reference point back, so Y and N now run from the planet's
    // centre.
    const double Y = y * std::cos(ref_lat) + z * std::sin(ref_lat) + R * std::cos(ref_lat);
    const double N = y * std::sin(ref_lat) - z * std::cos(ref_lat) + R * std::sin(ref_lat);
    const double r = std::sqrt(Y * Y + x * x + N * N);
    *ele = r - R;
    // arctangents of the components: right to the last bit at the poles and
    // on the far side of the planet, where arcsines lose the quadrant
    const double la = std::atan2(N, std::sqrt(Y * Y + x * x));
    *lat = std::fmax(-90.0, std::fmin(90.0, la * rad_to_deg));
    // On the polar axis longitude is undefined and the reference longitude is returned. Otherwise
    // the sum may pass the date line: 179 + 2 = 181 wraps to -179.
    double lo = (x == 0.0 && Y == 0.0 ? 0.0 : std::atan2(x, Y)) * rad_to_deg + ref_lon * rad_to_deg;
    *lon = dobwrap(lo, -180.0, 180.0);
}
