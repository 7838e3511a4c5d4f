// Flight-data-recorder files: a text file of keyword records that a user
// writes to replay a flight. The reader fills the recorder pat with one
// snapshot per DATA record and with the timed sounds, texts, markers and
// events, sets the date, the sea-level weather and the wind, and loads the
// named aircraft. The file is the user's: nothing in it ends the program.
#include <locale.h>

#include <algorithm>
#include <vector>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_con.h"
#include "records/rec_nav.h"
#include "records/rec_path.h"
#include "records/rec_stg.h"
#include "records/rec_stl.h"
#include "screens/fdr/fdr_local.h"
#include "screens/screens.h"
#include "cockpit_io/cockpit_io.h"

fdr_struct fdr;
void (*fdr_sound_proc)(int slot, const std::string& folder, const std::string& file) = SOUND_fill_buffer;
int (*fdr_load_proc)(int p) = load_plane;

// ===========================================================================
// The column table
// ===========================================================================

namespace fdr_cols {

namespace {

column flt_col(const char* title, float* f, double lo, double hi, const float* to_state = nullptr,
               const float* to_file = nullptr)
{
    return {title, f, nullptr, nullptr, to_state, to_file, lo, hi, -1};
}
column int_col(const char* title, int* i, double lo, double hi)
{
    return {title, nullptr, i, nullptr, nullptr, nullptr, lo, hi, -1};
}
column dob_col(const char* title, double* d, double lo, double hi, const float* to_state = nullptr,
               const float* to_file = nullptr)
{
    return {title, nullptr, nullptr, d, to_state, to_file, lo, hi, -1};
}

// Ranges shared by several columns, in the file's units.
constexpr double alt_ft_lo = -2000.0, alt_ft_hi = 1.0e6;  // below the Dead Sea to low orbit
constexpr double vvi_fpm = 100000.0;
constexpr double mode_hi = 40.0;  // the autopilot's mode codes

}  // namespace

const column* table()
{
    static const auto cols = [] {
        static column c[COLUMNS];
        flt_struct& f = flt[0];
        int n = 0;
        c[n++] = flt_col(" time secon", &mnw.totl_time, 0.0, 1.0e7);
        c[n++] = flt_col(" temp deg C", &con.lcl_T_cel, -150.0, 150.0);
        c[n++] = dob_col("  lon degre", &f.dob_lon, -180.0, 180.0);
        c[n++] = dob_col("  lat degre", &f.dob_lat, -90.0, 90.0);
        c[n++] = dob_col("h msl    ft", &f.dob_ele, alt_ft_lo, alt_ft_hi, &con.fttomtrs, &con.mtrstoft);
        c[n++] = flt_col("h rad    ft", &f.y_agl_mtr, -100.0, alt_ft_hi, &con.fttomtrs, &con.mtrstoft);
        c[n++] = flt_col(" ailn ratio", &f.FC_roll, -1.0, 1.0);
        c[n++] = flt_col(" elev ratio", &f.FC_ptch, -1.0, 1.0);
        c[n++] = flt_col(" rudd ratio", &f.FC_hdng, -1.0, 1.0);
        c[n++] = flt_col(" ptch   deg", &f.the, -90.0, 90.0);
        c[n++] = flt_col(" roll   deg", &f.phi, -180.0, 180.0);
        c[n++] = flt_col(" hdng   deg", &f.psi, -360.0, 360.0);
        c[n++] = flt_col("speed  KIAS", &f.v_ind_kts, -100.0, 3000.0);
        c[n++] = flt_col("  VVI ft/mn", &f.vvi_ind_fpm, -vvi_fpm, vvi_fpm);
        c[n++] = flt_col(" mach     #", &f.Mach, 0.0, 30.0);
        c[n++] = flt_col("  AOA   deg", &f.alpha, -180.0, 180.0);
        c[n++] = int_col("stall  warn", &f.stall_warning, 0.0, 1.0);
        c[n++] = flt_col("flapR ratio", &f.flap_rqst, 0.0, 1.0);
        c[n++] = flt_col("flapS ratio", &f.flap_rat, 0.0, 1.0);
        c[n++] = flt_col(" slat ratio", &f.slat_rat, 0.0, 1.0);
        c[n++] = flt_col(" sbrk ratio", &f.sbrk_rat, -0.5, 1.0);  // -0.5: armed
        c[n++] = int_col(" gear handl", &f.gear_handle, 0.0, 1.0);
        c[n++] = flt_col("Ngear  down", &veh[0].gear_deploy[67], 0.0, 1.0);
        c[n++] = flt_col("Lgear  down", &veh[0].gear_deploy[68], 0.0, 1.0);
        c[n++] = flt_col("Rgear  down", &veh[0].gear_deploy[69], 0.0, 1.0);
        c[n++] = int_col("NAV-1   frq", &nav.Nfreq[0], 0.0, 99999.0);
        c[n++] = int_col("NAV-2   frq", &nav.Nfreq[1], 0.0, 99999.0);
        c[n++] = flt_col("OBS-1   deg", &nav.OBS_mag[0], -360.0, 360.0);
        c[n++] = flt_col("OBS-2   deg", &nav.OBS_mag[1], -360.0, 360.0);
        c[n++] = flt_col("DME-1    nm", &nav.dme_dist_nm[0], -1.0, 20000.0);
        c[n++] = flt_col("DME-2    nm", &nav.dme_dist_nm[1], -1.0, 20000.0);
        c[n++] = flt_col("NAV-1 h-def", &nav.hdef_dots[0], -100.0, 100.0);
        c[n++] = flt_col("NAV-2 h-def", &nav.hdef_dots[1], -100.0, 100.0);
        c[n++] = int_col("NAV-1 n/t/f", &nav.ntf[0], -1.0, 2.0);
        c[n++] = int_col("NAV-2 n/t/f", &nav.ntf[1], -1.0, 2.0);
        c[n++] = flt_col("NAV-1 v-def", &nav.vdef_dots[0], -100.0, 100.0);
        c[n++] = flt_col("NAV-2 v-def", &nav.vdef_dots[1], -100.0, 100.0);
        c[n++] = int_col("   OM  over", &nav.ovr_OM, 0.0, 1.0);
        c[n++] = int_col("   MM  over", &nav.ovr_MM, 0.0, 1.0);
        c[n++] = int_col("   IM  over", &nav.ovr_IM, 0.0, 1.0);
        c[n++] = int_col("f-dir   0/1", &nav.mode_fdir, 0.0, 2.0);  // 2: with the servos
        c[n++] = flt_col("f-dir  ptch", &nav.fd_ptch, -90.0, 90.0);
        c[n++] = flt_col("f-dir  roll", &nav.fd_roll, -180.0, 180.0);
        c[n++] = int_col("ktmac   0/1", &nav.km_is_mach, 0.0, 1.0);
        c[n++] = int_col("throt  mode", &nav.mode_thro, 0.0, mode_hi);
        c[n++] = int_col("  hdg  mode", &nav.mode_hdng, 0.0, mode_hi);
        c[n++] = int_col("  alt  mode", &nav.mode_alt_, 0.0, mode_hi);
        c[n++] = int_col(" hnav  mode", &nav.mode_hnav, 0.0, mode_hi);
        c[n++] = int_col(" vnav  mode", &nav.mode_vnav, 0.0, mode_hi);
        c[n++] = int_col(" back  mode", &nav.loc_is_back, 0.0, 1.0);
        c[n++] = flt_col("speed selec", &nav.asi_hold_kts_mac, 0.0, 3000.0);
        c[n++] = flt_col("  hdg selec", &nav.hdg_hold_mag, -360.0, 360.0);
        c[n++] = flt_col("  vvi selec", &nav.vvi_hold_fpm, -vvi_fpm, vvi_fpm);
        c[n++] = flt_col("  alt selec", &nav.alt_hold_ft_dial, alt_ft_lo, alt_ft_hi);
        c[n++] = flt_col("s-bar in hg", &nav.baro_setting_HG, 0.0, 100.0);
        c[n++] = flt_col("   DH    ft", &nav.radalt_bug_ft, -1.0, 100000.0);
        c[n++] = int_col("Mcaut   0/1", &stg.ann_code[0], 0.0, 1.0);
        c[n++] = int_col("Mwarn   0/1", &stg.ann_code[1], 0.0, 1.0);
        c[n++] = int_col(" GPWS   0/1", &stg.BB_pullup, 0.0, 1.0);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("throt ratio", &f.CONT_thro_ref[e], -1.0, 2.0);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("   N1     %", &f.ENGN_N1_[e], 0.0, 200.0);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("   N2     %", &f.ENGN_N2_[e], 0.0, 200.0);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("  EPR   ind", &f.ENGN_EPR[e], 0.0, 10.0);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("  EGT deg C", &f.ENGN_EGT[e], -100.0, 3000.0);
        for (int e = 0; e < 4; e++)
            c[n++] = flt_col("   FF lb/hr", &f.ENGN_FF_kgs[e], 0.0, 1.0e7, &con.lbhtokgs, &con.kgstolbh);
        for (int e = 0; e < 4; e++)
            c[n++] = flt_col(" torq ft*lb", &f.ENGN_TRQ_nm[e], -1.0e7, 1.0e7, &con.ftlbtonm, &con.nmtoftlb);
        for (int e = 0; e < 4; e++)
            c[n++] = flt_col("p-set   rpm", &f.CONT_prop_rsc[e], 0.0, 100000.0, &con.rpmtorsc, &con.rsctorpm);
        for (int e = 0; e < 4; e++) c[n++] = flt_col("p-pit   deg", &f.POINT_pitch_deg_ref[e], -180.0, 180.0);
        for (int k = n - 36; k < n; k++) c[k].engine = (k - (n - 36)) % 4;  // the nine groups of four
        return n == COLUMNS ? c : nullptr;
    }();
    return cols;
}

}  // namespace fdr_cols

