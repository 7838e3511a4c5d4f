// Carrying what moves into the new region frame, the reload's boat reset,
// and the flat default grid every load starts from; checked against
// GeographicLib's local frame and scipy's rotations.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "tests/world/region_test_support.h"

namespace {

// Each test puts known values into the shared world state (aircraft, scenery, boats, region
// edges), calls MP_shift_and_clear once or more, and reads the same globals back. Code 1 is a
// reload, 2 moves the region west, 3 east, 4 north and 5 south. The region's edges in env have to
// hold the new region before the call, because the shift reads them as the destination. Expected
// values come mostly from region_reference, which takes a batch of text queries and returns one
// row per query in the same order. The fixture adds nothing to RegionTest, whose setup gives one
// handled aircraft with an identity attitude.
class RegionShiftTest : public RegionTest {};

std::string fmt(double v)
{
    // Ten decimals keep a latitude or longitude to about a hundredth of a millimetre on the
    // ground, so the text sent to the reference adds no error that the tolerances could notice.
    char b[64];
    std::snprintf(b, sizeof b, "%.10f", v);
    return b;
}

void expect_near3(const float* got, const std::vector<double>& want, double tol, const std::string& what)
{
    // A short row stops here, before it is indexed. The assertion returns from this helper only,
    // so the calling test goes on.
    ASSERT_EQ(want.size(), 3u) << what;
    for (int k = 0; k < 3; k++) EXPECT_NEAR(got[k], want[k], tol) << what << " axis " << k;
}

TEST_F(RegionShiftTest, NorthShiftCarriesEverythingThatMovesAboutThePlanetCentre)
{
    // Everything sits at the old reference point (41, -119.5) at elevation 0.
    float p[3];
    // The region starts at (40, -121), and its frame is centred one degree north and one and a
    // half degrees east of that corner. This point is therefore the old origin, and p is close to
    // zero on all axes.
    xyz(41.0, -119.5, 0.0, p);
    auto put = [&](float* x, float* y, float* z) { *x = p[0], *y = p[1], *z = p[2]; };
    flt[0].dob_x = p[0], flt[0].dob_y = p[1], flt[0].dob_z = p[2];
    flt[0].vx = 0.0f, flt[0].vy = 0.0f, flt[0].vz = -10.0f;  // north
    // SetUp leaves stg.numacf at 1, so slot 1 lies past the handled aircraft and must come back
    // exactly as set.
    flt[1].dob_x = 5.0;                                      // a slot not handled
    // Point 7 is flagged as started and point 8 is not, though both get the same position; the
    // flag alone decides which one is carried.
    scn.cont_inited[3][7] = 1;
    put(&scn.cont_xyz[3][7][0], &scn.cont_xyz[3][7][1], &scn.cont_xyz[3][7][2]);
    put(&scn.cont_xyz[3][8][0], &scn.cont_xyz[3][8][1], &scn.cont_xyz[3][8][2]);  // not in use
    for (int k = 0; k < 10; k++) put(&scn.firexyz[k][0], &scn.firexyz[k][1], &scn.firexyz[k][2]);
    put(&ren.view_xyz[0], &ren.view_xyz[1], &ren.view_xyz[2]);
    put(&ren.spot_x, &ren.spot_y, &ren.spot_z);
    put(&env.boat_x[2], &env.boat_y[2], &env.boat_z[2]);
    // Wake points store x and z only. The shift has to supply a height for them before it can turn
    // them about the planet's centre.
    scn.xlast[2] = p[0], scn.zlast[2] = p[2];
    scn.cp[2][5][1][0] = p[0], scn.cp[2][5][1][1] = p[2];
    vec_puf.resize(2);
    vec_puf[0].in_play = 1;
    put(&vec_puf[0].s_x, &vec_puf[0].s_y, &vec_puf[0].s_z);
    vec_puf[0].s_miny = p[1] - 5.0f;
    put(&vec_puf[1].s_x, &vec_puf[1].s_y, &vec_puf[1].s_z);  // not in play
    vec_bro.resize(2);
    vec_bro[0].type = 1;
    put(&vec_bro[0].x, &vec_bro[0].y, &vec_bro[0].z);
    vec_bro[0].vz = -10.0f;
    put(&vec_bro[1].x, &vec_bro[1].y, &vec_bro[1].z);  // a free entry
    // A reference, so the settings land in the shared vehicle record. This weapon and the next
    // differ only in action_mode, which is what separates one in flight from one still carried.
    wpn_struct& fired = veh[0].wpn[3];
    fired.type = 1, fired.free_flyer = 1, fired.action_mode = 1;
    put(&fired.x, &fired.y, &fired.z);
    fired.vz = -10.0f;
    wpn_struct& carried = veh[0].wpn[4];
    carried.type = 1, carried.free_flyer = 1, carried.action_mode = 0;
    put(&carried.x, &carried.y, &carried.z);
    ren.cld_buc_dx = ren.cld_buc_dz = 100.0f;
    ren.cld_buc00_origin_x = p[0], ren.cld_buc00_origin_z = p[2];

    // The new south edge is set first. With code 4 this says the region has come north from 40 to
    // 41, which puts the new reference point at latitude 42.
    env.lat_sou = 41.0f;
    EXPECT_EQ(MP_shift_and_clear(4), 1);

    // Asked only after the shift, because the third query uses the boat's new height. At about
    // -971 m instead of 0 the southward offset is some 17 m smaller (971 times the sine of one
    // degree), so taking the wrong height would miss the 1 m tolerance.
    const auto ref = region_reference({"enu 42 -119.5 41 -119.5 0", "turn 42 1 0 0 0 -10",
                                       "enu 42 -119.5 41 -119.5 " + fmt(env.boat_y[2])});
    ASSERT_EQ(ref.size(), 3u);
    // the worked example: the aircraft at the old origin lies 971 m below
    // and 111,314 m south of the new one's tangent plane
    EXPECT_NEAR(flt[0].dob_x, 0.0, 1.0);
    EXPECT_NEAR(flt[0].dob_y, -971.0, 1.0);
    EXPECT_NEAR(flt[0].dob_z, 111314.0, 1.0);
    const float plane[3] = {float(flt[0].dob_x), float(flt[0].dob_y), float(flt[0].dob_z)};
    expect_near3(plane, ref[0], 0.05, "aircraft");
    // Seen from the new origin, level northward flight one degree to the south points slightly up:
    // of 10 m/s, about 0.17 goes into y and z becomes about -9.998.
    const float vel[3] = {flt[0].vx, flt[0].vy, flt[0].vz};
    expect_near3(vel, ref[1], 1e-4, "aircraft velocity");
    EXPECT_EQ(flt[1].dob_x, 5.0) << "only the handled slots move";
    double lat, lon, ele;
    // Turning the new position back into latitude and longitude in the new frame must give the
    // original place, so the aircraft has not moved over the planet.
    xdob_latlonel_with_xyz(&lat, &lon, &ele, flt[0].dob_x, flt[0].dob_y, flt[0].dob_z);
    EXPECT_NEAR(lat, 41.0, 1e-7);
    EXPECT_NEAR(lon, -119.5, 1e-7);
    EXPECT_NEAR(ele, 0.0, 0.01);
    // the attitude relative to the ground under the aircraft is kept
    EXPECT_NEAR(flt[0].psi, 0.0f, 1e-3f);
    // The nose was level in the old frame. The new frame's vertical is tilted by the one degree
    // between the two origins, so the same attitude reads as one degree nose up.
    EXPECT_NEAR(flt[0].the, 1.0f, 1e-3f);
    EXPECT_NEAR(flt[0].phi, 0.0f, 1e-3f);

    // Near 6.4 million metres neighbouring floats are half a metre apart, so a point turned about
    // the planet's centre in floats can't be held closer than this.
    const float tol = 1.0f;  // single precision at planet scale
    expect_near3(scn.cont_xyz[3][7], ref[0], tol, "contrail point");
    // Compared exactly, since a point that is left alone keeps its very bits.
    for (int k = 0; k < 3; k++) EXPECT_EQ(scn.cont_xyz[3][8][k], p[k]) << "an unused contrail point stays";
    for (int k = 0; k < 10; k++) expect_near3(scn.firexyz[k], ref[0], tol, "fire");
    expect_near3(ren.view_xyz, ref[0], tol, "camera");
    const float spot[3] = {ren.spot_x, ren.spot_y, ren.spot_z};
    expect_near3(spot, ref[0], tol, "spot");
    const float boat[3] = {env.boat_x[2], env.boat_y[2], env.boat_z[2]};
    expect_near3(boat, ref[0], tol, "boat");
    // wake points are taken at the boat's new height
    EXPECT_NEAR(scn.xlast[2], ref[2][0], tol);
    EXPECT_NEAR(scn.zlast[2], ref[2][2], tol);
    EXPECT_NEAR(scn.cp[2][5][1][0], ref[2][0], tol);
    EXPECT_NEAR(scn.cp[2][5][1][1], ref[2][2], tol);
    const float puff[3] = {vec_puf[0].s_x, vec_puf[0].s_y, vec_puf[0].s_z};
    expect_near3(puff, ref[0], tol, "smoke");
    EXPECT_NEAR(vec_puf[0].s_miny, vec_puf[0].s_y - 5.0f, 0.01f) << "the ground under the puff moves with it";
    EXPECT_EQ(vec_puf[1].s_y, p[1]);
    const float bro[3] = {vec_bro[0].x, vec_bro[0].y, vec_bro[0].z};
    expect_near3(bro, ref[0], tol, "released body");
    const float bro_v[3] = {vec_bro[0].vx, vec_bro[0].vy, vec_bro[0].vz};
    expect_near3(bro_v, ref[1], 1e-4, "released body velocity");
    EXPECT_EQ(vec_bro[1].y, p[1]);
    const float wpn[3] = {fired.x, fired.y, fired.z};
    expect_near3(wpn, ref[0], tol, "weapon in flight");
    EXPECT_EQ(carried.y, p[1]) << "a weapon still carried moves with its aircraft";
    EXPECT_NEAR(ren.cld_buc00_origin_x, ref[0][0], tol);
    EXPECT_NEAR(ren.cld_buc00_origin_z, ref[0][2], tol);

    // The weapon records are shared state, so both slots are emptied before the test ends.
    veh[0].wpn[3] = veh[0].wpn[4] = wpn_struct{};
}

TEST_F(RegionShiftTest, AttitudesAndVectorsTurnAsScipyTurnsThem)
{
    // The fixed seed makes the draws repeat from run to run, so a failing attitude can be
    // reproduced.
    std::mt19937 gen(20261214);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // The edges are those of the new region, and dlat and dlon are the step in degrees that led to
    // it. The cases cover all four directions, both hemispheres and a high southern latitude,
    // where a step in longitude or latitude turns the frame differently.
    struct Case {
        float lat_sou, lon_wes;
        int code;
        float dlat, dlon;
    } cases[] = {{41, -121, 4, 1, 0}, {39, -121, 5, -1, 0}, {-36, 150, 2, 0, -1}, {62, 10, 3, 0, 1}, {-80, -5, 4, 1, 0}};
    for (const Case& c : cases) {
        float q[4];
        for (float& v : q) v = u(gen);
        const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        // Only a unit quaternion is a pure rotation, so the random one is scaled before use. It is
        // written afresh for each case, and no turn carries over from the case before.
        for (float& v : q) v /= n;
        for (int k = 0; k < 4; k++) flt[0].q[k] = q[k];
        env.lat_sou = c.lat_sou, env.lon_wes = c.lon_wes;
        MP_shift_and_clear(c.code);
        const auto ref = region_reference({"att " + fmt(c.lat_sou + 1.0) + " " + fmt(c.dlat) + " " + fmt(c.dlon) +
                                           " " + fmt(q[0]) + " " + fmt(q[1]) + " " + fmt(q[2]) + " " + fmt(q[3])});
        ASSERT_EQ(ref.size(), 1u);
        EXPECT_NEAR(flt[0].psi, ref[0][0], 2e-3) << c.code << " " << c.lat_sou;
        EXPECT_NEAR(flt[0].the, ref[0][1], 2e-3) << c.code << " " << c.lat_sou;
        EXPECT_NEAR(flt[0].phi, ref[0][2], 2e-3) << c.code << " " << c.lat_sou;
        // The shift multiplies quaternions, and the product must still have length one, or later
        // rotations would also stretch what they turn.
        EXPECT_NEAR(std::sqrt(flt[0].q[0] * flt[0].q[0] + flt[0].q[1] * flt[0].q[1] + flt[0].q[2] * flt[0].q[2] +
                              flt[0].q[3] * flt[0].q[3]),
                    1.0f, 1e-6f);
    }

    std::vector<std::string> queries;
    // Each row holds a quaternion in the first four places and the vector to turn in the last
    // three.
    std::vector<std::array<float, 7>> inputs;
    for (int k = 0; k < 8; k++) {
        std::array<float, 7> a;
        for (float& v : a) v = u(gen);
        const float n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + a[3] * a[3]);
        // The two halves are scaled apart: the quaternion to unit length, the vector to components
        // of up to 1000.
        for (int i = 0; i < 4; i++) a[i] /= n;
        for (int i = 4; i < 7; i++) a[i] *= 1000.0f;
        inputs.push_back(a);
        std::string q = "rot";
        for (float v : a) q += " " + fmt(v);
        queries.push_back(q);
    }
    const auto ref = region_reference(queries);
    ASSERT_EQ(ref.size(), inputs.size());
    for (std::size_t k = 0; k < inputs.size(); k++) {
        const auto& a = inputs[k];
        float v[3] = {a[4], a[5], a[6]};
        // The results are written over the inputs, so rot_quat must not read a component again
        // after it has stored a new value there.
        rot_quat(a.data(), v[0], v[1], v[2], &v[0], &v[1], &v[2]);  // in place
        expect_near3(v, ref[k], 1e-3, "rot_quat " + std::to_string(k));
    }
}

