// Paths as the system finds them. The programs spell some files in more
// than one way; a path whose exact spelling does not exist is matched folder
// by folder without regard to letter case.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

namespace {

// The system's spelling of a damaged file's path and the first free name
// beside it for its copy: "<name>.damaged", "-2", "-3" ...; empty when no
// file stands there or every name is taken.
std::string aside_name(const std::string& path, std::string* p)
{
    *p = path;
    set_dir_chars(p);
    *p = IO_resolve_path(*p);
    if (!exists(*p)) return std::string();
    for (int n = 1; n < 10000; n++) {
        const std::string aside = *p + (n == 1 ? ".damaged" : ".damaged-" + std::to_string(n));
        if (!exists(aside)) return aside;
    }
    return std::string();
}

}  // namespace

std::string IO_keep_aside(const std::string& path)
{
    std::string p;
    const std::string aside = aside_name(path, &p);
    if (aside.empty() || std::rename(p.c_str(), aside.c_str()) != 0) return std::string();
    return aside;
}

std::string IO_copy_aside(const std::string& path)
{
    std::string p;
    const std::string aside = aside_name(path, &p);
    if (aside.empty()) return std::string();
    const int from = ::open(p.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (from < 0) return std::string();
    struct stat st;
    // never another file's name, never through a link
    const int to = fstat(from, &st) == 0 && S_ISREG(st.st_mode)
                       ? ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                       : -1;
    bool whole = to >= 0;
    char buf[65536];
    while (whole) {
        const ssize_t n = ::read(from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            whole = n == 0;
            break;
        }
        for (ssize_t done = 0; done < n && whole;) {
            const ssize_t w = ::write(to, buf + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            whole = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    ::close(from);
    if (to >= 0) {
        if (whole && ::fsync(to) != 0) whole = false;
        if (::close(to) != 0) whole = false;
    }
    if (!whole) {
        if (to >= 0) ::unlink(aside.c_str());
        return std::string();
    }
    return aside;
}
