// Windows 16, 19 and 23: the local map with its chart tabs, the placement
// fields and aircraft slots, pan and zoom, following the user's aircraft or
// centring the airport of window 23, and placing an aircraft by a click.
// Window 19, the instructor station, sends each placement to the
// instructed copy.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_flight.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "screens/map/map_local.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

constexpr float map_profile_wind_y = 200.0f;  // height of the profile frame
constexpr int map_ios_slot = 17;              // the instructed copy's network slot
constexpr int map_freq_color = 40;

// The view key of the frame in which the view was last reset, and whether
// the view follows the user's aircraft.
int map_old_win = -999;
int map_reset_to_acf = 0;

// One column of the placement text: the value rounded half away from zero,
// held in what its columns can show.
long map_pmap_field(float v, long hi)
{
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= (float)hi) return hi;
    return std::min(std::lround(v), hi);
}

// The world point under interface position (mx, my): interpolated between
// the projected edges of the region, its middle where two edges coincide.
void map_click_point(float mx, float my, float* x, float* z)
{
    const float xw = map_proj_x(env.lo_x), xe = map_proj_x(env.hi_x);
    const float yn = map_proj_y(env.hi_z), ys = map_proj_y(env.lo_z);
    *x = xe != xw ? env.lo_x + (mx - xw) * (env.hi_x - env.lo_x) / (xe - xw) : (env.lo_x + env.hi_x) * 0.5f;
    *z = ys != yn ? env.hi_z + (my - yn) * (env.lo_z - env.hi_z) / (ys - yn) : (env.lo_z + env.hi_z) * 0.5f;
}

// The placement fields of the right-hand column: heading, altitude in feet
// and speed in knots; the metres and metres per second are written back
// only when a field changed its value, so an untouched value keeps its
// precision.
// The column beside the map is too narrow for a label left of its field,
// where the map would cover it: the words stand above the field, from the
// column's left edge, over its step marks; the help stays with the field.
std::string map_field_label(float y, const std::string& label0)
{
    std::string left, right, help;
    label0to12h(label0, &left, &right, &help);
    const std::string words = right.empty() ? left : left.empty() ? right
                                                                  : left + " " + right;
    BTN_util_draw_label(mnw.win_dx - map_border_rigt + 22.0f, y + 24.0f, BTN_SIDE_ONE_LINE, words);
    return help.empty() ? std::string() : "{ " + help;
}

void map_placement_fields()
{
    const float wx = mnw.win_dx, wy = mnw.win_dy;
    float lo_kts, hi_kts;
    map_speed_limits(&lo_kts, &hi_kts);
    BTN_flt_range(wx - 47.0f, wy - 85.0f, &stg.cus_psi, 3, 0, 0.0f, 360.0f, map_field_label(wy - 85.0f, stl.text[0]));

    const float alt_ft = stg.cus_alt * con.mtrstoft;
    float alt_edit = alt_ft;
    BTN_flt(wx - 77.0f, wy - 135.0f, &alt_edit, 6, 0, 1, map_field_label(wy - 135.0f, stl.text[1]));
    if (alt_edit != alt_ft) stg.cus_alt = alt_edit * con.fttomtrs;

    const float v_kts = stg.cus_v * con.msctokts;
    float v_edit = v_kts;
    BTN_flt_range(wx - 67.0f, wy - 185.0f, &v_edit, 5, 0, lo_kts, hi_kts, map_field_label(wy - 185.0f, stl.text[2]));
    if (v_edit != v_kts) stg.cus_v = v_edit * con.ktstomsc;
}

// The radio buttons of the aircraft slots the simulator moves itself.
void map_slot_buttons()
{
    const int n = intlim(AVPGetNumberPlanesToHandle(stg.numacf, 0), 0, FLT_SLOTS);
    for (int i = 0; i < n; i++) {
        const float y = mnw.win_dy - 225.0f - 20.0f * (float)i;
        if (i == 0) {
            BTN_is_int(mnw.win_dx - 101.0f, y, &stg.cus_acf_to_place, 0, stl.text[530]);
            continue;
        }
        char label[64];
        const float slot = (float)i;
        str_format_floats(label, sizeof label, stl.text[626], &slot, 1);
        BTN_is_int(mnw.win_dx - 101.0f, y, &stg.cus_acf_to_place, i, label);
    }
}

