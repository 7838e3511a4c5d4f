// The legacy ECAM: its page buttons, the engine page of each layout, the
// rotorcraft layout's own pages, and the fuel, flight-control, hydraulic and
// failure pages of the others.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstdio>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"

namespace {

constexpr int OLD_FAILED = 6;  // fail_stat of a failed system

// Both entry points test this first, so at 0.1 V or less nothing is drawn and the page buttons
// take no clicks.
bool old_ecam_powered() { return tot_volt_avail() > 0.1f; }

// One 20 x 20 page button centred on (x, y) instrument units: a click
// chooses its page.
void old_page_button(float x, float y, int page)
{
    if (OLD_but_mouse_region(x - 10.0f, y - 10.0f, x + 10.0f, y + 10.0f, 0)) nav.mode_ecam = page;
}

// ---------------------------------------------------------------------------
// Engine page
// ---------------------------------------------------------------------------

struct old_layout {
    int code;
    int first, second;        // gauge codes, 0 for none
    // Later engines stand 6 units further right each. Round layouts ignore both values and place
    // their gauges by engine number alone.
    float first_x, second_x;  // bar layouts: x of engine 0
    bool round;
};

// Looked up by instrument code. A gauge code of 0 is skipped, so ECAM_rcplin shows one set of bars
// and ECAM_custom has an empty engine page while its other pages still work.
constexpr old_layout old_layouts[] = {
    {ECAM_rcplin, 463, 0, -40.0f, 0.0f, false},
    {ECAM_rcprnd, 461, 296, 0.0f, 0.0f, true},
    {ECAM_trblin, 463, 312, -40.0f, 22.0f, false},
    {ECAM_trbrnd, 461, 298, 0.0f, 0.0f, true},
    {ECAM_n1_lin, 309, 313, -40.0f, 22.0f, false},
    {ECAM_n1_rnd, 295, 299, 0.0f, 0.0f, true},
    {ECAM_eprlin, 311, 313, -40.0f, 22.0f, false},
    {ECAM_eprrnd, 297, 299, 0.0f, 0.0f, true},
    {ECAM_roclin, 309, 313, -40.0f, 22.0f, false},
    {ECAM_rocrnd, 295, 299, 0.0f, 0.0f, true},
    {ECAM_boeing, 311, 309, -60.0f, 0.0f, false},
    {ECAM_custom, 0, 0, 0.0f, 0.0f, false},
};

void old_boeing_block()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    OLD_OGL_number(49, 51.0f, 42.0f, f.flap_def[8], 2, 0, 0, 110);
    // The bar hangs from a fixed top at y 38 and grows downward with the flaps: at flap_rat 0.4
    // its bottom is 50 * 0.6 - 12 = 18 and its height 20.
    OGL_fillrect(49, 1.0f, 54.0f, 50.0f * (1.0f - f.flap_rat) - 12.0f, 5.0f, 50.0f * f.flap_rat);
    OGL_framerect(49, 1.0f, 52.0f, -14.0f, 8.0f, 53.0f);
    OLD_OGL_string(49, 45.0f, -24.0f, "FLAP", 9999.0f, 110);
    // A leg in transit, or legs that disagree, satisfy neither test below, so the space above GEAR
    // stays blank until all three agree.
    const float g0 = v.gear_deploy[67], g1 = v.gear_deploy[68], g2 = v.gear_deploy[69];
    if (g0 > 0.99f && g1 > 0.99f && g2 > 0.99f)
        OLD_OGL_string(44, 45.0f, -44.0f, "DOWN", 9999.0f, 110);
    else if (g0 < 0.01f && g1 < 0.01f && g2 < 0.01f)
        OLD_OGL_string(45, 45.0f, -44.0f, " UP ", 9999.0f, 110);
    OLD_OGL_string(47, 45.0f, -54.0f, "GEAR", 9999.0f, 110);
}

