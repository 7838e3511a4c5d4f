// The carrier's landing signal officer: the groove window, the opening call
// and the corrections.
#include "tests/cockpit_io/atc/atc_fixture.h"

#include <cmath>

namespace {

class AtcLso : public AtcTest {
protected:
    void SetUp() override
    {
        AtcTest::SetUp();
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        env.boat_x[0] = env.boat_z[0] = 0.0f;
        env.boat_y[0] = 0.0f;
        env.boat_psi[0] = 5.0f;  // landing heading 357 true
        // a jet of the fighter cockpit, flown by angle of attack
        veh[0].cockpit_type = 2;
        veh[0].V_ref_ms = 130.0f * con.ktstomsc;
        flt[0].v_ind_kts = 250.0f;  // what its angle of attack says holds, whatever its speed
        fly(2.0f, 3.5f, 0.0f, 0.0f, 9.0f);
    }
    // The aircraft at (dx, dy, dz) from the point 17 m over the carrier's
    // origin; the camera, which the officer never asks, stays on the deck
    // astern, where the landing aid shows it far below the path.
    static void at(float dx, float dy, float dz)
    {
        flt[0].dob_x = double(env.boat_x[0]) + double(dx);
        flt[0].dob_y = double(env.boat_y[0]) + double(dy) + double(CARR_REF_Y);
        flt[0].dob_z = double(env.boat_z[0]) + double(dz);
        atc.carr_dxyz[0] = 0.0f, atc.carr_dxyz[1] = -10.0f, atc.carr_dxyz[2] = 150.0f;
    }
    // The aircraft dis_nm out on a bearing `off` degrees from the landing
    // line, gs degrees above the deck point, heading psi_off off the landing
    // heading, at angle of attack alpha.
    static void fly(float dis_nm, float gs, float off, float psi_off, float alpha)
    {
        const float land = env.boat_psi[0] - 8.0f;
        const float b = (land + off) / con.radtodeg;
        const float d = dis_nm * con.nmtomtrs;
        at(-d * std::sin(b), d * std::tan(gs / con.radtodeg), d * std::cos(b));
        flt[0].psi = land + psi_off;
        flt[0].alpha = alpha;
    }
    std::vector<std::string> call()
    {
        snd_calls.clear();
        LSO_respond();
        return spoken();
    }
};

TEST_F(AtcLso, OpeningCallOncePerGrooveEntry)
{
    EXPECT_EQ(call(), std::vector<std::string>{"Call the ball, I L S 1 0 8 point 0 0, heading 3 5 7"});
    EXPECT_EQ(atc.car_in_groove, 1);
    EXPECT_TRUE(call().empty());  // on glide path, on speed, lined up
    fly(2.0f, 3.5f, 20.0f, 0.0f, 9.0f);
    EXPECT_TRUE(call().empty());
    EXPECT_EQ(atc.car_in_groove, 0);
    fly(2.0f, 3.5f, 0.0f, 0.0f, 9.0f);
    EXPECT_EQ(call().size(), 1u);
    EXPECT_EQ(atc.car_in_groove, 1);
}

TEST_F(AtcLso, Corrections)
{
    struct Case {
        float dis, gs, off, alpha;
        const char* said;
    };
    const Case cases[] = {
        {2.0f, 6.5f, 0.0f, 9.0f, "Power Off"},
        {2.0f, 1.5f, 0.0f, 9.0f, "Power"},
        {2.0f, 3.5f, 0.0f, 4.0f, "Power Off"},
        {2.0f, 3.5f, 0.0f, 14.0f, "Power"},
        {2.0f, 3.5f, 4.0f, 9.0f, "Right for line up"},
        {2.0f, 3.5f, -4.0f, 9.0f, "Come left"},
        {2.0f, 3.5f, 2.5f, 11.9f, ""},
        {2.0f, 7.0f, -5.0f, 4.0f, "Power Off"},  // high is said before the rest
        {0.2f, 7.0f, 0.0f, 9.0f, "Wave Off!"},
        {0.2f, 1.5f, 0.0f, 9.0f, "Wave Off!"},
        {0.2f, 3.5f, 0.0f, 4.0f, "Attitude!"},
        {0.2f, 3.5f, 0.0f, 14.0f, ""},
        {0.2f, 3.5f, 6.0f, 9.0f, ""},
    };
    for (const Case& c : cases) {
        atc.car_in_groove = 1;
        fly(c.dis, c.gs, c.off, 0.0f, c.alpha);
        const std::vector<std::string> said = call();
        EXPECT_EQ(said.empty() ? "" : said[0], c.said) << c.dis << " nm gs " << c.gs << " off " << c.off
                                                       << " alpha " << c.alpha;
        EXPECT_EQ(atc.car_in_groove, 1);
    }
}

// Any other aircraft is judged by its own approach speed, 1.3 times its
// landing stall speed (the light single's 61 kt), whatever its angle of
// attack: fast over 10 kt above it, slow over 5 kt below; the path and the
// line-up are judged as for the jets.
TEST_F(AtcLso, OtherAircraftByTheirOwnApproachSpeed)
{
    veh[0].cockpit_type = 0;
    veh[0].V_ref_ms = 1.3f * 47.0f * con.ktstomsc;
    struct Case {
        float dis, gs, off, alpha, kias;
        const char* said;
    };
    const Case cases[] = {
        {2.0f, 4.0f, 0.0f, 4.0f, 61.0f, ""},  // on the path at its approach speed
        {2.0f, 4.0f, 0.0f, 4.0f, 70.5f, ""},
        {2.0f, 4.0f, 0.0f, 4.0f, 71.5f, "Power Off"},
        {2.0f, 4.0f, 0.0f, 14.0f, 56.5f, ""},
        {2.0f, 4.0f, 0.0f, 9.0f, 55.5f, "Power"},
        {2.0f, 6.5f, 0.0f, 4.0f, 61.0f, "Power Off"},
        {2.0f, 1.5f, 0.0f, 4.0f, 61.0f, "Power"},
        {2.0f, 4.0f, 4.0f, 4.0f, 61.0f, "Right for line up"},
        {0.2f, 4.0f, 0.0f, 4.0f, 61.0f, ""},
        {0.2f, 4.0f, 0.0f, 9.0f, 75.0f, "Attitude!"},
        {0.2f, 1.5f, 0.0f, 4.0f, 61.0f, "Wave Off!"},
    };
    for (const Case& c : cases) {
        atc.car_in_groove = 1;
        fly(c.dis, c.gs, c.off, 0.0f, c.alpha);
        flt[0].v_ind_kts = c.kias;
        const std::vector<std::string> said = call();
        EXPECT_EQ(said.empty() ? "" : said[0], c.said)
            << c.dis << " nm gs " << c.gs << " off " << c.off << " alpha " << c.alpha << " at " << c.kias << " kt";
    }
}

TEST_F(AtcLso, GrooveWindowEdges)
{
    struct Case {
        const char* what;
        float dis, gs, off, psi_off;
        bool inside;
    };
    const Case cases[] = {
        {"gs 1.05", 2.0f, 1.05f, 0, 0, true},
        {"gs 0.95", 2.0f, 0.95f, 0, 0, false},
        {"gs 8.95", 2.0f, 8.95f, 0, 0, true},
        {"gs 9.05", 2.0f, 9.05f, 0, 0, false},
        {"0.11 nm", 0.11f, 3.5f, 0, 0, true},
        {"0.09 nm", 0.09f, 3.5f, 0, 0, false},
        {"4.95 nm", 4.95f, 3.5f, 0, 0, true},
        {"5.05 nm", 5.05f, 3.5f, 0, 0, false},
        {"off 14.9", 2.0f, 3.5f, 14.9f, 0, true},
        {"off -15.1", 2.0f, 3.5f, -15.1f, 0, false},
        {"heading 14", 2.0f, 3.5f, 0, 14.0f, true},
        {"heading exactly 15", 2.0f, 3.5f, 0, 15.0f, false},
        {"heading exactly -15", 2.0f, 3.5f, 0, -15.0f, false},
    };
    for (const Case& c : cases) {
        atc.car_in_groove = 0;
        fly(c.dis, c.gs, c.off, c.psi_off, 9.0f);
        EXPECT_EQ(call().size(), c.inside ? 1u : 0u) << c.what;
        EXPECT_EQ(atc.car_in_groove, c.inside ? 1 : 0) << c.what;
    }
}

TEST_F(AtcLso, ExactWindowBoundsAreInside)
{
    // viewpoints whose computed distance or glide angle lands exactly on a bound
    const float land = env.boat_psi[0] - 8.0f;
    flt[0].psi = land;
    flt[0].alpha = 9.0f;
    const float b = land / con.radtodeg;
    for (float bound : {0.1f, 5.0f}) {
        float d = bound * con.nmtomtrs;
        auto dis_of = [&](float dd) {
            const float dx = -dd * std::sin(b), dz = dd * std::cos(b);
            return con.mtrstonm * std::sqrt(dx * dx + dz * dz);
        };
        for (int i = 0; i < 200 && dis_of(d) != bound; i++) d = std::nextafter(d, dis_of(d) > bound ? 0.0f : 1e9f);
        ASSERT_EQ(dis_of(d), bound);
        at(-d * std::sin(b), d * 0.06f, d * std::cos(b));
        atc.car_in_groove = 0;
        EXPECT_EQ(call().size(), 1u) << bound << " nm";
    }
    env.boat_psi[0] = 8.0f;
    flt[0].psi = 0.0f;
    for (float bound : {1.0f, 9.0f}) {
        // not every distance has a height whose angle is exactly the bound
        bool found = false;
        float dz = 2.0f * con.nmtomtrs;
        for (int k = 0; k < 100 && !found; k++, dz = std::nextafter(dz, 1e9f)) {
            const float dis = con.mtrstonm * std::sqrt(dz * dz);
            auto gs_of = [&](float dy) { return std::atan2(dy, dis * con.nmtomtrs) * con.radtodeg; };
            float dy = dis * con.nmtomtrs * std::tan(bound / con.radtodeg);
            for (int i = 0; i < 8; i++) dy = std::nextafter(dy, 0.0f);
            for (int j = 0; j < 16 && !found; j++, dy = std::nextafter(dy, 1e9f)) {
                if (gs_of(dy) != bound) continue;
                found = true;
                at(0.0f, dy, dz);
            }
        }
        ASSERT_TRUE(found) << bound;
        atc.car_in_groove = 0;
        EXPECT_EQ(call().size(), 1u) << "gs " << bound;
    }
}

// The officer watches the aircraft, not the camera: held on the catapult
// with the camera astern in the groove, slow, nose high, he says nothing;
// in the groove with the camera on the deck, he calls the aircraft's path.
TEST_F(AtcLso, TheAircraftNotTheCamera)
{
    const float land = env.boat_psi[0] - 8.0f;
    const float b = land / con.radtodeg, d = 0.2f * con.nmtomtrs;
    atc.car_in_groove = 1;
    for (int k = 0; k < 3; k++) {
        at(-20.0f, 4.0f, -60.0f);  // on the deck, at the bow
        flt[0].psi = env.boat_psi[0];
        flt[0].alpha = 0.0f;
        atc.carr_dxyz[0] = -d * std::sin(b);
        atc.carr_dxyz[2] = d * std::cos(b);
        atc.carr_dxyz[1] = d * std::tan(3.5f / con.radtodeg);
        EXPECT_TRUE(call().empty()) << k;
        EXPECT_EQ(atc.car_in_groove, 0);
    }
    fly(0.2f, 7.0f, 0.0f, 0.0f, 9.0f);
    EXPECT_EQ(call().size(), 1u) << "the opening call";
    EXPECT_EQ(call(), std::vector<std::string>{"Wave Off!"}) << "high, close in";
    fly(0.2f, 3.5f, 0.0f, 0.0f, 9.0f);
    EXPECT_TRUE(call().empty()) << "on the path";
}

TEST_F(AtcLso, RotorcraftAndCarrierOutOfTheRegion)
{
    veh[0].has_collective = 1;
    EXPECT_EQ(call().size(), 1u);  // the opening call all the same
    fly(2.0f, 7.0f, 0.0f, 0.0f, 4.0f);
    EXPECT_TRUE(call().empty());
    veh[0].has_collective = 0;

    env.boat_x[0] = 60000.0f;
    fly(2.0f, 20.0f, 0.0f, 0.0f, 9.0f);  // far outside the window
    EXPECT_TRUE(call().empty());
    EXPECT_EQ(atc.car_in_groove, 1);  // unchanged
    atc.car_in_groove = 0;
    fly(2.0f, 3.5f, 0.0f, 0.0f, 9.0f);
    EXPECT_TRUE(call().empty());
    EXPECT_EQ(atc.car_in_groove, 0);
}

}  // namespace
