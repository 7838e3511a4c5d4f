// Control-surface effects on one wing element: increments of angle of
// attack and of cl, cd, cm per deflected surface, and the flap lift-ratio
// curve.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

float flap_cl_rat(float def_deg)
{
    if (def_deg < 20.0f) return 0.035f * def_deg;
    if (def_deg < 45.0f) return fltlim(0.7f + 0.1f * (def_deg - 20.0f) / 25.0f, 0.7f, 0.8f);
    return fltlim(0.8f + 0.2f * (def_deg - 45.0f) / 45.0f, 0.8f, 1.0f);
}

void set_con_eff(int en, int el, int con_type, float def, float* al_inc_tot, float* cl_inc_tot,
                 float* cd_inc_tot, float* cm_inc_tot, const char* /*name*/, int is_end)
{
    if (std::fabs(def) == 0.0f) return;
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const float crat = control_crat(0, en, float(el), con_type);

    float con_mult;
    switch (v.con_smooth) {
    case 0: con_mult = 0.7f; break;
    case 1: con_mult = 0.85f; break;
    case 3: con_mult = 1.5f; break;
    default: con_mult = 1.0f; break;
    }
    float al_D_al0 = v.al_D_al0[en];
    if (is_end) al_D_al0 *= al_D_al0;
    const airfoil_struct& a = v.afl[en];
    const float lift_slope = 0.25f * (a.clM[0][0] + a.clM[0][1] + a.clM[1][0] + a.clM[1][1]) * al_D_al0;
    const float sin_def = std::sin(std::fabs(def) * con.degtorad);

    float al_inc = 0.0f, cl_inc = 0.0f, cd_inc = 0.0f, cm_inc = 0.0f;
    const bool fin_brake = (con_type == 8 && (en == 18 || en == 19));
    if (fin_brake || con_type == 4) {
        cd_inc = crat * 1.23f * sin_def * 2.0f;
    } else if ((con_type >= 0 && con_type <= 3) || con_type == 5 || con_type == 6 || con_type == 8) {
        al_inc = -def * std::pow(crat, 0.9f) * con_mult;
        cl_inc = lift_slope * 0.9f * al_inc * al_D_al0;
        cd_inc = crat * 0.000015f * def * def;
        cm_inc = -0.5f * cl_inc;
        if (con_type == 2 || con_type == 3 || con_type == 8) {
            // spoilers and brakes: half the lift change, drag by the panel's
            // frontal area; the moment stays that of the full lift change
            al_inc *= 0.5f;
            cl_inc *= 0.5f;
            cd_inc = crat * 1.23f * sin_def;
        }
    } else if (con_type == 7) {
        const float fd = v.flap_dn[intlim(v.flap_detents, 0, VEH_DETENTS - 1)];
        // an aircraft without a full-flap deflection gets no flap ratio
        const float full_rat = flap_cl_rat(fd);
        const float rat = (full_rat != 0.0f) ? flap_cl_rat(def) / full_rat : 0.0f;
        const float sin_fd = std::sin(std::fabs(fd) * con.degtorad);
        al_inc = def * crat * std::fabs(crat);
        cl_inc = rat * v.flap_cl * al_D_al0 - al_inc * lift_slope;
        cd_inc = (sin_fd != 0.0f) ? v.flap_cd * (sin_def / sin_fd) : 0.0f;
        cm_inc = v.flap_cm * rat * al_D_al0;
        const bool gone = v.is_left[en] ? f.fail_stat[28] == 6 : f.fail_stat[29] == 6;
        if (gone) {
            al_inc = 0.0f;
            cl_inc = -f.alpha_el[en][el][0] * 0.1f * crat * 2.0f;
            cd_inc = a.t_rat[0];
            cm_inc = -cl_inc * (0.75f - 0.5f * crat);
        }
    }
    *al_inc_tot += al_inc;
    *cl_inc_tot += cl_inc;
    *cd_inc_tot += cd_inc;
    *cm_inc_tot += cm_inc;
}
