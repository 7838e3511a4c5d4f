// HSIs: the nine mechanical ones with their course and heading knobs and
// read-outs, and the four electric ones with their read-outs, wind arrow and
// source labels.
#include "panel/instruments/instruments_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

// Draws a horizontal situation indicator for the current ins_type and, on the mechanical styles,
// runs its two knobs. update_HSI finds the variant's row in hsi_variants, picks the receiver slot,
// turns the card and needles by angles relative to indicated heading, then draws the face and the
// glideslope indicator. Electric variants gather slots, label indices and angles into an
// hsi_frame, which hsi_glass_block turns into read-outs and labels; mechanical ones finish with
// lights, digits and knobs. Drawing order matters, since later cells cover earlier ones. All of it
// reads the shared nav, flt, stg and cus_dat data for the instrument set in ins_type, ins_size and
// ins_index.
int ins_nav_sel_slot(int sel)
{
    // A selector that a plug-in or a situation left out of range shows NAV 1.
    if (sel == 1) return 1;
    if (sel == 2) return 4;
    return 0;
}

// Draws the texel rectangle s1, t1 to s2, t2 of the needle sheet, centred on x, y in instrument
// units and never rotated. It serves cells of irregular size, which the evenly divided strips of
// plot_ins_overlay cannot address.
void plot_ins_overlay_rect(float x, float y, float s1, float t1, float s2, float t2)
{
    const int tex = PANEL_OVERLAY_TEX + VEH_INS + ins_index;  // the needle sheet
    OGL_setstate(1, 1, 3, 5, 9, 11);
    OGL_bind(tex, 0);
    OGL_setcolorINDEX(42, 1.0f);
    const int W = intround((s2 - s1) * ins_size), H = intround((t2 - t1) * ins_size);
    // The far edges below use W - hw and H - hh, so an odd size keeps its full width however the
    // half is rounded: W = 7 spans exactly 7 pixels.
    const int hw = intround((float)W * 0.5f), hh = intround((float)H * 0.5f);
    const int cx = intround(x * ins_size + mnw.win_x), cy = intround(y * ins_size + mnw.win_y);
    // A sheet without a size gives a scale of 0 instead of a division by zero.
    const float ds = ren.tex_dx_tot[tex] > 0 ? 1.0f / ren.tex_dx_tot[tex] : 0.0f;
    const float dt = ren.tex_dy_tot[tex] > 0 ? 1.0f / ren.tex_dy_tot[tex] : 0.0f;
    glPushMatrix();
    glTranslatef((float)cx, (float)cy, 0.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(s1 * ds, t1 * dt);
    glVertex2f((float)-hw, (float)-hh);
    glTexCoord2f(s1 * ds, t2 * dt);
    glVertex2f((float)-hw, (float)(H - hh));
    glTexCoord2f(s2 * ds, t2 * dt);
    glVertex2f((float)(W - hw), (float)(H - hh));
    glTexCoord2f(s2 * ds, t1 * dt);
    glVertex2f((float)(W - hw), (float)-hh);
    glEnd();
    glPopMatrix();
}

namespace {

enum { HSI_GA,
       HSI_BC,
       HSI_HM,
       HSI_GLASS };

// One row per instrument type. sn is the number of equal cells across the needle sheet, multi_mode
// marks sheets that hold both an arc and a full-rose set, and dx_flag_add shifts the flag sideways
// from the glideslope pointer. With flag_with_gs set the flag appears together with the pointer;
// otherwise it appears in its place.
struct hsi_variant {
    int code;
    int style;  // HSI_GA ... HSI_GLASS
    int w;      // receiver shown, -1 the selected one
    int sn;
    int multi_mode;
    // glideslope indicator
    int lft, rgt, dx_flag_add, flag_with_gs;
    float n1x, n2x, n12y;  // source lights of the mechanical ones
};

const hsi_variant hsi_variants[] = {
    {110, HSI_GA, 0, 10, 0, 1, 1, -2, 0, 0, 0, 0},
    {111, HSI_BC, 0, 10, 0, 1, 0, 0, 0, 0, 0, 0},
    {112, HSI_HM, 0, 10, 0, 1, 1, 0, 0, 0, 0, 0},
    {113, HSI_GA, 1, 10, 0, 1, 1, -2, 0, 0, 0, 0},
    {114, HSI_BC, 1, 10, 0, 1, 0, 0, 0, 0, 0, 0},
    {115, HSI_HM, 1, 10, 0, 1, 1, 0, 0, 0, 0, 0},
    {116, HSI_GA, -1, 10, 0, 1, 1, -2, 0, -54, -54, 54},
    {117, HSI_BC, -1, 10, 0, 1, 0, 0, 0, -57, -57, 42},
    {118, HSI_HM, -1, 10, 0, 1, 1, 0, 0, 60, -60, 53},
    {119, HSI_GLASS, -1, 13, 0, 0, 1, 8, 0, 0, 0, 0},
    {120, HSI_GLASS, -1, 26, 1, 0, 1, -4, 1, 0, 0, 0},
    {121, HSI_GLASS, -1, 27, 1, 0, 1, 0, 1, 0, 0, 0},
    {583, HSI_GLASS, -1, 13, 0, 0, 1, 8, 0, 0, 0, 0},
};

// What the common steps hand the electric block.
struct hsi_frame {
    // Slots w5 and w6 and the three label indices are -1 when there is nothing to show, so test
    // them before using them as an index.
    const hsi_variant* v;
    int w, w5, w6;
    int p_src, s1_src, s2_src;
    float h_path, wnd_ang;
};

// Layers count from 1; k = 2 gives the same needle sheet that plot_ins_overlay_rect binds.
int hsi_layer_tex(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// ---------------------------------------------------------------------------
// Label cells of the electric needle sheets, texels (s1, t1, s2, t2) by label
// index 0 ... 12; a zero width means the variant has no such cell.
// ---------------------------------------------------------------------------

struct hsi_cell {
    float s1, t1, s2, t2;
};
// Indices 0-2 label the main source on slot 0 and 3-5 on another receiver, each in hsi_kind order;
// 6 is slot 4. 7-9 belong to the first bearing pointer and 10-12 to the second. The tables below
// and the sums in update_HSI must keep this order.
constexpr int HSI_LABELS = 13;

const hsi_cell hsi_cells_119[HSI_LABELS] = {
    {176, 96, 184, 128},
    {176, 64, 184, 96},
    {192, 96, 200, 128},
    {184, 96, 192, 128},
    {184, 64, 192, 96},
    {200, 96, 208, 128},
    {192, 64, 200, 96},
    {176, 53, 208, 63},
    {176, 33, 208, 43},
    {176, 43, 208, 53},
    {176, 23, 208, 33},
    {176, 3, 208, 13},
    {176, 13, 208, 23},
};
const hsi_cell hsi_cells_120[HSI_LABELS] = {
    {288, 60, 312, 72},
    {288, 12, 312, 24},
    {288, 36, 312, 48},
    {288, 48, 312, 60},
    {288, 0, 312, 12},
    {288, 24, 312, 36},
    {0, 0, 0, 0},
    {288, 188, 300, 216},
    {288, 134, 300, 162},
    {288, 162, 300, 188},
    {300, 188, 312, 216},
    {300, 134, 312, 162},
    {300, 162, 312, 188},
};
// The pointer labels reuse the main source's cells here: 7 is the same rectangle as 0, and 10 the
// same as 3.
const hsi_cell hsi_cells_121[HSI_LABELS] = {
    {288, 90, 324, 108},
    {288, 54, 324, 72},
    {0, 0, 0, 0},
    {288, 72, 324, 90},
    {288, 36, 324, 54},
    {0, 0, 0, 0},
    {0, 0, 0, 0},
    {288, 90, 324, 108},
    {288, 54, 324, 72},
    {288, 18, 324, 36},
    {288, 72, 324, 90},
    {288, 36, 324, 54},
    {288, 0, 324, 18},
};
// Where 121 puts each pointer label.
const float hsi_pos_121[HSI_LABELS][2] = {
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {0, 0},
    {-56, 44},
    {-56, 44},
    {-52, -48},
    {56, 44},
    {56, 44},
    {-52, -58},
};
const hsi_cell hsi_cell_121_to = {288, 198, 324, 216};
const hsi_cell hsi_cell_121_from = {288, 180, 324, 198};

// An index of -1 or an empty cell draws nothing, so callers can pass an unset source straight
// through.
void hsi_label(const hsi_cell* cells, int index, float x, float y)
{
    if (index < 0 || index >= HSI_LABELS) return;
    const hsi_cell& c = cells[index];
    if (c.s2 <= c.s1) return;
    plot_ins_overlay_rect(x, y, c.s1, c.t1, c.s2, c.t2);
}

// The limit keeps the value within the two whole digits its read-outs have.
float hsi_dist99(int slot) { return fltlim(nav.dme_dist_nm[slot], 0.0f, 99.0f); }

// Relative bearing plus indicated heading, wrapped: 300 relative on heading 90 gives 390, shown as
// 30.
float hsi_bearing(int slot) { return fltwrap(nav.rel_crs[slot] + flt[0].psi_ind_mag[1], 0.0f, 360.0f); }

// The read-outs, labels and wind arrow of the electric HSIs.
void hsi_glass_block(const hsi_frame& f)
{
    const int w = f.w;
    const float sn = (float)f.v->sn;
    const float wind_kt = atm.wind_spd_msc * con.msctokts;
    const float course = fltwrap(nav.OBS_mag[w], 0.0f, 360.0f);
    const float psi = flt[0].psi_ind_mag[1];
    if (ins_type == 119) {
        plot_ins_overlay(-60, 50, f.wnd_ang, 7, sn, 0, 1, 2);
        NUM_plot_number(-48, 59, course, 3, 0, 12, 15);
        NUM_plot_number(-54, 51, wind_kt, 2, 0, 6, 15);
        NUM_plot_number(28, 59, nav.dme_dist_nm[w], 3, 1, 8, 15);
        NUM_plot_number(38, 51, nav.dme_speed[w], 3, 0, 3, 15);
        NUM_plot_number(47, -45, nav.hdg_hold_mag, 3, 0, 0, 15);
        hsi_label(hsi_cells_119, f.p_src, -65, 0);
        hsi_label(hsi_cells_119, f.s2_src, 35, -60);
        hsi_label(hsi_cells_119, f.s1_src, -35, -60);
    }
    if (ins_type == 120) {
        plot_ins_overlay(60, 44, f.wnd_ang, 7, sn, 0, 1, 2);
        NUM_plot_number(54, 56, wind_kt, 2, 0, 3, 9);
        NUM_plot_number(-65, 50, hsi_dist99(w), 2, 1, 5, 9);
        // This variant shows the track here, wrapped because panel_track_shown's result is used as
        // it comes.
        NUM_plot_number(48, -54, fltwrap(f.h_path, 0.0f, 360.0f), 3, 0, 0, 9);
        hsi_label(hsi_cells_120, f.p_src, -55, -55);
        hsi_label(hsi_cells_120, f.s1_src, -60, 20);
        hsi_label(hsi_cells_120, f.s2_src, -60, -20);
    }
    if (ins_type == 121) {
        // Its digit sheet has eight rows, so every read-out finds its rows.
        plot_ins_overlay(-60, -20, f.wnd_ang, 7, sn, 0, 1, 2);
        NUM_plot_number(-65, -30, wind_kt, 2, 0, 0, 8);
        NUM_plot_number(-7, 58, psi, 3, 0, 2, 8);
        if (f.w5 >= 0) NUM_plot_number(-65, 60, hsi_dist99(f.w5), 2, 1, 5, 8);
        if (f.w6 >= 0) NUM_plot_number(46, 60, hsi_dist99(f.w6), 2, 1, 5, 8);
        // Only the arc display on a VOR gets these two upright cells; they come on top of the
        // rotating to/from needles.
        if (stg.HSI_is_arc && nav.nav_type[w] == 3) {
            if (nav.ntf[w] == 1) plot_ins_overlay_rect(-30, 30, hsi_cell_121_to.s1, hsi_cell_121_to.t1,
                                                       hsi_cell_121_to.s2, hsi_cell_121_to.t2);
            if (nav.ntf[w] == 2) plot_ins_overlay_rect(-30, 30, hsi_cell_121_from.s1, hsi_cell_121_from.t1,
                                                       hsi_cell_121_from.s2, hsi_cell_121_from.t2);
        }
        hsi_label(hsi_cells_121, f.p_src, 60, -58);
        // The test is needed although hsi_label checks too: the index is used on hsi_pos_121
        // before the call, and -1 would read ahead of the array.
        if (f.s2_src >= 0) hsi_label(hsi_cells_121, f.s2_src, hsi_pos_121[f.s2_src][0], hsi_pos_121[f.s2_src][1]);
        if (f.s1_src >= 0) hsi_label(hsi_cells_121, f.s1_src, hsi_pos_121[f.s1_src][0], hsi_pos_121[f.s1_src][1]);
    }
    if (ins_type == 583) {
        // Slot 4 shows the aircraft's own speed, converted to knots, instead of a DME speed.
        const float spd_rep = (w == 4) ? flt[0].V_msc * con.msctokts : nav.dme_speed[w];
        NUM_plot_number(-7, 66, psi, 3, 0, 15, 18);
        if (nav.has_dme[w]) NUM_plot_number(-60, 60, hsi_dist99(w), 2, 1, 3, 18);
        NUM_plot_number(-50, 50, course, 3, 0, 6, 18);
        if (nav.has_dme[w]) NUM_plot_number(35, 60, spd_rep, 3, 0, 9, 18);
        NUM_plot_number(45, 50, nav.hdg_hold_mag, 3, 0, 12, 18);
        if (f.w5 >= 0) {
            NUM_plot_number(-65, -54, hsi_dist99(f.w5), 2, 1, 0, 18);
            NUM_plot_number(-59, -62, hsi_bearing(f.w5), 3, 0, 0, 18);
        }
        if (f.w6 >= 0) {
            NUM_plot_number(46, -54, hsi_dist99(f.w6), 2, 1, 0, 18);
            NUM_plot_number(46, -62, hsi_bearing(f.w6), 3, 0, 0, 18);
        }
        // This variant shares the label cells of 119 and differs only in where it puts them.
        hsi_label(hsi_cells_119, f.p_src, -65, 30);
        hsi_label(hsi_cells_119, f.s2_src, 55, -46);
        hsi_label(hsi_cells_119, f.s1_src, -55, -46);
    }
}

// Label index of a station type: 0 VOR, 1 localizer, 2 NDB, -1 none.
int hsi_kind(int nav_type)
{
    if (nav_type == 3) return 0;
    // Both types count as localizers for the label, but only type 4 brings up the glideslope
    // pointer in update_HSI.
    if (nav_type == 4 || nav_type == 5) return 1;
    if (nav_type == 2) return 2;
    return -1;
}

}  // namespace

// Draws one HSI from back to front: card, needles, read-outs of the electric ones, face,
// glideslope indicator, then the lights, digits and knobs of the mechanical ones.
void update_HSI()
{
    const hsi_variant* v = nullptr;
    for (const hsi_variant& h : hsi_variants)
        if (h.code == ins_type) v = &h;
    if (!v) {
        // ins_type is checked against the table before indexing, because a bad type is just what
        // leads here.
        const std::string path = (ins_type >= 0 && ins_type < INS_PATHS) ? ins_path[ins_type] : "";
        MACIBM_alert(0, "Bad HSI type!", path, "", "", ALERT_FATAL);
        return;
    }
    const int type = ins_type;
    const int glass = v->style == HSI_GLASS ? 1 : 0;
    const int w = v->w >= 0 ? v->w : ins_nav_sel_slot(nav.HSIsel);
    const float sn = (float)v->sn;
    const bool powered = ins_avionics_powered();
    // An electric HSI without power draws nothing at all, while a mechanical one keeps its card
    // and face and only loses its deflections and digits.
    if (glass && !powered) return;

    const bool arc = stg.HSI_is_arc != 0;
    const float os_x = arc ? cus_dat_3[type] : cus_dat_1[type];
    const float os_y = arc ? cus_dat_4[type] : cus_dat_2[type];
    // Clips to the middle half of the face sheet's width, as that sheet holds two faces side by
    // side. A sheet 512 wide at ins_size 1 clips from -128 to 128. The matching OGL_scissors_end
    // below tests the same flag.
    if (v->multi_mode) {
        const int t3 = hsi_layer_tex(3);
        const float W = ren.tex_dx_vis[t3], H = ren.tex_dy_vis[t3], s = ins_size;
        OGL_scissors(-W * 0.25f * s, -H * 0.5f * s, W * 0.5f * s, H * s);
    }
    // Cell 0 is the arc and cell 1 the full rose; the same pair later picks the matching face.
    const int card_val = (v->multi_mode && !arc) ? 1 : 0;
    const float card_num = v->multi_mode ? 2.0f : 1.0f;
    const float psi = flt[0].psi_ind_mag[1];
    plot_ins_overlay(os_x, os_y, -psi, card_val, card_num, glass, 1, 1);

    const flt_struct& f = flt[0];
    const float h_path = panel_track_shown(psi, f.h_path + env.mag_var, f.V_msc);
    // Below an AV_msc of 1 the turn fades out, so the arrow settles at 180 instead of swinging on
    // a meaningless wind angle. With a difference of 70 degrees, 0.5 gives 215 and 1 or more gives
    // 250.
    const float wnd_ang = fltlim(f.AV_msc, 0.0f, 1.0f) * (atm.wind_dir_true - f.psi) + 180.0f;
    const float hdg_ang = nav.hdg_hold_mag - psi;
    const float crs_ang = h_path - psi;
    const float obs_ang = nav.OBS_mag[w] - psi;
    const float cdi_hdef = powered ? nav.hdef_dots[w] * cus_dat_7[type] : 0.0f;
    const float cdi_vdef = powered ? nav.vdef_dots[w] * cus_dat_8[type] : 0.0f;
    // The deflections are turned with the course needle, clockwise positive. At obs_ang 0 a
    // horizontal deflection of 20 moves the bar 20 right; at 90 it moves it 20 down. The vertical
    // one runs at right angles to that.
    const float a = obs_ang * (float)(M_PI / 180.0);
    const float hdef_x = os_x + cdi_hdef * std::cos(a), hdef_y = os_y - cdi_hdef * std::sin(a);
    const float vdef_x = os_x - cdi_vdef * std::sin(a), vdef_y = os_y - cdi_vdef * std::cos(a);
    // The full-rose needles follow the twelve arc ones on a multi-mode sheet, so needle 8 becomes
    // cell 20. Mechanical and single-mode sheets have one set and no offset.
    const int needle_os = (glass && v->multi_mode && !arc) ? 12 : 0;

    if (glass) {
        const int o = needle_os;
        // Slot 4 counts as having a station even when its nav_type is 0.
        const bool has_station = w == 4 || nav.nav_type[w] != 0;
        plot_ins_overlay(os_x, os_y, obs_ang, o + 0, sn, 1, 1, 2);
        if (has_station) plot_ins_overlay(hdef_x, hdef_y, obs_ang, o + 1, sn, 1, 1, 2);
        plot_ins_overlay(os_x, os_y, obs_ang + 90.0f, o + 2, sn, 1, 1, 2);
        if (type == 583) {
            if (w != 4 && nav.nav_type[w] == 4) plot_ins_overlay(vdef_x, vdef_y, obs_ang + 90.0f, o + 1, sn, 1, 1, 2);
            plot_ins_overlay(os_x, os_y, obs_ang, o + 2, sn, 1, 1, 2);
        }
        if (has_station && nav.ntf[w] == 1) plot_ins_overlay(os_x, os_y, obs_ang, o + 3, sn, 1, 1, 2);
        if (has_station && nav.ntf[w] == 2) plot_ins_overlay(os_x, os_y, obs_ang, o + 4, sn, 1, 1, 2);
        plot_ins_overlay(os_x, os_y, hdg_ang, o + 8, sn, 1, 1, 2);
        if (v->multi_mode) plot_ins_overlay(os_x, os_y, crs_ang, o + 11, sn, 1, 1, 2);
        // Each selector offers two slots: the first pointer takes 0 or 2, the second 1 or 3, and
        // any other setting hides the pointer.
        int w5 = nav.EFIS_1_sel == 2 ? 0 : (nav.EFIS_1_sel == 0 ? 2 : -1);
        int w6 = nav.EFIS_2_sel == 2 ? 1 : (nav.EFIS_2_sel == 0 ? 3 : -1);
        // Setting the slot to -1 here also removes the pointer's label and read-outs, which test
        // the same value through hsi_frame.
        if (w5 >= 0 && nav.nav_type[w5] == 0) w5 = -1;
        if (w6 >= 0 && nav.nav_type[w6] == 0) w6 = -1;
        // rel_crs is already relative to the nose, so no heading is subtracted as it is for the
        // other needles.
        if (w5 >= 0) plot_ins_overlay(os_x, os_y, nav.rel_crs[w5], o + 5, sn, 1, 1, 2);
        if (w6 >= 0) plot_ins_overlay(os_x, os_y, nav.rel_crs[w6], o + 6, sn, 1, 1, 2);

        hsi_frame hf{v, w, w5, w6, -1, -1, -1, h_path, wnd_ang};
        const int k = hsi_kind(nav.nav_type[w]);
        // Example: slot 1 on type 5 has k = 1 and gives label 4; slot 0 on an NDB gives 2. An
        // untuned slot leaves -1 and no label.
        if (w == 4) hf.p_src = 6;
        else if (k >= 0) hf.p_src = (w == 0 ? 0 : 3) + k;
        const int k5 = w5 >= 0 ? hsi_kind(nav.nav_type[w5]) : -1;
        const int k6 = w6 >= 0 ? hsi_kind(nav.nav_type[w6]) : -1;
        if (k5 >= 0) hf.s1_src = 7 + k5;
        if (k6 >= 0) hf.s2_src = 10 + k6;
        hsi_glass_block(hf);
    } else {
        // Cell 0 of five is as wide as two of the ten others, so it covers cells 0 and 1 and the
        // next needle is number 2.
        plot_ins_overlay(os_x, os_y, obs_ang, 0, 5.0f, 0, 1, 2);
        plot_ins_overlay(hdef_x, hdef_y, obs_ang, 2, sn, 0, 1, 2);
        if (nav.ntf[w] == 1) plot_ins_overlay(os_x, os_y, obs_ang, 3, sn, 0, 1, 2);
        if (nav.ntf[w] == 2) plot_ins_overlay(os_x, os_y, obs_ang, 4, sn, 0, 1, 2);
        plot_ins_overlay(os_x, os_y, hdg_ang, 5, sn, 0, 1, 2);
    }

    // Must come before the face, which would otherwise be clipped as well.
    if (v->multi_mode) OGL_scissors_end();
    if (glass) plot_ins_overlay(0, 0, 0, card_val, card_num, 1, 1, 3);

    // The glideslope indicator.
    const int dx_CDI = (int)cus_dat_5[type];
    const int dx_flag = dx_CDI + v->dx_flag_add;
    const bool plot_CDI = nav.nav_type[w] == 4;
    // Where flag_with_gs is 0 the flag marks the lack of a glideslope; where it is 1 the cell
    // shows only together with the pointer.
    const bool plot_flag = v->flag_with_gs ? plot_CDI : !plot_CDI;
    // The flag cell always follows the pointer cell. On a full-rose 120 they are 21 and 22, on a
    // mechanical HSI 8 and 9.
    const int s_CDI = needle_os + (glass ? 9 : 8), s_flag = s_CDI + 1;
    // A positive deflection lowers the pointer from its centre height.
    const float gs_y = cus_dat_6[type] - nav.vdef_dots[w] * cus_dat_8[type];
    const float flag_y = cus_dat_6[type];
    if (plot_flag && v->lft) plot_ins_overlay((float)-dx_flag, flag_y, 0, s_flag, sn, glass, 1, 2);
    if (plot_flag && v->rgt) plot_ins_overlay((float)dx_flag, flag_y, 0, s_flag, sn, glass, 1, 2);
    if (plot_CDI && v->lft) plot_ins_overlay((float)-dx_CDI, gs_y, 0, s_CDI, sn, glass, 1, 2);
    // The right pointer is the left one's cell turned by 180 degrees.
    if (plot_CDI && v->rgt) plot_ins_overlay((float)dx_CDI, gs_y, 180, s_CDI, sn, glass, 1, 2);
    if (glass) return;

    // The face goes on after the needles and covers what reaches beyond its openings; lights and
    // digits follow so that they stay visible.
    plot_ins_overlay(0, 0, 0, 0, 1, 0, 1, 3);
    if (w == 0) plot_ins_overlay(v->n1x, v->n12y, 0, 6, sn, 0, 0, 2);
    if (w == 1) plot_ins_overlay(v->n2x, v->n12y, 0, 7, sn, 0, 0, 2);
    if (v->style != HSI_GA && powered) {
        // the two read-outs sit in the windows of the face's upper corners,
        // inside its 128 texels
        const float dx = v->style == HSI_BC ? 39.0f : 46.0f, dy = 52.0f;
        if (nav.has_dme[w]) NUM_plot_number(-dx - 8, dy, fltlim(nav.dme_dist_nm[w], 0.0f, 99.0f), 2, 1, 0, 6);
        NUM_plot_number(dx - 8, dy, fltwrap(nav.OBS_mag[w], 0.0f, 360.0f), 3, 0, 0, 6);
    }
    // The sign of kx swaps the knobs: on HSI_BC the first sits at the right and the second at the
    // left, the reverse of the other styles.
    const float ky = v->style == HSI_GA ? -59.0f : (v->style == HSI_BC ? -57.0f : -67.0f);
    const float kx = v->style == HSI_BC ? -55.0f : 55.0f;
    // This knob's number follows the slot shown, so it changes with the selector; the other knob's
    // is the same for every slot.
    update_rhe(-kx, ky, w == 0 ? 42 : (w == 1 ? 43 : 375));
    update_rhe(kx, ky, 478);
}
