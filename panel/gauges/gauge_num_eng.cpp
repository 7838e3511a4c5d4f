// Digital engine read-outs: one engine quantity as a row of digits.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// Draws one engine quantity as a centred row of digits. update_num_eng finds the row of num_rows
// that matches ins_type, reads the quantity through num_value and applies the aircraft's custom
// format if there is one. gauge_num_cells then turns the number into cells, which are plotted from
// left to right out of the digit strip. Without avionics or voltage nothing is drawn.
struct num_row {
    int codes[2];
    int qty;  // 0 prop rpm, 1 engine rpm, 2 N1, 3 N2, 4 MP, 5 EPR, 6 TRQ, 7 FF, 8 ITT, 9 EGT, 10 CHT
    int dig, dec, cus_sel;
};

// The last column is the custom slot, numbered as in gauge_describe, so a custom digit format set
// for a dial also governs its digital read-out. Both RPM rows share slot 4.
const num_row num_rows[] = {
    {{315, 404}, 0, 4, 0, 4},
    {{464, 465}, 1, 4, 0, 4},
    {{316, 405}, 2, 3, 0, 5},
    {{537, 535}, 3, 3, 0, 6},
    {{317, 406}, 4, 4, 2, 7},
    {{318, 407}, 5, 3, 2, 8},
    {{319, 408}, 6, 3, 0, 9},
    {{320, 409}, 7, 4, 0, 10},
    {{321, 410}, 8, 4, 0, 11},
    {{536, 534}, 9, 4, 0, 12},
    {{597, 600}, 10, 4, 0, 13},
};

// Any number without its own case reads as CHT, so a new quantity needs a case here as well as a
// table row.
float num_value(int qty, int e)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    switch (qty) {
    case 0: return f.POINT_tac_rad[e] * con.rsctorpm;
    case 1: return f.ENGN_tacrad[e] * con.rsctorpm;
    case 2: return f.ENGN_N1_[e];
    case 3: return f.ENGN_N2_[e];
    case 4: return f.ENGN_MPR[e];
    case 5: return f.ENGN_EPR[e];
    case 6: {
        // an aircraft without a torque limit shows the torque itself
        const float m = v.trq_max_eng > 1.0f ? v.trq_max_eng : 1.0f;
        return 100.0f * f.ENGN_TRQ_nm[e] / m;
    }
    // Kilograms per second become pounds per hour: 0.1 reads about 794.
    case 7: return f.ENGN_FF_kgs[e] * con.kgstolbs * 3600.0f;
    case 8: return f.ENGN_ITT[e];
    case 9: return f.ENGN_EGT[e];
    default: return f.ENGN_CHT[e];
    }
}

}  // namespace

// Writes at most eight cells: a dash, six digits and one point, which is the size of the caller's
// array. For example, 29.92 with four digits and two decimals becomes 2, 9, point, 9, 2.
int gauge_num_cells(float value, int n, int dec, int* cells)
{
    n = intlim(n, 1, 6);
    dec = intlim(dec, 0, 3);
    int k = 0;
    // The sign is tested before rounding down, so -0.4 without decimals still gets its dash.
    if (value < 0.0f) cells[k++] = NUM_dash;
    const float scaled = std::fabs(value) * std::pow(10.0f, (float)dec);
    // beyond what six digits hold the read-out shows its last ones
    const double w = std::isfinite(scaled) ? std::trunc((double)scaled) : 0.0;
    for (int p = 5; p >= 0; p--) {
        if (n > p) {
            const double pw = std::pow(10.0, p);
            const int digit = (int)std::fmod(std::floor(w / pw), 10.0);
            // A zero counts as leading only while nothing stands to its left: in 105 the middle
            // zero stays a real digit, because 105 is not below 100.
            cells[k++] = (digit == 0 && w < pw * 10.0) ? NUM_lead_zero : digit;
        }
        if (p > 0 && dec == p) cells[k++] = NUM_period;
    }
    return k;
}

void update_num_eng(int en)
{
    const veh_struct& v = veh[0];
    const int c = ins_type;
    const num_row* row = nullptr;
    for (const num_row& r : num_rows)
        if (r.codes[0] == c || r.codes[1] == c) row = &r;
    // An unlisted code raises a fatal alert, even when the panel has no power.
    if (!row) {
        const std::string path = (c >= 0 && c < INS_PATHS) ? ins_path[c] : "";
        MACIBM_alert(0, "Bad update_num_eng type!", "", "", path, ALERT_FATAL);
        return;
    }
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    const int e = intlim(en, 0, FLT_ENGINES - 1);

    const int q = row->cus_sel;
    float scale = 1.0f, offset = 0.0f;
    int n = row->dig, dec = row->dec;
    if (v.cus_dig_use[q]) {
        offset = v.cus_dig_offset[q];
        scale = v.cus_dig_scale[q];
        n = v.cus_dig_dig[q];
        dec = v.cus_dig_dec[q];
    }
    // Unlike dig_scale in gauge_describe, the default scale holds no power of ten; gauge_num_cells
    // shifts the decimals itself.
    const float val = num_value(row->qty, e) * scale + offset;
    int cells[8];
    const int k = gauge_num_cells(val, n, dec, cells);
    // gauge_num_cells limited only its own copy, so the count is limited again to match the cells
    // for the layout below.
    n = intlim(n, 1, 6);

    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) return;
    const float dx = ren.tex_dx_vis[t] / (float)NUM_DIM * ins_size;
    // Only the digits are centred; a decimal point widens the row to the right.
    const float x0 = (float)intround(mnw.win_x - (float)n * dx / 2.0f);
    const float y = (float)intround(mnw.win_y);
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(42, 1.0f);
    glBegin(GL_QUADS);
    int i = 0;
    // The dash goes one cell left of the start, so the digits do not jump when the sign changes.
    if (cells[0] == NUM_dash) NUM_plot_dig_INLOOP(x0 - dx, y, cells[i++], 0, t, (float)n);
    float x = x0;
    int digit_pos = n - 1;  // rows count digits from the right
    for (; i < k; i++) {
        const bool point = cells[i] == NUM_period;
        NUM_plot_dig_INLOOP(x, y, cells[i], point ? 0 : digit_pos, t, (float)n);
        // A point uses up a cell but no digit place, so the digit after it still gets its proper
        // row.
        if (!point) digit_pos--;
        x += dx;
    }
    glEnd();
}
