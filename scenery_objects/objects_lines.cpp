// What the sky pass draws around the user's aircraft: the wind-flow lines,
// the tow and sling lines with the slung load, and the refuelling line to
// the tanker in slot 1 with the fuel it passes.
#include "scenery_objects/scenery_objects.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

constexpr int lin_wind_colour = 44;         // green
constexpr int lin_rope_colour = 15;         // black
constexpr int lin_load_tex = 193;           // the buildings' surfaces
constexpr float lin_refuel_shown = 250.0f;  // m between the refuelling points
constexpr float lin_refuel_flows = 5.0f;

// A body-axes point of aircraft p in the world.
void lin_body_to_world(int p, const float body[3], float out[3])
{
    const flt_struct& f = flt[p];
    any_to_wrl(body[0], body[1], body[2], &out[0], &out[1], &out[2], f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
    out[0] += float(f.dob_x), out[1] += float(f.dob_y), out[2] += float(f.dob_z);
}

}  // namespace

void plot_wind_lines()
{
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    const float S = veh[0].size_tot, step = 0.2f * S;
    const float X = float(flt[0].dob_x), Y = float(flt[0].dob_y), Z = float(flt[0].dob_z);
    const float x1 = X - S, x2 = X + 1.01f * S, y1 = Y - 0.4f * S, y2 = Y + 0.404f * S, z1 = Z - S, z2 = Z + 1.01f * S;
    // a grid without extent (or a broken size) would never end
    if (!(step > 0.0f) || !std::isfinite(x2 - x1)) return;
    // each line fades to its tip; both ends carry all four components, as
    // a three-component colour inside the batch keeps the last alpha here
    const float* g = col_rgb[lin_wind_colour];
    float root[4], tip[4];
    OGL_colorRGBA(g[0], g[1], g[2], 1.0f, 1, root);
    OGL_colorRGBA(g[0], g[1], g[2], 0.0f, 1, tip);
    glBegin(GL_LINES);
    for (float x = x1; x <= x2; x += step)
        for (float y = y1; y <= y2; y += step)
            for (float z = z1; z <= z2; z += step) {
                float rx = 0.0f, ry = 0.0f, rz = 0.0f;
                ret_wind_spds_wrl(x, y, z, &rx, &ry, &rz, 0);
                rx += atm.wind_X_msc, ry += atm.wind_Y_msc, rz += atm.wind_Z_msc;
                // a tenth of a second of the flow
                glColor4fv(root);
                glVertex3f(x, y, z);
                glColor4fv(tip);
                glVertex3f(x + 0.1f * rx, y + 0.1f * ry, z + 0.1f * rz);
            }
    glEnd();
}

void plot_tow_lines()
{
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(lin_rope_colour, 1.0f);
    glBegin(GL_LINES);
    if (stg.tow_waiting || stg.tow_inprog || stg.win_waiting || stg.win_inprog) {
        glVertex3fv(env.tow_line[0]);
        glVertex3fv(env.tow_line[1]);
    }
    if (veh[0].jett_is_slung && flt[0].m_jettison > 0.0f) {
        glVertex3fv(env.jet_line[0]);
        glVertex3fv(env.jet_line[1]);
    }
    glEnd();
}

void plot_slung_load()
{
    OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_bind(lin_load_tex, 0);
    glPushMatrix();
    glTranslatef(env.jet_line[1][0], env.jet_line[1][1], env.jet_line[1][2]);
    // a cube square to the world axes, the corner orders facing out
    const float h = flt[0].jett_size * 0.5f;
    const float c[8][3] = {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, h, h}, {-h, h, -h}, {h, h, -h}, {h, h, h}};
    constexpr int faces[6][4] = {{3, 2, 1, 0}, {4, 5, 6, 7}, {0, 4, 7, 3}, {1, 5, 4, 0}, {2, 6, 5, 1}, {3, 7, 6, 2}};
    glBegin(GL_QUADS);
    for (const int* q : faces) OGL_3dquad_st(c[q[0]], c[q[1]], c[q[2]], c[q[3]], 0.0f, 0.5f, 0.25f, 1.0f);
    glEnd();
    glPopMatrix();
}

void plot_refuel()
{
    // 7,370 lb a minute, in kg/s
    static const float fuel_rate = con.lbstokgs * 7370.0f / 60.0f;
    float refuel[2][3];
    lin_body_to_world(0, veh[0].refuel_xyz, refuel[0]);
    lin_body_to_world(1, veh[1].refuel_xyz, refuel[1]);
    const float dx = refuel[1][0] - refuel[0][0], dy = refuel[1][1] - refuel[0][1], dz = refuel[1][2] - refuel[0][2];
    const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(len < lin_refuel_shown)) return;
    OGL_setstate(OGL_FOG_ON, 0, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(lin_rope_colour, 0.25f);
    glBegin(GL_LINES);
    glVertex3fv(refuel[0]);
    glVertex3fv(refuel[1]);
    glEnd();
    if (!(len < lin_refuel_flows)) return;
    // spread over the tanks there are, each up to its share of the total
    const int tanks = std::clamp(int(veh[0].num_tanks), 0, FLT_TANKS);
    for (int i = 0; i < tanks; i++) {
        float& m = flt[0].m_fuel[i];
        m += fuel_rate / float(tanks) * mnw.prd_FM;
        m = std::max(0.0f, std::min(m, veh[0].m_fuel_tot * veh[0].tank_rat[i]));
    }
}
