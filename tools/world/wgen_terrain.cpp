// The seeded relief of the generated area: a coastal plain that rises
// inland into hills and mountains, drawn from a few octaves of value noise
// and scaled by the distance to the nearest water, which a one-minute
// raster of the shorelines gives.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "flightmodel/flightmodel.h"
#include "tools/world/wgen_local.h"

namespace {

constexpr int RES = 60;  // raster cells per degree
constexpr int NI = int((WGEN_LON1 - WGEN_LON0) * RES) + 1;
constexpr int NJ = int((WGEN_LAT1 - WGEN_LAT0) * RES) + 1;
std::vector<unsigned char> g_level;  // [j * NI + i]
std::vector<float> g_dist_km;        // distance to the nearest wet cell
struct anchor {
    double lat, lon, h;
};
std::vector<anchor> g_anchors;  // the airports, at their own elevation, by latitude

double lattice(int64_t i, int64_t j, uint64_t salt)
{
    return wgen_unit(wgen_mix(uint64_t(i) * 0x9E3779B97F4A7C15ull ^ wgen_mix(uint64_t(j) + salt)));
}

double sqr4(double x) { return (x * x) * (x * x); }

double quintic(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

double value_noise(double x, double y, uint64_t salt)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int64_t i = int64_t(fx), j = int64_t(fy);
    const double u = quintic(x - fx), v = quintic(y - fy);
    const double a = lattice(i, j, salt), b = lattice(i + 1, j, salt);
    const double c = lattice(i, j + 1, salt), d = lattice(i + 1, j + 1, salt);
    return (a + (b - a) * u) * (1 - v) + (c + (d - c) * u) * v;
}

// 0 ... 1, ridged so that the mountains have crests.
double relief(double lat, double lon)
{
    double sum = 0, amp = 1, norm = 0, f = 1.6;
    for (int o = 0; o < 5; o++) {
        const double n = value_noise(lon * f, lat * f, 7919u + uint64_t(o));
        sum += amp * (o < 2 ? 1.0 - std::fabs(2.0 * n - 1.0) : n);
        norm += amp;
        amp *= 0.5;
        f *= 2.1;
    }
    return sum / norm;
}

double dist_at(double lat, double lon)
{
    const double x = std::clamp((lon - WGEN_LON0) * RES, 0.0, double(NI - 1));
    const double y = std::clamp((lat - WGEN_LAT0) * RES, 0.0, double(NJ - 1));
    const int i = std::min(int(x), NI - 2), j = std::min(int(y), NJ - 2);
    const double u = x - i, v = y - j;
    const float* d = g_dist_km.data();
    return (d[j * NI + i] * (1 - u) + d[j * NI + i + 1] * u) * (1 - v) +
           (d[(j + 1) * NI + i] * (1 - u) + d[(j + 1) * NI + i + 1] * u) * v;
}

}  // namespace

void wgen_terrain_init(const wgen_shore* s)
{
    g_level.assign(size_t(NI) * NJ, 0);
    for (int j = 0; j < NJ; j++) wgen_shore_row(s, WGEN_LAT0 + double(j) / RES, WGEN_LON0, 1.0 / RES, NI, &g_level[size_t(j) * NI]);
    // two-pass chamfer distance to the nearest wet cell, in km
    const double cell_y = 111.2 / RES, cell_x = cell_y * std::cos(36.0 * M_PI / 180.0);
    const double cell_d = std::hypot(cell_x, cell_y);
    g_dist_km.assign(size_t(NI) * NJ, 1e9f);
    for (size_t k = 0; k < g_dist_km.size(); k++)
        if (!(g_level[k] & 1)) g_dist_km[k] = 0;
    auto relax = [&](int i, int j, int di, int dj, double w) {
        const int a = i + di, b = j + dj;
        if (a < 0 || b < 0 || a >= NI || b >= NJ) return;
        float& here = g_dist_km[size_t(j) * NI + i];
        here = std::min(here, float(g_dist_km[size_t(b) * NI + a] + w));
    };
    for (int j = 0; j < NJ; j++)
        for (int i = 0; i < NI; i++) {
            relax(i, j, -1, 0, cell_x);
            relax(i, j, 0, -1, cell_y);
            relax(i, j, -1, -1, cell_d);
            relax(i, j, 1, -1, cell_d);
        }
    for (int j = NJ - 1; j >= 0; j--)
        for (int i = NI - 1; i >= 0; i--) {
            relax(i, j, 1, 0, cell_x);
            relax(i, j, 0, 1, cell_y);
            relax(i, j, 1, 1, cell_d);
            relax(i, j, -1, 1, cell_d);
        }
}

