// Slat effect, the downwash map between lifting parts and the downwash
// strength, on hand-built slots and on a loaded fixture aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "flightmodel/flightmodel.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"

namespace acf_downwash_test {

namespace {

using namespace acf_load_fixture;

// Checks acf_slats_downwash on parts placed by hand and, in the last test, on an aircraft read
// from a file. The fixture clears slots 0 and 1, and part() then writes a part's geometry into veh
// together with the matching sines and cosines in flt. One call fills slat_effect, in_downwash
// (washee, washer, element) and, for slot 0, spec_wash and a text report on the stream cyc. Tests
// that read the report must open cyc before the call and close it before reading the file.
class Downwash : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The constants must be filled before part() runs, because it turns dihedral into radians
        // with con.degtorad.
        if (con.fttomtrs == 0.0f) CON_init_tables();
        // Zeroing leaves part_eq at 0 for every part, so a test sees just the parts it places; a
        // part left over from another test could wash them.
        std::memset(&veh[1], 0, sizeof(veh_struct));
        std::memset(&flt[1], 0, sizeof(flt_struct));
        std::memset(&veh[0], 0, sizeof(veh_struct));
        std::memset(&flt[0], 0, sizeof(flt_struct));
        // Part i takes its name from text 820 + i, so the report calls part 9 "part 9". Names are
        // set again here because one test replaces some of them.
        for (int i = 0; i < VEH_AFL; i++) stl.text[820 + i] = "part " + std::to_string(i);
    }
    // A flat lifting part of slot p already set up (SI units, CG-relative).
    static void part(int p, int i, float x, float y, float z, int els, float len, float side, float dihed = 0)
    {
        veh_struct& v = veh[p];
        v.part_eq[i] = 1;
        v.Xarm[i] = x;
        v.Yarm[i] = y;
        v.Zarm[i] = z;
        v.els[i] = els;
        v.element_len[i] = len;
        v.lat_sign[i] = side;
        v.dihed1[i] = v.dihednow[i] = dihed;
        // Cosine 1, with the sine left at 0 by SetUp, means no sweep: the elements keep the z of
        // the root.
        flt[p].cos_act_sweep[i] = 1.0f;
        // The cached sine and cosine must agree with the dihedral stored in veh. At 90 degrees the
        // cosine is about 0, so the elements rise in y instead of spreading in x.
        flt[p].cos_act_dihed[i] = std::cos(dihed * con.degtorad);
        flt[p].sin_act_dihed[i] = std::sin(dihed * con.degtorad);
    }
    // The order of the arguments is washee i, then washer j, as in the index of in_downwash. A
    // single washed element is enough.
    static bool washed(int p, int i, int j)
    {
        for (int e = 0; e < VEH_ELS; e++)
            if (veh[p].in_downwash[i][j][e]) return true;
        return false;
    }
};

// The effect is the stall angle with slats over the one without: (15 + 5) / 15 = 1.3333. The file
// value 7 is a marker that shows whether the call wrote 1.0 or left the field alone.
TEST_F(Downwash, SlatsStretchTheStallAngle)
{
    veh_struct& v = veh[1];
    v.slat_inc = 5.0f;
    struct Case {
        int part, slat_el, fitted;
        float alpha_max, file_value, want;
    } cases[] = {
        {8, 2, 1, 15, 0, 1.3333333f},
        {9, -1, 1, 15, 7, 1.0f},  // no slat
        {10, 3, 1, 0, 7, 1.0f},   // a part that never stalls: nothing to stretch
        {11, 3, 0, 15, 7, 7.0f},  // not fitted: the file's value stays
        {28, 0, 1, 15, 7, 7.0f},  // misc wings beyond 27 are left alone
    };
    for (const Case& c : cases) {
        part(1, c.part, 0, 0, 0, 4, 1, 1);
        // This must follow part(), which marks the part as fitted.
        v.part_eq[c.part] = c.fitted;
        v.alpha_max[c.part] = c.alpha_max;
        v.slat_effect[c.part] = c.file_value;
        // A slat_el of -1 stands for no slat and must not be used as an index.
        if (c.slat_el >= 0) v.slat[c.part][c.slat_el] = 1;
    }
    acf_slats_downwash(1);
    for (const Case& c : cases) EXPECT_NEAR(v.slat_effect[c.part], c.want, 1e-5f) << c.part;
}

