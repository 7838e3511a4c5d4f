// The moving map: what its files share.
#pragma once

#include "panel/map/map.h"
#include "panel/panel_local.h"

// The supplement map (small stand-alone display with its own buttons).
inline constexpr int MAP_ARGUS = 331;
inline constexpr int MAP_RADAR = 333;
inline constexpr int MAP_MFD = 612;

// Texture of overlay layer k (1 ... 4) of the current slot.
inline int map_tex(int layer) { return ins_index + PANEL_OVERLAY_TEX + 300 * (layer - 1); }

// What one map draws this frame, worked out from its type and the shared
// map fields.
struct map_view {
    int type;
    int lcl_mode;
    int is_HSI;
    bool track_up, north_up;
    float x_rose_ctr, y_rose_ctr;  // the aircraft symbol from the slot centre, unscaled
    int slot_back, slot_rose;      // background and rose frames, -1 none
    float slot_back_DIM, slot_rose_DIM, slot_trak_DIM;
    float sitx1, sity1, sitx2, sity2;  // the box from the map origin, pixels
    float map_range;                   // nm from the aircraft to the box's top edge
    float pix_per_meter;
    bool plot_wxr, plot_tcas, plot_apt, plot_fix, plot_vor, plot_ndb;
    bool plot_FMS, plot_CDI, plot_brg, plot_psi;
    float psi_map, psi_acf, psi_map_mag;
    int detail_apt_wrl;
    float win_shift;  // added to the slot's y before anything, unscaled
};

// Whether type is one of the moving maps.
bool map_is_map(int type);
// The direction up on a track-up map: the heading below 1 m/s, the track
// from 2 m/s, between them the heading stepped toward the track the short
// way round; 0 ... 360.
float map_track_ref(float psi, float h_path, float v_msc);
// The view of map type `type` whose overlay-1 picture is tex_w by tex_h
// pixels, from the shared fields and the user aircraft, at scale size.
map_view map_view_for(int type, float tex_w, float tex_h, float size);

// A point dx east, dz south of the aircraft on the map: pixels from the map
// origin.
void map_to_screen(float dx, float dz, float pix_per_meter, float psi_map, float* x, float* y);

// The map font's glyph of a character (0 the blank).
int map_glyph(unsigned char c);

// The traffic and ships of the user aircraft's surroundings, into the
// symbol batch; plays the traffic alert once as it starts.
void map_traffic(const map_view& v);

// The heading read-out's three digits of psi_map_mag.
void map_heading_digits(float psi_map_mag, int d[3]);
// A supplement read-out: the five strip cells and rows of a distance with
// tenths (hundreds, tens, units, point, tenths), or three of a whole value.
void map_readout_cells(float value, bool tenths, int cells[5], int rows[5], int* count, bool* minus);

// The supplement map's mode buttons (only while powered).
void map_argus_buttons();
// Its top band and read-outs, inside the clip.
void map_argus_readouts(const map_view& v);
// Course pointer and deviation, bearing pointers, heading bug and heading
// or track pointer, inside the clip.
void map_pointers(const map_view& v);
// The foreground and heading read-out, outside the clip.
void map_foreground(const map_view& v);
