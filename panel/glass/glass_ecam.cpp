// ECAM: the systems screens (fuel, flight controls, hydraulics, failures)
// and their page-select buttons. One page selection, nav.mode_ecam, serves
// every ECAM instrument of the panel.
#include "cockpit_io/cockpit_io.h"
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/gl/gl.h"
#include "records/rec_rel.h"
#include "records/rec_stg.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Colours of the pages' lines and bars.
enum { GE_LIT = 42,
       GE_GREEN = 44,
       GE_RED = 51,
       GE_YELLOW = 52,
       GE_BLUE = 53 };

// Text bands of the screens' strip: labels, a system normal, a system failed.
enum { GE_LABEL = 0,
       GE_NORMAL = 1,
       GE_ALERT = 2 };

// More than 0.1 V counts as powered. Both ECAM entry points test this before they read the mouse,
// so a dead panel draws nothing and its page selection cannot be clicked.
bool ge_powered() { return tot_volt_avail() > 0.1f; }

// The band picks one of the strip's three text rows listed above; the 3.0 passed along is their
// count and has to grow if a band is added.
void ge_text(float x, float y, const char* s, int band) { TEXT_plot_string(x, y, s, (float)band, 3.0f); }

// ---------------------------------------------------------------------------
// FUEL
// ---------------------------------------------------------------------------

void ge_fuel_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // Without an engine the whole page stays blank, tank quantities included.
    if (v.num_engines <= 0) return;
    // The cap of 8 keeps the row table below within its size, since add() does no bounds check of
    // its own.
    const int engines = v.num_engines < 8 ? v.num_engines : 8;
    const float lb = con.kgstolbs;

    struct row {
        char label[40];
        float value;
        int digits, decimals;
        float gap;
    };
    // The fullest page is 3 tanks, a total, 8 engine flows and 3 closing rows, 15 in all, so 16 is
    // enough. A further kind of row needs this sum done again.
    row rows[16];
    int n = 0;
    // The label is copied into the row because the flow labels are built in a buffer that dies
    // with each pass of the engine loop. The gap is the distance down from the row above.
    auto add = [&](const char* label, float value, int digits, int decimals, float gap) {
        std::snprintf(rows[n].label, sizeof rows[n].label, "%s", label);
        rows[n].value = value;
        rows[n].digits = digits;
        rows[n].decimals = decimals;
        rows[n].gap = gap;
        n++;
    };
    static const char* const tank_labels[3] = {"FUEL 1:            LB", "FUEL 2:            LB",
                                               "FUEL 3:            LB"};
    for (int t = 0; t < 3; t++)
        if (v.num_tanks >= t + 1) add(tank_labels[t], f.m_fuel[t] * lb, 6, 0, 10.0f);
    // A single tank would show the same number twice, so the total waits for a second one.
    if (v.num_tanks >= 2) add("FUEL TOT:          LB", (f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2]) * lb, 6, 0, 10.0f);
    float flow = 0.0f;
    for (int k = 0; k < engines; k++) {
        char label[40];
        std::snprintf(label, sizeof label, "FF #%d:             PPH", k + 1);
        // Flow is held in kg per second and shown in pounds per hour: 0.5 kg/s gives about 3968.
        // The wider gap before engine 1 sets the flows apart from the tanks.
        add(label, f.ENGN_FF_kgs[k] * lb * 3600.0f, 6, 0, k == 0 ? 20.0f : 10.0f);
        // The sum stays in kg per second, unlike the printed rows, because the endurance below
        // divides kilograms of fuel by it.
        flow += f.ENGN_FF_kgs[k];
    }
    // engines at no flow give a huge endurance, never a division by zero
    if (!(flow > 0.00001f)) flow = 0.00001f;
    // Fuel mass over hourly flow: 3600 kg at 0.5 kg/s is 3600 / 1800 = 2.0 hours.
    const float hours = (f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2]) / (3600.0f * flow);
    add("ENDURANCE:         HR", hours, 3, 1, 10.0f);
    // Distance at the present speed and flow, so 2.0 hours at 250 kt reads 500, and an aircraft
    // standing still reads 0.
    add("RANGE:             NM", hours * f.V_msc * con.msctokts, 5, 0, 10.0f);
    add("WEIGHT:            LB", f.m_total * lb, 6, 0, 10.0f);

    // Labels and numbers are drawn in two passes. Both start at 58 and subtract the same gaps,
    // which is what puts each number on its label's line; the first row lands at 48.
    float y = 58.0f;
    for (int i = 0; i < n; i++) {
        y -= rows[i].gap;
        ge_text(-65.0f, y, rows[i].label, GE_LABEL);
    }
    y = 58.0f;
    for (int i = 0; i < n; i++) {
        y -= rows[i].gap;
        // The labels carry a run of blanks between name and unit, and this column fills it.
        TEXT_plot_num(-5.0f, y, rows[i].value, rows[i].digits, rows[i].decimals, GE_LABEL, 3);
    }
}

