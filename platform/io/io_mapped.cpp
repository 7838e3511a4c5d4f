// Read-only mapping of one whole file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/shell/shell.h"
#include "platform/io/io.h"

// Keeps one file's bytes mapped for reading from mBegin up to mEnd, which is one past the last
// byte. The constructor maps through retry, which drops the previous view first, so pointers into
// that view die even when the new file cannot be opened. A null result means nothing is mapped.
// The destructor unmaps, so the bytes live no longer than the object.
VMappedFile::VMappedFile(const char* inFileName, unsigned char** MAP_add)
    : mBegin(nullptr), mEnd(nullptr), mFile(-1), mFileMapping(0)
{
    unsigned char* begin = nullptr;
    if (inFileName != nullptr && inFileName[0] != 0) begin = retry(inFileName);
    if (MAP_add) *MAP_add = begin;
}

VMappedFile::~VMappedFile() { release(); }

void VMappedFile::release()
{
    if (mBegin) munmap(mBegin, mFileMapping);
    if (mFile >= 0) ::close(mFile);
    mBegin = nullptr;
    mEnd = nullptr;
    mFile = -1;
    mFileMapping = 0;
}

unsigned char* VMappedFile::retry(const char* inFileName)
{
    release();
    if (inFileName == nullptr || inFileName[0] == 0) return nullptr;

    std::string path = inFileName;
    IO_slash_path(&path);
    path = IO_resolve_path(path);

    // Only a plain file of at least one byte can be mapped.
    std::size_t size = 0;
    const int fd = IO_open_checked(path, nullptr, &size);
    if (fd < 0) return nullptr;
    // mmap refuses a length of 0, so an empty file returns null here without the fatal alert
    // below.
    if (size == 0) {
        ::close(fd);
        return nullptr;
    }
    void* view = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (view == MAP_FAILED) {
        ::close(fd);
        MACIBM_alert(0, "Vmapped file ran out of memory", "", "", "", ALERT_FATAL);
        return nullptr;
    }
    mFile = fd;
    mFileMapping = size;
    mBegin = (unsigned char*)view;
    mEnd = mBegin + size;
    return mBegin;
}
