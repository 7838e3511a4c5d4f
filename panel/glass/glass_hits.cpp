// Synthetic-terrain and camera pictures (191, 435, 589): a small perspective
// view of the region grid's terrain, the local runways and a sky backdrop,
// drawn into the slot's own viewport; and the window of the region grid
// ahead of a viewer that this and the head-up displays draw from.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <cmath>
#include <cstring>

namespace {

// The bomb-steering handle's centre, slot units from the slot origin, and
// the offset from it that gives full deflection.
constexpr float hits_steer_x = 0.0f, hits_steer_y = -62.0f;
constexpr float hits_steer_box = 15.0f, hits_steer_full = 9.0f;

// Land-use codes of inland and sea water.
bool hits_is_water(int use) { return use == 14 || use == 15; }

// Cells a distance spans across the region's extent, truncated; none when
// the region has no extent.
int hits_cells(int cells, float dis, float span)
{
    if (!(span > 0.0f)) return 0;
    return (int)fltlim((float)cells * dis / span, -1.0e6f, 1.0e6f);
}

// ---------------------------------------------------------------------------
// Picture parts
// ---------------------------------------------------------------------------

// Seven sides of an octagonal tube about the viewer's lateral axis, open
// behind: it fills the picture's colour and depth before the terrain.
void hits_sky(float a, float c)
{
    const float yz[9][2] = {{-c, a}, {-a, c}, {-a, -c}, {-c, -a}, {0.0f, -a}, {c, -a}, {a, -c}, {a, c}, {c, a}};
    glDepthFunc(GL_ALWAYS);
    glBegin(GL_QUAD_STRIP);
    for (const auto& p : yz) {
        glVertex3f(2.0f * a, p[0], p[1]);
        glVertex3f(-2.0f * a, p[0], p[1]);
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

// A cell is water when any of its corners is.
int hits_cell_class(int i, int j)
{
    return (hits_is_water(landuse[i][j]) || hits_is_water(landuse[i][j + 1]) || hits_is_water(landuse[i + 1][j + 1]) ||
            hits_is_water(landuse[i + 1][j]))
               ? 1
               : 0;
}

void hits_pair(int i, int j)
{
    glNormal3fv(planenrml[i][j]);
    glTexCoord2f((float)i, 0.0f);
    glVertex3fv(planexyz[i][j]);
    glNormal3fv(planenrml[i][j + 1]);
    glTexCoord2f((float)i, 1.0f);
    glVertex3fv(planexyz[i][j + 1]);
}

// The cells of class t in the window, each run of them along a row one
// triangle strip that takes the next column's pair as its far edge.
void hits_terrain_pass(int t, int i1, int j1, int i2, int j2)
{
    for (int j = j1; j < j2; j++) {
        bool instrip = false;
        for (int i = i1; i <= i2; i++) {
            if (i == i2) {
                if (instrip) hits_pair(i, j);
                break;
            }
            const int cls = hits_cell_class(i, j);
            if (cls != t && !instrip) continue;
            if (!instrip) glBegin(GL_TRIANGLE_STRIP);
            instrip = true;
            hits_pair(i, j);
            if (cls != t) {
                glEnd();
                instrip = false;
            }
        }
        if (instrip) glEnd();
    }
}

// The local airports' runways whose centre lies within the window widened
// by 0.55 of their length; taxiway segments and water runways left out.
void hits_runways(float x1, float z1, float x2, float z2)
{
    glBegin(GL_QUADS);
    for (int k = 0; k <= apt_lcl_max && k < APT_LCL_DIM; k++) {
        const int a = apt_lcl_to_wrl[k];
        if (a < 0 || a >= (int)vec_apt.size()) continue;
        const std::vector<vec_rwy_struct>& rwys = vec_apt[a].rwy;
        for (int r = (int)rwys.size() - 1; r >= 0; r--) {
            const vec_rwy_struct& rw = rwys[r];
            if (rw.num_str[0] == 'x' || rw.surf_tex == 177) continue;
            if (rw.geo_ind < 0 || rw.geo_ind >= (int)vec_rwy_geo.size()) continue;
            const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[rw.geo_ind].vec_rwy_pol;
            if (pol.empty()) continue;
            const vec_rwy_pol_struct& lo = pol.front();
            const vec_rwy_pol_struct& hi = pol.back();
            const float x = 0.5f * (lo.xyz[0][0] + hi.xyz[1][0]);
            const float z = 0.5f * (lo.xyz[0][2] + hi.xyz[1][2]);
            const float m = 0.55f * rw.len;
            if (x < x1 - m || x > x2 + m || z < z1 - m || z > z2 + m) continue;
            OGL_3dquad_st(lo.xyz[0], hi.xyz[0], hi.xyz[1], lo.xyz[1], 0.0f, 0.0f, 1.0f,
                          (float)glass_hits_runway_repeat(rw.len, rw.width));
        }
    }
    glEnd();
}

// Static over the picture: a random window of the noise texture each frame.
void hits_noise(float dx, float dy, float yc, bool nitevis)
{
    const float r1 = (float)hl_rand() / (float)hl_rand_max, r2 = (float)hl_rand() / (float)hl_rand_max;
    const float r3 = (float)hl_rand() / (float)hl_rand_max, r4 = (float)hl_rand() / (float)hl_rand_max;
    const float s1 = r1, s2 = s1 + r2 + 1.0f, t1 = r3, t2 = t1 + r4 + 1.0f;
    const float s = ins_size;
    OGL_2dquad(223, nitevis ? 44 : 43, 0.2f, -dx * s, (yc - dy) * s, s1, t1, -dx * s, (yc + dy) * s, s1, t2,
               dx * s, (yc + dy) * s, s2, t2, dx * s, (yc - dy) * s, s2, t1, 1, OGL_AL_BLEND);
}

}  // namespace

void glass_hits_steer(wpn_struct& w)
{
    if (!mnw.now_dragging) return;
    const float mx = mnw.mx - mnw.win_x - hits_steer_x, my = mnw.my - mnw.win_y - hits_steer_y;
    if (std::fabs(mx) > hits_steer_box || std::fabs(my) > hits_steer_box) return;
    w.rudd_rat = fltlim(mx / hits_steer_full, -1.0f, 1.0f);
    w.elev_rat = -fltlim(my / hits_steer_full, -1.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// Window ahead of a viewer
// ---------------------------------------------------------------------------

void HUD_view_dims(int ir, int jr, int xr, int zr, int* i1, int* j1, int* i2, int* j2, float* x1, float* z1,
                   float* x2, float* z2, float psi, float dis)
{
    const int planet = env.planet;
    const int imax = regn_imax[planet], jmax = regn_jmax[planet];
    const int di = hits_cells(imax, dis, env.hi_x - env.lo_x);
    const int dj = hits_cells(jmax, dis, env.hi_z - env.lo_z);
    const float x = (float)xr, z = (float)zr;

    // the side faced reaches ahead, the one behind keeps two cells
    int q = 0;  // north, also for anything that fails every test
    if (psi < 45.0f)
        q = 0;
    else if (psi < 135.0f)
        q = 1;
    else if (psi < 225.0f)
        q = 2;
    else if (psi < 315.0f)
        q = 3;
    switch (q) {
    case 1:  // east
        *i1 = ir - 2, *i2 = ir + di, *j1 = jr - dj, *j2 = jr + dj;
        *x1 = x, *x2 = x + dis, *z1 = z - dis, *z2 = z + dis;
        break;
    case 2:  // south
        *i1 = ir - di, *i2 = ir + di, *j1 = jr - dj, *j2 = jr + 2;
        *x1 = x - dis, *x2 = x + dis, *z1 = z, *z2 = z + dis;
        break;
    case 3:  // west
        *i1 = ir - di, *i2 = ir + 2, *j1 = jr - dj, *j2 = jr + dj;
        *x1 = x - dis, *x2 = x, *z1 = z - dis, *z2 = z + dis;
        break;
    default:  // north
        *i1 = ir - di, *i2 = ir + di, *j1 = jr - 2, *j2 = jr + dj;
        *x1 = x - dis, *x2 = x + dis, *z1 = z - dis, *z2 = z;
        break;
    }
    *i1 = intlim(*i1, 0, imax);
    *i2 = intlim(*i2, 0, imax);
    *j1 = intlim(*j1, 0, jmax);
    *j2 = intlim(*j2, 0, jmax);
}

// ---------------------------------------------------------------------------
// The picture's laws
// ---------------------------------------------------------------------------

int glass_hits_bomb()
{
    const veh_struct& v = veh[0];
    auto is_bomb = [](const wpn_struct& w) { return w.type == 14 || w.type == 21; };
    int chosen = -1;
    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (is_bomb(v.wpn[w]) && !(v.wpn[w].free_flyer != 0 && v.wpn[w].action_mode != 0)) chosen = w;
    // a bomb on its way wins over any still carried
    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (is_bomb(v.wpn[w]) && v.wpn[w].free_flyer != 0 && v.wpn[w].action_mode == 1) chosen = w;
    return chosen;
}

float glass_hits_visibility(int type)
{
    const float clear = 7.0f * con.nmtomtrs;
    const float vis = type == 191 ? clear : fltlim(atm.vis_sky, 0.0f, 7.0f) * con.nmtomtrs;
    // the far plane (twice this) stays beyond the near one and the fog has
    // a depth to fade over, however thick the weather
    return fltmax2(vis, 2.0f);
}

int glass_hits_runway_repeat(float len, float width)
{
    const float r = width > 0.0f ? len / width : 1.0f;
    return (int)fltlim(r, 1.0f, 1.0e6f);
}

void glass_hits_picture(const hits_scene& sc)
{
    // the light direction, fixed in the world, worked out once
    static bool trig_done = false;
    static float sinlat, sindir, cosdir;
    if (!trig_done) {
        const float lat = 30.0f * con.degtorad, dir = 30.0f * con.degtorad;
        sinlat = std::sin(lat);
        sindir = std::sin(dir) * std::cos(lat);
        cosdir = std::cos(dir) * std::cos(lat);
        trig_done = true;
    }

    glRotatef(sc.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(sc.the, -1.0f, 0.0f, 0.0f);

    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    if (ren.night_vision_on)
        glColor4f(0.0f, fltlim(sc.sky[0] + sc.sky[1] + sc.sky[2], 0.0f, 1.0f), 0.0f, ren.current_alpha);
    else
        glColor4f(sc.sky[0], sc.sky[1], sc.sky[2], ren.current_alpha);
    hits_sky(sc.sky_a, sc.sky_c);

    glRotatef(sc.psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-sc.eye[0], -sc.eye[1], -sc.eye[2]);

    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    const float fog_col[4] = {sc.sky[0], sc.sky[1], sc.sky[2], 1.0f};
    glFogfv(GL_FOG_COLOR, fog_col);
    glFogf(GL_FOG_START, sc.fog_start);
    glFogf(GL_FOG_END, sc.fog_end);
    const float lgt_dir[4] = {sindir, cosdir, sinlat, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, sc.light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sc.light);
    glLightfv(GL_LIGHT0, GL_POSITION, lgt_dir);
    for (int t = 0; t <= 1; t++) {
        OGL_bind(t == 0 ? 196 : 197, 0);
        hits_terrain_pass(t, sc.i1, sc.j1, sc.i2, sc.j2);
    }
}

// ---------------------------------------------------------------------------
// The display
// ---------------------------------------------------------------------------

void update_HITS()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;

    const int type = ins_type;
    const bool is_camera = type == 435 || type == 589;
    const bool is_bomb = type == 435;
    const float light = (r_manual_lighting + g_manual_lighting + b_manual_lighting) * 0.33f;
    const bool is_nitevis = is_camera && light < 0.5f;

    int bomb_en = -1;
    if (is_bomb) {
        if (!stg.bom_armed) return;
        bomb_en = glass_hits_bomb();
        if (bomb_en < 0) return;
        glass_hits_steer(veh[0].wpn[bomb_en]);
    }

    const float fogDIM = glass_hits_visibility(type);
    const float nearDIM = 1.0f, clipDIM = 2.0f * fogDIM;
    const float bak1DIM = 1.5f * fogDIM, bak2DIM = 0.4f * bak1DIM;
    const float dx = type == 191 ? 83.0f : 74.0f, dy = type == 191 ? 83.0f : 64.0f, yc = type == 191 ? 0.0f : 7.0f;

    const float b = ren.ins_brt * (is_camera ? light : 1.0f);
    float r_sky = 0.7f * b, g_sky = 0.8f * b, b_sky = b;
    float lgt[4] = {b, b, b, 1.0f};
    if (is_nitevis) {
        r_sky = b_sky = 0.0f;
        g_sky = ren.ins_brt;
        lgt[0] = lgt[2] = 0.0f;
        lgt[1] = ren.ins_brt;
    }

    // the viewer: the bomb, or the eye point with the aircraft's attitude
    // and the terrain window about the aircraft
    hits_scene sc{};
    int ci, cj, wx, wz;
    if (is_bomb) {
        const wpn_struct& w = veh[0].wpn[bomb_en];
        ci = w.i, cj = w.j;
        wx = (int)w.x, wz = (int)w.z;
        sc.eye[0] = w.x, sc.eye[1] = w.y, sc.eye[2] = w.z;
        sc.phi = w.phi_wrl, sc.the = w.the_wrl, sc.psi = w.psi_wrl;
    } else {
        const flt_struct& f = flt[0];
        ci = f.i, cj = f.j;
        wx = (int)f.dob_x, wz = (int)f.dob_z;
        std::memcpy(sc.eye, ren.view_xyz, sizeof sc.eye);
        sc.phi = f.phi, sc.the = f.the, sc.psi = f.psi;
    }
    float x1, z1, x2, z2;
    HUD_view_dims(ci, cj, wx, wz, &sc.i1, &sc.j1, &sc.i2, &sc.j2, &x1, &z1, &x2, &z2, sc.psi, 1.1f * fogDIM);
    sc.sky_a = bak1DIM, sc.sky_c = bak2DIM;
    sc.sky[0] = r_sky, sc.sky[1] = g_sky, sc.sky[2] = b_sky;
    std::memcpy(sc.light, lgt, sizeof sc.light);
    sc.fog_start = 0.5f * fogDIM, sc.fog_end = fogDIM;

    const float s = ins_size;
    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x - dx * s, mnw.win_y + (yc - dy) * s, mnw.win_x + dx * s,
                 mnw.win_y + (yc + dy) * s, nearDIM, clipDIM, 1.0f);
    glass_hits_picture(sc);

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(43, 1.0f);
    OGL_bind(163, 0);
    hits_runways(x1, z1, x2, z2);

    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);

    if (!is_camera) return;
    hits_noise(dx, dy, yc, is_nitevis);
    plot_ins_overlay(0.0f, yc, 0.0f, 0, 1.0f, 0, 0, 1);
}
