// The glass displays (EFIS elements, ECAM screens, the synthetic-terrain and
// camera screens, the primary and multifunction displays), the head-up
// display elements, the three orbiter entry displays, the moving maps with
// their symbol atlases, and a named face for every other instrument code.
// Each layer has the frames and cells its routine cuts it into.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ins_local.h"
#include "panel/legacy/old_atlas_table.h"
#include "platform/hl_types.h"

namespace ins {

const char kTextCells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";

namespace {

using img::Canvas;
using img::Rect;
using img::Rgba;
using R = Role;
using F = Face;

constexpr float kPi = 3.14159265358979f;

// ---- table -------------------------------------------------------------------

Layer skip() { return Layer{R::none, 1, 0, 0, 1}; }
Layer strip(Role r, int frames, int fw, int fh) { return Layer{r, frames, frames * fw, fh, 1}; }
Layer single(Role r, int w, int h) { return Layer{r, 1, w, h, 1}; }
// Digit sheets: 16 cells of 8 x 12 texels a row; text strips 53 cells of 6
// texels, rows of 10.
Layer digits(int rows) { return Layer{R::digits, 1, 16 * 8, rows * 12, rows}; }
// Cells of 6 x 9 texels, for read-outs set close together on a small element.
Layer narrow_digits(int rows) { return Layer{R::digits, 1, 16 * 6, rows * 9, rows}; }
Layer text(int rows) { return Layer{R::text_rows, 1, 53 * 6, rows * 10, rows}; }
// Cells of 4 x 7 texels: the entry display's tapes set a number's last
// place 4 units left of the tick column, each place one cell further left.
Layer tape_digits(int rows) { return Layer{R::digits, 1, 16 * 4, rows * 7, rows}; }
// The primary flight display sets its lines 7 units apart: cells of 6 x 7
// texels in the small face.
Layer fine_text(int rows) { return Layer{R::text_rows, 1, 53 * 6, rows * 7, rows}; }
Layer drum(int cols) { return Layer{R::drum, 1, cols * kDrumCol, 14 * kDrumCell, 1}; }
// The moving maps' atlas: 512 x 512, symbols and a quarter-turned glyph
// column; the supplement map's: one strip of upright glyphs and symbols.
Layer atlas() { return single(R::atlas, 512, 512); }
Layer atlas_strip() { return single(R::atlas_strip, 512, 32); }

// The glass horizontal situation indicators: a heading tape under a window
// (3 marks), or a rose with 9 symbols; the heading read-out's digits.
std::vector<Layer> hsi_tape()
{
    return {single(R::screen, 860, 24), strip(R::glyphs, 3, 16, 24), single(R::window, 128, 32), digits(3)};
}
std::vector<Layer> hsi_rose(bool arc)
{
    return {single(R::compass_card, 112, 112), strip(R::glyphs, 9, 20, 112),
            arc ? single(R::window, 128, 72) : single(R::bezel, 128, 128), digits(3)};
}
// The airspeed trend: base, bar, and the two arrow heads.
std::vector<Layer> trend() { return {strip(R::glyphs, 4, 8, 16)}; }
// Speed and altitude tapes: drum, the read-out window's frames and bugs,
// the tape's window, the scale's digits (a row per digit place).
std::vector<Layer> speed_tape()
{
    return {drum(3), strip(R::glyphs, 5, 40, 24), single(R::window, 48, 128), digits(4)};
}
// The head-up tape's drum reads the altitude in feet, to six places (a
// re-entry starts above 100,000 ft); the primary display's reads its tens
// under a window that shows the units.
std::vector<Layer> altitude_tape(int drums = 4)
{
    return {drum(drums), strip(R::glyphs, 6, 40, 24), single(R::window, 56, 128), digits(6)};
}

}  // namespace

void add_glass_and_rest(std::vector<Instrument>& t)
{
    // a code some row before has drawn keeps that row
    std::vector<char> has(INS_PATHS, 0);
    for (const Instrument& in : t) has[in.code] = 1;
    auto add = [&](int code, Face f, int w, int h, std::vector<Layer> layers) {
        if (has[code]) return;
        has[code] = 1;
        t.push_back(Instrument{code, f, w, h, std::move(layers), "", 0, 0});
    };
    const std::vector<Layer> horizon = {single(R::card, kCardW, kCardH), strip(R::symbols, 6, 96, 96),
                                        single(R::roll_scale, 128, 128), single(R::bezel, 112, 112)};
    const Layer plain = single(R::screen, 64, 20);

    // ---- EFIS elements -----------------------------------------------------
    for (int c : {166, 484}) add(c, F::glass, 128, 128, horizon);
    add(167, F::glass, 136, 40, hsi_tape());
    add(168, F::glass, 136, 80, hsi_rose(true));
    add(169, F::glass, 136, 136, hsi_rose(false));
    add(170, F::glass, 64, 136, speed_tape());
    add(171, F::glass, 72, 136, altitude_tape());
    add(172, F::glass, 40, 136, {single(R::screen, 32, 128), strip(R::needles, 3, 16, 112)});
    add(173, F::glass, 104, 24, {single(R::screen, 96, 16), single(R::glyphs, 12, 12)});
    add(174, F::glass, 24, 104, {single(R::screen, 16, 96), single(R::glyphs, 12, 12)});
    // speeds and wind: a row per digit place (9 rows), the wind arrow
    // the speeds side by side 29 units apart and the wind rows 9 units
    // below them: narrow cells keep each read-out clear of the next and of
    // the face's edges
    add(175, F::glass, 96, 48, {single(R::screen, 88, 40), single(R::glyphs, 16, 16), skip(), narrow_digits(9)});
    add(587, F::glass, 64, 32, {single(R::screen, 56, 24), skip(), skip(), digits(9)});
    add(588, F::glass, 96, 40, {single(R::screen, 88, 32), single(R::glyphs, 16, 16), skip(), digits(9)});
    // the navigation sources: NAV, ADF, VOR in three frames and text rows
    for (int c : {176, 177}) add(c, F::glass, 72, 40, {strip(R::screen, 3, 64, 32), skip(), skip(), text(3)});
    // three rows of the small face, each clear of the next on the 32-texel screen
    add(178, F::glass, 72, 40, {strip(R::screen, 2, 64, 32), skip(), skip(), fine_text(3)});
    add(179, F::glass, 64, 24, {plain, skip(), skip(), digits(3)});
    add(180, F::glass, 64, 24, {plain, skip(), skip(), digits(5)});
    add(181, F::glass, 72, 24, {plain, skip(), skip(), digits(5)});
    for (int c : {590, 591}) add(c, F::glass, 72, 24, {plain, skip(), skip(), digits(5)});
    add(182, F::glass, 64, 24, {plain, skip(), skip(), digits(4)});
    add(586, F::glass, 64, 24, {strip(R::screen, 2, 64, 20), skip(), skip(), digits(4)});
    add(596, F::glass, 64, 24, {plain, skip(), skip(), digits(3)});
    for (int c : {451, 452}) add(c, F::glass, 64, 24, {strip(R::screen, 2, 64, 20), skip(), skip(), digits(3)});
    // flaps: scale, then the bar, the moving and the settled pointer
    add(183, F::glass, 40, 80, {single(R::screen, 16, 64), strip(R::glyphs, 3, 16, 12), skip(), digits(4)});
    add(184, F::glass, 64, 40, {strip(R::screen, 3, 56, 32)});
    add(445, F::glass, 16, 128, trend());

    // ---- ECAM --------------------------------------------------------------
    // pointers of the FCON and HYD pages; text in three colour bands
    // the screen as large as its pages' widest rows (x -70 ... 70) and their
    // twelve rows (y -62 ... 58) with a margin: small enough to sit on a
    // full airliner panel at its own size, where its 6 x 10 text reads
    add(193, F::glass, 160, 144, {strip(R::glyphs, 2, 16, 32), skip(), skip(), text(3)});
    add(194, F::glass, 256, 256, {strip(R::glyphs, 2, 16, 32), strip(R::screen, 2, 40, 20), skip(), text(3)});
    add(195, F::glass, 256, 224, {skip(), skip(), skip(), text(1)});
    for (int c = 206; c <= 210; ++c) add(c, F::glass, 48, 32, {strip(R::screen, 2, 40, 20)});

    // ---- synthetic terrain and camera screens -----------------------------------
    add(191, F::glass, 192, 144, {});
    for (int c : {435, 589}) add(c, F::glass, 192, 144, {single(R::window, 192, 144)});

    // ---- moving maps --------------------------------------------------------
    // backgrounds (3 frames), roses (2), the atlas, the foregrounds (4)
    for (int c : {185, 186, 187, 371, 372, 373})
        add(c, F::glass, 256, 256,
            {strip(R::screen, 3, 240, 240), strip(R::screen, 2, 240, 240), atlas(), strip(R::glyphs, 4, 24, 24)});
    add(331, F::glass, 256, 224,
        {strip(R::screen, 3, 240, 200), strip(R::screen, 2, 200, 24), atlas_strip(), strip(R::glyphs, 4, 24, 24)});
    add(333, F::glass, 256, 256, {skip(), single(R::compass_card, 240, 240)});
    add(192, F::glass, 256, 256, {strip(R::screen, 3, 240, 240), strip(R::screen, 2, 240, 240), atlas(), strip(R::glyphs, 4, 24, 24)});

    // ---- primary and multifunction display -----------------------------------
    // horizon, 32 symbol frames (the last two the soft-key highlight, read
    // as frame 15 of 16) tall enough for the arc's heading bug 71 units out
    // with its outline, the bezel that sets the display unit (314 wide), the
    // text strip of 6 rows
    add(611, F::pfd, 408, 320,
        {single(R::screen, 512, 512), strip(R::glyphs, 32, 32, 146), single(R::window, 314, 290), fine_text(6)});
    // the map fills layer 1; rose, atlas and the two track frames
    add(612, F::glass, 288, 160,
        {single(R::screen, 272, 144), single(R::compass_card, 144, 144), atlas(), strip(R::glyphs, 2, 24, 24)});

    // ---- orbiter -----------------------------------------------------------
    // primary display: captions in row 0 of 4, tape digits and read-outs in
    // the 4 rows of the digit strip, narrow enough that a tape's numbers end
    // left of its ticks, inside its box
    add(188, F::glass, 256, 256, {skip(), skip(), text(4), tape_digits(4)});
    // horizontal situation: aircraft and prediction dot; vertical: aircraft,
    // predictor and trail dot; one text row each
    add(189, F::glass, 248, 304, {strip(R::glyphs, 2, 16, 16), skip(), skip(), text(1)});
    add(190, F::glass, 264, 304, {strip(R::glyphs, 3, 16, 16), skip(), skip(), text(1)});

    // ---- head-up display ------------------------------------------------------
    add(553, F::hud, 320, 256, {});
    // 25 ladder lines, 9 symbols (8 the failure picture), the clip window,
    // the heading numbers' 2 rows
    add(554, F::hud, 256, 256,
        {strip(R::ladder, 25, 40, 240), strip(R::glyphs, 9, 96, 96), single(R::window, 240, 240), digits(2)});
    add(555, F::hud, 64, 136, speed_tape());
    add(556, F::hud, 72, 136, altitude_tape(6));
    add(557, F::hud, 136, 80, hsi_rose(true));
    add(558, F::hud, 136, 40, hsi_tape());
    add(559, F::hud, 104, 24, {single(R::screen, 96, 16), single(R::glyphs, 12, 12)});
    add(560, F::hud, 24, 104, {single(R::screen, 16, 96), single(R::glyphs, 12, 12)});
    add(561, F::hud, 16, 128, trend());
    // read-outs: as many digit rows as digits
    const std::pair<int, int> readouts[] = {{562, 4}, {563, 5}, {565, 4}, {566, 4}, {568, 4}};
    for (const auto& [c, rows] : readouts) add(c, F::hud, 64, 24, {plain, skip(), skip(), digits(rows)});
    add(564, F::hud, 64, 24, {strip(R::screen, 2, 64, 20), skip(), skip(), digits(4)});
    add(567, F::hud, 48, 40, {single(R::screen, 40, 16), single(R::glyphs, 16, 16), skip(), digits(2)});
    for (int c : {569, 570, 571}) add(c, F::hud, 24, 24, {single(R::screen, 20, 20)});
    add(572, F::hud, 48, 24, {strip(R::screen, 5, 40, 16)});

    // ---- engine gauges ------------------------------------------------------------
    // Round ones turn one needle (layer 2) over the scale they print at run time
    // from their digit strip (layer 4); the round-digital and the ECAM round
    // ones also roll a drum (layer 1) under its window (layer 3). Linear ones
    // stretch a bar (layer 1) under a fixed picture (layer 2) with a read-out
    // whose digit strip has a row per place (layer 3).
    const Layer needle = single(R::needles, 16, 112), window = strip(R::masks, 1, 52, 20);
    for (int c : {294, 296, 297, 298, 300, 310, 323, 598, 599, 607, 608})
        add(c, F::named_dial, 96, 96, {skip(), needle, skip(), digits(4)});
    for (int c : {301, 302, 303, 304, 305, 306, 307, 462, 540, 541, 542})
        add(c, F::named_dial, 96, 96, {drum(4), needle, window, digits(4)});
    for (int c = 196; c <= 205; ++c) add(c, F::glass, 96, 96, {drum(4), needle, window, digits(4)});
    const std::vector<Layer> linear = {single(R::screen, 8, 96), single(R::glyphs, 24, 12), digits(4)};
    for (int c : {308, 309, 311, 312, 313, 314, 463, 543}) add(c, F::named_lever, 32, 128, linear);
    for (int c = 573; c <= 582; ++c) add(c, F::glass, 32, 128, linear);

    // ---- switches, selectors and knobs of the panel ----------------------------------
    // Layer 1 holds a frame per position: toggles flip between two, rotary
    // selectors and knobs turn their pointer across theirs.
    const std::pair<int, int> positions[] = {
        // momentary buttons and latching switches
        {1, 2},
        {2, 2},
        {3, 2},
        {4, 2},
        {7, 2},
        {8, 2},
        {9, 2},
        {10, 2},
        {13, 2},
        {15, 2},
        {16, 2},
        {17, 2},
        {18, 2},
        {19, 2},
        {32, 2},
        {36, 2},
        {140, 2},
        {377, 2},
        {379, 2},
        {387, 2},
        {388, 2},
        {389, 2},
        {411, 2},
        {413, 2},
        {414, 2},
        {416, 2},
        {417, 2},
        {436, 2},
        {446, 2},
        {447, 2},
        {450, 2},
        {455, 2},
        {456, 2},
        {459, 2},
        {466, 2},
        {467, 2},
        {468, 2},
        {469, 2},
        {470, 2},
        {471, 2},
        {472, 2},
        {473, 2},
        {476, 2},
        {486, 2},
        {492, 2},
        {493, 2},
        {530, 2},
        {531, 2},
        {533, 2},
        {24, 2},
        {26, 2},
        {38, 2},
        {422, 2},
        // three positions and more
        {11, 3},
        {12, 3},
        {14, 3},
        {22, 3},
        {487, 3},
        {6, 3},
        {25, 3},
        {27, 3},
        {37, 3},
        {403, 3},
        {369, 3},
        {370, 3},
        {393, 3},
        {423, 3},
        {424, 3},
        {425, 3},
        {426, 3},
        {427, 3},
        {428, 3},
        {398, 4},
        {394, 4},
        {395, 4},
        {415, 4},
        {438, 4},
        {439, 4},
        {429, 4},
        {430, 4},
        {431, 4},
        {432, 4},
        {34, 5},
        {35, 5},
        {396, 5},
        {433, 5},
        {488, 5},
        {5, 6},
        {28, 7}};
    // the HSI source selectors name their positions around the switch: the
    // lever's above and below it, the knob's where its pointer stands
    add(24, F::named_plate, 48, 56, {strip(R::switches, 2, 24, 28)});
    add(25, F::named_plate, 96, 56, {strip(R::knob, 3, 28, 28)});
    for (const auto& [c, n] : positions)
        add(c, F::named_plate, 48, 56, {n == 2 ? strip(R::switches, 2, 24, 28) : strip(R::knob, n, 28, 28)});

    // ---- everything else: a named face --------------------------------------------
    for (int code = 0; code < INS_PATHS; ++code) {
        if (has[code]) continue;
        const std::string& p = ins_path[code];
        auto in_folder = [&](const char* f) { return p.find(f) != std::string::npos; };
        if (in_folder(":HUD:")) {
            add(code, F::hud, 64, 32, {});
        } else if (in_folder(":EFIS:") || in_folder(":ECAM:")) {
            add(code, F::glass, 96, 64, {});
        } else if (in_folder(":handles:") || in_folder(":flaps:han") || in_folder(":trim:")) {
            add(code, F::named_lever, 32, 128, {});
        } else if (in_folder(":engine:") && !in_folder(":buttons:")) {
            add(code, F::named_dial, 96, 96, {});
        } else if (in_folder(":standard six:") || in_folder(":clocks:") || in_folder(":compass:") ||
                   (in_folder(":nav displays:") && !in_folder("rhe_") && !in_folder("but_"))) {
            add(code, F::named_dial, 128, 128, {});
        } else if (in_folder(":radios:")) {
            add(code, F::glass, 192, 48, {});
        } else {
            add(code, F::named_plate, 48, 40, {});
        }
    }
}

// ---- drawing helpers ------------------------------------------------------------

namespace {

// The outline of a box, `hw`/`hh` to the middle of a line of half width lw.
void frame(Canvas& cv, float cx, float cy, float hw, float hh, float lw, const Rgba& c)
{
    img::draw(
        cv, whole(cv),
        [=](float x, float y) {
            return std::max(img::sd_box(x, y, cx, cy, hw + lw, hh + lw, 0),
                            -img::sd_box(x, y, cx, cy, hw - lw, hh - lw, 0));
        },
        c);
}

const Rgba kGlassGreen = img::rgb(90, 255, 120);
const Rgba kGlassCyan = img::rgb(90, 230, 255);
const Rgba kGlassMagenta = img::rgb(255, 110, 240);
const Rgba kBody = img::rgb(34, 34, 38);
const Rgba kScreen = img::rgb(8, 10, 12);

// The words `name` (none when null) on the face of `code`, in at most
// `max_lines` lines within `width` texels, centred on (cx, cy), never cut
// short (words that do not fit run past their face, which the placards'
// check reports); words on the face itself are recorded with the placards.
void print_words(Canvas& cv, Fonts& fonts, int code, const char* name, float cx, float cy, float width, const Rgba& c,
                 size_t max_lines = 2, bool on_face = true)
{
    if (!name) return;
    std::vector<std::string> words(1);
    for (const char* k = name; *k; ++k) {
        if (*k == ' ')
            words.emplace_back();
        else
            words.back() += *k;
    }
    std::vector<std::string> lines(1);
    for (const std::string& w : words) {
        std::string& l = lines.back();
        const std::string joined = l.empty() ? w : l + " " + w;
        if (l.empty() || fonts.small.measure(joined) <= width || lines.size() >= max_lines)
            l = joined;
        else
            lines.push_back(w);
    }
    const float step = 9.0f;
    float y = cy + 0.5f * step * (static_cast<float>(lines.size()) - 1);
    for (const std::string& l : lines) {
        // a line too wide for the small type is set in the tiny one
        const bool fits = fonts.small.measure(l) <= width;
        img::Font& font = fits ? fonts.small : fonts.tiny;
        const int ppem = fits ? 9 : 7;
        centred(cv, font, ppem, l, cx, y, c);
        // each word's print, as it lies in the line
        float x = cx - 0.5f * font.measure(l);
        size_t at = 0;
        while (on_face && at < l.size()) {
            const size_t end = std::min(l.find(' ', at), l.size());
            const std::string w = l.substr(at, end - at);
            const float start = x + font.measure(l.substr(0, at));
            const float hw = 0.5f * font.measure(w);
            placards().push_back(Placard{code, w, start + hw - 0.5f * cv.w(), y - 0.5f * cv.h(), hw, 0.365f * ppem,
                                         static_cast<float>(cv.w()), static_cast<float>(cv.h())});
            at = end + 1;
        }
        y -= step;
    }
}

// The pilot's name of `code`, if it has one, printed as print_words does.
void print_name(Canvas& cv, Fonts& fonts, int code, float cx, float cy, float width, const Rgba& c,
                size_t max_lines = 2, bool on_face = true)
{
    print_words(cv, fonts, code, pilot_name(code), cx, cy, width, c, max_lines, on_face);
}

// ---- faces ---------------------------------------------------------------------

// The HSI source selectors: each source named where the switch stands in
// it. The lever points down for NAV 1 and up for NAV 2 (the two words fill
// the bands a name would take); the knob's pointer turns from 9 to 3
// o'clock over NAV 1, NAV 2 and the GPS, with the name below it.
void face_source_selector(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    const Layer& l = in.layers[0];
    const float half_w = 0.5f * static_cast<float>(l.w / l.frames), half_h = 0.5f * static_cast<float>(l.h);
    const Rgba ink = marking_white();
    if (in.code == 24) {
        print_words(cv, fonts, in.code, "NAV2", cx, 0.5f * (cy + half_h + cv.h()), cv.w() - 4.0f, ink, 1);
        print_words(cv, fonts, in.code, "NAV1", cx, 0.5f * (cy - half_h), cv.w() - 4.0f, ink, 1);
        return;
    }
    const float side = 0.5f * (cx - half_w);  // the middle of the band beside the knob
    print_words(cv, fonts, in.code, "NAV1", side, cy, 2.0f * side - 2.0f, ink, 1);
    print_words(cv, fonts, in.code, "NAV2", cx, 0.5f * (cy + half_h + cv.h()), cv.w() - 4.0f, ink, 1);
    print_words(cv, fonts, in.code, "GPS", cv.w() - side, cy, 2.0f * side - 2.0f, ink, 1);
    print_name(cv, fonts, in.code, cx, 0.5f * (cy - half_h), cv.w() - 4.0f, ink, 1);
}

void face_glass(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, kBody);
    box(cv, cx, cy, cx - 3, cy - 3, 1, kScreen);
    // screens large enough carry their name along the top of the frame's glass
    if (cv.w() >= 96 && cv.h() >= 40 && in.layers.empty())
        print_name(cv, fonts, in.code, cx, cy, cv.w() - 10.0f, img::rgb(150, 150, 156));
}

void face_hud(Canvas& cv, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    if (in.code == 553) {
        // the combiner: a green-tinted glass in a dark frame
        box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 4, img::rgb(30, 32, 30));
        box(cv, cx, cy, cx - 6, cy - 6, 2, img::rgb(120, 200, 150, 0.18f));
        return;
    }
    // an element: clear, its corners marked faintly
    const Rgba c = img::with_alpha(kGlassGreen, 0.35f);
    const float w = cv.w() - 1.0f, h = cv.h() - 1.0f, k = std::min(6.0f, 0.25f * std::min(w, h));
    for (float x : {0.5f, w - 0.5f})
        for (float y : {0.5f, h - 0.5f}) {
            segment(cv, x, y, x + (x < cx ? k : -k), y, 0.5f, c);
            segment(cv, x, y, x, y + (y < cy ? k : -k), 0.5f, c);
        }
}

