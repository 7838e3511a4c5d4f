// Description files of the bundled aircraft and stores. A line is a keyword
// and its values, in the aircraft file's units (feet, pounds, knots,
// degrees); '#' starts a comment. Any field of the aircraft record may be
// set by its own name ("m_max 2450", "engn_type[0-3] 5", "Croot[8] 5.3");
// the keywords below build what takes many fields: lifting parts with their
// elements and sections, bodies from a few outline stations, gear legs and
// rotor blades. A description that states no stall speed (Vs_kts, Vso_kts)
// gets the one its wing gives once the polars are made; "slow_kts" then
// names the parts' slowest speed for their Reynolds numbers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <type_traits>

#include "acg_local.h"

namespace {

// ---- fields by name ----------------------------------------------------------------
struct field_t {
    std::size_t offset;
    char kind;    // 'f' float, 'i' int, 'c' text
    int dims[4];  // extent of each index, 0 past the last
};

template <class T>
constexpr char kind_of()
{
    return std::is_same_v<T, float> ? 'f' : std::is_same_v<T, char> ? 'c'
                                                                    : 'i';
}

void parse_dims(const char* s, int* dims)
{
    int n = 0;
    for (; *s && n < 4; s++)
        if (*s == '[') dims[n++] = std::atoi(s + 1);
}

// The record's fields as data: one row each, read into the map on first use
// (as rows, not as a statement each, the table costs the compiler nothing).
struct field_row {
    const char* name;
    std::size_t offset;
    char kind;
    const char* dims;  // "[4][10]", "" for a single value
};
#define ACG_FIELD(fname, foffset, ftype, fdims) {#fname, offsetof(veh_struct, fname), kind_of<ftype>(), #fdims},
#define ACG_PAD(name, offset, bytes)
const field_row veh_rows[] = {VEH_BODY_LAYOUT(ACG_FIELD, ACG_PAD)};
#undef ACG_FIELD
#undef ACG_PAD

const std::map<std::string, field_t>& veh_fields()
{
    static std::map<std::string, field_t> m;
    if (!m.empty()) return m;
    for (const field_row& r : veh_rows) {
        field_t f{r.offset, r.kind, {0, 0, 0, 0}};
        parse_dims(r.dims, f.dims);
        m[r.name] = f;
    }
    return m;
}

const std::map<std::string, field_t>& wpn_fields()
{
    static std::map<std::string, field_t> m;
    if (!m.empty()) return m;
// clang-format off
#define ACG_W(name, type) m[#name] = field_t{offsetof(wpn_struct, name), kind_of<type>(), {0, 0, 0, 0}};
    ACG_W(type, int32_t) ACG_W(x_wpn_att, float) ACG_W(y_wpn_att, float) ACG_W(z_wpn_att, float)
    ACG_W(cgY, float) ACG_W(cgZ, float) ACG_W(las_range, float) ACG_W(conv_range, float)
    ACG_W(bul_rounds_per_sec, float) ACG_W(bul_rounds, float) ACG_W(bul_muzzle_speed, float)
    ACG_W(bul_area, float) ACG_W(added_mass, float) ACG_W(total_weapon_mass_max, float)
    ACG_W(fuel_warhead_mass_max, float) ACG_W(warhead_type, int32_t) ACG_W(mis_drag_co, float)
    ACG_W(gun_del_psi_deg_max, float) ACG_W(gun_del_the_deg_max, float)
    ACG_W(s_frn, float) ACG_W(s_sid, float) ACG_W(s_top, float)
#undef ACG_W
        // clang-format on
        return m;
}

// ---- one line at a time -------------------------------------------------------------
struct reader {
    std::string file;
    int line_no = 0;
    std::string error;
    float slow_kts = 0.0f;  // the parts' slowest speed where no stall speed is stated
    bool fail(const std::string& what)
    {
        if (error.empty()) error = file + ":" + std::to_string(line_no) + ": " + what;
        return false;
    }
};

std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream s(line);
    std::string w;
    while (s >> w) out.push_back(w);
    return out;
}

