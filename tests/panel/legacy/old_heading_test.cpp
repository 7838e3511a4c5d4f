// The legacy directional gyros, HSIs and heading elements: card, bug and
// lubber, the tape's markers, read-outs, sources, course and glide-slope
// pieces, the power rules and the knobs, from the recorded plotter calls.
#include <gtest/gtest.h>

#include <cmath>

#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy_local.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"

extern "C" {
// The name is `__real_` put before the mangled function name, the form the GNU linker's --wrap
// option gives an unwrapped function. Declared extern "C", it isn't mangled a second time; calling
// it runs the element itself, while the plotter calls it makes are still recorded.
void __real__Z17OLD_update_DG_HSIv();
void __real__Z22OLD_update_heading_bugv();
}

namespace {

// Puts the inputs these tests vary at zero, so a test names just what differs: heading 0, course
// 0, no deviation, no signal and no DME on the six radio slots, with avionics on.
class LegacyHeading : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp here and the test body isn't run, but TearDown still is.
        if (!og_fresh(110)) GTEST_SKIP() << "no display";
        flt_struct& f = flt[0];
        for (float& p : f.psi_ind_mag) p = 0.0f;
        f.dg_drift[0] = 0.0f;
        f.fail_stat[7] = 0;
        stg.avionics = 1;
        nav.HSIsel = 0;
        for (int r = 0; r < 6; r++) {
            nav.OBS_mag[r] = 0.0f;
            nav.hdef_dots[r] = nav.vdef_dots[r] = 0.0f;
            nav.ntf[r] = 0;
            nav.nav_type[r] = 0;
            nav.has_dme[r] = 0;
            nav.dme_dist_nm[r] = 0.0f;
        }
        nav.hdg_hold_mag = 0.0f;
        // the cards' pictures: the atlases and the map's rose
        ren.tex_dx_tot[472] = ren.tex_dx_tot[473] = 512.0f;
        ren.tex_dx_tot[476] = 256.0f;
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        // Far outside the slot with no click, so that no knob is under the mouse until a test
        // moves it there.
        mnw.mx = mnw.my = -1000.0f;
    }
    void TearDown() override
    {
        // Both are globals that tests below change. Resetting them here also covers a test that an
        // ASSERT ends early.
        alert_trial = 0;
        ins_size = 1.0f;
    }
};

// Runs one element from a clean record at origin (200, 300). The origin is set again for each run
// because the arc draws 30 pixels lower. The captured primitives are dropped; tests read
// panel_calls instead, whose positions are relative to the slot.
void run(int type)
{
    ins_type = type;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    // Replaces the whole record, so a pointer from number_at() dangles after this line.
    panel_calls = panel_calls_struct{};
    fb_capture([] { __real__Z17OLD_update_DG_HSIv(); });
}

// The recorded needles of `piece`: x, y, angle.
std::vector<std::vector<float>> needles(int piece)
{
    std::vector<std::vector<float>> out;
    for (const pc_call& c : panel_calls.named("OLD_plot_INS_needle"))
        if ((int)c.args[3] == piece) out.push_back({c.args[0], c.args[1], c.args[2]});
    return out;
}

// Wants exactly one such needle, so a piece drawn twice fails as well as a missing one. The ASSERT
// leaves this helper alone; the calling test carries on.
void expect_at(int piece, float x, float y, float angle, const std::string& what)
{
    const auto n = needles(piece);
    ASSERT_EQ(n.size(), 1u) << what << ": piece " << piece;
    EXPECT_NEAR(n[0][0], x, 1e-3f) << what;
    EXPECT_NEAR(n[0][1], y, 1e-3f) << what;
    EXPECT_NEAR(n[0][2], angle, 1e-3f) << what;
}

// The recorded read-out at (x, y) pixels, null for none; valid until the
// next run.
const pc_call* number_at(float x, float y)
{
    for (const pc_call& c : panel_calls.calls)
        if (c.name == "OLD_OGL_number" && std::fabs(c.args[1] - x) < 1e-3f && std::fabs(c.args[2] - y) < 1e-3f)
            return &c;
    return nullptr;
}

}  // namespace

