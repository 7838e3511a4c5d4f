// The data references: the twelve tables of named values, their registration
// with the plug-in manager and the accessors it calls. Every transfer is
// bounded by the real field it reaches and converted from and to that
// field's own type, whatever type the name is registered with; fields of
// constant data are read only.
#include "net/net_local.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_atm.h"
#include "records/rec_net.h"
#include "records/rec_scn.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include "net/plugins/plg_dataref_ranges.h"
#include "net/plugins/plg_dataref_table.h"

// Lets a plug-in manager read and write simulator variables by name. A plain name is a table row
// holding a field's address, extent and type; RegisterDataAccessors passes the row's address as
// the reference, and the accessor that gets it back moves numbers as doubles through plg_get and
// plg_put, or copies bytes raw. A computed name passes a selector number instead, on which the
// Custom accessors switch. Accessors that reach simulator data first ask plg_on_main and answer
// zero or do nothing on another thread. Writes turned down through plg_refuse_write add to this
// counter.
int plg_refused_writes = 0;

namespace {

// The only bound on the strided weapon accessors: plg_weapon steps from weapon to weapon without a
// check of its own, so this must not exceed the number of weapons in veh[0].wpn.
constexpr int weapon_count = 25;

enum plg_kind : uint8_t { PK_NONE,
                          PK_I8,
                          PK_U8,
                          PK_I16,
                          PK_I32,
                          PK_F32,
                          PK_F64 };

// Where a reference's values lie: the first element, how many elements of
// the real field follow it (that one included) and their type.
struct plg_field {
    // Null when the name has no field behind it; plg_get then answers 0 and plg_put refuses the
    // write.
    void* data;
    // Counted in elements of `kind`, not in bytes; the byte accessors multiply it by
    // plg_kind_size.
    int32_t extent;
    uint8_t kind;
    // Set when the field's type is const, or by plg_named for a name on the read-only list.
    uint8_t readonly;
};

// Picks the storage kind at compile time. The order of the tests matters: pointers and the exact
// types must be sorted out before the tests by size, or a float would be taken for a 4-byte
// integer. Plain char is a type distinct from unsigned char, so it becomes PK_I8 on every
// platform.
template <typename E>
constexpr uint8_t plg_kind_of()
{
    using T = std::remove_cv_t<E>;
    if constexpr (std::is_pointer_v<T>) return PK_NONE;  // addresses read 0
    else if constexpr (std::is_same_v<T, float>) return PK_F32;
    else if constexpr (std::is_same_v<T, double>) return PK_F64;
    else if constexpr (std::is_same_v<T, unsigned char> || std::is_same_v<T, bool>) return PK_U8;
    else if constexpr (sizeof(T) == 1) return PK_I8;
    else if constexpr (sizeof(T) == 2) return PK_I16;
    else {
        // Stops the build when a table row names a field of another shape, such as a struct or an
        // 8-byte integer, which the accessors could not convert.
        static_assert(std::is_integral_v<T> && sizeof(T) == 4, "a reference reaches a number");
        return PK_I32;
    }
}

// The field `base` (a value or an array) from its element `start` of the
// outermost dimension on.
template <typename T>
plg_field plg_at(T& base, int start)
{
    using E = std::remove_all_extents_t<T>;
    // Counts the scalars over all dimensions, so a multi-dimensional array is treated as one flat
    // run.
    constexpr int total = (int)(sizeof(T) / sizeof(E));
    int step = 1;
    if constexpr (std::is_array_v<T>) step = (int)(sizeof(base[0]) / sizeof(E));
    // For a float[20][4] field and start 3, step is 4 and first is 12, which leaves an extent of
    // 80 - 12 = 68 elements.
    const int first = start * step;
    // A start outside the field, or an element type without a kind, yields a null field with
    // extent 0 instead of a stray address.
    const bool inside = first >= 0 && first < total && plg_kind_of<E>() != PK_NONE;
    // The const is cast away only to fit the common void pointer; the readonly flag taken from E
    // below is what keeps plg_put from writing to constant data.
    E* p = reinterpret_cast<E*>(const_cast<std::remove_cv_t<T>*>(&base));
    return {inside ? static_cast<void*>(const_cast<std::remove_cv_t<E>*>(p + first)) : nullptr,
            inside ? total - first : 0, plg_kind_of<E>(), (uint8_t)std::is_const_v<E>};
}

int plg_kind_size(uint8_t k)
{
    switch (k) {
    case PK_I8:
    case PK_U8: return 1;
    case PK_I16: return 2;
    case PK_F64: return 8;
    case PK_NONE: return 0;
    // Covers PK_I32 and PK_F32, both 4 bytes wide.
    default: return 4;
    }
}

double plg_get(const plg_field& f, int i)
{
    // An index past the real field reads as 0, so a name may offer more elements than its field
    // has.
    if (!f.data || i < 0 || i >= f.extent) return 0.0;
    // The kinds differ in width, so the element is found by byte arithmetic before the cast to its
    // real type.
    const char* p = static_cast<const char*>(f.data) + (size_t)i * (size_t)plg_kind_size(f.kind);
    switch (f.kind) {
    case PK_I8: return *reinterpret_cast<const signed char*>(p);
    case PK_U8: return *reinterpret_cast<const unsigned char*>(p);
    case PK_I16: return *reinterpret_cast<const int16_t*>(p);
    case PK_I32: return *reinterpret_cast<const int32_t*>(p);
    case PK_F32: return *reinterpret_cast<const float*>(p);
    case PK_F64: return *reinterpret_cast<const double*>(p);
    default: return 0.0;
    }
}

template <typename I>
I plg_int(double v)
{
    // Casting a NaN or an out-of-range double to an integer is undefined in C++, hence this test
    // and the clamp below.
    if (!std::isfinite(v)) return 0;
    const double lo = (double)std::numeric_limits<I>::min(), hi = (double)std::numeric_limits<I>::max();
    // Saturates, then drops the fraction: for int16_t, 70000 gives 32767 and -2.9 gives -2.
    return (I)(v < lo ? lo : (v > hi ? hi : v));
}

// What a reference may be written with (plg_dataref_ranges.h): a floating
// field without a row of its own is held to +-PLG_FLOAT_LIMIT.
struct plg_range {
    double lo, hi;
    // A further test on the value after it has been held to lo ... hi; null means that no such
    // test applies.
    bool (*accept)(double);
};

plg_range plg_range_for(const char* name)
{
    const plg_range_row* r = plg_range_row_of(name);
    // The fallback applies whatever the field's type; integer fields are further held to their own
    // type's limits by plg_int.
    return r ? plg_range{r->lo, r->hi, r->accept} : plg_range{-PLG_FLOAT_LIMIT, PLG_FLOAT_LIMIT, nullptr};
}

// A write to a reference that may not be written: ignored and counted.
void plg_refuse_write()
{
    plg_refused_writes++;
}

// A value that is not a number is refused (and counted); any other is held
// to the reference's range.
void plg_put(const plg_field& f, const plg_range& r, int i, double v)
{
    // Tested before the index, so a write to a read-only or absent field is counted for each
    // element an array setter passes in.
    if (f.readonly || !f.data || !std::isfinite(v)) return plg_refuse_write();
    // An element the name offers but the field lacks is dropped without being counted, the
    // counterpart of the 0 that plg_get reads there.
    if (i < 0 || i >= f.extent) return;
    char* p = static_cast<char*>(f.data) + (size_t)i * (size_t)plg_kind_size(f.kind);
    // The clamp comes before accept, so the predicate judges the value that would really be stored
    // and not the one the plug-in sent.
    v = v < r.lo ? r.lo : (v > r.hi ? r.hi : v);
    if (r.accept && !r.accept(v)) return plg_refuse_write();
    switch (f.kind) {
    case PK_I8: *reinterpret_cast<signed char*>(p) = plg_int<signed char>(v); break;
    case PK_U8: *reinterpret_cast<unsigned char*>(p) = plg_int<unsigned char>(v); break;
    case PK_I16: *reinterpret_cast<int16_t*>(p) = plg_int<int16_t>(v); break;
    case PK_I32: *reinterpret_cast<int32_t*>(p) = plg_int<int32_t>(v); break;
    case PK_F32: *reinterpret_cast<float*>(p) = (float)v; break;
    case PK_F64: *reinterpret_cast<double*>(p) = v; break;
    default: break;
    }
}

// One data reference. `count` is the number of elements its name offers
// (bytes for byte arrays), `delta` the stride of a weapon field, `selector`
// the computed value.
struct AVDataItem {
    const char* name;
    int write;
    // May be larger than f.extent; the window of a transfer follows this number, while access to
    // memory follows the extent.
    int count;
    // In bytes, and 0 for rows that are not weapon fields.
    int delta;
    // Passed to the manager in place of the row's address when the table is registered as
    // computed.
    int selector;
    plg_field f;
    plg_range range;
};

// References of writable fields that plug-ins may still only read: the
// transponder's identity, the window's own size, the language of the text
// tables and the texture resolution (a change reloads every aircraft,
// region and picture in the next frame).
const char* const plg_read_only_names[] = {"sim/cockpit/radios/transponder_id", "sim/graphics/view/window_width",
                                           "sim/graphics/view/window_height", "sim/operation/prefs/misc/language",
                                           "sim/graphics/settings/rendering_res"};

// Works on its own copy of the field and compares whole names, so an entry in the list must match
// the table's spelling exactly.
plg_field plg_named(const char* name, plg_field f)
{
    for (const char* r : plg_read_only_names)
        if (std::strcmp(r, name) == 0) f.readonly = 1;
    return f;
}

// A single value: one element, read and written at index 0 of the field that plg_at finds.
#define PLG_ROW_R(n, base, start) {n, 1, 1, 0, 0, plg_named(n, plg_at(base, start)), plg_range_for(n)},
// An array row: `cnt` is what the plug-in is told, while plg_at works out the real extent from the
// field's type.
#define PLG_ROW_A(n, base, start, cnt) {n, 1, cnt, 0, 0, plg_named(n, plg_at(base, start)), plg_range_for(n)},
// Points at the member inside weapon 0 and keeps the size of a whole weapon as the stride;
// plg_weapon derives the other weapons from it.
#define PLG_ROW_O(n, field, start) \
    {n, 1, weapon_count, (int)sizeof(wpn_struct), 0, plg_at(veh[0].wpn[0].field, start), plg_range_for(n)},
// A computed row has no field, only a selector. The accessors receive that selector alone, so the
// count in the row does not reach them.
#define PLG_ROW_C(n, sel) {n, 1, 8, 0, sel, {nullptr, 0, PK_NONE, 1}, plg_range_for(n)},
// A name without a field behind it: it still reports its count, reads as zeros, and its writes are
// refused.
#define PLG_ROW_Z(n, cnt) {n, 1, cnt, 0, 0, {nullptr, 0, PK_NONE, 1}, plg_range_for(n)},
// Expands one list of names into an array of rows. The empty row at the end has a null name, on
// which plg_register stops and which plg_table_counts leaves out.
#define PLG_TABLE(t) \
    const AVDataItem t[] = {PLG_TABLE_##t(PLG_ROW_R, PLG_ROW_A, PLG_ROW_O, PLG_ROW_C, PLG_ROW_Z){}};

PLG_TABLE(gIntItems)
PLG_TABLE(gFloatItems)
PLG_TABLE(gDoubleItems)
PLG_TABLE(gFloatArrayItems)
PLG_TABLE(gIntArrayItems)
PLG_TABLE(gByteArrayItems)
PLG_TABLE(gOffsetFloatItems)
PLG_TABLE(gOffsetIntItems)
PLG_TABLE(gCustomIntItems)
PLG_TABLE(gCustomFloatItems)
PLG_TABLE(gCustomDoubleItems)
PLG_TABLE(gCustomFloatArrayItems)

const AVDataItem& plg_item(void* ref)
{
    return *static_cast<const AVDataItem*>(ref);
}

// Elements n of a transfer of at most `max` from `offset` over `count`
// elements; 0 when the window lies outside.
int plg_window(int count, int offset, int max)
{
    // With a count of 8, offset 6 and max 5 give 2 elements; offset 8 gives none. Since offset is
    // below count here, the subtraction stays positive.
    if (offset < 0 || max <= 0 || offset >= count) return 0;
    return std::min(max, count - offset);
}

// ---- computed values --------------------------------------------------------

constexpr int kViewMapping[21][2] = {
    {1000, 1500}, {1001, 1503}, {1002, 1503}, {1004, 1505}, {1005, 1506}, {1006, 1507}, {1007, 1508}, {1008, 1509}, {1009, 1510}, {1010, 1511}, {1011, 1512}, {1012, 1513}, {1014, 1515}, {1015, 1516}, {1017, 1518}, {1018, 1519}, {1019, 1520}, {1020, 1521}, {1021, 1522}, {1023, 1524}, {1024, 1525}};
// The first column is the number plug-ins use, the second the one kept in atm.cld_type: a stored 2
// is read as 5, and a written 2 is stored as 3.
constexpr int kCloudMapping[6][2] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {5, 2}};

// Translates v from side `from` to the other side of the first pair that
// holds it there; unchanged when none does.
template <size_t N>
int plg_map(const int (&pairs)[N][2], int v, int from)
{
    // The first match wins, which matters where a side repeats: 1001 and 1002 both lead to view
    // 1503, and 1503 reads back as 1001.
    for (size_t k = 0; k < N; k++)
        if (pairs[k][from] == v) return pairs[k][1 - from];
    return v;
}

void plg_press_key(int k)
{
    // Keeps the index inside mnw.key before the key is handed to the platform's key handler.
    if (k >= 0 && k < MNW_KEYS) platform_imports.handlekey(0, mnw.key[k]);
}

int plg_scroll_index()
{
    // Slot 8 is taken only when the cockpit light is on and its picture is available; otherwise
    // views 1500 and 1520 fall back to slot 0.
    const int lit = (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 1 : 0;
    switch (ren.view_type_act) {
    case 1500:
    case 1520: return 8 * lit;
    case 1513:
    case 1506: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505:
    case 1512: return 7;
    default: return 0;
    }
}

float plg_scroll_span()
{
    // The index follows the view active at the moment of the call, so the span can change between
    // two calls when the view does.
    const int i = plg_scroll_index();
    return std::fabs(mnw.look_up_UP[i] - mnw.look_up_DN[i]);
}

float* plg_engine_value(int sel, int e)
{
    // Must list the same selectors as plg_engine_limit. The null for any other selector is also
    // what plg_custom_writable uses to tell which array values can be written.
    switch (sel) {
    case 11: return &flt[0].ENGN_EGT[e];
    case 12: return &flt[0].ENGN_ITT[e];
    case 13: return &flt[0].ENGN_CHT[e];
    case 14: return &flt[0].ENGN_OILP[e];
    case 15: return &flt[0].ENGN_OILT[e];
    default: return nullptr;
    }
}

float plg_engine_limit(int sel)
{
    switch (sel) {
    case 11: return veh[0].max_EGT;
    case 12: return veh[0].max_ITT;
    case 13: return veh[0].max_CHT;
    case 14: return veh[0].max_OILP;
    case 15: return veh[0].max_OILT;
    default: return 0.0f;
    }
}

float plg_wrap360(float a)
{
    // fmod keeps the sign of its argument, so -30 stays -30 and the next line turns it into 330;
    // 370 becomes 10.
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

int plg_sel(void* ref)
{
    // The pointer is a number in disguise and must not be dereferenced; plg_item is only for
    // references of the plain tables.
    return (int)reinterpret_cast<intptr_t>(ref);
}

}  // namespace

// In the order in which the tables are defined above; each count leaves out the closing empty row.
const int plg_table_counts[PLG_DATA_TABLES] = {
    // clang-format off
    (int)std::size(gIntItems) - 1,        (int)std::size(gFloatItems) - 1,
    (int)std::size(gDoubleItems) - 1,     (int)std::size(gFloatArrayItems) - 1,
    (int)std::size(gIntArrayItems) - 1,   (int)std::size(gByteArrayItems) - 1,
    (int)std::size(gOffsetFloatItems) - 1, (int)std::size(gOffsetIntItems) - 1,
    (int)std::size(gCustomIntItems) - 1,  (int)std::size(gCustomFloatItems) - 1,
    // clang-format on
    (int)std::size(gCustomDoubleItems) - 1, (int)std::size(gCustomFloatArrayItems) - 1};

extern "C" {

// ---- plain values ---------------------------------------------------------------

int32_t AVGetIntData(void* ref)
{
    // plg_on_main keeps the pointer it is given and compares it by address; __func__ fits because
    // it lasts for the whole run.
    if (!ref || !plg_on_main(__func__)) return 0;
    return plg_int<int32_t>(plg_get(plg_item(ref).f, 0));
}

void AVSetIntData(void* ref, int32_t v)
{
    if (!ref || !plg_on_main(__func__)) return;
    // Every int32_t is exact in a double, so the range test in plg_put sees the very number the
    // plug-in wrote.
    plg_put(plg_item(ref).f, plg_item(ref).range, 0, v);
}

float AVGetFloatData(void* ref)
{
    if (!ref || !plg_on_main(__func__)) return 0.0f;
    return (float)plg_get(plg_item(ref).f, 0);
}

void AVSetFloatData(void* ref, float v)
{
    if (!ref || !plg_on_main(__func__)) return;
    plg_put(plg_item(ref).f, plg_item(ref).range, 0, v);
}

double AVGetDoubleData(void* ref)
{
    if (!ref || !plg_on_main(__func__)) return 0.0;
    return plg_get(plg_item(ref).f, 0);
}

void AVSetDoubleData(void* ref, double v)
{
    if (!ref || !plg_on_main(__func__)) return;
    plg_put(plg_item(ref).f, plg_item(ref).range, 0, v);
}

float AVGetDoubleDataAsFloat(void* ref)
{
    // The reference and thread checks are made in the double accessor, so a call refused for its
    // thread is remembered under that name.
    return (float)AVGetDoubleData(ref);
}

void AVSetDoubleDataAsFloat(void* ref, float v)
{
    AVSetDoubleData(ref, v);
}

// ---- arrays -----------------------------------------------------------------------

int32_t AVGetIntArrayData(void* ref, int32_t* out, int32_t offset, int32_t max)
{
    if (!ref || !plg_on_main(__func__)) return 0;
    const AVDataItem& it = plg_item(ref);
    // A null buffer asks for the size: the answer is the number of elements offered, whatever
    // offset and max say.
    if (!out) return it.count;
    const int n = plg_window(it.count, offset, max);
    // Elements beyond the real field are filled with 0 and still count towards the number
    // returned.
    for (int i = 0; i < n; i++) out[i] = plg_int<int32_t>(plg_get(it.f, offset + i));
    return n;
}

void AVSetIntArrayData(void* ref, int32_t* in, int32_t offset, int32_t max)
{
    if (!ref || !in || !plg_on_main(__func__)) return;
    const AVDataItem& it = plg_item(ref);
    const int n = plg_window(it.count, offset, max);
    // Each element is judged on its own, so one refused value does not keep the others from being
    // stored.
    for (int i = 0; i < n; i++) plg_put(it.f, it.range, offset + i, in[i]);
}

int32_t AVGetFloatArrayData(void* ref, float* out, int32_t offset, int32_t max)
{
    if (!ref || !plg_on_main(__func__)) return 0;
    const AVDataItem& it = plg_item(ref);
    if (!out) return it.count;
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) out[i] = (float)plg_get(it.f, offset + i);
    return n;
}

void AVSetFloatArrayData(void* ref, float* in, int32_t offset, int32_t max)
{
    if (!ref || !in || !plg_on_main(__func__)) return;
    const AVDataItem& it = plg_item(ref);
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) plg_put(it.f, it.range, offset + i, in[i]);
}

int32_t AVGetByteArrayData(void* ref, void* out, int32_t offset, int32_t max)
{
    if (!ref || !plg_on_main(__func__)) return 0;
    const AVDataItem& it = plg_item(ref);
    if (!out) return it.count;
    const int n = plg_window(it.count, offset, max);
    const int real = it.f.extent * plg_kind_size(it.f.kind);
    // The part of the window the field really holds. With a count of 40 over 24 bytes, offset 20
    // and max 10 give n = 10 and have = 4, and the last 6 bytes are zeroed. An offset beyond the
    // field makes have 0.
    const int have = std::max(0, std::min(n, real - offset));
    if (have > 0) std::memcpy(out, static_cast<const char*>(it.f.data) + offset, (size_t)have);
    if (n > have) std::memset(static_cast<char*>(out) + std::max(have, 0), 0, (size_t)(n - have));
    return n;
}

void AVSetByteArrayData(void* ref, void* in, int32_t offset, int32_t max)
{
    if (!ref || !in || !plg_on_main(__func__)) return;
    const AVDataItem& it = plg_item(ref);
    // Checked once for the whole block, so a refused byte write counts as one, unlike the
    // element-wise setters.
    if (it.f.readonly || !it.f.data) return plg_refuse_write();
    const int n = plg_window(it.count, offset, max);
    const int real = it.f.extent * plg_kind_size(it.f.kind);
    const int have = std::min(n, real - offset);
    // `have` is negative when the offset lies past the real field; the test must come before the
    // cast to size_t, which would turn it into a huge length.
    if (have > 0) std::memcpy(static_cast<char*>(it.f.data) + offset, in, (size_t)have);
}

// ---- weapon fields (strided) ----------------------------------------------------------

namespace {
plg_field plg_weapon(const AVDataItem& it, int i)
{
    plg_field f = it.f;
    if (!f.data) return f;
    // The caller's window keeps i below it.count, which is what holds this step inside the weapon
    // array.
    f.data = static_cast<char*>(f.data) + (size_t)i * (size_t)it.delta;
    // Only index 0 stays valid, so an access cannot run on into the neighbouring elements of the
    // same weapon.
    f.extent = 1;
    return f;
}
}  // namespace

int32_t AVGetIntOffsetArrayData(void* ref, int32_t* out, int32_t offset, int32_t max)
{
    if (!ref || !plg_on_main(__func__)) return 0;
    const AVDataItem& it = plg_item(ref);
    if (!out) return it.count;
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) out[i] = plg_int<int32_t>(plg_get(plg_weapon(it, offset + i), 0));
    return n;
}

