// The panel that windows 2 (airport), 5 (date and time) and 9 (quick
// flight) share with the weather window's left column: a time section, a
// weather section, an airport section with its diagram and the aircraft
// box. Each window shows the sections it needs; every widget writes the
// live records at once.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "aircraft_draw/aircraft_draw.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_env.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_msc.h"
#include "records/rec_navdb.h"
#include "records/rec_render.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

// The highlighted row of the airport list.
int hilight = 0;

// The aircraft box of window 9.
constexpr float box_x1 = 667.0f, box_x2 = 957.0f, box_y1 = 166.0f, box_y2 = 428.0f;

// The visibility slider's end on Earth and on Mars.
constexpr float max_vis_ter_nm[2] = {25.0f, 60.0f};

constexpr float no_wrap = 9999.0f;

// A fixed-size character field of a record as text, without reading past it.
template <std::size_t N>
std::string_view field_text(const char (&s)[N])
{
    return std::string_view(s, strnlen(s, N));
}

// ===========================================================================
// Time section
// ===========================================================================

void pnl_time_section(float xo, float yo, bool with_date)
{
    // The texts follow the records as the frame began, so a drag shows a
    // frame later.
    constexpr int txt_locl = 1196, txt_zulu = 1197;
    const std::string locl = scr_clock_text(mnw.locl_time) + " " + MACIBM_text_or(txt_locl, "locl");
    const std::string zulu = scr_clock_text(mnw.zulu_time) + " " + MACIBM_text_or(txt_zulu, "zulu");
    int month = 0, mday = 1;
    scr_date_of_day(mnw.locl_date_jan1, &month, &mday);
    float fdate = (float)mnw.locl_date_jan1;

    BTN_horz_slider(xo + 36.0f, yo + 200.0f, 500.0f, 15, 0.0f, 86400.0f, &mnw.locl_time, 1, "", "");
    if (with_date)
        BTN_horz_slider(xo + 36.0f, yo + 80.0f, 500.0f, 15, 0.0f, (float)(days_in_year - 1), &fdate, 1, "", "");

    // The scales stand below the tracks, clear of the tracks' ends and of the
    // fields under them.
    for (int i = 0; i <= 24; i += 2)
        OGL_number(BTN_COL_LABEL, xo + 286.0f + (float)(i - 12) * 500.0f / 24.0f - 6.0f, yo + 184.0f, (float)i,
                   2, 0, OGL_FONT_MONO6);
    if (with_date)
        for (int i = 0; i <= 12; i++)
            OGL_string(BTN_COL_LABEL, xo + 286.0f + (float)(i - 6) * 500.0f / 12.0f - 12.0f, yo + 64.0f,
                       stl.text[710 + i], no_wrap, OGL_FONT_MONO6);

    BTN_frame1(BTN_BAR_FIELD, xo + 105.0f, yo + 158.0f, 150.0f, BTN_COL_ELEMENT);
    if (with_date) BTN_frame1(BTN_BAR_FIELD, xo + 105.0f, yo + 38.0f, 150.0f, BTN_COL_ELEMENT);

    BTN_flt_range(xo + 330.0f, yo + 155.0f, &mnw.sys_offset_hours, 2, 0, -24.0f, 24.0f, stl.text[629]);
    BTN_bool(xo + 430.0f, yo + 155.0f, &mnw.use_sys_time, stl.text[95], 0);
    if (with_date) BTN_bool(xo + 430.0f, yo + 35.0f, &mnw.use_sys_time, stl.text[169], 0);

    OGL_string(BTN_COL_FIELD, xo + 40.0f, yo + 155.0f, locl, no_wrap, OGL_FONT_PROP);
    OGL_string(BTN_COL_FIELD, xo + 120.0f, yo + 155.0f, zulu, no_wrap, OGL_FONT_PROP);
    if (with_date) {
        OGL_string(BTN_COL_FIELD, xo + 40.0f, yo + 35.0f, stl.text[710 + month], no_wrap, OGL_FONT_PROP);
        OGL_number(BTN_COL_FIELD, xo + 60.0f, yo + 35.0f, (float)mday, 2, 0, OGL_FONT_MONO6);
    }

    mnw.locl_date_jan1 = day_of_year((int)fdate);
    mnw.zulu_time = scr_zulu_time(mnw.locl_time, mnw.sys_offset_hours, flt[0].dob_lon);
}

// ===========================================================================
// Weather section
// ===========================================================================