// Soft keys down each side, a knob under each column and a brightness knob.
void face_pfd(Canvas& cv, Fonts& fonts)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 8, kBody);
    box(cv, cx, cy + 2, 157, 135, 2, kScreen);
    for (float side : {-1.0f, 1.0f}) {
        for (float y : {-17.0f, -43.0f, -69.0f, -95.0f}) {
            box(cv, cx + side * 180, cy + y, 17, 8, 2, img::rgb(70, 70, 76));
            segment(cv, cx + side * 180 - 10, cy + y, cx + side * 180 + 10, cy + y, 0.6f, img::rgb(150, 150, 156));
        }
        knob(cv, cx + side * 140, cy - 142, 10);
    }
    knob(cv, cx + 180, cy + 112, 12);
    centred(cv, fonts.small, 9, "BRT", cx + 180, cy + 90, img::rgb(200, 200, 204));
}

void face_plate(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    box(cv, cx, cy, cx - 0.5f, cy - 0.5f, 3, kBody);
    if (in.code == 24 || in.code == 25) {
        face_source_selector(cv, fonts, in);
        return;
    }
    if (!in.layers.empty()) {
        // the switch or knob of layer 1 turns in the middle, under one line of name
        print_name(cv, fonts, in.code, cx, cv.h() - 6.0f, cv.w() - 4.0f, marking_white(), 1);
        return;
    }
    // a legacy lamp's dark body is its lit piece's size on the middle, where
    // the routine draws that piece, so the lit lamp covers it whole
    for (const old_atlas_handle& h : old_atlas_handles)
        if (h.colour == 43 && in.code >= h.lo && in.code <= h.hi && in.code >= 355 && in.code <= 386 &&
            h.ds <= cx && h.dt <= cy) {
            box(cv, cx, cy, h.ds, h.dt, 2, img::rgb(90, 90, 96));
            print_name(cv, fonts, in.code, cx, cv.h() - 8.0f, cv.w() - 4.0f, marking_white());
            return;
        }
    box(cv, cx, cy - 4, 6, 6, 2, img::rgb(90, 90, 96));
    print_name(cv, fonts, in.code, cx, cv.h() - 8.0f, cv.w() - 4.0f, marking_white());
}

