// Fixture aircraft for the moving-parts tests: empty slots, the tables
// built, a 10 ms frame, and the user aircraft's battery up so that the
// actuators have supply.
#pragma once

#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"

inline void ad_fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    net.getting_thro = net.getting_indcons = 0;
    CON_init_tables();
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 100.0f;
    mnw.cyc_out = 0;
    stg.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
}

// Wing 1 left (8) and right (9) ahead of the tail, stabiliser halves 16
// (left) and 17, one fin (18); four elements each.
inline void ad_fixture_surfaces(veh_struct& v)
{
    for (int en : {8, 9, 16, 17, 18}) {
        v.part_eq[en] = 1;
        v.els[en] = 4;
        v.Croot[en] = 2.0f;
        v.Ctip[en] = 1.0f;
        v.lat_sign[en] = 1.0f;
        v.Zarm[en] = (en < 16) ? 0.5f : 6.0f;
    }
    v.lat_sign[8] = v.lat_sign[16] = -1.0f;
    v.is_left[8] = v.is_left[16] = 1;
    v.dihed1[18] = 90.0f;
    v.ail1_up = 20.0f;
    v.ail1_dn = 15.0f;
    v.elev_up = 25.0f;
    v.elev_dn = 20.0f;
    v.rudd_lr = 30.0f;
    v.ail1_vmax = v.ail2_vmax = v.spo1_vmax = v.spo2_vmax = 999.0f;
}

// Runs n frames of aircraft p.
inline void ad_frames(int p, int n)
{
    for (int i = 0; i < n; i++) update_def_angles(p);
}
