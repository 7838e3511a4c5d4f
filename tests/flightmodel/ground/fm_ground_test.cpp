// The ground-contact block through the sub-step: brakes, autobrake,
// differential brakes, surface friction, hydroplaning, steering, the yaw
// stop, water bomber, wire and catapult, and the dump; a gear against the
// textbook spring-damper and a hull against its flotation draft.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_ground_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float PI = 3.14159265f;

void fm_hull(float mass);

class Ground : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_ground_aircraft();
        fm_set_attitude(0.0f, 0.0f, 0.0f);
        veh[0].m_max = 3000.0f;
        veh[0].roll_co = 0.02f;
        veh[0].brake_co = 0.8f;
    }
    // Nose gear (steers) and two mains, tyre bottoms 1 m below the CG.
    void tricycle()
    {
        fm_add_gear(67, 0.0f, -3.0f, 1.0f);
        fm_add_gear(68, -1.5f, 1.0f, 1.0f);
        fm_add_gear(69, 1.5f, 1.0f, 1.0f);
        veh[0].gear_steers[67] = 1;
        veh[0].nw_steerdeg1 = 40.0f;
        veh[0].nw_steerdeg2 = 10.0f;
    }
    // Gear bottoms `depth` into the runway top.
    void at_depth(float depth) { flt[0].dob_y = 1.0 - depth; }
    float brake_full() const { return veh[0].m_max * con.g / 2.0f * 0.3f; }
};

TEST_F(Ground, BrakeTorqueIsSharedByTheWheelsThatDoNotSteer)
{
    tricycle();
    flt[0].dob_y = 100.0;  // wheels turning in the air
    struct {
        float omega, park;
        float main_share;  // of m_max g / 2 r
    } cases[] = {{6.0f, 0.999f, 1.0f}, {2.0f, 0.999f, 0.5f}, {0.0f, 0.999f, 0.0f}, {-6.0f, 0.999f, -1.0f}, {6.0f, 0.0f, 0.001f}};
    for (const auto& c : cases) {
        for (int p = 67; p <= 69; p++) flt[0].tire_omega[p] = c.omega;
        flt[0].parkbrake = c.park;
        set_vel_flight(0);
        const float scale = fltlim(c.omega / 4.0f, -1.0f, 1.0f);
        EXPECT_NEAR(flt[0].tire_trq[68], -brake_full() * (c.park + 0.001f) * scale, 0.01f) << c.omega;
        EXPECT_NEAR(flt[0].tire_trq[69], -brake_full() * (c.park + 0.001f) * scale, 0.01f) << c.omega;
        EXPECT_NEAR(flt[0].tire_trq[67], -brake_full() * 0.001f * scale, 1e-4f) << c.omega;
    }
    // every gear steers: one braking wheel is still counted, never zero
    for (int p = 67; p <= 69; p++) veh[0].gear_steers[p] = 1;
    for (int p = 67; p <= 69; p++) flt[0].tire_omega[p] = 6.0f;
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].tire_trq[68], -2.0f * brake_full() * 0.001f, 1e-4f);
}

// The anti-skid judges a wheel by the speed it would roll at (kept from the
// last contact), not by its own: it eases the brake as the tread slips
// behind the surface, lets the brake off by 30 % each sub-step the wheel
// slips by more than 0.2 m/s, however slowly it turns, and puts it back over
// half a second once the wheel rolls again. At walking pace it leaves the
// brake alone.
TEST_F(Ground, AntiSkidFreesAWheelThatSlipsOrStopsOnAFastRoll)
{
    tricycle();
    flt[0].dob_y = 100.0;
    flt[0].parkbrake = 0.5f;
    const float dt = mnw.prd_FM;
    ASSERT_GT(dt, 0.0f);
    struct {
        const char* what;
        bool fresh;         // from a reset
        float term, omega;  // rad/s; the tyres' radius is 0.3 m
        float seconds;      // held for
        float share;        // of the half brake's torque at the end
    } cases[] = {
        {"rolling freely", true, 50.0f, 50.0f, 0.0f, 1.0f},
        {"slipping 0.15 m/s", true, 50.0f, 49.5f, 0.0f, 0.7f},
        {"walking pace", true, 6.0f, 2.0f, 1.0f, 0.5f},  // the torque's fade below 4 rad/s
        {"stopped on a fast roll", true, 50.0f, 2.0f, 10.0f * dt, 0.25f * std::pow(0.7f, 11.0f)},
        {"rolling again", false, 50.0f, 50.0f, 0.25f, std::pow(0.7f, 11.0f) + 0.5f},
        {"rolling on", false, 50.0f, 50.0f, 0.25f, 1.0f},
    };
    for (const auto& c : cases) {
        if (c.fresh) FM_reset_ground_state();
        const int steps = int(c.seconds / dt + 0.5f) + (c.fresh ? 1 : 0);
        for (int i = 0; i < steps; i++) {
            for (int p = 67; p <= 69; p++) {
                flt[0].term_omega[p] = c.term;
                flt[0].tire_omega[p] = c.omega;
            }
            set_vel_flight(0);
        }
        for (int p : {68, 69})
            EXPECT_NEAR(flt[0].tire_trq[p] / (-brake_full() * 0.501f), c.share, 0.02f) << c.what << " " << p;
    }
}

