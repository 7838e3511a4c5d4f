// The user aircraft's flight instruments: gyro indications by rotor speed
// and power, the pitch stop, pitot and static blockages, the failed
// altimeter, turn-needle decay, compass errors, rotor spin-up and run-down
// and the tumble offsets of a flight's first frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_fixture.h"
#include "world/world.h"

namespace {

// Tests set the user aircraft's state in flt[0], run sub-steps and read the indications. Most go
// through update_flight_instruments; the tumble tests call manage_gyro directly to leave the other
// instruments out.
class Instruments : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        // The instruments keep state between calls, such as the tumble offsets, which has to be
        // cleared when a table test runs SetUp again for its next row.
        FM_reset_instrument_state();
        env.planet = 0;
        // The south-west corner of the region; the reference point lies 1 degree north and 1.5
        // degrees east of it.
        env.lat_sou = 44.0f;  // reference point 45 N, 10 E
        env.lon_wes = 8.5f;
        env.mag_var = 4.0f;
        // 200 sub-steps make one second; the step counts in the tests rest on this.
        mnw.prd_FM = 0.005f;
        mnw.first_miss_cycle = 0;
        // With the setting equal to the sea-level pressure the altimeter reads the true elevation.
        nav.baro_setting_HG = con.sl_P_pas * con.pasto_hg;
        flt_struct& f = flt[0];
        f.dob_lat = 45.0;
        f.dob_lon = 10.0;
        attitude(30.0f, 10.0f, -20.0f);
        f.AV_sig_kts = 100.0f;
        f.cos_alph = 1.0f;
        f.vacuum = 1.0f;
        stg.inverter[0] = 1;
        power(1.0f);
    }
    // Writes every form of the attitude together: angles, magnetic heading, roll sine and cosine,
    // and quaternion. Setting psi or phi alone would leave the others disagreeing with it.
    static void attitude(float psi, float the, float phi)
    {
        flt_struct& f = flt[0];
        f.psi = psi;
        f.the = the;
        f.phi = phi;
        f.psi_mag_act = fltwrap(psi + env.mag_var, 0.0f, 360.0f);
        f.sin_phi = std::sin(phi * con.degtorad);
        f.cos_phi = std::cos(phi * con.degtorad);
        init_quaternion(psi, the, phi, f.q);
    }
    // The ratio is the charge of battery 0. The tests use 1 for a full supply and 0.1 for one too
    // low to run the instruments.
    static void power(float ratio)
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = ratio;
    }
    static void sub_steps(int n)
    {
        for (int i = 0; i < n; i++) update_flight_instruments();
    }
};

