// The moving map's symbols and text: what the maps that draw them call.
#pragma once

// One map symbol of kind ico_typ with its label, dx_mtr east and dz_mtr
// south of the user aircraft, into the open quad batch with the slot's
// symbol atlas bound; nothing unless it falls inside the box mapx1 ...
// mapy2 (pixels from the map origin, edges included). n indexes the
// airport, navaid or fix; for traffic it is the height above the user
// aircraft in feet.
void HS_plot_ico(int ico_typ, int n, float dx_mtr, float dz_mtr, float mapx1, float mapy1,
                 float mapx2, float mapy2, float map_ran, float pix_per_meter, float psi_map);
// `input` in the map font, its first glyph's lower-left corner at (x, y)
// window pixels, into the open quad batch; row picks the glyph column of
// the panel maps' atlas.
void HS_plot_str(float x, float y, const char* input, float row);
// One map's symbol pass: between these, a label of an airport, navaid or
// fix that would lie on a label already drawn in the pass is left out, so
// crowded places stay readable (the symbol is still drawn; traffic heights
// always show).
// A pass's labels keep clear of each other and, when r_out > 0, of the
// rose's card: the ring from r_in to r_out about (cx, cy), window units.
void map_labels_begin(float cx = 0.0f, float cy = 0.0f, float r_in = 0.0f, float r_out = 0.0f);
// Inside a pass: no label is set on the box x0 ... x1, y0 ... y1 (window
// units), where the map draws a symbol of its own over the symbols (the
// aircraft's).
void map_labels_keep_clear(float x0, float y0, float x1, float y1);
void map_labels_end();

// ---------------------------------------------------------------------------
// The rules every moving map follows (the panel's and the legacy panel's)
// ---------------------------------------------------------------------------

// Symbol kinds of the map atlas.
enum {
    MAP_APT = 1,
    MAP_NDB = 2,
    MAP_VOR = 3,
    MAP_FIX = 11,
    MAP_ACF_ABOVE = 21,  // traffic at or above; on the supplement map the own aircraft
    MAP_ACF_NEAR_ABOVE = 22,
    MAP_ACF_BELOW = 23,
    MAP_ACF_NEAR_BELOW = 24,
    MAP_SHIP = 25
};

// nm to the top edge for range step sel; an unknown step shows 10.
float map_range_nm(int sel);
// The flat projection: metres east (dx) and south (dz) of the user aircraft
// of a point at lat, lon degrees.
void map_flat_offset(double lat, double lon, float* dx, float* dz);

// The label of symbol kind on a map of range map_ran; strip: the
// supplement map's atlas. Writes at most dim - 1 characters; "" for none.
void map_label(int kind, int n, float map_ran, bool strip, char* out, int dim);

// The flight-plan leg that ends at entry e: from the aircraft for entry 0,
// else from entry e - 1. False when entry e or the entry it starts from is
// blank (no leg comes from a blank entry).
bool map_route_leg(int e, double* lat1, double* lon1, double* lat2, double* lon2);

// The flight plan's legs from entry `start` (held to the plan) on, as red
// lines in one batch; `place` turns an end dx east, dz south of the user
// aircraft (metres) into pixels from the map's origin.
using map_place_fn = void (*)(const void* ctx, float dx, float dz, float* x, float* y);
void map_route_lines(int start, map_place_fn place, const void* ctx);
// The weather-radar picture about the user aircraft, clipped to the map
// box (x1, y1) - (x2, y2), scaled and turned as the map is.
void map_weather(float x1, float y1, float x2, float y2, float pix_per_meter, float psi_map);

// The GPS's navaid or fix destination as a symbol: its kind (MAP_NDB,
// MAP_VOR or MAP_FIX), its index and position. False when the GPS points
// at none of them, or at an index outside its database.
bool map_gps_waypoint(int* kind, int* index, double* lat, double* lon);

// Traffic: the symbol kind of an aircraft delz_ft above at delxy_nm, and
// whether it is in alert range.
int map_traffic_kind(float delz_ft, float delxy_nm);
bool map_traffic_alerts(float delz_ft, float delxy_nm);
// The aircraft slots the maps show: the plug-ins' count held to the slots
// there are.
int map_traffic_count();
// This frame's traffic alert: the alert sound plays as an alert starts,
// not while it lasts; one memory for every map.
void map_traffic_alert_edge(int alert);

// The six overlay switches (weather, traffic, airports, fixes, VORs, NDBs):
// switch i (0 ... 5), null for another i; pushed, it turns on from 0 and off
// from anything else.
int* map_efis_flag(int i);
void map_efis_toggle(int i);
