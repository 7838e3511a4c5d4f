// The generated instrument art: every picture the bundled panels and the
// standard six need, at sizes the panel can use and with the frames and
// cells its routines cut; the default panels; the calibration files; and
// that art and numbers agree (scale marks where the needle laws point,
// pitch lines at their tape rows, needles pivoting at their frame centres).
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "aviora_paths.h"
#include "tests/tools/instrument_files.h"
#include "tests/tools/png_picture.h"
#include "platform/gl/gl.h"
#include "platform/hl_inscut.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "tests/support/whole_file.h"

namespace instruments_test {

namespace fs = std::filesystem;

namespace {

const std::string kApp = AVIORA_APP_DIR;
const std::string kGenerator = std::string(AVIORA_BUILD_DIR) + "/tools/instruments/make_instruments";
const std::string kLabels = std::string(AVIORA_BUILD_DIR) + "/tools/instruments/face_labels.txt";
const std::string kPlacards = std::string(AVIORA_BUILD_DIR) + "/tools/instruments/placards.txt";


// ---- what the panels need -------------------------------------------------

// The standard six in every style, and the other codes of the bundled panels.
const std::vector<int> kSix = {74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 527, 90, 91, 92, 93, 448, 460,
                               520, 521, 522, 523, 524, 94, 95, 96, 97, 98, 99, 525, 526, 101, 102, 103, 104,
                               105, 109, 479, 528, 478, 519, 110, 111, 112, 113, 114, 115, 116, 117, 118, 122,
                               123, 124, 125, 126, 127, 128, 129, 529, 440};
// clang-format off
const std::vector<int> kPanelCodes = {0,  20, 21,  23,  29,  30,  31,  33,  47,  48,  49,  51,  56,  60,  62,
                                      63, 64, 66,  67,  73,  106, 107, 108, 131, 133, 134, 138, 244, 247, 253,
                                      // clang-format on
                                      256, 259, 262, 265, 295, 299, 322, 334, 348, 355, 453, 461, 494, 495, 496,
                                      497, 538, 539, 339, 337};

// A needle strip: code, layer, frames across, rows down (0: any height).
struct Cut {
    int code, layer, frames, rows;
};


TEST(InstrumentArt, EveryFaceOfTheSixAndTheBundledPanelsReadsAtAUsableSize)
{
    std::vector<int> codes = kSix;
    codes.insert(codes.end(), kPanelCodes.begin(), kPanelCodes.end());
    for (int code : codes) {
        const std::string face = file_of(ins_path[code]);
        ASSERT_TRUE(fs::exists(face)) << code << " " << face;
        Picture p = must_read(face);
        EXPECT_LE(p.w, 1024) << face;
        EXPECT_LE(p.h, 1024) << face;
        program_reads(face, p.w, p.h);
        for (int k = 1; k <= 4; ++k) {
            const std::string l = layer_of(code, k);
            if (!fs::exists(l)) continue;
            Picture q = must_read(l);
            EXPECT_LE(q.w, 1024) << l;
            EXPECT_LE(q.h, 1024) << l;
        }
    }
    // The round six are 128 x 128 and hold their knobs: (+-49, -54) on the
    // heading indicator, up to (65, -38) on the settable vertical-speed ones.
    for (int code : {74, 80, 90, 94, 101, 109, 110, 122, 124}) {
        Picture p = must_read(file_of(ins_path[code]));
        EXPECT_EQ(p.w, 128) << code;
        EXPECT_EQ(p.h, 128) << code;
    }
    Picture dg = must_read(file_of(ins_path[109]));
    EXPECT_GT(dg.alpha(64 - 49, 64 - 54), 200);
    EXPECT_GT(dg.alpha(64 + 49, 64 - 54), 200);
    Picture vsi = must_read(file_of(ins_path[124]));
    EXPECT_GT(vsi.alpha(64 + 50, 64 - 53), 200);
}

TEST(InstrumentArt, LayersSplitIntoTheFramesAndCellsTheRoutinesCut)
{
    for (const ins_cut_struct& c : ins_cuts) {
        if (c.layer == 0) continue;  // a face alone
        const std::string l = layer_of(c.code, c.layer);
        Picture p = must_read(l);
        ASSERT_GT(p.w, 0) << l;
        EXPECT_EQ(p.w % c.frames, 0) << l << " is " << p.w << " wide for " << c.frames << " frames";
        EXPECT_EQ(p.h % c.rows, 0) << l;
    }
    // Attitude indicators: card, six symbols, roll scale and a bezel that is
    // no larger than the face (its size is the clip box).
    for (int code : {90, 91, 92, 93, 448, 460, 520, 521, 522, 523, 524})
        for (int k = 1; k <= 4; ++k) EXPECT_TRUE(fs::exists(layer_of(code, k))) << code << " layer " << k;
    // The tail number's text strip: 53 cells of 6 texels.
    EXPECT_EQ(must_read(layer_of(0, 4)).w, 318);
}

// Every frame of a needle strip pivots at its centre and points straight up.
TEST(InstrumentArt, NeedlesPivotAtTheFrameCentreAndPointUp)
{
    // the round fuel gauge (348) turns frame 0 of one: its layer is that one needle
    for (const Cut& c : {Cut{74, 2, 3, 0}, Cut{94, 2, 4, 0}, Cut{122, 2, 3, 0}, Cut{295, 2, 1, 0}, Cut{348, 2, 1, 0},
                         Cut{337, 2, 1, 0}}) {
        Picture p = must_read(layer_of(c.code, c.layer));
        const int fw = p.w / c.frames;
        const int cx = fw / 2, cy = p.h / 2;
        EXPECT_GT(p.alpha(cx, cy), 128) << c.code << ": nothing at the pivot";
        // The tip: the highest opaque row, and the mean column of the needle's
        // upper half.
        int top = -1;
        double sx = 0, n = 0;
        for (int t = cy; t < p.h; ++t)
            for (int s = 0; s < fw; ++s)
                if (p.alpha(s, t) > 128) {
                    top = t;
                    sx += s + 0.5;
                    n += 1;
                }
        ASSERT_GT(top, cy + 20) << c.code;
        const double lean = std::atan2(sx / n - (cx + 0.0), top - cy) * 180 / M_PI;
        EXPECT_LT(std::fabs(lean), 1.0) << c.code;
        // Nothing of the needle hangs far below the pivot.
        for (int s = 0; s < fw; ++s) EXPECT_EQ(p.alpha(s, 2), 0) << c.code;
    }
}

// The opaque texels of one frame of a strip: their bounding box, in texels
// from the frame's centre (y up); empty when the frame is clear.
struct Box {
    bool empty = true;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    float cx() const { return 0.5f * (x0 + x1); }
    float cy() const { return 0.5f * (y0 + y1); }
};
Box frame_box(const Picture& p, int frames, int f)
{
    const int fw = p.w / frames;
    Box b;
    for (int t = 0; t < p.h; ++t)
        for (int s = f * fw; s < (f + 1) * fw; ++s) {
            if (p.alpha(s, t) <= 128) continue;
            const float x = s + 0.5f - (f + 0.5f) * fw, y = t + 0.5f - 0.5f * p.h;
            if (b.empty) b = Box{false, x, x, y, y};
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
    return b;
}

// The routines draw every frame centred on the point it belongs to, so each
// frame's picture sits across its frame's middle; a sheet made for another
// frame count shows its pieces off-centre or split.
TEST(InstrumentArt, EveryFrameOfASheetSitsAcrossItsFrameMiddle)
{
    struct Sheet {
        int code, layer, frames, first, last;
    };
    const Sheet sheets[] = {
        {101, 2, 2, 1, 1},
        {102, 2, 2, 0, 1},
        {131, 2, 6, 0, 5},
        {133, 2, 2, 0, 1},
        {110, 2, 10, 2, 9},
        {118, 2, 10, 2, 9},
        {48, 1, 6, 0, 5},
        {56, 1, 2, 0, 1},
        {62, 1, 2, 0, 1},
        {66, 1, 10, 0, 9},
        {21, 1, 3, 0, 2},
        {23, 1, 3, 0, 2},
        {29, 1, 2, 0, 1},
        {244, 1, 2, 0, 1},
        {495, 1, 7, 0, 6},
        {453, 1, 1, 0, 0},
        {339, 1, 1, 0, 0},
    };
    for (const Sheet& sh : sheets) {
        const Picture p = must_read(layer_of(sh.code, sh.layer));
        ASSERT_EQ(p.w % sh.frames, 0) << sh.code;
        for (int f = sh.first; f <= sh.last; ++f) {
            const Box b = frame_box(p, sh.frames, f);
            ASSERT_FALSE(b.empty) << sh.code << " frame " << f << " is clear";
            EXPECT_NEAR(b.cx(), 0.0f, 1.5f) << sh.code << " frame " << f;
        }
    }
}

// What each frame shows, where the routines tell frames apart by place:
// the HSI's TO above and FROM below the card centre, the heading bug at the
// rim, the glideslope pointer and flag at their frame's middle; the VOR's
// two long bars before four small flags; the ADF's two long needles.
TEST(InstrumentArt, SheetFramesHoldWhatTheRoutinesDrawFromThem)
{
    for (int code : {110, 114, 118}) {
        const Picture p = must_read(layer_of(code, 2));
        EXPECT_GT(frame_box(p, 10, 3).cy(), 15.0f) << code << ": TO";
        EXPECT_LT(frame_box(p, 10, 4).cy(), -15.0f) << code << ": FROM";
        EXPECT_GT(frame_box(p, 10, 5).y0, 0.35f * p.h) << code << ": heading bug";
        for (int f : {8, 9}) EXPECT_NEAR(frame_box(p, 10, f).cy(), 0.0f, 1.5f) << code << " frame " << f;
        // the glideslope pointer points right, for the left side
        const Box gs = frame_box(p, 10, 8);
        const int fw = p.w / 10;
        EXPECT_GT(p.alpha(static_cast<int>(8.5f * fw + gs.x1), p.h / 2), 128) << code;
    }
    const Picture vor = must_read(layer_of(131, 2));
    for (int f = 0; f < 6; ++f) {
        const Box b = frame_box(vor, 6, f);
        if (f < 2)
            EXPECT_GT(b.y1 - b.y0, 60.0f) << "VOR bar " << f;
        else
            EXPECT_LT(b.y1 - b.y0, 20.0f) << "VOR flag " << f;
    }
    const Picture adf = must_read(layer_of(133, 2));
    for (int f = 0; f < 2; ++f) EXPECT_GT(frame_box(adf, 2, f).y1, 30.0f) << "ADF needle " << f;
}

// The magnetic compass card is a tape of 464 degrees, 412 at its left edge,
// under a window narrower than the face.
TEST(InstrumentArt, CompassCardIsATapeUnderItsWindow)
{
    for (int code : {106, 107, 108}) {
        const Picture card = must_read(layer_of(code, 1));
        const Picture window = must_read(layer_of(code, 3));
        const Picture face = must_read(file_of(ins_path[code]));
        EXPECT_LT(window.w, face.w) << code;
        EXPECT_EQ(card.h, window.h) << code;
        // the major ticks at 0 and 360 degrees stand at the top edge, the minor
        // ones at 5 and 355 are shorter
        for (float deg : {0.0f, 360.0f, 90.0f}) {
            const int s = static_cast<int>(card.w * (412.0f - deg) / 464.0f);
            EXPECT_GT(card.grey(s, card.h - 8), 180) << code << " at " << deg;
        }
        for (float deg : {5.0f, 355.0f}) {
            const int s = static_cast<int>(card.w * (412.0f - deg) / 464.0f);
            EXPECT_GT(card.grey(s, card.h - 3), 120) << code << " at " << deg;
            EXPECT_LT(card.grey(s, card.h - 8), 100) << code << " at " << deg;
        }
    }
}

// ---- default panels -----------------------------------------------------

TEST(InstrumentArt, TheEightDefaultPanelsAreClearAboveTheBoard)
{
    for (const char* name : {"Panel_General", "Panel_Airliner", "Panel_Fighter", "Panel_Glider", "Panel_Helo",
                             "Panel_Autogyro", "Panel_General_IFR", "Panel_Autogyro_Twin"}) {
        const std::string f = file_of(std::string("cockpit:-panels-:") + name + ".png");
        Picture p = must_read(f);
        ASSERT_EQ(p.w, 1024) << f;
        ASSERT_EQ(p.h, 768) << f;
        program_reads(f, 1024, 768);
        for (int s : {0, 300, 1023}) {
            EXPECT_EQ(p.alpha(s, 767), 0) << f;    // the windscreen
            EXPECT_EQ(p.alpha(s, 0), 255) << f;    // the board
            EXPECT_EQ(p.alpha(s, 400), 255) << f;  // the instruments' rows
        }
    }
}

// ---- calibration files ---------------------------------------------------

// A small reader of the calibration format: 'I' or 'A', version 750, one
// comment line, then rows of numbers (text after a row's numbers is free).
struct Calib {
    bool ok = false;
    std::vector<std::vector<double>> rows;
};
Calib read_calib(const std::string& path)
{
    Calib c;
    std::ifstream in(path, std::ios::binary);
    std::string l1, l2, l3;
    if (!std::getline(in, l1) || !std::getline(in, l2) || !std::getline(in, l3)) return c;
    if (l1.empty() || (l1[0] != 'I' && l1[0] != 'A')) return c;
    if (std::atoi(l2.c_str()) != 750) return c;
    for (std::string line; std::getline(in, line);) {
        if (line.find('\r') != std::string::npos) return c;
        std::istringstream ss(line);
        std::vector<double> row;
        for (double v; ss >> v;) row.push_back(v);
        if (!row.empty()) c.rows.push_back(row);
    }
    c.ok = true;
    return c;
}

std::string calib_file(const std::string& sub) { return file_of("cockpit:" + sub + ".txt"); }

TEST(Calibration, TheTapeAndCounterFilesHoldTheirRows)
{
    struct F {
        const char* path;
        int rows, numbers;
    };
    const F files[] = {
        {"standard six:airspeed:AOA_linear", 1, 4},
        {"standard six:airspeed:ASI_linear", 1, 4},
        {"supplement:gmeter_linear", 1, 4},
        {"standard six:airspeed:Mach_linear", 1, 4},
        {"standard six:altimeters:radioalt_linear", 1, 4},
        {"standard six:vertical speed:VVI_linear", 1, 4},
        {"standard six:altimeters:alt_GA", 2, 5},
        {"standard six:artificial horizons:horizon_GA_vac", 1, 4},
        {"standard six:artificial horizons:horizon_GA_vac_adjust", 1, 4},
        {"standard six:artificial horizons:horizon_GA_flag", 1, 4},
        {"standard six:artificial horizons:horizon_GA_flag_adjust", 1, 4},
        {"standard six:artificial horizons:horizon_GA_elec", 1, 4},
        {"standard six:artificial horizons:horizon_GA_elec_adjust", 1, 4},
        {"standard six:artificial horizons:horizon_glass_GA", 1, 4},
        {"standard six:artificial horizons:horizon_glass_BC", 1, 4},
        {"standard six:artificial horizons:horizon_glass_HM", 1, 4},
        {"standard six:artificial horizons:horizon_small", 1, 4},
        {"standard six:artificial horizons:horizon_small_adjust", 1, 4},
        {"EFIS:EFIS elements primary:el_horizon", 1, 4},
        {"EFIS:EFIS elements primary:el_horizon_CDI", 1, 4},
        {"standard six:artificial horizons:all_attitude", 1, 4},
        {"standard six:altimeters:alt_linear", 13, 4},
        {"standard six:altimeters:alt_GA_dig", 13, 4},
        {"standard six:altimeters:alt_BC_dig", 13, 4},
        {"standard six:altimeters:alt_HM_dig", 13, 4},
        {"standard six:altimeters:alt_HM_small_dig", 13, 4},
        {"standard six:altimeters:alt_ias_combo", 13, 4},
        {"autopilot:autopilot select:ott_disp_SPD", 4, 4},
        {"autopilot:autopilot select:ott_disp_HDG", 3, 4},
        {"autopilot:autopilot select:ott_disp_VVI", 4, 4},
        {"autopilot:autopilot select:ott_disp_ALT", 3, 4},
        {"EFIS:EFIS elements primary:el_altitude", 8, 0},
        {"EFIS:EFIS elements primary:el_airspeed", 7, 0},
        {"HUD:HUD_altitude", 10, 0},
        {"HUD:HUD_airspeed", 7, 0},
        {"pressurization:set_alt", 3, 4},
    };
    for (const F& f : files) {
        const Calib c = read_calib(calib_file(f.path));
        ASSERT_TRUE(c.ok) << f.path;
        ASSERT_EQ(static_cast<int>(c.rows.size()), f.rows) << f.path;
        if (f.numbers) {
            for (const auto& r : c.rows) EXPECT_EQ(static_cast<int>(r.size()), f.numbers) << f.path;
        }
    }
}

TEST(Calibration, EveryFileParsesAndTheCountsMatch)
{
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(kApp + "/Resources/bitmaps/cockpit")) {
        if (e.path().extension() != ".txt") continue;
        ++count;
        const Calib c = read_calib(e.path().string());
        EXPECT_TRUE(c.ok) << e.path();
        EXPECT_GE(c.rows.size(), 1u) << e.path();
        const std::string all = read_whole_file(e.path());
        EXPECT_EQ(all.back(), '\n') << e.path();
    }
    EXPECT_EQ(count, 146);
    // Per-type files keep their row counts; the two spellings of the airspeed
    // tape and picture stand side by side.
    const std::map<std::string, int> rows = {{"handles:han_sweep", 2},
                                             {"handles:han_thro_vernier", 1},
                                             {"standard six:HSIs:HSI_1_GA", 4},
                                             {"standard six:turn slip:turn", 1},
                                             {"EFIS:EFIS elements primary:el_vvi_vert", 2},
                                             {"standard six:airspeed:asi_adap_GA", 2},
                                             {"engine:engine round:engine_n1", 2},
                                             {"fuel:fuel_round_twin_GA", 1}};
    for (const auto& [path, n] : rows) {
        const Calib c = read_calib(calib_file(path));
        ASSERT_TRUE(c.ok) << path;
        EXPECT_EQ(static_cast<int>(c.rows.size()), n) << path;
        for (const auto& r : c.rows) EXPECT_EQ(r.size(), 2u) << path;
    }
    EXPECT_TRUE(fs::exists(calib_file("standard six:airspeed:ASI_linear")));
    EXPECT_FALSE(fs::exists(calib_file("standard six:airspeed:ASI_Linear")));
    EXPECT_NE(ins_path[87].find("ASI_Linear.png"), std::string::npos);
}

// ---- art and numbers agree -----------------------------------------------

// Brightest grey in a small square around a face point (x, y from the centre).
int bright_near(const Picture& p, double x, double y, int r = 1)
{
    int best = 0;
    const int s0 = static_cast<int>(std::lround(p.w / 2.0 + x)), t0 = static_cast<int>(std::lround(p.h / 2.0 + y));
    for (int dt = -r; dt <= r; ++dt)
        for (int ds = -r; ds <= r; ++ds) best = std::max(best, p.grey(s0 + ds, t0 + dt));
    return best;
}
void clock_point(double ang, double r, double* x, double* y)
{
    *x = r * std::sin(ang * M_PI / 180);
    *y = r * std::cos(ang * M_PI / 180);
}

struct Mark {
    int code;
    double ang;     // degrees clockwise from 12 o'clock
    double r = 55;  // a radius the marks cross
};

TEST(ArtAndNumbers, ScaleMarksLieWhereTheNeedleLawsPoint)
{
    // Preset airspeed: 40, 120, 200 and 230 kt on 74 (outside its coloured
    // arcs, which run to 56 texels from the centre); 120 kt on 78. Altimeter 0 at
    // 12 o'clock; vertical speed 0 at 9 o'clock. The round fuel gauge: a
    // quarter, half and full tank where its needle turns by -135 ... 135. The
    // variometer: level at 9 o'clock, 800 ft/min up at 38 degrees. The radar
    // altimeter: 0 ft up, 500 ft at 165 degrees, 2000 ft at 239, 2500 ft at 263.67.
    const Mark marks[] = {{74, 30, 57.5}, {74, 206, 57.5}, {74, 320, 57.5}, {74, 355.4, 57.5}, {78, 77.05}, {94, 0}, {96, 0}, {122, 270}, {126, 270}, {348, 292.5, 40}, {348, 0, 40}, {348, 135, 40}, {337, 270}, {337, 38}, {334, 0, 52}, {334, 165, 52}, {334, 239, 52}, {334, 263.67, 52}};
    for (const Mark& m : marks) {
        Picture p = must_read(file_of(ins_path[m.code]));
        double x, y;
        clock_point(m.ang, m.r, &x, &y);
        EXPECT_GT(bright_near(p, x, y), 200) << m.code << " at " << m.ang;
        // A few degrees aside the face is dark.
        clock_point(m.ang + 4, m.r, &x, &y);
        EXPECT_LT(bright_near(p, x, y, 0), 120) << m.code << " beside " << m.ang;
    }
}

TEST(ArtAndNumbers, RecordedNumeralsSitAtTheirScaleAngles)
{
    std::ifstream in(kLabels);
    ASSERT_TRUE(in) << kLabels;
    std::map<std::string, double> asi74, fuel;
    std::vector<std::string> asi74_under_label;
    int alt0 = 0, vsi0 = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        int code;
        std::string text;
        double x, y;
        ss >> code >> text >> x >> y;
        const double ang = std::fmod(std::atan2(x, y) * 180 / M_PI + 360, 360);
        if (code == 74) asi74[text] = ang;
        double hw = 0, hh = 0;
        ss >> hw >> hh;
        // the legacy routine's unit label, x -10 ... 10, y 21 ... 29
        if (code == 74 && std::fabs(x) < hw + 10 && std::fabs(y - 25) < hh + 4) asi74_under_label.push_back(text);
        if (code == 348) fuel[text] = ang;
        if (code == 94 && text == "0") alt0 += std::fabs(ang) < 1 || std::fabs(ang - 360) < 1;
        if (code == 122 && text == "0") vsi0 += std::fabs(ang - 270) < 1;
    }
    // 74 by its law, a numeral every 20 kt over the whole scale (the needle
    // runs on past 200 to its stop at 360 degrees): 60 kt at 30 + 2.2 x 20 =
    // 74 degrees, 120 kt at 206, 180 kt at 206 + 1.425 x 80 x (60 / 80)^0.85
    // = 295.3; 40, 200 and 220 (343.8) stand a few degrees aside, clear of
    // the unit label the legacy routine prints
    const struct {
        const char* text;
        double ang, within;
    } asi74_numerals[] = {{"40", 30, 8}, {"60", 74, 1}, {"80", 118, 1}, {"100", 162, 1}, {"120", 206, 1}, {"140", 241.1, 1}, {"160", 269.2, 1}, {"180", 295.3, 1}, {"200", 320, 8}, {"220", 343.8, 8}};
    for (const auto& n : asi74_numerals) {
        ASSERT_EQ(asi74.count(n.text), 1u) << "74 prints no " << n.text;
        EXPECT_NEAR(asi74[n.text], n.ang, n.within) << "74's " << n.text;
    }
    EXPECT_TRUE(asi74_under_label.empty()) << asi74_under_label.front() << " under the unit label";
    EXPECT_EQ(alt0, 1);
    EXPECT_EQ(vsi0, 1);
    // the fuel gauge's empty, half and full on the needle's -135, 0 and 135
    EXPECT_EQ(fuel.size(), 3u);
    EXPECT_NEAR(fuel["E"], 225, 1);
    EXPECT_NEAR(fuel["1/2"], 0, 1);
    EXPECT_NEAR(fuel["F"], 135, 1);
}

// WCAG contrast ratio of two sRGB greys.
double luminance(const uint8_t* c)
{
    auto lin = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

TEST(ArtAndNumbers, TicksStandOutFromTheFace)
{
    for (const Mark& m : {Mark{74, 206}, Mark{94, 0}, Mark{122, 270}}) {
        Picture p = must_read(file_of(ins_path[m.code]));
        double x, y;
        clock_point(m.ang, 55, &x, &y);
        const uint8_t* tick = p.at(static_cast<int>(p.w / 2 + x), static_cast<int>(p.h / 2 + y));
        const uint8_t* face = p.at(p.w / 2 + 4, p.h / 2 - 26);  // clear of numerals and windows
        const double ratio = (luminance(tick) + 0.05) / (luminance(face) + 0.05);
        EXPECT_GE(ratio, 7.0) << m.code;
    }
}

TEST(ArtAndNumbers, HorizonPitchLinesLieOnTheirTapeRows)
{
    const std::pair<const char*, int> horizons[] = {{"horizon_GA_vac_adjust", 90}, {"horizon_glass_HM", 93}};
    for (const auto& [tape, code] : horizons) {
        const Calib c = read_calib(calib_file(std::string("standard six:artificial horizons:") + tape));
        ASSERT_TRUE(c.ok && c.rows.size() == 1 && c.rows[0].size() == 4) << tape;
        const double tb = c.rows[0][0], tt = c.rows[0][1], vb = c.rows[0][2], vt = c.rows[0][3];
        Picture card = must_read(layer_of(code, 1));
        for (double pitch : {-20.0, -10.0, 10.0, 30.0}) {
            const int row = static_cast<int>(std::lround(tb + (pitch - vb) * (tt - tb) / (vt - vb)));
            EXPECT_GT(card.grey(card.w / 2, row), 200) << tape << " pitch " << pitch;
            EXPECT_LT(card.grey(card.w / 2, row + 7), 200) << tape << " pitch " << pitch;
        }
        // The horizon itself between sky and ground.
        const int level = static_cast<int>(std::lround(tb - vb * (tt - tb) / (vt - vb)));
        const uint8_t* sky = card.at(4, level + 10);
        const uint8_t* ground = card.at(4, level - 10);
        EXPECT_GT(sky[2], sky[0]);
        EXPECT_GT(ground[0], ground[2]);
    }
}

// ---- numerals ----------------------------------------------------------------

struct FaceLabel {
    int code;
    std::string text;
    double x, y;    // centre from the face's centre, texels, y up
    double hw, hh;  // half extents of the numeral's box
};

std::vector<FaceLabel> six_labels()
{
    std::vector<FaceLabel> out;
    std::ifstream in(kLabels);
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        FaceLabel l;
        if (!(ss >> l.code >> l.text >> l.x >> l.y >> l.hw >> l.hh)) continue;
        for (int c : kSix)
            if (c == l.code) out.push_back(l);
    }
    return out;
}

// The box the generator records around a numeral, widened by a texel and a
// half for the type's rounding to whole texels and its soft edge; texels
// from the lower left.
void label_box(const Picture& p, const FaceLabel& l, int* x0, int* y0, int* x1, int* y1)
{
    const double cx = p.w / 2.0 + l.x, cy = p.h / 2.0 + l.y, m = 1.5;
    *x0 = std::max(0, static_cast<int>(std::floor(cx - l.hw - m)));
    *x1 = std::min(p.w, static_cast<int>(std::ceil(cx + l.hw + m)));
    *y0 = std::max(0, static_cast<int>(std::floor(cy - l.hh - m)));
    *y1 = std::min(p.h, static_cast<int>(std::ceil(cy + l.hh + m)));
}

// The numeral's box four times enlarged (bilinear between texel centres),
// dark type on light, set in a margin of the face's own tone, as a binary
// PGM.
bool write_crop(const Picture& p, const FaceLabel& l, const std::string& path)
{
    int x0, y0, x1, y1;
    label_box(p, l, &x0, &y0, &x1, &y1);
    int count[256] = {}, face = 0;  // the face's tone is the commonest grey
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) count[p.grey(x, y)]++;
    for (int v = 1; v < 256; v++)
        if (count[v] > count[face]) face = v;
    const int k = 4, m = 16, cw = (x1 - x0) * k, ch = (y1 - y0) * k, w = cw + 2 * m, h = ch + 2 * m;
    std::vector<uint8_t> g(static_cast<size_t>(w) * h, static_cast<uint8_t>(255 - face));
    auto grey = [&](double s, double t) {
        s = std::clamp(s, double(x0), double(x1 - 1));
        t = std::clamp(t, double(y0), double(y1 - 1));
        const int s0 = static_cast<int>(s), t0 = static_cast<int>(t);
        const int s1 = std::min(s0 + 1, x1 - 1), t1 = std::min(t0 + 1, y1 - 1);
        const double fs = s - s0, ft = t - t0;
        return (1 - ft) * ((1 - fs) * p.grey(s0, t0) + fs * p.grey(s1, t0)) +
               ft * ((1 - fs) * p.grey(s0, t1) + fs * p.grey(s1, t1));
    };
    for (int y = 0; y < ch; y++)
        for (int x = 0; x < cw; x++) {
            const double s = x0 + (x + 0.5) / k - 0.5, t = y1 - (y + 0.5) / k - 0.5;  // PGM rows run down
            g[static_cast<size_t>(y + m) * w + x + m] = static_cast<uint8_t>(255 - std::lround(grey(s, t)));
        }
    std::ofstream out(path, std::ios::binary);
    out << "P5\n"
        << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(g.data()), static_cast<std::streamsize>(g.size()));
    return static_cast<bool>(out);
}

