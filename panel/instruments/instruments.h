// Standard instruments and radios: what the rest of the program calls.
#pragma once

#include <string_view>

// Radio steppers, the one place their rules live: each rewrites the int it
// is given and nothing else, takes any stored value and any step, and never
// carries a digit into its neighbour. NAV (and DME) and COM frequencies in
// hundredths of a MHz: place 1 moves the megahertz by `step` (NAV wrapped
// within 108 ... 117, COM within 118 ... 136), place 2 moves the hundredths
// one 25-kHz channel (.00 .02 .05 .07 .10 ...) down for a negative step,
// else up, wrapped within .00 ... .99. Another place leaves the value alone.
void NAVinc(int* freq, int step, int place);
void COMinc(int* freq, int step, int place);
// ADF frequency in kHz: place 1 ... 3 (hundreds ... units) moves that digit
// by `step`, wrapped within 0 ... 9; the result keeps three digits.
void ADFinc(int* freq, int step, int place);
// Transponder code, four octal digits kept as a decimal number: place 1 ... 4
// (thousands ... units) moves that digit by `step`, wrapped within 0 ... 7;
// the result keeps four digits.
void XPNinc(int* code, int step, int place);
// The transponder head of the current slot (0), or, from a key or the
// console (any other value), the ident button pressed.
void update_XPNDR(int manual_press);
// A push button of half-size s at (x, y) slot pixels: clicked this frame
// (constant_drag 0) or held (non-zero); hovering shows the button cursor.
bool but_bool(float x, float y, float s, int constant_drag);
// The GPS head of the current slot (0), or a command from a key or the
// console: 10 airports, 11 VORs, 12 NDBs, 13 fixes, 3 the next kind,
// 1 / -1 the selector up / down, 2 / -2 the cursor right / left.
void update_GPS(int input);
// Where the GPS cursor stands: 0 browsing the database, 1 ... 5 the
// character of the identifier being edited.
int GPS_cursor();
// The GPS rules every GPS head keeps (a cursor of 0 browses the database,
// 1 ... 5 edits that character of the identifier):
// the kind that follows `kind` on the next-kind command (airport, fix, NDB,
// VOR, airport), 0 for a kind outside that cycle;
int GPS_next_kind(int kind);
// the kind page pressed: the kind, its remembered choice and identifier;
void GPS_page(int kind);
// the cursor moved one place `dir`, within 1 ... 5 on the fix page and
// 0 ... 4 on the others;
int GPS_cursor_step(int cursor, int dir);
// the steps a press of the selector gives: 1 a click, about 200 a second
// while held (1 ... 200 a frame);
int GPS_held_steps();
// the selection stepped `mag` entries of its kind, or the identifier's
// character at the cursor stepped `mag` codes (a character past the end
// counts as '0' and the identifier is then blank-padded to 5 characters);
void GPS_step(int cursor, int mag);
// the identifier of entry `index` of `kind` made the GPS identifier (nothing
// outside its list);
void GPS_take_id(int kind, int index);
// the typed identifier looked up: the nearest entry of the kind that
// carries it, the selection kept when none does;
void GPS_lookup();
// the selection remembered as its kind page's choice;
void GPS_remember();
// the selection's name, at most 19 characters, empty outside its list;
std::string_view GPS_name();
// the minutes to go at `kts` (at least 1 knot), within 0 ... 999.
float GPS_minutes_to_go(float dist_nm, float kts);

// The engine a per-engine gauge of the current ins_type shows: steps
// *counter to the next engine (wrapped within the aircraft's engines) whose
// type suits the gauge's family; 0 after eight unsuitable engines.
int get_next_eng(int* counter);
// 1 when annunciator ann_code[code_to_mod] of stg holds engine en's bit.
int get_ann_code_eng(int code_to_mod, int en);
// Makes flight-plan entry `index` the GPS target: its identifier, kind and
// database index.
void get_targ_for_index(int index);

