// Automatic gauge scales: ticks and numbers spaced to the gauge's span and
// dial size, speed arcs of the adaptive airspeed dials, the green arc and
// red line of the RPM gauges.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

struct scale_row {
    float at_least, step, modnum, units;
};

// The first row whose threshold the span reaches; the last below them all.
const scale_row scale_rows[] = {
    {40000000.0f, 2000000.0f, 10000000.0f, 100000.0f},
    {20000000.0f, 1000000.0f, 5000000.0f, 100000.0f},
    {8000000.0f, 500000.0f, 2000000.0f, 100000.0f},
    {4000000.0f, 200000.0f, 1000000.0f, 10000.0f},
    {2000000.0f, 100000.0f, 500000.0f, 10000.0f},
    {800000.0f, 50000.0f, 200000.0f, 10000.0f},
    {400000.0f, 20000.0f, 100000.0f, 1000.0f},
    {200000.0f, 10000.0f, 50000.0f, 1000.0f},
    {80000.0f, 5000.0f, 20000.0f, 1000.0f},
    {40000.0f, 2000.0f, 10000.0f, 1000.0f},
    {20000.0f, 1000.0f, 5000.0f, 1000.0f},
    {8000.0f, 500.0f, 2000.0f, 100.0f},
    {4000.0f, 200.0f, 1000.0f, 100.0f},
    {2000.0f, 100.0f, 500.0f, 100.0f},
    {800.0f, 50.0f, 200.0f, 100.0f},
    {400.0f, 20.0f, 100.0f, 10.0f},
    {200.0f, 10.0f, 50.0f, 10.0f},
    {80.0f, 5.0f, 20.0f, 10.0f},
    {40.0f, 2.0f, 10.0f, 10.0f},
    {20.0f, 1.0f, 5.0f, 1.0f},
    {8.0f, 0.5f, 2.0f, 1.0f},
    {4.0f, 0.2f, 1.0f, 1.0f},
    {2.0f, 0.1f, 0.5f, 0.1f},
    {0.8f, 0.05f, 0.2f, 0.1f},
    {-INFINITY, 0.02f, 0.1f, 0.1f},
};

// N1, N2, MP, EPR and torque gauges print their values as they are.
bool scale_plain_units(int c)
{
    switch (c) {
    case 295:
    case 302:
    case 309:
    case 198:
    case 575:
    case 539:
    case 541:
    case 543:
    case 199:
    case 576:
    case 296:
    case 303:
    case 200:
    case 577:
    case 297:
    case 304:
    case 311:
    case 201:
    case 578:
    case 298:
    case 305:
    case 312:
    case 202:
    case 579:
        return true;
    default: return false;
    }
}

// A band between radii r1 and r2 from a1 to a2 (radians) in 0.1-rad steps,
// or a line of half-width w about a1 when w > 0.
void scale_band(float cx, float cy, float r1, float r2, float a1, float a2, float w, int color)
{
    OGL_setcolorINDEX(color, 0.6f);
    glBegin(GL_QUAD_STRIP);
    const float from = w > 0.0f ? a1 - w : a1;
    // a handful of segments covers any band; a broken limit draws nothing
    for (int i = 0; i < 200; i++) {
        const float a = from + 0.1f * (float)i;
        if (w > 0.0f ? !(a < a1 + w) : !(a <= a2)) break;
        glVertex2f(cx + r1 * std::sin(a), cy + r1 * std::cos(a));
        glVertex2f(cx + r2 * std::sin(a), cy + r2 * std::cos(a));
    }
    glEnd();
}

// The tick cell of row `row` (of 4) standing on the ring at (px, py) and
// turned clockwise by a radians, into the open quad batch.
void scale_tick(float px, float py, float a, int row, int tex, float sz)
{
    const float sw = ren.tex_dx_vis[tex] / ren.tex_dx_tot[tex] * inv_num_NUM;
    const float th = ren.tex_dy_vis[tex] / ren.tex_dy_tot[tex] * 0.25f;
    const float w = ren.tex_dx_vis[tex] * inv_num_NUM * sz;
    const float y0 = -6.0f * sz, y1 = y0 + ren.tex_dy_vis[tex] * 0.25f * sz;
    const float c = std::cos(a), s = std::sin(a);
    const float s1 = (float)NUM_tick * sw, t1 = (float)row * th;
    auto corner = [&](float x, float y, float u, float v) {
        glTexCoord2f(u, v);
        glVertex2f(px + x * c + y * s, py - x * s + y * c);
    };
    corner(0.0f, y0, s1, t1);
    corner(0.0f, y1, s1, t1 + th);
    corner(w, y1, s1 + sw, t1 + th);
    corner(w, y0, s1 + sw, t1);
}

}  // namespace