// The words tesseract's TSV output holds for each page (image) of a run.
std::map<int, std::string> tsv_pages(const std::string& path)
{
    std::map<int, std::string> pages;
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::vector<std::string> col;
        std::istringstream ss(line);
        for (std::string c; std::getline(ss, c, '\t');) col.push_back(c);
        if (col.size() < 2) continue;
        std::string& page = pages[std::stoi(col[1])];
        if (col[0] == "5" && col.size() == 12) page += col[11];
    }
    return pages;
}

// Tesseract, the reference reader, reads the numerals off the faces as a
// pilot would read them: each numeral by itself, as a single word of digits.
TEST(ArtAndNumbers, TesseractReadsTheStandardSixNumerals)
{
    if (std::system("command -v tesseract > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "tesseract is not installed (Debian package tesseract-ocr; scripts/setup.sh installs it)";
    const std::vector<FaceLabel> labels = six_labels();
    ASSERT_GT(labels.size(), 100u) << kLabels;

    const fs::path dir = fs::absolute("ocr");
    fs::create_directories(dir);
    // Four lists read side by side, one reader run each.
    constexpr int kRuns = 4;
    std::vector<std::string> lists[kRuns];
    std::vector<std::pair<int, int>> where(labels.size());  // run, page
    std::map<int, Picture> faces;
    for (size_t i = 0; i < labels.size(); i++) {
        const FaceLabel& l = labels[i];
        if (!faces.count(l.code)) faces[l.code] = must_read(file_of(ins_path[l.code]));
        const std::string crop = (dir / ("n" + std::to_string(i) + ".pgm")).string();
        ASSERT_TRUE(write_crop(faces[l.code], l, crop));
        const int run = static_cast<int>(i % kRuns);
        lists[run].push_back(crop);
        where[i] = {run, static_cast<int>(lists[run].size())};
    }
    std::string jobs;
    for (int r = 0; r < kRuns; r++) {
        const std::string list = (dir / ("run" + std::to_string(r))).string();
        std::ofstream out(list);
        for (const std::string& c : lists[r]) out << c << "\n";
        jobs += list + "\n";
    }
    std::ofstream(dir / "jobs") << jobs;
    // Each crop is one line of text (page segmentation mode 7) in digits.
    const std::string cmd =
        "xargs -P 4 -n 1 sh -c 'OMP_THREAD_LIMIT=1 tesseract \"$0\" \"$0\" --psm 7 "
        "-c tessedit_char_whitelist=0123456789 tsv > /dev/null 2>&1' < '" +
        (dir / "jobs").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::map<int, std::string> pages[kRuns];
    for (int r = 0; r < kRuns; r++) pages[r] = tsv_pages((dir / ("run" + std::to_string(r) + ".tsv")).string());
    int read = 0;
    std::string misread;
    for (size_t i = 0; i < labels.size(); i++) {
        const std::string got = pages[where[i].first][where[i].second];
        if (got == labels[i].text)
            read++;
        else
            misread += " " + std::to_string(labels[i].code) + ":" + labels[i].text + "->" + (got.empty() ? "?" : got);
    }
    EXPECT_GE(read * 10, static_cast<int>(labels.size()) * 9)
        << read << " of " << labels.size() << " read; misread:" << misread;
    fs::remove_all(dir);
}

TEST(ArtAndNumbers, NumeralsStandOutFromTheFace)
{
    const std::vector<FaceLabel> labels = six_labels();
    ASSERT_GT(labels.size(), 100u) << kLabels;
    std::map<int, Picture> faces;
    for (const FaceLabel& l : labels) {
        if (!faces.count(l.code)) faces[l.code] = must_read(file_of(ins_path[l.code]));
        const Picture& p = faces[l.code];
        int x0, y0, x1, y1;
        label_box(p, l, &x0, &y0, &x1, &y1);
        // the type's core is its brightest texel, the face its darkest around
        double hi = 0, lo = 1;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) {
                hi = std::max(hi, luminance(p.at(x, y)));
                lo = std::min(lo, luminance(p.at(x, y)));
            }
        EXPECT_GE((hi + 0.05) / (lo + 0.05), 7.0) << l.code << " " << l.text;
    }
}

// ---- the names of the controls ----------------------------------------------

struct PlacardLine {
    int code;
    double x, y, hw, hh, area_w, area_h;
    std::string text;
};

std::vector<PlacardLine> read_placards()
{
    std::vector<PlacardLine> out;
    std::ifstream in(kPlacards);
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        PlacardLine l;
        if (!(ss >> l.code >> l.x >> l.y >> l.hw >> l.hh >> l.area_w >> l.area_h)) continue;
        ss.get();  // the tab before the text, which may hold blanks
        std::getline(ss, l.text);
        out.push_back(l);
    }
    return out;
}

