// Network, data output and plug-in host: the network record `net`.
#pragma once

#include "platform/platform.h"

constexpr int NET_SLOTS = 40;          // address slots
constexpr int NET_IP_STR_DIM = 16;     // dotted address text
constexpr int NET_PORT_STR_DIM = 6;    // port text

// Address slot roles: 0 ... 8 multiplayer, 9 ... 13 external monitors,
// 14 ... 17 roles towards a master (external view, cockpit, any other,
// instructor station), 18 towards an instructor station, 19 motion platform,
// 20 data output, 21 other UDP, 22 the master found by the automatic search.
struct inet_struct {
    int ser_com;                                   // serial port
    float data_rate;                               // UDP data rows per second
    int use_ip[NET_SLOTS];                         // slot in use
    char their_ip_str[NET_SLOTS][NET_IP_STR_DIM];  // text address of each slot
    char their_port_str[NET_SLOTS][NET_PORT_STR_DIM];
    int auto_set_mp;                               // search for a multiplayer master
    int mp_dig[4];                                 // the four numbers of the searched address
};

extern inet_struct net;

// The plug-in host's menu hooks (answers with no plug-in manager loaded in
// brackets). AVPHandleMenu: nonzero when the program is to handle the chosen
// item's command itself (1). AVPCheckMenu: the hook's answer (1); the hook
// may write the check state -1 none, 0 unchecked, 1 checked into *checked
// (untouched). AVPMenuItemEnabled: 0 draws the item disabled (1).
int AVPHandleMenu(int code);
int AVPCheckMenu(int menu, int item, int* checked);
int AVPMenuItemEnabled(int menu, int item);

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
// Sends one packet (label, index byte, payload) to address slot `slot`.
void NET_send(const char* label, const char* data, int length, int slot);
// Sends this frame's motion-platform record to address slot 19.
void motion_platform();
