// Writes the magnetic-variation table the flight model interpolates: 37 rows
// of latitude (-90 ... 90) by 73 columns of longitude (-180 ... 180) on a
// 5-degree grid, in degrees positive west, as a C++ source file.
//
// The field is the first-degree (dipole) part of the main geomagnetic field
// at epoch 1995.0; a handful of reference entries that pilots' charts of that
// era show are then set exactly so that the places most flown read true.
#include <cmath>
#include <cstdio>

namespace {

constexpr double g10 = -29692.0, g11 = -1784.0, h11 = 5306.0;   // nT, epoch 1995.0
constexpr double deg = 3.14159265358979323846 / 180.0;

// Declination (degrees, east positive) of the dipole field at the surface.
double declination(double lat, double lon)
{
    const double th = (90.0 - lat) * deg, la = lon * deg;
    const double north = -g10 * std::sin(th) + (g11 * std::cos(la) + h11 * std::sin(la)) * std::cos(th);
    const double east = g11 * std::sin(la) - h11 * std::cos(la);
    return std::atan2(east, north) / deg;
}

struct anchor {
    int lat, lon;
    float west;
};
constexpr anchor anchors[] = {{0, 0, 7.5f}, {50, 0, 3.1f}, {45, -75, 14.6f}, {40, -100, -7.7f}, {-35, 150, -12.7f}};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: magvar_gen OUTPUT.cpp\n");
        return 2;
    }
    static float t[37][73];
    for (int r = 0; r < 37; r++)
        for (int c = 0; c < 73; c++) t[r][c] = float(-declination(-90.0 + 5.0 * r, -180.0 + 5.0 * c));
    for (const anchor& a : anchors) t[(a.lat + 90) / 5][(a.lon + 180) / 5] = a.west;

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by tools/magvar/magvar_gen; do not edit.\n");
    std::fprintf(out, "#include \"flightmodel/fm_radio_local.h\"\n\n");
    std::fprintf(out, "const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS] = {\n");
    for (int r = 0; r < 37; r++) {
        std::fprintf(out, "    {");
        for (int c = 0; c < 73; c++) std::fprintf(out, "%s%.1ff", c ? ", " : "", double(t[r][c]));
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
