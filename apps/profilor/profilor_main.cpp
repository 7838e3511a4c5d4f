// The airfoil editor's entry: the platform's start-up and the program's own, one
// main-loop pass per frame until the program is told to end, the shutdown;
// whatever escapes is reported.
#include <fstream>

#include "apps/profilor/profilor.h"

int main()
{
    active_inst = nullptr;
    active_windstyle = 0;
    try {
        MACIBM_init();
        PR_start();
        while (!g_done) MACIBM_event_proc();
        MACIBM_finishup(1);
    } catch (VException& x) {
        x.ReportAndQuit();
    } catch (...) {
        if (xer.is_open()) {
            xer << "catch anything else" << std::endl;
        } else {
            std::ofstream late("Error.out", std::ios::app);
            late << "catch anything else" << std::endl;
        }
    }
    return 0;
}
