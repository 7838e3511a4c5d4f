// Network, data output and plug-in host: the network record `net`.
#pragma once

#include "platform/platform.h"
#include "flightmodel/fm_snap.h"

#include "records/rec_net.h"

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

// The network and the plug-in host as the main loop, the window procedure,
// the start-up and the shutdown call them.
// Processes the UDP packets received since the last frame.
void NET_listen();
// Closes the UDP socket and ends the network layer.
void NET_close();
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
extern char net_data[MNW_DATA_ROWS * NET_DATA_ROW_BYTES];
// One mode on one row of the data table: 1 fills the n-th UDP output row,
// 2 writes the row to the data file, 4 adds a graph sample.
void in_out_dat(int mode, int row, int n);
// Sends this frame's motion-platform record to address slot 19.

// ===========================================================================
// UDP socket and send
// ===========================================================================

// The port the socket binds to: 49000; tests bind to a free port (0).
extern int net_udp_port;

// First call: opens the UDP socket (non-blocking) on net_udp_port, finds this
// machine's address and sets g_NET_inited. Every call resolves the enabled
// slots. A failure of the set-up is a fatal alert.
void NET_re_init();
// Sends `label`, the slot number as one byte and `length` payload bytes to
// address slot `slot`. The payload is turned in place into wire order for
// the label (rev_bytes). A slot not in use or not resolved is skipped
// silently; a slot outside 0 ... 39, a datagram of 2800 bytes or more, or no
// socket yet is a fatal alert.
void NET_send(const char* label, char* data, int length, int slot);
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

// The number of aircraft slots the simulator moves itself: the plug-in
// manager's answer, or numacf with no manager. flag 1 when placing
// computer-flown aircraft, 0 when stepping, drawing or announcing.
int AVPGetNumberPlanesToHandle(int numacf, int flag);
// Forwards a simulator event to the plug-in manager; 1 with no manager.
int AVPEventHook(int inEventType, float inElapsedTime, float inFuture0, long inFuture1,
                 long inFuture2);

// The data input and output window (window 3), one frame.
void manage_dat();

// 1 when a multiplayer peer (address slots 0 ... 8) is active, else 0.
int has_multiplayer();
