// Spool speeds and shaft torque of an engine of the user's aircraft: the
// throttle with its idle floor and drive-by-wire governor, the starter,
// rockets that follow the throttle, the integrated spools of jets and of a
// free turbine's gas generator, and the torque of the shaft engines.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cmath>

namespace {

float spool_sgn(float x) { return (x < 0.0f) ? -1.0f : 1.0f; }

// One integration step of a core spool N (percent) towards the speed the
// throttle asks for, against the air load and bearing friction; ram air
// windmills it while the fan is slower than airspeed × gliding_k.
float spool_integrate(int en, float N, float N1_before, float eff_throttle, float gliding_k,
                      float star_torque_rat)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float s = f.ENGN_sigma[en];
    const float fadec_N = 100.0f * fm_spow(eff_throttle * f.ENGN_burning_rat[en], 0.33f);
    const float Q_engine_rat = s * (N / 100.0f) * (N / 100.0f);
    float gliding_trq = (f.AV_msc * gliding_k - N1_before) * 0.015f * s;
    if (gliding_trq <= 0.0f) gliding_trq = 0.0f;
    const float bearing_k = fltlim((f.ENGN_oil_lube_rat[en] - 1.0f) * -1.995f + 0.005f, 0.005f, 2.0f);
    const float bearing_trq = bearing_k * fltlim(N, -1.0f, 1.0f);
    const float FADEC_trq = fltlim(((fadec_N - N) + 10.0f * eff_throttle) / 10.0f, 0.0f, 2.0f);
    const float driving = Q_engine_rat * FADEC_trq + gliding_trq;
    const float dragging = Q_engine_rat + bearing_trq;
    // the loader never leaves a spool time of 0; settings from outside might
    const float spool_time = (v.spool_time_jet > 0.0f) ? v.spool_time_jet : 1.0f;
    return N + (driving - dragging + star_torque_rat) / spool_time * mnw.prd_FM * 75.0f;
}

}  // namespace

void fm_spool_torque(int en, float r, float fuel_powr_rat)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int type = v.engn_type[en];
    const float s = f.ENGN_sigma[en];
    const float redline = fltmax2(v.RSC_redline_ENGN, 1.0f);
    const float tac = f.ENGN_tacrad[en];

    const float i = v.idle_rat[intlim(stg.idle_speed[en], 0, 1)];
    float idle = 0.0f, starter_torque = 0.0f;
    switch (type) {
    case 0:
    case 1:
        idle = 0.23f * i;
        starter_torque = v.trans_loss + 0.35f;
        break;
    case 8:
        idle = 0.19f * i;
        starter_torque = v.trans_loss + 0.1f;
        break;
    case 2:
        idle = 0.22f * i;
        starter_torque = 0.05f;
        break;
    case 4:
    case 5:
        idle = 0.27f * i;
        starter_torque = 0.1f;
        break;
    default: break;
    }
    float eff_throttle = idle + (1.0f - idle) * f.CONT_thro_use[en];

    if (en_is_prop(0, en) && v.drive_by_wire_EQ) {
        if (tac < v.RSC_idlespeed_ENGN) eff_throttle += 5.0f * (v.RSC_idlespeed_ENGN - tac) / redline;
        if (tac > v.RSC_redline_ENGN) eff_throttle += 5.0f * (v.RSC_redline_ENGN - tac) / redline;
    }

    const int starter_runs = mnw.totl_time < stg.start_time[en];
    const float star_torque_rat = (starter_runs && tot_volt_avail() > 0.1f)
                                      ? starter_torque * f.ENGN_bat_volt[en] * v.starter_rat
                                      : 0.0f;

    switch (type) {
    case 6:
    case 7:
        f.ENGN_N1_[en] = f.ENGN_N2_[en] = 100.0f * fuel_powr_rat * fm_spow(f.CONT_thro_use[en], 0.5f);
        break;

    case 4:
    case 5: {
        const float gliding_k = (type == 5) ? 0.15f : 0.05f;
        const float N = spool_integrate(en, f.ENGN_N2_[en], f.ENGN_N1_[en], eff_throttle, gliding_k,
                                        star_torque_rat);
        f.ENGN_N2_[en] = N;
        f.ENGN_N1_[en] = 100.0f * fm_spow(N / 100.0f, 3.0f);  // the fan follows the core
        break;
    }

    case 2: {
        const float N = spool_integrate(en, f.ENGN_N1_[en], f.ENGN_N1_[en], eff_throttle, 0.25f,
                                        star_torque_rat);
        f.ENGN_N1_[en] = N;
        f.ENGN_N2_[en] = 100.0f * r;
        f.ENGN_TRQ_nm[en] = (1.51f * fm_spow(N / 100.0f, 3.0f) - 0.5f * fm_spow(r, 3.0f) -
                             0.01f * fltlim(100.0f * r, -1.0f, 1.0f)) *
                            v.trq_max_eng * s;
        break;
    }

    case 0:
    case 1:
    case 8:
    case 3: {
        const float rpm_driv_rat = 1.0f - std::fabs(r - 1.0f);
        const float turning = fltlim(100.0f * r, -1.0f, 1.0f);
        const float r2 = spool_sgn(r) * r * r * s;
        float driv_torque_rat, drag_torque_rat;
        if (type == 3) {
            driv_torque_rat = 1.01f * eff_throttle * fuel_powr_rat;
            drag_torque_rat = 0.01f * turning;
        } else if (type == 8) {
            driv_torque_rat = fm_spow(rpm_driv_rat, 0.2f) * 1.25f * eff_throttle * fuel_powr_rat;
            drag_torque_rat = 0.01f * turning + 0.24f * r2;
        } else {
            driv_torque_rat = fm_spow(rpm_driv_rat, 0.2f) * 1.3f * eff_throttle * fuel_powr_rat;
            drag_torque_rat = 0.15f * turning + 0.15f * r2;
            // compression pulses below idle speed, with the propeller's angle
            const float amplitude = (v.RSC_idlespeed_ENGN == 0.0f)
                                        ? 0.1f
                                        : fltlim(0.2f * (1.0f - tac / v.RSC_idlespeed_ENGN), 0.0f, 0.2f);
            drag_torque_rat += amplitude * std::sin(f.tire_rotation[en] * con.degtorad * 2.0f * con.pi);
        }
        // a dry engine's friction
        drag_torque_rat += (1.0f - f.ENGN_oil_lube_rat[en]) * fltlim(100.0f * r, -10.0f, 10.0f);
        const float n = 100.0f * r;
        f.ENGN_N1_[en] = f.ENGN_N2_[en] = (n > 0.0f) ? n : 0.0f;
        f.ENGN_TRQ_nm[en] = (driv_torque_rat - drag_torque_rat + star_torque_rat) * v.trq_max_eng;
        break;
    }

    default: break;
    }
}