TEST_F(Ground, AutobrakeEasesTheBrakesTowardsItsDeceleration)
{
    tricycle();
    flt[0].dob_y = 100.0;
    veh[0].fbrk_on_td_EQ = 1;
    struct {
        int lvl, fitted;
        float target;  // 0: no autobrake
    } cases[] = {{2, 1, 0.125f}, {3, 1, 0.155f}, {4, 1, 0.225f}, {5, 1, 0.4f}, {1, 1, 0.0f}, {3, 0, 0.0f}};
    for (const auto& c : cases) {
        FM_reset_ground_state();
        veh[0].fbrk_on_td_EQ = c.fitted;
        stg.auto_brake_lvl = c.lvl;
        flt[0].parkbrake = 1.0f;
        const float dt = mnw.prd_FM;
        float red = 0.0f;
        for (int step = 0; step < 3; step++) {
            for (int p = 67; p <= 69; p++) flt[0].tire_omega[p] = 6.0f;
            flt[0].g_axil = 0.3f;  // decelerating at 0.3 g
            set_vel_flight(0);
            for (int p : {68, 69}) {
                float want = 1.001f;
                if (c.target > 0.0f) {
                    red = (1.0f - dt) * red + (0.3f - c.target) * 20.0f * dt;  // once per braking gear
                    want = fltlim(1.001f - red, 0.0f, 1.0f);
                }
                EXPECT_NEAR(flt[0].tire_trq[p], -brake_full() * want, 0.05f) << c.lvl << " " << step << " " << p;
            }
        }
    }
    // held long enough the reduction takes all of the brake, never more
    stg.auto_brake_lvl = 5;
    veh[0].fbrk_on_td_EQ = 1;
    for (int step = 0; step < 500; step++) {
        for (int p = 67; p <= 69; p++) flt[0].tire_omega[p] = 6.0f;
        flt[0].g_axil = 0.6f;
        set_vel_flight(0);
    }
    EXPECT_EQ(flt[0].tire_trq[68], 0.0f);
}

TEST_F(Ground, DifferentialBrakesAddToTheirSide)
{
    tricycle();
    flt[0].dob_y = 100.0;
    flt[0].parkbrake = 0.5f;
    struct {
        float l_add, r_add;
        float left, right;  // brake ratios
    } cases[] = {{0.5f, 0.0f, 1.001f, 0.501f}, {0.0f, 0.3f, 0.501f, 0.801f}, {0.0f, 0.0f, 0.501f, 0.501f}};
    for (const auto& c : cases) {
        flt[0].l_brake_add = c.l_add;
        flt[0].r_brake_add = c.r_add;
        for (int p = 67; p <= 69; p++) flt[0].tire_omega[p] = 6.0f;
        set_vel_flight(0);
        EXPECT_NEAR(flt[0].tire_trq[68] / -brake_full(), c.left, 1e-5f);
        EXPECT_NEAR(flt[0].tire_trq[69] / -brake_full(), c.right, 1e-5f);
    }
}

// One gear under the CG 0.05 m into the surface (5000 N): the rolling
// drag of a locked wheel moving ahead at 2 m/s (F x rco), the side force of
// a wheel starting to slip sideways at 0.01 m/s (F x bco x 0.01 x the slip
// gain 1.8 of a reversed slide), and the same for a skid (F x mco x 0.018).
struct surface_friction {
    float rco, bco, mco;
};

surface_friction measure_friction(int tex)
{
    surface_friction out;
    auto one = [&](int type, float vx, float vz) {
        fm_ground_aircraft();
        fm_set_attitude(0.0f, 0.0f, 0.0f);
        veh[0].m_max = 3000.0f;
        veh[0].roll_co = 0.02f;
        veh[0].brake_co = 0.8f;
        fm_add_gear(68, 0.0f, 0.0f, 1.0f, 0.3f, 1.0e5f, 0.0f);
        veh[0].gear_type[68] = type;
        env.surf_tex = tex;
        flt[0].dob_y = 0.95;
        flt[0].vx = vx;
        flt[0].vz = vz;
        set_vel_flight(0);
    };
    one(2, 0.0f, -2.0f);
    out.rco = flt[0].faxil_gear_acf / 5000.0f;
    one(2, 0.01f, 0.0f);
    out.bco = std::fabs(flt[0].fside_gear_acf) / (5000.0f * 0.018f);
    one(1, 0.01f, 0.0f);
    out.mco = std::fabs(flt[0].fside_gear_acf) / (5000.0f * 0.018f);
    return out;
}