void face_dial(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    const float c = 0.5f * cv.w(), r = 0.5f * cv.w();
    round_face(cv);
    // a gauge with a needle prints its scale at run time
    for (int k = 0; k <= 10 && in.layers.empty(); ++k)
        tick(cv, c, c, -135.0f + 27.0f * k, r - (k % 5 == 0 ? 16.0f : 12.0f), r - 7.0f, k % 5 == 0 ? 1.1f : 0.7f,
             marking_white());
    print_name(cv, fonts, in.code, c, c - 0.3f * r, 1.2f * r, marking_white());
}

void face_lever(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    box(cv, 16, 64, 15.5f, 63.5f, 3, kBody);
    box(cv, 16, 60, 2.5f, 46, 2, img::rgb(6, 6, 6));
    print_name(cv, fonts, in.code, 16, 118, 30, marking_white());
}

// ---- layers ---------------------------------------------------------------------

// A 3 x 5 texel font for the map atlases' tiny glyphs: per glyph five rows,
// top first, three columns each ('#' ink).
const char* tiny_glyph(char c)
{
    switch (c) {
    case '0': return "####.##.##.####";
    case '1': return ".#.##..#..#.###";
    case '2': return "###..#####..###";
    case '3': return "###..####..####";
    case '4': return "#.##.####..#..#";
    case '5': return "####..###..####";
    case '6': return "####..####.####";
    case '7': return "###..#..#..#..#";
    case '8': return "####.#####.####";
    case '9': return "####.####..####";
    case 'A': return ".#.#.#####.##.#";
    case 'B': return "##.#.###.#.###.";
    case 'C': return "####..#..#..###";
    case 'D': return "##.#.##.##.###.";
    case 'E': return "####..###..####";
    case 'F': return "####..###..#..#";
    case 'G': return "####..#.##.####";
    case 'H': return "#.##.#####.##.#";
    case 'I': return "###.#..#..#.###";
    case 'J': return "..#..#..##.####";
    case 'K': return "#.##.###.#.##.#";
    case 'L': return "#..#..#..#..###";
    case 'M': return "#.#####.##.##.#";
    case 'N': return "##.#.##.##.##.#";
    case 'O': return "####.##.##.####";
    case 'P': return "####.#####..#..";
    case 'Q': return "####.##.####..#";
    case 'R': return "####.###.#.##.#";
    case 'S': return "####..###..####";
    case 'T': return "###.#..#..#..#.";
    case 'U': return "#.##.##.##.####";
    case 'V': return "#.##.##.##.#.#.";
    case 'W': return "#.##.##.#####.#";
    case 'X': return "#.##.#.#.#.##.#";
    case 'Y': return "#.##.#.#..#..#.";
    case 'Z': return "###..#.#.#..###";
    case '-': return "......###......";
    case '.': return "............#..";
    case ':': return "....#.....#....";
    case '/': return "..#..#.#.#..#..";
    case '+': return "....#.###.#....";
    case '=': return "...###...###...";
    case '_': return "............###";
    case '|': return ".#..#..#..#..#.";
    case '%': return "#.#..#.#.#..#.#";
    case '(': return ".#.#..#..#...#.";
    case ')': return ".#...#..#..#.#.";
    case '<': return "..#.#.#...#...#";
    case '>': return "#...#...#.#.#..";
    case ',': return ".........#.#...";
    case '`': return "#...#..........";
    case '*': return "#.#.#.#.#......";
    default: return "...............";
    }
}

