// Window 24: the flight plan for the controller. The pilot sets IFR or VFR,
// how to be addressed, departure and arrival, cruise altitude and the
// arrival runway; the request read to flight service is composed live from
// these, the aircraft, the clock and the fuel on board. The plan is filed
// when the window is left (the screen switch files it).
#include <cmath>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atc.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_navdb.h"
#include "screens/screens.h"

namespace {

std::string pln_text(const char* c, std::size_t dim) { return std::string(c, strnlen(c, dim)); }

// Identifiers are stored in upper case as they are typed.
void pln_upper(char* id)
{
    for (int k = 0; k < 4 && id[k]; k++) xchr_to_upper(&id[k]);
}

// The true airspeed the request gives: two thirds of Vne, more for the
// faster kinds of engine.
float pln_cruise_kts()
{
    float v = veh[0].Vne_kts * 0.67f;
    switch (veh[0].engn_type[0]) {
    case 0:
    case 1:
        v *= 1.1f;
        break;
    case 2:
    case 8:
        v *= 1.5f;
        break;
    case 4:
    case 5:
        v *= 2.0f;
        break;
    default:
        break;
    }
    return v;
}

// The arrival airport's runways as radio buttons, two ends each, three
// runways a column.
void pln_runway_buttons()
{
    const vec_apt_struct& apt = vec_apt[(std::size_t)atc.plan_apt_wrl];
    float x = 100.0f, y = 240.0f;
    for (std::size_t r = 0; r < apt.rwy.size(); r++) {
        if (apt.rwy[r].num_str[0] == 'x') continue;
        int rwy_and_dir = atc.plan_rwy_wrl * 2 + atc.plan_rwy_dir;
        std::string end, opposite, end_label, opposite_label;
        get_rway_strings(atc.plan_apt_wrl, (int)r, &end, &opposite);
        rway_to_cs(end, &end_label);
        rway_to_cs(opposite, &opposite_label);
        y -= 20.0f;
        BTN_is_int(x, y, &rwy_and_dir, (int)r * 2, end_label + stl.text[149]);
        y -= 20.0f;
        BTN_is_int(x, y, &rwy_and_dir, (int)r * 2 + 1, opposite_label + stl.text[149]);
        atc.plan_rwy_wrl = rwy_and_dir / 2;
        atc.plan_rwy_dir = rwy_and_dir % 2;
        if (y < 150.0f) {
            y = 240.0f;
            x += 100.0f;
        }
    }
}

std::string pln_request(float cruise_alt_ft)
{
    std::string s;
    const float h = mnw.locl_time / 3600.0f;
    if (h < 12.0f)
        s = "Good morning flight service! ";
    else if (h < 18.0f)
        s = "Good afternoon flight service! ";
    else
        s = "Good evening flight service! ";
    if (fpl.ifr) s += "I would like to file an IFR plan please. ";
    if (fpl.vfr) s += "I would like to file an VFR plan please. ";

    // the aircraft file's name without its extension
    std::string name = pln_text(veh[0].name, sizeof veh[0].name);
    if (name.size() > 4) name.resize(name.size() - 4);
    s += "This is " + pln_text(veh[0].tailnum, sizeof veh[0].tailnum) + ", a " + name;

    s += ". True airspeed " + std::to_string((int)pln_cruise_kts()) + " knots, departing " +
         pln_text(fpl.dep_id_str, sizeof fpl.dep_id_str);

    const int z = (int)mnw.zulu_time, hours = z / 3600, minutes = z / 60 - hours * 60;
    s += ". Proposed departure time is " + std::to_string(hours) + " " + std::to_string(minutes) +
         " Zulu, cruising at " + std::to_string((int)cruise_alt_ft) + " feet, flying direct to " +
         pln_text(fpl.arr_id_str, sizeof fpl.arr_id_str);

    const long fuel_hours = std::lround(util_hours_fuel() + 0.5f);
    s += ", no remarks. We have " + std::to_string(fuel_hours) +
         " hours fuel on board, no alternate airport filed.";
    return s;
}

}  // namespace

int pln_find_arrival()
{
    const std::string id = pln_text(fpl.arr_id_str, sizeof fpl.arr_id_str);
    if (!get_index_from_id(id, 1, &atc.plan_apt_wrl, (float)flt[0].dob_lat, (float)flt[0].dob_lon)) return 0;
    if (atc.plan_apt_wrl < 0 || atc.plan_apt_wrl >= (int)vec_apt.size()) return 0;
    // A choice made at another airport that this one cannot hold would name
    // no runway at all: start again from the first.
    const int runways = (int)vec_apt[(std::size_t)atc.plan_apt_wrl].rwy.size();
    if (atc.plan_rwy_wrl < 0 || atc.plan_rwy_wrl >= runways || atc.plan_rwy_dir < 0 || atc.plan_rwy_dir > 1) {
        atc.plan_rwy_wrl = 0;
        atc.plan_rwy_dir = 0;
    }
    return 1;
}

void manage_pln()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_PANEL, -1.0f, -1.0f, -1.0f, 90.0f, "", &wx1, &wy1);

    float f = (float)fpl.cruise_alt;

    if (BTN_bool(100.0f, 315.0f, &fpl.ifr, stl.text[207], 0) && fpl.ifr) fpl.vfr = 0;
    if (BTN_bool(100.0f, 295.0f, &fpl.vfr, stl.text[208], 0) && fpl.vfr) fpl.ifr = 0;
    if (BTN_bool(200.0f, 315.0f, &fpl.mr, stl.text[209], 0) && fpl.mr) fpl.mrs = 0;
    if (BTN_bool(200.0f, 295.0f, &fpl.mrs, stl.text[210], 0) && fpl.mrs) fpl.mr = 0;

    BTN_enterstring(60.0f, 255.0f, fpl.dep_id_str, 5, 0, stl.text[211]);
    pln_upper(fpl.dep_id_str);
    BTN_flt(260.0f, 255.0f, &f, 5, 0, 0, stl.text[212]);
    BTN_enterstring(460.0f, 255.0f, fpl.arr_id_str, 5, 1, stl.text[213]);
    pln_upper(fpl.arr_id_str);

    if (pln_find_arrival()) pln_runway_buttons();

    OGL_string(40, 20.0f, 80.0f, pln_request(f), mnw.win_dx - 96.0f, OGL_FONT_PROP);

    fpl.cruise_alt = (int)f;
}
