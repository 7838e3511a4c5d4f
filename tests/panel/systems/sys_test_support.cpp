// The system-instrument tests' aircraft, pass capture, digit decoding and
// call record.
#include "tests/panel/systems/sys_test_support.h"

#include <cmath>
#include <cstring>

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"

// Drives the panel one pass at a time and turns what it draws and calls into values a test can
// compare. sys_fresh prepares the aircraft, sys_mouse sets up a press, and sys_frame renders and
// returns the quads, which sys_layer, sys_cells and sys_text narrow down. Wrapped calls are
// appended here with the drawing slot, and they pile up over passes until sys_fresh or the test
// clears them.
std::vector<sys_call> sys_calls;

std::vector<sys_call> sys_named(const std::string& name)
{
    std::vector<sys_call> out;
    for (const sys_call& c : sys_calls)
        if (c.name == name) out.push_back(c);
    return out;
}

// the fuel gauge's tank as the linear gauge would read it
extern float crt_fuel_rat;
extern int crt_fuel_en;

extern "C" {
// The linker looks for __wrap_ plus the mangled name, so extern "C" keeps this name from being
// mangled again. The call is only recorded, not passed on.
void __wrap__Z17SOUND_play_bufferiff(int slot, float frq, float vol)
{
    sys_calls.push_back({"SOUND_play_buffer", ins_index, {(float)slot, frq, vol}});
}
void __wrap__Z17SOUND_stop_bufferi(int slot)
{
    sys_calls.push_back({"SOUND_stop_buffer", ins_index, {(float)slot}});
}
void __wrap__Z17SOUND_set_frq_voliff(int slot, float frq, float vol)
{
    sys_calls.push_back({"SOUND_set_frq_vol", ins_index, {(float)slot, frq, vol}});
}
void __wrap__Z20plot_solid_0_10_vertfffiiii(float x, float y, float val, int num_dig, int mask_num,
                                            int num_masks, int lit)
{
    sys_calls.push_back({"plot_solid_0_10_vert", ins_index, {x, y, val, (float)num_dig, (float)mask_num, (float)num_masks, (float)lit}});
}
void __wrap__Z20plot_solid_tape_vertfffii(float x, float y, float val, int mask_num, int num_masks)
{
    sys_calls.push_back(
        {"plot_solid_tape_vert", ins_index, {x, y, val, (float)mask_num, (float)num_masks}});
}
void __wrap__Z14update_sqr_engi(int en)
{
    // The fuel globals are copied at the call, so a later gauge in the same pass can't change this
    // record.
    sys_calls.push_back({"update_sqr_eng", ins_index, {(float)en, crt_fuel_rat, (float)crt_fuel_en}});
}
}

bool sys_fresh()
{
    if (!pt_fresh_panel()) return false;
    std::memset(static_cast<void*>(&stg.ann_code), 0, sizeof stg.ann_code);
    stg.battery = 1;
    stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    mnw.totl_time = 0.0f;
    mnw.puff2 = 0;
    mnw.xy_scale = 1.0f;
    sys_calls.clear();
    for (int i = 0; i < 12; i++) pt_strips(i, 4);
    return true;
}

void sys_power_off()
{
    stg.battery = 0;
    for (int& g : stg.generator) g = 0;
}

std::vector<pt_quad> sys_frame()
{
    // A new serial marks a new frame; rendering again without it counts as the same frame, where a
    // blink keeps its phase.
    scene_frame_serial++;
    const auto prims = fb_capture([] { APPLICATION_update_panel(); });
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    return pt_quads(prims);
}

std::vector<pt_quad> sys_layer(const std::vector<pt_quad>& q, int layer)
{
    std::vector<pt_quad> out;
    for (const pt_quad& p : q)
        if (p.layer == layer) out.push_back(p);
    return out;
}

std::vector<sys_cell> sys_cells(const std::vector<pt_quad>& q)
{
    std::vector<sys_cell> out;
    for (const pt_quad& p : q) {
        if (p.layer != 0 || !(p.s1 > p.s0) || !(p.t1 > p.t0)) continue;
        // Start divided by width gives the index: a cell from 0.25 to 0.3125 is number 4. Rounding
        // absorbs float error, and the test above rules out a zero width.
        out.push_back({(int)std::lround(p.s0 / (p.s1 - p.s0)), (int)std::lround(p.t0 / (p.t1 - p.t0)),
                       p.cx - 0.5f * p.w});
    }
    return out;
}

std::string sys_text(const std::vector<sys_cell>& c)
{
    std::string s;
    for (const sys_cell& x : c) {
        if (x.cell >= 0 && x.cell <= 9) s += (char)('0' + x.cell);
        else if (x.cell == NUM_period) s += '.';
        else if (x.cell == NUM_dash) s += '-';
        else if (x.cell == NUM_lead_zero) s += '_';
        else s += '?';
    }
    return s;
}

void sys_mouse(float ox, float oy, float x, float y, sys_press how)
{
    mnw.mx = ox + x;
    mnw.my = oy + y;
    // The flags last until the next sys_frame clears them, so each pass needs its own press.
    mnw.mouse_clicked = how == SYS_CLICK;
    mnw.now_dragging = how != SYS_CLICK;
    mnw.delay_dragging = how == SYS_HOLD_LONG;
}
