// What the text-database fuzz targets share: the input written to a file in
// a scratch planet folder, and the reader run on a thread of its own, where
// a fatal alert arrives as the exception it becomes.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "world/world.h"

inline const std::string& fuzz_navdb_folder()
{
    static const std::string folder = [] {
        const std::string f =
            (std::filesystem::temp_directory_path() / ("aviora_fuzz_navdb_" + std::to_string(getpid()))).string() + "/";
        std::filesystem::create_directories(f);
        CON_init_tables();
        env.planet = 0;
        ear_path = f;
        return f;
    }();
    return folder;
}

// Writes the input as the planet's file `name`, then runs read() where an
// alert is an exception.
template <class F>
void fuzz_navdb_run(const char* name, const uint8_t* data, size_t size, F read)
{
    const std::string path = fuzz_navdb_folder() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::thread worker([&] {
        try {
            read();
        } catch (const VException&) {
        }
    });
    worker.join();
}