// What stays put while the region moves under it (a rig, a fire) keeps its
// height above the sea: shifted there and back, again and again, it ends
// where it began, as the aircraft does.
TEST_F(RegionShiftTest, ShiftsThereAndBackLeaveAStandingPointWhereItWas)
{
    float p[3];
    xyz(33.4, -117.8, 0.0, p);
    env.boat_x[3] = p[0], env.boat_y[3] = p[1], env.boat_z[3] = p[2];
    scn.firexyz[0][0] = p[0], scn.firexyz[0][1] = p[1] + 30.0f, scn.firexyz[0][2] = p[2];
    flt[0].dob_x = p[0], flt[0].dob_y = p[1], flt[0].dob_z = p[2];
    env.lat_sou = 33.0f;
    // The longitude edge stays at -118 throughout; only the latitude edge changes between the
    // steps below.
    env.lon_wes = -118.0f;
    // the region's south edge is the new one's while a shift carries: north
    // into 34 and back south into 33; west and east about 33
    for (int k = 0; k < 8; k++) {
        // Each round is four shifts that cancel in pairs, north with south and west with east.
        // Eight rounds make 32 shifts, so an error that always leans the same way would have to
        // stay below about 1.6 mm a shift to pass the 0.05 m limit.
        env.lat_sou = 34.0f;
        EXPECT_EQ(MP_shift_and_clear(4), 1);
        env.lat_sou = 33.0f;
        EXPECT_EQ(MP_shift_and_clear(5), 1);
        EXPECT_EQ(MP_shift_and_clear(2), 1);
        EXPECT_EQ(MP_shift_and_clear(3), 1);
    }
    EXPECT_NEAR(flt[0].dob_x, double(p[0]), 0.05);
    EXPECT_NEAR(flt[0].dob_y, double(p[1]), 0.05);
    EXPECT_NEAR(flt[0].dob_z, double(p[2]), 0.05);
    EXPECT_NEAR(env.boat_x[3], p[0], 0.05f);
    // A single rounding step at planet radius is half a metre, ten times this tolerance, so the
    // height can't come from a plain float sum about the centre.
    EXPECT_NEAR(env.boat_y[3], p[1], 0.05f) << "the rig's height";
    EXPECT_NEAR(env.boat_z[3], p[2], 0.05f);
    EXPECT_NEAR(scn.firexyz[0][1], p[1] + 30.0f, 0.05f) << "the fire's height";
}

