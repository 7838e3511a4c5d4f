// The whole simulator in this process, headless but for its window under
// Xvfb: started by init_sim from a copy of the program folder, run one
// main-loop pass at a time on a clock of its own, keys delivered to the
// window procedure as the host layer delivers them. Alerts are taken
// instead of shown (an alert window would wait for a click) and counted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_env.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

// The alerts raised since the last fh_start, one line each.
extern std::vector<std::string> fh_alerts;
// The same, as one text with a line break after each (for failure messages).
std::string fh_alerts_text();

// Copies the program folder (links to the bundled files, preferences of its
// own that skip the language choice and the first-run notice) and runs the
// simulator's start-up in it; called again in the same process, starts a
// new flight as the first start did (its airport, runway and aircraft), so
// that no test inherits what an earlier one chose. False when no window
// could be made.
bool fh_start();

// Chooses the aircraft the way the aircraft-open dialog does (its path
// within the program folder, e.g. "Aircraft/Gliders/Swift 18/Swift 18.acf")
// and starts it where that menu command starts it. False when the file does
// not exist in the program folder.
bool fh_choose_aircraft(const std::string& rel_path);

// Starts a new flight at the airport of the present one through the
// airport-start menu: kind is START_RUNWAY, START_SHORT_FINAL or
// START_LONG_FINAL (sim.h), on the airport's runway end number rwy_end (two
// per runway). False when the airport is not in the local airport list.
bool fh_start_airport(int kind, int rwy_end = 0);

// Calm air, as the weather screen sets it: no wind, shear, turbulence,
// gusts, thermals or changing weather; and a haze of 5 km.
void fh_calm_air();

// One main-loop pass, dt seconds of the clock later.
void fh_frame(float dt = 0.02f);

// The flights draw every pass as the program does, but into a corner an
// eighth of the window's width and height: every pass, state change and
// draw call runs, at a sixty-fourth of the software renderer's fill. The
// tests that read the picture ask for the whole window (on 1) and give it
// back (on 0) when they end.
void fh_full_frame(bool on);
// The whole window for as long as it lives.
struct FhFullFrame {
    FhFullFrame() { fh_full_frame(true); }
    ~FhFullFrame() { fh_full_frame(false); }
    FhFullFrame(const FhFullFrame&) = delete;
    FhFullFrame& operator=(const FhFullFrame&) = delete;
};
// Whether the whole window is asked for now.
bool fh_full_frame_asked();
// The corner again for as long as it lives, within a test that asks for the
// whole window: passes that only lead up to a picture (a camera easing
// out, a flight settling) run every pass and draw call at the corner's
// fill; the whole window is asked for again, as before, at its end.
struct FhCornerFrame {
    FhCornerFrame() : was_(fh_full_frame_asked()) { fh_full_frame(false); }
    ~FhCornerFrame() { fh_full_frame(was_); }
    FhCornerFrame(const FhCornerFrame&) = delete;
    FhCornerFrame& operator=(const FhCornerFrame&) = delete;

private:
    bool was_;
};

// Whether the main-loop passes draw the scene and the panel (on at every
// start). A flight that looks at no picture turns it off: its passes run
// all but the drawing, at a fraction of the cost; fh_grab and the picture
// helpers still draw when they are called, and the passes draw while the
// whole window is asked for (fh_full_frame).
void fh_draw_passes(bool on);
// Whether the drawing now asked for is to happen (false only within a
// main-loop pass that is not to draw); read by the flights' wrappers of the
// frame's drawing and buffer swap (flight_passes.cpp).
bool fh_pass_draws();

// A key going down and up, by its virtual-key code.
void fh_key(unsigned int vk);

// The first field of the user's flight state that is NaN or infinite, or
// "" when there is none.
std::string fh_nan_field();

// The pilot's hands on a joystick: a software device (attached on the first
// call) whose axes 0 to 3 carry pitch, roll, yaw and throttle, calibrated to
// their full travel, with no null zone and sensitivity 1. Moves the axis of
// `function` (1 pitch, 2 roll, 3 yaw: -1 ... 1; 4 throttle: 0 ... 1) to the
// raw position from which the joystick reader gives the control step
// `value` at the next frame (to the device's resolution of 1/100 of travel).
// An axis left where it was is not handed on again; the yoke keeps it.
void fh_axis(int function, float value);

// The pilot's joystick pulled out, as a device unplugged from the computer:
// the program finds it gone at its next read. The next fh_axis plugs a new
// one in. False when none was plugged in.
bool fh_unplug_stick();

// The hands let go: the stick and pedals (axes 1 to 3) centred.
void fh_hands_off();

// Two seconds at the 0.02 s frame after a flight at a slow machine's 0.08 s:
// the frame-rate governor, which counts slow seconds over the whole run as
// the program does, starts its count again, so that the next flight of the
// process meets no low-frame-rate notice it did not earn.
void fh_fast_again();

// The throttle keys pressed, all at once, until every lever stands within
// 0.025 of r (the first engine's lever read).
void fh_throttle_to(float r);

// Called by the first fh_start of a process with its copy of the program
// folder, just before the simulator's start-up: a test may take files away
// there (the copy's files are links; removing one leaves the bundled file).
extern void (*fh_before_start)(const std::string& app_dir);

// Called after each alert the harness takes instead of showing it (null:
// nothing more): a test may do there what the shown message does to the
// screens, the message window opened and closed again to `close_to`.
extern void (*fh_on_alert)(int close_to, int type);

// ---------------------------------------------------------------------------
// The set-up screens by the mouse and keys, as the user reaches them
// ---------------------------------------------------------------------------

// Chooses the menu item that issues `code` as the user does from the flight:
// a click on its bar title, on each parent item of its sub-menus, then on
// the item, each a host mouse event on the rectangle the menu bar laid out
// for it, a main-loop pass after each press and release. False when no
// menu item issues the code.
bool fh_menu_pick(int code);

// The mouse pressed and let go at (x, y) of the open window (window units,
// y up), turned into the window's pixels by mnw.xy_scale and mnw.x_off; a
// main-loop pass after the press and one after the release.
void fh_win_click(float x, float y);

// The mouse pressed at (x0, y0), moved to (x1, y1) over `steps` passes with
// the button held, and let go there.
void fh_win_drag(float x0, float y0, float x1, float y1, int steps = 4);

// The keys of `text` typed into the open window, each as btn_harness.h
// types it (its key and Shift), through the host's event queue, then one
// main-loop pass.
void fh_win_type(const std::string& text);

// The records a situation or preference file gives back: read into cleared
// copies of the settings, window, constants, environment, weather and
// rendering records.
struct fh_situation {
    std::unique_ptr<stg_struct> stg;
    std::unique_ptr<mnw_struct> mnw;
    std::unique_ptr<con_struct> con;
    std::unique_ptr<env_struct> env;
    std::unique_ptr<atm_struct> atm;
    std::unique_ptr<ren_struct> ren;
};

// Reads the preference file `path` of kind `type` (PRF_RESOLUTION,
// PRF_GENERAL, ...) into cleared records and hands those over; the flight's
// own records are left as they were. False when the file was not read.
bool fh_read_prefs(int type, const std::string& path, fh_situation* out);

// Saves the situation through its menu item (302), the save dialog answered
// with `path`, then reads the file's general block back into cleared
// records and hands those over; the flight's own records are left as they
// were. False when the file was not written or not read.
bool fh_save_situation(const std::string& path, fh_situation* out);
