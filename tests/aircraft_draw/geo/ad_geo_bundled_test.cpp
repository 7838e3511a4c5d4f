// Every bundled aircraft loads as the user's aircraft without an alert and
// comes out with a size the views can use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim_stg.h"
#include "tests/aircraft/acf_test_support.h"
#include "tests/support/app_copy.h"

namespace {

namespace fs = std::filesystem;

TEST(GeoBundled, EveryBundledAircraftLoadsWithASize)
{
    const fs::path copy = fs::absolute("app");
    link_app_copy(copy);
    MACIBM_set_paths(copy.string() + "/", APP_SIMULATOR);
    MACIBM_align_buffers();
    CON_init_tables();
    afl_alert_type = ALERT_FATAL;

    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(copy / "Aircraft"))
        if (e.path().extension() == ".acf") files.push_back(e.path().lexically_relative(copy).string());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 8u);

    for (const std::string& rel : files) {
        std::string colons = rel;
        std::replace(colons.begin(), colons.end(), '/', ':');
        C_to_C(colons.c_str(), stg.def_pln_path);
        C_to_C((app_path + colons).c_str(), veh[0].path);
        scn.vis_scale = 0.0f;
        int loaded = 0;
        // on a worker thread every alert comes back as an exception
        const auto alert = acf_test::catch_alert([&] { loaded = load_plane(0); });
        EXPECT_FALSE(alert.has_value()) << rel << ": " << (alert ? alert->c1_ + " " + alert->c2_ : "");
        EXPECT_EQ(loaded, 1) << rel;
        EXPECT_GT(scn.vis_scale, 0.0f) << rel;
        EXPECT_GT(veh[0].size_x, 0.5f) << rel;
        EXPECT_GT(veh[0].size_z, 0.5f) << rel;
    }
}

}  // namespace
