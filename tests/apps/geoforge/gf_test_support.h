// The scenery editor's tests: scratch scenery folders, a tile at 45 N,
// 122 W, the editor's model emptied, and its alerts recorded.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "screens/screens.h"
#include "tests/world/navdb_test_support.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

struct gf_alert {
    int type;
    std::string l1, l2, l3, l4;
};
extern std::vector<gf_alert> gf_alerts;

class GfTest : public NavdbTest {
protected:
    void SetUp() override
    {
        NavdbTest::SetUp();
        gf_alerts.clear();
        env.planet = 0;
        env.lat_sou = 45.0f;
        env.lon_wes = -122.0f;
        stl.custom_scene_path.clear();
        clear_model();
    }
    void TearDown() override
    {
        clear_model();
        stl.custom_scene_path.clear();
        NavdbTest::TearDown();
    }
    static void clear_model()
    {
        vec_mod.clear();
        buc[0][0] = buc_struct{};
        for (std::string& t : gf::texpath) t = "Untitled";
        stg = stg_struct{};
    }

    // Path of the tile in a folder of Earth tiles (ending in its separator).
    static std::string tile_in(const std::string& folder)
    {
        std::string rel;
        return_latlon_str_ENV(45, -122, &rel);
        return folder + rel;
    }
    std::string new_package_tile() const { return tile_in(cus_path + "New Custom Scenery/Earth nav data/"); }
    std::string package_tile(const std::string& pkg) const { return tile_in(cus_path + pkg + "/Earth nav data/"); }

    // A tile of the shared writer on the regular grid, land use `word`.
    static tile_file grid_tile(char origin = 'i', int32_t version = 650, int32_t word = 400015)
    {
        tile_file t;
        t.origin = origin;
        t.version = version;
        for (int j = 0; j <= 200; j++)
            for (int i = 0; i <= 150; i++)
                t.nodes.push_back({lat_lon_to_code(45.0 + j / 200.0, -122.0 + i / 150.0, 45.0, -122.0), 0.0f, word});
        return t;
    }

    // A vertex of a layer.
    static vec_lin_struct vertex(float lat, float lon, float mark)
    {
        vec_lin_struct v{};
        v.data[0] = lat;
        v.data[1] = lon;
        v.data[8] = mark;
        return v;
    }
    // An object of model type `type` (made here, without a file).
    static void add_object(int type, float lat, float lon, float value, const std::string& path = "")
    {
        vec_mod_struct m = zero_mod;
        m.mod_type = type;
        m.path = path;
        vec_mod.push_back(m);
        vec_ins_struct ins = zero_ins;
        ins.mod = int(vec_mod.size()) - 1;
        ins.xyzpsi[0] = lon;
        ins.xyzpsi[2] = lat;
        ins.xyzpsi[3] = value;
        buc[0][0].vec_ins.push_back(ins);
    }
    static int count_alerts(const std::string& first_line)
    {
        int n = 0;
        for (const gf_alert& a : gf_alerts) n += a.l1 == first_line ? 1 : 0;
        return n;
    }
};

// The save prompts asked, and the answers given in turn (when used up,
// cancel: 3).
struct asked {
    std::string name;
    int can_cancel;
};
extern std::vector<asked> prompts;
extern std::vector<int> answers;
int record_prompt(std::string name, int can_cancel);

// The shell on the flat tile 45 N 122 W, the prompt recorded, the map
// rectangle at the window's size of 1024 x 768.
class GfShell : public GfTest {
protected:
    void SetUp() override
    {
        GfTest::SetUp();
        set_planet_specs(0);
        gf::stg_start();
        gf::stg_force();
        prompts.clear();
        answers.clear();
        saved_proc_ = gf::nuke_alert_proc;
        gf::nuke_alert_proc = record_prompt;
        g_done = 0;
        mnw.top_win = 0;
        mnw.menu_up = -1;
        mnw.map_x1_pix = 256;
        mnw.map_y1_pix = 25;
        mnw.map_x2_pix = 1009;
        mnw.map_y2_pix = 701;
        gf::move_to_right_file_reset();
        gf::move_to_right_file(45.5f, -121.5f);  // the flat tile 45 N 122 W
        prompts.clear();
    }
    void TearDown() override
    {
        gf::nuke_alert_proc = saved_proc_;
        g_done = 0;
        mnw.top_win = 0;
        GfTest::TearDown();
    }
    // The map's node positions as plot_2d_map projects them.
    static void project()
    {
        mnw.map_pix_per_meter = mnw.map_zoom * std::fmin((mnw.map_x2_pix - mnw.map_x1_pix) / (env.hi_x - env.lo_x),
                                                         (mnw.map_y2_pix - mnw.map_y1_pix) / (env.hi_z - env.lo_z));
        for (int i = 0; i <= 150; i++)
            for (int j = 0; j <= 200; j++) {
                plotxyz[i][j][0] = gf::ret_x_pix(planelon[i][j], planelat[i][j]);
                plotxyz[i][j][1] = gf::ret_y_pix(planelat[i][j]);
            }
    }
    int (*saved_proc_)(std::string, int) = nullptr;
};
