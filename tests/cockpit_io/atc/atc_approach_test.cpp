// Radar vectors for an approach: the first answer at once, later ones paced
// and only when an instruction changed, the altitude bands and terrain
// floor, the hand-off at the localizer and the radar talk-down.
#include "tests/cockpit_io/atc/atc_fixture.h"

namespace {

// The I-KGF localizer (course 180 true) and its glide slope sit together at
// 40.02 N 100.02 W.
constexpr double NAV_LAT = 40.02, NAV_LON = -100.02;

class AtcApproachTest : public AtcFlightTest {
protected:
    void SetUp() override
    {
        AtcFlightTest::SetUp();
        // the region's reference point on the navaid: local north is true north there
        env.lat_sou = (float)NAV_LAT - lat_secs_os[0];
        env.lon_wes = (float)NAV_LON - lon_secs_os[0];
        for (vec_nav_struct& n : vec_nav) n.h = 0.0f;
        vec_nav[2].nav_name = "GS-KINGSFIELD";  // a radar approach longer than 8 letters
        fpl.cruise_alt = 9000;
        fpl.onfile = fpl.activated = 0;
    }
    // The altitude an answer assigns ("... maintain N feet"), or -1.
    static int assigned(const std::string& s)
    {
        const size_t at = s.find("maintain ");
        return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 9);
    }
    // Later evaluations, as the flight model's once-a-second step makes them.
    static void again(float seconds)
    {
        mnw.totl_time += seconds;
        snd_calls.clear();
        controller_respond(atc.command_string);
    }
    // Transmissions to us since the last clear.
    static std::vector<std::string> to_us()
    {
        std::vector<std::string> out;
        for (const std::string& s : spoken())
            if (s.rfind("Kestrel", 0) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(AtcApproachTest, TheFirstAnswerComesAtOnceAndLaterOnesArePaced)
{
    // already lined up 12 nm out: a new sequence is still vectored first
    put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, 6000.0f);
    flt[0].psi = 180.0f;
    controller_respond("request ILSI-KGF");
    const std::string first = last_spoken();
    EXPECT_EQ(first.rfind(us() + "turn ", 0), 0u) << first;
    EXPECT_NE(first.find(" descend and maintain 4000 feet vectors I-KGF, if you would like another approach "
                         "instead just tell me."),
              std::string::npos)
        << first;
    EXPECT_EQ(atc.vectors_in_progress, 1);
    EXPECT_STREQ(atc.command_string, "request ILSI-KGF");
    flt[0].psi = 90.0f;  // crossing the course, not established

    // nothing within 20 s; nothing changed after 40 s: only other traffic
    put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, 8000.0f);
    flt[0].Vh_fpm = -1000.0f;
    again(19.9f);
    EXPECT_TRUE(spoken().empty());
    again(20.2f);
    EXPECT_TRUE(to_us().empty());

    // a radar approach sequence speaks every 15-20 s
    flt[0].Vh_fpm = 0.0f;
    atc.vectors_in_progress = 0;
    controller_respond("request PARGS-KINGSFIELD");
    EXPECT_NE(last_spoken().find(" vectors GS-KINGS, if you would like"), std::string::npos) << last_spoken();
    EXPECT_STREQ(atc.command_string, "request PARGS-KINGSFIELD");
    again(14.9f);
    EXPECT_TRUE(spoken().empty());
    again(5.2f);
    EXPECT_EQ(to_us().size(), 1u);  // it is still far above the assigned altitude
}

TEST_F(AtcApproachTest, OnlyHeadingsThatMovedMoreThanTenAndAltitudesOffAndNotCorrectedAreRepeated)
{
    put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, 6000.0f);
    controller_respond("request ILSI-KGF");
    const int alt = assigned(last_spoken());
    ASSERT_EQ(alt, 4000);
    put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, (float)alt);

    env.mag_var = 10.0f;  // the heading to fly moves by exactly 10
    again(41.0f);
    EXPECT_TRUE(to_us().empty());
    env.mag_var = 15.0f;
    again(41.0f);
    ASSERT_EQ(to_us().size(), 1u);
    EXPECT_EQ(to_us()[0].find("maintain"), std::string::npos);
    EXPECT_NE(to_us()[0].find(" heading "), std::string::npos);
    EXPECT_EQ(to_us()[0].substr(to_us()[0].size() - 2), " .");

    struct Case {
        float over_ft, vh_fpm;
        bool repeated;
    } cases[] = {
        {300.0f, -500.0f, false},  // above and coming down fast enough
        {300.0f, -400.0f, false},
        {300.0f, -300.0f, true},  // above and hardly descending
        {150.0f, 0.0f, false},    // within 200 ft
        {-300.0f, 500.0f, false},
        {-300.0f, 300.0f, true},
    };
    for (const Case& c : cases) {
        put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, (float)alt + c.over_ft);
        flt[0].Vh_fpm = c.vh_fpm;
        again(41.0f);
        const std::vector<std::string> said = to_us();
        const bool repeated = !said.empty() && said[0].find("maintain 4000 feet") != std::string::npos;
        EXPECT_EQ(repeated, c.repeated) << c.over_ft << " ft at " << c.vh_fpm << " fpm";
        if (repeated) {
            EXPECT_EQ(said[0].rfind(us() + (c.over_ft > 0 ? "descend" : "climb") + " and maintain 4000 feet.", 0), 0u)
                << said[0];
        }
    }
}

