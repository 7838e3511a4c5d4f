// Wrappers of what the scene passes call, for their tests (the linker
// sends the calls here, --wrap).
#include "tests/scenery_objects/objects_cover_calls.h"

#include "records/rec_aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_flight.h"

// Stands between the scene passes and the routines they call, so that tests can see which calls
// were made, in what order and with what values. All wrappers share this one record: while its
// record flag is off they pass straight through to the real routines. While it is on, most drawing
// wrappers note a label and run the real routine only if that label is in the real set. The query
// wrappers answer with fixed values from the record, so a test must fill it in before running a
// pass.
cover_calls_struct cover_calls;

namespace {

// Records `name`; true when the real routine is to run as well.
bool cc_note(const std::string& name)
{
    if (!cover_calls.record) return true;
    // Noted before the real routine runs, so calls made from inside that routine come later in the
    // list.
    cover_calls.calls.push_back(name);
    // The whole label must match, including any numbers in it.
    return cover_calls.real.count(name) != 0;
}

}  // namespace

extern "C" {
// The names are written in their mangled form because extern "C" adds no mangling. The ending
// encodes the parameter types, so a changed signature needs a new name in both the __real_ and
// __wrap_ functions and in the linker option.
void __real__Z13plot_vectors1v();
void __real__Z13plot_vectors2v();
void __real__Z13plot_airportsv();
int __real__Z16AVPDoDrawingHooki(int phase);
void __real__Z13plot_cus_specv();
void __real__Z15plot_explosionsv();
void __real__Z12plot_weaponsv();
void __real__Z10plot_firesv();
void __real__Z12manage_shipsv();
void __real__Z9plot_carsv();
void __real__Z10plot_fencev();
void __real__Z13plot_vis_washv();
void __real__Z19plot_flight_path_3dv();
void __real__Z14HUD_HOOPS_plotv();
void __real__Z15plot_planes_extv();
void __real__Z17plot_approach_aidv();
void __real__Z15plot_wind_linesv();
void __real__Z14plot_tow_linesv();
void __real__Z15plot_slung_loadv();
void __real__Z10plot_chutePfS_ff(float* at, float* vec, float S, float rat);
void __real__Z11plot_refuelv();
void __real__Z13plot_plane_3Dii(int p, int ren_type);
void __real__Z11plot_weaponii(int p, int w);
int __real__Z26AVPGetNumberPlanesToHandleii(int numacf, int flag);
float __real__Z14tot_volt_availv();
float __real__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz, int* i, int* j,
                                            int fullcheck);
void __real__Z10OGL_personfffff(float x, float y, float z, float psi, float wave_offset);
void __real__Z17ret_wind_spds_wrlfffPfS_S_i(float x, float y, float z, float* vx, float* vy, float* vz, int update);

void __wrap__Z13plot_vectors1v()
{
    if (cc_note("vectors1")) __real__Z13plot_vectors1v();
}

void __wrap__Z13plot_vectors2v()
{
    if (cc_note("vectors2")) __real__Z13plot_vectors2v();
}

void __wrap__Z13plot_airportsv()
{
    // Airports have a switch of their own instead of an entry in the real set, and a real run
    // leaves no "airports" label in the list.
    if (!cover_calls.record || cover_calls.real_airports) return __real__Z13plot_airportsv();
    cover_calls.calls.push_back("airports");
}

void __wrap__Z13plot_cus_specv()
{
    // Tests must use this label, not the routine's name, both in the real set and in expected call
    // lists.
    if (cc_note("ground scenery")) __real__Z13plot_cus_specv();
}

void __wrap__Z15plot_explosionsv()
{
    if (cc_note("explosions")) __real__Z15plot_explosionsv();
}

void __wrap__Z12plot_weaponsv()
{
    if (cc_note("weapons")) __real__Z12plot_weaponsv();
}

void __wrap__Z10plot_firesv()
{
    if (cc_note("fires")) __real__Z10plot_firesv();
}

void __wrap__Z12manage_shipsv()
{
    if (cc_note("ships")) __real__Z12manage_shipsv();
}

void __wrap__Z9plot_carsv()
{
    if (cc_note("cars")) __real__Z9plot_carsv();
}

void __wrap__Z10plot_fencev()
{
    if (cc_note("fence")) __real__Z10plot_fencev();
}

void __wrap__Z13plot_vis_washv()
{
    if (cc_note("wash")) __real__Z13plot_vis_washv();
}

void __wrap__Z19plot_flight_path_3dv()
{
    if (cc_note("path")) __real__Z19plot_flight_path_3dv();
}

void __wrap__Z14HUD_HOOPS_plotv()
{
    if (cc_note("hoops")) __real__Z14HUD_HOOPS_plotv();
}

void __wrap__Z15plot_planes_extv()
{
    if (cc_note("planes")) __real__Z15plot_planes_extv();
}

void __wrap__Z17plot_approach_aidv()
{
    if (cc_note("approach")) __real__Z17plot_approach_aidv();
}

