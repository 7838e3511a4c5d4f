// The legacy audio panel, NAV/COM/ADF heads, transponder and DME worked by
// scripted mouse frames; pieces read from the recorded calls, digits and
// texts from the captured glyphs.
#include "panel/legacy/legacy_local.h"
#include "records/rec_stg.h"
#include "tests/panel/legacy/old_heads_fixture.h"

#include <algorithm>
#include <cmath>

namespace old_radios_test {

namespace {

using namespace oh;

using LegacyRadios = Heads;

// The digits of a frequency read-out at (x, y), its point left out (some
// charsets draw one over the digits' cells).
std::string num(const std::vector<fb_prim>& prims, int charset, float x, float y)
{
    std::string w = word(prims, charset, x, y);
    w.erase(std::remove(w.begin(), w.end(), '.'), w.end());
    return w;
}

auto audio = [] { __real__Z25OLD_update_rad_audiopanelv(); };
auto xpndr = [] { __real__Z16OLD_update_xpndri(0); };
auto dme = [] { __real__Z14OLD_update_DMEv(); };

// ---------------------------------------------------------------------------
// Power
// ---------------------------------------------------------------------------

TEST_F(LegacyRadios, HeadsNeedAvionicsAndBusAudioPanelTheBusOnly)
{
    nav.Nfreq[0] = 10800;
    nav.transponder = 1200;
    stg.tran_mode = 2;
    struct {
        int code;
        std::function<void()> draw;
        bool needs_avionics;
    } heads[] = {
        {215, [] { navcomadf(0, 1, 0, 0, 0); }, true},
        {235, dme, true},
        {211, audio, false},
    };
    struct {
        bool avionics, bus;
    } supplies[] = {{true, true}, {false, true}, {true, false}};
    for (const auto& h : heads) {
        for (const auto& s : supplies) {
            power(s.avionics, s.bus);
            nav.audio_sel = 10;
            const bool lit = s.bus && (s.avionics || !h.needs_avionics);
            const auto prims = idle(h.code, h.draw);
            EXPECT_EQ(!prims.empty() || !pieces().empty(), lit) << h.code << " " << s.avionics << s.bus;
        }
    }
    // the bus failure takes the supply away
    power(true, true);
    flt[0].fail_stat[44] = 6;
    EXPECT_TRUE(idle(211, audio).empty());
    flt[0].fail_stat[44] = 0;

    // unpowered, the transponder's mode knob and ident still work, and only
    // the knob is drawn
    power(false, false);
    stg.tran_mode = 2;
    click(239, 62 + 4, -2 + 4, xpndr);
    EXPECT_EQ(stg.tran_mode, 3);
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(pieces()[0].state, 3);
    stg.tran_ID = 0;
    stg.tran_wink_time_left = 0.0f;
    click(239, -68, 8, xpndr);
    EXPECT_EQ(stg.tran_ID, 1);
    EXPECT_EQ(stg.tran_wink_time_left, 5.0f);
    // the ident press as a command draws nothing
    stg.tran_ID = 0;
    EXPECT_TRUE(frame(239, 300, 300, 0, [] { __real__Z16OLD_update_xpndri(1); }).empty());
    EXPECT_EQ(stg.tran_ID, 1);
}

// ---------------------------------------------------------------------------
// NAV, COM and ADF heads
// ---------------------------------------------------------------------------

TEST_F(LegacyRadios, ConcentricKnobInnerBeforeOuterDiagonalNothing)
{
    auto nav1 = [] { navcomadf(0, 1, 0, 0, 0); };
    // type 215: the knob at (10, -15)
    struct {
        float dx, dy;
        int click, want, cursor;
    } cases[] = {
        {-10, -10, 1, 11700, 4},  // outer ring down: the MHz wraps
        {-3, -3, 1, 10897, 2},    // inner knob down: the hundredths wrap, no carry
        {3, 3, 1, 10802, 3},      // inner up one channel
        {10, 10, 1, 10900, 5},    // outer up
        {4, -4, 1, 10800, -1},    // on the diagonal: nothing, cursor kept
        {3, 3, 0, 10800, 3},      // hovering the inner knob shows its own cursor
        {14, 13, 0, 10800, 5},
    };
    for (const auto& c : cases) {
        nav.Nfreq[0] = 10800;
        mnw.cursor_type = -1;
        frame(215, 10 + c.dx, -15 + c.dy, c.click, nav1);
        EXPECT_EQ(nav.Nfreq[0], c.want) << c.dx << " " << c.dy;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.dx << " " << c.dy;
    }
    // the digits of the frame already carry its step: 117.00 at (-16, 8)
    nav.Nfreq[0] = 10800;
    const auto prims = click(215, 0, -25, nav1);
    EXPECT_EQ(num(prims, 112, -16, 8), "11700");
}

TEST_F(LegacyRadios, StandbyHeadsTuneTheStandbyAndFlipFlop)
{
    // type 224: NAV1 and COM1 with standby; the knobs tune the standby, the
    // flip-flops above them swap
    auto head = [] { navcomadf(0, 1, 1, 0, 1); };
    nav.Nfreq[0] = 11000;
    nav.NfreqSTDBY[0] = 10800;
    nav.Cfreq[0] = 12000;
    nav.CfreqSTDBY[0] = 11800;
    click(224, 56 - 10, -22 - 10, head);  // NAV outer ring down
    EXPECT_EQ(nav.NfreqSTDBY[0], 11700);
    EXPECT_EQ(nav.Nfreq[0], 11000);
    click(224, -24 - 10, -22 - 10, head);  // COM outer ring down
    EXPECT_EQ(nav.CfreqSTDBY[0], 13600);
    const auto prims = idle(224, head);
    EXPECT_EQ(num(prims, 113, 10, 23), "11000");
    EXPECT_EQ(num(prims, 113, 10, 23 - OLD_STANDBY_STEP), "11700");
    EXPECT_EQ(num(prims, 113, -70, 23 - OLD_STANDBY_STEP), "13600");
    click(224, 65, 20, head);
    EXPECT_EQ(nav.Nfreq[0], 11700);
    EXPECT_EQ(nav.NfreqSTDBY[0], 11000);
    click(224, -15, 20, head);
    EXPECT_EQ(nav.Cfreq[0], 13600);
    EXPECT_EQ(nav.CfreqSTDBY[0], 12000);
}

// The standby ADF digit a head underlines: 1 hundreds ... 3 units, from the
// "_" at (x0 + 6 (digit - 1), y) slot pixels.
int marked_digit(const std::vector<fb_prim>& prims, int charset, float x0, float y)
{
    for (int d = 1; d <= 3; d++)
        if (word(prims, charset, x0 + 6.0f * (float)(d - 1), y) == "_") return d;
    return -1;
}

TEST_F(LegacyRadios, AdfDigitsStepWithoutCarryAndTheMarkerWraps)
{
    auto plain = [] { navcomadf(2, 0, 0, 1, 0); };
    // plain head: units knob at (18, -10); 9 up gives 0, the tens untouched
    nav.Nfreq[2] = 399;
    click(227, 21, -7, plain);
    EXPECT_EQ(nav.Nfreq[2], 390);
    click(227, -21, -13, plain);  // hundreds down
    EXPECT_EQ(nav.Nfreq[2], 290);
    // a four-digit frequency loses its thousands on the first frame shown
    nav.Nfreq[2] = 1395;
    const auto prims = idle(227, plain);
    EXPECT_EQ(nav.Nfreq[2], 395);
    EXPECT_EQ(word(prims, 112, -10, 2), "395");

    // standby head: the outer ring moves the marker, 3 + 1 giving 1
    auto ff = [] { navcomadf(3, 0, 0, 1, 1); };
    nav.NfreqSTDBY[3] = 299;
    for (int k = 0; k < 3 && marked_digit(idle(228, ff), 113, -15, 10) != 3; k++) click(228, 16 + 10, -21 + 10, ff);
    ASSERT_EQ(marked_digit(idle(228, ff), 113, -15, 10), 3);
    click(228, 16 + 3, -21 + 3, ff);  // inner up: units 9 to 0
    EXPECT_EQ(nav.NfreqSTDBY[3], 290);
    click(228, 16 + 10, -21 + 10, ff);
    EXPECT_EQ(marked_digit(idle(228, ff), 113, -15, 10), 1);
    click(228, 16 - 10, -21 - 10, ff);
    EXPECT_EQ(marked_digit(idle(228, ff), 113, -15, 10), 3);
    // the flip-flop swaps active and standby
    nav.Nfreq[3] = 350;
    click(228, 25, 18, ff);
    EXPECT_EQ(nav.Nfreq[3], 290);
    EXPECT_EQ(nav.NfreqSTDBY[3], 350);
}

TEST_F(LegacyRadios, CombinedHeadsShareTheRadioAndSwapIt)
{
    auto head = [] { navcomadf(0, 1, 1, 1, 1); };
    // COM2 chosen on the large head: its pressed button and lamp
    click(231, -18, -27, head);
    idle(231, head);
    auto p = pieces();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].state, 3);
    EXPECT_EQ(p[1].state, 13);
    EXPECT_FLOAT_EQ(p[1].y, -27 + 9);
    // the small head shows the same radio, without a lamp
    idle(474, head);
    p = pieces();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].state, 3);
    EXPECT_FLOAT_EQ(p[0].x, -14);
    EXPECT_FLOAT_EQ(p[0].y, -10);
    // the knob tunes COM2's standby; the flip-flop swaps COM2
    nav.Cfreq[1] = 12000;
    nav.CfreqSTDBY[1] = 11800;
    nav.Nfreq[0] = 10800;
    click(231, 54 - 10, -18 - 10, head);
    EXPECT_EQ(nav.CfreqSTDBY[1], 13600);
    click(231, 0, 18, head);
    EXPECT_EQ(nav.Cfreq[1], 13600);
    EXPECT_EQ(nav.CfreqSTDBY[1], 12000);
    EXPECT_EQ(nav.Nfreq[0], 10800);
    const auto prims = idle(231, head);
    EXPECT_EQ(num(prims, 114, -64, 15), "13600");
    EXPECT_EQ(num(prims, 114, 20, 15), "12000");
    // ADF2 on the small head: 3-digit frequencies and the digit marker
    click(474, 9, -10, head);
    nav.NfreqSTDBY[3] = 250;
    const int before = marked_digit(idle(474, head), 114, 15, 6);
    ASSERT_GE(before, 1);
    click(474, 37 + 10, 10, head);  // the outer ring moves the marker right
    EXPECT_EQ(marked_digit(idle(474, head), 114, 15, 6), before % 3 + 1);
    EXPECT_EQ(word(idle(474, head), 114, 15, 8), "250");
    click(474, 0, 14, head);
    EXPECT_EQ(nav.Nfreq[3], 250);
}

