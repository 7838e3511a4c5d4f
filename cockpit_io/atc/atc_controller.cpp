// The controller's answer to one pilot request: the place it names is looked
// up in the airport and navaid lists, the answer built from the aircraft's
// position, the ships and the weather, and spoken. Approach requests go on
// to the radar vectors of atc_approach.cpp.
#include "cockpit_io/atc/atc_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

// ---------------------------------------------------------------------------
// Shared geometry
// ---------------------------------------------------------------------------

void atc_turn_to(std::string* s, int h, int step)
{
    // The remainder keeps the sign of the difference, so both half-circle tests are needed.
    // Heading 10 asked for while flying 350 gives -340, then 20, a right turn. A difference of 180
    // either way goes right, and 0 is spoken as left.
    int turn = (int)((float)h - flt[0].psi_mag_act);
    turn %= 360;
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    *s += turn > 0 ? "turn right heading " : "turn left heading ";
    app_heading_string(s, h, step);
}

float atc_bearing_to(double x, double z)
{
    // North lies toward smaller z, hence the swapped subtraction in the second argument. The
    // result runs from -180 to 180 and is true, so callers add env.mag_var before they speak it.
    return (float)std::atan2(x - flt[0].dob_x, flt[0].dob_z - z) * con.radtodeg;
}

float atc_distance_to(double x, double z)
{
    // Height plays no part: this is distance over the ground, even to the tanker.
    const double dx = x - flt[0].dob_x, dz = flt[0].dob_z - z;
    return (float)std::sqrt(dx * dx + dz * dz);
}

int atc_nearest_apt(double lat, double lon, bool lon_scale, bool skip_water_heli)
{
    // At 60 degrees latitude the scale is 0.5, so one degree of longitude counts as half a degree
    // of latitude.
    const double scale = lon_scale ? std::cos(lat * (double)con.degtorad) : 1.0;
    double best = 9.9e9;
    int found = -1;
    // apt_lcl_max is itself a valid index, hence the inclusive test; the second test keeps the
    // loop inside the table.
    for (int l = 0; l <= apt_lcl_max && l < APT_LCL_DIM; l++) {
        const int a = apt_lcl_to_wrl[l];
        // This must come before the reads of rwy[0] below, since an airport may have no runway.
        if (!atc_apt_usable(a)) continue;
        const vec_apt_struct& apt = vec_apt[(size_t)a];
        if (skip_water_heli && (apt.apt_type == 16 || apt.apt_type == 17 || apt.apt_type == 20)) continue;
        const double dlat = apt.rwy[0].lat - lat, dlon = (apt.rwy[0].lon - lon) * scale;
        const double dis = std::sqrt(dlat * dlat + dlon * dlon);
        // The strict comparison keeps the earlier airport on a tie. What is returned is the index
        // into vec_apt, not the local one.
        if (dis < best) {
            best = dis;
            found = a;
        }
    }
    return found;
}

