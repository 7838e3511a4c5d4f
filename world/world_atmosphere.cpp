// The standard atmosphere of Earth and Mars: density from a table of
// points interpolated linearly, temperature from layers, and the ratio by
// which the set sea-level pressure and temperature scale the density.
#include "world/world.h"

namespace {

// Rows must run in ascending altitude, because atm_table searches neighbouring pairs.
struct atm_point {
    float alt, rho;
};

// Earth: altitudes in feet, densities in slug/ft^3 (converted on use).
constexpr atm_point earth_rho[31] = {
    {0, 0.0023769f}, {10000, 0.001756f}, {20000, 0.001267f}, {30000, 0.0008907f}, {40000, 0.0005873f}, {50000, 0.0003639f}, {60000, 0.0002256f}, {70000, 0.0001399f}, {80000, 8.594e-05f}, {90000, 5.253e-05f}, {100000, 3.211e-05f}, {110000, 2.001e-05f}, {120000, 1.27e-05f}, {130000, 8.19e-06f}, {140000, 5.364e-06f}, {150000, 3.564e-06f}, {160000, 2.433e-06f}, {170000, 1.693e-06f}, {180000, 1.2e-06f}, {190000, 8.589e-07f}, {200000, 6.061e-07f}, {206000, 5e-07f}, {212000, 4e-07f}, {221000, 3e-07f}, {232500, 2e-07f}, {253000, 1e-07f}, {259000, 8e-08f}, {268000, 6e-08f}, {280000, 4e-08f}, {300000, 2e-08f}, {395000, 0.0f}};

// Mars: metres and kg/m^3.
constexpr atm_point mars_rho[13] = {
    {-25000, 0.074f}, {0, 0.01505f}, {5000, 0.009861f}, {10000, 0.006319f}, {15000, 0.004034f}, {20000, 0.002588f}, {25000, 0.001603f}, {30000, 0.0009217f}, {35000, 0.0005215f}, {40000, 0.0002699f}, {45000, 0.0001001f}, {50000, 4.02e-05f}, {55000, 0.0f}};

// Metres, paired by index with the Celsius values in earth_t; two equal neighbouring temperatures
// make a constant layer.
constexpr float earth_h[6] = {0, 11019, 25100, 47350, 53445, 80772};
constexpr float earth_t[6] = {15, -56.5f, -56.5f, -2.5f, -2.5f, -92.5f};
constexpr float mars_h[3] = {0, 5000, 40000};
constexpr float mars_t[3] = {-60.15f, -60.15f, -131.15f};

// P0 in pascals and T0 in kelvin are indexed by env.planet: 0 is Earth, 1 is Mars.
constexpr float P0[2] = {101325.0f, 920.0f};
constexpr float T0[2] = {288.15f, 213.15f};

// slug/ft^3 to kg/m^3
constexpr float slug_ft3_to_kg_m3 = 515.378818f;

// alt_scale brings the table's altitudes into the unit of alt. Earth at 5000 ft lies halfway along
// the first pair: 0.00206645 slug/ft^3, or about 1.065 kg/m^3.
float atm_table(const atm_point* t, int n, float alt, float alt_scale, float rho_scale)
{
    for (int i = 0; i < n - 1; i++) {
        const float a0 = t[i].alt * alt_scale, a1 = t[i + 1].alt * alt_scale;
        if (a0 <= alt && alt <= a1)
            return (t[i].rho + (alt - a0) * (t[i + 1].rho - t[i].rho) / (a1 - a0)) * rho_scale;
    }
    // Outside the table the nearest end's density holds, which is zero above the top row.
    return (alt < t[0].alt * alt_scale ? t[0].rho : t[n - 1].rho) * rho_scale;
}

float atm_layers(const float* h, const float* t, int n, float alt)
{
    // Below h[0] the first layer's slope is extrapolated: Earth at -1000 m gives about 21.5
    // degrees.
    for (int k = 1; k < n; k++)
        if (alt < h[k]) return t[k - 1] + (alt - h[k - 1]) * (t[k] - t[k - 1]) / (h[k] - h[k - 1]);
    return t[n - 1];
}

}  // namespace

float find_standard_rho(int planet, float alt_mtrs)
{
    if (planet == 1) return atm_table(mars_rho, 13, alt_mtrs, 1.0f, 1.0f);
    return atm_table(earth_rho, 31, alt_mtrs, con.fttomtrs, slug_ft3_to_kg_m3);
}

float find_temp_cel(float alt_mtrs)
{
    // The sea-level offset shifts the whole profile: a setting of 25 adds 10 degrees at every
    // altitude.
    if (env.planet == 0) return atm_layers(earth_h, earth_t, 6, alt_mtrs) + (con.sl_T_cel - earth_t[0]);
    if (env.planet == 1) return atm_layers(mars_h, mars_t, 3, alt_mtrs) + (con.sl_T_cel - mars_t[0]);
    return 0.0f;
}

float find_current_rho_rat()
{
    // Keeps other planet numbers from indexing past the two-entry arrays.
    if (env.planet != 0 && env.planet != 1) return 1.0f;
    const float p = con.sl_P_pas / P0[env.planet];
    const float t = (con.sl_T_cel + 273.15f) / T0[env.planet];
    // By the ideal gas law density follows pressure over absolute temperature: standard Earth
    // pressure at 30 degrees gives about 0.951.
    return p / t;
}
