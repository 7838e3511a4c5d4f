// Network, data output and plug-in host: the network record `net`.
#pragma once

#include "platform/platform.h"
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/fm_snap.h"

#include "records/rec_net.h"  // NET_IP_STR_DIM, NET_PORT_STR_DIM

#include <string_view>

// The network and the plug-in host.
// Sends `label`, the slot number as one byte and `length` payload bytes to
// address slot `slot`. The payload is turned in place into wire order for
// the label (rev_bytes). A slot not in use or not resolved is skipped
// silently; a slot outside 0 ... 39, a datagram of 2800 bytes or more, or no
// socket yet is a fatal alert.
void NET_send(const char* label, char* data, int length, int slot);
// The number of aircraft slots the simulator moves itself: the plug-in
// manager's answer, or numacf with no manager. flag 1 when placing
// computer-flown aircraft, 0 when stepping, drawing or announcing.
int AVPGetNumberPlanesToHandle(int numacf, int flag);

// The plug-in host's menu hooks (answers with no plug-in manager loaded in
// brackets). AVPHandleMenu: nonzero when the program is to handle the chosen
// item's command itself (1). AVPCheckMenu: the hook's answer (1); the hook
// may write the check state -1 none, 0 unchecked, 1 checked into *checked
// (untouched). AVPMenuItemEnabled: 0 draws the item disabled (1).
int AVPHandleMenu(int code);
int AVPCheckMenu(int menu, int item, int* checked);
int AVPMenuItemEnabled(int menu, int item);
// The plug-ins' answer for drawing phase `phase` (1 ... 18): 0 skips the
// built-in drawing of a gated phase (1 with no plug-in manager).
int AVPDoDrawingHook(int phase);
// The plug-ins' camera: sees the eye, base angles and zoom of the last
// render through the pointers and may overwrite them; 0 when a plug-in has
// placed the camera (1 with no plug-in manager, nothing changed).
int AVPCameraHook(float* x, float* y, float* z, float* the, float* psi, float* phi, float* zoom);

// The network and the plug-in host as the main loop, the window procedure,
// the start-up and the shutdown call them.
// Processes the UDP packets received since the last frame.
void NET_listen();
// Closes the UDP socket and ends the network layer.
void NET_close();
// A peer's heavy command (loading a situation or an aircraft, starting the
// flight somewhere, switching planets) may run now: 1 when
// NET_HEAVY_GAP_SEC of real time have passed since the last one ended,
// shared by all peers and all such commands; 0 when it comes sooner (the
// caller drops it as rate limited).
// net_heavy_reset lets the next one through (a new session, tests).
constexpr float NET_HEAVY_GAP_SEC = 2.0f;
int net_heavy_due();
void net_heavy_reset();
// mode 1: a datagram is waiting; reads it into the receive ring.
void net_interrupt(int mode);
// Starts the plug-in host on the program folder.
void AVPInitializePlugins(char* app_folder);
// Tells the plug-ins to shut down and unloads them.
void AVPShutdownPlugins();
// A key message (256 down, 257 up) or a mouse button at (x, y): nonzero when
// the simulator handles it itself, 0 when a plug-in took it.
int AVPKeyPressHook(uint32_t msg, uint64_t wparam, int64_t lparam);
int AVPMouseClickHook(int x, int y, int down);

