// The attitude, altitude and vertical-speed instruments: their laws against
// a second reckoning in Python (tests/panel/instruments/ins_laws.py), and
// what they draw, set by their knobs and refuse, from captured quads.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"
#include "tests/support/outside_program.h"

namespace {

// Checks the horizon, altimeter and vertical-speed code in two ways. The law tests call the angle
// and lag functions directly and compare them with numbers from a Python script or worked by hand.
// The drawing tests set global records, run one instrument's update function under capture and
// look at the quads that come out, picked by strip layer and frame. Drum and tape calls pass
// through wrappers that note their arguments in drum_calls before the real plotter runs. Because
// the state is global, the fixture sets it anew before each drawing test.
struct drum_call {
    std::string name;
    std::vector<float> args;
};
std::vector<drum_call> drum_calls;

}  // namespace

// The drums and tapes the altimeters and the linear VSI hand on, recorded on
// their way to the real plotters (--wrap).
extern "C" {
// The linker's --wrap option sends calls of a symbol to __wrap_ plus its name and resolves __real_
// plus its name to the genuine function. The names here carry the C++ mangled form, in which
// fffiiii stands for three floats and four ints, so a change to the plotter's parameters needs the
// same change here and in the link options. C linkage keeps the compiler from mangling them a
// second time.
void __real__Z20plot_solid_0_10_vertfffiiii(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                                            int lit);
void __real__Z20plot_solid_tape_vertfffii(float x, float y, float val, int mask_num, int num_masks);
void __wrap__Z20plot_solid_0_10_vertfffiiii(float x, float y, float val, int num_dig, int mask_num, int num_masks,
                                            int lit)
{
    // The integers are stored as floats so one vector holds the whole call. Tests index it in this
    // order: x, y, value, digits, mask, number of masks, lit.
    drum_calls.push_back({"drum", {x, y, val, (float)num_dig, (float)mask_num, (float)num_masks, (float)lit}});
    __real__Z20plot_solid_0_10_vertfffiiii(x, y, val, num_dig, mask_num, num_masks, lit);
}
void __wrap__Z20plot_solid_tape_vertfffii(float x, float y, float val, int mask_num, int num_masks)
{
    // A tape has no digit count or lit argument, so its mask sits at index 3 where a drum's is at
    // 4.
    drum_calls.push_back({"tape", {x, y, val, (float)mask_num, (float)num_masks}});
    __real__Z20plot_solid_tape_vertfffii(x, y, val, mask_num, num_masks);
}
}

