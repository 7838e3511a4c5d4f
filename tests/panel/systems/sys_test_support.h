// What the system-instrument tests share: a powered user aircraft with an
// empty panel, one panel pass captured and decoded, digit cells read back,
// and the record of the sounds, drums, tapes and square gauges the
// instruments call (the linker sends those calls here, --wrap).
#pragma once

#include <string>
#include <vector>

#include "tests/panel/panel_test_support.h"

struct sys_call {
    std::string name;
    int slot;
    std::vector<float> args;
};
extern std::vector<sys_call> sys_calls;
std::vector<sys_call> sys_named(const std::string& name);

// A fresh panel (pt_fresh_panel) on a powered aircraft with the avionics on,
// the clock at 0, fixture strips of four frames in slots 0 ... 11 and the
// call record empty. False without a display.
bool sys_fresh();
// Cuts the bus: battery and generators off.
void sys_power_off();

// One panel pass of a new frame: the decoded overlay quads and digit cells,
// in drawing order. The mouse's click and hold last for this pass only.
std::vector<pt_quad> sys_frame();

// The overlay quads of a layer, and those of slot origin (x, y) among them.
std::vector<pt_quad> sys_layer(const std::vector<pt_quad>& q, int layer);

// A digit cell: its strip cell (0 ... 9, NUM_period, NUM_dash,
// NUM_lead_zero ...) and strip row, left to right on the screen.
struct sys_cell {
    int cell, row;
    float x;
};
// The digit cells among the quads (their height is a strip row, not an
// overlay layer).
std::vector<sys_cell> sys_cells(const std::vector<pt_quad>& q);
// The cells as text: digits as themselves, '.' the period, '-' the dash,
// '_' the blank leading-zero cell.
std::string sys_text(const std::vector<sys_cell>& c);

// The mouse at slot pixels (x, y) of a slot at origin (ox, oy): a click, a
// hold, or a hold past the repeat delay in the next pass.
enum sys_press { SYS_CLICK,
                 SYS_HOLD,
                 SYS_HOLD_LONG };
void sys_mouse(float ox, float oy, float x, float y, sys_press how);
