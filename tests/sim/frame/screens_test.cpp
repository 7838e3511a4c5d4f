// The simulator's screens: its frame table, and what leaving and entering
// particular screens does.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_msc.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/screens.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "tests/platform/gl_env.h"
#include "world/world.h"

namespace {

class SimScreens : public ::testing::Test {
protected:
    // The platform's table as the case found it, put back after it.
    platform_imports_struct kept_imports_ = platform_imports;
    void SetUp() override
    {
        ASSERT_TRUE(gl_test_context(1024, 768));
        MACIBM_align_buffers();
        CON_init_tables();
        display_companion = 0;
        SIM_connect_screens();
        for (int i = 0; i < STL_TEXTS; i++) stl.text[i] = "text " + std::to_string(i);
        net.use_ip[17] = 0;
        pat.got_file = 0;
        mnw.paused = 0;
        mnw.replay_mode = 0;
        MACIBM_startwind(0, "test");
    }
    void TearDown() override
    {
        platform_imports = kept_imports_;
        net.use_ip[17] = 0;
        vec_apt.clear();
        gl_test_context(1024, 768);
    }
};

TEST_F(SimScreens, FramesAreCentredOnTheInterface)
{
    struct {
        int win;
        const char* title;
        float dx, dy, x, y;
    } cases[] = {
        {5, "text 357", 572, 268, 226, 250},
        {15, "text 361", 374, 452, 325, 158},
        {2, "text 351", 631, 328, 197, 220},  // 196.5 rounded up
        {3, "text 353", 1024, 762, 0, 3},
        {13, "text 1137", 1020, 750, 2, 9},  // the language's title
        {19, "text 364", 1024, 768, 0, 0},
        {24, "text 369", 590, 356, 217, 206},
        {996, "text 600", 400, 220, 312, 274},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.win);
        MACIBM_startwind(c.win, "from APPLICATION_handlemenu");
        EXPECT_EQ(stl.win_name, c.title);
        EXPECT_EQ(mnw.win_dx, c.dx);
        EXPECT_EQ(mnw.win_dy, c.dy);
        EXPECT_EQ(mnw.win_x, c.x);
        EXPECT_EQ(mnw.win_y, c.y);
    }
    // screens 0, 1 and 25 on are full screen; at 1280 x 1024 the main screen
    // starts at the interface's origin
    ASSERT_TRUE(gl_test_context(1280, 1024));
    for (int win : {0, 1, 25}) {
        MACIBM_startwind(win, "test");
        EXPECT_EQ(mnw.win_dx, 1280);
        EXPECT_EQ(mnw.win_dy, 1024);
        EXPECT_EQ(mnw.win_x, 0);
        EXPECT_EQ(mnw.win_y, 0);
    }
}

TEST_F(SimScreens, ProfileMapTitleNamesTheAirport)
{
    vec_apt.resize(2);
    vec_apt[1].apt_name = "Harbour Field";
    std::snprintf(vec_apt[1].apt_id, sizeof vec_apt[1].apt_id, "%s", "KHBF");
    vec_apt[1].h = 100.0f;  // 328.08 ft
    msc.plt_apt_wrl = 1;
    MACIBM_startwind(23, "test");
    EXPECT_EQ(stl.win_name, "Harbour Field (KHBF) elev 328 ft.");
    EXPECT_EQ(mnw.win_dx, 1024);
    // an index outside the list gives an empty title, never a read past it
    msc.plt_apt_wrl = 7;
    MACIBM_startwind(23, "test");
    EXPECT_EQ(stl.win_name, "");
}

TEST_F(SimScreens, LeavingTheRecorderWithARecordingStartsTheReplay)
{
    struct {
        float lon;
        float locl, offset;
        int replay_mode_before, replay_mode_after;
        float zulu;
    } cases[] = {
        {-122.0f, 3600, 0, 3, 5, 3600 + 8 * 3600},  // n = -8
        {170.0f, 3600, 0, 2, 5, 3600 - 11 * 3600 + 86400},
        {7.5f, 85000, 2, 1, 5, 85000 + 7200 - 3600 - 86400},  // 0.5 rounds away: n = 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lon);
        MACIBM_startwind(13, "test");
        EXPECT_EQ(pat.got_file, 0);  // entering clears it
        pat.got_file = 1;
        pat.start_time_of_day = c.locl;
        flt[0].dob_lon = c.lon;
        mnw.sys_offset_hours = c.offset;
        mnw.totl_time = 55;
        mnw.paused = 1;
        mnw.replay_mode = c.replay_mode_before;
        MACIBM_startwind(0, "close");
        EXPECT_EQ(mnw.totl_time, 0);
        EXPECT_EQ(mnw.locl_time, c.locl);
        EXPECT_FLOAT_EQ(mnw.zulu_time, c.zulu);
        EXPECT_EQ(mnw.replay_mode, c.replay_mode_after);
        EXPECT_EQ(mnw.paused, 0);
    }
}

TEST_F(SimScreens, RepaintOrAlertOnTheRecorderStartsNoReplay)
{
    MACIBM_startwind(13, "test");
    pat.got_file = 1;
    mnw.paused = 1;
    mnw.replay_mode = 3;
    // an alert over the recorder and back: nothing runs on the way in, and the
    // way back enters 13 again, which clears the recording flag
    MACIBM_startwind(996, "from alert open");
    EXPECT_EQ(pat.got_file, 1);
    MACIBM_startwind(13, "from alert close");
    EXPECT_EQ(pat.got_file, 0);
    // a repaint re-enters 13 before leaving it is considered
    pat.got_file = 1;
    MACIBM_startwind(13, "from update event");
    EXPECT_EQ(pat.got_file, 0);
    EXPECT_EQ(mnw.paused, 1);
    EXPECT_EQ(mnw.replay_mode, 3);
    // leaving without a recording unpauses nothing
    MACIBM_startwind(0, "close");
    EXPECT_EQ(mnw.paused, 1);
}

