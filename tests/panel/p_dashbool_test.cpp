// The autopilot's knots/Mach switch thrown as a command: the speed target
// changes unit and keeps the same indicated speed at the present air.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(DashSwitch, KnotsMachToggleConvertsTheSpeedTargetAtThePresentAir)
{
    const float a0 = 340.29f;   // m/s, sea level
    const struct {
        float a, sig, kts, mach;   // speed of sound, density ratio, target in knots, in Mach
    } cases[] = {
        // sea level: the speed of sound in knots is one Mach
        {a0, 1.0f, 300.0f, 300.0f / (a0 * 1.943844f)},
        // 30000 ft: 303 m/s, a third of the density; 250 KIAS is Mach 0.72
        {303.1f, 0.3747f, 250.0f, 250.0f / (303.1f * 1.943844f * std::sqrt(0.3747f))},
        // a density ratio above one counts as one
        {a0, 1.2f, 300.0f, 300.0f / (a0 * 1.943844f)},
        // no air at all: the root is held at 0.01
        {a0, 0.0f, 10.0f, 10.0f / (a0 * 1.943844f * 0.01f)},
    };
    con.msctokts = 1.943844f;
    for (const auto& c : cases) {
        con.lcl_a = c.a;
        con.lcl_sig = c.sig;
        nav.km_is_mach = 0;
        nav.asi_hold_kts_mac = c.kts;
        update_dashbool(476, 0);
        EXPECT_EQ(nav.km_is_mach, 1) << c.a << " " << c.sig;
        EXPECT_NEAR(nav.asi_hold_kts_mac, c.mach, 1e-3f * c.mach) << c.a << " " << c.sig;
        update_dashbool(476, 0);
        EXPECT_EQ(nav.km_is_mach, 0);
        EXPECT_NEAR(nav.asi_hold_kts_mac, c.kts, 1e-3f * c.kts) << "not back to the same knots";
    }
}

// Before the first atmosphere step the speed of sound is 0: the unit flips
// and the number stays instead of turning infinite.
TEST(DashSwitch, KnotsMachToggleWithoutAirKeepsTheNumber)
{
    con.lcl_a = 0.0f;
    con.lcl_sig = 0.0f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    update_dashbool(476, 0);
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
    update_dashbool(476, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
}

// The gear handles thrown as commands (the gear key, the console's gear
// switch): each throw flips the handle of retractable gear; fixed gear has
// no handle and stays down.
TEST(DashSwitch, GearHandleCommandsFlipOnlyRetractableGear)
{
    const struct {
        int code, retract, before, after;
    } cases[] = {
        {20, 1, 0, 1}, {20, 1, 1, 0}, {21, 1, 0, 1}, {486, 1, 1, 0}, {20, 0, 1, 1}, {486, 0, 1, 1},
    };
    for (const auto& c : cases) {
        veh[0].gear_retract = c.retract;
        flt[0].gear_handle = c.before;
        update_dashbool(c.code, 0);
        EXPECT_EQ(flt[0].gear_handle, c.after) << "code " << c.code << " retract " << c.retract;
    }
}

}  // namespace