// Texel (col, row) of a tiny glyph, row 0 the top.
bool tiny_ink(char c, int col, int row)
{
    const std::string g = tiny_glyph(c);
    const size_t k = static_cast<size_t>(row * 3 + col);
    return k < g.size() && g[k] == '#';
}

void set_texel(Canvas& cv, int s, int t, const Rgba& c)
{
    if (s >= 0 && t >= 0 && s < cv.w() && t < cv.h()) cv.at(s, t) = c;
}

// A map symbol of `kind` centred on (cx, cy) within a cell of `size` texels.
void map_symbol(Canvas& cv, int kind, float cx, float cy, float size)
{
    const float r = 0.4f * size;
    switch (kind) {
    case 1:  // airport: a ring with four tabs
        ring(cv, cx, cy, 0.6f * r, 0.9f, kGlassCyan);
        for (int k = 0; k < 4; ++k) {
            const float a = k * 0.5f * kPi;
            segment(cv, cx + 0.6f * r * std::sin(a), cy + 0.6f * r * std::cos(a), cx + r * std::sin(a),
                    cy + r * std::cos(a), 0.9f, kGlassCyan);
        }
        break;
    case 2:  // NDB: a dotted ring round a dot
        disc(cv, cx, cy, 0.25f * r, kGlassMagenta);
        for (int k = 0; k < 8; ++k)
            disc(cv, cx + 0.8f * r * std::sin(k * kPi / 4), cy + 0.8f * r * std::cos(k * kPi / 4), 0.12f * r + 0.4f,
                 kGlassMagenta);
        break;
    case 3: {  // VOR: a hexagon
        std::vector<float> xy;
        for (int k = 0; k < 6; ++k) xy.insert(xy.end(), {cx + r * std::cos(k * kPi / 3), cy + r * std::sin(k * kPi / 3)});
        polygon(cv, xy, kGlassCyan);
        polygon(
            cv, [&] {
                std::vector<float> in;
                for (int k = 0; k < 6; ++k)
                    in.insert(in.end(), {cx + 0.6f * r * std::cos(k * kPi / 3), cy + 0.6f * r * std::sin(k * kPi / 3)});
                return in;
            }(),
            kScreen);
        disc(cv, cx, cy, 0.15f * r + 0.4f, kGlassCyan);
        break;
    }
    case 11:  // fix: a triangle
        polygon(cv, {cx - r, cy - 0.7f * r, cx + r, cy - 0.7f * r, cx, cy + r}, kGlassCyan);
        break;
    case 25:  // ship: a hull seen from above
        polygon(cv, {cx, cy + r, cx + 0.4f * r, cy, cx + 0.3f * r, cy - r, cx - 0.3f * r, cy - r, cx - 0.4f * r, cy},
                kGlassCyan);
        break;
    default: {  // traffic and the own aircraft: diamonds, filled when near
        const Rgba c = kind == 22 || kind == 24 ? img::rgb(255, 190, 60) : kGlassCyan;
        polygon(cv, {cx, cy + r, cx + r, cy, cx, cy - r, cx - r, cy}, c);
        if (kind == 21 || kind == 23) polygon(cv, {cx, cy + 0.5f * r, cx + 0.5f * r, cy, cx, cy - 0.5f * r, cx - 0.5f * r, cy}, kScreen);
        if (kind == 0) {
            box(cv, cx, cy, 0.2f * r, r, 0, kGlassGreen);
            box(cv, cx, cy + 0.2f * r, r, 0.15f * r + 0.3f, 0, kGlassGreen);
        }
        break;
    }
    }
}

