// EFIS elements: the power and failure gate over all 29 codes, the
// self-lit colour, the digital read-outs, the timers of the flap and gear
// displays, the deviation pointers and the waypoint's arrival time.
#include <gtest/gtest.h>

#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"

namespace {

// The gate test walks this list and expects all 29 codes to draw, so a new element has to be added
// here and in that count.
const int efis_codes[29] = {166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180,
                            181, 182, 183, 184, 445, 451, 452, 484, 586, 587, 588, 590, 591, 596};

// Fixture for the EFIS elements. A test sets the flight, navigation and air data records, draws
// one element by its code, and reads the digits, text or layer frames back from the quads.
class Efis : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&atm), 0, sizeof atm);
        env.mag_var = 0.0f;
        con.metric_press = 0;
        mnw.totl_time = 1000.0f;
        gt_slot(181, 6);
    }
    void TearDown() override
    {
        // Cleared here too, so that a test which ends early cannot leave alerts in trial mode for
        // the next.
        alert_trial = 0;
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
    }
    // Draws one element at the test origin and keeps just its quads. Tests that need other
    // primitives or raw vertices call fb_capture() themselves.
    static std::vector<pt_quad> draw(int type)
    {
        ins_type = type;
        veh[0].ins_type[0] = type;
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        return pt_quads(fb_capture([] { update_EFIS_element(); }));
    }
    // Reads n digit cells starting at (x, y). In the result '_' is a cell drawn blank, while an
    // empty string means that no digits were drawn.
    static std::string digits(int type, float x, float y, int n, int rows)
    {
        return pt_readout(draw(type), GT_OX, GT_OY, x, y, n, rows);
    }
    // Data under which every element has something to show.
    static void everything_shows()
    {
        nav.nav_type[0] = 4;
        nav.nav_type[1] = 3;
        // Selector value 2 takes the first or second NAV radio, 0 the ADF and 1 neither, so
        // anything but 2 or 0 would leave these elements empty.
        nav.EFIS_1_sel = nav.EFIS_2_sel = 2;
        std::strcpy(nav.nav_id[0], "IKSB");
        // Flaps half out and, below, a gear leg halfway down keep the two displays that otherwise
        // time out on the screen.
        flt[0].flap_rat = 0.5f;
        veh[0].gear_deploy[67] = 0.5f;
        nav.radalt_bug_ft = 200.0f;
        flt[0].vvi_ind_fpm = -3000.0f;
        flt[0].v_ind_kts = 150.0f;
        // The limits are deliberately crossed. The descent of 3000 is below the low limit of -2000
        // and above the high limit of -4000, so both off-scale read-outs, 590 and 591, show at
        // once.
        veh[0].cus_rnd_hi_val[2] = -4000.0f;
        veh[0].cus_rnd_lo_val[2] = -2000.0f;
        nav.dme_dist_nm[4] = 20.0f;
        flt[0].AV_msc = 40.0f;
        flt[0].V_msc = 40.0f;
        flt[0].Mach = 0.2f;
        nav.baro_setting_HG = 29.92f;
        flt[0].psi_ind_mag[1] = 123.0f;
        for (int g = 0; g < 3; g++) cus_dat_7[167 + g] = 10.0f;
        // speed picking up at 20 kt/s for a while: the trend shows
        for (int i = 0; i < 40; i++) {
            // Forty steps of 0.05 s add 1 kt each, taking the speed from 150 to 190 kt in 2 s.
            mnw.totl_time += 0.05f;
            flt[0].v_ind_kts += 1.0f;
            glass_trend_step(flt[0].v_ind_kts, mnw.totl_time, 0.05f, 40.0f);
        }
    }
};

