// The airport database "apt.dat": reading (the planet's set, or a further
// file appended), completing each airport, the identifier key of apt_hash,
// the surface table, and writing the set back as version 715.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <array>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "world/world_local.h"

// ---------------------------------------------------------------------------
// Surface table and identifier key
// ---------------------------------------------------------------------------
// clang-format off
static const int apt_surface_tex[14] = {0,   162, 163, 164, 165, 166, 168,
                                        // clang-format on
                                        169, 170, 171, 154, 155, 167, 177};

int tex_with_code(int code)
{
    return (code >= 1 && code <= 13) ? apt_surface_tex[code] : 162;
}

int code_with_tex(int tex)
{
    for (int code = 1; code <= 13; code++)
        if (apt_surface_tex[code] == tex) return code;
    return 0;
}

void apt_show_cut(const std::string& path)
{
    MACIBM_alert(0, MACIBM_text_or(996, "This airport file is cut short, so its last airport may be incomplete:"),
                 path, MACIBM_text_or(997, "The airports read before the cut are used."), "", ALERT_MESSAGE);
}

int32_t apt_hash_key(const char* apt_id)
{
    uint32_t key = 0;
    for (int b = 0; b < 4 && apt_id[b] != 0; b++) key |= uint32_t((unsigned char)apt_id[b]) << (8 * b);
    return int32_t(key);
}

