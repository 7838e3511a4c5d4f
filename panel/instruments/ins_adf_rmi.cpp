// RMI and ADF indicators: needles that swing towards their stations' bearings
// at a limited rate, hand-set or slaved cards, and the RMI source buttons.
#include "panel/instruments/instruments_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

namespace {

// The needle angle shown for each receiver: NAV 1, NAV 2, ADF 1, ADF 2, GPS.
// One per receiver, not per instrument: every instrument that shows a
// receiver advances its needle.
float rmi_vis_def[5];

}  // namespace

// Wrapping the error to -180..180 makes the needle take the short way round, and the 45 limit caps
// its rate at 45 degrees per unit of dt; within 45 it slows as it closes. From 350 towards 20 with
// dt 0.1 the error is 30, so the needle moves 3 to 353. It cannot pass the bearing while dt is at
// most 1.
float rmi_needle_step(float vis, float bearing, float dt)
{
    const float d = fltlim(fltwrap(bearing - vis, -180.0f, 180.0f), -45.0f, 45.0f);
    return fltwrap(vis + d * dt, 0.0f, 360.0f);
}

// An index outside 0 to 4 reads 0, the same as a needle just reset.
float rmi_needle_angle(int k) { return (k >= 0 && k < 5) ? rmi_vis_def[k] : 0.0f; }

void rmi_reset_needles()
{
    for (float& v : rmi_vis_def) v = 0.0f;
}

void update_RMI_ADF()
{
    const int c = ins_type;
    bool vor1 = false, vor2 = false, adf1 = false, adf2 = false, gps = false;
    int card_index = 0;
    if (c == 133 || c == 139) {
        adf1 = true;
        card_index = 2;
    }
    if (c == 136) {
        adf2 = true;
        card_index = 3;
    }
    if (c == 139) adf2 = true;
    if ((c >= 142 && c <= 144) || (c >= 148 && c <= 150)) adf1 = true;
    if ((c >= 145 && c <= 147) || (c >= 148 && c <= 150)) adf2 = true;
    if (c >= 151 && c <= 153) vor1 = vor2 = true;
    // Each side shows either its ADF or its VOR, so exactly one flag per side is set and the two
    // needles drawn below never share a frame.
    if (c >= 154 && c <= 156) {
        adf1 = nav.RMI_L_adf == 1;
        vor1 = !adf1;
        adf2 = nav.RMI_R_adf == 1;
        vor2 = !adf2;
    }
    // A slot other than 0, 1 or 4 leaves all five flags false, and no needle is drawn.
    if (c >= 550 && c <= 552) {
        // A selector left out of range shows NAV 1.
        const int s = ins_nav_sel_slot(nav.RMIsel);
        vor1 = s == 0;
        vor2 = s == 1;
        gps = s == 4;
    }
    const bool slaved = (c >= 142 && c <= 156) || (c >= 550 && c <= 552);

    if (slaved) {
        // Without voltage or a working inverter the card is not updated, so it freezes at the last
        // heading instead of returning to zero.
        const bool inv = (stg.inverter[0] && flt[0].fail_stat[50] != 6) ||
                         (stg.inverter[1] && flt[0].fail_stat[51] != 6);
        if (tot_volt_avail() > 0.1f && inv) nav.CARD_mag[0] = flt[0].psi_ind_mag[1];
    }
    if (c == 133 || c == 139) update_rhe(-46, -54, 44);
    if (c == 136) update_rhe(-46, -54, 45);
    plot_ins_overlay(0, 0, -nav.CARD_mag[card_index], 0, 1, 0, 1, 1);

    if (nav.nav_type[0] == 0) nav.rel_crs[0] = -90.0f;
    if (nav.nav_type[1] == 0) nav.rel_crs[1] = 90.0f;
    // A receiver that fails its test here keeps its old angle, yet its needle is still drawn
    // below, stopped where it was.
    const bool run[5] = {vor1 && nav.nav_type[0] == 3 && nav.power[0], vor2 && nav.nav_type[1] == 3 && nav.power[1],
                         adf1 && nav.power[2] != 0, adf2 && nav.power[3] != 0, gps && nav.power[4] != 0};
    const int slot[5] = {0, 1, 2, 3, 4};
    for (int k = 0; k < 5; k++)
        if (run[k]) rmi_vis_def[k] = rmi_needle_step(rmi_vis_def[k], nav.rel_crs[slot[k]], mnw.prd_FM);

    if (vor1) plot_ins_overlay(0, 0, rmi_vis_def[0], 0, 2, 0, 1, 2);
    if (adf1) plot_ins_overlay(0, 0, rmi_vis_def[2], 0, 2, 0, 1, 2);
    if (vor2) plot_ins_overlay(0, 0, rmi_vis_def[1], 1, 2, 0, 1, 2);
    if (adf2) plot_ins_overlay(0, 0, rmi_vis_def[3], 1, 2, 0, 1, 2);
    if (gps) plot_ins_overlay(0, 0, rmi_vis_def[4], 0, 2, 0, 1, 2);
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 3);

    // The needles are already drawn by now: a click changes the button's picture at once, but the
    // needle takes its new source on the next call.
    if (c >= 154 && c <= 156) {
        if (but_mouse_region(-69, -72, -41, -44, 0)) nav.RMI_L_adf = nav.RMI_L_adf ? 0 : 1;
        plot_ins_overlay(-55, -58, 0, nav.RMI_L_adf ? 1 : 0, 4, 0, 0, 4);
        if (but_mouse_region(41, -72, 69, -44, 0)) nav.RMI_R_adf = nav.RMI_R_adf ? 0 : 1;
        plot_ins_overlay(55, -58, 0, 2 + (nav.RMI_R_adf ? 1 : 0), 4, 0, 0, 4);
    }
}