void AVSetIntOffsetArrayData(void* ref, int32_t* in, int32_t offset, int32_t max)
{
    if (!ref || !in || !plg_on_main(__func__)) return;
    const AVDataItem& it = plg_item(ref);
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) plg_put(plg_weapon(it, offset + i), it.range, 0, in[i]);
}

int32_t AVGetFloatOffsetArrayData(void* ref, float* out, int32_t offset, int32_t max)
{
    if (!ref || !plg_on_main(__func__)) return 0;
    const AVDataItem& it = plg_item(ref);
    if (!out) return it.count;
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) out[i] = (float)plg_get(plg_weapon(it, offset + i), 0);
    return n;
}

void AVSetFloatOffsetArrayData(void* ref, float* in, int32_t offset, int32_t max)
{
    if (!ref || !in || !plg_on_main(__func__)) return;
    const AVDataItem& it = plg_item(ref);
    const int n = plg_window(it.count, offset, max);
    for (int i = 0; i < n; i++) plg_put(plg_weapon(it, offset + i), it.range, 0, in[i]);
}

// ---- computed values ----------------------------------------------------------------

int32_t AVGetIntDataCustom(void* ref)
{
    // There is no null test in the computed accessors, because the reference is a selector; an
    // unknown one, 0 included, ends in the default branch.
    if (!plg_on_main(__func__)) return 0;
    const int sel = plg_sel(ref);
    switch (sel) {
    case 2: {
        int s = 0;
        if (nav.mode_thro == 10) s |= 1;
        if (nav.mode_hdng == 11) s |= 2;
        if (nav.mode_hdng == 12) s |= 4;
        // Modes 13 ... 17 become bits 8, 16, 32, 64 and 128: mode 15 gives k = 2 and so 8 << 2 =
        // 32.
        for (int k = 0; k < 5; k++)
            if (nav.mode_alt_ == 13 + k) s |= 8 << k;
        if (nav.mode_hnav == 18) s |= 256;
        if (nav.mode_hnav == 19) s |= 512;
        if (nav.mode_vnav == 20) s |= 1024;
        if (nav.mode_vnav == 21) s |= 2048;
        return s;
    }
    case 9: return stg.tran_alpha > 0.3f ? 1 : 0;
    case 10: return nav.map_mode_is_HSI == 0 ? 1 : 0;
    case 19: return plg_map(kViewMapping, ren.view_type_act, 1);
    case 20:
    case 21: return plg_map(kCloudMapping, atm.cld_type[sel - 20], 1);
    default:
        // The selectors stand for flt[1] ... flt[9]; flt[0], whose values the engine and throttle
        // references use, is not reachable here.
        if (sel >= 1000001 && sel <= 1000009) return flt[sel - 1000000].update_type == 3 ? 1 : 0;
        return 0;
    }
}

