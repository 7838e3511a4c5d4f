// The scenery editor's shell: its start-up after the platform's, the frame
// of its main screen, its menu commands and keys, and the answers to the
// platform's per-program entry points.
#include <cmath>
#include <cstdlib>
#include <string>

#include "apps/geoforge/geoforge.h"
#include "records/rec_atm.h"
#include "render/render.h"
#include "screens/screens.h"
#include "world/world.h"

stg_struct stg;
// The mark of this record's size, which no other program defines.
template <>
const char stg_size_mark<sizeof(stg_struct)>::defined = 0;

int APPLICATION_program()
{
    return APP_SCENERY_EDITOR;
}

void APPLICATION_clear_records()
{
    clear_record(stg);
    clear_record(env);
    clear_record(ren);
    ren_editor = 1;  // the editor's own start-up stages and land textures
}

int APPLICATION_prefs_block(int type, int mode)
{
    return gf::prefs_block(type, mode);
}

namespace {

constexpr int prompt_win = 997;
constexpr int overlay_tex = 495;

// A close of the window waits for the next frame, outside the platform's
// message handling, and asks there as the quit command does.
int close_pending = 0;

bool modal_up() { return mnw.top_win >= 996 && mnw.top_win <= 999; }

// ---------------------------------------------------------------------------
// Menu commands
// ---------------------------------------------------------------------------

void gf_quit()
{
    if (gf::handle_save(0, stg.env_dirty, 1) && gf::handle_save(3, stg.apt_dirty, 1) &&
        gf::handle_save(4, stg.nav_dirty, 1))
        g_done = 1;
}

void gf_planet(int planet)
{
    // Every unsaved file first: reading the planet replaces the databases.
    if (!(gf::handle_save(0, stg.env_dirty, 1) && gf::handle_save(3, stg.apt_dirty, 1) &&
          gf::handle_save(4, stg.nav_dirty, 1)))
        return;
    nav_wrl = rwy_wrl = apt_wrl = 0;
    set_planet_specs(planet);
    read_planet_navdb();
    gf::move_to_right_file(env.lat_sou + 0.5f, env.lon_wes + 0.5f);
}

// The cell under the mouse gives the texture or land use to apply; a value
// that names no land-use class nor texture slot changes nothing.
void gf_pick_texture()
{
    const int imax = gf::tile_imax(), jmax = gf::tile_jmax();
    for (int i = 0; i < imax; i++)
        for (int j = 0; j < jmax; j++) {
            if (!gf::map_quad_holds(i, j, mnw.mx, mnw.my)) continue;
            const int L = landuse[i][j];
            if (L < 97)
                stg.tex_list_os = L - 97;
            else if (L >= 1000 && L < 1000 + gf::TEX_SLOTS)
                stg.tex_list_os = L - 1000;
            else
                continue;
            stg.map_tex_app = stg.tex_list_os;
        }
}

// Each wet cell brought down to its lowest corner, in four interleaved
// passes: a corner shared with a later cell takes part with its new value.
void gf_lower_wet_cells()
{
    const int imax = gf::tile_imax(), jmax = gf::tile_jmax();
    for (int k = 0; k < 4; k++)
        for (int i = k / 2; i < imax; i += 2)
            for (int j = k % 2; j < jmax; j += 2) {
                if (!poly_is_wet(i, j)) continue;
                float* e[4] = {&planexyz[i][j][1], &planexyz[i + 1][j][1], &planexyz[i][j + 1][1],
                               &planexyz[i + 1][j + 1][1]};
                const float m = fltmin4(*e[0], *e[1], *e[2], *e[3]);
                for (float* v : e)
                    if (*v > m) *v = m;
            }
}

// ---------------------------------------------------------------------------
// The frame
// ---------------------------------------------------------------------------

void gf_overlay_buttons()
{
    if (BTN_action(868.0f, 10.0f, 0, 0, stl.text[339])) stg.has_overlay = 0;
    if (BTN_action(953.0f, 10.0f, 0, 0, stl.text[340])) {
        std::string name, path;
        if (dialog_opensave(998, 16, &name, &path)) {
            std::string file, fault;
            const int got = OGL_texbmp_user(tex_type_upload, overlay_tex, filt_key, path, &file, &fault);
            stg.has_overlay = got > 0 ? 1 : 0;
            if (got < 0) MACIBM_alert(0, "Could not read the overlay picture!", file, fault, "", ALERT_MESSAGE);
        }
    }
}

void gf_tile_fields()
{
    float lat = env.lat_sou, lon = env.lon_wes;
    BTN_flt_range(60.0f, 679.0f, &lat, 2, 0, -90.0f, 89.0f, stl.text[70]);
    BTN_flt_range(50.0f, 629.0f, &lon, 3, 0, -180.0f, 179.0f, stl.text[71]);
    gf::move_to_right_file(lat + 0.5f, lon + 0.5f);
}

void gf_cursor_readout()
{
    const float v[2] = {gf::ret_lat(mnw.my), gf::ret_lon(mnw.mx, mnw.my)};
    const float row[2] = {100.0f, 90.0f};
    for (int k = 0; k < 2; k++) gf::draw_dms(mnw.map_x1_pix - 285.0f, row[k], v[k]);
}

void gf_overlay()
{
    float x1, y1, x2, y2;
    gf::overlay_rect(&x1, &y1, &x2, &y2);
    const float s = ren.tex_dx_tot[overlay_tex] > 0.0f ? ren.tex_dx_vis[overlay_tex] / ren.tex_dx_tot[overlay_tex] : 1.0f;
    const float t = ren.tex_dy_tot[overlay_tex] > 0.0f ? ren.tex_dy_vis[overlay_tex] / ren.tex_dy_tot[overlay_tex] : 1.0f;
    OGL_scissors(mnw.map_x1_pix, mnw.map_y1_pix, mnw.map_x2_pix - mnw.map_x1_pix, mnw.map_y2_pix - mnw.map_y1_pix);
    OGL_2dquad(overlay_tex, 43, 0.5f, x1, y1, 0.0f, 0.0f, x1, y2, 0.0f, t, x2, y2, s, t, x2, y1, s, 0.0f, 1,
               OGL_AL_BLEND);
    OGL_scissors_end();
}

}  // namespace

