// The path of the running program's file.
#include "platform/host/host.h"

#include <unistd.h>

int HOST_exe_path(char* buf, int dim)
{
    if (!buf || dim < 1) return -1;
    buf[0] = 0;
    const ssize_t n = readlink("/proc/self/exe", buf, static_cast<size_t>(dim));
    if (n < 0 || n >= dim) {   // not found, or cut short
        buf[0] = 0;
        return -1;
    }
    buf[n] = 0;
    return static_cast<int>(n);
}