// ===========================================================================
// Numbers and times
// ===========================================================================

namespace {

constexpr int word_dim = 500;  // a word or text field keeps 499 characters
constexpr int warn_first_slot = 121;
constexpr int warn_slots = 100;  // slots 121 ... 220
constexpr int tailnum_dim = 40;
constexpr int veh_path_dim = 500;
constexpr float fdr_wind_max_kt = 200.0f;  // as the weather window offers

// A number in the C locale, whatever the process locale: the file's '.' is
// always the decimal point.
double c_atof(const char* text)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(text, nullptr, c_locale);
}

// A value held within float range; NaN and infinity read as 0.
float finite_float(double v)
{
    if (!std::isfinite(v)) return 0.0f;
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return float(v);
}

// Truncated toward zero and held within int range.
int clamp_int(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= double(INT_MAX)) return INT_MAX;
    if (v <= double(INT_MIN)) return INT_MIN;
    return int(v);
}

// Fixed-point text in the C locale ("%.Nf" without the locale's point).
std::string fixed_text(float v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// The digit of position i of a text ('+' 1, '-' -1, a digit its value); a
// position past the end reads as 0.
int digit_at(const std::string& s, std::size_t i) { return i < s.size() ? chr_to_int(s[i]) : 0; }

}  // namespace