void AVSetIntDataCustom(void* ref, int32_t v)
{
    if (!plg_on_main(__func__)) return;
    const int sel = plg_sel(ref);
    switch (sel) {
    case 2: {
        // The value is a set of key presses and not a state to store: 5 has bits 0 and 2 and
        // presses keys 10 and 12, while 0 presses key 9 alone.
        if (v == 0) plg_press_key(9);
        // bits 1 ... 1024 press keys 10 ... 20; 512 and 2048 press nothing
        for (int b = 0; b <= 10; b++)
            if ((v & (1 << b)) && b != 9) plg_press_key(10 + b);
        return;
    }
    case 10: nav.map_mode_is_HSI = (v == 0) ? 1 : 0; return;
    case 19: ren.view_type_act = plg_map(kViewMapping, v, 0); return;
    case 20:
    // The clamp catches numbers the table does not hold: 5 is translated to 2, but 9 comes back
    // unchanged and is stored as 5.
    case 21: atm.cld_type[sel - 20] = std::clamp(plg_map(kCloudMapping, v, 0), 0, 5); return;
    default:
        if (sel >= 1000001 && sel <= 1000009) flt[sel - 1000000].update_type = v ? 3 : 1;
        else plg_refuse_write();
        return;
    }
}

float AVGetFloatDataCustom(void* ref)
{
    if (!plg_on_main(__func__)) return 0.0f;
    const int sel = plg_sel(ref);
    switch (sel) {
    // The difference is not wrapped: a stored 5 with a variation of 10 reads as -5. The setter
    // adds the variation again and wraps the sum.
    case 1: return nav.hdg_hold_mag - env.mag_var;
    case 3: return nav.sel_crs_mag[4] - env.mag_var;
    case 4:
    case 5: return nav.OBS_mag[sel - 4] - env.mag_var;
    case 6:
    case 7: return nav.sel_crs_mag[sel - 6] - env.mag_var;
    case 8: return nav.sel_crs_mag[4] - env.mag_var;
    case 16: return flt[0].CONT_thro_use[0];
    case 17: return flt[0].vvi_ind_fpm * con.fpmtomsc;
    // The position is counted from the other end of the span; the setter uses the same formula,
    // which is its own inverse.
    case 18: return plg_scroll_span() - mnw.look_up;
    case 22: return con.sl_P_pas * con.pasto_hg;
    case 23: return con.lcl_P_pas * con.pasto_hg;
    case 24:
    case 25:
    case 26: return atm.set_wind_dir_mag[sel - 24] - env.mag_var;
    default: return 0.0f;
    }
}

