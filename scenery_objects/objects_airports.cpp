// The airports' pass: a slice of the local airports tested against the view
// and for nearness each frame, then the surfaces, extras and lights of the
// airports in view and of the nearest one.
#include "scenery_objects/scenery_objects_local.h"

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "scenery_objects/scenery_objects.h"
#include "world/world.h"

#include <cmath>
#include <cstring>

float taxi_dx = 0.0f, taxi_dz = 0.0f;
float snow_dx = 0.0f, snow_dz = 0.0f;
float sinwindpsi = 0.0f, coswindpsi = 1.0f;

// ===========================================================================
// Runway record helpers
// ===========================================================================

const vec_apt_struct* apt_at(int a)
{
    if (a < 0 || std::size_t(a) >= vec_apt.size()) return nullptr;
    return &vec_apt[std::size_t(a)];
}

const std::vector<vec_rwy_pol_struct>* apt_rwy_strip(const vec_rwy_struct& r)
{
    if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) return nullptr;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
    return pol.empty() ? nullptr : &pol;
}

void apt_point_at_elevation(double x, double y, double z, float h, float out[3])
{
    double lat, lon, ele, rx, ry, rz;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    xdob_xyz_with_latlonel(&rx, &ry, &rz, lat, lon, h);
    out[0] = float(rx), out[1] = float(ry), out[2] = float(rz);
}

void apt_strip_quad(const std::vector<vec_rwy_pol_struct>& pol, const float* q[4])
{
    q[0] = pol.back().xyz[0];
    q[1] = pol.back().xyz[1];
    q[2] = pol.front().xyz[1];
    q[3] = pol.front().xyz[0];
}