// ---------------------------------------------------------------------------
// Audio panel
// ---------------------------------------------------------------------------

TEST_F(LegacyRadios, AudioButtonsSelectTheReceiverAndMarkerToggles)
{
    struct {
        int code;
        float x[8], y[8];
    } faces[] = {
        {211, {-17, -17, 10, 10, 37, 37, 64, 64}, {6, -6, 6, -6, 6, -6, 6, -6}},
        {212, {-78, -56, -34, -12, 10, 32, 54, 76}, {2, 2, 2, 2, 2, 2, 2, 2}},
    };
    const int sel[7] = {10, 11, 0, 1, 2, 3, 5};
    for (const auto& f : faces) {
        for (int i = 0; i < 7; i++) {
            nav.audio_sel = -1;
            nav.marker_aud = 0;
            click(f.code, f.x[i] + 3, f.y[i] + 3, audio);
            EXPECT_EQ(nav.audio_sel, sel[i]) << f.code << " " << i;
            // pressing it again keeps it
            click(f.code, f.x[i], f.y[i], audio);
            EXPECT_EQ(nav.audio_sel, sel[i]);
            const auto p = pieces();
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].state, i);
            EXPECT_FLOAT_EQ(p[0].x, f.x[i]);
            EXPECT_FLOAT_EQ(p[0].y, f.y[i]);
        }
        nav.marker_aud = 0;
        click(f.code, f.x[7], f.y[7], audio);
        EXPECT_EQ(nav.marker_aud, 1);
        EXPECT_TRUE(drew(7));
        idle(f.code, audio);
        EXPECT_EQ(nav.marker_aud, 1);
        click(f.code, f.x[7], f.y[7], audio);
        EXPECT_EQ(nav.marker_aud, 0);
        EXPECT_FALSE(drew(7));
    }
    // a selection no button carries lights nothing
    nav.audio_sel = 4;
    idle(211, audio);
    EXPECT_TRUE(pieces().empty());
    // under a pulled-down menu nothing reacts
    mnw.menu_up = 0;
    click(211, -17, 6, audio);
    EXPECT_EQ(nav.audio_sel, 4);
    mnw.menu_up = -1;
}

