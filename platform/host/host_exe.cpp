// The path of the running program's file.
#include "platform/host/host.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// The linker's marks around the zero-filled static storage.
extern "C" char __bss_start[];
extern "C" char _end[];

int HOST_exe_path(char* buf, int dim)
{
    if (!buf || dim < 1) return -1;
    buf[0] = 0;
    const ssize_t n = readlink("/proc/self/exe", buf, static_cast<size_t>(dim));
    if (n < 0 || n >= dim) {  // not found, or cut short
        buf[0] = 0;
        return -1;
    }
    buf[n] = 0;
    return static_cast<int>(n);
}

long HOST_prefer_large_pages()
{
    // Whole 2 MiB blocks inside the zero-filled storage only: its first and
    // last pages may share a mapping with the file-backed data.
    constexpr uintptr_t block = uintptr_t(2) << 20;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(__bss_start) + block - 1) & ~(block - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(_end) & ~(block - 1);
    if (to <= from) return 0;
#ifdef MADV_HUGEPAGE
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) return 0;
    return long(to - from);
#else
    return 0;
#endif
}

// Before any constructor of the program's records runs: they are the first
// to write into that storage.
__attribute__((constructor(101))) static void host_large_pages_at_load()
{
    HOST_prefer_large_pages();
}