// The lever slider of the current slot: while the button is held with the
// pointer in its column (semi_width either side of the slot origin, heights
// bot_trav - 10 ... top_trav + 10), or whenever grab_all is set, *val follows
// the pointer's height from top_trav (top_sett) to bot_trav (bot_sett),
// within the two settings. Then the handle, frame han of num_hans of overlay
// layer 1, is drawn at x and the height of *val, with its shaft when the
// strip has more than one frame. Slot pixels throughout.
void plot_eng_slider(float x, float top_sett, float bot_sett, float top_trav, float bot_trav,
                     float semi_width, int grab_all, float* val, int han, float num_hans);
// One line of an ECAM text page at (x, y): the label, a blank, then |val|
// with dig digits of which dec decimals (truncated, leading zeros, higher
// digits dropped), its digits standing as a four-digit field's would; a
// minus sign takes the cell to the left.
void plot_CC_ecam(float x, float y, std::string_view label, float val, int dig, int dec);

// ---------------------------------------------------------------------------
// The laws the flight instruments draw by
// ---------------------------------------------------------------------------

// Panel pixels of horizon card travel per degree of pitch from tape hor_en
// (0 when the tape's two rows show one pitch, or there is no tape).
float ah_pitch_pix_per_deg(int hor_en);
// The globe displays' aircraft mark: the world map's aircraft picture, 20
// units square whatever the slot's scale, at the slot origin, turned
// clockwise by hdg degrees, in palette entry 10 under the caller's state.
void ins_globe_marker(float hdg);
// The horizon card's shift for bank phi and pitch theta: along the card's
// own vertical axis, downwards for nose up.
void ah_card_offset(float phi, float theta, float k, float* hx, float* hy);
// The flight-director roll and pitch terms for the indicated bank phi and
// pitch theta, parked at -30 (roll 0 on a single-cue director) when off.
void ah_fd_terms(float phi, float theta, float* roll, float* pitch);
// One step of a first-order lag toward target, h the step's share.
float ah_lag(float state, float target, float h);
// The altimeter's three needles (hundreds, thousands, ten-thousands) at h ft,
// on the aircraft's own scale when it gives one.
void alt_needle_angles(float h, float n_ang[3]);
// The texel row the combined altimeter's airspeed tape centres on.
float alt_ias_tape_centre(float speed);
// The barometric knob at (x, y): steps nav.baro_setting_HG, returns the step.
float alt_baro_step(float x, float y);
// The needle angle of vertical speed v on round dial `code`, and on the EFIS
// scale (the aircraft's custom scale of quantity 2 when it gives one).
float vvi_round_angle(int code, float v);
float vvi_efis_angle(float v);
// The target-bug knob at (x, y): steps nav.vvi_hold_fpm.
void vvi_bug_step(float x, float y);

// The slip ball's centre on its arc of radius r resting at (0, y0), for a
// ball angle b degrees (positive: left and up the arc).
void turn_ball_pos(float r, float y0, float b, float* x, float* y);
// One frame's swing of an RMI or ADF needle at vis towards bearing: the
// short way round at the error in degrees a second, at most 45.
float rmi_needle_step(float vis, float bearing, float dt);
// The needle angle shown for receiver k (0 NAV 1, 1 NAV 2, 2 ADF 1, 3 ADF 2,
// 4 GPS), and all of them back to 0.
float rmi_needle_angle(int k);
void rmi_reset_needles();

