// The airfoil editor's screen: the parameter fields, the plot of the three
// generated curves with the scan line and the readout, and the defaults of a
// new airfoil.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <utility>

#include "aircraft/aircraft.h"
#include "apps/profilor/profilor.h"

// The full view gives the 160 degrees below -20 and the 160 above +20 four
// ninths of the width each, and the 40 between them the middle ninth.
const float pr_screen_x_n160 = PR_SCREEN_X1 + 4.0f / 9.0f * (PR_SCREEN_X2 - PR_SCREEN_X1);
const float pr_screen_x_p160 = PR_SCREEN_X2 - 4.0f / 9.0f * (PR_SCREEN_X2 - PR_SCREEN_X1);
float pr_cls = 0.5f, pr_cds = 50.0f, pr_cms = 1.0f;
int pr_scale_type = 0;
float pr_scan_x = (PR_SCREEN_X1 + PR_SCREEN_X2) * 0.5f;

// A read-out number in the six-pixel digits of the one number routine. A
// value whose whole part outgrows its cells gives up decimals rather than
// turning to the exponent form: a lift coefficient of 17 reads 17.000, not
// 0.17x2.
void pr_number(int color, float x, float y, float v, int dig, int dec)
{
    int shown = dec;
    const double most = std::pow(10.0, dig) - 1.0;
    if (std::isfinite(v))
        while (shown > 0 && std::fabs(double(v)) * std::pow(10.0, shown) > most) shown--;
    OGL_number(color, x, y, v, dig, shown, OGL_FONT_MONO6);
}

