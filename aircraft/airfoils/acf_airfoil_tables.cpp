// Airfoil coefficient tables: lift, drag and moment inside +-20 degrees from
// the shape parameters, and the whole-circle tables blended out towards a
// flat plate beyond.
#include "aircraft/aircraft.h"

#include <algorithm>
#include <cmath>

// Turns an airfoil's shape parameters into lift, drag and moment coefficients over the whole
// circle of angles. gen_cl_cd_cm fills one [RT][Re] slot: lift and drag come from ret_cl and
// ret_cd near either chord direction and blend into flat-plate curves in between. Moment follows
// ret_cm only within 20 degrees of zero and is built on the drag just computed beyond that. A NaN
// in the slot raises one alert, whose kind comes from afl_alert_kind; a nonzero afl_alert_type
// overrides the choice made there by program.
int afl_alert_type = 0;

namespace {

constexpr float cl_rat = 0.5f;  // lift of reverse flow against forward flow
constexpr float cd_rat = 4.0f;  // drag factor past 90 degrees
constexpr float flat_lift = 1.17f;
constexpr float flat_drag = 1.28f;
constexpr float blend_scale = 90.0f / 25.0f;  // 25 degrees of angle span a quarter sine

inline float afl_sin(float deg) { return std::sin(deg * con.degtorad); }

}  // namespace

int afl_alert_kind()
{
    if (afl_alert_type) return afl_alert_type;
    return platform_imports.program == APP_AIRFOIL_EDITOR ? ALERT_MESSAGE : ALERT_FATAL;
}

// ---------------------------------------------------------------------------
// Coefficients within +-20 degrees
// ---------------------------------------------------------------------------
float ret_cl(float al, const airfoil_struct* afl, int RT, int Re)
{
    const float L = afl->Llinrange;
    const float clM = afl->clM[RT][Re];
    const float clB = afl->clB[RT][Re];
    const float almin = afl->almin[RT][Re];
    const float almax = afl->almax[RT][Re];

    const float alminto20 = almin + 20.0f;
    const float almaxto20 = almax - 20.0f;
    const float almintolin = almin + L;
    const float almaxtolin = almax - L;
    // Lift of the straight line at -L and, on the next line, at +L. With clM 0.1, clB 0.2 and L 8
    // these are -0.6 and 1.0.
    const float linlolift = clB - clM * L;
    const float linhilift = clM * L + clB;
    // Lift gained between the end of the straight line and the peak: 0.5 for an Lstall of 1.5. The
    // negative side loses the same amount, so its peak is 2 * clB - Lstall, here -1.1.
    const float Llintostall = afl->Lstall - linhilift;
    const float LstallnegPLdrop1 = afl->Ldrop1 - afl->Lstall + 2.0f * clB;
    const float LstallposMLdrop1 = afl->Lstall - afl->Ldrop1;

    // Ranges in this order, ends included: at almin the post-stall value
    // wins, at almax the peak.
    if (al >= -20.0f && al <= almin)
        return afl->Ldrop2 * std::pow((almin - al) / alminto20, afl->Lpowstl) + LstallnegPLdrop1;
    // Numerator and divisor are both negative, so pow gets a ratio from 0 at almin to 1 at -L,
    // where the curve joins the straight line.
    if (al >= almin && al <= -L)
        return linlolift + Llintostall * (std::pow((almin - al) / almintolin, afl->Lpow) - 1.0f);
    if (al >= L && al <= almax)
        return linhilift - Llintostall * (std::pow((almax - al) / almaxtolin, afl->Lpow) - 1.0f);
    // Lift drops by Ldrop1 at once past almax, then by a further Ldrop2 on the way to 20 degrees.
    if (al >= almax && al <= 20.0f)
        return LstallposMLdrop1 - afl->Ldrop2 * std::pow((almax - al) / almaxto20, afl->Lpowstl);
    if (al >= -L && al <= L) return clM * al + clB;
    return 0.0f;
}