// Which control a face belongs to: its image's name without the style and
// the form (vernier or linear lever, wheel or indicator) of one control.
std::string control_of(int code)
{
    std::string stem = ins_path[code];
    stem = stem.substr(stem.rfind(':') + 1);
    stem = stem.substr(0, stem.size() - 4);
    for (const char* post : {"_GA", "_BC", "_HM", "_vernier", "_linear", "_act", "_ind"}) {
        const std::string p(post);
        if (stem.size() > p.size() && stem.compare(stem.size() - p.size(), p.size(), p) == 0)
            stem.resize(stem.size() - p.size());
    }
    return stem;
}

// Every switch, knob, lamp, handle and trim face of the bundled panels
// carries a name a pilot reads: whole within the face or lamp it is printed
// on, never cut short, and no two different controls share one (the
// airliner's autopilot row once read "OTT A", "OTT H", "OTT H" ...).
TEST(InstrumentArt, EveryControlCarriesItsOwnNameInsideItsFace)
{
    const std::vector<PlacardLine> lines = read_placards();
    ASSERT_FALSE(lines.empty()) << kPlacards;
    std::map<int, std::string> name;
    for (const PlacardLine& l : lines) {
        EXPECT_LE(std::fabs(l.x) + l.hw, 0.5 * l.area_w) << l.code << " '" << l.text << "' runs past its face";
        EXPECT_LE(std::fabs(l.y) + l.hh, 0.5 * l.area_h) << l.code << " '" << l.text << "' runs past its face";
        EXPECT_GE(l.text.size(), 2u) << l.code;
        for (char c : l.text)
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '/')
                << l.code;
        name[l.code] += (name[l.code].empty() ? "" : " ") + l.text;
    }
    const std::vector<int> controls = {10, 20, 21, 23, 29, 30, 31, 33, 47, 48, 49, 51, 56,
                                       60, 62, 63, 64, 66, 67, 73, 138, 244, 247, 253, 256,
                                       259, 262, 265, 339, 342, 355, 494, 495, 496, 497};
    for (int code : controls) EXPECT_TRUE(name.count(code)) << code << " " << ins_path[code] << " has no name";
    for (const auto& [a, na] : name)
        for (const auto& [b, nb] : name)
            if (a < b && control_of(a) != control_of(b)) {
                EXPECT_NE(na, nb) << a << " (" << control_of(a) << ") and " << b << " (" << control_of(b) << ")";
            }
    // the abbreviations of the airliner's autopilot row, left to right
    const std::pair<int, const char*> row[] = {{244, "A/THR"}, {247, "HDG"}, {253, "NAV"}, {256, "ALT"}, {259, "VS"}, {262, "APR"}, {265, "BC"}};
    for (const auto& [code, text] : row) EXPECT_EQ(name[code], text) << code;
}