namespace {

// ===========================================================================
// The sweep: nearest airport and the airports in view
// ===========================================================================

constexpr float apt_far_sqr = 9.9e9f;

struct apt_sweep_state {
    int apt1 = -10;                   // first local index of this frame's slice
    float min_dis_sqr = apt_far_sqr;  // nearest so far in this sweep, deg^2
    bool have_closest = false;        // taken from msc at the first pass
    int apt_wrl_closest = -1, apt_lcl_closest = -1;
    char apt_inrange[APT_LCL_DIM] = {};
};
apt_sweep_state sweep;

// The nearest airport into msc; the traffic lands on its runway 0 into the
// wind. No valid airport found leaves msc alone.
void apt_publish_nearest()
{
    const vec_apt_struct* apt = apt_at(sweep.apt_wrl_closest);
    if (!apt || apt->rwy.empty()) return;
    msc.loc_apt_wrl = sweep.apt_wrl_closest;
    msc.loc_apt_lcl = sweep.apt_lcl_closest;
    std::memcpy(msc.apt_id_str, apt->apt_id, 4);
    msc.ai_rwy_wrl_use = 0;
    msc.ai_apt_wrl_use = sweep.apt_wrl_closest;
    const float d = fltwrap(atm.set_wind_dir_mag[0] - apt->rwy[0].psi_true, -180.0f, 180.0f);
    msc.ai_directn_use = flt_abs(d) < 90.0f ? 1 : -1;
}

void apt_sweep()
{
    if (!sweep.have_closest) {
        sweep.have_closest = true;
        sweep.apt_wrl_closest = msc.loc_apt_wrl;
        sweep.apt_lcl_closest = msc.loc_apt_lcl;
    }
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    if (last < 0) {
        // no local airport: every frame ends a sweep
        apt_publish_nearest();
        sweep.min_dis_sqr = apt_far_sqr;
        return;
    }
    sweep.apt1 += 10;
    if (sweep.apt1 >= last) sweep.apt1 = 0;
    int apt2 = intlim(sweep.apt1 + 10, 0, last);
    if (mnw.first_miss_cycle) {
        sweep.apt1 = 0;
        apt2 = last;
        sweep.min_dis_sqr = apt_far_sqr;
    }
    for (apt_lcl = sweep.apt1; apt_lcl <= apt2; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const vec_apt_struct* apt = apt_at(apt_wrl);
        sweep.apt_inrange[apt_lcl] = apt_in_view_cone(apt_wrl) ? 1 : 0;
        if (!apt || apt->rwy.empty() || apt->apt_type == APT_HELIPORT || apt->apt_type == APT_RAISED_HELIPORT ||
            apt->apt_type == APT_SEAPLANE_BASE)
            continue;
        // degrees squared, longitude unscaled
        const double dlat = double(apt->rwy[0].lat) - flt[0].dob_lat;
        const double dlon = double(apt->rwy[0].lon) - flt[0].dob_lon;
        const float d2 = float(dlat * dlat + dlon * dlon);
        if (d2 < sweep.min_dis_sqr) {
            sweep.min_dis_sqr = d2;
            sweep.apt_wrl_closest = apt_wrl;
            sweep.apt_lcl_closest = apt_lcl;
        }
    }
    if (apt2 == last) {
        apt_publish_nearest();
        sweep.min_dis_sqr = apt_far_sqr;
    }
}

// ===========================================================================
// Values the runway drawing shares
// ===========================================================================

float snow_dx_apt = 0.0f, snow_dz_apt = 0.0f;

void apt_snow_drift()
{
    snow_dx_apt = fltwrap(snow_dx_apt + atm.wind_X_msc * mnw.prd_FM, -9999.0f, 9999.0f);
    snow_dz_apt = fltwrap(snow_dz_apt + atm.wind_Z_msc * mnw.prd_FM, -9999.0f, 9999.0f);
}

void apt_shared_values()
{
    const vec_apt_struct* apt = apt_at(msc.loc_apt_wrl);
    if (vec_rwy_geo.empty() || !apt || !apt->inreg || apt->rwy.empty()) return;
    const std::vector<vec_rwy_pol_struct>* pol = apt_rwy_strip(apt->rwy[0]);
    if (!pol) return;
    const float* p = pol->front().xyz[0];
    taxi_dx = p[0];
    taxi_dz = p[2];
    snow_dx = snow_dx_apt + p[0];
    snow_dz = snow_dz_apt + p[2];
    const float psi = (atm.set_wind_dir_mag[0] - env.mag_var) * con.degtorad;
    sinwindpsi = std::sin(psi);
    coswindpsi = std::cos(psi);
}

// ===========================================================================
// The surface pass
// ===========================================================================

// True when every point of the runway's strip lies farther than `radius`
// from the eye (a radius of 0 keeps every runway).
bool rwy_in_full_fog(const std::vector<vec_rwy_pol_struct>& pol, float radius)
{
    if (radius <= 0.0f) return false;
    const float* a = pol.front().xyz[0];
    const float* b = pol.back().xyz[1];
    float ctr[3], half = 0.0f;
    for (int k = 0; k < 3; k++) {
        ctr[k] = 0.5f * (a[k] + b[k]);
        half += (b[k] - a[k]) * (b[k] - a[k]);
    }
    half = 0.5f * std::sqrt(half);
    float d = 0.0f;
    for (int k = 0; k < 3; k++) d += (ren.view_xyz[k] - ctr[k]) * (ren.view_xyz[k] - ctr[k]);
    return std::sqrt(d) - half > radius;
}

// The airports the surface pass draws: those in view and the nearest.
bool apt_surface_drawn(int lcl, int a) { return sweep.apt_inrange[lcl] || a == msc.loc_apt_wrl; }

void apt_surface_pass()
{
    // Past the fog's end a runway comes out in the fog colour over ground
    // of the same colour: those are not sent. The fog counts depth along
    // the view axis, so the radius is doubled for the corners of the view.
    const float fog_cull = scene_fog_end > 0.0f ? 2.0f * scene_fog_end : 0.0f;
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);

