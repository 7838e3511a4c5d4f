// seeds: Resources/bitmaps/cockpit/EFIS/EFIS?elements?primary/el_altitude.txt Resources/bitmaps/cockpit/standard?six/altimeters/alt_GA.txt
// The tape and counter readers, on an aircraft's own copies of the EFIS
// altitude counter (with its moving scale) and of the barometric tape:
// whatever the bytes, the load reads them or names the damaged copy and
// takes the bundled one, never ends the program, and never leaves a moving
// scale without a forward tick step.
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "fuzz/fuzz_support.h"
#include "panel/glass/glass.h"

namespace {

// Tape files that bundle() writes with one shared two-row text. A tape missing here has no bundled
// copy in the scratch folder.
const char* const kBundled[] = {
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
};

// Counter files, kept apart from the tapes because bundle() gives them a different layout.
// Counting from zero, el_altitude.txt is entry 10.
const char* const kCounters[] = {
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

// Passes the characters as raw bytes with their exact length, so no terminating zero ends up in
// the file.
void put_text(const std::string& rel, const std::string& text)
{
    fuzz::put_file(rel, (const uint8_t*)text.data(), text.size());
}

// The bundled copies every load falls back on, written once.
void bundle()
{
    // The flag lasts for the whole process. Later inputs write only below Aircraft/Test, so the
    // bundled copies stay as first written.
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* t : kBundled)
        put_text(std::string("Resources/bitmaps/cockpit/") + t, "I\n750\n\n8 1016 -10 30 -22\n8 1016 27.8 31.3 22\n");
    for (const char* c : kCounters) {
        std::string s = "I\n750\n\n";
        // Thirteen touching bands, each 12 high: i = 0 gives "0 12 0 140" and i = 12 gives "144
        // 156 0 140".
        for (int i = 0; i < 13; i++) s += std::to_string(i * 12) + " " + std::to_string(i * 12 + 12) + " 0 140\n";
        const std::string name = c;
        // Matches the altitude and airspeed files of both the EFIS and the HUD. Their text has
        // four bands instead of thirteen, followed by four single values, one per line.
        if (name.find("el_a") != std::string::npos || name.find("HUD_a") != std::string::npos)
            s = "I\n750\n\n0 12 0 140\n12 24 0 140\n24 36 0 140\n36 48 0 140\n10\n50\n100\n0.8\n";
        put_text(std::string("Resources/bitmaps/cockpit/") + c, s);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& dir = fuzz::folder();
    bundle();
    std::memset(veh[0].path, 0, sizeof veh[0].path);
    // Copying at most one byte less than the field holds leaves the last zero from the memset in
    // place, so even an overlong folder name stays terminated.
    std::strncpy(veh[0].path, (dir + "Aircraft/Test/plane.acf").c_str(), sizeof veh[0].path - 1);
    // The same bytes go into both files, so one input exercises the counter reader and the tape
    // reader in a single load.
    fuzz::put_file("Aircraft/Test/cockpit/EFIS/EFIS elements primary/el_altitude.txt", data, size);
    fuzz::put_file("Aircraft/Test/cockpit/standard six/altimeters/alt_GA.txt", data, size);
    fuzz::run_user_reader([] { init_tapes_specs(); });
    // Written as a negated comparison so that NaN traps too, along with zero and negative steps; a
    // plain "<= 0" test would let NaN through.
    if (!(sma_tic_scroll[10] > 0.0f)) __builtin_trap();
    return 0;
}
