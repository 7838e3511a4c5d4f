// The binned shoreline and river files: 5-degree bins, each holding the
// pieces of shoreline that cross it, with the level at the bin's south-west
// corner. The level of a point follows from that corner's level and the
// number of shoreline pieces between the corner and the point: each crossing
// steps one level up or down, so the parity of the count decides wet or dry.
#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/world/wgen_local.h"

// Answers two questions from binned netCDF files: which points of a west-to-east row are land, and
// which river lines touch an area. wgen_shore_load reads the shoreline tables into this struct and
// checks every segment and point range once, so wgen_shore_row can index them without checks.
// wgen_shore_row works bin by bin, finding the level at the bin's west edge and flipping it at
// each crossing. wgen_rivers stands apart: it opens its own file, checks ranges as it goes and
// returns plain latitude and longitude lines. The code after each wgen_fail relies on that call
// not returning.
struct wgen_shore {
    int bin_nx = 0, bin_ny = 0;
    double bin_deg = 0;
    std::vector<int> first_seg;
    // The three bits from bit 9 up hold the level at the south-west corner, the only corner used
    // here.
    std::vector<short> node_levels;
    std::vector<short> nseg;
    // The bits from 9 up hold the segment's number of points.
    std::vector<int> seg_info;
    std::vector<int> first_pt;
    std::vector<unsigned short> dx, dy;
};

namespace {

// Owns the open netCDF handle and closes it on destruction, with -1 meaning not open. Pass it by
// reference: a copy would close the same handle a second time.
struct nc_file {
    int id = -1;
    std::string path;
    ~nc_file()
    {
        if (id >= 0) nc_close(id);
    }
    int var(const char* name) const
    {
        int v = -1;
        if (nc_inq_varid(id, name, &v) != NC_NOERR) wgen_fail(path + ": no variable " + name);
        return v;
    }
    size_t len(int v) const
    {
        int nd = 0, dims[4];
        nc_inq_varndims(id, v, &nd);
        // A variable without dimensions holds one value, which lets scalar() read it through
        // ints().
        if (nd == 0) return 1;
        if (nd != 1) wgen_fail(path + ": unexpected variable shape");
        nc_inq_vardimid(id, v, dims);
        size_t l = 0;
        nc_inq_dimlen(id, dims[0], &l);
        return l;
    }
    std::vector<int> ints(const char* name) const
    {
        const int v = var(name);
        std::vector<int> out(len(v));
        if (nc_get_var_int(id, v, out.data()) != NC_NOERR) wgen_fail(path + ": cannot read " + name);
        return out;
    }
    std::vector<short> shorts(const char* name) const
    {
        const int v = var(name);
        std::vector<short> out(len(v));
        if (nc_get_var_short(id, v, out.data()) != NC_NOERR) wgen_fail(path + ": cannot read " + name);
        return out;
    }
    int scalar(const char* name) const { return ints(name).at(0); }
};

void nc_open_or_fail(nc_file& f, const std::string& path)
{
    f.path = path;
    if (nc_open(path.c_str(), NC_NOWRITE, &f.id) != NC_NOERR) {
        f.id = -1;
        wgen_fail(path + ": cannot open the shoreline file (package gmt-gshhg-low)");
    }
}

// Point offsets use the full 16-bit range but are read as signed shorts. Copying the bytes keeps
// the bit pattern, so -1 becomes 65535 and -32768 becomes 32768.
std::vector<unsigned short> as_unsigned(const std::vector<short>& v)
{
    std::vector<unsigned short> out(v.size());
    std::memcpy(out.data(), v.data(), v.size() * sizeof(short));
    return out;
}

// Bin of a point, and the point in the bin's units (0 ... 65535 over the bin).
int bin_of(const wgen_shore* s, double lat, double lon, double* bx, double* by)
{
    // Longitudes are folded to 0 to 360 and rows count down from the north pole. With 5-degree
    // bins, latitude 33.95 and longitude -117.4 become 242.6, column 48, row 11, with the corner
    // at 30 and 240. The clamps keep the south pole, which would give row 36, in the last row.
    double l = std::fmod(lon, 360.0);
    if (l < 0) l += 360.0;
    int col = int(std::floor(l / s->bin_deg));
    int row = int(std::floor((90.0 - lat) / s->bin_deg));
    col = std::clamp(col, 0, s->bin_nx - 1);
    row = std::clamp(row, 0, s->bin_ny - 1);
    const double lat_sw = 90.0 - (row + 1) * s->bin_deg;
    const double lon_sw = col * s->bin_deg;
    *bx = (l - lon_sw) / s->bin_deg * 65535.0;
    *by = (lat - lat_sw) / s->bin_deg * 65535.0;
    return row * s->bin_nx + col;
}

}  // namespace