TEST_F(Ground, SurfaceSetsTheFrictionCoefficients)
{
    struct {
        int tex;
        surface_friction want;
    } cases[] = {
        {49, {0.08f, 0.6f, 0.8f}},
        {12, {0.08f, 0.6f, 0.8f}},
        {156, {0.02f, 0.8f, 0.4f}},
        {164, {0.04f, 0.6f, 0.2f}},
        {170, {0.04f, 0.6f, 0.2f}},
        {165, {0.08f, 0.6f, 0.8f}},
        {171, {0.08f, 0.6f, 0.8f}},
        {166, {0.08f, 0.6f, 0.8f}},
        {167, {0.02f, 0.6f, 0.4f}},
    };
    for (const auto& c : cases) {
        const surface_friction got = measure_friction(c.tex);
        EXPECT_NEAR(got.rco, c.want.rco, 1e-4f) << c.tex;
        EXPECT_NEAR(got.bco, c.want.bco, 1e-3f) << c.tex;
        EXPECT_NEAR(got.mco, c.want.mco, 1e-3f) << c.tex;
    }
}

TEST_F(Ground, VeryWetRunwayHydroplanesAboveItsTyrePressureSpeed)
{
    // 60 t on 1 m^2 of tyre: 5.884e5 Pa, 8.90 m/s
    EXPECT_NEAR(0.0116f * std::sqrt(60000.0f * con.g), 8.90f, 0.01f);
    // the very wet runway also halves the grip (slick everywhere)
    struct {
        float contact, speed;
        float bco;
    } cases[] = {{1.0f, 8.8f, 0.4f}, {1.0f, 9.0f, 0.005f}, {0.0f, 9.0f, 0.4f}, {-1.0f, 9.0f, 0.4f}};
    for (const auto& c : cases) {
        SetUp();
        fm_add_gear(68, 0.0f, 0.0f, 1.0f, 0.3f, 1.0e5f, 0.0f);
        veh[0].tire_s_contact = c.contact;
        atm.rway_fric_code = 2;
        flt[0].m_total = 60000.0f;
        flt[0].V_msc = c.speed;
        flt[0].dob_y = 0.95;
        flt[0].vx = 0.01f;  // slipping sideways: F x bco x 0.018
        set_vel_flight(0);
        EXPECT_NEAR(std::fabs(flt[0].fside_gear_acf) / (5000.0f * 0.018f), c.bco, 1e-3f * c.bco) << c.contact << " " << c.speed;
    }
}

TEST_F(Ground, SteeringFollowsTheInputRangeAndGearPosition)
{
    tricycle();
    fm_add_gear(70, 0.0f, 6.0f, 1.0f);  // a steerable tail wheel
    veh[0].gear_steers[70] = 1;
    flt[0].dob_y = 100.0;
    veh[0].nw_cutoff_omega = 10.0f;
    struct {
        int pedals, stick, steer_gear;
        float omega;
        float nose;  // degrees
    } cases[] = {
        {0, 1, 67, 0.0f, 0.5f * 40.0f},     // a stick without a yaw axis: its roll, low speed
        {0, 0, 67, 0.0f, 0.25f * 40.0f},    // keys or the mouse: the rudder keys, never their roll
        {1, 1, 67, 0.0f, 0.25f * 40.0f},    // pedals: the yaw input
        {1, 0, 67, 20.0f, 0.25f * 10.0f},   // fast wheel: the high-speed range
        {1, 0, 500, 20.0f, 0.25f * 40.0f},  // no such gear: the low-speed range
        {1, 0, -3, 20.0f, 0.25f * 40.0f},
    };
    for (const auto& c : cases) {
        mnw.YK_roll = 0.5f;
        mnw.YK_hdng = 0.25f;
        mnw.eq_ped_nobrk = c.pedals;
        mnw.has_joy = c.stick;
        veh[0].steer_gear = c.steer_gear;
        for (int p = 67; p <= 70; p++) flt[0].tire_omega[p] = c.omega;
        set_vel_flight(0);
        EXPECT_NEAR(flt[0].tire_steer[67], c.nose, 1e-5f) << c.pedals << " " << c.stick << " " << c.steer_gear;
        EXPECT_NEAR(flt[0].tire_steer[70], -c.nose, 1e-5f) << c.pedals << " " << c.stick << " " << c.steer_gear;
        EXPECT_EQ(flt[0].tire_steer[68], 0.0f);
    }
    // a castoring wheel in the air points against the sideslip
    veh[0].nw_steerdeg1 = 0.0f;
    flt[0].beta = 7.0f;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].tire_steer[67], -7.0f);
}

