// The airports tab: the airport list, the selected airport's fields, its
// runways and taxiway segments with their lights, surfaces, markings and
// packed lengths, its start locations, and adding and deleting each.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace gf {

namespace {

int hilight = 0;         // scroll position of the airport list
int os_index = 0;        // first runway shown in the runway list
int apt_index_old = -1;  // the airport shown in the previous frame

constexpr int RWY_ROWS = 17;
constexpr float LIGHT_ROW_DY = 24.0f;        // a choice list's box and a gap
constexpr float LIGHT_COLUMN_X = 875.0f;     // their column's centre, room allowing
constexpr float LIGHT_RIGHT_EDGE = 1016.0f;  // no list's box passes this

bool apt_valid() { return stg.apt_index >= 0 && stg.apt_index < int(vec_apt.size()); }
vec_apt_struct& apt_sel() { return vec_apt[std::size_t(stg.apt_index)]; }

bool is_taxiway(const vec_rwy_struct& r) { return std::strncmp(r.num_str, "xxx", 3) == 0; }

// A list index shown for a stored value: entry 0 for one outside the list.
int list_entry(int index, int count) { return index >= 0 && index < count ? index : 0; }

// ---------------------------------------------------------------------------
// The airport's own fields
// ---------------------------------------------------------------------------

void apt_type_field(vec_apt_struct& a)
{
    const int types[3] = {1, 16, 17};
    int sel = 0;
    for (int k = 0; k < 3; k++)
        if (a.apt_type == types[k]) sel = k;
    // A type the list lacks (a raised heliport) is kept until one is picked.
    if (BTN_textlist(47.0f, 355.0f, &sel, stl.text[67], stl.text[90])) a.apt_type = types[list_entry(sel, 3)];
}

void apt_shoulder_boxes(vec_rwy_struct& r)
{
    int s1 = r.shoulder == 1, s2 = r.shoulder == 2;
    if (BTN_bool(180.0f, 285.0f, &s1, stl.text[56], 0)) s2 = 0;
    if (BTN_bool(180.0f, 265.0f, &s2, stl.text[66], 0)) s1 = 0;
    r.shoulder = s2 ? 2 : s1 ? 1
                             : 0;
}

void apt_fields(vec_apt_struct& a)
{
    BTN_enterstring(27.0f, 380.0f, &a.apt_name, 38, 2, "");
    BTN_enterstring(267.0f, 380.0f, a.apt_id, 5, 3, "");
    ident_clean(a.apt_id);
    OGL_string(37, 170.0f, 360.0f, stl.text[81], 9999.0f, OGL_FONT_PROP);
    OGL_string(37, 170.0f, 350.0f, stl.text[85], 9999.0f, OGL_FONT_PROP);

    BTN_flt(80.0f, 305.0f, &a.h, 5, 0, 1, stl.text[30]);
    BTN_flt(100.0f, 255.0f, &a.twr_hgt, 3, 0, 0, stl.text[64]);
    BTN_xchr(180.0f, 325.0f, &a.atc_twr, stl.text[31]);
    BTN_xchr(180.0f, 305.0f, &a.def_bld, stl.text[32]);
    if (!a.rwy.empty()) {
        vec_rwy_struct& r = a.rwy[std::size_t(stg.rwy_index)];
        apt_shoulder_boxes(r);
        BTN_xchr(180.0f, 245.0f, &r.dis_left, stl.text[87]);
    }
    if (a.atc_twr) BTN_xchr(180.0f, 225.0f, &a.twr_vis, "|-default tower is visible");
    apt_type_field(a);
}

void apt_start_fields(vec_apt_struct& a)
{
    if (a.sta.empty()) return;
    stg.sta_index = intlim(stg.sta_index, 0, int(a.sta.size()) - 1);
    vec_sta_struct& s = a.sta[std::size_t(stg.sta_index)];
    BTN_flt_range(270.0f, 195.0f, &s.psi, 3, 0, 0.0f, 360.0f, stl.text[65]);
    BTN_enterstring(370.0f, 195.0f, &s.sta_name, 41, 4 + stg.sta_index, stl.text[86]);
}

// ---------------------------------------------------------------------------
// Runways
// ---------------------------------------------------------------------------

void rwy_list(vec_apt_struct& a)
{
    if (stg.apt_index != apt_index_old) os_index = 0;
    apt_index_old = stg.apt_index;
    const int n = int(a.rwy.size());
    BTN_frame2(BTN_FRAME_LIST, 20.0f, 23.0f, 69.0f, 180.0f, "");
    BTN_vert_slider(105.0f, 23.0f, 207.0f, 0, n - 1, &os_index);
    os_index = intlim(os_index, 0, intmax2(n - 1, 0));
    for (int k = os_index; k < n && k - os_index < RWY_ROWS; k++) {
        const float y = 188.0f - 10.0f * float(k - os_index);
        std::string e1, e2;
        get_rway_strings(stg.apt_index, k, &e1, &e2);
        // the ends come spelled out ("1 8 R"): shown as designators, "18R/36L";
        // a taxiway segment or a helipad by its own number
        for (std::string* e : {&e1, &e2}) e->erase(std::remove(e->begin(), e->end(), ' '), e->end());
        const char* num = a.rwy[std::size_t(k)].num_str;
        const std::string shown = num[0] == 'x' || num[0] == 'H' ? std::string(num, strnlen(num, 3))
                                                                 : e1.substr(0, 3) + "/" + e2.substr(0, 3);
        OGL_string(38, 28.0f, y, shown, 9999.0f, OGL_FONT_PROP);
        if (k == stg.rwy_index) OGL_framerect(38, 1.0f, 25.0f, y - 2.0f, 58.0f, 10.0f);
        if (mnw.mouse_clicked && mnw.menu_up == -1 && mnw.mx >= 26.0f && mnw.mx <= 86.0f && mnw.my >= y - 2.0f &&
            mnw.my <= y + 8.0f)
            stg.rwy_index = k;
    }
    stg.rwy_index = intlim(stg.rwy_index, 0, n - 1);
}

// The widest item of a list of the texts ("first-second-..."), in pixels.
float widest_item(const std::string& list)
{
    float w = 0.0f;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = list.find('-', from);
        w = std::fmax(w, str_dx(std::string_view(list).substr(from, to == std::string::npos ? to : to - from)));
        if (to == std::string::npos) return w;
        from = to + 1;
    }
}

