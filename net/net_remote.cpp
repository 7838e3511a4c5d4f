// Peers finding each other ("PING", "ECHO") and another machine driving
// this one: placing an aircraft, loading a situation, running a menu
// command, pressing a key, clicking, showing a message and quitting.
#include "cockpit_io/cockpit_io.h"
#include "net/net_local.h"

#include "aircraft/aircraft.h"
#include "net/net.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool quit_passed = false;

// The decimal field of `len` characters at `at` of a zero-padded text; -1
// when it is not a number.
int field(const char* text, int at, int len)
{
    return str_to_int(std::string(text + at, strnlen(text + at, (size_t)len)));
}

}  // namespace

static bool is_separator(char c) { return c == '/' || c == '\\' || c == ':'; }

bool net_rel_path_is_safe(const std::string& rel)
{
    if (rel.empty() || is_separator(rel[0])) return false;
    size_t start = 0;
    while (start <= rel.size()) {
        size_t end = start;
        while (end < rel.size() && !is_separator(rel[end])) end++;
        if (rel.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string net_real_path(std::string path)
{
    set_dir_chars(&path);
    path = IO_resolve_path(path);
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) == nullptr) return "";
    return real;
}

int net_program_file(const std::string& folder, const std::string& rel, std::string* file)
{
    if (rel.empty() || rel.size() >= CS_DIM || !net_rel_path_is_safe(rel)) return NET_PATH_UNSAFE;
    // the program's path routines take paths that fit their buffers only
    if (folder.size() + rel.size() >= (size_t)CS_DIM) return NET_PATH_LONG;
    const std::string real = net_real_path(folder + rel);
    if (real.empty()) return NET_PATH_MISSING;
    // checked again once links and letter case are resolved
    const std::string top = net_real_path(folder);
    if (top.empty() || real.compare(0, top.size() + 1, top + "/") != 0) return NET_PATH_UNSAFE;
    // One file has one name: "./", doubled separators and links that stay
    // inside the folder all give the resolved name, so a peer varying the
    // spelling cannot make the same file count as many.
    const std::string named = folder + real.substr(top.size() + 1);
    if (named.size() >= CS_DIM) return NET_PATH_LONG;
    *file = named;
    return NET_PATH_OK;
}

// ===========================================================================
// Peer discovery
// ===========================================================================

void NET_ping_from(int ip)
{
    if (ip == net.our_ip_int || !g_NET_inited) return;
    net.use_ip[22] = 1;
    ip_int_to_str(ip, net.their_ip_str[22]);
    update_ip_with_str(22);
    char none[4] = {};
    NET_send("ECHO", none, 0, 22);
}

void NET_echo_from(int ip)
{
    char from[NET_IP_STR_DIM];
    ip_int_to_str(ip, from);
    for (int i = 0; i <= 8; i++)
        if (net.use_ip[i] && std::strcmp(net.their_ip_str[i], from) == 0) return;
    int slot = 8;  // all nine in use: the last peer makes room
    for (int i = 8; i >= 0; i--)
        if (!net.use_ip[i]) slot = i;
    net.use_ip[slot] = 1;
    std::memcpy(net.their_ip_str[slot], from, NET_IP_STR_DIM);
    update_ip_with_str(slot);
}

// ===========================================================================
// Remote control
// ===========================================================================

// The fastest and highest an aircraft is placed: the first re-entry start,
// at 137 km and 7.8 km/s, lies within them; a placement past them would put
// the aircraft in orbit or beyond.
constexpr int net_pmap_v_max = 8000, net_pmap_alt_max = 150000;

// 30 digits: longitude and latitude as (degrees + 500) x 10000, heading,
// altitude (m), speed (m/s), and the aircraft (0 the user's).
void net_remote_pmap(const char* text, int n)
{
    if (n < 30) {
        net_drop(NET_DROP_SIZE);
        if (net_warning_due(NET_WARN_SIZE))
            xer << "UDP: dropped a PMAP packet of " << n << " bytes" << net_sender() << ".\n";
        return;
    }
    char digits[31] = {};
    std::memcpy(digits, text, 30);
    const int acf = field(digits, 28, 2);
    const float lon = (float)field(digits, 0, 7) / 10000.0f - 500.0f;
    const float lat = (float)field(digits, 7, 7) / 10000.0f - 500.0f;
    if (acf < 0 || acf > 9) return net_drop_record("PMAP", NET_DROP_RANGE, "no such aircraft");
    if (!(lat >= -90.0f && lat <= 90.0f && lon >= -180.0f && lon <= 180.0f))
        return net_drop_record("PMAP", NET_DROP_RANGE, "a position off the globe");
    const int v = field(digits, 23, 5), alt = field(digits, 17, 6), psi = field(digits, 14, 3);
    if (v < 0 || v > net_pmap_v_max) return net_drop_record("PMAP", NET_DROP_RANGE, "a speed outside 0 ... 8000 m/s");
    if (alt < 0 || alt > net_pmap_alt_max) return net_drop_record("PMAP", NET_DROP_RANGE, "a height outside 0 ... 150000 m");
    if (psi < 0 || psi > 360) return net_drop_record("PMAP", NET_DROP_RANGE, "a heading outside 0 ... 360 degrees");
    stg.cus_v = (float)v;
    stg.cus_alt = (float)alt;
    stg.cus_psi = (float)psi;
    stg.cus_lat = lat;
    stg.cus_lon = lon;
    if (acf == 0) {
        net_imports.init_flt_0(1200, 0);
        MACIBM_startwind(0, "from net str_map_placement");
        return;
    }
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, stg.cus_lat, stg.cus_lon, stg.cus_alt);
    y = place_above_ground(x, y, z);
    net_imports.init_flt_p(acf, 0.0f, stg.cus_psi, 0.0f, (float)x, (float)y, (float)z, stg.cus_v, 0);
}

