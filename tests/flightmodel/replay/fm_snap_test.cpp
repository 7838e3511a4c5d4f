// Snapshots: the quantised bytes, the radio pairs and the flag word, the
// "SNAP" byte order, saving an aircraft slot, and restoring one from one
// record or from the blend of two.
#include "tests/flightmodel/fm_fixture.h"

#include "net/net.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "render/render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "aviora_paths.h"

namespace {

// The snapshot code reads and writes the global records directly, so each test starts from globals
// put back to known values here; a value left behind by one test, such as a set net.use_ip entry,
// would change what the next recall does. The tests then save a slot with snap_save, usually alter
// the globals, and check what snap_recall brings back.
class Snapshots : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        // a recalled position of the user's slot can shift the region, which
        // searches the program's scenery folders: this process's own folder
        MACIBM_set_paths(std::filesystem::current_path().string() + "/", APP_SIMULATOR);
        // Clearing nav has to come before the altimeter setting is written below, or the 29.92
        // would be wiped again.
        nav = nav_struct{};
        ren.night_vision_on = 0;
        // A nonzero entry makes a recall leave a network aircraft's clock, failures and masses
        // alone, so the tests start with none set.
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        env.planet = 0;
        env.lat_sou = 46.0f;
        env.lon_wes = -124.0f;
        env.mag_var = 0.0f;
        for (int b = 0; b < 2; b++) env.boat_x[b] = env.boat_z[b] = env.boat_psi[b] = 0.0f;
        con.sl_P_pas = 101325.0f;
        mnw.locl_time = 36000.0f;
        nav.baro_setting_HG = 29.92f;
        // This position lies north and east of the region corner set above; recall tests compare
        // against these same three numbers.
        flt[0].dob_lat = 47.0;
        flt[0].dob_lon = -122.5;
        flt[0].dob_ele = 500.0;
    }

    // The comparison is of raw bytes, so filler counts as well as the fields. Both records
    // therefore need a known fill before use, or the result depends on leftover memory.
    static bool same(const snap_struct& a, const snap_struct& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// --------------------------------------------------------- quantised bytes

TEST_F(Snapshots, QuantisedBytesCoverTheirScaleAndClampOutside)
{
    // v is packed on the scale S; b is the byte expected and back the value that byte unpacks to,
    // which differs from v by rounding or clamping.
    struct row {
        float v, S;
        int both_signs;
        unsigned char b;
        float back;
    };
    // With both signs the byte is (v / S + 1) / 2 * 255, rounded. Zero gives 127.5, which becomes
    // 128, and 128 unpacks to S / 255 instead of zero. An even number of steps has no byte for the
    // exact centre, so callers must not expect a centred value to return as 0.
    const row rows[] = {
        {0.0f, 5000.0f, 1, 128, 5000.0f / 255.0f},  // zero vertical speed returns about +19.6 ft/min
        {0.0f, 1.0f, 1, 128, 1.0f / 255.0f},        // a centred control returns +0.0039
        {1.0f, 1.0f, 0, 255, 1.0f},
        {7.0f, 1.0f, 0, 255, 1.0f},
        {-3.0f, 90.0f, 0, 0, 0.0f},     // a negative blade pitch
        {25.0f, 20.0f, 1, 255, 20.0f},  // alpha beyond the scale
        {-25.0f, 20.0f, 1, 0, -20.0f},
        {1e30f, 1.0f, 1, 255, 1.0f},
        {-1e30f, 1.0f, 0, 0, 0.0f},
    };
    for (const row& r : rows) {
        const unsigned char b = snap_pack(r.v, r.S, r.both_signs);
        EXPECT_EQ(b, r.b) << r.v << " / " << r.S;
        // The tolerance grows with S because the float rounding error is proportional to the
        // scale.
        EXPECT_NEAR(snap_unpack(b, r.S, r.both_signs), r.back, 1e-5f * r.S) << r.v << " / " << r.S;
    }
    EXPECT_NEAR(snap_unpack(128, 5000.0f, 1), 19.6f, 0.01f);
    // failure states 0 ... 6 pack to 0, 2 ... 12 and come back whole
    for (int st = 0; st <= 6; st++) {
        // State 6 gives 6 / 127 * 255 = 12.05, stored as 12; 12 unpacks to 5.98, so the reader has
        // to round and not truncate, or a full failure of 6 would come back as 5.
        const unsigned char b = snap_pack(float(st), 127.0f, 0);
        EXPECT_EQ(b, 2 * st);
        EXPECT_EQ(intround(snap_unpack(b, 127.0f, 0)), st);
    }
}

// The bytes of a table of values against numpy float32 arithmetic of the
// same rule (tests/flightmodel/snap_reference.py quant).
TEST_F(Snapshots, QuantisedBytesMatchFloat32ArithmeticInNumpy)
{
    const std::string cmd = std::string("/usr/bin/python3 ") + AVIORA_SOURCE_DIR + "/tests/flightmodel/snap_reference.py quant";
    // popen succeeds as soon as the shell starts, even if the interpreter or the script then
    // fails, so the null check alone proves little; the row count after the loop catches a script
    // that printed nothing or stopped early.
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    float v, S;
    int both, b, rows = 0;
    // The loop ends at the first line that does not yield four numbers, whether that is the end of
    // the output or an error message.
    while (std::fscanf(pipe, "%f %f %d %d", &v, &S, &both, &b) == 4) {
        EXPECT_EQ(int(snap_pack(v, S, both)), b) << v << " " << S << " " << both;
        rows++;
    }
    pclose(pipe);
    EXPECT_EQ(rows, 24);
}

// ------------------------------------------------------------ "SNAP" form

TEST_F(Snapshots, NetworkFormEqualsPythonsBigEndianPacking)
{
    // Run without an argument, the script prints the fields of one record followed by its packed
    // bytes in hex. The reads below must keep to the order in which it prints them.
    const std::string cmd = std::string("/usr/bin/python3 ") + AVIORA_SOURCE_DIR + "/tests/flightmodel/snap_reference.py";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    snap_struct s{};
    double pos[3];
    unsigned flags = 0;
    // The widths 299 and 599 in the read below leave one byte in each buffer for the terminating
    // zero.
    char chr_hex[300] = {}, packed_hex[600] = {};
    // got adds up the converted items over all the reads. A read that fails returns less, or -1 at
    // the end of the output, so one missing number spoils the total.
    int got = std::fscanf(pipe, "%f %f", &s.lcl_tot_time[0], &s.lcl_tot_time[1]);
    got += std::fscanf(pipe, "%lf %lf %lf", &pos[0], &pos[1], &pos[2]);
    for (float& x : s.pln_vel_angs) got += std::fscanf(pipe, "%f", &x);
    for (float& x : s.hi_defs) got += std::fscanf(pipe, "%f", &x);
    got += std::fscanf(pipe, "%d %d", &s.radio_frqs[0], &s.radio_frqs[1]);
    got += std::fscanf(pipe, "%u", &flags);
    for (float& x : s.boat_loc) got += std::fscanf(pipe, "%f", &x);
    got += std::fscanf(pipe, "%299s %599s", chr_hex, packed_hex);
    pclose(pipe);
    // The sum is written in reading order: times, position, velocities with angles and rates,
    // hi_defs, radios, flags, boats, and the two hex strings. It stops the test before a partly
    // filled record is compared.
    ASSERT_EQ(got, 2 + 3 + 9 + 10 + 2 + 1 + 4 + 2);
    for (int k = 0; k < 3; k++) s.lat_lon_ele[k] = pos[k];
    s.int_sit = flags;
    // Each byte takes two hex digits, so byte k starts at character 2 * k and the width of 2 keeps
    // the conversion from running into the next byte.
    for (int k = 0; k < SNAP_CHR_DAT; k++) std::sscanf(chr_hex + 2 * k, "%2hhx", &s.chr_dat[k]);

    unsigned char out[SNAP_RECORD_BYTES];
    snap_to_net(s, out);
    std::string hex;
    char two[3];
    for (unsigned char c : out) {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    EXPECT_EQ(hex, std::string(packed_hex));

    snap_struct back;
    // The target is filled with 0xEE first, so the comparison with s passes only if snap_from_net
    // sets the whole record, including the parts that are zero in s.
    std::memset(static_cast<void*>(&back), 0xEE, sizeof back);
    snap_from_net(out, &back);
    EXPECT_TRUE(same(back, s));
}

// ------------------------------------------------------------------- save

TEST_F(Snapshots, SaveCarriesRadiosFlagsAndTheUsersCockpitForAnySlot)
{
    // Entries 0 and 2 form one radio pair and entries 1 and 3 the other. A pair travels as first *
    // 1000 + second, here 11170210. The 999 further down is the largest second part that does not
    // carry into the first.
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
    nav.Nfreq[1] = 10930;
    nav.Nfreq[3] = 999;
    nav.mode_hdng = 11;
    nav.mode_fdir = 258;  // only the low byte travels
    nav.hdg_hold_mag = 270.0f;
    nav.asi_hold_kts_mac = 140.0f;
    // This entry belongs to the flags as well: with it the flags set in this test come to 30,
    // which is what the expected flag word counts.
    stg.ann_code[0] = 1;
    // every flag of slot 5 and of the user set
    flt_struct& f = flt[5];
    f.onground_any = f.onground_all = f.smoking = f.is_dumping_water = f.stall_warning = f.gear_handle = 1;
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = 1;
    for (int e = 0; e < 4; e++) f.ENGN_burning_fuel[e] = f.ENGN_burner_on[e] = 1;
    nav.has_dme[0] = nav.has_dme[1] = ren.night_vision_on = 1;
    nav.ovr_OM = nav.ovr_MM = nav.ovr_IM = nav.km_is_mach = nav.loc_is_back = 1;
    stg.BB_pullup = stg.ann_code[1] = 1;

    snap_struct a, b;
    // The two records start from different bytes, 0 and 0x5A. They can only end up equal if
    // snap_save writes each byte outside the filler, so no stale memory gets into a saved record.
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    std::memset(static_cast<void*>(&b), 0x5A, sizeof b);
    snap_save(&a, 5);
    snap_save(&b, 5);
    b.filler[0] = b.filler[1] = 0;  // never written
    EXPECT_TRUE(same(a, b));

    // 30 set flags fill the low 30 bits; the top two bits stay clear.
    EXPECT_EQ(a.int_sit, 0x3FFFFFFFu);
    // Byte 0 marks the record as filled, and a recall ignores a record where it is 0. Byte 1 is
    // the slot the record belongs to.
    EXPECT_EQ(a.chr_dat[0], 1);
    EXPECT_EQ(a.chr_dat[1], 5);
    EXPECT_EQ(a.radio_frqs[0], 11170 * 1000 + 210);
    EXPECT_EQ(a.radio_frqs[1], 10930 * 1000 + 999);
    EXPECT_EQ(a.chr_dat[40], 11);
    // 258 is 256 + 2, so its low byte is 2.
    EXPECT_EQ(a.chr_dat[36], 2);
    EXPECT_EQ(a.chr_dat[56], snap_pack(270.0f, 360.0f, 0));
    EXPECT_EQ(a.hi_defs[7], 140.0f);
    // The altimeter setting is stored as its offset from 30: -0.08 gives (-0.08 + 1) / 2 * 255 =
    // 117.3, stored as 117.
    EXPECT_EQ(a.chr_dat[58], snap_pack(29.92f - 30.0f, 1.0f, 1));
    EXPECT_EQ(a.chr_dat[58], 117);
}

// The scale of the fuel flow byte is worked out from SFC times the rating for the engine family,
// plus a small offset that keeps it above zero. Saving slot 3 with veh[0] set up shows whose
// aircraft supplies these numbers.
TEST_F(Snapshots, FuelFlowScaleComesFromTheUsersAircraftByEngineFamily)
{
    veh_struct& v = veh[0];
    v.SFC[0] = v.SFC[1] = v.SFC[2] = v.SFC[3] = 0.5f;
    v.power_max = 200.0f;    // props: 100 kg/s
    v.thrust_max = 100.0f;   // jets: 50 kg/s, x 3 with an afterburner
    v.rock_max_opt = 60.0f;  // rockets: 30 kg/s
    struct row {
        int type;
        float burner_inc;
        float scale;
    };
    // For type 0 the scale is 0.5 * 200 + 1 = 101. Type 5 with a burner_inc of 1.01 gives 3 * 0.5
    // * 100 + 1 = 151, while type 4 with exactly 1.0 gets no tripling and stays at 51. Type 9 uses
    // none of the ratings, so only the offset is left.
    const row rows[] = {{0, 0.0f, 101.0f}, {4, 1.0f, 51.0f}, {5, 1.01f, 151.0f}, {6, 0.0f, 31.0f}, {9, 0.0f, 1.001f}};
    for (const row& r : rows) {
        v.engn_type[2] = r.type;
        v.burner_inc = r.burner_inc;
        // Half the scale packs to 127.5, rounded to 128, and 0.99 of it to 252.45, stored as 252.
        // A scale picked from the wrong family would move both bytes.
        flt[3].ENGN_FF_kgs[2] = r.scale * 0.5f;
        snap_struct s{};
        snap_save(&s, 3);  // another slot still scales by the user's aircraft
        EXPECT_EQ(s.chr_dat[92 + 2], 128) << r.type << " " << r.burner_inc;
        flt[3].ENGN_FF_kgs[2] = r.scale * 0.99f;
        snap_save(&s, 3);
        EXPECT_EQ(s.chr_dat[92 + 2], 252) << r.type << " " << r.burner_inc;
    }
}

// With throt_max_FWD at 1 a throttle of 1.0 lands on the middle byte, 128, so the byte spans 0 to
// about 2. 2.5 and -0.5 fall outside and are clamped to the ends instead of wrapping round.
TEST_F(Snapshots, ThrottleAndSteeringOutsideTheirRanges)
{
    veh[0].throt_max_FWD = 1.0f;
    flt[0].CONT_thro_ref[0] = 2.5f;
    flt[0].CONT_thro_ref[1] = -0.5f;
    flt[0].CONT_thro_ref[2] = 1.0f;
    veh[0].steer_gear = 67;
    flt[0].tire_steer[67] = 45.0f;
    snap_struct s{};
    snap_save(&s, 0);
    EXPECT_EQ(s.chr_dat[60], 255);
    EXPECT_EQ(s.chr_dat[61], 0);
    EXPECT_EQ(s.chr_dat[62], 128);
    // 45 on a scale of 90 with both signs gives (0.5 + 1) / 2 * 255 = 191.25, stored as 191.
    EXPECT_EQ(s.chr_dat[35], snap_pack(45.0f, 90.0f, 1));

    // a steering gear index the part arrays do not hold keeps the centre
    for (int bad : {-1, 73, 100000}) {
        veh[0].steer_gear = bad;
        snap_save(&s, 0);
        EXPECT_EQ(s.chr_dat[35], 128) << bad;
        // The angle is changed after the save, so the check shows that the recall writes nothing
        // to this wheel when the index is bad, not even the stored centre.
        flt[0].tire_steer[67] = 5.0f;
        snap_recall(s, s, 0.5f);
        EXPECT_EQ(flt[0].tire_steer[67], 5.0f) << bad;
    }
}

// ----------------------------------------------------------------- recall

// Slot 0 saved, changed, and restored from the record.
TEST_F(Snapshots, OneRecordPassedTwiceRestoresItForAnyFraction)
{
    flt_struct& f = flt[0];
    f.vx = 10.0f;
    f.P = 2.0f;
    // The arguments are heading, pitch and bank, in that order.
    fm_set_attitude(95.0f, 5.0f, -10.0f);
    f.FC_ptch = 0.3f;
    f.m_fuel[1] = 150.0f;
    f.ENGN_N1_[2] = 88.0f;
    f.fail_stat[3] = 6;
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
    mnw.totl_time = 250.0f;
    snap_struct s{};
    snap_save(&s, 0);

    flt_struct saved_at[2];
    // Each pass wipes the fields first, so whatever is found afterwards must come from the record.
    // Blending a record with itself gives the same values at fraction 0 and at 0.5.
    for (int k = 0; k < 2; k++) {
        f.vx = f.P = f.psi = f.FC_ptch = f.m_fuel[1] = f.ENGN_N1_[2] = 0.0f;
        f.fail_stat[3] = 0;
        nav.Nfreq[0] = nav.Nfreq[2] = 0;
        mnw.totl_time = 0.0f;
        snap_recall(s, s, k == 0 ? 0.0f : 0.5f);
        saved_at[k] = f;
        // Fields stored as full floats are compared exactly. Those packed into a byte get a
        // tolerance of S / 255, the largest rounding error for a value with both signs, since its
        // step is 2 * S / 255.
        EXPECT_EQ(f.vx, 10.0f);
        EXPECT_EQ(f.P, 2.0f);
        EXPECT_FLOAT_EQ(f.psi, 95.0f);
        EXPECT_NEAR(f.FC_ptch, 0.3f, 1.0f / 255.0f);
        EXPECT_EQ(f.m_fuel[1], 150.0f);
        EXPECT_NEAR(f.ENGN_N1_[2], 88.0f, 110.0f / 255.0f);
        EXPECT_EQ(f.fail_stat[3], 6);
        EXPECT_EQ(nav.Nfreq[0], 11170);
        EXPECT_EQ(nav.Nfreq[2], 210);
        EXPECT_EQ(mnw.totl_time, 250.0f);
        EXPECT_NEAR(f.dob_lat, 47.0, 1e-4);
        EXPECT_NEAR(f.dob_lon, -122.5, 1e-4);
        EXPECT_EQ(f.dob_ele, 500.0);
    }
    // Comparing the whole aircraft record shows that the fraction leaves no trace in fields not
    // checked by name above.
    EXPECT_EQ(std::memcmp(&saved_at[0], &saved_at[1], sizeof(flt_struct)), 0);
}

// The integrator turns the attitude quaternion and reads the angles back
// from it: a recalled aircraft's quaternion and cached sines carry the
// recalled angles, and its magnetic heading too, whatever attitude it held
// before; a network aircraft, only steered toward the record, keeps its own.
TEST_F(Snapshots, RecalledAttitudeIsTheOneTheNextStepTurns)
{
    struct row {
        float psi, the, phi;              // recorded
        float was_psi, was_the, was_phi;  // held before the recall
    };
    const row rows[] = {
        {54.54f, 32.07f, 0.47f, 66.82f, 0.14f, 0.0f},  // a climb recalled on the runway
        {350.0f, -8.0f, -45.0f, 10.0f, 5.0f, 30.0f},   // across north, banked the other way
        {180.0f, 0.0f, 170.0f, 0.0f, 0.0f, 0.0f},      // nearly inverted
    };
    env.mag_var = 15.0f;
    for (const row& r : rows) {
        flt[0].update_type = 0;
        fm_set_attitude(r.psi, r.the, r.phi);
        snap_struct s{};
        snap_save(&s, 0);
        fm_set_attitude(r.was_psi, r.was_the, r.was_phi);
        // The quaternion is set to the old attitude by hand, so the angles read from it below can
        // only match the record if the recall rebuilt it.
        init_quaternion(r.was_psi, r.was_the, r.was_phi, flt[0].q);
        snap_recall(s, s, 0.5f);

        float psi, the, phi;
        quat_to_euler(flt[0].q, &psi, &the, &phi);
        // The difference is wrapped before it is compared, because 359.99 and 0.01 degrees are
        // almost the same heading yet far apart as numbers.
        EXPECT_NEAR(std::fabs(fltwrap(psi - r.psi, -180.0f, 180.0f)), 0.0f, 0.01f) << r.psi;
        EXPECT_NEAR(the, r.the, 0.01f) << r.psi;
        EXPECT_NEAR(std::fabs(fltwrap(phi - r.phi, -180.0f, 180.0f)), 0.0f, 0.01f) << r.psi;
        EXPECT_NEAR(flt[0].sin_the, std::sin(r.the * con.degtorad), 1e-5f) << r.psi;
        EXPECT_NEAR(flt[0].cos_phi, std::cos(r.phi * con.degtorad), 1e-5f) << r.psi;
        EXPECT_NEAR(flt[0].sin_psi, std::sin(r.psi * con.degtorad), 1e-5f) << r.psi;
        // The magnetic heading is the true one plus mag_var, wrapped to 0 ... 360: 350 + 15 gives
        // 5.
        EXPECT_NEAR(flt[0].psi_mag_act, fltwrap(r.psi + 15.0f, 0.0f, 360.0f), 0.01f) << r.psi;
    }
    env.mag_var = 0.0f;

    flt[0].update_type = 0;
    fm_set_attitude(54.0f, 30.0f, 0.0f);
    snap_struct s{};
    snap_save(&s, 0);
    // Overwriting the slot byte addresses the record saved from slot 0 to slot 2.
    s.chr_dat[1] = 2;
    flt[2] = flt[0];
    flt[2].update_type = 2;
    // A heading of 10 differs clearly from the recorded 54, so a quaternion rebuilt from the
    // record would show up in the byte comparison.
    init_quaternion(10.0f, 0.0f, 0.0f, flt[2].q);
    float kept[4];
    std::memcpy(kept, flt[2].q, sizeof kept);
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(std::memcmp(kept, flt[2].q, sizeof kept), 0) << "a steered aircraft turns by its rates only";
}

// A fraction of 1 takes the blended values wholly from the second record. What still shows the
// first record's content is therefore not blended at all: flags, raw mode bytes and the slot
// number.
TEST_F(Snapshots, TheSecondRecordGivesValuesTheFirstGivesFlagsRawBytesAndSlot)
{
    snap_struct a{}, b{};
    flt[0].vz = -40.0f;
    flt[0].gear_handle = 1;
    nav.mode_hdng = 11;
    snap_save(&a, 0);
    flt[0].vz = -60.0f;
    flt[0].gear_handle = 0;
    nav.mode_hdng = 12;
    snap_save(&b, 0);
    // The second record names slot 4, yet the result must land in slot 0, the slot named by the
    // first; slot 4 is checked for having stayed untouched.
    b.chr_dat[1] = 4;

    snap_recall(a, b, 1.0f);
    EXPECT_EQ(flt[0].vz, -60.0f);
    EXPECT_EQ(flt[0].gear_handle, 1);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(flt[4].vz, 0.0f);
}

// The pairs straddle north, or 180 degrees for the pitch, so a plain average would point the
// opposite way: 350 and 10 would give 180.
TEST_F(Snapshots, AnglesBlendTheShortWayRound)
{
    snap_struct a{}, b{};
    fm_set_attitude(350.0f, -170.0f, 0.0f);
    nav.OBS_mag[0] = 350.0f;
    nav.hdg_hold_mag = 355.0f;
    flt[0].com_ind_mag = 340.0f;
    env.boat_psi[0] = 358.0f;
    snap_save(&a, 0);
    fm_set_attitude(10.0f, 170.0f, 0.0f);
    nav.OBS_mag[0] = 10.0f;
    nav.hdg_hold_mag = 15.0f;
    flt[0].com_ind_mag = 20.0f;
    env.boat_psi[0] = 2.0f;
    snap_save(&b, 0);

    snap_recall(a, b, 0.5f);
    // From 350 the short way to 10 is +20, and half of it gives 360. The result is not wrapped
    // back to 0, just as the pitch arrives at -180.
    EXPECT_FLOAT_EQ(flt[0].psi, 360.0f);
    EXPECT_FLOAT_EQ(flt[0].the, -180.0f);
    for (float got : {nav.OBS_mag[0], nav.hdg_hold_mag, flt[0].com_ind_mag, env.boat_psi[0]}) {
        // remainder maps 0 and 360 both to 0, so either form of north passes. The limit of 6
        // covers the pair 355 and 15, whose true midpoint is 5, plus the rounding of a byte whose
        // step is 360 / 255 = 1.4 degrees.
        const float off_north = std::fabs(std::remainder(got, 360.0f));
        EXPECT_LT(off_north, 6.0f) << got;
        EXPECT_GE(got, 0.0f);
        EXPECT_LE(got, 360.0f);
    }
}

// The packed pairs are 11170210 and 11180330; their midpoint 11175270 splits into 11175 and 270.
TEST_F(Snapshots, RadioPairsBlendToTheirMidpoints)
{
    snap_struct a{}, b{};
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
    snap_save(&a, 0);
    nav.Nfreq[0] = 11180;
    nav.Nfreq[2] = 330;
    snap_save(&b, 0);
    snap_recall(a, b, 0.5f);
    EXPECT_EQ(nav.Nfreq[0], 11175);
    EXPECT_EQ(nav.Nfreq[2], 270);
}

// A network aircraft near the recorded position is not moved. Its velocity becomes the recorded
// one plus half the remaining offset per second, so 800 m to the east adds 400 m/s. At 1001 m it
// is placed on the position and takes the recorded velocity alone.
TEST_F(Snapshots, ANetworkAircraftIsSteeredTowardTheSnapshotOrPutOnIt)
{
    // the snapshot: slot 2 at the user's position, flying at 50 m/s north
    flt[2] = flt[0];
    flt[2].update_type = 2;
    flt[2].vz = -50.0f;
    snap_struct s{};
    snap_save(&s, 2);
    double x, y, z;
    // The expected place is the recorded latitude, longitude and elevation converted to local
    // coordinates, where x grows to the east and z to the south.
    xdob_xyz_with_latlonel(&x, &y, &z, 47.0, -122.5, 500.0);

    struct row {
        double off_east;
        float want_vx;
        bool moved;
    };
    for (const row& r : {row{800.0, 400.0f, false}, row{-800.0, -400.0f, false}, row{1001.0, 0.0f, true}}) {
        // Subtracting the offset puts the aircraft west of the recorded place, which is why a
        // positive offset asks for a positive vx.
        flt[2].dob_x = x - r.off_east;
        flt[2].dob_y = y;
        flt[2].dob_z = z;
        flt[2].vx = flt[2].vz = 0.0f;
        snap_recall(s, s, 0.5f);
        EXPECT_NEAR(flt[2].vx, r.want_vx, 0.01f) << r.off_east;
        EXPECT_NEAR(flt[2].vz, -50.0f, 0.01f) << r.off_east;
        EXPECT_NEAR(flt[2].dob_x, r.moved ? x : x - r.off_east, 1e-6) << r.off_east;
    }
}

// The local clock moves by a hundredth of the difference per recall: 1000 + (2000 - 1000) / 100 =
// 1010. Failures and fuel are taken over at once, without any such easing.
TEST_F(Snapshots, ANetworkAircraftsClockMovesAHundredthUnlessInstructorDriven)
{
    flt[2].update_type = 2;
    mnw.locl_time = 1000.0f;
    snap_struct s{};
    snap_save(&s, 2);
    s.lcl_tot_time[0] = 2000.0f;
    flt[2].fail_stat[1] = 0;
    flt[2].m_fuel[0] = 7.0f;
    // The failure states start at byte 116, one byte per system; a state of 6 packs to 12 and must
    // come back as 6.
    s.chr_dat[116 + 1] = snap_pack(6.0f, 127.0f, 0);
    s.hi_defs[2] = 99.0f;
    snap_recall(s, s, 0.5f);
    EXPECT_FLOAT_EQ(mnw.locl_time, 1010.0f);
    EXPECT_EQ(flt[2].fail_stat[1], 6);
    EXPECT_EQ(flt[2].m_fuel[0], 99.0f);

    // an instructor station drives this copy: its clock, failures and masses stay
    net.use_ip[17] = 1;
    flt[2].fail_stat[1] = 0;
    flt[2].m_fuel[0] = 7.0f;
    snap_recall(s, s, 0.5f);
    // A second easing step would have brought the clock to 1010 + 9.9 = 1019.9, so 1010 shows that
    // it was left alone.
    EXPECT_FLOAT_EQ(mnw.locl_time, 1010.0f);
    EXPECT_EQ(flt[2].fail_stat[1], 0);
    EXPECT_EQ(flt[2].m_fuel[0], 7.0f);
}

// The flag word mixes flags of the aircraft with flags of the user's cockpit. The seven bits set
// here are four of the first kind and three of the second; for slot 3 only the aircraft's four may
// take effect.
TEST_F(Snapshots, AnotherSlotsFlagsLeaveTheUsersCockpitAlone)
{
    snap_struct s{};
    snap_save(&s, 3);
    s.int_sit = (1u << 27) | (1u << 26) | (1u << 21) | (1u << 20) | (1u << 12) | (1u << 7) | (1u << 0);
    nav.ovr_OM = 0;
    stg.ann_code[1] = 0;
    flt[3].update_type = 1;
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(ren.night_vision_on, 0);
    EXPECT_EQ(nav.ovr_OM, 0);
    EXPECT_EQ(stg.ann_code[1], 0);
    const flt_struct& f = flt[3];
    EXPECT_EQ(f.onground_any, 1);
    EXPECT_EQ(f.onground_all, 0);
    EXPECT_EQ(f.gear_handle, 1);
    EXPECT_EQ(f.ENGN_burning_fuel[0], 1);
    EXPECT_EQ(f.ENGN_burning_fuel[1], 0);
    EXPECT_EQ(f.nav_lite, 1);
    EXPECT_EQ(f.smoking, 0);

    // the same flags for the user's slot reach the cockpit
    s.chr_dat[1] = 0;
    snap_recall(s, s, 0.5f);
    EXPECT_EQ(ren.night_vision_on, 1);
    EXPECT_EQ(nav.ovr_OM, 1);
    EXPECT_EQ(stg.ann_code[1], 1);
}

// Aircraft with update_type 1 or 3 keep their own velocity, heading and horizontal position.
// Elevation, masses and engine values are still taken from the record.
TEST_F(Snapshots, KinematicAircraftKeepTheirPoseAndTakeTheRest)
{
    snap_struct s{};
    flt[0].vx = 30.0f;
    fm_set_attitude(45.0f, 0.0f, 0.0f);
    flt[0].ENGN_N1_[0] = 55.0f;
    flt[0].m_fixed = 90.0f;
    snap_save(&s, 0);
    for (int type : {1, 3}) {
        s.chr_dat[1] = 6;
        // A fresh slot for each type keeps values recalled for the first type from satisfying the
        // checks of the second.
        flt[6] = flt_struct{};
        flt[6].update_type = type;
        flt[6].dob_x = 123.0;
        flt[6].psi = 200.0f;
        snap_recall(s, s, 0.5f);
        EXPECT_EQ(flt[6].vx, 0.0f) << type;
        EXPECT_EQ(flt[6].psi, 200.0f) << type;
        EXPECT_EQ(flt[6].dob_x, 123.0) << type;
        EXPECT_EQ(flt[6].dob_ele, 500.0) << type;
        EXPECT_EQ(flt[6].m_fixed, 90.0f) << type;
        EXPECT_NEAR(flt[6].ENGN_N1_[0], 55.0f, 0.5f) << type;
    }
}

TEST_F(Snapshots, IndicatedAltitudeCorrectsForTheAltimeterSetting)
{
    snap_struct s{};
    nav.baro_setting_HG = 30.42f;
    snap_save(&s, 0);
    snap_recall(s, s, 0.5f);
    // The expectation starts from the unpacked byte, not from 30.42: 0.42 packs to 181 and returns
    // as 0.4196, so the setting comes back as 30.4196.
    const float baro = 30.0f + snap_unpack(s.chr_dat[58], 1.0f, 1);
    EXPECT_FLOAT_EQ(nav.baro_setting_HG, baro);
    // Each inch of mercury above the sea level pressure adds 1000 ft. About 30.42 against 29.92
    // raises the 1640 ft of true altitude by nearly 500 ft.
    EXPECT_FLOAT_EQ(flt[0].h_ind_ft, 500.0f * con.mtrstoft + (baro - con.sl_P_pas * con.pasto_hg) * 1000.0f);
}

TEST_F(Snapshots, EmptyForeignOrDamagedRecordsChangeNothing)
{
    snap_struct good{};
    snap_save(&good, 0);
    // The velocity is changed after the save, so a recall that wrongly went ahead would overwrite
    // the 77 and be noticed.
    flt[0].vx = 77.0f;
    const flt_struct before = flt[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct row {
        const char* what;
        // The damage functions are plain function pointers, which lambdas convert to only without
        // captures; NaN and infinity are therefore passed in as arguments.
        void (*damage)(snap_struct& s, float nan, float inf);
    };
    // the slot comes from the first record only
    for (unsigned char slot : {10, 255}) {
        snap_struct bad = good;
        bad.chr_dat[1] = slot;
        snap_recall(bad, good, 0.5f);
        EXPECT_EQ(std::memcmp(&flt[0], &before, sizeof before), 0) << "slot " << int(slot);
    }
    const row rows[] = {
        {"empty", [](snap_struct& s, float, float) { s.chr_dat[0] = 0; }},
        {"time NaN", [](snap_struct& s, float nan, float) { s.lcl_tot_time[1] = nan; }},
        {"latitude NaN", [](snap_struct& s, float nan, float) { s.lat_lon_ele[0] = double(nan); }},
        {"velocity infinite", [](snap_struct& s, float, float inf) { s.pln_vel_angs[1] = inf; }},
        {"rate NaN", [](snap_struct& s, float nan, float) { s.pln_vel_angs[4] = nan; }},
        {"heading NaN", [](snap_struct& s, float nan, float) { s.pln_vel_angs[7] = nan; }},
    };
    for (const row& r : rows) {
        // Each row damages a fresh copy, so a recall is refused because of that row's fault alone.
        snap_struct bad = good;
        r.damage(bad, nan, inf);
        // The damaged record is passed once as the first and once as the second, since a fault in
        // either must stop the whole recall before anything is written.
        snap_recall(bad, good, 0.5f);
        snap_recall(good, bad, 0.5f);
        EXPECT_EQ(std::memcmp(&flt[0], &before, sizeof before), 0) << r.what;
    }
    snap_recall(good, good, nan);
    EXPECT_EQ(std::memcmp(&flt[0], &before, sizeof before), 0) << "fraction NaN";
}

}  // namespace