TEST_F(Ground, YawStopsOnItsWheelsBelowFiveMetresPerSecond)
{
    struct {
        float height_depth;  // gear depth into the runway; negative: in the air
        float speed;
        int stopped;
    } cases[] = {{0.05f, 1.0f, 1}, {0.05f, 4.9f, 1}, {0.05f, 5.0f, 0}, {-1.0f, 1.0f, 0}};
    for (const auto& c : cases) {
        SetUp();
        tricycle();
        at_depth(c.height_depth);
        flt[0].V_msc = c.speed;
        flt[0].R = 1.0f;
        flt[0].Rrad = con.degtorad;
        set_vel_flight(0);
        if (c.stopped) {
            EXPECT_EQ(flt[0].R, 0.0f) << c.speed;
            EXPECT_EQ(flt[0].Rrad, 0.0f) << c.speed;
            EXPECT_EQ(flt[0].Rdot, 0.0f) << c.speed;
        } else {
            EXPECT_NE(flt[0].R, 0.0f) << c.speed << " " << c.height_depth;
        }
        EXPECT_EQ(flt[0].onground_any, c.height_depth > 0.0f ? 1 : 0);
        EXPECT_EQ(flt[0].onground_all, c.height_depth > 0.0f ? 1 : 0);
    }
}

TEST_F(Ground, OnGroundFlagsComeFromTheGearOnly)
{
    tricycle();
    veh[0].gear_ynodef[67] += 0.5f;  // nose wheel half a metre higher
    at_depth(0.05f);
    set_vel_flight(0);
    EXPECT_EQ(flt[0].onground_any, 1);
    EXPECT_EQ(flt[0].onground_all, 0);
    veh[0].gear_type[67] = 1;  // a skid that does not touch does not count
    set_vel_flight(0);
    EXPECT_EQ(flt[0].onground_all, 1);
}

TEST_F(Ground, BlownTyreTouchesHigherAndDragsMore)
{
    // wheel angle 0: wobble 0.45 + 0.2 x 2 = 0.85; the tyre touches
    // (0.8 - 0.4 x 0.85) x r x the type's factor higher up
    struct {
        int type, blown;
        float factor;
    } cases[] = {{2, 1, 1.0f}, {4, 1, 1.0f}, {3, 1, 0.75f}, {5, 1, 0.5f}, {7, 1, 0.5f}, {1, 1, 0.0f}, {8, 1, 0.0f}, {2, 0, 0.0f}};
    for (const auto& c : cases) {
        SetUp();
        fm_add_gear(68, 0.0f, 0.0f, 1.0f, 0.3f, 1.0e5f, 0.0f);
        veh[0].gear_type[68] = c.type;
        flt[0].fail_stat[38] = c.blown ? 6 : 0;
        at_depth(0.2f);
        set_vel_flight(0);
        const float dy = (0.8f - 0.4f * 0.85f) * 0.3f * c.factor;
        EXPECT_NEAR(flt[0].fnrml_gear_acf, 1.0e5f * (0.2f - dy), 1.0f) << c.type << " " << c.blown;
    }
}

TEST_F(Ground, WaterRudderTurnsAndTheAnchorHolds)
{
    fm_hull(2000.0f);
    flt[0].dob_y = 0.9;
    veh[0].water_rud_area = 0.01f;
    veh[0].water_rud_maxdef = 30.0f;
    veh[0].water_rud_longarm = 5.0f;
    mnw.YK_roll = 0.5f;
    mnw.has_joy = 1;  // a stick without a yaw axis: its roll steers
    flt[0].V_msc = 10.0f;
    // deflection 15 deg: cl 0.75 on 0.01 m^2 at 50 kPa, pushing the stern left
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fside_gear_acf, -0.75f * 0.01f * 50000.0f, 0.01f);
    mnw.eq_ped_nobrk = 1;  // pedals fitted: the yaw input, here 0
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fside_gear_acf, 0.0f, 0.01f);
    mnw.eq_ped_nobrk = mnw.has_joy = 0;  // the keys alone: the rudder keys, here 0, never their roll
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fside_gear_acf, 0.0f, 0.01f);

    // the anchor drops where the brake is set and pulls back to it
    flt[0].V_msc = 0.0f;
    flt[0].dob_x = 3.0;
    flt[0].parkbrake = 0.0f;
    set_vel_flight(0);
    flt[0].parkbrake = 1.0f;
    flt[0].dob_x = 8.0;
    flt[0].dob_z = -40.0;
    flt[0].vx = flt[0].vz = 0.0f;
    flt[0].m_total = 2000.0f;
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fside_gear_acf, 2000.0f * -0.5f, 0.5f);
    EXPECT_NEAR(flt[0].faxil_gear_acf, 2000.0f * 2.0f, 0.5f);  // 40 m off: held at 2 m/s^2
}

