// The generator's text inputs: the weather-station and census-place lists
// (gzip'd blocks of "key = value" lines, positions in radians) and the hand
// table of airports kept beside the generator.
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/world/wgen_local.h"

namespace {

// Turns the input files into lists of stations, places and airports. The two compressed lists go
// through wgen_gunzip and for_blocks, which hands each finished block to a filter that keeps or
// drops it; the airport table is read line by line, with the newest airport in the result taking
// the lines that follow. Broken syntax stops the generator through wgen_fail, while a block that
// lacks a wanted value, lies outside the area or has an unsuitable name is passed over.
bool in_area(double lat, double lon)
{
    return lat >= WGEN_LAT0 && lat <= WGEN_LAT1 && lon >= WGEN_LON0 && lon <= WGEN_LON1;
}

// The blocks of a list: "[key]" then "name = value" lines up to a blank line.
struct block {
    std::string key;
    std::map<std::string, std::string> val;
};

// f gets a reference to a block that is reset right after the call, so it must copy what it keeps.
template <class F>
void for_blocks(const std::string& path, F f)
{
    const std::string text = wgen_gunzip(path);
    std::istringstream in(text);
    std::string line;
    block b;
    int lineno = 0;
    auto flush = [&] {
        // With several blank lines in a row flush runs again on a reset block; the empty key keeps
        // f from being called for it.
        if (!b.key.empty()) f(b);
        b = block();
    };
    while (std::getline(in, line)) {
        lineno++;
        // With CRLF line ends a blank line would otherwise hold a '\r' and not close its block.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) {
            flush();
            continue;
        }
        if (line[0] == '#') continue;
        if (line[0] == '[') {
            flush();
            const size_t e = line.find(']');
            if (e == std::string::npos) wgen_fail(path + ":" + std::to_string(lineno) + ": unclosed '['");
            b.key = line.substr(1, e - 1);
            continue;
        }
        // The first " = " splits the line, so "description = A = B" gives the value "A = B".
        const size_t eq = line.find(" = ");
        if (eq == std::string::npos || b.key.empty())
            wgen_fail(path + ":" + std::to_string(lineno) + ": expected \"name = value\"");
        b.val[line.substr(0, eq)] = line.substr(eq + 3);
    }
    flush();
}

// "(0.5677946, -1.5122657)" in radians -> degrees; false for "None".
bool parse_pos(const std::string& s, double* lat, double* lon, const std::string& where)
{
    if (s == "None") return false;
    double a, b;
    char tail;
    // The limits lie just above pi/2 and pi. A count of 3 proves that something followed the
    // second number, and tail that it was the bracket: the sample above becomes about 32.532,
    // -86.646 degrees.
    if (std::sscanf(s.c_str(), " (%lf, %lf%c", &a, &b, &tail) != 3 || tail != ')' || std::fabs(a) > 1.6 ||
        std::fabs(b) > 3.15)
        wgen_fail(where + ": bad position \"" + s + "\"");
    *lat = a * 180.0 / M_PI;
    *lon = b * 180.0 / M_PI;
    return true;
}

std::string upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return s;
}

}  // namespace

std::string wgen_gunzip(const std::string& path)
{
    gzFile g = gzopen(path.c_str(), "rb");
    if (!g) wgen_fail(path + ": cannot open (package weather-util-data)");
    std::string out;
    char buf[65536];
    int n;
    while ((n = gzread(g, buf, sizeof buf)) > 0) out.append(buf, size_t(n));
    // The error has to be fetched before gzclose frees the handle. A stream cut short gives no
    // negative n, only an error code here.
    int err = 0;
    gzerror(g, &err);
    gzclose(g);
    if (n < 0 || (err != Z_OK && err != Z_STREAM_END)) wgen_fail(path + ": not a readable gzip file");
    return out;
}

// Stations come out in file order with elev_ft still 0; that has to be filled in afterwards.
std::vector<wgen_station> wgen_read_stations(const std::string& gz_path)
{
    std::vector<wgen_station> out;
    for_blocks(gz_path, [&](const block& b) {
        auto loc = b.val.find("location");
        auto des = b.val.find("description");
        if (loc == b.val.end() || des == b.val.end()) return;
        wgen_station s;
        if (!parse_pos(loc->second, &s.lat, &s.lon, gz_path + " [" + b.key + "]")) return;
        if (!in_area(s.lat, s.lon)) return;
        s.id = upper(b.key);
        if (s.id.size() != 4) return;
        for (char c : s.id)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return;
        // Without a ", " find gives npos and the whole description is the name; "Riverside, CA"
        // gives "Riverside".
        s.name = des->second.substr(0, des->second.find(", "));
        if (s.name.empty() || s.name.rfind("unknown", 0) == 0) return;
        out.push_back(s);
    });
    // Blocks are dropped silently above, so a file of another layout may show up only in this
    // count.
    if (out.size() < 100) wgen_fail(gz_path + ": too few stations in the area (" + std::to_string(out.size()) + ")");
    return out;
}

