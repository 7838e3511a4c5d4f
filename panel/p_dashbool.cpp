// The cockpit switches thrown as commands by their instrument-type code.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"

#include <cmath>

namespace {

// Indicated knots per Mach at the present air: the speed of sound in knots,
// brought to indicated speed by the root of the density ratio.
float knots_per_mach()
{
    return con.lcl_a * con.msctokts * fltlim(std::sqrt(fltmax2(con.lcl_sig, 0.0f)), 0.01f, 1.0f);
}

void toggle_knots_mach()
{
    const float k = knots_per_mach();
    nav.km_is_mach = nav.km_is_mach ? 0 : 1;
    // no air to measure against (before the first atmosphere step): the
    // unit flips and the number stays
    if (!(k > 0.0f)) return;
    if (nav.km_is_mach)
        nav.asi_hold_kts_mac /= k;
    else
        nav.asi_hold_kts_mac *= k;
}

// A gear handle thrown: only retractable gear has one to throw.
void throw_gear_handle()
{
    if (veh[0].gear_retract == 0) return;
    flt[0].gear_handle = flt[0].gear_handle ? 0 : 1;
    SOUND_play_buffer(39, 1.0f, 1.0f);
}

}  // namespace

void update_dashbool(int type, int held)
{
    (void)held;
    switch (type) {
    case 20:
    case 21:
    case 486: throw_gear_handle(); return;
    case 476: toggle_knots_mach(); return;
    default: PENDING(); return;
    }
}
