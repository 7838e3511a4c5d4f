// The movie window (window 12): the frame rate, the frame size and the
// output file of the movie recording, with notes on how to record.
#include <string>

#include "sim/sim.h"

void manage_mov()
{
    BTN_fillwin(1, 19);
    float x2 = 0.0f, y2 = 0.0f;
    BTN_subwin(0.0f, BTN_FRAME_PANEL, -1.0f, -1.0f, -1.0f, 296.0f, "", &x2, &y2);

    // The file dialog opens in the program folder.
    wrk_path = app_path;

    BTN_flt_range(150.0f, 415.0f, &mnw.movie_framerate, 2, 0, 10.0f, 99.0f, stl.text[527]);
    BTN_int_range(130.0f, 365.0f, &mnw.movie_dx, 4, 160.0f, 1024.0f, stl.text[528]);
    BTN_int_range(197.0f, 365.0f, &mnw.movie_dy, 4, 160.0f, 1024.0f, stl.text[529]);

    // Another output file counts its takes from 1 again.
    const std::string old_path = stl.movie_entered_path;
    if (BTN_select_file(35.0f, 321.0f, &stl.movie_entered_name, &stl.movie_entered_path, 0, 999,
                        stl.text[599]) &&
        stl.movie_entered_path != old_path)
        mnw.movie_take = 0;

    const float wrap = 600.0f;
    if (mnw.has_QT_movie) {
        OGL_string(BTN_COL_PANEL, 20.0f, 285.0f, stl.text[723], wrap, OGL_FONT_PROP);
    } else {
        OGL_string(BTN_COL_PANEL, 20.0f, 285.0f, stl.text[724], wrap, OGL_FONT_PROP);
        OGL_string(BTN_COL_PANEL, 20.0f, 255.0f, stl.text[725], wrap, OGL_FONT_PROP);
        OGL_string(BTN_COL_PANEL, 20.0f, 245.0f, stl.text[726], wrap, OGL_FONT_PROP);
    }
    const float note_y[5] = {225.0f, 195.0f, 165.0f, 125.0f, 75.0f};
    for (int i = 0; i < 5; i++)
        OGL_string(BTN_COL_PANEL, 20.0f, note_y[i], stl.text[727 + i], wrap, OGL_FONT_PROP);
}