void AVSetFloatDataCustom(void* ref, float v)
{
    if (!plg_on_main(__func__)) return;
    // Must come before the clamp and the wrap, since a NaN would pass through both and land in the
    // field.
    if (!std::isfinite(v)) return plg_refuse_write();
    // held as the pilot's own controls hold them: headings and courses
    // within a turn, a throttle within 0 ... 1 (or -2 to give it back),
    // pressures and rates within what the instruments show
    v = std::clamp(v, -1.0e6f, 1.0e6f);
    const int sel = plg_sel(ref);
    switch (sel) {
    case 1: nav.hdg_hold_mag = plg_wrap360(v + env.mag_var); return;
    case 4:
    case 5: nav.OBS_mag[sel - 4] = plg_wrap360(v + env.mag_var); return;
    case 16: {
        // Tested before the value is held to 0 ... 1, where -2 would turn into a closed throttle.
        if (v == -2.0f) {
            net.getting_thro = 0;
            return;
        }
        net.getting_thro = 1;
        // num_engines comes from the aircraft's data; holding it to FLT_ENGINES keeps the loop
        // inside CONT_thro_use.
        const int n = std::clamp((int)veh[0].num_engines, 0, FLT_ENGINES);
        for (int e = 0; e < n; e++) flt[0].CONT_thro_use[e] = std::clamp(v, 0.0f, 1.0f);
        return;
    }
    case 17: flt[0].vvi_ind_fpm = v * con.msctofpm; return;
    // With a span of 100, writing 30 sets look_up to 70, and reading gives 100 - 70 = 30 again.
    case 18: mnw.look_up = plg_scroll_span() - v; return;
    // The bounds apply to the plug-in's own unit, before the conversion: 40 is stored as 35 times
    // the factor.
    case 22: con.sl_P_pas = std::clamp(v, 25.0f, 35.0f) * con.hg_topas; return;
    case 23: con.lcl_P_pas = std::clamp(v, 0.0f, 35.0f) * con.hg_topas; return;
    case 24:
    case 25:
    case 26: atm.set_wind_dir_mag[sel - 24] = plg_wrap360(v + env.mag_var); return;
    default: plg_refuse_write(); return;
    }
}