// ---------------------------------------------------------------------------
// FCON
// ---------------------------------------------------------------------------

void ge_fcon_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // Each entry is x, y, width and height, in left and right pairs: the wing outline, then slats,
    // speedbrakes and flaps. The coloured fills further down sit about 2 units inside these boxes
    // with their own literal positions, so a box and its fill have to be moved together.
    static const float boxes[8][4] = {
        {-68, 27, 63, 22},
        {-1, 27, 63, 22},
        {-65, 43, 57, 6},
        {2, 43, 57, 6},
        {-52, 36, 19, 6},
        {27, 36, 19, 6},
        {-52, 27, 47, 8},
        {-1, 27, 47, 8},
    };
    for (const auto& b : boxes) OGL_framerect(GE_BLUE, 1.0f, b[0], b[1], b[2], b[3]);

    static const char* const labels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
    for (int i = 0; i < 3; i++) {
        // The three axes lie 22 apart, at 15, -7 and -29. The pointer loop at the end repeats this
        // formula and must agree with it.
        const float y0 = 15.0f - 22.0f * (float)i;
        OGL_line(GE_BLUE, 1.0f, -70.0f, y0, 70.0f, y0);
        OGL_line(GE_BLUE, 1.0f, -10.0f, y0 - 4.0f, 50.0f, y0 - 4.0f);
        OGL_line(GE_BLUE, 1.0f, -10.0f, y0 - 6.0f, 50.0f, y0 - 6.0f);
        // The blocks mark the two ends and the middle of the scale, which runs from -10 to 50.
        for (float x : {-10.0f, 19.0f, 48.0f}) OGL_fillrect(GE_BLUE, 1.0f, x, y0 - 4.0f, 3.0f, 3.0f);
        ge_text(-67.0f, y0 - 10.0f, labels[i], GE_LABEL);
    }
    if (v.slatEQ && f.slat_rat > 0.01f) {
        // Slats are judged against full extension, not against a request: yellow from 1 to 99
        // percent out, green beyond that.
        const int c = f.slat_rat < 0.99f ? GE_YELLOW : GE_GREEN;
        OGL_fillrect(c, 1.0f, -63.0f, 45.0f, 54.0f, 3.0f);
        OGL_fillrect(c, 1.0f, 4.0f, 45.0f, 54.0f, 3.0f);
    }
    if (v.flapEQ && f.flap_rat > 0.01f) {
        // Flaps are judged against the handle's request, so a part setting can be green: 0.5 out
        // with 0.5 requested is green, 0.5 out with 1.0 requested is yellow.
        const int c = std::fabs(f.flap_rat - f.flap_rqst) > 0.01f ? GE_YELLOW : GE_GREEN;
        OGL_fillrect(c, 1.0f, -50.0f, 29.0f, 44.0f, 5.0f);
        OGL_fillrect(c, 1.0f, 1.0f, 29.0f, 44.0f, 5.0f);
    }
    // Speedbrakes have no in-transit colour; beyond 1 percent they show green.
    if (v.sbrkEQ && f.sbrk_rat > 0.01f) {
        OGL_fillrect(GE_GREEN, 1.0f, -50.0f, 38.0f, 16.0f, 3.0f);
        OGL_fillrect(GE_GREEN, 1.0f, 29.0f, 38.0f, 16.0f, 3.0f);
    }
    // This order has to match the labels above: roll for the ailerons, heading for the rudder,
    // pitch for the elevator.
    const float ratio[3] = {f.FC_roll, f.FC_hdng, f.FC_ptch};
    for (int i = 0; i < 3; i++) {
        const float y0 = 15.0f - 22.0f * (float)i;
        // A centred control puts the pointer at 20, and ratios of -1 and +1 put it at -10 and 50,
        // the ends of the scale lines.
        plot_ins_overlay(20.0f + 30.0f * ratio[i], y0 - 11.0f, 0.0f, 0, 2.0f, 1, 1, 1);
    }
}

