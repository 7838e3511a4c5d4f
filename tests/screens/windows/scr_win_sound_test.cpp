// Window 10: the sound and speech switches, the volume slider and the note
// on the speech synthesizer.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/screens/scr_harness.h"

namespace {

// Drives the sound window through manage_snd with simulated clicks and drags, then checks the
// drawn frame and the values left in mnw and stg. The fixture opens window 10 and resets those
// globals before each test, because the tests share them. Box and slider tests go from mouse to
// setting, while the speech note test goes from setting to drawn text.
class SoundWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scr_open(10));
        mnw.sound_on = mnw.headset_on = mnw.radio_chatter_on = mnw.voice_on = 0;
        stg.warn_bb = stg.text_out = 0;
        mnw.vol_rat = 0.5f;
        mnw.voice_avail = 1;
    }
    void TearDown() override { slider_grabbed = 0; }
};

TEST_F(SoundWindow, BoxesToggleIndependently)
{
    EXPECT_EQ(mnw.win_dx, 620);
    EXPECT_EQ(mnw.win_dy, 306);
    const struct {
        float x, y;
        int* flag;
    } boxes[] = {
        {26, 265, &mnw.sound_on},
        {46, 245, &mnw.headset_on},
        {26, 225, &stg.warn_bb},
        {26, 205, &mnw.radio_chatter_on},
        {26, 185, &mnw.voice_on},
        {26, 165, &stg.text_out},
    };
    const btn_frame f = scr_draw(manage_snd);
    const std::vector<btn_box> drawn = scr_cut(f, BTN_EL_CHECK_BOX);
    // The loop below indexes the table by the drawn count, so a mismatch has to end the test here.
    ASSERT_EQ(drawn.size(), std::size(boxes));
    for (std::size_t i = 0; i < drawn.size(); i++) {
        EXPECT_FLOAT_EQ((drawn[i].x0 + drawn[i].x1) / 2, boxes[i].x);
        EXPECT_FLOAT_EQ((drawn[i].y0 + drawn[i].y1) / 2, boxes[i].y + 4.0f);
    }
    // with the sound switched off, the headset box still works
    for (std::size_t i = 0; i < std::size(boxes); i++) {
        SCOPED_TRACE(i);
        scr_click(manage_snd, boxes[i].x, boxes[i].y + 4.0f);
        // The second click of each pass clears the flag again, so exactly one flag can be 1 here.
        for (std::size_t k = 0; k < std::size(boxes); k++) EXPECT_EQ(*boxes[k].flag, k == i ? 1 : 0) << k;
        scr_click(manage_snd, boxes[i].x, boxes[i].y + 4.0f);
        EXPECT_EQ(*boxes[i].flag, 0);
    }
}

TEST_F(SoundWindow, VolumeSliderStopsAtOneHundredthOnTheLeft)
{
    scr_click(manage_snd, 400.0f, 243.0f);
    // 400 lies 80 units along a 160-unit track carrying 0.01 to 1, which gives 0.01 + 0.495 =
    // 0.505.
    EXPECT_NEAR(mnw.vol_rat, 0.01f + 80.0f * 0.99f / 160.0f, 1e-5f);
    scr_drag(manage_snd, 380.0f, 248.0f);
    scr_drag(manage_snd, 311.0f, 243.0f);  // past the left end
    EXPECT_EQ(mnw.vol_rat, 0.01f);
    scr_release(manage_snd, 311.0f, 243.0f);
    EXPECT_EQ(mnw.vol_rat, 0.01f);
    scr_click(manage_snd, 489.0f, 243.0f);  // past the right end
    EXPECT_EQ(mnw.vol_rat, 1.0f);
    scr_release(manage_snd, 489.0f, 243.0f);
}

TEST_F(SoundWindow, SpeechNoteFollowsTheSynthesizer)
{
    btn_frame f = scr_draw(manage_snd);
    EXPECT_EQ(f.text(130), "T284");
    // The row at 110 is filled only when the synthesizer is absent.
    EXPECT_EQ(f.text(110), "");
    EXPECT_FLOAT_EQ(f.text_x(130), 20.0f);

    mnw.voice_avail = 0;
    f = scr_draw(manage_snd);
    EXPECT_EQ(f.text(130), "T285");
    EXPECT_EQ(f.text(110), "T287");
    // the speech box still ticks: the speech code stays silent on its own
    scr_click(manage_snd, 26.0f, 189.0f);
    EXPECT_EQ(mnw.voice_on, 1);
}

}  // namespace
