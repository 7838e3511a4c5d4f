// The pilot logbook: one entry per flight, read at start-up, started at
// every flight start, written back at quit or when another logbook is
// opened. A text file of fixed columns: the reader takes the blank-separated
// words back in the writer's order, the aircraft name, which may hold
// blanks, last on the line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "sim/sim.h"

#include "aircraft/aircraft.h"
#include "records/rec_msc.h"
#include "records/rec_stl.h"
#include "world/world.h"

namespace {

constexpr int entry_code = 2;
constexpr int end_code = 99;
constexpr int log_version = 1;
constexpr int log_file_type = 0;
constexpr float reuse_hours = 0.05f;  // a flight this short leaves no entry of its own
constexpr int acft_chars = 39;
constexpr int tail_chars = 6;
constexpr int id_chars = 4;

// An empty identifier or tail number would leave a gap that the reader
// cannot see: it is written as this word and read back as empty.
constexpr const char* empty_word = "-";

std::string log_file() { return log_path + msc.log_pilot; }

// Said once a logbook: a full one stays full at every later flight.
bool told_full = false;

void tell_full()
{
    if (told_full) return;
    told_full = true;
    MACIBM_alert(0, "Too many logbook entries! (Aviora allows 5000.) I keep the newest 5000 and drop the oldest.",
                 "If you want to keep a record of all your flights, rename your logbook file in your logbook "
                 "folder to the dates it was in use or something like that.",
                 "That way, you can keep your old logbook saved and Aviora will start a new one, "
                 "just like pilots save old logbooks.",
                 "", ALERT_MESSAGE);
}

// Entries first ... LOG_ENTRIES - 1 move to the front and entries 0 ...
// first - 1 follow them, in every column.
template <class T, std::size_t N>
void rotate_column(T (&rows)[N], std::size_t first)
{
    static_assert(N == (std::size_t)LOG_ENTRIES);
    std::vector<unsigned char> head(sizeof(T) * first);
    std::memcpy(head.data(), rows, head.size());
    std::memmove(rows, rows + first, sizeof(T) * (N - first));
    std::memcpy(rows + (N - first), head.data(), head.size());
}

void rotate_entries(int first)
{
    if (first <= 0 || first >= LOG_ENTRIES) return;
    const std::size_t f = (std::size_t)first;
    rotate_column(msc.log_date, f);
    rotate_column(msc.log_tail, f);
    rotate_column(msc.log_acft, f);
    rotate_column(msc.log_depa, f);
    rotate_column(msc.log_dest, f);
    rotate_column(msc.log_numb_land, f);
    rotate_column(msc.log_flit_time, f);
    rotate_column(msc.log_nigt_time, f);
    rotate_column(msc.log_inst_time, f);
    rotate_column(msc.log_xcnt_time, f);
}

// Copies at most n characters of src (which need not be terminated within
// src_dim) into dst, terminated.
void copy_cut(char* dst, const char* src, std::size_t src_dim, std::size_t n)
{
    std::size_t len = strnlen(src, src_dim);
    if (len > n) len = n;
    std::memcpy(dst, src, len);
    dst[len] = 0;
}

const char* word_out(const char* s) { return s[0] ? s : empty_word; }

int today()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return (t.tm_year + 1900 - 2000) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

}  // namespace