// ---------------------------------------------------------------------------
// HYD
// ---------------------------------------------------------------------------

void ge_hyd_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    for (int i = 0; i < 2; i++) {
        // The two scales stand at 12 and -6. The pointers at the end of the page use fixed heights
        // 12 below each, so a change here must be carried over there.
        const float y0 = 12.0f - 18.0f * (float)i;
        OGL_line(GE_LIT, 1.0f, -70.0f, y0 - 2.0f, 70.0f, y0 - 2.0f);
        OGL_line(GE_LIT, 1.0f, -70.0f, y0, 70.0f, y0);
        for (float y : {y0 - 4.0f, y0 - 6.0f}) {
            // The three lines overlap and the later ones cover the earlier, so their order makes
            // the bands: red from 8 to 23, yellow to 38, green to 58, yellow to 63 and red to 68.
            OGL_line(GE_RED, 1.0f, 8.0f, y, 68.0f, y);
            OGL_line(GE_YELLOW, 1.0f, 23.0f, y, 63.0f, y);
            OGL_line(GE_GREEN, 1.0f, 38.0f, y, 58.0f, y);
        }
    }
    bool pump1, pump2;
    // With no engines, or with a first engine of type 6 or 7, both pumps are shown as running
    // without looking at N1.
    if (v.num_engines <= 0 || v.engn_type[0] == 6 || v.engn_type[0] == 7) {
        pump1 = pump2 = true;
    } else if (v.num_engines == 1) {
        // A single engine stands for both pumps, which therefore change colour together.
        pump1 = pump2 = f.ENGN_N1_[0] > 10.0f;
    } else {
        // With two or more engines the first two answer for one pump each; N1 has to be above 10
        // for the pump to show normal.
        pump1 = f.ENGN_N1_[0] > 10.0f;
        pump2 = f.ENGN_N1_[1] > 10.0f;
    }
    ge_text(-68.0f, 40.0f, "HYDRAULIC PUMP 1", pump1 ? GE_NORMAL : GE_ALERT);
    ge_text(-68.0f, 30.0f, "HYDRAULIC PUMP 2", pump2 ? GE_NORMAL : GE_ALERT);
    // Here the alert colour means that the turbine is running, not that it has failed.
    ge_text(-68.0f, 20.0f, "RAM AIR TURBINE ON", rel.RAT_on ? GE_ALERT : GE_NORMAL);
    // Both pointers show the same pressure ratio. It maps 0 to x = 9 and 1 to x = 62, so the green
    // band from 38 to 58 covers ratios of about 0.55 to 0.92.
    for (float y : {0.0f, -18.0f}) plot_ins_overlay(9.0f + 53.0f * rel.hyd_rat, y, 0.0f, 1, 2.0f, 1, 1, 1);
}

// ---------------------------------------------------------------------------
// FAIL
// ---------------------------------------------------------------------------

bool ge_failed(int a, int b = -1)
{
    const flt_struct& f = flt[0];
    // A status of 6 counts as failed. The second index is optional, and testing it for a negative
    // value first keeps the default of -1 from being used as an index.
    return f.fail_stat[a] == 6 || (b >= 0 && f.fail_stat[b] == 6);
}

