// The reset of systems and cockpit at a flight start: cold and running
// starts, engine speeds, flaps, the call sign, the local clock and the
// default radio, autopilot and display state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/sim/start_fixture.h"
#include "world/world.h"

// Checks what a flight start leaves in the shared state. A test writes its inputs into the globals
// (veh, stg, nav, mnw and others), calls init_flt_0 with a pair of start codes, and then reads the
// globals back, mainly flt[0]. Two starts serve throughout: 608 with 601 puts the aircraft at rest
// on the runway, and 1200 with 0 puts it in the air at the stg.cus_ position. Inputs must be set
// before the call, since the start works from them. The call sign function is also tested directly
// with its own output buffer.
void SIM_callsign_with_name(const char* name, char* out);

namespace {

// Gives the aircraft round, distinct numbers, so that an expected value can be traced to the field
// it came from.
class Reset : public StartWorld {
protected:
    void SetUp() override
    {
        StartWorld::SetUp();
        add_airport("KSEL", 47.0f, -121.5f, 50.0f, {90.0f});
        veh_struct& v = veh[0];
        v.num_engines = 2;
        v.engn_type[0] = v.engn_type[1] = 1;
        // Engine and prop both span 200 between idle and redline but lie 10 apart, so a value
        // taken from the wrong pair shows up.
        v.RSC_idlespeed_ENGN = 60.0f;
        v.RSC_redline_ENGN = 260.0f;
        v.RSC_idlespeed_PROP = 50.0f;
        v.RSC_redline_PROP = 250.0f;
        // A running start sets temperatures to half their maximum: 50 of 100 for the oil, 120 of
        // 240 for the cylinder heads.
        v.max_OILT = 100.0f;
        v.max_OILP = 80.0f;
        v.max_CHT = 240.0f;
        v.min_pitch[0] = 10.0f;
        v.max_pitch[0] = 30.0f;
        v.gear_retract = 1;
        // The E values hold for a leg that is down, the R values for one that is up. With six
        // different numbers, a swapped axis or a swapped state fails the checks on the N values.
        for (int g = 67; g <= 72; g++) {
            v.gear_latE[g] = 1.0f;
            v.gear_latR[g] = 2.0f;
            v.gear_lonE[g] = 3.0f;
            v.gear_lonR[g] = 4.0f;
            v.gear_axiE[g] = 5.0f;
            v.gear_axiR[g] = 6.0f;
        }
    }
    void equip(int on)
    {
        // With 0 here the aircraft has no such switches, which changes what a cold start must do
        // with the systems behind them.
        stg.battery_EQ = stg.generator_EQ = stg.fuelpump_EQ = on;
        stg.inverter_EQ = stg.avionics_EQ = on;
        veh[0].has_igniter = veh[0].has_mixture = on;
        // The lights are fitted in both cases, so whether they are lit depends on the engines
        // running and not on the equipment.
        veh[0].has_navlites = veh[0].has_fuserb1 = veh[0].has_taxilite = veh[0].has_lanlite2 = 1;
    }
    void airborne()
    {
        stg.cus_lat = 47.0f;
        stg.cus_lon = -121.5f;
        stg.cus_alt = 2000.0f;
        stg.cus_v = 60.0f;
        // The start reads the stg.cus_ values, so it has to come after them.
        init_flt_0(1200, 0);
    }
};

TEST_F(Reset, ColdAndRunningStarts)
{
    // Some columns stand for several outputs: burning also gives the gyro spin and tran_mode, oilt
    // decides the cylinder head value, and hud covers the yaw damper too. In the second row the
    // systems are on and the mixture is full although the engines are cold, because the aircraft
    // has no switches for them.
    struct {
        const char* what;
        int start_running, equipped;
        bool air;
        int switches, ignition, burning, lights;
        float mixture, oilt, n1, hud;
    } cases[] = {
        {"cold, equipped", 0, 1, false, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0},
        {"cold, without switches", 0, 0, false, 1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0},
        {"running on the ground", 1, 1, false, 1, 3, 1, 1, 1.0f, 50.0f, 50.0f, 1},
        {"cold setting, in the air", 0, 1, true, 1, 3, 1, 1, 1.0f, 50.0f, 87.5f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The last case sets 0 here and still expects running engines: in the air the setting is
        // overruled.
        stg.start_running = c.start_running;
        equip(c.equipped);
        if (c.air)
            airborne();
        else
            init_flt_0(608, 601);
        const flt_struct& f = flt[0];
        EXPECT_EQ(stg.battery, c.switches);
        EXPECT_EQ(stg.avionics, c.switches);
        // Both inverters are added up, so 2 means both on and 0 both off.
        EXPECT_EQ(stg.inverter[0] + stg.inverter[1], 2 * c.switches);
        EXPECT_EQ(stg.generator[1], c.switches);
        EXPECT_EQ(stg.fuel_pump[7], c.switches);
        EXPECT_EQ(stg.igniter[0], c.switches);
        EXPECT_EQ(f.CONT_ignition[0], c.ignition);
        EXPECT_EQ(f.ENGN_burning_fuel[1], c.burning);
        EXPECT_EQ(f.ENGN_burning_rat[1], (float)c.burning);
        EXPECT_FLOAT_EQ(f.CONT_mixt[0], c.mixture);
        EXPECT_FLOAT_EQ(f.ENGN_OILT[0], c.oilt);
        EXPECT_FLOAT_EQ(f.ENGN_CHT[0], c.oilt == 0 ? 0.0f : 120.0f);
        EXPECT_FLOAT_EQ(f.ENGN_N1_[0], c.n1);
        EXPECT_FLOAT_EQ(f.ENGN_N2_[0], c.n1);
        EXPECT_EQ(f.nav_lite + f.bea_lite + f.str_lite + f.tax_lite + f.lan_lite, 5 * c.lights);
        EXPECT_FLOAT_EQ(f.gyro_spin[1], (float)c.burning);
        EXPECT_EQ(stg.HUD_on, c.hud);
        EXPECT_EQ(stg.yaw_damper_on, c.hud);
        EXPECT_EQ(stg.tran_mode, c.burning ? 3 : 0);
        // Oil quantity is full in cold starts as well, unlike oil temperature.
        EXPECT_EQ(f.ENGN_OILQ[0], 1.0f);
    }
}

TEST_F(Reset, EngineAndPropSpeedsFollowTheThrottle)
{
    // in the air: throttle 0.75, speed idle + sqrt(0.75) of the range
    airborne();
    // sqrt(0.75) is about 0.866, which gives 60 + 173.2 = 233.2 for the engine and 223.2 for the
    // prop.
    const float k = std::sqrt(0.75f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 0.75f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_use[5], 0.75f);
    EXPECT_NEAR(flt[0].ENGN_tacrad[0], 60.0f + 200.0f * k, 1e-3);
    EXPECT_NEAR(flt[0].POINT_tac_rad[0], 50.0f + 200.0f * k, 1e-3);
    // Halfway between the limits of 10 and 30.
    EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], 20.0f) << "mid pitch in the air";
    EXPECT_EQ(flt[0].gear_handle, 0);
    EXPECT_EQ(veh[0].gear_deploy[68], 0.0f);
    // The legs are up, so the N values must equal the R values: 2 for lat and 6 for axi.
    EXPECT_EQ(veh[0].gear_latN[68], 2.0f);
    EXPECT_EQ(veh[0].gear_axiN[72], 6.0f);

