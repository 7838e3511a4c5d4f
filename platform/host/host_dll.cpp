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
#include <type_traits>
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

// ---------------------------------------------------------------------------
// What the loader reads through the loaded segments
// ---------------------------------------------------------------------------

// The library as the loader sees it once mapped: its segments and the file
// behind them, and the length of its symbol table where a section gives it
// (0: not given; the loader itself is never told).
struct host_dll_image {
    int fd;
    const std::vector<Elf64_Phdr>* ph;
    uint64_t dynsym_count;
};

// The file offset of the `len` bytes at address `addr`, when they lie in the
// part of one loaded segment the file fills (past that the segment holds
// zeros the loader made, not the tables it reads).
bool host_dll_file_backed(const host_dll_image& im, uint64_t addr, uint64_t len, uint64_t* off)
{
    for (const Elf64_Phdr& p : *im.ph) {
        if (p.p_type != PT_LOAD || addr < p.p_vaddr || !host_dll_within(addr - p.p_vaddr, len, p.p_filesz)) continue;
        *off = p.p_offset + (addr - p.p_vaddr);
        return true;
    }
    return false;
}

// 1 when the loader may write `len` bytes at `addr`: inside one loaded
// segment's memory.
bool host_dll_in_memory(const host_dll_image& im, uint64_t addr, uint64_t len)
{
    for (const Elf64_Phdr& p : *im.ph)
        if (p.p_type == PT_LOAD && addr >= p.p_vaddr && host_dll_within(addr - p.p_vaddr, len, p.p_memsz)) return true;
    return false;
}

// Reads `n` records of T at `addr` into `out`; false when they are not all
// file-backed bytes of a loaded segment.
template <typename T>
bool host_dll_read(const host_dll_image& im, uint64_t addr, uint64_t n, std::vector<T>* out)
{
    uint64_t off = 0;
    if (n > UINT64_MAX / sizeof(T) || !host_dll_file_backed(im, addr, n * sizeof(T), &off)) return false;
    out->resize(n);
    const size_t bytes = size_t(n) * sizeof(T);
    return bytes == 0 || pread(im.fd, out->data(), bytes, (off_t)off) == (ssize_t)bytes;
}

// The entries of the dynamic section the checks below use; 0 where absent.
struct host_dll_dynamic {
    uint64_t strtab, strsz, symtab, syment, hash, gnu_hash;
    uint64_t rela, relasz, relaent, relacount, jmprel, pltrelsz, pltrel;
    uint64_t init_array, init_arraysz, fini_array, fini_arraysz;
    uint64_t versym, verneed, verdef;
    bool has_strsz, has_pltrel;
    std::vector<uint64_t> names;  // string offsets: needed libraries, own name, search paths
};

// The number of symbols the hash tables reach (the loader walks no further);
// 0 with the reason in *why when a table is damaged.
uint64_t host_dll_symbol_count(const host_dll_image& im, const host_dll_dynamic& d, const char** why)
{
    uint64_t count = 0;
    if (d.hash) {
        std::vector<uint32_t> head, words;
        if (!host_dll_read(im, d.hash, 2, &head)) return 0;
        // a hash lookup divides by the bucket count
        if (head[0] == 0 || !host_dll_read(im, d.hash + 8, uint64_t(head[0]) + head[1], &words)) return 0;
        for (uint32_t w : words)
            if (w >= head[1]) return 0;
        count = head[1];
    }
    if (d.gnu_hash) {
        std::vector<uint32_t> head, buckets;
        if (!host_dll_read(im, d.gnu_hash, 4, &head)) return 0;
        const uint32_t nbuckets = head[0], symoffset = head[1], bloom = head[2];
        // the lookup masks with the bloom size less one and divides by the buckets
        if (nbuckets == 0 || bloom == 0 || (bloom & (bloom - 1)) != 0) return 0;
        const uint64_t at = d.gnu_hash + 16 + uint64_t(bloom) * 8;
        if (!host_dll_read(im, at, nbuckets, &buckets)) return 0;
        uint32_t last = 0;
        for (uint32_t b : buckets) {
            if (b != 0 && b < symoffset) return 0;
            if (b > last) last = b;
        }
        uint64_t end = symoffset;
        if (last != 0) {
            // the last chain ends on a word with its low bit set, within the file
            uint64_t off = 0;
            const uint64_t chains = at + uint64_t(nbuckets) * 4;
            for (uint64_t i = last;; i++) {
                uint32_t w = 0;
                if (!host_dll_file_backed(im, chains + (i - symoffset) * 4, 4, &off) ||
                    pread(im.fd, &w, 4, (off_t)off) != 4)
                    return 0;
                if (w & 1) {
                    end = i + 1;
                    break;
                }
            }
        }
        if (end > count) count = end;
    }
    *why = nullptr;
    return count;
}

