// The re-entry glider's vertical-situation display (190) and its entry
// cues: the descent against the nominal entry profile on one of seven pages
// chosen by the distance to go, with the roll command, the energy deviation
// and the angle-of-attack and deceleration schedules.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// The nominal entry profile
// ---------------------------------------------------------------------------

const float nomin_dis[ORB_PROFILE_PTS] = {5053.0f, 1100.0f, 591.0f, 378.0f, 166.0f, 60.0f, 16.0f, 4.0f};
// Point 0 is the farthest out and point 7 the nearest, and the profile tables all fall from one
// point to the next. Page m covers point m down to point m + 1, so the tables must keep their
// common order and length.
const float nomin_vel[ORB_PROFILE_PTS] = {25725.0f, 19000.0f, 14000.0f, 10500.0f, 6000.0f, 2500.0f, 701.0f, 470.0f};
// clang-format off
const float nomin_alt[ORB_PROFILE_PTS] = {400000.0f, 199450.0f, 167270.0f, 152000.0f,
                                          124500.0f, 83000.0f,  30000.0f,  5800.0f};
// clang-format on

namespace {

float orb_energy_of(int k)
{
    // Dividing the squared speed by 64.23 turns it into a height, so energy is in feet: point 7
    // gives 470 * 470 / 64.23 + 5800, about 9239 ft.
    const long double v = nomin_vel[k];
    return (float)(v * v / 64.23L + (long double)nomin_alt[k]);
}

}  // namespace

// Worked out at start-up from the velocity and altitude tables, which are constants and so are
// ready before it. An initialiser in another source file can't count on these sums being there
// yet.
const float nomin_enr[ORB_PROFILE_PTS] = {orb_energy_of(0), orb_energy_of(1), orb_energy_of(2), orb_energy_of(3),
                                          orb_energy_of(4), orb_energy_of(5), orb_energy_of(6), orb_energy_of(7)};

int EFIS_mode = 0;
// update_orb_horz writes dis_nm and update_orb_vert picks the page from it; the other three are
// filled by orb_energy_state. While dis_nm is still 0 the innermost page shows.
float alt_ft = 0.0f, vel_fs = 0.0f, enr_ft = 0.0f, dis_nm = 0.0f;

namespace {

constexpr int orb_pages = 7;

// Per page: title, indicator, label unit, distance exponent.
struct orb_page_row {
    // Padded with blanks to 37 characters in each row, because the titles are all drawn from the
    // same left edge.
    const char* title;
    const char* indicator;
    const char* unit;
    // Below 1 it gives the near end of a page more width: with 0.5, a point a quarter of the way
    // out is plotted halfway across.
    float exponent;
};
const orb_page_row orb_page_rows[orb_pages] = {
    {"Entry Trajectory 1: Relative Velocity", "ET1", "kt", 0.5f},
    {"Entry Trajectory 2: Relative Velocity", "ET2", "kt", 0.5f},
    {"Entry Trajectory 3: Relative Velocity", "ET3", "kt", 0.5f},
    {"  Entry Trajectory 4: Total Energy   ", "ET4", "kft", 0.67f},
    {"  Entry Trajectory 5: Total Energy   ", "ET5", "kft", 0.67f},
    {"   Vertical Situation 1: Altitude    ", "VS1", "ft", 0.75f},
    {"   Vertical Situation 2: Altitude    ", "VS2", "ft", 0.75f},
};

// Keeps m + 1 inside the eight-point tables whatever page a caller passes.
int orb_page_held(int page) { return intlim(page, 0, orb_pages - 1); }

// Plot limits: symbols stay within the frame.
constexpr float orb_x_lo = -67.0f, orb_x_hi = 111.0f, orb_y_lo = -98.0f, orb_y_hi = 98.0f;

}  // namespace

int orb_page(float dis)
{
    int m = 0;
    // The distances fall with k, so the last k that passes is the page: 300 nm is below points 1,
    // 2 and 3 but not below 166, which gives page 3. A distance equal to a point stays on the
    // outer page.
    for (int k = 1; k <= 6; k++)
        if (dis < nomin_dis[k]) m = k;
    return m;
}