// Data output: the UDP output rows (36 bytes each) filled by in_out_dat.
constexpr int NET_DATA_ROW_BYTES = 36;
// One "DATA" datagram carries at most this many rows (it stays under the
// receivers' 2800 bytes).
constexpr int NET_DATA_ROWS_PER_DATAGRAM = 77;
extern char net_data[MNW_DATA_ROWS * NET_DATA_ROW_BYTES];
// One mode on one row 0 ... 112 of the data table (any other row: nothing):
// 0 applies the received values dat_rcv, 1 fills the n-th UDP
// output row, 2 writes the values to the data file, 3 its headings, 4 adds
// a sample to graph row n, 5 draws the graph legend at x = n, 6 the
// overlay values of slot n, 7 the overlay box and headings of slot n,
// 8 the row's title at x = n / 1000, y = n % 1000.
void in_out_dat(int mode, int row, int n);
// Moves and draws the objects placed over the network, in the world frame.
void plot_OBJ7();
// Sends the rows chosen for the network to slot 20, 77 rows a datagram.
void net_data_send();
// Sends this frame's motion-platform record to address slot 19.
void motion_platform();
// The graph history: five graphed rows, eight values, 1800 samples in a
// ring (cntr the sample written last), sample times since grf_time_start.
constexpr int DAT_GRAPH_ROWS = 5;
constexpr int DAT_GRAPH_SAMPLES = 1800;
extern float grf_time[DAT_GRAPH_SAMPLES];
extern float grf_data[DAT_GRAPH_ROWS][8][DAT_GRAPH_SAMPLES];
extern int cntr;
extern float grf_time_start;
// Two lines of the network page: `first` at (215, y), `second` under it.
void util_inet_string(float y, const std::string& first, const std::string& second);
// Draws the part report `type` (0 propellers, 1 wings, 2 tail surfaces)
// from height *y down and lowers *y past it.
void part_rep(int type, float* y);
// The motion-platform records last sent ("MOTI", and "VRTR" of the
// training-device build).
extern float motion_dat[7];
extern float veritor_dat[14];

// ===========================================================================
// UDP socket and send
// ===========================================================================

// The port the socket binds to: 49000; tests bind to a free port (0).
extern int net_udp_port;

// First call: opens the UDP socket (non-blocking) on net_udp_port, finds this
// machine's address and sets g_NET_inited. Every call resolves the enabled
// slots. A socket that cannot be set up (a port another program holds) is
// one message; the network then stays off, nothing sent or read, and the
// same port is not tried again until net_udp_port asks for another or
// NET_port_retry is called.
void NET_re_init();
// Lets the next NET_re_init try again a port refused before: the user has
// opened a page that binds it once more (the other program may have quit).
void NET_port_retry();
// NET_send: flightmodel/flightmodel.h.
// Converts a payload between host order and the wire's big-endian order in
// place (its own inverse): text ranges stay, doubles turn as 8 bytes, every
// other 4-byte word turns.
void rev_bytes(char* start, long len, const char* label);
// The numeric address (network order) of a dotted text of four decimal
// numbers 0 ... 255 (leading zeros allowed); -1 when the text is not one.
void ip_str_to_int(int* out, const char* text);
// Resolves slot k from its text: got_ip, and with no set-up screen open the
// text rewritten in plain dotted form.
void update_ip_with_str(int k);

// ===========================================================================
// Plug-in host: aircraft count and events
// ===========================================================================

// AVPGetNumberPlanesToHandle: flightmodel/flightmodel.h.
// Forwards a simulator event to the plug-in manager; 1 with no manager (the
// aircraft, world and flight model call it through aircraft_imports).
int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2);
// Tells the plug-in host the file name and path of the aircraft being loaded
// into slot p (the aircraft load calls it through aircraft_imports).
void AVPUpdatePlaneNameAndPath(int p, const std::string& name, const std::string& path);

// The data input and output window (window 3), one frame.
void manage_dat();

// 1 when some address slot 0 ... 8 is in use and some multiplayer aircraft
// (1 ... 9) was heard from within the last 30 s of real time, else 0.
int has_multiplayer();

// ===========================================================================
// Address slots, received packets and the peers' commands
// ===========================================================================

// The dotted text of an address in network order, into out (16 bytes).
void ip_int_to_str(int ip, char* out);
// 1 when every character is a digit, '+' or '-' (the empty text too), else 0.
// (Defined beside str_to_int in platform/io.)
char str_is_int(const std::string& str);

// Copies `needed` bytes from src to dest and gives 1 when `received` equals
// `needed`; else 0, dest untouched, and one line to "Error.out" (at most one
// such line a second).
int util_load_struct(const char* label, int received, int needed, void* dest, const void* src);