// Window 23's box of the airport's radio frequencies at the map's upper
// right corner, opaque: the map's labels under it would run through its
// rows.
void map_frequency_box(const vec_apt_struct& apt)
{
    const float x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;
    OGL_grayrect(x2 - MAP_FREQ_BOX_DX, y2 - MAP_FREQ_BOX_DY, x2, y2, 1.0f);
    const struct {
        int frq;
        const std::string* name;
    } rows[7] = {{apt.int_AWOS, &apt.str_AWOS}, {apt.int_unicom, &apt.str_unicom}, {apt.int_clearance, &apt.str_clearance}, {apt.int_ground, &apt.str_ground}, {apt.int_tower, &apt.str_tower}, {apt.int_approach, &apt.str_approach}, {apt.int_departure, &apt.str_departure}};
    for (int k = 1; k <= 7; k++) {
        const float y = y2 - 10.0f * (float)k;
        if (rows[k - 1].frq > 0)
            OGL_number(map_freq_color, x2 - 136.0f, y, (float)rows[k - 1].frq * 0.01f, 5, 2, OGL_FONT_MONO6);
        OGL_string(map_freq_color, x2 - 100.0f, y, *rows[k - 1].name, 9999.0f, OGL_FONT_PROP);
    }
}

// A click on the map: the chosen aircraft goes to the clicked point with
// the placement heading, altitude and speed. Returns true when the window
// closed.
bool map_place_by_click(bool is_ios)
{
    float x_sel, z_sel;
    map_click_point(mnw.mx, mnw.my, &x_sel, &z_sel);
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x_sel, 0.0, z_sel);
    stg.cus_lat = (float)lat;
    stg.cus_lon = (float)lon;
    if (is_ios) {
        char text[MAP_PMAP_DIM];
        const int n = map_pmap_text(text, sizeof text);
        NET_send("PMAP", text, n, map_ios_slot);
    }
    if (stg.cus_acf_to_place == 0) {
        screens_imports.init_flt_0(START_POSITION, 0);
        if (is_ios) return false;
        MACIBM_startwind(0, "from map-click");
        return true;
    }
    const int slot = stg.cus_acf_to_place;
    if (slot < 0 || slot >= FLT_SLOTS) return false;
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, stg.cus_lat, stg.cus_lon, stg.cus_alt);
    y = place_above_ground(x, y, z);
    screens_imports.init_flt_p(slot, 0.0f, stg.cus_psi, 0.0f, (float)x, (float)y, (float)z, stg.cus_v, 0);
    return false;
}

}  // namespace

// ===========================================================================
// Placement limits and text
// ===========================================================================

void map_speed_limits(float* lo_kts, float* hi_kts)
{
    *lo_kts = 0.0f;
    // the circular orbital speed at the placement altitude; no altitude is
    // let below the planet's centre
    const float r = fltmax2(stg.cus_alt + con.planet_rad, 1.0f);
    float hi = con.msctokts * std::sqrt(con.planet_mu / r);
    const float sigma = fltlim(find_standard_rho(env.planet, stg.cus_alt) / 1.225f, 0.01f, 1.0f);
    // one and a half times the never-exceed speed, as true airspeed there
    if (sigma > 0.01f) hi = fltmin2(hi, 1.5f * veh[0].Vne_kts / std::sqrt(sigma));
    *hi_kts = hi;
}

int map_pmap_text(char* out, int dim)
{
    const float lon_code = (stg.cus_lon + 500.0f) * 10000.0f;
    const float lat_code = (stg.cus_lat + 500.0f) * 10000.0f;
    const int n = std::snprintf(out, (std::size_t)dim, "%07ld%07ld%03ld%06ld%05ld%02ld",
                                map_pmap_field(lon_code, 9999999), map_pmap_field(lat_code, 9999999),
                                map_pmap_field(stg.cus_psi, 360), map_pmap_field(stg.cus_alt, 999999),
                                map_pmap_field(stg.cus_v, 99999), map_pmap_field((float)stg.cus_acf_to_place, 9));
    return intlim(n, 0, dim - 1);
}