std::vector<wgen_place> wgen_read_places(const std::string& gz_path)
{
    std::vector<wgen_place> out;
    for_blocks(gz_path, [&](const block& b) {
        // census places carry a seven-digit code: state and place
        if (b.key.size() != 11 || b.key.rfind("fips", 0) != 0) return;
        auto c = b.val.find("centroid");
        auto d = b.val.find("description");
        if (c == b.val.end() || d == b.val.end()) return;
        wgen_place p;
        if (!parse_pos(c->second, &p.lat, &p.lon, gz_path + " [" + b.key + "]")) return;
        if (!in_area(p.lat, p.lon)) return;
        // A census ending such as " city" stays in the name here; place_name takes it off for the
        // navaids.
        p.name = d->second.substr(0, d->second.find(", "));
        out.push_back(p);
    });
    if (out.size() < 100) wgen_fail(gz_path + ": too few places in the area");
    return out;
}

// The hand table: one keyword line per item, '#' comments; an airport
// begins with "airport" and owns the lines up to the next one.
std::vector<wgen_table_apt> wgen_read_table(const std::string& path)
{
    std::ifstream in(path);
    if (!in) wgen_fail(path + ": cannot open the airport table");
    std::vector<wgen_table_apt> out;
    std::string line;
    int lineno = 0;
    // wgen_fail does not return, so the code after a failed check can rely on the values.
    auto bad = [&](const std::string& why) { wgen_fail(path + ":" + std::to_string(lineno) + ": " + why); };
    while (std::getline(in, line)) {
        lineno++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t h = line.find('#');
        if (h != std::string::npos) line.erase(h);
        std::istringstream ls(line);
        std::string kw;
        if (!(ls >> kw)) continue;
        // For names with blanks inside: takes what the extractions before it left on the line,
        // from the first non-blank on.
        auto rest = [&] {
            std::string r;
            std::getline(ls >> std::ws, r);
            return r;
        };
        if (kw == "airport") {
            wgen_table_apt a;
            if (!(ls >> a.type >> a.id >> a.elev_ft >> a.tower >> a.buildings)) bad("airport: type id elevation tower buildings name");
            a.name = rest();
            if (a.name.empty() || a.id.size() > 5) bad("airport: name missing or identifier too long");
            if (a.type != 1 && a.type != 16 && a.type != 17) bad("airport: type 1, 16 or 17");
            out.push_back(a);
            continue;
        }
        if (out.empty()) bad("\"" + kw + "\" before the first airport");
        // Fetched anew for each line, because a push_back of the next airport may move the
        // elements.
        wgen_table_apt& a = out.back();
        if (kw == "runway") {
            wgen_rwy r;
            if (!(ls >> r.num >> r.lat >> r.lon >> r.hdg >> r.len_ft >> r.wid_ft >> r.surface >> r.lights))
                bad("runway: number lat lon heading length width surface lights");
            if (r.num.size() > 3 || r.len_ft < 1 || r.wid_ft < 1 || r.surface < 1 || r.surface > 13) bad("runway: bad value");
            a.rwy.push_back(r);
        } else if (kw == "start") {
            wgen_sta s;
            if (!(ls >> s.lat >> s.lon >> s.hdg)) bad("start: lat lon heading name");
            s.name = rest();
            a.sta.push_back(s);
        } else if (kw == "tower") {
            if (!(ls >> a.twr_lat >> a.twr_lon >> a.twr_hgt >> a.twr_vis)) bad("tower: lat lon height visible");
            a.has_twr = true;
        } else if (kw == "beacon") {
            if (!(ls >> a.bcn_lat >> a.bcn_lon >> a.bcn_typ)) bad("beacon: lat lon type");
            a.has_bcn = true;
        } else if (kw == "freq") {
            wgen_freq f;
            if (!(ls >> f.code >> f.freq) || f.code < 50 || f.code > 56 || f.freq < 10000) bad("freq: code 50-56, frequency");
            f.label = rest();
            a.frq.push_back(f);
        } else if (kw == "ils") {
            if (!(ls >> a.ils_freq) || a.ils_freq < 10800 || a.ils_freq > 11195) bad("ils: frequency 10800-11195");
            a.ils = true;
        } else if (kw == "ndb") {
            // No flag as for the ILS: the accepted range excludes 0, so the default 0 stays
            // distinct from a frequency.
            if (!(ls >> a.ndb_freq) || a.ndb_freq < 190 || a.ndb_freq > 535) bad("ndb: frequency 190-535 kHz");
        } else {
            bad("unknown keyword \"" + kw + "\"");
        }
    }
    // Can be checked only now, since runway lines follow their airport. wgen_main.cpp reads rwy[0]
    // without testing.
    for (const wgen_table_apt& a : out)
        if (a.rwy.empty()) wgen_fail(path + ": airport " + a.id + " has no runway");
    if (out.empty()) wgen_fail(path + ": no airports");
    return out;
}