// The scanning of one file: words and text fields over the current input
// stream, remembering the character consumed last (EOF at the end).
namespace {

int last_char = EOF;
int line_no = 1;       // the line of the file being read that the next character belongs to
int control_seen = 0;  // a control character (NUL ...) was read since the record began

inline bool is_separator(int c) { return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == ','; }
inline bool is_line_end(int c) { return c == '\r' || c == '\n'; }

int next_char()
{
    const int before = last_char;
    last_char = inf[inf_use].get();
    if ((last_char >= 0 && last_char < 0x20 && last_char != '\t' && !is_line_end(last_char)) || last_char == 0x7f)
        control_seen = 1;
    // CR LF, LF and CR each end one line
    if (last_char == '\r' || (last_char == '\n' && before != '\r')) line_no++;
    return last_char;
}

// A word: separators skipped, then up to the next separator, which is
// consumed; at most dim - 1 characters kept.
void scan_word(char* out, int dim)
{
    int c;
    do c = next_char();
    while (c != EOF && is_separator(c));
    int n = 0;
    while (c != EOF && !is_separator(c)) {
        if (n < dim - 1) out[n++] = char(c);
        c = next_char();
    }
    out[n] = 0;
}

// A text field: blanks and tabs skipped, then up to a comma or the line end,
// which is consumed; empty when the field before it ended the line.
void scan_text(char* out, int dim)
{
    int n = 0;
    if (!is_line_end(last_char) && last_char != EOF) {
        int c;
        do c = next_char();
        while (c == ' ' || c == '\t');
        while (c != EOF && c != ',' && !is_line_end(c)) {
            if (n < dim - 1) out[n++] = char(c);
            c = next_char();
        }
    }
    out[n] = 0;
}

// The four letters of a keyword, separators skipped before and between
// them; false at the end of the file.
bool scan_keyword(char key[5])
{
    int n = 0;
    while (n < 4) {
        const int c = next_char();
        if (c == EOF) return false;
        if (!is_separator(c)) key[n++] = char(c);
    }
    key[4] = 0;
    return true;
}

}  // namespace

float fdr_flt_scan_to_com()
{
    char word[word_dim];
    scan_word(word, word_dim);
    return finite_float(c_atof(word));
}

float fdr_str_to_time(std::string_view text)
{
    double value = 0.0;
    bool negative = false, point = false;
    int decimals = 0;
    for (char c : text) {
        if (point) decimals++;
        if (c >= '0' && c <= '9') value = value * 10.0 + (c - '0');
        else if (c == '+') negative = false;
        else if (c == '-') negative = true;
        else if (c == '.') point = true;
    }
    value /= std::pow(10.0, decimals);
    if (negative) value = -value;
    return finite_float(value);
}

// ===========================================================================
// The reader
// ===========================================================================

