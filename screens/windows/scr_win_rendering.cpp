// Window 11: the display and rendering settings. The display mode applies
// at the next start, the texture level at the next texture load, the rest
// where it is read from the next frame on. Only two controls act at once: a
// language button reloads the language and restarts the flight, and the
// aircraft-count field tells the plug-ins. At the bottom, a summary of the
// OpenGL driver and an estimate of the video memory in use.
#include <iterator>
#include <string_view>

#include "aircraft/aircraft.h"
#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

// ===========================================================================
// Panels 5 and 4: display mode, aircraft, scenery, switches, language
// ===========================================================================

void ren_display_mode()
{
    BTN_int_range(110.0f, 645.0f, &mnw.x_res_req, 4, 1024.0f, 9999.0f, stl.text[121]);
    BTN_int_range(180.0f, 645.0f, &mnw.y_res_req, 4, 768.0f, 9999.0f, stl.text[122]);
    BTN_textlist(170.0f, 692.0f, &mnw.tex_res, stl.text[118], stl.text[119]);
    BTN_bool(680.0f, 710.0f, &mnw.set_res_req, stl.text[120], 0);

    int col_res_req = mnw.col_res_req == 32 ? 1 : 0;
    BTN_textlist(320.0f, 645.0f, &col_res_req, stl.text[123], stl.text[214]);
    if (col_res_req == 0) mnw.col_res_req = 16;
    if (col_res_req == 1) mnw.col_res_req = 32;
}

const char* const ren_languages[] = {"|English", "|French", "|German", "|Italian",
                                     "|Spanish", "|Korean", "|Portuguese"};

struct ren_switch {
    float x, y;
    int text;
    int* flag;
};

// Column by column, top to bottom, as the switches are handled.
const ren_switch ren_switches[] = {
    {270.0f, 576.0f, 133, &stg.drawvectors},
    {270.0f, 546.0f, 134, &stg.drawcars},
    {270.0f, 516.0f, 627, &stg.draw_apt_acf},
    {470.0f, 576.0f, 131, &stg.drawboats},
    {470.0f, 546.0f, 132, &stg.drawobjects},
    {470.0f, 516.0f, 130, &stg.drawfires},
    {600.0f, 576.0f, 127, &stg.drawtexlites},
    {600.0f, 546.0f, 540, &ren.draw_shadows},
    {600.0f, 516.0f, 128, &stg.draw_g_load},
    {600.0f, 486.0f, 129, &stg.drawtlines},
};

void ren_world()
{
    for (int i = 0; i < 7; i++) {
        // The language chosen already still reloads: it is how the user gets
        // a fresh flight in the same language.
        if (BTN_is_int(740.0f, 597.0f - 20.0f * (float)i, &mnw.lang, i, ren_languages[i]))
            MACIBM_setupforlang(1);
    }

    if (BTN_int_range(50.0f, 556.0f, &stg.numacf, 2, 1.0f, 10.0f, stl.text[124]))
        AVPEventHook(7, mnw.real_time, 0.0f, 0, 0);
    BTN_int_range(50.0f, 506.0f, &ren.aglevel, 2, 0.0f, 5.0f, stl.text[135]);
    BTN_int_range(150.0f, 506.0f, &ren.agdist, 2, 0.0f, 20.0f, stl.text[136]);

    const int last = (int)std::size(ren_switches) - 1;
    for (int i = 0; i < last; i++) {
        const ren_switch& s = ren_switches[i];
        BTN_bool(s.x, s.y, s.flag, stl.text[s.text], 0);
    }
    // Cars drive on the road vectors: they can be on only with them.
    if (stg.drawvectors == 0) stg.drawcars = 0;
    const ren_switch& s = ren_switches[last];
    BTN_bool(s.x, s.y, s.flag, stl.text[s.text], 0);
}

// ===========================================================================
// Panels 3 and 2: clouds and view
// ===========================================================================

struct ren_field {
    float x, y;
    int text;
    float* value;
    int dig, dec;
    float lo, hi;
};

const ren_field ren_view_fields[] = {
    {370.0f, 280.0f, 139, &ren.off_lat_deg, 4, 1, -180.0f, 180.0f},
    {370.0f, 230.0f, 141, &ren.off_vrt_deg, 4, 1, -180.0f, 180.0f},
    {370.0f, 180.0f, 583, &ren.off_phi_deg, 4, 1, -180.0f, 180.0f},
    {430.0f, 280.0f, 140, &ren.off_lat_rat, 3, 2, -9.9f, 9.9f},
    {430.0f, 230.0f, 142, &ren.off_vrt_rat, 3, 2, -9.9f, 9.9f},
};

