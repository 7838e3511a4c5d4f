// The one checked open of a file a user put in place or a server sent: what
// stands at the path must be a plain file, and a whole-file read no larger
// than its format can be, before a byte of it is read. A save asks the same
// of what stands where it writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/io/io.h"

namespace {

// Why what stands at a path is not a file to read or to save, in a message's
// words; null for a plain file.
const char* not_a_file(const struct stat& st)
{
    if (S_ISDIR(st.st_mode)) return "It is a folder, not a file.";
    if (!S_ISREG(st.st_mode)) return "It is a device or a pipe, not a file.";
    return nullptr;
}

}  // namespace

std::string IO_not_a_file(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string();
    const char* why = not_a_file(st);
    return why ? why : std::string();
}

int IO_open_checked(const std::string& path, std::string* why, std::size_t* size)
{
    if (why) why->clear();
    if (size) *size = 0;
    int fd;
    // not blocking: a pipe at the path would otherwise wait for a writer
    do fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (why) *why = errno == ENOENT || errno == ENOTDIR ? "" : std::strerror(errno);
        return -1;
    }
    struct stat st;
    const char* refused = nullptr;
    if (fstat(fd, &st) != 0)
        refused = "It could not be read.";
    else
        refused = not_a_file(st);
    if (refused) {
        ::close(fd);
        if (why) *why = refused;
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size) *size = std::size_t(st.st_size);
    return fd;
}

int IO_read_checked(const std::string& path, std::size_t max_bytes, std::string* text, std::string* why)
{
    std::string reason;
    std::size_t size = 0;
    text->clear();
    const int fd = IO_open_checked(path, &reason, &size);
    if (fd < 0) {
        if (why) *why = reason;
        return reason.empty() ? IO_FILE_MISSING : IO_FILE_REFUSED;
    }
    if (size > max_bytes) {
        ::close(fd);
        if (why)
            *why = "It is " + std::to_string(size) + " bytes long, more than a file of its kind can be (" +
                   std::to_string(max_bytes) + ").";
        return IO_FILE_REFUSED;
    }
    // read to the end, which may come before or after the size the system
    // gave (a file still being written), never past the format's limit
    text->resize(size);
    std::size_t got = 0;
    for (;;) {
        if (got == text->size()) {
            if (text->size() >= max_bytes) break;
            text->resize(std::min(max_bytes, text->size() + 65536));
        }
        const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            text->clear();
            if (why) *why = std::string("It could not be read: ") + std::strerror(errno) + ".";
            return IO_FILE_REFUSED;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    ::close(fd);
    text->resize(got);
    if (why) why->clear();
    return IO_FILE_OK;
}
