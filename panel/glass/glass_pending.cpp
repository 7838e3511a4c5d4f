// The glass displays and tape plotters, until each is built: nothing drawn.
#include "panel/glass/glass.h"

#include "platform/platform.h"

void plot_solid_0_10_vert(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                          int lit)
{
    PENDING();
    (void)x;
    (void)y;
    (void)val;
    (void)num_dig;
    (void)mask_num;
    (void)num_masks;
    (void)lit;
}

void plot_solid_tape_vert(float x, float y, float val, int mask_num, int num_masks)
{
    PENDING();
    (void)x;
    (void)y;
    (void)val;
    (void)mask_num;
    (void)num_masks;
}

void plot_solid_tape_horz(float x, float y, float val, int mask_num, int num_masks, int lit)
{
    PENDING();
    (void)x;
    (void)y;
    (void)val;
    (void)mask_num;
    (void)num_masks;
    (void)lit;
}

void update_EFIS_element() { PENDING(); }
void update_HITS() { PENDING(); }
void update_ECAM_display() { PENDING(); }
void update_ECAM_mode() { PENDING(); }
void update_orb_prim() { PENDING(); }
void update_orb_horz() { PENDING(); }
void update_orb_vert() { PENDING(); }
void update_avidyne_PFD() { PENDING(); }
void update_avidyne_MFD() { PENDING(); }