void logbook_entry()
{
    const int date = today();
    // a short flight leaves no entry of its own, unless it landed: a landing
    // logged is never taken back by the next start
    if (msc.log_index < 0 || msc.log_flit_time[msc.log_index] > reuse_hours ||
        msc.log_numb_land[msc.log_index] > 0) {
        if (msc.log_index >= LOG_ENTRIES - 1) {
            // a full logbook keeps its newest entries: the oldest goes
            rotate_entries(1);
            msc.log_index = LOG_ENTRIES - 1;
            tell_full();
        } else {
            msc.log_index = intlim(msc.log_index + 1, 0, LOG_ENTRIES - 1);
        }
    }

    const int i = msc.log_index;
    msc.log_date[i] = date;
    copy_cut(msc.log_tail[i], veh[0].tailnum, sizeof veh[0].tailnum, tail_chars);
    const std::size_t name_len = strnlen(veh[0].name, sizeof veh[0].name);
    std::size_t acft_len = name_len > 4 ? name_len - 4 : 0;
    if (acft_len > (std::size_t)acft_chars) acft_len = acft_chars;
    copy_cut(msc.log_acft[i], veh[0].name, sizeof veh[0].name, acft_len);

    char id[id_chars + 1] = "";
    const int apt = msc.loc_apt_wrl;
    if (apt >= 0 && apt < (int)vec_apt.size())
        copy_cut(id, vec_apt[apt].apt_id, sizeof vec_apt[apt].apt_id, id_chars);
    std::memcpy(msc.log_depa[i], id, sizeof id);
    std::memcpy(msc.log_dest[i], id, sizeof id);
    msc.log_numb_land[i] = 0;
    msc.log_flit_time[i] = 0.0f;
    msc.log_nigt_time[i] = 0.0f;
    msc.log_inst_time[i] = 0.0f;
    msc.log_xcnt_time[i] = 0.0f;
}

namespace {

// Set when a damaged logbook could not be moved aside: it is then never
// written over, and this session's flights go unrecorded.
bool log_kept_in_place = false;

void clear_entries()
{
    std::memset(msc.log_date, 0, sizeof msc.log_date);
    std::memset(msc.log_tail, 0, sizeof msc.log_tail);
    std::memset(msc.log_acft, 0, sizeof msc.log_acft);
    std::memset(msc.log_depa, 0, sizeof msc.log_depa);
    std::memset(msc.log_dest, 0, sizeof msc.log_dest);
    std::memset(msc.log_numb_land, 0, sizeof msc.log_numb_land);
    std::memset(msc.log_flit_time, 0, sizeof msc.log_flit_time);
    std::memset(msc.log_nigt_time, 0, sizeof msc.log_nigt_time);
    std::memset(msc.log_inst_time, 0, sizeof msc.log_inst_time);
    std::memset(msc.log_xcnt_time, 0, sizeof msc.log_xcnt_time);
}

// The message's words in the language's text table.
constexpr int txt_not_read = 786, txt_not_moved = 787, txt_kept_aside = 788, txt_now_named = 789;

// A logbook that does not read to its end mark is the user's record of
// flights: it is kept under another name and a new one is started.
void damaged(const std::string& path)
{
    msc.log_index = -1;
    clear_entries();
    const std::string aside = IO_keep_aside(path);
    if (aside.empty()) {
        log_kept_in_place = true;
        MACIBM_alert(mnw.top_win, stl.text[txt_not_read], path, stl.text[txt_not_moved], "", ALERT_MESSAGE);
        return;
    }
    MACIBM_alert(mnw.top_win, stl.text[txt_kept_aside], path, stl.text[txt_now_named], aside, ALERT_MESSAGE);
}

}  // namespace

void logbook_clear()
{
    told_full = false;
    clear_entries();
    msc.log_index = 0;
    logbook_entry();
}

void logbook_write()
{
    const std::string path = log_file();
    // no pilot's name, no logbook: the path would be the logbooks' folder
    if (log_kept_in_place || msc.log_pilot[0] == 0) return;
    if (!ouf_open(path, log_file_type, log_version)) return;
    for (int i = 0; i <= msc.log_index && i < LOG_ENTRIES; i++) {
        char line[256];
        std::snprintf(line, sizeof line, "%d %6d  %6s  %6s  %2d  %4.1f  %4.1f  %4.1f  %4.1f  %6s  %s\n",
                      entry_code, intlim(msc.log_date[i], 0, 999999), word_out(msc.log_depa[i]),
                      word_out(msc.log_dest[i]), msc.log_numb_land[i], msc.log_flit_time[i],
                      msc.log_nigt_time[i], msc.log_inst_time[i], msc.log_xcnt_time[i],
                      word_out(msc.log_tail[i]), msc.log_acft[i]);
        ouf << line;
    }
    ouf << end_code << '\n';
    if (!ouf.commit())
        IO_tell_unsaved(mnw.top_win, "I could not write all of this file, so I kept its previous version:", path,
                        "Is the disk full? Try saving it again somewhere else.", "");
}

