// Wrappers of the instrument routines the panel loop calls, for the panel
// tests (the linker sends the calls here, --wrap).
#include "tests/panel/panel_test_support.h"

extern "C" {
// With the linker's --wrap option, a call to a wrapped symbol from another object file lands in
// __wrap_ plus the symbol, and __real_ plus the symbol reaches the routine itself. The symbols are
// the C++ mangled names, which is why they carry a length and parameter codes: 15 letters in
// update_dashbool, then ii for two ints. extern "C" keeps the compiler from mangling these names a
// second time. If a routine's parameters change, its symbol changes too, and the declaration, the
// wrapper and the linker option must all follow.
void __real__Z15update_dashboolii(int a0, int a1);
void __real__Z10update_rheffi(float a0, float a1, int a2);
void __real__Z12update_econsi(int a0);
void __real__Z12update_flapsv();
void __real__Z12update_trimsii(int a0, int a1);
void __real__Z14update_eng_asiii(int a0, int a1);
void __real__Z10update_AOAv();
void __real__Z16update_art_horizv();
void __real__Z15update_altitudev();
void __real__Z11update_turnv();
void __real__Z13update_needlev();
void __real__Z11update_slipv();
void __real__Z14update_compassv();
void __real__Z9update_DGv();
void __real__Z10update_HSIv();
void __real__Z10update_VVIv();
void __real__Z10update_VORi(int a0);
void __real__Z14update_RMI_ADFv();
// fffiiii stands for three floats and four ints, and the parameters must be declared in just that
// order; the linker matches the name alone and would not notice a declaration that disagrees with
// it.
void __real__Z20plot_solid_0_10_vertfffiiii(float a0, float a1, float a2, int a3, int a4, int a5, int a6);
void __real__Z18update_annunciatori(int a0);
void __real__Z20update_baro_pressdigv();
void __real__Z19update_EFIS_elementv();
void __real__Z15update_EFIS_mapv();
void __real__Z15update_orb_primv();
void __real__Z15update_orb_horzv();
void __real__Z15update_orb_vertv();
void __real__Z11update_HITSv();
void __real__Z16update_EFIS_modev();
void __real__Z19update_ECAM_displayv();
void __real__Z16update_ECAM_modev();
void __real__Z17update_audiopanelv();
void __real__Z14update_markersv();
void __real__Z18update_NAV_COM_ADFiiiiii(int a0, int a1, int a2, int a3, int a4, int a5);
void __real__Z10update_GPSi(int a0);
void __real__Z12update_XPNDRi(int a0);
void __real__Z11update_ottov();
void __real__Z14update_num_engi(int a0);
void __real__Z14update_sqr_engi(int a0);
void __real__Z13update_Gmeterv();
void __real__Z17update_stormscopev();
void __real__Z13update_radaltv();
void __real__Z16update_totenergyv();
void __real__Z14update_suctionv();
void __real__Z12update_stallv();
void __real__Z12update_clockv();
void __real__Z16update_HM_chronov();
void __real__Z12update_timerv();
// Pi is a pointer to int, the one routine here that takes its argument by address.
void __real__Z11update_fuelPi(int* a0);
void __real__Z13update_thermov();
void __real__Z10update_FMSv();
void __real__Z13update_rocketiif(int a0, int a1, float a2);
void __real__Z18update_cabin_pressv();
void __real__Z17update_water_quanv();
void __real__Z19update_dme_dig_dispv();
void __real__Z18update_engine_syncv();
void __real__Z18update_avidyne_PFDv();
void __real__Z18update_avidyne_MFDv();
void __real__Z12OLD_ins_loopv();
void __real__Z11set_lit_insi(int a0);

// Pattern of the wrappers below: pc_record notes the call under a plain name with its arguments,
// and its result decides whether the real routine runs, by way of pc_nested. The name is what
// tests pass to named() and use as a key in hooks, so a misspelt one would make a routine look as
// if it had not been called. The lambda holds references to the parameters and is good only while
// the wrapper is running.
void __wrap__Z15update_dashboolii(int a0, int a1)
{
    // Arguments are kept as floats so that one list type serves all routines. The cast is spelt
    // out because an int variable inside braces would be a narrowing conversion. Position matters:
    // the tests read the engine or gear part number from the second place.
    if (pc_record("update_dashbool", {(float)a0, (float)a1})) pc_nested([&] { __real__Z15update_dashboolii(a0, a1); });
}
void __wrap__Z10update_rheffi(float a0, float a1, int a2)
{
    // The third argument is the instrument code, which lets a test tell apart the codes that share
    // this routine.
    if (pc_record("update_rhe", {(float)a0, (float)a1, (float)a2})) pc_nested([&] { __real__Z10update_rheffi(a0, a1, a2); });
}
void __wrap__Z12update_econsi(int a0)
{
    // The one argument is the engine number from the loop's counter; it stays 0 for a lever that
    // takes no engine, such as code 56.
    if (pc_record("update_econs", {(float)a0})) pc_nested([&] { __real__Z12update_econsi(a0); });
}
void __wrap__Z12update_flapsv()
{
    if (pc_record("update_flaps", {})) pc_nested([&] { __real__Z12update_flapsv(); });
}
void __wrap__Z12update_trimsii(int a0, int a1)
{
    if (pc_record("update_trims", {(float)a0, (float)a1})) pc_nested([&] { __real__Z12update_trimsii(a0, a1); });
}
void __wrap__Z14update_eng_asiii(int a0, int a1)
{
    // First the engine, then which needle of a two-needle gauge. Codes 607 and 608 come through
    // here twice for one slot.
    if (pc_record("update_eng_asi", {(float)a0, (float)a1})) pc_nested([&] { __real__Z14update_eng_asiii(a0, a1); });
}
void __wrap__Z10update_AOAv()
{
    if (pc_record("update_AOA", {})) pc_nested([&] { __real__Z10update_AOAv(); });
}
void __wrap__Z16update_art_horizv()
{
    if (pc_record("update_art_horiz", {})) pc_nested([&] { __real__Z16update_art_horizv(); });
}
void __wrap__Z15update_altitudev()
{
    if (pc_record("update_altitude", {})) pc_nested([&] { __real__Z15update_altitudev(); });
}
void __wrap__Z11update_turnv()
{
    // A routine without parameters is recorded with an empty list, so a test can compare its name,
    // slot and placement but no values. The record is made before the real routine runs, while the
    // position and scale the loop set for this slot still stand.
    if (pc_record("update_turn", {})) pc_nested([&] { __real__Z11update_turnv(); });
}
void __wrap__Z13update_needlev()
{
    if (pc_record("update_needle", {})) pc_nested([&] { __real__Z13update_needlev(); });
}
void __wrap__Z11update_slipv()
{
    if (pc_record("update_slip", {})) pc_nested([&] { __real__Z11update_slipv(); });
}
void __wrap__Z14update_compassv()
{
    if (pc_record("update_compass", {})) pc_nested([&] { __real__Z14update_compassv(); });
}
void __wrap__Z9update_DGv()
{
    if (pc_record("update_DG", {})) pc_nested([&] { __real__Z9update_DGv(); });
}
void __wrap__Z10update_HSIv()
{
    if (pc_record("update_HSI", {})) pc_nested([&] { __real__Z10update_HSIv(); });
}
void __wrap__Z10update_VVIv()
{
    if (pc_record("update_VVI", {})) pc_nested([&] { __real__Z10update_VVIv(); });
}
void __wrap__Z10update_VORi(int a0)
{
    // Tells which VOR receiver is meant: 0 for code 131, 1 for codes 483 and 545.
    if (pc_record("update_VOR", {(float)a0})) pc_nested([&] { __real__Z10update_VORi(a0); });
}
void __wrap__Z14update_RMI_ADFv()
{
    if (pc_record("update_RMI_ADF", {})) pc_nested([&] { __real__Z14update_RMI_ADFv(); });
}
void __wrap__Z20plot_solid_0_10_vertfffiiii(float a0, float a1, float a2, int a3, int a4, int a5, int a6)
{
    // The one wrapper that records through pc_record_leaf. Drums are rolled by the loop itself for
    // its own read-outs and also by instruments inside their own drawing, so both kinds of call
    // arrive here; drawn() in the loop tests drops the second kind. The order recorded is x, y,
    // value, digits, mask, masks and lit.
    if (pc_record_leaf("plot_solid_0_10_vert", {(float)a0, (float)a1, (float)a2, (float)a3, (float)a4, (float)a5, (float)a6})) pc_nested([&] { __real__Z20plot_solid_0_10_vertfffiiii(a0, a1, a2, a3, a4, a5, a6); });
}
void __wrap__Z18update_annunciatori(int a0)
{
    if (pc_record("update_annunciator", {(float)a0})) pc_nested([&] { __real__Z18update_annunciatori(a0); });
}
void __wrap__Z20update_baro_pressdigv()
{
    if (pc_record("update_baro_pressdig", {})) pc_nested([&] { __real__Z20update_baro_pressdigv(); });
}
void __wrap__Z19update_EFIS_elementv()
{
    if (pc_record("update_EFIS_element", {})) pc_nested([&] { __real__Z19update_EFIS_elementv(); });
}
void __wrap__Z15update_EFIS_mapv()
{
    if (pc_record("update_EFIS_map", {})) pc_nested([&] { __real__Z15update_EFIS_mapv(); });
}
void __wrap__Z15update_orb_primv()
{
    if (pc_record("update_orb_prim", {})) pc_nested([&] { __real__Z15update_orb_primv(); });
}
void __wrap__Z15update_orb_horzv()
{
    if (pc_record("update_orb_horz", {})) pc_nested([&] { __real__Z15update_orb_horzv(); });
}
void __wrap__Z15update_orb_vertv()
{
    if (pc_record("update_orb_vert", {})) pc_nested([&] { __real__Z15update_orb_vertv(); });
}
void __wrap__Z11update_HITSv()
{
    if (pc_record("update_HITS", {})) pc_nested([&] { __real__Z11update_HITSv(); });
}
void __wrap__Z16update_EFIS_modev()
{
    if (pc_record("update_EFIS_mode", {})) pc_nested([&] { __real__Z16update_EFIS_modev(); });
}
void __wrap__Z19update_ECAM_displayv()
{
    if (pc_record("update_ECAM_display", {})) pc_nested([&] { __real__Z19update_ECAM_displayv(); });
}
void __wrap__Z16update_ECAM_modev()
{
    if (pc_record("update_ECAM_mode", {})) pc_nested([&] { __real__Z16update_ECAM_modev(); });
}
void __wrap__Z17update_audiopanelv()
{
    if (pc_record("update_audiopanel", {})) pc_nested([&] { __real__Z17update_audiopanelv(); });
}
void __wrap__Z14update_markersv()
{
    if (pc_record("update_markers", {})) pc_nested([&] { __real__Z14update_markersv(); });
}
void __wrap__Z18update_NAV_COM_ADFiiiiii(int a0, int a1, int a2, int a3, int a4, int a5)
{
    // The first argument is the radio source, which for the DME codes depends on nav.DME_mode and
    // nav.DME_01; the other five are passed on as the loop gave them.
    if (pc_record("update_NAV_COM_ADF", {(float)a0, (float)a1, (float)a2, (float)a3, (float)a4, (float)a5})) pc_nested([&] { __real__Z18update_NAV_COM_ADFiiiiii(a0, a1, a2, a3, a4, a5); });
}
void __wrap__Z10update_GPSi(int a0)
{
    if (pc_record("update_GPS", {(float)a0})) pc_nested([&] { __real__Z10update_GPSi(a0); });
}
void __wrap__Z12update_XPNDRi(int a0)
{
    if (pc_record("update_XPNDR", {(float)a0})) pc_nested([&] { __real__Z12update_XPNDRi(a0); });
}
void __wrap__Z11update_ottov()
{
    if (pc_record("update_otto", {})) pc_nested([&] { __real__Z11update_ottov(); });
}
void __wrap__Z14update_num_engi(int a0)
{
    if (pc_record("update_num_eng", {(float)a0})) pc_nested([&] { __real__Z14update_num_engi(a0); });
}
void __wrap__Z14update_sqr_engi(int a0)
{
    if (pc_record("update_sqr_eng", {(float)a0})) pc_nested([&] { __real__Z14update_sqr_engi(a0); });
}
void __wrap__Z13update_Gmeterv()
{
    if (pc_record("update_Gmeter", {})) pc_nested([&] { __real__Z13update_Gmeterv(); });
}
void __wrap__Z17update_stormscopev()
{
    if (pc_record("update_stormscope", {})) pc_nested([&] { __real__Z17update_stormscopev(); });
}
void __wrap__Z13update_radaltv()
{
    if (pc_record("update_radalt", {})) pc_nested([&] { __real__Z13update_radaltv(); });
}
void __wrap__Z16update_totenergyv()
{
    if (pc_record("update_totenergy", {})) pc_nested([&] { __real__Z16update_totenergyv(); });
}
void __wrap__Z14update_suctionv()
{
    if (pc_record("update_suction", {})) pc_nested([&] { __real__Z14update_suctionv(); });
}
void __wrap__Z12update_stallv()
{
    if (pc_record("update_stall", {})) pc_nested([&] { __real__Z12update_stallv(); });
}
void __wrap__Z12update_clockv()
{
    if (pc_record("update_clock", {})) pc_nested([&] { __real__Z12update_clockv(); });
}
void __wrap__Z16update_HM_chronov()
{
    if (pc_record("update_HM_chrono", {})) pc_nested([&] { __real__Z16update_HM_chronov(); });
}
void __wrap__Z12update_timerv()
{
    if (pc_record("update_timer", {})) pc_nested([&] { __real__Z12update_timerv(); });
}
void __wrap__Z11update_fuelPi(int* a0)
{
    // Records the number pointed at, not the pointer, and reads it before the real routine is
    // called, so a later change through the pointer does not alter the record. The real routine
    // gets the same pointer. The read needs a valid address.
    if (pc_record("update_fuel", {(float)*a0})) pc_nested([&] { __real__Z11update_fuelPi(a0); });
}
void __wrap__Z13update_thermov()
{
    if (pc_record("update_thermo", {})) pc_nested([&] { __real__Z13update_thermov(); });
}
void __wrap__Z10update_FMSv()
{
    if (pc_record("update_FMS", {})) pc_nested([&] { __real__Z10update_FMSv(); });
}
void __wrap__Z13update_rocketiif(int a0, int a1, float a2)
{
    // The third argument is a float already and is kept unchanged, so a test can compare it
    // exactly with 0.1f.
    if (pc_record("update_rocket", {(float)a0, (float)a1, (float)a2})) pc_nested([&] { __real__Z13update_rocketiif(a0, a1, a2); });
}
void __wrap__Z18update_cabin_pressv()
{
    if (pc_record("update_cabin_press", {})) pc_nested([&] { __real__Z18update_cabin_pressv(); });
}
void __wrap__Z17update_water_quanv()
{
    if (pc_record("update_water_quan", {})) pc_nested([&] { __real__Z17update_water_quanv(); });
}
void __wrap__Z19update_dme_dig_dispv()
{
    if (pc_record("update_dme_dig_disp", {})) pc_nested([&] { __real__Z19update_dme_dig_dispv(); });
}
void __wrap__Z18update_engine_syncv()
{
    if (pc_record("update_engine_sync", {})) pc_nested([&] { __real__Z18update_engine_syncv(); });
}
void __wrap__Z18update_avidyne_PFDv()
{
    if (pc_record("update_avidyne_PFD", {})) pc_nested([&] { __real__Z18update_avidyne_PFDv(); });
}
void __wrap__Z18update_avidyne_MFDv()
{
    if (pc_record("update_avidyne_MFD", {})) pc_nested([&] { __real__Z18update_avidyne_MFDv(); });
}
void __wrap__Z12OLD_ins_loopv()
{
    // A legacy panel is handed over in this single call, so it appears as one record in place of
    // one for each slot.
    if (pc_record("OLD_ins_loop", {})) pc_nested([&] { __real__Z12OLD_ins_loopv(); });
}
void __wrap__Z11set_lit_insi(int a0)
{
    // The light colour call comes even when no slot is filled, with argument 0, and is therefore
    // left out when tests count instrument calls.
    if (pc_record("set_lit_ins", {(float)a0})) pc_nested([&] { __real__Z11set_lit_insi(a0); });
}
}
