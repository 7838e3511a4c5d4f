// Navaids, fixes and airways. VORs stand on a grid of cells over the land,
// named after the nearest census place; ILS sets serve the larger airports,
// locator beacons the municipal ones. Low airways join neighbouring VORs
// through five-letter fixes, high airways join VORs farther apart.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "tools/world/wgen_world.h"
#include "world/world.h"

namespace {

// Places radio aids around the airports and over the land, then joins the VORs by airways.
// wgen_make_navaids needs the finished airports: vec_apt and the per-airport lists in w are walked
// by the same index. It appends records built by nav to vec_nav and leaves the VORs in g_vors,
// from which wgen_write_fixes_airways writes fix.dat and awy.dat, so it has to run first.
// Positions, frequencies and names that look random come from hashes, so equal input gives equal
// output.
vec_nav_struct nav(int type, double lat, double lon, double h_ft, int frq, double range_nm, double psi,
                   const std::string& id, const std::string& name)
{
    vec_nav_struct n = zero_nav;
    n.type = type;
    n.lat = float(lat);
    n.lon = float(lon);
    n.h = float(std::round(h_ft));
    n.frq = frq;
    n.sqr_range_deg = float(range_nm);
    n.psi_true = float(psi);
    std::snprintf(n.nav_id, sizeof n.nav_id, "%s", id.c_str());
    n.nav_name = name;
    return n;
}

double elev_ft(double lat, double lon) { return wgen_height_m(lat, lon) / 0.3048; }

// An identifier of len letters made from a name, unique in taken.
std::string make_id(const std::string& name, size_t len, std::set<std::string>& taken, uint64_t salt)
{
    std::string letters;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = char(c - 32);
        if (c >= 'A' && c <= 'Z') letters += c;
    }
    if (letters.empty()) letters = "X";
    // Tries the first letter with later ones in their order: "Riverside" gives RIV, RIE, RIR and
    // so on for three letters, RI, RV, RE for two.
    for (size_t a = 1; a < letters.size() && len >= 2; a++)
        for (size_t b = a + 1; b <= letters.size(); b++) {
            std::string id = letters.substr(0, 1) + letters[a];
            if (len == 3) {
                if (b >= letters.size()) break;
                id += letters[b];
            }
            if (!taken.count(id)) {
                taken.insert(id);
                return id;
            }
            if (len == 2) break;
        }
    // Reached when the name's own letters are used up or too few. The first letter stays and each
    // further one comes from its own byte of the hash; k gives a new hash for each try.
    for (uint64_t k = 0;; k++) {
        const uint64_t h = wgen_hash(name, salt + k);
        std::string id = letters.substr(0, 1);
        for (size_t i = 1; i < len; i++) id += char('A' + (h >> (8 * i)) % 26);
        if (!taken.count(id)) {
            taken.insert(id);
            return id;
        }
    }
}

std::string place_name(const std::string& census)
{
    std::string n = census;
    for (const char* tail : {" city", " CDP", " town", " village"}) {
        const size_t l = std::strlen(tail);
        if (n.size() > l && n.compare(n.size() - l, l, tail) == 0) n.erase(n.size() - l);
    }
    return n;
}

// Null when the list is empty. The result points into places, which must outlive it.
const wgen_place* nearest_place(const std::vector<wgen_place>& places, double lat, double lon)
{
    const wgen_place* best = nullptr;
    double bd = 1e18;
    for (const wgen_place& p : places) {
        const double d = wgen_dist_m(lat, lon, p.lat, p.lon);
        if (d < bd) bd = d, best = &p;
    }
    return best;
}

struct vor_site {
    double lat, lon;
    std::string id, name;
    int frq;
    bool high;
};
// Also searched while it grows, to keep equal VOR frequencies apart.
std::vector<vor_site> g_vors;

// ILS frequencies: 108.10 ... 111.95 with odd tenths.
std::vector<int> ils_frequencies()
{
    std::vector<int> f;
    // Gives 10810, 10815, 10830 ... 11190, 11195, forty in all, in hundredths of a megahertz.
    for (int m = 108; m <= 111; m++)
        for (int t = 1; t <= 9; t += 2) {
            f.push_back(m * 100 + t * 10);
            f.push_back(m * 100 + t * 10 + 5);
        }
    return f;
}

}  // namespace

