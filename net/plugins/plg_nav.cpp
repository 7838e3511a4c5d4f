// The navigation and FMS callbacks: one integer reference per navaid,
// airport and fix (kind in the top byte, index below), searches over the
// three databases, and the FMS plan and GPS destination of `nav`. Indexes
// outside a database or the plan read nothing and write nothing.
#include "net/net_local.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "flightmodel/flightmodel.h"
#include "world/world.h"

namespace {

// A navaid has kind 0, so its reference is its plain index and needs no constant. Fix 5, for
// example, is 33554432 + 5 = 33554437.
constexpr int PLG_KIND_APT = 1 << 24, PLG_KIND_FIX = 2 << 24, PLG_INDEX_MASK = 0xFFFFFF;
// Internal types 0 to 13 index the table below. Types 0 and 10 have no public bit and map to 0.
constexpr int PLG_NAV_TYPES = 14;
// clang-format off
constexpr int kAVToPublicType[PLG_NAV_TYPES] = {0,  1,   2,   4,   8,    16,   32,
                                                64, 128, 256, 0,   512,  1024, 2048};
// clang-format on
constexpr int PLG_BIT_APT = 1, PLG_BIT_FIX = 512, PLG_BIT_LATLON = 2048;

// Set by the first call of AVCalcNavaidLocations; later calls return at once and use the ranges
// already kept.
bool gNavigationSearched = false;
// First and last index of each internal type's run in vec_nav, both inclusive, -1 where the type
// does not occur.
int gNavStarts[PLG_NAV_TYPES], gNavEnds[PLG_NAV_TYPES];

// Searches the table backwards and expects a single bit: 4 gives type 3, while a mix such as 12
// matches nothing and gives 0. Type 10 is skipped because its entry is 0 and would otherwise
// answer for bit 0.
int PublicToAVType(int bit)
{
    for (int t = 1; t < PLG_NAV_TYPES; t++)
        if (t != 10 && kAVToPublicType[t] == bit) return t;
    return 0;
}

// A type outside the table gives 0, which matches no type mask, so such a record drops out of a
// search instead of reading past the table.
int plg_public_bit(int type)
{
    return type >= 0 && type < PLG_NAV_TYPES ? kAVToPublicType[type] : 0;
}

// Caps a database size at 16777215 so that every index below it fits in the lower 24 bits and
// cannot spill into the kind byte.
int plg_count(size_t n)
{
    return n > (size_t)PLG_INDEX_MASK ? PLG_INDEX_MASK : (int)n;
}

// Relies on vec_nav being grouped by type, as it only notes where the type changes. Types 2, 2, 3,
// 3, 3 give type 2 the range 0 to 1 and type 3 the range 2 to 4. If a type came in two runs, the
// later run would replace the earlier.
void AVCalcNavaidLocations()
{
    if (gNavigationSearched) return;
    gNavigationSearched = true;
    for (int t = 0; t < PLG_NAV_TYPES; t++) gNavStarts[t] = gNavEnds[t] = -1;
    const int n = plg_count(vec_nav.size());
    int prev = -1;
    for (int i = 0; i < n; i++) {
        const int t = vec_nav[(size_t)i].type;
        if (t == prev) continue;
        if (t >= 0 && t < PLG_NAV_TYPES) gNavStarts[t] = i;
        if (prev >= 0 && prev < PLG_NAV_TYPES) gNavEnds[prev] = i - 1;
        prev = t;
    }
    // The last run has no change of type after it, so it is closed here.
    if (n > 0 && prev >= 0 && prev < PLG_NAV_TYPES) gNavEnds[prev] = n - 1;
    // Airports and fixes live in their own databases, so their slots span those whole, as bare
    // indexes without the kind byte. An empty database gives an end of -1.
    gNavStarts[1] = 0;
    gNavEnds[1] = plg_count(vec_apt.size()) - 1;
    gNavStarts[11] = 0;
    gNavEnds[11] = plg_count(vec_fix.size()) - 1;
}

// A null or empty fragment matches everything. The comparison is case-sensitive and uses at most
// the first 256 characters of the fragment.
bool plg_has(const std::string& hay, const char* fragment)
{
    return !fragment || hay.find(std::string(fragment, strnlen(fragment, 256))) != std::string::npos;
}

// For fixed-size fields, which may be full and have no terminating zero; reading stops at cap.
bool plg_has(const char* hay, size_t cap, const char* fragment)
{
    return plg_has(std::string(hay, strnlen(hay, cap)), fragment);
}

// in_cap limits the reading and cap the writing, so the result is cut to fit and still terminated.
// cap must be at least 1, since cap - 1 would wrap at 0. A null out is skipped, which lets callers
// pass optional buffers through.
void plg_copy_out(char* out, const char* in, size_t in_cap, size_t cap)
{
    if (!out) return;
    const size_t n = std::min(strnlen(in, in_cap), cap - 1);
    std::memcpy(out, in, n);
    out[n] = 0;
}

bool plg_fms_ok(int i)
{
    return i >= 0 && i < FMS_ENTRIES;
}

}  // namespace

