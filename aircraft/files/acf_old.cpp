// Older aircraft files: the older record's layout pinned, its field table,
// its byte-order conversion and the loader of versions 600, 626 and 700.
#include <cstddef>
#include <cstring>
#include <utility>

#include "aircraft/aircraft_local.h"

OLD_planestruct old;

// ---- layout pins and the field table ------------------------------------------------
#define OLD_PIN(name, offset, type, dims) \
    static_assert(offsetof(OLD_planestruct, name) == (offset), "offset of " #name);
OLD_LAYOUT(OLD_PIN)
#undef OLD_PIN
static_assert(offsetof(OLD_planestruct, wpn_name) == OLD_BODY_600_BYTES, "a version-600 body ends before wpn_name");

namespace {
template <class T>
struct old_elem;
template <class T, std::size_t N>
struct old_elem<T[N]> : old_elem<T> {
};
template <>
struct old_elem<int32_t> {
    static constexpr int bytes = 4;
};
template <>
struct old_elem<float> {
    static constexpr int bytes = 4;
};
template <>
struct old_elem<char> {
    static constexpr int bytes = 1;
};
}  // namespace

#define OLD_ROW(name, offset, type, dims) \
    {#name, offset, old_elem<type>::bytes, int32_t(sizeof(OLD_planestruct::name) / old_elem<type>::bytes), 0},
const acf_field_t old_body_fields[] = {OLD_LAYOUT(OLD_ROW)};
#undef OLD_ROW
const int old_body_field_count = int(sizeof(old_body_fields) / sizeof(old_body_fields[0]));

namespace {

unsigned char old_image[OLD_BODY_BYTES];

// Decodes the first n bytes of a little-endian body into `old` field by
// field; what the body does not reach keeps its value.
void old_from_bytes(const unsigned char* image, int n)
{
    acf_record_from_bytes(&old, old_body_fields, old_body_field_count, image, n);
}

// Reads up to `bytes` of the open current input stream into `old`.
void old_read(int bytes)
{
    VInStream& s = inf[inf_use];
    s.read(reinterpret_cast<char*>(old_image), bytes);
    const int got = int(s.gcount());
    s.close();
    old_from_bytes(old_image, got);
}

void old_convert(int p)
{
    rev_bytes_old();
    ACF_old_to_new(p);
    ACF_update(p);
    for (int k = OLD_INS; k < VEH_INS; k++) veh[p].ins_type[k] = -1;
}

// A version-700 body: the current layout with the 200-slot panel block and
// the older HUD and instrument codes.
void old_settle_700(int p)
{
    veh_struct& v = veh[p];
    rev_bytes_new(p);
    ACF_update(p);

    ins_struct_730 blk;
    std::memcpy(&blk, reinterpret_cast<const unsigned char*>(&v) + offsetof(veh_struct, ins_type), sizeof blk);
    for (int k = 0; k < OLD_INS; k++) {
        v.ins_type[k] = blk.ins_type[k];
        v.ins_size[k] = blk.ins_size[k];
        v.ins_x[k] = blk.ins_x[k];
        v.ins_y[k] = blk.ins_y[k];
    }
    for (int k = OLD_INS; k < VEH_INS; k++) v.ins_type[k] = -1;

    if (v.has_HOOPS_HUD == 1)
        v.has_HOOPS_HUD = 0;
    else if (v.has_HOOPS_HUD == 2)
        v.has_HOOPS_HUD = 1;
    for (int k = 0; k < OLD_INS; k++)
        if (v.ins_type[k] >= 193 && v.ins_type[k] <= 205) v.ins_type[k] = 193;
}

}  // namespace

void rev_bytes_old()
{
    if (old.is_APL == 0) return;
    // The steering flags are byte fields and come back whole.
    acf_reverse_numbers(&old, old_body_fields, old_body_field_count);
}

int OLD_IO_acf(const std::string& path, int p)
{
    // Nothing of an earlier file's body may leak into this aircraft, even
    // where a cut file does not reach.
    std::memset(&old, 0, sizeof old);
    if (inf_open(path, 4, 600, 0)) {
        old_read(OLD_BODY_600_BYTES);
        old_convert(p);
        return 1;
    }
    if (inf_open(path, 4, 626, 0)) {
        old_read(OLD_BODY_BYTES);
        old_convert(p);
        return 1;
    }
    if (!inf_open(path, 4, 700, 0)) return 0;
    static unsigned char image[ACF_BODY_BYTES];
    VInStream& s = inf[inf_use];
    s.read(reinterpret_cast<char*>(image), ACF_BODY_BYTES);
    const int got = int(s.gcount());
    s.close();
    acf_body_from_bytes(veh[p], image, got);
    old_settle_700(p);
    return 1;
}
