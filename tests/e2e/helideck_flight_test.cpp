// The helicopter decks end to end, in the first flight's region: the two
// offshore rigs the region's loader sets on its coast and the frigate at
// sea. The deck-approach starts begin on a 3.5 degree line down to their own
// object's deck.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace {

constexpr double D2R = M_PI / 180.0;

class HelideckFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        fh_calm_air();
        atm.wave_height = 0.0f;
        stg.drawboats = 1;
        for (int b : {1, 3, 4})
            ASSERT_TRUE(ret_xz_inreg(env.boat_x[b], env.boat_z[b])) << "boat " << b << " not in the region";
    }
};

TEST_F(HelideckFlight, DeckApproachStartsEndOnTheirOwnObjectsDeck)
{
    for (int id : {4803, 4804}) {
        SCOPED_TRACE(id);
        const int b = id == 4803 ? 3 : 4;
        init_flt_0(id, 0);
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        const flt_struct& f = flt[0];
        const double dx = f.dob_x - env.boat_x[b], dz = f.dob_z - env.boat_z[b];
        const double d = std::hypot(dx, dz);
        ASSERT_GT(d, 100.0);
        // the sea under the rig and its deck over it
        const double deck = double(env.boat_y[b]) + BOAT_DECK_Y[b];
        EXPECT_NEAR(f.dob_y - deck, d * std::sin(3.5 * D2R), 2.0) << "deck " << BOAT_DECK_Y[b] << " m";
    }
}

}  // namespace