namespace {

// Longer than any file of 5000 entries, with room for lines that are not.
constexpr std::size_t log_max_bytes = 64u * 1024 * 1024;
// The writer's lines are about a hundred characters: a line past this is no
// entry, whatever it begins with.
constexpr std::size_t log_line_most = 1024;
// The lines a message lists by number; the rest are counted.
constexpr int log_lines_named = 5;

// The blank-separated words of a line, from *at; empty at the line's end.
std::string_view log_word(std::string_view line, std::size_t* at)
{
    while (*at < line.size() && (line[*at] == ' ' || line[*at] == '\t')) ++*at;
    const std::size_t from = *at;
    while (*at < line.size() && line[*at] != ' ' && line[*at] != '\t') ++*at;
    return line.substr(from, *at - from);
}

bool log_int(std::string_view w, int lo, int hi, int* v)
{
    if (w.empty()) return false;
    long long x = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), x);
    if (ec != std::errc() || end != w.data() + w.size() || x < lo || x > hi) return false;
    *v = int(x);
    return true;
}

// Hours of a flight: a number, none negative, none past a century.
bool log_hours(std::string_view w, float* v)
{
    if (w.empty()) return false;
    float x = 0.0f;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), x);
    if (ec != std::errc() || end != w.data() + w.size() || !(x >= 0.0f && x <= 876000.0f)) return false;
    *v = x;
    return true;
}

// A word of an identifier or tail number: its first n characters, the
// empty-field word read as empty.
void log_word_to(char* dst, std::string_view w, std::size_t n)
{
    if (w.empty() || w == empty_word) {
        dst[0] = 0;
        return;
    }
    copy_cut(dst, w.data(), w.size(), n);
}

// Reads one entry line (its code word already taken) into slot i; false,
// with the slot untouched, when a word is missing, not a number where one
// belongs, or out of its range.
bool log_entry_line(std::string_view line, std::size_t at, int i)
{
    int date = 0, land = 0;
    float hours[4] = {};
    if (!log_int(log_word(line, &at), 0, 999999, &date)) return false;
    const std::string_view depa = log_word(line, &at), dest = log_word(line, &at);
    if (!log_int(log_word(line, &at), 0, 999999, &land)) return false;
    for (float& h : hours)
        if (!log_hours(log_word(line, &at), &h)) return false;
    const std::string_view tail = log_word(line, &at);
    if (depa.empty() || dest.empty() || tail.empty()) return false;
    // the aircraft's name, which may hold blanks, is the rest of the line,
    // kept to the length the stream reader kept
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) at++;
    const std::string_view acft = line.substr(at);
    msc.log_date[i] = date;
    log_word_to(msc.log_depa[i], depa, id_chars);
    log_word_to(msc.log_dest[i], dest, id_chars);
    msc.log_numb_land[i] = land;
    msc.log_flit_time[i] = hours[0];
    msc.log_nigt_time[i] = hours[1];
    msc.log_inst_time[i] = hours[2];
    msc.log_xcnt_time[i] = hours[3];
    log_word_to(msc.log_tail[i], tail, tail_chars);
    msc.log_acft[i][0] = 0;
    if (!acft.empty()) copy_cut(msc.log_acft[i], acft.data(), acft.size(), sizeof msc.log_acft[i] - 2);
    return true;
}

// "line 7", "lines 7 and 9", "lines 7, 9, 12 and 3 more"
std::string log_lines_text(const std::vector<long>& lines, long total)
{
    std::string t = total == 1 ? "line " : "lines ";
    for (std::size_t k = 0; k < lines.size(); k++) {
        if (k > 0) t += k + 1 == lines.size() && total == (long)lines.size() ? " and " : ", ";
        t += std::to_string(lines[k]);
    }
    if (total > (long)lines.size()) t += " and " + std::to_string(total - (long)lines.size()) + " more";
    return t;
}

