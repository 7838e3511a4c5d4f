// The simulator's settings routines; the record `stg` is records/rec_stg.h.
#pragma once

// Start values of the settings (a first start without preference files).
void SIM_stg_defaults();

// Steps the weapons' target p_targ by dir through the other aircraft in use,
// slots 1 ... n_planes - 1, wrapping at both ends; n_planes counts the user's
// aircraft too. With no other aircraft the target stays where it is.
void SIM_step_p_targ(int dir, int n_planes);

// Steps the transponder mode by dir, kept within 0 ... 4.
void SIM_step_tran_mode(int dir);