// In apt_ils and apt_ndb a value above 0 is a fixed frequency, 0 means none and below 0 asks for
// one to be picked here.
void wgen_make_navaids(const wgen_world& w)
{
    vec_nav.clear();
    g_vors.clear();
    std::set<int> reserved;  // the hand table's frequencies stay unique
    for (size_t a = 0; a < vec_apt.size(); a++) {
        if (w.apt_ils[a] > 0) reserved.insert(w.apt_ils[a]);
        if (w.apt_ndb[a] > 0) reserved.insert(w.apt_ndb[a]);
    }
    std::set<std::string> ids_ils, ids_ndb, ids_vor;
    const std::vector<int> ils_free = [&] {
        std::vector<int> f;
        for (int x : ils_frequencies())
            if (!reserved.count(x)) f.push_back(x);
        return f;
    }();
    size_t ils_next = 0;
    for (size_t a = 0; a < vec_apt.size(); a++) {
        const vec_apt_struct& ap = vec_apt[a];
        // The first runway alone places the airport's ILS and beacon, so each airport must have
        // one.
        const vec_rwy_struct& r = ap.rwy[0];
        const double len_m = r.len * 0.3048, hdg = r.psi_true;
        double tl, tn;  // threshold of the first end
        // The runway position is its centre: half a length back against the heading is the
        // threshold.
        wgen_offset(r.lat, r.lon, hdg + 180.0, len_m * 0.5, &tl, &tn);
        const std::string rw = std::string(ap.apt_id) + " " + r.num_str;
        if (w.apt_ils[a] != 0) {
            // The picked ones go round the free list and repeat once it is used up.
            const int f = w.apt_ils[a] > 0 ? w.apt_ils[a] : ils_free[ils_next++ % ils_free.size()];
            // KSBD gives ISBD. Airports whose identifiers differ only in the first letter would
            // share it, so the later one takes letters of its name.
            std::string id = "I" + std::string(ap.apt_id).substr(1, 3);
            if (ids_ils.count(id)) id = "I" + make_id(ap.apt_name, 3, ids_ils, 17);
            ids_ils.insert(id);
            double la, lo;
            wgen_offset(r.lat, r.lon, hdg, len_m * 0.5 + 300.0, &la, &lo);
            vec_nav.push_back(nav(NAV_ILS_LOC, la, lo, ap.h, f, 18, hdg, id, rw + " ILS"));
            vec_nav.push_back(nav(NAV_DME, la, lo, ap.h, f, 18, 0, id, rw + " DME-ILS"));
            double gl, gn;
            wgen_offset(tl, tn, hdg, 300.0, &gl, &gn);
            // To the right of the runway seen along the heading; for one 150 ft wide 22.86 + 90 =
            // 112.86 m from the centre line.
            wgen_offset(gl, gn, hdg + 90.0, r.width * 0.3048 * 0.5 + 90.0, &gl, &gn);
            // Rounding comes before fmod so that 359.7 turns into 360 and then 0, giving 300000; a
            // heading of 94.4 gives 300094.
            vec_nav.push_back(nav(NAV_GS, gl, gn, ap.h, f, 10, 300000.0 + std::fmod(std::round(hdg), 360.0), id, rw + " GS"));
            static const struct {
                int type;
                double d;
                const char* n;
            } mk[3] = {
                {NAV_OM, 7400.0, " OM"}, {NAV_MM, 1000.0, " MM"}, {NAV_IM, 300.0, " IM"}};
            for (const auto& m : mk) {
                // Before the threshold, on the approach side; the height is that of the ground
                // there, not the airport's.
                wgen_offset(tl, tn, hdg + 180.0, m.d, &la, &lo);
                vec_nav.push_back(nav(m.type, la, lo, elev_ft(la, lo), 0, 0, hdg, id, rw + m.n));
            }
        }
        if (w.apt_ndb[a] != 0) {
            const uint64_t h = wgen_hash(ap.apt_id, 3);
            int f = w.apt_ndb[a];
            // A fixed frequency skips the loop. Otherwise f is negative at first, which forces one
            // draw from 200 to 415, repeated while it hits a reserved one.
            for (uint64_t k = 0; f < 0 || (w.apt_ndb[a] < 0 && reserved.count(f)); k++) f = 200 + int(wgen_mix(h + k) % 216);
            double la, lo;
            wgen_offset(tl, tn, hdg + 180.0, 6500.0, &la, &lo);
            const std::string id = make_id(ap.apt_name, 2, ids_ndb, 5);
            vec_nav.push_back(nav(NAV_NDB, la, lo, elev_ft(la, lo), f, 25, 0, id, std::string(ap.apt_id) + " " + ap.apt_name + " NDB"));
        }
    }
    // VORs: one in each 1.25-degree cell that has land, near its largest
    // airport when it has one
    const double cell = 1.25;
    int vor_k = 0;
    for (double la0 = WGEN_LAT0; la0 < WGEN_LAT1 - 1e-9; la0 += cell)
        for (double lo0 = WGEN_LON0; lo0 < WGEN_LON1 - 1e-9; lo0 += cell) {
            // vor_k counts cells, not VORs, so a cell's hash stays the same when an earlier cell
            // is left empty.
            const uint64_t h = wgen_mix(uint64_t(vor_k++) * 7777u);
            int best = -1;
            for (size_t a = 0; a < vec_apt.size(); a++) {
                const vec_rwy_struct& r = vec_apt[a].rwy[0];
                // Lower edges belong to the cell and upper ones do not, so an airport on a border
                // counts once.
                if (r.lat < la0 || r.lat >= la0 + cell || r.lon < lo0 || r.lon >= lo0 + cell || vec_apt[a].apt_type != 1) continue;
                if (best < 0 || w.apt_kind[a] > w.apt_kind[size_t(best)]) best = int(a);
            }
            // The middle half of the cell: 0.3125 to 0.9375 degrees from its lower edges. Hashing
            // h again gives the longitude a share of its own.
            double la = la0 + cell * (0.25 + 0.5 * wgen_unit(h)), lo = lo0 + cell * (0.25 + 0.5 * wgen_unit(wgen_mix(h)));
            if (best >= 0) {
                const vec_rwy_struct& r = vec_apt[size_t(best)].rwy[0];
                wgen_offset(r.lat, r.lon, 360.0 * wgen_unit(h), 9000.0, &la, &lo);
            }
            // Only the chosen point is tested; if it is wet the cell gets no VOR.
            if (wgen_wet(la, lo)) continue;
            const wgen_place* p = nearest_place(w.places, la, lo);
            vor_site v;
            v.lat = la, v.lon = lo;
            v.name = p ? place_name(p->name) : "Desert";
            v.id = make_id(v.name, 3, ids_vor, 9);
            // vor_k has already been raised, so without an airport every second cell is high,
            // starting with the second.
            v.high = (vor_k % 2) == 0 || best >= 0;
            // 112.00 ... 117.95, away from any VOR on the same frequency within 400 km
            for (uint64_t k = 0;; k++) {
                const int f = 11200 + 5 * int(wgen_mix(h + k) % 120);
                bool clash = reserved.count(f) > 0;
                for (const vor_site& o : g_vors)
                    if (o.frq == f && wgen_dist_m(o.lat, o.lon, la, lo) < 400000.0) clash = true;
                if (!clash) {
                    v.frq = f;
                    break;
                }
            }
            g_vors.push_back(v);
            const double e = elev_ft(la, lo), var = std::round(10.0 * wgen_vor_declination(la, lo)) / 10.0;
            // For a VOR the psi argument carries the declination; the DME at the same place has 0.
            vec_nav.push_back(nav(NAV_VOR, la, lo, e, v.frq, v.high ? 130 : 40, var, v.id, v.name + " VOR/DME"));
            vec_nav.push_back(nav(NAV_DME, la, lo, e, v.frq, v.high ? 130 : 40, 0, v.id, v.name + " VOR/DME"));
        }
}

