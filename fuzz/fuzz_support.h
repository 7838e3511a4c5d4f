// What every fuzz target shares: a scratch program folder of its own, the
// input written to the file a reader expects, and the reader run either on a
// thread of its own, where an alert -- fatal or not -- arrives as the
// VException it becomes on a worker thread instead of ending the process, or,
// for the readers of the user's own files, on this thread, where a fatal
// alert is a finding.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace fuzz {

// The scratch program folder (ends with '/'), made once per process, with
// the path strings built from it.
inline const std::string& folder()
{
    static const std::string f = [] {
        std::string d = std::filesystem::temp_directory_path().string() + "/aviora-fuzz-" +
                        std::to_string(getpid()) + "/";
        std::filesystem::create_directories(d);
        MACIBM_set_paths(d, APP_SIMULATOR);
        return d;
    }();
    return f;
}

// Writes the bytes to `rel` ('/'-separated, inside the scratch folder) and
// returns the full path.
inline std::string put_file(const std::string& rel, const uint8_t* data, size_t size)
{
    const std::string p = folder() + rel;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write((const char*)data, std::streamsize(size));
    return p;
}

// Runs the reader on a thread of its own; an alert it raises ends the run as
// a VException. The input streams are closed afterwards either way.
template <class F>
void run_reader(F reader)
{
    std::thread t([&] {
        try {
            reader();
        } catch (const VException&) {
        }
    });
    t.join();
    for (VInStream& s : inf) {
        if (s.is_open()) s.close();
        s.clear();
    }
    inf_use = 0;
}

// Runs a reader of a file the user keeps (a logbook, a flight plan, the
// settings, a situation) on this thread, as the program does: such a reader
// must come back from any bytes with at most a message, so a fatal alert
// ends the process and libFuzzer reports it. Messages are taken quietly.
template <class F>
void run_user_reader(F reader)
{
    platform_imports.message_box = [](const char*, const char*) { return 1; };
    g_OGL_inited = 0;
    reader();
    for (VInStream& s : inf) {
        if (s.is_open()) s.close();
        s.clear();
    }
    inf_use = 0;
}

}  // namespace fuzz