// The relocations of `bytes` bytes at `addr`: each of a kind this machine's
// loader applies, writing inside the loaded memory, the first `relative` of
// them (which the loader takes as such unseen) relative ones; *top is raised
// to the highest symbol one names.
const char* host_dll_relocations_problem(const host_dll_image& im, uint64_t addr, uint64_t bytes, uint64_t relative,
                                         uint64_t* top)
{
    if (bytes % sizeof(Elf64_Rela) != 0 || relative > bytes / sizeof(Elf64_Rela))
        return "cut short or damaged: a relocation table of a wrong size";
    std::vector<Elf64_Rela> rel;
    if (!host_dll_read(im, addr, bytes / sizeof(Elf64_Rela), &rel))
        return "cut short or damaged: its relocations lie past its loaded bytes";
    for (uint64_t i = 0; i < relative; i++)
        if (ELF64_R_TYPE(rel[i].r_info) != R_X86_64_RELATIVE)
            return "cut short or damaged: a relocation of a kind the loader does not handle";
    for (const Elf64_Rela& r : rel) {
        uint64_t width = 8;
        switch (ELF64_R_TYPE(r.r_info)) {
        case R_X86_64_NONE: case R_X86_64_64: case R_X86_64_COPY: case R_X86_64_GLOB_DAT: case R_X86_64_JUMP_SLOT:
        case R_X86_64_RELATIVE: case R_X86_64_DTPMOD64: case R_X86_64_DTPOFF64: case R_X86_64_TPOFF64:
        case R_X86_64_IRELATIVE: case R_X86_64_SIZE64: break;
        case R_X86_64_PC32: case R_X86_64_32: case R_X86_64_SIZE32: width = 4; break;
        case R_X86_64_TLSDESC: width = 16; break;
        default: return "cut short or damaged: a relocation of a kind the loader does not handle";
        }
        if (!host_dll_in_memory(im, r.r_offset, width))
            return "cut short or damaged: a relocation writes outside its loaded memory";
        if (ELF64_R_SYM(r.r_info) > *top) *top = ELF64_R_SYM(r.r_info);
    }
    return nullptr;
}

// The version records at `addr` (needed or defined: a record, then its
// chain of names), as the loader walks them to the record that links no
// further: every record and name in the loaded bytes, every name within the
// names. Each link leads forward, so the walk ends.
template <typename Rec, typename Aux>
bool host_dll_versions_ok(const host_dll_image& im, uint64_t addr, uint64_t strsz)
{
    for (;;) {
        std::vector<Rec> rec;
        if (!host_dll_read(im, addr, 1, &rec)) return false;
        const Rec& r = rec[0];
        uint64_t aux = addr;
        uint32_t n = 0, next = 0;
        if constexpr (std::is_same_v<Rec, Elf64_Verneed>) {
            if (r.vn_file >= strsz) return false;
            aux += r.vn_aux;
            n = r.vn_cnt;
            next = r.vn_next;
        } else {
            aux += r.vd_aux;
            n = r.vd_cnt;
            next = r.vd_next;
        }
        for (uint32_t j = 0; j < n; j++) {
            std::vector<Aux> a;
            if (!host_dll_read(im, aux, 1, &a)) return false;
            if constexpr (std::is_same_v<Aux, Elf64_Vernaux>) {
                if (a[0].vna_name >= strsz) return false;
                if (a[0].vna_next == 0) break;
                aux += a[0].vna_next;
            } else {
                if (a[0].vda_name >= strsz) return false;
                if (a[0].vda_next == 0) break;
                aux += a[0].vda_next;
            }
        }
        if (next == 0) return true;
        addr += next;
    }
}

