// The scenery editor's entry: the platform's start-up, then the program's own.
#include "apps/geoforge/geoforge.h"

namespace {

void start()
{
    GF_connect_platform();
    MACIBM_init();
    GF_start();
}

}  // namespace

int main()
{
    return MACIBM_run_program(start);
}