TEST_F(Instruments, GyroIndicationsFollowTheAttitudeByRotorSpeedAndPower)
{
    struct row {
        const char* name;
        std::function<void()> setup;
        int g;
        bool attitude_follows, heading_follows;
    };
    // Gyro 0 is driven by vacuum and gyro 1 by electricity. Losing electric power freezes the
    // attitude but not the heading, while a stopped vacuum rotor freezes both.
    const row rows[] = {
        {"vacuum gyro at half speed", [] { flt[0].gyro_spin[0] = 0.5f; }, 0, true, true},
        {"electric gyro at full speed", [] { flt[0].gyro_spin[1] = 1.0f; }, 1, true, true},
        {"vacuum rotor stopped", [] { flt[0].vacuum = 0.0f; }, 0, false, false},
        {"electric gyro without inverters",
         [] {
             // The rotor is still at full speed, so the frozen attitude comes from the missing
             // power and not from a slow rotor.
             flt[0].gyro_spin[1] = 1.0f;
             stg.inverter[0] = 0;
         },
         1, false, true},
        {"electric gyro without supply",
         [] {
             flt[0].gyro_spin[1] = 1.0f;
             power(0.1f);
         },
         1, false, true},
        {"failed attitude indicator",
         [] {
             flt[0].gyro_spin[0] = 1.0f;
             flt[0].fail_stat[2] = 6;
         },
         0, false, true},
        {"failed directional gyro",
         [] {
             flt[0].gyro_spin[1] = 1.0f;
             flt[0].fail_stat[5] = 6;
         },
         1, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        flt_struct& f = flt[0];
        // Presets far from the live values of 10, -20 and 34, so a held indication cannot be
        // mistaken for one that follows.
        for (int g = 0; g < 2; g++) {
            f.the_ind[g] = 3.0f;
            f.phi_ind[g] = 4.0f;
            f.psi_ind_mag[g] = 200.0f;
        }
        f.dg_drift[1] = 2.5f;
        // Runs after SetUp and the presets, because it has to change a complete state and be the
        // last to write to it.
        r.setup();
        update_flight_instruments();
        const int g = r.g;
        if (r.attitude_follows) {
            EXPECT_NEAR(f.the_ind[g], 10.0f, 1e-3f);
            EXPECT_NEAR(f.phi_ind[g], -20.0f, 1e-3f);
        } else {
            EXPECT_EQ(f.the_ind[g], 3.0f);
            EXPECT_EQ(f.phi_ind[g], 4.0f);
        }
        // magnetic heading plus the gyro's drift
        if (r.heading_follows) {
            EXPECT_NEAR(f.psi_ind_mag[g], 34.0f + f.dg_drift[g], 1e-3f);
        } else {
            EXPECT_EQ(f.psi_ind_mag[g], 200.0f);
        }
    }
}

TEST_F(Instruments, AwayFromTheReferencePointTheGyrosShowTheLocalLevel)
{
    // 1 degree east of the reference at 45 N true north lies about sin(45)
    // of a degree left of the region's north: a grid heading of 90 is a true
    // heading that much larger
    flt_struct& f = flt[0];
    f.gyro_spin[0] = 1.0f;
    attitude(90.0f, 0.0f, 0.0f);
    f.dob_lon = 11.0;
    update_flight_instruments();
    // 90 + 4 of variation + 0.707 for the one degree of longitude, about 94.7 before drift.
    EXPECT_NEAR(f.psi_ind_mag[0], 94.0f + std::sin(45.0f * con.degtorad) + f.dg_drift[0], 0.01f);
}

TEST_F(Instruments, PitchIndicationStopsAt55Degrees)
{
    struct row {
        float the, preset;
        bool failed;
        float want;
    };
    // The last two rows hold a failed indicator at a preset beyond the stop: it is still brought
    // back to 55, so the limit applies to held readings as well as live ones.
    const row rows[] = {{70.0f, 0.0f, false, 55.0f}, {-80.0f, 0.0f, false, -55.0f}, {0.0f, 80.0f, true, 55.0f}, {0.0f, -56.0f, true, -55.0f}};
    for (const row& r : rows) {
        SetUp();
        flt[0].gyro_spin[0] = 1.0f;
        attitude(0.0f, r.the, 0.0f);
        flt[0].the_ind[0] = r.preset;
        if (r.failed) flt[0].fail_stat[2] = 6;
        update_flight_instruments();
        EXPECT_FLOAT_EQ(flt[0].the_ind[0], r.want);
    }
}

TEST_F(Instruments, ABlockedPitotReadsFiftyKnotsPerThousandFeetClimbed)
{
    flt_struct& f = flt[0];
    f.dob_ele = 1000.0 / con.mtrstoft;
    // This step with a working pitot is needed first: it gives the 100 knots at 1000 feet from
    // which the blocked reading is counted.
    update_flight_instruments();
    EXPECT_FLOAT_EQ(f.v_ind_kts, 100.0f);

    f.fail_stat[52] = 6;
    f.AV_sig_kts = 60.0f;  // no longer reaches the indicator
    f.dob_ele = 2000.0 / con.mtrstoft;
    update_flight_instruments();
    // 1000 feet above the blockage adds 50 knots to the 100; going down to 0 feet takes 50 away.
    EXPECT_NEAR(f.v_ind_kts, 150.0f, 0.01f);
    f.dob_ele = 0.0;
    update_flight_instruments();
    EXPECT_NEAR(f.v_ind_kts, 50.0f, 0.01f);
}

TEST_F(Instruments, ABlockedStaticPortHoldsAltitudeAndVerticalSpeed)
{
    flt_struct& f = flt[0];
    f.dob_ele = 1000.0 / con.mtrstoft;
    f.Vh_fpm = 500.0f;
    // Lets the vertical speed needle move before the blockage, so that there is a reading to hold.
    sub_steps(10);
    const float vvi = f.vvi_ind_fpm;
    f.fail_stat[53] = 6;
    f.dob_ele = 3000.0 / con.mtrstoft;
    nav.baro_setting_HG += 0.5f;  // the setting still counts
    sub_steps(10);
    // The held 1000 feet plus 0.5 inHg at 1000 feet per inch; the climb to 3000 feet does not
    // show.
    EXPECT_NEAR(f.h_ind_ft, 1500.0f, 0.05f);
    EXPECT_EQ(f.vvi_ind_fpm, vvi);
    EXPECT_FLOAT_EQ(f.v_ind_kts, 100.0f);
}

TEST_F(Instruments, AFailedAltimeterHoldsItsReadingWithTheSetting)
{
    flt_struct& f = flt[0];
    f.dob_ele = 1000.0 / con.mtrstoft;
    update_flight_instruments();
    EXPECT_NEAR(f.h_ind_ft, 1000.0f, 0.01f);
    f.fail_stat[3] = 6;
    f.dob_ele = 5000.0 / con.mtrstoft;
    nav.baro_setting_HG += 1.0f;
    // many sub-steps: the reading does not run away
    sub_steps(100);
    // 1000 + 1.0 inHg x 1000 feet. Adding the change of setting again at each sub-step would run
    // far past this.
    EXPECT_NEAR(f.h_ind_ft, 2000.0f, 0.05f);
}

TEST_F(Instruments, TurnNeedlesDecayWithoutPowerAndFollowTheTurnWithIt)
{
    flt_struct& f = flt[0];
    power(0.1f);
    f.P = 10.0f;
    f.R = 3.0f;
    f.TR_roll_ind_deg = 10.0f;
    f.TR_hdng_ind_deg = -10.0f;
    sub_steps(200);  // one second
    // The needles lose their reading at a rate of 2 per second, so 10 falls to about 1.35 after
    // one second, and the turn rates set above have no effect.
    EXPECT_NEAR(f.TR_roll_ind_deg, 10.0f * std::exp(-2.0f), 0.05f);
    EXPECT_NEAR(f.TR_hdng_ind_deg, -10.0f * std::exp(-2.0f), 0.05f);

    power(1.0f);
    // Ten seconds, long enough for the needles to settle at about 25.2 and 16.5.
    sub_steps(2000);
    EXPECT_NEAR(f.TR_roll_ind_deg, 8.696f * (1.0f + 0.6333f * 3.0f), 0.01f);
    EXPECT_NEAR(f.TR_hdng_ind_deg, 8.696f * 0.6333f * 3.0f, 0.01f);
}

TEST_F(Instruments, CompassAccelerationErrorOnlyWhenMovingOffNorthAndSouth)
{
    struct row {
        float psi, V;
        bool error;
    };
    const row rows[] = {
        {90.0f, 50.0f, true},
        {270.0f, 0.5f, true},
        {45.0f, 50.0f, true},
        {90.0f, 0.0f, false},
        {0.0f, 50.0f, false},
        {180.0f, 50.0f, false},
        {360.0f, 50.0f, false},
    };
    for (const row& r : rows) {
        float card[2];
        // Two runs from the same state that differ only in the acceleration, so a difference
        // between the two cards is the acceleration error itself.
        for (int with_ax = 0; with_ax < 2; with_ax++) {
            SetUp();
            attitude(r.psi, 0.0f, 0.0f);
            flt[0].V_msc = r.V;
            flt[0].ax = with_ax ? 3.0f : 0.0f;
            flt[0].com_ind_mag = 10.0f;
            update_flight_instruments();
            card[with_ax] = flt[0].com_ind_mag;
        }
        if (r.error) {
            EXPECT_NE(card[0], card[1]) << r.psi << " at " << r.V;
        } else {
            EXPECT_EQ(card[0], card[1]) << r.psi << " at " << r.V;
        }
    }
}

TEST_F(Instruments, RotorsSpinUpInFiveSecondsAndRunDownInAMinute)
{
    flt_struct& f = flt[0];
    f.gyro_spin[0] = 0.0f;
    f.gyro_spin[1] = 1.0f;
    f.vacuum = 1.0f;
    stg.inverter[0] = 0;  // the electric gyro loses its drive
    // Spin-up tends to 1 - 5 x 0.0025 = 0.9875, and after one time constant of 5 s it has reached
    // about 0.62.
    sub_steps(1000);      // 5 s
    // ds/dt = (1 - s) / 5 less 0.0025/s of bearing friction
    EXPECT_NEAR(f.gyro_spin[0], 0.9875f * (1.0f - std::exp(-1.0f)), 0.003f);
    // Friction makes the run-down tend to -0.15 instead of 0, so after 60 s about 0.27 is left.
    sub_steps(11000);  // 60 s in all
    // ds/dt = -s / 60 - 0.0025
    EXPECT_NEAR(f.gyro_spin[1], 1.15f * std::exp(-1.0f) - 0.15f, 0.003f);
}

TEST_F(Instruments, AFirstNoseDownPitchDrawIsRedrawnOnce)
{
    // a generator state whose next draw is 0: pitch offset -45
    uint32_t s = 1;
    // Searches for a state whose first draw is 0, which gives 90 x 0 / 32767 - 45 = -45, the
    // extreme nose-down case.
    for (;; s++) {
        hl_rand_set_state(s);
        if (hl_rand() == 0) break;
    }
    hl_rand_set_state(s);
    hl_rand();
    const float second = 90.0f * float(hl_rand()) / 32767.0f - 45.0f;
    // Offsets within 15 degrees of level are pushed out to 15 on their own side: 5 becomes 15 and
    // -5 becomes -15.
    const float want = (second >= -15.0f && second <= 15.0f) ? (second < 0.0f ? -15.0f : 15.0f) : second;

    // Rewinds to the same state so that manage_gyro sees the draws worked out above. This relies
    // on gyro 0's pitch being the first value it draws.
    hl_rand_set_state(s);
    mnw.first_miss_cycle = 1;
    manage_gyro(0);
    float the_err[2], phi_err[2];
    FM_gyro_tumble_offsets(the_err, phi_err);
    EXPECT_NE(the_err[0], -45.0f);
    EXPECT_FLOAT_EQ(the_err[0], want);

    // over many flights: pitch 15 ... 45 either way, three in four nose up;
    // roll 15 ... 30
    int up = 0;
    const int flights = 2000;
    for (int k = 0; k < flights; k++) {
        // The first-frame flag is still set, so each call has to draw again for both gyros; if one
        // kept its old offset, the share counted below would miss 0.75.
        manage_gyro(1);
        FM_gyro_tumble_offsets(the_err, phi_err);
        for (int g = 0; g < 2; g++) {
            EXPECT_GE(std::fabs(the_err[g]), 15.0f);
            EXPECT_LE(std::fabs(the_err[g]), 45.0f);
            EXPECT_GE(std::fabs(phi_err[g]), 15.0f);
            EXPECT_LE(std::fabs(phi_err[g]), 30.0f);
            if (the_err[g] > 0.0f) up++;
        }
    }
    // Half of the first draws are nose down and half of their redraws are again, so a quarter stay
    // nose down.
    EXPECT_NEAR(double(up) / (2.0 * flights), 0.75, 0.03);

    // after the first frame they stay for the flight
    mnw.first_miss_cycle = 0;
    float before[2], after[2];
    FM_gyro_tumble_offsets(before, phi_err);
    manage_gyro(0);
    FM_gyro_tumble_offsets(after, phi_err);
    EXPECT_EQ(before[0], after[0]);
}

TEST_F(Instruments, ASlowRotorTumblesTowardItsOffset)
{
    flt_struct& f = flt[0];
    // The flag is up for one call only, to draw the offsets, and then lowered so that the
    // following calls keep them.
    mnw.first_miss_cycle = 1;
    manage_gyro(0);
    mnw.first_miss_cycle = 0;
    float the_err[2], phi_err[2];
    FM_gyro_tumble_offsets(the_err, phi_err);
    // a quarter-speed rotor: s = sqrt(0.5); the indication settles at the
    // attitude plus (1 - s) of the offset
    f.vacuum = 0.25f;
    f.gyro_spin[0] = 0.25f;
    attitude(0.0f, 0.0f, 0.0f);
    for (int i = 0; i < 200; i++) manage_gyro(0);
    // Uses the spin as it stands after the loop, since the rotor speed goes on changing during it.
    // With s near 0.71 a pitch offset of 45 shows as about 13 degrees, well inside the stop.
    const float s = std::sqrt(2.0f * f.gyro_spin[0]);
    EXPECT_NEAR(f.the_ind[0], fltlim((1.0f - s) * the_err[0], -55.0f, 55.0f), 0.05f);
    EXPECT_NEAR(f.phi_ind[0], (1.0f - s) * phi_err[0], 0.05f);
}

}  // namespace