// The caller owns the returned object.
wgen_shore* wgen_shore_load(const std::string& nc_path)
{
    nc_file f;
    nc_open_or_fail(f, nc_path);
    auto* s = new wgen_shore;
    s->bin_deg = f.scalar("Bin_size_in_minutes") / 60.0;
    s->bin_nx = f.scalar("N_bins_in_360_longitude_range");
    s->bin_ny = f.scalar("N_bins_in_180_degree_latitude_range");
    s->first_seg = f.ints("Id_of_first_segment_in_a_bin");
    s->node_levels = f.shorts("Embedded_node_levels_in_a_bin");
    s->nseg = f.shorts("N_segments_in_a_bin");
    s->seg_info = f.ints("Embedded_npts_levels_exit_entry_for_a_segment");
    s->first_pt = f.ints("Id_of_first_point_in_a_segment");
    s->dx = as_unsigned(f.shorts("Relative_longitude_from_SW_corner_of_bin"));
    s->dy = as_unsigned(f.shorts("Relative_latitude_from_SW_corner_of_bin"));
    const size_t nbins = size_t(s->bin_nx) * size_t(s->bin_ny);
    if (s->bin_deg <= 0 || s->first_seg.size() != nbins || s->nseg.size() != nbins ||
        s->node_levels.size() != nbins || s->seg_info.size() != s->first_pt.size() || s->dx.size() != s->dy.size())
        wgen_fail(nc_path + ": the bin tables do not match");
    for (size_t b = 0; b < nbins; b++) {
        const long a = s->first_seg[b], n = s->nseg[b];
        if (n < 0 || a < 0 || size_t(a + n) > s->seg_info.size()) wgen_fail(nc_path + ": bad segment range");
        for (long g = a; g < a + n; g++) {
            // The cast to unsigned comes before the shift, so that a set top bit does not give a
            // negative count.
            const long np = long(unsigned(s->seg_info[size_t(g)]) >> 9), p0 = s->first_pt[size_t(g)];
            if (p0 < 0 || np < 1 || size_t(p0 + np) > s->dx.size()) wgen_fail(nc_path + ": bad point range");
        }
    }
    return s;
}

// Writes 1 for land and 0 for water into out, which must hold n bytes. Points must run eastward
// (dlon above zero), because the crossings of a bin are consumed in rising x and never revisited.
void wgen_shore_row(const wgen_shore* s, double lat, double lon0, double dlon, int n, unsigned char* out)
{
    int k = 0;
    std::vector<double> xs;
    while (k < n) {
        double bx, by;
        const int b = bin_of(s, lat, lon0 + k * dlon, &bx, &by);
        // keep off the bin's own edges, where pieces of shoreline end
        by = std::clamp(by, 0.25, 65534.75);
        // Stored points have whole-number coordinates, so a quarter unit keeps this column clear
        // of every vertex, including those on the bin's west edge at 0.
        const double px0 = 0.25;
        // level at the bin's west edge on this row: the corner's level, stepped
        // by every piece between the corner and that point
        int level = (s->node_levels[size_t(b)] >> 9) & 7;
        xs.clear();
        const int g0 = s->first_seg[size_t(b)], g1 = g0 + s->nseg[size_t(b)];
        for (int g = g0; g < g1; g++) {
            const int np = int(unsigned(s->seg_info[size_t(g)]) >> 9);
            const int p0 = s->first_pt[size_t(g)];
            // Pieces join neighbouring points of one segment only, so a segment with a single
            // point adds nothing.
            for (int p = p0; p + 1 < p0 + np; p++) {
                const double ax = s->dx[size_t(p)], ay = s->dy[size_t(p)];
                const double cx = s->dx[size_t(p + 1)], cy = s->dy[size_t(p + 1)];
                // the corner-to-(px0, by) path: x = px0 * t, y = by * t, t in [0, 1]
                {
                    const double ex = cx - ax, ey = cy - ay;
                    // Solves for where the path (parameter t) meets the piece (parameter u); zero
                    // means they are parallel. With by = 100, a piece from (0, 50) to (10, 50)
                    // gives den = -1000, t = 0.5 and u = 0.0125, so it counts. Leaving out u = 1
                    // makes a vertex shared by two pieces count once. Only the lowest bit of level
                    // stays meaningful after a flip.
                    const double den = px0 * ey - by * ex;
                    if (den != 0.0) {
                        const double t = (ax * ey - ay * ex) / den;
                        const double u = (ax * by - ay * px0) / den;
                        if (t > 0.0 && t <= 1.0 && u >= 0.0 && u < 1.0) level ^= 1;
                    }
                }
                // the row itself: half-open in y so that a vertex on it counts once
                if ((ay <= by) != (cy <= by)) xs.push_back(ax + (by - ay) / (cy - ay) * (cx - ax));
            }
        }
        // The walk below passes each crossing once, from west to east, so they must be in order.
        std::sort(xs.begin(), xs.end());
        // walk the nodes of this row inside this bin
        size_t c = 0;
        int parity = level & 1;
        while (k < n) {
            double nx, ny;
            // The first pass repeats the lookup that gave b, so at least one point is written
            // before this can break and the outer loop always advances.
            if (bin_of(s, lat, lon0 + k * dlon, &nx, &ny) != b) break;
            nx = std::max(nx, px0);
            // With parity 1 at the west edge and crossings at 1000 and 3000, points at 500, 2000
            // and 4000 get 1, 0 and 1. Crossings at or west of px0 are passed without a flip,
            // since the starting level already belongs to that column.
            while (c < xs.size() && xs[c] < nx) {
                if (xs[c] > px0) parity ^= 1;
                c++;
            }
            out[k++] = (unsigned char)parity;
        }
    }
}