    if (ren.plot_lan_litemap) scenery_objects_imports.turn_lite_on();
    OGL_poly_offset(2);
    for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const vec_apt_struct* apt = apt_at(apt_wrl);
        if (!apt || !apt_surface_drawn(apt_lcl, apt_wrl)) continue;
        const int hi = int(apt->rwy.size()) - 1;
        int pln_drawn = 0;
        for (rwy_wrl = hi; rwy_wrl >= 0; rwy_wrl--) {
            const vec_rwy_struct& r = apt->rwy[std::size_t(rwy_wrl)];
            if (r.surf_tex == SURF_WATER && apt_rwy_strip(r)) plot_waterway_dynamic(apt_wrl, rwy_wrl, r.geo_ind);
        }
        for (rwy_wrl = hi; rwy_wrl >= 0; rwy_wrl--) {
            const vec_rwy_struct& r = apt->rwy[std::size_t(rwy_wrl)];
            const std::vector<vec_rwy_pol_struct>* pol = apt_rwy_strip(r);
            if (r.surf_tex == SURF_WATER || apt->apt_type == APT_RAISED_HELIPORT || !pol ||
                rwy_in_full_fog(*pol, fog_cull))
                continue;
            plot_runway_static(apt_wrl, rwy_wrl, r.geo_ind, 1);
        }
        for (rwy_wrl = hi; rwy_wrl >= 0; rwy_wrl--) {
            const vec_rwy_struct& r = apt->rwy[std::size_t(rwy_wrl)];
            if (r.surf_tex != SURF_WATER && apt_rwy_strip(r)) plot_runway_dynamic(apt_wrl, rwy_wrl, r.geo_ind, &pln_drawn);
        }
    }
    OGL_poly_offset(0);
    if (ren.plot_lan_litemap) scenery_objects_imports.turn_lite_off();
}

// ===========================================================================
// The light pass
// ===========================================================================

void apt_light_pass()
{
    // the lights rise towards the camera by a hundredth of its height
    const float light_offset = (ren.view_xyz[1] - ren.local_y_vp) * 0.01f;
    const int plot_lites = apt_lights_on() ? 1 : 0;
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    for (apt_lcl = 0; apt_lcl <= last; apt_lcl++) {
        apt_wrl = apt_lcl_to_wrl[apt_lcl];
        const vec_apt_struct* apt = apt_at(apt_wrl);
        if (!apt || apt->apt_type == APT_RAISED_HELIPORT || !sweep.apt_inrange[apt_lcl]) continue;
        plot_apt_beacon_socks(apt_wrl, plot_lites);
        plot_runway_lights(apt_wrl, light_offset, plot_lites);
    }
}

}  // namespace

void apt_sweep_reset()
{
    sweep = apt_sweep_state{};
    snow_dx_apt = snow_dz_apt = 0.0f;
}

bool apt_in_view(int lcl) { return lcl >= 0 && lcl < APT_LCL_DIM && sweep.apt_inrange[lcl]; }

void plot_airports()
{
    apt_sweep();
    if (AVPDoDrawingHook(4)) {
        apt_snow_drift();
        apt_shared_values();
        apt_surface_pass();
        apt_light_pass();
    }
    AVPDoDrawingHook(5);
}

void apt_surface_under_aircraft()
{
    const int last = intlim(apt_lcl_max, -1, APT_LCL_DIM - 1);
    for (int lcl = 0; lcl <= last; lcl++) {
        const int a = apt_lcl_to_wrl[lcl];
        const vec_apt_struct* apt = apt_at(a);
        if (!apt) continue;
        for (int rw = int(apt->rwy.size()) - 1; rw >= 0; rw--) {
            const vec_rwy_struct& r = apt->rwy[std::size_t(rw)];
            if (r.surf_tex != SURF_WATER && apt_rwy_strip(r)) rwy_occupancy(a, rw);
        }
    }
}
