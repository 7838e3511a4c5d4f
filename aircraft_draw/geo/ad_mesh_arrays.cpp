// The fixed strips, fans and caps of the wings, pylons and bodies, made once
// into one buffer object a part and drawn from there: the moving surfaces
// keep their shapes and only the matrices around them change from frame to
// frame. Each piece is made by one routine for both ways of drawing it, so
// the buffers hold exactly the vertices the one-by-one calls would send.
//
// A part's buffer is made again at the next draw after the aircraft's mesh
// rows are written (a new load, a store change, a mesh set by hand: each
// counts through ad_mesh_changed) or when its station count or dihedral,
// which the caps' normals follow, differ from those it was made with.
// Without buffer objects every piece goes out vertex by vertex.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft_draw/aircraft_draw_local.h"
#include "platform/host/host.h"

namespace {

struct ma_vertex {
    float xyz[3];
    float n[3];
    float st[2];
};

struct ma_part {
    GLuint buffer = 0;
    bool made = false;
    int first[AD_PIECE_KINDS][AD_PIECE_MAX] = {};
    int count[AD_PIECE_KINDS][AD_PIECE_MAX] = {};
    std::vector<ma_vertex> last;  // each piece's last vertex, by piece
    unsigned serial = 0;          // the aircraft's mesh count it was made at
    float source[3] = {};         // and its station count and dihedral
};

ma_part ma_parts[VEH_SLOTS][73];
// Each aircraft's count of mesh writes.
unsigned ma_serial[VEH_SLOTS];
int ma_use_arrays = 1;

// The buffer entry points, looked up once.
struct ma_entry_points {
    bool looked = false;
    PFNGLGENBUFFERSPROC gen = nullptr;
    PFNGLBINDBUFFERPROC bind = nullptr;
    PFNGLBUFFERDATAPROC data = nullptr;
    PFNGLMULTIDRAWARRAYSPROC multi = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC client_unit = nullptr;
} ma_gl;

bool ma_have_buffers()
{
    if (!ma_gl.looked) {
        ma_gl.looked = true;
        ma_gl.gen = reinterpret_cast<PFNGLGENBUFFERSPROC>(HOST_gl_proc("glGenBuffers"));
        ma_gl.bind = reinterpret_cast<PFNGLBINDBUFFERPROC>(HOST_gl_proc("glBindBuffer"));
        ma_gl.data = reinterpret_cast<PFNGLBUFFERDATAPROC>(HOST_gl_proc("glBufferData"));
        ma_gl.multi = reinterpret_cast<PFNGLMULTIDRAWARRAYSPROC>(HOST_gl_proc("glMultiDrawArrays"));
        ma_gl.client_unit = reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(HOST_gl_proc("glClientActiveTextureARB"));
    }
    return ma_gl.gen && ma_gl.bind && ma_gl.data && ma_gl.multi && ma_gl.client_unit;
}

// Texture units that receive the paint coordinate, as ad_vertex sends it.
int ma_units()
{
    if (num_texes == 1) return 1;
    if (num_texes >= 2 && num_texes <= 4 && glMultiTexCoord2fvARB) return num_texes;
    return 0;
}

// ---- the pieces ---------------------------------------------------------------

void ma_put(std::vector<ma_vertex>& out, const veh_struct& v, int en, int s, int r, const float* n)
{
    ma_vertex m;
    std::memcpy(m.xyz, v.a_xyz[en][s][r], sizeof m.xyz);
    std::memcpy(m.n, n, sizeof m.n);
    std::memcpy(m.st, v.st[en][s][r], sizeof m.st);
    out.push_back(m);
}

// Piece `kind` number i of part en, its vertices in drawing order.
void ma_piece(const veh_struct& v, int en, int kind, int i, std::vector<ma_vertex>& out)
{
    const int sdim = ad_geo_stations(v, en);
    float sindi = 0.0f, cosdi = 0.0f;
    ad_dihedral(v, en, &sindi, &cosdi);
    const float root_n[3] = {-sindi, cosdi, 0.0f};
    const float tip_n[3] = {sindi, cosdi, 0.0f};
    const int s = 2 * i;
    switch (kind) {
    case AD_WING_CLOSED:
    case AD_WING_CUT:
    case AD_PYLON_STRIP:
        // one normal a column: the root station's
        for (int r = 0; r < 14; r++) {
            if (kind == AD_WING_CLOSED && (r == 5 || r == 8)) continue;
            if (kind == AD_WING_CUT && (r == 6 || r == 7)) continue;
            ma_put(out, v, en, s + 1, r, v.n_xyz[en][s][r]);
            ma_put(out, v, en, s, r, v.n_xyz[en][s][r]);
        }
        break;
    case AD_WING_SURFACE:
        for (int r : {5, 6, 7, 8, 5}) {
            ma_put(out, v, en, s + 1, r, v.n_xyz[en][s][r]);
            ma_put(out, v, en, s, r, v.n_xyz[en][s][r]);
        }
        break;
    case AD_WING_CAP_ROOT:
        for (int r : {8, 7, 5}) ma_put(out, v, en, 0, r, root_n);
        break;
    case AD_WING_CAP_TIP:
        for (int r : {5, 7, 8}) ma_put(out, v, en, sdim - 1, r, tip_n);
        break;
    case AD_WING_ROOT:
    case AD_WING_ROOT_CUT:
        for (int r = 12; r >= 0; r--)
            if (!(kind == AD_WING_ROOT_CUT && (r == 6 || r == 7))) ma_put(out, v, en, 0, r, root_n);
        break;
    case AD_WING_TIP:
    case AD_WING_TIP_CUT:
        for (int r = 0; r <= 12; r++)
            if (!(kind == AD_WING_TIP_CUT && (r == 6 || r == 7))) ma_put(out, v, en, sdim - 1, r, tip_n);
        break;
    case AD_PYLON_ROOT:
    case AD_PYLON_TIP: {
        // the caps keep the strips' last normal
        const float* n = v.n_xyz[en][sdim - 2][13];
        if (kind == AD_PYLON_ROOT) {
            for (int r = 12; r >= 0; r--)
                if (r != 5 && r != 8) ma_put(out, v, en, 0, r, n);
        } else {
            for (int r = 0; r <= 12; r++)
                if (r != 5 && r != 8) ma_put(out, v, en, sdim - 1, r, n);
        }
        break;
    }
    case AD_BODY_STRIP:
    case AD_BODY_INNER: {
        // reversed order turns the inside to the front; the normals stay outer
        const int rdim = ad_geo_points(en);
        for (int k = 0; k < rdim; k++) {
            const int r = kind == AD_BODY_STRIP ? k : rdim - 1 - k;
            ma_put(out, v, en, i + 1, r, v.n_xyz[en][i + 1][r]);
            ma_put(out, v, en, i, r, v.n_xyz[en][i][r]);
        }
        break;
    }
    default:
        break;
    }
}

// How many of each piece part en has (0 for a kind it lacks).
int ma_piece_count(const veh_struct& v, int en, int kind)
{
    const int sdim = ad_geo_stations(v, en);
    if (sdim < 2) return 0;
    const bool wing = en >= 8 && en <= 27, pylon = en >= 28 && en <= 43, body = en >= 44 && en <= 66;
    switch (kind) {
    case AD_WING_CLOSED:
    case AD_WING_CUT:
    case AD_WING_SURFACE:
        return wing ? sdim / 2 : 0;
    case AD_WING_CAP_ROOT:
    case AD_WING_CAP_TIP:
    case AD_WING_ROOT:
    case AD_WING_ROOT_CUT:
    case AD_WING_TIP:
    case AD_WING_TIP_CUT:
        return wing ? 1 : 0;
    case AD_PYLON_STRIP:
        return pylon ? sdim / 2 : 0;
    case AD_PYLON_ROOT:
    case AD_PYLON_TIP:
        return pylon ? 1 : 0;
    case AD_BODY_STRIP:
    case AD_BODY_INNER:
        return body ? sdim - 1 : 0;
    default:
        return 0;
    }
}

// What part en's pieces are made from besides its mesh rows: its station
// count and its dihedral.
void ma_source(const veh_struct& v, int en, float out[3])
{
    out[0] = float(ad_geo_stations(v, en));
    ad_dihedral(v, en, &out[1], &out[2]);
}

// True when part en of aircraft p still has the mesh its buffer was made from.
bool ma_current(const ma_part& m, int p, int en)
{
    float now[3];
    ma_source(veh[p], en, now);
    return m.serial == ma_serial[p] && std::memcmp(now, m.source, sizeof now) == 0;
}

void ma_make(int p, int en)
{
    const veh_struct& v = veh[p];
    ma_part& m = ma_parts[p][en];
    std::vector<ma_vertex> all, one;
    m.last.assign(size_t(AD_PIECE_KINDS * AD_PIECE_MAX), ma_vertex{});
    for (int kind = 0; kind < AD_PIECE_KINDS; kind++)
        for (int i = 0; i < AD_PIECE_MAX; i++) {
            m.first[kind][i] = m.count[kind][i] = 0;
            if (i >= ma_piece_count(v, en, kind)) continue;
            one.clear();
            ma_piece(v, en, kind, i, one);
            m.first[kind][i] = int(all.size());
            m.count[kind][i] = int(one.size());
            if (!one.empty()) m.last[size_t(kind * AD_PIECE_MAX + i)] = one.back();
            all.insert(all.end(), one.begin(), one.end());
        }
    if (m.buffer == 0) ma_gl.gen(1, &m.buffer);
    ma_gl.bind(GL_ARRAY_BUFFER, m.buffer);
    ma_gl.data(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(ma_vertex)), all.data(), GL_STATIC_DRAW);
    ma_gl.bind(GL_ARRAY_BUFFER, 0);
    ma_source(v, en, m.source);
    m.serial = ma_serial[p];
    m.made = true;
}