namespace {

// The values matter. Starting at 3 makes ILS, LOC and PAR come out as 5, 6 and 7, the numbers
// atc_approach takes, and WIN to DIM must stay in the order of the coded table in ctl_classify.
enum {
    REQ_VEC = 3,
    REQ_LAN,
    REQ_ILS,
    REQ_LOC,
    REQ_PAR,
    REQ_TAX,
    REQ_TAK,
    REQ_WIN,
    REQ_ALT,
    REQ_MIS,
    REQ_DEC,
    REQ_CAR,
    REQ_FRI,
    REQ_TAN,
    REQ_BRI,
    REQ_DIM,
    REQ_UNKNOWN
};

// The long forms are matched on their first 11 characters and whatever follows is the place name;
// the short codes need three. A request shorter than its pattern simply fails to match, so an
// empty one ends as REQ_UNKNOWN.
int ctl_classify(const std::string& request)
{
    static const char* const named[7] = {"request VEC", "request LAN", "request ILS", "request LOC",
                                         "request PAR", "request TAX", "request TAK"};
    static const int named_req[7] = {REQ_VEC, REQ_LAN, REQ_ILS, REQ_LOC, REQ_PAR, REQ_TAX, REQ_TAK};
    for (int i = 0; i < 7; i++)
        if (request.compare(0, 11, named[i]) == 0) return named_req[i];
    static const char* const coded[9] = {"WIN", "ALT", "MIS", "DEC", "CAR", "FRI", "TAN", "BRI", "DIM"};
    // The position in the table is added to REQ_WIN: MIS is entry 2, so it gives 12, which is
    // REQ_MIS.
    for (int i = 0; i < 9; i++)
        if (request.compare(0, 3, coded[i]) == 0) return REQ_WIN + i;
    return REQ_UNKNOWN;
}

// The first airport of that exact name that has a runway to be placed by; -1
// when there is none.
int ctl_find_apt(const std::string& name)
{
    for (size_t a = 0; a < vec_apt.size(); a++)
        if (vec_apt[a].apt_name == name && !vec_apt[a].rwy.empty()) return (int)a;
    return -1;
}

// The whole name must match, and the first entry wins. The -1 for an unknown name is what makes
// controller_respond ask the pilot to say again.
int ctl_find_nav(const std::string& name)
{
    for (size_t n = 0; n < vec_nav.size(); n++)
        if (vec_nav[n].nav_name == name) return (int)n;
    return -1;
}

// Used when the aircraft is sent somewhere the plan did not foresee, a ship, the tanker or an
// emergency field, so that the old plan and its vectors do not go on beside the new ones.
void ctl_close_plan()
{
    fpl.onfile = fpl.activated = 0;
    atc.plan_phase = 0;
    atc.vectors_in_progress = 0;
}

// Reads the first entry of the simulator's wind and shear settings and cuts off fractions. Unlike
// get_ATIS it does not consult a report.
void ctl_wind(std::string* s)
{
    app_wind_string(s, (int)atm.set_wind_dir_mag[0], (int)atm.set_wind_spd_kts[0], (int)atm.set_shear_dir[0],
                    (int)atm.set_shear_spd_kts[0]);
}

// A distance as the controller says it: whole nautical miles.
int ctl_miles(float metres) { return atc_round(metres * con.mtrstonm); }

// Places the tanker near the user unless it is already up.
void ctl_tanker_up()
{
    // One byte of the field is held back for the terminator. The lengths are bounded by the
    // arrays, so a path that fills its field without a terminator is not read past the end.
    const size_t cap = sizeof(veh[1].path) - 1;
    const size_t len = strnlen(stg.acf_path_ref_airforce, sizeof(stg.acf_path_ref_airforce));
    // The tanker counts as up when slot 1 already carries its path; its position is not looked at.
    if (strnlen(veh[1].path, sizeof(veh[1].path)) == len && std::strncmp(veh[1].path, stg.acf_path_ref_airforce, len) == 0)
        return;
    // The copy brings no terminator with it, so the cleared field supplies one.
    std::memset(veh[1].path, 0, sizeof(veh[1].path));
    std::memcpy(veh[1].path, stg.acf_path_ref_airforce, len < cap ? len : cap);
    load_plane(1);
    const float psi = flt_rand(0.0f, 360.0f);
    // Each axis is shifted by up to 10 nm, so the tanker may start about 14 nm away, at 25000 ft
    // and 400 kt.
    const float x = (float)flt[0].dob_x + flt_rand(-10.0f, 10.0f) * con.nmtomtrs;
    const float z = (float)flt[0].dob_z + flt_rand(-10.0f, 10.0f) * con.nmtomtrs;
    cockpit_io_imports.init_flt_p(1, 0.0f, psi, 0.0f, x, 25000.0f * con.fttomtrs, z, 400.0f * con.ktstomsc, 0);
}

// The tower runs the lights when the airports light them: at night, in poor
// visibility or under a low overcast.
bool ctl_lights_running() { return cockpit_io_imports.apt_lights_on(); }

// Brightness moves in quarters between 0.5 and 1. These values are exact in a float, so the
// equality tests for the two ends hold. At either end, or with the lights off, the request is
// answered and nothing changes.
void ctl_lights(std::string* s, int type_req)
{
    if (!ctl_lights_running()) {
        *s += "we are not running the lights right now.";
        return;
    }
    const bool brighter = type_req == REQ_BRI;
    if (brighter && ren.apt_lite_rat == 1.0f) {
        *s += "the lights are already on at max!";
        return;
    }
    if (!brighter && ren.apt_lite_rat == 0.5f) {
        *s += "they are as dim as they will go!";
        return;
    }
    *s += "OK how does this look?";
    ren.apt_lite_rat = fltlim(ren.apt_lite_rat + (brighter ? 0.25f : -0.25f), 0.5f, 1.0f);
}

// Vectors to the carrier, the frigate or the tanker.
void ctl_ship_or_tanker(std::string* s, int type_req)
{
    int bearing = 0, miles = 0, heading = 0, speed = 0, level = 0;
    const char* what = "tanker";
    if (type_req == REQ_CAR || type_req == REQ_FRI) {
        const int b = type_req == REQ_CAR ? 0 : 1;
        what = b == 0 ? "carrier" : "frigate";
        // A ship outside the region gets an apology and an early return, which leaves the flight
        // plan as it was.
        if (!ret_xz_inreg(env.boat_x[b], env.boat_z[b])) {
            *s += b == 0 ? " I could not find any carriers in the area! You might head over to the ocean for this..."
                         : " I could not find any frigates in the area! You might head over to the ocean for this...";
            return;
        }
        bearing = atc_round(atc_bearing_to(env.boat_x[b], env.boat_z[b]) + env.mag_var);
        miles = ctl_miles(atc_distance_to(env.boat_x[b], env.boat_z[b]));
        heading = (int)(env.boat_psi[b] + env.mag_var);
        // Ship speeds are fixed here in metres per second: 15 is spoken as 29 knots for the
        // carrier, 10 as 19 for the frigate.
        speed = (int)((b == 0 ? 15.0f : 10.0f) * con.msctokts);
        stg.drawboats = 1;
    } else {
        // Must come first, because the lines below read the position that placing the tanker gives
        // to flt[1].
        ctl_tanker_up();
        bearing = atc_round(atc_bearing_to(flt[1].dob_x, flt[1].dob_z) + env.mag_var);
        miles = ctl_miles(atc_distance_to(flt[1].dob_x, flt[1].dob_z));
        heading = (int)(flt[1].psi + env.mag_var);
        speed = (int)stg.ref_v_ktas;
        // Flight levels are hundreds of feet with the rest cut off: 25050 ft is said as 250.
        level = (int)((float)(int)stg.ref_alt_ft * 0.01f);
    }
    // Anything nearer than half a mile rounds to 0; no vectors are added then and the plan is
    // kept.
    if (miles <= 0) return;
    atc_turn_to(s, bearing, 5);
    *s += std::string(" vectors for the nearest ") + what + ", he is ";
    *s += std::to_string(miles) + " miles from your current position, heading ";
    app_heading_string(s, heading, 10);
    *s += " degrees at " + std::to_string(speed);
    if (type_req == REQ_TAN) *s += " knots true at flight level " + std::to_string(level) + ".";
    else *s += " knots.";
    ctl_close_plan();
}

}  // namespace

