// The legacy attitude indicators: which gyro turns the ball, the glass
// gate, the flight director's commands, parking and filter, the gyro flag
// and the symbol knob, read from the captured quads and recorded needles.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy_local.h"
#include "panel/legacy/old_atlas_table.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_gauge_support.h"

extern "C" {
void __real__Z19OLD_update_arthorizv();
}

namespace {

class LegacyAttitude : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(90)) GTEST_SKIP() << "no display";
        flt_struct& f = flt[0];
        for (int g = 0; g < 2; g++) f.phi_ind[g] = f.the_ind[g] = 0.0f;
        f.gyro_force[1] = 1.0f;
        f.fail_stat[7] = 0;
        f.slip_ind_deg = 0.0f;
        stg.avionics = 1;
        stg.inverter[0] = 1;
        veh[0].has_SC_fd = veh[0].has_DC_fd = 0;
        nav.mode_fdir = 0;
        nav.mode_hdng = nav.mode_alt_ = 9;
        nav.mode_hnav = nav.mode_vnav = 0;
        nav.fd_roll = nav.fd_ptch = 0.0f;
        nav.ah_adjust = 0.0f;
        net.getting_FD = 0;
        mnw.prd_FM = 0.5f;  // the director's filter takes the command at once
        mnw.mouse_clicked = mnw.delay_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        alert_trial = 0;
    }
};

std::vector<fb_prim> draw(int type)
{
    ins_type = type;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    panel_calls = panel_calls_struct{};
    return fb_capture([] { __real__Z19OLD_update_arthorizv(); });
}

// A captured piece: where its texels land on the screen. The map is read
// from three corners of one of its triangles (texels to window pixels).
struct ah_piece {
    bool found = false;
    float a[2], b[2], c[2];    // window = a * s + b * t + c, s and t in texels
    float s = 0.0f, t = 0.0f;  // the middle of the texels it shows
    // The window point of texel (s, t).
    float x(float s_, float t_) const { return a[0] * s_ + b[0] * t_ + c[0]; }
    float y(float s_, float t_) const { return a[1] * s_ + b[1] * t_ + c[1]; }
    // Where its texture's rows point, degrees clockwise from straight up.
    float angle() const { return std::atan2(b[0], b[1]) * 57.29578f; }
};

float centre_s(const old_atlas_rect& r) { return 0.5f * (r.s1 + r.s2); }
float centre_t(const old_atlas_rect& r) { return 0.5f * (r.t1 + r.t2); }

// The polygons (the quads come back as triangles) whose texels all lie
// within atlas piece r slid dt texels up, `tol` texels of slack, read as
// one piece.
ah_piece piece(const std::vector<fb_prim>& prims, const old_atlas_rect& r, float dt = 0.0f, float tol = 0.5f)
{
    ah_piece out;
    float s_lo = 1e9f, s_hi = -1e9f, t_lo = 1e9f, t_hi = -1e9f;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON || p.v.size() < 3) continue;
        bool inside = true;
        for (const fb_vertex& v : p.v) {
            const float s = v.s * 512.0f, t = v.t * 512.0f;
            inside = inside && s >= r.s1 - tol && s <= r.s2 + tol && t >= r.t1 + dt - tol && t <= r.t2 + dt + tol;
        }
        if (!inside) continue;
        for (const fb_vertex& v : p.v) {
            s_lo = std::min(s_lo, v.s * 512.0f), s_hi = std::max(s_hi, v.s * 512.0f);
            t_lo = std::min(t_lo, v.t * 512.0f), t_hi = std::max(t_hi, v.t * 512.0f);
        }
        if (out.found) continue;
        const fb_vertex &v0 = p.v[0], &v1 = p.v[1], &v2 = p.v[2];
        const float ds1 = (v1.s - v0.s) * 512.0f, dt1 = (v1.t - v0.t) * 512.0f;
        const float ds2 = (v2.s - v0.s) * 512.0f, dt2 = (v2.t - v0.t) * 512.0f;
        const float det = ds1 * dt2 - ds2 * dt1;
        if (std::fabs(det) < 1e-6f) continue;
        const float d1[2] = {v1.x - v0.x, v1.y - v0.y}, d2[2] = {v2.x - v0.x, v2.y - v0.y};
        const float p0[2] = {v0.x, v0.y};
        for (int k = 0; k < 2; k++) {
            out.a[k] = (d1[k] * dt2 - d2[k] * dt1) / det;
            out.b[k] = (ds1 * d2[k] - ds2 * d1[k]) / det;
            out.c[k] = p0[k] - out.a[k] * v0.s * 512.0f - out.b[k] * v0.t * 512.0f;
        }
        out.found = true;
    }
    out.s = 0.5f * (s_lo + s_hi);
    out.t = 0.5f * (t_lo + t_hi);
    return out;
}

