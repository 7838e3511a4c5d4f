// The editor's settings record and preference file, and the map frame with
// its inverse projection.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "tests/apps/geoforge/gf_test_support.h"
#include "tests/platform/gl_env.h"
#include "tests/platform/test_support.h"

namespace {

// Starts from stg_start on Earth but, unlike GfShell, neither calls stg_force nor loads a tile, so
// a test sees just the record and what it reads from the file itself.
class GfSettings : public GfTest {
protected:
    void SetUp() override
    {
        GfTest::SetUp();
        CON_init_tables();
        env.planet = 0;
        gf::stg_start();
    }
    static constexpr const char* PRF = "Skyhold 7 Geoforge.prf";
};

// The 125 bytes are one origin letter, a 4-byte version, the record's 27 fields of 4 bytes, and 12
// bytes for planet, latitude and longitude. Field n starts at 5 + 4 * (n - 1), so units, field 18,
// is at 73, and the planet follows the record at 113.
TEST_F(GfSettings, TheRecordIs108BytesAndTheFile125WrittenFieldByField)
{
    EXPECT_EQ(sizeof(stg_struct), 108u);
    stg.mainW_tab = 3;
    stg.map_mode = 5;
    stg.tex_list_os = -97;
    stg.dy_tot = 2.5f;
    env.planet = 1;
    env.lat_sou = -12.0f;
    env.lon_wes = 130.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, PRF), 0);
    const std::string b = read_file(PRF);
    ASSERT_EQ(b.size(), 125u);
    EXPECT_EQ(b[0], 'i');
    auto i32 = [&](std::size_t at) {
        // The leading letter puts the numbers at odd offsets, so they are copied out instead of
        // being read through a cast pointer.
        int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    auto f32 = [&](std::size_t at) {
        float v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i32(1), 760);
    EXPECT_EQ(i32(5), 3) << "mainW_tab first";
    EXPECT_EQ(i32(9), 5);
    EXPECT_EQ(i32(5 + 4 * 17), 625) << "units, field 18";
    EXPECT_EQ(i32(5 + 4 * 21), -97) << "tex_list_os, field 22";
    EXPECT_EQ(f32(5 + 4 * 26), 2.5f) << "dy_tot last";
    EXPECT_EQ(i32(113), 1);
    EXPECT_EQ(f32(117), -12.0f);
    EXPECT_EQ(f32(121), 130.0f);
}

TEST_F(GfSettings, AFileSavedInTheAirportModeReopensThere)
{
    ASSERT_TRUE(gl_test_context());
    stg.mainW_tab = 3;
    stg.units = 626;
    stg.env_dirty = 1;
    env.lat_sou = 45.0f;
    env.lon_wes = -122.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, PRF), 0);

    // Memory is put back to its starting values first, so the 626 and the corner found below must
    // come from the file.
    gf::stg_start();
    env.lat_sou = env.lon_wes = 0.0f;
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, PRF), 0);
    // Has to follow the read: the file holds env_dirty as 1, and this call clears it.
    gf::stg_force();
    EXPECT_EQ(stg.units, 626);
    EXPECT_EQ(stg.env_dirty, 0) << "forced";
    EXPECT_EQ(stg.map_i_elev, 75);
    EXPECT_EQ(stg.map_j_elev, 100);
    EXPECT_EQ(env.lat_sou, 45.0f);
    EXPECT_EQ(env.lon_wes, -122.0f);
    gf::setup_for_mode(stg.mainW_tab);
    EXPECT_EQ(stg.mainW_tab, 3);
    EXPECT_EQ(mnw.map_x1_pix, 336.0f);
    EXPECT_EQ(mnw.map_y1_pix, 231.0f);
    // The right and top edges follow the window with margins of 15 and 67, which at 1024 x 768
    // gives 1009 and 701.
    EXPECT_EQ(mnw.map_x2_pix, float(mnw.x_res_now) - 15.0f);
    EXPECT_EQ(mnw.map_y2_pix, float(mnw.y_res_now) - 67.0f);
    gf::setup_for_mode(0);
    EXPECT_EQ(mnw.map_x1_pix, 256.0f);
    EXPECT_EQ(mnw.map_y1_pix, 25.0f);
    gf::setup_for_mode(4);
    EXPECT_EQ(mnw.map_x1_pix, 336.0f);
    EXPECT_EQ(mnw.map_y1_pix, 25.0f);
}