bool to_float(const std::string& s, float* v)
{
    char* end = nullptr;
    *v = std::strtof(s.c_str(), &end);
    return end && *end == 0 && !s.empty() && std::isfinite(*v);
}

// "name", "name[3]", "name[2-5]", "name[8][0-3]": the name and, per index,
// its first and last value.
bool parse_target(const std::string& t, std::string* name, std::vector<std::pair<int, int>>* idx)
{
    const std::size_t b = t.find('[');
    *name = t.substr(0, b);
    idx->clear();
    std::size_t at = b;
    while (at != std::string::npos && at < t.size()) {
        const std::size_t e = t.find(']', at);
        if (t[at] != '[' || e == std::string::npos) return false;
        const std::string in = t.substr(at + 1, e - at - 1);
        const std::size_t dash = in.find('-', 1);
        const int lo = std::atoi(in.c_str());
        const int hi = dash == std::string::npos ? lo : std::atoi(in.c_str() + dash + 1);
        if (hi < lo) return false;
        idx->push_back({lo, hi});
        at = e + 1;
    }
    return true;
}

// Sets a field of `base` (a record laid out by `fields`) from the words of a
// line: one value fills every element named, several go one per element.
bool set_field(reader& r, const std::map<std::string, field_t>& fields, void* base,
               const std::vector<std::string>& w, const std::string& rest)
{
    std::string name;
    std::vector<std::pair<int, int>> idx;
    if (!parse_target(w[0], &name, &idx)) return r.fail("bad index in " + w[0]);
    const auto it = fields.find(name);
    if (it == fields.end()) return r.fail("no field " + name);
    const field_t& f = it->second;
    int ndims = 0;
    while (ndims < 4 && f.dims[ndims]) ndims++;
    char* p = static_cast<char*>(base) + f.offset;
    if (f.kind == 'c') {
        // Text: the last extent is the text's room, the indices pick the row.
        if (int(idx.size()) != ndims - 1) return r.fail("text field " + name + " needs " + std::to_string(ndims - 1) + " index");
        const int room = f.dims[ndims - 1];
        std::size_t row = 0;
        for (int k = 0; k < int(idx.size()); k++) {
            if (idx[k].first != idx[k].second || idx[k].first >= f.dims[k]) return r.fail("bad row of " + name);
            row = row * f.dims[k] + idx[k].first;
        }
        if (int(rest.size()) >= room) return r.fail("text too long for " + name);
        std::memset(p + row * room, 0, room);
        std::memcpy(p + row * room, rest.data(), rest.size());
        return true;
    }
    if (int(idx.size()) > ndims) return r.fail("too many indices for " + name);
    // Every element the indices name, in order; a missing index is the whole extent.
    std::vector<std::size_t> elems = {0};
    for (int k = 0; k < ndims; k++) {
        const int lo = k < int(idx.size()) ? idx[k].first : 0;
        const int hi = k < int(idx.size()) ? idx[k].second : f.dims[k] - 1;
        if (hi >= f.dims[k]) return r.fail("index out of range for " + name);
        std::vector<std::size_t> next;
        for (std::size_t e : elems)
            for (int i = lo; i <= hi; i++) next.push_back(e * f.dims[k] + i);
        elems = next;
    }
    const std::size_t nvals = w.size() - 1;
    if (nvals == 0 || (nvals != 1 && nvals != elems.size())) return r.fail("wrong number of values for " + w[0]);
    for (std::size_t e = 0; e < elems.size(); e++) {
        float v = 0;
        if (!to_float(w[1 + (nvals == 1 ? 0 : e)], &v)) return r.fail("not a number for " + w[0]);
        if (f.kind == 'f')
            reinterpret_cast<float*>(p)[elems[e]] = v;
        else
            reinterpret_cast<int32_t*>(p)[elems[e]] = int32_t(std::lround(v));
    }
    return true;
}

