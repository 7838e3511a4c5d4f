// The navaid database "nav.dat": reading it behind the carrier navaids,
// the writer's sort order, and writing it back as version 740.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "world/world_local.h"

bool sort_nav_aids::operator()(const vec_nav_struct& a, const vec_nav_struct& b) const
{
    if (a.type != b.type) return a.type < b.type;
    // std::string compares its bytes as unsigned values
    return a.nav_name < b.nav_name;
}

namespace {

// The two carriers' localizer, glide slope and DME; the ship code moves them.
void nav_add_carriers()
{
    struct carrier_aid {
        int type;
        int frq;
        const char* name;
    };
    static const carrier_aid aids[6] = {
        {NAV_ILS_LOC, 10800, "USS Enterprise"},
        {NAV_GS, 10800, "USS Enterprise"},
        {NAV_DME, 10800, "USS Enterprise"},
        {NAV_ILS_LOC, 10810, "USS Corvane"},
        {NAV_GS, 10810, "USS Corvane"},
        {NAV_DME, 10810, "USS Corvane"},
    };
    for (const carrier_aid& a : aids) {
        vec_nav.push_back(zero_nav);
        vec_nav_struct& n = vec_nav.back();
        n.type = a.type;
        n.frq = a.frq;
        std::strcpy(n.nav_id, "----");
        n.nav_name = a.name;
        n.sqr_range_deg = 1.0f;
        nav_hash.emplace(n.frq, int32_t(vec_nav.size() - 1));
    }
}

void nav_put(const vec_nav_struct& n, std::string* out);

int nav_read()
{
    const std::string path = navdb_planet_file("nav.dat");
    vec_nav.clear();
    nav_hash.clear();
    const bool sim = navdb_is_sim() != 0;
    if (sim && env.planet == 0) nav_add_carriers();

    unsigned char* d = nullptr;
    VMappedFile map(path.c_str(), &d);
    int c = 0, len = 0, version = 0;
    if (MAP_check_file(23, &map, d, &c, &len, "740"))
        version = 740;
    else if (MAP_check_file(23, &map, d, &c, &len, "600"))
        version = 600;
    if (version == 0) return 0;

    // Correctly rounded numbers in every program: an editor that writes the
    // file back must not move a position by the scan's own rounding.
    const int single = 0;
    std::string word;
    while (TXT_MAP_continue(d, c, len)) {
        int row_start = c;
        while (row_start < len && (d[row_start] == ' ' || d[row_start] == '\r' || d[row_start] == '\n')) row_start++;
        vec_nav.push_back(zero_nav);
        nav_wrl = int(vec_nav.size()) - 1;
        vec_nav_struct& n = vec_nav.back();
        n.type = TXT_MAP_int_scan(d, &c, len);
        n.lat = TXT_MAP_flt_scan(d, &c, len, single);
        n.lon = TXT_MAP_flt_scan(d, &c, len, single);
        n.h = TXT_MAP_flt_scan(d, &c, len, single);
        n.frq = TXT_MAP_int_scan(d, &c, len);
        const float range = version == 740 ? TXT_MAP_flt_scan(d, &c, len, single) : 0.0f;
        n.psi_true = TXT_MAP_flt_scan(d, &c, len, single);
        word.clear();
        if (c < len) TXT_MAP_str_scan_space(d, &c, len, &word);
        TXT_MAP_str_scan_eoln(d, &c, len, &n.nav_name);
        const std::size_t k = strnlen(word.c_str(), 4);
        std::memcpy(n.nav_id, word.data(), k);
        n.nav_id[k] = 0;
        // a glide slope packs its angle and course into one number
        if (n.type != NAV_GS) n.psi_true = fltwrap(n.psi_true, 0.0f, 360.0f);
        if (sim) {
            n.sqr_range_deg = 1.5f * sqr(range / 40.0f);
            if (n.type == NAV_OM || n.type == NAV_MM || n.type == NAV_IM) n.frq = 0;
            n.h *= con.fttomtrs;
        } else {
            n.sqr_range_deg = range;
            int row_end = c < len ? c : len;
            while (row_end > row_start && (d[row_end - 1] == '\n' || d[row_end - 1] == '\r')) row_end--;
            n.src_text.assign(reinterpret_cast<const char*>(d) + row_start, std::size_t(row_end - row_start));
            nav_put(n, &n.src_form);
        }
        nav_hash.emplace(n.frq, nav_wrl);
    }
    return 1;
}

// One navaid row as the writer gives it, without its line end.
void nav_put(const vec_nav_struct& n, std::string* out)
{
    char id[5];
    const std::size_t k = strnlen(n.nav_id, 4);
    std::memcpy(id, n.nav_id, k);
    id[k] = 0;
    char buf[1024];
    const int w = std::snprintf(buf, sizeof buf, "%d %11.6f %12.6f %8.1f %8d %5.0f %7.2f %4s ", n.type, double(n.lat),
                                double(n.lon), double(n.h), n.frq, double(n.sqr_range_deg), double(n.psi_true), id);
    out->append(buf, std::size_t(std::max(0, std::min(w, int(sizeof buf) - 1))));
    out->append(n.nav_name);
}

bool nav_type_written(int type) { return (type >= NAV_NDB && type <= NAV_IM) || type == NAV_DME; }

int nav_write()
{
    navdb_save save;
    if (!navdb_save_begin(&save, navdb_planet_file("nav.dat"), 23, 740)) return 0;
    // stable: aids the order leaves equal keep the order they were read in
    std::stable_sort(vec_nav.begin(), vec_nav.end(), sort_nav_aids());
    std::string row;
    for (const vec_nav_struct& n : vec_nav) {
        if (!nav_type_written(n.type)) continue;
        row.clear();
        nav_put(n, &row);
        // a row as it was read goes back as its own text: the file's digits
        const std::string& out = !n.src_text.empty() && row == n.src_form ? n.src_text : row;
        ouf.write(out.data(), std::streamsize(out.size()));
        ouf.put('\n');
    }
    ouf.write("99\n", 3);
    return navdb_save_commit(&save);
}

}  // namespace

int IO_nav(int mode)
{
    if (mode == 0) return nav_read();
    if (mode == 1) return nav_write();
    return 1;
}
