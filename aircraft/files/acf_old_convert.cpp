// Converting the older aircraft record into the current one, and the gear
// update every older file gets.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "aircraft/aircraft_local.h"

// Turns the older aircraft record, held in the global `old`, into an aircraft slot of the current
// layout, and settles which landing gear legs steer. Per-part data is moved through one
// renumbering of parts, since the current layout has parts the older one lacks. The conversion
// clears the slot, copies the fields that kept their meaning, then derives those that changed,
// with later steps reading what earlier ones wrote. It needs `old` in native byte order, and the
// gear update runs after it because it reads the gear fields and the centre of gravity.
int new_en(int en)
{
    // Old parts 20 to 36 become 28 to 44. No old number maps to 20 to 27, so those eight parts get
    // nothing from the old record.
    if (en >= 20 && en <= 36) return en + 8;
    // Old parts 37 to 44 become 53 to 60.
    if (en >= 37 && en <= 44) return en + 16;
    // Old parts 47 to 51 become 61 to 65.
    if (en >= 47 && en <= 51) return en + 14;
    // Old parts 52 to 56 become 67 to 71, the first five of the gear legs that ACF_update walks;
    // the gear cycle times are placed from 67 for the same reason.
    if (en >= 52 && en <= 56) return en + 15;
    // Other numbers are the same in both layouts, among them 0 to 19, 45 and 46. The code that
    // writes parts 16 to 19 directly depends on this.
    return en;
}

