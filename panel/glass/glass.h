// Glass-cockpit displays: what the panel and the rest of the program call.
#pragma once

#include <string>

// Calibration numbers per instrument type 0 ... 612: rows 1 to 4 of the
// type's calibration file give the pairs 1-2, 3-4, 5-6 and 7-8 (0 when the
// type has no file). Positions are instrument pixels from the slot origin
// before the slot's scale, angles degrees clockwise.
extern float cus_dat_1[613], cus_dat_2[613], cus_dat_3[613], cus_dat_4[613];
extern float cus_dat_5[613], cus_dat_6[613], cus_dat_7[613], cus_dat_8[613];

// Opens calibration file C_sub_path ("cockpit:...:name.txt") on the current
// input stream, the user aircraft's own copy before the bundled one, and
// stands behind its three header lines; 0 when no copy of version 750 opens.
int open_ins_file(const std::string& C_sub_path);
// Rows 1 ... lines (1 ... 4) of type en's calibration file into its entries.
void init_cus_specs(int en, const std::string& C_sub_path, int lines);

// Rolling digit drums showing |val| at (x, y) of the current slot, with mask
// frame mask_num of num_masks (none when negative); lit: the instrument light.
void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit);
// The current slot's vertical moving tape for val at (x, y) with its mask.
void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks);
// The current slot's horizontal moving tape (the compass card).
void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit);

// The displays, each drawing the current panel slot.
void update_EFIS_element();
void update_HITS();
void update_ECAM_display();
void update_ECAM_mode();
void update_orb_prim();
void update_orb_horz();
void update_orb_vert();
void update_avidyne_PFD();
void update_avidyne_MFD();
