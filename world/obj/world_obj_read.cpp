// The object reader: finds a model by its key or makes it from an object
// file (versions 2 and 700) or a built-in type, with its textures from the
// object texture ring, its normals, its display lists (the renderer's, through
// world_imports) and its pruned per-frame command lists.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "world/world.h"
#include "platform/platform.h"
#include "world/world_local.h"

vec_ins_struct zero_ins;

// ===========================================================================
// Texture ring: slots 500 ... 999, each remembered by the path loaded into it
// ===========================================================================
static constexpr int OBJ_TEX_FIRST = 500;
static constexpr int OBJ_TEX_RING = 500;
static constexpr int TEX_NONE = 479;  // no night image

static int tex_ind = 0;
static std::string obj_tex_path_reg[OBJ_TEX_RING];
static std::string obj_tex_path_lit[OBJ_TEX_RING];

// The slot holding path, loading it into the next ring slot when no slot
// does; keep when the file cannot be loaded. own names the paths of the
// slots loaded by this kind (day or night), other those of the other kind.
static int obj_ring_load(const std::string& path, int mode, int keep, std::string* own, std::string* other)
{
    int slot = keep;
    for (int k = 0; k < tex_ind; k++)
        if (own[k] == path) slot = OBJ_TEX_FIRST + k;
    if (slot != keep) return slot;
    if (!OGL_texbmp(-100, OBJ_TEX_FIRST + tex_ind, mode, path)) return keep;
    own[tex_ind] = path;
    // The slot now holds this image only: a path the other kind left there
    // must not find it any more.
    other[tex_ind].clear();
    slot = OBJ_TEX_FIRST + tex_ind;
    tex_ind = (tex_ind + 1) % OBJ_TEX_RING;
    return slot;
}