TEST_F(GfSettings, ValuesFromTheFileAreHeldToWhatExists)
{
    // The corner is cut toward zero, 44.7 to 44 and -121.2 to -121, where rounding down would give
    // -122. The latitude stops at 89 because a tile reaches one degree further north.
    struct {
        const char* what;
        int tab, tool, planet;
        float lat, lon;
        int want_tab, want_tool, want_planet;
        float want_lat, want_lon;
    } cases[] = {
        {"in range", 2, 6, 1, 10.0f, 20.0f, 2, 6, 1, 10.0f, 20.0f},
        {"mode and tool past their ends", 9, -3, 0, 0.0f, 0.0f, 4, 0, 0, 0.0f, 0.0f},
        {"an unknown planet is Earth", 0, 1, 7, 0.0f, 0.0f, 0, 1, 0, 0.0f, 0.0f},
        {"a corner off the globe", 0, 1, 0, 95.5f, -400.0f, 0, 1, 0, 89.0f, -180.0f},
        {"a corner between degrees", 0, 1, 0, 44.7f, -121.2f, 0, 1, 0, 44.0f, -121.0f},
        {"no number keeps the corner held", 0, 1, 0, NAN, INFINITY, 0, 1, 0, 33.0f, -117.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stg.mainW_tab = c.tab;
        stg.map_mode = c.tool;
        env.planet = c.planet;
        env.lat_sou = c.lat;
        env.lon_wes = c.lon;
        ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, PRF), 0);
        // Set between the write and the read, so the row with NAN and INFINITY can show that a
        // corner which is no number leaves the present one in place.
        env.lat_sou = 33.0f;
        env.lon_wes = -117.0f;
        ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_READ, PRF), 0);
        EXPECT_EQ(stg.mainW_tab, c.want_tab);
        EXPECT_EQ(stg.map_mode, c.want_tool);
        EXPECT_EQ(env.planet, c.want_planet);
        EXPECT_EQ(env.lat_sou, c.want_lat);
        EXPECT_EQ(env.lon_wes, c.want_lon);
    }
}

TEST_F(GfSettings, AShortFileChangesNothing)
{
    ASSERT_NE(handle_prefs(PRF_GENERAL, IO_MODE_WRITE, PRF), 0);
    const std::string b = read_file(PRF);
    {
        // The inner block closes the stream, so the shortened file is complete on disk before it
        // is read.
        std::ofstream f(PRF, std::ios::binary | std::ios::trunc);
        f.write(b.data(), 60);
    }
    // Both values now differ from the written ones. The 60 bytes still hold the version and the
    // first 13 fields, so the reader must find the whole file before it stores anything.
    stg.units = 626;
    env.lat_sou = 12.0f;
    EXPECT_EQ(handle_prefs(PRF_GENERAL, IO_MODE_READ, PRF), 0);
    EXPECT_EQ(stg.units, 626);
    EXPECT_EQ(env.lat_sou, 12.0f);
}

TEST_F(GfSettings, TheInverseProjectionTakesTheCosineOfItsOwnRow)
{
    mnw.map_x1_pix = 256.0f;
    mnw.map_y1_pix = 25.0f;
    mnw.map_pix_per_meter = 400.0f;
    mnw.map_os_x = -122.0f;
    mnw.map_os_z = 45.0f;
    EXPECT_EQ(gf::ret_lat(25.0f), 45.0f);
    EXPECT_FLOAT_EQ(gf::ret_lon(257.0f, 25.0f), -122.0f + 1.0f / (std::cos(45.0f * con.degtorad) * 400.0f));
    // 200 pixels above the bottom edge at 400 per degree is half a degree. The longitude below
    // then divides by the cosine of 45.5, not of the tile's 45, so 400 pixels span about 1.427
    // degrees.
    EXPECT_FLOAT_EQ(gf::ret_lat(225.0f), 45.5f);
    EXPECT_FLOAT_EQ(gf::ret_lon(656.0f, 225.0f), -122.0f + 400.0f / (std::cos(45.5f * con.degtorad) * 400.0f));
}

}  // namespace
