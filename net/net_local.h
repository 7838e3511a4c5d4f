// The network's internals shared by its own files: the receive ring, the
// slots' numeric addresses and the rate limit of the warning lines.
#pragma once

#include "net/net.h"

#include <cstdint>
#include <string>
#include <type_traits>

constexpr int NET_RING = 100;           // receive ring slots
constexpr int NET_MAX_DATAGRAM = 2800;  // a datagram this long or longer is dropped

// Receive ring: a slot holds an unhandled datagram while its first byte is
// not zero; there is no read pointer, the reader looks at every slot.
extern char data_read[NET_RING][NET_MAX_DATAGRAM];
extern int data_size[NET_RING];  // received length; -1 for a failed receive
extern int data_ip[NET_RING];    // sender, network order
extern int buffer_filled;        // slot written last

extern uint32_t their_address[NET_SLOTS];  // numeric address of each slot, network order

// The port the socket is bound to (0 before it is open).
int net_bound_port();

// 1 when `ip` (network order) is the resolved address of an enabled slot.
int net_ip_is_known(int ip);

// Counts `n` dropped datagrams; net_drops_reset clears every count.
void net_drop(net_drop_reason why, int n = 1);
void net_drops_reset();

// 1 when a warning line of kind `kind` may go out now (one a second each);
// net_warnings_reset lets the next one of every kind through (and the next
// "ISET", which is otherwise taken a few times a second at most).
enum { NET_WARN_SHORT,
       NET_WARN_SIZE,
       NET_WARN_RANGE,
       NET_WARN_KINDS };
int net_warning_due(int kind);
void net_warnings_reset();

// The peers' commands handled inside the reader (net_remote.cpp): the
// payload is `n` bytes at `text` with a zero after them.
void net_remote_pmap(const char* text, int n);
void net_remote_lsit(const char* text);
void net_remote_menu(const char* text);
void net_remote_char(const char* payload);
void net_remote_mous(const char* text);
void net_remote_mess(const char* text);
// Speaks the peer's message that waits for its turn, once it is due.
void net_remote_mess_due();
void net_remote_quit();
// Lets a later "QUIT" be passed on again and forgets a waiting message (tests).
void net_remote_reset();
// At the start of a frame's listen: the clock now stands past the frame that
// ran the last heavy command, so the gap to the next one runs from its end
// (a load slower than the gap is still followed by a gap of frames).
void net_heavy_settle();

// ===========================================================================
// The data table (net_data_table.cpp) and its outputs (net_data_out.cpp)
// ===========================================================================

constexpr int DAT_ROWS = 113;            // defined rows 0 ... 112
constexpr float DAT_EMPTY = -999.0f;     // a position without a quantity or part
constexpr float DAT_NO_APPLY = -999.0f;  // a received value that changes nothing
constexpr float DAT_IS_INT = -998.0f;    // the factor of an integer source

// The source of every position without a quantity (holds DAT_EMPTY).
extern float dat_empty_slot;

// One position: its source (a float or an int) and conversion factor.
struct dat_pos {
    float* f;
    int* i;
    float c;
};

// One row as the table defines it at the moment of the call.
struct dat_row {
    int row;
    int text;          // interface text: title '|' eight column headings
    int use_type;      // presence test of the positions
    int* flag;         // the input flag the row raises
    const char* mask;  // 'x' where an input takes control
    dat_pos pos[8];
};

// Fills `d` for a row 0 ... 112 (false for any other row).
bool dat_row_define(int row, dat_row& d);
// Position k (1 ... 8) of the row: present (1) or absent (0).
int dat_present(const dat_row& d, int k);
// The output value of position k (1 ... 8): converted, the empty marker
// when absent, held within +-9.9e9 (not a number: -9.9e9).
float dat_value(const dat_row& d, int k);
bool dat_is_empty(float v);
bool dat_is_int_factor(float c);
// Mode 0: writes the received values dat_rcv into the row.
void dat_apply(const dat_row& d);
// in_out_dat as the network's own files call it.
void dat_do(int out_type, int index, int data);
// Performs mode `out_type` on one defined row.
void sub_out_dat(int out_type, const dat_row& d, int data);

// The values a peer may send for a row (DATA), in the units it sends them
// in: every value is DAT_NO_APPLY or within its position's span, and a
// position the row sets (local x, y, z) lies on the globe.
bool dat_input_ok(int row, const float v[8]);

// ===========================================================================
// The ranges of values from outside (net_multiplayer.cpp)
// ===========================================================================

// An elevation, metres above the planet's mean radius: below the deepest
// ocean floor or above a low orbit is no place to be.
constexpr double NET_ELE_MIN_M = -12000.0;
constexpr double NET_ELE_MAX_M = 500000.0;
// A mass, kilograms (the heaviest aircraft's load is well under it).
constexpr float NET_MASS_MAX_KG = 1.0e6f;
// Latitude and longitude on the globe, compared exactly.
bool net_lat_lon_ok(double lat, double lon);
// A position on the globe within the band of elevations.
bool net_place_ok(const double lat_lon_ele[3]);
// Heading, pitch and roll in degrees: heading and roll within +-360,
// pitch within +-180.
bool net_attitude_ok(const float psi_the_phi[3]);