// The window height of a director piece's reference row at its centre
// column, above the slot origin `oy`.
float ref_height(const std::vector<fb_prim>& prims, const old_atlas_fd_piece& p, float oy)
{
    const ah_piece q = piece(prims, p.r);
    return q.found ? q.y(centre_s(p.r), p.ref) - oy : NAN;
}

}  // namespace

TEST_F(LegacyAttitude, EachTypeFollowsItsGyro)
{
    flt_struct& f = flt[0];
    f.phi_ind[0] = 10.0f;
    f.phi_ind[1] = -20.0f;
    f.the_ind[0] = 5.0f;
    f.the_ind[1] = -8.0f;
    struct {
        int code;
        float bank, pitch;
        const old_atlas_rect *roll, *ladder;
        float k;
    } cases[] = {
        {90, 10.0f, 5.0f, &old_ah_mech_roll, &old_ah_mech_pitch, OLD_AH_MECH_PITCH_K},
        {448, -20.0f, -8.0f, &old_ah_mech_roll, &old_ah_mech_pitch, OLD_AH_MECH_PITCH_K},
        {91, -20.0f, -8.0f, &old_ah_glass_roll, &old_ah_glass_pitch, OLD_AH_GLASS_PITCH_K},
        {166, -20.0f, -8.0f, &old_ah_glass_roll, &old_ah_glass_pitch, OLD_AH_GLASS_PITCH_K},
    };
    for (const auto& c : cases) {
        const auto prims = draw(c.code);
        const ah_piece roll = piece(prims, *c.roll);
        ASSERT_TRUE(roll.found) << c.code;
        // a bank turns the ball the other way on the screen
        EXPECT_NEAR(roll.angle(), -c.bank, 0.05f) << c.code;
        const bool mech = c.roll == &old_ah_mech_roll;
        const float ox = mech ? 198.0f : 200.0f, oy = mech ? 302.0f : 300.0f;
        EXPECT_NEAR(roll.x(centre_s(*c.roll), centre_t(*c.roll)), ox, 0.01f) << c.code;
        EXPECT_NEAR(roll.y(centre_s(*c.roll), centre_t(*c.roll)), oy, 0.01f) << c.code;
        // the ladder slides k texels a degree behind its window
        const ah_piece ladder = piece(prims, *c.ladder, c.pitch * c.k, 0.01f);
        ASSERT_TRUE(ladder.found) << c.code;
        EXPECT_NEAR(ladder.t - centre_t(*c.ladder), c.pitch * c.k, 0.01f) << c.code;
        EXPECT_TRUE(piece(prims, mech ? old_ah_mech_cover : old_ah_glass_cover).found) << c.code;
    }
    // the mechanical window is an octagon: its corners cut at 32 of 64
    f.phi_ind[0] = 0.0f;
    const auto prims = draw(90);
    int cut = 0;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v)
            cut += std::fabs(std::fabs(v.x - 198.0f) - 32.0f) < 0.01f && std::fabs(std::fabs(v.y - 302.0f) - 64.0f) < 0.01f;
    EXPECT_GE(cut, 4);
}

TEST_F(LegacyAttitude, GlassDrawsNothingWithoutItsDisplay)
{
    flt[0].slip_ind_deg = 4.0f;
    auto prims = draw(92);
    const auto ball = panel_calls.named("OLD_plot_INS_handle");
    ASSERT_EQ(ball.size(), 1u);
    EXPECT_FLOAT_EQ(ball[0].args[0], -4.0f) << "a unit a degree, against the slip";
    EXPECT_FLOAT_EQ(ball[0].args[1], -75.0f);
    struct {
        int avionics, fail;
        float supply;
    } dark[] = {{1, 6, 1.0f}, {0, 0, 1.0f}, {1, 0, 0.1f}};
    for (const auto& d : dark) {
        stg.avionics = d.avionics;
        flt[0].fail_stat[7] = d.fail;
        og_supply(d.supply);
        for (int code : {91, 166, 484}) {
            prims = draw(code);
            EXPECT_TRUE(prims.empty()) << code << ": not even the cover";
            EXPECT_TRUE(panel_calls.calls.empty()) << code;
        }
        // the mechanical ones make no power test
        EXPECT_FALSE(draw(448).empty());
    }
}