TEST_F(Efis, UnpoweredOrFailedElementsDrawNothingAtAll)
{
    everything_shows();
    veh[0].engn_type[0] = 2;
    struct Case {
        const char* what;
        int avionics, battery, gen;
        float n1;
        int fail7, fail44;
        bool lit;
    } cases[] = {
        {"powered by the battery", 1, 1, 0, 0, 0, 0, true},
        {"avionics switch off", 0, 1, 0, 0, 0, 0, false},
        {"one generator at N1 1.5: supply 0.1", 1, 0, 1, 1.5f, 0, 0, false},
        {"one generator at N1 3: supply 0.2", 1, 0, 1, 3.0f, 0, 0, true},
        {"EFIS failure", 1, 1, 0, 0, 6, 0, false},
        {"bus failure", 1, 1, 0, 0, 0, 6, false},
    };
    // Each row writes every switch, supply and failure input anew, so nothing carries over from
    // the row before. The two generator rows bracket the gate: a supply of 0.1 is too little and
    // 0.2 is enough.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stg.avionics = c.avionics;
        stg.battery = c.battery;
        stg.generator[0] = c.gen;
        flt[0].ENGN_N1_[0] = c.n1;
        flt[0].fail_stat[7] = (char)c.fail7;
        flt[0].fail_stat[44] = (char)c.fail44;
        int drawn = 0;
        for (int code : efis_codes) {
            // a steady climb of speed, for the trend bar
            mnw.totl_time += 0.05f;
            // The speed has to keep rising with the clock through all the codes, or the trend
            // would fade before its element is reached.
            flt[0].v_ind_kts += 1.0f;
            // Captures raw primitives and not quads, so that a stray line or polygon from a dark
            // element is caught as well.
            const auto prims = fb_capture([code] {
                ins_type = code;
                mnw.win_x = GT_OX;
                mnw.win_y = GT_OY;
                update_EFIS_element();
            });
            if (!c.lit) {
                EXPECT_TRUE(prims.empty()) << code;
            }
            if (!prims.empty()) drawn++;
            if (c.lit && prims.empty()) ADD_FAILURE() << "nothing from " << code;
        }
        // powered, every code draws (the horizons and the scale included)
        if (c.lit) {
            EXPECT_EQ(drawn, 29);
        }
    }
}

TEST_F(Efis, DrawsSelfLitAndLeavesThePanelLight)
{
    // The instrument brightness of 0.4 and the panel light of 0.9 are set apart so that the colour
    // read back tells which of the two was applied.
    ren.ins_brt = 0.4f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.9f;
    flt[0].vvi_ind_fpm = 500.0f;
    const auto q = draw(181);
    ASSERT_FALSE(q.empty());
    for (const pt_quad& p : q) EXPECT_NEAR(p.r, 0.4f, 1e-3f);
    // Sets a colour after the element has been drawn. Reading 0.9 shows that the element's own
    // brightness did not stay in force for whatever is drawn next.
    OGL_setcolorINDEX(42, 1.0f);
    float col[4];
    glGetFloatv(GL_CURRENT_COLOR, col);
    EXPECT_NEAR(col[0], 0.9f, 1e-3f) << "the panel's own light afterwards";
    // TearDown() does not reset the panel light, so it is put back here.
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
}

TEST_F(Efis, ACodeOfNoElementIsFatal)
{
    // In trial mode the alert leaves its text in alert_trial_verdict and the test carries on to
    // examine it.
    alert_trial = 1;
    alert_trial_verdict.clear();
    draw(185);
    alert_trial = 0;
    // Compares the start of the message only; what follows the fixed words is free to change.
    EXPECT_EQ(alert_trial_verdict.rfind("Bad efis type!", 0), 0u) << alert_trial_verdict;
}

TEST_F(Efis, VerticalSpeedReadouts)
{
    // 181 rounds to the nearest 10, with halves away from zero: -1234 gives 1230, -5 gives 10,
    // 2345 gives 2350, and -4 leaves five blanks. 590 draws below the low limit and 591 above the
    // high one, both rounded to the nearest 100, so -1051 gives 1100 and 1049 gives 1000.
    struct Case {
        int type;
        float vvi, lo, hi;
        const char* want;  // "" no digits
    } cases[] = {
        {181, -1234, 0, 0, "-_1230"},
        {181, -4, 0, 0, "_____"},
        {181, -5, 0, 0, "-___10"},
        {181, 0, 0, 0, "_____"},
        {181, 2345, 0, 0, "_2350"},
        {590, -1000, -1000, 1000, ""},  // the limit itself is on the scale
        {590, -1051, -1000, 1000, "-_1100"},
        {591, 1000, -1000, 1000, ""},
        {591, 1049, -1000, 1000, "_1000"},
        {590, -1, 0, 0, "_____"},  // both limits 0: every descent
        {590, 1, 0, 0, ""},
        {591, 1, 0, 0, "_____"},  // and every climb
        {591, -1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.vvi));
        flt[0].vvi_ind_fpm = c.vvi;
        veh[0].cus_rnd_lo_val[2] = c.lo;
        veh[0].cus_rnd_hi_val[2] = c.hi;
        const auto q = draw(c.type);
        // Read-outs with no digits to show still draw their single background quad, so an empty
        // result is not a dead element.
        EXPECT_EQ(gt_layer(q, 1, 0).size(), 1u) << "the background always";
        EXPECT_EQ(pt_readout(q, GT_OX, GT_OY, -10, 0, 5, 5), c.want);
    }
}

