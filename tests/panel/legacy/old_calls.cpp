// Wrappers of the legacy instrument routines the legacy panel loop hands
// its slots to, for the legacy panel tests (the linker sends the calls
// here, --wrap). What a recorded routine calls in turn goes on unrecorded.
#include "tests/panel/panel_test_support.h"

extern "C" {
// Gives the wrappers below their way back to the routines themselves. Under --wrap, an undefined
// reference to _Z14OLD_update_AOAv binds to __wrap__Z14OLD_update_AOAv, while
// __real__Z14OLD_update_AOAv binds to the routine's own definition. A call inside the object file
// that defines the routine is already resolved and does not pass through here. The names must be
// spelled mangled and with C linkage, or the linker finds no match. A routine therefore needs its
// --wrap option, a declaration here and a wrapper; without the option its __real_ name stays
// undefined and the link fails.
void __real__Z14OLD_update_AOAv();
void __real__Z14OLD_update_DMEv();
void __real__Z14OLD_update_FMSv();
void __real__Z14OLD_update_GPSi(int a0);
void __real__Z14OLD_update_VVIv();
void __real__Z14OLD_update_rhev();
void __real__Z15OLD_update_HITSi(int a0);
// The Pi at the end of the mangled name stands for a pointer to int, as v stands for no
// parameters, i for int and f for float.
void __real__Z15OLD_update_fuelPi(int* a0);
void __real__Z15OLD_update_ottov();
void __real__Z16OLD_update_econsif(int a0, float a1);
void __real__Z16OLD_update_flapsv();
void __real__Z16OLD_update_timerv();
void __real__Z16OLD_update_trimsii(int a0, int a1);
void __real__Z16OLD_update_xpndri(int a0);
void __real__Z17OLD_update_DG_HSIv();
void __real__Z17OLD_update_VOR_GSi(int a0);
void __real__Z17OLD_update_planetv();
void __real__Z17OLD_update_radaltv();
void __real__Z17OLD_update_rocketiif(int a0, int a1, float a2);
void __real__Z17OLD_update_thermov();
void __real__Z18OLD_update_RMI_ADFv();
// The tail iffii gives the parameter types in order: int, float, float, int, int. C linkage drops
// type checking across object files, so a wrong type here would still link and the routine could
// read its arguments from the wrong registers. When a routine's signature changes, its mangled
// name changes too, and the option, declaration and wrapper must all follow.
void __real__Z18OLD_update_eng_asiiffii(int a0, float a1, float a2, int a3, int a4);
void __real__Z19OLD_plot_INS_handleffi(float a0, float a1, int a2);
void __real__Z19OLD_plot_clear_tapeiifffffffifiii(int a0, int a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8, int a9, float a10, int a11, int a12, int a13);
void __real__Z19OLD_update_EFIS_mapv();
void __real__Z19OLD_update_airspeedv();
void __real__Z19OLD_update_altitudev();
void __real__Z19OLD_update_arthorizv();
void __real__Z19OLD_update_dashboolii(int a0, int a1);
void __real__Z19OLD_update_mini_engi(int a0);
void __real__Z19OLD_update_orb_horzv();
void __real__Z19OLD_update_orb_primv();
void __real__Z19OLD_update_orb_vertv();
void __real__Z20OLD_update_ECAM_modev();
void __real__Z20OLD_update_EFIS_modev();
void __real__Z20OLD_update_navcomadfiiiii(int a0, int a1, int a2, int a3, int a4);
void __real__Z20OLD_update_totenergyv();
void __real__Z21OLD_update_stormscopev();
void __real__Z21OLD_update_water_quanv();
void __real__Z22OLD_update_annunciatori(int a0);
void __real__Z22OLD_update_cabin_pressv();
void __real__Z22OLD_update_heading_bugv();
void __real__Z23OLD_update_ECAM_displayv();
void __real__Z23OLD_update_EFIS_elementv();
void __real__Z25OLD_plot_solid_tape_groupfffi(float a0, float a1, float a2, int a3);
void __real__Z25OLD_update_but_knots_machi(int a0);
void __real__Z25OLD_update_rad_audiopanelv();

// The mangled name of a plain function holds no return type, so void here is a promise the linker
// cannot check: a value returned by the routine would be lost on the way to the caller.
void __wrap__Z14OLD_update_AOAv()
{
    // The call is recorded before the routine runs, and the routine runs only if pc_record returns
    // true. The string is the key tests look calls up by, through panel_calls.named, so it must
    // stay the plain name without the mangling.
    if (pc_record("OLD_update_AOA", {})) pc_nested([&] { __real__Z14OLD_update_AOAv(); });
}
void __wrap__Z14OLD_update_DMEv()
{
    if (pc_record("OLD_update_DME", {})) pc_nested([&] { __real__Z14OLD_update_DMEv(); });
}
void __wrap__Z14OLD_update_FMSv()
{
    if (pc_record("OLD_update_FMS", {})) pc_nested([&] { __real__Z14OLD_update_FMSv(); });
}
void __wrap__Z14OLD_update_GPSi(int a0)
{
    // Arguments are stored as floats. The cast is written out because a braced list refuses an
    // implicit narrowing from int to float; whole numbers stay exact up to 16777216.
    if (pc_record("OLD_update_GPS", {(float)a0})) pc_nested([&] { __real__Z14OLD_update_GPSi(a0); });
}
void __wrap__Z14OLD_update_VVIv()
{
    if (pc_record("OLD_update_VVI", {})) pc_nested([&] { __real__Z14OLD_update_VVIv(); });
}
void __wrap__Z14OLD_update_rhev()
{
    if (pc_record("OLD_update_rhe", {})) pc_nested([&] { __real__Z14OLD_update_rhev(); });
}
void __wrap__Z15OLD_update_HITSi(int a0)
{
    if (pc_record("OLD_update_HITS", {(float)a0})) pc_nested([&] { __real__Z15OLD_update_HITSi(a0); });
}
void __wrap__Z15OLD_update_fuelPi(int* a0)
{
    // Records the number pointed at, not the pointer, and reads it before the routine can change
    // it. The pointer must therefore be valid on entry. The routine gets the same pointer, so what
    // it writes reaches the caller.
    if (pc_record("OLD_update_fuel", {(float)*a0})) pc_nested([&] { __real__Z15OLD_update_fuelPi(a0); });
}
void __wrap__Z15OLD_update_ottov()
{
    if (pc_record("OLD_update_otto", {})) pc_nested([&] { __real__Z15OLD_update_ottov(); });
}
void __wrap__Z16OLD_update_econsif(int a0, float a1)
{
    if (pc_record("OLD_update_econs", {(float)a0, (float)a1})) pc_nested([&] { __real__Z16OLD_update_econsif(a0, a1); });
}
void __wrap__Z16OLD_update_flapsv()
{
    if (pc_record("OLD_update_flaps", {})) pc_nested([&] { __real__Z16OLD_update_flapsv(); });
}
void __wrap__Z16OLD_update_timerv()
{
    if (pc_record("OLD_update_timer", {})) pc_nested([&] { __real__Z16OLD_update_timerv(); });
}
void __wrap__Z16OLD_update_trimsii(int a0, int a1)
{
    // The lambda holds the parameters by reference, so it is good only until this wrapper returns;
    // pc_nested has to run it before then.
    if (pc_record("OLD_update_trims", {(float)a0, (float)a1})) pc_nested([&] { __real__Z16OLD_update_trimsii(a0, a1); });
}
void __wrap__Z16OLD_update_xpndri(int a0)
{
    if (pc_record("OLD_update_xpndr", {(float)a0})) pc_nested([&] { __real__Z16OLD_update_xpndri(a0); });
}
void __wrap__Z17OLD_update_DG_HSIv()
{
    if (pc_record("OLD_update_DG_HSI", {})) pc_nested([&] { __real__Z17OLD_update_DG_HSIv(); });
}
void __wrap__Z17OLD_update_VOR_GSi(int a0)
{
    if (pc_record("OLD_update_VOR_GS", {(float)a0})) pc_nested([&] { __real__Z17OLD_update_VOR_GSi(a0); });
}
void __wrap__Z17OLD_update_planetv()
{
    if (pc_record("OLD_update_planet", {})) pc_nested([&] { __real__Z17OLD_update_planetv(); });
}
void __wrap__Z17OLD_update_radaltv()
{
    if (pc_record("OLD_update_radalt", {})) pc_nested([&] { __real__Z17OLD_update_radaltv(); });
}
void __wrap__Z17OLD_update_rocketiif(int a0, int a1, float a2)
{
    // The position in the record is the parameter's position: args[0] and args[1] are the ints,
    // args[2] the float.
    if (pc_record("OLD_update_rocket", {(float)a0, (float)a1, (float)a2})) pc_nested([&] { __real__Z17OLD_update_rocketiif(a0, a1, a2); });
}
void __wrap__Z17OLD_update_thermov()
{
    if (pc_record("OLD_update_thermo", {})) pc_nested([&] { __real__Z17OLD_update_thermov(); });
}
void __wrap__Z18OLD_update_RMI_ADFv()
{
    if (pc_record("OLD_update_RMI_ADF", {})) pc_nested([&] { __real__Z18OLD_update_RMI_ADFv(); });
}
void __wrap__Z18OLD_update_eng_asiiffii(int a0, float a1, float a2, int a3, int a4)
{
    if (pc_record("OLD_update_eng_asi", {(float)a0, (float)a1, (float)a2, (float)a3, (float)a4})) pc_nested([&] { __real__Z18OLD_update_eng_asiiffii(a0, a1, a2, a3, a4); });
}
void __wrap__Z19OLD_plot_INS_handleffi(float a0, float a1, int a2)
{
    // In the attitude test a slip of 4 degrees arrives here as a0 = -4 and a1 = -75, which the
    // test reads back as args[0] and args[1].
    if (pc_record("OLD_plot_INS_handle", {(float)a0, (float)a1, (float)a2})) pc_nested([&] { __real__Z19OLD_plot_INS_handleffi(a0, a1, a2); });
}
void __wrap__Z19OLD_plot_clear_tapeiifffffffifiii(int a0, int a1, float a2, float a3, float a4, float a5, float a6, float a7, float a8, int a9, float a10, int a11, int a12, int a13)
{
    // Fourteen arguments, matching iifffffffifiii: two ints, seven floats a2 to a8, the int a9,
    // the float a10 and three ints. The record and the call list them separately, so a change to
    // one must be made in the other.
    if (pc_record("OLD_plot_clear_tape", {(float)a0, (float)a1, (float)a2, (float)a3, (float)a4, (float)a5, (float)a6, (float)a7, (float)a8, (float)a9, (float)a10, (float)a11, (float)a12, (float)a13})) pc_nested([&] { __real__Z19OLD_plot_clear_tapeiifffffffifiii(a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13); });
}
void __wrap__Z19OLD_update_EFIS_mapv()
{
    if (pc_record("OLD_update_EFIS_map", {})) pc_nested([&] { __real__Z19OLD_update_EFIS_mapv(); });
}
void __wrap__Z19OLD_update_airspeedv()
{
    if (pc_record("OLD_update_airspeed", {})) pc_nested([&] { __real__Z19OLD_update_airspeedv(); });
}
void __wrap__Z19OLD_update_altitudev()
{
    if (pc_record("OLD_update_altitude", {})) pc_nested([&] { __real__Z19OLD_update_altitudev(); });
}
void __wrap__Z19OLD_update_arthorizv()
{
    // The attitude tests call the __real_ name directly and so skip this wrapper. That keeps the
    // drawing from counting as nested, and the handle calls it makes get recorded; entered through
    // here, they would not be.
    if (pc_record("OLD_update_arthoriz", {})) pc_nested([&] { __real__Z19OLD_update_arthorizv(); });
}
void __wrap__Z19OLD_update_dashboolii(int a0, int a1)
{
    if (pc_record("OLD_update_dashbool", {(float)a0, (float)a1})) pc_nested([&] { __real__Z19OLD_update_dashboolii(a0, a1); });
}
void __wrap__Z19OLD_update_mini_engi(int a0)
{
    if (pc_record("OLD_update_mini_eng", {(float)a0})) pc_nested([&] { __real__Z19OLD_update_mini_engi(a0); });
}
void __wrap__Z19OLD_update_orb_horzv()
{
    if (pc_record("OLD_update_orb_horz", {})) pc_nested([&] { __real__Z19OLD_update_orb_horzv(); });
}
void __wrap__Z19OLD_update_orb_primv()
{
    if (pc_record("OLD_update_orb_prim", {})) pc_nested([&] { __real__Z19OLD_update_orb_primv(); });
}
void __wrap__Z19OLD_update_orb_vertv()
{
    if (pc_record("OLD_update_orb_vert", {})) pc_nested([&] { __real__Z19OLD_update_orb_vertv(); });
}
void __wrap__Z20OLD_update_ECAM_modev()
{
    if (pc_record("OLD_update_ECAM_mode", {})) pc_nested([&] { __real__Z20OLD_update_ECAM_modev(); });
}
void __wrap__Z20OLD_update_EFIS_modev()
{
    if (pc_record("OLD_update_EFIS_mode", {})) pc_nested([&] { __real__Z20OLD_update_EFIS_modev(); });
}
void __wrap__Z20OLD_update_navcomadfiiiii(int a0, int a1, int a2, int a3, int a4)
{
    // All five are ints, so two swapped in either list would compile without a warning and only
    // show as wrong values.
    if (pc_record("OLD_update_navcomadf", {(float)a0, (float)a1, (float)a2, (float)a3, (float)a4})) pc_nested([&] { __real__Z20OLD_update_navcomadfiiiii(a0, a1, a2, a3, a4); });
}
void __wrap__Z20OLD_update_totenergyv()
{
    if (pc_record("OLD_update_totenergy", {})) pc_nested([&] { __real__Z20OLD_update_totenergyv(); });
}
void __wrap__Z21OLD_update_stormscopev()
{
    if (pc_record("OLD_update_stormscope", {})) pc_nested([&] { __real__Z21OLD_update_stormscopev(); });
}
void __wrap__Z21OLD_update_water_quanv()
{
    if (pc_record("OLD_update_water_quan", {})) pc_nested([&] { __real__Z21OLD_update_water_quanv(); });
}
void __wrap__Z22OLD_update_annunciatori(int a0)
{
    if (pc_record("OLD_update_annunciator", {(float)a0})) pc_nested([&] { __real__Z22OLD_update_annunciatori(a0); });
}
void __wrap__Z22OLD_update_cabin_pressv()
{
    if (pc_record("OLD_update_cabin_press", {})) pc_nested([&] { __real__Z22OLD_update_cabin_pressv(); });
}
void __wrap__Z22OLD_update_heading_bugv()
{
    if (pc_record("OLD_update_heading_bug", {})) pc_nested([&] { __real__Z22OLD_update_heading_bugv(); });
}
void __wrap__Z23OLD_update_ECAM_displayv()
{
    if (pc_record("OLD_update_ECAM_display", {})) pc_nested([&] { __real__Z23OLD_update_ECAM_displayv(); });
}
void __wrap__Z23OLD_update_EFIS_elementv()
{
    if (pc_record("OLD_update_EFIS_element", {})) pc_nested([&] { __real__Z23OLD_update_EFIS_elementv(); });
}
void __wrap__Z25OLD_plot_solid_tape_groupfffi(float a0, float a1, float a2, int a3)
{
    // Here the int comes last, after three floats, and is found at args[3].
    if (pc_record("OLD_plot_solid_tape_group", {(float)a0, (float)a1, (float)a2, (float)a3})) pc_nested([&] { __real__Z25OLD_plot_solid_tape_groupfffi(a0, a1, a2, a3); });
}
void __wrap__Z25OLD_update_but_knots_machi(int a0)
{
    if (pc_record("OLD_update_but_knots_mach", {(float)a0})) pc_nested([&] { __real__Z25OLD_update_but_knots_machi(a0); });
}
void __wrap__Z25OLD_update_rad_audiopanelv()
{
    if (pc_record("OLD_update_rad_audiopanel", {})) pc_nested([&] { __real__Z25OLD_update_rad_audiopanelv(); });
}
}  // extern "C"

// The sounds the legacy switches play, recorded wherever they are called.
extern "C" void __wrap__Z17SOUND_play_bufferiff(int index, float pitch, float volume)
{
    // Only records: the real function is not called, so no buffer is played and no __real_
    // declaration is needed. This wrapper stands outside the block above and carries its own C
    // linkage to keep the name the linker looks for.
    pc_record_leaf("SOUND_play_buffer", {(float)index, pitch, volume});
}

// The variometer's tone changes, recorded wherever they are called.
extern "C" void __wrap__Z17SOUND_stop_bufferi(int index)
{
    pc_record_leaf("SOUND_stop_buffer", {(float)index});
}
extern "C" void __wrap__Z17SOUND_set_frq_voliff(int index, float frq, float vol)
{
    // Stored in call order, so args[1] is the frequency argument and args[2] the volume, both as
    // passed, with no scaling or limit.
    pc_record_leaf("SOUND_set_frq_vol", {(float)index, frq, vol});
}