namespace {

airfoil_struct& doc()
{
    return veh[0].afl[0];
}

// One parameter field of the grid: its column, row, cells, range and the
// curve whose labels a change brings up (-1: leaves them).
struct pr_field {
    float i, j;
    int digits, decimals, sign, scale_type;
};

constexpr pr_field pr_fields[25] = {
    {2, 13.5f, 3, 1, 0, -1}, {2, 12.5f, 4, 3, 0, -1}, {2, 11.5f, 4, 3, 0, -1}, {0, 9.5f, 5, 4, 1, 0}, {1, 9.5f, 5, 4, 0, 0}, {2, 9.5f, 5, 3, 0, 0}, {3, 9.5f, 5, 4, 0, 0}, {0, 8.5f, 5, 4, 0, 0}, {1, 8.5f, 5, 4, 0, 0}, {2, 8.5f, 5, 4, 0, 0}, {3, 8.5f, 5, 4, 0, 0}, {0, 6.5f, 5, 4, 0, 1}, {1, 6.5f, 5, 4, 1, 1}, {2, 6.5f, 5, 4, 0, 1}, {3, 6.5f, 5, 4, 0, 1}, {0, 5.5f, 5, 4, 1, 1}, {1, 5.5f, 5, 4, 0, 1}, {2, 5.5f, 5, 4, 0, 1}, {3, 5.5f, 5, 4, 0, 1}, {1, 3.5f, 5, 3, 1, 2}, {2, 3.5f, 5, 3, 1, 2}, {0, 2.5f, 5, 4, 1, 2}, {1, 2.5f, 5, 4, 1, 2}, {2, 2.5f, 5, 4, 1, 2}, {3, 2.5f, 5, 4, 1, 2}};

// The values the fields edit, in the fields' order.
void pr_field_values(float* (&v)[25])
{
    airfoil_struct& a = doc();
    // clang-format off
    float* const list[25] = {&a.re_num[0][0], &a.t_rat[0], &a.mach_div[0], &a.clB[0][0], &a.clM[0][0],
                             &a.Llinrange,    &a.Lpow,     &a.Lstall,      &a.Ldrop1,    &a.Lpowstl,
                             &a.Ldrop2,       &a.Dmin,     &a.DminCL,      &a.Dal10,     &a.Dpow,
                             &a.Bloc,         &a.Bwidth,   &a.Bdepth,      &a.Bpower,    &a.cmal2,
                             &a.cmal3,        &a.cm1,      &a.cm2,         &a.cm3,       &a.cm4};
    // clang-format on
    for (int k = 0; k < 25; k++) v[k] = list[k];
}

bool pr_full_view()
{
    return stg.full_range != 0;
}

bool pr_in_box(float x, float y)
{
    return x >= PR_SCREEN_X1 && x <= PR_SCREEN_X2 && y >= PR_SCREEN_Y1 && y <= PR_SCREEN_Y2;
}

// The fields, drawn and held to their ranges; true when one reported a change.
bool pr_draw_fields()
{
    float* v[25];
    pr_field_values(v);
    bool changed = false;
    for (int k = 0; k < 25; k++) {
        const pr_field& f = pr_fields[k];
        if (BTN_fltij(f.i, f.j, v[k], f.digits, f.decimals, f.sign, stl.text[k])) {
            changed = true;
            if (f.scale_type >= 0) pr_scale_type = f.scale_type;
        }
    }
    airfoil_struct& a = doc();
    if (BTN_flt_rangeij(0, 1.5f, &a.almin[0][0], 5, 3, -19.999f, -10.001f, stl.text[25])) changed = true;
    if (BTN_flt_rangeij(3, 1.5f, &a.almax[0][0], 5, 3, 10.001f, 19.999f, stl.text[26])) changed = true;
    return changed;
}

// The limits the generator needs, whatever the fields allow.
void pr_apply_limits()
{
    airfoil_struct& a = doc();
    a.Dmin = fltmax2(a.Dmin, 0.0001f);
    a.Dal10 = fltmax2(a.Dal10, 0.0002f);
    a.almin[0][0] = fltlim(a.almin[0][0], -20.0f, -a.Llinrange - 1.0f);
    a.almax[0][0] = fltlim(a.almax[0][0], a.Llinrange + 1.0f, 20.0f);
}

void pr_draw_grid(float ym)
{
    const float s = pr_scale_type == 1 ? pr_cds : pr_scale_type == 2 ? pr_cms
                                                                     : pr_cls;
    const int c = pr_scale_type == 1 ? 45 : pr_scale_type == 2 ? 52
                                                               : 50;
    // Forty lines at every twentieth of the half-height, counted rather than
    // summed so that no step is lost to rounding; the zero line is drawn
    // apart.
    for (int n = 0; n <= 40; n++) {
        if (n == 20) continue;
        const float v = (-1.0f + 0.05f * float(n)) / s;
        const float y = interp(-1.0f, PR_SCREEN_Y1, 1.0f, PR_SCREEN_Y2, v * s, 1);
        pr_number(c, 336.0f, y - 3.0f, v, 5, 3);
        OGL_line(c, 0.4f, PR_SCREEN_X1, y, PR_SCREEN_X2, y);
    }
    OGL_line(43, 1.0f, PR_SCREEN_X1, ym, PR_SCREEN_X2, ym);
}

void pr_draw_ticks(float a_lo, float a_hi, float ym)
{
    for (int a = int(a_lo); a <= int(a_hi); a++) {
        const float x = interp(a_lo, PR_SCREEN_X1, a_hi, PR_SCREEN_X2, float(a), 1);
        const bool major = a == -10 || a == 0 || a == 10;
        OGL_line(43, major ? 1.0f : 0.25f, x, ym - 5.0f, x, ym + 5.0f);
    }
}

void pr_draw_curves(int lo, int hi)
{
    const airfoil_struct& a = doc();
    const float* const tables[3] = {a.cl[0][0], a.cd[0][0], a.cm[0][0]};
    const float scales[3] = {pr_cls, pr_cds, pr_cms};
    const int colors[3] = {50, 45, 52};
    OGL_setstate(1, 0, 3, 5, 9, 11);
    for (int c = 0; c < 3; c++) {
        OGL_setcolorINDEX(colors[c], 1.0f);
        glBegin(GL_LINE_STRIP);
        for (int i = lo; i <= hi; i++) elementpoint(i, tables[c][i] * scales[c]);
        glEnd();
    }
}

void pr_draw_readout(float a_lo, float a_hi)
{
    const float a = interp(PR_SCREEN_X1, a_lo, PR_SCREEN_X2, a_hi, pr_scan_x, 0);
    const int index = pr_scan_index(pr_scan_x);
    const airfoil_struct& f = doc();
    pr_number(40, 20.0f, 55.0f, a, 5, 2);
    // The file name stays left of the read-out numbers: a longer one is cut
    // and ends in "...".
    std::string name = stg.C_file;
    constexpr float name_dx = 200.0f;
    if (str_dx(name) > name_dx) {
        while (!name.empty() && str_dx(name + "...") > name_dx) name.pop_back();
        name += "...";
    }
    OGL_string(40, 20.0f, 35.0f, name, 9999.0f, 100);
    pr_number(50, 270.0f, 55.0f, f.cl[0][0][index], 5, 4);
    pr_number(45, 270.0f, 45.0f, f.cd[0][0][index], 5, 4);
    pr_number(52, 270.0f, 35.0f, f.cm[0][0][index], 5, 4);
}

}  // namespace