// ---- drawing ----------------------------------------------------------------

// The part whose buffer is set up for drawing, and the pieces waiting to go
// out together under the present matrix.
struct ma_batch_state {
    ma_part* part = nullptr;
    int units = 0;
    GLenum mode = GL_TRIANGLE_STRIP;
    GLint first[4 * AD_PIECE_MAX];
    GLsizei count[4 * AD_PIECE_MAX];
    int n = 0;
    const ma_vertex* last = nullptr;
} ma_batch;

void ma_send_pending()
{
    if (ma_batch.n == 0) return;
    if (ma_batch.n == 1)
        glDrawArrays(ma_batch.mode, ma_batch.first[0], ma_batch.count[0]);
    else
        ma_gl.multi(ma_batch.mode, ma_batch.first, ma_batch.count, ma_batch.n);
    ma_batch.n = 0;
    // the current normal and coordinate end as the last vertex left them
    const ma_vertex& l = *ma_batch.last;
    glNormal3fv(l.n);
    if (ma_batch.units == 1)
        glTexCoord2fv(l.st);
    else
        for (int u = 0; u < ma_batch.units; u++) glMultiTexCoord2fvARB(GL_TEXTURE0_ARB + u, l.st);
}

// Each piece vertex by vertex, as the calls without buffers send it.
void ma_piece_immediate(int p, int en, int kind, int i, GLenum mode)
{
    static std::vector<ma_vertex> one;
    one.clear();
    ma_piece(veh[p], en, kind, i, one);
    if (one.empty()) return;
    glBegin(mode);
    for (const ma_vertex& m : one) {
        glNormal3fv(m.n);
        ad_vertex(m.st, m.xyz);
    }
    glEnd();
}

}  // namespace

