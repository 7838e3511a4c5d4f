// The re-entry glider's head-up display in the HUD view, end to end: the
// conformal offset against the frame's own 3-D matrices (read back in the
// frame and projected with gluProject), and the ladder's horizon line read
// from the frame's pixels, with the HUD switched on and with every switch
// and the battery off.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/hl_inscut.h"
#include "platform/hl_types.h"
#include "platform/io/io.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"

namespace {

// The 3-D matrices of the frame's scene, read back once the world frame is
// set up (at the plug-in drawing phase after the terrain).
bool hud_grab_matrices = false;
bool hud_have_matrices = false;
GLdouble hud_mv[16], hud_pr[16];
GLint hud_vp[4];

}  // namespace

extern "C" {
int __real__Z16AVPDoDrawingHooki(int phase);
int __wrap__Z16AVPDoDrawingHooki(int phase)
{
    if (phase == 3 && hud_grab_matrices) {
        glGetDoublev(GL_MODELVIEW_MATRIX, hud_mv);
        glGetDoublev(GL_PROJECTION_MATRIX, hud_pr);
        glGetIntegerv(GL_VIEWPORT, hud_vp);
        hud_have_matrices = true;
    }
    return __real__Z16AVPDoDrawingHooki(phase);
}
}

namespace {

// Where the frame puts a direction given in the eye's frame (x right, y up,
// looking down -z): the point 1 km along it taken back to the world through
// the modelview matrix, then projected by gluProject over the frame's own
// matrices. Window pixels, y up.
void project_eye_dir(double ex, double ey, double ez, double* wx, double* wy)
{
    const double d[3] = {1000.0 * ex, 1000.0 * ey, 1000.0 * ez};
    // the modelview is a turn and a shift: world = R^T (eye - t)
    const double e[3] = {d[0] - hud_mv[12], d[1] - hud_mv[13], d[2] - hud_mv[14]};
    double w[3];
    for (int i = 0; i < 3; i++) w[i] = hud_mv[i * 4 + 0] * e[0] + hud_mv[i * 4 + 1] * e[1] + hud_mv[i * 4 + 2] * e[2];
    double wz = 0.0;
    gluProject(w[0], w[1], w[2], hud_mv, hud_pr, hud_vp, wx, wy, &wz);
}

// The centre row (pixels from the bottom) of what the head-up ladder adds to
// the frame in columns x0 ... x1 and rows y0 ... y1: the rows that differ
// from the frame drawn without the ladder, weighted by how much. NAN when
// nothing differs.
float ladder_row(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without, int x0, int x1,
                 int y0, int y1)
{
    double sum = 0.0, wsum = 0.0;
    for (int y = std::max(y0, 0); y <= std::min(y1, FH_SCREEN_H - 1); y++)
        for (int x = std::max(x0, 0); x <= std::min(x1, FH_SCREEN_W - 1); x++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
            const int d = std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                          std::abs(with[o + 2] - without[o + 2]);
            sum += (double)d * y;
            wsum += d;
        }
    return wsum > 0.0 ? (float)(sum / wsum) : NAN;
}

// The frame drawn with the ladder and without it (a strip of no width draws
// nothing), and the row of its horizon line below the boresight (bx, by).
// The horizon alone runs whole: beyond 80 pixels either side of the
// boresight (clear of the compass rose drawn over the middle, and past the
// shorter lines' ends) and below it, within the clip window, nothing else
// of the ladder shows.
float horizon_row(int slot, int bx, int by, std::vector<unsigned char>* with)
{
    const int l1 = PANEL_OVERLAY_TEX + slot;
    *with = fh_grab();
    const float keep = ren.tex_dx_vis[l1];
    ren.tex_dx_vis[l1] = 0.0f;
    const std::vector<unsigned char> without = fh_grab();
    ren.tex_dx_vis[l1] = keep;
    const float left = ladder_row(*with, without, bx - 115, bx - 80, by - 118, by - 5);
    const float right = ladder_row(*with, without, bx + 80, bx + 115, by - 118, by - 5);
    EXPECT_NEAR(left, right, 0.5f) << "wings level: the horizon runs straight across";
    return 0.5f * (left + right);
}

// The head-up ladder's picture (25 frames, frame f the line of 60 - 5f
// degrees, drawn up the frame for the quarter turn that lays it across),
// its alpha by texel, row 0 at the bottom.
using hud_ladder_art = fh_picture;

bool hud_read_ladder(hud_ladder_art* out)
{
    const std::string& p = ins_path[554];
    std::string path = bmp_path + p.substr(0, p.size() - 4) + "-1.png";
    return fh_read_png(path, out);
}

// The pitch whose number the frame shows right of the ladder line at window
// row `row`, from the boresight's column bx: of the ladder's numbered lines,
// the one whose number (the art's ink beyond the line's right end, turned
// as the display turns it) correlates best with what the ladder adds to the
// frame there; -999 when nothing is added.
int hud_number_at(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without,
                  const hud_ladder_art& art, float bx, float row, float s)
{
    const int fw = art.w / 25;
    const float cy = 0.5f * (float)art.h;
    int pick = -999;
    double best = 0.3;
    for (int f = 0; f < 25; f++) {
        const int pitch = 60 - 5 * f;
        if (pitch == 0 || pitch % 10 != 0) continue;
        const float cx = (float)(f * fw) + 0.5f * (float)fw;
        std::vector<double> a, d;
        for (int t = (int)(0.38f * (float)art.h + cy); t < art.h; t++)
            for (int k = f * fw; k < (f + 1) * fw; k++) {
                // the art's up is the screen's right, its right the screen's down
                const float sx = (float)t + 0.5f - cy, sy = cx - ((float)k + 0.5f);
                const int x = (int)std::floor(bx + sx * s), y = (int)std::floor(row + sy * s);
                if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
                const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
                a.push_back(art.alpha(k, t));
                d.push_back(std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                            std::abs(with[o + 2] - without[o + 2]));
            }
        double md = 0;
        for (double v : d) md += v;
        if (a.empty() || md <= 0) continue;
        const double r = fh_correlation(a, d, 0);
        if (r > best) best = r, pick = pitch;
    }
    return pick;
}

// The digit a tape's number shows in place `row` of its digit strip (the
// slot's layer 4, `rows` rows of 16 cells), the cell's lower left corner at
// window pixel (x, y): of the strip's ten digits of that row, the one whose
// cell (scaled by s) correlates best with what the strip adds to the frame
// there; -1 when none correlates at 0.6 or better. `corr` takes the best
// correlation.
int hud_tape_digit(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without,
                   const fh_picture& strip, int row, int rows, float x, float y, float s, double* corr = nullptr)
{
    const int cw = strip.w / 16, ch = strip.h / rows;
    int pick = -1;
    double best = 0.6;
    for (int d = 0; d <= 9; d++) {
        std::vector<double> a, m;
        for (int py = (int)std::floor(y); py < (int)std::ceil(y + ch * s); py++)
            for (int px = (int)std::floor(x); px < (int)std::ceil(x + cw * s); px++) {
                const int tx = d * cw + (int)std::floor(((float)px + 0.5f - x) / s);
                const int ty = row * ch + (int)std::floor(((float)py + 0.5f - y) / s);
                if (tx < d * cw || tx >= (d + 1) * cw || ty < row * ch || ty >= (row + 1) * ch) continue;
                if (px < 0 || py < 0 || px >= FH_SCREEN_W || py >= FH_SCREEN_H) continue;
                const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                a.push_back(strip.alpha(tx, ty));
                m.push_back(std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                            std::abs(with[o + 2] - without[o + 2]));
            }
        if (a.empty()) continue;
        const double r = fh_correlation(a, m, 0);
        if (r > best) best = r, pick = d;
    }
    if (corr) *corr = best;
    return pick;
}

TEST(PanelScreenshot, HeadUpDisplayLadderMatchesTheFrameInTheHudView)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Space Ships/Space Shuttle/Shuttle Orbiter.acf"));
    fh_calm_air();
    APPLICATION_handlemenu(1524);
    for (int k = 0; k < 3; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1524);
    const int horizon = fh_slot_of(554);
    ASSERT_GE(horizon, 0);

