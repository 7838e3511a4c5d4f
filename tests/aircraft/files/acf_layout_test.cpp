// The aircraft record's layout: the field table covers the body without a
// gap, the run-time tail lies where the drawing and airfoil code expect it,
// and a written file holds each field where an outside reader looks for it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/aircraft/acf_test_support.h"
#include "aviora_paths.h"

namespace {

TEST(AcfLayout, TableCoversTheBodyWithOnlyThePadAsHole)
{
    int fields = 0, end = 0;
    for (int f = 0; f < acf_body_field_count; f++) {
        const acf_field_t& d = acf_body_fields[f];
        SCOPED_TRACE(d.name);
        if (d.is_pad) {
            EXPECT_EQ(d.offset, 646138);
            EXPECT_EQ(d.count, 2);
        } else {
            fields++;
        }
        EXPECT_EQ(d.offset, end) << "hole or overlap before this field";
        EXPECT_TRUE(d.elem_bytes == 1 || d.elem_bytes == 4);
        end = d.offset + d.elem_bytes * d.count;
    }
    EXPECT_EQ(fields, 581);
    EXPECT_EQ(end, ACF_BODY_BYTES);
    EXPECT_EQ(offsetof(veh_struct, end_of_data), 647096u);
}

TEST(AcfLayout, RunTimeTailAndRecordSizes)
{
    EXPECT_EQ(offsetof(veh_struct, a_xyz), 647100u);
    EXPECT_EQ(offsetof(veh_struct, afl), 1617180u);
    EXPECT_EQ(offsetof(veh_struct, wpn), 3147676u);
    EXPECT_EQ(sizeof(veh_struct), 3386576u);
    EXPECT_EQ(sizeof(airfoil_struct), 34784u);
    EXPECT_EQ(sizeof(wpn_struct), 9556u);
}

// Text and byte fields are the only one-byte rows.
TEST(AcfLayout, TextAndByteFieldsAreTheByteRows)
{
    std::string bytes;
    for (int f = 0; f < acf_body_field_count; f++)
        if (acf_body_fields[f].elem_bytes == 1) bytes += std::string(acf_body_fields[f].name) + " ";
    EXPECT_EQ(bytes,
              "name path tailnum author descrip Rafl0 Rafl1 Tafl0 Tafl1 wpn_name is_hm is_ga ICAO ICAO_pad "
              "rev_con xchr_overflow ");
}

TEST(AcfLayout, WrittenFileReadByAnIndependentLayout)
{
    const std::string dir = acf_test::use_test_folder();
    veh_struct& v = veh[1];
    acf_test::make_flyable(v);
    v.ins_type[0] = 4242;
    v.part_eq[44] = 1;
    v.semilen_JND[9] = 12.5f;
    v.in_downwash[16][8][3] = 1;
    v.body_Z[44][19][17] = -3.25f;
    v.gear_type[67] = 7;
    C_to_C("Gun.wpn", v.wpn_name[23]);
    v.V_ref_ms = 61.5f;
    v.is_hm = 1;
    C_to_C("C172", v.ICAO);
    v.part_psi[0] = 15.0f;
    v.rev_con[8] = 1;
    acf_test::name_slot(1, "Layout.acf", dir + "Aircraft:Layout.acf");
    ASSERT_EQ(IO_acf(1, 1, 0), 1);

    const std::string cmd = std::string("python3 ") + AVIORA_SOURCE_DIR +
                            "/tests/aircraft/acf_layout_check.py Aircraft/Layout.acf";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
