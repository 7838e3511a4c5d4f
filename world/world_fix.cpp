// The fix database "fix.dat" and the airway database "awy.dat"; both are
// only read.
#include <cstring>

#include "world/world_local.h"

int IO_fix(int mode)
{
    if (mode != 0) return 1;
    const std::string path = navdb_planet_file("fix.dat");
    vec_fix.clear();
    unsigned char* d = nullptr;
    VMappedFile map(path.c_str(), &d);
    int c = 0, len = 0;
    if (!MAP_check_file(0, &map, d, &c, &len, "600")) return 0;
    std::string name;
    while (TXT_MAP_continue(d, c, len)) {
        vec_fix.push_back(zero_fix);
        vec_fix_struct& f = vec_fix.back();
        f.lat = TXT_MAP_flt_scan(d, &c, len);
        f.lon = TXT_MAP_flt_scan(d, &c, len);
        name.clear();
        TXT_MAP_str_scan_eoln(d, &c, len, &name);
        // the field holds five characters; a longer name keeps its first five
        const std::size_t k = strnlen(name.c_str(), sizeof f.fix_name - 1);
        std::memcpy(f.fix_name, name.data(), k);
        f.fix_name[k] = 0;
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
    int c = 0, len = 0;
    if (!MAP_check_file(0, &map, d, &c, &len, "640")) return 0;
    while (TXT_MAP_continue(d, c, len)) {
        vec_awy.push_back(zero_awy);
        vec_awy_struct& a = vec_awy.back();
        // The end-point names pass through the name field: only the rest of
        // the line stays there, and a row cut short keeps the last word read.
        if (c < len) TXT_MAP_str_scan_space(d, &c, len, &a.awy_name);
        a.lat[0] = TXT_MAP_flt_scan(d, &c, len);
        a.lon[0] = TXT_MAP_flt_scan(d, &c, len);
        if (c < len) TXT_MAP_str_scan_space(d, &c, len, &a.awy_name);
        a.lat[1] = TXT_MAP_flt_scan(d, &c, len);
        a.lon[1] = TXT_MAP_flt_scan(d, &c, len);
        a.lohi = char(TXT_MAP_int_scan(d, &c, len) & 0xFF);
        TXT_MAP_int_scan(d, &c, len);
        TXT_MAP_int_scan(d, &c, len);
        TXT_MAP_str_scan_eoln(d, &c, len, &a.awy_name);
    }
    return 1;
}