namespace {

// Runs the reference script and hands back its text, one kind word followed by its numbers for
// each point.
std::string laws_output()
{
    return outside_output("/usr/bin/python3 '" + std::string(AVIORA_SOURCE_DIR) + "/tests/panel/instruments/ins_laws.py'");
}

// Reads the script's output word by word: the kind decides how many numbers follow and which
// function they are held against. The loop ends when no further word can be read.
TEST(FlightInstrumentLaws, AgreeWithTheReference)
{
    CON_init_tables();
    // With cus_rnd_use at zero the dials use their default scales, which are the ones compared
    // here.
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    std::istringstream in(laws_output());
    std::string kind;
    int points = 0;
    while (in >> kind) {
        SCOPED_TRACE(kind);
        if (kind == "vsi") {
            int code;
            float v, want;
            in >> code >> v >> want;
            EXPECT_NEAR(vvi_round_angle(code, v), want, 0.01f) << code << " " << v;
        } else if (kind == "efis") {
            float v, want;
            in >> v >> want;
            EXPECT_NEAR(vvi_efis_angle(v), want, 0.01f) << v;
        } else if (kind == "alt") {
            float h, want[3], got[3];
            in >> h >> want[0] >> want[1] >> want[2];
            alt_needle_angles(h, got);
            // The angles are not wrapped at 360, so the allowance grows with them: 450 degrees may
            // be off by 0.45, while near zero the fixed 1e-4 still leaves room for rounding.
            for (int i = 0; i < 3; i++) EXPECT_NEAR(got[i], want[i], 1e-3f * std::fabs(want[i]) + 1e-4f) << h;
        } else if (kind == "flag" || kind == "fd") {
            float secs, prd, term = 45.0f, want;
            in >> secs >> prd;
            if (kind == "fd") in >> term;
            in >> want;
            // The flag swings from -45 towards 45 with the whole frame time as its step; a
            // director bar starts at 0, heads for the given term and steps by half the frame time.
            float x = kind == "flag" ? -45.0f : 0.0f;
            const float h = kind == "flag" ? prd : prd * 0.5f;
            // Rounding matters, since a quotient such as 1 / 0.05 may land just under 20 in
            // floating point and truncation would drop a step.
            for (int i = 0; i < (int)std::lround(secs / prd); i++) x = ah_lag(x, term, h);
            EXPECT_NEAR(x, want, 1e-3f) << prd;
        } else if (kind == "hpa") {
            float hg, want;
            in >> hg >> want;
            EXPECT_NEAR(hg * con.hg_tomil, want, 2e-4f * want) << hg;
            if (hg == 29.92f) {
                EXPECT_EQ(std::lround(want), 1013);
                EXPECT_EQ(std::lround(hg * con.hg_tomil), 1013);
            }
        } else {
            ADD_FAILURE() << "unknown line";
            // After an unknown word the number of values to skip is not known, so reading on would
            // take numbers for kinds.
            break;
        }
        points++;
    }
    // Without this an empty output, as from a script that did not run, would pass with nothing
    // compared.
    EXPECT_GT(points, 150);
    // the flag is about 63 % of its way after a second of frames
    float a = -45.0f;
    // Twenty steps of 0.05 make one second. The exact lag gives 1 - 1/e = 0.632 and a stepwise one
    // 1 - 0.95^20 = 0.642; the tolerance takes in both.
    for (int i = 0; i < 20; i++) a = ah_lag(a, 45.0f, 0.05f);
    EXPECT_NEAR((a + 45.0f) / 90.0f, 0.63f, 0.02f);
}

TEST(FlightInstrumentLaws, ScalesOfTheirOwn)
{
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    float want[3], got[3];
    // Taken while cus_rnd_use is still zero, so this is the default scale that the custom ones
    // below must reproduce.
    alt_needle_angles(1250.0f, want);
    struct Case {
        float lo_val, hi_val, lo_ang, hi_ang;
    } same[] = {{0, 1000, 0, 360}, {500, 1500, 0, 360}, {700, 700, 0, 360}};  // only the span counts; none: default
    for (const Case& c : same) {
        // Index 3 holds the altimeter's own scale; the vertical-speed scale further down is index
        // 2.
        veh[0].cus_rnd_use[3] = 1;
        veh[0].cus_rnd_lo_val[3] = c.lo_val;
        veh[0].cus_rnd_hi_val[3] = c.hi_val;
        veh[0].cus_rnd_lo_ang[3] = c.lo_ang;
        veh[0].cus_rnd_hi_ang[3] = c.hi_ang;
        alt_needle_angles(1250.0f, got);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(got[i], want[i], 1e-3f) << c.lo_val << " " << i;
    }
    // the EFIS scale on the aircraft's own: held within its angles, past 63
    veh[0].cus_rnd_use[2] = 1;
    veh[0].cus_rnd_lo_val[2] = -4000;
    veh[0].cus_rnd_hi_val[2] = 4000;
    veh[0].cus_rnd_lo_ang[2] = -80;
    veh[0].cus_rnd_hi_ang[2] = 80;
    // The scale is 160 degrees over 8000 fpm, or 0.02 a foot per minute: 3500 gives 70, and -9000
    // would give -180 but is held at -80.
    EXPECT_NEAR(vvi_efis_angle(3500), 70, 1e-3f);
    EXPECT_NEAR(vvi_efis_angle(-9000), -80, 1e-3f);

    // the horizon's pitch scale, and none when its two rows show one pitch
    t_bot_tape[13][0] = 18;
    // Rows 18 to 558 cover -90 to 90 degrees, so 540 rows over 180 degrees make 3 pixels a degree.
    t_top_tape[13][0] = 558;
    v_bot_tape[13][0] = -90;
    v_top_tape[13][0] = 90;
    EXPECT_FLOAT_EQ(ah_pitch_pix_per_deg(13), 3.0f);
    // Both rows now read -90. The span of zero must give a scale of 0 and not a division by it; an
    // index below the table gives 0 too.
    v_top_tape[13][0] = -90;
    EXPECT_EQ(ah_pitch_pix_per_deg(13), 0.0f);
    EXPECT_EQ(ah_pitch_pix_per_deg(-1), 0.0f);

    // the combined altimeter's airspeed tape
    EXPECT_EQ(alt_ias_tape_centre(0), 24.0f);
    // The centre lies at 24 + 0.4 per knot, so 100 knots is 64 and 550 is 244, beyond which it
    // stays put.
    EXPECT_EQ(alt_ias_tape_centre(100), 64.0f);
    EXPECT_EQ(alt_ias_tape_centre(550), 244.0f);
    EXPECT_EQ(alt_ias_tape_centre(600), 244.0f);
}

// Each term is the commanded attitude minus the present one, held within 45 either way in roll and
// 20 in pitch. A mode of 9 drops its axis unless the matching navigation mode takes over, and a
// director switched off parks its bars at -30.
TEST(FlightInstrumentLaws, FlightDirectorTerms)
{
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    net.getting_FD = 0;
    struct Case {
        const char* what;
        int fdir, hdng, hnav, alt, vnav, dc;
        float fd_roll, fd_ptch;
        float roll, pitch;
    } cases[] = {
        {"commanded bank 60 away shows 45", 1, 0, 0, 0, 0, 0, 70, 5, 45, 0},
        {"pitch error of 30 shows 20", 1, 0, 0, 0, 0, 0, 10, 35, 0, 20},
        {"and the other way", 1, 0, 0, 0, 0, 0, -50, -25, -45, -20},
        {"heading mode 9: no roll term", 1, 9, 0, 0, 0, 0, 30, 10, 0, 5},
        {"heading mode 9 with lateral navigation 19", 1, 9, 19, 0, 0, 0, 30, 10, 20, 5},
        {"altitude mode 9: no pitch term", 1, 0, 0, 9, 0, 0, 30, 10, 20, 0},
        {"off, double cue: parked left and low", 0, 0, 0, 0, 0, 1, 30, 10, -30, -30},
        {"off, single cue: parked low", 0, 0, 0, 0, 0, 0, 30, 10, 0, -30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nav.mode_fdir = c.fdir;
        nav.mode_hdng = c.hdng;
        nav.mode_hnav = c.hnav;
        nav.mode_alt_ = c.alt;
        nav.mode_vnav = c.vnav;
        nav.fd_roll = c.fd_roll;
        nav.fd_ptch = c.fd_ptch;
        veh[0].has_DC_fd = c.dc;
        float roll, pitch;
        // The aircraft is banked 10 and pitched up 5. A commanded roll of 70 leaves 60, shown as
        // 45; a commanded pitch of 35 leaves 30, shown as 20.
        ah_fd_terms(10.0f, 5.0f, &roll, &pitch);
        EXPECT_FLOAT_EQ(roll, c.roll);
        EXPECT_FLOAT_EQ(pitch, c.pitch);
    }
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// Slot 0 at (500, 400) on a powered aircraft with the avionics on, fixture
// strips of seven frames.
class FlightInstruments : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp, and the test body is then not run, so nothing tries to
        // draw without a display.
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&stg.generator), 0, sizeof stg.generator);
        stg.battery = 1;
        stg.avionics = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        net.getting_FD = 0;
        pt_strips(0, 7);
        ins_index = 0;
        mnw.win_x = 500;
        mnw.win_y = 400;
        mnw.xy_scale = 1.0f;
        mnw.x_off = 0.0f;
        ins_size = 1.0f;
        panel_input_pass = 1;
        // The list belongs to the file and outlives a test, so calls of the one before would
        // otherwise be counted.
        drum_calls.clear();
        // Each tape spans 180 rows for 90 degrees, which is 2 pixels a degree. The card shifts and
        // bar positions expected below rest on that figure.
        for (int k = 7; k < GLASS_TAPES; k++) {
            t_bot_tape[k][0] = 0;
            t_top_tape[k][0] = 180;
            v_bot_tape[k][0] = -45;
            v_top_tape[k][0] = 45;  // k = 2
        }
    }
    // Runs even when an assertion has ended the test early, so a trial mode left on does not reach
    // the next test.
    void TearDown() override { alert_trial = 0; }

    // Draws once and then drops the mouse state, so a mouse() call lasts for a single draw. A held
    // button has to be set again before every frame.
    static std::vector<pt_quad> draw(void (*f)())
    {
        auto q = pt_quads(fb_capture(f));
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        return q;
    }
    // Keeps the order of drawing, which the tests rely on when they index the result.
    static std::vector<pt_quad> layer(const std::vector<pt_quad>& q, int k)
    {
        std::vector<pt_quad> out;
        for (const pt_quad& p : q)
            if (p.layer == k) out.push_back(p);
        return out;
    }
    // Takes a point relative to the slot origin at (500, 400). A click and a drag exclude each
    // other here; hold_long marks a drag that has lasted long enough to repeat.
    static void mouse(float x, float y, bool click, bool hold_long)
    {
        mnw.mx = 500 + x;
        mnw.my = 400 + y;
        mnw.mouse_clicked = click;
        mnw.now_dragging = !click;
        mnw.delay_dragging = hold_long;
    }
};

