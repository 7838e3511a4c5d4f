// The shared input and output streams, the data-file headers (origin mark and
// version), path conversion and the scanners over mapped text. The input
// stream itself is in io_stream.cpp.
#include "platform/io/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/shell/shell.h"
#include "platform/hl_types.h"

VInStream inf[2];
int inf_use = 0;
int inf_is_bin[2] = {0, 0};
thread_local constinit int rev_inf_bin = 0;
int extra_char_eoln = 0;
VOutStream ouf;
int ouf_is_bin = 0;
std::string copyright_apt;
std::string copyright_nav;

namespace {
// Workers check database headers in the background while the main thread may
// write a database: the credit texts are guarded.
std::mutex g_copyright_lock;

}  // namespace

// ---------------------------------------------------------------------------
// The output stream: saves through a temporary file
// ---------------------------------------------------------------------------
bool (*VOutStream::before_rename)(const std::string& temp_path) = nullptr;

VOutStream::~VOutStream()
{
    // A save never closed was cut short (a fatal alert on the way, say): the
    // old file stays.
    discard();
}

void VOutStream::open(const std::string& path, std::ios_base::openmode mode)
{
    if (!temp_.empty()) commit();
    path_ = path;
    // Only a regular file (or none yet) is replaced through a temporary file.
    // A folder, a device or a pipe in its place is no file of ours: the save
    // fails at once (opening a pipe would wait for a reader, for ever).
    if (!IO_not_a_file(path).empty()) {
        temp_.clear();
        setstate(std::ios_base::failbit);
        return;
    }
    temp_ = path + ".part~";
    std::ofstream::open(temp_, mode | std::ios_base::out | std::ios_base::trunc);
    if (!std::ofstream::is_open()) temp_.clear();
}

bool VOutStream::commit()
{
    if (temp_.empty()) {
        if (std::ofstream::is_open()) std::ofstream::close();
        return !fail();
    }
    const std::string temp = temp_;
    temp_.clear();
    flush();
    bool ok = !fail();
    std::ofstream::close();
    if (fail()) ok = false;
    if (ok) {
        // The new file keeps the permissions of the one it replaces.
        struct stat old;
        if (::stat(path_.c_str(), &old) == 0) ::chmod(temp.c_str(), old.st_mode & 07777);
        // The bytes reach the disk before the name does, so that a crash just
        // after the rename cannot leave an empty file behind the old name.
        const int fd = ::open(temp.c_str(), O_RDONLY);
        if (fd < 0 || ::fsync(fd) != 0) ok = false;
        if (fd >= 0) ::close(fd);
    }
    if (ok && before_rename != nullptr && !before_rename(temp)) ok = false;
    if (ok && std::rename(temp.c_str(), path_.c_str()) != 0) ok = false;
    if (!ok) {
        std::remove(temp.c_str());
        setstate(std::ios_base::failbit);
    }
    return ok;
}

void VOutStream::discard()
{
    if (temp_.empty()) return;
    std::ofstream::close();
    std::remove(temp_.c_str());
    temp_.clear();
    setstate(std::ios_base::failbit);
}

// ---------------------------------------------------------------------------
// Paths and headers
// ---------------------------------------------------------------------------
void IO_slash_path(std::string* path)
{
    // No drive prefixes here: every ':' and '\' is a folder separator.
    for (char& ch : *path)
        if (ch == ':' || ch == '\\') ch = '/';
}

std::string IO_user_line(std::string line)
{
    if (app_path.empty()) return line;
    for (size_t at = line.find(app_path); at != std::string::npos; at = line.find(app_path, at)) {
        at += app_path.size();
        for (size_t i = at; i < line.size(); i++)
            if (line[i] == ':' && (i + 1 == line.size() || line[i + 1] != ' ')) line[i] = '/';
    }
    return line;
}

void set_dir_chars(std::string* str_path)
{
    if (str_path == nullptr) return;
    char C[CS_DIM];
    C_to_C(str_path->c_str(), C);
    *str_path = C;
    IO_slash_path(str_path);
}

int ftype_is_bin(int ftype)
{
    switch (ftype) {
    case 3:
    case 4:
    case 11:
    case 12:
    case 13:
    case 16:
    case 17:
    case 21:
        return 1;
    default:
        return 0;
    }
}

