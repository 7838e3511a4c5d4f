// The user screens and maps: the set-up screens of the simulator and its
// 2-D map.
#pragma once

#include "world/world.h"

// ===========================================================================
// Map commands
// ===========================================================================

// ===========================================================================

// ===========================================================================
// Weather settings
// ===========================================================================

// The least thickness of cloud layer `layer`: 914.4 m for the layered types
// 3 to 5, 0 for the others.
float ret_min_layer_thick_mtrs(int layer);
// Keeps rain and thunderstorm within what the cloud types allow (1 when the
// heavier layer is of type 3 to 5, else 0). Mode 0 raises the lower layer's
// type instead, one step for rain and one for thunderstorm; any other mode
// lowers the settings.
void limit_cloud_typ_rat(int mode);

// The set-up windows, each drawn and handled for one frame over the
// background. manage_map serves windows 16, 19 and 23.
void manage_apt();
void manage_wxr();
void manage_tim();
void manage_wgt();
void manage_rel();
void manage_acf();
void manage_qfl();
void manage_snd();
void manage_ren();
void manage_fdr();
void manage_joy();
void manage_wrn();
void manage_map();
void manage_thr();
void manage_wrl();
void manage_log();
void manage_ins();
void manage_env();
void manage_pln();

// ===========================================================================
// Runway corners
// ===========================================================================

// plot_build_rwy is declared in world/world.h; it extends these map label
// accumulators.
extern float ymin, xsum, vrts;

// ===========================================================================
// Set-up window layout
// ===========================================================================

// The next free position a sub-window panel returns (BTN_subwin): windows
// stack their panels by passing wy1 of one as the y of the next.
extern float wx1, wy1;

// The name the special-aircraft window shows for an aircraft path: the text
// after its last '\', ':' or '/' standing at position 1 or later, or the
// whole path when there is none.
const char* acf_shown_name(const char* path);