void gauge_scale_spacing(gauge_desc* d, float num_rad, gauge_scale* s)
{
    s->lo_ang_lab = d->lo_ang_ned;
    s->hi_ang_lab = (float)intlim((int)d->hi_ang_ned, (int)(d->lo_ang_ned - 360.0f),
                                  (int)(d->lo_ang_ned + 360.0f));
    s->lo_val_lab = d->lo_val_ned;
    s->hi_val_lab = interp(d->lo_ang_ned, d->lo_val_ned, d->hi_ang_ned, d->hi_val_ned,
                           s->hi_ang_lab, 0);
    s->range = s->hi_val_lab - s->lo_val_lab;
    if (d->is_round) {
        float sweep = s->hi_ang_lab - d->lo_ang_ned;
        if (sweep < 0.0f) sweep += 360.0f;
        if (sweep > 360.0f) sweep -= 360.0f;
        s->range /= std::sqrt((sweep / 330.0f) * (num_rad / 30.0f));
    }
    gauge_spacing_row(s->range, s);
    if (d->is_asi || scale_plain_units(d->type)) s->units = 1.0f;
    if (!d->is_vvi) {
        d->lo_val_ned = (float)intround(d->lo_val_ned / s->modnum) * s->modnum;
        s->lo_val_lab = (float)intround(s->lo_val_lab / s->modnum) * s->modnum;
    }
}

void gauge_spacing_row(float range, gauge_scale* s)
{
    const scale_row* row = &scale_rows[sizeof scale_rows / sizeof scale_rows[0] - 1];
    for (const scale_row& r : scale_rows)
        if (range >= r.at_least) {
            row = &r;
            break;
        }
    s->step = row->step;
    s->modnum = row->modnum;
    s->units = row->units;
}

bool gauge_is_label(float val, float modnum)
{
    const float q = val / modnum;
    const float whole = std::trunc(q + (q >= 0.0f ? 0.00001f : -0.00001f));
    return std::fabs(q - whole) < 0.00002f;
}

int gauge_label(const gauge_scale& s, float val, int* hasdec)
{
    float fnum = val / s.units;
    *hasdec = 0;
    if (s.hi_val_lab < 10.0f) {
        fnum *= 100.0f;
        *hasdec = 1;
    }
    return intround(std::fabs(fnum));
}

