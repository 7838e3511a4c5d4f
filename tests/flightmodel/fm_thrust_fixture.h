// Thrust fixtures: the airframe fixture in still, standard air with thrust
// point en made a propeller (or rotor) of straight, untwisted blades with
// the thin airfoil, its hub, cants and pitch set the way the deflection
// update will set them.
#pragma once

#include "fm_aero_fixture.h"

#include "world/world.h"

#include <cmath>
#include <string>

// Blades of `els` elements out to radius R (m) with chord c, nb blades,
// turning with sense pdir at w rad/s, hub at (x, y, z).
inline void thrust_point(int en, int els, float R, float c, float nb, float pdir, float w, float x = 0.0f,
                         float y = 0.0f, float z = 0.0f, int prop_type = 0)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    aero_surface(en, els, R, c, x, y, z);
    v.prop_type[en] = prop_type;
    v.num_blades[en] = nb;
    v.prop_dir[en] = pdir;
    v.mi_prop_rpm[en] = 2.0f;
    v.prop_gear_rat[en] = 1.0f;
    const float len = v.element_len[en];
    for (int el = 0; el < els; el++)
        v.ringarea[en][el] = float(M_PI) * len * len * float((el + 1) * (el + 1) - el * el);
    v.discarea[en] = float(M_PI) * R * R;
    f.POINT_tac_rad[en] = w;
    f.POINT_XYZ[en][0] = x;
    f.POINT_XYZ[en][1] = y;
    f.POINT_XYZ[en][2] = z;
    f.POINT_pitch_deg_use[en] = 5.0f;
    stl.text[820 + en] = "Propeller " + std::to_string(en + 1);
}

// The fixture with still air around it, nothing moving, the thrust points
// cleared and dry land below.
inline void thrust_fixture(float V = 0.0f, float alpha_deg = 0.0f)
{
    aero_fixture(V, alpha_deg);
    veh_struct& v = veh[0];
    v.num_engines = 0;
    v.num_thrustpoints = 0;
    for (int e = 0; e < 8; e++) v.engn_type[e] = 0;
    flt[0].dob_y = 1000.0f;
    flt[0].terrain_y_cg = 0.0f;
    flt[0].i = flt[0].j = 0;
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 2; j++) landuse[i][j] = 1;
    env.over_carr = env.over_frig = env.over_obs = 0;
}

// A helicopter rotor at point en: disc canted up by 90 degrees above the CG.
inline void thrust_rotor(int en, int els, float w, int prop_type = 7)
{
    thrust_point(en, els, 5.0f, 0.3f, 2.0f, 1.0f, w, 0.0f, 2.0f, 0.0f, prop_type);
    flt[0].vert_disc_cant_cyclic[en] = 90.0f;
    veh[0].prop_mass[en] = 40.0f;
}
