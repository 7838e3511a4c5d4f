// The calibration texts read at every aircraft load: the tape files, the
// counter files and one file per calibrated type code. Their numbers follow
// the art the generator draws (pivots, travels, texel rows of the tapes and
// drums).
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "../images/img_files.h"
#include "ins_local.h"

namespace ins {

namespace {

// One entry per output file: write_calibration turns each into a header plus a set number of
// number pairs. The code never reaches the file itself; it only picks the pairs in type_rows, so a
// wrong code still gives a well-formed file with another instrument's geometry.
struct TypeFile {
    int code;
    const char* path;  // "cockpit:...", without ".txt"
    // Number of pairs written after the header. type_rows trims or pads to this count, so raising
    // it without adding pairs there writes lines of "0 0".
    int rows;
};

// Every per-type calibration file with its row count.
const TypeFile kTypeFiles[] = {
    {47, "handles:han_thro_vernier", 1},
    {48, "handles:han_thro_linear", 1},
    {49, "handles:han_prop_vernier", 1},
    {50, "handles:han_prop_linear", 1},
    {51, "handles:han_mixture_vernier", 1},
    {52, "handles:han_mixture_linear", 1},
    {53, "handles:han_cheat_vernier", 1},
    {54, "handles:han_cheat_linear", 1},
    {55, "handles:han_cowlflaps", 1},
    {56, "handles:han_sbrake1", 1},
    {57, "handles:han_sbrake2", 1},
    {58, "handles:han_sweep", 2},
    {59, "handles:han_vect", 2},
    {458, "handles:han_incidence", 2},
    {60, "handles:han_collective", 1},
    {61, "handles:han_displacement", 1},
    {62, "flaps:han_flap_GA", 1},
    {63, "flaps:han_flap_BC", 1},
    {64, "flaps:han_flap_HM", 1},
    {65, "flaps:indicate_flap_linear", 1},
    {453, "flaps:indicate_flap_round", 1},
    {101, "standard six:turn slip:turn", 1},
    {102, "standard six:turn slip:needle", 1},
    {110, "standard six:HSIs:HSI_1_GA", 4},
    {111, "standard six:HSIs:HSI_1_BC", 4},
    {112, "standard six:HSIs:HSI_1_HM", 4},
    {113, "standard six:HSIs:HSI_2_GA", 4},
    {114, "standard six:HSIs:HSI_2_BC", 4},
    {115, "standard six:HSIs:HSI_2_HM", 4},
    {116, "standard six:HSIs:HSI_12GPS_GA", 4},
    {117, "standard six:HSIs:HSI_12GPS_BC", 4},
    {118, "standard six:HSIs:HSI_12GPS_HM", 4},
    {119, "standard six:HSIs:HSI_glass_GA", 4},
    {120, "standard six:HSIs:HSI_glass_BC", 4},
    {121, "standard six:HSIs:HSI_glass_HM", 4},
    {583, "standard six:HSIs:HSI_glass_Sandel", 4},
    {169, "EFIS:EFIS elements primary:el_HSI_full_circle", 4},
    {168, "EFIS:EFIS elements primary:el_HSI_semi_circle", 4},
    {557, "HUD:HUD_HSI_round", 4},
    {172, "EFIS:EFIS elements primary:el_vvi_vert", 2},
    {185, "EFIS:EFIS maps:map_t_GA", 2},
    {186, "EFIS:EFIS maps:map_t_BC", 2},
    {187, "EFIS:EFIS maps:map_t_HM", 2},
    {371, "EFIS:EFIS maps:map_s_GA", 2},
    {372, "EFIS:EFIS maps:map_s_BC", 2},
    {373, "EFIS:EFIS maps:map_s_HM", 2},
    {482, "nav displays:VORs:VOR_1_OBS_wiper", 2},
    {483, "nav displays:VORs:VOR_2_OBS_wiper", 2},
    {544, "nav displays:VORs:VOR_1_OBS_wiper_LOC", 1},
    {545, "nav displays:VORs:VOR_2_OBS_wiper_LOC", 1},
    {80, "standard six:airspeed:asi_adap_GA", 2},
    {81, "standard six:airspeed:asi_adap_GA_dig", 2},
    {82, "standard six:airspeed:asi_adap_BC", 2},
    {83, "standard six:airspeed:asi_adap_BC_dig", 2},
    {84, "standard six:airspeed:asi_adap_HM", 2},
    {85, "standard six:airspeed:asi_adap_HM_dig", 2},
    {86, "standard six:airspeed:Mach_round", 2},
    {440, "standard six:vertical speed:VVI_adap", 2},
    {584, "EFIS:EFIS elements primary:el_vvi_adaptive", 2},
    {608, "engine:engine round:engine_CHT_EGT", 2},
    {310, "engine:engine round:engine_CHT", 2},
    {538, "engine:engine round:engine_EGT", 2},
    {297, "engine:engine round:engine_epr", 2},
    {299, "engine:engine round:engine_ff", 2},
    {300, "engine:engine round:engine_itt", 2},
    {296, "engine:engine round:engine_mp", 2},
    {295, "engine:engine round:engine_n1", 2},
    {539, "engine:engine round:engine_n2", 2},
    {598, "engine:engine round:engine_OILP", 2},
    {607, "engine:engine round:engine_oilT_oilP", 2},
    {599, "engine:engine round:engine_OILT", 2},
    {461, "engine:engine round:engine_RPM_engine", 2},
    {294, "engine:engine round:engine_RPM_prop", 2},
    {298, "engine:engine round:engine_trq", 2},
    {542, "engine:engine round dig:engine_dig_CHT", 2},
    {540, "engine:engine round dig:engine_dig_EGT", 2},
    {304, "engine:engine round dig:engine_dig_epr", 2},
    {306, "engine:engine round dig:engine_dig_ff", 2},
    {307, "engine:engine round dig:engine_dig_itt", 2},
    {303, "engine:engine round dig:engine_dig_mp", 2},
    {302, "engine:engine round dig:engine_dig_n1", 2},
    {541, "engine:engine round dig:engine_dig_n2", 2},
    {462, "engine:engine round dig:engine_dig_RPM_engine", 2},
    {301, "engine:engine round dig:engine_dig_RPM_prop", 2},
    {305, "engine:engine round dig:engine_dig_trq", 2},
    {205, "ECAM:mode ENG:engine round:ECAM_rnd_EGT", 2},
    {201, "ECAM:mode ENG:engine round:ECAM_rnd_epr", 2},
    {203, "ECAM:mode ENG:engine round:ECAM_rnd_ff", 2},
    {204, "ECAM:mode ENG:engine round:ECAM_rnd_itt", 2},
    {200, "ECAM:mode ENG:engine round:ECAM_rnd_mp", 2},
    {198, "ECAM:mode ENG:engine round:ECAM_rnd_n1", 2},
    {199, "ECAM:mode ENG:engine round:ECAM_rnd_n2", 2},
    {197, "ECAM:mode ENG:engine round:ECAM_rnd_RPM_engine", 2},
    {196, "ECAM:mode ENG:engine round:ECAM_rnd_RPM_prop", 2},
    {202, "ECAM:mode ENG:engine round:ECAM_rnd_trq", 2},
    {322, "engine:round_helo", 2},
    {323, "engine:round_gyro", 2},
    {585, "engine:engine supplement:sqr_gen_amps", 1},
    {328, "engine:engine supplement:sqr_batt_amps", 1},
    {412, "engine:engine supplement:sqr_batt_volt", 1},
    {325, "engine:engine supplement:sqr_oil_quan", 1},
    {326, "engine:engine supplement:sqr_oil_press", 1},
    {327, "engine:engine supplement:sqr_oil_temp", 1},
    {324, "engine:engine supplement:sqr_EGT", 1},
    {606, "engine:engine supplement:sqr_CHT", 1},
    {347, "fuel:fuel_linear_GA", 1},
    {349, "fuel:fuel_round_twin_GA", 1},
    {554, "HUD:HUD_horizon", 1},
    {352, "supplement:thermo_linear_C", 1},
    {353, "supplement:thermo_linear_F", 1},
};

// Checks the count only: adding or dropping a row means changing 110 as well. A repeated code or a
// mistyped path still compiles, and two rows with the same path would overwrite each other's file.
static_assert(std::size(kTypeFiles) == 110, "one file per calibrated type");

// The numbers of one type's rows, in the units of its art (texels from the
// instrument centre, degrees, texels per dot).
std::vector<std::pair<float, float>> type_rows(int code, int rows)
{
    std::vector<std::pair<float, float>> r;
    // Every branch returns through this helper, which forces the list to the row count from
    // kTypeFiles. Surplus pairs are cut from the end and missing ones become 0 0, so a branch can
    // serve types with different row counts as long as the shared pairs come first.
    auto fill = [&](std::vector<std::pair<float, float>> v) {
        v.resize(rows, {0, 0});
        return v;
    };
    // a collective is raised for pitch: its travel starts at the top, where
    // the panel puts the full-pitch end
    if (code == 60) return fill({{48, -48}});
    // Must come after the test for 60, which lies inside this range and needs the opposite
    // direction. The range also takes in the flap levers 62 to 64.
    if (code >= 47 && code <= 64) {  // handles: the lever travels between these heights
        // Two pairs are offered, but most of these types have one row. Code 47 gets just "-48 48",
        // while 58 and 59, with two rows, also get "40 -40".
        return fill({{-48, 48}, {40, -40}});
    }
    // Same two travels as 58 and 59; it needs its own test because 458 lies outside the handle
    // range.
    if (code == 458) return fill({{-48, 48}, {40, -40}});
    if (code == 65) return fill({{-40, 40}});
    if (code == 453) return fill({{-60, 60}});
    if (code == 101 || code == 102) return fill({{60, -36}});  // ball arc radius, lowest point
    // rose, arc rose, vertical scale, texels per dot: only the arc cards of
    // 120 and 121, larger than their screens, sit low; every other HSI turns
    // its one card about its own centre under the lubber line
    if (code == 120 || code == 121) return fill({{0, 0}, {0, -24}, {46, 0}, {10, 10}});
    // These differ from 120 and 121 only in the second pair, which stays at the centre instead of
    // 24 texels away from it.
    if ((code >= 110 && code <= 119) || code == 583) return fill({{0, 0}, {0, 0}, {46, 0}, {10, 10}});
    if (code == 168 || code == 169 || code == 557) return fill({{0, -24}, {0, 0}, {0, 0}, {12, 12}});
    if (code == 172) return fill({{-20, 0}, {-20, 0}});
    if ((code >= 185 && code <= 187) || (code >= 371 && code <= 373)) return fill({{0, -60}, {0, 0}});
    // The two-row types get one pair on each side of the centre, at 40 and -40. The LOC variants
    // below have one row and keep just the 40.
    if (code >= 482 && code <= 483) return fill({{0, 40}, {0, -40}});
    if (code >= 544 && code <= 545) return fill({{0, 40}});
    if (code >= 80 && code <= 86) return fill({{0, 0}, {52, 44}});  // centre; arc radius, numeral radius
    if (code == 440 || code == 584) return fill({{0, 0}, {52, 44}});
    if (code == 349) return fill({{-20, -10}});
    if (code >= 324 && code <= 328) return fill({{0, -20}});
    if (code == 412 || code == 585 || code == 606 || code == 347) return fill({{0, -20}});
    // A code matched by no test up to here drops through to the engine dial pairs below. That is
    // how 322 and 323 get theirs, and a new code added to the table without a branch would get
    // them too, with no warning.
    if (code == 554 || code == 352 || code == 353) return fill({{0, 0}});
    // Engine dials (96 x 96 faces): centre; scale arc radius, numeral radius.
    return fill({{0, 0}, {38, 30}});
}

// Every calibration text starts with these three lines: "I", "750 version" and a line naming the
// columns. The data rows follow directly, so the final newline matters.
std::string header(const char* what) { return std::string("I\n750 version\n") + what + "\n"; }

// Prints with %g, which gives up to six significant digits and drops trailing zeros: 1016 stays
// "1016" and 2.5 stays "2.5". A value of a million or more would switch to exponent form, and the
// decimal mark follows the C locale in force.
std::string num(float v)
{
    // The longest %g result for a float, sign and exponent included, is well under 32 characters,
    // so nothing is cut.
    char b[32];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// Ties two texel rows to two readings: t_bot goes with v_bot and t_top with v_top. For a horizon,
// rows 18 and 558 stand for -90 and 90, so (558 - 18) / 180 gives the 3 texels per degree of the
// art.
struct Tape {
    const char* path;
    float t_bot, t_top, v_bot, v_top;
};

// Texel rows of the tapes: the horizons' cards hold 3 texels per degree with
// level at row 288; the solid tapes span 1016 rows of a 1024-row strip.
const Tape kTapes[21] = {
    {"standard six:airspeed:AOA_linear", 8, 1016, -10, 30},
    {"standard six:airspeed:ASI_linear", 8, 1016, 0, 500},
    {"supplement:gmeter_linear", 8, 1016, -4, 10},
    {"standard six:airspeed:Mach_linear", 8, 1016, 0, 2.5f},
    {"standard six:altimeters:radioalt_linear", 8, 1016, 0, 2500},
    {"standard six:vertical speed:VVI_linear", 8, 1016, -6000, 6000},
    {"standard six:altimeters:alt_GA", 8, 1016, 940, 1060},
    {"standard six:artificial horizons:horizon_GA_vac", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_GA_vac_adjust", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_GA_flag", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_GA_flag_adjust", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_GA_elec", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_GA_elec_adjust", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_glass_GA", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_glass_BC", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_glass_HM", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_small", 18, 558, -90, 90},
    {"standard six:artificial horizons:horizon_small_adjust", 18, 558, -90, 90},
    {"EFIS:EFIS elements primary:el_horizon", 18, 558, -90, 90},
    {"EFIS:EFIS elements primary:el_horizon_CDI", 18, 558, -90, 90},
    {"standard six:artificial horizons:all_attitude", 18, 558, -90, 90},
};

struct Counter {
    const char* path;
    // Number of digit columns, and so of data rows; they are numbered from the left edge of the
    // drum texture.
    int columns;
    bool scale;  // four scale lines follow
};

// Keep the stated size equal to the number of entries, here and in kTapes. Extra entries fail to
// compile, but missing ones would be zero-filled with a null path, from which no std::string can
// be built.
const Counter kCounters[15] = {
    {"standard six:altimeters:alt_linear", 13, false},
    {"standard six:altimeters:alt_GA_dig", 13, false},
    {"standard six:altimeters:alt_BC_dig", 13, false},
    {"standard six:altimeters:alt_HM_dig", 13, false},
    {"standard six:altimeters:alt_HM_small_dig", 13, false},
    {"standard six:altimeters:alt_ias_combo", 13, false},
    {"autopilot:autopilot select:ott_disp_SPD", 4, false},
    {"autopilot:autopilot select:ott_disp_HDG", 3, false},
    {"autopilot:autopilot select:ott_disp_VVI", 4, false},
    {"autopilot:autopilot select:ott_disp_ALT", 3, false},
    {"EFIS:EFIS elements primary:el_altitude", 4, true},
    {"EFIS:EFIS elements primary:el_airspeed", 3, true},
    {"HUD:HUD_altitude", 6, true},
    {"HUD:HUD_airspeed", 3, true},
    {"pressurization:set_alt", 3, false},
};

// Turns a colon-separated name into a file under the output folder, so "engine:round_helo" becomes
// Resources/bitmaps/cockpit/engine/round_helo.txt. Spaces in names are kept. On failure it reports
// the path to stderr and returns false.
bool put(const std::string& out, const std::string& sub, const std::string& text)
{
    std::string rel = "Resources/bitmaps/cockpit/" + sub + ".txt";
    // Colons are replaced before the output folder is put in front, so a drive letter such as "C:"
    // in that folder survives.
    for (char& c : rel)
        if (c == ':') c = '/';
    const std::string path = out + "/" + rel;
    // The parent folder has to exist before the write, and the write is skipped if creating it
    // fails. rfind always finds a slash because the fixed prefix contains some.
    if (!img::make_dirs(path.substr(0, path.rfind('/'))) || !img::write_text(path, text)) {
        std::fprintf(stderr, "make_instruments: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

// Writes tapes, then counters, then type files: 21 + 15 + 110 = 146 files when all goes well. The
// first failure ends the run with false, and files already written stay on disk.
bool write_calibration(const std::string& out)
{
    for (const Tape& t : kTapes) {
        std::string s = header("t_bot t_top v_bot v_top");
        // The match is on the exact path text, so renaming this entry in kTapes means renaming it
        // here.
        if (std::string(t.path) == "standard six:altimeters:alt_GA") {
            // Two windows of one drum: millibars left, inches of mercury right.
            s += num(t.t_bot) + " " + num(t.t_top) + " 940 1060 -24 millibars\n";
            // Both lines cover the same pressures: 940 millibars is about 27.8 inches and 1060
            // about 31.3. Only the texel rows come from the table; the readings are literals, so a
            // new range must be entered in both lines.
            s += num(t.t_bot) + " " + num(t.t_top) + " 27.8 31.3 24 inches\n";
        } else {
            s += num(t.t_bot) + " " + num(t.t_top) + " " + num(t.v_bot) + " " + num(t.v_top) + "\n";
        }
        if (!put(out, t.path, s)) return false;
    }
    for (const Counter& c : kCounters) {
        std::string s = header("s_left s_right t_bottom t_top, one row per digit column");
        for (int k = 0; k < c.columns; ++k) {
            // Each column starts where the previous one ends: column 0 runs from 0 to kDrumCol,
            // column 1 from kDrumCol to twice that. All columns share the same vertical extent of
            // 14 drum cells.
            const float s1 = static_cast<float>(k * kDrumCol), s2 = s1 + kDrumCol;
            s += num(s1) + " " + num(s2) + " 0 " + num(14.0f * kDrumCell) + "\n";
        }
        // The four lines must agree with one another: at 0.8 texels per unit, ticks fall 8 texels
        // apart, major ticks 40 and numbers 80.
        if (c.scale) s += "10 tick step\n50 major ticks\n100 numbers\n0.8 texels per unit\n";
        if (!put(out, c.path, s)) return false;
    }
    for (const TypeFile& f : kTypeFiles) {
        std::string s = header("two numbers a row");
        for (const auto& row : type_rows(f.code, f.rows)) s += num(row.first) + " " + num(row.second) + "\n";
        if (!put(out, f.path, s)) return false;
    }
    return true;
}

}  // namespace ins