// The moving maps' atlas: each glyph a quarter turn in the column at
// u 456 .. 462, v 4g .. 4g + 4 (screen up runs towards smaller u, screen
// right towards larger v); the symbols in 16 x 16 cells at u 392 + 16k,
// v 144 + 16r.
void layer_atlas(Canvas& cv)
{
    for (int g = 1; g < 53; ++g) {
        const char c = kTextCells[g];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (tiny_ink(c, col, row)) set_texel(cv, 456 + row + 1, 4 * g + col, img::rgb(230, 240, 230));
    }
    const int cells[][3] = {{1, 1, 8}, {2, 0, 5}, {3, 1, 6}, {11, 3, 5}, {21, 0, 2}, {22, 1, 2}, {23, 2, 2}, {24, 3, 2}, {25, 0, 7}};
    for (const auto& k : cells) map_symbol(cv, k[0], 392 + 16 * k[1] + 8.0f, 144 + 16 * k[2] + 8.0f, 16);
}

// The supplement map's strip: glyph g upright at u 4g .. 4g + 4, v 0 .. 12
// (the 3 x 5 glyph doubled in height); symbol cell c at u 212 + 12c, 12 x 24.
void layer_atlas_strip(Canvas& cv)
{
    for (int g = 1; g < 53; ++g)
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (tiny_ink(kTextCells[g], col, row))
                    for (int d = 0; d < 2; ++d) set_texel(cv, 4 * g + col, 1 + 2 * (4 - row) + d, img::rgb(230, 240, 230));
    const int cells[][2] = {{0, 0}, {2, 1}, {3, 3}, {4, 2}, {9, 11}};
    for (const auto& k : cells) map_symbol(cv, k[1], 212 + 12 * k[0] + 6.0f, 12, 12);
}

