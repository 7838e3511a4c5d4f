// The simulator's side of reading the user's aircraft: what its panel offers
// goes into the settings record.
#include "sim/sim_local.h"
#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"

void APPLICATION_acf_panel_stg(const acf_panel_stg_t& s)
{
    stg.auto_fea_EQ = s.auto_fea_EQ;
    stg.battery_EQ = s.battery_EQ;
    stg.avionics_EQ = s.avionics_EQ;
    stg.generator_EQ = s.generator_EQ;
    stg.inverter_EQ = s.inverter_EQ;
    stg.fuelpump_EQ = s.fuelpump_EQ;
    stg.thro_x_ctr = s.thro_x_ctr;
    stg.prop_x_ctr = s.prop_x_ctr;
    stg.mixt_x_ctr = s.mixt_x_ctr;
    stg.heat_x_ctr = s.heat_x_ctr;
    stg.cowl_x_ctr = s.cowl_x_ctr;
}
