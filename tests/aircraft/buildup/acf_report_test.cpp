// The build-up report of the user's aircraft in "Aviora.out", against a
// golden copy: header, element, joining, summary, downwash and centroid
// lines of a small fixture aircraft.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "flightmodel/flightmodel.h"
#include "tests/aircraft/acf_load_fixture.h"
#include "tests/platform/test_support.h"
#include "aviora_paths.h"

namespace acf_report_test {

namespace {

using namespace acf_load_fixture;

// A two-panel wing (parts 8-11), a horizontal stabiliser and a propeller.
void small_fixture(veh_struct& d)
{
    // The base design goes in first, because the lines below overwrite parts of it.
    light_single(d);
    const float ft = 1.0f / 0.3048f;
    // Lengths are given in metres and stored in feet, the unit the aircraft file holds: a root
    // chord of 1.8 becomes about 5.906.
    auto panel = [&](int i, float x, float semilen, float croot, float ctip, int els) {
        d.part_eq[i] = 1;
        d.Xarm[i] = x * ft;
        d.Zarm[i] = 10.0f;  // at the reference point
        d.els[i] = els;
        d.semilen_SEG[i] = semilen * ft;
        d.Croot[i] = croot * ft;
        d.Ctip[i] = ctip * ft;
        d.incidence[i][0] = 2.0f;
        // With a single element this index is 0 too, so parts 10 and 11 end with incidence 1, not
        // 2.
        d.incidence[i][els - 1] = 1.0f;
        name_foils(d, i, "fixture.afl");
    };
    panel(8, 0, 3, 1.8f, 1.5f, 2);
    panel(9, 0, 3, 1.8f, 1.5f, 2);
    panel(10, -3, 2, 1.5f, 0.9f, 1);
    panel(11, 3, 2, 1.5f, 0.9f, 1);
    d.sweep1[16] = d.sweep1[17] = 10.0f;
    d.slat[10][0] = d.slat[11][0] = 1;
    d.slat_inc = 5.0f;
}

TEST(AircraftReport, GoldenBuildUpReport)
{
    use_program_folder();
    write_foil("fixture.afl", 16.0f);
    const char* names[] = {"Prop 1", "Prop 2", "Prop 3", "Prop 4", "Prop 5", "Prop 6", "Prop 7", "Prop 8",
                           "Wing 1 left", "Wing 1 right", "Wing 2 left", "Wing 2 right", "Wing 3 left",
                           "Wing 3 right", "Wing 4 left", "Wing 4 right", "Horiz stab left", "Horiz stab right",
                           "Vert stab 1", "Vert stab 2"};
    // Text 820 + i names part i, so 836 is part 16, the left stabiliser whose sweep is set above.
    for (int i = 0; i < 20; i++) stl.text[820 + i] = names[i];
    stl.text[820 + 44] = "Fuselage";
    auto d = std::make_unique<veh_struct>();
    small_fixture(*d);
    const std::string path = write_acf(*d, "General Aviation:Small:small.acf");
    ASSERT_NE(path, "");
    // Truncating drops the report of an earlier run; closing after the load flushes the text
    // before it is read back.
    cyc.open("Aviora.out", std::ios::trunc);
    load(0, path);
    cyc.close();

    std::string got = read_file("Aviora.out");
    // The path depends on the machine, so a fixed marker replaces it. The assertion comes first
    // because replace throws when given npos.
    const std::string at = "Simulating " + path + "\n";
    ASSERT_NE(got.find(at), std::string::npos);
    got.replace(got.find(at), at.size(), "Simulating <path>\n");
    const std::string golden_path = std::string(AVIORA_SOURCE_DIR) + "/tests/aircraft/golden/small_aviora.out";
    const std::string want = read_file(golden_path);
    const std::string actual = std::string(AVIORA_BUILD_DIR) + "/small_aviora.out.actual";
    // Written only on a mismatch, in binary so that the bytes can be compared with the golden
    // copy.
    if (got != want) std::ofstream(actual, std::ios::binary) << got;
    EXPECT_EQ(got, want) << "the report as written: " << actual;
}

}  // namespace

}  // namespace acf_report_test
