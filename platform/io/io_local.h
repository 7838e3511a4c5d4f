// The platform's own view of the current input stream, shared by the
// scanners and the typed field I/O: not part of the public header.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/io/io.h"

inline VInStream& io_cur() { return inf[inf_use]; }
inline bool io_cur_is_bin() { return inf_is_bin[inf_use] != 0; }

// Reads the binary form of a value: its bytes, reversed for a file with the
// 'a' mark. False on a short read (the value is then left alone).
template <class T>
bool io_read_bin(T& out)
{
    unsigned char b[sizeof(T)];
    VInStream& s = io_cur();
    s.read((char*)b, sizeof(T));
    if (s.gcount() != std::streamsize(sizeof(T))) return false;
    if (rev_inf_bin && sizeof(T) > 1) std::reverse(b, b + sizeof(T));
    std::memcpy(&out, b, sizeof(T));
    return true;
}

// One value from the current stream, binary or text by how it was opened;
// 0 when it could not be read, and the stream checked under `context`.
template <class T>
T io_scan_value(std::string_view context)
{
    T v{};
    if (io_cur_is_bin())
        io_read_bin(v);
    else
        io_cur() >> v;
    if (io_cur().fail()) v = T{};
    check_scan(context);
    return v;
}