namespace {

// Copies an old field into the current field of the same meaning: as it is
// when both have one shape, part by part through new_en when the old one is
// per old part.
template <class D, class S>
void acf_conv(D& d, const S& s)
{
    // The types must match in array lengths too; such a field is copied whole, without
    // renumbering.
    if constexpr (std::is_same_v<D, S>) {
        std::memcpy(&d, &s, sizeof d);
    } else {
        // Stops the build for a pair that neither way can copy, such as an int against a float or
        // two arrays of unrelated lengths. A field like that needs its own lines in
        // ACF_old_to_new.
        static_assert(std::extent_v<S> == OLD_PARTS && std::extent_v<D> == VEH_PARTS &&
                          std::is_same_v<std::remove_extent_t<D>, std::remove_extent_t<S>>,
                      "an old field copied by the table is per part or has the current shape");
        // Copies one part's whole entry at a time, so a field with several elements per part moves
        // as a row: the row of old part 20 lands in row 28. Parts that are not reached keep the
        // zeros from the clearing of the slot.
        for (int j = 0; j < OLD_PARTS; j++) std::memcpy(&d[new_en(j)], &s[j], sizeof s[j]);
    }
}

// A text copied up to its terminator or, without one, up to its width.
template <size_t N>
void acf_conv_text(char (&d)[N], const char (&s)[N])
{
    // Both widths are the same N, so the copy cannot overrun. A text that fills its field arrives
    // without a terminator, and readers have to stop at the width, as acf_text does.
    const size_t n = strnlen(s, N);
    std::memset(d, 0, N);
    std::memcpy(d, s, n);
}

// The fields both records hold under one meaning, by the layout's rows.
void old_copy_fields(veh_struct& v, const OLD_planestruct& o)
{
    // Values are copied in the file's own units; acf_units_to_si converts them later in place.
    // Converting one here would scale it twice.
    acf_conv(v.asi_is_kts, o.asi_kts);
    acf_conv(v.cockpit_type, o.cockpit_type);
    // Three separate old coordinates become one array, in the order X, Y, Z. The lights, the
    // refuelling point and the puff fields below are gathered in the same way.
    v.pe_xyz[0] = o.peX;
    v.pe_xyz[1] = o.peY;
    v.pe_xyz[2] = o.peZ;
    acf_conv(v.Vso_kts, o.Vso_kts);
    acf_conv(v.Vs_kts, o.Vs_kts);
    acf_conv(v.Vfe_kts, o.Vfe_kts);
    acf_conv(v.Vno_kts, o.Vno_kts);
    acf_conv(v.Vne_kts, o.Vne_kts);
    acf_conv(v.Mmo, o.Mmo);
    acf_conv(v.Gneg, o.Gneg);
    acf_conv(v.Gpos, o.Gpos);
    acf_conv(v.yawstring_x, o.yawstring_x);
    acf_conv(v.yawstring_y, o.yawstring_y);
    acf_conv(v.HUD_ctr_x, o.HUD_ctr_x);
    acf_conv(v.HUD_del_x, o.HUD_del_x);
    acf_conv(v.HUD_del_y, o.HUD_del_y);
    acf_conv(v.has_lanlite1, o.has_lanlite1);
    v.lanlite1_xyz[0] = o.lanlite1X;
    v.lanlite1_xyz[1] = o.lanlite1Y;
    v.lanlite1_xyz[2] = o.lanlite1Z;
    acf_conv(v.has_lanlite2, o.has_lanlite2);
    v.lanlite2_xyz[0] = o.lanlite2X;
    v.lanlite2_xyz[1] = o.lanlite2Y;
    v.lanlite2_xyz[2] = o.lanlite2Z;
    // The old third landing light is the current taxi light: its flag changes name while its
    // position stays in lanlite3_xyz.
    acf_conv(v.has_taxilite, o.has_lanlite3);
    v.lanlite3_xyz[0] = o.lanlite3X;
    v.lanlite3_xyz[1] = o.lanlite3Y;
    v.lanlite3_xyz[2] = o.lanlite3Z;
    acf_conv(v.has_fuserb1, o.has_fuserb1);
    v.fuserb1_xyz[0] = o.fuserb1X;
    v.fuserb1_xyz[1] = o.fuserb1Y;
    v.fuserb1_xyz[2] = o.fuserb1Z;
    acf_conv(v.has_fuserb2, o.has_fuserb2);
    v.fuserb2_xyz[0] = o.fuserb2X;
    v.fuserb2_xyz[1] = o.fuserb2Y;
    v.fuserb2_xyz[2] = o.fuserb2Z;
    acf_conv(v.has_taillite, o.has_taillite);
    v.taillite_xyz[0] = o.tailliteX;
    v.taillite_xyz[1] = o.tailliteY;
    v.taillite_xyz[2] = o.tailliteZ;
    acf_conv(v.has_navlites, o.has_navlites);
    acf_conv(v.ff_hydraulic, o.ff_hydraulic);
    acf_conv(v.ff_stickshaker, o.ff_stickshaker);
    // The count is copied as the file has it; ACF_old_to_new clamps it before using it as a loop
    // bound. The same goes for num_tanks below.
    acf_conv(v.num_engines, o.num_engines);
    acf_conv(v.auto_feather_EQ, o.auto_featherEQ);
    acf_conv(v.throt_max_FWD, o.throt_max_FWD);
    acf_conv(v.throt_max_REV, o.throt_max_REV);
    acf_conv(v.RSC_idlespeed_ENGN, o.RSC_idlespeed_ENGN);
    acf_conv(v.RSC_redline_ENGN, o.RSC_redline_ENGN);
    acf_conv(v.RSC_mingreen_ENGN, o.RSC_mingreen_ENGN);
    acf_conv(v.RSC_maxgreen_ENGN, o.RSC_maxgreen_ENGN);
    acf_conv(v.power_max, o.pmax);
    acf_conv(v.thrust_max, o.tmax);
    acf_conv(v.burner_inc, o.burnerinc);
    acf_conv(v.crit_alt_prop, o.critalt);
    acf_conv(v.MP_max, o.mpmax);
    acf_conv(v.face_jet, o.face_jet);
    acf_conv(v.face_rocket, o.face_rocket);
    acf_conv(v.throt_time_jet, o.spooltime_jet);
    acf_conv(v.max_mach_eff, o.max_mach_eff);
    acf_conv(v.rock_max_sl, o.fmax_sl);
    acf_conv(v.rock_max_opt, o.fmax_opt);
    acf_conv(v.rock_max_vac, o.fmax_vac);
    acf_conv(v.rock_h_opt, o.h_opt);
    acf_conv(v.tip_mach_des_50, o.tip_mach_des_50);
    acf_conv(v.tip_mach_des_100, o.tip_mach_des_100);
    acf_conv(v.rotor_mi_rat, o.rotor_mi_rat);
    acf_conv(v.tip_weight, o.tip_weight);
    acf_conv(v.engn_type, o.engn_type);
    acf_conv(v.prop_type, o.prop_type);
    acf_conv(v.prop_dir, o.prop_dir);
    acf_conv(v.num_blades, o.num_blades);
    acf_conv(v.SFC, o.SFC);
    acf_conv(v.min_pitch, o.min_pitch);
    acf_conv(v.max_pitch, o.max_pitch);
    acf_conv(v.side_cant_init, o.sidecant);
    acf_conv(v.vert_cant_init, o.vertcant);
    acf_conv(v.ringarea, o.ringarea);
    acf_conv(v.bladesweep, o.bladesweep);
    acf_conv(v.des_rpm_prp, o.des_rpm_prp);
    acf_conv(v.des_kts_prp, o.des_kts_prp);
    acf_conv(v.des_kts_acf, o.des_kts_acf);
    acf_conv(v.part_eq, o.part_eq);
    acf_conv(v.els, o.els);
    acf_conv(v.Xarm, o.Xarm);
    acf_conv(v.Yarm, o.Yarm);
    acf_conv(v.Zarm, o.Zarm);
    acf_conv(v.X_body_aero, o.X_body_aero);
    acf_conv(v.Y_body_aero, o.Y_body_aero);
    acf_conv(v.Z_body_aero, o.Z_body_aero);
    acf_conv(v.Croot, o.Croot);
    acf_conv(v.Ctip, o.Ctip);
    acf_conv(v.dihed1, o.dihed1);
    acf_conv(v.sweep1, o.sweep1);
    acf_conv(v.sweep2, o.sweep2);
    acf_conv(v.sweepnow, o.sweepnow);
    acf_conv(v.varsweep, o.varsweepEQ);
    acf_conv(v.semilen_SEG, o.semilen_SEG);
    acf_conv(v.semilen_JND, o.semilen_JND);
    acf_conv(v.e, o.e);
    acf_conv(v.AR, o.AR);
    acf_conv(v.al_D_al0, o.al_D_al0);
    acf_conv(v.cl_D_cl0, o.cl_D_cl0);
    acf_conv(v.cm_D_cm0, o.cm_D_cm0);
    acf_conv(v.delta_fac, o.delta_fac);
    acf_conv(v.spec_wash, o.spec_wash);
    acf_conv(v.alpha_max, o.alpha_max);
    acf_conv(v.slat_effect, o.slat_effect);
    acf_conv(v.s, o.s);
    acf_conv(v.mac, o.mac);
    acf_conv(v.incidence, o.anginc);
    acf_conv(v.ail1, o.ail1);
    acf_conv(v.ail2, o.ail2);
    acf_conv(v.spo1, o.spo1);
    acf_conv(v.flap, o.flap);
    acf_conv(v.slat, o.slat);
    acf_conv(v.sbrk, o.sbrk);
    acf_conv(v.yawb, o.yawb);
    acf_conv(v.elev, o.elev);
    acf_conv(v.rudd, o.rudd);
    acf_conv(v.body_r, o.body_r);
    acf_conv(v.body_X, o.body_X);
    acf_conv(v.body_Y, o.body_Y);
    acf_conv(v.body_Z, o.body_Z);
    acf_conv(v.gear_type, o.gear_type);
    acf_conv(v.gear_latE, o.gear_latE);
    acf_conv(v.gear_lonE, o.gear_lonE);
    acf_conv(v.gear_axiE, o.gear_axiE);
    acf_conv(v.gear_latR, o.gear_latR);
    acf_conv(v.gear_lonR, o.gear_lonR);
    acf_conv(v.gear_axiR, o.gear_axiR);
    acf_conv(v.gear_latN, o.gear_latN);
    acf_conv(v.gear_lonN, o.gear_lonN);
    acf_conv(v.gear_axiN, o.gear_axiN);
    acf_conv(v.gear_leglen, o.gear_leglen);
    acf_conv(v.tire_radius, o.gear_tirrad);
    acf_conv(v.gearcon, o.gearcon);
    acf_conv(v.geardmp, o.geardmp);
    acf_conv(v.gearstatdef, o.gearstatdef);
    acf_conv(v.gear_deploy, o.gear_deploy);
    acf_conv(v.gear_xnodef, o.gear_xnodef);
    acf_conv(v.fuse_cd, o.fuse_cd);
    // The old record has one ratio for this surface where the current one has two, so both get the
    // same value. The other control surfaces below are treated alike.
    v.ail1_cratR = v.ail1_cratT = o.ail1_crat;
    acf_conv(v.ail1_up, o.ail1_up);
    acf_conv(v.ail1_dn, o.ail1_dn);
    // This and the other propeller speeds hold only until acf_units_engines, which recomputes them
    // from the engine speeds and the first gear ratio.
    acf_conv(v.RSC_idlespeed_PROP, o.RSC_idlespeed_PROP);
    acf_conv(v.RSC_redline_PROP, o.RSC_redline_PROP);
    v.ail2_cratR = v.ail2_cratT = o.ail2_crat;
    acf_conv(v.ail2_up, o.ail2_up);
    acf_conv(v.ail2_dn, o.ail2_dn);
    acf_conv(v.RSC_mingreen_PROP, o.RSC_mingreen_PROP);
    acf_conv(v.RSC_maxgreen_PROP, o.RSC_maxgreen_PROP);
    v.elev_cratR = v.elev_cratT = o.elev_crat;
    acf_conv(v.elev_up, o.elev_up);
    acf_conv(v.elev_dn, o.elev_dn);
    // Also recomputed by acf_units_engines, from maximum power and red-line speed.
    acf_conv(v.trq_max_eng, o.trq_max_eng);
    v.rudd_cratR = v.rudd_cratT = o.rudd_crat;
    acf_conv(v.rudd_lr, o.rudd_lr);
    v.spo1_cratR = v.spo1_cratT = o.splr_crat;
    acf_conv(v.spo1_up, o.spo1_up);
    v.yawb_cratR = v.yawb_cratT = o.yawb_crat;
    acf_conv(v.yawb_ud, o.yawb_ud);
    v.sbrk_cratR = v.sbrk_cratT = o.sbrk_crat;
    acf_conv(v.sbrk_up, o.sbrk_up);
    v.flap_cratR = v.flap_cratT = o.flap_crat;
    acf_conv(v.hstb_trim_up, o.hstb_trim_up);
    acf_conv(v.hstb_trim_dn, o.hstb_trim_dn);
    acf_conv(v.flap_type, o.flap_type);
    acf_conv(v.con_smooth, o.con_smooth);
    acf_conv(v.flap_cl, o.flap_cl);
    acf_conv(v.flap_cd, o.flap_cd);
    acf_conv(v.flap_cm, o.flap_cm);
    acf_conv(v.flap_detents, o.flap_detents);
    acf_conv(v.flap_deftime, o.flap_deftime);
    acf_conv(v.slat_inc, o.slat_inc);
    acf_conv(v.blown_flap_add_speed, o.blown_flap_add_speed);
    acf_conv(v.blown_flap_throt_red, o.blown_flap_throt_red);
    acf_conv(v.blown_flap_min_engag, o.blown_flap_min_engag);
    acf_conv(v.gear_retract, o.gear_retract);
    acf_conv(v.is_skid_gear, o.is_skid_gear);
    acf_conv(v.nw_steerdeg1, o.nw_steerdeg1);
    acf_conv(v.nw_steerdeg2, o.nw_steerdeg2);
    // Despite the current name this is still a speed here; acf_units_rest turns it into a wheel
    // rate by dividing by the steering tyre's radius.
    acf_conv(v.nw_cutoff_omega, o.nw_cutoff_speed);
    acf_conv(v.water_rud_longarm, o.water_rud_longarm);
    acf_conv(v.water_rud_area, o.water_rud_area);
    acf_conv(v.water_rud_maxdef, o.water_rud_maxdef);
    acf_conv(v.h_eqlbm, o.h_eqlbm);
    acf_conv(v.the_eqlbm, o.the_eqlbm);
    acf_conv(v.gear_door_typ, o.gear_door_typ);
    acf_conv(v.gear_door_loc, o.gear_door_loc);
    acf_conv(v.gear_door_geo, o.gear_door_geo);
    acf_conv(v.gear_door_axi_rot, o.gear_door_axi_rot);
    acf_conv(v.gear_door_ext_ang, o.gear_door_ext_ang);
    acf_conv(v.gear_door_ret_ang, o.gear_door_ret_ang);
    acf_conv(v.gear_door_ang_now, o.gear_door_ang_now);
    acf_conv(v.cgY, o.cgY);
    acf_conv(v.cgZ, o.cgZ);
    acf_conv(v.Jxx_unitmass, o.Jxx_unitmass);
    acf_conv(v.Jyy_unitmass, o.Jyy_unitmass);
    acf_conv(v.Jzz_unitmass, o.Jzz_unitmass);
    acf_conv(v.m_empty, o.m_empty);
    acf_conv(v.m_displaced, o.m_displaced);
    acf_conv(v.m_max, o.m_max);
    acf_conv(v.m_fuel_tot, o.m_fuel_tot);
    acf_conv(v.m_jettison, o.m_jettison);
    acf_conv(v.m_displaced_y, o.m_displaced_y);
    acf_conv(v.jato_theta, o.jato_theta);
    acf_conv(v.jato_thrust, o.jato_thrust);
    acf_conv(v.jato_dur, o.jato_dur);
    acf_conv(v.jato_sfc, o.jato_sfc);
    acf_conv(v.jato_Y, o.jato_Y);
    acf_conv(v.jato_Z, o.jato_Z);
    acf_conv(v.brake_area, o.brake_area);
    acf_conv(v.brake_Y, o.brake_Y);
    acf_conv(v.brake_Z, o.brake_Z);
    acf_conv(v.chute_area, o.chute_area);
    acf_conv(v.chute_Y, o.chute_Y);
    acf_conv(v.chute_Z, o.chute_Z);
    acf_conv(v.ail1_pitch, o.ail1pitch);
    acf_conv(v.ail1_flaps, o.ail1flaps);
    acf_conv(v.ail2_pitch, o.ail2pitch);
    acf_conv(v.ail2_flaps, o.ail2flaps);
    acf_conv(v.stab_roll, o.stabroll);
    acf_conv(v.stab_hdng, o.stabhdng);
    acf_conv(v.ail2_vmax, o.ail2vmax);
    acf_conv(v.tvec_ptch, o.tvec_ptch);
    acf_conv(v.tvec_roll, o.tvec_roll);
    acf_conv(v.tvec_hdng, o.tvec_hdng);
    acf_conv(v.diff_thro_hdng, o.diff_thro_with_hdng);
    acf_conv(v.arresting_EQ, o.arresting_EQ);
    acf_conv(v.anti_ice_EQ, o.anti_ice_EQ);
    acf_conv(v.warn1_EQ, o.warn1_EQ);
    acf_conv(v.warn_gear_EQ, o.warn_gear_EQ);
    acf_conv(v.sbrk_on_td_EQ, o.sbrk_on_td_EQ);
    acf_conv(v.fbrk_on_td_EQ, o.fbrk_on_td_EQ);
    acf_conv(v.sweep_with_flaps_EQ, o.sweep_with_flaps_EQ);
    acf_conv(v.slat_with_stall_EQ, o.slat_with_stall_EQ);
    acf_conv(v.vect_EQ, o.vect_EQ);
    acf_conv(v.cyclic_def_elev, o.cyclic_elev);
    acf_conv(v.cyclic_def_ailn, o.cyclic_ailn);
    acf_conv(v.delta3, o.delta3);
    v.puff_LMN[0] = o.puffL;
    v.puff_LMN[1] = o.puffM;
    v.puff_LMN[2] = o.puffN;
    acf_conv(v.tail_with_coll, o.tail_with_coll);
    acf_conv(v.diff_coll_with_roll, o.diff_coll_with_roll);
    acf_conv(v.diff_coll_with_hdng, o.diff_coll_with_hdng);
    acf_conv(v.diff_cycl_with_hdng_lon, o.diff_cycl_with_hdng_lon);
    acf_conv(v.auto_rpm_with_tvec, o.auto_rpm_with_tvec);
    acf_conv(v.rotor_trim_max_fwd, o.rotor_trim_max_fwd);
    acf_conv(v.rotor_trim_max_aft, o.rotor_trim_max_aft);
    acf_conv(v.AShiV_old_all, o.AShiV);
    acf_conv(v.ASloV_old_all, o.ASloV);
    acf_conv(v.ASlo_max_thedot, o.ASlo_max_thedot);
    acf_conv(v.ASlo_thedot_k, o.ASlo_thedot_k);
    acf_conv(v.AShi_max_alpha, o.AShi_max_alpha);
    acf_conv(v.AShi_alpha_k, o.AShi_alpha_k);
    acf_conv(v.ASlo_max_psidot, o.ASlo_max_psidot);
    acf_conv(v.ASlo_psidot_k, o.ASlo_psidot_k);
    acf_conv(v.AShi_max_beta, o.AShi_max_beta);
    acf_conv(v.AShi_beta_k, o.AShi_beta_k);
    acf_conv(v.ASlo_max_phidot, o.ASlo_max_phidot);
    acf_conv(v.ASlo_phidot_k, o.ASlo_phidot_k);
    acf_conv(v.AShi_max_phidot, o.AShi_max_phidot);
    acf_conv(v.AShi_phidot_k, o.AShi_phidot_k);
    acf_conv(v.has_clutchswitch, o.has_clutch);
    acf_conv(v.has_idlespeed, o.has_idlespeed);
    acf_conv(v.element_len, o.element_len);
    acf_conv(v.gear_door_size, o.gear_door_size);
    acf_conv(v.stab_delinc_to_Vne, o.stab_delinc_to_Vne);
    acf_conv(v.Vmca_kts, o.Vmca_kts);
    acf_conv(v.Vyse_kts, o.Vyse_kts);
    acf_conv(v.flap_arm, o.flap_arm);
    acf_conv(v.cgZ_fwd, o.cgZ_fwd);
    acf_conv(v.cgZ_aft, o.cgZ_aft);
    v.refuel_xyz[0] = o.refuel_X;
    v.refuel_xyz[1] = o.refuel_Y;
    v.refuel_xyz[2] = o.refuel_Z;
    acf_conv(v.vardihed, o.vardihedEQ);
    acf_conv(v.dihed2, o.dihed2);
    acf_conv(v.dihednow, o.dihednow);
    acf_conv(v.jett_xyz, o.jett_xyz);
    v.puff_xyz[0] = o.puffX;
    v.puff_xyz[1] = o.puffY;
    v.puff_xyz[2] = o.puffZ;
    acf_conv(v.Vle_kts, o.Vle_kts);
    acf_conv(v.AShi_alphadot_k, o.AShi_alphadot_k);
    acf_conv(v.AShi_betadot_k, o.AShi_betadot_k);
    acf_conv(v.throt_time_prop, o.spooltime_prop);
    acf_conv(v.elev_with_flap_rat, o.elevflaps);
    // The shares are taken as they stand; ACF_old_to_new replaces them when they do not add up to
    // about one.
    acf_conv(v.tank_rat, o.tank_rat);
    acf_conv(v.mass_shift, o.mass_shift);
    acf_conv(v.mass_shift_dx, o.mass_shift_dx);
    acf_conv(v.mass_shift_dz, o.mass_shift_dz);
    acf_conv(v.feathered_pitch, o.feathered_pitch);
    acf_conv(v.AShi_max_G, o.AShi_max_G);
    acf_conv(v.AShi_G_k, o.AShi_G_k);
    acf_conv(v.AShi_Gdot_k, o.AShi_Gdot_k);
    acf_conv(v.wing_tilt_ptch, o.wing_tilt_ptch);
    acf_conv(v.wing_tilt_roll, o.wing_tilt_roll);
    acf_conv(v.max_press_diff, o.max_press_diff);
    acf_conv(v.diff_coll_with_ptch, o.diff_coll_with_ptch);
    acf_conv(v.flap_roll, o.flap_roll);
    acf_conv(v.flap_ptch, o.flap_ptch);
    acf_conv(v.lift_fan_rat, o.lift_fan_rat);
    acf_conv(v.diff_cycl_with_hdng_lat, o.diff_cycl_with_hdng_lat);
    acf_conv(v.roll_co, o.roll_co);
    acf_conv(v.brake_co, o.brake_co);
    acf_conv(v.drive_by_wire_EQ, o.drive_by_wire);
    acf_conv(v.is_glossy, o.is_glossy);
    acf_conv(v.num_tanks, o.num_tanks);
    acf_conv(v.has_refuel, o.has_refuel);
    acf_conv(v.draw_out_geo_frnt_views, o.draw_out_geo_frnt_views);
    acf_conv(v.draw_out_geo_side_views, o.draw_out_geo_side_views);
    acf_conv(v.jett_is_slung, o.jett_is_slung);
    acf_conv(v.auto_trim_EQ, o.auto_trim_EQ);
    acf_conv(v.has_DC_fd, o.has_DC_fd);
    acf_conv(v.flaps_with_gear_EQ, o.flaps_with_gear_EQ);
    acf_conv(v.revt_on_td_EQ, o.revt_on_td_EQ);
    acf_conv(v.flaps_with_vec_EQ, o.flaps_with_vec_EQ);
    acf_conv(v.blow_all_controls, o.blow_all_controls);
    acf_conv(v.warn2_EQ, o.warn2_EQ);
    acf_conv(v.x_wpn_att, o.x_wpn_att);
    acf_conv(v.y_wpn_att, o.y_wpn_att);
    acf_conv(v.z_wpn_att, o.z_wpn_att);
    acf_conv(v.cus_rnd_use, o.cus_rnd_use);
    acf_conv(v.cus_rnd_lo_val, o.cus_rnd_lo_val);
    acf_conv(v.cus_rnd_hi_val, o.cus_rnd_hi_val);
    acf_conv(v.cus_rnd_lo_ang, o.cus_rnd_lo_ang);
    acf_conv(v.cus_rnd_hi_ang, o.cus_rnd_hi_ang);
    acf_conv(v.beta_prop_EQ, o.has_beta);
    acf_conv(v.cus_rnd_mirror, o.cus_rnd_mirror);
    acf_conv(v.cus_rnd_label, o.cus_rnd_label);
    acf_conv(v.cus_dig_use, o.cus_dig_use);
    acf_conv(v.cus_dig_offset, o.cus_dig_offset);
    acf_conv(v.cus_dig_scale, o.cus_dig_scale);
    acf_conv(v.cus_dig_dig, o.cus_dig_dig);
    acf_conv(v.cus_dig_dec, o.cus_dig_dec);
    acf_conv(v.inc_ail1, o.inc_ail);
    acf_conv(v.inc_vect, o.inc_vec);
    acf_conv(v.tow_hook_Y, o.tow_hook_Y);
    acf_conv(v.tow_hook_Z, o.tow_hook_Z);
    acf_conv(v.win_hook_Y, o.win_hook_Y);
    acf_conv(v.win_hook_Z, o.win_hook_Z);
    acf_conv(v.nw_side_k, o.nosewheel_k);
    acf_conv(v.hide_prop_at_90_vect, o.hide_prop_at_90_vect);
}

// Written as a negated comparison so that a value that is not a number counts as below the limit;
// x < limit would let it through.
bool old_below(float x, float limit) { return !(x >= limit); }

}  // namespace

