// Window 24: the request composed live from the plan, the aircraft, the
// clock and the fuel; the boxes that exclude each other; identifiers in
// upper case; the arrival runway buttons; and the filing when the window is
// left, with what the controller says.
#include <gtest/gtest.h>

#include <cstring>

#include "records/rec_aircraft.h"
#include "records/rec_atc.h"
#include "records/rec_con.h"
#include "records/rec_flight.h"
#include "records/rec_navdb.h"
#include "tests/screens/scr_harness.h"

namespace {

vec_rwy_struct runway(const char* num, float lat, float lon)
{
    vec_rwy_struct r{};
    std::strncpy(r.num_str, num, sizeof r.num_str - 1);
    r.lat = lat;
    r.lon = lon;
    return r;
}

vec_apt_struct airport(const char* id, float lat, float lon, std::vector<const char*> runways)
{
    vec_apt_struct a{};
    std::strncpy(a.apt_id, id, sizeof a.apt_id - 1);
    a.apt_type = 1;
    for (const char* n : runways) a.rwy.push_back(runway(n, lat, lon));
    return a;
}

class FlightPlanWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(24));
        if (con.mtrstoft == 0.0f) CON_init_tables();
        saved_apt_ = vec_apt;
        vec_apt.clear();
        vec_apt.push_back(airport("KMMM", 34.0f, -118.0f, {"09", "18L"}));
        vec_apt.push_back(airport("KRAL", 33.95f, -117.44f, {"09", "x12", "18L", "27R", "H1"}));
        vec_apt.push_back(airport("KONE", 34.1f, -118.1f, {"05"}));
        // the state a flight start leaves
        fpl = fpl_struct{};
        atc = atc_struct{};
        fpl.ifr = fpl.mr = 1;
        std::memcpy(fpl.dep_id_str, "KMMM", 5);
        std::memcpy(fpl.arr_id_str, "KMMM", 5);
        std::strcpy(atc.callsign_for_us, "Skyhawk");
        flt[0].dob_lat = 34.0;
        flt[0].dob_lon = -118.0;
        std::memset(&veh[0], 0, sizeof(veh_struct));
        std::strcpy(veh[0].tailnum, "N172SP");
        std::strcpy(veh[0].name, "Cessna 172SP.acf");
        veh[0].Vne_kts = 200.0f;
        veh[0].num_engines = 1;
        veh[0].engn_type[0] = 0;
        veh[0].SFC[0] = 1e-4f;
        veh[0].power_max = 400.0f;
        flt[0].m_fuel[0] = 2.0f * burn();  // two hours exactly
        mnw.zulu_time = 14 * 3600 + 5 * 60 + 59 + 0.6f;
        mnw.locl_time = 10 * 3600;
        stl.verbal_string.clear();
        mnw.voice_avail = 0;
    }
    void TearDown() override
    {
        vec_apt = saved_apt_;
        mnw.entry_field = -1;
        g_cs_input[0] = 0;
    }
    static float burn() { return veh[0].SFC[0] * veh[0].power_max * 0.65f * 3600.0f; }
    // The request as drawn: the lines from y 80 down, one blank where a line
    // wraps.
    static std::string request()
    {
        const btn_frame f = scr_draw(manage_pln);
        std::string s;
        for (float y = 80.0f; y > 0.0f; y -= 1.0f) {
            const std::string line = f.text(y);
            if (line.empty()) continue;
            if (!s.empty() && s.back() != ' ') s += ' ';
            s += line;
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }
    std::vector<vec_apt_struct> saved_apt_;
};

TEST_F(FlightPlanWindow, RequestAfterAFlightStart)
{
    EXPECT_EQ(request(),
              "Good morning flight service! I would like to file an IFR plan please. This is N172SP, a Cessna "
              "172SP. True airspeed 147 knots, departing KMMM. Proposed departure time is 14 5 Zulu, cruising at 0 "
              "feet, flying direct to KMMM, no remarks. We have 3 hours fuel on board, no alternate airport filed.");
}

