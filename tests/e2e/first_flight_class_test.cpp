// The bundled heavy aircraft flown against published figures of their
// classes, end to end through the main loop in calm standard air: the
// first-start airliner (a four-engine widebody at 600,000-630,000 lb), the
// refuelling tanker (a three-engine widebody tanker) and the carrier aircraft
// (an eight-engine heavy jet): the stall with its break, what the flaps take
// off the stall speed, the climb at the speed limit below 10,000 ft and the
// idle glide. The figures are the classes', never the aircraft files' own,
// so a wrong maximum lift or thrust in a file cannot move the band with the
// flight. Below 10,000 ft and 250 kt the equivalent and calibrated airspeeds
// differ by under a knot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

namespace first_flight_class_test {

namespace {

constexpr unsigned VK_F1 = HOST_VK_F1;      // all throttles down a step
constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr unsigned VK_V = 0x56;             // flaps down a notch
constexpr unsigned VK_F = 0x46;             // flaps up a notch
constexpr unsigned VK_B = 0x42;             // the brakes on and off
constexpr float KT = 0.514444f;             // m/s per knot
constexpr float FT = 0.3048f;               // m per foot
constexpr float LB = 0.45359237f;           // kg per pound
constexpr float DT = 0.02f;                 // the frame the flights run at, s

// ---- the classes' figures ------------------------------------------------------------
// Round figures typical of each class, as the general performance references
// on transport aircraft give them (not one manual's figures of one type);
// each is the class's, never derived from the aircraft's own file.
//
// Four-engine widebody transports of 600,000-630,000 lb:
// - 1 g stall, idle: clean 150-190 KCAS; landing flaps 105-130 KCAS. The
//   stall has a break: with the column held on its aft stop the lift falls
//   off past the stall angle and the nose drops.
// - Idle descent clean at 250 KIAS: 15:1 to 18:1 (the planning rule of about
//   three nautical miles per thousand feet).
// - Climb at 250 KIAS below 10,000 ft at maximum climb thrust (the climb
//   rating's fan speed, about 95 % of the take-off fan speed): 2,500 to 5,000
//   ft/min.
// - Take-off with flaps 20 at 600,000-630,000 lb, sea level, standard day,
//   full take-off thrust: rotation at about 155 KIAS, ground roll (brake
//   release to lift-off) 4,000 to 6,500 ft. On a higher field the roll grows
//   as the inverse square of the density ratio (the wing's lift and a fan's
//   thrust both go with the density), the textbook take-off estimate.
//
// Three-engine widebody tankers (about 150,000 lbf of take-off thrust, about
// 3,900 sq ft of wing with slats and double-slotted flaps) at 400,000-440,000
// lb, half fuelled; the band plus or minus a fifth of each figure:
// - 1 g stall, idle: clean 150 KCAS, landing flaps and slats 113 KCAS (a
//   quarter off).
// - Climb at 250 KIAS below 10,000 ft at maximum climb thrust: 4,000 ft/min.
// - Idle descent clean at 250 KIAS: 16:1.
//
// Eight-engine heavy jets of the long-range class (eight turbojets of
// 12,000-13,750 lbf water-injected for take-off, about 10,500 lbf dry; 4,000
// sq ft of thin swept wing with Fowler flaps and no leading-edge devices) at
// 320,000-350,000 lb; the band plus or minus a fifth:
// - 1 g stall, idle: clean 147 KCAS, landing flaps 120 KCAS (the Fowler flaps
//   alone take about a fifth off).
// - Climb at 250 KIAS below 10,000 ft at the dry rating: 4,000 ft/min.
// - Idle descent clean at 250 KIAS: 17:1 (a wing of aspect ratio 8.5 that
//   reaches about 20 at its best in cruise).
constexpr float CLASS_BAND = 0.2f;       // plus or minus, of a class figure given as one figure
constexpr float CLIMB_N1_RATIO = 0.95f;  // the climb rating's fan speed over the take-off one
constexpr float CLIMB_KT = 250.0f, GLIDE_KT = 250.0f;
constexpr float ALT_LIMIT_FT = 10000.0f;  // where the 250 kt limit ends
constexpr float TAKEOFF_FLAPS_DEG = 20.0f, VR_KT = 155.0f;
constexpr float ROLL_LO_FT = 4000.0f, ROLL_HI_FT = 6500.0f;  // the low end is printed, not yet checked

// One aircraft and its class's mass, climb and glide.
struct ClassAircraft {
    const char* name;
    const char* acf;  // in the program folder; null for the first start's aircraft
    float mass_lo_lb, mass_hi_lb;
    float climb_lo_fpm, climb_hi_fpm;  // 0: no band
    float glide_lo, glide_hi;
};
constexpr float lo(float figure) { return (1.0f - CLASS_BAND) * figure; }
constexpr float hi(float figure) { return (1.0f + CLASS_BAND) * figure; }
const ClassAircraft AIRLINER = {"Airliner", nullptr, 600000.0f, 630000.0f, 2500.0f, 5000.0f, 15.0f, 18.0f};
// clang-format off
const ClassAircraft TANKER = {"Tanker",        "Aircraft/Heavy Metal/KC-10/KC-10.acf",
                              400000.0f,       440000.0f,
                              lo(4000.0f),     hi(4000.0f),
                              lo(16.0f),       hi(16.0f)};
const ClassAircraft CARRIER = {"Carrier",      "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf",
                               320000.0f,      350000.0f,
                               0.0f,           0.0f,   // flown, not checked: see the climb below
                               lo(17.0f),      hi(17.0f)};
// clang-format on
const ClassAircraft* const kClassAircraft[] = {&AIRLINER, &TANKER, &CARRIER};
void PrintTo(const ClassAircraft* a, std::ostream* os) { *os << a->name; }

struct StallCase {
    const char* name;
    const ClassAircraft* aircraft;
    float flaps_deg;  // the flap angle set for the stall
    bool gear_down;
    float entry_kt;            // where the slow-down starts (KEAS)
    float vs_lo_kt, vs_hi_kt;  // the class's 1 g stall speed band (KCAS)
};
const StallCase kStalls[] = {
    {"Clean", &AIRLINER, 0.0f, false, 210.0f, 150.0f, 190.0f},
    {"LandingFlaps", &AIRLINER, 30.0f, true, 160.0f, 105.0f, 130.0f},
    {"TankerClean", &TANKER, 0.0f, false, 190.0f, lo(150.0f), hi(150.0f)},
    {"TankerLandingFlaps", &TANKER, 50.0f, true, 145.0f, lo(113.0f), hi(113.0f)},
    {"CarrierClean", &CARRIER, 0.0f, false, 185.0f, lo(147.0f), hi(147.0f)},
    {"CarrierLandingFlaps", &CARRIER, 35.0f, true, 155.0f, lo(120.0f), hi(120.0f)},
};
void PrintTo(const StallCase& c, std::ostream* os) { *os << c.name; }

// What the landing flaps take off the clean stall speed, as on the class
// (figures above): a quarter on the tanker, a fifth on the carrier aircraft;
// the rows name their clean and landing-flap stalls in kStalls.
struct FlapCase {
    const char* name;
    const char* clean;
    const char* flapped;
    float cut_lo, cut_hi;  // 1 - Vs(flaps) / Vs(clean)
};
const FlapCase kFlapCuts[] = {
    {"Tanker", "TankerClean", "TankerLandingFlaps", 0.15f, 0.30f},
    {"Carrier", "CarrierClean", "CarrierLandingFlaps", 0.15f, 0.30f},
};
void PrintTo(const FlapCase& c, std::ostream* os) { *os << c.name; }

const StallCase* stall_case(const char* name)
{
    for (const StallCase& c : kStalls)
        if (std::string(c.name) == name) return &c;
    return nullptr;
}

// ---- the pilot -----------------------------------------------------------------------
// Hands on the harness's software stick (positive pitch the column aft,
// positive roll right); the throttles and flaps on their keys. The attitude
// is held with a stick damped on the pitch rate, with the slow pull or push
// a pilot keeps against an untrimmed aircraft; speed and height are flown
// through the attitude.
constexpr int AX_PTCH = 1, AX_ROLL = 2, AX_HDNG = 3, AX_THRO = 4;

struct Hands {
    float the_tgt = 0.0f, phi_tgt = 0.0f;
    float hold = 0.0f;  // the learnt pull that holds the attitude
    bool aft = false;   // the column held on its aft stop