void old_engine_page(int code)
{
    const int n = intlim(veh[0].num_engines, 0, FLT_ENGINES);
    for (const old_layout& l : old_layouts) {
        if (l.code != code) continue;
        for (int i = 0; i < n; i++) {
            if (l.round) {
                // Engines 0 and 1 land at -36 and 36, either side of the centre, with the first
                // gauge above the second.
                const float x = 72.0f * (float)i - 36.0f;
                if (l.first) OLD_update_eng_asi(l.first, x, 30.0f, i, 1);
                if (l.second) OLD_update_eng_asi(l.second, x, -35.0f, i, 1);
            } else {
                // the last engine's bars carry the shared scale and caption
                const int style = i == n - 1 ? 1 : 2;
                if (l.first) OLD_update_eng_asi(l.first, 6.0f * (float)i + l.first_x, -10.0f, i, style);
                if (l.second) OLD_update_eng_asi(l.second, 6.0f * (float)i + l.second_x, -10.0f, i, style);
            }
        }
        // Drawn after the engine loop, so it appears once however many engines there are.
        if (code == ECAM_boeing) old_boeing_block();
        return;
    }
}

// ---------------------------------------------------------------------------
// Fuel, flight-control, hydraulic and failure pages
// ---------------------------------------------------------------------------

void old_text(int color, float x, float y, const char* text, float width = 9999.0f)
{
    OLD_OGL_string(color, x, y, text, width, 110);
}

// Masses stay in kg and flow in kg/s throughout; each row converts as it prints. An aircraft
// without engines gets a blank page, fuel rows included.
void old_fuel_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int n = intlim(v.num_engines, 0, FLT_ENGINES);
    if (n <= 0) return;
    const float lb = con.kgstolbs;
    // The blanks inside each label leave room for the number, which is drawn over them at x -5,
    // ahead of the unit.
    auto row = [&](float y, const char* label, float value, int dig, int dec) {
        old_text(53, -65.0f, y, label);
        OLD_OGL_number(53, -5.0f, y, value, dig, dec, 0, 110);
    };
    const float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    row(48.0f, "FUEL 1:          LB", f.m_fuel[0] * lb, 6, 0);
    row(38.0f, "FUEL 2:          LB", f.m_fuel[1] * lb, 6, 0);
    row(28.0f, "FUEL 3:          LB", f.m_fuel[2] * lb, 6, 0);
    row(18.0f, "FUEL TOT:        LB", fuel * lb, 6, 0);
    float y = -2.0f, flow = 0.0f;
    // y runs on past the loop, so the closing rows follow the last engine: with two engines the
    // flows sit at -2 and -12, then endurance at -22, range at -32 and weight at -42.
    for (int e = 0; e < n; e++, y -= 10.0f) {
        char label[32];
        std::snprintf(label, sizeof label, "FF #%d:           PPH", e + 1);
        row(y, label, f.ENGN_FF_kgs[e] * lb * 3600.0f, 6, 0);
        flow += f.ENGN_FF_kgs[e];
    }
    // engines at rest would run out never; the floor keeps the figure finite
    if (!(flow >= 0.000001f)) flow = 0.000001f;
    // kg over kg/s gives seconds: 360 kg at 0.05 kg/s is 7200 s, shown as 2.0 hours. The floor's
    // negated test also catches a NaN flow, which a plain less-than would let through.
    const float endurance = fuel / flow / 3600.0f;
    row(y, "ENDURANCE:       HR", endurance, 3, 1);
    // Hours times the present speed in knots, so the figure falls to zero when the aircraft stands
    // still.
    row(y - 10.0f, "RANGE:           NM", endurance * f.V_msc * con.msctokts, 5, 0);
    row(y - 20.0f, "WEIGHT:          LB", f.m_total * lb, 6, 0);
}

