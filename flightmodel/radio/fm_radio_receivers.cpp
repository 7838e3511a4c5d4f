// The NAV, DME and ADF receivers: the station search over the stations filed
// under a slot's frequency, the needles, the to/from flag and the
// glide-slope alert.
#include "flightmodel/radio/fm_radio_local.h"

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "flightmodel/flightmodel.h"
#include "world/world.h"

float sqr_minrange_locvor[NAV_SLOTS];
float sqr_minrange_slo[NAV_SLOTS];
float sqr_minrange_dme[NAV_SLOTS];
float sqr_minrange_adf[NAV_SLOTS];
int got_any_course[NAV_SLOTS];
int in_the_pipe = 0;

namespace {

constexpr float accept_margin = 0.2f;  // squared degrees a later station may lie farther

// Failure slots checked inside the NAV receiver.
constexpr int fail_dme = 14;
constexpr int fail_loc = 15;
constexpr int fail_gs = 16;

bool failed(int n) { return flt[0].fail_stat[n] == 6; }

// Bearing (degrees, clockwise from local north) from the aircraft to the
// local point (px, pz).
float bearing_to(float px, float pz)
{
    const flt_struct& f = flt[0];
    return float(std::atan2(double(px) - f.dob_x, f.dob_z - double(pz))) * con.radtodeg;
}

float horizontal_dist(float px, float pz)
{
    const flt_struct& f = flt[0];
    return float(std::hypot(double(px) - f.dob_x, double(pz) - f.dob_z));
}

// One station in the search box with its squared distance, or nothing.
struct candidate {
    const vec_nav_struct* s;
    float d2;
};

// Calls fn(candidate) for every station filed under the slot's frequency
// that lies in the +-5 degree box around the aircraft, in the hash's order.
// Indices outside the list (a damaged database) are passed over.
template <class F>
void for_each_in_box(int slot, F fn)
{
    const flt_struct& f = flt[0];
    const float lat_lo = float(f.dob_lat - 5.0), lat_hi = float(f.dob_lat + 5.0);
    const float lon_lo = float(f.dob_lon - 5.0), lon_hi = float(f.dob_lon + 5.0);
    const auto range = nav_hash.equal_range(nav.Nfreq[slot]);
    for (auto it = range.first; it != range.second; ++it) {
        const int i = it->second;
        if (i < 0 || size_t(i) >= vec_nav.size()) continue;
        nav_wrl = i;
        const vec_nav_struct& s = vec_nav[size_t(i)];
        if (!(s.lat >= lat_lo && s.lat <= lat_hi && s.lon >= lon_lo && s.lon <= lon_hi)) continue;
        const double dl = f.dob_lat - double(s.lat), dn = f.dob_lon - double(s.lon);
        fn(candidate{&s, float(dl * dl + dn * dn)});
    }
}

// A station is taken for a kind when in range and not more than the margin
// farther than the best so far; the best then becomes its distance.
bool accept(const candidate& c, float& best)
{
    if (c.d2 < c.s->sqr_range_deg && c.d2 < best + accept_margin) {
        best = c.d2;
        return true;
    }
    return false;
}

void copy_id(int slot, const vec_nav_struct& s) { std::memcpy(nav.nav_id[slot], s.nav_id, sizeof s.nav_id); }

struct local_pos {
    float x, y, z;
};

local_pos station_pos(const vec_nav_struct& s)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, s.lat, s.lon, s.h);
    return {float(x), float(y), float(z)};
}

void search_nav(int slot)
{
    for_each_in_box(slot, [slot](const candidate& c) {
        const vec_nav_struct& s = *c.s;
        const local_pos p = station_pos(s);

        // localizer or VOR: every station on the frequency lowers the best
        if (accept(c, sqr_minrange_locvor[slot])) {
            const bool loc = (s.type == NAV_ILS_LOC || s.type == NAV_LOC) && !failed(fail_loc);
            if (loc || s.type == NAV_VOR) {
                const float crs = z_north_os(s.lat, s.lon) + s.psi_true;
                bool taken = true;
                if (loc) {
                    // of two localizers on one frequency, the one ahead wins
                    const float d = std::fabs(fltwrap(flt[0].psi - crs, -180.0f, 180.0f));
                    taken = got_any_course[slot] == 0 || d < 90.0f;
                    if (taken) {
                        got_any_course[slot] = 1;
                        nav.sel_crs_mag[slot] = crs + env.mag_var;
                    }
                } else {
                    // the station's declination (east positive, as the file
                    // gives it) turns the radial set into a true course, which
                    // is made magnetic once, as a localizer's is; the needle
                    // measures against a magnetic bearing
                    nav.sel_crs_mag[slot] = nav.OBS_mag[slot] + crs + env.mag_var;
                }
                if (taken) {
                    nav.nav_type[slot] = s.type;
                    nav.X_nav[slot] = p.x;
                    nav.Y_nav[slot] = p.y;
                    nav.Z_nav[slot] = p.z;
                    copy_id(slot, s);
                }
                stl.nav_name[slot] = s.nav_name;
            }
        }

        // glide slope: angle and course packed as angle * 100 * 1000 + course
        if (!failed(fail_loc) && !failed(fail_gs) && s.type == NAV_GS) {
            const int n = intround(s.psi_true);
            const float course = float(n % 1000);
            const float angle = float(n / 1000) * 0.01f;
            const float b = fltwrap(bearing_to(p.x, p.z) - course, -180.0f, 180.0f);
            if (b >= -90.0f && b <= 90.0f && accept(c, sqr_minrange_slo[slot])) {
                nav.nav_type[slot] = NAV_ILS_LOC;
                nav.X_gls[slot] = p.x;
                nav.Y_gls[slot] = p.y;
                nav.Z_gls[slot] = p.z;
                nav.h_gs[slot] = s.h;
                nav.slope[slot] = angle;
            }
        }

        if (!failed(fail_dme) && s.type == NAV_DME && accept(c, sqr_minrange_dme[slot])) {
            if (nav.nav_type[slot] == 0) nav.nav_type[slot] = NAV_DME;
            nav.has_dme[slot] = 1;
            nav.X_dme[slot] = p.x;
            nav.Y_dme[slot] = p.y;
            nav.Z_dme[slot] = p.z;
            nav.dme_offset[slot] = s.psi_true;
            copy_id(slot, s);
        }
    });
}

