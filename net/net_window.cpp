// The data input/output window: choosing the rows for the network, the data
// file, the graph and the cockpit overlay (page 0), the graph of the
// recorded rows (page 1) and the network slots (pages 2 and 3).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "net/net_local.h"
#include "platform/gl/gl.h"
#include "platform/widgets/widgets.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"

namespace {

// The graph page's view, kept while the program runs.
float d_t = 5.0f;   // seconds across the plot
float zoom = 1.0f;  // vertical magnification
int show[DAT_GRAPH_ROWS][8] = {{1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1}};
float left_time = 0.0f;
float rel_time = 0.0f;
float look_time = 0.0f;

const int column_colour[8] = {53, 58, 44, 43, 65, 45, 48, 63};

bool holds(float v) { return std::fabs(v + 999.0f) > 0.01f; }

// Clears the lowest selected row while more than `limit` are selected
// (one a frame).
void hold_selection(int* flags, int limit)
{
    int n = 0, lowest = -1;
    for (int r = 0; r < MNW_DATA_ROWS; r++)
        if (flags[r]) {
            if (lowest < 0) lowest = r;
            n++;
        }
    if (n > limit) flags[lowest] = 0;
}

// The rows in three columns wide enough for the longest row title of the
// bundled text tables, 17 units apart (a check box's click area is 16
// high); the report boxes close the last column, 21 apart, as room for
// labels the kit breaks in two lines.
constexpr float rows_top = 682.0f, rows_dy = 17.0f, report_dy = 21.0f;

void page_rows()
{
    const float H = mnw.win_dy;
    OGL_string(37, 380.0f, H - 40.0f, stl.text[255], 9999.0f, 100);
    struct column {
        int first, last;
        float bx;
    } const cols[3] = {{0, 36, 60.0f}, {37, 76, 386.0f}, {77, 112, 712.0f}};
    for (const column& c : cols) {
        for (int r = c.first; r <= c.last; r++) {
            const float y = rows_top - rows_dy * (float)(r - c.first);
            BTN_bool(c.bx, y, &mnw.Binet[r], stl.text[533], 0);
            BTN_bool(c.bx + 18.0f, y, &mnw.Bdisk[r], stl.text[534], 0);
            BTN_bool(c.bx + 36.0f, y, &mnw.Bgraf[r], stl.text[535], 0);
            BTN_bool(c.bx + 54.0f, y, &mnw.Breal[r], stl.text[536], 0);
            if (r < 100) OGL_number(37, c.bx - 24.0f, y, (float)r, 2, 0, 101);
            else OGL_number(37, c.bx - 30.0f, y, (float)r, 3, 0, 101);
            dat_do(8, r, (int)(c.bx + 68.0f) * 1000 + (int)y);
        }
    }
    hold_selection(mnw.Bgraf, DAT_GRAPH_ROWS);
    hold_selection(mnw.Breal, 16);
    const column& last = cols[2];
    const float y_end = rows_top - rows_dy * (float)(last.last - last.first);
    for (int k = 0; k < 3; k++)
        BTN_bool(last.bx, y_end - report_dy * (float)(k + 1), &mnw.Psumm[k], stl.text[113 + k], 0);
}

void page_graph()
{
    const float W = mnw.win_dx, H = mnw.win_dy;
    const float x_lo = 10.0f, x_hi = W - 10.0f, y_lo = 152.0f, y_hi = H - 62.0f;
    const float y_c = (y_lo + y_hi) / 2.0f;
    float nx, ny;
    BTN_subwin(0.0f, 15, x_lo, y_lo, x_hi - x_lo, y_hi - y_lo, "", &nx, &ny);

    float tmin = 9.9e9f, tmax = 0.0f, scale[DAT_GRAPH_ROWS] = {1, 1, 1, 1, 1};
    for (int k = 0; k < DAT_GRAPH_ROWS; k++)
        for (int c = 0; c < 8; c++)
            for (int i = 0; i < DAT_GRAPH_SAMPLES; i++) {
                const float v = grf_data[k][c][i];
                if (!holds(v)) continue;
                tmin = std::fmin(tmin, grf_time[i]);
                tmax = std::fmax(tmax, grf_time[i]);
                scale[k] = std::fmax(scale[k], std::fabs(v));
            }

    if (mnw.my >= y_lo && mnw.my <= y_hi) {
        rel_time = std::fmin(std::fmax((mnw.mx - x_lo) * d_t / (x_hi - x_lo), 0.0f), d_t);
        if (mnw.mx < x_lo) left_time -= 10.0f * mnw.prd_UI;
        if (mnw.mx > x_hi) left_time += 10.0f * mnw.prd_UI;
    }
    const float left_hi = std::fmax(tmax - d_t, tmin);
    left_time = std::fmin(std::fmax(left_time, tmin), left_hi);
    if (tmax < tmin) tmax = tmin;
    look_time = std::fmin(std::fmax(left_time + rel_time, tmin), tmax);

    BTN_flt_range(975.0f, 80.0f, &zoom, 3, 0, 1.0f, 999.0f, stl.text[281]);
    BTN_flt_range(955.0f, 30.0f, &left_time, 5, 0, tmin, left_hi, stl.text[282]);

    auto xt = [&](float t) { return std::fmin(std::fmax(x_lo + t * (x_hi - x_lo) / d_t, x_lo), x_hi); };
    auto yv = [&](int k, float v) { return (v / scale[k] * zoom + 1.0f) * ((y_hi - 2.0f) - (y_lo + 2.0f)) / 2.0f + (y_lo + 2.0f); };

    const float bar_w = xt(d_t) - xt(0.0f) + 20.0f;
    BTN_frame1(9, xt(d_t / 2.0f), 133.0f, bar_w, 0);
    BTN_frame1(9, xt(d_t / 2.0f), 118.0f, bar_w, 0);
    for (int i = 1; i <= (int)d_t - 1; i++) OGL_number(38, xt((float)i) - 15.0f, 130.0f, left_time + (float)i, 5, 0, 101);
    // the cursor's reading, centred under it, stays within the graph's width
    const float reading_dx = 30.0f;
    OGL_number(38, std::fmin(std::fmax(xt(rel_time) - reading_dx / 2.0f, x_lo), x_hi - reading_dx), 115.0f,
               look_time, 5, 1, 101);
    OGL_line(40, 1.0f, x_lo, y_c, x_hi, y_c);
    OGL_line(40, 0.5f, xt(rel_time), y_lo, xt(rel_time), y_hi);

    int cursor = -1;
    OGL_scissors(x_lo, y_lo, x_hi - x_lo, y_hi - y_lo);
    for (int k = 0; k < DAT_GRAPH_ROWS; k++)
        for (int c = 0; c < 8; c++) {
            if (!show[k][c]) continue;
            for (int i = 0; i < DAT_GRAPH_SAMPLES; i++) {
                const float v = grf_data[k][c][i];
                if (!holds(v)) continue;
                const int j = i + 1 >= DAT_GRAPH_SAMPLES ? 0 : i + 1;
                const float ti = grf_time[i], tj = grf_time[j];
                if (ti < left_time || ti > left_time + d_t || tj < left_time || tj > left_time + d_t || !(tj > ti))
                    continue;
                OGL_line(column_colour[c], 1.0f, xt(ti - left_time), yv(k, v), xt(tj - left_time),
                         yv(k, grf_data[k][c][j]));
                if (ti <= look_time && look_time <= tj) cursor = i;
            }
        }
    OGL_scissors_end();

    // the legend: one frame per graphed row; a sixth row and more (a
    // preference file can hold them) have no history and show nothing
    int k = 0;
    for (int r = 0; r < MNW_DATA_ROWS; r++) {
        if (!mnw.Bgraf[r]) continue;
        if (k >= DAT_GRAPH_ROWS) break;
        const float x = 175.0f * (float)k + 56.0f;
        BTN_frame2(15, x - 8.0f, 10.0f, 128.0f, 92.0f, "");
        dat_do(5, r, (int)x);
        if (cursor >= 0)
            for (int c = 0; c < 8; c++) {
                const float v = grf_data[k][c][cursor];
                if (!holds(v)) continue;
                BTN_bool(c % 2 == 0 ? x - 20.0f : x + 135.0f, 83.0f - 10.0f * (float)c, &show[k][c], "", 0);
                OGL_number(column_colour[c], x + 42.0f, 85.0f - 10.0f * (float)c, v, 5, dec_needed(v), 101);
            }
        k++;
    }
}

// ===========================================================================
// Address and port fields
// ===========================================================================

// The slots the network pages show.
constexpr int page_slots = 22;
// Texts of the refusals.
constexpr int refused_address_text = 1171, refused_port_text = 1172;
// How long a refusal stays on the page.
constexpr float refusal_sec = 8.0f;

// What the fields hold while the user types: a slot's address and port
// change only to a complete address or port, so a half-typed or wrong value
// never stands in the slot (nor is saved with the settings).
char edit_ip[page_slots][NET_IP_STR_DIM];
char edit_port[page_slots][NET_PORT_STR_DIM];
// What the slot held when its field took the keys: put back when the field
// is left holding no address or port.
char before_ip[page_slots][NET_IP_STR_DIM];
char before_port[page_slots][NET_PORT_STR_DIM];
int last_field = -1;  // the field that had the keys in the last frame
int refused = 0;      // text of the refusal shown, 0 none
float refused_at = 0.0f;

bool is_address(const char* text)
{
    int addr = -1;
    ip_str_to_int(&addr, text);
    return addr != -1;
}

bool is_port(const char* text)
{
    if (text[0] == 0) return false;
    for (const char* p = text; *p; p++)
        if (*p < '0' || *p > '9') return false;
    const int port = str_to_int(text);
    return port >= 1 && port <= 65535;
}

void refuse(int text)
{
    refused = text;
    refused_at = mnw.real_time;
}

// Drops from the field, and from the typing buffer it follows, every
// character an address (digits and points; a comma stands for a point) or a
// port (digits) never holds. Returns whether one was dropped.
bool keep_only(char* field, bool address)
{
    bool dropped = false;
    for (char* buffer : {field, g_cs_input}) {
        char* to = buffer;
        for (const char* from = buffer; *from; from++) {
            char c = *from;
            if (address && c == ',') c = '.';
            if ((c >= '0' && c <= '9') || (address && c == '.'))
                *to++ = c;
            else
                dropped = true;
        }
        *to = 0;
    }
    return dropped;
}

// The address field (id s) and the port field (id s + 40) of slot s.
void slot_fields(int s, float y)
{
    const bool ip_focus = mnw.entry_field == s, port_focus = mnw.entry_field == s + 40;
    if (!ip_focus) {
        C_to_C(net.their_ip_str[s], edit_ip[s]);
        C_to_C(net.their_ip_str[s], before_ip[s]);
    }
    if (!port_focus) {
        C_to_C(net.their_port_str[s], edit_port[s]);
        C_to_C(net.their_port_str[s], before_port[s]);
    }
    BTN_enterstring(20.0f, y, edit_ip[s], NET_IP_STR_DIM, s, "");
    BTN_enterstring(130.0f, y, edit_port[s], NET_PORT_STR_DIM, s + 40, "");
    if (ip_focus) {
        if (keep_only(edit_ip[s], true)) refuse(refused_address_text);
        if (is_address(edit_ip[s])) C_to_C(edit_ip[s], net.their_ip_str[s]);
    }
    if (port_focus) {
        if (keep_only(edit_port[s], false)) refuse(refused_port_text);
        if (is_port(edit_port[s])) C_to_C(edit_port[s], net.their_port_str[s]);
    }
}

// A field left holding a value that is no address or port: the slot gets
// back what it had before the typing, and the page says so.
void field_left()
{
    const int f = last_field;
    last_field = mnw.entry_field;
    if (f == mnw.entry_field) return;
    if (f >= 0 && f < page_slots && !is_address(edit_ip[f])) {
        C_to_C(before_ip[f], net.their_ip_str[f]);
        refuse(refused_address_text);
    }
    if (f >= 40 && f < 40 + page_slots && !is_port(edit_port[f - 40])) {
        C_to_C(before_port[f - 40], net.their_port_str[f - 40]);
        refuse(refused_port_text);
    }
}

void refusal_line()
{
    if (refused == 0) return;
    if (!(mnw.real_time - refused_at < refusal_sec) || mnw.real_time < refused_at) {
        refused = 0;
        return;
    }
    OGL_string(48, 215.0f, 160.0f, stl.text[refused], 780.0f, 100);
}

struct slot_row {
    int label, second, step;
};

// The automatic multiplayer address choice.
constexpr int txt_auto_set_mp = 671;

const slot_row slot_rows[22] = {
    {266, -1, 0},  // multiplayer aircraft 1 ...
    {266, -1, 20},
    {266, -1, 20},
    {266, -1, 20},
    {266, -1, 20},
    {266, -1, 20},
    {266, -1, 20},
    {266, -1, 20},
    {266, 700, 20},  // ... 9
    {267, -1, 0},    // external monitors 1 ...
    {268, -1, 20},
    {269, -1, 20},
    {270, -1, 20},
    {271, 701, 20},  // ... 5
    {272, 702, 40},  // master machine: external view
    {273, 703, 40},  // external cockpit
    {274, 704, 40},  // external anything
    {275, 705, 40},  // external IOS
    {276, 706, 40},  // an IOS
    {277, 707, 40},  // a motion platform
    {278, 708, 40},  // a data output sender
    {15, 1173, 40},  // other UDP data
};

// The report line of a slot, in the words of the language's text table:
// who sent, from which address, how long ago.
constexpr int txt_got_from = 794, txt_from_address = 795, txt_seconds_ago = 796, txt_multiplayer = 797,
              txt_monitor = 798, txt_other_senders = 799;
constexpr int multiplayers = 9, monitors = 5;

// Who sent to slot s: the multiplayer aircraft and the external monitors
// by their number, every other slot by its item of the senders' list.
std::string sender_phrase(int s)
{
    if (s < multiplayers) return stl.text[txt_multiplayer] + " " + std::to_string(s + 1);
    if (s < multiplayers + monitors) return stl.text[txt_monitor] + " " + std::to_string(s - multiplayers + 1);
    const std::string& list = stl.text[txt_other_senders];
    std::size_t from = 0;
    for (int k = multiplayers + monitors; k < s && from != std::string::npos; k++) {
        from = list.find('-', from);
        if (from != std::string::npos) from++;
    }
    if (from == std::string::npos) return "";
    return list.substr(from, list.find('-', from) - from);
}

std::string report_line(int s, const char* addr, float seconds)
{
    char ago[128];
    str_format_floats(ago, sizeof ago, stl.text[txt_seconds_ago], &seconds, 1);
    return stl.text[txt_got_from] + " " + sender_phrase(s) + " " + stl.text[txt_from_address] + " " + addr + "  " +
           ago;
}

void page_network(int page)
{
    const float W = mnw.win_dx, H = mnw.win_dy;
    float nx, ny;
    BTN_subwin(34.0f, 15, 200.0f, 10.0f, W - 210.0f, 612.0f, "", &nx, &ny);
    BTN_subwin(34.0f, 15, 10.0f, ny, W - 20.0f, H - 694.0f, "", &nx, &ny);

    char own[16] = {};
    ip_int_to_str(net.our_ip_int, own);
    OGL_string(44, 20.0f, 680.0f, stl.text[256], 900.0f, 100);
    OGL_string(44, 20.0f, 670.0f, stl.text[257], 900.0f, 100);
    OGL_string(44, 20.0f, 660.0f, stl.text[258], 900.0f, 100);
    OGL_string(43, 290.0f, 660.0f, own, 900.0f, 100);

    field_left();
    const int first = page == 2 ? 0 : 9, last = page == 2 ? 8 : 21;
    float y = 600.0f;
    for (int s = first; s <= last; s++) {
        const slot_row& row = slot_rows[s];
        y -= (float)row.step;
        util_inet_string(y, stl.text[row.label], row.second >= 0 ? stl.text[row.second] : std::string());
        if (net.use_ip[s]) slot_fields(s, y);
        if (BTN_bool(185.0f, y, &net.use_ip[s], stl.text[709], 0)) {
            // a master (external monitors, an instructor station) or the
            // external of one master, never both
            if ((s >= 9 && s <= 13) || s == 18)
                for (int o = 14; o <= 17; o++) net.use_ip[o] = 0;
            if (s >= 14 && s <= 17) {
                for (int o : {9, 10, 11, 12, 13, 18}) net.use_ip[o] = 0;
                for (int o = 14; o <= 17; o++)
                    if (o != s) net.use_ip[o] = 0;
            }
        }
        char* ip = net.their_ip_str[s];
        bool ended = false;
        for (int b = 0; b < NET_IP_STR_DIM; b++) {
            if (ip[b] == 0) ended = true;
            if (ended) {
                ip[b] = 0;
                continue;
            }
            if (!(ip[b] >= '0' && ip[b] <= '9') && ip[b] != '.') ip[b] = '.';
        }
        ip[NET_IP_STR_DIM - 1] = 0;
    }

    refusal_line();

    if (page == 2) {
        BTN_bool(185.0f, 50.0f, &net.auto_set_mp, stl.text[txt_auto_set_mp], 0);
        if (net.auto_set_mp)
            for (int d = 0; d < 4; d++) BTN_int_range(14.0f + 46.0f * (float)d, 20.0f, &net.mp_dig[d], 3, 0, 255, "");
    } else if (net.use_ip[19] || net.use_ip[20]) {
        BTN_flt_range(100.0f, 50.0f, &net.data_rate, 2, 0, 1.0f, 50.0f, stl.text[116]);
    }

    for (int s = first; s <= last; s++) {
        const float t = page == 2 ? flt[s + 1].last_time_rcvd : net.con_time[s];
        const int a = page == 2 ? flt[s + 1].ip_from_int : net.con_ip_int[s];
        const float seconds = mnw.real_time - t;
        if (!(t > 0.0f) || !(seconds < 30.0f)) continue;
        char addr[16] = {};
        ip_int_to_str(a, addr);
        OGL_string(52, 215.0f, 140.0f - 10.0f * (float)(s - first), report_line(s, addr, seconds), 900.0f, 100);
    }

    NET_re_init();
    if (!net.use_ip[14] && !net.use_ip[15] && !net.use_ip[16] && !net.use_ip[17] && flt[0].update_type == 2)
        flt[0].update_type = 0;
}

}  // namespace

void manage_dat()
{
    BTN_fillwin(1, 1);
    static const int tab_text[4] = {8, 372, 373, 263};
    const int tab_was = stg.datW_tab;
    for (int i = 0; i < 4; i++) BTN_tab(i, 0, &stg.datW_tab, stl.text[tab_text[i]]);
    // the multiplayer and network pages bind the port: opened, they try again
    // a port refused before
    if (stg.datW_tab != tab_was && (stg.datW_tab == 2 || stg.datW_tab == 3)) NET_port_retry();
    switch (stg.datW_tab) {
    case 0: page_rows(); break;
    case 1: page_graph(); break;
    case 2:
    case 3: page_network(stg.datW_tab); break;
    default: break;
    }
}
