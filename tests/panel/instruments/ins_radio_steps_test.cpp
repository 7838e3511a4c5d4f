// The radio heads' frequency and transponder steppers.
#include <gtest/gtest.h>

#include <vector>

#include "panel/instruments/instruments.h"

TEST(RadioSteps, FrequenciesAndCodesStepAndWrap)
{
    enum { NAV, COM, XPN };
    struct Case {
        int radio, from, step, place, want;
    };
    const std::vector<Case> cases = {
        {NAV, 11030, 1, 1, 11130},  {NAV, 11730, 1, 1, 10830},  {NAV, 10850, -1, 1, 11750},
        {NAV, 10800, 5, 1, 11300},  {NAV, 11000, 1, 2, 11002},  {NAV, 11002, 5, 2, 11005},
        {NAV, 11005, 1, 2, 11007},  {NAV, 11007, 1, 2, 11010},  {NAV, 11010, -5, 2, 11007},
        {NAV, 11007, -1, 2, 11005}, {NAV, 11005, -1, 2, 11002}, {NAV, 11002, -1, 2, 11000},
        {NAV, 11000, -1, 2, 11097}, {NAV, 11097, 1, 2, 11000},  {NAV, 11000, 0, 2, 11000},
        {COM, 13600, 1, 1, 11800},  {COM, 11850, -1, 1, 13650}, {COM, 12192, 1, 2, 12195},
        {COM, 12197, 1, 2, 12100},  {XPN, 1200, 1, 1, 2200},    {XPN, 7777, 1, 4, 7770},
        {XPN, 7000, -1, 2, 7700},   {XPN, 1234, -1, 3, 1224},   {XPN, 1200, 1, 5, 1200},
    };
    for (const Case& c : cases) {
        int v = c.from;
        if (c.radio == NAV) NAVinc(&v, c.step, c.place);
        if (c.radio == COM) COMinc(&v, c.step, c.place);
        if (c.radio == XPN) XPNinc(&v, c.step, c.place);
        EXPECT_EQ(v, c.want) << "radio " << c.radio << " from " << c.from << " step " << c.step
                             << " place " << c.place;
    }
}