void glide_slope_alert(int slot, float a, float g)
{
    const flt_struct& f = flt[0];
    const int gyro = nav.otto_dg_vac_ele == 1 ? 1 : 0;
    const float hd = std::fabs(fltwrap(f.psi_ind_mag[gyro] - nav.act_crs_mag[slot], -180.0f, 180.0f));
    if (std::fabs(a) < 2.5f && std::fabs(g) < 2.5f && hd < 10.0f && f.vvi_ind_fpm < -100.0f &&
        horizontal_dist(nav.X_nav[slot], nav.Z_nav[slot]) < 10.0f * con.nmtomtrs)
        in_the_pipe = 1;
    if (f.vvi_ind_fpm > 1000.0f) in_the_pipe = 0;
    if (f.onground_any) in_the_pipe = 0;
    if (hd > 45.0f) in_the_pipe = 0;
    const float agl_ft = f.y_agl_mtr * con.mtrstoft;
    if (in_the_pipe && agl_ft > 50.0f && agl_ft < 1000.0f && g < -1.0f && mnw.puff05)
        flightmodel_imports.sound_play_buffer(49, 1.0f, 1.0f);
}

void nav_needles(int slot)
{
    float h = 0.0f, v = 0.0f;
    const int type = nav.nav_type[slot];
    const bool powered = stg.avionics != 0 && tot_volt_avail() > 0.1f;
    if (powered && (type == NAV_VOR || type == NAV_ILS_LOC || type == NAV_LOC)) {
        float a = fltwrap(bearing_to(nav.X_nav[slot], nav.Z_nav[slot]) + env.mag_var - nav.sel_crs_mag[slot],
                          -180.0f, 180.0f);
        float g = 0.0f;
        if (a >= -90.0f && a <= 90.0f) {
            if (type == NAV_ILS_LOC) {
                const float dist = horizontal_dist(nav.X_gls[slot], nav.Z_gls[slot]);
                g = float(std::atan2(flt[0].dob_ele - double(nav.h_gs[slot]), double(dist))) * con.radtodeg -
                    nav.slope[slot];
            }
            nav.ntf[slot] = 1;
        } else {
            // a localizer's back course still reads TO
            nav.ntf[slot] = type == NAV_VOR ? 2 : 1;
            a = -fltwrap(a + 180.0f, -180.0f, 180.0f);
        }
        if (type == NAV_VOR) {
            h = fltlim(a / 5.0f * 2.5f, -2.5f, 2.5f);
        } else {
            h = fltlim(a / 3.0f * 2.5f, -2.5f, 2.5f);
            v = fltlim(g / 0.7f * 2.5f, -2.5f, 2.5f);
        }
        if (type == NAV_ILS_LOC && nav.HSIsel == slot && (veh[0].warn1_EQ || veh[0].warn2_EQ) && stg.warn_bb)
            glide_slope_alert(slot, a, g);
    }
    const float k = mnw.prd_FM;
    nav.hdef_dots[slot] = (1.0f - k) * nav.hdef_dots[slot] + h * k;
    nav.vdef_dots[slot] = (1.0f - k) * nav.vdef_dots[slot] + v * k;
}

}  // namespace

void handle_nav(int slot)
{
    if (slot != 0 && slot != 1 && slot != 5) return;
    search_nav(slot);
    if (slot <= 1 && net.getting_nav_NC == 0) nav_needles(slot);
}

void handle_adf(int slot)
{
    if (slot != 2 && slot != 3) return;
    for_each_in_box(slot, [slot](const candidate& c) {
        if (!accept(c, sqr_minrange_adf[slot])) return;
        const local_pos p = station_pos(*c.s);
        nav.nav_type[slot] = NAV_NDB;
        nav.ntf[slot] = 1;
        copy_id(slot, *c.s);
        nav.X_nav[slot] = p.x;
        nav.Y_nav[slot] = p.y;
        nav.Z_nav[slot] = p.z;
    });
}
