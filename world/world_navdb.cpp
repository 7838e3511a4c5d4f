// What the four text-database readers and the two writers share: the
// program switch, the planet's file paths and the safe save.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "world/world_local.h"

// Takes a database row from raw bytes to checked values, and a save from a temporary file to the
// finished one. A reader steps with navdb_next_row, splits with navdb_row_tokens, tests with
// navdb_numbers_fault and only then converts; rows it rejects go to navdb_leave_out. Tokens are
// offsets into the file's bytes, which must stay mapped meanwhile. Messages raised on workers wait
// in navdb_told until navdb_show_left_out runs. A save runs from navdb_save_begin to
// navdb_save_commit on the one shared stream ouf, so two saves can't overlap.
int navdb_program = -1;

int navdb_is_sim()
{
    // Zero or more in navdb_program overrides the platform's own program number; -1 leaves the
    // choice to the platform.
    const int program = navdb_program >= 0 ? navdb_program : platform_imports.program;
    return program == APP_SIMULATOR;
}

std::string navdb_planet_file(const char* name)
{
    std::string path;
    if (env.planet == 0) path = ear_path + name;
    if (env.planet == 1) path = mar_path + name;
    if (!path.empty()) set_dir_chars(&path);
    return path;
}

// ouf_open's own spelling of a path: separators converted, the extension's
// letters lower-cased, resolved against the folders that exist.
static std::string navdb_real_path(std::string path)
{
    set_dir_chars(&path);
    // Rename and remove must name the very file ouf_open made. The last three characters are
    // lowered, so "nav.DAT" becomes "nav.dat", while "nav.DAT.new" keeps its "DAT".
    if (path.size() > 3)
        for (std::size_t i = path.size() - 3; i < path.size(); i++)
            if (path[i] >= 'A' && path[i] <= 'Z') path[i] = char(path[i] - 'A' + 'a');
    return IO_resolve_path(path);
}

int navdb_save_begin(navdb_save* save, const std::string& path, int ftype, int version)
{
    save->target = path;
    // Beside the target, the new file is in the same folder, so the final rename needs no copy
    // between disks.
    save->temp = path + ".new";
    if (!ouf_open(save->temp, ftype, version)) {
        // The stream is shared: its error state is cleared so that the next save doesn't inherit
        // it, and whatever was created is removed.
        ouf.close();
        ouf.clear();
        std::remove(navdb_real_path(save->temp).c_str());
        return 0;
    }
    return 1;
}

int navdb_save_commit(navdb_save* save)
{
    // Flushing first brings out write errors still hidden in the buffer. Closing can fail as well,
    // so both results are taken before clear() wipes them.
    ouf.flush();
    const bool written = !ouf.fail();
    ouf.close();
    const bool closed = !ouf.fail();
    ouf.clear();
    const std::string temp = navdb_real_path(save->temp);
    if (written && closed && std::rename(temp.c_str(), navdb_real_path(save->target).c_str()) == 0)
        return 1;
    std::remove(temp.c_str());
    MACIBM_alert(0, "I could not save the file!", save->target,
                 "The disk may be full, or the folder may not be writable.",
                 "The file on disk has not been changed.", ALERT_MESSAGE);
    return 0;
}

// ---------------------------------------------------------------------------
// Rows left out
// ---------------------------------------------------------------------------
// The four databases are read side by side on workers: their messages wait
// in one list for the main thread.
static std::mutex navdb_told_lock;
static std::vector<std::array<std::string, 4>> navdb_told;

void navdb_tell(std::array<std::string, 4> m)
{
    if (alert_on_worker_thread()) {
        // Only the list needs the lock; the main thread's alert below is shown without it.
        const std::lock_guard<std::mutex> hold(navdb_told_lock);
        navdb_told.push_back(std::move(m));
        return;
    }
    MACIBM_alert(0, m[0], m[1], m[2], m[3], ALERT_MESSAGE);
}

