// Shared internals of the instrument-art generator: the table of instrument
// type codes it draws, the drawing helpers of the faces and overlay layers,
// the calibration texts and the default panel pictures.
#pragma once

#include <string>
#include <vector>

#include "../images/img_core.h"
#include "../images/img_font.h"

namespace ins {

// What an overlay layer holds. The frames of a strip lie side by side,
// frame 0 leftmost; a text or digit sheet is a grid of equal cells.
enum class Role {
    none,          // the layer is not used: no file
    needles,       // needle strip: every frame pivots at its centre, pointing up
    card,          // horizon card: sky, ground and pitch ladder
    symbols,       // attitude symbols: aircraft, flight-director bars, OFF flag
    roll_scale,    // roll scale turned with the bank angle
    bezel,         // bezel drawn over everything; its size is the clip box
    compass_card,  // heading card turning under the lubber line
    digits,        // digit sheet: 16 cells a row (0-9, '.', blank, '-', blank, blank, blank)
    text,          // text strip: 53 cells of 6 texels
    drum,          // rolling-digit drum: columns of 14 cells for -1.5 .. 12.5
    masks,         // window masks drawn over the counters
    lamps,         // lamp strip: frame 0 dark, frame 1 lit
    switches,      // switch strip: frame 0 off, frame 1 on
    knob,          // handle or knob cap; a handle strip ends in its shafts
    wheel,         // trim wheel: 10 frames, its ribs a tenth of a pitch further each
    scale_strip,   // run-time scale numbers: a grid of 16 x 4 cells
    // radios and navigation indicators
    pieces,         // a head's switch, button and lamp pictures, in the order its routine cuts them
    zero_digits,    // digit sheet whose leading-zero cell shows "0" (the transponder's one-digit numbers)
    sphere,         // the picture wrapped on a sphere: longitude 0-360 across, colatitude 180-0 down
    glass_card,     // an electric HSI's compass card, one frame per card mode
    glass_needles,  // an electric HSI's needle sheet with its label cells
    glass_bezel,    // an electric HSI's screen frame, one frame per card mode
    wiper_needles,  // the needle sheet of a wiper VOR: needles pivot at their frame centre
    // glass, head-up and remaining faces
    ladder,       // pitch ladder of the head-up display: frame k the line of 60 - 5k degrees
    glyphs,       // symbol strip of a glass display, frame by frame as its routine names them
    window,       // the frame or clip window of a glass element; its size is the clip box
    screen,       // background picture of a screen or map (one or more frames)
    atlas,        // map symbol and glyph atlas, the moving maps' layout
    atlas_strip,  // map symbol and glyph atlas, the supplement map's strip layout
    text_rows,    // text strip: 53 cells of 6 texels a row, rows in the display's colours
};

struct Layer {
    Role role;
    int frames;  // frames of the strip (1 for a single picture)
    int w, h;    // whole image in texels
    int rows;    // rows of a digit sheet or scale strip (else 1)
};

// How the face is drawn.
enum class Face {
    asi_preset,
    asi_adaptive,
    mach,
    attitude,
    altimeter,
    turn,
    slip,
    compass,
    heading,
    hsi,
    vsi,
    vor,
    adf,
    engine_round,
    plate_switch,
    plate_lamp,
    readout_knob,  // a target's digit window with its knob to the right
    handle_track,
    trim,
    flap_round,
    radar_alt,
    fuel_round,
    tail_number,
    master_caution,
    gear_handle,
    gear_light,
    vario,
    // radios and navigation indicators
    radio_head,
    audio_panel,
    markers,
    transponder,
    gps,
    fms,
    glass_hsi,
    vor_wiper,
    vor_plain,
    rmi,
    // glass, head-up and remaining faces
    glass,        // a self-lit glass screen or element: dark glass in a thin frame
    hud,          // a head-up display element: clear glass with a faint frame
    pfd,          // the primary flight display: bezel, screen, soft keys and knobs
    named_plate,  // a switch, button, lamp or knob plate with its name
    named_dial,   // a round dial with its name
    named_lever,  // a lever track with its name
};

struct Instrument {
    int code;
    Face face;
    int w, h;                   // face size
    std::vector<Layer> layers;  // layers 1 .. n; a code has at most four
    std::string style;          // GA, BC or HM
    float lo = 0, hi = 0;       // scale range (dials with a printed scale)
};

// Every instrument type code the generator draws, in code order.
const std::vector<Instrument>& table();

// The program-folder path of an image path "cockpit:a:b.png", relative to
// the program folder: "Resources/bitmaps/cockpit/a/b.png".
std::string file_of(const std::string& ins_path);
// path less ".png" followed by `tail`.
std::string with_tail(const std::string& path, const char* tail);

// Colours shared by the faces: numerals and ticks against the face keep a
// contrast ratio above 7:1.
img::Rgba face_black();
img::Rgba marking_white();

// The preset airspeed law of codes 74-79 and 527, in degrees clockwise
// from 12 o'clock.
float asi_to_ang(int code, float v);

// The pitch scale of the horizon cards, in card texels.
constexpr int kCardW = 128, kCardH = 576, kCardZero = 288;
constexpr float kCardPixPerDeg = 3.0f;

// The magnetic compass card: a tape from 412 degrees at its left edge down
// to -52 at its right, seen through a window of kCompassWindowW texels.
constexpr int kCompassTapeW = 928, kCompassTapeH = 32, kCompassWindowW = 76;
constexpr float kCompassLeftDeg = 412.0f, kCompassSpanDeg = 464.0f;

// Rolling-digit drums: 13 columns of 12 texels, 14 cells of 16 texels; the
// GA altimeter's small setting drum: columns of 8, cells of 12 texels.
constexpr int kDrumCol = 12, kDrumCell = 16, kDrumCols = 13;
constexpr int kBaroDrumCol = 8, kBaroDrumCell = 12;

// The fonts the generator sets its numerals in.
struct Fonts {
    img::Font numerals;  // DejaVu Sans Bold, 13 px
    img::Font small;     // DejaVu Sans Condensed Bold, 9 px
    img::Font cells;     // DejaVu Sans Condensed Bold, 11 px, for digit and text cells
    img::Font tiny;      // DejaVu Sans Condensed Bold, 7 px, for the names on small keys and label cells
    img::Font fine;      // DejaVu Sans Condensed Bold, 8 px, for the letters of text cells of 7 texels that close up at 7 px
    // DejaVu Sans Bold from kKeyPpem0 px up, one px a step: a button's name
    // in the largest size its picture holds (wide letters: an M shrunk to
    // three quarters stays apart from an N)
    img::Font key[8];
};
inline constexpr int kKeyPpem0 = 7;

// Draws the face and every layer of one instrument into the staging folder
// `out`; false after a message when a file cannot be written.
bool draw_instrument(const std::string& out, const Instrument& in, Fonts& fonts);

// The face alone of one instrument, into a canvas of the table's size;
// false after a message when it cannot be drawn.
bool draw_face_only(img::Canvas& cv, Fonts& fonts, const Instrument& in);

// The speeds of the aircraft the legacy test panels are built on, knots:
// its airspeed dial's white, green and yellow arcs and red line; and the
// top of its exhaust-gas temperature gauge, in the gauge's own units.
struct LegacySpeeds {
    float vso, vs, vfe, vno, vne, max_egt;
};
extern LegacySpeeds legacy_speeds;
// Reads them from an aircraft description file (lines "key value"); false
// after a message naming the file and the key when one is missing or bad.
bool read_legacy_speeds(const std::string& acd);

// Writes the legacy test aircraft's own faces (those its legacy routines
// need other than the bundled ones) into its folder under `out`; false
// after a message when one cannot be written.
bool write_legacy_faces(const std::string& out, Fonts& fonts);

// Writes every calibration file; false after a message on failure.
bool write_calibration(const std::string& out);

// Writes the eight default panel pictures.
bool write_panels(const std::string& out);

// ---- shapes and type shared by every face and layer ------------------------
// Canvas texels with y up; clock angles in degrees clockwise from 12 o'clock.

img::Rect whole(const img::Canvas& cv);
// The point at radius r and clock angle a from (cx, cy).
void polar(float cx, float cy, float a, float r, float* x, float* y);
void tick(img::Canvas& cv, float cx, float cy, float a, float r1, float r2, float hw, const img::Rgba& c);
void disc(img::Canvas& cv, float cx, float cy, float r, const img::Rgba& c);
void ring(img::Canvas& cv, float cx, float cy, float r, float hw, const img::Rgba& c);
void box(img::Canvas& cv, float cx, float cy, float hw, float hh, float radius, const img::Rgba& c);
void segment(img::Canvas& cv, float ax, float ay, float bx, float by, float hw, const img::Rgba& c);
void polygon(img::Canvas& cv, const std::vector<float>& xy, const img::Rgba& c);
// Text centred on (x, y); the cap height is about 0.73 em.
void centred(img::Canvas& cv, img::Font& f, int ppem, const std::string& s, float x, float y, const img::Rgba& c);
// The round face: bezel ring and black dial.
void round_face(img::Canvas& cv);
void knob(img::Canvas& cv, float x, float y, float r);

// ---- glass, head-up and remaining faces ----------------------------------

// Adds the glass, head-up, orbiter and map instruments, and a named face for
// every code that no row added before it draws; so it runs last.
void add_glass_and_rest(std::vector<Instrument>& t);
// The face of a glass or remaining instrument (the faces above).
bool draw_glass_face(img::Canvas& cv, Fonts& fonts, const Instrument& in);
// A layer of one of the roles above.
void draw_glass_layer(img::Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l);
// The symbol strips whose frames their routines name (the primary flight
// display's, the head-up display's, tapes, trends, pointers and the maps'
// and orbiter's aircraft): false when the strip is none of them.
bool draw_named_symbols(img::Canvas& cv, const Instrument& in, const Layer& l);
// The head-up ladder's pitch beside both ends of every line of ten degrees,
// `half` texels from the line's middle; and the bank scale of its fixed
// picture about the bank pivot (the picture's centre).
void draw_ladder_numbers(img::Canvas& cv, Fonts& fonts, const Layer& l, float half);
void draw_hud_bank_scale(img::Canvas& cv);
// The characters of the 53 text cells, in cell order.
extern const char kTextCells[];
// The colour of row `row` of a text strip of `rows` rows on code `code`.
img::Rgba text_row_colour(int code, int row, int rows);

// A label the generator printed on a face, for the recognition check.
struct Label {
    int code;
    std::string text;
    float x, y;    // centre, face texels from the face centre (y up)
    float hw, hh;  // half width and half height of the numeral's box
};
// The labels drawn so far by this thread.
std::vector<Label>& labels();

// The name a control's face or lamp carries, as drawn: one line, or two
// (top line first, joined by a blank), with the box of its print and the
// size of the face or lamp frame it is printed in.
struct Placard {
    int code;
    std::string text;
    float x, y;    // centre of the print, texels from the area's centre (y up)
    float hw, hh;  // half width (the run's advance) and half height of the print
    float area_w, area_h;
};
// The name a pilot reads on the named face of `code`, words separated by
// blanks; null when the face carries none.
const char* pilot_name(int code);

// The placards drawn so far by this thread.
std::vector<Placard>& placards();

// ---- radios and navigation indicators ----------------------------------------

// Adds the radio heads, audio panels, marker lights, transponders, GPS and
// FMS heads, the globe and ball, the electric HSIs, VOR, ADF and RMI
// indicators to the table.
void add_radios_and_indicators(std::vector<Instrument>& t);

// The face of a radio or indicator code (its Face is one of the block
// above); false when the code is none of them.
bool draw_radio_or_indicator_face(img::Canvas& cv, Fonts& fonts, const Instrument& in);
// One layer of a role of the block above; false when the role is none of them.
bool draw_radio_or_indicator_layer(img::Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l, int layer);
// The instrument whose drawing a layer of the common roles follows: a plain
// VOR, a wiper VOR and an RMI draw their cards and bezels as the VOR and ADF
// indicators do.
Instrument layer_look(const Instrument& in);
// The radio stack's faces and pictures (ins_radios.cpp); false for other faces.
bool draw_radio_face(img::Canvas& cv, Fonts& fonts, const Instrument& in);
bool draw_radio_pieces(img::Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l, int layer);
// The face of transponder `code` as a legacy panel shows it: the legacy
// routine draws no key of its own, so the face carries its ident key.
void draw_legacy_xpndr_face(img::Canvas& cv, Fonts& fonts, int code);

void draw_compass_rose(img::Canvas& cv, Fonts& fonts, float r_out, bool letters);

}  // namespace ins
