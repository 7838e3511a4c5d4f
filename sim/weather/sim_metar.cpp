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
#include <fstream>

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

int METAR_pick(const char* text, size_t len, float lat_des, float lon_des, char line[METAR_LINE_DIM],
               float* elev_mtrs)
{
    float best = 100000.0f;
    int result = -1;
    size_t pos = 0;
    while (pos < len) {
        size_t end = pos;
        while (end < len && text[end] != '\r' && text[end] != '\n') end++;
        if (end >= len) break;   // text after the last line end is not read
        const char* l = text + pos;
        size_t n = end - pos;
        pos = end + 1;
        if (n < 11) continue;
        if (n > METAR_LINE_DIM - 1) n = METAR_LINE_DIM - 1;   // long lines are cut

        size_t s = 0;
        if (std::strncmp(l, "METAR", 5) == 0 || std::strncmp(l, "SPECI", 5) == 0) s = 6;
        if (s + 5 > n) continue;
        if (metar_blank((unsigned char)l[s]) || !metar_blank((unsigned char)l[s + 4])) continue;

        auto it = apt_hash.find(METAR_station_key(l + s));
        if (it == apt_hash.end()) continue;   // find, never operator[]: no entry is added
        int apt = it->second;
        if (apt < 0 || apt >= (int)vec_apt.size() || vec_apt[apt].rwy.empty()) continue;
        const vec_apt_struct& a = vec_apt[apt];
        float d_lat = lat_des - a.rwy[0].lat;
        if (std::fabs(d_lat) >= 1.0f) continue;
        float d_lon = lon_des - a.rwy[0].lon;
        if (std::fabs(d_lon) >= 1.0f) continue;
        float d = d_lat * d_lat + d_lon * d_lon;
        if (d < best) {
            best = d;
            result = apt;
            std::memcpy(line, l, n);
            line[n] = 0;
            *elev_mtrs = a.h;
        }
    }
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

struct wx_code {
    const char* code;
    int vis, den;
};
constexpr wx_code wx_codes[] = {{"DZ", 1, 1}, {"RA", 1, 3}, {"SG", 1, 2}, {"SN", 1, 3},
                                {"GS", 2, 2}, {"GR", 2, 3}, {"SQ", 2, 3}, {"TS", 2, 3}};

}  // namespace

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
        m->cld_base[i] = m->cld_tops[i] = 10000.0f * con.fttomtrs;
    }
    m->obs_vis = 0;
    m->obs_den = 0;
    int wind_i = -999, vis_i = -999, clouds = 0;

    for (int i = 0; i < nw; i++) {
        const metar_word& w = words[i];
        if (metar_trend_word(w)) break;   // a forecast, not the observation
        if (w.is("RMK")) break;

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
                m->wnd_dir_mag = float(hl_rand()) * 360.0f / 32767.0f;
            else
                m->wnd_dir_mag = float(100 * w.dig(0) + 10 * w.dig(1) + w.dig(2));
            m->wnd_spd_kts = float(metar_speed(w, 3, 2, true));
            m->wnd_gus = 0.0f;
            for (int k = 0; k < w.n; k++)
                if (w.c[k] == 'G') m->wnd_gus = float(metar_speed(w, k + 1, 2, false)) - m->wnd_spd_kts;
            wind_i = i;
        }

        if (shear) {
            m->wnd_gus = float(metar_speed(w, 9, 2, false)) - m->wnd_spd_kts;
            wind_i = i;
        }

        if (w.ends("SM")) {
            // "M" (less than) and "P" (more than) mark a bound, not a digit
            const char* s = w.c;
            int n = w.n;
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
                vis_i = i;
            }
        }

        if (w.is("9999")) {
            m->vis = 15.0f * con.nmtomtrs;
            vis_i = i;
        }

        if (i == wind_i + 1 && w.n >= 1 && w.n <= 4 && metar_is_int(w.c, w.n) && !w.is("9999")) {
            // a lone whole number before a fraction "1/2SM" is part of that visibility
            bool whole_of_fraction = i + 1 < nw && words[i + 1].ends("SM") &&
                                     std::strchr(words[i + 1].c, '/') != nullptr;
            if (!whole_of_fraction) {
                int v = 0;
                for (int k = 0; k < w.n; k++) v = v * 10 + chr_to_int(w.c[k]);
                m->vis = float(v);
                vis_i = i;
            }
        }

        for (const wx_code& x : wx_codes) {
            if ((i == vis_i + 1 && std::strstr(w.c, x.code)) || w.is(x.code)) {
                if (x.vis > m->obs_vis) m->obs_vis = x.vis;
                if (x.den > m->obs_den) m->obs_den = x.den;
            }
        }

        if (w.n == 6 && clouds < 2) {
            int type = 0;
            if (std::strncmp(w.c, "FEW", 3) == 0 || std::strncmp(w.c, "SCT", 3) == 0) type = 3;
            if (std::strncmp(w.c, "BKN", 3) == 0) type = 4;
            if (std::strncmp(w.c, "OVC", 3) == 0) type = 5;
            if (type) {
                float h_ft = float(10000 * w.dig(3) + 1000 * w.dig(4) + 100 * w.dig(5));
                m->cld_type[clouds] = type;
                m->cld_base[clouds] = elev_mtrs + h_ft * con.fttomtrs;
                float top = m->cld_base[clouds] + 914.4f * con.mtrstoft;
                if (top > m->cld_tops[clouds]) m->cld_tops[clouds] = top;
                clouds++;
            }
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
    }
}

// ---------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------

int get_METAR(float lat_des, float lon_des, float* z_time, int* cld_type, float* cld_base, float* cld_tops,
              float* vis, int* obs_vis, int* obs_den, float* temp_SL, float* dewp_SL, float* wnd_dir_mag,
              float* wnd_spd_kts, float* wnd_gus, float* baro_inhg)
{
    std::ifstream in(IO_resolve_path(app_path + "metar.rwz"), std::ios::binary);
    if (!in) return -1;
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize((size_t)size);
        in.read(text.data(), size);
        text.resize((size_t)in.gcount());
    }

    char line[METAR_LINE_DIM];
    float elev = 0.0f;
    int apt = METAR_pick(text.data(), text.size(), lat_des, lon_des, line, &elev);
    if (apt < 0) return -1;

    // The briefing program speaks of bases above the station and of the
    // station's own temperature; the simulator wants sea-level values.
    if (APPLICATION_program() == APP_BRIEFING) elev = 0.0f;

    metar_struct m{};
    m.z_time = *z_time;
    m.vis = *vis;
    m.temp_SL = *temp_SL;
    m.dewp_SL = *dewp_SL;
    m.wnd_dir_mag = *wnd_dir_mag;
    m.wnd_spd_kts = *wnd_spd_kts;
    m.wnd_gus = *wnd_gus;
    m.baro_inhg = *baro_inhg;
    METAR_decode(line, elev, &m);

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
    *wnd_dir_mag = m.wnd_dir_mag;
    *wnd_spd_kts = m.wnd_spd_kts;
    *wnd_gus = m.wnd_gus;
    *baro_inhg = m.baro_inhg;
    return apt;
}