void navdb_tell_row(const std::string& title, const std::string& path, int line, const std::string& what,
                    const std::string& whose)
{
    navdb_tell({title, path + ", line " + std::to_string(line), what, whose});
}

std::vector<std::array<std::string, 4>> navdb_take_left_out()
{
    std::vector<std::array<std::string, 4>> out;
    const std::lock_guard<std::mutex> hold(navdb_told_lock);
    // The swap leaves the shared list empty, and the lock is released on return, before
    // navdb_show_left_out opens its alerts, so workers never wait for a user to answer one.
    out.swap(navdb_told);
    return out;
}

void navdb_show_left_out()
{
    for (const auto& m : navdb_take_left_out()) MACIBM_alert(0, m[0], m[1], m[2], m[3], ALERT_MESSAGE);
}

// The limits themselves pass: 90 and -90 here, 180 and -180 for longitude.
bool navdb_lat_ok(float lat) { return std::isfinite(lat) && std::fabs(lat) <= 90.0f; }
bool navdb_lon_ok(float lon) { return std::isfinite(lon) && std::fabs(lon) <= 180.0f; }

// ---------------------------------------------------------------------------
// Rows read one line at a time (navaids, fixes, airways)
// ---------------------------------------------------------------------------
int navdb_next_row(navdb_line_reader* r)
{
    const unsigned char* d = r->d;
    while (r->c < r->len && (d[r->c] == ' ' || d[r->c] == '\r' || d[r->c] == '\n')) r->c++;
    // a file whose end line lost its line end ends there too
    if (!TXT_MAP_continue(d, r->c, r->len) || (r->len - r->c == 2 && d[r->c] == '9' && d[r->c + 1] == '9')) {
        // With 13 rows left out, ten were named and this message reports 3 more. Zeroing the count
        // keeps another call at the end from repeating it.
        if (r->left_out > navdb_rows_named) {
            navdb_tell({"Rows of a navigation data file make no sense and were left out!", r->path,
                        "Besides the " + std::to_string(navdb_rows_named) + " rows named, " +
                            std::to_string(r->left_out - navdb_rows_named) + " more rows of it were left out.",
                        "Every other row was read."});
            r->left_out = 0;
        }
        return 0;
    }
    // line_c only moves forward, so the whole file is scanned once for line numbers. It starts at
    // byte 0, which counts the lines ahead of the first row too.
    for (; r->line_c < r->c; r->line_c++)
        if (d[r->line_c] == '\n') r->line++;
    r->row_line = r->line;
    r->start = r->c;
    while (r->c < r->len && d[r->c] != '\n' && d[r->c] != '\r') r->c++;
    r->end = r->c;
    // Tokens of the previous row are dropped: until the row is split, navdb_numbers_fault finds
    // too few values.
    r->tokens = 0;
    return 1;
}

int navdb_row_tokens(navdb_line_reader* r, int most)
{
    // The offset arrays have 16 places; a larger request is cut to that, and the sixteenth token
    // then takes the rest of the line.
    if (most > int(sizeof r->tok_start / sizeof r->tok_start[0])) most = int(sizeof r->tok_start / sizeof r->tok_start[0]);
    int k = r->start, n = 0;
    while (n < most) {
        while (k < r->end && r->d[k] == ' ') k++;
        if (k >= r->end) break;
        r->tok_start[n] = k;
        // Keeps names with blanks whole: "11 22 AB CD" split into at most 3 gives "11", "22" and
        // "AB CD".
        if (n == most - 1) {
            k = r->end;
        } else {
            while (k < r->end && r->d[k] != ' ') k++;
        }
        r->tok_end[n++] = k;
    }
    r->tokens = n;
    return n;
}