// z grows aft, so a washer needs a smaller z than its washee. Each case reads "washee by washer",
// and washing stays on one side: 16 and 8 are left parts, 17 and 9 right ones.
TEST_F(Downwash, WhoWashesWhom)
{
    // Wing 8/9 at z 0, canard 20/21 ahead, tail 16/17 behind, fin 18 behind.
    part(1, 8, 0, 0, 0, 5, 1, -1);
    part(1, 9, 0, 0, 0, 5, 1, 1);
    part(1, 20, 0, 0, -3, 2, 1, -1);
    part(1, 21, 0, 0, -3, 2, 1, 1);
    part(1, 16, 0, 0.5f, 4, 3, 1, -1);
    part(1, 17, 0, 0.5f, 4, 3, 1, 1);
    part(1, 18, 0, 0, 4, 2, 1, 1, 90);
    part(1, 10, 0, 2, 0, 5, 1, -1);  // a second wing level with wing 1
    acf_slats_downwash(1);
    struct Case {
        int washee, washer;
        bool want;
    } cases[] = {
        // clang-format off
        {8, 20, true},  {9, 21, true},    // the canard washes the wing
        // clang-format on
        {20, 8, false},
        {21, 9, false},  // never the reverse
        {16, 8, true},
        {17, 9, true},
        {17, 8, false},
        {16, 9, false},  // a left part never washes a right one
        {8, 10, false},
        {10, 8, false},  // equal z: neither
        {18, 9, false},
        {18, 21, false},  // a fin is not washed
        {17, 18, false},  // and does not wash
    };
    for (const Case& c : cases) EXPECT_EQ(washed(1, c.washee, c.washer), c.want) << c.washee << " by " << c.washer;
}

TEST_F(Downwash, ElementsUnderTheWashersSpan)
{
    // Washer 9 spans x 1 ... 3; washee 17's element middles lie at 0.5, 1.5, 2.5, 3.5.
    part(1, 9, 1, 0, 0, 2, 1, 1);
    // An element counts by its middle: the first, at 0.5, lies inboard of the washer's root at 1
    // and stays dry, and 1.5 and 2.5 lie under the span.
    part(1, 17, 0, 0, 5, 4, 1, 1);
    // The tip is 1 + 2 * 1.25 = 3.5. These numbers are exact in a float, so the test does pin down
    // that the edge counts as washed.
    part(1, 11, 1, 0, 0, 2, 1.25f, 1);  // washer tip at 3.5: the last middle sits exactly on it
    acf_slats_downwash(1);
    // The entries not listed are 0, so elements beyond the washee's four must stay unwashed too.
    const int want9[10] = {0, 1, 1, 0};
    const int want11[10] = {0, 1, 1, 1};
    for (int e = 0; e < VEH_ELS; e++) {
        EXPECT_EQ(veh[1].in_downwash[17][9][e], want9[e]) << e;
        EXPECT_EQ(veh[1].in_downwash[17][11][e], want11[e]) << e;
    }
}

// Separations count in semi-spans of the washer: 5 / 5 = 1.0 along z and 1.5 / 5 = 0.3 in height
// for the first case.
TEST_F(Downwash, StrengthFromSeparationsAspectAndTaper)
{
    struct Case {
        float dz, dy, ar, tr, croot;
        float want;
    } cases[] = {
        {5.0f, 1.5f, 9, 0.5f, 0.5f, 3.1f},          // zDs 1.0, yDs 0.3
        {1.0f, 0.0f, 12, 0.0f, 1.0f, 0.5f * 4.2f},  // roots overlap: halved
        {10.0f, 5.0f, 4, 1.0f, 0.5f, 4.1f - 3.2f + 2.0f - 1.1f},
        {5.0f, 1.5f, 9, 0.5f, 0.5f, 7.0f},  // a washer without span keeps its value
    };
    for (const Case& c : cases) {
        // Each case needs empty slots again, or the map and the strength of the case before would
        // still be there.
        SetUp();
        part(0, 9, 0, 0, 0, 5, 1, 1);
        part(0, 17, 0, c.dy, c.dz, 3, 1, 1);
        // A wanted 7 marks the case without span. Separations are divided by this length, so at
        // zero the preset spec_wash below has to survive.
        veh[0].semilen_JND[9] = (c.want == 7.0f) ? 0.0f : 5.0f;
        veh[0].spec_wash[9] = 7.0f;
        veh[0].AR[9] = c.ar;
        veh[0].TR[9] = c.tr;
        veh[0].Croot[9] = veh[0].Croot[17] = c.croot;
        // Slot 0 writes its report during the call; truncating drops the text of the previous
        // case.
        cyc.open("Aviora.out", std::ios::trunc);
        acf_slats_downwash(0);
        cyc.close();
        EXPECT_NEAR(veh[0].spec_wash[9], c.want, 1e-4f) << c.dz << " " << c.dy;
        const std::string report = read_file("Aviora.out");
        const bool halved = report.find(
                                "The root chord of the part 9 and the part 17 overlap,\n"
                                "so the downwash is halved from the part 9 onto the part 17.\n\n") !=
                            std::string::npos;
        // The roots overlap when the z gap is below the two half chords doubled, here 2 * croot: 1
        // < 2 halves, 5 < 1 and 10 < 1 do not. The washer without span gets no such sentence.
        EXPECT_EQ(halved, c.dz < 2.0f * c.croot && c.want != 7.0f) << c.dz;
    }
}

