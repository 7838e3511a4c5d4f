// The moving-map tests' fixture, capture and decoding.
#include "tests/panel/map/map_test_support.h"

#include <cmath>
#include <cstring>

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/map/map_local.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "world/world.h"

extern "C" {
// The weather picture is recorded, not drawn (the linker sends the calls
// here, --wrap).
void __wrap__Z14radar_tex_plotffffffffiff(float x1, float y1, float x2, float y2, float l, float b,
                                          float r, float t, int col, float alpha, float psi)
{
    // The integer col is cast to float so that it fits the same list as the other ten arguments,
    // which keep their call order.
    pc_record_leaf("radar_tex_plot", {x1, y1, x2, y2, l, b, r, t, (float)col, alpha, psi});
}
}

namespace {

void mt_tex(int layer, float w, float h, float wt, float ht)
{
    const int t = pt_tex(0, layer);
    ren.tex_dx_vis[t] = w;
    ren.tex_dy_vis[t] = h;
    ren.tex_dx_tot[t] = wt;
    ren.tex_dy_tot[t] = ht;
}

}  // namespace

// Returns false before touching any map state when no panel can be had, so a test has to check the
// result. The order matters: nav is cleared before its fields are set, and the position is worked
// out from the region set above it.
bool mt_fresh(int type, float x, float y)
{
    if (!pt_fresh_panel()) return false;
    stg.battery = 1;
    stg.avionics = 1;
    stg.numacf = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    mnw.xy_scale = 1.0f;
    nav = nav_struct{};
    nav.map_mode = 2;
    nav.map_range_sel = 2;
    nav.arg_mode = 8;
    nav.EFIS_wxr = nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    nav.HSIsel = 0;
    nav.EFIS_1_sel = nav.EFIS_2_sel = 1;
    env.planet = 0;
    set_planet_specs(0);
    env.lat_sou = 33.0f;
    env.lon_wes = -119.0f;
    env.mag_var = 0.0f;
    for (int i = 0; i < 2; i++) {
        // ships far out of any map
        env.boat_x[i] = 1.0e7f;
        env.boat_z[i] = 1.0e7f;
    }
    vec_apt.clear();
    vec_nav.clear();
    vec_fix.clear();
    // These hold the last used index, so an empty list is -1; 0 would mean one entry.
    apt_lcl_max = vor_lcl_max = ndb_lcl_max = fix_lcl_max = -1;
    flt[0].dob_lat = env.lat_sou + lat_secs_os[0];
    flt[0].dob_lon = env.lon_wes + lon_secs_os[0];
    double px, py, pz;
    // Only the horizontal pair is kept: py is dropped and the height is set to 1000 by hand.
    xdob_xyz_with_latlonel(&px, &py, &pz, flt[0].dob_lat, flt[0].dob_lon, 0.0);
    flt[0].dob_x = px;
    flt[0].dob_y = 1000.0;
    flt[0].dob_z = pz;
    for (int i : {185, 186, 187, 371, 372, 373}) {
        cus_dat_1[i] = 0.0f;
        cus_dat_2[i] = -50.0f;
        cus_dat_3[i] = 0.0f;
        cus_dat_4[i] = 0.0f;
    }
    mt_tex(1, MT_L1_W, MT_L1_H, 1024.0f, 512.0f);
    mt_tex(2, 400.0f, MT_L2_H, 512.0f, 256.0f);
    mt_tex(3, 512.0f, 512.0f, 512.0f, 512.0f);
    mt_tex(4, 400.0f, MT_L4_H, 512.0f, 128.0f);
    // These replace sizes set just above, so they must come after them; layer 2 keeps its common
    // size.
    if (type == 331) {
        mt_tex(1, 28.0f, 14.0f, 32.0f, 16.0f);  // the buttons
        mt_tex(3, 512.0f, 64.0f, 512.0f, 64.0f);
        mt_tex(4, MT_STRIP_W, MT_STRIP_H, 256.0f, 32.0f);
    }
    pt_slot(0, type, x, y);
    return true;
}