// ---------------------------------------------------------------------------
// Transponder
// ---------------------------------------------------------------------------

TEST_F(LegacyRadios, TransponderDigitKnobsShowTheFramesStart)
{
    stg.tran_mode = 1;
    nav.transponder = 1277;
    // units knob at (32, -11): 7 + 1 wraps to 0; this frame still shows 7
    const auto prims = click(239, 35, -8, xpndr);
    EXPECT_EQ(nav.transponder, 1270);
    EXPECT_EQ(word(prims, 112, 31, 5), "7");
    EXPECT_EQ(word(idle(239, xpndr), 112, 31, 5), "0");
    // a code set from outside beyond four digits shows its last four and is
    // stored back so
    nav.transponder = 12345;
    const auto big = idle(239, xpndr);
    std::string shown;
    for (float x : {-38.0f, -15.0f, 8.0f, 31.0f}) shown += word(big, 112, x, 5);
    EXPECT_EQ(shown, "2345");
    EXPECT_EQ(nav.transponder, 2345);
    // the mode knob stays within 0 ... 4
    stg.tran_mode = 4;
    click(239, 66, 2, xpndr);
    EXPECT_EQ(stg.tran_mode, 4);
    stg.tran_mode = 0;
    click(239, 58, -6, xpndr);
    EXPECT_EQ(stg.tran_mode, 0);
    // off: no digits
    EXPECT_TRUE(ot_words(idle(239, xpndr), 112).empty());
}

