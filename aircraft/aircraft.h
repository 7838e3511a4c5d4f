// Aircraft definition: the aircraft record `veh` of each aircraft slot, the
// aircraft file (.acf) that fills it, the settings derived from a design and
// the check that refuses a design that cannot fly.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "records/afl_record.h"
#include "records/acf_layout.h"
#include "records/acf_old_layout.h"

#include "records/rec_aircraft.h"

// ---- airfoils ------------------------------------------------------------
// One airfoil record per lifting part (afl_record.h): four slots [RT][Re]
// (RT 0 root, 1 tip; Re 0 low, 1 high Reynolds number), each with its
// coefficient tables over the whole circle of angle of attack, plus one set
// of shape parameters that the last file read into any slot leaves behind.

// IO_afl results besides the versions read (700, 650, 641, 613, 363) and 0
// (not found, or a write that did not happen).
enum {
    AFL_NOT_AIRFOIL = -1,    // a file there, but empty, without the origin mark, or without
                             // its version number or 1234 on line 3: damaged or no airfoil
    AFL_CORRUPT = -2,        // a number after line 3 is malformed or missing
    AFL_OTHER_VERSION = -3,  // an airfoil's header with a version number not read here
};

// Angle of attack (degrees) of table index i: tenths of a degree within
// +-20 (indices 160..560), whole degrees beyond.
float ret_alpha(int i);
// IO_type 1 writes slot [RT][Re] of *afl (and the shape parameters) to path
// (':' separators allowed) as a version-700 file: 700, or 0 when the file
// could not be created or written. IO_type 0 reads path into slot [RT][Re]:
// the version read; 0 when there is no such file; AFL_NOT_AIRFOIL,
// AFL_CORRUPT or AFL_OTHER_VERSION for one that is not an airfoil of an
// accepted version. Only a
// successful read changes *afl. Main thread only (shared output stream).
int IO_afl(int IO_type, airfoil_struct* afl, int RT, int Re, std::string path);

