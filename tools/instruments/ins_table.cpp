// The instruments the generator draws: per type code the face, its size
// and the overlay layers with their roles, frames and cell grids. The
// drawing and the calibration numbers both follow this table.
#include <algorithm>
#include <cmath>
#include <utility>

#include "ins_local.h"
#include "platform/hl_inscut.h"
#include "platform/hl_types.h"

namespace ins {

namespace {

using R = Role;
using F = Face;

// Layer helpers: a strip of `frames` frames of fw x fh texels.
Layer skip() { return Layer{R::none, 1, 0, 0, 1}; }
Layer strip(Role r, int frames, int fw, int fh) { return Layer{r, frames, frames * fw, fh, 1}; }
Layer single(Role r, int w, int h) { return Layer{r, 1, w, h, 1}; }
// A digit sheet: 16 cells of 8 x 12 texels a row.
Layer digit_sheet(int rows, int cell_w = 8) { return Layer{R::digits, 1, 16 * cell_w, rows * 12, rows}; }
// The run-time scale numbers of the engine and adaptive dials: 16 x 4 cells.
Layer scale_strip() { return Layer{R::scale_strip, 1, 16 * 8, 4 * 12, 4}; }
// A text strip: 53 cells of 6 texels.
Layer text_strip() { return Layer{R::text, 1, 53 * 6, 10, 1}; }
Layer drum(int cols) { return Layer{R::drum, 1, cols * kDrumCol, 14 * kDrumCell, 1}; }

const char* style_of(const std::string& path)
{
    if (path.find("_BC") != std::string::npos) return "BC";
    if (path.find("_HM") != std::string::npos) return "HM";
    return "GA";
}

std::vector<Instrument> build()
{
    std::vector<Instrument> t;
    auto add = [&](int code, Face f, int w, int h, std::vector<Layer> layers, float lo = 0, float hi = 0) {
        t.push_back(Instrument{code, f, w, h, std::move(layers), "", lo, hi});
    };
    const Layer needles3 = strip(R::needles, 3, 16, 112);

    // ---- airspeed ----------------------------------------------------------
    for (int c : {74, 75, 76, 78, 527}) add(c, F::asi_preset, 128, 128, {skip(), needles3});
    for (int c : {77, 79})
        add(c, F::asi_preset, 128, 128, {drum(3), needles3, strip(R::masks, 1, 40, 20)});
    for (int c : {80, 82, 84})
        add(c, F::asi_adaptive, 128, 128, {skip(), needles3, skip(), scale_strip()});
    for (int c : {81, 83, 85})
        add(c, F::asi_adaptive, 128, 128, {drum(3), needles3, strip(R::masks, 1, 40, 20), scale_strip()});
    add(86, F::mach, 128, 128, {skip(), needles3, skip(), scale_strip()});

    // ---- attitude: card, symbols (6 frames), roll scale, bezel --------------
    // The symbol frames are as wide as the face, so that the OFF flag, turned
    // about its frame's centre below the instrument's, can swing wholly
    // behind the bezel.
    for (int c : {90, 91, 92, 93, 448, 460, 520, 521, 522, 523, 524})
        add(c, F::attitude, 128, 128,
            {single(R::card, kCardW, kCardH), strip(R::symbols, 6, 128, 128), single(R::roll_scale, 128, 128),
             single(R::bezel, 112, 112)});

    // ---- altimeters: drum or baro tape, 4 needles, masks ---------------------
    // One mask frame for each window the altimeter draws, each as wide as a
    // drum of four digits and its frame: the setting drum's one, the
    // counters' altitude, millibars and inches.
    const Layer needles4 = strip(R::needles, 4, 16, 112);
    const int mask_w = 4 * kDrumCol + 4;
    // The GA altimeter's two setting windows share one small drum of four
    // columns, narrow enough for both to sit between the dial's numerals.
    add(94, F::altimeter, 128, 128,
        {Layer{R::drum, 1, 4 * kBaroDrumCol, 14 * kBaroDrumCell, 1}, needles4,
         strip(R::masks, 2, 4 * kBaroDrumCol + 6, kBaroDrumCell + 6)});
    add(95, F::altimeter, 128, 128, {drum(4), needles4, strip(R::masks, 1, mask_w, 20)});
    for (int c : {96, 525}) add(c, F::altimeter, 128, 128, {skip(), needles4});
    for (int c : {97, 98, 99, 526})
        add(c, F::altimeter, 128, 128, {drum(kDrumCols), needles4, strip(R::masks, 3, mask_w, 20)});

    // ---- turn and slip --------------------------------------------------------
    add(101, F::turn, 128, 128, {skip(), strip(R::needles, 2, 112, 112), single(R::bezel, 128, 128)});
    add(102, F::turn, 128, 128, {skip(), strip(R::needles, 2, 112, 112)});
    for (int c : {103, 104, 105})
        add(c, F::slip, 96, 32, {skip(), single(R::needles, 16, 16), single(R::bezel, 96, 32)});

    // ---- compasses, heading, HSIs ------------------------------------------
    // The magnetic compass: a card tape seen through a window, whose width
    // the layer-3 cover gives.
    for (int c : {106, 107, 108})
        add(c, F::compass, 96, 48,
            {single(R::compass_card, kCompassTapeW, kCompassTapeH), skip(),
             strip(R::masks, 1, kCompassWindowW, kCompassTapeH)});
    for (int c : {109, 479, 528})
        add(c, F::heading, 128, 128,
            {single(R::compass_card, 112, 112), single(R::needles, 16, 112), single(R::bezel, 128, 128)});
    for (int c : {478, 519}) add(c, F::plate_switch, 24, 24, {});
    for (int c = 110; c <= 118; ++c)
        add(c, F::hsi, 128, 128,
            {single(R::compass_card, 112, 112), strip(R::needles, 10, 20, 112), single(R::bezel, 128, 128),
             digit_sheet(6)});

    // ---- vertical speed ---------------------------------------------------------
    for (int c : {122, 124, 127}) add(c, F::vsi, 128, 128, {skip(), needles3}, -2000, 2000);
    add(123, F::vsi, 128, 128, {skip(), needles3}, -3000, 3000);
    for (int c : {125, 128}) add(c, F::vsi, 128, 128, {skip(), needles3}, -5000, 5000);
    for (int c : {126, 129, 529}) add(c, F::vsi, 128, 128, {skip(), needles3}, -6000, 6000);
    add(440, F::vsi, 128, 128, {skip(), needles3, skip(), scale_strip()},
        -2000, 2000);
    // the total-energy variometer: one needle under a bezel
    add(337, F::vario, 128, 128, {skip(), single(R::needles, 16, 112), single(R::bezel, 128, 128)}, -800, 800);

    // ---- navigation -------------------------------------------------------------
    // VOR: course card, a sheet of 6 (deviation bar, glideslope bar, TO, FROM,
    // glideslope flag, OFF), bezel. ADF: card, 2 needles, bezel.
    add(131, F::vor, 128, 128,
        {single(R::compass_card, 112, 112), strip(R::needles, 6, 20, 112), single(R::bezel, 128, 128)});
    add(133, F::adf, 128, 128,
        {single(R::compass_card, 112, 112), strip(R::needles, 2, 16, 112), single(R::bezel, 128, 128)});

    // ---- engine and other round dials: blank ring, needles, scale strip ----------
    // the radar altimeter: its scale printed by the needle's law, the
    // decision-height lamp (layer 1, drawn only lit) and knob at the rim
    // where the routine places them; the needle and the decision-height bug
    add(334, F::radar_alt, 128, 128, {strip(R::lamps, 1, 24, 14), strip(R::needles, 2, 16, 112)});
    // the round fuel gauge turns one needle over its printed scale
    add(348, F::fuel_round, 96, 96, {skip(), single(R::needles, 16, 80)});
    // the engine gauges turn one needle
    for (int c : {295, 299, 322, 461, 538, 539})
        add(c, F::engine_round, 96, 96, {skip(), single(R::needles, 16, 112), skip(), scale_strip()});
    add(453, F::flap_round, 96, 96, {single(R::needles, 16, 80)});

    // ---- switches, buttons, lamps -------------------------------------------
    for (int c : {10, 29, 30, 31, 33}) add(c, F::plate_switch, 40, 56, {strip(R::switches, 2, 24, 40)});
    for (int c : {244, 247, 253, 256, 259, 262, 265}) add(c, F::plate_lamp, 40, 32, {strip(R::lamps, 2, 36, 20)});
    for (int c : {494, 496, 497}) add(c, F::plate_switch, 40, 40, {single(R::knob, 28, 28)});
    // the target read-outs: the digits in layer 4, one row a digit place
    for (const auto& [c, rows] : {std::pair{290, 3}, {291, 3}, {292, 5}, {293, 4}})
        add(c, F::readout_knob, 82, 40, {skip(), skip(), skip(), Layer{R::digits, 1, 16 * 7, rows * 13, rows}});
    // the heading knob inside its bank-limit ring: the ring's 7 settings
    add(495, F::plate_switch, 40, 40, {strip(R::knob, 7, 28, 28)});
    for (int c : {138, 355}) add(c, F::master_caution, 48, 32, {strip(R::lamps, 2, 44, 28)});
    // the stall warning light: its one frame is the lamp lit, drawn only while the warning is on
    add(339, F::master_caution, 48, 32, {single(R::lamps, 44, 28)});
    add(20, F::gear_handle, 40, 96, {strip(R::switches, 2, 24, 80)});
    add(21, F::gear_handle, 40, 96, {strip(R::switches, 3, 24, 80)});
    add(23, F::gear_light, 48, 32, {strip(R::lamps, 3, 44, 28)});
    // the OBS knob of NAV 1, turned in place: no overlay
    add(506, F::plate_switch, 24, 24, {});
    // the chronometer: button images, the sweep hand and a two-row digit sheet
    // whose cells are as narrow as the routine steps its numbers (a number 11
    // left of the colon, the next one 4 right of it)
    add(342, F::plate_switch, 112, 112, {strip(R::switches, 8, 24, 24), needles3, skip(), digit_sheet(2, 6)});

    // ---- handles, flaps, trim ----------------------------------------------------
    // Handles: a handle frame, then a shaft frame on the linear ones; the
    // linear throttle has three handle shapes and their three shafts.
    for (int c : {47, 49, 51}) add(c, F::handle_track, 32, 128, {single(R::knob, 28, 16)});
    for (int c : {56, 60, 62, 63, 64}) add(c, F::handle_track, 32, 128, {strip(R::knob, 2, 28, 16)});
    add(48, F::handle_track, 32, 128, {strip(R::knob, 6, 28, 16)});
    add(66, F::trim, 32, 96, {strip(R::wheel, 10, 28, 48)});
    add(67, F::trim, 32, 96, {single(R::needles, 16, 16)});
    add(73, F::trim, 32, 96, {single(R::needles, 16, 16)});

    // ---- read-outs -------------------------------------------------------------
    add(0, F::tail_number, 80, 16, {skip(), skip(), skip(), text_strip()});
    // the Mach counter: a 3-column drum behind a window cover
    add(134, F::tail_number, 64, 24, {drum(3), skip(), strip(R::masks, 1, 40, 20)});

    // ---- radios and navigation indicators -------------------------------------
    add_radios_and_indicators(t);

    // last: it fills every code the rows above leave without a face
    add_glass_and_rest(t);

    // A layer whose frame the routines' table pins gets that many frames of
    // that size from it (the other rows only check what is drawn here).
    for (Instrument& in : t)
        for (size_t k = 0; k < in.layers.size(); ++k) {
            const ins_cut_struct* c = ins_cut(in.code, static_cast<int>(k) + 1);
            Layer& l = in.layers[k];
            if (!c || l.role == R::none || c->fw <= 0) continue;
            l.frames = c->frames;
            l.w = c->frames * c->fw;
            if (c->fh > 0) l.h = c->rows * c->fh;
        }

    std::sort(t.begin(), t.end(), [](const Instrument& a, const Instrument& b) { return a.code < b.code; });
    return t;
}

}  // namespace

// ---- radios and navigation indicators ----------------------------------------
// Frames, cells and label rectangles as the radio and indicator routines cut
// them; faces large enough to hold every knob, key and read-out the routines
// place (panel units are face texels at slot size 1).
void add_radios_and_indicators(std::vector<Instrument>& t)
{
    auto add = [&](int code, Face f, int w, int h, std::vector<Layer> layers) {
        t.push_back(Instrument{code, f, w, h, std::move(layers), "", 0, 0});
    };
    // Radio read-outs step 6 panel units a digit: cells of 6 x 10 texels.
    const Layer radio_digits{R::digits, 1, 16 * 6, 5 * 10, 5};
    const Layer xpndr_digits{R::zero_digits, 1, 16 * 6, 4 * 10, 4};
    const Layer text_rows{R::text, 1, 53 * 6, 2 * 10, 2};
    const Layer dme_labels = strip(R::pieces, 6, 16, 8);

    // ---- NAV, COM, ADF and DME heads ----
    for (int c : {215, 217, 219, 221, 223, 225, 227, 229})
        add(c, F::radio_head, 160, 64, {skip(), skip(), skip(), radio_digits});
    for (int c : {216, 218, 220, 222, 224, 226})
        add(c, F::radio_head, 160, 80, {strip(R::pieces, 7, 20, 20), skip(), skip(), radio_digits});
    for (int c : {228, 230}) add(c, F::radio_head, 160, 80, {strip(R::pieces, 8, 20, 20), skip(), skip(), radio_digits});
    for (int c : {236, 238})
        add(c, F::radio_head, 160, 80, {strip(R::pieces, 7, 20, 20), dme_labels, skip(), radio_digits});
    add(231, F::radio_head, 160, 80, {strip(R::pieces, 14, 26, 20), single(R::pieces, 20, 20), skip(), radio_digits});
    add(474, F::radio_head, 128, 48, {skip(), single(R::pieces, 14, 14), skip(), radio_digits});
    add(235, F::radio_head, 160, 64, {strip(R::pieces, 2, 24, 12), dme_labels, skip(), radio_digits});
    add(237, F::radio_head, 160, 64, {strip(R::pieces, 2, 32, 16), dme_labels, skip(), radio_digits});
    add(454, F::radio_head, 160, 64, {strip(R::pieces, 5, 36, 12), dme_labels, skip(), radio_digits});

    // ---- audio panels and marker lights ----
    add(211, F::audio_panel, 160, 40, {strip(R::pieces, 22, 26, 16)});
    add(212, F::audio_panel, 176, 32, {strip(R::pieces, 16, 22, 22)});
    for (int c : {213, 214}) add(c, F::markers, 40, 16, {skip(), strip(R::pieces, 3, 10, 10)});

    // ---- transponders: selector strip, lamp in layer 2's left half, digits ----
    const Layer lamp = strip(R::pieces, 2, 8, 8);
    add(239, F::transponder, 160, 48, {strip(R::pieces, 4, 20, 20), lamp, skip(), xpndr_digits});
    add(240, F::transponder, 128, 80, {strip(R::pieces, 8, 20, 20), lamp, skip(), xpndr_digits});
    add(241, F::transponder, 128, 64, {strip(R::pieces, 5, 20, 20), lamp, skip(), xpndr_digits});
    add(475, F::transponder, 112, 40, {strip(R::pieces, 4, 20, 20), lamp, skip(), xpndr_digits});

    // ---- GPS and FMS heads: text strips of 2 rows ----
    // the GPS heads set "mag" 4 cells after the bearing 40 units left of the
    // distance: cells of 5 texels keep the label clear of it
    const Layer gps_rows{R::text, 1, 53 * 5, 2 * 10, 2};
    add(232, F::gps, 160, 96, {strip(R::pieces, 2, 16, 16), skip(), skip(), gps_rows});
    add(233, F::gps, 160, 112, {strip(R::pieces, 2, 16, 16), skip(), skip(), gps_rows});
    add(234, F::gps, 160, 96, {strip(R::pieces, 4, 24, 12), skip(), skip(), gps_rows});
    add(374, F::fms, 184, 200, {skip(), skip(), skip(), text_rows});
    add(390, F::fms, 184, 144, {skip(), skip(), skip(), text_rows});

    // ---- the world globe and the all-attitude ball: the sphere picture, then
    // the horizons' symbols, roll scale and bezel ----
    for (int c : {477, 532})
        add(c, F::attitude, 128, 128,
            {single(R::sphere, 512, 256), strip(R::symbols, 6, 96, 96), single(R::roll_scale, 128, 128),
             single(R::bezel, 112, 112)});

    // ---- electric HSIs: card, needle sheet with label cells, bezel, digits;
    // the arc-mode card of 120 and 121 is larger than the screen, which clips it ----
    auto digit_rows = [](int rows) { return Layer{R::digits, 1, 16 * 6, rows * 10, rows}; };
    add(119, F::glass_hsi, 144, 144,
        {single(R::glass_card, 128, 128), strip(R::glass_needles, 13, 16, 128), single(R::glass_bezel, 144, 144),
         digit_rows(15)});
    add(583, F::glass_hsi, 144, 144,
        {single(R::glass_card, 128, 128), strip(R::glass_needles, 13, 16, 128), single(R::glass_bezel, 144, 144),
         digit_rows(18)});
    add(120, F::glass_hsi, 160, 160,
        {strip(R::glass_card, 2, 208, 208), strip(R::glass_needles, 26, 12, 216), strip(R::glass_bezel, 2, 160, 160),
         digit_rows(9)});
    // its read-outs take rows 0-7
    add(121, F::glass_hsi, 160, 160,
        {strip(R::glass_card, 2, 208, 208), strip(R::glass_needles, 27, 12, 216), strip(R::glass_bezel, 2, 160, 160),
         digit_rows(8)});

    // ---- VOR indicators: course card, 6 frames, bezel ----
    const Layer vor_needles = strip(R::needles, 6, 20, 112);
    add(132, F::vor, 128, 128, {single(R::compass_card, 112, 112), vor_needles, single(R::bezel, 128, 128)});
    for (int c : {480, 481})
        add(c, F::vor_plain, 128, 128, {single(R::compass_card, 112, 112), vor_needles, single(R::bezel, 128, 128)});
    // wiper needles pivot at their frame centre, 40 texels above or below the dial's
    for (int c : {482, 483, 544, 545})
        add(c, F::vor_wiper, 128, 128,
            {single(R::compass_card, 112, 112), strip(R::wiper_needles, 6, 24, 168), single(R::bezel, 128, 128)});

    // ---- ADF and RMI indicators: card, 2 needles, bezel (RMI_NADF12: buttons) ----
    const Layer adf_needles = strip(R::needles, 2, 16, 112);
    for (int c : {136, 139})
        add(c, F::adf, 128, 128, {single(R::compass_card, 112, 112), adf_needles, single(R::bezel, 128, 128)});
    for (int c : {142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 550, 551, 552})
        add(c, F::rmi, 128, 128, {single(R::compass_card, 112, 112), adf_needles, single(R::bezel, 128, 128)});
    for (int c : {154, 155, 156})
        add(c, F::rmi, 144, 144,
            {single(R::compass_card, 112, 112), adf_needles, single(R::bezel, 128, 128), strip(R::pieces, 4, 28, 28)});
}

const std::vector<Instrument>& table()
{
    static const std::vector<Instrument> t = [] {
        std::vector<Instrument> v = build();
        for (Instrument& in : v) in.style = style_of(ins_path[in.code]);
        return v;
    }();
    return t;
}

std::string file_of(const std::string& ins_path)
{
    std::string p = "Resources/bitmaps/" + ins_path;
    std::replace(p.begin(), p.end(), ':', '/');
    return p;
}

std::string with_tail(const std::string& path, const char* tail)
{
    return (path.size() > 4 ? path.substr(0, path.size() - 4) : path) + tail;
}

img::Rgba face_black() { return img::rgb(20, 20, 22); }
img::Rgba marking_white() { return img::rgb(242, 242, 238); }

float asi_to_ang(int code, float v)
{
    struct Law {
        float b1, b2, b3, b4, p1, k1, p2, k2, p3, k3, a0;
    };
    Law l{0, 40, 120, 200, 1.2f, 0.75f, 1.0f, 2.2f, 0.85f, 1.425f, 0};
    if (code == 75) l = {0, 60, 140, 300, 2.0f, 0.7f, 0.95f, 1.625f, 0.95f, 1.025f, 0};
    if (code == 76 || code == 77) l = {0, 60, 200, 400, 1.2f, 0.4333f, 1.0f, 1.1f, 0.86f, 0.75f, 0};
    if (code == 78 || code == 79 || code == 527) l = {0, 60, 250, 450, 1.2f, 0.1333f, 1.0f, 1.2842f, 0.86f, 0.45f, -8};
    auto held = [](float a, float b, float x) { return std::clamp((x - a) / (b - a), 0.0f, 1.0f); };
    float a = l.a0;
    if (v >= l.b1) a += l.k1 * (l.b2 - l.b1) * std::pow(held(l.b1, l.b2, v), l.p1);
    if (v >= l.b2) a += l.k2 * (l.b3 - l.b2) * std::pow(held(l.b2, l.b3, v), l.p2);
    if (v >= l.b3) a += l.k3 * (l.b4 - l.b3) * std::pow((v - l.b3) / (l.b4 - l.b3), l.p3);
    return std::clamp(a, 0.0f, 360.0f);
}

std::vector<Label>& labels()
{
    thread_local std::vector<Label> l;
    return l;
}

std::vector<Placard>& placards()
{
    thread_local std::vector<Placard> p;
    return p;
}

}  // namespace ins
