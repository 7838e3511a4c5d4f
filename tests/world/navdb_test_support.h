// Scratch planet folders for the database tests: each test gets its own
// Earth, Mars and custom-scenery folders, empty databases and the simulator's
// reading rules unless it asks for a companion program's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "tests/platform/test_support.h"
#include "world/world.h"
#include "world/world_local.h"

class NavdbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("scratch_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::absolute(name + "_" + std::to_string(getpid())).string();
        std::filesystem::remove_all(dir_);
        ear_path = dir_ + "/Resources/Earth nav data/";
        mar_path = dir_ + "/Resources/Mars nav data/";
        cus_path = dir_ + "/Custom Scenery/";
        std::filesystem::create_directories(ear_path);
        std::filesystem::create_directories(mar_path);
        CON_init_tables();
        env.planet = 0;
        navdb_program = -1;
        clear_databases();
    }
    void TearDown() override
    {
        clear_databases();
        navdb_program = -1;
        env.planet = 0;
        std::filesystem::remove_all(dir_);
    }
    static void clear_databases()
    {
        vec_apt.clear();
        vec_nav.clear();
        vec_fix.clear();
        vec_awy.clear();
        apt_hash.clear();
        nav_hash.clear();
        copyright_apt.clear();
        copyright_nav.clear();
        // the files the airports were read from: a later save must not write
        // into an earlier case's scratch folder
        apt_file.clear();
    }

    // Writes a file below the scratch folder (path relative to it) or at an
    // absolute path.
    std::string put(const std::string& path, const std::string& bytes) const
    {
        const std::string full = path[0] == '/' ? path : dir_ + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream f(full, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), std::streamsize(bytes.size()));
        return full;
    }
    std::string earth(const std::string& name) const { return ear_path + name; }

    std::string dir_;
};

// Runs f on a thread of its own, where an alert becomes the exception it
// carries; the alert, or nothing when f finished without one.
template <class F>
std::optional<VException> alert_of(F f)
{
    std::optional<VException> caught;
    std::thread worker([&] {
        try {
            f();
        } catch (const VException& e) {
            caught = e;
        }
    });
    worker.join();
    return caught;
}
