// The controller's answers: requests recognised by their leading letters,
// places found by their whole name, vectors to fields, ships and the
// tanker, and the airport lights.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/cockpit_io/atc/atc_fixture.h"

namespace {

using AtcControllerTest = AtcFlightTest;

// Each answer opens with our call sign from us(). The capture is cleared before each request, so
// last_spoken() cannot return the previous case's answer. The bare word "request" names nothing to
// look up and is asked again like an unknown word.
TEST_F(AtcControllerTest, AnswersTheRequestsThatNameNoPlace)
{
    set_wind(270.0f, 12.0f);
    struct Case {
        const char* request;
        std::string said;
    } cases[] = {
        {"WINDY", "Wind 2 7 0 at 12."},  // three letters are enough
        {"WIN", "Wind 2 7 0 at 12."},
        {"ALT", "altimeter 2992."},
        {"HELLO", "say again please"},
        {"", "say again please"},
        {"request", "say again please"},
    };
    for (const Case& c : cases) {
        snd_calls.clear();
        controller_respond(c.request);
        EXPECT_EQ(last_spoken(), us() + c.said) << c.request;
    }
}

TEST_F(AtcControllerTest, APlaceNameMustMatchWholeAndAnUnknownOneIsAskedAgain)
{
    // a first word only, a name no list holds, and a stored approach whose
    // navaid went with a database reload: asked again, vectors end, no alert
    for (const char* request : {"request TAXKings", "request VECNowhere", "request ILSI-GONE"}) {
        snd_calls.clear();
        // Set before each request so that the 0 checked below shows the refusal itself ended the
        // vectors.
        atc.vectors_in_progress = 1;
        controller_respond(request);
        EXPECT_EQ(last_spoken(), us() + "say again please") << request;
        EXPECT_EQ(atc.vectors_in_progress, 0) << request;
    }
    EXPECT_TRUE(snd_alerts.empty());

    snd_calls.clear();
    controller_respond("request TAXKingsfield");
    const std::string taxi = last_spoken();
    EXPECT_EQ(taxi.rfind(us() + "taxi runway ", 0), 0u) << taxi;
    EXPECT_EQ(taxi.back(), '.');
    snd_calls.clear();
    controller_respond("request TAKKingsfield");
    // Skipping the call sign and the 5 characters of "taxi " leaves the text from "runway" on, so
    // take-off must name the same runway as the taxi clearance.
    EXPECT_EQ(last_spoken(), us() + "fly runway heading cleared for take off " + taxi.substr(us().size() + 5));
}

// put_user_near takes the bearing from the field to the aircraft, so the heading to fly is the
// opposite one: placed at 270, fly 090. Miles go to the nearest whole number, 0.4 to 0 and 6.6 to
// 7, and north is spoken as 360, not 000.
TEST_F(AtcControllerTest, VectorsToAFieldGiveHeadingAndRoundedMiles)
{
    // 0.4 nm south of Kingsfield, heading east: the field lies due north
    put_user_near(40.0, -100.0, 180.0f, 0.4f, 1500.0f);
    controller_respond("request VECKingsfield");
    EXPECT_EQ(last_spoken(),
              us() + "turn left heading 3 6 0 vectors Kingsfield.. They are about 0 miles from your current position.");

    put_user_near(40.0, -100.0, 270.0f, 6.6f, 1500.0f);  // to the west: fly east
    // From 40 the short way to 090 is to the right, which decides the side of the turn in the
    // answer.
    flt[0].psi_mag_act = 40.0f;
    controller_respond("request VECKingsfield");
    EXPECT_EQ(last_spoken(),
              us() + "turn right heading 0 9 0 vectors Kingsfield.. They are about 7 miles from your current position.");

    // At 3 knots the wind is called light and variable, without a direction.
    set_wind(180.0f, 3.0f);
    controller_respond("request LANKingsfield");
    const std::string land = last_spoken();
    EXPECT_EQ(land.rfind(us() + "Wind light and variable, cleared to land runway ", 0), 0u) << land;
    EXPECT_EQ(land.substr(land.size() - 12), " Kingsfield.");
}

TEST_F(AtcControllerTest, AnEmergencyVectorsToTheNearestLandFieldAndEndsThePlan)
{
    // a nearer heliport and a nearer field without runways are passed over
    vec_apt_struct heli = vec_apt[0];
    heli.apt_name = "Pad";
    heli.apt_type = 17;
    heli.rwy[0].lat = 40.9f;
    vec_apt_struct bare = zero_apt;
    bare.apt_name = "Bare";
    bare.inreg = 1;
    bare.apt_type = 1;
    vec_apt.push_back(heli);
    vec_apt.push_back(bare);
    // The regional list maps local indices to places in vec_apt; the two added fields take 2 and
    // 3. apt_lcl_max is the highest local index in use, not a count, so -1 further down empties
    // the list.
    apt_lcl_to_wrl[2] = 2;
    apt_lcl_to_wrl[3] = 3;
    apt_lcl_max = 3;
    put_user_near(41.0, -100.0, 180.0f, 3.0f, 3000.0f);
    // All four values start above zero, so the sum of 0 checked after the answer shows that each
    // was cleared.
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 5;
    atc.vectors_in_progress = 1;
    controller_respond("DEC");
    EXPECT_EQ(last_spoken(), us() +
                                 "squawk 7 7 0 0 turn left heading 3 6 0 vectors Low Meadow, they are about 3 "
                                 "miles from your current position.");
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.plan_phase + atc.vectors_in_progress, 0);