TEST_F(LegacyHeading, TapeMarkersAndHeadingReadout)
{
    // The tape runs 1.2 pixels a degree, right of centre for a larger heading: the bug at 140.8 -
    // 100 = 40.8 degrees stands at x 48.96, the course at 90 - 100 = -10 degrees at x -12.
    flt[0].psi_ind_mag[1] = 100.0f;
    nav.OBS_mag[0] = 90.0f;
    nav.hdg_hold_mag = 140.8f;
    run(167);
    expect_at(22, -1.2f * -40.8f, -10.0f, 0.0f, "a bug 40.8 degrees off, at the edge");
    expect_at(49, -12.0f, -10.0f, 0.0f, "the course 10 degrees left");
    EXPECT_TRUE(needles(29).empty()) << "the tape has no course pointer";
    // Now 41 degrees off, just past the 40.8 that was still drawn, so the tape's limit lies
    // between the two.
    nav.hdg_hold_mag = 141.0f;
    nav.OBS_mag[0] = 100.0f + 180.0f;
    run(167);
    EXPECT_TRUE(needles(22).empty()) << "41 degrees off";
    EXPECT_TRUE(needles(49).empty()) << "behind";

    struct {
        float heading, shown;
    } reads[] = {{360.0f, 360.0f}, {0.0f, 0.0f}, {-90.0f, 270.0f}, {725.0f, 5.0f}, {NAN, 0.0f}};
    // The read-out wraps into 0 to 360 and keeps both ends as they are: -90 + 360 = 270 and 725 -
    // 720 = 5, while 360 stays 360 and 0 stays 0. A NaN heading reads 0.
    for (const auto& r : reads) {
        flt[0].psi_ind_mag[1] = r.heading;
        run(167);
        const pc_call* n = number_at(-9.0f, 15.0f);
        ASSERT_NE(n, nullptr) << r.heading;
        EXPECT_FLOAT_EQ(n->args[3], r.shown) << r.heading;
        EXPECT_EQ((int)n->args[7], 110);
    }
}

TEST_F(LegacyHeading, CardBugAndLubber)
{
    flt_struct& f = flt[0];
    // The two headings differ so that the bug's angle tells which one an element reads: 120 - 30 =
    // 90 degrees for codes 110 and 119, 120 - 200 = -80 degrees for 109 and 479.
    f.psi_ind_mag[0] = 200.0f;
    f.psi_ind_mag[1] = 30.0f;
    nav.hdg_hold_mag = 120.0f;
    struct {
        int code, bug, lubber;
        float b;
    } cases[] = {{110, 21, 19, 90.0f}, {119, 22, 20, 90.0f}, {109, 21, 19, -80.0f}, {479, 21, 19, -80.0f}};
    for (const auto& c : cases) {
        run(c.code);
        const auto lub = needles(c.lubber);
        ASSERT_EQ(lub.size(), 1u) << c.code;
        EXPECT_FLOAT_EQ(lub[0][0], 0.0f);
        // The card's radius isn't written down here but taken from the drawing: the lubber stands
        // at 1.02 R, the bug on a circle 3 units inside R.
        const float R = lub[0][1] / 1.02f;
        EXPECT_GT(R, 10.0f);
        // Angles run clockwise from straight up, hence sine for x and cosine for y: at 90 degrees
        // the bug is at (r, 0).
        const float r = R - 3.0f, b = c.b * 0.017453292f;
        expect_at(c.bug, r * std::sin(b), r * std::cos(b), c.b, std::to_string(c.code));
    }
}