// Some lines did not read: the entries that did are kept, the file as it
// stood is copied aside, and the kept entries are written back over it at
// once (beside it, then renamed over it): whenever the program ends, even
// killed, the user's file or the kept entries stand in its place.
void log_lines_left_out(const std::string& path, const std::vector<long>& lines, long bad, bool no_end)
{
    std::string what;
    if (bad > 0) what = "I left out " + log_lines_text(lines, bad) + ", which could not be read";
    if (no_end) what += std::string(what.empty() ? "It" : "; it") + " is cut short (its end line is missing)";
    what += ". Every other entry was kept.";
    const std::string aside = IO_copy_aside(path);
    if (aside.empty())
        log_kept_in_place = true;
    else
        logbook_write();
    MACIBM_alert(mnw.top_win, "Part of your logbook file could not be read:", path, what,
                 aside.empty() ? std::string("It could not be moved aside, so this session's flights are not "
                                             "written into it.")
                               : "The file as it was is kept as: " + aside,
                 ALERT_MESSAGE);
}

}  // namespace

// The file is read whole through the checked open and line by line: a line
// that is no entry is left out and named, never the entries around it.
void logbook_read()
{
    msc.log_index = -1;
    log_kept_in_place = false;
    told_full = false;
    if (msc.log_pilot[0] == 0) return;  // no pilot's name, no logbook to read
    std::string path = log_file();
    set_dir_chars(&path);
    path = IO_resolve_path(path);
    std::string text, why;
    const int got = IO_read_checked(path, log_max_bytes, &text, &why);
    if (got == IO_FILE_MISSING) return;  // the first flight starts a new one
    if (got == IO_FILE_REFUSED) {
        if (IO_path_is_folder(path) || why.find("not a file") != std::string::npos) {
            // a folder or a device in its place: nothing to move, nothing to
            // write over
            clear_entries();
            log_kept_in_place = true;
            MACIBM_alert(mnw.top_win, stl.text[txt_not_read], path, why, stl.text[txt_not_moved], ALERT_MESSAGE);
            return;
        }
        damaged(path);
        return;
    }

    // the lines, a CR before a line end dropped
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        const bool last = end == std::string::npos;
        if (last) end = text.size();
        std::size_t stop = end;
        if (stop > at && text[stop - 1] == '\r') stop--;
        lines.emplace_back(text.data() + at, stop - at);
        at = last ? end : end + 1;
    }
    // the header: the text mark alone on its line, then the version
    int version = 0;
    std::size_t at = 0;
    if (lines.size() < 2 || (lines[0] != "I" && lines[0] != "A") ||
        !log_int(log_word(lines[1], &at), 0, 1 << 30, &version) || version != log_version) {
        damaged(path);
        return;
    }

    // More entries than the logbook holds: the newest are kept, read round
    // the slots and put in order at the end.
    long read = 0, bad = 0;
    std::vector<long> named;
    bool ended = false;
    for (std::size_t n = 2; n < lines.size() && !ended; n++) {
        const std::string_view line = lines[n];
        at = 0;
        const std::string_view code = log_word(line, &at);
        if (code.empty() && line.size() <= log_line_most) continue;  // a blank line holds nothing
        int c = -1;
        if (line.size() <= log_line_most && log_int(code, 0, 99, &c) && c == end_code) {
            ended = true;
        } else if (line.size() <= log_line_most && c == entry_code &&
                   log_entry_line(line, at, (int)(read % LOG_ENTRIES))) {
            read++;
        } else {
            bad++;
            if ((int)named.size() < log_lines_named) named.push_back(long(n + 1));
        }
    }
    if (read > LOG_ENTRIES) {
        rotate_entries((int)(read % LOG_ENTRIES));
        tell_full();
    }
    msc.log_index = (int)std::min<long>(read, LOG_ENTRIES) - 1;
    if (bad > 0 || !ended) log_lines_left_out(path, named, bad, !ended);
}
