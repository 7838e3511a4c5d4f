// Scenario starts: what each one explains, loads and places, and how those
// that find no place fall back to a runway start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/sim/start_fixture.h"
#include "tests/support/error_log.h"
#include "world/world.h"

namespace {

// Runs the scenario starts by their code through init_flt_0 and checks three things: the alert
// text, caught by alerts_of; the aircraft loads and world shifts recorded in start_fx; and the
// resulting positions, with the user's aircraft in flt[0] and the second one in flt[1]. Boats,
// fires, airports, land use and buildings are placed in the globals first, since the starts search
// them. Where a search finds nothing, expect_runway_start describes the common fallback at KSEL.
// The recordings and the position carry over from one start to the next, so loops clear or restore
// what they depend on.
class Scenario : public StartWorld {
protected:
    void SetUp() override
    {
        StartWorld::SetUp();
        // the selected airport every fallback starts at
        add_airport("KSEL", 47.0f, -121.5f, 50.0f, {90.0f});
        // Five different paths, so that the path recorded for a load tells which role the start
        // picked.
        std::snprintf(stg.acf_path_tow, sizeof stg.acf_path_tow, "Aircraft/Tow.acf");
        std::snprintf(stg.acf_path_ref_airforce, STG_PATH_DIM, "Aircraft/KC-10.acf");
        std::snprintf(stg.acf_path_ref_navy, STG_PATH_DIM, "Aircraft/S-3.acf");
        std::snprintf(stg.acf_path_carry, STG_PATH_DIM, "Aircraft/B-52.acf");
        std::snprintf(stg.acf_path_shuttle, STG_PATH_DIM, "Aircraft/Glider.acf");
    }
    // Stands exactly where a runway start at the selected airport puts it.
    void expect_runway_start()
    {
        EXPECT_EQ(env.over_obs, 1);
        EXPECT_EQ(flt[0].V_msc, 0.0f);
        // The runway's true heading is turned by the local offset between true north and the
        // world's z axis.
        EXPECT_NEAR(flt[0].psi, 90.0f + z_north_os(47.0f, -121.5f), 1e-4);
        // The field elevation of 50 plus 1.5 for the height at which the aircraft stands on its
        // gear.
        EXPECT_NEAR(flt[0].dob_ele, 51.5, 0.01);
    }
    // Boats far outside the region.
    void boats_away()
    {
        for (int b = 0; b < 6; b++) env.boat_x[b] = env.boat_z[b] = 9.0e6f;
    }
};

TEST_F(Scenario, PlacesNotFoundShowTheirAlertAndStartOnTheRunway)
{
    // The texts are searched for letter for letter, so a change to the wording of an alert has to
    // be made here too.
    struct {
        int id;
        std::vector<const char*> lines;
    } cases[] = {
        {4204, {"I can't find one in the area!", "Try going to a coastal area!"}},
        {4801, {"I can't find one in the area!", "Try going to a coastal area!"}},
        {4802, {"I can't find one in the area!"}},
        {4803, {"I can't find one in the area!"}},
        {4804, {"I can't find one in the area!"}},
        {4205,
         {"I can't find any signifigant amount of coastline in this area!",
          "Try going to a coastal region to guarantee that I can find some coastline to put your "
          "plane near."}},
        {4805,
         {"I can't find any forest fires in the area!",
          "Try moving to a mountainous area, where fires are more likely!",
          "Also be sure there is no rain and the temperature is above 32 F!",
          "You can set this stuff in the Set Weather window."}},
        {4800,
         {"I can't find any buildings with helipads in the area!",
          "Try going to New York, Chicago, Los Angeles or some other major city.",
          "There are likely to be building-top helipads there."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        boats_away();
        // The alert and the fallback come from the same call, so both are checked after it.
        const std::string said = alerts_of([&] { init_flt_0(c.id, 0); });
        for (const char* l : c.lines) EXPECT_NE(said.find(l), std::string::npos) << l;
        expect_runway_start();
        EXPECT_FLOAT_EQ(flt[0].flap_rat, 0.0f) << "a runway start after all";
        // A catapult start that found no ship must not leave the aircraft waiting for a launch.
        EXPECT_EQ(stg.cat_waiting, 0);
    }
    // The searches switch on the drawing of boats and fires, even when they find none.
    EXPECT_EQ(stg.drawboats, 1);
    EXPECT_EQ(stg.drawfires, 1);
}

TEST_F(Scenario, ForestFireNeedsDryWarmWeather)
{
    scn.fire_avail = 1;
    // Position as x, height, z. North is towards negative z, so this fire lies east and north of
    // the origin.
    scn.firexyz[0][0] = 1000.0f;
    scn.firexyz[0][1] = 300.0f;
    scn.firexyz[0][2] = -2000.0f;
    // 300 + 120 = 420 puts the aircraft on bearing 060 from the fire, and 300 + 270 = 570 wraps to
    // a heading of 210.
    atm.set_wind_dir_mag[0] = 300.0f;
    // Something to drop, so that the warning about missing water stays out of these cases.
    veh[0].m_jettison = 2000.0f;
    struct {
        float temp, rain;
        bool found;
    } cases[] = {{15.0f, 0.0f, true}, {0.0f, 0.0f, false}, {15.0f, 0.2f, false}};
    // Freezing point itself counts as too cold: 0 degrees must fail, as must light rain at 15
    // degrees.
    for (const auto& c : cases) {
        con.sl_T_cel = c.temp;
        atm.rain_set = c.rain;
        const std::string said = alerts_of([] { init_flt_0(4805, 0); });
        EXPECT_EQ(said.find("forest fires") == std::string::npos, c.found);
        if (!c.found) continue;
        // two minutes out on the wind + 120 bearing, heading wind + 270 wrapped
        const float dis = 120.0f * 40.0f, a = 60.0f * con.degtorad;
        // Two minutes at 40 m/s are 4800 m. On bearing 060 that is 4157 m east, so x is about
        // 5157, and 2400 m north, so z is -4400. The distance is reckoned at 40 m/s although the
        // aircraft starts at 60.
        EXPECT_NEAR(flt[0].dob_x, 1000.0 + dis * std::sin(a), 0.01);
        EXPECT_NEAR(flt[0].dob_z, -2000.0 - dis * std::cos(a), 0.01);
        // Ten degrees up from the fire over 4800 m adds about 834 m to its height of 300.
        EXPECT_NEAR(flt[0].dob_y, 300.0 + dis * std::sin(10.0f * con.degtorad), 0.01);
        EXPECT_FLOAT_EQ(flt[0].psi, 210.0f);
        EXPECT_FLOAT_EQ(flt[0].V_msc, 60.0f);
        for (int k = 0; k < 3; k++) {
            // The wind speed is checked as a range, not as one value, for the three entries.
            EXPECT_GE(atm.set_wind_spd_kts[k], 15.0f);
            EXPECT_LE(atm.set_wind_spd_kts[k], 20.0f);
        }
    }
    // no water on board: the warning, then the start goes ahead
    con.sl_T_cel = 15.0f;
    // The last case left rain of 0.2, which would send this start to the runway before the water
    // matters.
    atm.rain_set = 0.0f;
    veh[0].m_jettison = 0.0f;
    const std::string said = alerts_of([] { init_flt_0(4805, 0); });
    EXPECT_NE(said.find("I could not help but notice that you are going after a forest fire with no "
                        "water to drop on it."),
              std::string::npos);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 60.0f);
}

TEST_F(Scenario, SecondAircraftAlertsAndLoads)
{
    // The row without a line is the formation start, which loads a second aircraft without
    // announcing it.
    struct {
        int id;
        const char* first_line;  // null: no alert
        const char* path;
    } cases[] = {
        {4206, "You will now be towed aloft by another plane.", "Aircraft/Tow.acf"},
        {4501,
         "You will now try to fly the refueling probe of your airplane to within a few feet of the "
         "probe on the refueler craft and hold it there.",
         "Aircraft/KC-10.acf"},
        {4502, "You will recieve fuel as you do this.", "Aircraft/S-3.acf"},
        {4503,
         "You will now be dropped from the wing of another airplane. (The B-52 in cruise "
         "configuration is the default).",
         "Aircraft/B-52.acf"},
        {4500, nullptr, "Aircraft/Trainer.acf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Loads add up in the record, so it is emptied to leave just those of this start.
        start_fx.loaded.clear();
        start_fx.loaded_paths.clear();
        const std::string said = alerts_of([&] { init_flt_0(c.id, 0); });
        if (c.first_line)
            EXPECT_NE(said.find(c.first_line), std::string::npos);
        else
            EXPECT_EQ(said.find("You will"), std::string::npos);
        // Exactly one load, into slot 1: the user's own aircraft in slot 0 stays as it is.
        EXPECT_EQ(start_fx.loaded, std::vector<int>{1});
        EXPECT_EQ(start_fx.loaded_paths, std::vector<std::string>{c.path});
    }

    // with a multiplayer peer nothing is loaded, but the re-entry glider is
    start_fx.multiplayer = 1;
    for (int id : {4206, 4501, 4503, 4500}) {
        start_fx.loaded.clear();
        const std::string said = alerts_of([&] { init_flt_0(id, 0); });
        EXPECT_TRUE(start_fx.loaded.empty()) << id;
        // With a peer present the announcement is dropped together with the load.
        EXPECT_EQ(said.find("You will"), std::string::npos) << id;
    }
    start_fx.loaded.clear();
    alerts_of([] { init_flt_0(4809, 0); });
    // The glider replaces the user's own aircraft, hence slot 0, and a peer does not prevent that.
    EXPECT_EQ(start_fx.loaded, std::vector<int>{0});
    EXPECT_STREQ(veh[0].path, "Aircraft/Glider.acf");
}

TEST_F(Scenario, AerotowAndWinchAreRunwayStartsWithTheirHelpers)
{
    // The resting height and pitch of the tow plane on its gear, which its position on the runway
    // is built from.
    veh[1].h_eqlbm = 2.0f;
    veh[1].the_eqlbm = 3.0f;
    veh[1].gear_retract = 1;
    alerts_of([] { init_flt_0(4206, 0); });
    expect_runway_start();
    EXPECT_EQ(stg.tow_waiting, 1);
    const flt_struct& f = flt[0];
    const flt_struct& t = flt[1];
    const double s = std::sin(f.psi * con.degtorad), c = std::cos(f.psi * con.degtorad);
    // 55 m straight ahead: heading 0 points to negative z and heading 90 to positive x, hence plus
    // sine for x and minus cosine for z.
    EXPECT_NEAR(t.dob_x, f.dob_x + 55.0 * s, 0.01);
    EXPECT_NEAR(t.dob_z, f.dob_z - 55.0 * c, 0.01);
    // The user's standing height of 1.5 is taken off to reach the ground, then the tow plane's 2.0
    // is added.
    EXPECT_NEAR(t.dob_y, f.dob_y - 1.5 + 2.0, 0.01);
    EXPECT_EQ(t.ai_app_mode, 3);
    EXPECT_FLOAT_EQ(t.psi, f.psi);
    EXPECT_FLOAT_EQ(t.the, 3.0f);
    EXPECT_EQ(t.V_msc, 0.0f);
    EXPECT_FLOAT_EQ(t.flap_rat, 0.5f);
    EXPECT_EQ(veh[1].gear_deploy[70], 0.0f) << "retractable gear starts up, even on the ground";

    init_flt_0(4207, 0);
    expect_runway_start();
    EXPECT_EQ(stg.win_waiting, 1);
    // The flag left by the aerotow start just before must be down again.
    EXPECT_EQ(stg.tow_waiting, 0);
}

TEST_F(Scenario, NearestRunwayOfASurfaceKind)
{
    // the ending flight was at 47 N 121.5 W
    flt[0].dob_lat = 47.0;
    // Distance is measured from where the last flight ended, not from the selected airport.
    flt[0].dob_lon = -121.5;
    add_airport("KASP", 47.0f, -121.6f, 10.0f, {10.0f}, 1000.0f, 162);  // 1: asphalt
    // equally far in degrees: the one met first wins
    add_airport("KGR1", 47.25f, -121.5f, 20.0f, {20.0f}, 1000.0f, 164);         // 2: grass, north
    // 0.25 degrees east is a shorter way over the ground at 47 N than 0.25 degrees north, but the
    // search compares plain degrees. The two therefore tie, and the airport with the lower index
    // wins.
    add_airport("KGR2", 47.0f, -121.25f, 30.0f, {30.0f, 40.0f}, 1000.0f, 164);  // 3: grass, east
    add_airport("KDRT", 47.5f, -121.5f, 40.0f, {50.0f}, 1000.0f, 165);          // 4: dirt
    // The closest entries of all, at 0.1 degrees, so a search that fails to sort out pads or
    // taxiways would stop here.
    add_airport("KPAD", 47.1f, -121.5f, 40.0f, {0.0f, 0.0f}, 30.0f, 170);       // 5: grass helipad
    std::snprintf(vec_apt[5].rwy[0].num_str, 4, "xH1");                         // a taxiway entry never counts
    // Gives the taxiway entry the grass surface, so that it could be mistaken for the nearest
    // grass runway in start 4200.
    vec_apt[5].rwy[0].surf_tex = 164;
    struct {
        // Expected airport and runway index. For 4203 it is entry 1, since entry 0 is the taxiway.
        // For 4202 nothing matches and the selection stays at 0, 0.
        int id, apt, rwy;
    } cases[] = {{4200, 2, 0}, {4201, 4, 0}, {4203, 5, 1}, {4202, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // A start that finds its runway also changes the selection, so it is put back for the next
        // case.
        msc.loc_apt_wrl = 0;
        msc.lcl_rwy_ram = 0;
        start_fx.shifts.clear();
        // The previous start has moved the aircraft, and the search begins at its position.
        flt[0].dob_lat = 47.0;
        flt[0].dob_lon = -121.5;
        const std::string said = alerts_of([&] { init_flt_0(c.id, 0); });
        EXPECT_EQ(said.find("Skyhold Message"), std::string::npos) << "no alert";
        EXPECT_EQ(msc.loc_apt_wrl, c.apt);
        EXPECT_EQ(msc.lcl_rwy_ram, c.rwy);
        EXPECT_EQ(env.over_obs, 1) << "a runway start";
        if (c.id == 4202) {
            EXPECT_TRUE(start_fx.shifts.empty());  // none of that kind: the selected runway
            expect_runway_start();
        } else {
            // The world is moved once, to the runway that was found.
            ASSERT_EQ(start_fx.shifts.size(), 1u);
            EXPECT_FLOAT_EQ((float)start_fx.shifts[0].first, vec_apt[c.apt].rwy[c.rwy].lat);
        }
    }

    // no grass runway anywhere: a plain runway start at the selection, no alert
    vec_apt.resize(2);
    // KSEL and KASP are left, and KASP is asphalt.
    msc.loc_apt_wrl = 0;
    start_fx.shifts.clear();
    const std::string said = alerts_of([] { init_flt_0(4200, 0); });
    EXPECT_EQ(said.find("Skyhold Message"), std::string::npos);
    EXPECT_EQ(msc.loc_apt_wrl, 0);
    EXPECT_TRUE(start_fx.shifts.empty());
    expect_runway_start();
}

TEST_F(Scenario, CatapultAndDeckApproaches)
{
    // Each boat gets its own place, so the resulting position shows which of them a start chose.
    env.boat_x[0] = 2000.0f;
    env.boat_y[0] = 0.5f;
    env.boat_z[0] = -3000.0f;
    env.boat_psi[0] = 90.0f;
    env.boat_x[1] = -5000.0f;
    env.boat_z[1] = 4000.0f;
    env.boat_psi[1] = 200.0f;
    env.boat_x[3] = 100.0f;
    env.boat_z[3] = 100.0f;
    env.boat_x[4] = -700.0f;
    env.boat_z[4] = 900.0f;
    // Sea level lies at -1 here, and the approach heights below are built on that.
    start_fx.ground = [](float, float, int) { return -1.0f; };  // the sea
    for (auto& col : landuse)
        for (auto& u : col) u = 14;

    init_flt_0(4204, 0);
    // on 090: 60 m ahead is +x, 12.5 m to port is -z
    EXPECT_NEAR(flt[0].dob_x, 2060.0, 1e-3);
    EXPECT_NEAR(flt[0].dob_z, -3012.5, 1e-3);
    // Two degrees to the right of the ship's heading of 090.
    EXPECT_FLOAT_EQ(flt[0].psi, 92.0f);
    EXPECT_FLOAT_EQ(flt[0].the, 2.0f);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 15.0f);
    EXPECT_EQ(env.over_carr, 1);
    EXPECT_EQ(stg.cat_waiting, 1);
    EXPECT_EQ(flt[0].parkbrake, 1.0f) << "on the deck, over water";

    // The boat used, the approach heading and the deck height added to the glide path. The heading
    // is the ship's own except for boat 0, where it is 8 degrees less: 90 - 8 = 82. Boats 3 and 4
    // are left without a heading of their own.
    struct {
        int id, boat;
        float psi, deck;
    } cases[] = {{4801, 0, 82.0f, 21.0f}, {4802, 1, 200.0f, 7.0f}, {4803, 3, 0.0f, 97.0f}, {4804, 4, 0.0f, 60.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        init_flt_0(c.id, 0);
        // 90 seconds before the deck at 40 m/s, 3600 m.
        const float dis = 90.0f * 40.0f;
        EXPECT_FLOAT_EQ(flt[0].psi, c.psi);
        // Behind the ship on the approach course, so the signs are the reverse of those for a
        // point ahead.
        EXPECT_NEAR(flt[0].dob_x, env.boat_x[c.boat] - dis * std::sin(c.psi * con.degtorad), 0.01);
        EXPECT_NEAR(flt[0].dob_z, env.boat_z[c.boat] + dis * std::cos(c.psi * con.degtorad), 0.01);
        // The 3.5 degree path rises about 219.8 m over 3600 m. For boat 0 that makes -1 + 219.8 +
        // 21 = 239.8.
        EXPECT_NEAR(flt[0].dob_y, -1.0 + dis * std::sin(3.5 * con.degtorad) + c.deck, 0.01);
        EXPECT_FLOAT_EQ(flt[0].V_msc, 40.0f);
        EXPECT_FLOAT_EQ(flt[0].flap_rat, 0.5f);
        EXPECT_EQ(flt[0].parkbrake, 0.0f);
    }
}

// The restart after a crash repeats the start chosen last: a catapult start
// on the carrier where it has sailed to since, a runway start on its runway.
// A repeat that ends within 10 s of its start goes to the runway instead,
// once the log says so; a start chosen afresh is repeated again.
TEST_F(Scenario, ACrashRestartRepeatsTheStartChosenLast)
{
    env.boat_y[0] = 0.5f;
    env.boat_psi[0] = 90.0f;
    start_fx.ground = [](float, float, int) { return -1.0f; };  // the sea
    for (auto& col : landuse)
        for (auto& u : col) u = 14;
    // The catapult flight that ends at 6 s is still repeated on the ship: the 10 s rule applies to
    // a start that was itself a repeat, not to one chosen by the user.
    struct {
        const char* name;
        int t1, t2;
        float flown_s;  // since the start before the restart
        bool catapult;  // on the shuttle, else the runway
    } cases[] = {
        {"catapult, ended after a minute", 4204, 0, 60.0f, true},
        {"catapult, ended at 6 s", 4204, 0, 6.0f, true},
        {"runway", START_AIRPORT, START_RUNWAY, 60.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case let the ship sail on, so it is brought back first.
        env.boat_x[0] = 2000.0f;
        env.boat_z[0] = -3000.0f;
        init_flt_0(c.t1, c.t2);
        ASSERT_EQ(stg.cat_waiting, c.catapult ? 1 : 0);
        // the ship sails on 200 m while the flight lasts
        env.boat_x[0] = 2200.0f;
        // Sets the length of the flight by hand. It must follow the start, which puts the time
        // back to 0.
        mnw.miss_time = c.flown_s;
        // The second pass shows that a repeat does not use up the remembered start.
        for (int again = 0; again < 2; again++) {
            SCOPED_TRACE(again);
            init_flt_again();
            if (c.catapult) {
                // 60 m ahead of the ship's new x of 2200. The old place would give 2060.
                EXPECT_NEAR(flt[0].dob_x, 2260.0, 1e-3) << "on the shuttle where the ship is now";
                EXPECT_NEAR(flt[0].dob_z, -3012.5, 1e-3);
                EXPECT_EQ(stg.cat_waiting, 1);
                EXPECT_EQ(env.over_carr, 1);
            } else {
                expect_runway_start();
            }
            // Above 10 s, otherwise the next pass would count as a repeat that failed early and go
            // to the runway.
            mnw.miss_time = 30.0f;  // the repeat flew long enough
        }
    }

    // the repeat ends again within 10 s: the runway, said once in the log
    env.boat_x[0] = 2000.0f;
    init_flt_0(4204, 0);
    mnw.miss_time = 20.0f;
    init_flt_again();
    ASSERT_EQ(stg.cat_waiting, 1);
    const std::string said = "The repeated start ended again within 10 s: the flight starts on the runway.\n";
    // Just the text added after this point is compared, so the message must appear once and
    // nothing else with it.
    const size_t before = error_log_text().size();
    // Short of 10 s, and the flight ending here is a repeat: both conditions for the runway are
    // met.
    mnw.miss_time = 7.0f;
    init_flt_again();
    expect_runway_start();
    EXPECT_EQ(stg.cat_waiting, 0);
    EXPECT_EQ(error_log_text().substr(before), said);
    // the start chosen again on the deck is repeated there again
    init_flt_0(4204, 0);
    // The same short flight as before, but after a fresh choice, which wipes out the memory of the
    // failed repeat.
    mnw.miss_time = 7.0f;
    init_flt_again();
    EXPECT_EQ(stg.cat_waiting, 1) << "a first repeat, however soon";
}

TEST_F(Scenario, OpenWaterTakesTheLastPointWithWaterAllAround)
{
    // a lake around (200, 150) and a sea around (260, 240)
    for (int i = 190; i <= 215; i++)
        for (int j = 140; j <= 160; j++) landuse[i][j] = 15;
    // The lake and the sea use different land use codes, and both count as water. The lake is met
    // first, so a search that stopped at its first find would end there.
    for (int i = 250; i <= 275; i++)
        for (int j = 230; j <= 250; j++) landuse[i][j] = 14;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            // World x and z equal the grid indices, so the position found can be read directly as
            // a grid point.
            planexyz[i][j][0] = (float)i;
            planexyz[i][j][1] = -1.0f;
            planexyz[i][j][2] = (float)j;
        }
    init_flt_0(4205, 0);
    // points on the 5-step lattice from (178, 118) whose 25 quads are wet
    EXPECT_EQ(flt[0].dob_x, 268.0);
    // Both values lie on the lattice: 178 + 18 * 5 = 268 and 118 + 26 * 5 = 248.
    EXPECT_EQ(flt[0].dob_z, 248.0);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 0.1f);
    EXPECT_EQ(flt[0].psi, 0.0f);
}

TEST_F(Scenario, FormationRefuellingAndDrop)
{
    // The lead aircraft is placed over this position, and the user's aircraft is then placed
    // relative to the lead.
    flt[0].dob_x = 500.0;
    flt[0].dob_z = -700.0;
    // Heights count from the terrain, so 4000 to 8000 m become 4100 to 8100.
    flt[0].terrain_y_cg = 100.0f;
    veh[1].V_ref_ms = 50.0f;
    veh[1].num_engines = 0;
    veh[1].engn_type[0] = 0;  // a glider lead gets both heights: 4000-8000 m
    alerts_of([] { init_flt_0(4500, 0); });
    const flt_struct& l = flt[1];
    EXPECT_EQ(l.update_type, 1);
    EXPECT_GE(l.dob_y, 4100.0);
    EXPECT_LE(l.dob_y, 8100.0);
    EXPECT_EQ(l.dob_x, 500.0);
    EXPECT_EQ(l.dob_z, -700.0);
    // Air density at the lead's height relative to the sea level value of 1.225.
    const float sigma = find_standard_rho(0, (float)l.dob_y) / 1.225f;
    // Twice the reference speed of 50, raised for thin air: at a quarter of the density it would
    // be 200.
    EXPECT_NEAR(l.V_msc, 100.0f / std::sqrt(sigma), 1e-3);
    // The cast cuts the bearing to whole degrees, and the test has to do the same to land on the
    // same point.
    const float f_b = (float)(int)(l.psi - 10.0f) * con.degtorad;
    // 0.2 nautical miles, about 370 m, behind the lead on that bearing.
    const float fd = 0.2f * con.nmtomtrs;
    EXPECT_NEAR(flt[0].dob_x, l.dob_x - fd * std::sin(f_b), 0.01);
    EXPECT_NEAR(flt[0].dob_z, l.dob_z + fd * std::cos(f_b), 0.01);
    EXPECT_NEAR(flt[0].dob_y, l.dob_y, 0.01);
    EXPECT_FLOAT_EQ(flt[0].psi, l.psi);
    EXPECT_FLOAT_EQ(flt[0].V_msc, l.V_msc);

    // refuelling: behind the tanker with 15 % of the capacity in two tanks
    stg.ref_alt_ft = 20000.0f;
    stg.ref_psi_true = 45.0f;
    stg.ref_v_ktas = 300.0f;
    veh[0].num_tanks = 2;
    veh[0].m_fuel_tot = 1000.0f;
    // Two equal tanks share the load: 15 % of 1000 is 150, or 75 in each. In the drop further down
    // they hold 500 each.
    veh[0].tank_rat[0] = veh[0].tank_rat[1] = 0.5f;
    alerts_of([] { init_flt_0(4501, 0); });
    EXPECT_NEAR(flt[1].dob_y, 20000.0 * con.fttomtrs, 0.01);
    EXPECT_FLOAT_EQ(flt[1].psi, 45.0f);
    EXPECT_NEAR(flt[1].V_msc, 300.0f * con.ktstomsc, 1e-3);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 75.0f);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 75.0f);
    EXPECT_FLOAT_EQ(flt[0].V_msc, flt[1].V_msc);

    // the drop: full tanks, riding at the carrier's height
    stg.car_alt_ft = 40000.0f;
    stg.car_psi_true = 10.0f;
    stg.car_v_ktas = 400.0f;
    alerts_of([] { init_flt_0(4503, 0); });
    EXPECT_EQ(stg.car_inprog, 1);
    EXPECT_NEAR(flt[1].dob_y, 40000.0 * con.fttomtrs, 0.01);
    EXPECT_NEAR(flt[0].dob_y, flt[1].dob_y, 0.01);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 500.0f);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 500.0f);
    // While it hangs on the carrier the aircraft has no speed of its own.
    EXPECT_EQ(flt[0].V_msc, 0.0f);
}