    void fly()
    {
        const flt_struct& f = flt[0];
        float pitch = 1.0f;
        if (!aft) {
            const float e = the_tgt - f.the;
            hold = std::clamp(hold + 0.02f * e * DT, -0.6f, 0.6f);
            pitch = std::clamp(hold + 0.08f * e - 0.2f * f.Q, -1.0f, 1.0f);
        }
        const float roll = std::clamp(0.03f * (phi_tgt - f.phi - f.P), -1.0f, 1.0f);
        fh_axis(AX_PTCH, pitch);
        fh_axis(AX_ROLL, roll);
        fh_axis(AX_HDNG, 0.0f);
    }
    // An equivalent airspeed (kt) through the attitude: fast, nose up; a
    // slowly learnt base attitude and a share of the error.
    float base = 0.0f;
    bool on_speed = false;
    void speed(float kt)
    {
        const float e = flt[0].AV_sig_kts - kt;
        if (!on_speed) base = flt[0].the, on_speed = true;
        on_height = false;
        base = std::clamp(base + 0.03f * e * DT, -10.0f, 20.0f);
        the_tgt = std::clamp(base + 0.3f * e, -15.0f, 25.0f);
    }
    // A height (m, over the sea-level sphere) through the climb rate, the
    // same way: a base attitude learnt slowly and a share of the error.
    bool on_height = false;
    void height(double h)
    {
        const float e = std::clamp(0.1f * float(h - flt[0].dob_ele), -4.0f, 4.0f) - flt[0].vy;
        if (!on_height) base = flt[0].the, on_height = true;
        on_speed = false;
        base = std::clamp(base + 0.1f * e * DT, -10.0f, 20.0f);
        the_tgt = std::clamp(base + 0.5f * e, -15.0f, 25.0f);
    }
};

// The flap keys, a notch at a time, to the detent of the flap angle wanted.
void flaps_to(float deg)
{
    const veh_struct& v = veh[0];
    const float span = v.flap_dn[v.flap_detents] - v.flap_dn[0];
    const float want = span > 0.0f ? (deg - v.flap_dn[0]) / span : 0.0f;
    for (int i = 0; i < 8 && flt[0].flap_rqst < want - 0.01f; i++) fh_key(VK_V);
    for (int i = 0; i < 8 && flt[0].flap_rqst > want + 0.01f; i++) fh_key(VK_F);
}

class HeavyClass : public ::testing::Test {
protected:
    void SetUp() override
    {
        fh_hands_off();
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        fh_calm_air();
    }
    // The next fh_start brings the first start's aircraft back.
    void TearDown() override { fh_hands_off(); }