TEST_F(Ground, WingTipsAndBodyPointsScrapeTheGround)
{
    // the right wing's tip 5 m out from its root at x 0.6, 0.05 m into the runway
    veh_struct& v = veh[0];
    v.els[9] = 10;
    v.element_len[9] = 0.5f;
    v.lat_sign[9] = 1.0f;
    v.Yarm[9] = -0.95f;
    v.gearcon[9] = 1.0e5f;
    flt[0].dob_y = 0.9;
    struct {
        int separated;
        float nrml;
    } cases[] = {{0, 5000.0f}, {1, 0.0f}};
    for (const auto& c : cases) {
        flt[0].fail_stat[126 + 9] = c.separated ? 6 : 0;
        set_vel_flight(0);
        EXPECT_NEAR(flt[0].fnrml_gear_acf, c.nrml, 0.01f) << c.separated;
        EXPECT_NEAR(flt[0].L, -c.nrml * 5.6f, 0.1f) << c.separated;
        EXPECT_EQ(flt[0].onground_any, 0);  // tips never count as on the ground
    }
    flt[0].fail_stat[126 + 9] = 0;
    v.Yarm[9] = 0.0f;

    // fuselage: the bottoms of sections 4 and 5 reach 0.05 m into the runway;
    // only every second section touches, with a quarter of the spring
    v.part_eq[44] = 1;
    v.gearcon[44] = 1.0e5f;
    for (int s2 = 0; s2 < 20; s2++)
        for (int r = 0; r < 18; r++) v.body_Y[44][s2][r] = 0.5f;
    v.body_Y[44][4][9] = -0.95f;
    v.body_Y[44][5][9] = -0.95f;
    set_vel_flight(0);
    EXPECT_NEAR(flt[0].fnrml_gear_acf, 0.25f * 1.0e5f * 0.05f, 0.01f);
    // a body of the coarse grid never touches land
    v.part_eq[44] = 0;
    v.part_eq[61] = 1;
    v.gearcon[61] = 1.0e5f;
    for (int s2 = 0; s2 < 8; s2++)
        for (int r = 0; r < 10; r++) v.body_Y[61][s2][r] = -0.95f;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].fnrml_gear_acf, 0.0f);
}

