// The pilot logbook: one entry per flight, read at start-up, started at
// every flight start, written back at quit or when another logbook is
// opened. A text file of fixed columns: the reader takes the blank-separated
// words back in the writer's order, the aircraft name, which may hold
// blanks, last on the line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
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

// One word of the line (leading separators skipped, the separator after it
// consumed), its first n characters kept; the empty-field word reads as empty.
void word_in(char* dst, int n)
{
    char word[CS_DIM];
    wrd_scan(word, CS_DIM, 0);
    if (std::strcmp(word, empty_word) == 0) word[0] = 0;
    copy_cut(dst, word, sizeof word, (std::size_t)n);
}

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
    if (log_kept_in_place) return;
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

void logbook_read()
{
    msc.log_index = -1;
    log_kept_in_place = false;
    told_full = false;
    const std::string path = log_file();
    if (!IO_path_exists(path)) return;  // the first flight starts a new one

    VInStream& in = inf[inf_use];
    io_soft_scan++;
    bool sound = inf_open(path, log_file_type, log_version, 0) != 0;
    // More entries than the logbook holds: the newest are kept, read round
    // the slots and put in order at the end.
    long read = 0;
    if (sound) {
        while (int_scan(path) == entry_code && in.is_open()) {
            const int i = (int)(read % LOG_ENTRIES);
            read++;
            msc.log_date[i] = int_scan(path);
            word_in(msc.log_depa[i], id_chars);
            word_in(msc.log_dest[i], id_chars);
            msc.log_numb_land[i] = int_scan(path);
            msc.log_flit_time[i] = flt_scan(path);
            msc.log_nigt_time[i] = flt_scan(path);
            msc.log_inst_time[i] = flt_scan(path);
            msc.log_xcnt_time[i] = flt_scan(path);
            word_in(msc.log_tail[i], tail_chars);
            str_scan(msc.log_acft[i], sizeof msc.log_acft[i], 0);
        }
        sound = in.is_open() && !in.fail();
    }
    io_soft_scan--;
    if (in.is_open()) in.close();
    in.clear();
    if (!sound) {
        damaged(path);
        return;
    }
    if (read > LOG_ENTRIES) {
        rotate_entries((int)(read % LOG_ENTRIES));
        tell_full();
    }
    msc.log_index = (int)std::min<long>(read, LOG_ENTRIES) - 1;
}