// ---- sections at their Reynolds numbers -----------------------------------------------
// A round Reynolds number near re (millions): 1, 2, 5 by decade, so that
// parts of like size and speed share their polars.
float round_re(float re)
{
    static const float steps[] = {1.0f, 2.0f, 5.0f, 10.0f};
    const float decade = std::pow(10.0f, std::floor(std::log10(re)));
    float best = decade, err = 1e9f;
    for (float s : steps) {
        const float e = std::fabs(std::log(re / (s * decade)));
        if (e < err) err = e, best = s * decade;
    }
    return best;
}

std::string re_text(float re)
{
    char b[32];
    if (re >= 1.0f && std::fabs(re - std::round(re)) < 1e-3f)
        std::snprintf(b, sizeof b, "%.0f", double(re));
    else
        std::snprintf(b, sizeof b, "%.1f", double(re));
    return b;
}

// The file of section `digits` at the Reynolds number of chord c (ft) at
// speed v (m/s), added to the list once.
std::string foil_at(const std::string& digits, float chord_ft, float v_ms, std::vector<acg_foil>& foils)
{
    const float nu = 1.46e-5f;  // sea-level kinematic viscosity, m^2/s
    // No section below half a million: below it xfoil's laminar bubbles
    // steepen the lift curve beyond what a table of one lift slope can follow.
    const float re = round_re(std::max(v_ms * chord_ft * 0.3048f / nu / 1.0e6f, 0.5f));
    const std::string file = "NACA " + digits + " Re " + re_text(re) + "M.afl";
    for (const acg_foil& f : foils)
        if (f.file == file) return file;
    acg_foil f;
    f.file = file;
    f.digits = digits;
    f.re_mil = re;
    foils.push_back(f);
    return file;
}

// ---- the building keywords ----------------------------------------------------------------
struct part_spec {
    std::vector<int> parts;
    float x = 0, y = 0, z = 0, semi = 0, croot = 0, ctip = 0, sweep = 0, dihed = 0, inc_r = 0, inc_t = 0;
    int els = 4;
    std::string foil_r, foil_t;
    float v_lo = 0, v_hi = 0;  // speeds for the Reynolds numbers, m/s (0: the aircraft's)
    float rpm = 0;             // a blade: its design rpm
    float helix = -1.0f;       // a blade: its angle at 75 % radius, twisted along a helix (<0: no twist)
    std::vector<std::pair<std::string, std::pair<int, int>>> surfaces;
};

int32_t (*surface_flags(veh_struct& v, const std::string& s))[VEH_ELS]
{
    if (s == "ail1") return v.ail1;
    if (s == "ail2") return v.ail2;
    if (s == "elev") return v.elev;
    if (s == "rudd") return v.rudd;
    if (s == "spo1") return v.spo1;
    if (s == "spo2") return v.spo2;
    if (s == "yawb") return v.yawb;
    if (s == "sbrk") return v.sbrk;
    if (s == "flap") return v.flap;
    if (s == "slat") return v.slat;
    if (s == "inc_elev") return v.inc_elev;
    if (s == "inc_rudd") return v.inc_rudd;
    if (s == "inc_trim") return v.inc_trim;
    if (s == "inc_ail1") return v.inc_ail1;
    return nullptr;
}

