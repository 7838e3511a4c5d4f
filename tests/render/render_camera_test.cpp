// The camera as the library's callers see it: view requests and actions,
// the eye of each view type, the look offsets, the zoom, the projection
// window and the world view angles (against scipy's Rotation).
#include "tests/render/render_test_support.h"

#include <cmath>
#include <cstdio>

#include "records/rec_msc.h"
#include "tests/support/outside_program.h"

namespace {

// Sets the program's globals to a known state, runs camera frames and compares what they leave in
// ren and mnw. A view is asked for with request and taken by the next camera frame; the second
// argument of camera is the frame time in seconds. Eyes that ease to their place get several
// hundred frames before they are compared, while limits, toggles and angles are checked after a
// single one. Where the base angles must be exact, a camera hook in render_calls supplies them,
// and two cases take their expected values from a Python script.
constexpr float PI_F = 3.14159265358979f;

// A local airport at the region's reference point, elevation 100 m, with
// whatever the case gives it.
struct AirportFixture {
    AirportFixture()
    {
        // Clearing first leaves exactly one airport, at index 0, which is the one loc_apt_wrl
        // selects below.
        vec_apt.clear();
        // Value-initialised, so tower and beacon positions start at zero, which the tower cases
        // use for "has none".
        vec_apt_struct a{};
        a.h = 100.0f;
        vec_apt.push_back(a);
        msc.loc_apt_wrl = 0;
        env.boat_x[0] = 1.0e6f;  // the carrier far away
        env.boat_y[0] = 0.0f;
        env.boat_z[0] = 1.0e6f;
        env.boat_the[0] = env.boat_psi[0] = env.boat_phi[0] = 0.0f;
    }
    ~AirportFixture() { vec_apt.clear(); }
    vec_apt_struct& apt() { return vec_apt[0]; }
};

// Expected positions go through the program's own conversion, so the cases test which point was
// chosen and not the conversion itself. The result is narrowed to float like the eye it is
// compared with.
void local_point(double lat, double lon, double ele, float* p)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
    p[0] = float(x);
    p[1] = float(y);
    p[2] = float(z);
}

constexpr double REF_LAT = 35.0, REF_LON = -116.5;  // the fixture region's reference point

TEST_F(RenderTest, ViewRequestsTakenOrDropped)
{
    for (int type = 1500; type <= 1539; type++) {
        if ((type >= 1501 && type <= 1503) || (type >= 1527 && type <= 1537)) continue;  // actions
        SCOPED_TRACE(type);
        // Of the types left in the loop, 1504, 1526 and 1538 are the ones to be dropped.
        const bool known = type == 1500 || (type >= 1505 && type <= 1525) || type == 1539;
        // The start state makes both outcomes visible: a dropped request leaves view 1525 and zoom
        // 3. A request for 1525 itself shows as taken by its zoom going back to 1.
        ren.view_type_act = 1525;
        ren.view_is_external = 0;
        ren.zoom_req = ren.zoom_act = 3.0f;
        ren.view_menu_TYPE = type;
        camera(1);
        EXPECT_EQ(ren.view_type_act, known ? type : 1525);
        EXPECT_FLOAT_EQ(ren.zoom_act, known ? 1.0f : 3.0f);
        EXPECT_FLOAT_EQ(ren.zoom_req, known ? 1.0f : 3.0f);
        const bool outside = type == 1515 || type == 1516 || (type >= 1518 && type <= 1522) || type == 1539;
        EXPECT_EQ(ren.view_is_external, known && outside ? 1 : 0);
        // The request is used up whether it was taken or dropped, so it does not come back on the
        // next frame.
        EXPECT_EQ(ren.view_menu_TYPE, -1);
        EXPECT_EQ(ren.view_menu_ACTION, -1);
    }
    // the first frame of a flight starts unzoomed too
    ren.zoom_req = ren.zoom_act = 7.0f;
    mnw.first_miss_cycle = 1;
    camera(1);
    EXPECT_FLOAT_EQ(ren.zoom_act, 1.0f);
    EXPECT_FLOAT_EQ(ren.zoom_req, 1.0f);
}