    // at rest on the runway: idle, least pitch, gear down
    init_flt_0(608, 601);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 0.0f);
    EXPECT_FLOAT_EQ(flt[0].ENGN_tacrad[0], 60.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_tac_rad[0], 50.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], 10.0f);
    // The prop control is at the redline although the prop itself turns at idle. Entry 3 lies
    // beyond the two engines and is set as well.
    EXPECT_FLOAT_EQ(flt[0].CONT_prop_rsc[3], 250.0f);
    EXPECT_EQ(veh[0].gear_deploy[67], 1.0f);
    // Leg down: the E value, 3.
    EXPECT_EQ(veh[0].gear_lonN[67], 3.0f);

    // linked props run at the redline, scaled by the gear ratios; an engine
    // without a ratio of its own turns at the redline, never at infinity
    veh[0].props_linked = 1;
    veh[0].prop_gear_rat[0] = 2.0f;
    // Prop speeds go by the ratio to prop 0: 250 * 2 / 4 = 125 for prop 1.
    veh[0].prop_gear_rat[1] = 4.0f;
    // A prop of type 6 is expected to stand still, even when linked.
    veh[0].prop_type[2] = 6;
    init_flt_0(608, 601);
    EXPECT_FLOAT_EQ(flt[0].ENGN_tacrad[0], 260.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_tac_rad[0], 250.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_tac_rad[1], 125.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_tac_rad[2], 0.0f);
    EXPECT_FLOAT_EQ(flt[0].POINT_tac_rad[3], 250.0f);
    EXPECT_TRUE(std::isfinite(flt[0].POINT_tac_rad[7]));
}