namespace {

// What the reading refused: every refusal is logged with its line, and the
// user is told once, after the file, of how many there were and the first.
int refused = 0;
std::string first_refusal;
int record_line = 1;  // the line the record being read starts on

// A refusal's words: in English for the error log, in the language's words
// for the user. Text table entries mark the n-th value "<n>".
struct fdr_words {
    std::string en, user;
};
fdr_words plain(const std::string& s) { return {s, s}; }
fdr_words term(int text, const char* english) { return {english, MACIBM_text_or(text, english)}; }

std::string fill_values(std::string s, const std::vector<std::string>& values)
{
    for (std::size_t k = values.size(); k-- > 0;) {
        char key_text[32];
        std::snprintf(key_text, sizeof key_text, "<%zu>", k + 1);
        const std::string key = key_text;
        for (std::size_t at = 0; (at = s.find(key, at)) != std::string::npos; at += values[k].size())
            s.replace(at, key.size(), values[k]);
    }
    return s;
}

fdr_words words(int text, const char* english, std::initializer_list<fdr_words> values)
{
    std::vector<std::string> en, user;
    for (const fdr_words& v : values) {
        en.push_back(v.en);
        user.push_back(v.user);
    }
    return {fill_values(english, en), fill_values(MACIBM_text_or(text, english), user)};
}

void log_skip(const fdr_words& what)
{
    const fdr_words text = words(1140, "line <1>: <2>", {plain(std::to_string(record_line)), what});
    MACIBM_log_error("Flight data recorder file " + fdr.fdr_path + ": " + text.en + "\n");
    if (refused++ == 0) first_refusal = text.user;
}

// A number as the file might write it, for a message.
std::string number_text(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// An alert line the alert window takes whole.
std::string alert_line(const std::string& text)
{
    constexpr std::size_t keep = 200;
    return text.size() <= keep ? text : "..." + text.substr(text.size() - keep);
}

// The recorder's messages in the language's text table.
constexpr int txt_not_a_recording = 926, txt_mark_and_version = 927, txt_wrong_version = 928;
constexpr int txt_wind_summary = 1138;
constexpr int txt_throw_away = 929, txt_reinstall = 930, txt_skipped = 931, txt_every_one = 932;
constexpr int txt_no_records = 933, txt_keywords = 934;

std::string skipped_line(int count)
{
    char buf[512];
    const float n = (float)count;
    str_format_floats(buf, sizeof buf, stl.text[txt_skipped], &n, 1);
    return buf;
}

void tell_user(const std::string& first, const std::string& second, const std::string& third)
{
    __MACIBM_alert(mnw.top_win, alert_line(first), alert_line(fdr.fdr_path), alert_line(second),
                   alert_line(third), ALERT_MESSAGE, "FDR", __LINE__);
}

// A path a record names relative to the program's folder: refused when it
// is absolute, climbs out with "..", or makes the full path 500 characters
// or more (with '\' and ':' taken as folder separators).
bool path_is_usable(const std::string& rel, const char* keyword)
{
    std::string conv = rel;
    for (char& c : conv)
        if (c == '\\' || c == ':') c = '/';
    const bool absolute = !conv.empty() && conv[0] == '/';
    bool climbs = false;
    std::size_t start = 0;
    while (start <= conv.size()) {
        std::size_t end = conv.find('/', start);
        if (end == std::string::npos) end = conv.size();
        if (conv.compare(start, end - start, "..") == 0) climbs = true;
        start = end + 1;
    }
    const bool too_long = app_path.size() + conv.size() >= std::size_t(veh_path_dim);
    if (rel.empty() || absolute || climbs || too_long) {
        log_skip(words(1141, "<1> path skipped (it must lie inside the program folder): <2>",
                       {plain(keyword), plain(rel)}));
        return false;
    }
    return true;
}

// A TIME row's hh:mm:ss; false for a time no clock shows (25:99:99).
bool set_time_of_day(const std::string& t)
{
    const int h = 10 * digit_at(t, 0) + digit_at(t, 1), m = 10 * digit_at(t, 3) + digit_at(t, 4),
              sec = 10 * digit_at(t, 6) + digit_at(t, 7);
    if (h > 23 || m > 59 || sec > 59) return false;
    fdr.time_str = t;
    pat.start_time_of_day = float(3600 * h + 60 * m + sec);
    return true;
}

// A DATE row's mm/dd/yy as the day of the year every other date counts;
// false for a day no calendar has (13/40, 00/00).
bool set_date(const std::string& d)
{
    const int month = 10 * digit_at(d, 0) + digit_at(d, 1), mday = 10 * digit_at(d, 3) + digit_at(d, 4);
    if (month < 1 || month > 12 || mday < 1 || mday > days_in_month[month - 1]) return false;
    int day = mday - 1;
    for (int k = 0; k < month - 1; k++) day += days_in_month[k];
    fdr.date_str = d;
    mnw.locl_date_jan1 = day_of_year(day);
    return true;
}

// The next word as a number, NaN and infinity kept so that a range check
// refuses them.
double scan_number()
{
    char word[word_dim];
    scan_word(word, word_dim);
    return c_atof(word);
}

// A time of the recording: the time column's range, whether the word is
// read as the replay reads it or as a number with an exponent ("1e30").
constexpr double time_hi = 1.0e7;

bool time_is_usable(const fdr_words& what, const char* word, float time)
{
    const double as_number = c_atof(word);
    if (time >= 0.0f && double(time) <= time_hi && as_number >= 0.0 && as_number <= time_hi) return true;
    log_skip(words(1142, "<1> skipped: <2> is no time within 0 ... <3> seconds",
                   {what, plain(word), plain(number_text(time_hi))}));
    return false;
}

// A record holding control characters is no text a user wrote: refused
// before any of it is used.
bool record_is_text(const fdr_words& what)
{
    if (!control_seen) return true;
    log_skip(words(1143, "<1> skipped: it holds control characters (NUL bytes ...), not text", {what}));
    return false;
}

// A weather value within lo ... hi, or the record is refused and says so.
bool in_range(const fdr_words& what, double v, double lo, double hi, const fdr_words& unit)
{
    if (v >= lo && v <= hi) return true;
    log_skip(words(1144, "<1> of <2> skipped: outside <3> ... <4> <5>",
                   {what, plain(number_text(v)), plain(number_text(lo)), plain(number_text(hi)), unit}));
    return false;
}

// One DATA record: the 95 numbers into the live state with their
// conversions, then the next snapshot of the recording.
struct data_row {
    double v[fdr_cols::COLUMNS];
    int dec[fdr_cols::COLUMNS];  // the decimals the file wrote each number with
    int line;                    // the line the row starts on
};
std::vector<data_row> data_rows;   // the file's checked DATA rows, in order
std::vector<data_row> table_rows;  // the rows the window's table shows, in time order
int rows_past_recorder = 0;        // checked rows the recorder had no room for
int first_line_past = 0;           // the line of the first of them

// The decimals a number's text shows once its exponent is applied ("1.25"
// 2, "12e-2" 2, "1.5e3" 0), held to what a table cell keeps.
int word_decimals(const char* w)
{
    constexpr int most = 7;  // a centimetre of latitude
    int dec = 0, exp = 0;
    const char* p = std::strchr(w, '.');
    if (p)
        for (p++; *p >= '0' && *p <= '9'; p++) dec++;
    const char* e = std::strpbrk(w, "eE");
    if (e) exp = std::atoi(e + 1);
    return std::clamp(dec - exp, 0, most);
}

// What follows the 95th number on its line: another DATA record, another
// keyword, or more numbers, which no column takes. Those are read to the
// line end and counted.
int extra_numbers_on_line()
{
    VInStream& s = inf[inf_use];
    if (is_line_end(last_char) || last_char == EOF) return 0;
    for (;;) {
        const int c = s.peek();
        if (c == ' ' || c == '\t' || c == ',') {
            next_char();
            continue;
        }
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.')) return 0;
        break;
    }
    int extra = 0;
    while (last_char != EOF && !is_line_end(last_char)) {
        int n = 0;
        for (int c = next_char(); c != EOF && !is_separator(c); c = next_char()) n++;
        if (n > 0) extra++;
    }
    return extra;
}

void read_data_row()
{
    data_row r{};
    r.line = record_line;
    int numbers = 0;  // words read: only the end of the file leaves one empty
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        char word[word_dim];
        scan_word(word, word_dim);
        if (word[0]) numbers++;
        r.v[c] = c_atof(word);
        r.dec[c] = word_decimals(word);
    }
    if (numbers < fdr_cols::COLUMNS) {
        log_skip(words(1145, "a DATA row cut short by the end of the file skipped: <1> of <2> numbers",
                       {plain(std::to_string(numbers)), plain(std::to_string(fdr_cols::COLUMNS))}));
        return;
    }
    const int extra = extra_numbers_on_line();
    if (!record_is_text(term(1156, "a DATA row"))) return;
    if (extra > 0)
        log_skip(words(1146, "a DATA row holds <1> numbers: the first <2> kept, the <3> after them skipped",
                       {plain(std::to_string(fdr_cols::COLUMNS + extra)), plain(std::to_string(fdr_cols::COLUMNS)),
                        plain(std::to_string(extra))}));
    const double* v = r.v;
    const double lat = v[fdr_cols::LAT], lon = v[fdr_cols::LON];
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) {
        log_skip(words(1147, "a DATA row outside latitude -90 ... 90 or longitude -180 ... 180 skipped", {}));
        return;
    }