TEST_F(LegacyHeading, SourcesCourseAndDeviation)
{
    flt[0].psi_ind_mag[1] = 100.0f;
    // Gives each slot its own course (40, 50 ... 90) and deviation (1 ... 6 dots), so reading the
    // wrong radio shows in both the angle and the offset.
    for (int r = 0; r < 6; r++) {
        nav.OBS_mag[r] = 40.0f + 10.0f * (float)r;
        nav.hdef_dots[r] = 1.0f + (float)r;
    }
    struct {
        // The slot is the radio expected: 110 stays on 0 and 113 on 1 with the selector at 2,
        // while 116 follows the selector, 0, 1 and 2 giving slots 0, 1 and 4. Glass adds one to
        // the piece numbers and widens a dot from 8 to 11 units.
        int code, sel, slot, glass;
    } cases[] = {{110, 2, 0, 0}, {113, 2, 1, 0}, {116, 0, 0, 0}, {116, 1, 1, 0}, {116, 2, 4, 0}, {119, 2, 4, 1}, {185, 1, 1, 1}};
    for (const auto& c : cases) {
        nav.HSIsel = c.sel;
        run(c.code);
        const std::string what = std::to_string(c.code) + " on selector " + std::to_string(c.sel);
        const float a = 100.0f - nav.OBS_mag[c.slot];
        const float d = nav.hdef_dots[c.slot] * (c.glass ? 11.0f : 8.0f);
        // The bar slides across the turned course. For 116 on selector 2 the course is 80, so a =
        // 20 degrees and d = 5 x 8 = 40, which puts the bar at (37.6, 13.7), turned by -20.
        const float ar = a * 0.017453292f;
        expect_at(29 + c.glass, 0.0f, 0.0f, -a, what);
        expect_at(31 + c.glass, d * std::cos(ar), d * std::sin(ar), -a, what);
    }
    // the glass cards add glide-slope scales G either side (80 on the maps)
    nav.HSIsel = 0;
    run(185);
    const auto scales = panel_calls.named("OLD_plot_INS_handle");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_FLOAT_EQ(scales[0].args[0], -80.0f);
    EXPECT_FLOAT_EQ(scales[1].args[0], 80.0f);
    EXPECT_EQ(scales[0].type, 174) << "drawn as the glide-slope element's piece";
    // ins_type is a global that holds 174 while the scales are drawn, so it must be the slot's own
    // code again on return.
    EXPECT_EQ(ins_type, 185) << "and put back";
}

TEST_F(LegacyHeading, ToFromAndGlideSlope)
{
    nav.vdef_dots[0] = 0.5f;
    struct {
        int nav_type, ntf;
        std::vector<int> pieces;
    } cases[] = {
        {4, 0, {33, 33}},      // ILS without a signal: both flags, no pointers
        {4, 1, {23, 25, 27}},  // TO, with the pointers
        {3, 2, {23}},          // a VOR shows no glide slope
        {3, 0, {}},
    };
    for (const auto& c : cases) {
        nav.nav_type[0] = c.nav_type;
        nav.ntf[0] = c.ntf;
        run(110);
        std::vector<int> seen;
        for (const pc_call& n : panel_calls.named("OLD_plot_INS_needle")) {
            const int p = (int)n.args[3];
            // Keeps the arrow, pointers and flags and leaves out card, bug, lubber and course. The
            // list is compared in drawing order, so a change of order fails too.
            if (p == 23 || p == 25 || p == 27 || p == 33) seen.push_back(p);
        }
        EXPECT_EQ(seen, c.pieces) << c.nav_type << " " << c.ntf;
    }
    // course 0 on heading 0: TO 15 right and ahead, FROM 15 right and behind
    nav.nav_type[0] = 4;
    nav.ntf[0] = 1;
    run(110);
    expect_at(23, 15.0f, 15.0f, 0.0f, "TO");
    // Half a dot at 17 units is 8.5, and a positive deviation moves the pointers down.
    expect_at(25, -60.0f, -8.5f, 0.0f, "left pointer, 17 units a dot");
    expect_at(27, 60.0f, -8.5f, 0.0f, "right pointer");
    nav.ntf[0] = 2;
    run(110);
    expect_at(23, 15.0f, -15.0f, 180.0f, "FROM");
}

TEST_F(LegacyHeading, PowerRules)
{
    nav.nav_type[0] = 4;
    nav.ntf[0] = 1;
    // Deflections that show when powered: the bar at 2 x 8 = 16 and the pointers at -17. A zero in
    // the dark cases below is then the power rule at work, not a lack of signal.
    nav.hdef_dots[0] = 2.0f;
    nav.vdef_dots[0] = 1.0f;
    nav.hdg_hold_mag = 10.0f;
    struct {
        int avionics;
        float supply;
    } dark[] = {{0, 1.0f}, {1, 0.1f}};
    // Either condition alone is enough: avionics off on full supply, or avionics on with a supply
    // of 0.1.
    for (const auto& p : dark) {
        stg.avionics = p.avionics;
        og_supply(p.supply);
        run(110);
        expect_at(31, 0.0f, 0.0f, 0.0f, "unpowered: the bar centred");
        expect_at(25, -60.0f, 0.0f, 0.0f, "and the pointers");
        EXPECT_EQ(needles(21).size(), 1u) << "the bug still moves";
        EXPECT_EQ(needles(23).size(), 1u) << "and the arrow";
        run(119);
        EXPECT_TRUE(panel_calls.calls.empty()) << "the glass HSI is dark";
    }
    stg.avionics = 1;
    og_supply(1.0f);
    flt[0].fail_stat[7] = 6;
    run(119);
    EXPECT_TRUE(panel_calls.calls.empty()) << "its display failed";
    run(110);
    expect_at(31, 16.0f, 0.0f, 0.0f, "the mechanical one minds no display");
}

