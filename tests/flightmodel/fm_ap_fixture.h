// The autopilot tests' aircraft: the flight-model fixture with its supply
// and inverter up, full hydraulics, the default autopilot gains and every
// mode off.
#pragma once

#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/autopilot/fm_autopilot_local.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_fixture.h"

// Sets up one aircraft so that a test can step the autopilot and then read which panel toggles it
// threw. The recorder in fm_autopilot_calls.cpp appends each toggle number to this list, and the
// fixture empties it.
extern std::vector<int> fm_dashbool_calls;

inline void fm_ap_fixture()
{
    // Has to run first: it zeroes flt, veh and stg, which would wipe the supply, inverter and
    // gains set below.
    fm_fixture_aircraft();
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    // Must follow the memset, which would leave these modes at 0 instead of 9.
    nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
    net.getting_auto_mode = net.getting_FD = net.getting_astab = 0;
    net.getting_flightcons = net.getting_prop = 0;
    mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
    mnw.AS_ptch = mnw.AS_roll = mnw.AS_hdng = 0.0f;
    mnw.eq_pfc_switches = mnw.eq_ped_wibrk = mnw.eq_ped_nobrk = 0;
    mnw.has_joy = mnw.eq_pfc_yoke = 0;
    mnw.top_win = 0;
    std::memset(mnw.key, 0, sizeof mnw.key);
    rel.hyd_rat = 0.9f;
    stg.battery = 1;
    stg.inverter[0] = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    veh_struct& v = veh[0];
    ACF_autopilot_gains(v);
    v.V_ref_ms = 60.0f;
    v.throt_max_FWD = 1.0f;
    v.steer_gear = 0;
    v.nw_steerdeg1 = 30.0f;
    for (int e = 0; e < 2; e++) flt[0].CONT_prop_mode[e] = 1;
    // Replaces the 0.01 that fm_fixture_aircraft sets.
    mnw.prd_FM = 0.05f;
    FM_reset_autopilot_state();
    fm_dashbool_calls.clear();
}