    // Every number within its column's physical range, or the row is skipped
    // whole: half a row would put the aircraft where it never was.
    const fdr_cols::column* cols = fdr_cols::table();
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        const double x = cols[c].i ? std::trunc(v[c]) : v[c];  // an int column keeps the whole part
        if (x >= cols[c].lo && x <= cols[c].hi) continue;
        log_skip(words(1148, "a DATA row skipped: column <1> (<2>) holds <3>, outside <4> ... <5>",
                       {plain(std::to_string(c + 1)), plain(cols[c].title), plain(number_text(v[c])),
                        plain(number_text(cols[c].lo)), plain(number_text(cols[c].hi))}));
        return;
    }
    // packed once the file is read: a snapshot holds its engine figures as
    // shares of the aircraft's limits, and those are the file's aircraft's
    if (data_rows.size() < std::size_t(PAT_SNAPS)) {
        data_rows.push_back(r);
    } else if (rows_past_recorder++ == 0) {
        first_line_past = record_line;
    }
}

// Rows past the recorder's room and rows out of time order, each told once
// for the whole file with what was kept. The replay runs forward in time:
// rows are put in time order, none dropped.
void check_data_rows()
{
    if (rows_past_recorder > 0) {
        const int kept = record_line;
        record_line = first_line_past;
        log_skip(words(1149, "<1> DATA rows from this line on skipped: the recorder keeps <2> rows, the first <2> kept",
                       {plain(std::to_string(rows_past_recorder)), plain(std::to_string(PAT_SNAPS))}));
        record_line = kept;
    }
    constexpr int t = 0;  // the time column
    for (std::size_t k = 1; k < data_rows.size(); k++) {
        if (!(data_rows[k].v[t] < data_rows[k - 1].v[t])) continue;
        const int kept = record_line;
        record_line = data_rows[k].line;
        log_skip(words(1150, "DATA rows out of time order (<1> s after <2> s): all <3> rows kept, replayed in time order",
                       {plain(number_text(data_rows[k].v[t])), plain(number_text(data_rows[k - 1].v[t])),
                        plain(std::to_string(data_rows.size()))}));
        record_line = kept;
        std::stable_sort(data_rows.begin(), data_rows.end(),
                         [](const data_row& a, const data_row& b) { return a.v[t] < b.v[t]; });
        break;
    }
}

// The table's columns: each with the most decimals its numbers were
// written with, as wide as its widest cell.
int table_dec[fdr_cols::COLUMNS];
float table_width[fdr_cols::COLUMNS];

