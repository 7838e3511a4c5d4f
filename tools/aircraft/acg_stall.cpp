// The stall speeds a description leaves open, from its main wing: the
// section's maximum lift from its polar, the usual nine tenths of it that a
// finite wing reaches, and the loss a swept wing of moderate or high aspect
// ratio takes with the cosine of its quarter-chord sweep (its sections see
// only the flow across them); flaps and slats add their textbook increments
// over the share of the wing they span. Both speeds at the maximum mass.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "acg_local.h"

namespace {

constexpr float kLbToKg = 0.45359237f;
constexpr float kFt2ToM2 = 0.09290304f;
constexpr float kMsToKt = 1.0f / 0.514444f;
constexpr float kRho0 = 1.225f, kG = 9.80665f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kFiniteWing = 0.9f;     // CLmax of a finite wing over its section's
constexpr float kSlatIncrement = 0.4f;  // section lift a slat adds at the stall
constexpr float kSweptAspect = 4.0f;    // below this a slender wing's vortex lift takes over

// A section's lift at its stall, held inside the lift tables' range.
float polar_clmax(const acg_foil& f)
{
    acg_point stall{};
    if (!acg_polar_stall(f.polar, &stall)) return 0.0f;
    float cl = 0.0f;
    for (const acg_point& p : f.polar)
        if (p.al > 0.0f && p.al <= std::min(stall.al, acg_stall_limit)) cl = std::max(cl, p.cl);
    return cl;
}

const acg_foil* find_foil(const std::vector<acg_foil>& foils, const char* name)
{
    for (const acg_foil& f : foils)
        if (f.file == std::string(name, strnlen(name, 40))) return &f;
    return nullptr;
}

}  // namespace

acg_wing_lift acg_wing_lift_of(const veh_struct& v, const std::vector<acg_foil>& foils)
{
    acg_wing_lift w;
    float half_span = 0.0f, flapped = 0.0f, slatted = 0.0f;
    const int main_part = 8;
    for (int part = 8; part <= 15; part++) {
        if (!v.part_eq[part] || v.els[part] < 1) continue;
        const float cos_sweep = std::cos(v.sweep1[part] * kDegToRad);
        const float el_len = v.semilen_SEG[part] * cos_sweep / float(v.els[part]);
        for (int j = 0; j < v.els[part]; j++) {
            const float f = (float(j) + 0.5f) / float(v.els[part]);
            const float s = el_len * (v.Croot[part] + f * (v.Ctip[part] - v.Croot[part]));
            w.S += s;
            if (v.flap[part][j]) flapped += s;
            if (v.slat[part][j]) slatted += s;
        }
        half_span = std::max(half_span, std::fabs(v.Xarm[part]) + v.semilen_SEG[part] * cos_sweep *
                                                                      std::cos(v.dihed1[part] * kDegToRad));
    }
    const acg_foil* root = find_foil(foils, v.Rafl0[main_part]);
    if (w.S <= 0.0f || !root) return w;
    w.S *= kFt2ToM2;
    flapped *= kFt2ToM2;
    slatted *= kFt2ToM2;
    w.AR = 4.0f * half_span * half_span * kFt2ToM2 / w.S;
    w.sweep_fac = w.AR >= kSweptAspect ? std::cos(v.sweep1[main_part] * kDegToRad) : 1.0f;
    w.clmax_clean = kFiniteWing * polar_clmax(*root) * w.sweep_fac;
    const bool has_flaps = v.flap_detents > 0 && v.flap_dn[std::min(int(v.flap_detents), VEH_DETENTS - 1)] > 0.0f;
    w.clmax_landing = w.clmax_clean;
    if (has_flaps) w.clmax_landing += kFiniteWing * v.flap_cl * flapped / w.S * w.sweep_fac;
    w.clmax_landing += kFiniteWing * kSlatIncrement * slatted / w.S * w.sweep_fac;
    return w;
}

void acg_stall_speeds(veh_struct& v, const std::vector<acg_foil>& foils)
{
    if (v.Vs_kts > 0.0f && v.Vso_kts > 0.0f) return;
    const acg_wing_lift w = acg_wing_lift_of(v, foils);
    if (w.clmax_clean <= 0.0f) return;
    const float W = v.m_max * kLbToKg * kG;
    auto speed = [&](float clmax) { return std::sqrt(2.0f * W / (kRho0 * w.S * clmax)) * kMsToKt; };
    if (v.Vs_kts <= 0.0f) v.Vs_kts = std::round(speed(w.clmax_clean));
    if (v.Vso_kts <= 0.0f) v.Vso_kts = std::round(speed(w.clmax_landing));
}