// The dynamic section and every table it names, as the loader will read
// them from the mapped segments.
const char* host_dll_dynamic_problem(const host_dll_image& im)
{
    const Elf64_Phdr* dyn = nullptr;
    for (const Elf64_Phdr& p : *im.ph)
        if (p.p_type == PT_DYNAMIC) dyn = &p;
    if (!dyn) return "cut short or damaged: it has no dynamic section";
    std::vector<Elf64_Dyn> entries;
    if (!host_dll_read(im, dyn->p_vaddr, dyn->p_filesz / sizeof(Elf64_Dyn), &entries))
        return "cut short or damaged: its dynamic section lies past its loaded bytes";
    host_dll_dynamic d{};
    bool ended = false;
    for (const Elf64_Dyn& e : entries) {
        const uint64_t v = e.d_un.d_val;
        if (e.d_tag == DT_NULL) {
            ended = true;
            break;
        }
        switch (e.d_tag) {
        case DT_STRTAB: d.strtab = v; break;
        case DT_STRSZ: d.strsz = v; d.has_strsz = true; break;
        case DT_SYMTAB: d.symtab = v; break;
        case DT_SYMENT: d.syment = v; break;
        case DT_HASH: d.hash = v; break;
        case DT_GNU_HASH: d.gnu_hash = v; break;
        case DT_RELA: d.rela = v; break;
        case DT_RELASZ: d.relasz = v; break;
        case DT_RELAENT: d.relaent = v; break;
        case DT_RELACOUNT: d.relacount = v; break;
        case DT_JMPREL: d.jmprel = v; break;
        case DT_PLTRELSZ: d.pltrelsz = v; break;
        case DT_PLTREL: d.pltrel = v; d.has_pltrel = true; break;
        case DT_INIT_ARRAY: d.init_array = v; break;
        case DT_INIT_ARRAYSZ: d.init_arraysz = v; break;
        case DT_FINI_ARRAY: d.fini_array = v; break;
        case DT_FINI_ARRAYSZ: d.fini_arraysz = v; break;
        case DT_VERSYM: d.versym = v; break;
        case DT_VERNEED: d.verneed = v; break;
        case DT_VERDEF: d.verdef = v; break;
        case DT_NEEDED: case DT_SONAME: case DT_RPATH: case DT_RUNPATH: d.names.push_back(v); break;
        default: break;
        }
    }
    if (!ended) return "cut short or damaged: its dynamic section has no end";
    if (!d.strtab || !d.symtab || !d.has_strsz) return "cut short or damaged: its dynamic section names no symbols";
    if (!d.hash && !d.gnu_hash) return "cut short or damaged: its dynamic section names no symbol hash table";
    uint64_t off = 0;
    if (!host_dll_file_backed(im, d.strtab, d.strsz, &off)) return "cut short or damaged: its names lie past its loaded bytes";
    for (uint64_t n : d.names)
        if (n >= d.strsz) return "cut short or damaged: a library name past its names";
    const char* why = "cut short or damaged: its symbol hash table does not read";
    uint64_t symbols = host_dll_symbol_count(im, d, &why);
    if (why) return why;
    uint64_t top = 0;
    if (d.rela || d.relasz) {
        if (d.relaent != sizeof(Elf64_Rela)) return "cut short or damaged: its relocations are of the wrong size";
        if (const char* r = host_dll_relocations_problem(im, d.rela, d.relasz, d.relacount, &top)) return r;
    }
    if (d.jmprel || d.pltrelsz) {
        if (d.has_pltrel && d.pltrel != DT_RELA) return "cut short or damaged: a relocation of a kind the loader does not handle";
        if (const char* r = host_dll_relocations_problem(im, d.jmprel, d.pltrelsz, 0, &top)) return r;
    }
    // the relocations index the table without a bound of the loader's own
    if (im.dynsym_count != 0 && top >= im.dynsym_count)
        return "cut short or damaged: a relocation names a symbol past its symbol table";
    if (im.dynsym_count > symbols) symbols = im.dynsym_count;
    if (top >= symbols) symbols = top + 1;
    if (d.syment != 0 && d.syment != sizeof(Elf64_Sym)) return "cut short or damaged: its symbols are of the wrong size";
    std::vector<Elf64_Sym> syms;
    if (!host_dll_read(im, d.symtab, symbols, &syms)) return "cut short or damaged: its symbols lie past its loaded bytes";
    for (const Elf64_Sym& sym : syms)
        if (sym.st_name >= d.strsz) return "cut short or damaged: a symbol's name past its names";
    // the symbols' versions: one a symbol, and the records that name them
    if (d.versym && !host_dll_file_backed(im, d.versym, symbols * sizeof(Elf64_Half), &off))
        return "cut short or damaged: its symbol versions lie past its loaded bytes";
    if ((d.verneed && !host_dll_versions_ok<Elf64_Verneed, Elf64_Vernaux>(im, d.verneed, d.strsz)) ||
        (d.verdef && !host_dll_versions_ok<Elf64_Verdef, Elf64_Verdaux>(im, d.verdef, d.strsz)))
        return "cut short or damaged: its symbol versions lie past its loaded bytes";
    for (const uint64_t* a : {&d.init_array, &d.fini_array}) {
        const uint64_t bytes = a == &d.init_array ? d.init_arraysz : d.fini_arraysz;
        if ((*a || bytes) && !host_dll_file_backed(im, *a, bytes, &off))
            return "cut short or damaged: its start or end calls lie past its loaded bytes";
    }
    return nullptr;
}

}  // namespace

// The loader maps every segment and reads the section table of the file it
// is given, then the dynamic section and the tables it names; one cut short
// (an interrupted copy), or of full size but zeros past where the copy
// stopped, then faults in the loader itself, where no error comes back. So
// the file is first read here as the loader will.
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
    if (eh.e_shoff == 0) return host_dll_dynamic_problem(host_dll_image{fd, &ph, 0});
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
    uint64_t dynsym_count = 0;
    for (const Elf64_Shdr& s : sh) {
        if (s.sh_type != SHT_NOBITS && s.sh_type != SHT_NULL && !host_dll_within(s.sh_offset, s.sh_size, size))
            return "cut short or damaged: a section lies past its end";
        if (s.sh_type == SHT_DYNSYM && s.sh_entsize == sizeof(Elf64_Sym)) dynsym_count = s.sh_size / sizeof(Elf64_Sym);
    }
    return host_dll_dynamic_problem(host_dll_image{fd, &ph, dynsym_count});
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
