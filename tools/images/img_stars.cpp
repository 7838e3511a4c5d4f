// The star catalogue "astro.dat" of both planets, from a bright-star list
// whose lines give declination (degrees), right ascension (hours), visual
// magnitude and a quoted name; '#' starts a comment line.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "img_files.h"
#include "img_parts.h"

namespace img {
namespace {

// Turns a list of bright stars into the text of astro.dat and writes the same text for both
// planets. read_star_list checks the data lines and passes quoted names through trimmed;
// star_catalogue_text then sorts its own copy of the entries and prints right ascension before
// declination, the reverse of the input order. Reading reports failure through err, writing
// through stderr.
std::string trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\"");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\"\r");
    std::string out;
    bool blank = false;
    for (size_t i = a; i <= b; ++i) {  // inner runs of blanks become one
        char c = s[i];
        if (c == ' ' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

}  // namespace

bool read_star_list(const std::string& path, std::vector<StarEntry>* out, std::string* err)
{
    std::ifstream in(path);
    if (!in) {
        *err = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ss(line);
        StarEntry s;
        // Short-circuiting keeps the range tests from looking at numbers that did not parse. Right
        // ascension 24 is refused because it is the same as 0.
        if (!(ss >> s.dec >> s.ra >> s.mag) || s.ra < 0 || s.ra >= 24 || s.dec < -90 || s.dec > 90 || s.mag < -2 ||
            s.mag > 10) {
            // A list whose form we do not know is a fault, not something to skip.
            if (line.rfind("Format", first) == first) continue;  // a heading line
            *err = path + " line " + std::to_string(number) + ": not declination, right ascension, magnitude";
            return false;
        }
        std::string rest;
        std::getline(ss, rest);
        // Without an opening quote the second search is skipped, since q1 + 1 would wrap to 0. For
        // a rest of blank, quote, Vega, quote: q1 = 1, q2 = 6 and four characters are taken.
        size_t q1 = rest.find('"'), q2 = q1 == std::string::npos ? q1 : rest.find('"', q1 + 1);
        s.name = q2 == std::string::npos ? "" : trimmed(rest.substr(q1 + 1, q2 - q1 - 1));
        // Entries are appended, so out should arrive empty: the size check below counts whatever
        // it already held.
        out->push_back(s);
    }
    if (out->size() < 1000) {
        *err = path + ": only " + std::to_string(out->size()) + " stars";
        return false;
    }
    return true;
}

std::string star_catalogue_text(std::vector<StarEntry> stars)
{
    // Brightest first, as smaller magnitudes are brighter; stars of equal magnitude keep their
    // list order.
    std::stable_sort(stars.begin(), stars.end(), [](const StarEntry& a, const StarEntry& b) { return a.mag < b.mag; });
    std::string s = "I\n740 version\n";
    char line[160];
    for (const StarEntry& e : stars) {
        std::snprintf(line, sizeof line, "%.4f %.4f %.2f%s%s\n", e.ra, e.dec, e.mag, e.name.empty() ? "" : " ",
                      e.name.c_str());
        s += line;
    }
    // The closing row cannot be mistaken for a star: read_star_list admits right ascensions below
    // 24 and magnitudes up to 10.
    s += "25.0000 0.0000 99.00 end of the list\n99\n";
    return s;
}

bool make_stars(const std::string& app, const std::vector<StarEntry>& stars)
{
    const std::string text = star_catalogue_text(stars);
    for (const char* planet : {"Earth", "Mars"}) {
        const std::string dir = app + "/Resources/" + planet + " nav data";
        if (!make_dirs(dir) || !write_text(dir + "/astro.dat", text)) {
            std::fprintf(stderr, "make_images: cannot write %s/astro.dat\n", dir.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace img
