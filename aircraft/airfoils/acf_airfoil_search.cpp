// The airfoil search of an aircraft part: the aircraft's own "airfoils"
// folder first, then the default airfoil folder, and the check of the table
// just loaded.
#include "aircraft/aircraft.h"

#include <cstring>
#include <string>

namespace {

// A name that would leave the airfoil folders: absolute, or with a ".."
// component under any of the separators the paths use.
bool afl_name_escapes(const std::string& name)
{
    if (name.empty()) return false;
    if (is_a_dir_char(name[0])) return true;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); i++) {
        if (i == name.size() || is_a_dir_char(name[i])) {
            if (name.compare(start, i - start, "..") == 0 && i - start == 2) return true;
            start = i + 1;
        }
    }
    return false;
}

}  // namespace

void load_foil_for_part(const std::string& foil_name, int p, int en, int RT, int Re)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en >= VEH_AFL || RT < 0 || RT > 1 || Re < 0 || Re > 1)
        return;
    veh_struct& v = veh[p];
    airfoil_struct* afl = &v.afl[en];
    const int kind = afl_alert_kind();

    const std::string afl_path_default = afl_path + foil_name;
    const std::string acf_file = std::string(v.path, strnlen(v.path, sizeof v.path));
    const std::size_t name_len = strnlen(v.name, sizeof v.name);
    const std::string acf_folder = acf_file.substr(0, acf_file.size() >= name_len ? acf_file.size() - name_len : 0);
    const std::string afl_path_special = acf_folder + "airfoils:" + foil_name;

    int got = 0;
    std::string read_from;
    if (!afl_name_escapes(foil_name)) {
        read_from = afl_path_special;
        got = IO_afl(0, afl, RT, Re, afl_path_special);
        if (got == 0) {
            read_from = afl_path_default;
            got = IO_afl(0, afl, RT, Re, afl_path_default);
        }
    }

    if (got == 0) {
        const std::string descrip = std::string(v.name, strnlen(v.name, sizeof v.name)) + " " +
                                    stl.text[820 + en];
        MACIBM_alert(0, "An airfoil file could not be found! The airfoil paths I checked are:",
                     afl_path_special, afl_path_default, descrip, kind);
        return;
    }
    if (got == AFL_NOT_AIRFOIL) {
        MACIBM_alert(0, "This does not appear to be a valid Airfoil for Profilor!", read_from, "", "", kind);
        return;
    }
    if (got == AFL_CORRUPT) {
        MACIBM_alert(0, "I could not read every number of this airfoil:", read_from, "It is corrupt!",
                     "Throw it away or fix it in Profilor!", kind);
        return;
    }

    int got_nan = 0, got_negCD = 0;
    for (int n = 0; n < AFL_ALPHAS; n++) {
        if (check_nan(afl->cl[RT][Re][n]) || check_nan(afl->cd[RT][Re][n]) || check_nan(afl->cm[RT][Re][n]))
            got_nan = 1;
        if (afl->cd[RT][Re][n] < 0.0f) got_negCD = 1;
    }
    if (got_nan)
        MACIBM_alert(0, "I have found a NAN value for this aifoil:", foil_name, "It is corrupt!",
                     "Throw it away or fix it in Profilor!", kind);
    else if (got_negCD)
        MACIBM_alert(0, "I have found a NEGATIVE DRAG for this aifoil:", foil_name, "It is corrupt!",
                     "Throw it away or fix it in Profilor!", kind);
}