// The standard instruments, each drawing the current panel slot and
// handling its mouse regions.
void update_art_horiz();
void update_altitude();
void update_turn();
void update_needle();
void update_slip();
void update_DG();
void update_HSI();
void update_VVI();
// side 0 the first navigation receiver, 1 the second.
void update_VOR(int side);
void update_RMI_ADF();
void update_audiopanel();
void update_markers();
// The radio head of receiver slot w with the parts the flags select (is_ff:
// the standby frequency and its flip-flop); NAV, COM and ADF flags all set
// make the combined head with its receiver selector.
void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff);
// The NAV receiver (0 or 1) a DME that follows NAV 1 or NAV 2 reads: NAV 2
// while nav.DME_01 is 1, NAV 1 for 0 and for any value a plug-in or a
// situation left outside 0 ... 1.
int dme_nav_slot();
// Powered for the radio heads: the avionics switch on and a supply ratio
// above 0.1.
bool ins_avionics_powered();
// The dual concentric knob of a radio or transponder head centred on
// (cx, cy) slot pixels: the inner knob (half-size 5) gives -2 / +2 on a
// click, the outer ring (half-size 15) around it -1 / +1, the upper-right
// half of either up; 0 otherwise. Over the inner knob its own cursor stays.
int ins_dual_knob(float cx, float cy);
// A click rocker of half-size h at (cx, cy): -1 on a click in its lower-left
// half, +1 in its upper-right half, 0 on the diagonal, without a click or
// outside; a held button does not repeat.
int ins_click_rocker(float cx, float cy, float h);
// The FMS head of the current slot: plan keys, the once-a-second legs and
// passing, and its page.
void update_FMS();
// A plan leg's length in nm: the flat distance up to 10 nm, the great
// circle (one arc-minute a mile) from 20 nm, blended between.
float fms_leg_nm(float lat1, float lon1, float lat2, float lon2);
// What the FMS heads keep between frames: the cursor, altitude entry, and
// the distance and time to the shown entry. Null pointers are skipped.
void FMS_state(int* entry_chr, int* entry_alt, float* dis_to_go_nm, int* ete_hrs, int* ete_min);
// The plan rules every FMS head keeps, for entry i and its leg from
// (lat1, lon1): the leg's course in degrees magnetic;
float fms_leg_course(float lat1, float lon1, float lat2, float lon2);
// the entry passed when it is the active one, nearer than 10 nm and more than
// 90 degrees off the heading: the next entry is made active and the GPS
// target, and its altitude the autopilot's while it flies the GPS course in
// LNAV; true when passed;
bool fms_pass(int i, float leg_nm, float course);
// the hours and minutes to fly dis_nm at the aircraft's speed, at most
// 99:59.
void fms_time_to_go(float dis_nm, int* hrs, int* min);
// Entry t's coordinate text put in order ("+47.45 -122.30") and read into
// its position; a text past 90 degrees of latitude or 180 of longitude is
// kept but refused: the entry then has no position.
void fms_read_coordinates(int t);
// Whether a latitude and longitude lie on the planet (within 90 and 180).
bool fms_coordinates_sound(float lat, float lon);
// Whether entry t is a coordinate entry whose text its reading refused.
bool fms_entry_refused(int t);
// Entry t's identifier looked up in the list of its kind (the nearest of
// equal ones): the index and position of what is found; nothing changes
// when nothing is.
void fms_look_up(int t);
// Whether plan entry i has a position (a blank entry has none).
bool fms_has_position(int i);
// Plan editing for every FMS head, current and legacy; each head keeps its
// own cursor (chr, the character edited) and alt (1: the altitude field).
// The whole plan emptied and its first entry made the next one; show_first
// also shows the first entry (the legacy units keep the shown one).
void fms_clear_plan(bool show_first);
// Entry d emptied: no kind, a blank identifier, no altitude.
void fms_clear_entry(int d);
// One keypad key (column i 0 ... 7, row j 0 ... 4) on the shown entry d: a
// character typed at the cursor, the cursor moved (back, or on past the
// coordinate text's fixed places), or the plan loaded or saved; *tickled
// becomes the entry to look up again.
void fms_keypad_key(int i, int j, int d, int alt, int* chr, int* tickled);
// Entry t looked up again (its position from what it names) or, for a
// coordinate entry not editing its altitude, its coordinate text read; entry
// 0 also becomes the GPS target.
void fms_resolve(int t, int alt);