void ge_fail_page()
{
    const veh_struct& v = veh[0];
    struct row {
        const char* name;
        int a, b;
        bool shown;
    };
    // Skid gear has no wheels to report, so the three gear rows are dropped.
    const bool wheels = v.is_skid_gear == 0;
    // Two indices in a row mean that one entry covers a pair of failures and turns to alert when
    // either has happened.
    const row left[12] = {
        {"AILERONS", 17, 18, true},
        {"ELEVATORS", 19, 20, true},
        {"RUDDERS", 21, 22, true},
        {"L FLAP", 26, -1, true},
        {"R FLAP", 27, -1, true},
        {"SLATS", 30, -1, true},
        {"NOSE GEAR", 32, -1, wheels},
        {"LEFT GEAR", 33, -1, wheels},
        {"RIGHT GEAR", 34, -1, wheels},
        {"ANTI-ICE", 42, -1, true},
        {"HYD SYSTEM", 45, -1, v.ff_hydraulic != 0},
        {"S.A.S.", 46, -1, true},
    };
    float y = 58.0f;
    for (const row& r : left) {
        // Hidden rows are skipped before y moves, so the column closes up: ANTI-ICE stands at -42
        // with wheels and at -12 on skids.
        if (!r.shown) continue;
        y -= 10.0f;
        ge_text(-68.0f, y, r.name, ge_failed(r.a, r.b) ? GE_ALERT : GE_NORMAL);
    }
    // engines, oil pressures, reversers: four each at most
    static const char* const kinds[3] = {"ENGINE #%d", "OIL PRES #%d", "REVERSE #%d"};
    // First failure index of each kind, in the order of the names above; engine k is at first + k
    // - 1, so OIL PRES #3 reads index 104.
    static const int first_fail[3] = {54, 102, 78};
    // The right column starts again from the top. After that y runs on through the three kinds, so
    // two engines give six rows from 48 down to -2.
    y = 58.0f;
    for (int kind = 0; kind < 3; kind++)
        for (int k = 1; k <= 4 && k <= v.num_engines; k++) {
            char name[16];
            std::snprintf(name, sizeof name, kinds[kind], k);
            y -= 10.0f;
            ge_text(2.0f, y, name, ge_failed(first_fail[kind] + k - 1) ? GE_ALERT : GE_NORMAL);
        }
}

// ---------------------------------------------------------------------------
// Rotorcraft screen
// ---------------------------------------------------------------------------

// The rotor is propeller 1, the propeller 0, the engine 0.
std::string ge_warn_str;

void ge_rotor_page(int page, float flapping)
{
    const flt_struct& f = flt[0];
    // The rotor pages show airspeed in the unit of the aircraft's own indicator, knots or statute
    // miles per hour.
    const float airspeed = f.AV_msc * con.msctokts * (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
    glass_rotor_row rows[9];
    // The page goes in unchecked; a number outside 0 to 4 comes back as no rows and leaves the
    // screen empty.
    const int n = glass_rotor_rows(page, flapping, f.ENGN_OILP[0] * veh[0].max_OILP, airspeed, "Manifold Pressure ",
                                   rows);
    float y = 50.0f;
    for (int i = 0; i < n; i++) {
        y -= 10.0f;
        plot_CC_ecam(-70.0f, y, rows[i].label, rows[i].value, rows[i].digits, rows[i].decimals);
    }
}

void ge_rotorcraft()
{
    // Worked out once per draw, so that the warning test and the flapping row use the same value.
    const float flapping = glass_rotor_flapping();
    // Stored on each draw, 0 included, so a warning clears by itself when its condition ends.
    stg.ecam_warning = glass_rotor_warning(flapping);
    if (stg.ecam_warning > 0) {
        ge_warn_str = glass_rotor_phrase(stg.ecam_warning);
        // The phrase is drawn on each pass but spoken just on those where puff05 is set, which
        // keeps it from being restarted continually.
        if (mnw.puff05) SPEECH_speakstring(ge_warn_str, 0);
        // The caution is renewed 0.1 s ahead of the clock on each draw, so it lapses shortly after
        // the warning stops.
        stg.master_caution_timeout = mnw.totl_time + 0.1f;
        TEXT_plot_string(-70.0f, 40.0f, ge_warn_str, 0.0f, 1.0f);
        // A warning takes the place of the selected page until it clears.
        return;
    }
    ge_rotor_page(nav.mode_ecam, flapping);
}

}  // namespace

// Returns the first warning that applies, so the order of the tests is their priority. The codes
// index the phrase table of glass_rotor_phrase, and 0 means no warning.
int glass_rotor_warning(float flapping)
{
    const flt_struct& f = flt[0];
    if (!(mnw.totl_time > stg.warning_suppress_timeout)) return 0;
    const float rotor = f.POINT_tac_rad[1];
    // Rotor speed is in radians per second, hence the converted limits: 250 rpm is about 26.2.
    // More than 6 degrees of pitch below that speed raises the first warning.
    if (f.POINT_pitch_deg_use[1] > 6.0f && rotor < 250.0f * con.rpmtorsc) return 1;
    // The 7.0 limit has to come before the 6.0 one, which would otherwise catch 7.5 as well and
    // hide the critical case. Below 50 rpm flapping is ignored.
    if (flapping > 7.0f && rotor > 50.0f * con.rpmtorsc) return 2;
    if (flapping > 6.0f && rotor > 50.0f * con.rpmtorsc) return 3;
    // The two gear warnings name the handle's position: up between 50 and 80 kt, down above 130
    // kt. From 80 to 130 kt neither applies.
    if (f.v_ind_kts >= 50.0f && f.v_ind_kts <= 80.0f && f.gear_handle == 0) return 4;
    if (f.v_ind_kts > 130.0f && f.gear_handle != 0) return 5;
    return 0;
}