// ===========================================================================
// The window
// ===========================================================================

void manage_map()
{
    const int win = mnw.top_win;
    const bool has_gs = win == 19 || win == 23;
    const bool is_ios = win == 19;
    const float os_x = is_ios ? 148.0f : 0.0f;
    const float os_y = has_gs ? map_profile_wind_y + 10.0f : 0.0f;
    mnw.map_x1_pix = os_x + map_border_left;
    mnw.map_y1_pix = os_y + map_border_bott;
    mnw.map_x2_pix = mnw.win_dx - map_border_rigt;
    mnw.map_y2_pix = mnw.win_dy - map_border_top;
    const float x1 = mnw.map_x1_pix, y1 = mnw.map_y1_pix, x2 = mnw.map_x2_pix, y2 = mnw.map_y2_pix;

    BTN_fillwin(1, 1);
    BTN_frame2(BTN_FRAME_PANEL, x1 - 5.0f, y1 - 5.0f, x2 - x1 + 10.0f, y2 - y1 + 10.0f, "");
    if (has_gs) BTN_frame2(BTN_FRAME_PANEL, x1 - 5.0f, 10.0f, x2 - x1 + 10.0f, map_profile_wind_y, "");
    for (int t = 0; t < 6; t++) BTN_tab(t, 0, &stg.mapW_tab, stl.text[800 + t]);

    map_placement_fields();
    map_slot_buttons();
    if (is_ios) map_instructor_panel();

    // Following lasts one frame in the local and airport maps; the
    // instructor's map keeps following until told otherwise.
    if (!is_ios) map_reset_to_acf = 0;
    const int new_win = win == 23 ? win + msc.plt_apt_wrl : win;
    bool reset_to_apt = false;
    if (new_win != map_old_win) {
        map_old_win = new_win;
        if (win == 23) {
            reset_to_apt = true;
            map_reset_to_acf = 0;
        } else {
            map_reset_to_acf = 1;
        }
    }

    BTN_pan_zoom(mnw.win_dx - 58.0f, os_y + 85.0f);
    if (BTN_action(mnw.win_dx - 60.0f, os_y + 18.0f, map_reset_to_acf, 0, stl.text[588]))
        map_reset_to_acf = !map_reset_to_acf;
    // at that zoom the whole region is in view
    if (mnw.map_zoom <= 1.0f) map_reset_to_acf = 0;

    // An airport outside the database or without runways has no point to
    // centre on: the view stays.
    float apt_x = 0.0f, apt_z = 0.0f;
    if (reset_to_apt && !map_airport_point(msc.plt_apt_wrl, &apt_x, &apt_z)) reset_to_apt = false;
    if (reset_to_apt) mnw.map_zoom = 5.0f;

    plot_2d_map(0);

    // after the chart: this frame's scale; the new view shows from the next
    // frame on
    if ((reset_to_apt || map_reset_to_acf) && mnw.map_pix_per_meter > 0.0f) {
        if (reset_to_apt) {
            mnw.map_os_x = apt_x;
            mnw.map_os_z = apt_z;
        }
        if (map_reset_to_acf) {
            mnw.map_os_x = flt[0].dob_x;
            mnw.map_os_z = flt[0].dob_z;
        }
        mnw.map_os_x -= (x2 - x1) * 0.5f / mnw.map_pix_per_meter;
        mnw.map_os_z += (y2 - y1) * 0.5f / mnw.map_pix_per_meter;
    }

    if (win == 23 && msc.plt_apt_wrl >= 0 && msc.plt_apt_wrl < (int)vec_apt.size())
        map_frequency_box(vec_apt[(std::size_t)msc.plt_apt_wrl]);

    if (mnw.mouse_clicked == 1 && mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2) {
        if (map_place_by_click(is_ios)) return;
    }

    if (has_gs) map_profile_strip();
    OGL_scissors_end();
}
