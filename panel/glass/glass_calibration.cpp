// Instrument calibration files: the few numbers of each instrument's
// artwork (pivots, travel ends, ring radii), the texel rows of the tapes and
// the digit columns of the rolling counters, read at every load of the
// user's aircraft, its own copies before the bundled ones.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "platform/platform.h"
#include "records/rec_stl.h"

#include <cstring>

float cus_dat_1[613], cus_dat_2[613], cus_dat_3[613], cus_dat_4[613];
float cus_dat_5[613], cus_dat_6[613], cus_dat_7[613], cus_dat_8[613];

float t_bot_tape[GLASS_TAPES][2], t_top_tape[GLASS_TAPES][2];
float v_bot_tape[GLASS_TAPES][2], v_top_tape[GLASS_TAPES][2], misc1_tape[GLASS_TAPES][2];
float s_lft_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS], s_rgt_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS];
float t_bot_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS], t_top_scroll[GLASS_SCROLLS][GLASS_SCROLL_COLS];
float sma_tic_scroll[GLASS_SCROLLS], scale_scroll[GLASS_SCROLLS];
int big_tic_scroll[GLASS_SCROLLS], num_mod_scroll[GLASS_SCROLLS];

namespace {

constexpr int GC_VERSION = 750;

struct gc_file {
    int type;
    const char* path;
    int rows;
};

// The calibration file of each instrument type that has one.
const gc_file gc_files[] = {
    // engine-control handles: the lever's travel (and pointer) heights
    {47, "cockpit:handles:han_thro_vernier.txt", 1},
    {48, "cockpit:handles:han_thro_linear.txt", 1},
    {49, "cockpit:handles:han_prop_vernier.txt", 1},
    {50, "cockpit:handles:han_prop_linear.txt", 1},
    {51, "cockpit:handles:han_mixture_vernier.txt", 1},
    {52, "cockpit:handles:han_mixture_linear.txt", 1},
    {53, "cockpit:handles:han_cheat_vernier.txt", 1},
    {54, "cockpit:handles:han_cheat_linear.txt", 1},
    {55, "cockpit:handles:han_cowlflaps.txt", 1},
    {56, "cockpit:handles:han_sbrake1.txt", 1},
    {57, "cockpit:handles:han_sbrake2.txt", 1},
    {58, "cockpit:handles:han_sweep.txt", 2},
    {59, "cockpit:handles:han_vect.txt", 2},
    {458, "cockpit:handles:han_incidence.txt", 2},
    {60, "cockpit:handles:han_collective.txt", 1},
    {61, "cockpit:handles:han_displacement.txt", 1},
    // flap handles and indicators
    {62, "cockpit:flaps:han_flap_GA.txt", 1},
    {63, "cockpit:flaps:han_flap_BC.txt", 1},
    {64, "cockpit:flaps:han_flap_HM.txt", 1},
    {65, "cockpit:flaps:indicate_flap_linear.txt", 1},
    {453, "cockpit:flaps:indicate_flap_round.txt", 1},
    // turn coordinator and needle: the slip ball's arc
    {101, "cockpit:standard six:turn slip:turn.txt", 1},
    {102, "cockpit:standard six:turn slip:needle.txt", 1},
    // HSIs: rose centres, deviation scales
    {110, "cockpit:standard six:HSIs:HSI_1_GA.txt", 4},
    {111, "cockpit:standard six:HSIs:HSI_1_BC.txt", 4},
    {112, "cockpit:standard six:HSIs:HSI_1_HM.txt", 4},
    {113, "cockpit:standard six:HSIs:HSI_2_GA.txt", 4},
    {114, "cockpit:standard six:HSIs:HSI_2_BC.txt", 4},
    {115, "cockpit:standard six:HSIs:HSI_2_HM.txt", 4},
    {116, "cockpit:standard six:HSIs:HSI_12GPS_GA.txt", 4},
    {117, "cockpit:standard six:HSIs:HSI_12GPS_BC.txt", 4},
    {118, "cockpit:standard six:HSIs:HSI_12GPS_HM.txt", 4},
    {119, "cockpit:standard six:HSIs:HSI_glass_GA.txt", 4},
    {120, "cockpit:standard six:HSIs:HSI_glass_BC.txt", 4},
    {121, "cockpit:standard six:HSIs:HSI_glass_HM.txt", 4},
    {583, "cockpit:standard six:HSIs:HSI_glass_Sandel.txt", 4},
    {169, "cockpit:EFIS:EFIS elements primary:el_HSI_full_circle.txt", 4},
    {168, "cockpit:EFIS:EFIS elements primary:el_HSI_semi_circle.txt", 4},
    {557, "cockpit:HUD:HUD_HSI_round.txt", 4},
    {172, "cockpit:EFIS:EFIS elements primary:el_vvi_vert.txt", 2},
    // moving maps: the own-aircraft point per map mode
    {185, "cockpit:EFIS:EFIS maps:map_t_GA.txt", 2},
    {186, "cockpit:EFIS:EFIS maps:map_t_BC.txt", 2},
    {187, "cockpit:EFIS:EFIS maps:map_t_HM.txt", 2},
    {371, "cockpit:EFIS:EFIS maps:map_s_GA.txt", 2},
    {372, "cockpit:EFIS:EFIS maps:map_s_BC.txt", 2},
    {373, "cockpit:EFIS:EFIS maps:map_s_HM.txt", 2},
    // course-deviation wipers
    {482, "cockpit:nav displays:VORs:VOR_1_OBS_wiper.txt", 2},
    {483, "cockpit:nav displays:VORs:VOR_2_OBS_wiper.txt", 2},
    {544, "cockpit:nav displays:VORs:VOR_1_OBS_wiper_LOC.txt", 1},
    {545, "cockpit:nav displays:VORs:VOR_2_OBS_wiper_LOC.txt", 1},
    // round dials: centre, then ring radii
    {80, "cockpit:standard six:airspeed:asi_adap_GA.txt", 2},
    {81, "cockpit:standard six:airspeed:asi_adap_GA_dig.txt", 2},
    {82, "cockpit:standard six:airspeed:asi_adap_BC.txt", 2},
    {83, "cockpit:standard six:airspeed:asi_adap_BC_dig.txt", 2},
    {84, "cockpit:standard six:airspeed:asi_adap_HM.txt", 2},
    {85, "cockpit:standard six:airspeed:asi_adap_HM_dig.txt", 2},
    {86, "cockpit:standard six:airspeed:Mach_round.txt", 2},
    {440, "cockpit:standard six:vertical speed:VVI_adap.txt", 2},
    {584, "cockpit:EFIS:EFIS elements primary:el_vvi_adaptive.txt", 2},
    {608, "cockpit:engine:engine round:engine_CHT_EGT.txt", 2},
    {310, "cockpit:engine:engine round:engine_CHT.txt", 2},
    {538, "cockpit:engine:engine round:engine_EGT.txt", 2},
    {297, "cockpit:engine:engine round:engine_epr.txt", 2},
    {299, "cockpit:engine:engine round:engine_ff.txt", 2},
    {300, "cockpit:engine:engine round:engine_itt.txt", 2},
    {296, "cockpit:engine:engine round:engine_mp.txt", 2},
    {295, "cockpit:engine:engine round:engine_n1.txt", 2},
    {539, "cockpit:engine:engine round:engine_n2.txt", 2},
    {598, "cockpit:engine:engine round:engine_OILP.txt", 2},
    {607, "cockpit:engine:engine round:engine_oilT_oilP.txt", 2},
    {599, "cockpit:engine:engine round:engine_OILT.txt", 2},
    {461, "cockpit:engine:engine round:engine_RPM_engine.txt", 2},
    {294, "cockpit:engine:engine round:engine_RPM_prop.txt", 2},
    {298, "cockpit:engine:engine round:engine_trq.txt", 2},
    {542, "cockpit:engine:engine round dig:engine_dig_CHT.txt", 2},
    {540, "cockpit:engine:engine round dig:engine_dig_EGT.txt", 2},
    {304, "cockpit:engine:engine round dig:engine_dig_epr.txt", 2},
    {306, "cockpit:engine:engine round dig:engine_dig_ff.txt", 2},
    {307, "cockpit:engine:engine round dig:engine_dig_itt.txt", 2},
    {303, "cockpit:engine:engine round dig:engine_dig_mp.txt", 2},
    {302, "cockpit:engine:engine round dig:engine_dig_n1.txt", 2},
    {541, "cockpit:engine:engine round dig:engine_dig_n2.txt", 2},
    {462, "cockpit:engine:engine round dig:engine_dig_RPM_engine.txt", 2},
    {301, "cockpit:engine:engine round dig:engine_dig_RPM_prop.txt", 2},
    {305, "cockpit:engine:engine round dig:engine_dig_trq.txt", 2},
    {205, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_EGT.txt", 2},
    {201, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_epr.txt", 2},
    {203, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_ff.txt", 2},
    {204, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_itt.txt", 2},
    {200, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_mp.txt", 2},
    {198, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_n1.txt", 2},
    {199, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_n2.txt", 2},
    {197, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_engine.txt", 2},
    {196, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_RPM_prop.txt", 2},
    {202, "cockpit:ECAM:mode ENG:engine round:ECAM_rnd_trq.txt", 2},
    {322, "cockpit:engine:round_helo.txt", 2},
    {323, "cockpit:engine:round_gyro.txt", 2},
    // square gauges and fuel: the needle's pivot
    {585, "cockpit:engine:engine supplement:sqr_gen_amps.txt", 1},
    {328, "cockpit:engine:engine supplement:sqr_batt_amps.txt", 1},
    {412, "cockpit:engine:engine supplement:sqr_batt_volt.txt", 1},
    {325, "cockpit:engine:engine supplement:sqr_oil_quan.txt", 1},
    {326, "cockpit:engine:engine supplement:sqr_oil_press.txt", 1},
    {327, "cockpit:engine:engine supplement:sqr_oil_temp.txt", 1},
    {324, "cockpit:engine:engine supplement:sqr_EGT.txt", 1},
    {606, "cockpit:engine:engine supplement:sqr_CHT.txt", 1},
    {347, "cockpit:fuel:fuel_linear_GA.txt", 1},
    {349, "cockpit:fuel:fuel_round_twin_GA.txt", 1},
    {554, "cockpit:HUD:HUD_horizon.txt", 1},
    {352, "cockpit:supplement:thermo_linear_C.txt", 1},
    {353, "cockpit:supplement:thermo_linear_F.txt", 1},
};

static_assert(sizeof gc_files / sizeof gc_files[0] == 110, "110 calibration files");

// The aircraft's folder: its file path up to its last separator (searched
// back to the second character); only the first character when there is none.
std::string gc_aircraft_folder()
{
    const char* p = veh[0].path;
    const size_t n = strnlen(p, sizeof veh[0].path);
    if (n == 0) return "";
    for (size_t i = n - 1; i >= 1; i--)
        if (is_a_dir_char(p[i])) return std::string(p, i + 1);
    return std::string(p, 1);
}

bool gc_open(const std::string& path)
{
    if (inf_open(path, 0, GC_VERSION, 0)) return true;
    inf[inf_use].close();
    return false;
}

}  // namespace

int open_ins_file(const std::string& C_sub_path)
{
    if (!gc_open(gc_aircraft_folder() + C_sub_path) && !gc_open(bmp_path + C_sub_path)) return 0;
    lin_scan(C_sub_path);  // header line 3, a free comment
    return 1;
}

namespace {

// The art is at most 1024 texels a side: a calibration number past that is
// no place on an instrument (1e30 would take its scale and needle away).
constexpr float GC_LIMIT = 1024.0f;

// One calibration file read by `body` off the current stream, softly: 1
// read; 0 no file there; -1 a file there that is no calibration file of
// this version (binary garbage, another kind or version) or whose numbers
// do not read (damaged).
template <class F>
int gc_read_with(const std::string& path, F body)
{
    if (!IO_path_exists(path)) return 0;
    io_soft_scan++;
    int got = gc_open(path) ? 1 : -1;
    if (got > 0) {
        lin_scan(path);  // header line 3, a free comment
        if (!inf[inf_use].fail()) body(path);
        if (inf[inf_use].fail()) got = -1;
    }
    io_soft_scan--;
    inf[inf_use].close();
    return got;
}

// The rows of one per-type calibration file.
int gc_read(const std::string& path, int lines, float (&vals)[4][2])
{
    return gc_read_with(path, [&](const std::string& name) {
        for (int r = 0; r < lines && !inf[inf_use].fail(); r++) {
            if (r > 0) lin_scan(name);
            vals[r][0] = flt_scan(name);
            vals[r][1] = flt_scan(name);
        }
    });
}

// The messages' texts in the language's table.
constexpr int gc_text_own_damaged = 1186, gc_text_bundled_damaged = 1187, gc_text_held = 1188;

void gc_message(int what, std::string path)
{
    set_dir_chars(&path);
    MACIBM_alert(mnw.top_win, stl.text[what], path, "", "", ALERT_MESSAGE);
}

}  // namespace

void init_cus_specs(int en, const std::string& C_sub_path, int lines)
{
    if (en < 0 || en >= INS_PATHS) return;
    float* const rows[4][2] = {{cus_dat_1, cus_dat_2}, {cus_dat_3, cus_dat_4}, {cus_dat_5, cus_dat_6}, {cus_dat_7, cus_dat_8}};
    lines = intlim(lines, 1, 4);
    float vals[4][2] = {};
    // the aircraft's own copy first; a damaged one gives way to the bundled
    // file, named once, and the flight goes on
    const std::string own = gc_aircraft_folder() + C_sub_path;
    const std::string bundled = bmp_path + C_sub_path;
    std::string used = own;
    int got = gc_read(own, lines, vals);
    if (got < 0) gc_message(gc_text_own_damaged, own);
    if (got <= 0) {
        used = bundled;
        got = gc_read(bundled, lines, vals);
        if (got < 0)
            gc_message(gc_text_bundled_damaged, bundled);
    }
    if (got <= 0) return;
    bool held = false;
    for (int r = 0; r < lines; r++)
        for (int k = 0; k < 2; k++) {
            const float v = fltlim(vals[r][k], -GC_LIMIT, GC_LIMIT);
            held = held || v != vals[r][k];
            rows[r][k][en] = v;
        }
    if (held)
        gc_message(gc_text_held, used);
}

// ---------------------------------------------------------------------------
// Tape and counter files
// ---------------------------------------------------------------------------

const char* const glass_tape_files[GLASS_TAPES] = {
    "cockpit:standard six:airspeed:AOA_linear.txt",
    "cockpit:standard six:airspeed:ASI_linear.txt",
    "cockpit:supplement:gmeter_linear.txt",
    "cockpit:standard six:airspeed:Mach_linear.txt",
    "cockpit:standard six:altimeters:radioalt_linear.txt",
    "cockpit:standard six:vertical speed:VVI_linear.txt",
    "cockpit:standard six:altimeters:alt_GA.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_vac.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_vac_adjust.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_flag.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_flag_adjust.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_elec.txt",
    "cockpit:standard six:artificial horizons:horizon_GA_elec_adjust.txt",
    "cockpit:standard six:artificial horizons:horizon_glass_GA.txt",
    "cockpit:standard six:artificial horizons:horizon_glass_BC.txt",
    "cockpit:standard six:artificial horizons:horizon_glass_HM.txt",
    "cockpit:standard six:artificial horizons:horizon_small.txt",
    "cockpit:standard six:artificial horizons:horizon_small_adjust.txt",
    "cockpit:EFIS:EFIS elements primary:el_horizon.txt",
    "cockpit:EFIS:EFIS elements primary:el_horizon_CDI.txt",
    "cockpit:standard six:artificial horizons:all_attitude.txt",
};

const glass_counter_file glass_counter_files[GLASS_SCROLLS] = {
    {"cockpit:standard six:altimeters:alt_linear.txt", 13},
    {"cockpit:standard six:altimeters:alt_GA_dig.txt", 13},
    {"cockpit:standard six:altimeters:alt_BC_dig.txt", 13},
    {"cockpit:standard six:altimeters:alt_HM_dig.txt", 13},
    {"cockpit:standard six:altimeters:alt_HM_small_dig.txt", 13},
    {"cockpit:standard six:altimeters:alt_ias_combo.txt", 13},
    {"cockpit:autopilot:autopilot select:ott_disp_SPD.txt", 4},
    {"cockpit:autopilot:autopilot select:ott_disp_HDG.txt", 3},
    {"cockpit:autopilot:autopilot select:ott_disp_VVI.txt", 4},
    {"cockpit:autopilot:autopilot select:ott_disp_ALT.txt", 3},
    {"cockpit:EFIS:EFIS elements primary:el_altitude.txt", 4},
    {"cockpit:EFIS:EFIS elements primary:el_airspeed.txt", 3},
    {"cockpit:HUD:HUD_altitude.txt", 6},
    {"cockpit:HUD:HUD_airspeed.txt", 3},
    {"cockpit:pressurization:set_alt.txt", 3},
};

namespace {

// The barometric tape: two rows, each with its window's x.
constexpr int GC_BARO_TAPE = 6;

// Counters 10 ... 13 end with the four lines of their moving scale.
bool gc_has_scale(int k) { return k >= 10 && k <= 13; }

// What one tape or counter file holds, read before any of it is kept.
struct gc_table {
    float row[2][5];
    float col[GLASS_SCROLL_COLS][4];
    float tick, scale;
    int big, num;
};

// A number that reads but makes no scale: a moving scale's tick step must
// move it forward, so it counts as a reading error of the file.
void gc_refuse(const std::string& name)
{
    inf[inf_use].setstate(VInStream::failbit);
    check_scan(name);
}

void gc_read_tape(int k, const std::string& name, gc_table& t)
{
    const int rows = (k == GC_BARO_TAPE) ? 2 : 1;
    for (int r = 0; r < rows; r++) {
        if (r > 0) lin_scan(name);
        const int n = (k == GC_BARO_TAPE) ? 5 : 4;
        for (int i = 0; i < n; i++) t.row[r][i] = flt_scan(name);
    }
}

void gc_read_counter(int k, const std::string& name, gc_table& t)
{
    for (int c = 0; c < glass_counter_files[k].columns; c++) {
        if (c > 0) lin_scan(name);
        for (int i = 0; i < 4; i++) t.col[c][i] = flt_scan(name);
    }
    if (!gc_has_scale(k)) return;
    lin_scan(name);
    t.tick = flt_scan(name);
    lin_scan(name);
    t.big = int_scan(name);
    lin_scan(name);
    t.num = int_scan(name);
    lin_scan(name);
    t.scale = flt_scan(name);
    if (!inf[inf_use].fail() && !(t.tick > 0.0f)) gc_refuse(name);
}

// One tape or counter file: the aircraft's own copy when it reads whole (a
// damaged one is named once and the bundled file serves); the bundled file
// otherwise: damaged, it is named once and the instrument is drawn without
// it (a tape without a tick step draws no scale); missing everywhere, it
// ends the program with the scanning alert naming it.
// A number no tape or counter can take (1e30 read as a value turned the
// altimeter's window to nonsense) makes its file count as damaged.
constexpr float gc_table_max = 1.0e6f;

bool gc_table_sound(const gc_table& t)
{
    auto within = [](float v) { return v >= -gc_table_max && v <= gc_table_max; };
    for (const auto& r : t.row)
        for (float v : r)
            if (!within(v)) return false;
    for (const auto& c : t.col)
        for (float v : c)
            if (!within(v)) return false;
    return within(t.tick) && within(t.scale);
}

template <class F>
void gc_read_table(const char* C_sub_path, gc_table& t, F body)
{
    const std::string own = gc_aircraft_folder() + C_sub_path;
    int got = gc_read_with(own, [&](const std::string& name) { body(name, t); });
    if (got > 0 && !gc_table_sound(t)) got = -1;
    if (got > 0) return;
    if (got < 0) gc_message(gc_text_own_damaged, own);
    t = gc_table{};
    const std::string bundled = bmp_path + C_sub_path;
    int got_bundled = gc_read_with(bundled, [&](const std::string& name) { body(name, t); });
    if (got_bundled > 0 && !gc_table_sound(t)) got_bundled = -1;
    if (got_bundled > 0) return;
    t = gc_table{};
    if (got_bundled < 0) {
        gc_message(gc_text_bundled_damaged, bundled);
        return;
    }
    // the stream stays failed when the file opens nowhere, so that its
    // first number raises the alert
    const std::string name = C_sub_path;
    gc_open(bundled);
    body(name, t);
    inf[inf_use].close();
}

}  // namespace

void init_tapes_specs()
{
    for (float* t : {cus_dat_1, cus_dat_2, cus_dat_3, cus_dat_4, cus_dat_5, cus_dat_6, cus_dat_7, cus_dat_8})
        std::memset(t, 0, sizeof(float) * 613);
    for (int k = 0; k < GLASS_TAPES; k++) {
        gc_table t{};
        gc_read_table(glass_tape_files[k], t, [k](const std::string& n, gc_table& to) { gc_read_tape(k, n, to); });
        for (int r = 0; r < ((k == GC_BARO_TAPE) ? 2 : 1); r++) {
            t_bot_tape[k][r] = t.row[r][0];
            t_top_tape[k][r] = t.row[r][1];
            v_bot_tape[k][r] = t.row[r][2];
            v_top_tape[k][r] = t.row[r][3];
            misc1_tape[k][r] = t.row[r][4];
        }
    }
    for (int k = 0; k < GLASS_SCROLLS; k++) {
        gc_table t{};
        gc_read_table(glass_counter_files[k].path, t,
                      [k](const std::string& n, gc_table& to) { gc_read_counter(k, n, to); });
        for (int c = 0; c < glass_counter_files[k].columns; c++) {
            s_lft_scroll[k][c] = t.col[c][0];
            s_rgt_scroll[k][c] = t.col[c][1];
            t_bot_scroll[k][c] = t.col[c][2];
            t_top_scroll[k][c] = t.col[c][3];
        }
        if (gc_has_scale(k)) {
            sma_tic_scroll[k] = t.tick;
            big_tic_scroll[k] = t.big;
            num_mod_scroll[k] = t.num;
            scale_scroll[k] = t.scale;
        }
    }
    for (const gc_file& f : gc_files) init_cus_specs(f.type, f.path, f.rows);
}