// Fills slot p from `old`, which it also changes on the way, so `old` has to be decoded afresh for
// each file. The whole slot is cleared, name and path included; acf_read keeps copies of those two
// and puts them back afterwards.
void ACF_old_to_new(int p)
{
    veh_struct& v = veh[p];
    OLD_planestruct& o = old;
    // Later steps write only the flags that are on and only the parts that have an old source, so
    // they count on everything else being zero.
    std::memset(&v, 0, sizeof v);

    // These defaults go into the old record, so they must come before old_copy_fields. A zero,
    // negative or not-a-number value is replaced: a Vle_kts of 0 becomes 999, while 120 stays.
    if (old_below(o.Vle_kts, 0.001f)) o.Vle_kts = 999.0f;
    if (old_below(o.roll_co, 0.001f)) o.roll_co = 0.025f;
    if (old_below(o.brake_co, 0.001f)) o.brake_co = 0.75f;

    if (p == 0) {
        // Tested before the next line folds the number, since after that no type is above 7.
        if (o.cockpit_type > 7) o.draw_out_geo_frnt_views = o.draw_out_geo_side_views = 1;
        // Folds any number into 0 to 7: 11 becomes 3, and -3 becomes 5 because the added 8 undoes
        // the negative remainder.
        o.cockpit_type = ((o.cockpit_type % 8) + 8) % 8;
    }

    acf_conv_text(v.tailnum, o.tailnum);
    acf_conv_text(v.author, o.author);
    acf_conv_text(v.descrip, o.descrip);
    // Airfoil names are per part, so they are renumbered like the other part fields, but through
    // the text copy so that nothing after a terminator is carried over.
    for (int j = 0; j < OLD_PARTS; j++) {
        const int n = new_en(j);
        acf_conv_text(v.Rafl0[n], o.Rafl0[j]);
        acf_conv_text(v.Rafl1[n], o.Rafl1[j]);
        acf_conv_text(v.Tafl0[n], o.Tafl0[j]);
        acf_conv_text(v.Tafl1[n], o.Tafl1[j]);
    }
    // A version-600 body ends before these names. They come out empty then, because OLD_IO_acf
    // clears `old` before reading.
    for (int w = 0; w < 24; w++) acf_conv_text(v.wpn_name[w], o.wpn_name[w]);
    // These are the eight parts new_en never yields. They get a named airfoil because
    // acf_load_airfoils asks for all four names of a present part.
    for (int part = 20; part <= 27; part++)
        for (char* name : {v.Rafl0[part], v.Rafl1[part], v.Tafl0[part], v.Tafl1[part]})
            C_to_C("NACA 0009 (symmetrical).afl", name);

    // Has to run before the steps below, which correct or reinterpret many of the fields it fills.
    old_copy_fields(v, o);
    v.is_APL = o.is_APL;
    // Old type 2 becomes 1 and the others 0, the same result old_settle_700 gives for code 2.
    v.has_HOOPS_HUD = (o.HUD_type == 2) ? 1 : 0;
    // The old record has a single height, which goes to the first entry; the other seven get the
    // fixed 555.
    v.HUD_ctr_y[0] = o.HUD_ctr_y;
    for (int k = 1; k <= 7; k++) v.HUD_ctr_y[k] = 555.0f;
    // Slots from OLD_INS up are left at type 0 here; old_convert sets them to -1 once this
    // function and ACF_update are done.
    for (int k = 0; k < OLD_INS; k++) {
        v.ins_type[k] = o.ins_type[k];
        v.ins_size[k] = o.ins_size[k];
        v.ins_x[k] = o.ins_x[k];
        v.ins_y[k] = o.ins_y[k];
    }
    for (int j = 0; j < OLD_PARTS; j++) {
        // The cast keeps a flag byte above 127 from turning negative where char is signed.
        v.gear_steers[new_en(j)] = (unsigned char)o.gear_steers[j];
        // The old y value is the current z value; the axis changes its name here.
        v.gear_znodef[new_en(j)] = o.gear_ynodef[j];
    }
    for (int k = 0; k < 7; k++) v.flap_dn[k] = o.flap_dn[k];
    // The five old times belong to the gear legs, which are parts 67 to 71 in the current
    // numbering.
    for (int k = 0; k < 5; k++) v.gear_cyctim[67 + k] = o.gear_cyc_time[k];
    // The sense is inverted, from out to in: an old 0 sets all three axis flags to 1, and any
    // other value sets them to 0. The pair for 00 below works the same way.
    v.phase_ptch_tvect_in_at_90 = v.phase_roll_tvect_in_at_90 = v.phase_hdng_tvect_in_at_90 =
        (o.phase_tvect_out_at_90 == 0) ? 1 : 0;
    v.phase_ptch_tvect_in_at_00 = v.phase_roll_tvect_in_at_00 = v.phase_hdng_tvect_in_at_00 =
        (o.phase_tvect_out_at_00 == 0) ? 1 : 0;
    // Both arms change sign between the records, so an old 2.5 becomes -2.5.
    v.vectarmY = -o.vectarmY;
    v.vectarmZ = -o.vectarmZ;

    // The record has room for 8 thrust points and 3 tanks; a larger old count
    // would run the loops below and later ones past their arrays.
    v.num_engines = std::clamp(v.num_engines, 0, VEH_ENGINES);
    // A negative count becomes 0 and is then handled as an aircraft without tanks further down.
    v.num_tanks = std::clamp(v.num_tanks, 0, VEH_TANKS);

    // Types 1 and 2 have two thrust points whatever their engine count. For the others this takes
    // the clamped count, so the loops over thrust points stay inside the engine arrays.
    v.num_thrustpoints = (o.ac_type == 1 || o.ac_type == 2) ? 2 : v.num_engines;

    // Vectoring, aircraft types 1 and 2, or an instrument of type 15 anywhere on the panel each
    // suffice to link the propellers.
    v.props_linked = (o.vect_EQ != 0 || o.ac_type == 1 || o.ac_type == 2) ? 1 : 0;
    for (int k = 0; k < OLD_INS; k++)
        if (o.ins_type[k] == 15) v.props_linked = 1;
    // Linked propellers get a clutch on every engine entry, not just on those in use.
    if (v.props_linked)
        for (int i = 0; i < VEH_ENGINES; i++) v.prop_clutch_EQ[i] = 1;

    for (int j = 0; j < VEH_ELS; j++) {
        // Either trim limit above zero makes parts 16 and 17 move with trim over all their
        // elements. A limit that is not a number fails the comparison and sets nothing.
        if (o.hstb_trim_up > 0.0f || o.hstb_trim_dn > 0.0f) v.inc_trim[16][j] = v.inc_trim[17][j] = 1;
        if (o.hstab_type == 1) v.inc_elev[16][j] = v.inc_elev[17][j] = 1;
        if (o.vstab_type == 1) v.inc_rudd[18][j] = v.inc_rudd[19][j] = 1;
    }

    // A collective rotor driven by an engine needs a collective lever: the
    // highest throttle lever becomes one.
    bool collective = false, has_60 = false;
    for (int i = 0; i < v.num_thrustpoints; i++) {
        // These engine types are the ones acf_units_fuel_use rates per horsepower. The test must
        // come before the type-8 loop further down, which rewrites the propeller type it looks at.
        const int t = v.engn_type[i];
        if (v.prop_type[i] == 3 && (t == 0 || t == 1 || t == 2 || t == 3 || t == 8)) collective = true;
    }
    int last_48 = -1;
    for (int k = 0; k < OLD_INS; k++) {
        if (v.ins_type[k] == 60) has_60 = true;
        // Keeps overwriting, so the highest slot number wins: with type 48 in slots 4, 5 and 9,
        // slot 9 is the one changed.
        if (v.ins_type[k] == 48) last_48 = k;
    }
    // Nothing changes when the panel already has a type 60 or has no type 48 to turn into one.
    if (collective && !has_60 && last_48 >= 0) v.ins_type[last_48] = 60;

    // The tyre's half width is taken as 35 percent of its radius, so a radius of 1.0 gives 0.35.
    // Both are still in file units, and acf_units_parts scales them together.
    for (int j = 0; j < OLD_PARTS; j++) v.tire_swidth[new_en(j)] = 0.35f * o.gear_tirrad[j];

    // The positions of all three tanks are filled whatever the tank count, as the count alone
    // decides which are used.
    for (int t = 0; t < 2; t++) {
        v.tank_X[t] = o.tank_xyz12[t][0];
        v.tank_Y[t] = o.tank_xyz12[t][1];
        v.tank_Z[t] = o.tank_xyz12[t][2];
    }
    v.tank_X[2] = o.tank_xyz3[0];
    v.tank_Y[2] = o.tank_xyz3[1];
    v.tank_Z[2] = o.tank_xyz3[2];
    // An aircraft without tanks gets one that holds all the fuel, placed lengthwise at the centre
    // of gravity. Its X and Y stay as read from the first old tank.
    if (v.num_tanks == 0) {
        v.num_tanks = 1;
        v.tank_rat[0] = 1.0f;
        v.tank_Z[0] = v.cgZ;
    } else {
        float sum = 0.0f;
        for (int t = 0; t < v.num_tanks; t++) sum += v.tank_rat[t];
        // Shares of 0.6 and 0.4 add up to 1 and are kept; 0.5, 0.3 and 0.1 give 0.9, so each of
        // the three tanks gets a third. The negated test also sends a sum that is not a number to
        // equal shares.
        if (!(sum >= 0.995f && sum <= 1.005f))
            for (int t = 0; t < v.num_tanks; t++) v.tank_rat[t] = 1.0f / float(v.num_tanks);
    }

    for (int i = 0; i < VEH_ENGINES; i++) {
        v.prop_gear_rat[i] = o.gear_rat;
        // The second rotor's speed was stored relative to the first. Propeller speed is engine
        // speed over gear ratio, so with a gear of 10 and a relative speed of 5 its own gear
        // becomes 2 and it turns five times as fast. This reads the file's propeller types, so it
        // stays ahead of the loops that rewrite them.
        if (o.ac_type == 1 && v.prop_type[i] == 5) v.prop_gear_rat[i] /= o.tail_or_main_omegarat;
        if (o.ac_type == 2 && (v.prop_type[i] == 3 || v.prop_type[i] == 7))
            v.prop_gear_rat[i] /= o.tail_or_main_omegarat;
    }
    // The old record keeps these per engine and the current one once, so the first engine's values
    // stand for all.
    v.rev_thrust_EQ = o.revthrust_eq[0];
    v.reversed_pitch = o.reversed_pitch[0];

    int type8 = 0;
    for (int i = 0; i < v.num_thrustpoints; i++) {
        // A type-8 engine stays a thrust point but no longer counts as an engine: three engines,
        // one of them type 8, leave three thrust points and two engines.
        if (v.engn_type[i] == 8) {
            v.prop_type[i] = 6;
            type8++;
        }
    }
    v.num_engines -= type8;
    // Aircraft types 1 and 2 look at two thrust points even with one engine, so two type-8 entries
    // could bring a count of 1 down to -1.
    if (v.num_engines < 0) v.num_engines = 0;
    for (int i = 0; i < v.num_thrustpoints; i++) {
        // Type 8 has no propeller sound in acf_prop_sound. This loop follows the type-8 engine
        // loop so that its 8 is not overwritten with 6, and the clamp leaves that 6 alone.
        if (have_this_part(p, i, 3))
            v.prop_type[i] = 8;
        else
            v.prop_type[i] = std::clamp(v.prop_type[i], 0, 7);
    }

    // From here on the fields get fixed starting values instead of values from the old record.
    v.jett_is_water = 1;
    v.starter_rat = 1.0f;
    v.battery_rat = 1.0f;
    // acf_units_limits later multiplies the first entry by 0.75, so it ends at 0.75 and the second
    // at 1.
    v.idle_rat[0] = v.idle_rat[1] = 1.0f;
    // acf_units_limits divides this by the vectoring range: over a range of 90 the rate becomes
    // about 0.167, and over a range of 0 it becomes 0.
    v.vect_rate = 15.0f;
    v.stall_warn_aoa = 10.0f;
    v.lan_lite_power = 1.0f;
    v.lan_lite_width = 20.0f;
    // Uses the angle copied from the old record: with the_eqlbm at 2 the result is -6.
    v.lan_lite_the_ref = -v.the_eqlbm - 4.0f;
}

