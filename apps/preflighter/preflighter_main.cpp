// The briefing program's entry: the platform's start-up, then the program's own.
#include "apps/preflighter/preflighter.h"

namespace {

void start()
{
    PF_connect_platform();
    MACIBM_init();
    PF_start();
}

}  // namespace

int main()
{
    return MACIBM_run_program(start);
}
