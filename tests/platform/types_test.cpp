// The shared globals: their start state and the instrument image table.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/support/kept_records.h"

namespace {

// Runs `check` in a freshly started copy of this test program (gtest's
// "threadsafe" death-test style re-executes the binary), so that it sees the
// globals exactly as they are before anything has touched them. The check
// aborts or fails an expectation on a fault; the copy's output shows which.
void in_fresh_process(void (*check)())
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ check(); std::exit(::testing::Test::HasFailure() ? 1 : 0); },
                ::testing::ExitedWithCode(0), "");
}

bool all_zero(const void* p, size_t n)
{
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; i++)
        if (b[i]) return false;
    return true;
}

TEST(InsPath, HasOneImagePathPerInstrumentCode)
{
    ASSERT_EQ(ins_path.size(), 613u);
    EXPECT_EQ(ins_path[0], "cockpit:supplement:tailnum.png");
    EXPECT_EQ(ins_path[612], "cockpit:EFIS:Avidyne:Avidyne_MFD.png");

    std::set<std::string> seen;
    for (size_t i = 0; i < ins_path.size(); i++) {
        const std::string& p = ins_path[i];
        EXPECT_EQ(p.rfind("cockpit:", 0), 0u) << "code " << i << ": " << p;
        ASSERT_GT(p.size(), 12u) << "code " << i;
        EXPECT_EQ(p.substr(p.size() - 4), ".png") << "code " << i << ": " << p;
        EXPECT_TRUE(seen.insert(p).second) << "code " << i << " repeats " << p;
    }
}

TEST(InsPath, CodesAtTheEdgesOfTheirGroupsNameTheRightImage)
{
    // Codes where the folder changes, and look-alike names in different folders:
    // a shifted or dropped entry moves every one of these.
    const struct {
        int code;
        const char* path;
    } cases[] = {
        {1, "cockpit:buttons:lights:but_land_light.png"},
        {20, "cockpit:buttons:landing gear:but_gear_handle_GA.png"},
        {47, "cockpit:handles:han_thro_vernier.png"},
        {61, "cockpit:handles:han_displacement.png"},
        {89, "cockpit:standard six:airspeed:AOA_linear.png"},
        {196, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_prop.png"},
        {300, "cockpit:engine:engine round:engine_ITT.png"},
        {315, "cockpit:engine:engine number:dig_RPM_prop.png"},
        {404, "cockpit:EFIS:EFIS elements engine:dig_RPM_PROP.png"},
        {422, "cockpit:weapons:all.png"},
        {435, "cockpit:weapons:TV_guide.png"},
        {465, "cockpit:EFIS:EFIS elements engine:dig_RPM_engine.png"},
        {534, "cockpit:EFIS:EFIS elements engine:dig_EGT.png"},
        {536, "cockpit:engine:engine number:dig_EGT.png"},
        {553, "cockpit:HUD:HUD.png"},
        {572, "cockpit:HUD:HUD_HSI_source_ann.png"},
        {582, "cockpit:ECAM:mode ENG:engine linear:ECAM_lin_egt.png"},
        {611, "cockpit:EFIS:Avidyne:Avidyne_PFD.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(ins_path[c.code], c.path) << "code " << c.code;
}

void check_start_values()
{
    EXPECT_EQ(num_texes, 1);
    EXPECT_EQ(r_manual_lighting, 1.0f);
    EXPECT_EQ(g_manual_lighting, 1.0f);
    EXPECT_EQ(b_manual_lighting, 1.0f);

    const uint8_t radar[5][3] = {{0, 0, 0}, {0, 229, 0}, {0, 127, 0}, {255, 255, 0}, {255, 0, 0}};
    for (int lvl = 0; lvl < 5; lvl++)
        for (int c = 0; c < 3; c++) EXPECT_EQ(rad_col[lvl][c], radar[lvl][c]) << lvl << "," << c;
}

// The drawing and lighting cases change these as the programs do: the values
// a program starts with are seen in a fresh copy.
TEST(StartState, GlobalsWithStartValues)
{
    in_fresh_process(check_start_values);
}

void check_start_state()
{
    {
        const std::string* paths[] = {&stl_s, &app_path, &wrk_path, &gen_path, &res_path,
                                      &eul_path, &afl_path, &wpn_path, &acf_path, &sit_path,
                                      &mov_path, &log_path, &fms_path, &gam_path, &tra_path,
                                      &car_path, &spa_path, &reg_path, &wav_path, &bmp_path,
                                      &cus_path, &aut_path, &ear_path, &mar_path, &men_path,
                                      &txt_path, &key_path};
        for (const std::string* p : paths)
            if (!p->empty()) std::abort();
        if (!all_zero(&mnw, sizeof mnw)) std::abort();
        if (!stl.win_name.empty() || !stl.item_name[1519][299].empty() || !stl.text[1199].empty())
            std::abort();
        if (cyc.is_open() || dat.is_open() || xer.is_open()) std::abort();
        for (int i = 0; i < G_FILES; i++)
            if (!g_file[i].empty() || !g_path[i].empty() || g_file_type[i]) std::abort();
        if (g_done || g_OGL_inited || return_hit || C_s[0] || g_cs_input[0]) std::abort();
    }
}

TEST(StartState, EverythingElseIsZeroOrEmptyBeforeStartUp)
{
    in_fresh_process(check_start_state);
}

TEST(Buffers, AlignedToSixteenBytesInsideTheirBlocks)
{
    MACIBM_align_buffers();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(scratch_array) & 15, 0u);
    EXPECT_GE(scratch_array, scratch_array_raw);
    EXPECT_LE(scratch_array + SCRATCH_BYTES, scratch_array_raw + SCRATCH_RAW_BYTES);
    for (int v = 0; v < MNW_VIEWS; v++) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(cockpit_array[v]) & 15, 0u) << v;
        EXPECT_GE(cockpit_array[v], cockpit_array_raw[v]) << v;
        EXPECT_LE(cockpit_array[v] + SCRATCH_BYTES, cockpit_array_raw[v] + SCRATCH_RAW_BYTES) << v;
    }
    // a whole 1024 x 1024 image of 4 bytes fits behind the aligned start
    scratch_array[SCRATCH_BYTES - 1] = 7;
    cockpit_array[8][SCRATCH_BYTES - 1] = 7;
    EXPECT_EQ(scratch_array[SCRATCH_BYTES - 1], 7);
}