    // nothing eligible in the region: the first airport, without a name
    apt_lcl_max = -1;
    controller_respond("DEC");
    const std::string s = last_spoken();
    EXPECT_NE(s.find(" vectors , they are about "), std::string::npos) << s;
}

TEST_F(AtcControllerTest, ShipsAreFoundInTheRegionAndTooCloseGivesNoVectors)
{
    double x = 0.0, z = 0.0;
    local_of(40.0, -100.0, 0.0, &x, &z);
    put_user_at(x, z, 2000.0f);
    env.boat_x[0] = (float)x;
    // North is towards smaller z, so this puts the carrier 0.4 nm due north. That is too close for
    // vectors: the answer is the bare call sign, and the flight plan stays open.
    env.boat_z[0] = (float)z - 0.4f * con.nmtomtrs;
    env.boat_psi[0] = 93.0f;
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 5;
    controller_respond("CAR");
    EXPECT_EQ(last_spoken(), us());
    EXPECT_EQ(fpl.onfile + fpl.activated, 2);
    EXPECT_EQ(atc.plan_phase, 5);

    // At 3 nm the vectors are given. This also turns ship drawing on and closes the flight plan,
    // and the ship's heading of 93 is spoken to the nearest 10 as 090.
    env.boat_z[0] = (float)z - 3.0f * con.nmtomtrs;
    controller_respond("CAR");
    EXPECT_EQ(last_spoken(), us() +
                                 "turn left heading 3 6 0 vectors for the nearest carrier, he is 3 miles from your "
                                 "current position, heading 0 9 0 degrees at 29 knots.");
    EXPECT_EQ(stg.drawboats, 1);
    EXPECT_EQ(fpl.onfile + fpl.activated + atc.plan_phase, 0);

    // A million metres to the east, about 540 nm, takes the frigate out of reach.
    env.boat_x[1] = 1.0e6f;
    controller_respond("FRI");
    EXPECT_EQ(last_spoken(), us() +
                                 " I could not find any frigates in the area! You might head over to the ocean "
                                 "for this...");
}

TEST_F(AtcControllerTest, TheTankerIsLoadedOnceAndThenFoundWhereItFlies)
{
    stg.ref_v_ktas = 310.0f;
    stg.ref_alt_ft = 24999.0f;
    controller_respond("TAN");
    // An assertion rather than an expectation, because the next lines index both entries.
    ASSERT_EQ(atc_world_calls.size(), 2u);
    EXPECT_EQ(atc_world_calls[0], "load 1");
    EXPECT_EQ(atc_world_calls[1].rfind("place 1 0 ", 0), 0u) << atc_world_calls[1];
    EXPECT_STREQ(veh[1].path, stg.acf_path_ref_airforce);
    const double dx = flt[1].dob_x - flt[0].dob_x, dz = flt[1].dob_z - flt[0].dob_z;
    // The tanker is placed within 10 nm of us along each axis, with 1 m to spare for rounding.
    EXPECT_LE(std::fabs(dx), 10.0 * con.nmtomtrs + 1.0);
    EXPECT_LE(std::fabs(dz), 10.0 * con.nmtomtrs + 1.0);
    EXPECT_NEAR(flt[1].dob_y, 25000.0 * con.fttomtrs, 1.0);

    // Moved by hand after loading, so the second answer has to use the tanker's present position.
    // The count of world calls staying at 2 shows that it was not loaded or placed again.
    flt[1].dob_x = flt[0].dob_x + 5.0 * con.nmtomtrs;  // it flew on: east of us
    flt[1].dob_z = flt[0].dob_z;
    flt[1].psi = 181.0f;
    controller_respond("TAN");
    EXPECT_EQ(atc_world_calls.size(), 2u);
    // The flight level is cut down, not rounded: 24999 ft gives 249. The heading of 181 is spoken
    // as 180.
    EXPECT_EQ(last_spoken(), us() +
                                 "turn left heading 0 9 0 vectors for the nearest tanker, he is 5 miles from your "
                                 "current position, heading 1 8 0 degrees at 310 knots true at flight level 249.");
}

