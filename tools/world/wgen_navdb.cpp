// The Earth databases: airports from the weather stations and the hand
// table, navaids around them, fixes and airways between the VORs. Airports
// and navaids go through the programs' own writers, in file units (feet,
// nautical miles); fixes and airways are written as their readers take them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "tools/world/wgen_local.h"
#include "tools/world/wgen_world.h"
#include "world/world.h"

namespace {

// Builds the global airport list in two steps. wgen_take_elevations corrects heights and station
// positions in the world data, and must run before wgen_make_airports, which copies those values
// into airport records. Hand-table airports go in first as listed, then each remaining weather
// station gets an airport invented from its name and a hash of its identifier. Alongside vec_apt,
// three lists in the world (ILS, NDB, kind) grow by one entry per airport, so one index serves all
// four.
constexpr double FT = 0.3048;

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

bool has(const std::string& lname, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (lname.find(w) != std::string::npos) return true;
    return false;
}

// Runway number of a true heading at a place.
std::string rwy_number(double hdg, double lat, double lon)
{
    double mag = std::fmod(hdg - wgen_mag_var(lat, lon) + 720.0, 360.0);
    int n = int(std::lround(mag / 10.0));
    if (n == 0) n = 36;
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

vec_rwy_struct make_rwy(const std::string& num, double lat, double lon, double hdg, double len_ft, double wid_ft,
                        int surface, int lights)
{
    vec_rwy_struct r = zero_rwy;
    std::snprintf(r.num_str, sizeof r.num_str, "%s", num.c_str());
    r.lat = float(lat);
    r.lon = float(lon);
    // Callers may pass a heading below zero or above 360, such as a crossing runway turned back by
    // 180; the sum brings -10 to 350.
    r.psi_true = float(std::fmod(hdg + 360.0, 360.0));
    r.len = float(len_ft);
    r.width = float(wid_ft);
    r.code = lights;
    r.surf_tex = tex_with_code(surface);
    r.shoulder = 0;
    // A leading 'x' marks a taxiway and a leading 'H' a helipad. Taxiways get no markings, and
    // surface codes 1 and 2 share the fuller markings and the lower roughness.
    r.markings = num[0] == 'x' ? 0 : (surface <= 2 ? 3 : 1);
    r.roughness = surface <= 2 ? 0.25f : 0.5f;
    r.dis_left = num[0] == 'x' || num[0] == 'H' ? 0 : 1;
    return r;
}

void add_sta(vec_apt_struct& a, double lat, double lon, double hdg, const std::string& name)
{
    vec_sta_struct s = zero_sta;
    s.lat = float(lat);
    s.lon = float(lon);
    s.psi = float(std::fmod(hdg + 360.0, 360.0));
    s.sta_name = name;
    a.sta.push_back(s);
}

// Each code owns one frequency and label pair, so a second entry with the same code replaces the
// first, and a code outside 50 to 56 is ignored.
void set_freq(vec_apt_struct& a, int code, int f, const std::string& label)
{
    switch (code) {
    case 50: a.int_AWOS = f, a.str_AWOS = label; break;
    case 51: a.int_unicom = f, a.str_unicom = label; break;
    case 52: a.int_clearance = f, a.str_clearance = label; break;
    case 53: a.int_ground = f, a.str_ground = label; break;
    case 54: a.int_tower = f, a.str_tower = label; break;
    case 55: a.int_approach = f, a.str_approach = label; break;
    case 56: a.int_departure = f, a.str_departure = label; break;
    }
}

// Starts at both ends of every real runway (not taxiways or helipads).
void runway_end_starts(vec_apt_struct& a)
{
    for (const vec_rwy_struct& r : a.rwy) {
        if (r.num_str[0] == 'x' || r.num_str[0] == 'H') continue;
        double la, lo;
        // Each start stands 60 m in from the runway end, measured from the centre: 5200 ft is
        // 1584.96 m, so the offset is 792.48 - 60 = 732.48 m.
        const double half = r.len * FT * 0.5 - 60.0;
        wgen_offset(r.lat, r.lon, r.psi_true + 180.0, half, &la, &lo);
        add_sta(a, la, lo, r.psi_true, std::string("Runway ") + r.num_str);
        wgen_offset(r.lat, r.lon, r.psi_true, half, &la, &lo);
        // The far end is named by the reciprocal number with left and right swapped: "09L" gives
        // 9, then 27, then "27R". The side letter is read at index 2, so numbers must be written
        // with two digits.
        const int n = std::atoi(r.num_str);
        char other[16];
        std::snprintf(other, sizeof other, "%02d", n > 18 ? n - 18 : n + 18);
        std::string o = other;
        const char side = r.num_str[2];
        if (side == 'L') o += 'R';
        if (side == 'R') o += 'L';
        if (side == 'C') o += 'C';
        add_sta(a, la, lo, r.psi_true + 180.0, "Runway " + o);
    }
}

// Places the sock 60 m off the right edge of the first runway, then 30% of the length back from
// the middle, which is 20% of the length from the near end. The airport must already have a
// runway.
void add_windsock(vec_apt_struct& a, int lit)
{
    const vec_rwy_struct& r = a.rwy[0];
    double la, lo;
    wgen_offset(r.lat, r.lon, r.psi_true + 90.0, r.width * FT * 0.5 + 60.0, &la, &lo);
    wgen_offset(la, lo, r.psi_true + 180.0, r.len * FT * 0.3, &la, &lo);
    vec_soc_struct s = zero_soc;
    s.lat = float(la);
    s.lon = float(lo);
    s.lit = char(lit);
    a.soc.push_back(s);
}

vec_apt_struct from_table(const wgen_table_apt& t)
{
    vec_apt_struct a = zero_apt;
    a.apt_type = t.type;
    std::snprintf(a.apt_id, sizeof a.apt_id, "%s", t.id.c_str());
    a.apt_name = t.name;
    a.h = float(t.elev_ft);
    a.atc_twr = char(t.tower);
    a.def_bld = char(t.buildings);
    for (const wgen_rwy& r : t.rwy)
        a.rwy.push_back(make_rwy(r.num, r.lat, r.lon, r.hdg, r.len_ft, r.wid_ft, r.surface, r.lights));
    for (const wgen_sta& s : t.sta) add_sta(a, s.lat, s.lon, s.hdg, s.name);
    // Starts listed in the table replace the derived ones entirely; the runway ends are used only
    // when the table gives none. Both this and the windsock read a.rwy, so the runways are added
    // first.
    if (t.sta.empty()) runway_end_starts(a);
    add_windsock(a, t.tower);
    if (t.has_twr) {
        a.twr_lat = float(t.twr_lat), a.twr_lon = float(t.twr_lon), a.twr_hgt = float(t.twr_hgt);
        a.twr_vis = char(t.twr_vis);
    }
    if (t.has_bcn) a.bcn_lat = float(t.bcn_lat), a.bcn_lon = float(t.bcn_lon), a.bcn_typ = t.bcn_typ;
    for (const wgen_freq& f : t.frq) set_freq(a, f.code, f.freq, f.label);
    return a;
}

}  // namespace

// Sorts an airport into a size class by words in its name. The tests run from 3 down to 1 and the
// first match wins, so a name with both "county" and "intl" is 3; a name with no match is 0.
int wgen_apt_kind(const std::string& name)
{
    const std::string l = lower(name);
    if (has(l, {"intl", "international", "interntl", "intnl"})) return 3;
    if (has(l, {"air force", "afb", "naval", "nas ", "marine", "army", "air station", "ang base", "arb"})) return 2;
    if (has(l, {"muni", "county", "cnty", "rgnl", "regional", "municipal", "metro"})) return 1;
    return 0;
}

void wgen_take_elevations(wgen_world* w, const wgen_elev_table& elev)
{
    for (wgen_table_apt& t : w->table) {
        if (t.type != 1) continue;
        double e;
        // When the lookup fails, the elevation written in the table stays. The first runway stands
        // for the airport's position, so a type 1 entry needs at least one.
        if (wgen_apt_elevation(elev, t.id, t.rwy[0].lat, t.rwy[0].lon, &e)) t.elev_ft = e;
    }
    std::vector<wgen_station> kept;
    for (wgen_station& s : w->stations) {
        // A weather station stands at its airport, within a few km; a list
        // entry far from the airport the elevation table places under its
        // identifier is the list's error, and the airport goes where the
        // table puts it (or is left out, when that is outside the area).
        const auto it = elev.by_id.find(s.id);
        if (it != elev.by_id.end()) {
            const wgen_apt_elev& e = elev.apt[it->second];
            if (wgen_dist_m(s.lat, s.lon, e.lat, e.lon) > WGEN_STATION_OFF_M) {
                if (!(e.lat >= WGEN_LAT0 && e.lat <= WGEN_LAT1 && e.lon >= WGEN_LON0 && e.lon <= WGEN_LON1)) continue;
                s.lat = e.lat;
                s.lon = e.lon;
            }
        }
        // The position is settled above because this lookup takes it as input. A station without a
        // known elevation is dropped, so no airport is made for it.
        if (wgen_apt_elevation(elev, s.id, s.lat, s.lon, &s.elev_ft)) kept.push_back(s);
    }
    w->stations = kept;
}

void wgen_make_airports(wgen_world& w)
{
    // Only vec_apt is emptied here. The lists in w are appended to, so they must be empty on entry
    // for their indexes to match.
    vec_apt.clear();
    std::set<std::string> table_ids;
    for (const wgen_table_apt& t : w.table) {
        vec_apt.push_back(from_table(t));
        table_ids.insert(t.id);
        w.apt_ils.push_back(t.ils ? t.ils_freq : 0);
        w.apt_ndb.push_back(t.ndb_freq);
        // A towered table airport whose name matches no class is raised from 0 to 1.
        w.apt_kind.push_back(wgen_apt_kind(t.name) == 0 && t.tower ? 1 : wgen_apt_kind(t.name));
    }
    std::vector<wgen_station> st = w.stations;
    // Sorting a copy by identifier makes the airport order independent of the station list and
    // leaves w.stations as it was.
    std::sort(st.begin(), st.end(), [](const wgen_station& a, const wgen_station& b) { return a.id < b.id; });
    for (const wgen_station& s : st) {
        if (table_ids.count(s.id)) continue;
        const int kind = wgen_apt_kind(s.name);
        // Different bits of this one value choose headings and frequencies below, so changing a
        // shift or modulus changes the generated airports.
        const uint64_t h = wgen_hash(s.id, 1);
        vec_apt_struct a = zero_apt;
        a.apt_type = 1;
        std::snprintf(a.apt_id, sizeof a.apt_id, "%s", s.id.c_str());
        a.apt_name = s.name[0] == '-' ? s.name.substr(1) : s.name;
        a.h = float(s.elev_ft);
        a.atc_twr = kind >= 2;
        a.def_bld = 1;
        // runways by kind: length and width in feet, surface, lights
        static const double len[4] = {3800, 5200, 11800, 10600}, wid[4] = {75, 100, 200, 150};
        // Gives 0 to 175 degrees in steps of 5. If the number comes out above 18, the runway is
        // turned round so that its low end is named: heading 5 with variation 12 is "35", so it
        // becomes 185 and "17".
        double hdg = 10.0 * double(h % 18) + 5.0 * double((h >> 8) % 2);
        std::string num = rwy_number(hdg, s.lat, s.lon);
        if (std::atoi(num.c_str()) > 18) {
            hdg += 180.0;
            num = rwy_number(hdg, s.lat, s.lon);
        }
        const int surface = kind >= 2 ? 2 : 1;
        // lighting digits per end: none is 1; glide-slope bars, edge lights
        // with threshold bars, short approach rows for the larger fields
        const int lights = kind >= 1 ? 232232 : 111111;
        a.rwy.push_back(make_rwy(num, s.lat, s.lon, hdg, len[kind], wid[kind], surface, lights));
        if (kind == 3) {
            // The second runway crosses at 60 to 90 degrees, and is also turned to its
            // low-numbered end.
            double cross = hdg + 60.0 + 5.0 * double((h >> 16) % 7);
            std::string n2 = rwy_number(cross, s.lat, s.lon);
            if (std::atoi(n2.c_str()) > 18) {
                cross -= 180.0;
                n2 = rwy_number(cross, s.lat, s.lon);
            }
            if (n2.substr(0, 2) != num.substr(0, 2)) {
                double la, lo;
                wgen_offset(s.lat, s.lon, hdg, 600.0, &la, &lo);
                a.rwy.push_back(make_rwy(n2, la, lo, cross, 6500, 150, surface, lights));
            }
        }
        runway_end_starts(a);
        add_windsock(a, kind >= 1);
        // Taken only after the last runway is added, since a push_back on a.rwy could leave the
        // reference dangling.
        const vec_rwy_struct& r = a.rwy[0];
        if (kind >= 2) {
            double la, lo;
            wgen_offset(r.lat, r.lon, r.psi_true - 90.0, 450.0, &la, &lo);
            a.twr_lat = float(la), a.twr_lon = float(lo), a.twr_hgt = 90.0f, a.twr_vis = 1;
            // Frequencies are in hundredths of a megahertz: the tower falls between 118.00 and
            // 120.95. The label drops the identifier's first letter, so the identifier must not be
            // empty.
            set_freq(a, 54, 11800 + 5 * int((h >> 20) % 60), s.id.substr(1) + " TWR");
            set_freq(a, 53, 12160 + 5 * int((h >> 28) % 7), s.id.substr(1) + " GND");
        } else {
            set_freq(a, 51, 12280 + 20 * int((h >> 20) % 3), s.id.substr(1) + " CTAF");
        }
        if (kind >= 1) {
            double la, lo;
            wgen_offset(r.lat, r.lon, r.psi_true - 90.0, 550.0, &la, &lo);
            a.bcn_lat = float(la), a.bcn_lon = float(lo), a.bcn_typ = 1;
            set_freq(a, 50, 11805 + 10 * int((h >> 36) % 80), s.id.substr(1) + " AWOS");
        }
        vec_apt.push_back(a);
        w.apt_ils.push_back(kind >= 2 ? -1 : 0);
        w.apt_ndb.push_back(kind == 1 ? -1 : 0);
        w.apt_kind.push_back(kind);
    }
}