TEST(ClearRecord, ZeroesARecordAndAnArrayOfRecords)
{
    KeptRecords kept;  // the window and the screen live in mnw
    kept.keep(mnw);
    mnw.top_win = 5;
    mnw.itemx2[1519][299] = 3.0f;
    mnw.key[96] = 'x';
    clear_record(mnw);
    EXPECT_TRUE(all_zero(&mnw, sizeof mnw));

    struct small {
        int a;
        float b[3];
    };
    small arr[4] = {{1, {1, 2, 3}}, {2, {4, 5, 6}}, {3, {7, 8, 9}}, {4, {1, 1, 1}}};
    clear_record(arr);
    EXPECT_TRUE(all_zero(arr, sizeof arr));
}

TEST(ClearRecord, ClearBytesZeroesEveryWrittenByteOfTheRangeAndNothingOutside)
{
    // a range that starts and ends inside pages, with written bytes at its
    // ends, on both sides of page boundaries and in a page of its own
    alignas(4096) static unsigned char area[6 * 4096];
    struct clear_case {
        size_t from, bytes;
        std::vector<size_t> written;
    };
    const clear_case cases[] = {
        {0, sizeof area, {0, 4095, 4096, 3 * 4096 + 17, sizeof area - 1}},
        {100, 4 * 4096 + 50, {100, 4095, 4096, 2 * 4096 + 1, 4 * 4096 + 149}},
        {4096 - 1, 2, {4096 - 1, 4096}},
        {7, 0, {}},
        {5000, 3000, {}},
    };
    for (const clear_case& c : cases) {
        std::memset(area, 0, sizeof area);
        for (size_t at : c.written) area[at] = 0x5a;
        // bytes just outside the range must survive
        if (c.from > 0) area[c.from - 1] = 0x11;
        if (c.from + c.bytes < sizeof area) area[c.from + c.bytes] = 0x22;
        HL_clear_bytes(area + c.from, c.bytes);
        EXPECT_TRUE(all_zero(area + c.from, c.bytes)) << c.from << " " << c.bytes;
        if (c.from > 0) {
            EXPECT_EQ(area[c.from - 1], 0x11) << c.from;
        }
        if (c.from + c.bytes < sizeof area) {
            EXPECT_EQ(area[c.from + c.bytes], 0x22) << c.from;
        }
    }
}

}  // namespace
