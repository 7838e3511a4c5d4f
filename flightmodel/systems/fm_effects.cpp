// The particles an aircraft sheds for the renderer, at 40 Hz: engine exhaust
// and contrails, smoke of smoking or failed engines, propeller and jet wash
// with the dust or spray it raises, the user's JATO smoke and the plume of a
// water-dumping aircraft.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel_local.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <cmath>

namespace {

// Puff kinds, as the renderer colours them.
constexpr int puff_water = 3;
constexpr int puff_jato = 11;
constexpr int puff_wash = 18;
constexpr int puff_exhaust = 19;
constexpr int puff_rocket = 20;  // also any smoking aircraft
constexpr int puff_contrail = 21;
constexpr int puff_wash_reverse = 23;
constexpr int puff_reverse_shift = 5;  // 19, 20, 21 in reverse thrust: 24, 25, 26

constexpr int fail_engine_first = 54;    // engine e has failed
constexpr int fail_separate_first = 62;  // engine e has come off
constexpr int prop_mode_reverse = 3;
constexpr int part_fuselage = 44;
constexpr float contrail_lead_s = 0.2f;  // a contrail forms that far behind the exhaust

struct fx_vec {
    float x, y, z;
};

// This turns a direction without adding the aircraft's position, so it suits velocities and
// offsets; points go through fx_place, which adds the position to the result.
fx_vec fx_rotate(const flt_struct& f, fx_vec b)
{
    fx_vec w;
    any_to_wrl(b.x, b.y, b.z, &w.x, &w.y, &w.z, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    return w;
}

// A body-frame vector turned by engine e's disc tilt: sideways, then up.
fx_vec fx_tilt(const flt_struct& f, int e, fx_vec b)
{
    // The sideways turn must come first, because the upward turn works on its result z1. With s =
    // 0 and v = 90 degrees, {0, 0, 1} becomes {0, -1, 0}: a rearward flow then points straight
    // down.
    const float s = f.side_disc_cant_cyclic[e] * con.degtorad;
    const float v = f.vert_disc_cant_cyclic[e] * con.degtorad;
    const float x1 = b.x * std::cos(s) - b.z * std::sin(s);
    const float z1 = b.z * std::cos(s) + b.x * std::sin(s);
    return {x1, b.y * std::cos(v) - z1 * std::sin(v), z1 * std::cos(v) + b.y * std::sin(v)};
}

// A body-frame point of the aircraft in local coordinates.
fx_vec fx_place(const flt_struct& f, fx_vec b)
{
    const fx_vec w = fx_rotate(f, b);
    return {float(f.dob_x) + w.x, float(f.dob_y) + w.y, float(f.dob_z) + w.z};
}

void fx_puff(fx_vec at, fx_vec vel, float size, int kind, float alpha)
{
    world_imports.spawn_puff(at.x, at.y, at.z, vel.x, vel.y, vel.z, size, kind, alpha);
}

float fx_jet_radius(const veh_struct& v) { return std::sqrt(v.face_jet / con.pi); }

// Bounds the loops over the per-engine arrays; a negative count gives no passes.
int fx_engines(int n) { return n < 0 ? 0 : (n > FLT_ENGINES ? FLT_ENGINES : n); }

// The engine type picks a basic puff, then contrail, smoking and engine failure may replace it in
// that order, the last one that applies winning. Nothing is sent until the size and density tests
// are passed.
void fx_exhaust(int p, int e)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const int type = v.engn_type[e];
    if (type == 3 || type == 7 || v.prop_type[e] == 5 || v.prop_type[e] == 6) return;
    if (f.fail_stat[fail_separate_first + e] == 6) return;

    // With the burning flag at 1, a closed throttle gives 0.5 and a full one 1.0. With the flag at
    // 0, power is 0, which leaves the fixed density of a failed engine as the one way to a puff.
    const float power = (f.CONT_thro_use[e] * 0.5f + 0.5f) * float(f.ENGN_burning_fuel[e]);
    float scale = 1.0f;
    if (v.prop_type[e] == 3) scale = 0.2f;
    if (v.prop_type[e] == 7) scale = 0.4f;
    // This replaces the propeller scale rather than multiplying it: prop type 3 with a nonzero
    // incidence ends at 0.4, not 0.2.
    if (v.inc_vect[e][0] != 0) scale = 0.4f;

    const float smoke = power * con.lcl_sig * v.exhaust_rat;
    int kind = 0;
    float size = 0.0f, density = 0.0f;
    switch (type) {
    case 0:
    case 1:
        kind = puff_exhaust, size = v.semilen_SEG[e] * 0.4f * scale, density = smoke * 0.04f;
        break;
    case 2:
    case 8:
        kind = puff_exhaust, size = v.semilen_SEG[e] * 0.6f * scale, density = smoke * 0.06f;
        break;
    case 4:
        kind = puff_exhaust, size = fx_jet_radius(v), density = smoke * 0.12f;
        break;
    case 5:
        kind = puff_exhaust, size = fx_jet_radius(v), density = smoke * 0.06f;
        break;
    case 6:
        kind = puff_rocket, size = 0.025f * fm_spow(f.POINT_thrust[e], 0.25f);
        density = power * 10.0f * v.exhaust_rat;
        break;
    default:
        break;
    }

    // Type 6 keeps its rocket puff whatever the temperature or the failures.
    if (type != 6) {
        const float kelvin = find_temp_cel(float(f.dob_y)) + 273.0f;
        // At 240 K or warmer c is 0, at 230 K it is 1, and from 220 K down it stays at 2.
        const float c = fltlim((240.0f - kelvin) / 10.0f, 0.0f, 2.0f);
        // The contrail takes over only where it is denser than the smoke. At full power and 230 K
        // its density is 1 and the puff's size doubles.
        if (power * c > density) {
            kind = puff_contrail;
            size *= power * c + 1.0f;
            density = power * c;
        }
        // Smoke replaces a contrail's kind and density but keeps the size the contrail has already
        // enlarged.
        if (f.smoking) kind = puff_rocket, density = power;
        if (f.fail_stat[fail_engine_first + e] == 6) kind = puff_exhaust, density = 0.5f;
    }
    // An engine type without a case above still has size 0 here, so it is dropped even if a
    // failure gave it a kind.
    if (kind == 0 || size <= 0.01f || density <= 0.001f) return;

    const fx_vec vel = fx_rotate(f, fx_tilt(f, e, {0.0f, 0.0f, f.POINT_DVinc[e]}));
    // The exhaust offset tilts with the disc while the engine's arm does not, so the outlet swings
    // around the engine's mounting point.
    const fx_vec os = fx_rotate(f, fx_tilt(f, e, {v.exhaust_os_xyz[0], v.exhaust_os_xyz[1], v.exhaust_os_xyz[2]}));
    fx_vec at = fx_place(f, {v.Xarm[e], v.Yarm[e], v.Zarm[e]});
    at = {at.x + os.x, at.y + os.y, at.z + os.z};
    if (kind == puff_contrail)
        at = {at.x + contrail_lead_s * vel.x, at.y + contrail_lead_s * vel.y, at.z + contrail_lead_s * vel.z};
    // The shift has to follow the contrail test above, since a shifted contrail would no longer
    // equal puff_contrail.
    if (f.CONT_prop_mode[e] == prop_mode_reverse) kind += puff_reverse_shift;
    fx_puff(at, vel, size, kind, density);
}

// Land-use codes of wet ground: wash raises spray there.
bool fx_wet_landuse(int code) { return code == 14 || code == 15; }

bool fx_over_water(const flt_struct& f)
{
    // the cell's far corner must stay inside the grid
    const int i = f.i < 0 ? 0 : (f.i > REGN_DIM_I - 2 ? REGN_DIM_I - 2 : f.i);
    const int j = f.j < 0 ? 0 : (f.j > REGN_DIM_J - 2 ? REGN_DIM_J - 2 : f.j);
    // One wet corner is enough to count the whole cell as water.
    return fx_wet_landuse(landuse[i][j]) || fx_wet_landuse(landuse[i][j + 1]) ||
           fx_wet_landuse(landuse[i + 1][j + 1]) || fx_wet_landuse(landuse[i + 1][j]);
}

void fx_wash(int p, int i)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    float radius = -1.0f;
    switch (v.engn_type[i]) {
    case 0:
    case 1:
    case 2:
    case 8: radius = v.semilen_SEG[i]; break;
    case 4:
    case 5: radius = fx_jet_radius(v); break;
    case 6: radius = 0.02f * fm_spow(f.POINT_thrust[i], 0.5f); break;
    default: break;
    }
    // The wash reaches full strength at a speed of 20 in either direction; at 10 it is 0.5.
    const float strength = std::fmin(std::fabs(f.POINT_DVinc[i] * 0.05f), 1.0f);
    const float size = radius * strength;
    // The radius of -1 left by other engine types ends here, and the negated test also stops a NaN
    // size.
    if (!(size > 0.1f)) return;

