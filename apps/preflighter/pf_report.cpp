// The briefing's texts: the pilot's request and the three weather
// paragraphs (departure, midpoint of the route, destination) in the voice
// of the person giving the briefing.
#include "apps/preflighter/preflighter.h"

#include <cmath>
#include <string>

#include "sim/sim_weather.h"
#include "world/world.h"

namespace {

constexpr const char* dep_openers[6] = {
    // clang-format off
    "OK then, for your departure, ",       "All right, for your departure, ",
    "OK, for your departure airport, ",    "Let's see, for your departure area, ",
    "Stand by, for your departure, ",      "Well, for your departure region, "};
constexpr const char* enr_openers[6] = {
    "Enroute, ",                   "On the way, ",
    "Enroute lets look look at this one, ", "On the way there we have, ",
    "Enroute let's look at this one... ",   "Lemme also give you this one... "};
// clang-format on
constexpr const char* arr_openers[6] = {
    "For your destination, ah, ",
    "For your destination, hmmm, ",
    "For your destination, let's see what I can find here, ",
    "For your destination, let's see what we've got here, ",
    "For your destination, hold on, ",
    "For your destination, well, "};
constexpr const char* fillers[5] = {"Ah, ", "Let's see, ", "Let's see here, ", "OK... ", "Lemme see here... "};
constexpr const char* wind_openers[5] = {"Now for the winds... ", "Let's check the winds... ", "OK, ",
                                         "For the winds... ", "Let's see what the wind is doing... "};

// A value as the text writes it: truncated toward zero; a value no weather
// has (a damaged source) is held to the range of a long.
std::string pf_num(double v)
{
    if (!std::isfinite(v)) v = 0.0;
    if (v > 9.9e12) v = 9.9e12;
    if (v < -9.9e12) v = -9.9e12;
    return std::to_string((long long)v);
}

// Hours and minutes of a time of day in seconds, four digits.
std::string pf_hhmm(float seconds)
{
    char buf[8];
    int_to_str(sec_to_hrs_min(seconds), buf, 4);
    return buf;
}

// The index of an airport list's selection, held within the database.
int pf_apt(int sel)
{
    return intlim(sel, 0, int(vec_apt.size()) - 1);
}

// The aircraft's file name without its ".acf" extension.
std::string pf_plane_name()
{
    std::string n(veh[0].name, strnlen(veh[0].name, sizeof veh[0].name));
    if (n.size() >= 4) {
        std::string ext = n.substr(n.size() - 4);
        for (char& c : ext) c = char(std::tolower((unsigned char)c));
        if (ext == ".acf") n.resize(n.size() - 4);
    }
    return n;
}

std::string pf_layer_word(int type)
{
    switch (type) {
    case 1:
    case 3: return " scattered, ";
    case 4: return " broken, ";
    case 5: return " overcast, ";
    default: return " , ";
    }
}

}  // namespace

int sec_to_hrs_min(float seconds)
{
    if (!std::isfinite(seconds)) return 0;
    const int t = int(fltwrap(std::fmod(seconds, 86400.0f), 0.0f, 86400.0f));
    return (t / 3600) % 24 * 100 + (t % 3600) / 60;
}