const char* glass_rotor_phrase(int warning)
{
    // clang-format off
    static const char* const phrases[6] = {"",         "Collective High", "Flapping Critical",
                                           // clang-format on
                                           "Flapping Warning", "Gear Up", "Gear Down"};
    // The range test keeps a code outside the table from being used as an index.
    return warning >= 1 && warning <= 5 ? phrases[warning] : "";
}

void update_ECAM_mode()
{
    if (!ge_powered()) return;
    // Button codes start at 206 for page 0, so code 208 selects page 2.
    const int p = ins_type - 206;
    // The click is handled before the button is drawn, so the lamp already shows the new page in
    // the same pass.
    if (but_mouse_region(-5.0f, -8.0f, 5.0f, 2.0f, 0)) nav.mode_ecam = p;
    plot_ins_overlay(0.0f, 0.0f, 0.0f, nav.mode_ecam == p ? 1 : 0, 2.0f, 1, 0, 1);
}

void update_ECAM_display()
{
    if (!ge_powered()) return;
    // This type carries its own row of five buttons, centred 28 apart from x = -58 to 54. They set
    // the same selection as the separate buttons.
    if (ins_type == 194) {
        for (int k = 0; k < 5; k++) {
            const float x = -58.0f + 28.0f * (float)k, y = -72.0f;
            if (but_mouse_region(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f, 0)) nav.mode_ecam = k;
            plot_ins_overlay(x, y, 0.0f, nav.mode_ecam == k ? 1 : 0, 2.0f, 1, 0, 2);
        }
        // Moving the slot's origin up makes room for the button row. It has to follow the loop, or
        // the buttons and their click areas would move too.
        mnw.win_y += 15.0f;
    }
    // The rotorcraft screen reads the same page selection but has its own pages, including one for
    // page 0.
    if (ins_type == 195) {
        ge_rotorcraft();
        return;
    }
    switch (nav.mode_ecam) {
    case 1: ge_fuel_page(); break;
    case 2: ge_fcon_page(); break;
    case 3: ge_hyd_page(); break;
    case 4: ge_fail_page(); break;
    default: break;  // page 0 is the engine gauges'; anything else shows nothing
    }
}

float glass_rotor_flapping()
{
    const flt_struct& f = flt[0];
    // Size of the combined fore-aft and sideways blade angle whatever its direction: components of
    // 3 and 4 give 5.
    return std::sqrt(f.cyclic_elev_blad_alph[1] * f.cyclic_elev_blad_alph[1] +
                     f.cyclic_ailn_blad_alph[1] * f.cyclic_ailn_blad_alph[1]);
}