bool read_part(reader& r, const std::vector<std::string>& w, part_spec* s)
{
    std::size_t i = 1;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i][0]))) s->parts.push_back(std::atoi(w[i++].c_str()));
    if (s->parts.empty()) return r.fail("no part numbers");
    auto nums = [&](int n, float* out) {
        for (int k = 0; k < n; k++)
            if (i >= w.size() || !to_float(w[i++], &out[k])) return false;
        return true;
    };
    while (i < w.size()) {
        const std::string key = w[i++];
        float v[3];
        if (key == "at") {
            if (!nums(3, v)) return r.fail("at x y z");
            s->x = v[0], s->y = v[1], s->z = v[2];
        } else if (key == "semi") {
            if (!nums(1, v)) return r.fail("semi length");
            s->semi = v[0];
        } else if (key == "chord") {
            if (!nums(2, v)) return r.fail("chord root tip");
            s->croot = v[0], s->ctip = v[1];
        } else if (key == "sweep" || key == "dihed" || key == "els" || key == "rpm") {
            if (!nums(1, v)) return r.fail(key + " value");
            if (key == "sweep") s->sweep = v[0];
            if (key == "dihed") s->dihed = v[0];
            if (key == "els") s->els = int(v[0]);
            if (key == "rpm") s->rpm = v[0];
        } else if (key == "helix") {
            if (!nums(1, v) || v[0] <= 0.0f || v[0] >= 80.0f) return r.fail("helix: blade angle at 75 % radius");
            s->helix = v[0];
        } else if (key == "inc") {
            if (!nums(2, v)) return r.fail("inc root tip");
            s->inc_r = v[0], s->inc_t = v[1];
        } else if (key == "speeds") {
            if (!nums(2, v)) return r.fail("speeds lo hi (kt)");
            s->v_lo = v[0] * 0.514444f, s->v_hi = v[1] * 0.514444f;
        } else if (key == "foil") {
            if (i + 1 >= w.size()) return r.fail("foil root tip");
            s->foil_r = w[i++];
            s->foil_t = w[i++];
        } else if (surface_flags(veh[0], key)) {
            if (!nums(2, v)) return r.fail(key + " first last element");
            s->surfaces.push_back({key, {int(v[0]), int(v[1])}});
        } else {
            return r.fail("unknown word " + key);
        }
    }
    if (s->els < 1 || s->els > VEH_ELS) return r.fail("els 1 to 10");
    return true;
}

void name_foils(veh_struct& v, int part, const std::string& r0, const std::string& r1, const std::string& t0,
                const std::string& t1)
{
    C_to_C(r0.c_str(), v.Rafl0[part]);
    C_to_C(r1.c_str(), v.Rafl1[part]);
    C_to_C(t0.c_str(), v.Tafl0[part]);
    C_to_C(t1.c_str(), v.Tafl1[part]);
}