// The five words of a 0 ... 1 strength, from the strongest down.
const std::string& pnl_strength_label(float v, int first_text)
{
    if (v > 0.8f) return stl.text[first_text];
    if (v > 0.6f) return stl.text[first_text + 1];
    if (v > 0.4f) return stl.text[first_text + 2];
    if (v > 0.2f) return stl.text[first_text + 3];
    return stl.text[first_text + 4];
}

const std::string& pnl_change_label(float v)
{
    if (v > 0.5f) return stl.text[235];
    if (v > 0.1f) return stl.text[236];
    if (v > -0.1f) return stl.text[237];
    if (v > -0.5f) return stl.text[238];
    return stl.text[239];
}

// One cloud layer's fields: tops, base above sea level and above the
// selected airport, and the type.
void pnl_cloud_layer(int i, float field_h_ft)
{
    const float dy = 110.0f * (float)i;
    const float tops_ft0 = atm.tops_h_MSL[i] * con.mtrstoft;
    const float base_ft0 = atm.base_h_MSL[i] * con.mtrstoft;
    float tops_ft = tops_ft0, base_ft = base_ft0, base_agl_ft = base_ft0 - field_h_ft;

    const int tops_changed = BTN_flt(125.0f, 550.0f + dy, &tops_ft, 5, 0, 0, stl.text[102]);
    BTN_flt(125.0f, 500.0f + dy, &base_ft, 5, 0, 0, stl.text[103]);
    const int agl_changed = BTN_flt(235.0f, 500.0f + dy, &base_agl_ft, 5, 0, 1, stl.text[104]);
    if (BTN_textlist(262.0f, 550.0f + dy, &atm.cld_type[i], stl.text[101], "")) limit_cloud_typ_rat(1);

    // Written back only when a field moved them, so that the metres a layer
    // holds do not drift through the feet shown.
    if (tops_ft != tops_ft0) atm.tops_h_MSL[i] = tops_ft * con.fttomtrs;
    if (base_ft != base_ft0) atm.base_h_MSL[i] = base_ft * con.fttomtrs;

    if (tops_changed) {
        // Layers hang their least thickness below their tops; only type 5 keeps
        // a free thickness of at least that.
        const float t = ret_min_layer_thick_mtrs(i);
        if (atm.base_h_MSL[i] + t > atm.tops_h_MSL[i]) atm.base_h_MSL[i] = atm.tops_h_MSL[i] - t;
        if (atm.cld_type[i] != 5) atm.base_h_MSL[i] = atm.tops_h_MSL[i] - t;
    }
    if (agl_changed) atm.base_h_MSL[i] = (base_agl_ft + field_h_ft) * con.fttomtrs;
}

void pnl_weather_section()
{
    const float field_h_ft = scr_selected_field_elev() * con.mtrstoft;
    for (int i = 0; i < 2; i++) pnl_cloud_layer(i, field_h_ft);

    // The units as the frame began serve both fields.
    const int metric_temp = con.metric_temp, metric_press = con.metric_press;
    if (!metric_temp) {
        const float far0 = con.sl_T_cel * 1.8f + 32.0f;
        float far = far0;
        BTN_flt_range(160.0f, 400.0f, &far, 3, 0, scr_sl_temp_min_cel * 1.8f + 32.0f, scr_sl_temp_max_cel * 1.8f + 32.0f,
                      stl.text[105]);
        if (far != far0) con.sl_T_cel = (far - 32.0f) / 1.8f;
    } else {
        BTN_flt_range(160.0f, 400.0f, &con.sl_T_cel, 3, 0, scr_sl_temp_min_cel, scr_sl_temp_max_cel, stl.text[106]);
    }
    if (!metric_press) {
        const float hg0 = con.sl_P_pas * con.pasto_hg;
        float hg = hg0;
        BTN_flt_range(150.0f, 350.0f, &hg, 4, 2, scr_sl_pres_min_pas * con.pasto_hg, scr_sl_pres_max_hg, stl.text[107]);
        if (hg != hg0) con.sl_P_pas = hg * con.hg_topas;
    } else {
        const float mb0 = con.sl_P_pas * 0.01f;
        float mb = mb0;
        BTN_flt_range(150.0f, 350.0f, &mb, 4, 0, scr_sl_pres_min_pas * 0.01f, 8000.0f, stl.text[108]);
        if (mb != mb0) con.sl_P_pas = mb * 100.0f;
    }
    BTN_is_int(230.0f, 410.0f, &con.metric_temp, 0, stl.text[109]);
    BTN_is_int(230.0f, 390.0f, &con.metric_temp, 1, stl.text[110]);
    BTN_is_int(230.0f, 360.0f, &con.metric_press, 0, stl.text[111]);
    BTN_is_int(230.0f, 340.0f, &con.metric_press, 1, stl.text[112]);

    const float visnm0 = atm.vis_rep * con.mtrstonm;
    float visnm = visnm0;
    const std::string visi_label = scr_vis_label(visnm);
    const int planet = env.planet == 1 ? 1 : 0;
    BTN_horz_slider(100.0f, 290.0f, 220.0f, 44, 0.0f, max_vis_ter_nm[planet], &visnm, 1, stl.text[240],
                    visi_label);
    if (BTN_horz_slider(100.0f, 240.0f, 220.0f, 44, 0.0f, 1.0f, &atm.rain_set, 1, stl.text[241],
                        pnl_strength_label(atm.rain_set, 225)) &&
        atm.tstm_set > atm.rain_set)
        atm.tstm_set = atm.rain_set;
    if (BTN_horz_slider(100.0f, 190.0f, 220.0f, 44, 0.0f, 1.0f, &atm.tstm_set, 1, stl.text[242],
                        pnl_strength_label(atm.tstm_set, 225)) &&
        atm.tstm_set > atm.rain_set)
        atm.rain_set = atm.tstm_set;
    if (BTN_horz_slider(100.0f, 140.0f, 220.0f, 44, 0.0f, 1.0f, &atm.wind_tbl, 1, stl.text[243],
                        pnl_strength_label(atm.wind_tbl, 225)))
        screens_imports.assign_wind_tbl(0.5f);
    BTN_horz_slider(100.0f, 90.0f, 220.0f, 44, 0.0f, 1.0f, &atm.burst_prob, 1, stl.text[244],
                    pnl_strength_label(atm.burst_prob, 230));
    BTN_horz_slider(100.0f, 40.0f, 220.0f, atm.rate_change < 0.0f ? 51 : 44, -1.0f, 1.0f, &atm.rate_change, 1,
                    stl.text[245], pnl_change_label(atm.rate_change));
    if (visnm != visnm0) atm.vis_rep = visnm * con.nmtomtrs;
}