// The card moves against the pitch along its own vertical, and so turns with the bank: 10 degrees
// is 20 pixels down when level, but 20 to the right at a bank of 90.
TEST_F(FlightInstruments, HorizonCardFollowsPitchAndBank)
{
    ins_type = 91;
    struct Case {
        float phi, theta;
        float cx, cy, angle;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {0, 10, 0, -20, 0},
        {90, 10, 20, 0, -90},
        {-30, 0, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phi);
        flt[0].phi_ind[1] = c.phi;
        flt[0].the_ind[1] = c.theta;
        const auto cards = layer(draw(update_art_horiz), 1);
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_NEAR(cards[0].cx - 500, c.cx, 0.02f);
        EXPECT_NEAR(cards[0].cy - 400, c.cy, 0.02f);
        // Compared modulo a full turn, so 270 and -90 count as the same angle.
        EXPECT_NEAR(std::remainder(cards[0].angle - c.angle, 360.0f), 0, 0.05f);
    }
    // the scale of another size moves the card as far in its pixels
    ins_size = 2;
    flt[0].phi_ind[1] = 0;
    flt[0].the_ind[1] = 10;
    // Read directly because draw() does not pass a size on to pt_quads. At size 2 the shift is 10
    // degrees x 2 pixels x 2 = 40.
    const auto cards = layer(pt_quads(fb_capture(update_art_horiz), 2), 1);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_NEAR(cards[0].cy - 400, -40, 0.02f);
}