    // held at 5 degrees nose up, wings level
    mnw.paused = 1;
    flt_struct& f = flt[0];
    f.the = 5.0f;
    f.phi = 0.0f;
    for (int g = 0; g < 2; g++) {
        f.the_ind[g] = 5.0f;
        f.phi_ind[g] = 0.0f;
    }
    f.vx_acf_axis = f.vy_acf_axis = f.vz_acf_axis = 0.0f;
    for (int k = 0; k < 3; k++) fh_frame();

    hud_grab_matrices = true;
    fh_grab();
    hud_grab_matrices = false;
    ASSERT_TRUE(hud_have_matrices);

    // the HUD's boresight: the horizon slot's origin in this view
    const float s = mnw.xy_scale;
    const float win_x = veh[0].ins_x[horizon] + 512.0f - veh[0].HUD_ctr_x;
    const float win_y = veh[0].ins_y[horizon] + (float)mnw.y_res_now * 0.5f / s - veh[0].HUD_ctr_y[0];
    const float bore_x = (win_x + mnw.x_off) * s, bore_y = (win_y + glass_hud_offset(-mnw.look_down_deg_act)) * s;

    // the view axis lands on the boresight, and a direction a degrees off it
    // up or to the right lands P(a) from it
    double ax, ay;
    project_eye_dir(0.0, 0.0, -1.0, &ax, &ay);
    EXPECT_NEAR(ax, bore_x, 1.0);
    EXPECT_NEAR(ay, bore_y, 1.0);
    for (float a : {2.0f, 5.0f, 10.0f, 20.0f, 30.0f}) {
        const double r = a * 0.017453292519943295;
        double ux, uy, rx, ry;
        project_eye_dir(0.0, std::sin(r), -std::cos(r), &ux, &uy);
        project_eye_dir(std::sin(r), 0.0, -std::cos(r), &rx, &ry);
        const float P = glass_hud_offset(a) * s;
        EXPECT_NEAR(uy - ay, P, 1.0) << a << " degrees up";
        EXPECT_NEAR(ux - ax, 0.0, 1.0) << a << " degrees up";
        EXPECT_NEAR(rx - ax, P, 1.0) << a << " degrees right";
        EXPECT_NEAR(ry - ay, 0.0, 1.0) << a << " degrees right";
    }

