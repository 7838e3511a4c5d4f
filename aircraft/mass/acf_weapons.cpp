// Weapon files: one store of an aircraft's weapon slot (attachment, masses,
// guidance, fins and a body grid) read into the slot's weapon record and
// body tables, converted to SI units about the weapon's centre of gravity,
// measured, and reported for the user's aircraft.
#include <cmath>
#include <cstddef>
#include <cstring>

#include "aircraft/aircraft_local.h"
#include "records/rec_stl.h"

namespace {

constexpr int WPN_RECORD_BYTES = int(sizeof(wpn_struct));
constexpr int WPN_BODY_BYTES = 20 * 18 * 4;
constexpr int WPN_IMAGE_BYTES = WPN_RECORD_BYTES + 4 + 3 * WPN_BODY_BYTES;

// The record's text runs; every other 4-byte word is a number.
constexpr int WPN_AFL_AT = int(offsetof(wpn_struct, mis_afl));
constexpr int WPN_AFL_BYTES = int(sizeof(wpn_struct::mis_afl));
constexpr int WPN_CHR_AT = int(offsetof(wpn_struct, xchr_overflow));

bool wpn_is_text(int at) { return (at >= WPN_AFL_AT && at < WPN_AFL_AT + WPN_AFL_BYTES) || at >= WPN_CHR_AT; }

// One 4-byte number of the image in this machine's order.
void wpn_word(const unsigned char* in, unsigned char* out, bool big_endian)
{
    const unsigned char b[4] = {in[0], in[1], in[2], in[3]};
    if (big_endian)
        for (int k = 0; k < 4; k++) out[k] = b[3 - k];
    else
        std::memcpy(out, b, 4);
}

unsigned char wpn_image[WPN_IMAGE_BYTES];

// A name that would leave the weapon folders: absolute, or with a ".."
// component.
bool wpn_name_escapes(const std::string& name)
{
    if (name.empty() || is_a_dir_char(name[0])) return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); i++) {
        if (i == name.size() || is_a_dir_char(name[i])) {
            if (i - start == 2 && name.compare(start, 2, "..") == 0) return true;
            start = i + 1;
        }
    }
    return false;
}

// Takes n bytes of image into slot en of aircraft p: the record field by
// field, then the body radius and grid of body entry en.
void wpn_take_image(int p, int en, int n, bool big_endian)
{
    veh_struct& v = veh[p];
    unsigned char* rec = reinterpret_cast<unsigned char*>(&v.wpn[en]);
    for (int at = 0; at + 4 <= WPN_RECORD_BYTES && at + 4 <= n; at += 4) {
        if (wpn_is_text(at))
            std::memcpy(rec + at, wpn_image + at, 4);
        else
            wpn_word(wpn_image + at, rec + at, big_endian);
    }
    int at = WPN_RECORD_BYTES;
    if (at + 4 <= n) wpn_word(wpn_image + at, reinterpret_cast<unsigned char*>(&v.body_r[en]), big_endian);
    at += 4;
    float* tables[3] = {&v.body_X[en][0][0], &v.body_Y[en][0][0], &v.body_Z[en][0][0]};
    for (float* t : tables)
        for (int k = 0; k < 20 * 18; k++, at += 4)
            if (at + 4 <= n) wpn_word(wpn_image + at, reinterpret_cast<unsigned char*>(&t[k]), big_endian);
}

// The record's whole numbers: everything else before the overflow space is
// a float.
constexpr int wpn_int_at[] = {
    int(offsetof(wpn_struct, type)),
    int(offsetof(wpn_struct, free_flyer)),
    int(offsetof(wpn_struct, action_mode)),
    int(offsetof(wpn_struct, warhead_type)),
    int(offsetof(wpn_struct, i)),
    int(offsetof(wpn_struct, j)),
    int(offsetof(wpn_struct, target_index)),
};
constexpr int WPN_FLT_END = int(offsetof(wpn_struct, xflt_overflow));
// Beyond any length, mass, thrust or angle a store has, in the file's units.
constexpr float wpn_value_max = 1.0e7f;

bool wpn_value_ok(float v) { return std::isfinite(v) && std::fabs(v) <= wpn_value_max; }

