// The data references as the manager gets them and reaches the values.
#include "tests/net/plugins/plg_fixture.h"

#include <cmath>
#include <map>

#include "net/plugins/plg_dataref_ranges.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "tests/support/kept_records.h"

namespace {

// Checks the data references in the way a plug-in reaches them: looked up by name with ref or by
// position with ref_at_, then read and written through the function pointers each entry carries.
// The results are compared with the global records behind the names and with plg_refused_writes,
// the count of refused writes. SetUp runs the base fixture first and start_recording after it, and
// the tests then look names up with no registering of their own. ref_read and ref_write pick the
// accessor from an entry's type, which lets whole-table sweeps treat the entries alike. Tests that
// overwrite many records hand them to KeptRecords first.
class PlgRefTest : public PlgTest {
protected:
    void SetUp() override
    {
        PlgTest::SetUp();
        start_recording();
    }
    int32_t get_i(const char* n)
    {
        auto* r = ref(n);
        // Reading and writing use separate handles, read_ref here and write_ref in the setters,
        // and the two must not be swapped. The entry is used without a check, so the name has to
        // exist and offer this accessor.
        return r->gi(r->read_ref);
    }
    void set_i(const char* n, int32_t v)
    {
        auto* r = ref(n);
        r->si(r->write_ref, v);
    }
    float get_f(const char* n)
    {
        auto* r = ref(n);
        return r->gf(r->read_ref);
    }
    void set_f(const char* n, float v)
    {
        auto* r = ref(n);
        r->sf(r->write_ref, v);
    }
};

TEST_F(PlgRefTest, AllNamesComeInTableOrderWithTheirTypes)
{
    // Later lines index up to entry 1600, so a wrong count has to stop the test here.
    ASSERT_EQ(ref_count_(), 1601);
    // the twelve tables in order, by their type bits
    const int counts[] = {464, 677, 60, 216, 51, 11, 81, 6, 15, 15, 0, 5};
    // The types are bits: 1 int, 2 float, 4 double, 8 float array, 16 int array, 32 bytes. 6 is
    // therefore a double that can also be read as a float. The last four tables repeat 1, 2, 6 and
    // 8 for the computed references.
    const int types[] = {1, 2, 6, 8, 16, 32, 8, 16, 1, 2, 6, 8};
    int i = 0;
    for (int t = 0; t < 12; t++) {
        EXPECT_EQ(plg_table_counts[t], counts[t]) << t;
        // i runs on across the tables while k restarts, so the second table begins at entry 464
        // and the last ends at 1600.
        for (int k = 0; k < counts[t]; k++, i++) {
            ASSERT_EQ(ref_at_(i)->type, types[t]) << ref_at_(i)->name;
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test of the prefix.
            ASSERT_EQ(std::string(ref_at_(i)->name).rfind("sim/", 0), 0u);
        }
    }
    EXPECT_STREQ(ref_at_(0)->name, "sim/aircraft/view/acf_asi_kts");
    EXPECT_STREQ(ref_at_(1600)->name, "sim/flightmodel/engine/ENGN_oil_temp");
    std::map<std::string, int> seen;
    for (int k = 0; k < 1601; k++) seen[ref_at_(k)->name]++;
    EXPECT_EQ(seen.size(), 1601u);  // no name twice
    // Plug-ins look names up letter by letter, so odd spellings such as ett_size must stay exactly
    // as they are.
    for (const char* n : {"sim/flightmodel/misc/ett_size", "sim/cockpit/switches/EFIFS_shows_weather",
                          "sim/multiplayer/position/plane9_el", "sim/weather/cloud_type[1]"})
        EXPECT_EQ(seen.count(n), 1u) << n;
}

TEST_F(PlgRefTest, ReadOnlyReferencesAreRegisteredSoAndTheirWritesCounted)
{
    struct Case {
        const char* name;
        int writable;
    };
    // The 0 or 1 is what the manager is told; the writes further down check that the setters act
    // on it too.
    for (const Case& c : {Case{"sim/cockpit/radios/transponder_id", 0}, Case{"sim/private/globals/flightmodel_ptr", 0},
                          Case{"sim/cockpit/radios/transponder_light", 0}, Case{"sim/cockpit/gps/course", 0},
                          Case{"sim/cockpit/autopilot/heading", 1}, Case{"sim/cockpit/autopilot/autopilot_state", 1},
                          Case{"sim/flightmodel/engine/ENGN_EGT", 1}, Case{"sim/private/net_disables/ai_loc[9]", 1},
                          Case{"sim/operation/misc/frame_rate_period", 1}, Case{"sim/cockpit/radios/transponder_code", 1}})
        EXPECT_EQ(ref(c.name)->writable, c.writable) << c.name;

    // The fields start with values other than those written below, so a write that got through
    // would show.
    stg.tran_ID = 7;
    nav.sel_crs_mag[4] = 90.0f;
    plg_refused_writes = 0;
    // Read-only references still have a setter that can be called. It must leave the field alone
    // and add one to the count, hence 4 after these calls.
    set_i("sim/cockpit/radios/transponder_id", 1);
    set_i("sim/cockpit/radios/transponder_light", 1);
    set_f("sim/cockpit/gps/course", 10.0f);
    set_i("sim/private/globals/flightmodel_ptr", 1);
    EXPECT_EQ(stg.tran_ID, 7);
    EXPECT_EQ(nav.sel_crs_mag[4], 90.0f);
    EXPECT_EQ(plg_refused_writes, 4);
    set_i("sim/cockpit/radios/transponder_code", 1200);
    EXPECT_EQ(nav.transponder, 1200);
    // An accepted write leaves the count where it was.
    EXPECT_EQ(plg_refused_writes, 4);
}

namespace {

// The first element of a reference through the accessors its type offers.
double ref_read(const avpm_rec_ref* r)
{
    switch (r->type) {
    case 1: return r->gi(r->read_ref);
    case 2: return r->gf(r->read_ref);
    // Type 6 goes through the double accessor, so before-and-after comparisons lose no digits to a
    // float.
    case 6: return r->gd(r->read_ref);
    case 8: {
        float v = 0.0f;
        r->gfa(r->read_ref, &v, 0, 1);
        return v;
    }
    case 16: {
        int32_t v = 0;
        r->gia(r->read_ref, &v, 0, 1);
        return v;
    }
    case 32: {
        unsigned char v = 0;
        r->gb(r->read_ref, &v, 0, 1);
        return v;
    }
    // NAN is unequal even to itself, so a read-only reference of an unlisted type fails its
    // unchanged check instead of passing unnoticed.
    default: return NAN;
    }
}

// Casts the value to the element type and writes one element at offset 0. The caller must pass a
// value the type can hold: casting NAN or 1e30 to int32_t is undefined in C++.
void ref_write(const avpm_rec_ref* r, double v)
{
    switch (r->type) {
    case 1: r->si(r->write_ref, (int32_t)v); break;
    case 2: r->sf(r->write_ref, (float)v); break;
    case 6: r->sd(r->write_ref, v); break;
    case 8: {
        float f = (float)v;
        r->sfa(r->write_ref, &f, 0, 1);
        break;
    }
    case 16: {
        int32_t i = (int32_t)v;
        r->sia(r->write_ref, &i, 0, 1);
        break;
    }
    case 32: {
        unsigned char b = (unsigned char)v;
        r->sb(r->write_ref, &b, 0, 1);
        break;
    }
    default: break;
    }
}

}  // namespace

TEST_F(PlgRefTest, EveryReferenceTakesAWriteExactlyWhenItIsRegisteredWritable)
{
    // the computed references come last; their writes act rather than store
    const int plain = 464 + 677 + 60 + 216 + 51 + 11 + 81 + 6;
    // The sweep writes to nearly everything a plug-in can reach, so the records are handed over
    // before the first write.
    KeptRecords kept;
    kept.keep(veh).keep(flt).keep(stg).keep(nav).keep(mnw).keep(atm).keep(ren).keep(net).keep(con).keep(env);
    kept.keep(msc).keep(rel).keep(scn).keep(plg).keep(col_rgb);
    int read_only = 0;
    ASSERT_EQ(ref_count_(), 1601);
    for (int i = 0; i < ref_count_(); i++) {
        const avpm_rec_ref* r = ref_at_(i);
        const double before = ref_read(r);
        const int refused = plg_refused_writes;
        // The value written has to differ from the present one, or a working write would look like
        // none: a field at 1 gets 2, any other gets 1.
        ref_write(r, before == 1.0 ? 2.0 : 1.0);
        if (!r->writable) {
            read_only++;
            EXPECT_EQ(ref_read(r), before) << r->name;
            EXPECT_EQ(plg_refused_writes, refused + 1) << r->name;
        } else {
            EXPECT_EQ(plg_refused_writes, refused) << r->name;
            // Computed references need not read back what was written. A write to the autopilot
            // state, for one, presses keys.
            if (i < plain) {
                EXPECT_NE(ref_read(r), before) << r->name;
            }
        }
    }
    // Makes sure the read-only branch ran at all; with everything writable its checks would be
    // skipped in silence.
    EXPECT_GT(read_only, 0);
}

TEST_F(PlgRefTest, FrameTimingAndViewWritesAreHeldToTheirRanges)
{
    // a period of hours once stopped the frames for good
    struct Case {
        const char* name;
        // Points at the record's own field, so the check sees what was stored and does not depend
        // on the reference's getter.
        float* field;
        float written, held;
    };
    // The period is held between 0.001 and 0.08: 12345 becomes 0.08, 0 becomes 0.001, and 0.05
    // stays. The NAN row expects 0.001, which is also what the row before it left, so moving that
    // row would change what it shows.
    for (const Case& c : {Case{"sim/operation/misc/frame_rate_period", &mnw.prd_FM, 12345.0f, 0.08f},
                          Case{"sim/operation/misc/frame_rate_period", &mnw.prd_FM, 0.0f, 0.001f},
                          Case{"sim/operation/misc/frame_rate_period", &mnw.prd_FM, NAN, 0.001f},
                          Case{"sim/operation/misc/frame_rate_period", &mnw.prd_FM, 0.05f, 0.05f},
                          Case{"sim/operation/misc/time_ratio", &mnw.rt_rat_FM, 1.0e9f, 1.5f},
                          Case{"sim/graphics/view/field_of_view_deg", &ren.FOV, -90.0f, 1.0f},
                          Case{"sim/graphics/view/field_of_view_deg", &ren.FOV, 60.0f, 60.0f}}) {
        set_f(c.name, c.written);
        EXPECT_FLOAT_EQ(*c.field, c.held) << c.name << " " << c.written;
    }
    // This test keeps no copies of the records, so it sets ordinary values again by hand.
    mnw.prd_FM = 0.02f;
    mnw.rt_rat_FM = 1.0f;
    ren.FOV = 45.0f;
}

TEST_F(PlgRefTest, WritesThatAreNotNumbersAreRefusedAndTheRestHeldToTheirFieldsRanges)
{
    KeptRecords kept;
    kept.keep(veh).keep(flt).keep(stg).keep(nav).keep(mnw).keep(atm).keep(ren).keep(net).keep(con).keep(env);
    kept.keep(msc).keep(rel).keep(scn).keep(plg).keep(col_rgb);
    // what once hung the program, ended it, whitened the window or dropped
    // the scenery
    struct Case {
        const char* name;
        double written, held;
    };
    // Known starting values tell a refused write from a held one: a NAN must leave the thrust at
    // 5000 and the time at 3600.
    ren.elum_renders = 1;
    veh[0].thrust_max = 5000.0f;
    mnw.zulu_time = 3600.0f;
    env.planet = 0;
    // Row order matters. The NAN thrust must come before the -1, which is held to 0 and would wipe
    // out the 5000 the NAN row expects.
    for (const Case& c : {Case{"sim/graphics/view/number_elumens_projections", 100000, REN_ELUM_RENDERS_MAX},
                          Case{"sim/aircraft/engine/acf_tmax", NAN, 5000.0}, Case{"sim/aircraft/engine/acf_tmax", -1, 0.0},
                          Case{"sim/time/zulu_time_sec", NAN, 3600.0}, Case{"sim/time/zulu_time_sec", 1e30, 86400.0},
                          Case{"sim/graphics/scenery/current_planet", 99, 1},
                          Case{"sim/aircraft/engine/acf_num_engines", 1e9, FLT_ENGINES},
                          Case{"sim/flightmodel/position/latitude", 1e30, 90.0},
                          Case{"sim/flightmodel/position/local_vx", -1e30, -1.0e5}}) {
        ref_write(ref(c.name), c.written);
        EXPECT_EQ(ref_read(ref(c.name)), c.held) << c.name << " " << c.written;
    }

    // every writable reference: a value not a number is refused, counted,
    // and leaves the field as it was; a huge one is held within the range
    const int plain = 464 + 677 + 60 + 216 + 51 + 11 + 81 + 6;
    for (int i = 0; i < plain; i++) {
        const avpm_rec_ref* r = ref_at_(i);
        if (!r->writable || r->type == 32) continue;  // bytes are bytes
        const plg_range_row* row = plg_range_row_of(r->name);
        // A name without a row of its own is held to plus or minus PLG_FLOAT_LIMIT.
        const double lo = row ? row->lo : -PLG_FLOAT_LIMIT, hi = row ? row->hi : PLG_FLOAT_LIMIT;
        const double before = ref_read(r);
        // Integers have no NAN or infinity, and converting one to an integer is undefined, so only
        // the floating types are tried.
        if (r->type != 1 && r->type != 16) {
            const int refused = plg_refused_writes;
            // A field that already holds NAN counts as unchanged, which plain == would deny.
            auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
            ref_write(r, NAN);
            EXPECT_EQ(plg_refused_writes, refused + 1) << r->name;
            EXPECT_TRUE(same(ref_read(r), before)) << r->name;
            // Infinity is refused like NAN and not moved to the end of the range, although a
            // finite 1e30 is.
            ref_write(r, INFINITY);
            EXPECT_TRUE(same(ref_read(r), before)) << r->name;
        }
        for (double v : {1.0e30, -1.0e30}) {
            // Integer references get the ends of the 32-bit range, since ref_write could not cast
            // 1e30 to one.
            ref_write(r, r->type == 1 || r->type == 16 ? (v > 0 ? 2147483647.0 : -2147483648.0) : v);
            const double got = ref_read(r);
            EXPECT_TRUE(std::isfinite(got)) << r->name;
            // The range is cut to what 32 bits can hold, because a limit beyond that could never
            // be reached by an integer.
            EXPECT_GE(got, std::max(lo, -2147483648.0)) << r->name << " " << v;
            EXPECT_LE(got, std::min(hi, 2147483647.0)) << r->name << " " << v;
        }
    }
}

// Values the settings file keeps: a plug-in's write is held to the range the
// settings reader holds them to (or refused where no value in the range is
// a code), so that nothing written in flight makes the next start's file out
// of range.
TEST_F(PlgRefTest, SettingsWritesStayWithinTheRangesTheSettingsFileKeeps)
{
    KeptRecords kept;
    kept.keep(stg).keep(nav).keep(mnw).keep(atm);
    // All start with values inside their ranges. The 1200 matters most, as the refused transponder
    // row expects to find it again.
    atm.rway_fric_code = 1;
    stg.fuel_tank_sel = 2;
    nav.transponder = 1200;
    mnw.locl_date_jan1 = 100;
    struct Case {
        const char* name;
        double written, held;
    };
    // A transponder code has four digits from 0 to 7. 1289 lies below 7777 but contains 8 and 9,
    // so it is refused and 1200 stays; 8000 is above the range and is held to 7777. The refused
    // row must come before the others, which replace the 1200.
    for (const Case& c : {Case{"sim/weather/runway_friction", -1, 0}, Case{"sim/weather/runway_friction", 7, ATM_RWAY_FRIC_MAX},
                          Case{"sim/cockpit/engine/fuel_tank_selector", 5, STG_FUEL_TANK_SEL_MAX},
                          Case{"sim/cockpit/engine/fuel_tank_selector", -3, 0},
                          Case{"sim/time/local_date_days", 365, MNW_DATE_DAYS_MAX},
                          Case{"sim/cockpit/radios/transponder_code", 1289, 1200},  // refused: no such code
                          Case{"sim/cockpit/radios/transponder_code", 8000, 7777},
                          Case{"sim/cockpit/radios/transponder_code", 4521, 4521}}) {
        const int refused = plg_refused_writes;
        ref_write(ref(c.name), c.written);
        EXPECT_EQ(ref_read(ref(c.name)), c.held) << c.name << " " << c.written;
        // Only a refusal is counted. A value moved to the end of its range counts as an accepted
        // write.
        EXPECT_EQ(plg_refused_writes, refused + (c.written == 1289 ? 1 : 0)) << c.name;
    }
    EXPECT_TRUE(nav_squawk_ok(nav.transponder));
}

TEST_F(PlgRefTest, PlainValuesReachTheirFieldsInTheFieldsOwnType)
{
    flt[0].jett_size = 2.5f;
    EXPECT_FLOAT_EQ(get_f("sim/flightmodel/misc/ett_size"), 2.5f);
    // an integer name over a float field converts
    stg.cabin_alt_set_ft = 812.7f;
    // The fraction is dropped, not rounded: 812.7 reads 812. In the other direction 900 is stored
    // as 900, with no scaling between name and field.
    EXPECT_EQ(get_i("sim/cockpit/pressure/cabin_altitude_set_m_msl"), 812);
    set_i("sim/cockpit/pressure/cabin_altitude_set_m_msl", 900);
    EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, 900.0f);
    // failures are one byte per system
    set_i("sim/operation/failures/rel_ss_asi", 6);
    EXPECT_EQ(flt[0].fail_stat[1], 6);
    EXPECT_EQ(get_i("sim/operation/failures/rel_ss_asi"), 6);
    // a double read as a float
    flt[0].dob_lat = 47.25;
    auto* lat = ref("sim/flightmodel/position/latitude");
    EXPECT_FLOAT_EQ(lat->gf(lat->read_ref), 47.25f);
    // 47.25 is exact in both float and double, so the two accessors can be held to the same
    // number.
    EXPECT_DOUBLE_EQ(lat->gd(lat->read_ref), 47.25);
    // address entries read 0
    EXPECT_EQ(get_i("sim/private/globals/flightmodel_ptr"), 0);
}