TEST_F(FlightInstruments, GlassHorizonPowerAndFailures)
{
    ins_type = 92;
    EXPECT_FALSE(draw(update_art_horiz).empty());
    // Avionics, battery voltage and fail_stat[7] are each taken away alone and put back, so every
    // empty picture has one cause.
    stg.avionics = 0;
    EXPECT_TRUE(draw(update_art_horiz).empty());
    stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 0.1f;
    EXPECT_TRUE(draw(update_art_horiz).empty());
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].fail_stat[7] = 6;
    EXPECT_TRUE(draw(update_art_horiz).empty());
    flt[0].fail_stat[7] = 0;
    // the attitude source failed: the failure picture alone, and no clip set
    flt[0].fail_stat[2] = 6;
    // An unlikely box is set first, so a clip rectangle left behind by the failure picture would
    // show in the values read back.
    glScissor(1, 2, 3, 4);
    const auto q = draw(update_art_horiz);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].layer, 2);
    EXPECT_EQ(q[0].frame, 5);
    EXPECT_NEAR(q[0].cx, 500, 0.51f);  // placed on whole pixels
    EXPECT_EQ(box[0], 1);
    EXPECT_EQ(box[3], 4);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // a vacuum horizon tests neither
    ins_type = 520;
    // fail_stat[2] is still 6 from above, so this one draw shows that type 520 minds neither the
    // failure nor the avionics switch.
    stg.avionics = 0;
    EXPECT_EQ(layer(draw(update_art_horiz), 4).size(), 1u);
}

