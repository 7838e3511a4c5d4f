// The world step's radio sections: magnetic variation, marker lamps, the
// receiver slots, bearings to the received stations, DME read-outs and the
// transponder reply light.
#include "flightmodel/radio/fm_radio_local.h"
#include "flightmodel/systems/fm_world_local.h"

#include <algorithm>
#include <cmath>

#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"
#include "flightmodel/flightmodel.h"
#include "world/world.h"

// Turns the station data held per slot in nav into needle angles, distances and lamp states, once
// per step. fmw_receivers clears the signal and DME flags before it calls the handlers, and
// fmw_bearings and fmw_dme pass over slots whose flag is still zero, so both belong after it;
// fmw_mag_var comes before the bearings that add its result. This array keeps each slot's smoothed
// distance from one step to the next.
float o_dme_dist[NAV_SLOTS];

namespace {

// Failure slot of each receiver slot.
constexpr int fail_slot[NAV_SLOTS] = {9, 10, 11, 12, 13, 14};

// Only state 6 counts as failed; any other value leaves the receiver working.
bool slot_failed(int slot) { return flt[0].fail_stat[fail_slot[slot]] == 6; }

bool avionics_powered() { return stg.avionics != 0 && tot_volt_avail() > 0.1f; }

// Whether a plug-in drives this slot's needles instead of us.
bool overridden(int slot)
{
    if (slot <= 1) return net.getting_nav_NC != 0;
    if (slot <= 3) return net.getting_nav_ADF != 0;
    return net.getting_nav_GPS != 0;
}

}  // namespace

void fmw_mag_var()
{
    env.mag_var = env.planet == 1 ? 0.0f : fm_mag_var_at(flt[0].dob_lat, flt[0].dob_lon);
}

void fmw_markers()
{
    nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = 0;
    const flt_struct& f = flt[0];
    // The lamps are already cleared here, so on the ground they stay dark.
    if (f.onground_any) return;
    const auto range = nav_hash.equal_range(int32_t(marker_frq));
    for (auto it = range.first; it != range.second; ++it) {
        const int i = it->second;
        if (i < 0 || size_t(i) >= vec_nav.size()) continue;
        const vec_nav_struct& s = vec_nav[size_t(i)];
        if (!s.inreg) continue;
        const double d_lat = std::fabs(f.dob_lat - double(s.lat));
        const double d_lon = std::fabs(f.dob_lon - double(s.lon));
        // The half-widths are in degrees: 0.008 of latitude is about 0.48 nm, and the same figure
        // in longitude covers less ground away from the equator.
        if (s.type == NAV_OM && d_lat < 0.008 && d_lon < 0.008) nav.ovr_OM = 1;
        if (s.type == NAV_MM && d_lat < 0.004 && d_lon < 0.004) nav.ovr_MM = 1;
        if (s.type == NAV_IM && d_lat < 0.002 && d_lon < 0.002) nav.ovr_IM = 1;
    }
}

void fmw_receivers()
{
    for (int s = 0; s < NAV_SLOTS; s++) {
        nav.nav_type[s] = 0;
        nav.ntf[s] = 0;
        nav.has_dme[s] = 0;
        nav.dme_offset[s] = 0.0f;
        sqr_minrange_locvor[s] = sqr_minrange_slo[s] = sqr_minrange_dme[s] = sqr_minrange_adf[s] = 999.0f;
        got_any_course[s] = 0;
    }
    // a failed receiver is not called: no signal, and its needles stay put
    if (!slot_failed(0)) handle_nav(0);
    if (!slot_failed(1)) handle_nav(1);
    if (!slot_failed(2)) handle_adf(2);
    if (!slot_failed(3)) handle_adf(3);
    if (!slot_failed(5)) handle_nav(5);
}

