// The hand-written liveries: invented colour schemes, one per bundled
// aircraft and store, and the rules that turn a point of a part into a
// colour. The rules respect the paint layout's sharing: texels that two
// parts show hold the common base colour and no mark.
#include <cmath>
#include <cstring>

#include "tools/images/img_font.h"
#include "tools/paints/pnt_livery.h"

namespace {

using img::rgb;
using img::Rgba;

// Columns of the fuselage rectangle from which its rows are shared with the
// stabilisers and nacelles.
constexpr float pnt_shared_from = 774.0f;

const Rgba pnt_gear_grey = rgb(188, 190, 196);
const Rgba pnt_blade_dark = rgb(46, 46, 50);
const Rgba pnt_tip_yellow = rgb(244, 196, 24);
const Rgba pnt_lit_window = rgb(255, 222, 150);
const Rgba pnt_lit_tail = rgb(255, 255, 255);
const Rgba pnt_black = rgb(0, 0, 0);

// stem, base, belly, accent, trim, wing, window, windows z0 z1 y0 y1 pitch,
// cheat y0 y1, belly y, registration z0 y0 h, lit, prop
const pnt_livery pnt_liveries[] = {
    // the airliner: white over grey, teal cheat line, coral trim
    {"United-Air", rgb(244, 244, 240), rgb(168, 172, 178), rgb(18, 120, 130), rgb(232, 96, 70),
     rgb(196, 200, 206), rgb(40, 52, 70), 8.0f, 50.0f, 0.9f, 1.5f, 0.55f, 0.2f, 0.6f, -1.2f,
     44.0f, -0.9f, 1.0f, 1, 0},
    // the light single: cream with a burgundy sweep
    {"Cessna 172SP", rgb(246, 242, 228), rgb(246, 242, 228), rgb(128, 28, 48), rgb(206, 160, 40),
     rgb(240, 236, 222), rgb(46, 58, 74), 1.6f, 3.2f, 0.25f, 0.75f, 0.0f, -0.1f, 0.05f, -9.0f,
     4.0f, -0.35f, 0.3f, 0, 1},
    // the light twin: silver with a navy line
    {"Meridian Twin", rgb(226, 228, 232), rgb(150, 154, 162), rgb(28, 44, 96), rgb(214, 170, 50),
     rgb(220, 222, 226), rgb(40, 50, 66), 2.2f, 5.2f, 0.15f, 0.6f, 0.7f, -0.15f, 0.0f, -0.55f,
     5.0f, -0.4f, 0.3f, 0, 1},
    // the tanker: two greys with a dark line
    {"KC-10", rgb(196, 200, 204), rgb(150, 156, 162), rgb(62, 70, 80), rgb(226, 200, 60),
     rgb(176, 180, 186), rgb(34, 40, 50), 6.0f, 38.0f, 0.55f, 1.05f, 0.55f, 0.1f, 0.35f, -1.3f,
     32.0f, -0.9f, 1.0f, 1, 0},
    // the carrier aircraft: pale grey, white belly, red band
    {"B-52G NASA", rgb(210, 212, 208), rgb(236, 236, 232), rgb(170, 40, 40), rgb(30, 30, 36),
     rgb(196, 198, 194), rgb(34, 40, 50), 4.0f, 8.0f, 0.7f, 1.1f, 0.9f, 0.0f, 0.3f, -0.8f,
     29.0f, -0.5f, 0.9f, 1, 0},
    // the re-entry glider: white over black tiles
    {"Shuttle Orbiter", rgb(240, 240, 238), rgb(36, 36, 40), rgb(36, 36, 40), rgb(200, 60, 40),
     rgb(240, 240, 238), rgb(30, 34, 40), 2.0f, 4.5f, 1.2f, 1.6f, 1.2f, -0.6f, -0.4f, -1.5f,
     20.0f, 0.5f, 0.9f, 0, 0},
    // the helicopter: orange over graphite
    {"Kestrel Utility", rgb(232, 122, 38), rgb(58, 60, 66), rgb(58, 60, 66), rgb(250, 250, 250),
     rgb(232, 122, 38), rgb(40, 56, 72), 0.6f, 2.6f, 0.6f, 1.2f, 0.0f, -0.1f, 0.05f, -0.3f,
     1.4f, -0.6f, 0.25f, 0, 1},
    // the sailplane: white with a green trim
    {"Swift 18", rgb(250, 250, 248), rgb(250, 250, 248), rgb(40, 150, 80), rgb(40, 150, 80),
     rgb(250, 250, 248), rgb(40, 56, 72), 0.9f, 2.0f, 0.1f, 0.5f, 0.0f, -0.1f, -0.05f, -9.0f,
     3.6f, -0.15f, 0.25f, 0, 0},
    // the Mars rocket glider: white with a rust trim
    {"Dust Devil", rgb(244, 242, 236), rgb(244, 242, 236), rgb(176, 78, 40), rgb(176, 78, 40),
     rgb(244, 242, 236), rgb(40, 56, 72), 0.6f, 1.8f, 0.1f, 0.5f, 0.0f, -0.1f, -0.05f, -9.0f,
     3.6f, -0.15f, 0.25f, 0, 0},
};

const pnt_store_livery pnt_stores[] = {
    {"Drop Tank 300 gal", rgb(214, 216, 212), rgb(196, 70, 40), rgb(150, 152, 150)},
    {"Gun 20 mm", rgb(78, 84, 74), rgb(210, 190, 60), rgb(58, 62, 56)},
    // the bomb: olive drab with the yellow nose band of a live store
    {"Bomb 750 lb", rgb(92, 100, 70), rgb(222, 192, 48), rgb(70, 76, 56)},
};

float pnt_frac(float lo, float hi, float v)
{
    return (hi > lo) ? (v - lo) / (hi - lo) : 0.0f;
}

// The column of the hinge line at the point's station; -1 where its element
// carries no control surface.
float pnt_hinge_at(const pnt_part& pp, const pnt_point& q)
{
    const int s0 = int(std::floor(q.sta)), s1 = int(std::ceil(q.sta));
    if (s0 < 0 || s1 >= pp.sdim || s1 >= 20) return -1.0f;
    const float* h = (q.ring < 6.5f) ? pp.hinge_px : pp.hinge2_px;
    if (h[s0] < 0.0f || h[s1] < 0.0f) return -1.0f;
    return h[s0] + (q.sta - float(s0)) * (h[s1] - h[s0]);
}

bool pnt_in_windows(const pnt_livery& L, const pnt_point& q)
{
    if (q.s_px >= pnt_shared_from) return false;
    if (q.y < L.win_y0 || q.y > L.win_y1 || q.z < L.win_z0 || q.z > L.win_z1) return false;
    if (L.win_pitch <= 0.0f) return true;
    return std::fmod(q.z - L.win_z0, L.win_pitch) < 0.5f * L.win_pitch;
}

// Coverage of the registration at a fuselage point: read from outside on
// both sides, so the right side (x > 0) carries it mirrored along the body.
float pnt_registration(const pnt_aircraft& ac, const pnt_point& q)
{
    const pnt_livery& L = *ac.liv;
    const pnt_text_mask& m = ac.reg;
    if (m.em <= 0 || L.reg_h <= 0.0f) return 0.0f;
    const float per_m = float(m.em) / L.reg_h;
    float u = (q.z - L.reg_z0) * per_m;
    if (q.x > 0.0f) u = float(m.w) - u;
    const float v = (q.y - L.reg_y0) * per_m + float(m.base);
    if (u < 0.0f || v < 0.0f) return 0.0f;
    return m.at(int(u), int(v));
}

Rgba pnt_fuselage(const pnt_aircraft& ac, const pnt_point& q)
{
    const pnt_livery& L = *ac.liv;
    if (q.s_px >= pnt_shared_from) return L.base;
    Rgba c = (q.y < L.belly_y) ? L.belly : L.base;
    if (q.y >= L.cheat_y0 && q.y <= L.cheat_y1 && q.z < L.win_z1) c = L.accent;
    if (pnt_in_windows(L, q)) c = L.window;
    const float cov = pnt_registration(ac, q);
    if (cov > 0.0f) c = img::mix(c, L.trim, cov);
    return c;
}

// The fin's tail mark: a swept band over its upper part with a trim stripe
// below it.
Rgba pnt_fin(const pnt_livery& L, const pnt_part& pp, const pnt_point& q)
{
    const float f = pnt_frac(pp.lo[1], pp.hi[1], q.y), g = pnt_frac(pp.lo[2], pp.hi[2], q.z);
    if (f > 0.34f + 0.25f * (1.0f - g)) return L.accent;
    if (f > 0.22f + 0.25f * (1.0f - g)) return L.trim;
    return L.base;
}

bool pnt_tail_light(const pnt_part& pp, const pnt_point& q)
{
    const float f = pnt_frac(pp.lo[1], pp.hi[1], q.y), g = pnt_frac(pp.lo[2], pp.hi[2], q.z);
    return f > 0.8f && g > 0.75f;
}

}  // namespace