TEST_F(FlightInstruments, DirectorBarsFlagAndCrossPointers)
{
    // double cue, director off: bars settle 30 k left and low
    ins_type = 520;
    veh[0].has_DC_fd = 1;
    // Half-second frames over 200 draws give the lag 100 seconds, ample for the bars to settle.
    // They park at -30, which at 2 pixels each is -60.
    mnw.prd_FM = 0.5f;
    std::vector<pt_quad> q;
    for (int i = 0; i < 200; i++) q = draw(update_art_horiz);
    std::vector<pt_quad> bars;
    for (const pt_quad& p : layer(q, 2))
        if (p.frame == 3 || p.frame == 4) bars.push_back(p);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_NEAR(bars[0].cx - 500, -60, 0.05f);
    EXPECT_NEAR(bars[1].cy - 400, -60, 0.05f);

    // the OFF flag of a vacuum horizon swings in when the vacuum fails
    ins_type = 90;
    mnw.prd_FM = 0.05f;
    flt[0].gyro_force[0] = 1.0f;
    // Twenty seconds with good gyro force bring the flag to rest at -45 before the failure;
    // otherwise the swing would start from an unknown angle.
    for (int i = 0; i < 400; i++) draw(update_art_horiz);
    flt[0].gyro_force[0] = 0.2f;
    // One second of frames, after which the flag has covered about 1 - 0.95^20 = 0.64 of its 90
    // degrees.
    for (int i = 0; i < 20; i++) q = draw(update_art_horiz);
    bool seen = false;
    for (const pt_quad& p : layer(q, 2))
        if (p.frame == 5) {
            seen = true;
            EXPECT_NEAR((p.angle + 45.0f) / 90.0f, 0.64f, 0.02f);
        }
    // The angle is checked only for a flag that was drawn, so its absence has to fail here.
    EXPECT_TRUE(seen);

    // 484 on the GPS: the localizer needle on the GPS deviation, no glideslope
    ins_type = 484;
    nav.HSIsel = 2;
    // Index 4 carries the deviation that must be used. Index 2 points the other way, and its
    // vertical deviation is set with a glideslope type, so a needle reading the wrong source would
    // go left or a second needle would appear.
    nav.hdef_dots[4] = 2.5f;
    nav.hdef_dots[2] = -1.0f;
    nav.nav_type[2] = 4;
    nav.vdef_dots[2] = 1.0f;
    q = draw(update_art_horiz);
    std::vector<pt_quad> needles;
    for (const pt_quad& p : layer(q, 2))
        if (p.frame == 3 || p.frame == 4) needles.push_back(p);
    ASSERT_EQ(needles.size(), 1u);
    EXPECT_EQ(needles[0].frame, 3);
    EXPECT_NEAR(needles[0].cx - 500, 55 * 0.5f, 0.05f);  // clip_dx 55: half-way at 2.5 dots
    // on NAV 1 with a glideslope both move
    nav.HSIsel = 0;
    // Type 4 on the chosen receiver brings the glideslope needle in. Deviations of 2.5 dots are
    // half scale: -27.5 across from 55, and 7 down from 14, since a positive vertical deviation
    // moves the needle down.
    nav.nav_type[0] = 4;
    nav.hdef_dots[0] = -2.5f;
    nav.vdef_dots[0] = 2.5f;
    needles.clear();
    for (const pt_quad& p : layer(draw(update_art_horiz), 2))
        if (p.frame == 3 || p.frame == 4) needles.push_back(p);
    ASSERT_EQ(needles.size(), 2u);
    EXPECT_NEAR(needles[0].cx - 500, -27.5f, 0.05f);
    EXPECT_NEAR(needles[1].cy - 400, -7.0f, 0.05f);  // clip_dy 14
}