    // the ladder's horizon lies P(5) below the boresight
    const int bx = (int)std::lround(bore_x), by = (int)std::lround(bore_y);
    const float want = bore_y - glass_hud_offset(5.0f) * s;
    std::vector<unsigned char> lit;
    const float row = horizon_row(horizon, bx, by, &lit);
    EXPECT_NEAR(row, want, 1.0f) << "boresight row " << bore_y;

    // the ladder's numbers, read back where the pitch puts their lines: at
    // 15 and at 35 degrees nose up the lines 5 degrees above and below the
    // boresight carry the pitch's tens either side
    hud_ladder_art art;
    ASSERT_TRUE(hud_read_ladder(&art));
    for (float pitch : {15.0f, 35.0f}) {
        f.the = pitch;
        for (int g = 0; g < 2; g++) f.the_ind[g] = pitch;
        for (int k = 0; k < 2; k++) fh_frame();
        const int l1 = PANEL_OVERLAY_TEX + horizon;
        const auto with = fh_grab();
        const float keep = ren.tex_dx_vis[l1];
        ren.tex_dx_vis[l1] = 0.0f;
        const auto without = fh_grab();
        ren.tex_dx_vis[l1] = keep;
        const float up = bore_y + glass_hud_offset(5.0f) * s, down = bore_y - glass_hud_offset(5.0f) * s;
        EXPECT_EQ(hud_number_at(with, without, art, bore_x, up, s), (int)pitch + 5) << "above at " << pitch;
        EXPECT_EQ(hud_number_at(with, without, art, bore_x, down, s), (int)pitch - 5) << "below at " << pitch;
    }
    f.the = 5.0f;
    for (int g = 0; g < 2; g++) f.the_ind[g] = 5.0f;
    for (int k = 0; k < 2; k++) fh_frame();