TEST_F(Downwash, ReportPictureAndLines)
{
    part(0, 8, 0, 0, 0, 3, 1, -1);
    part(0, 9, 0, 0, 0, 3, 1, 1);
    part(0, 16, 0, 1, 5, 2, 1, -1);
    part(0, 17, 0, 1, 5, 2, 1, 1);
    // Three elements of length 1 give the semi-span 3, from which the report's 5 / 3 = 1.6667 and
    // 1 / 3 = 0.3333 follow.
    veh[0].semilen_JND[8] = veh[0].semilen_JND[9] = 3.0f;
    veh[0].AR[8] = veh[0].AR[9] = 6.0f;
    veh[0].TR[8] = veh[0].TR[9] = 1.0f;
    stl.text[828] = "Wing 1 left";
    stl.text[829] = "Wing 1 right";
    stl.text[836] = "Horiz stab left";
    stl.text[837] = "Horiz stab right";
    cyc.open("Aviora.out", std::ios::trunc);
    acf_slats_downwash(0);
    cyc.close();
    // Each element takes a cell of 14 characters, blank where the part has no such element, so the
    // columns of all rows line up.
    const std::string blank(14, ' ');
    const std::string none = " ------------ ";
    const std::string w1 = " W1---------- ";
    std::string tail_row = "Horiz stab left: ";
    // The row runs from the left tip in to the fuselage and out again, so the index falls and then
    // rises. The tail has elements 0 and 1, both washed by wing 1.
    for (int e = 9; e >= 0; e--) tail_row += e >= 2 ? blank : w1;
    tail_row += "FUSE";
    for (int e = 0; e <= 9; e++) tail_row += e >= 2 ? blank : w1;
    std::string wing_row = "Wing 1 left: ";
    for (int e = 9; e >= 0; e--) wing_row += e >= 3 ? blank : none;
    wing_row += "FUSE";
    for (int e = 0; e <= 9; e++) wing_row += e >= 3 ? blank : none;
    const std::string want =
        "DOWNWASH SITUATION:  W1=wing 1\n"
        "                     W2=wing 2\n"
        "                     W3=wing 3\n"
        "                     HS=horiz stab (additional 'misc' wings not shown, though they are calculated)\n\n" +
        wing_row + "\n" + tail_row + "\n\n" +
        "Based on the Wing 1 left AR of  6.0000,\n"
        "                         TR of  1.0000,\n"
        "                         long-separation of  1.6667 semi-spans, (z washer=   0.00, z washee=   5.00, "
        "semilen washer=   3.00)\n"
        "                     and vert-separation of  0.3333 semi-spans, (y washer=   0.00, y washee=   1.00, "
        "semilen washer=   3.00)\n"
        "the downwash of the Wing 1 left on the Horiz stab left will be    3.22 deg per coefficient of lift\n"
        "TIMES THE COSINE of the Wing 1 left sweep.\n\n";
    const std::string report = read_file("Aviora.out");
    // Compares just the start of the report; what follows the first pair of parts is left open.
    EXPECT_EQ(report.substr(0, want.size()), want) << report;
}

TEST_F(Downwash, OtherSlotsMapButKeepTheFilesStrength)
{
    use_program_folder();
    write_foil("fixture.afl", 16.0f);
    auto d = std::make_unique<veh_struct>();
    light_single(*d);
    // A marker strength in the file, so that a slot that recalculates can be told from one that
    // keeps it.
    for (int i = 8; i <= 27; i++) d->spec_wash[i] = 7.5f;
    const std::string path = write_acf(*d, "Test:wash.acf");
    cyc.open("Aviora.out", std::ios::trunc);
    load(1, path);
    cyc.close();
    // The file was truncated before the load, so an empty one proves that slot 1 wrote no report.
    EXPECT_EQ(read_file("Aviora.out"), "");
    EXPECT_TRUE(washed(1, 16, 8));
    EXPECT_TRUE(washed(1, 17, 9));
    EXPECT_EQ(veh[1].spec_wash[8], 7.5f);
    load(0, path);
    EXPECT_TRUE(washed(0, 16, 8));
    // Asks just for a changed, finite number, since the value depends on the fixture's geometry;
    // the formula itself is checked on hand-built slots above.
    EXPECT_NE(veh[0].spec_wash[8], 7.5f);
    EXPECT_TRUE(std::isfinite(veh[0].spec_wash[8]));
}

}  // namespace

}  // namespace acf_downwash_test
