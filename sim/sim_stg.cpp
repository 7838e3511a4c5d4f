// The simulator's settings record and the routines that keep a few of its
// selectors within their ranges.
#include "sim/sim.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

stg_struct stg;
// The mark of this record's size, which no other program defines.
template <>
const char stg_size_mark<sizeof(stg_struct)>::defined = 0;

void SIM_stg_defaults()
{
    stg.numacf = 1;
    stg.start_running = 1;
    stg.reset_on_crash = 1;
    stg.warn_text = 1;
    stg.warn_frame = 1;
    stg.text_out = 1;
    stg.warn_bb = 1;
    stg.draw_g_load = 1;
    stg.drawboats = 1;
    stg.drawobjects = 1;
    stg.drawfires = 1;
    stg.auto_coord_helos = 1;

    stg.ref_v_ktas = 400.0f;
    stg.ref_alt_ft = 25000.0f;
    stg.ref_psi_true = 0.0f;
    stg.car_v_ktas = 500.0f;
    stg.car_alt_ft = 45000.0f;
    stg.car_psi_true = 0.0f;
}

void SIM_step_p_targ(int dir, int n_planes)
{
    if (n_planes > FLT_SLOTS) n_planes = FLT_SLOTS;
    const int others = n_planes - 1;  // slots 1 ... others
    if (others < 1) return;           // nothing to target but ourselves

    int t = stg.p_targ + (dir > 0 ? 1 : -1);
    if (t < 1) t += others * ((1 - t + others - 1) / others);
    if (t > others) t -= others * ((t - others + others - 1) / others);
    stg.p_targ = t;
}

void SIM_step_tran_mode(int dir)
{
    int m = stg.tran_mode + (dir > 0 ? 1 : -1);
    if (m < 0) m = 0;
    if (m > STG_TRAN_MODES - 1) m = STG_TRAN_MODES - 1;
    stg.tran_mode = m;
}
