// Radar vectors onto an ILS or localizer course, and the precision-approach
// radar talk-down. The controller flies the aircraft to a turn circle that
// rolls it onto the course 9 nm out, repeats only instructions that changed
// and paces itself: the flight model asks once a second, the controller
// speaks every 20-40 s (15-20 s on a radar approach).
#include "cockpit_io/atc/atc_local.h"

#include <algorithm>
#include <cmath>

#include "world/world.h"

namespace {

float time_next_vec = 0.0f;  // the controller stays silent before this totl_time
int old_hdg_des_ma = 0;      // the last heading given, degrees magnetic
int old_alt_des_ft = 0;      // the last altitude given, ft

enum { APR_ILS = 5,
       APR_LOC = 6,
       APR_PAR = 7 };

// Established on the course: the tower takes an ILS or localizer approach
// over; a radar approach gets heading and glide-path calls.
void apr_established(int type_req, int nav, const std::string& name_str, float deg_off_loc, float loc_heading,
                     float gls_to_field, std::string* s)
{
    if (type_req != APR_PAR) {
        const vec_nav_struct& n = vec_nav[(size_t)nav];
        *s += "intercept localizer ";
        app_altimeter_string(s, con.sl_P_pas * con.pasto_hg);
        *s += " cleared " + name_str + " contact tower.";
        atc.plan_phase = 7;
        atc.waiting_new_frq = 1;
        fpl.onfile = fpl.activated = 1;
        atc.vectors_in_progress = 0;
        const int apt = atc_nearest_apt(n.lat, n.lon, true, false);
        atc.plan_apt_wrl = apt >= 0 ? apt : 0;
        return;
    }
    if (flt[0].onground_any) {
        *s += flt_rand(0.0f, 1.0f) < 0.5f ? "good job." : "I have not done that in a while!";
        atc.vectors_in_progress = 0;
        atc.plan_phase = 8;
        atc.waiting_new_frq = 0;
    }
    if (!flt[0].onground_all) {
        const int hdg = (int)(deg_off_loc * 2.0f + loc_heading + env.mag_var);
        if (std::abs(hdg - (int)flt[0].psi_mag_act) <= 5) *s += "heading is OK";
        else atc_turn_to(s, hdg, 1);
        if (gls_to_field < 2.0f) *s += ", well below glide path.";
        else if (gls_to_field < 2.7f) *s += ", slightly below glide path.";
        else if (gls_to_field < 3.3f) *s += ", on glide path.";
        else if (gls_to_field < 4.0f) *s += ", slightly above glide path.";
        else *s += ", well above glide path.";
    }
}

// The altitude to assign: the filed cruise altitude far out, lower bands
// over the navaid nearer in, never below 1500 ft over the terrain, in
// 500-ft steps.
int apr_altitude(float dis_nm, float nav_h)
{
    const int cruise = fpl.cruise_alt;
    const float nav_ft = nav_h * con.mtrstoft;
    int alt = cruise;
    if (dis_nm < 100.0f) alt = std::min(cruise, (int)(nav_ft + 14000.0f));
    if (dis_nm < 60.0f) alt = std::min(cruise, (int)(nav_ft + 10000.0f));
    if (dis_nm < 30.0f) alt = std::min(cruise, (int)(nav_ft + 6000.0f));
    if (dis_nm < 15.0f) alt = std::min(cruise, (int)(nav_ft + 4000.0f));
    const float terrain_ft = (float)(flt[0].dob_ele - flt[0].dob_y + flt[0].terrain_y_cg) * con.mtrstoft;
    if ((float)alt < terrain_ft + 1500.0f) alt = (int)(terrain_ft + 1500.0f);
    return atc_round((float)alt / 500.0f) * 500;
}

}  // namespace

