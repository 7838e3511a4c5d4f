// The placement files of the land textures: what each cell of a texture's
// ground carries (objects, trees, forest patches, lights, parked cars and
// closed road loops), read into the lists of ag[texture].
#include "render/render.h"

#include <cctype>
#include <cstring>

#include "records/rec_render.h"
#include "world/world.h"

ag_struct ag[REN_LAND_TEXES][AG_LISTS];
const ag_obj_struct zero_ag_obj{};

namespace {

enum { AG_OBJ = 0,
       AG_TRE = 1,
       AG_FOR = 2,
       AG_LIT = 3,
       AG_CAR = 4,
       AG_ROA = 5,
       AG_RAN = 10,
       AG_RET = 11 };

struct ag_keyword {
    const char* word;
    int scan_type;
};
const ag_keyword ag_keywords[] = {{"obj", AG_OBJ}, {"tre", AG_TRE}, {"for", AG_FOR}, {"lit", AG_LIT}, {"car", AG_CAR}, {"roa", AG_ROA}, {"ran", AG_RAN}, {"ret", AG_RET}};

// A placement file comes with a scenery package and may be damaged: a
// faulty entry is skipped and the file's first fault shown once (per file
// and run), after the file is read. The entry being read is faulty.
bool ag_entry_fault = false;
std::string ag_fault[2];  // the first fault's own two lines
std::vector<std::string> ag_reported;

void ag_alert(const std::string& l1, const std::string& l2, const std::string&, const std::string&)
{
    if (!ag_entry_fault && ag_fault[0].empty()) {
        ag_fault[0] = l1;
        ag_fault[1] = l2;
    }
    ag_entry_fault = true;
}

void ag_report_fault(const std::string& path, const char* l4 = "The faulty entry is skipped.")
{
    if (ag_fault[0].empty()) return;
    const std::string l1 = ag_fault[0], l2 = ag_fault[1];
    ag_fault[0].clear();
    ag_fault[1].clear();
    for (const std::string& r : ag_reported)
        if (r == path) return;
    ag_reported.push_back(path);
    MACIBM_alert(0, l1, l2, path, l4, ALERT_MESSAGE);
}

// Takes back the entry just read: an object line or a point is removed, a
// second object is forgotten.
void ag_drop_entry(int t, int scan_type, int* last_list, int* last_pos)
{
    if (scan_type == AG_RAN) {
        if (*last_list == AG_OBJ) {
            ag_obj_struct& e = ag[t][AG_OBJ].obj[std::size_t(*last_pos)];
            e.index2 = e.index1;
        }
        return;
    }
    if (*last_list < 0) return;
    std::vector<ag_obj_struct>& list = ag[t][*last_list].obj;
    if (!list.empty() && int(list.size()) - 1 == *last_pos) list.pop_back();
    *last_list = -1;
    *last_pos = 0;
}

void ag_ratio_alert(const char* what, const std::string& path)
{
    ag_alert(what, "Ratio must be 0 to 1!",
             "If you do not do this, then objects will be off the edge of the polygon they are supposed to be "
             "within, thus confusing you when they are at the wrong elevation!",
             path);
}

// Written so that a value that is no number fails too.
bool ag_unit(float v) { return v >= 0.0f && v <= 1.0f; }

// The model of an object named in a placement file: names stay inside the
// autogen objects' folder.
int ag_load_object(const std::string& name)
{
    const std::string path = aut_path + "custom objects:" + name + ".obj";
    const bool inside = !name.empty() && !is_a_dir_char(name[0]) && name.find("..") == std::string::npos;
    const int saved_use = inf_use;
    // A damaged model is named by its own message, as the object file it
    // is: read inside the placement file's trial, its message would be taken
    // for a fault of the placement file.
    struct trial_held {
        int trial = alert_trial;
        std::string verdict = std::move(alert_trial_verdict);
        trial_held() { alert_trial = 0; }
        ~trial_held()
        {
            alert_trial = trial;
            alert_trial_verdict = std::move(verdict);
        }
    };
    int M = -1;
    if (inside) {
        const trial_held held;
        M = build_obs(0.0f, 0.0f, 0.0f, 0.0f, path, 8, 11);
    }
    inf_use = saved_use;
    if (M < 0) ag_alert("Auto-Gen object not found!", path, "", "");
    return M;
}

// The first point of the loop that point n closes: the lowest m from which
// every point up to n - 1 links to the one after it.
int ag_loop_start(const std::vector<ag_obj_struct>& roads, int n)
{
    int m = n;
    while (m > 0 && roads[std::size_t(m - 1)].nex_road == m) m--;
    return m;
}

void ag_read_entry(int t, int scan_type, const std::string& path, int* last_list, int* last_pos)
{
    const int obj_typ = scan_type == AG_RAN ? AG_OBJ : (scan_type == AG_RET ? AG_ROA : scan_type);

    if (scan_type == AG_RAN) {
        str_scan(C_s, CS_DIM, 0);
        // only right after its object line: otherwise there is nothing to complete
        if (*last_list != AG_OBJ) return;
        const std::string name = C_s;
        ag[t][AG_OBJ].obj[std::size_t(*last_pos)].index2 = ag_load_object(name);
        return;
    }

    std::vector<ag_obj_struct>& list = ag[t][obj_typ].obj;
    list.push_back(zero_ag_obj);
    const int I = int(list.size()) - 1;
    *last_list = obj_typ;
    *last_pos = I;

    ag_obj_struct e = zero_ag_obj;
    e.rat_x = flt_scan(path);
    e.rat_z = flt_scan(path);
    e.ran_xz = flt_scan(path);
    e.chance = flt_scan(path);
    if (!ag_unit(e.rat_x)) ag_ratio_alert("Out of range x/z ratio in custom texture spec file!", path);
    if (!ag_unit(e.rat_z)) ag_ratio_alert("Out of range x/z ratio in custom texture spec file!", path);
    if (!ag_unit(e.ran_xz)) ag_ratio_alert("Out of range ran disp  in custom texture spec file!", path);
    if (!ag_unit(e.chance)) ag_ratio_alert("Out of range ran chanc in custom texture spec file!", path);
    const float offsets[4] = {e.rat_x + e.ran_xz, e.rat_z + e.ran_xz, e.rat_x - e.ran_xz, e.rat_z - e.ran_xz};
    for (float v : offsets)
        if (!ag_unit(v))
            ag_ratio_alert("After the random offset is added, out of range x/z ratio in custom texture spec file!",
                           path);

    bool named = false;
    switch (scan_type) {
    case AG_OBJ: {
        e.psi = flt_scan(path);
        str_scan(C_s, CS_DIM, 0);
        const std::string name = C_s;
        e.index1 = e.index2 = ag_load_object(name);
        named = true;
        break;
    }
    case AG_TRE:
    case AG_FOR: e.tre_type = int_scan(path); break;
    case AG_LIT:
        e.y = flt_scan(path);
        e.r = flt_scan(path) * 0.1f;
        e.g = flt_scan(path) * 0.1f;
        e.b = flt_scan(path) * 0.1f;
        break;
    case AG_CAR: e.psi = flt_scan(path); break;
    case AG_ROA:
    case AG_RET:
        e.nex_road = scan_type == AG_ROA ? I + 1 : ag_loop_start(list, I);
        e.act_road = I;
        e.act_ratio = randrat[I % randrat_dim] * 0.8f + 0.1f;
        break;
    default: break;
    }
    list[std::size_t(I)] = e;
    if (!named) lin_scan(path);
}

// A road list that ends open is closed as if its last point were the end
// of its loop.
void ag_close_roads(int t)
{
    std::vector<ag_obj_struct>& roads = ag[t][AG_ROA].obj;
    const int n = int(roads.size()) - 1;
    if (n >= 0 && roads[std::size_t(n)].nex_road > n) roads[std::size_t(n)].nex_road = ag_loop_start(roads, n);
}

// The entries of the open file up to "end" or its end; a faulty entry is
// taken back.
void ag_read_entries(int t, const std::string& spec_path)
{
    int last_list = -1, last_pos = 0;
    char word[CS_DIM];
    for (;;) {
        const int good = wrd_scan(word, CS_DIM, 0);
        for (char* c = word; *c; c++) *c = char(std::tolower(static_cast<unsigned char>(*c)));
        if (std::strcmp(word, "end") == 0) break;
        if (std::strcmp(word, "com") == 0) {
            // a remark runs to the line end, or to the end of the file
            for (int c = inf[inf_use].get(); c != EOF && c != '\r' && c != '\n';) c = inf[inf_use].get();
        } else {
            for (const ag_keyword& k : ag_keywords)
                if (std::strcmp(word, k.word) == 0) {
                    ag_entry_fault = false;
                    alert_trial_verdict.clear();
                    ag_read_entry(t, k.scan_type, spec_path, &last_list, &last_pos);
                    if (!alert_trial_verdict.empty() && ag_fault[0].empty()) {
                        ag_fault[0] = "File-scanning error!";
                        ag_fault[1] = "An entry of the file is cut short.";
                    }
                    if (ag_entry_fault || !alert_trial_verdict.empty())
                        ag_drop_entry(t, k.scan_type, &last_list, &last_pos);
                    break;
                }
        }
        if (!good || inf[inf_use].fail()) break;
    }
}

}  // namespace

