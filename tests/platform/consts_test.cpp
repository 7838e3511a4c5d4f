// Unit factors, palette defaults, lookup tables, the random table and the
// random generator.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "render/render.h"

namespace {

// The fixture prepares the tables once for the whole suite, and its tests only read them, so they
// can run in any order. A test that writes to one of these globals would change what the later
// ones see.
struct ConstsTables : ::testing::Test {
    static void SetUpTestSuite()
    {
        // Everything is wiped first so that values left by an earlier test of the same program
        // can't pass for the result of CON_init_tables. The checks for a zero planet_mu and for
        // black palette entries rely on this.
        memset(&con, 0, sizeof con);
        memset(col_rgb, 0, sizeof col_rgb);
        // Both start at 0 because the value expected afterwards is 1: a set-up that skipped them
        // would show.
        ins_size = 0.0f;
        ren.current_alpha = 0.0f;
        CON_init_tables();
    }
};

// Tolerance of half a unit in the last digit written.
double half_last_digit(const std::string& text)
{
    // The digits after the point set the tolerance: "0.3048" has 4, which gives 0.00005, and
    // "287.0" has 1, which gives 0.05. A text without a point gets 0.5. The factor just above 1
    // keeps a value lying exactly on the half from failing through rounding.
    const size_t dot = text.find('.');
    const int decimals = (dot == std::string::npos) ? 0 : int(text.size() - dot - 1);
    return 0.5 * std::pow(10.0, -decimals) * (1.0 + 1e-9);
}

TEST_F(ConstsTables, UnitFactorsMatchTheirSinglePrecisionValues)
{
    // The expected value stays text because the number of digits written also decides how closely
    // the field must match. Adding or dropping a trailing digit in a row changes the strictness of
    // its check.
    struct row {
        const char* name;
        const float* field;
        const char* value;
    };
    const row rows[] = {
        {"pi", &con.pi, "3.1415927"},
        {"pim2", &con.pim2, "6.2831855"},
        {"pid2", &con.pid2, "1.5707964"},
        {"R", &con.R, "287.0"},
        {"c", &con.c, "299792448.0"},
        {"g", &con.g, "9.7982788"},
        {"lb_per_gallon_gas", &con.lb_per_gallon_gas, "6.25"},
        {"lbstokgs", &con.lbstokgs, "0.45359251"},
        {"kgstolbs", &con.kgstolbs, "2.2046220"},
        {"fttomtrs", &con.fttomtrs, "0.3048"},
        {"mtrstoft", &con.mtrstoft, "3.2808399"},
        {"hptowatt", &con.hptowatt, "745.7"},
        {"watttohp", &con.watttohp, "0.0013410219"},
        {"radtodeg", &con.radtodeg, "57.295776"},
        {"degtorad", &con.degtorad, "0.017453294"},
        {"ktstofps", &con.ktstofps, "1.6878098"},
        {"fpstokts", &con.fpstokts, "0.59248382"},
        {"ktstomsc", &con.ktstomsc, "0.51444447"},
        {"msctokts", &con.msctokts, "1.9438446"},
        {"rpmtorsc", &con.rpmtorsc, "0.10471977"},
        {"rsctorpm", &con.rsctorpm, "9.5492954"},
        {"fpmtomsc", &con.fpmtomsc, "0.00508"},
        {"msctofpm", &con.msctofpm, "196.85039"},
        {"nmtomtrs", &con.nmtomtrs, "1852.0"},
        {"mtrstonm", &con.mtrstonm, "0.00053995679"},
        {"sftosmtr", &con.sftosmtr, "0.09290304"},
        {"smtrtosf", &con.smtrtosf, "10.763910"},
        {"lbstontn", &con.lbstontn, "4.4444261"},
        {"ntntolbs", &con.ntntolbs, "0.22500095"},
        {"ftlbtonm", &con.ftlbtonm, "1.3546611"},
        {"nmtoftlb", &con.nmtoftlb, "0.73819202"},
        {"endtomed", &con.endtomed, "514.93903"},
        {"medtoend", &con.medtoend, "0.0019419775"},
        {"enptomep", &con.enptomep, "47.839405"},
        {"meptoenp", &con.meptoenp, "0.020903271"},
        {"enItomtI", &con.enItomtI, "0.042140123"},
        {"mtltoenl", &con.mtltoenl, "23.730352"},
        {"nm_to_sm", &con.nm_to_sm, "1.1507795"},
        {"sm_to_nm", &con.sm_to_nm, "0.86897624"},
        {"pasto_hg", &con.pasto_hg, "0.00029528743"},
        {"hg_topas", &con.hg_topas, "3386.5308"},
        {"milto_hg", &con.milto_hg, "0.029528745"},
        {"hg_tomil", &con.hg_tomil, "33.865307"},
        {"lbhtokgs", &con.lbhtokgs, "0.00012599792"},
        {"kgstolbh", &con.kgstolbh, "7936.6392"},
    };
    for (const row& r : rows) {
        const double want = std::strtod(r.value, nullptr);
        EXPECT_NEAR(double(*r.field), want, half_last_digit(r.value)) << r.name;
    }
    // Exact single-precision values.
    EXPECT_EQ(con.g, 9.7982788f);
    // This is the product of lbstokgs and g, 0.45359251 * 9.7982788 = 4.4444261, so a change to
    // either factor shows up here too.
    EXPECT_EQ(con.lbstontn, 4.4444261f);
    EXPECT_EQ(con.nmtomtrs, 1852.0f);
    EXPECT_EQ(con.hg_topas, 3386.5308f);
    EXPECT_EQ(con.c, 299792448.0f);
    // g does not come from the planet fields, which are still 0 here, nor is it
    // the standard 9.80665: lbstontn is 4.4444, not 4.4482.
    EXPECT_EQ(con.planet_mu, 0.0f);
    EXPECT_LT(con.lbstontn, 4.445f);
}

// Exact equality is possible because the test repeats the same steps: widen the stored float,
// divide in double, round once to float. A reciprocal typed in as a decimal or divided in single
// precision could differ in the last bit.
TEST_F(ConstsTables, ReciprocalsAreFormedInDoubleFromTheStoredPartner)
{
    struct pair {
        const char* name;
        const float* recip;
        const float* partner;
    };
    const pair pairs[] = {
        {"kgstolbs", &con.kgstolbs, &con.lbstokgs},
        {"mtrstoft", &con.mtrstoft, &con.fttomtrs},
        {"watttohp", &con.watttohp, &con.hptowatt},
        {"degtorad", &con.degtorad, &con.radtodeg},
        {"fpstokts", &con.fpstokts, &con.ktstofps},
        {"rsctorpm", &con.rsctorpm, &con.rpmtorsc},
        {"msctofpm", &con.msctofpm, &con.fpmtomsc},
        {"mtrstonm", &con.mtrstonm, &con.nmtomtrs},
        {"smtrtosf", &con.smtrtosf, &con.sftosmtr},
        {"nmtoftlb", &con.nmtoftlb, &con.ftlbtonm},
        {"medtoend", &con.medtoend, &con.endtomed},
        {"meptoenp", &con.meptoenp, &con.enptomep},
        {"sm_to_nm", &con.sm_to_nm, &con.nm_to_sm},
        {"hg_topas", &con.hg_topas, &con.pasto_hg},
        {"hg_tomil", &con.hg_tomil, &con.milto_hg},
        {"kgstolbh", &con.kgstolbh, &con.lbhtokgs},
    };
    for (const pair& p : pairs)
        EXPECT_EQ(*p.recip, float(1.0 / double(*p.partner))) << p.name;
    // degtorad from the stored radtodeg is not the float nearest pi/180.
    EXPECT_NE(con.degtorad, float(M_PI / 180.0));
    // These three are taken of their partner's product before rounding.
    EXPECT_EQ(con.msctokts, float(1.0 / (double(con.ktstofps) * double(con.fttomtrs))));
    // The divisor is the unrounded double product of the two stored floats. Dividing by the stored
    // lbstontn would bring in one more rounding and might give a neighbouring float.
    EXPECT_EQ(con.ntntolbs, float(1.0 / (double(con.lbstokgs) * double(con.g))));
    EXPECT_EQ(con.mtltoenl, float(1.0 / (double(con.sftosmtr) * double(con.lbstokgs))));
}

TEST_F(ConstsTables, WholeDegreeSineAndCosine)
{
    EXPECT_EQ(lookup_sin[0], 0.0f);
    EXPECT_EQ(lookup_cos[0], 1.0f);
    EXPECT_EQ(lookup_sin[90], 1.0f);
    // The single-precision degree factor leaves the cosine of 90 slightly negative.
    EXPECT_LT(lookup_cos[90], 0.0f);
    // The stored degree factor is about 1.73e-9 above pi/180. Over 90 degrees that adds up to
    // 1.55e-7 radians past the quarter turn, and the cosine there is minus that excess.
    EXPECT_NEAR(lookup_cos[90], -1.55e-7f, 0.01e-7f);
    EXPECT_EQ(lookup_cos[180], -1.0f);
    EXPECT_EQ(lookup_sin[270], -1.0f);
    // The same excess over 360 degrees is about 6.2e-7, so the sine of the full turn is compared
    // with a tolerance and not with an exact 0.
    EXPECT_NEAR(lookup_sin[360], 0.0f, 1e-6f);
    EXPECT_EQ(lookup_cos[360], 1.0f);
    // Index 360 is a real entry, so the tables hold at least 361 values. The tolerance of 2e-6
    // leaves room for the angle error, which grows with the index to about 6.2e-7.
    for (int i = 0; i <= 360; i++) {
        EXPECT_NEAR(lookup_sin[i], std::sin(i * M_PI / 180.0), 2e-6) << i;
        EXPECT_NEAR(lookup_cos[i], std::cos(i * M_PI / 180.0), 2e-6) << i;
    }
}

TEST_F(ConstsTables, GammaCurve)
{
    const int cases[][2] = {{0, 0}, {1, 3}, {8, 15}, {64, 82}, {128, 145}, {254, 254}, {255, 255}};
    for (const auto& c : cases) EXPECT_EQ(win_gamma[c[0]], c[1]) << c[0];
    // The loop starts at 1 because each entry is compared with the one before it. Since the curve
    // doesn't fall and entry 255 is 255, no entry can exceed 255.
    for (int i = 1; i < 256; i++) {
        EXPECT_GE(win_gamma[i], win_gamma[i - 1]) << i;  // never falls
        EXPECT_GE(win_gamma[i], i) << i;                 // brightens
    }
}

TEST_F(ConstsTables, InstrumentScaleAndFadeStartAtOne)
{
    EXPECT_EQ(ins_size, 1.0f);
    EXPECT_EQ(ren.current_alpha, 1.0f);
}

TEST_F(ConstsTables, PaletteDefaults)
{
    struct entry {
        int i;
        float r, g, b;
    };
    // This is a selection of indices, not the whole palette. The black rows (15, 18 and 23) match
    // the cleared state as well, so they show that the entry ends up black, not that the set-up
    // wrote it.
    const entry set[] = {
        {0, 1, 1, 1},
        {1, 0.8f, 0, 0},
        {2, 1, 1, 0.2f},
        {7, 0.9f, 0.9f, 1},
        {10, 1, 0.8f, 0.2f},
        {15, 0, 0, 0},
        {16, 0.4f, 0.4f, 1},
        {17, 0, 0, 0.6f},
        {18, 0, 0, 0},
        {20, 1, 1, 1},
        {22, 1, 1, 1},
        {23, 0, 0, 0},
        {27, 1, 1, 1},
        {43, 1, 1, 1},
        {44, 0.1f, 1, 0.1f},
        {54, 0.5f, 0.3f, 0},
        {64, 0.15f, 0.15f, 0.6f},
        {65, 1, 0.2f, 1},
        {67, 0, 0.1f, 0},
        {68, 0.49f, 0.43f, 0.24f},
        {73, 1, 1, 1},
        {74, 1, 0.2f, 0.2f},
        {87, 0.5f, 0.5f, 0.4f},
        {88, 1, 0.3f, 0},
        {90, 0.8f, 0.8f, 0.7f},
        {91, 1, 1, 0.9f},
    };
    for (const entry& e : set) {
        EXPECT_EQ(col_rgb[e.i][0], e.r) << e.i;
        EXPECT_EQ(col_rgb[e.i][1], e.g) << e.i;
        EXPECT_EQ(col_rgb[e.i][2], e.b) << e.i;
    }
    // Entries the start-up does not set stay black.
    for (int i : {42, 69, 70, 71, 72, 75, 80, 86, 92, 93})
        for (int k = 0; k < 3; k++) EXPECT_EQ(col_rgb[i][k], 0.0f) << i;
}

// A 512 x 512 image, rows from the bottom, 4 bytes a texel.
std::vector<uint8_t> blank_interface_image() { return std::vector<uint8_t>(512 * 512 * 4, 0); }
void put_texel(std::vector<uint8_t>& img, int s, int t, uint8_t r, uint8_t g, uint8_t b,
               uint8_t a)
{
    // Texel (319, 155) starts at byte (155 * 512 + 319) * 4 = 318716. Nothing checks the range, so
    // s and t must both lie in 0..511.
    uint8_t* p = &img[(size_t(t) * 512 + s) * 4];
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
}

TEST(ConstsInterfaceColors, TakenFromTheSwatchesOfTheImage)
{
    std::vector<uint8_t> img = blank_interface_image();
    struct sw {
        int entry, s, t;
    };
    // Entry 33 has no swatch because it is computed from two others.
    const sw swatches[] = {{28, 319, 155}, {29, 319, 147}, {30, 319, 139}, {31, 319, 131}, {32, 319, 123}, {34, 319, 115}, {35, 319, 107}, {36, 319, 99}, {37, 319, 91}, {38, 319, 83}, {39, 319, 75}, {40, 319, 67}, {41, 395, 115}};
    // Each swatch gets three different channel values that depend on its entry, so a mixed-up
    // swatch or channel order is noticed. Entry 28 gets 84, 227, 28; the largest red, 41 * 3 =
    // 123, still fits a byte.
    for (const sw& w : swatches)
        put_texel(img, w.s, w.t, uint8_t(w.entry * 3), uint8_t(255 - w.entry), uint8_t(w.entry), 255);
    // Neighbouring texels must not be picked: s and t are not swapped, rows
    // count from the bottom.
    put_texel(img, 155, 319, 9, 9, 9, 255);
    // Row 512 - 1 - 155 = 356 is where the swatch of entry 28 would be if rows were counted from
    // the top.
    put_texel(img, 319, 512 - 1 - 155, 9, 9, 9, 255);
    // A transparent swatch still gives its colour bytes.
    put_texel(img, 319, 67, 10, 20, 30, 0);
    CON_init_interface_colors(img.data());
    for (const sw& w : swatches) {
        // The swatch of entry 40 was overwritten with the transparent texel, so the formula
        // doesn't hold for it and its colour is checked after the loop.
        if (w.entry == 40) continue;
        // The division is done in double and then rounded to float, and the exact comparison
        // depends on that order. Entry 28 gives 84 / 255.0, about 0.3294.
        EXPECT_EQ(col_rgb[w.entry][0], float(w.entry * 3 / 255.0)) << w.entry;
        EXPECT_EQ(col_rgb[w.entry][1], float((255 - w.entry) / 255.0)) << w.entry;
        EXPECT_EQ(col_rgb[w.entry][2], float(w.entry / 255.0)) << w.entry;
    }
    EXPECT_EQ(col_rgb[40][0], float(10 / 255.0));
    EXPECT_EQ(col_rgb[40][1], float(20 / 255.0));
    EXPECT_EQ(col_rgb[40][2], float(30 / 255.0));
    // 33 is the mean of 29 and 32.
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(col_rgb[33][k], (col_rgb[29][k] + col_rgb[32][k]) * 0.5f) << k;
}

// ------------------------------------------------------------- generator

std::vector<int> draws_on_fresh_thread(int n)
{
    std::vector<int> out;
    std::thread t([&] {
        for (int i = 0; i < n; i++) out.push_back(hl_rand());
    });
    // The join must come before the return: until the thread has ended, it may still be appending
    // to the vector.
    t.join();
    return out;
}

TEST(ConstsRandom, FirstDrawsFromTheStartState)
{
    const std::vector<int> want = {16838, 5758, 10113, 17515};
    EXPECT_EQ(draws_on_fresh_thread(4), want);
    // State 1 yields the same sequence as a new thread, so tests on the main thread can set it to
    // get these known draws.
    hl_rand_set_state(1);
    for (int w : want) EXPECT_EQ(hl_rand(), w);
}

TEST(ConstsRandom, DrawsStayInRange)
{
    hl_rand_set_state(0x9e3779b9u);
    // The two start at opposite ends, so the draws themselves must bring them to 0 and
    // hl_rand_max. A draw outside the range would push one of them too far and fail the equality.
    // The fixed state makes the outcome repeatable.
    int lo = hl_rand_max, hi = 0;
    for (int i = 0; i < 100000; i++) {
        const int d = hl_rand();
        lo = std::min(lo, d), hi = std::max(hi, d);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, hl_rand_max);
}

TEST(ConstsRandom, IntAndFloatDrawsCoverTheirWholeRange)
{
    // Every value of a small int range comes up, none outside it; the float
    // draw reaches both ends (draws 0 and 32767).
    hl_rand_set_state(7);
    int seen[6] = {};
    for (int i = 0; i < 6000; i++) {
        const int v = int_rand(1, 6);
        // This has to stop the test at once, since v - 1 is used as an index into the six
        // counters.
        ASSERT_TRUE(v >= 1 && v <= 6) << v;
        seen[v - 1]++;
    }
    // An even spread gives 1000 hits per value; 800 leaves room for chance but catches a value
    // that comes up clearly too rarely.
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_EQ(int_rand(-45, -45), -45);
    hl_rand_set_state(1);
    // The first draw from state 1 is scaled in integers: 16838 * 6 / 32768 = 3, so the result is
    // 4. The largest draw gives 32767 * 6 / 32768 = 5, so the top value 6 is reached and not
    // passed.
    EXPECT_EQ(int_rand(1, 6), 1 + 16838 * 6 / 32768);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 100000; i++) {
        const float v = flt_rand(15.0f, 30.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 15.0f);
    // Reaching exactly 30 needs the draw divided by 32767; with 32768 the highest result would be
    // about 29.9995.
    EXPECT_EQ(hi, 30.0f);
}

TEST(ConstsRandom, WorkerThreadStartsFromItsOwnState)
{
    // Advance the main thread's generator; a new thread is not affected, and
    // its draws do not move the main thread's state.
    hl_rand_set_state(1);
    for (int i = 0; i < 37; i++) hl_rand();
    const uint32_t main_state = hl_rand_get_state();
    EXPECT_EQ(draws_on_fresh_thread(2), (std::vector<int>{16838, 5758}));
    EXPECT_EQ(hl_rand_get_state(), main_state);
}

TEST(ConstsRandom, RandomTableIsTheSameOnEveryRun)
{
    std::vector<float> first, second;
    for (std::vector<float>* run : {&first, &second}) {
        // Each run needs a new thread so that the generator begins from its start state. The table
        // is copied inside the thread, before the next run fills it again.
        std::thread t([&] {
            CON_init_randrat();
            run->assign(randrat, randrat + randrat_dim);
        });
        t.join();
    }
    ASSERT_EQ(first, second);
    const int draws[] = {16838, 5758, 10113, 17515};
    const double ratios[] = {0.51381928, 0.17570800, 0.30860281, 0.53447825};
    for (int i = 0; i < 4; i++) {
        // The factor 0.9999 keeps the ratio below 1 even for the largest draw, 32767. The first
        // draw gives 16838 * 0.9999 / 32767 = 0.51381928.
        EXPECT_EQ(first[i], float(draws[i] * 0.9999 / 32767.0)) << i;
        EXPECT_NEAR(first[i], ratios[i], 1e-7) << i;
    }
    float lo = 1, hi = 0;
    for (float r : first) lo = std::min(lo, r), hi = std::max(hi, r);
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 0.9999f);
    EXPECT_GT(hi, 0.999f);
}

TEST(ConstsRandom, ClockAdvanceDiscardsWholeSecondsMod100Draws)
{
    struct cse {
        float seconds;
        int whole;
        int discarded;
    };
    // For 123.7 seconds the whole part is 123 and 123 mod 100 = 23 draws are dropped. 200.0 drops
    // none, just like 0.4, though int_seed still keeps the full 200.
    const cse cases[] = {{0.4f, 0, 0}, {123.7f, 123, 23}, {99.99f, 99, 99}, {200.0f, 200, 0}};
    for (const cse& c : cases) {
        hl_rand_set_state(1);
        CON_init_randrat();
        CON_advance_rand(c.seconds);
        EXPECT_EQ(flt_seed, c.seconds);
        EXPECT_EQ(int_seed, c.whole);
        const uint32_t after = hl_rand_get_state();
        hl_rand_set_state(1);
        // Filling the table takes one draw per entry, so the replay from the same state is
        // randrat_dim draws plus the discarded ones. Comparing states is stricter than comparing a
        // next draw, which could agree by chance.
        for (int i = 0; i < randrat_dim + c.discarded; i++) hl_rand();
        EXPECT_EQ(hl_rand_get_state(), after) << c.seconds;
    }
}

}  // namespace