double AVGetDoubleDataCustom(void*)
{
    return 0.0;
}

void AVSetDoubleDataCustom(void*, double) { plg_refuse_write(); }

int32_t AVGetFloatArrayDataCustom(void* ref, float* out, int32_t offset, int32_t max)
{
    if (!plg_on_main(__func__)) return 0;
    // The selector leads to no table row, so the size comes from the constant that also bounds the
    // engine arrays.
    if (!out) return FLT_ENGINES;
    const int sel = plg_sel(ref);
    const int n = plg_window(FLT_ENGINES, offset, max);
    const float lim = plg_engine_limit(sel);
    for (int i = 0; i < n; i++) {
        const float* v = plg_engine_value(sel, offset + i);
        // A limit of 0 would divide by zero, so the ratio reads as 0; otherwise 400 against a
        // limit of 800 reads as 0.5.
        out[i] = (v && lim != 0.0f) ? *v / lim : 0.0f;
    }
    return n;
}

void AVSetFloatArrayDataCustom(void* ref, float* in, int32_t offset, int32_t max)
{
    if (!in || !plg_on_main(__func__)) return;
    const int sel = plg_sel(ref);
    const int n = plg_window(FLT_ENGINES, offset, max);
    // ratios of the engine's limit: a few times the limit at most
    for (int i = 0; i < n; i++) {
        if (!std::isfinite(in[i])) {
            plg_refuse_write();
            continue;
        }
        // The inverse of the getter: 0.5 with a limit of 800 stores 400, and 12 is held to 10 and
        // stores 8000. A selector without an engine value changes nothing.
        if (float* v = plg_engine_value(sel, offset + i)) *v = std::clamp(in[i], 0.0f, 10.0f) * plg_engine_limit(sel);
    }
}

}  // extern "C"

