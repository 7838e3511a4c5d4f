// The world step: section order, clocks, logbook, views, wire and launch
// latches; ice; fuel, hydraulics, vacuum and cabin; annunciators; limits and
// crashes; the frame-rate governor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/systems/fm_world_local.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "tests/flightmodel/fm_world_calls.h"
#include "tests/support/error_log.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace {

// A healthy single piston at half its redline, half-full tanks, every
// switch on, at sea level in clear air: no lamp lit, nothing judged.
class WorldStep : public ::testing::Test {
protected:
    // The state under test lives in globals, so each test starts by wiping it; whatever an earlier
    // test left behind would otherwise leak in. The values that follow then place the aircraft
    // inside the limits this suite probes, so that a test needs to change just the quantity it is
    // about.
    void SetUp() override
    {
        // The cast to void* tells the compiler that overwriting a struct type byte by byte is
        // intended here.
        std::memset(static_cast<void*>(flt), 0, sizeof flt);
        std::memset(static_cast<void*>(veh), 0, sizeof veh);
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        std::memset(static_cast<void*>(&msc), 0, sizeof msc);
        std::memset(static_cast<void*>(&rel), 0, sizeof rel);
        std::memset(landuse, 0, sizeof landuse);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        net.getting_annuns = 0;
        env.over_carr = env.over_frig = env.over_obs = 0;
        nav.mode_fdir = 0;
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        CON_init_tables();
        con.lcl_sig = 1.0f;
        // Standard pressure in pascals, from 29.92 inches of mercury. The cabin test relies on it:
        // at this setting pressure altitude equals true altitude.
        con.sl_P_pas = 29.92f / con.pasto_hg;
        con.lcl_T_cel_total = 15.0f;
        atm.level_rat_amb = 0.0f;
        atm.vis_sky = 20.0f * con.nmtomtrs;
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.vis_frmult = 1.0f;
        ren.view_type_act = 1520;
        // A quarter of a second per frame, so four frames make a second. The value is exact in
        // binary, which lets the clock tests add it up without rounding and compare against exact
        // limits.
        mnw.prd_FM = 0.25f;
        mnw.real_time = 12.5f;
        // Well past the first five seconds of flight, in which limits and crashes are not judged.
        mnw.miss_time = 100.0f;
        // More than a minute of running time, since a touchdown before that counts no landing in
        // the logbook.
        mnw.totl_time = 1000.0f;
        mnw.zulu_time = 12.0f * 3600.0f;
        mnw.sys_offset_hours = 0.0f;
        mnw.timer_running = 0;
        mnw.timr_time = 0.0f;
        mnw.hobs_time = 0.0f;
        mnw.puff1 = 0;
        mnw.menu_up = -1;
        mnw.prd_max = 0.08f;
        mnw.is_veritor = 0;
        // A fixed seed makes the random draws, such as the view choice and the torn flap, repeat
        // from run to run.
        hl_rand_set_state(1);
        fm_sounds.clear();

        veh_struct& v = veh[0];
        v.num_engines = 1;
        v.engn_type[0] = 0;
        // These three speeds bound the carburettor ice ranges: icing from 60 to 150, melting above
        // 150. The vacuum and engine lamp tests scale their speeds from the 280.
        v.RSC_idlespeed_ENGN = 60.0f;
        v.RSC_mingreen_ENGN = 150.0f;
        v.RSC_redline_ENGN = 280.0f;
        v.max_OILP = 100.0f;
        v.num_tanks = 2;
        v.m_fuel_tot = 1000.0f;
        // A tank's capacity is its share times the total, here 0.5 x 1000 = 500, so the 250 put in
        // each tank below is half full.
        v.tank_rat[0] = v.tank_rat[1] = 0.5f;
        // The limits test expects parts to break beyond 1.5 times these factors: 4 x 1.5 = 6.0 g
        // upward and 2 x 1.5 = 3.0 g downward.
        v.Gpos = 4.0f;
        v.Gneg = 2.0f;
        // Breakage is expected past 1.1 times this speed, so 220 kt is still tolerated and 221 kt
        // is not.
        v.Vne_kts = 200.0f;
        v.Vle_kts = 150.0f;
        v.Vfe_kts = 100.0f;

        flt_struct& f = flt[0];
        f.ENGN_tacrad[0] = 140.0f;
        f.ENGN_gen_amp[0] = 0.5f;
        f.ENGN_OILP[0] = 50.0f;
        f.m_fuel[0] = f.m_fuel[1] = 250.0f;
        f.onground_any = f.onground_all = 1;
        // Ten metres above the terrain height set on the next line. The crash check compares the
        // two, and a terrain higher than this counts as sunk into the ground.
        f.dob_y = 100.0;
        f.terrain_y_cg = 90.0f;
        f.g_nrml = 1.0f;
        f.V_msc = 30.0f;
        // Set, so that a waiting catapult, tow or winch launch does not start by itself.
        f.parkbrake = 1.0f;
        stg.fuel_pump[0] = 1;
        stg.generator[0] = 1;
        stg.warn_frame = 1;
        stg.master_caution_working = stg.master_warning_working = stg.master_accept__working = 1;

        vec_apt.clear();
        // Two airports, so that index 0 is KAAA and index 1 is KBBB. The logbook tests move
        // between them through msc.loc_apt_wrl, and any index from 2 on is an unknown airport.
        for (const char* id : {"KAAA", "KBBB"}) {
            vec_apt_struct a = zero_apt;
            std::strcpy(a.apt_id, id);
            vec_apt.push_back(a);
        }

        // The step remembers things from frame to frame, such as the crash speed and the count of
        // slow checks. They sit outside the structs wiped above and need their own reset.
        fmw_reset_state();
        fmw_record_start();
    }
    // Recording stops and the airport list empties, so later tests in the same program see
    // neither. The other globals keep their last values until the next SetUp wipes them.
    void TearDown() override
    {
        fmw_recording = false;
        vec_apt.clear();
    }