// The HSI source selectors name each source where the switch stands in it:
// the lever or the knob's pointer in frame f of layer 1 (drawn over the
// face's middle) points at the face's word for source f, printed clear of
// the switch and bright on the face.
TEST(InstrumentArt, HsiSourceSelectorsNameEachSourceWhereTheSwitchPoints)
{
    const std::vector<PlacardLine> lines = read_placards();
    const char* const sources[] = {"NAV1", "NAV2", "GPS"};
    for (const auto& [code, frames] : {std::pair{24, 2}, {25, 3}}) {
        const Picture face = must_read(file_of(ins_path[code]));
        const Picture sw = must_read(layer_of(code, 1));
        ASSERT_GT(sw.w, 0) << code;
        ASSERT_GT(face.w, 0) << code;
        const int fw = sw.w / frames;
        for (int f = 0; f < frames; f++) {
            SCOPED_TRACE(std::to_string(code) + " " + sources[f]);
            // where the switch points: its brightest texels, from the frame's middle (y up)
            int top = 0;
            for (int t = 0; t < sw.h; t++)
                for (int s = f * fw; s < (f + 1) * fw; s++)
                    if (sw.alpha(s, t) > 128) top = std::max(top, sw.grey(s, t));
            double sx = 0, sy = 0;
            int n = 0;
            for (int t = 0; t < sw.h; t++)
                for (int s = f * fw; s < (f + 1) * fw; s++)
                    if (sw.alpha(s, t) > 128 && sw.grey(s, t) >= top - 20) {
                        sx += s + 0.5 - (f + 0.5) * fw;
                        sy += t + 0.5 - 0.5 * sw.h;  // rows from the bottom
                        n++;
                    }
            ASSERT_GT(n, 0);
            const double dx = sx / n, dy = sy / n;
            const PlacardLine* word = nullptr;
            for (const PlacardLine& l : lines)
                if (l.code == code && l.text == sources[f]) word = &l;
            ASSERT_NE(word, nullptr) << "no word for this position";
            const double along = (dx * word->x + dy * word->y) / (std::hypot(dx, dy) * std::hypot(word->x, word->y));
            EXPECT_GT(along, 0.9) << "points (" << dx << ", " << dy << "), word at (" << word->x << ", " << word->y << ")";
            EXPECT_TRUE(std::fabs(word->x) - word->hw >= 0.5 * fw || std::fabs(word->y) - word->hh >= 0.5 * sw.h)
                << "under the switch";
            int bright = 0;
            for (int t = (int)std::floor(0.5 * face.h + word->y - word->hh); t < (int)std::ceil(0.5 * face.h + word->y + word->hh); t++)
                for (int s = (int)std::floor(0.5 * face.w + word->x - word->hw); s < (int)std::ceil(0.5 * face.w + word->x + word->hw); s++)
                    bright += luminance(face.at(s, t)) > 0.6;
            EXPECT_GT(bright, 10);
        }
    }
}

