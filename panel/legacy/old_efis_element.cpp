// The legacy electronic flight-instrument elements (one per panel slot) and
// the EFIS mode selector's six overlay buttons.
#include "panel/legacy/legacy_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/map/map.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

constexpr int OE_FAIL_MAPS = 8;  // the second display: ground speed and flaps
constexpr int OE_FAILED = 6;
constexpr int OE_GPS = 4;  // the GPS receiver slot

bool oe_second_failed() { return flt[0].fail_stat[OE_FAIL_MAPS] == OE_FAILED; }

void oe_number(int color, float x, float y, float value, int dig, int dec)
{
    OLD_OGL_number(color, x, y, value, dig, dec, 0, 110);
}

void oe_string(int color, float x, float y, std::string_view text) { OLD_OGL_string(color, x, y, text, 9999.0f, 110); }

// A receiver's identifier, up to its field size.
std::string_view oe_nav_id(int slot) { return std::string_view(nav.nav_id[slot], strnlen(nav.nav_id[slot], NAV_ID_DIM)); }

// Ground and true airspeed, the wind's magnetic direction and speed, and
// the wind arrow relative to the nose.
void oe_wind()
{
    const flt_struct& f = flt[0];
    // the direction fades in over the first hundredth of a m/s
    const float r = fltlim(100.0f * atm.wind_spd_msc, 0.0f, 1.0f);
    const float dir_true = atm.wind_dir_true * r;
    oe_number(43, -19.0f, 9.0f, f.V_msc * con.msctokts, 3, 0);
    oe_number(43, 13.0f, 9.0f, f.AV_msc * con.msctokts, 3, 0);
    oe_number(43, -28.0f, 0.0f, fltwrap(dir_true + env.mag_var, 0.0f, 360.0f), 3, 0);
    oe_number(43, 0.0f, 0.0f, atm.wind_spd_msc * con.msctokts, 2, 0);
    OLD_plot_INS_needle(-19.0f, -12.0f, fltwrap(dir_true - f.psi + 180.0f, 0.0f, 360.0f), 46);
}

// Bearing source 1 (176) or 2 (177): the NAV receiver, the ADF, or nothing.
void oe_bearing_source(int which)
{
    const int sel = which == 0 ? nav.EFIS_1_sel : nav.EFIS_2_sel;
    int w, color;
    if (sel == 2) {
        OLD_plot_INS_handle(0.0f, 6.0f, 1);
        w = which, color = 44;
    } else if (sel == 0) {
        OLD_plot_INS_handle(0.0f, 6.0f, 0);
        w = 2 + which, color = 53;
    } else {
        return;
    }
    if (nav.has_dme[w] == 0) {
        oe_string(color, -12.0f, -5.0f, "---");
        return;
    }
    oe_string(color, -12.0f, -5.0f, oe_nav_id(w));
    oe_number(color, -12.0f, -15.0f, nav.dme_dist_nm[w], 4, 1);
}

// The GPS waypoint, its arrival time (UTC) and distance.
void oe_arrival()
{
    const float dist = old_finite(nav.dme_dist_nm[OE_GPS]);
    const float kts = flt[0].V_msc * con.msctokts;
    // nothing left to fly is no time to go, not a division by a standstill
    float t = 0.0f;
    if (dist > 0.0f) t = (kts > 0.0f) ? fltlim(dist / kts, 0.0f, 999.0f) : 999.0f;
    const float E = fltwrap(mnw.zulu_time + 3600.0f * t, 0.0f, 86400.0f);
    const int H = (int)(E / 3600.0f);
    const int S = (int)(E - 3600.0f * (float)H);
    oe_string(43, 0.0f, 6.0f, oe_nav_id(OE_GPS));
    oe_string(43, 0.0f, -3.0f, "  :  z");
    oe_string(43, 0.0f, -12.0f, "     nm");
    oe_number(43, 0.0f, -3.0f, (float)H, 2, 0);
    oe_number(43, 18.0f, -3.0f, (float)S / 60.0f, 2, 0);
    oe_number(43, 0.0f, -12.0f, dist, 5, 1);
}

void oe_gear()
{
    bool up, down;
    glass_gear_state(&up, &down);
    if (up) OLD_plot_INS_handle(0.0f, 0.0f, 0);
    if (down) OLD_plot_INS_handle(0.0f, 0.0f, 1);
}

}  // namespace

void OLD_update_EFIS_element()
{
    if (!old_efis_powered()) return;
    const flt_struct& f = flt[0];
    switch (ins_type) {
    case 166:
    case 484: OLD_update_arthoriz(); return;
    case 167:
    case 168:
    case 169: OLD_update_DG_HSI(); return;
    case 170: OLD_update_airspeed(); return;
    case 171: OLD_update_altitude(); return;
    case 172:
    case 181: OLD_update_VVI(); return;
    case 173:
    case 174: OLD_update_loc_gls(f.psi_ind_mag[1]); return;
    case 175: oe_wind(); return;
    case 176: oe_bearing_source(0); return;
    case 177: oe_bearing_source(1); return;
    case 178: oe_arrival(); return;
    case 179:
        if (!oe_second_failed()) oe_number(43, -9.0f, -4.0f, std::sqrt(f.vx * f.vx + f.vz * f.vz) * con.msctokts, 3, 0);
        return;
    case 180: oe_number(43, -6.0f, -4.0f, f.Mach, 5, 3); return;
    case 182: oe_number(43, -4.0f, -4.0f, nav.radalt_bug_ft, 4, 0); return;
    case 183:
        if (!oe_second_failed()) OGL_fillrect(49, 1.0f, -5.0f, 14.0f - 35.0f * f.flap_rat, 9.0f, 35.0f * f.flap_rat);
        return;
    case 184: oe_gear(); return;
    case 451:
    case 452:
        oe_number(43, 4.0f, -4.0f, fltwrap(nav.OBS_mag[ins_type - 451], 0.0f, 360.0f), 4, 0);
        return;
    default: return;
    }
}

void OLD_update_EFIS_mode()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    const float s = ins_size;
    for (int i = 0; i < 6; i++) {
        const float x1 = -58.0f + 20.0f * (float)i;
        if (OLD_but_mouse_region(x1, -9.0f, x1 + 14.0f, 5.0f, 0)) map_efis_toggle(i);
        // the lamp shows a click of this frame at once
        if (*map_efis_flag(i)) OLD_plot_INS_handle((x1 + 7.0f) * s, -2.0f * s, 0);
    }
}