    const fx_vec at = fx_place(f, {v.Xarm[i], v.Yarm[i], v.Zarm[i]});
    const fx_vec vel = fx_rotate(f, fx_tilt(f, i, {0.0f, 0.0f, f.POINT_DVinc[i]}));
    // This wash display does not depend on the surface, so it comes before the water and runway
    // tests.
    if (p == 0 && scn.vis_math_level == 5)
        flightmodel_imports.spawn_vis_wash(at.x, at.y, at.z, vel.x, vel.y, vel.z, size, size, std::sqrt(size), i);

    // A ship or object below cancels the water under it, but a runway friction code above 0 still
    // raises wash there.
    const bool on_ship = env.over_carr || env.over_frig || env.over_obs;
    if ((fx_over_water(f) && !on_ship) || atm.rway_fric_code > 0)
        fx_puff(at, vel, size, f.CONT_prop_mode[i] == prop_mode_reverse ? puff_wash_reverse : puff_wash, 1.0f);
}

void fx_jato(const flt_struct& f, const veh_struct& v)
{
    const float th = v.jato_theta * con.degtorad;
    // An angle of 0 sends the smoke straight back, and 90 degrees sends it straight down.
    const fx_vec vel = fx_rotate(f, {0.0f, -con.lcl_a * std::sin(th), con.lcl_a * std::cos(th)});
    // The clamp keeps a negative thrust from giving a NaN size; a thrust of 10000 gives 0.5.
    fx_puff(fx_place(f, {0.0f, v.jato_Y, v.jato_Z}), vel, 0.005f * std::sqrt(std::fmax(v.jato_thrust, 0.0f)),
            puff_jato, 2.0f);
}

void fx_water_dump(const flt_struct& f, const veh_struct& v)
{
    // The water leaves with the aircraft's own velocity, passed on without fx_rotate, unlike the
    // body-frame velocities of the other puffs.
    fx_puff(fx_place(f, {0.0f, v.body_Y[part_fuselage][10][8], 0.0f}), {f.vx, f.vy, f.vz}, 1.0f, puff_water, 2.0f);
}

}  // namespace

void FM_puff_effects(int p)
{
    // The slot test must come before the references below, which index the aircraft arrays with p.
    if (!mnw.puff40 || p < 0 || p >= FLT_SLOTS) return;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    for (int e = 0; e < fx_engines(v.num_engines); e++) fx_exhaust(p, e);
    // Wash goes by thrust points and exhaust by engines, so the two loops may run to different
    // counts.
    for (int i = 0; i < fx_engines(v.num_thrustpoints); i++) fx_wash(p, i);
    if (p == 0 && stg.jato_on) fx_jato(f, v);
    if (v.jett_is_water && f.is_dumping_water) fx_water_dump(f, v);
}
