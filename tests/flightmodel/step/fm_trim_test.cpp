// The trim for a start in the air (level, or climbing at the throttle it
// has), where it cannot be found: the aircraft and everything a frame of the
// search moves on (the random generator among them) are left as they were.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

TEST(FlightTrim, AnAircraftItCannotTrimIsLeftAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        // the fixture's wing has no section: it lifts nothing, whatever its pitch
        {"a wing that lifts nothing", [] {}},
        {"a rotorcraft", [] { veh[0].has_collective = 1; }},
        {"at rest", [] { flt[0].vx = 0.0f, flt[0].V_msc = 0.0f; }},
        {"computer-flown", [] { flt[0].update_type = 1; }},
    };
    for (const auto& c : cases) {
        for (const bool climb : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (climb ? ", in a climb at its throttle" : ", level"));
            fm_fixture_aircraft();
            flt_struct& f = flt[0];
            // a thousand metres up, flying east at 50 m/s with its throttles at 0.75
            f.dob_y = 1000.0;
            f.psi = 90.0f;
            f.vx = 50.0f;
            f.y_agl_mtr = 1000.0f;
            for (int e = 0; e < 2; e++) f.CONT_thro_ref[e] = f.CONT_thro_use[e] = 0.75f;
            f.m_fuel[0] = 100.0f;
            veh[0].throt_max_FWD = 1.0f;
            veh[0].max_trim_elev = veh[0].min_trim_elev = 1.0f;
            mnw.prd_FM = 0.05f;
            mnw.puff1 = 1;  // a frame of the once-a-second work
            mnw.dis_travelled = 12.0f;
            atm.now_turb_inc = 3.0f;
            env.jet_line[1][1] = 7.0f;
            c.make();
            const flt_struct before = f;
            // the search's frames draw as flown frames do: the flight that
            // follows draws on from where the generator stood
            hl_rand_set_state(12345u);

            EXPECT_FALSE(climb ? FM_trim_in_climb() : FM_trim_in_flight());
            EXPECT_EQ(std::memcmp(static_cast<const void*>(&before), static_cast<const void*>(&f), sizeof f), 0)
                << "the flight state changed";
            EXPECT_EQ(f.dob_y, 1000.0);
            EXPECT_EQ(f.m_fuel[0], 100.0f);
            EXPECT_EQ(mnw.prd_FM, 0.05f);
            EXPECT_EQ(mnw.puff1, 1);
            EXPECT_EQ(mnw.dis_travelled, 12.0f);
            EXPECT_EQ(atm.now_turb_inc, 3.0f);
            EXPECT_EQ(env.jet_line[1][1], 7.0f);
            EXPECT_EQ(hl_rand_get_state(), 12345u) << "the random generator moved on";
        }
    }
}

}  // namespace