// The centre of the light lists' column: centred in the room right of the
// blast pad fields, moved left as far as its widest item needs to keep the
// list's box inside the panel's right edge.
float light_column_x()
{
    float w = 0.0f;
    for (int s = 0; s < 3; s++) w = std::fmax(w, widest_item(stl.text[82 + s]));
    // a choice list's box reaches half its widest item plus 26 pixels right
    // of its centre
    return std::fmin(LIGHT_COLUMN_X, LIGHT_RIGHT_EDGE - 26.0f - float(int(w) / 2));
}

// The selected runway's fields. A record read from a file changes only
// where the user changed it, so that one only looked at keeps every byte it
// was read with; a record made here (`fresh`) is kept in the editor's rules
// throughout. Returns whether anything that orders the runway list changed.
bool rwy_fields(vec_rwy_struct& r, bool fresh)
{
    int a[2], b[2], c[2];
    code_to_lgts(a, b, c, r.code);
    float d1, d2, b1, b2;
    packed_split(r.disp, &d1, &d2);
    packed_split(r.blast, &b1, &b2);
    char num_before[4];
    std::memcpy(num_before, r.num_str, sizeof num_before);
    const float len_before = r.len, width_before = r.width;

    BTN_chars(270.0f, 145.0f, r.num_str, 3, stl.text[37]);
    BTN_flt(210.0f, 95.0f, &r.lon, 9, 6, 1, stl.text[36]);
    BTN_flt(220.0f, 45.0f, &r.lat, 8, 6, 1, stl.text[35]);
    BTN_flt_range(360.0f, 145.0f, &r.psi_true, 5, 2, 0.0f, 360.0f, stl.text[38]);
    BTN_flt_range(360.0f, 95.0f, &r.len, 5, 0, 1.0f, 99999.0f, stl.text[39]);
    BTN_flt(370.0f, 45.0f, &r.width, 4, 0, 0, stl.text[40]);
    bool disp = BTN_flt(510.0f, 145.0f, &d1, 4, 0, 0, stl.text[41]) != 0;
    disp = BTN_flt(510.0f, 95.0f, &d2, 4, 0, 0, stl.text[42]) != 0 || disp;
    bool blast = BTN_flt(660.0f, 145.0f, &b1, 4, 0, 0, stl.text[43]) != 0;
    blast = BTN_flt(660.0f, 95.0f, &b2, 4, 0, 0, stl.text[44]) != 0 || blast;
    BTN_flt(530.0f, 45.0f, &r.roughness, 3, 2, 0, "runway roughness ratio");

    // The three light lists of an end stand one under the other, the first
    // end's around its fields' row and the second end's from its fields' row
    // down, in one column that ends inside the panel however wide the
    // language's items are.
    const int counts[3] = {4, 6, 8};
    int* sets[3] = {a, b, c};
    const float x = light_column_x();
    bool lights = false;
    for (int s = 0; s < 3; s++)
        for (int e = 0; e < 2; e++) {
            // each list keeps its own variable: the kit knows an open list by it
            const int stored = sets[s][e];
            sets[s][e] = list_entry(stored, counts[s]);
            const float y = (e == 0 ? 169.0f : 95.0f) - LIGHT_ROW_DY * float(s);
            if (BTN_textlist(x, y, &sets[s][e], stl.text[82 + s], ""))
                lights = true;
            else
                sets[s][e] = stored;
        }

    int surf = list_entry(code_with_tex(r.surf_tex) - 1, 13);
    // A surface slot the list lacks is kept until one is picked.
    if (BTN_textlist(790.0f, 195.0f, &surf, stl.text[33], stl.text[34])) r.surf_tex = tex_with_code(surf + 1);
    int mark = list_entry(r.markings, 4);
    if (BTN_textlist(959.0f, 195.0f, &mark, stl.text[88], stl.text[89])) r.markings = mark;

    // A typed designator lands on the runway symbols; a taxiway segment's
    // name is its own.
    const bool typed = fresh || std::memcmp(num_before, r.num_str, sizeof num_before) != 0;
    if (typed && r.num_str[0] != 'x' && r.num_str[0] != 'X')
        for (int k = 0; k < 3; k++) r.num_str[k] = designator_char(r.num_str[k]);
    if (disp) r.disp = packed_join(d1, d2);
    if (blast) r.blast = packed_join(b1, b2);
    // Both ends of a taxiway segment carry the same edge lights, and no
    // slope or approach lights; a code is made again only from a pick, so a
    // code the lists cannot show (a helipad's 0) stays as it was read.
    if (lights || fresh) {
        if (is_taxiway(r)) {
            a[0] = a[1] = c[0] = c[1] = 0;
            b[1] = b[0];
        }
        r.code = lgts_to_code(a, b, c);
    }
    return typed || r.len != len_before || r.width != width_before;
}