TEST_F(Efis, SpeedsMachBaroAndWind)
{
    flt[0].Mach = 0.85f;
    EXPECT_EQ(digits(180, -17, 1, 6, 5), "__.850");
    flt[0].Mach = 0.05f;
    // The zero right after the point is blanked too, so 0.05 reads ".", blank, "50".
    EXPECT_EQ(digits(180, -17, 1, 6, 5), "__._50");

    nav.baro_setting_HG = 29.92f;
    // The setting is shown in hundredths of an inch without a point.
    EXPECT_EQ(digits(586, -16, 0, 4, 4), "2992");
    con.metric_press = 1;
    const auto mb = draw(586);
    // 29.92 inHg is about 1013.2 mb, and the fraction is not shown.
    EXPECT_EQ(pt_readout(mb, GT_OX, GT_OY, -16, 0, 4, 4), "1013");
    EXPECT_EQ(gt_layer(mb, 1).at(0).frame, 1) << "the millibar face";

    // wind direction: 0 shows blanks, exactly 360 stays 360
    atm.wind_dir_true = 0.0f;
    EXPECT_EQ(digits(588, -24, 6, 3, 9), "___");
    atm.wind_dir_true = 350.0f;
    env.mag_var = 10.0f;
    // The variation is added to the true direction: 350 + 10 is 360, which must not turn into 0,
    // because 0 shows as blanks.
    EXPECT_EQ(digits(588, -24, 6, 3, 9), "360");
    env.mag_var = 0.0f;

    // ground speed from the horizontal velocity, in knots
    flt[0].vx = 30.3f / con.msctokts;
    // With the 30.3 kt in x, the 40.4 kt in z give 50.5 kt, which is expected as 50.
    flt[0].vz = 40.4f / con.msctokts;
    EXPECT_EQ(digits(179, -1, 0, 3, 3), "_50");
    // decision height only above 0
    nav.radalt_bug_ft = 0.0f;
    EXPECT_EQ(digits(182, -4, 0, 4, 4), "");
    nav.radalt_bug_ft = 250.0f;
    EXPECT_EQ(digits(182, -4, 0, 4, 4), "_250");
}

