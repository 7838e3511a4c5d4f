// The renderer's staged start-up and reloads: 0 defaults, chatter and the
// preference file; 1 the stars; 2 the world textures (every frame in flight,
// working only after a texture-resolution or planet change); 3 the colour
// tables; 4 the loaded region's grid data and land textures. Stage 2 leaves
// its pictures being read on the workers: the caller uploads them with
// OGL_texbmp_flush before the world is drawn.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "aircraft/aircraft.h"
#include "net/net.h"
#include "platform/gl/gl_texqueue.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render_local.h"
#include "render/render.h"
#include "world/world.h"
#include "cockpit_io/cockpit_io.h"

namespace {

void load_defaults()
{
    mnw.search_type = 1;
    mnw.prd_max = 0.08f;
    mnw.rt_rat_FM = mnw.rt_rat_UI = 1.0f;
    atm.vis_frmult = 1.0f;
    for (int k = 0; k < 3; k++) {
        mnw.joy_null_rat[k] = 0.0f;
        mnw.joy_power_rat[k] = 1.0f;
    }
    // calibration extremes the first reading replaces
    for (int k = 0; k < 24; k++) {
        mnw.lo_raw_dat[k] = 9.9e9f;
        mnw.hi_raw_dat[k] = -9.9e9f;
    }
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    stl.movie_entered_name = "untitled";
    stl.movie_entered_path = "untitled";
    ren.FOV = 45.0f;
    ren.plan_zoom = 7.0f;
    ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
    ren.draw_shadows = 1;
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.circ_dist = 4.0f;
    ren.circ_psi_rad = ren.circ_the_rad = 45.0f * con.degtorad;
    ren.aglevel = ren_editor ? 5 : 2;
    ren.agdist = ren_editor ? 100 : 6;
    net.data_rate = 20.0f;
    for (int k = 0; k < NET_SLOTS; k++) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "%s", "255.255.255.0");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%s", "49000");
        net.con_time[k] = -9999.0f;  // never heard
    }
}

// Fills the chatter slots 71 ... 120 with WAV files of the chatter folder,
// picked at random with repetition.
void load_chatter()
{
    wrk_path = wav_path + "radio chatter:";
    set_dir_chars(&wrk_path);
    const int n = opensave_getitems(15);
    if (n == 0) MACIBM_alert(0, "Could not find ATC chatter files!", "I am searching ", wrk_path, "", ALERT_FATAL);
    for (int slot = 71; slot <= 120; slot++) {
        int k = 0;
        for (int draw = 1;; draw++) {
            k = int((long(hl_rand()) * n) / 32768);
            if (g_file_type[k] != 1) break;
            if (draw >= 102) {
                MACIBM_alert(0, "Could not find WAV files for radio chatter in the following path:", wav_path,
                             "Be sure there are WAV files here for ATC chatter!",
                             "They can be called anything you like, and may be any number of them.",
                             ALERT_FATAL);
                return;
            }
        }
        SOUND_fill_buffer(slot, "radio chatter:", g_file[k]);
    }
}