// ---------------------------------------------------------------------------
// The answer
// ---------------------------------------------------------------------------

void controller_respond(const std::string& request)
{
    // The answer grows from the user's call sign, each branch appending its part, and is spoken
    // once at the end. Only an unknown place and the approach requests leave earlier.
    const int type_req = ctl_classify(request);
    std::string response;
    start_command_string(&response, 1);

    // the place named by the request
    int place = -1;
    std::string name_str;
    double px = 0.0, py = 0.0, pz = 0.0;
    const bool by_airport = type_req == REQ_VEC || type_req == REQ_LAN || type_req == REQ_TAX || type_req == REQ_TAK;
    const bool by_navaid = type_req == REQ_ILS || type_req == REQ_LOC || type_req == REQ_PAR;
    if (by_airport || by_navaid) {
        // Safe to cut at 11, because the classification has already matched that many characters;
        // a request without a name yields an empty string.
        name_str = request.substr(11);
        place = by_airport ? ctl_find_apt(name_str) : ctl_find_nav(name_str);
        if (place < 0) {
            // a name neither list knows (a database reloaded under a stored
            // request): ask again and stop any vectors built on it
            atc.vectors_in_progress = 0;
            response += "say again please";
            SPEECH_speakstring(response, 1);
            return;
        }
    } else if (type_req == REQ_DEC) {
        // An emergency takes the nearest field by plain degrees, leaving out seaplane bases and
        // heliports. If the region offers none, the first airport of the list is tried.
        place = atc_nearest_apt(flt[0].dob_lat, flt[0].dob_lon, false, true);
        if (place >= 0) name_str = vec_apt[(size_t)place].apt_name;
        else if (atc_apt_usable(0)) place = 0;
    }
    if (place >= 0 && by_navaid) {
        const vec_nav_struct& n = vec_nav[(size_t)place];
        xdob_xyz_with_latlonel(&px, &py, &pz, n.lat, n.lon, n.h);
    } else if (place >= 0) {
        const vec_apt_struct& a = vec_apt[(size_t)place];
        // rwy[0] exists here, since each of the ways to choose an airport above insists on a
        // runway.
        xdob_xyz_with_latlonel(&px, &py, &pz, a.rwy[0].lat, a.rwy[0].lon, a.h);
    } else if (type_req == REQ_DEC) {
        // nowhere to send the aircraft: the vectors point where it is
        px = flt[0].dob_x;
        pz = flt[0].dob_z;
    }

    switch (type_req) {
    case REQ_TAX:
        response += "taxi ";
        app_current_rway_string(&response, place, 1);
        response += ".";
        break;
    case REQ_TAK:
        response += "fly runway heading cleared for take off ";
        app_current_rway_string(&response, place, 1);
        response += ".";
        break;
    case REQ_VEC:
        // The variation turns the true bearing into a magnetic one, because atc_turn_to compares
        // it with the magnetic heading: 80 true with a variation of 10 is asked for as 90.
        atc_turn_to(&response, atc_round(atc_bearing_to(px, pz) + env.mag_var), 5);
        response += " vectors " + name_str + ".";
        response += ". They are about " + std::to_string(ctl_miles(atc_distance_to(px, pz)));
        response += " miles from your current position.";
        break;
    case REQ_LAN:
        ctl_wind(&response);
        response += ", cleared to land ";
        app_current_rway_string(&response, place, 1);
        response += " " + name_str + ".";
        break;
    case REQ_ILS:
    case REQ_LOC:
    case REQ_PAR:
        // The text begun here is handed over and atc_approach does the speaking, so this returns
        // instead of going on to the shared call below.
        atc_approach(request, type_req, place, response);
        return;
    case REQ_DEC:
        response += "squawk 7 7 0 0 ";
        atc_turn_to(&response, atc_round(atc_bearing_to(px, pz) + env.mag_var), 5);
        response += " vectors " + name_str + ", they are about ";
        response += std::to_string(ctl_miles(atc_distance_to(px, pz))) + " miles from your current position.";
        ctl_close_plan();
        break;
    case REQ_CAR:
    case REQ_FRI:
    case REQ_TAN:
        ctl_ship_or_tanker(&response, type_req);
        break;
    case REQ_WIN:
        ctl_wind(&response);
        response += ".";
        break;
    case REQ_ALT:
        app_altimeter_string(&response, con.sl_P_pas * con.pasto_hg);
        response += ".";
        break;
    case REQ_MIS:
        response += "understand missed approach. Hold as published. Say intentions when able.";
        fpl.onfile = fpl.activated = 0;
        break;
    case REQ_BRI:
    case REQ_DIM:
        ctl_lights(&response, type_req);
        break;
    default:
        response += "say again please";
        break;
    }
    SPEECH_speakstring(response, 1);
}