float ret_cd(float al, const airfoil_struct* afl, int RT, int Re)
{
    const float clM = afl->clM[RT][Re];
    const float clB = afl->clB[RT][Re];
    // Angle at which the straight lift line reaches DminCL, for example (0.4 - 0.2) / 0.1 = 2
    // degrees. clM must not be zero.
    const float alDmin = (afl->DminCL - clB) / clM;
    const float delD = afl->Dal10 - afl->Dmin;
    const float tenMalDmin = 10.0f - alDmin;
    // Gives Dmin at alDmin and Dal10 at 10 degrees. With alDmin at 2 the scale is 8 degrees, and
    // fabs makes -6 degrees give Dal10 as well.
    float retval = delD * std::pow(std::fabs((al - alDmin) / tenMalDmin), afl->Dpow) + afl->Dmin;

    // Bwidth1 is a divisor and Bpower is inverted below, so neither may be zero.
    if (afl->Bwidth > 0.0f && afl->Bdepth > 0.0f && afl->Bpower > 0.0f) {
        // Dividing by the slope turns a width in lift coefficient into degrees: Bwidth 0.4 and clM
        // 0.1 give 2 here and 4 for Bwidth2. The cut in drag is Bdepth at the centre, half of it
        // at 2 degrees by either formula, and nothing from 4 on.
        const float Bwidth1 = 0.5f * afl->Bwidth / clM;
        const float Bwidth2 = afl->Bwidth / clM;
        const float Blocalpha = (afl->Bloc - clB) / clM;
        const float dist = std::fabs(al - Blocalpha);
        if (dist >= Bwidth1 && dist <= Bwidth2)
            retval -= afl->Bdepth * 0.5f * std::pow((Bwidth2 - dist) / Bwidth1, afl->Bpower);
        else if (dist < Bwidth1)
            retval -= afl->Bdepth * 0.5f +
                      afl->Bdepth * 0.5f * std::pow((Bwidth1 - dist) / Bwidth1, 1.0f / afl->Bpower);
    }
    return retval;
}

float ret_cm(float al, const airfoil_struct* afl)
{
    const float a[4] = {-20.0f, afl->cmal2, afl->cmal3, 20.0f};
    const float c[4] = {afl->cm1, afl->cm2, afl->cm3, afl->cm4};
    for (int i = 0; i < 3; i++) {
        if (al >= a[i] && al <= a[i + 1]) {
            // Reached for al = -20 when cmal2 is -20 too: the first segment has no width, and the
            // mean of its ends avoids 0 / 0.
            if (a[i] == a[i + 1]) return 0.5f * (c[i] + c[i + 1]);
            return c[i] + (al - a[i]) / (a[i + 1] - a[i]) * (c[i + 1] - c[i]);
        }
    }
    return 0.0f;
}

