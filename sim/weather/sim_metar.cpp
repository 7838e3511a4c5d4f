// The METAR reader: picks the report of the station nearest a position from
// the real-weather file and decodes the words the simulator uses. Every
// byte of the file is outside input: words are bounded, positions past the
// end of a word read as its end, and a word that matches no rule changes
// nothing.
#include "sim/sim.h"

#include "world/world.h"

#include <cctype>
#include <cmath>
#include <cstring>

int32_t METAR_station_key(const char* id4)
{
    int32_t key = 0;
    std::memcpy(&key, id4, 4);
    return key;
}

static bool metar_blank(unsigned char c)
{
    return c == ' ' || c == 0xCA;
}

// ---------------------------------------------------------------------------
// Station choice
// ---------------------------------------------------------------------------

namespace {

// Each report line of text[0 .. len) whose station is a known airport with
// a runway: visit(line, n, whole length, airport index).
template <class F>
void metar_each_report(const char* text, size_t len, F visit)
{
    size_t pos = 0;
    while (pos < len) {
        size_t end = pos;
        while (end < len && text[end] != '\r' && text[end] != '\n') end++;
        if (end >= len) break;  // text after the last line end is not read
        const char* l = text + pos;
        const size_t whole = end - pos;
        pos = end + 1;
        if (whole < 11) continue;

        size_t s = 0;
        if (std::strncmp(l, "METAR", 5) == 0 || std::strncmp(l, "SPECI", 5) == 0) s = 6;
        if (s + 5 > whole) continue;
        if (metar_blank((unsigned char)l[s]) || !metar_blank((unsigned char)l[s + 4])) continue;

        auto it = apt_hash.find(METAR_station_key(l + s));
        if (it == apt_hash.end()) continue;  // find, never operator[]: no entry is added
        const int apt = it->second;
        if (apt < 0 || apt >= (int)vec_apt.size() || vec_apt[apt].rwy.empty()) continue;
        visit(l, whole, apt);
    }
}

}  // namespace

int METAR_pick(const char* text, size_t len, float lat_des, float lon_des, char line[METAR_LINE_DIM],
               float* elev_mtrs, int* line_cut, const int* skip, int n_skip)
{
    float best = 100000.0f;
    int result = -1;
    metar_each_report(text, len, [&](const char* l, size_t whole, int apt) {
        for (int k = 0; k < n_skip; k++)
            if (skip[k] == apt) return;
        const vec_apt_struct& a = vec_apt[apt];
        float d_lat = lat_des - a.rwy[0].lat;
        if (std::fabs(d_lat) >= 1.0f) return;
        float d_lon = lon_des - a.rwy[0].lon;
        if (std::fabs(d_lon) >= 1.0f) return;
        float d = d_lat * d_lat + d_lon * d_lon;
        if (d < best) {
            best = d;
            result = apt;
            const size_t n = whole > METAR_LINE_DIM - 1 ? METAR_LINE_DIM - 1 : whole;  // long lines are cut
            std::memcpy(line, l, n);
            line[n] = 0;
            *elev_mtrs = a.h;
            if (line_cut) *line_cut = whole > n ? 1 : 0;
        }
    });
    return result;
}

int METAR_nearest_station(const char* text, size_t len, float lat, float lon, float* dist_nm)
{
    double best = 1e30;
    int result = -1;
    const double r = M_PI / 180.0;
    metar_each_report(text, len, [&](const char*, size_t, int apt) {
        const vec_rwy_struct& w = vec_apt[apt].rwy[0];
        // the angle between the two places on the sphere, in minutes of arc
        const double c = std::sin(lat * r) * std::sin(w.lat * r) +
                         std::cos(lat * r) * std::cos(w.lat * r) * std::cos((double(lon) - w.lon) * r);
        const double d = std::acos(c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c)) / r * 60.0;
        if (d < best) best = d, result = apt;
    });
    if (result >= 0) *dist_nm = float(best);
    return result;
}

