// The heaviest drawing settings the simulator offers, for the whole-frame
// benchmarks: full texture resolution, the densest auto-placed scenery out
// to 20 cells, every drawing switch on, the force display at its top level,
// the farthest visibility and a broken cloud layer of the most and largest
// puffs.
#pragma once

#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"

inline void bench_heavy_settings()
{
    mnw.tex_res = 4;
    scn.vis_math_level = 5;
    ren.aglevel = 5;
    ren.agdist = 20;
    stg.drawtexlites = stg.drawtlines = stg.drawfires = stg.drawboats = stg.drawobjects = 1;
    stg.drawvectors = stg.drawcars = stg.draw_apt_acf = stg.draw_g_load = 1;
    ren.draw_shadows = 1;
    atm.vis_rep = max_vis_ter_mtrs[0];
    atm.cld_type[0] = 4;
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 9.99f;
    cloud_update_vars();
}
