// The images an aircraft is drawn with: its two paints and their night
// variants, the store paints and, for the user's aircraft, the propeller disc
// and the legacy panel images. Each is looked for beside the aircraft (or
// the store) first; a default from the bitmap folder stands in where one is
// missing. A picture beside the aircraft that cannot be read counts as
// missing, and one message per aircraft load names it. The pictures are
// read on the workers, all of a load's first reads at once; each read's
// verdict is taken, in the order of the load, where it decides what comes
// next, and the uploads are made by the flush at the end of the load.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "aircraft_draw/aircraft_draw_local.h"
#include "platform/gl/gl_texqueue.h"
#include "platform/io/io.h"

namespace {

// The first picture of this load that could not be read, the reader's
// words about it, what stands in for it, and how many files could not be
// read (each counted once, however often it was asked for).
std::string pt_fault_file, pt_fault_why, pt_fault_instead;
std::vector<std::string> pt_fault_files;

const char* const pt_instead_paint = "The aircraft is drawn in its default paint instead.";
const char* const pt_instead_atlas = "The legacy panel takes the bundled picture in its place.";
const char* const pt_instead_none = "The legacy panel draws without that picture.";

void pt_fault(const std::string& file, const std::string& why, const char* instead)
{
    for (const std::string& f : pt_fault_files)
        if (f == file) return;
    if (pt_fault_files.empty()) {
        pt_fault_file = file;
        pt_fault_why = why;
        pt_fault_instead = instead;
    }
    pt_fault_files.push_back(file);
}

// The user's picture name into slot index: pt_ask starts its read, pt_take
// takes its verdict, 1 when an image was read; a damaged one is noted and
// reads as missing. A ticket below 0 is a picture never asked for.
long pt_ask(int index, int code, const std::string& name) { return OGL_texbmp_user_queue(index, code, name); }

int pt_take(long ticket, const char* instead = pt_instead_paint)
{
    if (ticket < 0) return 0;
    std::string file, why;
    const int got = OGL_texbmp_user_verdict(ticket, &file, &why);
    if (got >= 0) return got;
    pt_fault(file, why, instead);
    return 0;
}

int pt_load(int index, int code, const std::string& name, const char* instead = pt_instead_paint)
{
    return pt_take(pt_ask(index, code, name), instead);
}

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
    if (pt_fault_files.empty()) return;
    std::string more;
    if (pt_fault_files.size() > 1) more = " (and " + std::to_string(pt_fault_files.size() - 1) + " more)";
    MACIBM_alert(0, "A picture of this aircraft could not be read" + more + ":", pt_fault_file, pt_fault_why,
                 pt_fault_instead, ALERT_MESSAGE);
    pt_fault_files.clear();
}

// The file the picture reader takes for a name: its PNG twin where there is
// one, else the name itself (both as the reader finds them on disk).
std::string pt_file_read(const std::string& name)
{
    std::string file = OGL_texbmp_path(name);
    if (file.size() > 4) {
        const std::string png = file.substr(0, file.size() - 4) + ".png";
        if (IO_path_exists(png)) file = png;
    }
    return file;
}

uint32_t pt_le32(const unsigned char* b) { return b[0] | (b[1] << 8) | (b[2] << 16) | ((uint32_t)b[3] << 24); }
uint32_t pt_be32(const unsigned char* b) { return ((uint32_t)b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]; }

