// Window 10: the sound and speech switches and the master volume. The
// sound and speech code reads them where it plays or speaks, so a change
// applies to the next sound or phrase.
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

struct snd_box {
    float x, y;
    int text;
    int* flag;
};

// The headset box stands indented under the sound switch; none of the boxes
// depends on another.
const snd_box snd_boxes[] = {
    {26.0f, 265.0f, 191, &mnw.sound_on},
    {46.0f, 245.0f, 192, &mnw.headset_on},
    {26.0f, 225.0f, 193, &stg.warn_bb},
    {26.0f, 205.0f, 194, &mnw.radio_chatter_on},
    {26.0f, 185.0f, 195, &mnw.voice_on},
    {26.0f, 165.0f, 196, &stg.text_out},
};

}  // namespace

void manage_snd()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_PANEL, 10.0f, 10.0f, mnw.win_dx - 20.0f, 140.0f, "", &wx1, &wy1);

    for (const snd_box& b : snd_boxes) BTN_bool(b.x, b.y, b.flag, stl.text[b.text], 0);

    // Never silent by the slider: the left end is 0.01.
    BTN_horz_slider(320.0f, 243.0f, 160.0f, 44, 0.01f, 1.0f, &mnw.vol_rat, 1, stl.text[628], "");

    if (mnw.voice_avail) {
        OGL_string(40, 20.0f, 130.0f, stl.text[284], 515.0f, OGL_FONT_PROP);
    } else {
        OGL_string(40, 20.0f, 130.0f, stl.text[285], 515.0f, OGL_FONT_PROP);
        OGL_string(40, 20.0f, 110.0f, stl.text[287], 515.0f, OGL_FONT_PROP);
    }
}
