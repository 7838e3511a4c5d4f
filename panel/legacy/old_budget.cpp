// The legacy panel's frame budget: a panel whose heavy displays together
// would take longer than a frame to draw (two hundred synthetic views, a
// wall of maps at four times their size) leaves the slots that do not fit
// undrawn, and says so once at the aircraft's load, so that the flight stays
// flyable and the file can still be opened and mended.
#include "panel/legacy/legacy_local.h"

#include <string>

#include "aircraft/aircraft.h"
#include "records/rec_stl.h"

namespace {

constexpr int OLD_SLOTS = 200;

// What one slot of a heavy routine takes a frame, in ms: a part that its
// size does not change and a part that grows with its area (the scale
// squared). The figures are bench_legacy_panel's BM_LegacyHeavySlot over
// full local lists (the sanitizer build on Mesa's software renderer, as the
// tests run), rounded up to the slower runs; one slot cannot show the fill
// of many overlapping big ones, so the fill part is set so that a map at
// four times its size costs about half a frame's budget. The other routines
// take a few microseconds a slot and are not counted.
struct old_cost {
    int lo, hi;
    float fixed_ms, fill_ms;
};
constexpr old_cost old_costs[] = {
    {191, 191, 2.0f, 0.3f},  // synthetic view (or its map page)
    {435, 435, 2.0f, 0.3f},
    {185, 187, 0.9f, 1.0f},  // EFIS maps and the radar screen
    {331, 331, 0.9f, 1.0f},
    {333, 333, 0.9f, 1.0f},
    {371, 373, 0.9f, 1.0f},
    {188, 188, 1.0f, 0.2f},  // orbiter displays
    {189, 190, 0.5f, 0.1f},
    {193, 205, 0.2f, 0.05f},  // engine display
    {374, 374, 0.2f, 0.05f},  // FMS
    {390, 390, 0.2f, 0.05f},
    {477, 477, 0.05f, 0.0f},  // planet
};

// The heavy routines' share of a frame: what is left of a frame of a
// flyable rate once the scene and the rest of the panel are drawn.
constexpr float OLD_FRAME_BUDGET_MS = 30.0f;

unsigned char old_left_out[OLD_SLOTS];

}  // namespace

float OLD_slot_cost_ms(int code, float scale)
{
    for (const old_cost& c : old_costs)
        if (code >= c.lo && code <= c.hi) return c.fixed_ms + c.fill_ms * scale * scale;
    return 0.0f;
}

float OLD_frame_budget_ms() { return OLD_FRAME_BUDGET_MS; }

bool old_slot_left_out(int n) { return n >= 0 && n < OLD_SLOTS && old_left_out[n]; }

void OLD_panel_budget()
{
    const veh_struct& v = veh[0];
    float total = 0.0f, kept = 0.0f;
    int first = -1, out = 0;
    for (int n = 0; n < OLD_SLOTS; n++) {
        old_left_out[n] = 0;
        if (!v.old_cus_layers || v.ins_type[n] == -1 || !acf_ins_placed(0, n)) continue;
        const float cost = OLD_slot_cost_ms(v.ins_type[n], v.ins_size[n]);
        total += cost;
        if (kept + cost <= OLD_FRAME_BUDGET_MS) {
            kept += cost;
            continue;
        }
        old_left_out[n] = 1;
        if (out++ == 0) first = n;
    }
    if (out == 0) return;
    constexpr int txt_too_slow = 638, txt_left_off = 639, txt_rest_drawn = 640;
    char line[300];
    const float figures[3] = {total, (float)out, (float)first};
    str_format_floats(line, sizeof line, stl.text[txt_left_off], figures, 3);
    MACIBM_alert(mnw.top_win, stl.text[txt_too_slow], std::string(v.path, strnlen(v.path, sizeof v.path)), line,
                 stl.text[txt_rest_drawn], ALERT_MESSAGE);
}