TEST_F(RegionShiftTest, ReloadMovesFourBoatsOutAndCarriesNothing)
{
    // Each boat gets its own value, which shows afterwards which slots were written and which were
    // kept.
    for (int b = 0; b < 6; b++) env.boat_x[b] = env.boat_z[b] = env.boat_psi[b] = 100.0f + float(b);
    flt[0].dob_x = 12.0;
    flt[0].the = 7.0f;
    EXPECT_EQ(MP_shift_and_clear(1), 1);
    for (int b : {0, 1, 3, 4}) {
        EXPECT_EQ(env.boat_x[b], -9.9e9f) << b;
        EXPECT_EQ(env.boat_z[b], -9.9e9f) << b;
        // Floats are 1024 apart at this size, and -9900000256 is the one nearest to -9.9e9. The
        // check pins the exact stored value.
        EXPECT_EQ(double(env.boat_x[b]), -9900000256.0) << b;
    }
    for (int b : {2, 5}) EXPECT_EQ(env.boat_x[b], 100.0f + float(b)) << b;
    // Headings follow other slots than positions do: boats 0 and 1 are zeroed, while boat 3 is
    // moved out yet keeps its heading.
    EXPECT_EQ(env.boat_psi[0], 0.0f);
    EXPECT_EQ(env.boat_psi[1], 0.0f);
    EXPECT_EQ(env.boat_psi[3], 103.0f);
    EXPECT_EQ(flt[0].dob_x, 12.0);
    EXPECT_EQ(flt[0].the, 7.0f);
}