std::string cell_text(double v, int dec)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, dec);
    std::string t = r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
    // a value that rounds to zero shows no sign
    if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
    return t;
}

void fdr_table_layout()
{
    constexpr float min_width = 40.0f, cell_dx = 6.0f, gap = 10.0f;
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        int dec = 0;
        for (const data_row& r : table_rows) dec = std::max(dec, r.dec[c]);
        table_dec[c] = dec;
        std::size_t chars = 0;
        for (const data_row& r : table_rows) chars = std::max(chars, cell_text(r.v[c], dec).size());
        table_width[c] = std::max(min_width, float(chars) * cell_dx + gap);
    }
}

// A checked DATA row into the flight state and the next snapshot.
void pack_data_row(const double* v)
{
    const fdr_cols::column* cols = fdr_cols::table();
    for (int c = 0; c < fdr_cols::COLUMNS; c++) {
        const fdr_cols::column& col = cols[c];
        const double x = col.to_state ? v[c] * double(*col.to_state) : v[c];
        if (col.d) *col.d = x;
        if (col.f) *col.f = finite_float(x);
        if (col.i) *col.i = clamp_int(x);
    }
    mnw.locl_time = finite_float(double(pat.start_time_of_day) + double(mnw.totl_time));
    for (int r = 0; r < 2; r++) {
        nav.has_dme[r] = nav.dme_dist_nm[r] > 0.0f ? 1 : 0;
        nav.nav_type[r] = 4;
    }

    if (fdr.f_max < PAT_SNAPS - 1) {
        fdr.f_max++;
        snap_save(&pat.snap[fdr.f_max], 0);
    }
}

// A WARN record: the sound at once into the next slot of 121 ... 220.
void read_warn(float time, const std::string& rel)
{
    if (pat.warn.size() >= std::size_t(warn_slots)) {
        log_skip(words(1151, "WARN record beyond the 100th skipped: <1>", {plain(rel)}));
        return;
    }
    if (!path_is_usable(rel, "WARN")) return;
    const std::string fault = SOUND_file_fault(app_path + rel);
    if (!fault.empty()) {
        log_skip(words(1152, "WARN sound skipped (<1>): <2>", {plain(fault), plain(rel)}));
        return;
    }
    const int slot = warn_first_slot + int(pat.warn.size());
    pat.warn.push_back({time, slot});
    fdr_sound_proc(slot, "", rel);
}

void read_acft(const std::string& rel)
{
    if (!path_is_usable(rel, "ACFT")) return;
    // a name that finds no aircraft would replay the one flying now
    std::string full_sys = app_path + rel;
    IO_slash_path(&full_sys);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(IO_resolve_path(full_sys), ec)) {
        log_skip(words(1153, "ACFT row skipped (no such aircraft file): <1>", {plain(rel)}));
        return;
    }
    fdr.acf_name = rel;
    const std::string full = app_path + rel;
    std::snprintf(veh[0].path, sizeof veh[0].path, "%s", full.c_str());
}

// The keywords of the file's records (in lower case); any other keyword's
// line is skipped.
bool is_record_keyword(const std::string& kw)
{
    static const char* const keywords[] = {"comm", "acft", "tail", "time", "date", "pres", "temp",
                                           "wind", "warn", "text", "mark", "evnt", "data"};
    for (const char* k : keywords)
        if (kw == k) return true;
    return false;
}

// Opens the file and checks its mark and version. A file of another version
// is refused with a message, not the end of the program: it is the user's.
bool open_checked(const std::string& path)
{
    if (!inf_open(path, 20, 0, 0)) {
        // nothing chosen is no file at all; anything else the user picked and
        // hears about
        if (!path.empty())
            tell_user(stl.text[txt_not_a_recording], stl.text[txt_mark_and_version], "");
        return false;
    }
    const int v = int_scan(path);
    if (inf[inf_use].fail() || v != 1) {
        inf[inf_use].close();
        inf[inf_use].clear();
        __MACIBM_alert(mnw.top_win, stl.text[txt_wrong_version], path, stl.text[txt_throw_away],
                       stl.text[txt_reinstall], ALERT_MESSAGE, "FDR", __LINE__);
        return false;
    }
    char rest[word_dim];
    str_scan(rest, word_dim, 0);
    fdr.version = v;
    return true;
}

}  // namespace