    // Runs n ordinary frames, n x 0.25 s at the default frame time. The once-a-second flag stays
    // as it is, normally 0, so ice and the governor do not move here.
    static void frames(int n)
    {
        for (int k = 0; k < n; k++) WORLD_math_in_flight();
    }
    // One frame with the once-a-second flag, and its end after drawing.
    static void second()
    {
        // The flag has to drop again after the step, or the frames that follow would each count as
        // a full second for the ice and the governor.
        mnw.puff1 = 1;
        WORLD_math_in_flight();
        mnw.puff1 = 0;
        // The governor merely marks its warning as due during the step. This call shows it, in the
        // place where the frame has been drawn.
        fmw_governor_warn_if_due();
    }
    // Picks the recorded calls that begin with the prefix, in the order they were made. Searching
    // backwards from position 0 can match just at the start of the string, which makes rfind a
    // plain "starts with" test.
    static std::vector<std::string> calls_starting(const char* prefix)
    {
        std::vector<std::string> out;
        for (const std::string& c : fmw_calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

// ===========================================================================
// Order, clocks, logbook, views, wire and latches
// ===========================================================================

TEST_F(WorldStep, HookFirstThenTheSectionsInTheirOrder)
{
    // With computer views on, the first frame also changes the view, which adds the "menu" entry
    // to the record.
    msc.ai_views = 1;
    ren.view_type_act = 1520;
    second();
    // The view number is drawn at random, so entry 13 is copied from the record itself and checked
    // separately below. The size test keeps a short record from being read past its end; the
    // comparison then fails on the length instead.
    const std::vector<std::string> want = {
        // clang-format off
        "hook 0 12.5", "mag_var", "ice",      "markers",      "receivers",       "gps",
        "bearings",    "dme",     "transponder", "fuel",      "hydraulics_vacuum", "cabin",
        // clang-format on
        "annunciators", fmw_calls.size() > 13 ? fmw_calls[13] : "", "limits", "governor", "crash"};
    EXPECT_EQ(fmw_calls, want);
    // the computer's view change comes on the first frame, between the two
    ASSERT_GT(fmw_calls.size(), 13u);
    // Cuts off the five characters of "menu " and reads the number. If something other than a view
    // change stood here, stoi would throw and the test would fail.
    const int view = std::stoi(fmw_calls[13].substr(5));
    EXPECT_TRUE(fmw_calls[13].rfind("menu ", 0) == 0 && view >= 1500 && view <= 1525) << fmw_calls[13];

    // without the one-second flag no ice; with a plug-in on the lamps no annunciators
    fmw_calls.clear();
    // With computer views off the "menu" entry must disappear, while second() has already cleared
    // the flag that brings the ice section.
    msc.ai_views = 0;
    net.getting_annuns = 1;
    // A marker value that the annunciator section would overwrite if it ran. It must survive the
    // frame, since the lamps then belong to the plug-in.
    stg.ann_code[4] = 77;
    WORLD_math_in_flight();
    // clang-format off
    const std::vector<std::string> without = {"hook 0 12.5", "mag_var",     "markers", "receivers",
                                              "gps",         "bearings",    "dme",     "transponder",
                                              "fuel",        "hydraulics_vacuum", "cabin", "limits",
                                              "governor",    "crash"};
    // clang-format on
    EXPECT_EQ(fmw_calls, without);
    EXPECT_EQ(stg.ann_code[4], 77);
}

TEST_F(WorldStep, ViewChangesComeEveryTenToThirtySecondsAndLeaveOutsideViewsForTheCockpit)
{
    msc.ai_views = 1;
    ren.view_type_act = 0;  // an outside view: the cockpit view follows
    WORLD_math_in_flight();
    // Two changes in one frame: the drawn view first, then 1500 to put the pilot back in the
    // cockpit.
    const std::vector<std::string> menus = calls_starting("menu ");
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[1], "menu 1500");
    fmw_calls.clear();
    // The wait between changes is drawn at random from 10 to 30 s, so the test can check just the
    // two ends: 39 x 0.25 = 9.75 s must bring nothing, and by 120 frames, or 30 s, at least one
    // change must have come.
    frames(39);  // 9.75 s: too early for the next
    EXPECT_TRUE(calls_starting("menu ").empty());
    frames(81);  // 30 s after the first
    EXPECT_FALSE(calls_starting("menu ").empty());
}

TEST_F(WorldStep, ClocksAdvanceAndWrap)
{
    struct Case {
        const char* what;
        float zulu, timer;
        int timer_running;
        double lon;
        float offset_h;
        float want_zulu, want_locl, want_timer;
    };
    const float noon = 43200.0f;
    // Each row gives the clocks before one frame of 0.25 s and after it. 86399.875 + 0.25 passes
    // 86400 and leaves 0.125. Zones are 15 degrees wide with halves rounded away from zero: -7.5 /
    // 15 = -0.5 becomes -1, and 7.4 / 15 stays 0. In the last row -1.5 becomes -2 and the offset
    // of 2 h is subtracted, so 3600.25 - 14400 = -10799.75, which wraps to 75600.25.
    const Case cases[] = {
        {"zulu wraps at a day", 86399.875f, 0.0f, 0, 0.0, 0.0f, 0.125f, 0.125f, 0.0f},
        {"timer wraps at an hour", noon, 3599.875f, 1, 0.0, 0.0f, noon + 0.25f, noon + 0.25f, 0.125f},
        {"timer stands when stopped", noon, 100.0f, 0, 0.0, 0.0f, noon + 0.25f, noon + 0.25f, 100.0f},
        {"-7.5 deg is zone -1", noon, 0.0f, 0, -7.5, 0.0f, noon + 0.25f, noon + 0.25f - 3600.0f, 0.0f},
        {"7.5 deg is zone +1", noon, 0.0f, 0, 7.5, 0.0f, noon + 0.25f, noon + 0.25f + 3600.0f, 0.0f},
        {"7.4 deg is zone 0", noon, 0.0f, 0, 7.4, 0.0f, noon + 0.25f, noon + 0.25f, 0.0f},
        {"offset and wrap below 0", 3600.0f, 0.0f, 0, -22.5, 2.0f, 3600.25f, 3600.25f - 4.0f * 3600.0f + 86400.0f,
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mnw.zulu_time = c.zulu;
        mnw.timr_time = c.timer;
        mnw.timer_running = c.timer_running;
        mnw.sys_offset_hours = c.offset_h;
        flt[0].dob_lon = c.lon;
        // These three clocks are not set by the cases and run on through the loop, so the test
        // compares their growth and not their value.
        const float miss = mnw.miss_time, totl = mnw.totl_time, hobs = mnw.hobs_time;
        WORLD_math_in_flight();
        EXPECT_FLOAT_EQ(mnw.zulu_time, c.want_zulu);
        EXPECT_FLOAT_EQ(mnw.locl_time, c.want_locl);
        EXPECT_FLOAT_EQ(mnw.timr_time, c.want_timer);
        EXPECT_FLOAT_EQ(mnw.miss_time, miss + 0.25f);
        EXPECT_FLOAT_EQ(mnw.totl_time, totl + 0.25f);
        EXPECT_FLOAT_EQ(mnw.hobs_time, hobs + 0.25f);
    }
}

TEST_F(WorldStep, NightAndInstrumentTimeAccrueOnlyOutsideTheirLimits)
{
    // One frame expressed in hours, the unit of the logbook: 0.25 / 3600 is about 0.00007 h.
    const float h = 0.25f / 3600.0f;
    struct Case {
        float locl_after_s;  // local time after the frame
        float vis_nm;
        float want_night, want_inst;
    };
    // The limits themselves do not count: 5:00 and 19:00 are still day, while 4:59 and 19:01 are
    // night. In the same way 3.0 nm of visibility is no instrument time and 2.9 nm is.
    const Case cases[] = {
        {5.0f * 3600.0f, 20.0f, 0.0f, 0.0f},
        {19.0f * 3600.0f, 20.0f, 0.0f, 0.0f},
        {4.0f * 3600.0f + 3540.0f, 20.0f, h, 0.0f},
        {19.0f * 3600.0f + 60.0f, 20.0f, h, 0.0f},
        {12.0f * 3600.0f, 2.9f, 0.0f, h},
        {12.0f * 3600.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locl_after_s);
        // An entry other than the first shows that the time goes to the entry in use.
        msc.log_index = 3;
        msc.log_nigt_time[3] = msc.log_inst_time[3] = msc.log_flit_time[3] = 0.0f;
        // The step advances the clock before the logbook reads it, so the start is set one frame
        // early. At longitude 0 with no offset, local time equals zulu time.
        mnw.zulu_time = c.locl_after_s - 0.25f;
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        WORLD_math_in_flight();
        EXPECT_FLOAT_EQ(msc.log_nigt_time[3], c.want_night);
        EXPECT_FLOAT_EQ(msc.log_inst_time[3], c.want_inst);
        // Total flight time grows by one frame in every case, whatever the light or the
        // visibility.
        EXPECT_FLOAT_EQ(msc.log_flit_time[3], h);
    }
}

TEST_F(WorldStep, LandingsCountOnceAMinuteAndAnAirportChangeMovesTripTimeToCrossCountry)
{
    const float h = 0.25f / 3600.0f;
    msc.log_index = 0;
    // Starting from zero puts the first touchdown at 41 frames, or 10.25 s, well inside the minute
    // in which no landing is counted.
    mnw.totl_time = 0.0f;
    msc.loc_apt_wrl = 0;
    flt[0].onground_any = 0;
    frames(40);  // 10 s airborne
    flt[0].onground_any = 1;
    WORLD_math_in_flight();  // a touchdown before a minute of running counts no landing
    EXPECT_EQ(msc.log_numb_land[0], 0);
    EXPECT_STREQ(msc.log_dest[0], "");

    flt[0].onground_any = 0;
    // By the next touchdown 282 frames have run, or 70.5 s, so this one counts.
    frames(240);  // a minute airborne
    flt[0].onground_any = 1;
    WORLD_math_in_flight();
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "KAAA");
    EXPECT_FLOAT_EQ(msc.log_xcnt_time[0], 0.0f);  // same airport

    // a bounce 30 s later near another airport: no landing, but cross-country time
    flt[0].onground_any = 0;
    // With the touchdown frame this makes 120 frames, or 30 s since the last landing: too soon for
    // another, but the airport has changed.
    frames(119);
    msc.loc_apt_wrl = 1;
    flt[0].onground_any = 1;
    WORLD_math_in_flight();
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "KAAA");
    // Trip time gathers the airborne frames alone: 40 + 240 + 119 = 399 frames, or 99.75 s. The
    // landing at the same airport did not clear it, so all of it moves to cross-country now.
    EXPECT_NEAR(msc.log_xcnt_time[0], (40 + 240 + 119) * h, 1e-6);

    // a real landing later at that airport names it; nothing more moves
    flt[0].onground_any = 0;
    // 75 s in the air, enough for a new landing. The airport index was already 1 at the last
    // touchdown, so these frames are not moved to cross-country.
    frames(300);
    flt[0].onground_any = 1;
    WORLD_math_in_flight();
    EXPECT_EQ(msc.log_numb_land[0], 2);
    EXPECT_STREQ(msc.log_dest[0], "KBBB");
    EXPECT_NEAR(msc.log_xcnt_time[0], (40 + 240 + 119) * h, 1e-6);
    // Total time counts the frames on the ground as well: 703 in all, or 175.75 s.
    EXPECT_NEAR(msc.log_flit_time[0], (40 + 1 + 240 + 1 + 119 + 1 + 300 + 1) * h, 1e-6);
}

// Three flight starts, each putting the aircraft down on a runway after a
// last flight that ended in the air (the start's first frames see it off the
// ground, then settled), and one real landing: one landing, at the airport
// it was made at, and no cross-country time carried from start to start.
TEST_F(WorldStep, FlightStartsAreNoLandingsAndOneLandingIsOne)
{
    msc.log_index = 0;
    // Past the first minute, so a start mistaken for a landing would show up as a count. At a
    // running time of zero the one-minute rule would hide the mistake.
    mnw.totl_time = 1000.0f;
    const int start_airports[3] = {0, 1, 0};
    for (int apt : start_airports) {
        flt[0].onground_any = 0;
        // A minute in the air leaves trip time and a touchdown pending. Both would be charged to
        // the new flight if the start did not drop them.
        frames(240);  // the last flight, airborne
        // This has to come before the airport changes and the aircraft settles, so that the
        // logbook takes the coming ground contact as a start and not as a landing.
        WORLD_logbook_flight_start();
        msc.loc_apt_wrl = apt;
        frames(2);  // the start's first frames: not yet on the gear
        flt[0].onground_any = 1;
        // 720 frames are three minutes, long enough for the one-minute spacing between landings to
        // run out while the aircraft merely stands on its gear.
        frames(720);  // three minutes taxiing
        EXPECT_EQ(msc.log_numb_land[0], 0) << "a start at airport " << apt;
        EXPECT_STREQ(msc.log_dest[0], "");
        EXPECT_FLOAT_EQ(msc.log_xcnt_time[0], 0.0f);
    }
    flt[0].onground_any = 0;
    frames(1200);  // five minutes flown
    msc.loc_apt_wrl = 1;
    flt[0].onground_any = 1;
    // Four frames on the ground and still one landing: the change from air to ground is what
    // counts, not the contact.
    frames(4);
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "KBBB");
}