bool METAR_text_is_reports(const char* text, size_t len)
{
    if (std::memchr(text, 0, len) != nullptr) return false;
    bool found = false;
    size_t pos = 0;
    while (pos < len && !found) {
        size_t end = pos;
        while (end < len && text[end] != '\r' && text[end] != '\n') end++;
        const char* l = text + pos;
        const size_t n = end - pos;
        pos = end + 1;
        size_t s = 0;
        if (n >= 6 && (std::strncmp(l, "METAR ", 6) == 0 || std::strncmp(l, "SPECI ", 6) == 0)) s = 6;
        if (s + 12 > n) continue;
        bool form = l[s + 4] == ' ' && l[s + 11] == 'Z';
        for (size_t k = 0; k < 4 && form; k++) form = std::isalnum((unsigned char)l[s + k]) != 0;
        for (size_t k = 5; k < 11 && form; k++) form = l[s + k] >= '0' && l[s + k] <= '9';
        found = form;
    }
    return found;
}

// ---------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------

namespace {

struct metar_word {
    char c[METAR_LINE_DIM];
    int n;
    // position k of the word; past its end, its end (the terminator)
    char at(int k) const { return (k >= 0 && k < n) ? c[k] : '\0'; }
    int dig(int k) const { return chr_to_int(at(k)); }
    bool is(const char* s) const { return std::strcmp(c, s) == 0; }
    bool ends(const char* s) const
    {
        int m = (int)std::strlen(s);
        return n >= m && std::strcmp(c + n - m, s) == 0;
    }
};

// Every character a digit, '+' or '-' (1 to 9 of them).
bool metar_is_int(const char* s, int n)
{
    if (n < 1 || n > 9) return false;
    for (int i = 0; i < n; i++)
        if (!chr_is_int(s[i]) && s[i] != '+' && s[i] != '-') return false;
    return true;
}

bool metar_all_digits(const char* s, int n)
{
    if (n < 1) return false;
    for (int i = 0; i < n; i++)
        if (!chr_is_int(s[i])) return false;
    return true;
}

// A speed from position k: its digit, then each of the next two appended
// unless it is 'K', 'T' or the end (and 'G' too where stop_g).
int metar_speed(const metar_word& w, int k, int extra, bool stop_g)
{
    int v = w.dig(k);
    for (int j = 1; j <= extra; j++) {
        char ch = w.at(k + j);
        if (ch == '\0' || ch == 'K' || ch == 'T' || (stop_g && ch == 'G')) continue;
        v = v * 10 + chr_to_int(ch);
    }
    return v;
}

// A visibility fraction "a/b" ahead of "SM" at s[0 .. n): its value, or -1
// when it is not one or its denominator is 0.
float metar_fraction(const char* s, int n)
{
    int slash = -1;
    for (int i = 0; i < n; i++)
        if (s[i] == '/') slash = i;
    if (slash < 1 || slash >= n - 1) return -1.0f;
    if (!metar_all_digits(s, slash) || !metar_all_digits(s + slash + 1, n - slash - 1)) return -1.0f;
    if (slash > 3 || n - slash - 1 > 3) return -1.0f;
    int a = std::atoi(std::string(s, slash).c_str());
    int b = std::atoi(std::string(s + slash + 1, n - slash - 1).c_str());
    if (b == 0) return -1.0f;
    return float(a) / float(b);
}

// Two digits with an optional leading 'M' (minus): the value, or false.
bool metar_temp_pair(const char* s, int n, int* v)
{
    int neg = 0;
    if (n == 3 && s[0] == 'M') neg = 1;
    if (n != 2 + neg || !chr_is_int(s[neg]) || !chr_is_int(s[neg + 1])) return false;
    *v = 10 * (s[neg] - '0') + (s[neg + 1] - '0');
    if (neg) *v = -*v;
    return true;
}

// A variable wind direction "dddVddd": the visibility may follow it.
bool metar_wind_range(const metar_word& w)
{
    return w.n == 7 && w.c[3] == 'V' && metar_all_digits(w.c, 3) && metar_all_digits(w.c + 4, 3);
}

// A runway visual range "R28L/2600FT", "R09/P1500N": the weather may follow it.
bool metar_rvr(const metar_word& w)
{
    return w.n >= 5 && w.c[0] == 'R' && chr_is_int(w.c[1]) && chr_is_int(w.c[2]) && std::strchr(w.c, '/') != nullptr;
}

// The words of a trend forecast, after which the report changes nothing.
bool metar_trend_word(const metar_word& w)
{
    if (w.is("BECMG") || w.is("TEMPO") || w.is("INTER") || w.is("NOSIG")) return true;
    return w.n >= 6 && w.c[0] == 'F' && w.c[1] == 'M' && metar_all_digits(w.c + 2, w.n - 2);
}

// A wind in metres a second or kilometres an hour, "27005MPS", "VRB10KMH",
// "24008G15MPS": direction (-1 variable), speed and gust (0 without) in
// knots; false for any other word.
bool metar_wind_metric(const metar_word& w, float* dir, float* kts, float* gust_kts)
{
    float factor = 0.0f;
    if (w.ends("MPS")) factor = 1.0f / con.ktstomsc;
    if (w.ends("KMH")) factor = 1000.0f / con.nmtomtrs;
    if (factor <= 0.0f || w.n < 8) return false;
    const int body = w.n - 3;
    if (std::strncmp(w.c, "VRB", 3) == 0)
        *dir = -1.0f;
    else if (metar_all_digits(w.c, 3))
        *dir = float(std::atoi(std::string(w.c, 3).c_str()));
    else
        return false;
    int k = 3, speed = 0, gust = 0, digits = 0;
    while (k < body && chr_is_int(w.c[k]) && digits < 3) speed = speed * 10 + (w.c[k++] - '0'), digits++;
    if (digits < 2) return false;
    if (k < body && w.c[k] == 'G') {
        k++;
        digits = 0;
        while (k < body && chr_is_int(w.c[k]) && digits < 3) gust = gust * 10 + (w.c[k++] - '0'), digits++;
        if (digits < 2) return false;
    }
    if (k != body) return false;
    *kts = float(speed) * factor;
    *gust_kts = gust > 0 ? float(gust) * factor : 0.0f;
    return true;
}

// A cloud word: "FEW", "SCT", "BKN" or "OVC" and three characters of height,
// with "CB" or "TCU" after them for a convective cloud whose height is digits
// (type 3, 4 or 5); or a vertical visibility "VV" and three digits, an
// obscured sky read as an overcast at that height (type 5). 0 for any other
// word.
int metar_cloud_type(const metar_word& w, int* vv)
{
    *vv = 0;
    if (w.n == 5 && w.c[0] == 'V' && w.c[1] == 'V' && metar_all_digits(w.c + 2, 3)) {
        *vv = 1;
        return 5;
    }
    const bool convective = (w.n == 8 && w.ends("CB")) || (w.n == 9 && w.ends("TCU"));
    if (w.n != 6 && !(convective && metar_all_digits(w.c + 3, 3))) return 0;
    if (std::strncmp(w.c, "FEW", 3) == 0 || std::strncmp(w.c, "SCT", 3) == 0) return 3;
    if (std::strncmp(w.c, "BKN", 3) == 0) return 4;
    if (std::strncmp(w.c, "OVC", 3) == 0) return 5;
    return 0;
}

struct wx_code {
    const char* code;
    int vis, den;
};
constexpr wx_code wx_codes[] = {{"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2}, {"SN", 1, 3}, {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3}};

}  // namespace

bool METAR_is_weather_group(const char* w)
{
    static const char* const descriptors[] = {"MI", "PR", "BC", "DR", "BL", "SH", "TS", "FZ"};
    static const char* const phenomena[] = {"DZ", "RA", "SN", "SG", "IC", "PL", "GR", "GS", "UP", "BR", "FG",
                                            "FU", "VA", "DU", "SA", "HZ", "PY", "PO", "SQ", "FC", "SS", "DS"};
    auto one_of = [w](int k, const char* const* set, int count) {
        for (int i = 0; i < count; i++)
            if (w[k] == set[i][0] && w[k + 1] == set[i][1]) return true;
        return false;
    };
    const int n = int(std::strlen(w));
    int k = 0;
    if (w[0] == '-' || w[0] == '+') k = 1;
    else if (n >= 2 && w[0] == 'V' && w[1] == 'C') k = 2;
    bool descriptor = false;
    if (k + 2 <= n && one_of(k, descriptors, 8)) k += 2, descriptor = true;
    int count = 0;
    while (k + 2 <= n && one_of(k, phenomena, 22)) k += 2, count++;
    // a descriptor alone is a group only for a thunderstorm or showers
    const bool alone_ok = descriptor && count == 0 && (std::strstr(w, "TS") || std::strstr(w, "SH"));
    return k == n && n <= 11 && (count > 0 || alone_ok);
}

void METAR_decode(const char* line, float elev_mtrs, metar_struct* m)
{
    metar_word words[METAR_WORDS];
    int nw = 0;
    for (const char* p = line; *p && nw < METAR_WORDS;) {
        while (*p && metar_blank((unsigned char)*p)) p++;
        if (!*p) break;
        metar_word& w = words[nw];
        w.n = 0;
        while (*p && !metar_blank((unsigned char)*p)) {
            if (w.n < METAR_LINE_DIM - 1) w.c[w.n++] = *p;
            p++;
        }
        w.c[w.n] = 0;
        nw++;
    }

    for (int i = 0; i < 2; i++) {
        m->cld_type[i] = 0;
        m->cld_vv[i] = 0;
        m->cld_base[i] = m->cld_tops[i] = 10000.0f * con.fttomtrs;
    }
    m->obs_vis = 0;
    m->obs_den = 0;
    m->obs_light = 0;
    m->wnd_rep = m->wnd_vrb = m->ws_rep = m->temp_rep = m->dewp_rep = 0;
    m->wnd_gus_rep = m->ws_ft = m->ws_dir = m->ws_kts = m->temp_C = m->dewp_C = 0.0f;
    m->sky_rep = METAR_SKY_NONE;
    m->cld_few[0] = m->cld_few[1] = 0;
    m->vis_10k = m->auto_rep = m->wx_n = m->wx_missing = m->line_cut = 0;
    m->vis_sm = -1.0f;
    m->vis_bound = 0;
    int wind_i = -999, vis_i = -999, clouds = 0;
    bool light_wx = false, other_wx = false, ended = false;

    for (int i = 0; i < nw; i++) {
        const metar_word& w = words[i];
        if (metar_trend_word(w) || w.is("RMK")) {  // a forecast or remarks, not the observation
            ended = true;
            break;
        }

        // groups that stand between the wind and the visibility, or the
        // visibility and the weather
        if (i == wind_i + 1 && metar_wind_range(w)) {
            wind_i = i;
            continue;
        }
        if (i == vis_i + 1 && metar_rvr(w)) {
            vis_i = i;
            continue;
        }

        if (w.n == 7 && w.c[6] == 'Z')
            m->z_time = float((10 * w.dig(2) + w.dig(3)) * 3600 + (10 * w.dig(4) + w.dig(5)) * 60);

        // a wind-shear word ("WS020/27045KT") also ends in "KT" but is not
        // the surface wind
        const bool shear = w.at(0) == 'W' && w.at(1) == 'S' && w.at(5) == '/';

        if (w.n != 8 && w.ends("KT") && !shear) {
            if (std::strncmp(w.c, "VRB", 3) == 0)
                m->wnd_dir_true = float(hl_rand()) * 360.0f / 32767.0f;
            else
                m->wnd_dir_true = float(100 * w.dig(0) + 10 * w.dig(1) + w.dig(2));
            m->wnd_spd_kts = float(metar_speed(w, 3, 2, true));
            m->wnd_gus = 0.0f;
            for (int k = 0; k < w.n; k++)
                if (w.c[k] == 'G') m->wnd_gus = float(metar_speed(w, k + 1, 2, false)) - m->wnd_spd_kts;
            wind_i = i;
            // "/////KT": an automatic station without its wind
            const bool vrb = std::strncmp(w.c, "VRB", 3) == 0;
            // a direction past 360 ("99999KT") is no wind a station measured
            const bool dir_ok = vrb || (metar_all_digits(w.c, 3) && m->wnd_dir_true <= 360.0f);
            m->wnd_rep = dir_ok && metar_all_digits(w.c + 3, 2) ? 1 : 0;
            m->wnd_vrb = vrb ? 1 : 0;
            m->wnd_gus_rep = m->wnd_gus > 0.0f ? m->wnd_gus : 0.0f;
        }

        if (shear) {
            m->wnd_gus = float(metar_speed(w, 9, 2, false)) - m->wnd_spd_kts;
            wind_i = i;
            if (metar_all_digits(w.c + 2, 3) && metar_all_digits(w.c + 6, 3) && metar_all_digits(w.c + 9, 2)) {
                m->ws_rep = 1;
                m->ws_ft = float(std::atoi(std::string(w.c + 2, 3).c_str()) * 100);
                m->ws_dir = float(std::atoi(std::string(w.c + 6, 3).c_str()));
                m->ws_kts = float(metar_speed(w, 9, 2, false));
            }
        }

        float dir = 0.0f, kts = 0.0f, gust_kts = 0.0f;
        if (!shear && metar_wind_metric(w, &dir, &kts, &gust_kts)) {
            m->wnd_dir_true = dir >= 0.0f ? dir : float(hl_rand()) * 360.0f / 32767.0f;
            m->wnd_spd_kts = kts;
            m->wnd_gus = gust_kts > 0.0f ? gust_kts - kts : 0.0f;
            wind_i = i;
            m->wnd_rep = 1;
            m->wnd_vrb = dir < 0.0f ? 1 : 0;
            m->wnd_gus_rep = m->wnd_gus > 0.0f ? m->wnd_gus : 0.0f;
        }

        if (w.ends("SM")) {
            // "M" (less than) and "P" (more than) mark a bound, not a digit
            const char* s = w.c;
            int n = w.n;
            const bool more = s[0] == 'P';
            if (s[0] == 'M' || s[0] == 'P') {
                s++;
                n--;
            }
            float v = -1.0f;
            int body = n - 2;
            bool frac = std::memchr(s, '/', body > 0 ? body : 0) != nullptr;
            if (frac) {
                v = metar_fraction(s, body);
                // "1 1/2SM": the whole number is the word before
                if (v >= 0.0f && i > 0 && words[i - 1].n <= 2 && metar_all_digits(words[i - 1].c, words[i - 1].n))
                    v += float(std::atoi(words[i - 1].c));
            } else if (body >= 1) {
                v = float(chr_to_int(s[n - 3]));
                if (n > 3) v += 10.0f * float(chr_to_int(s[n - 4]));
            }
            if (v >= 0.0f) {
                m->vis = v * con.sm_to_nm * con.nmtomtrs;
                m->vis_more = more ? 1 : 0;
                m->vis_10k = 0;
                m->vis_sm = v;
                m->vis_bound = more ? 1 : w.c[0] == 'M' ? -1
                                                        : 0;
                vis_i = i;
            }
        }

        // "CAVOK": ten kilometres or more and no cloud or weather that
        // matters, read as "9999"
        if (w.is("9999") || w.is("CAVOK")) {
            m->vis = 15.0f * con.nmtomtrs;
            m->vis_more = 0;
            m->vis_10k = 1;
            m->vis_sm = -1.0f;
            m->vis_bound = 0;
            vis_i = i;
        }
        if (w.is("CAVOK") && m->sky_rep == METAR_SKY_NONE) m->sky_rep = METAR_SKY_CAVOK;
        if (w.is("SKC") || w.is("CLR")) m->sky_rep = METAR_SKY_CLEAR;
        if (w.is("NSC")) m->sky_rep = METAR_SKY_NSC;
        if (w.is("NCD")) m->sky_rep = METAR_SKY_NCD;
        if (w.is("AUTO")) m->auto_rep = 1;
        if (w.is("//")) m->wx_missing = 1;
        if (m->wx_n < METAR_WX_GROUPS && w.n < 12 && METAR_is_weather_group(w.c))
            std::memcpy(m->wx[m->wx_n++], w.c, size_t(w.n) + 1);

        if (i == wind_i + 1 && w.n >= 1 && w.n <= 4 && metar_is_int(w.c, w.n) && !w.is("9999")) {
            // a lone whole number before a fraction "1/2SM" is part of that visibility
            bool whole_of_fraction = i + 1 < nw && words[i + 1].ends("SM") &&
                                     std::strchr(words[i + 1].c, '/') != nullptr;
            if (!whole_of_fraction) {
                int v = 0;
                for (int k = 0; k < w.n; k++) v = v * 10 + chr_to_int(w.c[k]);
                m->vis = float(v);
                m->vis_10k = 0;
                m->vis_sm = -1.0f;
                m->vis_bound = 0;
                vis_i = i;
            }
        }

        for (const wx_code& x : wx_codes) {
            if ((i == vis_i + 1 && std::strstr(w.c, x.code)) || w.is(x.code)) {
                if (x.vis > m->obs_vis) m->obs_vis = x.vis;
                if (x.den > m->obs_den) m->obs_den = x.den;
                // "-" marks light weather
                if (w.c[0] == '-')
                    light_wx = true;
                else
                    other_wx = true;
            }
        }

        int vv = 0;
        const int type = clouds < 2 ? metar_cloud_type(w, &vv) : 0;
        if (type) {
            const int at = vv ? 2 : 3;
            float h_ft = float(10000 * w.dig(at) + 1000 * w.dig(at + 1) + 100 * w.dig(at + 2));
            m->cld_vv[clouds] = vv;
            m->cld_type[clouds] = type;
            m->cld_few[clouds] = std::strncmp(w.c, "FEW", 3) == 0 ? 1 : 0;
            m->sky_rep = METAR_SKY_LAYERS;
            m->cld_base[clouds] = elev_mtrs + h_ft * con.fttomtrs;
            float top = m->cld_base[clouds] + 914.4f * con.mtrstoft;
            if (top > m->cld_tops[clouds]) m->cld_tops[clouds] = top;
            clouds++;
        }

        // A sea-level pressure no station reports (the records lie near 870
        // and 1085 hPa) is a damaged group: the weather keeps its pressure.
        auto set_baro = [m](float inhg) {
            if (inhg >= 850.0f * con.milto_hg && inhg <= 1090.0f * con.milto_hg) m->baro_inhg = inhg;
        };
        if (w.n == 5 && w.c[0] == 'A' && metar_is_int(w.c + 1, 4))
            set_baro(10.0f * w.dig(1) + w.dig(2) + 0.1f * w.dig(3) + 0.01f * w.dig(4));

        if (w.n == 5 && w.c[0] == 'Q' && metar_is_int(w.c + 1, 4))
            set_baro(float(1000 * w.dig(1) + 100 * w.dig(2) + 10 * w.dig(3) + w.dig(4)) * con.milto_hg);

        const char* slash = std::strchr(w.c, '/');
        int t = 0, d = 0;
        if (slash && metar_temp_pair(w.c, int(slash - w.c), &t) &&
            metar_temp_pair(slash + 1, w.n - int(slash - w.c) - 1, &d)) {
            m->temp_SL = float(t) + elev_mtrs * con.mtrstoft * 0.001f * 2.0f;
            m->dewp_SL = float(d);
        }
        // "22/", "22/M": a temperature without its dewpoint
        if (slash && metar_temp_pair(w.c, int(slash - w.c), &t)) {
            const char* rest = slash + 1;
            const int rn = w.n - int(slash - w.c) - 1;
            bool missing = true;
            for (int k = 0; k < rn; k++) missing = missing && (rest[k] == '/' || (rn == 1 && rest[k] == 'M'));
            const bool both = metar_temp_pair(rest, rn, &d);
            if (both || missing) {
                m->temp_rep = 1;
                m->temp_C = float(t);
                m->dewp_rep = both ? 1 : 0;
                m->dewp_C = both ? float(d) : 0.0f;
            }
        }
    }
    m->obs_light = light_wx && !other_wx ? 1 : 0;
    // observation words past the last one read: the report is cut
    const char* rest = line;
    for (int k = 0; k < nw; k++) {
        while (*rest && metar_blank((unsigned char)*rest)) rest++;
        while (*rest && !metar_blank((unsigned char)*rest)) rest++;
    }
    while (*rest && metar_blank((unsigned char)*rest)) rest++;
    m->line_cut = *rest && !ended ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------

std::string METAR_file_path()
{
    return IO_resolve_path(app_path + "metar.rwz");
}

namespace {

// The whole file, or false when nothing stands there or what stands there
// cannot be read as a file (*why says why: a folder, a device, too long).
bool metar_file_text(std::string* text, std::string* why = nullptr)
{
    std::string reason;
    const int got = IO_read_checked(METAR_file_path(), METAR_FILE_MAX_BYTES, text, &reason);
    if (why) *why = got == IO_FILE_REFUSED ? reason : std::string();
    return got == IO_FILE_OK;
}

}  // namespace

int METAR_file_state(std::string* why)
{
    std::string text, reason;
    if (!metar_file_text(&text, &reason)) {
        if (why) *why = reason;
        // something that is no file stands there: present, holding no report
        return reason.empty() ? -1 : 0;
    }
    if (why) why->clear();
    return METAR_text_is_reports(text.data(), text.size()) ? 1 : 0;
}

int METAR_report_at(float lat_des, float lon_des, int sea_level, metar_struct* m, const int* skip, int n_skip)
{
    std::string text;
    if (!metar_file_text(&text)) return -1;
    char line[METAR_LINE_DIM];
    float elev = 0.0f;
    int cut = 0;
    const int apt = METAR_pick(text.data(), text.size(), lat_des, lon_des, line, &elev, &cut, skip, n_skip);
    if (apt < 0) return -1;
    METAR_decode(line, sea_level ? elev : 0.0f, m);
    // a line longer than the reader keeps is said to be cut, also where
    // only its remarks were lost
    if (cut) m->line_cut = 1;
    return apt;
}

int METAR_nearest_report(float lat, float lon, float* dist_nm)
{
    std::string text;
    if (!metar_file_text(&text)) return -1;
    return METAR_nearest_station(text.data(), text.size(), lat, lon, dist_nm);
}

int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base, float* cld_tops,
              float* vis, int* obs_vis, int* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir_true,
              float* wnd_spd_kts, float* wnd_gus, float* baro_inhg)
{
    metar_struct m{};
    m.z_time = *z_time;
    m.vis = *vis;
    m.temp_SL = *temp_SL;
    m.dewp_SL = *dewp_SL;
    m.wnd_dir_true = *wnd_dir_true;
    m.wnd_spd_kts = *wnd_spd_kts;
    m.wnd_gus = *wnd_gus;
    m.baro_inhg = *baro_inhg;
    // The briefing program speaks of bases above the station and of the
    // station's own temperature; the simulator wants sea-level values.
    const int apt = METAR_report_at(lat_des, lon_des, platform_imports.program != APP_BRIEFING, &m);
    if (apt < 0) return -1;

    *z_time = m.z_time;
    for (int i = 0; i < 2; i++) {
        cld_type[i] = m.cld_type[i];
        cld_base[i] = m.cld_base[i];
        cld_tops[i] = m.cld_tops[i];
    }
    *vis = m.vis;
    *obs_vis = m.obs_vis;
    *obs_den = m.obs_den;
    *temp_SL = m.temp_SL;
    *dewp_SL = m.dewp_SL;
    *wnd_dir_true = m.wnd_dir_true;
    *wnd_spd_kts = m.wnd_spd_kts;
    *wnd_gus = m.wnd_gus;
    *baro_inhg = m.baro_inhg;
    return apt;
}