// The upper-right side of the knob raises the setting and the lower-left side lowers it. A click
// is worth 1, a held button a rate times the frame time.
TEST_F(FlightInstruments, PitchAdjustKnob)
{
    ins_type = 90;  // knob at 80 % of the clip box: (44, -11.2)
    const float kx = 0.8f * 55, ky = -0.8f * 14;
    mouse(kx + 3, ky + 3, true, false);
    draw(update_art_horiz);
    EXPECT_FLOAT_EQ(nav.ah_adjust, 1.0f);
    mouse(kx - 3, ky - 3, false, true);  // held: 10 a second
    // At 10 a second a frame of 0.05 takes off 0.5, which brings 1.0 down to 0.5.
    mnw.prd_FM = 0.05f;
    draw(update_art_horiz);
    EXPECT_NEAR(nav.ah_adjust, 0.5f, 1e-4f);
    // Twenty clicks from 0.5 would reach 20.5; the setting must stop at 5.
    for (int i = 0; i < 20; i++) {
        mouse(kx + 3, ky + 3, true, false);
        draw(update_art_horiz);
    }
    EXPECT_FLOAT_EQ(nav.ah_adjust, 5.0f);
    // the symbol sits that far above the centre
    int symbols = 0;
    for (const pt_quad& p : layer(draw(update_art_horiz), 2)) {
        if (p.frame != 0) continue;
        symbols++;
        // The tolerance of half a pixel allows for the symbol being placed on whole pixels.
        EXPECT_NEAR(p.cy - 400, 5, 0.51f);
    }
    EXPECT_EQ(symbols, 1);
}

TEST_F(FlightInstruments, AltimeterNeedlesDrumsAndWindows)
{
    con.metric_press = 0;
    nav.baro_setting_HG = 29.92f;
    // One turn is 100000, 10000 and 1000 feet for the three needles, so 1250 feet gives 4.5, 45
    // and 450 degrees.
    flt[0].h_ind_ft = 1250;
    ins_type = 96;
    auto q = layer(draw(update_altitude), 2);
    ASSERT_EQ(q.size(), 3u);
    const float want[3] = {4.5f, 45, 90};  // ten-thousands, thousands, hundreds (450 is 90)
    for (int i = 0; i < 3; i++) EXPECT_NEAR(std::remainder(q[i].angle - want[i], 360.0f), 0, 0.05f) << i;
    EXPECT_TRUE(drum_calls.empty());

    struct Case {
        int type;
        int metric;
        std::vector<std::vector<float>> drums;  // x, y, value, digits, mask
    } cases[] = {
        {99, 0, {{1, 18, 1234.5f, 4, 0}, {-20, -25, 29.92f * con.hg_tomil, 4, 1}, {19, -25, 2992, 4, 2}}},
        {97, 0, {{1, 19, 123.45f, 3, 0}, {-18, -21, 29.92f * con.hg_tomil, 4, 1}, {19, -21, 2992, 4, 2}}},
        {95, 0, {{0, -27, 2992, 4, 0}}},
        {95, 1, {{0, -27, 29.92f * con.hg_tomil, 4, 0}}},
        {100, 0, {{0, 0, 123.45f, 3, 0}}},
    };
    // Drums leave out the low digits: 12345 feet goes to a four-digit drum as 1234.5 and to a
    // three-digit one as 123.45. The inch setting 29.92 is passed as 2992.
    flt[0].h_ind_ft = 12345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ins_type = c.type;
        con.metric_press = c.metric;
        drum_calls.clear();
        draw(update_altitude);
        // Has to stop the test on a mismatch, as the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(drum_calls.size(), c.drums.size());
        for (size_t i = 0; i < c.drums.size(); i++) {
            EXPECT_EQ(drum_calls[i].name, "drum");
            // Only position, value, digits and mask are compared; the number of masks and the lit
            // flag are left open.
            for (int k = 0; k < 5; k++) EXPECT_NEAR(drum_calls[i].args[k], c.drums[i][k], 0.01f) << i << " " << k;
        }
    }
    // the GA altimeter's millibar and inch drums at their calibrated places
    misc1_tape[6][0] = -22;
    misc1_tape[6][1] = 22;
    ins_type = 94;
    con.metric_press = 0;
    drum_calls.clear();
    // Both drums are drawn although metric_press is 0, unlike type 95, where that switch chooses
    // which one appears. Their x positions come from the two misc1_tape entries.
    draw(update_altitude);
    ASSERT_EQ(drum_calls.size(), 2u);
    const std::vector<float> want94[2] = {{-22, 0, 29.92f * con.hg_tomil, 4, 0}, {22, 0, 2992, 4, 1}};
    for (size_t i = 0; i < 2; i++) {
        EXPECT_EQ(drum_calls[i].name, "drum");
        for (int k = 0; k < 5; k++) EXPECT_NEAR(drum_calls[i].args[k], want94[i][k], 0.01f) << i << " " << k;
    }
}