namespace gf {

void cursor_dms(float v, int* d, int* m, int* s)
{
    // Whole seconds first, so that a value a hair short of a minute reads
    // as the next minute and no part ever shows 60.
    const long total = std::lround(std::fabs(double(v)) * 3600.0);
    const int sign = v < 0.0f ? -1 : 1;
    *d = sign * int(total / 3600);
    *m = sign * int(total / 60 % 60);
    *s = sign * int(total % 60);
}

void draw_dms(float x0, float y, float v)
{
    int d, m, s;
    cursor_dms(v, &d, &m, &s);
    // One sign for the angle, before its degrees (-0 deg 1' has no
    // negative degrees to carry it), then the parts with their marks.
    if (d < 0 || m < 0 || s < 0) OGL_string(40, x0 + 325.0f, y, "-", 9999.0f, OGL_FONT_MONO6);
    OGL_number(40, x0 + 330.0f, y, float(std::abs(d)), 3, 0, OGL_FONT_MONO6);
    // the font has no degree sign: a ring of 3 x 3 level with the digits' tops
    OGL_framerect(40, 1.0f, std::round(x0 + 349.0f), std::round(y) + 5.0f, 3.0f, 3.0f);
    OGL_number(40, x0 + 360.0f, y, float(std::abs(m)), 2, 0, OGL_FONT_MONO6);
    OGL_string(40, x0 + 373.0f, y, "'", 9999.0f, OGL_FONT_PROP);
    OGL_number(40, x0 + 384.0f, y, float(std::abs(s)), 2, 0, OGL_FONT_MONO6);
    OGL_string(40, x0 + 397.0f, y, "''", 9999.0f, OGL_FONT_PROP);  // nor a double quote
    OGL_number(40, x0 + 420.0f, y, v, 8, 5, OGL_FONT_MONO6);
}

void overlay_rect(float* x1, float* y1, float* x2, float* y2)
{
    if (stg.mainW_tab == 3) {
        const float h = ren.tex_dy_vis[overlay_tex];
        const float aspect = h > 0.0f ? ren.tex_dx_vis[overlay_tex] / h : 1.0f;
        *x1 = mnw.map_x1_pix;
        *x2 = mnw.map_x1_pix + (mnw.map_y2_pix - mnw.map_y1_pix) * aspect;
        *y1 = mnw.map_y1_pix;
        *y2 = mnw.map_y2_pix;
        return;
    }
    *x1 = ret_x_pix(env.lon_wes, env.lat_sou);
    *x2 = ret_x_pix(env.lon_wes + 1.0f, env.lat_sou);
    *y1 = ret_y_pix(env.lat_sou);
    *y2 = ret_y_pix(env.lat_sou + 1.0f);
}

void close_request()
{
    // The question on screen is answered first.
    if (mnw.top_win == prompt_win) return;
    close_pending = 1;
}

}  // namespace gf