TEST_F(Ground, NonsenseGearDataAndWeatherStayFinite)
{
    // values an aircraft file or the weather set-up could hold
    struct {
        int steer_gear, gear_type, brake_lvl, fric_code, wave_dir;
        float radius, mi, contact, vso, wave_length;
    } cases[] = {
        {1000000, -5, 99, 7, 100000, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {-1000000, 1000, -3, -1, -100000, -0.3f, -1.0f, -2.0f, -10.0f, -100.0f},
        {72, 1, 5, 2, 360, 1.0e-9f, 1.0e-9f, 1.0e-9f, 1.0e-9f, 1.0e-9f},
    };
    for (const auto& c : cases) {
        for (int wet = 0; wet <= 1; wet++) {
            SetUp();
            tricycle();
            if (wet) fm_hull(2000.0f);
            veh[0].steer_gear = c.steer_gear;
            veh[0].jett_is_water = 1;
            stg.water_scoop = 1;
            stg.cat_inprog = 1;
            stg.cat_start_time = mnw.totl_time;
            stg.auto_brake_lvl = c.brake_lvl;
            veh[0].fbrk_on_td_EQ = 1;
            flt[0].parkbrake = 1.0f;
            atm.rway_fric_code = c.fric_code;
            atm.rway_patchy = 1;
            atm.wave_dir = c.wave_dir;
            atm.wave_length = c.wave_length;
            atm.wave_height = 2.0f;
            veh[0].tire_s_contact = c.contact;
            veh[0].Vso_kts = c.vso;
            for (int p = 67; p <= 69; p++) {
                veh[0].gear_type[p] = c.gear_type;
                veh[0].tire_radius[p] = c.radius;
                veh[0].tire_mi[p] = c.mi;
                flt[0].fail_stat[37 + p - 67] = 6;
                flt[0].tire_omega[p] = 30.0f;
            }
            at_depth(0.05f);
            flt[0].vz = -20.0f;
            mnw.puff10 = mnw.puff20 = 1;
            for (int step = 0; step < 5; step++) {
                set_vel_flight(0);
                mnw.totl_time += mnw.prd_FM;
            }
            const flt_struct& f = flt[0];
            for (float v : {f.faxil_gear_acf, f.fside_gear_acf, f.fnrml_gear_acf, f.L, f.M, f.N, f.vx, f.vy, f.vz,
                            f.tire_omega[67], f.tire_omega[68], f.m_jettison})
                EXPECT_TRUE(std::isfinite(v)) << c.steer_gear << " " << wet;
        }
    }
}

TEST_F(Ground, GearOnARunwayMatchesTheTextbookSpringDamper)
{
    const float m = 1000.0f, k = 1.0e5f, zeta = 0.1f;
    const float c = 2.0f * zeta * std::sqrt(k * m);
    veh[0].m_empty = m;
    veh[0].m_max = m;
    fm_add_gear(67, 0.0f, 0.0f, 1.0f, 0.3f, k, c);
    mnw.prd_FM = 0.001f;
    const float dt = mnw.prd_FM;
    const float def_static = m * con.g / k;
    at_depth(def_static + 0.05f);

    // successive turning points of the deflection
    std::vector<float> t_ext, def_ext;
    float prev_def = def_static + 0.05f, prev_v = 0.0f;
    for (int step = 0; step < 20000; step++) {
        set_vel_flight(0);
        flt[0].dob_y += flt[0].vy * dt;
        mnw.totl_time += dt;
        const float v = flt[0].vy;
        if ((prev_v < 0.0f && v >= 0.0f) || (prev_v > 0.0f && v <= 0.0f)) {
            t_ext.push_back(float(step) * dt);
            def_ext.push_back(prev_def);
        }
        prev_v = v;
        prev_def = float(1.0 - flt[0].dob_y);
    }
    EXPECT_NEAR(float(1.0 - flt[0].dob_y), def_static, 0.01f * def_static);

    const float w0 = std::sqrt(k / m);
    const float wd = w0 * std::sqrt(1.0f - zeta * zeta);
    ASSERT_GE(t_ext.size(), 6u);
    const float period = t_ext[4] - t_ext[2];
    EXPECT_NEAR(period, 2.0f * PI / wd, 0.03f * 2.0f * PI / wd);
    const float ratio = std::fabs(def_ext[2] - def_static) / std::fabs(def_ext[1] - def_static);
    const float want = std::exp(-zeta * PI / std::sqrt(1.0f - zeta * zeta));
    EXPECT_NEAR(ratio, want, 0.03f * want);
}

// A flat-bottomed hull on part 44: six keel points on each of 19 panels,
// 0.4 m wide and 0.5 m long, keel 1 m below the CG.
void fm_hull(float mass)
{
    veh_struct& v = veh[0];
    v.m_empty = mass;
    v.part_eq[44] = 1;
    for (int s = 0; s < 20; s++) {
        for (int r = 0; r < 18; r++) {
            const int keel = (r >= 5 && r <= 12);
            v.body_X[44][s][r] = keel ? (8.5f - float(r)) * 0.4f : 0.0f;
            v.body_Y[44][s][r] = keel ? -1.0f : 1.0f;
            v.body_Z[44][s][r] = -4.75f + 0.5f * float(s);
        }
    }
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) landuse[i][j] = 15;
    env.over_obs = 0;
    flt[0].terrain_y_cg = 0.0f;
    flt[0].i = flt[0].j = 0;
}

TEST_F(Ground, HullSettlesAtItsFlotationDraft)
{
    const float m = 2000.0f;
    fm_hull(m);
    mnw.prd_FM = 0.005f;
    const float dt = mnw.prd_FM;
    const float draft = m / (con.planet_rho_water * 19.0f * 6.0f * 0.4f * 0.5f);
    flt[0].dob_y = 1.0 - draft + 0.01;
    double sum = 0.0;
    int n = 0;
    for (int step = 0; step < 6000; step++) {
        set_vel_flight(0);
        flt[0].dob_y += flt[0].vy * dt;
        mnw.totl_time += dt;
        if (step >= 5000) {
            sum += 1.0 - flt[0].dob_y;
            n++;
        }
        ASSERT_EQ(flt[0].onground_any, 1);
    }
    EXPECT_NEAR(float(sum / n), draft, 0.02f * draft);
    EXPECT_FALSE(fm_sounds.empty());  // the splash
    EXPECT_EQ(fm_sounds[0].index, 40);
}