TEST_F(LegacyAttitude, DirectorCommandsParkingAndFilter)
{
    veh[0].has_SC_fd = 1;
    // off: the bars stand 44 degrees of command up, beyond the glass clip
    EXPECT_NEAR(ref_height(draw(90), old_fd_mech_bars, 302.0f), 39.6f, 0.01f);
    EXPECT_NEAR(ref_height(draw(91), old_fd_glass_bars, 300.0f), 70.4f, 0.01f);
    ins_size = 2.0f;
    EXPECT_NEAR(ref_height(draw(91), old_fd_glass_bars, 300.0f), 140.8f, 0.01f) << "44 units of the slot's scale";
    ins_size = 1.0f;

    // on, in heading and altitude modes: commands held to 45 and 20 degrees
    nav.mode_fdir = 1;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    nav.fd_roll = 80.0f;
    nav.fd_ptch = -50.0f;
    auto prims = draw(90);
    const ah_piece bars = piece(prims, old_fd_mech_bars.r);
    ASSERT_TRUE(bars.found);
    EXPECT_NEAR(bars.angle(), 45.0f, 0.05f) << "the bars bank toward the command";
    EXPECT_NEAR(ref_height(prims, old_fd_mech_bars, 302.0f), -20.0f * 0.9f, 0.01f);

    // no lateral or vertical mode: no command; a captured one commands
    nav.mode_hdng = 9;
    nav.mode_alt_ = 9;
    nav.mode_hnav = 19;
    EXPECT_NEAR(ref_height(draw(90), old_fd_mech_bars, 302.0f), 0.0f, 0.01f);
    EXPECT_NEAR(piece(draw(90), old_fd_mech_bars.r).angle(), 45.0f, 0.05f);
    nav.mode_hnav = 0;
    EXPECT_NEAR(piece(draw(90), old_fd_mech_bars.r).angle(), 0.0f, 0.05f);

    // commands from the data input show with the director off, parked
    nav.mode_fdir = 0;
    net.getting_FD = 1;
    nav.fd_roll = -10.0f;
    nav.fd_ptch = 5.0f;
    prims = draw(90);
    EXPECT_NEAR(piece(prims, old_fd_mech_bars.r).angle(), -10.0f, 0.05f);
    EXPECT_NEAR(ref_height(prims, old_fd_mech_bars, 302.0f), (5.0f + 44.0f) * 0.9f, 0.01f);

    // half a second's lag: a fifth of the way in a tenth of a second
    mnw.prd_FM = 0.1f;
    nav.fd_roll = 30.0f;
    EXPECT_NEAR(piece(draw(90), old_fd_mech_bars.r).angle(), 0.8f * -10.0f + 0.2f * 30.0f, 0.05f);
    // a command a plug-in left non-finite is none
    mnw.prd_FM = 0.5f;
    nav.fd_roll = NAN;
    EXPECT_NEAR(piece(draw(90), old_fd_mech_bars.r).angle(), 0.0f, 0.05f);
    net.getting_FD = 0;
}

TEST_F(LegacyAttitude, DoubleCueBarsAndTheSymbol)
{
    veh[0].has_DC_fd = 1;
    nav.mode_fdir = 1;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 15;
    nav.fd_roll = 12.0f;
    nav.fd_ptch = 3.0f;
    nav.ah_adjust = 4.0f;
    auto prims = draw(448);
    const auto bars = panel_calls.named("OLD_plot_INS_needle");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_FLOAT_EQ(bars[0].args[0], 12.0f) << "a unit a degree of roll command";
    EXPECT_FLOAT_EQ(bars[0].args[1], -34.0f);
    EXPECT_FLOAT_EQ(bars[1].args[1], 3.0f);
    EXPECT_FLOAT_EQ(bars[1].args[2], 90.0f);
    EXPECT_FALSE(piece(prims, old_fd_mech_bars.r).found) << "no single-cue bars";
    // the plain symbol at the knob's height, the single-cue one otherwise
    EXPECT_NEAR(ref_height(prims, old_fd_mech_plane, 302.0f), 4.0f, 0.01f);
    veh[0].has_SC_fd = 1;
    EXPECT_NEAR(ref_height(draw(448), old_fd_mech_sc_plane, 302.0f), 4.0f, 0.01f);
    prims = draw(93);
    EXPECT_NEAR(ref_height(prims, old_fd_glass_sc_plane, 300.0f), 0.0f, 0.01f);
    const ah_piece sym = piece(prims, old_fd_glass_sc_plane.r);
    ASSERT_TRUE(sym.found);
    EXPECT_NEAR(sym.angle(), 0.0f, 0.01f) << "the symbol stays level";
}