bool build_part(reader& r, veh_struct& v, const part_spec& s, bool blade, std::vector<acg_foil>& foils)
{
    float t = 0, c = 0;
    if (s.foil_r.empty()) return r.fail("no foil root tip");
    if (!acg_naca_params(s.foil_r, &t, &c) || !acg_naca_params(s.foil_t, &t, &c))
        return r.fail("foil: NACA 4- or 5-digit designations");
    // Reynolds numbers: a wing at the aircraft's slow and fast speeds, a
    // blade at its own speed at the root and tip, at 60 % and full rpm.
    float lo = s.v_lo, hi = s.v_hi;
    if (lo <= 0.0f) lo = (v.Vso_kts > 0 ? v.Vso_kts : v.Vs_kts > 0 ? v.Vs_kts
                                                                   : r.slow_kts) *
                         0.514444f;
    if (hi <= 0.0f) hi = (v.Vno_kts > 0 ? v.Vno_kts : 0.8f * v.Vne_kts) * 0.514444f;
    if (blade) {
        const float omega = s.rpm * 2.0f * 3.14159265f / 60.0f;
        const float r_root = 0.25f * s.semi * 0.3048f, r_tip = s.semi * 0.3048f;
        const std::string r1 = foil_at(s.foil_r, s.croot, omega * r_root, foils);
        const std::string r0 = foil_at(s.foil_r, s.croot, 0.6f * omega * r_root, foils);
        const std::string t1 = foil_at(s.foil_t, s.ctip, omega * r_tip, foils);
        const std::string t0 = foil_at(s.foil_t, s.ctip, 0.6f * omega * r_tip, foils);
        for (int part : s.parts) name_foils(v, part, r0, r1, t0, t1);
    } else {
        if (lo <= 0.0f || hi <= 0.0f) return r.fail("set the speeds before the lifting parts");
        const std::string r0 = foil_at(s.foil_r, s.croot, lo, foils), r1 = foil_at(s.foil_r, s.croot, hi, foils);
        const std::string t0 = foil_at(s.foil_t, s.ctip, lo, foils), t1 = foil_at(s.foil_t, s.ctip, hi, foils);
        for (int part : s.parts) name_foils(v, part, r0, r1, t0, t1);
    }
    for (std::size_t k = 0; k < s.parts.size(); k++) {
        const int part = s.parts[k];
        if (part < 0 || part >= VEH_AFL) return r.fail("lifting parts are 0 to 43");
        // A pair: the first named is the left one, mirrored.
        const bool left = s.parts.size() == 2 && k == 0;
        v.part_eq[part] = 1;
        v.els[part] = s.els;
        v.Xarm[part] = left ? -s.x : s.x;
        v.Yarm[part] = s.y;
        v.Zarm[part] = s.z;
        v.semilen_SEG[part] = s.semi;
        v.Croot[part] = s.croot;
        v.Ctip[part] = s.ctip;
        v.sweep1[part] = v.sweep2[part] = s.sweep;
        v.dihed1[part] = v.dihed2[part] = s.dihed;
        for (int j = 0; j < s.els; j++) {
            const float f = (float(j) + 0.5f) / float(s.els);
            v.incidence[part][j] = s.inc_r + f * (s.inc_t - s.inc_r);
            // A blade of one geometric pitch all along: its angle falls as the
            // radius grows, so every element meets the flow alike. The
            // incidence is what it adds to the blade angle at 75 % radius.
            if (blade && s.helix > 0.0f) {
                const float b75 = s.helix * 3.14159265f / 180.0f;
                v.incidence[part][j] = (std::atan(std::tan(b75) * 0.75f / f) - b75) * 180.0f / 3.14159265f;
            }
        }
        for (const auto& [name, range] : s.surfaces) {
            if (range.first < 0 || range.second >= s.els) return r.fail(name + ": elements 0 to els - 1");
            for (int j = range.first; j <= range.second; j++) surface_flags(v, name)[part][j] = 1;
        }
    }
    return true;
}

// body <part> at x y z len L stations n widths w... heights h... [drop d...]
// Half-widths, half-heights and the centre line's drop below the part's
// arm at evenly spaced control stations, spread over the station grid:
// every station an ellipse, its first nine points from the top down the
// right side, the other nine back up the left.
bool build_body(reader& r, veh_struct& v, const std::vector<std::string>& w)
{
    if (w.size() < 2) return r.fail("body part");
    const int part = std::atoi(w[1].c_str());
    if (part < 0 || part >= VEH_PARTS) return r.fail("body part 0 to 72");
    float at[3] = {0, 0, 0}, len = 0;
    int stations = 20;
    std::vector<float> widths, heights, drop;
    std::vector<float>* list = nullptr;
    for (std::size_t i = 2; i < w.size(); i++) {
        float x = 0;
        if (w[i] == "at" && i + 3 < w.size()) {
            for (int k = 0; k < 3; k++)
                if (!to_float(w[++i], &at[k])) return r.fail("at x y z");
            list = nullptr;
        } else if (w[i] == "len" && i + 1 < w.size() && to_float(w[i + 1], &len)) {
            i++;
            list = nullptr;
        } else if (w[i] == "stations" && i + 1 < w.size()) {
            stations = std::atoi(w[++i].c_str());
            list = nullptr;
        } else if (w[i] == "widths") {
            list = &widths;
        } else if (w[i] == "heights") {
            list = &heights;
        } else if (w[i] == "drop") {
            list = &drop;
        } else if (list && to_float(w[i], &x)) {
            list->push_back(x);
        } else {
            return r.fail("unknown word " + w[i]);
        }
    }
    if (heights.empty()) heights = widths;
    if (drop.empty()) drop = {0.0f};
    if (widths.size() < 2 || len <= 0.0f || stations < 2 || stations > 20) return r.fail("body needs len, stations 2-20, 2+ widths");
    auto at_station = [](const std::vector<float>& cp, float f) {
        if (cp.size() == 1) return cp[0];
        const float pos = f * float(cp.size() - 1);
        const int k = std::min(int(pos), int(cp.size()) - 2);
        return cp[k] + (pos - float(k)) * (cp[k + 1] - cp[k]);
    };
    v.part_eq[part] = 1;
    v.Xarm[part] = at[0];
    v.Yarm[part] = at[1];
    v.Zarm[part] = at[2];
    float rmax = 0.0f;
    const float pi = 3.14159265f;
    for (int st = 0; st < stations; st++) {
        const float f = float(st) / float(stations - 1);
        const float hw = at_station(widths, f), hh = at_station(heights, f), dy = at_station(drop, f);
        rmax = std::max(rmax, std::max(hw, hh));
        for (int k = 0; k < 18; k++) {
            const float a = (k < 9 ? float(k) : float(17 - k)) * pi / 8.0f;
            v.body_X[part][st][k] = (k < 9 ? 1.0f : -1.0f) * hw * std::sin(a);
            v.body_Y[part][st][k] = hh * std::cos(a) - dy;
            v.body_Z[part][st][k] = len * f;
        }
    }
    v.body_r[part] = rmax;
    return true;
}

