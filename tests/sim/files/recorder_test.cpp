// The flight-path recorder's ring: where each tick lands, the empty slot
// after the newest snapshot, and when recording pauses.
#include "sim/sim.h"

#include "net/net.h"
#include "records/rec_path.h"
#include "records/rec_render.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Drives SIM_recorder_tick against the global records pat, mnw, net and ren and checks what lands
// in the ring pat.snap. SetUp must leave every condition for recording met, so that a test changes
// just the one it is about. A tick first moves cntr_record on, then fills that slot and marks the
// one after it empty (chr_dat[0] 0). From the cleared state the first snapshot therefore goes to
// slot 1, not slot 0.
class Recorder : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < PAT_SNAPS; i++) pat.snap[i] = snap_struct{};
        pat.cntr_record = 0;
        mnw.puff5 = 1;
        mnw.paused = 0;
        mnw.replay_mode = 0;
        mnw.top_win = 0;
        mnw.totl_time = 0.0f;
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        ren.view_menu_ACTION = -1;
    }
    void TearDown() override
    {
        // SetUp leaves puff5 at 1, so it is put back to 0 afterwards; the records are globals that
        // outlive the fixture.
        SetUp();
        mnw.puff5 = 0;
    }

    // One tick of the environment step at total time t.
    static void tick(float t)
    {
        mnw.totl_time = t;
        SIM_recorder_tick();
    }
};

TEST_F(Recorder, After6001TicksTheNewestIsInSlot1AndTheRingRunsOldestToNewest)
{
    // Tick n lands in slot n % 6000: tick 6000 in slot 0, tick 6001 over tick 1 in slot 1. Slot 2
    // loses tick 2 to become the empty slot, so the oldest one left is tick 3.
    for (int n = 1; n <= 6001; n++) tick(float(n));

    EXPECT_EQ(pat.cntr_record, 1);
    EXPECT_EQ(pat.snap[1].chr_dat[0], 1);
    EXPECT_EQ(pat.snap[1].lcl_tot_time[1], 6001.0f);
    EXPECT_EQ(pat.snap[2].chr_dat[0], 0);
    // slots 3 ... 5999 and 0 hold the older ones, oldest first
    float expected = 6001.0f - 5998.0f;
    int wrong = 0;
    for (int k = 3; k <= 6000; k++) {
        // k runs to 6000 so that the modulo brings slot 0 in last, after 5999. That makes 5998
        // slots with times 3 to 6000, whole numbers that a float holds exactly.
        const snap_struct& s = pat.snap[k % PAT_SNAPS];
        if (s.chr_dat[0] != 1 || s.lcl_tot_time[1] != expected) wrong++;
        expected += 1.0f;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(pat.snap[0].lcl_tot_time[1], 6000.0f);
}

TEST_F(Recorder, TheRingWrapsFromTheLastSlotToTheFirst)
{
    pat.cntr_record = 5999;
    // Marked as used beforehand, so that the check for 0 below proves the tick emptied it across
    // the wrap.
    pat.snap[1].chr_dat[0] = 1;
    tick(42.0f);
    EXPECT_EQ(pat.cntr_record, 0);
    EXPECT_EQ(pat.snap[0].chr_dat[0], 1);
    EXPECT_EQ(pat.snap[0].chr_dat[1], 0);  // the user's aircraft
    EXPECT_EQ(pat.snap[0].lcl_tot_time[1], 42.0f);
    EXPECT_EQ(pat.snap[1].chr_dat[0], 0);
}

TEST_F(Recorder, RecordsOnlyWhileTheFlightGoesOn)
{
    const struct {
        const char* what;
        int puff5, paused, replay, top_win, role;  // role: address slot in use, -1 none
        bool records;
        int view_action = -1;  // the one-shot view action waiting for the camera
    } cases[] = {
        {"flight window", 1, 0, 0, 0, -1, true},
        {"before the first screen", 1, 0, 0, -1, -1, true},
        {"between the 0.2 s ticks", 0, 0, 0, 0, -1, false},
        {"paused", 1, 1, 0, 0, -1, false},
        {"in replay", 1, 0, 1, 0, -1, false},
        {"in a set-up screen", 1, 0, 0, 5, -1, false},
        {"set-up screen as a multiplayer peer", 1, 0, 0, 5, 3, false},
        {"set-up screen as an external view", 1, 0, 0, 5, 14, true},
        {"set-up screen as a cockpit slave", 1, 0, 0, 5, 15, true},
        {"set-up screen as any other slave", 1, 0, 0, 5, 16, true},
        {"set-up screen as an instructor station", 1, 0, 0, 5, 17, true},
        {"set-up screen towards an instructor", 1, 0, 0, 5, 18, false},
        {"paused as an instructor station", 1, 1, 0, 5, 17, false},
        // a file loaded in the recorder's window, the window just closed:
        // the replay starts later in this pass
        {"replay asked for in this pass", 1, 0, 0, 0, -1, false, 1534},
        {"another view action in this pass", 1, 0, 0, 0, -1, true, 1530},
    };
    for (const auto& c : cases) {
        // Needed for each row, since an address slot set by one row would otherwise still be in
        // use in the next.
        SetUp();
        pat.cntr_record = 10;
        pat.snap[10] = snap_struct{};
        pat.snap[10].chr_dat[0] = 1;
        // Slots 11 and 12 are marked as used: a tick that should not record must leave slot 11
        // marked, not even emptying it.
        pat.snap[11].chr_dat[0] = 1;
        pat.snap[12].chr_dat[0] = 1;
        mnw.puff5 = c.puff5;
        mnw.paused = c.paused;
        mnw.replay_mode = c.replay;
        mnw.top_win = c.top_win;
        if (c.role >= 0) net.use_ip[c.role] = 1;
        // The action stays set through all 300 ticks. If a tick cleared it, the 1534 row would
        // record from the second tick on and miss the expected 10.
        ren.view_menu_ACTION = c.view_action;

        // a minute of ticks
        for (int n = 0; n < 300; n++) tick(100.0f + float(n) * 0.2f);

        if (c.records) {
            EXPECT_EQ(pat.cntr_record, 310) << c.what;
        } else {
            EXPECT_EQ(pat.cntr_record, 10) << c.what;
            EXPECT_EQ(pat.snap[11].chr_dat[0], 1) << c.what;
            EXPECT_EQ(pat.snap[11].lcl_tot_time[1], 0.0f) << c.what;
        }
    }
}

TEST_F(Recorder, ResumesAfterAPauseWithOnlyTheEmptySlotBetween)
{
    for (int n = 1; n <= 10; n++) tick(float(n));
    mnw.paused = 1;
    // Time runs on during the pause but uses no slots, so tick 21 follows tick 10 directly, in
    // slot 11.
    for (int n = 11; n <= 20; n++) tick(float(n));
    EXPECT_EQ(pat.cntr_record, 10);
    mnw.paused = 0;
    tick(21.0f);
    EXPECT_EQ(pat.cntr_record, 11);
    EXPECT_EQ(pat.snap[10].lcl_tot_time[1], 10.0f);
    EXPECT_EQ(pat.snap[11].lcl_tot_time[1], 21.0f);
    EXPECT_EQ(pat.snap[12].chr_dat[0], 0);
}

}  // namespace
