// The navaid database "nav.dat": reading it behind the carrier navaids,
// the writer's sort order, and writing it back as version 740.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "world/world_local.h"

std::vector<std::string> nav_unread_head;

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

bool nav_type_written(int type) { return (type >= NAV_NDB && type <= NAV_IM) || type == NAV_DME; }

// Elevations a navaid may stand at, ft: below the deepest basin and above
// the highest mountain of either planet.
constexpr float nav_h_min = -40000.0f, nav_h_max = 100000.0f;
// Frequencies as the file gives them (10 kHz or kHz), and the reception
// range, nm: past line of sight from any height an aircraft flies.
constexpr int nav_frq_max = 999999;
constexpr float nav_range_max = 1000.0f;

// What is wrong with a navaid row as read, or null.
const char* nav_fault(const vec_nav_struct& n, float range)
{
    if (!nav_type_written(n.type)) return "a navaid type no navaid has";
    if (!navdb_lat_ok(n.lat) || !navdb_lon_ok(n.lon)) return "a position off the globe";
    if (!std::isfinite(n.h) || n.h < nav_h_min || n.h > nav_h_max)
        return "an elevation outside -40000 ... 100000 feet";
    if (n.frq < 0 || n.frq > nav_frq_max) return "a frequency outside 0 ... 999999";
    if (!std::isfinite(range) || range < 0.0f || range > nav_range_max) return "a range outside 0 ... 1000 nm";
    // a glide slope packs its angle and course into one number; the
    // scenery editor writes angles of up to five digits, two decimals
    if (n.type == NAV_GS && !(n.psi_true >= 0.0f && n.psi_true <= 10000000.0f))
        return "a glide slope angle outside 0 ... 99.99 degrees";
    if (n.type != NAV_GS && !(n.psi_true >= -1000.0f && n.psi_true <= 1000.0f))
        return "an angle outside -1000 ... 1000 degrees";
    return nullptr;
}

int nav_read()
{
    const std::string path = navdb_planet_file("nav.dat");
    vec_nav.clear();
    nav_hash.clear();
    nav_unread_head.clear();
    const bool sim = navdb_is_sim() != 0;
    if (sim && env.planet == 0) nav_add_carriers();

    unsigned char* d = nullptr;
    VMappedFile map(path.c_str(), &d);
    navdb_line_reader r;
    r.d = d;
    r.path = path;
    int version = 0;
    if (MAP_check_file(23, &map, d, &r.c, &r.len, "740"))
        version = 740;
    else if (MAP_check_file(23, &map, d, &r.c, &r.len, "600"))
        version = 600;
    if (version == 0) return 0;

    const char* const kinds = version == 740 ? "irrrirr" : "irrrir";
    const int numbers = int(std::strlen(kinds));
    while (navdb_next_row(&r)) {
        vec_nav_struct n = zero_nav;
        float range = 0.0f;
        std::string fault = navdb_long_row(r);
        if (fault.empty()) {
            navdb_row_tokens(&r, numbers + 2);
            if (const char* f = navdb_numbers_fault(r, kinds)) fault = f;
        }
        if (fault.empty()) {
            int k = 0;
            n.type = navdb_tok_int(r, k++);
            n.lat = navdb_tok_flt(r, k++);
            n.lon = navdb_tok_flt(r, k++);
            n.h = navdb_tok_flt(r, k++);
            n.frq = navdb_tok_int(r, k++);
            if (version == 740) range = navdb_tok_flt(r, k++);
            n.psi_true = navdb_tok_flt(r, k++);
            const std::string word = navdb_tok_text(r, k++);
            n.nav_name = navdb_tok_text(r, k);
            const std::size_t len = strnlen(word.c_str(), 4);
            std::memcpy(n.nav_id, word.data(), len);
            n.nav_id[len] = 0;
            if (const char* f = nav_fault(n, range)) fault = f;
        }
        if (!fault.empty()) {
            navdb_leave_out(r, fault);
            // the scenery editor writes the row back where it stood
            if (!sim) {
                (vec_nav.empty() ? nav_unread_head : vec_nav.back().unread_after).push_back(navdb_row_text(r));
            }
            continue;
        }
        if (n.type != NAV_GS) n.psi_true = fltwrap(n.psi_true, 0.0f, 360.0f);
        if (sim) {
            n.sqr_range_deg = 1.5f * sqr(range / 40.0f);
            if (n.type == NAV_OM || n.type == NAV_MM || n.type == NAV_IM) n.frq = 0;
            n.h *= con.fttomtrs;
        } else {
            n.sqr_range_deg = range;
            n.src_text = navdb_row_text(r);
            nav_put(n, &n.src_form);
        }
        vec_nav.push_back(std::move(n));
        nav_wrl = int(vec_nav.size()) - 1;
        nav_hash.emplace(vec_nav.back().frq, nav_wrl);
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

int nav_write()
{
    navdb_save save;
    if (!navdb_save_begin(&save, navdb_planet_file("nav.dat"), 23, 740)) return 0;
    // stable: aids the order leaves equal keep the order they were read in
    std::stable_sort(vec_nav.begin(), vec_nav.end(), sort_nav_aids());
    const auto put_unread = [](const std::vector<std::string>& rows) {
        for (const std::string& u : rows) {
            ouf.write(u.data(), std::streamsize(u.size()));
            ouf.put('\n');
        }
    };
    put_unread(nav_unread_head);
    std::string row;
    for (const vec_nav_struct& n : vec_nav) {
        if (nav_type_written(n.type)) {
            row.clear();
            nav_put(n, &row);
            // a row as it was read goes back as its own text: the file's digits
            const std::string& out = !n.src_text.empty() && row == n.src_form ? n.src_text : row;
            ouf.write(out.data(), std::streamsize(out.size()));
            ouf.put('\n');
        }
        put_unread(n.unread_after);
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