TEST_F(WorldStep, AnUnknownAirportOrLogEntryWritesNothingAstray)
{
    mnw.totl_time = 500.0f;
    msc.log_index = 0;
    msc.loc_apt_wrl = 7;  // beyond the airport list
    // A name left over from before. The landing at an unknown airport must replace it with an
    // empty one, not leave it looking like the destination.
    std::strcpy(msc.log_dest[0], "XXXX");
    flt[0].onground_any = 0;
    frames(41);  // a flight of more than a hop
    flt[0].onground_any = 1;
    WORLD_math_in_flight();
    EXPECT_EQ(msc.log_numb_land[0], 1);
    EXPECT_STREQ(msc.log_dest[0], "");

    // One before the first entry and one past the last, the two nearest indexes that fall outside
    // the log arrays.
    for (int bad : {-1, LOG_ENTRIES}) {
        SCOPED_TRACE(bad);
        msc.log_index = bad;
        // Moves running time on by more than the minute between landings, so the index is what
        // keeps this landing out of the log and not the spacing rule.
        mnw.totl_time += 100.0f;
        flt[0].onground_any = 0;
        frames(41);
        flt[0].onground_any = 1;
        WORLD_math_in_flight();  // the sanitizers catch a write out of the arrays
        // Entry 0 keeps its single landing from above, so a bad index is not quietly redirected to
        // the first entry.
        EXPECT_EQ(msc.log_numb_land[0], 1);
    }
}

TEST_F(WorldStep, WireLetsGoWhenSlowOrTurnedAndLaunchesWaitForTheParkingBrake)
{
    struct WireCase {
        float V, psi, h_path;
        int want_wired;
    };
    // The wire holds up to a 60 degree difference between heading and path, taken the short way
    // round. Heading 10 against path 350 differs by 20 and holds; 350 against 60 differs by 70 and
    // lets go; 100 against 40 is exactly 60 and still holds. 1.9 m/s is too slow in any direction.
    const WireCase wires[] = {{1.9f, 0.0f, 0.0f, 0}, {5.0f, 0.0f, 0.0f, 1}, {5.0f, 0.0f, 61.0f, 0}, {5.0f, 10.0f, 350.0f, 1}, {5.0f, 350.0f, 60.0f, 0}, {5.0f, 100.0f, 40.0f, 1}};
    for (const WireCase& c : wires) {
        // Packs the three inputs into one number so that a failure message identifies its case.
        SCOPED_TRACE(c.V + c.psi * 1000 + c.h_path * 1e6);
        // The step clears the latch when the wire lets go, so it has to be hooked up again for
        // each case.
        stg.wired = 1;
        flt[0].V_msc = c.V;
        flt[0].psi = c.psi;
        flt[0].h_path = c.h_path;
        WORLD_math_in_flight();
        EXPECT_EQ(stg.wired, c.want_wired);
    }

    // The release point is strict: 0.01 still holds the launch, and a value just below lets all
    // three go.
    for (float brake : {1.0f, 0.01f, 0.0099f}) {
        SCOPED_TRACE(brake);
        stg.cat_waiting = stg.tow_waiting = stg.win_waiting = 1;
        stg.cat_inprog = stg.tow_inprog = stg.win_inprog = 0;
        // A time no launch can have, so an untouched start time can be told from a written one.
        stg.cat_start_time = -1.0f;
        flt[0].parkbrake = brake;
        WORLD_math_in_flight();
        const int go = brake < 0.01f;
        EXPECT_EQ(stg.cat_inprog, go);
        EXPECT_EQ(stg.tow_inprog, go);
        EXPECT_EQ(stg.win_inprog, go);
        EXPECT_EQ(stg.cat_waiting, 1 - go);
        // The start time equals the running time after the frame, so the clocks must advance
        // before the launches are looked at.
        EXPECT_EQ(stg.cat_start_time, go ? mnw.totl_time : -1.0f);
    }
}

// ===========================================================================
// Ice
// ===========================================================================

