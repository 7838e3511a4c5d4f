// The names of the failure slots, one per fail_stat entry.
#include "flightmodel/flightmodel.h"

// Gives each fail_stat index its text name purely by position, so an entry inserted, dropped or
// moved shifts the name of every slot after it. Contact code, for example, sets fail_stat[en - 30]
// for a worn-out tyre, and gear slot 67 lands on 37, rel_tire1. The blank entries at 86 to 101
// hold their places so that rel_oilpmp0 stays at 102. Groups of eight ending in 0 to 7 are reached
// as base plus number: rel_genera3 is 118 + 3 = 121. Other groups count from 1. Too many names for
// FLT_FAILS fail to compile, but too few leave null pointers at the end without an error.
const char* const fail_slot_name[FLT_FAILS] = {
    // 0
    "rel_vacuum",
    // 1 ... 6
    "rel_ss_asi", "rel_ss_ahz", "rel_ss_alt", "rel_ss_tsi", "rel_ss_dgy", "rel_ss_vvi",
    // 7 ... 8
    "rel_efis_1", "rel_efis_2",
    // 9 ... 16
    "rel_nav1", "rel_nav2", "rel_adf1", "rel_adf2", "rel_gps", "rel_dme", "rel_loc", "rel_gls",
    // 17 ... 22
    "rel_fc_ail_L", "rel_fc_ail_R", "rel_fc_elv_U", "rel_fc_elv_D", "rel_fc_rud_L", "rel_fc_rud_R",
    // 23 ... 25
    "rel_trim_ail", "rel_trim_elv", "rel_trim_rud",
    // 26 ... 31
    "rel_fc_L_flp", "rel_fc_R_flp", "rel_L_flp_off", "rel_R_flp_off", "rel_fc_slt", "rel_fc_thr",
    // 32 ... 36
    "rel_lagear1", "rel_lagear2", "rel_lagear3", "rel_lagear4", "rel_lagear5",
    // 37 ... 41
    "rel_tire1", "rel_tire2", "rel_tire3", "rel_tire4", "rel_tire5",
    // 42 ... 49
    "rel_antice", "rel_clights", "rel_esys", "rel_hydsys", "rel_stbaug", "rel_otto", "rel_trotor",
    "rel_feather",
    // 50 ... 53
    "rel_invert0", "rel_invert1", "rel_pitot", "rel_static",
    // 54 ... 61
    "rel_engfai0", "rel_engfai1", "rel_engfai2", "rel_engfai3", "rel_engfai4", "rel_engfai5",
    "rel_engfai6", "rel_engfai7",
    // 62 ... 69
    "rel_engsep0", "rel_engsep1", "rel_engsep2", "rel_engsep3", "rel_engsep4", "rel_engsep5",
    "rel_engsep6", "rel_engsep7",
    // 70 ... 77
    "rel_pshaft0", "rel_pshaft1", "rel_pshaft2", "rel_pshaft3", "rel_pshaft4", "rel_pshaft5",
    "rel_pshaft6", "rel_pshaft7",
    // 78 ... 85
    "rel_revlok0", "rel_revlok1", "rel_revlok2", "rel_revlok3", "rel_revlok4", "rel_revlok5",
    "rel_revlok6", "rel_revlok7",
    // 86 ... 101: no data reference
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    // 102 ... 109
    "rel_oilpmp0", "rel_oilpmp1", "rel_oilpmp2", "rel_oilpmp3", "rel_oilpmp4", "rel_oilpmp5",
    "rel_oilpmp6", "rel_oilpmp7",
    // 110 ... 117
    "rel_fuepmp0", "rel_fuepmp1", "rel_fuepmp2", "rel_fuepmp3", "rel_fuepmp4", "rel_fuepmp5",
    "rel_fuepmp6", "rel_fuepmp7",
    // 118 ... 125
    "rel_genera0", "rel_genera1", "rel_genera2", "rel_genera3", "rel_genera4", "rel_genera5",
    "rel_genera6", "rel_genera7",
    // 126 ... 133
    "rel_fadec_0", "rel_fadec_1", "rel_fadec_2", "rel_fadec_3", "rel_fadec_4", "rel_fadec_5",
    "rel_fadec_6", "rel_fadec_7",
    // 134 ... 145
    "rel_wing1L", "rel_wing1R", "rel_wing2L", "rel_wing2R", "rel_wing3L", "rel_wing3R",
    "rel_wing4L", "rel_wing4R", "rel_hstbL", "rel_hstbR", "rel_vstb1", "rel_vstb2",
    // 146 ... 153
    "rel_mwing1", "rel_mwing2", "rel_mwing3", "rel_mwing4", "rel_mwing5", "rel_mwing6",
    "rel_mwing7", "rel_mwing8",
    // 154 ... 161
    "rel_pyl1a", "rel_pyl2a", "rel_pyl3a", "rel_pyl4a", "rel_pyl5a", "rel_pyl6a", "rel_pyl7a",
    "rel_pyl8a",
    // 162 ... 169
    "rel_pyl1b", "rel_pyl2b", "rel_pyl3b", "rel_pyl4b", "rel_pyl5b", "rel_pyl6b", "rel_pyl7b",
    "rel_pyl8b",
};
