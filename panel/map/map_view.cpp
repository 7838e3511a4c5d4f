// The moving map's set-up: which map type shows what, its range, scale and
// headings, and the flat projection of the surroundings onto it.
#include "panel/map/map_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/legacy/legacy.h"
#include "world/world.h"

#include <cmath>

namespace {

// Box corners around the slot centre, before the scale.
struct map_box {
    float x1, y1, x2, y2;
};

bool mv_is_efis(int type)
{
    return (type >= 185 && type <= 187) || (type >= 371 && type <= 373);
}

float mv_shift(int type)
{
    switch (type) {
    case 185: return 47.0f;
    case 186: return -27.0f;
    case 187: return -7.0f;
    case 371: return 12.0f;
    case 372: return 7.0f;
    case 373: return -5.0f;
    default: return 0.0f;
    }
}

}  // namespace

bool map_is_map(int type)
{
    return mv_is_efis(type) || type == MAP_ARGUS || type == MAP_RADAR || type == MAP_MFD;
}

// The range doubles with each step, 10 nm at 0 and 80 nm at 3. A selector outside 1 to 6 gives 10,
// so the scale in map_view_for never divides by a zero range.
float map_range_nm(int sel)
{
    switch (sel) {
    case 1: return 20.0f;
    case 2: return 40.0f;
    case 3: return 80.0f;
    case 4: return 160.0f;
    case 5: return 320.0f;
    case 6: return 640.0f;
    default: return 10.0f;
    }
}

// The share of track is 0 at 1 m/s and 1 at 2 m/s. At 1.5 m/s a heading of 350 and a track of 10
// meet at 0, since the blend turns the short way round.
float map_track_ref(float psi, float h_path, float v_msc)
{
    // the map blends from 1 m/s to 2 m/s
    return panel_track_blend(psi, h_path, interp(1.0f, 0.0f, 2.0f, 1.0f, v_msc, 0));
}