// The page's near point lands at x = -47 and its far point at 91. On page 0, 2088.25 nm lies a
// quarter of the way from 1100 to 5053, the power makes that 0.5, and x is 22.
float orb_page_x(int page, float d)
{
    const int m = orb_page_held(page);
    const float t = interp(nomin_dis[m + 1], 0.0f, nomin_dis[m], 1.0f, d, 1);
    const double e = orb_page_rows[m].exponent;
    // short of the page's near point the power has no real value: the law
    // is mirrored there, so the symbols go on moving left and never vanish
    double p = 0.0;
    if (t > 0.0f)
        p = std::pow((double)t, e);
    else if (t < 0.0f)
        p = -std::pow(-(double)t, e);
    return (float)(138.0 * (double)(float)p - 47.0);
}

// Depends on EFIS_mode, so the page must be chosen before this is called in a frame.
float TAEM_disX(float d) { return orb_page_x(EFIS_mode, d); }

// The first pair is the near, low end and the second the far, high end. They come out at (-47,
// -78) and (91, 78), so the nominal profile is one straight line on the screen whichever quantity
// the page plots.
void orb_nominal_ends(int page, float* x1, float* y1, float* x2, float* y2)
{
    const int m = orb_page_held(page);
    const float* tab = orb_page_table(m);
    *x1 = orb_page_x(m, nomin_dis[m + 1]);
    *x2 = orb_page_x(m, nomin_dis[m]);
    *y1 = orb_page_y(m, tab[m + 1]);
    *y2 = orb_page_y(m, tab[m]);
}

// The split is velocity for pages 0 to 2, energy for 3 and 4, altitude for 5 and 6. orb_page_value
// must split the same way, or a value would be scaled on another quantity's table.
const float* orb_page_table(int page)
{
    const int m = orb_page_held(page);
    return m <= 2 ? nomin_vel : m <= 4 ? nomin_enr
                                       : nomin_alt;
}

float orb_page_value(int page)
{
    const int m = orb_page_held(page);
    return m <= 2 ? vel_fs : m <= 4 ? enr_ft
                                    : alt_ft;
}

// Linear, unlike the distance axis: on page 5, which runs from 30000 to 83000 ft, an altitude of
// 56500 ft lands at 0.
float orb_page_y(int page, float q)
{
    const int m = orb_page_held(page);
    const float* tab = orb_page_table(m);
    return 156.0f * interp(tab[m + 1], 0.0f, tab[m], 1.0f, q, 1) - 78.0f;
}

// Reads the nominal line's height at the aircraft's x and turns it back into a quantity: x = 22 on
// page 0 gives y = 0 and 22362.5 ft/s. On pages 5 and 6 the value is an energy although the plot
// shows altitude, because the energy cue needs it.
orb_nominal orb_nominal_at(int page, float x, float aircraft_value)
{
    const int m = orb_page_held(page);
    float x_lo, y_lo, x_hi, y_hi;
    orb_nominal_ends(m, &x_lo, &y_lo, &x_hi, &y_hi);
    orb_nominal n{};
    n.y = interp(x_lo, y_lo, x_hi, y_hi, x, 1);
    if (m <= 2) {
        n.value = interp(y_lo, nomin_vel[m + 1], y_hi, nomin_vel[m], n.y, 1);
    } else {
        // the energy table maps its own points to -78 and 78
        n.value = interp(-78.0f, nomin_enr[m + 1], 78.0f, nomin_enr[m], n.y, 1);
    }
    n.ratio = aircraft_value / fltmax2(n.value, 1.0f);
    return n;
}

// Seconds between trail samples, and also how far ahead the predictor looks. Zero means the page
// has neither.
float orb_trail_interval(int page)
{
    const int m = orb_page_held(page);
    return m <= 2 ? 30.0f : m <= 4 ? 15.0f
                                   : 0.0f;
}

void orb_trail_step(orb_trail& t, int page, float x, float y)
{
    // Each page has its own scale, so old positions would be misplaced on a new one; all six slots
    // are refilled with the present point. The index can stay where it is, as the slots are then
    // equal.
    if (t.page != page) {
        t.page = page;
        // Puts the last sample far enough in the past for the test below to take a new one at
        // once.
        t.last_time = -999.0f;
        for (int k = 0; k < 6; k++) t.x[k] = x, t.y[k] = y;
    }
    if (t.last_time + orb_trail_interval(page) < mnw.totl_time) {
        t.last_time = mnw.totl_time;
        t.x[t.index] = x;
        t.y[t.index] = y;
        // After the step the index names the oldest sample, the next one to be overwritten.
        t.index = (t.index + 1) % 6;
    }
}

// ---------------------------------------------------------------------------
// Entry cues' laws
// ---------------------------------------------------------------------------

float orb_bank_cmd(float ratio) { return fltlim(1000.0f * (ratio - 0.97f), 0.0f, 80.0f); }

