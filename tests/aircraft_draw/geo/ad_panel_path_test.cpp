// Paths of the user aircraft's panel pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"

namespace {

// Sets up veh[0], calls panel_path and compares the string it leaves in the caller's buffer. Kind
// 0 drops the last four characters of the aircraft path and adds a suffix chosen by view; kind 1
// keeps the folder and adds a fixed file; kind 2 picks a shared picture by cockpit type. The
// aircraft data is global, so each test writes the path before it calls.
TEST(PanelPath, PathsByKindViewAndCockpitType)
{
    struct Case {
        const char* acf;
        int cockpit_type;
        // Kind 1 gives the same file for views 5 and 0, while kind 0 adds no suffix at all for
        // views 9 and -1.
        int t, view;
        const char* want;
    } cases[] = {
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 0, "Aircraft:General Aviation:Trainer_panel.bmp"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 1, "Aircraft:General Aviation:Trainer_panel_RF.bmp"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 4, "Aircraft:General Aviation:Trainer_panel_B.bmp"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 7, "Aircraft:General Aviation:Trainer_panel_LF.bmp"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 8, "Aircraft:General Aviation:Trainer_panel_LIT.bmp"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, 9, "Aircraft:General Aviation:Trainer"},
        {"Aircraft:General Aviation:Trainer.acf", 0, 0, -1, "Aircraft:General Aviation:Trainer"},
        {"a.cf", 0, 0, 0, "a.cf_panel.bmp"},  // four characters are all kept
        {"Aircraft:General Aviation:Trainer.acf", 0, 1, 5, "Aircraft:General Aviation:cockpit:-PANELS-:panel.png"},
        {"/home/u/Aircraft/Jet\\Jet.acf", 0, 1, 0, "/home/u/Aircraft/Jet\\cockpit:-PANELS-:panel.png"},
        {"Trainer.acf", 0, 1, 0, "Tcockpit:-PANELS-:panel.png"},
        {":Trainer.acf", 0, 1, 0, ":cockpit:-PANELS-:panel.png"},  // the first character is not examined
        {"", 0, 1, 0, "cockpit:-PANELS-:panel.png"},
        {"x.acf", 0, 2, 0, "cockpit:-panels-:Panel_General.png"},
        {"x.acf", 1, 2, 0, "cockpit:-panels-:Panel_Airliner.png"},
        {"x.acf", 2, 2, 0, "cockpit:-panels-:Panel_Fighter.png"},
        {"x.acf", 3, 2, 0, "cockpit:-panels-:Panel_Glider.png"},
        {"x.acf", 4, 2, 0, "cockpit:-panels-:Panel_Helo.png"},
        {"x.acf", 5, 2, 0, "cockpit:-panels-:Panel_Autogyro.png"},
        {"x.acf", 6, 2, 0, "cockpit:-panels-:Panel_General_IFR.png"},
        {"x.acf", 7, 2, 0, "cockpit:-panels-:Panel_Autogyro_Twin.png"},
        {"x.acf", 8, 2, 0, "as passed"},
        {"x.acf", -1, 2, 0, "as passed"},
        {"x.acf", 0, 3, 0, "as passed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acf) + " kind " + std::to_string(c.t) + " view " + std::to_string(c.view) +
                     " type " + std::to_string(c.cockpit_type));
        // Wiping the whole field keeps the tail of an earlier, longer path from lying behind a
        // short one such as x.acf.
        std::memset(veh[0].path, 0, sizeof(veh[0].path));
        std::strcpy(veh[0].path, c.acf);
        veh[0].cockpit_type = c.cockpit_type;
        // The marker tells "not written" from "written empty": cockpit types 8 and -1, and kind 3,
        // must leave it as it came.
        std::string p = "as passed";
        panel_path(c.t, c.view, &p);
        EXPECT_EQ(p, c.want);
    }
}

// A path that fills the whole field without a terminator is read no further.
TEST(PanelPath, FullLengthPathStaysInsideItsField)
{
    std::memset(veh[0].path, 'a', sizeof(veh[0].path));
    // The colon sits just before the last four characters. Were the field 10 bytes, it would be at
    // index 5, and both kinds would keep the 6 characters "aaaaa:".
    veh[0].path[sizeof(veh[0].path) - 5] = ':';
    std::string p;
    panel_path(1, 0, &p);
    EXPECT_EQ(p, std::string(sizeof(veh[0].path) - 4, 'a').replace(sizeof(veh[0].path) - 5, 1, ":") +
                     "cockpit:-PANELS-:panel.png");
    // The string still holds the first result, so the size also shows that it is replaced and not
    // appended to.
    panel_path(0, 0, &p);
    EXPECT_EQ(p.size(), sizeof(veh[0].path) - 4 + std::strlen("_panel.bmp"));
}

}  // namespace
