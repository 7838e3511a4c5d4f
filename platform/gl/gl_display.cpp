// Display mode, the program window with its OpenGL context, and what the
// driver can do.
#include "platform/gl/gl.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/shell/shell.h"
#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/host/host.h"
#include "records/rec_render.h"

void* active_inst = nullptr;
int active_windstyle = 0;
void* active_dc = nullptr;
int have_created_ibm_win = 0;

int tex_clamp_avail = 0;
int cpu_raster_only = 0;
int add_env_avail = 0;
int env_cross_avail = 0;
int dis_fog_avail = 0;
int tex_comp_avail = 0;

float ogl_base_amb[4] = {0.0f, 0.0f, 0.0f, 0.0f};

PFNGLMULTITEXCOORD2FARBPROC HL_glMultiTexCoord2fARB = nullptr;
PFNGLMULTITEXCOORD2FVARBPROC HL_glMultiTexCoord2fvARB = nullptr;
PFNGLACTIVETEXTUREARBPROC HL_glActiveTextureARB = nullptr;

// ---------------------------------------------------------------------------
// Interface scale
// ---------------------------------------------------------------------------
int display_companion = 0;

void MACIBM_interface_scale()
{
    float sx = (float)mnw.x_res_now / 1024.0f;
    float sy = (float)mnw.y_res_now / 768.0f;
    // The design area fills the window's narrower way, down as well as up: a
    // window smaller than 1024 x 768 shows every menu and control, smaller.
    // The companion programs never grow past 1.
    float s = sx < sy ? sx : sy;
    if (!(s > 0.0f)) s = 1.0f;
    if (display_companion && s > 1.0f) s = 1.0f;
    mnw.xy_scale = s;
    mnw.x_off = ((float)mnw.x_res_now / mnw.xy_scale - 1024.0f) * 0.5f;
    mnw.y_off = (float)mnw.y_res_now / mnw.xy_scale - 768.0f;
    mnw.x1_pix = -mnw.x_off;
    mnw.y1_pix = 0.0f;
    mnw.x2_pix = mnw.x_off + 1024.0f;
    mnw.y2_pix = mnw.y_off + 768.0f;
}

