// The outputs of the data table: "DATA" records, the data file "Data.out",
// the graph history, the cockpit overlay and the window's titles and legend.
#include <cstdio>
#include <cstring>

#include "net/net.h"
#include "net/net_local.h"
#include "platform/gl/gl.h"
#include "platform/shell/shell.h"

char net_data[MNW_DATA_ROWS * NET_DATA_ROW_BYTES];

float grf_time[DAT_GRAPH_SAMPLES];
float grf_data[DAT_GRAPH_ROWS][8][DAT_GRAPH_SAMPLES];
int cntr;
float grf_time_start;

namespace {

constexpr int heading_chars = 95;  // eight 12-character columns, the last one short

// The label split at its last '|': the title before it and the headings
// after it, brought to 95 characters (padded with NULs).
struct dat_label {
    std::string title;
    char head[heading_chars];
    // the two heading lines of column i (5 characters each)
    // (NUL padding shows as blanks)
    std::string line1(int i) const { return part(12 * i); }
    std::string line2(int i) const { return part(12 * i + 6); }
    std::string part(int at) const
    {
        std::string s(5, ' ');
        for (int c = 0; c < 5 && at + c < heading_chars; c++)
            if (head[at + c] != 0) s[c] = head[at + c];
        return s;
    }
};

dat_label split_label(const dat_row& d)
{
    dat_label l;
    const std::string& t = d.text >= 0 && d.text < STL_TEXTS ? stl.text[d.text] : std::string();
    const size_t bar = t.rfind('|');
    const std::string heads = bar == std::string::npos ? t : t.substr(bar + 1);
    l.title = bar == std::string::npos ? std::string() : t.substr(0, bar);
    std::memset(l.head, 0, sizeof l.head);
    std::memcpy(l.head, heads.data(), heads.size() < sizeof l.head ? heads.size() : sizeof l.head);
    return l;
}

// Column i is shown when its quantity heading ends in something and the
// row's presence test accepts its position.
bool column_shown(const dat_row& d, const dat_label& l, int i)
{
    return l.head[12 * i + 4] != ' ' && dat_present(d, i + 1);
}

// Within a slot, the values stand a pixel above its line and the units a
// pixel further below: a value's decimal point, which drops under the
// digits of the narrow set, then has a clear row on either side instead of
// running into the units' tall letters below it ("/sec").
constexpr float OVERLAY_VALUE_UP = 1.0f, OVERLAY_UNITS_DOWN = 11.0f;

// The overlay position of slot s: x of its left edge, y of its line.
void overlay_xy(int s, float* x, float* y)
{
    const int r = s < 8 ? s : s - 8;
    *x = s < 8 ? 3.0f - mnw.x_off : 740.0f + mnw.x_off;
    *y = 725.0f - 38.0f * r + mnw.y_off;
}

void trace_record(const dat_row& d, int pos, const float val[8])
{
    const float* out = reinterpret_cast<const float*>(net_data + pos * NET_DATA_ROW_BYTES + 4);
    xer << "OK we are building up our net_data struct, filling net_data[" << pos << "] with index=" << d.row
        << " with variables ";
    for (int k = 0; k < 8; k++) {
        xer << out[k] << " (input=" << val[k] << ", conv=" << d.pos[k].c << ", use=" << dat_present(d, k + 1)
            << (k < 7 ? ") " : ")\n");
    }
}

}  // namespace