// Paths named by peers (net_remote.cpp). A relative path without ".."
// components and not starting at a separator ('/', '\\', ':').
bool net_rel_path_is_safe(const std::string& rel);
// The system's own path of a program path; empty when it does not exist.
std::string net_real_path(std::string path);
// A file a peer names relative to `folder`: NET_PATH_OK with *file the
// program path (`folder` and the resolved name within it, one spelling for
// one file) when it exists and, once resolved, lies inside the folder;
// NET_PATH_LONG when that path would not fit the program's path buffers.
enum { NET_PATH_OK,
       NET_PATH_UNSAFE,
       NET_PATH_MISSING,
       NET_PATH_LONG };
int net_program_file(const std::string& folder, const std::string& rel, std::string* file);

// A dropped record of `label`, counted under `why`, with a warning line at
// most once a second that names the peer who sent it.
void net_drop_record(const char* label, net_drop_reason why, const char* what);
// The sender of the datagram being acted on, for a warning line: " from
// <address> (slot <n>)"; empty outside one.
std::string net_sender();

// Network-placed objects (net_objects.cpp): clears the table.
void net_objects_reset();
// The sound table of "SOUN" (net_multiplayer.cpp): empties it.
void net_sounds_reset();
// Received text as log text: non-printable bytes show as '?'.
std::string net_log_text(const std::string& s);

// ===========================================================================
// Plug-in host internals (net/plugins/)
// ===========================================================================
#include "net/plugins/plg_abi.h"

#include "records/rec_net.h"
#include "records/rec_plg.h"
extern AVPMHooks avpmHooks;
extern char gBuildInfoStringSim[256];
extern char gBuildInfoStringAVPM[256];
extern int gPropFontsSDK;
extern int hasMouse;

// Library loading for the manager.
void* AVLoadDLL(const char* path);
void AVUnloadDLL(void* handle);
void* AVFindSymbol(void* handle, const char* name);

// 1 on the main thread; elsewhere notes the refused call of `who` (one
// line in "Error.out" on the main thread's next hook) and gives 0.
int plg_on_main(const char* who);
// Writes the line of a call refused since the last hook.
void plg_say_refusals();
// 1 when a line about a plug-in's bad call `who` (the call's name) may go to
// "Error.out" now: one a second for each call, so that a plug-in repeating
// it every frame cannot fill the disk.
int plg_line_due(const char* who);
// Lets the next such line through, and forgets the refusals not yet told
// (tests).
void plg_line_reset();
// The manager's file "Resources/plugins/AVPM.so" under the program folder.
extern const char* const PLG_MANAGER_FILE;
extern const char* const PLG_WIDGETS_FILE;

// The 51 callbacks in slot order.
#define PLG_CALLBACKS(X) \
    X(GetScreenSize) \
    X(GetMouseLocation) \
    X(SetGraphicsState) \
    X(BindTexture2d) \
    X(GenerateTextureIDs) \
    X(GetTexture) \
    X(WorldToLocal) \
    X(LocalToWorld) \
    X(DrawTranslucentDarkBox) \
    X(DrawString) \
    X(DrawNumber) \
    X(GetFontDimensions) \
    X(GetElapsedTime) \
    X(ReadCameraPosition) \
    X(DrawPlane) \
    X(LoadPlane) \
    X(GetPlaneName) \
    X(CountPlanes) \
    X(LoadAirport) \
    X(SimulateKeyPress) \
    X(SpeakString) \
    X(CommandKeyStroke) \
    X(CommandButtonPress) \
    X(GetSystemPath) \
    X(GetPrefsPath) \
    X(GetVersions) \
    X(GetLanguage) \
    X(DebugString) \
    X(CreateMenu) \
    X(AppendMenu) \
    X(SetMenuTitle) \
    X(DestroyMenu) \
    X(ReinitFlight) \
    X(ShiftScenery) \
    X(GetFirstNavAid) \
    X(GetNextNavAid) \
    X(FindFirstNavAidOfType) \
    X(FindLastNavAidOfType) \
    X(FindNavAid) \
    X(GetNavAidInfo) \
    X(CountFMSEntries) \
    X(GetDisplayedFMSEntry) \
    X(GetDestinationFMSEntry) \
    X(SetDisplayedFMSEntry) \
    X(SetDestinationFMSEntry) \
    X(GetFMSEntryInfo) \
    X(SetFMSEntryInfo) \
    X(SetFMSEntryLatLon) \
    X(ClearFMSEntry) \
    X(GetGPSDestinationType) \
    X(GetGPSDestination)
#define PLG_DECLARE_CALLBACK(n) std::remove_pointer_t<AVPM##n##_f> AV##n;
extern "C" {
PLG_CALLBACKS(PLG_DECLARE_CALLBACK)
}
#undef PLG_DECLARE_CALLBACK

// Writes of plug-ins to data references that may not be written (constant
// data, the address tables, computed values that only read): ignored and
// counted here, since start.
extern int plg_refused_writes;

// Fills avpmHooks with the 51 callbacks.
void plg_fill_hooks(AVPMHooks* h);
// Registers the 1,601 data references through `reg` (null: nothing).
void RegisterDataAccessors(AVPMRegisterDataAccessor_f reg);
// The number of data references of each of the twelve tables.
constexpr int PLG_DATA_TABLES = 12;
extern const int plg_table_counts[PLG_DATA_TABLES];
