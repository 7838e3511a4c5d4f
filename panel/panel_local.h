// Instrument panel framework: what its own files share.
#pragma once

#include "panel/panel.h"

// The text-strip cell of a character, -1 for one outside the strip.
int TEXT_cell(unsigned char c);

// Overlay layer `layer` of the current slot is drawn but was read in
// neither folder: its file is named once before the next frame.
void panel_missing_picture(int layer);

// ---------------------------------------------------------------------------
// The panel's own instruments, each drawing the current slot and handling
// its mouse regions; the panel loop hands them their slots.
// ---------------------------------------------------------------------------
void update_econs(int en);
void update_flaps();
void update_eng_asi(int en, int needle);
void update_AOA();
void update_compass();
void update_annunciator(int en);
void update_baro_pressdig();
void update_EFIS_mode();
void update_otto();
void update_num_eng(int en);
void update_sqr_eng(int en);
void update_Gmeter();
void update_stormscope();
void update_radalt();
void update_totenergy();
void update_suction();
void update_stall();
void update_clock();
void update_HM_chrono();
void update_timer();
void update_fuel(int* tank);
void update_thermo();
void update_cabin_press();
void update_water_quan();
void update_dme_dig_disp();
void update_engine_sync();

// The tank the fuel gauge being drawn shows, for the bar of the linear
// gauge: contents over capacity, and the aircraft's custom-scale index of
// the tank (18 ... 20 its tanks 0 ... 2, 21 a drop tank).
extern float crt_fuel_rat;
extern int crt_fuel_en;
