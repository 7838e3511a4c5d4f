// The simulator's entry: start-up, one main-loop pass per frame until the
// program is told to end, the shutdown; whatever escapes is reported.
#include "sim/sim.h"
#include "sim/sim_screens.h"

namespace {

void start()
{
    SIM_connect_imports();
    SIM_connect_services();
    SIM_menu_install();
    SIM_connect_screens();
    init_sim();
}

}  // namespace

int main()
{
    return MACIBM_run_program(start);
}