// ---- repeatability --------------------------------------------------------

// A named face prints the word a pilot reads on such a control, or none:
// never its picture's file name, whole or cut to the face ("OTT HDG ENG",
// "AUTOBRA", "SWEE" and "BLANK SMALL" once stood on the legacy panels).
TEST(InstrumentArt, NamedFacesPrintAPilotsWordOrNone)
{
    std::map<int, std::string> name;
    for (const PlacardLine& l : read_placards()) name[l.code] += (name[l.code].empty() ? "" : " ") + l.text;
    const std::pair<int, const char*> want[] = {
        {245, "HDG"}, {251, "NAV"}, {254, "ALT"}, {257, "VS"}, {260, "APR"}, {273, "HDG HOLD"}, {275, "NAV HOLD"}, {276, "ALT HOLD"}, {277, "VS HOLD"}, {278, "APR HOLD"}, {5, "AUTO BRAKE"}, {58, "SWEEP"}, {19, "PARK BRAKE"}, {157, nullptr}, {191, nullptr}};
    for (const auto& [code, words] : want) {
        if (words) {
            EXPECT_EQ(name[code], words) << code;
        } else {
            EXPECT_EQ(name.count(code), 0u) << code << " prints '" << name[code] << "'";
        }
    }
}

// The legacy twin's airspeed arcs and exhaust-gas temperature scale come
// from its description file: a file without one of the five speeds or the
// temperature's top, or with one that is no number above 0, ends the
// generator with a message naming the file and the key, before anything is
// written.
TEST(InstrumentGenerator, ALegacyTwinWithoutItsSpeedsStopsTheBuild)
{
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    const std::string twin = read_whole_file(std::string(AVIORA_SOURCE_DIR) + "/tools/aircraft/src/light_twin.acd");
    const fs::path dir = fs::absolute("instruments_no_speed");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const struct {
        const char* key;
        const char* line;  // what stands in the key's line; empty: none
    } cases[] = {{"Vso_kts", ""}, {"Vs_kts", ""}, {"Vfe_kts", ""}, {"Vno_kts", "Vno_kts fast\n"}, {"Vne_kts", "Vne_kts -1\n"}, {"max_EGT", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::istringstream in(twin);
        std::string out, line;
        bool dropped = false;
        while (std::getline(in, line)) {
            if (line.rfind(std::string(c.key) + " ", 0) == 0) {
                out += c.line;
                dropped = true;
            } else {
                out += line + "\n";
            }
        }
        ASSERT_TRUE(dropped);
        const fs::path acd = dir / "twin.acd", app = dir / "app", err = dir / "err.txt";
        std::ofstream(acd) << out;
        const std::string cmd = "'" + kGenerator + "' --legacy-twin '" + acd.string() + "' '" + app.string() +
                                "' > /dev/null 2> '" + err.string() + "'";
        EXPECT_NE(std::system(cmd.c_str()), 0) << cmd;
        const std::string said = read_whole_file(err);
        EXPECT_NE(said.find(acd.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.key), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(app));
    }
    fs::remove_all(dir);
}

TEST(InstrumentGenerator, ASecondRunGivesTheBuildsBytes)
{
    ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
    const fs::path a = fs::absolute("instruments_run");
    fs::remove_all(a);
    const std::string cmd = "'" + kGenerator + "' --legacy-twin '" + std::string(AVIORA_SOURCE_DIR) +
                            "/tools/aircraft/src/light_twin.acd' '" + a.string() + "' > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), a);
        const std::string bx = read_whole_file(e.path()), by = read_whole_file(fs::path(kApp) / rel);
        EXPECT_TRUE(bx == by) << rel << " differs from the build's";
        ++files;
    }
    EXPECT_GT(files, 400u);
    fs::remove_all(a);
}

}  // namespace

}  // namespace instruments_test