// gear <part> at x y z leg L tire radius width [type T]
// A leg carries one wheel unless its type says otherwise (1 a skid, 3 a pair
// side by side, 5 two rows of two ...).
bool build_gear(reader& r, veh_struct& v, const std::vector<std::string>& w)
{
    float x[7];
    const bool typed = w.size() == 13 && w[11] == "type";
    if ((w.size() != 11 && !typed) || w[2] != "at" || w[6] != "leg" || w[8] != "tire")
        return r.fail("gear part at x y z leg L tire r w [type T]");
    int type = 2;
    if (typed) {
        type = std::atoi(w[12].c_str());
        if (type < 1 || type > 8) return r.fail("gear type is 1 to 8");
    }
    const int part = std::atoi(w[1].c_str());
    const int src[7] = {3, 4, 5, 7, 9, 10, 0};
    for (int k = 0; k < 6; k++)
        if (!to_float(w[src[k]], &x[k])) return r.fail("gear: not a number");
    if (part < 67 || part > 72) return r.fail("gear parts are 67 to 72");
    v.part_eq[part] = 1;
    v.gear_type[part] = type;
    v.Xarm[part] = x[0];
    v.Yarm[part] = x[1];
    v.Zarm[part] = x[2];
    v.gear_leglen[part] = x[3];
    v.tire_radius[part] = x[4];
    v.tire_swidth[part] = x[5];
    return true;
}

