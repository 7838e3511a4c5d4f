// The plug-in host tests' small world: a program folder in the test's own
// folder with a test plug-in manager copied in as "Resources/plugins/AVPM.so",
// the recording manager's own functions, and "Error.out" read back.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "aviora_paths.h"
#include "flightmodel/flightmodel.h"
#include "net/net_local.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/plugins/avpm_recording.h"
#include "tests/support/error_log.h"
#include "world/world.h"

extern std::vector<std::string> g_net_calls;

// What the wrapped aircraft drawing saw: slot, mode, thrust, gear, flaps.
struct plg_drawn {
    int p, mode;
    float thrust, gear, flap;
};
extern std::vector<plg_drawn> g_plg_drawn;

inline std::string plg_built(const char* plugin)
{
    return std::string(AVIORA_BUILD_DIR) + "/tests/plugins/" + plugin + ".so";
}

class PlgTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (xer.is_open()) xer.close();
        xer.clear();
        xer.open("Error.out", std::ios::out | std::ios::trunc);
        mnw.top_win = 0;
        mnw.y_off = 0;
        mnw.menu_up = -1;
        g_net_calls.clear();
        g_plg_drawn.clear();
        // A refusal an earlier case left untold would be told in this case's log.
        plg_line_reset();
        char cwd[4096];
        folder_ = std::string(getcwd(cwd, sizeof cwd)) + "/app/";
        std::filesystem::create_directories(folder_ + "Resources/plugins");
        for (const char* d : {"app", "app/Resources", "app/Resources/plugins"}) chmod(d, 0755);
    }

    void TearDown() override
    {
        if (rec_) HOST_dll_close(rec_);
        rec_ = nullptr;
        AVPShutdownPlugins();
        for (int m = 1220; m < MNW_MENUS; m++) stl.menu_name[m].clear();
    }

    // Copies a built test plug-in in as the manager.
    void install(const char* plugin, mode_t mode = 0755)
    {
        const std::string to = folder_ + "Resources/plugins/AVPM.so";
        std::filesystem::copy_file(plg_built(plugin), to,
                                   std::filesystem::copy_options::overwrite_existing);
        chmod(to.c_str(), mode);
    }

    void start()
    {
        std::vector<char> f(folder_.begin(), folder_.end());
        f.push_back(0);
        AVPInitializePlugins(f.data());
    }

    // Installs and starts the recording manager and binds its test functions.
    void start_recording()
    {
        install("avpm_recording");
        start();
        char why[256];
        rec_ = HOST_dll_open((folder_ + "Resources/plugins/AVPM.so").c_str(), why, sizeof why);
        ASSERT_NE(rec_, nullptr) << why;
        log_ = sym<avpm_rec_log_f>("avpm_rec_log");
        clear_ = sym<avpm_rec_clear_f>("avpm_rec_clear");
        answer_ = sym<avpm_rec_answer_f>("avpm_rec_answer");
        hooks_ = sym<avpm_rec_hooks_f>("avpm_rec_hooks");
        ref_count_ = sym<avpm_rec_ref_count_f>("avpm_rec_ref_count");
        ref_at_ = sym<avpm_rec_ref_at_f>("avpm_rec_ref_at");
    }

    template <typename F>
    F sym(const char* name)
    {
        return reinterpret_cast<F>(HOST_dll_symbol(rec_, name));
    }

    std::string log() const { return log_(); }

    const avpm_rec_ref* ref(const char* name) const
    {
        for (int i = 0; i < ref_count_(); i++)
            if (std::strcmp(ref_at_(i)->name, name) == 0) return ref_at_(i);
        return nullptr;
    }

    static std::string error_log() { return error_log_text(); }

    std::string folder_;
    void* rec_ = nullptr;
    avpm_rec_log_f log_ = nullptr;
    avpm_rec_clear_f clear_ = nullptr;
    avpm_rec_answer_f answer_ = nullptr;
    avpm_rec_hooks_f hooks_ = nullptr;
    avpm_rec_ref_count_f ref_count_ = nullptr;
    avpm_rec_ref_at_f ref_at_ = nullptr;
};
