// What the four text-database readers and the two writers share: the
// program switch, the planet's file paths and the safe save.
#include <cstdio>

#include "world/world_local.h"

int navdb_program = -1;

int navdb_is_sim()
{
    const int program = navdb_program >= 0 ? navdb_program : platform_imports.program;
    return program == APP_SIMULATOR;
}

std::string navdb_planet_file(const char* name)
{
    std::string path;
    if (env.planet == 0) path = ear_path + name;
    if (env.planet == 1) path = mar_path + name;
    if (!path.empty()) set_dir_chars(&path);
    return path;
}

// ouf_open's own spelling of a path: separators converted, the extension's
// letters lower-cased, resolved against the folders that exist.
static std::string navdb_real_path(std::string path)
{
    set_dir_chars(&path);
    if (path.size() > 3)
        for (std::size_t i = path.size() - 3; i < path.size(); i++)
            if (path[i] >= 'A' && path[i] <= 'Z') path[i] = char(path[i] - 'A' + 'a');
    return IO_resolve_path(path);
}

int navdb_save_begin(navdb_save* save, const std::string& path, int ftype, int version)
{
    save->target = path;
    save->temp = path + ".new";
    if (!ouf_open(save->temp, ftype, version)) {
        ouf.close();
        ouf.clear();
        std::remove(navdb_real_path(save->temp).c_str());
        return 0;
    }
    return 1;
}

int navdb_save_commit(navdb_save* save)
{
    ouf.flush();
    const bool written = !ouf.fail();
    ouf.close();
    const bool closed = !ouf.fail();
    ouf.clear();
    const std::string temp = navdb_real_path(save->temp);
    if (written && closed && std::rename(temp.c_str(), navdb_real_path(save->target).c_str()) == 0)
        return 1;
    std::remove(temp.c_str());
    MACIBM_alert(0, "I could not save the file!", save->target,
                 "The disk may be full, or the folder may not be writable.",
                 "The file on disk has not been changed.", ALERT_MESSAGE);
    return 0;
}
