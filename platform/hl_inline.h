// Small shared helpers: range tests, limits, wrapping and rounding,
// interpolation, repeatable noise, engine and weapon predicates, the runway
// label, conversions between the local frame and latitude/longitude, frame
// rotations, map-plane tests and the per-planet header constants.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "platform/hl_consts.h"

// ---------------------------------------------------------------- constants

inline constexpr int days_in_month[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The simulator's year has no 29 February: days 0 (1 January) ... 364
// (31 December).
inline constexpr int days_in_year = 365;

// Per planet: 0 Earth, 1 Mars.
inline constexpr float max_vis_ter_mtrs[2] = {46300.0f, 111120.0f};
inline constexpr float max_vis_ter_nm[2] = {25.0f, 60.0f};
inline constexpr int regn_imax[2] = {450, 384};        // region terrain grid points, east-west
inline constexpr int regn_jmax[2] = {400, 320};        // north-south
inline constexpr int file_imax[2] = {150, 64};         // points per degree tile, east-west
inline constexpr int file_jmax[2] = {200, 64};         // north-south
inline constexpr int lon_secs[2] = {3, 6};             // region width in one-degree tiles
inline constexpr int lat_secs[2] = {2, 5};             // region height in one-degree tiles
inline constexpr float lon_secs_os[2] = {1.5f, 3.0f};  // west edge to reference point, deg
inline constexpr float lat_secs_os[2] = {1.0f, 2.5f};  // south edge to reference point, deg
inline constexpr float lon_buff[2] = {0.95f, 2.375f};  // region-shift margins, deg
inline constexpr float lat_buff[2] = {0.475f, 1.9f};

inline constexpr float profile_wind_y = 200.0f;
inline constexpr float map_border_top = 67.0f;
inline constexpr float map_border_rigt = 119.0f;
inline constexpr float map_border_bott = 15.0f;
inline constexpr float map_border_left = 15.0f;
inline constexpr float io_x_rgt = 300.0f;
inline constexpr float io_x_lft = 20.0f;
inline constexpr float io_y_top = 110.0f;
inline constexpr float io_y_bot = -110.0f;

inline constexpr float io_dx = io_x_rgt - io_x_lft;
inline constexpr float io_cx = (io_x_rgt + io_x_lft) * 0.5f;
inline constexpr float io_dy = io_y_top - io_y_bot;
inline constexpr float io_cy = (io_y_top + io_y_bot) * 0.5f;
inline constexpr float map_border_dx = map_border_rigt + map_border_left;
inline constexpr float map_border_dy = map_border_top + map_border_bott;
// Both distances use the Earth value on either planet.
inline constexpr float max_dis_traff = max_vis_ter_mtrs[0];
inline constexpr float sqr_max_dis_lite = max_vis_ter_mtrs[0] * max_vis_ter_mtrs[0];

// ------------------------------------------------------- ranges and limits

inline int intrange(int x, int x1, int x2) { return (x1 <= x && x <= x2) ? 1 : 0; }
inline int fltrange(float x, float x1, float x2) { return (x1 <= x && x <= x2) ? 1 : 0; }

inline int intlim(int in, int min, int max)
{
    if (in < min) return min;
    if (in > max) return max;
    return in;
}
inline float fltlim(float in, float min, float max)
{
    if (in < min) return min;
    if (in > max) return max;
    return in;
}

inline int intmax2(int x1, int x2) { return (x1 < x2) ? x2 : x1; }
inline float fltmax2(float x1, float x2) { return (x1 > x2) ? x1 : x2; }
inline float fltmin2(float x1, float x2) { return (x1 < x2) ? x1 : x2; }
inline float fltmax4(float x1, float x2, float x3, float x4)
{
    return fltmax2(fltmax2(x1, x2), fltmax2(x3, x4));
}
inline float fltmin3(float x1, float x2, float x3) { return fltmin2(fltmin2(x1, x2), x3); }
inline float fltmin4(float x1, float x2, float x3, float x4)
{
    return fltmin2(fltmin2(x1, x2), fltmin2(x3, x4));
}
inline float fltmin5(float x1, float x2, float x3, float x4, float x5)
{
    return fltmin2(fltmin3(x1, x2, x3), fltmin2(x4, x5));
}
inline float flt_abs(float in) { return (in >= 0.0f) ? in : -in; }
inline float sqr(float in) { return in * in; }

// ------------------------------------------------------ wrapping, rounding

// Brings in into min..max by whole spans of (max - min + 1). A span of 0 or
// less leaves in unchanged.
inline int intwrap(int in, int min, int max)
{
    const int64_t del = int64_t(max) - int64_t(min) + 1;
    if (del <= 0) return in;
    int64_t v = in;
    if (v < min) v += ((int64_t(min) - v + del - 1) / del) * del;
    if (v > max) v -= ((v - int64_t(max) + del - 1) / del) * del;
    return int(v);
}

// A day counted from 1 January brought into the year, 0 ... 364; day 365 is
// 1 January of the next year and day -1 31 December of the last.
inline int day_of_year(int day) { return intwrap(day, 0, days_in_year - 1); }

// Month (0 January ... 11 December) and day of the month (1 ...) of a day of
// the year, the day brought into the year first.
inline void month_of_day(int day, int* month, int* mday)
{
    int d = day_of_year(day), m = 0;
    while (m < 11 && d >= days_in_month[m]) d -= days_in_month[m++];
    *month = m;
    *mday = d + 1;
}

// Brings in into min..max (both ends included) by whole spans of (max - min);
// a value above max stops as soon as it is no longer above max. A zero span,
// max < min, or a non-finite argument leaves in unchanged.
template <typename T>
inline T hl_wrap_span(T in, T min, T max)
{
    const T del = max - min;
    if (!(del > T(0)) || !std::isfinite(in) || !std::isfinite(del)) return in;
    // Values many spans away are first brought near the range in one step,
    // so that the stepping below stays short and always ends.
    const T far = del * T(1024);
    if (in - max > far) {
        const T r = std::fmod(in - max, del);
        in = (r > T(0)) ? max - del + r : max;
    } else if (min - in > far) {
        const T r = std::fmod(min - in, del);
        in = (r > T(0)) ? min + del - r : min;
    }
    while (in < min) in += del;
    while (in > max) in -= del;
    return in;
}
inline float fltwrap(float in, float min, float max) { return hl_wrap_span<float>(in, min, max); }
inline double dobwrap(double in, double min, double max)
{
    return hl_wrap_span<double>(in, min, max);
}

// Rounds half away from zero.
inline int intround(float in)
{
    return (in < 0.0f) ? int(double(in) - 0.5) : int(double(in) + 0.5);
}

// x to the nearest whole multiple of step (half away from zero).
inline float fltnear(float x, float step) { return float(intround(x / step)) * step; }

// --------------------------------------------------- interpolation, noise

// The line through (x1, y1) and (x2, y2) at x; limited to the span of y1 and
// y2 unless extrap is nonzero. Equal x1 and x2 give the mean of y1 and y2.
inline float interp(float x1, float y1, float x2, float y2, float x, int extrap)
{
    float y;
    if (x1 == x2)
        y = (y1 + y2) * 0.5f;
    else
        y = y1 + (y2 - y1) / (x2 - x1) * (x - x1);
    if (extrap == 0) y = fltlim(y, fltmin2(y1, y2), fltmax2(y1, y2));
    return y;
}

// lo + (hi - lo) x a repeatable ratio picked by seed; a negative seed picks
// by its non-negative remainder.
inline float flt_seedrand(float lo, float hi, int seed)
{
    int i = seed % randrat_dim;
    if (i < 0) i += randrat_dim;
    return lo + (hi - lo) * randrat[i];
}

// ------------------------------------------- aircraft predicates, runways

// Engine en (0..7) of aircraft p (0..9) turns a propeller or rotor / is a
// jet / is a rocket.
int en_is_prop(int p, int en);
int en_is_jet(int p, int en);
int en_is_roc(int p, int en);
// 1 when w is 0..23 and weapon slot w of aircraft p holds a weapon.
int wpn_can_exist(int p, int w);
// 1 when part `part` (0..72) of aircraft p exists for the kind asked: a lost
// engine, nacelle or lifting surface and a hidden vectored disc do not;
// parts 0..7 by kind (0 engine, 1 propeller engine, 2 piston, 3 jet,
// 4 rocket, 5 thrust point, 6 a disc that makes thrust through the
// propeller code), parts 8 and up by the aircraft's part flag.
int have_this_part(int p, int part, int kind);

// Appends "PAD <designator>" for a helipad (designator starting with 'H'),
// else "RWY <designator>"; a trailing 'x' becomes a blank.
void rway_to_cs(std::string rwy, std::string* out);

// --------------------------------------------- coordinates and geometry

// Geographic position (deg, deg, m above the sphere) to the local frame of
// the loaded region (x east, y up, z south, m), and back.
void xdob_xyz_with_latlonel(double* x, double* y, double* z, double lat, double lon, double ele);
void xdob_latlonel_with_xyz(double* lat, double* lon, double* ele, double x, double y, double z);

// World axes to the frame turned by heading psi, pitch the and roll phi.
inline void wrl_to_any(float x, float y, float z, float* ox, float* oy, float* oz,
                       float sin_psi, float cos_psi, float sin_the, float cos_the,
                       float sin_phi, float cos_phi)
{
    const float a = x * cos_psi + z * sin_psi;
    const float b = z * cos_psi - x * sin_psi;
    const float c = b * sin_the + y * cos_the;
    *oz = b * cos_the - y * sin_the;
    *ox = a * cos_phi - c * sin_phi;
    *oy = a * sin_phi + c * cos_phi;
}

// The inverse of wrl_to_any with the same angles.
inline void any_to_wrl(float x, float y, float z, float* ox, float* oy, float* oz,
                       float sin_psi, float cos_psi, float sin_the, float cos_the,
                       float sin_phi, float cos_phi)
{
    const float a = x * cos_phi + y * sin_phi;
    const float c = y * cos_phi - x * sin_phi;
    const float b = c * sin_the + z * cos_the;
    *oy = c * cos_the - z * sin_the;
    *ox = a * cos_psi - b * sin_psi;
    *oz = a * sin_psi + b * cos_psi;
}

// 1 when (x, z) lies on the inner side of the directed edge (x1, z1) ->
// (x2, z2) of a polygon running clockwise on a north-up map, or within dis
// of it outside (measured along x or z). Strict comparisons.
inline int inside_cw_reg(float x1, float z1, float x2, float z2, float x, float z, float dis)
{
    const float dx = x2 - x1;
    const float dz = z2 - z1;
    if (dx == 0.0f && dz == 0.0f) return 0;
    if (flt_abs(dz) > flt_abs(dx)) {
        const float xe = (dx == 0.0f) ? x1 : x1 + dx / dz * (z - z1);
        if (dz > 0.0f) return (x - dis < xe) ? 1 : 0;
        return (x + dis > xe) ? 1 : 0;
    }
    const float ze = z1 + dz / dx * (x - x1);
    if (dx > 0.0f) return (z + dis > ze) ? 1 : 0;
    return (z - dis < ze) ? 1 : 0;
}

// 1 when x1 <= x <= x2 and y1 <= y <= y2.
inline int flt_box(float x, float y, float x1, float y1, float x2, float y2)
{
    return (x1 <= x && x <= x2 && y1 <= y && y <= y2) ? 1 : 0;
}

// ------------------------------------------------------- a float's decimal

// The shortest decimal that reads back as the same float, as a double: what
// a user typed or stepped to (36.5, not 36.49999237). Number fields step and
// show it, so their digits are the ones stepped.
inline double flt_as_decimal(float v)
{
    double d = (double)v;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, v);
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, d);
    return d;
}