TEST_F(Reset, FlapsForApproachesToPadsShipsAndFinals)
{
    // Start 4801 needs a boat in reach. Without one it falls back to the runway, where the flaps
    // are up.
    env.boat_x[0] = env.boat_z[0] = 100.0f;
    struct {
        int t1, t2;
        float flaps;
    } cases[] = {{608, 601, 0.0f}, {608, 600, 0.0f}, {608, 602, 0.5f}, {608, 603, 0.5f}, {4801, 0, 0.5f}, {1200, 0, 0.0f}};
    for (const auto& c : cases) {
        init_flt_0(c.t1, c.t2);
        EXPECT_FLOAT_EQ(flt[0].flap_rat, c.flaps) << c.t1 << " " << c.t2;
        EXPECT_FLOAT_EQ(flt[0].flap_rqst, c.flaps) << c.t1 << " " << c.t2;
    }
    // half flaps on the detent nearest them (the earlier one on a tie),
    // where the panel's handle holds the request; a handle moving the flaps
    // on the final would leave the start's trim behind
    struct {
        // Flap angles, the last one being full travel. Half of 30 is 15: in the first row 10 and
        // 20 tie and 10 wins, giving 10 / 30. In the last row 2 is 13 away and 30 is 15 away,
        // giving 2 / 30. The ratio comes from the angle, not from the detent's number.
        float dn[4];
        float flaps;
    } detents[] = {{{0.0f, 10.0f, 20.0f, 30.0f}, 1.0f / 3.0f},
                   {{0.0f, 5.0f, 20.0f, 30.0f}, 2.0f / 3.0f},
                   {{0.0f, 5.0f, 15.0f, 30.0f}, 0.5f},
                   {{0.0f, 1.0f, 2.0f, 30.0f}, 2.0f / 30.0f}};
    for (const auto& d : detents) {
        veh[0].flap_detents = 3;
        for (int i = 0; i < 4; i++) veh[0].flap_dn[i] = d.dn[i];
        for (const auto& c : cases) {
            if (c.flaps == 0.0f) continue;
            init_flt_0(c.t1, c.t2);
            EXPECT_FLOAT_EQ(flt[0].flap_rat, d.flaps) << c.t1 << " " << c.t2 << ", detent 1 at " << d.dn[1];
            EXPECT_FLOAT_EQ(flt[0].flap_rqst, d.flaps) << c.t1 << " " << c.t2 << ", detent 1 at " << d.dn[1];
        }
    }
}

TEST_F(Reset, CallSignFromTheAircraftFileName)
{
    // The sign ends at the first space or at the extension. A name that is nothing but the
    // extension, is shorter than it, or is empty gives an empty sign.
    struct {
        const char* name;
        const char* sign;
    } cases[] = {{"Cessna 172SP.acf", "Cessna"}, {"KC-10.acf", "KC-10"}, {"X.acf", "X"}, {".acf", ""}, {"abc", ""}, {"", ""}};
    for (const auto& c : cases) {
        char out[500];
        // Filled with letters so that a missing terminator makes the comparison fail.
        std::memset(out, 'z', sizeof out);
        SIM_callsign_with_name(c.name, out);
        EXPECT_STREQ(out, c.sign) << c.name;
    }
    std::snprintf(veh[0].name, sizeof veh[0].name, "Cessna 172SP.acf");
    init_flt_0(608, 601);
    EXPECT_STREQ(atc.callsign_for_us, "Cessna");
}

TEST_F(Reset, LocalTimeFollowsTheNewLongitude)
{
    struct {
        // Local time is zulu, less the offset in hours, plus the longitude divided by 15 and
        // rounded to whole hours, brought back into one day. In the second row 3600 - 28800 is
        // negative, so a day is added and 61200 results. In the last row the sum of 93200 exceeds
        // a day and becomes 6800.
        float lon, zulu, offset, want;
    } cases[] = {
        {-118.2f, 50000.0f, 0.0f, 50000.0f - 8 * 3600},
        {-118.2f, 3600.0f, 0.0f, 3600.0f - 8 * 3600 + 86400},
        {-121.5f, 3600.0f, -2.0f, 3600.0f + 2 * 3600 - 8 * 3600 + 86400},
        // -7.5 zones round away from zero
        {-112.5f, 86000.0f, -10.0f, 86000.0f + 10 * 3600 - 8 * 3600 - 86400},
    };
    for (const auto& c : cases) {
        stg.cus_lat = 34.0f;
        stg.cus_lon = c.lon;
        stg.cus_alt = 1000.0f;
        mnw.zulu_time = c.zulu;
        mnw.sys_offset_hours = c.offset;
        // Set to something other than 0 so that the reset can be seen.
        mnw.miss_time = 5.0f;
        init_flt_0(1200, 0);
        EXPECT_FLOAT_EQ(mnw.locl_time, c.want) << c.lon;
        EXPECT_EQ(mnw.miss_time, 0.0f);
        EXPECT_EQ(mnw.first_miss_cycle, 1);
    }
}

