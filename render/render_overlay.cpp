// The 2-D overlay over the flight view, over the HUD that the frame draws
// just before it (sim/frame/): tints, mouse aids, the replay bar, warning
// and status texts, the typed message, the text display, the checklist,
// spoken text or the ATC menu, the data rows and the veil of red-out,
// black-out, hypoxia and glare. Some elements take clicks as they draw.
#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atc.h"
#include "records/rec_msc.h"
#include "records/rec_net.h"
#include "records/rec_path.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"

#include <GL/gl.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>

namespace {

// ===========================================================================
// State kept from frame to frame
// ===========================================================================

// the checklist box, placed by the first frame that shows it
float chk_x = 200.0f, chk_dy = 60.0f, chk_y = 0.0f, chk_dx = 0.0f;
// Stays true once set, so the box keeps the place and width worked out on its first frame, even if
// mnw.y_off changes later.
bool chk_placed = false;
// the spoken-text and ATC boxes
constexpr float gray_x1 = 2.0f, gray_x2 = 1022.0f;
// The spoken text's box: between the two columns of data rows and below
// the status lines under the window's top, so it hides none of them.
constexpr float spoken_x1 = 292.0f, spoken_x2 = 732.0f;
// Both heights are offsets from mnw.y_off, added where the box is drawn; the x limits are used as
// they stand.
constexpr float spoken_y1 = 545.0f, spoken_y2 = 645.0f;
// the chat bar's label in the text table
constexpr int chat_label_text = 1170;
// filtered veil strengths
float g_redout, g_blackout, o2_blackout;

// ===========================================================================
// Helpers
// ===========================================================================

float ovl_y_top() { return float(mnw.y_res_now) / (mnw.xy_scale > 0.0f ? mnw.xy_scale : 1.0f); }

// The edges count as inside. Mind the argument order: x1, x2, y1, y2, while OGL_grayrect takes x1,
// y1, x2, y2.
bool ovl_mouse_in(float x1, float x2, float y1, float y2)
{
    return mnw.mx >= x1 && mnw.mx <= x2 && mnw.my >= y1 && mnw.my <= y2;
}

// The flight view's centre: the panel's view centre in the panel views,
// else the middle of the window.
void ovl_view_centre(float* cx, float* cy)
{
    const int v = ren.view_type_act;
    // k picks the entry of HUD_ctr_y. Views without a case of their own keep 0, among them 1501 to
    // 1504, which still pass the range test below and so use the panel centre.
    int k = 0;
    switch (v) {
    case 1500:
    case 1520: k = (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0; break;
    case 1506:
    case 1513: k = 1; break;
    case 1508: k = 2; break;
    case 1510: k = 3; break;
    case 1511: k = 4; break;
    case 1509: k = 5; break;
    case 1507: k = 6; break;
    case 1505:
    case 1512: k = 7; break;
    default: break;
    }
    if ((v >= 1500 && v <= 1513) || v == 1520) {
        *cx = veh[0].HUD_ctr_x;
        *cy = veh[0].HUD_ctr_y[k] - mnw.look_up;
    } else {
        *cx = 512.0f;
        *cy = 0.5f * ovl_y_top();
    }
}

void ovl_cross(float x, float y)
{
    OGL_line(0, 0.5f, x - 5.0f, y, x + 5.0f, y);
    OGL_line(0, 0.5f, x, y - 5.0f, x, y + 5.0f);
}

// A filled triangle 10 wide and 10 high from x, pointing left or right.
void ovl_triangle(float x, float y, bool left, float alpha)
{
    // The state and colour have to be set before glBegin, since state changes are not allowed
    // between glBegin and glEnd.
    OGL_setstate(1, 0, 3, 5, 9, 11);
    OGL_setcolorINDEX(40, alpha);
    // Raw vertices need the window offset added by hand; callers pass the same plain coordinates
    // they give to OGL_fillrect.
    const float ox = x + mnw.win_x, oy = y + mnw.win_y;
    glBegin(GL_TRIANGLES);
    if (left) {
        glVertex2f(ox, oy + 5.0f);
        glVertex2f(ox + 10.0f, oy + 10.0f);
        glVertex2f(ox + 10.0f, oy);
    } else {
        glVertex2f(ox, oy);
        glVertex2f(ox, oy + 10.0f);
        glVertex2f(ox + 10.0f, oy + 5.0f);
    }
    glEnd();
}

// ===========================================================================
// Replay bar
// ===========================================================================

// Bar position of a replay time: lotime at 10, hitime at 1013.
float ovl_bar_x(float t)
{
    // With lotime 100 and hitime 200, a time of 150 lands halfway, at 511.5. The limit keeps times
    // outside the recording at the ends of the bar.
    return fltlim(interp(pat.lotime, 10.0f, pat.hitime, 1013.0f, t, 1), 10.0f, 1013.0f);
}

void ovl_replay_buttons(float y_top)
{
    static const float bx[10] = {512, 428, 448, 471, 489, 512, 535, 553, 576, 596};
    const float by = y_top - 35.0f;
    // The loop does not stop at the first hit, so the highest matching number wins. Buttons 3 and
    // 4 are only 18 apart: a click at 480 is within 10 of both 471 and 489 and selects 4.
    if (mnw.mouse_clicked)
        for (int i = 0; i < 10; i++)
            if (std::fabs(mnw.mx - bx[i]) <= 10.0f && std::fabs(mnw.my - by) <= 10.0f) {
                // button 0 shares its place with 5, which comes later
                mnw.replay_mode = i;
            }
    // Drawing starts at 1 because button 0 has no picture of its own. The active mode is drawn at
    // full strength, the others at half. The table holds centres, so 5 is taken off to get the
    // lower-left corner of each 10 by 10 symbol.
    for (int i = 1; i < 10; i++) {
        const float a = (mnw.replay_mode == i) ? 1.0f : 0.5f;
        const float x = bx[i] - 5.0f, y = by - 5.0f;
        switch (i) {
        case 1:
        case 9: OGL_fillrect(40, a, x, y, 10.0f, 10.0f); break;
        case 2:
            ovl_triangle(x - 5.0f, y, true, a);
            ovl_triangle(x + 5.0f, y, true, a);
            break;
        case 3: ovl_triangle(x, y, true, a); break;
        case 4:
            OGL_fillrect(40, a, x - 2.0f, y, 4.0f, 10.0f);
            ovl_triangle(x + 3.0f, y, true, a);
            break;
        case 5:
            OGL_fillrect(40, a, x, y, 4.0f, 10.0f);
            OGL_fillrect(40, a, x + 6.0f, y, 4.0f, 10.0f);
            break;
        case 6:
            ovl_triangle(x - 3.0f, y, false, a);
            OGL_fillrect(40, a, x + 8.0f, y, 4.0f, 10.0f);
            break;
        case 7: ovl_triangle(x, y, false, a); break;
        case 8:
            ovl_triangle(x - 5.0f, y, false, a);
            ovl_triangle(x + 5.0f, y, false, a);
            break;
        default: break;
        }
    }
}

void ovl_replay_bar(float y_top)
{
    // The conversion drops the fraction, which leaves the rest for the seconds: 125.5 gives 2
    // minutes and 5.50 seconds.
    const int minutes = int(mnw.totl_time / 60.0f);
    const float seconds = mnw.totl_time - 60.0f * float(minutes);
    OGL_grayrect(418.0f, y_top - 50.0f, 606.0f, y_top - 25.0f, 0.5f);
    // the bar's shade before the time: the seconds' point, below the
    // digits, stands on it
    OGL_grayrect(4.0f, y_top - 63.0f, 1020.0f, y_top - 50.0f, 0.5f);
    OGL_number(40, 498.0f, y_top - 50.0f, float(minutes), 2, 0, 101);
    OGL_string(40, 509.0f, y_top - 50.0f, ":", 9999.0f, 101);
    OGL_number(40, 514.0f, y_top - 50.0f, seconds, 4, 2, 101);

    OGL_framerect(40, 1.0f, 8.0f, y_top - 58.0f, 1008.0f, 3.0f);
    // This is the inverse of ovl_bar_x, limited to the recorded span. It runs after the digits are
    // drawn but before the position marker, so during a drag the marker follows at once and the
    // digits one frame later. The strip that takes the mouse is much taller than the bar itself.
    if (mnw.now_dragging && ovl_mouse_in(0.0f, 1024.0f, y_top - 72.0f, y_top - 48.0f))
        mnw.totl_time = fltlim(interp(10.0f, pat.lotime, 1013.0f, pat.hitime, mnw.mx, 1), pat.lotime, pat.hitime);
    OGL_framerect(40, 1.0f, ovl_bar_x(mnw.totl_time) - 1.0f, y_top - 62.0f, 3.0f, 11.0f);

    // marks: a tick on the bar and a label over it, labels that would touch
    // stacking downward
    bool have_prev = false;
    int px1 = 0, px2 = 0, pbottom = 0;
    // Each label is compared only with the one handled just before it, so the stacking depends on
    // the order of pat.mark.
    for (const mark_struct& m : pat.mark) {
        const int x = int(ovl_bar_x(m.time));
        const int w = int(str_dx(m.mark_str));
        int x1 = int(float(x) - 0.5f * float(w));
        int x2 = int(float(x) + 0.5f * float(w));
        OGL_line(40, 1.0f, float(x), y_top - 63.0f, float(x), y_top - 50.0f);
        int bottom = int(y_top - 78.0f);
        // Labels closer than 5 units count as touching. If the last one spans 100 to 160, a label
        // starting at 150 goes 12 lower, which leaves 1 unit between the 11-high boxes. A label
        // clear of its predecessor returns to the top row.
        if (have_prev && x1 < px2 + 5 && px1 - 5 < x2) bottom = pbottom - 12;
        // A label over the window's edge is moved as a whole, keeping its width: x1 of -4 becomes
        // 8 and x2 grows by 12. The right edge is handled last, so it decides for a label too wide
        // for both limits.
        if (x1 < 8) {
            x2 += 8 - x1;
            x1 = 8;
        }
        if (x2 > 1016) {
            x1 -= x2 - 1016;
            x2 = 1016;
        }
        OGL_grayrect(float(x1 - 2), float(bottom), float(x2 + 2), float(bottom + 11), 0.5f);
        OGL_framerect(40, 1.0f, float(x1 - 2), float(bottom), float(w + 4), 11.0f);
        OGL_string(40, float(x1), float(bottom + 2), m.mark_str, 9999.0f, 100);
        // Dragging over a label jumps to exactly that mark's time. The label's area overlaps the
        // top row's share of the bar's strip, and as this test comes later, the mark's time
        // replaces the one taken from the mouse position.
        if (mnw.now_dragging && ovl_mouse_in(float(x1 - 2), float(x2 + 2), float(bottom), float(bottom + 12)))
            mnw.totl_time = m.time;
        have_prev = true;
        px1 = x1;
        px2 = x2;
        pbottom = bottom;
    }
    ovl_replay_buttons(y_top);
}

// ===========================================================================
// Texts, checklist, spoken text and ATC menu
// ===========================================================================

void ovl_warnings(float y_top)
{
    // Parts 67 to 72 have their failure entries at 37 to 42, hence the shift by 30. A part the
    // aircraft lacks is not counted.
    bool part_failed = false;
    for (int part = 67; part <= 72; part++)
        if (veh[0].part_eq[part] && flt[0].fail_stat[part - 30] == 6) part_failed = true;
    bool carb_ice = false;
    for (int e = 0; e < veh[0].num_engines && e < FLT_ENGINES; e++)
        if (flt[0].ENGN_carb_ice[e] > 0.01f) carb_ice = true;
    // Each warning has a fixed row, dy below the window's top, so a text does not move when others
    // come or go. A new entry needs a dy of its own.
    const struct {
        int line;
        float dy;
        bool on;
    } rows[] = {
        {377, 30.0f, mnw.track_net != 0},
        {378, 40.0f, mnw.disk_out != 0},
        {379, 50.0f, part_failed},
        {384, 60.0f, carb_ice},
        {380, 70.0f, flt[0].over_g != 0},
        {381, 80.0f, flt[0].over_vne != 0},
        {382, 90.0f, flt[0].over_vfe != 0},
        {383, 100.0f, flt[0].over_vle != 0},
    };
    for (const auto& r : rows)
        if (r.on) gray_string(69, 898.0f, y_top - r.dy, stl.text[r.line]);
}

void ovl_status(float y_top)
{
    const struct {
        int line;
        float dy;
        bool on;
    } rows[] = {
        {565, 50.0f, stg.cat_waiting != 0},
        {566, 60.0f, stg.tow_waiting != 0},
        {567, 70.0f, stg.tow_inprog != 0},
        {568, 80.0f, stg.win_waiting != 0},
        {569, 90.0f, stg.win_inprog != 0},
        {570, 100.0f, stg.car_inprog != 0},
        {571, 110.0f, mnw.paused != 0},
    };
    for (const auto& r : rows)
        if (r.on) gray_string(69, 512.0f, y_top - r.dy, stl.text[r.line]);
}

void ovl_checklist()
{
    // The placing waits until here because it needs the current mnw.y_off. With chk_x at 200 the
    // width becomes 624, leaving equal margins on both sides.
    if (!chk_placed) {
        chk_y = mnw.y_off + 560.0f;
        chk_dx = 1024.0f - 2.0f * chk_x;
        chk_placed = true;
    }
    const float x = chk_x, y = chk_y, dx = chk_dx, dy = chk_dy;
    OGL_grayrect(x, y, x + dx, y + dy + 4.0f, 0.5f);
    OGL_string(40, x + 9.0f, y + dy - 9.0f, "< >", dx - 20.0f, 101);
    // The index is limited before use so that a checklist_now outside the buffer cannot read past
    // its ends.
    const int now = std::clamp(msc.checklist_now, 0, STL_CHECKLIST - 1);
    OGL_string(40, x + 10.0f, y + dy - 25.0f, stl.buff_checklist[now], dx - 20.0f, 101);
    OGL_framerect(40, 1.0f, x + 8.0f, y + dy - 12.0f, 9.0f, 10.0f);
    OGL_framerect(40, 1.0f, x + 19.0f, y + dy - 12.0f, 9.0f, 10.0f);
    if (!mnw.mouse_clicked) return;
    int step = 0;
    // The two button areas end at 18 and start at 19, so one click cannot hit both; a click
    // elsewhere leaves step at 0 and does nothing.
    if (ovl_mouse_in(x + 8.0f, x + 18.0f, y + dy - 12.0f, y + dy - 2.0f)) step = -1;
    if (ovl_mouse_in(x + 19.0f, x + 29.0f, y + dy - 12.0f, y + dy - 2.0f)) step = 1;
    if (step == 0) return;
    const int last = std::clamp(msc.checklist_max, 0, STL_CHECKLIST - 1);
    // At either end of the list the index stays put, and the same line is spoken again. The new
    // line shows on the next frame, as this frame's text is already drawn.
    msc.checklist_now = std::clamp(msc.checklist_now + step, 0, last);
    SPEECH_speakstring(stl.buff_checklist[msc.checklist_now], 0);
}

// ===========================================================================
// Night-vision static and the veil
// ===========================================================================

float ovl_rand01() { return float(std::rand()) / float(RAND_MAX); }

// A new random origin and a span of 2 to 4 texture units each frame make the pattern jump instead
// of standing still.
void ovl_night_static()
{
    const float s1 = ovl_rand01(), t1 = ovl_rand01();
    const float s2 = s1 + 2.0f + 2.0f * ovl_rand01(), t2 = t1 + 2.0f + 2.0f * ovl_rand01();
    OGL_2dquad(223, 44, 0.1f, mnw.x1_pix, mnw.y1_pix, s1, t1, mnw.x1_pix, mnw.y2_pix, s1, t2, mnw.x2_pix,
               mnw.y2_pix, s2, t2, mnw.x2_pix, mnw.y1_pix, s2, t1, 1, 5);
}

void ovl_veil()
{
    const float dt = mnw.prd_FM;
    const float g = flt[0].g_nrml;
    // Red-out starts at -2.5 g and is full at -3.5; black-out starts at 7 g and is full at 10, so
    // 8.5 g aims at 0.5.
    const float red = fltlim(-2.5f - g, 0.0f, 1.0f);
    const float black = fltlim((g - 7.0f) / 3.0f, 0.0f, 1.0f);
    // Each strength closes the fraction dt of its remaining gap per frame: at a dt of 0.05, 5
    // percent. The veil therefore lags behind the load and fades after it.
    g_redout = (1.0f - dt) * g_redout + red * dt;
    g_blackout = (1.0f - dt) * g_blackout + black * dt;
    if (veh[0].has_press_controls) {
        // Hypoxia starts at a cabin altitude of 12500 ft and is full at 15000, and it builds up
        // and fades ten times more slowly than the g effects.
        const float hyp = fltlim((stg.cabin_alt_act_ft - 12500.0f) * 0.0004f, 0.0f, 1.0f);
        const float k = 0.1f * dt;
        o2_blackout = (1.0f - k) * o2_blackout + hyp * k;
    }
    const float sunglare = ren.glare_rat * 0.75f;
    // Clearing after the filters discards what they just added, so nothing carries over while the
    // option is off or into a new flight cycle. Glare is unfiltered and remains.
    if (!stg.draw_g_load || mnw.first_miss_cycle) g_redout = g_blackout = o2_blackout = 0.0f;
    const float a = fltlim(g_redout + g_blackout + o2_blackout + sunglare, 0.0f, 1.0f);
    if (a <= 0.01f) return;
    // Dividing by the total turns each strength into its share of the colour, and the early return
    // above keeps a from being near zero. Black-out adds only opacity: red-out 0.2 with black-out
    // 0.2 gives a of 0.4 and a red of 0.5 before the lighting factor.
    float r = fltlim((g_redout + sunglare) / a, 0.0f, 1.0f) * r_manual_lighting;
    float gg = fltlim(sunglare / a, 0.0f, 1.0f) * g_manual_lighting;
    float b = fltlim(sunglare / a, 0.0f, 1.0f) * b_manual_lighting;
    // Under night vision the whole colour is folded into green.
    if (ren.night_vision_on) {
        gg = fltlim(r + gg + b, 0.0f, 1.0f);
        r = b = 0.0f;
    }
    OGL_setstate(1, 0, 3, 5, 9, 11);
    glColor4f(r, gg, b, ren.current_alpha * a);
    const float x1 = mnw.x1_pix + mnw.win_x, x2 = mnw.x2_pix + mnw.win_x;
    const float y1 = mnw.y1_pix + mnw.win_y, y2 = mnw.y2_pix + mnw.win_y;
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x1, y2);
    glVertex2f(x2, y2);
    glVertex2f(x2, y1);
    glEnd();
}

}  // namespace

