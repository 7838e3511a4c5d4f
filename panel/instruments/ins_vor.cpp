// VOR indicators: bar-needle and wiper course deviation indicators with their
// flags, course card and course knob.
#include "panel/instruments/instruments.h"

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"

// Draws one VOR indicator from a receiver's flag state, deviations and course setting, keeping
// nothing between frames. The instrument code picks sliding bars or turning wipers. Flags and
// needles of layer 2 go down first, then the course card and the fixed layer 3, so that order
// decides what covers what. The course knob comes last.
void update_VOR(int side)
{
    // The panel loop passes 0 or 1; anything else reads NAV 1.
    const int w = side == 1 ? 1 : 0;
    const int code = ins_type;
    const bool wiper = code == 482 || code == 483 || code == 544 || code == 545;
    const int ntf = nav.ntf[w];
    const bool no_gs = nav.nav_type[w] != 4;
    if (wiper) {
        const float x_ntf = (code == 544 || code == 545) ? 17.0f : 0.0f;
        if (ntf == 1) plot_ins_overlay(x_ntf, 0, 0, 2, 6, 0, 0, 2);
        if (ntf == 2) plot_ins_overlay(x_ntf, 0, 0, 3, 6, 0, 0, 2);
        if (ntf == 0) plot_ins_overlay(x_ntf, 0, 0, 5, 6, 0, 0, 2);
        if (no_gs) plot_ins_overlay(20, 0, 0, 4, 6, 0, 0, 2);
        // The wiper turns about its own pivot, 15 degrees a dot: a deviation of 2 dots gives -30.
        plot_ins_overlay(cus_dat_1[code], cus_dat_2[code], -15.0f * nav.hdef_dots[w], 1, 6, 0, 1, 2);
        if (code == 482 || code == 483)
            plot_ins_overlay(cus_dat_3[code], cus_dat_4[code], 15.0f * nav.vdef_dots[w] - 90.0f, 0, 6, 0, 1, 2);
    } else {
        if (ntf == 1) plot_ins_overlay(20, 0, 0, 2, 6, 0, 0, 2);
        if (ntf == 2) plot_ins_overlay(20, 0, 0, 3, 6, 0, 0, 2);
        if (ntf == 0) plot_ins_overlay(9, 1, 0, 5, 6, 0, 0, 2);
        if (no_gs) plot_ins_overlay(-20, 1, 0, 4, 6, 0, 0, 2);
        plot_ins_overlay(12.0f * nav.hdef_dots[w], 0, 0, 0, 6, 0, 1, 2);
        // The bars slide instead of turning, 12 pixels a dot; this one lies at 90 degrees and
        // moves against the sign of the deviation.
        plot_ins_overlay(0, -12.0f * nav.vdef_dots[w], 90, 1, 6, 0, 1, 2);
    }
    plot_ins_overlay(0, 0, -nav.OBS_mag[w], 0, 1, 0, 1, 1);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);
    if (code == 131 || code == 482 || code == 544) update_rhe(-47, -55, 42);
    if (code == 132 || code == 483 || code == 545) update_rhe(-47, -55, 43);
}