// The steps build on each other: type gives box, range and mode; mode gives the flags and rose
// centre; these give the bounds, then the scale. Fields no branch sets stay zero or false from the
// initialiser, which is how a type leaves a layer off.
map_view map_view_for(int type, float tex_w, float tex_h, float size)
{
    map_view v{};
    v.type = type;
    v.win_shift = mv_shift(type);
    const bool efis = mv_is_efis(type);

    // The middle third of the texture's width, matching the three backgrounds side by side in
    // slot_back_DIM; a width of 600 gives -100 to 100.
    map_box box{-tex_w / 6.0f, -tex_h / 2.0f, tex_w / 6.0f, tex_h / 2.0f};
    v.map_range = map_range_nm(nav.map_range_sel);
    v.lcl_mode = nav.map_mode;
    if (type == MAP_ARGUS) {
        box = {-45.0f, -43.0f, 20.0f, 43.0f};
        v.map_range = 10.0f;
        v.lcl_mode = nav.arg_mode;
    } else if (type == MAP_RADAR) {
        box = {-41.0f, -43.0f, 41.0f, 43.0f};
        v.map_range = 40.0f;
        // Mode 10 matches none of the heading or HSI tests below; it only lowers the rose centre,
        // and the map stays heading up.
        v.lcl_mode = 10;
    } else if (type == MAP_MFD) {
        box = {-tex_w / 2.0f, -tex_h / 2.0f, tex_w / 2.0f, tex_h / 2.0f};
        v.map_range = 40.0f;
        v.lcl_mode = 2;
    }
    // modes compare unsigned: a negative mode a plug-in sets is no mode
    const unsigned mode = (unsigned)v.lcl_mode;
    v.is_HSI = (efis && nav.map_mode_is_HSI != 0 && mode != 2u && mode != 4u) ? 1 : 0;
    v.track_up = mode == 2u || mode == 3u;
    v.north_up = mode == 4u;

    v.x_rose_ctr = v.y_rose_ctr = 0.0f;
    // -1 stands for no background or rose frame, and modes above 4 keep it unless the HSI or MFD
    // branch sets one.
    v.slot_back = v.slot_rose = -1;
    v.slot_back_DIM = 3.0f;
    v.slot_rose_DIM = 2.0f;
    v.slot_trak_DIM = 4.0f;
    // Types outside the per-instrument tables read entry 0 rather than past their ends.
    const int t = (type >= 0 && type < 613) ? type : 0;
    if (mode <= 3u) {
        v.slot_back = v.slot_rose = 0;
        v.x_rose_ctr = cus_dat_1[t];
        v.y_rose_ctr = cus_dat_2[t];
    }
    if (mode == 4u) {
        v.slot_back = 2;
        v.x_rose_ctr = cus_dat_3[t];
        v.y_rose_ctr = cus_dat_4[t];
    }
    // Must follow the mode tests: modes 0, 1 and 3 have already set the full rose's frame and
    // centre, which the HSI replaces.
    if (v.is_HSI) {
        v.slot_back = v.slot_rose = 1;
        v.x_rose_ctr = cus_dat_3[t];
        v.y_rose_ctr = cus_dat_4[t];
    }
    if (mode == 10u) v.y_rose_ctr = -30.0f;
    if (mode == 7u || mode == 9u) {
        v.x_rose_ctr = -13.0f;
        v.y_rose_ctr = -5.0f;
    }
    if (mode == 8u) {
        v.x_rose_ctr = -13.0f;
        v.y_rose_ctr = -30.0f;
    }
    if (type == MAP_MFD) {
        v.slot_back_DIM = v.slot_rose_DIM = 1.0f;
        v.slot_trak_DIM = 2.0f;
        v.slot_back = v.slot_rose = 0;
        v.x_rose_ctr = v.y_rose_ctr = 0.0f;
    }

    // The bounds become offsets from the rose centre, as HS_plot_ico compares them. On the radar
    // at size 1 the centre is at -30, so y runs from -13 to 73.
    v.sitx1 = (box.x1 - v.x_rose_ctr) * size;
    v.sitx2 = (box.x2 - v.x_rose_ctr) * size;
    v.sity1 = (box.y1 - v.y_rose_ctr) * size;
    v.sity2 = (box.y2 - v.y_rose_ctr) * size;
    // The range spans from the rose centre to the top edge, so sity2 must be final here. On the
    // radar, 73 pixels cover 40 nm.
    v.pix_per_meter = v.sity2 / (v.map_range * con.nmtomtrs);

    if (efis) {
        // The HSI display drops weather, traffic and the database symbols, whatever their switches
        // say.
        const bool db = !v.is_HSI;
        v.plot_wxr = nav.EFIS_wxr && db;
        v.plot_tcas = nav.EFIS_tcas && db;
        v.plot_apt = nav.EFIS_apt && db;
        v.plot_fix = nav.EFIS_fix && db;
        v.plot_vor = nav.EFIS_vor && db;
        v.plot_ndb = nav.EFIS_ndb && db;
        // The HSI keeps the flight plan in mode 0 only; without the HSI it shows in every mode.
        v.plot_FMS = !(v.is_HSI && mode != 0u);
        v.plot_CDI = mode <= 1u;
        v.plot_brg = mode <= 3u;
        v.plot_psi = mode != 4u;
    } else if (type == MAP_ARGUS) {
        v.plot_apt = v.plot_fix = v.plot_vor = v.plot_ndb = true;
        v.plot_FMS = true;
    } else if (type == MAP_RADAR) {
        v.plot_wxr = true;
    } else if (type == MAP_MFD) {
        // the radio aids a pilot tunes show beside the airports
        v.plot_wxr = v.plot_tcas = v.plot_apt = v.plot_vor = v.plot_ndb = true;
        v.plot_FMS = v.plot_brg = v.plot_psi = true;
    }

    const flt_struct& f = flt[0];
    v.psi_map = f.psi;
    if (v.north_up) v.psi_map = 0.0f;
    if (v.track_up) v.psi_map = map_track_ref(f.psi, f.h_path, f.V_msc);
    // Needs the final psi_map: zero with heading up, and the drift between nose and track with
    // track up.
    v.psi_acf = f.psi - v.psi_map;
    v.psi_map_mag = fltwrap(env.mag_var + v.psi_map, 0.0f, 360.0f);

    v.detail_apt_wrl = (nav.gps_type == 1) ? nav.gps_apt_index : -1;
    return v;
}

// Metres east shrink with the cosine of the point's own latitude, to half at 60 degrees. The work
// stays in double until the aircraft's position is taken off, so float rounding falls only on the
// difference.
void map_flat_offset(double lat, double lon, float* dx, float* dz)
{
    const int p = (env.planet == 1) ? 1 : 0;
    const double lon_ref = (double)env.lon_wes + (double)lon_secs_os[p];
    const double lat_ref = (double)env.lat_sou + (double)lat_secs_os[p];
    const double mpd = (double)con.planet_deg_mtrs;
    *dx = (float)((lon - lon_ref) * mpd * std::cos(lat * (double)con.degtorad) - flt[0].dob_x);
    *dz = (float)((lat_ref - lat) * mpd - flt[0].dob_z);
}

// Turns the offset so that psi_map points up, and flips z because it grows southward. The result
// is relative to the rose centre, without the window position, and must match the sum in
// HS_plot_ico for lines and symbols to agree.
void map_to_screen(float dx, float dz, float pix_per_meter, float psi_map, float* x, float* y)
{
    *x = rx3d(dx, dz, -psi_map) * pix_per_meter;
    *y = -rz3d(dx, dz, -psi_map) * pix_per_meter;
}
