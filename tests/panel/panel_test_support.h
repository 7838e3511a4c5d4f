// What the panel tests share: a record of the instrument routines the panel
// loop hands its slots to (the linker sends their calls here, --wrap), an
// empty user aircraft, overlay strips of known sizes, and the decoding of
// captured quads into overlay layer, frame, centre and angle.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "panel/panel.h"
#include "tests/platform/ogl_feedback.h"

// One call of an instrument routine, with the slot context it saw.
struct pc_call {
    std::string name;
    int slot, type;
    float win_x, win_y, size;
    std::vector<float> args;
};

struct panel_calls_struct {
    std::vector<pc_call> calls;
    // A hook replaces the routine it names; without one the call goes on to it.
    std::map<std::string, std::function<void(const pc_call&)>> hooks;
    std::vector<pc_call> named(const std::string& name) const;
};
extern panel_calls_struct panel_calls;

// Records the call; true when no hook took it. A call made from within a
// recorded routine is the routine's own business: it goes on unrecorded.
bool pc_record(const char* name, std::vector<float> args);
// Records the call however deep it is made: for the sounds and tapes an
// instrument hands on, which its own tests read.
bool pc_record_leaf(const char* name, std::vector<float> args);
// Runs a recorded routine's own body.
void pc_nested(const std::function<void()>& body);

// ---------------------------------------------------------------------------
// Overlay strips
// ---------------------------------------------------------------------------

// Fixture strips: each layer's frames are FRAME_W pixels wide and the layer's
// own height tall, in a power-of-two texture of width 512, height 64; the
// height tells a drawn quad's layer.
inline constexpr float PT_FRAME_W = 16.0f;
inline constexpr float PT_LAYER_H[5] = {0.0f, 20.0f, 24.0f, 28.0f, 30.0f};

inline int pt_tex(int slot, int layer) { return PANEL_OVERLAY_TEX + VEH_INS * (layer - 1) + slot; }

// Gives slot `slot` fixture strips of `frames` frames on all four layers.
void pt_strips(int slot, int frames);

// A captured overlay quad, folded back from its corners.
struct pt_quad {
    int layer;             // by the quad's height (0: none matches)
    int frame;             // by its texture window
    float cx, cy;          // centre, window pixels
    float angle;           // degrees clockwise from 12 o'clock
    float w, h;            // size on the screen
    float s0, s1, t0, t1;  // texture window
    float r, g, b;         // colour of its first corner
};

// The digit cells of a read-out in the captured quads q, drawn from (x, y)
// pixels about the slot origin (ox, oy) rightwards, n of them and a dash
// just before, from a digit sheet of `rows` rows 30 pixels high, as text:
// digits, '.', '-', '_' the lead-zero cell, 'u' the underscore cell.
std::string pt_readout(const std::vector<pt_quad>& q, float ox, float oy, float x, float y, int n, int rows);

// The textured quads of a capture (a quad returned as two triangles counts
// once), with the layer read at scale `scale`.
std::vector<pt_quad> pt_quads(const std::vector<fb_prim>& prims, float scale = 1.0f);

// An empty user aircraft (every slot -1, scale 1), a fresh mouse with no menu
// open, the drawing origin at (0, 0) and an empty call record. False without
// a display.
bool pt_fresh_panel();

// Puts instrument `type` in slot `slot` at (x, y), scale 1.
void pt_slot(int slot, int type, float x, float y, float size = 1.0f);