// A "PING" from `ip` (network order): answers "ECHO" through slot 22, unless
// ip is this machine's own address.
void NET_ping_from(int ip);
// An "ECHO" from `ip`: a peer not yet in slots 0 ... 8 takes the lowest free
// one (slot 8 when all nine are in use).
void NET_echo_from(int ip);

// Datagrams the reader dropped, by reason; a count line goes to "Error.out"
// each second in which some were dropped.
enum net_drop_reason {
    NET_DROP_SHORT,      // under 5 bytes
    NET_DROP_OVERSIZED,  // 2800 bytes or more, or the receive failed
    NET_DROP_STRANGER,   // from an address no enabled slot holds
    NET_DROP_SIZE,       // a fixed-size record of the wrong size
    NET_DROP_RANGE,      // a number or a text out of range
    NET_DROP_DISCOVERY,  // "PING"/"ECHO" with automatic addressing off or off the probed /24
    NET_DROP_LABEL,      // a first byte of zero: no label at all
    NET_DROP_REFUSED,    // a command a peer may not give (one that waits for the local user, a recording)
    NET_DROP_RATE,       // over the rate a peer's requests are taken at
    NET_DROP_LOST,       // overwritten in the receive ring or dropped by the system before it was read
    NET_DROP_REASONS
};
extern int net_drops[NET_DROP_REASONS];  // since start
extern const char* const net_drop_names[NET_DROP_REASONS];

// ---- the receive records ("GSET" ... "SNAP"; some also sent) --------------
// Laid out as on the wire: doubles may sit on 4-byte offsets.
#pragma pack(push, 4)
struct gset_struct {
    int index;  // which setting, 0 ... 23
    float change_it_to;
};
struct iset_struct {
    int index;  // address slot, 0 ... 39
    char their_ip_str[NET_IP_STR_DIM];
    char their_port_str[NET_PORT_STR_DIM];
    int use_ip;
};
struct papt_struct {
    char apt_ID[5];
    int type_start;  // 600 ramp, 601 runway, 602 3-nm final, 603 10-nm final
    int lcl_rwy_ram;
    int backwards;
};
struct soun_struct {
    char path[500];
};
struct veh1_struct {
    int p;
    double lat_lon_ele[3];
    float psi_the_phi[3];
};
struct vehA_struct {
    int num_p;
    double lat_lon_ele[10][3];
    double lat_view, lon_view, ele_view;
    float psi_the_phi[10][3];
    float psi_view, the_view, phi_view;
};
struct objN_struct {
    int index;  // object number, 0 ... 199
    char path[500];
};
struct objL_struct {
    int index;
    double lat_lon_ele[3];
    float psi_the_phi[3];
    int on_ground;
    float smoke_size;
};
#pragma pack(pop)
static_assert(sizeof(gset_struct) == 8 && sizeof(iset_struct) == 32 && sizeof(papt_struct) == 20 &&
                  sizeof(soun_struct) == 500 && sizeof(veh1_struct) == 40 &&
                  sizeof(vehA_struct) == 400 && sizeof(objN_struct) == 504 &&
                  sizeof(objL_struct) == 48,
              "the fixed-size payloads keep their wire sizes");

extern gset_struct net_gset;
extern iset_struct net_iset;
extern papt_struct net_papt;
extern soun_struct net_soun;
extern veh1_struct net_veh1;
extern vehA_struct net_vehA;
extern objN_struct net_objN;
extern objL_struct net_objL;

// The handlers of the fixed-size packets; each runs after its record arrived
// whole. index is the datagram's index byte, ip the sender (network order).
void handle_GSET();
void handle_PAPT();
void handle_SOUN();
void handle_VEHN(int index, int ip);
void handle_VEH1();
void handle_VEHA();
void handle_OBJN();
void handle_OBJL();
void handle_STAT(int index);
void handle_SNAP(int index, int ip);