TEST_F(Ground, WaterScoopFillsInTwelveSecondsAndDumpEmptiesInFour)
{
    fm_hull(2000.0f);
    flt[0].dob_y = 0.9;
    veh[0].jett_is_water = 1;
    veh[0].m_jettison = 1200.0f;
    stg.water_scoop = 1;
    flt[0].V_msc = 10.0f;
    for (int step = 0; step < 600; step++) {
        flt[0].vy = 0.0f;
        set_vel_flight(0);
    }
    EXPECT_NEAR(flt[0].m_jettison, 600.0f, 1.0f);
    EXPECT_NEAR(flt[0].faxil_aero_acf, 100.0f * 10.0f, 0.01f);  // the water's momentum
    for (int step = 0; step < 700; step++) set_vel_flight(0);
    EXPECT_EQ(flt[0].m_jettison, 1200.0f);

    // the arresting wire replaces the aerodynamic axial sum, scoop drag and all
    stg.wired = 1;
    stg.trap_accel = 30.0f;
    veh[0].jett_is_water = 1;
    flt[0].m_jettison = 100.0f;
    fm_set_air_angles(0.0f, 0.0f);
    const float m_before = 1500.0f;  // mass_and_inertia's figure from the last sub-step
    flt[0].m_total = m_before;
    set_vel_flight(0);
    EXPECT_EQ(flt[0].faxil_aero_acf, m_before * 30.0f);
    stg.wired = 0;

    stg.water_scoop = 0;
    flt[0].m_jettison = 1200.0f;
    flt[0].is_dumping_water = 1;
    for (int step = 0; step < 200; step++) set_vel_flight(0);
    EXPECT_NEAR(flt[0].m_jettison, 600.0f, 1.0f);
    EXPECT_EQ(flt[0].is_dumping_water, 1);
    for (int step = 0; step < 201; step++) set_vel_flight(0);
    EXPECT_EQ(flt[0].m_jettison, 0.0f);
    EXPECT_EQ(flt[0].is_dumping_water, 0);
}

TEST_F(Ground, WireAddsItsPitchAndYawMoments)
{
    flt[0].dob_y = 100.0;
    stg.wired = 1;
    stg.trap_accel = 20.0f;
    fm_set_air_angles(5.0f, -3.0f);
    flt[0].m_total = 1500.0f;
    set_vel_flight(0);
    EXPECT_FLOAT_EQ(flt[0].faxil_aero_acf, 1500.0f * 20.0f);
    EXPECT_NEAR(flt[0].M, -1500.0f * 20.0f * 3.0f * std::sin(5.0f * con.degtorad), 0.5f);
    EXPECT_NEAR(flt[0].N, -1500.0f * 20.0f * 3.0f * std::sin(-3.0f * con.degtorad), 0.5f);
}