TEST_F(AtcApproachTest, TheAltitudeFollowsTheBandsOverTheNavaidAndStaysClearOfTerrain)
{
    struct Case {
        float nm, nav_ft, cruise, terrain_ft;
        int alt;
    } cases[] = {
        {12.0f, 500.0f, 9000.0f, 0.0f, 4500},
        {12.0f, 500.0f, 9000.0f, 4000.0f, 5500},  // 1500 ft over the ground
        {25.0f, 0.0f, 9000.0f, 0.0f, 6000},
        {50.0f, 0.0f, 9000.0f, 0.0f, 9000},  // the cruise altitude is lower
        {50.0f, 0.0f, 12000.0f, 0.0f, 10000},
        {110.0f, 0.0f, 12240.0f, 0.0f, 12000},  // filed altitude, in 500-ft steps
        {12.0f, 0.0f, 0.0f, 1730.0f, 3000},     // nothing filed: the terrain floor
    };
    for (const Case& c : cases) {
        vec_nav[0].h = c.nav_ft * con.fttomtrs;
        fpl.cruise_alt = (int)c.cruise;
        put_user_near(NAV_LAT, NAV_LON, 30.0f, c.nm, 14000.0f);
        flt[0].terrain_y_cg = c.terrain_ft * con.fttomtrs;  // level ground: dob_y is the height over sea
        atc.vectors_in_progress = 0;
        controller_respond("request ILSI-KGF");
        EXPECT_EQ(assigned(last_spoken()), c.alt) << c.nm << " nm, navaid " << c.nav_ft << ", terrain " << c.terrain_ft;
    }
}

TEST_F(AtcApproachTest, TheTurnCircleGrowsWithSpeedBetweenOneAndAHalfAndFourMiles)
{
    // The aircraft is put east of the circle centre at 3.6 nm from it: the
    // heading lies asin(r / 3.6 nm) off the bearing to the centre (270), and
    // inside the circle 90 and more.
    double nx = 0.0, nz = 0.0;
    local_of(NAV_LAT, NAV_LON, 0.0, &nx, &nz);
    struct Case {
        float kts;
        int heading;
    } cases[] = {
        {80.0f, 295},   // 1.5 nm (held): 270 + 25
        {180.0f, 345},  // 3.5 nm: 270 + 77, to the nearest 5
        {250.0f, 10},   // 4.0 nm (held), inside: 270 + 99
    };
    for (const Case& c : cases) {
        const float r = fltlim((c.kts - 100.0f) * 0.025f + 1.5f, 1.5f, 4.0f) * con.nmtomtrs;
        // intercept point 9 nm north of the navaid (course 180), circle to
        // its east (the aircraft is east of the course)
        const double cx = nx + 1.1 * r, cz = nz - 9.0 * con.nmtomtrs;
        put_user_at(cx + 3.6 * con.nmtomtrs, cz, 6000.0f);
        flt[0].AV_sig_kts = c.kts;
        flt[0].psi_mag_act = 0.0f;
        atc.vectors_in_progress = 0;
        controller_respond("request LOCI-KGF");
        std::string want;
        app_heading_string(&want, c.heading, 5);
        EXPECT_NE(last_spoken().find("heading " + want + " "), std::string::npos) << c.kts << ": " << last_spoken();
    }
}

