// The bundled-aircraft generator: NACA sections, xfoil polars, the fit of
// the airfoil shape parameters, and the description files of the aircraft
// and stores.
#pragma once

#include <string>
#include <vector>

#include "aircraft/aircraft.h"

// One point of a polar: angle (degrees) and the three coefficients.
struct acg_point {
    float al, cl, cd, cm;
};

// An airfoil file to make: a NACA section at one Reynolds number.
struct acg_foil {
    std::string file;              // file name in the airfoil folder
    std::string digits;            // "2412", "23015"
    float re_mil = 0.0f;           // Reynolds number, millions
    std::vector<acg_point> polar;  // xfoil's converged points, by angle
};

// ---- sections ---------------------------------------------------------------
// The section's thickness ratio and design lift; false for a designation
// that is neither a 4- nor a 5-digit NACA section we know.
bool acg_naca_params(const std::string& digits, float* t_rat, float* cl_design);
// The outline as xfoil reads it: from the trailing edge over the upper
// surface to the leading edge and back under the lower one.
std::vector<std::pair<double, double>> acg_naca_outline(const std::string& digits, int per_side);

// ---- xfoil --------------------------------------------------------------------
// Runs xfoil for every foil (up to `jobs` at a time) in folders under
// `work`, with `stub` preloaded; fills each foil's polar. False with a
// message on stderr when xfoil could not be run.
bool acg_run_polars(std::vector<acg_foil>& foils, const std::string& work, const std::string& stub, int jobs);
// Reads the points of an xfoil polar save file.
std::vector<acg_point> acg_read_polar(const std::string& path);

// ---- the fit ------------------------------------------------------------------
// The lift tables only run to +-20 degrees; the stall must lie inside.
constexpr float acg_stall_limit = 19.0f;
// The stall of a polar's positive branch: its largest lift before the lift
// first falls clearly (3 %) below it. False when the lift never turns over
// (the sweep ended while the lift still rose).
bool acg_polar_stall(const std::vector<acg_point>& pts, acg_point* stall);
// Fits the shape parameters of slot [0][0] of *a to the foil's polar, fills
// its tables; false when the polar has too few points to fit or its lift
// never turns over.
bool acg_fit_foil(const acg_foil& f, airfoil_struct* a);

// ---- descriptions ---------------------------------------------------------------
// One aircraft description read into a record in file units, with the
// sections its parts use; the path under the program folder it goes to.
struct acg_plane {
    std::string source;    // the description file
    std::string rel_path;  // "Aircraft:...:name.acf"
};
// Reads the description at `path` into v (zeroed first). Sections named on
// the parts are turned into airfoil files at the Reynolds numbers the parts
// fly at, added to `foils` (each file once). False with a message naming
// the line on a fault.
bool acg_read_plane(const std::string& path, veh_struct& v, acg_plane* plane, std::vector<acg_foil>& foils);
// Reads a store description into weapon slot 0 of v and its body 0.
bool acg_read_store(const std::string& path, veh_struct& v, std::string* file);
// ---- stall speeds ------------------------------------------------------------------
// What a description's main wing (parts 8-15) lifts at its stall, from the
// sections' polars: area (m^2), aspect ratio, the swept-wing factor on the
// maximum lift, and the maximum lift coefficients clean and with flaps and
// slats out. Zero lift when the wing or its root section's polar is missing.
struct acg_wing_lift {
    float S = 0.0f, AR = 0.0f, sweep_fac = 1.0f;
    float clmax_clean = 0.0f, clmax_landing = 0.0f;
};
acg_wing_lift acg_wing_lift_of(const veh_struct& v, const std::vector<acg_foil>& foils);
// Fills the stall speeds (kt, at the maximum mass) that the description
// left at 0 with what the wing gives: Vs_kts clean, Vso_kts flaps and slats out.
void acg_stall_speeds(veh_struct& v, const std::vector<acg_foil>& foils);
// The named airfoils every build makes besides those of the parts (the
// default section of the misc wings).
void acg_named_foils(std::vector<acg_foil>& foils);