// `later` goes before `earlier`: runways before taxiway segments, each kind
// by decreasing length plus width.
bool rwy_precedes(const vec_rwy_struct& later, const vec_rwy_struct& earlier)
{
    const bool tl = later.num_str[0] == 'x', te = earlier.num_str[0] == 'x';
    if (te && !tl) return true;
    return tl == te && later.len + later.width > earlier.len + earlier.width;
}

// Stable: runways that no rule orders keep the order they were read in,
// and the selection follows its runway.
void rwy_order(vec_apt_struct& a)
{
    std::vector<vec_rwy_struct>& r = a.rwy;
    const int n = int(r.size());
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && rwy_precedes(r[std::size_t(j)], r[std::size_t(j - 1)]); j--) {
            std::swap(r[std::size_t(j)], r[std::size_t(j - 1)]);
            if (stg.rwy_index == j)
                stg.rwy_index = j - 1;
            else if (stg.rwy_index == j - 1)
                stg.rwy_index = j;
        }
}

}  // namespace

// ===========================================================================
// Helpers
// ===========================================================================

int lgts_to_code(const int a[2], const int b[2], const int c[2])
{
    const int w[2] = {1000, 1};
    int code = 0;
    for (int e = 0; e < 2; e++) {
        if (a[e] >= 0 && a[e] <= 3) code += w[e] * 100 * (a[e] + 1);
        if (b[e] >= 0 && b[e] <= 5) code += w[e] * 10 * (b[e] + 1);
        if (c[e] >= 0 && c[e] <= 7) code += w[e] * (c[e] + 1);
    }
    return code;
}

void packed_split(float v, float* first, float* second)
{
    const double whole = std::trunc(double(v));
    *first = float(whole);
    // The fraction holds whole feet: rounding drops the float's residue.
    *second = float(std::round((double(v) - whole) * 10000.0));
}

float packed_join(float first, float second)
{
    return float(std::trunc(double(first)) + double(second) / 10000.0);
}

char designator_char(char c)
{
    char u = c;
    xchr_to_upper(&u);
    switch (char_to_code(u)) {
    case 0: return '0';
    case 11: return 'C';
    case 12: return '9';
    case 14: return 'L';
    case 21: return 'C';
    case 23: return 'R';
    case 27: return 'L';
    case 29: return 'x';
    case 33: return 'R';
    case 35: return 'x';
    default: return c;
    }
}