// Returns every segment of each bin that overlaps the area, without clipping, so lines may reach
// past its limits. A river that spans several bins comes back as separate lines.
std::vector<wgen_line> wgen_rivers(const std::string& nc_path, double lat0, double lat1, double lon0, double lon1)
{
    nc_file f;
    nc_open_or_fail(f, nc_path);
    const double bin_deg = f.scalar("Bin_size_in_minutes") / 60.0;
    const int nx = f.scalar("N_bins_in_360_longitude_range");
    const int ny = f.scalar("N_bins_in_180_degree_latitude_range");
    const auto first_seg = f.ints("Id_of_first_segment_in_a_bin");
    const auto nseg = f.shorts("N_segments_in_a_bin");
    const auto npts = f.shorts("N_points_for_a_segment");
    const auto level = f.shorts("Hierarchial_level_of_a_segment");
    const auto first_pt = f.ints("Id_of_first_point_in_a_segment");
    const auto dx = as_unsigned(f.shorts("Relative_longitude_from_SW_corner_of_bin"));
    const auto dy = as_unsigned(f.shorts("Relative_latitude_from_SW_corner_of_bin"));
    if (first_seg.size() != size_t(nx) * size_t(ny) || nseg.size() != first_seg.size() || npts.size() != level.size() ||
        npts.size() != first_pt.size() || dx.size() != dy.size())
        wgen_fail(nc_path + ": the bin tables do not match");
    std::vector<wgen_line> out;
    for (int row = 0; row < ny; row++)
        for (int col = 0; col < nx; col++) {
            const double lat_sw = 90.0 - (row + 1) * bin_deg;
            double lon_sw = col * bin_deg;
            // Brings bins to -180 to 180, the form the area's limits must use: a bin at 240 is
            // compared as -120.
            if (lon_sw >= 180.0) lon_sw -= 360.0;
            // Bins that only touch the area along an edge are skipped.
            if (lat_sw >= lat1 || lat_sw + bin_deg <= lat0 || lon_sw >= lon1 || lon_sw + bin_deg <= lon0) continue;
            const size_t b = size_t(row) * size_t(nx) + size_t(col);
            for (int g = first_seg[b]; g < first_seg[b] + nseg[b]; g++) {
                if (g < 0 || size_t(g) >= npts.size()) wgen_fail(nc_path + ": bad segment range");
                const int p0 = first_pt[size_t(g)], np = npts[size_t(g)];
                if (p0 < 0 || np < 0 || size_t(p0) + size_t(np) > dx.size()) wgen_fail(nc_path + ": bad point range");
                wgen_line line;
                line.level = level[size_t(g)];
                for (int p = p0; p < p0 + np; p++) {
                    // Offsets span 0 to 65535 across the bin, so in a 5-degree bin with its corner
                    // at 30, an offset of 13107 is one degree, giving 31.
                    line.lat.push_back(lat_sw + dy[size_t(p)] / 65535.0 * bin_deg);
                    line.lon.push_back(lon_sw + dx[size_t(p)] / 65535.0 * bin_deg);
                }
                // Segments with fewer than two points are accepted but make no line.
                if (line.lat.size() >= 2) out.push_back(std::move(line));
            }
        }
    return out;
}