TEST_F(Reset, RadiosAutopilotDisplaysAtcAndPlanStartAtTheirDefaults)
{
    // These fields are made dirty first, because a default that was already in place would prove
    // nothing. High indices such as 50, 99 and 999 show that the clearing reaches far into the
    // arrays.
    nav.mode_hdng = 2;
    nav.power[3] = 0;
    nav.fms_type[50] = 3;
    std::snprintf(nav.fms_idstr[50], 150, "KSEA");
    std::snprintf(nav.fms_altstr[50], 6, "12345");
    nav.fms_lat[99] = 47.0f;
    nav.fms_disp_index = 7;
    atc.menu_up = 1;
    fpl.onfile = 1;
    scn.cont_inited[7][999] = 1;
    net.getting_loc_0 = 1;
    ren.mouse_look = 1;
    con.lcl_sig = 0.5f;
    nav.HSIsel = 2;  // as a re-entry start leaves it
    // The start runs twice, so the checks after the loop see the state left by the second run,
    // with the switches at 1.
    for (int pfc : {0, 1}) {
        mnw.eq_pfc_switches = pfc;
        init_flt_0(608, 601);
        EXPECT_EQ(nav.mode_fdir, pfc ? 0 : 2);
    }
    EXPECT_EQ(nav.mode_thro + nav.mode_hdng + nav.mode_alt_ + nav.mode_hnav + nav.mode_vnav, 45);
    EXPECT_EQ(nav.hdg_roll_mode, 6);
    EXPECT_EQ(nav.DME_mode, 2);
    EXPECT_EQ(nav.power[3], 1);
    EXPECT_EQ(nav.auto_test_timeout, -999.0f);
    EXPECT_EQ(nav.auto_disc_timeout, -999.0f);
    EXPECT_EQ(nav.RMI_L_adf, 1);
    EXPECT_EQ(nav.HSIsel, 0) << "the HSI's source back on NAV 1";
    EXPECT_EQ(nav.avi_src[0], 2) << "the glass display's course source on NAV-1, as the HSI";
    EXPECT_EQ(nav.arg_mode, 8);
    EXPECT_EQ(nav.audio_sel, 10);
    EXPECT_EQ(nav.EFIS_ndb, 1);
    EXPECT_EQ(nav.fms_type[50], 0);
    EXPECT_STREQ(nav.fms_idstr[50], "     ");
    // Compares all six bytes. A string comparison would stop at the first zero and miss digits
    // left behind it.
    EXPECT_EQ(std::string(nav.fms_altstr[50], 6), std::string(6, '\0'));
    EXPECT_EQ(nav.fms_lat[99], 0.0f);
    EXPECT_EQ(nav.fms_disp_index, 0);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_EQ(fpl.onfile, 0);
    EXPECT_EQ(fpl.ifr, 1);
    EXPECT_EQ(fpl.mr, 1);
    EXPECT_STREQ(fpl.dep_id_str, "KMMM");
    EXPECT_STREQ(fpl.arr_id_str, "KMMM");
    EXPECT_EQ(scn.cont_inited[7][999], 0);
    EXPECT_EQ(net.getting_loc_0, 0);
    EXPECT_EQ(ren.mouse_look, 0);
    EXPECT_EQ(ren.ground_is_vis, 1);
    EXPECT_EQ(con.lcl_sig, 1.0f);
    EXPECT_EQ(stg.fuel_tank_sel, 4);
    EXPECT_EQ(stg.cabin_alt_set_ft, 2000.0f);
    EXPECT_EQ(stg.cabin_vvi_set_fpm, 500.0f);
    EXPECT_EQ(stg.master_accept__working, 1);
    EXPECT_FLOAT_EQ(flt[0].jett_len, 40.0f * con.fttomtrs);
}

}  // namespace