void gauge_draw_scale(gauge_desc* d)
{
    const int c = d->type;
    const float sz = ins_size;
    const float tic_rad = sz * cus_dat_3[c];
    const float num_rad = sz * cus_dat_4[c];
    if (d->is_round && (cus_dat_3[c] < 1.0f || cus_dat_4[c] < 1.0f)) return;

    gauge_scale s;
    gauge_scale_spacing(d, num_rad, &s);

    const float xm = mnw.win_x + d->xc * sz;
    const float ym = mnw.win_y + d->yc * sz;
    const float num_dx = (d->is_round ? 16.0f : 6.0f) * sz;
    const veh_struct& v = veh[0];
    auto ang_of = [&](float val) {
        return val_to_ang(d->cus_sel, d->lo_val_ned, d->lo_ang_ned, d->hi_val_ned, d->hi_ang_ned,
                          d->en, val);
    };
    const float deg = con.degtorad;

    // coloured speed marks of the adaptive airspeed dials
    if (c >= 80 && c <= 85) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                     OGL_DEPTH_WRITE_OFF);
        const float r = tic_rad;
        auto a = [&](float kts) { return ang_of(kts * d->u) * deg; };
        if (v.Vno_kts > 0.0f && v.Vne_kts > 0.0f)
            scale_band(xm, ym, r - 3.0f, r, a(v.Vno_kts), a(v.Vne_kts), 0.0f, 2);
        if (v.Vs_kts > 0.0f && v.Vno_kts > 0.0f)
            scale_band(xm, ym, r - 3.0f, r, a(v.Vs_kts), a(v.Vno_kts), 0.0f, 13);
        if (v.Vso_kts > 0.0f && v.Vfe_kts > 0.0f)
            scale_band(xm, ym, r, r + 3.0f, a(v.Vso_kts), a(v.Vfe_kts), 0.0f, 0);
        if (v.Vne_kts > 0.0f) scale_band(xm, ym, r - 3.0f, r + 3.0f, a(v.Vne_kts), 0, 0.06f, 1);
        if (v.Vmca_kts > 0.0f) scale_band(xm, ym, r - 3.0f, r + 3.0f, a(v.Vmca_kts), 0, 0.06f, 1);
        if (v.Vyse_kts > 0.0f) scale_band(xm, ym, r - 3.0f, r + 3.0f, a(v.Vyse_kts), 0, 0.06f, 16);
    }

    // green arc and red line of the round RPM gauges
    const bool rpm_prop = c == 294 || c == 301 || c == 196;
    const bool rpm_engn = c == 461 || c == 462 || c == 197 || c == 322 || c == 323;
    if (rpm_prop || rpm_engn) {
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                     OGL_DEPTH_WRITE_OFF);
        const float k = con.rsctorpm;
        const float lo = rpm_prop ? v.RSC_mingreen_PROP : v.RSC_mingreen_ENGN;
        const float hi = rpm_prop ? v.RSC_maxgreen_PROP : v.RSC_maxgreen_ENGN;
        const float red = rpm_prop ? v.RSC_redline_PROP : v.RSC_redline_ENGN;
        const float r = tic_rad;
        float a1 = ang_of(lo * k) * deg, a2 = ang_of(hi * k) * deg;
        // a mirrored gauge sweeps the other way: the arc runs from its lower angle
        if (a2 < a1) std::swap(a1, a2);
        scale_band(xm, ym, r - 2.0f, r, a1, a2, 0.0f, 13);
        scale_band(xm, ym, r - 8.0f, r, ang_of(red * k) * deg, 0.0f, 0.1f, 1);
    }

    // ticks and numbers from the scale strip
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    if (ren.tex_dx_tot[t] <= 0.0f || ren.tex_dy_tot[t] <= 0.0f) return;
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(d->lit_scale ? 42 : 0, 1.0f);
    const float dx = ren.tex_dx_vis[t] / (float)NUM_DIM * sz;
    // A needle below the low end of an adaptive airspeed dial rests at its
    // stop: a number there would read as the speed, so the stop carries one
    // only where nothing lies below it.
    const bool rest_stop_bare = c >= 80 && c <= 85;
    // the scale ends at the last value the dial shows (the sum of the steps
    // may fall a hair short of it)
    const float last = s.hi_val_lab + 0.001f * std::fabs(s.step);
    // The boxes of the first and the last number printed: a number keeps half
    // a cell clear of both, or the two would read as one ("160140" where the
    // numbers stand side by side at the bottom of a dial, "24040" where the
    // end of the dial comes round to its start); such a number is left out.
    float first[4] = {0.0f, 0.0f, 0.0f, 0.0f}, prev[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool numbered = false;
    auto crowds = [&](const float* a, const float* b) {
        const float gap = 0.5f * dx;
        return a[0] < b[2] + gap && b[0] < a[2] + gap && a[1] < b[3] + gap && b[1] < a[3] + gap;
    };
    const float cell_h = ren.tex_dy_vis[t] * 0.25f * sz;
    // ticks and numbers share one batch
    glBegin(GL_QUADS);
    // a span far finer than its values cannot step; it ends after a full dial
    for (int i = 0; i < 1000; i++) {
        const float val = s.lo_val_lab + s.step * (float)i;
        if (!(val <= last)) break;
        const bool hasnum = gauge_is_label(val, s.modnum);
        const float ang = ang_of(val);
        if (d->is_round) {
            const float px = (float)intround(xm + tic_rad * std::sin(ang * deg));
            const float py = (float)intround(ym + tic_rad * std::cos(ang * deg));
            scale_tick(px, py, ang * deg, hasnum ? 0 : 1, t, sz);
        }
        if (!hasnum) continue;
        if (rest_stop_bare && val > 0.0f && val <= d->lo_val_ned) continue;
        int hasdec = 0;
        const int inum = gauge_label(s, val, &hasdec);
        float qx, qy;
        if (d->is_round) {
            qx = (float)intround(xm + num_rad * std::sin(ang * deg));
            qy = (float)intround(ym + num_rad * std::cos(ang * deg));
        } else {
            qx = (float)intround(xm + num_dx);
            qy = (float)intround(ym + ang * sz);
        }
        const int digits = inum > 99 ? 3 : inum > 9 ? 2
                                                    : 1;
        float x = qx;
        if (d->is_round) x -= digits == 3 ? dx : digits == 2 ? (float)intround(dx / 2.0f)
                                                             : 0.0f;
        const float box[4] = {x, qy, x + (float)digits * dx, qy + cell_h};
        if (numbered && (crowds(box, first) || crowds(box, prev))) continue;
        for (int k = 0; k < 4; k++) {
            if (!numbered) first[k] = box[k];
            prev[k] = box[k];
        }
        numbered = true;
        if (inum > 99) {
            NUM_plot_dig_INLOOP(x, qy, (inum / 100) % 10, 2, t, 4.0f);
            x += dx;
            NUM_plot_dig_INLOOP(x, qy, (inum / 10) % 10, 1, t, 4.0f);
            x += dx;
        } else if (inum > 9) {
            NUM_plot_dig_INLOOP(x, qy, (inum / 10) % 10, 1, t, 4.0f);
            x += dx;
        }
        NUM_plot_dig_INLOOP(x, qy, inum % 10, 0, t, 4.0f);
        x += dx;
        if (hasdec) NUM_plot_dig_INLOOP(x - 2.5f * dx, qy - 2.0f, NUM_period, 0, t, 4.0f);
    }
    glEnd();
}