// An integer: a sign, then one to ten digits within 32 bits. A real: a sign,
// digits with at most one point among them. Anything else ("nan", "1e39",
// a stray byte) is no number, which the scanners would read as digits.
static bool navdb_is_number(const unsigned char* d, int from, int to, bool integer)
{
    const bool neg = from < to && d[from] == '-';
    if (from < to && (d[from] == '-' || d[from] == '+')) from++;
    int digits = 0, points = 0;
    for (int k = from; k < to; k++) {
        if (d[k] >= '0' && d[k] <= '9')
            digits++;
        else if (d[k] == '.' && !integer && points++ == 0)
            continue;
        else
            return false;
    }
    // Rejects a lone sign or point; "5." and ".5" pass as reals, and "1.2.3" has already failed at
    // its second point.
    if (digits == 0) return false;
    if (!integer) return true;
    // Ten digits always fit a long long, so the conversion below can't overflow. Leading zeros
    // count towards the ten.
    if (digits > 10) return false;
    // The copy gives strtoll a terminated string, since the token's bytes run straight on into the
    // rest of the file.
    const long long v = std::strtoll(std::string(reinterpret_cast<const char*>(d) + from, std::size_t(to - from)).c_str(),
                                     nullptr, 10);
    // v is the size without its sign, hence the two limits: "-2147483648" passes, "2147483648"
    // doesn't.
    return v <= (neg ? 2147483648LL : 2147483647LL);
}

const char* navdb_numbers_fault(const navdb_line_reader& r, const char* kinds)
{
    const int want = int(std::strlen(kinds));
    if (r.tokens < want) return "too few values";
    for (int k = 0; k < want; k++) {
        // The content of a '-' token isn't checked, but the token still has to be there to reach
        // the count above.
        if (kinds[k] == '-') continue;
        if (!navdb_is_number(r.d, r.tok_start[k], r.tok_end[k], kinds[k] == 'i'))
            return kinds[k] == 'i' ? "a value that is no whole number" : "a value that is no number";
    }
    return nullptr;
}

int navdb_tok_int(const navdb_line_reader& r, int k)
{
    // Unlike navdb_tok_text, this doesn't check k: call it only for tokens navdb_numbers_fault has
    // passed.
    int c = r.tok_start[k];
    return TXT_MAP_int_scan(r.d, &c, r.tok_end[k]);
}

// Correctly rounded in every program: an editor that writes the file back
// must not move a position by the scan's own rounding.
float navdb_tok_flt(const navdb_line_reader& r, int k)
{
    int c = r.tok_start[k];
    return TXT_MAP_flt_scan(r.d, &c, r.tok_end[k], 0);
}

std::string navdb_tok_text(const navdb_line_reader& r, int k)
{
    // A missing text token reads as empty, so a navaid row that ends after its numbers still
    // loads, without identifier or name.
    if (k >= r.tokens) return std::string();
    return std::string(reinterpret_cast<const char*>(r.d) + r.tok_start[k], std::size_t(r.tok_end[k] - r.tok_start[k]));
}

std::string navdb_row_text(const navdb_line_reader& r, int most)
{
    const int n = r.end - r.start;
    return std::string(reinterpret_cast<const char*>(r.d) + r.start, std::size_t(n < most ? n : most));
}

std::string navdb_long_row(const navdb_line_reader& r)
{
    // 500 characters pass, 501 don't. The text returned is worded to follow "It has " in
    // navdb_leave_out.
    if (r.end - r.start <= navdb_row_max) return std::string();
    return "a line of " + std::to_string(r.end - r.start) + " characters";
}

void navdb_leave_out(navdb_line_reader& r, const std::string& what)
{
    // Rows past the tenth are only counted here; navdb_next_row reports their number at the end of
    // the file.
    if (++r.left_out > navdb_rows_named) return;
    constexpr int shown = 60;
    const int n = r.end - r.start;
    std::string text = navdb_row_text(r, shown);
    for (char& ch : text)
        if ((unsigned char)ch < 32) ch = ' ';
    if (n > shown) text += "...";
    navdb_tell_row("A row of a navigation data file makes no sense and was left out!", r.path, r.row_line,
                   "It has " + what + ".", "It reads: " + text);
}