// The digit the concentric transponder knob underlines (0 ... 3).
int xpn_selected(const std::vector<fb_prim>& prims)
{
    for (int d = 0; d < 4; d++)
        if (word(prims, 113, -25.0f + 10.0f * (float)d, 15) == "_") return d;
    return -1;
}

TEST_F(LegacyRadios, TransponderConcentricKnobSelectsThenSteps)
{
    stg.tran_mode = 3;
    nav.transponder = 1200;
    // select the units, then the outer ring up wraps to the thousands
    for (int k = 0; k < 4 && xpn_selected(idle(240, xpndr)) != 3; k++) click(240, 16 + 10, -21 + 10, xpndr);
    ASSERT_EQ(xpn_selected(idle(240, xpndr)), 3);
    click(240, 16 + 10, -21 + 10, xpndr);
    EXPECT_EQ(xpn_selected(idle(240, xpndr)), 0);
    click(240, 16 - 3, -21 - 3, xpndr);
    EXPECT_EQ(nav.transponder, 200);
    EXPECT_EQ(word(idle(240, xpndr), 113, -25, 17), "0200");
}

TEST_F(LegacyRadios, TransponderKeypadWritesAtItsPosition)
{
    stg.tran_mode = 2;
    // type 241: keys (column, row) at x -30, -16, -2 and y 11, -4, -19
    struct key {
        float x, y;
    };
    const key k7{-30, -19}, k0{-16, -19}, reset{-2, -19}, k4{-30, -4}, k5{-16, -4};
    auto press = [&](key k) { click(241, k.x + 6, k.y - 6, xpndr); };
    nav.transponder = 1200;
    press(reset);
    for (key k : {k7, k7, k0, k0}) press(k);
    EXPECT_EQ(nav.transponder, 7700);
    press(k5);  // back at the thousands
    EXPECT_EQ(nav.transponder, 5700);
    nav.transponder = 1200;
    press(reset);
    for (key k : {k4, reset, k5}) press(k);
    EXPECT_EQ(nav.transponder, 5200);
    press(k7);  // the position stood at 1
    EXPECT_EQ(nav.transponder, 5700);
    // the small keypad's digits at x 14, 22, 30, 38
    nav.transponder = 1234;
    const auto prims = idle(475, xpndr);
    std::string shown;
    for (float x : {14.0f, 22.0f, 30.0f, 38.0f}) shown += word(prims, 114, x, 4);
    EXPECT_EQ(shown, "1234");
}

TEST_F(LegacyRadios, ReplyLightIsEightPixelsAtAnySize)
{
    stg.tran_mode = 1;
    stg.tran_alpha = 1.0f;
    for (float size : {1.0f, 2.0f}) {
        ins_size = size;
        const auto boxes = fb_boxes(idle(239, xpndr));
        int found = 0;
        for (const fb_box& b : boxes) {
            if (std::fabs(b.s0 - 160.0f) > 0.01f) continue;
            found++;
            EXPECT_FLOAT_EQ(b.x1 - b.x0, 8.0f);
            EXPECT_FLOAT_EQ(b.y1 - b.y0, 8.0f);
            EXPECT_FLOAT_EQ(0.5f * (b.x0 + b.x1), OX - 66.0f * size);
            EXPECT_FLOAT_EQ(0.5f * (b.y0 + b.y1), OY - 6.0f * size);
        }
        EXPECT_EQ(found, 1) << size;
    }
    stg.tran_alpha = 0.0f;
    ins_size = 1.0f;
    for (const fb_box& b : fb_boxes(idle(239, xpndr))) EXPECT_GT(std::fabs(b.s0 - 160.0f), 0.01f);
}