// ===========================================================================
// Airport section
// ===========================================================================

// The list, the cancel and select buttons and the diagram. True when a
// button closed the window.
bool pnl_airport_section(float xo, float yo)
{
    const int n = (int)vec_apt.size();
    mnw.search_type = 1;  // the identifier search looks among airports
    BTN_big_name_list(BTN_LIST_AIRPORTS, xo + 20.0f, yo + 180.0f, &msc.loc_apt_wrl, &hilight, 0, n - 1,
                      g_cs_input);
    // A click on a row beyond either end of the list selects no airport.
    if (n > 0 && msc.loc_apt_wrl < 0) msc.loc_apt_wrl = 0;
    if (n > 0 && msc.loc_apt_wrl >= n) msc.loc_apt_wrl = n - 1;

    if (BTN_action(xo + 43.0f, yo + 28.0f, 0, 1, stl.text[582])) {
        MACIBM_startwind(0, "cancel airport");
        return true;
    }
    if (BTN_action(xo + 247.0f, yo + 28.0f, 0, 1, stl.text[246])) {
        MACIBM_startwind(0, "select airport");
        return true;
    }

    BTN_frame2(BTN_FRAME_PANEL, xo + 331.0f, yo + 10.0f, 290.0f, 290.0f, "");
    if (msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < n)
        OGL_string(BTN_COL_PANEL, xo + 341.0f, yo + 285.0f, vec_apt[(std::size_t)msc.loc_apt_wrl].apt_name, 275.0f,
                   OGL_FONT_PROP);
    util_any_apt_plot(msc.loc_apt_wrl, xo + 331.0f, yo + 10.0f, xo + 621.0f, yo + 300.0f);
    return false;
}

// ===========================================================================
// Aircraft box (window 9)
// ===========================================================================

// A path too long for its line keeps its end, where the aircraft's own
// folder and file are, behind "...": one line, never wrapped onto the next.
std::string pnl_path_tail(std::string_view path, float width)
{
    std::string s(path);
    if (str_dx(s) <= width) return s;
    while (!s.empty() && str_dx("..." + s) > width) s.erase(0, 1);
    return "..." + s;
}

