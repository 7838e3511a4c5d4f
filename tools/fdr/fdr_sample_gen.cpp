// Writes the sample flight-data-recorder file: one left-hand circuit of the
// default aircraft from KSBD runway 06, one row a second, with one record of
// every kind. The runway comes from the world generator's airport list.
// Usage: fdr_sample_gen airports.txt out.FDR
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double deg = M_PI / 180.0;
constexpr double earth_m = 6378145.0;
constexpr double ft = 0.3048;
constexpr double kt = 1852.0 / 3600.0;

struct runway {
    double lat = 0, lon = 0, hdg = 0, elev_ft = 0, len_ft = 0;
};

// KSBD's runway 06 and the field elevation from the airport list.
bool find_runway(const char* path, runway* r)
{
    std::ifstream in(path);
    std::string line;
    bool at_ksbd = false;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind, a, b;
        s >> kind >> a >> b;
        if (kind == "airport") {
            std::string id;
            std::istringstream t(line);
            t >> kind >> a >> id >> r->elev_ft;
            at_ksbd = id == "KSBD";
        } else if (kind == "runway" && at_ksbd && a == "06") {
            std::istringstream t(line);
            t >> kind >> a >> r->lat >> r->lon >> r->hdg >> r->len_ft;
            return true;
        }
    }
    return false;
}

// A point of the circuit in metres along the runway and to its left from
// the runway's centre, the height above the field in feet and the speed in
// knots.
struct point {
    double x, y, h_ft, v_kt;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fdr_sample_gen airports.txt out.FDR\n");
        return 1;
    }
    runway rw;
    if (!find_runway(argv[1], &rw)) {
        std::fprintf(stderr, "fdr_sample_gen: KSBD runway 06 not found in %s\n", argv[1]);
        return 1;
    }

    // The circuit in runway axes (x along the runway, y to its left), from
    // the start of the take-off run to the end of the landing roll.
    const double half = rw.len_ft * ft / 2.0;
    const std::vector<point> legs = {
        {-half + 150, 0, 0, 0},
        {-half + 900, 0, 0, 70},
        {half - 1500, 0, 400, 80},
        {half + 1000, 0, 1000, 90},
        {half + 1000, 1800, 1000, 95},
        {-half - 1500, 1800, 1000, 95},
        {-half - 2500, 1800, 800, 80},
        {-half - 2500, 0, 500, 75},
        {-half + 300, 0, 0, 65},
        {-half + 1300, 0, 0, 10},
    };
    const double c = std::cos(rw.hdg * deg), s = std::sin(rw.hdg * deg);
    auto to_world = [&](double x, double y, double* lat, double* lon) {
        const double e = x * s - y * c, n = x * c + y * s;
        *lat = rw.lat + n / earth_m / deg;
        *lon = rw.lon + e / (earth_m * std::cos(rw.lat * deg)) / deg;
    };

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out, "I\n1 version\n");
    std::fprintf(out, "COMM,A circuit of runway 06 at San Bernardino\n");
    std::fprintf(out, "ACFT,Aircraft/Heavy Metal/B747-400 United/United-Air.acf\n");
    std::fprintf(out, "TAIL,N8141Q\n");
    std::fprintf(out, "TIME,18:54:32\n");
    std::fprintf(out, "DATE,03/05/02\n");
    std::fprintf(out, "PRES,29.92\n");
    std::fprintf(out, "TEMP,65\n");
    std::fprintf(out, "WIND,230,12\n");
    std::fprintf(out, "WARN,20,Resources/sounds/alert/caut.wav\n");
    std::fprintf(out, "TEXT,5,Cleared for take-off runway six\n");
    std::fprintf(out, "MARK,30,Lift-off\n");
    std::fprintf(out, "EVNT,30,20\n");

    // One row a second along the legs, the speed blended over each leg.
    double t = 0.0;
    double psi_prev = rw.hdg, phi = 0.0;
    for (std::size_t k = 0; k + 1 < legs.size(); k++) {
        const point& a = legs[k];
        const point& b = legs[k + 1];
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const double psi = std::fmod(rw.hdg - std::atan2(b.y - a.y, b.x - a.x) / deg + 360.0, 360.0);
        double along = 0.0;
        while (along < len) {
            const double f = along / len;
            const double v = a.v_kt + (b.v_kt - a.v_kt) * f;
            const double h = a.h_ft + (b.h_ft - a.h_ft) * f;
            double lat, lon;
            to_world(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, &lat, &lon);
            const double turning = std::fmod(psi - psi_prev + 540.0, 360.0) - 180.0;
            phi = turning < -1.0 ? -20.0 : (turning > 1.0 ? 20.0 : phi * 0.8);
            psi_prev = psi;
            const double vvi = (b.h_ft - a.h_ft) / (len / std::fmax(v * kt, 1.0)) * 60.0;
            const double thro = h > 0.0 || v > 60.0 ? (b.h_ft > a.h_ft ? 1.0 : 0.6) : (k == 0 ? 1.0 : 0.1);
            const double n1 = 20.0 + 75.0 * thro;
            const int gear = h < 300.0 ? 1 : 0;
            std::fprintf(out,
                         "DATA,%.1f,15,%.7f,%.7f,%.1f,%.1f,0,0,0,%.1f,%.1f,%.1f,%.1f,%.0f,%.3f,%.1f,0,"
                         "%.2f,%.2f,0,0,%d,%d,%d,%d,11170,10930,67,247,%.1f,0,0,0,1,0,0,0,0,0,0,0,0,0,"
                         "0,0,0,0,0,0,0,%.0f,67,0,1000,29.92,200,0,0,0",
                         t, lon, lat, rw.elev_ft + h, h, h > 0.0 ? 5.0 : 0.0, phi, psi, v, vvi, v / 661.0,
                         h > 0.0 ? 4.0 : 0.0, 0.25, 0.25, gear, gear, gear, gear, 12.0 - t * 0.01, v);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.2f", thro);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.1f", n1);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.1f", n1 + 5.0);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.2f", 1.0 + 0.5 * thro);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.0f", 400.0 + 300.0 * thro);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",%.0f", 2000.0 + 8000.0 * thro);
            for (int e = 0; e < 4; e++) std::fprintf(out, ",0");
            for (int e = 0; e < 4; e++) std::fprintf(out, ",0");
            for (int e = 0; e < 4; e++) std::fprintf(out, ",0");
            std::fprintf(out, "\n");
            t += 1.0;
            along += std::fmax(v * kt, 1.0);  // a standing start creeps off
        }
    }
    std::fclose(out);
    return 0;
}