TEST_F(LegacyHeading, ReadoutsOfTheBcAndHmHsis)
{
    nav.OBS_mag[0] = 360.0f;
    nav.OBS_mag[1] = 45.5f;
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 150.0f;
    nav.has_dme[1] = 1;
    nav.dme_dist_nm[1] = 12.34f;
    struct {
        int code;
        float dx, dy, cx, cy;
        int charset;
        // Slot 0's 150 nm is held at 99, while slot 1's 12.34 passes unchanged. Code 115 reads
        // slot 1, the other two slot 0. A course of 360 is shown as 360, not 0.
        float dme, course;
    } cases[] = {
        {111, -46, 60, 30, 60, 113, 99.0f, 360.0f},
        {115, -56, 67, 40, 67, 114, 12.34f, 45.5f},
        {118, -56, 73, 40, 73, 114, 99.0f, 360.0f},
    };
    for (const auto& c : cases) {
        run(c.code);
        const pc_call* dme = number_at(c.dx, c.dy);
        const pc_call* crs = number_at(c.cx, c.cy);
        ASSERT_NE(dme, nullptr) << c.code;
        ASSERT_NE(crs, nullptr) << c.code;
        EXPECT_FLOAT_EQ(dme->args[3], c.dme) << c.code;
        EXPECT_EQ((int)dme->args[5], 1) << "a decimal";
        EXPECT_FLOAT_EQ(crs->args[3], c.course) << c.code;
        EXPECT_EQ((int)crs->args[7], c.charset);
        EXPECT_EQ((int)crs->args[0], 43);
    }
    nav.has_dme[0] = 0;
    run(111);
    EXPECT_EQ(panel_calls.named("OLD_OGL_number").size(), 1u) << "no DME: the course alone";
    run(110);
    EXPECT_TRUE(panel_calls.named("OLD_OGL_number").empty()) << "the GA style has none";
    ins_size = 2.0f;
    nav.has_dme[0] = 1;
    run(111);
    // At slot size 2 the DME's offset (-46, 60) doubles to (-92, 120).
    EXPECT_NE(number_at(-92.0f, 120.0f), nullptr) << "read-outs scale with the slot";
}

TEST_F(LegacyHeading, ArcAndElectronicElements)
{
    nav.HSIsel = 2;
    // Selector 2 reads slot 4, which has an ILS signal and deviations, so the arc draws no bar or
    // pointers by its own rule, not for want of data.
    nav.hdef_dots[4] = 1.0f;
    nav.vdef_dots[4] = -2.0f;
    nav.nav_type[4] = 4;
    nav.ntf[4] = 1;
    run(168);
    const auto all = panel_calls.named("OLD_plot_INS_needle");
    ASSERT_EQ(all.size(), 2u) << "bug and lubber only";
    EXPECT_FLOAT_EQ(all[0].win_y, 270.0f) << "30 pixels lower";
    EXPECT_NE(number_at(-8.0f, 60.0f), nullptr);
    EXPECT_TRUE(panel_calls.named("OLD_plot_INS_handle").empty());

    // the localizer and glide-slope elements, on the GPS
    for (int code : {173, 174}) {
        // These elements have their own update function, so the code and the record are set here
        // rather than through run().
        ins_type = code;
        panel_calls = panel_calls_struct{};
        OLD_update_loc_gls(0.0f);
        const auto h = panel_calls.named("OLD_plot_INS_handle");
        ASSERT_EQ(h.size(), 1u) << code;
        EXPECT_FLOAT_EQ(h[0].args[0], 0.0f);
    }
    // The record now holds code 174 alone, each pass having replaced the last: -2 dots x 17 puts
    // the pointer 34 up. The localizer is therefore run again below.
    expect_at(26, 0.0f, 34.0f, 0.0f, "glide slope 17 units a dot");
    ins_type = 173;
    panel_calls = panel_calls_struct{};
    OLD_update_loc_gls(0.0f);
    expect_at(50, 11.0f, 0.0f, 0.0f, "localizer 11 units a dot");

    alert_trial = 1;
    for (int code : {109, 167, 90}) {
        // Emptied for each code, so an earlier message can't pass for this one. rfind(text, 0) ==
        // 0 tests that the message starts with the text.
        alert_trial_verdict.clear();
        ins_type = code;
        panel_calls = panel_calls_struct{};
        OLD_update_loc_gls(0.0f);
        EXPECT_EQ(alert_trial_verdict.rfind("Bad OLD_update_loc_gls ins_type!", 0), 0u) << code;
        EXPECT_TRUE(panel_calls.calls.empty()) << code;
    }
}