void atc_approach(const std::string& request, int type_req, int nav, std::string response)
{
    const bool first = atc.vectors_in_progress == 0;
    if (first) time_next_vec = 0.0f;
    if (mnw.totl_time < time_next_vec) return;
    time_next_vec = mnw.totl_time + (type_req == APR_PAR ? flt_rand(15.0f, 20.0f) : flt_rand(20.0f, 40.0f));

    const vec_nav_struct& n = vec_nav[(size_t)nav];
    const std::string name_str = request.substr(11);
    double px = 0.0, py = 0.0, pz = 0.0;
    xdob_xyz_with_latlonel(&px, &py, &pz, n.lat, n.lon, n.h);
    const flt_struct& f = flt[0];

    const float dis_to_field = atc_distance_to(px, pz);
    const float dis_nm = dis_to_field * con.mtrstonm;
    const float bearing = atc_bearing_to(px, pz);
    const float gls_to_field = std::atan2((float)f.dob_ele - n.h, dis_to_field) * con.radtodeg;
    const float loc_heading = (float)(atc_round(n.psi_true) % 1000);
    const float deg_off_loc = fltwrap(bearing - loc_heading, -180.0f, 180.0f);
    const float hdg_off = fltwrap(f.psi - loc_heading, -180.0f, 180.0f);

    const bool on_course = std::fabs(deg_off_loc) < 8.0f || (type_req == APR_PAR && dis_nm < 3.0f);
    if (!first && on_course && std::fabs(hdg_off) < 45.0f && dis_nm < 20.0f) {
        apr_established(type_req, nav, name_str, deg_off_loc, loc_heading, gls_to_field, &response);
        SPEECH_speakstring(response, 1);
        return;
    }

    // the intercept point 9 nm out on the inbound course, and the turn
    // circle beside it on the aircraft's side
    const float rad = con.degtorad;
    const float ix = (float)px - 9.0f * con.nmtomtrs * std::sin(loc_heading * rad);
    const float iz = (float)pz + 9.0f * con.nmtomtrs * std::cos(loc_heading * rad);
    const float perp = fltwrap(deg_off_loc <= 0.0f ? loc_heading + 90.0f : loc_heading - 90.0f, 0.0f, 360.0f);
    const float circ_rad = fltlim((f.AV_sig_kts - 100.0f) * 0.025f + 1.5f, 1.5f, 4.0f) * con.nmtomtrs;
    const float cx = ix + 1.1f * circ_rad * std::sin(perp * rad);
    const float cz = iz - 1.1f * circ_rad * std::cos(perp * rad);
    const int brg_circ = atc_round(atc_bearing_to(cx, cz));
    const float d = atc_distance_to(cx, cz);
    const int angle = d <= circ_rad ? (int)(180.0f - 90.0f * d / circ_rad)
                                    : atc_round(std::asin(circ_rad / d) * con.radtodeg);
    int true_hdg = deg_off_loc <= 0.0f ? brg_circ - angle : brg_circ + angle;
    true_hdg %= 360;
    if (true_hdg < 0) true_hdg += 360;

    const int alt = apr_altitude(dis_nm, n.h);
    const int hdg = atc_round((float)(int)((float)true_hdg + env.mag_var) / 5.0f) * 5;
    const int cur_alt = atc_round((float)f.dob_ele * con.mtrstoft);
    const bool hdg_change = first || std::abs(hdg - old_hdg_des_ma) > 10;
    const bool alt_change = first || std::abs(alt - old_alt_des_ft) > 1 ||
                            (cur_alt > alt + 200 && f.Vh_fpm > -400.0f) || (cur_alt < alt - 200 && f.Vh_fpm < 400.0f);
    if (hdg_change) {
        old_hdg_des_ma = hdg;
        atc_turn_to(&response, hdg, 5);
        response += " ";
    }
    if (alt_change) {
        old_alt_des_ft = alt;
        response += cur_alt < alt ? "climb and maintain " : "descend and maintain ";
        response += std::to_string(alt) + " feet";
    }
    if (first) {
        atc.vectors_in_progress = 1;
        const size_t keep = std::min(request.size(), sizeof(atc.command_string) - 1);
        std::memcpy(atc.command_string, request.data(), keep);
        atc.command_string[keep] = '\0';
        response += " vectors " + (type_req == APR_PAR ? name_str.substr(0, 8) : name_str);
        response += ", if you would like another approach instead just tell me";
    }
    if (hdg_change || alt_change) {
        response += ".";
        SPEECH_speakstring(response, 1);
    } else {
        make_random_call(0, 0);
    }
}