TEST_F(FlightInstruments, CombinedAltimeterTape)
{
    ins_type = 137;
    // Columns 2 to 22 of the strip are the tape's width. It is drawn lying on its side, so these
    // 20 columns become its height on the screen.
    s_lft_scroll[5][12] = 2;
    s_rgt_scroll[5][12] = 22;
    veh[0].asi_is_kts = 1;
    struct Case {
        float kts;
        int is_kts;
        float centre;
    } cases[] = {{0, 1, 24}, {600, 1, 244}, {100, 1, 64}, {100, 0, 100 * 1.1507795f * 0.4f + 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kts);
        flt[0].v_ind_kts = c.kts;
        // With this at 0 the speed is turned into miles an hour first: 100 knots is 115.08, and
        // the centre 0.4 x 115.08 + 24 = 70.03.
        veh[0].asi_is_kts = c.is_kts;
        const auto prims = fb_capture(update_altitude);
        // the tape: the one quad 20 high (s 2 ... 22 laid across)
        bool found = false;
        for (const fb_box& b : fb_boxes(prims)) {
            // The height alone singles the tape out, and found makes sure that something matched.
            if (!fb_near(b.y1 - b.y0, 20, 0.01f)) continue;
            found = true;
            // fb_boxes reads texels of a 512-texel side: t of the 64 rows is an eighth
            EXPECT_NEAR((b.t0 + b.t1) * 0.5f / 8.0f, c.centre, 0.02f);
            EXPECT_NEAR(b.s0, 2, 0.02f);
            EXPECT_NEAR(b.s1, 22, 0.02f);
        }
        EXPECT_TRUE(found);
    }
}

TEST_F(FlightInstruments, BarometricKnob)
{
    ins_type = 98;  // knobs at -50 and 50, both at -53
    nav.baro_setting_HG = 29.92f;
    // Three pixels up and right of the right knob's centre: one click adds 0.005.
    mouse(53, -50, true, false);
    draw(update_altitude);
    EXPECT_NEAR(nav.baro_setting_HG, 29.925f, 1e-4f);
    mouse(-53, -56, false, true);  // the lower-left half of the left knob, held
    mnw.prd_FM = 0.05f;
    // Forty frames of 0.05 are two seconds, so 29.925 falls by 0.1.
    for (int i = 0; i < 40; i++) {
        mouse(-53, -56, false, true);
        draw(update_altitude);
    }
    EXPECT_NEAR(nav.baro_setting_HG, 29.825f, 1e-3f);  // 0.05 in a second for two seconds
    // A click would give 35.004, which is held at 35. The one below would take 0.002 to -0.003 and
    // is held at 0.
    nav.baro_setting_HG = 34.999f;
    mouse(53, -50, true, false);
    draw(update_altitude);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 35.0f);
    nav.baro_setting_HG = 0.002f;
    mouse(47, -56, true, false);
    draw(update_altitude);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, 0.0f);
}