// A recorder file that skipped a line says so in an alert over the recorder,
// whose closing enters the recorder again: the file still replays. Its tail
// number is the recorded flight's, gone from the aircraft once the replay is
// switched off or the recorder is opened again.
TEST_F(SimScreens, ARecorderFileWithASkippedLineStillReplaysAndLeavesNoTailNumber)
{
    int (*kept_load)(int) = fdr_load_proc;
    fdr_load_proc = [](int p) {
        std::snprintf(veh[p].tailnum, sizeof veh[p].tailnum, "%s", "N-OWN");
        return 1;
    };
    std::string row = "DATA,0,15,-117,34";
    for (int i = 4; i < 95; i++) row += ",0";
    std::FILE* f = std::fopen("skipped.FDR", "wb");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "I\n1 version\nTAIL,N8141Q\nTEMP,-1000\n%s\n", row.c_str());
    std::fclose(f);
    fdr.fdr_path = "skipped.FDR";

    for (const char* after : {"replay switched off", "recorder opened again"}) {
        SCOPED_TRACE(after);
        MACIBM_startwind(13, "test");
        mnw.replay_mode = 0;
        return_hit = 1;  // the alert's button, at once
        fdr_read_file();
        EXPECT_EQ(mnw.top_win, 13);
        EXPECT_EQ(pat.got_file, 1);
        EXPECT_STREQ(veh[0].tailnum, "N8141Q");
        MACIBM_startwind(0, "close");
        EXPECT_EQ(ren.view_menu_ACTION, 1534) << "the replay asked for";
        ren.view_menu_ACTION = 0;
        mnw.replay_mode = 5;  // as the camera's step switches it on
        if (std::string(after) == "replay switched off")
            APPLICATION_handlemenu(1534);
        else
            MACIBM_startwind(13, "test");
        EXPECT_STREQ(veh[0].tailnum, "N-OWN");
        ren.view_menu_ACTION = 0;
        mnw.replay_mode = 0;
    }
    fdr_load_proc = kept_load;
}

// The chat line and the set-up screens' fields share the typing buffer: a
// line left open while another screen was used comes back empty, and only an
// alert over the flight view leaves it as it stood.
TEST_F(SimScreens, ChatLineComesBackEmptyFromAnotherScreen)
{
    const struct {
        const char* how;
        int via;
        const char* kept;
    } cases[] = {
        {"weather screen", 4, ""},
        {"save dialog", 999, ""},
        {"alert", 996, "hello"},
    };
    for (const auto& c : cases) {
        mnw.typing_message = 1;
        std::snprintf(net.str_mess_snd, NET_MESS_DIM, "hello");
        std::snprintf(g_cs_input, CS_DIM, "hello");
        MACIBM_startwind(c.via, "test");
        std::snprintf(g_cs_input, CS_DIM, "%s", c.via == 996 ? "hello" : "Untitled.sit R");
        MACIBM_startwind(0, "test");
        EXPECT_STREQ(g_cs_input, c.kept) << c.how;
        EXPECT_STREQ(net.str_mess_snd, c.kept) << c.how;
        EXPECT_EQ(mnw.typing_message, 1) << c.how;
    }
    mnw.typing_message = 0;
}

TEST_F(SimScreens, JoystickScreenCalibrationAndAxes)
{
    stg.joyW_tab = 1;
    mnw.PFC_thro_min[4] = 0.3f;
    mnw.PFC_thro_max[4] = 0.7f;
    MACIBM_startwind(14, "test");
    for (int k = 0; k < MNW_PFC_LEVERS; k++) {
        EXPECT_FLOAT_EQ(mnw.PFC_thro_min[k], 9999.9f);
        EXPECT_FLOAT_EQ(mnw.PFC_thro_max[k], -9999.9f);
    }
    // another tab leaves the calibration alone
    stg.joyW_tab = 0;
    mnw.PFC_thro_min[4] = 0.3f;
    MACIBM_startwind(14, "test");
    EXPECT_FLOAT_EQ(mnw.PFC_thro_min[4], 0.3f);

    // leaving with an axis on function 3 turns off the automatic coordination
    stg.auto_coord_helos = 1;
    mnw.joy_AXIS_use[20] = 3;
    MACIBM_startwind(0, "close");
    EXPECT_EQ(stg.auto_coord_helos, 0);
    stg.auto_coord_helos = 1;
    mnw.joy_AXIS_use[20] = 2;
    MACIBM_startwind(14, "test");
    MACIBM_startwind(0, "close");
    EXPECT_EQ(stg.auto_coord_helos, 1);
}

TEST_F(SimScreens, InstructorStationClosesToItsMap)
{
    net.use_ip[17] = 1;
    MACIBM_startwind(5, "test");
    EXPECT_EQ(MACIBM_close_box_click(1), 1);
    EXPECT_EQ(mnw.top_win, 19);
    net.use_ip[17] = 0;
    MACIBM_startwind(5, "test");
    EXPECT_EQ(MACIBM_close_box_click(1), 1);
    EXPECT_EQ(mnw.top_win, 0);
}

}  // namespace
