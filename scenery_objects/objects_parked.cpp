// Aircraft parked on the big aprons of the nearest airport: no models of
// their own, each one of the loaded aircraft, its slot lent for one draw at
// the apron's middle with its gear down and given back as it was.
#include <cstddef>
#include <vector>

#include "aircraft_draw/aircraft_draw.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

namespace {

constexpr int PARK_MAX = 15;             // aprons that count at one airport
constexpr float PARK_MIN_SIZE = 100.0f;  // m, long and wide, exclusive
constexpr int PARK_OFFSET = 2;           // the surface pass's polygon offset

}  // namespace

void plot_parked_aircraft(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn)
{
    if (!stg.draw_apt_acf || !pln_drawn || apt_wrl != msc.loc_apt_wrl) return;
    if (apt_wrl < 0 || std::size_t(apt_wrl) >= vec_apt.size()) return;
    const vec_apt_struct& apt = vec_apt[std::size_t(apt_wrl)];
    if (rwy_wrl < 0 || std::size_t(rwy_wrl) >= apt.rwy.size()) return;
    if (rwy_geo < 0 || std::size_t(rwy_geo) >= vec_rwy_geo.size()) return;
    const vec_rwy_struct& r = apt.rwy[std::size_t(rwy_wrl)];
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (r.num_str[0] != 'x' || pol.empty() || *pln_drawn >= PARK_MAX) return;
    if (!(r.len > PARK_MIN_SIZE && r.width > PARK_MIN_SIZE)) return;
    // a big apron counts whether or not a slot is free for it
    (*pln_drawn)++;
    const int p = rwy_wrl % 10;
    if (p >= stg.numacf - 1 || p >= FLT_SLOTS || p >= VEH_SLOTS) return;

    // the middle of the apron's four corners, on its surface
    const float* corner[4] = {pol.back().xyz[0], pol.back().xyz[1], pol.front().xyz[1], pol.front().xyz[0]};
    float mid[3] = {0.0f, 0.0f, 0.0f};
    for (const float* c : corner)
        for (int k = 0; k < 3; k++) mid[k] += c[k];
    for (float& m : mid) m /= 4.0f;

    static ad_slot_lent lent;  // main thread only; kept off the stack
    ad_slot_lend(&lent, p);
    flt_struct& f = flt[p];
    veh_struct& v = veh[p];
    f.dob_x = mid[0];
    f.dob_y = mid[1] + v.h_eqlbm;
    f.dob_z = mid[2];
    f.the = v.the_eqlbm;
    f.psi = float((10 * rwy_wrl) % 360);  // each apron's aircraft faces its own way
    f.phi = 0.0f;
    f.cos_phi = 1.0f;
    f.cos_the = 1.0f;
    for (int g = 67; g <= 72; g++) v.gear_deploy[g] = 1.0f;
    f.flap_rat = 0.0f;

    OGL_poly_offset(0);
    update_def_angles(p);
    plot_plane_3D(p, 1);
    OGL_poly_offset(PARK_OFFSET);
    ad_slot_give_back(&lent, p);
}
