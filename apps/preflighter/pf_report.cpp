// The briefing's texts: the pilot's request and the three weather
// paragraphs (departure, midpoint of the route, destination) in the voice
// of the person giving the briefing.
#include "apps/preflighter/preflighter.h"

#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <string>

#include "flightmodel/flightmodel.h"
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

// ---------------------------------------------------------------------------
// A paragraph from a report: only what the report says
// ---------------------------------------------------------------------------

namespace {

struct pf_code {
    const char* code;
    const char* word;
};
constexpr pf_code pf_precip[] = {{"DZ", "drizzle"}, {"RA", "rain"}, {"SN", "snow"}, {"SG", "snow grains"}, {"IC", "ice crystals"}, {"PL", "ice pellets"}, {"GR", "hail"}, {"GS", "small hail"}, {"UP", "precipitation"}};
constexpr pf_code pf_other[] = {{"BR", "mist"}, {"FG", "fog"}, {"FU", "smoke"}, {"VA", "volcanic ash"}, {"DU", "dust"}, {"SA", "sand"}, {"HZ", "haze"}, {"PY", "spray"}, {"PO", "dust whirls"}, {"SQ", "squalls"}, {"FC", "funnel cloud"}, {"SS", "sandstorm"}, {"DS", "duststorm"}};
constexpr pf_code pf_descriptors[] = {{"MI", "shallow "}, {"PR", "partial "}, {"BC", "patches of "}, {"DR", "low drifting "}, {"BL", "blowing "}, {"FZ", "freezing "}};

template <std::size_t N>
const char* pf_word(const pf_code (&table)[N], const char* two)
{
    for (const pf_code& c : table)
        if (c.code[0] == two[0] && c.code[1] == two[1]) return c.word;
    return nullptr;
}

// One present-weather group as words, with the preposition that leads it
// ("in" for what the visibility is in, "with" for what comes beside it).
void pf_weather_group(const char* g, std::string* prep, std::string* words)
{
    const int n = int(std::strlen(g));
    int k = 0;
    std::string level = "moderate";
    bool vicinity = false;
    if (g[0] == '-') level = "light", k = 1;
    else if (g[0] == '+') level = "heavy", k = 1;
    else if (g[0] == 'V' && g[1] == 'C') vicinity = true, k = 2;
    std::string descriptor;
    bool showers = false, storm = false;
    if (k + 2 <= n) {
        if (g[k] == 'S' && g[k + 1] == 'H') showers = true, k += 2;
        else if (g[k] == 'T' && g[k + 1] == 'S') storm = true, k += 2;
        else if (const char* d = pf_word(pf_descriptors, g + k)) descriptor = d, k += 2;
    }
    std::string precip, other;
    for (; k + 2 <= n; k += 2) {
        if (const char* w = pf_word(pf_precip, g + k)) precip += (precip.empty() ? "" : " and ") + std::string(w);
        else if (const char* o = pf_word(pf_other, g + k)) other += (other.empty() ? "" : " and ") + std::string(o);
    }
    std::string w;
    if (!precip.empty()) {
        w = (vicinity ? std::string() : level + " ") + descriptor + precip + (showers ? " showers" : "");
        *prep = "in";
    } else if (!other.empty()) {
        w = descriptor + other;
        *prep = "in";
    } else {
        w = showers ? "showers" : "";
        *prep = "with";
    }
    if (storm) {
        if (w.empty()) {
            w = "thunderstorm";
            *prep = "with";
        } else {
            w += " with thunderstorm";
        }
    }
    if (vicinity) {
        w += " in the vicinity";
        *prep = "with";
    }
    *words = w;
}

// The report's weather after the visibility: " in light rain and mist",
// " with thunderstorm"; nothing when it names none.
std::string pf_weather_words(const metar_struct& m)
{
    std::string out, last;
    for (int i = 0; i < m.wx_n; i++) {
        std::string prep, words;
        pf_weather_group(m.wx[i], &prep, &words);
        if (words.empty()) continue;
        out += (prep == last ? " and " : " " + prep + " ") + words;
        last = prep;
    }
    if (m.wx_missing) out += ", weather not reported";
    return out;
}

std::string pf_sky(const metar_struct& m)
{
    switch (m.sky_rep) {
    case METAR_SKY_CLEAR: return " is reporting clear skies, ";
    case METAR_SKY_NSC: return " is reporting no significant cloud, ";
    case METAR_SKY_NCD: return " is reporting no cloud detected, ";
    case METAR_SKY_CAVOK: return " is reporting no cloud below 5000, ";
    case METAR_SKY_LAYERS: break;
    default: return " is not reporting the sky, ";
    }
    std::string s = " is reporting skies ";
    for (int i = 0; i < 2; i++) {
        if (m.cld_type[i] == 0) continue;
        const float ft = fltlim(m.cld_base[i] * con.mtrstoft, 0.0f, 9.9e9f);
        s += pf_num(fltlim(fltnear(ft, 100.0f), 0.0f, 9.9e9f));
        s += m.cld_vv[i] ? " obscured, " : m.cld_few[i] ? " few, "
                                                        : pf_layer_word(m.cld_type[i]);
    }
    return s;
}

// The visibility in nautical miles, the unit named; a bound as a bound.
std::string pf_visibility(const metar_struct& m)
{
    // "9999" and "CAVOK" say 10 km or more, not the distance the simulator takes
    const float v = (m.vis_10k ? 10000.0f : m.vis) * con.mtrstonm;
    // a statute-mile group says what it bounds: "M1/4SM" less than a quarter,
    // "0SM" nothing seen, "10SM" the most a report gives, 10 or more
    if (m.vis_sm >= 0.0f && m.vis_bound < 0) {
        if (m.vis_sm <= 0.25f) return "visibility less than one-quarter mile";
        if (m.vis_sm <= 0.5f) return "visibility less than one-half mile";
        return "visibility less than " + pf_num(std::ceil(m.vis_sm)) + " statute miles";
    }
    if (m.vis_sm == 0.0f && m.vis_bound == 0) return "visibility zero";
    if (m.vis_sm >= 10.0f && m.vis_bound == 0) return "visibility 10 statute miles or more";
    if (m.vis <= 0.0f) return "visibility not reported";
    if (m.vis_10k) return "visibility 10 km or more, over " + pf_num(std::floor(fltlim(v, 0.0f, 1e9f))) +
                          " nautical miles";
    if (m.vis_more) return "visibility over " + pf_num(std::floor(fltlim(v, 0.0f, 1e9f))) + " nautical miles";
    if (v < 0.3f) return "visibility only one-quarter mile";
    if (v < 0.6f) return "visibility about a half-mile";
    if (v < 0.8f) return "visibility three-quarters";
    if (v < 1.1f) return "visibility one mile";
    return "visibility " + pf_num(intround(fltlim(v, 0.0f, 1e9f))) + " nautical miles";
}

std::string pf_wind(const metar_struct& m)
{
    std::string s;
    if (!m.wnd_rep) {
        s = "Wind not reported, ";
    } else if (m.wnd_spd_kts < 2.0f) {
        s = "Wind calm, ";
    } else if (m.wnd_spd_kts < 5.0f) {
        s = "Wind light and variable, ";
    } else {
        s = "Wind " +
            (m.wnd_vrb ? std::string("variable") : pf_num(fltnear(fltlim(m.wnd_dir_true, 0.0f, 1e6f), 10.0f))) +
            " at " + pf_num(m.wnd_spd_kts);
        if (m.wnd_gus_rep > 0.0f) s += " gust " + pf_num(double(m.wnd_spd_kts) + m.wnd_gus_rep);
        s += ", ";
    }
    if (m.ws_rep)
        s += "wind shear at " + pf_num(m.ws_ft) + " feet, " + pf_num(m.ws_dir) + " at " + pf_num(m.ws_kts) + ", ";
    return s;
}

// The paragraph of a found report, after the opener.
void pf_report_paragraph(const metar_struct& m, const std::string& name, std::string* s)
{
    if (m.z_time > 0.0f) *s += "at " + pf_hhmm(m.z_time) + " zulu, ";
    *s += name;
    if (m.auto_rep) *s += " (automated report)";
    *s += pf_sky(m) + pf_visibility(m) + pf_weather_words(m) + ". ";

    const int f = int_rand(1, 5);
    *s += fillers[f - 1];
    if (!m.temp_rep)
        *s += "Temperature not reported. ";
    else
        *s += "Temperature " + pf_num(m.temp_C) + " C, dewpoint " +
              (m.dewp_rep ? pf_num(m.dewp_C) + " C. " : std::string("not reported. "));
    *s += wind_openers[f - 1];
    *s += pf_wind(m);
    if (m.baro_inhg > 0.0f) {
        const float hg100 = fltlim(m.baro_inhg * con.hg_topas * con.pasto_hg * 100.0f, 0.0f, 1e9f);
        *s += "barometric pressure " + pf_num(intround(hg100)) + ". ";
    } else {
        *s += "barometric pressure not reported.";
    }
    if (m.line_cut)
        *s += std::string(m.baro_inhg > 0.0f ? "" : " ") + "The report is longer than I can read whole: what follows its first " +
              std::to_string(METAR_LINE_DIM - 1) + " characters or " + std::to_string(METAR_WORDS) +
              " groups is not in this briefing.";
}

// ---------------------------------------------------------------------------
// A paragraph from the weather as it stands (no weather file)
// ---------------------------------------------------------------------------

void pf_stored_paragraph(const std::string& name, std::string* s)
{
    using namespace pf;
    const vec_apt_struct& d = vec_apt[std::size_t(pf_apt(stg.dep_sel))];
    float base[2] = {atm.base_h_MSL[0], atm.base_h_MSL[1]};
    for (float& b : base) b -= d.h * con.fttomtrs;
    atm.dewp_sea_C = con.sl_T_cel - 2.0f * (atm.vis_rep * con.mtrstonm);

    if (wxr_ztime > 0.0f) *s += "at " + pf_hhmm(wxr_ztime) + " zulu, ";
    *s += name;
    if (atm.cld_type[0] == 0 && atm.cld_type[1] == 0) {
        *s += " is reporting clear skies, ";
    } else {
        *s += " is reporting skies ";
        for (int i = 0; i < 2; i++) {
            if (atm.cld_type[i] == 0) continue;
            const float ft = fltlim(base[i] * con.mtrstoft, 0.0f, 9.9e9f);
            *s += pf_num(fltlim(fltnear(ft, 100.0f), 0.0f, 9.9e9f)) + pf_layer_word(atm.cld_type[i]);
        }
    }
    const float v = atm.vis_rep * con.mtrstonm;
    if (atm.vis_rep <= 0.0f) {
        *s += "visibility not reported. ";
    } else {
        metar_struct m{};
        m.vis = atm.vis_rep;
        m.vis_sm = -1.0f;  // no report's group: the distance alone
        *s += pf_visibility(m);
        if (wxr_obsvis == 1) {
            if (wxr_obsden == 2) *s += " in moderate";
            if (wxr_obsden == 3) *s += " in heavy";
            *s += con.sl_T_cel > 0.0f ? " rain. " : " snow. ";
        } else {
            *s += v < 7.0f ? " in haze. " : ". ";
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

}  // namespace

void spit_a_field(float lat, float lon, std::string* s, int mode, const int* skip, int n_skip)
{
    using namespace pf;
    metar_struct m{};
    const int st = METAR_report_at(lat, lon, 0, &m, skip, n_skip);
    const std::string apt_name = vec_apt[std::size_t(pf_apt(mode == 0 ? stg.dep_sel : stg.arr_sel))].apt_name;
    // the place the search measured from: for the en-route paragraph the
    // route's middle, not the destination
    const std::string place = mode == 1 ? std::string("the middle of your route") : apt_name;
    if (st >= 0) {
        // the report's readings become the weather as it stands
        for (int i = 0; i < 2; i++) {
            atm.cld_type[i] = m.cld_type[i];
            atm.base_h_MSL[i] = m.cld_base[i];
            atm.tops_h_MSL[i] = m.cld_tops[i];
        }
        atm.vis_rep = m.vis;
        con.sl_T_cel = m.temp_C;
        atm.dewp_sea_C = m.dewp_C;
        // the weather record's wind is magnetic; the paragraph speaks the
        // report's own true direction
        atm.set_wind_dir_mag[0] =
            m.wnd_rep ? fltwrap(m.wnd_dir_true + fm_mag_var_at(lat, lon), 0.0f, 360.0f) : -1.0f;
        atm.set_wind_spd_kts[0] = m.wnd_rep ? m.wnd_spd_kts : -1.0f;
        atm.set_shear_spd_kts[0] = m.wnd_gus_rep;
        wxr_baro = m.baro_inhg;
        con.sl_P_pas = wxr_baro * con.hg_topas;
        wxr_obsden = m.obs_den;
        wxr_obsvis = m.obs_den > 1 ? 1 : -99;
        if (m.z_time > 0.0f) wxr_ztime = m.z_time;
        pf_report_paragraph(m, vec_apt[std::size_t(st)].apt_name, s);
        return;
    }
    metar_struct briefed{};
    if (n_skip > 0 && METAR_report_at(lat, lon, 0, &briefed) >= 0) {
        // the reports near are the ones another paragraph gives
        *s +=
            "The only reports near the middle of your route are the ones I gave for your departure and "
            "destination.";
        return;
    }
    float dist_nm = 0.0f;
    const int near = METAR_file_state() < 0 ? -2 : METAR_nearest_report(lat, lon, &dist_nm);
    if (near == -2) {
        // no weather file: the weather the simulator was set to
        pf_stored_paragraph(apt_name, s);
    } else if (near >= 0) {
        *s += "I have no weather report near " + place + ". The nearest report is from " +
              vec_apt[std::size_t(near)].apt_name + ", " + pf_num(intround(fltlim(dist_nm, 0.0f, 1e7f))) +
              " nautical miles away.";
    } else {
        *s += "I have no weather report near " + place +
              ", and the weather file holds no report from an airport I know.";
    }
}

namespace {

// The weather file as the last composition named it: what was wrong and the
// file's identity (its kind, size and change time); empty when none was.
std::string pf_weather_told;

std::string pf_weather_identity(const std::string& why)
{
    struct stat st;
    if (::stat(METAR_file_path().c_str(), &st) != 0) return why;
    return why + "|" + std::to_string(st.st_mode) + "|" + std::to_string(st.st_ino) + "|" +
           std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

}  // namespace

void make_the_report(bool retell)
{
    using namespace pf;
    if (vec_apt.empty()) {
        MACIBM_alert(mnw.top_win, "The airport database holds no airports,", "so I have no briefing to give you.",
                     "", "", ALERT_MESSAGE);
        return;
    }
    // A weather file that holds no report, or that cannot be read as a file
    // (a folder, a device), is named; every paragraph then says it has no
    // report, never the weather of an earlier briefing.
    std::string why;
    if (METAR_file_state(&why) == 0) {
        const std::string told = pf_weather_identity(why);
        if (retell || told != pf_weather_told)
            MACIBM_alert(mnw.top_win,
                         why.empty() ? "The weather file holds no weather reports, so I could not use it:"
                                     : "The weather file could not be read, so I could not use it:",
                         METAR_file_path(), why, "The briefing has no weather report for any airport.",
                         ALERT_MESSAGE);
        pf_weather_told = told;
    } else {
        pf_weather_told.clear();
    }
    const vec_apt_struct& a1 = vec_apt[std::size_t(pf_apt(stg.dep_sel))];
    const vec_apt_struct& a2 = vec_apt[std::size_t(pf_apt(stg.arr_sel))];
    const float lat1 = a1.rwy[0].lat, lon1 = a1.rwy[0].lon;
    const float lat2 = a2.rwy[0].lat, lon2 = a2.rwy[0].lon;
    // the short way round, also across the 180th meridian
    const float d_lat = lat2 - lat1;
    const float d_lon = fltwrap(lon2 - lon1, -180.0f, 180.0f);

    const std::string tail(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
    // a call sign or an aircraft not set is left out, not said as nothing
    std::string plane = pf_plane_name();
    if (plane == "untitled") plane.clear();
    const bool vowel = !plane.empty() && std::strchr("AEIOUaeiou", plane[0]) != nullptr;
    const std::string a_plane = plane.empty() ? "" : (vowel ? "an " : "a ") + plane;
    if (!tail.empty())
        req = "Hello, this is " + tail + (a_plane.empty() ? "" : ", " + a_plane) + ", planning a flight from ";
    else if (!a_plane.empty())
        req = "Hello, this is " + a_plane + ", planning a flight from ";
    else
        req = "Hello, I am planning a flight from ";
    req += a1.apt_name + " to " + a2.apt_name + ". Estimated time of departure will be " +
           pf_hhmm(wxr_ztime + 1800.0f) + " zulu, ";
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
    // the en-route paragraph gives a station the other two do not
    metar_struct probe{};
    const int briefed[2] = {METAR_report_at(lat1, lon1, 0, &probe), METAR_report_at(lat2, lon2, 0, &probe)};
    enr = enr_openers[r2 - 1];
    spit_a_field((lat1 + lat2) * 0.5f, fltwrap(lon1 + d_lon * 0.5f, -180.0f, 180.0f), &enr, 1, briefed, 2);
    arr = arr_openers[r3 - 1];
    spit_a_field(lat2, lon2, &arr, 2);
}
