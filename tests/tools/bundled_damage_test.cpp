// Every kind of file the program folder ships, damaged as a copy or a disk
// may damage it (cut at each tenth of its length, a few bytes flipped), read
// by the simulator's own loader: a message at most, never the end of the
// program. Only a file missing everywhere ends it, naming the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "platform/platform.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "panel/glass/glass.h"
#include "tests/platform/gl_env.h"
#include "tests/support/app_copy.h"
#include "world/world.h"
#include "tests/support/whole_file.h"

namespace bundled_damage_test {

namespace {

namespace fs = std::filesystem;

int g_messages = 0;
int count_message(const char*, const char* text)
{
    g_messages++;
    std::fprintf(stderr, "message: %.200s\n", text);
    return 1;
}

std::string read_all(const fs::path& p)
{
    return read_whole_file(p);
}

// The program folder's copy: its files links to the bundled ones, the one a
// case damages a file of its own.
class BundledDamage : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        copy_ = fs::absolute("bundled_damage_app").string();
        link_app_copy(copy_);
    }
    static void TearDownTestSuite() { fs::remove_all(copy_); }

    // The simulator's paths in the copy, its default aircraft, alerts to
    // the system box (no window), counted.
    static void use_copy()
    {
        MACIBM_set_paths(copy_ + "/", APP_SIMULATOR);
        MACIBM_align_buffers();
        if (con.fttomtrs == 0.0f) CON_init_tables();
        if (con.sl_P_pas == 0.0f) con.sl_P_pas = 101325.0f;
        C_to_C("Aircraft:Heavy Metal:B747-400 United:United-Air.acf", stg.def_pln_path);
        C_to_C("United-Air.acf", stg.def_pln_file);
        afl_alert_type = 0;
        g_OGL_inited = 0;
        platform_imports.message_box = count_message;
        g_messages = 0;
        mnw.lang = 0;
    }

    // Runs `load` in a child process, so that a fatal alert ends only the
    // child; its exit status (0 when the load came back, 3 after a fatal
    // alert), with the number of messages it showed in *messages.
    static int in_child(const std::function<void()>& load, int* messages)
    {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            use_copy();
            load();
            const int n = g_messages;
            (void)!write(fds[1], &n, sizeof n);
            _exit(0);
        }
        close(fds[1]);
        int n = -1;
        if (read(fds[0], &n, sizeof n) != sizeof n) n = -1;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        *messages = n;
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Damages the copy's file `rel` each way in turn and loads it: the
    // load comes back every time, with at most `most_messages` messages
    // (one per file, or one per row left out). An empty file holds nothing
    // to stand in with; where `empty_ends` says so, it ends the program as a
    // missing one does, naming it.
    static void every_damage(const std::string& rel, const std::function<void()>& load, int most_messages = 1,
                             bool empty_ends = false)
    {
        const fs::path at = fs::path(copy_) / rel;
        const fs::path bundled = fs::path(AVIORA_APP_DIR) / rel;
        ASSERT_TRUE(fs::exists(bundled)) << rel;
        const std::string whole = read_all(bundled);
        ASSERT_FALSE(whole.empty()) << rel;

        struct Damage {
            std::string what, bytes;
        };
        std::vector<Damage> damages;
        for (int tenth = 0; tenth < 10; tenth++)
            damages.push_back({"cut to " + std::to_string(tenth * 10) + " %", whole.substr(0, whole.size() * tenth / 10)});
        std::mt19937 seed(1234u + (unsigned)rel.size());
        for (int k = 0; k < 3; k++) {
            std::string b = whole;
            for (int f = 0; f < 4; f++) b[seed() % b.size()] ^= char(1 + seed() % 255);
            damages.push_back({"bytes flipped, seed " + std::to_string(k), b});
        }

        // whole, it loads without a word
        int said = 0;
        EXPECT_EQ(in_child(load, &said), 0) << rel << " whole";
        EXPECT_EQ(said, 0) << rel << " whole";
        for (const Damage& d : damages) {
            fs::remove(at);
            std::ofstream(at, std::ios::binary) << d.bytes;
            std::remove("Error.out");
            const int status = in_child(load, &said);
            if (empty_ends && d.bytes.empty()) {
                EXPECT_EQ(status, ALERT_FATAL_EXIT_STATUS) << rel << ", empty";
                EXPECT_NE(read_all("Error.out").find(at.string()), std::string::npos) << rel << ", empty";
                continue;
            }
            EXPECT_EQ(status, 0) << rel << ", " << d.what << ": the load ended the program";
            EXPECT_LE(said, most_messages) << rel << ", " << d.what;
        }
        fs::remove(at);
        fs::create_symlink(bundled, at);
    }

    static std::string copy_;
};

std::string BundledDamage::copy_;

