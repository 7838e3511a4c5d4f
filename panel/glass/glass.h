// Glass-cockpit displays: what the panel and the rest of the program call.
#pragma once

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