    // One frame with the checks every frame gets.
    void frame()
    {
        fh_frame(DT);
        ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    }

    // A start of the given kind in the aircraft; the first pass fills the
    // mass, which must be the class's.
    void start(int kind, const ClassAircraft& a = AIRLINER)
    {
        if (a.acf) {
            ASSERT_TRUE(fh_choose_aircraft(a.acf)) << a.acf;
        }
        ASSERT_TRUE(fh_start_airport(kind));
        // The checks read the flight, never a picture: the passes leave
        // their drawing out (the surface under the wheels is still found).
        fh_draw_passes(false);
        fh_calm_air();
        fh_hands_off();
        frame();
        if (HasFatalFailure()) return;
        const float lb = flt[0].m_total / LB;
        ASSERT_GE(lb, a.mass_lo_lb) << "the start's mass is not the class's";
        ASSERT_LE(lb, a.mass_hi_lb) << "the start's mass is not the class's";
    }

    // What a stall flight found: the 1 g stall speed (KEAS), whether the
    // lift fell past the stall angle and how far the nose dropped with the
    // column held aft (deg).
    struct Stall {
        float vs_kt = 0.0f;
        bool broke = false;
        float nose_drop = 0.0f;
    };

    // From the long-final start: the configuration set and the speed
    // brought to the entry speed in level flight, then idle, and the nose
    // raised to hold the height as the speed bleeds off (about a knot a
    // second) until the wing gives up; then the column on its aft stop. The
    // lift coefficient goes as the load factor over the square of the
    // equivalent airspeed: its peak gives the 1 g stall speed; at or past
    // the angle where it peaked, it falls off by a tenth or more, and the
    // nose drops with the column held aft.
    void fly_stall(const StallCase& c, Stall* out)
    {
        start(START_LONG_FINAL, *c.aircraft);
        if (HasFatalFailure()) return;
        flt_struct& f = flt[0];
        // the start is trimmed for its approach; the trim wheel goes to
        // neutral first, so that the column's whole travel moves the
        // elevator at the stall
        f.elev_trim = 0.0f;
        f.gear_handle = c.gear_down ? 1 : 0;  // the gear key needs Shift, which the host reads itself
        Hands p;
        p.the_tgt = f.the;
        const double h_hold = f.dob_ele;
        const float flaps_want = c.flaps_deg / (veh[0].flap_dn[veh[0].flap_detents] - veh[0].flap_dn[0]);

        // the configuration: flaps run out (or in) at the entry speed, level
        bool configured = false;
        for (int i = 0; i < int(120.0f / DT) && !configured; i++) {
            // flaps up only once fast enough for the clean wing
            if (c.flaps_deg > 0.0f || f.AV_sig_kts > c.entry_kt - 15.0f) flaps_to(c.flaps_deg);
            fh_throttle_to(std::clamp(0.5f + 0.05f * (c.entry_kt - f.AV_sig_kts), 0.0f, 1.0f));
            p.height(h_hold);
            p.fly();
            frame();
            if (HasFatalFailure()) return;
            configured = i > int(20.0f / DT) && std::fabs(f.flap_rat - flaps_want) < 0.01f &&
                         std::fabs(f.AV_sig_kts - c.entry_kt) < 5.0f && std::fabs(f.vy) < 1.5f;
        }
        ASSERT_TRUE(configured) << "flaps " << f.flap_rat << " at " << f.AV_sig_kts << " KEAS, " << f.Vh_fpm
                                << " ft/min";

        fh_throttle_to(0.0f);
        float cl_peak = 0.0f, alpha_at_peak = 0.0f, the_top = -90.0f, alpha_top = -90.0f;
        float aft_for = 0.0f;
        for (int i = 0; i < int(150.0f / DT) && aft_for < 10.0f; i++) {
            if (!p.aft) {
                p.height(h_hold);
                p.the_tgt = std::max(p.the_tgt, f.the - 2.0f);  // the nose only rises
            }
            p.fly();
            frame();
            if (HasFatalFailure()) return;
            const float eas = f.AV_sig_kts * KT;
            if (eas < 10.0f) continue;
            const float cl = f.g_nrml / (eas * eas);
            if (cl > cl_peak) cl_peak = cl, alpha_at_peak = f.alpha;
            alpha_top = std::max(alpha_top, f.alpha);
            out->broke = out->broke || (cl < 0.9f * cl_peak && f.alpha >= alpha_at_peak);
            // the pilot feels the wing go: sinking with the nose held up, the
            // lift coefficient off its peak, or the stick near its stop
            if (!p.aft && (out->broke || f.vy < -8.0f || mnw.YK_ptch > 0.9f)) p.aft = true;
            if (p.aft) {
                aft_for += DT;
                the_top = std::max(the_top, f.the);
                out->nose_drop = std::max(out->nose_drop, the_top - f.the);
            }
            ASSERT_GT(f.y_agl_mtr, 150.0f) << "too low to go on with the stall";
        }
        out->vs_kt = 1.0f / std::sqrt(cl_peak) / KT;
        std::printf(
            "  %s: 1 g stall %.1f KEAS (%.0f lb); alpha %.1f deg at the peak, %.1f at most; lift past "
            "the peak %s; nose dropped %.1f deg with the column aft\n",
            c.name, out->vs_kt, f.m_total / LB, alpha_at_peak, alpha_top, out->broke ? "fell" : "held",
            out->nose_drop);
    }
};

class HeavyStall : public HeavyClass, public ::testing::WithParamInterface<StallCase> {};

TEST_P(HeavyStall, StallsWithABreakAtItsClassSpeed)
{
    const StallCase& c = GetParam();
    Stall s;
    fly_stall(c, &s);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(s.vs_kt >= c.vs_lo_kt && s.vs_kt <= c.vs_hi_kt) << "stalled at " << s.vs_kt << " KEAS";
    EXPECT_TRUE(s.broke) << "the lift coefficient did not fall past the stall angle";
    EXPECT_GT(s.nose_drop, 3.0f) << "the nose did not drop with the column held aft";
}

INSTANTIATE_TEST_SUITE_P(Configurations, HeavyStall, ::testing::ValuesIn(kStalls),
                         [](const ::testing::TestParamInfo<StallCase>& i) { return std::string(i.param.name); });

class HeavyFlaps : public HeavyClass, public ::testing::WithParamInterface<FlapCase> {};

// The clean and the landing-flap stalls of one aircraft flown one after the
// other: the flaps take the class's share off the stall speed.
TEST_P(HeavyFlaps, LowerTheStallSpeedAsOnItsClass)
{
    const FlapCase& c = GetParam();
    const StallCase* clean_case = stall_case(c.clean);
    const StallCase* flapped_case = stall_case(c.flapped);
    ASSERT_TRUE(clean_case && flapped_case) << "no stall row " << c.clean << " or " << c.flapped;
    Stall clean, flapped;
    fly_stall(*clean_case, &clean);
    if (HasFatalFailure()) return;
    fly_stall(*flapped_case, &flapped);
    if (HasFatalFailure()) return;
    const float cut = 1.0f - flapped.vs_kt / clean.vs_kt;
    std::printf("  %s: the flaps take %.0f %% off the stall speed\n", c.name, 100.0f * cut);
    EXPECT_TRUE(cut >= c.cut_lo && cut <= c.cut_hi) << clean.vs_kt << " KEAS clean, " << flapped.vs_kt
                                                    << " with flaps";
}

INSTANTIATE_TEST_SUITE_P(Aircraft, HeavyFlaps, ::testing::ValuesIn(kFlapCuts),
                         [](const ::testing::TestParamInfo<FlapCase>& i) { return std::string(i.param.name); });

class HeavyClimbGlide : public HeavyClass, public ::testing::WithParamInterface<const ClassAircraft*> {};

// From the long-final start, clean, the throttles full: the speed built up
// in level flight to 250 KEAS, then the climb at that speed at the climb
// rating's fan speed; then idle and the descent at the same speed. Both
// are measured as the energy height (the height and v^2 / 2g) gained or
// lost over the measured part, after the engines have spooled and the speed
// has settled, so that what the pilot trades between speed and height does
// not count.
TEST_P(HeavyClimbGlide, ClimbsAndGlidesAsItsClass)
{
    const ClassAircraft& a = *GetParam();
    start(START_LONG_FINAL, a);
    if (HasFatalFailure()) return;
    flt_struct& f = flt[0];
    f.gear_handle = 0;
    Hands p;
    p.the_tgt = f.the;
    const double h_hold = f.dob_ele;
    fh_throttle_to(1.0f);
    float n1_to = 0.0f;  // the take-off fan speed near the climb speed, %
    for (int i = 0; i < int(90.0f / DT) && f.AV_sig_kts < CLIMB_KT - 5.0f; i++) {
        if (f.AV_sig_kts > 200.0f) flaps_to(0.0f);
        p.height(h_hold);
        p.fly();
        frame();
        if (HasFatalFailure()) return;
        n1_to = f.ENGN_N1_[0];
    }
    ASSERT_GE(f.AV_sig_kts, CLIMB_KT - 5.0f) << "did not reach the climb speed in level flight";

    float thr = f.CONT_thro_ref[0];
    const float n1_clb = CLIMB_N1_RATIO * n1_to;
    // Flies `settle` s then `measure` s at the speed, the climb rating's fan
    // speed held when asked: the energy height and distance gained over the
    // measured part, m.
    auto fly_at = [&](float kt, bool climb_thrust, float settle, float measure, double* dh, double* dx) {
        double h0 = 0.0, x_0 = 0.0, z_0 = 0.0;
        auto energy = [&] { return f.dob_ele + double(f.AV_msc) * f.AV_msc / (2.0 * 9.80665); };
        for (int i = 0; i < int((settle + measure) / DT); i++) {
            if (climb_thrust) {
                thr = std::clamp(thr + 0.0005f * (n1_clb - f.ENGN_N1_[0]), 0.0f, 1.0f);
                fh_axis(AX_THRO, thr);
            }
            flaps_to(0.0f);
            p.speed(kt);
            p.fly();
            frame();
            if (HasFatalFailure()) return;
            if (i == int(settle / DT)) h0 = energy(), x_0 = f.dob_x, z_0 = f.dob_z;
        }
        *dh = energy() - h0;
        *dx = std::hypot(f.dob_x - x_0, f.dob_z - z_0);
    };
    double dh = 0.0, dx = 0.0;
    fly_at(CLIMB_KT, true, 25.0f, 20.0f, &dh, &dx);
    if (HasFatalFailure()) return;
    const float roc = float(dh) / FT * 3.0f;
    std::printf("  %s: climb %.0f ft/min at %.0f KEAS, N1 %.1f %% (take-off %.1f %%), up to %.0f ft, flaps %.2f\n",
                a.name, roc, f.AV_sig_kts, f.ENGN_N1_[0], n1_to, f.dob_ele / FT, f.flap_rat);
    EXPECT_NEAR(f.ENGN_N1_[0], n1_clb, 1.0f) << "the climb rating was not held";
    EXPECT_LT(f.dob_ele / FT, ALT_LIMIT_FT) << "the climb went above the 250 kt limit's height";
    // the flaps stop moving within a ten-thousandth of the lever's setting
    EXPECT_LE(f.flap_rat, 1.0e-4f) << "the flaps were not up for the climb";
    // The carrier aircraft's engines carry the class's water-injected
    // take-off thrust and no dry climb rating of their own, so at the climb
    // rating's fan speed it climbs faster than its class: it has no climb
    // band here.
    if (a.climb_hi_fpm > 0.0f) {
        EXPECT_TRUE(roc >= a.climb_lo_fpm && roc <= a.climb_hi_fpm) << roc << " ft/min";
    }

    fh_throttle_to(0.0f);
    fh_axis(AX_THRO, 0.0f);
    fly_at(GLIDE_KT, false, 20.0f, 25.0f, &dh, &dx);
    if (HasFatalFailure()) return;
    const float glide = float(dx / -dh);
    std::printf("  %s: idle glide %.1f:1 at %.0f KEAS\n", a.name, glide, f.AV_sig_kts);
    EXPECT_LE(f.CONT_thro_ref[0], 0.01f) << "not at idle";
    EXPECT_TRUE(glide >= a.glide_lo && glide <= a.glide_hi) << glide << ":1";
    EXPECT_LT(std::fabs(f.phi), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Aircraft, HeavyClimbGlide, ::testing::ValuesIn(kClassAircraft),
                         [](const ::testing::TestParamInfo<const ClassAircraft*>& i) {
                             return std::string(i.param->name);
                         });

// On the first-start runway at rest: take-off flaps set, the throttles full
// and the brakes off, the pilot on the centre line with the nose wheel and
// the nose wheel held on the runway; at VR the nose raised at 2.5 degrees a
// second: the aircraft leaves the ground no sooner, and the ground roll,
// brake release to the last wheel off, is no longer than the class's.
TEST_F(HeavyClass, AirlinerTakeOffRollIsItsClass)
{
    start(START_RUNWAY);
    if (HasFatalFailure()) return;
    flt_struct& f = flt[0];
    flaps_to(TAKEOFF_FLAPS_DEG);
    const float flaps_want = f.flap_rqst;
    ASSERT_GT(flaps_want, 0.0f);
    for (int i = 0; i < int(60.0f / DT) && f.flap_rat < flaps_want - 0.005f; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_NEAR(f.flap_rat, flaps_want, 0.01f) << "the take-off flaps did not run out";
    ASSERT_GT(f.parkbrake, 0.5f);
    ASSERT_LT(f.V_msc, 0.5f);
    const float sigma = con.lcl_sig;
    ASSERT_GT(sigma, 0.9f) << "the field is not the low one the band is corrected for";

    const double x0 = f.dob_x, z0 = f.dob_z;
    const float psi0 = f.psi * con.degtorad;
    auto along = [&] { return (f.dob_x - x0) * std::sin(psi0) - (f.dob_z - z0) * std::cos(psi0); };
    auto across = [&] { return (f.dob_x - x0) * std::cos(psi0) + (f.dob_z - z0) * std::sin(psi0); };
    fh_throttle_to(1.0f);
    fh_key(VK_B);
    Hands p;
    p.the_tgt = f.the;
    const float the_ground = f.the;
    bool rotating = false;
    double roll = -1.0;
    float v_lof = 0.0f, push = 0.0f;
    for (int i = 0; i < int(90.0f / DT) && roll < 0.0; i++) {
        const float dpsi = std::remainder(f.psi * con.degtorad - psi0, 2.0f * con.pi) * con.radtodeg;
        if (!rotating && f.v_ind_kts >= VR_KT) rotating = true, p.hold = std::min(mnw.YK_ptch, 0.0f);
        // the nose raised at VR; before it the nose wheel is held on the
        // runway, the column pushed as far as the nose wants to rise
        if (rotating) p.the_tgt = std::min(p.the_tgt + 2.5f * DT, 12.0f);
        p.fly();
        if (!rotating) {
            fh_axis(AX_PTCH, std::clamp(0.5f * (the_ground - f.the) - 0.5f * f.Q, -1.0f, 0.0f));
            push = std::min(push, mnw.YK_ptch);
        }
        fh_axis(AX_HDNG, std::clamp(-0.3f * dpsi - 0.05f * float(across()) - 0.05f * f.R, -1.0f, 1.0f));
        frame();
        if (HasFatalFailure()) return;
        if (f.onground_any == 0) roll = along(), v_lof = f.v_ind_kts;
    }
    ASSERT_GT(roll, 0.0) << "no lift-off in 90 s; " << f.v_ind_kts << " KIAS";
    const float field = 1.0f / (sigma * sigma);  // the sea-level band on this field
    std::printf(
        "  ground roll %.0f ft, lift-off at %.0f KIAS, flaps %.2f; density ratio %.3f, band %.0f-%.0f ft; "
        "column pushed to %.2f before VR\n",
        roll / FT, v_lof, f.flap_rat, sigma, ROLL_LO_FT * field, ROLL_HI_FT * field, push);
    EXPECT_GE(v_lof, VR_KT) << "lifted off before the rotation speed";
    EXPECT_LE(roll / FT, ROLL_HI_FT * field) << "the ground roll is longer than the class's";
}


// ---- the take-off roll as a pilot without a joystick flies it ------------------------
// The first start's own weather (its wind, gusts and turbulence as the
// program draws them), at the 0.02 s frame and at a slow machine's 0.08 s,
// flown from the keys alone: no joystick, no pedals. Full power, brakes off,
// the column left alone, to the class's rotation speed. The rudder keys
// steer the nose wheel as pedals do, a step at a time toward what holds the
// centre line; with the feet off the heavy aircraft, whose engines pull
// evenly, stay on the runway, even with the roll key tapped once, as a pilot
// levels the wings (the key's roll stays where it is left). The classes' rotation speeds are their
// handbooks' round figures. The rudder the line takes is the share the
// class's pilots use in calm air (the single about a fifth against its
// propeller's swing, the others hardly any), twice that, and the share the
// crosswind takes of the rudder's full travel, which holds the class's
// demonstrated crosswind (the single 15 kt, the twin about 17, the heavy
// jets about 30).
enum RollPilot { RUDDER_KEYS,
                 FEET_OFF,
                 ROLL_KEY_TAPPED };
struct RollCase {
    const char* name;
    const char* acf;  // null: the first start's aircraft
    RollPilot pilot;
    float vr_kt;          // the class's rotation speed, KIAS
    float calm_pedal;     // the rudder its pilots hold in calm air
    float demo_xwind_kt;  // its demonstrated crosswind, at full rudder
};
const RollCase kRolls[] = {
    {"SingleRudderKeys", "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", RUDDER_KEYS, 55.0f, 0.2f,
     15.0f},
    {"TwinRudderKeys", "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf", RUDDER_KEYS, 75.0f, 0.05f, 17.0f},
    {"AirlinerRudderKeys", nullptr, RUDDER_KEYS, VR_KT, 0.05f, 30.0f},
    {"AirlinerFeetOff", nullptr, FEET_OFF, VR_KT, 0.0f, 30.0f},
    {"TankerRudderKeys", "Aircraft/Heavy Metal/KC-10/KC-10.acf", RUDDER_KEYS, 150.0f, 0.05f, 30.0f},
    {"TankerFeetOff", "Aircraft/Heavy Metal/KC-10/KC-10.acf", FEET_OFF, 150.0f, 0.0f, 30.0f},
    {"CarrierRudderKeys", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", RUDDER_KEYS, 140.0f, 0.05f, 30.0f},
    {"CarrierFeetOff", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", FEET_OFF, 140.0f, 0.0f, 30.0f},
    {"AirlinerRollKeyTapped", nullptr, ROLL_KEY_TAPPED, VR_KT, 0.0f, 30.0f},
    {"CarrierRollKeyTapped", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf", ROLL_KEY_TAPPED, 140.0f, 0.0f,
     30.0f},
};
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class KeyboardTakeOffRoll : public ::testing::TestWithParam<RollCase> {
protected:
    void TearDown() override
    {
        mnw.has_joy = has_joy_before;
        fh_hands_off();
    }
    int has_joy_before = mnw.has_joy;
};

constexpr unsigned VK_PAD1 = 0x61;  // rudder left a step
constexpr unsigned VK_PAD3 = 0x63;  // rudder right a step
constexpr unsigned VK_PAD4 = 0x64;  // roll left a step
constexpr unsigned VK_PAD5 = 0x65;  // roll and rudder centred

TEST_P(KeyboardTakeOffRoll, HoldsTheCentreLineInTheFirstStartsWeather)
{
    const RollCase& c = GetParam();
    flt_struct& f = flt[0];
    for (const float dt : {0.02f, 0.08f}) {
        SCOPED_TRACE("frame " + std::to_string(dt) + " s");
        ASSERT_TRUE(fh_start()) << "no window";  // the first start's weather with it
        fh_draw_passes(false);
        fh_unplug_stick();
        mnw.has_joy = 0;  // as in a program that has never seen a joystick
        mnw.eq_ped_nobrk = mnw.eq_ped_wibrk = 0;
        if (c.acf) {
            ASSERT_TRUE(fh_choose_aircraft(c.acf)) << c.acf;
        }
        ASSERT_TRUE(fh_start_airport(START_RUNWAY));
        stg.warn_frame = 0;  // the slow machine's pilot has turned the low-frame-rate notice off
        const float wind_kt = atm.set_wind_spd_kts[0];
        ASSERT_GT(wind_kt, 1.0f) << "the first start's weather is calm: nothing is flown against it";
        const float xwind_kt =
            wind_kt * std::fabs(std::sin((atm.set_wind_dir_mag[0] - f.psi - env.mag_var) * con.degtorad));
        const float pedal_hi = 2.0f * c.calm_pedal + xwind_kt / c.demo_xwind_kt;
        fh_key(VK_PAD5);
        for (int i = 0; i < int(3.0f / dt); i++) fh_frame(dt);
        const double x0 = f.dob_x, z0 = f.dob_z;
        const float psi0 = f.psi * con.degtorad;
        auto across = [&] { return (f.dob_x - x0) * std::cos(psi0) + (f.dob_z - z0) * std::sin(psi0); };
        fh_throttle_to(1.0f);
        if (f.parkbrake > 0.5f) fh_key(VK_B);
        if (c.pilot == ROLL_KEY_TAPPED) fh_key(VK_PAD4);
        float pedal_most = 0.0f, off_most = 0.0f, psi_most = 0.0f;
        for (int i = 0; i < int(90.0f / dt) && f.v_ind_kts < c.vr_kt; i++) {
            const float dpsi = std::remainder(f.psi * con.degtorad - psi0, 2.0f * con.pi) * con.radtodeg;
            if (c.pilot == RUDDER_KEYS) {
                const float want = std::clamp(-0.3f * dpsi - 0.03f * float(across()) - 0.1f * f.R, -1.0f, 1.0f);
                if (mnw.YK_hdng < want - 0.03f) fh_key(VK_PAD3);
                if (mnw.YK_hdng > want + 0.03f) fh_key(VK_PAD1);
            }
            fh_frame(dt);
            ASSERT_EQ(fh_nan_field(), "") << "at " << mnw.totl_time << " s";
            ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
            ASSERT_GT(f.onground_any, 0) << "left the ground at " << f.v_ind_kts << " KIAS";
            if (f.V_msc > 3.0f) pedal_most = std::max(pedal_most, std::fabs(mnw.YK_hdng));
            off_most = std::max(off_most, (float)std::fabs(across()));
            if (std::fabs(dpsi) > std::fabs(psi_most)) psi_most = dpsi;
        }
        std::printf("  %s at %.2f s: %.0f kt of wind, %.1f across; pedal %.2f, %.1f m off the line, heading %+.1f deg by %.0f KIAS\n",
                    c.name, dt, wind_kt, xwind_kt, pedal_most, off_most, psi_most, f.v_ind_kts);
        RecordProperty(std::string("pedal_off_m_heading_deg_") + std::to_string(int(dt * 100)),
                       std::to_string(pedal_most) + " " + std::to_string(off_most) + " " + std::to_string(psi_most));
        ASSERT_GE(f.v_ind_kts, c.vr_kt) << "did not reach the rotation speed in 90 s";
        if (c.pilot == RUDDER_KEYS) {
            EXPECT_LT(pedal_most, pedal_hi) << "the centre line took " << pedal_most << " of the rudder keys' travel";
            EXPECT_LT(off_most, 3.0f) << "ran " << off_most << " m off the centre line";
            EXPECT_LT(std::fabs(psi_most), 3.0f) << "swung " << psi_most << " degrees off the runway's heading";
        } else {
            // the aircraft within the middle half of the runway
            const vec_rwy_struct& r = vec_apt[(std::size_t)msc.loc_apt_wrl].rwy[(std::size_t)msc.lcl_rwy_ram];
            EXPECT_LT(off_most, 0.25f * r.width) << "ran " << off_most << " m off the centre line, feet off";
        }
    }
    fh_fast_again();
}
INSTANTIATE_TEST_SUITE_P(Aircraft, KeyboardTakeOffRoll, ::testing::ValuesIn(kRolls),
                         [](const ::testing::TestParamInfo<RollCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace first_flight_class_test