// ---------------------------------------------------------------------------
// DME
// ---------------------------------------------------------------------------

TEST_F(LegacyRadios, DmeReadOutsClampTruncateAndDash)
{
    // type 237: distance (-76, -1), speed (-30, -1), time (0, -1) of NAV1
    struct {
        float dist, speed, time;
        const char *d, *s, *t;
    } cases[] = {
        {1234.0f, 5.9f, 12.0f, "999.9", "005", "012"},
        {-1.0f, 1234.0f, 0.0f, "000.0", "1234", "000"},
        {0.09f, -5.0f, 7.9f, "000.0", "-005", "007"},
        {12.37f, 150.0f, 4.0f, "012.3", "150", "004"},
    };
    nav.has_dme[0] = 1;
    nav.DME_01 = 0;
    for (const auto& c : cases) {
        nav.dme_dist_nm[0] = c.dist;
        nav.dme_speed[0] = c.speed;
        nav.dme_time[0] = c.time;
        const auto prims = idle(237, dme);
        EXPECT_EQ(word(prims, 112, -76, -1), c.d) << c.dist;
        EXPECT_EQ(word(prims, 112, -30, -1), c.s) << c.speed;
        EXPECT_EQ(word(prims, 112, 0, -1), c.t) << c.time;
    }
    nav.has_dme[0] = 0;
    const auto prims = idle(237, dme);
    EXPECT_EQ(word(prims, 112, -76, -1), "-----");
    EXPECT_EQ(word(prims, 112, -30, -1), "---");
    EXPECT_EQ(word(prims, 112, 0, -1), "---");
    // the frequency of slot 5, two decimals kept
    nav.DME_mode = 1;
    for (auto [f, want] : {std::pair<int, const char*>{10800, "108.00"}, {11795, "117.95"}, {10805, "108.05"}}) {
        nav.Nfreq[5] = f;
        EXPECT_EQ(word(idle(235, dme), 112, -76, -1), want);
    }
}

TEST_F(LegacyRadios, DmeModesSlotsAndKnob)
{
    // 454 in mode 1: slot 5's frequency beside NAV2's distance
    nav.Nfreq[5] = 11320;
    nav.has_dme[1] = 1;
    nav.dme_dist_nm[1] = 42.5f;
    nav.has_dme[5] = 1;
    nav.dme_dist_nm[5] = 7.0f;
    nav.DME_mode = 0;
    nav.DME_01 = 0;
    click(454, 30, 4, dme);   // mode 1
    click(454, 42, -6, dme);  // NAV2
    EXPECT_EQ(nav.DME_mode, 1);
    EXPECT_EQ(nav.DME_01, 1);
    const auto prims = idle(454, dme);
    EXPECT_EQ(word(prims, 112, -76, 2), "113.20");
    EXPECT_EQ(word(prims, 112, -76, -8), "042.5");
    // marks at the chosen buttons, legends beside the read-outs
    const auto p = pieces();
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(p[0].state, 0);
    EXPECT_FLOAT_EQ(p[0].x, 30);
    EXPECT_FLOAT_EQ(p[1].x, 42);
    EXPECT_FLOAT_EQ(p[1].y, -6);
    // 236's button from mode 0 gives 1, then 2
    nav.DME_mode = 0;
    click(236, 24, 20, dme);
    EXPECT_EQ(nav.DME_mode, 1);
    click(236, 24, 20, dme);
    EXPECT_EQ(nav.DME_mode, 2);
    // 238's button toggles NAV1 / NAV2
    nav.DME_01 = 1;
    click(238, 22, -20, dme);
    EXPECT_EQ(nav.DME_01, 0);
    // the knob of 235 at (63, -8): outer ring the MHz, inner the channel
    nav.Nfreq[5] = 10800;
    click(235, 63 - 10, -8 - 10, dme);
    EXPECT_EQ(nav.Nfreq[5], 11700);
    click(235, 63 + 3, -8 + 3, dme);
    EXPECT_EQ(nav.Nfreq[5], 11702);
    // unpowered by the bus: blank and deaf
    power(true, false);
    EXPECT_TRUE(click(235, 63 + 3, -8 + 3, dme).empty());
    EXPECT_EQ(nav.Nfreq[5], 11702);
}

}  // namespace

}  // namespace old_radios_test