void load_sky_slot()
{
    ren.tex_vram[481] = 3072;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(481, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 64, 16, 0, GL_RGB, GL_UNSIGNED_BYTE, ren.sky_256);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void load_world_queue(int slot, int filter, const std::string& path);

void load_runway_markings()
{
    std::string names[] = {"rway_blas.bmp", "rway_dis1.bmp", "rway_dis2.bmp", "rway_dis3.bmp", "rway_thr0.bmp",
                           "rway_thr1.bmp", "rway_thr2.bmp", "numbers:rway_L.bmp", "numbers:rway_C.bmp",
                           "numbers:rway_R.bmp", "numbers:rway_space.bmp"};
    int slot = 50;
    auto pair = [&slot](const std::string& name, int at) {
        load_world_queue(at, filt_rgb, "runways:asphalt:" + name);
        load_world_queue(at + 1, filt_rgb, "runways:concrete:" + name);
        slot = at + 2;
    };
    for (const std::string& n : names) pair(n, slot);
    for (int n = 1; n <= 36; n++) pair("numbers:rway_" + std::to_string(n) + ".bmp", 70 + 2 * n);
    for (const char* n : {"numbers:rway_semi.bmp", "rway_fdmk.bmp", "rway_tdz1.bmp", "rway_tdz2.bmp",
                          "rway_tdz3.bmp", "rway_turn.bmp", "rway_pave.bmp"})
        pair(n, slot);
    pair("rway_line.bmp", 162);
    pair("rway_Lat_L_Blast.bmp", 158);
    pair("rway_Lat_R_Blast.bmp", 160);
}

// Every picture the world loads may be damaged by a user's edit: each is read
// as a trial, and one that cannot be read is shown once, naming it, and a
// plain picture stands in that keeps its use: grey where it is opaque, a
// soft round light where it is a brightness (lights, glows, flames, cloud
// puffs), nothing where it is colour-keyed (markings, trees, roads). The
// ship decks, the cars, the flames and the point lights have colours of
// their own, so the objects are drawn plain, and the flight goes on.
struct load_decor_pic {
    int slot;
    unsigned char rgba[4];
};
constexpr load_decor_pic load_decor[] = {
    {192, {110, 110, 110, 255}},  // the ship decks
    {194, {150, 150, 150, 255}},  // the cars
    {207, {255, 150, 40, 255}},   // fire
};

// The pictures read as trials whose verdicts are still to be taken. A
// picture of a family (one member picked at random) knows its member and
// how many members are still untried.
constexpr int load_world_max = 512;
struct load_world_read {
    long ticket;
    int slot;
    int filter;
    std::string path;
    int member = 0, untried = 0;
};
load_world_read load_world_reads[load_world_max];
int load_world_count = 0;

// The cloud puffs are a family: a member that cannot be read is named and
// the next one tried in its place, so that every damaged member is named and
// the stand-in comes only when none of them reads.
struct load_family {
    int slot;
    const char* stem;  // the path before the member's number and ".bmp"
    int count;
};
constexpr load_family load_families[] = {{206, "world:clouds:cld_puff_", 2}};

std::string load_family_path(const load_family& f, int member)
{
    return f.stem + std::to_string(member) + ".bmp";
}

// The lights picture is an atlas: the light, the sun, the strobe, the ground
// glow and the glare each take a cell of their own (s1, t1, s2, t2); the
// fire picture holds its twelve flames one above the other. A stand-in of
// such a picture has a soft round light in each cell: one light over the
// whole picture gave the cells its slices, hard-edged squares and walls.
struct load_cell {
    float s1, t1, s2, t2;
};
constexpr load_cell load_lights_cells[] = {
    {0.0f, 0.0f, 0.25f, 0.5f},
    {0.0f, 0.5f, 0.25f, 1.0f},
    {0.25f, 0.5f, 0.5f, 1.0f},
    {0.25f, 0.0f, 0.5f, 0.5f},
    {0.5f, 0.0f, 1.0f, 1.0f},
};
constexpr int load_fire_frames = 12;
constexpr load_cell load_whole_cell[] = {{0.0f, 0.0f, 1.0f, 1.0f}};

// A plain stand-in for the picture of `slot` read with `filter`: 16 x 16;
// the lights atlas 64 x 64 and the flames 16 x 256, so that each cell's
// light keeps a soft rim.
void load_standin(int slot, int filter, const std::string& path)
{
    load_cell flames[load_fire_frames];
    for (int k = 0; k < load_fire_frames; k++)
        flames[k] = {0.0f, float(k) / load_fire_frames, 1.0f, float(k + 1) / load_fire_frames};
    const load_cell* cells = load_whole_cell;
    int n_cells = 1, wide = 16, high = 16;
    if (slot == 225) cells = load_lights_cells, n_cells = int(std::size(load_lights_cells)), wide = high = 64;
    if (slot == 207) cells = flames, n_cells = load_fire_frames, high = 256;
    unsigned char rgba[4] = {128, 128, 128, 255};
    for (const load_decor_pic& d : load_decor)
        if (d.slot == slot)
            for (int c = 0; c < 4; c++) rgba[c] = d.rgba[c];
    // The balloons are drawn in the sun's light, which gives their sides
    // about a quarter of full brightness at noon: their stand-in is white,
    // shaded grey as the bundled balloons' white panels are (grey drew
    // charcoal).
    if (slot >= 199 && slot <= 202) rgba[0] = rgba[1] = rgba[2] = 255;
    const bool keyed = filter == filt_key || filter == filt_key_mip;
    const bool bright = filter == filt_bright || filter == filt_bright_mip;
    if (bright && rgba[0] == 128) rgba[0] = rgba[1] = rgba[2] = 255;
    int rgb_type = GL_RGB, bytes = 3;
    if (filter == filt_alpha_mip) {
        rgb_type = GL_ALPHA;
        bytes = 1;
    } else if (keyed || bright) {
        rgb_type = GL_RGBA;
        bytes = 4;
    }
    static unsigned char plain[64 * 64 * 4];
    for (int y = 0; y < high; y++)
        for (int x = 0; x < wide; x++) {
            unsigned char* p = plain + (y * wide + x) * bytes;
            // a brightness falls off from the middle of its cell to nothing
            // at the rim
            const float s = (float(x) + 0.5f) / float(wide), t = (float(y) + 0.5f) / float(high);
            float soft = 0.0f;
            for (int k = 0; k < n_cells; k++) {
                const load_cell& c = cells[k];
                if (s < c.s1 || s >= c.s2 || t < c.t1 || t >= c.t2) continue;
                const float dx = (s - 0.5f * (c.s1 + c.s2)) / (c.s2 - c.s1);
                const float dy = (t - 0.5f * (c.t1 + c.t2)) / (c.t2 - c.t1);
                soft = fltlim(1.0f - 2.0f * std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            }
            if (bytes == 1) {
                p[0] = 128;
                continue;
            }
            for (int c = 0; c < 3; c++) p[c] = rgba[c];
            if (bytes == 4) p[3] = keyed ? 0 : bright ? (unsigned char)(255.0f * soft)
                                                      : rgba[3];
        }
    ren.tex_dx_tot[slot] = ren.tex_dx_vis[slot] = float(wide);
    ren.tex_dy_tot[slot] = ren.tex_dy_vis[slot] = float(high);
    const std::string file = OGL_texbmp_path(path);
    OGL_load_tex(file, slot, 0, filter, rgb_type, plain);
    if (filter == filt_rgb_mip || filter == filt_key_mip || filter == filt_bright_mip || filter == filt_alpha_mip)
        OGL_mini_me(file, slot, filter, rgb_type, plain);
}

void load_refused_named(int slot, const std::string& path, std::string file, std::string why, const char* then)
{
    if (file.empty()) file = OGL_texbmp_path(path);
    if (why.empty()) why = "The file is missing or empty.";
    bool decor = slot == 225;
    for (const load_decor_pic& d : load_decor) decor = decor || d.slot == slot;
    if (decor)
        load_picture_fault(file, why, "Could not read a scenery object picture!", "The objects are drawn without it.");
    else
        load_picture_fault(file, why, "Could not read a picture of the world!", then);
}

void load_refused(int slot, int filter, const std::string& path, std::string file, std::string why)
{
    load_refused_named(slot, path, std::move(file), std::move(why), "A plain picture stands in for it.");
    load_standin(slot, filter, path);
}

// At its first bind, a deferred picture that cannot be read.
void load_refused_later(int slot, int filter, const std::string& path, const std::string& file,
                        const std::string& why)
{
    load_refused(slot, filter, path, file, why);
}

// The trial read queued, or null when the table is full (then read as is).
load_world_read* load_world_queue_read(int slot, int filter, const std::string& path)
{
    if (load_world_count == load_world_max) {
        OGL_texbmp_queue(slot, filter, path);
        return nullptr;
    }
    load_world_read& r = load_world_reads[load_world_count++];
    r = {OGL_texbmp_user_queue(slot, filter, path), slot, filter, path};
    return &r;
}

void load_world_queue(int slot, int filter, const std::string& path) { load_world_queue_read(slot, filter, path); }

void load_family_queue(const load_family& f, int filter, int member, int untried)
{
    load_world_read* r = load_world_queue_read(f.slot, filter, load_family_path(f, member));
    if (r) r->member = member, r->untried = untried;
}

// A family member refused: named, and the next member queued in its place;
// false when none is left to try.
bool load_family_next(const load_world_read& r, const std::string& file, const std::string& why)
{
    if (r.untried <= 0) return false;
    for (const load_family& f : load_families) {
        if (f.slot != r.slot) continue;
        // the next one may fail too: its own message follows if it does
        load_refused_named(r.slot, r.path, file, why, "The next cloud picture is tried in its place.");
        load_family_queue(f, r.filter, r.member % f.count + 1, r.untried - 1);
        return true;
    }
    return false;
}

void load_world_later(int slot, int filter, const std::string& path)
{
    OGL_texbmp_defer_refused(load_refused_later);
    OGL_texbmp_defer(slot, filter, path);
}

// The verdicts of the pictures read as trials.
// Pictures whose parts the drawing takes from fixed places: read whole but
// of another shape, of a size that is no power of two (the drawing would
// take the padding around it) or too small for its parts to keep pixels of
// their own (at the texture resolution in use), their parts land on the
// wrong pixels.
struct load_layout_pic {
    int slot;
    int wide, high;  // the shape, width to height
};
constexpr load_layout_pic load_layouts[] = {
    {190, 1, 1},  // buildings
    {191, 1, 1},  // buildings at night
    {192, 1, 4},  // ship decks
    {193, 1, 1},  // surfaces of the ships and buildings
    {194, 1, 1},  // cars
};
constexpr int load_layout_least_side = 8;

bool load_power_of_two(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Empty when the picture in `slot` suits its layout, else why not.
std::string load_layout_fault(int slot)
{
    for (const load_layout_pic& l : load_layouts) {
        if (l.slot != slot) continue;
        const int dx = int(ren.tex_dx_vis[slot]), dy = int(ren.tex_dy_vis[slot]);
        // no size known: the read did not upload it, there is nothing to judge
        if (dx <= 0 || dy <= 0) return std::string();
        if (load_power_of_two(dx) && load_power_of_two(dy) && dx * l.high == dy * l.wide &&
            std::min(dx, dy) >= load_layout_least_side)
            return std::string();
        char why[200];
        std::snprintf(why, sizeof why,
                      "Its parts lie at fixed places of a picture %d to %d in shape, each side a power of two "
                      "and not too small; this one does not fit them.",
                      l.wide, l.high);
        return why;
    }
    return std::string();
}

void load_world_settle()
{
    for (int k = 0; k < load_world_count; k++) {
        const load_world_read& r = load_world_reads[k];
        std::string file, why;
        const int got = OGL_texbmp_user_verdict(r.ticket, &file, &why);
        if (got != 1) {
            // (a copy: the next member's read joins the table)
            const load_world_read refused = r;
            if (got == 0) why.clear();
            if (!load_family_next(refused, file, why)) load_refused(r.slot, r.filter, r.path, file, why);
            continue;
        }
        const std::string layout = load_layout_fault(r.slot);
        if (layout.empty()) continue;
        // read whole, it would be uploaded over the stand-in at the flush
        OGL_texbmp_user_drop(r.ticket);
        load_refused(r.slot, r.filter, r.path, file, layout);
    }
    load_world_count = 0;
}

// n = r x count / 32768 + 1 of a fresh draw.
int load_pick(int count) { return int((long(hl_rand()) * count) / 32768) + 1; }

// The pictures are read on the workers; the caller flushes their uploads.
// Those a day's start at an airport shows none of (the sea states other
// than the weather's, the moon's other phases, the aurora, flames, an iced
// or jammed view) are read at their first bind instead; the moon of the
// start's date is read with the rest, since a day sky can show it.
void load_world_table()
{
    auto tex = [](int slot, const std::string& path, int filter) { load_world_queue(slot, filter, path); };
    auto later = [](int slot, const std::string& path, int filter) { load_world_later(slot, filter, path); };
    tex(192, "world:buildings:deck.bmp", filt_rgb);
    tex(194, "world:roads:cars.bmp", filt_rgb);
    tex(207, "world:fire:fire.bmp", filt_bright);
    tex(225, "world:lites:lights.bmp", filt_bright);
    tex(379, "world:trees:tree_side.bmp", filt_bright_mip);
    for (int n = 1; n <= 4; n++) later(211 + n, "world:overlays:aurora_" + std::to_string(n) + ".bmp", filt_bright);
    tex(222, "world:overlays:win_damage.bmp", filt_bright_mip);
    later(223, "world:overlays:static.bmp", filt_bright);
    tex(220, "world:overlays:snow.bmp", filt_bright_mip);
    terrain_detail_load();
    tex(219, "world:overlays:scratches.bmp", filt_bright);
    later(217, "world:overlays:ice.bmp", filt_bright);
    const int moon_shown = scene_moon_tex(float(mnw.locl_date_jan1));
    for (int nn = 1; nn <= 23; nn++) {
        char file[32];
        std::snprintf(file, sizeof file, "world:moon:moon%02d.bmp", nn);
        if (227 + nn == moon_shown)
            tex(227 + nn, file, filt_bright);
        else
            later(227 + nn, file, filt_bright);
    }
    tex(227, "world:lites:sun_reflection.bmp", filt_bright_mip);
    tex(226, "world:lites:sun_glow.bmp", filt_bright_mip);
    tex(224, "world:lites:landing_light.bmp", filt_rgb_mip);
    tex(203, "world:clouds:cld_cirrus_" + std::to_string(load_pick(9)) + ".bmp", filt_bright);
    tex(204, "world:clouds:cld_stratus_" + std::to_string(load_pick(2)) + ".bmp", filt_bright);
    tex(205, "world:clouds:cld_ocast_" + std::to_string(load_pick(1)) + ".bmp", filt_rgb);
    load_family_queue(load_families[0], filt_bright_mip, load_pick(load_families[0].count), load_families[0].count - 1);
    load_sky_slot();
    load_water(terrain_water_set(), load_world_later, load_world_queue);
    tex(380, "world:trees:tree1_0_0.bmp", filt_bright_mip);
    for (int n = 1; n <= 5; n++) tex(380 + n, "world:trees:tree1_" + std::to_string(n) + "_0.bmp", filt_key_mip);
    load_runway_markings();
    const char* const unpaved[4] = {"grass", "dirt", "grav", "lakebed"};
    for (int k = 0; k < 4; k++) tex(164 + k, std::string("runways:") + unpaved[k] + ":rway_line.bmp", filt_key_mip);
    for (int k = 0; k < 4; k++) tex(172 + k, std::string("runways:") + unpaved[k] + ":rway_thr1.bmp", filt_key_mip);
    tex(168, "runways:asphalt:helipad.bmp", filt_rgb);
    tex(169, "runways:concrete:helipad.bmp", filt_rgb);
    tex(170, "runways:grass:helipad.bmp", filt_key);
    tex(171, "runways:dirt:helipad.bmp", filt_key);
    tex(176, "runways:skids.bmp", filt_bright);
    tex(190, "world:buildings:buildings.bmp", filt_rgb_mip);
    tex(191, "world:buildings:buildings_LIT.bmp", filt_rgb_mip);
    tex(193, "world:buildings:surfaces.bmp", filt_rgb);
    tex(195, "world:person.bmp", filt_rgb);
    tex(196, "world:HITS1.bmp", filt_rgb_mip);
    tex(197, "world:HITS2.bmp", filt_rgb_mip);
    tex(198, "world:chute.bmp", filt_rgb_mip);
    for (int n = 1; n <= 4; n++) tex(198 + n, "world:balloons:balloon" + std::to_string(n) + ".bmp", filt_rgb_mip);
    later(208, "world:fire:flame_burner_fast.bmp", filt_bright);
    later(209, "world:fire:flame_burner_slow.bmp", filt_bright);
    later(210, "world:fire:flame_rocket_liq.bmp", filt_bright);
    later(211, "world:fire:flame_rocket_sol.bmp", filt_bright);
    tex(216, "world:overlays:fence.bmp", filt_bright_mip);
    tex(221, "world:overlays:wake.bmp", filt_bright);
    tex(363, "world:movie.bmp", filt_rgb_mip);
    const char* const roads[6] = {"highway", "highway_bridge", "trail", "trail_bridge", "railroad",
                                  "railroad_bridge"};
    for (int k = 0; k < 6; k++) tex(364 + k, std::string("world:roads:") + roads[k] + ".bmp", filt_key_mip);
    tex(370, "runways:taxiline.bmp", filt_rgb);
    tex(371, "world:roads:riverbank.bmp", filt_alpha_mip);
}

int o_planet = -99;
int o_ogl_res = -99;
int o_ogl_res_INI = 0;
bool o_ogl_res_INI_set = false;

void load_world_textures()
{
    if (!o_ogl_res_INI_set) {
        o_ogl_res_INI = mnw.tex_res;
        o_ogl_res_INI_set = true;
    }
    if (ren_editor) {
        if (mnw.tex_res != o_ogl_res) load_water(-1, OGL_texbmp_queue, OGL_texbmp_queue);
    } else {
        if (mnw.tex_res != o_ogl_res_INI) {
            for (int p = 0; p < AVPGetNumberPlanesToHandle(stg.numacf, 0); p++) load_plane(p);
            load_region(1);
            render_imports.init_flt_0(608, 601);
        }
        if (mnw.tex_res != o_ogl_res || env.planet != o_planet) {
            const bool mars = env.planet == 1;
            load_world_queue(386, filt_rgb, mars ? "mars1.bmp" : "earth1.bmp");
            load_world_queue(387, filt_rgb, mars ? "mars2.bmp" : "earth2.bmp");
        }
        if (mnw.tex_res != o_ogl_res) load_world_table();
        load_world_settle();
    }
    o_planet = env.planet;
    o_ogl_res = o_ogl_res_INI = mnw.tex_res;
}

}  // namespace

void init_world_rendering(int init_type)
{
    switch (init_type) {
    case 0:
        load_defaults();
        if (!ren_editor) load_chatter();
        handle_prefs(PRF_GENERAL, 6, gen_path);
        if (!ren_editor) init_tex_specs();
        break;
    case 1:
        if (!ren_editor) load_stars();
        break;
    case 2: load_world_textures(); break;
    case 3: load_colour_tables(); break;
    case 4: load_region_textures(); break;
    default: break;
    }
}