void fdr_read_file()
{
    // A file that gives no flight leaves the field naming the file whose
    // table the window still shows.
    auto keep_table_file = [] {
        fdr.fdr_file = fdr.table_file;
        fdr.fdr_path = fdr.table_path;
    };
    io_soft_scan++;
    if (!open_checked(fdr.fdr_path)) {
        inf[inf_use].clear();
        io_soft_scan--;
        keep_table_file();
        return;
    }
    // The recorder and the summary keep what they show until the file's
    // first record: a file that holds none replaces nothing.
    bool begun = false;
    auto begin_file = [&begun] {
        if (begun) return;
        begun = true;
        // The last file's tail number is not this one's: a file without a
        // TAIL row gives the aircraft no call sign of another flight.
        fdr.tail_num.clear();
        fdr.tail_read = 0;
        screens_imports.zero_path();
        pat.start_time_of_day = 43200.0f;
        fdr.f_max = -1;
        // The start time goes back to noon for every file; the summary must
        // not show the previous file's. The weather, date and aircraft a
        // file leaves out stay in effect, and so do their texts.
        fdr.time_str.clear();
    };
    data_rows.clear();
    rows_past_recorder = first_line_past = 0;
    refused = 0;
    first_refusal.clear();

    VInStream& s = inf[inf_use];
    // The version line's reading stops at its CR: the LF of a CR LF still
    // to come belongs to line 2.
    last_char = s.peek() == '\n' ? '\r' : '\n';
    line_no = 3;
    char key[5];
    char text[word_dim];
    for (control_seen = 0; scan_keyword(key); control_seen = 0) {
        record_line = line_no;
        next_char();  // the separator after the keyword
        if (control_seen) {
            record_is_text(term(1157, "a line"));
            while (last_char != EOF && !is_line_end(last_char)) next_char();
            continue;
        }
        char upper[5];
        for (int k = 0; k < 5; k++) {
            upper[k] = key[k] >= 'a' && key[k] <= 'z' ? char(key[k] - 'a' + 'A') : key[k];
            if (key[k] >= 'A' && key[k] <= 'Z') key[k] = char(key[k] - 'A' + 'a');
        }
        const std::string kw = key;
        if (is_record_keyword(kw)) begin_file();

        // A DATA record's numbers are words across line ends; what follows its
        // 95th number starts the next record.
        if (kw == "data") {
            read_data_row();
            continue;
        }
        if (kw == "acft" || kw == "tail" || kw == "time" || kw == "date") {
            scan_text(text, word_dim);
            if (!record_is_text(plain(upper))) {
            } else if (kw == "acft") {
                read_acft(text);
            } else if (kw == "tail") {
                fdr.tail_num.assign(text, std::min<std::size_t>(std::strlen(text), tailnum_dim - 1));
                fdr.tail_read = 1;
            } else if (kw == "time") {
                if (!set_time_of_day(text))
                    log_skip(words(1154, "TIME row skipped (no such time of day): <1>", {plain(text)}));
            } else {
                if (!set_date(text)) log_skip(words(1155, "DATE row skipped (no such day): <1>", {plain(text)}));
            }
        } else if (kw == "pres") {
            const double hg = scan_number();
            if (record_is_text(plain(upper)) && in_range(plain("PRES"), hg, double(scr_sl_pres_min_pas * con.pasto_hg), double(scr_sl_pres_max_hg), term(1162, "inches"))) {
                con.sl_P_pas = finite_float(hg * double(con.hg_topas));
                fdr.pres_str = fixed_text(con.sl_P_pas * con.pasto_hg, 2);
            }
        } else if (kw == "temp") {
            const double far = scan_number();
            if (record_is_text(plain(upper)) && in_range(plain("TEMP"), far, double(scr_sl_temp_min_cel) * 1.8 + 32.0, double(scr_sl_temp_max_cel) * 1.8 + 32.0,
                                                         term(1163, "degrees F"))) {
                con.sl_T_cel = finite_float((far - 32.0) / 1.8);
                fdr.temp_str = fixed_text(con.sl_T_cel * 1.8f + 32.0f, 0);
            }
        } else if (kw == "wind") {
            const double dir_in = scan_number();
            const double spd_in = scan_number();
            if (record_is_text(plain(upper)) && in_range(term(1158, "WIND direction"), dir_in, 0.0, 360.0, term(1164, "degrees")) &&
                in_range(term(1159, "WIND speed"), spd_in, 0.0, double(fdr_wind_max_kt), term(1165, "knots"))) {
                const float dir = float(dir_in), spd = float(spd_in);
                for (int l = 0; l < 3; l++) {
                    atm.set_wind_dir_mag[l] = dir;
                    atm.set_wind_spd_kts[l] = spd;
                }
                fdr.wind_dir = dir;
                fdr.wind_spd = spd;
                fdr.wind_read = 1;
                fdr.wind_str = fdr_wind_text();
            }
        } else if (kw == "warn" || kw == "text" || kw == "mark" || kw == "evnt") {
            char word[word_dim];
            scan_word(word, word_dim);
            scan_text(text, word_dim);
            const float time = fdr_str_to_time(word);
            const fdr_words what = words(1161, "<1> time", {plain(upper)});
            if (!record_is_text(plain(upper)) || !time_is_usable(what, word, time)) {
            } else if (kw == "warn") {
                read_warn(time, text);
            } else if (kw == "text") {
                pat.text.push_back({time, text});
            } else if (kw == "mark") {
                pat.mark.push_back({time, text});
            } else {
                const float length = fdr_str_to_time(text);
                if (time_is_usable(term(1160, "EVNT length"), text, length))
                    pat.evnt.push_back({time, finite_float(double(time) + double(length))});
            }
        }
        // COMM and any other keyword: the line is skipped

        // The record ends at its line end: what is left of the line is skipped.
        // A last line without a line end ends its record at the end of the file.
        while (last_char != EOF && !is_line_end(last_char)) next_char();
    }
    s.close();
    s.clear();
    io_soft_scan--;
    check_data_rows();

    // Unknown keywords alone are no recording: the user hears of it and the
    // recorder keeps the flight it holds.
    if (refused > 0)
        tell_user(skipped_line(refused), first_refusal, refused > 1 ? stl.text[txt_every_one] : "");
    else if (!begun)
        tell_user(stl.text[txt_no_records], stl.text[txt_keywords], "");
    if (!begun) {
        keep_table_file();
        return;
    }
    fdr.table_file = fdr.fdr_file;
    fdr.table_path = fdr.fdr_path;
    // The recorder holds the file's flight from here: set after the message,
    // whose closing enters the recorder window again, which clears the flag.
    pat.got_file = 1;

    fdr_load_proc(0);
    for (const data_row& r : data_rows) pack_data_row(r.v);
    table_rows.swap(data_rows);
    data_rows.clear();
    fdr_table_layout();
    fdr.tail_lent = 0;
    if (fdr.tail_read) {
        fdr.own_tail.assign(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
        fdr.tail_path.assign(veh[0].path, strnlen(veh[0].path, sizeof veh[0].path));
        std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "%s", fdr.tail_num.c_str());
        fdr.tail_lent = 1;
    }
}

