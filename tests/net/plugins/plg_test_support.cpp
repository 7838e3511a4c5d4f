// The aircraft drawing the plug-in callbacks call, recorded instead of run.
#include "tests/net/plugins/plg_fixture.h"

std::vector<plg_drawn> g_plg_drawn;

extern "C" void __wrap__Z13plot_plane_3Dii(int p, int mode)
{
    g_plg_drawn.push_back({p, mode, flt[p].CONT_thro_ref[0], veh[p].gear_deploy[67], flt[p].flap_rat});
}