// Aircraft built on another's airframe wear that aircraft's livery; so do
// their numbered variants in the same folder ("Meridian Legacy 2").
const struct {
    const char* stem;
    const char* wears;
} pnt_same_airframe[] = {
    {"Meridian Legacy", "Meridian Twin"},  // the twin with a legacy bitmap panel
};

const pnt_livery* pnt_find_livery(const std::string& stem)
{
    std::string look = stem;
    for (const auto& a : pnt_same_airframe) {
        const std::string base = a.stem;
        const bool variant = look.size() > base.size() + 1 && look.compare(0, base.size() + 1, base + " ") == 0 &&
                             look.find_first_not_of("0123456789", base.size() + 1) == std::string::npos;
        if (look == base || variant) look = a.wears;
    }
    for (const pnt_livery& L : pnt_liveries)
        if (look == L.stem) return &L;
    return nullptr;
}

const pnt_store_livery* pnt_find_store(const std::string& name)
{
    for (const pnt_store_livery& s : pnt_stores)
        if (name == s.name) return &s;
    return nullptr;
}

bool pnt_render_text(const std::string& text, pnt_text_mask* out)
{
    img::Font font;
    if (!font.open(std::string(AVIORA_FONT_DIR) + "/DejaVuSans-Bold.ttf", 64)) return false;
    const int pad = 4;
    const int w = int(std::ceil(font.measure(text))) + 2 * pad;
    img::Canvas cv(w, 96);
    font.text(cv, text, float(pad), 20.0f, rgb(255, 255, 255));
    out->w = w;
    out->h = 96;
    out->base = 20;
    // letter height: the cap height of the face at this size
    out->em = 47;
    out->cov.assign(size_t(w) * 96, 0.0f);
    for (int y = 0; y < 96; y++)
        for (int x = 0; x < w; x++) out->cov[size_t(y) * w + x] = cv.at(x, y).a;
    return true;
}

