// The images an aircraft is drawn with: its two paints and their night
// variants, the store paints and, for the user's aircraft, the propeller disc
// and the legacy panel images. Each is looked for beside the aircraft (or
// the store) first; a default from the bitmap folder stands in where one is
// missing. A picture beside the aircraft that cannot be read counts as
// missing, and one message per aircraft load names it. The pictures are
// read on the workers, all of a load's first reads at once; each read's
// verdict is taken, in the order of the load, where it decides what comes
// next, and the uploads are made by the flush at the end of the load.
#include <cstring>
#include <string>

#include "aircraft_draw/aircraft_draw_local.h"
#include "platform/gl/gl_texqueue.h"

namespace {

// The first picture of this load that could not be read, the reader's
// words about it, and how many could not.
std::string pt_fault_file, pt_fault_why;
int pt_fault_count = 0;

// The user's picture name into slot index: pt_ask starts its read, pt_take
// takes its verdict, 1 when an image was read; a damaged one is noted and
// reads as missing.
long pt_ask(int index, int code, const std::string& name) { return OGL_texbmp_user_queue(index, code, name); }

int pt_take(long ticket)
{
    std::string file, why;
    const int got = OGL_texbmp_user_verdict(ticket, &file, &why);
    if (got >= 0) return got;
    if (pt_fault_count++ == 0) {
        pt_fault_file = file;
        pt_fault_why = why;
    }
    return 0;
}

int pt_load(int index, int code, const std::string& name) { return pt_take(pt_ask(index, code, name)); }

// A bundled default: as every bundled picture, it must read.
void pt_load_default(int index, int code, const char* name)
{
    OGL_texbmp_queue(index, code, name);
}

// The asked picture into index, else the default into the same slot.
void pt_take_or(long ticket, int index, int code, const char* fallback)
{
    if (!pt_take(ticket)) pt_load_default(index, code, fallback);
}

void pt_report_faults()
{
    if (pt_fault_count == 0) return;
    std::string more;
    if (pt_fault_count > 1) more = " (and " + std::to_string(pt_fault_count - 1) + " more)";
    MACIBM_alert(0, "A picture of this aircraft could not be read" + more + ":", pt_fault_file, pt_fault_why,
                 "The aircraft is drawn in its default paint instead.", ALERT_MESSAGE);
    pt_fault_count = 0;
}

// The path less its last four characters (the extension) when it is longer.
std::string pt_base(const char* path, size_t dim)
{
    std::string s(path, strnlen(path, dim));
    if (s.size() > 4) s.resize(s.size() - 4);
    return s;
}

struct pt_panel {
    int slot, code;
    const char* suffix;
    const char* fallback;
};

const pt_panel pt_panels[7] = {
    {470, filt_key, "_test_nearest.bmp", "legacy custom panels:panel_test_nearest.bmp"},
    {471, filt_key, "_test_nearest_LIT.bmp", "legacy custom panels:panel_test_nearest_LIT.bmp"},
    {472, filt_key, "_test_linear.bmp", "legacy custom panels:panel_test_linear.bmp"},
    {473, filt_key, "_test_linear_LIT.bmp", "legacy custom panels:panel_test_linear_LIT.bmp"},
    {474, filt_bright, "_blend_linear.bmp", "legacy custom panels:panel_blend_linear.bmp"},
    {475, filt_key, "_compass_rose.bmp", "legacy custom panels:panel_compass_rose.bmp"},
    {476, filt_key, "_HSI_rose.bmp", "legacy custom panels:panel_HSI_rose.bmp"},
};

void pt_legacy_panels(const std::string& base, const long (&asked)[7])
{
    int got[7];
    for (int i = 0; i < 7; i++) got[i] = pt_take(asked[i]);
    // a panel without night images is lit with its day images
    if (!got[1]) got[1] = pt_load(471, filt_key, base + pt_panels[0].suffix);
    if (!got[3]) got[3] = pt_load(473, filt_key, base + pt_panels[2].suffix);

    int any = 0;
    for (int i = 0; i < 7; i++) any |= got[i] ? 1 : 0;
    veh[0].old_cus_layers = any;
    // Plug-in text in fonts 5-17 draws from the two atlases whatever the
    // aircraft, so they are filled even for a panel of the current kind.
    const int need = any ? 7 : 4;
    for (int i = 0; i < need; i++)
        if (!got[i]) pt_load_default(pt_panels[i].slot, pt_panels[i].code, pt_panels[i].fallback);
}

}  // namespace

void ad_geo_paints(int p)
{
    veh_struct& v = veh[p];
    const std::string base = pt_base(v.path, sizeof v.path);
    pt_fault_count = 0;

    const long paint1 = pt_ask(424 + 4 * p, filt_bright, base + "_paint.bmp");
    const long paint2 = pt_ask(426 + 4 * p, filt_bright, base + "_paint2.bmp");
    const long lit1 = pt_ask(425 + 4 * p, filt_bright, base + "_paint_LIT.bmp");
    const long lit2 = pt_ask(427 + 4 * p, filt_bright, base + "_paint2_LIT.bmp");
    long prop = -1, panels[7] = {};
    if (p == 0) {
        prop = pt_ask(218, filt_bright, base + "_prop.bmp");
        for (int i = 0; i < 7; i++)
            panels[i] = pt_ask(pt_panels[i].slot, pt_panels[i].code, base + pt_panels[i].suffix);
    }
    long stores[VEH_WPN_SLOTS];
    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        stores[w] = -1;
        if (v.wpn[w].type == 0) continue;
        std::string path;
        get_wpn_path(p, std::string(v.wpn_name[w], strnlen(v.wpn_name[w], sizeof v.wpn_name[w])), &path);
        if (path.size() > 4) path = path.substr(0, path.size() - 4) + ".bmp";
        stores[w] = pt_ask(7701 + 24 * p + w, filt_bright, path);
    }

    pt_take_or(paint1, 424 + 4 * p, filt_bright, "blank.bmp");
    pt_take_or(paint2, 426 + 4 * p, filt_bright, "blank.bmp");
    v.has_litemap_tex_1 = pt_take(lit1);
    v.has_litemap_tex_2 = pt_take(lit2);
    // with one night picture both units are on for every part: the parts
    // painted from the other picture add black, not what the slot held before
    if (!v.has_litemap_tex_1) ad_black_texture(425 + 4 * p);
    if (!v.has_litemap_tex_2) ad_black_texture(427 + 4 * p);

    if (p == 0) {
        // every aircraft's discs are drawn with the user aircraft's image
        pt_take_or(prop, 218, filt_bright, "world:overlays:prop_disc.bmp");
        pt_legacy_panels(base, panels);
    }

    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (stores[w] >= 0) pt_take_or(stores[w], 7701 + 24 * p + w, filt_bright, "blank.bmp");
    OGL_texbmp_flush();
    pt_report_faults();
}

void ad_black_texture(int index)
{
    GLint was = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &was);
    static const unsigned char black[4] = {0, 0, 0, 255};
    glBindTexture(GL_TEXTURE_2D, GLuint(index));
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, GLuint(was));
}
