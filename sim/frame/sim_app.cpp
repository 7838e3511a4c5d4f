// The simulator's answers to the platform's per-program entry points.
#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

int APPLICATION_program()
{
    return APP_SIMULATOR;
}

void APPLICATION_clear_records()
{
    clear_record(ren);
    clear_record(env);
    clear_record(atm);
    clear_record(nav);
    clear_record(msc);
    clear_record(stg);
    clear_record(veh);
    clear_record(flt);

    // env.planet is 0 now: the cells of an Earth region
    WORLD_clear_cells(regn_imax[0], regn_jmax[0]);

    vec_awy.clear();
    vec_fix.clear();
    vec_nav.clear();
    vec_apt.clear();
    vec_any_car.clear();
    vec_rwy_geo.clear();
    vec_puf.clear();
    vec_bro.clear();
    vec_mod.clear();

    clear_record(landuse);
}