void fmw_bearings()
{
    if (!avionics_powered()) return;  // the bearings freeze at their last values
    const flt_struct& f = flt[0];
    for (int s = 0; s <= 4; s++) {
        if (nav.ntf[s] == 0 || overridden(s)) continue;
        // East offset over north offset, because z grows southwards: a station 1000 m east and
        // 1000 m north gives 45 degrees clockwise from north.
        const float brg = float(std::atan2(double(nav.X_nav[s]) - f.dob_x, f.dob_z - double(nav.Z_nav[s]))) *
                          con.radtodeg;
        nav.act_crs_mag[s] = fltwrap(brg + env.mag_var, 0.0f, 360.0f);
    }
    for (int s = 0; s <= 4; s++) {
        if (nav.ntf[s] == 0 || overridden(s)) continue;
        // Taking the variation off again leaves a bearing to match psi: 20 magnetic, variation 10
        // and heading 350 give -340, which wraps to 20 right.
        nav.rel_crs[s] = fltwrap(nav.act_crs_mag[s] - f.psi - env.mag_var, -180.0f, 180.0f);
    }
    if (net.getting_nav_ADF) return;
    // the ADF needle leans with bank and pitch
    for (int s = 2; s <= 3; s++) {
        const float r = nav.rel_crs[s] * con.degtorad;
        // Bank shrinks the sideways part and pitch the fore-and-aft part: at 45 degrees off the
        // nose, 60 degrees of bank pulls the needle to about 27.
        const float leaned = std::atan2(std::sin(r) * f.cos_phi, std::cos(r) * f.cos_the) * con.radtodeg;
        nav.rel_crs[s] = fltwrap(leaned, -180.0f, 180.0f);
    }
}

void fmw_dme()
{
    const flt_struct& f = flt[0];
    const float k = mnw.prd_FM;
    for (int s : {0, 1, 2, 3, 5}) {
        if (!nav.has_dme[s]) continue;
        const float dx = float(f.dob_x) - nav.X_dme[s];
        const float dy = float(f.dob_y) - nav.Y_dme[s];
        const float dz = float(f.dob_z) - nav.Z_dme[s];
        // Slant range, so height above the station counts too.
        const float raw = std::sqrt(dx * dx + dy * dy + dz * dz) * con.mtrstonm - nav.dme_offset[s];
        // A lag of about one second: with a 0.02 s step, 10 nm moves to 10.02 when the raw value
        // is 11.
        nav.dme_dist_nm[s] = fltlim((1.0f - k) * o_dme_dist[s] + k * raw, 0.0f, 999.0f);
        // closing and opening speeds read alike
        nav.dme_speed[s] = k > 0.0f ? fltlim(std::fabs(nav.dme_dist_nm[s] - o_dme_dist[s]) / k * 3600.0f, 0.0f, 999.0f)
                                    : 0.0f;
        // The floor of 1 knot keeps the division finite when the distance holds still.
        const float speed = fltlim(nav.dme_speed[s], 1.0f, 99999.9f);
        nav.dme_time[s] = fltlim(nav.dme_dist_nm[s] / speed * 60.0f, 0.0f, 999.0f);
        // Stored last, since the speed above needs the previous step's value.
        o_dme_dist[s] = nav.dme_dist_nm[s];
    }
}

void fmw_transponder()
{
    const float k = mnw.prd_FM;
    stg.tran_wink_time_left -= k;
    // Exactly zero skips the branch below, so no new wink is drawn while the mode is 0.
    if (stg.tran_mode == 0) stg.tran_wink_time_left = 0.0f;
    if (stg.tran_wink_time_left < 0.0f) {
        stg.tran_ID = 0;  // an ident ends with its wink
        // A chance of k per step averages one new wink per second of waiting at any frame rate,
        // each up to half a second long.
        if (float(hl_rand()) / float(hl_rand_max) < k)
            stg.tran_wink_time_left = 0.5f * float(hl_rand()) / float(hl_rand_max);
    }
    const float lit = stg.tran_wink_time_left > 0.0f ? 1.0f : 0.0f;
    stg.tran_alpha = (1.0f - 4.0f * k) * stg.tran_alpha + 4.0f * k * lit;
}

void fm_radio_reset_state()
{
    for (int s = 0; s < NAV_SLOTS; s++) {
        sqr_minrange_locvor[s] = sqr_minrange_slo[s] = sqr_minrange_dme[s] = sqr_minrange_adf[s] = 999.0f;
        got_any_course[s] = 0;
        // The smoothed distance climbs from zero after a reset.
        o_dme_dist[s] = 0.0f;
    }
    in_the_pipe = 0;
    gps_o_type = gps_o_indx = gps_o_lat = gps_o_lon = -1;
    gps_src = gps_dst = Point3();
}
