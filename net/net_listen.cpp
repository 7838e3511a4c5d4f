// The reader of the receive ring: once a frame it takes every waiting
// datagram, checks who sent it and what it holds, turns its payload into
// host order and acts on its label. Every datagram is outside input: one
// from an address no enabled slot holds, or one short, oversized, of the
// wrong size or out of range, is dropped and counted, never trusted.
#include "net/net_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"

#include <arpa/inet.h>

#include <cmath>
#include <cstring>
#include <ios>

int net_drops[NET_DROP_REASONS];
const char* const net_drop_names[NET_DROP_REASONS] = {
    "short", "oversized", "unknown sender", "wrong size", "out of range", "discovery off",
    "no label", "refused", "rate limited", "lost"};

namespace {

int drops_this_second[NET_DROP_REASONS];
float last_warning[NET_WARN_KINDS] = {-1.0e9f, -1.0e9f, -1.0e9f};

// The datagram being acted on: its sender's address and the slot it gives.
bool in_hand = false;
int in_hand_ip = 0, in_hand_index = 0;

bool is_label(const char* label, const char* name) { return std::memcmp(label, name, 4) == 0; }

// The label or other received bytes as log text: what is not printable
// shows as '?', so a datagram cannot write lines of its own into the log.
std::string printable(const char* bytes, int n)
{
    std::string s;
    for (int i = 0; i < n; i++) {
        const unsigned char c = (unsigned char)bytes[i];
        s += (c >= 32 && c < 127) ? (char)c : '?';
    }
    return s;
}

// ===========================================================================
// Who may send
// ===========================================================================

// Discovery packets come from strangers by nature: they are taken only
// while automatic addressing is on, and only from the /24 being probed.
bool discovery_allowed(int ip)
{
    if (!net.auto_set_mp) return false;
    uint32_t net24 = 0;
    for (int d = 0; d < 3; d++) {
        if (net.mp_dig[d] < 0 || net.mp_dig[d] > 255) return false;
        net24 = (net24 << 8) | (uint32_t)net.mp_dig[d];
    }
    return (ntohl((uint32_t)ip) >> 8) == net24;
}

// ===========================================================================
// Labels with a record of their own
// ===========================================================================

struct fixed_label {
    const char* label;
    void* record;
    int size;
    void (*handle)(int index, int ip);
};

const fixed_label fixed_labels[] = {
    {"GSET", &net_gset, sizeof net_gset, [](int, int) { handle_GSET(); }},
    {"PAPT", &net_papt, sizeof net_papt, [](int, int) { handle_PAPT(); }},
    {"SOUN", &net_soun, sizeof net_soun, [](int, int) { handle_SOUN(); }},
    {"VEHN", &net_vehN, sizeof net_vehN, [](int index, int ip) { handle_VEHN(index, ip); }},
    {"VEH1", &net_veh1, sizeof net_veh1, [](int, int) { handle_VEH1(); }},
    {"VEHA", &net_vehA, sizeof net_vehA, [](int, int) { handle_VEHA(); }},
    {"OBJN", &net_objN, sizeof net_objN, [](int, int) { handle_OBJN(); }},
    {"OBJL", &net_objL, sizeof net_objL, [](int, int) { handle_OBJL(); }},
    {"STAT", &net_stat, sizeof net_stat, [](int index, int) { handle_STAT(index); }},
    {"SNAP", &net_snap, sizeof net_snap, [](int index, int ip) { handle_SNAP(index, ip); }},
};

constexpr float iset_gap_sec = 0.25f;
float iset_last = -1.0e9f;

// "ISET": one address slot's text, port and enable flag. The slot resolves
// at the next NET_re_init.
void take_iset(const char* payload, int n)
{
    if (!util_load_struct("ISET", n, (int)sizeof net_iset, &net_iset, payload)) {
        net_drop(NET_DROP_SIZE);
        return;
    }
    const int k = net_iset.index;
    if (k < 0 || k >= NET_SLOTS) {
        net_drop_record("ISET", NET_DROP_RANGE, "no such address slot");
        return;
    }
    // the texts are taken within their fields and must name an address and
    // a port: the slots are saved with the settings
    char ip_text[NET_IP_STR_DIM] = {}, port_text[NET_PORT_STR_DIM] = {};
    std::memcpy(ip_text, net_iset.their_ip_str, strnlen(net_iset.their_ip_str, NET_IP_STR_DIM - 1));
    std::memcpy(port_text, net_iset.their_port_str, strnlen(net_iset.their_port_str, NET_PORT_STR_DIM - 1));
    int addr = -1;
    ip_str_to_int(&addr, ip_text);
    const int port = str_to_int(port_text);
    if (addr == -1 || port < 1 || port > 65535) {
        net_drop_record("ISET", NET_DROP_RANGE, "an address or port that is not one");
        return;
    }
    // a peer re-addresses a slot a few times a second at most
    if (mnw.real_time - iset_last < iset_gap_sec && mnw.real_time >= iset_last) {
        net_drop(NET_DROP_RATE);
        return;
    }
    iset_last = mnw.real_time;
    // the texts are copied within their fields and always end there
    const size_t ip_len = strnlen(net_iset.their_ip_str, NET_IP_STR_DIM - 1);
    std::memcpy(net.their_ip_str[k], net_iset.their_ip_str, ip_len);
    net.their_ip_str[k][ip_len] = 0;
    const size_t port_len = strnlen(net_iset.their_port_str, NET_PORT_STR_DIM - 1);
    std::memcpy(net.their_port_str[k], net_iset.their_port_str, port_len);
    net.their_port_str[k][port_len] = 0;
    net.use_ip[k] = net_iset.use_ip != 0 ? 1 : 0;
}

// ===========================================================================
// Data rows, row selections, failures
// ===========================================================================

void take_data(const char* payload, int n)
{
    const int rows = n / NET_DATA_ROW_BYTES;  // a trailing partial row is ignored
    // every row is checked before any is applied: a bad row drops the packet
    for (int k = 0; k < rows; k++) {
        const char* at = payload + k * NET_DATA_ROW_BYTES;
        int row;
        std::memcpy(&row, at, 4);
        if (row < 0 || row >= MNW_DATA_ROWS) return net_drop_record("DATA", NET_DROP_RANGE, "row number out of range");
        float values[8];
        std::memcpy(values, at + 4, sizeof values);
        for (float f : values)
            if (!std::isfinite(f)) return net_drop_record("DATA", NET_DROP_RANGE, "a value that is not a number");
        if (!dat_input_ok(row, values)) return net_drop_record("DATA", NET_DROP_RANGE, "a value out of its quantity's range");
    }
    std::memcpy(net_data, payload, (size_t)n);
    for (int k = 0; k < rows; k++) {
        const char* at = payload + k * NET_DATA_ROW_BYTES;
        int row;
        std::memcpy(&row, at, 4);
        std::memcpy(dat_rcv.val, at + 4, sizeof dat_rcv.val);
        if (mnw.track_net) {
            xer << "We have received net UDP input, and will apply the data to index #" << row
                << ".\nThe data is (looked at as floats): ";
            for (int v = 0; v < 8; v++) xer << dat_rcv.val[v] << (v < 7 ? " " : "");
            xer << "\n";
        }
        in_out_dat(0, row, 0);
    }
}

// "DSEL", "USEL", "DCOC", "UCOC": row numbers in the low byte of each word.
void take_selection(const char* label, const char* payload, int n)
{
    const int count = n / 4;
    if (count >= MNW_DATA_ROWS) return net_drop_record(label, NET_DROP_RANGE, "200 or more row selections");
    if (mnw.track_net)
        xer << "   OK we will now handle the DSEL message. len=" << n << ", and sizeof(xint)=" << 4
            << ", so we have " << count << " selections in this message.\n";
    for (int k = 0; k < count; k++)
        if ((unsigned char)payload[4 * k] >= MNW_DATA_ROWS)
            return net_drop_record(label, NET_DROP_RANGE, "a row number above 199");
    const bool set = is_label(label, "DSEL") || is_label(label, "DCOC");
    int* const flags = (is_label(label, "DSEL") || is_label(label, "USEL")) ? mnw.Binet : mnw.Breal;
    for (int k = 0; k < count; k++) {
        const int row = (unsigned char)payload[4 * k];
        if (mnw.track_net) xer << "      DSEL #" << k << "=" << row << "\n";
        flags[row] = set ? 1 : 0;
    }
}

// "FAIL" and "RECO": the system number is the low byte of the word (the
// zero after an empty payload gives system 0).
void take_failure(bool fail, const char* payload)
{
    int number = (unsigned char)payload[0];
    if (number > FLT_FAILS - 1) number = FLT_FAILS - 1;
    flt[0].fail_stat[number] = fail ? 6 : 0;
}

// ===========================================================================
// One datagram
// ===========================================================================

void write_short_warning(const char* bytes, int size)
{
    if (!net_warning_due(NET_WARN_SHORT)) return;
    xer << "\nWarning! Bad UDP data! Remember, the length must be the size of your data "
           "structure or message, plus 5 for packaging\n"
        << "This length is " << size - 5
        << " (in bytes, NOT including the 4-byte label and 1-byte index.\n"
        << "label    [0->3]=" << printable(bytes, size < 4 ? size : 4)
        << " (4-digit label to be used by Aviora)\n"
        << "index    [4   ]=" << (int)(unsigned char)bytes[4]
        << " (may be a 1-byte value 0 to 255, indicating the type of net connector that sent "
           "the data)\n\n";
}

void act_on(const char* label, char* payload, int n, int index, int ip)
{
    for (const fixed_label& f : fixed_labels) {
        if (!is_label(label, f.label)) continue;
        if (util_load_struct(f.label, n, f.size, f.record, payload))
            f.handle(index, ip);
        else
            net_drop(NET_DROP_SIZE);
        return;
    }
    if (is_label(label, "ISET")) take_iset(payload, n);
    else if (is_label(label, "DATA")) take_data(payload, n);
    else if (is_label(label, "DSEL") || is_label(label, "USEL") || is_label(label, "DCOC") ||
             is_label(label, "UCOC"))
        take_selection(label, payload, n);
    else if (is_label(label, "FAIL")) take_failure(true, payload);
    else if (is_label(label, "RECO")) take_failure(false, payload);
    else if (is_label(label, "PING")) NET_ping_from(ip);
    else if (is_label(label, "ECHO")) NET_echo_from(ip);
    else if (is_label(label, "PMAP")) net_remote_pmap(payload, n);
    else if (is_label(label, "LSIT")) net_remote_lsit(payload);
    else if (is_label(label, "MENU")) net_remote_menu(payload);
    else if (is_label(label, "CHAR")) net_remote_char(payload);
    else if (is_label(label, "MOUS")) net_remote_mous(payload);
    else if (is_label(label, "MESS")) net_remote_mess(payload);
    else if (is_label(label, "QUIT")) net_remote_quit();
    // "TEST", "MOTI", "VRTR" and unknown labels: the per-index record only
}

void take_slot(int i)
{
    char* const bytes = data_read[i];
    const int size = data_size[i];
    const int ip = data_ip[i];
    mnw.bps_rcv += size;
    if (size < 5) {
        if (!net_ip_is_known(ip)) {
            net_drop(NET_DROP_STRANGER);
        } else {
            write_short_warning(bytes, size);
            net_drop(NET_DROP_SHORT);
        }
        return;
    }
    char label[4];
    std::memcpy(label, bytes, 4);
    const bool discovery = is_label(label, "PING") || is_label(label, "ECHO");
    if (discovery ? !discovery_allowed(ip) : !net_ip_is_known(ip)) {
        net_drop(discovery ? NET_DROP_DISCOVERY : NET_DROP_STRANGER);
        return;
    }
    const int n = size - 5;
    const int index = (unsigned char)bytes[4];
    std::memmove(bytes, bytes + 5, (size_t)n);
    bytes[n] = 0;  // a text payload ends here
    rev_bytes(bytes, n, label);

    char from[NET_IP_STR_DIM];
    ip_int_to_str(ip, from);
    // the per-index record has a slot for each of the 40 roles only
    if (index < NET_SLOTS) {
        net.con_ip_int[index] = ip;
        net.con_time[index] = mnw.real_time;
    }
    if (mnw.track_net)
        xer << "\nRECEIVE: time=" << mnw.real_time << ". Recieving label " << printable(label, 4)
            << ". The length is " << size << ", and char-4 is " << index
            << ", ip_from_str=" << from << ", going into buffer=" << i << ". (ip int=" << ip
            << ", our ip int=" << net.our_ip_int << ")\n";
    // what a peer asks for and fails is logged, never a box for the user here
    struct to_log {
        to_log() { alert_to_log++; }
        ~to_log() { alert_to_log--; }
    } logged;
    // and its warning lines name who sent it
    struct held {
        held(int ip, int index)
        {
            in_hand = true;
            in_hand_ip = ip;
            in_hand_index = index;
        }
        ~held() { in_hand = false; }
    } sender(ip, index);
    act_on(label, bytes, n, index, ip);
}

void rate_report()
{
    if (!mnw.puff1) return;
    if (mnw.track_net) {
        const std::streamsize old_precision = xer.precision(2);
        xer << "WE ARE SENDING   ";
        xer.width(6);
        xer << mnw.bps_snd / 1000.0f << " kilo-bytes per second\n";
        xer << "WE ARE RECEIVING ";
        xer.width(6);
        xer << mnw.bps_rcv / 1000.0f << " kilo-bytes per second\n";
        xer.precision(old_precision);
    }
    mnw.bps_snd = 0;
    mnw.bps_rcv = 0;

    int total = 0;
    for (int r = 0; r < NET_DROP_REASONS; r++) total += drops_this_second[r];
    if (total == 0) return;
    xer << "UDP: dropped " << total << " datagram" << (total == 1 ? "" : "s") << " in the last second:";
    const char* sep = " ";
    for (int r = 0; r < NET_DROP_REASONS; r++) {
        if (drops_this_second[r] == 0) continue;
        xer << sep << net_drop_names[r] << " " << drops_this_second[r];
        sep = ", ";
        drops_this_second[r] = 0;
    }
    xer << ".\n";
}

}  // namespace