TEST_F(RegionShiftTest, EveryCallLeavesTheFlatDefaultGridAndEmptyLists)
{
    for (int planet : {0, 1})
        for (int code = 1; code <= 5; code++) {
            // The planet is chosen again for each code, before the edges are set, so each pass
            // starts from the same specs.
            set_planet_specs(planet);
            env.lat_sou = planet ? -12.0f : 40.0f;
            env.lon_wes = planet ? 30.0f : -121.0f;
            // Leftovers are scattered over the whole arrays, so a clear that misses part of them
            // is caught.
            for (int i = 0; i < REGN_DIM_I; i += 7)
                for (int j = 0; j < REGN_DIM_J; j += 5) {
                    is_apt[i][j] = 1;
                    landuse[i][j] = 3;
                    planest[i][j][2][0] = 9.0f;
                }
            // On Earth this node belongs to the grid and is overwritten. On Mars it lies outside,
            // and the value must survive.
            planexyz[450][400][1] = 123.0f;
            buc[0][0].vec_roads.push_back({});
            buc[450][400].vec_ins.push_back({});
            buc[200][100].vec_hwy_car.push_back({});
            buc[17][3].vec_river.push_back({});
            MP_shift_and_clear(code);
            const int imax = regn_imax[planet], jmax = regn_jmax[planet];
            const std::string what = std::to_string(planet) + " " + std::to_string(code);
            // Faults are counted and checked once per pass, so a broken grid gives one message for
            // each kind instead of one for each cell.
            int bad_use = 0, bad_st = 0, bad_sphere = 0, bad_apt = 0, full_cells = 0;
            for (int i = 0; i < REGN_DIM_I; i++)
                for (int j = 0; j < REGN_DIM_J; j++) {
                    // Airport flags and object lists are checked over the full arrays, before the
                    // skip below; they must be empty even outside the planet's grid.
                    bad_apt += is_apt[i][j] != 0;
                    const buc_struct& b = buc[i][j];
                    full_cells += !b.vec_roads.empty() || !b.vec_trail.empty() || !b.vec_rails.empty() ||
                                  !b.vec_power.empty() || !b.vec_taxis.empty() || !b.vec_river.empty() ||
                                  !b.vec_hwy_car.empty() || !b.vec_ins.empty();
                    // The last row and column count as nodes, so the limits themselves are still
                    // checked.
                    if (i > imax || j > jmax) continue;
                    bad_use += landuse[i][j] != 15;
                    const float want_st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                    for (int c = 0; c < 4; c++) bad_st += planest[i][j][c][0] != want_st[c][0] || planest[i][j][c][1] != want_st[c][1];
                    // The frame's origin is on the surface and the planet's centre lies one radius
                    // below it, at y = -planet_rad. Adding the radius to y gives the distance from
                    // the centre, which must equal the radius for flat ground at sea level.
                    // Doubles are needed because the squares reach about 4e13.
                    const double r = std::sqrt(double(planexyz[i][j][0]) * planexyz[i][j][0] +
                                               (double(planexyz[i][j][1]) + con.planet_rad) * (double(planexyz[i][j][1]) + con.planet_rad) +
                                               double(planexyz[i][j][2]) * planexyz[i][j][2]);
                    bad_sphere += std::fabs(r - con.planet_rad) > 1.0;
                }
            EXPECT_EQ(bad_use, 0) << what;
            EXPECT_EQ(bad_st, 0) << what;
            EXPECT_EQ(bad_sphere, 0) << what;
            EXPECT_EQ(bad_apt, 0) << what;
            EXPECT_EQ(full_cells, 0) << what;
            // corners at their nominal places
            double lat, lon, ele;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, planexyz[imax][jmax][0], planexyz[imax][jmax][1],
                                   planexyz[imax][jmax][2]);
            EXPECT_NEAR(lat, env.lat_sou + lat_secs[planet], 1e-5) << what;
            EXPECT_NEAR(lon, env.lon_wes + lon_secs[planet], 1e-5) << what;
            if (planet == 1) {
                EXPECT_EQ(planexyz[450][400][1], 123.0f) << "Mars leaves the rest of the arrays";
            }
        }
    set_planet_specs(0);
}

