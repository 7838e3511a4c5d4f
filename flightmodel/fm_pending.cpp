// Blocks of the flight-model sub-step that later work fills in. Until then
// they add no force and change no state.
#include "flightmodel/flightmodel_local.h"

float ret_ge_hgt_mtrs(int)
{
    PENDING();
    return 0.0f;
}

void init_engine_specs(int, int)
{
    PENDING();
}

void do_a_jet(int)
{
    PENDING();
}

float get_rocket_thrust(int)
{
    PENDING();
    return 0.0f;
}

void do_all_props()
{
    PENDING();
}

void FM_battery_balance()
{
    PENDING();
}

void FM_wing_elements()
{
    PENDING();
}

void FM_bodies()
{
    PENDING();
}

void FM_gear_brakes_chute()
{
    PENDING();
}