void spit_a_field(float lat, float lon, std::string* s, int mode)
{
    using namespace pf;
    // Each report is read from empty fields: what it does not give is not
    // reported, never another station's value. The bases are above the
    // station and the temperature is the station's own.
    metar_struct m{};
    m.wnd_dir_mag = m.wnd_spd_kts = -1.0f;
    const int st = METAR_report_at(lat, lon, 0, &m);
    float ztime = wxr_ztime;
    std::string name;
    if (st >= 0) {
        for (int i = 0; i < 2; i++) {
            atm.cld_type[i] = m.cld_type[i];
            atm.base_h_MSL[i] = m.cld_base[i];
            atm.tops_h_MSL[i] = m.cld_tops[i];
            wxr_vv[i] = m.cld_vv[i];
        }
        atm.vis_rep = m.vis;
        wxr_vis_more = m.vis_more;
        con.sl_T_cel = m.temp_SL;
        atm.dewp_sea_C = m.dewp_SL;
        atm.set_wind_dir_mag[0] = m.wnd_dir_mag;
        atm.set_wind_spd_kts[0] = m.wnd_spd_kts;
        atm.set_shear_spd_kts[0] = m.wnd_gus;
        wxr_baro = m.baro_inhg;
        con.sl_P_pas = wxr_baro * con.hg_topas;
        // precipitation of level 2 or 3 is rain or snow of its level, and
        // what the report marks light is light rain or snow
        wxr_obsden = m.obs_light ? 1 : m.obs_den;
        wxr_obsvis = m.obs_den > 1 || m.obs_light ? 1 : -99;
        ztime = m.z_time;
        if (m.z_time > 0.0f) wxr_ztime = m.z_time;
        wxr_station = st;
    }
    float base[2] = {atm.base_h_MSL[0], atm.base_h_MSL[1]};
    if (st >= 0) {
        name = vec_apt[std::size_t(st)].apt_name;
    } else if (wxr_station >= 0 && wxr_station < int(vec_apt.size())) {
        // no station near: the last station's report, under its own name
        name = vec_apt[std::size_t(wxr_station)].apt_name;
    } else {
        // no station read yet: the weather as it stands, under the airport's name
        const vec_apt_struct& d = vec_apt[std::size_t(pf_apt(stg.dep_sel))];
        name = vec_apt[std::size_t(pf_apt(mode == 0 ? stg.dep_sel : stg.arr_sel))].apt_name;
        for (float& b : base) b -= d.h * con.fttomtrs;
        atm.dewp_sea_C = con.sl_T_cel - 2.0f * (atm.vis_rep * con.mtrstonm);
        wxr_vv[0] = wxr_vv[1] = 0;
        wxr_vis_more = 0;
    }

    if (ztime > 0.0f) *s += "at " + pf_hhmm(ztime) + " zulu, ";
    *s += name;

    if (atm.cld_type[0] == 0 && atm.cld_type[1] == 0) {
        *s += " is reporting clear skies, ";
    } else {
        *s += " is reporting skies ";
        for (int i = 0; i < 2; i++) {
            if (atm.cld_type[i] == 0) continue;
            const float ft = fltlim(base[i] * con.mtrstoft, 0.0f, 9.9e9f);
            *s += pf_num(fltlim(fltnear(ft, 100.0f), 0.0f, 9.9e9f)) +
                  (wxr_vv[i] ? std::string(" obscured, ") : pf_layer_word(atm.cld_type[i]));
        }
    }

    const float v = atm.vis_rep * con.mtrstonm;
    if (atm.vis_rep <= 0.0f) {
        *s += "visibility not reported. ";
    } else {
        if (wxr_vis_more)
            *s += "visibility over " + pf_num(intround(fltlim(v / con.sm_to_nm, 0.0f, 1e9f))) + " miles";
        else if (v < 0.3f)
            *s += "visibility only one-quarter mile";
        else if (v < 0.6f)
            *s += "visibility about a half-mile";
        else if (v < 0.8f)
            *s += "visibility three-quarters";
        else if (v < 1.1f)
            *s += "visibility one mile";
        else
            *s += "visibility " + pf_num(intround(fltlim(v, 0.0f, 1e9f))) + " miles";

        if (wxr_obsvis == 1) {
            if (wxr_obsden == 1) *s += " in light ";
            if (wxr_obsden == 2) *s += " in moderate ";
            if (wxr_obsden == 3) *s += " in heavy ";
            *s += con.sl_T_cel > 0.0f ? " rain. " : " snow. ";
        } else {
            *s += v < 7.0f && !wxr_vis_more ? " in haze. " : ". ";
        }
    }

    const int f = int_rand(1, 5);
    *s += fillers[f - 1];
    *s += "Temperature " + pf_num(con.sl_T_cel) + " C, dewpoint " + pf_num(atm.dewp_sea_C) + " C. ";
    *s += wind_openers[f - 1];

    const float dir = atm.set_wind_dir_mag[0], spd = atm.set_wind_spd_kts[0], gust = atm.set_shear_spd_kts[0];
    if (dir > -1.0f && spd > -1.0f) {
        if (spd < 2.0f) {
            *s += "Wind calm, ";
        } else if (spd < 5.0f) {
            *s += "Wind light and variable, ";
        } else {
            *s += "Wind " + pf_num(fltnear(fltlim(dir, 0.0f, 1e6f), 10.0f)) + " at " + pf_num(spd);
            if (gust > 0.0f) *s += " gust " + pf_num(double(spd) + gust);
            *s += ", ";
        }
    }

    if (con.sl_P_pas > 0.0f) {
        const float hg100 = fltlim(con.sl_P_pas * con.pasto_hg * 100.0f, 0.0f, 1e9f);
        *s += "barometric pressure " + pf_num(intround(hg100)) + ". ";
    } else {
        *s += "barometric pressure not reported.";
    }
}

void make_the_report()
{
    using namespace pf;
    if (vec_apt.empty()) {
        MACIBM_alert(mnw.top_win, "The airport database holds no airports,", "so I have no briefing to give you.",
                     "", "", ALERT_MESSAGE);
        return;
    }
    // A weather file that holds no report is named; the briefing goes on
    // with the weather as it stands.
    if (METAR_file_state() == 0)
        MACIBM_alert(mnw.top_win, "The weather file holds no weather reports, so I could not use it:",
                     METAR_file_path(), "The briefing gives the weather as it stands.", "", ALERT_MESSAGE);
    const vec_apt_struct& a1 = vec_apt[std::size_t(pf_apt(stg.dep_sel))];
    const vec_apt_struct& a2 = vec_apt[std::size_t(pf_apt(stg.arr_sel))];
    const float lat1 = a1.rwy[0].lat, lon1 = a1.rwy[0].lon;
    const float lat2 = a2.rwy[0].lat, lon2 = a2.rwy[0].lon;
    // the short way round, also across the 180th meridian
    const float d_lat = lat2 - lat1;
    const float d_lon = fltwrap(lon2 - lon1, -180.0f, 180.0f);

    const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
    req = "Hello, this is " + tail + ", a " + pf_plane_name() + ", planning a flight from " + a1.apt_name +
          " to " + a2.apt_name + ". Estimated time of departure will be " + pf_hhmm(wxr_ztime + 1800.0f) +
          " zulu, ";
    if (stg.Vcruise > 1.0f) {
        const float d_nm = pythag(60.0f * d_lat, 45.0f * d_lon);
        const float hours = fltlim(d_nm / stg.Vcruise + 0.6f, 0.0f, 1e8f);
        const int tenths = intround(hours * 10.0f);
        req += "estimating " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " hours enroute at ";
    } else {
        req += "at ";
    }
    req += pf_num(stg.alt) + " feet, and requesting a standard.";

    const int r1 = int_rand(1, 6), r2 = int_rand(1, 6), r3 = int_rand(1, 6);
    dep = dep_openers[r1 - 1];
    spit_a_field(lat1, lon1, &dep, 0);
    enr = enr_openers[r2 - 1];
    spit_a_field((lat1 + lat2) * 0.5f, fltwrap(lon1 + d_lon * 0.5f, -180.0f, 180.0f), &enr, 1);
    arr = arr_openers[r3 - 1];
    spit_a_field(lat2, lon2, &arr, 2);
}