// A situation file named relative to the situations folder; nothing outside
// that folder is read, whatever the name says.
void net_remote_lsit(const char* text)
{
    const std::string rel = text;
    if (rel.size() >= 400 || !net_rel_path_is_safe(rel))
        return net_drop_record("LSIT", NET_DROP_RANGE, "a situation outside the situations folder");
    if (sit_path.size() + rel.size() >= (size_t)CS_DIM) return net_drop_record("LSIT", NET_DROP_RANGE, "a situation path too long");
    const std::string path = sit_path + rel;
    const std::string file = net_real_path(path);
    if (file.empty()) return;  // no such situation: nothing happens
    // checked again once links and letter case are resolved
    const std::string folder = net_real_path(sit_path);
    if (folder.empty() || file.compare(0, folder.size() + 1, folder + "/") != 0)
        return net_drop_record("LSIT", NET_DROP_RANGE, "a situation outside the situations folder");
    // a situation loads an aircraft and its scenery: one at a time
    if (!net_heavy_due()) return net_drop(NET_DROP_RATE);
    if (!handle_prefs(PRF_SITUATION, IO_MODE_READ, path)) {
        if (net_warning_due(NET_WARN_RANGE))
            xer << "UDP: the situation \"" << net_log_text(rel) << "\" an LSIT packet names could not be loaded.\n";
        return;
    }
    // the situation's reader joins the aircraft to the program folder
    load_plane(0);
    check_for_shift((double)stg.cus_lat, (double)stg.cus_lon);
    platform_imports.handlemenu(1500);
}

void net_remote_menu(const char* text)
{
    const int item = str_to_int(text);
    const int taken = net_imports.handlemenu_from_net(item);
    if (taken == SIM_NET_REFUSED) {
        net_drop(NET_DROP_REFUSED);
        if (net_warning_due(NET_WARN_RANGE))
            xer << "UDP: refused the MENU command " << item << " from the network: only the user here may give it.\n";
    } else if (taken == SIM_NET_OVER_RATE) {
        net_drop(NET_DROP_RATE);
    }
}

void net_remote_char(const char* payload) { platform_imports.handlekey(0, (unsigned char)payload[0]); }

void net_remote_mous(const char* text)
{
    char digits[9] = {};
    std::memcpy(digits, text, strnlen(text, 8));
    mnw.mx = (float)field(digits, 0, 4);
    mnw.my = (float)field(digits, 4, 4);
    MACIBM_handleclick(0);
}

// A peer's messages are spoken at most one a second of the flight: of those
// that come quicker the newest waits for its turn, and one it replaces is
// counted as dropped.
constexpr float mess_gap_sec = 1.0f;
static std::string mess_waiting;
static bool mess_is_waiting = false;
static float mess_last = -1.0e9f;

void net_remote_mess(const char* text)
{
    if (mess_is_waiting) net_drop(NET_DROP_RATE);
    mess_waiting = text;
    mess_is_waiting = true;
    net_remote_mess_due();
}

void net_remote_mess_due()
{
    if (!mess_is_waiting || mnw.real_time - mess_last < mess_gap_sec) return;
    mess_last = mnw.real_time;
    mess_is_waiting = false;
    SPEECH_speakstring(mess_waiting, 1);
}

// Passed on to every peer once, so two machines that know each other do
// not send it back and forth.
void net_remote_quit()
{
    if (quit_passed) return;
    quit_passed = true;
    char none[4] = {};
    if (g_NET_inited)
        for (int k = 0; k < NET_SLOTS; k++)
            if (net.use_ip[k] && net.got_ip[k]) NET_send("QUIT", none, 0, k);
    platform_imports.handlemenu(308);
}

// When the last heavy command ended, in mnw.real_time; `heavy_running`
// while the frame that ran it has not been timed yet.
static float heavy_last = -1.0e9f;
static int heavy_running = 0;

int net_heavy_due()
{
    const float now = mnw.real_time;
    // a clock that went back (a new flight) does not hold commands for ever
    if (now - heavy_last < NET_HEAVY_GAP_SEC && now >= heavy_last) return 0;
    heavy_last = now;
    heavy_running = 1;
    return 1;
}

void net_heavy_settle()
{
    if (!heavy_running) return;
    heavy_last = mnw.real_time;
    heavy_running = 0;
}

void net_heavy_reset()
{
    heavy_last = -1.0e9f;
    heavy_running = 0;
}

void net_remote_reset()
{
    net_heavy_reset();
    quit_passed = false;
    mess_is_waiting = false;
    mess_last = -1.0e9f;
}