    // the tapes' numbers, each place whole from its own row of the strip: a
    // number held at the tape's centre read cell by cell from the frame
    {
        // the number is found along its row; every
        // place reads whole and clean (no tick and no read-out drawn through
        // it: a stray line or a digit on top lowers the match), and nothing
        // of the tape (ticks, numbers) lies under the read-out's drum, on the
        // runway (a 0 under the drum's 0) and in flight
        const struct {
            int code, row, dig;  // the calibration's row, the number's places
            float near;          // a value the number lies near
        } tapes[] = {{555, 13, 4, 270.0f}, {555, 13, 4, 0.0f}, {556, 12, 6, 4300.0f}};
        const float agl = f.y_agl_mtr;
        for (const auto& t : tapes) {
            SCOPED_TRACE(testing::Message() << t.code << " at " << t.near);
            const int slot = fh_slot_of(t.code);
            ASSERT_GE(slot, 0);
            const float mod = num_mod_scroll[t.row];
            ASSERT_GT(mod, 0.0f);
            const long long value = std::llround(std::round(t.near / mod) * mod);
            // the number stands below the drum's band (none is drawn in or
            // next to it): two cells clear of it, in slot pixels
            const int l1 = PANEL_OVERLAY_TEX + slot, l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + slot;
            const float drop =
                ren.tex_dy_vis[l1] / 28.0f + 2.0f * ren.tex_dy_vis[l4] / (float)ins_cut_rows(t.code, 4, 0) + 6.0f;
            const float past = drop / scale_scroll[t.row];
            if (t.code == 555) {
                f.v_ind_kts = ((float)value + past) / (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
            } else {
                // 2,000 ft above the ground: its mark stands off the number
                f.h_ind_ft = (float)value + past;
                f.y_agl_mtr = 2000.0f / con.mtrstoft;
            }
            for (int k = 0; k < 2; k++) fh_frame();
            const auto with = fh_grab();
            // a tick step of nothing draws no ticks and no numbers, the
            // layout left as it is
            const float step = sma_tic_scroll[t.row];
            sma_tic_scroll[t.row] = 0.0f;
            const auto without = fh_grab();
            sma_tic_scroll[t.row] = step;
            // the drum's columns cut to no width: the frame without the drum
            float cols[GLASS_SCROLL_COLS];
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) {
                cols[c] = s_rgt_scroll[t.row][c];
                s_rgt_scroll[t.row][c] = s_lft_scroll[t.row][c];
            }
            const auto no_drum = fh_grab();
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) s_rgt_scroll[t.row][c] = cols[c];
            fh_picture strip;
            const std::string& p = ins_path[t.code];
            ASSERT_TRUE(fh_read_png(bmp_path + p.substr(0, p.size() - 4) + "-4.png", &strip));
            const int rows = ins_cut_rows(t.code, 4, 0);
            ASSERT_GE(rows, t.dig) << "a row for each place";
            const float S = veh[0].ins_size[slot];
            const float cs = (float)strip.w / 16.0f * S;
            const float wx = veh[0].ins_x[slot] + 512.0f - veh[0].HUD_ctr_x + mnw.x_off;
            const float wy = veh[0].ins_y[slot] + (float)mnw.y_res_now * 0.5f / s - veh[0].HUD_ctr_y[0];
            const std::string shown = std::to_string(value);
            const float y = wy - 6.0f * S - drop * S;
            double found = -1.0;
            float at = 0.0f;
            for (float dx = -80.0f; dx <= 60.0f; dx += 0.5f) {
                double worst = 1.0;
                for (size_t i = 0; i < shown.size() && worst > found; i++) {
                    double r = 0.0;
                    const int place = (int)(shown.size() - 1 - i);
                    const float x = wx + dx + (float)i * cs;
                    if (hud_tape_digit(with, without, strip, place, rows, x * s, y * s, S * s, &r) != shown[i] - '0')
                        r = 0.0;
                    worst = std::min(worst, r);
                }
                if (worst > found) found = worst, at = dx;
            }
            EXPECT_GE(found, 0.9) << shown << " read whole at best at " << at;
            // the drum's window: what the drum adds to the frame
            int x0 = FH_SCREEN_W, x1 = -1, y0 = FH_SCREEN_H, y1 = -1;
            for (int py = 0; py < FH_SCREEN_H; py++)
                for (int px = 0; px < FH_SCREEN_W; px++) {
                    const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                    if (std::abs(with[o] - no_drum[o]) + std::abs(with[o + 1] - no_drum[o + 1]) +
                            std::abs(with[o + 2] - no_drum[o + 2]) <=
                        30)
                        continue;
                    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                }
            ASSERT_GE(x1, x0) << "the read-out draws";
            int under = 0;
            for (int py = y0; py <= y1; py++)
                for (int px = x0; px <= x1; px++) {
                    const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                    under += std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                                 std::abs(with[o + 2] - without[o + 2]) >
                             30;
                }
            EXPECT_EQ(under, 0) << "tape pixels under the read-out at " << x0 << ".." << x1 << ", " << y0 << ".." << y1;
        }
        // the altitude's drum reads feet, each place whole from its own
        // column of the drum picture: 958 ft is 0 0 9 5 8 on five places (its
        // tenths of a hundred once read "009 6"), and 165,910 ft, where the
        // re-entry starts, 1 6 5 9 1 0 on six (five once dropped its 1)
        const struct {
            float ft;
            int places;  // drawn
            const char* reads;
        } drums[] = {{958.0f, 5, "00958"}, {165910.0f, 6, "165910"}};
        for (const auto& dr : drums) {
            SCOPED_TRACE(std::to_string(dr.ft) + " ft");
            const int slot = fh_slot_of(556);
            ASSERT_GE(slot, 0);
            f.h_ind_ft = dr.ft;
            f.y_agl_mtr = 2000.0f / con.mtrstoft;
            for (int k = 0; k < 2; k++) fh_frame();
            const auto with = fh_grab();
            float cols[GLASS_SCROLL_COLS];
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) {
                cols[c] = s_rgt_scroll[12][c];
                s_rgt_scroll[12][c] = s_lft_scroll[12][c];
            }
            const auto no_drum = fh_grab();
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) s_rgt_scroll[12][c] = cols[c];
            fh_picture drum;
            const std::string& p = ins_path[556];
            ASSERT_TRUE(fh_read_png(bmp_path + p.substr(0, p.size() - 4) + "-1.png", &drum));
            int columns = 0;
            while (columns < GLASS_SCROLL_COLS && s_rgt_scroll[12][columns] > s_lft_scroll[12][columns]) columns++;
            ASSERT_GE(columns, 6) << "a place for each of a re-entry's 165,910 ft";
            const int places = dr.places;
            const int l1 = PANEL_OVERLAY_TEX + slot, l3 = PANEL_OVERLAY_TEX + 2 * VEH_INS + slot,
                      l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + slot;
            const float S = veh[0].ins_size[slot];
            const float wx = veh[0].ins_x[slot] + 512.0f - veh[0].HUD_ctr_x + mnw.x_off;
            const float wy = veh[0].ins_y[slot] + (float)mnw.y_res_now * 0.5f / s - veh[0].HUD_ctr_y[0];
            // where the tape sets its drum: left of the tick column, clear of it
            const float L = s_lft_scroll[12][0], half = 0.5f * (s_rgt_scroll[12][places - 1] - L);
            const float cell = ren.tex_dx_vis[l4] / 16.0f;
            float x_drum = -40.0f;
            if (x_drum - half < -19.0f + cell && -19.0f < x_drum + half) x_drum = -19.0f - half;
            const float xo = std::round((x_drum - L - half) * S + wx), yo = std::round(wy);
            const float hh = std::round(ren.tex_dy_vis[l3] * 0.5f) - 1.0f;
            const float clip = ren.tex_dy_vis[l1] / 28.0f * S;
            std::string shown;
            for (int c = 0; c < places; c++) {
                const float sl = s_lft_scroll[12][c], sr = s_rgt_scroll[12][c];
                const float tb = t_bot_scroll[12][c], tt = t_top_scroll[12][c];
                int pick = -1;
                double best = 0.6;
                for (int d = 0; d <= 9; d++) {
                    const float tc = tb + ((float)d + 1.5f) * (tt - tb) / 14.0f;
                    std::vector<double> a, m;
                    for (int py = (int)std::floor((yo - hh * S) * s); py < (int)std::ceil((yo + hh * S) * s); py++) {
                        if (std::fabs(((float)py + 0.5f) / s - yo) > clip) continue;
                        for (int px = (int)std::floor((xo + sl * S) * s); px < (int)std::ceil((xo + sr * S) * s); px++) {
                            const int ts = (int)std::floor(sl + (((float)px + 0.5f) / s - xo - sl * S) / S);
                            const int tt2 = (int)std::floor(tc - hh + (((float)py + 0.5f) / s - yo + hh * S) / S);
                            if (ts < 0 || ts >= drum.w || tt2 < 0 || tt2 >= drum.h) continue;
                            if (px < 0 || py < 0 || px >= FH_SCREEN_W || py >= FH_SCREEN_H) continue;
                            const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                            a.push_back(drum.alpha(ts, tt2));
                            m.push_back(std::abs(with[o] - no_drum[o]) + std::abs(with[o + 1] - no_drum[o + 1]) +
                                        std::abs(with[o + 2] - no_drum[o + 2]));
                        }
                    }
                    if (a.empty()) continue;
                    const double r = fh_correlation(a, m, 0);
                    if (r > best) best = r, pick = d;
                }
                shown += pick < 0 ? '?' : (char)('0' + pick);
            }
            EXPECT_EQ(shown, dr.reads) << "the drum at " << dr.ft << " ft";
        }
        f.y_agl_mtr = agl;
        for (int k = 0; k < 2; k++) fh_frame();
        // at rest the speed read-out shows 008, its last place rolling: in
        // the band of rows across the drum the places that stand still share
        // one baseline, and no tape number beside them reads as one more
        // place (the tick column, crossing the band, left aside)
        {
            const int slot = fh_slot_of(555);
            ASSERT_GE(slot, 0);
            f.v_ind_kts = 8.35f / (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
            for (int k = 0; k < 2; k++) fh_frame();
            float keep[4];
            for (int k = 0; k < 4; k++) keep[k] = ren.tex_dx_vis[PANEL_OVERLAY_TEX + k * VEH_INS + slot];
            // the tape's numbers, ticks and drum alone (no frame, no bugs):
            // against the frame with a tick step of nothing and the drum's
            // columns cut to no width, the layout left as it is
            ren.tex_dx_vis[PANEL_OVERLAY_TEX + VEH_INS + slot] = 0.0f;
            ren.tex_dx_vis[PANEL_OVERLAY_TEX + 2 * VEH_INS + slot] = 0.0f;
            const auto with = fh_grab();
            const float step = sma_tic_scroll[13];
            sma_tic_scroll[13] = 0.0f;
            float cols[GLASS_SCROLL_COLS];
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) {
                cols[c] = s_rgt_scroll[13][c];
                s_rgt_scroll[13][c] = s_lft_scroll[13][c];
            }
            const auto none = fh_grab();
            for (int c = 0; c < GLASS_SCROLL_COLS; c++) s_rgt_scroll[13][c] = cols[c];
            sma_tic_scroll[13] = step;
            for (int k = 0; k < 4; k++) ren.tex_dx_vis[PANEL_OVERLAY_TEX + k * VEH_INS + slot] = keep[k];
            const int l1 = PANEL_OVERLAY_TEX + slot, l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + slot;
            const float S = veh[0].ins_size[slot];
            const float wx = veh[0].ins_x[slot] + 512.0f - veh[0].HUD_ctr_x + mnw.x_off;
            const float wy = veh[0].ins_y[slot] + (float)mnw.y_res_now * 0.5f / s - veh[0].HUD_ctr_y[0];
            const float band = ren.tex_dy_vis[l1] / 28.0f + ren.tex_dy_vis[l4] / (float)ins_cut_rows(555, 4, 0);
            const int r0 = (int)std::floor((wy - band * S) * s), r1 = (int)std::ceil((wy + band * S) * s);
            const float c = ren.tex_dx_vis[l4] / 16.0f;
            const int t0 = (int)std::floor((wx + 5.0f * S) * s) - 1, t1 = (int)std::ceil((wx + (5.0f + c) * S) * s) + 1;
            // the runs of inked columns across the band, each with its lowest
            // and highest inked row
            struct run {
                int x0, x1, lo, hi;
            };
            std::vector<run> runs;
            for (int px = 0; px < FH_SCREEN_W; px++) {
                int lo = FH_SCREEN_H, hi = -1;
                if (px < t0 || px > t1)
                    for (int py = std::max(r0, 0); py <= std::min(r1, FH_SCREEN_H - 1); py++) {
                        const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                        if (std::abs(with[o] - none[o]) + std::abs(with[o + 1] - none[o + 1]) +
                                std::abs(with[o + 2] - none[o + 2]) >
                            30)
                            lo = std::min(lo, py), hi = std::max(hi, py);
                    }
                if (hi < 0) continue;
                if (!runs.empty() && runs.back().x1 == px - 1)
                    runs.back() = {runs.back().x0, px, std::min(runs.back().lo, lo), std::max(runs.back().hi, hi)};
                else
                    runs.push_back({px, px, lo, hi});
            }
            // the rightmost run is the rolling place
            std::string seen;
            for (const run& r : runs)
                seen += " " + std::to_string(r.x0) + ".." + std::to_string(r.x1) + " rows " + std::to_string(r.lo) +
                        ".." + std::to_string(r.hi);
            ASSERT_EQ(runs.size(), 3u) << "the drum's three places alone in the band " << r0 << ".." << r1
                                       << ", ticks " << t0 << ".." << t1 << ":" << seen;
            for (size_t i = 1; i + 1 < runs.size(); i++) {
                EXPECT_NEAR(runs[i].lo, runs[0].lo, 1) << "place at " << runs[i].x0 << " against " << runs[0].x0;
                EXPECT_NEAR(runs[i].hi, runs[0].hi, 1) << "place at " << runs[i].x0 << " against " << runs[0].x0;
            }
        }
        // the heading read-out over the rose: three places, each whole from
        // its row of the strip, centred above the rose's window
        {
            const int slot = fh_slot_of(557);
            ASSERT_GE(slot, 0);
            for (int g = 0; g < 2; g++) f.psi_ind_mag[g] = 147.0f;
            for (int k = 0; k < 2; k++) fh_frame();
            const int l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + slot, l3 = PANEL_OVERLAY_TEX + 2 * VEH_INS + slot;
            const auto with = fh_grab();
            const float keep = ren.tex_dx_vis[l4];
            ren.tex_dx_vis[l4] = 0.0f;
            const auto without = fh_grab();
            ren.tex_dx_vis[l4] = keep;
            fh_picture strip;
            const std::string& p = ins_path[557];
            ASSERT_TRUE(fh_read_png(bmp_path + p.substr(0, p.size() - 4) + "-4.png", &strip));
            const int rows = ins_cut_rows(557, 4, 0);
            ASSERT_EQ(rows, 3) << "a row for each place";
            const float S = veh[0].ins_size[slot];
            const float cw = (float)strip.w / 16.0f;
            const float wx = veh[0].ins_x[slot] + 512.0f - veh[0].HUD_ctr_x + cus_dat_1[557];
            const float wy = veh[0].ins_y[slot] + (float)mnw.y_res_now * 0.5f / s - veh[0].HUD_ctr_y[0] + cus_dat_2[557];
            const float x0 = std::round(-1.5f * cw * S + wx) + mnw.x_off;
            const float y0 = std::round((0.5f * ren.tex_dy_vis[l3] - cus_dat_2[557] + 3.0f) * S + wy) - 6.0f * S;
            for (int place = 2; place >= 0; place--)
                EXPECT_EQ(hud_tape_digit(with, without, strip, place, rows, (x0 + (float)(2 - place) * cw * S) * s, y0 * s,
                                         S * s),
                          "147"[2 - place] - '0')
                    << "the heading's place " << place;
        }
    }

    // each symbol of the display from the frame: what it draws (the frame
    // with its pictures against the frame without them) shares no pixel
    // with what any other draws, so no number stands on a read-out; a
    // read-out whose value shows no digit draws nothing at all, no empty box
    {
        auto hidden = [](int slot) {
            float keep[4];
            for (int k = 0; k < 4; k++) {
                keep[k] = ren.tex_dx_vis[PANEL_OVERLAY_TEX + k * VEH_INS + slot];
                ren.tex_dx_vis[PANEL_OVERLAY_TEX + k * VEH_INS + slot] = 0.0f;
            }
            const auto shot = fh_grab();
            for (int k = 0; k < 4; k++) ren.tex_dx_vis[PANEL_OVERLAY_TEX + k * VEH_INS + slot] = keep[k];
            return shot;
        };
        f.vx = f.vy = f.vz = 0.0f;
        f.Mach = 0.0f;
        f.vvi_ind_fpm = 0.0f;
        nav.radalt_bug_ft = 0.0f;
        const auto all = fh_grab();
        std::vector<int> owner((size_t)FH_SCREEN_W * FH_SCREEN_H, -1);
        for (int code = 555; code <= 572; code++) {
            const int slot = fh_slot_of(code);
            ASSERT_GE(slot, 0) << code;
            const auto without = hidden(slot);
            int drawn = 0;
            for (size_t p = 0; p < owner.size(); p++) {
                const unsigned char *a = &all[3 * p], *b = &without[3 * p];
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30) continue;
                drawn++;
                if (owner[p] >= 0) {
                    ADD_FAILURE() << "code " << code << " draws on code " << owner[p] << " at " << p % FH_SCREEN_W << ", "
                                  << p / FH_SCREEN_W;
                    break;
                }
                owner[p] = code;
            }
            // at rest on the runway with no decision height set these read
            // 0: blank digits (the Mach number its point), nothing else
            if (code == 562 || code == 566 || code == 568) {
                EXPECT_EQ(drawn, 0) << "code " << code << " reads 0 and shows a box";
            }
            if (code == 563) {
                EXPECT_LE(drawn, 12) << "the Mach number reads 0 and shows a box";
            }
            // the tapes, the heading scales, the setting and the source show
            if (code <= 558 || code == 564 || code == 572) {
                EXPECT_GT(drawn, 20) << "code " << code;
            }
        }
    }

    // every switch and the battery off: the HUD view still draws it
    stg.HUD_on = 0;
    stg.avionics = 0;
    stg.battery = 0;
    for (int e = 0; e < 8; e++) stg.generator[e] = 0;
    std::vector<unsigned char> dark;
    EXPECT_NEAR(horizon_row(horizon, bx, by, &dark), want, 1.0f) << "switched off";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