TEST_F(LegacyHeading, Knobs)
{
    struct {
        int code, sel;
        float dx, dy;
        // Points at the global the knob turns, so one loop can set it before the click and read it
        // after.
        float* field;
        float from, to;
    } cases[] = {
        {110, 0, 58, -57, &nav.hdg_hold_mag, 10, 11},        // bug knob, upper right
        {110, 0, 52, -61, &nav.hdg_hold_mag, 10, 9},         // lower left
        {110, 0, 56, -60, &nav.hdg_hold_mag, 10, 10},        // on the diagonal
        {110, 0, 58, -57, &nav.hdg_hold_mag, 359.5f, 0.5f},  // wrapped
        {110, 0, -52, -57, &nav.OBS_mag[0], 10, 11},         // course knob
        {113, 0, -52, -57, &nav.OBS_mag[1], 10, 11},
        {116, 2, -52, -57, &nav.OBS_mag[4], 10, 11},
        {112, 0, 58, -70, &nav.hdg_hold_mag, 10, 11},
        {111, 0, -52, -55, &nav.OBS_mag[0], 10, 11},
        {109, 0, -45, -54, &flt[0].dg_drift[0], 10, 9},  // drift knob subtracts
        {109, 0, 51, -54, &nav.hdg_hold_mag, 10, 11},
        {479, 0, -46, -54, &flt[0].dg_drift[0], 10, 9},
        {479, 0, 52, -54, &nav.hdg_hold_mag, 10, 10},  // no bug knob
        {119, 0, 58, -57, &nav.hdg_hold_mag, 10, 10},  // glass: no knobs
    };
    for (const auto& c : cases) {
        nav.HSIsel = c.sel;
        *c.field = c.from;
        mnw.mx = 200.0f + c.dx;
        mnw.my = 300.0f + c.dy;
        mnw.mouse_clicked = 1;
        run(c.code);
        // The side of a falling diagonal decides the turn. For 110's bug knob dx + dy is 1 at (58,
        // -57) and adds a degree, -9 at (52, -61) and takes one off, -4 at (56, -60) and does
        // neither. Past the top, 359.5 + 1 comes out as 0.5.
        EXPECT_FLOAT_EQ(*c.field, c.to) << c.code << " at (" << c.dx << ", " << c.dy << ")";
    }

    // the stand-alone bug knob
    for (const auto& k : {std::pair<float, float>{3.0f, 11.0f}, {-3.0f, 9.0f}}) {
        nav.hdg_hold_mag = 10.0f;
        mnw.mx = 200.0f + k.first;
        // The same offset is used for x and y, so the two clicks are at (3, 3) and (-3, -3). run()
        // isn't called here: the (200, 300) origin is the one the table's runs set.
        mnw.my = 300.0f + k.first;
        ins_type = 478;
        __real__Z22OLD_update_heading_bugv();
        EXPECT_FLOAT_EQ(nav.hdg_hold_mag, k.second);
    }
}

TEST_F(LegacyHeading, NonFiniteValuesStayOnTheInstrument)
{
    flt[0].psi_ind_mag[1] = NAN;
    nav.OBS_mag[0] = INFINITY;
    nav.hdef_dots[0] = NAN;
    nav.vdef_dots[0] = -INFINITY;
    nav.dme_dist_nm[0] = NAN;
    nav.has_dme[0] = 1;
    nav.hdg_hold_mag = NAN;
    // An ILS with a signal draws its pointers, so the infinite deviation reaches a drawn piece.
    nav.nav_type[0] = 4;
    nav.ntf[0] = 1;
    for (int code : {111, 167}) {
        run(code);
        // Without this, an element that drew nothing would pass the loop below.
        ASSERT_FALSE(panel_calls.calls.empty()) << code;
        for (const pc_call& c : panel_calls.calls)
            for (float a : c.args) EXPECT_TRUE(std::isfinite(a)) << code << " " << c.name;
    }
}
