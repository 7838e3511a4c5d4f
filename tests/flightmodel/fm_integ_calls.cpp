// Recording doubles of the force build-up, the flight restart and the
// traffic re-placement.
#include "tests/flightmodel/fm_imports_fill.h"
#include "tests/flightmodel/fm_integ_calls.h"

#include "flightmodel/flightmodel.h"
#include "sim/sim.h"

bool fm_integ_stubs = false;
std::vector<fm_substep_call> fm_substeps;
std::vector<std::pair<int, int>> fm_restarts;
std::vector<int> fm_replaced;
float fm_replace_dx = 1000.0f, fm_replace_speed = 50.0f;

extern "C" {
void __real__Z14set_vel_flighti(int i);

void __wrap__Z14set_vel_flighti(int i)
{
    if (!fm_integ_stubs) return __real__Z14set_vel_flighti(i);
    flt_struct& f = flt[0];
    fm_substeps.push_back({i, mnw.prd_FM, f.Qstatic});
    f.Prad = f.P * con.degtorad;
    f.Qrad = f.Q * con.degtorad;
    f.Rrad = f.R * con.degtorad;
}
}

// the traffic re-placement, through the flight model's table
// (fm_imports_fill.cpp); the flight restart's recorder is shared with the
// world step's (tests/flightmodel/fm_world_calls.cpp)
void fm_record_traffic_start(int p)
{
    if (!fm_integ_stubs) return init_flt_p_other_ai(p);
    fm_replaced.push_back(p);
    flt[p].dob_x = flt[0].dob_x + fm_replace_dx;
    flt[p].dob_z = flt[0].dob_z;
    flt[p].V_msc = fm_replace_speed;
}