std::string rest_of(const std::string& line, const std::string& first)
{
    std::string rest = line.substr(line.find(first) + first.size());
    const std::size_t b = rest.find_first_not_of(" \t");
    if (b == std::string::npos) return std::string();
    rest = rest.substr(b);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

// The lines of one description file into v. "like FILE" reads another
// description (beside this one) in its place, so that a variant states only
// what it changes; a later line overrides an earlier one.
bool read_plane_lines(reader& r, const std::string& path, veh_struct& v, acg_plane* plane,
                      std::vector<acg_foil>& foils, int depth)
{
    const std::string outer_file = r.file;
    const int outer_line = r.line_no;
    r.file = path;
    r.line_no = 0;
    std::ifstream in(path);
    if (!in) return r.fail("cannot read");
    std::string line;
    bool ok = true;
    while (ok && std::getline(in, line)) {
        r.line_no++;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = split(line);
        if (w.empty()) continue;
        const std::string rest = rest_of(line, w[0]);
        if (w[0] == "like") {
            if (w.size() != 2 || depth >= 4) {
                ok = r.fail("like: one description file, at most four deep");
            } else {
                const std::size_t slash = path.find_last_of('/');
                const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
                ok = read_plane_lines(r, dir + w[1], v, plane, foils, depth + 1);
            }
        } else if (w[0] == "file") {
            plane->rel_path = rest;
        } else if (w[0] == "slow_kts") {
            ok = (w.size() == 2 && to_float(w[1], &r.slow_kts) && r.slow_kts > 0.0f) || r.fail("slow_kts speed");
        } else if (w[0] == "wing" || w[0] == "blade") {
            part_spec s;
            ok = read_part(r, w, &s) && build_part(r, v, s, w[0] == "blade", foils);
        } else if (w[0] == "body") {
            ok = build_body(r, v, w);
        } else if (w[0] == "gear") {
            ok = build_gear(r, v, w);
        } else {
            ok = set_field(r, veh_fields(), &v, w, rest);
        }
    }
    if (ok) {
        r.file = outer_file;
        r.line_no = outer_line;
    }
    return ok;
}

}  // namespace

bool acg_read_plane(const std::string& path, veh_struct& v, acg_plane* plane, std::vector<acg_foil>& foils)
{
    std::memset(&v, 0, sizeof v);
    for (int k = 0; k < VEH_INS; k++) v.ins_type[k] = -1;
    // An engine idles unless its description says otherwise: with no idle
    // ratio the closed throttle feeds nothing and the engine runs down.
    v.idle_rat[0] = v.idle_rat[1] = 1.0f;
    reader r;
    plane->source = path;
    bool ok = read_plane_lines(r, path, v, plane, foils, 0);
    r.file = path;
    if (ok && plane->rel_path.empty()) ok = r.fail("no file line");
    if (!ok) std::fprintf(stderr, "%s\n", r.error.c_str());
    // A start on the ground puts the centre of gravity at its equilibrium
    // height: the height at which the lowest wheel just touches, so that no
    // start begins with a drop onto the gear or a jolt up from it.
    float reach = 0.0f;
    for (int g = 67; g <= 72; g++)
        if (v.part_eq[g]) reach = std::max(reach, v.gear_leglen[g] + v.tire_radius[g] - (v.Yarm[g] - v.cgY));
    if (reach > 0.0f) v.h_eqlbm = reach;
    return ok;
}

bool acg_read_store(const std::string& path, veh_struct& v, std::string* file)
{
    std::memset(&v.wpn[0], 0, sizeof v.wpn[0]);
    std::memset(&v.body_X[0], 0, sizeof v.body_X[0]);
    std::memset(&v.body_Y[0], 0, sizeof v.body_Y[0]);
    std::memset(&v.body_Z[0], 0, sizeof v.body_Z[0]);
    v.body_r[0] = 0.0f;
    reader r;
    r.file = path;
    std::ifstream in(path);
    std::string line;
    bool ok = bool(in) || r.fail("cannot read");
    while (ok && std::getline(in, line)) {
        r.line_no++;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        const std::vector<std::string> w = split(line);
        if (w.empty()) continue;
        if (w[0] == "file")
            *file = rest_of(line, w[0]);
        else if (w[0] == "body")
            ok = (w.size() > 1 && w[1] == "0") ? build_body(r, v, w) : r.fail("a store's body is body 0");
        else
            ok = set_field(r, wpn_fields(), &v.wpn[0], w, rest_of(line, w[0]));
    }
    if (ok && file->empty()) ok = r.fail("no file line");
    if (!ok) std::fprintf(stderr, "%s\n", r.error.c_str());
    return ok;
}

void acg_named_foils(std::vector<acg_foil>& foils)
{
    acg_foil f;
    f.file = "NACA 0009 (symmetrical).afl";
    f.digits = "0009";
    f.re_mil = 3.0f;
    foils.push_back(f);
}