void __wrap__Z15plot_wind_linesv()
{
    if (cc_note("wind lines")) __real__Z15plot_wind_linesv();
}

void __wrap__Z14plot_tow_linesv()
{
    if (cc_note("tow lines")) __real__Z14plot_tow_linesv();
}

void __wrap__Z15plot_slung_loadv()
{
    if (cc_note("load")) __real__Z15plot_slung_loadv();
}

void __wrap__Z10plot_chutePfS_ff(float* at, float* vec, float S, float rat)
{
    // Only the label is kept; the attachment, direction, area and ratio are not recorded.
    if (cc_note("chute")) __real__Z10plot_chutePfS_ff(at, vec, S, rat);
}

void __wrap__Z11plot_refuelv()
{
    if (cc_note("refuel")) __real__Z11plot_refuelv();
}

void __wrap__Z13plot_plane_3Dii(int p, int ren_type)
{
    // The range check guards the reads of flt and veh; a plane outside it is still noted by label
    // below.
    if (cover_calls.record && p >= 0 && p < FLT_SLOTS) {
        const flt_struct& f = flt[p];
        // A copy of the pose at the moment of the call, so later changes to flt do not alter it.
        // The values are positional and must follow the field order of cover_plane.
        cover_plane c{p, f.dob_x, f.dob_y, f.dob_z, f.the, f.psi, f.phi, f.flap_rat, {}};
        // Six consecutive entries, 67 to 72, go to gear 0 to 5.
        for (int g = 0; g < 6; g++) c.gear[g] = veh[p].gear_deploy[67 + g];
        cover_calls.planes.push_back(c);
    }
    // Plane 2 with ren_type 0 becomes "plane 2 lights"; any type other than 0 and 1 reads as a
    // seat. A test can so let one plane in one mode through to the real routine.
    if (cc_note("plane " + std::to_string(p) + (ren_type == 1 ? " whole" : ren_type == 0 ? " lights"
                                                                                         : " seat")))
        __real__Z13plot_plane_3Dii(p, ren_type);
}

void __wrap__Z11plot_weaponii(int p, int w)
{
    // Plane first, then weapon: p 1 and w 3 give "weapon 1 3".
    if (cc_note("weapon " + std::to_string(p) + " " + std::to_string(w))) __real__Z11plot_weaponii(p, w);
}

int __wrap__Z26AVPGetNumberPlanesToHandleii(int numacf, int flag)
{
    // planes_real is a marker that asks for the real count even while recording; any other value
    // is returned as the answer itself.
    if (!cover_calls.record || cover_calls.planes_answer == planes_real) return __real__Z26AVPGetNumberPlanesToHandleii(numacf, flag);
    return cover_calls.planes_answer;
}

float __wrap__Z14tot_volt_availv()
{
    if (!cover_calls.record) return __real__Z14tot_volt_availv();
    return cover_calls.volts;
}

float __wrap__Z12find_local_yffPfS_S_PiS0_i(float x, float z, float* vx, float* vy, float* vz, int* i, int* j,
                                            int fullcheck)
{
    // While recording, the ground is flat: the same height and a straight-up vector wherever x and
    // z are. All five pointers are written, so none may be null.
    if (!cover_calls.record) return __real__Z12find_local_yffPfS_S_PiS0_i(x, z, vx, vy, vz, i, j, fullcheck);
    *vx = 0.0f, *vy = 1.0f, *vz = 0.0f;
    *i = 7, *j = 9;  // the hint comes back updated
    return cover_calls.ground_y;
}

void __wrap__Z10OGL_personfffff(float x, float y, float z, float psi, float wave_offset)
{
    // Kept in a list of its own, so persons do not appear among the ordered calls, and they are
    // not drawn while recording.
    if (!cover_calls.record) return __real__Z10OGL_personfffff(x, y, z, psi, wave_offset);
    cover_calls.persons.push_back({x, y, z, psi, wave_offset});
}

// Steady air: the mean wind everywhere.
void __wrap__Z17ret_wind_spds_wrlfffPfS_S_i(float x, float y, float z, float* vx, float* vy, float* vz, int update)
{
    if (!cover_calls.record) return __real__Z17ret_wind_spds_wrlfffPfS_S_i(x, y, z, vx, vy, vz, update);
    // Counts the samples taken; position and update flag play no part in the answer, which reads
    // atm afresh each time.
    cover_calls.wind_samples++;
    *vx = atm.wind_X_msc, *vy = atm.wind_Y_msc, *vz = atm.wind_Z_msc;
}

int __wrap__Z16AVPDoDrawingHooki(int phase)
{
    if (!cover_calls.record) return __real__Z16AVPDoDrawingHooki(phase);
    cover_calls.calls.push_back("phase " + std::to_string(phase));
    // Answers 0 for the one refused phase and 1 for the others, so a test can see how a pass
    // behaves when a phase is turned down. The refused phase is still in the list.
    return phase == cover_calls.refused_phase ? 0 : 1;
}
}
