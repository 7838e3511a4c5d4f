// seeds:
// Any bytes as the runway rows of one airport (length, width, packed
// displaced thresholds and blast pads, heading, offset, lighting code,
// designator, surface and markings), built into strips and lights, with the
// footprint asked about.
#include <cstring>

#include "platform/platform.h"
#include "render/render.h"
#include "world/world.h"

namespace {

constexpr std::size_t ROW = 6 * 4 + 4 + 3 + 2;  // six floats, a code, a designator, surface, markings

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        CON_init_tables();
        ready = true;
    }
    set_planet_specs(0);
    env.lat_sou = 40.0f;
    env.lon_wes = -121.0f;
    ren.ground_is_vis = 1;

    vec_apt.clear();
    vec_rwy_geo.clear();
    vec_apt_struct apt = zero_apt;
    apt.h = 120.0f;
    for (std::size_t at = 0; at + ROW <= size && apt.rwy.size() < 4; at += ROW) {
        float f[6];
        std::memcpy(f, data + at, sizeof f);
        vec_rwy_struct r = zero_rwy;
        r.len = f[0];
        r.width = f[1];
        r.disp = f[2];
        r.blast = f[3];
        r.psi_true = f[4];
        r.lat = 40.5f + (f[5] == f[5] && f[5] > -0.5f && f[5] < 0.5f ? f[5] : 0.0f);
        r.lon = -119.5f;
        std::memcpy(&r.code, data + at + 24, 4);
        std::memcpy(r.num_str, data + at + 28, 3);
        r.num_str[3] = 0;
        r.surf_tex = 150 + data[at + 31] % 30;
        r.markings = data[at + 32] % 4;  // the reader keeps markings within 0..3
        apt.rwy.push_back(r);
    }
    vec_apt.push_back(apt);
    std::vector<vec_rwy_struct>& rw = vec_apt[0].rwy;
    for (std::size_t k = 0; k < rw.size(); k++) {
        rw[k].geo_ind = int(vec_rwy_geo.size());
        set_up_runway_geo(0, int(k), rw[k].geo_ind);
    }
    for (std::size_t k = 0; k < rw.size(); k++) set_up_runway_lit(0, int(k), rw[k].geo_ind);
    for (int k = -3; k <= 3; k++) in_runway(0, -1, k & 1, 500.0f * float(k), -300.0f * float(k));
    vec_apt.clear();
    vec_rwy_geo.clear();
    return 0;
}