// ---- registration ------------------------------------------------------------------

namespace {

// Computed values a write changes (the others only read).
bool plg_custom_writable(int type, int sel)
{
    // These lists must follow the cases of the setters. Selector 9, for example, can be read but
    // is refused by AVSetIntDataCustom, so it is missing here.
    if (type == AVPM_INT) return sel == 2 || sel == 10 || sel == 19 || sel == 20 || sel == 21 || (sel >= 1000001 && sel <= 1000009);
    // Only asks whether the selector has an address; the value of engine 0 is not read.
    if (type == AVPM_FLOAT_ARRAY) return plg_engine_value(sel, 0) != nullptr;
    if (type == AVPM_FLOAT) return sel == 1 || sel == 4 || sel == 5 || (sel >= 16 && sel <= 18) || sel == 22 ||
                                   sel == 23 || (sel >= 24 && sel <= 26);
    return false;
}

// The flag a reference is registered with: 1 when a write can change it.
int plg_item_writable(const AVDataItem& it, bool computed, int type)
{
    if (computed) return plg_custom_writable(type, it.selector) ? 1 : 0;
    // A name whose field is absent or read only is registered with 0, in line with what plg_put
    // would refuse.
    return it.f.data && !it.f.readonly ? 1 : 0;
}

// One slot for each accessor the manager can be given; a slot left null means that the table
// offers no access of that type.
struct plg_accessors {
    AVPMGetInt_f gi;
    AVPMSetInt_f si;
    AVPMGetFloat_f gf;
    AVPMSetFloat_f sf;
    AVPMGetDouble_f gd;
    AVPMSetDouble_f sd;
    AVPMGetIntArray_f gia;
    AVPMSetIntArray_f sia;
    AVPMGetFloatArray_f gfa;
    AVPMSetFloatArray_f sfa;
    AVPMGetBytes_f gb;
    AVPMSetBytes_f sb;
};

void plg_register(AVPMRegisterDataAccessor_f reg, const AVDataItem* table, int type,
                  const plg_accessors& a, bool computed)
{
    for (const AVDataItem* it = table; it->name; it++) {
        // The row's address can be handed out for good because the tables live as long as the
        // program does.
        void* ref = computed ? reinterpret_cast<void*>((intptr_t)it->selector)
                             : const_cast<AVDataItem*>(it);
        reg(it->name, type, plg_item_writable(*it, computed, type), a.gi, a.si, a.gf, a.sf, a.gd, a.sd, a.gia,
            a.sia, a.gfa, a.sfa, a.gb, a.sb, ref, ref);
    }
}

}  // namespace