void finish_apt()
{
    if (vec_apt.empty()) return;
    apt_wrl = int(vec_apt.size()) - 1;
    vec_apt_struct& apt = vec_apt[apt_wrl];
    // An airport without runways has nowhere to start from.
    if (!apt.sta.empty() || apt.rwy.empty()) return;
    apt.sta.push_back(zero_sta);
    vec_sta_struct& sta = apt.sta.back();
    sta.lat = apt.rwy[0].lat;
    sta.lon = apt.rwy[0].lon;
    sta.psi = 0.0f;
    sta.sta_name = "Default";
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------
namespace {

// One pass over a mapped file: the bytes, the position and the length, and
// the reading rules of the program.
struct apt_reader {
    const unsigned char* d = nullptr;
    int c = 0;
    int len = 0;
    int version = 0;
    int single = 0;  // real digits in single precision (companion programs)
    bool sim = false;
    int src = 0;  // the index of the file in apt_file
    // The runway numbers of the airport being read, for the duplicate test.
    std::unordered_set<std::uint32_t> rwy_nums;
    // For the messages of rows left out: the file, the line of the row being
    // read (counted up to the position `line_c`), and whether the airport
    // being read lost a runway row.
    std::string path;
    int line_c = 0;
    int line = 1;
    int row_line = 1;
    int row_start = 0;  // where the line of the row being read starts
    bool apt_lost_rwy = false;

    void mark_row()
    {
        for (; line_c < c && line_c < len; line_c++)
            if (d[line_c] == '\n') line++;
        row_line = line;
    }

    int i() { return TXT_MAP_int_scan(d, &c, len); }
    char flag() { return char(TXT_MAP_int_scan(d, &c, len) & 0xFF); }
    float f() { return TXT_MAP_flt_scan(d, &c, len, single); }
    void word(std::string* out)
    {
        if (c < len) TXT_MAP_str_scan_space(d, &c, len, out);
    }
    void rest(std::string* out) { TXT_MAP_str_scan_eoln(d, &c, len, out); }
};

// The record as the writer gives it (below).
void apt_put_airport(const vec_apt_struct& a, std::string* out);

// Copies at most n characters of text into a field of n + 1 bytes, zero-filled.
void apt_copy_cut(char* field, int n, const std::string& text)
{
    std::memset(field, 0, std::size_t(n) + 1);
    const std::size_t k = strnlen(text.c_str(), std::size_t(n));
    std::memcpy(field, text.data(), k);
}

void apt_fatal(const std::string& l1, const std::string& l2, const std::string& l3,
               const std::string& l4, int line)
{
    __MACIBM_alert(0, l1, l2, l3, l4, ALERT_FATAL, "IO_ENV", line);
}

// A row whose values no airport can have (a position off the globe, a
// heading or length no number gives, pads longer than the runway, a beacon
// of no kind, a runway row of too few or too many values) is left out, with
// one message naming the file and the line; the rest of the file is read as
// usual. The companion programs keep the row's text and write it back where
// it stood, so that a file they save loses nothing.
void apt_tell_row(const apt_reader& r, const char* title, const std::string& what, const std::string& apt_name)
{
    navdb_tell_row(title, r.path, r.row_line, what, "Airport: " + apt_name);
}

// `at`: how many rows of that code the airport kept before this one. A row
// the file ends in without its line end is where the file was cut, which
// its own message names.
void apt_leave_out(const apt_reader& r, vec_apt_struct& apt, int code, int at, const std::string& what,
                   bool cut = false)
{
    if (!cut)
        apt_tell_row(r, "A row of an airport file makes no sense and was left out!", "It has " + what + ".",
                     apt.apt_name);
    if (r.sim) return;
    int end = r.row_start;
    while (end < r.len && r.d[end] != '\n' && r.d[end] != '\r') end++;
    apt.unread.push_back({code, at, std::string(reinterpret_cast<const char*>(r.d) + r.row_start, std::size_t(end - r.row_start))});
}


// Longest and widest runway the file may give, ft: the longest dry-lake
// runways are 39,000 ft by 900.
constexpr float apt_rwy_len_max = 40000.0f;
constexpr float apt_rwy_width_max = 1500.0f;
// Highest tower viewpoint above the airport, ft: the tallest towers stand
// about 440 ft.
constexpr float apt_twr_hgt_max = 1000.0f;
// Surface codes a runway row may give (0 and 14 read as the plain one).
constexpr int apt_surf_code_max = 14;
// Beacon kinds: 0 none ... 5.
constexpr int apt_bcn_kinds = 6;

// Both ends of a packed pad or displaced-threshold length, ft.
bool apt_packed_ok(float v, float len)
{
    if (!std::isfinite(v) || v < 0.0f || v > 2.0e9f) return false;
    const float end0 = std::trunc(v), end1 = (v - end0) * 10000.0f;
    return end0 <= len && end1 <= len;
}

// A lighting code of six digits, three for each end: approach lights 0 ... 4,
// edge lights 0 ... 6, threshold lights 0 ... 8, as the runway lights read it.
bool apt_lights_ok(int code)
{
    if (code < 0 || code > 999999) return false;
    for (int end : {code / 1000, code % 1000})
        if (end / 100 > 4 || end / 10 % 10 > 6 || end % 10 > 8) return false;
    return true;
}

// What is wrong with a runway row as read (lengths in feet; the surface code
// as the row gives it, null where its version has none), or null.
const char* apt_runway_fault(const vec_rwy_struct& w, const int* surf_code)
{
    if (!navdb_lat_ok(w.lat) || !navdb_lon_ok(w.lon)) return "a position off the globe";
    if (w.lat == 0.0f && w.lon == 0.0f) return "no position (0, 0)";
    if (!std::isfinite(w.psi_true) || w.psi_true < 0.0f || w.psi_true > 360.0f)
        return "a heading outside 0 ... 360 degrees";
    if (!std::isfinite(w.len) || w.len < 1.0f || w.len > apt_rwy_len_max)
        return "a runway length outside 1 ... 40000 feet";
    if (!std::isfinite(w.width) || w.width < 1.0f || w.width > apt_rwy_width_max)
        return "a runway width outside 1 ... 1500 feet";
    if (!apt_lights_ok(w.code)) return "a lighting code no runway lights have";
    if (surf_code && (*surf_code < 0 || *surf_code > apt_surf_code_max)) return "a surface code outside 0 ... 14";
    if (!apt_packed_ok(w.disp, w.len)) return "displaced thresholds longer than the runway";
    if (!apt_packed_ok(w.blast, w.len)) return "blast pads or stopways longer than the runway";
    return nullptr;
}

// An airport all of whose runway rows were left out is dropped with them
// (it was named in their messages). One the file gave no runway at all,
// another airport following, is a damaged file (a runway row whose code was
// lost): the simulator leaves that airport out with a message and flies on;
// the scenery editor, which writes the file back, stops the read as before.
void apt_end_airport(apt_reader& r, bool another_follows)
{
    if (vec_apt.empty() || !vec_apt.back().rwy.empty()) return;
    // the companion programs keep it with the rows they could not read, to
    // write it back as it was
    if (r.apt_lost_rwy && !r.sim) return;
    if (!r.apt_lost_rwy) {
        if (!another_follows) return;
        if (!r.sim)
            apt_fatal("Airport found with no runways!", "Intolerable!", "It is:", vec_apt.back().apt_name, 715);
        apt_tell_row(r, "Airport found with no runways!", "It was left out.", vec_apt.back().apt_name);
    }
    const int32_t key = apt_hash_key(vec_apt.back().apt_id);
    const int last = int(vec_apt.size()) - 1;
    auto range = apt_hash.equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == last) {
            apt_hash.erase(it);
            break;
        }
    vec_apt.pop_back();
    apt_wrl = int(vec_apt.size()) - 1;
}

constexpr std::size_t apt_name_max = 150;

// A file without its closing row was cut short (a copy or a download that
// stopped): what was read is kept, and the user is told which file it is.
// A worker thread leaves the message to read_planet_navdb.
void apt_tell_cut(const std::string& path)
{
    if (alert_on_worker_thread()) {
        apt_cut_files.push_back(path);
        return;
    }
    apt_show_cut(path);
}

void apt_read_airport(apt_reader& r, int code, std::string& word)
{
    apt_end_airport(r, true);
    r.apt_lost_rwy = false;
    if (!vec_apt.empty() && r.sim) finish_apt();

    vec_apt.push_back(zero_apt);
    apt_wrl = int(vec_apt.size()) - 1;
    vec_apt_struct& apt = vec_apt.back();
    apt.apt_type = code;
    apt.src_file = r.src;
    apt.h = r.f();
    apt.atc_twr = r.flag();
    apt.def_bld = r.flag();
    word.clear();
    r.word(&word);
    r.rest(&apt.apt_name);
    apt_copy_cut(apt.apt_id, 5, word);
    if (r.sim) {
        // a name runs into paths and message lines of bounded length: one of
        // thousands of characters is a damaged row, and is cut, with a message
        if (apt.apt_name.size() > apt_name_max) {
            const std::size_t had = apt.apt_name.size();
            apt.apt_name.resize(apt_name_max);
            apt_tell_row(r, "An airport name is too long and was cut!",
                         "It has " + std::to_string(had) + " characters; the first " +
                             std::to_string(apt_name_max) + " are kept.",
                         apt.apt_name);
        }
        if (!apt.apt_name.empty() && apt.apt_name[0] == '-') apt.apt_name[0] = ' ';
        apt.h *= con.fttomtrs;
    }
    apt_hash.emplace(apt_hash_key(apt.apt_id), apt_wrl);
}

// The values a runway row of the file's version holds after its code.
int apt_runway_values(int version) { return version > 701 ? 14 : version == 701 ? 10
                                                                                : 9; }

// keep: false for a row before any airport, which is read and dropped.
void apt_read_runway(apt_reader& r, vec_apt_struct& apt, bool keep, std::string& word)
{
    // The row is read within its own line: one with a value missing or one
    // too many would otherwise take values from the rows after it, and read
    // them as rows of their own.
    // (a row of its code alone has had its line end taken with the code)
    const bool bare = r.c > 0 && (r.d[r.c - 1] == '\n' || r.d[r.c - 1] == '\r');
    int eol = r.c;
    while (!bare && eol < r.len && r.d[eol] != '\n' && r.d[eol] != '\r') eol++;
    int values = 0;
    for (int k = r.c; k < eol; k++)
        if (r.d[k] != ' ' && (k == r.c || r.d[k - 1] == ' ')) values++;
    const int file_len = r.len;
    r.len = eol;

    apt.rwy.push_back(zero_rwy);
    rwy_wrl = int(apt.rwy.size()) - 1;
    vec_rwy_struct& rwy = apt.rwy.back();
    rwy.lat = r.f();
    rwy.lon = r.f();
    word.clear();
    r.word(&word);
    // The number field holds three characters, all the duplicate test compares.
    apt_copy_cut(rwy.num_str, 3, word);
    rwy.psi_true = r.f();
    rwy.len = r.f();
    rwy.disp = r.f();
    rwy.blast = r.f();
    rwy.width = r.f();
    rwy.code = r.i();
    if (r.version == 600) rwy.shoulder = 0;
    if (r.version == 701) rwy.shoulder = intlim(r.i(), 0, 2);
    int surf_read = 0;
    const int* surf_code = nullptr;
    if (r.version > 701) {
        surf_read = r.i();
        surf_code = &surf_read;
        rwy.surf_tex = tex_with_code(surf_read);
        rwy.shoulder = intlim(r.i(), 0, 2);
        rwy.markings = intlim(r.i(), 0, 3);
        rwy.roughness = fltlim(r.f(), 0.0f, 1.0f);
        rwy.dis_left = char(intlim(r.i(), 0, 1));
    } else {
        const int n = rwy.code / 1000000;
        if (n >= 1 && n <= 13) {
            rwy.surf_tex = tex_with_code(n);
            rwy.code -= n * 1000000;
        }
        rwy.markings = rwy.surf_tex < 164 ? 3 : 0;
        rwy.roughness = 0.5f;
        rwy.dis_left = rwy.num_str[0] == 'x' ? 0 : 1;
    }
    r.len = file_len;
    r.c = !bare && eol < r.len ? eol + 1 : eol;

    std::string fault;
    if (keep) {
        const int want = apt_runway_values(r.version);
        if (values != want)
            fault = std::to_string(values) + " values where a runway row has " + std::to_string(want);
        else if (const char* f = apt_runway_fault(rwy, surf_code))
            fault = f;
    }
    if (r.version > 701) {
        if (rwy_wrl == 0) r.rwy_nums.clear();
        // a row left out takes no number
        if (keep && rwy.num_str[0] != 'x' && fault.empty()) {
            // the three characters the field holds, compared as one key
            const auto ch = [&](int k) { return std::uint32_t((unsigned char)rwy.num_str[k]); };
            std::uint32_t key = ch(0) | ch(1) << 8;
            if (ch(1) != 0) key |= ch(2) << 16;
            if (!r.rwy_nums.insert(key).second)
                apt_fatal("Oops!", "I found duplicate runways at the following airport:", apt.apt_name,
                          "You better delete the dup runways!", 774);
        }
    }
    if (!fault.empty()) {
        apt.rwy.pop_back();
        rwy_wrl = int(apt.rwy.size()) - 1;
        r.apt_lost_rwy = true;
        apt_leave_out(r, apt, 10, int(apt.rwy.size()), fault, !bare && eol >= r.len);
        return;
    }
    if (r.sim) {
        apt.rwy.back().len *= con.fttomtrs;
        apt.rwy.back().width *= con.fttomtrs;
    }
}

void apt_read_row(apt_reader& r, int code, vec_apt_struct& apt, bool keep, std::string& word)
{
    switch (code) {
    case 10:
        apt_read_runway(r, apt, keep, word);
        break;
    case 14: {
        const float lat = r.f(), lon = r.f(), hgt = r.f();
        const char vis = r.version == 715 ? r.flag() : apt.twr_vis;
        r.rest(nullptr);
        if (keep && (!navdb_lat_ok(lat) || !navdb_lon_ok(lon) || !std::isfinite(hgt))) {
            apt_leave_out(r, apt, 14, 0, "a tower viewpoint off the globe");
            break;
        }
        if (keep && (hgt < 0.0f || hgt > apt_twr_hgt_max)) {
            apt_leave_out(r, apt, 14, 0, "a tower viewpoint height outside 0 ... 1000 feet");
            break;
        }
        apt.twr_lat = lat;
        apt.twr_lon = lon;
        apt.twr_hgt = r.sim ? hgt * con.fttomtrs : hgt;
        apt.twr_vis = vis;
        break;
    }
    case 15: {
        vec_sta_struct sta = zero_sta;
        sta.lat = r.f();
        sta.lon = r.f();
        const float psi = r.f();
        r.rest(&sta.sta_name);
        if (keep && (!navdb_lat_ok(sta.lat) || !navdb_lon_ok(sta.lon) || !std::isfinite(psi))) {
            apt_leave_out(r, apt, 15, int(apt.sta.size()), "a start location off the globe");
            break;
        }
        sta.psi = fltwrap(psi, 0.0f, 360.0f);
        apt.sta.push_back(std::move(sta));
        break;
    }
    case 18: {
        const float lat = r.f(), lon = r.f();
        const int typ = r.i();
        r.rest(nullptr);
        if (keep && (!navdb_lat_ok(lat) || !navdb_lon_ok(lon))) {
            apt_leave_out(r, apt, 18, 0, "a beacon off the globe");
            break;
        }
        if (keep && (typ < 0 || typ >= apt_bcn_kinds)) {
            apt_leave_out(r, apt, 18, 0, "a beacon of no known kind");
            break;
        }
        apt.bcn_lat = lat;
        apt.bcn_lon = lon;
        apt.bcn_typ = typ;
        break;
    }
    case 19: {
        vec_soc_struct soc = zero_soc;
        soc.lat = r.f();
        soc.lon = r.f();
        soc.lit = r.flag();
        r.rest(nullptr);
        if (keep && (!navdb_lat_ok(soc.lat) || !navdb_lon_ok(soc.lon))) {
            apt_leave_out(r, apt, 19, int(apt.soc.size()), "a windsock off the globe");
            break;
        }
        apt.soc.push_back(soc);
        break;
    }
    case 50:
        apt.int_AWOS = r.i();
        r.rest(&apt.str_AWOS);
        break;
    case 51:
        apt.int_unicom = r.i();
        r.rest(&apt.str_unicom);
        break;
    case 52:
        apt.int_clearance = r.i();
        r.rest(&apt.str_clearance);
        break;
    case 53:
        apt.int_ground = r.i();
        r.rest(&apt.str_ground);
        break;
    case 54:
        apt.int_tower = r.i();
        r.rest(&apt.str_tower);
        break;
    case 55:
        apt.int_approach = r.i();
        r.rest(&apt.str_approach);
        break;
    case 56:
        apt.int_departure = r.i();
        r.rest(&apt.str_departure);
        break;
    default:
        // no handler: only the code's own token is used up
        break;
    }
}

int apt_read(int mode, const std::string& path)
{
    if (mode == 0) {
        vec_apt.clear();
        apt_hash.clear();
        apt_file.clear();
        apt_held.clear();
    }
    unsigned char* data = nullptr;
    VMappedFile map(path.c_str(), &data);
    apt_reader r;
    r.d = data;
    r.path = path;
    static const char* const versions[] = {"715", "703", "702", "701", "600"};
    for (const char* v : versions)
        if (MAP_check_file(22, &map, data, &r.c, &r.len, v)) {
            r.version = std::atoi(v);
            break;
        }
    if (r.version == 0) {
        // A package's file that is there but no airport file (random bytes,
        // empty) is named; its airports are left out and the file is kept.
        if (mode == 2) {
            if (IO_path_exists(path)) {
                navdb_tell({MACIBM_text_or(994, "This airport file is damaged, so I did not read it:"), path,
                            MACIBM_text_or(995, "Its airports are left out; the file is kept as it is."), ""});
            }
            return 0;
        }
        apt_fatal("I am unable to access the airport data file!", "The path I am looking at is as follows:",
                  path, "", 703);
        return 0;
    }
    r.sim = navdb_is_sim() != 0;
    // correctly rounded in every program: an editor writes the file back
    r.single = 0;
    // The header check has just read this file's credit line.
    r.src = int(apt_file.size());
    apt_file.push_back({path, copyright_apt});

    std::string word;
    vec_apt_struct orphan;  // rows before any airport are read into it and dropped
    bool ended = false;     // the closing "99" row was met
    // The companion programs keep each record's lines as read, and its form
    // as the writer gives it, so that a save writes an unchanged record back
    // byte for byte.
    const bool keep_text = !r.sim;
    const std::size_t first_new = vec_apt.size();
    int rec_start = -1;
    auto close_record = [&](int line_start) {
        if (!keep_text || rec_start < 0 || vec_apt.size() <= first_new) return;
        vec_apt_struct& a = vec_apt.back();
        int end = line_start;
        while (end > rec_start && (r.d[end - 1] == '\n' || r.d[end - 1] == '\r')) end--;
        a.src_text.assign(reinterpret_cast<const char*>(r.d) + rec_start, std::size_t(end - rec_start));
        a.src_text += '\n';
        a.src_form.clear();
        apt_put_airport(a, &a.src_form);
        rec_start = -1;
    };
    while (TXT_MAP_continue(r.d, r.c, r.len)) {
        // the start of the row's line
        int at = r.c;
        while (at < r.len && (r.d[at] == ' ' || r.d[at] == '\r' || r.d[at] == '\n')) at++;
        int line_start = at;
        while (line_start > 0 && r.d[line_start - 1] != '\n' && r.d[line_start - 1] != '\r') line_start--;
        r.row_start = line_start;
        const int code = r.i();
        if (code == 99) ended = true;
        if (code == 1 || code == 16 || code == 17 || code == 20 || code == 99) close_record(line_start);
        r.mark_row();
        if (code == 1 || code == 16 || code == 17 || code == 20) {
            apt_read_airport(r, code, word);
            rec_start = line_start;
        } else if (!vec_apt.empty()) {
            apt_read_row(r, code, vec_apt.back(), true, word);
        } else {
            orphan = zero_apt;
            apt_read_row(r, code, orphan, false, word);
        }
    }
    close_record(r.c < r.len ? r.c : r.len);
    apt_end_airport(r, false);
    if (r.sim) finish_apt();
    if (!ended && r.c >= r.len) apt_tell_cut(path);
    return 1;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------
void apt_put(std::string* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void apt_put(std::string* out, const char* fmt, ...)
{
    char buf[2048];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0) out->append(buf, std::size_t(n < int(sizeof buf) ? n : int(sizeof buf) - 1));
}

// The rows of `code` left out on reading that stood after `from` ... `to`
// readable rows of their kind, as they were read.
void apt_put_unread(const vec_apt_struct& a, std::string* out, int code, int from, int to)
{
    for (const vec_apt_row_struct& u : a.unread)
        if (u.code == code && u.at >= from && u.at <= to) {
            out->append(u.text);
            *out += '\n';
        }
}

void apt_put_airport(const vec_apt_struct& a, std::string* out)
{
    static const int freq_code[7] = {50, 51, 52, 53, 54, 55, 56};
    constexpr int all = 1 << 30;
    char id[6];
    apt_copy_cut(id, 5, a.apt_id);
    apt_put(out, "\n%2d %6.0f %d %d %3s ", a.apt_type, double(a.h), a.atc_twr != 0, a.def_bld != 0, id);
    out->append(a.apt_name);
    apt_put(out, "\n");
    for (std::size_t k = 0; k < a.rwy.size(); k++) {
        const vec_rwy_struct& w = a.rwy[k];
        apt_put_unread(a, out, 10, int(k), int(k));
        char num[4];
        apt_copy_cut(num, 3, w.num_str);
        apt_put(out, "10 %11.6f %12.6f %3s %7.3f %5.0f %9.4f %9.4f %4.0f %8d %2d %d %d %3.2f %d\n", double(w.lat),
                double(w.lon), num, double(w.psi_true), double(w.len), double(w.disp), double(w.blast),
                double(w.width), w.code, code_with_tex(w.surf_tex), w.shoulder, w.markings, double(w.roughness),
                w.dis_left != 0);
    }
    apt_put_unread(a, out, 10, int(a.rwy.size()), all);
    for (std::size_t k = 0; k < a.sta.size(); k++) {
        const vec_sta_struct& s = a.sta[k];
        apt_put_unread(a, out, 15, int(k), int(k));
        apt_put(out, "15 %11.6f %12.6f %6.2f ", double(s.lat), double(s.lon), double(s.psi));
        out->append(s.sta_name);
        apt_put(out, "\n");
    }
    apt_put_unread(a, out, 15, int(a.sta.size()), all);
    for (std::size_t k = 0; k < a.soc.size(); k++) {
        const vec_soc_struct& s = a.soc[k];
        apt_put_unread(a, out, 19, int(k), int(k));
        apt_put(out, "19 %11.6f %12.6f %d Windsock\n", double(s.lat), double(s.lon), s.lit != 0);
    }
    apt_put_unread(a, out, 19, int(a.soc.size()), all);
    apt_put_unread(a, out, 14, 0, all);
    if (std::fabs(a.twr_lat) > 0.01f && std::fabs(a.twr_lon) > 0.01f)
        apt_put(out, "14 %11.6f %12.6f %3.0f %d Tower Viewpoint\n", double(a.twr_lat), double(a.twr_lon),
                double(a.twr_hgt), a.twr_vis != 0);
    apt_put_unread(a, out, 18, 0, all);
    if (std::fabs(a.bcn_lat) > 0.01f && std::fabs(a.bcn_lon) > 0.01f)
        apt_put(out, "18 %11.6f %12.6f %d Rotating Beacon\n", double(a.bcn_lat), double(a.bcn_lon), a.bcn_typ);
    const int freq[7] = {a.int_AWOS, a.int_unicom, a.int_clearance, a.int_ground,
                         a.int_tower, a.int_approach, a.int_departure};
    const std::string* label[7] = {&a.str_AWOS, &a.str_unicom, &a.str_clearance, &a.str_ground,
                                   &a.str_tower, &a.str_approach, &a.str_departure};
    for (int k = 0; k < 7; k++)
        if (freq[k] > 0) {
            apt_put(out, "%2d %5d ", freq_code[k], freq[k]);
            out->append(*label[k]);
            apt_put(out, "\n");
        }
}

// The lines of a text, without their line ends.
std::vector<std::string_view> apt_lines(std::string_view text)
{
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

// The row code a line starts with (-1 for none).
int apt_row_code(std::string_view line)
{
    std::size_t k = 0;
    while (k < line.size() && line[k] == ' ') k++;
    int code = -1;
    for (; k < line.size() && line[k] >= '0' && line[k] <= '9' && code < 100000; k++)
        code = (code < 0 ? 0 : code * 10) + (line[k] - '0');
    return code;
}

// A record as the writer gives it, with every line it would write as it
// did when the record was read taken from the file's own lines: an edit
// changes only its own rows, and the others keep the file's digits, not the
// ones a float would give.
void apt_put_kept(const vec_apt_struct& a, std::string* text)
{
    if (a.src_text.empty() || a.src_form.size() < 2) return;
    if (*text == a.src_form) {
        *text = "\n" + a.src_text;
        return;
    }
    // the form and the file line up row for row only where the file's
    // record has the writer's rows in the writer's order
    const std::vector<std::string_view> form = apt_lines(std::string_view(a.src_form).substr(1));
    const std::vector<std::string_view> file = apt_lines(a.src_text);
    if (form.size() != file.size()) return;
    // nor where the file has rows of one kind in another order than the
    // writer's: a row would then go back as another one
    for (std::size_t k = 0; k < form.size(); k++)
        if (apt_row_code(form[k]) != apt_row_code(file[k])) return;
    const std::string now = text->substr(1);
    std::string out = "\n";
    std::vector<char> used(form.size(), 0);
    for (std::string_view line : apt_lines(now)) {
        std::size_t k = 0;
        while (k < form.size() && (used[k] || form[k] != line)) k++;
        if (k < form.size()) {
            used[k] = 1;
            line = file[k];
        }
        out.append(line);
        out += '\n';
    }
    // the form's last line ends with its line end: so does the last row
    if (!out.empty() && !now.empty() && now.back() != '\n') out.pop_back();
    *text = out;
}

int apt_write(const std::string& path, const std::vector<const vec_apt_struct*>& list)
{
    navdb_save save;
    if (!navdb_save_begin(&save, path, 22, 715)) return 0;
    std::string text;
    for (const vec_apt_struct* a : list) {
        text.clear();
        apt_put_airport(*a, &text);
        apt_put_kept(*a, &text);
        ouf.write(text.data(), std::streamsize(text.size()));
    }
    ouf.write("99\n", 3);
    return navdb_save_commit(&save);
}

// The records of file f in list order: where a held airport took the place of
// records of other files, the one of file f among them stands there; records
// of f that nothing in the list leads to any more follow at the end.
std::vector<const vec_apt_struct*> apt_records_of(int f)
{
    std::vector<const vec_apt_struct*> out;
    std::vector<char> placed(apt_held.size(), 0);
    for (const vec_apt_struct& a : vec_apt) {
        const vec_apt_struct* r = &a;
        // each record is taken over at most once, so the chain ends
        for (std::size_t steps = 0; r != nullptr && r->src_file != f && steps <= apt_held.size(); steps++) {
            const int h = r->held_over - 1;
            r = h >= 0 && h < int(apt_held.size()) ? &apt_held[std::size_t(h)] : nullptr;
        }
        if (r == nullptr || r->src_file != f) continue;
        if (r != &a) placed[std::size_t(r - apt_held.data())] = 1;
        out.push_back(r);
    }
    for (std::size_t h = 0; h < apt_held.size(); h++)
        if (!placed[h] && apt_held[h].src_file == f) out.push_back(&apt_held[h]);
    return out;
}

}  // namespace

int IO_apt(int mode, std::string path)
{
    if (mode != 0 && mode != 1 && mode != 2) return 0;
    if (path.empty())
        path = navdb_planet_file("apt.dat");
    else
        set_dir_chars(&path);
    if (mode == 1) {
        std::vector<const vec_apt_struct*> all;
        all.reserve(vec_apt.size());
        for (const vec_apt_struct& a : vec_apt) all.push_back(&a);
        return apt_write(path, all);
    }
    return apt_read(mode, path);
}

void apt_form(const vec_apt_struct& a, std::string* out)
{
    out->clear();
    apt_put_airport(a, out);
}

bool apt_as_read(const vec_apt_struct& a)
{
    if (a.src_text.empty()) return false;
    std::string form;
    apt_put_airport(a, &form);
    return form == a.src_form;
}

int IO_apt_file_index(std::string path)
{
    // the packages' folders are held with ':' between their names
    set_dir_chars(&path);
    const std::string want = IO_resolve_path(path);
    for (int f = 0; f < int(apt_file.size()); f++)
        if (IO_resolve_path(apt_file[std::size_t(f)].path) == want) return f;
    apt_file.push_back({path, apt_file.empty() ? copyright_apt : apt_file[0].credit});
    return int(apt_file.size()) - 1;
}

int IO_apt_save_files()
{
    if (apt_file.empty()) return IO_apt(1, "");
    const std::string credit = copyright_apt;
    int ok = 1;
    for (int f = 0; f < int(apt_file.size()); f++) {
        copyright_apt = apt_file[std::size_t(f)].credit;
        if (!apt_write(apt_file[std::size_t(f)].path, apt_records_of(f))) ok = 0;
    }
    copyright_apt = credit;
    return ok;
}
