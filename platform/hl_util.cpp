// Numeric, text and timing helpers.
#include "platform/hl_util.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iomanip>

#include "platform/hl_consts.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "records/rec_render.h"
#include "records/rec_region.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

namespace {

using hl_clock = std::chrono::steady_clock;

// The moment the process started (taken when this file's statics are set up,
// before main, and at the latest on first use).
hl_clock::time_point process_start()
{
    static const hl_clock::time_point start = hl_clock::now();
    return start;
}
const hl_clock::time_point g_start_pin = process_start();

// The planet index of the loaded region, kept inside the per-planet tables.
int planet_index() { return (env.planet == 1) ? 1 : 0; }

// The profiler's counter: ticks of 100 ns since the process started.
int64_t profile_counter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(hl_clock::now() - process_start())
               .count() /
           100;
}

// Profiler state: the counter at the previous mark, the clock at the
// previous end-of-frame mark and whether there was one.
int64_t ms1 = 0;
double tot_duration = 0.0;
int tot_duration_set = 0;

}  // namespace

int ret_xz_inreg(float x, float z)
{
    // A NaN in either coordinate fails its comparisons and gives 0.
    return (env.lo_x <= x && x <= env.hi_x && env.lo_z <= z && z <= env.hi_z) ? 1 : 0;
}

int ret_latlon_inreg(float lat, float lon)
{
    const int p = planet_index();
    return (env.lat_sou <= lat && lat <= env.lat_sou + lat_secs_os[p] && env.lon_wes <= lon &&
            lon <= env.lon_wes + lon_secs_os[p])
               ? 1
               : 0;
}

int check_nan(float x)
{
    // NaN compares false with both limits, so without this test it would pass as a believable
    // value.
    if (std::isnan(x)) return 1;
    if (x <= min_val || x >= max_val) return 1;  // infinities land here too
    return 0;
}

double time_sec()
{
    const std::chrono::duration<double> d = hl_clock::now() - process_start();
    return d.count();
}

double (*profile_clock)() = time_sec;

void profile_chart(std::string stage_name, int end_of_frame)
{
    // Leaves ms1 and tot_duration untouched, so the first marks after a return to window 0 include
    // the time spent away.
    if (mnw.top_win != 0) return;

    const int64_t reading = profile_counter();
    const int64_t d = reading - ms1;
    // 100 ticks make one unit of v, 10 microseconds. The v * 0.1 printed below is therefore in
    // tenths of a millisecond: a stage of 1.6 ms is 16000 ticks, v = 160, shown as 16.
    const int v = (int)((double)d * 0.01);
    ms1 = reading;

    // The log is shared, so its notation and precision are put back at the end; the width needs no
    // restoring, as it lapses after each output.
    const std::ios::fmtflags flags = xer.flags();
    const std::streamsize precision = xer.precision();
    xer << std::fixed << std::setw(1) << std::setprecision(0) << stage_name << " " << std::setw(3)
        << std::setprecision(0) << v * 0.1 << "   ";

    if (end_of_frame) {
        const double now = profile_clock();
        // The first end-of-frame mark has no earlier one to measure from, so it reports a total of
        // 0.00.
        if (!tot_duration_set) {
            tot_duration = now;
            tot_duration_set = 1;
        }
        const float total = (float)(now - tot_duration);
        tot_duration = now;
        xer << "TOT: " << std::setw(3) << std::setprecision(2) << total << " sec\n";
    }
    xer.flags(flags);
    xer.precision(precision);
}

int landuse_to_tex(int code)
{
    if (code < 0 || code >= REN_LANDUSE_CODES) return code;  // already a texture slot
    return ren.tex_of_use[code];
}

int has_cus_scene() { return stl.custom_scene_path.empty() ? 0 : 1; }

float z_north_os(float lat, float lon)
{
    // Zero on the meridian lon_secs_os east of the region's west edge, and in northern latitudes
    // positive to the west of it: 2 degrees west at latitude 30 gives 2 * 0.5 = 1 degree.
    return (env.lon_wes + lon_secs_os[planet_index()] - lon) * std::sin(lat * con.degtorad);
}

// Offsets are in seconds; two callers whose offsets differ by pi/4 blink in opposite phase.
float pulse(float offset) { return 0.5f + 0.5f * std::sin(4.0f * (mnw.totl_time + offset)); }

int dec_needed(float x)
{
    // Keeps digits plus point at six characters for values from 0 up to about 9999.9: 5 prints as
    // 5.0000 and 123.4 as 123.40. The limits sit just below the powers of ten, so 9.95 already
    // counts as a two-digit number. A minus sign takes an extra place.
    const float a = std::fabs(x);
    if (a > 9999.9) return 0;
    if (a > 999.9) return 1;
    if (a > 99.9) return 2;
    if (a > 9.9) return 3;
    return 4;
}

char code_to_char(int code)
{
    if (code == 0) return ' ';
    if (code >= 1 && code <= 10) return (char)('0' + code - 1);
    if (code >= 11 && code <= 36) return (char)('A' + code - 11);
    if (code == 37) return '-';
    // Codes outside 0 to 37 show as '0', which char_to_code reads back as 1.
    return '0';
}

int char_to_code(char c)
{
    if (c == ' ') return 0;
    if (c == '-') return 37;
    if (c >= '0' && c <= '9') return c - '0' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 11;
    // Lower-case letters end here too, so a caller must change case first or lose the letter to
    // the code of '0'.
    return 1;
}

void xchr_to_lower(char* c)
{
    if (*c >= 'A' && *c <= 'Z') *c = (char)(*c - 'A' + 'a');
}

void xchr_to_upper(char* c)
{
    if (*c >= 'a' && *c <= 'z') *c = (char)(*c - 'a' + 'A');
}

float pythag(float a, float b)
{
    // Squaring in double keeps large inputs finite: 1e20 squared is beyond float's range but well
    // within double's.
    const double da = a, db = b;
    return (float)std::sqrt(da * da + db * db);
}

float pythag(float a, float b, float c)
{
    const double da = a, db = b, dc = c;
    return (float)std::sqrt(da * da + db * db + dc * dc);
}
