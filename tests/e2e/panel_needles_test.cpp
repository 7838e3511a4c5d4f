// The bundled aircraft's needles in the forward cockpit view, end to end:
// with the flight state held at known values, each needle's angle is read
// back from the screen on a ring about its pivot, against the same frame
// drawn without the needle.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"

namespace {

TEST(PanelScreenshot, NeedlesPointAtTheirValues)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    struct Case {
        const char* acf;
        int type;
        const char* what;
        float value, angle;
    } cases[] = {
        // Vso 48, Vne 163: 30 ... 180 kt, whose scale (a number every 20 kt)
        // starts the dial at 40: 40 ... 180 kt over 0 ... 330 degrees
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 80, "kt", 120, 188.57f},
        // redline 2,700: 0 ... 3,240 rpm over -135 ... 135
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 461, "rpm", 2430, 67.5f},
        {"Aircraft/Heavy Metal/B747-400 United/United-Air.acf", 295, "% N1", 85, 94.5f},
    };
    std::string loaded;
    for (const Case& c : cases) {
        if (loaded != c.acf) {
            ASSERT_TRUE(fh_choose_aircraft(c.acf));
            fh_calm_air();
            fh_panel_view();
            ASSERT_EQ(ren.view_type_act, 1500);
            loaded = c.acf;
        }
        flt_struct& f = flt[0];
        f.v_ind_kts = c.value;
        for (int e = 0; e < FLT_ENGINES; e++) {
            f.ENGN_tacrad[e] = c.value / con.rsctorpm;
            f.ENGN_N1_[e] = c.value;
        }
        const auto with = fh_grab();
        int slots = 0;
        for (int i = 0; i < VEH_INS; i++) {
            if (veh[0].ins_type[i] != c.type) continue;
            slots++;
            EXPECT_NEAR(fh_needle_angle(i, with), c.angle, 1.5f)
                << c.acf << " slot " << i << " at " << c.value << " " << c.what;
        }
        EXPECT_GT(slots, 0) << c.acf << " has a gauge of type " << c.type;
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

}  // namespace