void pnl_aircraft_box()
{
    // The user's aircraft is drawn at the origin, turning, and put back.
    const double px = flt[0].dob_x, py = flt[0].dob_y, pz = flt[0].dob_z;
    const float the = flt[0].the, psi = flt[0].psi, phi = flt[0].phi;
    for (float& v : ren.view_xyz) v = 0.0f;
    ren.basic_the = ren.basic_psi = ren.basic_phi = 0.0f;
    flt[0].dob_x = flt[0].dob_y = flt[0].dob_z = 0.0;
    flt[0].the = 0.0f;
    flt[0].psi = flt[0].phi = scr_box_spin(mnw.real_time);

    BTN_frame2(BTN_FRAME_PANEL, box_x1, box_y1, box_x2 - box_x1, box_y2 - box_y1, "");
    plot_plane_2D(box_x1 + 5.0f, box_y1 + 5.0f, box_x2 - 5.0f, box_y2 - 5.0f, 0);

    // The author and the description take turns every 4 seconds.
    const bool odd = (intround(mnw.real_time / 4.0f) & 1) != 0;
    OGL_string(BTN_COL_PANEL, box_x1 + 10.0f, box_y2 - 15.0f, stl.text[odd ? 247 : 248], 275.0f, OGL_FONT_PROP);
    OGL_string(BTN_COL_PANEL, box_x1 + 10.0f, box_y2 - 25.0f, odd ? field_text(veh[0].author) : field_text(veh[0].descrip),
               275.0f, OGL_FONT_PROP);
    // The code 13 units below the path: the path's descenders ("/") clear
    // of the code's capitals by a blank row, on an 800 x 600 screen too.
    OGL_string(BTN_COL_PANEL, box_x1 + 10.0f, box_y1 + 25.0f, pnl_path_tail(field_text(veh[0].path), 275.0f), no_wrap,
               OGL_FONT_PROP);
    OGL_string(BTN_COL_PANEL, box_x1 + 10.0f, box_y1 + 12.0f, field_text(veh[0].ICAO), 275.0f, OGL_FONT_PROP);

    flt[0].dob_x = px;
    flt[0].dob_y = py;
    flt[0].dob_z = pz;
    flt[0].the = the;
    flt[0].psi = psi;
    flt[0].phi = phi;

    // Loading another aircraft restarts the flight and leaves the window open.
    if (BTN_action((box_x1 + box_x2) / 2.0f, box_y1 - 17.0f, 0, 1, stl.text[249])) platform_imports.handlemenu(300);
}

}  // namespace

// ===========================================================================
// Values the sections show
// ===========================================================================

std::string scr_clock_text(float seconds)
{
    int h = (int)(seconds / 3600.0f);
    h = h < 0 ? 0 : h > 24 ? 24
                           : h;
    int m = (int)((float)(int)(seconds / 60.0f) - (float)(h * 60));
    m = m < 0 ? 0 : m > 60 ? 60
                           : m;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
    return buf;
}

void scr_date_of_day(int day, int* month, int* mday) { month_of_day(day, month, mday); }

float scr_zulu_time(float locl, float offset_hours, double lon_deg)
{
    const int zone = std::isfinite(lon_deg) ? intround((float)(lon_deg / 15.0)) : 0;
    float z = locl + offset_hours * 3600.0f - (float)zone * 3600.0f;
    if (!std::isfinite(z)) return 0.0f;
    // into 0 ... 86400, both ends kept: a day's end stays 86400
    if (z > 86400.0f) {
        z = std::fmod(z, 86400.0f);
        if (z == 0.0f) z = 86400.0f;
    } else if (z < 0.0f) {
        z = std::fmod(z, 86400.0f);
        z = z < 0.0f ? z + 86400.0f : 0.0f;
    }
    return z;
}

std::string scr_vis_label(float visnm)
{
    const float tenths = visnm * 10.0f;
    // beyond what an int holds the slider's range never goes
    const int v = std::isfinite(tenths) && std::fabs(tenths) < 1e9f ? (int)tenths : 0;
    std::string digits = std::to_string(v < 0 ? -v : v);
    digits.insert(digits.size() - 1, 1, MACIBM_decimal_mark());
    if (v < 0) digits.insert(digits.begin(), '-');
    int word = 224;
    const float limits[] = {0.5f, 1.0f, 2.0f, 3.0f, 5.0f, 7.0f, 10.0f};
    for (int k = 0; k < 7; k++)
        if (visnm < limits[k]) {
            word = 217 + k;
            break;
        }
    return digits + stl.text[word];
}

float scr_selected_field_elev()
{
    const int a = msc.loc_apt_wrl;
    if (a < 0 || a >= (int)vec_apt.size() || vec_apt[(std::size_t)a].rwy.empty()) return 0.0f;
    return vec_apt[(std::size_t)a].h;
}

float scr_box_spin(float real_time)
{
    float a = real_time * 30.0f;
    if (!std::isfinite(a)) return 0.0f;
    if (a > 360.0f) {
        a = std::fmod(a, 360.0f);
        if (a == 0.0f) a = 360.0f;
    }
    return a;
}

// ===========================================================================
// The airport diagram
// ===========================================================================

