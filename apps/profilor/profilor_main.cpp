// The airfoil editor's entry: the platform's start-up, then the program's own.
#include "apps/profilor/profilor.h"

namespace {

void start()
{
    PR_connect_platform();
    MACIBM_init();
    PR_start();
}

}  // namespace

int main()
{
    return MACIBM_run_program(start);
}
