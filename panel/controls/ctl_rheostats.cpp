// Rheostats and set knobs: a click turns a knob one step, holding it past
// the repeat delay turns it at its rate, the half under the pointer gives
// the direction. Stand-alone knob slots and the knobs built into the
// standard instruments all come here.
#include "panel/controls/ctl_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"

#include <string>

namespace {

enum ctl_range { RH_CLAMP,
                 RH_WRAP };

struct ctl_knob {
    float* field;
    float click;  // step of one click
    float rate;   // a second while held
    float sense;  // +1, or -1 for the knobs that turn the other way
    ctl_range range;
    float lo, hi;
};

// The knob of code `type`; false for a code that is no knob.
bool ctl_knob_of(int type, ctl_knob& k)
{
    switch (type) {
    case 40:
    case 250:
    case 274: k = {&ren.hud_brt, 0.1f, 0.3f, 1, RH_CLAMP, 0.1f, 1.0f}; return true;
    case 39:
    case 248:
    case 249: k = {&ren.pan_brt, 0.1f, 0.3f, 1, RH_CLAMP, 0.1f, 1.0f}; return true;
    case 500:
    case 501:
    case 502: k = {&ren.ins_brt, 0.1f, 0.3f, 1, RH_CLAMP, 0.1f, 1.0f}; return true;
    case 41:
    case 513:
    case 514:
        k = {&nav.baro_setting_HG, 0.01f, 0.1f, 1, RH_CLAMP, 0.0f, 35.0f};
        return true;
    case 42:
    case 503:
    case 506: k = {&nav.OBS_mag[0], 1, 30, 1, RH_WRAP, 0, 360}; return true;
    case 43:
    case 504:
    case 507: k = {&nav.OBS_mag[1], 1, 30, 1, RH_WRAP, 0, 360}; return true;
    case 375:
    case 505:
    case 508: {
        // the course of the HSI's source; a source plug-ins set beyond the
        // selector's positions has no course knob
        const int s = nav.HSIsel;
        if (s < 0 || s > 2) {
            k = {nullptr, 1, 30, 1, RH_WRAP, 0, 360};
            return true;
        }
        k = {&nav.OBS_mag[s == 2 ? 4 : s], 1, 30, 1, RH_WRAP, 0, 360};
        return true;
    }
    case 44:
    case 509:
    case 511: k = {&nav.CARD_mag[2], 1, 30, -1, RH_WRAP, 0, 360}; return true;
    case 45:
    case 510:
    case 512: k = {&nav.CARD_mag[3], 1, 30, -1, RH_WRAP, 0, 360}; return true;
    case 46:
    case 515:
    case 516:
        // the decision height turns faster from 500 ft up
        k = {&nav.radalt_bug_ft, 10, (nav.radalt_bug_ft < 500.0f) ? 100.0f : 500.0f, 1, RH_CLAMP, 0,
             2500};
        return true;
    case 517:
    case 518: k = {&nav.ah_adjust, 1, 10, 1, RH_CLAMP, -5, 5}; return true;
    case 478: k = {&nav.hdg_hold_mag, 1, 30, 1, RH_WRAP, 0, 360}; return true;
    case 519: k = {&flt[0].dg_drift[0], 1, 30, -1, RH_WRAP, 0, 360}; return true;
    default: return false;
    }
}

}  // namespace

void update_rhe(float x, float y, int type) { update_rhe_steps(x, y, type, -1.0f, -1.0f); }

void update_rhe_steps(float x, float y, int type, float click, float rate)
{
    ctl_knob k{};
    if (!ctl_knob_of(type, k)) {
        const int slot = ins_type;
        const std::string path = (slot >= 0 && slot < INS_PATHS) ? ins_path[(size_t)slot]
                                                                 : "instrument type " + std::to_string(slot);
        MACIBM_alert(0, "Bad update_rhe type!", "", "", path, ALERT_FATAL);
        return;
    }
    if (click >= 0.0f) k.click = click;
    if (rate >= 0.0f) k.rate = rate;
    float step = 0.0f;
    if (in_ins_box(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f)) {
        if (panel_input_pass) {
            if (mnw.mouse_clicked) step = k.click;
            if (mnw.delay_dragging) step = k.rate * mnw.prd_FM;
        }
        const float dx = mnw.mx - (x * ins_size + mnw.win_x);
        const float dy = mnw.my - (y * ins_size + mnw.win_y);
        if (dx < -dy) {
            step = -step;
            mnw.cursor_type = 2;
        } else if (dx > -dy) {
            mnw.cursor_type = 3;
        } else {
            step = 0.0f;
        }
    }
    if (!k.field) return;
    float v = *k.field + k.sense * step;
    v = (k.range == RH_CLAMP) ? fltlim(v, k.lo, k.hi) : fltwrap(v, k.lo, k.hi);
    *k.field = v;
}