void fdr_give_back_tail()
{
    if (!fdr.tail_lent) return;
    fdr.tail_lent = 0;
    // another aircraft loaded since, or a number set since, is the user's own
    const bool same_aircraft = fdr.tail_path == std::string(veh[0].path, strnlen(veh[0].path, sizeof veh[0].path));
    const bool still_lent = fdr.tail_num == std::string(veh[0].tailnum, strnlen(veh[0].tailnum, sizeof veh[0].tailnum));
    if (same_aircraft && still_lent)
        std::snprintf(veh[0].tailnum, sizeof veh[0].tailnum, "%s", fdr.own_tail.c_str());
}

std::string fdr_wind_text()
{
    if (!fdr.wind_read) return fdr.wind_str;
    char buf[128];
    const float dir_spd[2] = {fdr.wind_dir, fdr.wind_spd};
    str_format_floats(buf, sizeof buf, MACIBM_text_or(txt_wind_summary, "%.0f deg @ %.0f kt"), dir_spd, 2);
    return buf;
}

int fdr_table_rows() { return int(table_rows.size()); }

std::string fdr_cell_text(int f, int c)
{
    if (f < 0 || f >= int(table_rows.size()) || c < 0 || c >= fdr_cols::COLUMNS) return std::string();
    return cell_text(table_rows[std::size_t(f)].v[c], table_dec[c]);
}

namespace {

// The headings' second lines that are units or words: the English cut the
// title holds and the item of the language's list that stands for it.
struct unit_word {
    const char* cut;
    int item;
};
constexpr unit_word unit_words[] = {
    {"secon", 0},
    {"degre", 1},
    {"deg", 1},
    {"deg C", 2},
    {"ratio", 3},
    {"warn", 4},
    {"down", 5},
    {"handl", 6},
    {"frq", 7},
    {"over", 8},
    {"ptch", 9},
    {"roll", 10},
    {"mode", 11},
    {"selec", 12},
    {"rpm", 13},
    {"lb/hr", 14},
};
constexpr int txt_units = 1199;
// The list's words while no text table holds it.
constexpr const char* english_units[] = {"seconds", "deg", "deg C", "ratio", "warning", "down", "handle", "freq",
                                         "over", "pitch", "roll", "mode", "select", "rpm", "lb/hr"};

std::string trimmed(std::string_view s)
{
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return std::string();
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// A unit as its heading shows it: right-aligned in the title's five
// characters, a longer one whole.
std::string unit_shown(const std::string& word)
{
    constexpr std::size_t title_chars = 5;
    return word.size() >= title_chars ? word : std::string(title_chars - word.size(), ' ') + word;
}

std::string col_unit_word(int c)
{
    const std::string_view title = fdr_cols::table()[c].title;
    const std::string cut = trimmed(title.size() > 6 ? title.substr(6) : std::string_view());
    for (const unit_word& u : unit_words) {
        if (cut != u.cut) continue;
        // item u.item of the language's list, its items parted by '-'
        const std::string& list = stl.text[txt_units];
        std::size_t at = 0;
        for (int i = 0; i < u.item && at != std::string::npos; i++) {
            at = list.find('-', at);
            if (at != std::string::npos) at++;
        }
        if (list.empty() || at == std::string::npos) return english_units[u.item];
        const std::size_t end = list.find('-', at);
        const std::string word = trimmed(std::string_view(list).substr(at, end == std::string::npos ? end : end - at));
        return word.empty() ? std::string(english_units[u.item]) : word;
    }
    return cut;
}

}  // namespace

std::string fdr_col_unit(int c)
{
    if (c < 0 || c >= fdr_cols::COLUMNS) return std::string();
    return unit_shown(col_unit_word(c));
}

float fdr_col_width(int c)
{
    constexpr float min_width = 40.0f, cell_dx = 6.0f, gap = 10.0f;
    if (c < 0 || c >= fdr_cols::COLUMNS) return min_width;
    // as wide as its widest number and its heading's unit, whole
    const float numbers = table_width[c] > 0.0f ? table_width[c] : min_width;
    return std::max(numbers, float(fdr_col_unit(c).size()) * cell_dx + gap);
}