double wgen_height_dry_m(double lat, double lon)
{
    const double d = dist_at(lat, lon);
    const double plain = 3.0 + std::min(d, 25.0) * 6.0;        // the coastal plain
    const double r = std::clamp((d - 10.0) / 70.0, 0.0, 1.0);  // how far inland
    const double ramp = r * r * (3 - 2 * r);
    const double m = relief(lat, lon);
    double h = plain + ramp * (250.0 + 2600.0 * m * m * m) + 40.0 * value_noise(lon * 40, lat * 40, 31u) * std::min(1.0, d / 5.0);
    // the country around a known airport settles to its elevation; between
    // two of them, to a blend weighted steeply by nearness
    double kmax = 0, ksum = 0, hsum = 0;
    const auto first = std::lower_bound(g_anchors.begin(), g_anchors.end(), lat - 0.2,
                                        [](const anchor& a, double v) { return a.lat < v; });
    for (auto it = first; it != g_anchors.end() && it->lat <= lat + 0.2; ++it) {
        const anchor& a = *it;
        if (std::fabs(a.lon - lon) > 0.25) continue;
        const double dm = wgen_dist_m(lat, lon, a.lat, a.lon);
        const double t = std::clamp((dm - 5000.0) / 12000.0, 0.0, 1.0);
        const double k = 1.0 - t * t * (3 - 2 * t);
        // the nearest airport owns its own ground: a neighbour 10 km off
        // weighs a thousandth of one 1.5 km off
        const double w = k / sqr4(dm + 500.0);
        kmax = std::max(kmax, k);
        ksum += w;
        hsum += w * a.h;
    }
    if (ksum > 0) h += (hsum / ksum - h) * kmax;
    return h;
}

void wgen_terrain_anchor(double lat, double lon, double h_m)
{
    // kept in order of latitude (equal ones in the order they came)
    const auto at = std::upper_bound(g_anchors.begin(), g_anchors.end(), lat,
                                     [](double v, const anchor& a) { return v < a.lat; });
    g_anchors.insert(at, {lat, lon, h_m});
}

int wgen_wet(double lat, double lon)
{
    const int i = std::clamp(int(std::lround((lon - WGEN_LON0) * RES)), 0, NI - 1);
    const int j = std::clamp(int(std::lround((lat - WGEN_LAT0) * RES)), 0, NJ - 1);
    const int l = g_level[size_t(j) * NI + i];
    if (l & 1) return 0;
    return l == 0 ? 2 : 1;
}

double wgen_height_m(double lat, double lon) { return wgen_wet(lat, lon) ? 0.0 : wgen_height_dry_m(lat, lon); }

double wgen_noise(double x, double y, uint64_t salt) { return value_noise(x, y, salt); }

double wgen_mag_var(double lat, double lon) { return 11.5 + 0.3 * (-117.0 - lon) + 0.15 * (lat - 34.0); }

double wgen_vor_declination(double lat, double lon) { return -double(fm_mag_var_at(lat, lon)); }

// ---- small helpers shared by the generator
void wgen_fail(const std::string& what)
{
    std::fprintf(stderr, "make_world: %s\n", what.c_str());
    std::exit(1);
}

uint64_t wgen_mix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t wgen_hash(const std::string& s, uint64_t salt)
{
    uint64_t h = 1469598103934665603ull ^ wgen_mix(salt);
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return wgen_mix(h);
}

double wgen_unit(uint64_t h) { return double(h >> 11) * (1.0 / 9007199254740992.0); }

double wgen_dist_m(double lat0, double lon0, double lat1, double lon1)
{
    const double k = M_PI / 180.0;
    const double dy = (lat1 - lat0) * k, dx = (lon1 - lon0) * k * std::cos((lat0 + lat1) * 0.5 * k);
    return 6371000.0 * std::hypot(dx, dy);
}

void wgen_offset(double lat, double lon, double hdg_deg, double dist_m, double* olat, double* olon)
{
    const double k = M_PI / 180.0, h = hdg_deg * k;
    *olat = lat + dist_m * std::cos(h) / 6371000.0 / k;
    *olon = lon + dist_m * std::sin(h) / (6371000.0 * std::cos(lat * k)) / k;
}