TEST_F(RegionShiftTest, DefaultNodesLieInGeographicLibsLocalFrame)
{
    struct Case {
        float lat_sou, lon_wes;
    } regions[] = {{40, -121}, {-35, 150}, {40, 179}};
    // The first index runs east at 150 nodes a degree and the second north at 200, so {450, 400}
    // is three degrees east and two north of the corner.
    const int nodes[][2] = {{0, 0}, {450, 400}, {225, 200}, {17, 333}, {450, 0}};
    for (const Case& c : regions) {
        env.lat_sou = c.lat_sou, env.lon_wes = c.lon_wes;
        MP_shift_and_clear(1);
        std::vector<std::string> queries;
        for (const auto& n : nodes) {
            double lon = c.lon_wes + n[0] / 150.0;
            // The region starting at 179 crosses the date line: node 450 lies at 182, which
            // becomes -178.
            if (lon > 180.0) lon -= 360.0;
            queries.push_back("enu " + fmt(c.lat_sou + 1.0) + " " + fmt(c.lon_wes + 1.5) + " " +
                              fmt(c.lat_sou + n[1] / 200.0) + " " + fmt(lon) + " 0");
        }
        const auto ref = region_reference(queries);
        ASSERT_EQ(ref.size(), std::size(nodes));
        for (std::size_t k = 0; k < std::size(nodes); k++)
            expect_near3(planexyz[nodes[k][0]][nodes[k][1]], ref[k], 0.05,
                         std::to_string(c.lat_sou) + " " + std::to_string(c.lon_wes) + " node " + std::to_string(k));
    }
}

}  // namespace
