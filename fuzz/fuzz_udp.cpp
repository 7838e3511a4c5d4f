// One datagram from outside into the receive ring, then the reader and the
// handlers it calls. The first byte picks the sender: even a peer in an
// enabled slot (127.0.0.1), odd a stranger (127.0.0.2); the rest is the
// datagram. The handlers run as in the program: a peer's menu command
// passes the simulator's own gate (refusals, rates, the screenshot room
// check) and then runs, its keys run the keyboard commands through the key
// map, its clicks the menu bar, and a situation it names is read from the
// situations folder, where one is waiting. An aircraft a peer names loads
// for real where the run names the program folder (AVIORA_FUZZ_APP_DIR):
// the scratch folder then holds the bundled aircraft, airfoils and stores
// and what their load reads.
// Stopped at their door (the linker sends those calls here; see
// fuzz/CMakeLists.txt) are only the calls that need the whole world started
// (a region's scenery, a planet's databases, the flight's restart on them)
// or the program's window (its screens), which this scratch folder and
// process do not have. They are checked for what the handlers promise:
// aircraft 0 ... 9, each flown by something, latitude and longitude on the
// globe, and no recording started by a peer.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "records/rec_flight.h"
#include "records/rec_stg.h"
#include "net/net_local.h"
#include "sim/sim.h"

// Calls that reached another subsystem, for the stranger's check.
static int handed_on = 0;

extern "C" {

void __wrap__Z10init_flt_0ii(int, int) { handed_on++; }
void __wrap__Z10init_flt_pifffffffi(int p, float, float, float, float, float, float, float, int)
{
    handed_on++;
    if (p < 1 || p > 9) std::abort();
}
void __wrap__Z16MACIBM_startwindiNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(int, std::string) { handed_on++; }
void __real__Z22APPLICATION_handlemenui(int item);
int __real__Z10load_planei(int p);

// A peer's command reaches the menu commands only through the gate, where
// nobody here answers a box: a recording, which fills the disk until
// someone here stops it, never comes from the network. The command then
// runs.
void __wrap__Z22APPLICATION_handlemenui(int item)
{
    handed_on++;
    if (alert_to_log > 0 && item == 1806) std::abort();
    __real__Z22APPLICATION_handlemenui(item);
}
// Set once the scratch folder holds the bundled aircraft.
static bool have_aircraft = false;
// An aircraft loaded into a slot other than the user's must have something
// to fly it: the full simulation flies only slot 0.
int __wrap__Z10load_planei(int p)
{
    handed_on++;
    if (p < 0 || p >= FLT_SLOTS || (p != 0 && flt[p].update_type == 0)) std::abort();
    return have_aircraft ? __real__Z10load_planei(p) : 1;
}
// A peer's planet switch reads the other planet's databases, which this
// scratch folder does not hold.
void __wrap__Z15read_planet_navv() { handed_on++; }
void __wrap__Z15check_for_shiftdd(double lat, double lon)
{
    handed_on++;
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0)) std::abort();
}

}  // extern "C"