TEST_F(PlgRefTest, ArrayTransfersStayInsideTheNameAndTheRealField)
{
    auto* ins = ref("sim/aircraft/panel/acf_ins_type");
    // A null buffer with a count of 0 asks for the length and copies nothing.
    EXPECT_EQ(ins->gia(ins->read_ref, nullptr, 0, 0), 200);
    int32_t buf[16];
    // Of the ten asked for from 195, only 195 to 199 exist, so five are copied. An offset at the
    // end, a negative offset or a negative count copies none.
    EXPECT_EQ(ins->gia(ins->read_ref, buf, 195, 10), 5);
    EXPECT_EQ(ins->gia(ins->read_ref, buf, 200, 10), 0);
    EXPECT_EQ(ins->gia(ins->read_ref, buf, -3, 10), 0);
    EXPECT_EQ(ins->gia(ins->read_ref, buf, 0, -1), 0);

    // "failures" claims 137 integers over the 170 failure bytes
    auto* fail = ref("sim/operation/failures/failures");
    std::vector<int32_t> all(137, 6);
    fail->sia(fail->write_ref, all.data(), 0, 137);
    EXPECT_EQ(flt[0].fail_stat[136], 6);
    // The byte just after the 137 claimed must stay 0, though the real field goes on beyond it.
    EXPECT_EQ(flt[0].fail_stat[137], 0);
    // "override_planepath" claims 8 flags; only the first is the path's
    net = inet_struct();
    auto* path = ref("sim/operation/override/override_planepath");
    int32_t ones[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    path->sia(path->write_ref, ones, 0, 8);
    EXPECT_EQ(net.getting_loc_0, 1);
    EXPECT_EQ(net.getting_nav_NC, 0);
    int32_t back[8];
    // Filled with -1 so that the 0 expected in the second element must have been written by the
    // read. The transfer reports all 8 although one real flag lies behind them.
    std::fill(back, back + 8, -1);
    EXPECT_EQ(path->gia(path->read_ref, back, 0, 8), 8);
    EXPECT_EQ(back[0], 1);
    EXPECT_EQ(back[1], 0);
}

TEST_F(PlgRefTest, ComputedValues)
{
    // autopilot buttons pressed by a write
    for (int k = 0; k < MNW_KEYS; k++) mnw.key[k] = (char)k;
    // Each key was just given its own index as its character, so the second number in handlekey
    // tells which key was pressed. 0 presses key 9; 3 is bits 1 and 2 and presses keys 10 and 11;
    // 1024 and 2048 together press key 20 once; 512 presses nothing.
    const struct {
        int32_t v;
        std::vector<std::string> keys;
    } ap[] = {{0, {"handlekey(0,9)"}}, {3, {"handlekey(0,10)", "handlekey(0,11)"}}, {512, {}}, {1024 | 2048, {"handlekey(0,20)"}}};
    for (const auto& c : ap) {
        g_net_calls.clear();
        set_i("sim/cockpit/autopilot/autopilot_state", c.v);
        EXPECT_EQ(g_net_calls, c.keys) << c.v;
    }
    // views through their public numbers
    ren.view_type_act = 1503;
    // Internal view 1503 is shown as 1001, while 1504 has no public number and is passed on as it
    // is. Writing goes the other way: 1000 is stored as 1500.
    EXPECT_EQ(get_i("sim/graphics/view/view_type"), 1001);
    ren.view_type_act = 1504;
    EXPECT_EQ(get_i("sim/graphics/view/view_type"), 1504);
    set_i("sim/graphics/view/view_type", 1000);
    EXPECT_EQ(ren.view_type_act, 1500);
    // the throttle override and its hand-back
    veh[0].num_engines = 2;
    // A third throttle is set although the aircraft has two engines, to show that the override
    // stops at num_engines: the first two go to 0.8 and the third keeps 0.1.
    flt[0].CONT_thro_use[0] = flt[0].CONT_thro_use[1] = flt[0].CONT_thro_use[2] = 0.1f;
    set_f("sim/flightmodel/engine/ENGN_thro_override", 0.8f);
    EXPECT_EQ(net.getting_thro, 1);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_use[1], 0.8f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_use[2], 0.1f);
    // The negative value clears the flag and is not stored as a throttle, so the engines stay at
    // the last override of 0.8.
    set_f("sim/flightmodel/engine/ENGN_thro_override", -2.0f);
    EXPECT_EQ(net.getting_thro, 0);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_use[0], 0.8f);
    // the heading bug in true degrees
    env.mag_var = 10.0f;
    // The bug is stored in magnetic degrees, so the variation is added on writing, 123 + 10 = 133,
    // and taken off again on reading.
    set_f("sim/cockpit/autopilot/heading", 123.0f);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, 133.0f);
    EXPECT_FLOAT_EQ(get_f("sim/cockpit/autopilot/heading"), 123.0f);
    // engine values as ratios of their limits, bounded to the 8 engines
    veh[0].max_EGT = 1000.0f;
    // The eighth and last engine is used to test the end of the array; its ratio is 500 / 1000 =
    // 0.5.
    flt[0].ENGN_EGT[7] = 500.0f;
    auto* egt = ref("sim/flightmodel/engine/ENGN_EGT");
    float r[8] = {};
    EXPECT_EQ(egt->gfa(egt->read_ref, nullptr, 0, 0), 8);
    // Ten values are asked for from engine 7 but one exists. It lands in r[0], because the buffer
    // fills from its start whatever the offset.
    EXPECT_EQ(egt->gfa(egt->read_ref, r, 7, 10), 1);
    EXPECT_FLOAT_EQ(r[0], 0.5f);
    EXPECT_EQ(egt->gfa(egt->read_ref, r, 8, 10), 0);
}

}  // namespace