// The nine symbols of a glass rose, each turned about its frame's centre
// (the rose centre): course pointer, deviation bar, deviation dots (turned
// a quarter further), TO, FROM, the GPS course pointer and deviation bar,
// track mark, heading bug.
void layer_rose_symbols(Canvas& cv, const Layer& l)
{
    const int fw = l.w / l.frames;
    const float r = 0.5f * l.h - 2;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const Rgba c = f == 5 || f == 6 ? kGlassMagenta : kGlassGreen;
        switch (f) {
        case 0:
        case 5:
            segment(cv, cx, cy - r + 4, cx, cy - 0.55f * r, 1.2f, c);
            segment(cv, cx, cy + 0.55f * r, cx, cy + r - 8, 1.2f, c);
            polygon(cv, {cx, cy + r, cx + 5, cy + r - 9, cx - 5, cy + r - 9}, c);
            break;
        case 1:
        case 6: box(cv, cx, cy, 1.2f, 0.5f * r, 0, c); break;
        case 2:
            for (float d : {-0.5f, -0.25f, 0.25f, 0.5f}) ring(cv, cx, cy + d * r, 2.2f, 0.6f, marking_white());
            break;
        case 3: polygon(cv, {cx, cy + 0.42f * r, cx + 5, cy + 0.3f * r, cx - 5, cy + 0.3f * r}, marking_white()); break;
        case 4: polygon(cv, {cx, cy - 0.42f * r, cx + 5, cy - 0.3f * r, cx - 5, cy - 0.3f * r}, marking_white()); break;
        case 7: polygon(cv, {cx, cy + r, cx + 3, cy + r - 4, cx, cy + r - 8, cx - 3, cy + r - 4}, kGlassGreen); break;
        default:
            polygon(cv, {cx - 6, cy + r, cx + 6, cy + r, cx + 6, cy + r - 5, cx + 2, cy + r - 5, cx, cy + r - 2, cx - 2, cy + r - 5, cx - 6, cy + r - 5},
                    kGlassCyan);
            break;
        }
    }
}

// A strip of symbols, each frame by itself at its middle; the shapes are
// told apart by their frame (pointer, bar, dot, bug, box, arrow ...).
void layer_glyphs(Canvas& cv, const Instrument& in, const Layer& l)
{
    if (l.frames == 9 && l.h >= 100 && l.w / l.frames <= 24) return layer_rose_symbols(cv, l);
    if (draw_named_symbols(cv, in, l)) return;
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const float hw = 0.5f * fw - 1, hh = 0.5f * l.h - 1;
        const Rgba c = f % 3 == 1 ? kGlassMagenta : f % 3 == 2 ? kGlassCyan
                                                               : kGlassGreen;
        if (in.code == 611 && f >= 30) {
            // the soft-key highlight: one frame of 16 spanning the last two
            const float mx = fw * 31.0f;
            if (f == 30) frame(cv, mx, cy, fw - 2.0f, 0.5f * hh, 1.0f, kGlassCyan);
            continue;
        }
        switch (f % 6) {
        case 0: polygon(cv, {cx, cy + hh, cx + 0.5f * hw, cy - hh, cx - 0.5f * hw, cy - hh}, c); break;  // pointer
        case 1: box(cv, cx, cy, std::min(1.5f, hw), hh, 0, c); break;                                    // bar
        case 2: disc(cv, cx, cy, std::min(hw, hh) * 0.6f, c); break;                                     // dot
        case 3:                                                                                          // bug
            polygon(cv, {cx - hw, cy + hh, cx + hw, cy + hh, cx + hw, cy - hh, cx, cy, cx - hw, cy - hh}, c);
            break;
        case 4: frame(cv, cx, cy, hw - 1, std::min(hh - 1, 0.6f * hw), 0.8f, c); break;  // box
        default:                                                                         // arrow
            segment(cv, cx, cy - hh, cx, cy + hh - 2, 1.0f, c);
            polygon(cv, {cx, cy + hh, cx + 0.6f * hw, cy + hh - 0.6f * hw - 2, cx - 0.6f * hw, cy + hh - 0.6f * hw - 2}, c);
            break;
        }
    }
}