int inf_open(const std::string& stl_path, int ftype, int version, int alert_bad_version)
{
    std::string path = stl_path;
    set_dir_chars(&path);
    VInStream& s = inf[inf_use];
    s.clear();
    s.close();
    s.clear();
    const int bin = ftype_is_bin(ftype);
    s.open(IO_resolve_path(path), bin ? std::ios_base::in | std::ios_base::binary : std::ios_base::in);
    inf_is_bin[inf_use] = bin;
    if (s.rdstate() != 0) return 0;

    int mark = s.get();
    // a text editor's UTF-8 byte-order mark comes before the mark, not in
    // place of it
    if (!bin && mark == 0xEF && s.peek() == 0xBB) {
        s.get();
        if (s.peek() == 0xBF) {
            s.get();
            mark = s.get();
        }
    }
    if (bin) {
        if (mark != 'a' && mark != 'i') return 0;
    } else {
        if (mark != 'A' && mark != 'I') return 0;
        s.get();  // the line end of the first line
    }
    extra_char_eoln = 0;
    if (mark == 'a') rev_inf_bin = 1;
    if (mark == 'i') rev_inf_bin = 0;

    if (version > 0) {
        const int file_version = int_scan(path);
        // a caller reading softly (a damaged file is its to tell) hears of a
        // file cut before its version as of one that would not open
        if (io_soft_scan > 0 && (!s.is_open() || s.fail())) return 0;
        if (file_version != version) {
            if (alert_bad_version == 0) return 0;
            __MACIBM_alert(0, "The following file is the wrong version for this version of Aviora:", path,
                           "Throw that file away.",
                           "You may have to re-install Aviora into a new folder, and throw away "
                           "this folder, if you cannot update or delete this file.",
                           ALERT_FATAL, "IO_UTILS", __LINE__);
            return 0;
        }
        if (!bin) {
            str_scan(C_s, CS_DIM, 0);
            stl_s = C_s;
        }
    }
    return s.rdstate() == 0 ? 1 : 0;
}