void reset_to_default()
{
    airfoil_struct& a = doc();
    a.re_num[0][0] = 4.5f;
    a.t_rat[0] = 0.1f;
    a.mach_div[0] = 0.75f;
    a.clM[0][0] = 0.102f;
    a.clB[0][0] = 0.25f;
    a.almin[0][0] = -15.0f;
    a.almax[0][0] = 15.0f;
    a.Lpow = 1.4f;
    a.Lstall = 1.6f;
    a.Ldrop1 = 0.1f;
    a.Lpowstl = 1.4f;
    a.Ldrop2 = 0.8f;
    a.Dmin = 0.0065f;
    a.DminCL = 0.2f;
    a.Dal10 = 0.0114f;
    a.Dpow = 2.3f;
    a.Bloc = 0.0f;
    a.Bwidth = 0.0f;
    a.Bdepth = 0.0f;
    a.Bpower = 2.0f;
    a.cmal2 = -10.0f;
    a.cmal3 = 16.0f;
    a.cm1 = 0.05f;
    a.cm2 = -0.05f;
    a.cm3 = -0.025f;
    a.cm4 = -0.075f;
    stg.airfoil_mod = 0;
    std::snprintf(stg.C_file, sizeof stg.C_file, "%s", "Untitled.afl");
    gen_cl_cd_cm(&a, 0, 0);
}

int BTN_flt_rangeij(float i, float j, float* value, int digits, int decimals, float lo, float hi,
                    std::string label0)
{
    return BTN_flt_range(75.0f * i + 75.0f - 10.0f * float(digits), 50.0f * j + 25.0f, value, digits, decimals,
                         lo, hi, std::move(label0));
}

void elementpoint(int i, float v)
{
    float x;
    if (pr_full_view()) {
        if (i < 160)
            x = interp(0.0f, PR_SCREEN_X1, 160.0f, pr_screen_x_n160, float(i), 0);
        else if (i < 560)
            x = interp(160.0f, pr_screen_x_n160, 560.0f, pr_screen_x_p160, float(i), 0);
        else
            x = interp(560.0f, pr_screen_x_p160, 720.0f, PR_SCREEN_X2, float(i), 0);
    } else {
        x = interp(160.0f, PR_SCREEN_X1, 560.0f, PR_SCREEN_X2, float(i), 1);
    }
    const float y = interp(-1.0f, PR_SCREEN_Y1, 1.0f, PR_SCREEN_Y2, v, 1);
    if (pr_in_box(x, y)) glVertex2f(x - mnw.x_off, y);
}

int pr_scan_index(float x)
{
    if (!pr_full_view()) return int(interp(PR_SCREEN_X1, 160.0f, PR_SCREEN_X2, 560.0f, x, 0));
    if (x < pr_screen_x_n160) return int(interp(PR_SCREEN_X1, 0.0f, pr_screen_x_n160, 160.0f, x, 0));
    if (x < pr_screen_x_p160) return int(interp(pr_screen_x_n160, 160.0f, pr_screen_x_p160, 560.0f, x, 0));
    return int(interp(pr_screen_x_p160, 560.0f, PR_SCREEN_X2, 720.0f, x, 0));
}

void APPLICATION_update()
{
    const bool full = pr_full_view();
    const int lo = full ? 0 : 160, hi = full ? 720 : 560;
    const float a_lo = ret_alpha(lo), a_hi = ret_alpha(hi);
    pr_cls = 0.5f;
    pr_cds = full ? 0.5f : 50.0f;
    pr_cms = 1.0f;

    OGL_plot_background();
    if (mnw.top_win != 0) return;  // a dialog or the question has the screen
    pr_close_pending_check();
    if (g_done || mnw.top_win != 0) return;

    BTN_fillwin(0, 19);
    BTN_frame2(15, 10.0f, 10.0f, 306.0f, 66.0f, "");
    BTN_frame2(15, 326.0f, 10.0f, 688.0f, 730.0f, "");

    const bool changed = pr_draw_fields();
    pr_apply_limits();
    if (changed && mnw.mouse_clicked) {
        gen_cl_cd_cm(&doc(), 0, 0);
        stg.airfoil_mod = 1;
    }

    if (pr_in_box(mnw.mx, mnw.my)) pr_scan_x = mnw.mx;
    OGL_line(43, 1.0f, pr_scan_x, PR_SCREEN_Y1, pr_scan_x, PR_SCREEN_Y2);

    const float ym = (PR_SCREEN_Y1 + PR_SCREEN_Y2) * 0.5f;
    pr_draw_grid(ym);
    pr_draw_ticks(a_lo, a_hi, ym);
    pr_draw_curves(lo, hi);
    pr_draw_readout(a_lo, a_hi);
}