// Half the length of a ladder line of ten degrees, of the frame's height:
// its numbers stand beyond its ends within the frame.
constexpr float kLadderHalf = 0.36f;

// Frame k of the head-up ladder is the line of 60 - 5k degrees, drawn up
// the frame: the display turns it a quarter turn into place. The horizon
// runs whole, the others leave a gap for the flight-path symbol; lines
// below the horizon are dashed.
void layer_ladder(Canvas& cv, Fonts& fonts, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const int pitch = 60 - 5 * f;
        if (pitch == 0) {
            segment(cv, cx, 2, cx, l.h - 2.0f, 1.0f, kGlassGreen);
            continue;
        }
        const float half = pitch % 10 == 0 ? kLadderHalf * l.h : 0.26f * l.h, gap = 0.12f * l.h;
        for (float side : {-1.0f, 1.0f}) {
            if (pitch > 0) {
                segment(cv, cx, cy + side * gap, cx, cy + side * half, 0.9f, kGlassGreen);
            } else {
                for (float a = gap; a < half; a += 10) segment(cv, cx, cy + side * a, cx, cy + side * std::min(a + 6, half), 0.9f, kGlassGreen);
            }
            // the tips point to the horizon (the frame's right is the screen's down)
            segment(cv, cx, cy + side * half, cx + (pitch > 0 ? 6.0f : -6.0f), cy + side * half, 0.9f, kGlassGreen);
        }
    }
    draw_ladder_numbers(cv, fonts, l, kLadderHalf * l.h);
}

// A window or frame: a thin outline, the inside clear; a glass element's
// tape window is tinted.
void layer_window(Canvas& cv, const Instrument& in)
{
    const float cx = 0.5f * cv.w(), cy = 0.5f * cv.h();
    if (in.code == 611) {
        // the bezel around the screen: the screen shows through, up to the
        // top of the attitude window (116 units above the centre), which
        // the horizon fills; the bezel's top closes on it
        const float top = cy + 115.5f, bottom = 5.0f;
        const float iy = 0.5f * (top + bottom), ih = 0.5f * (top - bottom);
        img::draw(
            cv, whole(cv),
            [=](float x, float y) {
                return std::max(img::sd_box(x, y, cx, cy, cx, cy, 6), -img::sd_box(x, y, cx, iy, cx - 5, ih, 3));
            },
            img::rgb(48, 48, 52));
        return;
    }
    if (in.code == 554) {
        // the horizon's fixed picture: the bank scale over the clip window's corners
        draw_hud_bank_scale(cv);
        const float k = 8;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                segment(cv, cx + sx * (cx - 1.5f), cy + sy * (cy - 1.5f), cx + sx * (cx - 1.5f - k), cy + sy * (cy - 1.5f), 0.6f,
                        kGlassGreen);
                segment(cv, cx + sx * (cx - 1.5f), cy + sy * (cy - 1.5f), cx + sx * (cx - 1.5f), cy + sy * (cy - 1.5f - k), 0.6f,
                        kGlassGreen);
            }
        return;
    }
    if (in.face == Face::hud) {
        // over the outside view a window is no frame: the heading scales
        // keep a lubber mark at their top centre, the tapes nothing
        if (in.code == 557 || in.code == 558) segment(cv, cx, cv.h() - 1.5f, cx, cv.h() - 7.5f, 0.8f, kGlassGreen);
        return;
    }
    if (in.face == Face::glass && cv.h() > cv.w()) box(cv, cx, cy, cx - 1, cy - 1, 0, img::rgb(10, 12, 14, 0.6f));
    frame(cv, cx, cy, cx - 1.5f, cy - 1.5f, 0.7f, img::rgb(120, 124, 130));
}