// ---------------------------------------------------------------------------
// Display mode
// ---------------------------------------------------------------------------
// The saved size stays the user's choice (it is what the next start asks
// for); the window of this start is held to what the screen can show. A size
// the display can switch to fits; otherwise the window takes the largest size
// within both the request and the screen.
namespace {

// What MACIBM_fit_screen did, told to the user once the texts are in: the
// screen, the window and the chosen size; all 0 while nothing is to tell.
float fit_told[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void MACIBM_fit_screen()
{
    HOST_mode cur;
    if (!HOST_current_mode(&cur) || cur.w <= 0 || cur.h <= 0) return;
    if (mnw.x_res_now <= cur.w && mnw.y_res_now <= cur.h) return;
    if (mnw.set_res_now) {
        HOST_mode m;
        for (int i = 0; HOST_enum_mode(i, &m); i++)
            if (m.w == mnw.x_res_now && m.h == mnw.y_res_now && m.bits == mnw.col_res_now) return;
    }
    const int w = mnw.x_res_now < cur.w ? mnw.x_res_now : cur.w;
    const int h = mnw.y_res_now < cur.h ? mnw.y_res_now : cur.h;
    xer << "The screen is " << cur.w << " x " << cur.h << ": the window opens at " << w << " x " << h
        << "; the chosen " << mnw.x_res_now << " x " << mnw.y_res_now
        << " stays saved for a larger screen.\n";
    xer.flush();
    const float told[6] = {(float)cur.w, (float)cur.h, (float)w, (float)h, (float)mnw.x_res_now, (float)mnw.y_res_now};
    std::copy(told, told + 6, fit_told);
    mnw.x_res_now = w;
    mnw.y_res_now = h;
}

void MACIBM_fit_screen_notice()
{
    if (fit_told[2] <= 0.0f) return;
    char opens[ALERT_LINE_LIMIT], saved[ALERT_LINE_LIMIT];
    str_format_floats(opens, sizeof opens,
                      MACIBM_text_or(641, "The screen is %.0f x %.0f: the window opens at %.0f x %.0f."), fit_told, 4);
    str_format_floats(saved, sizeof saved,
                      MACIBM_text_or(642, "The chosen %.0f x %.0f stays saved for a larger screen."), fit_told + 4, 2);
    const bool smaller = fit_told[2] < 1024.0f || fit_told[3] < 768.0f;
    std::fill(fit_told, fit_told + 6, 0.0f);
    MACIBM_alert(-1, opens, saved,
                 smaller ? MACIBM_text_or(643, "Menus and controls are drawn smaller to fit the window.") : std::string(),
                 "", ALERT_MESSAGE);
}

int MACIBM_setres(int init_call)
{
    if (mnw.set_res_now == 0) return 1;
    if (init_call == 0) {
        HOST_restore_mode();
        return 1;
    }
    HOST_mode m;
    if (HOST_current_mode(&m) && m.w == mnw.x_res_now && m.h == mnw.y_res_now &&
        m.bits == mnw.col_res_now)
        return 1;
    for (int i = 0; HOST_enum_mode(i, &m); i++) {
        if (m.w == mnw.x_res_now && m.h == mnw.y_res_now && m.bits == mnw.col_res_now) {
            if (!HOST_change_mode(&m)) return 0;
            break;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Window and context
// ---------------------------------------------------------------------------
int MACIBM_getcontext()
{
    // The pixel format goes with the window here: colour bits of the mode,
    // 32 depth bits (or the closest the driver has), double buffered.
    HOST_pixel_format(mnw.col_res_now & 0xff, 32, 1);
    mnw.window = HOST_create_window("Skyhold", 0, 0, mnw.x_res_now, mnw.y_res_now);
    if (!mnw.window) return 0;

    // The window procedure sets the flag when it takes the window's "create"
    // message. Until a procedure is installed the message itself is the sign.
    while (!have_created_ibm_win) {
        HOST_msg m;
        while (HOST_peek_message(&m)) {
            int taken = HOST_dispatch_message(&m);
            if (!taken && m.msg == HOST_WM_CREATE) have_created_ibm_win = 1;
        }
    }

    HOST_show_window();
    active_dc = mnw.window;
    if (!HOST_create_gl_context()) return 0;
    return 1;
}

// ---------------------------------------------------------------------------
// Capability probe
// ---------------------------------------------------------------------------
namespace {

int has_name(const char* ext, const char* name)
{
    return ext && name && strstr(ext, name) != nullptr;
}

// Major and minor number at the start of a version text ("4.5 (Compat...").
// 0 when the text does not start that way.
int version_at_least(const char* v, int want_major, int want_minor)
{
    if (!v) return 0;
    const char* p = v;
    if (*p < '0' || *p > '9') return 0;
    long major = 0;
    while (*p >= '0' && *p <= '9' && major < 100000) major = major * 10 + (*p++ - '0');
    if (*p != '.') return 0;
    p++;
    if (*p < '0' || *p > '9') return 0;
    long minor = 0;
    while (*p >= '0' && *p <= '9' && minor < 100000) minor = minor * 10 + (*p++ - '0');
    return major > want_major || (major == want_major && minor >= want_minor);
}

// The driver's text, or an empty one.
const char* gl_text(GLenum which)
{
    const GLubyte* s = glGetString(which);
    return s ? (const char*)s : "";
}

}  // namespace

void OGL_probe_texts(const char* version, const char* extensions, ogl_probe_struct* found)
{
    // Edge clamping came with 1.2: every later version has it, 2.0 and up too.
    found->found_opengl_12 = version_at_least(version, 1, 2);
    found->found_clamp_SGI = has_name(extensions, "GL_SGI_texture_edge_clamp") ||
                             has_name(extensions, "GL_SGIS_texture_edge_clamp");
    found->found_clamp_ARB = has_name(extensions, "GL_ARB_texture_edge_clamp") ||
                             has_name(extensions, "GL_EXT_texture_edge_clamp");
    found->found_mul_tex = has_name(extensions, "GL_ARB_multitexture");
    found->found_env_add = has_name(extensions, "GL_ARB_texture_env_add") ||
                           has_name(extensions, "GL_EXT_texture_env_add");
    found->found_dis_fog = has_name(extensions, "GL_NV_fog_distance");
    found->found_comp_ARB = has_name(extensions, "GL_ARB_texture_compression");
    found->found_comp_S3 = has_name(extensions, "GL_EXT_texture_compression_s3tc");
    found->found_env_cross = version_at_least(version, 1, 4) ||
                             (has_name(extensions, "GL_ARB_texture_env_combine") &&
                              has_name(extensions, "GL_ARB_texture_env_crossbar"));
}

void OGL_set_caps(const ogl_probe_struct* f)
{
    tex_clamp_avail = (f->found_opengl_12 || f->found_clamp_SGI || f->found_clamp_ARB) ? 1 : 0;
    add_env_avail = (f->found_mul_tex && f->found_env_add) ? 1 : 0;
    dis_fog_avail = f->found_dis_fog ? 1 : 0;
    tex_comp_avail = (f->found_comp_ARB || f->found_comp_S3) ? 1 : 0;
    env_cross_avail = f->found_env_cross ? 1 : 0;
}

int OGL_is_software_renderer(const char* renderer)
{
    return renderer && strcmp(renderer, "GENERIC") == 0;
}

int OGL_is_cpu_rasterizer(const char* renderer)
{
    if (!renderer) return 0;
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (strstr(renderer, name)) return 1;
    return OGL_is_software_renderer(renderer);
}

void OGL_default_state()
{
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ogl_base_amb);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glAlphaFunc(GL_GREATER, 0.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glHint(GL_FOG_HINT, GL_NICEST);
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DITHER);
    glDisable(GL_LOGIC_OP);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_TEXTURE_1D);
    glDisable(GL_NORMALIZE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
}

void MACIBM_probe_ogl()
{
    char vendor[500] = "";
    char renderer[500] = "";
    char version[500] = "";
    C_to_C(gl_text(GL_VENDOR), vendor);
    C_to_C(gl_text(GL_RENDERER), renderer);
    C_to_C(gl_text(GL_VERSION), version);
    // The extension text may be long: it is held whole.
    std::string extensions = gl_text(GL_EXTENSIONS);

    ogl_probe_struct f;
    OGL_probe_texts(version, extensions.c_str(), &f);

    OGL_set_caps(&f);
    cpu_raster_only = OGL_is_cpu_rasterizer(renderer);

    // A query the driver does not know leaves the value as it was.
    ren.num_tex_units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &ren.num_tex_units);
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &ren.max_iso);
    GLint max_tex_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_tex_size);
    while (glGetError() != GL_NO_ERROR) {
    }

    char iso[64];
    snprintf(iso, sizeof iso, "%f", (double)ren.max_iso);
    xer << "OpenGL Situation:\n";
    xer << "OpenGL Vendor    :" << vendor << "\n";
    xer << "OpenGL Render    :" << renderer << "\n";
    xer << "OpenGL Version   :" << version << "\n";
    xer << "OpenGL Extensions:" << extensions << "\n";
    xer << "found_opengl_12  :" << f.found_opengl_12 << "\n";
    xer << "found_clamp_SGI  :" << f.found_clamp_SGI << "\n";
    xer << "found_clamp_ARB  :" << f.found_clamp_ARB << "\n";
    xer << "found_mul_tex    :" << f.found_mul_tex << "\n";
    xer << "found_env_add    :" << f.found_env_add << "\n";
    xer << "found_dis_fog    :" << f.found_dis_fog << "\n";
    xer << "num_tex_units    :" << ren.num_tex_units << "\n";
    xer << "max_iso_filtering:" << iso << "\n";
    xer << "max texture size :" << max_tex_size << "\n";
    xer.flush();

    if (OGL_is_software_renderer(renderer))
        MACIBM_alert(0,
                     "I can not find a 3-D accelerator card that can handle OpenGL that has "
                     "correctly installed drivers.",
                     "I will still let you run the simulator, but the frame rate will NOT allow "
                     "for a good simulation.",
                     "For you to fly realistically, you must use Aviora version Ostrel, or get a "
                     "3-D accelerator card that can handle OpenGL.",
                     "See the Skyhold web site for the list of compatible 3-D video cards; we "
                     "recommend a current card with full OpenGL support.",
                     ALERT_MESSAGE);

    OGL_default_state();

    HL_glMultiTexCoord2fARB = (PFNGLMULTITEXCOORD2FARBPROC)HOST_gl_proc("glMultiTexCoord2fARB");
    HL_glMultiTexCoord2fvARB =
        (PFNGLMULTITEXCOORD2FVARBPROC)HOST_gl_proc("glMultiTexCoord2fvARB");
    HL_glActiveTextureARB = (PFNGLACTIVETEXTUREARBPROC)HOST_gl_proc("glActiveTextureARB");
}

// ---------------------------------------------------------------------------
// Cockpit view index
// ---------------------------------------------------------------------------
int MACIBM_cockpit_view_index()
{
    switch (ren.view_type_act) {
    case 1500:
    case 1520:
        return (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
    case 1506:
    case 1513:
        return 1;
    case 1508:
        return 2;
    case 1510:
        return 3;
    case 1511:
        return 4;
    case 1509:
        return 5;
    case 1507:
        return 6;
    case 1505:
    case 1512:
        return 7;
    default:
        return 0;
    }
}
