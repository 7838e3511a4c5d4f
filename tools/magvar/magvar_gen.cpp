// Writes the magnetic-variation table the flight model interpolates: 37 rows
// of latitude (-90 ... 90) by 73 columns of longitude (-180 ... 180) on a
// 5-degree grid, in degrees positive west, as a C++ source file.
//
// The field is the main geomagnetic field of the IGRF coefficients (degree 13)
// that Debian ships as a table in casacore's storage format; we read that
// table with the small reader below. The field is evaluated on a spherical
// Earth of radius 6371.2 km at its surface, treating the grid latitude as
// geocentric (the difference is far below the 0.1-degree print precision at
// this grid spacing). A handful of reference entries that pilots' charts of
// the chosen epoch show are then set exactly so that the places most flown
// read the same as those charts.
//
// usage: magvar_gen OUTPUT.cpp [IGRF_TABLE_DIR]
//        magvar_gen --dump-coefficients YEAR [IGRF_TABLE_DIR]   (for tests)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double deg = 3.14159265358979323846 / 180.0;
constexpr int MAX_N = 13;
constexpr int N_COEF = MAX_N * (MAX_N + 2);  // g and h for degrees 1..13
// Close to the charts the anchors come from; see tools/README.
constexpr double EPOCH_YEAR = 2000.0;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "magvar_gen: %s\n", what.c_str());
    std::exit(1);
}

std::vector<unsigned char> read_file(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) fail("cannot open " + path);
    std::vector<unsigned char> d;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) d.insert(d.end(), buf, buf + n);
    std::fclose(f);
    return d;
}

// A cursor over one of the table's files. The description file is always
// big-endian; the storage files use the byte order the description names.
struct cursor {
    const std::vector<unsigned char>* d;
    size_t pos;
    bool big;
    const char* file;