TEST_F(Scenario, BuildingPadNearestTheFormerPosition)
{
    vec_mod_struct plain = zero_mod, pad = zero_mod;
    // Model type 3 marks a building with a pad. The first number of an instance below is the index
    // into vec_mod.
    plain.mod_type = 1;
    pad.mod_type = 3;
    vec_mod = {plain, pad};
    buc[10][10].vec_ins.push_back({0, {0.0f, 0.0f, 0.0f, 0.0f}});  // not a pad
    buc[20][20].vec_ins.push_back({1, {5000.0f, 150.0f, 5000.0f, 0.0f}});
    // About 141 m from the former position, against several kilometres for the other pad.
    buc[30][30].vec_ins.push_back({1, {-900.0f, 200.0f, 100.0f, 0.0f}});
    // Index 7 is beyond the two models, so the search has to pass over it without looking up a
    // model.
    buc[40][40].vec_ins.push_back({7, {-1.0f, 0.0f, 0.0f, 0.0f}});  // no such model
    flt[0].dob_x = -1000.0;
    flt[0].dob_z = 0.0;
    init_flt_0(4800, 0);
    EXPECT_NEAR(flt[0].dob_x, -900.0, 1e-3);
    // 0.05 nautical miles, about 93 m, above the pad, and one nautical mile south of it, as
    // positive z is south.
    EXPECT_NEAR(flt[0].dob_y, 200.0 + 0.05 * con.nmtomtrs, 1e-2);
    EXPECT_NEAR(flt[0].dob_z, 100.0 + con.nmtomtrs, 1e-2);
    EXPECT_FLOAT_EQ(flt[0].V_msc, 40.0f);
    EXPECT_FLOAT_EQ(flt[0].flap_rat, 0.5f);
}