// Between 88 and 92 degrees the old side is kept, so a bearing hovering near 90 doesn't flip the
// command. The caller must pass back the side it got last time.
int orb_roll_side(int side, float bearing)
{
    if (side == 0 && bearing > 92.0f) side = 2;
    if (side == 2 && bearing < 88.0f) side = 0;
    return side;
}

// The 120 degrees of difference cover the 80-pixel scale centred on -20, and the last 3 pixels
// centre the letter. A command of 30 with wings level gives x = -3.
float orb_roll_pointer_x(float cmd, float phi)
{
    const float delta = fltlim(cmd - phi, -60.0f, 60.0f);
    return delta * 40.0f / 60.0f - 20.0f - 3.0f;
}

namespace {

// The whole part of |x| for digits, only the lowest `places` of them kept
// (no overflow for huge values, 0 for no number).
long long orb_low_digits(double x, double places)
{
    if (!(x == x)) return 0;
    x = std::trunc(std::fabs(x));
    // Taking the remainder before the cast keeps a huge finite value within the integer's range.
    return (long long)std::fmod(x, places);
}

}  // namespace

void orb_q_text(float q, char out[7])
{
    // Counts tenths and cuts off the rest, with leading zeros kept: 123.45 becomes 1234 and reads
    // 0123.4. From 10000 up the higher digits drop out.
    const long long n = orb_low_digits((double)(q * 10.0f), 100000.0);
    out[0] = int_to_chr((int)(n / 10000 % 10));
    out[1] = int_to_chr((int)(n / 1000 % 10));
    out[2] = int_to_chr((int)(n / 100 % 10));
    out[3] = int_to_chr((int)(n / 10 % 10));
    out[4] = '.';
    out[5] = int_to_chr((int)(n % 10));
    out[6] = 0;
}

void orb_dest_text(float bearing, char out[3])
{
    // The number is the angle away from 90, held at 90 so that two digits are enough: a bearing of
    // 120 shows 30.
    const float a = fltmin2(flt_abs(bearing - 90.0f), 90.0f);
    const long long n = orb_low_digits((double)a, 100.0);
    out[0] = int_to_chr((int)(n / 10 % 10));
    out[1] = int_to_chr((int)(n % 10));
    out[2] = 0;
}

const char* orb_dest_side(float bearing) { return flt_abs(bearing) <= 90.0f ? "left" : "right"; }

float orb_energy_y(float e)
{
    e = fltlim(e, -4000.0f, 8000.0f);
    // The scale is finer below nominal than above it, and both ends lie 40 pixels from the middle.
    // The result runs from -96 to -16, the heights of the -lo and -hi captions; 2000 ft too much
    // gives -46.
    e *= e < 0.0f ? 0.01f : 0.005f;
    return e - 50.0f - 6.0f;
}

float orb_nominal_alpha(float v)
{
    if (v >= 14000.0f) return 40.0f;
    // At 2500 ft/s this gives about 13.7 degrees, and it climbs to about 40 where the constant
    // part takes over.
    return 0.0041f * v - 1.0907e-07f * v * v + 4.177f;
}

// In ft/s2, as the measured deceleration it is plotted beside. The pieces join at their limits,
// for instance 8000 * 0.0015625 + 20.5 = 33 at 10500 ft/s, so changing one slope means changing
// its neighbours.
float orb_nominal_decel(float v)
{
    if (v < 2500.0f) return 20.5f;
    if (v < 10500.0f) return (v - 2500.0f) * 0.0015625f + 20.5f;
    if (v < 15000.0f) return 33.0f;
    if (v < 22000.0f) return (v - 15000.0f) * -0.0031428572f + 33.0f;
    if (v < 25000.0f) return (v - 22000.0f) * -0.0018333333f + 11.0f;
    if (v < 26000.0f) return (v - 25000.0f) * -0.0005f + 5.5f;
    return 5.0f;
}

// ---------------------------------------------------------------------------
// The display
// ---------------------------------------------------------------------------