// ---------------------------------------------------------------------------
// The whole-circle tables
// ---------------------------------------------------------------------------
void gen_cl_cd_cm(airfoil_struct* afl, int RT, int Re)
{
    float* cl = afl->cl[RT][Re];
    float* cd = afl->cd[RT][Re];
    float* cm = afl->cm[RT][Re];
    std::fill(cl, cl + AFL_ALPHAS, 0.0f);
    std::fill(cd, cd + AFL_ALPHAS, 0.0f);
    std::fill(cm, cm + AFL_ALPHAS, 0.0f);

    const float cl_p20 = ret_cl(20.0f, afl, RT, Re);
    const float cl_m20 = ret_cl(-20.0f, afl, RT, Re);
    const float cd_p20 = ret_cd(20.0f, afl, RT, Re);
    const float cd_m20 = ret_cd(-20.0f, afl, RT, Re);
    const float cm_p20 = ret_cm(20.0f, afl);
    const float cm_m20 = ret_cm(-20.0f, afl);
    int got_nan = 0;

    for (int n = 0; n < AFL_ALPHAS; n++) {
        const float alpha = ret_alpha(n);
        if (alpha >= -20.0f && alpha <= 20.0f) {
            cl[n] = ret_cl(alpha, afl, RT, Re);
            cd[n] = ret_cd(alpha, afl, RT, Re);
            cm[n] = ret_cm(alpha, afl);
        }

        // Lift past the stall region: every band that holds alpha, in order;
        // neighbouring bands agree where they meet.
        if (alpha >= -180.0f && alpha <= -160.0f) cl[n] = ret_cl(alpha + 180.0f, afl, RT, Re) * cl_rat;
        if (alpha >= -160.0f && alpha <= -135.0f)
            cl[n] = cl_rat * cl_p20 + (flat_lift - cl_rat * cl_p20) * afl_sin((alpha + 160.0f) * blend_scale);
        if (alpha >= -135.0f && alpha <= -45.0f) cl[n] = flat_lift * afl_sin(2.0f * alpha);
        if (alpha >= -45.0f && alpha <= -20.0f)
            cl[n] = cl_m20 + (cl_m20 + flat_lift) * afl_sin((alpha + 20.0f) * blend_scale);
        if (alpha >= 20.0f && alpha <= 45.0f)
            cl[n] = cl_p20 + (flat_lift - cl_p20) * afl_sin((alpha - 20.0f) * blend_scale);
        if (alpha >= 45.0f && alpha <= 135.0f) cl[n] = flat_lift * afl_sin(2.0f * alpha);
        if (alpha >= 135.0f && alpha <= 160.0f)
            cl[n] = cl_rat * cl_m20 + (cl_rat * cl_m20 + flat_lift) * afl_sin((alpha - 160.0f) * blend_scale);
        if (alpha >= 160.0f && alpha <= 180.0f) cl[n] = ret_cl(alpha - 180.0f, afl, RT, Re) * cl_rat;

        if (alpha < -20.0f || alpha > 20.0f) {
            // The factor changes at 90 degrees without a step in drag, because the parabola and
            // the sine curve both equal flat_drag there.
            const float cd_rat_use = std::fabs(alpha) <= 90.0f ? 1.0f : cd_rat;
            float alpha_use = alpha;  // angle from the nearer chord direction
            if (alpha > 90.0f) alpha_use = 180.0f - alpha;
            if (alpha < -90.0f) alpha_use = -180.0f - alpha;

            const float d_sincurve = flat_drag * afl_sin(std::fabs(alpha_use));
            // Stays 0 at +-180 degrees, where alpha_use is 0 and the reverse-flow branch does not
            // need it.
            float d_parabola = 0.0f;
            if (alpha_use < 0.0f) {
                const float q = (alpha_use + 20.0f) / 70.0f;
                d_parabola = cd_m20 * cd_rat_use + q * q * (flat_drag - cd_m20 * cd_rat_use);
            } else if (alpha_use > 0.0f) {
                const float q = (alpha_use - 20.0f) / 70.0f;
                d_parabola = cd_p20 * cd_rat_use + q * q * (flat_drag - cd_p20 * cd_rat_use);
            }
            // Between the stall regions the result is the parabola at 20 degrees from the chord,
            // an even mix at 55 and the sine curve at 90. At 20 degrees it equals the ret_cd
            // value, so the two branches meet.
            if (alpha <= -160.0f || alpha >= 160.0f)
                cd[n] = ret_cd(alpha_use, afl, RT, Re) * cd_rat_use;  // reverse flow
            else
                cd[n] = d_parabola + (std::fabs(alpha_use) - 20.0f) * (d_sincurve - d_parabola) / 70.0f;

            // Moment: from the edge value at 20 degrees to the flat plate's at
            // 45, held there beyond.
            const float cm_flatplate = afl_sin(-alpha) * cd[n] * 0.25f;
            // cm_flatplate uses cd[n], so the drag of this angle has to be stored before its
            // moment.
            const float cm_edge = alpha < 0.0f ? cm_m20 : cm_p20;
            const float lin = cm_edge + (std::fabs(alpha) - 20.0f) * (cm_flatplate - cm_edge) / 25.0f;
            cm[n] = std::clamp(lin, std::min(cm_edge, cm_flatplate), std::max(cm_edge, cm_flatplate));
        }

        if (check_nan(cl[n]) || check_nan(cd[n]) || check_nan(cm[n])) got_nan = 1;
    }

    if (got_nan)
        MACIBM_alert(0, "I have generated a NAN value for this aifoil:",
                     "You have entered some parameter that has caused a div by zero!", "", "", afl_alert_kind());
}
