// Records the panel toggles the autopilot throws; the knots/Mach toggle
// (476) flips the unit as the panel does, so a second crossing can be seen.
// While fm_autopilot_skip is set the autopilot step does not run, so that
// the targets the control step sets can be read as it left them.
#include "tests/flightmodel/fm_imports_fill.h"
#include <vector>

#include "flightmodel/flightmodel.h"
#include "panel/panel.h"

std::vector<int> fm_dashbool_calls;
bool fm_autopilot_skip = false;

extern "C" {
void __real__Z16update_autopiloti(int p);

void __wrap__Z16update_autopiloti(int p)
{
    if (!fm_autopilot_skip) __real__Z16update_autopiloti(p);
}
}

// the panel toggles, through the flight model's table (fm_imports_fill.cpp)
void fm_record_dashbool(int type, int held)
{
    fm_dashbool_calls.push_back(type);
    if (type == 476) {
        nav.km_is_mach = nav.km_is_mach ? 0 : 1;
        return;
    }
    update_dashbool(type, held);
}
