// Shared libraries loaded at run time, with the checks that keep a library
// that someone else could have replaced out of the process.
#include "platform/host/host.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

void host_dll_say(char* why, int why_len, const char* text)
{
    if (why && why_len > 0) std::snprintf(why, (size_t)why_len, "%s", text);
}

// 0 when the entry may be trusted: owned by us or the system, written by
// no one else.
const char* host_dll_owner_problem(const struct stat& st)
{
    if (st.st_uid != geteuid() && st.st_uid != 0) return "owned by another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return "writable by group or others";
    return nullptr;
}

}  // namespace

void* HOST_dll_open(const char* path, char* why, int why_len)
{
    host_dll_say(why, why_len, "");
    if (!path || path[0] != '/') {
        host_dll_say(why, why_len, "not an absolute path");
        return nullptr;
    }
    struct stat st;
    if (lstat(path, &st) != 0) {
        host_dll_say(why, why_len, "not found");
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        host_dll_say(why, why_len, "not a regular file");
        return nullptr;
    }
    if (const char* p = host_dll_owner_problem(st)) {
        host_dll_say(why, why_len, (std::string("file ") + p).c_str());
        return nullptr;
    }
    std::string folder(path);
    folder.erase(folder.find_last_of('/'));
    if (folder.empty()) folder = "/";
    struct stat dst;
    if (stat(folder.c_str(), &dst) != 0 || !S_ISDIR(dst.st_mode)) {
        host_dll_say(why, why_len, "folder not found");
        return nullptr;
    }
    if (const char* p = host_dll_owner_problem(dst)) {
        host_dll_say(why, why_len, (std::string("folder ") + p).c_str());
        return nullptr;
    }
    void* h = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        host_dll_say(why, why_len, e ? e : "not a loadable library");
    }
    return h;
}

void* HOST_dll_symbol(void* handle, const char* name)
{
    if (!handle || !name) return nullptr;
    return dlsym(handle, name);
}

void HOST_dll_close(void* handle)
{
    if (handle) dlclose(handle);
}