TEST_F(WorldStep, AirframeIceGrowsInColdCloudAndMeltsWithHeatOrWarmth)
{
    struct Case {
        const char* what;
        float T, cloud, start;
        int heat_all, boot_only, failed;
        float want_frame, want_pitot;
    };
    // At 0 C in full cloud a second adds 0.004 and melts 0.0001, which leaves 0.0039; heat takes
    // another 0.01, which makes -0.0061. Growth fades to nothing at -15 C. A quarter cloud counts
    // as 0.5, its square root, and -7.5 C as another 0.5, which gives 0.001 - 0.0001 = 0.0009. Ice
    // stops at 0 but has no upper stop at 1, as 1.0039 shows.
    const Case cases[] = {
        {"0 C in full cloud", 0.0f, 1.0f, 0.0f, 0, 0, 0, 0.0039f, 0.0039f},
        {"0 C with heat", 0.0f, 1.0f, 1.0f, 1, 0, 0, 1.0f - 0.0061f, 1.0f - 0.0061f},
        {"boots clear only the surfaces", 0.0f, 1.0f, 1.0f, 0, 1, 0, 1.0f - 0.0061f, 1.0039f},
        {"failed anti-ice ignores every switch", 0.0f, 1.0f, 0.0f, 1, 1, 1, 0.0039f, 0.0039f},
        {"-15 C melts only", -15.0f, 1.0f, 1.0f, 0, 0, 0, 0.9999f, 0.9999f},
        {"-16 C gathers nothing", -16.0f, 1.0f, 1.0f, 0, 0, 0, 0.9999f, 0.9999f},
        {"quarter cloud at -7.5 C", -7.5f, 0.25f, 0.0f, 0, 0, 0, 0.5f * 0.004f * 0.5f - 0.0001f,
         0.5f * 0.004f * 0.5f - 0.0001f},
        {"+10 C melts faster", 10.0f, 1.0f, 1.0f, 0, 0, 0, 0.999f, 0.999f},
        {"never below nothing", 10.0f, 1.0f, 0.0005f, 0, 0, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flt_struct& f = flt[0];
        f.pitot_ice = f.frame_ice = f.prop_ice = f.window_ice = f.inlet_ice = c.start;
        con.lcl_T_cel_total = c.T;
        atm.level_rat_amb = c.cloud;
        stg.ice_all = c.heat_all;
        stg.ice_surf_boot = c.boot_only;
        // The value 6 is what these tests use for a failed system, in this slot and in the others.
        // With slot 42 failed, both ice switches must lose their effect.
        f.fail_stat[42] = c.failed ? 6 : 0;
        WORLD_math_in_flight();  // not a once-a-second frame: nothing
        EXPECT_EQ(f.frame_ice, c.start);
        second();
        EXPECT_NEAR(f.frame_ice, c.want_frame, 1e-6);
        // Pitot, propeller, window and inlet share one expected value, because the surface boots
        // clear the frame alone while the common switch clears all five.
        EXPECT_NEAR(f.pitot_ice, c.want_pitot, 1e-6);
        EXPECT_NEAR(f.prop_ice, c.want_pitot, 1e-6);
        EXPECT_NEAR(f.window_ice, c.want_pitot, 1e-6);
        EXPECT_NEAR(f.inlet_ice, c.want_pitot, 1e-6);
    }
}

TEST_F(WorldStep, CarburettorIceAtLowPowerInDampAirAndHeatThatClearsIt)
{
    struct Case {
        const char* what;
        float heat, tac, T;
        int onground, type;
        float start, want;
    };
    // A second adds 0.005 from idle speed to the bottom of the green arc, both ends included, and
    // stops at 1: 0.998 + 0.005 gives 1.0. Above that range 0.01 melts, and heat above 0.5 takes
    // 0.2 whatever the speed in range. All of this needs a piston engine in the air between -5 and
    // 20 C; otherwise the ice stays as it was.
    const Case cases[] = {
        {"idle, heat 0.4, 10 C, airborne", 0.4f, 60.0f, 10.0f, 0, 0, 0.0f, 0.005f},
        {"top of the low range", 0.0f, 150.0f, 10.0f, 0, 0, 0.0f, 0.005f},
        {"stops at 1", 0.0f, 100.0f, 10.0f, 0, 0, 0.998f, 1.0f},
        {"green arc melts", 0.0f, 200.0f, 10.0f, 0, 0, 0.5f, 0.49f},
        {"heat above 0.5 clears fast", 0.6f, 100.0f, 10.0f, 0, 0, 0.5f, 0.3f},
        {"heat exactly 0.5 does neither", 0.5f, 100.0f, 10.0f, 0, 0, 0.5f, 0.5f},
        {"below idle nothing", 0.0f, 59.0f, 10.0f, 0, 0, 0.5f, 0.5f},
        {"on the ground nothing", 0.6f, 100.0f, 10.0f, 1, 0, 0.5f, 0.5f},
        {"-5 C still ices", 0.0f, 100.0f, -5.0f, 0, 0, 0.0f, 0.005f},
        {"colder than -5 C nothing", 0.6f, 100.0f, -5.1f, 0, 0, 0.5f, 0.5f},
        {"warmer than 20 C nothing", 0.6f, 100.0f, 20.1f, 0, 0, 0.5f, 0.5f},
        {"a turboprop never", 0.0f, 100.0f, 10.0f, 0, 2, 0.0f, 0.0f},
        {"a jet never", 0.0f, 100.0f, 10.0f, 0, 4, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flt_struct& f = flt[0];
        con.lcl_T_cel_total = c.T;
        f.onground_all = c.onground;
        veh[0].engn_type[0] = c.type;
        f.CONT_heat[0] = c.heat;
        f.ENGN_tacrad[0] = c.tac;
        f.ENGN_carb_ice[0] = c.start;
        // Ice left on an engine the aircraft does not have. The loop over the engines must stop at
        // num_engines and leave it alone.
        f.ENGN_carb_ice[1] = 0.7f;  // beyond num_engines: untouched
        second();
        EXPECT_NEAR(f.ENGN_carb_ice[0], c.want, 1e-6);
        EXPECT_EQ(f.ENGN_carb_ice[1], 0.7f);
    }
}

// ===========================================================================
// Fuel, hydraulics, vacuum, cabin
// ===========================================================================

TEST_F(WorldStep, DumpingEmptiesEachTankByItsShareAndNeedsTanks)
{
    veh_struct& v = veh[0];
    v.num_tanks = 3;
    v.m_fuel_tot = 900.0f;
    // Three equal tanks of 300. One second of dumping takes 3 from the aircraft, 1 from each tank
    // by its share, so 600 in all becomes 597.
    v.tank_rat[0] = v.tank_rat[1] = v.tank_rat[2] = 1.0f / 3.0f;
    flt[0].m_fuel[0] = flt[0].m_fuel[1] = flt[0].m_fuel[2] = 200.0f;
    stg.dumping_fuel = 1;
    frames(4);  // one second
    for (int t = 0; t < 3; t++) EXPECT_NEAR(flt[0].m_fuel[t], 199.0f, 1e-3) << t;
    EXPECT_NEAR(flt[0].m_fuel_total, 597.0f, 1e-2);
    // Less than the second of dumping would take. The tank must stop at exactly zero and not go
    // negative.
    flt[0].m_fuel[2] = 0.1f;
    frames(4);
    EXPECT_EQ(flt[0].m_fuel[2], 0.0f);

    v.num_tanks = 0;  // no tanks: nothing to dump, no total
    flt[0].m_fuel[0] = 100.0f;
    frames(4);
    EXPECT_EQ(flt[0].m_fuel[0], 100.0f);
    EXPECT_EQ(flt[0].m_fuel_total, 0.0f);
}

TEST_F(WorldStep, TransferNeedsSupplyARoomyTargetAndADonor)
{
    struct Case {
        const char* what;
        float volt;
        int xfr, tanks;
        float fuel[3];
        float want[3];
    };
    // What one frame moves: a thousandth of the total capacity per second, 900 x 0.001 x 0.25 =
    // 0.225.
    const float flow = 900.0f * 0.001f * 0.25f;
    // The switch counts tanks from 1, and 0 means off. With tank 1 as the target, tanks 2 and 3
    // each give half, 0.1125. An empty donor is left out and the other carries the whole flow. A
    // tank is full at 900 / 3 = 300, and a target number above num_tanks moves nothing.
    const Case cases[] = {
        {"two donors share the flow", 1.0f, 1, 3, {100, 200, 50}, {100 + flow, 200 - flow / 2, 50 - flow / 2}},
        {"an empty tank gives nothing", 1.0f, 2, 3, {100, 200, 0}, {100 - flow, 200 + flow, 0}},
        {"no supply", 0.1f, 1, 3, {100, 200, 50}, {100, 200, 50}},
        {"a full target", 1.0f, 1, 3, {300, 200, 50}, {300, 200, 50}},
        {"no donor", 1.0f, 1, 3, {100, 0, 0}, {100, 0, 0}},
        {"a target beyond the tanks", 1.0f, 3, 2, {100, 200, 50}, {100, 200, 50}},
        {"switched off", 1.0f, 0, 3, {100, 200, 50}, {100, 200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        veh[0].num_tanks = c.tanks;
        veh[0].m_fuel_tot = 900.0f;
        veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f / 3.0f;
        fmw_volt = c.volt;
        stg.fuel_tank_xfr = c.xfr;
        for (int t = 0; t < 3; t++) flt[0].m_fuel[t] = c.fuel[t];
        WORLD_math_in_flight();
        // All three tanks are compared even when the aircraft has two, so fuel written to a tank
        // outside the count would show.
        for (int t = 0; t < 3; t++) EXPECT_NEAR(flt[0].m_fuel[t], c.want[t], 1e-4) << t;
    }
}

TEST_F(WorldStep, HydraulicsFollowTheEnginesTheRamAirTurbineAndBleedAwayAfterAFailure)
{
    veh_struct& v = veh[0];
    v.engn_type[0] = 4;  // a jet
    v.ff_hydraulic = 1;
    flt_struct& f = flt[0];
    struct Case {
        float N1, airspeed;
        double y;
        float want;
        int want_rat;
    };
    // The order of the cases matters. The turbine comes out when the engine is too slow, at 10
    // percent N1 but not at 30, and adds pressure with airspeed: 0.3 alone, 0.6 at 120 kt, 0.9 at
    // 300 kt. The last case is above 20000 m, where the turbine state is not touched, so the 1 it
    // expects is the one the case before left.
    const Case cases[] = {
        {30.0f, 0.0f, 100.0, 0.9f, 0}, {10.0f, 0.0f, 100.0, 0.3f, 1}, {10.0f, 120.0f, 100.0, 0.6f, 1}, {10.0f, 300.0f, 100.0, 0.9f, 1}, {10.0f, 0.0f, 20001.0, 0.75f, 1},  // high up: the default, the turbine as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.N1 + c.airspeed);
        f.ENGN_N1_[0] = c.N1;
        f.AV_sig_kts = c.airspeed;
        f.dob_y = c.y;
        WORLD_math_in_flight();
        EXPECT_NEAR(rel.hyd_rat, c.want, 1e-6);
        EXPECT_EQ(rel.RAT_on, c.want_rat);
    }

    f.dob_y = 100.0;
    // The airspeed is still zero from the last case, so the turbine adds nothing and the
    // bleed-down starts from the engine's 0.6 alone.
    f.ENGN_N1_[0] = 20.0f;  // 0.6
    f.fail_stat[45] = 6;
    // After the failure the pressure runs out evenly over three minutes: half of 0.6 is left at 90
    // s and nothing at 180 s.
    frames(360);  // 90 s
    EXPECT_NEAR(rel.hyd_rat, 0.3f, 0.01f);
    frames(360);
    EXPECT_EQ(rel.hyd_rat, 0.0f);

    // An aircraft without a hydraulic system reads the default 0.75, even though the failure in
    // slot 45 is still set.
    v.ff_hydraulic = 0;
    WORLD_math_in_flight();
    EXPECT_EQ(rel.hyd_rat, 0.75f);
}

TEST_F(WorldStep, VacuumFromPropellerEnginesAndNoneWhenFailed)
{
    struct Case {
        const char* what;
        int type;
        float rpm_rat, sigma;
        int failed;
        float want;
    };
    // The piston values fit the square root of 2 x speed ratio x density ratio. An eighth of
    // redline gives 2 x 0.125 = 0.25 and a root of 0.5; half redline in quarter density gives the
    // same. A jet reads full vacuum whatever its tachometer says, and a failure takes it to zero
    // for either kind.
    const Case cases[] = {
        {"piston at half redline", 0, 0.5f, 1.0f, 0, 1.0f},
        {"piston at an eighth", 0, 0.125f, 1.0f, 0, 0.5f},
        {"thin air", 0, 0.5f, 0.25f, 0, 0.5f},
        {"stopped", 0, 0.0f, 1.0f, 0, 0.0f},
        {"jet", 4, 0.0f, 1.0f, 0, 1.0f},
        {"jet, vacuum failed", 4, 0.0f, 1.0f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        veh[0].engn_type[0] = c.type;
        flt[0].ENGN_tacrad[0] = c.rpm_rat * veh[0].RSC_redline_ENGN;
        con.lcl_sig = c.sigma;
        flt[0].fail_stat[0] = c.failed ? 6 : 0;
        WORLD_math_in_flight();
        EXPECT_NEAR(flt[0].vacuum, c.want, 1e-6);
    }
}

TEST_F(WorldStep, CabinFollowsPressureAltitudeOrApproachesItsTarget)
{
    flt_struct& f = flt[0];
    f.dob_ele = 1000.0;
    f.Vh_fpm = 700.0f;
    // SetUp left max_press_diff at zero, which is what makes this aircraft unpressurised: the
    // cabin takes the outside altitude and climb rate directly.
    WORLD_math_in_flight();  // unpressurised
    EXPECT_NEAR(stg.cabin_alt_act_ft, 1000.0f * con.mtrstoft, 0.01f);
    EXPECT_EQ(stg.cabin_vvi_act_fpm, 700.0f);
    // One inch of mercury below standard puts the pressure altitude 1000 ft above the true
    // altitude.
    con.sl_P_pas = 28.92f / con.pasto_hg;
    WORLD_math_in_flight();
    EXPECT_NEAR(stg.cabin_alt_act_ft, 1000.0f * con.mtrstoft + 1000.0f, 0.05f);

    // A pressure difference above zero makes the aircraft pressurised, so from here the cabin
    // follows the set altitude and rate.
    veh[0].max_press_diff = 8.0f;
    con.sl_P_pas = 29.92f / con.pasto_hg;
    f.dob_ele = 30000.0 / con.mtrstoft;
    stg.bleed_air_on = 1;
    stg.cabin_alt_set_ft = 8000.0f;
    stg.cabin_vvi_set_fpm = 500.0f;
    stg.max_allowable_alt_ft = 40000.0f;
    struct Case {
        float act, want_vvi;
    };
    // The rate is six times the distance to the target, held to the set 500 fpm. At 7990 ft the 10
    // ft still to go ask for 60 fpm; at sea level the 8000 ft would ask for 48000 and get 500. The
    // cabin then moves by rate / 60 x 0.25, about 2.08 ft in a frame at 500 fpm.
    for (const Case& c : {Case{0.0f, 500.0f}, Case{10000.0f, -500.0f}, Case{7990.0f, 60.0f}, Case{8010.0f, -60.0f}}) {
        SCOPED_TRACE(c.act);
        stg.cabin_alt_act_ft = c.act;
        WORLD_math_in_flight();
        EXPECT_NEAR(stg.cabin_vvi_act_fpm, c.want_vvi, 0.01f);
        EXPECT_NEAR(stg.cabin_alt_act_ft, c.act + c.want_vvi / 60.0f * 0.25f, 0.01f);
    }
    // above the highest allowed altitude the cabin climbs with it, unlimited
    f.dob_ele = 45000.0 / con.mtrstoft;
    // The aircraft is 5000 ft above the allowed 40000, so the target rises from 8000 to 13000 ft.
    // Six times that 5000 ft is 30000 fpm, and the 500 fpm limit must not hold it back.
    stg.cabin_alt_act_ft = 8000.0f;
    WORLD_math_in_flight();
    EXPECT_NEAR(stg.cabin_vvi_act_fpm, 5000.0f * 6.0f, 1.0f);
    // without bleed air the cabin goes to the pressure altitude (descending at the set rate)
    stg.bleed_air_on = 0;
    f.dob_ele = 2000.0 / con.mtrstoft;
    stg.cabin_alt_act_ft = 8000.0f;
    WORLD_math_in_flight();
    // The cabin is 6000 ft above the outside altitude, far enough for the full set rate, this time
    // downward.
    EXPECT_NEAR(stg.cabin_vvi_act_fpm, -500.0f, 0.01f);
}

TEST_F(WorldStep, BadAircraftValuesNeitherDivideByZeroNorReachPastTheArrays)
{
    struct Case {
        const char* what;
        int engines, tanks, collective, collective_en, xfr;
        float redline, fuel_tot, vne;
    };
    // Counts beyond the arrays and below zero, an engine number for the collective on either side
    // of the array, and zeros where the step divides by redline speed, fuel capacity or limit
    // speed.
    const Case cases[] = {
        {"too many engines and tanks", 40, 9, 0, 0, 3, 0.0f, 0.0f, 0.0f},
        {"negative counts", -5, -2, 0, 0, 1, 280.0f, 1000.0f, 200.0f},
        {"collective of an engine beyond the array", 2, 3, 1, 50, 2, 0.0f, 1000.0f, 0.0f},
        {"collective of a negative engine", 2, 3, 1, -4, 2, 300.0f, -10.0f, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        veh_struct& v = veh[0];
        v.num_engines = c.engines;
        v.num_tanks = c.tanks;
        v.has_collective = c.collective;
        v.collective_en = c.collective_en;
        v.RSC_redline_ENGN = v.RSC_redline_PROP = c.redline;
        v.m_fuel_tot = c.fuel_tot;
        v.Vne_kts = c.vne;
        v.ff_hydraulic = 1;
        stg.fuel_tank_xfr = c.xfr;
        stg.dumping_fuel = 1;
        // Freezing and airborne, the conditions under which the carburettor ice runs through the
        // engines, so that its loop meets the bad counts too.
        con.lcl_T_cel_total = 0.0f;
        flt[0].onground_all = 0;
        for (int e = 0; e < FLT_ENGINES; e++) flt[0].POINT_tac_rad[e] = flt[0].ENGN_tacrad[e] = 100.0f;
        // One frame with the once-a-second work and three without, so every section meets the bad
        // values.
        second();
        frames(3);
        // A division by zero would leave an infinity or a NaN, and neither passes isfinite.
        EXPECT_TRUE(std::isfinite(rel.hyd_rat));
        EXPECT_TRUE(std::isfinite(flt[0].vacuum));
        EXPECT_TRUE(std::isfinite(flt[0].m_fuel_total));
        for (int t = 0; t < 3; t++) EXPECT_TRUE(std::isfinite(flt[0].m_fuel[t])) << t;
        for (int e = 0; e < FLT_ENGINES; e++) EXPECT_TRUE(std::isfinite(flt[0].ENGN_carb_ice[e])) << e;
        // The codes carry one bit per engine, so a shift by a wild engine number could show up as
        // a negative value.
        for (int i = 0; i < STG_ANNUNCIATORS; i++) EXPECT_GE(stg.ann_code[i], 0) << i;
    }
}

// ===========================================================================
// Annunciators
// ===========================================================================

TEST_F(WorldStep, AHealthyAircraftLightsNothing)
{
    // Two frames, because a master lamp comes on one frame after the lamp that causes it.
    frames(2);
    for (int i = 0; i < STG_ANNUNCIATORS; i++) EXPECT_EQ(stg.ann_code[i], 0) << i;
}

TEST_F(WorldStep, LampTestReadsAllAndHoldsTheMastersTwoFramesBeyond)
{
    // The clock reaches the end exactly on the fourth frame. That frame no longer belongs to the
    // test, which leaves three with the lamps lit.
    stg.annunciator_test_timeout = mnw.totl_time + 1.0f;  // four frames
    frames(3);
    // 511 has the lowest nine bits set, so a lamp shows under test whichever of its bits the panel
    // looks at.
    for (int i = 0; i < STG_ANNUNCIATORS; i++) EXPECT_EQ(stg.ann_code[i], 511) << i;
    WORLD_math_in_flight();  // the test has ended: the masters still show
    EXPECT_EQ(stg.ann_code[0], 1);
    EXPECT_EQ(stg.ann_code[1], 1);
    EXPECT_EQ(stg.ann_code[2], 1);
    EXPECT_EQ(stg.ann_code[5], 0);
    WORLD_math_in_flight();  // two frames after the last test frame
    EXPECT_EQ(stg.ann_code[0], 0);
    EXPECT_EQ(stg.ann_code[1], 0);
    EXPECT_EQ(stg.ann_code[2], 0);
}

TEST_F(WorldStep, EngineLampsCarryTheEngineBit)
{
    veh[0].num_engines = 2;
    stg.fuel_pump[1] = stg.generator[1] = 1;
    // 5 percent of redline is 14, far below the idle speed of 60, so engine 1 counts as stopped
    // while engine 0 runs normally.
    flt[0].ENGN_tacrad[1] = 0.05f * veh[0].RSC_redline_ENGN;
    flt[0].ENGN_gen_amp[1] = 0.5f;
    flt[0].ENGN_OILP[1] = 50.0f;
    flt[0].fail_stat[102 + 7] = 6;  // beyond the engines: no bit
    struct Case {
        const char* what;
        int pump;
        int want10, want13, want14;
    };
    // Engine 0 owns bit value 1 and engine 1 owns 2, so a code of 2 names the slow engine alone.
    // Switching its pump on clears lamp 10, while lamps 13 and 14 stay lit because the engine is
    // still slow.
    for (const Case& c : {Case{"pump off", 0, 2, 2, 2}, Case{"pump on", 1, 0, 2, 2}}) {
        SCOPED_TRACE(c.what);
        stg.fuel_pump[1] = c.pump;
        WORLD_math_in_flight();
        EXPECT_EQ(stg.ann_code[10], c.want10);
        EXPECT_EQ(stg.ann_code[13], c.want13);
        EXPECT_EQ(stg.ann_code[14], c.want14);
        EXPECT_EQ(stg.ann_code[11], 0);
        EXPECT_EQ(stg.ann_code[12], 0);
        EXPECT_EQ(stg.ann_code[5], 0);
    }

    // a failed engine 0 rich in mixture: chip and fire; a dead turboprop starter
    flt[0].fail_stat[54] = 6;
    flt[0].CONT_mixt[0] = 0.6f;
    flt[0].fail_stat[102] = 6;
    flt[0].ENGN_gen_amp[1] = 0.0f;
    veh[0].engn_type[1] = 2;
    // The faults sit on different engines on purpose: lamps 11, 12, 15 and 16 must carry engine
    // 0's bit and lamp 17 that of engine 1, so a mixed-up index shows at once.
    WORLD_math_in_flight();
    EXPECT_EQ(stg.ann_code[15], 1);
    EXPECT_EQ(stg.ann_code[16], 1);
    EXPECT_EQ(stg.ann_code[11], 1);
    EXPECT_EQ(stg.ann_code[12], 1);
    EXPECT_EQ(stg.ann_code[5], 1);
    EXPECT_EQ(stg.ann_code[17], 2);
}

TEST_F(WorldStep, FuelQuantityLightsBelowATenthAndNonMasterLampsLightNoMaster)
{
    struct Case {
        float fuel, tot;
        int want;
    };
    // The limit is strict: 90 of 1000 lights the lamp and exactly 100 does not. An aircraft with
    // no fuel capacity has no tenth to fall below and stays dark.
    for (const Case& c : {Case{90.0f, 1000.0f, 1}, Case{100.0f, 1000.0f, 0}, Case{0.0f, 0.0f, 0}}) {
        SCOPED_TRACE(c.fuel);
        veh[0].m_fuel_tot = c.tot;
        veh[0].num_tanks = 3;
        veh[0].tank_rat[0] = veh[0].tank_rat[1] = veh[0].tank_rat[2] = 1.0f;
        // Half goes in the first tank and half in the third, with the middle one empty. The lamp
        // must judge the sum over the tanks, not a single tank.
        flt[0].m_fuel[0] = c.fuel / 2;
        flt[0].m_fuel[1] = 0.0f;
        flt[0].m_fuel[2] = c.fuel / 2;
        WORLD_math_in_flight();
        EXPECT_EQ(stg.ann_code[6], c.want);
    }

    // Fuel goes back above a tenth, since the low fuel lamp could bring on a master lamp of its
    // own.
    veh[0].m_fuel_tot = 1000.0f;
    flt[0].m_fuel[0] = 500.0f;
    flt[0].sbrk_rat = 0.02f;
    stg.BB_pullup = 1;
    // Long enough for a master lamp to follow if either of these two lamps called for one.
    frames(3);
    EXPECT_EQ(stg.ann_code[8], 1);
    EXPECT_EQ(stg.ann_code[9], 1);
    EXPECT_EQ(stg.ann_code[0], 0);
    EXPECT_EQ(stg.ann_code[1], 0);
    EXPECT_EQ(stg.ann_code[2], 0);
}

TEST_F(WorldStep, AutopilotDisconnectShowsThreeSecondsWithTheMasterWarning)
{
    nav.mode_fdir = 2;
    nav.mode_hdng = 11;
    // The step has to see the autopilot engaged first, as the lamp answers to the change from on
    // to off.
    frames(2);
    EXPECT_EQ(stg.ann_code[3], 0);
    nav.mode_fdir = 0;
    WORLD_math_in_flight();
    EXPECT_EQ(stg.ann_code[3], 1);
    // The masters answer to the lamps of the frame before, so they come one frame after the
    // disconnect lamp.
    WORLD_math_in_flight();
    EXPECT_EQ(stg.ann_code[1], 1);
    EXPECT_EQ(stg.ann_code[2], 1);
    EXPECT_EQ(stg.ann_code[0], 0);
    frames(9);  // 2.75 s after
    EXPECT_EQ(stg.ann_code[3], 1);
    // 13 frames after the disconnect, or 3.25 s, which is past the three seconds.
    frames(2);
    EXPECT_EQ(stg.ann_code[3], 0);
    nav.mode_hdng = 9;
}

TEST_F(WorldStep, AnAcknowledgedMasterReturnsOnlyAfterItsClassWentDark)
{
    flt[0].fail_stat[0] = 6;  // low vacuum: a caution
    frames(2);
    EXPECT_EQ(stg.ann_code[0], 1);
    stg.master_caution_working = 0;  // the pilot presses the lamp
    // The cause still lights lamp 4, but the acknowledged master must stay dark for as long as
    // that lasts.
    frames(10);
    EXPECT_EQ(stg.ann_code[0], 0);
    EXPECT_EQ(stg.ann_code[4], 1);
    flt[0].fail_stat[0] = 0;
    // With the vacuum back, the caution class goes dark and the master arms itself again. Nothing
    // in this test sets master_caution_working back to 1; the step has to do it.
    frames(3);
    flt[0].fail_stat[0] = 6;
    frames(2);
    EXPECT_EQ(stg.ann_code[0], 1);
}

// ===========================================================================
// Limits and crash
// ===========================================================================

TEST_F(WorldStep, OverLimitsLatchAndBreakTheirParts)
{
    struct Case {
        const char* what;
        int warn_g, warn_v;
        float g, kts;
        int want_g, want_vne;
    };
    // The rows sit on both sides of each limit: 4 x 1.5 = 6.0 g, 2 x 1.5 = 3.0 g the other way,
    // and 200 x 1.1 = 220 kt. With its warning switched off, a limit can be passed by any margin.
    const Case cases[] = {
        {"6.0 g tolerated", 1, 1, 6.0f, 100.0f, 0, 0},
        {"6.1 g breaks", 1, 1, 6.1f, 100.0f, 1, 0},
        {"-3.0 g tolerated", 1, 1, -3.0f, 100.0f, 0, 0},
        {"-3.1 g breaks", 1, 1, -3.1f, 100.0f, 1, 0},
        {"g warnings off", 0, 1, 10.0f, 100.0f, 0, 0},
        {"220 kt tolerated", 1, 1, 1.0f, 220.0f, 0, 0},
        {"221 kt breaks", 1, 1, 1.0f, 221.0f, 0, 1},
        {"speed warnings off", 1, 0, 1.0f, 400.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        flt_struct& f = flt[0];
        // Latches and broken parts outlast the frame, so they are cleared before each case.
        std::memset(f.fail_stat, 0, sizeof f.fail_stat);
        f.over_g = f.over_vne = 0;
        stg.warn_oG = c.warn_g;
        stg.warn_oV = c.warn_v;
        f.g_nrml = c.g;
        f.AV_sig_kts = c.kts;
        WORLD_math_in_flight();
        EXPECT_EQ(f.over_g, c.want_g);
        EXPECT_EQ(f.over_vne, c.want_vne);
        for (int slot : {62, 63}) EXPECT_EQ(f.fail_stat[slot], c.want_g ? 6 : 0) << slot;
        for (int slot : {134, 136, 138, 140})
            EXPECT_EQ(f.fail_stat[slot], (c.want_g || c.want_vne) ? 6 : 0) << slot;
        // Counts the failures over all slots to show that nothing else broke: 2 + 4 = 6 for too
        // much g, and 4 for too much speed.
        int broken = 0;
        for (int s = 0; s < FLT_FAILS; s++) broken += f.fail_stat[s] == 6;
        EXPECT_EQ(broken, c.want_g ? 6 : c.want_vne ? 4
                                                    : 0);
    }
}

TEST_F(WorldStep, OverVfeTearsOffOneFlapOrBothByTheDraw)
{
    stg.warn_oVfe = 1;
    flt[0].AV_sig_kts = 111.0f;
    bool seen[4] = {};
    for (uint32_t seed = 1; seed < 40; seed++) {
        SCOPED_TRACE(seed);
        flt_struct& f = flt[0];
        std::memset(f.fail_stat, 0, sizeof f.fail_stat);
        f.over_vfe = 0;
        f.flap_rqst = 0.01f;
        WORLD_math_in_flight();
        EXPECT_EQ(f.over_vfe, 0);  // the lever at 0.01: tolerated
        f.flap_rqst = 0.5f;
        // The test makes the draw first to learn the outcome, then sets the same seed again so
        // that the step draws the same number. This works as long as the step draws nothing else
        // before the flaps.
        hl_rand_set_state(seed);
        // Turns a draw from 0 to 32767 into 1, 2 or 3: 0 gives 1, and 32767 gives 1 + 98301 /
        // 32768 = 3. A 1 tears off the flap of slot 28, a 2 that of slot 29, and a 3 takes both.
        const int k = 1 + (3 * hl_rand()) / 32768;
        hl_rand_set_state(seed);
        WORLD_math_in_flight();
        EXPECT_EQ(f.over_vfe, 1);
        EXPECT_EQ(f.fail_stat[28], k != 2 ? 6 : 0);
        EXPECT_EQ(f.fail_stat[29], k != 1 ? 6 : 0);
        seen[k] = true;
    }
    // 39 seeds have to bring each of the three outcomes at least once, or the branches above would
    // not all have been tried.
    EXPECT_TRUE(seen[1] && seen[2] && seen[3]);
}

TEST_F(WorldStep, NothingIsJudgedInTheFirstFiveSecondsButLatchesKeepBreaking)
{
    mnw.miss_time = 0.0f;
    stg.warn_oG = stg.warn_oV = 1;
    flt_struct& f = flt[0];
    f.g_nrml = 10.0f;
    f.vy = -30.0f;
    frames(19);  // 4.75 s
    EXPECT_EQ(f.over_g, 0);
    EXPECT_TRUE(calls_starting("hook 2").empty());
    f.over_vne = 1;  // latched in the last flight second before
    // This frame brings the flight to exactly 5.0 s, which is still too early to judge new limits.
    // The parts of an existing latch break all the same.
    WORLD_math_in_flight();
    for (int slot : {134, 136, 138, 140}) EXPECT_EQ(f.fail_stat[slot], 6);
    EXPECT_EQ(f.fail_stat[62], 0);
    frames(2);  // past 5 s: the crash is judged now
    EXPECT_FALSE(calls_starting("hook 2").empty());
    EXPECT_EQ(f.over_g, 0);  // over-Vne already latched holds off over-g
}

TEST_F(WorldStep, HardArrivalsAndSinkingIntoDryGroundAreCrashes)
{
    struct Case {
        const char* what;
        int veritor, update_type, onground;
        float vy, terrain;
        int lu, carrier;
        int i, j;
        bool want;
    };
    // The arrival limit lies at 15 m/s, and at half of that when is_veritor is set. Being below
    // the ground counts for any depth, from 100.5 against 100, but water excuses it unless a
    // carrier is there. Both checks need ground contact and an aircraft that is being simulated,
    // so the steep descent in the air is no crash.
    const Case cases[] = {
        {"-14.9 m/s", 0, 0, 1, -14.9f, 90.0f, 0, 0, 10, 10, false},
        {"-15.1 m/s", 0, 0, 1, -15.1f, 90.0f, 0, 0, 10, 10, true},
        {"-7.6 m/s customer build", 1, 0, 1, -7.6f, 90.0f, 0, 0, 10, 10, true},
        {"-7.4 m/s customer build", 1, 0, 1, -7.4f, 90.0f, 0, 0, 10, 10, false},
        {"airborne", 0, 0, 0, -30.0f, 200.0f, 0, 0, 10, 10, false},
        {"not simulated", 0, 1, 1, -30.0f, 200.0f, 0, 0, 10, 10, false},
        {"sunk into land", 0, 0, 1, 0.0f, 100.5f, 0, 0, 10, 10, true},
        {"level with the ground", 0, 0, 1, 0.0f, 100.0f, 0, 0, 10, 10, false},
        {"sunk into water", 0, 0, 1, 0.0f, 150.0f, 14, 0, 10, 10, false},
        {"sunk into the sea", 0, 0, 1, 0.0f, 150.0f, 15, 0, 10, 10, false},
        {"sunk into a carrier at sea", 0, 0, 1, 0.0f, 150.0f, 15, 1, 10, 10, true},
        {"water at the grid's far corner", 0, 0, 1, 0.0f, 150.0f, 14, 0, 450, 400, false},
        {"a cell outside the grid", 0, 0, 1, 0.0f, 150.0f, 14, 0, 600, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fmw_reset_state();  // the crash speed is taken on the first call
        fmw_calls.clear();
        mnw.is_veritor = c.veritor;
        std::memset(landuse, 0, sizeof landuse);
        // The step holds the cell inside the grid and reads one further in each direction, so the
        // test has to place its value the same way: cell 10, 10 reads [11][11]. The rest of the
        // grid is 0, plain land, and a read from the wrong place would turn the water cases into
        // crashes.
        const int ci = std::min(std::max(c.i, 0), REGN_DIM_I - 2), cj = std::min(std::max(c.j, 0), REGN_DIM_J - 2);
        landuse[ci + 1][cj + 1] = uint16_t(c.lu);
        env.over_carr = c.carrier;
        flt_struct& f = flt[0];
        f.update_type = c.update_type;
        f.onground_any = c.onground;
        f.vy = c.vy;
        f.terrain_y_cg = c.terrain;
        f.i = c.i;
        f.j = c.j;
        // With no damping running, a crash has to set the timeout; an unchanged zero afterwards
        // proves that none was judged.
        msc.crash_damp_timeout = 0.0f;
        WORLD_math_in_flight();
        EXPECT_EQ(calls_starting("hook 2").size(), c.want ? 1u : 0u);
        EXPECT_EQ(msc.crash_damp_timeout, c.want ? mnw.totl_time + 1.0f : 0.0f);
    }
}

TEST_F(WorldStep, WithoutResetTheDampingIsRenewedOnlyOnceItRanOut)
{
    flt[0].vy = -20.0f;
    // An eighth of a second, also exact in binary, so that eight frames make exactly the second
    // that the damping lasts.
    mnw.prd_FM = 0.125f;
    WORLD_math_in_flight();
    const float first = msc.crash_damp_timeout;
    EXPECT_EQ(first, mnw.totl_time + 1.0f);
    frames(7);  // still damping: unchanged, the event goes out every frame
    EXPECT_EQ(msc.crash_damp_timeout, first);
    EXPECT_EQ(calls_starting("hook 2").size(), 8u);
    // The first of these two frames lands exactly on the timeout and leaves it alone. The second
    // is past it and starts a new second of damping.
    frames(2);
    EXPECT_EQ(msc.crash_damp_timeout, mnw.totl_time + 1.0f);
    EXPECT_TRUE(calls_starting("init_flt_again").empty());
}

TEST_F(WorldStep, ResetOnCrashPlaysTheCrashWaitsExplainsAndRestarts)
{
    stg.reset_on_crash = 1;
    flt_struct& f = flt[0];
    f.vy = -20.0f;
    f.pitot_ice = 0.5f;  // pitot ice alone says nothing
    f.inlet_ice = 0.01f;
    // Ice on the eighth engine of a single-engined aircraft still brings its message, so the check
    // looks at the whole array and not at num_engines.
    f.ENGN_carb_ice[7] = 0.02f;
    f.fail_stat[0] = 6;
    f.over_g = f.over_vne = f.over_vfe = 1;
    WORLD_math_in_flight();

    EXPECT_EQ(fm_sounds.size(), 1u);
    EXPECT_EQ(fm_sounds.at(0).index, 44);
    EXPECT_EQ(fm_sounds.at(0).pitch, 1.0f);
    EXPECT_EQ(fm_sounds.at(0).volume, 1.0f);
    // The recorded clock starts at 1000, so the wait must have moved it on by at least four
    // seconds.
    EXPECT_GE(fmw_clock - 1000.0f, 4.0f);
    // the log tells the stand-still from a hung program
    EXPECT_NE(error_log_text().find("The aircraft crashed: the flight stands still for 4 s"), std::string::npos);
    // The last ten calls show the order: the crash event, sounds off, the six messages, the
    // restart, and sounds on again only after it.
    const std::vector<std::string> tail(fmw_calls.end() - 10, fmw_calls.end());
    // clang-format off
    const std::vector<std::string> want = {"hook 2 12.5", "sounds 0", "alert 16",          "alert 16", "alert 16",
                                           "alert 16",    "alert 16", "alert 16", "init_flt_again",     "sounds 1"};
    // clang-format on
    EXPECT_EQ(tail, want);
    const std::string settings =
        "(To avoid this occurrence again, you can fly more carefully or select the 'Warnings' item in the "
        "'Settings' menu).";
    // One message for each cause set above, in this order. Each has four lines, with empty strings
    // filling up the short ones.
    const std::vector<std::vector<std::string>> alerts = {
        {"The aircraft was carrying ice at time of impact.",
         "You have to keep out of the clouds between 0 and 32 deg F.",
         "There is a thermometer in the upper-right hand corner of the screen.", ""},
        {"The aircraft was carrying carb ice at time of impact.",
         "You have to use carb heat when at low power in these weather conditions.",
         "Use carb heat on carbureted engines when operating with engine RPM below the green arc.", ""},
        {"Your vacuum system had failed before impact.", "You have to keep a cross-check going.",
         "The rest of the airplane was in one piece until you buried it.",
         "Aviora features realistic gyro spin-down effects, including gyro sluggishness and tumble."},
        {"You busted the airframe G-limit.", settings, "", ""},
        {"You busted the redline speed.", settings, "", ""},
        {"You extended the flaps above Vfe_kts.", settings, "", ""},
    };
    EXPECT_EQ(fmw_alerts, alerts);

    // a crash with nothing to explain: straight to the restart
    fmw_calls.clear();
    fmw_alerts.clear();
    // The pitot ice stays at 0.5 and the sink rate at -20 m/s, so the next frame crashes again and
    // the pitot ice alone must bring no message.
    f.inlet_ice = f.ENGN_carb_ice[7] = 0.0f;
    f.fail_stat[0] = 0;
    f.over_g = f.over_vne = f.over_vfe = 0;
    WORLD_math_in_flight();
    EXPECT_TRUE(fmw_alerts.empty());
    EXPECT_EQ(calls_starting("init_flt_again").size(), 1u);
}

// ===========================================================================
// Frame-rate governor
// ===========================================================================

TEST_F(WorldStep, GovernorTradesVisibilityForFrameRate)
{
    struct Case {
        const char* what;
        float prd, vis;
        int slave_slot, cloud_type, menu;
        float want;
    };
    // Visibility drops by a larger step than it rises, 1.0 to 0.96 against 0.5 to 0.51, and frame
    // times in between change nothing. Slots 14 to 16 mark machines that follow a master and leave
    // its visibility alone, while slot 17 does not stop the governor.
    const Case cases[] = {
        {"0.07 s is slow", 0.07f, 1.0f, -1, 0, -1, 0.96f},
        {"0.06 s holds", 0.06f, 0.5f, -1, 0, -1, 0.5f},
        {"0.05 s is fast", 0.05f, 0.5f, -1, 0, -1, 0.51f},
        {"lowered only above 0.1", 0.07f, 0.1f, -1, 0, -1, 0.1f},
        {"raised only below 0.99", 0.05f, 0.99f, -1, 0, -1, 0.99f},
        {"external view of a master", 0.07f, 1.0f, 14, 0, -1, 1.0f},
        {"cockpit of a master", 0.05f, 0.5f, 15, 0, -1, 0.5f},
        {"other slave of a master", 0.07f, 1.0f, 16, 0, -1, 1.0f},
        {"instructor station still governs", 0.07f, 1.0f, 17, 0, -1, 0.96f},
        {"inside a thick cloud layer", 0.07f, 1.0f, -1, 5, -1, 1.0f},
        {"a thinner cloud layer", 0.07f, 1.0f, -1, 4, -1, 0.96f},
        {"a menu open", 0.07f, 1.0f, -1, 0, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        if (c.slave_slot >= 0) net.use_ip[c.slave_slot] = 1;
        atm.cld_type[1] = c.cloud_type;
        // The aircraft is at 100, inside this layer from 50 to 150, so its type alone decides
        // whether the governor pauses.
        atm.base_h_MSL[1] = 50.0f;
        atm.tops_h_MSL[1] = 150.0f;
        mnw.menu_up = c.menu;
        mnw.prd_FM = c.prd;
        atm.vis_frmult = c.vis;
        WORLD_math_in_flight();  // only once a second
        EXPECT_EQ(atm.vis_frmult, c.vis);
        second();
        EXPECT_NEAR(atm.vis_frmult, c.want, 1e-6);
    }
    // Eight rows at most are slow checks, fewer than the eleven that bring the warning.
    EXPECT_TRUE(fmw_alerts.empty());
}

TEST_F(WorldStep, LowFrameRateWarningComesOnceAfterElevenSlowChecks)
{
    // Known texts in the four places the warning reads from, so the alert can be compared line by
    // line.
    for (int t : {408, 512, 517, 521}) stl.text[t] = "text " + std::to_string(t);
    mnw.prd_FM = 0.07f;
    // a check in the hold band starts the count again
    for (int k = 0; k < 10; k++) second();
    // Ten slow checks, one that breaks the run, then ten more: 20 in all but never eleven in a
    // row, so no warning may come.
    mnw.prd_FM = 0.06f;
    second();
    mnw.prd_FM = 0.07f;
    for (int k = 0; k < 10; k++) second();
    EXPECT_TRUE(fmw_alerts.empty());
    // a skipped check keeps the count
    mnw.menu_up = 2;
    second();
    mnw.menu_up = -1;
    // The check with the menu open neither adds to the ten nor clears them, which is why a single
    // further slow check is enough below.
    EXPECT_TRUE(fmw_alerts.empty());
    // the eleventh slow check makes it due; it shows once the frame has drawn
    mnw.puff1 = 1;
    WORLD_math_in_flight();
    mnw.puff1 = 0;
    EXPECT_TRUE(fmw_alerts.empty());
    fmw_governor_warn_if_due();
    const std::vector<std::vector<std::string>> want = {{"text 408", "text 512", "text 517", "text 521"}};
    EXPECT_EQ(fmw_alerts, want);
    // The frame rate stays low, but the warning has been given and must not come again.
    for (int k = 0; k < 30; k++) second();
    EXPECT_EQ(fmw_alerts.size(), 1u);

    struct Case {
        const char* what;
        int warn_frame, slave_slot;
    };
    for (const Case& c : {Case{"warning off", 0, -1}, Case{"external view", 1, 14}, Case{"cockpit", 1, 15},
                          Case{"other slave", 1, 16}, Case{"instructor station", 1, 17}}) {
        SCOPED_TRACE(c.what);
        // Forgets both the count and that the warning was already shown; otherwise the silence
        // checked below would prove nothing.
        fmw_reset_state();
        fmw_alerts.clear();
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        if (c.slave_slot >= 0) net.use_ip[c.slave_slot] = 1;
        stg.warn_frame = c.warn_frame;
        for (int k = 0; k < 15; k++) second();
        EXPECT_TRUE(fmw_alerts.empty());
        // The slow checks are counted even while the warning is off. Once it is switched on, an
        // ordinary frame without the one-second flag is enough to make it due.
        if (c.warn_frame == 0) {  // switched on later: at the next frame
            stg.warn_frame = 1;
            WORLD_math_in_flight();
            fmw_governor_warn_if_due();
            EXPECT_EQ(fmw_alerts.size(), 1u);
        }
    }
}

TEST(WorldStepTexts, TheLowFrameRateWarningHasItsFourLinesInEveryLanguage)
{
    // Reads a text table into number and text. A line counts when it starts with a digit and has a
    // space; the rest is skipped. A file that does not open fails the test but still returns an
    // empty map, so the checks that follow fail as well.
    auto lines_of = [](const char* lang) {
        std::ifstream in(std::string(AVIORA_APP_DIR) + "/Resources/text/" + lang + "/Aviora.txt");
        EXPECT_TRUE(in.good()) << lang;
        std::map<int, std::string> text;
        std::string line;
        while (std::getline(in, line)) {
            const size_t sp = line.find(' ');
            // isdigit is undefined for negative values, and an accented letter can be negative as
            // a plain char, hence the cast.
            if (sp == std::string::npos || line.empty() || !std::isdigit(static_cast<unsigned char>(line[0])))
                continue;
            text[std::stoi(line.substr(0, sp))] = line.substr(sp + 1);
        }
        return text;
    };
    auto english = lines_of("english");
    // Looking up a missing number in the map creates an empty string, so a missing line fails the
    // length check instead of throwing.
    for (int t : {408, 512, 517, 521}) EXPECT_GT(english[t].size(), 20u) << t;
    // The translated tables say it in their own words; the Korean table is
    // the English one throughout.
    for (const char* lang : {"french", "german", "italian", "spanish", "portugese"}) {
        SCOPED_TRACE(lang);
        auto text = lines_of(lang);
        for (int t : {408, 512, 517, 521}) {
            EXPECT_GT(text[t].size(), 20u) << t;
            // A line equal to the English one would mean that it was copied over and never
            // translated.
            EXPECT_NE(text[t], english[t]) << t;
        }
    }
    auto korean = lines_of("korean");
    for (int t : {408, 512, 517, 521}) EXPECT_EQ(korean[t], english[t]) << t;
}

}  // namespace
