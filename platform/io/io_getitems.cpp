// The folder listing behind the open/save dialog and the loaders that only
// need a folder's contents: one folder, filtered by a file-type code, sorted
// by name into g_file, g_path and g_file_type.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/io/io.h"
#include "platform/hl_types.h"
#include "platform/shell/shell.h"

namespace {

// The extensions the listing knows, upper case, with their type codes.
struct ext_code {
    const char* ext;
    int code;
};
constexpr ext_code ext_codes[] = {
    {".AFL", 2},
    {".WPN", 3},
    {".ACF", 4},
    {".OBJ", 5},
    {".SIT", 6},
    {".SMO", 7},
    {".TXT", 8},
    {".FMS", 9},
    {".GAM", 10},
    {".TRA", 11},
    {".CAR", 12},
    {".SPA", 13},
    {".REG", 14},
    {".WAV", 15},
    {".BMP", 16},
    {".PNG", 16},
    {".ENV", 17},
    {".FDR", 20},
};

constexpr int type_folder = 1;
constexpr int type_terrain_images = 18;
constexpr int type_panel_images = 19;
constexpr int type_image = 16;

std::string upper(std::string s)
{
    for (char& c : s) c = (char)std::toupper((unsigned char)c);
    return s;
}

std::string last_chars(const std::string& s, std::size_t n)
{
    return s.size() > n ? s.substr(s.size() - n) : s;
}

// The six last characters begin with one of the four marks (case ignored).
bool tail_marked(const std::string& name, const char* const (&marks)[4])
{
    const std::string tail = upper(last_chars(name, 6));
    for (const char* m : marks)
        if (tail.compare(0, 3, m) == 0) return true;
    return false;
}

}  // namespace

int opensave_takeit(int n_ret, int file_type)
{
    if (n_ret < 0 || n_ret >= G_FILES) return 0;
    const std::string& name = g_file[n_ret];

    const std::string ext = upper(last_chars(name, 4));
    for (const ext_code& e : ext_codes)
        if (ext == e.ext) g_file_type[n_ret] = e.code;

    if (file_type == type_panel_images) {
        // The panel images themselves and their numbered parts are not offered.
        std::string panels = bmp_path + "cockpit:-PANELS-:";
        set_dir_chars(&panels);
        std::string path = g_path[n_ret];
        IO_slash_path(&path);
        const std::size_t n = panels.size() > 3 ? panels.size() - 3 : 0;
        if (path.size() >= n && upper(path.substr(0, n)) == upper(panels.substr(0, n))) return 0;
        static const char* const parts[4] = {"-1.", "-2.", "-3.", "-4."};
        if (tail_marked(name, parts)) return 0;
    }
    if (file_type == type_terrain_images) {
        static const char* const corners[4] = {"C1.", "C2.", "C3.", "C4."};
        if (tail_marked(name, corners)) return 0;
    }

    if (name.empty() || name[0] == '.') return 0;

    const int t = g_file_type[n_ret];
    if (t == type_folder || t == file_type || file_type == 0) return 1;
    if ((file_type == type_terrain_images || file_type == type_panel_images) && t == type_image)
        return 1;
    return 0;
}

int opensave_getitems(int file_type)
{
    if (wrk_path.empty() || !is_a_dir_char(wrk_path.back())) {
        MACIBM_alert(0, "Working path does not appear to be a directory!",
                     "This is not consistent with my labelling practices!",
                     "I need to end all paths with the directory indicator!",
                     "See the instrument-check in Hullsmith for example.", ALERT_FATAL);
        return 0;
    }

    std::string folder = wrk_path;
    set_dir_chars(&folder);
    folder = IO_resolve_path(folder);

    int count = 0;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return 0;
    while (count < G_FILES) {
        const dirent* e = readdir(dir);
        if (!e) break;
        g_file[count] = e->d_name;
        g_path[count] = wrk_path + e->d_name;
        g_file_type[count] = 0;
        struct stat st;
        if (stat((folder + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            g_file_type[count] = type_folder;
            g_path[count] += '/';
        }
        if (opensave_takeit(count, file_type))
            count++;
        else
            g_file[count].clear();
    }
    closedir(dir);

    // By name, byte by byte (upper case before lower case); entries of equal
    // names keep their order.
    int order[G_FILES];
    for (int i = 0; i < count; i++) order[i] = i;
    std::stable_sort(order, order + count, [](int a, int b) { return g_file[a] < g_file[b]; });
    static std::string files[G_FILES], paths[G_FILES];
    static int types[G_FILES];
    for (int i = 0; i < count; i++) {
        files[i] = std::move(g_file[order[i]]);
        paths[i] = std::move(g_path[order[i]]);
        types[i] = g_file_type[order[i]];
    }
    for (int i = 0; i < count; i++) {
        g_file[i] = std::move(files[i]);
        g_path[i] = std::move(paths[i]);
        g_file_type[i] = types[i];
    }
    return count;
}

std::string IO_type_ext(int file_type)
{
    std::string found;
    for (const ext_code& e : ext_codes) {
        if (e.code != file_type) continue;
        if (!found.empty()) return std::string();  // more than one: no single one to give
        found = e.ext;
    }
    for (char& c : found) c = (char)std::tolower((unsigned char)c);
    return found;
}
