// The star catalogue: "astro.dat" of the planet's navigation data, compiled
// into six display lists by brightness class.
#include <cmath>
#include <cstdlib>
#include <string>

#include "records/rec_render.h"
#include "render/render.h"
#include "render/render_local.h"
#include "world/world.h"

namespace {

// What a field of a star row holds.
enum star_field_kind {
    STAR_FIELD_NUMBER,    // a sign, digits and at most one point, as the table writes them
    STAR_FIELD_FAR,       // a number in another form (1e30, inf): beyond any place or brightness
    STAR_FIELD_NO_NUMBER  // nan, letters, or anything else (the scanner reads it as digits)
};

star_field_kind star_field_kind_of(const std::string& f)
{
    int digits = 0, points = 0;
    bool other = false;
    for (size_t k = 0; k < f.size(); k++) {
        const char b = f[k];
        if (b >= '0' && b <= '9') digits++;
        else if (b == '.') points++;
        else if (!((b == '-' || b == '+') && k == 0)) other = true;
    }
    if (digits > 0 && points <= 1 && !other) return STAR_FIELD_NUMBER;
    char* end = nullptr;
    const double v = std::strtod(f.c_str(), &end);
    if (!f.empty() && end == f.c_str() + f.size() && !std::isnan(v)) return STAR_FIELD_FAR;
    return STAR_FIELD_NO_NUMBER;
}

// The first three fields of the row at `at` (up to its line end), each cut
// to its first characters for the message; returns how many there are.
int star_row_fields(const unsigned char* add, int at, int c_max, std::string fields[3])
{
    constexpr size_t SHOWN = 16;
    int n = 0;
    int k = at;
    while (n < 3) {
        while (k < c_max && (add[k] == ' ' || add[k] == '\t')) k++;
        if (k >= c_max || add[k] == '\r' || add[k] == '\n') break;
        std::string& f = fields[n++];
        f.clear();
        int len = 0;
        for (; k < c_max && add[k] != ' ' && add[k] != '\t' && add[k] != '\r' && add[k] != '\n'; k++, len++)
            if (f.size() < SHOWN) f.push_back(add[k] >= 32 && add[k] < 127 ? char(add[k]) : '?');
        if (len > int(SHOWN)) f += "...";
    }
    return n;
}

// What is wrong with a star's field, or empty: `what` names the field.
std::string star_field_fault(const char* what, const std::string& f, float value, float lo, float hi)
{
    const star_field_kind kind = star_field_kind_of(f);
    if (kind == STAR_FIELD_NO_NUMBER) return std::string("the ") + what + " \"" + f + "\" is no number";
    if (kind == STAR_FIELD_FAR || !(value >= lo && value <= hi))
        return std::string("the ") + what + " \"" + f + "\" is out of range";
    return std::string();
}

}  // namespace

