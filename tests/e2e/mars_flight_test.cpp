// The first flight on Mars, end to end: the planet switch chosen from the
// menu as a user chooses it, the aircraft its message points to taken from
// that folder with the aircraft-open dialog, started on MAR1's runway and
// flown off it by a small test pilot on the harness's software stick. The
// bands come from the aircraft's own wing and Mars's air and gravity as the
// flight sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/support/aircraft_figures.h"
#include "world/world.h"
#include "aviora_paths.h"

namespace mars_flight_test {

namespace {

namespace fs = std::filesystem;

constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr unsigned VK_F1 = HOST_VK_F1;      // all throttles down a step
constexpr unsigned VK_B = 0x42;             // the brakes on and off
constexpr int AX_PTCH = 1, AX_ROLL = 2;
constexpr int MENU_EARTH = 616, MENU_MARS = 617;

float clamp1(float x) { return std::clamp(x, -1.0f, 1.0f); }

std::string lower(std::string s)
{
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// The folder under Aircraft/ the text sends the user to ("the 'NAME'
// FOLDER"), matched as a reader matches it, whatever its case; "" when there
// is none.
std::string quoted_folder(const std::string& text)
{
    const std::size_t b = text.find("' FOLDER");
    const std::size_t a = b == std::string::npos || b == 0 ? std::string::npos : text.rfind('\'', b - 1);
    if (a == std::string::npos) return "";
    const std::string want = lower(text.substr(a + 1, b - a - 1));
    for (const auto& e : fs::directory_iterator(std::string(AVIORA_APP_DIR) + "/Aircraft"))
        if (e.is_directory() && lower(e.path().filename().string()) == want) return e.path().filename().string();
    return "";
}

// Each frame keeps what every flight must: no NaN, no alert, no part
// failed, the centre of gravity above the ground. The flight ends back on
// Earth, as later flights of the same process expect.
class MarsFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start()) << "no window";
        ASSERT_EQ(fh_alerts_text(), "");
        // the checks read the flight, never a picture: the passes leave their
        // drawing out (the surface under the wheels is still found)
        fh_draw_passes(false);
        saved_atm = atm;
        saved_numacf = stg.numacf;
        fh_calm_air();
        for (int i = 0; i < 50; i++) {
            frame();
            if (HasFatalFailure()) return;
        }
    }
    void TearDown() override
    {
        if (env.planet == 1) APPLICATION_handlemenu(MENU_EARTH);
        fh_alerts.clear();
        atm = saved_atm;
        stg.numacf = saved_numacf;
    }

    void frame()
    {
        fh_frame();
        for (int& a : mnw.assigned) a = 0;
        const flt_struct& f = flt[0];
        const float t = mnw.totl_time;
        ASSERT_EQ(fh_nan_field(), "") << "at " << t << " s";
        ASSERT_TRUE(fh_alerts.empty()) << fh_alerts_text();
        for (int k = 0; k < FLT_FAILS; k++) ASSERT_NE(f.fail_stat[k], 6) << "failure slot " << k << " at " << t << " s";
        ASSERT_GT(f.dob_y, (double)f.terrain_y_cg) << "under the ground at " << t << " s";
    }

    atm_struct saved_atm{};
    int saved_numacf = 0;
};

