// Highway cars: lanes, headings, movement along the road, turning round at
// its ends, their types, and roads or cars a damaged tile leaves broken.
#include "tests/world/vectors/vectors_test_support.h"

namespace {

using VectorsCars = VectorsTest;

// A road heading east from (0, 0): nodes every 100 m (advance 100 / 72),
// the last one an end node.
std::vector<vec_lin_struct>& east_road(int nodes)
{
    std::vector<vec_lin_struct>& r = buc[VectorsTest::VI][VectorsTest::VJ].vec_roads;
    for (int k = 0; k < nodes; k++)
        r.push_back(vec_node(100.0f * k, -50.0f, 100.0f * k, -32.0f, 90.0f, 100.0f / 72.0f,
                             k + 1 < nodes ? 1.0f : 0.0f));
    return r;
}

TEST_F(VectorsCars, LanesHeadingsAndTurningRound)
{
    east_road(3);
    std::vector<vec_hwy_car_struct>& cars = buc[VI][VJ].vec_hwy_car;
    const float step = 65.0f * con.sm_to_nm * con.nmtomtrs / 3600.0f * 0.05f * 0.01389f / (100.0f / 72.0f);
    struct Case {
        const char* what;
        vec_hwy_car_struct car;
        float x, z, psi;  // drawn where, heading which way
        vec_hwy_car_struct after;
    };
    const Case cases[] = {
        {"fast, right lane", {0, 0.5f, 1.5f}, 50.0f, -50.0f + 24.3f, 90.0f, {0, 0.5f + 1.5f * step, 1.5f}},
        {"slow, right lane", {0, 0.5f, 0.5f}, 50.0f, -50.0f + 27.5f, 90.0f, {0, 0.5f + 0.5f * step, 0.5f}},
        {"back, slow", {0, 0.5f, -0.5f}, 50.0f, -50.0f + 8.5f, 270.0f, {0, 0.5f - 0.5f * step, -0.5f}},
        {"back, fast", {1, 0.25f, -1.0f}, 125.0f, -50.0f + 11.7f, 270.0f, {1, 0.25f - step, -1.0f}},
        {"onto the next segment", {0, 0.9999f, 1.0f}, 99.99f, -50.0f + 24.3f, 90.0f, {1, 0.0f, 1.0f}},
        {"back onto the previous one", {1, 0.0001f, -1.0f}, 100.01f, -50.0f + 11.7f, 270.0f, {0, 1.0f, -1.0f}},
        {"turns round at the road's end", {1, 0.9999f, 1.0f}, 199.99f, -50.0f + 24.3f, 90.0f, {1, 1.0f, -1.0f}},
        {"turns round at its start", {0, 0.0001f, -2.0f}, 0.01f, -50.0f + 11.7f, 270.0f, {0, 0.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cars.assign(1, c.car);
        ren.car_size = 0;
        plot_vectors1();
        ASSERT_EQ(ren.car_size, 1);
        const vec_any_car_struct& o = vec_any_car[0];
        EXPECT_NEAR(o.xyzpsidissqr[0], c.x, 0.02f);
        EXPECT_NEAR(o.xyzpsidissqr[2], c.z, 0.02f);
        EXPECT_NEAR(o.xyzpsidissqr[3], c.psi, 1e-4f);
        EXPECT_NEAR(o.xyzpsidissqr[4], c.x * c.x + c.z * c.z, 1.0f);
        EXPECT_EQ(o.lites, 1);
        EXPECT_EQ(o.brakes, 0);
        EXPECT_EQ(o.blinker, 1);
        EXPECT_EQ(cars[0].r, c.after.r);
        EXPECT_NEAR(cars[0].s, c.after.s, 1e-5f);
        EXPECT_EQ(cars[0].dir, c.after.dir);
    }
}

TEST_F(VectorsCars, TypesDistanceAndSlotsReused)
{
    east_road(3);
    std::vector<vec_hwy_car_struct>& cars = buc[VI][VJ].vec_hwy_car;
    for (int c = 0; c < 1000; c++) cars.push_back({0, 0.5f, 0.0f});
    plot_vectors1();
    ASSERT_EQ(ren.car_size, 1000);
    int eights = 0, kept = 0;
    for (int c = 0; c < 1000; c++) {
        const int type = vec_any_car[std::size_t(c)].type;
        if (c % 10 < 8) {
            EXPECT_EQ(type, c % 10);
        } else {
            eights++;
            kept += type == c % 10;
            if (type != c % 10) {
                EXPECT_EQ(type, c % 8);
            }
        }
    }
    EXPECT_NEAR(double(kept) / eights, 0.4, 0.1);

    // The next render reuses the slots; far cars are not listed.
    const std::size_t slots = vec_any_car.size();
    const vec_any_car_struct* data = vec_any_car.data();
    ren.car_size = 0;
    plot_vectors1();
    EXPECT_EQ(vec_any_car.size(), slots);
    EXPECT_EQ(vec_any_car.data(), data);
    ren.car_size = 0;
    scn.sqr_max_dis_moving = 10.0f;
    plot_vectors1();
    EXPECT_EQ(ren.car_size, 0);

    // Cars of a cell the terrain did not draw stay where they are.
    scn.sqr_max_dis_moving = 1e12f;
    cars.assign(1, {0, 0.5f, 1.0f});
    ter_inrange[VI][VJ] = 0;
    plot_vectors1();
    EXPECT_EQ(cars[0].s, 0.5f);
}

TEST_F(VectorsCars, DamagedRoadsNeverDivideOrRunOff)
{
    std::vector<vec_lin_struct>& r = east_road(3);
    r[0].data[7] = 0.0f;           // a piece without length
    r[1].data[6] = std::nanf("");  // a heading that is not a number
    std::vector<vec_hwy_car_struct>& cars = buc[VI][VJ].vec_hwy_car;
    cars = {{0, 0.5f, 1.0f}, {0, 0.5f, -1.0f}, {1, 0.5f, 1.0f}, {2, 0.5f, 1.0f}, {-3, 0.5f, 1.0f}, {1 << 30, 0.5f, 1.0f}};
    ren.car_size = 0;
    plot_vectors1();
    // The zero-length piece ends the road: both cars there turn round.
    EXPECT_EQ(cars[0].s, 1.0f);
    EXPECT_EQ(cars[0].dir, -1.0f);
    EXPECT_EQ(cars[1].s, 0.0f);
    EXPECT_EQ(cars[1].dir, 1.0f);
    // Cars whose node has no next node in the cell are left alone.
    for (int k = 3; k < 6; k++) EXPECT_EQ(cars[std::size_t(k)].s, 0.5f) << "car " << k;
    EXPECT_EQ(ren.car_size, 3);
}

}  // namespace