void ident_clean(char* id)
{
    for (; *id; id++)
        if (*id == ' ') *id = '-';
}

// ===========================================================================
// Add and delete
// ===========================================================================

void adddel_apt(int add)
{
    if (add) {
        vec_apt.push_back(zero_apt);
        stg.apt_index = int(vec_apt.size()) - 1;
        vec_apt_struct& a = vec_apt.back();
        std::strcpy(a.apt_id, "0000");
        a.apt_name = "Untitled";
        a.apt_type = 1;
        a.twr_follows = 1;
        adddel_rwy(1);
        // on the ground the tile shows there (the field holds whole feet)
        const vec_rwy_struct& r = a.rwy[0];
        a.h = float(intround(tile_elevation_at(r.lat, r.lon) * con.mtrstoft));
    } else {
        if (!apt_valid()) return;
        vec_apt.erase(vec_apt.begin() + stg.apt_index);
    }
    // the map's list of the tile's airports holds indices of vec_apt
    tile_list_local();
}

// The designator of a new runway of heading psi: its number ("36" for
// north), with L, R or C where the airport has that number already, as no
// airport may hold one twice; a taxiway segment's "xxx" when all are taken.
static void rwy_new_number(const vec_apt_struct& a, float psi, char num[4])
{
    int n = intround(psi / 10.0f) % 36;
    if (n <= 0) n += 36;
    for (const char side : {'\0', 'L', 'R', 'C'}) {
        const char want[4] = {char('0' + n / 10), char('0' + n % 10), side, '\0'};
        bool taken = false;
        for (const vec_rwy_struct& w : a.rwy) taken = taken || std::strncmp(w.num_str, want, 3) == 0;
        if (!taken) {
            std::memcpy(num, want, 4);
            return;
        }
    }
    std::memcpy(num, "xxx", 4);
}

void adddel_rwy(int add)
{
    if (!apt_valid()) return;
    std::vector<vec_rwy_struct>& rwy = apt_sel().rwy;
    if (add) {
        vec_rwy_struct r = zero_rwy;
        // a new airport's first runway starts where the user is looking
        if (rwy.empty()) {
            map_centre_on_tile(&r.lat, &r.lon);
        } else {
            r.lat = rwy[0].lat;
            r.lon = rwy[0].lon;
        }
        // a runway, named by its heading
        rwy_new_number(apt_sel(), r.psi_true, r.num_str);
        r.len = 2000.0f;
        r.width = 100.0f;
        r.code = 222222;
        if (is_taxiway(r)) {
            // one edge kind on both ends, no slope or approach lights (the
            // rule the light lists keep)
            int a[2], b[2], c[2];
            code_to_lgts(a, b, c, r.code);
            a[0] = a[1] = c[0] = c[1] = 0;
            b[1] = b[0];
            r.code = lgts_to_code(a, b, c);
        }
        r.surf_tex = 162;
        r.shoulder = 0;
        r.markings = is_taxiway(r) ? 0 : 1;
        r.roughness = 0.25f;
        r.dis_left = is_taxiway(r) ? 0 : 1;
        rwy.push_back(r);
        stg.rwy_index = int(rwy.size()) - 1;
        return;
    }
    // Every reader of the database stops at an airport without runways.
    if (rwy.size() <= 1 || stg.rwy_index < 0 || stg.rwy_index >= int(rwy.size())) return;
    rwy.erase(rwy.begin() + stg.rwy_index);
}

void apt_new_tower(vec_apt_struct& a)
{
    // an airport read without a tower is left as it was read, and a tower
    // the user placed stays where it was put
    if (!a.twr_follows || a.rwy.empty()) return;
    // beside the first runway, clear of it: right of its heading by its
    // width and a margin from the centre line
    const vec_rwy_struct& r = a.rwy[0];
    constexpr float clear_ft = 250.0f;
    const float off_deg = (fltmax2(r.width, 0.0f) + clear_ft) * con.fttomtrs / con.planet_deg_mtrs;
    const float across = (r.psi_true + 90.0f) * con.degtorad;
    const float shrink = fltmax2(std::cos(r.lat * con.degtorad), 0.01f);
    a.twr_lat = r.lat + off_deg * std::cos(across);
    a.twr_lon = r.lon + off_deg * std::sin(across) / shrink;
    // the file keeps a tower only off the equator and the prime meridian
    // by more than a hundredth of a degree
    if (std::fabs(a.twr_lat) <= 0.01f) a.twr_lat = 0.011f;
    if (std::fabs(a.twr_lon) <= 0.01f) a.twr_lon = a.twr_lon < 0.0f ? -0.011f : 0.011f;
    // the tower view over the field, not at the runway's level: 20 m, as
    // the simulator's view from a beacon (the field holds feet)
    if (a.twr_hgt <= 0.0f) a.twr_hgt = float(intround(20.0f * con.mtrstoft));
}

