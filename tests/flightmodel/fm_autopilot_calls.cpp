// Records the panel toggles the autopilot throws; the knots/Mach toggle
// (476) flips the unit as the panel does, so a second crossing can be seen.
#include <vector>

#include "flightmodel/flightmodel.h"

std::vector<int> fm_dashbool_calls;

extern "C" {
void __real__Z15update_dashboolii(int type, int held);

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