    void need(size_t n) const
    {
        if (pos > d->size() || d->size() - pos < n) fail(std::string(file) + ": truncated at byte " + std::to_string(pos));
    }
    uint64_t uint(int bytes)
    {
        need(size_t(bytes));
        uint64_t v = 0;
        for (int i = 0; i < bytes; i++) {
            const uint64_t b = (*d)[pos + size_t(big ? i : bytes - 1 - i)];
            v = (v << 8) | b;
        }
        pos += size_t(bytes);
        return v;
    }
    uint32_t u32() { return uint32_t(uint(4)); }
    double f64()
    {
        const uint64_t bits = uint(8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string str()
    {
        const uint32_t n = u32();
        need(n);
        std::string s(reinterpret_cast<const char*>(d->data() + pos), n);
        pos += n;
        return s;
    }
    void expect_str(const char* want)
    {
        const size_t at = pos;
        if (str() != want) fail(std::string(file) + ": expected \"" + want + "\" at byte " + std::to_string(at));
    }
    // A nested object: its length (counted from the length field), type name
    // and version. Returns the end position.
    size_t object(const char* type, uint32_t* version = nullptr)
    {
        const size_t start = pos;
        const uint32_t len = u32();
        expect_str(type);
        const uint32_t v = u32();
        if (version) *version = v;
        if (len < 8 || start + len > d->size()) fail(std::string(file) + ": bad object length at byte " + std::to_string(start));
        return start + len;
    }
    void skip_object(const char* type) { pos = object(type); }
};

constexpr uint32_t MAGIC = 0xbebebebeu;
constexpr uint32_t TP_DOUBLE = 8;

struct column {
    std::string name;
    bool array;
};

struct igrf_row {
    double mjd;
    double coef[N_COEF];
    double dcoef[N_COEF];  // change per year up to the next row (the last: forecast)
};

// table.dat: the row count, the byte order of the storage files and the
// columns, which must be MJD, COEF and dCOEF, all doubles in the
// incremental storage manager.
bool read_description(const std::string& dir, uint32_t* nrow, std::vector<column>* cols)
{
    const std::vector<unsigned char> d = read_file(dir + "/table.dat");
    cursor c{&d, 0, true, "table.dat"};
    if (c.u32() != MAGIC) fail("table.dat: not a table description");
    c.u32();  // length of the whole
    c.expect_str("Table");
    c.u32();  // version
    *nrow = c.u32();
    const bool little = c.u32() != 0;
    c.expect_str("PlainTable");
    c.object("TableDesc");
    c.str();                       // table name
    c.str();                       // version
    c.str();                       // comment
    c.skip_object("TableRecord");  // keywords
    c.skip_object("TableRecord");  // private keywords
    const uint32_t ncol = c.u32();
    if (ncol > 64) fail("table.dat: implausible column count");
    for (uint32_t i = 0; i < ncol; i++) {
        c.u32();
        const std::string cls = c.str();
        const bool array = cls.rfind("ArrayColumnDesc<double", 0) == 0;
        if (!array && cls.rfind("ScalarColumnDesc<double", 0) != 0) fail("table.dat: column of unknown kind " + cls);
        c.u32();
        column col{c.str(), array};
        c.str();  // comment
        if (c.str() != "IncrementalStMan") fail("table.dat: column " + col.name + " not in the incremental storage manager");
        c.str();  // manager group
        if (c.u32() != TP_DOUBLE) fail("table.dat: column " + col.name + " is not double");
        c.u32();  // options
        c.u32();  // dimensions
        if (array) c.skip_object("IPosition");
        c.u32();  // maximum string length
        c.skip_object("TableRecord");
        c.u32();  // description version
        if (array)
            c.uint(1);
        else
            c.f64();  // default value
        cols->push_back(col);
    }
    if (cols->size() != 3 || (*cols)[0].name != "MJD" || (*cols)[0].array || (*cols)[1].name != "COEF" || !(*cols)[1].array ||
        (*cols)[2].name != "dCOEF" || !(*cols)[2].array)
        fail("table.dat: expected the columns MJD, COEF, dCOEF");
    return little;
}

// One array in the indirect-array file: a reference count, the shape and the
// values.
void read_array(const std::vector<unsigned char>& fi, bool big, uint64_t off, double* out)
{
    cursor c{&fi, size_t(off), big, "table.f0i"};
    if (off > fi.size()) fail("table.f0i: array offset past the end");
    c.u32();  // reference count
    if (c.u32() != 1) fail("table.f0i: coefficients are not a vector");
    const uint32_t n = c.u32();
    if (n > uint32_t(N_COEF)) fail("table.f0i: more coefficients than degree 13");
    for (int i = 0; i < N_COEF; i++) out[i] = i < int(n) ? c.f64() : 0.0;
}

std::vector<igrf_row> read_igrf(const std::string& dir)
{
    uint32_t nrow = 0;
    std::vector<column> cols;
    const bool big = !read_description(dir, &nrow, &cols);
    if (nrow == 0 || nrow > 1000) fail("table.dat: implausible row count");

    const std::vector<unsigned char> f0 = read_file(dir + "/table.f0");
    const std::vector<unsigned char> fi = read_file(dir + "/table.f0i");
    cursor h{&f0, 0, big, "table.f0"};
    if (h.u32() != MAGIC) fail("table.f0: not a storage file");
    h.u32();
    h.expect_str("IncrementalStMan");
    h.u32();  // version
    h.uint(1);
    const uint32_t bucket_size = h.u32();
    const uint32_t nbucket = h.u32();
    // One bucket holds all rows of this small table; a larger table would
    // need the row index that follows the buckets.
    if (nbucket != 1) fail("table.f0: expected a single bucket");
    constexpr size_t BUCKET_START = 512;
    if (bucket_size < 8 || BUCKET_START + bucket_size > f0.size()) fail("table.f0: bucket past the end");

    // The bucket: the offset of its index, then the values; the index holds,
    // per column, the rows where a value starts and where it is stored.
    cursor b{&f0, BUCKET_START, big, "table.f0"};
    const uint32_t index = b.u32();
    if (index < 4 || index >= bucket_size) fail("table.f0: bucket index out of the bucket");
    b.pos = BUCKET_START + index;
    std::vector<std::vector<uint32_t>> start(3), where(3);
    for (int col = 0; col < 3; col++) {
        const uint32_t n = b.u32();
        if (n == 0 || n > nrow) fail("table.f0: bad entry count");
        for (uint32_t i = 0; i < n; i++) start[size_t(col)].push_back(b.u32());
        for (uint32_t i = 0; i < n; i++) where[size_t(col)].push_back(b.u32());
        if (start[size_t(col)][0] != 0) fail("table.f0: first row has no value");
    }
    auto value_at = [&](int col, uint32_t row) {
        size_t k = 0;
        while (k + 1 < start[size_t(col)].size() && start[size_t(col)][k + 1] <= row) k++;
        const uint64_t off = where[size_t(col)][k];
        if (off + 8 > bucket_size - 4) fail("table.f0: value outside the bucket");
        return cursor{&f0, size_t(BUCKET_START + 4 + off), big, "table.f0"};
    };

    std::vector<igrf_row> rows(nrow);
    for (uint32_t r = 0; r < nrow; r++) {
        rows[r].mjd = value_at(0, r).f64();
        read_array(fi, big, value_at(1, r).uint(8), rows[r].coef);
        read_array(fi, big, value_at(2, r).uint(8), rows[r].dcoef);
        if (!std::isfinite(rows[r].mjd) || (r > 0 && rows[r].mjd <= rows[r - 1].mjd)) fail("table.f0: epochs out of order");
    }
    return rows;
}

// Coefficients at a decimal year: linear between the tabulated epochs,
// following the last row's change per year past the end.
void coefficients_at(const std::vector<igrf_row>& rows, double year, double* gh)
{
    const double mjd = 15020.0 + (year - 1900.0) * 365.25;  // 15020: 1900 January 1
    size_t k = 0;
    while (k + 1 < rows.size() && rows[k + 1].mjd <= mjd) k++;
    const double years = (mjd - rows[k].mjd) / 365.25;
    for (int i = 0; i < N_COEF; i++) gh[i] = rows[k].coef[i] + rows[k].dcoef[i] * years;
}

// Declination (degrees, east positive) at the surface of a spherical Earth.
// The coefficients run g(1,0) g(1,1) h(1,1) g(2,0) g(2,1) h(2,1) ...; the
// Legendre functions are Schmidt semi-normalised.
double declination(const double* gh, double lat, double lon)
{
    lat = std::fmax(-89.999, std::fmin(89.999, lat));  // north is undefined at the pole itself
    const double th = (90.0 - lat) * deg, ph = lon * deg;
    const double x = std::cos(th), s = std::sin(th);
    // P[n][m] Ferrers functions (no Condon-Shortley phase), unnormalised
    double P[MAX_N + 1][MAX_N + 1] = {};
    P[0][0] = 1.0;
    for (int m = 0; m <= MAX_N; m++) {
        if (m > 0) P[m][m] = (2 * m - 1) * s * P[m - 1][m - 1];
        if (m + 1 <= MAX_N) P[m + 1][m] = (2 * m + 1) * x * P[m][m];
        for (int n = m + 2; n <= MAX_N; n++) P[n][m] = ((2 * n - 1) * x * P[n - 1][m] - (n + m - 1) * P[n - 2][m]) / (n - m);
    }
    double north = 0.0, east = 0.0;
    int i = 0;
    for (int n = 1; n <= MAX_N; n++) {
        double fact = 1.0;  // (n-m)!/(n+m)! built up as m grows
        for (int m = 0; m <= n; m++) {
            if (m > 0) fact /= double(n + m) * double(n - m + 1);
            const double norm = m == 0 ? 1.0 : std::sqrt(2.0 * fact);
            const double p = norm * P[n][m];
            const double dp = norm * (n * x * P[n][m] - (n + m) * (n >= 1 && m <= n - 1 ? P[n - 1][m] : 0.0)) / s;
            const double g = gh[i++];
            const double h = m > 0 ? gh[i++] : 0.0;
            const double c = std::cos(m * ph), sn = std::sin(m * ph);
            north += (g * c + h * sn) * dp;
            east += m * (g * sn - h * c) * p / s;
        }
    }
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
    const char* dflt = "/usr/share/casacore/data/geodetic/IGRF";
    if (argc >= 3 && std::strcmp(argv[1], "--dump-coefficients") == 0) {
        const std::vector<igrf_row> rows = read_igrf(argc > 3 ? argv[3] : dflt);
        double gh[N_COEF];
        coefficients_at(rows, std::atof(argv[2]), gh);
        for (double v : gh) std::printf("%.6f\n", v);
        return 0;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: magvar_gen OUTPUT.cpp [IGRF_TABLE_DIR]\n");
        return 2;
    }
    const std::vector<igrf_row> rows = read_igrf(argc == 3 ? argv[2] : dflt);
    double gh[N_COEF];
    coefficients_at(rows, EPOCH_YEAR, gh);

    static float t[37][73];
    for (int r = 0; r < 37; r++)
        for (int c = 0; c < 73; c++) t[r][c] = float(-declination(gh, -90.0 + 5.0 * r, -180.0 + 5.0 * c));
    for (const anchor& a : anchors) {
        float& e = t[(a.lat + 90) / 5][(a.lon + 180) / 5];
        if (std::getenv("MAGVAR_SHOW_ANCHORS")) std::fprintf(stderr, "%d %d field %.2f chart %.1f\n", a.lat, a.lon, double(e), double(a.west));
        e = a.west;
    }
    for (int r = 0; r < 37; r++) t[r][72] = t[r][0];  // one meridian, one value

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by tools/magvar/magvar_gen; do not edit.\n");
    std::fprintf(out, "#include \"flightmodel/radio/fm_radio_local.h\"\n\n");
    std::fprintf(out, "const float raw_mag_var[MAG_VAR_ROWS][MAG_VAR_COLS] = {\n");
    for (int r = 0; r < 37; r++) {
        std::fprintf(out, "    {");
        for (int c = 0; c < 73; c++) std::fprintf(out, "%s%.1ff", c ? ", " : "", double(t[r][c]));
        std::fprintf(out, "},\n");
    }
    std::fprintf(out, "};\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
