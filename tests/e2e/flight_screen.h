// Reading the simulator's picture back in the end-to-end tests: the frame as
// the program draws it, and the angle a panel needle shows in it.
#pragma once

#include <string>
#include <vector>

// The window's size in the end-to-end tests.
constexpr int FH_SCREEN_W = 1024, FH_SCREEN_H = 768;

// Draws one whole frame (every case of the scene, as the main loop does) and
// reads the back buffer: FH_SCREEN_W x FH_SCREEN_H RGB rows, bottom row first.
std::vector<unsigned char> fh_grab();

// Where the buffer swap of a main-loop pass reads the finished frame into
// (the same layout as fh_grab) before it shows it; null: not read.
extern std::vector<unsigned char>* fh_swap_grab;

// Buffer swaps the main loop has asked for (shown or, with the passes'
// drawing off, left out): the frames the program got to the end of.
extern long fh_frames_shown;

// One main-loop pass (fh_frame) and the frame it showed, as fh_grab reads
// it: the open window, the menus and the cursor as the user sees them.
std::vector<unsigned char> fh_grab_pass();

// The drawing's present model-view and projection matrices and viewport,
// read back where a test's wrapper of a drawing routine stands.
struct FhProjection {
    double mv[16], pr[16];
    int vp[4];
};
FhProjection fh_projection();
// Window pixels (y up) of the world point p through m: false when it lies
// behind the eye or beyond the far plane, or within `margin` pixels of the
// viewport's edges or outside it.
bool fh_to_window(const FhProjection& m, const double* p, double* w, double margin = 0.0);

// Writes a frame read by fh_grab or fh_grab_pass as a PNG picture; false
// when it could not be written.
bool fh_write_png(const std::string& path, const std::vector<unsigned char>& frame);

// An RGBA picture, row 0 at the bottom (as the screen is read).
struct fh_picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    const unsigned char* at(int s, int t) const { return &px[((size_t)t * w + s) * 4]; }
    int alpha(int s, int t) const { return at(s, t)[3]; }
};

// Reads a PNG picture of the program folder (a path in the program's own
// spelling); false when it does not read.
bool fh_read_png(std::string path, fh_picture* out);

// The angle of the needle of the user's panel slot i (degrees clockwise from
// 12 o'clock), read from the difference the needle makes on rings about its
// pivot between `with` (a fh_grab) and the same frame drawn without the
// needle; NAN when it makes none. `near_share`, when given, receives the
// share of that difference lying within 12 degrees of the angle: about 1 for
// one needle, far less for a strip of several drawn as one.
float fh_needle_angle(int i, const std::vector<unsigned char>& with, float* near_share = nullptr);

// The angle (degrees clockwise from 12 o'clock) of what differs between
// `with` and `without` on four rings of radii r0 ... r1 about the window
// pixel (px, py) (y up, from the lower left); NAN when nothing differs.
// `near_share` as for fh_needle_angle.
float fh_ring_angle(float px, float py, float r0, float r1, const std::vector<unsigned char>& with,
                    const std::vector<unsigned char>& without, float* near_share = nullptr);

// The forward view with the panel (1500) chosen as its menu does and a few
// frames run; the view in force is then ren.view_type_act.
void fh_panel_view();

// The first slot of instrument type `code` on the user's panel, -1 for none.
int fh_slot_of(int code);

// The window pixel (y down) of (dx, dy) slot pixels from slot i's origin.
void fh_slot_pixel(int i, float dx, float dy, int* px, int* py);

// Slot i's origin in window pixels (y up), on the whole pixel the panel
// draws it at.
void fh_slot_origin(int i, float* ox, float* oy);

// Sets up the panel's drawing of slot i as the panel pass hands an
// instrument its slot (its index, type, size and window origin), runs
// `body` (an instrument routine's capture, say) and puts everything back;
// returns what body returns.
void fh_slot_begin(int i, float keep[2]);
void fh_slot_end(const float keep[2]);
template <class F>
auto fh_as_slot(int i, F body) -> decltype(body())
{
    float keep[2];
    fh_slot_begin(i, keep);
    auto out = body();
    fh_slot_end(keep);
    return out;
}

// The mouse moved to (dx, dy) of slot i, its button pressed there, held for
// `held` seconds of frames, and let go: a quick click when held is 0.
void fh_slot_press(int i, float dx, float dy, float held = 0.0f);

// The button pressed at one point of slot i, dragged to another over frames
// held past the repeat delay, and let go there.
void fh_slot_drag(int i, float dx0, float dy0, float dx1, float dy1);

// Pixels of a frame (fh_grab layout) bright enough to be text on the set-up
// screens' dark panels (their three components add up to more than 260), in
// the rectangle (x0, y0) - (x1, y1) of the open window (window units, y up;
// clipped to the screen): where a label is drawn.
int fh_ink_pixels(const std::vector<unsigned char>& f, float x0, float y0, float x1, float y1);

// The correlation coefficient of two equally long series (a picture's cell
// against what a frame shows there): `flat` when either has no spread.
double fh_correlation(const std::vector<double>& a, const std::vector<double>& b, double flat);