TEST_F(Efis, WindArrowTurnsWithAirspeed)
{
    // The angle is 180 plus wind less heading, with the turn scaled down at low airspeed. Wind 190
    // on heading 100 gives 270 at 5, half the turn (225) at 0.5, and a plain 180 at 0.
    struct Case {
        float wind, psi, av, want;
    } cases[] = {
        {100, 100, 50, 180},
        {190, 100, 5, 270},
        {190, 100, 0.5f, 225},
        {190, 100, 0, 180},
        {10, 100, 2, 90},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(glass_wind_arrow(c.wind, c.psi, c.av), c.want) << c.wind << " " << c.av;
    atm.wind_dir_true = 190.0f;
    flt[0].psi = 100.0f;
    flt[0].AV_msc = 0.5f;
    const auto arrow = gt_layer(draw(175), 2, 0);
    ASSERT_EQ(arrow.size(), 1u);
    // The quad's angle is kept within half a turn, so 225 appears as 225 - 360 = -135.
    EXPECT_NEAR(arrow[0].angle, -135.0f, 0.05f) << "225 clockwise";
}

TEST_F(Efis, AirspeedTapeInStatuteMiles)
{
    // the mph tape at 100 kt is the knots tape at 100 mph's worth of knots
    auto capture = [] {
        // Returns raw primitives, since the comparison needs each vertex with its texture
        // coordinates. The element code is set once below and stays the same for the three
        // captures.
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        return fb_capture([] { update_EFIS_element(); });
    };
    ins_type = 170;
    veh[0].asi_is_kts = 1;
    flt[0].v_ind_kts = 100.0f * con.nm_to_sm;
    const auto kts = capture();
    veh[0].asi_is_kts = 0;
    flt[0].v_ind_kts = 100.0f;
    const auto mph = capture();
    // The unit is still mph here, so this is the speed of the first capture read in the other
    // unit. It proves that the comparison above can fail at all.
    flt[0].v_ind_kts = 100.0f * con.nm_to_sm;
    const auto other = capture();
    ASSERT_EQ(kts.size(), mph.size());
    ASSERT_FALSE(kts.empty());
    // Counts vertices that moved by more than 0.5 or whose texture row shifted. The two captures
    // may differ in size, so the loops stop at the shorter one, and unequal sizes count as a
    // difference in their own right.
    int differ = 0;
    for (size_t i = 0; i < kts.size(); i++) {
        ASSERT_EQ(kts[i].v.size(), mph[i].v.size()) << i;
        for (size_t k = 0; k < kts[i].v.size(); k++) {
            EXPECT_NEAR(kts[i].v[k].y, mph[i].v[k].y, 0.02f) << i;
            EXPECT_NEAR(kts[i].v[k].t, mph[i].v[k].t, 1e-4f) << i;
            EXPECT_NEAR(kts[i].v[k].s, mph[i].v[k].s, 1e-4f) << i;
        }
    }
    // and the same knots in mph read differently
    for (size_t i = 0; i < std::min(kts.size(), other.size()); i++)
        if (kts[i].v.size() == other[i].v.size())
            for (size_t k = 0; k < kts[i].v.size(); k++)
                if (std::fabs(kts[i].v[k].y - other[i].v[k].y) > 0.5f || std::fabs(kts[i].v[k].t - other[i].v[k].t) > 1e-3f) differ++;
    EXPECT_TRUE(differ > 0 || kts.size() != other.size());
}

TEST_F(Efis, NavigationSourceReadouts)
{
    // The cell width and row height that gt_texts() needs to cut these elements' quads into
    // characters; other values would break the strings apart.
    const float cw = 96.0f / 53.0f, rh = 10.0f;
    std::strcpy(nav.nav_id[0], "SBD");
    std::strcpy(nav.nav_id[2], "PM");
    nav.nav_type[0] = 3;
    // Selector 2 on the first display reads radio 0, whose station is SBD.
    nav.EFIS_1_sel = 2;
    auto t = gt_texts(draw(176), cw, rh);
    ASSERT_NE(gt_find(t, "SBD"), nullptr);
    EXPECT_NE(gt_find(t, "---"), nullptr) << "no DME";
    EXPECT_EQ(gt_find(t, "SBD")->row, 0) << "VOR row";
    nav.has_dme[0] = 1;
    nav.dme_dist_nm[0] = 12.34f;
    t = gt_texts(draw(176), cw, rh);
    EXPECT_NE(gt_find(t, "012.3"), nullptr);
    // the ADF: frame 1, its identifier, never a distance
    nav.EFIS_1_sel = 0;
    // The ADF is given a DME and a distance on purpose; the dashes must stay all the same.
    nav.has_dme[2] = 1;
    nav.dme_dist_nm[2] = 5.0f;
    const auto q = draw(176);
    t = gt_texts(q, cw, rh);
    EXPECT_NE(gt_find(t, "PM"), nullptr);
    EXPECT_NE(gt_find(t, "---"), nullptr);
    EXPECT_EQ(gt_layer(q, 1).at(0).frame, 1);
    nav.EFIS_1_sel = 1;
    EXPECT_TRUE(draw(176).empty()) << "a selector on neither";
}

TEST_F(Efis, WaypointArrivalTime)
{
    // 23:30 plus 45 minutes wraps to 00:15, but a sum of exactly 86,400 s stays 24:00. Without
    // speed the flight time is held at 999 h: from 01:00 that is 1000 h, and 1000 less 41 days of
    // 24 h leaves 16:00.
    struct Case {
        float dist, kts, zulu;
        int hh, mm;
    } cases[] = {
        {45, 60, 23.5f * 3600, 0, 15},  // past midnight
        {30, 60, 23.5f * 3600, 24, 0},  // exactly 86,400 s
        {0, 0, 23.5f * 3600, 23, 30},   // nothing to go: now, not NaN
        {0, 300, 3600, 1, 0},
        {10, 0, 3600, 16, 0},   // no speed: 999 h
        {1, 1e-30f, 0, 15, 0},  // held at 999 h
    };
    for (const Case& c : cases) {
        // Starts from values that no time can have, so an output left unwritten fails the
        // comparison.
        int hh = -1, mm = -1;
        glass_eta(c.dist, c.kts, c.zulu, &hh, &mm);
        EXPECT_EQ(hh, c.hh) << c.dist << " nm at " << c.kts;
        EXPECT_EQ(mm, c.mm) << c.dist << " nm at " << c.kts;
    }
    // The same 45 nm at 60 kt from 23:30 as in the first table row, now read from the drawn
    // element. Index 4 is the GPS waypoint.
    nav.dme_dist_nm[4] = 45.0f;
    flt[0].V_msc = 60.0f / con.msctokts;
    mnw.zulu_time = 23.5f * 3600.0f;
    std::strcpy(nav.nav_id[4], "KLAX");
    const auto t = gt_texts(draw(178), 96.0f / 53.0f, 10.0f);
    for (const char* s : {"KLAX", "00:15", "045.0"}) EXPECT_NE(gt_find(t, s), nullptr) << s;
    // the identifier above the time above the distance, a row apart each
    const gt_text *id = gt_find(t, "KLAX"), *eta = gt_find(t, "00:15"), *dist = gt_find(t, "045.0");
    // A missing text has already been reported by the loop above; the guard only avoids following
    // a null pointer.
    if (id && eta && dist) {
        EXPECT_GE(id->y - eta->y, 8.0f);
        EXPECT_GE(eta->y - dist->y, 8.0f);
    }
}

TEST_F(Efis, FlapAndGearDisplaysHoldTenSeconds)
{
    mnw.totl_time = 5000.0f;
    flt[0].flap_rat = 0.5f;
    flt[0].flap_rqst = 0.5f;
    EXPECT_FALSE(draw(183).empty());
    mnw.totl_time = 5001.0f;
    // Exactly 1 % does not count as out, so the ten seconds still run from the draw at 5000 and
    // not from this one. The display remembers that time between draws, so the steps must stay in
    // this order.
    flt[0].flap_rat = flt[0].flap_rqst = 0.01f;
    EXPECT_FALSE(draw(183).empty());
    mnw.totl_time = 5009.9f;
    EXPECT_FALSE(draw(183).empty());
    mnw.totl_time = 5010.0f;
    EXPECT_TRUE(draw(183).empty()) << "gone 10 s after the last time beyond 1 %";
    flt[0].flap_rat = 0.02f;
    EXPECT_FALSE(draw(183).empty()) << "out again: at once";

    // gear: one leg moving shows frame 1, then the down frame for 10 s
    mnw.totl_time = 6000.0f;
    veh[0].gear_deploy[67] = 0.5f;
    // The other two legs are fully down; one leg in transit is enough for frame 1.
    veh[0].gear_deploy[68] = veh[0].gear_deploy[69] = 1.0f;
    EXPECT_EQ(gt_layer(draw(184), 1).at(0).frame, 1);
    veh[0].gear_deploy[67] = 1.0f;
    mnw.totl_time = 6009.0f;
    EXPECT_EQ(gt_layer(draw(184), 1).at(0).frame, 0);
    // The last draw with a leg moving was at 6000, so 10.5 s later the down frame has gone.
    mnw.totl_time = 6010.5f;
    EXPECT_TRUE(draw(184).empty());
}

TEST_F(Efis, DeviationPointers)
{
    gt_slot(173, 6, 1, 80.0f);
    nav.HSIsel = 2;
    // Three dots at 15 units each would be 45, past the edge at 40 of the 80 wide face. No station
    // type is set for the GPS at this point.
    nav.hdef_dots[4] = 3.0f;
    auto p = gt_layer(draw(173), 2);
    ASSERT_EQ(p.size(), 1u) << "the GPS needs no station";
    EXPECT_NEAR(p[0].cx - GT_OX, 40.0f, 0.01f) << "held at the edge";
    // Even with a glide slope type on the GPS entry, the vertical pointer has to stay away.
    nav.nav_type[4] = 4;
    EXPECT_TRUE(draw(174).empty()) << "no glide slope from the GPS";
    nav.HSIsel = 0;
    EXPECT_TRUE(draw(173).empty()) << "NAV 1 without a station";
    nav.nav_type[0] = 4;
    nav.vdef_dots[0] = 0.5f;
    p = gt_layer(draw(174), 2);
    ASSERT_EQ(p.size(), 1u);
    // The vertical scale is inverted: half a dot positive moves the pointer 7.5 down. One dot
    // negative would be 15 up and is held at 10.
    EXPECT_NEAR(p[0].cy - GT_OY, -7.5f, 0.01f);
    nav.vdef_dots[0] = -1.0f;
    EXPECT_NEAR(gt_layer(draw(174), 2).at(0).cy - GT_OY, 10.0f, 0.01f) << "held at the edge";
    nav.HSIsel = 7;  // a source past the selector: NAV 1
    // One dot left, -15, differs from the GPS value still held at 40, so the pointer can only have
    // come from NAV 1.
    nav.hdef_dots[0] = -1.0f;
    p = gt_layer(draw(173), 2);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].cx - GT_OX, -15.0f, 0.01f);
}

}  // namespace
