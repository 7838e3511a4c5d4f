// A fresh flight state for one aircraft slot and the recorder's reset for a
// new flight.
#include "sim/sim_local.h"

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "records/rec_path.h"
#include "world/world.h"

void init_flt_p(int p, float the, float psi, float phi, float x, float y, float z, float v_msc,
                int mode)
{
    if (p < 0 || p >= FLT_SLOTS) return;  // a slot from a packet or the map may be anything
    flt_struct& f = flt[p];
    clear_record(f);
    f.update_type = 1;
    f.last_time_rcvd = -9999.0f;
    f.the = the;
    f.psi = psi;
    f.phi = phi;
    f.dob_x = x;
    f.dob_y = y;
    f.dob_z = z;
    f.V_msc = v_msc;
    f.vx = v_msc * std::sin(psi * con.degtorad);
    f.vy = 0.0f;
    f.vz = -v_msc * std::cos(psi * con.degtorad);
    f.ai_app_mode = mode;

    // The ground probe starts its walk from this cell; outside the region it
    // lies outside the grid, and the probe clamps it.
    const int pl = (env.planet == 1) ? 1 : 0;
    f.i = (int)interp(env.lo_x, 0.0f, env.hi_x, (float)(regn_imax[pl] - 1), x, 1);
    f.j = (int)interp(env.hi_z, 0.0f, env.lo_z, (float)(regn_jmax[pl] - 1), z, 1);

    for (int g = 67; g <= 72; g++) {
        veh[p].gear_deploy[g] = veh[p].gear_retract ? 0.0f : 1.0f;
        f.tire_vrt_def_veh[g] = 0.0f;
    }
    for (int en = 0; en < FLT_ENGINES; en++) {
        f.ENGN_burning_fuel[en] = 1;
        f.CONT_thro_ref[en] = 1.0f;
        f.CONT_thro_use[en] = 1.0f;
        f.ENGN_tacrad[en] = 99.9f;
        f.POINT_tac_rad[en] = 99.9f;
        const int t = veh[p].engn_type[en];
        const bool prop = t == 0 || t == 1 || t == 2 || t == 3 || t == 8;
        f.POINT_DVinc[en] = con.lcl_a * (prop ? 0.1f : 0.75f);
    }
    init_quaternion(psi, the, phi, f.q);
    update_def_angles(p);
}

void zero_path()
{
    pat.cntr_record = 0;
    pat.lotime = 0.0f;
    pat.hitime = 0.0f;
    pat.start_time_of_day = 0.0f;
    std::memset(static_cast<void*>(pat.snap), 0, sizeof pat.snap);
    std::vector<warn_struct>().swap(pat.warn);
    std::vector<text_struct>().swap(pat.text);
    std::vector<mark_struct>().swap(pat.mark);
    std::vector<evnt_struct>().swap(pat.evnt);
}