namespace gf {

void start_settings(const std::string& prefs)
{
    env.planet = 0;
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    stg_start();
    atm.wave_height = 999.0f;
    atm.wave_speed = 5.0f;
    atm.wave_dir = 45;
    handle_prefs(PRF_GENERAL, IO_MODE_READ, prefs);
    stg_force();
}

}  // namespace gf

void GF_connect_platform()
{
    platform_imports.program = APPLICATION_program();
    platform_imports.update = APPLICATION_update;
    platform_imports.handlekey = APPLICATION_handlekey;
    platform_imports.handlemenu = APPLICATION_handlemenu;
    platform_imports.clear_records = APPLICATION_clear_records;
    platform_imports.prefs_block = APPLICATION_prefs_block;
    platform_imports.border_get_tex_paths = border_get_tex_paths;
    // a model the editor reads is finished as the simulator finishes it
    // (its normals and display lists)
    world_imports.obj_compile_lists = obj_compile_lists;
}

void GF_connect_services()
{
    platform_imports.menu_checked = GF_menu_checked;
    platform_imports.close_request = gf::close_request;
    platform_imports.handle_pan_zoom = gf::handle_pan_zoom;
}

void GF_start()
{
    gf::start_settings(gen_path);
    GF_connect_services();

    set_planet_specs(env.planet);
    read_planet_navdb();
    gf::move_to_right_file_reset();
    gf::move_to_right_file(env.lat_sou + 0.5f, env.lon_wes + 0.5f);
    init_world_rendering_editor(2);
    gf::setup_for_mode(stg.mainW_tab);
}

void APPLICATION_update()
{
    OGL_plot_background();
    if (mnw.top_win != 0) return;
    if (close_pending) {
        close_pending = 0;
        gf_quit();
        if (g_done || mnw.top_win != 0) return;
    }

    const float w = mnw.map_x2_pix - mnw.map_x1_pix, h = mnw.map_y2_pix - mnw.map_y1_pix;
    BTN_fillwin(1, 1);
    BTN_frame2(15, mnw.map_x1_pix - 5.0f, mnw.map_y1_pix - 5.0f, w + 10.0f, h + 10.0f, "");
    for (int i = 0; i < 5; i++)
        if (BTN_tab(i, 0, &stg.mainW_tab, stl.text[100 + i])) gf::setup_for_mode(i);
    gf_overlay_buttons();
    if (mnw.top_win != 0) return;

    const int mode = stg.mainW_tab;
    const bool tile_mode = mode >= 0 && mode <= 2;
    if (tile_mode) init_world_rendering_editor(4);
    gf::plot_2d_map(1);
    if (tile_mode) {
        gf_tile_fields();
        if (mnw.top_win != 0) return;  // the question replaced the screen
        BTN_pan_zoom(190.0f, 671.0f);
        gf_cursor_readout();
    }
    switch (mode) {
    case 0: gf::handle_env(); break;
    case 1: gf::handle_obs(); break;
    case 2: gf::handle_vec(); break;
    case 3: gf::handle_apt(); break;
    case 4: gf::handle_nav(); break;
    default: break;
    }
    if (stg.has_overlay) gf_overlay();
}

