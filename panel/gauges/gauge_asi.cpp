// The needle gauges' routine, and its airspeed, Mach and vertical-speed
// presentations.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"

#include <cmath>

namespace {

// One dial's scale as three joined curves between the speeds b1 to b4. Each segment adds k times
// its width in degrees once passed in full, so k is its mean degrees per unit, and p bends the
// spacing inside it without moving its ends.
struct asi_law {
    float b1, b2, b3, b4, p1, k1, p2, k2, p3, k3, a0;
};

// The -8 start of the last row cancels the first segment's 0.1333 * 60, so that needle stays at
// about 0 up to 60.
const asi_law asi_laws[4] = {
    {0.0f, 40.0f, 120.0f, 200.0f, 1.2f, 0.75f, 1.0f, 2.2f, 0.85f, 1.425f, 0.0f},
    {0.0f, 60.0f, 140.0f, 300.0f, 2.0f, 0.7f, 0.95f, 1.625f, 0.95f, 1.025f, 0.0f},
    {0.0f, 60.0f, 200.0f, 400.0f, 1.2f, 0.4333f, 1.0f, 1.1f, 0.86f, 0.75f, 0.0f},
    {0.0f, 60.0f, 250.0f, 450.0f, 1.2f, 0.1333f, 1.0f, 1.2842f, 0.86f, 0.45f, -8.0f},
};

// The drum height of the digital airspeed dials.
float asi_drum_y(int c)
{
    switch (c) {
    case 77: return -22.0f;
    case 79:
    case 81: return -20.0f;
    case 83: return -23.0f;
    case 85: return -21.0f;
    default: return 0.0f;
    }
}

}  // namespace

// Sums the segments the speed has entered. For code 74 at 80, the first gives 0.75 * 40 = 30 and
// the second 2.2 * 80 * 0.5 = 88, so the needle stands at 118 degrees.
float asi_to_ang(int type, float v)
{
    int k;
    switch (type) {
    case 74: k = 0; break;
    case 75: k = 1; break;
    case 76:
    case 77: k = 2; break;
    case 78:
    case 79:
    case 527: k = 3; break;
    // A code that draws through this function needs a case above; any other raises a fatal alert.
    default: {
        const std::string path = (type >= 0 && type < INS_PATHS) ? ins_path[type] : "";
        MACIBM_alert(0, "Bad asi_to_ang ins_type!", "", "", path, ALERT_FATAL);
        return 0.0f;
    }
    }
    const asi_law& l = asi_laws[k];
    float a = l.a0;
    if (v >= l.b1) {
        // Held at 1 so that a passed segment keeps its full sweep while the later ones add to it.
        const float f1 = fltlim(interp(l.b1, 0.0f, l.b2, 1.0f, v, 1), 0.0f, 1.0f);
        a += l.k1 * (l.b2 - l.b1) * std::pow(f1, l.p1);
    }
    if (v >= l.b2) {
        const float f2 = fltlim(interp(l.b2, 0.0f, l.b3, 1.0f, v, 1), 0.0f, 1.0f);
        a += l.k2 * (l.b3 - l.b2) * std::pow(f2, l.p2);
    }
    if (v >= l.b3) {
        // Not held at 1: above b4 the needle runs on along the same curve until the final limit of
        // 360.
        const float f3 = interp(l.b3, 0.0f, l.b4, 1.0f, v, 1);
        a += l.k3 * (l.b4 - l.b3) * std::pow(f3, l.p3);
    }
    return fltlim(a, 0.0f, 360.0f);
}

void update_eng_asi(int en, int side)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // The two tapes need no gauge description, so they are drawn before one is asked for.
    if (ins_type == 87 || ins_type == 88) {
        const float u = v.asi_is_kts ? 1.0f : con.nm_to_sm;
        plot_solid_tape_vert(0.0f, 0.0f, ins_type == 87 ? f.v_ind_kts * u : f.Mach, 0, 1);
        return;
    }
    gauge_desc d;
    if (!gauge_describe(&d, en, side)) return;
    if (d.draw_scale) gauge_draw_scale(&d);
    if (d.is_asi || d.is_vvi)
        gauge_draw_asi(&d);
    else
        gauge_draw_engine(&d);
}

// The Mach limit as an airspeed at the present air density, capped at Vne_kts, so the lower of the
// two limits sets the bar.
float gauge_mmo_kts()
{
    const veh_struct& v = veh[0];
    return fltlim(v.Mmo * con.lcl_a * std::sqrt(fltmax2(con.lcl_sig, 0.0f)) * con.msctokts, 0.0f, v.Vne_kts);
}

void gauge_draw_asi(gauge_desc* d)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int c = d->type;
    auto ang_of = [&](float val) {
        return val_to_ang(d->cus_sel, d->lo_val_ned, d->lo_ang_ned, d->hi_val_ned, d->hi_ang_ned,
                          d->en, val);
    };

    if (d->is_vvi) {
        if (d->lit_all) plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, d->lit_all, 0, 3);
        plot_ins_overlay(d->xc, d->yc, ang_of(f.vvi_ind_fpm), 0, 3.0f, d->lit_all, 1, 2);
        plot_ins_overlay(d->xc, d->yc, ang_of(nav.vvi_hold_fpm), 2, 3.0f, d->lit_all, 1, 2);
        plot_ins_overlay(d->xc, d->yc, -90.0f, 1, 3.0f, d->lit_all, 1, 2);
        return;
    }

    const float mmo_kts = gauge_mmo_kts();
    float n_ang_asi, n_ang_bar;
    // Speeds are multiplied by d->u before the lookup, because the scales are in the dial's own
    // unit.
    if (c >= 80 && c <= 85) {
        n_ang_asi = ang_of(f.v_ind_kts * d->u);
        n_ang_bar = ang_of(mmo_kts * d->u);
    } else if (c == 86) {
        n_ang_asi = ang_of(f.Mach);
        n_ang_bar = ang_of(v.Mmo);
    } else {
        n_ang_asi = asi_to_ang(c, f.v_ind_kts * d->u);
        n_ang_bar = asi_to_ang(c, mmo_kts * d->u);
    }
    const float drum_y = asi_drum_y(c);
    if (drum_y != 0.0f) plot_solid_0_10_vert(0.0f, drum_y, f.v_ind_kts * d->u, 3, 0, 1, 0);
    // The limit bar goes down before the needle, which therefore covers it where they meet; with
    // no Mach limit it is left out.
    if (v.Mmo > 0.0f) plot_ins_overlay(d->xc, d->yc, n_ang_bar, 1, 3.0f, d->lit_all, 1, 2);
    plot_ins_overlay(d->xc, d->yc, n_ang_asi, 0, 3.0f, d->lit_all, 1, 2);
}
