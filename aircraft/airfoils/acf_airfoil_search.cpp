// The airfoil search of an aircraft part: the aircraft's own "airfoils"
// folder first, then the default airfoil folder, and the check of the table
// just loaded.
#include "aircraft/aircraft.h"
#include "aircraft/aircraft_local.h"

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

namespace {

// What makes a table just read unusable, or null: the four alert lines
// (the second is the file's path or name).
struct afl_fault {
    const char* l1;
    bool by_path;  // the second line names the path read, else the airfoil's name
    const char* l3;
    const char* l4;
};

const afl_fault afl_not_airfoil = {"This does not appear to be a valid Airfoil for Profilor!", true, "", ""};
const afl_fault afl_corrupt = {"I could not read every number of this airfoil:", true, "It is corrupt!",
                               "Throw it away or fix it in Profilor!"};
const afl_fault afl_nan = {"I have found a NAN value for this aifoil:", false, "It is corrupt!",
                           "Throw it away or fix it in Profilor!"};
const afl_fault afl_neg_cd = {"I have found a NEGATIVE DRAG for this aifoil:", false, "It is corrupt!",
                              "Throw it away or fix it in Profilor!"};

const afl_fault* afl_check(int got, const airfoil_struct* afl, int RT, int Re)
{
    if (got == AFL_NOT_AIRFOIL || got == AFL_OTHER_VERSION) return &afl_not_airfoil;
    if (got == AFL_CORRUPT) return &afl_corrupt;
    int got_nan = 0, got_negCD = 0;
    for (int n = 0; n < AFL_ALPHAS; n++) {
        if (check_nan(afl->cl[RT][Re][n]) || check_nan(afl->cd[RT][Re][n]) || check_nan(afl->cm[RT][Re][n]))
            got_nan = 1;
        if (afl->cd[RT][Re][n] < 0.0f) got_negCD = 1;
    }
    if (got_nan) return &afl_nan;
    if (got_negCD) return &afl_neg_cd;
    return nullptr;
}

// The damaged files the user was told of: each once, however many parts
// and slots name it.
constexpr int afl_told_max = 64;
std::string afl_told[afl_told_max];
int afl_told_count = 0;

bool afl_tell_once(const std::string& path)
{
    for (int i = 0; i < afl_told_count; i++)
        if (afl_told[i] == path) return false;
    // a trial read tells nothing, so it marks nothing as told
    if (alert_trial > 0) return true;
    if (afl_told_count < afl_told_max) afl_told[afl_told_count++] = path;
    return true;
}

// The damaged airfoils a gathering load found (afl_gather), each once.
constexpr int afl_gathered_max = 64;
std::string afl_gathered[afl_gathered_max];
int afl_gathered_count = 0, afl_gathered_more = 0;

void afl_gather_one(const std::string& path)
{
    for (int i = 0; i < afl_gathered_count; i++)
        if (afl_gathered[i] == path) return;
    if (afl_gathered_count < afl_gathered_max)
        afl_gathered[afl_gathered_count++] = path;
    else
        afl_gathered_more++;
}

void afl_zero_slot(airfoil_struct* afl, int RT, int Re)
{
    for (int n = 0; n < AFL_ALPHAS; n++) afl->cl[RT][Re][n] = afl->cd[RT][Re][n] = afl->cm[RT][Re][n] = 0.0f;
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

    // the first alert of a trial read is its verdict
    const bool gives_verdict = alert_trial > 0 && alert_trial_verdict.empty();
    if (got == 0) {
        if (gives_verdict) acf_trial_by_airfoil = true;
        const std::string descrip = std::string(v.name, strnlen(v.name, sizeof v.name)) + " " +
                                    stl.text[820 + en];
        MACIBM_alert(0, "An airfoil file could not be found! The airfoil paths I checked are:",
                     afl_path_special, afl_path_default, descrip, kind);
        return;
    }
    const afl_fault* fault = afl_check(got, afl, RT, Re);
    if (!fault) return;
    const std::string line2 = fault->by_path ? read_from : foil_name;
    if (kind != ALERT_FATAL) {
        if (gives_verdict) acf_trial_by_airfoil = true;
        if (alert_trial > 0 && acf_trial_by_airfoil) afl_gather_one(read_from);
        MACIBM_alert(0, fault->l1, line2, fault->l3, fault->l4, kind);
        return;
    }

    // The simulator flies on: a damaged copy beside the aircraft gives way to
    // the bundled one of the same name when that reads sound; with none
    // sound, the part's slot lifts nothing rather than carry the damage into
    // the flight. Either way the damaged file is named, once.
    bool stood_in = false;
    if (read_from == afl_path_special) {
        const int bundled = IO_afl(0, afl, RT, Re, afl_path_default);
        stood_in = bundled != 0 && afl_check(bundled, afl, RT, Re) == nullptr;
    }
    if (!stood_in) afl_zero_slot(afl, RT, Re);
    // A trial read judges whether the aircraft can be flown: with the bundled
    // airfoil standing in it can (the load that follows tells of the copy);
    // with nothing standing in it cannot, and the verdict names the airfoil
    // without promising a flight that will not happen.
    if (alert_trial > 0) {
        if (stood_in) return;
        if (gives_verdict) acf_trial_by_airfoil = true;
        // every damaged one, for the verdict to name (ACF_trial_read)
        if (acf_trial_by_airfoil) afl_gather_one(read_from);
        MACIBM_alert(0, fault->l1, line2 == read_from ? line2 : line2 + " (" + read_from + ")", fault->l3, "",
                     ALERT_MESSAGE);
        return;
    }
    if (afl_gather > 0) {
        afl_gather_one(read_from);
        return;
    }
    if (afl_tell_once(read_from))
        MACIBM_alert(mnw.top_win, fault->l1, line2 == read_from ? line2 : line2 + " (" + read_from + ")",
                     fault->l3,
                     stood_in ? "The bundled airfoil of that name stands in for it."
                              : "The part flies without lift from this airfoil until it is fixed.",
                     ALERT_MESSAGE);
}

int afl_gather = 0;

void afl_gathered_clear()
{
    for (int i = 0; i < afl_gathered_count; i++) afl_gathered[i].clear();
    afl_gathered_count = afl_gathered_more = 0;
}

std::string afl_gathered_names(int most)
{
    std::string out;
    const int shown = afl_gathered_count < most ? afl_gathered_count : most;
    const int rest = afl_gathered_count - shown + afl_gathered_more;
    for (int i = 0; i < shown; i++) {
        const std::string& path = afl_gathered[i];
        const std::size_t slash = path.find_last_of("/:\\");
        if (i > 0) out += i + 1 == shown && rest == 0 ? " and " : ", ";
        out += slash == std::string::npos ? path : path.substr(slash + 1);
    }
    if (rest > 0) out += " and " + std::to_string(rest) + " more";
    return out;
}

int afl_gathered_total() { return afl_gathered_count + afl_gathered_more; }
