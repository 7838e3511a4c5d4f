// Records the panel toggles the autopilot throws; the knots/Mach toggle
// (476) flips the unit as the panel does, so a second crossing can be seen.
// While fm_autopilot_skip is set the autopilot step does not run, so that
// the targets the control step sets can be read as it left them.
#include <vector>

#include "flightmodel/flightmodel.h"

std::vector<int> fm_dashbool_calls;
bool fm_autopilot_skip = false;

extern "C" {
void __real__Z15update_dashboolii(int type, int held);
void __real__Z16update_autopiloti(int p);

void __wrap__Z16update_autopiloti(int p)
{
    if (!fm_autopilot_skip) __real__Z16update_autopiloti(p);
}

void __wrap__Z15update_dashboolii(int type, int held)
{
    fm_dashbool_calls.push_back(type);
    if (type == 476) {
        nav.km_is_mach = nav.km_is_mach ? 0 : 1;
        return;
    }
    __real__Z15update_dashboolii(type, held);
}
}
