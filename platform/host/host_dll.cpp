// Shared libraries loaded at run time, with the checks that keep a library
// that someone else could have replaced out of the process.
#include "platform/host/host.h"

#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// 1 when [off, off + len) lies within a file of `size` bytes.
bool host_dll_within(uint64_t off, uint64_t len, uint64_t size) { return off <= size && len <= size - off; }

}  // namespace

// The loader maps every segment and reads the section table of the file it
// is given; one cut short (an interrupted copy) then faults in the loader
// itself, where no error comes back. So the file is first read here as the
// loader will map it.
const char* HOST_dll_elf_problem(int fd, uint64_t size)
{
    Elf64_Ehdr eh;
    if (size < sizeof eh || pread(fd, &eh, sizeof eh, 0) != (ssize_t)sizeof eh) return "not a library (too short)";
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0) return "not a library";
    if (eh.e_ident[EI_CLASS] != ELFCLASS64 || eh.e_ident[EI_DATA] != ELFDATA2LSB || eh.e_machine != EM_X86_64)
        return "a library for another machine";
    if (eh.e_type != ET_DYN) return "not a shared library";
    if (eh.e_phnum == 0 || eh.e_phentsize != sizeof(Elf64_Phdr)) return "damaged: no usable program headers";
    if (!host_dll_within(eh.e_phoff, uint64_t(eh.e_phnum) * sizeof(Elf64_Phdr), size))
        return "cut short or damaged: its program headers lie past its end";
    std::vector<Elf64_Phdr> ph(eh.e_phnum);
    const size_t ph_bytes = ph.size() * sizeof(Elf64_Phdr);
    if (pread(fd, ph.data(), ph_bytes, (off_t)eh.e_phoff) != (ssize_t)ph_bytes) return "could not be read";
    for (const Elf64_Phdr& p : ph)
        if (p.p_type != PT_NULL && !host_dll_within(p.p_offset, p.p_filesz, size))
            return "cut short or damaged: a segment lies past its end";
    if (eh.e_shoff == 0) return nullptr;
    if (eh.e_shentsize != sizeof(Elf64_Shdr)) return "damaged: its section headers are of the wrong size";
    // more than 0xff00 sections: the count stands in the first header
    uint64_t shnum = eh.e_shnum;
    if (!host_dll_within(eh.e_shoff, sizeof(Elf64_Shdr), size))
        return "cut short or damaged: its section headers lie past its end";
    if (shnum == 0) {
        Elf64_Shdr first;
        if (pread(fd, &first, sizeof first, (off_t)eh.e_shoff) != (ssize_t)sizeof first) return "could not be read";
        shnum = first.sh_size;
    }
    if (shnum > size / sizeof(Elf64_Shdr) || !host_dll_within(eh.e_shoff, shnum * sizeof(Elf64_Shdr), size))
        return "cut short or damaged: its section headers lie past its end";
    std::vector<Elf64_Shdr> sh(shnum);
    const size_t sh_bytes = sh.size() * sizeof(Elf64_Shdr);
    if (pread(fd, sh.data(), sh_bytes, (off_t)eh.e_shoff) != (ssize_t)sh_bytes) return "could not be read";
    for (const Elf64_Shdr& s : sh)
        if (s.sh_type != SHT_NOBITS && s.sh_type != SHT_NULL && !host_dll_within(s.sh_offset, s.sh_size, size))
            return "cut short or damaged: a section lies past its end";
    return nullptr;
}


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
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        host_dll_say(why, why_len, std::strerror(errno));
        return nullptr;
    }
    const char* elf = HOST_dll_elf_problem(fd, uint64_t(st.st_size));
    close(fd);
    if (elf) {
        host_dll_say(why, why_len, elf);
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
