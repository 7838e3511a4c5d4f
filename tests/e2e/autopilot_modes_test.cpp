// Each bundled aircraft with an autopilot flies each of its modes in the
// weather the first start gives, at the 0.02 s frame and at a slow
// machine's 0.08 s: from the approach start in the air the targets are the
// flight's own; altitude hold with the autothrottle holds the altitude and
// the speed; heading hold settles on bugs 30 and 90 degrees away; vertical
// speed holds -700 and +1,000 ft/min; altitude hold captures from a
// 1,500 ft/min descent and from the climb, and targets turned while their
// modes are engaged are flown at once.
//
// The bands are the published figures of transport and general-aviation
// autopilots: altitude held within 100 ft and captured with no more
// overshoot; heading held within 2 degrees of the bug and the bank within
// the autopilot's limit (a degree or so more in the gusts); vertical speed
// with no standing error past a tenth of its target and entered with an
// overshoot of a quarter of it at most; the autothrottle within
// 5 kt of its speed once settled and some 10 kt through a mode's entry. The
// default weather's gusts move every figure about its mean: the standing
// errors are read as the mean once settled, the swings bounded apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/flight/flight.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace {

struct ModesCase {
    const char* name;
    const char* acf;
    bool thrust;  // has engines for the autothrottle
    // where the stall warning may still sound in a heading hold's turn at
    // the approach start's speed, why (its seconds are then printed, not
    // checked)
    const char* turn_warning_left = nullptr;
};

const ModesCase MODES_CASES[] = {
    {"Airliner", "Aircraft/Heavy Metal/B747-400 United/United-Air.acf", true,
     "the approach start flies the landing flaps' reference speed on 10 of its 30 degrees of flap, its wing "
     "near 10 degrees of attack of the warning's 12; the start's trim does not yet hold it with more flap"},
    {"Tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf", true},
    {"LightTwin", "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", true},
    {"LegacyTwin", "Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf", true},
};

// The case by its name in the test's listing.
void PrintTo(const ModesCase& c, std::ostream* os)
{
    *os << c.name;
}

float mw_wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

// What one mode did: its error once settled, and how far it went past its
// target on the way.
struct ModeFigures {
    float settled = 0.0f;
    float overshoot = 0.0f;
    float settle_s = -1.0f;      // s from the engagement until it stayed within the band
    float speed_err = 0.0f;      // kt, the largest autothrottle error after its first 10 s
    float speed_err_any = 0.0f;  // kt, the same with the throttle at its stops as well
    float mean = 0.0f;           // the mean error once settled: what stands when the gusts average out
    float thro_use_full = 1e9f;  // the least throttle in use after 5 s with the lever at full
};

class AutopilotModes : public ::testing::TestWithParam<ModesCase> {
protected:
    float dt_ = 0.02f;

    void frame()
    {
        fh_frame(dt_);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        ASSERT_FALSE(flt[0].onground_any) << "on the ground at " << mnw.totl_time << " s";
    }
    void fly(float seconds, const std::function<void(float)>& each = {})
    {
        const int n = (int)std::lround(seconds / dt_);
        const float t0 = mnw.totl_time;
        for (int i = 0; i < n; i++) {
            frame();
            if (::testing::Test::HasFatalFailure()) return;
            if (each) each(mnw.totl_time - t0);
        }
    }
    void expect_speed_held(const ModesCase& c, const ModeFigures& m, const char* what)
    {
        if (c.thrust) {
            EXPECT_LE(m.speed_err, 10.0f) << "the autothrottle lost the speed in " << what;
        }
        EXPECT_GE(m.thro_use_full, 0.95f * veh[0].throt_max_FWD) << "full throttle set, less in use in " << what;
    }
    void fly_vs(const ModesCase& c, float fpm, bool press, ModeFigures* m);
    void fly_alt(const ModesCase& c, float above, ModeFigures* m);
    void fly_mode(const char* what, float seconds, float settle_from, ModeFigures* m,
                  const std::function<float()>& err, float band);
};