TEST_F(Ground, CatapultDrawsTheShuttleAlongItsStrokeAndLetsGo)
{
    // carrier at the origin heading north, level; the aircraft in the air
    fm_add_gear(67, 0.0f, -2.0f, 1.0f);
    flt[0].dob_y = 100.0;
    env.over_obs = 0;
    veh[0].Vso_kts = 100.0f;
    const float L = std::sqrt(3.4f * 3.4f + 92.0f * 92.0f);
    EXPECT_NEAR(L, 92.06f, 0.005f);
    const float T = 2.0f * L / (1.5f * 100.0f * con.ktstomsc);  // constant acceleration to 1.5 Vso

    auto pull_at = [&](float t, float* side, float* nrml, float* axial) {
        mnw.totl_time = t;
        flt[0].m_total = 1500.0f;
        set_vel_flight(0);
        *side = flt[0].fside_gear_acf;
        *nrml = flt[0].fnrml_gear_acf;
        *axial = flt[0].faxil_gear_acf;
    };
    float side, nrml, axial;
    // Waiting, the gear is held at the start of the track: stiffly (a
    // tenth of a metre off takes 2.5 m/s^2) and damped against the deck's
    // own motion (the carrier steams north at 15 m/s: an aircraft keeping
    // up with it feels no damping, one standing still over the sea is
    // pulled ahead), and an aircraft far from the shuttle is pulled at 2 g
    // at most. The wheel's foot lies 2 m ahead of the aircraft and 2 m
    // under it.
    struct Held {
        double x, z;
        float vz, t, side, axial;
    };
    const float g2 = 2.0f * con.g * 1500.0f;
    stg.cat_waiting = 1;
    for (const Held& h : {Held{-12.5, -58.1, -15.0f, 50.0f, 0.0f, 1500.0f * 2.5f},
                          Held{-12.5, -58.1, 0.0f, 52.0f, 0.0f, -g2}, Held{0.0, 0.0, -15.0f, 60.0f, -g2, -g2}}) {
        flt[0].dob_x = h.x, flt[0].dob_z = h.z;
        flt[0].vz = h.vz;
        pull_at(h.t, &side, &nrml, &axial);
        EXPECT_EQ(stg.cat_start_time, h.t);
        EXPECT_NEAR(side, h.side, 1.0f) << h.z;
        EXPECT_NEAR(axial, h.axial, 1.0f) << h.z;
        EXPECT_NEAR(nrml, -g2, 1.0f) << "pulled down onto the deck, as hard as the hold goes";
    }
    flt[0].vz = 0.0f;
    stg.cat_waiting = 0;
    stg.cat_inprog = 1;
    stg.cat_start_time = 100.0f;

    // from rest, the stroke's share is the square of the time's share: at
    // the end the shuttle moves at 2 L / T = 1.5 Vso. Calls more than 1 s
    // apart carry no rate terms.
    EXPECT_NEAR(2.0f * L / T, 1.5f * 100.0f * con.ktstomsc, 1e-3f);
    for (float tq : {0.0f, 0.5f, 0.999f}) {
        pull_at(100.0f + tq * T, &side, &nrml, &axial);
        const float q = tq * tq;
        // desired point minus the tyre bottom at (0, 99, -2)
        const float dz = (-60.0f - 92.0f * q) - (-2.0f);
        const float dx = -12.5f + 3.4f * q;
        const float dy = 21.0f - 99.0f;
        EXPECT_NEAR(side, 1500.0f * dx, 1.0f) << tq;
        EXPECT_NEAR(nrml, 1500.0f * dy * 5.0f, 5.0f) << tq;
        EXPECT_NEAR(axial, 1500.0f * dz, 2.0f) << tq;
        EXPECT_EQ(stg.cat_inprog, 1);
    }
    // the first sub-step after the stroke time lets go and pulls no more
    pull_at(100.0f + T + 0.005f, &side, &nrml, &axial);
    EXPECT_EQ(stg.cat_inprog, 0);
    EXPECT_EQ(axial, 0.0f);
    EXPECT_EQ(side, 0.0f);

    // an aircraft file without a stall speed: a stroke of 1 kt, still finite
    veh[0].Vso_kts = 0.0f;
    stg.cat_inprog = 1;
    stg.cat_start_time = 1000.0f;
    pull_at(1000.0f + 200.0f, &side, &nrml, &axial);
    EXPECT_EQ(stg.cat_inprog, 1);
    EXPECT_TRUE(std::isfinite(axial));
    pull_at(1000.0f + 2.0f * L / (1.5f * con.ktstomsc) + 0.01f, &side, &nrml, &axial);
    EXPECT_EQ(stg.cat_inprog, 0);
}

TEST_F(Ground, DumpShowsEachContactAndWaterPart)
{
    stl.text[820 + 67] = "Gear 1";
    stl.text[820 + 44] = "Fuselage";
    fm_add_gear(67, 0.0f, 0.0f, 1.0f, 0.3f, 1.0e5f, 0.0f);
    at_depth(0.05f);
    fm_open_log();
    mnw.cyc_out = 1;
    set_vel_flight(0);
    mnw.cyc_out = 0;
    std::string log = fm_read_log();
    const std::string marks3(3, char(0xA5));
    EXPECT_NE(log.find(marks3 + "GROUND-CONTACT ON Gear 1:" + std::string(67, char(0xA5)) + "\n"), std::string::npos);
    EXPECT_NE(log.find("  fy_spring_veh  =   5000.00 N.\n"), std::string::npos);
    EXPECT_NE(log.find("     v_road      =   0.00 m/s.\n"), std::string::npos);
    EXPECT_NE(log.find("  fco_max        =   0.80000.\n"), std::string::npos);
    EXPECT_NE(log.find("After landing gear:"), std::string::npos);

    fm_hull(2000.0f);
    veh[0].part_eq[67] = 0;
    flt[0].dob_y = 0.9;
    fm_open_log();
    mnw.cyc_out = 1;
    set_vel_flight(0);
    mnw.cyc_out = 0;
    log = fm_read_log();
    EXPECT_NE(log.find("\n" + std::string(100, char(0xA5)) + "\n" + marks3 + "Fuselage WATER-CONTACT" +
                       std::string(72, char(0xA5)) + "\n" + std::string(100, char(0xA5)) + "\n"),
              std::string::npos);
}

}  // namespace
