// Height of a part above the ground for ground effect: roughly horizontal
// surfaces at their mid-span point, discs that blow mainly downward at
// their hub. The terrain is taken under the centre of gravity.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

float ret_ge_hgt_mtrs(int en)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float xc, yc, zc;
    if (en >= 0 && en <= 7) {
        if (!(f.vert_disc_cant_cyclic[en] > 45.0f && std::fabs(f.side_disc_cant_cyclic[en]) < 45.0f)) return 0.0f;
        xc = v.Xarm[en];
        yc = v.Yarm[en];
        zc = v.Zarm[en];
    } else if (en >= 8 && en <= 43) {
        if (!(std::fabs(v.dihednow[en]) < 45.0f)) return 0.0f;
        const float mid = float(v.els[en]) * 0.5f;
        xc = get_el_base_loc(0, en, mid, 'X');
        yc = get_el_base_loc(0, en, mid, 'Y');
        zc = get_el_base_loc(0, en, mid, 'Z');
    } else {
        return 0.0f;
    }
    const float y1 = yc * f.cos_phi - xc * f.sin_phi;
    const float up = y1 * f.cos_the - zc * f.sin_the;
    const float height_meters = float(double(up) + f.dob_y - double(f.terrain_y_cg));
    if (mnw.cyc_out) {
        cyc << '\n'
            << stl.text[820 + en] << " height above ground in meters=";
        cyc_num(height_meters, 7, 2);
        cyc << ".\n";
    }
    return height_meters;
}