void wgen_write_fixes_airways(const wgen_world&, const std::string& folder)
{
    struct fix {
        double lat, lon;
        std::string name;
    };
    std::vector<fix> fixes;
    std::set<std::string> names;
    // Consonants and vowels alternate, each letter taken from its own byte of x. insert reports a
    // name already used, and the next k is tried.
    auto fix_name = [&](uint64_t h) {
        static const char* cons = "BCDFGHJKLMNPRSTVWZ";
        static const char* vow = "AEIOU";
        for (uint64_t k = 0;; k++) {
            const uint64_t x = wgen_mix(h + k * 104729u);
            std::string n;
            n += cons[x % 18];
            n += vow[(x >> 8) % 5];
            n += cons[(x >> 16) % 18];
            n += vow[(x >> 24) % 5];
            n += cons[(x >> 32) % 18];
            if (names.insert(n).second) return n;
        }
    };
    struct seg {
        std::string a;
        double la, loa;
        std::string b;
        double lb, lob;
        int lohi;
        std::string name;
    };
    std::vector<seg> segs;
    const size_t nv = g_vors.size();
    // Pairs are kept smaller index first, since both ends may find each other.
    std::set<std::pair<size_t, size_t>> done;
    int low_k = 1, high_k = 1;
    for (size_t i = 0; i < nv; i++) {
        std::vector<std::pair<double, size_t>> near;
        for (size_t j = 0; j < nv; j++)
            if (j != i) near.push_back({wgen_dist_m(g_vors[i].lat, g_vors[i].lon, g_vors[j].lat, g_vors[j].lon), j});
        std::sort(near.begin(), near.end());
        int low = 0, high = 0;
        for (const auto& [d, j] : near) {
            const std::pair<size_t, size_t> key{std::min(i, j), std::max(i, j)};
            const vor_site &A = g_vors[key.first], &B = g_vors[key.second];
            if (low < 2 && d < 220000.0) {
                // Counted before the test for a repeat: a pair already joined from the other end
                // still uses up one of this VOR's two.
                low++;
                if (!done.insert(key).second) continue;
                // a low airway runs through fixes at its thirds
                const std::string name = "V" + std::to_string(low_k++ * 3 + 1);
                std::string prev = A.id;
                double pl = A.lat, po = A.lon;
                for (int t = 1; t <= 3; t++) {
                    const double f = t / 3.0;
                    std::string nm = B.id;
                    double ql = B.lat, qo = B.lon;
                    if (t < 3) {
                        // Plain interpolation: between latitudes 33 and 36 the fixes lie at 34 and
                        // 35. The third leg ends at B itself.
                        ql = A.lat + (B.lat - A.lat) * f, qo = A.lon + (B.lon - A.lon) * f;
                        nm = fix_name(wgen_mix(key.first * 1000003u + key.second * 31u + uint64_t(t)));
                        fixes.push_back({ql, qo, nm});
                    }
                    segs.push_back({prev, pl, po, nm, ql, qo, 1, name});
                    prev = nm, pl = ql, po = qo;
                }
            } else if (high < 2 && d >= 220000.0 && d < 480000.0 && A.high && B.high) {
                // Both ends must be high VORs; the distance bands do not overlap, so a pair gets
                // one kind of airway.
                high++;
                if (!done.insert(key).second) continue;
                segs.push_back({A.id, A.lat, A.lon, B.id, B.lat, B.lon, 2, "J" + std::to_string(high_k++ * 2 + 1)});
            }
        }
    }
    // Tested before the files are opened; an empty g_vors ends here too.
    if (fixes.empty() || segs.empty()) wgen_fail("no fixes or airways could be made");
    FILE* f = std::fopen((folder + "fix.dat").c_str(), "wb");
    FILE* g = std::fopen((folder + "awy.dat").c_str(), "wb");
    if (!f || !g) wgen_fail("cannot write fix.dat or awy.dat in " + folder);
    std::fprintf(f, "I\n600 Version - Aviora fixes, generated for the bundled set\n\n");
    for (const fix& x : fixes) std::fprintf(f, "%10.6f %11.6f %s\n", x.lat, x.lon, x.name.c_str());
    std::fprintf(f, "99\n");
    std::fprintf(g, "I\n640 Version - Aviora airways, generated for the bundled set\n\n");
    // A low leg ends in 1 18 180 and its name, a high one in 2 180 450 and its name.
    for (const seg& s : segs)
        std::fprintf(g, "%s %10.6f %11.6f %s %10.6f %11.6f %d %d %d %s\n", s.a.c_str(), s.la, s.loa, s.b.c_str(), s.lb, s.lob,
                     s.lohi, s.lohi == 1 ? 18 : 180, s.lohi == 1 ? 180 : 450, s.name.c_str());
    std::fprintf(g, "99\n");
    // Buffered text may reach the disk only here, so a full disk can show up as a failed close.
    if (std::fclose(f) != 0 || std::fclose(g) != 0) wgen_fail("cannot finish fix.dat or awy.dat");
}