int ouf_open(const std::string& stl_path, int ftype, int version)
{
    std::string path = stl_path;
    set_dir_chars(&path);
    if (path.size() > 3)
        for (std::size_t i = path.size() - 3; i < path.size(); i++)
            if (path[i] >= 'A' && path[i] <= 'Z') path[i] = char(path[i] - 'A' + 'a');

    ouf.clear();
    ouf.close();
    ouf.clear();
    const std::string real = IO_resolve_path(path);
    const std::string not_a_file = IO_not_a_file(real);
    if (!not_a_file.empty()) {
        IO_tell_unsaved(0, "I could not save this file, because something that is not a file stands in its place:",
                        path, not_a_file, "Move it out of the way, then save again.");
        return 0;
    }
    if (ftype_is_bin(ftype)) {
        ouf_is_bin = 1;
        ouf.open(real, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
        const unsigned char header[5] = {'i', (unsigned char)(version & 0xFF),
                                         (unsigned char)((version >> 8) & 0xFF),
                                         (unsigned char)((version >> 16) & 0xFF),
                                         (unsigned char)((version >> 24) & 0xFF)};
        ouf.write((const char*)header, 5);
    } else {
        ouf_is_bin = 0;
        ouf.open(real, std::ios_base::out | std::ios_base::trunc);
        ouf.setf(std::ios_base::fixed, std::ios_base::floatfield);
        ouf << "I" << '\n'
            << version << ' ';
        if (ftype == 22 || ftype == 23) {
            std::lock_guard<std::mutex> hold(g_copyright_lock);
            ouf << (ftype == 22 ? copyright_apt : copyright_nav);
        } else {
            ouf << "version";
        }
        ouf << '\n';
    }
    if (ouf.rdstate() != 0) {
        IO_tell_unsaved(0,
                        "I could not save the file! Could the folder that the file sits in be missing? Or "
                        "could the file or its folder be read-only?",
                        path, "A file copied from a read-only disc keeps that flag.",
                        "Try giving yourself write permission on the file and its folder, or "
                        "creating the folder listed in the path above.");
        return 0;
    }
    return 1;
}

int io_gather_unsaved = 0;

namespace {

// The paths kept while saves are gathered, and the first one's message.
std::vector<std::string> io_unsaved;
std::string io_unsaved_first[4];

}  // namespace

void IO_tell_unsaved(int close_to, const std::string& line1, const std::string& path, const std::string& line3,
                     const std::string& line4)
{
    if (io_gather_unsaved <= 0) {
        MACIBM_alert(close_to, line1, path, line3, line4, ALERT_MESSAGE);
        return;
    }
    for (const std::string& p : io_unsaved)
        if (p == path) return;
    if (io_unsaved.empty()) {
        io_unsaved_first[0] = line1;
        io_unsaved_first[2] = line3;
        io_unsaved_first[3] = line4;
    }
    io_unsaved.push_back(path);
}

void IO_tell_gathered_unsaved()
{
    if (io_unsaved.empty()) return;
    if (io_unsaved.size() == 1) {
        MACIBM_alert(0, io_unsaved_first[0], io_unsaved[0], io_unsaved_first[2], io_unsaved_first[3], ALERT_MESSAGE);
    } else {
        // one path a row; the line stays within what a message takes
        std::string paths;
        std::size_t shown = 0;
        for (const std::string& p : io_unsaved) {
            if (paths.size() + p.size() + 1 > (std::size_t)ALERT_LINE_LIMIT - 5) break;
            paths += (paths.empty() ? "" : "\n") + p;
            shown++;
        }
        if (shown < io_unsaved.size()) paths += paths.empty() ? "..." : "\n...";
        MACIBM_alert(0, "I could not save these files; each one saved before is kept as it was:", paths,
                     "Is the disk full, or their folder read-only?",
                     "Try giving yourself write permission on the folder, or saving again elsewhere.", ALERT_MESSAGE);
    }
    io_unsaved.clear();
}

int MAP_check_file(int ftype, VMappedFile* MAP_file, const unsigned char* MAP_add, int* c_use,
                   int* c_max, const char* req_version_str)
{
    *c_use = 0;
    *c_max = 0;
    if (MAP_add == nullptr || MAP_file == nullptr || !MAP_file->ok()) return 0;
    const std::size_t size = MAP_file->size();
    *c_max = size > std::size_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                 : int(size);
    if (*c_max == 0) return 0;
    const char* req = req_version_str ? req_version_str : "";
    if (std::strncmp(req, "NOT SKYHOLD", 11) == 0) return 1;

    if (ftype_is_bin(ftype)) {
        if (*c_max < 5) return 0;
        const int mark = BIN_MAP_chr_scan(MAP_add, c_use, *c_max);
        if (mark == 'a') rev_inf_bin = 1;
        if (mark == 'i') rev_inf_bin = 0;
        const int file_version = BIN_MAP_int_scan(MAP_add, c_use, *c_max);
        if (mark != 'a' && mark != 'i') return 0;
        return file_version == str_to_int(req) ? 1 : 0;
    }

    if (MAP_add[0] != 'A' && MAP_add[0] != 'I') return 0;
    TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, nullptr);
    if (std::strlen(req) < 3 || *c_max - *c_use < 3) return 0;
    if (std::memcmp(MAP_add + *c_use, req, 3) != 0) return 0;
    TXT_MAP_str_scan_space(MAP_add, c_use, *c_max, nullptr);
    if (ftype == 22 || ftype == 23) {
        std::string credit;
        TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, &credit);
        std::lock_guard<std::mutex> hold(g_copyright_lock);
        (ftype == 22 ? copyright_apt : copyright_nav) = credit;
    } else {
        TXT_MAP_str_scan_eoln(MAP_add, c_use, *c_max, nullptr);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Scanners over mapped text
// ---------------------------------------------------------------------------
int TXT_MAP_eoln(const unsigned char* MAP_add, int c)
{
    const unsigned char b = MAP_add[c];
    return b == 0 || b == '\r' || b == '\n';
}

void TXT_MAP_finish_line(const unsigned char* MAP_add, int* c, int c_max)
{
    while (*c < c_max && TXT_MAP_eoln(MAP_add, *c)) (*c)++;
}

void TXT_MAP_str_scan_space(const unsigned char* MAP_add, int* c, int c_max, std::string* input)
{
    while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
    const int start = *c;
    while (*c < c_max && MAP_add[*c] != ' ' && MAP_add[*c] != '\n' && MAP_add[*c] != '\r') (*c)++;
    if (input) input->assign((const char*)MAP_add + start, std::size_t(*c - start));
}

void TXT_MAP_str_scan_eoln(const unsigned char* MAP_add, int* c, int c_max, std::string* input)
{
    if (*c >= c_max) return;
    while (*c < c_max && MAP_add[*c] == ' ') (*c)++;
    const int start = *c;
    while (*c < c_max && !TXT_MAP_eoln(MAP_add, *c)) (*c)++;
    if (input) input->assign((const char*)MAP_add + start, std::size_t(*c - start));
    TXT_MAP_finish_line(MAP_add, c, c_max);
}