// Runs for version 600, 626 and 700 files alike, once their numbers are in native byte order. Legs
// the file marks as steering are kept and reset to their extended position; only when none is
// marked are the flags worked out from where the legs stand.
void ACF_update(int p)
{
    veh_struct& v = veh[p];
    // The first leg is the default, so steer_gear names a gear part even when no leg is marked.
    v.steer_gear = 67;
    bool marked = false;
    for (int g = 67; g <= 72; g++) {
        if (!have_this_part(p, g, 6) || v.gear_steers[g] == 0) continue;
        marked = true;
        // With several marked legs the last one is kept: marks on 67 and 69 give 69, though both
        // legs are reset below.
        v.steer_gear = g;
        // A steering leg starts fully down with its strut uncompressed, and its current angles are
        // set to the extended ones to agree with that.
        v.gear_deploy[g] = 1.0f;
        v.strut_comp[g] = 0.0f;
        v.gear_latN[g] = v.gear_latE[g];
        v.gear_lonN[g] = v.gear_lonE[g];
        v.gear_axiN[g] = v.gear_axiE[g];
    }
    // The file's own marks take precedence, so the placement rule below must not touch them.
    if (marked) return;
    for (int g = 67; g <= 72; g++) {
        if (!have_this_part(p, g, 6)) continue;
        // Lengthwise position of the leg's lower end, where a smaller value is further forward.
        // The strut shortens the leg only as far as it is retracted. With Zarm -10, a leg of 4
        // fully deployed and an angle of 30 degrees, z is -10 - 4 * 0.5 = -12.
        const float z = v.Zarm[g] - (v.gear_leglen[g] - (1.0f - v.gear_deploy[g]) * v.strut_comp[g]) *
                                        std::sin(con.degtorad * v.gear_lonN[g]);
        const bool ahead = !(z >= v.cgZ);  // a position that is not a number counts as ahead
        // A leg ahead of the centre of gravity steers unless its type is 1, so several can be
        // marked; the other present legs are cleared.
        v.gear_steers[g] = (v.gear_type[g] != 1 && ahead) ? 1 : 0;
    }
}
