// The moving map's set-up as functions: range ladder, fixed ranges, modes
// and layers per map type, the track-up blend, the flat projection (against
// GeodSolve), labels, traffic classes and read-out cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/map/map_local.h"
#include "sim/sim.h"
#include "tests/panel/map/map_test_support.h"
#include "world/world.h"

namespace {

// The tests freely change the global nav, flt, env and cus_dat fields, because mt_fresh sets the
// common ones again before each test. A skip in SetUp also keeps the test body from running.
class MapView : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!mt_fresh(185)) GTEST_SKIP() << "no display";
    }
};

// The ladder doubles from 10 nm at step 0 to 640 at step 6. Steps off either end, 7 and -1, fall
// back to 10.
TEST_F(MapView, RangeStepsAndFixedRangesSetTheScale)
{
    struct Case {
        int sel;
        float nm;
    } cases[] = {{0, 10}, {1, 20}, {2, 40}, {3, 80}, {4, 160}, {5, 320}, {6, 640}, {7, 10}, {-1, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(map_range_nm(c.sel), c.nm) << c.sel;

    // the scale: the box's top edge lies map_range from the aircraft
    nav.map_range_sel = 7;
    const map_view efis = map_view_for(185, MT_L1_W, MT_L1_H, 1.0f);
    EXPECT_FLOAT_EQ(efis.map_range, 10.0f);
    // Ten miles in metres times the scale must reach sity2, the top edge measured from the rose
    // centre.
    EXPECT_NEAR(efis.pix_per_meter * 10.0f * con.nmtomtrs, efis.sity2, 1e-3f);
    // The selector must have no effect here: 331 stays at 10 nm and the other two at 40 at the
    // bottom, middle and top steps.
    for (int type : {331, 333, 612}) {
        for (int sel : {0, 3, 6}) {
            nav.map_range_sel = sel;
            const map_view v = map_view_for(type, MT_L1_W, MT_L1_H, 1.0f);
            EXPECT_FLOAT_EQ(v.map_range, type == 331 ? 10.0f : 40.0f) << type << " sel " << sel;
        }
    }
}

TEST_F(MapView, ModesChooseFramesRoseCentreAndLayers)
{
    // Four different values, so that a mixed-up column or sign shows. Columns 1 and 2 are the
    // centre for picture 0, columns 3 and 4 the one for pictures 1 and 2.
    cus_dat_1[185] = 3.0f;
    cus_dat_2[185] = -50.0f;
    cus_dat_3[185] = 5.0f;
    cus_dat_4[185] = -20.0f;
    // Without the HSI flag, modes 0 and 1 are heading up with the CDI, 2 and 3 are track up
    // without it, and 4 is north up with no rose (-1) and no pointers. The flag changes only modes
    // 0, 1 and 3: they take picture 1 and lose the database layers.
    struct Case {
        int mode, hsi;
        int back, rose;
        float cx, cy;
        bool track_up, north_up, db, route, cdi, brg, psi;
    } cases[] = {
        {0, 0, 0, 0, 3, -50, false, false, true, true, true, true, true},
        {1, 0, 0, 0, 3, -50, false, false, true, true, true, true, true},
        {2, 0, 0, 0, 3, -50, true, false, true, true, false, true, true},
        {3, 0, 0, 0, 3, -50, true, false, true, true, false, true, true},
        {4, 0, 2, -1, 5, -20, false, true, true, true, false, false, false},
        // the HSI presentation: modes 0, 1 and 3 only, the route in mode 0
        {0, 1, 1, 1, 5, -20, false, false, false, true, true, true, true},
        {1, 1, 1, 1, 5, -20, false, false, false, false, true, true, true},
        {3, 1, 1, 1, 5, -20, true, false, false, false, false, true, true},
        {2, 1, 0, 0, 3, -50, true, false, true, true, false, true, true},
        {4, 1, 2, -1, 5, -20, false, true, true, true, false, false, false},
    };
    for (const Case& c : cases) {
        nav.map_mode = c.mode;
        nav.map_mode_is_HSI = c.hsi;
        const map_view v = map_view_for(185, MT_L1_W, MT_L1_H, 2.0f);
        const std::string at = "mode " + std::to_string(c.mode) + " HSI " + std::to_string(c.hsi);
        EXPECT_EQ(v.slot_back, c.back) << at;
        EXPECT_EQ(v.slot_rose, c.rose) << at;
        EXPECT_FLOAT_EQ(v.x_rose_ctr, c.cx) << at;
        EXPECT_FLOAT_EQ(v.y_rose_ctr, c.cy) << at;
        EXPECT_EQ(v.track_up, c.track_up) << at;
        EXPECT_EQ(v.north_up, c.north_up) << at;
        // One expected value serves all six layers because mt_fresh turned on all six switches.
        for (bool layer : {v.plot_wxr, v.plot_tcas, v.plot_apt, v.plot_fix, v.plot_vor, v.plot_ndb})
            EXPECT_EQ(layer, c.db) << at;
        EXPECT_EQ(v.plot_FMS, c.route) << at;
        EXPECT_EQ(v.plot_CDI, c.cdi) << at;
        EXPECT_EQ(v.plot_brg, c.brg) << at;
        EXPECT_EQ(v.plot_psi, c.psi) << at;
        // the box around the rose centre, scaled
        EXPECT_FLOAT_EQ(v.sitx2, (150.0f - c.cx) * 2.0f) << at;
        // With the centre at (3, -50) and scale 2, the right edge is (150 - 3) * 2 = 294 and the
        // bottom (-150 + 50) * 2 = -200. The 150 is half of one 300-pixel picture, not of the
        // whole 900-pixel layer.
        EXPECT_FLOAT_EQ(v.sity1, (-150.0f - c.cy) * 2.0f) << at;
    }

    // each layer switch by itself; the fixed maps ignore them
    nav.map_mode = 2;
    nav.map_mode_is_HSI = 0;
    nav.EFIS_vor = 0;
    nav.EFIS_tcas = 0;
    const map_view efis = map_view_for(185, MT_L1_W, MT_L1_H, 1.0f);
    EXPECT_FALSE(efis.plot_vor);
    EXPECT_FALSE(efis.plot_tcas);
    EXPECT_TRUE(efis.plot_ndb);
    // All six switches are now off, so whatever the next maps show comes from their type alone.
    nav.EFIS_wxr = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_ndb = 0;
    const map_view argus = map_view_for(331, 28, 14, 1.0f);
    EXPECT_TRUE(argus.plot_apt && argus.plot_fix && argus.plot_vor && argus.plot_ndb && argus.plot_FMS);
    EXPECT_FALSE(argus.plot_wxr || argus.plot_tcas || argus.plot_brg || argus.plot_psi);
    EXPECT_EQ(argus.slot_back, -1);
    const map_view mfd = map_view_for(612, MT_L1_W, MT_L1_H, 1.0f);
    // the VORs and NDBs show on it, whatever the EFIS maps' switches say
    EXPECT_TRUE(mfd.plot_wxr && mfd.plot_tcas && mfd.plot_apt && mfd.plot_vor && mfd.plot_ndb && mfd.plot_brg &&
                mfd.plot_psi);
    EXPECT_FALSE(mfd.plot_fix || mfd.plot_CDI);
    EXPECT_TRUE(mfd.track_up);
    EXPECT_FLOAT_EQ(mfd.slot_trak_DIM, 2.0f);
    const map_view radar = map_view_for(333, MT_L1_W, MT_L1_H, 1.0f);
    EXPECT_TRUE(radar.plot_wxr);
    EXPECT_FLOAT_EQ(radar.y_rose_ctr, -30.0f);

    // the supplement map: mode 8 puts the aircraft 25 px lower, 73 px for 10 nm
    nav.arg_mode = 8;
    const map_view m8 = map_view_for(331, 28, 14, 1.0f);
    nav.arg_mode = 7;
    const map_view m7 = map_view_for(331, 28, 14, 1.0f);
    // Lowering the centre by 25 lengthens the distance to the top edge by the same amount, 48 + 25
    // = 73. The range stays 10 nm, so the two modes differ in scale. The sides are uneven, 32 to
    // the left and 33 to the right.
    EXPECT_FLOAT_EQ(m7.y_rose_ctr - m8.y_rose_ctr, 25.0f);
    EXPECT_FLOAT_EQ(m8.sity2, 73.0f);
    EXPECT_FLOAT_EQ(m7.sity2, 48.0f);
    EXPECT_FLOAT_EQ(m7.sitx1, -32.0f);
    EXPECT_FLOAT_EQ(m7.sitx2, 33.0f);
}

// Up to v = 1 the reference is the heading, from 2 on it is the track, and between them the share
// of track is v - 1. From 350 to 10 the turn is +20, so v = 1.25 adds 5 and gives 355. From 0 to
// 270 it is -90, so 1.5 gives 315.
TEST_F(MapView, TrackUpBlendsHeadingIntoTrackTheShortWayRound)
{
    struct Case {
        float psi, track, v, want;
    } cases[] = {
        {100, 120, 0.5f, 100},
        {100, 120, 1.0f, 100},
        {100, 120, 1.5f, 110},
        {100, 120, 2.0f, 120},
        {100, 120, 50, 120},
        {350, 10, 1.5f, 0},
        {10, 350, 1.5f, 0},
        {350, 10, 1.25f, 355},
        {350, 10, 3, 10},
        {0, 270, 1.5f, 315},
    };
    // The comparison is not modulo 360: where 0 is wanted, a result of 359.9999 would fail.
    for (const Case& c : cases)
        EXPECT_NEAR(map_track_ref(c.psi, c.track, c.v), c.want, 1e-3f)
            << c.psi << " " << c.track << " " << c.v;

    // the map's reference and what the pointers measure from it
    nav.map_mode = 2;
    flt[0].psi = 350.0f;
    flt[0].h_path = 10.0f;
    flt[0].V_msc = 1.5f;
    // The variation is added to the true reference: 0 - 5 wraps round to 355.
    env.mag_var = -5.0f;
    const map_view v = map_view_for(185, MT_L1_W, MT_L1_H, 1.0f);
    EXPECT_NEAR(v.psi_map, 0.0f, 1e-3f);
    EXPECT_NEAR(v.psi_acf, 350.0f, 1e-3f);
    EXPECT_NEAR(v.psi_map_mag, 355.0f, 1e-3f);
    // North up ignores both heading and track. Mode 0 below gives the plain heading, although
    // V_msc is still 1.5 and would blend in a track-up mode.
    nav.map_mode = 4;
    EXPECT_FLOAT_EQ(map_view_for(185, MT_L1_W, MT_L1_H, 1.0f).psi_map, 0.0f);
    nav.map_mode = 0;
    EXPECT_FLOAT_EQ(map_view_for(185, MT_L1_W, MT_L1_H, 1.0f).psi_map, 350.0f);
}

// GeodSolve's distance (m) and azimuth from (lat1, lon1) to (lat2, lon2).
bool geod_inverse(double lat1, double lon1, double lat2, double lon2, double* s12, double* azi1)
{
    char cmd[256];
    std::snprintf(cmd, sizeof cmd, "echo '%.9f %.9f %.9f %.9f' | GeodSolve -i -p 6", lat1, lon1,
                  lat2, lon2);
    // popen starts a shell, so a missing program shows up as empty output rather than a null
    // pointer; the count of values read catches that.
    FILE* f = popen(cmd, "r");
    if (!f) return false;
    double azi2 = 0;
    // The tool prints azimuth, far-end azimuth, then distance. azi2 is read only to get to the
    // distance.
    const int n = std::fscanf(f, "%lf %lf %lf", azi1, &azi2, s12);
    pclose(f);
    return n == 3;
}

TEST_F(MapView, FlatProjectionAgreesWithTheEllipsoidNearTheAircraft)
{
    if (std::system("command -v GeodSolve >/dev/null 2>&1") != 0) GTEST_SKIP() << "no GeodSolve";
    env.lat_sou = 33.0f;  // the aircraft at the region's centre, 34 N
    const double la0 = flt[0].dob_lat, lo0 = flt[0].dob_lon;
    ASSERT_NEAR(la0, 34.0, 1e-6);
    // The offsets are degrees from the aircraft and reach into all four quadrants, with one due
    // north and one due east. The checks on s12 below keep each case between 5 and 60 nm.
    struct Case {
        double dlat, dlon;
    } cases[] = {{0.1, 0.0}, {0.0, 0.12}, {-0.5, 0.5}, {0.7, -0.6}, {-0.9, -0.3}, {0.3, 0.95}, {0.07, -0.08}};
    for (const Case& c : cases) {
        float dx, dz;
        map_flat_offset(la0 + c.dlat, lo0 + c.dlon, &dx, &dz);
        const double d = std::hypot((double)dx, (double)dz);
        // dx points east and dz south, so -dz is north, and atan2(east, north) gives a bearing
        // clockwise from north: dx > 0 with dz = 0 is 90.
        double brg = std::atan2((double)dx, -(double)dz) * 180.0 / 3.14159265358979323846;
        double s12, azi;
        ASSERT_TRUE(geod_inverse(la0, lo0, la0 + c.dlat, lo0 + c.dlon, &s12, &azi));
        ASSERT_GE(s12 / 1852.0, 5.0);
        ASSERT_LE(s12 / 1852.0, 60.0);
        EXPECT_NEAR(d / s12, 1.0, 0.01) << c.dlat << " " << c.dlon;
        // Both angles may lie on either side of 180: 179 against -179 differs by 358, which the
        // loops bring to -2.
        double dd = brg - azi;
        while (dd > 180) dd -= 360;
        while (dd < -180) dd += 360;
        EXPECT_NEAR(dd, 0.0, 0.5) << c.dlat << " " << c.dlon;
    }
}

TEST_F(MapView, LabelsByKindRangeAndLayout)
{
    mt_airport(34, -117, "KSBD");
    mt_navaid(3, 34, -117, "PDZ");
    mt_fix(34, -117, "HAILE");
    // identifiers that fill their fields with no terminator
    vec_apt_struct a = vec_apt[0];
    // memcpy writes no terminator, unlike the helpers' strncpy with a short id. The altered copies
    // go in at index 1, which the cases below ask for.
    std::memcpy(a.apt_id, "ABCDEF", 6);
    vec_apt.push_back(a);
    vec_nav_struct n = vec_nav[0];
    std::memcpy(n.nav_id, "WXYZQ", 5);
    vec_nav.push_back(n);
    vec_fix_struct f = vec_fix[0];
    std::memcpy(f.fix_name, "LMNOPQ", 6);
    vec_fix.push_back(f);

    // For kinds 1, 2, 3 and 11, n is an index, and one outside the list gives an empty label.
    // Navaids are named at 79 but not at 80, fixes at 20 but not at 40; the strip layout names
    // both even at 640. For kinds 21 to 24, n is a height shown in hundreds, cut toward zero: -350
    // gives -3, and -50 gives 0 without a minus.
    struct Case {
        int kind, n;
        float range;
        bool strip;
        const char* want;
    } cases[] = {
        {1, 0, 640, false, "KSBD"},
        {1, 1, 10, false, "ABCDEF"},
        {3, 0, 40, false, "PDZ"},
        {3, 0, 80, false, ""},
        {2, 0, 79, false, "PDZ"},
        {3, 0, 640, true, "PDZ"},
        {3, 1, 10, false, "WXYZQ"},
        {11, 0, 20, false, "HAILE"},
        {11, 0, 40, false, ""},
        {11, 0, 640, true, "HAILE"},
        {11, 1, 10, false, "LMNOPQ"},
        {21, 1250, 40, false, "12"},
        {23, -350, 40, false, "-3"},
        {24, -50, 40, false, "0"},
        {22, 99, 40, false, "0"},
        {21, 0, 10, true, ""},
        {25, 0, 10, false, ""},
        {1, 7, 10, false, ""},
        {3, -1, 10, false, ""},
    };
    for (const Case& c : cases) {
        char out[16];
        map_label(c.kind, c.n, c.range, c.strip, out, (int)sizeof out);
        EXPECT_STREQ(out, c.want) << c.kind << " " << c.n << " at " << c.range;
    }

    // The numbering is that of the table in mt_glyph_text. Characters outside it, lower case
    // included, give 0, the same as a blank.
    struct Glyph {
        char c;
        int g;
    } glyphs[] = {{' ', 0}, {'0', 1}, {'9', 10}, {'A', 11}, {'Z', 36}, {'%', 37}, {'-', 40}, {'.', 47}, {'`', 51}, {'*', 52}, {'a', 0}, {'#', 0}};
    for (const Glyph& g : glyphs) EXPECT_EQ(map_glyph((unsigned char)g.c), g.g) << g.c;
}

// Kinds 21 and 22 are above, 23 and 24 below, and a difference of exactly 0 counts as below. The
// even kinds are near: under 500 ft and under 4 nm. An alert needs under 100 ft and under 1 nm.
// The limits themselves fall outside, so 500 ft is far and 100 ft raises no alert.
TEST_F(MapView, TrafficClassesByHeightAndDistance)
{
    struct Case {
        float delz, delxy;
        int kind;
        bool alert;
    } cases[] = {
        {300, 3, 22, false},
        {300, 5, 21, false},
        {-50, 0.5f, 24, true},
        {0, 10, 23, false},
        {0, 0.5f, 24, true},
        {499, 3.9f, 22, false},
        {500, 3, 21, false},
        {-500, 3, 23, false},
        {99, 0.99f, 22, true},
        {100, 0.5f, 22, false},
        {50, 1.0f, 22, false},
        {-1, 4.0f, 23, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map_traffic_kind(c.delz, c.delxy), c.kind) << c.delz << " ft " << c.delxy << " nm";
        EXPECT_EQ(map_traffic_alerts(c.delz, c.delxy), c.alert) << c.delz << " ft " << c.delxy;
    }
}

// Writes each cell as two characters, its content and then its row, so one string compare checks
// both. A blanked place is '_', and a minus sign comes first without a row.
std::string cells_text(float value, bool tenths)
{
    int cells[5], rows[5], n = 0;
    bool minus = false;
    map_readout_cells(value, tenths, cells, rows, &n, &minus);
    std::string s = minus ? "-" : "";
    for (int i = 0; i < n; i++) {
        // The two special codes must be tested first, since the last branch takes anything left as
        // a digit.
        if (cells[i] == NUM_lead_zero) s += '_';
        else if (cells[i] == NUM_period) s += '.';
        else s += (char)('0' + cells[i]);
        s += (char)('0' + rows[i]);
    }
    return s;
}

TEST_F(MapView, ReadoutCellsBlankLeadingPlacesAndUseRowsTwoOneZero)
{
    // "_2_170.030" reads as blank in row 2, blank in row 1, then 7, the period and 3 in row 0.
    // Zero blanks the units and the tenths too. Digits are cut, not rounded (359.9 shows 359),
    // thousands are dropped (1234 shows 234), and NAN or infinity shows as zero.
    struct Case {
        float v;
        bool tenths;
        const char* want;  // cell then row
    } cases[] = {
        {7.3f, true, "_2_170.030"},
        {0.4f, true, "_2_1_0.040"},
        {0, true, "_2_1_0.0_0"},
        {1234.5f, true, "223140.050"},
        {5, false, "_2_150"},
        {0, false, "_2_1_0"},
        {359.9f, false, "325190"},
        {1234, false, "223140"},
        {-12, false, "-_21120"},
        {NAN, false, "_2_1_0"},
        {INFINITY, true, "_2_1_0.0_0"},
    };
    for (const Case& c : cases) EXPECT_EQ(cells_text(c.v, c.tenths), c.want) << c.v;

    // Headings keep their leading zeros, unlike the read-outs. The fraction is cut, so 7.6 gives
    // 007, and 360 stays 360 instead of turning into 000.
    struct Hdg {
        float mag;
        int d0, d1, d2;
    } hdgs[] = {{7.6f, 0, 0, 7}, {359.9f, 3, 5, 9}, {360.0f, 3, 6, 0}, {0, 0, 0, 0}, {90.5f, 0, 9, 0}};
    for (const Hdg& h : hdgs) {
        int d[3];
        map_heading_digits(h.mag, d);
        EXPECT_EQ(d[0], h.d0) << h.mag;
        EXPECT_EQ(d[1], h.d1) << h.mag;
        EXPECT_EQ(d[2], h.d2) << h.mag;
    }
}

}  // namespace