// A weapon file whose numbers cannot be a store (a damaged file: a value
// that is not a number, or beyond any size) would carry them into the
// aircraft's mass and position.
bool wpn_values_sound(int p, int en)
{
    const veh_struct& v = veh[p];
    const unsigned char* rec = reinterpret_cast<const unsigned char*>(&v.wpn[en]);
    for (int at = 0; at + 4 <= WPN_FLT_END; at += 4) {
        if (wpn_is_text(at)) continue;
        bool is_int = false;
        for (int i : wpn_int_at) is_int = is_int || i == at;
        if (is_int) continue;
        float f;
        std::memcpy(&f, rec + at, 4);
        if (!wpn_value_ok(f)) return false;
    }
    if (!wpn_value_ok(v.body_r[en])) return false;
    const float* tables[3] = {&v.body_X[en][0][0], &v.body_Y[en][0][0], &v.body_Z[en][0][0]};
    for (const float* t : tables)
        for (int k = 0; k < 20 * 18; k++)
            if (!wpn_value_ok(t[k])) return false;
    return true;
}

void wpn_image_of(int p, int en)
{
    const veh_struct& v = veh[p];
    const unsigned char* rec = reinterpret_cast<const unsigned char*>(&v.wpn[en]);
    std::memcpy(wpn_image, rec, WPN_RECORD_BYTES);  // little-endian machine: the file's order
    std::memcpy(wpn_image + WPN_RECORD_BYTES, &v.body_r[en], 4);
    std::memcpy(wpn_image + WPN_RECORD_BYTES + 4, &v.body_X[en][0][0], WPN_BODY_BYTES);
    std::memcpy(wpn_image + WPN_RECORD_BYTES + 4 + WPN_BODY_BYTES, &v.body_Y[en][0][0], WPN_BODY_BYTES);
    std::memcpy(wpn_image + WPN_RECORD_BYTES + 4 + 2 * WPN_BODY_BYTES, &v.body_Z[en][0][0], WPN_BODY_BYTES);
}

void wpn_convert(int p, int en)
{
    veh_struct& v = veh[p];
    wpn_struct& w = v.wpn[en];
    const float ft = con.fttomtrs;
    if (w.type == 3) {
        w.cgY = w.y_wpn_att;
        w.cgZ = w.z_wpn_att;
    }
    w.cgY *= ft;
    w.cgZ *= ft;
    w.x_wpn_att *= ft;
    w.y_wpn_att = w.y_wpn_att * ft - w.cgY;
    w.z_wpn_att = w.z_wpn_att * ft - w.cgZ;
    w.las_range *= ft;
    w.conv_range *= ft;
    w.bul_muzzle_speed *= con.fpmtomsc * 60.0f;
    w.bul_area *= con.sftosmtr / 144.0f;
    w.added_mass *= con.lbstokgs;
    w.total_weapon_mass_max *= con.lbstokgs;
    w.fuel_warhead_mass_max *= con.lbstokgs;
    w.total_weapon_mass_now = w.total_weapon_mass_max;
    w.fuel_warhead_mass_now = w.fuel_warhead_mass_max;
    w.mis_drag_chute_S *= con.sftosmtr;
    for (float& t : w.mis_thrust) t *= con.lbstontn;
    for (int f = 0; f < 4; f++) {
        w.mis_fin_z[f] = w.mis_fin_z[f] * ft - w.cgZ;
        w.mis_fin_cr[f] *= ft;
        w.mis_fin_ct[f] *= ft;
        w.mis_fin_semilen[f] *= ft;
    }
    for (int r = 0; r < 20; r++)
        for (int s = 0; s < 18; s++) {
            v.body_X[en][r][s] *= ft;
            v.body_Y[en][r][s] = v.body_Y[en][r][s] * ft - w.cgY;
            v.body_Z[en][r][s] = v.body_Z[en][r][s] * ft - w.cgZ;
        }
}