void old_flight_control_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // Each entry is x, y, width and height, in left and right pairs: the wing outline, then the
    // slat, speedbrake and flap frames that the bars further down fill.
    static constexpr float boxes[8][4] = {{-68, 27, 63, 22}, {-1, 27, 63, 22}, {-65, 43, 57, 6}, {2, 43, 57, 6}, {-52, 36, 19, 6}, {27, 36, 19, 6}, {-52, 27, 47, 8}, {-1, 27, 47, 8}};
    for (const auto& b : boxes) OGL_framerect(53, 1.0f, b[0], b[1], b[2], b[3]);
    static const char* const labels[3] = {"AILERON ", "RUDDER  ", "ELEVATOR"};
    for (int k = 0; k < 3; k++) {
        // The tracks fall at 15, -7 and -29. The needles at the end of this function sit 9 below
        // each, at 6, -16 and -38, so the two sets must move together.
        const float y = 15.0f - 22.0f * (float)k;
        OGL_line(53, 1.0f, -70.0f, y, 70.0f, y);
        OGL_line(53, 1.0f, -10.0f, y - 4.0f, 50.0f, y - 4.0f);
        OGL_line(53, 1.0f, -10.0f, y - 6.0f, 50.0f, y - 6.0f);
        for (float x : {-10.0f, 19.0f, 48.0f}) OGL_fillrect(53, 1.0f, x, y - 4.0f, 3.0f, 3.0f);
        old_text(53, -67.0f, y - 10.0f, labels[k], 99.0f);
    }
    if (v.slatEQ && f.slat_rat > 0.01f) {
        // Slats are judged against full extension, so a partial setting keeps the transit colour
        // even when they have stopped there.
        const int c = f.slat_rat < 0.99f ? 52 : 44;
        OGL_fillrect(c, 1.0f, -63.0f, 45.0f, 54.0f, 3.0f);
        OGL_fillrect(c, 1.0f, 4.0f, 45.0f, 54.0f, 3.0f);
    }
    if (v.flapEQ && f.flap_rat > 0.01f) {
        // Flaps are compared with the requested position instead, so an intermediate setting gets
        // the settled colour once reached.
        const int c = std::fabs(f.flap_rat - f.flap_rqst) > 0.01f ? 52 : 44;
        OGL_fillrect(c, 1.0f, -50.0f, 29.0f, 44.0f, 5.0f);
        OGL_fillrect(c, 1.0f, 1.0f, 29.0f, 44.0f, 5.0f);
    }
    if (v.sbrkEQ && f.sbrk_rat > 0.01f) {
        OGL_fillrect(44, 1.0f, -50.0f, 38.0f, 16.0f, 3.0f);
        OGL_fillrect(44, 1.0f, 29.0f, 38.0f, 16.0f, 3.0f);
    }
    // the plotter scales its position; these stay in pixels
    const float s = ins_size;
    // Dividing by the slot scale cancels the plotter's own scaling. FC_roll 0.5 lands at pixel 35
    // at any size, and -1, 0 and 1 fall at -10, 20 and 50, on the three track marks.
    OLD_plot_INS_needle((20.0f + 30.0f * f.FC_roll) / s, 6.0f / s, 0.0f, 38);
    OLD_plot_INS_needle((20.0f + 30.0f * f.FC_hdng) / s, -16.0f / s, 0.0f, 38);
    OLD_plot_INS_needle((20.0f + 30.0f * f.FC_ptch) / s, -38.0f / s, 0.0f, 38);
}

void old_hydraulic_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    for (int k = 0; k < 2; k++) {
        const float y = 12.0f - 18.0f * (float)k;
        OGL_line(43, 1.0f, -70.0f, y - 2.0f, 70.0f, y - 2.0f);
        OGL_line(43, 1.0f, -70.0f, y, 70.0f, y);
        // The bands are painted over one another, widest first. Colour 44 ends up at 38 to 58, 52
        // shows on both sides of it and 51 at the ends; another order would hide the inner bands.
        for (float yb : {y - 4.0f, y - 6.0f}) {
            OGL_line(51, 1.0f, 8.0f, yb, 68.0f, yb);
            OGL_line(52, 1.0f, 23.0f, yb, 63.0f, yb);
            OGL_line(44, 1.0f, 38.0f, yb, 58.0f, yb);
        }
    }
    const int n = v.num_engines;
    const bool rocket = v.engn_type[0] == 6 || v.engn_type[0] == 7;
    // A pump counts as running above 10 on its engine's N1. With a single engine, pump 2 follows
    // engine 1.
    bool pump1 = f.ENGN_N1_[0] > 10.0f, pump2 = n >= 2 ? f.ENGN_N1_[1] > 10.0f : pump1;
    // Without engines, or with first-engine type 6 or 7, N1 is ignored and both pumps read as
    // running.
    if (n <= 0 || rocket) pump1 = pump2 = true;
    old_text(pump1 ? 61 : 51, -68.0f, 40.0f, "HYDRAULIC PUMP 1");
    old_text(pump2 ? 61 : 51, -68.0f, 30.0f, "HYDRAULIC PUMP 2");
    old_text(rel.RAT_on ? 52 : 61, -68.0f, 20.0f, "RAM AIR TURBINE ON");
    const float s = ins_size;
    // Both gauges show the same hyd_rat, from x 9 at 0 to x 62 at 1.
    OLD_plot_INS_needle((9.0f + 53.0f * rel.hyd_rat) / s, 0.0f, 0.0f, 38);
    OLD_plot_INS_needle((9.0f + 53.0f * rel.hyd_rat) / s, -18.0f / s, 0.0f, 38);
}

