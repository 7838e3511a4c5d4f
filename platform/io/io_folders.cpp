// The program folder, the folder path strings and the three text logs.
#include "platform/shell/shell.h"
#include "platform/hl_types.h"
#include "platform/host/host.h"

#include <cstring>
#include <ios>

// Derives the program's folder strings from one base, the folder holding the executable: the host
// gives the full file name, the name is cut off, and fixed subfolders are appended to the rest.
// The results are globals, replaced together on each call. They are stored with ':' between
// folders, which set_dir_chars and IO_slash_path turn into '/'. The logs do not use these paths:
// they open by bare name in the current folder.
static void open_log(std::ofstream& log, const char* name)
{
    if (log.is_open()) log.close();
    log.clear();
    log.open(name, std::ios::out | std::ios::trunc);
    log.setf(std::ios::fixed, std::ios::floatfield);
}

// Each call empties the logs it opens. cyc is opened for the simulator alone; for another program
// it is left as it was.
void MACIBM_open_logs(int program)
{
    if (program == APP_SIMULATOR) open_log(cyc, "Aviora.out");
    open_log(dat, "Data.out");
    open_log(xer, "Error.out");
}

// The separator stays on the result, because MACIBM_set_paths appends names directly:
// /opt/sky/Aviora gives /opt/sky/.
std::string MACIBM_folder_of(const std::string& file)
{
    for (size_t i = file.size(); i-- > 0;) {
        const char c = file[i];
        if (c == '/' || c == '\\' || c == ':') return file.substr(0, i + 1);
    }
    return std::string();  // a bare file name: the current folder
}

static const char* gen_prefs_name(int program)
{
    switch (program) {
    case APP_SCENERY_EDITOR: return "Resources:Preferences:Skyhold 7 Geoforge.prf";
    case APP_AIRFOIL_EDITOR: return "Resources:Preferences:Skyhold 7 Profilor.prf";
    default: return "Resources:Preferences:Skyhold 7 Aviora.prf";  // the briefing tool reads the simulator's
    }
}

// The folder must be empty or end in a separator; /opt/sky would turn into /opt/skyAirfoils:
// below. The folder strings end in ':' for the same reason, and opensave_getitems refuses a
// wrk_path without a closing separator.
void MACIBM_set_paths(const std::string& folder, int program)
{
    // This comes first, since the assignments below build on app_path.
    app_path = folder;
    wrk_path = app_path;
    gen_path = app_path + gen_prefs_name(program);
    res_path = app_path + "Resources:Preferences:Skyhold 7 Resolution.prf";
    if (program == APP_SIMULATOR)
        eul_path = app_path + "Resources:Preferences:Skyhold 7 EULA.prf";
    else
        eul_path.clear();
    afl_path = app_path + "Airfoils:";
    wpn_path = app_path + "Weapons:";
    acf_path = app_path + "Aircraft:";
    sit_path = app_path + "Output:situations:";
    mov_path = app_path + "Output:movies:";
    log_path = app_path + "Output:logbooks:";
    fms_path = app_path + "Output:FMS plans:";
    gam_path = app_path + "Pellam Mod Resources:saved games:";
    tra_path = app_path + "Roadmere Output:tracks:";
    car_path = app_path + "Roadmere Output:cars:";
    spa_path = app_path + "Zarnith Resources:spaceships:";
    reg_path = app_path + "Zarnith Resources:regions:";
    wav_path = app_path + "Resources:sounds:";
    bmp_path = app_path + "Resources:bitmaps:";
    cus_path = app_path + "Custom Scenery:";
    aut_path = app_path + "Custom Scenery:AutoGen:";
    ear_path = app_path + "Resources:Earth nav data:";
    mar_path = app_path + "Resources:Mars nav data:";
    men_path = app_path + "Resources:menus:";
    txt_path = app_path + "Resources:text:";
    key_path = app_path + "Instructions:keys:";
}

void MACIBM_build_paths(int program)
{
    // The full path is kept whatever its length; C_s, a scratch buffer, gets
    // as much of it as fits.
    char file[4096];
    // When the host cannot tell, the name is empty, so the base is empty too and the paths become
    // relative to the current folder.
    if (HOST_exe_path(file, static_cast<int>(sizeof file)) < 0) file[0] = 0;
    const size_t n = strnlen(file, sizeof C_s - 1);
    std::memcpy(C_s, file, n);
    C_s[n] = 0;
    MACIBM_set_paths(MACIBM_folder_of(file), program);
}
