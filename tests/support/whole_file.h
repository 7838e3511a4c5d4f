// A whole file (or what is left of a stream) read in blocks. The tests' own
// code is unoptimised: a byte at a time through stream iterators costs
// seconds for every hundred megabytes a test compares, a block read next
// to nothing.
//
//   const std::string text = read_whole_file(path);
//   const std::vector<unsigned char> b = read_whole_file<std::vector<unsigned char>>(path);
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

// What `in` holds from where it stands to its end.
template <class Bytes = std::string>
Bytes read_whole_stream(std::istream& in)
{
    constexpr std::size_t block = 1 << 16;
    Bytes b;
    std::size_t n = 0;
    while (in) {
        b.resize(n + block);
        in.read(reinterpret_cast<char*>(b.data()) + n, (std::streamsize)block);
        n += (std::size_t)in.gcount();
    }
    b.resize(n);
    return b;
}

// The whole file, byte for byte; empty when it cannot be opened.
template <class Bytes = std::string>
Bytes read_whole_file(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return read_whole_stream<Bytes>(in);
}
