// A filed plan flown through the services: the clearance's altitudes and
// void time, the hand-offs and check-ins, center's reminders, and a plan
// whose destination is gone.
#include "records/rec_msc.h"
#include "tests/cockpit_io/atc/atc_fixture.h"

namespace {

// Steps a filed plan through handle_plan and checks the spoken words, atc.plan_phase and the
// plan's flags after each step. An argument of 1 is the pilot's check-in, and 0 is the regular
// call that watches time, position and speed. A hand-off raises waiting_new_frq, and the
// controller then stays silent until the check-in. The fixtures share the global plan, aircraft
// and clock, so tests move these first and call afterwards. Sentences with a frequency in the
// middle are matched by their beginning and their end, the latter with ends_with.
bool ends_with(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class AtcPlanTest : public AtcFlightTest {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the lines after it override its state: a plan
        // filed and activated but not yet cleared, with the aircraft at rest on the ground.
        AtcFlightTest::SetUp();
        fpl.onfile = fpl.activated = 1;
        atc.plan_phase = 0;
        flt[0].onground_all = flt[0].onground_any = 1;
        flt[0].y_agl_mtr = 0.0f;
        flt[0].V_msc = 0.0f;
    }
    // The menu's check-in line.
    static void check_in()
    {
        // Lowering the flag stands for the pilot having changed frequency. Emptying snd_calls
        // leaves only this call's words for spoken() to return.
        atc.waiting_new_frq = 0;
        snd_calls.clear();
        handle_plan(1);
    }
    static void tick(float seconds)
    {
        // The clock moves before the call, so the call already sees the elapsed time. With
        // snd_calls emptied, an empty spoken() proves that this one call was silent.
        mnw.totl_time += seconds;
        snd_calls.clear();
        handle_plan(0);
    }
};

TEST_F(AtcPlanTest, TheClearanceRoundsTheAltitudesToFiveHundredFeet)
{
    // The field lies 433 ft above sea level, stored in metres.
    vec_apt[0].h = 433.0f * con.fttomtrs;
    struct Case {
        int cruise, init, cruise_after;
    } cases[] = {{5000, 2500, 5000}, {2500, 2000, 2500}, {1200, 1000, 1000}, {4760, 2500, 5000}, {20000, 2500, 20000}};
    // The filed altitude is rewritten in place, 4760 becoming 5000 and 1200 becoming 1000, so each
    // row files it anew. The first altitude does not exceed it: 2500 ft filed gives 2000 at first,
    // while 5000 and 20000 both give 2500.
    for (const Case& c : cases) {
        fpl.cruise_alt = c.cruise;
        atc.plan_phase = 0;
        handle_plan(0);
        EXPECT_EQ(fpl.init_alt, c.init) << c.cruise;
        EXPECT_EQ(fpl.cruise_alt, c.cruise_after) << c.cruise;
        EXPECT_EQ(atc.plan_phase, 3) << c.cruise;
        EXPECT_NE(last_spoken().find("cleared as filed maintain at or below " + std::to_string(c.init) + " expect " +
                                     std::to_string(c.cruise_after) + " 10 minutes after departure. Departure will be on "),
                  std::string::npos)
            << last_spoken();
    }
    // Without IFR the clearance says "initially" and names no altitude to expect later. The 20000
    // ft of the last row is still filed, hence 2500.
    fpl.ifr = 0;
    atc.plan_phase = 0;
    handle_plan(0);
    EXPECT_EQ(last_spoken().rfind(us() + "you are cleared as filed maintain at or below 2500 initially", 0), 0u);
}

TEST_F(AtcPlanTest, AnUntoweredFieldGivesTheVoidTimeWhichPassesMidnight)
{
    // Airport 1 has no tower, so the clearance sends the pilot straight to center and the phase
    // jumps from 0 to 5.
    msc.loc_apt_wrl = 1;
    struct Case {
        float zulu;
        const char* times;
    } cases[] = {
        {14 * 3600 + 5 * 60 + 30, ", time now 14 5 Z, clearance void if not off by 14 15 Z."},
        {23 * 3600 + 55 * 60, ", time now 23 55 Z, clearance void if not off by 0 5 Z."},
    };
    // The void time is ten minutes after the current time, with seconds dropped and no leading
    // zeros: 14:05:30 gives "14 5" and "14 15". 23:55 plus ten minutes is 24:05, which has to be
    // spoken as "0 5".
    for (const Case& c : cases) {
        mnw.zulu_time = c.zulu;
        atc.plan_phase = 0;
        atc.waiting_new_frq = 0;
        handle_plan(0);
        const std::string s = last_spoken();
        EXPECT_NE(s.find(" 10 minutes after that. Contact center on "), std::string::npos) << s;
        EXPECT_TRUE(ends_with(s, c.times)) << s;
        EXPECT_EQ(atc.plan_phase, 5);
        EXPECT_EQ(atc.waiting_new_frq, 1);
    }
    // airborne: the short clearance
    flt[0].onground_all = 0;
    atc.plan_phase = 0;
    handle_plan(0);
    EXPECT_EQ(last_spoken().rfind(us() + "cleared as filed squawk ", 0), 0u);
    EXPECT_EQ(atc.plan_phase, 5);
}

TEST_F(AtcPlanTest, AFlightFromTheTowerToTheRampHandsOnAtEachCheckIn)
{
    // This wind comes back in the landing clearance near the end, as "Wind 0 4 0 at 8".
    set_wind(40.0f, 8.0f);
    handle_plan(0);
    ASSERT_EQ(atc.plan_phase, 3);
    tick(1.0f);  // still on the ground
    EXPECT_TRUE(spoken().empty());

    flt[0].onground_all = flt[0].onground_any = 0;
    // On the ground the tower stayed silent. The hand-off to departure needs the aircraft off the
    // ground, here 250 m up.
    flt[0].y_agl_mtr = 250.0f;
    tick(1.0f);
    EXPECT_EQ(last_spoken(), us() + "contact departure.");
    EXPECT_EQ(atc.plan_phase, 4);
    tick(100.0f);  // no hand-off before the check-in
    EXPECT_TRUE(spoken().empty());

    check_in();
    EXPECT_EQ(last_spoken(), us() + "radar contact. Climb to 5000 approved, proceed on course to Low Meadow.");
    // Departure keeps the aircraft for a while after the check-in: nothing at 14 s, and the
    // hand-off to center by 14 + 32 = 46 s.
    tick(14.0f);
    EXPECT_TRUE(spoken().empty());
    tick(32.0f);
    EXPECT_EQ(last_spoken().rfind(us() + "contact center ", 0), 0u);
    EXPECT_EQ(atc.plan_phase, 5);
    EXPECT_EQ(atc.waiting_new_frq, 1);
    tick(100.0f);  // waiting for the check-in: silent
    EXPECT_TRUE(spoken().empty());

    check_in();
    EXPECT_EQ(last_spoken().rfind(us() + "roger proceed on course to Low Meadow altimeter 2992. ", 0), 0u);

    // within 20 nm at sea level: approach; IFR with a localizer serving the
    // field starts vectors
    put_user_near(41.0, -100.0, 180.0f, 19.0f, 0.0f);
    tick(46.0f);
    EXPECT_EQ(last_spoken().rfind(us() + "contact Low Meadow approach on ", 0), 0u);
    EXPECT_EQ(atc.plan_phase, 6);
    tick(100.0f);
    EXPECT_TRUE(spoken().empty());
    vec_nav[1].lat = 41.02f;  // the localizer within 5 nm of Low Meadow
    // The localizer is moved before the check-in because that call chooses between vectors and an
    // approach of the pilot's choice. At latitude 41.02 it is 0.02 degrees, or 1.2 nm, from the
    // field.
    put_user_near(41.0, -100.0, 180.0f, 19.0f, 5000.0f);
    check_in();
    EXPECT_NE(last_spoken().find(" vectors LOW LOC, if you would like another approach"), std::string::npos)
        << last_spoken();
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_EQ(atc.plan_phase, 6);

    // Low Meadow has no tower: a towered destination hands on within 0.2 deg
    vec_apt[1].atc_twr = 1;
    // Vectors are ended by hand, so that the two positions below differ only in distance from the
    // field.
    atc.vectors_in_progress = 0;
    put_user_near(41.0, -100.0, 180.0f, 12.1f, 2000.0f);  // 0.202 deg
    tick(1.0f);
    EXPECT_TRUE(spoken().empty());
    put_user_near(41.0, -100.0, 180.0f, 11.9f, 2000.0f);  // 0.198 deg
    tick(1.0f);
    EXPECT_EQ(last_spoken().rfind(us() + "contact Low Meadow tower on ", 0), 0u);
    EXPECT_EQ(atc.plan_phase, 7);

    check_in();
    EXPECT_EQ(last_spoken().rfind(us() + "Wind 0 4 0 at 8, cleared to land runway ", 0), 0u) << last_spoken();
    EXPECT_TRUE(ends_with(last_spoken(), " Low Meadow.")) << last_spoken();
    EXPECT_EQ(atc.plan_phase, 8);

    // Being on the ground is not enough for the turn-off call: the speed must be below 10, so 10.0
    // is silent and 9.9 speaks.
    flt[0].onground_all = 1;
    flt[0].V_msc = 10.0f;
    tick(1.0f);
    EXPECT_TRUE(spoken().empty());
    flt[0].V_msc = 9.9f;
    tick(1.0f);
    // The digit between "point " and the final 0 is left open, so the sentence is checked in two
    // parts.
    EXPECT_EQ(last_spoken().rfind(us() + "make next turn-off contact ground 1 2 1 point ", 0), 0u);
    EXPECT_TRUE(ends_with(last_spoken(), "0 when clear.")) << last_spoken();
    EXPECT_EQ(atc.plan_phase, 9);
    check_in();
    EXPECT_EQ(last_spoken(), us() + "taxi to the ramp.");
    // Taxiing in closes the plan: both flags are down, while the phase stays at 9.
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(atc.plan_phase, 9);
}

TEST_F(AtcPlanTest, ApproachWithoutALocalizerOrUnderVisualRulesIsOfThePilotsChoice)
{
    for (int ifr : {1, 0}) {
        fpl.ifr = ifr;
        // The answer closes the plan, so it has to be filed again for the second pass. Vectors, by
        // contrast, kept the plan running in the full flight above.
        fpl.onfile = fpl.activated = 1;
        atc.plan_phase = 6;
        put_user_near(41.0, -100.0, 180.0f, 19.0f, 3000.0f);
        check_in();
        EXPECT_EQ(last_spoken(), us() + (ifr ? "cleared full approach of your choice."
                                             : "cleared visual approach of your choice."));
        EXPECT_EQ(fpl.onfile + fpl.activated, 0);
        EXPECT_EQ(atc.plan_phase, 6);
    }
}

// Center's look at the aircraft en route: phase 5 after the check-in.
class AtcCenterTest : public AtcPlanTest {
protected:
    void SetUp() override
    {
        AtcPlanTest::SetUp();
        flt[0].onground_all = flt[0].onground_any = 0;
        atc.plan_phase = 5;
        check_in();
        // Center looks at the aircraft at intervals after the check-in. Moving the clock 46 s
        // ahead makes the first look() due.
        mnw.totl_time += 46.0f;
    }
    // The next due look, checked in (a random call may have handed us
    // over); what it said.
    std::string look()
    {
        atc.waiting_new_frq = 0;
        snd_calls.clear();
        handle_plan(0);
        // The clock moves after the call, so the next look() is due as soon as it is made and
        // callers can set the aircraft's state in between.
        mnw.totl_time += 31.0f;
        return last_spoken();
    }
};

TEST_F(AtcCenterTest, TheApproachHandOffComesNearerTheLowerTheAircraft)
{
    struct Case {
        float alt_ft, nm;
        bool handed;
    } cases[] = {
        {30000.0f, 99.0f, true},
        {30000.0f, 101.0f, false},
        {15000.0f, 59.0f, true},
        {15000.0f, 61.0f, false},
        {0.0f, 19.5f, true},
        {0.0f, 20.5f, false},
        {36000.0f, 115.0f, true},
    };
    for (const Case& c : cases) {
        // A row that was handed over leaves phase 6 and the waiting flag behind, so both are set
        // back.
        atc.plan_phase = 5;
        atc.waiting_new_frq = 0;
        put_user_near(41.0, -100.0, 90.0f, c.nm, c.alt_ft);
        fpl.cruise_alt = (int)c.alt_ft;  // no altitude reminder
        const std::string s = look();
        EXPECT_EQ(atc.plan_phase == 6, c.handed) << c.alt_ft << " ft, " << c.nm << " nm: " << s;
    }
}

TEST_F(AtcCenterTest, TheAltitudeReminderUsesTheFiledAltitudeCorrectedForPressure)
{
    fpl.cruise_alt = 8000;
    con.sl_P_pas = 30.42f / con.pasto_hg;
    // Pressure 0.5 inch above 29.92, at 1000 ft per inch, adds 500 ft to the filed 8000. The
    // product may fall just short of 500 in float and truncate to 8499, so both values are
    // accepted and R is used from here on.
    const int R = (int)(8000.0f + (con.sl_P_pas * con.pasto_hg - 29.92f) * 1000.0f);
    ASSERT_TRUE(R == 8500 || R == 8499) << R;
    struct Case {
        float off_ft, vh;
        const char* says;  // nullptr: no reminder
    } cases[] = {
        {300.0f, -400.0f, nullptr},
        {300.0f, -399.0f, "descend"},
        {300.0f, 0.0f, "descend"},
        {-300.0f, 400.0f, nullptr},
        {-300.0f, 399.0f, "climb"},
        {150.0f, 0.0f, nullptr},
    };
    // 150 ft off is tolerated and 300 ft is not, unless the aircraft is already correcting at 400
    // ft per minute or more: -400 is silent and -399 is told to descend. The position is about a
    // degree of latitude from the destination, too far at this height for an approach hand-off.
    for (const Case& c : cases) {
        put_user_near(40.0, -100.0, 0.0f, 1.0f, (float)R + c.off_ft);
        flt[0].Vh_fpm = c.vh;
        const std::string s = look();
        const bool reminded = s.find("your flight plan calls for") != std::string::npos;
        EXPECT_EQ(reminded, c.says != nullptr) << c.off_ft << " " << c.vh << ": " << s;
        if (c.says) {
            EXPECT_EQ(s, us() + "your flight plan calls for " + std::to_string(R) +
                             " feet while enroute, Sir. I will need you to " + c.says +
                             " and maintain that altitude. You may amend your plan if you want a different altitude.");
        }
    }
    // Madam; and the speed reminder only on a look without an altitude one
    fpl.mr = 0;
    fpl.mrs = 1;
    put_user_near(40.0, -100.0, 0.0f, 1.0f, (float)R + 500.0f);
    flt[0].Vh_fpm = 0.0f;
    // 260 knots is too fast in both looks below, but 500 ft off altitude the first one mentions
    // only the altitude. Back at R, the same speed draws the reminder.
    flt[0].AV_sig_kts = 260.0f;
    fpl.cruise_alt = 8000;
    EXPECT_NE(look().find(" feet while enroute, Madam. I will need you to descend"), std::string::npos);
    put_user_near(40.0, -100.0, 0.0f, 1.0f, (float)R);
    EXPECT_EQ(look(), us() + "I will need you to stay below 2 5 0 knots while below ten thousand feet.");
}

TEST_F(AtcPlanTest, ADestinationOutsideTheListClosesThePlan)
{
    // The list holds two airports, so 2 is the first index past its end. In each case the plan is
    // closed without a word.
    for (int bad : {-1, 2, 1000}) {
        fpl.onfile = fpl.activated = 1;
        atc.plan_phase = 5;
        atc.plan_apt_wrl = bad;
        handle_plan(1);
        EXPECT_EQ(fpl.onfile + fpl.activated, 0) << bad;
        EXPECT_TRUE(spoken().empty()) << bad;
    }
}

}  // namespace