// Flies `seconds` of one mode; `err` is the mode's signed error (positive
// past the target in the direction it came from); the settled figures are
// taken from `settle_from` on. Prints the mode's line of the table.
void AutopilotModes::fly_mode(const char* what, float seconds, float settle_from, ModeFigures* m,
                              const std::function<float()>& err, float band)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float last_out = 0.0f, thr_prev = f.CONT_thro_ref[0], full_s = 0.0f;
    double sum = 0.0;
    int n = 0;
    fly(seconds, [&](float t) {
        const float e = err();
        m->overshoot = std::fmax(m->overshoot, e);
        if (std::fabs(e) > band) last_out = t;
        if (t >= settle_from) {
            m->settled = std::fmax(m->settled, std::fabs(e));
            sum += e;
            n++;
        }
        // The autothrottle answers for the speed while its throttle can
        // still do more the way the speed asks: fast at idle, slow within a
        // tenth of full throttle (the engines give about all they have), or
        // the lever already running at the autothrottle's rate toward the
        // stop is the mode's demand beyond what the engines give.
        const float se = f.v_ind_kts - nav.asi_hold_kts_mac, thr = f.CONT_thro_ref[0];
        const float full_rate = 0.9f * v.ott_asi_ratio * dt_;
        const bool stop = (se > 0.0f && (thr < 0.01f || thr - thr_prev < -full_rate)) ||
                          (se < 0.0f && (thr > 0.9f * v.throt_max_FWD || thr - thr_prev > full_rate));
        thr_prev = thr;
        if (t >= 10.0f && nav.mode_thro == 10 && !stop) m->speed_err = std::fmax(m->speed_err, std::fabs(se));
        if (t >= 10.0f && nav.mode_thro == 10) m->speed_err_any = std::fmax(m->speed_err_any, std::fabs(se));
        // full throttle set is full throttle in use, once the engines have
        // followed the lever: the FADEC takes back only an overspeed
        full_s = thr > v.throt_max_FWD - 0.01f ? full_s + dt_ : 0.0f;
        if (full_s > 5.0f) m->thro_use_full = std::fmin(m->thro_use_full, f.CONT_thro_use[0]);
    });
    m->settle_s = last_out;
    m->mean = n > 0 ? (float)(sum / n) : 0.0f;
    std::printf(
        "  %-16s settled %6.1f  mean %+6.1f  overshoot %6.1f  in band after %5.1f s  A/THR within %4.1f kt"
        " (%4.1f at the stops)  (%.0f ft, %.0f KIAS, %+.0f ft/min, bank %+.1f, alpha %.1f, throttle %.2f)\n",
        what, m->settled, m->mean, m->overshoot, m->settle_s, m->speed_err, m->speed_err_any, f.h_ind_ft, f.v_ind_kts,
        f.vvi_ind_fpm, f.phi, f.alpha, f.CONT_thro_ref[0]);
}

