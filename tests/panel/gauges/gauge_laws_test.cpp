// The needle laws against a second reckoning of them in Python
// (tests/panel/gauges/gauge_laws.py).
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "aviora_paths.h"
#include "tests/panel/gauges/gauge_test_support.h"

namespace {

// Runs the Python reckoning as a child process and compares the drawn needles with its output. The
// captured text is read as whitespace-separated records, each giving a law, its inputs and the
// expected angle. The test loads the inputs into the globals, draws the gauge and compares angles;
// airspeed calls asi_to_ang directly instead.
std::string laws_output()
{
    std::string out;
    const std::string cmd = "/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) + "/tests/panel/gauges/gauge_laws.py'";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// A missing needle becomes NAN, which fails the caller's EXPECT_NEAR without indexing an empty
// vector.
float needle_angle(void (*draw)())
{
    const auto n = gt_needles(fb_capture(draw));
    return n.empty() ? NAN : gt_deg(n[0].angle);
}

TEST(GaugeLaws, NeedlesAgreeWithTheReference)
{
    if (!gt_fresh(74)) GTEST_SKIP() << "no display";
    std::istringstream in(laws_output());
    std::string kind;
    int points = 0;
    while (in >> kind) {
        float a, b = 0, want;
        int code = 0;
        // The record's length depends on its kind: only asi and vsi carry a code, and only aoa a
        // second input.
        if (kind == "asi" || kind == "vsi") in >> code;
        in >> a;
        if (kind == "aoa") in >> b;
        in >> want;
        SCOPED_TRACE(::testing::Message() << kind << " " << code << " " << a << " " << b);
        if (kind == "asi") {
            EXPECT_NEAR(asi_to_ang(code, a), want, 0.01f);
        } else if (kind == "vsi") {
            ins_type = code;
            flt[0].vvi_ind_fpm = a;
            const auto n = gt_needles(fb_capture([] { update_eng_asi(0, 0); }));
            ASSERT_EQ(n.size(), 3u);
            EXPECT_NEAR(gt_deg(n[0].angle), gt_deg(want), 0.01f);
        } else if (kind == "g") {
            ins_type = 329;
            flt[0].g_nrml = a;
            EXPECT_NEAR(needle_angle(update_Gmeter), gt_deg(want), 0.01f);
        } else {
            ins_type = 378;
            flt[0].alpha = a;
            flt[0].V_msc = b;
            EXPECT_NEAR(needle_angle(update_AOA), gt_deg(want), 0.01f);
        }
        points++;
    }
    // If the script can't run, the loop sees no records; this minimum turns that into a failure.
    EXPECT_GT(points, 500);
}

}  // namespace