void old_failure_page()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    // Any other fail_stat value reads as working.
    auto failed = [&](int slot) { return f.fail_stat[slot] == OLD_FAILED; };
    float y = 48.0f;
    // Captures y by reference and steps it down, so a row skipped for this aircraft leaves no gap.
    auto left = [&](const char* text, bool fail) {
        old_text(fail ? 51 : 61, -68.0f, y, text);
        y -= 10.0f;
    };
    // Paired surfaces share a row, which shows failed when either side has.
    left("AILERONS", failed(17) || failed(18));
    left("ELEVATORS", failed(19) || failed(20));
    left("RUDDERS", failed(21) || failed(22));
    left("L FLAP", failed(26));
    left("R FLAP", failed(27));
    left("SLATS", failed(30));
    if (!v.is_skid_gear) {
        left("NOSE GEAR", failed(32));
        left("LEFT GEAR", failed(33));
        left("RIGHT GEAR", failed(34));
    }
    left("ANTI-ICE", failed(42));
    if (v.ff_hydraulic) left("HYD SYSTEM", failed(45));
    left("S.A.S.", failed(46));

    // Four engines at most: three groups of four make twelve rows, ending at y -62, level with a
    // full left column.
    const int n = intlim(v.num_engines, 0, 4);
    y = 48.0f;
    static const char* const names[3] = {"ENGINE #", "OIL PRES #", "REVERSE #"};
    // The engine number is added to the group's first slot, so REVERSE #2 reads slot 79.
    static constexpr int first_slot[3] = {54, 102, 78};
    for (int r = 0; r < 3; r++)
        for (int e = 0; e < n; e++) {
            char text[16];
            std::snprintf(text, sizeof text, "%s%d", names[r], e + 1);
            old_text(failed(first_slot[r] + e) ? 51 : 61, 2.0f, y, text);
            y -= 10.0f;
        }
}

// ---------------------------------------------------------------------------
// The rotorcraft layout's pages
// ---------------------------------------------------------------------------

void old_rotor_pages()
{
    const flt_struct& f = flt[0];
    glass_rotor_row rows[9];
    // The speed goes from m/s to knots to statute miles per hour. The loop below draws n rows
    // unchecked, so the array must hold as many as this call can return.
    const int n = glass_rotor_rows(nav.mode_ecam, glass_rotor_flapping(), f.ENGN_OILP[0] * 60.0f,
                                   f.AV_msc * con.msctokts * con.nm_to_sm, "Engine Power-Trq  ", rows);
    const float s = ins_size;
    for (int i = 0; i < n; i++)
        plot_CC_ecam(-70.0f * s, (40.0f - 10.0f * (float)i) * s, rows[i].label, rows[i].value, rows[i].digits,
                     rows[i].decimals);
}

}  // namespace

void OLD_update_ECAM_mode()
{
    if (!old_ecam_powered()) return;
    // Instrument types count up from 206, so type 208 is the button for page 2.
    const int page = ins_type - 206;
    // The click is handled before the test below, so a newly chosen button shows its mark in the
    // same frame.
    old_page_button(0.0f, 0.0f, page);
    if (nav.mode_ecam == page) OLD_plot_INS_handle(0.0f, 0.0f, 0);
}

void OLD_update_ECAM_display()
{
    if (!old_ecam_powered()) return;
    const int code = ins_type;
    // Relies on the codes between these two being consecutive. The buttons are placed before the
    // origin moves up, otherwise they would shift with the page.
    if (code >= ECAM_rcplin && code <= ECAM_trbrnd) {
        for (int p = 0; p < 5; p++) old_page_button(-60.0f + 30.0f * (float)p, -70.0f, p);
        // these layouts draw above their page row; the loop puts the origin back
        mnw.win_y += 15.0f;
    }
    // This layout gives mode_ecam its own meaning, so it must leave before the switch.
    if (code == ECAM_vambry_OLD) {
        old_rotor_pages();
        return;
    }
    // Only the engine page depends on the layout code; a mode outside 0 to 4 leaves the display
    // empty.
    switch (nav.mode_ecam) {
    case 0: old_engine_page(code); break;
    case 1: old_fuel_page(); break;
    case 2: old_flight_control_page(); break;
    case 3: old_hydraulic_page(); break;
    case 4: old_failure_page(); break;
    default: break;
    }
}