Rgba pnt_colour(const pnt_aircraft& ac, const pnt_part& pp, const pnt_point& q, int lit)
{
    const pnt_livery& L = *ac.liv;
    const int part = pp.part;
    if (lit) {
        if (part == 44 && pnt_in_windows(L, q)) return pnt_lit_window;
        if ((part == 18 || part == 19) && pnt_tail_light(pp, q)) return pnt_lit_tail;
        return pnt_black;
    }
    if (part < 8) return (q.t_px - 261.0f > 0.88f * 128.0f) ? pnt_tip_yellow : pnt_blade_dark;
    if (part == 16 || part == 17) return L.base;  // shared with the fuselage's rear quarter
    if (part >= 28 && part < 44) return L.base;
    if (part >= 44) {
        if (part == 44) return pnt_fuselage(ac, q);
        if (part >= 61) return pnt_gear_grey;
        return L.base;
    }
    Rgba c = (part == 18 || part == 19) ? pnt_fin(L, pp, q) : L.wing;
    if (part == 8 || part == 9) {
        // the walkway over the inner wing
        const float span = pnt_frac(0.0f, float(pp.sdim - 1), q.sta);
        const float chord = pnt_frac(774.0f, 1024.0f, q.s_px);
        if (span > 0.06f && span < 0.2f && chord > 0.3f && chord < 0.65f) c = img::scaled(c, 0.82f);
    }
    const float h = pnt_hinge_at(pp, q);
    if (h >= 0.0f && std::fabs(q.s_px - h) < 1.0f) c = img::scaled(c, 0.55f);
    return c;
}

Rgba pnt_background(const pnt_aircraft& ac, int s_px, int t_px, int paint2, int lit)
{
    if (lit) return pnt_black;
    if (!paint2 && s_px < 16 && ((t_px >= 131 && t_px < 259) || (t_px >= 392 && t_px < 520))) return pnt_gear_grey;
    return ac.liv->base;
}

Rgba pnt_store_colour(const pnt_store_livery& sl, float z_frac)
{
    if (z_frac < 0.1f || (z_frac > 0.46f && z_frac < 0.52f)) return sl.band;
    return sl.base;
}

int pnt_store_fin_at(int s_px)
{
    for (int f = 0; f < 4; f++)
        if (s_px >= 263 + 42 * f && s_px < 302 + 42 * f) return f;
    return -1;
}

img::Canvas pnt_prop_disc(int n)
{
    img::Canvas cv(n, n);
    const float c = 0.5f * float(n), R = 0.5f * float(n);
    for (int t = 0; t < n; t++)
        for (int s = 0; s < n; s++) {
            const float dx = float(s) + 0.5f - c, dy = float(t) + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy) / R;
            if (r > 1.0f) continue;  // transparent beyond the disc
            const float ang = std::atan2(dy, dx);
            // two blades' blur: a faint streak pattern, thicker near the hub
            const float streak = 0.85f + 0.15f * std::cos(2.0f * ang);
            Rgba px = rgb(40, 40, 44, (0.30f - 0.12f * r) * streak);
            if (r < 0.1f) px = rgb(60, 60, 64, 0.9f);
            if (r > 0.86f && r < 0.94f) px = rgb(244, 196, 24, 0.45f * streak);
            // the rim fades over its last texel
            px.a *= img::clampf((1.0f - r) * R, 0.0f, 1.0f);
            cv.at(s, t) = px;
        }
    return cv;
}