TEST_F(Scenario, ReentryGlidesToEdwards)
{
    // Seven entries, because the glide ends on index 6. It alone has heading 220, so a wrong index
    // would change the result.
    std::vector<float> psis(7, 40.0f);
    psis[6] = 220.0f;
    const int kedw = add_airport("KEDW", 34.9f, -117.9f, 700.0f, psis, 4000.0f);
    struct {
        int id;
        float dist_nm, fps, alt_ft, psi;
        const char* line;
    } cases[] = {
        {4807, 5340.0f, 25750.0f, 450000.0f, 52.0f,
         "This will start you off 5,340 miles downrange at 450,000 feet and 15,400 mph!"},
        {4808, 591.0f, 14000.0f, 167270.0f, 86.0f,
         "This will be the final 12-minute glide to Edwards, and is a moderate challenge."},
        {4809, 40.0f, 2500.0f, 83000.0f, 89.0f,
         "Fly OVER AND PAST Edwards at 60,000 feet, then do a left 230-degree turn to bring it BACK "
         "to Edwards for a landing on 22."},
        {4810, 8.0f, 600.0f, 18000.0f, 220.0f,
         "After this 'Pre-Flare', where you level your descent, get the gear down and touch down "
         "smoothly."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        start_fx.shifts.clear();
        const std::string said = alerts_of([&] { init_flt_0(c.id, 0); });
        EXPECT_NE(said.find(c.line), std::string::npos);
        EXPECT_EQ(msc.loc_apt_wrl, kedw);
        EXPECT_EQ(msc.lcl_rwy_ram, 6);
        EXPECT_EQ(nav.gps_apt_index, kedw);
        EXPECT_EQ(nav.HSIsel, 2);
        // Differs from the value of 2 that goes with HSIsel at 0: the two sources have to be set
        // as a pair.
        EXPECT_EQ(nav.avi_src[0], 1) << "the glass display's course source not on the GPS";
        EXPECT_FLOAT_EQ(flt[0].psi, c.psi);
        // The table gives feet per second, which are turned into knots and then into m/s.
        EXPECT_NEAR(flt[0].V_msc, c.fps * con.fpstokts * con.ktstomsc, 1e-2);
        // The highest start, 4807, is the one that begins in a descent, at 561.7 feet per second.
        EXPECT_NEAR(flt[0].vy, c.id == 4807 ? -561.7f * con.fttomtrs : 0.0f, 1e-3);
        EXPECT_NEAR(flt[0].dob_ele, c.alt_ft * con.fttomtrs, 0.5);
        EXPECT_EQ(flt[0].m_fixed, 1000.0f);
        ASSERT_EQ(start_fx.shifts.size(), 1u);
        const double lat = start_fx.shifts[0].first, lon = start_fx.shifts[0].second;
        if (c.id < 4810) {
            EXPECT_NEAR(lat, 34.9, 1e-4);
            // Due west at the same latitude: 60 nautical miles make a degree, widened by the
            // cosine of the latitude. For 4809 that is 40 / 60 / 0.82 = 0.81 degrees. For 4807 it
            // is about 108.5, which gives -226.4 and wraps to 133.6.
            double want = -117.9 - c.dist_nm / 60.0 / std::cos(34.9 * con.degtorad);
            if (want < -180.0) want += 360.0;  // 4807 starts across the date line
            EXPECT_NEAR(lon, want, 1e-2);
        } else {
            // on the extended centre line, 8 nm before the runway end, to the north-east
            EXPECT_GT(lat, 34.9);
            // Landing on heading 220 means coming from bearing 040, so latitude and longitude are
            // both greater than the airport's.
            EXPECT_GT(lon, -117.9);
        }
    }
    EXPECT_NEAR(flt[0].vy, 0.0f, 1e-6);
}

TEST_F(Scenario, ReentryWithoutItsRunwayFallsBackToTheRunwayStart)
{
    struct {
        const char* what;
        // Six runways end at index 5, one short of the index 6 that the glide needs, so this is
        // the closest case that must still fall back.
        int runways;  // -1: no such airport
    } cases[] = {{"missing airport", -1}, {"three runways", 3}, {"six runways", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps KSEL alone, so that a KEDW from the case before cannot be found.
        vec_apt.resize(1);
        if (c.runways >= 0) add_airport("KEDW", 34.9f, -117.9f, 700.0f, std::vector<float>(c.runways, 40.0f));
        msc.loc_apt_wrl = 0;
        const std::string said = alerts_of([] { init_flt_0(4808, 0); });
        // The explanation is shown even though the start then fails to find its runway.
        EXPECT_NE(said.find("This will start you off 591 miles downrange"), std::string::npos);
        EXPECT_EQ(env.over_obs, 1) << "a runway start";
        // The fallback must leave a runway index that exists at the selected airport.
        EXPECT_LT(msc.lcl_rwy_ram, (int)vec_apt[msc.loc_apt_wrl].rwy.size());
        EXPECT_EQ(flt[0].V_msc, 0.0f);
    }
}

}  // namespace