// A background picture in each frame: the PFD's sky and ground; a map's
// range rings; a read-out's dark box with its frame; a lamp.
void layer_screen(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int fw = l.w / l.frames;
    for (int f = 0; f < l.frames; ++f) {
        const float cx = fw * f + 0.5f * fw, cy = 0.5f * l.h;
        const float hw = 0.5f * fw, hh = 0.5f * l.h;
        if (in.code == 611) {
            img::draw(
                cv, whole(cv), [=](float x, float y) { return img::sd_box(x, y, cx, cy, hw, hh, 0); },
                [=](float, float y) { return y >= cy ? img::rgb(40, 110, 200) : img::rgb(130, 85, 40); });
            segment(cv, cx - hw, cy, cx + hw, cy, 0.8f, marking_white());
            continue;
        }
        if (in.code >= 206 && in.code <= 210) {
            // the page button, dark and lit
            box(cv, cx, cy, hw - 1, hh - 1, 2, f ? kGlassGreen : img::rgb(40, 40, 44));
            print_name(cv, fonts, in.code, cx, cy, fw - 4.0f, f ? img::rgb(10, 10, 10) : img::rgb(200, 200, 204), 2,
                       false);
            continue;
        }
        if (fw >= 96 && l.h >= 96) {
            // a map's background, drawn over the map's symbols: its range rings
            // alone, the screen of the face showing between them
            for (float r : {0.25f, 0.5f, 0.75f})
                ring(cv, cx, cy, r * std::min(hw, hh), f == 2 ? 0.8f : 0.5f, img::with_alpha(kGlassCyan, 0.6f));
            continue;
        }
        if (fw <= 12 && l.h >= 48) {  // a linear gauge's bar
            box(cv, cx, cy, hw - 1, hh - 1, 0, kGlassGreen);
            continue;
        }
        if (in.code == 569 || in.code == 570 || in.code == 571) {
            disc(cv, cx, cy, hw - 1, in.code == 569 ? kGlassCyan : in.code == 570 ? img::rgb(255, 190, 60)
                                                                                  : marking_white());
            continue;
        }
        if (in.code == 167 || in.code == 558) {
            // the heading tape's card: 2 texels a degree from -35 at the left
            // edge to 395, marks every 5 degrees, the tens of every 30th
            const Rgba c = in.face == Face::hud ? kGlassGreen : marking_white();
            const float per = fw / 430.0f;
            for (int d = -35; d <= 395; d += 5) {
                const float x = fw * f + (d + 35) * per;
                segment(cv, x, l.h - 1.0f, x, l.h - (d % 10 == 0 ? 8.0f : 4.0f), 0.5f, c);
                if (d % 30 == 0) centred(cv, fonts.tiny, 7, std::to_string(((d + 360) % 360) / 10), x, 7.0f, c);
            }
            continue;
        }
        if (in.face == Face::hud) {
            // head-up symbology stands lit over the outside view, never in a
            // box: a read-out's backing is clear, the source annunciator names
            // its source, the setting read-out its unit right of its digits,
            // the deviation bars show their dots
            if (in.code == 572) {
                static const char* const source[5] = {"NAV1", "NAV2", "ILS1", "ILS2", "GPS"};
                centred(cv, fonts.tiny, 7, source[std::min(f, 4)], cx, cy, kGlassGreen);
            } else if (in.code == 564) {
                centred(cv, fonts.tiny, 7, f ? "MB" : "IN", cx + 24.0f, cy, kGlassGreen);
            } else if (in.code == 559 || in.code == 560) {
                // 2.5 dots move the bar 52 % of the picture along the bar
                const bool across = in.code == 559;
                const float dot = 0.52f / 2.5f * (across ? fw : l.h);
                for (int k = -2; k <= 2; ++k) {
                    if (k == 0) continue;
                    disc(cv, across ? cx + k * dot : cx, across ? cy : cy + k * dot, 1.6f, kGlassGreen);
                }
            }
            continue;
        }
        box(cv, cx, cy, hw - 0.5f, hh - 0.5f, 1, img::rgb(10, 12, 14, 0.85f));
        frame(cv, cx, cy, hw - 1.5f, hh - 1.5f, 0.6f, img::rgb(120, 124, 130));
        if (in.code == 175) {
            // the speeds' and the wind's names, clear of the routine's digits
            // (cells 6 wide from 6 below their pen to 3 above: the ground
            // speed from x -28, the true airspeed from 17, both 15 up; the
            // wind's direction from -25 and its speed from 1, 6 up)
            centred(cv, fonts.tiny, 7, "GS", cx - 36.0f, cy + 13.5f, kGlassCyan);
            centred(cv, fonts.tiny, 7, "TAS", cx + 6.0f, cy + 13.5f, kGlassCyan);
            centred(cv, fonts.tiny, 7, "KT", cx + 20.0f, cy + 4.5f, kGlassCyan);
        }
        // frames of one strip differ: a mark in the corner per frame
        for (int k = 0; k <= f && l.frames > 1; ++k) disc(cv, cx - hw + 4 + 4 * k, cy + hh - 4, 1.2f, kGlassCyan);
    }
}

// Text strip: 53 cells of 6 texels a row, each row in its colour.
void layer_text_rows(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const int ch = l.h / l.rows, cw = l.w / 53;
    for (int r = 0; r < l.rows; ++r) {
        const Rgba c = text_row_colour(in.code, r, l.rows);
        for (int k = 0; k < 53; ++k) {
            if (ch >= 10) {
                fonts.cells.cell_glyph(cv, static_cast<unsigned char>(kTextCells[k]), 6 * k, ch * r, 6, ch, 2, 6, 5, c);
                continue;
            }
            // fine cells: the small face, a texel clear beside and below each
            // glyph; its X, whose arms close up at 7 px, from the 8-px face
            img::Font& face = kTextCells[k] == 'X' ? fonts.fine : fonts.tiny;
            face.cell_glyph(cv, static_cast<unsigned char>(kTextCells[k]), cw * k, ch * r, cw, ch, 1, cw, cw - 1.0f, c);
        }
    }
}

}  // namespace

img::Rgba text_row_colour(int code, int row, int rows)
{
    // the ECAM's bands: labels and numbers, a system in its normal state, a
    // system failed (light enough to keep 7:1 on the black screen)
    if ((code == 193 || code == 194) && rows == 3) {
        if (row == 1) return kGlassGreen;
        if (row == 2) return img::rgb(255, 150, 110);
        return marking_white();
    }
    // the primary flight display's rows: white, cyan, green, magenta, amber, white
    if (code == 611) {
        const Rgba c[6] = {marking_white(), img::rgb(140, 235, 255), kGlassGreen, kGlassMagenta, img::rgb(255, 200, 80),
                           marking_white()};
        return c[std::clamp(row, 0, 5)];
    }
    return code == 188 || code == 189 || code == 190 ? kGlassGreen : marking_white();
}

bool draw_glass_face(Canvas& cv, Fonts& fonts, const Instrument& in)
{
    switch (in.face) {
    case Face::hud: face_hud(cv, in); break;
    case Face::pfd: face_pfd(cv, fonts); break;
    case Face::named_plate: face_plate(cv, fonts, in); break;
    case Face::named_dial: face_dial(cv, fonts, in); break;
    case Face::named_lever: face_lever(cv, fonts, in); break;
    default: face_glass(cv, fonts, in); break;
    }
    return true;
}

// The systems screen's strip gauges: their fixed picture, drawn over the
// strip's travel, names what the strip shows on a dark plate of its own,
// which reads over the bar.
void layer_strip_name(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    static const char* const names[10] = {"RPM", "RPM", "N1", "N2", "MP", "EPR", "TRQ", "FF", "ITT", "EGT"};
    const std::string name = names[in.code - 573];
    const float cx = 0.5f * l.w, cy = 0.5f * l.h;
    const float hw = std::min(0.5f * fonts.tiny.measure(name) + 2.0f, cx - 0.5f);
    box(cv, cx, cy, hw, cy - 0.5f, 1, img::rgb(10, 12, 14));
    centred(cv, fonts.tiny, 7, name, cx, cy, marking_white());
}

void draw_glass_layer(Canvas& cv, Fonts& fonts, const Instrument& in, const Layer& l)
{
    const bool strip_gauge = in.code >= 573 && in.code <= 582;
    switch (l.role) {
    case Role::ladder: layer_ladder(cv, fonts, l); break;
    case Role::glyphs: strip_gauge ? layer_strip_name(cv, fonts, in, l) : layer_glyphs(cv, in, l); break;
    case Role::window: layer_window(cv, in); break;
    case Role::screen: layer_screen(cv, fonts, in, l); break;
    case Role::atlas: layer_atlas(cv); break;
    case Role::atlas_strip: layer_atlas_strip(cv); break;
    case Role::text_rows: layer_text_rows(cv, fonts, in, l); break;
    default: break;
    }
}

}  // namespace ins