// The eight values of the "DATA" row being applied, as received (positions
// 1 ... 8 of the row in val[0] ... val[7]): the receiver writes them row by
// row, and in_out_dat's mode 0 reads them into the row's fields.
struct dat_rcv_struct {
    float val[8];
};
extern dat_rcv_struct dat_rcv;

// ---- aircraft slots of remote aircraft and network-placed objects --------
// The local aircraft slot of an aircraft the sender (role = index byte, ip
// its address) numbers p_them; -1 when it has none. Multiplayer peers (0-8)
// own slots 1-9 by address; other roles name the slot (0-9) themselves.
int p_them_to_p_us(int role, int ip, int p_them);

constexpr int NET_OBJECTS = 200;
struct obj7_struct {
    int inited;           // 1 once a first position was taken
    int model_index;      // loaded object; 0 none yet, -1 not readable; drawn above 0
    float last_rec_time;  // totl_time of the last "OBJL"
    float vx, vy, vz;     // m/s
    float x, y, z;        // local m
    float P, Q, R;        // deg/s
    float psi, the, phi;  // deg
    float q[4];           // attitude, scalar first
    int on_ground;
    float smoke_size;
};
extern obj7_struct arr_obj7[NET_OBJECTS];
// Moves the network-placed objects on (once per frame) and draws them.
void plot_OBJ7();
// The camera attitude (heading, pitch, roll, degrees) a "VEHA" supplied; the
// view uses it while net.getting_camera is set (position in ren.view_xyz).
extern float net_camera_psi_the_phi[3];

// ===========================================================================
// Services of the network the simulator's screen switch calls
// ===========================================================================

// Sends the chosen airport and start to the instructor station ("PAPT").
void SIM_send_airport_to_instructor(int apt, int type_start, int lcl_rwy_ram, int backwards);
// The data-output headers of the chosen rows.
void set_dataoutput_params();

// ---- supplied from above ----------------------------------------------------
// What a menu command a peer sent came to (SIM_handlemenu_from_net, sim/).
enum { SIM_NET_REFUSED,
       SIM_NET_TAKEN,
       SIM_NET_OVER_RATE };

// What the network and the plug-in host call in the subsystems above them:
// one table, filled once by the program at start-up with the routines that
// do the work (each declared in its own folder's header). An entry left
// empty does nothing (the snapshot test refuses, a peer's menu command is
// refused).
struct net_imports_struct {
    // Starts (or restarts) the user's flight: a peer's start, a restored
    // snapshot, a plug-in's call (init_flt_0, sim/start/).
    void (*init_flt_0)(int type_start1, int type_start2);
    // Whether a start of those codes exists (start_is_known, sim/start/).
    bool (*start_is_known)(int type_start1, int type_start2);
    // Gives slot p a fresh computer-flown state (init_flt_p, sim/start/).
    void (*init_flt_p)(int p, float the, float psi, float phi, float x, float y, float z, float v_msc, int mode);
    // A snapshot received may be restored (snap_is_sound, sim/files/).
    bool (*snap_is_sound)(const snap_struct& s);
    // Runs a menu command a peer sent; one of the SIM_NET_ answers
    // (SIM_handlemenu_from_net, sim/commands/: named for what the network
    // asks, the simulator's routine keeps its own prefix).
    int (*handlemenu_from_net)(int item);
    // The legacy bitmap fonts a plug-in draws with (OLD_OGL_string,
    // OLD_OGL_number, panel/legacy/: the table's entries are lower case).
    void (*old_ogl_string)(int color, float x, float y, std::string_view text, float dx, int charset);
    void (*old_ogl_number)(int color, float x, float y, float value, int dig, int dec, int show_sign,
                           int charset);
    // A peer's object, a 3-D object model drawn where the peer puts it
    // (plot_build_obj, render/).
    void (*plot_build_obj)(int M, int L, float x, float y, float z, float psi, float the, float phi, int nite,
                           int DL_type, int check_elev);
};
extern net_imports_struct net_imports;
