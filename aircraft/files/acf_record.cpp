// The aircraft record's layout: every offset pinned, the field table the file
// code walks, the image codec and the byte-order conversion.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstring>
#include <utility>

#include "aircraft/aircraft_local.h"
#include "records/rec_stl.h"

// ---- layout pins ------------------------------------------------------------------
#define VEH_PIN(name, offset, type, dims) \
    static_assert(offsetof(veh_struct, name) == (offset), "offset of " #name);
#define VEH_PIN_PAD(name, offset, bytes) \
    static_assert(offsetof(veh_struct, name) == (offset), "offset of " #name);
// Each row expands to a compile-time check, so moving or resizing a member without changing its
// row stops the build. The file code below relies on this, because it reaches members by offset
// and not by name.
VEH_BODY_LAYOUT(VEH_PIN, VEH_PIN_PAD)
VEH_TAIL_LAYOUT(VEH_PIN)
static_assert(offsetof(veh_struct, end_of_data) == ACF_BODY_BYTES, "the body ends at end_of_data");
#undef VEH_PIN
#undef VEH_PIN_PAD

// ---- the field table ----------------------------------------------------------------
namespace {
// Left undefined for the general case, so a row with an element type not listed below fails to
// compile.
template <class T>
struct acf_elem;
// Peels one dimension at a time down to the scalar: float[3][4] yields 4 bytes, and VEH_ROW then
// counts 48 / 4 = 12 elements.
template <class T, std::size_t N>
struct acf_elem<T[N]> : acf_elem<T> {
};
template <>
struct acf_elem<int32_t> {
    static constexpr int bytes = 4;
};
template <>
struct acf_elem<float> {
    static constexpr int bytes = 4;
};
template <>
struct acf_elem<char> {
    static constexpr int bytes = 1;
};
}  // namespace

#define VEH_ROW(name, offset, type, dims) \
    {#name, offset, acf_elem<type>::bytes, \
     int32_t(sizeof(veh_struct::name) / acf_elem<type>::bytes), 0},
// Padding rows count single bytes, so the codec copies them but the byte reversal skips them. The
// last column marks them with 1.
#define VEH_ROW_PAD(name, offset, bytes) {#name, offset, 1, bytes, 1},
const acf_field_t acf_body_fields[] = {VEH_BODY_LAYOUT(VEH_ROW, VEH_ROW_PAD)};
#undef VEH_ROW
#undef VEH_ROW_PAD
const int acf_body_field_count = int(sizeof(acf_body_fields) / sizeof(acf_body_fields[0]));

// ---- image codec ----------------------------------------------------------------------
void acf_record_from_bytes(void* record, const acf_field_t* fields, int count,
                           const unsigned char* image, int n)
{
    // Copies the rows that the first n bytes of the image cover and leaves the rest of the record
    // as it was. Words are read lowest byte first; a file stored the other way round needs
    // acf_reverse_numbers afterwards.
    unsigned char* rec = static_cast<unsigned char*>(record);
    for (int f = 0; f < count; f++) {
        const acf_field_t& d = fields[f];
        const int len = d.elem_bytes * d.count;
        // Stopping at the first row past the end is right only while the rows are in ascending
        // order of offset.
        if (d.offset >= n) break;
        // With a row of five floats at offset 100 and n = 110, have is 10: the loop below copies
        // the words at 0 and 4, and the last three floats keep their old values.
        const int have = (d.offset + len <= n) ? len : n - d.offset;
        if (d.elem_bytes == 1) {
            std::memcpy(rec + d.offset, image + d.offset, size_t(have));
            continue;
        }
        // A word cut off by the end of a short file stays as it was.
        for (int k = 0; k + 4 <= have; k += 4) {
            const unsigned char* b = image + d.offset + k;
            // Built by shifts, so the result does not depend on the byte order of the machine: 78
            // 56 34 12 becomes 0x12345678.
            const uint32_t w = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                               uint32_t(b[3]) << 24;
            std::memcpy(rec + d.offset + k, &w, 4);
        }
    }
}

void acf_body_from_bytes(veh_struct& v, const unsigned char* image, int n)
{
    acf_record_from_bytes(&v, acf_body_fields, acf_body_field_count, image, n);
}

// The inverse of acf_body_from_bytes for a whole body. No length is passed, so the image must have
// room for all rows; bytes that no row covers are not written. Words go out lowest byte first,
// whatever is_APL holds.
void acf_body_to_bytes(const veh_struct& v, unsigned char* image)
{
    const unsigned char* rec = reinterpret_cast<const unsigned char*>(&v);
    for (int f = 0; f < acf_body_field_count; f++) {
        const acf_field_t& d = acf_body_fields[f];
        const int len = d.elem_bytes * d.count;
        if (d.elem_bytes == 1) {
            std::memcpy(image + d.offset, rec + d.offset, size_t(len));
            continue;
        }
        for (int k = 0; k < len; k += 4) {
            uint32_t w;
            std::memcpy(&w, rec + d.offset + k, 4);
            unsigned char* b = image + d.offset + k;
            b[0] = (unsigned char)w;
            b[1] = (unsigned char)(w >> 8);
            b[2] = (unsigned char)(w >> 16);
            b[3] = (unsigned char)(w >> 24);
        }
    }
}

// ---- byte order -----------------------------------------------------------------------
void acf_reverse_numbers(void* record, const acf_field_t* fields, int count)
{
    unsigned char* rec = static_cast<unsigned char*>(record);
    // Only numbers are reversed: texts and byte fields were stored byte by
    // byte and come back whole.
    for (int f = 0; f < count; f++) {
        const acf_field_t& d = fields[f];
        if (d.elem_bytes != 4) continue;
        // Swapped as bytes and never loaded as floats, since a reversed float can be any bit
        // pattern.
        unsigned char* b = rec + d.offset;
        for (int k = 0; k < d.count; k++, b += 4) {
            std::swap(b[0], b[3]);
            std::swap(b[1], b[2]);
        }
    }
}

void rev_bytes_new(int p)
{
    // Zero reads the same in either byte order, so the flag can be tested before it has been
    // reversed itself. The reversal leaves it non-zero, so a second call would turn the numbers
    // back again.
    if (veh[p].is_APL == 0) return;
    acf_reverse_numbers(&veh[p], acf_body_fields, acf_body_field_count);
}

void acf_take_image(int p, const unsigned char* image, int n)
{
    // The body must be loaded first, because rev_bytes_new takes its decision from the is_APL that
    // came with the image.
    acf_body_from_bytes(veh[p], image, n);
    rev_bytes_new(p);
}

// ---- counts ---------------------------------------------------------------------------
namespace {
int acf_hold(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

void acf_hold_counts(int p)
{
    // A damaged or hostile file must not send the loops that use these
    // counts outside the arrays they index.
    veh_struct& v = veh[p];
    for (int i = 0; i < VEH_PARTS; i++) v.els[i] = acf_hold(v.els[i], 0, VEH_ELS);
    v.num_engines = acf_hold(v.num_engines, 0, VEH_ENGINES);
    v.num_thrustpoints = acf_hold(v.num_thrustpoints, 0, VEH_ENGINES);
    v.num_tanks = acf_hold(v.num_tanks, 0, VEH_TANKS);
    // The limit is one lower than for the other counts, so the count itself stays below
    // VEH_DETENTS.
    v.flap_detents = acf_hold(v.flap_detents, 0, VEH_DETENTS - 1);
    // Anything outside 67 to 72 falls back to 67, not to the nearest end: 73 becomes 67, too.
    if (v.steer_gear < 67 || v.steer_gear > 72) v.steer_gear = 67;
}

// Forces instrument sizes into range in the record itself and returns how many were changed.
// *first is the index of the first one, or -1; *first_was gets its old value and is not written if
// nothing changed.
int acf_hold_ins_sizes(int p, int* first, float* first_was)
{
    veh_struct& v = veh[p];
    int held = 0;
    *first = -1;
    for (int i = 0; i < VEH_INS; i++) {
        float& s = v.ins_size[i];
        // An entry of type -1 may have size zero; the others need at least ACF_INS_SIZE_MIN.
        const float lo = v.ins_type[i] == -1 ? 0.0f : ACF_INS_SIZE_MIN;
        // A size that is not finite is neither changed nor counted here.
        if (!std::isfinite(s) || (s >= lo && s <= ACF_INS_SIZE_MAX)) continue;
        if (held++ == 0) {
            *first = i;
            *first_was = s;
        }
        // Only sizes below lo or above the maximum get this far, so one test picks the limit.
        s = s < lo ? lo : ACF_INS_SIZE_MAX;
    }
    return held;
}

bool acf_ins_placed(int p, int i)
{
    const veh_struct& v = veh[p];
    const float x = v.ins_x[i], y = v.ins_y[i];
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= ACF_INS_PLACE_MAX &&
           std::fabs(y) <= ACF_INS_PLACE_MAX;
}

// Only reports: it counts the entries in use that fail acf_ins_placed and changes nothing. Without
// any, *first is -1 and the other two outputs are not written.
int acf_ins_misplaced(int p, int* first, int* first_is_y, float* first_at)
{
    const veh_struct& v = veh[p];
    int out = 0;
    *first = -1;
    for (int i = 0; i < VEH_INS; i++) {
        if (v.ins_type[i] == -1 || acf_ins_placed(p, i)) continue;
        if (out++ == 0) {
            *first = i;
            // If x is good, y must be the one that failed. If both are bad, x is reported.
            const float x = v.ins_x[i];
            *first_is_y = std::isfinite(x) && std::fabs(x) <= ACF_INS_PLACE_MAX;
            *first_at = *first_is_y ? v.ins_y[i] : x;
        }
    }
    return out;
}

// ---- numbers a flight can use -------------------------------------------------------
namespace {
template <class T>
bool acf_all_finite(const T&)
{
    return true;
}  // whole numbers and text
// Must stay above the array template: float belongs to no namespace, so the template finds only
// overloads declared before it. Below it, floats in arrays would fall to the catch-all and pass
// unchecked.
bool acf_all_finite(const float& f) { return std::isfinite(f); }
template <class T, std::size_t N>
bool acf_all_finite(const T (&a)[N])
{
    for (const T& e : a)
        if (!acf_all_finite(e)) return false;
    return true;
}
}  // namespace

namespace {
// These texts must match the member names in VEH_BODY_LAYOUT, as the macro below passes the name
// it makes from the row.
bool acf_limit_field(const char* name) { return std::strcmp(name, "cgZ_fwd") == 0 || std::strcmp(name, "cgZ_aft") == 0; }
}  // namespace

// Returns the name of the first bad field in layout order, or nullptr. The name is a string
// literal, so it outlives v.
const char* acf_first_nonfinite(const veh_struct& v)
{
// The CG limits are the exception: the build-up holds a limit that is no
// number a centimetre either side of the CG, as a file without limits asks.
#define VEH_FINITE(name, offset, type, dims) \
    if (!acf_all_finite(v.name) && !acf_limit_field(#name)) return #name;
#define VEH_FINITE_PAD(name, offset, bytes)
    VEH_BODY_LAYOUT(VEH_FINITE, VEH_FINITE_PAD)
#undef VEH_FINITE
#undef VEH_FINITE_PAD
    return nullptr;
}

std::string acf_words(int text, const char* english, std::initializer_list<std::string> fills)
{
    // A text number out of range or an empty table entry falls back to the English words.
    std::string out = text >= 0 && text < STL_TEXTS && !stl.text[text].empty() ? stl.text[text] : english;
    std::size_t at = 0;
    for (const std::string& fill : fills) {
        at = out.find("%s", at);
        if (at == std::string::npos) break;
        out.replace(at, 2, fill);
        // Searching goes on behind the inserted text, so a "%s" inside a fill is not replaced.
        // Surplus fills are dropped, and surplus marks stay in the text.
        at += fill.size();
    }
    return out;
}

// Returns an empty string if it finds no damage, otherwise a sentence for the user. The tests
// build on each other: the header must be there before the version is read, and the length must be
// right before the body is decoded. The veh slots are not touched.
std::string acf_file_damage(const std::string& stl_path)
{
    // the words in the language's text table
    constexpr int txt_no_open = 963, txt_in_header = 964, txt_no_acf = 965, txt_version = 966, txt_cut = 967,
                  txt_long = 968, txt_no_number = 969;
    std::string path = stl_path;
    set_dir_chars(&path);
    path = IO_resolve_path(path);
    // a folder, a device or a pipe is no file to open
    const int fd = IO_open_checked(path, nullptr, nullptr);
    std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "rb");
    if (!f) {
        // fdopen takes over the descriptor only when it succeeds; after a failure it must be
        // closed here. Otherwise fclose closes both.
        if (fd >= 0) close(fd);
        return acf_words(txt_no_open, "I could not open it.");
    }
    // one byte more than a whole file, to see one that is too long
    static unsigned char file[ACF_FILE_BYTES + 1];
    const std::size_t n = std::fread(file, 1, sizeof file, f);
    std::fclose(f);

    if (n < 5) return acf_words(txt_in_header, "It ends inside its header.");
    const unsigned char mark = file[0];
    if (mark != 'i' && mark != 'a') return acf_words(txt_no_acf, "It is not an aircraft file.");
    const unsigned char* b = file + 1;
    // The mark gives the byte order of the version: 'i' followed by 58 02 00 00 and 'a' followed
    // by 00 00 02 58 both mean 600.
    const int32_t version = mark == 'i' ? int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                                  uint32_t(b[3]) << 24)
                                        : int32_t(uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 |
                                                  uint32_t(b[0]) << 24);
    // the older versions are converted field by field as they are read
    if (version == 600 || version == 626 || version == 700) return std::string();
    if (version != ACF_VERSION) return acf_words(txt_version, "It is of a version (%s) Aviora does not read.", {std::to_string(version)});
    if (n < std::size_t(ACF_FILE_BYTES))
        return acf_words(txt_cut, "It is cut short: %s of its %s bytes are there.",
                         {std::to_string(n), std::to_string(ACF_FILE_BYTES)});
    if (n > std::size_t(ACF_FILE_BYTES)) return acf_words(txt_long, "It is longer than an aircraft file.");

    static veh_struct scratch;
    // The body starts behind the mark and the four version bytes.
    acf_body_from_bytes(scratch, file + 5, ACF_BODY_BYTES);
    // From here the flag inside the body decides on the reversal, as in rev_bytes_new, not the
    // mark in the header.
    if (scratch.is_APL != 0) acf_reverse_numbers(&scratch, acf_body_fields, acf_body_field_count);
    if (const char* bad = acf_first_nonfinite(scratch))
        return acf_words(txt_no_number, "Its value '%s' is not a number.", {bad});
    return std::string();
}
