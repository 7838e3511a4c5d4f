// Scenery tiles: the twelve Earth tiles around KSBD and Edwards and the
// first shift east, and the Mars tiles around MAR1. Relief and water come
// from the terrain and the shorelines; land use follows height and distance
// from the sea, with towns at the census places and airport ground under the
// runways, which lie flat at their airport's elevation. Towns get blocks and
// towers, hills radio towers; roads join the towns and airports, and a
// railway, power lines, the rivers and KSBD's taxiway lines follow.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "tools/world/wgen_tiles.h"
#include "world/tile/world_tile_writer.h"
#include "world/world.h"

namespace {

// Runway lengths and widths and airport elevations come in feet, while the terrain and the wgen_
// helpers work in metres.
constexpr double FT = 0.3048;

// Land-use classes of the land-use table.
enum {
    // These numbers go into a node's word as the last argument of tile_terrain_word, and
    // earth_tile reads them back from it to tell water and airport ground from the rest.
    LU_MARS = 0,
    LU_TOWN = 1,
    LU_CONIFER = 3,
    LU_DESERT = 8,
    LU_SEMI_DESERT = 11,
    LU_LAKE = 14,
    LU_SEA = 15,
    LU_COOL_CONIFER = 22,
    LU_GRASS = 41,
    LU_MED_SCRUB = 46,
    LU_DRY_SCRUB = 47,
    LU_SAND = 50,
    LU_DESERT_SHRUB = 51,
    LU_ALPINE = 69,
    LU_AIRPORT = 84
};

// The two vectors run in parallel: vertex k is (lat[k], lon[k]), so whatever appends to one must
// append to the other.
struct line {
    std::vector<double> lat, lon;
};

// ---- lines clipped to a tile
// Cuts a polyline to the box [lat0, lat0 + 1] x [lon0, lon0 + 1]; each piece
// inside is one chain.
std::vector<line> clip(const line& l, double lat0, double lon0)
{
    std::vector<line> out;
    line cur;
    // Closes the piece being built and starts a new one. A single leftover point is discarded,
    // since a chain needs two.
    auto flush = [&] {
        if (cur.lat.size() >= 2) out.push_back(cur);
        cur = line();
    };
    for (size_t k = 0; k + 1 < l.lat.size(); k++) {
        const double y0 = l.lat[k], x0 = l.lon[k], y1 = l.lat[k + 1], x1 = l.lon[k + 1];
        double t0 = 0, t1 = 1;
        // Each segment is start + t * (end - start) with t from 0 to 1, and the edges west, east,
        // south and north each demand p * t <= q. With lon0 = 0 and x going from 0.5 to 1.5, the
        // east edge has p = 1 and q = 0.5, so the segment is cut at t = 0.5.
        const double p[4] = {-(x1 - x0), x1 - x0, -(y1 - y0), y1 - y0};
        const double q[4] = {x0 - lon0, lon0 + 1 - x0, y0 - lat0, lat0 + 1 - y0};
        bool in = true;
        for (int e = 0; e < 4 && in; e++) {
            // The segment runs parallel to this edge, so there is no crossing to divide out: it is
            // wholly on the right side of the edge or wholly beyond it.
            if (p[e] == 0) {
                if (q[e] < 0) in = false;
                continue;
            }
            const double r = q[e] / p[e];
            // A negative p means the segment is heading inward across this edge, which can raise
            // the entry t0; a positive p means outward, which can lower the exit t1. Once entry
            // lies after exit the segment misses the box.
            if (p[e] < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            if (t0 > t1) in = false;
        }
        if (!in) {
            flush();
            continue;
        }
        // A start point is needed just when the line enters from outside or no piece is open.
        // Otherwise the start is the end point that the previous segment already stored.
        if (t0 > 0 || cur.lat.empty()) {
            flush();
            cur.lat.push_back(y0 + (y1 - y0) * t0);
            cur.lon.push_back(x0 + (x1 - x0) * t0);
        }
        cur.lat.push_back(y0 + (y1 - y0) * t1);
        cur.lon.push_back(x0 + (x1 - x0) * t1);
        // The segment left the box before its end, so the piece ends at the edge, and a later
        // return starts another one.
        if (t1 < 1) flush();
    }
    flush();
    return out;
}

// Vertices become codes relative to the tile's corner. Neighbours that fall on the same code are
// merged, and a piece reduced to one code is dropped, which also removes the zero-length pieces
// clip gives where a line touches a corner.
void add_chains(std::vector<std::vector<int32_t>>& chains, const std::vector<line>& lines, double lat0, double lon0)
{
    for (const line& l : lines)
        for (const line& piece : clip(l, lat0, lon0)) {
            std::vector<int32_t> codes;
            for (size_t k = 0; k < piece.lat.size(); k++) {
                const int32_t c = lat_lon_to_code(piece.lat[k], piece.lon[k], lat0, lon0);
                if (codes.empty() || codes.back() != c) codes.push_back(c);
            }
            if (codes.size() >= 2) chains.push_back(codes);
        }
}

// A line from a to b with a vertex every step metres and a gentle seeded
// meander that vanishes at both ends.
line winding(double la0, double lo0, double la1, double lo1, double step_m, double sway_m, uint64_t seed)
{
    // Rounding the count down makes the real spacing at least step_m once the line is that long:
    // 2000 m at 700 m steps gives n = 2 and 1000 m apart. The minimum of 1 keeps the division by n
    // valid when both ends coincide.
    const double d = wgen_dist_m(la0, lo0, la1, lo1);
    const int n = std::max(1, int(d / step_m));
    // Degrees clockwise from north, as wgen_offset expects; the longitude difference is shrunk by
    // the cosine of the latitude to compare with the latitude difference.
    const double hdg = std::atan2((lo1 - lo0) * std::cos(la0 * M_PI / 180.0), la1 - la0) * 180.0 / M_PI;
    // One to three full waves along the line. The same seed gives the same line again.
    const double phase = wgen_unit(seed) * 6.283, waves = 1.0 + double(seed % 3);
    line l;
    for (int k = 0; k <= n; k++) {
        const double t = double(k) / n;
        // The first sine is the envelope that brings the sway to zero at both ends, so lines meet
        // at their shared points; the offset cannot exceed sway_m.
        const double off = sway_m * std::sin(M_PI * t) * std::sin(phase + waves * 2 * M_PI * t);
        double la = la0 + (la1 - la0) * t, lo = lo0 + (lo1 - lo0) * t;
        // Shifts the point sideways, to the right of the heading for a positive offset. The inputs
        // are passed by value, so la and lo can also receive the result.
        wgen_offset(la, lo, hdg + 90.0, off, &la, &lo);
        l.lat.push_back(la);
        l.lon.push_back(lo);
    }
    return l;
}

// Strings winding legs through the points in order. Each leg after the first skips its opening
// vertex, which repeats the end of the leg before, and seed + k gives each leg its own meander.
line through(std::initializer_list<std::pair<double, double>> pts, double step_m, uint64_t seed)
{
    line all;
    const std::vector<std::pair<double, double>> v(pts);
    for (size_t k = 0; k + 1 < v.size(); k++) {
        line s = winding(v[k].first, v[k].second, v[k + 1].first, v[k + 1].second, step_m, 600.0, seed + k);
        const size_t from = all.lat.empty() ? 0 : 1;
        all.lat.insert(all.lat.end(), s.lat.begin() + long(from), s.lat.end());
        all.lon.insert(all.lon.end(), s.lon.begin() + long(from), s.lon.end());
    }
    return all;
}

// Tells by the name's ending, in lower case and with something in front of it. The answer decides
// a town's radius, its buildings and whether it joins the road network.
bool is_city(const wgen_place& p) { return p.name.size() > 5 && p.name.compare(p.name.size() - 5, 5, " city") == 0; }
double town_radius_m(const wgen_place& p) { return is_city(p) ? 2200.0 : 1100.0; }

// What the tiles of one planet share: the lines, the towns, the airports.
struct earth_layers {
    // Built once for the whole run and then read by each tile, so a road or river cut at a border
    // continues at the same place on the other side.
    std::vector<line> roads, rails, power, rivers;
    std::vector<wgen_place> towns;
};

earth_layers make_layers(const wgen_world& w)
{
    earth_layers L;
    // The 0.3 degree margin takes in places beyond the outer tiles, so that roads towards them
    // still cross the border tiles.
    const double la_lo = WGEN_TILE_LAT0 - 0.3, la_hi = WGEN_TILE_LAT1 + 0.3;
    const double lo_lo = WGEN_TILE_LON0 - 0.3, lo_hi = WGEN_TILE_LON1 + 0.3;
    for (const wgen_place& p : w.places)
        if (p.lat > la_lo && p.lat < la_hi && p.lon > lo_lo && p.lon < lo_hi && !wgen_wet(p.lat, p.lon)) L.towns.push_back(p);
    // roads: every city to its two nearest cities, every airport to its nearest town
    std::vector<const wgen_place*> cities;
    // These pointers refer into L.towns, which must therefore not grow or move while cities is in
    // use.
    for (const wgen_place& p : L.towns)
        if (is_city(p)) cities.push_back(&p);
    std::vector<std::pair<size_t, size_t>> done;
    for (size_t a = 0; a < cities.size(); a++) {
        std::vector<std::pair<double, size_t>> near;
        for (size_t b = 0; b < cities.size(); b++)
            if (b != a) near.push_back({wgen_dist_m(cities[a]->lat, cities[a]->lon, cities[b]->lat, cities[b]->lon), b});
        // Ties in distance fall back to the index, which keeps the result repeatable.
        std::sort(near.begin(), near.end());
        for (size_t k = 0; k < near.size() && k < 2; k++) {
            if (near[k].first > 60000.0) break;
            // The smaller index goes first, so a pair is the same from either end: cities 0 and 3
            // choosing each other both give (0, 3), and one road is drawn. A pair already done
            // still uses up one of the two choices.
            const auto key = std::make_pair(std::min(a, near[k].second), std::max(a, near[k].second));
            if (std::find(done.begin(), done.end(), key) != done.end()) continue;
            done.push_back(key);
            const wgen_place &A = *cities[key.first], &B = *cities[key.second];
            L.roads.push_back(winding(A.lat, A.lon, B.lat, B.lon, 700.0, 400.0, wgen_hash(A.name + B.name)));
        }
    }
    for (const vec_apt_struct& a : vec_apt) {
        const vec_rwy_struct& r = a.rwy[0];
        // The first runway stands for the airport's position, so an entry needs at least one. The
        // check for no towns must come before the first town is taken below.
        if (r.lat < la_lo || r.lat > la_hi || r.lon < lo_lo || r.lon > lo_hi || L.towns.empty()) continue;
        const wgen_place* best = &L.towns[0];
        for (const wgen_place& p : L.towns)
            if (wgen_dist_m(r.lat, r.lon, p.lat, p.lon) < wgen_dist_m(r.lat, r.lon, best->lat, best->lon)) best = &p;
        double la, lo;  // to the airport's edge, beside its first runway
        // Measured from the runway's centre to its left side. A 150 ft runway puts the road's end
        // at 22.86 + 350 m, 100 m outside the 250 m belt that earth_tile turns into airport
        // ground.
        wgen_offset(r.lat, r.lon, r.psi_true - 90.0, r.width * FT * 0.5 + 350.0, &la, &lo);
        L.roads.push_back(winding(best->lat, best->lon, la, lo, 700.0, 250.0, wgen_hash(a.apt_id)));
    }
    // the railway from the coast through the valley and the pass to the desert
    L.rails.push_back(through({{34.05, -118.24}, {34.06, -117.75}, {34.09, -117.44}, {34.10, -117.29}, {34.31, -117.46}, {34.43, -117.39}, {34.54, -117.29}, {34.90, -117.02}, {34.85, -116.40}, {34.70, -115.60}},
                              900.0, 77));
    // power lines from the desert into the basin
    L.power.push_back(through({{35.40, -116.30}, {34.95, -116.85}, {34.45, -117.30}, {34.15, -117.60}, {34.03, -118.15}}, 1200.0, 91));
    L.power.push_back(through({{33.70, -116.10}, {33.92, -116.85}, {34.00, -117.40}, {34.02, -117.90}}, 1200.0, 93));
    for (const wgen_line& r : wgen_rivers(w.river_path, la_lo, la_hi, lo_lo, lo_hi)) {
        line l;
        l.lat = r.lat;
        l.lon = r.lon;
        L.rivers.push_back(l);
    }
    return L;
}

// Distance outside a runway's rectangle, metres (0 on it).
double off_runway_m(const vec_rwy_struct& r, double lat, double lon)
{
    // Local flat coordinates, north and east in metres from the runway's centre, are turned into
    // distances along and across its heading.
    const double k = M_PI / 180.0;
    const double n = (lat - r.lat) * k * 6371000.0, e = (lon - r.lon) * k * 6371000.0 * std::cos(r.lat * k);
    const double h = r.psi_true * k;
    const double along = n * std::cos(h) + e * std::sin(h), across = -n * std::sin(h) + e * std::cos(h);
    // Each overshoot past the half length or half width counts from zero. For 6000 by 150 ft (half
    // sizes 914.4 and 22.86 m), a point 1214.4 m along and 422.86 m across overshoots by 300 and
    // 400 m, giving 500 m.
    return std::hypot(std::max(0.0, std::fabs(along) - r.len * FT * 0.5), std::max(0.0, std::fabs(across) - r.width * FT * 0.5));
}

int land_use(double lat, double lon, double h)
{
    // One draw per cell of 1/200 degree of latitude by 1/150 of longitude, so land use comes in
    // patches rather than changing at each node. Adding 100000 keeps the longitude term positive
    // in the west.
    const double v = wgen_unit(wgen_mix(uint64_t(std::lround(lat * 200)) * 1000003u + uint64_t(std::lround(lon * 150 + 100000))));
    // Moves the height by up to 75 m either way to roughen the band limits: ground at 1680 m with
    // v = 0.9 counts as 1740 m and becomes cool conifer.
    const double hh = h + 150.0 * (v - 0.5);
    if (hh > 2900) return LU_ALPINE;
    if (hh > 2300) return LU_CONIFER;
    if (hh > 1700) return LU_COOL_CONIFER;
    // the country behind the mountains is desert; the coastal side is scrub
    const bool coastal = lon < -117.0 - 0.9 * (lat - 34.0) && lat < 34.35;
    // The coastal limit slants west going north: longitude -117.0 at latitude 34.0, -117.27 at
    // 34.3, and nothing from 34.35 on counts as coastal.
    if (hh > 1000) return coastal ? LU_DRY_SCRUB : LU_SEMI_DESERT;
    if (coastal) return v < 0.5 ? LU_MED_SCRUB : LU_GRASS;
    return v < 0.15 ? LU_SAND : (v < 0.5 ? LU_DESERT : LU_DESERT_SHRUB);
}

// Fills the nodes first, because the buildings and radio towers that follow ask dry_ground, which
// reads the finished land use from them. The chains and taxiway lines come last and do not depend
// on the nodes.
void earth_tile(const wgen_world& w, const earth_layers& L, int lat0, int lon0, tile_file& t)
{
    const int ni = tile_nodes_i(0), nj = tile_nodes_j(0);
    std::vector<unsigned char> lev(static_cast<size_t>(ni));
    // the airports near this tile
    std::vector<const vec_apt_struct*> apts;
    // The margin lets an airport just across the border shape the ground on this side too, so
    // heights agree along the shared edge.
    for (const vec_apt_struct& a : vec_apt)
        if ((a.apt_type == 1 || a.apt_type == 17) && a.rwy[0].lat > lat0 - 0.2 && a.rwy[0].lat < lat0 + 1.2 &&
            a.rwy[0].lon > lon0 - 0.2 && a.rwy[0].lon < lon0 + 1.2)
            apts.push_back(&a);
    // 0.05 degree is over 4 km here, more than the largest town radius of 2200 m, so a town
    // centred next door still spreads into this tile.
    std::vector<const wgen_place*> towns;
    for (const wgen_place& p : L.towns)
        if (p.lat > lat0 - 0.05 && p.lat < lat0 + 1.05 && p.lon > lon0 - 0.05 && p.lon < lon0 + 1.05) towns.push_back(&p);
    t.nodes.resize(size_t(ni) * size_t(nj));
    for (int j = 0; j < nj; j++) {
        // Dividing by nj - 1 puts the last row exactly on the next tile's first one.
        const double lat = lat0 + double(j) / (nj - 1);
        wgen_shore_row(w.shore, lat, lon0, 1.0 / (ni - 1), ni, lev.data());
        for (int i = 0; i < ni; i++) {
            const double lon = lon0 + double(i) / (ni - 1);
            // An odd level is dry land, held as -1 until its use is chosen; 0 is sea and other
            // even levels are lake.
            int lu = (lev[size_t(i)] & 1) ? -1 : (lev[size_t(i)] == 0 ? LU_SEA : LU_LAKE);
            double h = lu < 0 ? wgen_height_dry_m(lat, lon) : 0.0;
            // the nearest airport's ground: flat at its elevation, blending out
            double best = 1e9;
            const vec_apt_struct* ap = nullptr;
            for (const vec_apt_struct* a : apts)
                for (const vec_rwy_struct& r : a->rwy) {
                    const double d = off_runway_m(r, lat, lon);
                    if (d < best) best = d, ap = a;
                }
            if (ap && best < 1800.0) {
                const double e = ap->h * FT;
                // Full strength up to 300 m, fading to nothing at 1800 m. At 1050 m k is 0.5, and
                // the smoothing below keeps it at 0.5, so the ground lies halfway between relief
                // and airport.
                const double k = best < 300.0 ? 1.0 : 1.0 - (best - 300.0) / 1500.0;
                // Water keeps its level in the blend. Within 250 m, though, the next step turns
                // even a water node into airport ground at the airport's elevation.
                if (lu < 0) h += (e - h) * k * k * (3 - 2 * k);
                if (best < 250.0) lu = LU_AIRPORT, h = e;
            }
            // Just undecided land gets here, so a town cannot cover water or airport ground. The
            // height passed on already includes the airport blend.
            if (lu < 0) {
                lu = land_use(lat, lon, h);
                for (const wgen_place* p : towns)
                    if (wgen_dist_m(lat, lon, p->lat, p->lon) < town_radius_m(*p)) {
                        lu = LU_TOWN;
                        break;
                    }
            }
            tile_node& n = t.nodes[size_t(j) * size_t(ni) + size_t(i)];
            n.code = lat_lon_to_code(lat, lon, lat0, lon0);
            n.ele = float(h);
            n.word = tile_terrain_word(0, 0, lu);
        }
    }
    // Looks up the nearest node, with the land use in the word's last five decimal digits. Airport
    // ground is refused along with water, which keeps objects off the runways.
    auto dry_ground = [&](double lat, double lon) {
        const int i = std::clamp(int(std::lround((lon - lon0) * (ni - 1))), 0, ni - 1);
        const int j = std::clamp(int(std::lround((lat - lat0) * (nj - 1))), 0, nj - 1);
        const int lu = t.nodes[size_t(j) * size_t(ni) + size_t(i)].word % 100000;
        return lu != LU_SEA && lu != LU_LAKE && lu != LU_AIRPORT;
    };
    auto inside = [&](double lat, double lon) { return lat >= lat0 && lat <= lat0 + 1 && lon >= lon0 && lon <= lon0 + 1; };
    // blocks in the towns, a tall one in each city centre, stacks by some cities
    for (const wgen_place* p : towns) {
        // Everything about a town's buildings follows from its name, so two tiles sharing a town
        // work out the same positions and each keeps those inside its own box.
        const uint64_t h = wgen_hash(p->name, 11);
        const int blocks = is_city(*p) ? 6 : 2;
        for (int b = 0; b < blocks; b++) {
            const uint64_t x = wgen_mix(h + uint64_t(b));
            double la, lo;
            wgen_offset(p->lat, p->lon, 360.0 * wgen_unit(x), town_radius_m(*p) * 0.6 * wgen_unit(wgen_mix(x)), &la, &lo);
            // A spot that fails is skipped, not redrawn, so a town by the water may get fewer
            // blocks.
            if (!inside(la, lo) || !dry_ground(la, lo)) continue;
            const bool tower = is_city(*p) && b == 0;
            // City towers range from 300 to 600 ft in steps of 20, other blocks from 30 to 220 ft
            // in steps of 10.
            const float ft = float(tower ? 300 + 20 * (x % 16) : 30 + 10 * (x % 20));
            t.objects.push_back({2, float(la), float(lo), ft, ""});
        }
        // About one city in five, by its hash. The stack stands at 1.2 radii, 2640 m out, beyond
        // the town's own land use.
        if (is_city(*p) && h % 5 == 0) {
            double la, lo;
            wgen_offset(p->lat, p->lon, 360.0 * wgen_unit(h >> 3), town_radius_m(*p) * 1.2, &la, &lo);
            if (inside(la, lo) && dry_ground(la, lo)) t.objects.push_back({6, float(la), float(lo), 220.0f, ""});
        }
    }
    // radio towers on the higher ground
    for (int k = 0; k < 4; k++) {
        // Each tower takes the highest of 24 seeded spots on dry ground; bh stays at -1 if none
        // qualifies, and that tower is left out.
        double bl = 0, bo = 0, bh = -1;
        for (int c = 0; c < 24; c++) {
            // k * 100 + c gives each candidate its own number, as c stays below 24, so the four
            // towers search different spots.
            const uint64_t x = wgen_mix(uint64_t(lat0 * 1000 + lon0) * 131u + uint64_t(k * 100 + c));
            const double la = lat0 + 0.05 + 0.9 * wgen_unit(x), lo = lon0 + 0.05 + 0.9 * wgen_unit(wgen_mix(x));
            if (!dry_ground(la, lo)) continue;
            const double h = wgen_height_dry_m(la, lo);
            if (h > bh) bh = h, bl = la, bo = lo;
        }
        if (bh >= 0) t.objects.push_back({3, float(bl), float(bo), float(300 + 100 * k), ""});
    }
    add_chains(t.chains[TILE_ROADS], L.roads, lat0, lon0);
    add_chains(t.chains[TILE_RAILS], L.rails, lat0, lon0);
    add_chains(t.chains[TILE_POWER], L.power, lat0, lon0);
    add_chains(t.chains[TILE_RIVERS], L.rivers, lat0, lon0);
    // taxiway lines along the airports' taxiway segments
    for (const vec_apt_struct* a : apts)
        for (const vec_rwy_struct& r : a->rwy) {
            // Entries whose number starts with 'x' are the taxiway segments, kept in the same list
            // as the runways and positioned by their centre.
            if (r.num_str[0] != 'x' || !inside(r.lat, r.lon)) continue;
            double la0, lo0, la1, lo1;
            wgen_offset(r.lat, r.lon, r.psi_true + 180.0, r.len * FT * 0.5, &la0, &lo0);
            wgen_offset(r.lat, r.lon, r.psi_true, r.len * FT * 0.5, &la1, &lo1);
            // A segment reaching over the tile's edge is left out whole, not clipped as the other
            // lines are.
            if (!inside(la0, lo0) || !inside(la1, lo1)) continue;
            t.taxi_chains.push_back({{float(la0), float(lo0)}, {float(la1), float(lo1)}});
        }
}

std::string tile_path(const std::string& folder, int lat, int lon)
{
    std::string rel;
    return_latlon_str_ENV(lat, lon, &rel);
    return folder + rel;
}

void write_tile(const std::string& path, const tile_file& t)
{
    // The folders must exist before the tile is written; a failed write ends the program through
    // wgen_fail.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!tile_write(path, t)) wgen_fail("cannot write the tile " + path);
}

}  // namespace

// Needs wgen_terrain_init to have run and vec_apt to be filled, since the layers and tiles read
// both. kept may be null; otherwise it receives the tiles by latitude, then longitude.
void wgen_make_earth_tiles(const wgen_world& w, const std::string& folder, std::vector<tile_file>* kept)
{
    const earth_layers L = make_layers(w);
    for (int lat = WGEN_TILE_LAT0; lat < WGEN_TILE_LAT1; lat++)
        for (int lon = WGEN_TILE_LON0; lon < WGEN_TILE_LON1; lon++) {
            tile_file t;
            earth_tile(w, L, lat, lon, t);
            write_tile(tile_path(folder, lat, lon), t);
            // Moving comes after the write because it empties t.
            if (kept) kept->push_back(std::move(t));
        }
}

// Writes five rows of six tiles holding terrain nodes alone, without water, objects or lines. The
// noise takes planet-wide coordinates, so neighbouring tiles agree along their edges.
void wgen_make_mars_tiles(const std::string& folder, double base_lat, double base_lon)
{
    const int ni = tile_nodes_i(1), nj = tile_nodes_j(1);
    for (int lat = -2; lat <= 2; lat++)
        for (int lon = -3; lon <= 2; lon++) {
            tile_file t;
            t.nodes.resize(size_t(ni) * size_t(nj));
            for (int j = 0; j < nj; j++)
                for (int i = 0; i < ni; i++) {
                    const double la = lat + double(j) / (nj - 1), lo = lon + double(i) / (ni - 1);
                    // dry rolling ground, flat around the base
                    double h = 240.0 * wgen_noise(lo * 3.0, la * 3.0, 4099u) + 60.0 * wgen_noise(lo * 12.0, la * 12.0, 4111u);
                    // Distance from the base in degrees of latitude. Height is held at 0 up to
                    // 0.08 and reaches full relief at 0.33; at 0.205 it is halved.
                    const double d = std::hypot(la - base_lat, (lo - base_lon) * std::cos(base_lat * M_PI / 180.0));
                    const double k = std::clamp((d - 0.08) / 0.25, 0.0, 1.0);
                    h *= k;
                    tile_node& n = t.nodes[size_t(j) * size_t(ni) + size_t(i)];
                    n.code = lat_lon_to_code(la, lo, lat, lon);
                    n.ele = float(h);
                    n.word = tile_terrain_word(0, 0, LU_MARS);
                }
            write_tile(tile_path(folder, lat, lon), t);
        }
}
