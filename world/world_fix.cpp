// The fix database "fix.dat" and the airway database "awy.dat"; both are
// only read, one row at a time within its line.
#include <cstring>

#include "world/world_local.h"

namespace {

// Maps the file and checks its header; 0 when it is missing or of another
// version.
int fixawy_open(navdb_line_reader* r, VMappedFile* map, unsigned char** d, const std::string& path,
                const char* version)
{
    r->path = path;
    if (!MAP_check_file(0, map, *d, &r->c, &r->len, version)) return 0;
    r->d = *d;
    return 1;
}

}  // namespace

int IO_fix(int mode)
{
    if (mode != 0) return 1;
    const std::string path = navdb_planet_file("fix.dat");
    vec_fix.clear();
    unsigned char* d = nullptr;
    VMappedFile map(path.c_str(), &d);
    navdb_line_reader r;
    if (!fixawy_open(&r, &map, &d, path, "600")) return 0;
    while (navdb_next_row(&r)) {
        std::string fault = navdb_long_row(r);
        if (fault.empty()) {
            navdb_row_tokens(&r, 3);
            if (const char* f = navdb_numbers_fault(r, "rr")) fault = f;
        }
        vec_fix_struct f = zero_fix;
        if (fault.empty()) {
            f.lat = navdb_tok_flt(r, 0);
            f.lon = navdb_tok_flt(r, 1);
            if (!navdb_lat_ok(f.lat) || !navdb_lon_ok(f.lon)) fault = "a position off the globe";
        }
        if (!fault.empty()) {
            navdb_leave_out(r, fault);
            continue;
        }
        // the field holds five characters; a longer name keeps its first five
        const std::string name = navdb_tok_text(r, 2);
        const std::size_t k = strnlen(name.c_str(), sizeof f.fix_name - 1);
        std::memcpy(f.fix_name, name.data(), k);
        f.fix_name[k] = 0;
        vec_fix.push_back(f);
    }
    return 1;
}

int IO_awy(int mode)
{
    if (mode != 0) return 1;
    const std::string path = navdb_planet_file("awy.dat");
    vec_awy.clear();
    unsigned char* d = nullptr;
    VMappedFile map(path.c_str(), &d);
    navdb_line_reader r;
    if (!fixawy_open(&r, &map, &d, path, "640")) return 0;
    while (navdb_next_row(&r)) {
        std::string fault = navdb_long_row(r);
        if (fault.empty()) {
            navdb_row_tokens(&r, 10);
            // the end points' names, their positions, the level and two
            // numbers skipped
            if (const char* f = navdb_numbers_fault(r, "-rr-rriii")) fault = f;
        }
        vec_awy_struct a = zero_awy;
        if (fault.empty()) {
            a.lat[0] = navdb_tok_flt(r, 1);
            a.lon[0] = navdb_tok_flt(r, 2);
            a.lat[1] = navdb_tok_flt(r, 4);
            a.lon[1] = navdb_tok_flt(r, 5);
            a.lohi = char(navdb_tok_int(r, 6) & 0xFF);
            for (int e = 0; e < 2; e++)
                if (!navdb_lat_ok(a.lat[e]) || !navdb_lon_ok(a.lon[e])) fault = "an end point off the globe";
        }
        if (!fault.empty()) {
            navdb_leave_out(r, fault);
            continue;
        }
        a.awy_name = navdb_tok_text(r, 9);
        vec_awy.push_back(std::move(a));
    }
    return 1;
}