void init_tex_specs()
{
    for (auto& tex : ag)
        for (ag_struct& list : tex) list.obj.clear();
}

void grab_tex_specs(const std::string& spec_path, int t)
{
    // a negative slot is as far out of the table as one past its end
    if (t >= REN_LAND_TEXES || t < 0) {
        __MACIBM_alert(0, "Too large a tex_index!", "", "", "", ALERT_FATAL, "1_autogen", __LINE__);
        return;
    }
    for (ag_struct& list : ag[t]) list.obj.clear();

    // A header of another version or a line cut short is an alert: kept as
    // a trial's verdict here, with an outer trial's verdict set aside
    // meanwhile.
    std::string outer = std::move(alert_trial_verdict);
    alert_trial_verdict.clear();
    alert_trial++;
    ag_fault[0].clear();
    ag_fault[1].clear();
    try {
        inf_use = 0;
        if (!inf_open(spec_path, 0, 1, 1) || !alert_trial_verdict.empty()) {
            // a file there that does not begin as a text file of ours is
            // damaged too; no file is no scenery
            std::string why = alert_trial_verdict;
            if (why.empty() && IO_path_exists(spec_path)) why = "It does not begin as a text file of this program.";
            alert_trial--;
            alert_trial_verdict = std::move(outer);
            inf[inf_use].close();
            inf[inf_use].clear();
            if (!why.empty()) {
                ag_fault[0] = "This placement file cannot be read:";
                ag_fault[1] = why.substr(0, 400);
                ag_report_fault(spec_path, "Nothing of it is placed.");
            }
            return;
        }
        ag_read_entries(t, spec_path);
    } catch (...) {
        // off the main thread an alert is an exception: the trial ends here
        alert_trial--;
        alert_trial_verdict = std::move(outer);
        ag_entry_fault = false;
        throw;
    }
    alert_trial--;
    alert_trial_verdict = std::move(outer);
    ag_entry_fault = false;
    ag_close_roads(t);
    inf[inf_use].close();
    inf[inf_use].clear();
    ag_report_fault(spec_path);
}