TEST_F(AtcApproachTest, TheLocalizerInterceptHandsOffToTheTowerOfTheNearestField)
{
    put_user_near(NAV_LAT, NAV_LON, 0.0f, 12.0f, 4000.0f);
    controller_respond("request ILSI-KGF");
    // 9 nm out on the course, heading down it
    put_user_near(NAV_LAT, NAV_LON, 2.0f, 9.0f, 3000.0f);
    flt[0].psi = 200.0f;
    again(41.0f);
    EXPECT_EQ(last_spoken(), us() + "intercept localizer altimeter 2992 cleared I-KGF contact tower.");
    EXPECT_EQ(atc.plan_phase, 7);
    EXPECT_EQ(atc.waiting_new_frq, 1);
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
    EXPECT_EQ(atc.vectors_in_progress, 0);
    EXPECT_EQ(atc.plan_apt_wrl, 0);
}

TEST_F(AtcApproachTest, ARadarApproachTalksDownInsideThreeMilesEvenOffTheCourse)
{
    auto start = [&](const char* request) {
        atc.vectors_in_progress = 0;
        put_user_near(NAV_LAT, NAV_LON, 0.0f, 15.0f, 5000.0f);
        controller_respond(request);
    };
    // 2.5 nm out, 10.2 degrees off the course, heading along it
    auto close_in = [&](float glide_deg) {
        const float d = 2.5f * con.nmtomtrs;
        put_user_near(NAV_LAT, NAV_LON, 10.2f, 2.5f, std::tan(glide_deg * con.degtorad) * d * con.mtrstoft);
        flt[0].psi = 180.0f;
        flt[0].psi_mag_act = 180.0f;
    };
    start("request ILSI-KGF");
    close_in(3.0f);
    again(41.0f);
    EXPECT_EQ(last_spoken().find("intercept"), std::string::npos) << last_spoken();
    EXPECT_EQ(atc.vectors_in_progress, 1);

    struct Case {
        float glide;
        const char* call;
    } cases[] = {
        {1.9f, ", well below glide path."},
        {2.01f, ", slightly below glide path."},
        {2.69f, ", slightly below glide path."},
        {3.0f, ", on glide path."},
        {3.31f, ", slightly above glide path."},
        {4.2f, ", well above glide path."},
    };
    for (const Case& c : cases) {
        start("request PARGS-KINGSFIELD");
        close_in(c.glide);
        again(21.0f);
        const std::string s = last_spoken();
        // seen 10.2 degrees east of the course: steer 20.4 degrees across it
        EXPECT_EQ(s, us() + "turn right heading 2 0 0" + c.call) << c.glide;
        EXPECT_EQ(atc.vectors_in_progress, 1);
    }

    // touchdown ends the sequence; with every wheel down no more calls
    flt[0].onground_any = flt[0].onground_all = 1;
    again(21.0f);
    const std::string s = last_spoken();
    EXPECT_TRUE(s == us() + "good job." || s == us() + "I have not done that in a while!") << s;
    EXPECT_EQ(atc.vectors_in_progress, 0);
    EXPECT_EQ(atc.plan_phase, 8);
    EXPECT_EQ(atc.waiting_new_frq, 0);
}

}  // namespace