// The only case that draws type 460: its flag starts at 0 with the program.
TEST_F(LegacyAttitude, GyroFlagSwingsWithALag)
{
    // the flag starts at 0 and moves only as frames pass
    mnw.prd_FM = 0.0f;
    flt[0].phi_ind[0] = 10.0f;
    flt[0].phi_ind[1] = -20.0f;
    EXPECT_NEAR(piece(draw(460), old_ah_mech_roll).angle(), 20.0f, 0.05f) << "on the electric gyro";
    ASSERT_EQ(og_needles(60).size(), 1u);
    EXPECT_FLOAT_EQ(og_needles(60)[0], 0.0f);
    const auto flag = panel_calls.named("OLD_plot_INS_needle");
    EXPECT_FLOAT_EQ(flag[0].args[0], -60.0f);
    EXPECT_FLOAT_EQ(flag[0].args[1], -40.0f);
    EXPECT_FLOAT_EQ(flag[0].win_x, 198.0f) << "about the moved origin";

    struct {
        float force, supply;
        int inverter;
        float angle;
    } steps[] = {
        {0.1f, 1.0f, 1, 10.0f},    // no drive: toward 20
        {1.0f, 1.0f, 1, -17.5f},   // running: toward -45
        {1.0f, 1.0f, 0, 1.25f},    // no inverter
        {1.0f, 0.1f, 1, 10.625f},  // no supply
    };
    mnw.prd_FM = 0.5f;
    for (const auto& s : steps) {
        flt[0].gyro_force[1] = s.force;
        og_supply(s.supply);
        stg.inverter[0] = s.inverter;
        stg.inverter[1] = 0;
        draw(460);
        EXPECT_NEAR(og_needles(60).at(0), s.angle, 1e-3f) << s.force << " " << s.supply << " " << s.inverter;
    }
    og_supply(1.0f);
    stg.inverter[0] = 1;
    stg.avionics = 0;
    draw(460);
    EXPECT_NEAR(og_needles(60).at(0), 0.5f * 10.625f - 0.5f * 45.0f, 1e-3f) << "the avionics switch plays no part";
    EXPECT_TRUE((draw(448), og_needles(60).empty())) << "only 460 has a flag";
}

TEST_F(LegacyAttitude, SymbolKnob)
{
    struct {
        float size, dx, dy;
        int click, drag;
        float from, to;
    } cases[] = {
        {1, 53, -47, 1, 0, 0.0f, 1.0f},   // upper right of (50, -50): up
        {1, 47, -53, 1, 0, 0.0f, -1.0f},  // lower left: down
        {1, 53, -53, 1, 0, 0.0f, 0.0f},   // on the diagonal: nothing
        {1, 53, -47, 1, 1, 0.0f, 5.0f},   // held: 10 a second
        {1, 53, -47, 1, 0, 5.0f, 5.0f},   // held within -5 ... 5
        {1, 0, 0, 0, 0, 9.0f, 5.0f},      // every frame, also untouched
        {2, 103, -97, 1, 0, 0.0f, 1.0f},  // twice the size: about (100, -100)
        {2, 53, -47, 1, 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        ins_size = c.size;
        nav.ah_adjust = c.from;
        // the knob lies about the origin moved 2 left and 2 up
        mnw.mx = 198.0f + c.dx;
        mnw.my = 302.0f + c.dy;
        mnw.mouse_clicked = c.click;
        mnw.delay_dragging = c.drag;
        draw(90);
        EXPECT_FLOAT_EQ(nav.ah_adjust, c.to) << c.size << " (" << c.dx << ", " << c.dy << ")";
    }
}