void ad_dihedral(const veh_struct& v, int en, float* sindi, float* cosdi)
{
    *sindi = v.lat_sign[en] * std::sin(v.dihed1[en] * con.degtorad);
    *cosdi = std::cos(v.dihed1[en] * con.degtorad);
}

void ad_mesh_changed(int p)
{
    if (p >= 0 && p < VEH_SLOTS) ma_serial[p]++;
}

void ad_mesh_arrays_use(int on)
{
    ma_use_arrays = on;
}

void ad_mesh_arrays_make(int p)
{
    if (p < 0 || p >= VEH_SLOTS || !ma_use_arrays || !ma_have_buffers()) return;
    for (int en = 8; en <= 66; en++)
        if (have_this_part(p, en, 6)) ma_make(p, en);
}

void ad_pieces_begin(int p, int en)
{
    ma_batch.part = nullptr;
    ma_batch.n = 0;
    if (!ma_use_arrays || !ma_have_buffers()) return;
    ma_part& m = ma_parts[p][en];
    if (!m.made || !ma_current(m, p, en)) ma_make(p, en);

    ma_batch.part = &m;
    ma_batch.units = ma_units();
    ma_gl.bind(GL_ARRAY_BUFFER, m.buffer);
    const GLsizei stride = sizeof(ma_vertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ma_vertex, xyz)));
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ma_vertex, n)));
    for (int u = 0; u < ma_batch.units; u++) {
        ma_gl.client_unit(GL_TEXTURE0 + GLenum(u));
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(ma_vertex, st)));
    }
    ma_gl.client_unit(GL_TEXTURE0);
}

void ad_piece(int p, int en, int kind, int i, GLenum mode)
{
    if (kind < 0 || kind >= AD_PIECE_KINDS || i < 0 || i >= AD_PIECE_MAX) return;
    ma_part* m = ma_batch.part;
    if (m == nullptr) {
        ma_piece_immediate(p, en, kind, i, mode);
        return;
    }
    if (m->count[kind][i] == 0) return;
    if (ma_batch.n > 0 && (mode != ma_batch.mode || ma_batch.n == 4 * AD_PIECE_MAX)) ma_send_pending();
    ma_batch.mode = mode;
    ma_batch.first[ma_batch.n] = m->first[kind][i];
    ma_batch.count[ma_batch.n] = m->count[kind][i];
    ma_batch.n++;
    ma_batch.last = &m->last[size_t(kind * AD_PIECE_MAX + i)];
}

void ad_pieces_send()
{
    if (ma_batch.part) ma_send_pending();
}

void ad_pieces_end()
{
    if (ma_batch.part == nullptr) return;
    ma_send_pending();
    for (int u = 0; u < ma_batch.units; u++) {
        ma_gl.client_unit(GL_TEXTURE0 + GLenum(u));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ma_gl.client_unit(GL_TEXTURE0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    ma_gl.bind(GL_ARRAY_BUFFER, 0);
    ma_batch.part = nullptr;
}