// Slot 0's type, size and origin are copied from veh[0] before the call. One capture feeds all
// three lists, so boxes and quads describe the same drawing.
mt_draw mt_map()
{
    ins_index = 0;
    ins_type = veh[0].ins_type[0];
    ins_size = veh[0].ins_size[0];
    mnw.win_x = veh[0].ins_x[0];
    mnw.win_y = veh[0].ins_y[0];
    const auto prims = fb_capture([] { update_EFIS_map(); });
    // A click that a test sets beforehand acts on one drawing and does not carry over into the
    // next call.
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    mt_draw d;
    d.boxes = fb_boxes(prims);
    d.quads = pt_quads(prims);
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::LINE) d.lines.push_back(p);
    return d;
}

std::vector<fb_box> mt_sized(const mt_draw& d, float w, float h)
{
    std::vector<fb_box> out;
    for (const fb_box& b : d.boxes)
        if (std::fabs(b.x1 - b.x0 - w) < 0.5f && std::fabs(b.y1 - b.y0 - h) < 0.5f) out.push_back(b);
    return out;
}

// Height alone picks the layer, whatever the width, which works because the fixture gives
// backgrounds, roses and foreground different heights: 300, 200 and 100.
std::vector<pt_quad> mt_layer(const mt_draw& d, float h)
{
    std::vector<pt_quad> out;
    for (const pt_quad& q : d.quads)
        if (std::fabs(q.h - h) < 0.5f) out.push_back(q);
    return out;
}

// Cells start at s = 392 + 16k and t = 144 + 16r, so column 2, row 1 is found at (424, 160). The
// two filters are independent: a negative k still leaves r in force.
std::vector<fb_box> mt_symbols(const mt_draw& d, int k, int r)
{
    std::vector<fb_box> out;
    for (const fb_box& b : mt_sized(d, 16.0f, 16.0f)) {
        if (k >= 0 && std::fabs(b.s0 - (392.0f + 16.0f * (float)k)) > 0.01f) continue;
        if (r >= 0 && std::fabs(b.t0 - (144.0f + 16.0f * (float)r)) > 0.01f) continue;
        out.push_back(b);
    }
    return out;
}

std::string mt_glyph_text(const std::vector<fb_box>& glyphs)
{
    static const char* table = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ%()-_+=|:<.>,/`*";
    std::string s;
    for (const fb_box& b : glyphs) {
        // Glyphs lie 4 apart in t, so t0 = 44 gives 11, an 'A'. Rounding keeps 43.99 from falling
        // to 10.
        const int g = (int)std::lround(b.t0 / 4.0f);
        s += (g >= 0 && g <= 52) ? table[g] : '?';
    }
    return s;
}

// The position is stored in the single runway. strncpy zero-fills a short id, but one that fills
// the field gets no terminator.
int mt_airport(double lat, double lon, const char* id, int type)
{
    vec_apt_struct a{};
    a.apt_type = type;
    std::strncpy(a.apt_id, id, sizeof a.apt_id);
    vec_rwy_struct r{};
    r.lat = (float)lat;
    r.lon = (float)lon;
    a.rwy.push_back(r);
    vec_apt.push_back(a);
    return (int)vec_apt.size() - 1;
}

int mt_navaid(int type, double lat, double lon, const char* id)
{
    vec_nav_struct n{};
    n.type = type;
    n.lat = (float)lat;
    n.lon = (float)lon;
    std::strncpy(n.nav_id, id, sizeof n.nav_id);
    vec_nav.push_back(n);
    return (int)vec_nav.size() - 1;
}

int mt_fix(double lat, double lon, const char* name)
{
    vec_fix_struct f{};
    f.lat = (float)lat;
    f.lon = (float)lon;
    std::strncpy(f.fix_name, name, sizeof f.fix_name);
    vec_fix.push_back(f);
    return (int)vec_fix.size() - 1;
}

// North is the cosine part and east the sine part, so bearing 90 leaves the latitude unchanged. A
// degree of longitude is scaled by the cosine of the target's latitude, not the aircraft's, so
// *lat must be written first.
void mt_offset_latlon(double dist_nm, double brg, double* lat, double* lon)
{
    const double rad = 3.14159265358979323846 / 180.0;
    const double m = dist_nm * (double)con.nmtomtrs;
    const double dlat = m * std::cos(brg * rad) / (double)con.planet_deg_mtrs;
    *lat = flt[0].dob_lat + dlat;
    *lon = flt[0].dob_lon +
           m * std::sin(brg * rad) / ((double)con.planet_deg_mtrs * std::cos(*lat * rad));
}
