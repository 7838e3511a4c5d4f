// The legacy VOR indicators, ADFs and RMIs: course card, flags and
// deviation needles; bearing cards, rate-limited bearing needles and the
// source buttons of the two-needle RMIs.
#include "panel/legacy/legacy_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"

namespace {

// The angle each receiver's bearing needle shows (NAV 1, NAV 2, ADF 1,
// ADF 2, GPS): one per receiver, so two instruments of one source advance
// it twice a frame.
float old_vis_def[5];

constexpr int OLD_NAV1 = 0, OLD_NAV2 = 1, OLD_ADF1 = 2, OLD_ADF2 = 3, OLD_GPS = 4;

// A source button of the two-needle RMIs: a click toggles its selector
// between NAV (0) and ADF (1); any other value goes back to NAV.
void old_rmi_button(float x1, float y1, float x2, float y2, int& sel)
{
    if (OLD_but_mouse_region(x1, y1, x2, y2, 0) && mnw.mouse_clicked) sel = sel == 0 ? 1 : 0;
}

// The DME read-out of one side of type 156: the distance of `slot`, or
// dashes where the station has no DME.
void old_rmi_dme(float x, float y, int slot)
{
    const float s = ins_size;
    if (nav.has_dme[slot])
        OLD_OGL_number(43, x * s, y * s, old_hold(nav.dme_dist_nm[slot], 0.0f, 99.0f), 3, 1, 0, 114);
    else
        OLD_OGL_string(44, x * s, y * s, "---", 9999.0f, 110);
}

}  // namespace

bool old_inverter_ok()
{
    return (stg.inverter[0] && flt[0].fail_stat[50] != 6) || (stg.inverter[1] && flt[0].fail_stat[51] != 6);
}

void OLD_update_VOR_GS(int w)
{
    const int r = w == 1 ? 1 : 0;
    const int type = ins_type;
    const float s = ins_size;
    OLD_plot_DG(old_hold(nav.OBS_mag[r], 0.0f, 360.0f), 1, 0);

    if (nav.ntf[r] == 2) OLD_plot_INS_handle(22.0f * s, -10.0f * s, 0);
    if (nav.ntf[r] == 1) OLD_plot_INS_handle(22.0f * s, 10.0f * s, 1);
    if (nav.ntf[r] == 0) OLD_plot_INS_handle(9.0f * s, 21.0f * s, r == 0 ? 2 : 3);
    if (nav.nav_type[r] != 4) OLD_plot_INS_handle(-18.0f * s, 8.0f * s, 4);

    const float h = old_hold(nav.hdef_dots[r], -5.0f, 5.0f);
    const float v = old_hold(nav.vdef_dots[r], -5.0f, 5.0f);
    if (type == 482 || type == 483) {
        OLD_plot_INS_needle(0.0f, 34.0f, 180.0f - 18.0f * h, 48);
        OLD_plot_INS_needle(-34.0f, 0.0f, 90.0f + 18.0f * v, 48);
    } else {
        OLD_plot_INS_needle(10.2f * h, -34.0f, 0.0f, 48);
        OLD_plot_INS_needle(-34.0f, -10.2f * v, 90.0f, 48);
    }

    if (type == 131 || type == 132 || type == 482 || type == 483) {
        // the knob's box lies about its own origin; the loop sets the
        // type and the origin again for the next slot
        ins_type = r == 0 ? 42 : 43;
        mnw.win_x -= 47.0f * s;
        mnw.win_y -= 55.0f * s;
        OLD_update_rhe();
    }
}

void OLD_update_RMI_ADF()
{
    const int c = ins_type;
    bool show[5] = {false, false, false, false, false};
    if (c == 133 || c == 139 || (c >= 142 && c <= 144) || (c >= 148 && c <= 150)) show[OLD_ADF1] = true;
    if (c == 136 || c == 139 || (c >= 145 && c <= 150)) show[OLD_ADF2] = true;
    if (c >= 151 && c <= 153) {
        if (nav.RMIsel == 0) show[OLD_NAV1] = true;
        if (nav.RMIsel == 1) show[OLD_NAV2] = true;
        if (nav.RMIsel == 2) show[OLD_GPS] = true;
    }
    if (c >= 154 && c <= 156) {
        show[OLD_ADF1] = nav.RMI_L_adf == 1;
        show[OLD_NAV1] = nav.RMI_L_adf == 0;
        show[OLD_ADF2] = nav.RMI_R_adf == 1;
        show[OLD_NAV2] = nav.RMI_R_adf == 0;
    }
    const int card = (c == 133 || c == 139) ? 2 : (c == 136 ? 3 : 0);

    if (c >= 142 && c <= 156) {
        if (tot_volt_avail() > 0.1f && old_inverter_ok())
            nav.CARD_mag[0] = old_hold(flt[0].psi_ind_mag[1], -360.0f, 360.0f);
    }
    OLD_plot_DG(old_hold(nav.CARD_mag[card], -360.0f, 360.0f), 1, 0);

    for (int k = 0; k < 5; k++) {
        if (!show[k]) continue;
        // a NAV needle follows only a VOR; tuned elsewhere it holds
        if ((k == OLD_NAV1 || k == OLD_NAV2) && nav.nav_type[k] != 3) continue;
        old_vis_def[k] = rmi_needle_step(old_vis_def[k], old_hold(nav.rel_crs[k], -360.0f, 360.0f),
                                         mnw.prd_FM);
    }
    const bool single = c >= 151 && c <= 153;
    static constexpr int piece[5] = {16, 17, 16, 17, 16};
    for (int k = 0; k < 5; k++)
        if (show[k]) OLD_plot_INS_needle(0.0f, 0.0f, old_vis_def[k], (k == OLD_NAV2 && single) ? 16 : piece[k]);

    if (c < 154 || c > 156) return;
    old_rmi_button(-69.0f, -72.0f, -41.0f, -44.0f, nav.RMI_L_adf);
    old_rmi_button(41.0f, -72.0f, 69.0f, -44.0f, nav.RMI_R_adf);
    static constexpr float lamp[3][4] = {{-41, -44, 42, -44}, {-48, -50, 54, -50}, {-54, -52, 58, -52}};
    const int t = c - 154;
    const float s = ins_size;
    if (nav.RMI_L_adf == 1) OLD_plot_INS_handle(lamp[t][0] * s, lamp[t][1] * s, 2 * t);
    if (nav.RMI_R_adf == 1) OLD_plot_INS_handle(lamp[t][2] * s, lamp[t][3] * s, 2 * t + 1);
    if (c != 156) return;
    old_rmi_dme(-56.0f, 62.0f, nav.RMI_L_adf == 0 ? OLD_NAV1 : OLD_ADF1);
    old_rmi_dme(44.0f, 62.0f, nav.RMI_R_adf == 0 ? OLD_NAV2 : OLD_ADF2);
}