std::string net_log_text(const std::string& s) { return printable(s.data(), (int)s.size()); }

// ===========================================================================
// Drops and warnings
// ===========================================================================

void net_drop(net_drop_reason why, int n)
{
    net_drops[why] += n;
    drops_this_second[why] += n;
}

std::string net_sender()
{
    if (!in_hand) return "";
    char from[NET_IP_STR_DIM];
    ip_int_to_str(in_hand_ip, from);
    return std::string(" from ") + from + " (slot " + std::to_string(in_hand_index) + ")";
}

void net_drop_record(const char* label, net_drop_reason why, const char* what)
{
    net_drop(why);
    if (net_warning_due(NET_WARN_RANGE))
        xer << "UDP: dropped a " << printable(label, (int)strnlen(label, 4)) << " packet" << net_sender() << ": " << what
            << ".\n";
}

void net_drops_reset()
{
    for (int r = 0; r < NET_DROP_REASONS; r++) net_drops[r] = drops_this_second[r] = 0;
}

int net_warning_due(int kind)
{
    const float now = time_sec();
    if (now - last_warning[kind] < 1.0f) return 0;
    last_warning[kind] = now;
    return 1;
}

void net_warnings_reset()
{
    iset_last = -1.0e9f;
    for (float& t : last_warning) t = -1.0e9f;
}

int util_load_struct(const char* label, int received, int needed, void* dest, const void* src)
{
    if (received == needed) {
        std::memcpy(dest, src, (size_t)needed);
        return 1;
    }
    if (net_warning_due(NET_WARN_SIZE))
        xer << "I could not apply the " << printable(label, (int)strnlen(label, 4))
            << " message! I recieved " << received
            << " bytes is the length I received after the packaging. bytes but needed " << needed
            << " bytes is the size of the structure that I have to fill. bytes!\n";
    return 0;
}

// ===========================================================================
// The pass
// ===========================================================================

void NET_listen()
{
    net_interrupt(1);
    net_heavy_settle();
    // an alert is up: the datagrams wait in the ring
    if (mnw.top_win == 996) return;
    for (int i = 0; i < NET_RING; i++) {
        // the program is closing (window, SIGTERM): what waits is not taken
        if (g_done || MACIBM_quit_requested()) break;
        if (data_read[i][0] == 0) continue;
        take_slot(i);
        data_read[i][0] = 0;
    }
    net_remote_mess_due();
    rate_report();
}