void adddel_sta(int add)
{
    if (!apt_valid()) return;
    vec_apt_struct& a = apt_sel();
    if (add) {
        vec_sta_struct s = zero_sta;
        if (!a.rwy.empty()) {
            s.lat = a.rwy[0].lat;
            s.lon = a.rwy[0].lon;
        }
        a.sta.push_back(s);
        stg.sta_index = int(a.sta.size()) - 1;
        return;
    }
    if (stg.sta_index < 0 || stg.sta_index >= int(a.sta.size())) return;
    a.sta.erase(a.sta.begin() + stg.sta_index);
}

// ===========================================================================
// One frame
// ===========================================================================

namespace {

void apt_panel()
{
    if (vec_apt.empty()) return;
    stg.apt_index = intlim(stg.apt_index, 0, int(vec_apt.size()) - 1);
    stg.rwy_index = intlim(stg.rwy_index, 0, int(apt_sel().rwy.size()) - 1);
    if (!mnw.now_dragging && !apt_sel().rwy.empty()) move_to_right_file(apt_sel().rwy[0].lat, apt_sel().rwy[0].lon);
    mnw.search_type = 1;

    if (BTN_action(60.0f, 689.0f, 0, 0, stl.text[333])) adddel_apt(1);
    if (BTN_action(60.0f, 664.0f, 0, 0, stl.text[334])) adddel_apt(0);
    if (BTN_action(150.0f, 689.0f, 0, 0, stl.text[335])) adddel_rwy(1);
    if (BTN_action(150.0f, 664.0f, 0, 0, stl.text[336])) adddel_rwy(0);
    if (BTN_action(250.0f, 689.0f, 0, 0, stl.text[45])) adddel_sta(1);
    if (BTN_action(250.0f, 664.0f, 0, 0, stl.text[46])) adddel_sta(0);
    if (vec_apt.empty()) return;
    stg.apt_index = intlim(stg.apt_index, 0, int(vec_apt.size()) - 1);
    stg.rwy_index = intlim(stg.rwy_index, 0, int(apt_sel().rwy.size()) - 1);

    const bool editing = mnw.entry_field >= 2;
    BTN_big_name_list(BTN_LIST_AIRPORTS, 20.0f, 536.0f, &stg.apt_index, &hilight,
                      editing ? stg.apt_index : 0, editing ? stg.apt_index : int(vec_apt.size()) - 1, g_cs_input);
    stg.apt_index = intlim(stg.apt_index, 0, int(vec_apt.size()) - 1);
    stg.rwy_index = intlim(stg.rwy_index, 0, int(apt_sel().rwy.size()) - 1);

    vec_apt_struct& a = apt_sel();
    apt_fields(a);
    apt_start_fields(a);
    rwy_list(a);
    if (a.rwy.empty()) return;

    // An airport as it was read keeps its rows in the file's order until it
    // is edited; from then on (and one made here) the list keeps the
    // editor's order.
    const bool as_read = apt_as_read(a);
    if (rwy_fields(a.rwy[std::size_t(stg.rwy_index)], a.src_text.empty()) || !as_read) rwy_order(a);
    apt_new_tower(a);
}

}  // namespace

void handle_apt()
{
    // Only an edit makes the file unsaved, not a look, a pick or a click:
    // the airport shown is compared as the writer gives it (the map's drags
    // mark their own moves).
    const std::size_t count = vec_apt.size();
    if (!vec_apt.empty()) stg.apt_index = intlim(stg.apt_index, 0, int(vec_apt.size()) - 1);
    const int index = apt_valid() ? stg.apt_index : -1;
    std::string before, after;
    if (index >= 0) apt_form(vec_apt[std::size_t(index)], &before);
    apt_panel();
    if (vec_apt.size() != count) {
        stg.apt_dirty = 1;
    } else if (index >= 0) {
        apt_form(vec_apt[std::size_t(index)], &after);
        if (after != before) stg.apt_dirty = 1;
    }
}

}  // namespace gf
