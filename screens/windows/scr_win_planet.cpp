// Window 22: the physical constants of the planet flown on, the standard
// values of Earth and Mars, and the surface gravity that follows from them.
// The constants are read wherever the simulation needs them, from their next
// use on. The labels are the program's own English texts.
#include <cmath>

#include "platform/platform.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

constexpr float env_mu_scale = 1.0e14f;   // mu is shown in units of 10^14 m^3/s^2
constexpr float env_rad_scale = 1000.0f;  // the radius in km
// A radius of 0 would divide by zero in the gravity and in every
// conversion between coordinates.
constexpr float env_rad_min_km = 1.0f;
// A planet without mass has no gravity to fly in: mu keeps its last digit.
constexpr float env_mu_min = 1.0e-5f;

// A field shown in scaled units: the stored value changes only when the
// field changes it (a click or its limits), so the metres and the full
// precision of a value are kept while the user edits nothing.
void env_scaled_field(float y, float* value, float scale, int digits, int decimals, float lo,
                      const char* label)
{
    const float shown = *value / scale;
    float edited = shown;
    // the largest value the digits show, as BTN_flt takes it
    const float hi = (float)((std::pow(10.0, digits) - 1.0) / std::pow(10.0, decimals));
    BTN_flt_range(100.0f, y, &edited, digits, decimals, lo, hi, label);
    if (edited != shown) *value = edited * scale;
}

// The fields after the scaled two, each held to a range in which the world
// works: a viscosity, density or pressure of 0 would divide by zero in the
// flight model and the atmosphere, a temperature at absolute zero too.
struct env_field {
    float y;
    const char* label;
    float* value;
    int digits, decimals;
    float lo, hi;
};

const env_field env_fields[] = {
    {265.0f, "viscosity of air", &con.planet_mu_air, 8, 7, 1.0e-7f, 9.9999999f},
    {215.0f, "density of water|(kg/mmm)", &con.planet_rho_water, 4, 0, 1.0f, 9999.0f},
    {165.0f, "temperature at sea level|(deg C)", &con.sl_T_cel, 4, 0, scr_sl_temp_min_cel, scr_sl_temp_max_cel},
    {115.0f, "pressure at sea level|(pascals)", &con.sl_P_pas, 8, 0, scr_sl_pres_min_pas, 99999999.0f},
    {65.0f, "density of air at sea level|(kg/mmm)", &con.sl_r_met, 8, 4, 1.0e-4f, 9999.9999f},
};

}  // namespace

void manage_env()
{
    BTN_fillwin(1, BTN_FILL_NONE);
    BTN_subwin(0.0f, BTN_FRAME_SUB, -1.0f, -1.0f, -1.0f, -1.0f, "", &wx1, &wy1);

    if (!(con.planet_rad >= env_rad_min_km * env_rad_scale)) con.planet_rad = env_rad_min_km * env_rad_scale;
    if (!(con.planet_mu >= env_mu_min * env_mu_scale)) con.planet_mu = env_mu_min * env_mu_scale;
    // Before the buttons: a new planet's gravity shows from the next frame.
    con.lcl_g = con.planet_mu / (con.planet_rad * con.planet_rad);

    if (BTN_action(300.0f, 365.0f, 0, 1, "Set to Earth Standard")) set_planet_specs(0);
    if (BTN_action(300.0f, 315.0f, 0, 1, "Set to Mars Standard")) set_planet_specs(1);

    // A display: the next frame computes it again, whatever is clicked here.
    BTN_flt(250.0f, 265.0f, &con.lcl_g, 8, 4, 0, "G|(m/s, controlled by planet mu and radius)");

    env_scaled_field(365.0f, &con.planet_mu, env_mu_scale, 6, 5, env_mu_min, "planet mu|(x10^14)");
    env_scaled_field(315.0f, &con.planet_rad, env_rad_scale, 6, 0, env_rad_min_km, "planet radius|(km)");
    for (const env_field& f : env_fields) {
        if (!(*f.value == *f.value)) *f.value = f.lo;  // a NaN from the preferences
        BTN_flt_range(100.0f, f.y, f.value, f.digits, f.decimals, f.lo, f.hi, f.label);
    }
}
