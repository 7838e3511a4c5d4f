// The airport elevation table: a JSON object whose members are airports by
// identifier, each an object with "icao", "lat", "lon" and "elevation"
// (feet). Every entry must carry all four; a table that is cut short or
// damaged stops the generator naming the file and the entry.
#include <cctype>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/world/wgen_local.h"

namespace {

// Turns the JSON airport table into a list in one forward pass, without building a tree of values,
// and answers elevation queries from it. The scanner holds a position in the text that its reading
// methods move forward; wgen_read_apt_elevations drives it entry by entry, checks what was
// collected and fills both the list and an index by identifier. wgen_apt_elevation then tries that
// index first and falls back to distance. Errors go to fail, which ends in wgen_fail and does not
// return.
struct json_scan {
    const std::string& s;
    const std::string& path;
    size_t i = 0;
    std::string entry;  // the member being read, for messages

    [[noreturn]] void fail(const std::string& what) const
    {
        wgen_fail(path + ": " + what + (entry.empty() ? "" : " in entry \"" + entry + "\"") + " (byte " +
                  std::to_string(i) + ")");
    }
    void ws()
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) i++;
    }
    // Leaves the character unread, so a caller may test it and then step over it with i++. The end
    // of the text is an error here, which keeps the loops below from running off it.
    char peek()
    {
        ws();
        if (i >= s.size()) fail("cut short");
        return s[i];
    }
    void expect(char c)
    {
        if (peek() != c) fail(std::string("'") + c + "' expected");
        i++;
    }
    std::string string()
    {
        expect('"');
        std::string out;
        while (true) {
            if (i >= s.size()) fail("cut short");
            const char c = s[i++];
            if (c == '"') return out;
            // Without the cast a signed char would make UTF-8 bytes negative and they would be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i >= s.size()) fail("cut short");
            const char e = s[i++];
            switch (e) {
            case '"':
            case '\\':
            case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u':
                if (i + 4 > s.size()) fail("cut short");
                for (int k = 0; k < 4; k++)
                    if (!std::isxdigit(static_cast<unsigned char>(s[i + k]))) fail("bad \\u escape");
                out += '?';  // identifiers and numbers never need them
                i += 4;
                break;
            default: fail("bad escape");
            }
        }
    }
    // A number, or NaN for a string, literal, object or array (skipped).
    double value()
    {
        // NaN lets a quoted or null coordinate fail the same check as a missing one.
        const char c = peek();
        if (c == '"') {
            string();
            return NAN;
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            i++;
            // An empty container ends here because the loop below wants a member first; that also
            // refuses a comma before the closing bracket.
            if (peek() == close) {
                i++;
                return NAN;
            }
            while (true) {
                if (close == '}') {
                    string();
                    expect(':');
                }
                value();
                if (peek() == ',') {
                    i++;
                    continue;
                }
                expect(close);
                return NAN;
            }
        }
        for (const char* lit : {"true", "false", "null"})
            if (s.compare(i, std::strlen(lit), lit) == 0) {
                i += std::strlen(lit);
                return NAN;
            }
        const char* start = s.c_str() + i;
        char* end = nullptr;
        const double v = std::strtod(start, &end);
        // strtod also takes "nan" and "inf" and turns 1e999 into infinity; isfinite refuses all
        // three.
        if (end == start || !std::isfinite(v)) fail("value expected");
        i += size_t(end - start);
        return v;
    }
};

}  // namespace

wgen_elev_table wgen_read_apt_elevations(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) wgen_fail(path + ": cannot read the airport elevation table (run scripts/setup.sh)");
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string s = ss.str();
    json_scan js{s, path, 0, {}};
    wgen_elev_table out;
    js.expect('{');
    if (js.peek() == '}') js.fail("no airports");
    while (true) {
        // Cleared first, so that an error in the next key is not blamed on the entry before.
        js.entry.clear();
        js.entry = js.string();
        js.expect(':');
        js.expect('{');
        wgen_apt_elev a;
        double lat = NAN, lon = NAN, elev = NAN;
        bool closed = js.peek() == '}';
        if (closed) js.i++;
        while (!closed) {
            const std::string key = js.string();
            js.expect(':');
            if (key == "icao") {
                // The entry is filed under this value, not under the member's own key.
                a.id = js.string();
            } else {
                // Read even for unwanted keys, since that is what moves the scanner past them.
                const double v = js.value();
                if (key == "lat") lat = v;
                if (key == "lon") lon = v;
                if (key == "elevation") elev = v;
            }
            if (js.peek() == ',') {
                js.i++;
                continue;
            }
            js.expect('}');
            closed = true;
        }
        if (a.id.empty()) js.fail("no identifier");
        if (std::isnan(lat) || std::isnan(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
            js.fail("no position");
        if (std::isnan(elev) || elev < -1500 || elev > 30000) js.fail("no elevation");
        a.lat = lat, a.lon = lon, a.elev_ft = elev;
        // Taken before push_back, size() is the index the new entry will have. emplace keeps the
        // first entry of a repeated identifier; later ones can still be found by position.
        out.by_id.emplace(a.id, out.apt.size());
        out.apt.push_back(a);
        if (js.peek() == ',') {
            js.i++;
            continue;
        }
        js.entry.clear();
        js.expect('}');
        break;
    }
    js.ws();
    if (js.i != s.size()) js.fail("text after the table");
    return out;
}

// An identifier match wins however far away it stands. On false *elev_ft is left as it was.
bool wgen_apt_elevation(const wgen_elev_table& t, const std::string& id, double lat, double lon, double* elev_ft)
{
    const auto it = t.by_id.find(id);
    if (it != t.by_id.end()) {
        *elev_ft = t.apt[it->second].elev_ft;
        return true;
    }
    double best = 2000.0;
    const wgen_apt_elev* near = nullptr;
    for (const wgen_apt_elev& a : t.apt) {
        // 0.05 degrees of latitude is about 5.5 km, so this cheap test drops no entry within the
        // 2000 m limit.
        if (std::fabs(a.lat - lat) > 0.05) continue;
        const double d = wgen_dist_m(lat, lon, a.lat, a.lon);
        if (d <= best) best = d, near = &a;
    }
    if (!near) return false;
    *elev_ft = near->elev_ft;
    return true;
}
