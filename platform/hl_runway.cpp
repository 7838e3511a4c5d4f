// Runway lighting codes and designators, custom-scenery and tile paths, and
// the search by identifier.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/shell/shell.h"
#include "platform/hl_types.h"
#include "platform/hl_util.h"
#include "records/rec_region.h"
#include "records/rec_env.h"
#include "records/rec_navdb.h"

void code_to_lgts(int* lights1, int* lights2, int* lights3, int code)
{
    const int hi = code / 1000;
    const int part[2] = {hi, code - 1000 * hi};
    // Each step takes its amount off what the steps before it left.
    struct Step {
        int amount;
        int which;  // 1, 2 or 3: the light value it sets
        int value;
    };
    static const Step steps[] = {
        {400, 1, 3},
        {300, 1, 2},
        {200, 1, 1},
        {100, 1, 0},
        {60, 2, 5},
        {50, 2, 4},
        {40, 2, 3},
        {30, 2, 2},
        {20, 2, 1},
        {10, 2, 0},
        {8, 3, 7},
        {7, 3, 6},
        {6, 3, 5},
        {5, 3, 4},
        {4, 3, 3},
        {3, 3, 2},
        {2, 3, 1},
        {1, 3, 0},
    };
    for (int end = 0; end < 2; end++) {
        int* out[4] = {nullptr, &lights1[end], &lights2[end], &lights3[end]};
        *out[1] = *out[2] = *out[3] = 1;
        int v = part[end];
        for (const Step& s : steps) {
            if (v >= s.amount) {
                *out[s.which] = s.value;
                v -= s.amount;
            }
        }
    }
}

namespace {

// n digits of |v| with leading zeros, each digit outside 0..9 written '0'.
void append_signed_digits(std::string* s, int v, int n)
{
    s->push_back(v < 0 ? '-' : '+');
    int64_t a = v < 0 ? -(int64_t)v : (int64_t)v;
    int64_t scale = 1;
    for (int i = 1; i < n; i++) scale *= 10;
    for (int i = 0; i < n; i++) {
        const int64_t d = a / scale;
        s->push_back((d >= 0 && d <= 9) ? (char)('0' + d) : '0');
        a -= d * scale;
        scale /= 10;
    }
}

}  // namespace

void return_latlon_str_ENV(int lat, int lon, std::string* path)
{
    const int lat10 = (int)(((int64_t)lat + 90) / 10 * 10 - 90);
    const int lon10 = (int)(((int64_t)lon + 180) / 10 * 10 - 180);
    std::string s;
    s.reserve(19);
    append_signed_digits(&s, lat10, 2);
    append_signed_digits(&s, lon10, 3);
    s.push_back('/');
    append_signed_digits(&s, lat, 2);
    append_signed_digits(&s, lon, 3);
    s += ".env";
    *path = s;
}

void rel_abs_custom_file_path(int type, std::string* relative, std::string* absolute,
                              int to_absolute)
{
    std::string prefix;
    if (stl.custom_scene_path.empty()) {
        prefix = cus_path;
    } else if (type == 5) {
        prefix = stl.custom_scene_path + "custom objects:";
    } else if (type == 18) {
        prefix = stl.custom_scene_path + "custom terrain textures:";
    } else {
        __MACIBM_alert(0, "Bad get_custom_file type!", "", "", "", ALERT_FATAL, "HL_MATH_FUN", 247);
        return;
    }

    if (to_absolute) {
        *absolute = prefix + *relative;
        if (type == 5) *absolute += ".obj";
        if (type == 18) *absolute += ".bmp";
    } else {
        std::string copy = *absolute;
        if (copy.size() > 4) copy.resize(copy.size() - 4);
        copy.erase(0, prefix.size());
        *relative = copy;
    }
}

namespace {

// One character of a runway number: a digit, a sign as +1 or -1, else 0.
int rway_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c == '+') return 1;
    if (c == '-') return -1;
    return 0;
}

}  // namespace