// Coefficients of slot [RT][Re] at an angle of attack within +-20 degrees,
// from the record's shape parameters.
float ret_cl(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cd(float al, const airfoil_struct* afl, int RT, int Re);
float ret_cm(float al, const airfoil_struct* afl);
// Fills the three tables of slot [RT][Re] over the whole circle. A NaN or
// runaway value raises an alert: fatal, except in the airfoil editor.
void gen_cl_cd_cm(airfoil_struct* afl, int RT, int Re);
// The kind of the airfoil alerts: afl_alert_type when set (ALERT_FATAL or
// ALERT_MESSAGE), else by the running program: the airfoil editor only
// informs, the others stop.
extern int afl_alert_type;
int afl_alert_kind();

// Span efficiency of a lifting surface: aspect ratio, washout (degrees),
// quarter-chord sweep (degrees, aft positive), taper ratio; interpolated in
// the built-in table, inputs held to its axes.
float ret_e(float aspec, float washo, float sweep, float taper);

// Loads airfoil foil_name into slot [RT][Re] of part en of aircraft slot p:
// from the "airfoils" folder beside the aircraft file, else from the default
// airfoil folder; a missing, damaged or corrupt airfoil raises the alert of
// afl_alert_type.
void load_foil_for_part(const std::string& foil_name, int p, int en, int RT, int Re);

// One row of the body's layout, for the code that walks the record field by
// field: `elem_bytes` 1 for text and byte fields, 4 for numbers.
struct acf_field_t {
    const char* name;
    int32_t offset;  // in the body; the file has it at offset + 5
    int32_t elem_bytes;
    int32_t count;   // elements
    int32_t is_pad;  // the alignment hole: carried, not a field
};

extern const acf_field_t acf_body_fields[];
extern const int acf_body_field_count;

// Reverses the byte order of every number of a record laid out by `fields`;
// text and byte fields stay as they are.
void acf_reverse_numbers(void* record, const acf_field_t* fields, int count);

// ---- the aircraft file ---------------------------------------------------------
// IO_type 0 reads the file named by the slot's `path` (set with `name` by the
// caller) into slot p; 1 writes slot p there; anything else does nothing.
// 1 when a read leaves an aircraft in the slot or a write stored the whole
// file, else 0. is_batch goes on to the design check.
int IO_acf(int IO_type, int p, int is_batch);

// 1 when the path lies inside the program folder `app_path` (letters compared
// without regard to case) and has no ".." component.
int path_is_legal(const char* path);

// Fills slot p (zeroed by the caller) from the image of a version-740 file,
// n bytes of it (a short image leaves the rest zero), in this machine's byte
// order whatever order the image was written in.
void acf_take_image(int p, const unsigned char* image, int n);

// Holds the counts that index the record's arrays (elements, engines, thrust
// points, tanks, flap detents, the steering gear) inside those arrays.
void acf_hold_counts(int p);

// The largest scale a panel slot may have: a slot scaled past it would
// cover the panel many times over, and painting it would take for ever.
constexpr float ACF_INS_SIZE_MAX = 4.0f;
// The smallest scale of a slot in use: at 0 or below its picture would be
// no picture at all, and its needles and labels would float unframed; below
// a half the labels a routine draws at their own size stand off the face.
constexpr float ACF_INS_SIZE_MIN = 0.5f;

// Holds the scale of every panel slot in use within ACF_INS_SIZE_MIN ...
// ACF_INS_SIZE_MAX, and that of an empty slot within 0 ... ACF_INS_SIZE_MAX
// (a non-finite one is left for the damage check); the number of slots
// held, with the first of them in *first (-1 for none) and its scale as read
// in *first_was.
int acf_hold_ins_sizes(int p, int* first, float* first_was);

// How far from the panel's origin a slot may stand: no panel picture
// reaches a tenth of it, so a slot farther out is damage, never a place.
constexpr float ACF_INS_PLACE_MAX = 1.0e4f;

// Whether panel slot i of aircraft p stands where a panel can show it (its
// centre finite and within ACF_INS_PLACE_MAX of the origin). The panel loops
// leave out a slot that does not; the record keeps what the file holds.
bool acf_ins_placed(int p, int i);

// The panel slots in use of aircraft p that stand nowhere a panel can show:
// their number, the first of them in *first (-1 for none), the coordinate
// that puts it out in *first_at (its y when *first_is_y is 1, else its x).
int acf_ins_misplaced(int p, int* first, int* first_is_y, float* first_at);

// Turns a record read from a big-endian image (`is_APL` not 0) into this
// machine's order: every number reversed, text and byte fields untouched.
void rev_bytes_new(int p);

// Root and tip airfoils whose two Reynolds numbers are too close to tell
// apart: the part uses the same pair at every speed (0 and 99.9 million).
void acf_settle_reynolds(airfoil_struct& a);

// The first field of the record's body holding a number that is no number
// (NaN or infinite), or null when every number is finite.
const char* acf_first_nonfinite(const veh_struct& v);

// What makes the aircraft file at path (':'-separated) unfit to read, as a
// sentence for the user, or empty when it is whole: the file opens, has an
// aircraft file's mark and a version that is read, a version-740 file holds
// exactly its body, and every number in it is finite.
std::string acf_file_damage(const std::string& path);

// Opens the aircraft file the user picked into slot p. The file is first read
// on trial, with nothing kept and no alert shown: when it is damaged or
// cannot be flown (a missing or corrupt airfoil, a failed design check), a
// message names the file and says why, and the aircraft in the slot stays as
// it was. Otherwise the aircraft is loaded. 1 when it was loaded.
int ACF_open_picked(int p, const std::string& name, const std::string& path);
// The trial read of ACF_open_picked alone: why the file at path cannot be
// flown in slot p, as a sentence, or empty when it can; nothing is kept.
std::string ACF_trial_read(int p, const std::string& name, const std::string& path);

// The user's own aircraft (name and path) while a stand-in flies in the
// user's slot because that one would not load; both empty when the user's
// slot flies what was asked for. The settings keep this one, so the stand-in
// flies for this start only.
extern std::string acf_user_choice_name, acf_user_choice_path;

// The cockpit object file that belongs to an aircraft file.
std::string acf_cockpit_obj_path(const char* acf_path);

// ---- older aircraft files -------------------------------------------------------
// The older record of the last version-600 or version-626 body read.
extern OLD_planestruct old;
extern const acf_field_t old_body_fields[];
extern const int old_body_field_count;

// Reads an aircraft file of version 600, 626 or 700 at path into slot p
// (zeroed by the caller) and converts it: 1 when one was read, else 0.
int OLD_IO_acf(const std::string& path, int p);

// Turns `old` read from a big-endian body into this machine's order: every
// number reversed, text and byte fields untouched.
void rev_bytes_old();

// The current part number of old part en (57 old parts, 73 current).
int new_en(int en);

// Fills slot p from `old`: fields renamed and renumbered, thrust points,
// tanks and propellers derived, defaults for what the old record lacks.
void ACF_old_to_new(int p);

// Settles the steering gear of an aircraft read from an older file.
void ACF_update(int p);

// ---- what follows from a design --------------------------------------------------
// Derives the settings of a freshly read design (file units), and for the
// user's aircraft what its panel offers.
void ACF_autoset(int p);

// Instruments drawn entirely at run time: nothing of theirs is painted into
// the panel image.
bool acf_ins_drawn_live(int type);

// Overlay layers whose instrument draws a plain stand-in of its own when
// the picture cannot be had (the three-needle altimeters' needles): a
// pilot still reads the altitude.
bool acf_ins_plain_needles(int type, int layer);

// The autopilot gains ACF_autoset gives an aircraft without gains of its own.
void ACF_autopilot_gains(veh_struct& v);

// The first design fault found raises its alert and ends the check; with no
// fault and slot 0 it sets the autopilot's gyro sources from the panel.
void ACF_check(int p, int is_batch);

// What the user's panel tells the program's settings: the equipment switches
// it carries and the mean positions of its engine levers (0 without any).
struct acf_panel_stg_t {
    int auto_fea_EQ, battery_EQ, avionics_EQ, generator_EQ, inverter_EQ, fuelpump_EQ;
    float thro_x_ctr, prop_x_ctr, mixt_x_ctr, heat_x_ctr, cowl_x_ctr;
};

// Loads the aircraft file veh[p].path into slot p (the default aircraft when
// it cannot be read).
int load_plane(int p);

// The coordinate on axis 'X', 'Y' or any other letter ('Z') of the point at
// element position el along part `part` of aircraft p (0 the root, k the base
// of element k, k + 0.5 its middle). A lifting part (8 and up) runs from its
// root arm along its current sweep and dihedral (flt[p]); a propeller blade
// (0-7) runs from the hub along its swept elements and ends with its last
// one ('Y' is 0).
float get_el_base_loc(int p, int part, float el, char axis);

// ---- the load sequence's stages, in their order (load_plane runs them) ---------
// File units to SI, derived engine, speed and gear limits, positions from the
// reference point (heights and fore-aft only).
void acf_units_to_si(int p);
// Positions from the centre of gravity, CG margins, tyre area, element
// set-up and the finite-wing loop over parts 0-43 with its report.
void acf_buildup(int p);
// Boost limits, propeller discs, engine masses, the shell and the unit-mass
// moments of inertia.
void acf_mass_buildup(int p);
// Measures body en of slot p (a weapon's body when is_wpn is nonzero) placed
// at (x, y, z): s_frn rises to its largest section, s_sid and s_top gain its
// side and top projections, swet_tot and the three moments its wetted area
// and area moments; the centre of its wetted surface goes to the aero
// pointers. The user's aircraft's bodies are reported, and one without
// frontal area stops the program.
void get_MI_S_body(int p, int en, int is_wpn, float x, float y, float z, float* s_frn, float* s_sid, float* s_top,
                   float* x_aero, float* y_aero, float* z_aero, float* swet_tot, float* Jxx_unitmass,
                   float* Jyy_unitmass, float* Jzz_unitmass);
// Slat effect, downwash map and downwash strength.
void acf_slats_downwash(int p);
// Mean chords, foil centroids and static margins.
void acf_centroids(int p);
// The user's aircraft's panel images, instrument textures and overlays, and
// its sound slots (engines 0-23, fixed slots 24-70 and 221).
void acf_panel_images();
// Whether the last acf_panel_images told `file` (separators as shown) as a
// picture that could not be read: the layer it leaves empty is not told
// again as missing.
bool acf_picture_told(const std::string& file);
void acf_sounds();

// One part's joined surface, handed from the joining step to the finite-wing
// factors.
struct acf_wing_t {
    float x_root, y_root, z_root;
    float x_tip, y_tip, z_tip;
    float c_root, c_tip;
    float inc_root, inc_tip;
    float sweep_25_mac, sweep_00_mac;
    float washout;
    float ls_D_ls0;
};
// Joins part P to the parts that continue it and derives semilen_JND, TR,
// AR, delta_fac and e of the joined surface.
void acf_join_part(int p, int P, acf_wing_t* w);

// The display name of part i (0-43).
const std::string& acf_part_name(int i);
// v right-aligned in `width` with `decimals` decimals (fixed-point).
std::string acf_num(float v, int width, int decimals);

// The finite-wing formulas of the build-up. The lift-slope ratio of a part
// of span efficiency e and aspect ratio AR; the biplane interference
// coefficient at gap over summed semi-spans r; the factors on the airfoil
// data of a part with lift-slope ratio ls, aspect ratio AR and mean sweep
// sweep_25 (degrees).
float acf_lift_slope_ratio(float e, float AR);
float acf_biplane_sigma(float r);
void acf_finite_wing_factors(float ls, float AR, float sweep_25, float* cl_D_cl0, float* al_D_al0,
                             float* cm_D_cm0);

// ---- weapons -------------------------------------------------------------------
// IO_type 0 reads weapon slot en of aircraft p from the file found for name
// (use_path 0) or from path (use_path nonzero) into wpn[en] and body entry
// en, in SI units about the weapon's CG; a missing file, or a name that is
// absolute or climbs out with "..", leaves the slot empty (`type` 0) and the
// rest as it was. IO_type 1 writes the slot as it stands (file units) and
// reloads the slots of aircraft p that name the same file. Every call ends
// with action_mode 0 and free_flyer by kind.
void IO_wpn(int IO_type, int p, int en, const std::string& name, const std::string& path, int use_path);
// The file of weapon `name` for aircraft p: the aircraft's own "weapons"
// folder when it holds a version-1 weapon file of that name, else the
// program's weapons folder.
void get_wpn_path(int p, const std::string& name, std::string* path);

// ---- neighbours ---------------------------------------------------------------
// Builds or finds a 3-D object; its model index, -1 when it cannot be read.
int build_obs(float x_cent, float z_cent, float psi, float dh, const std::string& basic_path,
              int object_type, int build_type);

// ---- supplied from above ----------------------------------------------------
// The routines the aircraft's own code calls that a higher subsystem builds,
// one table filled once by the program at start-up: the simulator's start
// (SIM_connect_imports) fills every entry; the briefing program's start puts
// in its own three program entries; the scenery and airfoil editors load no
// aircraft and leave it as it is. An entry left as it starts does nothing
// (AVPEventHook answers 1, as with no plug-in manager).
struct aircraft_imports_t {
    // The program's side (sim/start/, apps/preflighter/).
    // Takes the panel's settings into the program's own settings record (or
    // ignores them).
    void (*APPLICATION_acf_panel_stg)(const acf_panel_stg_t& s);
    // The slots in use now reach slot p (the simulator raises its slot count
    // to p + 1 at least).
    void (*APPLICATION_acf_slot_loaded)(int p);
    // The default aircraft, its path from the program folder and its file
    // name.
    void (*APPLICATION_acf_default_plane)(std::string* rel_path, std::string* file);

    // The glass instruments (panel/glass/): reads the tape, horizon and
    // instrument calibration specifications.
    void (*init_tapes_specs)();
    // The legacy panel (panel/legacy/): leaves out the user aircraft's
    // slots that would pass a frame's time, told once (OLD_panel_budget).
    void (*OLD_panel_budget)();

    // Panel picture paths of the aircraft load (aircraft_draw/geo/).
    // The user aircraft's panel picture of kind t into *path: 0 its own
    // picture of view view_sel (0 forward ... 7 left-front, 8 lit), 1 the
    // picture of its folder, 2 the default picture of its cockpit type; any
    // other kind, or a cockpit type outside 0 ... 7, leaves *path as it is.
    void (*panel_path)(int t, int view_sel, std::string* path);
    // The default panel picture of a cockpit type, nullptr outside 0 ... 7.
    const char* (*panel_default_path)(int cockpit_type);

    // The sound of the aircraft (cockpit_io/sound/): starts (1) the user
    // aircraft's looping sounds at volume 0, or stops (0) every slot. The
    // flight model's crash and reset call it here too.
    void (*SOUND_start_stop)(int start);
    // Loads the WAV file `file` of the sound folder `folder` ("engine:" ...)
    // into sound slot `slot`: the engine, propeller and starter sounds of the
    // aircraft (SOUND_fill_buffer).
    void (*SOUND_fill_buffer)(int slot, const std::string& folder, const std::string& file);

    // The aircraft's drawing (aircraft_draw/geo/): builds aircraft p's
    // drawable geometry and paint from veh[p] (load_plane_geo).
    void (*load_plane_geo)(int load_tex, int dump_start, int touch_up, int p);

    // The plug-in host (net/): forwards a simulator event to the plug-in
    // manager; 1 with no manager. The world's and the flight model's events
    // go here too.
    int (*AVPEventHook)(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                        long inFuture2);
    // Tells the plug-in host the file name and path of the aircraft being
    // loaded into slot p (AVPUpdatePlaneNameAndPath).
    void (*AVPUpdatePlaneNameAndPath)(int p, const std::string& name, const std::string& path);
};
extern aircraft_imports_t aircraft_imports;