// Copies the chosen page's rows into the caller's array and returns their number without drawing
// anything. The array must hold nine, the length of page 0.
int glass_rotor_rows(int page, float flapping, float oil_pressure, float airspeed, const char* page4_mpr_label,
                     glass_rotor_row rows[9])
{
    const flt_struct& f = flt[0];
    // the rotor is propeller 1, the propeller 0, the engine 0; a stopped
    // rotor's tip speed is held at +-0.1 for the advance ratio
    float tip = f.POINT_tac_rad[1] * veh[0].semilen_SEG[1];
    if (tip >= -0.1f && tip <= 0.1f) tip = tip < 0.0f ? -0.1f : 0.1f;
    // Forward speed over tip speed: 50 m/s against a tip at 100 m/s gives 0.5. A rotor turning the
    // other way gives a negative value.
    const float mu = f.V_msc / tip;
    const float engine_rpm = f.ENGN_tacrad[0] * con.rsctorpm;
    const float rotor_rpm = f.POINT_tac_rad[1] * con.rsctorpm;
    const float lift = f.POINT_thrust[1] * con.ntntolbs;
    const float fuel_pressure = f.ENGN_OILP[0] * veh[0].max_OILP;
    const float power_hp = f.ENGN_power[0] * con.watttohp;
    const glass_rotor_row p0[] = {
        {"Engine RPM        ", engine_rpm, 4, 0},
        {"Oil Pressure      ", oil_pressure, 4, 0},
        {"Hi Pressure Fuel  ", fuel_pressure, 4, 0},
        {"Lo Pressure Fuel  ", fuel_pressure * 0.25f, 4, 0},
        {"Alternator L Amps ", f.ENGN_bat_amp[0] * 20.0f, 4, 0},
        {"Alternator R Amps ", f.ENGN_bat_amp[0] * 20.0f, 4, 0},
        {"Charging Amps     ", f.ENGN_bat_amp[0] * 40.0f, 4, 0},
        {"Rotor Lift        ", lift, 4, 0},
        {"Battery Voltage   ", 14.0f, 4, 0},
    };
    const glass_rotor_row p1[] = {
        {"Airspeed Anem     ", airspeed, 4, 0},
        {"Mu                ", mu, 4, 3},
        {"Rotor Flapping    ", flapping, 4, 1},
        {"Rotor Pitch       ", f.POINT_pitch_deg_use[1], 4, 1},
        {"Rotor RPM         ", rotor_rpm, 4, 0},
        {"Spindle Trim Pos %", f.rotr_trim * 100.0f, 3, 0},
        {"Engine RPM        ", engine_rpm, 4, 0},
        {"Rotor Lift        ", lift, 4, 0},
    };
    // The spindle's fore-aft angle is the command plus the disc's cant, less 90, so a cant of 90
    // with no command reads 0.
    const glass_rotor_row p2[] = {
        {"Engine RPM        ", engine_rpm, 4, 0},
        {"Rotor  RPM        ", rotor_rpm, 4, 0},
        {"Spindle F/A       ", f.cyclic_elev_command[1] + f.vert_disc_cant_vector[1] - 90.0f, 4, 1},
        {"Spindle S/S       ", f.cyclic_ailn_command[1], 4, 1},
        {"Rotor Torque      ", f.ENGN_TRQ_nm[1] * con.nmtoftlb, 4, 0},
        {"Manifold Pressure ", f.ENGN_MPR[0], 4, 1},
        {"Water Temp        ", f.ENGN_OILT[0], 4, 0},
        {"Pitch Hold        ", 0.0f, 4, 0},
    };
    const glass_rotor_row p3[] = {
        {"Airspeed Anem     ", airspeed, 4, 0},
        {"Mu                ", mu, 4, 3},
        {"Airspeed Hold     ", 0.0f, 4, 0},
        {"Prop Eff          ", f.POINT_prop_eff[0], 4, 2},
        {"Prop Pitch        ", f.POINT_pitch_deg_use[0], 4, 0},
        {"Fuse RTA          ", f.alpha, 4, 0},
        {"Pylon Angle       ", f.vert_nace_cant_vector[1] - 90.0f, 3, 0},
        {"Engine Power-Trq  ", power_hp, 4, 0},
    };
    const glass_rotor_row p4[] = {
        {"Engine RPM        ", engine_rpm, 4, 0},
        {"Engine Trq        ", f.ENGN_TRQ_nm[0] * con.nmtoftlb, 4, 0},
        {"Engine Power-Trq  ", power_hp, 4, 0},
        {page4_mpr_label, f.ENGN_MPR[0], 4, 0},
        {"Thrust            ", f.POINT_thrust[0] * con.ntntolbs, 4, 0},
        {"Fuel Flow         ", f.ENGN_FF_kgs[0] * con.kgstolbs * 3600.0f, 4, 0},
    };
    const glass_rotor_row* pages[5] = {p0, p1, p2, p3, p4};
    // These must equal the lengths of the five tables above. A row added to one without its count
    // would not appear, and a count set too high would read past the table's end.
    const int counts[5] = {9, 8, 8, 8, 6};
    // Rejected before the page is used as an index; the caller's rows are left as they were.
    if (page < 0 || page > 4) return 0;
    for (int i = 0; i < counts[page]; i++) rows[i] = pages[page][i];
    return counts[page];
}
