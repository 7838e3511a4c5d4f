// The bundled tape and counter calibration files, which every load of the
// user's aircraft must find: linked into a test's own program folder from
// the built one, so that a test that loads a user aircraft in its scratch
// folder finds them as the program does.
#pragma once

#include <filesystem>
#include <string>

#include "aviora_paths.h"

inline void link_bundled_calibration(const std::string& program_folder)
{
    namespace fs = std::filesystem;
    static const char* const files[] = {
        "standard six/airspeed/AOA_linear.txt",
        "standard six/airspeed/ASI_linear.txt",
        "supplement/gmeter_linear.txt",
        "standard six/airspeed/Mach_linear.txt",
        "standard six/altimeters/radioalt_linear.txt",
        "standard six/vertical speed/VVI_linear.txt",
        "standard six/altimeters/alt_GA.txt",
        "standard six/artificial horizons/horizon_GA_vac.txt",
        "standard six/artificial horizons/horizon_GA_vac_adjust.txt",
        "standard six/artificial horizons/horizon_GA_flag.txt",
        "standard six/artificial horizons/horizon_GA_flag_adjust.txt",
        "standard six/artificial horizons/horizon_GA_elec.txt",
        "standard six/artificial horizons/horizon_GA_elec_adjust.txt",
        "standard six/artificial horizons/horizon_glass_GA.txt",
        "standard six/artificial horizons/horizon_glass_BC.txt",
        "standard six/artificial horizons/horizon_glass_HM.txt",
        "standard six/artificial horizons/horizon_small.txt",
        "standard six/artificial horizons/horizon_small_adjust.txt",
        "EFIS/EFIS elements primary/el_horizon.txt",
        "EFIS/EFIS elements primary/el_horizon_CDI.txt",
        "standard six/artificial horizons/all_attitude.txt",
        "standard six/altimeters/alt_linear.txt",
        "standard six/altimeters/alt_GA_dig.txt",
        "standard six/altimeters/alt_BC_dig.txt",
        "standard six/altimeters/alt_HM_dig.txt",
        "standard six/altimeters/alt_HM_small_dig.txt",
        "standard six/altimeters/alt_ias_combo.txt",
        "autopilot/autopilot select/ott_disp_SPD.txt",
        "autopilot/autopilot select/ott_disp_HDG.txt",
        "autopilot/autopilot select/ott_disp_VVI.txt",
        "autopilot/autopilot select/ott_disp_ALT.txt",
        "EFIS/EFIS elements primary/el_altitude.txt",
        "EFIS/EFIS elements primary/el_airspeed.txt",
        "HUD/HUD_altitude.txt",
        "HUD/HUD_airspeed.txt",
        "pressurization/set_alt.txt",
    };
    const fs::path from = fs::path(AVIORA_APP_DIR) / "Resources/bitmaps/cockpit";
    const fs::path to = fs::path(program_folder) / "Resources/bitmaps/cockpit";
    std::error_code ec;
    for (const char* f : files) {
        const fs::path t = to / f;
        if (fs::exists(t, ec) || fs::is_symlink(t, ec)) continue;
        fs::create_directories(t.parent_path(), ec);
        fs::create_symlink(from / f, t, ec);
    }
}