void APPLICATION_handlemenu(int code)
{
    // Nothing while a question or dialog holds the screen.
    if (modal_up()) return;
    const int mode = stg.mainW_tab;
    switch (code) {
    case 0: MACIBM_alert(0, "", "", "", "", ALERT_ABOUT); break;
    case 300: gf_planet(0); break;
    case 301: gf_planet(1); break;
    case 303: gf::save_file(0); break;
    case 304: gf::save_file(3); break;
    case 305: gf::save_file(4); break;
    case 307: gf_quit(); break;
    case 600: gf::handle_pan_zoom(PZ_UP); break;
    case 601: gf::handle_pan_zoom(PZ_DOWN); break;
    case 602: gf::handle_pan_zoom(PZ_LEFT); break;
    case 603: gf::handle_pan_zoom(PZ_RIGHT); break;
    case 605: gf::handle_pan_zoom(PZ_FINE_UP); break;
    case 606: gf::handle_pan_zoom(PZ_FINE_DOWN); break;
    case 607: gf::handle_pan_zoom(PZ_FINE_LEFT); break;
    case 608: gf::handle_pan_zoom(PZ_FINE_RIGHT); break;
    case 610: gf::handle_pan_zoom(PZ_ZOOM_IN); break;
    case 611: gf::handle_pan_zoom(PZ_ZOOM_OUT); break;
    case 613: gf::handle_pan_zoom(PZ_FINE_ZOOM_IN); break;
    case 614: gf::handle_pan_zoom(PZ_FINE_ZOOM_OUT); break;
    case 616: stg.show_tex = !stg.show_tex; break;
    case 617: stg.show_polynum = !stg.show_polynum; break;
    case 618: stg.show_texname = !stg.show_texname; break;
    case 620:
        if (mode == 0) gf_pick_texture();
        break;
    case 621:
        if (mode == 0) stg.map_mode = intwrap(stg.map_mode + 1, 1, 6);
        break;
    case 623:
        if (mode == 0 || mode == 1) gf_lower_wet_cells();
        break;
    case 625:
    case 626: stg.units = code; break;
    default: break;
    }
}

void APPLICATION_handlekey(int key_type, int key)
{
    if (modal_up()) return;
    if (key_type == 1) {
        switch (key) {
        case PZ_UP:
        case PZ_FINE_UP:
        case PZ_DOWN:
        case PZ_FINE_DOWN:
        case PZ_LEFT:
        case PZ_FINE_LEFT:
        case PZ_RIGHT:
        case PZ_FINE_RIGHT: gf::handle_pan_zoom(key); break;
        default: break;
        }
        return;
    }
    if (key_type != 0) return;
    switch (key) {
    case '=': gf::handle_pan_zoom(PZ_ZOOM_IN); return;
    case '+': gf::handle_pan_zoom(PZ_FINE_ZOOM_IN); return;
    case '-': gf::handle_pan_zoom(PZ_ZOOM_OUT); return;
    case '_': gf::handle_pan_zoom(PZ_FINE_ZOOM_OUT); return;
    default: break;
    }
    if (stg.mainW_tab < 0 || stg.mainW_tab > 2) return;
    switch (key) {
    case 't':
    case 'T': APPLICATION_handlemenu(616); break;
    case 'p':
    case 'P': APPLICATION_handlemenu(617); break;
    case 'c':
    case 'C': APPLICATION_handlemenu(618); break;
    case 'l':
    case 'L': APPLICATION_handlemenu(620); break;
    case 'e':
    case 'E': APPLICATION_handlemenu(621); break;
    case 'f':
    case 'F': APPLICATION_handlemenu(623); break;
    default: break;
    }
}
