// Checks of a flight's figures against the published figures of its class,
// shared by the flights of several aircraft.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// The wings-free spiral at cruise: `bank` holds the bank at 20, 40 and 60 s
// after the wheel was let go from 10 degrees, at `keas`; the bank doubles in
// no less than 20 s (the cruise figure of the military flying-qualities
// standard) and stays under 60 degrees. Prints the figures and records them
// as the test's property.
inline void fh_expect_spiral_within_class(const float bank[3], float keas)
{
    const float growth = std::fabs(bank[2]) / std::max(std::fabs(bank[0]), 0.1f);
    const float doubling_s = growth > 1.0f ? 40.0f * std::log(2.0f) / std::log(growth) : 1e9f;
    std::printf(
        "  wings free from 10 deg at %.0f KEAS: bank %.1f, %.1f, %.1f deg at 20, 40 and 60 s; doubles in %.0f s "
        "(1e9: settles)\n",
        keas, bank[0], bank[1], bank[2], doubling_s);
    ::testing::Test::RecordProperty("wings_free_bank_20_40_60", std::to_string(bank[0]) + " " +
                                                                    std::to_string(bank[1]) + " " +
                                                                    std::to_string(bank[2]));
    EXPECT_GT(doubling_s, 20.0f) << "the bank doubles in " << doubling_s << " s with the wheel let go";
    EXPECT_LT(std::fabs(bank[2]), 60.0f) << "spiralled past 60 degrees of bank in a minute";
}
