// The marker lamps and the audio panel: which receiver's identifier is heard
// and whether the marker tones are.
#include "panel/instruments/instruments_local.h"

void update_markers()
{
    // the lamps light from the receiver alone, powered or not
    const int lit[3] = {nav.OM_lit, nav.MM_lit, nav.IM_lit};
    for (int k = 0; k < 3; k++)
        if (lit[k]) plot_ins_overlay(-11.0f + 11.0f * (float)k, 0.0f, 0.0f, k, 3.0f, 1, 0, 2);
}

namespace {

enum { AP_SELECT,
       AP_MARKER,
       AP_VOLUME,
       AP_ALL,
       AP_POWER };

// One button of an audio panel: its centre, what it is, the audio source it
// selects, and its off piece (the on piece follows it).
struct ap_button {
    float x, y;
    int kind;
    int source;
    int piece;
};

const ap_button ap_ga[] = {
    {-61, -4, AP_VOLUME, 0, 16},
    {-51, -6, AP_POWER, 0, 18},
    {-37, 0, AP_ALL, 0, 20},
    {-17, -6, AP_SELECT, 10, 0},
    {-17, 6, AP_SELECT, 11, 2},
    {10, 6, AP_SELECT, 0, 4},
    {10, -6, AP_SELECT, 1, 6},
    {37, 6, AP_SELECT, 2, 8},
    {37, -6, AP_SELECT, 3, 10},
    {64, 6, AP_SELECT, 5, 12},
    {64, -6, AP_MARKER, 0, 14},
};
const ap_button ap_bc[] = {
    {-78, 2, AP_SELECT, 10, 0},
    {-56, 2, AP_SELECT, 11, 2},
    {-34, 2, AP_SELECT, 0, 4},
    {-12, 2, AP_SELECT, 1, 6},
    {10, 2, AP_SELECT, 2, 8},
    {32, 2, AP_SELECT, 3, 10},
    {54, 2, AP_SELECT, 5, 12},
    {76, 2, AP_MARKER, 0, 14},
};

// The GA panel's volume and all switches: they only show where they stand,
// one pair for every GA panel.
int ap_vol = 0, ap_all = 0;

}  // namespace

void update_audiopanel()
{
    const bool lit = ins_avionics_powered();
    const bool ga = ins_type == 211;
    const ap_button* b = ga ? ap_ga : ap_bc;
    const int n = ga ? (int)(sizeof ap_ga / sizeof ap_ga[0]) : (int)(sizeof ap_bc / sizeof ap_bc[0]);
    const float pieces = ga ? 22.0f : 16.0f;
    for (int i = 0; i < n; i++) {
        const ap_button& k = b[i];
        // every button but the lamp acts on a click, powered or not
        if (k.kind != AP_POWER && but_bool(k.x, k.y, 8.0f, 0)) {
            switch (k.kind) {
            case AP_SELECT: nav.audio_sel = k.source; break;
            case AP_MARKER: nav.marker_aud = nav.marker_aud ? 0 : 1; break;
            case AP_VOLUME: ap_vol = ap_vol ? 0 : 1; break;
            case AP_ALL: ap_all = ap_all ? 0 : 1; break;
            default: break;
            }
        }
        bool on = false;
        int light = lit ? 1 : 0;
        switch (k.kind) {
        case AP_SELECT: on = lit && nav.audio_sel == k.source; break;
        case AP_MARKER: on = lit && nav.marker_aud != 0; break;
        case AP_POWER: on = lit; break;
        case AP_VOLUME:
            on = ap_vol != 0;
            light = 0;
            break;
        case AP_ALL:
            on = ap_all != 0;
            light = 0;
            break;
        default: break;
        }
        plot_ins_overlay(k.x, k.y, 0.0f, k.piece + (on ? 1 : 0), pieces, light, 0, 1);
    }
}