// One step is 0.25, held between 0.5 and 1: 0.9 + 0.25 stops at 1.0 and 0.6 - 0.25 at 0.5. From
// 0.3, below the range, BRI gives 0.55 and DIM is lifted to 0.5. A value already at the end in
// question gets its own answer and stays put.
TEST_F(AtcControllerTest, LightsStepBetweenHalfAndFullOnlyWhileTheyRun)
{
    struct Case {
        const char* request;
        float before, after;
        const char* said;
    } cases[] = {
        {"BRI", 0.9f, 1.0f, "OK how does this look?"},
        {"BRI", 1.0f, 1.0f, "the lights are already on at max!"},
        {"DIM", 0.6f, 0.5f, "OK how does this look?"},
        {"DIM", 0.5f, 0.5f, "they are as dim as they will go!"},
        {"BRI", 0.3f, 0.55f, "OK how does this look?"},
        {"DIM", 0.3f, 0.5f, "OK how does this look?"},
    };
    ren.lite_rat_on = 1.0f;
    for (const Case& c : cases) {
        ren.apt_lite_rat = c.before;
        controller_respond(c.request);
        EXPECT_EQ(last_spoken(), us() + c.said) << c.request << " " << c.before;
        EXPECT_FLOAT_EQ(ren.apt_lite_rat, c.after) << c.request << " " << c.before;
    }

    // by day, the lights run only in poor visibility or under a low overcast;
    // a bright hazy day leaves the night factor a little above 0
    ren.apt_lite_rat = 0.75f;
    // Both a factor of 0 and the small one of 0.2188 count as day, so the lights refuse both
    // requests.
    for (float day : {0.0f, 0.2188f})
        for (const char* request : {"BRI", "DIM"}) {
            ren.lite_rat_on = day;
            controller_respond(request);
            EXPECT_EQ(last_spoken(), us() + "we are not running the lights right now.") << day;
        }
    ren.lite_rat_on = 0.0f;
    // The refused requests must have left the brightness at 0.75, which the next steps build on.
    EXPECT_FLOAT_EQ(ren.apt_lite_rat, 0.75f);
    // Poor visibility of 4.9 nm is enough by itself to run the lights by day: 0.75 goes up to 1.0.
    atm.vis_rep = 4.9f * con.nmtomtrs;
    controller_respond("BRI");
    EXPECT_FLOAT_EQ(ren.apt_lite_rat, 1.0f);
    // With visibility good again, an overcast at 1900 ft keeps the lights running and DIM takes
    // 1.0 to 0.75. At 2100 ft the same request is refused.
    atm.vis_rep = 10.0f * con.nmtomtrs;
    atm.cld_type[0] = 5;
    atm.base_h_MSL[0] = 1900.0f * con.fttomtrs;
    controller_respond("DIM");
    EXPECT_FLOAT_EQ(ren.apt_lite_rat, 0.75f);
    atm.base_h_MSL[0] = 2100.0f * con.fttomtrs;
    controller_respond("DIM");
    EXPECT_EQ(last_spoken(), us() + "we are not running the lights right now.");
}

// Unlike an emergency, which clears all four values, a missed approach clears just onfile and
// activated. The phase stays at 6 and the vectors go on, so both are set beforehand to values that
// would show a reset.
TEST_F(AtcControllerTest, AMissedApproachClosesThePlanButKeepsTheVectors)
{
    fpl.onfile = fpl.activated = 1;
    atc.plan_phase = 6;
    atc.vectors_in_progress = 1;
    controller_respond("MIS");
    EXPECT_EQ(last_spoken(), us() + "understand missed approach. Hold as published. Say intentions when able.");
    EXPECT_EQ(fpl.onfile + fpl.activated, 0);
    EXPECT_EQ(atc.plan_phase, 6);
    EXPECT_EQ(atc.vectors_in_progress, 1);
}

}  // namespace
