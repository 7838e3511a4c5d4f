// The data table: rows 0 ... 112 of eight values each, one definition that
// serves the "DATA" packets both ways, the data file, the graph and the
// cockpit overlay; and applying a received row to the simulation (mode 0).
#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "net/net_local.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "world/world.h"

float dat_empty_slot = -999.0f;

namespace {

// Working values some rows refer to: the frame-rate numerator of row 0
// and the copy of the guided weapon of row 103.
float dat1 = 1.0f;
float wpn_copy[8];
// The flag of rows that take no control: written, never read.
int dummy_flag;

struct row_builder {
    dat_row& d;
    void f(int k, float* src, float c = 1.0f) { d.pos[k - 1] = {src, nullptr, c}; }
    void i(int k, int* src) { d.pos[k - 1] = {nullptr, src, DAT_IS_INT}; }
};

// The weapon row 103 shows: the highest slot 0 ... 23 in flight and guided.
int guided_weapon()
{
    int w = 0;
    for (int s = 0; s < 24; s++) {
        const wpn_struct& p = veh[0].wpn[s];
        if (p.type != 0 && p.free_flyer != 0 && p.action_mode == 1) w = s;
    }
    return w;
}

int clamp_index(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

bool dat_row_define(int row, dat_row& d)
{
    if (row < 0 || row >= DAT_ROWS) return false;
    d.row = row;
    d.use_type = 8;
    d.flag = &dummy_flag;
    d.mask = "........";
    for (dat_pos& p : d.pos) p = {&dat_empty_slot, nullptr, 1.0f};
    row_builder b{d};
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    const float kts = con.msctokts;
    const float ft = con.mtrstoft;
    const float lbs = con.ntntolbs;
    auto text = [&](int t, int use, int* flag, const char* mask) {
        d.text = t;
        d.use_type = use;
        d.flag = flag ? flag : &dummy_flag;
        d.mask = mask;
    };
    // the same source array over all eight positions
    auto run_f = [&](float* a, float c = 1.0f) {
        for (int k = 1; k <= 8; k++) b.f(k, a + (k - 1), c);
    };
    auto run_i = [&](int* a) {
        for (int k = 1; k <= 8; k++) b.i(k, a + (k - 1));
    };
    switch (row) {
    case 0:
        text(409, 8, nullptr, "........");
        b.f(1, &dat1, mnw.prd_FM != 0.0f ? 1.0f / mnw.prd_FM : 0.0f);
        b.f(2, &mnw.rt_rat_FM);
        break;
    case 1:
        text(410, 8, nullptr, "........");
        b.f(1, &mnw.totl_time);
        b.f(2, &mnw.timr_time);
        b.f(3, &mnw.locl_time, 1.0f / 3600.0f);
        b.f(4, &mnw.zulu_time, 1.0f / 3600.0f);
        b.i(8, &mnw.paused);
        break;
    case 2:
        text(411, 8, nullptr, "........");
        b.f(1, &f.AV_msc, kts);
        b.f(2, &f.v_ind_kts);
        b.f(3, &f.AV_msc, kts * con.nm_to_sm);
        b.f(4, &f.v_ind_kts, con.nm_to_sm);
        b.f(5, &f.vvi_ind_fpm);
        b.f(7, &f.V_msc, kts);
        b.f(8, &f.V_msc, kts * con.nm_to_sm);
        break;
    case 3:
        text(412, 8, nullptr, "........");
        b.f(1, &f.AV_msc, con.lcl_a != 0.0f ? 1.0f / con.lcl_a : 0.0f);
        b.f(2, &f.g_nrml);
        b.f(3, &f.g_axil, -1.0f);
        b.f(4, &f.g_side);
        break;
    case 4:
        text(414, 8, nullptr, "........");
        b.f(1, &con.sl_P_pas, con.pasto_hg);
        b.f(2, &con.sl_T_cel);
        b.f(3, &atm.wind_spd_msc, kts);
        b.f(4, &atm.wind_dir_true);
        break;
    case 5:
        text(415, 8, nullptr, "........");
        b.f(1, &con.lcl_P_pas, con.pasto_hg);
        b.f(2, &con.lcl_T_cel);
        b.f(3, &con.lcl_T_cel_total);
        b.f(4, &con.lcl_g, ft);
        b.f(5, &con.lcl_sig);
        b.f(6, &f.Qstatic, con.meptoenp);
        b.f(7, &con.lcl_a, kts);
        b.f(8, &atm.level_rat_amb);
        break;
    case 6:
        text(416, 8, nullptr, "........");
        b.f(1, &nav.baro_setting_HG);
        b.f(2, &f.ENGN_sigma[0]);
        b.f(4, &f.gyro_force[0]);
        b.f(5, &f.gyro_force[1]);
        b.f(7, &f.gyro_spin[0]);
        b.f(8, &f.gyro_spin[1]);
        break;
    case 7:
        text(417, 8, &net.getting_rawjoy, "xxxxx...");
        b.f(1, &mnw.YK_ptch);
        b.f(2, &mnw.YK_roll);
        b.f(3, &mnw.YK_hdng);
        b.f(4, &f.swdi_rqst);
        b.f(5, &f.vect_rqst);
        break;
    case 8:
        text(418, 8, &net.getting_astab, "xxx.....");
        b.f(1, &mnw.AS_ptch);
        b.f(2, &mnw.AS_roll);
        b.f(3, &mnw.AS_hdng);
        break;
    case 9:
        text(419, 8, &net.getting_flightcons, "xxxx....");
        b.f(1, &f.FC_ptch);
        b.f(2, &f.FC_roll);
        b.f(3, &f.FC_hdng);
        b.f(4, &f.tire_steer[clamp_index(v.steer_gear, 0, FLT_PARTS - 1)]);
        break;
    case 10:
        text(420, 8, nullptr, "........");
        b.f(1, &f.swdi_rat);
        b.f(2, &v.sweepnow[8]);
        b.f(3, &v.sweepnow[10]);
        b.f(4, &v.sweepnow[12]);
        b.f(5, &v.sweepnow[16]);
        b.f(6, &f.vect_rat);
        break;
    case 11:
        text(421, 8, nullptr, "........");
        b.f(1, &f.elev_trim);
        b.f(2, &f.ailn_trim);
        b.f(3, &f.rudd_trim);
        b.f(4, &f.rotr_trim);
        b.f(5, &f.flap_rqst);
        b.f(6, &f.flap_rat);
        b.f(7, &f.slat_rat);
        b.f(8, &f.sbrk_rqst);
        break;
    case 12:
        text(422, 8, &net.getting_gearbrake, "xxxx....");
        b.i(1, &f.gear_handle);
        b.f(2, &f.parkbrake);
        b.f(3, &f.l_brake_add);
        b.f(4, &f.r_brake_add);
        break;
    case 13:
        text(423, 8, nullptr, "........");
        b.f(1, &f.M, con.nmtoftlb);
        b.f(2, &f.L, con.nmtoftlb);
        b.f(3, &f.N, con.nmtoftlb);
        break;
    case 14:
        text(424, 8, nullptr, "........");
        b.f(1, &f.Qdot);
        b.f(2, &f.Pdot);
        b.f(3, &f.Rdot);
        break;
    case 15:
        text(425, 8, nullptr, "........");
        b.f(1, &f.Q);
        b.f(2, &f.P);
        b.f(3, &f.R);
        break;
    case 16:
        text(426, 8, &net.getting_loc_0, "xxxx....");
        b.f(1, &f.the);
        b.f(2, &f.phi);
        b.f(3, &f.psi);
        b.f(4, &f.psi_mag_act);
        b.f(5, &env.mag_var);
        b.f(6, &nav.hdg_hold_mag);
        break;
    case 17:
        text(413, 8, nullptr, "........");
        b.f(1, &f.alpha);
        b.f(2, &f.beta);
        b.f(3, &f.h_path);
        b.f(4, &f.v_path);
        b.f(8, &f.slip_ind_deg);
        break;
    case 18:
        text(427, 8, nullptr, "........");
        b.f(1, &f.dat_lat);
        b.f(2, &f.dat_lon);
        b.f(3, &f.dat_ele, ft);
        b.f(4, &f.y_agl_mtr, ft);
        b.f(6, &f.h_ind_ft);
        b.f(7, &env.lat_sou);
        b.f(8, &env.lon_wes);
        break;
    case 19:
        text(428, 8, &net.getting_loc_0, "xxx.....");
        b.f(1, &f.dat_x);
        b.f(2, &f.dat_y);
        b.f(3, &f.dat_z);
        b.f(7, &mnw.dis_travelled, ft);
        b.f(8, &mnw.dis_travelled, con.mtrstonm);
        break;
    case 20:
    case 21:
    case 22:
        text(429 + row - 20, 8, nullptr, "........");
        for (int k = 1; k <= 8; k++) {
            flt_struct& o = flt[k - 1];
            if (row == 20) b.f(k, &o.dat_lat);
            if (row == 21) b.f(k, &o.dat_lon);
            if (row == 22) b.f(k, &o.dat_ele, ft);
        }
        break;
    case 23: text(432, 0, nullptr, "........"); run_f(f.CONT_thro_ref); break;
    case 24: text(433, 0, nullptr, "........"); run_i(f.CONT_prop_mode); break;
    case 25: text(434, 6, nullptr, "........"); run_f(f.CONT_prop_rsc, con.rsctorpm); break;
    case 26: text(435, 0, nullptr, "........"); run_f(f.CONT_mixt); break;
    case 27: text(436, 6, nullptr, "........"); run_f(f.CONT_heat); break;
    case 28: text(437, 0, nullptr, "........"); run_i(f.CONT_ignition); break;
    case 29: text(438, 6, nullptr, "........"); run_f(f.CONT_cowl); break;
    case 30: text(439, 5, nullptr, "........"); run_f(f.ENGN_power, con.watttohp); break;
    case 31: text(440, 5, nullptr, "........"); run_f(f.POINT_thrust, lbs); break;
    case 32: text(441, 1, nullptr, "........"); run_f(f.ENGN_TRQ_nm, con.nmtoftlb); break;
    case 33: text(522, 0, nullptr, "........"); run_f(f.ENGN_tacrad, con.rsctorpm); break;
    case 34: text(442, 6, nullptr, "........"); run_f(f.POINT_tac_rad, con.rsctorpm); break;
    case 35: text(443, 6, &net.getting_prop, "........"); run_f(f.POINT_pitch_deg_ref); break;
    case 36: text(444, 5, nullptr, "........"); run_f(f.POINT_DVinc, kts); break;
    case 37: text(446, 0, nullptr, "........"); run_f(f.ENGN_N1_); break;
    case 38: text(9, 0, nullptr, "........"); run_f(f.ENGN_N2_); break;
    case 39: text(445, 2, nullptr, "........"); run_f(f.ENGN_MPR); break;
    case 40: text(447, 3, nullptr, "........"); run_f(f.ENGN_EPR); break;
    case 41: text(448, 0, &net.getting_ff, "xxxxxxxx"); run_f(f.ENGN_FF_kgs, con.kgstolbh); break;
    case 42: text(450, 0, nullptr, "........"); run_f(f.ENGN_ITT); break;
    case 43: text(449, 0, nullptr, "........"); run_f(f.ENGN_EGT); break;
    case 44: text(457, 0, nullptr, "........"); run_f(f.ENGN_CHT); break;
    case 45: text(451, 0, nullptr, "........"); run_f(f.ENGN_OILP); break;
    case 46: text(452, 0, nullptr, "........"); run_f(f.ENGN_OILT); break;
    case 47: text(519, 0, nullptr, "........"); run_f(f.ENGN_gen_amp); break;
    case 48: text(453, 0, nullptr, "........"); run_f(f.ENGN_bat_amp); break;
    case 49: text(454, 0, nullptr, "........"); run_f(f.ENGN_bat_volt); break;
    case 50: text(455, 0, nullptr, "........"); run_i(stg.fuel_pump); break;
    case 51: text(456, 0, nullptr, "........"); run_i(stg.generator); break;
    case 52: text(370, 0, nullptr, "........"); run_i(stg.idle_speed); break;
    case 53: text(10, 0, nullptr, "........"); run_i(stg.fadec_on); break;
    case 54: text(458, 0, nullptr, "........"); run_f(stg.start_time); break;
    case 55:
        text(476, 8, nullptr, "xxxxx...");
        b.f(1, &f.m_fixed, con.kgstolbs);
        b.f(2, &f.m_fuel_total, con.kgstolbs);
        for (int k = 3; k <= 5; k++) b.f(k, &f.m_fuel[k - 3], con.kgstolbs);
        b.f(6, &f.m_jettison, con.kgstolbs);
        break;
    case 56:
        text(477, 8, nullptr, "........");
        b.f(1, &v.m_empty, con.kgstolbs);
        b.f(2, &f.m_total, con.kgstolbs);
        b.f(3, &v.m_max, con.kgstolbs);
        b.f(5, &f.cgz_ref_to_default, ft);
        break;
    case 57:
        text(459, 8, nullptr, "........");
        b.f(1, &f.lift_path_axis, lbs);
        b.f(2, &f.drag_path_axis, lbs);
        b.f(3, &f.side_path_axis, lbs);
        break;
    case 58:
        text(460, 8, nullptr, "........");
        b.f(1, &f.fnrml_prop_acf, lbs);
        b.f(2, &f.faxil_prop_acf, -lbs);
        b.f(3, &f.fside_prop_acf, lbs);
        break;
    case 59:
        text(461, 7, nullptr, "........");
        for (int k = 1; k <= 6; k++) b.f(k, &f.tire_vrt_frc_veh[k + 66], lbs);
        break;
    case 60:
        text(462, 7, nullptr, "........");
        for (int k = 1; k <= 6; k++) b.f(k, &f.tire_vrt_def_veh[k + 66], ft);
        break;
    case 61:
        text(463, 8, nullptr, "........");
        b.f(1, &f.l_o_d);
        b.f(3, &f.cl_overall);
        b.f(4, &f.cd_overall);
        break;
    case 62: text(464, 6, nullptr, "........"); run_f(f.POINT_prop_eff); break;
    case 63: text(465, 8, &net.getting_indcons, "xxxxxxxx"); run_f(&f.ail1_def[8]); break;
    case 64: text(262, 8, &net.getting_indcons, "xxxxxxxx"); run_f(&f.ail2_def[8]); break;
    case 65: text(466, 8, &net.getting_indcons, "xxxxxxxx"); run_f(&f.spo1_def[8]); break;
    case 66: text(40, 8, &net.getting_indcons, "xxxxxxxx"); run_f(&f.spo2_def[8]); break;
    case 67:
        text(467, 8, &net.getting_indcons, "xxxxxxxx");
        b.f(1, &f.elev_def[16]);
        b.f(2, &f.elev_def[17]);
        break;
    case 68:
        text(468, 8, &net.getting_indcons, "xxxxxxxx");
        b.f(1, &f.rudd_def[18]);
        b.f(2, &f.rudd_def[19]);
        break;
    case 69: text(469, 8, &net.getting_indcons, "xxxxxxxx"); run_f(&f.yawb_def[8]); break;
    case 70: text(470, 5, nullptr, "........"); run_f(f.vert_disc_cant_cyclic); break;
    case 71: text(471, 5, nullptr, "........"); run_f(f.side_disc_cant_cyclic); break;
    case 72: text(472, 5, nullptr, "........"); run_f(f.cyclic_elev_disc_tilt); break;
    case 73: text(473, 5, nullptr, "........"); run_f(f.cyclic_ailn_disc_tilt); break;
    case 74: text(474, 6, nullptr, "........"); run_f(f.cyclic_elev_blad_alph); break;
    case 75: text(475, 6, nullptr, "........"); run_f(f.cyclic_ailn_blad_alph); break;
    case 76: text(478, 9, nullptr, "........"); run_f(&f.CL_grndeffect[8]); break;
    case 77: text(479, 9, nullptr, "........"); run_f(&f.CD_grndeffect[8]); break;
    case 78:
    case 79:
    case 84:
    case 85: {
        float* a = row == 78 ? f.CL_grndeffect : row == 79 ? f.CD_grndeffect
                 : row == 84 ? f.nrml_force_path : f.axil_force_path;
        const int t = row == 78 ? 480 : row == 79 ? 481 : row == 84 ? 486 : 487;
        text(t, 10, nullptr, "........");
        for (int k = 1; k <= 4; k++) b.f(k, &a[k + 15], row >= 84 ? lbs : 1.0f);
        break;
    }
    case 80: text(482, 6, nullptr, "........"); run_f(f.CL_grndeffect); break;
    case 81: text(483, 6, nullptr, "........"); run_f(f.CD_grndeffect); break;
    case 82: text(484, 9, nullptr, "........"); run_f(&f.nrml_force_path[8], lbs); break;
    case 83: text(485, 9, nullptr, "........"); run_f(&f.axil_force_path[8], lbs); break;
    case 86:
        text(488, 8, nullptr, "........");
        b.i(1, &nav.Cfreq[0]);
        b.i(2, &nav.CfreqSTDBY[0]);
        b.i(3, &nav.Cfreq[1]);
        b.i(4, &nav.CfreqSTDBY[1]);
        break;
    case 87:
        text(489, 8, nullptr, "........");
        b.i(1, &nav.Nfreq[0]);
        b.i(2, &nav.NfreqSTDBY[0]);
        b.i(3, &nav.Nfreq[1]);
        b.i(4, &nav.NfreqSTDBY[1]);
        b.i(5, &nav.nav_type[0]);
        b.i(6, &nav.nav_type[1]);
        b.f(7, &nav.sel_crs_mag[0]);
        b.f(8, &nav.sel_crs_mag[1]);
        break;
    case 88:
        text(490, 8, nullptr, "........");
        b.f(1, &nav.OBS_mag[0]);
        b.i(2, &nav.ntf[0]);
        b.f(3, &nav.OBS_mag[1]);
        b.i(4, &nav.ntf[1]);
        break;
    case 89:
        text(491, 8, &net.getting_nav_NC, "xxxxxxxx");
        for (int r = 0; r < 2; r++) {
            b.f(1 + 4 * r, &nav.hdef_dots[r]);
            b.f(2 + 4 * r, &nav.vdef_dots[r]);
            b.f(3 + 4 * r, &nav.rel_crs[r]);
            b.f(4 + 4 * r, &nav.dme_dist_nm[r]);
        }
        break;
    case 90:
        text(492, 8, &net.getting_nav_ADF, "..xxxxx.");
        b.i(1, &nav.Nfreq[2]);
        b.f(2, &nav.OBS_mag[2]);
        b.f(3, &nav.rel_crs[2]);
        b.i(5, &nav.Nfreq[3]);
        b.f(6, &nav.OBS_mag[3]);
        b.f(7, &nav.rel_crs[3]);
        break;
    case 91: {
        text(493, 8, &net.getting_nav_DME, ".xxxxxxx");
        const int r = clamp_index(nav.DME_01, 0, 1);
        b.i(1, &nav.DME_mode);
        b.f(2, &nav.dme_dist_nm[r]);
        b.f(3, &nav.dme_speed[r]);
        b.f(4, &nav.dme_time[r]);
        b.i(5, &nav.has_dme[r]);
        b.i(6, &nav.DME_01);
        b.i(7, &nav.Nfreq[5]);
        b.i(8, &nav.has_dme[5]);
        break;
    }
    case 92:
        text(494, 8, &net.getting_nav_GPS, "..xxxxxx");
        b.i(1, &nav.gps_type);
        b.i(2, &nav.gps_use_index);
        b.f(3, &nav.dme_dist_nm[4]);
        b.f(4, &nav.OBS_mag[4]);
        b.f(5, &nav.act_crs_mag[4]);
        b.f(6, &nav.hdef_dots[4]);
        b.i(7, &nav.ntf[4]);
        b.f(8, &nav.rel_crs[4]);
        break;
    case 93:
        text(495, 8, nullptr, "........");
        b.i(1, &stg.tran_mode);
        b.i(2, &nav.transponder);
        b.i(3, &stg.tran_ID);
        b.f(4, &stg.tran_alpha);
        break;
    case 94:
        text(498, 8, nullptr, "........");
        b.i(1, &nav.OM_lit);
        b.i(2, &nav.MM_lit);
        b.i(3, &nav.IM_lit);
        b.i(4, &nav.marker_audio_working);
        break;
    case 95:
        text(499, 8, nullptr, "........");
        b.i(1, &stg.battery);
        b.i(2, &stg.avionics);
        b.i(3, &f.nav_lite);
        b.i(4, &f.bea_lite);
        b.i(5, &f.str_lite);
        b.i(6, &f.lan_lite);
        b.i(7, &stg.HUD_on);
        b.f(8, &ren.hud_brt);
        break;
    case 96:
        text(500, 8, nullptr, "........");
        b.i(1, &stg.ice_pitot_heat);
        b.i(2, &stg.ice_all);
        b.i(3, &stg.auto_brake_lvl);
        b.i(4, &f.tax_lite);
        b.i(5, &stg.yaw_damper_on);
        b.i(6, &stg.art_stab_on);
        b.i(7, &nav.EFIS_1_sel);
        b.i(8, &nav.EFIS_2_sel);
        break;
    case 97:
        text(501, 8, nullptr, "........");
        b.i(1, &stg.prop_sync_on);
        b.i(2, &stg.arrest_gear);
        b.i(3, &nav.mode_ecam);
        b.f(4, &nav.radalt_bug_ft);
        b.i(5, &stg.pre_rotating);
        b.i(6, &stg.pre_rotate_level);
        b.i(7, &stg.fuel_tank_sel);
        b.i(8, &stg.feather_mode);
        break;
    case 98:
        text(497, 8, &net.getting_FD, ".xx.....");
        b.i(1, &nav.mode_fdir);
        b.f(2, &nav.fd_ptch);
        b.f(3, &nav.fd_roll);
        b.i(4, &nav.HSIsel);
        b.i(5, &nav.RMIsel);
        b.i(6, &nav.audio_sel);
        b.i(7, &nav.map_range_sel);
        break;
    case 99:
        text(506, 8, &net.getting_annuns, "xxxxxxx.");
        for (int k = 1; k <= 7; k++) b.i(k, &stg.ann_code[k - 1]);
        b.f(8, &f.prop_ospeed_test_timeout);
        break;
    case 100:
        text(507, 8, &net.getting_annuns, "xxxxxxxx");
        for (int k = 1; k <= 8; k++) b.i(k, &stg.ann_code[k + 6]);
        break;
    case 101:
        text(496, 8, &net.getting_auto_mode, "xxxxxxxx");
        b.i(1, &nav.mode_thro);
        b.i(2, &nav.mode_hdng);
        b.i(3, &nav.mode_alt_);
        b.i(4, &nav.mode_hnav);
        b.i(5, &nav.mode_vnav);
        b.i(6, &nav.loc_is_back);
        break;
    case 102:
        text(201, 8, nullptr, "........");
        b.f(1, &nav.asi_hold_kts_mac);
        b.f(2, &nav.hdg_hold_mag);
        b.f(3, &nav.vvi_hold_fpm);
        b.f(4, &nav.alt_hold_ft_dial);
        b.f(5, &nav.alt_hold_ft_use);
        b.f(6, &nav.syn_hold_deg);
        break;
    case 103: {
        text(503, 8, nullptr, "........");
        const wpn_struct& w = v.wpn[guided_weapon()];
        const float src[8] = {w.del_psi, w.del_the, w.Rrad, w.Qrad, w.rudd_rat, w.elev_rat, w.V_msc, w.dist_targ};
        for (int k = 0; k < 8; k++) wpn_copy[k] = src[k];
        run_f(wpn_copy);
        break;
    }
    case 104:
        text(502, 8, nullptr, "........");
        b.f(1, &stg.cabin_alt_set_ft);
        b.f(2, &stg.cabin_vvi_set_fpm);
        b.f(3, &stg.cabin_alt_act_ft);
        b.f(4, &stg.cabin_vvi_act_fpm);
        b.f(5, &stg.press_test_timeout);
        b.i(6, &stg.bleed_air_on);
        break;
    case 105:
        text(505, 8, nullptr, "........");
        b.f(1, &stg.annunciator_test_timeout);
        b.i(2, &stg.master_accept__working);
        b.i(3, &stg.master_caution_working);
        b.i(4, &nav.gear_audio_working);
        b.i(5, &f.stall_warning);
        b.i(6, &f.lo_rotor_warning);
        break;
    case 106: text(524, 8, nullptr, "........"); run_i(f.comp_fail_stat); break;
    case 107:
        text(579, 8, nullptr, "........");
        b.f(1, &f.pitot_ice);
        b.f(2, &f.prop_ice);
        b.f(3, &f.inlet_ice);
        b.f(4, &f.window_ice);
        b.f(5, &f.frame_ice);
        break;
    case 108:
        text(508, 8, nullptr, "........");
        b.f(1, &v.Vso_kts);
        b.f(2, &v.Vs_kts);
        b.f(3, &v.Vfe_kts);
        b.f(4, &v.Vle_kts);
        b.f(5, &v.Vno_kts);
        b.f(6, &v.Vne_kts);
        b.f(7, &v.Mmo);
        break;
    case 109:
        text(509, 8, nullptr, "........");
        b.i(1, &mnw.eq_ped_nobrk);
        b.i(2, &mnw.eq_ped_wibrk);
        b.i(3, &mnw.eq_pfc_yoke);
        b.i(4, &mnw.eq_pfc_pedals);
        b.i(5, &mnw.eq_pfc_throt);
        b.i(6, &mnw.eq_pfc_centercon);
        b.i(7, &mnw.eq_pfc_switches);
        b.i(8, &mnw.eq_pfc_brake_tog);
        break;
    case 110:
        text(504, 8, &net.getting_camera, "xxxxxxx.");
        for (int k = 1; k <= 3; k++) b.f(k, &ren.view_xyz[k - 1]);
        // positions 4 ... 6 (the camera's pitch, heading, roll) wait for the
        // camera angles of the view record
        b.f(7, &ren.zoom_act);
        break;
    case 111:
        text(7, 8, &net.getting_terrain, "xxxxx...");
        for (int k = 1; k <= 3; k++) b.f(k, &env.terrain_ctr[k - 1]);
        b.f(4, &env.terrain_nrm[0]);
        b.f(5, &env.terrain_nrm[2]);
        break;
    case 112:
        text(14, 8, &net.getting_avidyne, "xxxxxxxx");
        b.i(1, &nav.avi_lft_hil);
        b.i(2, &nav.avi_rgt_hil);
        b.i(3, &nav.avi_alt_hil);
        for (int k = 4; k <= 6; k++) b.i(k, &nav.avi_src[k - 4]);
        b.i(7, &nav.avi_hsi_mode);
        b.i(8, &nav.avi_map_range_sel);
        break;
    default: return false;
    }
    return true;
}

bool dat_is_int_factor(float c) { return std::fabs(c - DAT_IS_INT) < 0.001f; }
bool dat_is_empty(float v) { return std::fabs(v - DAT_EMPTY) < 0.001f; }

int dat_present(const dat_row& d, int k)
{
    switch (d.use_type) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6: return have_this_part(0, k - 1, d.use_type);
    case 7: return have_this_part(0, 66 + k, 6);
    case 9: return have_this_part(0, 7 + k, 6);
    case 10: return k <= 4 ? have_this_part(0, 15 + k, 6) : 1;
    default: return 1;
    }
}

float dat_value(const dat_row& d, int k)
{
    const dat_pos& p = d.pos[k - 1];
    float v;
    if (dat_is_int_factor(p.c)) v = p.i ? (float)*p.i : *p.f;
    else v = (p.i ? (float)*p.i : *p.f) * p.c;
    if (!dat_present(d, k)) v = dat_empty_slot;
    if (!(v >= -9.9e9f)) v = -9.9e9f;   // below the range, or not a number
    if (v > 9.9e9f) v = 9.9e9f;
    return v;
}

// ===========================================================================
// What a peer may send
// ===========================================================================

namespace {

// Any value beyond this is no quantity of the table, whatever its units.
constexpr float dat_any = 1.0e7f;
constexpr float dat_ft_per_m = 3.2808399f;

struct dat_span {
    float lo, hi;
};

constexpr dat_span span_any = {-dat_any, dat_any};
constexpr dat_span span_ratio = {-1.0f, 1.0f};        // controls, stick to stick
constexpr dat_span span_share = {0.0f, 1.0f};         // handles, brakes, flaps
constexpr dat_span span_angle = {-180.0f, 180.0f};    // pitch, deflections, angles of attack
constexpr dat_span span_turn = {-360.0f, 360.0f};     // headings, roll, paths
constexpr dat_span span_lat = {-90.0f, 90.0f};
constexpr dat_span span_lon = {-180.0f, 180.0f};
constexpr dat_span span_ele_ft = {(float)NET_ELE_MIN_M * dat_ft_per_m, (float)NET_ELE_MAX_M * dat_ft_per_m};
constexpr dat_span span_rate = {-3600.0f, 3600.0f};   // turn rates, degrees a second
constexpr dat_span span_mass_lb = {0.0f, NET_MASS_MAX_KG * 2.2046226f};

dat_span dat_input_span(int row, int k)
{
    switch (row) {
    case 7: return k <= 5 ? span_ratio : span_any;
    case 8: return k <= 3 ? span_ratio : span_any;
    case 9: return k <= 3 ? span_ratio : k == 4 ? span_angle : span_any;
    case 10: return k == 1 || k == 6 ? span_ratio : k <= 5 ? span_angle : span_any;
    case 11:
        if (k <= 4) return span_ratio;            // trims
        if (k <= 7) return span_share;            // flap request and ratio, slats
        return dat_span{-0.5f, 1.0f};             // speed-brake request
    case 12: return k <= 4 ? span_share : span_any;
    case 14: return k <= 3 ? dat_span{-1.0e5f, 1.0e5f} : span_any;
    case 15: return k <= 3 ? span_rate : span_any;
    case 16:
        if (k == 1) return span_angle;
        if (k == 5) return span_angle;
        if (k == 6) return dat_span{0.0f, 360.0f};   // the heading bug stays a compass heading
        return k <= 4 ? span_turn : span_any;
    case 17: return k <= 4 || k == 8 ? span_turn : span_any;
    case 18:
        if (k == 1 || k == 7) return span_lat;
        if (k == 2 || k == 8) return span_lon;
        return k <= 6 ? span_ele_ft : span_any;
    case 20: return span_lat;
    case 21: return span_lon;
    case 22: return span_ele_ft;
    case 23: return dat_span{-2.0f, 2.0f};       // throttles, forward limits above 1 included
    case 26:
    case 27:
    case 29: return span_share;                   // mixture, carburettor heat, cowl flaps
    case 55: return k <= 6 ? span_mass_lb : span_any;
    default:
        if (row >= 63 && row <= 69) return span_angle;   // surface deflections
        return span_any;
    }
}

}  // namespace

bool dat_input_ok(int row, const float v[8])
{
    for (int k = 1; k <= 8; k++) {
        const float x = v[k - 1];
        if (std::fabs(x - DAT_NO_APPLY) < 0.01f) continue;
        const dat_span s = dat_input_span(row, k);
        if (!(x >= s.lo && x <= s.hi)) return false;
    }
    if (row == 19) {
        // a local position is taken whole: it must lie on the globe
        const double now[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};   // an axis not sent stays
        double xyz[3];
        for (int k = 0; k < 3; k++) xyz[k] = std::fabs(v[k] - DAT_NO_APPLY) < 0.01f ? now[k] : (double)v[k];
        double lle[3];
        xdob_latlonel_with_xyz(&lle[0], &lle[1], &lle[2], xyz[0], xyz[1], xyz[2]);
        return net_place_ok(lle);
    }
    return true;
}

// Index-like integers a peer may send: held to the values their readers
// can use as indices.
static void dat_hold_ranges(int row)
{
    auto hold = [](int& v, int lo, int hi) { v = clamp_index(v, lo, hi); };
    switch (row) {
    case 91: hold(nav.DME_01, 0, 1); break;
    case 92: if (nav.gps_use_index < 0) nav.gps_use_index = 0; break;
    case 97: hold(nav.mode_ecam, 0, 4); hold(stg.fuel_tank_sel, 0, 4); break;
    case 98:
        hold(nav.HSIsel, 0, 2);
        hold(nav.RMIsel, 0, 2);
        hold(nav.audio_sel, 0, 11);
        hold(nav.map_range_sel, 0, 6);
        break;
    case 112:
        for (int& s : nav.avi_src) hold(s, 0, 4);
        hold(nav.avi_alt_hil, 0, 5);
        break;
    default: break;
    }
}

void dat_apply(const dat_row& d)
{
    const float rcv[8] = {v1_global_rcv, v2_global_rcv, v3_global_rcv, v4_global_rcv,
                          v5_global_rcv, v6_global_rcv, v7_global_rcv, v8_global_rcv};
    *d.flag = 0;
    for (int k = 0; k < 8; k++) {
        const float r = rcv[k];
        if (std::fabs(r - DAT_NO_APPLY) < 0.01f || !std::isfinite(r)) continue;
        const dat_pos& p = d.pos[k];
        if (p.f == &dat_empty_slot) continue;   // no quantity in this position
        if (dat_is_int_factor(p.c)) {
            const double w = r;
            const int iv = w >= 2147483647.0 ? 2147483647 : (w <= -2147483648.0 ? (-2147483647 - 1) : (int)w);
            if (p.i) *p.i = iv;
            else *p.f = r;
        } else {
            if (p.c == 0.0f) continue;
            if (p.i) *p.i = (int)(r / p.c);
            else *p.f = r / p.c;
        }
        if (d.mask[k] == 'x') *d.flag = 1;
    }
    dat_hold_ranges(d.row);
    if (mnw.track_net) {
        xer << "We are now recieving UDP data into index #" << d.row << ".\n";
        xer << "The data is (looked at as floats): ";
        for (int k = 0; k < 8; k++) {
            const dat_pos& p = d.pos[k];
            xer << (p.i ? (float)*p.i : *p.f) << (k < 7 ? " " : "");
        }
        xer << ". (-999.0=do not apply)\n\t\t\t\t\t\t\t  conversion: ";
        for (int k = 0; k < 8; k++) xer << d.pos[k].c << (k < 7 ? " " : "");
        xer << ". (-998.0=integer)\n\tLet this input control Aviora: " << *d.flag
            << ". (0/1 for yes/no if not -990) Data inputs with an 'x' can control the sim, others do not: "
            << d.mask << ".\n\n";
    }
}

void dat_do(int out_type, int index, int data)
{
    dat_row d;
    if (!dat_row_define(index, d)) return;
    sub_out_dat(out_type, d, data);
}

void in_out_dat(int out_type, int index, int data) { dat_do(out_type, index, data); }
