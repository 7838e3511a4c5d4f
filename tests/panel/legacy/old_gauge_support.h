// What the legacy gauge tests share: a powered empty aircraft with a slot
// frame, the recorded plotter calls read back, and the gauge routines' own
// bodies (past their recording wrappers).
#pragma once

#include <string>
#include <vector>

#include "tests/panel/legacy/old_test_support.h"

extern "C" {
void __real__Z18OLD_update_eng_asiiffii(int a0, float a1, float a2, int a3, int a4);
void __real__Z19OLD_update_mini_engi(int a0);
void __real__Z15OLD_update_fuelPi(int* a0);
void __real__Z17OLD_update_thermov();
void __real__Z22OLD_update_annunciatori(int a0);
void __real__Z20OLD_update_ECAM_modev();
void __real__Z23OLD_update_ECAM_displayv();
}

// A fresh panel (pt_fresh_panel) with the bus at supply ratio 1, slot
// `type` at origin (200, 300), scale 1, the panel's own bitmap absent and
// the air of the standard sea level. False without a display.
bool og_fresh(int type);
// The bus supply ratio, through engine 0's battery.
void og_supply(float ratio);
// The text of a recorded OLD_OGL_string or plot_CC_ecam call (its
// characters follow `skip` numeric arguments).
std::string og_text(const pc_call& c, size_t skip);
// The recorded strings, in order.
std::vector<std::string> og_strings();
// The angles of the recorded needles of `kind`, in order.
std::vector<float> og_needles(int kind);

// A captured scale: the tics (with their angle about the centre, degrees
// clockwise from straight up) and the labels read from the glyphs drawn
// after each numbered tic.
struct og_scale {
    int tics = 0;
    std::vector<float> tic_angles;
    std::vector<std::string> labels;
};
og_scale og_read_scale(const std::vector<fb_prim>& prims, int charset, float cx, float cy);