namespace {

inet_struct start_net;

// The bundled aircraft, airfoils and stores, with the instrument pictures,
// calibrations and sounds an aircraft's load reads, as hard links in the
// scratch folder (a name a peer sends must resolve inside it); the airliner
// the default, as the program's defaults make it.
void link_bundled_aircraft()
{
    namespace fs = std::filesystem;
    const char* app = std::getenv("AVIORA_FUZZ_APP_DIR");
    if (app == nullptr || !fs::exists(fs::path(app) / "Aircraft")) return;
    std::error_code ec;
    for (const char* top : {"Aircraft", "Airfoils", "Weapons", "Resources/bitmaps/cockpit", "Resources/sounds"}) {
        fs::create_directories(fs::path(fuzz::folder()) / top, ec);
        for (const auto& e : fs::recursive_directory_iterator(fs::path(app) / top, ec)) {
            const fs::path to = fs::path(fuzz::folder()) / fs::relative(e.path(), app);
            if (e.is_directory()) {
                fs::create_directories(to, ec);
            } else if (e.is_regular_file()) {
                fs::create_hard_link(e.path(), to, ec);
                if (ec) fs::copy_file(e.path(), to, ec);
            }
        }
    }
    // what the program's start sets up before any aircraft loads: the unit
    // tables, sea-level pressure and the image buffers
    CON_init_tables();
    if (con.sl_P_pas == 0.0f) con.sl_P_pas = 101325.0f;
    MACIBM_align_buffers();
    C_to_C("Aircraft:Heavy Metal:B747-400 United:United-Air.acf", stg.def_pln_path);
    C_to_C("United-Air.acf", stg.def_pln_file);
    C_to_C((app_path + stg.def_pln_path).c_str(), veh[0].path);
    C_to_C(stg.def_pln_file, veh[0].name);
    have_aircraft = true;
}

void set_up()
{
    fuzz::folder();
    link_bundled_aircraft();
    // what the reader sends goes to a socket of its own that nobody reads
    const int sink = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in me = {};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sink, reinterpret_cast<sockaddr*>(&me), sizeof me);
    socklen_t len = sizeof me;
    getsockname(sink, reinterpret_cast<sockaddr*>(&me), &len);

    net_udp_port = 0;
    for (int k = 0; k < NET_SLOTS; k++) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "255.255.255.0");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%d", ntohs(me.sin_port));
    }
    for (int k : {3, 17, 18}) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "127.0.0.1");
        net.use_ip[k] = 1;
    }
    net.auto_set_mp = 1;  // discovery is fuzzed too, within 127.0.0.x
    net.mp_dig[0] = 127;
    net.mp_dig[1] = 0;
    net.mp_dig[2] = 0;
    NET_re_init();
    start_net = net;

    // every keyboard command on a byte of its own, as a key map gives them
    for (int i = 0; i < MNW_KEYS; i++) mnw.key[i] = char(0x21 + i);
    // a situation, written by the program, for LSIT to name
    std::filesystem::create_directories(fuzz::folder() + "Output/situations");
    handle_prefs(PRF_SITUATION, IO_MODE_WRITE, sit_path + "fuzz.sit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        set_up();
        ready = true;
    }
    if (size < 1) return 0;
    net = start_net;
    net_remote_reset();
    // a peer's QUIT ran the quit command: the program a datagram before
    // would have ended there; this one starts listening again
    g_done = 0;
    // some seconds of the flight between datagrams, so that the commands
    // held to a rate are taken again
    mnw.real_time += 10.0f;
    const int ip = (int)htonl((data[0] & 1) ? 0x7F000002u : 0x7F000001u);
    const size_t len = size - 1;

    const int slot = buffer_filled = (buffer_filled + 1) % NET_RING;
    std::memcpy(data_read[slot], data + 1, len < (size_t)NET_MAX_DATAGRAM ? len : (size_t)NET_MAX_DATAGRAM);
    data_size[slot] = (int)len;
    data_ip[slot] = ip;
    if (len == 0 || len >= (size_t)NET_MAX_DATAGRAM) data_read[slot][0] = 0;

    // a stranger's datagram is counted as such and reaches nothing;
    // discovery alone is taken from the probed /24
    const bool stranger = (data[0] & 1) != 0 && data_read[slot][0] != 0 &&
                          !(len >= 4 && (std::memcmp(data + 1, "PING", 4) == 0 || std::memcmp(data + 1, "ECHO", 4) == 0));
    const int strangers = net_drops[NET_DROP_STRANGER];
    const int calls = handed_on;
    const inet_struct before = net;
    NET_listen();
    if (stranger) {
        if (net_drops[NET_DROP_STRANGER] != strangers + 1 || handed_on != calls) std::abort();
        if (std::memcmp(before.con_ip_int, net.con_ip_int, sizeof net.con_ip_int) != 0 ||
            std::memcmp(before.con_time, net.con_time, sizeof net.con_time) != 0 ||
            std::memcmp(before.use_ip, net.use_ip, sizeof net.use_ip) != 0)
            std::abort();
    }
    return 0;
}