TEST_F(FlightPlanWindow, SpeedGreetingAndFuelFollowTheAircraftClockAndTanks)
{
    const struct {
        int engine;
        const char* speed;
    } speeds[] = {{0, "147 knots"}, {1, "147 knots"}, {2, "201 knots"}, {8, "201 knots"}, {4, "268 knots"}, {5, "268 knots"}, {6, "134 knots"}};
    for (const auto& c : speeds) {
        veh[0].engn_type[0] = c.engine;
        EXPECT_NE(request().find(c.speed), std::string::npos) << c.engine;
    }
    veh[0].engn_type[0] = 0;

    const struct {
        float h;
        const char* greeting;
    } times[] = {{11.0f + 59.0f / 60.0f, "Good morning"}, {12.0f, "Good afternoon"}, {17.99f, "Good afternoon"}, {18.0f, "Good evening"}};
    for (const auto& c : times) {
        mnw.locl_time = c.h * 3600.0f;
        EXPECT_EQ(request().rfind(c.greeting, 0), 0u) << c.h;
    }

    const struct {
        float hours;
        const char* said;
    } fuel[] = {{2.0f, "have 3 hours"}, {1.4f, "have 2 hours"}, {0.0f, "have 1 hours"}};
    for (const auto& c : fuel) {
        flt[0].m_fuel[0] = c.hours * burn();
        EXPECT_NE(request().find(c.said), std::string::npos) << c.hours;
    }
}

TEST_F(FlightPlanWindow, BoxesIdentifiersAndAltitude)
{
    // VFR ticked clears IFR; unticked, neither is asked for
    scr_click(manage_pln, 100.0f, 295.0f + 4.0f);
    EXPECT_EQ(fpl.vfr, 1);
    EXPECT_EQ(fpl.ifr, 0);
    std::string r = request();
    EXPECT_NE(r.find("service! I would like to file an VFR plan please. This is"), std::string::npos) << r;
    scr_click(manage_pln, 100.0f, 295.0f + 4.0f);
    EXPECT_EQ(fpl.vfr + fpl.ifr, 0);
    r = request();
    EXPECT_NE(r.find("service! This is N172SP"), std::string::npos) << r;
    // the forms of address
    scr_click(manage_pln, 200.0f, 295.0f + 4.0f);
    EXPECT_EQ(fpl.mrs, 1);
    EXPECT_EQ(fpl.mr, 0);
    scr_click(manage_pln, 200.0f, 315.0f + 4.0f);
    EXPECT_EQ(fpl.mr, 1);
    EXPECT_EQ(fpl.mrs, 0);

    // a lower-case arrival typed in is stored in upper case in the same frame,
    // at most four characters
    scr_click(manage_pln, 470.0f, 258.0f);
    ASSERT_EQ(mnw.entry_field, 1);
    for (int i = 0; i < 4; i++) scr_type(manage_pln, "\b");
    scr_type(manage_pln, "kralx");
    EXPECT_STREQ(fpl.arr_id_str, "KRAL");
    EXPECT_NE(request().find("direct to KRAL,"), std::string::npos);

    // the cruise altitude: whole feet, five digits
    scr_click(manage_pln, 260.0f + 5.0f, 255.0f + 6.0f);  // ten thousands up
    EXPECT_EQ(fpl.cruise_alt, 10000);
    fpl.cruise_alt = 123456;
    scr_draw(manage_pln);
    EXPECT_EQ(fpl.cruise_alt, 99999);
}