void get_rway_strings(int apt, int rwy, std::string* end_string, std::string* opposite_string)
{
    if (apt < 0 || (std::size_t)apt >= vec_apt.size() || rwy < 0 ||
        (std::size_t)rwy >= vec_apt[apt].rwy.size()) {
        end_string->clear();
        opposite_string->clear();
        return;
    }
    const char* num = vec_apt[apt].rwy[rwy].num_str;
    const std::size_t len = strnlen(num, sizeof(vec_apt[apt].rwy[rwy].num_str));
    const char c0 = len > 0 ? num[0] : '\0';
    const char c1 = len > 1 ? num[1] : '\0';
    const char c2 = len > 2 ? num[2] : '\0';

    // The first end: c0, blank, c1, blank, c2 (a string ends at its terminator).
    std::string first;
    const char chars[5] = {c0, ' ', c1, ' ', c2};
    for (char c : chars) {
        if (c == '\0') break;
        first.push_back(c);
    }

    if (c0 == 'x') {
        *end_string = first;
        *opposite_string = first;
        return;
    }
    if (c0 == 'H') {
        // The pad's third character is dropped for the direction; a
        // two-character name ("H1") keeps its blank before it.
        if (c2 != '\0') first.pop_back();
        if (first.back() != ' ') first.push_back(' ');
        *end_string = first + MACIBM_text_or(1135, "to North");
        *opposite_string = first + MACIBM_text_or(1136, "to South");
        return;
    }

    const int n = (c0 == '\0') ? -1 : rway_digit(c0) * 10 + rway_digit(c1);
    int m = n + 18;
    while (m > 36) m -= 36;
    while (m < 1) m += 36;

    std::string opposite;
    opposite.push_back((char)('0' + m / 10));
    opposite.push_back(' ');
    opposite.push_back((char)('0' + m % 10));
    opposite.push_back(' ');
    switch (c2) {
    case 'x': opposite.push_back('x'); break;
    case 'L': opposite.push_back('R'); break;
    case 'R': opposite.push_back('L'); break;
    case 'C': opposite.push_back('C'); break;
    default: break;
    }
    *end_string = first;
    *opposite_string = opposite;
}

int get_index_from_id(std::string id, int type, int* index, float lat, float lon)
{
    // A text from a fixed-width field (an emptied plan entry is five blanks,
    // typed over from the left) carries the field's blanks behind the word.
    while (!id.empty() && id.back() == ' ') id.pop_back();
    if (id.size() >= 4 && id[3] == ' ') id.pop_back();
    if (id.size() >= 3 && id[2] == ' ') id.pop_back();

    if (type == 13) {
        *index = 0;
        return 1;
    }

    float best = 999.9f;
    int found = 0;
    // The record's identifier field may be filled to its last byte.
    auto consider = [&](const char* name, std::size_t dim, float at_lat, float at_lon, int i) {
        if (std::string_view(name, strnlen(name, dim)) != id) return;
        const float d = std::sqrt((at_lat - lat) * (at_lat - lat) + (at_lon - lon) * (at_lon - lon));
        if (d < best) {
            best = d;
            *index = i;
            found = 1;
        }
    };

    if (type == 1) {
        for (std::size_t i = 0; i < vec_apt.size(); i++) {
            const vec_apt_struct& a = vec_apt[i];
            if (a.rwy.empty()) continue;  // no position to measure from
            consider(a.apt_id, sizeof a.apt_id, a.rwy[0].lat, a.rwy[0].lon, (int)i);
        }
    } else if (type == 11) {
        for (std::size_t i = 0; i < vec_fix.size(); i++)
            consider(vec_fix[i].fix_name, sizeof vec_fix[i].fix_name, vec_fix[i].lat, vec_fix[i].lon, (int)i);
    } else {
        for (std::size_t i = 0; i < vec_nav.size(); i++)
            if (vec_nav[i].type == type)
                consider(vec_nav[i].nav_id, sizeof vec_nav[i].nav_id, vec_nav[i].lat, vec_nav[i].lon, (int)i);
    }
    return found;
}