TEST_F(BundledDamage, TextFiles)
{
    every_damage("Resources/bitmaps/terrain/land_use.txt", [] { MACIBM_read_landuse(); });
    every_damage("Resources/text/english/Aviora.txt", [] { MACIBM_load_lang("Aviora.txt"); });
    every_damage("Resources/menus/english/Aviora.txt", [] { MACIBM_read_menus("Aviora.txt"); });
}

TEST_F(BundledDamage, Databases)
{
    every_damage(
        "Resources/Earth nav data/apt.dat", [] { IO_apt(0, ""); }, 50, true);
    every_damage(
        "Resources/Earth nav data/nav.dat", [] { IO_nav(0); }, 50);
    every_damage(
        "Resources/Earth nav data/fix.dat", [] { IO_fix(0); }, 50);
    every_damage(
        "Resources/Earth nav data/awy.dat", [] { IO_awy(0); }, 50);
}

// The default airliner, its airfoils and the bomber's stores.
TEST_F(BundledDamage, AircraftAirfoilsAndWeapons)
{
    const auto load_default = [] {
        C_to_C((app_path + stg.def_pln_path).c_str(), veh[1].path);
        load_plane(1);
    };
    every_damage("Aircraft/Heavy Metal/B747-400 United/United-Air.acf", load_default);

    // the airliner's first airfoil
    use_copy();
    C_to_C((app_path + stg.def_pln_path).c_str(), veh[1].path);
    ASSERT_TRUE(IO_acf(0, 1, 0));
    std::string foil;
    for (int i = 0; i < VEH_AFL && foil.empty(); i++) foil = std::string(veh[1].Rafl0[i], strnlen(veh[1].Rafl0[i], 40));
    ASSERT_FALSE(foil.empty());
    every_damage("Airfoils/" + foil, load_default);

    for (const auto& e : fs::directory_iterator(fs::path(AVIORA_APP_DIR) / "Weapons")) {
        if (e.path().extension() != ".wpn") continue;
        const std::string name = e.path().filename().string();
        every_damage("Weapons/" + name, [name] {
            C_to_C((app_path + stg.def_pln_path).c_str(), veh[1].path);
            IO_wpn(0, 1, 0, name, "", 0);
        });
    }
}

// A few evenly spread files of each kind under `folder` with extension
// `ext` (any case): the pictures alone are some two thousand, and their
// readers are the same for every one of them.
std::vector<std::string> sample(const std::string& folder, const std::string& ext, std::size_t count,
                                bool without_png_twin = false)
{
    std::vector<std::string> all;
    const fs::path root = fs::path(AVIORA_APP_DIR);
    for (const auto& e : fs::recursive_directory_iterator(root / folder)) {
        if (!e.is_regular_file() || e.file_size() == 0) continue;
        std::string x = e.path().extension().string();
        for (char& ch : x) ch = (char)std::tolower((unsigned char)ch);
        if (x != ext) continue;
        if (without_png_twin && fs::exists(fs::path(e.path()).replace_extension(".png"))) continue;
        all.push_back(fs::relative(e.path(), root).string());
    }
    std::sort(all.begin(), all.end());
    std::vector<std::string> picked;
    for (std::size_t k = 0; k < count && !all.empty(); k++) picked.push_back(all[k * all.size() / count]);
    return picked;
}

// Pictures, sounds, objects and instrument calibrations, each through the
// loader the start uses for it.
TEST_F(BundledDamage, PicturesSoundsObjectsAndCalibrations)
{
    const auto pictures = [](const std::string& rel) {
        return [rel] {
            std::string path = app_path + rel;
            OGL_texbmp(tex_type_buffer, 468, filt_rgb, path);
        };
    };
    for (const std::string& rel : sample("Resources/bitmaps", ".png", 4)) every_damage(rel, pictures(rel));
    for (const std::string& rel : sample("Resources/bitmaps", ".bmp", 3, true)) every_damage(rel, pictures(rel));

    for (const std::string& rel : sample("Resources/sounds", ".wav", 3))
        every_damage(rel, [rel] { SOUND_fill_buffer(46, "", fs::relative(rel, "Resources/sounds").string()); });

    for (const std::string& rel : sample("Custom Scenery", ".obj", 2))
        every_damage(rel, [rel] {
            if (!gl_test_context(64, 64)) _exit(90);
            build_obs(0, 0, 0, 0, app_path + rel, 8, 11);
        });

    // an instrument's, a tape's and a counter's calibration, all read at once
    // for every aircraft
    const auto calibrations = [] {
        C_to_C((app_path + stg.def_pln_path).c_str(), veh[0].path);
        init_tapes_specs();
    };
    for (const char* rel : {"Resources/bitmaps/cockpit/handles/han_thro_vernier.txt",
                            "Resources/bitmaps/cockpit/standard six/airspeed/ASI_linear.txt",
                            "Resources/bitmaps/cockpit/standard six/altimeters/alt_linear.txt"})
        every_damage(rel, calibrations);
}

}  // namespace

}  // namespace bundled_damage_test
