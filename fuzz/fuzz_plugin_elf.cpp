// The plug-in loader's check of a library file before the system's loader
// maps it: any bytes give a reason or none, never a read past the file.
// Seeds: the hand-made headers, a whole test library, and cut or zero-filled
// libraries in fuzz/corpus/fuzz_plugin_elf/.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/host/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const int fd = memfd_create("fuzz_plugin_elf", MFD_CLOEXEC);
    if (fd < 0) std::abort();
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != (ssize_t)size) std::abort();
    const char* why = HOST_dll_elf_problem(fd, uint64_t(size));
    // a file said to be whole is at least its header
    if (why == nullptr && size < 64) std::abort();
    return 0;
}