extern "C" {

int32_t AVGetFirstNavAid()
{
    return 0;
}

// Walks navaids, then airports, then fixes, passing over an empty database, and ends with -1. With
// three navaids, reference 2 is followed by 16777216, the first airport.
int32_t AVGetNextNavAid(int32_t ref)
{
    if (!plg_on_main(__func__) || ref < 0) return -1;
    const int kind = ref >> 24, i = ref & PLG_INDEX_MASK;
    if (kind == 0) {
        if (i + 1 < plg_count(vec_nav.size())) return i + 1;
        if (!vec_apt.empty()) return PLG_KIND_APT;
        return vec_fix.empty() ? -1 : PLG_KIND_FIX;
    }
    if (kind == 1) {
        if (i + 1 < plg_count(vec_apt.size())) return PLG_KIND_APT + i + 1;
        return vec_fix.empty() ? -1 : PLG_KIND_FIX;
    }
    if (kind == 2 && i + 1 < plg_count(vec_fix.size())) return PLG_KIND_FIX + i + 1;
    return -1;
}

// Airports and fixes are answered directly because their references need the kind byte; for a
// navaid the start of its run already is the reference.
int32_t AVFindFirstNavAidOfType(int32_t bit)
{
    if (!plg_on_main(__func__)) return -1;
    if (bit == PLG_BIT_APT) return vec_apt.empty() ? -1 : PLG_KIND_APT;
    if (bit == PLG_BIT_FIX) return vec_fix.empty() ? -1 : PLG_KIND_FIX;
    AVCalcNavaidLocations();
    return gNavStarts[PublicToAVType(bit)];
}

int32_t AVFindLastNavAidOfType(int32_t bit)
{
    if (!plg_on_main(__func__)) return -1;
    if (bit == PLG_BIT_APT) return vec_apt.empty() ? -1 : PLG_KIND_APT + plg_count(vec_apt.size()) - 1;
    if (bit == PLG_BIT_FIX) return vec_fix.empty() ? -1 : PLG_KIND_FIX + plg_count(vec_fix.size()) - 1;
    AVCalcNavaidLocations();
    return gNavEnds[PublicToAVType(bit)];
}

// With a position the nearest match wins. Without one each match replaces the previous, so the
// last match is returned, in the order fixes, navaids, airports. The frequency filters navaids
// only.
int32_t AVFindNavAid(const char* nameFragment, const char* idFragment, float* lat, float* lon,
                     int32_t* frequency, int32_t typeBits)
{
    if (!plg_on_main(__func__)) return -1;
    int result = -1;
    float best = -1.0f;
    // Both pointers are needed; one alone counts as no position.
    const bool at = lat && lon;
    auto consider = [&](int ref, float la, float lo) {
        if (!at) {
            result = ref;
            return;
        }
        // Flat-earth distance in nautical miles, 60 to a degree, with longitude shrunk by the
        // cosine of the mean latitude: at 60 degrees north, one degree of longitude counts as
        // about 30.
        const float m = (la + *lat) * 0.5f * 3.141592f / 180.0f;
        const float dx = (lo - *lon) * 60.0f * std::cos(m), dy = (la - *lat) * 60.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // A best of -1 means no candidate yet, as a distance is never negative. On a tie the
        // earlier match stays.
        if (best == -1.0f || d < best) {
            best = d;
            result = ref;
        }
    };
    if (typeBits & PLG_BIT_FIX) {
        for (int i = 0; i < plg_count(vec_fix.size()); i++) {
            const vec_fix_struct& f = vec_fix[(size_t)i];
            // A fix has only one name, so both fragments must occur in it.
            if (!plg_has(f.fix_name, sizeof f.fix_name, nameFragment) ||
                !plg_has(f.fix_name, sizeof f.fix_name, idFragment))
                continue;
            consider(PLG_KIND_FIX + i, f.lat, f.lon);
        }
    }
    if (typeBits & ~(PLG_BIT_FIX | PLG_BIT_APT)) {
        for (int i = 0; i < plg_count(vec_nav.size()); i++) {
            const vec_nav_struct& n = vec_nav[(size_t)i];
            if (!(plg_public_bit(n.type) & typeBits)) continue;
            if (!plg_has(n.nav_name, nameFragment) || !plg_has(n.nav_id, sizeof n.nav_id, idFragment))
                continue;
            if (frequency && n.frq != *frequency) continue;
            consider(i, n.lat, n.lon);
        }
    }
    if (typeBits & PLG_BIT_APT) {
        for (int i = 0; i < plg_count(vec_apt.size()); i++) {
            const vec_apt_struct& a = vec_apt[(size_t)i];
            if (!plg_has(a.apt_name, nameFragment) || !plg_has(a.apt_id, sizeof a.apt_id, idFragment))
                continue;
            if (at && a.rwy.empty()) continue;  // no runway, no position to compare
            consider(PLG_KIND_APT + i, a.rwy.empty() ? 0.0f : a.rwy[0].lat,
                     a.rwy.empty() ? 0.0f : a.rwy[0].lon);
        }
    }
    return result;
}

// Each output pointer may be null, and values a kind does not have stay untouched: frequency and
// heading for airports, and height too for fixes. Reference -1 gives type 0 and placeholder texts;
// other references without a record write nothing.
void AVGetNavAidInfo(int32_t ref, int32_t* type, float* lat, float* lon, float* height,
                     int32_t* frequency, float* heading, char* id, char* name, char* inRegion)
{
    if (!plg_on_main(__func__)) return;
    if (ref == -1) {
        if (name) std::strcpy(name, "NOT FOUND");
        if (type) *type = 0;
        if (id) std::strcpy(id, "NTFND");
        return;
    }
    if (ref < 0) return;
    const int kind = ref >> 24, i = ref & PLG_INDEX_MASK;
    if (kind == 0 && i < plg_count(vec_nav.size())) {
        const vec_nav_struct& n = vec_nav[(size_t)i];
        if (type) *type = plg_public_bit(n.type);
        if (lat) *lat = n.lat;
        if (lon) *lon = n.lon;
        if (height) *height = n.h;
        if (frequency) *frequency = n.frq;
        if (heading) *heading = n.psi_true;
        plg_copy_out(id, n.nav_id, sizeof n.nav_id, AVPM_NAV_ID_BYTES);
        plg_copy_out(name, n.nav_name.c_str(), n.nav_name.size() + 1, AVPM_NAV_NAME_BYTES);
        if (inRegion) *inRegion = n.inreg;
    } else if (kind == 1 && i < plg_count(vec_apt.size())) {
        const vec_apt_struct& a = vec_apt[(size_t)i];
        if (type) *type = PLG_BIT_APT;
        if (!a.rwy.empty()) {  // without a runway the position is left untouched
            if (lat) *lat = a.rwy[0].lat;
            if (lon) *lon = a.rwy[0].lon;
        }
        if (height) *height = a.h;
        plg_copy_out(id, a.apt_id, sizeof a.apt_id, AVPM_NAV_ID_BYTES);
        plg_copy_out(name, a.apt_name.c_str(), a.apt_name.size() + 1, AVPM_NAV_NAME_BYTES);
        if (inRegion) *inRegion = a.inreg;
    } else if (kind == 2 && i < plg_count(vec_fix.size())) {
        const vec_fix_struct& f = vec_fix[(size_t)i];
        if (type) *type = PLG_BIT_FIX;
        plg_copy_out(id, f.fix_name, sizeof f.fix_name, AVPM_NAV_ID_BYTES);
        plg_copy_out(name, f.fix_name, sizeof f.fix_name, AVPM_NAV_NAME_BYTES);
        if (lat) *lat = f.lat;
        if (lon) *lon = f.lon;
        if (inRegion) *inRegion = f.inreg;
    }
}

// The plan ends at the first entry whose name is empty or all spaces, so blanking entry 2 of a
// longer plan makes the count 2.
int32_t AVCountFMSEntries()
{
    if (!plg_on_main(__func__)) return 0;
    int n = 0;
    for (; n < FMS_ENTRIES; n++) {
        const char* s = nav.fms_idstr[n];
        const size_t len = strnlen(s, sizeof nav.fms_idstr[n]);
        bool blank = true;
        for (size_t k = 0; k < len; k++)
            if (s[k] != ' ') blank = false;
        if (blank) break;
    }
    return n;
}

int32_t AVGetDisplayedFMSEntry()
{
    return plg_on_main(__func__) ? nav.fms_disp_index : 0;
}

int32_t AVGetDestinationFMSEntry()
{
    return plg_on_main(__func__) ? nav.fms_next_index : 0;
}

void AVSetDisplayedFMSEntry(int32_t i)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    nav.fms_disp_index = i;
}