// Switched to Mars by its menu item, the message's folder holds an aircraft
// that starts on MAR1's runway. At full rocket thrust it runs down the
// runway and lifts off between its stall speed in Mars's air and half as
// much again, after about the textbook ground roll 1.44 W^2 / (g rho S
// CLmax T) and well inside the runway; throttled back to half, it climbs
// at a held speed, its energy height rising, never faster than its
// thrust's power over its weight.
TEST_F(MarsFlight, MarsPlaneTakesOffFromMar1AndClimbs)
{
    APPLICATION_handlemenu(MENU_MARS);
    ASSERT_EQ(env.planet, 1);
    ASSERT_EQ(fh_alerts.size(), 1u) << fh_alerts_text();
    const std::string folder = quoted_folder(fh_alerts[0]);
    fh_alerts.clear();
    ASSERT_NE(folder, "") << "the message names no aircraft folder";
    std::string acf;
    for (const auto& e : fs::recursive_directory_iterator(std::string(AVIORA_APP_DIR) + "/Aircraft/" + folder))
        if (e.path().extension() == ".acf") acf = fs::relative(e.path(), AVIORA_APP_DIR).string();
    ASSERT_NE(acf, "") << "no aircraft in Aircraft/" << folder;
    ASSERT_TRUE(fh_choose_aircraft(acf));
    fh_calm_air();

    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_STREQ(vec_apt[(std::size_t)msc.loc_apt_wrl].apt_id, "MAR1");
    ASSERT_EQ(v.num_engines, 1);
    for (int i = 0; i < 50; i++) {
        frame();
        if (HasFatalFailure()) return;
    }
    ASSERT_GT(f.onground_any, 0) << "not standing on the runway: " << f.y_agl_mtr << " m above it";

    // Mars's air and gravity as the flight sees them
    const float g = con.planet_mu / (con.planet_rad * con.planet_rad);
    EXPECT_NEAR(con.lcl_g / g, 1.0f, 0.01f) << con.lcl_g;
    EXPECT_NEAR(con.lcl_r_met / find_standard_rho(1, (float)f.dob_ele), 1.0f, 0.05f) << con.lcl_r_met;
    EXPECT_LT(con.lcl_r_met, 0.02f);
    const float rho = con.lcl_r_met;
    const float S = acf_wing_area(v), clmax = v.afl[8].Lstall * v.cl_D_cl0[8];
    const float T = v.rock_max_vac, W = f.m_total * g;
    const float vs = std::sqrt(2.0f * W / (rho * S * clmax));
    const float roll_est = 1.44f * W * W / (g * rho * S * clmax * T);

    // full thrust, brakes off; level stick until 1.1 Vs, then the nose up
    // at 2 degrees a second to 8 degrees
    for (int i = 0; i < 20; i++) fh_key(VK_F2);
    if (f.parkbrake > 0.5f) fh_key(VK_B);
    const double x0 = f.dob_x, z0 = f.dob_z;
    const float agl0 = f.y_agl_mtr;
    float the_cmd = 0.0f, v_lof = -1.0f;
    double roll = 0.0;
    bool rotating = false;
    auto pilot = [&](float the_ref) {
        fh_axis(AX_PTCH, clamp1(-0.1f * (f.the - the_ref) - 0.05f * f.Q));
        fh_axis(AX_ROLL, clamp1(-0.05f * f.phi - 0.02f * f.P));
    };
    for (int i = 0; i < 50 * 40 && v_lof < 0.0f; i++) {
        if (!rotating && f.AV_msc >= 1.1f * vs) {
            rotating = true;
            the_cmd = f.the;
        }
        if (rotating) {
            the_cmd = std::fmin(the_cmd + 2.0f * 0.02f, 8.0f);
            pilot(the_cmd);
        }
        frame();
        if (HasFatalFailure()) return;
        if (f.y_agl_mtr > agl0 + 3.0f) {
            v_lof = f.AV_msc;
            roll = std::hypot(f.dob_x - x0, f.dob_z - z0);
        }
    }
    EXPECT_NEAR(f.CONT_thro_ref[0], v.throt_max_FWD, 1e-3f);
    ASSERT_GT(v_lof, 0.0f) << "no lift-off in 40 s; " << f.AV_msc << " m/s of a stall speed of " << vs;
    EXPECT_GT(v_lof, 1.0f * vs) << "lift-off at " << v_lof << " m/s, stall " << vs;
    EXPECT_LT(v_lof, 1.5f * vs) << "lift-off at " << v_lof << " m/s, stall " << vs;
    EXPECT_GT(roll, 0.5 * roll_est) << "ground roll " << roll << " m of " << roll_est;
    EXPECT_LT(roll, 2.0 * roll_est) << "ground roll " << roll << " m of " << roll_est;
    EXPECT_LT(roll, 3048.0 * 0.6) << "used most of the runway";

    // half thrust, speed on the stick at 1.3 Vs
    const float v_hold = 1.3f * vs;
    float trim = 8.0f;
    auto climb = [&](float seconds, float* v_mean) {
        double sum = 0.0;
        const int n = (int)(seconds * 50.0f);
        for (int i = 0; i < n; i++) {
            if (f.CONT_thro_ref[0] > 0.53f) fh_key(VK_F1);
            trim = std::clamp(trim + 0.01f * (f.AV_msc - v_hold), -5.0f, 40.0f);
            pilot(trim + 1.5f * (f.AV_msc - v_hold));
            frame();
            if (::testing::Test::HasFatalFailure()) return;
            sum += f.AV_msc;
        }
        if (v_mean) *v_mean = (float)(sum / n);
    };
    climb(10.0f, nullptr);
    if (HasFatalFailure()) return;
    // the energy height: at a third of Earth's gravity a little speed
    // traded is much height
    auto energy_height = [&] { return f.dob_ele + f.AV_msc * f.AV_msc / (2.0 * g); };
    const double e0 = energy_height();
    const float t0 = mnw.totl_time;
    float v_mean = 0.0f;
    climb(8.0f, &v_mean);
    if (HasFatalFailure()) return;
    const float roc = (float)(energy_height() - e0) / (mnw.totl_time - t0);
    const float thrust = f.CONT_thro_ref[0] * T;
    RecordProperty("mars_lift_off_ms", std::to_string(v_lof));
    RecordProperty("mars_climb_ms", std::to_string(roc));
    EXPECT_NEAR(v_mean / v_hold, 1.0f, 0.15f) << "did not hold the climb speed: " << v_mean << " m/s of " << v_hold;
    EXPECT_GT(roc, 1.0f) << "no climb at half thrust";
    EXPECT_LT(roc, thrust * v_mean / (f.m_total * g)) << "climbs faster than its thrust's power allows";
    // in the climb the wing carries the weight: the lift coefficient that
    // weight asks at the flown speed lies below the wing's maximum
    const float q = 0.5f * con.lcl_r_met * v_mean * v_mean;
    EXPECT_LT(W / (q * S), clmax) << "the weight asks more lift than the wing gives at " << v_mean << " m/s";
    EXPECT_GT(f.y_agl_mtr, agl0 + 20.0f);
}

}  // namespace

}  // namespace mars_flight_test