TEST_F(RenderTest, LookDownToggleInForwardViewsOnly)
{
    const struct {
        int view;
        bool acts;
    } cases[] = {{1500, true}, {1505, true}, {1511, true}, {1520, true}, {1524, true}, {1525, true}, {1512, false}, {1515, false}, {1518, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        ren.view_type_act = c.view;
        // The view type is written directly here, without a request, so the outside flag has to be
        // set to match it by hand.
        ren.view_is_external = c.view >= 1515 && c.view <= 1520;
        mnw.look_down_deg_req = mnw.look_down_deg_act = 0.0f;
        request(1501);
        camera(1);
        // In one frame of 0.02 s the actual angle covers 5 * 0.02 = 0.1 of the gap, so -10
        // requested gives -1 below.
        EXPECT_FLOAT_EQ(mnw.look_down_deg_req, c.acts ? -10.0f : 0.0f);
        // the actual angle follows at 5 per second
        EXPECT_NEAR(mnw.look_down_deg_act, c.acts ? -1.0f : 0.0f, 1e-5f);
        request(1501);
        camera(1);
        EXPECT_FLOAT_EQ(mnw.look_down_deg_req, 0.0f) << "pressed again: back up";
    }
}

TEST_F(RenderTest, ViewActionsToggle)
{
    struct Case {
        int action;
        // A function and not a value, because the flags live in different structs and must be read
        // after the frame has run.
        std::function<int()> value;
        int before, after;
    };
    // The flags flip between 0 and 1, but show_path counts up and wraps: 6 becomes 7, and 7
    // becomes 0.
    const Case cases[] = {
        {1530, [] { return ren.trans_panel; }, 0, 1},
        {1530, [] { return ren.trans_panel; }, 1, 0},
        {1531, [] { return flt[0].smoking; }, 0, 1},
        {1532, [] { return ren.sunglasses_on; }, 0, 1},
        {1533, [] { return ren.night_vision_on; }, 1, 0},
        {1535, [] { return ren.show_path; }, 6, 7},
        {1535, [] { return ren.show_path; }, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // The five fields get the same start value, so the one that the case reads is right
        // whichever it is.
        ren.trans_panel = ren.sunglasses_on = ren.night_vision_on = flt[0].smoking = ren.show_path = c.before;
        request(c.action);
        camera(1);
        EXPECT_EQ(c.value(), c.after);
        EXPECT_EQ(ren.view_menu_ACTION, -1);
    }
}

// The replay switch saves the aircraft with replay 5 and puts it back with
// replay 0.
TEST_F(RenderTest, ReplayToggleKeepsTheAircraft)
{
    flt[0].dob_x = 120.0;
    flt[0].dob_z = -340.0;
    // Latitude and longitude are derived from the x and z just set, so that both forms of the
    // position agree when the aircraft is saved.
    xdob_latlonel_with_xyz(&flt[0].dob_lat, &flt[0].dob_lon, &flt[0].dob_ele, flt[0].dob_x, flt[0].dob_y,
                           flt[0].dob_z);
    flt[0].psi = 33.0f;
    request(1534);
    camera(1);
    EXPECT_EQ(mnw.replay_mode, 5);
    // Position and heading are moved well away, so the checks after the second press can pass only
    // if the saved values came back.
    flt[0].dob_x = 5000.0;
    flt[0].dob_lat += 0.01;
    flt[0].psi = 200.0f;
    request(1534);
    camera(1);
    EXPECT_EQ(mnw.replay_mode, 0);
    EXPECT_NEAR(flt[0].dob_x, 120.0, 0.5);
    EXPECT_NEAR(flt[0].dob_z, -340.0, 0.5);
    EXPECT_NEAR(flt[0].psi, 33.0f, 0.01f);
}

TEST_F(RenderTest, NetworkVisualRolesHoldTheirViews)
{
    net.use_ip[14] = 1;
    ren.view_type_act = 1500;
    // Several frames, to show that the view is held and not just set once.
    camera(3);
    EXPECT_EQ(ren.view_type_act, 1525) << "an outside visual shows the view without panel";
    net.use_ip[15] = 1;
    std::vector<int> seen;
    // One frame per step, since the view changes from frame to frame when both roles are set.
    for (int k = 0; k < 4; k++) {
        camera(1);
        seen.push_back(ren.view_type_act);
    }
    EXPECT_EQ(seen, (std::vector<int>{1500, 1525, 1500, 1525})) << "both roles: the views alternate";
}

// Orbit and chase: the eye settles on the orbit sphere round the aircraft,
// the base angles look at it.
TEST_F(RenderTest, OrbitAndChaseEyes)
{
    flt[0].dob_x = 1000.0;
    flt[0].dob_y = 500.0;
    flt[0].dob_z = -2000.0;
    ren.circ_dist = 50.0f;
    struct Case {
        const char* name;
        int view;
        float circ_psi, circ_the;
        float psi, track, speed;
        float want_dx, want_dz;  // eye minus aircraft, over the orbit distance
    };
    // With x east and z south, heading h points along (sin h, -cos h), and the eye sits opposite.
    // Heading 179 points along (s1, c1), so behind it is (-s1, -c1); track -179 gives (s1, -c1).
    // The half-way case averages the plain numbers, (179 - 179) / 2 = 0, which points north and
    // puts the eye south at (0, 1).
    const float s1 = std::sin(1.0f * PI_F / 180.0f), c1 = std::cos(1.0f * PI_F / 180.0f);
    const Case cases[] = {
        {"orbit P 0: south of the aircraft", 1519, 0.0f, 0.0f, 0, 0, 0, 0.0f, 1.0f},
        {"orbit P 90: west", 1519, 0.5f * PI_F, 0.0f, 0, 0, 0, -1.0f, 0.0f},
        {"orbit with panel", 1520, PI_F, 0.0f, 0, 0, 0, 0.0f, -1.0f},
        {"chase at 15 m/s: half-way between 179 and -179 is 0", 1518, 0, 0, 179.0f, -179.0f, 15.0f, 0.0f, 1.0f},
        {"chase at 5 m/s: behind the heading", 1518, 0, 0, 179.0f, -179.0f, 5.0f, -s1, -c1},
        {"chase at 25 m/s: behind the track", 1518, 0, 0, 179.0f, -179.0f, 25.0f, s1, -c1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flt[0].psi = c.psi;
        flt[0].h_path = c.track;
        flt[0].V_msc = c.speed;
        request(c.view);
        camera(1);
        // Written after the frame that takes the view, so that they hold whatever that switch does
        // to them.
        ren.circ_psi_rad = c.circ_psi;
        ren.circ_the_rad = c.circ_the;
        // 400 frames of 0.05 s give the eye 20 s to settle before it is compared.
        camera(400, 0.05f);
        EXPECT_NEAR((ren.view_xyz[0] - 1000.0f) / 50.0f, c.want_dx, 1e-3f);
        EXPECT_NEAR(ren.view_xyz[1], 500.0f, 0.05f);
        EXPECT_NEAR((ren.view_xyz[2] + 2000.0f) / 50.0f, c.want_dz, 1e-3f);
        // looking at the aircraft, level
        const float look = std::atan2(1000.0f - ren.view_xyz[0], -(-2000.0f - ren.view_xyz[2])) * 180.0f / PI_F;
        // The remainder brings the difference into -180..180, so that 359.99 and 0 count as close.
        EXPECT_NEAR(std::remainder(ren.basic_psi - look, 360.0f), 0.0f, 0.05f);
        EXPECT_NEAR(ren.basic_the, 0.0f, 0.05f);
    }

    // an orbit below the ground keeps the eye 1.7 m over it
    request(1519);
    ren.circ_psi_rad = 0.0f;
    // On the sphere the eye would be at 500 - 50 * sin(0.5), about 476 m, which is under the
    // ground at 495 m. It is lifted to 495 + 1.7 and is still below the aircraft.
    ren.circ_the_rad = -0.5f;
    ren.local_y_vp = 495.0f;
    camera(400, 0.05f);
    EXPECT_FLOAT_EQ(ren.view_xyz[1], 496.7f);
    EXPECT_GT(ren.basic_the, 0.0f) << "looking up at the aircraft above";
}

TEST_F(RenderTest, WeaponViewFollowsTheHighestFiredFreeFlyer)
{
    flt[0].dob_x = 0.0;
    flt[0].dob_y = 100.0;
    flt[0].dob_z = 0.0;
    ren.circ_dist = 50.0f;
    request(1539);
    camera(1);
    ren.circ_psi_rad = ren.circ_the_rad = 0.0f;
    camera(400, 0.05f);
    EXPECT_EQ(ren.wpn_to_track, -1) << "nothing in flight: the aircraft";
    EXPECT_NEAR(ren.view_xyz[2], 50.0f, 0.01f);

    // Slot 7 is no free flyer and slot 9 has action mode 0, so neither counts. Of slots 2 and 5
    // the higher number wins. The different x values show which weapon the eye went to.
    const struct {
        int slot, free_flyer, mode;
        float x;
    } weapons[] = {{2, 1, 1, 300.0f}, {5, 1, 1, 800.0f}, {7, 0, 1, -400.0f}, {9, 1, 0, -900.0f}};
    for (const auto& w : weapons) {
        wpn_struct& s = veh[0].wpn[w.slot];
        s.type = 1;
        s.free_flyer = w.free_flyer;
        s.action_mode = w.mode;
        s.x = w.x;
        s.y = 200.0f;
        s.z = -100.0f;
    }
    // No new request is made: a weapon view that is already open must change its target by itself.
    camera(400, 0.05f);
    EXPECT_EQ(ren.wpn_to_track, 5);
    EXPECT_NEAR(ren.view_xyz[0], 800.0f, 0.01f);
    EXPECT_NEAR(ren.view_xyz[1], 200.0f, 0.01f);
    // The weapon's z of -100 plus the orbit distance of 50 to the south.
    EXPECT_NEAR(ren.view_xyz[2], -50.0f, 0.01f);
}

TEST_F(RenderTest, TowerViewEye)
{
    struct Case {
        const char* name;
        float twr_lat, twr_lon, twr_hgt, bcn_lat, bcn_lon;
        bool start;
        double lat, lon, ele;  // where the eye settles; ele < 0: it stays
    };
    // The rows give the order of preference: tower, beacon, first start. Heights add to the
    // airport's 100 m, so a 30 m tower gives 130 and a start 101.8. The tower height stays 30 in
    // the other rows to show that it is not used there.
    const Case cases[] = {
        {"tower", 35.01f, -116.49f, 30.0f, 35.02f, -116.48f, true, 35.01, -116.49, 130.0},
        {"beacon 20 m up", 0.0f, 0.0f, 30.0f, 35.02f, -116.48f, true, 35.02, -116.48, 120.0},
        {"first start 1.8 m up", 0.0f, 0.0f, 30.0f, 0.0f, 0.0f, true, 34.99, -116.51, 101.8},
        {"none of them: the eye stays", 0.0f, 0.0f, 30.0f, 0.0f, 0.0f, false, 0, 0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirportFixture fx;
        fx.apt().twr_lat = c.twr_lat;
        fx.apt().twr_lon = c.twr_lon;
        fx.apt().twr_hgt = c.twr_hgt;
        fx.apt().bcn_lat = c.bcn_lat;
        fx.apt().bcn_lon = c.bcn_lon;
        if (c.start) fx.apt().sta.push_back(vec_sta_struct{34.99f, -116.51f, 0.0f, "start"});
        // Marker values, compared exactly when the eye must not move.
        ren.view_xyz[0] = 7.0f, ren.view_xyz[1] = 8.0f, ren.view_xyz[2] = 9.0f;
        request(1515);
        camera(600, 0.05f);
        if (c.ele < 0.0) {
            EXPECT_FLOAT_EQ(ren.view_xyz[0], 7.0f);
            EXPECT_FLOAT_EQ(ren.view_xyz[1], 8.0f);
            EXPECT_FLOAT_EQ(ren.view_xyz[2], 9.0f);
            continue;
        }
        // the airport's positions are single precision
        float p[3];
        // Near 116 degrees floats are about 0.0000076 degrees apart, so rounding alone can shift a
        // point by some 0.3 m, far more than the 0.01 m allowed below. The expected point is
        // rounded the same way.
        local_point(double(float(c.lat)), double(float(c.lon)), c.ele, p);
        for (int k = 0; k < 3; k++) EXPECT_NEAR(ren.view_xyz[k], p[k], 0.01f) << k;
    }

    // no local airport: the eye stays
    {
        AirportFixture fx;
        // The list holds one airport, so index 4 selects none.
        msc.loc_apt_wrl = 4;
        ren.view_xyz[0] = 7.0f;
        request(1515);
        camera(10);
        EXPECT_FLOAT_EQ(ren.view_xyz[0], 7.0f);
    }
    // the carrier nearer than the tower: on its island at once, turned with
    // the ship
    {
        AirportFixture fx;
        // The tower is 0.05 degrees, about 5.5 km, from the reference point, while the carrier is
        // some 224 m from it.
        fx.apt().twr_lat = 35.05f;
        fx.apt().twr_lon = -116.5f;
        env.boat_x[0] = 100.0f;
        env.boat_y[0] = 0.0f;
        env.boat_z[0] = 200.0f;
        env.boat_psi[0] = 90.0f;
        request(1515);
        // A single frame, because the eye must jump to the ship without easing. In the ship's own
        // axes it stands 28 m right, 35 m up and 11 m aft.
        camera(1);
        // heading 90: the ship's right (x) points south (+z), its aft (z)
        // points west (-x)
        EXPECT_NEAR(ren.view_xyz[0], 100.0f - 11.0f, 1e-3f);
        EXPECT_NEAR(ren.view_xyz[1], 35.0f, 1e-3f);
        EXPECT_NEAR(ren.view_xyz[2], 200.0f + 28.0f, 1e-3f);
    }
}

TEST_F(RenderTest, RunwayViewSpot)
{
    float ctr[3];
    local_point(REF_LAT, REF_LON, 100.0, ctr);
    struct Case {
        const char* name;
        const char* num;
        float aircraft_dx;  // east of the runway's centre
        float spot_dx;      // expected spot east of the centre; NAN: unchanged
    };
    const Case cases[] = {
        {"west of an east-west runway: the west end", "09", -3000.0f, -500.0f},
        {"east of it: the east end", "09", 3000.0f, 500.0f},
        {"over the middle: ties keep the first end", "09", 0.0f, -500.0f},
        {"a runway named x... is no runway", "xw", -3000.0f, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirportFixture fx;
        vec_rwy_struct r{};
        r.lat = float(REF_LAT);
        r.lon = float(REF_LON);
        std::snprintf(r.num_str, sizeof r.num_str, "%s", c.num);
        r.psi_true = 90.0f;
        r.len = 1010.0f;  // 5 m inside each end: 500 m from the centre
        fx.apt().rwy.push_back(r);
        flt[0].dob_x = ctr[0] + c.aircraft_dx;
        flt[0].dob_y = ctr[1] + 300.0;
        flt[0].dob_z = ctr[2];
        // Marker values that show whether a spot was chosen at all.
        ren.spot_x = ren.spot_y = ren.spot_z = -7.0f;
        ren.local_y_vp = ctr[1];
        request(1516);
        camera(1);
        // NAN is unequal even to itself, so the "unchanged" rows have to be found with isnan.
        if (std::isnan(c.spot_dx)) {
            EXPECT_FLOAT_EQ(ren.spot_x, -7.0f);
            continue;
        }
        EXPECT_NEAR(ren.spot_x - ctr[0], c.spot_dx, 0.1f);
        EXPECT_NEAR(ren.spot_z - ctr[2], 0.0f, 0.1f);
        // the eye eases there and stays 1.7 m above the ground
        camera(600, 0.05f);
        EXPECT_NEAR(ren.view_xyz[0], ren.spot_x, 0.05f);
        // The eye takes the higher of the spot and the 1.7 m floor over the ground.
        EXPECT_NEAR(ren.view_xyz[1], std::max(ren.spot_y, ctr[1] + 1.7f), 0.05f);
    }
}

TEST_F(RenderTest, BaseAnglesPastTheVertical)
{
    // Pitch past 90 is folded back: 100 becomes 180 - 100 = 80, heading turns by 180 to 210, and
    // roll becomes 180 - 20 = 160. In the second row the roll of 180 + 30 stays 210, unwrapped.
    // The third row is not past the vertical, so its pitch stays and just the heading and roll
    // wrap.
    const struct {
        float the, psi, phi;
        float want_the, want_psi, want_phi;
    } cases[] = {
        {100.0f, 30.0f, 20.0f, 80.0f, 210.0f, 160.0f},
        {-100.0f, 300.0f, -30.0f, -80.0f, 120.0f, 210.0f},
        {45.0f, 370.0f, 190.0f, 45.0f, 10.0f, -170.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.the);
        flt[0].the = c.the;
        flt[0].psi = c.psi;
        flt[0].phi = c.phi;
        camera(1);
        EXPECT_NEAR(ren.basic_the, c.want_the, 1e-4f);
        EXPECT_NEAR(ren.basic_psi, c.want_psi, 1e-4f);
        EXPECT_NEAR(ren.basic_phi, c.want_phi, 1e-4f);
    }
}

TEST_F(RenderTest, ZoomLimitsAndRate)
{
    ren.zoom_req = 10000.0f;
    ren.zoom_act = 1.0f;
    float prev = ren.zoom_act;
    float worst = 0.0f;
    // At a factor of 1.12 a frame, going from 1 to 5000 takes about 76 frames, so 200 are enough
    // to reach the limit.
    for (int k = 0; k < 200; k++) {
        camera(1, 0.02f);
        worst = std::max(worst, ren.zoom_act / prev);
        prev = ren.zoom_act;
    }
    EXPECT_FLOAT_EQ(ren.zoom_req, 5000.0f);
    EXPECT_FLOAT_EQ(ren.zoom_act, 5000.0f);
    // The largest step must be 1 + 6 * 0.02 = 1.12. The two bounds together show that this rate is
    // reached and not exceeded.
    EXPECT_LE(worst, 1.12f + 1e-6f);
    EXPECT_GE(worst, 1.12f - 1e-6f);
    // A request below 1 is limited as well, and the zoom comes back down to 1.
    ren.zoom_req = 0.2f;
    camera(400, 0.02f);
    EXPECT_FLOAT_EQ(ren.zoom_act, 1.0f);
}

TEST_F(RenderTest, ProjectionWindow)
{
    // The half width is FOV / 90, so 45 gives 0.5. With elum_renders set the window keeps its
    // width of 1 but moves right by an eighth of it.
    const struct {
        float fov;
        int elum;
        float x1, x2;
    } cases[] = {{45.0f, 0, -0.5f, 0.5f}, {90.0f, 0, -1.0f, 1.0f}, {45.0f, 1, -0.375f, 0.625f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fov);
        ren.FOV = c.fov;
        ren.elum_renders = c.elum;
        camera(1);
        EXPECT_FLOAT_EQ(mnw.x1_rat, c.x1);
        EXPECT_FLOAT_EQ(mnw.x2_rat, c.x2);
        // no panel in this view: the horizon in the middle of the window
        EXPECT_NEAR(mnw.y1_rat + mnw.y2_rat, 0.0f, 1e-5f);
    }
    // the forward view with a panel puts the horizon at the panel's view
    // centre: 3/4 up the window leaves more of the view below it
    ren.FOV = 90.0f;
    ren.view_type_act = 1500;
    veh[0].HUD_ctr_y[0] = 576.0f;
    camera(1);
    // The window stays 2 high, with three quarters of it, 1.5, below the horizon at 0 and 0.5
    // above.
    EXPECT_NEAR(mnw.y1_rat, -1.5f, 1e-4f);
    EXPECT_NEAR(mnw.y2_rat, 0.5f, 1e-4f);
}

// A plug-in camera that answers 0 keeps its eye and base angles; the look
// offsets and the zoom limits still apply on top.
TEST_F(RenderTest, PluginCameraKeepsItsEye)
{
    // An orbit view would place the eye itself, so an eye left at the hook's values shows that the
    // answer 0 was obeyed.
    ren.view_type_act = 1519;
    ren.view_is_external = 1;
    ren.off_lat_deg = 30.0f;
    ren.zoom_req = 1.0f;
    render_calls.camera_answer = 0;
    render_calls.camera = [](float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom) {
        *x = 1.0f, *y = 2.0f, *z = 3.0f;
        *the = 10.0f, *psi = 20.0f, *phi = 0.0f;
        *zoom = 8.0f;
    };
    camera(1);
    EXPECT_FLOAT_EQ(ren.view_xyz[0], 1.0f);
    EXPECT_FLOAT_EQ(ren.view_xyz[2], 3.0f);
    EXPECT_FLOAT_EQ(ren.basic_psi, 20.0f);
    EXPECT_FLOAT_EQ(ren.cock_psi, 30.0f);
    // The hook's zoom of 8 is the start of this frame's easing towards the request of 1: 8 - 0.96
    // = 7.04.
    EXPECT_NEAR(ren.zoom_act, 8.0f - 6.0f * 0.02f * 8.0f, 1e-4f);
    // Not a plain 20 + 30: with the base pitched up 10 degrees, an offset of 30 turns the look by
    // about 30.4 over the ground. The tolerance covers that difference.
    EXPECT_NEAR(ren.final_psi, 50.0f, 0.5f) << "the offset turns the look further right";
}

// The world view angles of offsets, base and reference attitudes against an
// outside composition of the three rotations.
TEST_F(RenderTest, FinalAnglesMatchTheReference)
{
    const float cases[][9] = {
        // look offsets (pitch, heading, roll), base (pitch, heading, roll), reference
        {0, 0, 0, 10, 30, 5, 0, 0, 0},
        {0, 45, 0, 0, 0, 0, 0, 0, 0},
        {-10, 90, 0, 20, 300, -15, 0, 0, 0},
        {5, -135, 10, -30, 45, 60, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 15, 100, -20},
        {30, 45, 0, 12, 200, 170, -5, 40, 8},
        {-20, 180, -5, 60, 10, -80, 10, -60, 30},
    };
    std::vector<std::string> queries;
    for (const auto& c : cases) {
        char q[256];
        std::snprintf(q, sizeof q, "view %g %g %g %g %g %g %g %g %g", c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7],
                      c[8]);
        queries.push_back(q);
    }
    const auto rows = outside_rows(python_reference("tests/render/view_reference.py", queries));
    // The loop indexes rows by case, so a short reply has to stop the test here.
    ASSERT_EQ(rows.size(), std::size(cases)) << "scipy reference did not run";
    // With the answer 0 the base angles written by the hook are kept, and the aircraft's attitude
    // does not replace them.
    render_calls.camera_answer = 0;
    for (std::size_t i = 0; i < std::size(cases); i++) {
        const float* c = cases[i];
        SCOPED_TRACE(queries[i]);
        ren.off_vrt_deg = c[0];
        ren.off_lat_deg = c[1];
        ren.off_phi_deg = c[2];
        ren.elum_ref_the = c[6];
        ren.elum_ref_psi = c[7];
        ren.elum_ref_phi = c[8];
        // The pointer c is captured, so cases must outlive the frames that call the hook. The eye
        // and the zoom are left as they were.
        render_calls.camera = [c](float*, float*, float*, float* the, float* psi, float* phi, float*) {
            *the = c[3], *psi = c[4], *phi = c[5];
        };
        camera(1);
        ASSERT_EQ(rows[i].size(), 3u);
        auto same_angle = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)) < 1e-3; };
        // A reply row holds heading, pitch, roll, while the query gives pitch first. Heading and
        // roll are compared across the 360 wrap; pitch needs no wrapping.
        EXPECT_PRED2(same_angle, ren.final_psi, rows[i][0]);
        EXPECT_NEAR(ren.final_the, rows[i][1], 1e-3);
        EXPECT_PRED2(same_angle, ren.final_phi, rows[i][2]);
        // The stored sine and cosine are checked as well as the angles, since they are separate
        // fields that could fall out of step.
        EXPECT_NEAR(ren.sin_final_psi, std::sin(rows[i][0] * PI_F / 180.0), 1e-5);
        EXPECT_NEAR(ren.cos_final_the, std::cos(rows[i][1] * PI_F / 180.0), 1e-5);
    }
}

// The turn between the local level at a point and at the region's
// reference point, against the two frames placed on the sphere.
TEST_F(RenderTest, AxisShiftMatchesTheReference)
{
    // The first point is the reference point itself, where no turn is expected; the others lie to
    // different sides of it.
    const double points[][2] = {{35.0, -116.5}, {34.2, -118.3}, {36.0, -115.0}, {35.7, -117.9}, {34.0, -116.5}, {35.0, -114.9}};
    std::vector<std::string> queries;
    for (const auto& p : points) {
        char q[160];
        std::snprintf(q, sizeof q, "axis %.9f %.9f %.9f %.9f", p[0], p[1], REF_LAT, REF_LON);
        queries.push_back(q);
    }
    const auto rows = outside_rows(python_reference("tests/render/view_reference.py", queries));
    ASSERT_EQ(rows.size(), std::size(points)) << "scipy reference did not run";
    for (std::size_t i = 0; i < std::size(points); i++) {
        SCOPED_TRACE(queries[i]);
        float q[4];
        // The arguments are reference minus point, so 34.2, -118.3 gives 0.8 and 1.8. The
        // difference is taken in double and narrowed afterwards, which keeps the small angles
        // accurate.
        axis_shift_to_quat(float(REF_LAT - points[i][0]), float(REF_LON - points[i][1]), q);
        // q and -q describe the same turn, but comparing by component also requires the
        // reference's sign.
        for (int k = 0; k < 4; k++) EXPECT_NEAR(q[k], rows[i][std::size_t(k)], 1e-5) << k;
    }
}

}  // namespace