// The GPS takes a copy of the entry's type and index, and the entry setters below do not refresh
// it.
void AVSetDestinationFMSEntry(int32_t i)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    nav.fms_next_index = i;
    nav.gps_type = nav.fms_type[i];
    nav.gps_use_index = nav.fms_index[i];
}

void AVGetFMSEntryInfo(int32_t i, int32_t* type, char* id, int32_t* ref, int32_t* altitude,
                       float* lat, float* lon)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    const int bit = plg_public_bit(nav.fms_type[i]);
    if (type) *type = bit;
    plg_copy_out(id, nav.fms_idstr[i], sizeof nav.fms_idstr[i], AVPM_NAV_ID_BYTES);
    // The plan stores a bare index, so the kind byte is put back from the type. A
    // latitude/longitude entry has no record and gives -1.
    if (ref) {
        const int idx = nav.fms_index[i] & PLG_INDEX_MASK;
        *ref = bit == PLG_BIT_LATLON ? -1
               : bit == PLG_BIT_FIX  ? PLG_KIND_FIX + idx
               : bit == PLG_BIT_APT  ? PLG_KIND_APT + idx
                                     : nav.fms_index[i];
    }
    // The extra zero byte ends the text even if the field is full. A blank altitude reads as 0.
    if (altitude) {
        char alt[sizeof nav.fms_altstr[i] + 1] = {};
        std::memcpy(alt, nav.fms_altstr[i], sizeof nav.fms_altstr[i]);
        *altitude = std::atoi(alt);
    }
    if (lat) *lat = nav.fms_lat[i];
    if (lon) *lon = nav.fms_lon[i];
}