void util_any_apt_plot(int apt, float aptx1, float apty1, float aptx2, float apty2)
{
    if (apt < 0 || apt >= (int)vec_apt.size()) return;
    const vec_apt_struct& a = vec_apt[(std::size_t)apt];
    if (a.rwy.empty()) return;

    // Local coordinates referred to the whole degree nearest the airport, and
    // a map transform of the diagram's own; the local map's comes back after.
    const float act_lat = env.lat_sou, act_lon = env.lon_wes;
    const float act_zoom = mnw.map_zoom, act_ppm = mnw.map_pix_per_meter;
    const float act_os_x = mnw.map_os_x, act_os_z = mnw.map_os_z;
    const float act_x1 = mnw.map_x1_pix, act_y1 = mnw.map_y1_pix;
    env.lat_sou = (float)intround(a.rwy[0].lat);
    env.lon_wes = (float)intround(a.rwy[0].lon);

    double xmin = 9.9e9, zmin = 9.9e9, xmax = -9.9e9, zmax = -9.9e9;
    const int n = (int)a.rwy.size();
    for (rwy_wrl = 0; rwy_wrl < n; rwy_wrl++) {
        float lat[4], lon[4], ele[4];
        plot_build_rwy(apt, rwy_wrl, lat, lon, ele, 0);
        for (int c = 0; c < 4; c++) {
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lat[c], lon[c], a.h);
            xmin = std::fmin(xmin, x);
            xmax = std::fmax(xmax, x);
            zmin = std::fmin(zmin, z);
            zmax = std::fmax(zmax, z);
        }
    }

    mnw.map_zoom = 100.0f;
    mnw.map_x1_pix = (aptx1 + aptx2) / 2.0f;
    mnw.map_y1_pix = (apty1 + apty2) / 2.0f;
    mnw.map_os_x = (float)((xmin + xmax) / 2.0);
    mnw.map_os_z = (float)((zmin + zmax) / 2.0);
    // the runways fill 90 % of the tighter direction; a runway of no length
    // or width in one direction leaves the other to decide
    const float sx = (aptx2 - aptx1) / (float)(xmax - xmin), sz = (apty2 - apty1) / (float)(zmax - zmin);
    const float s = 0.9f * std::fmin(sx, sz);
    if (std::isfinite(s) && s > 0.0f) {
        mnw.map_pix_per_meter = s;
        plot_build_apt(0.0f, 0.0f, BTN_COL_PANEL, apt, 1, 0);
    }

    mnw.map_zoom = act_zoom;
    mnw.map_pix_per_meter = act_ppm;
    mnw.map_os_x = act_os_x;
    mnw.map_os_z = act_os_z;
    mnw.map_x1_pix = act_x1;
    mnw.map_y1_pix = act_y1;
    env.lat_sou = act_lat;
    env.lon_wes = act_lon;
}

// ===========================================================================
// The panel and its windows
// ===========================================================================

void util_atm_apt_tim(int wind)
{
    const bool window9 = wind == 9;
    if (wind == 4 || window9) {
        BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 10.0f, 325.0f, 310.0f, "", &wx1, &wy1);
        BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 330.0f, 325.0f, 100.0f, "", &wx1, &wy1);
        BTN_subwin(wind == 4 ? 34.0f : 0.0f, BTN_FRAME_SUB, 10.0f, 440.0f, 325.0f, -1.0f, "", &wx1, &wy1);
    }
    if (window9) {
        BTN_subwin(0.0f, BTN_FRAME_SUB, 345.0f, 10.0f, -1.0f, 110.0f, "", &wx1, &wy1);
        BTN_subwin(0.0f, BTN_FRAME_SUB, 345.0f, 130.0f, -1.0f, -1.0f, "", &wx1, &wy1);
        BTN_bool(447.0f, 270.0f, &mnw.start_qfl, stl.text[94], 0);
    }

    if (wind == 5) pnl_time_section(0.0f, 0.0f, true);
    if (window9) pnl_time_section(370.0f, -120.0f, false);
    if (wind == 4 || window9) pnl_weather_section();
    if (wind == 2 && pnl_airport_section(0.0f, 0.0f)) return;
    if (window9 && pnl_airport_section(336.0f, 428.0f)) return;
    if (window9) pnl_aircraft_box();
}

void manage_apt()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    util_atm_apt_tim(2);
}

void manage_tim()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 10.0f, -1.0f, 110.0f, stl.text[405], &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 130.0f, -1.0f, -1.0f, stl.text[404], &wx1, &wy1);
    util_atm_apt_tim(5);
}

void manage_qfl()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    util_atm_apt_tim(9);
}