namespace {

// The side of the commanded bank, 0 left, 2 right.
int roll_dir = 0;

// A number without leading zeros and its unit.
void orb_label(char* buf, int dim, float value, const char* unit)
{
    char num[12];
    // The limits keep the cast in range and the text within 12 characters, sign and terminator
    // included.
    int_to_str((int)fltlim(std::trunc(value), -2.0e9f, 2.0e9f), num, 0);
    std::snprintf(buf, (size_t)dim, "%s%s", num, unit);
}

void orb_text(float x, float y, const char* s) { TEXT_plot_string(x, y, s, 0.0f, 1.0f); }

void orb_symbol(float x, float y, float ang, int frame, int rotated)
{
    plot_ins_overlay(x, y, ang, frame, 3.0f, 1, rotated, 1);
}

// Pages, frame and the four axis labels.
void orb_vert_layout(int m)
{
    orb_text(-90.0f, 140.0f, orb_page_rows[m].title);
    for (int i = 0; i < orb_pages; i++) {
        OGL_fillrect(i == m ? 50 : 62, 1.0f, -100.0f + 30.0f * (float)i, -112.0f, 21.0f, 10.0f);
        orb_text(-96.0f + 30.0f * (float)i, -113.0f, orb_page_rows[i].indicator);
    }
    OGL_framerect(62, 1.0f, orb_x_lo, orb_y_lo, orb_x_hi - orb_x_lo, orb_y_hi - orb_y_lo);

    char s[32];
    orb_label(s, sizeof s, nomin_dis[m + 1], "nm");
    orb_text(-64.0f, -3.0f, s);
    orb_label(s, sizeof s, nomin_dis[m], "nm");
    // Characters are 6 pixels wide, so this ends the label at the frame's right edge; the vertical
    // axis labels below take 3 per character to centre on x = 22.
    orb_text(111.0f - 6.0f * (float)std::strlen(s), -3.0f, s);
    for (int end = 0; end <= 1; end++) {
        const int k = end == 0 ? m + 1 : m;
        if (m <= 2)
            orb_label(s, sizeof s, con.fpstokts * nomin_vel[k], "kt");
        else if (m <= 4)
            orb_label(s, sizeof s, 0.001f * nomin_enr[k], "kft");
        else
            orb_label(s, sizeof s, nomin_alt[k], "ft");
        orb_text(22.0f - 3.0f * (float)std::strlen(s), end == 0 ? -98.0f : 87.0f, s);
    }
}

// Roll command, pages 0 ... 4.
void orb_cue_roll(float ratio)
{
    const float bearing = nav.act_crs_mag[4];
    const float b = orb_bank_cmd(ratio);
    // Kept from frame to frame, since the switching band needs the previous side.
    roll_dir = orb_roll_side(roll_dir, bearing);

    OGL_line(50, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
    orb_text(-62.0f, 72.0f, "|");
    orb_text(-22.0f, 72.0f, "|");
    orb_text(18.0f, 72.0f, "|");
    orb_text(-48.0f, 65.0f, "delta roll");
    orb_text(-48.0f, 55.0f, "Q:");
    char q[7];
    orb_q_text(flt[0].Qstatic * con.meptoenp, q);
    orb_text(-36.0f, 55.0f, q);
    orb_text(-48.0f, 45.0f, "dest:");
    char d[3];
    orb_dest_text(bearing, d);
    orb_text(-18.0f, 45.0f, d);
    orb_text(0.0f, 45.0f, orb_dest_side(bearing));
    // Left bank is negative. A speed or energy ratio of 1.00 commands 30 degrees, 0.97 or less
    // none, and 1.05 or more the full 80.
    const float cmd = roll_dir == 2 ? b : -b;
    orb_text(orb_roll_pointer_x(cmd, flt[0].phi), 80.0f, "v");
}

// Energy deviation, pages 5 and 6.
void orb_cue_energy(float nominal_energy)
{
    OGL_line(50, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
    orb_text(81.0f, -16.0f, "-hi");
    orb_text(46.0f, -56.0f, "energy -nom");
    orb_text(81.0f, -96.0f, "-lo");
    orb_text(76.0f, orb_energy_y(enr_ft - nominal_energy), ">");
}

// Angle of attack and deceleration with their schedules, pages 0 ... 4.
void orb_cue_alpha_decel()
{
    orb_text(-108.0f, 88.0f, "alp dec");
    OGL_line(50, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
    // Puts 0 at -95 and 50 at 80, the two ends of the line drawn above.
    auto at = [](float w) { return 3.5f * w - 95.0f; };
    for (float w = 0.0f; w <= 50.0f; w += 5.0f) {
        char num[12], s[32];
        int_to_str(intround(w), num, 0);
        std::snprintf(s, sizeof s, "%s - %s", num, num);
        // One-digit labels start a character further right, so the dashes line up.
        orb_text(w < 10.0f ? -103.0f : -109.0f, at(w) - 6.0f, s);
    }
    const float decel = -flt[0].g_axil * con.g * con.mtrstoft;
    const float marks[4][2] = {{-98.0f, orb_nominal_alpha(vel_fs)},
                               {-98.0f, flt[0].alpha},
                               {-89.0f, orb_nominal_decel(vel_fs)},
                               {-89.0f, decel}};
    for (int k = 0; k < 4; k++)
        orb_text(marks[k][0], at(fltlim(marks[k][1], 0.0f, 50.0f)) - 3.0f, k < 2 ? ">" : "<");
}

}  // namespace

// Altitude is measured from the destination airport's elevation. The index isn't checked here, so
// the caller must do it first.
void orb_energy_state(float* alt, float* vel, float* enr)
{
    const flt_struct& f = flt[0];
    *alt = (float)(f.dob_y - (double)vec_apt[(size_t)nav.gps_use_index].h) * con.mtrstoft;
    *vel = f.V_msc * con.mtrstoft;
    *enr = *vel * *vel / 64.34f + *alt;
}

void update_orb_vert()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    // The cast turns a negative index into a huge one, so one comparison rejects both ends.
    if ((unsigned)nav.gps_use_index >= vec_apt.size()) return;

    // the trail, the predictor and what they last saw, shared by all slots
    static orb_trail trail;
    static float x_predictor = 0.0f, o_energy_offset = 0.0f;

    // Must come before orb_page_value and the cues, which read these globals.
    orb_energy_state(&alt_ft, &vel_fs, &enr_ft);

    EFIS_mode = orb_page(dis_nm);
    const int m = EFIS_mode;
    orb_vert_layout(m);

    // the nominal line between the page's points, and its boundaries
    float x_lo, y_lo, x_hi, y_hi;
    orb_nominal_ends(m, &x_lo, &y_lo, &x_hi, &y_hi);
    OGL_line(62, 1.0f, x_lo - 20.0f, y_lo, x_hi - 20.0f, y_hi);
    OGL_line(50, 1.0f, x_lo, y_lo, x_hi, y_hi);
    OGL_line(62, 1.0f, x_lo + 20.0f, y_lo, x_hi + 20.0f, y_hi);

    const float value = orb_page_value(m);
    const float x_ac = TAEM_disX(dis_nm), y_ac = orb_page_y(m, value);
    const orb_nominal nom = orb_nominal_at(m, x_ac, value);
    const float T = orb_trail_interval(m);

    if (T > 0.0f) {
        orb_trail_step(trail, m, x_ac, y_ac);
        for (int k = 0; k < 6; k++)
            orb_symbol(fltlim(trail.x[k], orb_x_lo, orb_x_hi), fltlim(trail.y[k], orb_y_lo, orb_y_hi), 0.0f, 2, 0);
    }

    // the aircraft, blinking on the frame's edge when off the plot
    const bool inside = x_ac >= orb_x_lo && x_ac <= orb_x_hi && y_ac >= orb_y_lo && y_ac <= orb_y_hi;
    const float cx = fltlim(x_ac, orb_x_lo, orb_x_hi), cy = fltlim(y_ac, orb_y_lo, orb_y_hi);
    // Off the plot the symbol shows in the even half seconds: at 3.2 s the count is 6 and it is
    // drawn, at 3.7 s it is 7 and it isn't.
    if (inside || (long long)(2.0 * (double)mnw.totl_time) % 2 == 0) orb_symbol(cx, cy, flt[0].the, 0, 1);

    if (T > 0.0f) {
        const float D = y_ac - nom.y;
        const float H = (float)(0.5 * (double)mnw.prd_FM);
        // The change of deviation since the last frame, stretched to T seconds; a zero frame time
        // gives 0 instead of a division by zero. It needs the old offset, so that is replaced only
        // afterwards.
        const float R = mnw.prd_FM > 0.0f ? (D - o_energy_offset) / mnw.prd_FM * T : 0.0f;
        x_predictor = (1.0f - H) * x_predictor + H * R;
        o_energy_offset = D;
        // The line rises to the right, so drifting above it is the same as drifting left of it; a
        // growing deviation therefore moves the mark left at the aircraft's own height.
        const float px = fltlim(x_ac - fltlim(x_predictor, -178.0f, 178.0f), orb_x_lo, orb_x_hi);
        orb_symbol(px, cy, 0.0f, 1, 0);
    }

    if (m <= 4)
        orb_cue_roll(nom.ratio);
    else
        orb_cue_energy(nom.value);
    if (m <= 4) orb_cue_alpha_decel();
}