void sub_out_dat(int out_type, const dat_row& d, int data)
{
    float val[8];
    if (out_type == 1 || out_type == 2 || out_type == 4 || out_type == 6)
        for (int k = 0; k < 8; k++) val[k] = dat_value(d, k + 1);
    switch (out_type) {
    case 0: dat_apply(d); break;
    case 1: {
        if (data < 0 || data >= MNW_DATA_ROWS) return;
        char* at = net_data + data * NET_DATA_ROW_BYTES;
        const int row = d.row;
        std::memcpy(at, &row, 4);
        for (int k = 0; k < 8; k++) {
            const float out = dat_is_empty(val[k]) ? 0.0f : val[k];
            std::memcpy(at + 4 + 4 * k, &out, 4);
        }
        if (mnw.track_net) trace_record(d, data, val);
        break;
    }
    case 2:
        for (int k = 0; k < 8; k++) {
            if (dat_is_empty(val[k])) continue;
            char cell[48];
            std::snprintf(cell, sizeof cell, "%13.5f | ", (double)val[k]);
            dat << cell;
        }
        break;
    case 3: {
        const dat_label l = split_label(d);
        for (int i = 0; i < 8; i++) {
            if (!column_shown(d, l, i)) continue;
            std::string a = l.line1(i), b = l.line2(i);
            for (char& c : a)
                if (c == ' ') c = '_';
            for (char& c : b)
                if (c == ' ') c = '_';
            dat << "  ";
            dat.write(a.data(), (std::streamsize)a.size());
            dat << ",";
            dat.write(b.data(), (std::streamsize)b.size());
            dat << " | ";
        }
        break;
    }
    case 4:
        if (data < 0 || data >= DAT_GRAPH_ROWS) return;  // a sixth graphed row stores nothing
        if (data == 0) cntr = cntr >= DAT_GRAPH_SAMPLES - 1 ? 0 : cntr + 1;
        grf_time[cntr] = mnw.totl_time - grf_time_start;
        for (int k = 0; k < 8; k++) grf_data[data][k][cntr] = val[k];
        break;
    case 5: {
        static const int colour[8] = {53, 58, 44, 43, 65, 45, 48, 63};
        const dat_label l = split_label(d);
        for (int i = 0; i < 8; i++) {
            if (!column_shown(d, l, i)) continue;
            const float y = 85.0f - 10.0f * i;
            OGL_string(colour[i], (float)data, y, l.line1(i), 9999.0f, 100);
            OGL_string(colour[i], (float)data + 84.0f, y, l.line2(i), 9999.0f, 100);
        }
        break;
    }
    case 6: {
        float x, y;
        overlay_xy(data, &x, &y);
        for (int k = 0; k < 8; k++)
            if (!dat_is_empty(val[k]))
                OGL_number(40, x + 36.0f * k, y + OVERLAY_VALUE_UP, val[k], 5, dec_needed(val[k]), 101);
        break;
    }
    case 7: {
        float x, y;
        overlay_xy(data, &x, &y);
        OGL_grayrect(x - 2.0f, y - 12.0f, x + 283.0f, y + 19.0f, 0.5f);
        const dat_label l = split_label(d);
        for (int i = 0; i < 8; i++) {
            if (!column_shown(d, l, i)) continue;
            OGL_string(40, x + 36.0f * i, y + 10.0f, l.line1(i), 9999.0f, 100);
            OGL_string(40, x + 36.0f * i, y - OVERLAY_UNITS_DOWN, l.line2(i), 9999.0f, 100);
        }
        break;
    }
    case 8:
        OGL_string(37, (float)(data / 1000), (float)(data % 1000), split_label(d).title, 9999.0f, 100);
        break;
    default:
        __MACIBM_alert(0, "Bad argument to sub_out_dat!", "", "", "", ALERT_FATAL, "HL_DATAOUT", 281);
        break;
    }
}

void set_dataoutput_params()
{
    for (auto& g : grf_data)
        for (auto& k : g)
            for (float& v : k) v = DAT_EMPTY;
    mnw.disk_out = 0;
    for (int r = 0; r < MNW_DATA_ROWS; r++)
        if (mnw.Bdisk[r]) mnw.disk_out = 1;
    if (mnw.disk_out) {
        dat << "\n";
        for (int r = 0; r < MNW_DATA_ROWS; r++)
            if (mnw.Bdisk[r]) dat_do(3, r, 0);
        dat << "\n";
    }
    grf_time_start = mnw.totl_time;
    mnw.dis_travelled = 0.0f;
}

void util_inet_string(float y, const std::string& first, const std::string& second)
{
    OGL_string(52, 215.0f, y, first, 600.0f, 100);
    OGL_string(44, 233.0f, y - 10.0f, second, 600.0f, 100);
}

void net_data_send()
{
    int n = 0;
    for (int r = 0; r < DAT_ROWS; r++) {
        if (!mnw.Binet[r]) continue;
        dat_do(1, r, n++);
        if (n == NET_DATA_ROWS_PER_DATAGRAM) {
            NET_send("DATA", net_data, NET_DATA_ROW_BYTES * n, 20);
            n = 0;
        }
    }
    if (n > 0) NET_send("DATA", net_data, NET_DATA_ROW_BYTES * n, 20);
}