void wpn_measure(int p, int en, const std::string& path)
{
    wpn_struct& w = veh[p].wpn[en];
    w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 0.0f;
    if (w.type == 3) return;
    w.s_frn = w.s_sid = w.s_top = 0.0f;
    float swet_tot = 0.0f;
    get_MI_S_body(p, en, 1, 0.0f, 0.0f, 0.0f, &w.s_frn, &w.s_sid, &w.s_top, &w.X_body_aero, &w.Y_body_aero,
                  &w.Z_body_aero, &swet_tot, &w.Jxx_unitmass, &w.Jyy_unitmass, &w.Jzz_unitmass);
    // A body without surface has no inertia to spread (not 0 / 0).
    if (swet_tot > 0.0f) {
        w.Jxx_unitmass /= swet_tot;
        w.Jyy_unitmass /= swet_tot;
        w.Jzz_unitmass /= swet_tot;
    } else {
        w.Jxx_unitmass = w.Jyy_unitmass = w.Jzz_unitmass = 0.0f;
    }
    if (p != 0) return;
    const std::string rule(100, char(0xA5));
    cyc << "\n"
        << rule << "\n";
    cyc << "Weaapon " << path << ":\n";
    cyc << rule << "\n";
    cyc << "The frontal area                is " << acf_num(w.s_frn, 8, 3) << " square meters.\n";
    cyc << "The side area                   is " << acf_num(w.s_sid, 8, 3) << " square meters.\n";
    cyc << "The top area                    is " << acf_num(w.s_top, 8, 3) << " square meters.\n";
    cyc << "The longitudinal centroid       is " << acf_num(w.Z_body_aero, 8, 3) << " meters from the CG OF THE WEAPON.\n";
    cyc << "The lateral      centroid       is " << acf_num(w.X_body_aero, 8, 3) << " meters from the CG OF THE WEAPON.\n";
    cyc << "The vertical     centroid       is " << acf_num(w.Y_body_aero, 8, 3) << " meters from the CG OF THE WEAPON.\n";
    cyc << "The radius of gyration in roll  is " << acf_num(std::sqrt(w.Jzz_unitmass), 7, 2) << " meters.\n";
    cyc << "The radius of gyration in pitch is " << acf_num(std::sqrt(w.Jxx_unitmass), 7, 2) << " meters.\n";
    cyc << "The radius of gyration in yaw   is " << acf_num(std::sqrt(w.Jyy_unitmass), 7, 2) << " meters.\n\n";
}

void wpn_settle(wpn_struct& w)
{
    w.action_mode = 0;
    w.free_flyer = (w.type >= 1 && w.type <= 4) ? 0 : 1;
}

void wpn_read(int p, int en, const std::string& name, const std::string& given, int use_path)
{
    wpn_struct& w = veh[p].wpn[en];
    std::string path = given;
    if (!use_path) {
        if (wpn_name_escapes(name)) {
            w.type = 0;
            return;
        }
        get_wpn_path(p, name, &path);
    }
    if (!inf_open(path, 3, 1, 0)) {
        w.type = 0;
        return;
    }
    const bool big_endian = rev_inf_bin != 0;
    VInStream& s = inf[inf_use];
    s.read(reinterpret_cast<char*>(wpn_image), WPN_IMAGE_BYTES);
    const int got = int(s.gcount());
    s.close();
    wpn_take_image(p, en, got, big_endian);
    if (!wpn_values_sound(p, en)) {
        // the aircraft flies without this store
        std::memset(&veh[p].wpn[en], 0, sizeof veh[p].wpn[en]);
        constexpr int txt_weapon_damaged = 792, txt_no_store = 793;
        MACIBM_alert(mnw.top_win, stl.text[txt_weapon_damaged], path, stl.text[txt_no_store], "", ALERT_MESSAGE);
        return;
    }
    wpn_convert(p, en);
    wpn_measure(p, en, path);
}

}  // namespace

void get_wpn_path(int p, const std::string& name, std::string* path)
{
    const std::string acf(veh[p].path, strnlen(veh[p].path, sizeof veh[p].path));
    std::string folder = acf.empty() ? std::string() : acf.substr(0, 1);
    for (std::size_t i = acf.size(); i > 1; i--)
        if (is_a_dir_char(acf[i - 1])) {
            folder = acf.substr(0, i);
            break;
        }
    const std::string candidate = folder + "weapons\\" + name;
    if (inf_open(candidate, 3, 1, 0)) {
        inf[inf_use].close();
        *path = candidate;
        return;
    }
    *path = wpn_path + name;
}

void IO_wpn(int IO_type, int p, int en, const std::string& name, const std::string& path, int use_path)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en >= VEH_WPN_SLOTS) return;
    wpn_struct& w = veh[p].wpn[en];
    if (IO_type == 0) wpn_read(p, en, name, path, use_path);
    if (IO_type == 1) {
        std::string out = path;
        if (!use_path) get_wpn_path(p, name, &out);
        if (ouf_open(out, 3, 1)) {
            wpn_image_of(p, en);
            ouf.write(reinterpret_cast<const char*>(wpn_image), WPN_IMAGE_BYTES);
            ouf.close();
            // The aircraft that carries this weapon picks the new file up.
            for (int k = 0; k < VEH_WPN_SLOTS; k++) {
                if (name != std::string(veh[p].wpn_name[k], strnlen(veh[p].wpn_name[k], 500))) continue;
                wpn_read(p, k, name, std::string(), 0);
                wpn_settle(veh[p].wpn[k]);
                aircraft_imports.load_plane_geo(1, 0, 0, p);
            }
        }
    }
    wpn_settle(w);
}