int stars_read(const std::string& path, star_sink* sink, std::string* fault)
{
    if (fault) fault->clear();
    unsigned char* add = nullptr;
    VMappedFile file(path.c_str(), &add);
    int c = 0, c_max = 0;
    if (!MAP_check_file(0, &file, add, &c, &c_max, "740")) {
        // an empty file (or a folder of the name) maps nothing, but is there
        if (fault && (file.ok() || IO_path_exists(path)))
            *fault = file.ok() ? "It is not a star table of version 740." : "It is empty, or not a file.";
        return 0;
    }
    // Each bad row is named by its line with its own fault: the first few,
    // then how many more.
    constexpr int NAMED_ROWS = 3;
    int bad_rows = 0;
    std::string named;
    auto bad_row = [&](int line, const std::string& what) {
        if (bad_rows++ < NAMED_ROWS) named += (named.empty() ? "Line " : " Line ") + std::to_string(line) + ": " + what + ".";
    };
    int line = 1, counted = 0;  // the line of the byte `counted`
    auto line_of = [&](int at) {
        for (; counted < at && counted < c_max; counted++)
            if (add[counted] == '\n') line++;
        return line;
    };
    int closing_line = 0;  // the row that closed the table, 0 while open

    static const float thresholds[6] = {0.0f, 1.5f, 3.0f, 4.5f, 6.0f, 7.5f};
    float prev_mag = -999.9f;
    bool open = false;
    bool made[6] = {false, false, false, false, false, false};
    std::string fields[3];
    while (TXT_MAP_continue(add, c, c_max)) {
        const int row = c;
        const int n_fields = star_row_fields(add, row, c_max, fields);
        if (n_fields == 0) {  // an empty line
            while (c < c_max && add[c] != '\n') c++;
            if (c < c_max) c++;
            continue;
        }
        const star_field_kind ra_kind = n_fields > 0 ? star_field_kind_of(fields[0]) : STAR_FIELD_NO_NUMBER;
        const float hours = TXT_MAP_flt_scan(add, &c, c_max);
        const float degs = TXT_MAP_flt_scan(add, &c, c_max);
        const float mag = TXT_MAP_flt_scan(add, &c, c_max);
        // the name, or whatever else the line holds, then the line end
        // (the magnitude may have ended at the line end itself)
        const bool at_end = c > 0 && (add[c - 1] == '\r' || add[c - 1] == '\n');
        if (at_end || (c < c_max && TXT_MAP_eoln(add, c))) TXT_MAP_finish_line(add, &c, c_max);
        else if (c < c_max) TXT_MAP_str_scan_eoln(add, &c, c_max, nullptr);
        // a short row's scans ran on into the next: that row starts after
        // this one's line end
        if (n_fields < 3) {
            c = row;
            while (c < c_max && add[c] != '\n') c++;
            if (c < c_max) c++;
        }

        // A star is drawn only from a whole row: its right ascension, its
        // declination within the poles and its magnitude, each a number.
        std::string fault;
        const bool closing = ra_kind == STAR_FIELD_NUMBER && hours > 24.0f;
        if (ra_kind != STAR_FIELD_NUMBER) {
            fault = star_field_fault("right ascension", fields[0], hours, -1e30f, 1e30f);
        } else if (!closing) {
            if (n_fields < 3)
                fault = "too few fields: a star needs its right ascension, declination and magnitude";
            else if ((fault = star_field_fault("declination", fields[1], degs, -90.0f, 90.0f)).empty())
                fault = star_field_fault("magnitude", fields[2], mag, -1e30f, 1e30f);
        }
        if (!fault.empty()) {
            bad_row(line_of(row), fault);
        } else if (closing) {
            if (!closing_line) closing_line = line_of(row);
        } else if (closing_line) {
            bad_row(line_of(row), "a star after the row past 24 hours on line " + std::to_string(closing_line));
        }
        if (!made[0]) {
            sink->open_list(0);
            made[0] = open = true;
        }
        // A row past a whole turn (24 h itself is drawn) closes the table;
        // a star after it is named and still drawn, in the list open, as
        // one out of magnitude order is: no good row is lost to a bad one.
        // A bad row places nothing.
        if (!fault.empty() || closing) continue;
        // each class is made once: a star out of magnitude order stays in
        // the open list rather than recompiling (and emptying) a made one
        for (int k = 1; k <= 5; k++) {
            if (prev_mag < thresholds[k] && mag >= thresholds[k] && !made[k]) {
                made[k] = true;
                if (open) sink->close_list();
                sink->open_list(k);
                open = true;
            }
        }
        const float a = hours * 360.0f / 24.0f * con.degtorad;
        const float d = degs * con.degtorad;
        sink->vertex(-1759.4f * std::sin(a) * std::cos(d), -1759.4f * std::cos(a) * std::cos(d),
                     -1759.4f * std::sin(d));
        prev_mag = mag;
    }
    if (open) sink->close_list();
    if (bad_rows > NAMED_ROWS) named += " And " + std::to_string(bad_rows - NAMED_ROWS) + " more bad rows.";
    if (fault) *fault = named;
    return 1;
}

namespace {

// Compiles the classes into ren.DL_stars.
struct stars_gl_sink : star_sink {
    void open_list(int k) override
    {
        if (ren.DL_stars[k] == 0) ren.DL_stars[k] = int(glGenLists(1));
        glNewList(GLuint(ren.DL_stars[k]), GL_COMPILE);
    }
    void close_list() override { glEndList(); }
    void vertex(float x, float y, float z) override { glVertex3f(x, y, z); }
};

}  // namespace

void load_stars()
{
    std::string path;
    if (env.planet == 0) path = ear_path + "astro.dat";
    if (env.planet == 1) path = mar_path + "astro.dat";
    if (path.empty()) return;
    set_dir_chars(&path);
    stars_gl_sink sink;
    std::string fault;
    stars_read(path, &sink, &fault);
    if (!fault.empty())
        load_picture_fault(path, fault, "Could not read the whole star table!", "The sky shows only the stars read.");
}