void RegisterDataAccessors(AVPMRegisterDataAccessor_f reg)
{
    // The manager library may lack the registration entry, and its pointer is then null.
    if (!reg) return;
    plg_accessors a{};
    a.gi = AVGetIntData;
    a.si = AVSetIntData;
    plg_register(reg, gIntItems, AVPM_INT, a, false);
    // Clears the previous table's accessors, so that float names are not registered with the
    // integer ones as well; the same reset stands before each table.
    a = {};
    a.gf = AVGetFloatData;
    a.sf = AVSetFloatData;
    plg_register(reg, gFloatItems, AVPM_FLOAT, a, false);
    a = {};
    a.gf = AVGetDoubleDataAsFloat;
    a.sf = AVSetDoubleDataAsFloat;
    a.gd = AVGetDoubleData;
    a.sd = AVSetDoubleData;
    // Offered under both types, so a plug-in that asks for a float reaches the double field
    // through the AsFloat wrappers.
    plg_register(reg, gDoubleItems, AVPM_FLOAT | AVPM_DOUBLE, a, false);
    a = {};
    a.gfa = AVGetFloatArrayData;
    a.sfa = AVSetFloatArrayData;
    plg_register(reg, gFloatArrayItems, AVPM_FLOAT_ARRAY, a, false);
    a = {};
    a.gia = AVGetIntArrayData;
    a.sia = AVSetIntArrayData;
    plg_register(reg, gIntArrayItems, AVPM_INT_ARRAY, a, false);
    a = {};
    a.gb = AVGetByteArrayData;
    a.sb = AVSetByteArrayData;
    plg_register(reg, gByteArrayItems, AVPM_BYTES, a, false);
    a = {};
    a.gfa = AVGetFloatOffsetArrayData;
    a.sfa = AVSetFloatOffsetArrayData;
    plg_register(reg, gOffsetFloatItems, AVPM_FLOAT_ARRAY, a, false);
    a = {};
    a.gia = AVGetIntOffsetArrayData;
    a.sia = AVSetIntOffsetArrayData;
    plg_register(reg, gOffsetIntItems, AVPM_INT_ARRAY, a, false);
    a = {};
    a.gi = AVGetIntDataCustom;
    a.si = AVSetIntDataCustom;
    // The last argument makes plg_register pass selectors; the Custom accessors would misread a
    // row address, and the plain ones would dereference a selector.
    plg_register(reg, gCustomIntItems, AVPM_INT, a, true);
    a = {};
    a.gf = AVGetFloatDataCustom;
    a.sf = AVSetFloatDataCustom;
    plg_register(reg, gCustomFloatItems, AVPM_FLOAT, a, true);
    a = {};
    a.gf = AVGetFloatDataCustom;
    a.sf = AVSetFloatDataCustom;
    a.gd = AVGetDoubleDataCustom;
    a.sd = AVSetDoubleDataCustom;
    plg_register(reg, gCustomDoubleItems, AVPM_FLOAT | AVPM_DOUBLE, a, true);
    a = {};
    a.gfa = AVGetFloatArrayDataCustom;
    a.sfa = AVSetFloatArrayDataCustom;
    plg_register(reg, gCustomFloatArrayItems, AVPM_FLOAT_ARRAY, a, true);
}