TEST_F(FlightPlanWindow, ArrivalRunwayButtons)
{
    std::memcpy(fpl.arr_id_str, "KRAL", 5);
    btn_frame f = scr_draw(manage_pln);
    EXPECT_EQ(atc.plan_apt_wrl, 1);
    // four runways (the 'x' one left out): three a column, the fourth at x 200
    const std::vector<btn_box> boxes = scr_cut(f, BTN_EL_RADIO_BOX);
    ASSERT_EQ(boxes.size(), 8u);
    for (std::size_t i = 0; i < 6; i++) {
        EXPECT_FLOAT_EQ((boxes[i].x0 + boxes[i].x1) / 2, 100.0f) << i;
        EXPECT_FLOAT_EQ((boxes[i].y0 + boxes[i].y1) / 2 - 4.0f, 220.0f - 20.0f * (float)i) << i;
    }
    EXPECT_FLOAT_EQ((boxes[6].x0 + boxes[6].x1) / 2, 200.0f);
    EXPECT_FLOAT_EQ((boxes[6].y0 + boxes[6].y1) / 2 - 4.0f, 220.0f);
    EXPECT_FLOAT_EQ((boxes[7].y0 + boxes[7].y1) / 2 - 4.0f, 200.0f);
    EXPECT_NE(f.text(220.0f).find("RWY 0 9"), std::string::npos) << f.text(220.0f);
    // the helipad's longer label takes two lines
    EXPECT_NE(f.text(205.0f).find("PAD H 1"), std::string::npos) << f.text(205.0f);

    // the second button of runway 2 (list index 2, the 'x' one counted;
    // its buttons come after those of runway 0)
    scr_click(manage_pln, 100.0f, 160.0f + 4.0f);
    EXPECT_EQ(atc.plan_rwy_wrl, 2);
    EXPECT_EQ(atc.plan_rwy_dir, 1);
    // the fourth's reciprocal
    scr_click(manage_pln, 200.0f, 200.0f + 4.0f);
    EXPECT_EQ(atc.plan_rwy_wrl, 4);
    EXPECT_EQ(atc.plan_rwy_dir, 1);

    // an airport with fewer runways: the choice falls back to its first; one
    // within its range is kept
    std::memcpy(fpl.arr_id_str, "KONE", 5);
    scr_draw(manage_pln);
    EXPECT_EQ(atc.plan_apt_wrl, 2);
    EXPECT_EQ(atc.plan_rwy_wrl, 0);
    EXPECT_EQ(atc.plan_rwy_dir, 0);
    std::memcpy(fpl.arr_id_str, "KMMM", 5);
    atc.plan_rwy_wrl = 1;
    atc.plan_rwy_dir = 1;
    scr_draw(manage_pln);
    EXPECT_EQ(atc.plan_apt_wrl, 0);
    EXPECT_EQ(atc.plan_rwy_wrl, 1);
    EXPECT_EQ(atc.plan_rwy_dir, 1);

    // an unknown identifier: no buttons, the choice left as it was
    std::memcpy(fpl.arr_id_str, "ZZZZ", 5);
    f = scr_draw(manage_pln);
    EXPECT_TRUE(scr_cut(f, BTN_EL_RADIO_BOX).empty());
    EXPECT_EQ(atc.plan_apt_wrl, 0);
    EXPECT_EQ(atc.plan_rwy_wrl, 1);
}

TEST_F(FlightPlanWindow, LeavingFilesAmendsOrRefuses)
{
    const std::string refusal =
        "I am unable to find an airport with that identifier. You will need to file to an airport that I have in "
        "my computer.";
    const struct {
        const char* arrival;
        int activated;
        int onfile_after;
        const char* said;  // the end of what is said, "" for nothing
    } cases[] = {
        {"ZZZZ", 0, 0, refusal.c_str()},
        {"KRAL", 0, 1, ""},
        {"KRAL", 1, 0, "flight plan amended as requested."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrival);
        ASSERT_TRUE(scr_open(24));
        fpl.onfile = 0;
        fpl.activated = c.activated;
        atc.vectors_in_progress = 1;
        std::memcpy(fpl.arr_id_str, c.arrival, 5);
        stl.verbal_string.clear();
        MACIBM_startwind(0, "MACIBM_handleclick, close the window");
        EXPECT_EQ(fpl.onfile, c.onfile_after);
        EXPECT_EQ(fpl.activated, c.activated);
        if (std::strlen(c.said) == 0) {
            EXPECT_TRUE(stl.verbal_string.empty()) << stl.verbal_string;
        } else {
            EXPECT_EQ(stl.verbal_string.rfind("Skyhawk ", 0), 0u) << stl.verbal_string;
            const std::string end = c.said;
            ASSERT_GE(stl.verbal_string.size(), end.size());
            EXPECT_EQ(stl.verbal_string.substr(stl.verbal_string.size() - end.size()), end);
        }
        EXPECT_EQ(atc.vectors_in_progress, std::strcmp(c.arrival, "ZZZZ") == 0 ? 1 : 0);
    }
}

}  // namespace