// Draw order is layering here: the tint lies under everything and the veil over everything.
// screen_filled lets one large element claim the view, in the order replay bar, text display,
// checklist, ATC menu; once it is set, the later ones and the data rows are skipped.
void WORLD_scene_2d_overlay()
{
    const float y_top = ovl_y_top();
    bool screen_filled = false;
    float cx, cy;
    ovl_view_centre(&cx, &cy);

    if (ren.sunglasses_on)
        OGL_fillrect(15, 0.2f, -mnw.x_off, 0.0f, float(mnw.x_res_now), float(mnw.y_res_now));

    if (mnw.replay_mode == 0 && mnw.mouse_is_joy) {
        OGL_framerect(0, 0.5f, cx - 100.0f, cy - 100.0f, 200.0f, 200.0f);
        ovl_cross(cx, cy);
    }
    bool peer = false;
    for (int k = 14; k <= 17; k++)
        if (net.use_ip[k]) peer = true;
    // The cross shows the yoke's position only when none of these other control sources is in use.
    // A YK_roll of 0.5 puts it 50 units right of the centre, and a positive YK_ptch moves it down.
    if (!mnw.mouse_is_joy && !mnw.has_joy && !mnw.eq_pfc_yoke && !peer && !net.getting_rawjoy &&
        !net.getting_astab && !net.getting_flightcons && mnw.replay_mode == 0)
        ovl_cross(cx + 100.0f * mnw.YK_roll, cy - 100.0f * mnw.YK_ptch);

    // While a movie is being made the bar is left out and screen_filled stays false, so the other
    // elements can still appear.
    if (mnw.replay_mode != 0 && !mnw.movie_in_prog) {
        ovl_replay_bar(y_top);
        screen_filled = true;
    }
    if (stg.warn_text && !screen_filled) ovl_warnings(y_top);
    if (!screen_filled) ovl_status(y_top);
    // The typed message ignores screen_filled, so it can be entered during a replay too.
    if (mnw.typing_message) {
        // The bar says what it is: a line to the other pilots, not the ATC menu.
        const float y_bar = y_top - 120.0f;
        const std::string& label = stl.text[chat_label_text];
        OGL_grayrect(60.0f, y_bar + 10.0f, 64.0f + str_dx(label), y_bar + 21.0f, 0.5f);
        OGL_string(40, 62.0f, y_bar + 12.0f, label, 9999.0f, 100);
        BTN_enterstring(62.0f, y_bar, net.str_mess_snd, NET_MESS_DIM, 1, "");
    }
    if (!screen_filled && stl.has_text_disp && stl.show_text_disp) {
        OGL_grayrect(10.0f, mnw.y_off + 430.0f, 1014.0f, mnw.y_off + 750.0f, 0.5f);
        OGL_string(40, 15.0f, mnw.y_off + 735.0f, stl.buff_text_disp, 994.0f, 101);
        screen_filled = true;
    }
    if (!screen_filled && stl.has_checklist && stl.show_checklist) {
        ovl_checklist();
        screen_filled = true;
    }
    if (!screen_filled) {
        // The click is passed on before menu_up is read again below, so a change it makes to the
        // menu already counts in this frame.
        if (mnw.mouse_clicked && atc.menu_up && ovl_mouse_in(gray_x1, gray_x2, mnw.y_off + 444.0f, mnw.y_off + 747.0f))
            plot_atc_options(1);
        if (!atc.menu_up) {
            // Spoken text does not set screen_filled, so the data rows are still drawn on either
            // side of it.
            if (stg.text_out && mnw.real_time < stl.verbal_timeout) {
                OGL_grayrect(spoken_x1, mnw.y_off + spoken_y1, spoken_x2, mnw.y_off + spoken_y2, 0.5f);
                OGL_string(40, spoken_x1 + 10.0f, mnw.y_off + spoken_y2 - 15.0f, stl.verbal_string,
                           spoken_x2 - spoken_x1 - 20.0f, 100);
            }
        } else {
            OGL_grayrect(gray_x1, mnw.y_off + 444.0f, gray_x2, mnw.y_off + 747.0f, 0.5f);
            plot_atc_options(0);
            screen_filled = true;
        }
    }
    // The hook is asked last, so it is called only when the rows would otherwise be drawn; a zero
    // result suppresses them.
    if (!atc.menu_up && !screen_filled && AVPDoDrawingHook(17)) {
        int n = 0;
        for (int i = 0; i < MNW_DATA_ROWS && i < 200; i++)
            if (mnw.Breal[i]) {
                // n counts the rows shown, not the table index, so the chosen rows close up
                // without gaps.
                in_out_dat(7, i, n);
                in_out_dat(6, i, n);
                n++;
            }
        // One height is shared by the three calls through its address, so it must not be reset
        // inside the loop.
        float height = mnw.y_off + 735.0f;
        for (int p = 0; p < 3; p++)
            if (mnw.Psumm[p]) part_rep(p, &height);
    }
    AVPDoDrawingHook(18);
    if (ren.night_vision_on) ovl_night_static();
    ovl_veil();
}