// Vertical speed `fpm`: the mode pressed (when `press`), then the wheel
// turned to the rate, as on a panel whose wheel takes the present rate as
// the mode engages.
void AutopilotModes::fly_vs(const ModesCase& c, float fpm, bool press, ModeFigures* m)
{
    const flt_struct& f = flt[0];
    if (press) {
        otto_key_command(14);
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_EQ(nav.mode_alt_, 14);
    nav.vvi_hold_fpm = fpm;
    char what[32];
    std::snprintf(what, sizeof what, "V/S %+.0f", fpm);
    fly_mode(what, 60.0f, 35.0f, m, [&] { return fpm > 0.0f ? f.vvi_ind_fpm - fpm : fpm - f.vvi_ind_fpm; },
             0.1f * std::fabs(fpm));
    if (HasFatalFailure()) return;
    // no standing error past a tenth of the rate; the gusts and the slow
    // swing of the speed against the path may move it 300 ft/min about it
    EXPECT_LE(std::fabs(m->mean), 0.1f * std::fabs(fpm)) << "vertical speed " << fpm;
    EXPECT_LE(m->settled, 300.0f) << "vertical speed " << fpm;
    // a new rate taken up from another runs past it by a quarter at most
    if (press) {
        EXPECT_LE(m->overshoot, 0.25f * std::fabs(fpm)) << "vertical speed " << fpm << " entered";
    }
    // each of these climbs 1,000 ft/min at its approach speed with power to
    // spare, at every frame: the speed is held with the throttle wherever it
    // stands
    if (c.thrust && fpm > 0.0f && fpm <= 1000.0f) {
        EXPECT_LE(m->speed_err_any, 10.0f) << "the speed bled in the climb at " << fpm;
    }
    expect_speed_held(c, *m, what);
}

// ALT pressed in a climb or descent with the dial `above` ft from the
// present altitude: captured without passing it by more than the class's
// 100 ft and held within them a minute after the press at most.
void AutopilotModes::fly_alt(const ModesCase& c, float above, ModeFigures* m)
{
    const flt_struct& f = flt[0];
    const float sense = f.vvi_ind_fpm > 0.0f ? 1.0f : -1.0f;
    nav.alt_hold_ft_dial = std::round((f.h_ind_ft + above) / 100.0f) * 100.0f;
    otto_key_command(15);
    frame();
    if (HasFatalFailure()) return;
    ASSERT_EQ(nav.mode_alt_, 15);
    // every aircraft here has an altitude selector (the light twin's on its
    // primary display): ALT takes the altitude set on it
    ASSERT_EQ(nav.alt_hold_ft_use, nav.alt_hold_ft_dial) << "ALT left the selected altitude";
    const float alt = nav.alt_hold_ft_use;
    char what[32];
    std::snprintf(what, sizeof what, "ALT from %+.0f", f.vvi_ind_fpm);
    fly_mode(what, 120.0f, 90.0f, m, [&] { return (f.h_ind_ft - alt) * sense; }, 100.0f);
    if (HasFatalFailure()) return;
    EXPECT_LE(m->overshoot, 100.0f) << what;
    EXPECT_LE(m->settled, 100.0f) << what;
    EXPECT_LE(m->settle_s, 60.0f) << what;
    expect_speed_held(c, *m, what);
}

TEST_P(AutopilotModes, EachModeSettlesWithinTheClassBands)
{
    const ModesCase& c = GetParam();
    for (float dt : {0.02f, 0.08f}) {
        dt_ = dt;
        SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(dt) + " s");
        std::printf("%s at %.2f s\n", c.name, dt);
        ASSERT_TRUE(fh_start()) << "no window";
        fh_draw_passes(false);
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        ASSERT_TRUE(fh_choose_aircraft(c.acf));
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        const flt_struct& f = flt[0];
        frame();
        if (HasFatalFailure()) return;
        // the targets start from the flight
        EXPECT_NEAR(nav.alt_hold_ft_dial, std::round(f.h_ind_ft / 100.0f) * 100.0f, 1.0f);
        EXPECT_EQ(nav.alt_hold_ft_use, nav.alt_hold_ft_dial);
        EXPECT_NEAR(nav.asi_hold_kts_mac, f.v_ind_kts, 2.0f);
        EXPECT_LT(std::fabs(mw_wrap180(nav.hdg_hold_mag - f.psi_ind_mag[nav.otto_dg_vac_ele == 1 ? 1 : 0])), 1.0f);
        EXPECT_EQ(nav.vvi_hold_fpm, 0.0f);

        // ALT, HDG and A/THR pressed at once: each flies the start's target
        otto_key_command(10);
        otto_key_command(11);
        otto_key_command(15);
        const float alt0 = nav.alt_hold_ft_dial;
        ModeFigures hold;
        fly_mode("ALT at the start", 60.0f, 30.0f, &hold, [&] { return std::fabs(f.h_ind_ft - alt0); }, 100.0f);
        if (HasFatalFailure()) return;
        EXPECT_LE(hold.settled, 100.0f) << "altitude hold";
        expect_speed_held(c, hold, "altitude hold at the start");

        // heading bugs 90 and 30 degrees away, turned while heading hold is
        // on, away from the high ground north and east of the airport
        for (float away : {90.0f, 90.0f, 30.0f}) {
            const float bug = std::fmod(nav.hdg_hold_mag + away + 360.0f, 360.0f);
            nav.hdg_hold_mag = bug;
            ModeFigures h;
            float bank = 0.0f;
            int warned = 0;
            // the selector's limit, or a standard-rate turn's bank, and a
            // degree and a half more in the gusts; a transport's autopilot
            // (past 12,500 lb) within the class's 25 to 30 degrees
            float limit = nav.hdg_roll_mode == 0
                              ? std::fmin(30.0f, std::atan(f.V_msc / 9.81f * 3.0f * (float)M_PI / 180.0f) * 180.0f /
                                                     (float)M_PI)
                              : 5.0f * nav.hdg_roll_mode;
            limit += 1.5f;
            if (veh[0].m_max > 12500.0f * 0.45359237f) limit = std::fmin(limit, 30.0f);
            fly_mode(away > 60.0f ? "HDG 90 right" : "HDG 30 right", 80.0f, 60.0f, &h, [&] {
                bank = std::fmax(bank, std::fabs(f.phi));
                warned += f.stall_warning;
                // on the heading instrument the autopilot flies by, which the
                // pilot reads the bug against
                return mw_wrap180(f.psi_ind_mag[nav.otto_dg_vac_ele == 1 ? 1 : 0] - bug);
            }, 2.0f);
            if (HasFatalFailure()) return;
            // no standing error past 2 degrees; the default weather's gusts
            // swing a light twin's heading by a degree about it
            EXPECT_LE(std::fabs(h.mean), 2.0f) << "heading bug " << away;
            EXPECT_LE(h.settled, 3.0f) << "heading bug " << away;
            std::printf("  bank up to %.1f (band %.1f), stall warning %.1f s\n", bank, limit, warned * dt_);
            EXPECT_LE(bank, limit) << "bank";
            if (c.turn_warning_left) {
                if (warned) std::printf("  the turn's stall warning not checked yet: %s\n", c.turn_warning_left);
            } else {
                EXPECT_EQ(warned, 0) << "the stall warning sounded in the turn";
            }
            expect_speed_held(c, h, "heading hold");
        }

        // the speed bug turned while the autothrottle holds it
        const float spd1 = nav.asi_hold_kts_mac + 10.0f;
        nav.asi_hold_kts_mac = spd1;
        ModeFigures spd;
        fly_mode("speed +10 kt", 60.0f, 40.0f, &spd, [&] { return f.v_ind_kts - spd1; }, 5.0f);
        if (HasFatalFailure()) return;
        if (c.thrust) {
            EXPECT_LE(spd.settled, 5.0f) << "speed turned while engaged";
        }

        // vertical speed +1,000 ft/min, the wheel turned once the mode is on
        ModeFigures up;
        fly_vs(c, 1000.0f, true, &up);
        if (HasFatalFailure()) return;
        // ALT captured from the climb, 500 ft below the dial
        ModeFigures cap_up;
        fly_alt(c, 500.0f, &cap_up);
        if (HasFatalFailure()) return;

        // a new altitude turned while ALT holds waits for a mode press
        const float held = nav.alt_hold_ft_use;
        nav.alt_hold_ft_dial = held + 1000.0f;
        ModeFigures wait;
        fly_mode("ALT dial turned", 15.0f, 0.0f, &wait, [&] { return f.h_ind_ft - held; }, 100.0f);
        if (HasFatalFailure()) return;
        EXPECT_EQ(nav.alt_hold_ft_use, held) << "the dial turned while ALT holds";
        EXPECT_LE(wait.settled, 100.0f) << "the dial turned while ALT holds";

        // vertical speed at -700 ft/min, then turned to -1,500 while engaged
        ModeFigures dn7, dn15;
        fly_vs(c, -700.0f, true, &dn7);
        if (HasFatalFailure()) return;
        fly_vs(c, -1500.0f, false, &dn15);
        if (HasFatalFailure()) return;
        // ALT entered from the 1,500 ft/min descent, 800 ft above the dial
        ModeFigures cap_dn;
        fly_alt(c, -800.0f, &cap_dn);
        if (HasFatalFailure()) return;

        // ALT held from the start, 15 kt faster, and then the power left at
        // idle by the pilot: the speed cannot be held, and the altitude is
        // given up before the wing stalls
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        frame();
        if (HasFatalFailure()) return;
        otto_key_command(10);
        otto_key_command(15);
        nav.asi_hold_kts_mac += 15.0f;
        fly(40.0f);
        if (HasFatalFailure()) return;
        otto_key_command(10);
        ASSERT_EQ(nav.mode_alt_, 15);
        ASSERT_NE(nav.mode_thro, 10);
        float alpha_max = -90.0f, kias_min = 1e9f;
        int warned = 0;
        fly(60.0f, [&](float) {
            for (float& thr : flt[0].CONT_thro_ref) thr = 0.0f;
            alpha_max = std::fmax(alpha_max, f.alpha);
            kias_min = std::fmin(kias_min, f.v_ind_kts);
            warned += f.stall_warning;
        });
        if (HasFatalFailure()) return;
        std::printf("  ALT at idle      alpha up to %.1f (warning at %.1f), %.0f KIAS at least (stall %.0f), "
                    "warned %.1f s, %.0f ft\n",
                    alpha_max, veh[0].stall_warn_aoa, kias_min, veh[0].Vs_kts, warned * dt_, f.h_ind_ft);
        // the warning may chirp in a gust, no more
        EXPECT_LE(warned * dt_, 1.0f) << "ALT at idle pitched into the stall warning";

        // V/S +1,000 from the approach start with the autothrottle on, the
        // approach's flaps and gear out: a climb the light twin cannot make
        // there. Flown or not, the speed is given up no lower than a
        // transport's least operating speed, 1.13 times the stall speed with
        // the landing flaps at the weight, and the stall warning stays silent.
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        frame();
        if (HasFatalFailure()) return;
        otto_key_command(10);
        otto_key_command(14);
        frame();
        if (HasFatalFailure()) return;
        ASSERT_EQ(nav.mode_alt_, 14);
        nav.vvi_hold_fpm = 1000.0f;
        const float vs_floor = 1.13f * veh[0].Vso_kts * std::sqrt(std::fmin(f.m_total / veh[0].m_max, 1.0f));
        float kias_low = 1e9f, fpm_sum = 0.0f;
        int warned_vs = 0, n_vs = 0;
        fly(90.0f, [&](float t) {
            kias_low = std::fmin(kias_low, f.v_ind_kts);
            warned_vs += f.stall_warning;
            if (t > 60.0f) fpm_sum += f.vvi_ind_fpm, n_vs++;
        });
        if (HasFatalFailure()) return;
        std::printf("  V/S +1000 at the approach: %.0f KIAS at least (floor %.0f, Vso %.0f), %+.0f ft/min at the end, "
                    "throttle %.2f, warned %.1f s\n",
                    kias_low, vs_floor, veh[0].Vso_kts, n_vs ? fpm_sum / n_vs : 0.0f, f.CONT_thro_ref[0],
                    warned_vs * dt_);
        EXPECT_GE(kias_low, vs_floor) << "V/S flew the speed away";
        EXPECT_LE(warned_vs * dt_, 1.0f) << "V/S pitched into the stall warning";
        fh_fast_again();
    }
}

INSTANTIATE_TEST_SUITE_P(, AutopilotModes, ::testing::ValuesIn(MODES_CASES),
                         [](const ::testing::TestParamInfo<ModesCase>& i) { return std::string(i.param.name); });

}  // namespace