// The needle and bug quads are turned 90 degrees less than the law's angle, so the checks take 90
// off. The third quad stands at -90 whatever the speed shown.
TEST_F(FlightInstruments, VsiNeedlesBugAndKnob)
{
    ins_type = 126;
    flt[0].vvi_ind_fpm = 3000;
    nav.vvi_hold_fpm = -1000;
    auto q = layer(draw(update_VVI), 2);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].frame, 0);
    EXPECT_NEAR(std::remainder(q[0].angle - (vvi_round_angle(126, 3000) - 90), 360.0f), 0, 0.05f);
    EXPECT_NEAR(vvi_round_angle(126, 3000), 120.6f, 0.05f);
    EXPECT_EQ(q[1].frame, 2);
    // A hold of -1000 fpm lies at -60 on this dial.
    EXPECT_NEAR(std::remainder(q[1].angle - (-60 - 90), 360.0f), 0, 0.05f);
    EXPECT_EQ(q[2].frame, 1);
    EXPECT_NEAR(std::remainder(q[2].angle + 90, 360.0f), 0, 0.05f);

    nav.vvi_hold_fpm = 0;
    mouse(53, -50, true, false);
    draw(update_VVI);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 100);
    mnw.prd_FM = 0.05f;
    // One second held lowers the bug by 1000, from 100 to -900; a click moves it by 100.
    for (int i = 0; i < 20; i++) {
        mouse(46, -57, false, true);
        draw(update_VVI);
    }
    EXPECT_NEAR(nav.vvi_hold_fpm, -900, 0.1f);
    // One click would make 9950, so the limit of 9900 shows; the negative side mirrors it.
    nav.vvi_hold_fpm = 9850;
    mouse(53, -50, true, false);
    draw(update_VVI);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 9900);
    nav.vvi_hold_fpm = -9850;
    mouse(46, -57, true, false);
    draw(update_VVI);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, -9900);
    // a dial without a knob takes no click
    ins_type = 122;
    // The same click that moved the bug on type 126 must leave the value at 0 here.
    nav.vvi_hold_fpm = 0;
    mouse(53, -50, true, false);
    draw(update_VVI);
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 0);
    // the linear tape
    ins_type = 130;
    drum_calls.clear();
    flt[0].vvi_ind_fpm = -700;
    draw(update_VVI);
    ASSERT_EQ(drum_calls.size(), 1u);
    // Five arguments mark this as the tape call, and -700 reaches it unscaled. Exact comparison
    // works since these small whole numbers are held exactly in a float.
    EXPECT_EQ(drum_calls[0].args, (std::vector<float>{0, 0, -700, 0, 1}));
}

TEST_F(FlightInstruments, EfisVsiBugOnItsLine)
{
    ins_type = 172;
    // The bug slides on a vertical line, where its height is the first value minus the third,
    // times the tangent of the scale angle: -20 - 10 = -30.
    cus_dat_1[172] = -20;
    cus_dat_2[172] = 0;
    cus_dat_3[172] = 10;
    cus_dat_4[172] = 0;
    flt[0].vvi_ind_fpm = 1000;
    nav.vvi_hold_fpm = 500;
    auto q = layer(draw(update_VVI), 2);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(std::remainder(q[0].angle - (vvi_efis_angle(1000) - 90), 360.0f), 0, 0.05f);
    EXPECT_NEAR(q[1].cy - 400, -30 * std::tan(vvi_efis_angle(500) * (float)M_PI / 180), 0.05f);
    // an angle of the aircraft's own scale at the tangent's pole stays finite
    cus_dat_3[172] = -19.4f;
    veh[0].cus_rnd_use[2] = 1;
    // This scale puts 1000 fpm at 90 degrees, where the tangent has its pole.
    veh[0].cus_rnd_lo_val[2] = -1000;
    veh[0].cus_rnd_hi_val[2] = 1000;
    veh[0].cus_rnd_lo_ang[2] = -90;
    veh[0].cus_rnd_hi_ang[2] = 90;
    nav.vvi_hold_fpm = 1000;
    q = layer(draw(update_VVI), 2);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(std::isfinite(q[1].cy));
    // The angle is held at 89 degrees, whose tangent is 57.29. With the line moved to 0.6 from the
    // pivot that is 34.4 pixels down, a finite place that can be checked.
    EXPECT_NEAR(q[1].cy - 400, -0.6f * std::tan(89 * (float)M_PI / 180), 0.05f);
}

// Gives each update function a type it does not draw: 94 is an altimeter and 90 a horizon in the
// tests above.
TEST_F(FlightInstruments, TypesOfNoKindAreFatal)
{
    struct Case {
        int type;
        void (*f)();
        const char* want;
    } cases[] = {
        {94, update_art_horiz, "Bad AH type!"},
        {90, update_altitude, "Bad altimeter type!"},
        {131, update_VVI, "Bad VVI type!"},
    };
    for (const Case& c : cases) {
        ins_type = c.type;
        // With this set the alert leaves its message in alert_trial_verdict and the test can go
        // on. The text is cleared each time so that an old message cannot pass for a new one.
        alert_trial = 1;
        alert_trial_verdict.clear();
        draw(c.f);
        alert_trial = 0;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and lets more text follow.
        EXPECT_EQ(alert_trial_verdict.rfind(c.want, 0), 0u) << alert_trial_verdict;
    }
}

}  // namespace