// What keeps a legacy panel picture from serving as one, in words for the
// user, or empty when it may be read (or is not there: its read says so).
// A folder or an empty file in its place, a bitmap stored top-down, and an
// atlas other than `dim` x `dim` pixels (dim 0: any size) are refused
// before any read; whatever else is wrong the reader finds.
std::string pt_atlas_fault(const std::string& file, int dim)
{
    std::string disk = file;
    IO_slash_path(&disk);
    disk = IO_resolve_path(disk);
    std::error_code ec;
    const auto st = std::filesystem::status(disk, ec);
    if (ec || !std::filesystem::exists(st)) return "";
    if (std::filesystem::is_directory(st)) return "It is a folder, not a picture.";
    const auto bytes = std::filesystem::file_size(disk, ec);
    if (!ec && bytes == 0) return "The file is empty.";
    unsigned char h[26] = {};
    std::FILE* f = std::fopen(disk.c_str(), "rb");
    if (!f) return "";
    const size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    long w = 0, ht = 0;
    static const unsigned char png_sig[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (n >= 26 && h[0] == 'B' && h[1] == 'M') {
        w = (int32_t)pt_le32(h + 18);
        ht = (int32_t)pt_le32(h + 22);
        if (ht < 0)
            return "It is stored from the top row down; a panel picture is stored from the bottom row up, as "
                   "bitmaps usually are.";
    } else if (n >= 24 && std::memcmp(h, png_sig, 8) == 0) {
        w = (long)pt_be32(h + 16);
        ht = (long)pt_be32(h + 20);
    } else {
        return "";
    }
    if (dim > 0 && (w != dim || ht != dim))
        return "It is " + std::to_string(w) + " x " + std::to_string(ht) + " pixels; this panel picture must be " +
               std::to_string(dim) + " x " + std::to_string(dim) + ".";
    return "";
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
    int dim;  // its width and height in pixels, 0 for any
};

const pt_panel pt_panels[7] = {
    {470, filt_key, "_test_nearest.bmp", "legacy custom panels:panel_test_nearest.bmp", 512},
    {471, filt_key, "_test_nearest_LIT.bmp", "legacy custom panels:panel_test_nearest_LIT.bmp", 512},
    {472, filt_key, "_test_linear.bmp", "legacy custom panels:panel_test_linear.bmp", 512},
    {473, filt_key, "_test_linear_LIT.bmp", "legacy custom panels:panel_test_linear_LIT.bmp", 512},
    {474, filt_bright, "_blend_linear.bmp", "legacy custom panels:panel_blend_linear.bmp", 512},
    {475, filt_key, "_compass_rose.bmp", "legacy custom panels:panel_compass_rose.bmp", 0},
    {476, filt_key, "_HSI_rose.bmp", "legacy custom panels:panel_HSI_rose.bmp", 0},
};

// The aircraft's own legacy panel pictures: each asked for unless it is
// refused before its read (noted, ticket -1); `present` where a file stands
// under the name, read or not, so that a damaged picture keeps its panel.
void pt_ask_legacy_panels(const std::string& base, long (&asked)[7], bool (&present)[7])
{
    for (int i = 0; i < 7; i++) {
        const std::string name = base + pt_panels[i].suffix;
        const std::string file = pt_file_read(name);
        present[i] = IO_path_exists(file) != 0;
        const std::string why = pt_atlas_fault(file, pt_panels[i].dim);
        asked[i] = -1;
        if (!why.empty())
            pt_fault(file, why, pt_instead_atlas);
        else
            asked[i] = pt_ask(pt_panels[i].slot, pt_panels[i].code, name);
    }
}

// A bundled legacy panel picture into its slot. One that cannot serve is
// named in the load's message and the slot is left alone; one missing
// everywhere is read as every bundled picture is, which says so.
void pt_load_bundled_panel(const pt_panel& pp)
{
    const std::string file = pt_file_read(pp.fallback);
    std::string why = pt_atlas_fault(file, pp.dim);
    if (why.empty()) {
        std::string read_file;
        const int got = OGL_texbmp_user_verdict(pt_ask(pp.slot, pp.code, pp.fallback), &read_file, &why);
        if (got > 0) return;
        if (got == 0) {
            pt_load_default(pp.slot, pp.code, pp.fallback);
            return;
        }
    }
    pt_fault(file, why, pt_instead_none);
}

void pt_legacy_panels(const std::string& base, const long (&asked)[7], const bool (&present)[7])
{
    int got[7];
    for (int i = 0; i < 7; i++) got[i] = pt_take(asked[i], pt_instead_atlas);
    // a panel without night images (or with one that cannot be read) is lit
    // with its day images, where they were read
    if (!got[1] && got[0]) got[1] = pt_load(471, filt_key, base + pt_panels[0].suffix, pt_instead_atlas);
    if (!got[3] && got[2]) got[3] = pt_load(473, filt_key, base + pt_panels[2].suffix, pt_instead_atlas);

    // a picture of its own that cannot be read still makes the panel a
    // legacy one: the bundled picture stands in for it
    int any = 0;
    for (int i = 0; i < 7; i++) any |= (got[i] || present[i]) ? 1 : 0;
    veh[0].old_cus_layers = any;
    // Plug-in text in fonts 5-17 draws from the two atlases whatever the
    // aircraft, so they are filled even for a panel of the current kind.
    const int need = any ? 7 : 4;
    for (int i = 0; i < need; i++)
        if (!got[i]) pt_load_bundled_panel(pt_panels[i]);
}

}  // namespace

void ad_geo_paints(int p)
{
    veh_struct& v = veh[p];
    const std::string base = pt_base(v.path, sizeof v.path);
    pt_fault_files.clear();

    const long paint1 = pt_ask(424 + 4 * p, filt_bright, base + "_paint.bmp");
    const long paint2 = pt_ask(426 + 4 * p, filt_bright, base + "_paint2.bmp");
    const long lit1 = pt_ask(425 + 4 * p, filt_bright, base + "_paint_LIT.bmp");
    const long lit2 = pt_ask(427 + 4 * p, filt_bright, base + "_paint2_LIT.bmp");
    long prop = -1, panels[7] = {};
    bool panel_present[7] = {};
    if (p == 0) {
        prop = pt_ask(218, filt_bright, base + "_prop.bmp");
        pt_ask_legacy_panels(base, panels, panel_present);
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
        pt_legacy_panels(base, panels, panel_present);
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
