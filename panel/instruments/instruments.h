// Standard instruments and radios: what the rest of the program calls.
#pragma once

// Radio steppers. NAV and COM frequencies in hundredths of a MHz: place 1
// moves the megahertz by `step` (NAV wrapped within 108 ... 117, COM within
// 118 ... 136), place 2 moves the fraction one 25-kHz channel in the
// direction of `step` (.00 .02 .05 .07 .10 ...), wrapped within .00 ... .99.
void NAVinc(int* freq, int step, int place);
void COMinc(int* freq, int step, int place);
// Transponder code, four octal digits kept as a decimal number: place 1 ... 4
// (thousands ... units) moves that digit by `step`, wrapped within 0 ... 7.
void XPNinc(int* code, int step, int place);
// 1: the transponder's ident button.
void update_XPNDR(int code);
// The GPS keys: 10 ... 13 page and mode, -3 ... 3 knob steps.
void update_GPS(int code);

// The engine a per-engine gauge of the current ins_type shows: steps
// *counter to the next engine (wrapped within the aircraft's engines) whose
// type suits the gauge's family; 0 after eight unsuitable engines.
int get_next_eng(int* counter);
// 1 when annunciator ann_code[code_to_mod] of stg holds engine en's bit.
int get_ann_code_eng(int code_to_mod, int en);

// The lever slider of the current slot: while the button is held with the
// pointer in its column (semi_width either side of the slot origin, heights
// bot_trav - 10 ... top_trav + 10), or whenever grab_all is set, *val follows
// the pointer's height from top_trav (top_sett) to bot_trav (bot_sett),
// within the two settings. Then the handle, frame han of num_hans of overlay
// layer 1, is drawn at x and the height of *val, with its shaft when the
// strip has more than one frame. Slot pixels throughout.
void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans);

// The standard instruments, each drawing the current panel slot and
// handling its mouse regions.
void update_art_horiz();
void update_altitude();
void update_turn();
void update_needle();
void update_slip();
void update_DG();
void update_HSI();
void update_VVI();
// side 0 the first navigation receiver, 1 the second.
void update_VOR(int side);
void update_RMI_ADF();
void update_audiopanel();
void update_markers();
// The radio head of receiver slot w with the parts the flags select (is_ff:
// the standby frequency and its flip-flop).
void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff);
void update_FMS();
