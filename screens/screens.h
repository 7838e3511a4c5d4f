// The user screens and maps: the set-up screens of the simulator and its
// 2-D map.
#pragma once

// ===========================================================================
// Map commands
// ===========================================================================

// A map or view command by its key code: on the map windows 31745 zooms in
// and 31746 zooms out; in the cockpit views the pan codes step the panel's
// look-up mode.
void handle_pan_zoom(int code);
// ===========================================================================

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
