// Paths as the system finds them. The programs spell some files in more
// than one way; a path whose exact spelling does not exist is matched folder
// by folder without regard to letter case.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/io/io.h"

namespace {

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name without regard to case;
// among several, the first in byte order. Empty when there is none.
std::string find_entry(const std::string& dir, const std::string& name)
{
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return std::string();
    std::string best;
    while (struct dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
        if (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0) best = e->d_name;
    }
    closedir(d);
    return best;
}

}  // namespace

std::string IO_resolve_path(const std::string& path)
{
    if (path.empty() || exists(path)) return path;

    std::string out;
    std::size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        i = 1;
    }
    bool matching = true;  // once a component is missing the rest keeps its spelling
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        const std::string comp = path.substr(i, j - i);
        if (!comp.empty()) {
            std::string next = out + comp;
            if (matching && comp != "." && comp != ".." && !exists(next)) {
                const std::string found = find_entry(out, comp);
                if (found.empty())
                    matching = false;
                else
                    next = out + found;
            }
            out = next;
        }
        if (j < path.size()) out += '/';
        i = j + 1;
    }
    return out;
}

int IO_path_exists(const std::string& path)
{
    std::string p = path;
    set_dir_chars(&p);
    return exists(IO_resolve_path(p)) ? 1 : 0;
}

int IO_path_is_folder(const std::string& path)
{
    std::string p = path;
    set_dir_chars(&p);
    struct stat st;
    return stat(IO_resolve_path(p).c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

std::string IO_keep_aside(const std::string& path)
{
    std::string p = path;
    set_dir_chars(&p);
    p = IO_resolve_path(p);
    if (!exists(p)) return std::string();
    for (int n = 1; n < 10000; n++) {
        const std::string aside = p + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        if (exists(aside)) continue;
        if (std::rename(p.c_str(), aside.c_str()) != 0) return std::string();
        return aside;
    }
    return std::string();
}