void AVSetFMSEntryInfo(int32_t i, int32_t ref, int32_t altitude)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    int32_t bit = 0;
    char id[AVPM_NAV_ID_BYTES] = {};
    AVGetNavAidInfo(ref, &bit, &nav.fms_lat[i], &nav.fms_lon[i], nullptr, nullptr, nullptr, id,
                    nullptr, nullptr);
    if (id[0]) plg_copy_out(nav.fms_idstr[i], id, sizeof id, sizeof nav.fms_idstr[i]);
    // Turns the public bit back into the plan's internal type, the reverse of the table for these
    // four kinds only.
    const int type = bit == 1 ? 1 : bit == 2 ? 2
                                : bit == 4   ? 3
                                : bit == 512 ? 11
                                             : -1;
    if (type > 0) {
        nav.fms_type[i] = type;
        // The kind byte is dropped because fms_type already carries it; AVGetFMSEntryInfo adds it
        // again.
        nav.fms_index[i] = ref & PLG_INDEX_MASK;
    }
    std::snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "%d", altitude);
}

// The range test is a negated "inside", so NaN, which fails every comparison, is refused too.
void AVSetFMSEntryLatLon(int32_t i, float lat, float lon, int32_t altitude)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    // written as "+nan +inf" into the entry's name, and flown to, otherwise
    if (!(lat >= -90.0f && lat <= 90.0f && lon >= -180.0f && lon <= 180.0f)) {
        if (plg_line_due(__func__))
            xer << "AVSetFMSEntryLatLon: a plug-in gave entry " << i << " a position off the globe (" << lat << ", "
                << lon << "); the entry stays as it was.\n";
        return;
    }
    // Type 13 is the one whose public bit is PLG_BIT_LATLON.
    nav.fms_type[i] = 13;
    std::snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "%d", altitude);
    nav.fms_lat[i] = lat;
    nav.fms_lon[i] = lon;
    nav.fms_index[i] = 0;
    // Sign and leading zeros keep the columns fixed: 5.25 and 7.5 become "+05.25 +007.50".
    std::snprintf(nav.fms_idstr[i], sizeof nav.fms_idstr[i], "%+06.2f %+07.2f", lat, lon);
}

// The name is filled with spaces, which AVCountFMSEntries takes as the end of the plan.
void AVClearFMSEntry(int32_t i)
{
    if (!plg_on_main(__func__) || !plg_fms_ok(i)) return;
    nav.fms_type[i] = 0;
    std::snprintf(nav.fms_altstr[i], sizeof nav.fms_altstr[i], "     ");
    nav.fms_index[i] = 0;
    std::snprintf(nav.fms_idstr[i], sizeof nav.fms_idstr[i], "             ");
}

int32_t AVGetGPSDestinationType()
{
    return plg_on_main(__func__) ? plg_public_bit(nav.gps_type) : 0;
}

// gps_use_index comes from the plan without a kind byte, so it is added here from the type:
// airport 7 gives 16777223.
int32_t AVGetGPSDestination()
{
    if (!plg_on_main(__func__)) return -1;
    const int bit = plg_public_bit(nav.gps_type);
    const int idx = nav.gps_use_index & PLG_INDEX_MASK;
    return bit == PLG_BIT_FIX ? PLG_KIND_FIX + idx : bit == PLG_BIT_APT ? PLG_KIND_APT + idx
                                                                        : nav.gps_use_index;
}

}  // extern "C"
