// The radio heads' frequency and transponder steppers: their table of
// cases, and the COM channel grid against the band's 25-kHz channels
// listed by a second reckoning in Python
// (tests/panel/instruments/radio_channels.py).
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <sstream>
#include <vector>

#include "panel/instruments/instruments.h"
#include "tests/support/outside_program.h"

namespace {

enum { NAV,
       COM,
       ADF,
       XPN };

int step(int radio, int from, int inc, int place)
{
    int v = from;
    if (radio == NAV) NAVinc(&v, inc, place);
    if (radio == COM) COMinc(&v, inc, place);
    if (radio == ADF) ADFinc(&v, inc, place);
    if (radio == XPN) XPNinc(&v, inc, place);
    return v;
}

TEST(RadioSteps, FrequenciesAndCodesStepAndWrap)
{
    struct Case {
        int radio, from, inc, place, want;
    };
    const std::vector<Case> cases = {
        // megahertz: any step, wrapped in the band; the hundredths kept as they are
        {NAV, 11030, 1, 1, 11130},
        {NAV, 11730, 1, 1, 10830},
        {NAV, 10850, -1, 1, 11750},
        {NAV, 11750, 1, 1, 10850},
        {NAV, 10800, 5, 1, 11300},
        {NAV, 11000, 12, 1, 11200},
        {NAV, 11173, 1, 1, 11273},
        {NAV, 11000, -25, 1, 11500},
        {COM, 13600, 1, 1, 11800},
        {COM, 13697, 1, 1, 11897},
        {COM, 11850, -1, 1, 13650},
        {COM, 11800, -1, 1, 13600},
        // channels: only the sign counts, no step is up, no carry into the MHz
        {NAV, 11000, 1, 2, 11002},
        {NAV, 11002, 5, 2, 11005},
        {NAV, 11005, 1, 2, 11007},
        {NAV, 11007, 1, 2, 11010},
        {NAV, 11010, -5, 2, 11007},
        {NAV, 11007, -1, 2, 11005},
        {NAV, 11005, -1, 2, 11002},
        {NAV, 11002, -1, 2, 11000},
        {NAV, 11000, -1, 2, 11097},
        {NAV, 11097, 1, 2, 11000},
        {NAV, 11170, 0, 2, 11172},
        {COM, 12197, 5, 2, 12100},
        {COM, 12100, -5, 2, 12197},
        {COM, 12100, 2, 2, 12102},
        {COM, 12192, 1, 2, 12195},
        // off the grid the first step lands on it
        {NAV, 11103, 1, 2, 11105},
        {NAV, 11103, -1, 2, 11100},
        {NAV, 11106, 1, 2, 11107},
        {COM, 12199, 1, 2, 12100},
        {COM, 12101, -1, 2, 12100},
        // a MHz outside the band is kept by the channel knob, brought in by its own
        {NAV, 0, 1, 2, 2},
        {NAV, 50, -1, 2, 47},
        {COM, 99905, 1, 2, 99907},
        {COM, 0, 1, 1, 13400},
        {NAV, -150, 1, 2, -48},
        {NAV, -150, 1, 1, 10950},
        // ADF digits each turn over by themselves; three digits kept
        {ADF, 209, 1, 3, 200},
        {ADF, 209, 1, 2, 219},
        {ADF, 99, -1, 1, 999},
        {ADF, 1350, 1, 3, 351},
        {ADF, 210, 1, 1, 310},
        {ADF, 210, 13, 2, 240},
        {ADF, 1350, 0, 3, 350},
        // transponder digits within 0 ... 7; four digits kept
        {XPN, 1200, 1, 1, 2200},
        {XPN, 7777, 1, 4, 7770},
        {XPN, 0, -1, 1, 7000},
        {XPN, 7000, -1, 2, 7700},
        {XPN, 1234, -1, 3, 1224},
        {XPN, 1200, 3, 2, 1500},
        {XPN, 1289, 0, 3, 1209},
        {XPN, 1288, 1, 4, 1281},
        {XPN, 12000, 0, 4, 2000},
        // a place the stepper does not know
        {NAV, 11173, 1, 3, 11173},
        {COM, 99999, 1, 0, 99999},
        {ADF, 1350, 1, 4, 350},
        {XPN, 12345, 1, 5, 2345},
        {XPN, 1200, 1, 0, 1200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step(c.radio, c.from, c.inc, c.place), c.want)
            << "radio " << c.radio << " from " << c.from << " inc " << c.inc << " place " << c.place;
}

TEST(RadioSteps, AnyStoredValueAndStepIsTaken)
{
    // values and steps from plug-ins, situations and console bytes: rewritten
    // by the rules, never a fault (the sanitizer build checks the arithmetic)
    const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, INT_MAX - 1, INT_MAX};
    for (int radio : {NAV, COM, ADF, XPN})
        for (int v : extremes)
            for (int inc : extremes)
                for (int place = 0; place <= 5; place++) {
                    const int r = step(radio, v, inc, place);
                    if (radio == NAV && place == 1 && v >= 0) {
                        EXPECT_TRUE(r / 100 >= 108 && r / 100 <= 117) << v << " " << inc;
                    }
                    if (radio == ADF && place >= 1 && place <= 3) {
                        EXPECT_LT(r < 0 ? -r : r, 1000) << v;
                    }
                }
}

TEST(RadioSteps, ComChannelsAreTheBandsTwentyFiveKilohertzGrid)
{
    std::istringstream in(outside_output("/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) +
                                         "/tests/panel/instruments/radio_channels.py'"));
    std::map<int, std::vector<int>> by_mhz;  // displays of each whole MHz, upwards
    int khz, shown, lines = 0;
    while (in >> khz >> shown) {
        by_mhz[khz / 1000].push_back(shown);
        lines++;
    }
    ASSERT_EQ(lines, 760) << "118.000 ... 136.975 MHz";
    ASSERT_EQ(by_mhz.size(), 19u);
    for (const auto& [mhz, want] : by_mhz) {
        SCOPED_TRACE(mhz);
        ASSERT_EQ(want.size(), 40u);
        // forty steps up from the whole MHz visit its forty channels in order
        // and come back round; forty down visit them the other way
        int up = mhz * 100, down = mhz * 100;
        for (int k = 0; k < 40; k++) {
            EXPECT_EQ(up, want[k]) << "up, step " << k;
            EXPECT_EQ(down, want[(40 - k) % 40]) << "down, step " << k;
            COMinc(&up, 1, 2);
            COMinc(&down, -1, 2);
        }
        EXPECT_EQ(up, mhz * 100);
        EXPECT_EQ(down, mhz * 100);
        // NAV and DME frequencies step on the same grid
        int nav = 11000;
        for (int k = 0; k < 40; k++) {
            EXPECT_EQ(nav % 100, want[k] % 100);
            NAVinc(&nav, 5, 2);
        }
    }
}

}  // namespace