// ===========================================================================
// Words and lines of the object file (current input stream)
// ===========================================================================
static bool obj_is_separator(int c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// One word: separators skipped, then up to the next separator, which stays
// unread (so that the rest of the word's line can still be skipped); at most
// dim - 1 characters kept, the rest dropped.
static void obj_word(char* out, int dim)
{
    VInStream& s = inf[inf_use];
    int c = s.peek();
    while (c != EOF && obj_is_separator(c)) {
        s.get();
        c = s.peek();
    }
    int n = 0;
    while (c != EOF && !obj_is_separator(c)) {
        s.get();
        if (n < dim - 1) out[n++] = char(c);
        c = s.peek();
    }
    out[n] = 0;
}

// The path names something outside the folders objects come from.
static bool obj_path_unsafe(const std::string& path)
{
    for (std::size_t k = 0; k + 1 < path.size(); k++)
        if (path[k] == '.' && path[k + 1] == '.' && (k == 0 || is_a_dir_char(path[k - 1])) &&
            (k + 2 == path.size() || is_a_dir_char(path[k + 2])))
            return true;
    return false;
}

// An absolute object path is taken only inside the program folder.
static bool obj_file_path_ok(const std::string& key)
{
    if (key.empty() || obj_path_unsafe(key)) return false;
    if (key[0] != '/') return true;
    if (key.size() < app_path.size()) return false;
    for (std::size_t k = 0; k < app_path.size(); k++) {
        char a = key[k], b = app_path[k];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

// A texture word names a file in the texture folder, never beside or above it.
static bool obj_tex_word_ok(const char* word)
{
    if (word[0] == 0 || is_a_dir_char(word[0])) return false;
    return std::strstr(word, "..") == nullptr;
}

// ===========================================================================
// Command words
// ===========================================================================
static bool obj_same_nocase(const char* a, const char* b)
{
    for (; *a && *b; a++, b++) {
        char x = *a, y = *b;
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return *a == 0 && *b == 0;
}

// What made the object file being read unusable (empty while it reads
// well); the reading stops at the first fault.
static std::string obj_fault;

// Files left out while read on a worker thread, where no message can show;
// the main thread shows them after the load.
static std::vector<std::array<std::string, 4>> obj_left_out;

static void obj_bad_type(const std::string&, const std::string& word)
{
    // a value that could not be read is the fault, not the word it left
    if (!obj_fault.empty() || inf[1].fail()) return;
    // the word is the file's own text: only its beginning goes into the message
    obj_fault = word.empty() ? "The file ends before its end command."
                             : "I cannot find a poly type for: \"" + word.substr(0, 60) + "\"";
}

// The file being read has failed (a value that is no number, or the end
// came early) or has given a fault: no more is read from it.
static bool obj_stopped() { return !obj_fault.empty() || inf[1].fail(); }

int get_poly_type(const std::string& key, int version, int* count)
{
    *count = 0;
    if (version == 2) {
        const int n = int_scan(key);
        // Numbers outside the format (and strips of a single pair, which
        // have no quad to take a normal from) are refused.
        if (n == 99) return OBJ_FILE_END;
        if (n < -1) {
            *count = n == INT32_MIN ? INT32_MAX : -n;
            return OBJ_QUAD_STRIP;
        }
        if (n >= 1 && n <= 8) {
            if (n == 6 || n == 7) {
                *count = 4;
                return OBJ_QUAD;
            }
            *count = n > 4 ? 4 : n;
            return n;
        }
        obj_bad_type(key, std::to_string(n));
        return 0;
    }

    static char word[500];
    obj_word(word, 500);
    struct kw {
        const char* name;
        int code;
        int verts;  // -1: the count follows on the line
    };
    static const kw table[] = {
        {"light", 1, 1}, {"line", 2, 2}, {"tri", 3, 3}, {"quad", 4, 4}, {"quad_hard", 5, 4}, {"smoke_black", 6, 0}, {"smoke_white", 7, 0}, {"quad_movie", 8, 4}, {"polygon", 9, -1}, {"quad_strip", 10, -1}, {"tri_strip", 11, -1}, {"tri_fan", 12, -1}, {"shade_flat", 22, 0}, {"shade_smooth", 23, 0}, {"ATTR_shade_flat", 22, 0}, {"ATTR_shade_smooth", 23, 0}, {"ATTR_ambient_rgb", 24, 0}, {"ATTR_difuse_rgb", 25, 0}, {"ATTR_specular_rgb", 26, 0}, {"ATTR_emission_rgb", 27, 0}, {"ATTR_shiny_rat", 28, 0}, {"ATTR_no_depth", 29, 0}, {"ATTR_depth", 30, 0}, {"ATTR_no_cull", 31, 0}, {"ATTR_cull", 32, 0}, {"ATTR_LOD", 34, 0}, {"ATTR_poly_os", 33, 0}, {"ATTR_reset", 35, 0}, {"end", 99, 0}};
    for (const kw& k : table) {
        if (!obj_same_nocase(word, k.name)) continue;
        if (k.verts >= 0) {
            *count = k.verts;
            return k.code;
        }
        const int n = int_scan(key);
        // The fewest vertices that make the shape, and that its normals
        // are taken from.
        const int least = k.code == OBJ_POLYGON ? 2 : k.code == OBJ_TRI_STRIP ? 1
                                                                              : 3;
        if (n < least) {
            obj_bad_type(key, word);
            return 0;
        }
        *count = n;
        return k.code;
    }
    if (std::strncmp(word, "ATTR", 4) == 0) return OBJ_ATTR_OTHER;
    obj_bad_type(key, word);
    return 0;
}

// ===========================================================================
// Reading the commands
// ===========================================================================
// The next number of the file, as a float.
static float obj_num(const std::string& key) { return flt_scan(key); }

static float* obj_dat(int M, int L, int C) { return vec_mod[M].vec_lod[L].vec_act[C].dat; }

static void obj_read_v2(int M, int L, int t, int count, const std::string& key)
{
    int C = 0;
    float col[3] = {0, 0, 0};
    float st[4][2] = {};
    if (t == OBJ_LIGHT || t == OBJ_LINE) {
        for (float& c : col) c = obj_num(key) * 0.1f;
    } else if (t == OBJ_TRI || t == OBJ_QUAD || t == OBJ_QUAD_HARD || t == OBJ_QUAD_MOVIE) {
        const float s1 = obj_num(key), s2 = obj_num(key), t1 = obj_num(key), t2 = obj_num(key);
        const float corner[4][2] = {{s2, t2}, {s2, t1}, {s1, t1}, {s1, t2}};
        std::memcpy(st, corner, sizeof st);
    }
    lin_scan(key);

    if (t == OBJ_LIGHT || t == OBJ_LINE) {
        for (int k = 0; k < count && !obj_stopped(); k++) {
            build_cmd(M, L, &C, t == OBJ_LIGHT ? OBJ_LIGHT_VRT : OBJ_LINE_VRT);
            float* d = obj_dat(M, L, C);
            for (int i = 0; i < 3; i++) d[i] = obj_num(key);
            for (int i = 0; i < 3; i++) d[3 + i] = col[i];
        }
    } else if (t == OBJ_QUAD_STRIP) {
        for (int k = 0; k < count && !obj_stopped(); k++) {
            build_cmd(M, L, &C, OBJ_NORMAL);
            build_cmd(M, L, &C, OBJ_TEX_VRT);
            const int a = C;
            build_cmd(M, L, &C, OBJ_TEX_VRT);
            const int b = C;
            float* A = obj_dat(M, L, a);
            float* B = obj_dat(M, L, b);
            for (int i = 0; i < 3; i++) A[i] = obj_num(key);
            for (int i = 0; i < 3; i++) B[i] = obj_num(key);
            A[3] = obj_num(key);
            B[3] = obj_num(key);
            A[4] = obj_num(key);
            B[4] = obj_num(key);
        }
    } else {
        build_cmd(M, L, &C, OBJ_NORMAL);
        for (int k = 0; k < count && !obj_stopped(); k++) {
            build_cmd(M, L, &C, t == OBJ_QUAD_MOVIE ? OBJ_MOVIE_VRT : OBJ_TEX_VRT);
            float* d = obj_dat(M, L, C);
            for (int i = 0; i < 3; i++) d[i] = obj_num(key);
            d[3] = st[k][0];
            d[4] = st[k][1];
        }
    }
}

// Reads the data of command t (already appended at *C) of a version-700
// file; an "ATTR_LOD" moves the reading on to a new level in *L.
static void obj_read_v700(int M, int* L, int C, int t, int count, bool* first_level, const std::string& key)
{
    const bool numbers_on_line = t == OBJ_SHINY || t == OBJ_POLY_OS || t == OBJ_LOD ||
                                 (t >= OBJ_AMBIENT && t <= OBJ_EMISSION) || t == OBJ_SMOKE_BLACK ||
                                 t == OBJ_SMOKE_WHITE;
    if (!numbers_on_line) lin_scan(key);
    if (t == OBJ_TRI || t == OBJ_QUAD || t == OBJ_QUAD_HARD || t == OBJ_QUAD_MOVIE || t == OBJ_POLYGON)
        build_cmd(M, *L, &C, OBJ_NORMAL);

    if (t == OBJ_SHINY || t == OBJ_POLY_OS) {
        obj_dat(M, *L, C)[0] = obj_num(key);
    } else if (t == OBJ_LOD) {
        const float near = obj_num(key), far = obj_num(key);
        if (*first_level) {
            *first_level = false;
        } else {
            vec_mod[M].vec_lod.push_back(zero_lod);
            *L = int(vec_mod[M].vec_lod.size()) - 1;
        }
        vec_lod_struct& lod = vec_mod[M].vec_lod[*L];
        lod.dis_near_sqr = near * near;
        lod.dis_far_sqr = far * far;
    } else if (t >= OBJ_AMBIENT && t <= OBJ_EMISSION) {
        float* d = obj_dat(M, *L, C);
        for (int i = 0; i < 3; i++) d[i] = obj_num(key);
    } else if (t == OBJ_SMOKE_BLACK || t == OBJ_SMOKE_WHITE) {
        float* d = obj_dat(M, *L, C);
        for (int i = 0; i < 4; i++) d[i] = obj_num(key);
    } else {
        // clang-format off
        const int vrt = t == OBJ_LIGHT ? OBJ_LIGHT_VRT
                        : t == OBJ_LINE ? OBJ_LINE_VRT
                        // clang-format on
                        : t == OBJ_QUAD_MOVIE ? OBJ_MOVIE_VRT
                                              : OBJ_TEX_VRT;
        for (int k = 0; k < count && !obj_stopped(); k++) {
            if (((t == OBJ_QUAD_STRIP || t == OBJ_TRI_STRIP) && k % 2 == 0) || t == OBJ_TRI_FAN)
                build_cmd(M, *L, &C, OBJ_NORMAL);
            build_cmd(M, *L, &C, vrt);
            float* d = obj_dat(M, *L, C);
            for (int i = 0; i < 3; i++) d[i] = obj_num(key);
            if (t == OBJ_LIGHT || t == OBJ_LINE) {
                for (int i = 0; i < 3; i++) d[3 + i] = obj_num(key) * 0.1f;
            } else {
                d[3] = obj_num(key);
                d[4] = obj_num(key);
            }
        }
    }
    if (numbers_on_line || count != 0) lin_scan(key);
}

static void obj_read_file(int M, int version, int build_type, const std::string& key)
{
    vec_mod_struct& mod = vec_mod[M];
    if (version == 700) lin_scan(key);

    std::string folder;
    if (build_type == 10) {
        folder = stl.custom_scene_path + "custom object textures:";
    } else if (build_type == 11) {
        folder = aut_path + "custom object textures:";
    } else {
        std::size_t cut = 1;
        for (std::size_t k = key.size(); k-- > 1;)
            if (is_a_dir_char(key[k])) {
                cut = k + 1;
                break;
            }
        folder = key.substr(0, cut);
    }

    static char word[150];
    obj_word(word, 150);
    lin_scan(key);
    if (obj_tex_word_ok(word)) {
        const std::string tex_path_reg = folder + word + ".bmp";
        const std::string tex_path_lit = folder + word + "LIT.bmp";
        mod.tex1 = obj_ring_load(tex_path_reg, -111, TEX_BLANK, obj_tex_path_reg, obj_tex_path_lit);
        mod.tex2 = obj_ring_load(tex_path_lit, -108, TEX_NONE, obj_tex_path_lit, obj_tex_path_reg);
    }
    if (platform_imports.program != APP_SCENERY_EDITOR) mod.mod_type = 2;

    int L = 0;
    bool first_level = true;
    for (;;) {
        int count = 0;
        const int t = get_poly_type(key, version, &count);
        if (t == OBJ_FILE_END || t == 0 || obj_stopped()) break;
        int C = 0;
        build_cmd(M, L, &C, t);
        if (version == 2)
            obj_read_v2(M, L, t, count, key);
        else
            obj_read_v700(M, &L, C, t, count, &first_level, key);
        if (count > 0) {
            // clang-format off
            const int end = t == OBJ_LIGHT ? OBJ_LIGHT_END
                            : t == OBJ_LINE ? OBJ_LINE_END
                            // clang-format on
                            : t == OBJ_QUAD_MOVIE ? OBJ_MOVIE_END
                                                  : OBJ_END;
            build_cmd(M, L, &C, end);
        }
    }
}

// ===========================================================================
// Finishing: normals and display lists (the renderer's), pruning
// ===========================================================================
static void obj_pos(const std::vector<vec_act_struct>& acts, int k, float p[3])
{
    if (k < 0 || k >= int(acts.size())) {
        p[0] = p[1] = p[2] = 0.0f;
        return;
    }
    for (int i = 0; i < 3; i++) p[i] = acts[k].dat[i];
}

void OBJ_set_normals(int M, int L)
{
    std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
    int crt_typ = 0;
    int frs_vrt = 0;
    const int n = int(acts.size());
    for (int C = 0; C < n; C++) {
        const int code = acts[C].act;
        if (code >= 1 && code <= 12 && code != OBJ_SMOKE_BLACK && code != OBJ_SMOKE_WHITE) {
            crt_typ = code;
            frs_vrt = C + 2;
        } else if (code < 13 || code > 17) {
            crt_typ = 0;
        }
        if (code != OBJ_NORMAL) continue;

        int p1, p2, p3;
        switch (crt_typ) {
        case 3:
        case 4:
        case 5:
        case 8:
        case 9:
            p1 = C + 1, p2 = C + 2, p3 = C + 3;
            break;
        case 10:
            if (C >= 1 && acts[C - 1].act == OBJ_QUAD_STRIP)
                p1 = C + 1, p2 = C + 5, p3 = C + 4;  // the first pair takes the first quad's normal
            else
                p1 = C - 2, p2 = C + 2, p3 = C + 1;
            break;
        case 11:
            p1 = C - 1, p2 = C + 2, p3 = C + 1;
            break;
        case 12:
            p1 = frs_vrt, p2 = C + 1, p3 = C + 3;
            if (C + 2 < n && acts[C + 2].act == OBJ_END) p3 = frs_vrt + 4;
            break;
        default:
            __MACIBM_alert(0, "Trying to do a normal vector for a non-planar shape!", "", "", "", ALERT_FATAL,
                           "IO_OBJ", __LINE__);
            return;
        }
        float P1[3], P2[3], P3[3];
        obj_pos(acts, p1, P1);
        obj_pos(acts, p2, P2);
        obj_pos(acts, p3, P3);
        const double a[3] = {double(P1[0]) - P2[0], double(P1[1]) - P2[1], double(P1[2]) - P2[2]};
        const double b[3] = {double(P3[0]) - P2[0], double(P3[1]) - P2[1], double(P3[2]) - P2[2]};
        const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
        float* d = acts[C].dat;
        if (len > 0.0 && std::isfinite(len)) {
            d[0] = float(c[0] / len);
            d[1] = float(c[1] / len);
            d[2] = float(c[2] / len);
        } else {
            d[0] = 0.0f;
            d[1] = 1.0f;
            d[2] = 0.0f;
        }
    }
}

static void obj_finish(int M)
{
    const int levels = int(vec_mod[M].vec_lod.size());
    for (int L = 0; L < levels; L++) OBJ_set_normals(M, L);
    world_imports.obj_compile_lists(M);
    // The scenery editor keeps every command: it edits and redraws them.
    if (platform_imports.program == APP_SCENERY_EDITOR) return;
    for (int L = 0; L < levels; L++) {
        std::vector<vec_act_struct>& acts = vec_mod[M].vec_lod[L].vec_act;
        static std::vector<char> keep;
        keep.assign(acts.size(), 0);
        for (int C = 0; C < int(acts.size()); C++) keep[C] = char(cmd_is_ACT(M, L, C));
        std::size_t w = 0;
        for (std::size_t C = 0; C < acts.size(); C++)
            if (keep[C]) acts[w++] = acts[C];
        acts.resize(w);
    }
}

// ===========================================================================
// The entry
// ===========================================================================
// A damaged file: what was read of it is dropped, and the model stays under
// its key with one empty level, so that every placement of the file draws
// nothing and the file is named once.
static void obj_leave_out(int M, const std::string& key)
{
    vec_mod_struct& mod = vec_mod[M];
    mod.vec_lod.assign(1, zero_lod);
    mod.vec_lod[0].dis_near_sqr = 0.0f;
    mod.vec_lod[0].dis_far_sqr = 100000000.0f;
    // a path too long for a message line is shown by its end, which names the file
    const std::size_t room = std::size_t(ALERT_LINE_LIMIT) - 1;
    const std::string shown = key.size() < room ? key : "..." + key.substr(key.size() - (room - 3));
    std::array<std::string, 4> m = {"An object file is damaged and was left out!", shown, obj_fault,
                                    "The scenery goes on without this object."};
    obj_fault.clear();
    if (alert_on_worker_thread()) {
        obj_left_out.push_back(std::move(m));
        return;
    }
    MACIBM_alert(0, m[0], m[1], m[2], m[3], ALERT_MESSAGE);
}

// Heights beyond this are taken as this (m): a taller object is no object.
static constexpr float OBJ_DH_MAX = 10000.0f;

int build_obs(float x_cent, float z_cent, float psi, float dh, const std::string& basic_path,
              int object_type, int build_type)
{
    if (object_type < 1 || object_type > 106) {
        __MACIBM_alert(0, "Illegal object type!", "", "", "", ALERT_FATAL, "IO_OBJ", __LINE__);
        return -1;
    }
    if (build_type < 10 || build_type > 13) {
        __MACIBM_alert(0, "Illegal build type!", "", "", "", ALERT_FATAL, "IO_OBJ", __LINE__);
        return -1;
    }
    if (!std::isfinite(dh)) dh = 0.0f;
    if (dh > OBJ_DH_MAX) dh = OBJ_DH_MAX;

    std::string key = basic_path;
    set_dir_chars(&key);
    if (dh > 0.0f) {
        char digits[12];
        const int v = basic_path == "HELIPAD SO GIVE EXACT HEIGHT!" ? int(dh * 10.0f) : int(dh * 0.1f);
        int_to_str(v, digits, 1);
        key += digits;
    }

    int M = -1;
    for (int k = int(vec_mod.size()) - 1; k >= 0; k--)
        if (!vec_mod[k].path.empty() && vec_mod[k].path == key) {
            M = k;
            break;
        }

    const bool from_file = object_type == 8 || object_type == 106;
    const bool found = M >= 0;
    int version = 0;
    if (!found && from_file) {
        inf_use = 1;
        if (obj_file_path_ok(key)) {
            if (inf_open(key, 0, 2, 0))
                version = 2;
            else if (inf_open(key, 0, 700, 0))
                version = 700;
        }
        if (version == 0) {
            inf[1].close();
            inf[1].clear();
            inf_use = 0;
            return -1;
        }
    }
    if (!found) {
        vec_mod.push_back(zero_mod);
        M = int(vec_mod.size()) - 1;
        vec_mod[M].vec_lod.push_back(zero_lod);
        OBJ_merge_reset();
    }

    if (build_type == 10 && platform_imports.program == APP_SCENERY_EDITOR) {
        // The editor keeps its whole tile in the first cell, positions in
        // degrees (x the longitude, z the latitude), with no ground under them.
        vec_ins_struct ins = zero_ins;
        ins.mod = M;
        ins.xyzpsi[0] = x_cent;
        ins.xyzpsi[1] = 0.0f;
        ins.xyzpsi[2] = z_cent;
        ins.xyzpsi[3] = psi;
        buc[0][0].vec_ins.push_back(ins);
    } else if (build_type == 10) {
        float vx, vy, vz;
        int i = 0, j = 0;
        const float y = world_imports.find_local_y(x_cent, z_cent, &vx, &vy, &vz, &i, &j, 0);
        i = i < 0 ? 0 : (i >= REGN_DIM_I ? REGN_DIM_I - 1 : i);
        j = j < 0 ? 0 : (j >= REGN_DIM_J ? REGN_DIM_J - 1 : j);
        vec_ins_struct ins = zero_ins;
        ins.mod = M;
        ins.xyzpsi[0] = x_cent;
        ins.xyzpsi[1] = y;
        ins.xyzpsi[2] = z_cent;
        ins.xyzpsi[3] = psi;
        buc[i][j].vec_ins.push_back(ins);
    }
    if (found) return M;

    vec_mod_struct& mod = vec_mod[M];
    mod.path = key;
    mod.mod_type = platform_imports.program == APP_SCENERY_EDITOR ? object_type : 1;
    mod.tex1 = TEX_BLANK;
    mod.tex2 = TEX_NONE;
    mod.vec_lod[0].dis_near_sqr = 0.0f;
    mod.vec_lod[0].dis_far_sqr = 100000000.0f;

    if (!from_file) {
        int C = 0;
        // Type 7 has no built-in shape: the editor, which shows objects as
        // map icons, keeps it as an empty model.
        if (platform_imports.program != APP_SCENERY_EDITOR || object_type != 7)
            build_default_object(object_type, dh, basic_path, M, 0, &C);
        // The scenery editor keeps the object type as the model kind.
        if (platform_imports.program == APP_SCENERY_EDITOR) vec_mod[M].mod_type = object_type;
    } else {
        obj_fault.clear();
        io_soft_scan++;
        obj_read_file(M, version, build_type, key);
        io_soft_scan--;
        if (obj_fault.empty() && inf[1].fail()) obj_fault = "A value is no number, or the file ends early.";
        inf[1].close();
        inf[1].clear();
        inf_use = 0;
        if (!obj_fault.empty()) obj_leave_out(M, key);
    }
    obj_finish(M);
    return M;
}

std::vector<std::array<std::string, 4>> obj_take_left_out()
{
    std::vector<std::array<std::string, 4>> out;
    out.swap(obj_left_out);
    return out;
}

void obj_show_left_out()
{
    for (const auto& m : obj_take_left_out()) MACIBM_alert(0, m[0], m[1], m[2], m[3], ALERT_MESSAGE);
}