void ren_view()
{
    BTN_flt_range(135.0f, 416.0f, &ren.sel_cld_num_rat, 3, 2, 0.01f, 9.99f, stl.text[541]);
    BTN_flt_range(135.0f, 366.0f, &ren.sel_cld_rad_rat, 3, 2, 0.01f, 9.99f, stl.text[542]);

    BTN_flt_range(110.0f, 280.0f, &ren.FOV, 4, 1, 15.0f, 160.0f, stl.text[137]);
    // The field shows the lowest acceptable frame rate; the flight keeps the
    // longest acceptable frame period.
    float fr_min = 1.0f / mnw.prd_max;
    BTN_flt_range(120.0f, 230.0f, &fr_min, 3, 1, 12.5f, 99.9f, stl.text[138]);
    mnw.prd_max = 1.0f / fr_min;
    for (const ren_field& f : ren_view_fields)
        BTN_flt_range(f.x, f.y, f.value, f.dig, f.dec, f.lo, f.hi, stl.text[f.text]);

    BTN_bool(700.0f, 280.0f, &ren.vert1, stl.text[537], 0);
    BTN_bool(700.0f, 230.0f, &ren.vert2, stl.text[538], 0);
}

// ===========================================================================
// Panel 1: driver and video memory
// ===========================================================================

// The driver's own text, read in place each frame (no copy: the window
// allocates nothing while it is open).
std::string_view ren_gl_string(GLenum name)
{
    const GLubyte* s = glGetString(name);
    return s ? std::string_view((const char*)s) : std::string_view();
}

void ren_summary()
{
    const float wrap = mnw.win_dx - 100.0f;
    OGL_string(40, 30.0f, 125.0f, stl.text[143], wrap, OGL_FONT_PROP);
    OGL_string(40, 150.0f, 125.0f, ren_gl_string(GL_VENDOR), wrap, OGL_FONT_PROP);
    OGL_string(40, 30.0f, 115.0f, stl.text[144], wrap, OGL_FONT_PROP);
    OGL_string(40, 150.0f, 115.0f, ren_gl_string(GL_RENDERER), wrap, OGL_FONT_PROP);
    OGL_string(40, 350.0f, 115.0f, ren_gl_string(GL_VERSION), wrap, OGL_FONT_PROP);
    OGL_string(40, 30.0f, 95.0f, stl.text[126], wrap, OGL_FONT_PROP);

    // The frame buffer, then every texture slot that holds video memory.
    // (in 64 bits: a large mode at 32 bits would overflow an int)
    float ram_used = (float)((long long)mnw.x_res_now * mnw.y_res_now * mnw.col_res_now / 8);
    int cus_obj_tex = 0, cus_ter_tex = 0, cus_bor_tex = 0;
    for (int i = 0; i < REN_TEXES; i++) {
        if (ren.tex_vram[i] <= 0) continue;
        ram_used += (float)ren.tex_vram[i];
        if (i >= 500 && i <= 999) cus_obj_tex++;
        if (i >= 1000 && i <= 6999) cus_ter_tex++;
        if (i >= 7000 && i <= 7700) cus_bor_tex++;
    }

    // Each range's divisor is its last slot minus its first, so a full range
    // shows 100.
    const float v1[1] = {ram_used / 1000000.0f};
    const float v2[2] = {(float)cus_obj_tex, (float)(cus_obj_tex * 100 / 499)};
    const float v3[2] = {(float)cus_ter_tex, (float)(cus_ter_tex * 100 / 5999)};
    const float v4[2] = {(float)cus_bor_tex, (float)(cus_bor_tex * 100 / 700)};
    char line[500];
    str_format_floats(line, sizeof line, stl.text[145], v1, 1);
    OGL_string(40, 30.0f, 55.0f, line, 9999.0f, OGL_FONT_PROP);
    str_format_floats(line, sizeof line, stl.text[146], v2, 2);
    OGL_string(40, 30.0f, 45.0f, line, 9999.0f, OGL_FONT_PROP);
    str_format_floats(line, sizeof line, stl.text[147], v3, 2);
    OGL_string(40, 30.0f, 35.0f, line, 9999.0f, OGL_FONT_PROP);
    str_format_floats(line, sizeof line, stl.text[148], v4, 2);
    OGL_string(40, 30.0f, 25.0f, line, 9999.0f, OGL_FONT_PROP);
}

}  // namespace

void manage_ren()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    const float dx = mnw.win_dx - 20.0f;
    BTN_subwin(0.0f, BTN_FRAME_PANEL, 10.0f, 10.0f, dx, 136.0f, "", &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 156.0f, dx, 170.0f, stl.text[402], &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 336.0f, dx, 126.0f, stl.text[539], &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 472.0f, dx, 140.0f, stl.text[401], &wx1, &wy1);
    BTN_subwin(0.0f, BTN_FRAME_SUB, 10.0f, 622.0f, dx, -1.0f, stl.text[400], &wx1, &wy1);

    ren_display_mode();
    ren_world();
    ren_view();
    ren_summary();
}
